// Umbrella header of the profiling kit.
#ifndef VEXO_PROFILER_H
#define VEXO_PROFILER_H

#include <vexo_profiler/profile_manager.h>
#include <vexo_profiler/profiler.h>
#include <vexo_profiler/block.h>
#include <vexo_profiler/recording_profile_manager.h>

#endif // VEXO_PROFILER_H
