// The clock service plug-in: one class, the reference clock service.
#include <vexoclock/reference_clock.h>

#include <vexobase/vexo_base_version.h>

#include <vexo_dava/plugin_entry.h>

VEXO_PLUGIN("VEXO Clock Service Plugin", vexo::services::ant::cReferenceClock);
