// Thread runners on the real kernel service drive the branches of a thread
// dispatcher between a writer and readers: every set arrives whole, once,
// on a runner's thread.
#include <vexostockcoreobjects/stock_runners.h>
#include <vexostockcoreobjects/thread_dispatcher.h>

#include "support/clock_and_kernel.h"
#include "support/fake_runtime.h"
#include "support/filter_rig.h"

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace
{

using namespace stock_test;
using vexo_filtersdk_test::find_runner;

// Starts the clock and kernel plugins anew for each test and takes the run level to 0 afterwards.
// A test has to release its runners and filters before its body ends, since TearDown() runs right
// after it.
class ThreadRunnersOnTheKernel : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Without the wrapper, a fatal failure inside the helper would return from the helper
        // alone. With it SetUp() fails as well, and the test body is not run.
        ASSERT_NO_FATAL_FAILURE(vexo_filtersdk_test::start_clock_and_kernel(
            m_oRuntime, VEXO_CLOCK_PLUGIN, VEXO_KERNEL_PLUGIN));
    }

    void TearDown() override { m_oRuntime.Runtime().ChangeRunLevel(0); }

    vexo_streaming_test::cFakeRuntime m_oRuntime;
};

// Takes the mutex that Read() holds for a whole pass, so a counted trigger has all its events
// recorded.
int triggers(cDownstream& oOut)
{
    std::lock_guard<std::mutex> oLock(oOut.m_oReadMutex);
    return oOut.m_nTriggers;
}

TEST_F(ThreadRunnersOnTheKernel, DriveTheDispatchersBranches)
{
    constexpr int s_nSets = 100;
    std::vector<std::thread::id> vecTestThread{std::this_thread::get_id()};
    {
        // The rig lives in an inner block and is gone before TearDown() lowers the run level. It
        // uses the default thread count, which provides the two outputs connected below.
        cRig<cThreadDispatcher, cThreadDispatcher> oRig;
        cUpstream& oIn = oRig.ConnectInput("input");
        cDownstream& oOut0 = oRig.AddOutput("output_0");
        cDownstream& oOut1 = oRig.AddOutput("output_1");
        oRig.Start();
        std::vector<object_ptr<cThreadRunner>> vecRunners;
        std::vector<object_ptr<ant::ITriggerPipeItem>> vecBranches;
        for (int nBranch = 0; nBranch < 2; ++nBranch)
        {
            const std::string strIndex = std::to_string(nBranch);
            auto pRunner = make_object_ptr<cThreadRunner>();
            pRunner->SetName(("runner_" + strIndex).c_str());
            vecBranches.emplace_back(
                find_runner(*oRig.m_pFilter, ("processor_" + strIndex).c_str()));
            // The branch is registered before Activate(), so the runner has something to drive
            // from its first cycle. The pointer kept in vecBranches is needed again to unregister
            // it.
            ASSERT_EQ(code(pRunner->RegisterSubItem(vecBranches.back(),
                                                    ant::ITriggerPipeSource::Normal)),
                      0);
            ASSERT_EQ(code(pRunner->Activate()), 0);
            vecRunners.push_back(pRunner);
        }
        for (int nSet = 0; nSet < s_nSets; ++nSet)
        {
            oIn.Send({{10 * nSet + 1, 0}, {10 * nSet + 2, 0}});
        }
        const auto tmLimit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        // Leaving on the time limit is not reported here. Missing sets then show up in the
        // comparison with setExpected.
        while (triggers(oOut0) + triggers(oOut1) < s_nSets &&
               std::chrono::steady_clock::now() < tmLimit)
        {
            std::this_thread::yield();
        }
        for (const auto& pRunner : vecRunners)
        {
            EXPECT_EQ(code(pRunner->Deactivate()), 0);
        }
        std::multiset<int> setSets;
        for (cDownstream* pOut : {&oOut0, &oOut1})
        {
            std::lock_guard<std::mutex> oLock(pOut->m_oReadMutex);
            const tCalls& vecEvents = pOut->m_vecEvents;
            // No types and no empty sets are sent, so every set leaves exactly three events: two
            // samples and a trigger.
            ASSERT_EQ(vecEvents.size() % 3, 0u);
            for (std::size_t nAt = 0; nAt < vecEvents.size(); nAt += 3)
            {
                // The text after "sample " is the time: 421 divided by 10 is set 42, which must be
                // followed by sample 422 and a trigger.
                const int nSet = std::stoi(vecEvents[nAt].substr(7)) / 10;
                EXPECT_EQ(tCalls(vecEvents.begin() + nAt, vecEvents.begin() + nAt + 3),
                          (tCalls{"sample " + std::to_string(10 * nSet + 1),
                                  "sample " + std::to_string(10 * nSet + 2), "trigger"}));
                setSets.insert(nSet);
            }
            // Read() notes the thread it runs on. An id equal to the test thread's would mean that
            // a set was forwarded from within Send().
            for (const std::thread::id& oId : pOut->m_vecTriggerThreads)
            {
                EXPECT_NE(oId, vecTestThread[0]) << "forwarded on a runner's thread";
            }
        }
        std::multiset<int> setExpected;
        for (int nSet = 0; nSet < s_nSets; ++nSet)
        {
            setExpected.insert(nSet);
        }
        EXPECT_EQ(setSets, setExpected) << "every set once";
        // Each runner is detached from its own branch, matched by index, while the filter still
        // exists.
        for (std::size_t nBranch = 0; nBranch < vecRunners.size(); ++nBranch)
        {
            vecRunners[nBranch]->UnregisterSubItem(vecBranches[nBranch]);
        }
    }
}

} // namespace
