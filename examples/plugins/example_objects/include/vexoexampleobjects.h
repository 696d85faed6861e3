// The example objects: the greeter service and the counter, printer and
// pass-through filters of the example sessions.
#ifndef VEXOEXAMPLEOBJECTS_H
#define VEXOEXAMPLEOBJECTS_H

#include <vexoexampleobjects/counter_filter.h>
#include <vexoexampleobjects/greeter_service.h>
#include <vexoexampleobjects/pass_through_filter.h>
#include <vexoexampleobjects/printer_filter.h>

#endif // VEXOEXAMPLEOBJECTS_H
