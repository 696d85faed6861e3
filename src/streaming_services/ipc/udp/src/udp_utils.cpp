/*
 * Validates settings for the UDP transport and applies some of them to sockets. The functions keep
 * no state between calls, so they can run in any order. Three of them check or parse configuration
 * values and answer bad input with ERR_INVALID_ARG and a message naming the value; the other two
 * change options on a socket that the caller supplies. A receive buffer that stays too small is
 * only logged, not treated as a failure.
 */
#include <vexoipcudp/udp_utils.h>

#include <vexoipcudp/udp_datagram.h>

#include <vexo_util/std/log.h>

#include <arpa/inet.h>

#include <cstdlib>
#include <string>

namespace vexo
{
namespace ipc
{
namespace udp
{

using vexo_util::cSocket;
using vexo_util::cString;

tResult check_multicast_ip(const cString& strAddress)
{
    const tUInt32 nAddress = cSocket::AddressToUInt32(strAddress);
    const tUInt32 nFirst = nAddress & 0xFFU;
    if (nFirst >= 224 && nFirst <= 239)
    {
        return ERR_NOERROR;
    }
    return tResult(
        ERR_INVALID_ARG,
        cString::Format("The address '%s' is not a multicast address", strAddress.GetPtr())
            .GetPtr(),
        __LINE__, __FILE__, __func__);
}

tResult set_ip_multicast_loop(vexo_util::cDatagramSocket& oSocket, tBool bEnable)
{
    const tInt nValue = bEnable ? 1 : 0;
    if (oSocket.SetOption(cSocket::OL_IPPROTO_IP, cSocket::OI_IP_MULTICAST_LOOP, &nValue,
                          static_cast<tInt>(sizeof(nValue))) < 0)
    {
        return ERR_UNEXPECTED;
    }
    return ERR_NOERROR;
}

tResult setup_receive_buffer(vexo_util::cDatagramSocket& oSocket, tInt* pGranted)
{
    constexpr tInt nOneMiB = 1024 * 1024;
    tInt nSize = 0;
    tInt nLength = static_cast<tInt>(sizeof(nSize));
    if (oSocket.GetOption(cSocket::OL_SOCKET, cSocket::OI_RCVBUF, &nSize, &nLength).IsFailed())
    {
        // An unreadable size counts as success, and *pGranted is not written on this path, so the
        // caller must initialise it.
        return ERR_NOERROR;
    }
    if (nSize < 3 * nOneMiB)
    {
        // Larger sizes come first because the loop stops at the first request that is accepted;
        // the smaller ones matter only when a request is refused outright.
        for (const tInt nWanted : {3 * nOneMiB, 2 * nOneMiB, nOneMiB})
        {
            if (oSocket.SetOption(cSocket::OL_SOCKET, cSocket::OI_RCVBUF, &nWanted,
                                  static_cast<tInt>(sizeof(nWanted))) == 0)
            {
                break;
            }
        }
        // The system caps the request without failing: what counts is what it granted.
        nLength = static_cast<tInt>(sizeof(nSize));
        oSocket.GetOption(cSocket::OL_SOCKET, cSocket::OI_RCVBUF, &nSize, &nLength);
        if (nSize < nOneMiB)
        {
            vexo_util::log::add_entry(
                vexo_util::log::Warning,
                "Buffersize for receive port cannot be raised to at least 1MB!",
                VEXO_UTIL_LOG_SOURCE);
        }
    }
    if (pGranted != nullptr)
    {
        *pGranted = nSize;
    }
    return ERR_NOERROR;
}

tResult check_maximum_packet_size(tUInt32 nMaximumPacketSize)
{
    if (nMaximumPacketSize >= s_nMinPacketSize && nMaximumPacketSize <= s_nMaxPacketSize)
    {
        return ERR_NOERROR;
    }
    // The range in the message is literal text, so it must be changed together with
    // s_nMinPacketSize and s_nMaxPacketSize.
    return tResult(
        ERR_INVALID_ARG,
        cString::Format("maximum_packet_size %u is outside 25..65507", nMaximumPacketSize).GetPtr(),
        __LINE__, __FILE__, __func__);
}

// An empty list, or one of separators only, succeeds with no subnets. One bad entry rejects the
// whole list and leaves vecSubnets empty, even if earlier entries were valid.
tResult parse_subnets(const cString& strList, std::vector<tSubnet>& vecSubnets)
{
    vecSubnets.clear();
    const std::string strText(strList.GetPtr());
    std::string::size_type nStart = 0;
    while (nStart < strText.size())
    {
        const std::string::size_type nEnd = strText.find_first_of(",; \t\r\n", nStart);
        const std::string strEntry =
            strText.substr(nStart, nEnd == std::string::npos ? std::string::npos : nEnd - nStart);
        // Moves past the separator before the empty-entry check, since the continue below would
        // otherwise loop forever on ", ".
        nStart = nEnd == std::string::npos ? strText.size() : nEnd + 1;
        if (strEntry.empty())
        {
            continue;
        }
        const std::string::size_type nSlash = strEntry.find('/');
        const std::string strAddress = strEntry.substr(0, nSlash);
        in_addr sAddress;
        tBool bValid = ::inet_pton(AF_INET, strAddress.c_str(), &sAddress) == 1;
        long nPrefix = 32;
        if (bValid && nSlash != std::string::npos)
        {
            const std::string strPrefix = strEntry.substr(nSlash + 1);
            char* pEnd = nullptr;
            nPrefix = std::strtol(strPrefix.c_str(), &pEnd, 10);
            // strtol alone would accept "+8" or leading blanks, so the prefix must consist of
            // digits only. A huge number saturates in strtol and fails the limit of 32.
            bValid = !strPrefix.empty() && pEnd != nullptr && *pEnd == '\0' && nPrefix >= 0 &&
                     nPrefix <= 32 &&
                     strPrefix.find_first_not_of("0123456789") == std::string::npos;
        }
        if (!bValid)
        {
            vecSubnets.clear();
            return tResult(ERR_INVALID_ARG,
                           cString::Format("Invalid subscriber '%s'", strEntry.c_str()).GetPtr(),
                           __LINE__, __FILE__, __func__);
        }
        const tUInt32 nMask = nPrefix == 0 ? 0U : htonl(0xFFFFFFFFU << (32 - nPrefix));
        vecSubnets.push_back(tSubnet{sAddress.s_addr & nMask, nMask});
    }
    return ERR_NOERROR;
}

} // namespace udp
} // namespace ipc
} // namespace vexo
