// Who is at the other end of an accepted TCP connection of this machine:
// the owner of the connecting socket, as the kernel's socket diagnostics
// (NETLINK_SOCK_DIAG) report it, and the rule of the users admitted.
#ifndef RPC_HTTP_PEER_USER_H
#define RPC_HTTP_PEER_USER_H

#include <sys/types.h>

#include <set>
#include <string>

namespace rpc
{
namespace http
{
namespace detail
{

enum class tPeerKind
{
    /// A socket of this machine, its owner known.
    eLocal,
    /// Another host.
    eRemote,
    /// A loopback peer whose socket the kernel does not show.
    eUnknown
};

/**
 * The owner of the socket connected to @p i_nSocket (an accepted IPv4 TCP
 * socket). A peer on another host is eRemote; a loopback peer is always
 * looked up and eUnknown when it cannot be found.
 */
tPeerKind find_peer_user(int i_nSocket, uid_t& o_nUser);

/// The users that may use a server: its own, the listed ones, or anyone.
struct tPeerUsers
{
    uid_t nOwnUser = 0;
    std::set<uid_t> setUsers;
    bool bAnyone = false;

    bool Admits(uid_t i_nUser) const
    {
        return bAnyone || i_nUser == nOwnUser || setUsers.count(i_nUser) != 0;
    }
};

/**
 * Reads the users a listening URL's query admits: every "allow_uid=<id>"
 * (decimal), or "allow_uid=any". False with the reason for another value.
 */
bool parse_peer_users(const std::string& i_strQuery, tPeerUsers& io_sUsers, std::string& o_strWhy);

} // namespace detail
} // namespace http
} // namespace rpc

#endif // RPC_HTTP_PEER_USER_H
