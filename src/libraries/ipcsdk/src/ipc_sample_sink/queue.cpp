#include <vexoipcsdk/ipc_sample_sink/queue.h>

#include <utility>

namespace vexo
{
namespace ipc
{
namespace ant
{
namespace detail
{

constexpr std::chrono::milliseconds cQueue::s_tmPopTimeout;

cQueue::cQueue() : lock_free_queue<tQueueItem>(0, true) {}

cQueue::~cQueue() = default;

tResult cQueue::Push(tQueueItem&& oItem)
{
    m_nSize.fetch_add(1, std::memory_order_relaxed);
    const tResult nResult = PushFilled([&oItem](tQueueItem& oNodeItem) {
        oNodeItem.eKind = oItem.eKind;
        oNodeItem.nStreamIndex = oItem.nStreamIndex;
        oNodeItem.oItem = std::move(oItem.oItem);
    });
    if (nResult.IsFailed())
    {
        m_nSize.fetch_sub(1, std::memory_order_relaxed);
        return nResult;
    }
    AfterPublish();
    // A read-modify-write, paired with the popper's exchange: either the
    // popper's exchange comes later and reads what this one wrote, and so its
    // try sees the item, or this one comes later and sees the popper waiting.
    if (m_nWaiting.fetch_or(0, std::memory_order_acq_rel) != 0)
    {
        // The popper holds the mutex from its last try until its wait lets
        // it go: once we have had it, the notification reaches a waiter.
        {
            std::lock_guard<std::mutex> oLock(m_oMutex);
        }
        m_oWake.notify_all();
    }
    return ERR_NOERROR;
}

tBool cQueue::TryPop(tQueueItem& oItem)
{
    if (lock_free_queue<tQueueItem>::Pop(&oItem) != ERR_NOERROR)
    {
        return false;
    }
    m_nSize.fetch_sub(1, std::memory_order_relaxed);
    return true;
}

tResult cQueue::Pop(tQueueItem& oItem)
{
    // While items wait, the popper needs neither the clock nor the mutex:
    // only a pusher that sees the waiting flag takes the mutex.
    if (TryPop(oItem))
    {
        return ERR_NOERROR;
    }
    const auto tmDeadline = std::chrono::steady_clock::now() + s_tmPopTimeout;
    std::unique_lock<std::mutex> oLock(m_oMutex);
    for (;;)
    {
        m_nWaiting.exchange(1, std::memory_order_acq_rel);
        if (TryPop(oItem))
        {
            m_nWaiting.store(0, std::memory_order_relaxed);
            return ERR_NOERROR;
        }
        BeforeWait();
        if (m_oWake.wait_until(oLock, tmDeadline) == std::cv_status::timeout)
        {
            m_nTimeouts.fetch_add(1, std::memory_order_relaxed);
            m_nWaiting.store(0, std::memory_order_relaxed);
            return TryPop(oItem) ? tResult(ERR_NOERROR) : tResult(ERR_TIMEOUT);
        }
    }
}

tUInt64 cQueue::GetTimeoutCount() const
{
    return m_nTimeouts.load(std::memory_order_relaxed);
}

tSize cQueue::GetSize() const
{
    return m_nSize.load(std::memory_order_relaxed);
}

} // namespace detail
} // namespace ant
} // namespace ipc
} // namespace vexo
