/*
 * Turns one pin's triggers and stream items into entries of a queue shared with other streams,
 * each tagged with the stream's index. The queue is held by bare pointer, so it must outlive the
 * calls of Run and Push.
 */
#include <vexoipcsdk/ipc_sample_sink/queue_adapter.h>

namespace vexo
{
namespace ipc
{
namespace ant
{
namespace detail
{

cQueueAdapter::cQueueAdapter(cQueue& oQueue, size_t nStreamIndex)
    : m_pQueue(&oQueue), m_nStreamIndex(nStreamIndex)
{
}

cQueueAdapter::~cQueueAdapter() = default;

tResult cQueueAdapter::Run(tTimeStamp, base::ant::IRunnable::tActivationType, const tVoid*, tSize)
{
    tQueueItem oItem;
    oItem.eKind = tQueueItem::Trigger;
    oItem.nStreamIndex = m_nStreamIndex;
    return m_pQueue->Push(std::move(oItem));
}

tResult cQueueAdapter::Push(const streaming::ant::IStreamItem& oItem, tTimeStamp)
{
    tQueueItem oQueued;
    oQueued.eKind = tQueueItem::StreamItem;
    oQueued.nStreamIndex = m_nStreamIndex;
    oQueued.oItem = streaming::ant::cStreamItem(oItem);
    return m_pQueue->Push(std::move(oQueued));
}

// Leaves the queue alone, as it also holds other streams' items.
tVoid cQueueAdapter::Clear() {}

tResult cQueueAdapter::Pop(streaming::ant::IStreamItem&)
{
    return ERR_NOT_SUPPORTED;
}

} // namespace detail
} // namespace ant
} // namespace ipc
} // namespace vexo
