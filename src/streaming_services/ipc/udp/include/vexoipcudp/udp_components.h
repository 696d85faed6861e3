// The four components of the UDP plug-in, as a session creates them by
// class id: the unicast and multicast senders (streaming sinks) and
// receivers (streaming sources). Each is the sender or receiver template
// over its transport, with its identity and documentation; the transport's
// properties are nested under "sink" or "source".
#ifndef VEXOIPCUDP_UDP_COMPONENTS_H
#define VEXOIPCUDP_UDP_COMPONENTS_H

#include <vexoipcudp/udp_input_stream.h>
#include <vexoipcudp/udp_multicast_input_stream.h>
#include <vexoipcudp/udp_multicast_sink.h>
#include <vexoipcudp/udp_sink.h>

#include <vexoipcsdk/transport/ipc_sample_sink.h>
#include <vexoipcsdk/transport/ipc_sample_source.h>

#include <vexosystemsdk/vexo_file_support_intf.h>

#include <vexo_dava/class_info.h>

namespace vexo
{
namespace ipc
{
namespace udp
{

class cUDPSampleSink : public ant::ipc_sample_sink<cUDPSink>
{
public:
    VEXO_DAVA_CLASS_INFO(cUDPSampleSink, "udp_sender.streaming_sink.vexo.cid", "IPC UDP Sender");
    VEXO_DAVA_CLASS_DEPENDENCIES(cUDPSampleSink,
                                 dava::ant::require_interface<services::devil::IVEXOFileSupport>);

    cUDPSampleSink();
    ~cUDPSampleSink() override;
};

class cUDPSampleSource : public ant::ipc_sample_source<cUDPInputStream>
{
public:
    VEXO_DAVA_CLASS_INFO(cUDPSampleSource, "udp_receiver.streaming_source.vexo.cid",
                         "IPC UDP Receiver");
    VEXO_DAVA_CLASS_DEPENDENCIES(cUDPSampleSource,
                                 dava::ant::require_interface<services::devil::IVEXOFileSupport>);

    cUDPSampleSource();
    ~cUDPSampleSource() override;
};

class cUDPMulticastSampleSink : public ant::ipc_sample_sink<cUDPMulticastSink>
{
public:
    VEXO_DAVA_CLASS_INFO(cUDPMulticastSampleSink, "udp_multicast_sender.streaming_sink.vexo.cid",
                         "IPC UDP Multicast Sender");
    VEXO_DAVA_CLASS_DEPENDENCIES(cUDPMulticastSampleSink,
                                 dava::ant::require_interface<services::devil::IVEXOFileSupport>);

    cUDPMulticastSampleSink();
    ~cUDPMulticastSampleSink() override;
};

class cUDPMulticastSampleSource : public ant::ipc_sample_source<cUDPMulticastInputStream>
{
public:
    VEXO_DAVA_CLASS_INFO(cUDPMulticastSampleSource,
                         "udp_multicast_receiver.streaming_source.vexo.cid",
                         "IPC UDP Multicast Receiver");
    VEXO_DAVA_CLASS_DEPENDENCIES(cUDPMulticastSampleSource,
                                 dava::ant::require_interface<services::devil::IVEXOFileSupport>);

    cUDPMulticastSampleSource();
    ~cUDPMulticastSampleSource() override;
};

} // namespace udp
} // namespace ipc
} // namespace vexo

#endif // VEXOIPCUDP_UDP_COMPONENTS_H
