// The sending side of the TCP transport: listens on "interface" (default
// "127.0.0.1"; "0.0.0.0" is every interface, said once in an info line) and
// "port", accepts receivers on a thread of its own and hands each
// connection, as a cTCPOutputStream, to the message layer's client registry.
//
//     cTCPSink oSink;
//     set_property<tUInt32>(oSink, "port", 5000);
//     oSink.Open(oRegistry, "sender");     // accept thread "sender.accept_thread"
//     ...
//     oSink.Close();
//
// With "no_tcp_delay" (default true) every accepted connection gets
// TCP_NODELAY; a connection that refuses it is closed with one warning and
// accepting goes on. Every accepted connection gets a send time-out (5 s),
// so that a receiver that stops reading fails its own writes only. Accept
// waits at most 100 ms per step, which bounds the wait of Close.
#ifndef VEXOIPCTCP_TCP_SINK_H
#define VEXOIPCTCP_TCP_SINK_H

#include <vexoipcsdk/ipc_intf.h>

#include <vexosystemsdk/kernel_thread_looper.h>

#include <vexobase/configuration.h>
#include <vexobase/property_variable.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/types.h>
#include <vexo_util/sys/stream_socket.h>

#include <chrono>
#include <memory>

namespace vexo
{
namespace ipc
{
namespace tcp
{

class cTCPSink : public ant::IIPCSink, public base::ant::configuration<base::ant::IConfiguration>
{
public:
    static constexpr std::chrono::milliseconds s_tmDefaultSendTimeout{5000};

    cTCPSink();
    ~cTCPSink() override;

    /**
     * Closes what it still holds, then binds, listens and starts the accept
     * thread. ERR_INVALID_ARG for port 0 or above 65535, ERR_FAILED when the
     * bind is refused (no local address, port in use), ERR_UNEXPECTED
     * "Unable to create accept kernel thread"; annotated.
     */
    tResult Open(ant::IClientRegistry& oRegistry, const tChar* strName) override;
    /// Stops the accept thread and closes the listening socket.
    tResult Close() override;

    /// One step of the accept thread.
    tVoid AcceptClients();

    /// The send time-out of connections accepted from now on.
    tVoid SetSendTimeout(std::chrono::milliseconds tmTimeout) { m_tmSendTimeout = tmTimeout; }

protected:
    /// The setsockopt result of switching Nagle's algorithm off.
    virtual tInt SetNoDelay(vexo_util::cStreamSocket& oConnection);
    /// The stream that takes over @p pConnection; may throw std::bad_alloc.
    virtual dava::ant::object_ptr<ant::IIPCOutputStream>
    MakeOutputStream(std::unique_ptr<vexo_util::cStreamSocket>& pConnection);

private:
    ant::IClientRegistry* m_pRegistry = nullptr;
    vexo_util::cServerSocket m_oListener;
    base::hollow::property_variable<vexo_util::cString> m_strInterface;
    base::hollow::property_variable<tUInt32> m_nPort;
    base::hollow::property_variable<tBool> m_bNoTcpDelay;
    std::chrono::milliseconds m_tmSendTimeout = s_tmDefaultSendTimeout;
    // Last: stopped first.
    system::kernel_thread_looper m_oAcceptLooper;
};

} // namespace tcp
} // namespace ipc
} // namespace vexo

#endif // VEXOIPCTCP_TCP_SINK_H
