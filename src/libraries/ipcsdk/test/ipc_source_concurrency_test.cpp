// The receive path of the IPC sample source on the receive loop's kernel
// thread, fed by a sender thread over a socket pair, while the graph's
// thread reads the pins, refuses new ones, switches the time-stamp mapping
// on and off, moves the clock and takes the source down to state 2 and up
// again. Run under ThreadSanitizer (label concurrent); every sample must
// arrive.
#include "source_test_support.h"

#include "support/fake_kernel.h"
#include "support/message_pipe.h"
#include "support/receive_loop.h"

#include <vexoipcsdk/ipc_protocol/message_writer.h>
#include <vexoipcsdk/ipc_sample_source/ipc_sample_source.h>
#include <vexoipcsdk/vexo_file_compatibility/factories.h>
#include <vexoipcsdk/vexo_file_compatibility/stream_type_wrappers.h>

#include <vexo_file/registries.h>

#include <vexobase/configuration.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace
{

using namespace vexoipcsdk_test;
using namespace vexo::ipc::ant::detail;
using vexo::dava::ant::IOutputStream;
typedef streaming::ant::IStreamingService tService;

// Keeps nanoseconds, so the times 0, 1, 2 and so on of the rounds survive the transport.
constexpr const char* s_strSampleSerialization = "sample_copy_serialization_ns.serialization.vexo.cid";
constexpr size_t s_nRounds = 300;
/// Every this many rounds the sender welcomes again.
constexpr size_t s_nWelcomeEvery = 25;

TEST(IPCSourceConcurrencyTest, TheReceivePathRunsWhilePinsAreReadAndTheStateChanges)
{
    cSyncClockRuntime oRuntime;
    oRuntime.Runtime().AddObject(dava::ant::make_object_ptr<vexo_systemsdk_test::cFakeKernel>(), "kernel");
    auto pSource = dava::ant::make_object_ptr<cIPCSampleSource>();
    pSource->SetName("ipc_source");
    // Both pins are requested while the source is still stopped; the graph's thread later checks
    // that a request for "c" is refused while it runs.
    ASSERT_EQ(request_pin(*pSource, "a"), ERR_NOERROR);
    ASSERT_EQ(request_pin(*pSource, "b"), ERR_NOERROR);
    cPinProbe oProbeA(*pSource, "a");
    cPinProbe oProbeB(*pSource, "b");
    ASSERT_EQ(pSource->SetState(tService::State_Running), ERR_NOERROR);

    vexo_ipc_test::tPipe oPipe = vexo_ipc_test::make_socket_pair_pipe();
    ASSERT_TRUE(oPipe.pClient && oPipe.pInput);
    const auto pType = stream_type("vexo/default");
    // A message names its stream by the position in this list: 0 is "b", 1 is "unrequested" and 2
    // is "a", unlike the order in which the pins were requested. The middle stream has no pin, so
    // its samples must be dropped without counting as failures and without shifting the others.
    const std::vector<tWelcomeStream> vecStreams = {
        {"b", s_strSampleSerialization, pType}, {"unrequested", s_strSampleSerialization, pType}, {"a", s_strSampleSerialization, pType}};
    // The first welcome, five messages a round (three samples, two triggers) and the repeated
    // welcomes: 1 + 300 * 5 + 299 / 25 = 1 + 1500 + 11 = 1512. The subtraction matters, as rounds
    // 25 to 275 repeat the welcome but a round 300 does not exist.
    const size_t nMessages = 1 + s_nRounds * 5 + (s_nRounds - 1) / s_nWelcomeEvery;
    {
        vexo_ipc_test::cReceiveLoop oLoop("ipc_source", oPipe.pInput,
                                          [&pSource](const vexo::dava::ant::IInputStream& oInput) {
                                              return pSource->ReadMessage(oInput);
                                          });
        ASSERT_TRUE(oLoop.Joinable());

        // The thread uses locals of the test by reference and is joined at the end of this block.
        // Between here and the join only EXPECT is used: an ASSERT would return from the test with
        // the thread still joinable, which ends the whole process.
        std::thread oSender([&] {
            auto pSerializer = vexo::vexo_file_compatibility::get_factories<vexo_file::SampleSerializerFactories,
                                                                            vexo_file::SampleSerializerFactory>()
                                   .build(s_strSampleSerialization);
            // One serializer serves all three streams because they share the same type.
            pSerializer->setStreamType(vexo::vexo_file_compatibility::cPropertyStreamTypeWriteWrapper(*pType));
            auto fnSend = [&](const std::function<tResult(IOutputStream&)>& fnWrite) {
                EXPECT_EQ(oPipe.pClient->OpenMessage(), ERR_NOERROR);
                EXPECT_EQ(fnWrite(*oPipe.pClient), ERR_NOERROR);
                EXPECT_EQ(oPipe.pClient->CloseMessage(), ERR_NOERROR);
            };
            fnSend([&](IOutputStream& o) { return write_welcome_message(o, vecStreams); });
            for (size_t nRound = 0; nRound < s_nRounds; ++nRound)
            {
                // Round 0 is left out, as the welcome just before the loop covers it. The repeated
                // welcome announces the same streams in the same order, so the indices stay valid.
                if (nRound > 0 && nRound % s_nWelcomeEvery == 0)
                {
                    fnSend([&](IOutputStream& o) { return write_welcome_message(o, vecStreams); });
                }
                const auto pSample = make_sample({static_cast<int64_t>(nRound), 0, 0, Bytes{'s'}, {}});
                for (uint32_t nIndex : {0u, 1u, 2u})
                {
                    fnSend([&](IOutputStream& o) { return write_sample_message(o, nIndex, *pSerializer, *pSample); });
                }
                // Triggers go to "b" and "a" only; the stream without a pin gets samples but no
                // trigger.
                fnSend([](IOutputStream& o) { return write_trigger_message(o, 0); });
                fnSend([](IOutputStream& o) { return write_trigger_message(o, 2); });
            }
        });

        // The graph's thread, until everything has been read.
        size_t nTurn = 0;
        // The zero wait turns this into a poll, so the loop keeps working against the source as
        // long as messages are being read. The limit of 200000 turns stops it if messages go
        // missing; the check after the join then reports that.
        while (!oLoop.WaitForMessages(nMessages, std::chrono::milliseconds(0)) && nTurn < 200000)
        {
            ++nTurn;
            dava::ant::object_enum<streaming::ant::IPin> lstPins;
            EXPECT_EQ(pSource->GetPins(lstPins), ERR_NOERROR);
            for (const auto& pPin : lstPins)
            {
                dava::ant::object_ptr<const streaming::ant::IStreamType> pPinType;
                // The result is not checked, because a turn may come before the first welcome has
                // brought a type. What counts is the read itself, at the same time as the receive
                // loop sets the type.
                pPin->GetType(pPinType);
                EXPECT_TRUE(pPin->IsConnected());
            }
            dava::ant::object_ptr<streaming::ant::IPin> pFound;
            EXPECT_EQ(pSource->FindPin("a", pFound), ERR_NOERROR);
            EXPECT_EQ(vexo::base::ant::set_property<tBool>(*pSource, "synchronize_timestamps", nTurn % 2 == 0),
                      ERR_NOERROR);
            // The clock moves on by 1000 ns a turn, so turn 16 sets it to 16000 ns, while the
            // receive thread may be mapping time stamps.
            oRuntime.Clock().SetStreamTime(tNanoSeconds(static_cast<int64_t>(nTurn) * 1000));
            // Only this thread changes the state, so it cannot change between the question and the
            // request.
            if (pSource->GetState() == tService::State_Running)
            {
                EXPECT_EQ(request_pin(*pSource, "c").GetErrorCode().value, ERR_INVALID_STATE.error_code);
            }
            // Every sixteenth turn the source goes down and up again without pausing the sender,
            // so messages can be read in between. The sample counts at the end allow no loss even
            // then.
            if (nTurn % 16 == 0)
            {
                EXPECT_EQ(pSource->SetState(tService::State_Initialized), ERR_NOERROR);
                EXPECT_EQ(pSource->SetState(tService::State_Running), ERR_NOERROR);
            }
        }
        // After the join everything has been written, though perhaps not yet read; the wait below
        // covers the rest.
        oSender.join();
        ASSERT_TRUE(oLoop.WaitForMessages(nMessages));
        EXPECT_FALSE(oLoop.WaitForFailures(1, std::chrono::milliseconds(0)));
    }
    // One sample per round for each pin, so 300 at either probe. A larger count would mean that
    // samples of the stream without a pin had ended up here.
    EXPECT_EQ(oProbeA.SampleCount(), s_nRounds);
    EXPECT_EQ(oProbeB.SampleCount(), s_nRounds);
    ASSERT_EQ(pSource->SetState(tService::State_Initialized), ERR_NOERROR);
}

} // namespace
