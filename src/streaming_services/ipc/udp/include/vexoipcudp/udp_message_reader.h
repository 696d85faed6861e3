// The receiving half both UDP input streams share: one datagram at a time
// from their socket into the collector, the completed message into a read
// buffer that the message layer reads field by field, and the counts of
// every delivery and loss.
//
//     cUDPMessageReader oReader;
//     nResult = oReader.ReceiveWith(oSocket, [&](const tVoid* pData, tSize szSize, tUInt32,
//     tUInt16)
//                                   { return oReader.Take(pData, szSize); });  // ERR_TIMEOUT: not
//                                   complete yet
//     oReader.Read(pField, 4, nullptr);       // ERR_END_OF_FILE when fewer bytes remain
#ifndef VEXOIPCUDP_UDP_MESSAGE_READER_H
#define VEXOIPCUDP_UDP_MESSAGE_READER_H

#include <vexoipcudp/udp_collector.h>
#include <vexoipcudp/udp_statistics.h>

#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>
#include <vexo_util/sys/socket.h>

#include <vector>

namespace vexo
{
namespace ipc
{
namespace udp
{

class cUDPMessageReader
{
public:
    cUDPMessageReader();

    /// Discards what is left of the current message.
    tVoid Clear();
    /// Only reads one datagram into the receive buffer (ERR_TIMEOUT when the
    /// wait ended empty), with its source where asked (address in network
    /// byte order, port in host order).
    tResult ReadDatagram(vexo_util::cDatagramSocket& oSocket, tSize& szReceived,
                         tUInt32* pSourceAddress = nullptr, tUInt16* pSourcePort = nullptr);
    const tUInt8* ReceivedDatagram() const { return m_vecReceive.data(); }
    /// Reads one datagram and hands it with its source to
    /// @p fnTake(data, size, address, port); the read's failure otherwise.
    template <typename TAKE>
    tResult ReceiveWith(vexo_util::cDatagramSocket& oSocket, TAKE&& fnTake)
    {
        tSize szReceived = 0;
        tUInt32 nSourceAddress = 0;
        tUInt16 nSourcePort = 0;
        const tResult nRead = ReadDatagram(oSocket, szReceived, &nSourceAddress, &nSourcePort);
        if (nRead.IsFailed())
        {
            return nRead;
        }
        return fnTake(ReceivedDatagram(), szReceived, nSourceAddress, nSourcePort);
    }
    /// Takes a datagram: success when it completed a message, which is then
    /// ready to read; ERR_TIMEOUT when no message is complete yet.
    tResult Take(const tVoid* pDatagram, tSize szSize);
    /// Exactly @p szSize bytes of the message, or ERR_END_OF_FILE taking nothing.
    tResult Read(tVoid* pBuffer, tSize szSize, tSize* pRead);
    /// Bytes of the current message not read yet.
    tSize Remaining() const { return m_vecMessage.size() - m_szPosition; }
    /// The bytes of the current message not read yet.
    const tUInt8* Data() const { return m_vecMessage.data() + m_szPosition; }

    /// Counts a datagram passed over without the collector.
    tVoid CountRefused() { ++m_nRefusedHere; }
    /// Takes back a delivered message that the stream does not pass on
    /// (a multicast message before the welcome message).
    tVoid CountWithheld();
    /// Notes the receive buffer drops of a socket before it is closed.
    tVoid NoteSocketClosed(const vexo_util::cDatagramSocket& oSocket);
    tUDPReceiveStatistics GetStatistics(const vexo_util::cDatagramSocket& oSocket) const;

private:
    cUDPCollector m_oCollector;
    std::vector<tUInt8> m_vecReceive;
    std::vector<tUInt8> m_vecMessage;
    tSize m_szPosition = 0;
    tUInt64 m_nRefusedHere = 0;
    tUInt64 m_nWithheld = 0;
    tUInt64 m_nWithheldBytes = 0;
    tUInt64 m_nDroppedByClosedSockets = 0;
};

} // namespace udp
} // namespace ipc
} // namespace vexo

#endif // VEXOIPCUDP_UDP_MESSAGE_READER_H
