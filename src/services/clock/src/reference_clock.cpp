/*
 * Keeps a registry of clocks and one of sync-to-reference methods, and answers time queries from
 * the current main and stream clock. The queries take no lock: they read raw atomic pointers,
 * which the Install methods set after storing counted references. A switch finds the clock by name
 * through GetClock and gets its nanosecond interface from ViewsOf, which makes a view for an
 * ant-only clock; a switch of the stream clock is also bracketed by reset events. Each registry
 * has its own recursive mutex. ServiceInit offers the times to remote clients until
 * ServiceShutdown withdraws them.
 */
#include <vexoclock/reference_clock.h>

#include <vexoclock/remote_clock_server.h>

#include "clock_log.h"

#include <vexoremotesdk/rpc_object_server_registration.h>

#include <vexobase/vexo_string.h>

#include <vexo_dava/exceptions.h>
#include <vexo_dava/interfaces/runtime_intf.h>
#include <vexo_dava/make_counted.h>
#include <vexo_dava/plugin_entry.h>

#include <new>

namespace vexo
{
namespace services
{
namespace ant
{
namespace
{

using base::flash::duration_cast;
using base::flash::tNanoSeconds;

// The highest run level at which SetMainClock still switches; its test is greater-than, so 1
// passes and 2 is refused.
constexpr tInt8 s_nRunLevelSystem = 1;
// The run-level notification before the rise to RL_StreamingGraph.
constexpr tInt32 s_nRunLevelEvent = 5;
constexpr tUInt32 s_ui32RunLevelStreamingGraph = 3;
// A bit mask for the second event parameter, not a value to compare: 3 & 1 passes, 2 & 1 does not.
constexpr tUInt32 s_ui32PhaseRaising = 1;

constexpr const tChar* s_strRemoteObjectName = "clock";

// The line comes in as an argument because __LINE__ in here would give this helper's position
// instead of the caller's.
tResult annotated(const tResult& i_oResult, tInt32 i_nLine, const tChar* i_strFunction)
{
    return dava::kiwi::detail::annotate_result(i_oResult, __FILE__, i_nLine, i_strFunction, "");
}

/// The clock's name; empty when it gives none.
std::string name_of(const cReferenceClock::IClockAnt& i_oClock)
{
    std::string strName;
    i_oClock.GetName(base::ant::vexo_string<std::string>(&strName));
    return strName;
}

/// What @p i_fnBody returns; what it throws as a failure of
/// @p i_strFunction, ERR_MEMORY for a lack of memory.
template <typename BODY>
tResult guarded(const tChar* i_strFunction, BODY&& i_fnBody)
{
    // Keeps exceptions from crossing the interface, whose callers expect a tResult. The lack of
    // memory needs its own handler ahead of the general one, or it would be caught there. The
    // position reported for a caught exception lies in this helper, so i_strFunction is what tells
    // the methods apart.
    try
    {
        return i_fnBody();
    }
    catch (const std::bad_alloc&)
    {
        return tResult(ERR_MEMORY, "Out of memory", __LINE__, __FILE__, i_strFunction);
    }
    catch (...)
    {
        return dava::kiwi::detail::current_exception_to_result(__FILE__, __LINE__, i_strFunction);
    }
}

/// An ant-only clock in nanoseconds, for the time queries.
class cAntClockView : public dava::catwo::object<flash::IReferenceClock::IClock>
{
public:
    explicit cAntClockView(const dava::ant::object_ptr<cReferenceClock::IClockAnt>& i_pClock)
        : m_pClock(i_pClock)
    {
    }

    tResult GetName(base::ant::IString&& o_strName) const override
    {
        return m_pClock->GetName(std::move(o_strName));
    }
    tTimeStamp GetTime() const override { return m_pClock->GetTime(); }
    tNanoSeconds GetTimeNs() const override
    {
        // The clock is read in microseconds, so the result moves in steps of 1000 ns: a time of 5
        // gives 5000.
        return duration_cast<tNanoSeconds>(m_pClock->GetTime());
    }

private:
    dava::ant::object_ptr<cReferenceClock::IClockAnt> m_pClock;
};

// Without a runtime the level counts as 0, which is below RL_System, so SetMainClock works in a
// process that has none.
tInt8 current_run_level()
{
    dava::ant::IRuntime* const pRuntime = _runtime;
    return pRuntime != nullptr ? pRuntime->GetRunLevel() : 0;
}

} // namespace

// Registers the built-in clocks and the default method, then picks the current ones. The order
// matters: both switches look names up in the registry, and the time queries use the current
// clocks without a null check, so they must be installed before the object is used.
cReferenceClock::cReferenceClock()
{
    m_pVEXOClock = dava::ant::make_counted<cVEXOClock>();
    m_pVEXOStreamClock = dava::ant::make_counted<cStreamClock>();
    m_pSystemClock = dava::ant::make_counted<cSystemClock>();
    m_pDefaultSync2RefFactory = dava::ant::make_counted<cDefaultSync2RefFactory>(
        static_cast<const giant::IReferenceClock&>(*this));
    if (!m_pVEXOClock || !m_pVEXOStreamClock || !m_pSystemClock || !m_pDefaultSync2RefFactory)
    {
        throw tResult(ERR_MEMORY, "No memory for the built-in clocks", __LINE__, __FILE__,
                      "cReferenceClock");
    }
    RegisterClock(dava::ant::object_ptr<IClockAnt>(m_pVEXOClock));
    RegisterClock(dava::ant::object_ptr<IClockAnt>(m_pVEXOStreamClock));
    RegisterClock(dava::ant::object_ptr<IClockAnt>(m_pSystemClock));

    const dava::ant::object_ptr<ISync2RefChannelFactory> pDefaultMethod(m_pDefaultSync2RefFactory);
    RegisterSync2RefFactory(pDefaultMethod);
    // Set directly besides the registration, so a request without a method name is served before
    // ServiceEvent has read the property.
    m_pDefaultSync2RefMethod = pDefaultMethod;

    SetMainClock("vexo");
    if (m_pMainClock.load() == nullptr)
    {
        // Made above RL_System, where SetMainClock refuses: the built-in
        // main clock all the same.
        tClockViews sVEXOClock;
        ViewsOf(dava::ant::object_ptr<IClockAnt>(m_pVEXOClock), sVEXOClock);
        InstallMainClock(sVEXOClock);
    }
    // SetStreamClock does not look at the run level, so the case handled above for the main clock
    // does not arise. With no stream clock so far, its reset events give 0 as the old time.
    SetStreamClock(m_strStreamClock.GetReference().GetPtr());

    m_strStreamClock.SetDescription(
        "Registered clock which will be used to provide the VEXO Streamtime.");
    m_strDefaultSync2RefMethod.SetDescription(
        "Registered synchronization algorithm to convert input timestamps (e.g. from device "
        "hardware) to related VEXO Streamtime for Sample timestamps.");
    RegisterPropertyVariable("stream_clock", m_strStreamClock);
    RegisterPropertyVariable("default_sync2ref_method", m_strDefaultSync2RefMethod);

    SetDescription("Use this System Service to extend the VEXO System with a system wide reference "
                   "clock.");
    SetHelpLink("$(VEXO_DIR)/doc/vexo_html/page_clock_service_plugin.html#section_clock");
}

cReferenceClock::~cReferenceClock()
{
    // The event source must let go of this object before any member goes, or an event could reach
    // HandleEvent during destruction.
    if (m_pStreamClockEvents)
    {
        m_pStreamClockEvents->UnregisterEventSink(*this);
        m_pStreamClockEvents.Reset();
    }
    UnregisterSync2RefFactory(
        dava::ant::object_ptr<ISync2RefChannelFactory>(m_pDefaultSync2RefFactory));
    UnregisterClock(dava::ant::object_ptr<IClockAnt>(m_pVEXOStreamClock));
    UnregisterClock(dava::ant::object_ptr<IClockAnt>(m_pVEXOClock));
}

tTimeStamp cReferenceClock::GetTime() const
{
    // The acquire pairs with the release store in InstallMainClock, so a thread that sees the new
    // pointer also sees the finished clock behind it. There is no null check because the
    // constructor installs a main clock.
    return m_pMainClock.load(std::memory_order_acquire)->GetTime();
}

tTimeStamp cReferenceClock::GetStreamTime() const
{
    return m_pStreamClock.load(std::memory_order_acquire)->GetTime();
}

tNanoSeconds cReferenceClock::GetTimeNs() const
{
    return m_pMainClock.load(std::memory_order_acquire)->GetTimeNs();
}

tNanoSeconds cReferenceClock::GetStreamTimeNs() const
{
    return m_pStreamClock.load(std::memory_order_acquire)->GetTimeNs();
}

// Finds the two faces of a clock: the registered object, by which clocks are told apart, and the
// flash interface, by which they are read. For a clock with the flash interface both come from the
// clock itself; bAntOnly records the other case, where the view is an object of its own.
tResult cReferenceClock::ViewsOf(const dava::ant::object_ptr<IClockAnt>& i_pClock,
                                 tClockViews& o_sViews)
{
    o_sViews.pClock = i_pClock;
    o_sViews.pView = dava::ant::object_ptr<IClockFlash>(i_pClock);
    o_sViews.bAntOnly = !o_sViews.pView;
    if (!o_sViews.bAntOnly)
    {
        return ERR_NOERROR;
    }
    // One view per registered clock, which lives while the clock is
    // registered: a query may still be reading it after a switch.
    std::lock_guard<std::recursive_mutex> oLock(m_oClockMutex);
    // The key is a plain address. Another clock cannot take it while the view exists, because the
    // view holds a counted reference to its clock.
    dava::ant::object_ptr<IClockFlash>& pView = m_mapAntClockViews[i_pClock.Get()];
    if (!pView)
    {
        pView = dava::ant::make_counted<cAntClockView>(i_pClock);
    }
    if (!pView)
    {
        m_mapAntClockViews.erase(i_pClock.Get());
        return tResult(ERR_MEMORY, "No memory for the view of a clock", __LINE__, __FILE__,
                       "ViewsOf");
    }
    o_sViews.pView = pView;
    return ERR_NOERROR;
}

// The references are stored before the raw pointers are published, so a published clock is already
// held. A reader that still has the previous pointer depends on the registry and on
// m_mapAntClockViews, which go on holding that clock while it is registered.
tVoid cReferenceClock::InstallMainClock(const tClockViews& i_sClock)
{
    m_sMainClockHeld = i_sClock;
    m_pMainClockObject.store(i_sClock.pClock.Get(), std::memory_order_release);
    m_pMainClock.store(i_sClock.pView.Get(), std::memory_order_release);
}

tVoid cReferenceClock::InstallStreamClock(const tClockViews& i_sClock)
{
    m_sStreamClockHeld = i_sClock;
    // HandleEvent uses this flag to tell which event type the stream clock sends, so it must
    // change together with the clock.
    m_bStreamClockAntOnly.store(i_sClock.bAntOnly, std::memory_order_release);
    m_pStreamClockObject.store(i_sClock.pClock.Get(), std::memory_order_release);
    m_pStreamClock.store(i_sClock.pView.Get(), std::memory_order_release);
}

tResult cReferenceClock::RegisterClock(const dava::ant::iobject_ptr<IClockAnt>& i_pClock)
{
    return guarded(
        "RegisterClock",
        [&]() -> tResult
        {
            if (i_pClock.Get() == nullptr)
            {
                return ERR_POINTER;
            }
            std::string strName;
            const tResult oName = i_pClock->GetName(base::ant::vexo_string<std::string>(&strName));
            if (oName.IsFailed())
            {
                return annotated(oName, __LINE__, "RegisterClock");
            }
            // The limit itself is refused: the longest name has VEXO_MAX_CLOCK_NAME_LENGTH - 1
            // characters, so a buffer of that length also holds the terminating zero.
            if (strName.size() >= VEXO_MAX_CLOCK_NAME_LENGTH)
            {
                return tResult(ERR_INVALID_ARG, "The name of the clock is too long", __LINE__,
                               __FILE__, "RegisterClock");
            }
            std::lock_guard<std::recursive_mutex> oLock(m_oClockMutex);
            // The first owner of a name keeps it; registering the same clock object again under
            // the same name fails here too.
            if (m_mapClocks.count(strName) != 0)
            {
                return tResult(
                    ERR_RESOURCE_IN_USE,
                    vexo_util::cString::Format(
                        "There is already a clock with the name '%s' registered.", strName.c_str())
                        .GetPtr(),
                    __LINE__, __FILE__, "RegisterClock");
            }
            m_mapClocks.emplace(strName, dava::ant::object_ptr<IClockAnt>(i_pClock));
            return ERR_NOERROR;
        });
}

// Moves the service off the clock before the clock leaves the registry, since the replacement is
// looked up there. If a switch fails, the clock stays registered: the main clock, for instance,
// cannot be taken out above RL_System because SetMainClock refuses, and a listener can keep the
// stream clock in place by answering the begin event with ERR_CANCELED.
tResult cReferenceClock::UnregisterClock(const dava::ant::iobject_ptr<IClockAnt>& i_pClock)
{
    return guarded("UnregisterClock",
                   [&]() -> tResult
                   {
                       const IClockAnt* const pClock = i_pClock.Get();
                       if (pClock == nullptr)
                       {
                           return ERR_POINTER;
                       }
                       // Compares the registered object, not m_pMainClock, which for an ant-only
                       // clock points to the view.
                       if (pClock == m_pMainClockObject.load())
                       {
                           const tResult oMain = SetMainClock("vexo");
                           if (oMain.IsFailed())
                           {
                               return annotated(oMain, __LINE__, "UnregisterClock");
                           }
                       }
                       // A second test of its own, not an else: one clock can be main and stream
                       // clock at once.
                       if (pClock == m_pStreamClockObject.load())
                       {
                           const tResult oStream = SetStreamClock("vexo_stream");
                           if (oStream.IsFailed())
                           {
                               return annotated(oStream, __LINE__, "UnregisterClock");
                           }
                       }
                       std::lock_guard<std::recursive_mutex> oLock(m_oClockMutex);
                       // Searched by object since the caller gives no name; the key is the name
                       // from registration, and the clock is not asked for it again.
                       for (auto itClock = m_mapClocks.begin(); itClock != m_mapClocks.end();
                            ++itClock)
                       {
                           if (itClock->second.Get() == pClock)
                           {
                               m_mapClocks.erase(itClock);
                               // A built-in clock can still be current here: taking out "vexo"
                               // while it is the main clock makes SetMainClock return at once for
                               // the equal name. The reference in m_sMainClockHeld then keeps the
                               // clock alive, and a view of a current clock must stay as well.
                               if (pClock != m_pMainClockObject.load() &&
                                   pClock != m_pStreamClockObject.load())
                               {
                                   m_mapAntClockViews.erase(pClock);
                               }
                               return ERR_NOERROR;
                           }
                       }
                       return tResult(ERR_NOT_FOUND, "The given clock is not registered", __LINE__,
                                      __FILE__, "UnregisterClock");
                   });
}

tResult cReferenceClock::GetClocks(IClockListCallback& i_oCallback) const
{
    return guarded("GetClocks",
                   [&]() -> tResult
                   {
                       // Held for the whole walk, so clocks cannot come or go on other threads
                       // meanwhile. The mutex is recursive, so the callback may call GetClock on
                       // this thread.
                       std::lock_guard<std::recursive_mutex> oLock(m_oClockMutex);
                       for (const auto& oEntry : m_mapClocks)
                       {
                           const tResult oResult = i_oCallback.HandleClock(oEntry.second);
                           if (oResult.IsFailed())
                           {
                               return annotated(oResult, __LINE__, "GetClocks");
                           }
                       }
                       return ERR_NOERROR;
                   });
}

tResult cReferenceClock::GetClock(const tChar* i_strName,
                                  dava::ant::iobject_ptr<IClockAnt>& o_pClock) const
{
    return guarded("GetClock",
                   [&]() -> tResult
                   {
                       if (i_strName == nullptr)
                       {
                           return ERR_POINTER;
                       }
                       std::lock_guard<std::recursive_mutex> oLock(m_oClockMutex);
                       const auto itClock = m_mapClocks.find(i_strName);
                       if (itClock == m_mapClocks.end())
                       {
                           return tResult(
                               ERR_NOT_FOUND,
                               vexo_util::cString::Format(
                                   "There is no clock with the name '%s' registered.", i_strName)
                                   .GetPtr(),
                               __LINE__, __FILE__, "GetClock");
                       }
                       return o_pClock.Reset(itClock->second);
                   });
}

tResult cReferenceClock::SetMainClock(const tChar* i_strName)
{
    return guarded(
        "SetMainClock",
        [&]() -> tResult
        {
            // Comes ahead of the other checks: above RL_System even a null name or the name of the
            // current clock gives ERR_INVALID_STATE.
            if (current_run_level() > s_nRunLevelSystem)
            {
                return tResult(ERR_INVALID_STATE,
                               "Changing the main clock is only allowed in runlevel 'RL_System'",
                               __LINE__, __FILE__, "SetMainClock");
            }
            if (i_strName == nullptr)
            {
                return ERR_POINTER;
            }
            const IClockAnt* const pCurrent = m_pMainClock.load();
            // An equal name counts as the same clock: nothing is looked up, installed or logged.
            if (pCurrent != nullptr && name_of(*pCurrent) == i_strName)
            {
                return ERR_NOERROR;
            }
            // Holds the clock through the switch: GetClock gives up the lock on return, and
            // another thread may unregister the clock from then on.
            dava::ant::object_ptr<IClockAnt> pClock;
            const tResult oFind = GetClock(i_strName, pClock);
            if (oFind.IsFailed())
            {
                return annotated(oFind, __LINE__, "SetMainClock");
            }
            tClockViews sNew;
            const tResult oViews = ViewsOf(pClock, sNew);
            if (oViews.IsFailed())
            {
                return oViews;
            }
            InstallMainClock(sNew);
            VEXOCLOCK_LOG(
                30, vexo_util::cString::Format("Switched main clock to '%s'.", i_strName).GetPtr());
            return ERR_NOERROR;
        });
}

tResult cReferenceClock::GetMainClock(base::ant::IString&& o_strName) const
{
    return guarded("GetMainClock",
                   [&]() -> tResult
                   {
                       const IClockAnt* const pClock = m_pMainClock.load();
                       if (pClock == nullptr)
                       {
                           return ERR_NOT_INITIALIZED;
                       }
                       return pClock->GetName(std::move(o_strName));
                   });
}

// Builds one event for listeners of either time unit: the microsecond fields are derived from the
// nanosecond ones, so 5000000 ns is also sent as 5000.
tResult cReferenceClock::FireReset(tReferenceClockEventId i_eId, tNanoSeconds i_tmBefore,
                                   tNanoSeconds i_tmAfter) const
{
    flash::IReferenceClock::tReferenceClockEvent sEvent;
    sEvent.pSource = nullptr;
    sEvent.nEventId = i_eId;
    sEvent.nOldTime = duration_cast<tTimeStamp>(i_tmBefore);
    sEvent.nNewTime = duration_cast<tTimeStamp>(i_tmAfter);
    sEvent.nOldTimeNs = i_tmBefore;
    sEvent.nNewTimeNs = i_tmAfter;
    return FireEvent(&sEvent);
}

// Switches in the order begin event, leave the old event source, install, join the new source, end
// event. Begin and end carry the same pair of times, read before the begin: with the old clock at
// 7000000 ns and the new one at 2000000 ns, both events report 7000 to 2000 in microseconds.
tResult cReferenceClock::SetStreamClock(const tChar* i_strName)
{
    return guarded(
        "SetStreamClock",
        [&]() -> tResult
        {
            if (i_strName == nullptr)
            {
                return ERR_POINTER;
            }
            const IClockAnt* const pCurrent = m_pStreamClock.load();
            if (pCurrent != nullptr && name_of(*pCurrent) == i_strName)
            {
                return ERR_NOERROR;
            }
            dava::ant::object_ptr<IClockAnt> pClock;
            const tResult oFind = GetClock(i_strName, pClock);
            if (oFind.IsFailed())
            {
                return annotated(oFind, __LINE__, "SetStreamClock");
            }
            tClockViews sNew;
            const tResult oViews = ViewsOf(pClock, sNew);
            if (oViews.IsFailed())
            {
                return oViews;
            }
            const tNanoSeconds tmBefore = pCurrent != nullptr ? GetStreamTimeNs() : tNanoSeconds(0);
            const tNanoSeconds tmAfter = sNew.pView->GetTimeNs();

            const tResult oBegin = FireReset(RCE_ResetBegin, tmBefore, tmAfter);
            // ERR_CANCELED is a listener's veto; any other failure from the listeners does not
            // stop the switch.
            if (oBegin == ERR_CANCELED)
            {
                // Close the reset all the same: a listener keeps its state from
                // the begin to the end. The clock stays as it was.
                FireReset(RCE_ResetEnd, tmBefore, tmAfter);
                return oBegin;
            }

            // Must come before the install: the old clock's events have to be read with the old
            // flag for ant-only clocks, and the new flag could make HandleEvent take them for the
            // other event type.
            if (m_pStreamClockEvents)
            {
                m_pStreamClockEvents->UnregisterEventSink(*this);
                m_pStreamClockEvents.Reset();
            }
            InstallStreamClock(sNew);
            const dava::ant::object_ptr<dava::ant::IEventSource> pEvents(sNew.pClock);
            // A clock without the event interface is accepted; it then has no events to pass on.
            if (pEvents)
            {
                pEvents->RegisterEventSink(*this);
                m_pStreamClockEvents = pEvents;
            }

            const tResult oEnd = FireReset(RCE_ResetEnd, tmBefore, tmAfter);
            // The new clock is in place by now, so a cancel here changes only the result and skips
            // the log line.
            if (oEnd == ERR_CANCELED)
            {
                return oEnd;
            }
            VEXOCLOCK_LOG(
                30,
                vexo_util::cString::Format("Switched stream clock to '%s'.", i_strName).GetPtr());
            return ERR_NOERROR;
        });
}

tResult cReferenceClock::GetStreamClock(base::ant::IString&& o_strName) const
{
    return guarded("GetStreamClock",
                   [&]() -> tResult
                   {
                       const IClockAnt* const pClock = m_pStreamClock.load();
                       if (pClock == nullptr)
                       {
                           return ERR_NOT_INITIALIZED;
                       }
                       return pClock->GetName(std::move(o_strName));
                   });
}

tResult cReferenceClock::RegisterSync2RefFactory(
    const dava::ant::iobject_ptr<ISync2RefChannelFactory>& i_pFactory)
{
    return guarded(
        "RegisterSync2RefFactory",
        [&]() -> tResult
        {
            if (i_pFactory.Get() == nullptr)
            {
                return ERR_POINTER;
            }
            std::string strName;
            i_pFactory->GetName(base::ant::vexo_string<std::string>(&strName));
            std::lock_guard<std::recursive_mutex> oLock(m_oSync2RefMutex);
            if (m_mapSync2RefMethods.count(strName) != 0)
            {
                return tResult(
                    ERR_RESOURCE_IN_USE,
                    vexo_util::cString::Format(
                        "There is already a sync2ref method with the name '%s' registered.",
                        strName.c_str())
                        .GetPtr(),
                    __LINE__, __FILE__, "RegisterSync2RefFactory");
            }
            m_mapSync2RefMethods.emplace(
                strName, dava::ant::object_ptr<ISync2RefChannelFactory>(i_pFactory));
            return ERR_NOERROR;
        });
}

tResult cReferenceClock::UnregisterSync2RefFactory(
    const dava::ant::iobject_ptr<ISync2RefChannelFactory>& i_pFactory)
{
    return guarded("UnregisterSync2RefFactory",
                   [&]() -> tResult
                   {
                       const ISync2RefChannelFactory* const pFactory = i_pFactory.Get();
                       std::lock_guard<std::recursive_mutex> oLock(m_oSync2RefMutex);
                       for (auto itMethod = m_mapSync2RefMethods.begin();
                            itMethod != m_mapSync2RefMethods.end(); ++itMethod)
                       {
                           // A null pointer matches nothing and ends in ERR_NOT_FOUND, not in
                           // ERR_POINTER as in the other register and unregister methods.
                           if (pFactory != nullptr && itMethod->second.Get() == pFactory)
                           {
                               m_mapSync2RefMethods.erase(itMethod);
                               // The default must not be left empty, because GetSync2RefChannel
                               // calls it without a check. The fallback comes from the member, not
                               // from the map, so it also works when the built-in factory itself
                               // is taken out.
                               if (m_pDefaultSync2RefMethod.Get() == pFactory)
                               {
                                   m_pDefaultSync2RefMethod =
                                       dava::ant::object_ptr<ISync2RefChannelFactory>(
                                           m_pDefaultSync2RefFactory);
                               }
                               return ERR_NOERROR;
                           }
                       }
                       return ERR_NOT_FOUND;
                   });
}

tResult cReferenceClock::ListSync2RefMethods(ISync2RefListCallback& i_oCallback)
{
    return guarded("ListSync2RefMethods",
                   [&]() -> tResult
                   {
                       std::lock_guard<std::recursive_mutex> oLock(m_oSync2RefMutex);
                       for (const auto& oEntry : m_mapSync2RefMethods)
                       {
                           const tResult oResult = i_oCallback.HandleSync2RefMethod(*oEntry.second);
                           if (oResult.IsFailed())
                           {
                               return annotated(oResult, __LINE__, "ListSync2RefMethods");
                           }
                       }
                       return ERR_NOERROR;
                   });
}

// The two overloads below build on this one, since factories hand out channels through the ant
// interface; they then look for richer interfaces on the channel.
tResult cReferenceClock::GetSync2RefChannel(
    dava::ant::iobject_ptr<ant::IReferenceClock::ISync2RefChannel>& o_pChannel,
    const tChar* i_strChannelName, const tChar* i_strMethod) const
{
    return guarded("GetSync2RefChannel",
                   [&]() -> tResult
                   {
                       // Held through the factory's call because pFactory is a plain pointer:
                       // without the lock another thread could unregister the factory and destroy
                       // it meanwhile.
                       std::lock_guard<std::recursive_mutex> oLock(m_oSync2RefMutex);
                       ISync2RefChannelFactory* pFactory = m_pDefaultSync2RefMethod.Get();
                       if (i_strMethod != nullptr)
                       {
                           // A name that is not registered is an error; the default steps in only
                           // for a null method.
                           const auto itMethod = m_mapSync2RefMethods.find(i_strMethod);
                           if (itMethod == m_mapSync2RefMethods.end())
                           {
                               return tResult(ERR_NOT_FOUND,
                                              "There is no such sync2ref time method registered.",
                                              __LINE__, __FILE__, "GetSync2RefChannel");
                           }
                           pFactory = itMethod->second.Get();
                       }
                       const tResult oResult =
                           pFactory->GetSync2RefChannel(o_pChannel, i_strChannelName);
                       if (oResult.IsFailed())
                       {
                           return annotated(oResult, __LINE__, "GetSync2RefChannel");
                       }
                       return ERR_NOERROR;
                   });
}

tResult cReferenceClock::GetSync2RefChannel(
    dava::ant::iobject_ptr<flash::IReferenceClock::ISync2RefChannel>& o_pChannel,
    const tChar* i_strChannelName, const tChar* i_strMethod) const
{
    dava::ant::object_ptr<ant::IReferenceClock::ISync2RefChannel> pAnt;
    const tResult oResult = GetSync2RefChannel(pAnt, i_strChannelName, i_strMethod);
    if (oResult.IsFailed())
    {
        return annotated(oResult, __LINE__, "GetSync2RefChannel");
    }
    const dava::ant::object_ptr<flash::IReferenceClock::ISync2RefChannel> pFlash(pAnt);
    // The test for an empty pAnt covers a factory that reports success without a channel: it must
    // not reach cAntChannelWrapper, so the caller gets an empty pointer and the result of Reset.
    if (pFlash || !pAnt)
    {
        return o_pChannel.Reset(pFlash);
    }
    try
    {
        const dava::ant::object_ptr<cAntChannelWrapper> pWrapper =
            dava::ant::make_counted<cAntChannelWrapper>(pAnt);
        if (!pWrapper)
        {
            return tResult(ERR_MEMORY, "No memory for a channel wrapper", __LINE__, __FILE__,
                           "GetSync2RefChannel");
        }
        return o_pChannel.Reset(
            dava::ant::object_ptr<flash::IReferenceClock::ISync2RefChannel>(pWrapper));
    }
    catch (...)
    {
        return dava::kiwi::detail::current_exception_to_result(__FILE__, __LINE__,
                                                               "GetSync2RefChannel");
    }
}

tResult cReferenceClock::GetSync2RefChannel(
    dava::ant::iobject_ptr<giant::IReferenceClock::ISync2RefChannel>& o_pChannel,
    const tChar* i_strChannelName, const tChar* i_strMethod) const
{
    dava::ant::object_ptr<ant::IReferenceClock::ISync2RefChannel> pAnt;
    const tResult oResult = GetSync2RefChannel(pAnt, i_strChannelName, i_strMethod);
    if (oResult.IsFailed())
    {
        return annotated(oResult, __LINE__, "GetSync2RefChannel");
    }
    const dava::ant::object_ptr<giant::IReferenceClock::ISync2RefChannel> pGiant(pAnt);
    if (pGiant || !pAnt)
    {
        return o_pChannel.Reset(pGiant);
    }
    try
    {
        dava::ant::object_ptr<giant::IReferenceClock::ISync2RefChannel> pWrapper;
        const dava::ant::object_ptr<flash::IReferenceClock::ISync2RefChannel> pFlash(pAnt);
        // Flash is preferred because it keeps nanoseconds. Through the ant wrapper a device time
        // of 1999 ns would enter the channel as 1 microsecond.
        if (pFlash)
        {
            pWrapper = dava::ant::make_counted<cFlashChannelWrapper>(pFlash);
        }
        else
        {
            pWrapper = dava::ant::make_counted<cAntChannelWrapper>(pAnt);
        }
        if (!pWrapper)
        {
            return tResult(ERR_MEMORY, "No memory for a channel wrapper", __LINE__, __FILE__,
                           "GetSync2RefChannel");
        }
        return o_pChannel.Reset(pWrapper);
    }
    catch (...)
    {
        return dava::kiwi::detail::current_exception_to_result(__FILE__, __LINE__,
                                                               "GetSync2RefChannel");
    }
}

// Applies the two properties before the rise to RL_StreamingGraph, the stream clock first and then
// the sync-to-reference method. A failure in either is returned; a stream clock already switched
// stays so when the method is not found.
tResult cReferenceClock::ServiceEvent(tInt32 i_nEventId, tUInt32 i_ui32Param1, tUInt32 i_ui32Param2,
                                      tVoid*, tInt32)
{
    return guarded(
        "ServiceEvent",
        [&]() -> tResult
        {
            // All three must fit: event 5, level 3 and the raising bit. Parameters 3 and 1 pass,
            // while 3 and 2 are ignored with ERR_NOERROR.
            if (i_nEventId != s_nRunLevelEvent || i_ui32Param1 != s_ui32RunLevelStreamingGraph ||
                (i_ui32Param2 & s_ui32PhaseRaising) == 0)
            {
                return ERR_NOERROR;
            }
            std::string strStreamClock;
            GetStreamClock(base::ant::vexo_string<std::string>(&strStreamClock));
            // Only the stream clock "system" gives way to the property; another clock chosen
            // before this point stays. If the property also says "system", SetStreamClock returns
            // at once.
            if (strStreamClock == "system")
            {
                const tResult oSwitch = SetStreamClock(m_strStreamClock.GetReference().GetPtr());
                if (oSwitch.IsFailed())
                {
                    return annotated(oSwitch, __LINE__, "ServiceEvent");
                }
            }
            // Taken after the switch, so that the reset listeners do not run under this mutex.
            std::lock_guard<std::recursive_mutex> oLock(m_oSync2RefMutex);
            const tChar* const strMethod = m_strDefaultSync2RefMethod.GetReference().GetPtr();
            const auto itMethod = m_mapSync2RefMethods.find(strMethod);
            // The method in force so far stays the default when the named one is missing.
            if (itMethod == m_mapSync2RefMethods.end())
            {
                return tResult(
                    ERR_NOT_FOUND,
                    vexo_util::cString::Format("Unable to find sync2ref method '%s'", strMethod)
                        .GetPtr(),
                    __LINE__, __FILE__, "ServiceEvent");
            }
            m_pDefaultSync2RefMethod = itMethod->second;
            return ERR_NOERROR;
        });
}

tResult cReferenceClock::HandleEvent(const dava::ant::IEventSource&, const tVoid* i_pvEvent)
{
    return guarded("HandleEvent",
                   [&]() -> tResult
                   {
                       if (i_pvEvent == nullptr)
                       {
                           return ERR_POINTER;
                       }
                       tResult oResult;
                       // A flash clock's event already has the nanosecond fields and goes on as it
                       // is. An ant event lacks them, so it is copied into the larger type first:
                       // 5000 in nOldTime gives 5000000 in nOldTimeNs. Handed on unchanged, it
                       // would let listeners read past its end.
                       if (!m_bStreamClockAntOnly.load())
                       {
                           oResult = FireEvent(i_pvEvent);
                       }
                       else
                       {
                           const auto& sAnt =
                               *static_cast<const ant::IReferenceClock::tReferenceClockEvent*>(
                                   i_pvEvent);
                           flash::IReferenceClock::tReferenceClockEvent sEvent;
                           sEvent.pSource = sAnt.pSource;
                           sEvent.nEventId = sAnt.nEventId;
                           sEvent.nOldTime = sAnt.nOldTime;
                           sEvent.nNewTime = sAnt.nNewTime;
                           sEvent.nOldTimeNs = duration_cast<tNanoSeconds>(sAnt.nOldTime);
                           sEvent.nNewTimeNs = duration_cast<tNanoSeconds>(sAnt.nNewTime);
                           oResult = FireEvent(&sEvent);
                       }
                       // Only a listener's veto goes back to the clock; other failures are turned
                       // into ERR_NOERROR.
                       return oResult == ERR_CANCELED ? oResult : tResult(ERR_NOERROR);
                   });
}

tResult cReferenceClock::ServiceInit()
{
    const tResult oBase = cVEXOService::ServiceInit();
    if (oBase.IsFailed())
    {
        return annotated(oBase, __LINE__, "ServiceInit");
    }
    return guarded("ServiceInit",
                   [&]() -> tResult
                   {
                       // The server keeps a plain reference to this service, so ServiceShutdown
                       // has to remove it from the registry while the service still exists.
                       const dava::ant::object_ptr<cVEXORemoteClockServer> pServer =
                           dava::ant::make_counted<cVEXORemoteClockServer>(*this);
                       if (!pServer)
                       {
                           return tResult(ERR_MEMORY, "No memory for the remote clock object",
                                          __LINE__, __FILE__, "ServiceInit");
                       }
                       // Remote access is optional: if the registration fails, the service starts
                       // all the same and only logs it.
                       if (remote::ant::rpc_register_object_server(
                               s_strRemoteObjectName,
                               dava::ant::object_ptr<remote::ant::IRPCObjectServer>(pServer))
                               .IsFailed())
                       {
                           VEXOCLOCK_LOG(
                               30,
                               "No RPC Object Registry available to register clock for RPC calls");
                       }
                       return ERR_NOERROR;
                   });
}

tResult cReferenceClock::ServiceShutdown()
{
    // Withdraws the object before the base class shuts down, so that new remote calls no longer
    // find a service that is closing.
    remote::ant::rpc_unregister_object_server(s_strRemoteObjectName);
    return cVEXOService::ServiceShutdown();
}

} // namespace ant
} // namespace services
} // namespace vexo
