#include <vexoxmlbinding/vexoxsdplugindescription/model/bindingproxy_description_model.h>

namespace vexo
{
namespace model
{

const ant::cIndexedProperties<IBindingproxyDescriptionModel>& IBindingproxyDescriptionModel::GetPropertyTable()
{
    typedef IBindingproxyDescriptionModel tModel;
    static const ant::cIndexedProperties<tModel> s_oProperties{
        ComponentTextProperty<tModel, &IComponentDescriptionModel::GetName,
                              &IComponentDescriptionModel::SetName>("Name"),
        ComponentTextProperty<tModel, &IComponentDescriptionModel::GetLabel,
                              &IComponentDescriptionModel::SetLabel>("Label"),
        ComponentTextProperty<tModel, &IComponentDescriptionModel::GetDescription,
                              &IComponentDescriptionModel::SetDescription>("Description"),
        ComponentTextProperty<tModel, &IComponentDescriptionModel::GetHelpLink,
                              &IComponentDescriptionModel::SetHelpLink>("HelpLink")};
    return s_oProperties;
}

std::string IBindingproxyDescriptionModel::GetMetaTypeStatic()
{
    return "bindingproxy_description";
}

cBindingproxyDescriptionModel::cBindingproxyDescriptionModel(
    tVoid* pElement, IModel* pParent, const std::weak_ptr<IModelRepository>& pRepository)
    : cComponentDescriptionModel(pElement, pParent, pRepository, "BindingproxyDescription",
                                 __FILE__)
{
}

} // namespace model
} // namespace vexo
