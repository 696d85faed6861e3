// The element that a new tool starts from: empty name, executable and
// arguments, no shortcut, no icon path.
#ifndef VEXOXMLBINDING_VEXOXSDCESETTINGS_MODEL_TOOL_MODEL_HELPER_H
#define VEXOXMLBINDING_VEXOXSDCESETTINGS_MODEL_TOOL_MODEL_HELPER_H

#include <vexoxsdcesettings/vexoxsdcesettings.hxx>

namespace vexo
{
namespace model
{
namespace cesettings
{

class cToolModelHelper
{
public:
    static vexo::xsd::cesettings::Tool CreateEmptyDataObject();
};

} // namespace cesettings
} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDCESETTINGS_MODEL_TOOL_MODEL_HELPER_H
