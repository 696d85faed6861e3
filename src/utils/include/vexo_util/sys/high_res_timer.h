// Monotonic clocks: a microsecond clock with precise sleeping, and lap
// counters in microseconds and nanoseconds.
//
//   cTickCounter oCounter;
//   DoWork();
//   tUInt64 nNanoSeconds = oCounter.GetElapsed(); // and the next lap starts
#ifndef VEXO_UTIL_SYS_HIGH_RES_TIMER_H
#define VEXO_UTIL_SYS_HIGH_RES_TIMER_H

#include <vexo_util/core/d_ptr.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

namespace vexo_util
{

/// Microsecond clock on CLOCK_MONOTONIC and sleeps on the same clock. The
/// timer callbacks of other platforms keep their names and do nothing here.
class cHighResTimer
{
public:
    cHighResTimer();
    virtual ~cHighResTimer();

    /**
     * Microseconds on the monotonic clock since the first call in this
     * deliverable, which returns 0. Callable from any thread.
     * @return -1 when the clock cannot be read
     */
    static tTimeStamp GetTime();

    /// Sleeps @p nTimeout milliseconds.
    tVoid Sleep(tUInt nTimeout);
    /// Sleeps @p tmTimeout microseconds, also across signals; returns at once
    /// for a negative value.
    tVoid SleepMicroSeconds(tTimeStamp tmTimeout);

    /// Does nothing on this platform.
    tResult Create(tUInt nDelay);
    /// Does nothing on this platform.
    tResult Release();
    /// Does nothing on this platform.
    static tVoid TimerProc(tUInt32 uiID, tUInt32 uiMsg, tUInt32 dwUser, tUInt32 dw1, tUInt32 dw2);
    /// 0 on this platform.
    static tUInt GetMinimumResolution();
    /// 0 on this platform.
    static tUInt GetMaximumResolution();

private:
    class cHighResTimerPrivate;
    d_ptr<cHighResTimer, cHighResTimerPrivate> _d;
};

/// Lap counter in microseconds on the cHighResTimer::GetTime scale.
class cHighResTimeSpan
{
public:
    /// Starts measuring.
    cHighResTimeSpan();
    virtual ~cHighResTimeSpan();

    tVoid Reset();
    /// Microseconds since construction, Reset or the previous call; the next
    /// lap starts now.
    tTimeStamp GetElapsed();

private:
    class cHighResTimeSpanPrivate;
    d_ptr<cHighResTimeSpan, cHighResTimeSpanPrivate> _d;
};

/// Lap counter in nanoseconds of the monotonic clock.
class cTickCounter
{
public:
    /// Starts measuring.
    cTickCounter();
    virtual ~cTickCounter();

    /// The monotonic clock in nanoseconds; 0 when it cannot be read.
    static tUInt64 GetCurrentTicks();

    tVoid Reset();
    /// Nanoseconds since construction, Reset or the previous call; the next
    /// lap starts now.
    tUInt64 GetElapsed();

private:
    class cTickCounterPrivate;
    d_ptr<cTickCounter, cTickCounterPrivate> _d;
};

} // namespace vexo_util

#endif // VEXO_UTIL_SYS_HIGH_RES_TIMER_H
