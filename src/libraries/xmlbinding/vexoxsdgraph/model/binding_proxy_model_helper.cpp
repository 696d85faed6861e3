/*
 * Supplies a new binding proxy record by value, so each caller owns a separate one.
 */
#include <vexoxmlbinding/vexoxsdgraph/model/binding_proxy_model_helper.h>

namespace vexo
{
namespace model
{

namespace xsdgraph = vexo::xsd::graph;

xsdgraph::Binding_proxy cBindingProxyModelHelper::CreateEmptyDataObject()
{
    return xsdgraph::Binding_proxy("", "");
}

} // namespace model
} // namespace vexo
