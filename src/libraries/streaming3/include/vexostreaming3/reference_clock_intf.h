// The reference clock: the system's main clock and stream clock, chosen from
// a registry of named clocks, and the sync2ref channels that map time
// stamps of foreign clocks onto stream time. Three generations, each one
// derived from the one before: ant (microseconds), flash (adds nanoseconds),
// giant (adds the channel reset). The reference clock service registers
// itself as a runtime object; users find it by interface.
//
// The slot orders are called across deliverables and must never change.
#ifndef VEXOSTREAMING3_REFERENCE_CLOCK_INTF_H
#define VEXOSTREAMING3_REFERENCE_CLOCK_INTF_H

#include <vexobase/nanoseconds.h>
#include <vexobase/string_intf.h>

#include <vexo_dava/interfaces/object_intf.h>
#include <vexo_dava/object_ptr_intf.h>
#include <vexo_dava/vexo_iid.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace services
{
namespace ant
{

class IReferenceClock : public dava::ant::IObject
{
public:
    VEXO_DAVA_IID(IReferenceClock, "reference_clock.ant.streaming.vexo.iid");

    /// A clock's name must be shorter than this.
    static constexpr tSize VEXO_MAX_CLOCK_NAME_LENGTH = 256;

    /// Values 2 and 3 are never sent; receivers ignore kinds they do not know.
    enum tReferenceClockEventId : tInt32
    {
        RCE_ResetBegin = 0,
        RCE_ResetEnd = 1,
        RCE_Update = 4
    };

    /// A clock in microseconds.
    class IClock : public dava::ant::IObject
    {
    public:
        VEXO_DAVA_IID(IClock, "clock.reference_clock.ant.streaming.vexo.iid");

        virtual tResult GetName(base::ant::IString&& strName) const = 0;
        virtual tTimeStamp GetTime() const = 0;

    protected:
        ~IClock() = default;
    };

    /**
     * What a clock of this generation sends to its sinks, on the sender's
     * stack for the duration of the call. No constructor: the sender fills
     * every field.
     */
    struct tReferenceClockEvent
    {
        /// None when the reference clock itself sends the event.
        const IClock* pSource;
        tReferenceClockEventId nEventId;
        /// The time before the change.
        tTimeStamp nOldTime;
        /// The time after the change.
        tTimeStamp nNewTime;
    };

    /**
     * Maps time stamps of a foreign clock onto stream time. The two-argument
     * forms take the current stream time first and the foreign time stamp
     * second; the one-argument forms read the stream time themselves.
     */
    class ISync2RefChannel : public dava::ant::IObject
    {
    public:
        VEXO_DAVA_IID(ISync2RefChannel, "sync2ref_channel.reference_clock.ant.streaming.vexo.iid");

        virtual tTimeStamp Sync2RefTime(tTimeStamp tmDeviceTime) = 0;
        virtual tTimeStamp Sync2RefTime(tTimeStamp tmStreamTime, tTimeStamp tmDeviceTime) = 0;

    protected:
        ~ISync2RefChannel() = default;
    };

    /// A sync2ref method: makes a new channel per request.
    class ISync2RefChannelFactory : public dava::ant::IObject
    {
    public:
        VEXO_DAVA_IID(ISync2RefChannelFactory,
                      "sync2ref_channel_factory.reference_clock.ant.streaming.vexo.iid");

        virtual tResult GetName(base::ant::IString&& strName) const = 0;
        virtual tResult GetSync2RefChannel(dava::ant::iobject_ptr<ISync2RefChannel>& pChannel,
                                           const tChar* strChannelName) = 0;

    protected:
        ~ISync2RefChannelFactory() = default;
    };

    /// Receives the registered clocks one by one; an error ends the walk.
    class IClockListCallback
    {
    public:
        virtual tResult HandleClock(const dava::ant::iobject_ptr<IClock>& pClock) = 0;

    protected:
        ~IClockListCallback() = default;
    };

    /// Receives the registered sync2ref methods one by one; an error ends
    /// the walk.
    class ISync2RefListCallback
    {
    public:
        virtual tResult HandleSync2RefMethod(ISync2RefChannelFactory& oFactory) = 0;

    protected:
        ~ISync2RefListCallback() = default;
    };

    /// The main clock's time.
    virtual tTimeStamp GetTime() const = 0;
    /// The stream clock's time, the time samples are stamped with.
    virtual tTimeStamp GetStreamTime() const = 0;
    /// Registers @p pClock under the name it reports.
    virtual tResult RegisterClock(const dava::ant::iobject_ptr<IClock>& pClock) = 0;
    virtual tResult UnregisterClock(const dava::ant::iobject_ptr<IClock>& pClock) = 0;
    virtual tResult GetClocks(IClockListCallback& oCallback) const = 0;
    virtual tResult GetClock(const tChar* strName, dava::ant::iobject_ptr<IClock>& pClock) const = 0;
    virtual tResult SetMainClock(const tChar* strName) = 0;
    virtual tResult GetMainClock(base::ant::IString&& strName) const = 0;
    virtual tResult SetStreamClock(const tChar* strName) = 0;
    virtual tResult GetStreamClock(base::ant::IString&& strName) const = 0;
    /// Registers @p pFactory under the name it reports.
    virtual tResult
    RegisterSync2RefFactory(const dava::ant::iobject_ptr<ISync2RefChannelFactory>& pFactory) = 0;
    virtual tResult
    UnregisterSync2RefFactory(const dava::ant::iobject_ptr<ISync2RefChannelFactory>& pFactory) = 0;
    virtual tResult ListSync2RefMethods(ISync2RefListCallback& oCallback) = 0;
    /// A new channel of the method @p strMethod; null names the default method.
    virtual tResult GetSync2RefChannel(dava::ant::iobject_ptr<ISync2RefChannel>& pChannel,
                                       const tChar* strChannelName,
                                       const tChar* strMethod) const = 0;

protected:
    ~IReferenceClock() = default;
};

} // namespace ant

namespace flash
{

class IReferenceClock : public ant::IReferenceClock
{
public:
    VEXO_DAVA_IID(IReferenceClock, "reference_clock.flash.streaming.vexo.iid");

    /// A clock in microseconds and nanoseconds. A clock of this generation
    /// sends flash events.
    class IClock : public ant::IReferenceClock::IClock
    {
    public:
        VEXO_DAVA_IID(IClock, "clock.reference_clock.flash.streaming.vexo.iid");

        virtual base::flash::tNanoSeconds GetTimeNs() const = 0;

    protected:
        ~IClock() = default;
    };

    /// The ant event as its leading part, so an ant event copies into it.
    struct tReferenceClockEvent : public ant::IReferenceClock::tReferenceClockEvent
    {
        /// The time before the change, in nanoseconds.
        base::flash::tNanoSeconds nOldTimeNs;
        /// The time after the change, in nanoseconds.
        base::flash::tNanoSeconds nNewTimeNs;
    };

    class ISync2RefChannel : public ant::IReferenceClock::ISync2RefChannel
    {
    public:
        VEXO_DAVA_IID(ISync2RefChannel, "sync2ref_channel.reference_clock.flash.streaming.vexo.iid");

        using ant::IReferenceClock::ISync2RefChannel::Sync2RefTime;
        virtual base::flash::tNanoSeconds Sync2RefTime(base::flash::tNanoSeconds tmDeviceTime) = 0;
        virtual base::flash::tNanoSeconds Sync2RefTime(base::flash::tNanoSeconds tmStreamTime,
                                                       base::flash::tNanoSeconds tmDeviceTime) = 0;

    protected:
        ~ISync2RefChannel() = default;
    };

    /// The main clock's time in nanoseconds.
    virtual base::flash::tNanoSeconds GetTimeNs() const = 0;
    /// The stream clock's time in nanoseconds.
    virtual base::flash::tNanoSeconds GetStreamTimeNs() const = 0;
    using ant::IReferenceClock::GetSync2RefChannel;
    virtual tResult GetSync2RefChannel(dava::ant::iobject_ptr<ISync2RefChannel>& pChannel,
                                       const tChar* strChannelName,
                                       const tChar* strMethod) const = 0;

protected:
    ~IReferenceClock() = default;
};

} // namespace flash

namespace giant
{

class IReferenceClock : public flash::IReferenceClock
{
public:
    VEXO_DAVA_IID(IReferenceClock, "reference_clock.giant.streaming.vexo.iid");

    class ISync2RefChannel : public flash::IReferenceClock::ISync2RefChannel
    {
    public:
        VEXO_DAVA_IID(ISync2RefChannel, "sync2ref_channel.reference_clock.giant.streaming.vexo.iid");

        /// Forgets everything the channel has measured.
        virtual tVoid SyncReset() = 0;

    protected:
        ~ISync2RefChannel() = default;
    };

    using flash::IReferenceClock::GetSync2RefChannel;
    virtual tResult GetSync2RefChannel(dava::ant::iobject_ptr<ISync2RefChannel>& pChannel,
                                       const tChar* strChannelName,
                                       const tChar* strMethod) const = 0;

protected:
    // Virtual, and its slot follows GetSync2RefChannel.
    virtual ~IReferenceClock() = default;
};

} // namespace giant
} // namespace services
} // namespace vexo

#endif // VEXOSTREAMING3_REFERENCE_CLOCK_INTF_H
