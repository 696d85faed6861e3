// The memory allocator service: block pools and the service that routes
// requests to them (the code of the plug-in vexo_memory).
#ifndef VEXOMEMORY_H
#define VEXOMEMORY_H

#include <vexomemory/block_allocator.h>
#include <vexomemory/memory_allocator.h>
#include <vexomemory/pool_settings.h>

#endif // VEXOMEMORY_H
