#include <vexoxmlbinding/vexoxsdgraph/model/streaming_port_model_helper.h>

namespace vexo
{
namespace model
{

namespace xsdgraph = vexo::xsd::graph;

xsdgraph::Streaming_port cStreamingPortModelHelper::CreateEmptyDataObject()
{
    return xsdgraph::Streaming_port("", "");
}

} // namespace model
} // namespace vexo
