// Connected IPv4 TCP sockets: cStreamSocket connects to a host by name or
// address and reads and writes bytes (never raising SIGPIPE); cServerSocket
// binds, listens and accepts connections into stream sockets.
//
//     cServerSocket oServer;
//     oServer.Open(nPort, 0, 0);  oServer.Listen(0);
//     cStreamSocket oPeer;        oServer.Accept(oPeer);
//
//     cStreamSocket oClient;
//     oClient.Connect(cString("localhost"), nPort, 0);
//     oClient.Write(pData, nSize, &nSent);
#ifndef VEXO_UTIL_SYS_STREAM_SOCKET_H
#define VEXO_UTIL_SYS_STREAM_SOCKET_H

#include <vexo_util/sys/socket.h>

#include <netinet/in.h>

namespace vexo_util
{

class cServerSocket;

class cStreamSocket : public cSocket
{
public:
    /// Makes the TCP socket at once (handle -1 when that fails); failed.
    cStreamSocket();
    /// Close(SM_ReadWrite).
    ~cStreamSocket() override;

    /**
     * Connects to a host name or dotted address; flag bit 0 makes it
     * non-blocking. ERR_INVALID_ARG for a negative port, ERR_NOT_FOUND when
     * the host does not resolve, else the mapped connect error.
     */
    tResult Connect(const cString& strHost, tInt nPort, tUInt32 nFlags);
    /// ERR_INVALID_ARG for a port of 0 or less, ERR_DEVICE_NOT_READY when
    /// connect fails.
    tResult Connect(tUInt32 nAddress, tInt nPort, tUInt32 nFlags);
    tBool IsConnected(tInt64 nTimeout) override;
    /// One receive; ERR_NOT_CONNECTED when the peer has closed.
    tResult Read(tVoid* pBuffer, tInt nSize, tInt* pReceived);
    /// One send; a short send fails (ERR_IO_INCOMPLETE unless errno tells more).
    tResult Write(const tVoid* pData, tInt nSize, tInt* pSent);

private:
    friend class cServerSocket;
    /// The steps every connect shares: replace a connected socket, make one,
    /// non-blocking on request, SO_REUSEADDR.
    tResult Prepare(tUInt32 nFlags);

    sockaddr_in m_sPeerAddress;
    tBool m_bFailed = true;
    tBool m_bNonBlocking = false;
};

class cServerSocket : public cSocket
{
public:
    /// Holds no socket yet.
    cServerSocket();
    ~cServerSocket() override;

    /// Binds a listening socket; flag bit 0 leaves SO_REUSEADDR alone.
    /// ERR_INVALID_ARG for a port of 0 or less, ERR_FAILED when bind fails.
    tResult Open(tInt nPort, tUInt32 nFlags, tUInt32 nAddress);
    /// A backlog of 0 stands for 5.
    tResult Listen(tInt nBacklog);
    tResult Accept(tInt& hSocket);
    /// The target's own handle is closed and replaced by the accepted one.
    tResult Accept(cStreamSocket& oSocket);
    tBool IsConnected(tInt64 nTimeout) override;
};

} // namespace vexo_util

#endif // VEXO_UTIL_SYS_STREAM_SOCKET_H
