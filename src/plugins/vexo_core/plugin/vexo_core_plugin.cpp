// The core plug-in: the session manager and the RPC object registry. The
// sample-stream tracer joins them once it is built.
#include <vexocore/rpc_object_registry.h>
#include <vexocore/session_manager.h>

#include <vexobase/vexo_base_version.h>

#include <vexo_dava/plugin_entry.h>

VEXO_PLUGIN("VEXO Session Manager Plugin", vexo::services::ant::cSessionManager,
            vexo::services::ant::cRPCObjectRegistry);
