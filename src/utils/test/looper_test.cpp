// cLooper with its loop on a std::thread: the looper without a loop, the
// running loop, acknowledged and unacknowledged changes, the final state,
// moves, a body that ends or suspends its own loop or throws, and eight
// threads changing the state at once.
#include <vexo_util/std/looper.h>

#include "looper_test_support.h"
#include "result_printer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace
{

using vexo_looper_test::cBodyProbe;
using vexo_looper_test::cWatchdog;
using vexo_looper_test::WaitState;
using vexo_util::cLooper;
// The three states have short names here because the case tables below list them row by row.
typedef cLooper::tLoopState tLoopState;

/// The loop thread; a loop that throws ends it with the text kept. Declared
/// before its looper, so that the looper has ended the loop when this joins.
class cLoopThread
{
public:
    // A std::thread destroyed while still joinable terminates the program, so the destructor
    // joins. With the order probe, loop thread, looper used in these tests, the looper goes first,
    // this join comes next and the probe outlives the last body call.
    ~cLoopThread() { Join(); }

    // Starts the thread with its own copy of the callable, which therefore outlives the looper it
    // came from. Call it only while no thread is joinable: assigning over a running std::thread
    // terminates the program.
    void Start(std::function<void()> fnLoop)
    {
        m_oThread = std::thread([this, fnLoop] {
            // An exception that left the thread function would terminate the whole test program.
            // Only types derived from std::exception are caught, so a test body has to throw one
            // of those.
            try
            {
                fnLoop();
            }
            catch (const std::exception& oError)
            {
                std::lock_guard<std::mutex> oLock(m_oMutex);
                m_strError = oError.what();
            }
        });
    }
    // May be called repeatedly: a test joins to read final values, and the destructor then finds
    // nothing left to join.
    void Join()
    {
        if (m_oThread.joinable())
        {
            const cWatchdog oWatchdog("the loop thread");
            m_oThread.join();
        }
    }
    // Returns a copy taken under the lock. It is empty while nothing was caught, so call Join
    // first when the text of a throwing loop is expected.
    std::string Error()
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        return m_strError;
    }

private:
    std::thread m_oThread;
    std::mutex m_oMutex;
    std::string m_strError;
};

TEST(Looper, WithoutALoopStateIsDestroyedAndChangesAreRefused)
{
    struct tCase
    {
        const char* strWhat;
        std::function<void(std::unique_ptr<cLooper>&)> fnMake;
    };
    cBodyProbe oProbe;
    const tCase aCases[] = {
        {"default-constructed", [](std::unique_ptr<cLooper>& pLooper) { pLooper.reset(new cLooper()); }},
        {"source of a move construction",
         [&](std::unique_ptr<cLooper>& pLooper) {
             // The looper is given a loop and then loses it to oTaken, which ends with this
             // lambda. Even the initial state Destroyed must not lead to a body call, which the
             // shared probe checks at the end.
             pLooper.reset(new cLooper(tLoopState::Destroyed, &cBodyProbe::Call, &oProbe));
             const cLooper oTaken(std::move(*pLooper));
         }},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strWhat);
        std::unique_ptr<cLooper> pLooper;
        sCase.fnMake(pLooper);
        EXPECT_EQ(pLooper->GetState(), tLoopState::Destroyed);
        // All six pairs of state and wait flag are refused, Destroyed included. That differs from
        // a loop that has ended, where asking for Destroyed again succeeds.
        for (const tLoopState eState : {tLoopState::Destroyed, tLoopState::Suspended, tLoopState::Running})
        {
            for (const bool bWait : {false, true})
            {
                const tResult oResult = pLooper->SetState(eState, bWait);
                EXPECT_EQ(oResult, ERR_NOT_INITIALIZED);
                EXPECT_STREQ(oResult.GetDescription(), "The looper has no loop");
            }
        }
        // Its loop has nothing to run.
        const cWatchdog oWatchdog("the loop of a looper without one");
        // The callable runs right here on the test thread, so it has to return by itself. The
        // watchdog stops the program if it loops instead.
        pLooper->GetCallable()();
    }
    EXPECT_EQ(oProbe.Calls(), 0);
}

TEST(Looper, RunningLoopCallsItsBodyUntilTheStateChanges)
{
    cBodyProbe oProbe;
    cLoopThread oThread;
    // Without a state argument the looper is Running from the start, before any thread has entered
    // its loop.
    cLooper oLooper(&cBodyProbe::Call, &oProbe);
    EXPECT_EQ(oLooper.GetState(), tLoopState::Running);
    oThread.Start(oLooper.GetCallable());
    ASSERT_TRUE(oProbe.WaitCalls(1000));

    const cWatchdog oWatchdog("SetState");
    ASSERT_EQ(oLooper.SetState(tLoopState::Suspended, true), ERR_NOERROR);
    // The acknowledged change has returned, so no body call is under way and the count can be read
    // as a fixed value.
    const int nCalls = oProbe.Calls();
    // A second acknowledged change is a full pass of the loop thread.
    ASSERT_EQ(oLooper.SetState(tLoopState::Suspended, true), ERR_NOERROR);
    EXPECT_EQ(oProbe.Calls(), nCalls);
    EXPECT_EQ(oLooper.GetState(), tLoopState::Suspended);

    // Nothing is waited for here, so the proof is the counter: 1000 calls beyond the frozen count
    // need a loop that keeps running.
    ASSERT_EQ(oLooper.SetState(tLoopState::Running, false), ERR_NOERROR);
    EXPECT_TRUE(oProbe.WaitCalls(nCalls + 1000));
}

TEST(Looper, AcknowledgedSuspendReturnsAfterTheBodyCallUnderWay)
{
    cBodyProbe oProbe;
    cLoopThread oThread;
    cLooper oLooper(&cBodyProbe::Call, &oProbe);
    // The hold is set before the thread starts, so the very first call is caught and the test
    // knows the body is inside.
    oProbe.Hold();
    oThread.Start(oLooper.GetCallable());
    ASSERT_TRUE(oProbe.WaitInside());

    std::atomic<bool> bReturned{false};
    tResult oResult;
    // The acknowledged change blocks until the body returns, and only this test releases the body.
    // It therefore needs a thread of its own; on the test thread it would deadlock.
    std::thread oController([&] {
        oResult = oLooper.SetState(tLoopState::Suspended, true);
        bReturned = true;
    });
    // The new state becomes visible before the acknowledgement. Seeing it proves that the
    // controller is within SetState, so the flag must still be false while the body is held.
    ASSERT_TRUE(WaitState(oLooper, tLoopState::Suspended));
    EXPECT_FALSE(bReturned);
    oProbe.Release();
    {
        const cWatchdog oWatchdog("SetState(Suspended, true)");
        oController.join();
    }
    // Read only after the join, which orders the controller's write to oResult before this access.
    EXPECT_EQ(oResult, ERR_NOERROR);
    EXPECT_FALSE(oProbe.Inside());
    const int nCalls = oProbe.Calls();
    {
        const cWatchdog oWatchdog("SetState(Suspended, true)");
        // A second acknowledged change makes the loop thread answer once more. A body call that
        // slipped in after the first answer would raise the count.
        ASSERT_EQ(oLooper.SetState(tLoopState::Suspended, true), ERR_NOERROR);
    }
    EXPECT_EQ(oProbe.Calls(), nCalls);
}

TEST(Looper, ResumingWakesTheSuspendedLoop)
{
    cBodyProbe oProbe;
    cLoopThread oThread;
    cLooper oLooper(tLoopState::Suspended, &cBodyProbe::Call, &oProbe);
    {
        // No thread runs the loop yet: a wait here would never end.
        const cWatchdog oWatchdog("SetState(Running, false)");
        ASSERT_EQ(oLooper.SetState(tLoopState::Running, false), ERR_NOERROR);
    }
    oThread.Start(oLooper.GetCallable());
    // One call shows that a change made before the thread existed was kept and the loop did not
    // start suspended.
    ASSERT_TRUE(oProbe.WaitCalls(1));

    const cWatchdog oWatchdog("SetState");
    // Each round suspends with acknowledgement to freeze the count, then resumes in one of the two
    // ways. A single call past the frozen count proves the wake-up, so a lost notification ends in
    // the bounded wait of WaitCalls.
    for (const bool bWait : {false, true})
    {
        SCOPED_TRACE(bWait ? "acknowledged" : "not acknowledged");
        ASSERT_EQ(oLooper.SetState(tLoopState::Suspended, true), ERR_NOERROR);
        const int nCalls = oProbe.Calls();
        ASSERT_EQ(oLooper.SetState(tLoopState::Running, bWait), ERR_NOERROR);
        EXPECT_TRUE(oProbe.WaitCalls(nCalls + 1));
    }
}

TEST(Looper, DestroyedIsFinal)
{
    cBodyProbe oProbe;
    cLoopThread oThread;
    cLooper oLooper(&cBodyProbe::Call, &oProbe);
    oThread.Start(oLooper.GetCallable());
    ASSERT_TRUE(oProbe.WaitCalls(1));
    {
        const cWatchdog oWatchdog("SetState(Destroyed, true)");
        ASSERT_EQ(oLooper.SetState(tLoopState::Destroyed, true), ERR_NOERROR);
    }
    // After the join the thread can make no more calls, so the count read next is final.
    oThread.Join();
    const int nCalls = oProbe.Calls();

    struct tCase
    {
        tLoopState eState;
        bool bWait;
        tInt32 nCode;
    };
    const tCase aCases[] = {
        {tLoopState::Running, false, ERR_INVALID_STATE.error_code},
        {tLoopState::Running, true, ERR_INVALID_STATE.error_code},
        {tLoopState::Suspended, false, ERR_INVALID_STATE.error_code},
        {tLoopState::Suspended, true, ERR_INVALID_STATE.error_code},
        {tLoopState::Destroyed, false, ERR_NOERROR.error_code},
        {tLoopState::Destroyed, true, ERR_NOERROR.error_code},
    };
    // No thread is left to acknowledge anything, so the rows with bWait set must be answered
    // without waiting.
    const cWatchdog oWatchdog("SetState after the loop ended");
    for (const tCase& sCase : aCases)
    {
        // Gives each row its own trace number, the state's value times two plus the wait flag: a
        // state of value 1 with waiting shows as 3.
        SCOPED_TRACE(static_cast<int>(sCase.eState) * 2 + (sCase.bWait ? 1 : 0));
        const tResult oResult = oLooper.SetState(sCase.eState, sCase.bWait);
        EXPECT_EQ(oResult.GetErrorCode().value, sCase.nCode);
        if (oResult.IsFailed())
        {
            EXPECT_STREQ(oResult.GetDescription(), "The loop has ended and does not run again");
        }
        EXPECT_EQ(oLooper.GetState(), tLoopState::Destroyed);
    }
    EXPECT_EQ(oProbe.Calls(), nCalls);
}

TEST(Looper, MovesExchangeTheLoops)
{
    cBodyProbe oTargetBody;
    cBodyProbe oSourceBody;
    cLoopThread oTargetThread;
    cLoopThread oSourceThread;
    // The two loopers start in opposite states, so the exchange shows in GetState at once.
    cLooper oTarget(tLoopState::Suspended, &cBodyProbe::Call, &oTargetBody);
    cLooper oSource(&cBodyProbe::Call, &oSourceBody);
    // The callables are taken before the move and belong to the loops, not to the looper objects.
    // After the exchange this thread still runs oTargetBody, though oSource controls it.
    oTargetThread.Start(oTarget.GetCallable());
    oSourceThread.Start(oSource.GetCallable());

    oTarget = std::move(oSource);
    EXPECT_EQ(oTarget.GetState(), tLoopState::Running);
    EXPECT_EQ(oSource.GetState(), tLoopState::Suspended);
    const cWatchdog oWatchdog("SetState");
    // This loop was suspended from the beginning, so oTargetBody has no calls yet and a single one
    // proves that oSource now drives it.
    ASSERT_EQ(oSource.SetState(tLoopState::Running, true), ERR_NOERROR);
    EXPECT_TRUE(oTargetBody.WaitCalls(1));
    ASSERT_EQ(oTarget.SetState(tLoopState::Suspended, true), ERR_NOERROR);
    const int nCalls = oSourceBody.Calls();
    ASSERT_EQ(oTarget.SetState(tLoopState::Suspended, true), ERR_NOERROR);
    EXPECT_EQ(oSourceBody.Calls(), nCalls);
}

TEST(Looper, BodyChangesItsOwnLoopWithoutWaitingForItself)
{
    struct tCase
    {
        const char* strWhat;
        // The action receives the owning pointer itself, because one case destroys the looper from
        // inside its own body.
        std::function<void(std::unique_ptr<cLooper>&, tResult&)> fnAction;
        tLoopState eAfter;
    };
    const tCase aCases[] = {
        {"ends it", [](std::unique_ptr<cLooper>& pLooper, tResult& oResult)
         { oResult = pLooper->SetState(tLoopState::Destroyed, true); },
         tLoopState::Destroyed},
        {"suspends it", [](std::unique_ptr<cLooper>& pLooper, tResult& oResult)
         { oResult = pLooper->SetState(tLoopState::Suspended, true); },
         tLoopState::Suspended},
        {"destroys its looper", [](std::unique_ptr<cLooper>& pLooper, tResult&) { pLooper.reset(); },
         tLoopState::Destroyed},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strWhat);
        cBodyProbe oProbe;
        cLoopThread oThread;
        auto pLooper = std::make_unique<cLooper>(&cBodyProbe::Call, &oProbe);
        tResult oResult;
        std::atomic<bool> bActed{false};
        oProbe.SetAction([&] {
            // Only the first call acts. A further call would be counted but would not touch
            // pLooper, which may be null by then.
            if (!bActed.exchange(true))
            {
                sCase.fnAction(pLooper, oResult);
            }
        });
        oThread.Start(pLooper->GetCallable());
        // In the Destroyed cases pLooper may be reset on the loop thread, so the join must come
        // before this thread looks at it.
        if (sCase.eAfter == tLoopState::Destroyed)
        {
            // The loop ends by itself.
            oThread.Join();
        }
        else
        {
            ASSERT_TRUE(oProbe.WaitCalls(1));
            ASSERT_TRUE(WaitState(*pLooper, sCase.eAfter));
            const cWatchdog oWatchdog("SetState");
            // The loop thread stays alive in this case. An acknowledged change shows that the
            // acting call has finished, so oResult can be read.
            ASSERT_EQ(pLooper->SetState(sCase.eAfter, true), ERR_NOERROR);
        }
        // The case that destroys the looper stores no result, so there the default tResult has to
        // compare equal to ERR_NOERROR.
        EXPECT_EQ(oResult, ERR_NOERROR);
        EXPECT_EQ(oProbe.Calls(), 1);
        if (pLooper)
        {
            EXPECT_EQ(pLooper->GetState(), sCase.eAfter);
        }
        // The action refers to oResult and bActed, which are declared after pLooper and would be
        // destroyed before it at the end of the scope. Dropping the looper here ends the loop
        // while they still exist.
        pLooper.reset();
    }
}

TEST(Looper, LoopThreadKeepsTheStateOfADroppedLooper)
{
    cBodyProbe oProbe;
    cLoopThread oThread;
    auto pLooper = std::make_unique<cLooper>(&cBodyProbe::Call, &oProbe);
    oProbe.Hold();
    oThread.Start(pLooper->GetCallable());
    ASSERT_TRUE(oProbe.WaitInside());
    // Must not wait: the body is held and is released only further down on this same thread.
    ASSERT_EQ(pLooper->SetState(tLoopState::Destroyed, false), ERR_NOERROR);
    {
        // Destroyed already: dropped at once, while the body still runs.
        const cWatchdog oWatchdog("~cLooper");
        pLooper.reset();
    }
    // Once released, the loop thread has to look at the state again with the looper gone. It must
    // still find Destroyed there and leave after this one call.
    oProbe.Release();
    oThread.Join();
    EXPECT_EQ(oProbe.Calls(), 1);
}

TEST(Looper, ThrowingBodyEndsTheLoopAndReleasesItsWaiters)
{
    cBodyProbe oProbe;
    cLoopThread oThread;
    auto pLooper = std::make_unique<cLooper>(&cBodyProbe::Call, &oProbe);
    oProbe.Hold();
    oThread.Start(pLooper->GetCallable());
    ASSERT_TRUE(oProbe.WaitInside());
    // The probe picks up its action after the hold, so the call already inside is the one that
    // throws.
    oProbe.SetAction([] { throw std::runtime_error("body failed"); });

    tResult oWaited;
    std::thread oController([&] { oWaited = pLooper->SetState(tLoopState::Suspended, true); });
    // Makes sure the change is in place before the body is released, so that the exception finds a
    // waiter to wake.
    ASSERT_TRUE(WaitState(*pLooper, tLoopState::Suspended));
    oProbe.Release();
    {
        const cWatchdog oWatchdog("SetState(Suspended, true) while the body throws");
        oController.join();
    }
    oThread.Join();
    EXPECT_EQ(oThread.Error(), "body failed");
    // The waiter gets success although the loop ended instead of staying suspended; the final
    // state is seen only through GetState.
    EXPECT_EQ(oWaited, ERR_NOERROR);
    EXPECT_EQ(pLooper->GetState(), tLoopState::Destroyed);
    const cWatchdog oWatchdog("the looper of a loop that has left");
    EXPECT_EQ(pLooper->SetState(tLoopState::Running, true), ERR_INVALID_STATE);
    pLooper.reset();
}

// Makes 8 x 200 x 2 = 3200 acknowledged changes on one loop. A lost acknowledgement leaves a
// controller blocked and trips the watchdog.
TEST(Looper, EightThreadsSwitchingWithAcknowledgementEachGetTheirOwn)
{
    constexpr int s_nThreads = 8;
    constexpr int s_nSwitches = 200;
    cBodyProbe oProbe;
    cLoopThread oThread;
    cLooper oLooper(&cBodyProbe::Call, &oProbe);
    oThread.Start(oLooper.GetCallable());

    std::atomic<int> nFailures{0};
    std::atomic<int> nExceptions{0};
    {
        const cWatchdog oWatchdog("acknowledged changes from eight threads");
        std::vector<std::thread> vecControllers;
        for (int nThread = 0; nThread < s_nThreads; ++nThread)
        {
            vecControllers.emplace_back([&] {
                for (int n = 0; n < s_nSwitches; ++n)
                {
                    // Caught inside the thread, since an escaping exception would terminate the
                    // program before the count could be reported.
                    try
                    {
                        // Every thread ends each round with Running, so the last change overall is
                        // Running in whatever order the threads finish. The state check after the
                        // joins depends on this order.
                        for (const tLoopState eState : {tLoopState::Suspended, tLoopState::Running})
                        {
                            if (oLooper.SetState(eState, true).IsFailed())
                            {
                                ++nFailures;
                            }
                        }
                    }
                    catch (...)
                    {
                        ++nExceptions;
                    }
                }
            });
        }
        for (std::thread& oController : vecControllers)
        {
            oController.join();
        }
    }
    EXPECT_EQ(nFailures, 0);
    EXPECT_EQ(nExceptions, 0);
    EXPECT_EQ(oLooper.GetState(), tLoopState::Running);
    // The count is read first and one more call is then awaited, which shows that the loop still
    // works and does not merely report Running.
    EXPECT_TRUE(oProbe.WaitCalls(oProbe.Calls() + 1));
}

} // namespace
