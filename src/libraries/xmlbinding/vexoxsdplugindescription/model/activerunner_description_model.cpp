#include <vexoxmlbinding/vexoxsdplugindescription/model/activerunner_description_model.h>

namespace vexo
{
namespace model
{

const ant::cIndexedProperties<IActiverunnerDescriptionModel>& IActiverunnerDescriptionModel::GetPropertyTable()
{
    typedef IActiverunnerDescriptionModel tModel;
    static const ant::cIndexedProperties<tModel> s_oProperties{
        ComponentTextProperty<tModel, &IComponentDescriptionModel::GetName,
                              &IComponentDescriptionModel::SetName>("Name"),
        ComponentTextProperty<tModel, &IComponentDescriptionModel::GetLabel,
                              &IComponentDescriptionModel::SetLabel>("Label"),
        ant::Int32Property<tModel, &tModel::GetCategory, &tModel::SetCategory>(
            "Category", &ant::EmptyDefault),
        ComponentTextProperty<tModel, &IComponentDescriptionModel::GetDescription,
                              &IComponentDescriptionModel::SetDescription>("Description"),
        ComponentTextProperty<tModel, &IComponentDescriptionModel::GetHelpLink,
                              &IComponentDescriptionModel::SetHelpLink>("HelpLink")};
    return s_oProperties;
}

std::string IActiverunnerDescriptionModel::GetMetaTypeStatic()
{
    return "activerunner_description";
}

cActiverunnerDescriptionModel::cActiverunnerDescriptionModel(
    tVoid* pElement, IModel* pParent, const std::weak_ptr<IModelRepository>& pRepository)
    : cComponentDescriptionModel(pElement, pParent, pRepository, "ActiverunnerDescription",
                                 __FILE__)
{
}

tInt32 cActiverunnerDescriptionModel::GetCategory() const
{
    return ReadValue(&vexo::xsd::plugindescription::Activerunner_description::getCategory);
}

tVoid cActiverunnerDescriptionModel::SetCategory(const tInt32& nCategory)
{
    Write(&vexo::xsd::plugindescription::Activerunner_description::setCategory, nCategory);
}

} // namespace model
} // namespace vexo
