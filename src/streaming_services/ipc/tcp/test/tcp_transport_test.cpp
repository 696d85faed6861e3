// The TCP transport on 127.0.0.1 (every case sets "interface"): refused
// settings, ports held and freed, round trips with and without Nagle's
// algorithm, receivers that come first or stop reading, a connection that
// refuses TCP_NODELAY or finds no memory, a connect that gets no answer,
// and the interruption of a blocked receiver.
#include "support/stream_rig.h"

#include "support/recording_registry.h"
#include "support/udp_rig.h"

#include <vexoipctcp/tcp_input_stream.h>
#include <vexoipctcp/tcp_output_stream.h>
#include <vexoipctcp/tcp_sink.h>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>

#include <atomic>
#include <new>
#include <string>
#include <thread>
#include <vector>

namespace tcp_transport_test
{
namespace
{

using namespace vexo_udp_test;
using namespace vexo_stream_test;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::ipc::ant::IIPCOutputStream;
using vexo::ipc::tcp::cTCPInputStream;
using vexo::ipc::tcp::cTCPOutputStream;
using vexo::ipc::tcp::cTCPSink;

/// A TCP socket listening on 127.0.0.1 at a port the system chose.
struct tListener
{
    // Created by the member initializer, so the descriptor exists before the constructor body
    // binds it.
    int nSocket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The backlog limits the connections that wait unaccepted. The cases that need a connect
    // without an answer pass 0 and fill the queue with one connection.
    explicit tListener(int nBacklog = 10)
    {
        // The zeroed address leaves sin_port at 0, which makes bind choose a free port; Port() has
        // to ask the system which one it was.
        sockaddr_in sAddress{};
        sAddress.sin_family = AF_INET;
        sAddress.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(nSocket, reinterpret_cast<const sockaddr*>(&sAddress), sizeof(sAddress));
        ::listen(nSocket, nBacklog);
    }
    // Closing the socket releases the port, which free_port() relies on.
    ~tListener() { ::close(nSocket); }
    tUInt32 Port() const
    {
        // bind does not write the chosen port back, so it is read from the socket itself. It
        // arrives in network byte order: port 8080 is stored as the bytes 1F 90, and ntohs turns
        // them into 0x1F90.
        sockaddr_in sAddress{};
        socklen_t nLength = sizeof(sAddress);
        ::getsockname(nSocket, reinterpret_cast<sockaddr*>(&sAddress), &nLength);
        return ntohs(sAddress.sin_port);
    }
};

/// A port that was free a moment ago.
tUInt32 free_port()
{
    // The temporary listener lives until the end of this statement. Port() is read while the
    // socket is still bound, and the socket is closed before the caller sees the number. Nothing
    // reserves the port after that.
    return tListener().Port();
}

/// Can be told to refuse TCP_NODELAY or to find no memory for a stream.
class cTestSink : public cTCPSink
{
public:
    // How many of the next SetNoDelay calls fail. Atomic because the test's thread sets it while
    // the sink may call the override from a thread of its own.
    std::atomic<int> m_nRefuseNoDelay{0};
    // The same countdown for MakeOutputStream, which throws std::bad_alloc while it is above 0.
    std::atomic<int> m_nNoMemory{0};
    // The sink has to stop here and not in the base destructor: by then the two counters are gone
    // and virtual calls no longer reach the overrides below, while a running sink could still be
    // handling a connection.
    ~cTestSink() override { Close(); }

protected:
    tInt SetNoDelay(vexo_util::cStreamSocket& oConnection) override
    {
        if (m_nRefuseNoDelay > 0)
        {
            // Each refusal uses up one count. With a start value of 1 the first connection gets -1
            // and the second one goes through the real SetNoDelay.
            --m_nRefuseNoDelay;
            return -1;
        }
        return cTCPSink::SetNoDelay(oConnection);
    }
    object_ptr<IIPCOutputStream>
    MakeOutputStream(std::unique_ptr<vexo_util::cStreamSocket>& pConnection) override
    {
        if (m_nNoMemory > 0)
        {
            --m_nNoMemory;
            // Thrown before the base class is called, so pConnection still belongs to the caller,
            // and it is the caller's handling of the exception that the test observes.
            throw std::bad_alloc();
        }
        return cTCPSink::MakeOutputStream(pConnection);
    }
};

// Sets up one sender with its registry and makes receivers for it. A test calls OpenSink, or
// configures oSink itself and stores the port in nPort, and then takes its receivers from
// Receiver().
struct TcpTransportTest : ::testing::Test
{
    // The order of the members matters: the sink is destroyed first, while the kernel its threads
    // come from and the registry it was opened with still exist.
    tKernelRig oKernel;
    cRecordingRegistry oRegistry;
    cTestSink oSink;
    // The port that Receiver() connects to by default. It is 0 until OpenSink or the test sets it.
    tUInt32 nPort = 0;

    // Opens oSink on a free local port and leaves that port in nPort. ERR_FAILED is what a port in
    // use gives, so only that result leads to another try with a new port; success or a different
    // error ends the loop at once.
    tResult OpenSink(bool bNoDelay = true)
    {
        set_text(oSink, "interface", "127.0.0.1");
        set_flag(oSink, "no_tcp_delay", bNoDelay);
        // A port free a moment ago may be taken by now: a few tries.
        tResult nResult = ERR_FAILED;
        for (int nTry = 0; nTry < 5 && nResult == ERR_FAILED; ++nTry)
        {
            nPort = free_port();
            set_number(oSink, "port", nPort);
            nResult = oSink.Open(oRegistry, "sender");
        }
        return nResult;
    }
    // Returns a configured but unopened receiver. nTo 0 stands for nPort, which is read now and
    // not at Open, so the sink's port must be known before this call.
    object_ptr<cTCPInputStream> Receiver(tUInt32 nTo = 0)
    {
        auto pInput = make_object_ptr<cTCPInputStream>();
        set_text(*pInput, "host", "127.0.0.1");
        set_number(*pInput, "port", nTo != 0 ? nTo : nPort);
        // Without a pause after a failed connect, the cases that expect refusals do not have to
        // sit through it on every Open.
        pInput->SetRetryPause(std::chrono::milliseconds(0));
        return pInput;
    }
    // Takes the first message from the stream and compares it whole, put together again from id
    // and payload. It has to come before other reads of that receiver, because the welcome message
    // precedes what is broadcast later.
    void Welcome(const cTCPInputStream& oInput)
    {
        std::uint32_t nId = 99;
        tBytes vecPayload;
        ASSERT_TRUE(receive(oInput, nId, vecPayload).IsOk());
        EXPECT_EQ(message(nId, vecPayload), welcome_message());
    }
};

// The rows separate two kinds of refusal: a port out of range is an invalid argument, an address
// that cannot be bound is a failed start.
TEST_F(TcpTransportTest, RefusedSettingsDoNotStart)
{
    struct tCase
    {
        const char* strInterface;
        tUInt32 nPort;
        tInt32 nCode;
    };
    // The address rows get a usable port, so that the address alone can be the cause of their
    // failure.
    const tUInt32 nFree = free_port();
    for (const tCase& sCase : {tCase{"127.0.0.1", 0, code(ERR_INVALID_ARG)},
                               tCase{"127.0.0.1", 70000, code(ERR_INVALID_ARG)},
                               tCase{"not an address", nFree, code(ERR_FAILED)},
                               tCase{"192.0.2.1", nFree, code(ERR_FAILED)}})
    {
        SCOPED_TRACE(std::string(sCase.strInterface) + ":" + std::to_string(sCase.nPort));
        // A plain sink that hides the fixture's one, so each row starts from default properties.
        cTCPSink oSink;
        set_text(oSink, "interface", sCase.strInterface);
        set_number(oSink, "port", sCase.nPort);
        EXPECT_EQ(code(oSink.Open(oRegistry, "sender")), sCase.nCode);
        // Close follows a failed Open here, so it has to cope with a sink that never listened.
        oSink.Close();
    }
}

TEST(TcpTransportPropertiesTest, TheSinkListensOnTheLocalHostUnlessToldOtherwise)
{
    cTCPSink oSink;
    EXPECT_EQ(
        std::string(vexo::base::catwo::get_property_by_path<vexo_util::cString>(oSink, "interface")
                        .GetPtr()),
        "127.0.0.1");
    // The fallback 7 differs from the expected 0, so a missing property fails the check instead of
    // passing for the default. The fallbacks false and "unset" below serve the same end.
    EXPECT_EQ(vexo::base::catwo::get_property_by_path<tUInt32>(oSink, "port", 7U), 0U);
    EXPECT_TRUE(vexo::base::catwo::get_property_by_path<tBool>(oSink, "no_tcp_delay", false));
    auto pInput = make_object_ptr<cTCPInputStream>();
    EXPECT_EQ(std::string(vexo::base::catwo::get_property_by_path<vexo_util::cString>(
                              *pInput, "host", vexo_util::cString("unset"))
                              .GetPtr()),
              "");
    EXPECT_EQ(vexo::base::catwo::get_property_by_path<tUInt32>(*pInput, "port", 7U), 0U);
}

TEST_F(TcpTransportTest, EveryInterfaceIsHonouredWithOneInfoLine)
{
    cLogLines oLines;
    // OpenSink cannot be used, as it would set the interface back to 127.0.0.1.
    set_text(oSink, "interface", "0.0.0.0");
    nPort = free_port();
    set_number(oSink, "port", nPort);
    ASSERT_TRUE(oSink.Open(oRegistry, "sender").IsOk());
    EXPECT_EQ(oLines.Matching(vexo_util::log::Info, "listens on every interface").size(), 1U);
    auto pInput = Receiver();
    ASSERT_TRUE(pInput->Open("receiver").IsOk());
    // Open returns once the system has completed the handshake, which can be before the sink has
    // taken the connection. Waiting for the registry makes sure that the stream exists on the
    // sender's side.
    ASSERT_TRUE(oRegistry.WaitForAddCalls(1));
    Welcome(*pInput);
}

TEST_F(TcpTransportTest, APortIsHeldByOneSenderAndFreeAgainAfterItsStop)
{
    ASSERT_TRUE(OpenSink().IsOk());
    EXPECT_TRUE(cLogLines().Matching(vexo_util::log::Info, "every interface").empty());
    cTCPSink oSecond;
    set_text(oSecond, "interface", "127.0.0.1");
    set_number(oSecond, "port", nPort);
    // The second sink fails while the first one listens. After the first one's Close the same
    // object opens with unchanged settings, so the failed try must not have left it unusable.
    EXPECT_EQ(code(oSecond.Open(oRegistry, "second")), code(ERR_FAILED));
    oSink.Close();
    EXPECT_TRUE(oSecond.Open(oRegistry, "second").IsOk());
}

// Built without the fixture, because the fixture's tKernelRig would let the accept thread start.
TEST(TcpTransportStartTest, AFailedStartLeavesThePortFree)
{
    cRecordingRegistry oRegistry;
    const tUInt32 nPort = free_port();
    {
        // No kernel: the accept thread cannot start after the listen.
        cTCPSink oSink;
        set_text(oSink, "interface", "127.0.0.1");
        set_number(oSink, "port", nPort);
        EXPECT_EQ(code(oSink.Open(oRegistry, "sender")), code(ERR_UNEXPECTED));
        // The failed sink is still alive at this point, so the port must have been released by
        // Open itself and not by the destructor. The kernel comes after that failure but before
        // oOther, which needs it until its end.
        tKernelRig oKernel;
        cTCPSink oOther;
        set_text(oOther, "interface", "127.0.0.1");
        set_number(oOther, "port", nPort);
        EXPECT_TRUE(oOther.Open(oRegistry, "other").IsOk());
    }
}

TEST_F(TcpTransportTest, MessagesArriveByteForByteWithAndWithoutNagle)
{
    for (const bool bNoDelay : {true, false})
    {
        SCOPED_TRACE(bNoDelay ? "no_tcp_delay" : "Nagle");
        // Fresh objects that hide the fixture's: the count of add calls starts at 0 in each pass,
        // so waiting for 1 means the connection of this pass.
        cRecordingRegistry oRegistry;
        cTestSink oSink;
        set_text(oSink, "interface", "127.0.0.1");
        set_flag(oSink, "no_tcp_delay", bNoDelay);
        // This is the fixture's nPort, since Receiver() reads its port from there.
        nPort = free_port();
        set_number(oSink, "port", nPort);
        ASSERT_TRUE(oSink.Open(oRegistry, "sender").IsOk());
        auto pInput = Receiver();
        ASSERT_TRUE(pInput->Open("receiver").IsOk());
        ASSERT_TRUE(oRegistry.WaitForAddCalls(1));
        Welcome(*pInput);
        const auto vecClients = oRegistry.Clients();
        ASSERT_EQ(vecClients.size(), 1U);
        // The registry hands out interface pointers. The concrete type is needed to reach the
        // accepted connection and read the socket option from the sender's end.
        const auto* pStream = dynamic_cast<const cTCPOutputStream*>(vecClients[0].Get());
        ASSERT_NE(pStream, nullptr);
        tInt nNoDelay = -1;
        tInt nLength = static_cast<tInt>(sizeof(nNoDelay));
        ASSERT_TRUE(pStream->GetConnection()
                        .GetOption(IPPROTO_TCP, TCP_NODELAY, &nNoDelay, &nLength)
                        .IsOk());
        // The system may report an enabled option as any value other than 0, so only zero or not
        // zero is compared.
        EXPECT_EQ(nNoDelay != 0, bNoDelay);
        // From a message without payload up to one too large to count on a single send or receive,
        // so both sides have to carry on after partial transfers. The size also serves as the
        // message id.
        for (const std::size_t szPayload : {std::size_t{0}, std::size_t{1}, std::size_t{64},
                                            std::size_t{65536}, std::size_t{1000000}})
        {
            const tBytes vecMessage =
                message(static_cast<std::uint32_t>(szPayload), payload(szPayload, 3));
            // A large message may block the writer until the receiver takes bytes. Written and
            // read by one thread, it could wait for itself.
            std::thread oWriter([&] { EXPECT_EQ(oRegistry.Broadcast(vecMessage), 1U); });
            std::uint32_t nId = 0;
            tBytes vecPayload;
            ASSERT_TRUE(receive(*pInput, nId, vecPayload).IsOk());
            // The writer uses vecMessage by reference, so it must be finished before this round
            // ends.
            oWriter.join();
            EXPECT_EQ(message(nId, vecPayload), vecMessage);
        }
    }
}

TEST_F(TcpTransportTest, AReceiverThatClosesIsDroppedAndTheOthersGoOn)
{
    ASSERT_TRUE(OpenSink().IsOk());
    auto pFirst = Receiver();
    auto pSecond = Receiver();
    ASSERT_TRUE(pFirst->Open("first").IsOk());
    ASSERT_TRUE(oRegistry.WaitForAddCalls(1));
    ASSERT_TRUE(pSecond->Open("second").IsOk());
    ASSERT_TRUE(oRegistry.WaitForAddCalls(2));
    Welcome(*pFirst);
    Welcome(*pSecond);
    pFirst->Close();
    // The first write after the close may still be taken by the system.
    ASSERT_TRUE(wait_until(
        [&]
        {
            // The sender learns of the closed receiver through a failed write, so each try has to
            // write and not just look at the count. The small payload lets the second receiver's
            // unread copies pile up in the socket buffers meanwhile.
            oRegistry.Broadcast(message(1, payload(100)));
            return oRegistry.ClientCount() == 1;
        }));
    std::uint32_t nId = 0;
    tBytes vecPayload;
    ASSERT_TRUE(receive(*pSecond, nId, vecPayload).IsOk());
    EXPECT_EQ(nId, 1U);
}

TEST_F(TcpTransportTest, AReceiverThatComesFirstWarnsOnceAndConnectsLater)
{
    cLogLines oLines;
    const tUInt32 nLater = free_port();
    auto pInput = Receiver(nLater);
    // Both connects within one period of the throttle, however slow they are.
    pInput->ConfigureReportThrottle(std::chrono::seconds(5),
                                    [] { return std::chrono::nanoseconds(0); });
    EXPECT_EQ(code(pInput->Open("receiver")), code(ERR_TIMEOUT));
    EXPECT_EQ(code(pInput->Open("receiver")), code(ERR_TIMEOUT));
    EXPECT_EQ(oLines.Matching(vexo_util::log::Warning, "Unable to connect to tcp sink: ").size(),
              1U);
    set_text(oSink, "interface", "127.0.0.1");
    set_number(oSink, "port", nLater);
    ASSERT_TRUE(oSink.Open(oRegistry, "sender").IsOk());
    nPort = nLater;
    // The same object connects after two failed tries, so a failed Open needs no Close before the
    // next one.
    ASSERT_TRUE(pInput->Open("receiver").IsOk());
    ASSERT_TRUE(oRegistry.WaitForAddCalls(1));
    Welcome(*pInput);
}

TEST_F(TcpTransportTest, RefusedConnectsAreLoggedOnceInFiveSecondsWithTheirRepeatCount)
{
    struct tCase
    {
        const char* strName;
        /// Seconds between two connects.
        int nStep;
        int nConnects;
        /// The repeat counts of the warnings in order, 0 for the first;
        /// the last from Close.
        std::vector<unsigned> vecRepeats;
    };
    // First row: the connects come at 0 to 11 s. The one at 0 is logged, those at 1 to 4 are
    // counted, 5 s logs 4 repeats, 10 s logs the next 4, and the one at 11 s is left for Close.
    // The second row shows that exactly 5 s already starts a new period.
    const tCase aCases[] = {
        {"one a second for 12 s", 1, 12, {0, 4, 4, 1}},
        {"one in 5 s", 5, 3, {0, 0, 0}},
        {"two in one second", 0, 2, {0, 1}},
        {"a single one", 1, 1, {0}},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strName);
        cLogLines oLines;
        auto pInput = Receiver(free_port());
        // The clock of the throttle, read through a reference. It moves only when the loop adds a
        // step, so twelve seconds take no real time and the counts do not depend on the machine.
        std::chrono::nanoseconds tmNow(0);
        pInput->ConfigureReportThrottle(std::chrono::seconds(5), [&tmNow] { return tmNow; });
        for (int nConnect = 0; nConnect < sCase.nConnects; ++nConnect)
        {
            EXPECT_EQ(code(pInput->Open("receiver")), code(ERR_TIMEOUT));
            tmNow += std::chrono::seconds(sCase.nStep);
        }
        // Close writes the count still pending, so the lines are collected after it. With nothing
        // pending it adds no line, as the last row shows.
        pInput->Close();
        const std::vector<std::string> vecLines =
            oLines.Matching(vexo_util::log::Warning, "Unable to connect to tcp sink: ");
        std::vector<unsigned> vecRepeats;
        for (const std::string& strLine : vecLines)
        {
            EXPECT_NE(strLine.find("Connection refused"), std::string::npos) << strLine;
            const std::size_t nAt = strLine.find("(repeated ");
            // "(repeated " has 10 characters, so nAt + 10 is the first digit; stoul stops at the
            // blank after the number. "(repeated 4 times" gives 4.
            vecRepeats.push_back(nAt == std::string::npos
                                     ? 0U
                                     : static_cast<unsigned>(std::stoul(strLine.substr(nAt + 10))));
            if (nAt != std::string::npos)
            {
                EXPECT_NE(strLine.find(" times since the last report)"), std::string::npos)
                    << strLine;
            }
        }
        EXPECT_EQ(vecRepeats, sCase.vecRepeats);
    }
}

TEST_F(TcpTransportTest, AConnectionThatRefusesNoDelayIsClosedAndAcceptingGoesOn)
{
    cLogLines oLines;
    oSink.m_nRefuseNoDelay = 1;
    ASSERT_TRUE(OpenSink().IsOk());
    auto pRefused = Receiver();
    // Open succeeds although the sender will refuse: the handshake is completed before the sender
    // sets options on its end.
    ASSERT_TRUE(pRefused->Open("refused").IsOk());
    // Closed by the sender without a byte.
    std::uint32_t nId = 0;
    tBytes vecPayload;
    EXPECT_EQ(code(receive(*pRefused, nId, vecPayload)), code(ERR_NOT_CONNECTED));
    // Counted as soon as the receiver has seen the end of the stream, so the sink must log the
    // warning before it closes the connection.
    EXPECT_EQ(oLines.Matching(vexo_util::log::Warning, "TCP_NODELAY").size(), 1U);
    // The refused connection never reached the registry. That is also why the wait for one add
    // call below means the second receiver.
    EXPECT_EQ(oRegistry.AddCalls(), 0U);
    auto pInput = Receiver();
    ASSERT_TRUE(pInput->Open("receiver").IsOk());
    ASSERT_TRUE(oRegistry.WaitForAddCalls(1));
    Welcome(*pInput);
}

TEST_F(TcpTransportTest, NoMemoryForTheStreamClosesTheConnectionAndAcceptingGoesOn)
{
    cLogLines oLines;
    oSink.m_nNoMemory = 1;
    ASSERT_TRUE(OpenSink().IsOk());
    auto pRefused = Receiver();
    ASSERT_TRUE(pRefused->Open("refused").IsOk());
    std::uint32_t nId = 0;
    tBytes vecPayload;
    // The exception must not leak the connection: if it stayed open, the receiver would wait for a
    // welcome instead of seeing the end.
    EXPECT_EQ(code(receive(*pRefused, nId, vecPayload)), code(ERR_NOT_CONNECTED));
    EXPECT_EQ(oLines.Matching(vexo_util::log::Warning, "No memory").size(), 1U);
    EXPECT_EQ(oRegistry.AddCalls(), 0U);
    auto pInput = Receiver();
    ASSERT_TRUE(pInput->Open("receiver").IsOk());
    ASSERT_TRUE(oRegistry.WaitForAddCalls(1));
    Welcome(*pInput);
}

TEST_F(TcpTransportTest, AReceiverThatStopsReadingFailsItsOwnWritesOnly)
{
    // Long enough that the reading receiver takes bytes within it on a
    // loaded machine under a sanitizer; the stuck one never does.
    oSink.SetSendTimeout(std::chrono::seconds(2));
    ASSERT_TRUE(OpenSink().IsOk());
    // This receiver never reads, not even its welcome, so its socket buffers fill up and stay
    // full.
    auto pStuck = Receiver();
    auto pReading = Receiver();
    ASSERT_TRUE(pStuck->Open("stuck").IsOk());
    ASSERT_TRUE(oRegistry.WaitForAddCalls(1));
    ASSERT_TRUE(pReading->Open("reading").IsOk());
    ASSERT_TRUE(oRegistry.WaitForAddCalls(2));
    Welcome(*pReading);
    // 32 MiB is meant to exceed what the socket buffers of both ends hold, so the write to the
    // stuck receiver cannot finish and has to run into the send timeout.
    const tBytes vecBig = message(30, payload(32 * 1024 * 1024));
    // The reading has to go on during the broadcast, otherwise the second receiver would stall in
    // the same way as the stuck one.
    std::thread oReader(
        [&]
        {
            std::uint32_t nId = 0;
            tBytes vecPayload;
            EXPECT_TRUE(
                receive(*pReading, nId, vecPayload, std::chrono::milliseconds(60000)).IsOk());
            EXPECT_EQ(nId, 30U);
        });
    std::size_t nReached = 0;
    const auto oSent = returns_within(
        [&]
        {
            nReached = oRegistry.Broadcast(vecBig);
            // The helper expects a tResult; the value of interest leaves through nReached, which
            // is read only after the call is known to have returned.
            return tResult(ERR_NOERROR);
        },
        std::chrono::seconds(60));
    ASSERT_TRUE(oSent.first) << "a receiver that stops reading blocks the sender";
    oReader.join();
    // One of two: the stuck receiver's write timed out, and the other receiver was still served.
    EXPECT_EQ(nReached, 1U);
}

TEST(TcpConnectTest, AConnectWithoutAnAnswerGivesUpAfterASecond)
{
    cLogLines oLines;
    // A backlog of 0 that one connection fills: further handshakes get no answer.
    tListener oFull(0);
    tListener oProbe;
    // This connection is never accepted. It takes the only place in the queue, so the receiver's
    // own handshake stays without an answer.
    const int nFirst = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in sAddress{};
    sAddress.sin_family = AF_INET;
    sAddress.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    sAddress.sin_port = htons(static_cast<std::uint16_t>(oFull.Port()));
    ASSERT_EQ(::connect(nFirst, reinterpret_cast<const sockaddr*>(&sAddress), sizeof(sAddress)), 0);
    auto pInput = make_object_ptr<cTCPInputStream>();
    set_text(*pInput, "host", "127.0.0.1");
    set_number(*pInput, "port", oFull.Port());
    pInput->SetRetryPause(std::chrono::milliseconds(0));
    // The limit of 30 s only catches a connect that hangs; the wait itself is expected to end
    // after about one second.
    const auto oOpened =
        returns_within([&] { return pInput->Open("receiver"); }, std::chrono::seconds(30));
    ASSERT_TRUE(oOpened.first) << "the connect blocks";
    const tResult nOpened = oOpened.second;
    ::close(nFirst);
    // Whether a full queue stays silent is up to the system. If the connect succeeded, the case
    // has nothing to measure.
    if (nOpened.IsOk())
    {
        GTEST_SKIP() << "this system answered the handshake of a full backlog";
    }
    EXPECT_EQ(code(nOpened), code(ERR_TIMEOUT));
    EXPECT_EQ(oLines.Matching(vexo_util::log::Warning, "no answer within 1000 ms").size(), 1U);
}

TEST(TcpInterruptTest, InterruptEndsAReadThatWaitsForTheRestOfAMessage)
{
    tListener oListener;
    auto pInput = make_object_ptr<cTCPInputStream>();
    set_text(*pInput, "host", "127.0.0.1");
    set_number(*pInput, "port", oListener.Port());
    ASSERT_TRUE(pInput->Open("receiver").IsOk());
    const int nPeer = ::accept(oListener.nSocket, nullptr, nullptr);
    ASSERT_GE(nPeer, 0);
    const char aHalf[3] = {1, 2, 3};
    // Three of the eight bytes that Read asks for below, so it takes them and keeps waiting for
    // the other five.
    ASSERT_EQ(::send(nPeer, aHalf, sizeof(aHalf), 0), 3);
    std::promise<void> oReading;
    auto oRead = std::async(std::launch::async,
                            [&]
                            {
                                // Signalled before Read is entered, so Interrupt may arrive before
                                // the wait or in the middle of it. Read has to end in both orders.
                                oReading.set_value();
                                char aMessage[8];
                                return pInput->Read(aMessage, sizeof(aMessage), nullptr);
                            });
    oReading.get_future().wait();
    pInput->Interrupt();
    ASSERT_EQ(oRead.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    EXPECT_TRUE(oRead.get().IsFailed());
    // Close also has to undo the interruption, otherwise the Open below would be cut short.
    pInput->Close();
    ::close(nPeer);
    // After Close the stream connects again.
    ASSERT_TRUE(pInput->Open("receiver").IsOk());
    pInput->Close();
}

TEST(TcpInterruptTest, InterruptEndsTheWaitOfAConnectAndItsPause)
{
    tListener oFull(0);
    const int nFirst = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in sAddress{};
    sAddress.sin_family = AF_INET;
    sAddress.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    sAddress.sin_port = htons(static_cast<std::uint16_t>(oFull.Port()));
    ASSERT_EQ(::connect(nFirst, reinterpret_cast<const sockaddr*>(&sAddress), sizeof(sAddress)), 0);
    auto pInput = make_object_ptr<cTCPInputStream>();
    set_text(*pInput, "host", "127.0.0.1");
    set_number(*pInput, "port", oFull.Port());
    // The connect would give up by itself after a second, but a pause of one hour would not end
    // within the 30 s allowed below. A return in time therefore shows that Interrupt reaches the
    // pause as well.
    pInput->SetRetryPause(std::chrono::hours(1));
    std::promise<void> oOpening;
    auto oOpen = std::async(std::launch::async,
                            [&]
                            {
                                oOpening.set_value();
                                return pInput->Open("receiver");
                            });
    oOpening.get_future().wait();
    pInput->Interrupt();
    ASSERT_EQ(oOpen.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    // An interrupted Open reports the same code as one that got no answer.
    EXPECT_EQ(code(oOpen.get()), code(ERR_TIMEOUT));
    pInput->Close();
    ::close(nFirst);
}

} // namespace
} // namespace tcp_transport_test
