// Umbrella header of the media description service: the service, its
// stream filter lists and its signal providers.
#ifndef VEXOMEDIADESCRIPTIONSERVICE_H
#define VEXOMEDIADESCRIPTIONSERVICE_H

#include <vexomediadescriptionservice/media_description_service.h>
#include <vexomediadescriptionservice/signal_providers.h>
#include <vexomediadescriptionservice/signal_registry_intf.h>
#include <vexomediadescriptionservice/stream_filter_list.h>

#endif // VEXOMEDIADESCRIPTIONSERVICE_H
