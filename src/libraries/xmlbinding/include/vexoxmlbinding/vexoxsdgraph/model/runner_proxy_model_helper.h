// The element that a new RunnerProxy model starts from: empty texts,
// numbers 0, required containers empty, optional members absent.
#ifndef VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_RUNNER_PROXY_MODEL_HELPER_H
#define VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_RUNNER_PROXY_MODEL_HELPER_H

#include <vexoxsdgraph/vexoxsdgraph.hxx>

namespace vexo
{
namespace model
{

class cRunnerProxyModelHelper
{
public:
    static vexo::xsd::graph::Runner_proxy CreateEmptyDataObject();
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_RUNNER_PROXY_MODEL_HELPER_H
