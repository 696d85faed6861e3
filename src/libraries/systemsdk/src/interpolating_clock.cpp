/*
 * Implements three generations of a continuously running clock as thin layers over
 * cClockInterpolation, which does the arithmetic and the locking. The ant clock runs on the
 * microsecond timer, the hollow and lucky ones on the wall clock in nanoseconds, and lucky adds a
 * speed factor. Reset sends events around the change; SetTime, Start and Pause send none.
 */
#include <vexosystemsdk/interpolating_clock.h>

#include "clock_time_source.h"

namespace vexo
{
namespace system
{
namespace
{

using base::flash::duration_cast;
using base::flash::tNanoSeconds;

} // namespace

namespace ant
{

cInterpolatingClock::cInterpolatingClock(const tChar* i_strName)
    : cBaseClock(i_strName), m_oInterpolation(&detail::timer_now)
{
    // Anchors the clock so that it begins at 0 instead of at the source's own reading. Within the
    // constructor this is the class's own Reset, even if a derived class overrides it.
    Reset(0);
}

cInterpolatingClock::~cInterpolatingClock() = default;

tTimeStamp cInterpolatingClock::GetTime() const
{
    return m_oInterpolation.Read();
}

tResult cInterpolatingClock::Reset(tTimeStamp i_nNewTime)
{
    // Sampled once and sent in both events, so they carry the same old time although the clock
    // runs on between them.
    const tTimeStamp nCurrent = m_oInterpolation.Read();
    // Sent outside the interpolation's lock, so a receiver can read the clock; under the exclusive
    // lock that read would block.
    SendResetBeginEvent(nCurrent, i_nNewTime);
    // Factor 1.0 takes the unscaled path, which stays in integers and loses nothing to rounding.
    m_oInterpolation.Reset(i_nNewTime, 1.0);
    SendResetEndEvent(nCurrent, i_nNewTime);
    return ERR_NOERROR;
}

tResult cInterpolatingClock::SetTime(tTimeStamp i_nNewTime)
{
    // A time before the last one read does not turn the clock back; only Reset does that.
    m_oInterpolation.SetTime(i_nNewTime);
    return ERR_NOERROR;
}

tVoid cInterpolatingClock::Start()
{
    m_oInterpolation.Start();
}

tVoid cInterpolatingClock::Pause()
{
    m_oInterpolation.Pause();
}

} // namespace ant

namespace hollow
{

cInterpolatingClock::cInterpolatingClock(const tChar* i_strName)
    : cBaseClock(i_strName), m_oInterpolation(&detail::wall_clock_now)
{
    Reset(tNanoSeconds(0));
}

cInterpolatingClock::~cInterpolatingClock() = default;

tNanoSeconds cInterpolatingClock::GetTimeNs() const
{
    return tNanoSeconds(m_oInterpolation.Read());
}

tResult cInterpolatingClock::Reset(tNanoSeconds i_nNewTime)
{
    const tNanoSeconds nCurrent(m_oInterpolation.Read());
    SendResetBeginEvent(nCurrent, i_nNewTime);
    m_oInterpolation.Reset(i_nNewTime.nCount, 1.0);
    SendResetEndEvent(nCurrent, i_nNewTime);
    return ERR_NOERROR;
}

tResult cInterpolatingClock::Reset(tTimeStamp i_nNewTime)
{
    // Microseconds become the nanoseconds this clock counts in: 3 us resets it to 3000.
    return Reset(duration_cast<tNanoSeconds>(i_nNewTime));
}

tResult cInterpolatingClock::SetTime(tNanoSeconds i_nNewTime)
{
    m_oInterpolation.SetTime(i_nNewTime.nCount);
    return ERR_NOERROR;
}

tResult cInterpolatingClock::SetTime(tTimeStamp i_nNewTime)
{
    return SetTime(duration_cast<tNanoSeconds>(i_nNewTime));
}

tVoid cInterpolatingClock::Start()
{
    m_oInterpolation.Start();
}

tVoid cInterpolatingClock::Pause()
{
    m_oInterpolation.Pause();
}

} // namespace hollow

namespace lucky
{

// The lucky clock's state, reached through m_pImplementation.
class cInterpolatingClock::cImplementation
{
public:
    cImplementation() : m_oInterpolation(&detail::wall_clock_now) {}

    detail::cClockInterpolation m_oInterpolation;
};

cInterpolatingClock::cInterpolatingClock(const tChar* i_strName)
    : cBaseClock(i_strName), m_pImplementation(new cImplementation())
{
    Reset(tNanoSeconds(0), 1.0);
}

cInterpolatingClock::~cInterpolatingClock() = default;

tNanoSeconds cInterpolatingClock::GetTimeNs() const
{
    return tNanoSeconds(m_pImplementation->m_oInterpolation.Read());
}

// The factor holds until the next Reset; SetTime, Pause and Start keep it. After Reset to 1000 ns
// with factor 2.0, a read 300 ns later gives 1600. With a factor of 0 or below, reads stay at the
// reset time.
tResult cInterpolatingClock::Reset(tNanoSeconds i_nNewTime, tFloat64 i_fSpeedFactor)
{
    const tNanoSeconds nCurrent(m_pImplementation->m_oInterpolation.Read());
    SendResetBeginEvent(nCurrent, i_nNewTime);
    m_pImplementation->m_oInterpolation.Reset(i_nNewTime.nCount, i_fSpeedFactor);
    SendResetEndEvent(nCurrent, i_nNewTime);
    return ERR_NOERROR;
}

tResult cInterpolatingClock::Reset(tTimeStamp i_nNewTime, tFloat64 i_fSpeedFactor)
{
    return Reset(duration_cast<tNanoSeconds>(i_nNewTime), i_fSpeedFactor);
}

// Moves the anchor only, so time runs on from there at the current factor: at 0.5, 400 ns after
// setting 2000 it reads 2200, unless a later time was already given out.
tResult cInterpolatingClock::SetTime(tNanoSeconds i_nNewTime)
{
    m_pImplementation->m_oInterpolation.SetTime(i_nNewTime.nCount);
    return ERR_NOERROR;
}

tResult cInterpolatingClock::SetTime(tTimeStamp i_nNewTime)
{
    return SetTime(duration_cast<tNanoSeconds>(i_nNewTime));
}

tVoid cInterpolatingClock::Start()
{
    m_pImplementation->m_oInterpolation.Start();
}

tVoid cInterpolatingClock::Pause()
{
    m_pImplementation->m_oInterpolation.Pause();
}

} // namespace lucky
} // namespace system
} // namespace vexo
