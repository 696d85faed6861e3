/*
 * Supplies a new active runner record by value, so each caller owns a separate one.
 */
#include <vexoxmlbinding/vexoxsdgraph/model/active_runner_model_helper.h>

namespace vexo
{
namespace model
{

namespace xsdgraph = vexo::xsd::graph;

xsdgraph::Active_runner cActiveRunnerModelHelper::CreateEmptyDataObject()
{
    return xsdgraph::Active_runner("", "");
}

} // namespace model
} // namespace vexo
