// Loads and unloads but exports no DAVA_GetVersion3.
#include "test_plugin_entries.h"

#include <vexo_dava/plugin.h>
#include <vexo_dava/plugin_entry.h>

TEST_PLUGIN_BARE_DEFINITION("VEXO Test No Version Plugin");
TEST_PLUGIN_LOAD_AND_UNLOAD_ENTRIES();
