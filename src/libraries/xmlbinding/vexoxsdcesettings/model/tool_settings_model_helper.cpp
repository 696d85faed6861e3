#include <vexoxmlbinding/vexoxsdcesettings/model/tool_settings_model_helper.h>

namespace vexo
{
namespace model
{
namespace cesettings
{

vexo::xsd::cesettings::Tool_settings cToolSettingsModelHelper::CreateEmptyDataObject()
{
    return vexo::xsd::cesettings::Tool_settings(vexo::xsd::cesettings::Tools());
}

} // namespace cesettings
} // namespace model
} // namespace vexo
