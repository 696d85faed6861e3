// The example objects: the greeter service and the counter, printer,
// pass-through and sample size logger filters of the example sessions.
#ifndef VEXOEXAMPLEOBJECTS_H
#define VEXOEXAMPLEOBJECTS_H

#include <vexoexampleobjects/counter_filter.h>
#include <vexoexampleobjects/greeter_service.h>
#include <vexoexampleobjects/pass_through_filter.h>
#include <vexoexampleobjects/printer_filter.h>
#include <vexoexampleobjects/sample_size_logger_filter.h>

#endif // VEXOEXAMPLEOBJECTS_H
