// Umbrella header of the filter SDK.
#ifndef VEXOFILTERSDK_H
#define VEXOFILTERSDK_H

#include <vexostreaming3.h>
#include <vexofiltersdk/trigger_configuration_intf.h>
#include <vexofiltersdk/configurable_runner.h>
#include <vexofiltersdk/stream_type_helper.h>
#include <vexofiltersdk/graph_object_views.h>
#include <vexofiltersdk/graph_object.h>
#include <vexofiltersdk/substream_graph_object.h>
#include <vexofiltersdk/sample_streaming_sink.h>
#include <vexofiltersdk/sample_streaming_source.h>
#include <vexofiltersdk/filter.h>
#include <vexofiltersdk/filter_versions.h>
#include <vexofiltersdk/kernel_runnable.h>
#include <vexofiltersdk/default_runner_base.h>
#include <vexofiltersdk/default_thread_runner.h>
#include <vexofiltersdk/default_timer_runner.h>

#endif // VEXOFILTERSDK_H
