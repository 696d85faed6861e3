// A plug-in that offers the journalled service, so that run-level changes
// are followed across a plug-in border.
#include "../runlevel_test_service.h"

#include <vexo_dava/plugin_entry.h>
#include <vexobase/vexo_base_version.h>

VEXO_PLUGIN("VEXO Runlevel Test Plugin", runlevel_test::cJournalledService);
