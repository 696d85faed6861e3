// The kernel service's classes, for the kernel plug-in and for programs and
// tests that link the kernel directly.
#ifndef VEXOKERNEL_H
#define VEXOKERNEL_H

#include <vexokernel/kernel.h>
#include <vexokernel/service_thread.h>
#include <vexokernel/timer_scheduler.h>
#include <vexokernel/timer_thread.h>

#endif // VEXOKERNEL_H
