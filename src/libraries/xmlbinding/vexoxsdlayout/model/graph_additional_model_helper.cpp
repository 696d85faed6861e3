#include <vexoxmlbinding/vexoxsdlayout/model/graph_additional_model_helper.h>

namespace vexo
{
namespace model
{

vexo::xsd::layout::Graph_additional cGraphAdditionalModelHelper::CreateEmptyDataObject()
{
    return vexo::xsd::layout::Graph_additional("", vexo::xsd::layout::Notices());
}

} // namespace model
} // namespace vexo
