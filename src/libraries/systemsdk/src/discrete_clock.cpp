/*
 * Implements clocks that stand still until they are given a new time. SetTime treats a step
 * backwards as a reset, announced by events before and after the change, and anything else as an
 * update with one event after it. The flash clock stores nanoseconds and converts microsecond
 * arguments on entry.
 */
#include <vexosystemsdk/discrete_clock.h>

namespace vexo
{
namespace system
{
namespace ant
{

cDiscreteClock::cDiscreteClock(const tChar* i_strName) : cBaseClock(i_strName) {}

cDiscreteClock::~cDiscreteClock() = default;

tTimeStamp cDiscreteClock::GetTime() const
{
    return m_nCurrentTime.load();
}

tResult cDiscreteClock::Reset(tTimeStamp i_nNewTime)
{
    const tTimeStamp nOld = m_nCurrentTime.load();
    // Receivers of the begin event still read the old time from the clock, those of the end event
    // the new one. The results of sending are dropped, so a failing receiver does not stop the
    // reset.
    SendResetBeginEvent(nOld, i_nNewTime);
    m_nCurrentTime.store(i_nNewTime);
    SendResetEndEvent(nOld, i_nNewTime);
    return ERR_NOERROR;
}

tResult cDiscreteClock::SetTime(tTimeStamp i_nNewTime)
{
    const tTimeStamp nOld = m_nCurrentTime.load();
    // At 500, SetTime(300) sends the reset pair with 500 and 300, while SetTime(500) is not a step
    // back and sends an update from 500 to 500.
    if (i_nNewTime < nOld)
    {
        Reset(i_nNewTime);
    }
    else
    {
        m_nCurrentTime.store(i_nNewTime);
        SendUpdateEvent(nOld, i_nNewTime);
    }
    return ERR_NOERROR;
}

} // namespace ant

namespace flash
{

using base::flash::duration_cast;

cDiscreteClock::cDiscreteClock(const tChar* i_strName) : cBaseClock(i_strName) {}

cDiscreteClock::~cDiscreteClock() = default;

cDiscreteClock::tNanoSeconds cDiscreteClock::GetTimeNs() const
{
    return tNanoSeconds(m_nCurrentTime.load());
}

tResult cDiscreteClock::Reset(tNanoSeconds i_nNewTime)
{
    const tNanoSeconds nOld(m_nCurrentTime.load());
    SendResetBeginEvent(nOld, i_nNewTime);
    m_nCurrentTime.store(i_nNewTime.nCount);
    SendResetEndEvent(nOld, i_nNewTime);
    return ERR_NOERROR;
}

tResult cDiscreteClock::Reset(tTimeStamp i_nNewTime)
{
    return Reset(duration_cast<tNanoSeconds>(i_nNewTime));
}

tResult cDiscreteClock::SetTime(tNanoSeconds i_nNewTime)
{
    const tNanoSeconds nOld(m_nCurrentTime.load());
    if (i_nNewTime < nOld)
    {
        // Reset stores the time and sends its own events, so no update event follows.
        Reset(i_nNewTime);
    }
    else
    {
        m_nCurrentTime.store(i_nNewTime.nCount);
        SendUpdateEvent(nOld, i_nNewTime);
    }
    return ERR_NOERROR;
}

tResult cDiscreteClock::SetTime(tTimeStamp i_nNewTime)
{
    // The converted type selects the nanosecond overload, where the comparison is made: 5 us is
    // compared as 5000 ns.
    return SetTime(duration_cast<tNanoSeconds>(i_nNewTime));
}

} // namespace flash
} // namespace system
} // namespace vexo
