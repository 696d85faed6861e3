// The receiving side of the UDP unicast transport: it subscribes to the
// sink at "host" and "port" (three "subscribe" datagrams at Open, one every
// 2 s while waiting), puts the datagrams back together and hands one message
// at a time to the message layer; Close unsubscribes three times.
//
//     auto pInput = make_object_ptr<cUDPInputStream>();
//     set_property<cString>(*pInput, "host", "127.0.0.1");
//     set_property<tUInt32>(*pInput, "port", 5000);
//     pInput->Open("receiver");
//     while (pInput->WaitForData() == ERR_TIMEOUT) {}
//     pInput->Read(&nId, 4, nullptr);
//
// An empty "host" is the local host. A failed Open pauses about a second
// before it returns, so that a misconfigured receiver does not spin. Only
// datagrams from the sink's address and port are taken; the others are
// refused and counted (on the loopback network any loopback address is the
// sink's).
#ifndef VEXOIPCUDP_UDP_INPUT_STREAM_H
#define VEXOIPCUDP_UDP_INPUT_STREAM_H

#include <vexoipcudp/udp_message_reader.h>
#include <vexoipcudp/udp_statistics.h>

#include <vexoipcsockets/descriptor_interrupt.h>

#include <vexoipcsdk/ipc_intf.h>

#include <vexobase/configuration.h>
#include <vexobase/property_variable.h>

#include <vexo_dava/object.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/types.h>
#include <vexo_util/sys/socket.h>

#include <chrono>

namespace vexo
{
namespace ipc
{
namespace udp
{

class cUDPInputStream
    : public dava::catwo::object<ant::IIPCInputStream,
                                 base::ant::configuration<base::ant::IConfiguration>>
{
public:
    cUDPInputStream();

    tResult Read(tVoid* pBuffer, tSize szSize, tSize* pRead) const override;
    /**
     * Binds an ephemeral port and subscribes. ERR_NOT_FOUND "Unable to
     * resolve host '%s'", ERR_INVALID_ARG for a port above 65535, the
     * socket's failure, ERR_DEVICE_IO "Unable to set read timeout on socket".
     */
    tResult Open(const tChar* strName) override;
    tResult WaitForData() const override;
    /// Unsubscribes three times, logs the counts and closes the socket.
    tResult Close() override;
    /**
     * Any thread: shuts the socket down for reading, so that a waiting
     * receive returns at once, and ends the pause of a failed Open; until
     * Close, a socket that Open makes is shut down as well.
     */
    tVoid Interrupt();

    tResult Subscribe() const;
    tResult Unsubscribe() const;
    /// One datagram to the sink.
    tResult Write(const tVoid* pData, tSize szSize) const;
    /**
     * As WaitForData for a datagram at hand from @p nSourceAddress (network
     * byte order) and @p nSourcePort: one that does not come from the
     * subscribed sink's address and port is refused and counted
     * (ERR_TIMEOUT), whatever it holds.
     */
    tResult TakeDatagram(const tVoid* pData, tSize szSize, tUInt32 nSourceAddress,
                         tUInt16 nSourcePort) const;

    /// Counts since construction.
    tUDPReceiveStatistics GetStatistics() const;
    /// The receive buffer size the system granted at the last Open.
    tInt GetReceiveBufferSize() const { return m_nGrantedBufferSize; }
    /// A receive buffer of this size instead of the raised one (0: raise it).
    tVoid SetReceiveBufferSize(tInt nSize) { m_nWantedBufferSize = nSize; }
    /// The pause after a failed Open.
    tVoid SetOpenRetryPause(std::chrono::milliseconds tmPause) { m_tmOpenRetryPause = tmPause; }
    /// The local port subscriptions leave from.
    tInt GetLocalPort() const { return m_oSocket.GetPort(); }

protected:
    ~cUDPInputStream() override;

private:
    tResult FailOpen(const tResult& nResult);
    tVoid CloseSocket();

    base::hollow::property_variable<vexo_util::cString> m_strHost;
    base::hollow::property_variable<tUInt32> m_nPort;

    mutable vexo_util::cDatagramSocket m_oSocket;
    sockets::cDescriptorInterrupt m_oInterrupt{sockets::cDescriptorInterrupt::ReadOnly};
    tUInt32 m_nSinkAddress = 0;
    tInt m_nSinkPort = 0;
    tBool m_bOpen = false;
    mutable cUDPMessageReader m_oReader;
    mutable std::chrono::steady_clock::time_point m_tmLastSubscription{};
    tInt m_nWantedBufferSize = 0;
    tInt m_nGrantedBufferSize = 0;
    std::chrono::milliseconds m_tmOpenRetryPause{1000};
};

} // namespace udp
} // namespace ipc
} // namespace vexo

#endif // VEXOIPCUDP_UDP_INPUT_STREAM_H
