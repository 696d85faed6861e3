// The entry points of vexo_recorder.vexoplugin: the recorder as its one
// class, and the entry points through which the DAT file layer hands the
// plug-in its serializer objects.
#include <vexorecorder/recorder.h>

#include <vexo_file/plugin.h>

#include <vexobase/vexo_base_version.h>

#include <vexo_dava/plugin_entry.h>

VEXO_PLUGIN("Recording Output Streaming Service", vexo::recorder::cRecorder);

VEXO_FILE_PLUGIN_ENTRY_POINTS()
