/*
 * Creates a home section around a new Home_entries container that holds no items, ready for
 * ItemsOf to reach into.
 */
#include <vexoxmlbinding/vexoxsdcesettings/model/home_settings_model_helper.h>

namespace vexo
{
namespace model
{
namespace cesettings
{

vexo::xsd::cesettings::Home_settings cHomeSettingsModelHelper::CreateEmptyDataObject()
{
    return vexo::xsd::cesettings::Home_settings(vexo::xsd::cesettings::Home_entries());
}

} // namespace cesettings
} // namespace model
} // namespace vexo
