// What a receiving UDP stream counts: every message it delivers and every
// loss by its cause, so that nothing is lost silently.
#ifndef VEXOIPCUDP_UDP_STATISTICS_H
#define VEXOIPCUDP_UDP_STATISTICS_H

#include <vexo_util/core/string.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace ipc
{
namespace udp
{

struct tUDPReceiveStatistics
{
    /// Complete messages handed to the reader, and their bytes.
    tUInt64 nMessagesDelivered = 0;
    tUInt64 nBytesDelivered = 0;
    /// Messages given up incomplete (a datagram missing), and the bytes
    /// they had collected.
    tUInt64 nMessagesDropped = 0;
    tUInt64 nBytesDropped = 0;
    /// Complete messages not handed on: multicast messages before the
    /// welcome message.
    tUInt64 nMessagesPassedOver = 0;
    /// Datagrams taken into a message.
    tUInt64 nDatagramsTaken = 0;
    /// Datagrams refused: malformed, inconsistent with their message,
    /// repeated, or not for this receiver (such as a multicast message
    /// before the welcome message).
    tUInt64 nDatagramsRefused = 0;
    /// Datagrams the socket's receive buffer dropped before they were read.
    tUInt64 nDatagramsDroppedByBuffer = 0;
};

/// One line of the counts for the log.
inline vexo_util::cString format_statistics(const tUDPReceiveStatistics& sStatistics)
{
    return vexo_util::cString::Format(
        "messages delivered %llu (%llu bytes), dropped incomplete %llu (%llu bytes), passed over "
        "%llu; "
        "datagrams taken %llu, "
        "refused %llu, dropped by the receive buffer %llu",
        static_cast<unsigned long long>(sStatistics.nMessagesDelivered),
        static_cast<unsigned long long>(sStatistics.nBytesDelivered),
        static_cast<unsigned long long>(sStatistics.nMessagesDropped),
        static_cast<unsigned long long>(sStatistics.nBytesDropped),
        static_cast<unsigned long long>(sStatistics.nMessagesPassedOver),
        static_cast<unsigned long long>(sStatistics.nDatagramsTaken),
        static_cast<unsigned long long>(sStatistics.nDatagramsRefused),
        static_cast<unsigned long long>(sStatistics.nDatagramsDroppedByBuffer));
}

} // namespace udp
} // namespace ipc
} // namespace vexo

#endif // VEXOIPCUDP_UDP_STATISTICS_H
