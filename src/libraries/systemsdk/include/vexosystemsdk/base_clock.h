// The bases of named clocks that the reference clock can use: a clock's
// name and an event source through which it tells its listeners (the
// reference clock service among them) about resets and updates of its
// time. A clock derives from one of them and gives its time:
//
//     class cMyClock : public vexo::system::flash::cBaseClock
//     {
//     public:
//         cMyClock() : cBaseClock("my_clock") {}
//         tNanoSeconds GetTimeNs() const override;
//     };
//
// The events are sent on the calling thread; the sinks run before the send
// returns. The event source takes no lock: the owner serialises
// registering, unregistering and sending.
#ifndef VEXOSYSTEMSDK_BASE_CLOCK_H
#define VEXOSYSTEMSDK_BASE_CLOCK_H

#include <vexostreaming3/reference_clock_intf.h>

#include <vexobase/nanoseconds.h>
#include <vexobase/string_intf.h>

#include <vexo_dava/event_source.h>
#include <vexo_dava/object.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/types.h>

#include <string>

namespace vexo
{
namespace system
{
namespace ant
{

/// A clock in microseconds; it sends the ant event record.
class cBaseClock
    : public dava::catwo::object<services::ant::IReferenceClock::IClock, dava::ant::cEventSource>
{
public:
    typedef services::ant::IReferenceClock::tReferenceClockEventId tReferenceClockEventId;

    /// Null is taken as the empty name.
    explicit cBaseClock(const tChar* i_strName);
    ~cBaseClock() override;

    tResult GetName(base::ant::IString&& o_strName) const override;

    /// Each sends one event with the time before and after the change and
    /// returns what the delivery gives: ERR_CANCELED when a sink cancels,
    /// else ERR_NOERROR.
    tResult SendResetBeginEvent(tTimeStamp i_tmOld, tTimeStamp i_tmNew) const;
    tResult SendResetEndEvent(tTimeStamp i_tmOld, tTimeStamp i_tmNew) const;
    tResult SendUpdateEvent(tTimeStamp i_tmOld, tTimeStamp i_tmNew) const;

protected:
    vexo_util::cString m_strName;

private:
    tResult SendEvent(tReferenceClockEventId i_eId, tTimeStamp i_tmOld, tTimeStamp i_tmNew) const;
};

} // namespace ant

namespace flash
{

/**
 * A clock in microseconds and nanoseconds; it sends the flash event record.
 * GetTime and GetTimeNs default to each other: a derived clock overrides at
 * least one of them.
 */
class cBaseClock
    : public dava::catwo::object<services::ant::IReferenceClock::IClock,
                                 services::flash::IReferenceClock::IClock, dava::ant::cEventSource>
{
public:
    typedef services::ant::IReferenceClock::tReferenceClockEventId tReferenceClockEventId;
    typedef base::flash::tNanoSeconds tNanoSeconds;

    /// Null is taken as the empty name.
    explicit cBaseClock(const tChar* i_strName);
    ~cBaseClock() override;

    tResult GetName(base::ant::IString&& o_strName) const override;
    /// GetTimeNs divided by 1000, truncated toward zero.
    tTimeStamp GetTime() const override;
    /// GetTime times 1000.
    tNanoSeconds GetTimeNs() const override;

    /// As the ant forms; the microsecond forms send the times times 1000.
    tResult SendResetBeginEvent(tTimeStamp i_tmOld, tTimeStamp i_tmNew) const;
    tResult SendResetBeginEvent(tNanoSeconds i_tmOld, tNanoSeconds i_tmNew) const;
    tResult SendResetEndEvent(tTimeStamp i_tmOld, tTimeStamp i_tmNew) const;
    tResult SendResetEndEvent(tNanoSeconds i_tmOld, tNanoSeconds i_tmNew) const;
    tResult SendUpdateEvent(tTimeStamp i_tmOld, tTimeStamp i_tmNew) const;
    tResult SendUpdateEvent(tNanoSeconds i_tmOld, tNanoSeconds i_tmNew) const;

protected:
    /// The common sender: nanoseconds as given, microseconds truncated.
    tResult SendEvent(tReferenceClockEventId i_eId, tNanoSeconds i_tmOld,
                      tNanoSeconds i_tmNew) const;
    tResult SendEvent(tReferenceClockEventId i_eId, tTimeStamp i_tmOld, tTimeStamp i_tmNew) const;

    std::string m_strName;
};

} // namespace flash
} // namespace system
} // namespace vexo

#endif // VEXOSYSTEMSDK_BASE_CLOCK_H
