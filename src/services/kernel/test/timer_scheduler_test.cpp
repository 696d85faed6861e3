// The timer scheduler of the framework clock, driven pass by pass with
// recording timers and a reference clock the test sets: due times and
// periods, orders, catching up, the pass cap, resets, the synchronous mode
// of a discrete playback clock, and resets that never end.
#include "support/kernel_test_support.h"

#include <vexokernel/timer_scheduler.h>

#include <gtest/gtest.h>

#include <list>

namespace kernel_test
{
namespace
{

using vexo::services::ant::cTimerScheduler;
typedef vexo::services::ant::IReferenceClock tClockIntf;

/**
 * Records "<name>" for a wake-up without a promise, "<name>!" for one with;
 * a promise is fulfilled by a thread of its own that first records
 * "<name> done", as a timer's work would.
 */
class cRecordingTimer : public ::ITimer
{
public:
    // The journal is held by reference and must outlive the timer, including the workers that the
    // destructor joins.
    cRecordingTimer(std::string strName, cJournal& oJournal)
        : m_strName(std::move(strName)), m_oJournal(oJournal)
    {
    }

    // Joins the workers before the members they use go away. A std::thread that is destroyed while
    // still joinable would also end the whole process.
    virtual ~cRecordingTimer()
    {
        for (std::thread& oWorker : m_lstWorkers)
        {
            oWorker.join();
        }
    }

    // Only a wake-up with a promise starts a worker. The list of workers has no lock, so two such
    // wake-ups of one timer must not overlap.
    tResult WakeUp(std::promise<void>* pDone) override
    {
        m_oJournal.Add(m_strName + (pDone != nullptr ? "!" : ""));
        if (pDone != nullptr)
        {
            m_lstWorkers.emplace_back(
                [this, pDone]
                {
                    // Recorded before the promise is fulfilled: the waiting pass goes on as soon
                    // as it is, and the next timer's entry could otherwise come ahead of this one.
                    m_oJournal.Add(m_strName + " done");
                    pDone->set_value();
                });
        }
        return ERR_NOERROR;
    }

private:
    std::string m_strName;
    cJournal& m_oJournal;
    std::list<std::thread> m_lstWorkers;
};

typedef std::vector<std::string> tEntries;

tEntries repeated(const std::string& strEntry, tSize nTimes)
{
    return tEntries(nTimes, strEntry);
}

// Drives the scheduler without its loop unless a test starts one: Async and Sync each run one call
// at a given time, and the journal shows who was woken and in which order. The time passed to them
// does not set the clock, so a test sets the clock itself before AddTimer.
class TimerSchedulerTest : public ::testing::Test
{
protected:
    TimerSchedulerTest()
    {
        // The clock has to be in the runtime before the scheduler is made, which is why the
        // scheduler is created here and not in a member initializer.
        EXPECT_EQ(m_oRuntime.AddObject(m_pClock, "reference_clock"), ERR_NOERROR);
        m_pScheduler = make_object_ptr<cTimerScheduler>();
    }

    // The returned reference stays valid while further timers are added, because a std::list does
    // not move its elements.
    cRecordingTimer& Timer(const std::string& strName)
    {
        m_lstTimers.emplace_back(strName, m_oJournal);
        return m_lstTimers.back();
    }

    tTimeStamp Async(tTimeStamp tmNow)
    {
        // No test expects -2, so a call that leaves the result unset is noticed. The expected
        // values are -1 when there is nothing to wait for, or the microseconds from tmNow to the
        // next due time.
        tTimeStamp tmNext = -2;
        EXPECT_EQ(m_pScheduler->ProcessSchedulerQueueAsynchron(tmNow, tmNext), ERR_NOERROR);
        return tmNext;
    }

    // Like Async, but timers are woken with a promise, so their entries carry "!" and are followed
    // by "done".
    tTimeStamp Sync(tTimeStamp tmNow)
    {
        tTimeStamp tmNext = -2;
        EXPECT_EQ(m_pScheduler->ProcessSchedulerQueueSynchron(tmNow, tmNext), ERR_NOERROR);
        return tmNext;
    }

    // Declared first and so destroyed last: log entries are captured while all the other members
    // are built and torn down.
    cLogCapture m_oLog;
    cInstalledRuntime m_oRuntime;
    object_ptr<cFakeReferenceClock> m_pClock = make_object_ptr<cFakeReferenceClock>();
    cJournal m_oJournal;
    // Timers outlive the scheduler's use of them.
    std::list<cRecordingTimer> m_lstTimers;
    // Declared last and so destroyed first, while the timers, the journal and the clock it listens
    // to still exist.
    object_ptr<cTimerScheduler> m_pScheduler;
};

TEST_F(TimerSchedulerTest, ADelayOfZeroIsDueInTheNextPassAndOneShotsWakeOnce)
{
    m_pClock->SetStreamTime(1000);
    // The arguments after the timer are the period and then the delay. A period of zero or below,
    // such as the -5 of the next timer, makes a one-shot.
    ASSERT_EQ(m_pScheduler->AddTimer(Timer("once"), 0, 0), ERR_NOERROR);
    ASSERT_EQ(m_pScheduler->AddTimer(Timer("negative"), -5, 0), ERR_NOERROR);
    EXPECT_EQ(Async(1000), -1);
    EXPECT_EQ(m_oJournal.Take(), (tEntries{"once", "negative"}));
    EXPECT_EQ(Async(1000000), -1);
    EXPECT_EQ(m_oJournal.Take(), tEntries{});
}

TEST_F(TimerSchedulerTest, ADueTimeOfZeroIsAlwaysDue)
{
    m_pClock->SetStreamTime(0);
    ASSERT_EQ(m_pScheduler->AddTimer(Timer("zero"), 0, 0), ERR_NOERROR);
    // Due at 10, so seen from -5000 it is 5010 away, while the due time 0 of the other timer
    // counts as reached although it also lies ahead.
    ASSERT_EQ(m_pScheduler->AddTimer(Timer("later"), 0, 10), ERR_NOERROR);
    // Even at a time before it, as after a reset to a negative time.
    EXPECT_EQ(Async(-5000), 5010);
    EXPECT_EQ(m_oJournal.Take(), tEntries{"zero"});
}

TEST_F(TimerSchedulerTest, EqualDueTimesWakeInArrivalOrderInBothPasses)
{
    m_pClock->SetStreamTime(5000);
    for (const char* strName : {"a", "b", "c"})
    {
        ASSERT_EQ(m_pScheduler->AddTimer(Timer(strName), 0, 100), ERR_NOERROR);
    }
    // The timers are due at 5000 + 100 = 5100, one microsecond after this pass.
    EXPECT_EQ(Async(5099), 1);
    EXPECT_EQ(m_oJournal.Take(), tEntries{});
    EXPECT_EQ(Async(5100), -1);
    EXPECT_EQ(m_oJournal.Take(), (tEntries{"a", "b", "c"}));

    // The clock still stands at 5000, so this one is due at 5300 and the next two at 5100. It is
    // added first but woken last: due time goes before arrival.
    ASSERT_EQ(m_pScheduler->AddTimer(Timer("late"), 0, 300), ERR_NOERROR);
    ASSERT_EQ(m_pScheduler->AddTimer(Timer("x"), 0, 100), ERR_NOERROR);
    ASSERT_EQ(m_pScheduler->AddTimer(Timer("y"), 0, 100), ERR_NOERROR);
    EXPECT_EQ(Sync(5400), -1);
    // One at a time: each finishes before the next is woken.
    EXPECT_EQ(m_oJournal.Take(), (tEntries{"x!", "x done", "y!", "y done", "late!", "late done"}));
}

TEST_F(TimerSchedulerTest, ALateTimerIsWokenOncePerPassUntilItIsAheadAgain)
{
    m_pClock->SetStreamTime(100000);
    ASSERT_EQ(m_pScheduler->AddTimer(Timer("late"), 1000, 0), ERR_NOERROR);
    // Due at 100000, 101000 and so on up to 110000, which makes 11 wake-ups. The next due time,
    // 111000, is 1000 away.
    EXPECT_EQ(Async(110000), 1000);
    EXPECT_EQ(m_oJournal.Take(), repeated("late", 11));
}

TEST_F(TimerSchedulerTest, OneCallStopsAfterAThousandPasses)
{
    m_pClock->SetStreamTime(100000);
    ASSERT_EQ(m_pScheduler->AddTimer(Timer("fast"), 1, 0), ERR_NOERROR);
    // The thousand passes cover the due times 100000 to 100999. The next one, 101000, is already
    // past, so the result is 0: call again without waiting.
    EXPECT_EQ(Async(105000), 0);
    EXPECT_EQ(m_oJournal.Take(), repeated("fast", 1000));
    // The next call goes on where it stopped.
    EXPECT_EQ(Async(105000), 0);
    EXPECT_EQ(m_oJournal.Take().size(), 1000u);
}

TEST_F(TimerSchedulerTest, TheSynchronousPassPutsAPeriodicTimerBehindEveryDueOne)
{
    m_pClock->SetStreamTime(1000);
    ASSERT_EQ(m_pScheduler->AddTimer(Timer("a"), 1000, 0), ERR_NOERROR);
    ASSERT_EQ(m_pScheduler->AddTimer(Timer("b"), 0, 1500), ERR_NOERROR);
    // a at 1000, b at 2500: a goes to 2000 but behind the due b.
    EXPECT_EQ(Sync(3000), 1000);
    // After b, a is woken for 2000 and for 3000. Its next due time is 4000, hence the 1000
    // returned at 3000.
    EXPECT_EQ(m_oJournal.Take(),
              (tEntries{"a!", "a done", "b!", "b done", "a!", "a done", "a!", "a done"}));
}

TEST_F(TimerSchedulerTest, AResetMovesEveryDueTimeByTheJump)
{
    struct tCase
    {
        tTimeStamp tmBefore;
        tTimeStamp tmAfter;
    };
    // One jump back and one forward. In the first the due time 12000000 becomes 2000000, in the
    // second 2000000 becomes 12000000. The one-shot is used up at the end of each round, so the
    // next starts with an empty queue.
    for (const tCase& sCase : {tCase{10000000, 0}, tCase{0, 10000000}})
    {
        SCOPED_TRACE(testing::Message() << sCase.tmBefore << " -> " << sCase.tmAfter);
        m_pClock->SetStreamTime(sCase.tmBefore);
        ASSERT_EQ(m_pScheduler->AddTimer(Timer("due"), 0, 2000000), ERR_NOERROR);
        ASSERT_EQ(m_pScheduler->OnTimeResetBegin(sCase.tmBefore, sCase.tmAfter), ERR_NOERROR);
        ASSERT_EQ(m_pScheduler->OnTimeResetEnd(), ERR_NOERROR);
        // The remaining delay is kept across the jump.
        EXPECT_EQ(Async(sCase.tmAfter), 2000000);
        EXPECT_EQ(Async(sCase.tmAfter + 1999999), 1);
        EXPECT_EQ(m_oJournal.Take(), tEntries{});
        EXPECT_EQ(Async(sCase.tmAfter + 2000000), -1);
        EXPECT_EQ(m_oJournal.Take(), tEntries{"due"});
    }
}

TEST_F(TimerSchedulerTest, ADiscretePlaybackClockWakesTimersOnlyByItsUpdates)
{
    m_pClock->SetStreamTime(1000);
    // SwitchTo fires the reset events around the change of name; setting the name alone would tell
    // the scheduler nothing. Both times are 1000, so no due time moves.
    ASSERT_EQ(m_pClock->SwitchTo("vexo_playback_discrete", 1000), ERR_NOERROR);
    ASSERT_EQ(m_pScheduler->AddTimer(Timer("a"), 0, 500), ERR_NOERROR);
    ASSERT_EQ(m_pScheduler->AddTimer(Timer("b"), 0, 200), ERR_NOERROR);
    ASSERT_EQ(m_pScheduler->AddTimer(Timer("later"), 0, 5000), ERR_NOERROR);
    // All three due times (1500, 1200 and 6000) have passed here, yet this pass neither wakes a
    // timer nor names a time to wait for.
    EXPECT_EQ(Async(100000), -1);
    EXPECT_EQ(m_oJournal.Take(), tEntries{});
    // Due-time order, each finishing before the update returns.
    ASSERT_EQ(m_pClock->StepTo(2000), ERR_NOERROR);
    EXPECT_EQ(m_oJournal.Take(), (tEntries{"b!", "b done", "a!", "a done"}));

    ASSERT_EQ(m_pClock->SwitchTo("vexo_stream", 2000), ERR_NOERROR);
    EXPECT_EQ(Async(6000), -1);
    EXPECT_EQ(m_oJournal.Take(), tEntries{"later"});
}

TEST_F(TimerSchedulerTest, AnUpdateRunsTheSynchronousPassInAsynchronousModeToo)
{
    m_pClock->SetStreamTime(1000);
    ASSERT_EQ(m_pScheduler->AddTimer(Timer("u"), 0, 100), ERR_NOERROR);
    // The clock keeps its default name, so no discrete mode is set. The "!" in the journal shows
    // that the update itself took the synchronous pass.
    ASSERT_EQ(m_pClock->StepTo(1100), ERR_NOERROR);
    EXPECT_EQ(m_oJournal.Take(), (tEntries{"u!", "u done"}));
}

TEST_F(TimerSchedulerTest, RemoveTimerTakesOneEntryAtATime)
{
    cRecordingTimer& oTwice = Timer("twice");
    ASSERT_EQ(m_pScheduler->AddTimer(oTwice, 1000, 0), ERR_NOERROR);
    ASSERT_EQ(m_pScheduler->AddTimer(oTwice, 1000, 0), ERR_NOERROR);
    EXPECT_EQ(m_pScheduler->RemoveTimer(oTwice), ERR_NOERROR);
    // One of the two equal entries is left: two would have recorded "twice" two times. Being
    // periodic, it is queued again, so the next RemoveTimer still finds it.
    EXPECT_EQ(Async(m_pClock->GetStreamTime()), 1000);
    EXPECT_EQ(m_oJournal.Take(), tEntries{"twice"});
    EXPECT_EQ(m_pScheduler->RemoveTimer(oTwice), ERR_NOERROR);
    const tResult oMissing = m_pScheduler->RemoveTimer(oTwice);
    EXPECT_EQ(oMissing, ERR_NOT_FOUND);
    EXPECT_STREQ(oMissing.GetDescription(), "");
}

TEST_F(TimerSchedulerTest, TheLoopWakesAddedTimersAndEndsWhenStopped)
{
    std::thread oLoop(
        [this]
        { EXPECT_EQ(m_pScheduler->Run(0, IRunnable::RUN_THREAD, nullptr, 0), ERR_NOERROR); });
    // Added to a loop that sleeps without a time limit.
    ASSERT_EQ(m_pScheduler->AddTimer(Timer("woken"), 0, 0), ERR_NOERROR);
    // Waits for the wake-up before stopping, since a stopped scheduler wakes nobody and the entry
    // might never come.
    EXPECT_TRUE(m_oJournal.WaitFor("woken"));
    ASSERT_EQ(m_pScheduler->Stop(), ERR_NOERROR);
    oLoop.join();
}

TEST_F(TimerSchedulerTest, AResetBeginWithoutEndBlocksNothing)
{
    m_pClock->SetStreamTime(1000);
    ASSERT_EQ(m_pScheduler->AddTimer(Timer("held"), 0, 100), ERR_NOERROR);
    std::thread oLoop([this] { m_pScheduler->Run(0, IRunnable::RUN_THREAD, nullptr, 0); });
    // The clock's begin event is cancelled by a later sink: no end follows.
    ASSERT_EQ(m_pClock->Fire(tClockIntf::RCE_ResetBegin, 1000, 1000), ERR_NOERROR);
    // An update on this thread inside the window returns and wakes nobody;
    // so does a pass.
    ASSERT_EQ(m_pClock->StepTo(5000), ERR_NOERROR);
    EXPECT_EQ(Async(5000), -1);
    EXPECT_EQ(m_oJournal.Take(), tEntries{});
    // The loop is not held either.
    ASSERT_EQ(m_pScheduler->Stop(), ERR_NOERROR);
    oLoop.join();

    // What an update inside the window skipped runs at the next update
    // after the reset has ended.
    m_pScheduler = make_object_ptr<cTimerScheduler>();
    // Due at 5000, the time at which the clock now stands. The first step to 6000 falls inside the
    // window and is skipped; the second, to the same time, wakes it.
    ASSERT_EQ(m_pScheduler->AddTimer(Timer("again"), 0, 0), ERR_NOERROR);
    ASSERT_EQ(m_pClock->Fire(tClockIntf::RCE_ResetBegin, 5000, 5000), ERR_NOERROR);
    ASSERT_EQ(m_pClock->StepTo(6000), ERR_NOERROR);
    EXPECT_EQ(m_oJournal.Take(), tEntries{});
    ASSERT_EQ(m_pClock->Fire(tClockIntf::RCE_ResetEnd, 5000, 5000), ERR_NOERROR);
    ASSERT_EQ(m_pClock->StepTo(6000), ERR_NOERROR);
    EXPECT_EQ(m_oJournal.Take(), (tEntries{"again!", "again done"}));
}

TEST_F(TimerSchedulerTest, AStoppedSchedulerWakesNobody)
{
    m_pClock->SetStreamTime(1000);
    ASSERT_EQ(m_pScheduler->AddTimer(Timer("never"), 1000, 0), ERR_NOERROR);
    ASSERT_EQ(m_pScheduler->Stop(), ERR_NOERROR);
    EXPECT_EQ(Async(100000), -1);
    EXPECT_EQ(Sync(100000), -1);
    ASSERT_EQ(m_pClock->StepTo(100000), ERR_NOERROR);
    EXPECT_EQ(m_oJournal.Take(), tEntries{});
    // Its loop ends at once.
    EXPECT_EQ(m_pScheduler->Run(0, IRunnable::RUN_THREAD, nullptr, 0), ERR_NOERROR);
}

TEST_F(TimerSchedulerTest, ItListensToTheClockWhileItLives)
{
    EXPECT_EQ(m_pClock->SinkCount(), 1u);
    m_pClock->SetStreamTime(777);
    EXPECT_EQ(m_pScheduler->GetTime(), 777);
    // Drops the only reference. The clock keeps plain pointers to its sinks, so the scheduler has
    // to unregister before it is gone.
    m_pScheduler.Reset();
    EXPECT_EQ(m_pClock->SinkCount(), 0u);
}

TEST_F(TimerSchedulerTest, EventsItDoesNotKnowChangeNothing)
{
    m_pClock->SetStreamTime(1000);
    ASSERT_EQ(m_pScheduler->AddTimer(Timer("kept"), 0, 0), ERR_NOERROR);
    for (const tInt32 nId : {2, 3, 5, -1})
    {
        // The times 0 and 99999 would show a mix-up: taken as a reset they would move the due time
        // far beyond 1000, and taken as an update they would wake the timer early.
        EXPECT_EQ(m_pClock->Fire(static_cast<tClockIntf::tReferenceClockEventId>(nId), 0, 99999),
                  ERR_NOERROR);
    }
    EXPECT_EQ(m_pScheduler->HandleEvent(*m_pClock, nullptr), ERR_POINTER);
    EXPECT_EQ(m_oJournal.Take(), tEntries{});
    EXPECT_EQ(Async(1000), -1);
    EXPECT_EQ(m_oJournal.Take(), tEntries{"kept"});
}

TEST_F(TimerSchedulerTest, ItAnswersTheRunnableAndTheEventSink)
{
    IKernel::IKernelRunnable* pRunnable = m_pScheduler.Get();
    for (const tChar* strIID : {"runnable.ant.kernel.services.vexo.iid",
                                "event_sink.ant.dava.vexo.iid", "object.ant.dava.vexo.iid"})
    {
        SCOPED_TRACE(strIID);
        tVoid* pInterface = nullptr;
        EXPECT_EQ(pRunnable->GetInterface(strIID, pInterface), ERR_NOERROR);
        EXPECT_NE(pInterface, nullptr);
    }
    // Starts as a valid pointer, so the check for null below proves that a refused query clears
    // it.
    tVoid* pOther = m_pScheduler.Get();
    EXPECT_EQ(pRunnable->GetInterface("runnable.ant.base.vexo.iid", pOther), ERR_NO_INTERFACE);
    EXPECT_EQ(pOther, nullptr);
}

// Does without the fixture, which would put a clock into the runtime.
TEST(TimerSchedulerWithoutClockTest, TheTimeIsTheMonotonicHighResolutionTimer)
{
    cInstalledRuntime oRuntime;
    auto pScheduler = make_object_ptr<cTimerScheduler>();
    const tTimeStamp tmFirst = pScheduler->GetTime();
    const tTimeStamp tmSecond = pScheduler->GetTime();
    EXPECT_GE(tmFirst, 0);
    // Equal values are allowed, as both reads may fall into the same microsecond.
    EXPECT_GE(tmSecond, tmFirst);
}

} // namespace
} // namespace kernel_test
