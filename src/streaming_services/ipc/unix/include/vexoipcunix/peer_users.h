// Which local users may be the peer of a host-only connection: the
// process's own user and root always, and those of "allowed_peer_users", a
// comma-separated list of user names or numeric ids; "*" lets anyone in.
//
//     cPeerUsers oUsers;
//     if (oUsers.Parse("backup, 1001").IsFailed()) { ... unknown user ... }
//     if (!oUsers.Allows(nPeerUid)) { ... refuse ... }
#ifndef VEXOIPCUNIX_PEER_USERS_H
#define VEXOIPCUNIX_PEER_USERS_H

#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <sys/types.h>

#include <set>

namespace vexo
{
namespace ipc
{
namespace host_only
{

class cPeerUsers
{
public:
    /// Only the own user and root.
    cPeerUsers();

    /// ERR_INVALID_ARG "Unknown user '%s' in allowed_peer_users" for a name
    /// that is no local user; the old list stays then.
    tResult Parse(const tChar* strList);
    tBool Allows(uid_t nUser) const;
    /// The user of the peer of connected local socket @p nSocket; false
    /// when the system does not tell.
    static tBool PeerUser(tInt nSocket, uid_t& nUser);
    /// ERR_ACCESS_DENIED with a text naming @p strWhat and the peer's user
    /// when the peer of @p nSocket is not allowed.
    tResult Check(tInt nSocket, const tChar* strWhat) const;

private:
    uid_t m_nOwnUser;
    tBool m_bAnyone = false;
    std::set<uid_t> m_setUsers;
};

} // namespace host_only
} // namespace ipc
} // namespace vexo

#endif // VEXOIPCUNIX_PEER_USERS_H
