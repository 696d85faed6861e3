// Umbrella header of the media description service: the service, its
// stream filter lists and its signal providers.
#ifndef VEXOMEDIADESCRIPTIONSERVICE_H
#define VEXOMEDIADESCRIPTIONSERVICE_H

#include <vexomediadescriptionservice/media_description_service.h>
#include <vexomediadescriptionservice/signal_providers.h>
#include <vexomediadescriptionservice/sample_stream_signal_provider.h>
#include <vexomediadescriptionservice/sample_stream_worker.h>
#include <vexomediadescriptionservice/stream_filter_list.h>
#include <vexomediadescriptionservice/substream_signal_provider.h>

#endif // VEXOMEDIADESCRIPTIONSERVICE_H
