/*
 * Builds the labelled plug-in object that offers cLogSource and passes it out through the caller's
 * object pointer.
 */
#include <vexologmessages/log_messages_plugin.h>

#include <vexo_dava/plugin_entry.h>

namespace vexo
{
namespace log_messages
{

tResult create_log_messages_plugin(dava::ant::iobject_ptr<dava::ant::IPlugin>& o_pPlugin)
{
    return o_pPlugin.Reset(
        dava::ant::plugin_initializer<tLogMessagesPlugin>::Get(g_strPluginLabel));
}

} // namespace log_messages
} // namespace vexo
