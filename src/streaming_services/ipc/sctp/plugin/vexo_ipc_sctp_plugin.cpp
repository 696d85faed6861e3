// The entry points of vexo_ipc_sctp.vexoplugin: the SCTP sender and receiver, and
// the entry points through which the DAT file layer hands the plug-in its
// serializer objects.
#include <vexoipcsctp/sctp_components.h>

#include <vexo_file/plugin.h>

#include <vexobase/vexo_base_version.h>

#include <vexo_dava/plugin_entry.h>

VEXO_PLUGIN("VEXO SCTP IPC Services Plugin", vexo::ipc::sctp::cSCTPSampleSink,
            vexo::ipc::sctp::cSCTPSampleSource);

VEXO_FILE_PLUGIN_ENTRY_POINTS()
