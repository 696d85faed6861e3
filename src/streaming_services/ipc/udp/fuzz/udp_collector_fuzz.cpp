// Fuzzes the collector with datagram sequences. Beside it runs a plain model
// of what may be delivered: a message only when each of its indices came
// once with the count and message length of its first datagram and the
// payloads add up to that length; what is delivered must be the model's
// bytes. The slots must stay within their bound.
#include "fuzz_datagrams.h"

#include <vexoipcudp/udp_collector.h>
#include <vexoipcudp/udp_datagram.h>

#include <vexo_util/std/log.h>

#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <vector>

namespace
{

using vexo::ipc::udp::tDatagramHeader;

// Handed to the collector at construction, and the base of the bound checked after each record.
constexpr std::size_t s_szRetainLimit = 1 << 20;

// Follows one message at a time: a valid datagram with another id discards what was gathered, so
// an earlier id that returns starts from nothing.
struct tModel
{
    bool bStarted = false;
    bool bClosed = false;
    std::int64_t nId = 0;
    std::uint32_t nCount = 0;
    std::uint32_t nLength = 0;
    std::uint64_t nCollected = 0;
    std::map<std::uint16_t, std::vector<std::uint8_t>> mapSlots;

    /// Whether the datagram completes a message.
    bool Take(const std::uint8_t* pDatagram, std::size_t szSize)
    {
        // Must come before the copy and the subtraction below, since szSize - 24 would wrap for a
        // shorter record.
        if (szSize < 24)
        {
            return false;
        }
        tDatagramHeader sHeader;
        std::memcpy(&sHeader, pDatagram, sizeof(sHeader));
        // Runs before any state changes, so a bad header cannot displace the current message.
        // Surplus bytes are allowed: a 30-byte datagram with payload length 4 uses bytes 24 to 27.
        if (sHeader.nPayloadLength > szSize - 24 || sHeader.nCount == 0 ||
            sHeader.nIndex >= sHeader.nCount || sHeader.nMessageLength == 0 ||
            sHeader.nMessageLength > vexo::ipc::udp::s_szMaxMessageSize)
        {
            return false;
        }
        // bStarted is needed because nId begins at 0, which may also be the first message's id.
        if (!bStarted || sHeader.nMessageId != nId)
        {
            bStarted = true;
            bClosed = false;
            nId = sHeader.nMessageId;
            nCount = sHeader.nCount;
            nLength = sHeader.nMessageLength;
            nCollected = 0;
            mapSlots.clear();
        }
        else if (sHeader.nCount != nCount || sHeader.nMessageLength != nLength)
        {
            // The slots gathered so far stay, so later datagrams that match can still complete the
            // message.
            return false;
        }
        // The sum is 64-bit, so it cannot wrap before the comparison with nLength.
        if (bClosed || mapSlots.count(sHeader.nIndex) != 0 ||
            nCollected + sHeader.nPayloadLength > nLength)
        {
            return false;
        }
        mapSlots[sHeader.nIndex].assign(pDatagram + 24, pDatagram + 24 + sHeader.nPayloadLength);
        nCollected += sHeader.nPayloadLength;
        if (mapSlots.size() != nCount)
        {
            return false;
        }
        // Closes the message even if the total falls short: count 2, length 10 and payloads of 4
        // and 5 give false, and the id stays refused until another one takes over.
        bClosed = true;
        return nCollected == nLength;
    }

    // Joins the payloads in index order, whatever their order of arrival, because the map is
    // sorted by key.
    std::vector<std::uint8_t> Bytes() const
    {
        std::vector<std::uint8_t> vecBytes;
        for (const auto& oSlot : mapSlots)
        {
            vecBytes.insert(vecBytes.end(), oSlot.second.begin(), oSlot.second.end());
        }
        return vecBytes;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t szSize)
{
    // A static initializer, so the logger is set once per process and not for each input.
    static const bool s_bQuiet = []
    {
        vexo_util::log::set_logger(vexo_util::log::logger());
        return true;
    }();
    (void)s_bQuiet;
    vexo::ipc::udp::cUDPCollector oCollector(s_szRetainLimit);
    tModel oModel;
    vexo_udp_fuzz::cRecords oRecords(pData, szSize);
    const std::uint8_t* pRecord = nullptr;
    std::size_t szRecord = 0;
    std::uint64_t nDelivered = 0;
    while (oRecords.Next(pRecord, szRecord))
    {
        // Both calls get every record, rejected ones included, so the two states advance in step.
        const bool bModel = oModel.Take(pRecord, szRecord);
        const bool bComplete = oCollector.Push(pRecord, szRecord);
        if (bModel != bComplete)
        {
            std::abort();
        }
        if (bComplete)
        {
            std::deque<std::uint8_t> dequeMessage;
            if (oCollector.AppendTo(dequeMessage).IsFailed() ||
                std::vector<std::uint8_t>(dequeMessage.begin(), dequeMessage.end()) !=
                    oModel.Bytes())
            {
                std::abort();
            }
            ++nDelivered;
        }
        // For a 1000-byte input the bound is 1048576 + 2000 + 65536 = 1116112 bytes.
        if (oCollector.GetRetainedBytes() > s_szRetainLimit + 2 * szSize + 65536)
        {
            std::abort();
        }
    }
    const auto& sStatistics = oCollector.GetStatistics();
    if (sStatistics.nMessagesDelivered != nDelivered)
    {
        std::abort();
    }
    return 0;
}
