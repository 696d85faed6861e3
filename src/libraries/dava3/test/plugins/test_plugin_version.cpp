// Answers the component-model version TEST_PLUGIN_MAJOR.TEST_PLUGIN_MINOR
// (set by the build) and is otherwise complete.
#include "test_plugin_entries.h"

#include <vexo_dava/plugin.h>
#include <vexo_dava/plugin_entry.h>

TEST_PLUGIN_BARE_DEFINITION("VEXO Test Version Plugin");
TEST_PLUGIN_VERSION_ENTRY(TEST_PLUGIN_MAJOR, TEST_PLUGIN_MINOR);
TEST_PLUGIN_LOAD_AND_UNLOAD_ENTRIES();
