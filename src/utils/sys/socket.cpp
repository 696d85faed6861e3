#include <vexo_util/sys/socket.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <ifaddrs.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace vexo_util
{

std::atomic<tInt> cSocket::m_nSocketLibInitCounter{0};

namespace
{

timeval to_timeval(tInt64 nMicroseconds)
{
    timeval sTime;
    sTime.tv_sec = static_cast<time_t>(nMicroseconds / 1000000);
    sTime.tv_usec = static_cast<suseconds_t>(nMicroseconds % 1000000);
    return sTime;
}

/// Milliseconds of a wait in microseconds, rounded up; -1 for no limit.
int to_poll_timeout(tInt64 nMicroseconds)
{
    if (nMicroseconds < 0)
    {
        return -1;
    }
    const tInt64 nMilliseconds = (nMicroseconds + 999) / 1000;
    return nMilliseconds > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(nMilliseconds);
}

/**
 * The ready events of @p hSocket as select would count them: one for
 * readable, one for writable when asked; -1 on failure. poll has no limit on
 * the handle's number, where select has FD_SETSIZE.
 */
tInt ready_events(tInt hSocket, tInt64 nTimeout, tBool bWrite)
{
    pollfd sPoll;
    sPoll.fd = hSocket;
    sPoll.events = static_cast<short>(POLLIN | (bWrite ? POLLOUT : 0));
    sPoll.revents = 0;
    const int nReady = ::poll(&sPoll, 1, to_poll_timeout(nTimeout));
    if (nReady < 0 || (sPoll.revents & POLLNVAL) != 0)
    {
        return -1;
    }
    if (nReady == 0)
    {
        return 0;
    }
    // An error or hang-up makes select report the handle ready.
    const tBool bReadable = (sPoll.revents & (POLLIN | POLLERR | POLLHUP)) != 0;
    const tBool bWritable = bWrite && (sPoll.revents & (POLLOUT | POLLERR)) != 0;
    return (bReadable ? 1 : 0) + (bWritable ? 1 : 0);
}

} // namespace

cSocket::cSocket()
{
    ++m_nSocketLibInitCounter;
    Initialize();
}

cSocket::~cSocket()
{
    --m_nSocketLibInitCounter;
}

tInt cSocket::GetLibraryReferences()
{
    return m_nSocketLibInitCounter.load();
}

tBool cSocket::Initialize()
{
    m_hSocket = 0;
    m_ui32Address = 0;
    m_nPort = 0;
    return true;
}

tInt cSocket::MakeHandle(tInt nType, tInt nProtocol)
{
    const tInt hSocket = ::socket(AF_INET, nType | SOCK_CLOEXEC, nProtocol);
    if (hSocket < 0 || hSocket >= 3)
    {
        return hSocket;
    }
    // 0 stands for "no socket", and 1 and 2 are the standard streams.
    const tInt hMoved = ::fcntl(hSocket, F_DUPFD_CLOEXEC, 3);
    const tInt nError = errno;
    ::close(hSocket);
    errno = nError;
    return hMoved;
}

tResult cSocket::Close()
{
    return Close(SM_Read);
}

tResult cSocket::Close(tShutdownMode eMode)
{
    if (m_hSocket > 0)
    {
        const tInt nMode =
            eMode == SM_Write ? SHUT_WR : (eMode == SM_ReadWrite ? SHUT_RDWR : SHUT_RD);
        ::shutdown(m_hSocket, nMode);
        ::close(m_hSocket);
        m_hSocket = 0;
    }
    else if (m_hSocket < 0)
    {
        m_hSocket = 0;
    }
    m_ui32Address = 0;
    m_nPort = 0;
    return ERR_NOERROR;
}

tBool cSocket::SetTimeout(tInt64 nReadTimeout, tInt64 nWriteTimeout)
{
    if (nReadTimeout != -1)
    {
        const timeval sTime = to_timeval(nReadTimeout < 0 ? 0 : nReadTimeout);
        if (SetOption(SOL_SOCKET, SO_RCVTIMEO, &sTime, static_cast<tInt>(sizeof(sTime))) < 0)
        {
            return false;
        }
    }
    if (nWriteTimeout != -1)
    {
        const timeval sTime = to_timeval(nWriteTimeout < 0 ? 0 : nWriteTimeout);
        if (SetOption(SOL_SOCKET, SO_SNDTIMEO, &sTime, static_cast<tInt>(sizeof(sTime))) < 0)
        {
            return false;
        }
    }
    return true;
}

tInt cSocket::ResolveOptionLevel(tOptionLevel eLevel)
{
    switch (eLevel)
    {
    case OL_SOCKET:
        return SOL_SOCKET;
    case OL_IPPROTO_TCP:
        return IPPROTO_TCP;
    default:
        return IPPROTO_IP;
    }
}

tInt cSocket::ResolveOptionId(tOptionId eId)
{
    switch (eId)
    {
    case OI_DEBUG:
        return SO_DEBUG;
    case OI_BROADCAST:
        return SO_BROADCAST;
    case OI_REUSEADDR:
        return SO_REUSEADDR;
    case OI_KEEPALIVE:
        return SO_KEEPALIVE;
    case OI_LINGER:
        return SO_LINGER;
    case OI_SNDBUF:
        return SO_SNDBUF;
    case OI_RCVBUF:
        return SO_RCVBUF;
    case OI_DONTROUTE:
        return SO_DONTROUTE;
    case OI_TCP_NODELAY:
        return TCP_NODELAY;
    case OI_IP_MULTICAST_LOOP:
        return IP_MULTICAST_LOOP;
    default:
        return 0;
    }
}

tInt cSocket::SetOption(tInt nLevel, tInt nId, const tVoid* pValue, tInt nLength)
{
    return ::setsockopt(m_hSocket, nLevel, nId, pValue, static_cast<socklen_t>(nLength));
}

tInt cSocket::SetOption(tOptionLevel eLevel, tOptionId eId, const tVoid* pValue, tInt nLength)
{
    return SetOption(ResolveOptionLevel(eLevel), ResolveOptionId(eId), pValue, nLength);
}

tResult cSocket::GetOption(tInt nLevel, tInt nId, tVoid* pValue, tInt* pLength) const
{
    if (pLength == nullptr || *pLength < 0)
    {
        return ERR_UNKNOWN;
    }
    socklen_t nLength = static_cast<socklen_t>(*pLength);
    if (::getsockopt(m_hSocket, nLevel, nId, pValue, &nLength) < 0)
    {
        return ERR_UNKNOWN;
    }
    *pLength = static_cast<tInt>(nLength);
    return ERR_NOERROR;
}

tResult cSocket::GetOption(tOptionLevel eLevel, tOptionId eId, tVoid* pValue, tInt* pLength) const
{
    return GetOption(ResolveOptionLevel(eLevel), ResolveOptionId(eId), pValue, pLength);
}

tBool cSocket::IsConnected(tInt64 nTimeout)
{
    if (m_hSocket <= 0)
    {
        return false;
    }
    if (ready_events(m_hSocket, nTimeout, true) != 1)
    {
        return false;
    }
    tInt nError = 0;
    tInt nLength = static_cast<tInt>(sizeof(nError));
    return GetOption(SOL_SOCKET, SO_ERROR, &nError, &nLength).IsOk() && nError == 0;
}

tBool cSocket::WaitForData(tInt64 nTimeout) const
{
    if (m_hSocket <= 0 || ready_events(m_hSocket, nTimeout, false) < 0)
    {
        return false;
    }
    pollfd sPoll;
    sPoll.fd = m_hSocket;
    sPoll.events = POLLIN | POLLPRI;
    sPoll.revents = 0;
    return ::poll(&sPoll, 1, 1000) > 0 && (sPoll.revents & (POLLIN | POLLPRI)) != 0;
}

tResult cSocket::WaitForData(const std::list<cSocket*>& lstSockets, cSocket** pSocket,
                             tInt64 nTimeout)
{
    if (lstSockets.empty())
    {
        return ERR_INVALID_INDEX;
    }
    if (pSocket == nullptr)
    {
        return ERR_POINTER;
    }
    std::vector<pollfd> vecPoll;
    vecPoll.reserve(lstSockets.size());
    for (const cSocket* pEach : lstSockets)
    {
        if (pEach == nullptr || pEach->m_hSocket <= 0)
        {
            return ERR_UNEXPECTED;
        }
        pollfd sPoll;
        sPoll.fd = pEach->m_hSocket;
        sPoll.events = POLLIN;
        sPoll.revents = 0;
        vecPoll.push_back(sPoll);
    }
    if (::poll(vecPoll.data(), static_cast<nfds_t>(vecPoll.size()), to_poll_timeout(nTimeout)) < 0)
    {
        return ERR_UNEXPECTED;
    }
    std::size_t nIndex = 0;
    for (cSocket* pEach : lstSockets)
    {
        if ((vecPoll[nIndex++].revents & (POLLIN | POLLERR | POLLHUP)) != 0)
        {
            *pSocket = pEach;
            return ERR_NOERROR;
        }
    }
    return nTimeout < 0 ? tResult(ERR_NOERROR) : tResult(ERR_TIMEOUT);
}

cString cSocket::GetHostName(tUInt32 nAddress)
{
    if (nAddress == 0)
    {
        tChar strName[512] = {};
        if (::gethostname(strName, sizeof(strName) - 1) != 0)
        {
            return cString();
        }
        return cString(strName);
    }
    sockaddr_in sAddress;
    std::memset(&sAddress, 0, sizeof(sAddress));
    sAddress.sin_family = AF_INET;
    sAddress.sin_addr.s_addr = nAddress;
    tChar strName[NI_MAXHOST] = {};
    if (::getnameinfo(reinterpret_cast<const sockaddr*>(&sAddress), sizeof(sAddress), strName,
                      sizeof(strName), nullptr, 0, NI_NAMEREQD) != 0)
    {
        return cString();
    }
    return cString(strName);
}

tUInt32 cSocket::GetHostAddress(const cString& strName)
{
    const cString strHost = strName.IsEmpty() ? GetHostName(0) : strName;
    if (strHost.IsEmpty())
    {
        return 0;
    }
    addrinfo sHints;
    std::memset(&sHints, 0, sizeof(sHints));
    sHints.ai_family = AF_INET;
    addrinfo* pAnswer = nullptr;
    if (::getaddrinfo(strHost.GetPtr(), nullptr, &sHints, &pAnswer) != 0 || pAnswer == nullptr)
    {
        return 0;
    }
    tUInt32 nAddress = 0;
    for (const addrinfo* pEach = pAnswer; pEach != nullptr; pEach = pEach->ai_next)
    {
        if (pEach->ai_family == AF_INET && pEach->ai_addr != nullptr &&
            pEach->ai_addrlen >= static_cast<socklen_t>(sizeof(sockaddr_in)))
        {
            nAddress = reinterpret_cast<const sockaddr_in*>(pEach->ai_addr)->sin_addr.s_addr;
            break;
        }
    }
    ::freeaddrinfo(pAnswer);
    return nAddress;
}

tUInt32 cSocket::AddressToUInt32(const cString& strAddress)
{
    return ::inet_addr(strAddress.GetPtr());
}

cString cSocket::UInt32ToAddress(tUInt32 nAddress)
{
    const tUInt8* pBytes = reinterpret_cast<const tUInt8*>(&nAddress);
    return cString::Format("%d.%d.%d.%d", static_cast<tInt>(pBytes[0]),
                           static_cast<tInt>(pBytes[1]), static_cast<tInt>(pBytes[2]),
                           static_cast<tInt>(pBytes[3]));
}

tInt cSocket::GetLastErrorCode()
{
    return errno;
}

tResult cSocket::SocketError(tInt nErrorCode)
{
    switch (nErrorCode)
    {
    case 0:
        return ERR_NOERROR;
    case EINTR:
        return ERR_CANCELED;
    case EBADF:
        return ERR_INVALID_HANDLE;
    case EAGAIN:
    case EINPROGRESS:
        return ERR_TIMEOUT;
    case ENOMEM:
    case EFAULT:
        return ERR_MEMORY;
    case EINVAL:
        return ERR_INVALID_FLAGS;
    case ENOTSOCK:
        return ERR_BAD_DEVICE;
    case ENETUNREACH:
        return ERR_NOT_FOUND;
    case ENOTCONN:
        return ERR_NOT_CONNECTED;
    case ECONNREFUSED:
        return ERR_ACCESS_DENIED;
    default:
        return ERR_DEVICE_IO;
    }
}

tResult GetLocalAddressesWithSub(std::list<tUInt32>& lstAddresses, std::list<tUInt32>& lstNetmasks)
{
    ifaddrs* pList = nullptr;
    if (::getifaddrs(&pList) != 0)
    {
        return ERR_UNEXPECTED;
    }
    for (const ifaddrs* pEach = pList; pEach != nullptr; pEach = pEach->ifa_next)
    {
        if (pEach->ifa_addr == nullptr || pEach->ifa_addr->sa_family != AF_INET)
        {
            continue;
        }
        const tUInt32 nAddress =
            reinterpret_cast<const sockaddr_in*>(pEach->ifa_addr)->sin_addr.s_addr;
        if (nAddress == 0)
        {
            continue;
        }
        lstAddresses.push_back(nAddress);
        if (pEach->ifa_netmask != nullptr)
        {
            lstNetmasks.push_back(
                reinterpret_cast<const sockaddr_in*>(pEach->ifa_netmask)->sin_addr.s_addr);
        }
    }
    ::freeifaddrs(pList);
    return ERR_NOERROR;
}

tResult cSocket::GetLocalAddresses(std::set<tUInt32>& setAddresses)
{
    std::list<tUInt32> lstAddresses;
    std::list<tUInt32> lstNetmasks;
    const tResult nResult = GetLocalAddressesWithSub(lstAddresses, lstNetmasks);
    if (nResult.IsFailed())
    {
        return nResult;
    }
    setAddresses.insert(lstAddresses.begin(), lstAddresses.end());
    return ERR_NOERROR;
}

tResult cSocket::FindInterfaceForAddress(tUInt32 nAddress, tUInt32& nInterface)
{
    std::list<tUInt32> lstAddresses;
    std::list<tUInt32> lstNetmasks;
    const tResult nResult = GetLocalAddressesWithSub(lstAddresses, lstNetmasks);
    if (nResult.IsFailed())
    {
        return nResult;
    }
    nInterface = 0;
    if (lstAddresses.size() != lstNetmasks.size())
    {
        return ERR_UNEXPECTED;
    }
    auto itMask = lstNetmasks.begin();
    for (auto itAddress = lstAddresses.begin(); itAddress != lstAddresses.end();
         ++itAddress, ++itMask)
    {
        if ((*itAddress & *itMask) == (nAddress & *itMask))
        {
            nInterface = *itAddress;
            return ERR_NOERROR;
        }
    }
    return ERR_NOT_FOUND;
}

} // namespace vexo_util
