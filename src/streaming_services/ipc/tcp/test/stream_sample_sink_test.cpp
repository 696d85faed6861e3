// The IPC sample sink over the TCP and host-only sinks: a receiver
// connects, the sample sink welcomes it, and the stream types, samples and
// triggers fed to the sink's pin arrive at a message reader in order; a
// second receiver is welcomed beside the first; stopping the sink leaves
// the accepted receivers connected.
#include "sample_sink_test_support.h"

#include "support/stream_rig.h"
#include "support/udp_rig.h"

#include <vexoipctcp/tcp_input_stream.h>
#include <vexoipctcp/tcp_sink.h>
#include <vexoipcunix/unix_input_stream.h>
#include <vexoipcunix/unix_sink.h>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <chrono>
#include <string>
#include <vector>

namespace stream_sample_sink_test
{
namespace
{

using namespace vexoipcsdk_test;

// A sample sink with the transport as a plain public member, so that a test can configure it
// directly and run the same code over either transport.
template <typename TSink>
class cTestSampleSink : public vexo::ipc::ant::detail::cIPCSampleSink
{
public:
    cTestSampleSink() { SetName("sink"); }
    // Shut down here, while m_oTransport and the GetSink override still exist; in the base
    // destructor both would be gone.
    ~cTestSampleSink() override { SetState(State_Shutdown); }
    vexo::ipc::ant::IIPCSink& GetSink() override { return m_oTransport; }
    TSink m_oTransport;
};

// Binds to port 0 on the loopback address, which makes the system pick an unused port, and reads
// the choice back with getsockname. The socket is closed before the return, so that the sink can
// bind the port.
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

// Transport traits for the typed test: the types of both ends, and one Configure overload for
// each. One object must serve both ends, since the port is picked once per object.
struct tTCP
{
    typedef vexo::ipc::tcp::cTCPSink tSink;
    typedef vexo::ipc::tcp::cTCPInputStream tInput;
    tUInt32 nPort = free_port();
    void Configure(tSink& oSink) const
    {
        vexo_udp_test::set_text(oSink, "interface", "127.0.0.1");
        vexo_udp_test::set_number(oSink, "port", nPort);
    }
    void Configure(tInput& oInput) const
    {
        vexo_udp_test::set_text(oInput, "host", "127.0.0.1");
        vexo_udp_test::set_number(oInput, "port", nPort);
    }
};

// The same traits for the host-only transport, where both ends meet under a shared name instead of
// a port; a unique name keeps tests from meeting each other.
struct tHostOnly
{
    typedef vexo::ipc::host_only::cUnixSink tSink;
    typedef vexo::ipc::host_only::cUnixInputStream tInput;
    std::string strName = vexo_stream_test::unique_name("sample_sink");
    void Configure(tSink& oSink) const
    {
        vexo_udp_test::set_text(oSink, "communication_end_point_name", strName.c_str());
    }
    void Configure(tInput& oInput) const
    {
        vexo_udp_test::set_text(oInput, "communication_end_point_name", strName.c_str());
    }
};

// Typed tests need a fixture template even when there is nothing to set up.
template <typename T>
struct StreamSampleSinkTest : ::testing::Test
{
};
// The test body below is built and run once for each type in this list.
typedef ::testing::Types<tTCP, tHostOnly> tTransports;
TYPED_TEST_SUITE(StreamSampleSinkTest, tTransports);

// Reads messages until the receiver has noted nLines lines in total, counted from its creation and
// not from this call. After 20 seconds or a failed read it returns what there is, so callers must
// check the size before they index.
template <typename TInput>
std::vector<std::string> read_lines(const TInput& oInput,
                                    vexo::ipc::ant::detail::cMessageReader& oReader,
                                    const cNotingReceiver& oReceiver, std::size_t nLines)
{
    const auto tmEnd = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (oReceiver.Lines().size() < nLines && std::chrono::steady_clock::now() < tmEnd)
    {
        // ERR_TIMEOUT is normal while nothing has arrived; the loop then checks the deadline
        // again.
        if (oInput.WaitForData().IsOk())
        {
            const tResult nResult = oReader.ReadMessage(oInput);
            EXPECT_TRUE(nResult.IsOk()) << nResult.GetDescription();
            if (nResult.IsFailed())
            {
                break;
            }
        }
    }
    return oReceiver.Lines();
}

TYPED_TEST(StreamSampleSinkTest, ReceiversGetTheWelcomeAndEverythingFedToThePin)
{
    vexo_udp_test::tKernelRig oKernel;
    const TypeParam oTransport;
    auto pSink = dava::ant::make_object_ptr<cTestSampleSink<typename TypeParam::tSink>>();
    dava::ant::object_ptr<streaming::ant::IInPin> pPin;
    // The pin is requested before the sink runs, so that the welcome can already name the stream
    // 'video'.
    ASSERT_EQ(pSink->RequestPin("video", tTypePtr(), pPin), ERR_NOERROR);
    cFeed oFeed(pPin);
    // The address must be set before the change to State_Running, which opens the transport.
    oTransport.Configure(pSink->m_oTransport);
    ASSERT_EQ(pSink->SetState(tService::State_Running), ERR_NOERROR);

    std::vector<dava::ant::object_ptr<typename TypeParam::tInput>> vecInputs;
    // Each reader is built on a reference to its receiver. The unique_ptr keeps the receiver at
    // its address when the vector grows, and the readers, declared later, are destroyed first.
    std::vector<std::unique_ptr<cNotingReceiver>> vecReceivers;
    std::vector<std::unique_ptr<vexo::ipc::ant::detail::cMessageReader>> vecReaders;
    for (int nInput = 0; nInput < 2; ++nInput)
    {
        vecInputs.push_back(dava::ant::make_object_ptr<typename TypeParam::tInput>());
        oTransport.Configure(*vecInputs.back());
        // One attempt is enough, without a retry loop, because the sink is already listening.
        ASSERT_TRUE(vecInputs.back()->Open("receiver").IsOk());
        vecReceivers.push_back(std::make_unique<cNotingReceiver>());
        vecReaders.push_back(
            std::make_unique<vexo::ipc::ant::detail::cMessageReader>(*vecReceivers.back()));
        // Waiting for the two welcome lines proves that the sink has taken this receiver on; a
        // sample fed earlier could miss it.
        const auto vecWelcome =
            read_lines(*vecInputs.back(), *vecReaders.back(), *vecReceivers.back(), 2);
        ASSERT_EQ(vecWelcome.size(), 2U);
        EXPECT_EQ(vecWelcome[0], "welcome");
        // rfind with position 0 tests for a prefix only, so the rest of the line may vary.
        EXPECT_EQ(vecWelcome[1].rfind("stream 0 'video'", 0), 0U) << vecWelcome[1];
    }
    oFeed.Type(plain_type("vexo/default"));
    oFeed.Sample(1000, "first");
    // 200000 bytes are more than three times the 64 KiB read buffer of the TCP stream, so this
    // sample cannot arrive in one filling.
    oFeed.Sample(2000, std::string(200000, 'x'));
    oFeed.Trigger();
    for (std::size_t nInput = 0; nInput < vecInputs.size(); ++nInput)
    {
        // Six lines in total: the two from the welcome, then the type, two samples and the
        // trigger, at indexes 2 to 5.
        const auto vecLines =
            read_lines(*vecInputs[nInput], *vecReaders[nInput], *vecReceivers[nInput], 6);
        ASSERT_EQ(vecLines.size(), 6U);
        EXPECT_EQ(vecLines[2], "type 0 vexo/default");
        EXPECT_EQ(vecLines[3], "sample 0 1000 first");
        EXPECT_EQ(vecLines[4], "sample 0 2000 " + std::string(200000, 'x'));
        EXPECT_EQ(vecLines[5], "trigger 0");
    }
    // A stop closes the listening socket only.
    ASSERT_EQ(pSink->SetState(tService::State_Initialized), ERR_NOERROR);
    // ERR_TIMEOUT means that the connection is still open with nothing left to read; a closed one
    // would not time out.
    EXPECT_EQ(vexo_udp_test::code(vecInputs[0]->WaitForData()), vexo_udp_test::code(ERR_TIMEOUT));
    for (auto& pInput : vecInputs)
    {
        pInput->Close();
    }
}

} // namespace
} // namespace stream_sample_sink_test
