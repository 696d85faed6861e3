// The inter-process SDK: the caps on what arrives from peers, the adapters
// between the streaming library's samples, stream types and byte streams and
// those of the DAT file layer, with the serializer registries of the
// streaming side, the transport interfaces and the message protocol of the
// IPC message layer, the IPC sample sink with its item queue and pin, the
// IPC sample source, and the sender and receiver templates over a transport.
#ifndef VEXOIPCSDK_H
#define VEXOIPCSDK_H

#include <vexoipcsdk/ipc_intf.h>
#include <vexoipcsdk/ipc_limits.h>
#include <vexoipcsdk/ipc_protocol/message_buffer.h>
#include <vexoipcsdk/ipc_protocol/message_fields.h>
#include <vexoipcsdk/ipc_protocol/message_reader.h>
#include <vexoipcsdk/ipc_protocol/message_writer.h>
#include <vexoipcsdk/ipc_protocol/messages.h>
#include <vexoipcsdk/ipc_sample_sink/backlog_watch.h>
#include <vexoipcsdk/ipc_sample_sink/queue.h>
#include <vexoipcsdk/ipc_sample_sink/queue_adapter.h>
#include <vexoipcsdk/ipc_sample_sink/sample_sink.h>
#include <vexoipcsdk/ipc_sample_sink/serialization_pin.h>
#include <vexoipcsdk/ipc_sample_source/ipc_sample_source.h>
#include <vexoipcsdk/transport/failure_throttle.h>
#include <vexoipcsdk/transport/held_transport.h>
#include <vexoipcsdk/transport/ipc_sample_sink.h>
#include <vexoipcsdk/transport/ipc_sample_source.h>
#include <vexoipcsdk/vexo_file_compatibility/adapter_helpers.h>
#include <vexoipcsdk/vexo_file_compatibility/factories.h>
#include <vexoipcsdk/vexo_file_compatibility/sample_wrappers.h>
#include <vexoipcsdk/vexo_file_compatibility/stream_type_wrappers.h>
#include <vexoipcsdk/vexo_file_compatibility/stream_wrappers.h>

#endif // VEXOIPCSDK_H
