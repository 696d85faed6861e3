// The system status source: a streaming source of the streaming graph that,
// while it streams, writes one tSystemStatus sample every "update_interval"
// microseconds (default 1000000) to its output pin "system_status" and
// triggers the pin, so that a recorder can record how loaded the machine
// was. A kernel timer named "<full name>::update_timer" on the framework
// clock calls Update; the first sample comes one interval after the start,
// stamped with the reference clock's stream time that the trigger also
// gets. An interval of 0 or less streams without samples.
//
// Creation needs the reference clock service and fails with the runtime's
// error without it; streaming needs the kernel service for the timer
// ("Unable to create update timer" otherwise).
//
// Threads: Update runs on the kernel's timer thread, the state changes on
// the thread that changes the graph's state. StopStreaming (and the
// destructor) stop the timer, waiting for a running Update, before the
// pins go inactive.
#ifndef VEXOSYSTEMSTATUS_SYSTEM_STATUS_SOURCE_H
#define VEXOSYSTEMSTATUS_SYSTEM_STATUS_SOURCE_H

#include <vexosystemstatus/system_status.h>

#include <vexofiltersdk/sample_streaming_source.h>

#include <vexosystemsdk/kernel_intf.h>
#include <vexosystemsdk/kernel_timer.h>

#include <vexostreaming3/reference_clock_intf.h>
#include <vexostreaming3/samplewriter_flash.h>

#include <vexobase/property_variable.h>

#include <vexo_dava/class_info.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>
#include <vexo_util/sys/cpu_usage.h>

namespace vexo
{
namespace system_status
{

class cSystemStatusSource : public filter::hollow::cSampleStreamingSource
{
public:
    VEXO_DAVA_CLASS_INFO(cSystemStatusSource, "system_status_input.streaming_source.vexo.cid",
                         "System Status Input");
    VEXO_DAVA_CLASS_DEPENDENCIES(cSystemStatusSource,
                                 dava::ant::require_interface<services::giant::IReferenceClock>,
                                 dava::ant::require_interface<services::devil::IKernel>);

    /// The property, the texts, the pin and the reference clock; throws
    /// the runtime's failure when no object offers the clock.
    cSystemStatusSource();
    /// Stops the timer, waiting for a running Update.
    ~cSystemStatusSource() override;

    /// The pins active, then the timer over the interval read now.
    tResult StartStreaming() override;
    /// The timer stopped, then the pins inactive.
    tResult StopStreaming() override;

    /**
     * One sample at the stream time, written and triggered; write and
     * trigger failures are left to the next tick. A sample that cannot be
     * allocated or locked is not written: the tick is skipped and its
     * failure returned.
     */
    tResult Update();
    /// The figures now; the CPU figures since the previous call (or the
    /// construction). Not for concurrent use.
    tSystemStatus GetSystemStatus();

private:
    base::hollow::property_variable<tInt64> m_nUpdateInterval = 1000000;
    system::kernel_timer m_oUpdateTimer;
    dava::ant::object_ptr<services::giant::IReferenceClock> m_pClock;
    vexo_util::cCPUUsage m_oCPUUsage;
    /// The pin's writer, owned by the graph-object base.
    streaming::flash::cSampleWriter* m_pWriter = nullptr;
};

} // namespace system_status
} // namespace vexo

#endif // VEXOSYSTEMSTATUS_SYSTEM_STATUS_SOURCE_H
