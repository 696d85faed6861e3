#include <vexoxmlbinding/vexoxsdgraph/model/streaming_service_model.h>

#include "graph_component_model_impl.h"
#include "list_member_json.h"

namespace vexo
{
namespace model
{

const ant::cIndexedProperties<IStreamingServiceModel>& IStreamingServiceModel::GetPropertyTable()
{
    return ant::ComponentProperties<IStreamingServiceModel>();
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

std::string cStreamingServiceModel::Serialize(const std::vector<std::string>& vecWhiteList,
                                              std::vector<IModel*>& vecVisited)
{
    return graph_detail::SerializeWithListMembers(
        *this, vecWhiteList, vecVisited,
        [](nlohmann::json& oBody, const std::string& strList)
        { oBody["Type"] = graph_detail::Contains(strList, "streaming_sinks") ? "sink" : "source"; });
}

} // namespace model
} // namespace vexo
