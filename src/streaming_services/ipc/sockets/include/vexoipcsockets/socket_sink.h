// The sending side of the stream-socket transports: one listening socket,
// made and bound by the subclass (CreateAndBindSocket), and an accept thread
// that hands every accepted connection, as a cSocketOutputStream, to the
// message layer's client registry.
//
//     class cMySink : public cSocketSink { tResult CreateAndBindSocket(tInt& nSocket) override; };
//     cMySink oSink;
//     oSink.Open(oRegistry, "sender");     // accept thread "sender.accept_thread"
//     ...
//     oSink.Close();
//
// Accept waits at most 100 ms per step. Every accepted connection gets a
// send time-out (5 s), so that a receiver that stops reading fails its own
// writes instead of blocking the sender. Open closes a socket it still
// holds first and its own socket on any failure.
#ifndef VEXOIPCSOCKETS_SOCKET_SINK_H
#define VEXOIPCSOCKETS_SOCKET_SINK_H

#include <vexoipcsdk/ipc_intf.h>

#include <vexosystemsdk/kernel_thread_looper.h>

#include <vexobase/configuration.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <chrono>

namespace vexo
{
namespace ipc
{
namespace sockets
{

class cSocketSink : public ant::IIPCSink, public base::ant::configuration<base::ant::IConfiguration>
{
public:
    static constexpr std::chrono::milliseconds s_tmDefaultSendTimeout{5000};

    cSocketSink() = default;

    /**
     * ERR_UNEXPECTED "Unable to set timeout on socket", "Unable to listen on
     * unix socket" or "Unable to create accept kernel thread"; the
     * subclass's failure, annotated.
     */
    tResult Open(ant::IClientRegistry& oRegistry, const tChar* strName) override;
    /// Stops the accept thread and closes the listening socket.
    tResult Close() override;

    /// One step of the accept thread.
    tVoid AcceptClients();

    /// The send time-out of connections accepted from now on.
    tVoid SetSendTimeout(std::chrono::milliseconds tmTimeout) { m_tmSendTimeout = tmTimeout; }
    /// The listening descriptor; -1 while closed.
    tInt GetListeningSocket() const { return m_nSocket; }

    ~cSocketSink() override;

protected:
    /// Creates the socket, binds it and stores the descriptor in @p nSocket
    /// (also a failed one).
    virtual tResult CreateAndBindSocket(tInt& nSocket) = 0;
    /// Whether the peer of an accepted connection may receive; a failure
    /// closes it with one warning carrying the failure's text.
    virtual tResult CheckPeer(tInt nSocket);
    /// The stream around an accepted connection; may throw std::bad_alloc.
    virtual dava::ant::object_ptr<ant::IIPCOutputStream> MakeOutputStream(tInt nSocket);

private:
    tVoid CloseSocket();

    ant::IClientRegistry* m_pRegistry = nullptr;
    tInt m_nSocket = -1;
    std::chrono::milliseconds m_tmSendTimeout = s_tmDefaultSendTimeout;
    // Last: stopped first.
    system::kernel_thread_looper m_oAcceptLooper;
};

/// Sets the send time-out of @p nSocket; false when the system refused.
tBool set_send_timeout(tInt nSocket, std::chrono::milliseconds tmTimeout);

} // namespace sockets
} // namespace ipc
} // namespace vexo

#endif // VEXOIPCSOCKETS_SOCKET_SINK_H
