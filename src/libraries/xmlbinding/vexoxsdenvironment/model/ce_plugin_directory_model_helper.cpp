#include <vexoxmlbinding/vexoxsdenvironment/model/ce_plugin_directory_model_helper.h>

namespace vexo
{
namespace model
{
namespace environment
{

vexo::xsd::environment::Ce_plugin_directory cCePluginDirectoryModelHelper::CreateEmptyDataObject()
{
    return vexo::xsd::environment::Ce_plugin_directory("");
}

} // namespace environment
} // namespace model
} // namespace vexo
