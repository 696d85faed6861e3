// The filter harness's trigger listings and its direct triggering of one
// runner.
#include <vexostreaming3/testing/trigger_runner.h>

#include <vexostreaming3/runner.h>
#include <vexostreaming3/runtime_behaviour.h>
#include <vexostreaming3/testing/discover_runners.h>

#include "support/behaviour_filter.h"
#include "support/log_capture.h"
#include "support/recording_trigger_item.h"
#include "support/result_code.h"

#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <regex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace
{

using namespace vexo_streaming_test;
using vexo::base::ant::IRunnable;
using vexo::base::flash::tNanoSeconds;
using vexo::dava::ant::IObject;
using vexo::dava::ant::iobject_enum;
using vexo::dava::ant::iobject_ptr;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_enum;
using vexo::dava::ant::object_ptr;
using vexo::streaming::ant::IRunner;
using vexo::streaming::ant::ITriggerPipeItem;
using vexo::streaming::ant::ITriggerPipeSource;
namespace harness = vexo::streaming::testing;

// Cuts a result's description at " [File:", so a comparison sees the message alone: "cannot list
// [File: x" becomes "cannot list". Without that marker find gives npos, and substr then returns
// the whole description, so the helper works for both forms.
std::string first_line(const tResult& nResult)
{
    const std::string strDescription = nResult.GetDescription();
    return strDescription.substr(0, strDescription.find(" [File:"));
}

/// A trigger-pipe item that is no named graph object.
class cUnnamedItem : public vexo::dava::catwo::object<ITriggerPipeSource, ITriggerPipeItem>
{
public:
    tResult Run(tTimeStamp, IRunnable::tActivationType, const tVoid*, tSize) override
    {
        return ERR_NOERROR;
    }
    tResult RegisterSubItem(const iobject_ptr<ITriggerPipeItem>&, tPriority) override
    {
        return ERR_NOT_SUPPORTED;
    }
    tResult UnregisterSubItem(const iobject_ptr<ITriggerPipeItem>&) override
    {
        return ERR_NOT_SUPPORTED;
    }
    tResult ChangePriority(const iobject_ptr<ITriggerPipeItem>&, tPriority) override
    {
        return ERR_NOT_SUPPORTED;
    }
    tResult GetSubItems(iobject_enum<const ITriggerPipeItem>&) const override
    {
        return ERR_NOERROR;
    }
};

/// An enumeration that cannot hand out its entries.
class cFailingEnum : public iobject_enum<const ITriggerPipeSource>
{
public:
    virtual ~cFailingEnum() = default;

    tResult PushObject(const value_type&) override { return ERR_NOERROR; }
    // Fails with a recognisable code and text, so a test can tell this error apart from one raised
    // by the listing functions themselves.
    tResult GetObjects(iobject_enum<const ITriggerPipeSource>&) const override
    {
        return tResult(ERR_NOT_READY, "cannot list", __LINE__, __FILE__, "GetObjects");
    }
    // Reports zero entries although GetObjects fails. A listing that looked at the size alone
    // would take this for an empty list and write the end line; the test expects the error
    // instead.
    tSize GetSize() const override { return 0; }
};

// What one listing call gave back, with both outputs side by side so that a test can also check
// that the unused one stayed empty.
struct tListing
{
    tResult nResult;
    std::string strStdout;
    std::vector<tCapturedEntry> vecLog;
};

// Runs one of the two listing functions with stdout and log captured together. The log capture
// exists before the call and is read while still alive. CaptureStdout must be matched by
// GetCapturedStdout before the next capture starts, so no early return belongs between them.
tListing list(iobject_enum<const ITriggerPipeSource>& lstItems, bool bLog)
{
    tListing sListing;
    cLogCapture oLog;
    ::testing::internal::CaptureStdout();
    sListing.nResult = bLog ? harness::log_trigger_items(lstItems)
                            : harness::print_trigger_items(lstItems);
    sListing.strStdout = ::testing::internal::GetCapturedStdout();
    sListing.vecLog = oLog.Entries();
    return sListing;
}

/// "g.a" with the sub-item "g.%s%d", as the discovery lists them.
class TriggerListingTest : public ::testing::Test
{
protected:
    // Item "%s%d" is a sub-item of "a" for triggering, but both have the graph "g" as parent.
    // Names follow the parent, hence "g.%s%d" and not "g.a.%s%d". The percent signs would show up
    // as garbage if a listing used an item's name as a format string. Discovery starts at "a" and
    // yields it first, then its sub-item.
    void SetUp() override
    {
        m_pGraph = make_recording_item("g", nullptr);
        auto pA = make_recording_item("a", nullptr);
        auto pB = make_recording_item("%s%d", nullptr);
        const ITriggerPipeSource& oGraph = *m_pGraph;
        pA->SetParent(&oGraph);
        pB->SetParent(&oGraph);
        ASSERT_EQ(code(pA->RegisterSubItem(as_item(pB), ITriggerPipeSource::Normal)), 0);
        ASSERT_EQ(code(harness::discover_trigger_item(object_ptr<const ITriggerPipeSource>(pA),
                                                      m_lstTwo)),
                  0);
        ASSERT_EQ(m_lstTwo.GetSize(), 2u);
    }

    // The items receive the graph as a plain address, so the fixture holds it for the whole test.
    // It is declared before the list, and as members are destroyed in reverse order, the list goes
    // first.
    object_ptr<cRecordingTriggerItem> m_pGraph;
    object_enum<const ITriggerPipeSource> m_lstTwo;
};

TEST_F(TriggerListingTest, PrintsOneLinePerItemThenEnd)
{
    const tListing sListing = list(m_lstTwo, false);
    EXPECT_EQ(code(sListing.nResult), 0);
    EXPECT_EQ(sListing.strStdout, "(0) g.a ->\n(1) g.%s%d ->\n end\n");
    EXPECT_TRUE(sListing.vecLog.empty());
    // Listing must leave the caller's enumeration as it was; draining it while printing would fail
    // here.
    EXPECT_EQ(m_lstTwo.GetSize(), 2u);
}

TEST_F(TriggerListingTest, LogsTheSameLinesThenEndPipe)
{
    const tListing sListing = list(m_lstTwo, true);
    EXPECT_EQ(code(sListing.nResult), 0);
    EXPECT_EQ(sListing.strStdout, "");
    // Has to be an ASSERT: the loop below indexes three entries and must not run on a shorter log.
    ASSERT_EQ(sListing.vecLog.size(), 3u);
    const char* const aTexts[] = {"(0) g.a ->", "(1) g.%s%d ->", " end pipe"};
    // regex_match needs the whole source text to fit: any path ending in trigger_runner.cpp
    // followed by a line number in parentheses. The number is left open, so edits that shift lines
    // in that source do not break the test.
    const std::regex oSource(R"(.*trigger_runner\.cpp\([0-9]+\))");
    for (std::size_t i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(sListing.vecLog[i].nLevel, 30);
        EXPECT_EQ(sListing.vecLog[i].strMessage, aTexts[i]);
        EXPECT_TRUE(std::regex_match(sListing.vecLog[i].strSource, oSource))
            << sListing.vecLog[i].strSource;
    }
    EXPECT_EQ(m_lstTwo.GetSize(), 2u);
}

// An empty list still gets its closing line. The second part separates two cases: an item that is
// no named object is shown as "unknown", while a named one with an empty name keeps the empty
// text, which leaves two spaces in "(1)  ->".
TEST(TriggerListingEdgeTest, EmptyListsAndUnnamedItems)
{
    object_enum<const ITriggerPipeSource> lstEmpty;
    tListing sListing = list(lstEmpty, false);
    EXPECT_EQ(code(sListing.nResult), 0);
    EXPECT_EQ(sListing.strStdout, " end\n");

    sListing = list(lstEmpty, true);
    EXPECT_EQ(code(sListing.nResult), 0);
    ASSERT_EQ(sListing.vecLog.size(), 1u);
    EXPECT_EQ(sListing.vecLog[0].strMessage, " end pipe");

    object_enum<const ITriggerPipeSource> lstUnnamed;
    lstUnnamed.PushObject(object_ptr<const ITriggerPipeSource>(make_object_ptr<cUnnamedItem>()));
    lstUnnamed.PushObject(
        object_ptr<const ITriggerPipeSource>(make_recording_item("", nullptr)));
    sListing = list(lstUnnamed, false);
    EXPECT_EQ(sListing.strStdout, "(0) unknown ->\n(1)  ->\n end\n");
}

// The copy error has to come back unchanged from both forms, and before any output: not even the
// end line may appear.
TEST(TriggerListingEdgeTest, AListThatCannotBeCopiedWritesNothing)
{
    for (const bool bLog : {false, true})
    {
        SCOPED_TRACE(bLog);
        cFailingEnum oFailing;
        const tListing sListing = list(oFailing, bLog);
        EXPECT_EQ(code(sListing.nResult), code(ERR_NOT_READY));
        EXPECT_EQ(first_line(sListing.nResult), "cannot list");
        EXPECT_EQ(sListing.strStdout, "");
        EXPECT_TRUE(sListing.vecLog.empty());
    }
}

/// An older runner whose run returns a chosen result or throws.
class cProbeRunner : public vexo::streaming::ant::cRunner
{
public:
    using cRunner::cRunner;

    tResult Run(tTimeStamp tmTime, IRunnable::tActivationType ui32Type, const tVoid* pvData,
                tSize nSize) override
    {
        // Recorded before the throw, so a run that ends in an exception is counted too. The false
        // marks the time as microseconds.
        m_vecCalls.push_back({tmTime, false, ui32Type, pvData, nSize, std::this_thread::get_id()});
        if (m_bThrow)
        {
            throw std::runtime_error("runner broke");
        }
        return m_nResult;
    }

    // Filled on the thread that runs the runner and read by the test without a lock. That relies
    // on trigger_runner returning after the run has finished.
    std::vector<tRunnableCall> m_vecCalls;
    tResult m_nResult;
    bool m_bThrow = false;
};

class TriggerRunnerTest : public ::testing::Test
{
protected:
    // Registers three runners: "older" and "newer" by name with the fixture's runnables, and the
    // probe as a runner object that brings its name from its constructor.
    void SetUp() override
    {
        m_pFilter = make_object_ptr<cBehaviourFilter>();
        ASSERT_EQ(code(m_pFilter->Behaviour().RegisterRunner("older", m_oOlder)), 0);
        ASSERT_EQ(code(m_pFilter->Behaviour().RegisterRunner("newer", m_oNewer)), 0);
        m_pProbe = make_object_ptr<cProbeRunner>("probe");
        ASSERT_EQ(code(m_pFilter->Behaviour().RegisterRunner(object_ptr<IRunner>(m_pProbe))), 0);
    }

    // Gives the filter as its runtime behaviour interface, so tests reach that overload of
    // trigger_runner and not the one taking an object.
    vexo::streaming::ant::IRuntimeBehaviour& Behaviour() { return *m_pFilter; }

    // Both runnables are declared before the filter they are registered with, so they outlive the
    // fixture's hold on it at destruction.
    cRecordingRunnable m_oOlder;
    cRecordingRunnableNs m_oNewer;
    object_ptr<cBehaviourFilter> m_pFilter;
    object_ptr<cProbeRunner> m_pProbe;
};

TEST_F(TriggerRunnerTest, RunsOnceOnAnotherThreadWithTheTimeOfItsGeneration)
{
    struct tCase
    {
        const char* strRunner;
        std::int64_t nTrigger;
        std::int64_t nExpected;
        bool bNanoseconds;
    };
    // The trigger time is in nanoseconds; "older" receives microseconds truncated toward zero.
    // 1999 gives 1, 999 gives 0, and -1999 gives -1, where rounding down would give -2. "newer"
    // receives the value untouched.
    const tCase aCases[] = {{"older", 1999, 1, false},
                            {"older", -1999, -1, false},
                            {"older", 999, 0, false},
                            {"newer", 1999, 1999, true},
                            {"newer", -1999, -1999, true}};
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(std::string(sCase.strRunner) + " " + std::to_string(sCase.nTrigger));
        cRecordingRunnable& oRunnable =
            sCase.bNanoseconds ? static_cast<cRecordingRunnable&>(m_oNewer) : m_oOlder;
        // The runnables keep their calls across the cases of this loop, so each case checks for
        // one more call than before: "older" goes from 0 to 1, 2 and 3.
        const std::size_t nBefore = oRunnable.Calls().size();
        EXPECT_EQ(code(harness::trigger_runner(Behaviour(), sCase.strRunner,
                                               tNanoSeconds(sCase.nTrigger))),
                  0);
        const std::vector<tRunnableCall> vecCalls = oRunnable.Calls();
        ASSERT_EQ(vecCalls.size(), nBefore + 1);
        const tRunnableCall& sCall = vecCalls.back();
        EXPECT_EQ(sCall.nTime, sCase.nExpected);
        EXPECT_EQ(sCall.bNanoseconds, sCase.bNanoseconds);
        EXPECT_EQ(sCall.nType, static_cast<std::uint32_t>(IRunnable::RUN_TRIGGER));
        EXPECT_EQ(sCall.pvData, nullptr);
        EXPECT_EQ(sCall.nSize, 0u);
        EXPECT_NE(sCall.oThread, std::this_thread::get_id());
    }
}

TEST_F(TriggerRunnerTest, ReturnsTheRunnersResultUnchanged)
{
    m_pProbe->m_nResult = tResult(ERR_INVALID_STATE, "probe failed", 17, "probe.cpp", "Probe");
    const tResult nResult = harness::trigger_runner(Behaviour(), "probe", tNanoSeconds(5000));
    EXPECT_EQ(code(nResult), code(ERR_INVALID_STATE));
    // Compares the full description, without first_line, so any text added on the way back would
    // fail the test.
    EXPECT_STREQ(nResult.GetDescription(), "probe failed");
    EXPECT_STREQ(nResult.GetFunction(), "Probe");
    ASSERT_EQ(m_pProbe->m_vecCalls.size(), 1u);
    EXPECT_EQ(m_pProbe->m_vecCalls[0].nTime, 5);
    EXPECT_NE(m_pProbe->m_vecCalls[0].oThread, std::this_thread::get_id());
}

// The runner throws on another thread, where an escaping exception would end the process. It must
// therefore be carried over and thrown again in the caller. The single recorded call shows that
// the runner was reached and not retried.
TEST_F(TriggerRunnerTest, PassesTheRunnersExceptionOn)
{
    m_pProbe->m_bThrow = true;
    EXPECT_THROW(harness::trigger_runner(Behaviour(), "probe", tNanoSeconds(0)),
                 std::runtime_error);
    EXPECT_EQ(m_pProbe->m_vecCalls.size(), 1u);
}

TEST_F(TriggerRunnerTest, AnUnknownRunnerRunsNothing)
{
    const tResult nResult = harness::trigger_runner(Behaviour(), "missing", tNanoSeconds(0));
    EXPECT_EQ(code(nResult), code(ERR_NOT_FOUND));
    EXPECT_EQ(first_line(nResult), "Unable to find runner with name 'missing'");
    EXPECT_TRUE(m_oOlder.Calls().empty());
    EXPECT_TRUE(m_oNewer.Calls().empty());
    EXPECT_TRUE(m_pProbe->m_vecCalls.empty());
}

// Passing the filter as a plain object must find the same runners: 42 arrives in full at the
// nanosecond runner, and an unknown name gives the same error code as the direct form.
TEST_F(TriggerRunnerTest, TheObjectFormGoesThroughTheRuntimeBehaviour)
{
    const object_ptr<IObject> pFilter(m_pFilter);
    EXPECT_EQ(code(harness::trigger_runner(pFilter, "newer", tNanoSeconds(42))), 0);
    ASSERT_EQ(m_oNewer.Calls().size(), 1u);
    EXPECT_EQ(m_oNewer.Calls()[0].nTime, 42);

    EXPECT_EQ(code(harness::trigger_runner(pFilter, "missing", tNanoSeconds(0))),
              code(ERR_NOT_FOUND));
}

// An object lacking the interface and an empty pointer get the same refusal. The runner name
// equals the item's own name, so the error code shows that the refusal comes from the missing
// interface and not from a failed name lookup.
TEST(TriggerRunnerObjectTest, AnObjectWithoutRuntimeBehaviourIsRefused)
{
    const object_ptr<IObject> aObjects[] = {
        object_ptr<IObject>(object_ptr<ITriggerPipeItem>(make_recording_item("a", nullptr))),
        object_ptr<IObject>()};
    for (const object_ptr<IObject>& pObject : aObjects)
    {
        SCOPED_TRACE(pObject ? "item" : "empty");
        const tResult nResult = harness::trigger_runner(pObject, "a", tNanoSeconds(0));
        EXPECT_EQ(code(nResult), code(ERR_NO_INTERFACE));
        EXPECT_EQ(first_line(nResult), "object does not implement IRuntimeBehaviour");
    }
}

} // namespace
