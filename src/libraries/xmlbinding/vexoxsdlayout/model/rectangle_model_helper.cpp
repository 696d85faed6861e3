#include <vexoxmlbinding/vexoxsdlayout/model/rectangle_model_helper.h>

namespace vexo
{
namespace model
{

vexo::xsd::layout::Rectangle cRectangleModelHelper::CreateEmptyDataObject()
{
    return vexo::xsd::layout::Rectangle(0.0, 0.0, 0.0, 0.0);
}

} // namespace model
} // namespace vexo
