/*
 * Supplies the host-only parts of a socket sink: CreateAndBindSocket parses the allow list and
 * binds the abstract name, and CheckPeer later judges each peer it is given by that list. The two
 * share m_oPeerUsers, so the list has to be parsed before the first peer is checked.
 */
#include <vexoipcunix/unix_sink.h>

#include <vexoipcunix/unix_address.h>

#include <sys/socket.h>

namespace vexo
{
namespace ipc
{
namespace host_only
{

using vexo_util::cString;

cUnixSink::cUnixSink() : m_strEndPointName(cString()), m_strAllowedPeerUsers(cString())
{
    m_strEndPointName.SetDescription("Unambiguous specified name for communication socket.");
    m_strAllowedPeerUsers.SetDescription(
        "Further local users (names or ids, separated by commas) whose receivers are accepted "
        "besides the own user and root; '*': anyone.");
    RegisterPropertyVariable("communication_end_point_name", m_strEndPointName);
    RegisterPropertyVariable("allowed_peer_users", m_strAllowedPeerUsers);
}

cUnixSink::~cUnixSink()
{
    // The accept thread calls CheckPeer: it ends before this class's members go.
    Close();
}

tResult cUnixSink::CreateAndBindSocket(tInt& nSocket)
{
    const cString strUsers = m_strAllowedPeerUsers;
    // Done before the socket is created: an unknown user fails the start without taking the name.
    const tResult nParsed = m_oPeerUsers.Parse(strUsers.GetPtr());
    if (nParsed.IsFailed())
    {
        return nParsed;
    }
    nSocket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (nSocket < 0)
    {
        return tResult(ERR_UNEXPECTED, "Unable to create unix socket", __LINE__, __FILE__,
                       __func__);
    }
    const cString strName = m_strEndPointName;
    const sockaddr_un sAddress = make_end_point_address(strName.GetPtr());
    // A name that another socket holds makes bind fail. nSocket then still carries the open,
    // unbound socket for the caller.
    if (::bind(nSocket, reinterpret_cast<const sockaddr*>(&sAddress), sizeof(sAddress)) != 0)
    {
        return tResult(
            ERR_RESOURCE_IN_USE,
            cString::Format("Unable to bind unix socket '%s'", strName.GetPtr()).GetPtr(), __LINE__,
            __FILE__, __func__);
    }
    return ERR_NOERROR;
}

// Uses the list as parsed at the last start; changing the property while the sink runs has no
// effect until it is opened again.
tResult cUnixSink::CheckPeer(tInt nSocket)
{
    return m_oPeerUsers.Check(nSocket, "a host-only receiver");
}

} // namespace host_only
} // namespace ipc
} // namespace vexo
