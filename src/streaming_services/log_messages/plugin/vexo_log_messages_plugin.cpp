// The entry points of vexo_log_messages.vexoplugin.
#include <vexologmessages/log_messages_plugin.h>

#include <vexo_dava/plugin_entry.h>

// The runtime's plug-in code calls through this pointer to obtain the plug-in object.
vexo::dava::ant::tPluginInitialization vexo::dava::ant::_plugin_initialization =
    vexo::log_messages::create_log_messages_plugin;
// Does nothing, as create_log_messages_plugin leaves no global state behind.
vexo::dava::ant::tPluginDeinitialization vexo::dava::ant::_plugin_deinitialization = []() {};

VEXO_DAVA_PLUGIN_ENTRY_POINTS();
VEXO_PLUGIN_PROFILER_ENTRY_POINT();
