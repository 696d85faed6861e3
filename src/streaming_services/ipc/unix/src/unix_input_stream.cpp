/*
 * Makes one connection attempt per call of Connect: it parses the allow list, creates the socket,
 * connects to the padded abstract address and then checks the user of the sink it reached. Both
 * properties are read anew each time, so a changed name or list counts from the next attempt. Each
 * failure pauses before it returns, which keeps a caller that retries at once from spinning.
 */
#include <vexoipcunix/unix_input_stream.h>

#include <vexoipcunix/peer_users.h>
#include <vexoipcunix/unix_address.h>

#include <vexoipcsockets/socket_sink.h>

#include <sys/socket.h>

#include <cerrno>

namespace vexo
{
namespace ipc
{
namespace host_only
{

using vexo_util::cString;

cUnixInputStream::cUnixInputStream()
    : m_strEndPointName(cString()), m_strAllowedPeerUsers(cString())
{
    m_strEndPointName.SetDescription("Unambiguous specified name for communication socket.");
    m_strAllowedPeerUsers.SetDescription(
        "Further local users (names or ids, separated by commas) whose senders are trusted "
        "besides the own user and root; '*': anyone.");
    RegisterPropertyVariable("communication_end_point_name", m_strEndPointName);
    RegisterPropertyVariable("allowed_peer_users", m_strAllowedPeerUsers);
}

cUnixInputStream::~cUnixInputStream() = default;

tResult cUnixInputStream::Connect(tInt& nSocket) const
{
    cPeerUsers oPeerUsers;
    const cString strUsers = m_strAllowedPeerUsers;
    // Parsed first, so a malformed list fails before a socket exists and nSocket stays untouched.
    const tResult nParsed = oPeerUsers.Parse(strUsers.GetPtr());
    if (nParsed.IsFailed())
    {
        PauseBeforeRetry();
        return nParsed;
    }
    nSocket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (nSocket < 0)
    {
        PauseBeforeRetry();
        return tResult(ERR_UNEXPECTED, "Unable to create unix socket", __LINE__, __FILE__,
                       __func__);
    }
    TrackConnecting(nSocket);
    // A sink whose backlog is full makes connect wait: at most a second.
    sockets::set_send_timeout(nSocket, std::chrono::milliseconds(1000));
    const cString strName = m_strEndPointName;
    const sockaddr_un sAddress = make_end_point_address(strName.GetPtr());
    tInt nConnected = -1;
    do
    {
        // The full structure size is passed because the length is part of an abstract name.
        nConnected =
            ::connect(nSocket, reinterpret_cast<const sockaddr*>(&sAddress), sizeof(sAddress));
    } while (nConnected != 0 && errno == EINTR);
    if (nConnected != 0)
    {
        // Open closes the socket.
        PauseBeforeRetry();
        return ERR_TIMEOUT;
    }
    // The receiver never sends: the time-out has no further use.
    sockets::set_send_timeout(nSocket, std::chrono::milliseconds(0));
    // The check has to follow connect, as only a connected socket has peer credentials. On refusal
    // nSocket still holds the open socket, as after a failed connect.
    const tResult nPeer = oPeerUsers.Check(nSocket, "a host-only sender");
    if (nPeer.IsFailed())
    {
        PauseBeforeRetry();
        return nPeer;
    }
    return ERR_NOERROR;
}

} // namespace host_only
} // namespace ipc
} // namespace vexo
