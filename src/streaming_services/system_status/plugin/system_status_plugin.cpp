// The entry points of vexo_system_status.vexoplugin: the system status
// source as its one class.
#include <vexosystemstatus/system_status_source.h>

#include <vexobase/vexo_base_version.h>

#include <vexo_dava/plugin_entry.h>

VEXO_PLUGIN("VEXO System Status Plugin", vexo::system_status::cSystemStatusSource);
