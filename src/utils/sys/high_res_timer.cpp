// Monotonic clocks and sleeping.
#include <vexo_util/sys/high_res_timer.h>

#include <atomic>
#include <cerrno>
#include <mutex>
#include <time.h>

namespace vexo_util
{

class cHighResTimer::cHighResTimerPrivate : public d_ptr_impl<cHighResTimer, cHighResTimerPrivate>
{
public:
    // Timer state of other platforms; nothing here reads or changes it.
    tBool m_bLockActive = false;
    tUInt m_nDelay = 0;
    tUInt m_nResolution = 0;
    volatile tBool m_bToLeave = false;
    volatile tInt m_nStopCounter = 0;
    volatile tBool m_bEntered = false;
    volatile tBool m_bTimerSignal = false;
};

class cHighResTimeSpan::cHighResTimeSpanPrivate
    : public d_ptr_impl<cHighResTimeSpan, cHighResTimeSpanPrivate>
{
public:
    tTimeStamp m_tmStart = 0;
};

class cTickCounter::cTickCounterPrivate : public d_ptr_impl<cTickCounter, cTickCounterPrivate>
{
public:
    tUInt64 m_nStart = 0;
};

namespace
{

// Reference of GetTime, one per deliverable. Both are constant-initialised,
// so GetTime works from static initialisers as well.
std::atomic<tBool> l_bInitialized{false};
tTimeStamp l_tmRefTime = 0;
std::mutex l_oRefTimeLock;

tBool ReadMonotonic(timespec& sNow)
{
    return clock_gettime(CLOCK_MONOTONIC, &sNow) == 0;
}

tTimeStamp ToMicroseconds(const timespec& sTime)
{
    return static_cast<tTimeStamp>(sTime.tv_sec) * 1000000 +
           static_cast<tTimeStamp>(sTime.tv_nsec) / 1000;
}

} // namespace

// cHighResTimer

cHighResTimer::cHighResTimer()
{
    _d = new cHighResTimerPrivate();
    _d->Set_p(this);
}

cHighResTimer::~cHighResTimer()
{
    Release();
}

tTimeStamp cHighResTimer::GetTime()
{
    timespec sNow{};
    if (!l_bInitialized.load(std::memory_order_acquire))
    {
        std::lock_guard<std::mutex> oGuard(l_oRefTimeLock);
        if (!l_bInitialized.load(std::memory_order_relaxed))
        {
            if (!ReadMonotonic(sNow))
            {
                return -1;
            }
            l_tmRefTime = ToMicroseconds(sNow);
            l_bInitialized.store(true, std::memory_order_release);
            return 0;
        }
    }
    // Read only once the reference is set, so that a thread losing the race
    // for the first call never sees a time before the reference.
    if (!ReadMonotonic(sNow))
    {
        return -1;
    }
    return ToMicroseconds(sNow) - l_tmRefTime;
}

tVoid cHighResTimer::Sleep(tUInt nTimeout)
{
    SleepMicroSeconds(static_cast<tTimeStamp>(nTimeout) * 1000);
}

tVoid cHighResTimer::SleepMicroSeconds(tTimeStamp tmTimeout)
{
    if (tmTimeout < 0)
    {
        return;
    }
    timespec sRemaining{};
    sRemaining.tv_sec = static_cast<time_t>(tmTimeout / 1000000);
    sRemaining.tv_nsec = static_cast<long>((tmTimeout % 1000000) * 1000);
    // clock_nanosleep reports its error directly, it does not set errno; on
    // EINTR it leaves the time still to sleep in the last argument.
    timespec sRequest = sRemaining;
    while (clock_nanosleep(CLOCK_MONOTONIC, 0, &sRequest, &sRemaining) == EINTR)
    {
        sRequest = sRemaining;
    }
}

tResult cHighResTimer::Create(tUInt /*nDelay*/)
{
    return ERR_NOERROR;
}

tResult cHighResTimer::Release()
{
    return ERR_NOERROR;
}

tVoid cHighResTimer::TimerProc(tUInt32 /*uiID*/, tUInt32 /*uiMsg*/, tUInt32 /*dwUser*/,
                               tUInt32 /*dw1*/, tUInt32 /*dw2*/)
{
}

tUInt cHighResTimer::GetMinimumResolution()
{
    return 0;
}

tUInt cHighResTimer::GetMaximumResolution()
{
    return 0;
}

// cHighResTimeSpan

cHighResTimeSpan::cHighResTimeSpan()
{
    _d = new cHighResTimeSpanPrivate();
    _d->Set_p(this);
    Reset();
}

cHighResTimeSpan::~cHighResTimeSpan() {}

tVoid cHighResTimeSpan::Reset()
{
    _d->m_tmStart = cHighResTimer::GetTime();
}

tTimeStamp cHighResTimeSpan::GetElapsed()
{
    const tTimeStamp tmNow = cHighResTimer::GetTime();
    const tTimeStamp tmElapsed = tmNow - _d->m_tmStart;
    _d->m_tmStart = tmNow;
    return tmElapsed;
}

// cTickCounter

cTickCounter::cTickCounter()
{
    _d = new cTickCounterPrivate();
    _d->Set_p(this);
    Reset();
}

cTickCounter::~cTickCounter() {}

tUInt64 cTickCounter::GetCurrentTicks()
{
    timespec sNow{};
    if (!ReadMonotonic(sNow))
    {
        return 0;
    }
    return static_cast<tUInt64>(sNow.tv_sec) * 1000000000ull + static_cast<tUInt64>(sNow.tv_nsec);
}

tVoid cTickCounter::Reset()
{
    _d->m_nStart = GetCurrentTicks();
}

tUInt64 cTickCounter::GetElapsed()
{
    const tUInt64 nNow = GetCurrentTicks();
    // Only a failing clock (0) can lie before the start; no lap then.
    const tUInt64 nElapsed = (nNow >= _d->m_nStart) ? nNow - _d->m_nStart : 0;
    _d->m_nStart = nNow;
    return nElapsed;
}

} // namespace vexo_util
