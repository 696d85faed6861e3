// The media description service plug-in: one class, the media description
// service.
#include <vexomediadescriptionservice/media_description_service.h>

#include <vexobase/vexo_base_version.h>

#include <vexo_dava/plugin_entry.h>

VEXO_PLUGIN("VEXO Media Description Service Plugin", vexo::services::ant::cMediaDescriptionService);
