// The entry points of vexo_ipc_tcp.vexoplugin: the TCP sender and receiver, and
// the entry points through which the DAT file layer hands the plug-in its
// serializer objects.
#include <vexoipctcp/tcp_components.h>

#include <vexo_file/plugin.h>

#include <vexobase/vexo_base_version.h>

#include <vexo_dava/plugin_entry.h>

VEXO_PLUGIN("VEXO TCP IPC Services Plugin", vexo::ipc::tcp::cTCPSampleSink,
            vexo::ipc::tcp::cTCPSampleSource);

VEXO_FILE_PLUGIN_ENTRY_POINTS()
