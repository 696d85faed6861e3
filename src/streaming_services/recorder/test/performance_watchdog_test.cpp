// The queue watchdog on the fake kernel, whose timers fire when the test
// ticks them: what it reports for the removals of each window, the timer it
// asks for and the error handler it makes.
#include <vexorecorder/performance_watchdog.h>

#include "support/fake_kernel.h"
#include "support/fake_runtime.h"
#include "support/log_capture.h"
#include "support/recording_error_handling.h"

#include <vexosystemsdk/kernel_timer.h>

#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::recorder::cPerformanceWatchdog;
using vexo_streaming_test::cLogCapture;
using vexo_streaming_test::tCapturedEntry;
using vexo_systemsdk_test::cFakeKernel;
using vexo_systemsdk_test::IKernel;
using vexo_systemsdk_test::tTimerCreation;
typedef vexo::base::elasto::IErrorHandling::tAction tAction;

// Serves as the timer's name, as the source of the error handler and as part of the warning's
// text, all of which are compared below.
const char* const s_strName = "rec::performance_watchdog";

// Expected texts are matched letter by letter, so this and the two functions below follow the
// watchdog's wording exactly, spelling included.
std::string falling_behind(int nItems)
{
    return "The file writing thread is not able to keep up with the incoming data. There are "
           "currently " +
           std::to_string(nItems) + " items in the buffer.";
}

std::string caught_up(int nItems)
{
    return "The file writing thread has catched up. There are currently " + std::to_string(nItems) +
           " item(s) in the buffer.";
}

std::string queue_length(int nItems)
{
    return "There are currently " + std::to_string(nItems) + " item(s) in the file writing buffer.";
}

/// nAdded items put into the queue, then nRemoved taken out one by one (or
/// in one group, see Play).
struct tStep
{
    // The additions come first. On an empty queue {101, 1} goes up to 101 and leaves 100 at the
    // removal.
    int nAdded;
    int nRemoved;
};

/// The same step @p nTimes over.
std::vector<tStep> repeat(tStep sStep, int nTimes)
{
    // With {1, 1} the queue has the same length at each removal, so such steps add removals to a
    // window without adding growth.
    return std::vector<tStep>(static_cast<size_t>(nTimes), sStep);
}

std::vector<tStep> operator+(std::vector<tStep> vecFirst, const std::vector<tStep>& vecSecond)
{
    vecFirst.insert(vecFirst.end(), vecSecond.begin(), vecSecond.end());
    return vecFirst;
}

/// A log entry expected from a check: the level and the text it holds (the
/// default error handler wraps the warning's text).
struct tExpected
{
    // The cases use 20 for falling behind, 30 for having caught up and 40 for the plain length.
    int nLevel;
    std::string strText;
};

/// The steps between two checks and what the check logs.
struct tWindow
{
    std::vector<tStep> vecSteps;
    std::vector<tExpected> vecLogged;
    // Stops and starts the watchdog before the window, which forgets the warning and also counts
    // the queue from zero again.
    bool bRestartBefore = false;
};

struct WatchdogTest : public ::testing::Test
{
    // The kernel has to be in the runtime before any Start, because the watchdog's timer is made
    // there.
    WatchdogTest() { m_oRuntime.AddObject(m_pKernel, "kernel.service.vexo.cid"); }

    // In groups, a step without removals still calls QueueItemsRemoved with 0, which must not
    // count as a removal.
    void Play(const std::vector<tStep>& vecSteps)
    {
        for (const tStep& sStep : vecSteps)
        {
            for (int nItem = 0; nItem < sStep.nAdded; ++nItem)
            {
                m_oWatchdog.QueueItemAdded();
            }
            if (m_bGrouped)
            {
                m_oWatchdog.QueueItemsRemoved(sStep.nRemoved);
                continue;
            }
            for (int nItem = 0; nItem < sStep.nRemoved; ++nItem)
            {
                m_oWatchdog.QueueItemRemoved();
            }
        }
    }

    /// The removals of a step told at once, as the processing thread does.
    bool m_bGrouped = false;

    vexo_streaming_test::cFakeRuntime m_oRuntime;
    object_ptr<cFakeKernel> m_pKernel = make_object_ptr<cFakeKernel>();
    // The last member and therefore destroyed first, while the kernel that holds its timer still
    // exists.
    cPerformanceWatchdog m_oWatchdog;
};

// A window is judged by the growth from its first removal to its last, divided by the steps
// between them. Above 0.02 it warns; otherwise it gives the length, or once after a warning says
// that it has caught up. Fewer than two removals give no judgement and log nothing.
TEST_F(WatchdogTest, EachCheckJudgesTheRemovalsSinceThePreviousOne)
{
    // Needs the 10 prefilled items: the length is 10 at every removal, so the growth is 0.
    const tWindow sSameRate{repeat({1, 1}, 200), {{40, queue_length(10)}}};
    // From 100 to 110 items while 101 are taken out: 10 / 100 = 0.1.
    const tWindow sGrowing{std::vector<tStep>{{101, 1}, {11, 1}} + repeat({1, 1}, 99),
                           {{20, falling_behind(110)}}};
    // Made to follow sGrowing, which leaves 110 items and a warning. The length stays at 110.
    const tWindow sKeepingUp{repeat({1, 1}, 100), {{30, caught_up(110)}}};
    const tWindow sSteady110{repeat({1, 1}, 100), {{40, queue_length(110)}}};
    // 2 / 100 is exactly 0.02.
    const tWindow sExactLimit{std::vector<tStep>{{100, 1}, {3, 1}} + repeat({1, 1}, 99),
                              {{40, queue_length(101)}}};
    // From 99 to 102 over 100 steps is 0.03.
    const tWindow sJustAbove{std::vector<tStep>{{100, 1}, {4, 1}} + repeat({1, 1}, 99),
                             {{20, falling_behind(102)}}};

    struct tCase
    {
        const char* strName;
        // Items put in after Start and before the first window, with nothing taken out.
        int nPrefilled;
        std::vector<tWindow> vecWindows;
    };
    // Windows of a case build on each other, as both the length and the warning carry over. In the
    // case of the silent window, 110 items become 115 without a removal, so nothing is logged, and
    // the next window still reports having caught up, at 115.
    const std::vector<tCase> vecCases = {
        {"same rate gives the length only", 10, {sSameRate, sSameRate}},
        {"growth warns, then catches up once", 0, {sGrowing, sKeepingUp, sSteady110}},
        {"warns at every check while it grows",
         0,
         {sGrowing, {repeat({2, 1}, 100), {{20, falling_behind(210)}}}}},
        {"exactly 0.02 keeps up", 0, {sExactLimit}},
        {"0.02 after a warning catches up",
         0,
         {sGrowing,
          {std::vector<tStep>{{0, 1}, {3, 1}} + repeat({1, 1}, 99), {{30, caught_up(111)}}}}},
        {"just above 0.02 warns", 0, {sJustAbove}},
        {"a shrinking queue keeps up",
         0,
         {{std::vector<tStep>{{200, 1}} + repeat({0, 1}, 100), {{40, queue_length(99)}}}}},
        // -49 then +59: 10 / 50 = 0.2.
        {"a drop and a larger rise",
         0,
         {{std::vector<tStep>{{100, 1}, {0, 49}, {60, 1}}, {{20, falling_behind(109)}}}}},
        {"one removal logs nothing", 0, {{{{5, 1}}, {}}}},
        {"no removal logs nothing, full as it may be", 0, {{{{100000, 0}}, {}}}},
        // 48 steps of -1 among the first 49 removals, then +49: 1 / 49 is
        // just above 0.02 (a group that opened the window counted as 49
        // steps would be 0 / 49).
        {"a window opened by many removals",
         100,
         {{std::vector<tStep>{{0, 49}, {50, 1}}, {{20, falling_behind(100)}}}}},
        {"a silent window keeps the warning",
         0,
         {sGrowing, {{{5, 0}}, {}}, {repeat({1, 1}, 10), {{30, caught_up(115)}}}}},
        {"a restart forgets the warning",
         0,
         {sGrowing, {repeat({1, 1}, 10), {{40, queue_length(0)}}, true}}},
    };

    // Every case must log the same whether its removals are told singly or as a group.
    for (const bool bGrouped : {false, true})
    {
        for (const tCase& sCase : vecCases)
        {
            SCOPED_TRACE(sCase.strName);
            SCOPED_TRACE(bGrouped ? "removals in groups" : "removals one by one");
            m_bGrouped = bGrouped;
            cLogCapture oLog;
            // Starting sets the count back to zero, so items left from the previous case do not
            // enter this one. The prefilling therefore has to come after it.
            ASSERT_TRUE(m_oWatchdog.Start(s_strName).IsOk());
            Play({{sCase.nPrefilled, 0}});
            for (size_t nWindow = 0; nWindow < sCase.vecWindows.size(); ++nWindow)
            {
                SCOPED_TRACE("window " + std::to_string(nWindow));
                const tWindow& sWindow = sCase.vecWindows[nWindow];
                if (sWindow.bRestartBefore)
                {
                    ASSERT_TRUE(m_oWatchdog.Stop().IsOk());
                    ASSERT_TRUE(m_oWatchdog.Start(s_strName).IsOk());
                }
                // Drops what was logged before, so that only the entries of this window are
                // compared.
                oLog.Clear();
                Play(sWindow.vecSteps);
                // A result of 1 means that the watchdog's timer, and no second one, ran its check.
                ASSERT_EQ(m_pKernel->FireTimers(), 1);

                const std::vector<tCapturedEntry> vecEntries = oLog.Entries();
                // Must stop on a wrong size, as the loop below indexes both lists.
                ASSERT_EQ(vecEntries.size(), sWindow.vecLogged.size());
                for (size_t nEntry = 0; nEntry < vecEntries.size(); ++nEntry)
                {
                    EXPECT_EQ(vecEntries[nEntry].nLevel, sWindow.vecLogged[nEntry].nLevel);
                    // The warning goes through the default error handler, which puts its own words
                    // around the text. The other levels come from the watchdog directly and must
                    // match as a whole.
                    if (sWindow.vecLogged[nEntry].nLevel == 20)
                    {
                        EXPECT_NE(
                            vecEntries[nEntry].strMessage.find(sWindow.vecLogged[nEntry].strText),
                            std::string::npos)
                            << vecEntries[nEntry].strMessage;
                    }
                    else
                    {
                        EXPECT_EQ(vecEntries[nEntry].strMessage, sWindow.vecLogged[nEntry].strText);
                    }
                }
            }
            // Removes the timer, so the next case again has exactly one to fire.
            m_oWatchdog.Stop();
        }
    }
    EXPECT_TRUE(m_pKernel->Reports().empty());
}

TEST_F(WatchdogTest, ChecksEveryFiveSecondsOnTheFrameworkClockUntilStopped)
{
    m_oWatchdog.Start(s_strName);

    const std::vector<tTimerCreation> vecTimers = m_pKernel->TimerCreations();
    ASSERT_EQ(vecTimers.size(), 1u);
    EXPECT_EQ(vecTimers[0].strName, s_strName);
    EXPECT_EQ(vecTimers[0].nPeriod, 5000000);
    // The delay equals the period, so the first check comes a full five seconds after Start, not
    // at once.
    EXPECT_EQ(vecTimers[0].nDelay, 5000000);
    EXPECT_EQ(vecTimers[0].eClock, IKernel::tTimerClock::VEXO);
    // Pins the number behind the clock's name as well, so a renumbered enumeration would be
    // noticed.
    EXPECT_EQ(static_cast<int>(vecTimers[0].eClock), 0);
    EXPECT_EQ(vecTimers[0].sScheduling.eSchedulingClass, IKernel::tSchedulingClass::Default);
    EXPECT_EQ(vecTimers[0].sScheduling.fPriority, -1.0f);
    EXPECT_EQ(vecTimers[0].sScheduling.aProcessorAffinity[0], 0xFF);

    // Fired twice to show that the timer repeats and does not end after its first check.
    EXPECT_EQ(m_pKernel->FireTimers(), 1);
    EXPECT_EQ(m_pKernel->FireTimers(), 1);
    EXPECT_TRUE(m_oWatchdog.Stop().IsOk());
    EXPECT_EQ(m_pKernel->FireTimers(), 0);
    // Stopping a watchdog that is already stopped succeeds too.
    EXPECT_TRUE(m_oWatchdog.Stop().IsOk());
}

TEST_F(WatchdogTest, ASecondStartReplacesTheTimerOfTheSameName)
{
    cLogCapture oLog;
    m_oWatchdog.Start(s_strName);
    m_oWatchdog.Start(s_strName);

    // The second timer was made, not refused for the name of the first.
    ASSERT_EQ(m_pKernel->TimerCreations().size(), 2u);
    // The lengths at the two removals are 2 and 1. The queue shrinks, so the check gives its
    // length, 1.
    Play({{3, 2}});
    // Two timers were made but one fires, so the first was gone when the second came.
    EXPECT_EQ(m_pKernel->FireTimers(), 1);
    EXPECT_EQ(oLog.Messages(40), std::vector<std::string>{queue_length(1)});
}

// Start still reports success when its timer cannot be made. The watchdog then takes the counts
// but never checks them.
TEST_F(WatchdogTest, ATimerThatCannotBeMadeLeavesItSilent)
{
    cLogCapture oLog;
    int nOtherRuns = 0;
    // Takes the watchdog's name first, so the kernel refuses the second timer of that name.
    const vexo::system::kernel_timer oOther(s_strName, 1000, 0, [&] { ++nOtherRuns; });
    EXPECT_TRUE(m_oWatchdog.Start(s_strName).IsOk());

    // The growth of 0.1 that brings a warning in the other tests, so the empty log comes from the
    // missing timer and not from a quiet queue.
    Play(std::vector<tStep>{{101, 1}, {11, 1}} + repeat({1, 1}, 99));
    EXPECT_EQ(m_pKernel->FireTimers(), 1);
    // Shows that the one timer fired above was this other one.
    EXPECT_EQ(nOtherRuns, 1);
    EXPECT_TRUE(oLog.Entries().empty());
}

TEST_F(WatchdogTest, DestroyingItStopsTheTimer)
{
    {
        // A watchdog of its own in an inner scope. The fixture's one is never started here, so the
        // timers counted belong to this one alone.
        cPerformanceWatchdog oWatchdog;
        oWatchdog.Start(s_strName);
        EXPECT_EQ(m_pKernel->FireTimers(), 1);
    }
    EXPECT_EQ(m_pKernel->FireTimers(), 0);
}

TEST_F(WatchdogTest, WarnsThroughAHandlerOfItsNameThatOnlyLogs)
{
    auto pErrors = vexo_streaming_test::make_recording_error_handling();
    // Added before Start, so that the watchdog gets its handler from this service and not the
    // default one.
    m_oRuntime.AddObject(pErrors, "error_handling.service.vexo.cid");
    cLogCapture oLog;
    m_oWatchdog.Start(s_strName);
    Play(std::vector<tStep>{{101, 1}, {11, 1}} + repeat({1, 1}, 99));
    ASSERT_EQ(m_pKernel->FireTimers(), 1);

    const std::vector<vexo_streaming_test::tErrorRecord> vecRequests = pErrors->Requests();
    // A single request, with an action that only logs: falling behind is reported and does not
    // stop anything.
    ASSERT_EQ(vecRequests.size(), 1u);
    EXPECT_EQ(vecRequests[0].strSource, s_strName);
    EXPECT_EQ(vecRequests[0].strCategory, "recorder_error");
    EXPECT_EQ(vecRequests[0].eAction, tAction::Log);
    const std::vector<vexo_streaming_test::tErrorRecord> vecHandled = pErrors->Handled();
    ASSERT_EQ(vecHandled.size(), 1u);
    // The handler receives the warning as a result with the code ERR_OUT_OF_SYNC, compared here by
    // number.
    EXPECT_EQ(vecHandled[0].nCode,
              static_cast<std::int32_t>(tResult(ERR_OUT_OF_SYNC).GetErrorCode().value));
    // The service's handler logs nothing; the watchdog itself neither.
    EXPECT_TRUE(oLog.Entries().empty());
}

// With no service in the runtime the warning goes to the default handler, whose text has to carry
// the source and the category that the service was given as arguments.
TEST_F(WatchdogTest, WithoutAHandlingServiceTheWarningNamesTheWatchdogAndCategory)
{
    cLogCapture oLog;
    m_oWatchdog.Start(s_strName);
    Play(std::vector<tStep>{{101, 1}, {11, 1}} + repeat({1, 1}, 99));
    ASSERT_EQ(m_pKernel->FireTimers(), 1);

    const std::vector<tCapturedEntry> vecEntries = oLog.Entries();
    ASSERT_EQ(vecEntries.size(), 1u);
    EXPECT_EQ(vecEntries[0].nLevel, 20);
    EXPECT_NE(vecEntries[0].strMessage.find(
                  "error occured in 'rec::performance_watchdog' (category: 'recorder_error')"),
              std::string::npos)
        << vecEntries[0].strMessage;
    // Looked up in the same single entry, so the frame and the watchdog's own text form one
    // message.
    EXPECT_NE(vecEntries[0].strMessage.find(falling_behind(110)), std::string::npos);
}

} // namespace
