#include <vexoxmlbinding/vexoxsdplugindescription/model/service_description_model.h>

namespace vexo
{
namespace model
{

const ant::cIndexedProperties<IServiceDescriptionModel>& IServiceDescriptionModel::GetPropertyTable()
{
    typedef IServiceDescriptionModel tModel;
    static const ant::cIndexedProperties<tModel> s_oProperties{
        ComponentTextProperty<tModel, &IComponentDescriptionModel::GetName,
                              &IComponentDescriptionModel::SetName>("Name"),
        ComponentTextProperty<tModel, &IComponentDescriptionModel::GetLabel,
                              &IComponentDescriptionModel::SetLabel>("Label"),
        ComponentTextProperty<tModel, &IComponentDescriptionModel::GetDescription,
                              &IComponentDescriptionModel::SetDescription>("Description"),
        ant::TextProperty<tModel, &tModel::GetRunlevel, &tModel::SetRunlevel>("Runlevel"),
        ComponentTextProperty<tModel, &IComponentDescriptionModel::GetHelpLink,
                              &IComponentDescriptionModel::SetHelpLink>("HelpLink")};
    return s_oProperties;
}

std::string IServiceDescriptionModel::GetMetaTypeStatic()
{
    return "service_description";
}

cServiceDescriptionModel::cServiceDescriptionModel(
    tVoid* pElement, IModel* pParent, const std::weak_ptr<IModelRepository>& pRepository)
    : cComponentDescriptionModel(pElement, pParent, pRepository, "ServiceDescription", __FILE__)
{
}

std::string cServiceDescriptionModel::GetRunlevel() const
{
    return ReadOptional<std::string>(&vexo::xsd::plugindescription::Service_description::getRunlevel);
}

tVoid cServiceDescriptionModel::SetRunlevel(const std::string& strRunlevel)
{
    typedef vexo::xsd::plugindescription::Service_description tElement;
    Write<tElement::runlevel_type>(&tElement::setRunlevel, strRunlevel);
}

} // namespace model
} // namespace vexo
