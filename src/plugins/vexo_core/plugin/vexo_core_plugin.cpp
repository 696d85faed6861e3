// The core plug-in: the session manager. The RPC object registry and the
// sample-stream tracer join it once remote access is built.
#include <vexocore/session_manager.h>

#include <vexobase/vexo_base_version.h>

#include <vexo_dava/plugin_entry.h>

VEXO_PLUGIN("VEXO Session Manager Plugin", vexo::services::ant::cSessionManager);
