#include <vexorecorder/performance_watchdog.h>

#include <vexobase/error_handler.h>

#include <vexo_util/core/string.h>
#include <vexo_util/std/log.h>

namespace vexo
{
namespace recorder
{
namespace
{

constexpr tTimeStamp s_tmCheckPeriod = 5000000;
/// Above this mean growth per removal the file writing falls behind.
constexpr double s_fMaxMeanGrowth = 0.02;
constexpr std::uint64_t s_nOneSample = std::uint64_t(1) << 32;

struct tGrowth
{
    std::int64_t nSamples;
    std::int64_t nSum;
};

/// The sum is the low half read as signed; what remains is samples * 2^32.
tGrowth unpack_growth(std::uint64_t nPacked)
{
    const std::int64_t nSum = static_cast<std::int32_t>(static_cast<std::uint32_t>(nPacked));
    const std::uint64_t nSamples = (nPacked - static_cast<std::uint64_t>(nSum)) >> 32;
    return {static_cast<std::int64_t>(nSamples), nSum};
}

} // namespace

cPerformanceWatchdog::~cPerformanceWatchdog()
{
    // Before the handler goes: a running check may still use it.
    m_oTimer = system::kernel_timer();
}

tVoid cPerformanceWatchdog::QueueItemRemoved()
{
    QueueItemsRemoved(1);
}

tVoid cPerformanceWatchdog::QueueItemsRemoved(tInt32 nCount)
{
    if (nCount <= 0)
    {
        return;
    }
    const tInt32 nLength =
        m_sQueueInfo.nQueuedItems.fetch_sub(nCount, std::memory_order_relaxed) - nCount;
    // Only this thread writes the last length but for the check's -1: a
    // reset between the load and the store lets the next removal count the
    // step from this one into the new window, which it is.
    const tInt32 nLast = m_sQueueInfo.nLastLength.load(std::memory_order_relaxed);
    m_sQueueInfo.nLastLength.store(nLength, std::memory_order_relaxed);
    // The first removal of a window has no step before it: of n removals
    // opening a window, n - 1 count, with the steps among them (unknown,
    // but adding up to the change over them) taken as equal.
    const tInt32 nSteps = nLast != -1 ? nCount : nCount - 1;
    if (nSteps == 0)
    {
        return;
    }
    const std::int64_t nChange = nLast != -1 ? static_cast<std::int64_t>(nLength) - nLast
                                             : static_cast<std::int64_t>(-(nCount - 1));
    // Modulo 2^64 a negative change borrows from the sample count, which
    // unpack_growth gives back.
    m_sQueueInfo.nGrowth.fetch_add(static_cast<std::uint64_t>(nSteps) * s_nOneSample +
                                       static_cast<std::uint64_t>(nChange),
                                   std::memory_order_relaxed);
}

tResult cPerformanceWatchdog::Start(const tChar* strName)
{
    const tChar* const strSource = strName != nullptr ? strName : "";
    // The old timer goes first: its name is free again and no check runs
    // while the handler is replaced.
    m_oTimer = system::kernel_timer();
    m_pErrorHandler = base::elasto::create_error_handler(
        strSource, "recorder_error", base::elasto::IErrorHandling::tAction::Log);
    m_sQueueInfo.nQueuedItems.store(0, std::memory_order_relaxed);
    m_bWarned = false;
    ResetQueueStat();
    m_oTimer = system::kernel_timer(strSource, s_tmCheckPeriod, s_tmCheckPeriod,
                                    &cPerformanceWatchdog::CheckQueueGrowth, this);
    return ERR_NOERROR;
}

tResult cPerformanceWatchdog::Stop()
{
    m_oTimer = system::kernel_timer();
    return ERR_NOERROR;
}

tVoid cPerformanceWatchdog::ResetQueueStat()
{
    m_sQueueInfo.nGrowth.store(0, std::memory_order_relaxed);
    m_sQueueInfo.nLastLength.store(-1, std::memory_order_relaxed);
}

tVoid cPerformanceWatchdog::CheckQueueGrowth()
{
    const tInt32 nQueued = m_sQueueInfo.nQueuedItems.load(std::memory_order_relaxed);
    // Takes the window and starts the next in one step; a removal between
    // the two resets may count into either window or be lost.
    const tGrowth sGrowth =
        unpack_growth(m_sQueueInfo.nGrowth.exchange(0, std::memory_order_relaxed));
    m_sQueueInfo.nLastLength.store(-1, std::memory_order_relaxed);
    if (sGrowth.nSamples == 0)
    {
        return;
    }

    const double fMeanGrowth =
        static_cast<double>(sGrowth.nSum) / static_cast<double>(sGrowth.nSamples);
    if (fMeanGrowth > s_fMaxMeanGrowth)
    {
        if (m_pErrorHandler)
        {
            m_pErrorHandler->Handle(tResult(
                ERR_OUT_OF_SYNC,
                vexo_util::cString::Format("The file writing thread is not able to keep up with "
                                           "the incoming data. There are currently %d items in "
                                           "the buffer.",
                                           nQueued)
                    .GetPtr(),
                __LINE__, __FILE__, "CheckQueueGrowth"));
        }
        m_bWarned = true;
    }
    else if (m_bWarned)
    {
        vexo_util::log::add_entry(
            vexo_util::log::Info,
            vexo_util::cString::Format("The file writing thread has catched up. There are "
                                       "currently %d item(s) in the buffer.",
                                       nQueued)
                .GetPtr(),
            VEXO_UTIL_LOG_SOURCE);
        m_bWarned = false;
    }
    else
    {
        vexo_util::log::add_entry(
            vexo_util::log::Dump,
            vexo_util::cString::Format("There are currently %d item(s) in the file writing buffer.",
                                       nQueued)
                .GetPtr(),
            VEXO_UTIL_LOG_SOURCE);
    }
}

} // namespace recorder
} // namespace vexo
