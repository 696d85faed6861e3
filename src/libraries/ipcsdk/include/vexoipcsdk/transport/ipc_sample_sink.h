// The sender component of a transport: the message layer's sender core over
// one transport sink T, held by value. T is an IIPCSink with a
// configuration, default-constructible; its properties appear nested under
// the property "sink" of the component (the same objects, not copies).
//
//     class cMySampleSink : public vexo::ipc::ant::ipc_sample_sink<cMySink>
//     {
//     public:
//         VEXO_DAVA_CLASS_INFO(cMySampleSink, "my_sender.streaming_sink.vexo.cid", "My Sender");
//     };
//
// The core opens the transport at StartStreaming, with the component's full
// name, and closes it at StopStreaming.
#ifndef VEXOIPCSDK_TRANSPORT_IPC_SAMPLE_SINK_H
#define VEXOIPCSDK_TRANSPORT_IPC_SAMPLE_SINK_H

#include <vexoipcsdk/ipc_intf.h>
#include <vexoipcsdk/ipc_sample_sink/sample_sink.h>
#include <vexoipcsdk/transport/held_transport.h>

#include <vexobase/configuration_intf.h>

namespace vexo
{
namespace ipc
{
namespace ant
{

template <typename T>
class ipc_sample_sink : public detail::cIPCSampleSink
{
public:
    /// The core, the transport, then the transport's properties under "sink".
    ipc_sample_sink()
    {
        // A failed attachment only leaves the properties unreachable.
        base::ant::IConfiguration& oTransport = m_oSink;
        static_cast<tVoid>(AttachConfiguration("sink", oTransport));
    }

    /// Steps down while the transport still lives, so that the core's stop
    /// closes it.
    ~ipc_sample_sink() override { static_cast<tVoid>(SetState(State_Shutdown)); }

    ipc_sample_sink(const ipc_sample_sink&) = delete;
    ipc_sample_sink& operator=(const ipc_sample_sink&) = delete;

    IIPCSink& GetSink() override { return m_oSink; }

    /// The transport sink itself.
    T& GetTransport() { return m_oSink; }
    const T& GetTransport() const { return m_oSink; }

private:
    detail::held_transport<T> m_oSink;
};

} // namespace ant
} // namespace ipc
} // namespace vexo

#endif // VEXOIPCSDK_TRANSPORT_IPC_SAMPLE_SINK_H
