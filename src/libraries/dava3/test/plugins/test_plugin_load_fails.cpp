// A complete plug-in whose plug-in definition fails to make the plug-in
// object: DAVA_LoadPlugin3 answers -12 (ERR_MEMORY).
#include <vexo_dava/plugin_entry.h>

vexo::dava::ant::tPluginInitialization vexo::dava::ant::_plugin_initialization =
    [](vexo::dava::ant::iobject_ptr<vexo::dava::ant::IPlugin>&) -> tResult {
    return tResult(ERR_MEMORY, "no memory for the plug-in object", __LINE__, __FILE__,
                   "_plugin_initialization");
};
vexo::dava::ant::tPluginDeinitialization vexo::dava::ant::_plugin_deinitialization;

VEXO_DAVA_PLUGIN_ENTRY_POINTS();
