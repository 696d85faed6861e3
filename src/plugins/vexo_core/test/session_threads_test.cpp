// The session's graph pointers read on another thread (as remote requests
// and tracers do) while the main thread builds and releases the graphs: the
// reader gets counted copies that outlive the release. Run under
// ThreadSanitizer.
#include <vexocore/session.h>

#include "own_process.h"
#include "support/session_test_support.h"
#include "system_test_support.h"

#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_dava/testing/installed_runtime.h>

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::dava::testing::cInstalledRuntime;
using vexo::services::ant::cSession;
using vexo::streaming::ant::IFilterGraph;
using vexo::streaming::ant::IStreamingGraph;
using vexo_core_test::cSessionFiles;
using vexo_core_test::TextOf;
using vexo_test::run_in_own_process;

namespace
{

TEST(SessionThreadsTest, GraphsReadOnAnotherThreadWhileTheyAreReplaced)
{
    run_in_own_process(
        []
        {
            vexo::model::test::InitXml();
            // The system loader registers with the runtime.
            cInstalledRuntime oRuntime;
            cSessionFiles oFiles;
            const object_ptr<cSession> pSession = make_object_ptr<cSession>();
            ASSERT_TRUE(pSession->SetSessionFile(oFiles.File("demo.vexosession").c_str()).IsOk());

            std::mutex oMutex;
            std::condition_variable oStarted;
            bool bStarted = false;
            std::atomic<bool> bStop{false};
            int nWrongName = 0;
            std::thread oReader(
                [&]
                {
                    {
                        std::lock_guard<std::mutex> oLock(oMutex);
                        bStarted = true;
                    }
                    oStarted.notify_one();
                    while (!bStop)
                    {
                        object_ptr<IStreamingGraph> pGraph;
                        if (pSession->GetCurrentStreamingGraph(pGraph).IsOk())
                        {
                            // The name is set before the graph is published
                            // and never changes after.
                            if (TextOf([&](auto&& s) { return pGraph->GetName(std::move(s)); }) !=
                                "Streaming")
                            {
                                ++nWrongName;
                            }
                        }
                        object_ptr<IFilterGraph> pFilter;
                        if (pSession->GetCurrentFilterGraph(pFilter).IsOk() &&
                            TextOf([&](auto&& s) { return pFilter->GetName(std::move(s)); }) != "Main")
                        {
                            ++nWrongName;
                        }
                    }
                });
            {
                std::unique_lock<std::mutex> oLock(oMutex);
                oStarted.wait(oLock, [&] { return bStarted; });
            }

            int nBuilt = 0;
            for (int nRound = 0; nRound < 200; ++nRound)
            {
                if (pSession->CreateStreamingGraph().IsOk() && pSession->CreateFilterGraph().IsOk())
                {
                    ++nBuilt;
                }
                pSession->ReleaseFilterGraph();
                pSession->ReleaseStreamingGraph();
            }
            bStop = true;
            oReader.join();
            EXPECT_EQ(200, nBuilt);
            EXPECT_EQ(0, nWrongName);
        });
}

} // namespace
