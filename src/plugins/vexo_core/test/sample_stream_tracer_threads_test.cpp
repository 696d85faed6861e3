// The sample stream tracer made lazily by "GetJson" on another thread while
// the main thread builds and releases the session's streaming graph, as run
// levels go up and down: the walk of the graph holds the session's graph
// lock, so the graph is never changed under it. Run under ThreadSanitizer.
#include <vexocore/sample_stream_trace_provider.h>
#include <vexocore/session.h>

#include "own_process.h"
#include "support/rpc_system_test_support.h"
#include "support/session_test_support.h"
#include "system_test_support.h"

#include <vexobase/vexo_runtime.h>

#include <vexo_dava/interfaces/plugin_info_intf.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_dava/testing/installed_runtime.h>

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

namespace
{

using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::services::ant::cSession;
using vexo::services::bat::cSampleStreamTraceProvider;
using vexo_test::run_in_own_process;

tResult hook(cSampleStreamTraceProvider& oProvider, tInt32 nHook, tUInt32 nLevel)
{
    const vexo::dava::ant::IRuntimeHook::tHookInfo sInfo{nHook, nLevel, 0, nullptr, 0};
    return oProvider.RuntimeHook(sInfo, object_ptr<vexo::dava::ant::IObject>());
}

TEST(SampleStreamTracerThreads, LazyTracersWhileTheStreamingGraphComesAndGoes)
{
    run_in_own_process(
        []
        {
            vexo::model::test::InitXml();
            vexo::dava::testing::cInstalledRuntime oRuntime;
            object_ptr<vexo::dava::ant::IPluginInfo> pPlugin;
            ASSERT_TRUE(oRuntime.Runtime()
                            .RegisterPlugin(VEXOCORE_TEST_GRAPH_OBJECTS_PLUGIN, 1, pPlugin, 0)
                            .IsOk());
            const vexo_core_test::cSessionFiles oFiles;
            const object_ptr<cSession> pSession = make_object_ptr<cSession>();
            ASSERT_TRUE(pSession->SetSessionFile(oFiles.File("trace.vexosession").c_str()).IsOk());
            ASSERT_TRUE(oRuntime
                            .AddObject(make_object_ptr<vexo_core_test::cGraphSessionManager>(
                                           object_ptr<vexo::services::ant::ISession>(pSession)),
                                       "session_manager")
                            .IsOk());
            const auto pProvider = make_object_ptr<cSampleStreamTraceProvider>();

            std::atomic<bool> bDone{false};
            std::atomic<int> nTraced{0};
            std::thread oRemote(
                [&]
                {
                    // Each round makes the tracers from whatever graph there is.
                    while (!bDone)
                    {
                        EXPECT_TRUE(hook(*pProvider, 17, vexo::base::ant::RL_FilterGraph).IsOk());
                        if (pProvider->ToJson() != "null")
                        {
                            ++nTraced;
                        }
                        EXPECT_TRUE(hook(*pProvider, 18, vexo::base::ant::RL_FilterGraph).IsOk());
                    }
                });
            for (int nCycle = 0; nCycle < 200 || nTraced == 0; ++nCycle)
            {
                // The filter graph joins and leaves the streaming graph's objects.
                ASSERT_TRUE(pSession->CreateStreamingGraph().IsOk());
                ASSERT_TRUE(pSession->CreateFilterGraph().IsOk());
                ASSERT_TRUE(pSession->ReleaseFilterGraph().IsOk());
                ASSERT_TRUE(pSession->ReleaseStreamingGraph().IsOk());
            }
            bDone = true;
            oRemote.join();
            EXPECT_GT(nTraced.load(), 0);
        });
}

} // namespace
