// The entry points of vexo_ipc_udp.vexoplugin: the UDP senders and
// receivers, and the entry points through which the DAT file layer hands
// the plug-in its serializer objects.
#include <vexoipcudp/udp_components.h>

#include <vexo_file/plugin.h>

#include <vexobase/vexo_base_version.h>

#include <vexo_dava/plugin_entry.h>

VEXO_PLUGIN("VEXO UDP IPC Services Plugin", vexo::ipc::udp::cUDPSampleSink,
            vexo::ipc::udp::cUDPSampleSource, vexo::ipc::udp::cUDPMulticastSampleSink,
            vexo::ipc::udp::cUDPMulticastSampleSource);

VEXO_FILE_PLUGIN_ENTRY_POINTS()
