// The example plug-in: the greeter service and the four example filters.
#include <vexoexampleobjects.h>

#include <vexobase/vexo_base_version.h>

#include <vexo_dava/plugin_entry.h>

VEXO_PLUGIN("VEXO Example Objects Plugin", vexo::examples::cGreeterService,
            vexo::examples::cCounterFilter, vexo::examples::cPrinterFilter,
            vexo::examples::cPassThroughFilter, vexo::examples::cSampleSizeLoggerFilter);
