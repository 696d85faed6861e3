// The two components of the host-only plug-in, as a session creates them by
// class id: the sender (streaming sink) and the receiver (streaming source)
// over local stream sockets. Each is the sender or receiver template over
// its transport, with its identity and documentation; the transport's
// properties are nested under "sink" or "source".
#ifndef VEXOIPCUNIX_UNIX_COMPONENTS_H
#define VEXOIPCUNIX_UNIX_COMPONENTS_H

#include <vexoipcunix/unix_sink.h>
#include <vexoipcunix/unix_input_stream.h>

#include <vexoipcsdk/transport/ipc_sample_sink.h>
#include <vexoipcsdk/transport/ipc_sample_source.h>

#include <vexosystemsdk/vexo_file_support_intf.h>

#include <vexo_dava/class_info.h>

namespace vexo
{
namespace ipc
{
namespace host_only
{

class cUnixSampleSink : public ant::ipc_sample_sink<cUnixSink>
{
public:
    VEXO_DAVA_CLASS_INFO(cUnixSampleSink, "host_only_sender.streaming_sink.vexo.cid",
                         "IPC Host Only Sender");
    VEXO_DAVA_CLASS_DEPENDENCIES(cUnixSampleSink,
                                 dava::ant::require_interface<services::devil::IVEXOFileSupport>);

    cUnixSampleSink();
    ~cUnixSampleSink() override;
};

class cUnixSampleSource : public ant::ipc_sample_source<cUnixInputStream>
{
public:
    VEXO_DAVA_CLASS_INFO(cUnixSampleSource, "host_only_receiver.streaming_source.vexo.cid",
                         "IPC Host Only Receiver");
    VEXO_DAVA_CLASS_DEPENDENCIES(cUnixSampleSource,
                                 dava::ant::require_interface<services::devil::IVEXOFileSupport>);

    cUnixSampleSource();
    ~cUnixSampleSource() override;
};

} // namespace host_only
} // namespace ipc
} // namespace vexo

#endif // VEXOIPCUNIX_UNIX_COMPONENTS_H
