// The inter-process SDK: the caps on what arrives from peers, and the
// adapters between the streaming library's samples, stream types and byte
// streams and those of the DAT file layer, with the serializer registries
// of the streaming side.
#ifndef VEXOIPCSDK_H
#define VEXOIPCSDK_H

#include <vexoipcsdk/ipc_limits.h>
#include <vexoipcsdk/vexo_file_compatibility/adapter_helpers.h>
#include <vexoipcsdk/vexo_file_compatibility/factories.h>
#include <vexoipcsdk/vexo_file_compatibility/sample_wrappers.h>
#include <vexoipcsdk/vexo_file_compatibility/stream_type_wrappers.h>
#include <vexoipcsdk/vexo_file_compatibility/stream_wrappers.h>

#endif // VEXOIPCSDK_H
