// The datagram of the UDP transports: a 24-byte header before each slice of
// a message, in the host's byte order (little-endian on every platform the
// system runs on).
//
//   offset  0  int64   message id (all datagrams of one message alike)
//   offset  8  uint32  payload length (bytes after the header)
//   offset 12  uint32  message length (payload bytes of the whole message)
//   offset 16  uint16  datagram index, from 0
//   offset 18  uint16  datagram count
//   offset 20  4 bytes reserved, zero
#ifndef VEXOIPCUDP_UDP_DATAGRAM_H
#define VEXOIPCUDP_UDP_DATAGRAM_H

#include <vexoipcsdk/ipc_limits.h>

#include <vexo_util/core/types.h>

#include <cstring>

namespace vexo
{
namespace ipc
{
namespace udp
{

/// The bytes of the header before the payload.
constexpr tSize s_szDatagramHeaderSize = 24;
/// The largest datagram a receiving stream takes.
constexpr tSize s_szReceiveBufferSize = 0xFFFF;
/// The largest IPv4 UDP payload: the bounds of "maximum_packet_size".
constexpr tUInt32 s_nMinPacketSize = 25;
constexpr tUInt32 s_nMaxPacketSize = 65507;
/// The most datagrams one message may take (the 16-bit count).
constexpr tSize s_nMaxDatagramCount = 65535;
/// The most payload bytes a receiver collects for one message.
constexpr tSize s_szMaxMessageSize = ant::s_szMaxSampleBufferSize;

struct tDatagramHeader
{
    tInt64 nMessageId;
    tUInt32 nPayloadLength;
    tUInt32 nMessageLength;
    tUInt16 nIndex;
    tUInt16 nCount;
    tUInt32 nReserved;
};
static_assert(sizeof(tDatagramHeader) == s_szDatagramHeaderSize, "the header has no gaps");

/// The header at the start of @p pDatagram (at least 24 bytes).
inline tDatagramHeader read_header(const tVoid* pDatagram)
{
    tDatagramHeader sHeader;
    std::memcpy(&sHeader, pDatagram, sizeof(sHeader));
    return sHeader;
}

inline tVoid write_header(tVoid* pDatagram, const tDatagramHeader& sHeader)
{
    std::memcpy(pDatagram, &sHeader, sizeof(sHeader));
}

/// The destination of an output stream and the key of a sink's clients.
struct tUDPClient
{
    /// IPv4 address, network byte order.
    tUInt32 nAddress;
    /// Host byte order.
    tUInt16 nPort;

    bool operator<(const tUDPClient& sOther) const
    {
        return nAddress != sOther.nAddress ? nAddress < sOther.nAddress : nPort < sOther.nPort;
    }
    bool operator==(const tUDPClient& sOther) const
    {
        return nAddress == sOther.nAddress && nPort == sOther.nPort;
    }
};

/// The text of a control datagram: the bytes up to the first NUL, at most
/// @p szLimit of them.
inline std::size_t control_text_length(const tChar* pData, std::size_t szSize, std::size_t szLimit)
{
    const std::size_t szScan = szSize < szLimit ? szSize : szLimit;
    const tVoid* pNul = std::memchr(pData, 0, szScan);
    return pNul == nullptr ? szScan
                           : static_cast<std::size_t>(static_cast<const tChar*>(pNul) - pData);
}

} // namespace udp
} // namespace ipc
} // namespace vexo

#endif // VEXOIPCUDP_UDP_DATAGRAM_H
