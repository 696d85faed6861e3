// Kernel timers on the three clocks: one-shot and periodic runs, refused
// clocks, stopping (also from the runnable), failures, collapsed wake-ups,
// profiling blocks, a runnable that releases its own timer, and the
// promises of the timer scheduler's wake-ups. Time passes by counted runs
// of a 1 ms witness timer, never by sleeping.
#include "support/kernel_test_support.h"

#include <vexokernel/kernel.h>
#include <vexokernel/timer_scheduler.h>
#include <vexokernel/timer_thread.h>

#include <vexo_dava/object_list.h>
#include <vexo_profiler/profiler.h>
#include <vexo_profiler/recording_profile_manager.h>

#include <gtest/gtest.h>

namespace kernel_test
{
namespace
{

using vexo::dava::ant::object_enum;
using vexo::services::ant::cKernel;
using vexo::services::ant::cTimerScheduler;
using vexo::services::ant::cTimerThread;
typedef IKernel::tTimerClock tClock;

// Tests whose rule holds whatever the clock walk this list, creating a new timer and runnable on
// each pass so that counts start at zero.
const tClock s_aClocks[] = {tClock::Monotonic, tClock::RealTime, tClock::VEXO};

// Only labels trace output. The return after the switch covers a value outside the three
// enumerators, which a cast can produce.
const tChar* clock_name(tClock eClock)
{
    switch (eClock)
    {
    case tClock::VEXO:
        return "VEXO";
    case tClock::Monotonic:
        return "Monotonic";
    case tClock::RealTime:
        return "RealTime";
    }
    return "?";
}

// Holds one initialised kernel per test, since timers on the VEXO clock are refused without it. A
// fatal failure in SetUp skips the test body, but TearDown still runs.
class TimerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(m_pKernel->SetState(vexo::dava::ant::IService::Initialized), ERR_NOERROR);
    }

    void TearDown() override
    {
        EXPECT_EQ(m_pKernel->SetState(vexo::dava::ant::IService::Deinitialized), ERR_NOERROR);
    }

    // Passes the kernel's result through unchecked, so that tests can assert refusals as well as
    // successes. A period of 0 makes a one-shot timer. Times are in microseconds: 1000 is one tick
    // of the 1 ms witness.
    tResult Create(object_ptr<IKernel::ITimer>& pTimer, const tChar* strName, tInt64 nPeriod,
                   tInt64 nDelay, object_ptr<IKernel::IKernelRunnable> pRunnable, tClock eClock)
    {
        return m_pKernel->TimerCreate(pTimer, strName, nPeriod, nDelay, pRunnable, nullptr, 0,
                                      eClock, default_scheduling(), IKernel::TIF_None);
    }

    void LetTimePass(tSize nTicks) { let_time_pass(*m_pKernel, nTicks); }

    // Members are destroyed in reverse order, so the kernel goes first, while the runtime and the
    // log capture it may still use are alive.
    cLogCapture m_oLog;
    cInstalledRuntime m_oRuntime;
    object_ptr<cKernel> m_pKernel = make_object_ptr<cKernel>();
};

TEST_F(TimerTest, AOneShotTimerRunsExactlyOnceOnEveryClock)
{
    for (const tClock eClock : s_aClocks)
    {
        // Covers both an immediate start and a start after 2 ms.
        for (const tInt64 nDelay : {0, 2000})
        {
            SCOPED_TRACE(testing::Message() << clock_name(eClock) << ", delay " << nDelay);
            auto pRunnable = make_object_ptr<cTestRunnable>();
            object_ptr<IKernel::ITimer> pTimer;
            ASSERT_EQ(Create(pTimer, "once", 0, nDelay, pRunnable, eClock), ERR_NOERROR);
            ASSERT_TRUE(pRunnable->WaitForCount(1));
            // Twenty ticks far exceed the 2 ms delay, so a wrongly repeated run would have time to
            // show up in the calls.
            LetTimePass(20);
            // The timer has already had its only run here; stopping it must still succeed.
            EXPECT_EQ(pTimer->Stop(), ERR_NOERROR);
            const std::vector<tCall> vecCalls = pRunnable->Calls();
            ASSERT_EQ(vecCalls.size(), 1u);
            EXPECT_EQ(vecCalls[0].eActivation, IRunnable::RUN_TIMER);
            EXPECT_NE(vecCalls[0].oThread, std::this_thread::get_id());
        }
    }
}

TEST_F(TimerTest, APeriodicTimerRunsOnItsOwnThreadUntilStopped)
{
    for (const tClock eClock : s_aClocks)
    {
        SCOPED_TRACE(clock_name(eClock));
        auto pRunnable = make_object_ptr<cTestRunnable>();
        object_ptr<IKernel::ITimer> pTimer;
        ASSERT_EQ(Create(pTimer, "periodic", 1000, 1000, pRunnable, eClock), ERR_NOERROR);
        ASSERT_TRUE(pRunnable->WaitForCount(5));
        EXPECT_EQ(pTimer->Stop(), ERR_NOERROR);
        // Taken after Stop, so the list is final. It may hold more than five calls, because the
        // timer goes on running between the wait and the stop.
        const std::vector<tCall> vecCalls = pRunnable->Calls();
        for (const tCall& sCall : vecCalls)
        {
            // Compares the raw number rather than the enumerator, so a change of the constant's
            // value fails here as well.
            EXPECT_EQ(static_cast<int>(sCall.eActivation), 1);
            EXPECT_EQ(sCall.oThread, vecCalls[0].oThread);
        }
        EXPECT_NE(vecCalls[0].oThread, std::this_thread::get_id());
        // A timer still alive would add about five runs in this time, and the count below would no
        // longer match the snapshot.
        LetTimePass(5);
        EXPECT_EQ(pRunnable->Count(), vecCalls.size());
        // Stopping a second time is allowed and reports no error.
        EXPECT_EQ(pTimer->Stop(), ERR_NOERROR);
    }
}

TEST_F(TimerTest, AClockThatTimerClockDoesNotNameIsRefused)
{
    // Tries the value just above the named clocks, a negative one and one far outside the range.
    // The description must carry the number as given, for example "Invalid timer clock -1".
    for (const tInt32 nClock : {3, -1, 100})
    {
        SCOPED_TRACE(nClock);
        auto pRunnable = make_object_ptr<cTestRunnable>();
        object_ptr<IKernel::ITimer> pTimer;
        const tResult oResult =
            Create(pTimer, "unknown_clock", 1000, 1000, pRunnable, static_cast<tClock>(nClock));
        EXPECT_EQ(oResult, ERR_INVALID_ARG);
        EXPECT_EQ(std::string(oResult.GetDescription()),
                  "Invalid timer clock " + std::to_string(nClock));
        EXPECT_FALSE(pTimer);
        // A refused timer must leave nothing registered. The kernel is listed before LetTimePass,
        // which uses the same kernel for its witness timer.
        object_enum<IObject> oObjects;
        ASSERT_EQ(m_pKernel->GetObjects(oObjects), ERR_NOERROR);
        EXPECT_EQ(oObjects.GetSize(), 0u);
        LetTimePass(3);
        EXPECT_EQ(pRunnable->Count(), 0u);
    }
}

TEST_F(TimerTest, TheVexoClockNeedsAnInitialisedKernel)
{
    auto pRunnable = make_object_ptr<cTestRunnable>();
    object_ptr<IKernel::ITimer> pTimer;
    // A second kernel that is never moved to Initialized; the fixture's own kernel already is, so
    // it could not show this refusal.
    auto pIdle = make_object_ptr<cKernel>();
    const tResult oResult = pIdle->TimerCreate(pTimer, "idle", 1000, 0, as_runnable(pRunnable),
                                               nullptr, 0, tClock::VEXO, default_scheduling(), 0);
    EXPECT_EQ(oResult, ERR_NOT_INITIALIZED);
    EXPECT_STREQ(oResult.GetDescription(),
                 "Timers on the VEXO clock need the timer scheduler of an initialised kernel "
                 "service");
    EXPECT_FALSE(pTimer);
    // The operating-system clocks need no scheduler.
    EXPECT_EQ(pIdle->TimerCreate(pTimer, "idle", 1000, 0, as_runnable(pRunnable), nullptr, 0,
                                 tClock::Monotonic, default_scheduling(), 0),
              ERR_NOERROR);
    EXPECT_TRUE(pRunnable->WaitForCount(1));
    EXPECT_EQ(pTimer->Stop(), ERR_NOERROR);
}

TEST_F(TimerTest, StoppingFromTheRunnableEndsTheTimerAfterThatRun)
{
    for (const tClock eClock : s_aClocks)
    {
        SCOPED_TRACE(clock_name(eClock));
        auto pRunnable = make_object_ptr<cTestRunnable>();
        // The runnable needs the timer's handle before the timer exists, so both sides share one
        // slot that TimerCreate fills later.
        auto pHandle = std::make_shared<object_ptr<IKernel::ITimer>>();
        cGate oHandedOver;
        cGate oStopped;
        std::vector<tResult> vecStops;
        pRunnable->m_fnAction = [&, pHandle](tSize nCall)
        {
            // Holds the first run until the test thread has returned from TimerCreate. Without
            // this, a run could read the handle while it is still being written. The gate stays
            // open afterwards, so later runs pass straight through.
            oHandedOver.Wait();
            // Calls are numbered from 0, so this is the third run, and the final count must be 3.
            if (nCall == 2)
            {
                vecStops.push_back((*pHandle)->Stop());
                vecStops.push_back((*pHandle)->Stop());
                oStopped.Open();
            }
            return tResult(ERR_NOERROR);
        };
        ASSERT_EQ(Create(*pHandle, "self_stop", 1000, 1000, pRunnable, eClock), ERR_NOERROR);
        oHandedOver.Open();
        // Waiting for the gate also makes it valid to read the vector below: both results are
        // pushed before the gate opens.
        ASSERT_TRUE(oStopped.Wait());
        LetTimePass(20);
        EXPECT_EQ(pRunnable->Count(), 3u);
        ASSERT_EQ(vecStops.size(), 2u);
        // The first detached the thread, the second found it not joinable.
        EXPECT_EQ(vecStops[0], ERR_NOERROR);
        EXPECT_EQ(vecStops[1], ERR_NOERROR);
        EXPECT_EQ((*pHandle)->Stop(), ERR_NOERROR);
        // The runnable holds the handle: break the cycle.
        pHandle->Reset();
    }
}

TEST_F(TimerTest, AFailingRunnableEndsTheTimer)
{
    for (const tClock eClock : s_aClocks)
    {
        SCOPED_TRACE(clock_name(eClock));
        auto pRunnable = make_object_ptr<cTestRunnable>();
        // The description given here must reappear in the logged warning, which shows that the
        // runnable's own result is reported and not a general one.
        pRunnable->m_fnAction = [](tSize)
        { return tResult(ERR_NOT_READY, "sensor not ready", 3, "sensor.cpp", "Read"); };
        object_ptr<IKernel::ITimer> pTimer;
        ASSERT_EQ(Create(pTimer, "failing_timer", 1000, 0, pRunnable, eClock), ERR_NOERROR);
        ASSERT_TRUE(pRunnable->WaitForCount(1));
        // With a period of 1 ms a surviving timer would run about ten more times, so a count of 1
        // proves that the failure ended it.
        LetTimePass(10);
        EXPECT_EQ(pTimer->Stop(), ERR_NOERROR);
        EXPECT_EQ(pRunnable->Count(), 1u);
        EXPECT_TRUE(
            m_oLog.Contains(vexo_util::log::Warning,
                            {"error occured in 'kernel_thread.failing_timer'", "sensor not ready",
                             "Thread 'failing_timer' exited abnormally."}));
    }
}

TEST_F(TimerTest, APosixTimerThatCannotBeArmedReportsItAfterCreating)
{
    struct tCase
    {
        tInt64 nPeriod;
        tInt64 nDelay;
    };
    for (const tClock eClock : {tClock::Monotonic, tClock::RealTime})
    {
        // One negative value at a time: first the delay with a valid period, then the period with
        // a valid delay.
        for (const tCase& sCase : {tCase{1000, -1}, tCase{-5, 1000}})
        {
            SCOPED_TRACE(testing::Message()
                         << clock_name(eClock) << " " << sCase.nPeriod << "/" << sCase.nDelay);
            auto pRunnable = make_object_ptr<cTestRunnable>();
            object_ptr<IKernel::ITimer> pTimer;
            // The set-up runs on the timer's thread, after TimerCreate succeeded.
            ASSERT_EQ(Create(pTimer, "negative", sCase.nPeriod, sCase.nDelay, pRunnable, eClock),
                      ERR_NOERROR);
            // Stop comes before the checks because the failure arises on the timer's thread, which
            // has to be finished before its warning and the run count can be judged.
            EXPECT_EQ(pTimer->Stop(), ERR_NOERROR);
            EXPECT_EQ(pRunnable->Count(), 0u);
            EXPECT_TRUE(
                m_oLog.Contains(vexo_util::log::Warning, {"Unable to set timer interval 'negative'",
                                                          "Thread 'negative' exited abnormally."}));
        }
    }
}

TEST_F(TimerTest, ATimerAnswersNoThreadInterface)
{
    auto pRunnable = make_object_ptr<cTestRunnable>();
    object_ptr<IKernel::ITimer> pTimer;
    // The delay of one second keeps the timer waiting while its interfaces are queried, so the
    // runnable plays no part.
    ASSERT_EQ(Create(pTimer, "interfaces", 0, 1000000, pRunnable, tClock::Monotonic), ERR_NOERROR);
    for (const tChar* strIID :
         {"scheduling.ant.kernel.services.vexo.iid", "timer.ant.kernel.services.vexo.iid",
          "named_kernel_object.devil.kernel.services.vexo.iid", "object.ant.dava.vexo.iid"})
    {
        SCOPED_TRACE(strIID);
        tVoid* pInterface = nullptr;
        EXPECT_EQ(pTimer->GetInterface(strIID, pInterface), ERR_NOERROR);
        EXPECT_NE(pInterface, nullptr);
    }
    // Starts out non-null on purpose: the null check below then proves that a failed query clears
    // the output pointer.
    tVoid* pThread = pTimer.Get();
    EXPECT_EQ(pTimer->GetInterface("thread.ant.kernel.services.vexo.iid", pThread),
              ERR_NO_INTERFACE);
    EXPECT_EQ(pThread, nullptr);
    EXPECT_FALSE(object_ptr<IKernel::IThread>(pTimer));
    EXPECT_EQ(pTimer->Stop(), ERR_NOERROR);
}

TEST_F(TimerTest, ARunnableThatReleasesItsOwnTimerEndsItWithoutRunningAgain)
{
    for (const tClock eClock : s_aClocks)
    {
        SCOPED_TRACE(clock_name(eClock));
        // The gates are declared outside the inner block because the runnable and its action still
        // use them after that block has ended.
        cGate oGone;
        cGate oHandedOver;
        // Shared with the action, so the number of runs can still be read after the runnable has
        // been destroyed.
        auto pCount = std::make_shared<std::atomic<tSize>>(0);
        {
            auto pRunnable = make_object_ptr<cEndingRunnable>(oGone);
            auto pHandle = std::make_shared<object_ptr<IKernel::ITimer>>();
            // Runnable, action, handle and timer hold one another in a ring. Only the Reset in the
            // second run breaks it, which is why the runnable can end at all.
            pRunnable->m_fnAction = [&oHandedOver, pHandle, pCount](tSize nCall)
            {
                oHandedOver.Wait();
                ++*pCount;
                if (nCall == 1)
                {
                    // Drops the timer's handle on the timer's own thread, in the middle of a run,
                    // so the timer has to cope with being released from inside its callback.
                    pHandle->Reset();
                }
                return tResult(ERR_NOERROR);
            };
            ASSERT_EQ(Create(*pHandle, "self_release", 1000, 1000, pRunnable, eClock), ERR_NOERROR);
            // From here on the test thread no longer touches the timer pointer, so the Reset in
            // the action has no competitor.
            oHandedOver.Open();
        }
        // The timer went with its handle and let go of the runnable.
        ASSERT_TRUE(oGone.Wait());
        // Call 0 only counts and call 1 counts and releases, which gives 2; a further run would
        // make it 3.
        EXPECT_EQ(pCount->load(), 2u);
    }
}

TEST_F(TimerTest, WakeUpsDuringALongRunCollapse)
{
    for (const tClock eClock : {tClock::Monotonic, tClock::VEXO})
    {
        SCOPED_TRACE(clock_name(eClock));
        cGate oGo;
        auto pRunnable = make_object_ptr<cTestRunnable>();
        pRunnable->m_fnAction = [&oGo](tSize nCall)
        {
            // Only the first run blocks; later ones return at once, so the final count depends on
            // how expiries were kept.
            if (nCall == 0)
            {
                oGo.Wait();
            }
            return tResult(ERR_NOERROR);
        };
        object_ptr<IKernel::ITimer> pTimer;
        ASSERT_EQ(Create(pTimer, "slow", 1000, 0, pRunnable, eClock), ERR_NOERROR);
        // Succeeds although the action is still blocked: a run is counted before its action is
        // called.
        ASSERT_TRUE(pRunnable->WaitForCount(1));
        // About 40 expiries pass during the first run.
        LetTimePass(40);
        oGo.Open();
        // The collapsed expiry runs once the first run ends.
        EXPECT_TRUE(pRunnable->WaitForCount(2));
        EXPECT_EQ(pTimer->Stop(), ERR_NOERROR);
        // Made-up expiries would give 40 runs and more.
        EXPECT_LT(pRunnable->Count(), 25u);
    }
}

TEST_F(TimerTest, EachExpiryIsAProfiledTimerBlockAroundAnExecution)
{
    profiler::RecordingProfileManager oManager;
    // Installed before the timer is created, so that its first expiry is recorded too.
    profiler::setProfileManagerInstance(&oManager);
    oManager.setEnabled(true);
    auto pRunnable = make_object_ptr<cTestRunnable>();
    object_ptr<IKernel::ITimer> pTimer;
    ASSERT_EQ(Create(pTimer, "profiled", 1000, 1000, pRunnable, tClock::Monotonic), ERR_NOERROR);
    ASSERT_TRUE(pRunnable->WaitForCount(3));
    // The timer is stopped before recording is switched off, so the last run's blocks are complete
    // and the counts below can match exactly. The manager is then uninstalled because it is a
    // local object.
    ASSERT_EQ(pTimer->Stop(), ERR_NOERROR);
    oManager.setEnabled(false);
    profiler::setProfileManagerInstance(nullptr);

    tSize nTimer = 0;
    tSize nExecution = 0;
    for (const profiler::BlockRecord& sBlock : oManager.getBlocks())
    {
        // The timer's thread carries the timer's name, which separates its blocks from those of
        // other threads.
        if (sBlock.threadName != "profiled")
        {
            continue;
        }
        if (sBlock.name == "timer")
        {
            ++nTimer;
            // Depth 0 for the timer block and 1 for the execution block show that the execution is
            // nested inside the expiry.
            EXPECT_EQ(sBlock.depth, 0u);
        }
        else if (sBlock.name == "execution")
        {
            ++nExecution;
            EXPECT_EQ(sBlock.depth, 1u);
        }
        else
        {
            ADD_FAILURE() << "block " << sBlock.name;
        }
    }
    // Exactly one block of each kind per run: three runs must give three of each, and a run
    // without a block would fail here.
    EXPECT_EQ(nTimer, pRunnable->Count());
    EXPECT_EQ(nExecution, pRunnable->Count());
}

/// A timer on the VEXO clock driven by hand through the scheduler's
/// callback; the scheduler itself runs no thread here.
class TimerWakeUpTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pTimer =
            make_object_ptr<cTimerThread>("promised", as_runnable(m_pRunnable), nullptr, 0, 0, 0,
                                          tClock::VEXO, default_scheduling(), 0, m_pScheduler);
        ASSERT_TRUE(m_pTimer);
        // The loop must be running before a test calls WakeUp; no run happens until then, as the
        // scheduler does not drive this timer.
        ASSERT_EQ(m_pTimer->Start(), ERR_NOERROR);
    }

    // Waits with a limit, so a promise that is never fulfilled fails the test instead of hanging
    // it. A wait of zero only asks whether it is fulfilled already.
    static bool Ready(std::future<void>& oFuture, std::chrono::seconds oWait = s_oLimit)
    {
        return oFuture.wait_for(oWait) == std::future_status::ready;
    }

    cLogCapture m_oLog;
    cInstalledRuntime m_oRuntime;
    // Declared before the timer, and therefore destroyed after it, so the scheduler outlives the
    // timer that was given it.
    object_ptr<cTimerScheduler> m_pScheduler = make_object_ptr<cTimerScheduler>();
    object_ptr<cTestRunnable> m_pRunnable = make_object_ptr<cTestRunnable>();
    object_ptr<cTimerThread> m_pTimer;
};

TEST_F(TimerWakeUpTest, APromiseIsFulfilledAfterTheRunItStarted)
{
    std::promise<void> oDone;
    std::future<void> oFinished = oDone.get_future();
    // The timer gets only the promise's address, so the promise has to stay alive until it is
    // fulfilled.
    ASSERT_EQ(m_pTimer->WakeUp(&oDone), ERR_NOERROR);
    ASSERT_TRUE(Ready(oFinished));
    // The future became ready only after the run, so the count can be read without a further wait.
    EXPECT_EQ(m_pRunnable->Count(), 1u);
    EXPECT_EQ(m_pTimer->Stop(), ERR_NOERROR);
}

TEST_F(TimerWakeUpTest, APromisePendingWhenTheTimerStopsIsFulfilled)
{
    cGate oGo;
    m_pRunnable->m_fnAction = [&oGo](tSize nCall)
    {
        if (nCall == 0)
        {
            oGo.Wait();
        }
        return tResult(ERR_NOERROR);
    };
    ASSERT_EQ(m_pTimer->WakeUp(nullptr), ERR_NOERROR);
    // Makes sure the first run is under way and blocked, so the next wake-up has to stay pending.
    ASSERT_TRUE(m_pRunnable->WaitForCount(1));
    std::promise<void> oDone;
    std::future<void> oFinished = oDone.get_future();
    ASSERT_EQ(m_pTimer->WakeUp(&oDone), ERR_NOERROR);
    // Stop wakes the loop without a promise; the pending one must survive it.
    std::thread oStopper([this] { EXPECT_EQ(m_pTimer->Stop(), ERR_NOERROR); });
    oGo.Open();
    oStopper.join();
    EXPECT_TRUE(Ready(oFinished));
    // Whether the pending wake-up still gets its run depends on whether Stop is seen first, so
    // both 1 and 2 are right; the promise is fulfilled either way.
    EXPECT_LE(m_pRunnable->Count(), 2u);
}

TEST_F(TimerWakeUpTest, AnEndedTimerFulfilsAPromiseAtOnce)
{
    ASSERT_EQ(m_pTimer->Stop(), ERR_NOERROR);
    std::promise<void> oDone;
    std::future<void> oFinished = oDone.get_future();
    ASSERT_EQ(m_pTimer->WakeUp(&oDone), ERR_NOERROR);
    // No waiting time is granted: with the loop gone, WakeUp itself has to fulfil the promise
    // before it returns.
    EXPECT_TRUE(Ready(oFinished, std::chrono::seconds(0)));
    EXPECT_EQ(m_pRunnable->Count(), 0u);
}

TEST_F(TimerWakeUpTest, AFailedTimerStillQueuedFulfilsItsPromises)
{
    m_pRunnable->m_fnAction = [](tSize) { return tResult(ERR_FAILED); };
    ASSERT_EQ(m_pTimer->WakeUp(nullptr), ERR_NOERROR);
    ASSERT_TRUE(m_pRunnable->WaitForCount(1));
    // The first round may meet the thread while it is still ending, and later ones may find it
    // gone. The promise must be fulfilled in either state.
    for (int nRound = 0; nRound < 3; ++nRound)
    {
        std::promise<void> oDone;
        std::future<void> oFinished = oDone.get_future();
        ASSERT_EQ(m_pTimer->WakeUp(&oDone), ERR_NOERROR);
        EXPECT_TRUE(Ready(oFinished));
    }
    // None of the three later wake-ups may start the failed runnable again.
    EXPECT_EQ(m_pRunnable->Count(), 1u);
    EXPECT_EQ(m_pTimer->Stop(), ERR_NOERROR);
}

} // namespace
} // namespace kernel_test
