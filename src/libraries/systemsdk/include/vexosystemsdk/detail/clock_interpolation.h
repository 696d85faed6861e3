// The time keeping of the interpolating clocks, in the unit of their time
// source: a base time t0 and the source's reading b at the last reset, set
// or start, read as t0 + factor * (now - b) and never below the last time
// handed out.
//
// Readers take the lock shared (and hold back while a writer waits), so that a reset, set, start or pause (which
// take it exclusively) never meets a reading that started before it: no
// reader can put a time of the former setting back after a reset to an
// earlier time. The last time grows by compare-and-swap, so concurrent
// readers never lower it.
#ifndef VEXOSYSTEMSDK_DETAIL_CLOCK_INTERPOLATION_H
#define VEXOSYSTEMSDK_DETAIL_CLOCK_INTERPOLATION_H

#include <vexo_util/core/types.h>

#include <atomic>
#include <shared_mutex>

namespace vexo
{
namespace system
{
namespace detail
{

class cClockInterpolation
{
public:
    typedef tInt64 (*tTimeSource)();

    explicit cClockInterpolation(tTimeSource i_fnSource);

    cClockInterpolation(const cClockInterpolation&) = delete;
    cClockInterpolation& operator=(const cClockInterpolation&) = delete;

    /// The last time while paused; otherwise the interpolated time, raised
    /// into the last time when it is greater.
    tInt64 Read() const;
    /// Re-bases at @p i_nNewTime with @p i_fSpeedFactor and overwrites the
    /// last time.
    tVoid Reset(tInt64 i_nNewTime, tFloat64 i_fSpeedFactor);
    /// Re-bases at @p i_nNewTime; the last time stays.
    tVoid SetTime(tInt64 i_nNewTime);
    /// Re-bases at the last time and clears the pause; nothing when running.
    tVoid Start();
    /// Brings the last time up to date and pauses; nothing when paused.
    tVoid Pause();

private:
    class cWriteLock;

    /// Read without taking the lock; the caller holds it.
    tInt64 ReadHeld() const;
    /// Sets the base to @p i_nTime at the source's reading now.
    tVoid Rebase(tInt64 i_nTime);

    const tTimeSource m_fnSource;
    mutable std::shared_mutex m_oLock;
    /// Writers waiting for or holding m_oLock.
    mutable std::atomic<tInt32> m_nWritersWaiting{0};
    /// The source's reading minus the clock time at the base.
    std::atomic<tInt64> m_nExternalStreamOffset{0};
    /// The clock time at the base (t0).
    std::atomic<tInt64> m_nBaseTime{0};
    mutable std::atomic<tInt64> m_nLastInterpolatedTime{0};
    std::atomic<tFloat64> m_fSpeedFactor{1.0};
    std::atomic<tBool> m_bPaused{false};
};

} // namespace detail
} // namespace system
} // namespace vexo

#endif // VEXOSYSTEMSDK_DETAIL_CLOCK_INTERPOLATION_H
