// The two components of the TCP plug-in, as a session creates them by class
// id: the sender (streaming sink) and the receiver (streaming source). Each
// is the sender or receiver template over its transport, with its identity
// and documentation; the transport's properties are nested under "sink" or
// "source".
#ifndef VEXOIPCTCP_TCP_COMPONENTS_H
#define VEXOIPCTCP_TCP_COMPONENTS_H

#include <vexoipctcp/tcp_sink.h>
#include <vexoipctcp/tcp_input_stream.h>

#include <vexoipcsdk/transport/ipc_sample_sink.h>
#include <vexoipcsdk/transport/ipc_sample_source.h>

#include <vexosystemsdk/vexo_file_support_intf.h>

#include <vexo_dava/class_info.h>

namespace vexo
{
namespace ipc
{
namespace tcp
{

class cTCPSampleSink : public ant::ipc_sample_sink<cTCPSink>
{
public:
    VEXO_DAVA_CLASS_INFO(cTCPSampleSink, "tcp_sender.streaming_sink.vexo.cid", "IPC TCP Sender");
    VEXO_DAVA_CLASS_DEPENDENCIES(cTCPSampleSink,
                                 dava::ant::require_interface<services::devil::IVEXOFileSupport>);

    cTCPSampleSink();
    ~cTCPSampleSink() override;
};

class cTCPSampleSource : public ant::ipc_sample_source<cTCPInputStream>
{
public:
    VEXO_DAVA_CLASS_INFO(cTCPSampleSource, "tcp_receiver.streaming_source.vexo.cid",
                         "IPC TCP Receiver");
    VEXO_DAVA_CLASS_DEPENDENCIES(cTCPSampleSource,
                                 dava::ant::require_interface<services::devil::IVEXOFileSupport>);

    cTCPSampleSource();
    ~cTCPSampleSource() override;
};

} // namespace tcp
} // namespace ipc
} // namespace vexo

#endif // VEXOIPCTCP_TCP_COMPONENTS_H
