// Umbrella header of the playback input.
#ifndef VEXOPLAYBACKINPUT_H
#define VEXOPLAYBACKINPUT_H

#include <vexoplaybackinput/playback_input.h>
#include <vexoplaybackinput/playback_service_intf.h>

#endif // VEXOPLAYBACKINPUT_H
