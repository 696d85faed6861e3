#include <vexoxmlbinding/vexoxsdlayout/model/layout_set_model_helper.h>

#include <vexoxmlbinding/vexoxsdlayout/model/rectangle_model_helper.h>

namespace vexo
{
namespace model
{

vexo::xsd::layout::Layout_set cLayoutSetModelHelper::CreateEmptyDataObject()
{
    return vexo::xsd::layout::Layout_set("", cRectangleModelHelper::CreateEmptyDataObject(), false);
}

} // namespace model
} // namespace vexo
