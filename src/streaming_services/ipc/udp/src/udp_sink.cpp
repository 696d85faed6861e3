/*
 * Sends messages to each subscribed client through a UDP stream of its own, all over one socket. A
 * thread started by Open runs AcceptClients, which passes control datagrams to HandleDatagram;
 * that subscribes, renews or removes the sender. Clients have to repeat their subscription, or the
 * stall check retires them. m_oClientMutex guards the client map, the limits and the statistics,
 * while the map refers to streams weakly, so it does not keep alive a stream that the message
 * layer has dropped.
 */
#include <vexoipcudp/udp_sink.h>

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

const tChar s_strSubscribe[] = "subscribe";
const tChar s_strUnsubscribe[] = "unsubscribe";
/// The longest control datagram the sink reads: "unsubscribe" with its NUL.
constexpr tSize s_szControlSize = sizeof(s_strUnsubscribe);

// The datagram text needs no NUL, as its length is given. Comparing lengths first keeps memcmp
// within the data and rejects mere prefixes: "sub" is not "subscribe".
tBool is_text(const tChar* pData, tSize szLength, const tChar* strText)
{
    return szLength == std::strlen(strText) && std::memcmp(pData, strText, szLength) == 0;
}

} // namespace

constexpr tSize cUDPSink::s_nMaxClients;
constexpr tSize cUDPSink::s_nMaxNewClientsPerSecond;
constexpr std::chrono::seconds cUDPSink::s_tmClientTimeout;

cUDPSink::cUDPSink()
    : m_strInterface(cString("127.0.0.1")), m_nPort(0), m_nMaximumPacketSize(1400),
      m_strAllowedSubscribers(cString())
{
    m_strInterface.SetDescription("IP address for communication.");
    m_nPort.SetDescription("Opened port for communication.");
    m_nMaximumPacketSize.SetDescription("Specified limit for the package size.");
    m_strAllowedSubscribers.SetDescription("Addresses or networks (address/prefix length) allowed "
                                           "to subscribe, separated by commas; empty: anyone.");
    RegisterPropertyVariable("interface", m_strInterface);
    RegisterPropertyVariable("port", m_nPort);
    RegisterPropertyVariable("maximum_packet_size", m_nMaximumPacketSize);
    RegisterPropertyVariable("allowed_subscribers", m_strAllowedSubscribers);
}

cUDPSink::~cUDPSink()
{
    Close();
}

// Sets up all that subscriptions need apart from the socket. Values are checked and parsed into
// locals first, so a bad property leaves the earlier settings untouched.
tResult cUDPSink::Prepare(ant::IClientRegistry& oRegistry)
{
    const tUInt32 nPacketSize = m_nMaximumPacketSize;
    VEXO_DAVA_RETURN_IF_FAILED(check_maximum_packet_size(nPacketSize));
    std::vector<tSubnet> vecAllowed;
    VEXO_DAVA_RETURN_IF_FAILED(parse_subnets(m_strAllowedSubscribers, vecAllowed));
    // Taken after the parsing, so the lock covers just the exchange of the settings.
    std::lock_guard<std::mutex> oLock(m_oClientMutex);
    m_vecAllowed = std::move(vecAllowed);
    m_nStreamPacketSize = nPacketSize;
    m_pRegistry = &oRegistry;
    return ERR_NOERROR;
}

// The order matters: settings, then the socket, then the stall clock, and the accept thread last,
// because it uses all of them from its first turn.
tResult cUDPSink::Open(ant::IClientRegistry& oRegistry, const tChar* strName)
{
    VEXO_DAVA_RETURN_IF_FAILED(Prepare(oRegistry));
    m_strName = strName != nullptr ? strName : "";
    const cString strInterface = m_strInterface;
    const tUInt32 nPort = m_nPort;
    if (nPort > 65535)
    {
        return tResult(ERR_INVALID_ARG,
                       cString::Format("port %u is outside 0..65535", nPort).GetPtr(), __LINE__,
                       __FILE__, __func__);
    }
    const tResult nOpened =
        m_oSocket.Open(static_cast<tInt>(nPort), 0, cSocket::AddressToUInt32(strInterface));
    if (nOpened.IsFailed())
    {
        return dava::kiwi::detail::annotate_result(
            nOpened, __FILE__, __LINE__, __func__,
            cString::Format("Unable to open the UDP sink on %s:%u", strInterface.GetPtr(), nPort)
                .GetPtr());
    }
    if (std::strcmp(strInterface.GetPtr(), "127.0.0.1") != 0)
    {
        vexo_util::log::add_entry(
            vexo_util::log::Info,
            cString::Format("UDP sink '%s' accepts subscribers on interface %s, port %d",
                            m_strName.GetPtr(), strInterface.GetPtr(), m_oSocket.GetPort())
                .GetPtr(),
            VEXO_UTIL_LOG_SOURCE);
    }
    {
        std::lock_guard<std::mutex> oLock(m_oClientMutex);
        // Starts the one-second rhythm of the stall check at the opening of the sink.
        m_tmLastStallCheck = std::chrono::steady_clock::now();
    }
    const std::string strThread = std::string(m_strName.GetPtr()) + ".accept_thread";
    m_oAcceptLooper =
        system::kernel_thread_looper(strThread.c_str(), &cUDPSink::AcceptClients, this);
    if (!m_oAcceptLooper.Joinable())
    {
        // No thread means no subscriptions, so the socket is given back before Open fails.
        m_oAcceptLooper = system::kernel_thread_looper();
        m_oSocket.Close();
        return tResult(ERR_UNEXPECTED, "Unable to create accept kernel thread", __LINE__, __FILE__,
                       __func__);
    }
    return ERR_NOERROR;
}

// The thread is ended before its socket closes. The destructor calls this as well, so it has to
// bear being called twice.
tResult cUDPSink::Close()
{
    m_oAcceptLooper = system::kernel_thread_looper();
    m_oSocket.Close();
    return ERR_NOERROR;
}

// One turn of the accept thread, with at most one datagram. Each way out includes a stall check:
// the two early returns call it here, and HandleDatagram begins with it.
tVoid cUDPSink::AcceptClients()
{
    // The wait is bounded so that silent clients are retired even when nobody sends.
    if (!m_oSocket.WaitForData(100000))
    {
        MaybeCheckStalledClients(std::chrono::steady_clock::now());
        return;
    }
    tChar aBuffer[s_szControlSize];
    tInt nReceived = 0;
    tUInt32 nAddress = 0;
    tUInt16 nPort = 0;
    if (m_oSocket.Read(aBuffer, static_cast<tInt>(sizeof(aBuffer)), &nReceived, &nAddress, &nPort)
            .IsFailed())
    {
        MaybeCheckStalledClients(std::chrono::steady_clock::now());
        return;
    }
    HandleDatagram(aBuffer, static_cast<tSize>(nReceived), tUDPClient{nAddress, nPort},
                   std::chrono::steady_clock::now());
}

// Handles one control datagram as if received at tmNow. Anything other than the two known words
// changes no client and is counted as ignored.
tVoid cUDPSink::HandleDatagram(const tVoid* pData, tSize szSize, const tUDPClient& sSource,
                               tTimePoint tmNow)
{
    // Renewals from others must not keep the dead from being retired.
    MaybeCheckStalledClients(tmNow);
    const tChar* pText = static_cast<const tChar*>(pData);
    const tSize szText = pData == nullptr ? 0 : control_text_length(pText, szSize, s_szControlSize);
    // A length of 0 also stands for a null datagram, so pText is not touched in that case.
    if (szText != 0 && is_text(pText, szText, s_strSubscribe))
    {
        Subscribe(sSource, tmNow);
    }
    else if (szText != 0 && is_text(pText, szText, s_strUnsubscribe))
    {
        Unsubscribe(sSource);
    }
    else
    {
        std::lock_guard<std::mutex> oLock(m_oClientMutex);
        ++m_sStatistics.nIgnored;
    }
}

// An empty list admits every address; otherwise one matching network is enough. The caller holds
// m_oClientMutex, because Prepare can exchange the list.
tBool cUDPSink::IsAllowed(tUInt32 nAddress) const
{
    if (m_vecAllowed.empty())
    {
        return true;
    }
    for (const tSubnet& sSubnet : m_vecAllowed)
    {
        if (sSubnet.Contains(nAddress))
        {
            return true;
        }
    }
    return false;
}

// Limits new clients per window of one second; the caller holds the lock. If the window starts at
// 10.0 s and the limit is reached at 10.3 s, new clients are refused until 11.0 s, when the count
// starts again at 0. A time before the window's start also opens a new window, so a time that goes
// back cannot block clients for long.
tBool cUDPSink::TakeNewClientSlot(tTimePoint tmNow)
{
    if (tmNow - m_tmNewClientWindow >= std::chrono::seconds(1) || tmNow < m_tmNewClientWindow)
    {
        m_tmNewClientWindow = tmNow;
        m_nNewClientsInWindow = 0;
    }
    if (m_nNewClientsInWindow >= s_nMaxNewClientsPerSecond)
    {
        return false;
    }
    ++m_nNewClientsInWindow;
    return true;
}

// All clients and reasons share one timer, so a second refusal within the second is not logged,
// whatever its cause; the statistics still count it. Called with m_oClientMutex held.
tVoid cUDPSink::WarnRefusal(const tChar* strWhy, const tUDPClient& sClient, tTimePoint tmNow)
{
    // One line a second at most: a flood must not flood the log as well.
    if (m_bWarnedOnce && tmNow - m_tmLastRefusalWarning < std::chrono::seconds(1))
    {
        return;
    }
    // Lets the very first refusal be logged, when m_tmLastRefusalWarning holds no real time yet.
    m_bWarnedOnce = true;
    m_tmLastRefusalWarning = tmNow;
    vexo_util::log::add_entry(vexo_util::log::Warning,
                              cString::Format("UDP sink '%s' refused the subscriber %s:%u: %s",
                                              m_strName.GetPtr(),
                                              cSocket::UInt32ToAddress(sClient.nAddress).GetPtr(),
                                              static_cast<unsigned>(sClient.nPort), strWhy)
                                  .GetPtr(),
                              VEXO_UTIL_LOG_SOURCE);
}

// Makes the stream without registering it; Subscribe does that after releasing the lock. Sending
// over the sink's own socket means clients get their data from the port they subscribed to.
dava::ant::object_ptr<cUDPOutputStream> cUDPSink::AddStream(const tUDPClient& sClient)
{
    return dava::ant::make_object_ptr<cUDPOutputStream>(sClient, m_oSocket, m_nStreamPacketSize);
}

// Three cases: a known client with a live stream is merely renewed, a known client without one
// gets a new stream, and an unknown client has to pass the limits first. The last two end in
// AddClient.
tVoid cUDPSink::Subscribe(const tUDPClient& sClient, tTimePoint tmNow)
{
    dava::ant::object_ptr<cUDPOutputStream> pNew;
    {
        std::lock_guard<std::mutex> oLock(m_oClientMutex);
        if (m_pRegistry == nullptr)
        {
            return;
        }
        auto itClient = m_mapClients.find(sClient);
        if (itClient != m_mapClients.end())
        {
            // Renewed before the stream is looked at, so the client stays on record even if no new
            // stream can be made.
            itClient->second.tmLastSubscribe = tmNow;
            // Lock yields nothing once the last owner has let go of the stream.
            if (itClient->second.pStream.Lock())
            {
                ++m_sStatistics.nRenewals;
                return;
            }
            // The message layer dropped its stream: without a new one the
            // client would be cut off for good.
            pNew = AddStream(sClient);
            if (!pNew)
            {
                return;
            }
            itClient->second.pStream = pNew;
            ++m_sStatistics.nResubscriptions;
        }
        else
        {
            // The slot is taken last, because taking it counts. Requests refused for their address
            // or for a full map do not use up the allowance of others.
            if (!IsAllowed(sClient.nAddress))
            {
                ++m_sStatistics.nRefusedNotAllowed;
                WarnRefusal("not among the allowed subscribers", sClient, tmNow);
                return;
            }
            if (m_mapClients.size() >= s_nMaxClients)
            {
                ++m_sStatistics.nRefusedTooManyClients;
                WarnRefusal("too many clients", sClient, tmNow);
                return;
            }
            if (!TakeNewClientSlot(tmNow))
            {
                ++m_sStatistics.nRefusedTooFast;
                WarnRefusal("too many new clients in one second", sClient, tmNow);
                return;
            }
            pNew = AddStream(sClient);
            if (!pNew)
            {
                return;
            }
            // The record does not keep the stream alive; pNew does, until the registry has been
            // given it below.
            m_mapClients.emplace(sClient, tClientRecord{pNew, tmNow});
            ++m_sStatistics.nSubscriptions;
        }
    }
    // Outside the lock: the registry writes the welcome message at once.
    m_pRegistry->AddClient(dava::ant::object_ptr<ant::IIPCOutputStream>(pNew));
}

// A sender that is not subscribed is passed over without being counted, so a repeated
// "unsubscribe" does no harm.
tVoid cUDPSink::Unsubscribe(const tUDPClient& sClient)
{
    std::lock_guard<std::mutex> oLock(m_oClientMutex);
    auto itClient = m_mapClients.find(sClient);
    if (itClient == m_mapClients.end())
    {
        return;
    }
    if (dava::ant::object_ptr<cUDPOutputStream> pStream = itClient->second.pStream.Lock())
    {
        // Erasing the record alone would not stop the data, since the message layer may still own
        // the stream. Once closed, its Write returns ERR_END_OF_FILE.
        pStream->Close();
    }
    m_mapClients.erase(itClient);
    ++m_sStatistics.nUnsubscriptions;
}

// Keeps the walk over all clients to once a second, however many datagrams arrive. A time before
// the last check also triggers one, so the check cannot stall after a step back.
tVoid cUDPSink::MaybeCheckStalledClients(tTimePoint tmNow)
{
    {
        std::lock_guard<std::mutex> oLock(m_oClientMutex);
        if (tmNow - m_tmLastStallCheck < std::chrono::seconds(1) && tmNow >= m_tmLastStallCheck)
        {
            return;
        }
        m_tmLastStallCheck = tmNow;
    }
    // Runs after the lock above is released, because CheckStalledClients takes the same mutex
    // itself.
    CheckStalledClients(tmNow);
}

tVoid cUDPSink::CheckStalledClients(tTimePoint tmNow)
{
    std::lock_guard<std::mutex> oLock(m_oClientMutex);
    for (auto itClient = m_mapClients.begin(); itClient != m_mapClients.end();)
    {
        // Strictly greater: a client heard from exactly s_tmClientTimeout ago stays for now.
        if (tmNow - itClient->second.tmLastSubscribe > s_tmClientTimeout)
        {
            if (dava::ant::object_ptr<cUDPOutputStream> pStream = itClient->second.pStream.Lock())
            {
                pStream->Close();
            }
            // erase returns the next element, so the loop must not advance in this branch; the old
            // iterator is no longer valid.
            itClient = m_mapClients.erase(itClient);
            ++m_sStatistics.nRetired;
        }
        else
        {
            ++itClient;
        }
    }
}

tSize cUDPSink::GetClientCount() const
{
    std::lock_guard<std::mutex> oLock(m_oClientMutex);
    return m_mapClients.size();
}

tBool cUDPSink::HasClient(const tUDPClient& sClient) const
{
    std::lock_guard<std::mutex> oLock(m_oClientMutex);
    return m_mapClients.count(sClient) != 0;
}

// Copied under the lock, so the counters belong together as of one moment.
tUDPSinkStatistics cUDPSink::GetStatistics() const
{
    std::lock_guard<std::mutex> oLock(m_oClientMutex);
    return m_sStatistics;
}

} // namespace udp
} // namespace ipc
} // namespace vexo
