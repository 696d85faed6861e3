// The plug-in settings a new settings document starts with: no plug-in
// directories and no "ce_plugin_directories".
#ifndef VEXOXMLBINDING_VEXOXSDCESETTINGS_MODEL_PLUGIN_SETTINGS_MODEL_HELPER_H
#define VEXOXMLBINDING_VEXOXSDCESETTINGS_MODEL_PLUGIN_SETTINGS_MODEL_HELPER_H

#include <vexoxsdcesettings/vexoxsdcesettings.hxx>

namespace vexo
{
namespace model
{
namespace cesettings
{

class cPluginSettingsModelHelper
{
public:
    static vexo::xsd::cesettings::Plugin_settings CreateEmptyDataObject();
};

} // namespace cesettings
} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDCESETTINGS_MODEL_PLUGIN_SETTINGS_MODEL_HELPER_H
