// The model of one value of a property description's value list.
#ifndef VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_PROPERTY_LIST_ENUMERATION_MODEL_H
#define VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_PROPERTY_LIST_ENUMERATION_MODEL_H

#include <vexoxmlbinding/common/bound_element_model.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/property_list_enumeration_model_intf.h>
#include <vexoxsdplugindescription/vexoxsdplugindescription.hxx>

#include <vexo_util/core/d_ptr.h>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{

// Gives access to one Property_list_enumeration element, a name and value pair, through
// IPropertyListEnumerationModel. Both parts are plain text and no child models are handed out.
// cPropertyDescriptionModel exposes a list of these through GetList.
class cPropertyListEnumerationModel final
    : public ant::cBoundElementModel<IPropertyListEnumerationModel,
                                     vexo::xsd::plugindescription::Property_list_enumeration>
{
public:
    // Only the element is required; without the other arguments the model starts with a null
    // parent and an empty repository pointer. The element's type is lost in tVoid*, so a pointer
    // to another element type would still compile.
    cPropertyListEnumerationModel(
        tVoid* pElement, IModel* pParent = nullptr,
        const std::weak_ptr<IModelRepository>& pRepository = std::weak_ptr<IModelRepository>());
    ~cPropertyListEnumerationModel() override;

    std::string GetName() const override;
    tVoid SetName(const std::string& strName) override;
    std::string GetValue() const override;
    tVoid SetValue(const std::string& strValue) override;

private:
    // Takes both elements typed, unlike the constructor. It is private here, so it is reached
    // through the base's virtual function.
    tVoid Rebound(vexo::xsd::plugindescription::Property_list_enumeration* pOld,
                  vexo::xsd::plugindescription::Property_list_enumeration* pNew) override;

    class cPropertyListEnumerationModelPrivate;
    vexo_util::d_ptr<cPropertyListEnumerationModel, cPropertyListEnumerationModelPrivate> _d;
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_PROPERTY_LIST_ENUMERATION_MODEL_H
