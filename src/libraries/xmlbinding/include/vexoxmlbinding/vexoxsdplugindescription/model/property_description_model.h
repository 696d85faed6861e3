// The model of one property description. Bound, it makes the element's
// value list and its filename_description (write false) present; the list
// is "list", the file-name options the single child "filename_description".
#ifndef VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_PROPERTY_DESCRIPTION_MODEL_H
#define VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_PROPERTY_DESCRIPTION_MODEL_H

#include <vexoxmlbinding/common/bound_element_model.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/filename_description_model.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/property_description_model_intf.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/property_list_enumeration_model.h>
#include <vexoxsdplugindescription/vexoxsdplugindescription.hxx>

#include <vexo_util/core/d_ptr.h>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{

// Gives access to one Property_description element through IPropertyDescriptionModel. Plain values
// are read and written by getter and setter pairs, while the value list and the file-name options
// are handed out as shared models of their own. The base template is given both the interface and
// the element type, and Rebound receives the old and the new element when the binding changes.
// State beyond the base sits behind _d.
class cPropertyDescriptionModel final
    : public ant::cBoundElementModel<IPropertyDescriptionModel,
                                     vexo::xsd::plugindescription::Property_description>
{
public:
    // The element arrives as an untyped pointer, so the compiler cannot check that it fits
    // Property_description; the caller has to. The weak repository pointer does not keep the
    // repository alive, and its default is empty.
    cPropertyDescriptionModel(
        tVoid* pElement, IModel* pParent = nullptr,
        const std::weak_ptr<IModelRepository>& pRepository = std::weak_ptr<IModelRepository>());
    ~cPropertyDescriptionModel() override;

    std::string GetName() const override;
    tVoid SetName(const std::string& strName) override;
    std::string GetType() const override;
    tVoid SetType(const std::string& strType) override;
    std::string GetValue() const override;
    tVoid SetValue(const std::string& strValue) override;
    std::shared_ptr<ant::IEventObjectList<IPropertyListEnumerationModel>> GetList() const override;
    tBool GetListExtendable() const override;
    // A false from the getter may mean absent or stored as false. Reading false from an element
    // without list_extendable and writing it back therefore leaves the document with one more
    // entry than before.
    tVoid SetListExtendable(const tBool& bListExtendable) override;
    std::string GetDisplayName() const override;
    tVoid SetDisplayName(const std::string& strDisplayName) override;
    std::string GetDescriptionText() const override;
    tVoid SetDescriptionText(const std::string& strDescriptionText) override;
    std::string GetMinimumValue() const override;
    // The limit is passed as text, so the signature does not stop a caller from handing over
    // something that is not a number.
    tVoid SetMinimumValue(const std::string& strMinimumValue) override;
    std::string GetMaximumValue() const override;
    tVoid SetMaximumValue(const std::string& strMaximumValue) override;
    std::shared_ptr<IFilenameDescriptionModel> GetFilenameDescription() const override;
    tVoid SetFilenameDescription(
        const std::shared_ptr<IFilenameDescriptionModel>& pFilenameDescription) override;

private:
    tVoid Rebound(vexo::xsd::plugindescription::Property_description* pOld,
                  vexo::xsd::plugindescription::Property_description* pNew) override;

    class cPropertyDescriptionModelPrivate;
    vexo_util::d_ptr<cPropertyDescriptionModel, cPropertyDescriptionModelPrivate> _d;
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_PROPERTY_DESCRIPTION_MODEL_H
