/*
 * Walks small machines built on level_machine from one level to another and checks which handlers
 * ran, in what order, and where the walk ended. The staged machine writes down a handler's name
 * before that handler may fail or throw, so the record holds attempted steps as well as completed
 * ones. The table tests first move to a start level, clear that record, then move again and
 * compare result, level and calls. A second machine over a signed 8-bit enum checks how level
 * values are ordered.
 */
#include <vexo_dava/level_machine.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace ant = vexo::dava::ant;

namespace
{

enum tStage : tUInt32
{
    Stage0 = 0,
    Stage1 = 1,
    Stage2 = 2,
    Stage3 = 3,
    Stage4 = 4
};

// Five levels with a recorded action per step; one step can be made to fail
// or to throw.
class cStaged : public ant::level_machine<cStaged, tStage, Stage0>
{
public:
    // How an armed step ends: None lets it succeed, Fail returns an error result, Throw lets an
    // exception leave the handler.
    enum tFault
    {
        None,
        Fail,
        Throw
    };

    // A handler is keyed by the level a step arrives at and by its direction. Going from Stage2 to
    // Stage3 runs Up3, going from Stage4 to Stage3 runs Down3. Stage0 has no Inc entry and Stage4
    // no Dec entry, because no step arrives there that way.
    tResult MoveTo(tStage eTarget)
    {
        return ChangeLevel<handler<Stage1, Inc, &cStaged::Up1>,
                           handler<Stage2, Inc, &cStaged::Up2>,
                           handler<Stage3, Inc, &cStaged::Up3>,
                           handler<Stage4, Inc, &cStaged::Up4>,
                           handler<Stage3, Dec, &cStaged::Down3>,
                           handler<Stage2, Dec, &cStaged::Down2>,
                           handler<Stage1, Dec, &cStaged::Down1>,
                           handler<Stage0, Dec, &cStaged::Down0>>(eTarget);
    }

    // Every handler of a step runs, in list order; a step without one
    // succeeds.
    tResult MoveWithSharedStep(tStage eTarget)
    {
        return ChangeLevel<handler<Stage2, Inc, &cStaged::Up2>,
                           handler<Stage2, Inc, &cStaged::Up2Again>>(eTarget);
    }

    // The fault stays armed until the next call. The name must equal the string a handler passes
    // to Step, otherwise nothing fails.
    void SetFault(const std::string& strStep, tFault eFault)
    {
        m_strFaultStep = strStep;
        m_eFault = eFault;
    }

    std::vector<std::string> m_vecCalls;

private:
    tResult Step(const char* strName)
    {
        // Recorded before the fault check, so a refused up3 still shows up as the last call.
        m_vecCalls.push_back(strName);
        if (m_strFaultStep == strName)
        {
            if (m_eFault == Throw)
            {
                throw std::runtime_error(std::string("thrown by ") + strName);
            }
            if (m_eFault == Fail)
            {
                // The made-up file, line and function reappear in the description text that the
                // failure test compares.
                return tResult(ERR_DEVICE_IN_USE, "step refused", 12, "step.cpp", "Step");
            }
        }
        return ERR_NOERROR;
    }

    tResult Up1() { return Step("up1"); }
    tResult Up2() { return Step("up2"); }
    tResult Up2Again() { return Step("up2again"); }
    tResult Up3() { return Step("up3"); }
    tResult Up4() { return Step("up4"); }
    tResult Down3() { return Step("down3"); }
    tResult Down2() { return Step("down2"); }
    tResult Down1() { return Step("down1"); }
    tResult Down0() { return Step("down0"); }

    std::string m_strFaultStep;
    tFault m_eFault = None;
};

typedef std::vector<std::string> tCalls;

TEST(LevelMachine, StartsAtTheInitialLevel)
{
    cStaged oStaged;
    EXPECT_EQ(Stage0, oStaged.GetLevel());

    // The third template argument alone sets the start level; a machine needs no handlers for
    // GetLevel to work.
    class cStartsHigh : public ant::level_machine<cStartsHigh, tStage, Stage3>
    {
    };
    EXPECT_EQ(Stage3, cStartsHigh().GetLevel());
}

TEST(LevelMachine, WalksEveryLevelInBothDirections)
{
    struct tCase
    {
        const char* strName;
        tStage eStart;
        tStage eTarget;
        tCalls vecCalls;
    };
    const tCase aCases[] = {
        {"all the way up", Stage0, Stage4, {"up1", "up2", "up3", "up4"}},
        {"all the way down", Stage4, Stage0, {"down3", "down2", "down1", "down0"}},
        {"one step up", Stage2, Stage3, {"up3"}},
        {"one step down", Stage2, Stage1, {"down1"}},
        {"part of the way down", Stage4, Stage2, {"down3", "down2"}},
        {"to the level it is at", Stage2, Stage2, {}},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strName);
        cStaged oStaged;
        // This move runs handlers too: reaching Stage4 records four calls, which must be cleared
        // before the move under test.
        ASSERT_TRUE(oStaged.MoveTo(sCase.eStart).IsOk());
        oStaged.m_vecCalls.clear();

        const tResult oResult = oStaged.MoveTo(sCase.eTarget);

        EXPECT_TRUE(oResult.IsOk()) << oResult.GetDescription();
        EXPECT_EQ(sCase.eTarget, oStaged.GetLevel());
        EXPECT_EQ(sCase.vecCalls, oStaged.m_vecCalls);
    }
}

TEST(LevelMachine, FailingStepStopsAtTheLastLevelReached)
{
    struct tCase
    {
        const char* strName;
        tStage eStart;
        tStage eTarget;
        const char* strFaultStep;
        cStaged::tFault eFault;
        // The level advances after a step has succeeded. When down0 fails, Stage0 is not entered
        // and the machine stays at Stage1.
        tStage eStopsAt;
        tCalls vecCalls;
        // -34 is the code carried by the result Step returns; -38 is what a thrown exception turns
        // into.
        tInt32 nCode;
        const char* strDescriptionStart;
    };
    const tCase aCases[] = {
        {"third step up fails", Stage0, Stage4, "up3", cStaged::Fail, Stage2,
         {"up1", "up2", "up3"}, -34, "step refused [File: step.cpp] [Line: 12] [Func: Step]\n"},
        {"first step up fails", Stage0, Stage4, "up1", cStaged::Fail, Stage0, {"up1"}, -34,
         "step refused"},
        {"last step down fails", Stage4, Stage0, "down0", cStaged::Fail, Stage1,
         {"down3", "down2", "down1", "down0"}, -34, "step refused"},
        {"second step up throws", Stage0, Stage4, "up2", cStaged::Throw, Stage1, {"up1", "up2"},
         -38, "exception: thrown by up2"},
        {"step down throws", Stage3, Stage0, "down2", cStaged::Throw, Stage3, {"down2"}, -38,
         "exception: thrown by down2"},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strName);
        cStaged oStaged;
        ASSERT_TRUE(oStaged.MoveTo(sCase.eStart).IsOk());
        oStaged.m_vecCalls.clear();
        // Armed after the start level is reached, so the preparing walk cannot trip over the
        // fault.
        oStaged.SetFault(sCase.strFaultStep, sCase.eFault);

        const tResult oResult = oStaged.MoveTo(sCase.eTarget);

        EXPECT_EQ(sCase.nCode, oResult.GetErrorCode().value);
        // find gives 0 when the description begins with the expected text; anything added behind
        // it is ignored.
        EXPECT_EQ(0, std::string(oResult.GetDescription()).find(sCase.strDescriptionStart))
            << oResult.GetDescription();
        // The level machine adds its own position.
        EXPECT_NE(std::string::npos, std::string(oResult.GetFile()).find("level_machine.h"))
            << oResult.GetFile();
        EXPECT_EQ(sCase.eStopsAt, oStaged.GetLevel());
        EXPECT_EQ(sCase.vecCalls, oStaged.m_vecCalls);
    }
}

TEST(LevelMachine, ChangeAfterAFailureResumesFromTheLevelReached)
{
    cStaged oStaged;
    oStaged.SetFault("up3", cStaged::Fail);
    ASSERT_TRUE(oStaged.MoveTo(Stage4).IsFailed());
    ASSERT_EQ(Stage2, oStaged.GetLevel());

    // None disarms the step whatever name is given with it.
    oStaged.SetFault("", cStaged::None);
    oStaged.m_vecCalls.clear();
    EXPECT_TRUE(oStaged.MoveTo(Stage4).IsOk());
    // The second walk starts at Stage2, so up1 and up2 are not repeated. The extra parentheses
    // keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ((tCalls{"up3", "up4"}), oStaged.m_vecCalls);
}

TEST(LevelMachine, RunsEveryMatchingHandlerAndSkipsStepsWithout)
{
    cStaged oStaged;
    EXPECT_TRUE(oStaged.MoveWithSharedStep(Stage4).IsOk());
    // The steps to 1, 3 and 4 have no handler here, yet the level passes through them.
    EXPECT_EQ(Stage4, oStaged.GetLevel());
    EXPECT_EQ((tCalls{"up2", "up2again"}), oStaged.m_vecCalls);

    // A failing first handler keeps the second one of the step from running.
    cStaged oFailing;
    oFailing.SetFault("up2", cStaged::Fail);
    EXPECT_TRUE(oFailing.MoveWithSharedStep(Stage4).IsFailed());
    // The step to Stage1 has no handler and succeeds; the step to Stage2 fails, so the level stays
    // at 1.
    EXPECT_EQ(Stage1, oFailing.GetLevel());
    EXPECT_EQ((tCalls{"up2"}), oFailing.m_vecCalls);
}

// Levels are compared as unsigned numbers: a level with the top bit set lies
// above all others.
enum tNarrow : tInt8
{
    NarrowLow = 0,
    NarrowHigh = 1,
    // All bits set: 255 when the 8 bits are read as unsigned.
    NarrowTop = -1
};

class cNarrow : public ant::level_machine<cNarrow, tNarrow, NarrowTop>
{
public:
    tResult MoveTo(tNarrow eTarget)
    {
        // The two handlers tell the orderings apart. Signed, -1 to 0 would be a single upward step
        // and run Up; unsigned, 255 to 0 leads downward and passes 1, which runs Down.
        return ChangeLevel<handler<NarrowHigh, Dec, &cNarrow::Down>,
                           handler<NarrowLow, Inc, &cNarrow::Up>>(eTarget);
    }

    tResult Down()
    {
        ++m_nDown;
        return ERR_NOERROR;
    }

    tResult Up()
    {
        ++m_nUp;
        return ERR_NOERROR;
    }

    int m_nDown = 0;
    int m_nUp = 0;
};

TEST(LevelMachine, ComparesLevelsAsUnsignedNumbers)
{
    cNarrow oNarrow;
    EXPECT_TRUE(oNarrow.MoveTo(NarrowLow).IsOk());
    // Down from 255 through the levels without handlers to 1 and then 0.
    EXPECT_EQ(NarrowLow, oNarrow.GetLevel());
    // Down runs once, on the step from 2 to 1; the last step, to 0, has no Dec handler.
    EXPECT_EQ(1, oNarrow.m_nDown);
    EXPECT_EQ(0, oNarrow.m_nUp);
}

} // namespace
