// The IPC sample sink over the UDP unicast sink: a receiver on 127.0.0.1
// subscribes, the sample sink welcomes it through its own stream, and the
// stream types, samples and triggers fed to the sink's pin go out on its
// transmit thread and arrive at a message reader in order.
#include "sample_sink_test_support.h"

#include "support/udp_rig.h"

#include <vexoipcudp/udp_input_stream.h>
#include <vexoipcudp/udp_sink.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace udp_sample_sink_test
{
namespace
{

using namespace vexoipcsdk_test;
using vexo::ipc::udp::cUDPInputStream;
using vexo::ipc::udp::cUDPSink;

class cUDPTestSink : public vexo::ipc::ant::detail::cIPCSampleSink
{
public:
    cUDPTestSink() { SetName("sink"); }
    ~cUDPTestSink() override { SetState(State_Shutdown); }

    vexo::ipc::ant::IIPCSink& GetSink() override { return m_oTransport; }

    cUDPSink m_oTransport;
};

/// Reads messages until @p nLines lines were noted or 20 s passed.
std::vector<std::string> read_lines(const cUDPInputStream& oInput,
                                    vexo::ipc::ant::detail::cMessageReader& oReader,
                                    const cNotingReceiver& oReceiver, std::size_t nLines)
{
    const auto tmEnd = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (oReceiver.Lines().size() < nLines && std::chrono::steady_clock::now() < tmEnd)
    {
        if (oInput.WaitForData().IsOk())
        {
            const tResult nResult = oReader.ReadMessage(oInput);
            EXPECT_TRUE(nResult.IsOk()) << nResult.GetDescription();
        }
    }
    return oReceiver.Lines();
}

TEST(UDPSampleSinkTest, AReceiverGetsTheWelcomeAndEverythingFedToThePin)
{
    vexo_udp_test::tKernelRig oKernel;
    auto pSink = dava::ant::make_object_ptr<cUDPTestSink>();
    dava::ant::object_ptr<streaming::ant::IInPin> pPin;
    ASSERT_EQ(pSink->RequestPin("video", tTypePtr(), pPin), ERR_NOERROR);
    {
        cFeed oFeed(pPin);
        vexo_udp_test::set_text(pSink->m_oTransport, "interface", "127.0.0.1");
        // Streaming opens the transport with the sink as its registry and
        // starts the transmit thread.
        ASSERT_EQ(pSink->SetState(tService::State_Running), ERR_NOERROR);
        ASSERT_NE(pSink->m_oTransport.GetBoundPort(), 0);

        auto pInput = dava::ant::make_object_ptr<cUDPInputStream>();
        vexo_udp_test::set_text(*pInput, "host", "127.0.0.1");
        vexo_udp_test::set_number(*pInput, "port",
                                  static_cast<tUInt32>(pSink->m_oTransport.GetBoundPort()));
        ASSERT_TRUE(pInput->Open("receiver").IsOk());
        cNotingReceiver oReceiver;
        vexo::ipc::ant::detail::cMessageReader oReader(oReceiver);
        const std::vector<std::string> vecWelcome = read_lines(*pInput, oReader, oReceiver, 2);
        ASSERT_EQ(vecWelcome.size(), 2U);
        EXPECT_EQ(vecWelcome[0], "welcome");
        EXPECT_EQ(vecWelcome[1].rfind("stream 0 'video'", 0), 0U) << vecWelcome[1];

        oFeed.Type(plain_type("vexo/default"));
        oFeed.Sample(1000, "first");
        oFeed.Sample(2000, std::string(20000, 'x'));
        oFeed.Trigger();
        const std::vector<std::string> vecLines = read_lines(*pInput, oReader, oReceiver, 6);
        ASSERT_EQ(vecLines.size(), 6U);
        EXPECT_EQ(vecLines[2], "type 0 vexo/default");
        EXPECT_EQ(vecLines[3], "sample 0 1000 first");
        EXPECT_EQ(vecLines[4], "sample 0 2000 " + std::string(20000, 'x'));
        EXPECT_EQ(vecLines[5], "trigger 0");
        EXPECT_EQ(pInput->GetStatistics().nMessagesDropped, 0U);
        pInput->Close();
        ASSERT_EQ(pSink->SetState(tService::State_Initialized), ERR_NOERROR);
    }
}

} // namespace
} // namespace udp_sample_sink_test
