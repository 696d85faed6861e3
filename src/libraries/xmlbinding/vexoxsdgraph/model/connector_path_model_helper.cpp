/*
 * Builds a connector path from one empty text; a new connection takes two of them.
 */
#include <vexoxmlbinding/vexoxsdgraph/model/connector_path_model_helper.h>

namespace vexo
{
namespace model
{

namespace xsdgraph = vexo::xsd::graph;

xsdgraph::Connector_path cConnectorPathModelHelper::CreateEmptyDataObject()
{
    return xsdgraph::Connector_path("");
}

} // namespace model
} // namespace vexo
