// The UDP unicast transport on 127.0.0.1: subscriptions, round trips of
// several sizes, unsubscribing, two receivers, the control texts, renewed
// and retired clients, the caps on clients, the allowed subscribers,
// refused settings, unresolvable hosts and the counts of every loss.
#include "support/datagrams.h"
#include "support/recording_registry.h"
#include "support/udp_rig.h"

#include "support/receive_loop.h"

#include <vexoipcudp/udp_input_stream.h>
#include <vexoipcudp/udp_multicast_input_stream.h>
#include <vexoipcudp/udp_sink.h>

#include <vexobase/configuration.h>

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <vector>

namespace udp_unicast_test
{
namespace
{

using namespace vexo_udp_test;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::ipc::udp::cUDPInputStream;
using vexo::ipc::udp::cUDPMulticastInputStream;
using vexo::ipc::udp::cUDPSink;
using vexo::ipc::udp::tUDPClient;
typedef std::chrono::steady_clock::time_point tTime;
using std::chrono::milliseconds;

// Both the client addresses handed to the sink by hand and the destinations of plain socket writes
// use this numeric form of the loopback address.
const tUInt32 nLoopback = vexo_util::cSocket::AddressToUInt32("127.0.0.1");

// The members are destroyed in reverse order, so the sink goes before the registry it was opened
// with, and the kernel rig goes last. Keep that order when adding members.
struct UnicastTest : ::testing::Test
{
    tKernelRig oKernel;
    cRecordingRegistry oRegistry;
    cUDPSink oSink;

    // Returns the result instead of asserting it, because some tests open the sink with settings
    // that must be refused.
    tResult OpenSink(tUInt32 nPacketSize = 1400)
    {
        set_text(oSink, "interface", "127.0.0.1");
        // With port 0 the system picks a free port, so tests cannot collide on a fixed one. The
        // port is known only from GetBoundPort after a successful Open.
        set_number(oSink, "port", 0);
        set_number(oSink, "maximum_packet_size", nPacketSize);
        return oSink.Open(oRegistry, "sender");
    }

    // A negative port stands for the sink's bound port, so OpenSink must have succeeded before a
    // call without an argument. The stream comes back configured but not opened, which leaves room
    // for further settings first.
    object_ptr<cUDPInputStream> Receiver(tInt nPort = -1)
    {
        auto pInput = make_object_ptr<cUDPInputStream>();
        set_text(*pInput, "host", "127.0.0.1");
        set_number(*pInput, "port", static_cast<tUInt32>(nPort < 0 ? oSink.GetBoundPort() : nPort));
        return pInput;
    }

    /// Opens @p pInput and waits for its welcome message.
    void Welcome(const object_ptr<cUDPInputStream>& pInput)
    {
        ASSERT_TRUE(pInput->Open("receiver").IsOk());
        // The id starts at 99 because the welcome has id 0: a receive that left the variable alone
        // would not pass the check. A failed ASSERT here ends only this helper, not the test that
        // called it.
        std::uint32_t nId = 99;
        tBytes vecPayload;
        ASSERT_TRUE(receive(*pInput, nId, vecPayload).IsOk());
        EXPECT_EQ(nId, 0U);
        EXPECT_EQ(message(nId, vecPayload), welcome_message());
    }
};

// Covers messages that fit one datagram and messages that must be cut into several and put
// together again, at small and large packet sizes.
TEST_F(UnicastTest, MessagesOfEverySizeMakeTheRoundTrip)
{
    struct tCase
    {
        tUInt32 nPacketSize;
        std::size_t szPayload;
    };
    // The empty payload and the smallest packet size are the edges. At 25 bytes a packet, 300
    // bytes of payload need at least 12 datagrams; 256 KiB at 65000 bytes need at least 5.
    for (const tCase& sCase :
         {tCase{1400, 0}, tCase{1400, 64}, tCase{1400, 1368}, tCase{1400, 16384}, tCase{65000, 64},
          tCase{65000, 16384}, tCase{65000, 256 * 1024}, tCase{25, 300}})
    {
        SCOPED_TRACE(std::to_string(sCase.szPayload) + " bytes at " +
                     std::to_string(sCase.nPacketSize));
        // These hide the fixture's registry and sink. Each case gets a new pair, so the client
        // count and the statistics start from zero.
        cRecordingRegistry oRegistry;
        cUDPSink oSink;
        set_text(oSink, "interface", "127.0.0.1");
        set_number(oSink, "maximum_packet_size", sCase.nPacketSize);
        ASSERT_TRUE(oSink.Open(oRegistry, "sender").IsOk());
        auto pInput = make_object_ptr<cUDPInputStream>();
        set_text(*pInput, "host", "127.0.0.1");
        set_number(*pInput, "port", static_cast<tUInt32>(oSink.GetBoundPort()));
        ASSERT_TRUE(pInput->Open("receiver").IsOk());
        std::uint32_t nId = 99;
        tBytes vecPayload;
        ASSERT_TRUE(receive(*pInput, nId, vecPayload).IsOk());
        EXPECT_EQ(nId, 0U);
        // One message is read before the next is sent, so no case depends on how much the receive
        // buffer holds. Broadcast returns the number of clients it reached, here the single
        // receiver.
        for (std::uint32_t nMessage = 1; nMessage <= 3; ++nMessage)
        {
            ASSERT_EQ(oRegistry.Broadcast(message(
                          nMessage, payload(sCase.szPayload, static_cast<std::uint8_t>(nMessage)))),
                      1U);
            ASSERT_TRUE(receive(*pInput, nId, vecPayload).IsOk());
            EXPECT_EQ(nId, nMessage);
            EXPECT_EQ(vecPayload, payload(sCase.szPayload, static_cast<std::uint8_t>(nMessage)));
        }
        const auto sStatistics = pInput->GetStatistics();
        // The welcome and the three broadcast messages make four.
        EXPECT_EQ(sStatistics.nMessagesDelivered, 4U);
        EXPECT_EQ(sStatistics.nMessagesDropped, 0U);
        EXPECT_EQ(sStatistics.nDatagramsRefused, 0U);
        pInput->Close();
        oSink.Close();
    }
}

TEST_F(UnicastTest, ThreeSubscriptionsMakeOneClientAndThreeUnsubscriptionsEndIt)
{
    ASSERT_TRUE(OpenSink().IsOk());
    auto pInput = Receiver();
    Welcome(pInput);
    // One Open sends the subscription several times against loss. The first copy makes the client
    // and the two others count as renewals. They are handled on the sink's accept thread, hence
    // the wait.
    ASSERT_TRUE(wait_until([&] { return oSink.GetStatistics().nRenewals == 2; }));
    EXPECT_EQ(oSink.GetStatistics().nSubscriptions, 1U);
    EXPECT_EQ(oSink.GetClientCount(), 1U);
    EXPECT_EQ(oRegistry.AddCalls(), 1U);

    // The receive buffer was raised, and what the system granted read back.
    tInt nDefault = 0;
    // An untouched socket tells the system's default size, which is the least the stream's own
    // buffer may have.
    tInt nLength = sizeof(nDefault);
    vexo_util::cDatagramSocket oPlain;
    ASSERT_TRUE(oPlain
                    .GetOption(vexo_util::cSocket::OL_SOCKET, vexo_util::cSocket::OI_RCVBUF,
                               &nDefault, &nLength)
                    .IsOk());
    EXPECT_GE(pInput->GetReceiveBufferSize(), nDefault);

    ASSERT_TRUE(pInput->Close().IsOk());
    ASSERT_TRUE(wait_until([&] { return oSink.GetClientCount() == 0; }));
    // The first unsubscription removes the client. The repeated ones find no client and are not
    // counted, so the count stays at 1 even if they are handled later.
    EXPECT_EQ(oSink.GetStatistics().nUnsubscriptions, 1U);
    // Its stream is closed: the next message drops it from the registry.
    EXPECT_EQ(oRegistry.Broadcast(message(1, {})), 0U);
}

// Interrupting ends the waits, but it must not keep Close from sending the unsubscription.
// Otherwise the sink would go on sending to this client until it is retired for its silence.
TEST_F(UnicastTest, AnInterruptedReceiverStillUnsubscribesWhenItCloses)
{
    ASSERT_TRUE(OpenSink().IsOk());
    auto pInput = Receiver();
    Welcome(pInput);
    EXPECT_EQ(oSink.GetClientCount(), 1U);
    pInput->Interrupt();
    // An interrupted wait reports a timeout, the same code as a wait in which nothing arrived.
    EXPECT_EQ(code(pInput->WaitForData()), code(ERR_TIMEOUT));
    ASSERT_TRUE(pInput->Close().IsOk());
    ASSERT_TRUE(wait_until([&] { return oSink.GetClientCount() == 0; }));
    EXPECT_EQ(oSink.GetStatistics().nUnsubscriptions, 1U);
}

// A client is told apart by address and port together, so two receivers on one host each get a
// stream of their own and a full copy of every message.
TEST_F(UnicastTest, TwoReceiversOnOneHostAreTwoClients)
{
    ASSERT_TRUE(OpenSink().IsOk());
    auto pFirst = Receiver();
    auto pSecond = Receiver();
    Welcome(pFirst);
    Welcome(pSecond);
    EXPECT_EQ(oSink.GetClientCount(), 2U);
    // 3000 bytes do not fit packets of 1400, so each receiver also has to put its own copy
    // together from several datagrams.
    ASSERT_EQ(oRegistry.Broadcast(message(5, payload(3000))), 2U);
    for (const auto& pInput : {pFirst, pSecond})
    {
        std::uint32_t nId = 0;
        tBytes vecPayload;
        ASSERT_TRUE(receive(*pInput, nId, vecPayload).IsOk());
        EXPECT_EQ(nId, 5U);
        EXPECT_EQ(vecPayload, payload(3000));
    }
}

TEST_F(UnicastTest, AReadOfMoreThanTheMessageTakesNothingAndTheNextWaitDiscardsTheRest)
{
    ASSERT_TRUE(OpenSink().IsOk());
    auto pInput = Receiver();
    Welcome(pInput);
    oRegistry.Broadcast(message(1, payload(10)));
    oRegistry.Broadcast(message(2, payload(10)));
    // The wait is repeated until it first succeeds and not once more: a further successful wait
    // would already discard message 1, which the reads below still need.
    ASSERT_TRUE(wait_until([&] { return pInput->WaitForData().IsOk(); }));
    tBytes vecBuffer(100);
    tSize szRead = 77;
    // 19 bytes are more than this message holds. The read fails as a whole: it leaves szRead at 77
    // and does not move the read position, so the 4-byte read after it still finds the id of
    // message 1.
    EXPECT_EQ(code(pInput->Read(vecBuffer.data(), 19, &szRead)), code(ERR_END_OF_FILE));
    EXPECT_EQ(szRead, 77U);
    std::uint32_t nId = 0;
    ASSERT_TRUE(pInput->Read(&nId, 4, &szRead).IsOk());
    EXPECT_EQ(nId, 1U);
    EXPECT_EQ(szRead, 4U);
    tBytes vecPayload;
    // The payload of message 1 is still unread. The wait inside receive throws it away and goes on
    // to message 2, so a reader that gave up halfway is back at a message boundary.
    ASSERT_TRUE(receive(*pInput, nId, vecPayload).IsOk());
    EXPECT_EQ(nId, 2U);
}

TEST_F(UnicastTest, OnlyTheExactControlTextsCount)
{
    cCatcher oClient;
    // The sink is prepared but not opened: the test hands it each datagram together with its
    // source and time, so no accept thread or clock takes part.
    ASSERT_TRUE(oSink.Prepare(oRegistry).IsOk());
    struct tCase
    {
        const char* strName;
        std::string strBytes;
        bool bSubscribes;
    };
    // The explicit lengths keep the NUL characters in the strings. "subscribe" has 9 letters, so
    // length 10 includes its terminator, and 12 takes in the NUL and the two bytes behind it.
    // Without a length the string ends before the NUL.
    const std::vector<tCase> vecCases = {
        {"with its NUL", std::string("subscribe", 10), true},
        {"without a NUL", std::string("subscribe"), true},
        {"bytes after the NUL", std::string("subscribe\0xy", 12), true},
        {"longer text", std::string("subscribeX"), false},
        {"other case", std::string("Subscribe", 10), false},
        {"empty", std::string(), false},
        {"NUL first", std::string("\0subscribe", 10), false},
        {"other text", std::string("client_alive", 13), false},
    };
    const tTime tmNow = std::chrono::steady_clock::now();
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strName);
        const tUDPClient sSource = oClient.Address();
        // All cases come from one source. The unsubscription after each one leaves no client
        // behind, so a case cannot pass because of an earlier subscription.
        oSink.HandleDatagram(sCase.strBytes.data(), sCase.strBytes.size(), sSource, tmNow);
        EXPECT_EQ(oSink.HasClient(sSource), sCase.bSubscribes);
        const std::string strUnsubscribe("unsubscribe", 12);
        oSink.HandleDatagram(strUnsubscribe.data(), strUnsubscribe.size(), sSource, tmNow);
        EXPECT_FALSE(oSink.HasClient(sSource));
    }
    // The five cases that do not subscribe are the ignored ones. The unsubscriptions that followed
    // them had no client to remove, but their text is known, so they are not counted here.
    EXPECT_EQ(oSink.GetStatistics().nIgnored, 5U);
}

/// A sink fed by hand, with clients whose datagrams land in catchers.
struct ControlTest : UnicastTest
{
    std::array<cCatcher, 3> vecClients;
    // 9 letters and the terminating NUL.
    const std::string strSubscribe{"subscribe", 10};
    tTime tmStart = std::chrono::steady_clock::now();

    // The time is an offset from tmStart that the test chooses, so seconds of silence or of
    // waiting pass without the test taking that long.
    void Subscribe(const tUDPClient& sClient, milliseconds tmAt)
    {
        oSink.HandleDatagram(strSubscribe.data(), strSubscribe.size(), sClient, tmStart + tmAt);
    }
};

// A subscription from a known client is normally just a renewal and adds no stream. When the
// registry has let go of the stream, the same text must add a new one, or the client would renew
// forever and receive nothing.
TEST_F(ControlTest, AClientWhoseStreamWasDroppedIsWelcomedAgain)
{
    ASSERT_TRUE(oSink.Prepare(oRegistry).IsOk());
    const tUDPClient sClient = vecClients[0].Address();
    Subscribe(sClient, milliseconds(0));
    EXPECT_EQ(oRegistry.AddCalls(), 1U);
    Subscribe(sClient, milliseconds(100));
    EXPECT_EQ(oRegistry.AddCalls(), 1U);
    // The message layer lets go of the stream after a failed write.
    oRegistry.DropAll();
    Subscribe(sClient, milliseconds(200));
    EXPECT_EQ(oRegistry.AddCalls(), 2U);
    EXPECT_EQ(oRegistry.ClientCount(), 1U);
    // Counted apart from new subscriptions: the client was known all along and only its stream was
    // replaced.
    EXPECT_EQ(oSink.GetStatistics().nResubscriptions, 1U);
    // Both welcome messages reached the client.
    EXPECT_EQ(vecClients[0].Catch(2).size(), 2U);
}

TEST_F(ControlTest, ASilentClientIsRetiredWhileOthersRenew)
{
    ASSERT_TRUE(oSink.Prepare(oRegistry).IsOk());
    const tUDPClient sSilent = vecClients[0].Address();
    const tUDPClient sBusy = vecClients[1].Address();
    Subscribe(sSilent, milliseconds(0));
    Subscribe(sBusy, milliseconds(0));
    // A negative value means the silent client has not been seen to disappear yet, so only the
    // first step without it is noted.
    milliseconds tmRetired(-1);
    for (milliseconds tmAt(50); tmAt <= milliseconds(8000); tmAt += milliseconds(50))
    {
        // The renewals of the busy client are the only datagrams that carry the time forward, so
        // the silent client has to be retired while another client's datagram is handled.
        Subscribe(sBusy, tmAt);
        if (tmRetired.count() < 0 && !oSink.HasClient(sSilent))
        {
            tmRetired = tmAt;
        }
    }
    // The silent client was last heard at 0 ms. It must survive up to and including 5000 ms, so
    // that a few lost renewals do not end it, and be gone by 6100 ms. The steps of 50 ms set how
    // finely this is measured.
    EXPECT_GT(tmRetired.count(), 5000);
    EXPECT_LE(tmRetired.count(), 6100);
    EXPECT_TRUE(oSink.HasClient(sBusy));
    EXPECT_EQ(oSink.GetStatistics().nRetired, 1U);
    // Its stream was closed: the message layer drops it at the next message.
    EXPECT_EQ(oRegistry.Broadcast(message(1, {})), 1U);
}

TEST_F(ControlTest, ClientsAreCappedInNumberAndInArrivals)
{
    ASSERT_TRUE(oSink.Prepare(oRegistry).IsOk());
    // 70 subscribers, five a second, all renewing: the first 64 get in.
    for (std::uint16_t nClient = 0; nClient < 70; ++nClient)
    {
        // Each step renews every earlier client and adds one. The last step is at 69 * 200 = 13800
        // ms, long past the time after which silent clients are retired, so without the renewals
        // places would become free and the cap would not be reached.
        for (std::uint16_t nEach = 0; nEach <= nClient; ++nEach)
        {
            Subscribe(tUDPClient{nLoopback, static_cast<std::uint16_t>(40000 + nEach)},
                      milliseconds(nClient * 200));
        }
    }
    EXPECT_EQ(oSink.GetClientCount(), 64U);
    // Port 40064 is the 65th subscriber, the first one past the cap. It tries in steps 64 to 69,
    // which gives the 6 of the sum below, while the last subscriber tries once.
    EXPECT_FALSE(oSink.HasClient(tUDPClient{nLoopback, 40064}));
    // Every attempt of the six is refused: 6 + 5 + 4 + 3 + 2 + 1.
    EXPECT_EQ(oSink.GetStatistics().nRefusedTooManyClients, 21U);
}

// Limits how fast new clients are taken in, apart from how many there may be. 15 is far below the
// cap of 64, so the refusals here come from the rate alone.
TEST_F(ControlTest, AtMostTenNewClientsASecond)
{
    ASSERT_TRUE(oSink.Prepare(oRegistry).IsOk());
    for (std::uint16_t nClient = 0; nClient < 15; ++nClient)
    {
        Subscribe(tUDPClient{nLoopback, static_cast<std::uint16_t>(41000 + nClient)},
                  milliseconds(nClient));
    }
    // The 15 arrivals fall within 0 to 14 ms. The first ten get in and the five after them are
    // refused, under a count of their own.
    EXPECT_EQ(oSink.GetClientCount(), 10U);
    EXPECT_EQ(oSink.GetStatistics().nRefusedTooFast, 5U);
    // The refused ones get in with their renewals a second later.
    for (std::uint16_t nClient = 10; nClient < 15; ++nClient)
    {
        // At 1100 ms more than a second has passed since the tenth client came at 9 ms, so there
        // is room for five more. The first ten have not renewed, but they are not silent for long
        // enough to be retired.
        Subscribe(tUDPClient{nLoopback, static_cast<std::uint16_t>(41000 + nClient)},
                  milliseconds(1100));
    }
    EXPECT_EQ(oSink.GetClientCount(), 15U);
}

TEST_F(ControlTest, OnlyAllowedSubscribersGetIn)
{
    struct tCase
    {
        const char* strAllowed;
        bool bValid;
        bool bLoopbackIn;
        bool bOtherIn;
    };
    const tUInt32 nOther = vexo_util::cSocket::AddressToUInt32("10.1.2.3");
    // An empty list admits everyone, an address without a prefix admits that host alone, and both
    // comma and semicolon separate entries. The last four cases are refused: an octet above 255, a
    // prefix above 32, a missing prefix length and a host name, which is not looked up.
    for (const tCase& sCase :
         {tCase{"", true, true, true}, tCase{"127.0.0.1", true, true, false},
          tCase{"10.0.0.0/8", true, false, true}, tCase{"127.0.0.0/8, 10.1.2.3", true, true, true},
          tCase{"0.0.0.0/0", true, true, true},
          tCase{"10.1.2.4/32;192.168.0.0/16", true, false, false},
          tCase{"300.1.1.1", false, false, false}, tCase{"10.0.0.0/33", false, false, false},
          tCase{"10.0.0.0/", false, false, false}, tCase{"localhost", false, false, false}})
    {
        SCOPED_TRACE(sCase.strAllowed);
        // A new sink for each case keeps the clients let in under one list from showing up under
        // the next.
        cRecordingRegistry oRegistry;
        cUDPSink oSink;
        set_text(oSink, "allowed_subscribers", sCase.strAllowed);
        const tResult nPrepared = oSink.Prepare(oRegistry);
        ASSERT_EQ(nPrepared.IsOk(), sCase.bValid);
        if (!sCase.bValid)
        {
            EXPECT_EQ(code(nPrepared), code(ERR_INVALID_ARG));
            EXPECT_NE(std::string(nPrepared.GetDescription()).find("Invalid subscriber"),
                      std::string::npos);
            // Open has to refuse the same list that Prepare refused, so a mistyped entry stops the
            // sink instead of leaving it running with another set of subscribers.
            EXPECT_EQ(code(oSink.Open(oRegistry, "sender")), code(ERR_INVALID_ARG));
            continue;
        }
        const tUDPClient sLoopback{nLoopback, 40000};
        const tUDPClient sOther{nOther, 40000};
        oSink.HandleDatagram(strSubscribe.data(), strSubscribe.size(), sLoopback, tmStart);
        oSink.HandleDatagram(strSubscribe.data(), strSubscribe.size(), sOther, tmStart);
        EXPECT_EQ(oSink.HasClient(sLoopback), sCase.bLoopbackIn);
        EXPECT_EQ(oSink.HasClient(sOther), sCase.bOtherIn);
    }
}

TEST_F(UnicastTest, TheSinkListensOnTheLoopbackInterfaceByDefault)
{
    EXPECT_EQ(
        std::string(vexo::base::catwo::get_property_by_path<vexo_util::cString>(oSink, "interface")
                        .GetPtr()),
        "127.0.0.1");
    EXPECT_EQ(vexo::base::catwo::get_property_by_path<tUInt32>(oSink, "maximum_packet_size"),
              1400U);
    EXPECT_EQ(std::string(vexo::base::catwo::get_property_by_path<vexo_util::cString>(
                              oSink, "allowed_subscribers")
                              .GetPtr()),
              "");
    // The lines are collected from here on, so this has to exist before Open for the check on the
    // missing message to mean anything.
    cLogLines oLines;
    set_number(oSink, "port", 0);
    ASSERT_TRUE(oSink.Open(oRegistry, "sender").IsOk());
    EXPECT_TRUE(oLines.Matching(vexo_util::log::Info, "accepts subscribers").empty());
    vexo_util::cDatagramSocket oProbe;
    tUInt32 nInterface = 0;
    ASSERT_TRUE(vexo_util::cSocket::FindInterfaceForAddress(nLoopback, nInterface).IsOk());
    EXPECT_EQ(nInterface, nLoopback);
}

TEST_F(UnicastTest, SettingsTheDatagramsCannotCarryAreRefused)
{
    // 24 and 65508 lie directly outside the limits. The upper limit is the largest UDP payload
    // over IPv4: 65535 minus 20 bytes of IP header and 8 of UDP header.
    for (const tUInt32 nPacketSize : {0U, 24U, 65508U, 100000U})
    {
        SCOPED_TRACE(nPacketSize);
        const tResult nOpened = OpenSink(nPacketSize);
        EXPECT_EQ(code(nOpened), code(ERR_INVALID_ARG));
        EXPECT_NE(std::string(nOpened.GetDescription()).find("is outside 25..65507"),
                  std::string::npos);
    }
    // A valid packet size again, so that the port, which does not fit 16 bits, is the only reason
    // left for the refusal.
    set_number(oSink, "maximum_packet_size", 1400);
    set_number(oSink, "port", 70000);
    EXPECT_EQ(code(oSink.Open(oRegistry, "sender")), code(ERR_INVALID_ARG));
    set_number(oSink, "port", 0);
    // An address from a range reserved for documentation, which no local interface should have. It
    // is well formed, so the failure comes from opening the socket and has a different code than
    // the invalid settings above.
    set_text(oSink, "interface", "192.0.2.1");
    EXPECT_EQ(code(oSink.Open(oRegistry, "sender")), code(ERR_OPEN_FAILED));
    // None of the refused opens got as far as creating the accept thread, so there is nothing to
    // stop after them.
    EXPECT_TRUE(oKernel.pKernel->ThreadCreations().empty());
}

TEST_F(UnicastTest, ASinkWithoutAnAcceptThreadSaysSo)
{
    // The refusal uses a different code than the one expected below, which shows that the sink
    // reports its own error and does not pass on that of the kernel.
    oKernel.pKernel->RefuseThreads(ERR_MEMORY);
    const tResult nOpened = OpenSink();
    EXPECT_EQ(code(nOpened), code(ERR_UNEXPECTED));
    EXPECT_EQ(std::string(nOpened.GetDescription()), "Unable to create accept kernel thread");
}

TEST_F(UnicastTest, TheAcceptThreadIsNamedAfterTheSender)
{
    ASSERT_TRUE(OpenSink().IsOk());
    const auto vecThreads = oKernel.pKernel->ThreadCreations();
    ASSERT_EQ(vecThreads.size(), 1U);
    EXPECT_EQ(vecThreads[0].strName, "sender.accept_thread");
}

TEST_F(UnicastTest, AnUnresolvableHostIsNotFoundAndTheNextTryWaits)
{
    // No sink is open in this test, so the port has to be given. The top-level name "invalid" is
    // reserved and never resolves.
    auto pInput = Receiver(5000);
    set_text(*pInput, "host", "name.that.does.not.resolve.invalid");
    const auto tmStart = std::chrono::steady_clock::now();
    const tResult nOpened = pInput->Open("receiver");
    const auto tmTook = std::chrono::steady_clock::now() - tmStart;
    EXPECT_EQ(code(nOpened), code(ERR_NOT_FOUND));
    EXPECT_EQ(std::string(nOpened.GetDescription()),
              "Unable to resolve host 'name.that.does.not.resolve.invalid'");
    // A receive thread that opens again at once must not spin.
    EXPECT_GE(tmTook, milliseconds(900));

    set_text(*pInput, "host", "127.0.0.1");
    set_number(*pInput, "port", 70000);
    // Without a pause the second failure returns at once. The host is valid now, so only the port
    // beyond 65535 is left to refuse.
    pInput->SetOpenRetryPause(milliseconds(0));
    EXPECT_EQ(code(pInput->Open("receiver")), code(ERR_INVALID_ARG));
}

// Checks the counters as a balance: each datagram sent to the receiver must show up once, as
// taken, refused or dropped by the buffer.
TEST_F(UnicastTest, EveryLostDatagramIsCountedByItsCause)
{
    ASSERT_TRUE(OpenSink().IsOk());
    auto pInput = Receiver();
    pInput->SetReceiveBufferSize(4096);
    Welcome(pInput);
    // Starts at 1 for the welcome. 1000 bytes of payload fit one packet of 1400, so from here on
    // messages and datagrams are counted alike.
    std::size_t nSent = 1;
    // A burst the small buffer cannot hold, read only afterwards.
    for (std::uint32_t nMessage = 1; nMessage <= 200; ++nMessage)
    {
        ASSERT_EQ(oRegistry.Broadcast(message(nMessage, payload(1000))), 1U);
        ++nSent;
    }
    const auto sBefore = pInput->GetStatistics();
    ASSERT_GT(sBefore.nDatagramsDroppedByBuffer, 0U);
    // Datagrams nobody should send: short, lying and repeated.
    vexo_util::cDatagramSocket oStranger;
    ASSERT_TRUE(oStranger.Open(0, 0, nLoopback).IsOk());
    const std::vector<tBytes> vecHostile = {tBytes(10, 1),
                                            datagram(tHeader{1, 500, 10, 0, 1, 0}, payload(10)),
                                            datagram(tHeader{2, 10, 10, 2, 1, 0}, payload(10))};
    std::size_t nHostile = 0;
    auto sendHostile = [&]
    {
        for (const tBytes& vecDatagram : vecHostile)
        {
            // Only successful writes are counted, because the sums below compare with what really
            // left the socket.
            if (oStranger
                    .Write(nLoopback, pInput->GetLocalPort(), vecDatagram.data(),
                           static_cast<tInt>(vecDatagram.size()), nullptr)
                    .IsOk())
            {
                ++nHostile;
            }
        }
    };
    // Read until the socket is drained: a wait that ends empty counts nothing.
    auto drain = [&]
    {
        for (;;)
        {
            const auto sSeen = pInput->GetStatistics();
            const tResult nWait = pInput->WaitForData();
            const auto sNow = pInput->GetStatistics();
            // A refused datagram also ends a wait with a timeout, so the code alone does not show
            // that the socket is empty. Only a timeout that moved neither counter does.
            if (nWait == ERR_TIMEOUT && sNow.nDatagramsTaken == sSeen.nDatagramsTaken &&
                sNow.nDatagramsRefused == sSeen.nDatagramsRefused)
            {
                return;
            }
        }
    };
    // Empties the small buffer first, so that the datagrams of the stranger find room and are
    // refused by the stream instead of being dropped by the system.
    drain();
    sendHostile();
    drain();
    const auto sAfter = pInput->GetStatistics();
    EXPECT_EQ(sAfter.nDatagramsRefused, nHostile);
    EXPECT_EQ(sAfter.nDatagramsTaken + sAfter.nDatagramsRefused + sAfter.nDatagramsDroppedByBuffer,
              nSent + nHostile);
    // Each message of the sink is one datagram, so it was either delivered or dropped by the
    // buffer. The stranger's datagrams must not appear on either side.
    EXPECT_EQ(sAfter.nMessagesDelivered + sAfter.nDatagramsDroppedByBuffer, nSent);
    // Created just before Close, whose summary line is the one looked for.
    cLogLines oLines;
    pInput->Close();
    const auto vecLines = oLines.Matching(vexo_util::log::Info, "dropped by the receive buffer");
    ASSERT_EQ(vecLines.size(), 1U);
    EXPECT_NE(vecLines[0].find("refused " + std::to_string(nHostile)), std::string::npos)
        << vecLines[0];
}

// Any host that reaches the receiver's port could otherwise inject well-formed
// messages as samples; the sink sends from its bound port.
TEST_F(UnicastTest, AWellFormedMessageFromAnotherSourceIsRefusedAndCounted)
{
    ASSERT_TRUE(OpenSink().IsOk());
    auto pInput = Receiver();
    Welcome(pInput);
    // The message is small enough for one packet of 1400, so the first piece is the whole message.
    // Nothing is wrong with its form, and only its source can get it refused.
    const tBytes vecForged = cut(1000, message(7, payload(5, 7)), 1400).front();

    // Another socket on the same host, from a port of its own.
    vexo_util::cDatagramSocket oStranger;
    ASSERT_TRUE(oStranger.Open(0, 0, nLoopback).IsOk());
    ASSERT_TRUE(oStranger
                    .Write(nLoopback, pInput->GetLocalPort(), vecForged.data(),
                           static_cast<tInt>(vecForged.size()), nullptr)
                    .IsOk());
    // Sent after it: the forged message is waiting first.
    ASSERT_EQ(oRegistry.Broadcast(message(8, payload(5, 8))), 1U);
    std::uint32_t nId = 99;
    tBytes vecPayload;
    ASSERT_TRUE(receive(*pInput, nId, vecPayload).IsOk());
    EXPECT_EQ(nId, 8U);
    EXPECT_EQ(vecPayload, payload(5, 8));
    EXPECT_EQ(pInput->GetStatistics().nDatagramsRefused, 1U);

    // Another host that sends from the sink's port.
    EXPECT_EQ(pInput->TakeDatagram(vecForged.data(), vecForged.size(),
                                   vexo_util::cSocket::AddressToUInt32("192.0.2.7"),
                                   static_cast<tUInt16>(oSink.GetBoundPort())),
              ERR_TIMEOUT);
    // The call above passes the sink's own port with a foreign address, while the stranger had the
    // right address with a foreign port. Both are refused, so address and port must both match. It
    // is handed in directly because the test cannot send from that address.
    EXPECT_EQ(pInput->GetStatistics().nDatagramsRefused, 2U);
    EXPECT_EQ(pInput->GetStatistics().nMessagesDelivered, 2U) << "the welcome and message 8";
    pInput->Close();
}

TEST_F(UnicastTest, AReceiverAsksForTheWelcomeAgainWhenItsStreamWasDropped)
{
    ASSERT_TRUE(OpenSink().IsOk());
    auto pInput = Receiver();
    Welcome(pInput);
    oRegistry.DropAll();
    // The renewal that comes every 2 s, sent at once.
    ASSERT_TRUE(pInput->Subscribe().IsOk());
    std::uint32_t nId = 99;
    tBytes vecPayload;
    ASSERT_TRUE(receive(*pInput, nId, vecPayload).IsOk());
    EXPECT_EQ(nId, 0U);
    // Reaching one client again shows that the new subscription put a stream back into the
    // registry, not just that a welcome was sent.
    ASSERT_EQ(oRegistry.Broadcast(message(3, payload(5))), 1U);
    ASSERT_TRUE(receive(*pInput, nId, vecPayload).IsOk());
    EXPECT_EQ(nId, 3U);
}

TEST_F(UnicastTest, AReceiveThreadReadsEveryMessageWhileTheSinkAccepts)
{
    ASSERT_TRUE(OpenSink().IsOk());
    auto pInput = Receiver();
    // The reader below uses these from the receive thread. They are declared before the loop so
    // that they outlive it.
    std::mutex oMutex;
    std::vector<std::uint32_t> vecIds;
    vexo_ipc_test::cReceiveLoop oLoop(
        "receiver", object_ptr<vexo::ipc::ant::IIPCInputStream>(pInput),
        [&](const vexo::dava::ant::IInputStream& oInput)
        {
            std::uint32_t nId = 0;
            tBytes vecPayload;
            const tResult nResult = read_message(oInput, nId, vecPayload);
            // An id is noted only if its content is right as well, so a damaged message leaves a
            // gap and fails the checks on count and order below. The welcome has id 0 and is
            // compared as a whole, because it does not follow the payload pattern of the others.
            if (nResult.IsOk() &&
                (nId == 0 ? message(nId, vecPayload) == welcome_message()
                          : vecPayload == payload(nId * 100, static_cast<std::uint8_t>(nId))))
            {
                std::lock_guard<std::mutex> oLock(oMutex);
                vecIds.push_back(nId);
            }
            return nResult;
        });
    ASSERT_TRUE(oLoop.Joinable());
    // A broadcast before the sink has taken the client in would reach nobody, and the first
    // message would be missing.
    ASSERT_TRUE(oRegistry.WaitForAddCalls(1));
    for (std::uint32_t nMessage = 1; nMessage <= 30; ++nMessage)
    {
        ASSERT_EQ(oRegistry.Broadcast(message(
                      nMessage, payload(nMessage * 100, static_cast<std::uint8_t>(nMessage)))),
                  1U);
    }
    // The welcome and 30 messages. The longest has 3000 bytes, so some of them arrive in several
    // datagrams.
    ASSERT_TRUE(oLoop.WaitForMessages(31));
    std::lock_guard<std::mutex> oLock(oMutex);
    ASSERT_EQ(vecIds.size(), 31U);
    for (std::uint32_t nIndex = 0; nIndex < 31; ++nIndex)
    {
        EXPECT_EQ(vecIds[nIndex], nIndex);
    }
}

TEST(InterruptTest, AStopEndsTheRetryPauseOfAFailedOpenAndAWaitAtOnce)
{
    // A pause far longer than any test: only the interruption ends it.
    auto pUnicast = vexo::dava::ant::make_object_ptr<cUDPInputStream>();
    set_text(*pUnicast, "host", "name.that.does.not.resolve.invalid");
    pUnicast->SetOpenRetryPause(std::chrono::hours(1));
    auto pMulticast = vexo::dava::ant::make_object_ptr<cUDPMulticastInputStream>();
    set_text(*pMulticast, "multicast_group", "10.0.0.1");
    pMulticast->SetOpenRetryPause(std::chrono::hours(1));
    // Both kinds of stream go through the same steps and differ in the code of the failed Open: an
    // interruption shortens the pause but must not replace the error that caused it.
    const struct
    {
        const char* strCase;
        vexo::ipc::ant::IIPCInputStream* pInput;
        std::function<void()> fnInterrupt;
        tInt32 nCode;
    } aCases[] = {
        {"unicast", pUnicast.Get(), [&] { pUnicast->Interrupt(); }, code(ERR_NOT_FOUND)},
        {"multicast", pMulticast.Get(), [&] { pMulticast->Interrupt(); }, code(ERR_INVALID_ARG)},
    };
    for (const auto& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strCase);
        // Open blocks in its pause, so it needs a thread of its own. The future also waits for
        // that thread when it is destroyed, so the captured objects stay valid.
        auto oOpened = std::async(std::launch::async,
                                  [&] { return code(sCase.pInput->Open("receiver")); });
        // Nothing makes this wait for the pause to begin. The interruption may come before Open or
        // during it, and has to work in both cases, so it must be remembered and not just wake a
        // waiting thread.
        sCase.fnInterrupt();
        ASSERT_EQ(oOpened.wait_for(std::chrono::seconds(60)), std::future_status::ready)
            << "the pause goes on";
        EXPECT_EQ(oOpened.get(), sCase.nCode);
        // still interrupted until Close: the next failed Open returns at once
        EXPECT_EQ(code(sCase.pInput->Open("receiver")), sCase.nCode);
        EXPECT_EQ(code(sCase.pInput->Close()), code(ERR_NOERROR));
    }
}

TEST(InterruptTest, AfterCloseTheStreamPausesAndReceivesAgain)
{
    auto pInput = vexo::dava::ant::make_object_ptr<cUDPInputStream>();
    set_text(*pInput, "host", "127.0.0.1");
    // No sink is opened for this port. Open succeeds all the same, since sending a UDP
    // subscription needs no answer.
    set_number(*pInput, "port", 9);
    ASSERT_EQ(code(pInput->Open("receiver")), code(ERR_NOERROR));
    pInput->Interrupt();
    EXPECT_EQ(code(pInput->Close()), code(ERR_NOERROR));
    ASSERT_EQ(code(pInput->Open("receiver")), code(ERR_NOERROR));
    // The timeout alone would look the same on an interrupted stream; what is new is that Close
    // has ended the interruption, which the measured pause below confirms.
    EXPECT_EQ(code(pInput->WaitForData()), code(ERR_TIMEOUT)) << "the socket receives again";
    EXPECT_EQ(code(pInput->Close()), code(ERR_NOERROR));
    // a failed Open pauses again
    set_text(*pInput, "host", "name.that.does.not.resolve.invalid");
    pInput->SetOpenRetryPause(milliseconds(300));
    const auto tmStart = std::chrono::steady_clock::now();
    EXPECT_EQ(code(pInput->Open("receiver")), code(ERR_NOT_FOUND));
    EXPECT_GE(std::chrono::steady_clock::now() - tmStart, milliseconds(300));
}

} // namespace
} // namespace udp_unicast_test
