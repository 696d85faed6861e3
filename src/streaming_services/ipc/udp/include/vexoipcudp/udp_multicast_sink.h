// The sending side of the UDP multicast transport: every message goes once
// to the group at "multicast_group" and "port" through one group stream.
// A receiver that has not seen the welcome message asks for it with
// "client_alive"; the sink then writes the welcome message to the whole
// group, at most once per 200 ms. When a send to the group fails, the
// message layer drops the group stream; the next accept pass adds a new one
// with a warning.
//
// Properties: "multicast_group" (must be set; 224.0.0.0 to 239.255.255.255),
// "port", "ip_multicast_loop" (default false) and "maximum_packet_size"
// (25..65507, default 1400).
#ifndef VEXOIPCUDP_UDP_MULTICAST_SINK_H
#define VEXOIPCUDP_UDP_MULTICAST_SINK_H

#include <vexoipcudp/udp_datagram.h>
#include <vexoipcudp/udp_output_stream.h>

#include <vexoipcsdk/ipc_intf.h>

#include <vexosystemsdk/kernel_thread_looper.h>

#include <vexobase/configuration.h>
#include <vexobase/property_variable.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/types.h>
#include <vexo_util/sys/socket.h>

#include <atomic>
#include <chrono>
#include <mutex>

namespace vexo
{
namespace ipc
{
namespace udp
{

struct tUDPMulticastSinkStatistics
{
    tUInt64 nWelcomes = 0;
    /// "client_alive" within 200 ms of the last welcome message.
    tUInt64 nWelcomesHeldBack = 0;
    /// Group streams added again after a failed send.
    tUInt64 nGroupStreamsRenewed = 0;
    tUInt64 nIgnored = 0;
};

class cUDPMulticastSink : public ant::IIPCSink,
                          public base::ant::configuration<base::ant::IConfiguration>
{
public:
    typedef std::chrono::steady_clock::time_point tTimePoint;

    static constexpr std::chrono::milliseconds s_tmWelcomeInterval{200};

    cUDPMulticastSink();
    ~cUDPMulticastSink() override;

    /**
     * Joins the group, hands the group stream to @p oRegistry and starts the
     * accept thread. ERR_INVALID_ARG for a group outside 224.0.0.0/4 or a
     * "maximum_packet_size" outside 25..65507; socket, loop and membership
     * failures; ERR_UNEXPECTED "Unable to create accept kernel thread".
     */
    tResult Open(ant::IClientRegistry& oRegistry, const tChar* strName) override;
    tResult Close() override;

    /// One pass of the accept loop.
    tVoid AcceptClients();
    /// Handles one datagram received at @p tmNow.
    tVoid HandleDatagram(const tVoid* pData, tSize szSize, tTimePoint tmNow);
    /// Adds a new group stream when the current one failed, at most once a second.
    tVoid RenewGroupStream();

    tInt GetBoundPort() const { return m_oSocket.GetPort(); }
    tUDPMulticastSinkStatistics GetStatistics() const;
    /// The current group stream, for tests.
    dava::ant::object_ptr<cUDPOutputStream> GetGroupStream() const;

private:
    tResult AddGroupStream();

    base::hollow::property_variable<vexo_util::cString> m_strMulticastGroup;
    base::hollow::property_variable<tUInt32> m_nPort;
    base::hollow::property_variable<tBool> m_bMulticastLoop;
    base::hollow::property_variable<tUInt32> m_nMaximumPacketSize;

    vexo_util::cDatagramSocket m_oSocket;
    ant::IClientRegistry* m_pRegistry = nullptr;
    vexo_util::cString m_strName;
    tUInt32 m_nGroup = 0;
    tUInt16 m_nGroupPort = 0;
    tUInt32 m_nStreamPacketSize = 1400;

    mutable std::mutex m_oMutex;
    dava::ant::object_ptr<cUDPOutputStream> m_pGroupStream;
    tUDPMulticastSinkStatistics m_sStatistics;
    tTimePoint m_tmLastWelcome{};
    tTimePoint m_tmLastRenewal{};
    tUInt64 m_nRenewals = 0;
    tBool m_bWelcomed = false;

    // Last: stopped and joined first.
    system::kernel_thread_looper m_oAcceptLooper;
};

} // namespace udp
} // namespace ipc
} // namespace vexo

#endif // VEXOIPCUDP_UDP_MULTICAST_SINK_H
