/*
 * Receives samples from one unicast UDP sink. Open resolves the host, opens a socket and
 * subscribes; the receiving side then alternates WaitForData, which also renews the subscription,
 * with Read. Datagrams pass through TakeDatagram, which admits only the sink's own, into the
 * reader that holds the message. Subscriptions leave through the same socket that receives the
 * samples, so the sink learns from their source address where to send. Close unsubscribes and
 * makes the stream ready for another Open.
 */
#include <vexoipcudp/udp_input_stream.h>

#include <vexoipcudp/udp_datagram.h>
#include <vexoipcudp/udp_utils.h>

#include <vexo_dava/exceptions.h>
#include <vexo_util/std/log.h>

#include <arpa/inet.h>

namespace vexo
{
namespace ipc
{
namespace udp
{

using vexo_util::cSocket;
using vexo_util::cString;

namespace
{

// These must stay arrays: sizeof gives the bytes sent, terminating null included, which is 10 here
// and 12 for "unsubscribe". With a pointer it would give the pointer's size.
const tChar s_strSubscribe[] = "subscribe";
const tChar s_strUnsubscribe[] = "unsubscribe";

tBool is_loopback(tUInt32 nAddress)
{
    return (ntohl(nAddress) >> 24) == 127;
}

/// Whether datagrams from @p nSource may come from a sink at @p nSink (both
/// in network byte order): the same address, or both on the loopback
/// network, where a sink bound to every interface answers from 127.0.0.1
/// whichever loopback address it was reached at.
tBool same_host(tUInt32 nSource, tUInt32 nSink)
{
    return nSource == nSink || (is_loopback(nSource) && is_loopback(nSink));
}

} // namespace

cUDPInputStream::cUDPInputStream() : m_strHost(cString()), m_nPort(0)
{
    m_strHost.SetDescription("IP Address for communication.");
    m_nPort.SetDescription("Opened port for communication.");
    RegisterPropertyVariable("host", m_strHost);
    RegisterPropertyVariable("port", m_nPort);
}

cUDPInputStream::~cUDPInputStream() = default;

// Common exit for every failure of Open. It leaves no socket open, not even one from an earlier
// successful Open, and returns the result it was given. The reader is told before the handle goes.
tResult cUDPInputStream::FailOpen(const tResult& nResult)
{
    m_oReader.NoteSocketClosed(m_oSocket);
    CloseSocket();
    m_bOpen = false;
    // The receive thread opens again at once: without a pause it would spin.
    // A stop ends the pause.
    m_oInterrupt.Pause(m_tmOpenRetryPause);
    return nResult;
}

tResult cUDPInputStream::Open(const tChar*)
{
    const cString strHost = m_strHost;
    const tUInt32 nPort = m_nPort;
    if (nPort > 65535)
    {
        return FailOpen(tResult(ERR_INVALID_ARG,
                                cString::Format("port %u is outside 0..65535", nPort).GetPtr(),
                                __LINE__, __FILE__, __func__));
    }
    // Without a configured host the sink is looked for under the name that GetHostName returns.
    const cString strResolved = strHost.IsEmpty() ? cSocket::GetHostName(0) : strHost;
    m_nSinkAddress = strResolved.IsEmpty() ? 0 : cSocket::GetHostAddress(strResolved);
    if (m_nSinkAddress == 0)
    {
        return FailOpen(
            tResult(ERR_NOT_FOUND,
                    cString::Format("Unable to resolve host '%s'", strResolved.GetPtr()).GetPtr(),
                    __LINE__, __FILE__, __func__));
    }
    m_nSinkPort = static_cast<tInt>(nPort);
    // Open may be called again without Close; the reader has to note the old socket before
    // change_socket replaces it.
    if (m_bOpen)
    {
        m_oReader.NoteSocketClosed(m_oSocket);
    }
    const tResult nOpened =
        change_socket(m_oInterrupt, m_oSocket, [&] { return m_oSocket.Open(0, 0, 0); });
    if (nOpened.IsFailed())
    {
        return FailOpen(
            dava::kiwi::detail::annotate_result(nOpened, __FILE__, __LINE__, __func__, ""));
    }
    m_bOpen = true;
    m_oSocket.EnableDropCount();
    if (m_nWantedBufferSize > 0)
    {
        m_oSocket.SetOption(cSocket::OL_SOCKET, cSocket::OI_RCVBUF, &m_nWantedBufferSize,
                            static_cast<tInt>(sizeof(m_nWantedBufferSize)));
        // The size is read back because the system may grant a different one from that requested.
        tInt nLength = static_cast<tInt>(sizeof(m_nGrantedBufferSize));
        m_oSocket.GetOption(cSocket::OL_SOCKET, cSocket::OI_RCVBUF, &m_nGrantedBufferSize,
                            &nLength);
    }
    else
    {
        setup_receive_buffer(m_oSocket, &m_nGrantedBufferSize);
    }
    // Without a read timeout, a receive from a silent sink could block for good and WaitForData
    // would never get round to renewing the subscription.
    if (!m_oSocket.SetTimeout(100000, -1))
    {
        return FailOpen(tResult(ERR_DEVICE_IO, "Unable to set read timeout on socket", __LINE__,
                                __FILE__, __func__));
    }
    // UDP may lose a datagram, and one "subscribe" that arrives is enough. A send that fails
    // locally, however, fails the whole Open.
    for (int nTimes = 0; nTimes < 3; ++nTimes)
    {
        const tResult nSubscribed = Subscribe();
        if (nSubscribed.IsFailed())
        {
            return FailOpen(
                dava::kiwi::detail::annotate_result(nSubscribed, __FILE__, __LINE__, __func__, ""));
        }
    }
    m_oReader.Clear();
    return ERR_NOERROR;
}

tResult cUDPInputStream::WaitForData() const
{
    m_oReader.Clear();
    // The sink retires a client after more than 5 s without "subscribe". Renewals at just over 2 s
    // and 4 s leave room for one to get lost. A failed renewal does not end the wait.
    if (std::chrono::steady_clock::now() - m_tmLastSubscription > std::chrono::seconds(2))
    {
        Subscribe();
    }
    return m_oReader.ReceiveWith(
        m_oSocket, [this](const tVoid* pData, tSize szSize, tUInt32 nAddress, tUInt16 nPort)
        { return TakeDatagram(pData, szSize, nAddress, nPort); });
}

tResult cUDPInputStream::TakeDatagram(const tVoid* pData, tSize szSize, tUInt32 nSourceAddress,
                                      tUInt16 nSourcePort) const
{
    // Only the sink subscribed to sends samples: any other host that reaches
    // the port must not inject messages. The sink sends from its bound port.
    if (static_cast<tInt>(nSourcePort) != m_nSinkPort || !same_host(nSourceAddress, m_nSinkAddress))
    {
        m_oReader.CountRefused();
        return ERR_TIMEOUT;
    }
    return m_oReader.Take(pData, szSize);
}

tResult cUDPInputStream::Read(tVoid* pBuffer, tSize szSize, tSize* pRead) const
{
    return m_oReader.Read(pBuffer, szSize, pRead);
}

// Also succeeds on a stream that is not open, where nothing is sent or logged.
tResult cUDPInputStream::Close()
{
    if (m_bOpen)
    {
        for (int nTimes = 0; nTimes < 3; ++nTimes)
        {
            // Has to come before the socket closes. Failures are ignored: if all three are lost,
            // the sink retires this client by its timeout.
            Unsubscribe();
        }
        vexo_util::log::add_entry(vexo_util::log::Info,
                                  cString::Format("UDP input stream from %s:%d: %s",
                                                  cSocket::UInt32ToAddress(m_nSinkAddress).GetPtr(),
                                                  m_nSinkPort,
                                                  format_statistics(GetStatistics()).GetPtr())
                                      .GetPtr(),
                                  VEXO_UTIL_LOG_SOURCE);
        m_oReader.NoteSocketClosed(m_oSocket);
    }
    m_bOpen = false;
    CloseSocket();
    m_oReader.Clear();
    // The next Open is no longer part of the stop that interrupted.
    m_oInterrupt.Reset();
    return ERR_NOERROR;
}

// Leaves the socket open; Close must still follow to unsubscribe and to reset the interrupt.
tVoid cUDPInputStream::Interrupt()
{
    m_oInterrupt.Interrupt();
}

tVoid cUDPInputStream::CloseSocket()
{
    // Closing through change_socket detaches the interrupt first. Otherwise an Interrupt from
    // another thread could hit a descriptor number that the system has already given to something
    // else.
    change_socket(m_oInterrupt, m_oSocket,
                  [this]
                  {
                      m_oSocket.Close();
                      return tResult(ERR_NOERROR);
                  });
}

tResult cUDPInputStream::Subscribe() const
{
    // Set before the send and whatever its result, so a failing renewal is tried again after 2 s
    // and not on every wait.
    m_tmLastSubscription = std::chrono::steady_clock::now();
    return Write(s_strSubscribe, sizeof(s_strSubscribe));
}

tResult cUDPInputStream::Unsubscribe() const
{
    return Write(s_strUnsubscribe, sizeof(s_strUnsubscribe));
}

tResult cUDPInputStream::Write(const tVoid* pData, tSize szSize) const
{
    return m_oSocket.Write(m_nSinkAddress, m_nSinkPort, pData, static_cast<tInt>(szSize), nullptr);
}

tUDPReceiveStatistics cUDPInputStream::GetStatistics() const
{
    // The reader needs the socket because datagrams dropped by its receive buffer belong to the
    // counts.
    return m_oReader.GetStatistics(m_oSocket);
}

} // namespace udp
} // namespace ipc
} // namespace vexo
