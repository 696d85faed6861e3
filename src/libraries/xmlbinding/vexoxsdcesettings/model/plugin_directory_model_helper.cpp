#include <vexoxmlbinding/vexoxsdcesettings/model/plugin_directory_model_helper.h>

namespace vexo
{
namespace model
{
namespace cesettings
{

vexo::xsd::cesettings::Plugin_directory cPluginDirectoryModelHelper::CreateEmptyDataObject()
{
    return vexo::xsd::cesettings::Plugin_directory("");
}

} // namespace cesettings
} // namespace model
} // namespace vexo
