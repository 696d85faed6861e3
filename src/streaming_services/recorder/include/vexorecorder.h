// Umbrella header of the recorder's companions.
#ifndef VEXORECORDER_H
#define VEXORECORDER_H

#include <vexorecorder/filename_generator.h>
#include <vexorecorder/performance_watchdog.h>
#include <vexorecorder/recording_file_access.h>
#include <vexorecorder/recording_file_registry.h>
#include <vexorecorder/recording_signal.h>
#include <vexorecorder/extension_stream.h>
#include <vexorecorder/file_attacher.h>

#endif // VEXORECORDER_H
