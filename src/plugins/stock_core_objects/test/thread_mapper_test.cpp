// The thread mapper between a writer and readers, its branches run by test
// threads: texts, no branches, every item on every branch in order, a
// trigger held until all branches forwarded it or the filter stops, the
// 100 ms return, a second rise, a lagging branch after a restart, and the
// filter destroyed while a trigger waits.
#include <vexostockcoreobjects/thread_mapper.h>

#include "support/branch_loop.h"
#include "support/filter_rig.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{

using namespace stock_test;
using vexo_filtersdk_test::find_pin;
using vexo_filtersdk_test::find_runner;
using vexo_filtersdk_test::pin_names;
using vexo_filtersdk_test::runner_names;
using vexo_filtersdk_test::tNames;
// Runs a cThreadMapper with zero, one or two branches and checks that each branch hands on the
// same items in the same order. A send on the input blocks until every branch has forwarded the
// trigger, or until the filter stops or goes away. Tests that expect a send to finish therefore
// start a cBranchLoop per branch first, and tests that expect it to hang send from a std::async
// thread and watch the future. The number of branches comes from the "thread_count" property,
// which is turned into output pins and processor runners when the filter rises to State_Ready.
typedef cRig<cThreadMapper, cThreadMapper> tMapperRig;

// A failed ASSERT leaves only this helper, not the calling test, and needs the void return type.
void set_thread_count(cThreadMapper& oMapper, tUInt32 nCount)
{
    vexo::dava::ant::object_ptr<vexo::base::ant::IProperties> pProperties;
    ASSERT_EQ(code(oMapper.GetProperties(pProperties)), 0);
    pProperties->SetProperty(vexo::base::ant::property<tUInt32>("thread_count", nCount));
}

// Gives the rig a step to run on the new filter during construction; the pins for nCount branches
// exist as soon as the rig does. nCount is captured by value because the function outlives this
// call.
std::function<void(cThreadMapper&)> with_threads(tUInt32 nCount)
{
    return [nCount](cThreadMapper& oMapper) { set_thread_count(oMapper, nCount); };
}

TEST(ThreadMapper, TextsPropertyAndNoBranchesByDefault)
{
    tMapperRig oRig;
    expect_texts(*oRig.m_pFilter,
                 {{"#__description",
                   "This filter maps processing of an input onto multiple threads. The Data In "
                   "Trigger is delayed until all threads have processed the trigger."},
                  {"#__help_link", "$(VEXO_DIR)/doc/vexo_html/"
                                   "page_stock_core_objects_plugin.html#section_thread_mapper"},
                  {"#__editor_list_count", "1"},
                  {"#__editor_list_name_0", "Create Output and Runner Pins"},
                  {"#__editor_list_url_0", "thread_mapper_create_pins.qml"},
                  {"thread_count", "0"},
                  {"thread_count/#__description",
                   "The number of threads that should process the input. Adjust this and then "
                   "select 'Create Output and Runner Pins' from the context menu in the "
                   "Configuration Editor."},
                  {"#__item_descriptions/input/#__description",
                   "The input that should be processed by all threads."}});
    EXPECT_EQ(pin_names(*oRig.m_pFilter), (tNames{"input"}));
    EXPECT_EQ(runner_names(*oRig.m_pFilter), (tNames{"process_input"}));

    // Without branches every trigger returns at once.
    cUpstream& oIn = oRig.ConnectInput("input");
    // No runner is called here at all, so a mapper that waited for anything with zero branches
    // would hang in the first send.
    oRig.Start();
    oIn.Send(anonymous_type("a"), {{1, 0}, {2, 0}});
    oIn.Send({{3, 0}});
}

TEST(ThreadMapper, EveryBranchForwardsEveryItemInOrderBeforeTheTriggerReturns)
{
    tMapperRig oRig(with_threads(2));
    EXPECT_EQ(pin_names(*oRig.m_pFilter), (tNames{"input", "output_0", "output_1"}));
    EXPECT_EQ(runner_names(*oRig.m_pFilter),
              (tNames{"process_input", "processor_0", "processor_1"}));
    cUpstream& oIn = oRig.ConnectInput("input");
    cDownstream& oOut0 = oRig.AddOutput("output_0");
    cDownstream& oOut1 = oRig.AddOutput("output_1");
    oRig.Start();
    {
        // Both loops must run before the first send: it blocks the test thread until each branch
        // has forwarded the trigger.
        cBranchLoop oBranch0(find_runner(*oRig.m_pFilter, "processor_0"));
        cBranchLoop oBranch1(find_runner(*oRig.m_pFilter, "processor_1"));
        oIn.Send(anonymous_type("a"), {{1, 0}, {2, 0}});
        // Returned only once both outputs had the trigger.
        {
            std::lock_guard<std::mutex> oLock0(oOut0.m_oReadMutex);
            std::lock_guard<std::mutex> oLock1(oOut1.m_oReadMutex);
            // Read once without polling: the send above has returned, so both counters must
            // already be 1.
            EXPECT_EQ(oOut0.m_nTriggers, 1);
            EXPECT_EQ(oOut1.m_nTriggers, 1);
        }
        // A type between samples stays between them.
        oIn.m_oWriter.Write(make_sample(3, 0));
        oIn.Send(anonymous_type("b"), {{4, 0}});
        // A trigger with no data still travels through both branches; it is the last of the two
        // adjacent "trigger" entries expected below.
        oIn.Send({});

        // Three triggers were sent, two with samples and one empty, so each output must list its
        // own branch's thread id three times.
        const std::vector<std::thread::id> vecThreads0(2 + 1, oBranch0.Id());
        const std::vector<std::thread::id> vecThreads1(2 + 1, oBranch1.Id());
        // The locks are declared after the loops and are therefore released before the loops are
        // destroyed.
        std::lock_guard<std::mutex> oLock0(oOut0.m_oReadMutex);
        EXPECT_EQ(oOut0.m_vecTriggerThreads, vecThreads0);
        std::lock_guard<std::mutex> oLock1(oOut1.m_oReadMutex);
        EXPECT_EQ(oOut1.m_vecTriggerThreads, vecThreads1);
    }
    // One list serves both outputs. Sample 3 was written without a trigger, so it follows the
    // first "trigger" and precedes "type b", as in the order of writing.
    const tCalls vecExpected = {"type a",   "sample 1", "sample 2", "trigger", "sample 3",
                                "type b",   "sample 4", "trigger",  "trigger"};
    EXPECT_EQ(oOut0.m_vecEvents, vecExpected);
    EXPECT_EQ(oOut1.m_vecEvents, vecExpected);
    // The branches share the very sample objects.
    ASSERT_EQ(oOut0.m_vecSamples.size(), 4u);
    ASSERT_EQ(oOut1.m_vecSamples.size(), 4u);
    // Equal addresses mean that both readers hold one object, not two equal ones.
    EXPECT_EQ(oOut0.m_vecSamples[0].Get(), oOut1.m_vecSamples[0].Get());
}

TEST(ThreadMapper, ABranchWithoutBatchReturnsAfter100ms)
{
    tMapperRig oRig(with_threads(1));
    cDownstream& oOut = oRig.AddOutput("output_0");
    oRig.Start();
    const auto tmStart = std::chrono::steady_clock::now();
    // Nothing was sent, so the runner waits for a batch, gives up and still reports success.
    EXPECT_EQ(code(vexo_filtersdk_test::trigger(find_runner(*oRig.m_pFilter, "processor_0"), 0)),
              0);
    EXPECT_GE(std::chrono::steady_clock::now() - tmStart, std::chrono::milliseconds(100));
    EXPECT_TRUE(oOut.m_vecEvents.empty());
}

TEST(ThreadMapper, AnUnrunBranchHoldsTheTriggerUntilStopAndALaggingBranchCatchesUp)
{
    tMapperRig oRig(with_threads(2));
    cUpstream& oIn = oRig.ConnectInput("input");
    cDownstream& oOut0 = oRig.AddOutput("output_0");
    cDownstream& oOut1 = oRig.AddOutput("output_1");
    oRig.Start();
    {
        cBranchLoop oBranch0(find_runner(*oRig.m_pFilter, "processor_0"));
        // Sent from another thread because the call is expected to block. The future's destructor
        // waits for that thread as well, so the block can only be left once the send has been let
        // go.
        auto oSent = std::async(std::launch::async, [&] { oIn.Send({{1, 0}}); });
        // 300 ms is longer than the 100 ms after which an idle branch call returns, so the
        // repeated returns of branch 0 alone must not release the trigger.
        EXPECT_EQ(oSent.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout)
            << "the trigger waits for branch 1";
        // Stopping lets it go.
        EXPECT_EQ(code(oRig.m_pFilter->SetState(ant::IFilter::tFilterState::State_Ready)), 0);
        EXPECT_EQ(oSent.wait_for(std::chrono::seconds(60)), std::future_status::ready);
        // Stopped: a trigger does not wait.
        oIn.Send({{2, 0}});
    }
    oRig.Start();
    {
        // Branch 1 missed batches; it takes up the next one.
        cBranchLoop oBranch0(find_runner(*oRig.m_pFilter, "processor_0"));
        // Both branches now run, so these sends can complete. Branch 1 must begin with sample 3,
        // not with samples 1 and 2 that were sent while it had no runner.
        cBranchLoop oBranch1(find_runner(*oRig.m_pFilter, "processor_1"));
        oIn.Send({{3, 0}});
        oIn.Send({{4, 0}});
    }
    EXPECT_EQ(oOut1.m_vecEvents, (tCalls{"sample 3", "trigger", "sample 4", "trigger"}));
    // Branch 0 was running earlier and may have more entries from before the restart, so only its
    // last four are compared. The size check keeps end() - 4 inside the list.
    ASSERT_GE(oOut0.m_vecEvents.size(), 4u);
    EXPECT_EQ(tCalls(oOut0.m_vecEvents.end() - 4, oOut0.m_vecEvents.end()),
              (tCalls{"sample 3", "trigger", "sample 4", "trigger"}));
}

TEST(ThreadMapper, ASecondRiseMakesNoPinTwice)
{
    tMapperRig oRig(with_threads(1));
    EXPECT_EQ(code(oRig.m_pFilter->SetState(ant::IFilter::tFilterState::State_Shutdown)), 0);
    // Changed while the filter is shut down and picked up by the next rise to State_Ready. From 1
    // to 2 branches only output_1 and processor_1 are new; output_0 must not appear a second time.
    set_thread_count(*oRig.m_pFilter, 2);
    EXPECT_EQ(code(oRig.m_pFilter->SetState(ant::IFilter::tFilterState::State_Ready)), 0);
    EXPECT_EQ(pin_names(*oRig.m_pFilter), (tNames{"input", "output_0", "output_1"}));
    EXPECT_EQ(runner_names(*oRig.m_pFilter),
              (tNames{"process_input", "processor_0", "processor_1"}));
}

TEST(ThreadMapper, DestroyedWhileATriggerWaitsItLetsTheTriggerGo)
{
    tMapperRig oRig(with_threads(1));
    cUpstream& oIn = oRig.ConnectInput("input");
    oRig.AddOutput("output_0");
    oRig.Start();
    // No branch runs in this test, so only the release of the filter can end the send. The future
    // is declared after the rig and so is destroyed first, which keeps oIn alive for as long as
    // the sending thread uses it.
    auto oSent = std::async(std::launch::async, [&] { oIn.Send({{1, 0}}); });
    EXPECT_EQ(oSent.wait_for(std::chrono::milliseconds(200)), std::future_status::timeout);
    oRig.m_pFilter.Reset();
    EXPECT_EQ(oSent.wait_for(std::chrono::seconds(60)), std::future_status::ready);
}

} // namespace
