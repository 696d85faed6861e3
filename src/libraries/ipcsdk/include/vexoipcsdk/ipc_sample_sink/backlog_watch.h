// The watch over the IPC sample sink's item queue. Nothing is ever dropped
// from the queue, so a client that stalls the transmit thread lets it grow:
// while it holds more items than the threshold (100,000), the watch warns
// through the sink's "ipc_error" handler, at most once per period (5 s);
// once it has drained after a warning, it logs that once at info level.
//
//     cBacklogWatch oWatch;
//     oWatch.SetReporter("graph.sink", pErrorHandler);   // before streaming
//     oWatch.Observe(oQueue.GetSize());                  // any thread
//
// Observe costs one comparison while the queue is below the threshold and
// not draining from a warning; only then does it read the clock or lock.
#ifndef VEXOIPCSDK_IPC_SAMPLE_SINK_BACKLOG_WATCH_H
#define VEXOIPCSDK_IPC_SAMPLE_SINK_BACKLOG_WATCH_H

#include <vexoipcsdk/ipc_sample_sink/queue.h>

#include <vexobase/error_handling_intf.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_util/core/types.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>

namespace vexo
{
namespace ipc
{
namespace ant
{
namespace detail
{

class cBacklogWatch
{
public:
    /// The time the period is measured in; any monotonic origin.
    typedef std::function<std::chrono::nanoseconds()> tClock;

    static constexpr tSize s_nDefaultThreshold = 100000;
    static constexpr std::chrono::seconds s_tmDefaultPeriod{5};

    /// The defaults over the steady clock.
    cBacklogWatch();

    cBacklogWatch(const cBacklogWatch&) = delete;
    cBacklogWatch& operator=(const cBacklogWatch&) = delete;

    /// Replaces threshold, period and clock; not while Observe may run.
    tVoid Configure(tSize nThreshold, std::chrono::nanoseconds tmPeriod, tClock fnClock);

    /// Whom the warnings go to and the name the info line carries; an
    /// empty handler keeps the watch silent.
    tVoid
    SetReporter(const std::string& strName,
                const dava::ant::object_ptr<base::elasto::IErrorHandling::IErrorHandler>& pHandler);

    /// The queue's size as one of its users sees it: above the threshold a
    /// warning when the period since the last one has passed; 0 after a
    /// warning the info line, once.
    tVoid Observe(tSize nSize);

private:
    tVoid Warn(tSize nSize);
    tVoid ReportDrained();

    tSize m_nThreshold = s_nDefaultThreshold;
    std::chrono::nanoseconds m_tmPeriod = s_tmDefaultPeriod;
    tClock m_fnClock;
    /// Clock time from which the next warning may come.
    std::atomic<tInt64> m_nNextWarning;
    /// A warning was given and the queue has not drained since.
    std::atomic<tBool> m_bWarned{false};
    /// Guards the reporter and orders warnings against the drained line.
    std::mutex m_oMutex;
    std::string m_strName;
    dava::ant::object_ptr<base::elasto::IErrorHandling::IErrorHandler> m_pHandler;
};

/// The sink's queue: every push shows the watch the new size.
class cWatchedQueue : public cQueue
{
public:
    /// @p oWatch outlives the queue.
    explicit cWatchedQueue(cBacklogWatch& oWatch);
    ~cWatchedQueue() override;

protected:
    tVoid AfterPublish() override;

private:
    cBacklogWatch& m_oWatch;
};

} // namespace detail
} // namespace ant
} // namespace ipc
} // namespace vexo

#endif // VEXOIPCSDK_IPC_SAMPLE_SINK_BACKLOG_WATCH_H
