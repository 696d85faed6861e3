#include <vexo_util/sys/stream_socket.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vexo_util
{

namespace
{

/// A handle from accept moved above the standard streams; -1 on failure.
tInt raise_handle(tInt hSocket)
{
    if (hSocket < 0 || hSocket >= 3)
    {
        return hSocket;
    }
    const tInt hMoved = ::fcntl(hSocket, F_DUPFD_CLOEXEC, 3);
    const tInt nError = errno;
    ::close(hSocket);
    errno = nError;
    return hMoved;
}

} // namespace

cStreamSocket::cStreamSocket()
{
    std::memset(&m_sPeerAddress, 0, sizeof(m_sPeerAddress));
    m_hSocket = MakeHandle(SOCK_STREAM, 0);
}

cStreamSocket::~cStreamSocket()
{
    Close(SM_ReadWrite);
}

tResult cStreamSocket::Prepare(tUInt32 nFlags)
{
    if (IsConnected(0))
    {
        Close(SM_ReadWrite);
    }
    if (m_hSocket <= 0)
    {
        m_hSocket = MakeHandle(SOCK_STREAM, 0);
        if (m_hSocket < 0)
        {
            const tResult nResult = SocketError(errno);
            m_hSocket = 0;
            m_bFailed = true;
            return nResult;
        }
    }
    if ((nFlags & 1U) != 0)
    {
        const tInt nStatus = ::fcntl(m_hSocket, F_GETFL, 0);
        if (nStatus < 0 || ::fcntl(m_hSocket, F_SETFL, nStatus | O_NONBLOCK) < 0)
        {
            m_bFailed = true;
            return SocketError(errno);
        }
    }
    const tInt nOn = 1;
    SetOption(SOL_SOCKET, SO_REUSEADDR, &nOn, static_cast<tInt>(sizeof(nOn)));
    return ERR_NOERROR;
}

tResult cStreamSocket::Connect(const cString& strHost, tInt nPort, tUInt32 nFlags)
{
    if (nPort < 0 || nPort > 65535)
    {
        return ERR_INVALID_ARG;
    }
    m_bFailed = false;
    m_bNonBlocking = (nFlags & 1U) != 0;
    const tResult nPrepared = Prepare(nFlags);
    if (nPrepared.IsFailed())
    {
        return nPrepared;
    }
    addrinfo sHints;
    std::memset(&sHints, 0, sizeof(sHints));
    sHints.ai_family = AF_INET;
    sHints.ai_socktype = SOCK_STREAM;
    addrinfo* pAnswer = nullptr;
    if (strHost.IsEmpty() || ::getaddrinfo(strHost.GetPtr(), nullptr, &sHints, &pAnswer) != 0 ||
        pAnswer == nullptr)
    {
        m_bFailed = true;
        return ERR_NOT_FOUND;
    }
    std::memset(&m_sPeerAddress, 0, sizeof(m_sPeerAddress));
    m_sPeerAddress.sin_family = AF_INET;
    m_sPeerAddress.sin_addr = reinterpret_cast<const sockaddr_in*>(pAnswer->ai_addr)->sin_addr;
    m_sPeerAddress.sin_port = htons(static_cast<tUInt16>(nPort));
    ::freeaddrinfo(pAnswer);
    m_nPort = nPort;
    m_ui32Address = m_sPeerAddress.sin_addr.s_addr;
    if (::connect(m_hSocket, reinterpret_cast<const sockaddr*>(&m_sPeerAddress),
                  sizeof(m_sPeerAddress)) < 0)
    {
        const tResult nResult = SocketError(errno);
        if (nResult != ERR_TIMEOUT && nResult != ERR_IO_PENDING)
        {
            m_bFailed = true;
        }
        return nResult;
    }
    m_bFailed = false;
    return ERR_NOERROR;
}

tResult cStreamSocket::Connect(tUInt32 nAddress, tInt nPort, tUInt32 nFlags)
{
    m_bFailed = false;
    if (nPort <= 0 || nPort > 65535)
    {
        return ERR_INVALID_ARG;
    }
    const tResult nPrepared = Prepare(nFlags);
    if (nPrepared.IsFailed())
    {
        return nPrepared;
    }
    std::memset(&m_sPeerAddress, 0, sizeof(m_sPeerAddress));
    m_sPeerAddress.sin_family = AF_INET;
    m_sPeerAddress.sin_addr.s_addr = nAddress;
    m_sPeerAddress.sin_port = htons(static_cast<tUInt16>(nPort));
    if (::connect(m_hSocket, reinterpret_cast<const sockaddr*>(&m_sPeerAddress),
                  sizeof(m_sPeerAddress)) < 0)
    {
        m_bFailed = true;
        return ERR_DEVICE_NOT_READY;
    }
    m_ui32Address = nAddress;
    m_nPort = nPort;
    m_bFailed = false;
    return ERR_NOERROR;
}

tBool cStreamSocket::IsConnected(tInt64 nTimeout)
{
    if (m_hSocket <= 0 || m_bFailed)
    {
        return false;
    }
    pollfd sPoll;
    sPoll.fd = m_hSocket;
    sPoll.events = POLLERR | POLLHUP | POLLNVAL;
    sPoll.revents = 0;
    if (::poll(&sPoll, 1, 0) != 0)
    {
        return false;
    }
    if (m_bNonBlocking)
    {
        sPoll.events = POLLOUT | POLLERR | POLLHUP | POLLNVAL;
        sPoll.revents = 0;
        const tInt nMilliseconds = nTimeout < 0 ? -1 : static_cast<tInt>(nTimeout / 1000);
        return ::poll(&sPoll, 1, nMilliseconds) > 0 && (sPoll.revents & POLLOUT) != 0;
    }
    return true;
}

tResult cStreamSocket::Read(tVoid* pBuffer, tInt nSize, tInt* pReceived)
{
    if (pBuffer == nullptr)
    {
        return ERR_POINTER;
    }
    if (nSize < 0)
    {
        return ERR_INVALID_ARG;
    }
    if (pReceived != nullptr)
    {
        *pReceived = 0;
    }
    const ssize_t nRead = ::recv(m_hSocket, pBuffer, static_cast<size_t>(nSize), 0);
    if (nRead < 0)
    {
        return SocketError(errno);
    }
    if (nRead == 0)
    {
        return ERR_NOT_CONNECTED;
    }
    if (pReceived != nullptr)
    {
        *pReceived = static_cast<tInt>(nRead);
    }
    return ERR_NOERROR;
}

tResult cStreamSocket::Write(const tVoid* pData, tInt nSize, tInt* pSent)
{
    if (pData == nullptr)
    {
        return ERR_POINTER;
    }
    if (nSize < 0)
    {
        return ERR_INVALID_ARG;
    }
    if (pSent != nullptr)
    {
        *pSent = 0;
    }
    if (nSize == 0)
    {
        return ERR_NOERROR;
    }
    errno = 0;
    const ssize_t nSent = ::send(m_hSocket, pData, static_cast<size_t>(nSize), MSG_NOSIGNAL);
    if (nSent < 0)
    {
        return SocketError(errno);
    }
    if (nSent < nSize)
    {
        return errno != 0 ? SocketError(errno) : tResult(ERR_IO_INCOMPLETE);
    }
    if (pSent != nullptr)
    {
        *pSent = static_cast<tInt>(nSent);
    }
    return ERR_NOERROR;
}

cServerSocket::cServerSocket() = default;

cServerSocket::~cServerSocket()
{
    Close();
}

tResult cServerSocket::Open(tInt nPort, tUInt32 nFlags, tUInt32 nAddress)
{
    if (m_hSocket != 0)
    {
        Close();
    }
    if (nPort <= 0 || nPort > 65535)
    {
        return ERR_INVALID_ARG;
    }
    m_hSocket = MakeHandle(SOCK_STREAM, 0);
    if (m_hSocket < 0)
    {
        const tResult nResult = SocketError(errno);
        m_hSocket = 0;
        return nResult;
    }
    if ((nFlags & 1U) == 0)
    {
        const tInt nOn = 1;
        if (SetOption(SOL_SOCKET, SO_REUSEADDR, &nOn, static_cast<tInt>(sizeof(nOn))) < 0)
        {
            return ERR_UNEXPECTED;
        }
    }
    sockaddr_in sAddress;
    std::memset(&sAddress, 0, sizeof(sAddress));
    sAddress.sin_family = AF_INET;
    sAddress.sin_port = htons(static_cast<tUInt16>(nPort));
    sAddress.sin_addr.s_addr = nAddress == 0 ? htonl(INADDR_ANY) : nAddress;
    if (::bind(m_hSocket, reinterpret_cast<const sockaddr*>(&sAddress), sizeof(sAddress)) < 0)
    {
        return ERR_FAILED;
    }
    m_nPort = nPort;
    m_ui32Address = nAddress;
    return ERR_NOERROR;
}

tResult cServerSocket::Listen(tInt nBacklog)
{
    if (nBacklog < 0)
    {
        return ERR_INVALID_ARG;
    }
    if (::listen(m_hSocket, nBacklog == 0 ? 5 : nBacklog) < 0)
    {
        return SocketError(errno);
    }
    return ERR_NOERROR;
}

tResult cServerSocket::Accept(tInt& hSocket)
{
    const tInt hAccepted = raise_handle(::accept4(m_hSocket, nullptr, nullptr, SOCK_CLOEXEC));
    if (hAccepted < 0)
    {
        return SocketError(errno);
    }
    hSocket = hAccepted;
    return ERR_NOERROR;
}

tResult cServerSocket::Accept(cStreamSocket& oSocket)
{
    sockaddr_in sPeer;
    std::memset(&sPeer, 0, sizeof(sPeer));
    socklen_t nLength = sizeof(sPeer);
    const tInt hAccepted = raise_handle(
        ::accept4(m_hSocket, reinterpret_cast<sockaddr*>(&sPeer), &nLength, SOCK_CLOEXEC));
    if (hAccepted < 0)
    {
        return ERR_FAILED;
    }
    oSocket.Close();
    oSocket.m_hSocket = hAccepted;
    oSocket.m_sPeerAddress = sPeer;
    oSocket.m_ui32Address = sPeer.sin_addr.s_addr;
    oSocket.m_nPort = ntohs(sPeer.sin_port);
    oSocket.m_bFailed = false;
    oSocket.m_bNonBlocking = false;
    return ERR_NOERROR;
}

tBool cServerSocket::IsConnected(tInt64 nTimeout)
{
    if (m_hSocket <= 0)
    {
        return false;
    }
    pollfd sPoll;
    sPoll.fd = m_hSocket;
    sPoll.events = POLLIN;
    sPoll.revents = 0;
    const tInt nMilliseconds = nTimeout < 0 ? -1 : static_cast<tInt>((nTimeout + 999) / 1000);
    if (::poll(&sPoll, 1, nMilliseconds) != 1 || (sPoll.revents & POLLNVAL) != 0)
    {
        return false;
    }
    tInt nError = 0;
    tInt nLength = static_cast<tInt>(sizeof(nError));
    return GetOption(SOL_SOCKET, SO_ERROR, &nError, &nLength).IsOk();
}

} // namespace vexo_util
