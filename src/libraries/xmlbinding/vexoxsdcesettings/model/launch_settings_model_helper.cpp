/*
 * Creates a launch section around a new Launchers container without launchers, so that a fresh
 * section already has a sequence to add to.
 */
#include <vexoxmlbinding/vexoxsdcesettings/model/launch_settings_model_helper.h>

namespace vexo
{
namespace model
{
namespace cesettings
{

vexo::xsd::cesettings::Launch_settings cLaunchSettingsModelHelper::CreateEmptyDataObject()
{
    return vexo::xsd::cesettings::Launch_settings(vexo::xsd::cesettings::Launchers());
}

} // namespace cesettings
} // namespace model
} // namespace vexo
