// The sending side of the UDP unicast transport. Receivers subscribe by
// sending "subscribe" to the sink's port; each becomes a client with an
// output stream of its own, which the message layer's client registry
// welcomes and then writes every message to. "unsubscribe" or more than 5 s
// without a renewing "subscribe" retire a client.
//
//     cUDPSink oSink;
//     set_property<tUInt32>(oSink, "port", 5000);
//     oSink.Open(oRegistry, "sender");     // accept thread "sender.accept_thread"
//     ...
//     oSink.Close();
//
// Properties: "interface" (default "127.0.0.1"; "0.0.0.0" listens on every
// interface), "port", "maximum_packet_size" (25..65507, default 1400) and
// "allowed_subscribers" (addresses with optional prefix lengths; empty:
// anyone). At most 64 clients, at most 10 new ones a second.
#ifndef VEXOIPCUDP_UDP_SINK_H
#define VEXOIPCUDP_UDP_SINK_H

#include <vexoipcudp/udp_datagram.h>
#include <vexoipcudp/udp_output_stream.h>
#include <vexoipcudp/udp_utils.h>

#include <vexoipcsdk/ipc_intf.h>

#include <vexosystemsdk/kernel_thread_looper.h>

#include <vexobase/configuration.h>
#include <vexobase/property_variable.h>

#include <vexo_dava/weak_object_ptr.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/types.h>
#include <vexo_util/sys/socket.h>

#include <chrono>
#include <map>
#include <mutex>
#include <vector>

namespace vexo
{
namespace ipc
{
namespace udp
{

/// What a sink refused or ignored.
struct tUDPSinkStatistics
{
    tUInt64 nSubscriptions = 0;
    tUInt64 nRenewals = 0;
    tUInt64 nResubscriptions = 0;
    tUInt64 nUnsubscriptions = 0;
    tUInt64 nRetired = 0;
    tUInt64 nRefusedNotAllowed = 0;
    tUInt64 nRefusedTooManyClients = 0;
    tUInt64 nRefusedTooFast = 0;
    tUInt64 nIgnored = 0;
};

class cUDPSink : public ant::IIPCSink, public base::ant::configuration<base::ant::IConfiguration>
{
public:
    typedef std::chrono::steady_clock::time_point tTimePoint;

    static constexpr tSize s_nMaxClients = 64;
    static constexpr tSize s_nMaxNewClientsPerSecond = 10;
    /// A client is retired after this long without "subscribe".
    static constexpr std::chrono::seconds s_tmClientTimeout{5};

    cUDPSink();
    ~cUDPSink() override;

    /**
     * Checks the properties, binds the socket and starts the accept thread.
     * ERR_INVALID_ARG for a "maximum_packet_size" outside 25..65507 or a
     * malformed "allowed_subscribers"; the socket's failure; ERR_UNEXPECTED
     * "Unable to create accept kernel thread".
     */
    tResult Open(ant::IClientRegistry& oRegistry, const tChar* strName) override;
    /// Stops and joins the accept thread, then closes the socket.
    tResult Close() override;

    /// One pass of the accept loop.
    tVoid AcceptClients();
    /// Handles one datagram from @p sSource received at @p tmNow; at most
    /// once a second it also retires stale clients.
    tVoid HandleDatagram(const tVoid* pData, tSize szSize, const tUDPClient& sSource,
                         tTimePoint tmNow);
    /// Retires the clients whose last "subscribe" is more than 5 s before @p tmNow.
    tVoid CheckStalledClients(tTimePoint tmNow);

    /// The registry and the socket without the accept thread, for a caller
    /// that feeds HandleDatagram itself; the properties are checked as by Open.
    tResult Prepare(ant::IClientRegistry& oRegistry);

    tSize GetClientCount() const;
    tBool HasClient(const tUDPClient& sClient) const;
    /// The bound port (the one chosen when "port" is 0).
    tInt GetBoundPort() const { return m_oSocket.GetPort(); }
    tUDPSinkStatistics GetStatistics() const;

private:
    struct tClientRecord
    {
        dava::ant::weak_object_ptr<cUDPOutputStream> pStream;
        tTimePoint tmLastSubscribe;
    };

    tVoid Subscribe(const tUDPClient& sClient, tTimePoint tmNow);
    tVoid Unsubscribe(const tUDPClient& sClient);
    /// A new stream for @p sClient handed to the registry.
    dava::ant::object_ptr<cUDPOutputStream> AddStream(const tUDPClient& sClient);
    tBool IsAllowed(tUInt32 nAddress) const;
    tBool TakeNewClientSlot(tTimePoint tmNow);
    tVoid MaybeCheckStalledClients(tTimePoint tmNow);
    tVoid WarnRefusal(const tChar* strWhy, const tUDPClient& sClient, tTimePoint tmNow);

    base::hollow::property_variable<vexo_util::cString> m_strInterface;
    base::hollow::property_variable<tUInt32> m_nPort;
    base::hollow::property_variable<tUInt32> m_nMaximumPacketSize;
    base::hollow::property_variable<vexo_util::cString> m_strAllowedSubscribers;

    vexo_util::cDatagramSocket m_oSocket;
    ant::IClientRegistry* m_pRegistry = nullptr;
    vexo_util::cString m_strName;
    std::vector<tSubnet> m_vecAllowed;
    tUInt32 m_nStreamPacketSize = 1400;

    mutable std::mutex m_oClientMutex;
    std::map<tUDPClient, tClientRecord> m_mapClients;
    tUDPSinkStatistics m_sStatistics;
    tTimePoint m_tmLastStallCheck{};
    tTimePoint m_tmNewClientWindow{};
    tSize m_nNewClientsInWindow = 0;
    tTimePoint m_tmLastRefusalWarning{};
    tBool m_bWarnedOnce = false;

    // Last: stopped and joined first.
    system::kernel_thread_looper m_oAcceptLooper;
};

} // namespace udp
} // namespace ipc
} // namespace vexo

#endif // VEXOIPCUDP_UDP_SINK_H
