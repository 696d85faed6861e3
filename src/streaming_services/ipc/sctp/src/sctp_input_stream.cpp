/*
 * Makes one attempt to connect an IPv4 SCTP socket to the host and port held in two properties,
 * which the constructor registers under their names. The socket is created before the settings are
 * checked, so every failure after that point returns with nSocket still set.
 */
#include <vexoipcsctp/sctp_input_stream.h>

#include <vexoipcsockets/socket_sink.h>

#include <vexo_util/sys/socket.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstring>

namespace vexo
{
namespace ipc
{
namespace sctp
{

using vexo_util::cSocket;
using vexo_util::cString;

cSCTPInputStream::cSCTPInputStream() : m_strHost(cString()), m_nPort(0)
{
    m_strHost.SetDescription("URL for communication.");
    m_nPort.SetDescription("Opened port for communication.");
    RegisterPropertyVariable("host", m_strHost);
    RegisterPropertyVariable("port", m_nPort);
}

cSCTPInputStream::~cSCTPInputStream() = default;

tResult cSCTPInputStream::Connect(tInt& nSocket) const
{
    nSocket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_SCTP);
    if (nSocket < 0)
    {
        PauseBeforeRetry();
        return tResult(ERR_UNEXPECTED, "Unable to create sctp socket", __LINE__, __FILE__,
                       __func__);
    }
    TrackConnecting(nSocket);
    const cString strHost = m_strHost;
    const tUInt32 nPort = m_nPort;
    // Safe while other receive threads resolve names.
    const tUInt32 nAddress = strHost.IsEmpty() ? 0 : cSocket::GetHostAddress(strHost);
    // An empty host gives address 0 without a look-up. The port is checked before it is narrowed
    // to 16 bits, where 65537 would turn into 1.
    if (nAddress == 0 || nPort == 0 || nPort > 65535)
    {
        PauseBeforeRetry();
        return tResult(
            ERR_NOT_FOUND,
            cString::Format("Unable to resolve sctp sink '%s' port %u", strHost.GetPtr(), nPort)
                .GetPtr(),
            __LINE__, __FILE__, __func__);
    }
    sockaddr_in sAddress;
    std::memset(&sAddress, 0, sizeof(sAddress));
    sAddress.sin_family = AF_INET;
    sAddress.sin_port = htons(static_cast<tUInt16>(nPort));
    // Stored without htonl, unlike the port, so the address has to be in network byte order
    // already.
    sAddress.sin_addr.s_addr = nAddress;
    // An association that gets no answer makes connect wait: at most a second.
    sockets::set_send_timeout(nSocket, std::chrono::milliseconds(1000));
    tInt nConnected = -1;
    do
    {
        nConnected =
            ::connect(nSocket, reinterpret_cast<const sockaddr*>(&sAddress), sizeof(sAddress));
    } while (nConnected != 0 && errno == EINTR);
    if (nConnected != 0)
    {
        // Open closes the socket; the pause keeps the receive thread from spinning.
        PauseBeforeRetry();
        return ERR_TIMEOUT;
    }
    // The limit of one second is meant for connect only; once connected, the timeout goes back to
    // 0.
    sockets::set_send_timeout(nSocket, std::chrono::milliseconds(0));
    return ERR_NOERROR;
}

} // namespace sctp
} // namespace ipc
} // namespace vexo
