#include <vexostockcoreobjects/stock_core_objects_classes.h>

#include <vexo_dava/plugin_entry.h>

namespace vexo
{
namespace stock_core_objects
{

tResult create_stock_core_objects_plugin(dava::ant::iobject_ptr<dava::ant::IPlugin>& o_pPlugin)
{
    return o_pPlugin.Reset(
        dava::ant::plugin_initializer<tStockCoreObjectsPlugin>::Get(g_strPluginLabel));
}

} // namespace stock_core_objects
} // namespace vexo
