/*
 * Builds a new runner element by value from a single text argument.
 */
#include <vexoxmlbinding/vexoxsdgraph/model/runner_model_helper.h>

namespace vexo
{
namespace model
{

namespace xsdgraph = vexo::xsd::graph;

xsdgraph::Runner cRunnerModelHelper::CreateEmptyDataObject()
{
    return xsdgraph::Runner("");
}

} // namespace model
} // namespace vexo
