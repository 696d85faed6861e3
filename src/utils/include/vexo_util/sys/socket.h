// IPv4 sockets: cSocket holds one handle and offers address, option,
// time-out and wait helpers; cDatagramSocket is a UDP socket with send,
// receive and multicast membership.
//
//     cDatagramSocket oSocket;
//     oSocket.Open(0, 0, cSocket::AddressToUInt32("127.0.0.1"));  // ephemeral port
//     oSocket.SetTimeout(100000, -1);                             // 100 ms receive
//     oSocket.Write(nAddress, nPort, pData, nSize, nullptr);
//
// Addresses are 32-bit values in network byte order (the first octet of the
// dotted text is the lowest byte), ports are host-order integers, time-outs
// are microseconds. Handle 0 means "no socket": a new socket whose handle
// would be below 3 is moved above the standard streams. One thread may read
// a socket while another sends through it; opening and closing must not
// overlap other calls on the same object.
#ifndef VEXO_UTIL_SYS_SOCKET_H
#define VEXO_UTIL_SYS_SOCKET_H

#include <vexo_util/core/result.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/types.h>

#include <atomic>
#include <list>
#include <set>

namespace vexo_util
{

class cSocket
{
public:
    enum tShutdownMode : tInt
    {
        SM_Read = 0,
        SM_Write = 1,
        SM_ReadWrite = 2
    };

    enum tOptionLevel : tInt
    {
        OL_SOCKET = 1,
        OL_IPPROTO_TCP = 2,
        OL_IPPROTO_IP = 3
    };

    enum tOptionId : tInt
    {
        OI_DEBUG = 0,
        OI_BROADCAST = 1,
        OI_REUSEADDR = 2,
        OI_KEEPALIVE = 3,
        OI_LINGER = 4,
        OI_SNDBUF = 5,
        OI_RCVBUF = 6,
        OI_DONTROUTE = 7,
        OI_TCP_NODELAY = 8,
        OI_IP_MULTICAST_LOOP = 9
    };

    cSocket();
    /// Does not close the handle; the derived classes do.
    virtual ~cSocket();
    cSocket(const cSocket&) = delete;
    cSocket& operator=(const cSocket&) = delete;

    /// Handle, address and port 0.
    tBool Initialize();
    /// Close(SM_Read).
    tResult Close();
    /// Shuts down and closes a held handle; address and port become 0.
    tResult Close(tShutdownMode eMode);

    tUInt32 GetAddress() const { return m_ui32Address; }
    tInt GetPort() const { return m_nPort; }
    tInt GetHandle() const { return m_hSocket; }

    /// Receive and send time-outs in microseconds; -1 leaves one unchanged.
    tBool SetTimeout(tInt64 nReadTimeout, tInt64 nWriteTimeout);

    /// The plain setsockopt result.
    tInt SetOption(tInt nLevel, tInt nId, const tVoid* pValue, tInt nLength);
    tInt SetOption(tOptionLevel eLevel, tOptionId eId, const tVoid* pValue, tInt nLength);
    /// ERR_UNKNOWN when getsockopt fails.
    tResult GetOption(tInt nLevel, tInt nId, tVoid* pValue, tInt* pLength) const;
    tResult GetOption(tOptionLevel eLevel, tOptionId eId, tVoid* pValue, tInt* pLength) const;

    /// Readable or writable within @p nTimeout and no pending error.
    virtual tBool IsConnected(tInt64 nTimeout);
    /// select for @p nTimeout (negative: no limit), then a poll of up to 1 s.
    tBool WaitForData(tInt64 nTimeout) const;
    tBool DataAvailable() const { return WaitForData(0); }
    /**
     * The first readable socket of @p lstSockets into @p pSocket (written
     * only then). ERR_INVALID_INDEX for an empty list, ERR_POINTER for a null
     * out-pointer, ERR_TIMEOUT when none became readable in time.
     */
    static tResult WaitForData(const std::list<cSocket*>& lstSockets, cSocket** pSocket,
                               tInt64 nTimeout);

    static tInt ResolveOptionLevel(tOptionLevel eLevel);
    static tInt ResolveOptionId(tOptionId eId);

    /// Address 0: the local host name; otherwise the reverse-lookup name;
    /// empty on failure.
    static cString GetHostName(tUInt32 nAddress);
    /// The first IPv4 address of @p strName (empty: the local host name);
    /// 0 when it does not resolve. Safe on several threads at once.
    static tUInt32 GetHostAddress(const cString& strName);
    /// inet_addr of the text; INADDR_NONE for no dotted address.
    static tUInt32 AddressToUInt32(const cString& strAddress);
    static cString UInt32ToAddress(tUInt32 nAddress);
    static tInt GetLastErrorCode();
    /// A platform error number as a result.
    static tResult SocketError(tInt nErrorCode);
    static tResult GetLocalAddresses(std::set<tUInt32>& setAddresses);
    /// The local address whose subnet holds @p nAddress; ERR_NOT_FOUND when none.
    static tResult FindInterfaceForAddress(tUInt32 nAddress, tUInt32& nInterface);

    /// Sockets alive in the process.
    static tInt GetLibraryReferences();

protected:
    /// A new socket of @p nType, its handle moved to 3 or above and marked
    /// close-on-exec; -1 with errno set on failure.
    static tInt MakeHandle(tInt nType, tInt nProtocol);

    tInt m_hSocket;
    tUInt32 m_ui32Address;
    tInt m_nPort;

private:
    static std::atomic<tInt> m_nSocketLibInitCounter;
};

/// Appends every local IPv4 address (not 0) and, where present, its netmask.
tResult GetLocalAddressesWithSub(std::list<tUInt32>& lstAddresses, std::list<tUInt32>& lstNetmasks);

class cDatagramSocket : public cSocket
{
public:
    /// Makes the UDP socket at once; the handle is -1 when that fails.
    cDatagramSocket();
    ~cDatagramSocket() override;

    /// Binds to @p nAddress (0: any) and @p nPort (0: ephemeral), with
    /// SO_REUSEADDR; flag bit 0 makes it non-blocking. An open socket is
    /// replaced.
    tResult Open(tInt nPort, tUInt32 nFlags, tUInt32 nAddress);
    /// One datagram; a longer one is cut to @p nSize. Out-arguments may be null.
    tResult Read(tVoid* pBuffer, tInt nSize, tInt* pReceived, tUInt32* pSourceAddress,
                 tUInt16* pSourcePort);
    /**
     * As Read; with EnableDropCount on, @p pDropped receives the number of
     * datagrams the receive buffer has dropped so far (the kernel's
     * running count, as of this datagram); it stays untouched otherwise.
     */
    tResult Read(tVoid* pBuffer, tInt nSize, tInt* pReceived, tUInt32* pSourceAddress,
                 tUInt16* pSourcePort, tUInt32* pDropped);
    /// One datagram; a short send is ERR_IO_INCOMPLETE unless errno tells more.
    tResult Write(tUInt32 nAddress, tInt nPort, const tVoid* pData, tInt nSize, tInt* pSent);
    /// Resolves @p strHost on every call (ERR_INVALID_ADDRESS when it does not).
    tResult Write(const cString& strHost, tInt nPort, const tVoid* pData, tInt nSize, tInt* pSent);
    tResult EnableBroadcasts(tBool bEnable);
    /// Asks the receive buffer to count its drops (SO_RXQ_OVFL).
    tResult EnableDropCount();
    /// The datagrams the receive buffer has dropped since the socket was
    /// made, as of now (SO_MEMINFO).
    tResult GetDropCount(tUInt32& nDropped) const;
    tResult JoinMulticastGroup(tUInt32 nGroup);
    tResult LeaveMulticastGroup(tUInt32 nGroup);
};

} // namespace vexo_util

#endif // VEXO_UTIL_SYS_SOCKET_H
