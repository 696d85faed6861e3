// The thread invoker between a writer and a reader, "process" run by test
// threads: texts, triggers that return at once and go out in order with the
// next run, the 100 ms return, items kept across a stop, a processing loop
// under load, and a runner that outlives the filter.
#include <vexostockcoreobjects/thread_invoker.h>

#include "support/branch_loop.h"
#include "support/filter_rig.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <string>

namespace
{

using namespace stock_test;
using vexo_filtersdk_test::find_runner;
using vexo_filtersdk_test::pin_names;
using vexo_filtersdk_test::runner_names;
using vexo_filtersdk_test::tNames;
using vexo_filtersdk_test::trigger;
// Drives a cThreadInvoker through a rig with one connected input and one output, and compares what
// comes out with what was sent in. Sending only queues types, samples and triggers; they reach the
// output when the "process" runner is called, on the thread that calls it. Most tests call that
// runner by hand through the fixture, so they decide exactly when forwarding happens, while the
// load test hands it to a cBranchLoop. The output records events, stamps and thread ids, and while
// a loop runs these are read under its m_oReadMutex.
typedef cRig<cThreadInvoker, cThreadInvoker> tInvokerRig;

struct ThreadInvoker : public ::testing::Test
{
    // Default member initialisers run before the constructor body, so the input and output below
    // are already in place when the filter starts.
    ThreadInvoker() { m_oRig.Start(); }

    tResult Process() { return trigger(find_runner(*m_oRig.m_pFilter, "process"), 0); }

    // Must stay the first member: the two references below are initialised in declaration order by
    // calls on it.
    tInvokerRig m_oRig;
    cUpstream& m_oIn = m_oRig.ConnectInput("input");
    cDownstream& m_oOut = m_oRig.AddOutput("output");
};

TEST_F(ThreadInvoker, Texts)
{
    expect_texts(*m_oRig.m_pFilter,
                 {{"#__description",
                   "This filter forwards/processes triggers asynchronously. When a data in "
                   "trigger is recieved on its input, the processing thread is woken and starts "
                   "forwarding samples and the trigger."},
                  {"#__help_link", "$(VEXO_DIR)/doc/vexo_html/"
                                   "page_stock_core_objects_plugin.html#section_thread_invoker"},
                  {"#__item_descriptions/process/#__description",
                   "This should be connected to the active runner that will perform the "
                   "processing."},
                  {"#__item_descriptions/input/#__description",
                   "The input that should be processed asynchronously by the thread."},
                  {"#__item_descriptions/output/#__description",
                   "The output to which the samples and triggers are forwarded by the woken "
                   "processing thread."}});
    EXPECT_EQ(pin_names(*m_oRig.m_pFilter), (tNames{"input", "output"}));
    EXPECT_EQ(runner_names(*m_oRig.m_pFilter), (tNames{"process", "process_input"}));
}

TEST_F(ThreadInvoker, TriggersReturnAtOnceAndGoOutInOrderWithTheNextRun)
{
    m_oIn.Send(anonymous_type("a"), {{1, 0}, {2, 0}});
    // Written without a trigger of its own, so it waits for the next one: it comes out after the
    // first "trigger" and ahead of "type b", and belongs to the second batch.
    m_oIn.m_oWriter.Write(make_sample(3, 0));
    m_oIn.Send(anonymous_type("b"), {{4, 0}});
    EXPECT_TRUE(m_oOut.m_vecEvents.empty()) << "nothing runs \"process\"";

    // One call drains the whole queue: two sends went in, and both triggers come out of this
    // single run.
    EXPECT_EQ(code(Process()), 0);
    EXPECT_EQ(m_oOut.m_vecEvents, (tCalls{"type a", "sample 1", "sample 2", "trigger", "sample 3",
                                          "type b", "sample 4", "trigger"}));
}

TEST_F(ThreadInvoker, AnEmptyQueueReturnsAfter100ms)
{
    const auto tmStart = std::chrono::steady_clock::now();
    EXPECT_EQ(code(Process()), 0);
    // Only a lower bound is checked, so a slow machine can't fail the test. The clock is read
    // before the call, so the measured time covers the full wait.
    EXPECT_GE(std::chrono::steady_clock::now() - tmStart, std::chrono::milliseconds(100));
    EXPECT_TRUE(m_oOut.m_vecEvents.empty());
}

TEST_F(ThreadInvoker, QueuedItemsOutlastAStop)
{
    m_oIn.Send({{1, 0}});
    // Going back to State_Ready is the stop. The item was queued before it and is forwarded only
    // after the restart, so neither the stop nor the new start may clear the queue.
    ASSERT_EQ(code(m_oRig.m_pFilter->SetState(ant::IFilter::tFilterState::State_Ready)), 0);
    m_oRig.Start();
    EXPECT_EQ(code(Process()), 0);
    EXPECT_EQ(m_oOut.m_vecEvents, (tCalls{"sample 1", "trigger"}));
}

TEST_F(ThreadInvoker, AProcessingLoopForwardsEveryTriggerOnItsThread)
{
    constexpr int s_nTriggers = 300;
    std::mutex oMutex;
    std::condition_variable oArrived;
    {
        cBranchLoop oLoop(find_runner(*m_oRig.m_pFilter, "process"));
        for (int nTrigger = 0; nTrigger < s_nTriggers; ++nTrigger)
        {
            m_oIn.Send({{nTrigger, 0}});
        }
        // Generous: the loop forwards as soon as it is woken.
        const auto tmLimit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        for (;;)
        {
            {
                // Held only for the check, in its own scope, so that the output is not locked
                // during the pause below.
                std::lock_guard<std::mutex> oLock(m_oOut.m_oReadMutex);
                if (m_oOut.m_nTriggers == s_nTriggers || std::chrono::steady_clock::now() > tmLimit)
                {
                    break;
                }
            }
            std::unique_lock<std::mutex> oLock(oMutex);
            // Nothing signals oArrived, so this is a pause of about 1 ms between two looks at the
            // counter.
            oArrived.wait_for(oLock, std::chrono::milliseconds(1));
        }
        // Declared after oLoop, so it is released before oLoop is destroyed.
        std::lock_guard<std::mutex> oLock(m_oOut.m_oReadMutex);
        // Compares count and thread together: 300 entries, each the id of the loop's thread. If
        // the time limit ended the wait, the shorter list fails here.
        EXPECT_EQ(m_oOut.m_vecTriggerThreads,
                  std::vector<std::thread::id>(s_nTriggers, oLoop.Id()));
    }
    // Stops the test on a wrong size, since the loop below indexes up to 299. Sample n was sent
    // with n as its first stamp value, so a lost, doubled or swapped sample shows up at its index.
    ASSERT_EQ(m_oOut.m_vecStamps.size(), static_cast<std::size_t>(s_nTriggers));
    for (int nTrigger = 0; nTrigger < s_nTriggers; ++nTrigger)
    {
        EXPECT_EQ(m_oOut.m_vecStamps[nTrigger].first, nTrigger);
    }
}

TEST_F(ThreadInvoker, ARunnerOutlivingTheFilterForwardsNothing)
{
    m_oIn.Send({{1, 0}});
    // Fetched before the filter is released, because the lookup needs the filter. The pointer then
    // keeps the runner usable, and calling it must report success while the queued sample 1 stays
    // unsent.
    auto pProcess = find_runner(*m_oRig.m_pFilter, "process");
    m_oRig.m_pFilter.Reset();
    EXPECT_EQ(code(trigger(pProcess, 0)), 0);
    EXPECT_TRUE(m_oOut.m_vecEvents.empty());
}

} // namespace
