#include <vexoxmlbinding/vexoxsdcesettings/model/plugin_settings_model_helper.h>

namespace vexo
{
namespace model
{
namespace cesettings
{

vexo::xsd::cesettings::Plugin_settings cPluginSettingsModelHelper::CreateEmptyDataObject()
{
    return vexo::xsd::cesettings::Plugin_settings(vexo::xsd::cesettings::Plugin_directories());
}

} // namespace cesettings
} // namespace model
} // namespace vexo
