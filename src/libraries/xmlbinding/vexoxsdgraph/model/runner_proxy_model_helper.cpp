/*
 * Builds a new runner proxy element by value from its two text arguments.
 */
#include <vexoxmlbinding/vexoxsdgraph/model/runner_proxy_model_helper.h>

namespace vexo
{
namespace model
{

namespace xsdgraph = vexo::xsd::graph;

xsdgraph::Runner_proxy cRunnerProxyModelHelper::CreateEmptyDataObject()
{
    return xsdgraph::Runner_proxy("", "");
}

} // namespace model
} // namespace vexo
