/*
 * Collects datagrams from a socket into whole messages and hands each message out piece by piece.
 * ReadDatagram fills the receive buffer, Take feeds the collector and copies a completed message
 * into m_vecMessage, and Read consumes that message from m_szPosition on. Counts that the
 * collector or an open socket cannot supply, such as withheld messages and the drops of closed
 * sockets, are kept here and merged in GetStatistics.
 */
#include <vexoipcudp/udp_message_reader.h>

#include <vexoipcudp/udp_datagram.h>

#include <vexo_dava/exceptions.h>

#include <cstring>

namespace vexo
{
namespace ipc
{
namespace udp
{

cUDPMessageReader::cUDPMessageReader() : m_vecReceive(s_szReceiveBufferSize) {}

tVoid cUDPMessageReader::Clear()
{
    m_vecMessage.clear();
    m_szPosition = 0;
}

tResult cUDPMessageReader::ReadDatagram(vexo_util::cDatagramSocket& oSocket, tSize& szReceived,
                                        tUInt32* pSourceAddress, tUInt16* pSourcePort)
{
    szReceived = 0;
    tInt nReceived = 0;
    const tResult nRead = oSocket.Read(m_vecReceive.data(), static_cast<tInt>(m_vecReceive.size()),
                                       &nReceived, pSourceAddress, pSourcePort);
    if (nRead.IsFailed())
    {
        if (nRead == ERR_TIMEOUT)
        {
            return ERR_TIMEOUT;
        }
        return dava::kiwi::detail::annotate_result(nRead, __FILE__, __LINE__, __func__, "");
    }
    szReceived = static_cast<tSize>(nReceived);
    return ERR_NOERROR;
}

// ERR_TIMEOUT here also means that no message is complete yet, so a caller can treat it like a
// read without data.
tResult cUDPMessageReader::Take(const tVoid* pDatagram, tSize szSize)
{
    if (!m_oCollector.Push(pDatagram, szSize))
    {
        return ERR_TIMEOUT;
    }
    // AppendTo adds to the vector, so the old message and its read position have to go first.
    Clear();
    const tResult nAppended = m_oCollector.AppendTo(m_vecMessage);
    if (nAppended.IsFailed())
    {
        return dava::kiwi::detail::annotate_result(nAppended, __FILE__, __LINE__, __func__, "");
    }
    return ERR_NOERROR;
}

tResult cUDPMessageReader::Read(tVoid* pBuffer, tSize szSize, tSize* pRead)
{
    // All or nothing: with 3 bytes left, a request for 4 fails and the position stays where it is.
    if (Remaining() < szSize)
    {
        return ERR_END_OF_FILE;
    }
    if (szSize != 0)
    {
        if (pBuffer == nullptr)
        {
            return ERR_POINTER;
        }
        std::memcpy(pBuffer, Data(), szSize);
    }
    m_szPosition += szSize;
    if (pRead != nullptr)
    {
        *pRead = szSize;
    }
    return ERR_NOERROR;
}

tVoid cUDPMessageReader::CountWithheld()
{
    ++m_nWithheld;
    // The size has to be taken before Clear empties the message.
    m_nWithheldBytes += m_vecMessage.size();
    Clear();
}

// Call this while the socket is still open: its drop count can no longer be asked for afterwards.
tVoid cUDPMessageReader::NoteSocketClosed(const vexo_util::cDatagramSocket& oSocket)
{
    tUInt32 nDropped = 0;
    if (oSocket.GetHandle() > 0 && oSocket.GetDropCount(nDropped).IsOk())
    {
        m_nDroppedByClosedSockets += nDropped;
    }
}

// If the collector delivered 5 messages and 2 were withheld, this reports 3 delivered and 2 passed
// over.
tUDPReceiveStatistics
cUDPMessageReader::GetStatistics(const vexo_util::cDatagramSocket& oSocket) const
{
    tUDPReceiveStatistics sStatistics = m_oCollector.GetStatistics();
    sStatistics.nDatagramsRefused += m_nRefusedHere;
    // Its datagrams stay counted as taken.
    sStatistics.nMessagesDelivered -= m_nWithheld;
    sStatistics.nBytesDelivered -= m_nWithheldBytes;
    sStatistics.nMessagesPassedOver = m_nWithheld;
    tUInt32 nDropped = 0;
    sStatistics.nDatagramsDroppedByBuffer = m_nDroppedByClosedSockets;
    if (oSocket.GetHandle() > 0 && oSocket.GetDropCount(nDropped).IsOk())
    {
        sStatistics.nDatagramsDroppedByBuffer += nDropped;
    }
    return sStatistics;
}

} // namespace udp
} // namespace ipc
} // namespace vexo
