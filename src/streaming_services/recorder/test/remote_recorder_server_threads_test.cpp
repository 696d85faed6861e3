// A recorder's two remote objects answering on several threads at once, as
// the registry's server threads call them, while the recorder's state
// changes. Run under ThreadSanitizer.
#include "support/fake_recorder.h"

#include "support/fake_runtime.h"

#include <vexorecorder/remote_recorder_server.h>

#include <vexoremotesdk_testing/json_text.h>
#include <vexoremotesdk_testing/test_rpc_object_registry.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <json/json.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace
{

using vexo::dava::ant::make_object_ptr;
using vexo::services::ant::IRecorder;
using vexo_recorder_test::cFakeRecorder;
using vexo_remote_test::cTestRPCObjectRegistry;

// Each thread sends its requests by path through the registry while the main thread keeps
// switching the state. The recorder's own call log is then counted, so a lost or doubled call
// shows up even when every answer looked right.
TEST(RemoteRecorderThreads, CallsOnSeveralThreadsEachReachTheRecorderOnce)
{
    constexpr int s_nThreads = 4;
    constexpr int s_nRounds = 150;
    vexo_streaming_test::cFakeRuntime oRuntime;
    const auto pRegistry = make_object_ptr<cTestRPCObjectRegistry>();
    // RegisterRemoteRecorder below is given only a name and the control, no registry, so the
    // registry is put into the runtime first.
    ASSERT_EQ(oRuntime.AddObject(pRegistry, "rpc_object_server_registry.system.vexo"), ERR_NOERROR);
    const auto pRecorder = make_object_ptr<cFakeRecorder>();
    ASSERT_EQ(vexo::recorder::RegisterRemoteRecorder("graph_recorder", pRecorder->Control()),
              ERR_NOERROR);

    std::atomic<int> nFailures{0};
    std::atomic<int> nStarted{0};
    // From the first emplace_back to the joins no fatal assertion may return from the test:
    // destroying a joinable std::thread calls std::terminate.
    std::vector<std::thread> vecThreads;
    for (int nThread = 0; nThread < s_nThreads; ++nThread)
    {
        // nThread is copied because the loop goes on changing it. Everything else is held by
        // reference and outlives the threads, since they are joined in this scope.
        vecThreads.emplace_back(
            [&, nThread]()
            {
                // Threads 0 and 2 use one object, 1 and 3 the other, so each object is called
                // concurrently with itself and with its sibling.
                const std::string strPath = nThread % 2 == 0
                                                ? "graph_recorder/recorder.bat.remote.vexo"
                                                : "graph_recorder/recorder.ant.remote.vexo";
                const std::string strMarker = "m" + std::to_string(nThread);
                const std::string aRequests[] = {
                    R"({"jsonrpc": "2.0", "id": 1, "method": "Start", "params": {"strFileName": "f"}})",
                    R"({"jsonrpc": "2.0", "id": 2, "method": "GetCurrentState"})",
                    R"({"jsonrpc": "2.0", "id": 3, "method": "AddMarker", "params": {"strName": ")" +
                        strMarker + R"(", "tmTimeStamp": "-1"}})",
                    R"({"jsonrpc": "2.0", "id": 4, "method": "GetLastTime"})",
                };
                ++nStarted;
                for (int nRound = 0; nRound < s_nRounds; ++nRound)
                {
                    for (const std::string& strRequest : aRequests)
                    {
                        std::string strAnswer;
                        Json::Value oAnswer;
                        // The answer is parsed only if the call succeeded. An answer without
                        // "result", such as a JSON-RPC error, also counts as a failure.
                        if (pRegistry->Call(strPath, strRequest, strAnswer).IsFailed() ||
                            !vexo_remote_test::parse_json(strAnswer, oAnswer) ||
                            !oAnswer.isMember("result"))
                        {
                            ++nFailures;
                        }
                    }
                }
            });
    }
    // The state changes while the threads read it.
    for (int nChange = 0; nStarted.load() < s_nThreads || nChange < 200; ++nChange)
    {
        // Runs for at least 200 changes and until all threads have started, so a slow thread start
        // cannot leave the changes finished too early.
        pRecorder->SetState(nChange % 2 == 0 ? IRecorder::Recording : IRecorder::Idle);
    }
    for (std::thread& oThread : vecThreads)
    {
        oThread.join();
    }

    EXPECT_EQ(nFailures.load(), 0);
    const std::vector<std::string> vecCalls = pRecorder->Calls();
    // 4 threads * 150 rounds * 4 requests = 2400 entries, the two getters included.
    EXPECT_EQ(vecCalls.size(), static_cast<std::size_t>(s_nThreads * s_nRounds * 4));
    for (int nThread = 0; nThread < s_nThreads; ++nThread)
    {
        // The marker differs per thread, so thread 2 must have left "AddMarker -1 m2 ''" exactly
        // 150 times.
        const std::string strMarker = "AddMarker -1 m" + std::to_string(nThread) + " ''";
        EXPECT_EQ(std::count(vecCalls.begin(), vecCalls.end(), strMarker), s_nRounds) << strMarker;
    }
    EXPECT_EQ(std::count(vecCalls.begin(), vecCalls.end(), "Start f"), s_nThreads * s_nRounds);
}

} // namespace
