// The SCTP transport on 127.0.0.1 (every case sets "interface"): where the
// kernel refuses SCTP sockets, both sides fail with "Unable to create sctp
// socket" and the round trips are skipped with the kernel's reason;
// refused settings never bind every interface.
#include "support/stream_rig.h"

#include "support/recording_registry.h"
#include "support/udp_rig.h"

#include <vexoipcsctp/sctp_input_stream.h>
#include <vexoipcsctp/sctp_sink.h>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace sctp_transport_test
{
namespace
{

using namespace vexo_udp_test;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::ipc::sctp::cSCTPInputStream;
using vexo::ipc::sctp::cSCTPSink;

/// Empty when this kernel offers SCTP sockets, else its reason.
std::string sctp_refusal()
{
    // Tries the real call, as only the kernel can tell whether it offers the protocol.
    const int nSocket = ::socket(AF_INET, SOCK_STREAM, IPPROTO_SCTP);
    if (nSocket < 0)
    {
        return std::strerror(errno);
    }
    ::close(nSocket);
    return std::string();
}

// Binds to port 0 on the loopback address so that the kernel picks a port, and reads the number
// back. It uses TCP, so it also works where SCTP is refused. The socket is closed before the
// return, so nothing holds the port when the sink binds it.
tUInt32 free_port()
{
    const int nSocket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in sAddress{};
    sAddress.sin_family = AF_INET;
    sAddress.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(nSocket, reinterpret_cast<const sockaddr*>(&sAddress), sizeof(sAddress));
    socklen_t nLength = sizeof(sAddress);
    ::getsockname(nSocket, reinterpret_cast<sockaddr*>(&sAddress), &nLength);
    ::close(nSocket);
    return ntohs(sAddress.sin_port);
}

// Each test gets a new sink, registry and port. The registry is declared before the sink and so is
// destroyed after it, which keeps it alive while the sink closes.
struct SctpTransportTest : ::testing::Test
{
    tKernelRig oKernel;
    cRecordingRegistry oRegistry;
    cSCTPSink oSink;
    tUInt32 nPort = free_port();

    object_ptr<cSCTPInputStream> Receiver()
    {
        auto pInput = make_object_ptr<cSCTPInputStream>();
        set_text(*pInput, "host", "127.0.0.1");
        set_number(*pInput, "port", nPort);
        // Without this, each failed attempt in these tests would cost the default pause.
        pInput->SetRetryPause(std::chrono::milliseconds(0));
        return pInput;
    }
};

TEST_F(SctpTransportTest, TheSinkListensOnTheLocalHostUnlessToldOtherwise)
{
    EXPECT_EQ(
        std::string(vexo::base::catwo::get_property_by_path<vexo_util::cString>(oSink, "interface")
                        .GetPtr()),
        "127.0.0.1");
    // The 7 differs from the expected 0, so it cannot be mistaken for the real value of the port.
    EXPECT_EQ(vexo::base::catwo::get_property_by_path<tUInt32>(oSink, "port", 7U), 0U);
}

TEST_F(SctpTransportTest, AMistypedInterfaceIsRefusedAndNeverMeansEveryInterface)
{
    // One address has a part too many, the other a number above 255. The same sink is opened for
    // both, so a refused Open must leave it usable.
    for (const char* strInterface : {"127.0.0.1.5", "300.1.2.3"})
    {
        SCOPED_TRACE(std::string("'") + strInterface + "'");
        set_text(oSink, "interface", strInterface);
        set_number(oSink, "port", nPort);
        const tResult nResult = oSink.Open(oRegistry, "sender");
        EXPECT_EQ(code(nResult), code(ERR_INVALID_ARG));
        // rfind with position 0 matches only at the start, so this checks that the description
        // begins with the text, whatever follows it.
        EXPECT_EQ(std::string(nResult.GetDescription())
                      .rfind(std::string("Invalid interface address '") + strInterface + "'", 0),
                  0U);
        EXPECT_EQ(oSink.GetListeningSocket(), -1);
    }
}

// Runs only where the kernel refuses SCTP; the two tests after it run only where it is offered.
TEST_F(SctpTransportTest, WithoutSctpBothSidesSayTheSocketCannotBeMade)
{
    const std::string strRefusal = sctp_refusal();
    if (strRefusal.empty())
    {
        GTEST_SKIP() << "this kernel offers SCTP";
    }
    set_text(oSink, "interface", "127.0.0.1");
    set_number(oSink, "port", nPort);
    const tResult nStarted = oSink.Open(oRegistry, "sender");
    EXPECT_EQ(code(nStarted), code(ERR_UNEXPECTED));
    EXPECT_EQ(std::string(nStarted.GetDescription()).rfind("Unable to create sctp socket", 0), 0U);
    EXPECT_EQ(oSink.GetListeningSocket(), -1);
    auto pInput = Receiver();
    const tResult nOpened = pInput->Open("receiver");
    EXPECT_EQ(code(nOpened), code(ERR_UNEXPECTED));
    EXPECT_EQ(std::string(nOpened.GetDescription()).rfind("Unable to create sctp socket", 0), 0U);
    EXPECT_EQ(pInput->GetSocket(), -1);
}

TEST_F(SctpTransportTest, MessagesArriveByteForByteAndASecondSenderIsRefused)
{
    const std::string strRefusal = sctp_refusal();
    if (!strRefusal.empty())
    {
        GTEST_SKIP() << "SCTP not offered by this kernel: " << strRefusal;
    }
    set_text(oSink, "interface", "127.0.0.1");
    set_number(oSink, "port", nPort);
    ASSERT_TRUE(oSink.Open(oRegistry, "sender").IsOk());
    // Has the same interface and port as oSink, which is still open, so its bind has to fail.
    cSCTPSink oSecond;
    set_text(oSecond, "interface", "127.0.0.1");
    set_number(oSecond, "port", nPort);
    EXPECT_EQ(code(oSecond.Open(oRegistry, "second")), code(ERR_RESOURCE_IN_USE));
    auto pInput = Receiver();
    ASSERT_TRUE(pInput->Open("receiver").IsOk());
    // Waits until the registry has recorded the connection, as Broadcast below is expected to
    // reach one receiver.
    ASSERT_TRUE(oRegistry.WaitForAddCalls(1));
    std::uint32_t nId = 99;
    tBytes vecPayload;
    // The welcome message comes first on a new connection and has to be read before the loop, or
    // it would be taken for the first payload.
    ASSERT_TRUE(receive(*pInput, nId, vecPayload).IsOk());
    EXPECT_EQ(message(nId, vecPayload), welcome_message());
    // Covers an empty payload, a small one and one of 100000 bytes, which may arrive in several
    // pieces.
    for (const std::size_t szPayload : {std::size_t{0}, std::size_t{64}, std::size_t{100000}})
    {
        const tBytes vecMessage = message(7, payload(szPayload));
        // Sent from a second thread because a large message can fill the socket buffers, and the
        // write would then wait for a reader that this thread has yet to become.
        std::thread oWriter([&] { EXPECT_EQ(oRegistry.Broadcast(vecMessage), 1U); });
        ASSERT_TRUE(receive(*pInput, nId, vecPayload).IsOk());
        oWriter.join();
        EXPECT_EQ(message(nId, vecPayload), vecMessage);
    }
}

// With nobody listening on the port, connect fails and Open reports ERR_TIMEOUT. The same stream
// is then opened with a host that cannot resolve, which also shows that it can be used again after
// a failure.
TEST_F(SctpTransportTest, AReceiverWithoutASenderPausesAndTimesOut)
{
    const std::string strRefusal = sctp_refusal();
    if (!strRefusal.empty())
    {
        GTEST_SKIP() << "SCTP not offered by this kernel: " << strRefusal;
    }
    auto pInput = Receiver();
    EXPECT_EQ(code(pInput->Open("receiver")), code(ERR_TIMEOUT));
    EXPECT_EQ(pInput->GetSocket(), -1);
    // The top-level name invalid is reserved and does not resolve.
    set_text(*pInput, "host", "no.such.host.invalid");
    EXPECT_EQ(code(pInput->Open("receiver")), code(ERR_NOT_FOUND));
}

} // namespace
} // namespace sctp_transport_test
