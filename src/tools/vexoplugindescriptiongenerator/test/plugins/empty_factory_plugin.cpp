// A plug-in whose class factory offers no class.
#include <vexo_dava/plugin_entry.h>
#include <vexobase/vexo_base_version.h>

VEXO_PLUGIN("Generator Test Empty Factory");
