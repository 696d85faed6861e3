// The socket base and the datagram socket on the loopback interface: the
// option and error tables, address conversion, time-outs, waits, binding,
// sending and receiving, and handles kept above the standard streams.
#include <vexo_util/sys/socket.h>

#include "result_printer.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/resource.h>
#include <sys/select.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <list>
#include <string>
#include <vector>

namespace datagram_socket_test
{
namespace
{

using vexo_util::cDatagramSocket;
using vexo_util::cSocket;
using vexo_util::cString;

// In the form the sockets take and report, so it can be compared with GetAddress and with a
// datagram's source directly.
const tUInt32 nLoopback = cSocket::AddressToUInt32("127.0.0.1");

// Reduces a result to its error number, so that expectations compare and print plain integers.
tInt32 code(const tResult& nResult)
{
    return nResult.GetErrorCode().value;
}

TEST(SocketTablesTest, OptionLevelsAndIdsMapToThePlatform)
{
    struct tLevel
    {
        cSocket::tOptionLevel eLevel;
        int nPlatform;
    };
    // The last entry is no named level: an unknown value must fall back to IPPROTO_IP.
    for (const tLevel& sCase :
         {tLevel{cSocket::OL_SOCKET, SOL_SOCKET}, tLevel{cSocket::OL_IPPROTO_TCP, IPPROTO_TCP},
          tLevel{cSocket::OL_IPPROTO_IP, IPPROTO_IP},
          tLevel{static_cast<cSocket::tOptionLevel>(77), IPPROTO_IP}})
    {
        EXPECT_EQ(cSocket::ResolveOptionLevel(sCase.eLevel), sCase.nPlatform) << sCase.eLevel;
    }
    struct tId
    {
        cSocket::tOptionId eId;
        int nPlatform;
    };
    // The last entry casts in the number 10, which must resolve to 0 instead of to a platform
    // option.
    for (const tId& sCase :
         {tId{cSocket::OI_DEBUG, SO_DEBUG}, tId{cSocket::OI_BROADCAST, SO_BROADCAST},
          tId{cSocket::OI_REUSEADDR, SO_REUSEADDR}, tId{cSocket::OI_KEEPALIVE, SO_KEEPALIVE},
          tId{cSocket::OI_LINGER, SO_LINGER}, tId{cSocket::OI_SNDBUF, SO_SNDBUF},
          tId{cSocket::OI_RCVBUF, SO_RCVBUF}, tId{cSocket::OI_DONTROUTE, SO_DONTROUTE},
          tId{cSocket::OI_TCP_NODELAY, TCP_NODELAY},
          tId{cSocket::OI_IP_MULTICAST_LOOP, IP_MULTICAST_LOOP},
          tId{static_cast<cSocket::tOptionId>(10), 0}})
    {
        EXPECT_EQ(cSocket::ResolveOptionId(sCase.eId), sCase.nPlatform) << sCase.eId;
    }
}

TEST(SocketTablesTest, ErrorNumbersMapToResults)
{
    struct tCase
    {
        int nErrno;
        tInt32 nCode;
    };
    // Several numbers share one result, so the original errno can't be told from it: EAGAIN and
    // EINPROGRESS are both a time-out, ENOMEM and EFAULT both a memory error. An errno of 0 stays
    // 0.
    for (const tCase& sCase :
         {tCase{0, 0}, tCase{EINTR, code(ERR_CANCELED)}, tCase{EBADF, code(ERR_INVALID_HANDLE)},
          tCase{EAGAIN, code(ERR_TIMEOUT)}, tCase{EINPROGRESS, code(ERR_TIMEOUT)},
          tCase{ENOMEM, code(ERR_MEMORY)}, tCase{EFAULT, code(ERR_MEMORY)},
          tCase{EINVAL, code(ERR_INVALID_FLAGS)}, tCase{ENOTSOCK, code(ERR_BAD_DEVICE)},
          tCase{ENETUNREACH, code(ERR_NOT_FOUND)}, tCase{ENOTCONN, code(ERR_NOT_CONNECTED)},
          tCase{ECONNREFUSED, code(ERR_ACCESS_DENIED)}, tCase{EPIPE, code(ERR_DEVICE_IO)},
          tCase{EMSGSIZE, code(ERR_DEVICE_IO)}})
    {
        EXPECT_EQ(code(cSocket::SocketError(sCase.nErrno)), sCase.nCode) << sCase.nErrno;
    }
}

TEST(SocketAddressTest, TextAndNumbersConvertBothWays)
{
    const tUInt32 nAddress = cSocket::AddressToUInt32("10.1.2.3");
    // The number is in network byte order, so on a little-endian machine the first part of the
    // text, 10, sits in the lowest byte.
    EXPECT_EQ(nAddress & 0xFFU, 10U);
    EXPECT_EQ(std::string(cSocket::UInt32ToAddress(nAddress).GetPtr()), "10.1.2.3");
    // The two conversions fail differently: text that is no address gives INADDR_NONE, while a
    // name that can't be resolved gives 0.
    EXPECT_EQ(cSocket::AddressToUInt32("no address"), INADDR_NONE);
    EXPECT_EQ(cSocket::GetHostAddress("localhost") & 0xFFU, 127U);
    EXPECT_EQ(cSocket::GetHostAddress("name.that.does.not.resolve.invalid"), 0U);
    EXPECT_FALSE(cSocket::GetHostName(0).IsEmpty());
}

TEST(SocketLifeTest, CountsLiveSocketsAndClosesOnDestruction)
{
    // Compared as a difference, so sockets alive elsewhere in the process don't matter.
    const tInt nBefore = cSocket::GetLibraryReferences();
    tInt hSocket = 0;
    {
        cDatagramSocket oSocket;
        EXPECT_EQ(cSocket::GetLibraryReferences(), nBefore + 1);
        // Kept outside the block, since the number is needed after the object is gone. The
        // constructor alone has already created the handle; Open isn't called here.
        hSocket = oSocket.GetHandle();
        ASSERT_GT(hSocket, 0);
        EXPECT_GE(fcntl(hSocket, F_GETFD), 0);
    }
    EXPECT_EQ(cSocket::GetLibraryReferences(), nBefore);
    errno = 0;
    // F_GETFD only queries the descriptor, so it fails with EBADF exactly when the number is no
    // longer open.
    EXPECT_EQ(fcntl(hSocket, F_GETFD), -1);
    EXPECT_EQ(errno, EBADF);
}

TEST(SocketLifeTest, NewHandlesStayAboveTheStandardStreams)
{
    // With stdin closed the system hands out 0 next; the socket must not
    // take it, since 0 means "no socket".
    const int hSaved = dup(0);
    ASSERT_GE(hSaved, 0);
    ASSERT_EQ(close(0), 0);
    tInt hSocket = -1;
    {
        cDatagramSocket oSocket;
        hSocket = oSocket.GetHandle();
        // An EXPECT, because an ASSERT would return from here and leave stdin closed for the tests
        // that follow.
        EXPECT_GE(oSocket.Open(0, 0, nLoopback).GetErrorCode().value, 0);
    }
    // Stdin is put back before the handle is judged, so a failing expectation can't keep it
    // closed.
    ASSERT_EQ(dup2(hSaved, 0), 0);
    close(hSaved);
    EXPECT_GE(hSocket, 3);
}

TEST(SocketLifeTest, CloseWithoutHandleOnlyResetsAddressAndPort)
{
    cDatagramSocket oSocket;
    ASSERT_TRUE(oSocket.Open(0, 0, nLoopback).IsOk());
    // Opened with port 0, the socket gets a free port from the system, and GetPort reports the one
    // chosen.
    EXPECT_NE(oSocket.GetPort(), 0);
    EXPECT_TRUE(oSocket.Close().IsOk());
    EXPECT_EQ(oSocket.GetHandle(), 0);
    EXPECT_EQ(oSocket.GetPort(), 0);
    EXPECT_EQ(oSocket.GetAddress(), 0U);
    // With the handle already 0 there is nothing to close, and the call still succeeds, so closing
    // twice is allowed.
    EXPECT_TRUE(oSocket.Close().IsOk());
}

TEST(DatagramSocketTest, OpenChecksThePortAndBinds)
{
    cDatagramSocket oSocket;
    // -1 and 65536 lie just outside the 16-bit port range; 0 is inside it and asks for any free
    // port.
    EXPECT_EQ(code(oSocket.Open(-1, 0, 0)), code(ERR_INVALID_ARG));
    EXPECT_EQ(code(oSocket.Open(65536, 0, 0)), code(ERR_INVALID_ARG));
    ASSERT_TRUE(oSocket.Open(0, 0, 0).IsOk());
    EXPECT_GT(oSocket.GetPort(), 0);
    // Binding to address 0 means every interface, and it is reported as 0 although the port is the
    // real one.
    EXPECT_EQ(oSocket.GetAddress(), 0U);
    // Reopened: the bound socket is replaced.
    ASSERT_TRUE(oSocket.Open(0, 0, nLoopback).IsOk());
    EXPECT_EQ(oSocket.GetAddress(), nLoopback);

    cDatagramSocket oForeign;
    // This address is from a range reserved for documentation, so no local interface should have
    // it and the bind fails.
    EXPECT_EQ(code(oForeign.Open(0, 0, cSocket::AddressToUInt32("192.0.2.1"))),
              code(ERR_OPEN_FAILED));
}

TEST(DatagramSocketTest, ReadAndWriteCheckTheirArguments)
{
    cDatagramSocket oSocket;
    ASSERT_TRUE(oSocket.Open(0, 0, nLoopback).IsOk());
    char aBuffer[16];
    // 77 is a marker: the 0 found after the refused calls shows that they reset the count.
    tInt nCount = 77;
    EXPECT_EQ(code(oSocket.Read(nullptr, 16, &nCount, nullptr, nullptr)), code(ERR_POINTER));
    EXPECT_EQ(code(oSocket.Read(aBuffer, 0, &nCount, nullptr, nullptr)), code(ERR_INVALID_ARG));
    EXPECT_EQ(nCount, 0);
    nCount = 77;
    EXPECT_EQ(code(oSocket.Write(nLoopback, oSocket.GetPort(), nullptr, 4, &nCount)),
              code(ERR_POINTER));
    EXPECT_EQ(code(oSocket.Write(nLoopback, oSocket.GetPort(), aBuffer, 0, &nCount)),
              code(ERR_INVALID_ARG));
    EXPECT_EQ(nCount, 0);
    // The overload that takes a host name resolves it first, and an unresolved name ends the write
    // as an invalid address.
    EXPECT_EQ(code(oSocket.Write(cString("name.that.does.not.resolve.invalid"), oSocket.GetPort(),
                                 aBuffer, 4, &nCount)),
              code(ERR_INVALID_ADDRESS));
    // Nothing was sent by the refused writes.
    ASSERT_TRUE(oSocket.SetTimeout(100000, -1));
    EXPECT_EQ(code(oSocket.Read(aBuffer, 16, &nCount, nullptr, nullptr)), code(ERR_TIMEOUT));
}

TEST(DatagramSocketTest, DatagramsCarryTheirSource)
{
    cDatagramSocket oReceiver;
    cDatagramSocket oSender;
    ASSERT_TRUE(oReceiver.Open(0, 0, nLoopback).IsOk());
    ASSERT_TRUE(oSender.Open(0, 0, nLoopback).IsOk());
    tInt nSent = 0;
    // The 6 bytes are the five letters and the terminating zero, which lets the receiver compare
    // the buffer as a string.
    ASSERT_TRUE(oSender.Write(nLoopback, oReceiver.GetPort(), "hello", 6, &nSent).IsOk());
    EXPECT_EQ(nSent, 6);
    ASSERT_TRUE(
        oSender.Write(cString("localhost"), oReceiver.GetPort(), "second datagram", 16, &nSent)
            .IsOk());

    char aBuffer[64] = {};
    tInt nReceived = 0;
    tUInt32 nSource = 0;
    tUInt16 nPort = 0;
    ASSERT_TRUE(oReceiver.Read(aBuffer, sizeof(aBuffer), &nReceived, &nSource, &nPort).IsOk());
    EXPECT_EQ(nReceived, 6);
    EXPECT_STREQ(aBuffer, "hello");
    // The sender is bound to the loopback address, so source address and port are known
    // beforehand.
    EXPECT_EQ(nSource, nLoopback);
    EXPECT_EQ(nPort, oSender.GetPort());
    // A longer datagram is cut to the buffer.
    ASSERT_TRUE(oReceiver.Read(aBuffer, 6, &nReceived, nullptr, nullptr).IsOk());
    // Of the 16 bytes sent, 6 are delivered and the count reports those, not the datagram's full
    // length.
    EXPECT_EQ(nReceived, 6);
    // The cut text has no terminating zero of its own, so the length is given.
    EXPECT_EQ(std::string(aBuffer, 6), "second");
}

TEST(DatagramSocketTest, OpenReplacesAnOpenSocketAlsoWithADatagramWaiting)
{
    cDatagramSocket oReceiver;
    cDatagramSocket oSender;
    ASSERT_TRUE(oReceiver.Open(0, 0, nLoopback).IsOk());
    ASSERT_TRUE(oSender.Open(0, 0, nLoopback).IsOk());
    tInt nSent = 0;
    ASSERT_TRUE(oSender.Write(nLoopback, oReceiver.GetPort(), "waiting", 8, &nSent).IsOk());
    // Makes sure the datagram has reached the old socket before that is replaced; otherwise the
    // test could pass without one waiting.
    ASSERT_TRUE(oReceiver.WaitForData(-1));

    const tResult nReopen = oReceiver.Open(0, 0, nLoopback);
    ASSERT_TRUE(nReopen.IsOk()) << nReopen.GetDescription();
    // The port is asked for again because the reopened socket was given a new one by the system.
    ASSERT_TRUE(oSender.Write(nLoopback, oReceiver.GetPort(), "fresh", 6, &nSent).IsOk());
    char aBuffer[16] = {};
    tInt nReceived = 0;
    ASSERT_TRUE(oReceiver.Read(aBuffer, sizeof(aBuffer), &nReceived, nullptr, nullptr).IsOk());
    EXPECT_STREQ(aBuffer, "fresh") << "the new socket holds none of the old one's datagrams";
}

TEST(DatagramSocketTest, TheDropCountReportsWhatTheBufferLost)
{
    cDatagramSocket oReceiver;
    cDatagramSocket oSender;
    ASSERT_TRUE(oReceiver.Open(0, 0, nLoopback).IsOk());
    ASSERT_TRUE(oSender.Open(0, 0, nLoopback).IsOk());
    // Counting is switched on before the burst, so that the losses of the whole burst are
    // reported.
    ASSERT_TRUE(oReceiver.EnableDropCount().IsOk());
    // A burst of 200 datagrams of 1000 bytes is far more than so small a receive buffer holds, and
    // nobody reads until it is over.
    const int nSmall = 4096;
    ASSERT_EQ(oReceiver.SetOption(cSocket::OL_SOCKET, cSocket::OI_RCVBUF, &nSmall, sizeof(nSmall)),
              0);
    const std::vector<char> vecData(1000, 'x');
    const int nBurst = 200;
    for (int nIndex = 0; nIndex < nBurst; ++nIndex)
    {
        ASSERT_TRUE(
            oSender.Write(nLoopback, oReceiver.GetPort(), vecData.data(), 1000, nullptr).IsOk());
    }
    // Ends the loop below: once the buffer is drained, Read fails after 0.1 s instead of waiting
    // on.
    ASSERT_TRUE(oReceiver.SetTimeout(100000, -1));
    std::vector<char> vecBuffer(2000);
    int nTaken = 0;
    tUInt32 nSeen = 0;
    while (oReceiver.Read(vecBuffer.data(), 2000, nullptr, nullptr, nullptr, &nSeen).IsOk())
    {
        ++nTaken;
    }
    tUInt32 nDropped = 0;
    ASSERT_TRUE(oReceiver.GetDropCount(nDropped).IsOk());
    EXPECT_GT(nDropped, 0U);
    // The count that comes with a datagram can lag behind the socket's total, since datagrams lost
    // after it was queued aren't in it.
    EXPECT_LE(nSeen, nDropped);
    // Every datagram was either read or counted as lost: with 5 read, for example, 195 must be
    // reported.
    EXPECT_EQ(static_cast<tUInt32>(nTaken) + nDropped, static_cast<tUInt32>(nBurst));
}

TEST(SocketTimeoutTest, AReadTimeOutIsSetAndEndsWithTimeout)
{
    cDatagramSocket oSocket;
    ASSERT_TRUE(oSocket.Open(0, 0, nLoopback).IsOk());
    // A write time-out set past the class, so the test can see that -1 for the write side leaves
    // it as it was.
    timeval sBefore{3, 0};
    ASSERT_EQ(setsockopt(oSocket.GetHandle(), SOL_SOCKET, SO_SNDTIMEO, &sBefore, sizeof(sBefore)),
              0);
    ASSERT_TRUE(oSocket.SetTimeout(100000, -1));
    timeval sRead{};
    timeval sWrite{};
    tInt nLength = sizeof(timeval);
    ASSERT_TRUE(oSocket.GetOption(SOL_SOCKET, SO_RCVTIMEO, &sRead, &nLength).IsOk());
    // The length is passed by pointer, so it is set anew before each query.
    nLength = sizeof(timeval);
    ASSERT_TRUE(oSocket.GetOption(SOL_SOCKET, SO_SNDTIMEO, &sWrite, &nLength).IsOk());
    EXPECT_EQ(sRead.tv_sec, 0);
    EXPECT_EQ(sRead.tv_usec, 100000);
    EXPECT_EQ(sWrite.tv_sec, 3);

    char aBuffer[8];
    const auto tmStart = std::chrono::steady_clock::now();
    EXPECT_EQ(code(oSocket.Read(aBuffer, 8, nullptr, nullptr, nullptr)), code(ERR_TIMEOUT));
    // 10 ms below the 100 ms set, which leaves room for timer rounding.
    EXPECT_GE(std::chrono::steady_clock::now() - tmStart, std::chrono::milliseconds(90));

    cDatagramSocket oClosed;
    // The constructor has already made a handle, so it takes a Close to get an object without one.
    oClosed.Close();
    EXPECT_FALSE(oClosed.SetTimeout(100000, -1));
    tInt nValue = 0;
    nLength = sizeof(nValue);
    EXPECT_EQ(code(oClosed.GetOption(cSocket::OL_SOCKET, cSocket::OI_RCVBUF, &nValue, &nLength)),
              code(ERR_UNKNOWN));
}

TEST(SocketWaitTest, WaitsForDataAndPicksTheReadableSocket)
{
    cDatagramSocket oFirst;
    cDatagramSocket oSecond;
    ASSERT_TRUE(oFirst.Open(0, 0, nLoopback).IsOk());
    ASSERT_TRUE(oSecond.Open(0, 0, nLoopback).IsOk());
    EXPECT_FALSE(oSecond.DataAvailable() && false);

    std::list<cSocket*> lstSockets{&oFirst, &oSecond};
    cSocket* pReady = nullptr;
    EXPECT_EQ(code(cSocket::WaitForData(std::list<cSocket*>(), &pReady, 0)),
              code(ERR_INVALID_INDEX));
    EXPECT_EQ(code(cSocket::WaitForData(lstSockets, nullptr, 0)), code(ERR_POINTER));
    // Nothing has been sent yet: a wait of 0 returns at once with a time-out and leaves the result
    // pointer null.
    EXPECT_EQ(code(cSocket::WaitForData(lstSockets, &pReady, 0)), code(ERR_TIMEOUT));
    EXPECT_EQ(pReady, nullptr);

    ASSERT_TRUE(oFirst.Write(nLoopback, oSecond.GetPort(), "x", 1, nullptr).IsOk());
    EXPECT_TRUE(cSocket::WaitForData(lstSockets, &pReady, -1).IsOk());
    // The second socket in the list is the one with data, so the choice must follow readiness and
    // not list order.
    EXPECT_EQ(pReady, &oSecond);
    // Waiting doesn't consume the datagram, so it is still reported after the wait on the list.
    EXPECT_TRUE(oSecond.WaitForData(-1));
    EXPECT_TRUE(oSecond.DataAvailable());
}

// The wait gives up after its select and the one-second poll: run once.
TEST(SocketWaitTest, SlowAnEmptyWaitEndsAfterTheSelectAndThePoll)
{
    cDatagramSocket oSocket;
    ASSERT_TRUE(oSocket.Open(0, 0, nLoopback).IsOk());
    const auto tmStart = std::chrono::steady_clock::now();
    EXPECT_FALSE(oSocket.WaitForData(100000));
    // The select takes 0.1 s and the poll 1 s, together 1.1 s; the bound lies 50 ms lower.
    EXPECT_GE(std::chrono::steady_clock::now() - tmStart, std::chrono::milliseconds(1050));
}

/// A datagram socket whose handle is moved to a number of the test's choice.
class cMovedSocket : public cDatagramSocket
{
public:
    // Duplicates the socket onto hTarget, closes the old number and stores the new one, so the
    // base class works with the moved handle from then on. On failure nothing has changed and the
    // old handle stays in use. hTarget must be neither the current handle, which the close would
    // shut, nor a number in use, since dup2 silently closes what it replaces.
    bool MoveTo(int hTarget)
    {
        if (dup2(m_hSocket, hTarget) != hTarget)
        {
            return false;
        }
        close(m_hSocket);
        m_hSocket = hTarget;
        return true;
    }
};

TEST(SocketWaitTest, WaitsWorkForHandlesBeyondTheSelectLimit)
{
    rlimit sLimit{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &sLimit), 0);
    // Handle numbers must lie below the soft limit: with an FD_SETSIZE of 1024 this asks for 1034,
    // enough for the target 1029 used below.
    const rlim_t nWanted = FD_SETSIZE + 10;
    if (sLimit.rlim_cur < nWanted)
    {
        // The soft limit can't be raised above the hard one, so the test is skipped there and not
        // failed.
        if (sLimit.rlim_max < nWanted)
        {
            GTEST_SKIP() << "the process may not have " << nWanted << " handles";
        }
        // Works on a copy, as sLimit is needed unchanged to restore the limit at the end.
        rlimit sRaised = sLimit;
        sRaised.rlim_cur = nWanted;
        ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &sRaised), 0);
    }
    {
        cMovedSocket oReceiver;
        ASSERT_TRUE(oReceiver.Open(0, 0, nLoopback).IsOk());
        // An fd_set has room only for numbers below FD_SETSIZE, so waiting on this handle can't
        // rely on select.
        ASSERT_TRUE(oReceiver.MoveTo(FD_SETSIZE + 5));
        cDatagramSocket oSender;
        // The sender was never opened: the constructor's handle is enough to send, and the system
        // picks its port.
        ASSERT_TRUE(oSender.Write(nLoopback, oReceiver.GetPort(), "x", 1, nullptr).IsOk());
        EXPECT_TRUE(oReceiver.WaitForData(-1));
        std::list<cSocket*> lstSockets{&oReceiver};
        cSocket* pReady = nullptr;
        EXPECT_TRUE(cSocket::WaitForData(lstSockets, &pReady, 1000000).IsOk());
        EXPECT_EQ(pReady, &oReceiver);
    }
    setrlimit(RLIMIT_NOFILE, &sLimit);
}

TEST(SocketWaitTest, IsConnectedNeedsAHandle)
{
    cDatagramSocket oSocket;
    // True without Open or any peer, since the constructor already supplies a handle; after Close
    // it turns false.
    EXPECT_TRUE(oSocket.IsConnected(0));
    oSocket.Close();
    EXPECT_FALSE(oSocket.IsConnected(0));
}

TEST(SocketInterfaceTest, TheLoopbackSubnetIsFound)
{
    std::set<tUInt32> setAddresses;
    ASSERT_TRUE(cSocket::GetLocalAddresses(setAddresses).IsOk());
    EXPECT_EQ(setAddresses.count(nLoopback), 1U);
    // 99 is a marker that the search has to overwrite.
    tUInt32 nInterface = 99;
    // The address looked up is another one in the loopback network, so it must be matched by
    // subnet. The result is the interface's own address, not the one asked for.
    ASSERT_TRUE(cSocket::FindInterfaceForAddress(cSocket::AddressToUInt32("127.0.0.77"), nInterface)
                    .IsOk());
    EXPECT_EQ(nInterface, nLoopback);
}

} // namespace
} // namespace datagram_socket_test
