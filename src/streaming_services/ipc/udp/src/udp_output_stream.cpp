/*
 * Cuts messages into datagrams and sends them to one destination. OpenMessage picks an id, Write
 * fills datagrams behind a blank header, and CloseMessage completes the headers and sends
 * everything, since the datagram count and the message length are not known earlier. A second
 * stream type forwards the same calls to another stream and can close itself after one message.
 * Close just sets a flag that later calls check.
 */
#include <vexoipcudp/udp_output_stream.h>

#include <vexo_dava/exceptions.h>
#include <vexo_util/core/string.h>

#include <algorithm>
#include <chrono>
#include <limits>

namespace vexo
{
namespace ipc
{
namespace udp
{

// The limit is raised to the header plus one byte if needed. Without room for payload, Write would
// make no progress on its data.
cUDPOutputStream::cUDPOutputStream(tUDPClient sDestination, vexo_util::cDatagramSocket& oSocket,
                                   tUInt32 nMaximumPacketSize)
    : m_sDestination(sDestination), m_oSocket(oSocket),
      m_szMaximumPacketSize(std::max<tSize>(nMaximumPacketSize, s_szDatagramHeaderSize + 1))
{
}

// The id is the wall clock in nanoseconds, but at least one above the last: if that was 1000 and
// the clock says 990, the id is 1001. A clock set back therefore cannot repeat an id of this
// stream.
tResult cUDPOutputStream::OpenMessage()
{
    const tInt64 nNow = std::chrono::duration_cast<std::chrono::nanoseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
    // Receivers tell messages apart by their id alone.
    m_nMessageId = std::max(nNow, m_nLastMessageId + 1);
    m_nLastMessageId = m_nMessageId;
    m_nMessageLength = 0;
    // Just the count is reset; the datagram vectors keep their memory for the next message.
    m_nUsed = 0;
    m_bOverflow = false;
    return ERR_NOERROR;
}

tResult cUDPOutputStream::Write(const tVoid* pData, tSize szSize, tSize* pWritten)
{
    if (m_bClosed.load())
    {
        return ERR_END_OF_FILE;
    }
    if (pData == nullptr && szSize != 0)
    {
        return ERR_POINTER;
    }
    // Counted in full even after an overflow, so CloseMessage can report the real size.
    m_nMessageLength += szSize;
    const tUInt8* pBytes = static_cast<const tUInt8*>(pData);
    tSize szLeft = szSize;
    // With room for 10 payload bytes, a write of 25 gives datagrams of 10, 10 and 5, and a
    // following write of 3 extends the last to 8. On overflow the remaining data is dropped and
    // Write still succeeds; CloseMessage reports the error.
    while (szLeft != 0 && !m_bOverflow)
    {
        if (m_nUsed == 0 || m_vecDatagrams[m_nUsed - 1].size() >= m_szMaximumPacketSize)
        {
            if (m_nUsed == s_nMaxDatagramCount)
            {
                m_bOverflow = true;
                break;
            }
            if (m_nUsed == m_vecDatagrams.size())
            {
                m_vecDatagrams.emplace_back();
                m_vecDatagrams.back().reserve(m_szMaximumPacketSize);
            }
            // Zeros reserve the header's place until CloseMessage fills it in.
            m_vecDatagrams[m_nUsed].assign(s_szDatagramHeaderSize, 0);
            ++m_nUsed;
        }
        // Taken after emplace_back, which may move the vectors and would invalidate an earlier
        // reference.
        std::vector<tUInt8>& vecDatagram = m_vecDatagrams[m_nUsed - 1];
        const tSize szTake = std::min(szLeft, m_szMaximumPacketSize - vecDatagram.size());
        vecDatagram.insert(vecDatagram.end(), pBytes, pBytes + szTake);
        pBytes += szTake;
        szLeft -= szTake;
    }
    if (pWritten != nullptr)
    {
        *pWritten = szSize;
    }
    return ERR_NOERROR;
}

tResult cUDPOutputStream::CloseMessage()
{
    // Checked before the casts below, because the header holds the message length in 32 bits.
    // Nothing has been sent at this point, so an oversized message is dropped whole. An empty
    // message has no datagrams and succeeds without sending.
    if (m_bOverflow || m_nMessageLength > std::numeric_limits<tUInt32>::max())
    {
        return tResult(ERR_OUT_OF_RANGE,
                       vexo_util::cString::Format(
                           "A message of %llu bytes needs more than %u datagrams of %u bytes",
                           static_cast<unsigned long long>(m_nMessageLength),
                           static_cast<unsigned>(s_nMaxDatagramCount),
                           static_cast<unsigned>(m_szMaximumPacketSize))
                           .GetPtr(),
                       __LINE__, __FILE__, __func__);
    }
    for (tSize nIndex = 0; nIndex < m_nUsed; ++nIndex)
    {
        std::vector<tUInt8>& vecDatagram = m_vecDatagrams[nIndex];
        tDatagramHeader sHeader;
        sHeader.nMessageId = m_nMessageId;
        sHeader.nPayloadLength = static_cast<tUInt32>(vecDatagram.size() - s_szDatagramHeaderSize);
        sHeader.nMessageLength = static_cast<tUInt32>(m_nMessageLength);
        sHeader.nIndex = static_cast<tUInt16>(nIndex);
        sHeader.nCount = static_cast<tUInt16>(m_nUsed);
        sHeader.nReserved = 0;
        write_header(vecDatagram.data(), sHeader);
        const tResult nSent =
            m_oSocket.Write(m_sDestination.nAddress, m_sDestination.nPort, vecDatagram.data(),
                            static_cast<tInt>(vecDatagram.size()), nullptr);
        if (nSent.IsFailed())
        {
            // The first failure ends the message, and its remaining datagrams are not sent. The
            // flag tells the owner that the stream needs replacing.
            m_bFailed = true;
            return dava::kiwi::detail::annotate_result(nSent, __FILE__, __LINE__, __func__, "");
        }
    }
    return ERR_NOERROR;
}

// Blocks further writes, but data already written still goes out with CloseMessage.
tVoid cUDPOutputStream::Close()
{
    m_bClosed = true;
}

cForwardingOutputStream::cForwardingOutputStream(
    const dava::ant::object_ptr<ant::IIPCOutputStream>& pTarget, tBool bSingleMessage)
    : m_pTarget(pTarget), m_bSingleMessage(bSingleMessage)
{
}

// A missing target is treated like a closed stream.
tResult cForwardingOutputStream::OpenMessage()
{
    if (m_bClosed.load() || !m_pTarget)
    {
        return ERR_END_OF_FILE;
    }
    return m_pTarget->OpenMessage();
}

tResult cForwardingOutputStream::Write(const tVoid* pData, tSize szSize, tSize* pWritten)
{
    if (m_bClosed.load() || !m_pTarget)
    {
        return ERR_END_OF_FILE;
    }
    return m_pTarget->Write(pData, szSize, pWritten);
}

// Does not check m_bClosed, so a message begun before Close is still finished at the target.
tResult cForwardingOutputStream::CloseMessage()
{
    if (!m_pTarget)
    {
        return ERR_END_OF_FILE;
    }
    if (m_bSingleMessage)
    {
        // Set before the target sends, so no second message gets through, even if this one fails.
        m_bClosed = true;
    }
    return m_pTarget->CloseMessage();
}

tVoid cForwardingOutputStream::Close()
{
    m_bClosed = true;
}

} // namespace udp
} // namespace ipc
} // namespace vexo
