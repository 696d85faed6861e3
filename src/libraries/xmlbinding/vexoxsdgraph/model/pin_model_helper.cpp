/*
 * Builds a new pin element by value from one text argument.
 */
#include <vexoxmlbinding/vexoxsdgraph/model/pin_model_helper.h>

namespace vexo
{
namespace model
{

namespace xsdgraph = vexo::xsd::graph;

xsdgraph::Pin cPinModelHelper::CreateEmptyDataObject()
{
    return xsdgraph::Pin("");
}

} // namespace model
} // namespace vexo
