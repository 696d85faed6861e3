#include <vexoxmlbinding/vexoxsdgraph/model/streaming_service_model.h>

#include "graph_component_model_impl.h"

namespace vexo
{
namespace model
{

const ant::cIndexedProperties<IStreamingServiceModel>& IStreamingServiceModel::GetPropertyTable()
{
    typedef IStreamingServiceModel tModel;
    static const ant::cIndexedProperties<tModel> s_oProperties{
        ant::TextProperty<tModel, &tModel::GetName, &tModel::SetName>("Name"),
        ant::TextProperty<tModel, &tModel::GetClassId, &tModel::SetClassId>("ClassId"),
        ant::Int32Property<tModel, &tModel::GetInitPriority, &tModel::SetInitPriority>(
            "InitPriority"),
        ant::BoolProperty<tModel, &tModel::GetDeactivated, &tModel::SetDeactivated>(
            "Deactivated", &ant::BoolDefault)};
    return s_oProperties;
}

std::string IStreamingServiceModel::GetMetaTypeStatic()
{
    return "streaming_service";
}

namespace ant
{
template class cGraphComponentModel<IStreamingServiceModel, vexo::xsd::graph::Streaming_service>;
} // namespace ant

cStreamingServiceModel::cStreamingServiceModel(tVoid* pElement, IModel* pParent,
                 const std::weak_ptr<IModelRepository>& pRepository)
    : cGraphComponentModel(pElement, pParent, pRepository, "StreamingService", __FILE__, "streamingservice_description")
{
}

} // namespace model
} // namespace vexo
