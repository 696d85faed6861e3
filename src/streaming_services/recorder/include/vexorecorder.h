// Umbrella header of the recorder's library.
#ifndef VEXORECORDER_H
#define VEXORECORDER_H

#include <vexorecorder/clock_tracker.h>
#include <vexorecorder/extension_stream.h>
#include <vexorecorder/file_attacher.h>
#include <vexorecorder/file_move.h>
#include <vexorecorder/filename_generator.h>
#include <vexorecorder/internal_marker.h>
#include <vexorecorder/internal_marker_intf.h>
#include <vexorecorder/internal_string.h>
#include <vexorecorder/marker_tracker.h>
#include <vexorecorder/performance_watchdog.h>
#include <vexorecorder/recorder_filequeuemode.h>
#include <vexorecorder/recorder_memoryqueuemode.h>
#include <vexorecorder/recording_file.h>
#include <vexorecorder/recording_file_access.h>
#include <vexorecorder/recording_file_registry.h>
#include <vexorecorder/recording_item.h>
#include <vexorecorder/recording_journal_data.h>
#include <vexorecorder/recording_meta_data.h>
#include <vexorecorder/recording_mode.h>
#include <vexorecorder/recording_signal.h>
#include <vexorecorder/recording_stream.h>
#include <vexorecorder/recording_stream_target.h>
#include <vexorecorder/remote_recorder_server.h>
#include <vexorecorder/write_failure.h>

#endif // VEXORECORDER_H
