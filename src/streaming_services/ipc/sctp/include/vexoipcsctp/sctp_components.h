// The two components of the SCTP plug-in, as a session creates them by class
// id: the sender (streaming sink) and the receiver (streaming source). Each
// is the sender or receiver template over its transport, with its identity
// and documentation; the transport's properties are nested under "sink" or
// "source". Where the kernel offers no SCTP, starting either fails with
// "Unable to create sctp socket".
#ifndef VEXOIPCSCTP_SCTP_COMPONENTS_H
#define VEXOIPCSCTP_SCTP_COMPONENTS_H

#include <vexoipcsctp/sctp_sink.h>
#include <vexoipcsctp/sctp_input_stream.h>

#include <vexoipcsdk/transport/ipc_sample_sink.h>
#include <vexoipcsdk/transport/ipc_sample_source.h>

#include <vexosystemsdk/vexo_file_support_intf.h>

#include <vexo_dava/class_info.h>

namespace vexo
{
namespace ipc
{
namespace sctp
{

class cSCTPSampleSink : public ant::ipc_sample_sink<cSCTPSink>
{
public:
    VEXO_DAVA_CLASS_INFO(cSCTPSampleSink, "sctp_sender.streaming_sink.vexo.cid", "IPC SCTP Sender");
    VEXO_DAVA_CLASS_DEPENDENCIES(cSCTPSampleSink,
                                 dava::ant::require_interface<services::devil::IVEXOFileSupport>);

    cSCTPSampleSink();
    ~cSCTPSampleSink() override;
};

class cSCTPSampleSource : public ant::ipc_sample_source<cSCTPInputStream>
{
public:
    VEXO_DAVA_CLASS_INFO(cSCTPSampleSource, "sctp_receiver.streaming_source.vexo.cid",
                         "IPC SCTP Receiver");
    VEXO_DAVA_CLASS_DEPENDENCIES(cSCTPSampleSource,
                                 dava::ant::require_interface<services::devil::IVEXOFileSupport>);

    cSCTPSampleSource();
    ~cSCTPSampleSource() override;
};

} // namespace sctp
} // namespace ipc
} // namespace vexo

#endif // VEXOIPCSCTP_SCTP_COMPONENTS_H
