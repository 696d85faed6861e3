/*
 * Builds a new runner port element by value from a single text argument.
 */
#include <vexoxmlbinding/vexoxsdgraph/model/runner_port_model_helper.h>

namespace vexo
{
namespace model
{

namespace xsdgraph = vexo::xsd::graph;

xsdgraph::Runner_port cRunnerPortModelHelper::CreateEmptyDataObject()
{
    return xsdgraph::Runner_port("");
}

} // namespace model
} // namespace vexo
