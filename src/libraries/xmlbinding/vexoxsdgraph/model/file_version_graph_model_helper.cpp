/*
 * Builds a version element from the numbers 1 and 0, as a new graph file needs it.
 */
#include <vexoxmlbinding/vexoxsdgraph/model/file_version_graph_model_helper.h>

namespace vexo
{
namespace model
{

vexo::xsd::graph::File_version_graph cFileVersionGraphModelHelper::CreateEmptyDataObject()
{
    return vexo::xsd::graph::File_version_graph(1u, 0u);
}

} // namespace model
} // namespace vexo
