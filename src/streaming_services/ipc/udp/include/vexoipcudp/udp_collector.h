// Puts the datagrams of one message back together:
//
//     cUDPCollector oCollector;
//     if (oCollector.Push(pDatagram, szReceived))    // completes a message
//         oCollector.AppendTo(dequeMessage);
//
// A datagram of another message id ends the current message (an incomplete
// one is dropped with a warning; within 5 s of the last such warning a drop
// is only counted, and the next warning carries the count). A datagram the header of which does not
// fit what it carries or the message's first datagram is refused and
// counted, never taken: under 24 bytes, a payload longer than the bytes
// received, count 0, an index not below the count, a count or message length
// differing from the message's first datagram, a message over 256 MiB, or a
// payload that would take the message beyond its length. A message is
// delivered only when every index came once and the payloads add up to the
// message length. Slots are reused from message to message; what they keep
// between messages is bounded.
#ifndef VEXOIPCUDP_UDP_COLLECTOR_H
#define VEXOIPCUDP_UDP_COLLECTOR_H

#include <vexoipcudp/udp_datagram.h>
#include <vexoipcudp/udp_statistics.h>

#include <vexoipcsdk/transport/failure_throttle.h>

#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <cstdint>
#include <deque>
#include <vector>

namespace vexo
{
namespace ipc
{
namespace udp
{

class cUDPCollector
{
    static constexpr tSize s_szDefaultRetainLimit = s_szMaxMessageSize + s_szReceiveBufferSize;

public:
    /// Between messages the slots keep at most @p szRetainLimit bytes
    /// (by default one message of the largest size).
    explicit cUDPCollector(tSize szRetainLimit = s_szDefaultRetainLimit)
        : m_szRetainLimit(szRetainLimit)
    {
    }

    /// Takes one received datagram; true when it completes the current message.
    tBool Push(const tVoid* pDatagram, tSize szLength);
    /// Starts collecting message @p nId of @p szCount datagrams and
    /// @p szLength bytes; an incomplete current message is dropped.
    tVoid StartNewMessage(tInt64 nId, tSize szCount, tSize szLength);
    /// Appends the completed message's bytes in index order; ERR_END_OF_FILE
    /// when no complete message is held.
    tResult AppendTo(std::deque<tUInt8>& dequeTarget);
    /// The same into a byte vector, which keeps its capacity between messages.
    tResult AppendTo(std::vector<tUInt8>& vecTarget);

    /// Counts so far.
    const tUDPReceiveStatistics& GetStatistics() const { return m_sStatistics; }
    /// Replaces the period of the drop warnings and its clock.
    tVoid ConfigureDropWarnings(std::chrono::nanoseconds tmPeriod,
                                ant::detail::cFailureThrottle::tClock fnClock)
    {
        m_oDropWarnings.Configure(tmPeriod, std::move(fnClock));
    }
    /// Bytes the slots hold on to, for the bound on memory.
    tSize GetRetainedBytes() const { return m_szRetained; }

private:
    tVoid Refuse();
    tVoid DropCurrent();
    /// Gives back the slots the current message does not use when they keep
    /// more than one message may need.
    tVoid TrimSlots();
    /// Hands the complete message to @p fnAppend(data, size) slot by slot.
    template <typename F>
    tResult Deliver(F&& fnAppend);

    std::vector<std::vector<tUInt8>> m_vecSlots;
    /// Per slot: taken for the current message.
    std::vector<tUInt8> m_vecTaken;
    tSize m_nTaken = 0;
    tInt64 m_nCurrentId = -1;
    tBool m_bStarted = false;
    tBool m_bComplete = false;
    /// Delivered or given up: later datagrams of the id are refused.
    tBool m_bClosed = false;
    tSize m_nCount = 0;
    tSize m_szMessageLength = 0;
    tUInt64 m_nCollectedBytes = 0;
    tSize m_szRetained = 0;
    tSize m_szRetainLimit;
    tUDPReceiveStatistics m_sStatistics;
    ant::detail::cFailureThrottle m_oDropWarnings;
};

} // namespace udp
} // namespace ipc
} // namespace vexo

#endif // VEXOIPCUDP_UDP_COLLECTOR_H
