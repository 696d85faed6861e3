// Umbrella header of the session container and the model start-up.
#ifndef VEXOCEINIT_H
#define VEXOCEINIT_H

#include <vexoceinit/model_init.h>
#include <vexoceinit/session_container.h>

#endif // VEXOCEINIT_H
