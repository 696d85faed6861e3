/*
 * Checks the configured interface and port, then creates an IPv4 SCTP socket and binds it. Both
 * settings are checked before the socket exists, so refused settings create no descriptor.
 * Listening is not started here.
 */
#include <vexoipcsctp/sctp_sink.h>

#include <vexo_util/std/log.h>
#include <vexo_util/sys/socket.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstring>

namespace vexo
{
namespace ipc
{
namespace sctp
{

using vexo_util::cSocket;
using vexo_util::cString;

cSCTPSink::cSCTPSink() : m_strInterface(cString("127.0.0.1")), m_nPort(0)
{
    m_strInterface.SetDescription("IP address for communication.");
    m_nPort.SetDescription("Opened port for communication.");
    RegisterPropertyVariable("interface", m_strInterface);
    RegisterPropertyVariable("port", m_nPort);
}

cSCTPSink::~cSCTPSink()
{
    // Called here because this class's members and overrides are gone by the time the base
    // destructor runs.
    Close();
}

tResult cSCTPSink::CreateAndBindSocket(tInt& nSocket)
{
    const cString strInterface = m_strInterface;
    const tUInt32 nPort = m_nPort;
    // Checked before the port is narrowed to 16 bits, where 65536 would turn into 0. Port 0
    // itself, the default, passes, and bind then lets the kernel choose a port.
    if (nPort > 65535)
    {
        return tResult(ERR_INVALID_ARG,
                       cString::Format("port %u is outside 0..65535", nPort).GetPtr(), __LINE__,
                       __FILE__, __func__);
    }
    // The address 0 stands both for every interface and for a failed look-up, so the wildcard is
    // recognized by its text.
    const tBool bEvery = std::strcmp(strInterface.GetPtr(), "0.0.0.0") == 0;
    const tUInt32 nAddress = bEvery ? 0 : cSocket::GetHostAddress(strInterface);
    if (!bEvery && nAddress == 0)
    {
        // A failed look-up must not mean every interface.
        return tResult(
            ERR_INVALID_ARG,
            cString::Format("Invalid interface address '%s'", strInterface.GetPtr()).GetPtr(),
            __LINE__, __FILE__, __func__);
    }
    nSocket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_SCTP);
    if (nSocket < 0)
    {
        return tResult(ERR_UNEXPECTED, "Unable to create sctp socket", __LINE__, __FILE__,
                       __func__);
    }
    sockaddr_in sAddress;
    std::memset(&sAddress, 0, sizeof(sAddress));
    sAddress.sin_family = AF_INET;
    sAddress.sin_port = htons(static_cast<tUInt16>(nPort));
    sAddress.sin_addr.s_addr = nAddress;
    if (::bind(nSocket, reinterpret_cast<const sockaddr*>(&sAddress), sizeof(sAddress)) != 0)
    {
        // Any failure of bind ends here, such as a port already taken or an address that is not
        // local.
        return ERR_RESOURCE_IN_USE;
    }
    if (bEvery)
    {
        // Logged only after bind has succeeded.
        vexo_util::log::add_entry(
            vexo_util::log::Info,
            cString::Format("SCTP sink listens on every interface, port %u", nPort).GetPtr(),
            VEXO_UTIL_LOG_SOURCE);
    }
    return ERR_NOERROR;
}

} // namespace sctp
} // namespace ipc
} // namespace vexo
