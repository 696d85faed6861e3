// The thread of one stream provider: the stream's delivery thread hands it
// stream items, which reach the callback one at a time, in arrival order,
// on the worker's own thread.
//
//     cSampleStreamWorker oWorker([](const IStreamItem& oItem) { ... }, "graph/stream");
//     oWorker.EnqueueInput(oItem);           // any thread, never waits for the callback
//
// The hand-off is a lock-free queue. While the callback falls behind, at most
// s_nQueueLimit items wait: samples beyond are dropped (stream types never),
// counted, and the first drop is logged as a warning naming the stream. The
// destructor stops the thread and drops what is still queued.
#ifndef VEXOMEDIADESCRIPTIONSERVICE_SAMPLE_STREAM_WORKER_H
#define VEXOMEDIADESCRIPTIONSERVICE_SAMPLE_STREAM_WORKER_H

#include <vexostreaming3/streamitem.h>
#include <vexostreaming3/streamitem_intf.h>

#include <vexo_util/core/lock_free_queue.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/types.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace vexo
{
namespace services
{
namespace ant
{

class cSampleStreamWorker
{
public:
    typedef std::function<tVoid(const streaming::ant::IStreamItem&)> tCallback;

    /// Queued items beyond which samples are dropped.
    static constexpr tInt64 s_nQueueLimit = 1024;

    /// The queue element: assigning moves the content, so a node that the
    /// queue recycles keeps no sample alive.
    class tInput : public streaming::ant::cStreamItem
    {
    public:
        tInput() = default;
        explicit tInput(const streaming::ant::IStreamItem& oItem) : cStreamItem(oItem) {}
        tInput& operator=(tInput&& oOther) noexcept
        {
            cStreamItem::operator=(std::move(static_cast<cStreamItem&>(oOther)));
            return *this;
        }
        tInput& operator=(tInput& oOther) noexcept { return *this = std::move(oOther); }
    };

    /**
     * Starts the thread. Throws ERR_UNEXPECTED "Unable to create media
     * description signal provider queue thread." when it does not start.
     * @p strStreamName names the stream in the log line of a drop.
     */
    explicit cSampleStreamWorker(tCallback fnCallback, const vexo_util::cString& strStreamName = "");
    ~cSampleStreamWorker();
    cSampleStreamWorker(const cSampleStreamWorker&) = delete;
    cSampleStreamWorker& operator=(const cSampleStreamWorker&) = delete;

    tVoid EnqueueInput(const streaming::ant::IStreamItem& oItem);

    /// Samples dropped at the queue limit so far.
    tUInt64 GetDroppedSamples() const { return m_nDropped.load(std::memory_order_relaxed); }
    /// Nothing queued and no callback under way.
    tBool IsIdle() const
    {
        // The depth first: the worker marks itself busy before it counts a
        // taken item down, so a depth of 0 makes that mark visible. Read the
        // other way round, an item taken between the two reads looks idle.
        return m_nDepth.load(std::memory_order_acquire) == 0 && !m_bBusy.load(std::memory_order_acquire);
    }
    /// The most items that waited at once.
    tInt64 GetPeakQueueDepth() const { return m_nPeakDepth.load(std::memory_order_relaxed); }

private:
    tVoid ProcessQueue();

    vexo_util::lock_free_queue<tInput> m_oQueue;
    std::condition_variable m_oWakeUp;
    std::mutex m_oMutex;
    tBool m_bRunning;
    std::thread m_oThread;
    tCallback m_fnCallback;
    vexo_util::cString m_strStreamName;
    std::atomic<tInt64> m_nDepth{0};
    std::atomic<tBool> m_bBusy{false};
    std::atomic<tInt64> m_nPeakDepth{0};
    std::atomic<tUInt64> m_nDropped{0};
};

} // namespace ant
} // namespace services
} // namespace vexo

#endif // VEXOMEDIADESCRIPTIONSERVICE_SAMPLE_STREAM_WORKER_H
