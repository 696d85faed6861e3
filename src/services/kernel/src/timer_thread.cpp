/*
 * Runs a runnable repeatedly on a thread of its own, one call per expiry. Two sources of expiries
 * feed the same loop: a scheduler that calls in through a mutex, a flag and a condition variable,
 * or a POSIX timer whose blocked signal the thread collects with sigwait. Stopping raises a stop
 * flag first and then forces an expiry, so the loop wakes, sees the flag and leaves without
 * another call. Callers may hand in a promise to learn when their wake-up has been dealt with;
 * each exit path settles the promises still queued.
 */
#include <vexokernel/timer_thread.h>

#include <vexo_dava/exceptions.h>
#include <vexo_dava/vexo_iid.h>
#include <vexo_profiler/block.h>
#include <vexo_profiler/profiler.h>
#include <vexo_util/core/string.h>
#include <vexo_util/sys/system.h>

#include <csignal>
#include <new>
#include <pthread.h>
#include <signal.h>

namespace vexo
{
namespace services
{
namespace ant
{
namespace
{

// Splits whole seconds from the rest, as tv_nsec must stay below one second: 2500000 gives tv_sec
// 2 and tv_nsec 500000000.
timespec to_timespec(tInt64 i_nMicroseconds)
{
    timespec sTime{};
    sTime.tv_sec = static_cast<time_t>(i_nMicroseconds / 1000000);
    sTime.tv_nsec = static_cast<long>((i_nMicroseconds % 1000000) * 1000);
    return sTime;
}

// The promises belong to the waiting callers, who may destroy them as soon as the value is set. No
// pointer is used again after that, and the list is emptied.
tVoid fulfil(std::vector<std::promise<void>*>& io_vecDone)
{
    for (std::promise<void>* pDone : io_vecDone)
    {
        pDone->set_value();
    }
    io_vecDone.clear();
}

// Shared by the blocking in SetUpPosixTimer and the sigwait in WaitForExpiry, which must agree on
// the signal.
sigset_t timer_signal_set()
{
    sigset_t sSet;
    sigemptyset(&sSet);
    sigaddset(&sSet, SIGRTMIN);
    return sSet;
}

/// A failed set-up of the POSIX timer, its text formatted with the name.
tResult set_up_failure(const tChar* i_strFormat, const vexo_util::cString& i_strName)
{
    return tResult(ERR_UNEXPECTED,
                   vexo_util::cString::Format(i_strFormat, i_strName.GetPtr()).GetPtr(), __LINE__,
                   __FILE__, "Run");
}

tBool is_known_clock(IKernel::tTimerClock i_eClock)
{
    return i_eClock == IKernel::tTimerClock::VEXO || i_eClock == IKernel::tTimerClock::Monotonic ||
           i_eClock == IKernel::tTimerClock::RealTime;
}

} // namespace

cTimerThread::cTimerThread(const tChar* i_strName,
                           const dava::ant::iobject_ptr<IKernel::IKernelRunnable>& i_pRunnable,
                           const tVoid* i_pvUserData, tSize i_szUserDataSize, tInt64 i_nPeriod,
                           tInt64 i_nInitialDelay, IKernel::tTimerClock i_eClock,
                           const IKernel::tSchedulingInfo& i_sScheduling, tUInt32,
                           const dava::ant::object_ptr<cTimerScheduler>& i_pScheduler)
    : cServiceThread(i_strName, i_pRunnable, i_pvUserData, i_szUserDataSize, i_sScheduling, 0),
      m_nPeriod(i_nPeriod), m_nInitialDelay(i_nInitialDelay), m_eClock(i_eClock),
      m_pScheduler(i_pScheduler)
{
    m_bEndsWhenReleased = true;
}

cTimerThread::~cTimerThread()
{
    // The scheduler calls WakeUp under its queue lock: once the entry is
    // gone, no call is under way or to come.
    if (m_pScheduler)
    {
        m_pScheduler->RemoveTimer(*this);
    }
    if (IsCurrent())
    {
        // Released by its own runnable: the loop must not go on; the base
        // leaves the thread to finish the current run.
        m_bStop = true;
        // The loop returns without touching members once it is orphaned, so its own clean-up is
        // skipped and the timer has to go here.
        DeletePosixTimer();
    }
    else
    {
        Stop();
    }
    EndWakeUps();
}

tResult cTimerThread::GetInterface(const tChar* i_strIID, tVoid*& o_pInterface)
{
    const tVoid* pInterface = nullptr;
    // The cast selects the const overload; without it this method would call itself without end.
    const tResult oResult =
        static_cast<const cTimerThread*>(this)->GetInterface(i_strIID, pInterface);
    o_pInterface = const_cast<tVoid*>(pInterface);
    return oResult;
}

tResult cTimerThread::GetInterface(const tChar* i_strIID, const tVoid*& o_pInterface) const
{
    using dava::ant::get_iid;
    using dava::ant::detail::is_equal_iid;
    if (is_equal_iid(get_iid<IKernel::IScheduling>(), i_strIID))
    {
        o_pInterface = static_cast<const IKernel::IScheduling*>(this);
    }
    else if (is_equal_iid(get_iid<IKernel::ITimer>(), i_strIID))
    {
        o_pInterface = static_cast<const IKernel::ITimer*>(this);
    }
    else if (is_equal_iid(get_iid<devil::IKernel::INamedKernelObject>(), i_strIID))
    {
        o_pInterface = static_cast<const devil::IKernel::INamedKernelObject*>(this);
    }
    else if (is_equal_iid(get_iid<dava::ant::IObject>(), i_strIID))
    {
        // Takes the path through IScheduling each time, so that repeated requests for IObject give
        // the same pointer.
        o_pInterface =
            static_cast<const dava::ant::IObject*>(static_cast<const IKernel::IScheduling*>(this));
    }
    else
    {
        o_pInterface = nullptr;
        return ERR_NO_INTERFACE;
    }
    return ERR_NOERROR;
}

tVoid cTimerThread::Destroy() const
{
    delete this;
}

// Wake-ups that arrive before the loop takes them merge into one run: three calls with promises
// queue three entries but set one flag, and the single run that follows fulfils all three. The
// result is ERR_NOERROR in each case, even after the thread has ended.
tResult cTimerThread::WakeUp(std::promise<void>* i_pDone)
{
    {
        std::lock_guard<std::mutex> oLock(m_oWakeUpMutex);
        if (!m_bEnded)
        {
            tBool bKept = true;
            if (i_pDone != nullptr)
            {
                try
                {
                    m_vecPendingWakeUps.push_back(i_pDone);
                }
                catch (const std::bad_alloc&)
                {
                    bKept = false;
                }
            }
            // Set even when the promise could not be stored: the run still takes place, only its
            // caller is released early.
            m_bWakeUp = true;
            m_oWakeUp.notify_all();
            if (bKept)
            {
                return ERR_NOERROR;
            }
        }
    }
    // Nothing will run for it (ended, or no room to keep it): nobody may
    // wait for ever.
    if (i_pDone != nullptr)
    {
        i_pDone->set_value();
    }
    return ERR_NOERROR;
}

tResult cTimerThread::Stop()
{
    if (!Joinable())
    {
        return ERR_NOERROR;
    }
    if (m_eClock == IKernel::tTimerClock::VEXO && m_pScheduler)
    {
        // On the way through the destructor this is a second removal, so RemoveTimer has to accept
        // a timer that is no longer entered.
        m_pScheduler->RemoveTimer(*this);
    }
    // Must precede WakeLoop: a loop woken before the flag is set would take the wake-up for a
    // normal expiry and go back to waiting.
    m_bStop = true;
    // A thread cannot join itself. The loop ends by the flag once the current run returns.
    if (IsCurrent())
    {
        return DetachEnding();
    }
    WakeLoop();
    const tResult oResult = Join(-1);
    if (oResult.IsFailed() && Joinable())
    {
        return dava::kiwi::detail::annotate_result(oResult, __FILE__, __LINE__, "Stop", "");
    }
    // Failed only because another caller joined it first.
    return ERR_NOERROR;
}

tVoid cTimerThread::WakeLoop()
{
    if (m_eClock == IKernel::tTimerClock::VEXO)
    {
        WakeUp(nullptr);
        return;
    }
    // Keeps DeletePosixTimer from deleting the handle between the check and its use. With no timer
    // set, the loop has either not begun to wait or is already past its last wait.
    std::lock_guard<std::mutex> oTimerLock(m_oTimerMutex);
    if (m_bHasTimer)
    {
        // One nanosecond from now, because zero would disarm the timer. The zero interval also
        // ends the periodic expiries.
        itimerspec sSoon{};
        sSoon.it_value.tv_nsec = 1;
        timer_settime(m_hTimer, 0, &sSoon, nullptr);
    }
}

tResult cTimerThread::Run()
{
    // A local share of the control block, so that IsOrphaned can be asked after the runnable has
    // deleted this object.
    const std::shared_ptr<tControl> pControl = Control();
    if (!is_known_clock(m_eClock))
    {
        // Callers may already have queued promises while the thread was starting; leaving without
        // this would keep them waiting.
        EndWakeUps();
        return tResult(ERR_INVALID_ARG,
                       vexo_util::cString::Format("Invalid clock %d of timer '%s'",
                                                  static_cast<int>(m_eClock), Name().GetPtr())
                           .GetPtr(),
                       __LINE__, __FILE__, "Run");
    }
    if (m_eClock != IKernel::tTimerClock::VEXO)
    {
        const tResult oSetUp = SetUpPosixTimer();
        if (oSetUp.IsFailed())
        {
            EndWakeUps();
            return oSetUp;
        }
    }
    static const profiler::BlockDescription s_oTimerBlock =
        profiler::registerDescription("timer", 0xff2196f3);
    static const profiler::BlockDescription s_oExecutionBlock =
        profiler::registerDescription("execution", 0xffff9800);
    profiler::NonscopedBlock oTimerBlock;
    tResult oResult;
    while (!m_bStop)
    {
        std::vector<std::promise<void>*> vecDone;
        // False means sigwait failed or gave another signal. Going round again checks the stop
        // flag before the next wait.
        if (!WaitForExpiry(vecDone))
        {
            continue;
        }
        if (m_bStop)
        {
            fulfil(vecDone);
            break;
        }
        // Each "timer" block spans one expiry to the next.
        oTimerBlock.begin(s_oTimerBlock);
        {
            const profiler::ScopedBlock oExecution(s_oExecutionBlock);
            oResult = CallRunnable(base::ant::IRunnable::RUN_TIMER);
        }
        // Comes before the orphan check, whose early return would otherwise drop the promises. The
        // list is a local, so this works even if the object is gone.
        fulfil(vecDone);
        if (IsOrphaned(*pControl))
        {
            // The runnable ended the object: nothing of it is left to use.
            return oResult;
        }
        // A failed run ends the timer for good, and its result becomes that of the thread.
        if (oResult.IsFailed())
        {
            break;
        }
    }
    oTimerBlock.end();
    DeletePosixTimer();
    EndWakeUps();
    return oResult;
}

// Expects an empty list, since the swap puts its old content among the pending promises.
tBool cTimerThread::WaitForExpiry(std::vector<std::promise<void>*>& o_vecDone)
{
    if (m_eClock == IKernel::tTimerClock::VEXO)
    {
        std::unique_lock<std::mutex> oLock(m_oWakeUpMutex);
        m_oWakeUp.wait(oLock, [this] { return m_bWakeUp; });
        // Cleared and swapped under one lock, so a wake-up during the coming run sets the flag
        // anew and gets a run of its own.
        m_bWakeUp = false;
        o_vecDone.swap(m_vecPendingWakeUps);
        return true;
    }
    const sigset_t sSet = timer_signal_set();
    int nSignal = 0;
    // A POSIX timer keeps at most one signal pending, so expiries missed during a long run
    // collapse into one: with a period of 1 ms, a run of 3.5 ms is followed by one immediate run,
    // not three.
    return sigwait(&sSet, &nSignal) == 0 && nSignal == SIGRTMIN;
}

// Has to run on the timer's own thread, as both the signal mask and the thread id are taken from
// the caller. Nothing is published on failure, so each error path after timer_create deletes the
// handle itself.
tResult cTimerThread::SetUpPosixTimer()
{
    const clockid_t nClock =
        m_eClock == IKernel::tTimerClock::Monotonic ? CLOCK_MONOTONIC : CLOCK_REALTIME;
    // Blocked, the signal stays pending for sigwait; only this thread is
    // signalled.
    const sigset_t sSet = timer_signal_set();
    // Has to come before the timer is armed: unblocked and without a handler, the signal would
    // terminate the process.
    pthread_sigmask(SIG_BLOCK, &sSet, nullptr);
    sigevent sEvent{};
    sEvent.sigev_notify = SIGEV_THREAD_ID;
    sEvent.sigev_signo = SIGRTMIN;
    sEvent._sigev_un._tid = vexo_util::cSystem::GetCurrentThreadId();
    timer_t hTimer{};
    if (timer_create(nClock, &sEvent, &hTimer) != 0)
    {
        return set_up_failure("Unable to create timer '%s'", Name());
    }
    timespec sNow{};
    if (clock_gettime(nClock, &sNow) != 0)
    {
        timer_delete(hTimer);
        return set_up_failure("Unable to read the clock of timer '%s'", Name());
    }
    itimerspec sSpec{};
    sSpec.it_value = to_timespec(m_nInitialDelay);
    // A period of 0 leaves the interval zero: the timer fires once and the thread then waits until
    // it is stopped. Delay 0 with period 1000 fires at once and then each millisecond.
    sSpec.it_interval = to_timespec(m_nPeriod);
    if (m_nInitialDelay == 0)
    {
        // A zero first expiry would disarm the timer: fire at once instead.
        sSpec.it_value.tv_nsec = 1;
    }
    std::lock_guard<std::mutex> oTimerLock(m_oTimerMutex);
    if (timer_settime(hTimer, 0, &sSpec, nullptr) != 0)
    {
        timer_delete(hTimer);
        return set_up_failure("Unable to set timer interval '%s'", Name());
    }
    // Published under the lock that Stop takes after setting the stop flag:
    // either Stop re-arms it, or the loop sees the flag before waiting.
    m_hTimer = hTimer;
    m_bHasTimer = true;
    return ERR_NOERROR;
}

// May be called repeatedly, from the loop's end and from the destructor: the flag lets the handle
// be deleted just once.
tVoid cTimerThread::DeletePosixTimer()
{
    std::lock_guard<std::mutex> oTimerLock(m_oTimerMutex);
    if (m_bHasTimer)
    {
        timer_delete(m_hTimer);
        m_bHasTimer = false;
        m_hTimer = timer_t{};
    }
}

// Setting the flag and taking the list under one lock leaves no gap: a promise is either in the
// list taken here or fulfilled by WakeUp itself. A second call finds nothing to do.
tVoid cTimerThread::EndWakeUps()
{
    std::vector<std::promise<void>*> vecDone;
    {
        std::lock_guard<std::mutex> oLock(m_oWakeUpMutex);
        m_bEnded = true;
        vecDone.swap(m_vecPendingWakeUps);
    }
    fulfil(vecDone);
}

} // namespace ant
} // namespace services
} // namespace vexo
