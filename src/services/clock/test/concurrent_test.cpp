// The reference clock on several threads: time queries while the stream
// clock is switched and reset, the remote object's Receive on several
// threads at once, and channels made and used on several threads while
// methods come and go. Run under ThreadSanitizer.
#include "support/clock_test_support.h"
#include "support/recording_channels.h"

#include "support/fake_runtime.h"

#include <vexoclock/reference_clock.h>
#include <vexoclock/remote_clock_server.h>
#include <vexoclock/testing/time_source.h>

#include <vexoremotesdk_testing/test_rpc_object_registry.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace clock_test
{
namespace
{

using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::services::ant::cReferenceClock;
using vexo::services::ant::cVEXORemoteClockServer;
using vexo::services::ant::testing::cTimeOverride;
using vexo_remote_test::cStringMemory;

constexpr std::int64_t s_nSystemTime = 1700000000555555555;

/// Lets the workers run at least once before the main thread starts.
void wait_until(const std::atomic<int>& nValue, int nAtLeast)
{
    while (nValue.load() < nAtLeast)
    {
        std::this_thread::yield();
    }
}

TEST(ReferenceClockConcurrency, TimeQueriesWhileTheStreamClockSwitchesAndResets)
{
    cTimeOverride oTime(s_nSystemTime);
    vexo_streaming_test::cFakeRuntime oRuntime;
    const auto pService = make_object_ptr<cReferenceClock>();
    ASSERT_EQ(pService->RegisterClock(
                  object_ptr<tAnt::IClock>(make_object_ptr<cManualClock>("manual", 777))),
              ERR_NOERROR);
    ASSERT_EQ(
        pService->RegisterClock(object_ptr<tAnt::IClock>(make_object_ptr<cAntClock>("ant", 9))),
        ERR_NOERROR);
    cRecordingSink oListener;
    object_ptr<vexo::dava::ant::IEventSource>(pService)->RegisterEventSink(oListener);
    const object_ptr<tGiant> pClock(pService);

    // Every stream time any of the clocks can give: "system", "vexo_stream"
    // before and after its resets (the time stands still), "manual", "ant".
    const std::set<std::int64_t> oStreamTimes = {s_nSystemTime, 0, 777, 9000};
    const std::set<tTimeStamp> oStreamUs = {s_nSystemTime / 1000, 0, 9};
    std::atomic<bool> bStop{false};
    std::atomic<int> nStarted{0};
    std::atomic<int> nUnexpected{0};
    std::vector<std::thread> vecReaders;
    for (int nReader = 0; nReader < 6; ++nReader)
    {
        vecReaders.emplace_back(
            [&]
            {
                bool bCounted = false;
                while (!bStop.load())
                {
                    const std::int64_t nTimeNs = pClock->GetTimeNs().nCount;
                    const tTimeStamp tmTime = pClock->GetTime();
                    const std::int64_t nStreamNs = pClock->GetStreamTimeNs().nCount;
                    const tTimeStamp tmStream = pClock->GetStreamTime();
                    const bool bOk = nTimeNs == s_nSystemTime && tmTime == s_nSystemTime / 1000 &&
                                     oStreamTimes.count(nStreamNs) == 1 &&
                                     oStreamUs.count(tmStream) == 1;
                    if (!bOk)
                    {
                        ++nUnexpected;
                    }
                    if (!bCounted)
                    {
                        bCounted = true;
                        ++nStarted;
                    }
                }
            });
    }
    wait_until(nStarted, 6);
    const char* const aClocks[] = {"vexo_stream", "manual", "ant", "system"};
    for (int nRound = 0; nRound < 200; ++nRound)
    {
        ASSERT_EQ(pService->SetStreamClock(aClocks[nRound % 4]), ERR_NOERROR);
        // The rise to RL_Running resets "vexo_stream" on this thread.
        ASSERT_EQ(oRuntime.Runtime().ChangeRunLevel(nRound % 2 == 0 ? 5 : 4), ERR_NOERROR);
    }
    bStop.store(true);
    for (std::thread& oReader : vecReaders)
    {
        oReader.join();
    }
    EXPECT_EQ(nUnexpected.load(), 0);
    EXPECT_GT(oListener.Events().size(), 400u);
    object_ptr<vexo::dava::ant::IEventSource>(pService)->UnregisterEventSink(oListener);
    ASSERT_EQ(oRuntime.Runtime().ChangeRunLevel(0), ERR_NOERROR);
}

TEST(ReferenceClockConcurrency, ReceiveOnSeveralThreadsAtOnce)
{
    cTimeOverride oTime(s_nSystemTime);
    vexo_streaming_test::cFakeRuntime oRuntime;
    const auto pService = make_object_ptr<cReferenceClock>();
    const auto pServer = make_object_ptr<cVEXORemoteClockServer>(*pService);
    const std::string strTime = std::to_string(s_nSystemTime / 1000);
    struct tCall
    {
        std::string strRequest;
        std::string strAnswerPart;
    };
    const std::vector<tCall> vecCalls = {
        {R"({"jsonrpc": "2.0", "id": 1, "method": "GetClocks"})",
         R"("result":"system,vexo,vexo_stream")"},
        {R"({"jsonrpc": "2.0", "id": 2, "method": "GetTime"})", "\"result\":\"" + strTime + "\""},
        {R"({"jsonrpc": "2.0", "id": 3, "method": "GetStreamTime"})",
         "\"result\":\"" + strTime + "\""},
        {R"({"jsonrpc": "2.0", "id": 4, "method": "GetTimeOfClock", "params": {"strClockName": "vexo"}})",
         "\"result\":\"" + strTime + "\""},
        {R"({"jsonrpc": "2.0", "id": 5, "method": "GetTimeOfClock", "params": {"strClockName": 1}})",
         "-32602"},
        {R"({"jsonrpc": "2.0", "id": 6, "method": "Stop"})", "-32601"},
        {"{ no json", "-32700"},
    };
    std::atomic<int> nWrong{0};
    std::vector<std::thread> vecThreads;
    for (int nThread = 0; nThread < 8; ++nThread)
    {
        vecThreads.emplace_back(
            [&, nThread]
            {
                for (int nCall = 0; nCall < 300; ++nCall)
                {
                    const tCall& sCall = vecCalls[(nCall + nThread) % vecCalls.size()];
                    std::string strRequest = sCall.strRequest;
                    std::string strResponse;
                    const tResult oResult =
                        pServer->Receive(cStringMemory(strRequest), cStringMemory(strResponse));
                    if (oResult.IsFailed() ||
                        strResponse.find(sCall.strAnswerPart) == std::string::npos)
                    {
                        ++nWrong;
                    }
                }
            });
    }
    for (std::thread& oThread : vecThreads)
    {
        oThread.join();
    }
    EXPECT_EQ(nWrong.load(), 0);
}

TEST(ReferenceClockConcurrency, ChannelsOnSeveralThreadsWhileMethodsComeAndGo)
{
    cTimeOverride oTime(s_nSystemTime);
    vexo_streaming_test::cFakeRuntime oRuntime;
    const auto pService = make_object_ptr<cReferenceClock>();
    std::atomic<bool> bStop{false};
    std::atomic<int> nStarted{0};
    std::atomic<int> nWrong{0};
    std::vector<std::thread> vecUsers;
    for (int nUser = 0; nUser < 4; ++nUser)
    {
        vecUsers.emplace_back(
            [&]
            {
                bool bCounted = false;
                while (!bStop.load())
                {
                    object_ptr<tGiant::ISync2RefChannel> pChannel;
                    if (pService->GetSync2RefChannel(pChannel, "device", nullptr).IsFailed() ||
                        !pChannel)
                    {
                        ++nWrong;
                        continue;
                    }
                    // Each user's own channel: the first item maps to its
                    // own stream time.
                    if (pChannel->Sync2RefTime(tNanoSeconds(10), tNanoSeconds(3)).nCount != 10 ||
                        pChannel->Sync2RefTime(tNanoSeconds(12), tNanoSeconds(4)).nCount != 11)
                    {
                        ++nWrong;
                    }
                    if (!bCounted)
                    {
                        bCounted = true;
                        ++nStarted;
                    }
                }
            });
    }
    wait_until(nStarted, 4);
    for (int nRound = 0; nRound < 300; ++nRound)
    {
        const object_ptr<tAnt::ISync2RefChannelFactory> pMethod(
            make_object_ptr<cRecordingMethod<cGiantRecordingChannel>>("extra"));
        ASSERT_EQ(pService->RegisterSync2RefFactory(pMethod), ERR_NOERROR);
        ASSERT_EQ(pService->UnregisterSync2RefFactory(pMethod), ERR_NOERROR);
    }
    bStop.store(true);
    for (std::thread& oUser : vecUsers)
    {
        oUser.join();
    }
    EXPECT_EQ(nWrong.load(), 0);
}

} // namespace
} // namespace clock_test
