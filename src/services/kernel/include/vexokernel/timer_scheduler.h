// The timer scheduler of the framework clock: a queue of due times in
// stream time that wakes the kernel timers on the VEXO clock when the
// reference clock's stream time reaches them, following the clock's resets
// and, for a discrete playback clock, its time updates.
//
// The kernel runs the scheduler's Run on its thread "__vexo_timer_scheduler".
// Timers add themselves with their period and first delay and remove
// themselves before they go; the scheduler holds them by plain reference.
//
// Two modes: asynchronous (every stream clock but "vexo_playback_discrete"):
// the scheduler thread measures the stream time and wakes due timers without
// waiting for them; synchronous ("vexo_playback_discrete"): only the clock's
// time updates wake timers, in due-time order, each finishing before the next
// is woken and before the update event returns.
//
// Locks, in this order: the processing lock (held for each pass, never
// across a reset), the queue lock (held while a timer is signalled, so
// WakeUp must not call back), the wait lock (only around the sleep).
#ifndef VEXOKERNEL_TIMER_SCHEDULER_H
#define VEXOKERNEL_TIMER_SCHEDULER_H

#include <vexosystemsdk/kernel_intf.h>

#include <vexostreaming3/reference_clock_intf.h>

#include <vexo_dava/interfaces/event_intf.h>
#include <vexo_dava/object.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <atomic>
#include <condition_variable>
#include <future>
#include <list>
#include <mutex>

/**
 * What the scheduler needs of a timer. WakeUp only signals: the timer's
 * work runs on its own thread. With @p i_pDone the timer fulfils that
 * promise exactly once, when the work started by this wake-up has finished
 * (at once when it ended already); null means nobody waits.
 */
class ITimer
{
public:
    virtual tResult WakeUp(std::promise<void>* i_pDone) = 0;

protected:
    ~ITimer() = default;
};

namespace vexo
{
namespace services
{
namespace ant
{

class cTimerScheduler : public dava::catwo::object<IKernel::IKernelRunnable, dava::ant::IEventSink>
{
public:
    /// One queue entry.
    struct tTimerInfo
    {
        /// Not owned.
        ::ITimer* pTimer;
        /// Stream time of the next wake-up; 0 is always due.
        tTimeStamp tmDueTime;
        /// Added after each wake-up; 0 or less makes the entry one-shot.
        tTimeStamp tmPeriod;

        /// Compares the due times only.
        tBool operator<(const tTimerInfo& i_sOther) const { return tmDueTime < i_sOther.tmDueTime; }
    };

    /// Looks for the reference clock in the runtime and listens to it.
    cTimerScheduler();
    /// Stops, and no longer listens to the clock.
    ~cTimerScheduler() override;

    cTimerScheduler(const cTimerScheduler&) = delete;
    cTimerScheduler& operator=(const cTimerScheduler&) = delete;

    /// Appends an entry due at GetTime() + @p i_tmDelay and wakes the
    /// scheduler thread. The same timer may stand more than once.
    tResult AddTimer(::ITimer& i_oTimer, tTimeStamp i_tmPeriod, tTimeStamp i_tmDelay);
    /// Erases the first entry of @p i_oTimer.
    /// @retval ERR_NOT_FOUND it has none
    tResult RemoveTimer(::ITimer& i_oTimer);
    /// Ends Run at its next turn; a stopped scheduler wakes no timer again.
    tResult Stop();

    /// The scheduler loop; the arguments are not used.
    tResult Run(tTimeStamp i_tmTime, tActivationType i_eActivation, const tVoid* i_pvData,
                tSize i_szData) override;
    /// The reference clock's resets and updates (flash events).
    tResult HandleEvent(const dava::ant::IEventSource& i_oSource, const tVoid* i_pEvent) override;

    /// The clock's stream time, or the monotonic high-resolution timer
    /// without a reference clock.
    tTimeStamp GetTime() const;

    /**
     * Wakes the due timers without waiting for them, in queue order, in up
     * to 1000 passes while periodic ones are still behind. @p o_tmNextDelay:
     * the smallest remaining delay, -1 when nothing is pending (or nothing
     * runs: synchronous mode, a reset under way, stopped), 0 when the passes
     * were used up.
     */
    tResult ProcessSchedulerQueueAsynchron(tTimeStamp i_tmNow, tTimeStamp& o_tmNextDelay);
    /**
     * Wakes the due timers one at a time in due-time order and waits for
     * each, until the first entry is pending. Skipped during a reset and
     * once stopped.
     */
    tResult ProcessSchedulerQueueSynchron(tTimeStamp i_tmNow, tTimeStamp& o_tmNextDelay);

    /// Moves every due time by the jump and holds passes off until the end.
    tResult OnTimeResetBegin(tTimeStamp i_tmBefore, tTimeStamp i_tmAfter);
    /// Settles the mode from the stream clock's name and lets passes run.
    tResult OnTimeResetEnd();
    /// A synchronous pass at @p i_tmAfter on the calling thread.
    tResult OnTimeUpdate(tTimeStamp i_tmAfter);

private:
    tResult ProcessAsynchronLocked(tTimeStamp i_tmNow, tTimeStamp& o_tmNextDelay);
    tVoid Wake();

    std::list<tTimerInfo> m_lstTimers;
    std::mutex m_oQueueMutex;
    std::mutex m_oProcessingMutex;
    std::mutex m_oWaitMutex;
    std::condition_variable m_oWakeUp;
    /// A wake-up since the last pass; guarded by the wait lock.
    tBool m_bWoken = false;
    std::atomic<tBool> m_bStop{false};
    dava::ant::object_ptr<giant::IReferenceClock> m_pReferenceClock;
    /// The clock's events, when it sends any.
    dava::ant::object_ptr<dava::ant::IEventSource> m_pClockEvents;
    /// Guarded by the processing lock.
    tBool m_bAsynchronous = true;
    /// From a reset's begin to its end; guarded by the processing lock.
    tBool m_bResetting = false;
};

} // namespace ant
} // namespace services
} // namespace vexo

#endif // VEXOKERNEL_TIMER_SCHEDULER_H
