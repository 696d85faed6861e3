/*
 * Gives a property model the type held by its property description. Support() picks out property
 * models, Link() copies the type across, and Unlink() changes nothing.
 */
#include <vexoxmlbinding/references/property_type_reference_creator.h>

#include <vexoxmlbinding/vexoxsdplugindescription/model/property_description_model_intf.h>
#include <vexoxmlbinding/vexoxsdproperties/model/property_model.h>

namespace vexo
{
namespace model
{
namespace lucky
{

tBool cPropertyTypeReferenceCreator::Support(const std::shared_ptr<IModel>& pModel)
{
    // The null test has to come first, because the call dereferences the model.
    return pModel && m_oSupported.Get(*pModel,
                                      [](const IModel& oModel) -> tBool
                                      { return dynamic_cast<const IPropertyModel*>(&oModel) != nullptr; });
}

tResult cPropertyTypeReferenceCreator::Link(const std::shared_ptr<IModel>& pModel)
{
    const std::shared_ptr<IPropertyModel> pProperty =
        std::dynamic_pointer_cast<IPropertyModel>(pModel);
    if (!pProperty)
    {
        return ERR_NOERROR;
    }
    const std::shared_ptr<IPropertyDescriptionModel> pDescription =
        pProperty->GetPropertyDescription();
    // A property without a description keeps the type it has, and that counts as success.
    if (pDescription)
    {
        pProperty->SetType(pDescription->GetType());
    }
    return ERR_NOERROR;
}

tResult cPropertyTypeReferenceCreator::Unlink(const std::shared_ptr<IModel>& /*pModel*/)
{
    // The copied type stays on the property.
    return ERR_NOERROR;
}

} // namespace lucky
} // namespace model
} // namespace vexo
