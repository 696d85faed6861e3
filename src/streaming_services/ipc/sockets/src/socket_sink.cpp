/*
 * Listens on the socket its subclass binds and turns accepted connections into output streams for
 * the client registry. Open first closes what is held, then creates, configures and listens, and
 * starts the accept thread last, so that the thread finds m_pRegistry and m_nSocket set. The
 * thread reads both without a lock, so they change only while it is stopped.
 */
#include <vexoipcsockets/socket_sink.h>

#include <vexoipcsockets/socket_output_stream.h>

#include <vexo_dava/exceptions.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_util/core/string.h>
#include <vexo_util/std/log.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <new>
#include <string>

namespace vexo
{
namespace ipc
{
namespace sockets
{

// Before C++17 a static constexpr member needs this definition as soon as a reference is bound to
// it.
constexpr std::chrono::milliseconds cSocketSink::s_tmDefaultSendTimeout;

tBool set_send_timeout(tInt nSocket, std::chrono::milliseconds tmTimeout)
{
    timeval sTimeout;
    // Splits the milliseconds: 2500 becomes 2 s and 500000 us. A value of 0 switches the time-out
    // off, and a send may then block without limit.
    sTimeout.tv_sec = static_cast<time_t>(tmTimeout.count() / 1000);
    sTimeout.tv_usec = static_cast<suseconds_t>((tmTimeout.count() % 1000) * 1000);
    return ::setsockopt(nSocket, SOL_SOCKET, SO_SNDTIMEO, &sTimeout, sizeof(sTimeout)) == 0;
}

cSocketSink::~cSocketSink()
{
    // The thread is stopped before the descriptor is closed, since accept4 uses it.
    m_oAcceptLooper = system::kernel_thread_looper();
    CloseSocket();
}

tVoid cSocketSink::CloseSocket()
{
    if (m_nSocket >= 0)
    {
        ::close(m_nSocket);
    }
    m_nSocket = -1;
}

tResult cSocketSink::Open(ant::IClientRegistry& oRegistry, const tChar* strName)
{
    Close();
    m_pRegistry = &oRegistry;
    tInt nSocket = -1;
    const tResult nCreated = CreateAndBindSocket(nSocket);
    // Stored before the result is looked at, so that CloseSocket also closes the descriptor of a
    // failed start.
    m_nSocket = nSocket;
    if (nCreated.IsFailed())
    {
        CloseSocket();
        return dava::kiwi::detail::annotate_result(nCreated, __FILE__, __LINE__, __func__, "");
    }
    // Ends accept4 after 100 ms without a connection. Without it an idle sink would sit in accept4
    // and its thread could not be stopped.
    timeval sTimeout;
    sTimeout.tv_sec = 0;
    sTimeout.tv_usec = 100000;
    if (::setsockopt(m_nSocket, SOL_SOCKET, SO_RCVTIMEO, &sTimeout, sizeof(sTimeout)) != 0)
    {
        CloseSocket();
        return tResult(ERR_UNEXPECTED, "Unable to set timeout on socket", __LINE__, __FILE__,
                       __func__);
    }
    if (::listen(m_nSocket, 10) != 0)
    {
        CloseSocket();
        return tResult(ERR_UNEXPECTED, "Unable to listen on unix socket", __LINE__, __FILE__,
                       __func__);
    }
    const std::string strThread = std::string(strName != nullptr ? strName : "") + ".accept_thread";
    m_oAcceptLooper =
        system::kernel_thread_looper(strThread.c_str(), &cSocketSink::AcceptClients, this);
    if (!m_oAcceptLooper.Joinable())
    {
        m_oAcceptLooper = system::kernel_thread_looper();
        CloseSocket();
        return tResult(ERR_UNEXPECTED, "Unable to create accept kernel thread", __LINE__, __FILE__,
                       __func__);
    }
    return ERR_NOERROR;
}

tResult cSocketSink::Close()
{
    m_oAcceptLooper = system::kernel_thread_looper();
    CloseSocket();
    return ERR_NOERROR;
}

// Admits every peer unless a subclass overrides it.
tResult cSocketSink::CheckPeer(tInt)
{
    return ERR_NOERROR;
}

dava::ant::object_ptr<ant::IIPCOutputStream> cSocketSink::MakeOutputStream(tInt nSocket)
{
    return dava::ant::make_object_ptr<cSocketOutputStream>(nSocket);
}

tVoid cSocketSink::AcceptClients()
{
    sockaddr_un sPeer;
    socklen_t nLength = sizeof(sPeer);
    const tInt nAccepted =
        ::accept4(m_nSocket, reinterpret_cast<sockaddr*>(&sPeer), &nLength, SOCK_CLOEXEC);
    if (nAccepted < 0)
    {
        // EAGAIN is the ordinary 100 ms time-out, so the step ends without a further pause.
        if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
        {
            // Not the time-out: spare the thread a spin on a broken socket.
            timespec sPause{0, 100000000};
            ::nanosleep(&sPause, nullptr);
        }
        return;
    }
    const tResult nPeer = CheckPeer(nAccepted);
    if (nPeer.IsFailed())
    {
        // Said before the peer sees the end.
        vexo_util::log::add_entry(vexo_util::log::Warning, nPeer.GetDescription(),
                                  VEXO_UTIL_LOG_SOURCE);
        ::close(nAccepted);
        return;
    }
    if (!set_send_timeout(nAccepted, m_tmSendTimeout))
    {
        vexo_util::log::add_entry(vexo_util::log::Warning,
                                  "Unable to set the send timeout of an accepted connection; "
                                  "closing it",
                                  VEXO_UTIL_LOG_SOURCE);
        ::close(nAccepted);
        return;
    }
    // Until a stream exists the descriptor belongs to this method, which closes it on each early
    // return. Afterwards the stream closes it, and a close here would be a second one.
    dava::ant::object_ptr<ant::IIPCOutputStream> pStream;
    try
    {
        pStream = MakeOutputStream(nAccepted);
    }
    catch (const std::bad_alloc&)
    {
    }
    if (!pStream)
    {
        vexo_util::log::add_entry(vexo_util::log::Warning,
                                  "No memory for the stream of an accepted connection; closing it",
                                  VEXO_UTIL_LOG_SOURCE);
        ::close(nAccepted);
        return;
    }
    // The result changes nothing here: if no other reference to the stream is kept, it goes with
    // pStream, and a cSocketOutputStream then closes the connection.
    static_cast<tVoid>(m_pRegistry->AddClient(pStream));
}

} // namespace sockets
} // namespace ipc
} // namespace vexo
