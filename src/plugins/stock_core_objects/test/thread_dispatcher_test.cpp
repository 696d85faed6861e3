// The thread dispatcher between a writer and readers, its branches run by
// test threads: texts and properties, no threads, triggers while closed,
// whole sets on one output each, type changes only for a new type object,
// the delayed trigger, the 100 ms return, sets dropped at a stop, a second
// rise, and the filter destroyed while a delayed trigger waits.
#include <vexostockcoreobjects/thread_dispatcher.h>

#include "support/branch_loop.h"
#include "support/filter_rig.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace
{

using namespace stock_test;
using vexo_filtersdk_test::find_runner;
using vexo_filtersdk_test::pin_names;
using vexo_filtersdk_test::runner_names;
using vexo_filtersdk_test::tNames;
using vexo_filtersdk_test::trigger;

/// The dispatcher, keeping the results of its input triggers.
class cRecordedDispatcher : public cThreadDispatcher
{
public:
    // Returns a copy made under the lock, because a sending thread may append a result while the
    // test thread compares the list.
    std::vector<std::string> Results()
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        return m_vecResults;
    }

protected:
    // Stands between the input runner and the dispatcher: each result is stored as text once the
    // base call has returned. A delayed trigger that still waits therefore has no entry yet, and
    // the entries follow the order in which triggers finished.
    tResult ProcessInput(tNanoSeconds tmTime, ISampleReader* pReader) override
    {
        // The base call runs before the lock is taken, since it can wait for a branch. With the
        // mutex held here, Results() would block for as long as the trigger does.
        const tResult oResult = cThreadDispatcher::ProcessInput(tmTime, pReader);
        std::lock_guard<std::mutex> oLock(m_oMutex);
        m_vecResults.push_back(text(oResult));
        return oResult;
    }
    using cThreadDispatcher::ProcessInput;

private:
    std::mutex m_oMutex;
    std::vector<std::string> m_vecResults;
};

// Passing the recorder as OBJECT too keeps the rig from wrapping it in journaled. It has no
// constructor taking a journal, so make_filter() builds it with its default constructor, and
// results are read from Results() instead of Take().
typedef cRig<cRecordedDispatcher, cRecordedDispatcher> tDispatcherRig;

// Callers name T explicitly, so a literal such as 0 is stored as tUInt32 and not as int. A failed
// ASSERT_EQ leaves this helper but not the calling test.
template <typename T>
void set_property(cThreadDispatcher& oDispatcher, const char* strName, T oValue)
{
    vexo::dava::ant::object_ptr<vexo::base::ant::IProperties> pProperties;
    ASSERT_EQ(code(oDispatcher.GetProperties(pProperties)), 0);
    pProperties->SetProperty(vexo::base::ant::property<T>(strName, oValue));
}

// Builds the callback that the rig runs before it takes the filter to State_Ready. The thread
// count has to be set by then, because the rise creates the output and runner pins from it. Both
// values are captured by copy, so the callback doesn't depend on this function's arguments.
std::function<void(cRecordedDispatcher&)> configured(tUInt32 nThreads, bool bDelay = false)
{
    return [nThreads, bDelay](cRecordedDispatcher& oDispatcher)
    {
        set_property<tUInt32>(oDispatcher, "thread_count", nThreads);
        set_property<tBool>(oDispatcher, "delay_trigger_until_thread_ready", bDelay);
    };
}

// Read() holds the same mutex for a whole pass, so once a trigger is counted here its samples and
// its "trigger" event are recorded as well.
int triggers(cDownstream& oOut)
{
    std::lock_guard<std::mutex> oLock(oOut.m_oReadMutex);
    return oOut.m_nTriggers;
}

/// Waits generously until @p fnDone holds.
template <typename F>
bool eventually(F fnDone)
{
    // The deadline only bounds a failing run. The condition is tested before the clock, so it is
    // evaluated at least once, and a run that succeeds returns as soon as it holds.
    const auto tmLimit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!fnDone())
    {
        if (std::chrono::steady_clock::now() > tmLimit)
        {
            return false;
        }
        std::this_thread::yield();
    }
    return true;
}

// Spelled the way text() renders a failed result: the numeric code, a space, then the message.
const std::string g_strStopped = std::to_string(code(ERR_INVALID_STATE)) +
                                 " received data while dispatcher is stopped";

TEST(ThreadDispatcher, TextsPropertiesAndPins)
{
    tDispatcherRig oRig;
    expect_texts(*oRig.m_pFilter,
                 {{"#__description",
                   "This filter dispatches/distributes processing of sets of input "
                   "samples/triggers to multiple threads. All samples corresponding to a trigger "
                   "will be forwarded to exactly one thread only."},
                  {"#__help_link", "$(VEXO_DIR)/doc/vexo_html/"
                                   "page_stock_core_objects_plugin.html#section_thread_dispatcher"},
                  {"#__editor_list_count", "1"},
                  {"#__editor_list_name_0", "Create Output and Runner Pins"},
                  {"#__editor_list_url_0", "thread_mapper_create_pins.qml"},
                  {"thread_count", "2"},
                  {"thread_count/#__description",
                   "The number of threads that should process the input. Adjust this and then "
                   "select 'Create Output and Runner Pins' from the context menu in the "
                   "Configuration Editor."},
                  {"delay_trigger_until_thread_ready", "false"},
                  {"delay_trigger_until_thread_ready/#__description",
                   "If activated the input trigger will be delayed until at least one "
                   "processing thread is ready. Otherwise the trigger call returns immediately "
                   "after all data has been put into the internal queue."},
                  {"#__item_descriptions/input/#__description",
                   "The input that should be distributed over all threads."}});
    // The default thread_count of 2 gives one output and one processor runner per index from 0,
    // next to the input and its process_input runner.
    EXPECT_EQ(pin_names(*oRig.m_pFilter), (tNames{"input", "output_0", "output_1"}));
    EXPECT_EQ(runner_names(*oRig.m_pFilter),
              (tNames{"process_input", "processor_0", "processor_1"}));
}

TEST(ThreadDispatcher, NoThreadsFailsTheRise)
{
    // A bare dispatcher is used because the constructor of cRig expects the rise to State_Ready to
    // succeed.
    auto pDispatcher = make_object_ptr<cThreadDispatcher>();
    set_property<tUInt32>(*pDispatcher, "thread_count", 0);
    const tResult oResult = pDispatcher->SetState(ant::IFilter::tFilterState::State_Ready);
    EXPECT_EQ(text(oResult), std::to_string(code(ERR_INVALID_ARG)) +
                                 " Invalid thread count 0. The thread dispatcher requires at "
                                 "least one thread.");
    // The failed rise leaves the input pin alone: no output is created for a count of 0.
    EXPECT_EQ(pin_names(*pDispatcher), (tNames{"input"}));
}

TEST(ThreadDispatcher, TriggersWhileClosedFail)
{
    tDispatcherRig oRig(configured(1));
    cUpstream& oIn = oRig.ConnectInput("input");
    cDownstream& oOut = oRig.AddOutput("output_0");
    // First closed case: the filter is at State_Ready and has not run yet. The second send below
    // covers the return from State_Running to State_Ready. Each Send() triggers once, which gives
    // the two results.
    oIn.Send({{1, 0}});
    oRig.Start();
    ASSERT_EQ(code(oRig.m_pFilter->SetState(ant::IFilter::tFilterState::State_Ready)), 0);
    oIn.Send({{2, 0}});
    EXPECT_EQ(oRig.m_pFilter->Results(), (tCalls{g_strStopped, g_strStopped}));
    EXPECT_TRUE(oOut.m_vecEvents.empty());
}

TEST(ThreadDispatcher, EverySetGoesWholeToOneOutput)
{
    for (tUInt32 nThreads : {2u, 4u})
    {
        SCOPED_TRACE(nThreads);
        tDispatcherRig oRig(configured(nThreads));
        cUpstream& oIn = oRig.ConnectInput("input");
        std::vector<cDownstream*> vecOut;
        for (tUInt32 nIndex = 0; nIndex < nThreads; ++nIndex)
        {
            vecOut.push_back(&oRig.AddOutput(("output_" + std::to_string(nIndex)).c_str()));
        }
        oRig.Start();
        // A multiple of three, so the sets divide evenly: 40 carry two samples and 20 are empty.
        constexpr int s_nSets = 60;
        {
            // The loops live in this inner block so that they are gone before the events are read
            // below without a lock.
            std::vector<std::unique_ptr<cBranchLoop>> vecBranches;
            for (tUInt32 nIndex = 0; nIndex < nThreads; ++nIndex)
            {
                vecBranches.push_back(std::make_unique<cBranchLoop>(find_runner(
                    *oRig.m_pFilter, ("processor_" + std::to_string(nIndex)).c_str())));
            }
            // Sample times encode the set: set 4 sends 41 and 42, so dividing a time by 10 gives
            // the set back. An empty set sends no sample but still triggers.
            for (int nSet = 0; nSet < s_nSets; ++nSet)
            {
                // Every third set is empty.
                nSet % 3 == 2 ? oIn.Send({}) : oIn.Send({{10 * nSet + 1, 0}, {10 * nSet + 2, 0}});
            }
            // Counts triggers over all outputs, as which branch takes which set is not fixed.
            // Empty sets count too, so the sum reaches 60 when everything has been forwarded.
            EXPECT_TRUE(eventually(
                [&]
                {
                    int nTriggers = 0;
                    for (cDownstream* pOut : vecOut)
                    {
                        nTriggers += triggers(*pOut);
                    }
                    return nTriggers == s_nSets;
                }));
        }
        // Multisets keep duplicates, so a set forwarded twice would show up as a difference and
        // not be merged away.
        std::multiset<int> setSets;
        std::multiset<int> setEmpty;
        for (cDownstream* pOut : vecOut)
        {
            const tCalls& vecEvents = pOut->m_vecEvents;
            for (std::size_t nAt = 0; nAt < vecEvents.size();)
            {
                // A trigger at the start of a group has no samples before it, so it stands for an
                // empty set and takes up one event instead of three.
                if (vecEvents[nAt] == "trigger")
                {
                    setEmpty.insert(0);
                    ++nAt;
                    continue;
                }
                // Checked first because the iterators below reach three events ahead. A set cut
                // short at the end of the list would otherwise be read past its end.
                ASSERT_LE(nAt + 3, vecEvents.size());
                // Skips the seven characters of "sample ". For "sample 41" this gives 41, hence
                // set 4, and the next three events must be sample 41, sample 42 and trigger.
                const int nSample = std::stoi(vecEvents[nAt].substr(7));
                const int nSet = nSample / 10;
                EXPECT_EQ(tCalls(vecEvents.begin() + nAt, vecEvents.begin() + nAt + 3),
                          (tCalls{"sample " + std::to_string(10 * nSet + 1),
                                  "sample " + std::to_string(10 * nSet + 2), "trigger"}));
                setSets.insert(nSet);
                nAt += 3;
            }
        }
        std::multiset<int> setExpected;
        for (int nSet = 0; nSet < s_nSets; ++nSet)
        {
            if (nSet % 3 != 2)
            {
                setExpected.insert(nSet);
            }
        }
        EXPECT_EQ(setSets, setExpected) << "every set once";
        EXPECT_EQ(setEmpty.size(), static_cast<std::size_t>(s_nSets / 3));
    }
}

TEST(ThreadDispatcher, ATypeGoesOutOnlyWhenItIsANewObject)
{
    tDispatcherRig oRig(configured(1));
    cUpstream& oIn = oRig.ConnectInput("input");
    cDownstream& oOut = oRig.AddOutput("output_0");
    oRig.Start();
    const tType pA = anonymous_type("a");
    // No branch loop runs in this test, so the four sends stay queued until the test thread
    // triggers the single processor itself. That makes the order of events predictable.
    oIn.Send(pA, {{1, 0}, {2, 0}});
    // Sent without a type, so the stream keeps the type object "a" and no second type event may
    // appear before sample 3.
    oIn.Send({{3, 0}});
    oIn.Send(anonymous_type("b"), {{4, 0}});
    oIn.Send({});
    auto pBranch = find_runner(*oRig.m_pFilter, "processor_0");
    // One call per queued set: each takes exactly one from the queue, the last being the empty set
    // that yields a lone trigger.
    for (int nSet = 0; nSet < 4; ++nSet)
    {
        EXPECT_EQ(code(trigger(pBranch, 0)), 0);
    }
    EXPECT_EQ(oOut.m_vecEvents,
              (tCalls{"type a", "sample 1", "sample 2", "trigger", "sample 3", "trigger", "type b",
                      "sample 4", "trigger", "trigger"}));
    // A set per call: the queue is empty now.
    const auto tmStart = std::chrono::steady_clock::now();
    // On an empty queue the runner call waits at least 100 ms and then returns without an error.
    // The event count stays at ten, so the timeout forwards no trigger.
    EXPECT_EQ(code(trigger(pBranch, 0)), 0);
    EXPECT_GE(std::chrono::steady_clock::now() - tmStart, std::chrono::milliseconds(100));
    EXPECT_EQ(oOut.m_vecEvents.size(), 10u);
}

TEST(ThreadDispatcher, QueuedSetsAreDroppedAtAStop)
{
    tDispatcherRig oRig(configured(1));
    cUpstream& oIn = oRig.ConnectInput("input");
    cDownstream& oOut = oRig.AddOutput("output_0");
    oRig.Start();
    // Queued while running, with no branch to fetch it. Going down to State_Ready has to discard
    // it, or the branch call after the restart would forward sample 1.
    oIn.Send({{1, 0}});
    ASSERT_EQ(code(oRig.m_pFilter->SetState(ant::IFilter::tFilterState::State_Ready)), 0);
    oRig.Start();
    EXPECT_EQ(code(trigger(find_runner(*oRig.m_pFilter, "processor_0"), 0)), 0);
    EXPECT_TRUE(oOut.m_vecEvents.empty());
}

TEST(ThreadDispatcher, ADelayedTriggerWaitsForAReadyBranchOrTheStop)
{
    tDispatcherRig oRig(configured(1, true));
    cUpstream& oIn = oRig.ConnectInput("input");
    cDownstream& oOut = oRig.AddOutput("output_0");
    oRig.Start();
    // Sent from another thread because the delayed trigger blocks its caller. Still being
    // unfinished after 200 ms is taken as proof that it waits.
    auto oSent = std::async(std::launch::async, [&] { oIn.Send({{1, 0}}); });
    EXPECT_EQ(oSent.wait_for(std::chrono::milliseconds(200)), std::future_status::timeout);
    {
        cBranchLoop oBranch(find_runner(*oRig.m_pFilter, "processor_0"));
        EXPECT_EQ(oSent.wait_for(std::chrono::seconds(60)), std::future_status::ready);
        // The trigger can return before the branch has forwarded the set, so the test waits for
        // the output while the loop still runs.
        EXPECT_TRUE(eventually([&] { return triggers(oOut) == 1; }));
    }
    EXPECT_EQ(oRig.m_pFilter->Results(), (tCalls{"ok"}));

    // The branch loop ended with the block above, so this trigger has to wait again. This time the
    // change to State_Ready releases it, and it reports the stopped error as the second result.
    auto oStopped = std::async(std::launch::async, [&] { oIn.Send({{2, 0}}); });
    EXPECT_EQ(oStopped.wait_for(std::chrono::milliseconds(200)), std::future_status::timeout);
    ASSERT_EQ(code(oRig.m_pFilter->SetState(ant::IFilter::tFilterState::State_Ready)), 0);
    EXPECT_EQ(oStopped.wait_for(std::chrono::seconds(60)), std::future_status::ready);
    EXPECT_EQ(oRig.m_pFilter->Results(), (tCalls{"ok", g_strStopped}));
}

TEST(ThreadDispatcher, DestroyedWhileADelayedTriggerWaitsItLetsTheTriggerGo)
{
    // The filter itself: a derived recorder would be gone before the trigger returns.
    cRig<cThreadDispatcher, cThreadDispatcher> oRig(
        [](cThreadDispatcher& oDispatcher)
        { set_property<tBool>(oDispatcher, "delay_trigger_until_thread_ready", true); });
    cUpstream& oIn = oRig.ConnectInput("input");
    oRig.Start();
    auto oSent = std::async(std::launch::async, [&] { oIn.Send({{1, 0}}); });
    EXPECT_EQ(oSent.wait_for(std::chrono::milliseconds(200)), std::future_status::timeout);
    // Drops the rig's pointer to the filter while the trigger is inside it. The waiting call has
    // to return for the future to become ready.
    oRig.m_pFilter.Reset();
    EXPECT_EQ(oSent.wait_for(std::chrono::seconds(60)), std::future_status::ready);
}

TEST(ThreadDispatcher, ASecondRiseMakesNoPinTwice)
{
    tDispatcherRig oRig(configured(1));
    ASSERT_EQ(code(oRig.m_pFilter->SetState(ant::IFilter::tFilterState::State_Shutdown)), 0);
    // The first rise made output_0 and processor_0 for one thread. The second, now with two, must
    // keep that pair and add only output_1 and processor_1.
    set_property<tUInt32>(*oRig.m_pFilter, "thread_count", 2);
    EXPECT_EQ(code(oRig.m_pFilter->SetState(ant::IFilter::tFilterState::State_Ready)), 0);
    EXPECT_EQ(pin_names(*oRig.m_pFilter), (tNames{"input", "output_0", "output_1"}));
    EXPECT_EQ(runner_names(*oRig.m_pFilter),
              (tNames{"process_input", "processor_0", "processor_1"}));
}

} // namespace
