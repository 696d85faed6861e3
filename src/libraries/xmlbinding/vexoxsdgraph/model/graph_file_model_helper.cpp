/*
 * Builds a graph file with a blank version from its own helper, an empty name and empty containers
 * for graphs and streaming graphs, the ones cGraphFileModel takes its lists from.
 */
#include <vexoxmlbinding/vexoxsdgraph/model/graph_file_model_helper.h>

#include <vexoxmlbinding/vexoxsdgraph/model/file_version_graph_model_helper.h>

namespace vexo
{
namespace model
{

vexo::xsd::graph::Graph_file cGraphFileModelHelper::CreateEmptyDataObject()
{
    return vexo::xsd::graph::Graph_file(cFileVersionGraphModelHelper::CreateEmptyDataObject(), "",
                                        vexo::xsd::graph::Graphs(),
                                        vexo::xsd::graph::Streaming_graphs());
}

} // namespace model
} // namespace vexo
