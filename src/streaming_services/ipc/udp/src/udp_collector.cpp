/*
 * Assembles one message at a time from datagrams that may arrive out of order or repeated. Push
 * checks the header, files the payload in the slot of its index and returns true when the message
 * becomes complete; AppendTo then joins the slots in index order, once per message. A datagram
 * with a different message id starts the next message, and bytes still held for the current one
 * are counted as dropped. Slot buffers are reused from message to message.
 */
#include <vexoipcudp/udp_collector.h>

#include <vexoipcudp/udp_datagram.h>

#include <vexo_util/core/string.h>
#include <vexo_util/std/log.h>

#include <algorithm>

namespace vexo
{
namespace ipc
{
namespace udp
{

tVoid cUDPCollector::Refuse()
{
    ++m_sStatistics.nDatagramsRefused;
}

// A complete message that AppendTo has not fetched counts as dropped too; one already delivered or
// closed, or still without payload bytes, does not.
tVoid cUDPCollector::DropCurrent()
{
    if (m_bStarted && !m_bClosed && m_nCollectedBytes != 0)
    {
        // A flood of broken messages would write one line each.
        static const tResult s_nDrop(ERR_FAILED, "dropped data", __LINE__, __FILE__, __func__);
        for (const ant::detail::cFailureThrottle::tReport& sReport : m_oDropWarnings.Note(s_nDrop))
        {
            const vexo_util::cString strLine =
                sReport.nRepeats == 0
                    ? vexo_util::cString::Format("dropped %llu bytes of data",
                                                 static_cast<unsigned long long>(m_nCollectedBytes))
                    : vexo_util::cString::Format(
                          "dropped %llu bytes of data (%llu more messages dropped since the last "
                          "report)",
                          static_cast<unsigned long long>(m_nCollectedBytes),
                          static_cast<unsigned long long>(sReport.nRepeats));
            vexo_util::log::add_entry(vexo_util::log::Warning, strLine.GetPtr(),
                                      VEXO_UTIL_LOG_SOURCE);
        }
        // Counted outside the loop, so the statistics stay exact when the throttle yields no
        // report.
        ++m_sStatistics.nMessagesDropped;
        m_sStatistics.nBytesDropped += m_nCollectedBytes;
    }
    m_nCollectedBytes = 0;
    m_bComplete = false;
}

tVoid cUDPCollector::TrimSlots()
{
    if (m_szRetained <= m_szRetainLimit)
    {
        return;
    }
    for (std::vector<tUInt8>& vecSlot : m_vecSlots)
    {
        // Swapping with an empty vector gives the memory back, which clear() would not. The old
        // payloads are no longer needed: the previous message was delivered or dropped before
        // this.
        std::vector<tUInt8>().swap(vecSlot);
    }
    m_szRetained = 0;
}

tVoid cUDPCollector::StartNewMessage(tInt64 nId, tSize szCount, tSize szLength)
{
    DropCurrent();
    TrimSlots();
    m_bStarted = true;
    m_bClosed = false;
    m_nCurrentId = nId;
    m_nCount = std::min(szCount, s_nMaxDatagramCount);
    m_szMessageLength = szLength;
    if (m_vecSlots.size() < m_nCount)
    {
        m_vecSlots.resize(m_nCount);
    }
    // Slots keep the payloads of earlier messages, so these flags alone tell which slots belong to
    // the current one.
    m_vecTaken.assign(m_vecSlots.size(), 0);
    m_nTaken = 0;
}

tBool cUDPCollector::Push(const tVoid* pDatagram, tSize szLength)
{
    if (pDatagram == nullptr || szLength < s_szDatagramHeaderSize)
    {
        Refuse();
        return false;
    }
    const tDatagramHeader sHeader = read_header(pDatagram);
    // The subtraction cannot wrap, since shorter datagrams were refused above. Bytes after the
    // stated payload are ignored.
    if (sHeader.nPayloadLength > szLength - s_szDatagramHeaderSize || sHeader.nCount == 0 ||
        sHeader.nIndex >= sHeader.nCount || sHeader.nMessageLength == 0 ||
        sHeader.nMessageLength > s_szMaxMessageSize)
    {
        Refuse();
        return false;
    }
    if (!m_bStarted || sHeader.nMessageId != m_nCurrentId)
    {
        StartNewMessage(sHeader.nMessageId, sHeader.nCount, sHeader.nMessageLength);
    }
    else if (sHeader.nCount != m_nCount || sHeader.nMessageLength != m_szMessageLength)
    {
        Refuse();
        return false;
    }
    // A payload that would exceed the announced length leaves its index untaken, so the message
    // stays incomplete unless a fitting datagram for that index follows.
    if (m_bClosed || m_vecTaken[sHeader.nIndex] != 0 ||
        m_nCollectedBytes + sHeader.nPayloadLength > m_szMessageLength)
    {
        Refuse();
        return false;
    }

    std::vector<tUInt8>& vecSlot = m_vecSlots[sHeader.nIndex];
    const tSize szCapacity = vecSlot.capacity();
    const tUInt8* pPayload = static_cast<const tUInt8*>(pDatagram) + s_szDatagramHeaderSize;
    vecSlot.assign(pPayload, pPayload + sHeader.nPayloadLength);
    m_szRetained += vecSlot.capacity() - szCapacity;
    m_vecTaken[sHeader.nIndex] = 1;
    ++m_nTaken;
    m_nCollectedBytes += sHeader.nPayloadLength;
    ++m_sStatistics.nDatagramsTaken;
    if (m_nTaken != m_nCount)
    {
        return false;
    }
    // For a length of 2000 in two datagrams, payloads of 1376 and 624 complete the message; 1376
    // and 600 make only 1976, and it is dropped.
    if (m_nCollectedBytes != m_szMessageLength)
    {
        // Every index came, yet the bytes do not add up: never delivered.
        DropCurrent();
        m_bClosed = true;
        return false;
    }
    m_bComplete = true;
    return true;
}

template <typename F>
tResult cUDPCollector::Deliver(F&& fnAppend)
{
    if (!m_bComplete)
    {
        return ERR_END_OF_FILE;
    }
    for (tSize nIndex = 0; nIndex < m_nCount; ++nIndex)
    {
        const std::vector<tUInt8>& vecSlot = m_vecSlots[nIndex];
        fnAppend(vecSlot.data(), vecSlot.size());
    }
    ++m_sStatistics.nMessagesDelivered;
    m_sStatistics.nBytesDelivered += m_nCollectedBytes;
    m_nCollectedBytes = 0;
    m_bComplete = false;
    // Until a different id arrives, Push refuses every datagram of this message, and another
    // AppendTo gets ERR_END_OF_FILE.
    m_bClosed = true;
    return ERR_NOERROR;
}

tResult cUDPCollector::AppendTo(std::deque<tUInt8>& dequeTarget)
{
    return Deliver([&](const tUInt8* pData, tSize szSize)
                   { dequeTarget.insert(dequeTarget.end(), pData, pData + szSize); });
}

tResult cUDPCollector::AppendTo(std::vector<tUInt8>& vecTarget)
{
    return Deliver([&](const tUInt8* pData, tSize szSize)
                   { vecTarget.insert(vecTarget.end(), pData, pData + szSize); });
}

} // namespace udp
} // namespace ipc
} // namespace vexo
