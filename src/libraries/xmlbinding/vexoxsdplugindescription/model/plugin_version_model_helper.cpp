#include <vexoxmlbinding/vexoxsdplugindescription/model/plugin_version_model_helper.h>

namespace vexo
{
namespace model
{

vexo::xsd::plugindescription::Plugin_version cPluginVersionModelHelper::CreateEmptyDataObject()
{
    return vexo::xsd::plugindescription::Plugin_version(0u, 0u, 0u);
}

} // namespace model
} // namespace vexo
