// Tells the user when the recorder's file writing falls behind. The
// recorder counts every item it puts into its queue and every item its
// processing thread takes out; every 5 s, on the kernel's timer thread, the
// watchdog judges how the queue length moved between the removals since the
// last check:
//
//     m_oWatchdog.Start("recorder::performance_watchdog");  // streaming starts
//     m_oWatchdog.QueueItemAdded();    // after each successful push, any thread
//     m_oWatchdog.QueueItemRemoved();  // per item, on the processing thread
//     m_oWatchdog.QueueItemsRemoved(n); // or n of them at once
//     m_oWatchdog.Stop();              // streaming stops
//
// A mean growth above 2 items per 100 removals gives a warning through an
// error handler ("recorder_error", action Log); the first check that keeps
// up after a warning logs at info level, every other check at dump level.
//
// The counting takes no lock and allocates nothing: the queued items are an
// atomic counter, the growth sum and sample count share one 64-bit atomic
// that a check reads and empties in one exchange.
#ifndef VEXORECORDER_PERFORMANCE_WATCHDOG_H
#define VEXORECORDER_PERFORMANCE_WATCHDOG_H

#include <vexosystemsdk/kernel_timer.h>

#include <vexobase/error_handling_intf.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <atomic>
#include <cstdint>

namespace vexo
{
namespace recorder
{

class cPerformanceWatchdog
{
public:
    /// The queue statistics. The processing thread writes the last length
    /// and the growth; the timer thread reads and resets them.
    struct tThreadQueueInfo
    {
        /// Items currently in the recorder's queue.
        std::atomic<tInt32> nQueuedItems{0};
        /// Items whose push succeeded, since construction (never reset).
        /// On the line of the queued items, which every push changes too,
        /// so that a push takes one line from the other pushers, not two.
        std::atomic<std::uint64_t> nPushedItems{0};
        /// Queue length right after the previous removal of this window; -1
        /// when there was none. Apart from the queued items, which every
        /// pushing thread changes, so that the processing thread keeps the
        /// line of the statistics to itself between two checks.
        alignas(64) std::atomic<tInt32> nLastLength{-1};
        /// Growth samples times 2^32 plus the growth sum, modulo 2^64: one
        /// fetch_add adds a sample, one exchange with 0 takes the window.
        std::atomic<std::uint64_t> nGrowth{0};
    };

    cPerformanceWatchdog() = default;
    /// Stops the timer, waiting for a running check.
    ~cPerformanceWatchdog();

    cPerformanceWatchdog(const cPerformanceWatchdog&) = delete;
    cPerformanceWatchdog& operator=(const cPerformanceWatchdog&) = delete;

    /// After every item put into the queue, on any thread.
    tVoid QueueItemAdded() { m_sQueueInfo.nQueuedItems.fetch_add(1, std::memory_order_relaxed); }
    /// After an item went into the queue, on any thread.
    tVoid QueueItemPushed() { m_sQueueInfo.nPushedItems.fetch_add(1, std::memory_order_relaxed); }
    /// The items pushed since construction.
    std::uint64_t GetPushedItems() const
    {
        return m_sQueueInfo.nPushedItems.load(std::memory_order_relaxed);
    }
    /// For every item taken out of the queue, on the processing thread.
    tVoid QueueItemRemoved();
    /**
     * @p nCount removals at once, on the processing thread, with one change
     * of the counter the pushers share instead of @p nCount: the same
     * counts and growth as @p nCount calls of QueueItemRemoved, since the
     * steps between removals add up to the change over all of them. Where
     * the group opens a window, its first removal opens it and the steps
     * among the others count as removals without pushes in between.
     */
    tVoid QueueItemsRemoved(tInt32 nCount);
    /// The items counted as queued now.
    tInt32 GetQueuedItems() const
    {
        return m_sQueueInfo.nQueuedItems.load(std::memory_order_relaxed);
    }

    /**
     * Makes the error handler with @p strName as its source, sets the
     * queued items to 0, clears the warning and starts the check timer
     * named @p strName (5 s period and delay, framework clock). A previous
     * timer is stopped first. A timer that cannot be made leaves the
     * watchdog silent. Always succeeds.
     */
    tResult Start(const tChar* strName);
    /// Stops the check timer; the counts and the handler stay. Always
    /// succeeds.
    tResult Stop();

    /// Forgets the removals of the current window.
    tVoid ResetQueueStat();
    /// The timer's check; also callable directly.
    tVoid CheckQueueGrowth();

private:
    tThreadQueueInfo m_sQueueInfo;
    /// Only the timer thread touches it while the timer runs.
    tBool m_bWarned = false;
    system::kernel_timer m_oTimer;
    dava::ant::object_ptr<base::elasto::IErrorHandling::IErrorHandler> m_pErrorHandler;
};

} // namespace recorder
} // namespace vexo

#endif // VEXORECORDER_PERFORMANCE_WATCHDOG_H
