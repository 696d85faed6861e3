#include <vexoxmlbinding/vexoxsdcesettings/model/settings_model_helper.h>

#include <vexoxmlbinding/vexoxsdcesettings/model/file_version_settings_model_helper.h>
#include <vexoxmlbinding/vexoxsdcesettings/model/graph_settings_model_helper.h>
#include <vexoxmlbinding/vexoxsdcesettings/model/launch_settings_model_helper.h>
#include <vexoxmlbinding/vexoxsdcesettings/model/plugin_settings_model_helper.h>

namespace vexo
{
namespace model
{
namespace cesettings
{

vexo::xsd::cesettings::Settings cSettingsModelHelper::CreateEmptyDataObject()
{
    return vexo::xsd::cesettings::Settings(cFileVersionSettingsModelHelper::CreateEmptyDataObject(),
                                           "", cPluginSettingsModelHelper::CreateEmptyDataObject(),
                                           cGraphSettingsModelHelper::CreateEmptyDataObject(),
                                           cLaunchSettingsModelHelper::CreateEmptyDataObject(), "");
}

} // namespace cesettings
} // namespace model
} // namespace vexo
