// The sending stream of one destination: the message layer writes a message
// as OpenMessage, Write calls and CloseMessage; CloseMessage cuts it into
// datagrams of at most the maximum packet size (header included) and sends
// them through the sink's socket in index order.
//
//     auto pStream = make_object_ptr<cUDPOutputStream>(sClient, oSocket, 1400);
//     pStream->OpenMessage();  pStream->Write(p, n, nullptr);  pStream->CloseMessage();
//
// Message ids are the system-clock time in nanoseconds, raised above the
// last id when the clock has not moved on (or went back). Datagram buffers
// are kept from message to message. A closed stream refuses writes with
// ERR_END_OF_FILE; a failed send marks the stream failed.
#ifndef VEXOIPCUDP_UDP_OUTPUT_STREAM_H
#define VEXOIPCUDP_UDP_OUTPUT_STREAM_H

#include <vexoipcudp/udp_datagram.h>

#include <vexoipcsdk/ipc_intf.h>

#include <vexo_dava/object.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>
#include <vexo_util/sys/socket.h>

#include <atomic>
#include <vector>

namespace vexo
{
namespace ipc
{
namespace udp
{

class cUDPOutputStream : public dava::catwo::object<ant::IIPCOutputStream>
{
public:
    /// @p nMaximumPacketSize counts the 24 header bytes; the sink checks it.
    cUDPOutputStream(tUDPClient sDestination, vexo_util::cDatagramSocket& oSocket,
                     tUInt32 nMaximumPacketSize);

    tResult Write(const tVoid* pData, tSize szSize, tSize* pWritten) override;
    tResult OpenMessage() override;
    /// ERR_OUT_OF_RANGE for a message beyond 65,535 datagrams or 4 GiB - 1
    /// bytes; a failed send ends the message with its result.
    tResult CloseMessage() override;

    /// Every later Write fails with ERR_END_OF_FILE.
    tVoid Close();
    tBool IsClosed() const { return m_bClosed.load(); }
    /// A send of CloseMessage failed.
    tBool HasFailed() const { return m_bFailed.load(); }
    const tUDPClient& GetDestination() const { return m_sDestination; }
    tInt64 GetMessageId() const { return m_nMessageId; }
    /// The datagrams of the open message.
    tSize GetDatagramCount() const { return m_nUsed; }

protected:
    ~cUDPOutputStream() override = default;

private:
    const tUDPClient m_sDestination;
    vexo_util::cDatagramSocket& m_oSocket;
    const tSize m_szMaximumPacketSize;
    std::atomic<tBool> m_bClosed{false};
    std::atomic<tBool> m_bFailed{false};
    tInt64 m_nMessageId = 0;
    tInt64 m_nLastMessageId = 0;
    tUInt64 m_nMessageLength = 0;
    /// More datagrams than a message may have: the bytes are counted, not kept.
    tBool m_bOverflow = false;
    /// The datagram buffers; the first m_nUsed belong to the open message.
    std::vector<std::vector<tUInt8>> m_vecDatagrams;
    tSize m_nUsed = 0;
};

/// Forwards to another output stream until closed; closing it leaves the
/// target alone. A single-message stream closes itself when its first
/// message is closed, so that nothing but that message goes through it.
class cForwardingOutputStream : public dava::catwo::object<ant::IIPCOutputStream>
{
public:
    explicit cForwardingOutputStream(const dava::ant::object_ptr<ant::IIPCOutputStream>& pTarget,
                                     tBool bSingleMessage = false);

    tResult Write(const tVoid* pData, tSize szSize, tSize* pWritten) override;
    tResult OpenMessage() override;
    tResult CloseMessage() override;
    tVoid Close();
    tBool IsClosed() const { return m_bClosed.load(); }

protected:
    ~cForwardingOutputStream() override = default;

private:
    dava::ant::object_ptr<ant::IIPCOutputStream> m_pTarget;
    const tBool m_bSingleMessage;
    std::atomic<tBool> m_bClosed{false};
};

} // namespace udp
} // namespace ipc
} // namespace vexo

#endif // VEXOIPCUDP_UDP_OUTPUT_STREAM_H
