#include <vexoxmlbinding/vexoxsdplugindescription/model/graph_object_description_model.h>

namespace vexo
{
namespace model
{

const ant::cIndexedProperties<IGraphObjectDescriptionModel>& IGraphObjectDescriptionModel::GetPropertyTable()
{
    typedef IGraphObjectDescriptionModel tModel;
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

std::string IGraphObjectDescriptionModel::GetMetaTypeStatic()
{
    return "graph_object_description";
}

cGraphObjectDescriptionModel::cGraphObjectDescriptionModel(
    tVoid* pElement, IModel* pParent, const std::weak_ptr<IModelRepository>& pRepository)
    : cComponentDescriptionModel(pElement, pParent, pRepository, "GraphObjectDescription", __FILE__)
{
}

tInt32 cGraphObjectDescriptionModel::GetCategory() const
{
    return ReadValue(&vexo::xsd::plugindescription::Graph_object_description::getCategory);
}

tVoid cGraphObjectDescriptionModel::SetCategory(const tInt32& nCategory)
{
    Write(&vexo::xsd::plugindescription::Graph_object_description::setCategory, nCategory);
}

} // namespace model
} // namespace vexo
