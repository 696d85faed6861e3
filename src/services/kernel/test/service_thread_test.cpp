// Kernel threads: one call of the runnable with the thread's time and user
// data, joining and detaching, scheduling, failures at start and in the
// runnable, and a runnable that releases its own thread.
#include "support/kernel_test_support.h"

#include "permitted_processors.h"

#include <vexokernel/kernel.h>
#include <vexokernel/service_thread.h>

#include <vexobase/vexo_string.h>

#include <vexo_dava/object_list.h>
#include <vexo_dava/weak_object_ptr.h>

#include <gtest/gtest.h>

#include <sched.h>
#include <sys/syscall.h>
#include <atomic>
#include <chrono>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <unistd.h>

namespace kernel_test
{
namespace
{

using vexo::dava::ant::object_enum;
using vexo::services::ant::cKernel;
using vexo::services::ant::cServiceThread;

// The kernel is never initialised here. Threads can be created in that state, in contrast to
// timers on the VEXO clock, which are refused with ERR_NOT_INITIALIZED.
class ThreadTest : public ::testing::Test
{
protected:
    // Puts the arguments that the tests vary most in front. A failed call, or one with the detach
    // flag, leaves pThread empty, so a test may use the handle only after a successful creation
    // without that flag.
    tResult Create(object_ptr<IKernel::IThread>& pThread, const tChar* strName,
                   object_ptr<IKernel::IKernelRunnable> pRunnable, tUInt32 nFlags = 0,
                   const IKernel::tSchedulingInfo& sScheduling = default_scheduling(),
                   const tVoid* pvData = nullptr, tSize szData = 0)
    {
        return m_pKernel->ThreadCreate(pThread, strName, pRunnable, pvData, szData, sScheduling,
                                       nFlags);
    }

    cLogCapture m_oLog;
    cInstalledRuntime m_oRuntime;
    object_ptr<cKernel> m_pKernel = make_object_ptr<cKernel>();
};

TEST_F(ThreadTest, TheRunnableRunsOnceOnTheThreadWithTheUserData)
{
    auto pRunnable = make_object_ptr<cTestRunnable>();
    const int aData[3] = {1, 2, 3};
    object_ptr<IKernel::IThread> pThread;
    ASSERT_EQ(Create(pThread, "worker", pRunnable, 0, default_scheduling(), aData, sizeof(aData)),
              ERR_NOERROR);
    ASSERT_TRUE(pThread);
    // Joining first makes the record complete: the call has returned, and no second one can follow
    // on this thread.
    EXPECT_EQ(pThread->Join(-1), ERR_NOERROR);
    const std::vector<tCall> vecCalls = pRunnable->Calls();
    ASSERT_EQ(vecCalls.size(), 1u);
    EXPECT_EQ(vecCalls[0].eActivation, IRunnable::RUN_THREAD);
    // Fixes the number as well as the name, so that renumbering the enumeration would be noticed.
    EXPECT_EQ(static_cast<int>(vecCalls[0].eActivation), 6);
    // The very same address arrives, so the data is not copied. The caller has to keep it alive
    // until the run has ended; here the array is on the stack and the thread is joined before it
    // goes.
    EXPECT_EQ(vecCalls[0].pvData, aData);
    EXPECT_EQ(vecCalls[0].szData, sizeof(aData));
    EXPECT_NE(vecCalls[0].oThread, std::this_thread::get_id());
}

TEST_F(ThreadTest, NullRunnableIsRefused)
{
    object_ptr<IKernel::IThread> pThread;
    const tResult oResult = Create(pThread, "none", object_ptr<IKernel::IKernelRunnable>());
    EXPECT_EQ(oResult, ERR_POINTER);
    EXPECT_FALSE(pThread);
    // The refusal must also leave no trace in the registry, which an empty handle alone would not
    // show.
    object_enum<IObject> oObjects;
    EXPECT_EQ(m_pKernel->GetObjects(oObjects), ERR_NOERROR);
    EXPECT_EQ(oObjects.GetSize(), 0u);
}

TEST_F(ThreadTest, TheStreamTimeGoesInNanosecondsOrTruncatedMicroseconds)
{
    auto pClock = make_object_ptr<cFakeReferenceClock>();
    ASSERT_EQ(m_oRuntime.AddObject(pClock, "reference_clock"), ERR_NOERROR);
    struct tCase
    {
        tInt64 nClockNs;
        bool bNanoseconds;
        tInt64 nExpected;
    };
    // Microseconds are cut towards zero: 5999 ns gives 5, and -1999 ns gives -1, where rounding
    // down would give -2. A runnable that takes nanoseconds gets the value unchanged.
    const tCase aCases[] = {{5999, true, 5999}, {5999, false, 5}, {-1999, true, -1999},
                            {-1999, false, -1}, {1000, false, 1}, {0, false, 0}};
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(testing::Message() << sCase.nClockNs << (sCase.bNanoseconds ? " ns" : " us"));
        pClock->SetStreamTimeNs(sCase.nClockNs);
        const auto pNs = make_object_ptr<cTestRunnableNs>();
        const auto pUs = make_object_ptr<cTestRunnable>();
        // A plain pointer to whichever recorder is used. Both runnables live until the end of the
        // iteration, so it stays valid after the thread has let go of its reference.
        const cCallRecorder* pRecorder = pUs.Get();
        object_ptr<IKernel::IKernelRunnable> pRunnable(pUs);
        if (sCase.bNanoseconds)
        {
            // The type of the runnable decides the unit of the time it receives; nothing in the
            // call to ThreadCreate says so.
            pRecorder = pNs.Get();
            pRunnable = object_ptr<IKernel::IKernelRunnable>(pNs);
        }
        object_ptr<IKernel::IThread> pThread;
        ASSERT_EQ(Create(pThread, "timed", pRunnable), ERR_NOERROR);
        ASSERT_EQ(pThread->Join(-1), ERR_NOERROR);
        const std::vector<tCall> vecCalls = pRecorder->Calls();
        ASSERT_EQ(vecCalls.size(), 1u);
        EXPECT_EQ(vecCalls[0].bNanoseconds, sCase.bNanoseconds);
        EXPECT_EQ(vecCalls[0].nTime, sCase.nExpected);
    }
}

TEST_F(ThreadTest, WithoutReferenceClockTheTimeIsTheWallClock)
{
    const auto fnNowNs = []
    {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    };
    auto pRunnable = make_object_ptr<cTestRunnableNs>();
    // No reference clock is registered in this test. The two readings enclose the run, so the time
    // passed to the runnable must lie between them, provided the system clock is not set back
    // meanwhile.
    const tInt64 nBefore = fnNowNs();
    object_ptr<IKernel::IThread> pThread;
    ASSERT_EQ(Create(pThread, "wall", pRunnable), ERR_NOERROR);
    ASSERT_EQ(pThread->Join(-1), ERR_NOERROR);
    const tInt64 nAfter = fnNowNs();
    ASSERT_EQ(pRunnable->Count(), 1u);
    EXPECT_GE(pRunnable->Calls()[0].nTime, nBefore);
    EXPECT_LE(pRunnable->Calls()[0].nTime, nAfter);
}

TEST_F(ThreadTest, JoinWaitsTestsAndRefusesAJoinedThread)
{
    cGate oGo;
    auto pRunnable = make_object_ptr<cTestRunnable>();
    pRunnable->m_fnAction = [&oGo](tSize)
    {
        oGo.Wait();
        return tResult(ERR_NOERROR);
    };
    object_ptr<IKernel::IThread> pThread;
    ASSERT_EQ(Create(pThread, "joined", pRunnable), ERR_NOERROR);
    // Join takes microseconds: 0 only tests, 1000 waits for a millisecond. Neither timeout uses
    // the thread up, as the later Join still succeeds. The gate stays closed until then, so the
    // thread cannot end early and spoil the timeouts.
    EXPECT_EQ(pThread->Join(0), ERR_TIMEOUT);
    EXPECT_EQ(pThread->Join(1000), ERR_TIMEOUT);
    oGo.Open();
    // A bounded wait that is long enough has to succeed like an unbounded one. The limit is
    // converted because Join counts in microseconds.
    EXPECT_EQ(pThread->Join(std::chrono::microseconds(s_oLimit).count()), ERR_NOERROR);
    const tResult oAgain = pThread->Join(-1);
    EXPECT_EQ(oAgain, ERR_INVALID_STATE);
    EXPECT_STREQ(oAgain.GetDescription(), "The thread is not joinable");
    EXPECT_EQ(pThread->Detach(), ERR_INVALID_STATE);
    EXPECT_FALSE(pThread->IsCurrent());
    EXPECT_EQ(pRunnable->Count(), 1u);
}

TEST_F(ThreadTest, IsCurrentHoldsOnlyOnTheRunningThreadItself)
{
    cGate oHandedOver;
    object_ptr<IKernel::IThread> pThread;
    std::vector<tBool> vecSeen;
    auto pRunnable = make_object_ptr<cTestRunnable>();
    pRunnable->m_fnAction = [&](tSize)
    {
        // The thread may start before Create has written pThread. The gate opens only after Create
        // has returned, so the handle is complete when the runnable uses it.
        oHandedOver.Wait();
        vecSeen.push_back(pThread->IsCurrent());
        // Waiting without limit for oneself could never end, so this has to be refused at once.
        // The text is checked too, because joining a thread twice gives the same error code.
        const tResult oSelf = pThread->Join(-1);
        vecSeen.push_back(oSelf == ERR_INVALID_STATE &&
                          std::string(oSelf.GetDescription()) == "A thread cannot join itself");
        return tResult(ERR_NOERROR);
    };
    ASSERT_EQ(Create(pThread, "current", pRunnable), ERR_NOERROR);
    EXPECT_FALSE(pThread->IsCurrent());
    oHandedOver.Open();
    ASSERT_EQ(pThread->Join(-1), ERR_NOERROR);
    // The vector is written on the other thread without a lock; reading it is sound because the
    // Join above comes first.
    EXPECT_EQ(vecSeen, (std::vector<tBool>{true, true}));
    EXPECT_FALSE(pThread->IsCurrent());
}

TEST_F(ThreadTest, DetachingAFinishedThreadJoinsIt)
{
    auto pRunnable = make_object_ptr<cTestRunnable>();
    object_ptr<IKernel::IThread> pThread;
    ASSERT_EQ(Create(pThread, "finished", pRunnable), ERR_NOERROR);
    ASSERT_TRUE(pRunnable->WaitForCount(1));
    // Finished or about to: either way Detach succeeds and nothing is left.
    EXPECT_EQ(pThread->Detach(), ERR_NOERROR);
    // Whichever way Detach took, the object has no thread left to join or detach, so both calls
    // are refused from here on.
    EXPECT_EQ(pThread->Join(-1), ERR_INVALID_STATE);
    EXPECT_EQ(pThread->Detach(), ERR_INVALID_STATE);
}

TEST_F(ThreadTest, ADetachedThreadOutlivesItsHandlesUntilTheRunnableReturns)
{
    cGate oGo;
    cGate oGone;
    object_ptr<IKernel::IThread> pThread;
    // Starts as true, the failing value, so the check at the end holds only if the runnable really
    // ran and cleared it.
    std::atomic<tBool> bCurrentAfterDetach{true};
    // Weak, because a counted handle in the runnable would itself keep the thread object alive and
    // hide whether the thread holds itself.
    vexo::dava::ant::weak_object_ptr<IKernel::IThread> pWeak;
    {
        auto pRunnable = make_object_ptr<cEndingRunnable>(oGone);
        pRunnable->m_fnAction = [&](tSize)
        {
            oGo.Wait();
            // Still alive, held by itself; detached, so not "current".
            object_ptr<IKernel::IThread> pSelf = pWeak.Lock();
            // A failed lock counts as a failure as well: the flag becomes false only if the object
            // still exists and does not call itself current.
            bCurrentAfterDetach = !pSelf || pSelf->IsCurrent();
            return tResult(ERR_NOERROR);
        };
        ASSERT_EQ(Create(pThread, "detached", pRunnable), ERR_NOERROR);
        pWeak = pThread;
        ASSERT_EQ(pThread->Detach(), ERR_NOERROR);
        // The test's last handle goes before the gate opens, so when the runnable locks the weak
        // pointer, only the thread itself can be keeping the object alive.
        pThread.Reset();
        oGo.Open();
    }
    // The thread object ends after the runnable returned, releasing it.
    ASSERT_TRUE(oGone.Wait());
    EXPECT_FALSE(bCurrentAfterDetach);
}

/// The state letter of thread @p nThreadId of this process ('S': it sleeps),
/// or 0 when it is gone.
char thread_state(long nThreadId)
{
    // The state letter follows the thread's name, which stands in parentheses and may itself
    // contain spaces and parentheses. Searching for the last ')' avoids being misled: in "12 (a)
    // b) S 1" the letter two places behind it is S. If the thread is gone the file does not open,
    // the line stays empty and the result is 0.
    std::ifstream oStat("/proc/self/task/" + std::to_string(nThreadId) + "/stat");
    std::string strStat;
    std::getline(oStat, strStat);
    const std::string::size_type nEnd = strStat.rfind(')');
    return nEnd != std::string::npos && nEnd + 2 < strStat.size() ? strStat[nEnd + 2] : 0;
}

// A thread that detaches itself from its own run is ending; the kernel
// waits for it as it goes, so that it never runs on in an unloaded plug-in.
TEST_F(ThreadTest, AThreadThatDetachesItselfIsWaitedForByTheKernelsEnd)
{
    // oGo holds the run back until pWeak is set, oDetached reports that the thread has detached
    // itself, oRelease keeps the run going after that, and oReturned is the last local the
    // runnable touches.
    cGate oGo;
    cGate oDetached;
    cGate oRelease;
    cGate oReturned;
    std::atomic<bool> bReturned{false};
    vexo::dava::ant::weak_object_ptr<IKernel::IThread> pWeak;
    {
        auto pRunnable = make_object_ptr<cTestRunnable>();
        pRunnable->m_fnAction = [&](tSize)
        {
            oGo.Wait();
            object_ptr<IKernel::IThread> pSelf = pWeak.Lock();
            const tResult oDetach = pSelf ? pSelf->Detach() : tResult(ERR_POINTER);
            // Drops the handle before the test is told, so that the run goes on without holding a
            // reference to its own thread object.
            pSelf.Reset();
            EXPECT_EQ(oDetach, ERR_NOERROR);
            oDetached.Open();
            oRelease.Wait();
            bReturned = true;
            oReturned.Open();
            return tResult(ERR_NOERROR);
        };
        object_ptr<IKernel::IThread> pThread;
        ASSERT_EQ(Create(pThread, "self_detached", pRunnable), ERR_NOERROR);
        pWeak = pThread;
        oGo.Open();
        // Leaving the block drops the last handles of the test to the thread and the runnable, by
        // which time the thread has already detached itself.
        ASSERT_TRUE(oDetached.Wait());
    }

    // Zero means that the shutdown thread has not reported its identifier yet; the polling loop
    // does not count such a poll as sleeping.
    std::atomic<long> nShutdownThread{0};
    std::atomic<bool> bShutDown{false};
    std::thread oShutdown(
        [&]
        {
            // The system's own thread number is needed, as the entries under /proc/self/task are
            // named by it and not by std::thread::id.
            nShutdownThread = ::syscall(SYS_gettid);
            // The kernel's last reference: it waits for its ending threads
            // (nothing else of it blocks, it never ran its scheduler).
            m_pKernel.Reset();
            bShutDown = true;
        });
    // The kernel's end either waits for the thread (it sleeps, and goes on
    // sleeping) or, wrongly, comes at once.
    constexpr int s_nSleepingPolls = 1000;
    const auto tmLimit = std::chrono::steady_clock::now() + s_oLimit;
    int nSleepingPolls = 0;
    // Ends in one of three ways: the kernel has gone, which is the failure, the shutdown thread
    // was seen asleep 1000 times in a row, or the time limit is reached.
    while (!bShutDown.load() && nSleepingPolls < s_nSleepingPolls &&
           std::chrono::steady_clock::now() < tmLimit)
    {
        const bool bSleeping =
            nShutdownThread.load() != 0 && thread_state(nShutdownThread.load()) == 'S';
        // A poll that finds the thread awake starts the count again: 999 sleeping polls and a
        // waking one give 0. A brief sleep on a lock is thus not taken for the long wait.
        nSleepingPolls = bSleeping ? nSleepingPolls + 1 : 0;
        std::this_thread::yield();
    }
    // Has to be read before oRelease opens, since afterwards the kernel may end rightly.
    EXPECT_FALSE(bShutDown.load()) << "the kernel did not wait for the ending thread";
    oRelease.Open();
    oShutdown.join();
    // The kernel's end has returned, so the run it waited for must have passed this point.
    EXPECT_TRUE(bReturned.load());
    // Not waited for, the thread would still use this frame.
    EXPECT_TRUE(oReturned.Wait());
}

TEST_F(ThreadTest, TheDetachFlagLeavesNoHandleAndReservesNoName)
{
    cGate oGo;
    cGate oGone;
    {
        auto pRunnable = make_object_ptr<cEndingRunnable>(oGone);
        pRunnable->m_fnAction = [&oGo](tSize)
        {
            oGo.Wait();
            return tResult(ERR_NOERROR);
        };
        object_ptr<IKernel::IThread> pThread;
        // The flag 1 detaches at creation. The call succeeds and still leaves the handle empty, so
        // success alone does not mean that there is a handle.
        ASSERT_EQ(Create(pThread, "free", pRunnable, 1), ERR_NOERROR);
        EXPECT_FALSE(pThread);
        auto pOther = make_object_ptr<cTestRunnable>();
        object_ptr<IKernel::IThread> pSecond;
        EXPECT_EQ(Create(pSecond, "free", pOther), ERR_NOERROR);
        EXPECT_EQ(pSecond->Join(-1), ERR_NOERROR);
        object_enum<IObject> oObjects;
        ASSERT_EQ(m_pKernel->GetObjects(oObjects), ERR_NOERROR);
        // The one object is pSecond, which is joined but still held by its handle. The detached
        // thread of the same name is still blocked on the gate and does not appear.
        EXPECT_EQ(oObjects.GetSize(), 1u);
    }
    oGo.Open();
    ASSERT_TRUE(oGone.Wait());
}

TEST_F(ThreadTest, AFailingRunnableIsReportedAsAbnormalExit)
{
    struct tCase
    {
        const tChar* strName;
        std::function<tResult(tSize)> fnAction;
        std::string strText;
    };
    // Three ways to fail: an error result, a standard exception whose text is passed on, and a
    // thrown value that has no text.
    const tCase aCases[] = {
        {"failing",
         [](tSize) { return tResult(ERR_DEVICE_IN_USE, "device busy", 1, "worker.cpp", "Work"); },
         "device busy"},
        {"throwing", [](tSize) -> tResult { throw std::runtime_error("broken work"); },
         "exception: broken work"},
        {"", [](tSize) -> tResult { throw 7; }, "unknown exception"}};
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strName);
        auto pRunnable = make_object_ptr<cTestRunnable>();
        pRunnable->m_fnAction = sCase.fnAction;
        object_ptr<IKernel::IThread> pThread;
        // The empty name stands for a null one.
        ASSERT_EQ(Create(pThread, *sCase.strName != '\0' ? sCase.strName : nullptr, pRunnable),
                  ERR_NOERROR);
        // Join reports success although the run failed: the failure goes to the log only. Joining
        // first also makes sure that the entry has been written before it is searched for.
        ASSERT_EQ(pThread->Join(-1), ERR_NOERROR);
        const std::string strName = sCase.strName;
        EXPECT_TRUE(m_oLog.Contains(
            vexo_util::log::Warning,
            {"error occured in 'kernel_thread." + strName + "' (category: 'kernel_thread_error')",
             sCase.strText, "Thread '" + strName + "' exited abnormally."}));
    }
}

TEST_F(ThreadTest, ANullNameIsTheEmptyName)
{
    auto pRunnable = make_object_ptr<cTestRunnable>();
    object_ptr<IKernel::IThread> pThread;
    ASSERT_EQ(Create(pThread, nullptr, pRunnable), ERR_NOERROR);
    object_ptr<vexo::services::devil::IKernel::INamedKernelObject> pNamed(pThread);
    ASSERT_TRUE(pNamed);
    // Filled beforehand, so the empty string afterwards proves that GetName wrote to it.
    std::string strName = "x";
    EXPECT_EQ(pNamed->GetName(vexo::base::ant::vexo_string<std::string>(&strName)), ERR_NOERROR);
    EXPECT_EQ(strName, "");
    EXPECT_EQ(pThread->Join(-1), ERR_NOERROR);
}

TEST_F(ThreadTest, AThreadWhoseSchedulingFailsNeverRunsAndIsNotRegistered)
{
    // A set with no processor in it, which the system cannot apply. It is not the same as a null
    // affinity, which stands for every processor.
    const tUInt8 aNoProcessor[128] = {};
    const IKernel::tSchedulingInfo sNowhere(IKernel::tSchedulingClass::Normal, 0.5f, aNoProcessor,
                                            sizeof(aNoProcessor));
    auto pRunnable = make_object_ptr<cTestRunnable>();
    object_ptr<IKernel::IThread> pThread;
    const tResult oResult = Create(pThread, "nowhere", pRunnable, 0, sNowhere);
    EXPECT_EQ(oResult, ERR_FAILED);
    EXPECT_NE(std::string(oResult.GetDescription()).find("Unable to set the processor affinity"),
              std::string::npos);
    EXPECT_STREQ(oResult.GetFunction(), "ThreadCreate");
    EXPECT_FALSE(pThread);
    // The runnable has no gate, so it would have run at once had the thread been let through to
    // it.
    EXPECT_EQ(pRunnable->Count(), 0u);
    object_enum<IObject> oObjects;
    ASSERT_EQ(m_pKernel->GetObjects(oObjects), ERR_NOERROR);
    EXPECT_EQ(oObjects.GetSize(), 0u);
    // The name was not taken.
    EXPECT_EQ(Create(pThread, "nowhere", pRunnable), ERR_NOERROR);
    EXPECT_EQ(pThread->Join(-1), ERR_NOERROR);
}

TEST_F(ThreadTest, ARunnableThatReleasesItsOwnThreadFinishesItsCall)
{
    cGate oGone;
    cGate oHandedOver;
    std::atomic<tBool> bReturned{false};
    {
        auto pRunnable = make_object_ptr<cEndingRunnable>(oGone);
        // The holder is shared and captured by value, so the handle lives on when the test leaves
        // the block. Until it is reset, the runnable owns the handle of the thread that runs it;
        // the Reset in the runnable breaks that circle.
        auto pHandle = std::make_shared<object_ptr<IKernel::IThread>>();
        pRunnable->m_fnAction = [&, pHandle](tSize)
        {
            // Create writes the handle through the holder, so the runnable must not reset it
            // before the call has returned.
            oHandedOver.Wait();
            // The last handle: the thread object ends on its own thread.
            pHandle->Reset();
            bReturned = true;
            return tResult(ERR_NOERROR);
        };
        ASSERT_EQ(Create(*pHandle, "self_release", pRunnable), ERR_NOERROR);
        oHandedOver.Open();
    }
    // The runnable is released after its call has returned, so once this gate is open the flag has
    // its final value.
    ASSERT_TRUE(oGone.Wait());
    EXPECT_TRUE(bReturned);
}

/// The scheduling of kernel threads: what the system reports, changes, and
/// refusals on threads that are gone.
class ThreadSchedulingTest : public ThreadTest
{
protected:
    // Keeps the thread blocked in its runnable, because scheduling can be read and set only while
    // there is a thread that has not been joined.
    void SetUp() override
    {
        m_pRunnable->m_fnAction = [this](tSize)
        {
            m_oGo.Wait();
            return tResult(ERR_NOERROR);
        };
        ASSERT_EQ(Create(m_pThread, "scheduled", m_pRunnable), ERR_NOERROR);
        m_pScheduling = object_ptr<IKernel::IScheduling>(m_pThread);
        ASSERT_TRUE(m_pScheduling);
    }

    // The gate opens first, or Join would wait for ever. Its result is not checked, since a test
    // may have joined the thread itself and the second call is then refused.
    void TearDown() override
    {
        m_oGo.Open();
        m_pThread->Join(-1);
    }

    // Processor n is bit n % 8 of byte n / 8, lowest bit first: processor 15 is the top bit of
    // byte 1. The record has 128 bytes, so nCount must not exceed 1024.
    static std::vector<bool> bits(const IKernel::tSchedulingInfo& sInfo, tSize nCount)
    {
        std::vector<bool> vecBits;
        for (tSize n = 0; n < nCount; ++n)
        {
            vecBits.push_back((sInfo.aProcessorAffinity[n / 8] >> (n % 8)) & 1);
        }
        return vecBits;
    }

    static tSize online() { return static_cast<tSize>(sysconf(_SC_NPROCESSORS_ONLN)); }

    // The 0 asks for the calling thread, so this is what the test itself may use. The result is
    // cut to the number of online processors to match what bits() is asked for.
    static std::vector<bool> allowed()
    {
        cpu_set_t sSet;
        CPU_ZERO(&sSet);
        sched_getaffinity(0, sizeof(sSet), &sSet);
        std::vector<bool> vecAllowed;
        for (tSize n = 0; n < online(); ++n)
        {
            vecAllowed.push_back(CPU_ISSET(n, &sSet) != 0);
        }
        return vecAllowed;
    }

    cGate m_oGo;
    object_ptr<cTestRunnable> m_pRunnable = make_object_ptr<cTestRunnable>();
    object_ptr<IKernel::IThread> m_pThread;
    object_ptr<IKernel::IScheduling> m_pScheduling;
};

TEST_F(ThreadSchedulingTest, ADefaultThreadReadsBackAsNormalOnItsProcessors)
{
    // Filled with values that differ from the expected ones, so that a GetScheduling that leaves a
    // field alone is noticed.
    IKernel::tSchedulingInfo sRead(IKernel::tSchedulingClass::RealTime, -1.0f, nullptr, 0);
    ASSERT_EQ(m_pScheduling->GetScheduling(sRead), ERR_NOERROR);
    EXPECT_EQ(sRead.eSchedulingClass, IKernel::tSchedulingClass::Normal);
    // The thread was created with the default class and priority -1; what is read back is the
    // system's view, Normal with 0.5.
    EXPECT_EQ(sRead.fPriority, 0.5f);
    EXPECT_EQ(bits(sRead, online()), vexo_util_test::permitted_processors(online()));
    // Processors past the online ones are not allowed.
    EXPECT_EQ(bits(sRead, 1024)[1023], online() == 1024);
}

TEST_F(ThreadSchedulingTest, SetSchedulingAppliesTheProcessorSet)
{
    // The target is picked from the permitted processors, because in a restricted environment
    // processor 0 may not be among them.
    const std::vector<bool> vecAllowed = allowed();
    const tSize nFirst = static_cast<tSize>(std::find(vecAllowed.begin(), vecAllowed.end(), true) -
                                            vecAllowed.begin());
    tUInt8 aOne[128] = {};
    // Sets the single bit of that processor: number 10 would be bit 2 of byte 1, the value 0x04.
    aOne[nFirst / 8] = static_cast<tUInt8>(1u << (nFirst % 8));
    ASSERT_EQ(m_pScheduling->SetScheduling(IKernel::tSchedulingInfo(
                  IKernel::tSchedulingClass::Normal, 0.5f, aOne, sizeof(aOne))),
              ERR_NOERROR);
    IKernel::tSchedulingInfo sRead = default_scheduling();
    ASSERT_EQ(m_pScheduling->GetScheduling(sRead), ERR_NOERROR);
    std::vector<bool> vecExpected(online(), false);
    vecExpected[nFirst] = true;
    EXPECT_EQ(bits(sRead, online()), vecExpected);
}

TEST_F(ThreadSchedulingTest, AnUnknownClassIsAFailureThatChangesNothing)
{
    // For a class outside the enumeration the conversion throws, as SchedulingConversionTest
    // shows; through this interface the caller gets a result with a text instead.
    const tResult oResult = m_pScheduling->SetScheduling(
        IKernel::tSchedulingInfo(static_cast<IKernel::tSchedulingClass>(7), 0.5f, nullptr, 0));
    EXPECT_EQ(oResult, ERR_FAILED);
    EXPECT_NE(std::string(oResult.GetDescription()).find("Unknown scheduling class 7"),
              std::string::npos);
    IKernel::tSchedulingInfo sRead = default_scheduling();
    ASSERT_EQ(m_pScheduling->GetScheduling(sRead), ERR_NOERROR);
    EXPECT_EQ(sRead.eSchedulingClass, IKernel::tSchedulingClass::Normal);
}

TEST_F(ThreadSchedulingTest, RealTimeMiddlePriorityIsNative50WhereAllowed)
{
    const tResult oResult = m_pScheduling->SetScheduling(
        IKernel::tSchedulingInfo(IKernel::tSchedulingClass::RealTime, 0.5f, nullptr, 0));
    // Real-time scheduling usually needs a privilege that a test run may lack, so a refusal skips
    // the test and does not fail it.
    if (oResult == ERR_FAILED)
    {
        GTEST_SKIP() << "SCHED_FIFO is not permitted here";
    }
    ASSERT_EQ(oResult, ERR_NOERROR);
    IKernel::tSchedulingInfo sRead = default_scheduling();
    ASSERT_EQ(m_pScheduling->GetScheduling(sRead), ERR_NOERROR);
    EXPECT_EQ(sRead.eSchedulingClass, IKernel::tSchedulingClass::RealTime);
    // With native priorities from 1 to 99 the middle is a whole number, 50, and (50 - 1) / 98 is
    // exactly 0.5 again. In another range the middle may have to be rounded, so the value is not
    // compared there.
    if (sched_get_priority_min(SCHED_FIFO) == 1 && sched_get_priority_max(SCHED_FIFO) == 99)
    {
        EXPECT_FLOAT_EQ(sRead.fPriority, 0.5f);
    }
}

TEST_F(ThreadSchedulingTest, AJoinedThreadHasNoScheduling)
{
    m_oGo.Open();
    ASSERT_EQ(m_pThread->Join(-1), ERR_NOERROR);
    IKernel::tSchedulingInfo sRead = default_scheduling();
    // The scheduling interface was obtained before the join and can still be called; it is the
    // missing thread that makes both calls fail.
    EXPECT_EQ(m_pScheduling->GetScheduling(sRead), ERR_INVALID_STATE);
    EXPECT_EQ(m_pScheduling->SetScheduling(default_scheduling()), ERR_INVALID_STATE);
}

TEST(SchedulingConversionTest, RecordsAndParametersConvertBothWays)
{
    typedef vexo_util::tSchedulingClass tUtilClass;
    const tUInt8 aBytes[2] = {0x05, 0x80}; // processors 0, 2 and 15
    const vexo_util::tSchedulingParameters oFromBytes = cServiceThread::ConvertSchedulingParameters(
        IKernel::tSchedulingInfo(IKernel::tSchedulingClass::RealTime, 0.25f, aBytes, 2));
    EXPECT_EQ(oFromBytes.eClass, tUtilClass::RealTime);
    EXPECT_EQ(oFromBytes.f64Priority, 0.25);
    // Two bytes went in, yet the result has the full 1024 entries; processors beyond the given
    // bytes are false.
    ASSERT_EQ(oFromBytes.oAffinity.size(), 1024u);
    std::vector<bool> vecExpected(1024, false);
    vecExpected[0] = vecExpected[2] = vecExpected[15] = true;
    EXPECT_EQ(oFromBytes.oAffinity, vecExpected);

    // A null affinity is every processor: 1024 true entries.
    const vexo_util::tSchedulingParameters oAll =
        cServiceThread::ConvertSchedulingParameters(default_scheduling());
    EXPECT_EQ(oAll.eClass, tUtilClass::Default);
    EXPECT_EQ(oAll.f64Priority, -1.0);
    EXPECT_EQ(oAll.oAffinity, std::vector<bool>(1024, true));

    // No affinity is given here, and the record has to come out with every bit of its 128 bytes
    // set.
    vexo_util::tSchedulingParameters oParameters(tUtilClass::Normal, 0.75);
    const IKernel::tSchedulingInfo sEvery =
        cServiceThread::ConvertSchedulingParameters(oParameters);
    EXPECT_EQ(sEvery.eSchedulingClass, IKernel::tSchedulingClass::Normal);
    EXPECT_EQ(sEvery.fPriority, 0.75f);
    EXPECT_EQ(std::count(std::begin(sEvery.aProcessorAffinity), std::end(sEvery.aProcessorAffinity),
                         0xFF),
              128);

    // Longer than the record can hold. Processor 3 becomes 0x08 in byte 0 and processor 1023
    // becomes 0x80 in byte 127, while 1050 has no place and is dropped. That leaves 126 bytes at
    // zero.
    oParameters.oAffinity.assign(1100, false);
    oParameters.oAffinity[3] = oParameters.oAffinity[1023] = oParameters.oAffinity[1050] = true;
    const IKernel::tSchedulingInfo sSome = cServiceThread::ConvertSchedulingParameters(oParameters);
    EXPECT_EQ(sSome.aProcessorAffinity[0], 0x08);
    EXPECT_EQ(sSome.aProcessorAffinity[127], 0x80);
    EXPECT_EQ(
        std::count(std::begin(sSome.aProcessorAffinity), std::end(sSome.aProcessorAffinity), 0),
        126);

    // Goes from record to parameters and back, so the two class tables must agree with each other
    // for the values 0, 1 and 2.
    for (const tInt32 nClass : {0, 1, 2})
    {
        EXPECT_EQ(static_cast<tInt32>(
                      cServiceThread::ConvertSchedulingParameters(
                          cServiceThread::ConvertSchedulingParameters(IKernel::tSchedulingInfo(
                              static_cast<IKernel::tSchedulingClass>(nClass), 0.5f, nullptr, 0)))
                          .eSchedulingClass),
                  nClass);
    }
    // The value 3 is the first one past the known classes. Both directions must refuse unknown
    // values with an exception and not pass them on; the second check uses -1 for the way back.
    EXPECT_THROW(cServiceThread::ConvertSchedulingParameters(IKernel::tSchedulingInfo(
                     static_cast<IKernel::tSchedulingClass>(3), 0.5f, nullptr, 0)),
                 std::out_of_range);
    EXPECT_THROW(cServiceThread::ConvertSchedulingParameters(
                     vexo_util::tSchedulingParameters(static_cast<tUtilClass>(-1), 0.5)),
                 std::out_of_range);
}

} // namespace
} // namespace kernel_test
