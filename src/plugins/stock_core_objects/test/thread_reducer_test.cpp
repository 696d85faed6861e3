// The thread reducer between writers and a reader, "process" run by test
// threads: texts, triggers joined once all inputs triggered, the 100 ms
// return, no inputs, inputs whose data is never read, and two inputs
// triggering from their threads against a processing loop.
#include <vexostockcoreobjects/thread_reducer.h>

#include "support/branch_loop.h"
#include "support/filter_rig.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace
{

using namespace stock_test;
using vexo_filtersdk_test::find_runner;
using vexo_filtersdk_test::pin_names;
using vexo_filtersdk_test::runner_names;
using vexo_filtersdk_test::tNames;
using vexo_filtersdk_test::trigger;
// Feeds a cThreadReducer from one or more inputs and counts the triggers on its single output. An
// input's trigger only leaves a mark; when "process" is called and every input is marked, one
// trigger goes out on the calling thread and the marks start afresh. The tests add their inputs
// first and then start the rig, so the fixture leaves starting to them. Hand-made calls to
// "process" check the joining rules, and the last test lets a cBranchLoop race two feeding
// threads.
typedef cRig<cThreadReducer, cThreadReducer> tReducerRig;

struct ThreadReducer : public ::testing::Test
{
    tResult Process() { return trigger(find_runner(*m_oRig.m_pFilter, "process"), 0); }

    // Copies the counter under the output's lock, so it can be polled while another thread is
    // delivering triggers. Don't call it with that lock held: a std::mutex can't be locked twice
    // by one thread.
    int Triggers()
    {
        std::lock_guard<std::mutex> oLock(m_oOut.m_oReadMutex);
        return m_oOut.m_nTriggers;
    }

    tReducerRig m_oRig;
    cDownstream& m_oOut = m_oRig.AddOutput("trigger");
};

TEST_F(ThreadReducer, TextsAndPins)
{
    m_oRig.AddInput("a");
    expect_texts(*m_oRig.m_pFilter,
                 {{"#__description",
                   "This filter triggers when all inputs have triggered at least once. The "
                   "trigger is then sent and processed by the connected active runner."},
                  {"#__help_link", "$(VEXO_DIR)/doc/vexo_html/"
                                   "page_stock_core_objects_plugin.html#section_thread_reducer"},
                  {"#__item_descriptions/process/#__description",
                   "This should be connected to the active runner that will perform the "
                   "processing once all inputs sent a trigger."},
                  {"#__item_descriptions/trigger/#__description",
                   "A trigger will be sent on this pin once all inputs have triggered once."}});
    // Adding input "a" yields both a pin and a runner of its own, "process_a", next to the fixed
    // "process".
    EXPECT_EQ(pin_names(*m_oRig.m_pFilter), (tNames{"trigger", "a"}));
    EXPECT_EQ(runner_names(*m_oRig.m_pFilter), (tNames{"process", "process_a"}));
}

TEST_F(ThreadReducer, OneTriggerOnceEveryInputTriggeredAndNoneWhileOneIsMissing)
{
    cUpstream& oA = m_oRig.AddInput("a");
    cUpstream& oB = m_oRig.AddInput("b");
    m_oRig.Start();
    oA.Send({});
    // A second trigger from a leaves nothing behind: a, a, b joins to one trigger, and b alone
    // afterwards is not enough for another.
    oA.Send({});
    oB.Send({});
    EXPECT_EQ(code(Process()), 0);
    EXPECT_EQ(Triggers(), 1);

    // Only b is marked in this round, so the call below must wait its 100 ms and send nothing.
    oB.Send({});
    const auto tmStart = std::chrono::steady_clock::now();
    EXPECT_EQ(code(Process()), 0);
    EXPECT_GE(std::chrono::steady_clock::now() - tmStart, std::chrono::milliseconds(100));
    EXPECT_EQ(Triggers(), 1);
    // The mark of b stays across a stop.
    ASSERT_EQ(code(m_oRig.m_pFilter->SetState(ant::IFilter::tFilterState::State_Ready)), 0);
    m_oRig.Start();
    // Input a alone completes the round, because b was marked before the stop. This brings the
    // total from 1 to 2.
    oA.Send({});
    EXPECT_EQ(code(Process()), 0);
    EXPECT_EQ(Triggers(), 2);
}

TEST_F(ThreadReducer, WithoutInputsEveryCallTriggers)
{
    m_oRig.Start();
    // With no inputs there is nothing to wait for, so the condition holds on each call: two calls,
    // two triggers.
    EXPECT_EQ(code(Process()), 0);
    EXPECT_EQ(code(Process()), 0);
    EXPECT_EQ(Triggers(), 2);
}

TEST_F(ThreadReducer, TheInputsDataIsNeverRead)
{
    cUpstream& oA = m_oRig.AddInput("a", substreams_type({{"x", 1}}));
    m_oRig.Start();
    oA.Send(anonymous_type("a"), {{1, 0}, {2, 0}});
    EXPECT_EQ(code(Process()), 0);
    // A type and two samples went into the input, yet the output shows the bare trigger.
    EXPECT_EQ(m_oOut.m_vecEvents, (tCalls{"trigger"}));
}

TEST_F(ThreadReducer, InputsTriggeringFromTheirThreadsAgainstAProcessingLoop)
{
    cUpstream& oA = m_oRig.AddInput("a");
    cUpstream& oB = m_oRig.AddInput("b");
    m_oRig.Start();
    constexpr int s_nRounds = 200;
    std::atomic<int> nRound{0};
    {
        cBranchLoop oLoop(find_runner(*m_oRig.m_pFilter, "process"));
        // Each input triggers once per round, the next round after the join.
        auto fnFeed = [&](cUpstream& oIn)
        {
            // Round n starts only after n joins were seen, so each input triggers once per round.
            // Without this pacing, two quick triggers from one input would merge into one mark and
            // the total would fall short of 200.
            for (int nMine = 0; nMine < s_nRounds; ++nMine)
            {
                // A fresh limit for each round, so a lost join ends in a failed comparison and not
                // in an endless wait.
                const auto tmLimit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
                while (Triggers() < nMine && std::chrono::steady_clock::now() < tmLimit)
                {
                    std::this_thread::yield();
                }
                oIn.Send({});
                ++nRound;
            }
        };
        // std::thread copies its arguments, so std::ref is needed to pass the inputs by reference.
        std::thread oFeedA(fnFeed, std::ref(oA));
        std::thread oFeedB(fnFeed, std::ref(oB));
        oFeedA.join();
        oFeedB.join();
        const auto tmLimit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        // The feeders end after their last send, while the join for that round may still be on its
        // way.
        while (Triggers() < s_nRounds && std::chrono::steady_clock::now() < tmLimit)
        {
            std::this_thread::yield();
        }
        // Taken only after the last use of Triggers(), and released before oLoop is destroyed.
        std::lock_guard<std::mutex> oLock(m_oOut.m_oReadMutex);
        EXPECT_EQ(m_oOut.m_vecTriggerThreads,
                  std::vector<std::thread::id>(s_nRounds, oLoop.Id()));
    }
    // Both feeders count into it, hence the atomic: 2 inputs times 200 rounds gives 400 sends.
    EXPECT_EQ(nRound.load(), 2 * s_nRounds);
}

} // namespace
