// The kernel service plug-in: one class, the kernel service.
#include <vexokernel/kernel.h>

#include <vexobase/vexo_base_version.h>

#include <vexo_dava/plugin_entry.h>

VEXO_PLUGIN("VEXO Kernel Service Plugin", vexo::services::ant::cKernel);
