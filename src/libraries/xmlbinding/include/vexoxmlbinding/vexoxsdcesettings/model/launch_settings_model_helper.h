// The launch settings a new settings document starts with: no launchers.
#ifndef VEXOXMLBINDING_VEXOXSDCESETTINGS_MODEL_LAUNCH_SETTINGS_MODEL_HELPER_H
#define VEXOXMLBINDING_VEXOXSDCESETTINGS_MODEL_LAUNCH_SETTINGS_MODEL_HELPER_H

#include <vexoxsdcesettings/vexoxsdcesettings.hxx>

namespace vexo
{
namespace model
{
namespace cesettings
{

class cLaunchSettingsModelHelper
{
public:
    static vexo::xsd::cesettings::Launch_settings CreateEmptyDataObject();
};

} // namespace cesettings
} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDCESETTINGS_MODEL_LAUNCH_SETTINGS_MODEL_HELPER_H
