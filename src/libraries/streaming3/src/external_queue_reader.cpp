/*
 * Passes each incoming stream item on to queues registered from outside instead of storing it. The
 * reader's internal queue is the wrapper, so registering at the reader reaches the set that Push
 * and Clear walk through. Queues are kept as plain pointers and not owned: each must be
 * unregistered before it is destroyed.
 */
#include <vexostreaming3/external_queue_reader.h>

#include <vexo_dava/exceptions.h>

namespace vexo
{
namespace streaming
{
namespace flash
{

namespace
{

constexpr const tChar* s_strFile = "src/libraries/streaming3/src/external_queue_reader";

} // namespace

tVoid cExternalQueuesWrapper::RegisterExternalQueue(ant::ISampleReaderQueue* pQueue)
{
    m_setQueues.insert(pQueue);
}

tVoid cExternalQueuesWrapper::UnregisterExternalQueue(ant::ISampleReaderQueue* pQueue)
{
    m_setQueues.erase(pQueue);
}

tResult cExternalQueuesWrapper::Push(const ant::IStreamItem& oItem, tTimeStamp tmTime)
{
    try
    {
        for (ant::ISampleReaderQueue* pQueue : m_setQueues)
        {
            // The first failure ends the loop: queues visited before it already have the item, the
            // rest don't get it.
            const tResult oPushed = pQueue->Push(oItem, tmTime);
            if (oPushed.IsFailed())
            {
                return dava::kiwi::detail::annotate_result(oPushed, s_strFile, __LINE__, "Push", "");
            }
        }
        return ERR_NOERROR;
    }
    catch (...)
    {
        return dava::kiwi::detail::current_exception_to_result(s_strFile, __LINE__, "Push");
    }
}

tVoid cExternalQueuesWrapper::Clear()
{
    for (ant::ISampleReaderQueue* pQueue : m_setQueues)
    {
        pQueue->Clear();
    }
}

tResult cExternalQueuesWrapper::Pop(ant::IStreamItem&)
{
    // Nothing is stored here, so there is never an item to hand out; items go to the registered
    // queues.
    return ERR_EMPTY;
}

tVoid cExternalQueueSampleReader::RegisterExternalQueue(ant::ISampleReaderQueue* pQueue)
{
    InternalQueue().RegisterExternalQueue(pQueue);
}

tVoid cExternalQueueSampleReader::UnregisterExternalQueue(ant::ISampleReaderQueue* pQueue)
{
    InternalQueue().UnregisterExternalQueue(pQueue);
}

} // namespace flash
} // namespace streaming
} // namespace vexo
