#include <vexoxmlbinding/vexoxsdlayout/model/connection_layout_model_helper.h>

namespace vexo
{
namespace model
{

vexo::xsd::layout::Connection_layout cConnectionLayoutModelHelper::CreateEmptyDataObject()
{
    return vexo::xsd::layout::Connection_layout("", false, 0, 0, false);
}

} // namespace model
} // namespace vexo
