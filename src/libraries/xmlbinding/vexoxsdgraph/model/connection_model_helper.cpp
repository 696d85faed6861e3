/*
 * Builds a blank connection whose two connector paths are blank too and whose last argument is
 * zero; the connection list of cGraphModel uses it as its factory.
 */
#include <vexoxmlbinding/vexoxsdgraph/model/connection_model_helper.h>

#include <vexoxmlbinding/vexoxsdgraph/model/connector_path_model_helper.h>
namespace vexo
{
namespace model
{

namespace xsdgraph = vexo::xsd::graph;

xsdgraph::Connection cConnectionModelHelper::CreateEmptyDataObject()
{
    return xsdgraph::Connection("", cConnectorPathModelHelper::CreateEmptyDataObject(), cConnectorPathModelHelper::CreateEmptyDataObject(), 0);
}

} // namespace model
} // namespace vexo
