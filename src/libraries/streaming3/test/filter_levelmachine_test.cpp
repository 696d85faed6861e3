// The filter level machine over a stand-in that records its stage
// operations and can make one of them fail or throw: the sequence of every
// change, where a failing step leaves the state with its trace, and the
// refusal of a state that no filter has.
#include <vexostreaming3/filter_levelmachine.h>

#include "support/result_code.h"
#include "support/result_text.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using vexo::streaming::ant::cFilterLevelmachine;
using vexo::streaming::ant::IFilter;
using vexo_streaming_test::code;
using vexo_streaming_test::first_message;
using vexo_streaming_test::trace_of;

typedef IFilter::tFilterState tState;
typedef std::vector<std::string> tCalls;

// Short names in rising order, from Shutdown up to Running, so that the tables below read as steps
// up and down a ladder.
constexpr tState s0 = tState::State_Shutdown;
constexpr tState s1 = tState::State_Constructed;
constexpr tState s2 = tState::State_Initialized;
constexpr tState s3 = tState::State_Ready;
constexpr tState s4 = tState::State_Running;

// Uses the number because several stage names share a value: StageNormal and StagePreConnect are
// both 1, so either one gives "Init1" for an Init step.
std::string stage_name(cFilterLevelmachine::tInitStage eStage)
{
    return std::to_string(static_cast<int>(eStage));
}

// All four stage operations end in Step, which notes the call and then applies the fault if the
// name matches. A test sets a fault, calls SetLevel and compares m_vecCalls with the expected
// sequence.
class cRecordingMachine : public cFilterLevelmachine
{
public:
    enum tFault
    {
        None,
        Fail,
        Throw
    };

    using cFilterLevelmachine::SetLevel;

    // Holds one fault at a time; a second call replaces the first. The name has to be spelled as
    // Step receives it, such as "Init1" or "Stop", since a name that matches no step has no
    // effect.
    void SetFault(const std::string& strStep, tFault eFault)
    {
        m_strFaultStep = strStep;
        m_eFault = eFault;
    }

    /// Moves to @p eStart without a fault and forgets the calls.
    void Begin(tState eStart)
    {
        // The fault is set aside during the approach, which may itself pass through the faulty
        // step, and is put back before the change under test.
        const tFault eFault = m_eFault;
        m_eFault = None;
        ASSERT_EQ(code(SetLevel(eStart)), 0);
        m_eFault = eFault;
        m_vecCalls.clear();
    }

    tCalls m_vecCalls;

protected:
    tResult Init(tInitStage eStage) override { return Step("Init" + stage_name(eStage)); }
    tResult Start() override { return Step("Start"); }
    tResult Stop() override { return Step("Stop"); }
    tResult Shutdown(tInitStage eStage) override { return Step("Shutdown" + stage_name(eStage)); }

private:
    tResult Step(const std::string& strStep)
    {
        // Noted before the fault is applied, so the step that fails or throws is the last entry in
        // the list.
        m_vecCalls.push_back(strStep);
        if (strStep == m_strFaultStep && m_eFault == Fail)
        {
            // The step name is also given as the function name, which makes it the first entry of
            // the trace that the tests compare.
            return tResult(ERR_FAILED, (strStep + " refused").c_str(), 7, "step.cpp",
                           strStep.c_str());
        }
        if (strStep == m_strFaultStep && m_eFault == Throw)
        {
            throw std::runtime_error(strStep + " threw");
        }
        return ERR_NOERROR;
    }

    std::string m_strFaultStep;
    tFault m_eFault = None;
};

/// The machine's own stage operations only.
class cPlainMachine : public cFilterLevelmachine
{
public:
    using cFilterLevelmachine::SetLevel;
};

std::string text(tState eState)
{
    return std::to_string(static_cast<int>(eState));
}

TEST(FilterLevelMachineTest, StagesAndStatesHaveTheirValues)
{
    EXPECT_EQ(cFilterLevelmachine::StageFirst, 0);
    EXPECT_EQ(cFilterLevelmachine::StageNormal, 1);
    EXPECT_EQ(cFilterLevelmachine::StagePreConnect, 1);
    EXPECT_EQ(cFilterLevelmachine::StageGraphReady, 2);
    EXPECT_EQ(cFilterLevelmachine::StagePostConnect, 2);
    EXPECT_EQ(sizeof(cFilterLevelmachine::tInitStage), 1u);
    EXPECT_EQ(sizeof(tState), 1u);
    // A new machine starts at Shutdown, which is why the tests can begin a climb without any
    // setup.
    EXPECT_EQ(cRecordingMachine().GetLevel(), s0);
}

TEST(FilterLevelMachineTest, EveryChangeStepsThroughItsStagesInOrder)
{
    struct tCase
    {
        tState eFrom;
        tState eTo;
        tCalls vecCalls;
    };
    // Climbing to s4 runs Init0, Init1, Init2 and Start, and the way down mirrors it with Stop,
    // Shutdown2, Shutdown1 and Shutdown0. Partial moves run just the steps in between: s4 to s2 is
    // Stop and Shutdown2. A change to the current state runs nothing.
    const tCase aCases[] = {
        {s0, s4, {"Init0", "Init1", "Init2", "Start"}},
        {s4, s0, {"Stop", "Shutdown2", "Shutdown1", "Shutdown0"}},
        {s0, s1, {"Init0"}},
        {s1, s3, {"Init1", "Init2"}},
        {s3, s4, {"Start"}},
        {s4, s3, {"Stop"}},
        {s3, s2, {"Shutdown2"}},
        {s2, s1, {"Shutdown1"}},
        {s1, s0, {"Shutdown0"}},
        {s4, s2, {"Stop", "Shutdown2"}},
        {s0, s0, {}},
        {s3, s3, {}},
        {s4, s4, {}},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(text(sCase.eFrom) + " to " + text(sCase.eTo));
        cRecordingMachine oMachine;
        // Begin clears the calls of the approach, so for s4 to s3 the list holds only "Stop" and
        // not the climb to s4.
        oMachine.Begin(sCase.eFrom);
        EXPECT_EQ(code(oMachine.SetLevel(sCase.eTo)), 0);
        EXPECT_EQ(oMachine.GetLevel(), sCase.eTo);
        EXPECT_EQ(oMachine.m_vecCalls, sCase.vecCalls);
    }
}

TEST(FilterLevelMachineTest, AFailingStepEndsTheChangeWhereItStandsWithItsTrace)
{
    struct tCase
    {
        const char* strName;
        tState eFrom;
        tState eTo;
        const char* strStep;
        cRecordingMachine::tFault eFault;
        // The last state reached in full. From s0 to s4 with Init1 failing, Init0 has already
        // brought the machine to s1, so it stays there and is not rolled back.
        tState eStaysAt;
        tCalls vecCalls;
        std::string strMessage;
        std::vector<std::string> vecTrace;
    };
    // The empty first entry is a placeholder for the failing step, filled in for each case below.
    // A thrown exception has no result from the step itself, so its trace begins at
    // DispatchMethod.
    const std::vector<std::string> vecFailed = {"", "DispatchMethod", "ChangeLevel", "SetLevel"};
    const std::vector<std::string> vecThrown = {"DispatchMethod", "ChangeLevel", "SetLevel"};
    const tCase aCases[] = {
        {"Init(StageNormal) fails on the way up", s0, s4, "Init1", cRecordingMachine::Fail, s1,
         {"Init0", "Init1"}, "Init1 refused", vecFailed},
        {"Stop fails on the way down", s4, s0, "Stop", cRecordingMachine::Fail, s4, {"Stop"},
         "Stop refused", vecFailed},
        {"Start fails", s0, s4, "Start", cRecordingMachine::Fail, s3,
         {"Init0", "Init1", "Init2", "Start"}, "Start refused", vecFailed},
        {"Shutdown(StageFirst) throws", s2, s0, "Shutdown0", cRecordingMachine::Throw, s1,
         {"Shutdown1", "Shutdown0"}, "exception: Shutdown0 threw", vecThrown},
        {"Init(StageFirst) throws", s0, s2, "Init0", cRecordingMachine::Throw, s0, {"Init0"},
         "exception: Init0 threw", vecThrown},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strName);
        cRecordingMachine oMachine;
        oMachine.Begin(sCase.eFrom);
        // Set after Begin, so the fault hits only the change under test.
        oMachine.SetFault(sCase.strStep, sCase.eFault);

        const tResult oResult = oMachine.SetLevel(sCase.eTo);

        EXPECT_EQ(code(oResult), code(ERR_FAILED));
        EXPECT_EQ(first_message(oResult), sCase.strMessage);
        // A copy, because the table is const. For the first case the placeholder becomes "Init1",
        // giving Init1, DispatchMethod, ChangeLevel, SetLevel.
        std::vector<std::string> vecTrace = sCase.vecTrace;
        if (!vecTrace.empty() && vecTrace[0].empty())
        {
            vecTrace[0] = sCase.strStep;
        }
        EXPECT_EQ(trace_of(oResult), vecTrace) << oResult.GetDescription();
        EXPECT_EQ(oMachine.GetLevel(), sCase.eStaysAt);
        EXPECT_EQ(oMachine.m_vecCalls, sCase.vecCalls);
    }
}

// A failed change leaves the machine usable: the next SetLevel goes on from the state that was
// reached.
TEST(FilterLevelMachineTest, ALaterChangeRunsTheFailedStepAgain)
{
    cRecordingMachine oMachine;
    oMachine.SetFault("Init1", cRecordingMachine::Fail);
    EXPECT_EQ(code(oMachine.SetLevel(s4)), code(ERR_FAILED));
    EXPECT_EQ(oMachine.GetLevel(), s1);

    // An empty name with None lifts the fault, and the cleared list then holds only the second
    // attempt.
    oMachine.SetFault("", cRecordingMachine::None);
    oMachine.m_vecCalls.clear();
    EXPECT_EQ(code(oMachine.SetLevel(s4)), 0);
    // Init0 is missing because it succeeded the first time and the machine stayed at s1. Init1
    // runs again because its failure did not advance the state.
    EXPECT_EQ(oMachine.m_vecCalls, (tCalls{"Init1", "Init2", "Start"}));
}

TEST(FilterLevelMachineTest, AStateAboveRunningIsRefusedBeforeAnyStep)
{
    for (const tState eStart : {s0, s3, s4})
    {
        // 5 is the first value above Running, and 255 is the largest that fits the one-byte state
        // type.
        for (const unsigned nTarget : {5u, 9u, 255u})
        {
            SCOPED_TRACE(text(eStart) + " to " + std::to_string(nTarget));
            cRecordingMachine oMachine;
            oMachine.Begin(eStart);
            const tResult oResult = oMachine.SetLevel(static_cast<tState>(nTarget));
            EXPECT_EQ(code(oResult), code(ERR_INVALID_ARG));
            EXPECT_EQ(first_message(oResult), "Invalid filter state " + std::to_string(nTarget));
            // The target is checked before any step, so a refusal changes neither the state nor
            // the list of calls. Starting from s4 matters too, where no upward step is left that
            // could fail.
            EXPECT_EQ(oMachine.GetLevel(), eStart);
            EXPECT_TRUE(oMachine.m_vecCalls.empty());
        }
    }
}

// Uses a machine without overrides, so the full way up and down runs through the base class's own
// operations, which have to report success for a filter that overrides only some of them.
TEST(FilterLevelMachineTest, TheMachinesOwnStagesSucceed)
{
    cPlainMachine oMachine;
    EXPECT_EQ(code(oMachine.SetLevel(s4)), 0);
    EXPECT_EQ(oMachine.GetLevel(), s4);
    EXPECT_EQ(code(oMachine.SetLevel(s0)), 0);
    EXPECT_EQ(oMachine.GetLevel(), s0);
}

} // namespace
