/*
 * Wakes timers at their due times, read from the runtime's reference clock or, without one, from a
 * high-resolution timer. Run loops on a thread, wakes what is due and sleeps until the next due
 * time; an update event of the clock instead wakes the due timers one by one and waits for each to
 * finish. The end of a clock reset decides whether Run serves the timers. m_oProcessingMutex keeps
 * passes and resets apart and is taken before m_oQueueMutex, which guards the list; m_oWaitMutex
 * guards the wake-up flag.
 */
#include <vexokernel/timer_scheduler.h>

#include "exception_result.h"

#include <vexobase/vexo_string.h>

#include <vexo_dava/plugin_entry.h>
#include <vexo_dava/interfaces/runtime_intf.h>
#include <vexo_util/core/string.h>
#include <vexo_util/sys/high_res_timer.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

namespace vexo
{
namespace services
{
namespace ant
{
namespace
{

// Delays below one millisecond are served by yielding, not sleeping.
constexpr tTimeStamp s_tmShortestSleep = 1000;
// Limits the passes of one call, so that a timer far behind does not hold the processing lock
// until it has caught up.
constexpr tSize s_nMaxPasses = 1000;
// Longer sleeps are cut into pieces of an hour (the wait's arithmetic stays
// in range).
constexpr tTimeStamp s_tmLongestSleep = 3600LL * 1000 * 1000;
constexpr const tChar* s_strDiscreteClock = "vexo_playback_discrete";

// A due time of 0 is due whatever the clock reads, even at a negative time.
tBool is_due(const cTimerScheduler::tTimerInfo& i_sEntry, tTimeStamp i_tmNow)
{
    return i_sEntry.tmDueTime == 0 || i_sEntry.tmDueTime <= i_tmNow;
}

/// Plain 64-bit arithmetic with wrap-around: clocks may report anything.
tTimeStamp wrap_add(tTimeStamp i_tmLHS, tTimeStamp i_tmRHS)
{
    return static_cast<tTimeStamp>(static_cast<tUInt64>(i_tmLHS) + static_cast<tUInt64>(i_tmRHS));
}

// The result may be negative: 10 minus 25 gives -15.
tTimeStamp wrap_subtract(tTimeStamp i_tmLHS, tTimeStamp i_tmRHS)
{
    return static_cast<tTimeStamp>(static_cast<tUInt64>(i_tmLHS) - static_cast<tUInt64>(i_tmRHS));
}

} // namespace

cTimerScheduler::cTimerScheduler()
{
    dava::ant::IRuntime* const pRuntime = _runtime;
    if (pRuntime == nullptr)
    {
        return;
    }
    dava::ant::object_ptr<giant::IReferenceClock> pClock;
    if (pRuntime->GetObject(pClock).IsFailed() || !pClock)
    {
        return;
    }
    m_pReferenceClock = pClock;
    tVoid* pEvents = nullptr;
    if (pClock->GetInterface(dava::ant::get_iid<dava::ant::IEventSource>(), pEvents).IsOk() &&
        pEvents != nullptr)
    {
        dava::ant::IEventSource* pSource = static_cast<dava::ant::IEventSource*>(pEvents);
        m_pClockEvents = dava::ant::object_ptr<dava::ant::IEventSource>(pClock, pSource);
        m_pClockEvents->RegisterEventSink(*this);
    }
}

cTimerScheduler::~cTimerScheduler()
{
    // Stop comes first, so that an update arriving before the sink is unregistered starts no
    // further timers.
    Stop();
    if (m_pClockEvents)
    {
        m_pClockEvents->UnregisterEventSink(*this);
    }
}

// The delay counts from now: at time 5000 a delay of 2000 gives the due time 7000. Only the
// timer's address is stored, so the timer must live until it is removed or, without a period, has
// been woken.
tResult cTimerScheduler::AddTimer(::ITimer& i_oTimer, tTimeStamp i_tmPeriod, tTimeStamp i_tmDelay)
{
    try
    {
        const tTimeStamp tmDue = wrap_add(GetTime(), i_tmDelay);
        std::lock_guard<std::mutex> oQueueLock(m_oQueueMutex);
        m_lstTimers.push_back(tTimerInfo{&i_oTimer, tmDue, i_tmPeriod});
    }
    catch (...)
    {
        return exception_to_result(__FILE__, __LINE__, "AddTimer");
    }
    // Run may be sleeping towards a later due time, or with no deadline, and has to work out its
    // delay again.
    Wake();
    return ERR_NOERROR;
}

// Timers are woken under the queue mutex, so the removed entry causes no WakeUp after this
// returns. One entry goes per call, and a timer without a period is not found once it has been
// woken.
tResult cTimerScheduler::RemoveTimer(::ITimer& i_oTimer)
{
    std::lock_guard<std::mutex> oQueueLock(m_oQueueMutex);
    const auto itEntry =
        std::find_if(m_lstTimers.begin(), m_lstTimers.end(),
                     [&i_oTimer](const tTimerInfo& sEntry) { return sEntry.pTimer == &i_oTimer; });
    if (itEntry == m_lstTimers.end())
    {
        return ERR_NOT_FOUND;
    }
    m_lstTimers.erase(itEntry);
    return ERR_NOERROR;
}

// Does not wait for Run to return; a pass of Run already under way is carried through.
tResult cTimerScheduler::Stop()
{
    m_bStop = true;
    Wake();
    return ERR_NOERROR;
}

// The flag is set under the mutex Run sleeps with. Otherwise the notification could fall between
// Run's test and its sleep and be lost.
tVoid cTimerScheduler::Wake()
{
    {
        std::lock_guard<std::mutex> oWaitLock(m_oWaitMutex);
        m_bWoken = true;
    }
    m_oWakeUp.notify_all();
}

tResult cTimerScheduler::Run(tTimeStamp, tActivationType, const tVoid*, tSize)
{
    while (!m_bStop)
    {
        {
            // Wake-ups from here on reach the sleep below.
            std::lock_guard<std::mutex> oWaitLock(m_oWaitMutex);
            m_bWoken = false;
        }
        tTimeStamp tmNextDelay = -1;
        {
            // The time is read under the processing lock, so no reset falls
            // between reading it and the pass.
            std::lock_guard<std::mutex> oProcessingLock(m_oProcessingMutex);
            ProcessAsynchronLocked(GetTime(), tmNextDelay);
        }
        // A delay of 400 goes round again at once, one of 1000 sleeps. A negative delay means that
        // no due time is known, and the wait below has no deadline.
        if (tmNextDelay >= 0 && tmNextDelay < s_tmShortestSleep)
        {
            std::this_thread::yield();
            continue;
        }
        std::unique_lock<std::mutex> oWaitLock(m_oWaitMutex);
        const auto fnWoken = [this] { return m_bWoken || m_bStop; };
        if (tmNextDelay < 0)
        {
            m_oWakeUp.wait(oWaitLock, fnWoken);
        }
        else
        {
            m_oWakeUp.wait_for(oWaitLock,
                               std::chrono::microseconds(std::min(tmNextDelay, s_tmLongestSleep)),
                               fnWoken);
        }
    }
    return ERR_NOERROR;
}

// Takes the lock that ProcessAsynchronLocked expects to be held. Run calls that method directly,
// as it reads the time under the same lock.
tResult cTimerScheduler::ProcessSchedulerQueueAsynchron(tTimeStamp i_tmNow,
                                                        tTimeStamp& o_tmNextDelay)
{
    o_tmNextDelay = -1;
    std::lock_guard<std::mutex> oProcessingLock(m_oProcessingMutex);
    return ProcessAsynchronLocked(i_tmNow, o_tmNextDelay);
}

tResult cTimerScheduler::ProcessAsynchronLocked(tTimeStamp i_tmNow, tTimeStamp& o_tmNextDelay)
{
    o_tmNextDelay = -1;
    // The delay stays -1, so Run sleeps until a wake-up, such as the one from OnTimeResetEnd.
    if (!m_bAsynchronous || m_bResetting || m_bStop)
    {
        return ERR_NOERROR;
    }
    tTimeStamp tmSmallest = -1;
    tBool bAnotherPass = true;
    tSize nPasses = 0;
    while (bAnotherPass && nPasses < s_nMaxPasses)
    {
        ++nPasses;
        bAnotherPass = false;
        std::lock_guard<std::mutex> oQueueLock(m_oQueueMutex);
        for (auto itEntry = m_lstTimers.begin(); itEntry != m_lstTimers.end();)
        {
            if (!is_due(*itEntry, i_tmNow))
            {
                const tTimeStamp tmRemaining = wrap_subtract(itEntry->tmDueTime, i_tmNow);
                tmSmallest = tmSmallest < 0 ? tmRemaining : std::min(tmSmallest, tmRemaining);
                ++itEntry;
                continue;
            }
            // Without a promise the pass does not wait for the timer's work. The queue mutex is
            // held, so WakeUp itself must not call AddTimer or RemoveTimer.
            itEntry->pTimer->WakeUp(nullptr);
            if (itEntry->tmPeriod > 0)
            {
                // Counted from the due time, not from now, so missed periods are made up. Due at
                // 1000 with period 500 and now 2100, the timer is woken in three passes and is
                // then due at 2500; the fourth pass finds 400 remaining.
                itEntry->tmDueTime = wrap_add(itEntry->tmDueTime, itEntry->tmPeriod);
                bAnotherPass = true;
                ++itEntry;
            }
            else
            {
                itEntry = m_lstTimers.erase(itEntry);
            }
        }
        o_tmNextDelay = tmSmallest;
    }
    // Timers may still be due. A delay of 0 brings Run back at once with a fresh time, after
    // releasing the processing lock so that a reset can get in.
    if (nPasses == s_nMaxPasses)
    {
        o_tmNextDelay = 0;
    }
    return ERR_NOERROR;
}

// Holds the processing lock to the end, so a reset waits until the work of the last woken timer is
// done.
tResult cTimerScheduler::ProcessSchedulerQueueSynchron(tTimeStamp i_tmNow,
                                                       tTimeStamp& o_tmNextDelay)
{
    o_tmNextDelay = -1;
    std::lock_guard<std::mutex> oProcessingLock(m_oProcessingMutex);
    // Inside a reset the due times belong to the new time line already;
    // what is due runs at the next update.
    if (m_bResetting || m_bStop)
    {
        return ERR_NOERROR;
    }
    try
    {
        {
            std::lock_guard<std::mutex> oQueueLock(m_oQueueMutex);
            m_lstTimers.sort(); // stable: equal due times keep their order
        }
        while (!m_bStop)
        {
            // A promise can be fulfilled only once, so each woken timer gets a new one.
            std::promise<void> oDone;
            std::future<void> oFinished = oDone.get_future();
            {
                std::lock_guard<std::mutex> oQueueLock(m_oQueueMutex);
                if (m_lstTimers.empty())
                {
                    return ERR_NOERROR;
                }
                if (!is_due(m_lstTimers.front(), i_tmNow))
                {
                    o_tmNextDelay = wrap_subtract(m_lstTimers.front().tmDueTime, i_tmNow);
                    return ERR_NOERROR;
                }
                tTimerInfo sEntry = m_lstTimers.front();
                if (sEntry.tmPeriod > 0)
                {
                    sEntry.tmDueTime = wrap_add(sEntry.tmDueTime, sEntry.tmPeriod);
                    // Behind every due entry and every pending one with the
                    // same due time.
                    const auto itBefore = std::find_if(
                        std::next(m_lstTimers.begin()), m_lstTimers.end(),
                        [&sEntry, i_tmNow](const tTimerInfo& sOther) {
                            // With now 100, a timer due at 90 with period 30 moves to 120: behind
                            // 95, 110 and another 120, but before 150. If its new time is still
                            // due, the other due timers get their turn first.
                            return !is_due(sOther, i_tmNow) && sEntry.tmDueTime < sOther.tmDueTime;
                        });
                    // Moves the list node itself, so iterators stay valid and the entry is the one
                    // just before itBefore, even when that is the end of the list.
                    m_lstTimers.splice(itBefore, m_lstTimers, m_lstTimers.begin());
                    std::prev(itBefore)->tmDueTime = sEntry.tmDueTime;
                }
                else
                {
                    m_lstTimers.pop_front();
                }
                // The timer has to fulfil the promise when its work is done, or the wait below
                // does not end.
                sEntry.pTimer->WakeUp(&oDone);
            }
            // The queue is free: the timer's work may add or remove timers.
            oFinished.wait();
        }
    }
    catch (...)
    {
        return exception_to_result(__FILE__, __LINE__, "ProcessSchedulerQueueSynchron");
    }
    return ERR_NOERROR;
}

tResult cTimerScheduler::HandleEvent(const dava::ant::IEventSource&, const tVoid* i_pEvent)
{
    if (i_pEvent == nullptr)
    {
        return ERR_POINTER;
    }
    const flash::IReferenceClock::tReferenceClockEvent& sEvent =
        *static_cast<const flash::IReferenceClock::tReferenceClockEvent*>(i_pEvent);
    switch (sEvent.nEventId)
    {
    case ant::IReferenceClock::RCE_ResetBegin:
        return OnTimeResetBegin(sEvent.nOldTime, sEvent.nNewTime);
    case ant::IReferenceClock::RCE_ResetEnd:
        return OnTimeResetEnd();
    case ant::IReferenceClock::RCE_Update:
        return OnTimeUpdate(sEvent.nNewTime);
    default:
        return ERR_NOERROR;
    }
}

// AddTimer and Run both read the time here, so due times and the current time share one scale.
tTimeStamp cTimerScheduler::GetTime() const
{
    if (m_pReferenceClock)
    {
        return m_pReferenceClock->GetStreamTime();
    }
    return vexo_util::cHighResTimer::GetTime();
}

tResult cTimerScheduler::OnTimeResetBegin(tTimeStamp i_tmBefore, tTimeStamp i_tmAfter)
{
    {
        std::lock_guard<std::mutex> oProcessingLock(m_oProcessingMutex);
        // Shifting by the jump keeps the remaining delays. From 10000 back to 2000 the jump is
        // -8000, and a timer due at 10500 becomes due at 2500, still 500 ahead.
        const tTimeStamp tmJump = wrap_subtract(i_tmAfter, i_tmBefore);
        {
            std::lock_guard<std::mutex> oQueueLock(m_oQueueMutex);
            for (tTimerInfo& sEntry : m_lstTimers)
            {
                sEntry.tmDueTime = wrap_add(sEntry.tmDueTime, tmJump);
            }
        }
        // No lock is held until the end: an end that never comes, or an
        // update on this thread meanwhile, blocks nothing.
        m_bResetting = true;
    }
    Wake();
    return ERR_NOERROR;
}

tResult cTimerScheduler::OnTimeResetEnd()
{
    std::string strStreamClock;
    if (m_pReferenceClock)
    {
        m_pReferenceClock->GetStreamClock(base::ant::vexo_string<std::string>(&strStreamClock));
    }
    {
        std::lock_guard<std::mutex> oProcessingLock(m_oProcessingMutex);
        // With the discrete clock Run wakes no timers and leaves them to the update events.
        m_bAsynchronous = strStreamClock != s_strDiscreteClock;
        m_bResetting = false;
    }
    // Run may be sleeping with no deadline since the reset began.
    Wake();
    return ERR_NOERROR;
}

tResult cTimerScheduler::OnTimeUpdate(tTimeStamp i_tmAfter)
{
    tTimeStamp tmNextDelay = -1;
    // The next delay is not needed here, as the next update looks at the queue again.
    ProcessSchedulerQueueSynchron(i_tmAfter, tmNextDelay);
    return ERR_NOERROR;
}

} // namespace ant
} // namespace services
} // namespace vexo
