// The tool settings a settings document gets when it has none: no tools.
#ifndef VEXOXMLBINDING_VEXOXSDCESETTINGS_MODEL_TOOL_SETTINGS_MODEL_HELPER_H
#define VEXOXMLBINDING_VEXOXSDCESETTINGS_MODEL_TOOL_SETTINGS_MODEL_HELPER_H

#include <vexoxsdcesettings/vexoxsdcesettings.hxx>

namespace vexo
{
namespace model
{
namespace cesettings
{

class cToolSettingsModelHelper
{
public:
    static vexo::xsd::cesettings::Tool_settings CreateEmptyDataObject();
};

} // namespace cesettings
} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDCESETTINGS_MODEL_TOOL_SETTINGS_MODEL_HELPER_H
