// The home settings a settings document gets when it has none: no entries.
#ifndef VEXOXMLBINDING_VEXOXSDCESETTINGS_MODEL_HOME_SETTINGS_MODEL_HELPER_H
#define VEXOXMLBINDING_VEXOXSDCESETTINGS_MODEL_HOME_SETTINGS_MODEL_HELPER_H

#include <vexoxsdcesettings/vexoxsdcesettings.hxx>

namespace vexo
{
namespace model
{
namespace cesettings
{

class cHomeSettingsModelHelper
{
public:
    static vexo::xsd::cesettings::Home_settings CreateEmptyDataObject();
};

} // namespace cesettings
} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDCESETTINGS_MODEL_HOME_SETTINGS_MODEL_HELPER_H
