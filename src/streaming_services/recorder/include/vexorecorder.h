// Umbrella header of the recorder's companions.
#ifndef VEXORECORDER_H
#define VEXORECORDER_H

#include <vexorecorder/clock_tracker.h>
#include <vexorecorder/extension_stream.h>
#include <vexorecorder/file_attacher.h>
#include <vexorecorder/filename_generator.h>
#include <vexorecorder/internal_marker_intf.h>
#include <vexorecorder/marker_tracker.h>
#include <vexorecorder/performance_watchdog.h>
#include <vexorecorder/recording_file_access.h>
#include <vexorecorder/recording_file_registry.h>
#include <vexorecorder/recording_signal.h>

#endif // VEXORECORDER_H
