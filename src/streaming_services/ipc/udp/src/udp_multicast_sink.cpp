/*
 * Sends messages to a multicast group through a single output stream that all receivers share.
 * Open registers that stream and starts a thread on AcceptClients, which renews the stream after a
 * failed send and answers requests of receivers with a welcome message to the whole group. The
 * welcome goes through a short-lived forwarding stream, registered as a further client. m_oMutex
 * guards the group stream, the welcome and renewal times and the statistics; calls into the
 * registry are made without it.
 */
#include <vexoipcudp/udp_multicast_sink.h>

#include <vexoipcudp/udp_utils.h>

#include <vexo_dava/exceptions.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_util/std/log.h>

#include <cstring>
#include <string>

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

const tChar s_strClientAlive[] = "client_alive";
/// The sink reads control datagrams of up to this many bytes.
constexpr tSize s_szControlSize = 100;

} // namespace

constexpr std::chrono::milliseconds cUDPMulticastSink::s_tmWelcomeInterval;

cUDPMulticastSink::cUDPMulticastSink()
    : m_strMulticastGroup(cString("0.0.0.0")), m_nPort(0), m_bMulticastLoop(false),
      m_nMaximumPacketSize(1400)
{
    m_strMulticastGroup.SetDescription("Multicast IP address for communication");
    m_nPort.SetDescription("Opened port for communication.");
    m_bMulticastLoop.SetDescription("If enabled the sender receives outgoing multicast packages.");
    m_nMaximumPacketSize.SetDescription("Specified limit for the multicast package size.");
    RegisterPropertyVariable("multicast_group", m_strMulticastGroup);
    RegisterPropertyVariable("port", m_nPort);
    RegisterPropertyVariable("ip_multicast_loop", m_bMulticastLoop);
    RegisterPropertyVariable("maximum_packet_size", m_nMaximumPacketSize);
}

cUDPMulticastSink::~cUDPMulticastSink()
{
    Close();
}

// Used by Open and again by RenewGroupStream. The new stream is published under the lock before it
// is registered, and AddClient runs after the lock is released, because the registry can write to
// a stream while adding it.
tResult cUDPMulticastSink::AddGroupStream()
{
    dava::ant::object_ptr<cUDPOutputStream> pStream = dava::ant::make_object_ptr<cUDPOutputStream>(
        tUDPClient{m_nGroup, m_nGroupPort}, m_oSocket, m_nStreamPacketSize);
    if (!pStream)
    {
        return tResult(ERR_MEMORY, "Unable to make the group stream", __LINE__, __FILE__, __func__);
    }
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        m_pGroupStream = pStream;
    }
    return m_pRegistry->AddClient(dava::ant::object_ptr<ant::IIPCOutputStream>(pStream));
}

tResult cUDPMulticastSink::Open(ant::IClientRegistry& oRegistry, const tChar* strName)
{
    const tUInt32 nPacketSize = m_nMaximumPacketSize;
    // The properties are checked before any member changes, so a bad value leaves the sink as it
    // was.
    VEXO_DAVA_RETURN_IF_FAILED(check_maximum_packet_size(nPacketSize));
    const cString strGroup = m_strMulticastGroup;
    VEXO_DAVA_RETURN_IF_FAILED(check_multicast_ip(strGroup));
    const tUInt32 nPort = m_nPort;
    if (nPort > 65535)
    {
        return tResult(ERR_INVALID_ARG,
                       cString::Format("port %u is outside 0..65535", nPort).GetPtr(), __LINE__,
                       __FILE__, __func__);
    }
    m_pRegistry = &oRegistry;
    m_strName = strName != nullptr ? strName : "";
    m_nStreamPacketSize = nPacketSize;
    m_nGroup = cSocket::AddressToUInt32(strGroup);
    VEXO_DAVA_RETURN_IF_FAILED(m_oSocket.Open(static_cast<tInt>(nPort), 0, m_nGroup));
    // Read back from the socket because port 0 lets the system choose one: if it picks 40000, the
    // group stream has to send to 40000 and not to 0.
    m_nGroupPort = static_cast<tUInt16>(m_oSocket.GetPort());
    VEXO_DAVA_RETURN_IF_FAILED(set_ip_multicast_loop(m_oSocket, m_bMulticastLoop));
    VEXO_DAVA_RETURN_IF_FAILED(m_oSocket.JoinMulticastGroup(m_nGroup));
    {
        // A fresh start: the first request after Open is answered at once, whatever the time of
        // the last welcome.
        std::lock_guard<std::mutex> oLock(m_oMutex);
        m_bWelcomed = false;
    }
    // Comes before the thread starts, since HandleDatagram drops requests while there is no group
    // stream.
    VEXO_DAVA_RETURN_IF_FAILED(AddGroupStream());
    const std::string strThread = std::string(m_strName.GetPtr()) + ".accept_thread";
    m_oAcceptLooper =
        system::kernel_thread_looper(strThread.c_str(), &cUDPMulticastSink::AcceptClients, this);
    // Without a thread nobody would answer requests, so the socket is closed again and Open fails.
    if (!m_oAcceptLooper.Joinable())
    {
        m_oAcceptLooper = system::kernel_thread_looper();
        m_oSocket.Close();
        return tResult(ERR_UNEXPECTED, "Unable to create accept kernel thread", __LINE__, __FILE__,
                       __func__);
    }
    return ERR_NOERROR;
}

tResult cUDPMulticastSink::Close()
{
    // Assigning an empty looper ends the accept thread. That has to happen before the socket
    // closes, because the thread waits on it and reads from it.
    m_oAcceptLooper = system::kernel_thread_looper();
    m_oSocket.Close();
    return ERR_NOERROR;
}

// Replaces the group stream once a send on it has failed; without this, one failed send would cut
// off the whole group.
tVoid cUDPMulticastSink::RenewGroupStream()
{
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        if (!m_pGroupStream || !m_pGroupStream->HasFailed())
        {
            return;
        }
        // While the group cannot be reached, one try (and one warning) a second.
        const tTimePoint tmNow = std::chrono::steady_clock::now();
        // m_nRenewals lets the first renewal through, as m_tmLastRenewal holds no real time before
        // that. After a renewal at 10.0 s, a failure at 10.4 s has to wait until 11.0 s.
        if (m_nRenewals != 0 && tmNow - m_tmLastRenewal < std::chrono::seconds(1))
        {
            return;
        }
        m_tmLastRenewal = tmNow;
        ++m_nRenewals;
        ++m_sStatistics.nGroupStreamsRenewed;
    }
    vexo_util::log::add_entry(
        vexo_util::log::Warning,
        cString::Format(
            "UDP multicast sink '%s': a send to the group %s:%u failed; the group is added again",
            m_strName.GetPtr(), cSocket::UInt32ToAddress(m_nGroup).GetPtr(),
            static_cast<unsigned>(m_nGroupPort))
            .GetPtr(),
        VEXO_UTIL_LOG_SOURCE);
    // Called after the block above has released m_oMutex: AddGroupStream locks it too, and a
    // std::mutex must not be locked twice by one thread.
    AddGroupStream();
}

// One turn of the accept thread, handling at most one datagram. The bounded wait brings it back to
// RenewGroupStream even when no receiver sends anything.
tVoid cUDPMulticastSink::AcceptClients()
{
    RenewGroupStream();
    if (!m_oSocket.WaitForData(100000))
    {
        return;
    }
    tChar aBuffer[s_szControlSize];
    tInt nReceived = 0;
    if (m_oSocket.Read(aBuffer, static_cast<tInt>(sizeof(aBuffer)), &nReceived, nullptr, nullptr)
            .IsFailed())
    {
        return;
    }
    HandleDatagram(aBuffer, static_cast<tSize>(nReceived), std::chrono::steady_clock::now());
}

// The time comes in as a parameter, and the decision about the welcome rests on it alone, not on a
// clock read here.
tVoid cUDPMulticastSink::HandleDatagram(const tVoid* pData, tSize szSize, tTimePoint tmNow)
{
    const tChar* pText = static_cast<const tChar*>(pData);
    const tSize szText = pData == nullptr ? 0 : control_text_length(pText, szSize, szSize);
    dava::ant::object_ptr<cUDPOutputStream> pGroup;
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        // The length is compared first, so a null datagram, with length 0, never reaches memcmp.
        // Both have to match: "client_alive2" is ignored.
        if (szText != std::strlen(s_strClientAlive) ||
            std::memcmp(pText, s_strClientAlive, szText) != 0)
        {
            // The sink's own data, other senders' data, anything else.
            ++m_sStatistics.nIgnored;
            return;
        }
        // Every receiver repeats its request every 2 s: many receivers must
        // not make the sink flood the group with welcome messages.
        if (m_bWelcomed && tmNow - m_tmLastWelcome < s_tmWelcomeInterval &&
            tmNow >= m_tmLastWelcome)
        {
            // A receiver held back here may already have the recent welcome through the group; if
            // not, its next request gets another chance.
            ++m_sStatistics.nWelcomesHeldBack;
            return;
        }
        // Checked before the welcome is noted, so a request that cannot be answered does not use
        // up the interval.
        if (!m_pGroupStream || m_pRegistry == nullptr)
        {
            return;
        }
        m_bWelcomed = true;
        m_tmLastWelcome = tmNow;
        ++m_sStatistics.nWelcomes;
        // Holding its own reference keeps the stream alive after the lock is released, even if
        // RenewGroupStream replaces it meanwhile.
        pGroup = m_pGroupStream;
    }
    // The group stream is registered already and would get no second welcome. A new wrapper around
    // it counts as a new client, and the flag true limits it to one message.
    dava::ant::object_ptr<cForwardingOutputStream> pForward =
        dava::ant::make_object_ptr<cForwardingOutputStream>(
            dava::ant::object_ptr<ant::IIPCOutputStream>(pGroup), true);
    if (!pForward)
    {
        return;
    }
    // The welcome message closes it: a message the transmit thread writes
    // before the Close below would otherwise reach the group twice.
    m_pRegistry->AddClient(dava::ant::object_ptr<ant::IIPCOutputStream>(pForward));
    // Also covers the case that the registry wrote no welcome: the wrapper must not stay open as a
    // second path to the group.
    pForward->Close();
}

tUDPMulticastSinkStatistics cUDPMulticastSink::GetStatistics() const
{
    std::lock_guard<std::mutex> oLock(m_oMutex);
    return m_sStatistics;
}

dava::ant::object_ptr<cUDPOutputStream> cUDPMulticastSink::GetGroupStream() const
{
    std::lock_guard<std::mutex> oLock(m_oMutex);
    return m_pGroupStream;
}

} // namespace udp
} // namespace ipc
} // namespace vexo
