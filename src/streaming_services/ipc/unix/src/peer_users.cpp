/*
 * Turns an allow list into a set of user ids and judges the process at the other end of a local
 * socket by the user id the kernel reports for it. Parse fills the set, resolving names through
 * the user database. Check fetches the peer's id with PeerUser and passes it to Allows, which
 * reads only the stored members. Until Parse has succeeded once, just the own user and root pass.
 */
#include <vexoipcunix/peer_users.h>

#include <vexo_util/core/string.h>

#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <string>
#include <vector>

namespace vexo
{
namespace ipc
{
namespace host_only
{

namespace
{

std::string trimmed(const std::string& strText)
{
    const auto nBegin = strText.find_first_not_of(" \t");
    if (nBegin == std::string::npos)
    {
        return std::string();
    }
    const auto nEnd = strText.find_last_not_of(" \t");
    return strText.substr(nBegin, nEnd - nBegin + 1);
}

tBool is_number(const std::string& strText)
{
    // Ten digits are enough for a 32-bit id and keep std::stoull from overflowing. A longer run of
    // digits is looked up as a name instead.
    if (strText.empty() || strText.size() > 10)
    {
        return false;
    }
    for (const char cDigit : strText)
    {
        // The cast matters for bytes above 127: std::isdigit is undefined for negative values.
        if (std::isdigit(static_cast<unsigned char>(cDigit)) == 0)
        {
            return false;
        }
    }
    // 4294967294 still passes; 4294967295 does not, because it equals (uid_t)-1, which system
    // calls take as no id.
    return std::stoull(strText) <= 0xFFFFFFFEULL;
}

tBool find_user(const std::string& strName, uid_t& nUser)
{
    passwd sEntry;
    passwd* pFound = nullptr;
    // Holds the strings sEntry points to, so it has to live as long as pFound is used.
    std::vector<char> vecBuffer(16384);
    // A name without an entry gives return value 0 and a null pFound, so both tests are needed.
    if (::getpwnam_r(strName.c_str(), &sEntry, vecBuffer.data(), vecBuffer.size(), &pFound) != 0 ||
        pFound == nullptr)
    {
        return false;
    }
    nUser = pFound->pw_uid;
    return true;
}

} // namespace

// The effective user is read once here; a later change of the process's user is not noticed.
cPeerUsers::cPeerUsers() : m_nOwnUser(::geteuid()) {}

tResult cPeerUsers::Parse(const tChar* strList)
{
    // Results gather in locals, so an unknown item further on returns without touching the
    // members.
    std::set<uid_t> setUsers;
    tBool bAnyone = false;
    const std::string strText = strList != nullptr ? strList : "";
    tSize nStart = 0;
    // For "12," the first pass ends at the comma with nStart 3, equal to the size; the second sees
    // an empty item, skips it and sets nStart to 4, which ends the loop.
    while (nStart <= strText.size())
    {
        const tSize nComma = strText.find(',', nStart);
        const std::string strItem = trimmed(strText.substr(
            nStart, nComma == std::string::npos ? std::string::npos : nComma - nStart));
        nStart = nComma == std::string::npos ? strText.size() + 1 : nComma + 1;
        if (strItem.empty())
        {
            continue;
        }
        uid_t nUser = 0;
        if (strItem == "*")
        {
            // The loop goes on after "*", so an unknown name behind it still fails the whole list.
            bAnyone = true;
        }
        else if (is_number(strItem))
        {
            // Numbers are not checked against the user database, and a user name made only of
            // digits is read as an id.
            setUsers.insert(static_cast<uid_t>(std::stoull(strItem)));
        }
        else if (find_user(strItem, nUser))
        {
            setUsers.insert(nUser);
        }
        else
        {
            return tResult(ERR_INVALID_ARG,
                           vexo_util::cString::Format("Unknown user '%s' in allowed_peer_users",
                                                      strItem.c_str())
                               .GetPtr(),
                           __LINE__, __FILE__, __func__);
        }
    }
    // A successful call replaces the former list: null or empty text goes back to the own user and
    // root.
    m_bAnyone = bAnyone;
    m_setUsers = std::move(setUsers);
    return ERR_NOERROR;
}

tBool cPeerUsers::Allows(uid_t nUser) const
{
    return m_bAnyone || nUser == 0 || nUser == m_nOwnUser || m_setUsers.count(nUser) != 0;
}

tBool cPeerUsers::PeerUser(tInt nSocket, uid_t& nUser)
{
    ucred sCredentials;
    socklen_t nLength = sizeof(sCredentials);
    // The kernel recorded these credentials when the peer called connect or listen, so they do not
    // follow later changes of its user.
    if (::getsockopt(nSocket, SOL_SOCKET, SO_PEERCRED, &sCredentials, &nLength) != 0 ||
        nLength != sizeof(sCredentials))
    {
        return false;
    }
    nUser = sCredentials.uid;
    return true;
}

tResult cPeerUsers::Check(tInt nSocket, const tChar* strWhat) const
{
    // With "*" the kernel is not asked, so even a peer whose user cannot be found out passes.
    if (m_bAnyone)
    {
        return ERR_NOERROR;
    }
    uid_t nUser = 0;
    if (!PeerUser(nSocket, nUser))
    {
        return tResult(
            ERR_ACCESS_DENIED,
            vexo_util::cString::Format("Refusing %s: its user is unknown", strWhat).GetPtr(),
            __LINE__, __FILE__, __func__);
    }
    if (!Allows(nUser))
    {
        return tResult(ERR_ACCESS_DENIED,
                       vexo_util::cString::Format("Refusing %s of user %u (see allowed_peer_users)",
                                                  strWhat, static_cast<unsigned>(nUser))
                           .GetPtr(),
                       __LINE__, __FILE__, __func__);
    }
    return ERR_NOERROR;
}

} // namespace host_only
} // namespace ipc
} // namespace vexo
