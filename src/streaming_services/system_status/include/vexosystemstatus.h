// Umbrella header of the system status source.
#ifndef VEXOSYSTEMSTATUS_H
#define VEXOSYSTEMSTATUS_H

#include <vexosystemstatus/system_status.h>
#include <vexosystemstatus/system_status_source.h>

#endif // VEXOSYSTEMSTATUS_H
