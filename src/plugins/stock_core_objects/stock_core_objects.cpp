// The entry points of stock_core_objects.vexoplugin.
#include <vexostockcoreobjects/stock_core_objects_classes.h>

#include <vexo_dava/plugin_entry.h>

vexo::dava::ant::tPluginInitialization vexo::dava::ant::_plugin_initialization =
    vexo::stock_core_objects::create_stock_core_objects_plugin;
vexo::dava::ant::tPluginDeinitialization vexo::dava::ant::_plugin_deinitialization = []() {};

VEXO_DAVA_PLUGIN_ENTRY_POINTS();
VEXO_PLUGIN_PROFILER_ENTRY_POINT();
