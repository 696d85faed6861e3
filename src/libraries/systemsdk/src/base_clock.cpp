/*
 * Implements the common base of two generations of reference clocks: the clock's name and the
 * sending of reset and update events. In both, the named senders pick an event id and pass the old
 * and new time to SendEvent, which fills an event structure and hands it to FireEvent. The flash
 * generation works in nanoseconds, so its microsecond overloads convert first and then join the
 * same path. Its two time getters are defined through each other, and a derived clock has to break
 * that circle.
 */
#include <vexosystemsdk/base_clock.h>

namespace vexo
{
namespace system
{
namespace
{

typedef services::ant::IReferenceClock tAntReferenceClock;
typedef services::flash::IReferenceClock tFlashReferenceClock;
using base::flash::duration_cast;

} // namespace

namespace ant
{

// A null name is stored as an empty one, so GetName has a string to hand out in either case.
cBaseClock::cBaseClock(const tChar* i_strName) : m_strName(i_strName != nullptr ? i_strName : "") {}

cBaseClock::~cBaseClock() = default;

tResult cBaseClock::GetName(base::ant::IString&& o_strName) const
{
    return o_strName.Set(m_strName.GetPtr());
}

tResult cBaseClock::SendResetBeginEvent(tTimeStamp i_tmOld, tTimeStamp i_tmNew) const
{
    return SendEvent(tAntReferenceClock::RCE_ResetBegin, i_tmOld, i_tmNew);
}

tResult cBaseClock::SendResetEndEvent(tTimeStamp i_tmOld, tTimeStamp i_tmNew) const
{
    return SendEvent(tAntReferenceClock::RCE_ResetEnd, i_tmOld, i_tmNew);
}

tResult cBaseClock::SendUpdateEvent(tTimeStamp i_tmOld, tTimeStamp i_tmNew) const
{
    return SendEvent(tAntReferenceClock::RCE_Update, i_tmOld, i_tmNew);
}

tResult cBaseClock::SendEvent(tReferenceClockEventId i_eId, tTimeStamp i_tmOld,
                              tTimeStamp i_tmNew) const
{
    tAntReferenceClock::tReferenceClockEvent sEvent;
    sEvent.pSource = this;
    sEvent.nEventId = i_eId;
    sEvent.nOldTime = i_tmOld;
    sEvent.nNewTime = i_tmNew;
    // The event lives in this stack frame, so its address is good only until this method returns;
    // a receiver that needs the times later must copy them.
    return FireEvent(&sEvent);
}

} // namespace ant

namespace flash
{

cBaseClock::cBaseClock(const tChar* i_strName) : m_strName(i_strName != nullptr ? i_strName : "") {}

cBaseClock::~cBaseClock() = default;

tResult cBaseClock::GetName(base::ant::IString&& o_strName) const
{
    return o_strName.Set(m_strName.c_str());
}

// Derives microseconds from the nanosecond getter: 5000 ns gives 5. GetTimeNs is derived from
// GetTime in turn, so a derived clock must override at least one of them; with neither, the two
// would call each other without end.
tTimeStamp cBaseClock::GetTime() const
{
    return duration_cast<tTimeStamp>(
        static_cast<const tFlashReferenceClock::IClock*>(this)->GetTimeNs());
}

cBaseClock::tNanoSeconds cBaseClock::GetTimeNs() const
{
    return duration_cast<tNanoSeconds>(
        static_cast<const tAntReferenceClock::IClock*>(this)->GetTime());
}

tResult cBaseClock::SendResetBeginEvent(tTimeStamp i_tmOld, tTimeStamp i_tmNew) const
{
    return SendEvent(tAntReferenceClock::RCE_ResetBegin, i_tmOld, i_tmNew);
}

tResult cBaseClock::SendResetBeginEvent(tNanoSeconds i_tmOld, tNanoSeconds i_tmNew) const
{
    return SendEvent(tAntReferenceClock::RCE_ResetBegin, i_tmOld, i_tmNew);
}

tResult cBaseClock::SendResetEndEvent(tTimeStamp i_tmOld, tTimeStamp i_tmNew) const
{
    return SendEvent(tAntReferenceClock::RCE_ResetEnd, i_tmOld, i_tmNew);
}

tResult cBaseClock::SendResetEndEvent(tNanoSeconds i_tmOld, tNanoSeconds i_tmNew) const
{
    return SendEvent(tAntReferenceClock::RCE_ResetEnd, i_tmOld, i_tmNew);
}

tResult cBaseClock::SendUpdateEvent(tTimeStamp i_tmOld, tTimeStamp i_tmNew) const
{
    return SendEvent(tAntReferenceClock::RCE_Update, i_tmOld, i_tmNew);
}

tResult cBaseClock::SendUpdateEvent(tNanoSeconds i_tmOld, tNanoSeconds i_tmNew) const
{
    return SendEvent(tAntReferenceClock::RCE_Update, i_tmOld, i_tmNew);
}

tResult cBaseClock::SendEvent(tReferenceClockEventId i_eId, tNanoSeconds i_tmOld,
                              tNanoSeconds i_tmNew) const
{
    tFlashReferenceClock::tReferenceClockEvent sEvent;
    sEvent.pSource = static_cast<const tFlashReferenceClock::IClock*>(this);
    sEvent.nEventId = i_eId;
    // Both units are filled from the same nanosecond values, so a receiver may read either pair.
    sEvent.nOldTime = duration_cast<tTimeStamp>(i_tmOld);
    sEvent.nNewTime = duration_cast<tTimeStamp>(i_tmNew);
    sEvent.nOldTimeNs = i_tmOld;
    sEvent.nNewTimeNs = i_tmNew;
    return FireEvent(&sEvent);
}

// Converting the arguments selects the nanosecond overload, which also writes the microsecond
// fields; 7 us travels as 7000 ns.
tResult cBaseClock::SendEvent(tReferenceClockEventId i_eId, tTimeStamp i_tmOld,
                              tTimeStamp i_tmNew) const
{
    return SendEvent(i_eId, duration_cast<tNanoSeconds>(i_tmOld),
                     duration_cast<tNanoSeconds>(i_tmNew));
}

} // namespace flash
} // namespace system
} // namespace vexo
