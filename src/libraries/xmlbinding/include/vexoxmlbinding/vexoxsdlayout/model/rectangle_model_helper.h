// The empty rectangle: x, y, width and height 0.0.
#ifndef VEXOXMLBINDING_VEXOXSDLAYOUT_MODEL_RECTANGLE_MODEL_HELPER_H
#define VEXOXMLBINDING_VEXOXSDLAYOUT_MODEL_RECTANGLE_MODEL_HELPER_H

#include <vexoxsdlayout/layout.hxx>

namespace vexo
{
namespace model
{

class cRectangleModelHelper
{
public:
    static vexo::xsd::layout::Rectangle CreateEmptyDataObject();
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDLAYOUT_MODEL_RECTANGLE_MODEL_HELPER_H
