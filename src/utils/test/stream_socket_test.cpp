// Stream and server sockets on the loopback interface: connecting by name
// and address, refused and unresolvable peers, reads and writes after the
// peer went (no SIGPIPE), binding, listening and accepting.
#include <vexo_util/sys/stream_socket.h>

#include "result_printer.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>
#include <string>
#include <vector>

namespace stream_socket_test
{
namespace
{

using vexo_util::cServerSocket;
using vexo_util::cSocket;
using vexo_util::cStreamSocket;
using vexo_util::cString;

// Runs client and server ends of loopback connections inside one process and one thread. This
// works because the system completes a connection as soon as the server listens, so Connect can
// return before Accept takes the connection from the queue. The two helper structs supply port
// numbers, and tests check that number for 0 before using it, since the helpers report failure in
// no other way. Closing is driven by scope: a peer declared in an inner block goes away at the
// closing brace, and the steps after it examine what the other end sees.
const tUInt32 nLoopback = cSocket::AddressToUInt32("127.0.0.1");

tInt32 code(const tResult& nResult)
{
    return nResult.GetErrorCode().value;
}

/// A listening server socket on a free loopback port.
struct tListener
{
    cServerSocket oServer;
    tInt nPort = 0;

    // The datagram probe stays bound while the stream server opens the same number. The two do not
    // collide because UDP and TCP have separate port spaces. If another process holds the TCP
    // port, the next attempt draws a new number; after 20 failures nPort is still 0.
    tListener()
    {
        // Port 0 is refused by Open: take a free port from the system first.
        for (int nAttempt = 0; nAttempt < 20 && nPort == 0; ++nAttempt)
        {
            vexo_util::cDatagramSocket oProbe;
            if (oProbe.Open(0, 0, nLoopback).IsFailed())
            {
                continue;
            }
            const tInt nCandidate = oProbe.GetPort();
            if (oServer.Open(nCandidate, 0, nLoopback).IsOk() && oServer.Listen(0).IsOk())
            {
                // The port is published once both Open and Listen have succeeded, so a nonzero
                // nPort means that clients can connect.
                nPort = nCandidate;
            }
        }
    }
};

/// A port nobody listens on: bound, never listening.
struct tDeadPort
{
    // Holding the port bound for the life of the struct keeps another program from taking it and
    // listening there, which would turn the expected refusal into a connection.
    cServerSocket oBound;
    tInt nPort = 0;
    tDeadPort()
    {
        for (int nAttempt = 0; nAttempt < 20 && nPort == 0; ++nAttempt)
        {
            vexo_util::cDatagramSocket oProbe;
            if (oProbe.Open(0, 0, nLoopback).IsOk() &&
                oBound.Open(oProbe.GetPort(), 0, nLoopback).IsOk())
            {
                nPort = oProbe.GetPort();
            }
        }
    }
};

TEST(StreamSocketTest, ConnectsByNameAndByAddressAndCarriesBytes)
{
    tListener oListener;
    ASSERT_NE(oListener.nPort, 0);
    struct tCase
    {
        const char* strName;
        bool bByName;
    };
    for (const tCase& sCase : {tCase{"by name", true}, tCase{"by address", false}})
    {
        SCOPED_TRACE(sCase.strName);
        cStreamSocket oClient;
        EXPECT_FALSE(oClient.IsConnected(0));
        const tResult nConnect = sCase.bByName
                                     ? oClient.Connect(cString("localhost"), oListener.nPort, 0)
                                     : oClient.Connect(nLoopback, oListener.nPort, 0);
        ASSERT_TRUE(nConnect.IsOk()) << nConnect.GetErrorString();
        EXPECT_TRUE(oClient.IsConnected(0));
        EXPECT_EQ(oClient.GetPort(), oListener.nPort);
        EXPECT_EQ(oClient.GetAddress(), nLoopback);

        cStreamSocket oPeer;
        // A new stream socket already owns a handle before it is connected. Accept has to replace
        // it with the handle of the accepted connection, hence the comparison afterwards.
        const tInt hOwn = oPeer.GetHandle();
        ASSERT_TRUE(oListener.oServer.Accept(oPeer).IsOk());
        EXPECT_NE(oPeer.GetHandle(), hOwn);
        EXPECT_EQ(oPeer.GetAddress(), nLoopback);
        EXPECT_GT(oPeer.GetPort(), 0);

        tInt nSent = 0;
        ASSERT_TRUE(oClient.Write("ping", 4, &nSent).IsOk());
        EXPECT_EQ(nSent, 4);
        // A write of zero bytes succeeds and still sets the count: nSent goes from 4 back to 0.
        EXPECT_TRUE(oClient.Write("x", 0, &nSent).IsOk());
        EXPECT_EQ(nSent, 0);
        char aBuffer[8] = {};
        tInt nReceived = 0;
        ASSERT_TRUE(oPeer.Read(aBuffer, 8, &nReceived).IsOk());
        // The string is built from the reported count, so a wrong nReceived fails here even if the
        // bytes in the buffer are right.
        EXPECT_EQ(std::string(aBuffer, static_cast<size_t>(nReceived)), "ping");
    }
}

TEST(StreamSocketTest, AcceptIntoAFreshSocketLeavesNoHandleBehind)
{
    tListener oListener;
    ASSERT_NE(oListener.nPort, 0);
    cStreamSocket oClient;
    ASSERT_TRUE(oClient.Connect(nLoopback, oListener.nPort, 0).IsOk());
    cStreamSocket oPeer;
    const tInt hOwn = oPeer.GetHandle();
    ASSERT_GT(hOwn, 0);
    ASSERT_TRUE(oListener.oServer.Accept(oPeer).IsOk());
    // The old descriptor is either closed, so that fcntl gives -1, or its number was reused for
    // the accepted connection. A descriptor that is still open under another number would be a
    // leak.
    EXPECT_EQ(fcntl(hOwn, F_GETFD) == -1 || hOwn == oPeer.GetHandle(), true);

    // The client connects a second time on the same object, which queues a new connection for the
    // overload that returns a plain handle.
    ASSERT_TRUE(oClient.Connect(nLoopback, oListener.nPort, 0).IsOk());
    tInt hPlain = -1;
    ASSERT_TRUE(oListener.oServer.Accept(hPlain).IsOk());
    // Descriptors 0 to 2 belong to the standard streams, so a real connection gets 3 or more. No
    // socket object owns this handle, so the test closes it itself.
    EXPECT_GE(hPlain, 3);
    close(hPlain);
}

TEST(StreamSocketTest, RefusedAndUnresolvablePeersFail)
{
    tDeadPort oDead;
    ASSERT_NE(oDead.nPort, 0);
    cStreamSocket oClient;
    // The overload taking text and the one taking a numeric address report the same refused port
    // differently: ERR_ACCESS_DENIED here, ERR_DEVICE_NOT_READY further down. Callers that test
    // for a code depend on which overload they use.
    EXPECT_EQ(code(oClient.Connect(cString("127.0.0.1"), oDead.nPort, 0)), code(ERR_ACCESS_DENIED));
    EXPECT_FALSE(oClient.IsConnected(0));
    // The top-level domain "invalid" is reserved, so this name has no address in the public name
    // system.
    EXPECT_EQ(code(oClient.Connect(cString("name.that.does.not.resolve.invalid"), oDead.nPort, 0)),
              code(ERR_NOT_FOUND));
    EXPECT_EQ(code(oClient.Connect(cString("127.0.0.1"), -1, 0)), code(ERR_INVALID_ARG));
    // For port 0 given with a text address just the failure is fixed, not its code; the numeric
    // overload must answer ERR_INVALID_ARG.
    EXPECT_TRUE(oClient.Connect(cString("127.0.0.1"), 0, 0).IsFailed());
    EXPECT_EQ(code(oClient.Connect(nLoopback, 0, 0)), code(ERR_INVALID_ARG));
    EXPECT_EQ(code(oClient.Connect(nLoopback, oDead.nPort, 0)), code(ERR_DEVICE_NOT_READY));

    // The same object connects once somebody listens.
    tListener oListener;
    ASSERT_NE(oListener.nPort, 0);
    EXPECT_TRUE(oClient.Connect(cString("127.0.0.1"), oListener.nPort, 0).IsOk());
    EXPECT_TRUE(oClient.IsConnected(0));
}

TEST(StreamSocketTest, ANonBlockingConnectReportsWhenItIsDone)
{
    tListener oListener;
    ASSERT_NE(oListener.nPort, 0);
    cStreamSocket oClient;
    const tResult nConnect = oClient.Connect(cString("127.0.0.1"), oListener.nPort, 1);
    // Both outcomes are correct: loopback may finish the connection at once, or the call returns
    // ERR_TIMEOUT while it is still in progress.
    ASSERT_TRUE(nConnect.IsOk() || nConnect == ERR_TIMEOUT) << nConnect.GetErrorString();
    EXPECT_TRUE(oClient.IsConnected(5000000));
}

TEST(StreamSocketTest, AVanishedPeerGivesFailuresNotSignals)
{
    // Without MSG_NOSIGNAL the second write would end the test program.
    struct sigaction sOld;
    struct sigaction sDefault;
    sigemptyset(&sDefault.sa_mask);
    sDefault.sa_flags = 0;
    sDefault.sa_handler = SIG_DFL;
    ASSERT_EQ(sigaction(SIGPIPE, &sDefault, &sOld), 0);

    tListener oListener;
    ASSERT_NE(oListener.nPort, 0);
    cStreamSocket oClient;
    ASSERT_TRUE(oClient.Connect(nLoopback, oListener.nPort, 0).IsOk());
    {
        cStreamSocket oPeer;
        ASSERT_TRUE(oListener.oServer.Accept(oPeer).IsOk());
        // Lingering switched on with a time of zero makes close send a reset instead of an orderly
        // shutdown, so the client meets a broken connection and not an end of stream.
        const struct linger sReset = {1, 0};
        ASSERT_EQ(oPeer.SetOption(SOL_SOCKET, SO_LINGER, &sReset, sizeof(sReset)), 0);
    }
    char aBuffer[4];
    const std::vector<char> vecData(1 << 16, 'a');
    tResult nWrite;
    // The loop relies on a default tResult counting as success, otherwise nothing would be
    // written. It stops at the first failure; several attempts are allowed because a write may
    // still be accepted before the reset is noticed.
    for (int nAttempt = 0; nAttempt < 8 && nWrite.IsOk(); ++nAttempt)
    {
        nWrite = oClient.Write(vecData.data(), static_cast<tInt>(vecData.size()), nullptr);
    }
    EXPECT_TRUE(nWrite.IsFailed());
    EXPECT_TRUE(oClient.Read(aBuffer, 4, nullptr).IsFailed());
    // The connection is already broken here, yet bad arguments must still get their own codes, so
    // they stay distinguishable from a lost peer.
    EXPECT_EQ(code(oClient.Read(nullptr, 4, nullptr)), code(ERR_POINTER));
    EXPECT_EQ(code(oClient.Read(aBuffer, -1, nullptr)), code(ERR_INVALID_ARG));
    EXPECT_EQ(code(oClient.Write(nullptr, 4, nullptr)), code(ERR_POINTER));
    EXPECT_EQ(code(oClient.Write(aBuffer, -1, nullptr)), code(ERR_INVALID_ARG));
    sigaction(SIGPIPE, &sOld, nullptr);
}

TEST(StreamSocketTest, ReadAfterAnOrderlyCloseIsNotConnected)
{
    tListener oListener;
    ASSERT_NE(oListener.nPort, 0);
    cStreamSocket oClient;
    ASSERT_TRUE(oClient.Connect(nLoopback, oListener.nPort, 0).IsOk());
    {
        cStreamSocket oPeer;
        ASSERT_TRUE(oListener.oServer.Accept(oPeer).IsOk());
    }
    char aBuffer[4];
    // Without the linger option the peer closes in an orderly way. The system reports that as a
    // read of zero bytes, which Read has to turn into an error and not into an empty success.
    EXPECT_EQ(code(oClient.Read(aBuffer, 4, nullptr)), code(ERR_NOT_CONNECTED));
}

TEST(ServerSocketTest, OpenChecksThePortAndRebindsAtOnce)
{
    cServerSocket oServer;
    EXPECT_EQ(code(oServer.Open(0, 0, nLoopback)), code(ERR_INVALID_ARG));
    EXPECT_EQ(code(oServer.Listen(-1)), code(ERR_INVALID_ARG));

    tListener oFirst;
    ASSERT_NE(oFirst.nPort, 0);
    // For a server socket IsConnected tells whether a client is waiting to be accepted: false
    // here, true below once oClient has connected.
    EXPECT_FALSE(oFirst.oServer.IsConnected(0));
    cServerSocket oSecond;
    EXPECT_EQ(code(oSecond.Open(oFirst.nPort, 0, nLoopback)), code(ERR_FAILED));

    // A connection winding down does not keep the port.
    cStreamSocket oClient;
    ASSERT_TRUE(oClient.Connect(nLoopback, oFirst.nPort, 0).IsOk());
    EXPECT_TRUE(oFirst.oServer.IsConnected(1000000));
    {
        cStreamSocket oPeer;
        ASSERT_TRUE(oFirst.oServer.Accept(oPeer).IsOk());
    }
    // The accepted peer closed first while oClient is still open, so the server's side of that
    // connection is still winding down on this port. The listening socket must go too, because an
    // active listener does block a second Open, as checked above.
    oFirst.oServer.Close();
    EXPECT_TRUE(oSecond.Open(oFirst.nPort, 0, nLoopback).IsOk());
    EXPECT_TRUE(oSecond.Listen(0).IsOk());
}

TEST(ServerSocketTest, AcceptWithoutListeningFails)
{
    cServerSocket oServer;
    cStreamSocket oTarget;
    const tInt hOwn = oTarget.GetHandle();
    // The odd start value shows that a failed Accept leaves the output alone. The overload for
    // socket objects must likewise keep the target's own handle.
    tInt hPlain = -7;
    EXPECT_TRUE(oServer.Accept(hPlain).IsFailed());
    EXPECT_EQ(hPlain, -7);
    EXPECT_EQ(code(oServer.Accept(oTarget)), code(ERR_FAILED));
    EXPECT_EQ(oTarget.GetHandle(), hOwn);
}

} // namespace
} // namespace stream_socket_test
