/*
 * Builds a plugin element whose single text argument starts empty.
 */
#include <vexoxmlbinding/vexoxsdsystem/model/plugin_model_helper.h>

namespace vexo
{
namespace model
{

vexo::xsd::system::Plugin cPluginModelHelper::CreateEmptyDataObject()
{
    return vexo::xsd::system::Plugin("");
}

} // namespace model
} // namespace vexo
