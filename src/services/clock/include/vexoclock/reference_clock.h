// The reference clock service: a registry of named clocks, of which it
// chooses the main clock (the framework time) and the stream clock (the
// time samples are stamped with), and a registry of sync2ref methods, the
// factories of channels that map foreign time stamps onto stream time.
// It republishes the stream clock's events to its own listeners (the
// kernel's timer scheduler among them) as flash records, and fires a reset
// pair of its own when the stream clock is exchanged. While initialised it
// is the remote object "clock".
//
// Locks: the clock lock (clocks) and the sync2ref lock (methods and the
// default method), recursive and never held together; callbacks and
// factories run under them. The time queries take no lock: each is one
// virtual call to the current clock, which a switch publishes atomically.
// SetMainClock and SetStreamClock are not serialised against each other;
// the system calls them at construction and on the thread that changes the
// run level. Events are fired on the caller's thread.
#ifndef VEXOCLOCK_REFERENCE_CLOCK_H
#define VEXOCLOCK_REFERENCE_CLOCK_H

#include <vexoclock/clocks.h>
#include <vexoclock/sync2ref_channel.h>

#include <vexosystemsdk/vexo_service.h>

#include <vexostreaming3/reference_clock_intf.h>

#include <vexobase/nanoseconds.h>
#include <vexobase/property_variable.h>
#include <vexobase/string_intf.h>

#include <vexo_dava/class_info.h>
#include <vexo_dava/event_source.h>
#include <vexo_dava/interfaces/event_intf.h>
#include <vexo_dava/object.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/types.h>

#include <atomic>
#include <map>
#include <mutex>
#include <string>

namespace vexo
{
namespace services
{
namespace ant
{

class cReferenceClock
    : public dava::catwo::object<dava::ant::cEventSource, system::ant::cVEXOService,
                                 ant::IReferenceClock, flash::IReferenceClock,
                                 giant::IReferenceClock, dava::ant::IEventSink>
{
public:
    VEXO_DAVA_CLASS_INFO(cReferenceClock, "reference_clock.service.vexo.cid",
                         "VEXO Reference Clock Service");
    VEXO_DAVA_CLASS_DEPENDENCIES(cReferenceClock,
                                 dava::ant::provide_interface<ant::IReferenceClock>,
                                 dava::ant::provide_interface<flash::IReferenceClock>,
                                 dava::ant::provide_interface<giant::IReferenceClock>);

    typedef ant::IReferenceClock::IClock IClockAnt;
    typedef flash::IReferenceClock::IClock IClockFlash;
    typedef ant::IReferenceClock::ISync2RefChannelFactory ISync2RefChannelFactory;
    typedef base::flash::tNanoSeconds tNanoSeconds;

    /**
     * Registers "vexo", "vexo_stream" and "system" and the method
     * "vexo_default"; the main clock is "vexo" (also when the runtime
     * already stands above RL_System), the stream clock "system".
     * Throws ERR_MEMORY when the built-in objects cannot be made.
     */
    cReferenceClock();
    ~cReferenceClock() override;

    tTimeStamp GetTime() const override;
    tTimeStamp GetStreamTime() const override;
    tNanoSeconds GetTimeNs() const override;
    tNanoSeconds GetStreamTimeNs() const override;

    tResult RegisterClock(const dava::ant::iobject_ptr<IClockAnt>& i_pClock) override;
    /// A main or stream clock falls back to "vexo" or "vexo_stream" first.
    tResult UnregisterClock(const dava::ant::iobject_ptr<IClockAnt>& i_pClock) override;
    tResult GetClocks(IClockListCallback& i_oCallback) const override;
    tResult GetClock(const tChar* i_strName,
                     dava::ant::iobject_ptr<IClockAnt>& o_pClock) const override;
    /// @retval ERR_INVALID_STATE above RL_System
    tResult SetMainClock(const tChar* i_strName) override;
    tResult GetMainClock(base::ant::IString&& o_strName) const override;
    /**
     * Fires RCE_ResetBegin and RCE_ResetEnd with the stream time before and
     * the new clock's time. A sink that cancels the begin leaves the old
     * clock; the end event still follows, so no listener stays in its
     * reset, and ERR_CANCELED is returned.
     */
    tResult SetStreamClock(const tChar* i_strName) override;
    tResult GetStreamClock(base::ant::IString&& o_strName) const override;

    tResult RegisterSync2RefFactory(
        const dava::ant::iobject_ptr<ISync2RefChannelFactory>& i_pFactory) override;
    tResult UnregisterSync2RefFactory(
        const dava::ant::iobject_ptr<ISync2RefChannelFactory>& i_pFactory) override;
    tResult ListSync2RefMethods(ISync2RefListCallback& i_oCallback) override;
    /// Null @p i_strMethod names the default method.
    tResult
    GetSync2RefChannel(dava::ant::iobject_ptr<ant::IReferenceClock::ISync2RefChannel>& o_pChannel,
                       const tChar* i_strChannelName, const tChar* i_strMethod) const override;
    /// An ant-only channel comes behind a cAntChannelWrapper.
    tResult
    GetSync2RefChannel(dava::ant::iobject_ptr<flash::IReferenceClock::ISync2RefChannel>& o_pChannel,
                       const tChar* i_strChannelName, const tChar* i_strMethod) const override;
    /// An older channel comes behind a cFlashChannelWrapper or cAntChannelWrapper.
    tResult
    GetSync2RefChannel(dava::ant::iobject_ptr<giant::IReferenceClock::ISync2RefChannel>& o_pChannel,
                       const tChar* i_strChannelName, const tChar* i_strMethod) const override;

    /// At the notification before the rise to RL_StreamingGraph: the
    /// properties "stream_clock" (while the stream clock is still "system")
    /// and "default_sync2ref_method".
    tResult ServiceEvent(tInt32 i_nEventId, tUInt32 i_ui32Param1, tUInt32 i_ui32Param2,
                         tVoid* i_pvData, tInt32 i_szData) override;

    /// The stream clock's events, republished as flash records.
    tResult HandleEvent(const dava::ant::IEventSource& i_oSource, const tVoid* i_pvEvent) override;

protected:
    /// Registers the remote object "clock" when a registry runs.
    tResult ServiceInit() override;
    tResult ServiceShutdown() override;

private:
    /// A clock as the queries use it: its own flash interface, or a view
    /// in nanoseconds over an ant-only clock.
    struct tClockViews
    {
        dava::ant::object_ptr<IClockAnt> pClock;
        dava::ant::object_ptr<IClockFlash> pView;
        bool bAntOnly = false;
    };

    /// ERR_MEMORY without memory for the view of an ant-only clock.
    tResult ViewsOf(const dava::ant::object_ptr<IClockAnt>& i_pClock, tClockViews& o_sViews);
    tVoid InstallMainClock(const tClockViews& i_sClock);
    tVoid InstallStreamClock(const tClockViews& i_sClock);
    tResult FireReset(tReferenceClockEventId i_eId, tNanoSeconds i_tmBefore,
                      tNanoSeconds i_tmAfter) const;

    mutable std::recursive_mutex m_oClockMutex;
    std::map<std::string, dava::ant::object_ptr<IClockAnt>> m_mapClocks;
    /// The views of registered ant-only clocks, until they leave the registry.
    std::map<const IClockAnt*, dava::ant::object_ptr<IClockFlash>> m_mapAntClockViews;

    // The views the time queries read, one atomic load each; a switch
    // publishes the new one whole.
    std::atomic<const IClockFlash*> m_pMainClock{nullptr};
    std::atomic<const IClockFlash*> m_pStreamClock{nullptr};
    // The clocks themselves, compared by identity.
    std::atomic<const IClockAnt*> m_pMainClockObject{nullptr};
    std::atomic<const IClockAnt*> m_pStreamClockObject{nullptr};
    /// Whether the stream clock sends ant event records.
    std::atomic<bool> m_bStreamClockAntOnly{false};
    // Keep the current clocks and views alive beside the registry.
    tClockViews m_sMainClockHeld;
    tClockViews m_sStreamClockHeld;
    /// The stream clock's event source, while this service listens to it.
    dava::ant::object_ptr<dava::ant::IEventSource> m_pStreamClockEvents;

    dava::ant::object_ptr<cVEXOClock> m_pVEXOClock;
    dava::ant::object_ptr<cStreamClock> m_pVEXOStreamClock;
    dava::ant::object_ptr<cSystemClock> m_pSystemClock;
    dava::ant::object_ptr<cDefaultSync2RefFactory> m_pDefaultSync2RefFactory;

    mutable std::recursive_mutex m_oSync2RefMutex;
    std::map<std::string, dava::ant::object_ptr<ISync2RefChannelFactory>> m_mapSync2RefMethods;
    dava::ant::object_ptr<ISync2RefChannelFactory> m_pDefaultSync2RefMethod;

    base::giant::property_variable<vexo_util::cString> m_strStreamClock =
        vexo_util::cString("system");
    base::giant::property_variable<vexo_util::cString> m_strDefaultSync2RefMethod =
        vexo_util::cString("vexo_default");
};

} // namespace ant
} // namespace services
} // namespace vexo

#endif // VEXOCLOCK_REFERENCE_CLOCK_H
