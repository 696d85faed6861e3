// cKernelThreadLoop over a fake kernel service: refused initial states (a
// refused Create keeps the loop it has), a suspended start, the scheduling
// and name given to the kernel, a failing step that ends the loop or
// deletes the object, a second Create, and a thread the kernel does not make.
#include <vexosystemsdk/kernel_thread_loop.h>

#include "support/fake_kernel.h"

#include "looper_test_support.h"
#include "support/fake_runtime.h"
#include "support/result_code.h"

#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_util/std/log.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace
{

using namespace vexo_systemsdk_test;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::system::cKernelThreadLoop;
using vexo_looper_test::cBodyProbe;
using vexo_looper_test::cEvent;
using vexo_looper_test::cWatchdog;
using vexo_streaming_test::code;
// Runs loops on threads from a fake kernel and checks their states, their result codes and who
// ends or deletes them. The fixture registers that kernel with a fake runtime, where Create finds
// it. Each step on the loop thread counts its call, runs an optional hook and then succeeds or
// fails by a flag, while the test thread waits on the count or on an event. What a hook refers to
// has to outlive the loop thread. Watchdogs guard calls that might otherwise block.
typedef cKernelThreadLoop::tLoopState tLoopState;

/// A loop whose step is a body probe; it fails the step when told.
class cProbeLoop : public cKernelThreadLoop
{
public:
    // The event is shared because its waiter looks at it after the loop object has gone.
    explicit cProbeLoop(std::shared_ptr<cEvent> pDeleted = nullptr)
        : m_pDeleted(std::move(pDeleted))
    {
    }
    // Release has to be called here and not left to the base class: by the time a base destructor
    // runs, the probe and the hook are destroyed and LoopFunc no longer reaches this class.
    ~cProbeLoop() override
    {
        // Ends the loop before the probe goes.
        Release();
        if (m_pDeleted)
        {
            m_pDeleted->Set();
        }
    }

    cBodyProbe m_oProbe;
    // Atomic, because it may be written while the loop thread reads it.
    std::atomic<bool> m_bFail{false};
    // Not guarded by a lock, so set it before Create starts the thread. It gets the loop itself,
    // which lets a step call SetState on its own loop.
    std::function<void(cProbeLoop&)> m_fnInStep;

protected:
    tResult LoopFunc() override
    {
        // Counted before the hook and the result, so a test woken by WaitCalls may find this step
        // still running.
        m_oProbe.Call();
        if (m_fnInStep)
        {
            m_fnInStep(*this);
        }
        // The flag is read after the hook, so a hook that sets it makes its own step fail.
        return m_bFail.load() ? tResult(ERR_FAILED, "step failed", __LINE__, __FILE__, __func__)
                              : tResult(ERR_NOERROR);
    }

private:
    std::shared_ptr<cEvent> m_pDeleted;
};

/// The log entries of the test, recorded on any thread.
class cLogRecorder
{
public:
    // The logger in place is fetched before it is replaced, so that the destructor can put it
    // back.
    cLogRecorder() : m_fnPrevious(vexo_util::log::get_logger())
    {
        vexo_util::log::set_logger([this](const vexo_util::log::tLogEntry& sEntry) {
            std::lock_guard<std::mutex> oLock(m_oMutex);
            // A std::string must not be built from a null pointer, so a missing message is kept as
            // an empty one.
            m_vecEntries.push_back(
                {sEntry.nLogLevel, sEntry.strMessage != nullptr ? sEntry.strMessage : ""});
        });
    }
    ~cLogRecorder() { vexo_util::log::set_logger(m_fnPrevious); }

    std::vector<std::pair<int, std::string>> Entries()
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        // Returns a copy made under the lock, so the caller can walk through it while other
        // threads go on logging.
        return m_vecEntries;
    }

private:
    vexo_util::log::logger m_fnPrevious;
    std::mutex m_oMutex;
    std::vector<std::pair<int, std::string>> m_vecEntries;
};

// Gives one affinity byte only, so the record's second byte must come out as 0. The
// suspended-start test checks these values where they reach the kernel.
tSchedulingInfo given_scheduling()
{
    const tUInt8 aAffinity[] = {0x05};
    return tSchedulingInfo(IKernel::tSchedulingClass::Normal, 12.5f, aAffinity, sizeof(aAffinity));
}

class KernelThreadLoopTest : public ::testing::Test
{
protected:
    // The members are built before this body runs, so the kernel already exists although it is
    // declared last.
    KernelThreadLoopTest() { m_oRuntime.AddObject(m_pKernel, "kernel"); }

    // Declared first and so destroyed last, which keeps the recorder in place while the kernel and
    // the runtime go.
    cLogRecorder m_oLog;
    vexo_streaming_test::cFakeRuntime m_oRuntime;
    object_ptr<cFakeKernel> m_pKernel = make_object_ptr<cFakeKernel>();
};

TEST_F(KernelThreadLoopTest, BeforeCreateThereIsNoLoop)
{
    cProbeLoop oLoop;
    EXPECT_EQ(oLoop.GetState(), tLoopState::Destroyed);
    // Asks to wait although there is no thread to wait for, so the call has to return with the
    // error at once.
    EXPECT_EQ(code(oLoop.SetState(tLoopState::Running, true)), code(ERR_NOT_INITIALIZED));
    EXPECT_EQ(code(oLoop.Release()), 0);
}

TEST_F(KernelThreadLoopTest, InvalidInitialStatesAreRefusedAndKeepTheRunningLoop)
{
    cProbeLoop oLoop;
    ASSERT_EQ(code(oLoop.Create("loop.refusals", given_scheduling(), false, tLoopState::Running)), 0);
    ASSERT_TRUE(oLoop.m_oProbe.WaitCalls(1));
    struct tCase
    {
        bool bSelfDestruct;
        tLoopState eState;
        const char* strMessage;
    };
    // Destroyed is refused with the same message whether or not self destruction is asked for.
    const tCase aCases[] = {
        {false, tLoopState::Destroyed, "Initial state must not be 'Destroyed'."},
        {true, tLoopState::Destroyed, "Initial state must not be 'Destroyed'."},
        {true, tLoopState::Suspended,
         "You cannot use an initial state 'Suspended' and request self destruction."},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strMessage);
        // The loop is on the stack and is used again below, so a refused call must not delete it
        // even where self destruction was requested.
        const tResult oResult = oLoop.Create("loop.refused", given_scheduling(), sCase.bSelfDestruct,
                                             sCase.eState);
        EXPECT_EQ(code(oResult), code(ERR_INVALID_ARG));
        EXPECT_STREQ(oResult.GetDescription(), sCase.strMessage);
        // The loop made before runs on.
        EXPECT_EQ(oLoop.GetState(), tLoopState::Running);
        const int nCalls = oLoop.m_oProbe.Calls();
        // The state alone could be stale; one more call than counted just before proves that the
        // thread is still stepping.
        EXPECT_TRUE(oLoop.m_oProbe.WaitCalls(nCalls + 1));
    }
    // No thread was asked for beyond the first.
    EXPECT_EQ(m_pKernel->ThreadCreations().size(), 1u);
}

TEST_F(KernelThreadLoopTest, ASuspendedStartRunsNoStepUntilSetRunning)
{
    cProbeLoop oLoop;
    ASSERT_EQ(code(oLoop.Create("loop.suspended", given_scheduling(), false, tLoopState::Suspended)), 0);
    EXPECT_EQ(oLoop.GetState(), tLoopState::Suspended);
    // The loop thread has seen the state once this returns.
    EXPECT_EQ(code(oLoop.SetState(tLoopState::Suspended, true)), 0);
    EXPECT_EQ(oLoop.m_oProbe.Calls(), 0);

    const std::vector<tThreadCreation> vecCreations = m_pKernel->ThreadCreations();
    ASSERT_EQ(vecCreations.size(), 1u);
    EXPECT_EQ(vecCreations[0].strName, "loop.suspended");
    EXPECT_EQ(vecCreations[0].sScheduling.eSchedulingClass, IKernel::tSchedulingClass::Normal);
    EXPECT_EQ(vecCreations[0].sScheduling.fPriority, 12.5f);
    EXPECT_EQ(vecCreations[0].sScheduling.aProcessorAffinity[0], 0x05);
    EXPECT_EQ(vecCreations[0].sScheduling.aProcessorAffinity[1], 0x00);

    EXPECT_EQ(code(oLoop.SetState(tLoopState::Running, false)), 0);
    EXPECT_TRUE(oLoop.m_oProbe.WaitCalls(3));
    // Returns once the loop thread has taken up the state, so no step is running and the count
    // stands still. Without the wait a step could fall between the two reads below.
    EXPECT_EQ(code(oLoop.SetState(tLoopState::Suspended, true)), 0);
    const int nCalls = oLoop.m_oProbe.Calls();
    EXPECT_EQ(oLoop.m_oProbe.Calls(), nCalls);
    {
        const cWatchdog oWatchdog("Release");
        EXPECT_EQ(code(oLoop.Release()), 0);
    }
    EXPECT_EQ(oLoop.GetState(), tLoopState::Destroyed);
}

TEST_F(KernelThreadLoopTest, AFailingStepEndsTheLoopAfterThatOneCallAndIsLoggedOnce)
{
    cProbeLoop oLoop;
    // Set before Create, so the very first step fails.
    oLoop.m_bFail = true;
    ASSERT_EQ(code(oLoop.Create("loop.failing", given_scheduling(), false, tLoopState::Running)), 0);
    ASSERT_TRUE(oLoop.m_oProbe.WaitCalls(1));
    {
        // The thread leaves by itself; Release only joins it.
        const cWatchdog oWatchdog("Release of an ended loop");
        EXPECT_EQ(code(oLoop.Release()), 0);
    }
    // An exact count is possible because Release has joined the thread, and no further step can
    // come.
    EXPECT_EQ(oLoop.m_oProbe.Calls(), 1);
    EXPECT_EQ(oLoop.GetState(), tLoopState::Destroyed);
    int nErrors = 0;
    for (const auto& sEntry : m_oLog.Entries())
    {
        // Other levels are ignored, so unrelated messages do not disturb the count of one.
        if (sEntry.first == 10)
        {
            ++nErrors;
            EXPECT_NE(sEntry.second.find("step failed"), std::string::npos) << sEntry.second;
        }
    }
    EXPECT_EQ(nErrors, 1);
    EXPECT_TRUE(m_pKernel->Reports().empty());
}

TEST_F(KernelThreadLoopTest, ASecondCreateEndsTheFirstLoopBeforeStartingTheNext)
{
    cProbeLoop oLoop;
    ASSERT_EQ(code(oLoop.Create("loop.first", given_scheduling(), false, tLoopState::Running)), 0);
    ASSERT_TRUE(oLoop.m_oProbe.WaitCalls(1));
    // The first thread's name is free again only once it has been joined.
    ASSERT_EQ(code(oLoop.Create("loop.first", given_scheduling(), false, tLoopState::Suspended)), 0);
    EXPECT_EQ(oLoop.GetState(), tLoopState::Suspended);
    EXPECT_EQ(code(oLoop.SetState(tLoopState::Suspended, true)), 0);
    const int nCalls = oLoop.m_oProbe.Calls();
    EXPECT_EQ(oLoop.m_oProbe.Calls(), nCalls);
    // One thread for each successful Create; the first was not reused.
    EXPECT_EQ(m_pKernel->ThreadCreations().size(), 2u);
}

TEST_F(KernelThreadLoopTest, SetStateOnTheLoopThreadNeverWaits)
{
    // Outlive the loop, whose thread may still be in them.
    cEvent oDone;
    std::atomic<bool> bActed{false};
    cProbeLoop oLoop;
    oLoop.m_fnInStep = [&](cProbeLoop& oSelf) {
        // The exchange lets only the first step act, however often the loop comes back here.
        if (!bActed.exchange(true))
        {
            // The loop can take up the new state only after this step returns, so waiting for it
            // here would block for ever. The call therefore returns at once despite the true.
            EXPECT_EQ(code(oSelf.SetState(tLoopState::Suspended, true)), 0);
            oDone.Set();
        }
    };
    {
        const cWatchdog oWatchdog("SetState on the loop thread");
        ASSERT_EQ(code(oLoop.Create("loop.self", given_scheduling(), false, tLoopState::Running)), 0);
        ASSERT_TRUE(oDone.Wait());
    }
    // The loop is still suspended when the test ends; its destructor then releases it before the
    // event and the flag go, since it is declared after them.
    EXPECT_EQ(oLoop.GetState(), tLoopState::Suspended);
}

TEST_F(KernelThreadLoopTest, ASelfDestructingLoopDeletesItselfWhenAStepFails)
{
    auto pDeleted = std::make_shared<cEvent>();
    cProbeLoop* pLoop = new cProbeLoop(pDeleted);
    cEvent oGo;
    pLoop->m_fnInStep = [&](cProbeLoop& oSelf) {
        // Holds the first step until the test has dropped its pointer, so the object cannot be
        // deleted before that.
        ASSERT_TRUE(oGo.Wait());
        oSelf.m_bFail = true;
    };
    ASSERT_EQ(code(pLoop->Create("loop.self_destruct", given_scheduling(), true, tLoopState::Running)), 0);
    // The owner lets go of the object before the step fails.
    pLoop = nullptr;
    oGo.Set();
    // The event is set in the loop's destructor, so this waits for the deletion itself and not
    // just for the failing step.
    EXPECT_TRUE(pDeleted->Wait());
    // A loop ended by a failing step is no abnormal end for the kernel.
    EXPECT_TRUE(m_pKernel->Reports().empty());
}

TEST_F(KernelThreadLoopTest, ALoopEndedByItsOwnerIsNotDeleted)
{
    auto pDeleted = std::make_shared<cEvent>();
    std::unique_ptr<cProbeLoop> pLoop(new cProbeLoop(pDeleted));
    // Self destruction is on, yet it applies to a loop that ends through its step. Here the owner
    // ends it with SetState, and the object must still exist for the GetState that follows.
    ASSERT_EQ(code(pLoop->Create("loop.owned", given_scheduling(), true, tLoopState::Running)), 0);
    ASSERT_TRUE(pLoop->m_oProbe.WaitCalls(1));
    EXPECT_EQ(code(pLoop->SetState(tLoopState::Destroyed, true)), 0);
    EXPECT_EQ(pLoop->GetState(), tLoopState::Destroyed);
    // Still the owner's: destroying it here is the only deletion.
    pLoop.reset();
    EXPECT_TRUE(pDeleted->Wait());
}

TEST_F(KernelThreadLoopTest, AnUnstartableThreadGivesUnexpected)
{
    m_pKernel->RefuseThreads(tResult(ERR_MEMORY));
    {
        cProbeLoop oLoop;
        const tResult oResult = oLoop.Create("loop.refused", given_scheduling(), false, tLoopState::Running);
        // The caller gets ERR_UNEXPECTED and not the ERR_MEMORY that the kernel gave.
        EXPECT_EQ(code(oResult), code(ERR_UNEXPECTED));
        EXPECT_EQ(oLoop.m_oProbe.Calls(), 0);
    }
    // With self destruction the object is gone when Create returns.
    auto pDeleted = std::make_shared<cEvent>();
    cProbeLoop* pLoop = new cProbeLoop(pDeleted);
    // The object deletes itself inside this call, so pLoop must not be used afterwards; only the
    // shared event can still tell what happened.
    EXPECT_EQ(code(pLoop->Create("loop.refused", given_scheduling(), true, tLoopState::Running)),
              code(ERR_UNEXPECTED));
    EXPECT_TRUE(pDeleted->Wait());
}

} // namespace
