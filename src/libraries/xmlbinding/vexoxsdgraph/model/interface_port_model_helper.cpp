/*
 * Builds a new interface port element by value from a single text argument.
 */
#include <vexoxmlbinding/vexoxsdgraph/model/interface_port_model_helper.h>

namespace vexo
{
namespace model
{

namespace xsdgraph = vexo::xsd::graph;

xsdgraph::Interface_port cInterfacePortModelHelper::CreateEmptyDataObject()
{
    return xsdgraph::Interface_port("");
}

} // namespace model
} // namespace vexo
