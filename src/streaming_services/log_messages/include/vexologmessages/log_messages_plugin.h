// The plug-in vexo_log_messages: its one class, cLogSource, and the entry
// function that makes its plug-in object.
#ifndef VEXOLOGMESSAGES_LOG_MESSAGES_PLUGIN_H
#define VEXOLOGMESSAGES_LOG_MESSAGES_PLUGIN_H

#include <vexologmessages/log_source.h>

#include <vexobase/vexo_base_version.h>

#include <vexo_dava/interfaces/plugin_intf.h>
#include <vexo_dava/object_ptr_intf.h>
#include <vexo_dava/plugin.h>
#include <vexo_util/core/result.h>

namespace vexo
{
namespace log_messages
{

constexpr const tChar* g_strPluginLabel = "VEXO Log Messages";

typedef dava::ant::plugin_template<base::ant::vexo_version_default, cLogSource> tLogMessagesPlugin;

/// A new plug-in object with a new class factory, labelled
/// g_strPluginLabel; the result of resetting @p o_pPlugin.
tResult create_log_messages_plugin(dava::ant::iobject_ptr<dava::ant::IPlugin>& o_pPlugin);

} // namespace log_messages
} // namespace vexo

#endif // VEXOLOGMESSAGES_LOG_MESSAGES_PLUGIN_H
