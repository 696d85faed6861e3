// The file version a new settings document starts with: 1.0.
#ifndef VEXOXMLBINDING_VEXOXSDCESETTINGS_MODEL_FILE_VERSION_SETTINGS_MODEL_HELPER_H
#define VEXOXMLBINDING_VEXOXSDCESETTINGS_MODEL_FILE_VERSION_SETTINGS_MODEL_HELPER_H

#include <vexoxsdcesettings/vexoxsdcesettings.hxx>

namespace vexo
{
namespace model
{
namespace cesettings
{

class cFileVersionSettingsModelHelper
{
public:
    static vexo::xsd::cesettings::File_version_settings CreateEmptyDataObject();
};

} // namespace cesettings
} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDCESETTINGS_MODEL_FILE_VERSION_SETTINGS_MODEL_HELPER_H
