// Answers version 3.1 but exports only the load entry of an older
// component model, not DAVA_LoadPlugin3.
#include "test_plugin_entries.h"

TEST_PLUGIN_VERSION_ENTRY(3, 1);

extern "C" VEXO_EXPORT tInt32 DAVA_LoadPlugin2()
{
    return ERR_NOT_IMPL.error_code;
}
