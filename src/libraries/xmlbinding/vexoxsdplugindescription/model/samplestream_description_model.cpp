#include <vexoxmlbinding/vexoxsdplugindescription/model/samplestream_description_model.h>

namespace vexo
{
namespace model
{

const ant::cIndexedProperties<ISamplestreamDescriptionModel>& ISamplestreamDescriptionModel::GetPropertyTable()
{
    typedef ISamplestreamDescriptionModel tModel;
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

std::string ISamplestreamDescriptionModel::GetMetaTypeStatic()
{
    return "samplestream_description";
}

cSamplestreamDescriptionModel::cSamplestreamDescriptionModel(
    tVoid* pElement, IModel* pParent, const std::weak_ptr<IModelRepository>& pRepository)
    : cComponentDescriptionModel(pElement, pParent, pRepository, "SamplestreamDescription",
                                 __FILE__)
{
}

} // namespace model
} // namespace vexo
