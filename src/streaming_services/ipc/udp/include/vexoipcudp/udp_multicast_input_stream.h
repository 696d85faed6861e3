// The receiving side of the UDP multicast transport: it joins the group at
// "multicast_group" and "port", asks for the welcome message with
// "client_alive" (at Open and every 2 s until one came) and passes over
// every message before the first welcome message. The welcome message's
// source is the sink's: from then on only its datagrams are taken, any
// other is refused and counted (a sink that moves to another host needs a
// new stream). Closing sends nothing. A failed Open pauses about a second
// before it returns.
#ifndef VEXOIPCUDP_UDP_MULTICAST_INPUT_STREAM_H
#define VEXOIPCUDP_UDP_MULTICAST_INPUT_STREAM_H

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

class cUDPMulticastInputStream
    : public dava::catwo::object<ant::IIPCInputStream,
                                 base::ant::configuration<base::ant::IConfiguration>>
{
public:
    cUDPMulticastInputStream();

    tResult Read(tVoid* pBuffer, tSize szSize, tSize* pRead) const override;
    /**
     * Joins the group and asks for the welcome message. ERR_INVALID_ARG
     * "The address '%s' is not a multicast address"; socket, loop and
     * membership failures; ERR_DEVICE_IO "Unable to set read timeout on socket".
     */
    tResult Open(const tChar* strName) override;
    tResult WaitForData() const override;
    /// Logs the counts and closes the socket, which leaves the group.
    tResult Close() override;
    /**
     * Any thread: shuts the socket down for reading, so that a waiting
     * receive returns at once, and ends the pause of a failed Open; until
     * Close, a socket that Open makes is shut down as well.
     */
    tVoid Interrupt();

    tResult NotifyServer() const;
    /// One datagram to the group.
    tResult Write(const tVoid* pData, tSize szSize) const;
    /**
     * What WaitForData does with one received datagram from
     * @p nSourceAddress (network byte order) and @p nSourcePort: success
     * when it completed a message that may be read, ERR_TIMEOUT otherwise.
     */
    tResult TakeDatagram(const tVoid* pData, tSize szSize, tUInt32 nSourceAddress = 0,
                         tUInt16 nSourcePort = 0) const;

    tBool HasSeenWelcome() const { return m_bWelcomeSeen; }
    tUDPReceiveStatistics GetStatistics() const;
    tInt GetReceiveBufferSize() const { return m_nGrantedBufferSize; }
    tVoid SetOpenRetryPause(std::chrono::milliseconds tmPause) { m_tmOpenRetryPause = tmPause; }

protected:
    ~cUDPMulticastInputStream() override;

private:
    tResult FailOpen(const tResult& nResult);
    tVoid CloseSocket();

    base::hollow::property_variable<vexo_util::cString> m_strMulticastGroup;
    base::hollow::property_variable<tUInt32> m_nPort;
    base::hollow::property_variable<tBool> m_bMulticastLoop;

    mutable vexo_util::cDatagramSocket m_oSocket;
    sockets::cDescriptorInterrupt m_oInterrupt{sockets::cDescriptorInterrupt::ReadOnly};
    tUInt32 m_nGroup = 0;
    tInt m_nGroupPort = 0;
    tBool m_bOpen = false;
    mutable cUDPMessageReader m_oReader;
    mutable std::chrono::steady_clock::time_point m_tmLastNotification{};
    mutable tBool m_bWelcomeSeen = false;
    /// The source of the first welcome message: the sink.
    mutable tUInt32 m_nSinkAddress = 0;
    mutable tUInt16 m_nSinkPort = 0;
    tInt m_nGrantedBufferSize = 0;
    std::chrono::milliseconds m_tmOpenRetryPause{1000};
};

} // namespace udp
} // namespace ipc
} // namespace vexo

#endif // VEXOIPCUDP_UDP_MULTICAST_INPUT_STREAM_H
