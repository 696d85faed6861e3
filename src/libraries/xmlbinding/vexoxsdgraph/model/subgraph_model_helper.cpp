#include <vexoxmlbinding/vexoxsdgraph/model/subgraph_model_helper.h>

namespace vexo
{
namespace model
{

namespace xsdgraph = vexo::xsd::graph;

xsdgraph::Subgraph cSubgraphModelHelper::CreateEmptyDataObject()
{
    return xsdgraph::Subgraph("", "", 0);
}

} // namespace model
} // namespace vexo
