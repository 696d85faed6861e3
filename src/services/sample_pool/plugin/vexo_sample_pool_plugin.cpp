// The sample pool service plug-in: one class, the sample pool.
#include <vexosamplepool/sample_pool.h>

#include <vexobase/vexo_base_version.h>

#include <vexo_dava/plugin_entry.h>

VEXO_PLUGIN("VEXO Sample Pool Service Plugin", vexo::system::ant::cSamplePool);
