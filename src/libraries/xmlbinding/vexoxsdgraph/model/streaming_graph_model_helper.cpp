#include <vexoxmlbinding/vexoxsdgraph/model/streaming_graph_model_helper.h>

namespace vexo
{
namespace model
{

namespace xsdgraph = vexo::xsd::graph;

xsdgraph::Streaming_graph cStreamingGraphModelHelper::CreateEmptyDataObject()
{
    return xsdgraph::Streaming_graph("", xsdgraph::Streaming_sources(), xsdgraph::Streaming_dock_in_ports(), xsdgraph::Streaming_dock_out_ports(), xsdgraph::Streaming_sinks(), xsdgraph::Sample_streams(), xsdgraph::Connections());
}

} // namespace model
} // namespace vexo
