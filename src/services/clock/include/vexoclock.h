// The clock service's classes, for the clock plug-in and for programs and
// tests that link the service directly.
#ifndef VEXOCLOCK_H
#define VEXOCLOCK_H

#include <vexoclock/clocks.h>
#include <vexoclock/get_time.h>
#include <vexoclock/reference_clock.h>
#include <vexoclock/remote_clock_server.h>
#include <vexoclock/sync2ref_channel.h>

#endif // VEXOCLOCK_H
