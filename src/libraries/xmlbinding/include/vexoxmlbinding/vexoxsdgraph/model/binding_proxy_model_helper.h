// The element that a new BindingProxy model starts from: empty texts,
// numbers 0, required containers empty, optional members absent.
#ifndef VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_BINDING_PROXY_MODEL_HELPER_H
#define VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_BINDING_PROXY_MODEL_HELPER_H

#include <vexoxsdgraph/vexoxsdgraph.hxx>

namespace vexo
{
namespace model
{

class cBindingProxyModelHelper
{
public:
    static vexo::xsd::graph::Binding_proxy CreateEmptyDataObject();
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_BINDING_PROXY_MODEL_HELPER_H
