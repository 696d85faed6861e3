// Sub-item lists, the second-generation item and its profiler blocks.
#include <vexostreaming3/triggerpipe_item.h>
#include <vexostreaming3/triggerpipe_source_impl.h>

#include "support/log_capture.h"
#include "support/recording_trigger_item.h"
#include "support/result_code.h"

#include <vexo_dava/weak_object_ptr.h>
#include <vexo_profiler.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <functional>
#include <future>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace
{

using namespace vexo_streaming_test;
using vexo::base::ant::IRunnable;
using vexo::base::flash::tNanoSeconds;
using vexo::dava::ant::object_enum;
using vexo::dava::ant::object_ptr;
using vexo::streaming::ant::ITriggerPipeItem;
using vexo::streaming::ant::ITriggerPipeSource;
using vexo::streaming::ant::detail::cTriggerPipeSourceImpl;
using vexo::streaming::private_implementations::cTriggerPipeItem;

// Returns the names in the order in which GetSubItems yields the items, so a test can compare the
// stored order with the order of a run. The pointer to INamedGraphObject is used unchecked: an
// item in the list has to answer that interface.
std::vector<std::string> sub_item_names(const cTriggerPipeSourceImpl& oSource)
{
    object_enum<const ITriggerPipeItem> lstItems;
    EXPECT_EQ(code(oSource.GetSubItems(lstItems)), 0);
    std::vector<std::string> vecNames;
    for (const auto& pItem : lstItems)
    {
        object_ptr<const vexo::streaming::ant::INamedGraphObject> pNamed(pItem);
        std::string strName;
        pNamed->GetName(vexo::base::ant::vexo_string<std::string>(&strName));
        vecNames.push_back(strName);
    }
    return vecNames;
}

// The five items go in as n1 50, top 100, n2 50, low 1, high 70 and must come out as 100, 70, 50,
// 50, 1. The two items of priority 50 show that the sort is stable: n1 was registered before n2
// and stays before it.
TEST(TriggerItemPrioListTest, RunsHighestFirstAndTiesInRegistrationOrder)
{
    cRunJournal oJournal;
    cTriggerPipeSourceImpl oSource;
    const struct
    {
        const char* strName;
        tUInt32 nPrio;
    } aRegistrations[] = {{"n1", 50}, {"top", 100}, {"n2", 50}, {"low", 1}, {"high", 70}};
    for (const auto& sCase : aRegistrations)
    {
        EXPECT_EQ(code(oSource.RegisterSubItem(as_item(make_recording_item(sCase.strName, &oJournal)),
                                               static_cast<ITriggerPipeSource::tPriority>(sCase.nPrio))),
                  0);
    }
    const std::vector<std::string> vecExpected{"top", "high", "n1", "n2", "low"};
    EXPECT_EQ(sub_item_names(oSource), vecExpected);
    // The same expectation is checked twice, once for the stored list and once for the calls a run
    // really makes.
    EXPECT_EQ(code(oSource.RunSubs(tTimeStamp(3), IRunnable::RUN_TIMER, nullptr, 0)), 0);
    EXPECT_EQ(oJournal.Names(), vecExpected);
}

// The numbers themselves are pinned, not just their order, because callers may pass plain numbers
// cast to the priority type, as the test above does. Lowest is 1, since 0 is taken by Invalid.
TEST(TriggerItemPrioListTest, NamedPriorityValues)
{
    EXPECT_EQ(ITriggerPipeSource::Invalid, 0u);
    EXPECT_EQ(ITriggerPipeSource::Lowest, 1u);
    EXPECT_EQ(ITriggerPipeSource::Lower, 30u);
    EXPECT_EQ(ITriggerPipeSource::BelowNormal, 40u);
    EXPECT_EQ(ITriggerPipeSource::Normal, 50u);
    EXPECT_EQ(ITriggerPipeSource::AboveNormal, 60u);
    EXPECT_EQ(ITriggerPipeSource::Higher, 70u);
    EXPECT_EQ(ITriggerPipeSource::Highest, 100u);
}

// One source goes through all the changes below, so each expected list builds on the state that
// the step before it left.
TEST(TriggerItemPrioListTest, RegistrationChanges)
{
    cTriggerPipeSourceImpl oSource;
    auto pA = as_item(make_recording_item("a", nullptr));
    auto pB = as_item(make_recording_item("b", nullptr));
    auto pC = as_item(make_recording_item("c", nullptr));
    oSource.RegisterSubItem(pA, ITriggerPipeSource::Normal);
    oSource.RegisterSubItem(pB, ITriggerPipeSource::Normal);
    oSource.RegisterSubItem(pC, ITriggerPipeSource::Lower);

    // A second registration keeps the first entry and priority.
    EXPECT_EQ(code(oSource.RegisterSubItem(pA, ITriggerPipeSource::Highest)), 0);
    // Three names and not four: registering an item that is already in the list adds no second
    // entry.
    EXPECT_EQ(sub_item_names(oSource), (std::vector<std::string>{"a", "b", "c"}));

    // Same priority again: behind the others of that priority.
    EXPECT_EQ(code(oSource.ChangePriority(pA, ITriggerPipeSource::Normal)), 0);
    // Even a change to the priority it already has acts like taking the item out and adding it
    // again: a, b at 50 becomes b, a, while c at 30 stays last.
    EXPECT_EQ(sub_item_names(oSource), (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_EQ(code(oSource.ChangePriority(pC, ITriggerPipeSource::Highest)), 0);
    EXPECT_EQ(sub_item_names(oSource), (std::vector<std::string>{"c", "b", "a"}));

    // Only the named item goes; its equal neighbour stays.
    EXPECT_EQ(code(oSource.UnregisterSubItem(pB)), 0);
    EXPECT_EQ(sub_item_names(oSource), (std::vector<std::string>{"c", "a"}));
    // Unregistering an item that is already gone is still a success here, whereas Erase of the
    // list class reports ERR_NOT_FOUND, as the next test shows.
    EXPECT_EQ(code(oSource.UnregisterSubItem(pB)), 0);

    // An unknown item is registered by a priority change.
    auto pD = as_item(make_recording_item("d", nullptr));
    EXPECT_EQ(code(oSource.ChangePriority(pD, ITriggerPipeSource::Lowest)), 0);
    // The unknown item d enters with the priority given in the change, 1, and so lands behind a
    // with 50.
    EXPECT_EQ(sub_item_names(oSource), (std::vector<std::string>{"c", "a", "d"}));

    // Empty pointers are refused and never run.
    const object_ptr<ITriggerPipeItem> pEmpty;
    EXPECT_EQ(code(oSource.RegisterSubItem(pEmpty, ITriggerPipeSource::Normal)), code(ERR_POINTER));
    EXPECT_EQ(code(oSource.ChangePriority(pEmpty, ITriggerPipeSource::Normal)), code(ERR_POINTER));
    // The count is still that of c, a and d, so neither refused call left an entry behind.
    EXPECT_EQ(sub_item_names(oSource).size(), 3u);
}

TEST(TriggerItemPrioListTest, EraseOfUnknownItemIsNotFound)
{
    // The list class is used directly, because RegisterSubItem and UnregisterSubItem of the source
    // do not let the not-found result through.
    vexo::streaming::ant::detail::cTriggerItemPrioList oList;
    auto pA = as_item(make_recording_item("a", nullptr));
    EXPECT_EQ(code(oList.Erase(pA)), code(ERR_NOT_FOUND));
    oList.Push(ITriggerPipeSource::Normal, pA);
    EXPECT_EQ(code(oList.Erase(pA)), 0);
    // The second erase of the same item must fail, which proves that the first one removed the
    // entry and did not merely answer success.
    EXPECT_EQ(code(oList.Erase(pA)), code(ERR_NOT_FOUND));
}

TEST(TriggerItemPrioListTest, ListHoldsReferencesUntilUnregistered)
{
    cTriggerPipeSourceImpl oSource;
    auto pA = make_recording_item("a", nullptr);
    // A weak pointer watches the item without adding an owner, so turning it back into an
    // object_ptr tells whether the item still exists.
    vexo::dava::ant::weak_object_ptr<cRecordingTriggerItem> pWeak(pA);
    oSource.RegisterSubItem(as_item(pA), ITriggerPipeSource::Normal);
    // Kept as the key for the UnregisterSubItem call at the end, since pA is empty by then.
    const auto pItem = as_item(pA);
    pA.Reset();
    EXPECT_TRUE(object_ptr<cRecordingTriggerItem>(pWeak));
    oSource.UnregisterSubItem(pItem);
}

// A run in nanoseconds reaches both kinds of item: the newer one gets the time unchanged, the
// older one gets it in microseconds. The division cuts towards zero, so 1999 gives 1, 999 gives 0
// and -1999 gives -1, not -2.
TEST(TriggerItemPrioListTest, NanosecondRunConvertsForOlderItems)
{
    const struct
    {
        tInt64 nTimeNs;
        tInt64 nExpectedOlder;
    } aCases[] = {{1999, 1}, {-1999, -1}, {5000, 5}, {999, 0}};
    for (const auto& sCase : aCases)
    {
        SCOPED_TRACE(sCase.nTimeNs);
        cRunJournal oJournal;
        cTriggerPipeSourceImpl oSource;
        // Higher is 70 and Normal is 50, so the older item runs first and is record 0 below, the
        // newer one record 1.
        oSource.RegisterSubItem(as_item(make_recording_item("older", &oJournal)),
                                ITriggerPipeSource::Higher);
        oSource.RegisterSubItem(as_item(make_recording_item_ns("newer", &oJournal)),
                                ITriggerPipeSource::Normal);
        oSource.RunSubs(tNanoSeconds(sCase.nTimeNs), IRunnable::RUN_PUSH, nullptr, 0);
        const auto vecRecords = oJournal.Records();
        ASSERT_EQ(vecRecords.size(), 2u);
        EXPECT_FALSE(vecRecords[0].bNanoseconds);
        EXPECT_EQ(vecRecords[0].nTime, sCase.nExpectedOlder);
        EXPECT_TRUE(vecRecords[1].bNanoseconds);
        EXPECT_EQ(vecRecords[1].nTime, sCase.nTimeNs);
        EXPECT_EQ(vecRecords[1].nType, IRunnable::RUN_PUSH);
    }
}

// The reverse of the case above: a run in microseconds calls the microsecond Run even on newer
// items, so both records hold 7 and not 7000. The first item answers ERR_FAILED, yet the walk goes
// on and RunSubs returns 0.
TEST(TriggerItemPrioListTest, MicrosecondRunUsesOlderRunAndIgnoresFailures)
{
    cRunJournal oJournal;
    cTriggerPipeSourceImpl oSource;
    auto pFailing = make_recording_item_ns("failing", &oJournal);
    pFailing->SetResult(ERR_FAILED);
    // With the highest priority the failing item runs first, so a walk that stopped at a failure
    // would leave out the record of "next".
    oSource.RegisterSubItem(as_item(pFailing), ITriggerPipeSource::Highest);
    oSource.RegisterSubItem(as_item(make_recording_item_ns("next", &oJournal)),
                            ITriggerPipeSource::Normal);
    EXPECT_EQ(code(oSource.RunSubs(tTimeStamp(7), IRunnable::RUN_TIMER, nullptr, 0)), 0);
    const auto vecRecords = oJournal.Records();
    ASSERT_EQ(vecRecords.size(), 2u);
    for (const auto& sRecord : vecRecords)
    {
        EXPECT_EQ(sRecord.nTime, 7);
        EXPECT_EQ(sRecord.nType, IRunnable::RUN_TIMER);
    }
}

// A list of one entry runs it without its vector: each change, to one entry
// and away from it, must reach the next run of either time unit.
TEST(TriggerItemPrioListTest, EveryChangeReachesTheNextRun)
{
    cRunJournal oJournal;
    cTriggerPipeSourceImpl oSource;
    auto pOlder = as_item(make_recording_item("older", &oJournal));
    auto pNewer = as_item(make_recording_item_ns("newer", &oJournal));
    auto pOther = as_item(make_recording_item("other", &oJournal));
    enum tChange
    {
        Register,
        Unregister,
        Reprioritise
    };
    // The rows build on each other and cannot be reordered. The list length goes 1, 2, 1, 2, 1, 1,
    // 0, 1, so the one-entry state is reached from an empty list, from a longer one and by a mere
    // priority change. The priority is not used in the rows that unregister, and the fourth row
    // registers "other" through a priority change.
    const struct
    {
        tChange eChange;
        object_ptr<ITriggerPipeItem> pItem;
        ITriggerPipeSource::tPriority ui32Prio;
        std::vector<std::string> vecExpected;
    } aSteps[] = {
        {Register, pOlder, ITriggerPipeSource::Normal, {"older"}},
        {Register, pNewer, ITriggerPipeSource::Lower, {"older", "newer"}},
        {Unregister, pOlder, ITriggerPipeSource::Normal, {"newer"}},
        {Reprioritise, pOther, ITriggerPipeSource::Highest, {"other", "newer"}},
        {Unregister, pNewer, ITriggerPipeSource::Normal, {"other"}},
        {Reprioritise, pOther, ITriggerPipeSource::Lowest, {"other"}},
        {Unregister, pOther, ITriggerPipeSource::Normal, {}},
        {Register, pNewer, ITriggerPipeSource::Normal, {"newer"}},
    };
    for (std::size_t nStep = 0; nStep < sizeof(aSteps) / sizeof(aSteps[0]); ++nStep)
    {
        const auto& sStep = aSteps[nStep];
        SCOPED_TRACE(nStep);
        if (sStep.eChange == Register)
        {
            ASSERT_EQ(code(oSource.RegisterSubItem(sStep.pItem, sStep.ui32Prio)), 0);
        }
        else if (sStep.eChange == Unregister)
        {
            ASSERT_EQ(code(oSource.UnregisterSubItem(sStep.pItem)), 0);
        }
        else
        {
            ASSERT_EQ(code(oSource.ChangePriority(sStep.pItem, sStep.ui32Prio)), 0);
        }
        // The journal is emptied before each of the two runs, so the names compared come from that
        // run alone.
        oJournal.Clear();
        // 1999 is chosen because the two units then differ visibly: a newer item records 1999, an
        // older one 1.
        oSource.RunSubs(tNanoSeconds(1999), IRunnable::RUN_TRIGGER, nullptr, 0);
        EXPECT_EQ(oJournal.Names(), sStep.vecExpected);
        // Newer items get the nanoseconds, older ones the microseconds.
        for (const auto& sRecord : oJournal.Records())
        {
            EXPECT_EQ(sRecord.bNanoseconds, sRecord.strName == "newer");
            EXPECT_EQ(sRecord.nTime, sRecord.bNanoseconds ? 1999 : 1);
        }
        oJournal.Clear();
        // In the microsecond run the newer item is called through its older Run as well, so no
        // record carries the nanosecond mark and each holds 4 as it was passed.
        oSource.RunSubs(tTimeStamp(4), IRunnable::RUN_TIMER, nullptr, 0);
        EXPECT_EQ(oJournal.Names(), sStep.vecExpected);
        for (const auto& sRecord : oJournal.Records())
        {
            EXPECT_FALSE(sRecord.bNanoseconds);
            EXPECT_EQ(sRecord.nTime, 4);
        }
    }
    oSource.UnregisterSubItem(pNewer);
}

// The second-generation item.
class TriggerPipeItemTest : public ::testing::Test
{
protected:
    // Builds a runnable that notes its name, time and activation type in the fixture's journal and
    // then returns nResult. It keeps the fixture pointer and the bare character pointer, not a
    // copy of the text, so the name must outlive the item; the tests pass string literals.
    cTriggerPipeItem::runnable_type Recorder(const char* strName, tResult nResult = ERR_NOERROR)
    {
        return [this, strName, nResult](tNanoSeconds tmTime, IRunnable::tActivationType ui32Type,
                                        const tVoid*, tSize) {
            // The third field marks the time as nanoseconds, in the same form as the records of
            // the newer sub-items, so both can be compared in one list.
            m_oJournal.Add({strName, tmTime.nCount, true, ui32Type});
            return nResult;
        };
    }

    // Counts the failures the item has reported by searching the captured log for entries that
    // hold both texts. The count grows over the whole test unless the log is cleared, and an entry
    // with only one of the texts is not counted.
    size_t HandledFailures() const
    {
        size_t nCount = 0;
        for (const auto& sEntry : m_oLog.Entries())
        {
            if (sEntry.strMessage.find("runner_pipe_error") != std::string::npos &&
                sEntry.strMessage.find("Stopping session") != std::string::npos)
            {
                ++nCount;
            }
        }
        return nCount;
    }

    // The order of these members matters, as they are destroyed in reverse: the item goes first,
    // while the journal its runnables point to and the log capture are still alive.
    cLogCapture m_oLog;
    cRunJournal m_oJournal;
    cTriggerPipeItem m_oItem;
};

TEST_F(TriggerPipeItemTest, OnlyTriggerActivationRuns)
{
    m_oItem.Add(Recorder("work"));
    m_oItem.RegisterSubItem(as_item(make_recording_item_ns("sub", &m_oJournal)),
                            ITriggerPipeSource::Normal);
    // These four types must be refused before anything runs, with the number of the type in the
    // description. Only the trigger type, tried after the loop, is accepted.
    for (const auto eType : {IRunnable::RUN_UNSPECIFIED, IRunnable::RUN_TIMER, IRunnable::RUN_PUSH,
                             IRunnable::RUN_USER})
    {
        SCOPED_TRACE(eType);
        const tResult nResult = m_oItem.Run(tNanoSeconds(1), eType, nullptr, 0);
        EXPECT_EQ(code(nResult), code(ERR_INVALID_ARG));
        EXPECT_EQ(std::string(nResult.GetDescription()),
                  "invalid activation type: " + std::to_string(eType));
    }
    // Neither the runnable nor the sub-item left a record, so a refused type stops the whole run
    // and not only a part of it.
    EXPECT_TRUE(m_oJournal.Records().empty());
    EXPECT_EQ(code(m_oItem.Run(tNanoSeconds(1), IRunnable::RUN_TRIGGER, nullptr, 0)), 0);
    EXPECT_EQ(m_oJournal.Names(), (std::vector<std::string>{"work", "sub"}));
}

TEST_F(TriggerPipeItemTest, FailingRunnableIsHandledAndTheRestRuns)
{
    m_oItem.Add(Recorder("first"));
    m_oItem.Add(Recorder("second", ERR_FAILED));
    m_oItem.Add(Recorder("third"));
    m_oItem.RegisterSubItem(as_item(make_recording_item_ns("sub", &m_oJournal)),
                            ITriggerPipeSource::Normal);
    // The failure of the second runnable is not returned: it goes to the log, where it is counted
    // once below, and the caller still sees 0.
    EXPECT_EQ(code(m_oItem.Run(tNanoSeconds(10), IRunnable::RUN_TRIGGER, nullptr, 0)), 0);
    EXPECT_EQ(m_oJournal.Names(), (std::vector<std::string>{"first", "second", "third", "sub"}));
    EXPECT_EQ(HandledFailures(), 1u);
}

TEST_F(TriggerPipeItemTest, ThrowingRunnableIsHandledToo)
{
    // The return type is spelled out because the body only throws; without it the lambda would be
    // deduced to return void and would not fit a runnable that returns tResult.
    m_oItem.Add([](tNanoSeconds, IRunnable::tActivationType, const tVoid*, tSize) -> tResult {
        throw std::runtime_error("boom");
    });
    m_oItem.Add(Recorder("after"));
    EXPECT_EQ(code(m_oItem.Run(tNanoSeconds(10), IRunnable::RUN_TRIGGER, nullptr, 0)), 0);
    // The throwing runnable writes no record, so the one name shows that the exception was caught
    // inside the run and the next runnable was still called.
    EXPECT_EQ(m_oJournal.Names(), (std::vector<std::string>{"after"}));
    EXPECT_EQ(HandledFailures(), 1u);
}

// Plain functions and function objects share one list: run in the order
// added, each failure (returned or thrown) handled once, the sub-items after.
TEST_F(TriggerPipeItemTest, PlainFunctionsRunInOrderWithFunctionObjects)
{
    // The context of a plain function. Having no captures, such a function gets its journal, its
    // name and the way it should end through this struct.
    struct tPlain
    {
        cRunJournal* pJournal;
        const char* strName;
        tResult nResult;
        bool bThrow;
    };
    // The lambda captures nothing, so it converts to a function pointer and can be added together
    // with a context pointer.
    const auto fnPlain = [](tVoid* pContext, tNanoSeconds tmTime, IRunnable::tActivationType ui32Type,
                            const tVoid*, tSize) -> tResult {
        const tPlain& sPlain = *static_cast<const tPlain*>(pContext);
        // The record is written before the throw, so "throwing" appears among the names although
        // that call never returns a result.
        sPlain.pJournal->Add({sPlain.strName, tmTime.nCount, true, ui32Type});
        if (sPlain.bThrow)
        {
            throw std::runtime_error("boom");
        }
        return sPlain.nResult;
    };
    // The item is handed the addresses of these elements, so the array has to stay in place until
    // the last run.
    tPlain aPlain[] = {{&m_oJournal, "plain", ERR_NOERROR, false},
                       {&m_oJournal, "failing", ERR_FAILED, false},
                       {&m_oJournal, "throwing", ERR_NOERROR, true}};
    // Plain functions and function objects are added alternately. If they were kept in two
    // separate lists, "object" could not come out between "plain" and "failing".
    m_oItem.Add(fnPlain, &aPlain[0]);
    m_oItem.Add(Recorder("object"));
    m_oItem.Add(fnPlain, &aPlain[1]);
    m_oItem.Add(fnPlain, &aPlain[2]);
    m_oItem.Add(Recorder("last"));
    m_oItem.RegisterSubItem(as_item(make_recording_item_ns("sub", &m_oJournal)),
                            ITriggerPipeSource::Normal);
    EXPECT_EQ(code(m_oItem.Run(tNanoSeconds(12), IRunnable::RUN_TRIGGER, nullptr, 0)), 0);
    EXPECT_EQ(m_oJournal.Names(),
              (std::vector<std::string>{"plain", "object", "failing", "throwing", "last", "sub"}));
    for (const auto& sRecord : m_oJournal.Records())
    {
        EXPECT_EQ(sRecord.nTime, 12);
    }
    // Two failures are expected, one returned by "failing" and one thrown by "throwing"; the other
    // three runnables succeed.
    EXPECT_EQ(HandledFailures(), 2u);
    // Refused types run none of them.
    m_oJournal.Clear();
    EXPECT_EQ(code(m_oItem.Run(tNanoSeconds(12), IRunnable::RUN_TIMER, nullptr, 0)), code(ERR_INVALID_ARG));
    EXPECT_TRUE(m_oJournal.Records().empty());
}

// A lone plain function is run without the list; adding to it, clearing it
// and replacing it by a function object must reach the next run.
TEST_F(TriggerPipeItemTest, EveryChangeOfTheRunnablesReachesTheNextRun)
{
    // This plain function always fails, as do the function objects used below. Thus each call
    // leaves a trace in the log as well as in the journal, and the way a lone function is run is
    // checked for its error handling too.
    const auto fnPlain = [](tVoid* pContext, tNanoSeconds tmTime, IRunnable::tActivationType ui32Type,
                            const tVoid*, tSize) -> tResult {
        auto& sContext = *static_cast<std::pair<cRunJournal*, const char*>*>(pContext);
        sContext.first->Add({sContext.second, tmTime.nCount, true, ui32Type});
        return ERR_FAILED;
    };
    std::pair<cRunJournal*, const char*> sFirst{&m_oJournal, "first"};
    std::pair<cRunJournal*, const char*> sSecond{&m_oJournal, "second"};
    // Each row changes the item that the row before it left, so the order counts. The rows pass
    // through one plain function, none, two, one function object, one plain function again, and at
    // last a mix of both kinds.
    const struct
    {
        const char* strStep;
        std::function<void()> fnChange;
        std::vector<std::string> vecExpected;
    } aSteps[] = {
        {"lone plain function", [&] { m_oItem.Add(fnPlain, &sFirst); }, {"first"}},
        {"cleared", [&] { m_oItem.Clear(); }, {}},
        {"lone plain function again", [&] { m_oItem.Add(fnPlain, &sFirst); }, {"first"}},
        {"a second one", [&] { m_oItem.Add(fnPlain, &sSecond); }, {"first", "second"}},
        {"replaced by a function object",
         [&] {
             m_oItem.Clear();
             m_oItem.Add(Recorder("object", ERR_FAILED));
         },
         {"object"}},
        {"replaced by a plain function",
         [&] {
             m_oItem.Clear();
             m_oItem.Add(fnPlain, &sSecond);
         },
         {"second"}},
        {"a function object behind it", [&] { m_oItem.Add(Recorder("object", ERR_FAILED)); }, {"second", "object"}},
    };
    // The log is not cleared between the steps, so this is a running total: with 1, 0, 1, 2, 1, 1
    // and 2 calls it grows to 1, 1, 2, 4, 5, 6 and 8.
    std::size_t nFailures = 0;
    for (const auto& sStep : aSteps)
    {
        SCOPED_TRACE(sStep.strStep);
        // The change is made between two runs on the same item, so anything remembered from the
        // run before would show up as a wrong name below.
        sStep.fnChange();
        m_oJournal.Clear();
        EXPECT_EQ(code(m_oItem.Run(tNanoSeconds(21), IRunnable::RUN_TRIGGER, nullptr, 0)), 0);
        EXPECT_EQ(m_oJournal.Names(), sStep.vecExpected);
        for (const auto& sRecord : m_oJournal.Records())
        {
            EXPECT_EQ(sRecord.nTime, 21);
            EXPECT_EQ(sRecord.nType, IRunnable::RUN_TRIGGER);
        }
        // Every runnable fails: each failure is handled once.
        nFailures += sStep.vecExpected.size();
        EXPECT_EQ(HandledFailures(), nFailures);
    }
}

// A failure is reported under the item's name, with the parent's name and a dot before it once
// there is a parent.
TEST_F(TriggerPipeItemTest, ErrorSourceFollowsNameAndParent)
{
    m_oItem.Add(Recorder("work", ERR_FAILED));
    m_oItem.SetName("item");
    m_oItem.Run(tNanoSeconds(0), IRunnable::RUN_TRIGGER, nullptr, 0);
    EXPECT_TRUE(m_oLog.Contains(10, "error occured in 'item' (category: 'runner_pipe_error')"));

    auto pParent = make_recording_item("graph", nullptr);
    const vexo::streaming::ant::INamedGraphObject* pNamed = pParent.Get();
    m_oItem.SetParent(pNamed);
    m_oLog.Clear();
    // The item has already failed once under its plain name. The new text proves that the source
    // is worked out again for a later failure, unlike the profiler names, which are kept after
    // their first use.
    m_oItem.Run(tNanoSeconds(0), IRunnable::RUN_TRIGGER, nullptr, 0);
    EXPECT_TRUE(m_oLog.Contains(10, "error occured in 'graph.item'"));
}

// The 5 microseconds become 5000 nanoseconds for the runnable and are turned back into 5 for the
// older sub-item, which records no nanosecond mark.
TEST_F(TriggerPipeItemTest, MicrosecondRunHandsNanosecondsOn)
{
    m_oItem.Add(Recorder("work"));
    m_oItem.RegisterSubItem(as_item(make_recording_item("older", &m_oJournal)),
                            ITriggerPipeSource::Normal);
    EXPECT_EQ(code(m_oItem.Run(tTimeStamp(5), IRunnable::RUN_TRIGGER, nullptr, 0)), 0);
    const auto vecRecords = m_oJournal.Records();
    ASSERT_EQ(vecRecords.size(), 2u);
    EXPECT_EQ(vecRecords[0].nTime, 5000);
    EXPECT_EQ(vecRecords[1].nTime, 5);
    EXPECT_FALSE(vecRecords[1].bNanoseconds);
}

TEST_F(TriggerPipeItemTest, ConditionalSubItems)
{
    // The runnable reads this flag by reference, so each run below decides anew whether it enables
    // the sub-items.
    bool bEnable = false;
    m_oItem.Add([&](tNanoSeconds, IRunnable::tActivationType, const tVoid*, tSize) -> tResult {
        if (bEnable)
        {
            m_oItem.EnableSubRunnables();
        }
        return ERR_NOERROR;
    });
    m_oItem.RegisterSubItem(as_item(make_recording_item_ns("sub", &m_oJournal)),
                            ITriggerPipeSource::Normal);
    EXPECT_EQ(code(m_oItem.SetRunSubsConditionally(true)), 0);
    EXPECT_TRUE(m_oItem.IsRunSubsConditionally());

    // nSubRuns is the total so far, not the count of one run. The third row stays at 1, which
    // shows that the enable of the second run does not last into the next one.
    const struct
    {
        bool bEnable;
        size_t nSubRuns;
    } aRuns[] = {{false, 0}, {true, 1}, {false, 1}, {true, 2}};
    for (const auto& sRun : aRuns)
    {
        bEnable = sRun.bEnable;
        m_oItem.Run(tNanoSeconds(0), IRunnable::RUN_TRIGGER, nullptr, 0);
        // The runnable itself writes no record, so the size of the journal is exactly the number
        // of sub-item runs.
        EXPECT_EQ(m_oJournal.Records().size(), sRun.nSubRuns);
    }
    // An enable before the run does not count: every run starts disabled.
    m_oItem.EnableSubRunnables();
    bEnable = false;
    m_oItem.Run(tNanoSeconds(0), IRunnable::RUN_TRIGGER, nullptr, 0);
    // The total is still 2, so the enable made outside the run was dropped.
    EXPECT_EQ(m_oJournal.Records().size(), 2u);

    // With the condition switched off, the sub-items follow each run again: the runnable enables
    // nothing here and the total still rises to 3.
    m_oItem.SetRunSubsConditionally(false);
    m_oItem.Run(tNanoSeconds(0), IRunnable::RUN_TRIGGER, nullptr, 0);
    EXPECT_EQ(m_oJournal.Records().size(), 3u);
}

TEST_F(TriggerPipeItemTest, ConcurrentRunDoesNotSkipTheSubItemsOfARunThatEnabledThem)
{
    // Run A enables, then run B starts and ends before A looks: A must still
    // run the sub-items (a shared flag cleared by B's start lost them).
    std::promise<void> oEnabled;
    // The two promises fix the order of events: oEnabled tells the test that run A is inside its
    // runnable, and oOtherDone holds A there until run B is over.
    std::promise<void> oOtherDone;
    std::atomic<bool> bFirst{true};
    m_oItem.Add([&](tNanoSeconds, IRunnable::tActivationType, const tVoid*, tSize) -> tResult {
        // The exchange lets exactly one run take this branch. Run B finds false, enables nothing
        // and returns at once.
        if (bFirst.exchange(false))
        {
            m_oItem.EnableSubRunnables();
            oEnabled.set_value();
            oOtherDone.get_future().wait();
        }
        return ERR_NOERROR;
    });
    m_oItem.RegisterSubItem(as_item(make_recording_item_ns("sub", &m_oJournal)), ITriggerPipeSource::Normal);
    m_oItem.SetRunSubsConditionally(true);
    std::thread oRunA([&] { m_oItem.Run(tNanoSeconds(1), IRunnable::RUN_TRIGGER, nullptr, 0); });
    // Without this wait the run on this thread could come first, take the branch meant for A and
    // then wait for oOtherDone, which only this thread sets: the test would hang.
    oEnabled.get_future().wait();
    m_oItem.Run(tNanoSeconds(2), IRunnable::RUN_TRIGGER, nullptr, 0);
    oOtherDone.set_value();
    oRunA.join();
    const auto vecRecords = m_oJournal.Records();
    // One record and not two: run A, with time 1, runs its sub-item, while run B, with time 2, did
    // not enable it and so leaves none.
    ASSERT_EQ(vecRecords.size(), 1u);
    EXPECT_EQ(vecRecords[0].nTime, 1);
}

// A priority change moves the entry within the list. This test makes such changes on another
// thread while runs go on, and requires that no run ever meets the list without the item.
TEST(TriggerItemPrioListTest, PriorityChangesNeverHideAnItemFromARun)
{
    cTriggerPipeSourceImpl oSource;
    cRunJournal oJournal;
    auto pItem = as_item(make_recording_item("moving", &oJournal));
    ASSERT_EQ(code(oSource.RegisterSubItem(pItem, ITriggerPipeSource::Normal)), 0);
    std::atomic<bool> bStop{false};
    std::atomic<int> nRunsDone{0};
    // Changes go first where they meet a run, so a changer that never
    // pauses would keep the runs out for as long as it likes: it makes one
    // change per run done, each free to meet the next run.
    std::thread oChanger([&] {
        const ITriggerPipeSource::tPriority aPrios[] = {ITriggerPipeSource::Lower, ITriggerPipeSource::Higher,
                                                        ITriggerPipeSource::Normal};
        int nSeen = 0;
        for (size_t n = 0; !bStop.load(); ++n)
        {
            // The priorities rotate through 30, 70 and 50, so each call asks for a value other
            // than the one before it.
            oSource.ChangePriority(pItem, aPrios[n % 3]);
            // The changer waits here until at least one more run is done. The stop flag is checked
            // as well, since after the last run the counter no longer moves and the loop would
            // never end.
            while (nRunsDone.load() == nSeen && !bStop.load())
            {
                std::this_thread::yield();
            }
            // The counter is read afresh, so several runs finished in the meantime allow one
            // change only, not a burst of them.
            nSeen = nRunsDone.load();
        }
    });
    constexpr int nRuns = 20000;
    for (int n = 0; n < nRuns; ++n)
    {
        oSource.RunSubs(tTimeStamp(n), IRunnable::RUN_TRIGGER, nullptr, 0);
        nRunsDone.fetch_add(1);
    }
    // Set only after the last run and before the join, so that the changer may take part up to the
    // end and then leaves whichever loop it is in.
    bStop = true;
    oChanger.join();
    // An equal count means that each run found the item once: a missed run would make the number
    // smaller, a doubled entry would make it larger.
    EXPECT_EQ(oJournal.Records().size(), static_cast<size_t>(nRuns));
    EXPECT_EQ(sub_item_names(oSource), std::vector<std::string>{"moving"});
}

// Installs a recording profiler around each test. It does not record until a test enables it, so
// the tests can do their wiring first and capture just the runs.
class TriggerPipeItemProfilerTest : public TriggerPipeItemTest
{
protected:
    void SetUp() override { profiler::setProfileManagerInstance(&m_oManager); }
    // The manager is a member of the fixture, and TearDown runs before the members are destroyed,
    // so the profiler does not keep a pointer to a dead manager.
    void TearDown() override { profiler::setProfileManagerInstance(nullptr); }

    profiler::RecordingProfileManager m_oManager;
};

TEST_F(TriggerPipeItemProfilerTest, NoBlocksWhileDisabled)
{
    m_oItem.SetName("c");
    m_oItem.Add(Recorder("work"));
    m_oItem.Run(tNanoSeconds(0), IRunnable::RUN_TRIGGER, nullptr, 0);
    EXPECT_TRUE(m_oManager.getBlocks().empty());
}

TEST_F(TriggerPipeItemProfilerTest, BlocksNamedAfterItemWithNesting)
{
    auto pParent = make_recording_item("a", nullptr);
    auto pGrandParent = make_recording_item("root", nullptr);
    const vexo::streaming::ant::INamedGraphObject* pNamedGrand = pGrandParent.Get();
    // The parents form the chain root, a, c. A dot joins the names of the parents and a double
    // colon comes before the item's own, which gives "root.a::c" below.
    pParent->SetParent(pNamedGrand);
    const vexo::streaming::ant::INamedGraphObject* pNamedParent = pParent.Get();

    cTriggerPipeItem oSub;
    oSub.SetName("sub");
    auto pSubOwner = make_recording_item_ns("sub_owner", &m_oJournal);

    m_oItem.SetName("c");
    m_oItem.SetParent(pNamedParent);
    m_oItem.Add(Recorder("work"));
    m_oItem.RegisterSubItem(as_item(pSubOwner), ITriggerPipeSource::Normal);
    m_oManager.setEnabled(true);
    m_oItem.Run(tNanoSeconds(0), IRunnable::RUN_TRIGGER, nullptr, 0);
    m_oManager.setEnabled(false);

    const auto vecBlocks = m_oManager.getBlocks();
    // One block covers the whole run and one the runnables. The recording sub-item ran too but
    // adds no block of its own.
    ASSERT_EQ(vecBlocks.size(), 2u);
    EXPECT_EQ(vecBlocks[0].name, "root.a::c");
    EXPECT_EQ(vecBlocks[0].colour, 0xff4caf50u);
    EXPECT_EQ(vecBlocks[0].depth, 0u);
    EXPECT_EQ(vecBlocks[1].name, "root.a::c::execution");
    EXPECT_EQ(vecBlocks[1].colour, 0xffb71c1cu);
    EXPECT_EQ(vecBlocks[1].depth, 1u);
    // The outer block also encloses the sub-items' run.
    EXPECT_LE(vecBlocks[0].begin, vecBlocks[1].begin);
    EXPECT_GE(vecBlocks[0].end, vecBlocks[1].end);
    EXPECT_EQ(m_oJournal.Records().size(), 2u);
}

// The execution block appears only for an item that has runnables. The outer item has none and
// gets a single block, while the inner one, run through a sub-item, gets both.
TEST_F(TriggerPipeItemProfilerTest, ItemWithoutRunnablesHasOneBlockAndNestsSubItems)
{
    auto pInner = std::make_shared<cTriggerPipeItem>();
    pInner->SetName("inner");
    pInner->Add(Recorder("work"));

    // A sub-item that runs a second-generation item, as a port does.
    class cForwarder : public recording_trigger_item<vexo::base::flash::IRunnable>
    {
    public:
        cForwarder(cTriggerPipeItem& oInner) : recording_trigger_item("fwd", nullptr), m_oInner(oInner) {}
        using recording_trigger_item::Run;
        // Replaces just the nanosecond Run; the using line above keeps the other overloads
        // visible, which this declaration would otherwise hide. The call goes straight to the
        // inner item, so the forwarder records nothing itself.
        tResult Run(tNanoSeconds tmTime, vexo::base::ant::IRunnable::tActivationType ui32Type,
                    const tVoid* pvData, tSize nSize) override
        {
            return m_oInner.Run(tmTime, ui32Type, pvData, nSize);
        }
        // Only a reference, so the inner item must outlive each run of the forwarder.
        cTriggerPipeItem& m_oInner;
    };
    m_oItem.SetName("outer");
    m_oItem.RegisterSubItem(as_item(vexo::dava::ant::make_object_ptr<cForwarder>(*pInner)),
                            ITriggerPipeSource::Normal);
    m_oManager.setEnabled(true);
    m_oItem.Run(tNanoSeconds(0), IRunnable::RUN_TRIGGER, nullptr, 0);
    m_oManager.setEnabled(false);

    const auto vecBlocks = m_oManager.getBlocks();
    // The depths 0, 1 and 2 follow the calls: outer runs its sub-item, which runs inner, which
    // runs its runnable. The forwarder between them adds neither a block nor a level.
    ASSERT_EQ(vecBlocks.size(), 3u);
    EXPECT_EQ(vecBlocks[0].name, "outer");
    EXPECT_EQ(vecBlocks[0].depth, 0u);
    EXPECT_EQ(vecBlocks[1].name, "inner");
    EXPECT_EQ(vecBlocks[1].depth, 1u);
    EXPECT_EQ(vecBlocks[2].name, "inner::execution");
    EXPECT_EQ(vecBlocks[2].depth, 2u);
}

TEST_F(TriggerPipeItemProfilerTest, NamesAreComputedOnceAndKept)
{
    m_oItem.SetName("c");
    m_oManager.setEnabled(true);
    m_oItem.Run(tNanoSeconds(0), IRunnable::RUN_TRIGGER, nullptr, 0);
    // The name is changed after a recorded run, when the block name has already been computed. The
    // second block is therefore still called "c", and a new name has to be set before the first
    // recorded run to be seen.
    m_oItem.SetName("renamed");
    m_oItem.Run(tNanoSeconds(0), IRunnable::RUN_TRIGGER, nullptr, 0);
    m_oManager.setEnabled(false);
    const auto vecBlocks = m_oManager.getBlocks();
    // Two runs give two blocks, as an item without runnables has no execution block.
    ASSERT_EQ(vecBlocks.size(), 2u);
    EXPECT_EQ(vecBlocks[0].name, "c");
    EXPECT_EQ(vecBlocks[1].name, "c");
}

} // namespace
