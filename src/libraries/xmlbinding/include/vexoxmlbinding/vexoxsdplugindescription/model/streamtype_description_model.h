// The model of the stream type a pin carries: its meta type and the list
// "property_descriptions".
#ifndef VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_STREAMTYPE_DESCRIPTION_MODEL_H
#define VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_STREAMTYPE_DESCRIPTION_MODEL_H

#include <vexoxmlbinding/common/bound_element_model.h>
#include <vexoxmlbinding/common/validation_reference_model.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/property_description_model.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/streamtype_description_model_intf.h>
#include <vexoxsdplugindescription/vexoxsdplugindescription.hxx>

#include <vexo_util/core/d_ptr.h>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{

// Gives access to one Streamtype_description element: its names as text and its properties as a
// shared list of property description models. The validation protocol accessors demanded by the
// interface are not declared here and come from the base templates. Rebound receives the old and
// the new element when the binding changes.
class cStreamtypeDescriptionModel final
    : public ant::cValidationReferenceModel<ant::cBoundElementModel<
          IStreamtypeDescriptionModel, vexo::xsd::plugindescription::Streamtype_description>>
{
public:
    cStreamtypeDescriptionModel(
        tVoid* pElement, IModel* pParent = nullptr,
        const std::weak_ptr<IModelRepository>& pRepository = std::weak_ptr<IModelRepository>());
    ~cStreamtypeDescriptionModel() override;

    std::string GetName() const override;
    // Unlike SetMetatypeName, this does not alter the name that is read back; only the dirty state
    // can change.
    tVoid SetName(const std::string& strName) override;
    std::string GetMetatypeName() const override;
    tVoid SetMetatypeName(const std::string& strMetatypeName) override;
    // Without a setter for the list, properties are added or removed through the returned object,
    // which callers may keep because it stays the same.
    std::shared_ptr<ant::IEventObjectList<IPropertyDescriptionModel>>
    GetPropertyDescriptions() const override;

private:
    tVoid Rebound(vexo::xsd::plugindescription::Streamtype_description* pOld,
                  vexo::xsd::plugindescription::Streamtype_description* pNew) override;

    class cStreamtypeDescriptionModelPrivate;
    // Holds the state this class adds to its bases.
    vexo_util::d_ptr<cStreamtypeDescriptionModel, cStreamtypeDescriptionModelPrivate> _d;
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_STREAMTYPE_DESCRIPTION_MODEL_H
