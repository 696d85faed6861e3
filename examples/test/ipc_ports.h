// The ports of the inter-process example sessions: their properties name
// fixed ports (5555 UDP unicast, 5556 multicast, 5557 TCP, 5558 SCTP) and
// the host-only end point "vexo_example_counts", which a test moves to free
// ones in its copy, so that runs side by side do not meet.
#ifndef EXAMPLES_TEST_IPC_PORTS_H
#define EXAMPLES_TEST_IPC_PORTS_H

#include "example_copy.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <string>

namespace example_test
{

/// A free port of 127.0.0.1 for sockets of @p nType at the time of the
/// call; 0 when none.
inline int free_loopback_port(int nType)
{
    const int hSocket = ::socket(AF_INET, nType, 0);
    if (hSocket < 0)
    {
        return 0;
    }
    sockaddr_in sAddress{};
    sAddress.sin_family = AF_INET;
    sAddress.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t nLength = sizeof(sAddress);
    int nPort = 0;
    if (::bind(hSocket, reinterpret_cast<sockaddr*>(&sAddress), sizeof(sAddress)) == 0 &&
        ::getsockname(hSocket, reinterpret_cast<sockaddr*>(&sAddress), &nLength) == 0)
    {
        nPort = ntohs(sAddress.sin_port);
    }
    ::close(hSocket);
    return nPort;
}

/// A free UDP port of 127.0.0.1 at the time of the call; 0 when none.
inline int free_udp_port()
{
    return free_loopback_port(SOCK_DGRAM);
}

/// A free TCP port of 127.0.0.1 at the time of the call; 0 when none.
inline int free_tcp_port()
{
    return free_loopback_port(SOCK_STREAM);
}

/// A host-only end point name that no other run uses.
inline std::string fresh_end_point_name()
{
    static int s_nCount = 0;
    return "vexo_example_counts." + std::to_string(::getpid()) + "." + std::to_string(++s_nCount);
}

/// Replaces every property value @p strValue of the copy's IPC properties
/// with @p strNew; false when there is none.
inline bool move_ipc_value(const cExampleCopy& oCopy, const std::string& strValue,
                           const std::string& strNew)
{
    const std::string strName = "sessions/ipc/ipc.vexoproperties";
    std::string strProperties = oCopy.Read(strName);
    const std::string strFrom = "<value>" + strValue + "</value>";
    const std::string strTo = "<value>" + strNew + "</value>";
    bool bFound = false;
    for (std::size_t nAt = strProperties.find(strFrom); nAt != std::string::npos;
         nAt = strProperties.find(strFrom, nAt + strTo.size()))
    {
        strProperties.replace(nAt, strFrom.size(), strTo);
        bFound = true;
    }
    std::ofstream(oCopy.Path(strName), std::ios::trunc) << strProperties;
    return bFound;
}

/// Replaces every property value @p strPort of the copy's IPC properties
/// with @p nPort; false when there is none.
inline bool move_ipc_port(const cExampleCopy& oCopy, const std::string& strPort, int nPort)
{
    return move_ipc_value(oCopy, strPort, std::to_string(nPort));
}

/// The ports of the IPC sessions moved to free ones, and the host-only end
/// point to a name of its own.
inline bool move_ipc_ports(const cExampleCopy& oCopy)
{
    return move_ipc_port(oCopy, "5555", free_udp_port()) &&
           move_ipc_port(oCopy, "5556", free_udp_port()) &&
           move_ipc_port(oCopy, "5557", free_tcp_port()) &&
           move_ipc_port(oCopy, "5558", free_tcp_port()) &&
           move_ipc_value(oCopy, "vexo_example_counts", fresh_end_point_name());
}

} // namespace example_test

#endif
