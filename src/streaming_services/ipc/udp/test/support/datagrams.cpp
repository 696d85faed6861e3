/*
 * Builds and takes apart raw UDP datagrams for tests, and receives real ones on a loopback socket.
 * Cutting a message uses the same header-plus-payload layout that the two extracting functions
 * read back. The catcher binds first and then reports its address, so a sender can be pointed at
 * it before the datagrams are collected.
 */
#include "datagrams.h"

#include <cstring>

namespace vexo_udp_test
{

tBytes datagram(const tHeader& sHeader, const tBytes& vecPayload)
{
    tBytes vecDatagram(sizeof(tHeader) + vecPayload.size());
    std::memcpy(vecDatagram.data(), &sHeader, sizeof(tHeader));
    if (!vecPayload.empty())
    {
        std::memcpy(vecDatagram.data() + sizeof(tHeader), vecPayload.data(), vecPayload.size());
    }
    return vecDatagram;
}

// The count is rounded up: 10 bytes with szPayload 4 give (10 + 3) / 4 = 3 datagrams of 4, 4 and 2
// bytes. An empty message gives none. szPayload must not be 0, and the count must fit the 16-bit
// header fields.
std::vector<tBytes> cut(std::int64_t nId, const tBytes& vecMessage, std::size_t szPayload)
{
    std::vector<tBytes> vecDatagrams;
    const std::size_t nCount = (vecMessage.size() + szPayload - 1) / szPayload;
    for (std::size_t nIndex = 0; nIndex < nCount; ++nIndex)
    {
        const std::size_t szStart = nIndex * szPayload;
        const std::size_t szEnd = std::min(vecMessage.size(), szStart + szPayload);
        tHeader sHeader{nId,
                        static_cast<std::uint32_t>(szEnd - szStart),
                        static_cast<std::uint32_t>(vecMessage.size()),
                        static_cast<std::uint16_t>(nIndex),
                        static_cast<std::uint16_t>(nCount),
                        0};
        vecDatagrams.push_back(
            datagram(sHeader, tBytes(vecMessage.begin() + static_cast<long>(szStart),
                                     vecMessage.begin() + static_cast<long>(szEnd))));
    }
    return vecDatagrams;
}

// Copies the bytes out because a byte buffer need not be aligned for tHeader. The datagram must
// hold at least a full header, here and in payload_of.
tHeader header_of(const tBytes& vecDatagram)
{
    tHeader sHeader{};
    std::memcpy(&sHeader, vecDatagram.data(), sizeof(sHeader));
    return sHeader;
}

tBytes payload_of(const tBytes& vecDatagram)
{
    return tBytes(vecDatagram.begin() + sizeof(tHeader), vecDatagram.end());
}

cCatcher::cCatcher()
{
    // Port 0 lets the system pick a free port, which Address() then reads back from the socket.
    m_oSocket.Open(0, 0, vexo_util::cSocket::AddressToUInt32("127.0.0.1"));
    const int nSize = 8 * 1024 * 1024;
    m_oSocket.SetOption(vexo_util::cSocket::OL_SOCKET, vexo_util::cSocket::OI_RCVBUF, &nSize,
                        sizeof(nSize));
    m_oSocket.SetTimeout(5000000, -1);
}

vexo::ipc::udp::tUDPClient cCatcher::Address() const
{
    return vexo::ipc::udp::tUDPClient{vexo_util::cSocket::AddressToUInt32("127.0.0.1"),
                                      static_cast<std::uint16_t>(m_oSocket.GetPort())};
}

std::vector<tBytes> cCatcher::Catch(std::size_t nCount)
{
    std::vector<tBytes> vecCaught;
    // 64 KiB exceeds the largest UDP payload over IPv4, so no datagram is cut short here.
    tBytes vecBuffer(0x10000);
    while (vecCaught.size() < nCount)
    {
        tInt nReceived = 0;
        if (m_oSocket
                .Read(vecBuffer.data(), static_cast<tInt>(vecBuffer.size()), &nReceived, nullptr,
                      nullptr)
                .IsFailed())
        {
            // A timeout ends the collection like any other read failure, so callers must check how
            // many datagrams they got.
            break;
        }
        vecCaught.emplace_back(vecBuffer.begin(), vecBuffer.begin() + nReceived);
    }
    return vecCaught;
}

} // namespace vexo_udp_test
