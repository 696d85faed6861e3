// The item queue of the IPC sample sink: every pin pushes its stream types,
// samples and triggers, one transmit thread pops them in arrival order.
//
//     cQueue oQueue;
//     oQueue.Push(tQueueItem{tQueueItem::Trigger, nIndex, {}});   // any thread
//     tQueueItem oItem;
//     if (oQueue.Pop(oItem) == ERR_NOERROR) { ... }               // one thread
//
// Push never takes a lock while the popper is busy: only when the popper has
// said that it waits does a pusher take the mutex for a moment before it
// notifies, so that its wake-up cannot fall between the popper's last look
// and its wait.
#ifndef VEXOIPCSDK_IPC_SAMPLE_SINK_QUEUE_H
#define VEXOIPCSDK_IPC_SAMPLE_SINK_QUEUE_H

#include <vexostreaming3/streamitem.h>

#include <vexo_util/core/lock_free_queue.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace vexo
{
namespace ipc
{
namespace ant
{
namespace detail
{

/// One queued unit of work.
struct tQueueItem
{
    enum tKind : tUInt32
    {
        StreamItem = 0,
        Trigger = 1
    };

    tKind eKind = StreamItem;
    /// The sink's stream, in the order of its pins.
    tUInt64 nStreamIndex = 0;
    /// The sample or stream type; empty for a trigger.
    streaming::ant::cStreamItem oItem;
};

class cQueue : private vexo_util::lock_free_queue<tQueueItem>
{
public:
    /// How long Pop waits for an item.
    static constexpr std::chrono::milliseconds s_tmPopTimeout{100};

    /// Unbounded: a push without a free node makes a new one.
    cQueue();
    virtual ~cQueue();

    cQueue(const cQueue&) = delete;
    cQueue& operator=(const cQueue&) = delete;

    /// From any thread. A failure (no node could be made) queues nothing.
    tResult Push(tQueueItem&& oItem);

    /// From one thread only: the oldest item, or ERR_TIMEOUT when none came
    /// within s_tmPopTimeout. The queue keeps its copy of the item until the
    /// next pop.
    tResult Pop(tQueueItem& oItem);

    /// How many waits of Pop ran out of time so far.
    tUInt64 GetTimeoutCount() const;

    /// The items pushed and not yet popped; a push counts from before its
    /// item is visible, so the count never falls below what a pop can take.
    tSize GetSize() const;

protected:
    /// Called by Pop under its mutex after a try that found nothing, just
    /// before it waits: a seam for the tests of the wake-up.
    virtual tVoid BeforeWait() {}
    /// Called by Push once the item is in the queue, before it looks for a
    /// waiting popper: a seam for the tests of the wake-up and for the
    /// sink's watch of its backlog.
    virtual tVoid AfterPublish() {}

private:
    tBool TryPop(tQueueItem& oItem);

    std::mutex m_oMutex;
    std::condition_variable m_oWake;
    /// 1 while the popper waits: set, under the mutex, before its last try.
    std::atomic<tUInt32> m_nWaiting{0};
    std::atomic<tUInt64> m_nTimeouts{0};
    std::atomic<tSize> m_nSize{0};
};

} // namespace detail
} // namespace ant
} // namespace ipc
} // namespace vexo

#endif // VEXOIPCSDK_IPC_SAMPLE_SINK_QUEUE_H
