// The interpolating and discrete clocks over the test time source: one
// table of readings for the three interpolating generations, lucky's speed
// factor, the events of both kinds of clocks with the current time first,
// and one reading of each generation on its real time source.
#include "clock_test_support.h"

#include <vexosystemsdk/testing/clock_time_source.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace
{

using namespace vexo_clock_test;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::system::testing::cClockTimeOverride;

// Drives the interpolating and discrete clocks through a replaced time source and compares their
// readings and events with fixed numbers. The step tables run against each interpolating
// generation through the cInterpolating face, so one set of numbers has to hold for them all. A
// new clock counts from the source value it finds, so a test sets the source before it makes the
// clock. Event checks put a recording sink on the clock and compare the whole list, order
// included. The last test uses no override, so it can only wait for its clocks to move.
enum class tOp
{
    Source,
    Reset,
    SetTime,
    Start,
    Pause,
    Expect
};

struct tStep
{
    // Source moves the time source and leaves the clock alone. Expect is more than a check: the
    // reading it takes becomes the last time, which the clock does not go behind without a reset.
    tOp eOp;
    // The source's time for Source and the clock's time for Reset, SetTime and Expect, both in the
    // unit of the generation under test. Start and Pause ignore it, and the tables write 0 there.
    std::int64_t nValue;
};

struct tSequence
{
    const char* strWhat;
    std::vector<tStep> vecSteps;
};

// Every sequence starts on a new clock at source 1000, which reads 0.
const std::vector<tSequence> s_vecSequences = {
    {"a new clock runs from 0 with the source",
     {{tOp::Expect, 0}, {tOp::Source, 1250}, {tOp::Expect, 250}}},
    {"a reset takes effect at once and then runs with the source",
     {{tOp::Reset, 1000000}, {tOp::Expect, 1000000}, {tOp::Source, 1100}, {tOp::Expect, 1000100}}},
    {"a set time behind the last reading shows once the clock has run past",
     {{tOp::Source, 6000}, {tOp::Expect, 5000}, {tOp::SetTime, 0}, {tOp::Expect, 5000},
      {tOp::Source, 10999}, {tOp::Expect, 5000}, {tOp::Source, 11001}, {tOp::Expect, 5001}}},
    {"a set time ahead takes effect at once, without an event",
     {{tOp::SetTime, 9000}, {tOp::Expect, 9000}, {tOp::Source, 1010}, {tOp::Expect, 9010}}},
    {"pause and start go on from the paused value without the gap",
     {{tOp::Source, 1500}, {tOp::Pause, 0}, {tOp::Expect, 500}, {tOp::Source, 3500},
      {tOp::Expect, 500}, {tOp::Expect, 500}, {tOp::Start, 0}, {tOp::Expect, 500},
      {tOp::Source, 3600}, {tOp::Expect, 600}}},
    {"pause and start twice act once",
     {{tOp::Pause, 0}, {tOp::Pause, 0}, {tOp::Source, 2000}, {tOp::Start, 0}, {tOp::Source, 3000},
      {tOp::Start, 0}, {tOp::Expect, 1000}}},
    {"a reset while paused sets the paused reading",
     {{tOp::Pause, 0}, {tOp::Reset, 700}, {tOp::Source, 5000}, {tOp::Expect, 700}, {tOp::Start, 0},
      {tOp::Source, 5100}, {tOp::Expect, 800}}},
    {"a source set back makes the clock stand until it has caught up",
     {{tOp::Source, 3000}, {tOp::Expect, 2000}, {tOp::Source, 2000}, {tOp::Expect, 2000},
      {tOp::Source, 2999}, {tOp::Expect, 2000}, {tOp::Source, 3001}, {tOp::Expect, 2001}}},
    {"a reset to an earlier time overwrites the last time",
     {{tOp::Source, 9000}, {tOp::Expect, 8000}, {tOp::Reset, 10}, {tOp::Expect, 10},
      {tOp::Source, 9005}, {tOp::Expect, 15}}},
};

class InterpolatingClockTest : public ::testing::Test
{
protected:
    // Built before each test body, so a clock made in a body finds the source at 1000 unless the
    // test sets it first.
    cClockTimeOverride m_oTime{1000};
};

// Worked example for a set time behind the last reading: SetTime(0) at source 6000 makes the clock
// count from there, but 5000 has been read already. At source 10999 the count is 4999, so 5000
// stands; at 11001 it is 5001 and shows again.
TEST_F(InterpolatingClockTest, EveryGenerationReadsTheSequencesAlike)
{
    for (const tGeneration& sGeneration : interpolating_generations())
    {
        SCOPED_TRACE(sGeneration.strName);
        for (const tSequence& sSequence : s_vecSequences)
        {
            SCOPED_TRACE(sSequence.strWhat);
            // The sequence before has left the source elsewhere, and the clock takes its start
            // from it. This must come before fnMake, or the new clock would not count from 1000.
            m_oTime.Set(1000);
            // A new clock for each sequence, because a last reading or a pause carried over would
            // change the next results.
            const std::unique_ptr<cInterpolating> pClock = sGeneration.fnMake();
            int nStep = 0;
            for (const tStep& sStep : sSequence.vecSteps)
            {
                // Counts from 0, so the number in a failure message is the index into vecSteps.
                SCOPED_TRACE(nStep++);
                switch (sStep.eOp)
                {
                case tOp::Source: m_oTime.Set(sStep.nValue); break;
                case tOp::Reset: pClock->Reset(sStep.nValue); break;
                case tOp::SetTime: pClock->SetTime(sStep.nValue); break;
                case tOp::Start: pClock->Start(); break;
                case tOp::Pause: pClock->Pause(); break;
                // A wrong reading does not stop the sequence, so the steps after it are still
                // checked and reported.
                case tOp::Expect: EXPECT_EQ(pClock->Read(), sStep.nValue); break;
                }
            }
        }
    }
}

// The list is compared as a whole, so an event sent by SetTime, Pause or Start would make it too
// long and fail the test.
TEST_F(InterpolatingClockTest, ResetsSendTheCurrentThenTheNewTimeAndSetTimeSendsNothing)
{
    for (const tGeneration& sGeneration : interpolating_generations())
    {
        SCOPED_TRACE(sGeneration.strName);
        m_oTime.Set(1000);
        const std::unique_ptr<cInterpolating> pClock = sGeneration.fnMake();
        // The ant clock sends microseconds; the flash clocks' records carry
        // nanoseconds beside them.
        cRecordingSink oSink(pClock->Events(), std::string(sGeneration.strName) != "ant");
        // The clock started at 1000, so it stands at 400 here, which is the old time in the first
        // pair of events.
        m_oTime.Set(1400);
        pClock->Reset(50);
        // Behind the 50 just set, so the clock goes on showing 50. Pause keeps that shown value
        // and Start goes on from it, so at source 1500 the old time is 50 + 100 = 150 and not 20 +
        // 100 = 120.
        pClock->SetTime(20);
        pClock->Pause();
        pClock->Start();
        m_oTime.Set(1500);
        pClock->Reset(9000);
        const std::vector<tEvent> vecExpected = {{s_nResetBegin, 400, 50},
                                                 {s_nResetEnd, 400, 50},
                                                 {s_nResetBegin, 150, 9000},
                                                 {s_nResetEnd, 150, 9000}};
        EXPECT_EQ(oSink.m_vecEvents, vecExpected);
    }
}

// The source stays at 0 throughout, so each reading is exactly the time set, and only the scaling
// can change it.
TEST_F(InterpolatingClockTest, TheMicrosecondFormsOfTheNanosecondClocksScaleBy1000)
{
    m_oTime.Set(0);
    const auto pHollow = make_object_ptr<vexo::system::hollow::cInterpolatingClock>("hollow");
    const auto pLucky = make_object_ptr<vexo::system::lucky::cInterpolatingClock>("lucky");
    cRecordingSink oHollowSink(*pHollow, true);
    pHollow->Reset(tTimeStamp(7));
    pLucky->Reset(tTimeStamp(7), 1.0);
    EXPECT_EQ(pHollow->GetTimeNs().nCount, 7000);
    EXPECT_EQ(pLucky->GetTimeNs().nCount, 7000);
    // 9000 is ahead of the 7000 just read and so shows at once; a smaller value would be held back
    // at 7000.
    pHollow->SetTime(tTimeStamp(9));
    pLucky->SetTime(tTimeStamp(9));
    EXPECT_EQ(pHollow->GetTimeNs().nCount, 9000);
    EXPECT_EQ(pLucky->GetTimeNs().nCount, 9000);
    // The ant interface of a flash clock gives microseconds.
    EXPECT_EQ(static_cast<const tAnt::IClock&>(*pHollow).GetTime(), 9);
    const std::vector<tEvent> vecExpected = {{s_nResetBegin, 0, 7000}, {s_nResetEnd, 0, 7000}};
    EXPECT_EQ(oHollowSink.m_vecEvents, vecExpected);
}

// Reset, SetTime and Start each begin a new stretch. The reading is the time at its beginning plus
// the source time passed since then, multiplied by the factor of the last Reset.
TEST_F(InterpolatingClockTest, TheLuckyClockReadsTheResetTimeAndThenRunsAtItsFactor)
{
    constexpr std::int64_t nSecond = 1000000000;
    struct tCase
    {
        double fFactor;
        // The reset time of 10 s plus one second of source time at the factor: 12 s for 2.0 and
        // 10.5 s for 0.5.
        std::int64_t nAfterOneSecond;
    };
    const tCase aCases[] = {{2.0, 12 * nSecond}, {0.5, 10 * nSecond + nSecond / 2},
                            {1.0, 11 * nSecond}};
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.fFactor);
        // Far from the 10 s of the reset, so a clock that mixed the source's absolute time into
        // its reading would fail.
        m_oTime.Set(100 * nSecond);
        const auto pClock = make_object_ptr<vexo::system::lucky::cInterpolatingClock>("lucky");
        // Declared after the clock, so it is destroyed first and unregisters while the clock still
        // exists. The other tests keep the same order.
        cRecordingSink oSink(*pClock, true);
        pClock->Reset(tNanoSeconds(10 * nSecond), sCase.fFactor);
        EXPECT_EQ(pClock->GetTimeNs().nCount, 10 * nSecond);
        m_oTime.Advance(nSecond);
        EXPECT_EQ(pClock->GetTimeNs().nCount, sCase.nAfterOneSecond);
        // The events announce the new time that the clock then reads.
        ASSERT_EQ(oSink.m_vecEvents.size(), 2u);
        // Index 1 is the second event of the reset; the size check before it keeps the access in
        // range.
        EXPECT_EQ(oSink.m_vecEvents[1].nNew, 10 * nSecond);

        // SetTime re-bases: the clock runs on from there at the factor.
        pClock->SetTime(tNanoSeconds(50 * nSecond));
        EXPECT_EQ(pClock->GetTimeNs().nCount, 50 * nSecond);
        m_oTime.Advance(2 * nSecond);
        // Two seconds at the factor: 4 s for 2.0, which makes the reading 54 s, and 1 s for 0.5,
        // which makes it 51 s. The factors are exact in binary, so the cast loses nothing.
        const std::int64_t nRun = static_cast<std::int64_t>(2 * nSecond * sCase.fFactor);
        EXPECT_EQ(pClock->GetTimeNs().nCount, 50 * nSecond + nRun);

        // So does Start, from where the clock stood.
        pClock->Pause();
        // These seven seconds pass while the clock is paused and must not appear in any later
        // reading.
        m_oTime.Advance(7 * nSecond);
        pClock->Start();
        EXPECT_EQ(pClock->GetTimeNs().nCount, 50 * nSecond + nRun);
        m_oTime.Advance(nSecond);
        // One more second after Start: at 2.0 the clock goes from 54 s to 56 s, which shows that
        // the factor outlasts a pause.
        EXPECT_EQ(pClock->GetTimeNs().nCount,
                  50 * nSecond + nRun + static_cast<std::int64_t>(nSecond * sCase.fFactor));
    }
}

TEST_F(InterpolatingClockTest, ExtremeTimesAndFactorsWrapOrSaturateInsteadOfOverflowing)
{
    const std::int64_t nMax = std::numeric_limits<std::int64_t>::max();
    const std::int64_t nMin = std::numeric_limits<std::int64_t>::min();
    m_oTime.Set(nMin);
    const auto pClock = make_object_ptr<vexo::system::lucky::cInterpolatingClock>("lucky");
    // No source time has passed since the reset, so even this factor must leave the reading at the
    // reset time.
    pClock->Reset(tNanoSeconds(nMax), 1e300);
    EXPECT_EQ(pClock->GetTimeNs().nCount, nMax);
    // The source has now moved by 2^64 - 1, more than a signed 64-bit count can hold. The clock is
    // already at the largest time and has to stay there.
    m_oTime.Set(nMax);
    EXPECT_EQ(pClock->GetTimeNs().nCount, nMax);
    // Zero elapsed time multiplied by NaN is still NaN, and converting that to an integer is
    // undefined in C++. The reading must be the reset time all the same.
    pClock->Reset(tNanoSeconds(0), std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(pClock->GetTimeNs().nCount, 0);
}

// Both discrete clocks get the same numbers, each in its own unit, and must send the same events.
TEST(DiscreteClockTest, StepsForwardWithUpdatesAndBackWithResets)
{
    struct tCase
    {
        const char* strWhat;
        std::vector<std::int64_t> vecSetTimes;
        std::int64_t nReads;
        std::vector<tEvent> vecEvents;
    };
    // A time equal to or ahead of the current one gives one update; a time behind it gives a reset
    // pair. With {10, 3} the clock sends an update from 0 to 10, then begin and end, both from 10
    // to 3.
    const tCase aCases[] = {
        {"a new clock", {}, 0, {}},
        {"the same time twice", {5, 5}, 5, {{s_nUpdate, 0, 5}, {s_nUpdate, 5, 5}}},
        {"a step back", {10, 3}, 3,
         {{s_nUpdate, 0, 10}, {s_nResetBegin, 10, 3}, {s_nResetEnd, 10, 3}}},
        {"below zero", {-4}, -4, {{s_nResetBegin, 0, -4}, {s_nResetEnd, 0, -4}}},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strWhat);
        const auto pAnt = make_object_ptr<vexo::system::ant::cDiscreteClock>("ant");
        const auto pFlash = make_object_ptr<vexo::system::flash::cDiscreteClock>("flash");
        cRecordingSink oAntSink(*pAnt, false);
        cRecordingSink oFlashSink(*pFlash, true);
        for (const std::int64_t nTime : sCase.vecSetTimes)
        {
            EXPECT_EQ(pAnt->SetTime(nTime), ERR_NOERROR);
            EXPECT_EQ(pFlash->SetTime(tNanoSeconds(nTime)), ERR_NOERROR);
        }
        EXPECT_EQ(pAnt->GetTime(), sCase.nReads);
        EXPECT_EQ(pFlash->GetTimeNs().nCount, sCase.nReads);
        EXPECT_EQ(oAntSink.m_vecEvents, sCase.vecEvents);
        EXPECT_EQ(oFlashSink.m_vecEvents, sCase.vecEvents);
    }
}

// SetTime(20) on a new clock would send a single update. Reset sends the pair whatever the
// direction.
TEST(DiscreteClockTest, AResetSendsBothEventsEvenForward)
{
    const auto pAnt = make_object_ptr<vexo::system::ant::cDiscreteClock>("ant");
    cRecordingSink oSink(*pAnt, false);
    EXPECT_EQ(pAnt->Reset(20), ERR_NOERROR);
    EXPECT_EQ(pAnt->GetTime(), 20);
    const std::vector<tEvent> vecExpected = {{s_nResetBegin, 0, 20}, {s_nResetEnd, 0, 20}};
    EXPECT_EQ(oSink.m_vecEvents, vecExpected);
}

TEST(DiscreteClockTest, TheFlashClockTakesMicrosecondsTimes1000)
{
    const auto pFlash = make_object_ptr<vexo::system::flash::cDiscreteClock>("flash");
    cRecordingSink oSink(*pFlash, true);
    pFlash->SetTime(tTimeStamp(7));
    EXPECT_EQ(pFlash->GetTimeNs().nCount, 7000);
    // The ant interface divides back, so the 7 that went in comes out although the clock holds
    // 7000.
    EXPECT_EQ(static_cast<const tAnt::IClock&>(*pFlash).GetTime(), 7);
    pFlash->Reset(tTimeStamp(2));
    EXPECT_EQ(pFlash->GetTimeNs().nCount, 2000);
    const std::vector<tEvent> vecExpected = {
        {s_nUpdate, 0, 7000}, {s_nResetBegin, 7000, 2000}, {s_nResetEnd, 7000, 2000}};
    EXPECT_EQ(oSink.m_vecEvents, vecExpected);
}

TEST(ClockInterfacesTest, EachClockAnswersItsInterfaces)
{
    const object_ptr<tAnt::IClock> pAntInterpolating(
        make_object_ptr<vexo::system::ant::cInterpolatingClock>("a"));
    const object_ptr<tAnt::IClock> pAntDiscrete(make_object_ptr<vexo::system::ant::cDiscreteClock>("b"));
    EXPECT_TRUE(pAntInterpolating && pAntDiscrete);
    const object_ptr<tFlash::IClock> apFlash[] = {
        object_ptr<tFlash::IClock>(make_object_ptr<vexo::system::hollow::cInterpolatingClock>("c")),
        object_ptr<tFlash::IClock>(make_object_ptr<vexo::system::lucky::cInterpolatingClock>("d")),
        object_ptr<tFlash::IClock>(make_object_ptr<vexo::system::flash::cDiscreteClock>("e"))};
    for (const auto& pClock : apFlash)
    {
        // Stops the test on an empty pointer, since the next two checks ask this object for its
        // other interfaces.
        ASSERT_TRUE(pClock);
        EXPECT_TRUE(object_ptr<vexo::dava::ant::IEventSource>(pClock));
        EXPECT_TRUE(object_ptr<tAnt::IClock>(pClock));
    }
}

/// Reads until the clock has moved past its first reading: the real time
/// source advances by itself.
template <typename READ>
void expect_runs_on_its_own(READ fnRead)
{
    const std::int64_t nFirst = fnRead();
    std::int64_t nLater = nFirst;
    // A clock that stands still fails after a minute instead of hanging the run. The steady clock
    // keeps the limit independent of changes to the system time.
    const auto tmGiveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Any change ends the loop, also a step back, which the check after it then reports.
    while (nLater == nFirst && std::chrono::steady_clock::now() < tmGiveUp)
    {
        nLater = fnRead();
    }
    EXPECT_GT(nLater, nFirst);
}

TEST(InterpolatingClockRealTimeTest, EachGenerationRunsOnItsRealSource)
{
    const auto pAnt = make_object_ptr<vexo::system::ant::cInterpolatingClock>("ant");
    const auto pHollow = make_object_ptr<vexo::system::hollow::cInterpolatingClock>("hollow");
    const auto pLucky = make_object_ptr<vexo::system::lucky::cInterpolatingClock>("lucky");
    pAnt->Reset(1000000);
    // Time may pass between the reset and the reading, so only the lower bound is certain.
    EXPECT_GE(pAnt->GetTime(), 1000000);
    expect_runs_on_its_own([&] { return pAnt->GetTime(); });
    pHollow->Reset(tNanoSeconds(0));
    expect_runs_on_its_own([&] { return pHollow->GetTimeNs().nCount; });
    pLucky->Reset(tNanoSeconds(0), 3.0);
    expect_runs_on_its_own([&] { return pLucky->GetTimeNs().nCount; });
}

} // namespace
