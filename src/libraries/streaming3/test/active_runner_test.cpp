// The active runner base: reference clock from the runtime, interfaces,
// triggers of the sub-items, error handlers and naming.
#include <vexostreaming3/active_runner.h>
#include <vexostreaming3/runner.h>

#include "support/fake_reference_clock.h"
#include "support/fake_runtime.h"
#include "support/log_capture.h"
#include "support/recording_error_handling.h"
#include "support/recording_trigger_item.h"
#include "support/result_code.h"

#include <vexobase/configuration_intf.h>
#include <vexobase/nanoseconds.h>
#include <vexobase/properties_intf.h>
#include <vexobase/runnable_intf.h>

#include <vexo_dava/interfaces/class_info_intf.h>
#include <vexo_dava/object_ptr.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace
{

using namespace vexo_streaming_test;
using vexo::base::ant::IRunnable;
using vexo::base::elasto::IErrorHandling;
using vexo::base::flash::tNanoSeconds;
using vexo::dava::ant::IObject;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_enum;
using vexo::dava::ant::object_ptr;
using vexo::streaming::ant::IActiveRunner;
using vexo::streaming::ant::INamedGraphObject;
using vexo::streaming::ant::ITriggerPipeItem;
using vexo::streaming::ant::ITriggerPipeSource;
using vexo::streaming::lucky::cActiveRunner;

// The sub-runner used throughout these tests. It is built from a name with a probe held by
// reference, from a name alone, or from a name with a run function.
typedef vexo::streaming::flash::cRunner cFlashRunner;

/// A time source the test fires by hand.
class cManualRunner : public cActiveRunner
{
public:
    tResult Activate() override
    {
        // Only the flag changes here; Trigger() is never tied to it, so a test can fire the runner
        // in either state.
        m_bActive = true;
        return ERR_NOERROR;
    }
    tResult Deactivate() override
    {
        m_bActive = false;
        return ERR_NOERROR;
    }
    bool IsActivated() const override { return m_bActive; }

    /// What a timer does when it fires: take the present stream time.
    void Fire() { Trigger(); }
    // The caller's time is passed on, whereas Fire() leaves the time to the reference clock.
    // Having both lets the tests tell the two sources apart.
    void FireAt(tNanoSeconds tmTime) { Trigger(tmTime); }

private:
    std::atomic<bool> m_bActive{false};
};

/// A derived class that publishes class information of its own.
class cLabelledRunner : public cManualRunner
{
public:
    // cManualRunner leaves this alone and answers null, so a non-null answer can only come from
    // this override.
    const tChar* GetCID() const override { return "manual_runner.test.vexo.cid"; }
    const tChar* GetCLabel() const override { return "Manual Runner"; }
};

/// One run as a sub-item saw it.
struct tSubCall
{
    // The name given to the probe's constructor, not one asked from the runner around it.
    std::string strName;
    std::int64_t nTime;
    std::uint32_t nType;
    // Kept as a bare address for comparing only; the data behind it is not copied, so it must not
    // be read after the run.
    const void* pvData;
    size_t nSize;
    // Taken inside Run(), so it identifies the thread that executed the sub-item and not the one
    // that reads the log.
    std::thread::id oThread;
};

// Collects the runs of all probes of a test in the order they happen. Probes may write from a
// timer thread while the test thread works, so access to the vector goes through the mutex, and
// readers get a copy they can walk without holding the lock.
class cCallLog
{
public:
    void Add(tSubCall sCall)
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        m_vecCalls.push_back(std::move(sCall));
    }
    std::vector<tSubCall> Calls() const
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        // The copy is made before the lock is released, so a run logged at the same moment is
        // either wholly in it or not in it.
        return m_vecCalls;
    }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> vecNames;
        // Calls() takes the lock itself. Locking here as well would block forever, because
        // std::mutex is not recursive.
        for (const auto& sCall : Calls())
        {
            vecNames.push_back(sCall.strName);
        }
        return vecNames;
    }

private:
    // Mutable because the const readers have to lock it too.
    mutable std::mutex m_oMutex;
    std::vector<tSubCall> m_vecCalls;
};

/// A newer runnable that writes its calls, and fails when told to.
class cSubProbe : public vexo::base::flash::IRunnable
{
public:
    // The log is kept by reference and must outlive the probe. Without a third argument every run
    // succeeds.
    cSubProbe(const char* strName, cCallLog& oLog, tResult nResult = ERR_NOERROR)
        : m_strName(strName), m_oLog(oLog), m_nResult(nResult)
    {
    }
    virtual ~cSubProbe() = default;

    tResult Run(tNanoSeconds tmTime, vexo::base::ant::IRunnable::tActivationType ui32Type,
                const tVoid* pvData, tSize nSize) override
    {
        // Logged before the result is returned, so a probe that is set to fail still shows up in
        // the log.
        m_oLog.Add({m_strName, tmTime.nCount, ui32Type, pvData, nSize, std::this_thread::get_id()});
        return m_nResult;
    }

private:
    std::string m_strName;
    cCallLog& m_oLog;
    tResult m_nResult;
};

// Picks the records whose source equals the name exactly, keeping their order. The result is empty
// when nothing matches.
std::vector<tErrorRecord> records_of(const std::vector<tErrorRecord>& vecRecords,
                                     const std::string& strSource)
{
    std::vector<tErrorRecord> vecFound;
    for (const auto& sRecord : vecRecords)
    {
        if (sRecord.strSource == strSource)
        {
            vecFound.push_back(sRecord);
        }
    }
    return vecFound;
}

// Gives each test a fresh runtime with an error handling and a clock service. Both are registered
// in the constructor, so they are in place before a test body builds its first runner; the
// runner's own constructor already needs the clock.
class ActiveRunnerTest : public ::testing::Test
{
protected:
    ActiveRunnerTest()
    {
        // EXPECT rather than ASSERT, because the fatal GoogleTest macros return from the function
        // and cannot be used in a constructor.
        EXPECT_EQ(code(m_oRuntime.AddObject(m_pErrors, "error_handling.service.vexo.cid")), 0);
        EXPECT_EQ(code(m_oRuntime.AddObject(m_pClock, "reference_clock.service.vexo.cid")), 0);
    }

    /// A runner that runs @p oProbe; the probe must outlive it.
    object_ptr<ITriggerPipeItem> SubRunner(const char* strName, cSubProbe& oProbe)
    {
        return as_item(make_object_ptr<cFlashRunner>(strName, oProbe));
    }

    // Declared first, so it is built before the runtime and destroyed after it, and covers the
    // whole life of the other members.
    cLogCapture m_oLog;
    cFakeRuntime m_oRuntime;
    object_ptr<cFakeReferenceClock> m_pClock = make_fake_reference_clock();
    object_ptr<cRecordingErrorHandling> m_pErrors = make_recording_error_handling();
    cCallLog m_oCalls;
};

TEST_F(ActiveRunnerTest, InterfacesInLookupOrderAndNoRunnerOnes)
{
    cManualRunner oRunner;
    // The conversion to IObject is led through one named base, and the lookups below all start
    // from that object.
    const IObject& oObject = static_cast<const ITriggerPipeSource&>(oRunner);
    const struct
    {
        const char* strIID;
        // Null means that no particular address is expected: the lookup must then only succeed and
        // give a non-null pointer.
        const void* pvExpected;
    } aAnswered[] = {
        {"class_info.ant.dava.vexo.iid", static_cast<const vexo::dava::ant::IClassInfo*>(&oRunner)},
        {"object.ant.dava.vexo.iid", nullptr},
        {"active_runner.ant.streaming.vexo.iid", static_cast<const IActiveRunner*>(&oRunner)},
        {"configuration.ant.base.vexo.iid",
         static_cast<const vexo::base::ant::IConfiguration*>(&oRunner)},
        {"trigger_pipe_source.ant.streaming.vexo.iid",
         static_cast<const ITriggerPipeSource*>(&oRunner)},
        {"namedgraphobject.ant.streaming.vexo.iid",
         static_cast<const INamedGraphObject*>(&oRunner)},
    };
    for (const auto& sCase : aAnswered)
    {
        SCOPED_TRACE(sCase.strIID);
        // Reset for each case, so a pointer left from the previous lookup cannot satisfy the
        // checks.
        const void* pvInterface = nullptr;
        EXPECT_EQ(code(oObject.GetInterface(sCase.strIID, pvInterface)), 0);
        EXPECT_NE(pvInterface, nullptr);
        if (sCase.pvExpected != nullptr)
        {
            EXPECT_EQ(pvInterface, sCase.pvExpected);
        }
    }
    // The active runner is a source of triggers and not itself a runnable or a pipe item, so these
    // lookups must fail and leave the pointer null.
    for (const char* strIID :
         {"runner.ant.streaming.vexo.iid", "trigger_pipe_item.ant.streaming.vexo.iid",
          "runnable.ant.base.vexo.iid", "runnable.flash.base.vexo.iid", ""})
    {
        SCOPED_TRACE(strIID);
        const void* pvInterface = nullptr;
        EXPECT_EQ(code(oObject.GetInterface(strIID, pvInterface)), code(ERR_NO_INTERFACE));
        EXPECT_EQ(pvInterface, nullptr);
    }
}

TEST_F(ActiveRunnerTest, ClassInformationAndProperties)
{
    cManualRunner oPlain;
    const vexo::dava::ant::IClassInfo& oPlainInfo = oPlain;
    // Without an override the class id is null, not an error.
    EXPECT_EQ(oPlainInfo.GetCID(), nullptr);

    cLabelledRunner oLabelled;
    // Through the lookup, so the derived class's answer is the published one.
    const IObject& oObject = static_cast<const ITriggerPipeSource&>(oLabelled);
    const void* pvInfo = nullptr;
    // Fatal on failure, because the pointer is cast and used right after.
    ASSERT_EQ(code(oObject.GetInterface("class_info.ant.dava.vexo.iid", pvInfo)), 0);
    // A void pointer may only be cast back to the type it was made from. The lookup test above
    // checks that this id yields exactly the IClassInfo base.
    const auto* pClassInfo = static_cast<const vexo::dava::ant::IClassInfo*>(pvInfo);
    EXPECT_STREQ(pClassInfo->GetCID(), "manual_runner.test.vexo.cid");
    EXPECT_STREQ(pClassInfo->GetCLabel(), "Manual Runner");

    // Each runner has its own property container.
    vexo::dava::ant::object_ptr<const vexo::base::ant::IProperties> pFirst;
    vexo::dava::ant::object_ptr<const vexo::base::ant::IProperties> pSecond;
    const vexo::base::ant::IConfiguration& oFirst = oPlain;
    const vexo::base::ant::IConfiguration& oSecond = oLabelled;
    EXPECT_EQ(code(oFirst.GetProperties(pFirst)), 0);
    EXPECT_EQ(code(oSecond.GetProperties(pSecond)), 0);
    // Both must be set before the comparison: one null and one valid container would also count as
    // different.
    ASSERT_TRUE(pFirst);
    ASSERT_TRUE(pSecond);
    EXPECT_NE(pFirst.Get(), pSecond.Get());
}

TEST_F(ActiveRunnerTest, ActivationIsTheDerivedClasss)
{
    auto pRunner = make_object_ptr<cManualRunner>();
    ASSERT_TRUE(pRunner);
    // The calls below go through the interface pointer, so they show that the derived class's
    // overrides are reached from there.
    object_ptr<IActiveRunner> pActive(pRunner);
    ASSERT_TRUE(pActive);
    EXPECT_FALSE(pActive->IsActivated());
    EXPECT_EQ(code(pActive->Activate()), 0);
    EXPECT_TRUE(pActive->IsActivated());
    EXPECT_EQ(code(pActive->Deactivate()), 0);
    EXPECT_FALSE(pActive->IsActivated());
}

TEST_F(ActiveRunnerTest, ConstructedWithoutNameParentSubItemsOrHandler)
{
    cManualRunner oRunner;
    // Starts with a text so that the comparison below fails if GetName() leaves the string alone.
    std::string strName = "untouched";
    EXPECT_EQ(code(oRunner.GetName(vexo::base::ant::vexo_string<std::string>(&strName))), 0);
    EXPECT_EQ(strName, "");
    const IObject* pParent = nullptr;
    // A missing parent is reported as a failure, while a missing set of sub-items is a success
    // with an empty list.
    EXPECT_EQ(code(oRunner.GetParent(pParent)), code(ERR_NOT_INITIALIZED));
    EXPECT_EQ(pParent, nullptr);
    object_enum<const ITriggerPipeItem> lstSubs;
    EXPECT_EQ(code(oRunner.GetSubItems(lstSubs)), 0);
    EXPECT_EQ(lstSubs.GetSize(), 0u);
    // Construction alone asks for no error handler; the requests start with the first naming step.
    EXPECT_TRUE(m_pErrors->Requests().empty());

    // Nothing to run: nothing happens and nothing is reported.
    oRunner.FireAt(tNanoSeconds(5));
    oRunner.Fire();
    EXPECT_TRUE(m_pErrors->Handled().empty());
    EXPECT_TRUE(m_oLog.Entries().empty());
}

// Registration order is first50, top100, second50, and the expected run order is top100, first50,
// second50. Priority decides first, and items of equal priority keep the order in which they were
// registered.
TEST_F(ActiveRunnerTest, TriggerRunsSubItemsHighestFirstWithTheGivenTime)
{
    cSubProbe oFirst("first50", m_oCalls);
    cSubProbe oTop("top100", m_oCalls);
    cSubProbe oSecond("second50", m_oCalls);
    cManualRunner oRunner;
    EXPECT_EQ(
        code(oRunner.RegisterSubItem(SubRunner("first50", oFirst), ITriggerPipeSource::Normal)), 0);
    EXPECT_EQ(code(oRunner.RegisterSubItem(SubRunner("top100", oTop), ITriggerPipeSource::Highest)),
              0);
    EXPECT_EQ(
        code(oRunner.RegisterSubItem(SubRunner("second50", oSecond), ITriggerPipeSource::Normal)),
        0);

    // A negative time must reach the sub-items unchanged, neither clamped to zero nor replaced by
    // the clock's time.
    oRunner.FireAt(tNanoSeconds(-1234567));
    EXPECT_EQ(m_oCalls.Names(), (std::vector<std::string>{"top100", "first50", "second50"}));
    for (const auto& sCall : m_oCalls.Calls())
    {
        SCOPED_TRACE(sCall.strName);
        EXPECT_EQ(sCall.nTime, -1234567);
        EXPECT_EQ(sCall.nType, IRunnable::RUN_TRIGGER);
        EXPECT_EQ(sCall.pvData, nullptr);
        EXPECT_EQ(sCall.nSize, 0u);
    }
}

TEST_F(ActiveRunnerTest, SubItemOperationsAreTheSubItemParts)
{
    cManualRunner oRunner;
    auto pA = as_item(make_recording_item("a", nullptr));
    auto pB = as_item(make_recording_item("b", nullptr));
    // A null item is refused with an error code and does not enter the list, as the later order
    // check with just two items confirms.
    EXPECT_EQ(
        code(oRunner.RegisterSubItem(object_ptr<ITriggerPipeItem>(), ITriggerPipeSource::Normal)),
        code(ERR_POINTER));
    EXPECT_EQ(code(oRunner.RegisterSubItem(pA, ITriggerPipeSource::Normal)), 0);
    EXPECT_EQ(code(oRunner.RegisterSubItem(pB, ITriggerPipeSource::Lower)), 0);
    // Registered as Lower, b stood behind a. The change must move the existing entry to the front
    // without adding a second one.
    EXPECT_EQ(code(oRunner.ChangePriority(pB, ITriggerPipeSource::Highest)), 0);
    object_enum<const ITriggerPipeItem> lstSubs;
    EXPECT_EQ(code(oRunner.GetSubItems(lstSubs)), 0);
    std::vector<const ITriggerPipeItem*> vecOrder;
    for (const auto& pSub : lstSubs)
    {
        vecOrder.push_back(pSub.Get());
    }
    // Compared by address, so the list must hold the very objects that were registered.
    EXPECT_EQ(vecOrder, (std::vector<const ITriggerPipeItem*>{pB.Get(), pA.Get()}));
    EXPECT_EQ(code(oRunner.UnregisterSubItem(pB)), 0);
    // Removing an item that is no longer registered counts as success, so callers may unregister
    // twice.
    EXPECT_EQ(code(oRunner.UnregisterSubItem(pB)), 0);
    // Emptied first, so that the size checked below comes from the second query alone.
    lstSubs.Clear();
    EXPECT_EQ(code(oRunner.GetSubItems(lstSubs)), 0);
    EXPECT_EQ(lstSubs.GetSize(), 1u);
}

TEST_F(ActiveRunnerTest, TriggerWithoutTimeTakesTheClocksStreamTime)
{
    cSubProbe oProbe("sub", m_oCalls);
    cManualRunner oRunner;
    oRunner.RegisterSubItem(SubRunner("sub", oProbe), ITriggerPipeSource::Normal);
    // Zero and a negative value are valid stream times and must not be taken for "no time". 1999
    // shows that nothing is rounded: cut to whole microseconds it would arrive as 1000.
    for (const std::int64_t nTime : {INT64_C(123456789), INT64_C(0), INT64_C(-5), INT64_C(1999)})
    {
        // The clock moves before each trigger, so a time cached at construction or at the first
        // trigger would show up as a wrong entry.
        m_pClock->SetStreamTime(tNanoSeconds(nTime));
        oRunner.Fire();
    }
    std::vector<std::int64_t> vecTimes;
    for (const auto& sCall : m_oCalls.Calls())
    {
        vecTimes.push_back(sCall.nTime);
    }
    EXPECT_EQ(vecTimes, (std::vector<std::int64_t>{123456789, 0, -5, 1999}));
}

// Activation is a matter for the derived class; the base triggers regardless. The three calls,
// before, during and after activation, each give one run.
TEST_F(ActiveRunnerTest, TriggerIgnoresTheActivationState)
{
    cSubProbe oProbe("sub", m_oCalls);
    cManualRunner oRunner;
    oRunner.RegisterSubItem(SubRunner("sub", oProbe), ITriggerPipeSource::Normal);
    ASSERT_FALSE(oRunner.IsActivated());
    oRunner.FireAt(tNanoSeconds(1));
    oRunner.Activate();
    oRunner.FireAt(tNanoSeconds(2));
    oRunner.Deactivate();
    oRunner.FireAt(tNanoSeconds(3));
    EXPECT_EQ(m_oCalls.Calls().size(), 3u);
}

TEST_F(ActiveRunnerTest, FailingSubRunnerReportsThroughItsOwnHandler)
{
    auto pGraph = make_recording_item("graph", nullptr);
    const INamedGraphObject* pNamedGraph = pGraph.Get();
    cSubProbe oBefore("before", m_oCalls);
    // Its failure comes second of three by priority, so the test sees both that earlier items ran
    // and that later ones still run.
    cSubProbe oFailing("failing", m_oCalls, ERR_FAILED);
    cSubProbe oAfter("after", m_oCalls);
    cManualRunner oRunner;
    ASSERT_EQ(code(oRunner.SetName("timer")), 0);
    ASSERT_EQ(code(oRunner.SetParent(pNamedGraph)), 0);
    oRunner.RegisterSubItem(SubRunner("before", oBefore), ITriggerPipeSource::Highest);
    oRunner.RegisterSubItem(SubRunner("failing", oFailing), ITriggerPipeSource::Normal);
    oRunner.RegisterSubItem(SubRunner("after", oAfter), ITriggerPipeSource::Lowest);

    oRunner.FireAt(tNanoSeconds(10));
    EXPECT_EQ(m_oCalls.Names(), (std::vector<std::string>{"before", "failing", "after"}));
    const auto vecHandled = m_pErrors->Handled();
    // Exactly one report: the sub-runner handles its own failure, and the active runner does not
    // report it a second time under its own name.
    ASSERT_EQ(vecHandled.size(), 1u);
    EXPECT_EQ(vecHandled[0].strSource, "failing");
    EXPECT_EQ(vecHandled[0].strCategory, "runner_pipe_error");
    EXPECT_EQ(vecHandled[0].nCode, code(ERR_FAILED));
    // With this name and parent, a report by the active runner itself would carry the source
    // "graph.timer".
    EXPECT_TRUE(records_of(vecHandled, "graph.timer").empty());
}

// The handler is requested by full name, so each successful SetName or SetParent must request a
// new one. For "parent removed" the requests are "timer", then "outer.graph.timer", then "timer"
// again, since the prefix goes with the parent.
TEST_F(ActiveRunnerTest, EveryNamingStepRenewsTheHandlerUnderTheFullName)
{
    auto pOuter = make_recording_item("outer", nullptr);
    auto pGraph = make_recording_item("graph", nullptr);
    const INamedGraphObject* pNamedOuter = pOuter.Get();
    // Set before any runner is attached, so the path "outer.graph" is complete when a runner asks
    // for its full name.
    pGraph->SetParent(pNamedOuter);
    const INamedGraphObject* pNamedGraph = pGraph.Get();
    const struct
    {
        const char* strLabel;
        std::vector<std::string> vecSteps; // "name:<x>", "parent", "unparent"
        std::vector<std::string> vecSources;
    } aCases[] = {
        {"name", {"name:timer"}, {"timer"}},
        {"name then parent", {"name:timer", "parent"}, {"timer", "outer.graph.timer"}},
        {"parent then new name",
         {"name:timer", "parent", "name:clock"},
         {"timer", "outer.graph.timer", "outer.graph.clock"}},
        {"parent removed",
         {"name:timer", "parent", "unparent"},
         {"timer", "outer.graph.timer", "timer"}},
    };
    for (const auto& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strLabel);
        cManualRunner oRunner;
        // Drops the requests of the previous case; otherwise they would be counted in this one.
        m_pErrors->Clear();
        for (const std::string& strStep : sCase.vecSteps)
        {
            if (strStep == "parent")
            {
                EXPECT_EQ(code(oRunner.SetParent(pNamedGraph)), 0);
            }
            else if (strStep == "unparent")
            {
                EXPECT_EQ(code(oRunner.SetParent(nullptr)), 0);
            }
            else
            {
                // Position 5 is just behind "name:", so "name:clock" gives "clock". The temporary
                // string lives until the call has returned, which keeps the pointer valid during
                // it.
                EXPECT_EQ(code(oRunner.SetName(strStep.substr(5).c_str())), 0);
            }
        }
        const auto vecRequests = m_pErrors->Requests();
        std::vector<std::string> vecSources;
        for (const auto& sRequest : vecRequests)
        {
            EXPECT_EQ(sRequest.strCategory, "runner_pipe_error");
            EXPECT_EQ(sRequest.eAction, IErrorHandling::tAction::Stop);
            vecSources.push_back(sRequest.strSource);
        }
        // Compares the whole list, so a missing, an extra and a misplaced request all fail.
        EXPECT_EQ(vecSources, sCase.vecSources);
    }
}

TEST_F(ActiveRunnerTest, RefusedNameKeepsNameAndHandler)
{
    cManualRunner oRunner;
    ASSERT_EQ(code(oRunner.SetName("timer")), 0);
    // Forgets the request made for "timer", so that the check below covers the refused call alone.
    m_pErrors->Clear();
    const tResult nResult = oRunner.SetName(nullptr);
    EXPECT_EQ(code(nResult), code(ERR_POINTER));
    // The result also names the function that refused the argument.
    EXPECT_STREQ(nResult.GetFunction(), "SetName");
    EXPECT_TRUE(m_pErrors->Requests().empty());
    std::string strName;
    oRunner.GetName(vexo::base::ant::vexo_string<std::string>(&strName));
    EXPECT_EQ(strName, "timer");
}

TEST_F(ActiveRunnerTest, TheWholeChainRunsOnTheTriggeringThread)
{
    cSubProbe oProbe("sub", m_oCalls);
    // Has a name but no function to run; it just hands the trigger on to its own sub-item, which
    // makes the chain two levels deep.
    auto pMiddle = make_object_ptr<cFlashRunner>("middle");
    ASSERT_EQ(code(pMiddle->RegisterSubItem(SubRunner("sub", oProbe), ITriggerPipeSource::Normal)),
              0);
    cManualRunner oRunner;
    oRunner.RegisterSubItem(as_item(pMiddle), ITriggerPipeSource::Normal);
    std::thread::id oWorker;
    std::thread oThread(
        [&]
        {
            oWorker = std::this_thread::get_id();
            oRunner.FireAt(tNanoSeconds(77));
        });
    // Joined before anything is read: oWorker is a plain variable, and only the join makes the
    // thread's write visible here.
    oThread.join();
    const auto vecCalls = m_oCalls.Calls();
    ASSERT_EQ(vecCalls.size(), 1u);
    // If either level handed the run to another thread, the ids would differ.
    EXPECT_EQ(vecCalls[0].oThread, oWorker);
    EXPECT_EQ(vecCalls[0].nTime, 77);
}

// Connections change while the time source fires: the sub-item list guards
// itself, and every trigger sees a whole list.
TEST_F(ActiveRunnerTest, RegistrationWhileTriggering)
{
    cSubProbe oSteady("steady", m_oCalls);
    cManualRunner oRunner;
    // Stays registered during the whole test and so must see every trigger, whatever happens to
    // the entries behind it.
    oRunner.RegisterSubItem(SubRunner("steady", oSteady), ITriggerPipeSource::Highest);
    constexpr int s_nTriggers = 200;
    std::atomic<bool> bDone{false};
    std::thread oTimer(
        [&]
        {
            for (int nTick = 0; nTick < s_nTriggers; ++nTick)
            {
                oRunner.FireAt(tNanoSeconds(nTick));
            }
            // Set after the last trigger, so the main thread keeps changing the list for as long
            // as triggers can arrive.
            bDone = true;
        });
    std::atomic<int> nChurnRuns{0};
    // May end after few passes, or none, if the timer thread is quick. That is why no lower bound
    // is checked for the churn runs.
    while (!bDone)
    {
        auto pChurn = make_object_ptr<cFlashRunner>("churn", cFlashRunner::tRunFunctionNs(
                                                                 [&](tNanoSeconds) -> tResult
                                                                 {
                                                                     // Counted atomically, because this runs on the timer
                                                                     // thread while the main thread owns the loop.
                                                                     ++nChurnRuns;
                                                                     return ERR_NOERROR;
                                                                 }));
        oRunner.RegisterSubItem(as_item(pChurn), ITriggerPipeSource::Normal);
        // Removed before the next one is added, so the list holds at most one churn runner at a
        // time.
        oRunner.UnregisterSubItem(as_item(pChurn));
    }
    // The lambdas use locals of this test by reference, so the thread has to end before they are
    // read or destroyed.
    oTimer.join();
    size_t nSteady = 0;
    for (const auto& sCall : m_oCalls.Calls())
    {
        nSteady += sCall.strName == "steady" ? 1 : 0;
    }
    EXPECT_EQ(nSteady, static_cast<size_t>(s_nTriggers));
    // With one churn runner at most in the list, a trigger can run at most one of them: 200
    // triggers give at most 200 runs.
    EXPECT_LE(nChurnRuns.load(), s_nTriggers);
}

// Construction ----------------------------------------------------------------

TEST(ActiveRunnerConstructionTest, FailsWithTheRuntimesResultWithoutAClock)
{
    // Built without the fixture, which would register a clock; this runtime starts without one.
    cFakeRuntime oRuntime;
    try
    {
        cManualRunner oRunner;
        // Reached only if the constructor did not throw; FAIL() then ends the test.
        FAIL() << "constructed without a reference clock";
    }
    catch (const tResult& nResult)
    {
        // The constructor has no return value, so it throws the result of the failed lookup, with
        // its code and description intact.
        EXPECT_EQ(code(nResult), code(ERR_NOT_FOUND));
        EXPECT_NE(std::string(nResult.GetDescription())
                      .find("No object with the requested interface found"),
                  std::string::npos);
        EXPECT_STREQ(nResult.GetFunction(), "cImplementation");
    }

    // Through the object factory the exception passes to the caller too.
    EXPECT_THROW(make_object_ptr<cManualRunner>(), tResult);

    // Once the clock service is registered, construction succeeds.
    auto pClock = make_fake_reference_clock();
    EXPECT_EQ(code(oRuntime.AddObject(pClock, "reference_clock.service.vexo.cid")), 0);
    // No error handling service is registered here either, so the clock is the only service that
    // construction depends on.
    EXPECT_NO_THROW(cManualRunner());
}

TEST(ActiveRunnerConstructionTest, FailsWithoutARuntime)
{
    // The test needs a process without a runtime, so every runtime made by an earlier test must be
    // gone by now.
    ASSERT_EQ(_runtime, nullptr);
    try
    {
        cManualRunner oRunner;
        FAIL() << "constructed without a runtime";
    }
    catch (const tResult& nResult)
    {
        EXPECT_TRUE(nResult.IsFailed());
        // Differs from ERR_NOT_FOUND, so a caller can tell a missing runtime from a runtime
        // without a clock.
        EXPECT_EQ(code(nResult), code(ERR_NOT_INITIALIZED));
    }
}

TEST(ActiveRunnerConstructionTest, ClockIsFetchedOnceAndHeldToTheEnd)
{
    cFakeRuntime oRuntime;
    auto pClock = make_fake_reference_clock();
    ASSERT_EQ(code(oRuntime.AddObject(pClock, "reference_clock.service.vexo.cid")), 0);
    cCallLog oCalls;
    cSubProbe oProbe("sub", oCalls);
    cManualRunner oRunner;
    oRunner.RegisterSubItem(as_item(make_object_ptr<cFlashRunner>("sub", oProbe)),
                            ITriggerPipeSource::Normal);
    // The runtime lets go of the clock; the runner keeps its own reference.
    ASSERT_EQ(code(oRuntime.Runtime().UnregisterObject(pClock, "reference_clock.service.vexo.cid")),
              0);
    // Set after the clock has left the runtime, so 42 can reach the probe only through the
    // reference the runner holds.
    pClock->SetStreamTime(tNanoSeconds(42));
    // Gives up the test's own reference as well, which leaves the runner to keep the clock alive
    // for the trigger below.
    pClock.Reset();
    oRunner.Fire();
    const auto vecCalls = oCalls.Calls();
    ASSERT_EQ(vecCalls.size(), 1u);
    EXPECT_EQ(vecCalls[0].nTime, 42);
}

} // namespace
