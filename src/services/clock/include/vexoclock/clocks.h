// The three clocks that the reference clock service creates: "vexo" (the
// default main clock), "system" (the default stream clock) and
// "vexo_stream", a stream time that restarts at 0 whenever the runtime
// rises to RL_Running. All read get_time anew on every call, on any thread,
// without lock; only "vexo_stream" sends events.
#ifndef VEXOCLOCK_CLOCKS_H
#define VEXOCLOCK_CLOCKS_H

#include <vexosystemsdk/base_clock.h>

#include <vexostreaming3/reference_clock_intf.h>

#include <vexobase/nanoseconds.h>
#include <vexobase/string_intf.h>

#include <vexo_dava/interfaces/runtime_intf.h>
#include <vexo_dava/object.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <atomic>

namespace vexo
{
namespace services
{
namespace ant
{

/// "vexo": the system time.
class cVEXOClock
    : public dava::catwo::object<ant::IReferenceClock::IClock, flash::IReferenceClock::IClock>
{
public:
    cVEXOClock() = default;

    tResult GetName(base::ant::IString&& o_strName) const override;
    tTimeStamp GetTime() const override;
    base::flash::tNanoSeconds GetTimeNs() const override;
};

/// "system": the same time as "vexo" under another name.
class cSystemClock
    : public dava::catwo::object<ant::IReferenceClock::IClock, flash::IReferenceClock::IClock>
{
public:
    cSystemClock() = default;

    tResult GetName(base::ant::IString&& o_strName) const override;
    tTimeStamp GetTime() const override;
    base::flash::tNanoSeconds GetTimeNs() const override;
};

/**
 * "vexo_stream": the system time minus the system time of its last reset.
 * It registers itself as a runtime hook with the process's runtime and
 * resets itself at the start of every rise to RL_Running (hook 16, level
 * 5), on the thread that changes the run level: reset-begin, the new
 * offset, reset-end, both events with the stream time before and 0.
 */
class cStreamClock : public system::flash::cBaseClock, public dava::ant::IRuntimeHook
{
public:
    cStreamClock();
    ~cStreamClock() override;

    base::flash::tNanoSeconds GetTimeNs() const override;

    tVoid Reset();

    tResult RuntimeHook(const tHookInfo& i_sHookInfo,
                        const dava::ant::iobject_ptr<dava::ant::IObject>& i_pObject) override;

private:
    /// The runtime the hook is registered with; null when none was there.
    dava::ant::IRuntime* m_pRuntime = nullptr;
    /// Nanoseconds; written by Reset while other threads read it.
    std::atomic<tInt64> m_tmResetTime{0};
};

} // namespace ant
} // namespace services
} // namespace vexo

#endif // VEXOCLOCK_CLOCKS_H
