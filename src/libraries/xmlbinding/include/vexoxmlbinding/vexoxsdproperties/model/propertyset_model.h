// cPropertySetModel: one property set; its only child is the list
// "properties", its references "validation_protocol",
// "remote_property_set", "property_set_description" and "target_model".
//
//   pSet->GetProperties()->ForEach([&](std::shared_ptr<IPropertyModel>& pProperty)
//   { mapValues[pProperty->GetName()] = pProperty->GetValue(); return tResult(); });
//
// Bound to another Property_set it rebinds its list to that element;
// unbound (SetData(nullptr)) the list is empty.
#ifndef VEXOXMLBINDING_VEXOXSDPROPERTIES_MODEL_PROPERTYSET_MODEL_H
#define VEXOXMLBINDING_VEXOXSDPROPERTIES_MODEL_PROPERTYSET_MODEL_H

#include <vexoxmlbinding/common/updateable_element_model.h>
#include <vexoxmlbinding/common/validation_reference_model.h>
#include <vexoxmlbinding/vexoxsdproperties/model/propertyset_model_intf.h>

#include <vexoxsdproperties/properties.hxx>

#include <vexo_util/core/d_ptr.h>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{

class cPropertySetModel final
    : public ant::cValidationReferenceModel<
          ant::cUpdateableElementModel<IPropertySetModel, vexo::xsd::properties::Property_set>>
{
public:
    typedef ant::cWrapperModelPropertyList<vexo::xsd::properties::Property, IPropertyModel>
        tPropertyList;

    cPropertySetModel(
        tVoid* pElement, IModel* pParent = nullptr,
        const std::weak_ptr<IModelRepository>& pRepository = std::weak_ptr<IModelRepository>());
    ~cPropertySetModel() override;

    std::string GetName() const override;
    tVoid SetName(const std::string& strName) override;
    std::shared_ptr<ant::IEventObjectList<IPropertyModel>> GetProperties() const override;
    std::shared_ptr<IRemotePropertySetModel> GetRemotePropertySet() const override;
    tVoid SetRemotePropertySet(const std::shared_ptr<IRemotePropertySetModel>& pRemote) override;
    std::shared_ptr<IPropertySetDescriptionModel> GetPropertySetDescription() const override;
    tVoid
    SetPropertySetDescription(const std::shared_ptr<IPropertySetDescriptionModel>& pDescription) override;
    std::shared_ptr<IContainsPropertiesModel> GetTargetModel() const override;
    tVoid SetTargetModel(const std::shared_ptr<IContainsPropertiesModel>& pTarget) override;

private:
    tVoid Rebound(vexo::xsd::properties::Property_set* pOld,
                  vexo::xsd::properties::Property_set* pNew) override;

    class cPropertySetModelPrivate;
    vexo_util::d_ptr<cPropertySetModel, cPropertySetModelPrivate> _d;
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDPROPERTIES_MODEL_PROPERTYSET_MODEL_H
