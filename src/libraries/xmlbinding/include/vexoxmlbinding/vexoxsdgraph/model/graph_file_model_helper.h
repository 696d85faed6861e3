// The empty graph file: file version 1.0, an empty name, no filter graphs
// and no streaming graphs.
#ifndef VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_GRAPH_FILE_MODEL_HELPER_H
#define VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_GRAPH_FILE_MODEL_HELPER_H

#include <vexoxsdgraph/vexoxsdgraph.hxx>

namespace vexo
{
namespace model
{

class cGraphFileModelHelper
{
public:
    static vexo::xsd::graph::Graph_file CreateEmptyDataObject();
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_GRAPH_FILE_MODEL_HELPER_H
