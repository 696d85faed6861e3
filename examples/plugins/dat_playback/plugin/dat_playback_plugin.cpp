// The entry points of dat_playback.vexoplugin: the example playback service
// as its one class.
#include <vexodatplayback/dat_playback_service.h>

#include <vexobase/vexo_base_version.h>

#include <vexo_dava/plugin_entry.h>

VEXO_PLUGIN("VEXO Example DAT Playback Plugin", vexo::examples::cDatPlaybackService);
