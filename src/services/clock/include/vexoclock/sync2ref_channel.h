// Sync-to-reference channels: they map time stamps of a foreign clock
// (device hardware, another process) onto the stream time of the reference
// clock. The mapping adds to the device time the smallest stream-minus-
// device difference observed: that offset drops at once when a smaller
// difference turns up and rises only by a tenth of its gap to the minimum
// of each cycle of 5 s stream time, so mapped times follow the device
// clock's progression rather than the moments at which items arrive.
//
// A channel takes no lock and serves one user: calls on one channel must
// not overlap. It keeps a plain reference to the reference clock, which
// must outlive it. All time arithmetic wraps on the plain 64-bit count.
#ifndef VEXOCLOCK_SYNC2REF_CHANNEL_H
#define VEXOCLOCK_SYNC2REF_CHANNEL_H

#include <vexostreaming3/reference_clock_intf.h>

#include <vexobase/nanoseconds.h>
#include <vexobase/string_intf.h>

#include <vexo_dava/object.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_intf.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace services
{
namespace ant
{

/// The default channel, of the method "vexo_default".
class cSync2RefChannel : public dava::catwo::object<ant::IReferenceClock::ISync2RefChannel,
                                                    flash::IReferenceClock::ISync2RefChannel,
                                                    giant::IReferenceClock::ISync2RefChannel>
{
public:
    typedef base::flash::tNanoSeconds tNanoSeconds;

    /// Ends with SyncReset, which reads the clock's stream time.
    cSync2RefChannel(const giant::IReferenceClock& i_oReferenceClock,
                     const tChar* i_strChannelName);

    /// The microsecond and one-argument forms reach the nanosecond
    /// two-argument form through the virtual table.
    tTimeStamp Sync2RefTime(tTimeStamp i_tmDeviceTime) override;
    tTimeStamp Sync2RefTime(tTimeStamp i_tmStreamTime, tTimeStamp i_tmDeviceTime) override;
    tNanoSeconds Sync2RefTime(tNanoSeconds i_tmDeviceTime) override;
    /// The stream time for an item handled at @p i_tmStreamTime whose
    /// foreign time stamp is @p i_tmDeviceTime; never below 0.
    tNanoSeconds Sync2RefTime(tNanoSeconds i_tmStreamTime, tNanoSeconds i_tmDeviceTime) override;
    /// Forgets all measurement; the next item maps to its own stream time.
    tVoid SyncReset() override;

private:
    bool m_bNewCycle = true;
    tNanoSeconds m_tmMinOffset;
    tNanoSeconds m_tmOffset;
    tNanoSeconds m_tmCycleStart;
    tNanoSeconds m_tmFirstDeviceTime;
    tNanoSeconds m_tmFirstStreamTime;
    tNanoSeconds m_tmLastDeviceTime;
    /// Only reported; 1.0 until the first estimate.
    tFloat64 m_f64TimeScale = 1.0;
    tUInt32 m_nSampleCount = 0;
    tNanoSeconds m_tmLastStreamTime;
    const giant::IReferenceClock& m_pReferenceClock;
    vexo_util::cString m_strChannelName;
};

/// The flash and giant channel on top of an ant-only one: nanoseconds are
/// truncated to microseconds on the way in and multiplied on the way out.
class cAntChannelWrapper : public dava::catwo::object<ant::IReferenceClock::ISync2RefChannel,
                                                      flash::IReferenceClock::ISync2RefChannel,
                                                      giant::IReferenceClock::ISync2RefChannel>
{
public:
    typedef base::flash::tNanoSeconds tNanoSeconds;

    /// Keeps the channel alive; it must not be empty.
    explicit cAntChannelWrapper(
        const dava::ant::iobject_ptr<ant::IReferenceClock::ISync2RefChannel>& i_pChannel);

    tTimeStamp Sync2RefTime(tTimeStamp i_tmDeviceTime) override;
    tTimeStamp Sync2RefTime(tTimeStamp i_tmStreamTime, tTimeStamp i_tmDeviceTime) override;
    tNanoSeconds Sync2RefTime(tNanoSeconds i_tmDeviceTime) override;
    tNanoSeconds Sync2RefTime(tNanoSeconds i_tmStreamTime, tNanoSeconds i_tmDeviceTime) override;
    /// The wrapped one-argument microsecond form with the largest value.
    tVoid SyncReset() override;

private:
    dava::ant::object_ptr<ant::IReferenceClock::ISync2RefChannel> m_pChannel;
};

/// The giant channel on top of a flash one.
class cFlashChannelWrapper : public dava::catwo::object<ant::IReferenceClock::ISync2RefChannel,
                                                        flash::IReferenceClock::ISync2RefChannel,
                                                        giant::IReferenceClock::ISync2RefChannel>
{
public:
    typedef base::flash::tNanoSeconds tNanoSeconds;

    /// Keeps the channel alive; it must not be empty.
    explicit cFlashChannelWrapper(
        const dava::ant::iobject_ptr<flash::IReferenceClock::ISync2RefChannel>& i_pChannel);

    tTimeStamp Sync2RefTime(tTimeStamp i_tmDeviceTime) override;
    tTimeStamp Sync2RefTime(tTimeStamp i_tmStreamTime, tTimeStamp i_tmDeviceTime) override;
    tNanoSeconds Sync2RefTime(tNanoSeconds i_tmDeviceTime) override;
    tNanoSeconds Sync2RefTime(tNanoSeconds i_tmStreamTime, tNanoSeconds i_tmDeviceTime) override;
    /// The wrapped one-argument nanosecond form with the largest value.
    tVoid SyncReset() override;

private:
    dava::ant::object_ptr<flash::IReferenceClock::ISync2RefChannel> m_pChannel;
};

/// The method "vexo_default": a new cSync2RefChannel per request.
class cDefaultSync2RefFactory
    : public dava::catwo::object<ant::IReferenceClock::ISync2RefChannelFactory>
{
public:
    /// @p i_oReferenceClock must outlive the factory and its channels.
    explicit cDefaultSync2RefFactory(const giant::IReferenceClock& i_oReferenceClock);

    tResult GetName(base::ant::IString&& o_strName) const override;
    /// ERR_MEMORY, the pointer unchanged, when no channel can be made.
    tResult
    GetSync2RefChannel(dava::ant::iobject_ptr<ant::IReferenceClock::ISync2RefChannel>& o_pChannel,
                       const tChar* i_strChannelName) override;

private:
    const giant::IReferenceClock& m_pReferenceClock;
};

} // namespace ant
} // namespace services
} // namespace vexo

#endif // VEXOCLOCK_SYNC2REF_CHANNEL_H
