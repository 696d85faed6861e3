// The file version of every new graph file: 1.0.
#ifndef VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_FILE_VERSION_GRAPH_MODEL_HELPER_H
#define VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_FILE_VERSION_GRAPH_MODEL_HELPER_H

#include <vexoxsdgraph/vexoxsdgraph.hxx>

namespace vexo
{
namespace model
{

class cFileVersionGraphModelHelper
{
public:
    static vexo::xsd::graph::File_version_graph CreateEmptyDataObject();
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_FILE_VERSION_GRAPH_MODEL_HELPER_H
