// The streaming level machine over a stand-in that records its level
// operations and can make one of them fail or throw: the sequences of every
// change, where a failing step leaves the state and what the failure
// carries, and the refusal of a state that no streaming service has.
#include <vexostreaming3/streaming_source.h>

#include "support/result_code.h"
#include "support/result_text.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using vexo::streaming::ant::IStreamingService;
using vexo::streaming::ant::streaming_level_machine;
using vexo_streaming_test::code;
using vexo_streaming_test::first_message;
using vexo_streaming_test::trace_of;

typedef IStreamingService::tStreamingState tState;
typedef std::vector<std::string> tCalls;

// Each override passes its own name to Step, so m_vecCalls lists the operations that SetLevel ran,
// in order. One named step can be armed to fail or throw, while the others keep succeeding.
class cRecordingMachine : public streaming_level_machine
{
public:
    // Fail makes the armed step return an error result and Throw makes it raise
    // std::runtime_error; with None the step succeeds even if its name matches.
    enum tFault
    {
        None,
        Fail,
        Throw
    };

    tResult Construct() override { return Step("Construct"); }
    tResult Destruct() override { return Step("Destruct"); }
    tResult Init() override { return Step("Init"); }
    tResult Shutdown() override { return Step("Shutdown"); }
    tResult StartStreaming() override { return Step("StartStreaming"); }
    tResult StopStreaming() override { return Step("StopStreaming"); }

    // The step is matched by its exact operation name, such as "Init". The fault stays armed over
    // later changes until another call replaces it.
    void SetFault(const std::string& strStep, tFault eFault)
    {
        m_strFaultStep = strStep;
        m_eFault = eFault;
    }

    /// Moves to @p eStart without a fault and forgets the calls.
    void Start(tState eStart)
    {
        // The fault is set aside for the climb, since an armed step on the way up would stop the
        // machine short of eStart. It is put back once the level is reached.
        const tFault eFault = m_eFault;
        m_eFault = None;
        ASSERT_EQ(code(SetLevel(eStart)), 0);
        m_eFault = eFault;
        // Without this, a case starting at s3 would still list Construct, Init and StartStreaming
        // ahead of the steps of the change under test.
        m_vecCalls.clear();
    }

    tCalls m_vecCalls;

private:
    tResult Step(const std::string& strStep)
    {
        // Recording comes before the fault checks, so a step that fails or throws is listed too: a
        // refused Shutdown on the way from s3 leaves "StopStreaming", "Shutdown".
        m_vecCalls.push_back(strStep);
        if (strStep == m_strFaultStep && m_eFault == Fail)
        {
            // The last argument names the failing function. It is the innermost entry of the
            // expected traces, ahead of DispatchMethod, ChangeLevel and SetLevel.
            return tResult(ERR_FAILED, (strStep + " refused").c_str(), 7, "step.cpp",
                           strStep.c_str());
        }
        if (strStep == m_strFaultStep && m_eFault == Throw)
        {
            // The tests expect SetLevel to turn this into ERR_FAILED with "exception: " before the
            // text. The step itself is then absent from the trace, which begins at DispatchMethod.
            throw std::runtime_error(strStep + " threw");
        }
        return ERR_NOERROR;
    }

    std::string m_strFaultStep;
    tFault m_eFault = None;
};

// Short names in rising order of level, so that a table row reads as a from-to pair.
constexpr tState s0 = IStreamingService::State_Shutdown;
constexpr tState s1 = IStreamingService::State_Constructed;
constexpr tState s2 = IStreamingService::State_Initialized;
constexpr tState s3 = IStreamingService::State_Running;

TEST(StreamingLevelMachineTest, EveryChangeStepsThroughItsOperationsInOrder)
{
    struct tCase
    {
        tState eFrom;
        tState eTo;
        tCalls vecCalls;
    };
    // One operation is expected for each level crossed: s3 to s1 crosses two and gives
    // StopStreaming, then Shutdown. Rows with equal ends expect an empty list, so asking for the
    // current level succeeds without a step.
    const tCase aCases[] = {
        {s0, s1, {"Construct"}},
        {s0, s3, {"Construct", "Init", "StartStreaming"}},
        {s1, s3, {"Init", "StartStreaming"}},
        {s2, s3, {"StartStreaming"}},
        {s3, s2, {"StopStreaming"}},
        {s3, s0, {"StopStreaming", "Shutdown", "Destruct"}},
        {s2, s0, {"Shutdown", "Destruct"}},
        {s1, s0, {"Destruct"}},
        {s3, s1, {"StopStreaming", "Shutdown"}},
        {s0, s0, {}},
        {s2, s2, {}},
        {s3, s3, {}},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(std::to_string(sCase.eFrom) + " to " + std::to_string(sCase.eTo));
        // A new machine for each row keeps levels and calls of one row out of the next. It must
        // report s0 before Start, because the climb relies on that level.
        cRecordingMachine oMachine;
        EXPECT_EQ(oMachine.GetLevel(), s0);
        oMachine.Start(sCase.eFrom);
        EXPECT_EQ(code(oMachine.SetLevel(sCase.eTo)), 0);
        EXPECT_EQ(oMachine.GetLevel(), sCase.eTo);
        EXPECT_EQ(oMachine.m_vecCalls, sCase.vecCalls);
    }
}

TEST(StreamingLevelMachineTest, AFailingStepEndsTheChangeWhereItStandsWithItsTrace)
{
    struct tCase
    {
        const char* strName;
        tState eFrom;
        tState eTo;
        const char* strStep;
        cRecordingMachine::tFault eFault;
        // The level reached by the last step that succeeded. From s3 to s0 with Shutdown failing,
        // StopStreaming has already led to s2, so the machine stays at s2.
        tState eStaysAt;
        tCalls vecCalls;
        tInt32 nCode;
        std::string strMessage;
        // Function names from the innermost outwards, ending with SetLevel.
        std::vector<std::string> vecTrace;
    };
    const tCase aCases[] = {
        {"Shutdown fails from 3 to 0", s3, s0, "Shutdown", cRecordingMachine::Fail, s2,
         {"StopStreaming", "Shutdown"}, code(ERR_FAILED), "Shutdown refused",
         {"Shutdown", "DispatchMethod", "ChangeLevel", "SetLevel"}},
        {"StartStreaming fails from 0 to 3", s0, s3, "StartStreaming", cRecordingMachine::Fail, s2,
         {"Construct", "Init", "StartStreaming"}, code(ERR_FAILED), "StartStreaming refused",
         {"StartStreaming", "DispatchMethod", "ChangeLevel", "SetLevel"}},
        {"Init fails from 0 to 3", s0, s3, "Init", cRecordingMachine::Fail, s1,
         {"Construct", "Init"}, code(ERR_FAILED), "Init refused",
         {"Init", "DispatchMethod", "ChangeLevel", "SetLevel"}},
        {"Construct fails", s0, s2, "Construct", cRecordingMachine::Fail, s0, {"Construct"},
         code(ERR_FAILED), "Construct refused",
         {"Construct", "DispatchMethod", "ChangeLevel", "SetLevel"}},
        {"Init throws from 1 to 2", s1, s2, "Init", cRecordingMachine::Throw, s1, {"Init"},
         code(ERR_FAILED), "exception: Init threw", {"DispatchMethod", "ChangeLevel", "SetLevel"}},
        {"Destruct throws from 3 to 0", s3, s0, "Destruct", cRecordingMachine::Throw, s1,
         {"StopStreaming", "Shutdown", "Destruct"}, code(ERR_FAILED), "exception: Destruct threw",
         {"DispatchMethod", "ChangeLevel", "SetLevel"}},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strName);
        cRecordingMachine oMachine;
        // The start level is reached before the fault is armed, so the fault can strike in the
        // measured change alone.
        oMachine.Start(sCase.eFrom);
        oMachine.SetFault(sCase.strStep, sCase.eFault);

        const tResult oResult = oMachine.SetLevel(sCase.eTo);

        EXPECT_EQ(code(oResult), sCase.nCode);
        EXPECT_EQ(first_message(oResult), sCase.strMessage);
        EXPECT_EQ(trace_of(oResult), sCase.vecTrace) << oResult.GetDescription();
        EXPECT_EQ(oMachine.GetLevel(), sCase.eStaysAt);
        EXPECT_EQ(oMachine.m_vecCalls, sCase.vecCalls);
    }
}

TEST(StreamingLevelMachineTest, ALaterChangeStartsFromTheLevelReached)
{
    cRecordingMachine oMachine;
    oMachine.SetFault("Init", cRecordingMachine::Fail);
    EXPECT_EQ(code(oMachine.SetLevel(s3)), code(ERR_FAILED));
    // Construct succeeded and Init did not, so the machine rests at s1 and not back at s0.
    EXPECT_EQ(oMachine.GetLevel(), s1);

    oMachine.SetFault("", cRecordingMachine::None);
    // Drops the Construct and Init of the first attempt, so the list compared below shows the
    // second change alone.
    oMachine.m_vecCalls.clear();
    EXPECT_EQ(code(oMachine.SetLevel(s3)), 0);
    // Init is repeated because it had failed; Construct is not, because its level was kept.
    EXPECT_EQ(oMachine.m_vecCalls, (tCalls{"Init", "StartStreaming"}));
    EXPECT_EQ(oMachine.GetLevel(), s3);
}

TEST(StreamingLevelMachineTest, AStateAboveStreamingIsRefusedBeforeAnyStep)
{
    for (const tState eStart : {s0, s2, s3})
    {
        // The row names above count the levels from 0 to 3, so 4 is the first value past running;
        // 7 and 255 lie further out.
        for (const unsigned nTarget : {4u, 7u, 255u})
        {
            SCOPED_TRACE(std::to_string(eStart) + " to " + std::to_string(nTarget));
            cRecordingMachine oMachine;
            oMachine.Start(eStart);
            const tResult oResult = oMachine.SetLevel(static_cast<tState>(nTarget));
            EXPECT_EQ(code(oResult), code(ERR_INVALID_ARG));
            // The message carries the refused number, for example "Invalid streaming state 7".
            EXPECT_EQ(first_message(oResult), "Invalid streaming state " + std::to_string(nTarget));
            // The target is checked before the first step, so a refusal leaves the level as it was
            // and no operation is run, not even part of a climb.
            EXPECT_EQ(oMachine.GetLevel(), eStart);
            EXPECT_TRUE(oMachine.m_vecCalls.empty());
        }
    }
}

TEST(StreamingLevelMachineTest, TheMachinesOwnOperationsSucceed)
{
    // The base class is used directly here: a full climb and descent must work with no operation
    // overridden.
    streaming_level_machine oMachine;
    EXPECT_EQ(code(oMachine.SetLevel(s3)), 0);
    EXPECT_EQ(oMachine.GetLevel(), s3);
    EXPECT_EQ(code(oMachine.SetLevel(s0)), 0);
    EXPECT_EQ(oMachine.GetLevel(), s0);
}

} // namespace
