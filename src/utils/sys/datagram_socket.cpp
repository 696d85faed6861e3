#include <vexo_util/sys/socket.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <linux/sock_diag.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vexo_util
{

namespace
{

sockaddr_in make_address(tUInt32 nAddress, tInt nPort)
{
    sockaddr_in sAddress;
    std::memset(&sAddress, 0, sizeof(sAddress));
    sAddress.sin_family = AF_INET;
    sAddress.sin_port = htons(static_cast<tUInt16>(nPort));
    sAddress.sin_addr.s_addr = nAddress;
    return sAddress;
}

tResult membership(tInt hSocket, tInt nOption, tUInt32 nGroup)
{
    ip_mreq sRequest;
    std::memset(&sRequest, 0, sizeof(sRequest));
    sRequest.imr_multiaddr.s_addr = nGroup;
    sRequest.imr_interface.s_addr = 0;
    if (::setsockopt(hSocket, IPPROTO_IP, nOption, &sRequest, sizeof(sRequest)) < 0)
    {
        return cSocket::SocketError(errno);
    }
    return ERR_NOERROR;
}

} // namespace

cDatagramSocket::cDatagramSocket()
{
    m_hSocket = MakeHandle(SOCK_DGRAM, 0);
}

cDatagramSocket::~cDatagramSocket()
{
    Close();
}

tResult cDatagramSocket::Open(tInt nPort, tUInt32 nFlags, tUInt32 nAddress)
{
    if (nPort < 0 || nPort > 65535)
    {
        return ERR_INVALID_ARG;
    }
    // A bound handle is replaced, also while a datagram waits on it; a fresh
    // one (made by the constructor) keeps the options set on it.
    if (m_hSocket > 0)
    {
        sockaddr_in sBound = {};
        socklen_t nLength = sizeof(sBound);
        if (::getsockname(m_hSocket, reinterpret_cast<sockaddr*>(&sBound), &nLength) != 0 ||
            sBound.sin_port != 0)
        {
            Close();
        }
    }
    if (m_hSocket <= 0)
    {
        m_hSocket = MakeHandle(SOCK_DGRAM, 0);
        if (m_hSocket < 0)
        {
            const tResult nResult = SocketError(errno);
            m_hSocket = 0;
            return nResult;
        }
    }
    if ((nFlags & 1U) != 0)
    {
        const tInt nStatus = ::fcntl(m_hSocket, F_GETFL, 0);
        if (nStatus < 0 || ::fcntl(m_hSocket, F_SETFL, nStatus | O_NONBLOCK) < 0)
        {
            return SocketError(errno);
        }
    }
    const tInt nOn = 1;
    if (SetOption(SOL_SOCKET, SO_REUSEADDR, &nOn, static_cast<tInt>(sizeof(nOn))) < 0)
    {
        return ERR_RESOURCE_IN_USE;
    }
    const sockaddr_in sAddress = make_address(nAddress == 0 ? htonl(INADDR_ANY) : nAddress, nPort);
    if (::bind(m_hSocket, reinterpret_cast<const sockaddr*>(&sAddress), sizeof(sAddress)) < 0)
    {
        return ERR_OPEN_FAILED;
    }
    m_nPort = nPort;
    if (nPort == 0)
    {
        // The port the system chose, so that peers can be told.
        sockaddr_in sBound;
        socklen_t nLength = sizeof(sBound);
        if (::getsockname(m_hSocket, reinterpret_cast<sockaddr*>(&sBound), &nLength) == 0)
        {
            m_nPort = ntohs(sBound.sin_port);
        }
    }
    m_ui32Address = nAddress;
    return ERR_NOERROR;
}

tResult cDatagramSocket::Read(tVoid* pBuffer, tInt nSize, tInt* pReceived, tUInt32* pSourceAddress,
                              tUInt16* pSourcePort)
{
    return Read(pBuffer, nSize, pReceived, pSourceAddress, pSourcePort, nullptr);
}

tResult cDatagramSocket::Read(tVoid* pBuffer, tInt nSize, tInt* pReceived, tUInt32* pSourceAddress,
                              tUInt16* pSourcePort, tUInt32* pDropped)
{
    if (pBuffer == nullptr)
    {
        return ERR_POINTER;
    }
    if (pReceived != nullptr)
    {
        *pReceived = 0;
    }
    if (nSize <= 0)
    {
        return ERR_INVALID_ARG;
    }
    sockaddr_in sSource;
    std::memset(&sSource, 0, sizeof(sSource));
    iovec sVector;
    sVector.iov_base = pBuffer;
    sVector.iov_len = static_cast<size_t>(nSize);
    alignas(cmsghdr) tChar aControl[CMSG_SPACE(sizeof(tUInt32))];
    msghdr sMessage;
    std::memset(&sMessage, 0, sizeof(sMessage));
    sMessage.msg_name = &sSource;
    sMessage.msg_namelen = sizeof(sSource);
    sMessage.msg_iov = &sVector;
    sMessage.msg_iovlen = 1;
    sMessage.msg_control = aControl;
    sMessage.msg_controllen = sizeof(aControl);
    const ssize_t nRead = ::recvmsg(m_hSocket, &sMessage, 0);
    if (nRead < 0)
    {
        return SocketError(errno);
    }
    const tBool bInet =
        sMessage.msg_namelen >= sizeof(sockaddr_in) && sSource.sin_family == AF_INET;
    if (pSourceAddress != nullptr)
    {
        *pSourceAddress = bInet ? sSource.sin_addr.s_addr : 0;
    }
    if (pSourcePort != nullptr)
    {
        *pSourcePort = bInet ? ntohs(sSource.sin_port) : 0;
    }
    if (pDropped != nullptr)
    {
        for (cmsghdr* pControl = CMSG_FIRSTHDR(&sMessage); pControl != nullptr;
             pControl = CMSG_NXTHDR(&sMessage, pControl))
        {
            if (pControl->cmsg_level == SOL_SOCKET && pControl->cmsg_type == SO_RXQ_OVFL &&
                pControl->cmsg_len >= CMSG_LEN(sizeof(tUInt32)))
            {
                std::memcpy(pDropped, CMSG_DATA(pControl), sizeof(tUInt32));
            }
        }
    }
    if (pReceived != nullptr)
    {
        *pReceived = static_cast<tInt>(nRead);
    }
    return ERR_NOERROR;
}

tResult cDatagramSocket::Write(tUInt32 nAddress, tInt nPort, const tVoid* pData, tInt nSize,
                               tInt* pSent)
{
    if (pData == nullptr)
    {
        return ERR_POINTER;
    }
    if (pSent != nullptr)
    {
        *pSent = 0;
    }
    if (nSize <= 0)
    {
        return ERR_INVALID_ARG;
    }
    if (nPort < 0 || nPort > 65535)
    {
        return ERR_INVALID_ARG;
    }
    const sockaddr_in sAddress = make_address(nAddress, nPort);
    errno = 0;
    const ssize_t nSent = ::sendto(m_hSocket, pData, static_cast<size_t>(nSize), 0,
                                   reinterpret_cast<const sockaddr*>(&sAddress), sizeof(sAddress));
    if (nSent < 0)
    {
        return SocketError(errno);
    }
    if (nSent < nSize)
    {
        // A short datagram is never a success, also when errno says nothing.
        return errno != 0 ? SocketError(errno) : tResult(ERR_IO_INCOMPLETE);
    }
    if (pSent != nullptr)
    {
        *pSent = static_cast<tInt>(nSent);
    }
    return ERR_NOERROR;
}

tResult cDatagramSocket::Write(const cString& strHost, tInt nPort, const tVoid* pData, tInt nSize,
                               tInt* pSent)
{
    const tUInt32 nAddress = GetHostAddress(strHost);
    if (nAddress == 0 || strHost.IsEmpty())
    {
        if (pSent != nullptr)
        {
            *pSent = 0;
        }
        return ERR_INVALID_ADDRESS;
    }
    return Write(nAddress, nPort, pData, nSize, pSent);
}

tResult cDatagramSocket::EnableBroadcasts(tBool bEnable)
{
    const tInt nValue = bEnable ? 1 : 0;
    if (SetOption(SOL_SOCKET, SO_BROADCAST, &nValue, static_cast<tInt>(sizeof(nValue))) < 0)
    {
        return SocketError(errno);
    }
    return ERR_NOERROR;
}

tResult cDatagramSocket::EnableDropCount()
{
    const tInt nValue = 1;
    if (SetOption(SOL_SOCKET, SO_RXQ_OVFL, &nValue, static_cast<tInt>(sizeof(nValue))) < 0)
    {
        return SocketError(errno);
    }
    return ERR_NOERROR;
}

tResult cDatagramSocket::GetDropCount(tUInt32& nDropped) const
{
    tUInt32 aMemory[SK_MEMINFO_VARS] = {};
    socklen_t nLength = sizeof(aMemory);
    if (::getsockopt(m_hSocket, SOL_SOCKET, SO_MEMINFO, aMemory, &nLength) < 0)
    {
        return SocketError(errno);
    }
    if (nLength <= SK_MEMINFO_DROPS * sizeof(tUInt32))
    {
        return ERR_NOT_SUPPORTED;
    }
    nDropped = aMemory[SK_MEMINFO_DROPS];
    return ERR_NOERROR;
}

tResult cDatagramSocket::JoinMulticastGroup(tUInt32 nGroup)
{
    return membership(m_hSocket, IP_ADD_MEMBERSHIP, nGroup);
}

tResult cDatagramSocket::LeaveMulticastGroup(tUInt32 nGroup)
{
    return membership(m_hSocket, IP_DROP_MEMBERSHIP, nGroup);
}

} // namespace vexo_util
