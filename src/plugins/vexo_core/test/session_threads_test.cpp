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
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

using vexo::dava::ant::object_ptr;
using vexo::services::ant::cGraphWalkLock;
using vexo::services::ant::cSession;
using vexo::streaming::ant::IFilterGraph;
using vexo::streaming::ant::INamedGraphObject;
using vexo::streaming::ant::IStreamingGraph;
using vexo_core_test::TextOf;
using vexo_core_test::tSessionStand;
using vexo_test::run_in_own_process;

namespace
{

// The reader polls both current graphs while the main thread builds and releases the pair 200
// times. The two threads share no test lock during the rounds, so only the session's own locking
// orders their access. Wrong names and finished builds are counted and judged after the join.
TEST(SessionThreadsTest, GraphsReadOnAnotherThreadWhileTheyAreReplaced)
{
    run_in_own_process(
        []
        {
            vexo::model::test::InitXml();
            // The system loader registers with the runtime.
            const tSessionStand oStand;
            // This is a reference into oStand, not a counted copy, so oStand has to live until the
            // reader has been joined.
            const object_ptr<cSession>& pSession = oStand.pSession;
            // A failed ASSERT returns from the lambda. These checks stand before the thread
            // starts, because leaving with a joinable std::thread would call std::terminate.
            ASSERT_TRUE(pSession);
            ASSERT_TRUE(oStand.Load("demo.vexosession").IsOk());

            std::mutex oMutex;
            std::condition_variable oStarted;
            bool bStarted = false;
            // Atomic because the reader polls it without oMutex; bStarted is a plain bool because
            // both sides touch it only under oMutex.
            std::atomic<bool> bStop{false};
            // A plain int is enough: only the reader writes it, and the join makes its last value
            // visible to the main thread.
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
                        // A failed call is not counted as wrong, since the main thread may have
                        // just released the graph. pGraph is local to one pass, so its reference
                        // is dropped before the next read.
                        if (pSession->GetCurrentStreamingGraph(pGraph).IsOk())
                        {
                            // The name is set before the graph is published
                            // and never changes after.
                            if (TextOf(*pGraph, &INamedGraphObject::GetName) != "Streaming")
                            {
                                ++nWrongName;
                            }
                        }
                        object_ptr<IFilterGraph> pFilter;
                        // The name is read only after a successful call, so pFilter is not
                        // dereferenced when there is no filter graph.
                        if (pSession->GetCurrentFilterGraph(pFilter).IsOk() &&
                            TextOf(*pFilter, &INamedGraphObject::GetName) != "Main")
                        {
                            ++nWrongName;
                        }
                    }
                });
            {
                std::unique_lock<std::mutex> oLock(oMutex);
                // The predicate covers a notification sent before this wait begins. Without the
                // wait, the rounds could be over before the reader runs at all.
                oStarted.wait(oLock, [&] { return bStarted; });
            }

            int nBuilt = 0;
            for (int nRound = 0; nRound < 200; ++nRound)
            {
                // The filter graph is tried only once the streaming graph stands, and a round
                // counts only when both succeed. The release below goes in the reverse order.
                if (pSession->CreateStreamingGraph().IsOk() && pSession->CreateFilterGraph().IsOk())
                {
                    ++nBuilt;
                }
                pSession->ReleaseFilterGraph();
                pSession->ReleaseStreamingGraph();
            }
            // This has to come before the join, as the reader leaves its loop only when it sees
            // the flag.
            bStop = true;
            oReader.join();
            EXPECT_EQ(200, nBuilt);
            EXPECT_EQ(0, nWrongName);
        });
}

// Each step runs on a second thread while this one holds the walk lock. It must still be waiting
// after 300 ms and must succeed once the lock is let go.
TEST(SessionThreadsTest, GraphsAreNeitherBuiltNorReleasedDuringAWalk)
{
    run_in_own_process(
        []
        {
            vexo::model::test::InitXml();
            const tSessionStand oStand;
            const object_ptr<cSession>& pSession = oStand.pSession;
            ASSERT_TRUE(pSession);
            ASSERT_TRUE(oStand.Load("demo.vexosession").IsOk());
            // The returned lock is a temporary that ends with this statement, so it does not hold
            // up the steps below.
            EXPECT_TRUE(vexo::services::ant::lock_graphs_for_walk(*pSession).owns_lock());
            struct tStep
            {
                const char* strName;
                std::function<tResult()> fnStep;
            };
            // The order matters, as each step works on the state the one before it left: streaming
            // graph before filter graph when building, the reverse when releasing.
            const tStep aSteps[] = {
                {"build the streaming graph", [&] { return pSession->CreateStreamingGraph(); }},
                {"build the filter graph", [&] { return pSession->CreateFilterGraph(); }},
                {"release the filter graph", [&] { return pSession->ReleaseFilterGraph(); }},
                {"release the streaming graph", [&] { return pSession->ReleaseStreamingGraph(); }},
            };
            for (const tStep& sStep : aSteps)
            {
                SCOPED_TRACE(sStep.strName);
                std::shared_lock<cGraphWalkLock> oWalk = pSession->LockGraphsForWalk();
                std::mutex oMutex;
                std::condition_variable oDone;
                bool bDone = false;
                tResult oResult;
                std::thread oStep(
                    [&]
                    {
                        // The step runs before oMutex is taken. If it blocked while holding
                        // oMutex, the main thread could not get through its timed wait to unlock
                        // the walk.
                        const tResult oStepResult = sStep.fnStep();
                        std::lock_guard<std::mutex> oLock(oMutex);
                        oResult = oStepResult;
                        bDone = true;
                        oDone.notify_one();
                    });
                {
                    // The step must still wait when the walk ends; without
                    // the lock it would be done long before.
                    std::unique_lock<std::mutex> oLock(oMutex);
                    // On timeout wait_for returns the predicate's value, so false means the step
                    // is still blocked. EXPECT rather than ASSERT lets the unlock and the join
                    // below run after a failure too.
                    EXPECT_FALSE(oDone.wait_for(oLock, std::chrono::milliseconds(300),
                                                [&] { return bDone; }));
                }
                // Unlocking has to come before the join; otherwise the step would wait for the
                // walk and this thread for the step.
                oWalk.unlock();
                oStep.join();
                // After the join no other thread touches bDone and oResult, so they are read
                // without oMutex.
                EXPECT_TRUE(bDone);
                EXPECT_TRUE(oResult.IsOk()) << oResult.GetDescription();
            }
        });
}

} // namespace
