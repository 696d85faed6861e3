// Umbrella header of the example playback service.
#ifndef VEXODATPLAYBACK_H
#define VEXODATPLAYBACK_H

#include <vexodatplayback/dat_playback_service.h>

#endif // VEXODATPLAYBACK_H
