// The entry points of vexo_playback_input.vexoplugin: the playback input as
// its one class.
#include <vexoplaybackinput/playback_input.h>

#include <vexobase/vexo_base_version.h>

#include <vexo_dava/plugin_entry.h>

VEXO_PLUGIN("VEXO Playback Input Plugin", vexo::playback_input::cPlaybackInput);
