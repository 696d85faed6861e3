/*
 * Supplies a new plugin directory record, returned by value, so each caller gets one of its own.
 */
#include <vexoxmlbinding/vexoxsdenvironment/model/plugin_directory_model_helper.h>

namespace vexo
{
namespace model
{
namespace environment
{

vexo::xsd::environment::Plugin_directory cPluginDirectoryModelHelper::CreateEmptyDataObject()
{
    return vexo::xsd::environment::Plugin_directory("");
}

} // namespace environment
} // namespace model
} // namespace vexo
