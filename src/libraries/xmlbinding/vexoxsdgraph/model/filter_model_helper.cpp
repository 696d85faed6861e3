/*
 * Builds a filter with empty texts, pins and runners; the binding containers are not passed and
 * get added by Mended.
 */
#include <vexoxmlbinding/vexoxsdgraph/model/filter_model_helper.h>

namespace vexo
{
namespace model
{

namespace xsdgraph = vexo::xsd::graph;

xsdgraph::Filter cFilterModelHelper::CreateEmptyDataObject()
{
    return xsdgraph::Filter("", "", xsdgraph::Input_pins(), xsdgraph::Output_pins(), xsdgraph::Runners(), 0);
}

} // namespace model
} // namespace vexo
