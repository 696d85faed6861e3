// The memory allocator service plug-in: one class, the memory allocator.
#include <vexomemory/memory_allocator.h>

#include <vexobase/vexo_base_version.h>

#include <vexo_dava/plugin_entry.h>

VEXO_PLUGIN("VEXO Memory Allocator Service Plugin", vexo::services::ant::cMemoryAllocator);
