/*
 * Supplies a new binding object record by value, so each caller owns a separate one.
 */
#include <vexoxmlbinding/vexoxsdgraph/model/binding_object_model_helper.h>

namespace vexo
{
namespace model
{

namespace xsdgraph = vexo::xsd::graph;

xsdgraph::Binding_object cBindingObjectModelHelper::CreateEmptyDataObject()
{
    return xsdgraph::Binding_object("");
}

} // namespace model
} // namespace vexo
