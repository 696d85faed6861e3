#include <vexoxmlbinding/vexoxsdgraph/model/streaming_service_model_helper.h>

namespace vexo
{
namespace model
{

namespace xsdgraph = vexo::xsd::graph;

xsdgraph::Streaming_service cStreamingServiceModelHelper::CreateEmptyDataObject()
{
    return xsdgraph::Streaming_service("", "", xsdgraph::Input_pins(), xsdgraph::Output_pins(), xsdgraph::Runners(), 0);
}

} // namespace model
} // namespace vexo
