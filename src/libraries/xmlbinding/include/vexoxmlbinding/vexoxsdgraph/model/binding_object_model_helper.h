// The element that a new BindingObject model starts from: empty texts,
// numbers 0, required containers empty, optional members absent.
#ifndef VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_BINDING_OBJECT_MODEL_HELPER_H
#define VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_BINDING_OBJECT_MODEL_HELPER_H

#include <vexoxsdgraph/vexoxsdgraph.hxx>

namespace vexo
{
namespace model
{

class cBindingObjectModelHelper
{
public:
    static vexo::xsd::graph::Binding_object CreateEmptyDataObject();
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_BINDING_OBJECT_MODEL_HELPER_H
