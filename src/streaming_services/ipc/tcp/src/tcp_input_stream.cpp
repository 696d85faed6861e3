/*
 * Makes one connect attempt per Open and then serves a byte stream from a buffer filled by the
 * socket. Every failed Open ends in FailOpen, which cleans up, reports and pauses, so a caller can
 * simply call Open again. WaitForData puts received bytes into the buffer and Read takes them out,
 * so both look at the buffer before the socket. The interrupt object knows the descriptor while a
 * connection is in use, and it is detached with Set(-1) before the socket is closed, because the
 * system may give the same number to another file at once.
 */
#include <vexoipctcp/tcp_input_stream.h>

#include <vexo_dava/exceptions.h>
#include <vexo_util/std/log.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstring>

namespace vexo
{
namespace ipc
{
namespace tcp
{

using vexo_util::cSocket;
using vexo_util::cString;

// Calling count() on the constant is an odr-use, which before C++17 needs this definition outside
// the class.
constexpr std::chrono::milliseconds cTCPInputStream::s_tmConnectWait;

// Closes the descriptor held so far before taking over nSocket; otherwise the old one would leak.
tVoid cTCPInputStream::cConnection::Adopt(tInt nSocket)
{
    Close(SM_ReadWrite);
    m_hSocket = nSocket;
}

cTCPInputStream::cTCPInputStream() : m_strHost(cString()), m_nPort(0)
{
    m_strHost.SetDescription("IP address for communication.");
    m_nPort.SetDescription("Opened port for communication.");
    RegisterPropertyVariable("host", m_strHost);
    RegisterPropertyVariable("port", m_nPort);
}

cTCPInputStream::~cTCPInputStream()
{
    m_oInterrupt.Set(-1);
}

// Common end of every failed Open: whatever the cause, the caller gets ERR_TIMEOUT, and the cause
// itself goes to the throttled log only.
tResult cTCPInputStream::FailOpen(const cString& strWhy)
{
    m_oInterrupt.Set(-1);
    // A connect that was cut off leaves a socket that cannot connect again.
    m_oConnection.Close(cSocket::SM_ReadWrite);
    // A receiver waiting for its sender fails here once a second.
    for (const ant::detail::cFailureThrottle::tReport& sReport :
         m_oConnectFailures.Note(tResult(ERR_FAILED, strWhy.GetPtr(), __LINE__, __FILE__, __func__)))
    {
        LogConnectFailure(sReport);
    }
    // Pausing through the interrupt object instead of sleeping lets Interrupt cut the wait short.
    // The socket is already closed by then.
    m_oInterrupt.Pause(m_tmRetryPause);
    return ERR_TIMEOUT;
}

tVoid cTCPInputStream::LogConnectFailure(const ant::detail::cFailureThrottle::tReport& sReport)
{
    const cString strWhy = sReport.nResult.GetDescription();
    // With nRepeats 0 the plain text is logged, with 3 it ends in "(repeated 3 times since the
    // last report)". The temporary string lives until the call returns, so its pointer stays valid
    // that long.
    vexo_util::log::add_entry(
        vexo_util::log::Warning,
        (sReport.nRepeats == 0
             ? cString::Format("Unable to connect to tcp sink: %s", strWhy.GetPtr())
             : cString::Format(
                   "Unable to connect to tcp sink: %s (repeated %llu times since the last report)",
                   strWhy.GetPtr(), static_cast<unsigned long long>(sReport.nRepeats)))
            .GetPtr(),
        VEXO_UTIL_LOG_SOURCE);
}

// One attempt: start the connect, wait for its outcome, then switch the socket to blocking reads.
// On failure strWhy holds the reason and the socket may still be open; the caller closes it
// through FailOpen.
tResult cTCPInputStream::ConnectOnce(const cString& strHost, tInt nPort, cString& strWhy)
{
    const tResult nStarted = m_oConnection.Connect(strHost, nPort, 1);
    const tInt nSocket = m_oConnection.GetHandle();
    if (nSocket > 0)
    {
        // Registered before the wait below, so that Interrupt can end a connect that is still in
        // progress.
        m_oInterrupt.Set(nSocket);
    }
    if (nStarted == ERR_NOT_FOUND)
    {
        strWhy = cString::Format("host '%s' does not resolve", strHost.GetPtr());
        return nStarted;
    }
    if (nStarted.IsFailed() && !(nStarted == ERR_TIMEOUT))
    {
        // Open set errno to 0 beforehand, so a value other than 0 stems from this attempt; with 0
        // the text falls back to that of ECONNREFUSED.
        strWhy = cString::Format("%s:%d: %s", strHost.GetPtr(), nPort,
                                 std::strerror(errno != 0 ? errno : ECONNREFUSED));
        return nStarted;
    }
    if (nStarted == ERR_TIMEOUT)
    {
        // In progress: wait for the answer, at most a second.
        pollfd sPoll;
        sPoll.fd = nSocket;
        sPoll.events = POLLOUT;
        sPoll.revents = 0;
        tInt nReady = -1;
        // A signal that breaks off poll is no answer from the peer, so the wait starts again.
        do
        {
            nReady = ::poll(&sPoll, 1, static_cast<tInt>(s_tmConnectWait.count()));
        } while (nReady < 0 && errno == EINTR);
        if (nReady <= 0)
        {
            strWhy = cString::Format("%s:%d: no answer within %d ms", strHost.GetPtr(), nPort,
                                     static_cast<tInt>(s_tmConnectWait.count()));
            return ERR_TIMEOUT;
        }
        // Writable only means that the connect has ended, not that it worked. SO_ERROR tells
        // which: 0 is connected, ECONNREFUSED for example is a refusal. If getsockopt itself
        // fails, nError stays 0 and errno gives the text.
        tInt nError = 0;
        socklen_t nLength = sizeof(nError);
        if (::getsockopt(nSocket, SOL_SOCKET, SO_ERROR, &nError, &nLength) != 0 || nError != 0)
        {
            strWhy = cString::Format("%s:%d: %s", strHost.GetPtr(), nPort,
                                     std::strerror(nError != 0 ? nError : errno));
            return ERR_FAILED;
        }
    }
    // An interrupt can also wake the poll above, so the flag is checked before the connection
    // counts as made.
    if (m_oInterrupt.IsInterrupted())
    {
        strWhy = "interrupted";
        return ERR_FAILED;
    }
    // Reads block from here on; the receive time-out ends a wait for data.
    const tInt nFlags = ::fcntl(nSocket, F_GETFL, 0);
    // Only O_NONBLOCK is cleared, the other flags stay. Without the 100 ms time-out, WaitForData
    // would block on an idle connection instead of returning ERR_TIMEOUT.
    if (nFlags < 0 || ::fcntl(nSocket, F_SETFL, nFlags & ~O_NONBLOCK) < 0 ||
        !sockets::cStreamReadBuffer::SetWaitTimeout(nSocket, 100))
    {
        strWhy = cString::Format("%s:%d: %s", strHost.GetPtr(), nPort, std::strerror(errno));
        return ERR_FAILED;
    }
    return ERR_NOERROR;
}

tResult cTCPInputStream::Open(const tChar*)
{
    // Bytes left from an earlier connection would otherwise be read as the start of the new
    // stream.
    m_oBuffer.Clear();
    const cString strHost = m_strHost;
    const tUInt32 nPort = m_nPort;
    // Checked before the cast to tInt below. Port 70000, for example, is reported and paused for
    // like a failed connect.
    if (nPort == 0 || nPort > 65535)
    {
        return FailOpen(cString::Format("port %u is outside 1..65535", nPort));
    }
    m_oInterrupt.Set(-1);
    m_oConnection.Close(cSocket::SM_ReadWrite);
    cString strWhy;
    // Lets ConnectOnce tell a fresh system error from one left over by an earlier call.
    errno = 0;
    if (ConnectOnce(strHost, static_cast<tInt>(nPort), strWhy).IsFailed())
    {
        return FailOpen(strWhy);
    }
    return ERR_NOERROR;
}

// Same order as in Open: detach the interrupt, drop old bytes, swap the socket, and only then
// register the new descriptor.
tVoid cTCPInputStream::Adopt(tInt nSocket)
{
    m_oInterrupt.Set(-1);
    m_oBuffer.Clear();
    m_oConnection.Adopt(nSocket);
    m_oInterrupt.Set(nSocket);
    sockets::cStreamReadBuffer::SetWaitTimeout(nSocket, 100);
}

tResult cTCPInputStream::WaitForData() const
{
    // Buffered bytes count as data even when the socket is gone, so a message already received can
    // still be read.
    if (m_oBuffer.Buffered() > 0)
    {
        return ERR_NOERROR;
    }
    if (m_oConnection.GetHandle() <= 0)
    {
        return tResult(ERR_NOT_CONNECTED, "Not connected to a tcp sink", __LINE__, __FILE__,
                       __func__);
    }
    // One receive into the buffer, ended by the 100 ms receive time-out.
    if (m_oBuffer.Wait(m_oConnection.GetHandle()) == sockets::cStreamReadBuffer::tWait::TimedOut)
    {
        return ERR_TIMEOUT;
    }
    return ERR_NOERROR;
}

// All or nothing: on success exactly szSize bytes were delivered and pRead, if given, gets that
// number; on failure pRead is left untouched.
tResult cTCPInputStream::Read(tVoid* pBuffer, tSize szSize, tSize* pRead) const
{
    if (szSize > 0 && pBuffer == nullptr)
    {
        return tResult(ERR_POINTER, "no buffer to read into", __LINE__, __FILE__, __func__);
    }
    // A request that the buffer can meet needs no socket: 4 bytes with 10 buffered pass, 10 bytes
    // with 4 buffered fail when not connected.
    if (szSize > m_oBuffer.Buffered() && m_oConnection.GetHandle() <= 0)
    {
        return tResult(ERR_NOT_CONNECTED, "Not connected to a tcp sink", __LINE__, __FILE__,
                       __func__);
    }
    tInt nError = 0;
    switch (m_oBuffer.Read(m_oConnection.GetHandle(), pBuffer, szSize, nError))
    {
    case sockets::cStreamReadBuffer::tOutcome::Closed:
        return tResult(ERR_NOT_CONNECTED, "The tcp sink closed the connection", __LINE__, __FILE__,
                       __func__);
    case sockets::cStreamReadBuffer::tOutcome::Failed:
        return dava::kiwi::detail::annotate_result(cSocket::SocketError(nError), __FILE__, __LINE__,
                                                   __func__, std::strerror(nError));
    case sockets::cStreamReadBuffer::tOutcome::Complete:
        break;
    }
    if (pRead != nullptr)
    {
        *pRead = szSize;
    }
    return ERR_NOERROR;
}

tResult cTCPInputStream::Close()
{
    // Failures that were counted but not yet logged are reported now, or their number would be
    // lost.
    for (const ant::detail::cFailureThrottle::tReport& sReport : m_oConnectFailures.Flush())
    {
        LogConnectFailure(sReport);
    }
    m_oInterrupt.Set(-1);
    m_oConnection.Close(cSocket::SM_ReadWrite);
    m_oBuffer.Clear();
    // Reset comes last, so an interrupt stays in force until the socket is closed; after it the
    // stream can be opened again.
    m_oInterrupt.Reset();
    return ERR_NOERROR;
}

// Touches the interrupt object only, not the connection or the buffer, which the receiving thread
// may be using.
tVoid cTCPInputStream::Interrupt()
{
    m_oInterrupt.Interrupt();
}

} // namespace tcp
} // namespace ipc
} // namespace vexo
