// The entry points of vexo_ipc_host_only.vexoplugin: the host-only sender and receiver, and
// the entry points through which the DAT file layer hands the plug-in its
// serializer objects.
#include <vexoipcunix/unix_components.h>

#include <vexo_file/plugin.h>

#include <vexobase/vexo_base_version.h>

#include <vexo_dava/plugin_entry.h>

VEXO_PLUGIN("VEXO Host Only IPC Services Plugin", vexo::ipc::host_only::cUnixSampleSink,
            vexo::ipc::host_only::cUnixSampleSource);

VEXO_FILE_PLUGIN_ENTRY_POINTS()
