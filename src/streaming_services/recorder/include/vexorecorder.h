// Umbrella header of the recorder's companions.
#ifndef VEXORECORDER_H
#define VEXORECORDER_H

#include <vexorecorder/filename_generator.h>
#include <vexorecorder/performance_watchdog.h>
#include <vexorecorder/recording_file_access.h>

#endif // VEXORECORDER_H
