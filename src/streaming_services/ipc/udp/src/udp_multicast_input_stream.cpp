/*
 * Receives the messages a sink sends to a multicast group. Open joins the group and multicasts a
 * request; WaitForData repeats that request until a welcome message has arrived and passes
 * incoming datagrams through TakeDatagram to the reader, from which Read then serves the bytes.
 * The sender of the welcome message becomes the one accepted source. The same m_oInterrupt is used
 * for changing the socket and for the pause after a failed Open.
 */
#include <vexoipcudp/udp_multicast_input_stream.h>

#include <vexoipcudp/udp_datagram.h>
#include <vexoipcudp/udp_utils.h>

#include <vexo_dava/exceptions.h>
#include <vexo_util/std/log.h>

#include <cstring>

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

// Sent with its NUL, so 13 bytes. Receivers in the group can see each other's requests, which is
// why TakeDatagram compares against the same array.
const tChar s_strClientAlive[] = "client_alive";

} // namespace

cUDPMulticastInputStream::cUDPMulticastInputStream()
    : m_strMulticastGroup(cString()), m_nPort(0), m_bMulticastLoop(false)
{
    m_strMulticastGroup.SetDescription("Multicast IP address for communication.");
    m_nPort.SetDescription("Opened port for communication.");
    m_bMulticastLoop.SetDescription("If enabled the sender receives outgoing multicast packages.");
    RegisterPropertyVariable("multicast_group", m_strMulticastGroup);
    RegisterPropertyVariable("port", m_nPort);
    RegisterPropertyVariable("ip_multicast_loop", m_bMulticastLoop);
}

cUDPMulticastInputStream::~cUDPMulticastInputStream() = default;

// Common exit for every failed Open. The drops are noted before the socket closes, and the pause
// keeps a caller that retries at once from spinning. The result comes back unchanged.
tResult cUDPMulticastInputStream::FailOpen(const tResult& nResult)
{
    m_oReader.NoteSocketClosed(m_oSocket);
    CloseSocket();
    m_bOpen = false;
    // A stop ends the pause.
    m_oInterrupt.Pause(m_tmOpenRetryPause);
    return nResult;
}

tResult cUDPMulticastInputStream::Open(const tChar*)
{
    const cString strGroup = m_strMulticastGroup;
    const tResult nChecked = check_multicast_ip(strGroup);
    if (nChecked.IsFailed())
    {
        return FailOpen(nChecked);
    }
    const tUInt32 nPort = m_nPort;
    if (nPort > 65535)
    {
        return FailOpen(tResult(ERR_INVALID_ARG,
                                cString::Format("port %u is outside 0..65535", nPort).GetPtr(),
                                __LINE__, __FILE__, __func__));
    }
    m_nGroup = cSocket::AddressToUInt32(strGroup);
    m_nGroupPort = static_cast<tInt>(nPort);
    // Opening again replaces the socket, so the drops it counted so far are added to the total
    // first.
    if (m_bOpen)
    {
        m_oReader.NoteSocketClosed(m_oSocket);
    }
    tResult nResult = change_socket(m_oInterrupt, m_oSocket,
                                    [&] { return m_oSocket.Open(m_nGroupPort, 0, m_nGroup); });
    if (nResult.IsFailed())
    {
        return FailOpen(
            dava::kiwi::detail::annotate_result(nResult, __FILE__, __LINE__, __func__, ""));
    }
    // Set as soon as the socket is open, although later steps can still fail; FailOpen clears it
    // again.
    m_bOpen = true;
    nResult = set_ip_multicast_loop(m_oSocket, m_bMulticastLoop);
    if (nResult.IsFailed())
    {
        return FailOpen(
            dava::kiwi::detail::annotate_result(nResult, __FILE__, __LINE__, __func__, ""));
    }
    nResult = m_oSocket.JoinMulticastGroup(m_nGroup);
    if (nResult.IsFailed())
    {
        return FailOpen(dava::kiwi::detail::annotate_result(
            nResult, __FILE__, __LINE__, __func__,
            cString::Format("Unable to join the multicast group %s", strGroup.GetPtr()).GetPtr()));
    }
    m_oSocket.EnableDropCount();
    setup_receive_buffer(m_oSocket, &m_nGrantedBufferSize);
    // A bounded read ends a silent wait, so that a later WaitForData gets the chance to repeat the
    // request.
    if (!m_oSocket.SetTimeout(100000, -1))
    {
        return FailOpen(tResult(ERR_DEVICE_IO, "Unable to set read timeout on socket", __LINE__,
                                __FILE__, __func__));
    }
    // The request follows the join because the sink answers through the group: a welcome sent
    // before this socket is a member would be missed.
    nResult = NotifyServer();
    if (nResult.IsFailed())
    {
        return FailOpen(
            dava::kiwi::detail::annotate_result(nResult, __FILE__, __LINE__, __func__, ""));
    }
    m_oReader.Clear();
    return ERR_NOERROR;
}

// Starts with an empty reader, so whatever Read left of the previous message is lost.
tResult cUDPMulticastInputStream::WaitForData() const
{
    m_oReader.Clear();
    if (!m_bWelcomeSeen &&
        std::chrono::steady_clock::now() - m_tmLastNotification > std::chrono::seconds(2))
    {
        // The result is ignored on purpose of the flow: a request that could not be sent is simply
        // tried again after another 2 seconds.
        NotifyServer();
    }
    return m_oReader.ReceiveWith(
        m_oSocket, [this](const tVoid* pData, tSize szSize, tUInt32 nAddress, tUInt16 nPort)
        { return TakeDatagram(pData, szSize, nAddress, nPort); });
}

// Decides about one datagram. ERR_TIMEOUT means there is nothing to deliver yet, be it a refused
// datagram, an incomplete message or a withheld one; ERR_NOERROR means a whole message waits in
// the reader.
tResult cUDPMulticastInputStream::TakeDatagram(const tVoid* pData, tSize szSize,
                                               tUInt32 nSourceAddress, tUInt16 nSourcePort) const
{
    if (szSize < s_szDatagramHeaderSize)
    {
        // Other receivers' requests are no loss; anything else short is.
        if (pData == nullptr || szSize != sizeof(s_strClientAlive) ||
            std::memcmp(pData, s_strClientAlive, sizeof(s_strClientAlive)) != 0)
        {
            m_oReader.CountRefused();
        }
        return ERR_TIMEOUT;
    }
    // Once the sink is known, another sender to the group injects nothing.
    if (m_bWelcomeSeen && (nSourceAddress != m_nSinkAddress || nSourcePort != m_nSinkPort))
    {
        m_oReader.CountRefused();
        return ERR_TIMEOUT;
    }
    const tResult nTaken = m_oReader.Take(pData, szSize);
    if (nTaken.IsFailed())
    {
        return nTaken;
    }
    // Until the welcome is seen, complete messages are withheld unless their first four bytes are
    // an id of 0. A message starting with id 7 is counted as passed over, while one starting with
    // 0 is delivered and fixes the sink's address and port.
    if (!m_bWelcomeSeen)
    {
        tUInt32 nMessageId = 0;
        if (m_oReader.Remaining() < sizeof(nMessageId))
        {
            m_oReader.CountWithheld();
            return ERR_TIMEOUT;
        }
        // Copies the id without consuming it, so Read still delivers the message from its first
        // byte. memcpy also avoids any demand on the alignment of the data.
        std::memcpy(&nMessageId, m_oReader.Data(), sizeof(nMessageId));
        if (nMessageId != 0)
        {
            m_oReader.CountWithheld();
            return ERR_TIMEOUT;
        }
        m_bWelcomeSeen = true;
        m_nSinkAddress = nSourceAddress;
        m_nSinkPort = nSourcePort;
    }
    return ERR_NOERROR;
}

tResult cUDPMulticastInputStream::Read(tVoid* pBuffer, tSize szSize, tSize* pRead) const
{
    return m_oReader.Read(pBuffer, szSize, pRead);
}

tResult cUDPMulticastInputStream::Close()
{
    // The statistics are logged before the drops are noted. GetStatistics adds the open socket's
    // drops to those of closed sockets, so in the other order 10 drops would be logged as 20.
    if (m_bOpen)
    {
        vexo_util::log::add_entry(vexo_util::log::Info,
                                  cString::Format("UDP multicast input stream from %s:%d: %s",
                                                  cSocket::UInt32ToAddress(m_nGroup).GetPtr(),
                                                  m_nGroupPort,
                                                  format_statistics(GetStatistics()).GetPtr())
                                      .GetPtr(),
                                  VEXO_UTIL_LOG_SOURCE);
        m_oReader.NoteSocketClosed(m_oSocket);
    }
    // With the flag cleared, a second Close neither logs nor counts the drops again.
    m_bOpen = false;
    CloseSocket();
    m_oReader.Clear();
    // The next Open is no longer part of the stop that interrupted.
    m_oInterrupt.Reset();
    return ERR_NOERROR;
}

// Touches nothing but m_oInterrupt; the socket and the reader stay as they are until Close or the
// next Open.
tVoid cUDPMulticastInputStream::Interrupt()
{
    m_oInterrupt.Interrupt();
}

tVoid cUDPMulticastInputStream::CloseSocket()
{
    change_socket(m_oInterrupt, m_oSocket,
                  [this]
                  {
                      m_oSocket.Close();
                      return tResult(ERR_NOERROR);
                  });
}

tResult cUDPMulticastInputStream::NotifyServer() const
{
    // Stamped before the write, so a failed send also waits the full 2 seconds and does not repeat
    // on each call.
    m_tmLastNotification = std::chrono::steady_clock::now();
    return Write(s_strClientAlive, sizeof(s_strClientAlive));
}

tResult cUDPMulticastInputStream::Write(const tVoid* pData, tSize szSize) const
{
    return m_oSocket.Write(m_nGroup, m_nGroupPort, pData, static_cast<tInt>(szSize), nullptr);
}

tUDPReceiveStatistics cUDPMulticastInputStream::GetStatistics() const
{
    return m_oReader.GetStatistics(m_oSocket);
}

} // namespace udp
} // namespace ipc
} // namespace vexo
