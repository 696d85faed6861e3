// The core plug-in: the session manager, the RPC object registry and the
// sample stream tracer.
#include <vexocore/rpc_object_registry.h>
#include <vexocore/sample_stream_trace_provider.h>
#include <vexocore/session_manager.h>

#include <vexobase/vexo_base_version.h>

#include <vexo_dava/plugin_entry.h>

VEXO_PLUGIN("VEXO Session Manager Plugin", vexo::services::ant::cSessionManager,
            vexo::services::ant::cRPCObjectRegistry,
            vexo::services::bat::cSampleStreamTraceProvider);
