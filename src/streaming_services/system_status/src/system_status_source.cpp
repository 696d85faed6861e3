/*
 * Samples the load of the machine and of this process at a fixed interval and sends the figures
 * out through one pin. The constructor sets up the property, the pin writer and the clock;
 * StartStreaming then creates a timer that calls Update. Each tick takes the stream time, gathers
 * the figures with GetSystemStatus, wraps both into a sample, then writes and triggers it. The
 * timer thread shares the writer, the clock and the CPU counters with the object, so the timer has
 * to be stopped before any of these is taken down.
 */
#include <vexosystemstatus/system_status_source.h>

#include <vexomediadescription/media_description_type.h>

#include <vexostreaming3/output_sample_data.h>

#include <vexobase/nanoseconds.h>

#include <vexo_dava/exceptions.h>
#include <vexo_dava/interfaces/runtime_intf.h>
#include <vexo_dava/plugin_entry.h>
#include <vexo_util/sys/system.h>

#include <chrono>
#include <cstring>
#include <string>

namespace vexo
{
namespace system_status
{

namespace
{

// Used for both the pin and its description, which have to name the same pin.
constexpr const tChar* s_strPinName = "system_status";

// Adds the place of failure to a result. Callers pass their own __LINE__, because used in here it
// would give the line of this helper.
tResult annotated(const tResult& oResult, tInt32 nLine, const tChar* strFunction)
{
    return dava::kiwi::detail::annotate_result(oResult, __FILE__, nLine, strFunction, "");
}

} // namespace

cSystemStatusSource::cSystemStatusSource()
{
    m_nUpdateInterval.SetDescription(
        "refresh interval in microseconds to update sytem status information.");
    RegisterPropertyVariable("update_interval", m_nUpdateInterval);

    SetDescription("Use this Streaming Source to receive system status information as sample "
                   "data to be able to record them.");
    SetDescription(s_strPinName, "Provides samples containing the current system status.");
    SetHelpLink("$(VEXO_DIR)/doc/vexo_html/page_system_status.html#section_system_status");

    // The stream type carries the struct's name and its description, by which readers decode the
    // raw bytes. A change to tSystemStatus therefore needs the same change in the description.
    m_pWriter = CreateOutputPin<streaming::flash::cSampleWriter>(
        s_strPinName, mediadescription::flash::create_vexo_default_stream_type(
                          g_strSystemStatusStruct, g_strSystemStatusDescription));

    // Checked before the lookup below dereferences it; the failure is thrown as a tResult, like
    // that of a failed lookup.
    if (_runtime == nullptr)
    {
        throw tResult(ERR_NOT_FOUND, "No object with the requested interface found: no runtime",
                      __LINE__, __FILE__, "cSystemStatusSource");
    }
    // Update uses m_pClock without a check, so construction must not succeed without a clock.
    const tResult oFound = _runtime->GetObject(m_pClock);
    if (oFound.IsFailed())
    {
        throw annotated(oFound, __LINE__, "cSystemStatusSource");
    }
}

cSystemStatusSource::~cSystemStatusSource()
{
    // Update uses the members below; the base's own steps come afterwards.
    m_oUpdateTimer.Stop();
}

tResult cSystemStatusSource::StartStreaming()
{
    try
    {
        // The base goes first so that the pins are active before a tick can write to them.
        const tResult oStarted = cSampleStreamingSource::StartStreaming();
        if (oStarted.IsFailed())
        {
            return annotated(oStarted, __LINE__, "StartStreaming");
        }
        // Read once per start: a change of the property while streaming takes effect at the next
        // start.
        const tInt64 nInterval = m_nUpdateInterval;
        if (nInterval <= 0)
        {
            return ERR_NOERROR;
        }
        const std::string strName = GetFullName() + "::update_timer";
        // The interval is passed both as the delay to the first tick and as the period. With the
        // default of 1000000 microseconds, the first sample comes after one second and then one
        // each second.
        m_oUpdateTimer = system::kernel_timer(strName.c_str(), nInterval, nInterval,
                                              &cSystemStatusSource::Update, this);
        if (!m_oUpdateTimer.Stoppable())
        {
            return tResult(ERR_UNEXPECTED, "Unable to create update timer", __LINE__, __FILE__,
                           "StartStreaming");
        }
        return ERR_NOERROR;
    }
    catch (...)
    {
        return dava::kiwi::detail::current_exception_to_result(__FILE__, __LINE__,
                                                               "StartStreaming");
    }
}

tResult cSystemStatusSource::StopStreaming()
{
    // Has to precede the base call, so that no tick writes to a pin that is being deactivated.
    m_oUpdateTimer.Stop();
    return cSampleStreamingSource::StopStreaming();
}

tResult cSystemStatusSource::Update()
{
    // Taken once, so that the sample and its trigger carry exactly the same time.
    const base::flash::tNanoSeconds tmNow = m_pClock->GetStreamTimeNs();
    // Also moves the CPU measurement on: if the sample cannot be made below, the next tick's load
    // covers only the time since this call.
    const tSystemStatus sStatus = GetSystemStatus();
    dava::ant::object_ptr<const streaming::ant::ISample> pSample;
    try
    {
        streaming::flash::output_sample_data<tSystemStatus> oData(tmNow, sStatus);
        pSample = oData.Release();
    }
    catch (...)
    {
        // Nothing is written this tick; the next one tries again.
        return dava::kiwi::detail::current_exception_to_result(__FILE__, __LINE__, "Update");
    }
    // The sample has to be in the writer before the trigger, which is what announces it at the
    // same time.
    m_pWriter->Write(pSample);
    m_pWriter->ManualTrigger(tmNow);
    return ERR_NOERROR;
}

tSystemStatus cSystemStatusSource::GetSystemStatus()
{
    tSystemStatus sStatus;
    std::memset(&sStatus, 0, sizeof(sStatus));
    // Wall-clock time, unlike the stream time on the sample, so it can jump when the system time
    // is set. The cast is needed because the tick length of system_clock differs between
    // platforms.
    sStatus.nSystemTime =
        static_cast<tUInt64>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                 std::chrono::system_clock::now().time_since_epoch())
                                 .count());
    m_oCPUUsage.GetCurrent(sStatus.sCpuStatus.fUsageTotal, sStatus.sCpuStatus.fUsageProcess);

    tMemoryStatus& sMemory = sStatus.sMemoryStatus;
    sMemory.nPhysicalMemoryTotal = vexo_util::cSystem::GetPhysicalMemoryTotal();
    sMemory.nPhysicalMemoryUsed = vexo_util::cSystem::GetPhysicalMemoryUsed(false);
    sMemory.nPhysicalMemoryUsedByProcess = vexo_util::cSystem::GetPhysicalMemoryUsedByMe();
    sMemory.nVirtualMemoryTotal = vexo_util::cSystem::GetVirtualMemoryTotal();
    sMemory.nVirtualMemoryUsed = vexo_util::cSystem::GetVirtualMemoryUsed();
    sMemory.nVirtualMemoryUsedByProcess = vexo_util::cSystem::GetVirtualMemoryUsedByMe();
    // It always succeeds, with the allocator's plain statistics at worst.
    vexo_util::cSystem::GetMallocInfo(sMemory.nMallocTotal, sMemory.nMallocFree,
                                      sMemory.nMallocUsed);
    return sStatus;
}

} // namespace system_status
} // namespace vexo
