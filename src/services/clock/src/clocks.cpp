#include <vexoclock/clocks.h>

#include <vexoclock/get_time.h>

#include <vexo_dava/plugin_entry.h>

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

// The hook the runtime calls first when it raises the run level, and the
// level of a running system.
constexpr tInt32 s_nHookRaiseBegins = 16;
constexpr tUInt32 s_ui32RunLevelRunning = 5;

} // namespace

tResult cVEXOClock::GetName(base::ant::IString&& o_strName) const
{
    return o_strName.Set("vexo");
}

tTimeStamp cVEXOClock::GetTime() const
{
    return duration_cast<tTimeStamp>(get_time());
}

tNanoSeconds cVEXOClock::GetTimeNs() const
{
    return get_time();
}

tResult cSystemClock::GetName(base::ant::IString&& o_strName) const
{
    return o_strName.Set("system");
}

tTimeStamp cSystemClock::GetTime() const
{
    return duration_cast<tTimeStamp>(
        static_cast<const flash::IReferenceClock::IClock*>(this)->GetTimeNs());
}

tNanoSeconds cSystemClock::GetTimeNs() const
{
    return get_time();
}

cStreamClock::cStreamClock() : cBaseClock("vexo_stream")
{
    // Without a hook the clock is never reset and keeps the system time.
    dava::ant::IRuntime* const pRuntime = _runtime;
    if (pRuntime != nullptr && pRuntime->RegisterHook(*this).IsOk())
    {
        m_pRuntime = pRuntime;
    }
}

cStreamClock::~cStreamClock()
{
    if (m_pRuntime != nullptr)
    {
        m_pRuntime->UnregisterHook(*this);
    }
}

tNanoSeconds cStreamClock::GetTimeNs() const
{
    return get_time() - tNanoSeconds(m_tmResetTime.load(std::memory_order_acquire));
}

tVoid cStreamClock::Reset()
{
    const tNanoSeconds tmOld =
        static_cast<const flash::IReferenceClock::IClock*>(this)->GetTimeNs();
    // A sink's failure does not stop the reset.
    SendResetBeginEvent(tmOld, tNanoSeconds(0));
    m_tmResetTime.store(get_time().nCount, std::memory_order_release);
    SendResetEndEvent(tmOld, tNanoSeconds(0));
}

tResult cStreamClock::RuntimeHook(const tHookInfo& i_sHookInfo,
                                  const dava::ant::iobject_ptr<dava::ant::IObject>&)
{
    if (i_sHookInfo.idHook == s_nHookRaiseBegins && i_sHookInfo.ui32Param1 == s_ui32RunLevelRunning)
    {
        Reset();
    }
    return ERR_NOERROR;
}

} // namespace ant
} // namespace services
} // namespace vexo
