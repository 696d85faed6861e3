/*
 * Creates a new file version element with both constructor values given up front, starting at 1
 * and 0.
 */
#include <vexoxmlbinding/vexoxsdcesettings/model/file_version_settings_model_helper.h>

namespace vexo
{
namespace model
{
namespace cesettings
{

vexo::xsd::cesettings::File_version_settings
cFileVersionSettingsModelHelper::CreateEmptyDataObject()
{
    return vexo::xsd::cesettings::File_version_settings(1u, 0u);
}

} // namespace cesettings
} // namespace model
} // namespace vexo
