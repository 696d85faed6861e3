// Both runner generations: interfaces, callback adaptation, activation
// types, sub-items, error handlers, naming and concurrent triggers.
#include <vexostreaming3/runner.h>

#include "support/log_capture.h"
#include "support/recording_trigger_item.h"
#include "support/result_code.h"

#include <vexobase/nanoseconds.h>
#include <vexobase/runnable.h>

#include <vexo_dava/object_ptr.h>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace
{

using namespace vexo_streaming_test;
using vexo::base::ant::IRunnable;
using vexo::base::flash::tNanoSeconds;
using vexo::dava::ant::IObject;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_enum;
using vexo::dava::ant::object_ptr;
using vexo::streaming::ant::INamedGraphObject;
using vexo::streaming::ant::IRunner;
using vexo::streaming::ant::ITriggerPipeItem;
using vexo::streaming::ant::ITriggerPipeSource;

typedef vexo::streaming::ant::cRunner cAntRunner;
typedef vexo::streaming::flash::cRunner cFlashRunner;

// Spelled out as literals instead of being taken from get_iid, so a changed identifier in the
// library makes the interface tests fail instead of following along.
const char* const s_strRunner = "runner.ant.streaming.vexo.iid";
const char* const s_strObject = "object.ant.dava.vexo.iid";
const char* const s_strSource = "trigger_pipe_source.ant.streaming.vexo.iid";
const char* const s_strItem = "trigger_pipe_item.ant.streaming.vexo.iid";
const char* const s_strNamed = "namedgraphobject.ant.streaming.vexo.iid";
const char* const s_strRunnable = "runnable.ant.base.vexo.iid";
const char* const s_strRunnableNs = "runnable.flash.base.vexo.iid";

/// One call as a callback saw it.
struct tCall
{
    // Microseconds when cAntProbe made the entry, nanoseconds when cFlashProbe did. The entry does
    // not carry the unit, so the reader must know which probe it came from.
    std::int64_t nTime;
    std::uint32_t nType;
    // Just the address that was passed in. The tests compare it for identity and the pointed-to
    // data is not copied.
    const void* pvData;
    size_t nSize;
};

/// An older runnable that writes its calls into a journal under @p strName.
class cAntProbe : public IRunnable
{
public:
    // The journal is not owned and may be null, in which case the calls go to m_vecCalls alone.
    // nResult is what each Run returns, so ERR_FAILED turns the probe into a failing callback that
    // still records.
    cAntProbe(const char* strName, cRunJournal* pJournal, tResult nResult = ERR_NOERROR)
        : m_strName(strName), m_pJournal(pJournal), m_nResult(nResult)
    {
    }
    virtual ~cAntProbe() = default;

    tResult Run(tTimeStamp tmTime, tActivationType ui32Type, const tVoid* pvData,
                tSize nSize) override
    {
        m_vecCalls.push_back({tmTime, ui32Type, pvData, nSize});
        if (m_pJournal != nullptr)
        {
            // The false marks the time as microseconds, which lets a test tell this entry from
            // those of nanosecond items in the same journal.
            m_pJournal->Add({m_strName, tmTime, false, ui32Type});
        }
        return m_nResult;
    }

    std::vector<tCall> m_vecCalls;

private:
    std::string m_strName;
    cRunJournal* m_pJournal;
    tResult m_nResult;
};

/// The newer runnable: records nanoseconds.
class cFlashProbe : public vexo::base::flash::IRunnable
{
public:
    virtual ~cFlashProbe() = default;

    tResult Run(tNanoSeconds tmTime, vexo::base::ant::IRunnable::tActivationType ui32Type,
                const tVoid* pvData, tSize nSize) override
    {
        // Stores the raw nanosecond count, so 5999 stays 5999 and any rounding on the way here
        // would be visible.
        m_vecCalls.push_back({tmTime.nCount, ui32Type, pvData, nSize});
        return ERR_NOERROR;
    }

    std::vector<tCall> m_vecCalls;
};

/// How often the error handler was asked to stop for a failure of @p strSource.
size_t stops_for(const cLogCapture& oLog, const std::string& strSource)
{
    // The opening quote belongs to the search text, so the source must match in full: looking for
    // "renamed" does not count an entry for 'graph.renamed'.
    const std::string strText =
        "error occured in '" + strSource + "' (category: 'runner_pipe_error')";
    size_t nCount = 0;
    for (const auto& sEntry : oLog.Entries())
    {
        if (sEntry.nLevel == 10 &&
            sEntry.strMessage.find("Stopping session") != std::string::npos &&
            sEntry.strMessage.find(strText) != std::string::npos)
        {
            ++nCount;
        }
    }
    return nCount;
}

// Counts entries that mention the error category, whatever their source or level. Together with
// stops_for it shows that a failure was reported once under the expected name and not again under
// another one.
size_t all_stops(const cLogCapture& oLog)
{
    size_t nCount = 0;
    for (const auto& sEntry : oLog.Entries())
    {
        if (sEntry.strMessage.find("runner_pipe_error") != std::string::npos)
        {
            ++nCount;
        }
    }
    return nCount;
}

// GetName writes into the local string through the vexo_string adapter. A failing call is recorded
// as a test failure but does not stop the test, and the string is returned as it stands.
std::string name_of(const INamedGraphObject& oNamed)
{
    std::string strName;
    EXPECT_EQ(code(oNamed.GetName(vexo::base::ant::vexo_string<std::string>(&strName))), 0);
    return strName;
}

// Interfaces --------------------------------------------------------------

template <typename RUNNER>
void expect_interfaces(RUNNER& oRunner, const std::vector<const char*>& vecAnswered,
                       const std::vector<const char*>& vecRefused)
{
    // Going through ITriggerPipeItem fixes which IObject base the queries start from, for both
    // runner classes alike.
    IObject& oObject = static_cast<ITriggerPipeItem&>(oRunner);
    for (const char* strIID : vecAnswered)
    {
        SCOPED_TRACE(strIID);
        // Starts as null, so a call that reports success without setting the pointer is caught by
        // the next check.
        void* pvInterface = nullptr;
        EXPECT_EQ(code(oObject.GetInterface(strIID, pvInterface)), 0);
        EXPECT_NE(pvInterface, nullptr);
        const void* pvConst = nullptr;
        const IObject& oConst = oObject;
        // The const overload has to lead to the same address as the non-const one, not just to
        // some non-null pointer.
        EXPECT_EQ(code(oConst.GetInterface(strIID, pvConst)), 0);
        EXPECT_EQ(pvConst, pvInterface);
    }
    for (const char* strIID : vecRefused)
    {
        SCOPED_TRACE(strIID);
        void* pvInterface = nullptr;
        // A refusal needs both the error code and an untouched null pointer, since a caller may
        // look at either.
        EXPECT_EQ(code(oObject.GetInterface(strIID, pvInterface)), code(ERR_NO_INTERFACE));
        EXPECT_EQ(pvInterface, nullptr);
    }
}

TEST(RunnerInterfaceTest, IdentifiersAreTheDeclaredTexts)
{
    EXPECT_STREQ(vexo::dava::ant::get_iid<IRunner>(), s_strRunner);
    EXPECT_STREQ(vexo::dava::ant::get_iid<vexo::streaming::ant::IActiveRunner>(),
                 "active_runner.ant.streaming.vexo.iid");
}

TEST(RunnerInterfaceTest, FirstGenerationAnswersNoRunnable)
{
    cAntRunner oRunner("runner");
    // The last refused text is the runner identifier with a trailing space. It shows that the
    // whole text has to match and that a matching beginning is not enough.
    expect_interfaces(oRunner, {s_strRunner, s_strObject, s_strSource, s_strItem, s_strNamed},
                      {s_strRunnable, s_strRunnableNs, "active_runner.ant.streaming.vexo.iid",
                       "runner.ant.streaming.vexo.iid "});

    void* pvInterface = nullptr;
    IObject& oObject = static_cast<ITriggerPipeItem&>(oRunner);
    ASSERT_EQ(code(oObject.GetInterface(s_strRunner, pvInterface)), 0);
    // The result travels as void*, so it must already point at the base that belongs to the
    // identifier. A pointer to another base would pass the non-null check above and break once the
    // caller casts it back.
    EXPECT_EQ(pvInterface, static_cast<IRunner*>(&oRunner));
    ASSERT_EQ(code(oObject.GetInterface(s_strItem, pvInterface)), 0);
    EXPECT_EQ(pvInterface, static_cast<ITriggerPipeItem*>(&oRunner));
    ASSERT_EQ(code(oObject.GetInterface(s_strNamed, pvInterface)), 0);
    EXPECT_EQ(pvInterface, static_cast<INamedGraphObject*>(&oRunner));
}

TEST(RunnerInterfaceTest, SecondGenerationAnswersBothRunnables)
{
    cFlashRunner oRunner("runner");
    expect_interfaces(oRunner,
                      {s_strRunner, s_strRunnableNs, s_strObject, s_strNamed, s_strItem,
                       s_strSource, s_strRunnable},
                      {"active_runner.ant.streaming.vexo.iid", "class_info.ant.dava.vexo.iid"});

    IObject& oObject = static_cast<ITriggerPipeItem&>(oRunner);
    void* pvInterface = nullptr;
    ASSERT_EQ(code(oObject.GetInterface(s_strRunnableNs, pvInterface)), 0);
    // This class has two bases called IRunnable, one for each time unit. Each identifier must lead
    // to its own base, or a caller would reach the wrong Run.
    EXPECT_EQ(pvInterface, static_cast<vexo::base::flash::IRunnable*>(&oRunner));
    ASSERT_EQ(code(oObject.GetInterface(s_strRunnable, pvInterface)), 0);
    EXPECT_EQ(pvInterface, static_cast<IRunnable*>(&oRunner));
    ASSERT_EQ(code(oObject.GetInterface(s_strRunner, pvInterface)), 0);
    EXPECT_EQ(pvInterface, static_cast<IRunner*>(&oRunner));
}

// Both getters report RUN_UNSPECIFIED, although the second generation refuses the other activation
// types it is tested with and runs on RUN_TRIGGER. A caller therefore cannot learn that
// restriction from the getter.
TEST(RunnerInterfaceTest, NeitherOverridesTheActivationType)
{
    cAntRunner oAnt("a");
    cFlashRunner oFlash("f");
    const IRunner& oAntRunner = oAnt;
    const IRunner& oFlashRunner = oFlash;
    EXPECT_EQ(oAntRunner.GetActivationType(), IRunnable::RUN_UNSPECIFIED);
    EXPECT_EQ(oFlashRunner.GetActivationType(), IRunnable::RUN_UNSPECIFIED);
}

TEST(RunnerInterfaceTest, SharedThroughObjectPointers)
{
    auto pRunner = make_object_ptr<cFlashRunner>("shared");
    ASSERT_TRUE(pRunner);
    // Each pointer is made from the one before it and not from the concrete runner, so the chain
    // depends on every interface along the way leading on to the next.
    object_ptr<IRunner> pAsRunner(pRunner);
    ASSERT_TRUE(pAsRunner);
    object_ptr<ITriggerPipeItem> pAsItem(pAsRunner);
    ASSERT_TRUE(pAsItem);
    object_ptr<const INamedGraphObject> pNamed(pAsItem);
    ASSERT_TRUE(pNamed);
    EXPECT_EQ(name_of(*pNamed), "shared");
}

// Second generation: callback adaptation ----------------------------------

class FlashRunnerTest : public ::testing::Test
{
protected:
    cLogCapture m_oLog;
    // Test locals such as runners and probes are destroyed before the fixture's members, so
    // whatever holds this journal's address is gone before the journal is.
    cRunJournal m_oJournal;
};

TEST_F(FlashRunnerTest, MicrosecondFunctionGetsTruncatedMicroseconds)
{
    std::vector<tTimeStamp> vecTimes;
    cFlashRunner oRunner("runner", IRunnable::tRunFunction(
                                       [&](tTimeStamp tmTime) -> tResult
                                       {
                                           vecTimes.push_back(tmTime);
                                           return ERR_NOERROR;
                                       }));
    // Nanoseconds are divided by 1000 and cut toward zero: 5999 gives 5, -1999 gives -1 and not
    // -2, and both 999 and -999 give 0. Microsecond input arrives as it was given. The last value
    // is the largest whose nanosecond form, 9223372036854775000, still fits into 64 signed bits.
    const struct
    {
        bool bNanoseconds;
        std::int64_t nIn;
        tTimeStamp nExpected;
    } aCases[] = {{false, 5, 5},
                  {true, 5999, 5},
                  {true, -1999, -1},
                  {true, 1999, 1},
                  {true, 999, 0},
                  {true, -999, 0},
                  {false, -7, -7},
                  {true, 0, 0},
                  {false, INT64_C(9223372036854775), INT64_C(9223372036854775)}};
    for (const auto& sCase : aCases)
    {
        SCOPED_TRACE(std::to_string(sCase.nIn) + (sCase.bNanoseconds ? " ns" : " us"));
        vecTimes.clear();
        // The type of the first argument picks the overload, so the same number can be sent once
        // as microseconds and once as nanoseconds.
        const tResult nResult =
            sCase.bNanoseconds
                ? oRunner.Run(tNanoSeconds(sCase.nIn), IRunnable::RUN_TRIGGER, nullptr, 0)
                : oRunner.Run(tTimeStamp(sCase.nIn), IRunnable::RUN_TRIGGER, nullptr, 0);
        EXPECT_EQ(code(nResult), 0);
        // Fatal on purpose of the next line, which indexes the vector; it also rules out a
        // callback that runs twice for one trigger.
        ASSERT_EQ(vecTimes.size(), 1u);
        EXPECT_EQ(vecTimes[0], sCase.nExpected);
    }
}

TEST_F(FlashRunnerTest, NanosecondFunctionGetsTheTimeUnchanged)
{
    std::vector<std::int64_t> vecTimes;
    cFlashRunner oRunner("runner", cFlashRunner::tRunFunctionNs(
                                       [&](tNanoSeconds tmTime) -> tResult
                                       {
                                           vecTimes.push_back(tmTime.nCount);
                                           return ERR_NOERROR;
                                       }));
    const int nData = 3;
    EXPECT_EQ(code(oRunner.Run(tNanoSeconds(5999), IRunnable::RUN_TRIGGER, &nData, sizeof(nData))),
              0);
    EXPECT_EQ(code(oRunner.Run(tNanoSeconds(-1999), IRunnable::RUN_TRIGGER, nullptr, 0)), 0);
    EXPECT_EQ(code(oRunner.Run(tTimeStamp(5), IRunnable::RUN_TRIGGER, nullptr, 0)), 0);
    // 5999 and -1999 keep the part below a microsecond, while the microsecond call with 5 arrives
    // as 5 * 1000 = 5000.
    EXPECT_EQ(vecTimes, (std::vector<std::int64_t>{5999, -1999, 5000}));
}

TEST_F(FlashRunnerTest, RunnableCallbacksGetTypeDataAndSize)
{
    const int nData = 42;
    // The checks below compare this address, so the runnable has to receive the caller's own
    // pointer.
    const void* pvData = &nData;
    cAntProbe oAnt("ant", nullptr);
    cFlashProbe oFlash;
    cFlashRunner oAntRunner("ant", oAnt);
    cFlashRunner oFlashRunner("flash", oFlash);
    // Gives the time each probe should see for one input: 5999 ns reaches the older runnable as 5
    // and the newer one as 5999, while 5 us reaches them as 5 and 5000.
    const struct
    {
        bool bNanoseconds;
        std::int64_t nIn;
        std::int64_t nAntTime;
        std::int64_t nFlashTime;
    } aCases[] = {{true, 5999, 5, 5999}, {true, -1999, -1, -1999}, {false, 5, 5, 5000}};
    for (const auto& sCase : aCases)
    {
        SCOPED_TRACE(sCase.nIn);
        // The probes outlive the loop pass, so without clearing them the size checks below would
        // count calls of earlier cases.
        oAnt.m_vecCalls.clear();
        oFlash.m_vecCalls.clear();
        for (cFlashRunner* pRunner : {&oAntRunner, &oFlashRunner})
        {
            const tResult nResult =
                sCase.bNanoseconds
                    ? pRunner->Run(tNanoSeconds(sCase.nIn), IRunnable::RUN_TRIGGER, pvData, 4)
                    : pRunner->Run(tTimeStamp(sCase.nIn), IRunnable::RUN_TRIGGER, pvData, 4);
            EXPECT_EQ(code(nResult), 0);
        }
        ASSERT_EQ(oAnt.m_vecCalls.size(), 1u);
        ASSERT_EQ(oFlash.m_vecCalls.size(), 1u);
        // Both probes store the same tCall type, so one loop can check them, each against the time
        // in its own unit.
        for (const auto& sPair : {std::make_pair(oAnt.m_vecCalls[0], sCase.nAntTime),
                                  std::make_pair(oFlash.m_vecCalls[0], sCase.nFlashTime)})
        {
            EXPECT_EQ(sPair.first.nTime, sPair.second);
            EXPECT_EQ(sPair.first.nType, IRunnable::RUN_TRIGGER);
            EXPECT_EQ(sPair.first.pvData, pvData);
            EXPECT_EQ(sPair.first.nSize, 4u);
        }
    }
}

TEST_F(FlashRunnerTest, OnlyTriggerActivationRuns)
{
    cAntProbe oCallback("callback", &m_oJournal);
    cFlashRunner oRunner("runner", oCallback);
    // The sub-item is there so that the empty journal further down covers sub-items as well as the
    // callback.
    ASSERT_EQ(code(oRunner.RegisterSubItem(as_item(make_recording_item_ns("sub", &m_oJournal)),
                                           ITriggerPipeSource::Normal)),
              0);
    for (const auto eType :
         {IRunnable::RUN_UNSPECIFIED, IRunnable::RUN_TIMER, IRunnable::RUN_SIGNAL,
          IRunnable::RUN_THREAD, IRunnable::RUN_PUSH, IRunnable::RUN_USER})
    {
        SCOPED_TRACE(eType);
        for (const bool bNanoseconds : {false, true})
        {
            const tResult nResult = bNanoseconds
                                        ? oRunner.Run(tNanoSeconds(1000), eType, nullptr, 0)
                                        : oRunner.Run(tTimeStamp(1), eType, nullptr, 0);
            // Both overloads refuse the type themselves, and the description carries its numeric
            // value so that the caller can see what was passed.
            EXPECT_EQ(code(nResult), code(ERR_INVALID_ARG));
            EXPECT_EQ(std::string(nResult.GetDescription()),
                      "invalid activation type: " + std::to_string(eType));
        }
    }
    // Twelve refused runs, six types through two overloads, have left no trace: the check comes
    // before the callback and before the sub-items. The trigger run that follows proves that both
    // were reachable all along.
    EXPECT_TRUE(m_oJournal.Records().empty());
    EXPECT_EQ(code(oRunner.Run(tNanoSeconds(1000), IRunnable::RUN_TRIGGER, nullptr, 0)), 0);
    EXPECT_EQ(m_oJournal.Names(), (std::vector<std::string>{"callback", "sub"}));
}

TEST_F(FlashRunnerTest, SecondSetRunnableReplacesTheFirst)
{
    // The tests read the calls back from these probes, so the runner has to work with the caller's
    // objects and not with copies. They are declared before the runner and thus outlive it.
    cAntProbe oFirst("first", &m_oJournal);
    cFlashProbe oSecond;
    cFlashRunner oRunner("runner", oFirst);
    oRunner.SetRunnable(oSecond);
    EXPECT_EQ(code(oRunner.Run(tNanoSeconds(1), IRunnable::RUN_TRIGGER, nullptr, 0)), 0);
    EXPECT_TRUE(oFirst.m_vecCalls.empty());
    EXPECT_EQ(oSecond.m_vecCalls.size(), 1u);

    // Each of the four forms replaces whatever came before.
    int nMicro = 0;
    int nNano = 0;
    oRunner.SetRunnable(IRunnable::tRunFunction(
        [&](tTimeStamp) -> tResult
        {
            ++nMicro;
            return ERR_NOERROR;
        }));
    oRunner.SetRunnable(cFlashRunner::tRunFunctionNs(
        [&](tNanoSeconds) -> tResult
        {
            ++nNano;
            return ERR_NOERROR;
        }));
    // The microsecond function was replaced before any run, so nMicro stays 0. Setting one form
    // must also clear the other, or both counters would move here.
    EXPECT_EQ(code(oRunner.Run(tNanoSeconds(1), IRunnable::RUN_TRIGGER, nullptr, 0)), 0);
    EXPECT_EQ(nMicro, 0);
    EXPECT_EQ(nNano, 1);
    EXPECT_EQ(oSecond.m_vecCalls.size(), 1u);
    // Goes back from a function to a runnable that was used before. Its count rises from 0 to 1
    // while nNano stays at 1, so the function is no longer called.
    oRunner.SetRunnable(oFirst);
    EXPECT_EQ(code(oRunner.Run(tNanoSeconds(1), IRunnable::RUN_TRIGGER, nullptr, 0)), 0);
    EXPECT_EQ(nNano, 1);
    EXPECT_EQ(oFirst.m_vecCalls.size(), 1u);
}

TEST_F(FlashRunnerTest, FunctionCopiesAreOwnedAndDroppedWithTheirReplacement)
{
    // The token stands for whatever a callback captures. The weak pointer expires once the last
    // copy of the capturing function is gone, which shows when the runner lets go of it.
    auto pToken = std::make_shared<int>(0);
    std::weak_ptr<int> pWatch = pToken;
    {
        cFlashRunner oRunner("runner", IRunnable::tRunFunction([pToken](tTimeStamp) -> tResult
                                                               { return ERR_NOERROR; }));
        pToken.reset();
        // The runner's copy keeps the capture alive.
        EXPECT_FALSE(pWatch.expired());
        // The new function has the other time unit. The old one must be destroyed at this moment,
        // not merely ignored, or its captures would live as long as the runner.
        oRunner.SetRunnable(
            cFlashRunner::tRunFunctionNs([](tNanoSeconds) -> tResult { return ERR_NOERROR; }));
        EXPECT_TRUE(pWatch.expired());

        auto pSecond = std::make_shared<int>(0);
        pWatch = pSecond;
        oRunner.SetRunnable(cFlashRunner::tRunFunctionNs([pSecond](tNanoSeconds) -> tResult
                                                         { return ERR_NOERROR; }));
        pSecond.reset();
        EXPECT_FALSE(pWatch.expired());
    }
    // The second function was never replaced, so it is the runner's destructor that releases it at
    // the end of the block.
    EXPECT_TRUE(pWatch.expired());
}

TEST_F(FlashRunnerTest, SubItemsRunAfterTheCallbackInPriorityOrder)
{
    cAntProbe oCallback("callback", &m_oJournal);
    cFlashRunner oRunner("runner", oCallback);
    // The items are registered out of order and two share priority 50, so neither plain
    // registration order nor an unstable sort would give the expected sequence every time.
    const struct
    {
        const char* strName;
        tUInt32 nPrio;
    } aSubs[] = {{"n1", 50}, {"top", 100}, {"n2", 50}, {"low", 1}};
    for (const auto& sSub : aSubs)
    {
        ASSERT_EQ(
            code(oRunner.RegisterSubItem(as_item(make_recording_item_ns(sSub.strName, &m_oJournal)),
                                         static_cast<ITriggerPipeSource::tPriority>(sSub.nPrio))),
            0);
    }
    EXPECT_EQ(code(oRunner.Run(tNanoSeconds(7000), IRunnable::RUN_TRIGGER, nullptr, 0)), 0);
    // Higher priority runs first and equal priorities keep their registration order: 100 (top),
    // then 50 and 50 (n1 before n2), then 1 (low). The callback comes ahead of them all.
    EXPECT_EQ(m_oJournal.Names(), (std::vector<std::string>{"callback", "top", "n1", "n2", "low"}));
    for (const auto& sRecord : m_oJournal.Records())
    {
        SCOPED_TRACE(sRecord.strName);
        EXPECT_EQ(sRecord.nType, IRunnable::RUN_TRIGGER);
        // The callback is an older runnable and sees 7000 / 1000 = 7, while the sub-items take
        // nanoseconds and see 7000. One run thus serves both units.
        EXPECT_EQ(sRecord.nTime, sRecord.bNanoseconds ? 7000 : 7);
    }

    // The sub-item operations are the item's.
    object_enum<const ITriggerPipeItem> lstSubs;
    EXPECT_EQ(code(oRunner.GetSubItems(lstSubs)), 0);
    std::vector<std::string> vecNames;
    for (const auto& pSub : lstSubs)
    {
        // The object_ptr made here is a temporary that lasts until the end of the statement. That
        // is long enough, because name_of returns its own string.
        vecNames.push_back(name_of(*object_ptr<const INamedGraphObject>(pSub)));
    }
    EXPECT_EQ(vecNames, (std::vector<std::string>{"top", "n1", "n2", "low"}));
}

TEST_F(FlashRunnerTest, WithoutCallbackOnlyTheSubItemsRun)
{
    // A runner without a callback is a valid state and its run succeeds. That differs from setting
    // an empty function, which counts as a failure. The missing name reads as an empty string, the
    // missing parent as ERR_NOT_INITIALIZED.
    cFlashRunner oUnnamed;
    EXPECT_EQ(name_of(oUnnamed), "");
    const IObject* pParent = nullptr;
    EXPECT_EQ(code(oUnnamed.GetParent(pParent)), code(ERR_NOT_INITIALIZED));
    oUnnamed.RegisterSubItem(as_item(make_recording_item("sub", &m_oJournal)),
                             ITriggerPipeSource::Normal);
    EXPECT_EQ(code(oUnnamed.Run(tNanoSeconds(3000), IRunnable::RUN_TRIGGER, nullptr, 0)), 0);
    EXPECT_EQ(m_oJournal.Names(), std::vector<std::string>{"sub"});
}

TEST_F(FlashRunnerTest, SecondGenerationSubRunnerGetsNanoseconds)
{
    std::vector<std::int64_t> vecTimes;
    auto pSub = make_object_ptr<cFlashRunner>("sub", cFlashRunner::tRunFunctionNs(
                                                         [&](tNanoSeconds tmTime) -> tResult
                                                         {
                                                             vecTimes.push_back(tmTime.nCount);
                                                             return ERR_NOERROR;
                                                         }));
    cFlashRunner oRunner("runner");
    ASSERT_EQ(code(oRunner.RegisterSubItem(as_item(pSub), ITriggerPipeSource::Normal)), 0);
    EXPECT_EQ(code(oRunner.Run(tNanoSeconds(5999), IRunnable::RUN_TRIGGER, nullptr, 0)), 0);
    // Had the time passed through microseconds between the two runners, it would arrive as 5000
    // instead of 5999.
    EXPECT_EQ(vecTimes, std::vector<std::int64_t>{5999});
}

// A microsecond run is the run of its nanoseconds, for every callback form
// and sub-item, also where the nanoseconds wrap.
TEST_F(FlashRunnerTest, MicrosecondRunIsTheRunOfItsNanoseconds)
{
    // nLimit is 9223372036854775, the largest microsecond value whose nanoseconds fit into 64
    // signed bits. The values just inside the limit convert exactly, while those one step beyond
    // it, like INT64_MAX, wrap around.
    const tTimeStamp nLimit = INT64_MAX / 1000;
    const tTimeStamp aTimes[] = {5, -7, nLimit, -nLimit, nLimit + 1, -nLimit - 1, INT64_MAX, INT64_MIN};
    // False stands for an item that takes microseconds and true for one that takes nanoseconds, so
    // the mixes are older alone, newer alone and both together.
    const std::vector<std::vector<bool>> vecSubs = {{false}, {true}, {false, true}};
    std::vector<std::int64_t> vecTimes;
    cFlashRunner oMicro("micro", IRunnable::tRunFunction(
                                     [&](tTimeStamp tmTime) -> tResult
                                     {
                                         vecTimes.push_back(tmTime);
                                         return ERR_NOERROR;
                                     }));
    cFlashRunner oNano("nano", cFlashRunner::tRunFunctionNs(
                                   [&](tNanoSeconds tmTime) -> tResult
                                   {
                                       vecTimes.push_back(tmTime.nCount);
                                       return ERR_NOERROR;
                                   }));
    for (const std::vector<bool>& vecNewer : vecSubs)
    {
        // Created anew for each mix, then registered with one runner after the other.
        std::vector<object_ptr<ITriggerPipeItem>> vecItems;
        for (const bool bNewer : vecNewer)
        {
            vecItems.push_back(bNewer ? as_item(make_recording_item_ns("newer", &m_oJournal))
                                      : as_item(make_recording_item("older", &m_oJournal)));
        }
        for (cFlashRunner* pRunner : {&oMicro, &oNano})
        {
            for (const auto& pItem : vecItems)
            {
                ASSERT_EQ(code(pRunner->RegisterSubItem(pItem, ITriggerPipeSource::Normal)), 0);
            }
            for (const tTimeStamp tmTime : aTimes)
            {
                SCOPED_TRACE(name_of(*pRunner) + " " + std::to_string(tmTime) + " us, " +
                             std::to_string(vecNewer.size()) + " sub-items");
                // Multiplied as unsigned because signed overflow is undefined in C++, whereas
                // unsigned arithmetic wraps. For nLimit + 1 the product 9223372036854776000 turns
                // into -9223372036854775616 when read as signed, and INT64_MAX ends up as -1000.
                const std::int64_t nNanoseconds =
                    static_cast<std::int64_t>(static_cast<std::uint64_t>(tmTime) * 1000u);
                vecTimes.clear();
                m_oJournal.Clear();
                EXPECT_EQ(code(pRunner->Run(tmTime, IRunnable::RUN_TRIGGER, nullptr, 0)), 0);
                // The microsecond callback gets the wrapped nanoseconds divided by 1000, not the
                // time that was passed in. INT64_MAX becomes -1000 ns and so arrives as -1, while
                // 5 becomes 5000 and comes back as 5.
                EXPECT_EQ(vecTimes, std::vector<std::int64_t>{pRunner == &oMicro ? nNanoseconds / 1000
                                                                                 : nNanoseconds});
                const auto vecRecords = m_oJournal.Records();
                ASSERT_EQ(vecRecords.size(), vecNewer.size());
                for (const auto& sRecord : vecRecords)
                {
                    // Each item must be called through the form it supports: the newer one with
                    // nanoseconds, the older one with microseconds.
                    EXPECT_EQ(sRecord.bNanoseconds, sRecord.strName == "newer");
                    EXPECT_EQ(sRecord.nTime, sRecord.bNanoseconds ? nNanoseconds : nNanoseconds / 1000);
                }
            }
            // The two runners live through all the mixes, so items left registered would run again
            // in the next mix and upset the record count.
            for (const auto& pItem : vecItems)
            {
                ASSERT_EQ(code(pRunner->UnregisterSubItem(pItem)), 0);
            }
        }
    }
}

TEST_F(FlashRunnerTest, FailingCallbackGoesToTheHandlerAndSubItemsStillRun)
{
    const struct
    {
        const char* strLabel;
        // A callback can fail by returning an error or by throwing. The runner has to treat both
        // alike, so an exception must not leave Run.
        std::function<tResult()> fnFailure;
    } aCases[] = {
        {"result", []() -> tResult { return ERR_FAILED; }},
        {"exception", []() -> tResult { throw std::runtime_error("boom"); }},
    };
    // Both function forms, and an empty function of each, which fails too.
    const struct
    {
        const char* strLabel;
        bool bNanoseconds;
        bool bEmpty;
    } aForms[] = {
        {"microseconds", false, false},
        {"nanoseconds", true, false},
        {"empty microseconds", false, true},
        {"empty nanoseconds", true, true},
    };
    for (const auto& sForm : aForms)
    {
        for (const auto& sCase : aCases)
        {
            // An empty function never reaches fnFailure, so the second case would repeat the
            // first. The address comparison works because sCase is a reference into aCases.
            if (sForm.bEmpty && &sCase != &aCases[0])
            {
                continue;
            }
            SCOPED_TRACE(std::string(sForm.strLabel) + " " + sCase.strLabel);
            // Log and journal belong to the fixture and collect across all combinations, so the
            // counts below need a fresh start each time.
            m_oLog.Clear();
            m_oJournal.Clear();
            cFlashRunner oRunner("runner");
            if (sForm.bNanoseconds)
            {
                // The lambda refers to sCase of this loop pass. The runner that keeps it is
                // created and destroyed within the same pass.
                oRunner.SetRunnable(sForm.bEmpty ? cFlashRunner::tRunFunctionNs()
                                                 : cFlashRunner::tRunFunctionNs([&](tNanoSeconds)
                                                                                { return sCase.fnFailure(); }));
            }
            else
            {
                oRunner.SetRunnable(sForm.bEmpty ? IRunnable::tRunFunction()
                                                 : IRunnable::tRunFunction([&](tTimeStamp)
                                                                           { return sCase.fnFailure(); }));
            }
            oRunner.RegisterSubItem(as_item(make_recording_item_ns("sub", &m_oJournal)),
                                    ITriggerPipeSource::Normal);
            // Run reports success although the callback failed: the error goes to the handler and
            // is not returned, so callers cannot detect it from the result.
            EXPECT_EQ(code(oRunner.Run(tNanoSeconds(1), IRunnable::RUN_TRIGGER, nullptr, 0)), 0);
            EXPECT_EQ(code(oRunner.Run(tTimeStamp(1), IRunnable::RUN_TRIGGER, nullptr, 0)), 0);
            EXPECT_EQ(m_oJournal.Names(), (std::vector<std::string>{"sub", "sub"}));
            // One stop for each of the two runs, with neither overload reporting twice or staying
            // silent.
            EXPECT_EQ(stops_for(m_oLog, "runner"), 2u);
        }
    }
}

TEST_F(FlashRunnerTest, ErrorSourceFollowsTheLastNamingStep)
{
    // The item serves as a parent and is never run, hence no journal. It is declared out here
    // because the runners get a raw pointer to it and must not outlive it.
    auto pGraph = make_recording_item("graph", nullptr);
    const INamedGraphObject* pNamedGraph = pGraph.Get();
    // The source is fixed by the last naming step. SetName leaves the bare name, even when a
    // parent is already set ("renamed"), while SetParent joins the parent's name and the current
    // one ("graph.renamed"). With parent, name, parent the final step gives "graph.late".
    const struct
    {
        const char* strLabel;
        std::vector<std::string> vecSteps; // "name:<x>", "parent"
        const char* strSource;
    } aCases[] = {
        {"unnamed", {}, "trigger_pipe_item"},
        {"name", {"name:runner"}, "runner"},
        {"parent then name", {"parent", "name:renamed"}, "renamed"},
        {"name then parent", {"name:renamed", "parent"}, "graph.renamed"},
        {"parent, name, parent", {"parent", "name:late", "parent"}, "graph.late"},
    };
    for (const auto& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strLabel);
        m_oLog.Clear();
        cFlashRunner oRunner;
        oRunner.SetRunnable(
            cFlashRunner::tRunFunctionNs([](tNanoSeconds) -> tResult { return ERR_FAILED; }));
        for (const std::string& strStep : sCase.vecSteps)
        {
            if (strStep == "parent")
            {
                EXPECT_EQ(code(oRunner.SetParent(pNamedGraph)), 0);
            }
            else
            {
                // Skips the five characters of "name:", so "name:runner" passes "runner". The
                // temporary string lives until the call has returned.
                EXPECT_EQ(code(oRunner.SetName(strStep.substr(5).c_str())), 0);
            }
        }
        oRunner.Run(tNanoSeconds(0), IRunnable::RUN_TRIGGER, nullptr, 0);
        EXPECT_EQ(stops_for(m_oLog, sCase.strSource), 1u);
        // Together with the line above this shows that the failure was reported under no other
        // name, for example one left from an earlier step.
        EXPECT_EQ(all_stops(m_oLog), 1u);
    }
}

TEST_F(FlashRunnerTest, NameAndParentAreTheItems)
{
    auto pGraph = make_recording_item("graph", nullptr);
    const INamedGraphObject* pNamedGraph = pGraph.Get();
    cFlashRunner oRunner("runner");
    EXPECT_EQ(name_of(oRunner), "runner");
    EXPECT_EQ(code(oRunner.SetParent(pNamedGraph)), 0);
    const IObject* pParent = nullptr;
    EXPECT_EQ(code(oRunner.GetParent(pParent)), 0);
    // The very pointer that was set has to come back, not merely an object with the same name.
    EXPECT_EQ(pParent, pNamedGraph);
    // Null is a valid argument here and removes the parent, after which GetParent answers as it
    // does for a runner that never had one. SetName treats null differently: it fails and leaves
    // the name alone.
    EXPECT_EQ(code(oRunner.SetParent(nullptr)), 0);
    EXPECT_EQ(code(oRunner.GetParent(pParent)), code(ERR_NOT_INITIALIZED));
    EXPECT_EQ(code(oRunner.SetName(nullptr)), code(ERR_POINTER));
    EXPECT_EQ(name_of(oRunner), "runner");

    // The constructor has no result to return, so a null name shows up merely as an empty one.
    cFlashRunner oNameless(nullptr);
    EXPECT_EQ(name_of(oNameless), "");
}

// Two triggers on two threads run the callback at the same time: the
// runner adds no lock of its own.
TEST_F(FlashRunnerTest, ConcurrentTriggersRunTheCallbackConcurrently)
{
    std::mutex oMutex;
    std::condition_variable oInside;
    int nInside = 0;
    bool bMet = false;
    cFlashRunner oRunner("runner", cFlashRunner::tRunFunctionNs(
                                       [&](tNanoSeconds) -> tResult
                                       {
                                           // This lock belongs to the test and guards nInside and
                                           // bMet. Waiting on the condition releases it, so the
                                           // other thread can enter the callback in the meantime.
                                           std::unique_lock<std::mutex> oLock(oMutex);
                                           ++nInside;
                                           oInside.notify_all();
                                           // A deadlock guard, not a speed check.
                                           if (oInside.wait_for(oLock, std::chrono::seconds(30),
                                                                [&] { return nInside == 2; }))
                                           {
                                               bMet = true;
                                           }
                                           return ERR_NOERROR;
                                       }));
    std::thread oOther([&] { oRunner.Run(tNanoSeconds(1), IRunnable::RUN_TRIGGER, nullptr, 0); });
    oRunner.Run(tNanoSeconds(2), IRunnable::RUN_TRIGGER, nullptr, 0);
    // Must come before bMet is read and before the locals go out of scope, because the other
    // thread uses them by reference.
    oOther.join();
    EXPECT_TRUE(bMet);
}

// First generation ----------------------------------------------------------

class AntRunnerTest : public ::testing::Test
{
protected:
    cLogCapture m_oLog;
    cRunJournal m_oJournal;
};

// The list includes types that the second generation refuses. Here the type is not checked, and it
// reaches both the callback and the sub-item along with the time, data pointer and size.
TEST_F(AntRunnerTest, EveryActivationTypeReachesTheRunnableUnchanged)
{
    cAntProbe oCallback("callback", &m_oJournal);
    cAntRunner oRunner("runner", oCallback);
    oRunner.RegisterSubItem(as_item(make_recording_item("sub", &m_oJournal)),
                            ITriggerPipeSource::Normal);
    const int nData = 0;
    for (const auto eType : {IRunnable::RUN_TIMER, IRunnable::RUN_TRIGGER,
                             IRunnable::RUN_UNSPECIFIED, IRunnable::RUN_USER})
    {
        SCOPED_TRACE(eType);
        oCallback.m_vecCalls.clear();
        m_oJournal.Clear();
        // The time is negative and the size is smaller than the int behind the pointer. Both must
        // come out as given, since the runner does not interpret them.
        EXPECT_EQ(code(oRunner.Run(-5, eType, &nData, 2)), 0);
        ASSERT_EQ(oCallback.m_vecCalls.size(), 1u);
        EXPECT_EQ(oCallback.m_vecCalls[0].nTime, -5);
        EXPECT_EQ(oCallback.m_vecCalls[0].nType, static_cast<std::uint32_t>(eType));
        EXPECT_EQ(oCallback.m_vecCalls[0].pvData, &nData);
        EXPECT_EQ(oCallback.m_vecCalls[0].nSize, 2u);
        const auto vecRecords = m_oJournal.Records();
        ASSERT_EQ(vecRecords.size(), 2u);
        // Index 1 is the sub-item because the callback writes its entry first, and the journal was
        // cleared at the start of this pass.
        EXPECT_EQ(vecRecords[1].strName, "sub");
        EXPECT_EQ(vecRecords[1].nTime, -5);
        EXPECT_EQ(vecRecords[1].nType, static_cast<std::uint32_t>(eType));
    }
}

TEST_F(AntRunnerTest, NameOnlyRunsTheDoNothingCallbackAndTheSubItems)
{
    cAntRunner oRunner("runner");
    EXPECT_EQ(name_of(oRunner), "runner");
    // The item with the lower priority is registered first, so the expected order "us", "ns" can
    // come from the priorities alone.
    oRunner.RegisterSubItem(as_item(make_recording_item_ns("ns", &m_oJournal)),
                            ITriggerPipeSource::Lower);
    oRunner.RegisterSubItem(as_item(make_recording_item("us", &m_oJournal)),
                            ITriggerPipeSource::Higher);
    EXPECT_EQ(code(oRunner.Run(9, IRunnable::RUN_TRIGGER, nullptr, 0)), 0);
    EXPECT_EQ(m_oJournal.Names(), (std::vector<std::string>{"us", "ns"}));
    for (const auto& sRecord : m_oJournal.Records())
    {
        SCOPED_TRACE(sRecord.strName);
        // The first generation hands on microseconds.
        EXPECT_FALSE(sRecord.bNanoseconds);
        EXPECT_EQ(sRecord.nTime, 9);
    }
    // Having no callback is not an error, so nothing may reach the handler.
    EXPECT_EQ(all_stops(m_oLog), 0u);
}

TEST_F(AntRunnerTest, SetRunnableReplacesTheCallback)
{
    cAntProbe oFirst("first", &m_oJournal);
    cAntProbe oSecond("second", &m_oJournal);
    cAntRunner oRunner("runner");
    oRunner.SetRunnable(oFirst);
    oRunner.SetRunnable(oSecond);
    EXPECT_EQ(code(oRunner.Run(1, IRunnable::RUN_TRIGGER, nullptr, 0)), 0);
    // Both probes write into the same journal, so a call that still went to the first one would
    // appear next to "second".
    EXPECT_EQ(m_oJournal.Names(), std::vector<std::string>{"second"});
}

TEST_F(AntRunnerTest, FailingCallbackGoesToTheHandlerAndSubItemsStillRun)
{
    // The probe records the call before it returns ERR_FAILED, so the journal shows that the
    // callback ran and the log shows that its failure was reported.
    cAntProbe oCallback("callback", &m_oJournal, ERR_FAILED);
    cAntRunner oRunner("runner", oCallback);
    oRunner.RegisterSubItem(as_item(make_recording_item("sub", &m_oJournal)),
                            ITriggerPipeSource::Normal);
    EXPECT_EQ(code(oRunner.Run(1, IRunnable::RUN_TIMER, nullptr, 0)), 0);
    EXPECT_EQ(m_oJournal.Names(), (std::vector<std::string>{"callback", "sub"}));
    EXPECT_EQ(stops_for(m_oLog, "runner"), 1u);
}

TEST_F(AntRunnerTest, ErrorSourceIsTheFullNameOfTheLastNamingStep)
{
    auto pOuter = make_recording_item("outer", nullptr);
    auto pGraph = make_recording_item("graph", nullptr);
    const INamedGraphObject* pNamedOuter = pOuter.Get();
    // The chain outer, graph is complete before any runner is attached, so the full path is
    // available when a runner takes over its parent's name.
    pGraph->SetParent(pNamedOuter);
    const INamedGraphObject* pNamedGraph = pGraph.Get();
    // Unlike the second generation, a name set after the parent keeps the path: "parent then name"
    // gives "outer.graph.renamed" and not just "renamed". Removing the parent also updates the
    // source, which falls back to "runner".
    const struct
    {
        const char* strLabel;
        std::vector<std::string> vecSteps;
        const char* strSource;
    } aCases[] = {
        {"constructed", {}, "runner"},
        {"parent then name", {"parent", "name:renamed"}, "outer.graph.renamed"},
        {"name then parent", {"name:renamed", "parent"}, "outer.graph.renamed"},
        {"parent", {"parent"}, "outer.graph.runner"},
        {"parent removed", {"parent", "unparent"}, "runner"},
    };
    // Shared by all the runners below and always failing. It has no journal because these cases
    // are judged by the log alone.
    cAntProbe oCallback("callback", nullptr, ERR_FAILED);
    for (const auto& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strLabel);
        m_oLog.Clear();
        // The name given here is already enough for a handler: the "constructed" case takes no
        // further step and still reports as "runner".
        cAntRunner oRunner("runner", oCallback);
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
                EXPECT_EQ(code(oRunner.SetName(strStep.substr(5).c_str())), 0);
            }
        }
        oRunner.Run(0, IRunnable::RUN_TRIGGER, nullptr, 0);
        EXPECT_EQ(stops_for(m_oLog, sCase.strSource), 1u);
        EXPECT_EQ(all_stops(m_oLog), 1u);
    }
}

TEST_F(AntRunnerTest, RefusedNameIsReportedWithItsPositionAndKeepsTheOld)
{
    cAntProbe oCallback("callback", nullptr, ERR_FAILED);
    cAntRunner oRunner("runner", oCallback);
    const tResult nResult = oRunner.SetName(nullptr);
    EXPECT_EQ(code(nResult), code(ERR_POINTER));
    // The result also names the function that refused the call, so the error can be traced to
    // SetName and not just to a null pointer somewhere.
    EXPECT_EQ(std::string(nResult.GetFunction()), "SetName");
    EXPECT_EQ(name_of(oRunner), "runner");
    // The handler is not renewed either.
    oRunner.Run(0, IRunnable::RUN_TRIGGER, nullptr, 0);
    EXPECT_EQ(stops_for(m_oLog, "runner"), 1u);

    // A runner constructed with a refused name has no handler and drops
    // failures.
    m_oLog.Clear();
    // The null name is refused during construction, and the constructor cannot report it. The
    // callback still runs and fails, but Run returns success and nothing is logged.
    cAntRunner oNameless(nullptr, oCallback);
    EXPECT_EQ(code(oNameless.Run(0, IRunnable::RUN_TRIGGER, nullptr, 0)), 0);
    EXPECT_EQ(all_stops(m_oLog), 0u);
    // One call came from each runner. This proves that the second callback did run and fail, so
    // the empty log means a dropped failure and not a skipped callback.
    EXPECT_EQ(oCallback.m_vecCalls.size(), 2u);
}

TEST_F(AntRunnerTest, RegistrationRefusesALoop)
{
    auto pA = make_object_ptr<cAntRunner>("A");
    auto pB = make_object_ptr<cAntRunner>("B");
    ASSERT_EQ(code(pA->RegisterSubItem(as_item(pB), ITriggerPipeSource::Normal)), 0);
    // A already runs B, so adding A below B would make each trigger go round without end. The
    // refusal happens at registration, before any run.
    EXPECT_EQ(code(pB->RegisterSubItem(as_item(pA), ITriggerPipeSource::Normal)),
              code(ERR_OUT_OF_RANGE));
    // Succeeds because the refused call left the first registration in place.
    EXPECT_EQ(code(pA->UnregisterSubItem(as_item(pB))), 0);
}

} // namespace
