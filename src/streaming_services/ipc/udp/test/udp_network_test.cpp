// What needs a network of its own: the multicast transport (round trips,
// the welcome message and what comes before it, two receivers, the loop
// setting, a failed group send), the unicast sink on every interface and a
// receiver of the local host name, and the interface of an address.
#include "support/datagrams.h"
#include "support/recording_registry.h"
#include "support/test_network.h"
#include "support/udp_rig.h"

#include <vexoipcudp/udp_input_stream.h>
#include <vexoipcudp/udp_multicast_input_stream.h>
#include <vexoipcudp/udp_multicast_sink.h>
#include <vexoipcudp/udp_sink.h>
#include <vexoipcudp/udp_utils.h>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <chrono>
#include <string>
#include <vector>

namespace udp_network_test
{
namespace
{

using namespace vexo_udp_test;
using std::chrono::milliseconds;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::ipc::udp::cUDPInputStream;
using vexo::ipc::udp::cUDPMulticastInputStream;
using vexo::ipc::udp::cUDPMulticastSink;
using vexo::ipc::udp::cUDPSink;
using vexo_util::cSocket;

const char* const s_strGroup = "239.10.20.30";
constexpr tUInt32 s_nGroupPort = 47001;

struct MulticastTest : ::testing::Test
{
    tKernelRig oKernel;
    cRecordingRegistry oRegistry;
    cUDPMulticastSink oSink;

    tResult OpenSink(tBool bLoop = true)
    {
        set_text(oSink, "multicast_group", s_strGroup);
        set_number(oSink, "port", s_nGroupPort);
        set_flag(oSink, "ip_multicast_loop", bLoop);
        return oSink.Open(oRegistry, "sender");
    }

    static object_ptr<cUDPMulticastInputStream> Receiver()
    {
        auto pInput = make_object_ptr<cUDPMulticastInputStream>();
        set_text(*pInput, "multicast_group", s_strGroup);
        set_number(*pInput, "port", s_nGroupPort);
        set_flag(*pInput, "ip_multicast_loop", true);
        return pInput;
    }
};

TEST(MulticastAddressTest, OnlyGroupAddressesPass)
{
    struct tCase
    {
        const char* strAddress;
        bool bOk;
    };
    for (const tCase& sCase :
         {tCase{"224.0.0.1", true}, tCase{"239.255.255.255", true}, tCase{"223.255.255.255", false},
          tCase{"240.0.0.1", false}, tCase{"0.0.0.0", false}, tCase{"no address", false}})
    {
        const tResult nResult = vexo::ipc::udp::check_multicast_ip(sCase.strAddress);
        EXPECT_EQ(nResult.IsOk(), sCase.bOk) << sCase.strAddress;
        if (!sCase.bOk)
        {
            EXPECT_EQ(code(nResult), code(ERR_INVALID_ARG));
            EXPECT_EQ(std::string(nResult.GetDescription()), std::string("The address '") +
                                                                 sCase.strAddress +
                                                                 "' is not a multicast address");
        }
    }
}

TEST_F(MulticastTest, TheDefaultGroupFailsOnBothSides)
{
    EXPECT_EQ(code(oSink.Open(oRegistry, "sender")), code(ERR_INVALID_ARG));
    auto pInput = make_object_ptr<cUDPMulticastInputStream>();
    pInput->SetOpenRetryPause(milliseconds(0));
    EXPECT_EQ(code(pInput->Open("receiver")), code(ERR_INVALID_ARG));
    set_text(oSink, "multicast_group", s_strGroup);
    set_number(oSink, "maximum_packet_size", 24);
    EXPECT_EQ(code(oSink.Open(oRegistry, "sender")), code(ERR_INVALID_ARG));
    EXPECT_TRUE(oKernel.pKernel->ThreadCreations().empty());
}

TEST(MulticastReceiverTest, AFailedOpenWaitsBeforeTheNextTry)
{
    auto pInput = make_object_ptr<cUDPMulticastInputStream>();
    const auto tmStart = std::chrono::steady_clock::now();
    EXPECT_EQ(code(pInput->Open("receiver")), code(ERR_INVALID_ARG));
    EXPECT_GE(std::chrono::steady_clock::now() - tmStart, milliseconds(900));
}

TEST(MulticastReceiverTest, MessagesBeforeTheWelcomeMessageArePassedOver)
{
    auto pInput = make_object_ptr<cUDPMulticastInputStream>();
    auto take = [&](std::int64_t nDatagramId, const tBytes& vecMessage)
    {
        tResult nResult = ERR_TIMEOUT;
        for (const tBytes& vecDatagram : cut(nDatagramId, vecMessage, 100))
        {
            nResult = pInput->TakeDatagram(vecDatagram.data(), vecDatagram.size());
        }
        return nResult;
    };
    EXPECT_EQ(code(take(1, message(5, payload(300)))), code(ERR_TIMEOUT));
    EXPECT_EQ(code(take(2, tBytes{0, 0, 0})), code(ERR_TIMEOUT));
    const std::string strAlive("client_alive", 13);
    EXPECT_EQ(code(pInput->TakeDatagram(strAlive.data(), strAlive.size())), code(ERR_TIMEOUT));
    EXPECT_EQ(code(pInput->TakeDatagram("junk", 4)), code(ERR_TIMEOUT));
    EXPECT_FALSE(pInput->HasSeenWelcome());
    EXPECT_TRUE(take(3, welcome_message()).IsOk());
    EXPECT_TRUE(pInput->HasSeenWelcome());
    std::uint32_t nId = 99;
    tBytes vecPayload;
    ASSERT_TRUE(read_message(*pInput, nId, vecPayload).IsOk());
    EXPECT_EQ(nId, 0U);
    EXPECT_TRUE(take(4, message(5, payload(300))).IsOk());
    ASSERT_TRUE(read_message(*pInput, nId, vecPayload).IsOk());
    EXPECT_EQ(nId, 5U);
    EXPECT_EQ(vecPayload, payload(300));
    const auto sStatistics = pInput->GetStatistics();
    EXPECT_EQ(sStatistics.nMessagesPassedOver, 2U);
    EXPECT_EQ(sStatistics.nMessagesDelivered, 2U);
    EXPECT_EQ(sStatistics.nDatagramsRefused, 1U);
}

// Any sender to the group could otherwise inject well-formed messages.
TEST(MulticastReceiverTest, AfterTheWelcomeOnlyTheSinksDatagramsAreTaken)
{
    auto pInput = make_object_ptr<cUDPMulticastInputStream>();
    const tUInt32 nSink = cSocket::AddressToUInt32("192.0.2.1");
    const tUInt32 nOther = cSocket::AddressToUInt32("192.0.2.9");
    constexpr tUInt16 s_nPort = 5000;
    auto take =
        [&](std::int64_t nDatagramId, const tBytes& vecMessage, tUInt32 nAddress, tUInt16 nPort)
    {
        tResult nResult = ERR_TIMEOUT;
        for (const tBytes& vecDatagram : cut(nDatagramId, vecMessage, 100))
        {
            nResult = pInput->TakeDatagram(vecDatagram.data(), vecDatagram.size(), nAddress, nPort);
        }
        return nResult;
    };
    ASSERT_TRUE(take(1, welcome_message(), nSink, s_nPort).IsOk());
    std::uint32_t nId = 99;
    tBytes vecPayload;
    ASSERT_TRUE(read_message(*pInput, nId, vecPayload).IsOk());
    EXPECT_EQ(nId, 0U);

    struct tCase
    {
        const char* strName;
        tUInt32 nAddress;
        tUInt16 nPort;
    };
    const tCase aCases[] = {{"another host", nOther, s_nPort},
                            {"another port of the sink's host", nSink, s_nPort + 1}};
    std::uint64_t nRefused = 0;
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strName);
        EXPECT_EQ(code(take(2, message(7, payload(5)), sCase.nAddress, sCase.nPort)),
                  code(ERR_TIMEOUT));
        EXPECT_EQ(pInput->GetStatistics().nDatagramsRefused, ++nRefused);
    }
    EXPECT_TRUE(take(3, message(8, payload(5)), nSink, s_nPort).IsOk());
    ASSERT_TRUE(read_message(*pInput, nId, vecPayload).IsOk());
    EXPECT_EQ(nId, 8U);
    EXPECT_EQ(pInput->GetStatistics().nMessagesDelivered, 2U);
}

TEST_F(MulticastTest, AReceiverGetsTheWelcomeMessageAndEveryMessageAfterIt)
{
    VEXO_REQUIRE_TEST_NETWORK();
    ASSERT_TRUE(OpenSink().IsOk());
    auto pInput = Receiver();
    ASSERT_TRUE(pInput->Open("receiver").IsOk());
    std::uint32_t nId = 99;
    tBytes vecPayload;
    ASSERT_TRUE(receive(*pInput, nId, vecPayload).IsOk());
    EXPECT_EQ(nId, 0U);
    EXPECT_TRUE(pInput->HasSeenWelcome());
    for (std::uint32_t nMessage = 1; nMessage <= 5; ++nMessage)
    {
        ASSERT_EQ(oRegistry.Broadcast(message(nMessage, payload(nMessage * 1000))), 1U);
        ASSERT_TRUE(receive(*pInput, nId, vecPayload).IsOk());
        EXPECT_EQ(nId, nMessage);
        EXPECT_EQ(vecPayload, payload(nMessage * 1000));
    }
    EXPECT_GE(oSink.GetStatistics().nWelcomes, 1U);
    // The welcome flag survives a reopen: messages are delivered at once.
    pInput->Close();
    ASSERT_TRUE(pInput->Open("receiver").IsOk());
    ASSERT_EQ(oRegistry.Broadcast(message(9, payload(10))), 1U);
    ASSERT_TRUE(receive(*pInput, nId, vecPayload).IsOk());
    EXPECT_TRUE(nId == 9U || nId == 0U) << nId;
}

TEST_F(MulticastTest, TwoReceiversOnOneHostBothReceive)
{
    VEXO_REQUIRE_TEST_NETWORK();
    ASSERT_TRUE(OpenSink().IsOk());
    auto pFirst = Receiver();
    auto pSecond = Receiver();
    ASSERT_TRUE(pFirst->Open("first").IsOk());
    ASSERT_TRUE(pSecond->Open("second").IsOk());
    for (const auto& pInput : {pFirst, pSecond})
    {
        std::uint32_t nId = 99;
        tBytes vecPayload;
        ASSERT_TRUE(receive(*pInput, nId, vecPayload).IsOk());
        EXPECT_EQ(nId, 0U);
    }
    ASSERT_EQ(oRegistry.Broadcast(message(4, payload(5000))), 1U);
    for (const auto& pInput : {pFirst, pSecond})
    {
        std::uint32_t nId = 0;
        tBytes vecPayload;
        // Welcome messages for the other receiver may come first.
        do
        {
            ASSERT_TRUE(receive(*pInput, nId, vecPayload).IsOk());
        } while (nId == 0);
        EXPECT_EQ(nId, 4U);
        EXPECT_EQ(vecPayload, payload(5000));
    }
}

TEST_F(MulticastTest, WelcomeMessagesComeAtMostEvery200Milliseconds)
{
    VEXO_REQUIRE_TEST_NETWORK();
    ASSERT_TRUE(OpenSink().IsOk());
    ASSERT_EQ(oRegistry.AddCalls(), 1U);
    const std::string strAlive("client_alive", 13);
    const auto tmStart = std::chrono::steady_clock::now();
    struct tStep
    {
        int nAt;
        std::size_t nAddCalls;
    };
    for (const tStep& sStep :
         {tStep{0, 2}, tStep{50, 2}, tStep{199, 2}, tStep{200, 3}, tStep{210, 3}, tStep{1000, 4}})
    {
        oSink.HandleDatagram(strAlive.data(), strAlive.size(), tmStart + milliseconds(sStep.nAt));
        EXPECT_EQ(oRegistry.AddCalls(), sStep.nAddCalls) << sStep.nAt;
    }
    EXPECT_EQ(oSink.GetStatistics().nWelcomesHeldBack, 3U);
    // Each forwarding stream was closed after its welcome: only the group
    // stream stays.
    oRegistry.Broadcast(message(1, {}));
    EXPECT_EQ(oRegistry.ClientCount(), 1U);
    // Other texts change nothing.
    oSink.HandleDatagram("client_alivX", 13, tmStart + milliseconds(5000));
    EXPECT_EQ(oRegistry.AddCalls(), 4U);
}

TEST_F(MulticastTest, AFailedGroupSendIsMadeGoodByTheNextAcceptPass)
{
    VEXO_REQUIRE_TEST_NETWORK();
    cLogLines oLines;
    ASSERT_TRUE(OpenSink().IsOk());
    auto pInput = Receiver();
    ASSERT_TRUE(pInput->Open("receiver").IsOk());
    std::uint32_t nId = 99;
    tBytes vecPayload;
    ASSERT_TRUE(receive(*pInput, nId, vecPayload).IsOk());
    const std::size_t nAddCalls = oRegistry.AddCalls();

    ASSERT_TRUE(set_multicast_route(false));
    EXPECT_EQ(oRegistry.Broadcast(message(1, payload(10))), 0U);
    ASSERT_TRUE(set_multicast_route(true));
    ASSERT_TRUE(oRegistry.WaitForAddCalls(nAddCalls + 1));
    ASSERT_TRUE(wait_until([&] { return oRegistry.ClientCount() == 1; }));
    EXPECT_EQ(oSink.GetStatistics().nGroupStreamsRenewed, 1U);
    EXPECT_EQ(oLines.Matching(vexo_util::log::Warning, "the group is added again").size(), 1U);
    ASSERT_EQ(oRegistry.Broadcast(message(2, payload(10))), 1U);
    do
    {
        ASSERT_TRUE(receive(*pInput, nId, vecPayload).IsOk());
    } while (nId == 0);
    EXPECT_EQ(nId, 2U);
}

TEST_F(MulticastTest, WithoutLoopTheSinkDoesNotReachReceiversOnItsOwnHost)
{
    VEXO_REQUIRE_TEST_NETWORK();
    if (!test_wire_refusal().empty())
    {
        GTEST_SKIP() << test_wire_refusal();
    }
    // A socket that joined on vexo1 sees what leaves through vexo0.
    vexo_util::cDatagramSocket oWire;
    ASSERT_TRUE(oWire.Open(static_cast<tInt>(s_nGroupPort), 0, cSocket::AddressToUInt32(s_strGroup))
                    .IsOk());
    ip_mreq sRequest{};
    sRequest.imr_multiaddr.s_addr = cSocket::AddressToUInt32(s_strGroup);
    sRequest.imr_interface.s_addr = cSocket::AddressToUInt32(s_strVethAddress1);
    ASSERT_EQ(oWire.SetOption(IPPROTO_IP, IP_ADD_MEMBERSHIP, &sRequest, sizeof(sRequest)), 0);
    ASSERT_TRUE(oWire.SetTimeout(10000000, -1));

    auto pInput = Receiver();
    set_flag(*pInput, "ip_multicast_loop", false);
    ASSERT_TRUE(pInput->Open("receiver").IsOk());
    ASSERT_TRUE(OpenSink(false).IsOk());
    // The sink's welcome message travels over the wire ...
    std::vector<std::uint8_t> vecBuffer(0x10000);
    tInt nReceived = 0;
    bool bWelcome = false;
    while (!bWelcome && oWire.Read(vecBuffer.data(), 0x10000, &nReceived, nullptr, nullptr).IsOk())
    {
        bWelcome = nReceived >= 24 && vecBuffer[24] == 0 && vecBuffer[25] == 0;
    }
    ASSERT_TRUE(bWelcome);
    // ... and would have been looped back to the receiver before that.
    EXPECT_EQ(code(pInput->WaitForData()), code(ERR_TIMEOUT));
    EXPECT_EQ(pInput->GetStatistics().nDatagramsTaken, 0U);
}

TEST(NetworkInterfaceTest, AddressesOfLocalSubnetsHaveTheirInterface)
{
    VEXO_REQUIRE_TEST_NETWORK();
    struct tCase
    {
        const char* strAddress;
        const char* strInterface;
    };
    for (const tCase& sCase :
         {tCase{"10.203.0.77", s_strVethAddress0}, tCase{"10.203.1.200", s_strVethAddress1},
          tCase{"127.1.2.3", "127.0.0.1"}, tCase{"192.0.2.1", nullptr}})
    {
        tUInt32 nInterface = 99;
        const tResult nResult = cSocket::FindInterfaceForAddress(
            cSocket::AddressToUInt32(sCase.strAddress), nInterface);
        if (sCase.strInterface == nullptr)
        {
            EXPECT_EQ(code(nResult), code(ERR_NOT_FOUND)) << sCase.strAddress;
            EXPECT_EQ(nInterface, 0U);
        }
        else
        {
            ASSERT_TRUE(nResult.IsOk()) << sCase.strAddress;
            EXPECT_EQ(nInterface, cSocket::AddressToUInt32(sCase.strInterface)) << sCase.strAddress;
        }
    }
}

struct UnicastNetworkTest : ::testing::Test
{
    tKernelRig oKernel;
    cRecordingRegistry oRegistry;
    cUDPSink oSink;
};

TEST_F(UnicastNetworkTest, ASinkOnEveryInterfaceSaysSoAndServesTheLocalHostName)
{
    VEXO_REQUIRE_TEST_NETWORK();
    if (!test_host_refusal().empty())
    {
        GTEST_SKIP() << test_host_refusal();
    }
    cLogLines oLines;
    set_text(oSink, "interface", "0.0.0.0");
    ASSERT_TRUE(oSink.Open(oRegistry, "sender").IsOk());
    EXPECT_EQ(
        oLines.Matching(vexo_util::log::Info, "accepts subscribers on interface 0.0.0.0").size(),
        1U);
    auto pInput = make_object_ptr<cUDPInputStream>();
    set_text(*pInput, "host", "");
    set_number(*pInput, "port", static_cast<tUInt32>(oSink.GetBoundPort()));
    ASSERT_TRUE(pInput->Open("receiver").IsOk());
    std::uint32_t nId = 99;
    tBytes vecPayload;
    ASSERT_TRUE(receive(*pInput, nId, vecPayload).IsOk());
    EXPECT_EQ(nId, 0U);
    ASSERT_EQ(oSink.GetClientCount(), 1U);
    EXPECT_TRUE(oSink.HasClient(
        vexo::ipc::udp::tUDPClient{cSocket::AddressToUInt32(s_strVethAddress0),
                                   static_cast<std::uint16_t>(pInput->GetLocalPort())}));
}

TEST_F(UnicastNetworkTest, ASinkOnOneAddressIsReachedThere)
{
    VEXO_REQUIRE_TEST_NETWORK();
    set_text(oSink, "interface", s_strVethAddress1);
    ASSERT_TRUE(oSink.Open(oRegistry, "sender").IsOk());
    auto pInput = make_object_ptr<cUDPInputStream>();
    set_text(*pInput, "host", s_strVethAddress1);
    set_number(*pInput, "port", static_cast<tUInt32>(oSink.GetBoundPort()));
    ASSERT_TRUE(pInput->Open("receiver").IsOk());
    std::uint32_t nId = 99;
    tBytes vecPayload;
    ASSERT_TRUE(receive(*pInput, nId, vecPayload).IsOk());
    EXPECT_EQ(nId, 0U);
}

} // namespace
} // namespace udp_network_test
