/*
 * Computes a running time from a time source, an offset and a speed factor, and keeps successive
 * reads from going backwards. Readers share a lock and publish the highest time given out in
 * m_nLastInterpolatedTime; Reset, SetTime, Start and Pause change the anchor values under the
 * exclusive lock. While the clock is paused, that last published time is the answer.
 */
#include <vexosystemsdk/detail/clock_interpolation.h>

#include <limits>
#include <mutex>
#include <thread>

namespace vexo
{
namespace system
{
namespace detail
{
namespace
{

/// Two's complement wrap instead of overflow, as the time types do.
tInt64 wrap_subtract(tInt64 i_nLeft, tInt64 i_nRight)
{
    // Unsigned arithmetic is modulo 2^64, so an offset that wrapped still cancels out: now - (now
    // - t) gives t again.
    return static_cast<tInt64>(static_cast<tUInt64>(i_nLeft) - static_cast<tUInt64>(i_nRight));
}

tInt64 wrap_add(tInt64 i_nLeft, tInt64 i_nRight)
{
    return static_cast<tInt64>(static_cast<tUInt64>(i_nLeft) + static_cast<tUInt64>(i_nRight));
}

/// The scaled progress, held within the 64-bit range.
tInt64 scale(tInt64 i_nProgress, tFloat64 i_fFactor)
{
    const tFloat64 fScaled = static_cast<tFloat64>(i_nProgress) * i_fFactor;
    // Only NaN differs from itself, for instance 0 times an infinite factor; it counts as no
    // progress.
    if (!(fScaled == fScaled))
    {
        return 0;
    }
    // Converting a double outside the 64-bit range is undefined, so both ends are caught before
    // the cast.
    if (fScaled >= 9.2233720368547748e18)
    {
        return std::numeric_limits<tInt64>::max();
    }
    if (fScaled <= -9.2233720368547748e18)
    {
        return std::numeric_limits<tInt64>::min();
    }
    return static_cast<tInt64>(fScaled);
}

} // namespace

/// The exclusive lock, announced first so that new readers hold back: a
/// stream of readers never starves a reset.
class cClockInterpolation::cWriteLock
{
public:
    explicit cWriteLock(const cClockInterpolation& oOwner) : m_oOwner(oOwner)
    {
        m_oOwner.m_nWritersWaiting.fetch_add(1);
        m_oOwner.m_oLock.lock();
    }
    ~cWriteLock()
    {
        m_oOwner.m_oLock.unlock();
        m_oOwner.m_nWritersWaiting.fetch_sub(1);
    }
    cWriteLock(const cWriteLock&) = delete;
    cWriteLock& operator=(const cWriteLock&) = delete;

private:
    const cClockInterpolation& m_oOwner;
};

cClockInterpolation::cClockInterpolation(tTimeSource i_fnSource) : m_fnSource(i_fnSource) {}

tInt64 cClockInterpolation::Read() const
{
    if (m_bPaused.load())
    {
        return m_nLastInterpolatedTime.load();
    }
    while (m_nWritersWaiting.load() != 0)
    {
        std::this_thread::yield();
    }
    std::shared_lock<std::shared_mutex> oLock(m_oLock);
    return ReadHeld();
}

// The caller holds the lock, shared or exclusive. The pause flag is tested again because Pause may
// have run while Read waited. Example: Reset(100, 2.0) at source 1000 stores offset 900 and base
// 100; at source 1010 the candidate is 110, its progress of 10 scales to 20, and the result is
// 120.
tInt64 cClockInterpolation::ReadHeld() const
{
    if (m_bPaused.load())
    {
        return m_nLastInterpolatedTime.load();
    }
    const tInt64 nNow = m_fnSource();
    const tInt64 nOffset = m_nExternalStreamOffset.load();
    const tFloat64 fFactor = m_fSpeedFactor.load();
    tInt64 nCandidate = wrap_subtract(nNow, nOffset);
    if (fFactor != 1.0)
    {
        const tInt64 nBase = m_nBaseTime.load();
        // now - b, scaled, on top of t0; the fraction is dropped.
        nCandidate = wrap_add(nBase, scale(wrap_subtract(nCandidate, nBase), fFactor));
    }
    tInt64 nLast = m_nLastInterpolatedTime.load();
    // A failed exchange reloads nLast, so a reader overtaken by a later time returns that one
    // instead of its own.
    while (nCandidate > nLast)
    {
        if (m_nLastInterpolatedTime.compare_exchange_weak(nLast, nCandidate))
        {
            return nCandidate;
        }
    }
    return nLast;
}

// Needs the exclusive lock: offset and base belong together, and a scaled read that mixed old and
// new would jump.
tVoid cClockInterpolation::Rebase(tInt64 i_nTime)
{
    m_nExternalStreamOffset.store(wrap_subtract(m_fnSource(), i_nTime));
    m_nBaseTime.store(i_nTime);
}

tVoid cClockInterpolation::Reset(tInt64 i_nNewTime, tFloat64 i_fSpeedFactor)
{
    const cWriteLock oLock(*this);
    Rebase(i_nNewTime);
    m_fSpeedFactor.store(i_fSpeedFactor);
    // Overwriting the last time is what lets a reset go backwards, and what moves a paused clock.
    m_nLastInterpolatedTime.store(i_nNewTime);
}

// Leaves the last published time alone. After a read of 100, SetTime(40) at factor 1 keeps giving
// 100 until the source has advanced by more than 60.
tVoid cClockInterpolation::SetTime(tInt64 i_nNewTime)
{
    const cWriteLock oLock(*this);
    Rebase(i_nNewTime);
}

tVoid cClockInterpolation::Start()
{
    const cWriteLock oLock(*this);
    if (m_bPaused.load())
    {
        // Anchors at the frozen time, so the length of the pause is not counted.
        Rebase(m_nLastInterpolatedTime.load());
        m_bPaused.store(false);
    }
}

tVoid cClockInterpolation::Pause()
{
    const cWriteLock oLock(*this);
    if (!m_bPaused.load())
    {
        // Called for its side effect of publishing the current time, at which the clock then
        // freezes. Read would wait for ever here, on the writer count this lock has raised.
        ReadHeld();
        m_bPaused.store(true);
    }
}

} // namespace detail
} // namespace system
} // namespace vexo
