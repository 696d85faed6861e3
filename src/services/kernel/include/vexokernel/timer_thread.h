// A kernel timer: a kernel thread whose loop waits for the next expiry and
// then calls the runnable once with RUN_TIMER. On the monotonic and
// real-time clocks a POSIX timer signals the thread (SIGRTMIN, blocked on
// that thread and taken with sigwait); on the VEXO clock the timer scheduler
// wakes it. Wake-ups during a run collapse into one further run; missed
// expiries are not made up.
//
// Every promise the scheduler hands to WakeUp is fulfilled exactly once:
// after the run it started, when the run is skipped because the timer
// stops, or at once when the loop has ended.
#ifndef VEXOKERNEL_TIMER_THREAD_H
#define VEXOKERNEL_TIMER_THREAD_H

#include <vexokernel/service_thread.h>
#include <vexokernel/timer_scheduler.h>

#include <vexosystemsdk/kernel_intf.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <atomic>
#include <condition_variable>
#include <future>
#include <mutex>
#include <time.h>
#include <vector>

namespace vexo
{
namespace services
{
namespace ant
{

class cTimerThread : public cServiceThread, public ::ITimer, public IKernel::ITimer
{
public:
    /// The thread part gets flags 0. @p i_pScheduler is needed on the VEXO
    /// clock only; the timer keeps it alive.
    cTimerThread(const tChar* i_strName,
                 const dava::ant::iobject_ptr<IKernel::IKernelRunnable>& i_pRunnable,
                 const tVoid* i_pvUserData, tSize i_szUserDataSize, tInt64 i_nPeriod,
                 tInt64 i_nInitialDelay, IKernel::tTimerClock i_eClock,
                 const IKernel::tSchedulingInfo& i_sScheduling, tUInt32 i_ui32Flags,
                 const dava::ant::object_ptr<cTimerScheduler>& i_pScheduler);
    /// Stops; released by its own runnable, it runs no more after the
    /// current run.
    ~cTimerThread() override;

    /// IScheduling, ITimer, INamedKernelObject and IObject; not IThread.
    tResult GetInterface(const tChar* i_strIID, tVoid*& o_pInterface) override;
    tResult GetInterface(const tChar* i_strIID, const tVoid*& o_pInterface) const override;
    tVoid Destroy() const override;

    tResult WakeUp(std::promise<void>* i_pDone) override;
    /// Waits for the current run; from the timer's own runnable it detaches
    /// instead and the loop ends after that run.
    tResult Stop() override;

protected:
    tResult Run() override;

private:
    tResult SetUpPosixTimer();
    tVoid DeletePosixTimer();
    /// Wakes the loop so that it sees the stop flag.
    tVoid WakeLoop();
    /// Waits for the next expiry; false when the wait failed.
    tBool WaitForExpiry(std::vector<std::promise<void>*>& o_vecDone);
    /// No more runs: fulfils every pending promise and later ones at once.
    tVoid EndWakeUps();

    tInt64 m_nPeriod;
    tInt64 m_nInitialDelay;
    IKernel::tTimerClock m_eClock;
    std::mutex m_oWakeUpMutex;
    std::condition_variable m_oWakeUp;
    tBool m_bWakeUp = false;
    std::atomic<tBool> m_bStop{false};
    /// Promises of wake-ups whose run has not started; guarded by
    /// m_oWakeUpMutex.
    std::vector<std::promise<void>*> m_vecPendingWakeUps;
    /// The loop has ended; guarded by m_oWakeUpMutex.
    tBool m_bEnded = false;
    dava::ant::object_ptr<cTimerScheduler> m_pScheduler;
    /// Guards the POSIX timer: re-arming and deleting exclude each other.
    std::mutex m_oTimerMutex;
    timer_t m_hTimer{};
    tBool m_bHasTimer = false;
};

} // namespace ant
} // namespace services
} // namespace vexo

#endif // VEXOKERNEL_TIMER_THREAD_H
