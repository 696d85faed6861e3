// The element that a new Runner model starts from: empty texts,
// numbers 0, required containers empty, optional members absent.
#ifndef VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_RUNNER_MODEL_HELPER_H
#define VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_RUNNER_MODEL_HELPER_H

#include <vexoxsdgraph/vexoxsdgraph.hxx>

namespace vexo
{
namespace model
{

class cRunnerModelHelper
{
public:
    static vexo::xsd::graph::Runner CreateEmptyDataObject();
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_RUNNER_MODEL_HELPER_H
