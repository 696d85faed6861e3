/*
 * Finds which local user holds the far end of an accepted TCP connection, and reads from a URL
 * query which users are admitted. find_peer_user takes both addresses of the accepted socket and
 * hands them, swapped, to socket_owner, which asks the kernel over a short-lived netlink socket.
 * When that finds nothing, the peer's address decides between unknown and remote. parse_peer_users
 * is independent of the lookup and fills the rule that is later applied to the user found.
 */
#include "peer_user.h"

#include <arpa/inet.h>
#include <linux/inet_diag.h>
#include <linux/netlink.h>
#include <linux/sock_diag.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace rpc
{
namespace http
{
namespace detail
{
namespace
{

// States of a socket that no process owns any more.
constexpr uint8_t s_nStateTimeWait = 6;
constexpr uint8_t s_nStateListen = 10;

bool is_loopback(const sockaddr_in& i_sAddress)
{
    return (ntohl(i_sAddress.sin_addr.s_addr) >> 24) == 127;
}

/// Closes the descriptor when it goes.
class cDescriptor
{
public:
    explicit cDescriptor(int i_nDescriptor) : m_nDescriptor(i_nDescriptor) {}
    ~cDescriptor()
    {
        if (m_nDescriptor >= 0)
        {
            ::close(m_nDescriptor);
        }
    }
    // A copy would close the same number twice, the second time perhaps a descriptor that another
    // thread has just opened.
    cDescriptor(const cDescriptor&) = delete;
    cDescriptor& operator=(const cDescriptor&) = delete;

    int Get() const { return m_nDescriptor; }

private:
    int m_nDescriptor;
};

/**
 * Asks the kernel for the TCP socket whose own address is @p i_sOwn and
 * whose peer is @p i_sPeer; true with its owner when it is a connection a
 * process holds.
 */
bool socket_owner(const sockaddr_in& i_sOwn, const sockaddr_in& i_sPeer, uid_t& o_nUser)
{
    const cDescriptor oNetlink(::socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC, NETLINK_SOCK_DIAG));
    if (oNetlink.Get() < 0)
    {
        return false;
    }
    const timeval sPatience{2, 0};
    ::setsockopt(oNetlink.Get(), SOL_SOCKET, SO_RCVTIMEO, &sPatience, sizeof(sPatience));

    struct
    {
        nlmsghdr sHeader;
        inet_diag_req_v2 sRequest;
    } sMessage;
    // Fields not set below must be zero, the interface index among them: 0 ties the lookup to no
    // interface.
    std::memset(&sMessage, 0, sizeof(sMessage));
    sMessage.sHeader.nlmsg_len = sizeof(sMessage);
    sMessage.sHeader.nlmsg_type = SOCK_DIAG_BY_FAMILY;
    // Without NLM_F_DUMP the kernel looks the one socket up by its ports and
    // addresses.
    sMessage.sHeader.nlmsg_flags = NLM_F_REQUEST;
    sMessage.sHeader.nlmsg_seq = 1;
    sMessage.sRequest.sdiag_family = AF_INET;
    sMessage.sRequest.sdiag_protocol = IPPROTO_TCP;
    sMessage.sRequest.idiag_states = ~0U;
    // Ports and addresses are in network order on both sides, so no conversion belongs here.
    sMessage.sRequest.id.idiag_sport = i_sOwn.sin_port;
    sMessage.sRequest.id.idiag_dport = i_sPeer.sin_port;
    sMessage.sRequest.id.idiag_src[0] = i_sOwn.sin_addr.s_addr;
    sMessage.sRequest.id.idiag_dst[0] = i_sPeer.sin_addr.s_addr;
    sMessage.sRequest.id.idiag_cookie[0] = INET_DIAG_NOCOOKIE;
    sMessage.sRequest.id.idiag_cookie[1] = INET_DIAG_NOCOOKIE;

    sockaddr_nl sKernel;
    std::memset(&sKernel, 0, sizeof(sKernel));
    sKernel.nl_family = AF_NETLINK;
    if (::sendto(oNetlink.Get(), &sMessage, sizeof(sMessage), 0,
                 reinterpret_cast<const sockaddr*>(&sKernel),
                 sizeof(sKernel)) != static_cast<ssize_t>(sizeof(sMessage)))
    {
        return false;
    }
    alignas(nlmsghdr) char aAnswer[8192];
    ssize_t nReceived = -1;
    do
    {
        nReceived = ::recv(oNetlink.Get(), aAnswer, sizeof(aAnswer), 0);
    } while (nReceived < 0 && errno == EINTR);
    if (nReceived <= 0)
    {
        return false;
    }
    // One socket was asked for: one message, or NLMSG_ERROR when there is
    // no such socket.
    const std::size_t nLength = static_cast<std::size_t>(nReceived);
    const nlmsghdr* const pHeader = reinterpret_cast<const nlmsghdr*>(aAnswer);
    // The received length is tested first, so that the header is read only from bytes that
    // arrived. An NLMSG_ERROR answer ends here too, by its length or its type.
    if (nLength < NLMSG_LENGTH(sizeof(inet_diag_msg)) || pHeader->nlmsg_len > nLength ||
        pHeader->nlmsg_type != SOCK_DIAG_BY_FAMILY ||
        pHeader->nlmsg_len < NLMSG_LENGTH(sizeof(inet_diag_msg)))
    {
        return false;
    }
    inet_diag_msg sSocket;
    std::memcpy(&sSocket, aAnswer + NLMSG_HDRLEN, sizeof(sSocket));
    // The kernel's lookup can fall back to a listening socket when no connection matches, and that
    // socket's owner need not be the peer. Comparing all four values and the state accepts the
    // connection itself and nothing else.
    if (sSocket.idiag_family != AF_INET || sSocket.id.idiag_sport != i_sOwn.sin_port ||
        sSocket.id.idiag_dport != i_sPeer.sin_port ||
        sSocket.id.idiag_src[0] != i_sOwn.sin_addr.s_addr ||
        sSocket.id.idiag_dst[0] != i_sPeer.sin_addr.s_addr ||
        sSocket.idiag_state == s_nStateTimeWait || sSocket.idiag_state == s_nStateListen)
    {
        return false;
    }
    o_nUser = static_cast<uid_t>(sSocket.idiag_uid);
    return true;
}

} // namespace

tPeerKind find_peer_user(int i_nSocket, uid_t& o_nUser)
{
    sockaddr_in sOwn;
    sockaddr_in sPeer;
    socklen_t nOwnLength = sizeof(sOwn);
    socklen_t nPeerLength = sizeof(sPeer);
    if (::getsockname(i_nSocket, reinterpret_cast<sockaddr*>(&sOwn), &nOwnLength) != 0 ||
        ::getpeername(i_nSocket, reinterpret_cast<sockaddr*>(&sPeer), &nPeerLength) != 0 ||
        sOwn.sin_family != AF_INET || sPeer.sin_family != AF_INET)
    {
        return tPeerKind::eUnknown;
    }
    // The connecting socket is the one whose own address is our peer's.
    if (socket_owner(sPeer, sOwn, o_nUser))
    {
        return tPeerKind::eLocal;
    }
    // A loopback peer cannot be another host, so a failed lookup must not pass it off as eRemote.
    return is_loopback(sPeer) ? tPeerKind::eUnknown : tPeerKind::eRemote;
}

// Adds to io_sUsers rather than replacing it, so ids read before a bad value stay in the set when
// this returns false. The query "x=1&allow_uid=33" skips the first pair and adds 33.
bool parse_peer_users(const std::string& i_strQuery, tPeerUsers& io_sUsers, std::string& o_strWhy)
{
    const std::string strKey = "allow_uid=";
    std::size_t nStart = 0;
    while (nStart < i_strQuery.size())
    {
        // The last pair has no '&' after it: find gives npos, min makes that the end of the
        // string, and nStart then lies past the end and stops the loop.
        const std::size_t nEnd = std::min(i_strQuery.find('&', nStart), i_strQuery.size());
        const std::string strPair = i_strQuery.substr(nStart, nEnd - nStart);
        nStart = nEnd + 1;
        if (strPair.compare(0, strKey.size(), strKey) != 0)
        {
            continue;
        }
        const std::string strValue = strPair.substr(strKey.size());
        if (strValue == "any")
        {
            io_sUsers.bAnyone = true;
            continue;
        }
        // The tests before stoull keep it from throwing: it sees one to ten digits, which fit its
        // type. 4294967294 is the highest id taken, since 4294967295 is uid_t's -1, which stands
        // for no user.
        if (strValue.empty() || strValue.size() > 10 ||
            strValue.find_first_not_of("0123456789") != std::string::npos ||
            std::stoull(strValue) > 0xFFFFFFFEULL)
        {
            o_strWhy = "allow_uid needs a user id or any, not '" + strValue + "'";
            return false;
        }
        io_sUsers.setUsers.insert(static_cast<uid_t>(std::stoull(strValue)));
    }
    return true;
}

} // namespace detail
} // namespace http
} // namespace rpc
