/*
 * Builds a new sample stream element by value from its two text arguments.
 */
#include <vexoxmlbinding/vexoxsdgraph/model/sample_stream_model_helper.h>

namespace vexo
{
namespace model
{

namespace xsdgraph = vexo::xsd::graph;

xsdgraph::Sample_stream cSampleStreamModelHelper::CreateEmptyDataObject()
{
    return xsdgraph::Sample_stream("", "");
}

} // namespace model
} // namespace vexo
