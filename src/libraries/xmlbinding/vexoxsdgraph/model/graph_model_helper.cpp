/*
 * Builds a bare graph element by value: one text argument and fourteen default-constructed lists.
 */
#include <vexoxmlbinding/vexoxsdgraph/model/graph_model_helper.h>

namespace vexo
{
namespace model
{

namespace xsdgraph = vexo::xsd::graph;

xsdgraph::Graph cGraphModelHelper::CreateEmptyDataObject()
{
    // The arguments are positional. The runner ports are passed output before input, the reverse
    // of the data and interface ports.
    return xsdgraph::Graph("", xsdgraph::Filters(), xsdgraph::Subgraphs(), xsdgraph::Input_data_ports(), xsdgraph::Output_data_ports(), xsdgraph::Input_interface_ports(), xsdgraph::Output_interface_ports(), xsdgraph::Output_runner_ports(), xsdgraph::Input_runner_ports(), xsdgraph::Streaming_in_ports(), xsdgraph::Streaming_out_ports(), xsdgraph::Sample_streams(), xsdgraph::Active_runners(), xsdgraph::Binding_proxys(), xsdgraph::Connections());
}

} // namespace model
} // namespace vexo
