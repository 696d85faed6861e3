/*
 * Builds the blank data port that both data port lists of cGraphModel use as their factory.
 */
#include <vexoxmlbinding/vexoxsdgraph/model/data_port_model_helper.h>

namespace vexo
{
namespace model
{

namespace xsdgraph = vexo::xsd::graph;

xsdgraph::Data_port cDataPortModelHelper::CreateEmptyDataObject()
{
    return xsdgraph::Data_port("");
}

} // namespace model
} // namespace vexo
