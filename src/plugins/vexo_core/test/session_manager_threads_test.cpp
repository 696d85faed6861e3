// The session manager read on another thread while the main thread replaces
// sessions and raises and lowers the levels: the reader asks for the
// current session and, through the session access functions as remote
// requests and tracers do, its graphs; whatever it holds stays whole.
#include <vexocore/session_manager.h>

#include "own_process.h"
#include "support/session_manager_fixture.h"
#include "support/session_test_support.h"
#include "system_test_support.h"

#include <vexoremotesdk_testing/test_rpc_object_registry.h>
#include <vexosystemsdk/session_access.h>

#include <vexobase/macro_resolver.h>
#include <vexobase/vexo_runtime.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_dava/testing/installed_runtime.h>

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

using vexo::dava::ant::object_ptr;
using vexo::services::ant::cSessionManager;
using vexo::services::ant::ISession;
using vexo::streaming::ant::IStreamingGraph;
using vexo_core_test::cSessionFiles;
using vexo_core_test::tManagedSystem;
using vexo_test::run_in_own_process;

namespace
{

TEST(SessionManagerThreadsTest, ReadersKeepWhatTheyHoldWhileSessionsAndLevelsChange)
{
    run_in_own_process(
        []
        {
            cSessionFiles oFiles;
            const std::string strSession = oFiles.File("run.vexosession");
            tManagedSystem oSystem;
            const object_ptr<cSessionManager> pManager = oSystem.pManager;

            std::atomic<bool> bStop{false};
            std::atomic<int> nReads{0};
            std::atomic<int> nGraphs{0};
            std::thread oReader(
                [&]
                {
                    while (!bStop.load())
                    {
                        object_ptr<ISession> pSession;
                        if (pManager->GetCurrentSession(pSession).IsOk())
                        {
                            // A session handed out stays whole after it is
                            // replaced; its graph pointers are guarded.
                            object_ptr<IStreamingGraph> pOwnGraph;
                            pSession->GetCurrentStreamingGraph(pOwnGraph);
                        }
                        object_ptr<IStreamingGraph> pGraph;
                        if (vexo::services::ant::get_session_streaming_graph(pGraph).IsOk())
                        {
                            ++nGraphs;
                        }
                        object_ptr<vexo::streaming::ant::IFilterGraph> pFilterGraph;
                        vexo::services::ant::get_session_filter_graph(pFilterGraph);
                        ++nReads;
                    }
                });

            // Each round waits for the reader to have read once more, so that
            // the two threads always overlap.
            const auto fnOverlap = [&]
            {
                const int nSeen = nReads.load();
                while (nReads.load() == nSeen)
                {
                    std::this_thread::yield();
                }
            };
            for (int nRound = 0; nRound < 20; ++nRound)
            {
                SCOPED_TRACE("round " + std::to_string(nRound));
                if (nRound % 2 == 0)
                {
                    EXPECT_TRUE(pManager->CreateSession(strSession.c_str()).IsOk());
                }
                else
                {
                    EXPECT_TRUE(pManager->CreateSession().IsOk());
                }
                fnOverlap();
                for (const tInt8 nLevel :
                     {vexo::base::ant::RL_Running, vexo::base::ant::RL_Session,
                      vexo::base::ant::RL_FilterGraph, vexo::base::ant::RL_Shutdown})
                {
                    EXPECT_EQ(ERR_NOERROR, oSystem.Level(nLevel));
                    fnOverlap();
                }
            }
            bStop = true;
            oReader.join();
            EXPECT_FALSE(pManager->GetSession());
            EXPECT_GT(nReads.load(), 80);
        });
}

} // namespace
