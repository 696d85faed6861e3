// The flush of the library's own stream's trigger, inline in the stream's
// Run: the flush lock and the flush to an only reader with a sink of its own
// run in the trigger's frame. The flush to several ends and the flush into
// the library's reader stay out of line.
#ifndef VEXOSTREAMING3_PRIVATE_TRIGGER_FLUSH_H
#define VEXOSTREAMING3_PRIVATE_TRIGGER_FLUSH_H

#include <vexostreaming3/samplestream_ends.h>
#include <vexostreaming3/samplestream_resource.h>

#include "sole_push_read.h"

#include <mutex>

namespace vexo
{
namespace streaming
{
namespace ant
{

__attribute__((always_inline)) inline tBool cSampleStreamResource::FlushSoleLocked(
    tTimeStamp tmTime, vexo_util::lock_free_queue<cWriterStreamItem>& oQueue)
{
    cInternalInStream* const pSole = m_oReaders.SolePushRead();
    if (pSole == nullptr || m_oReaders.Routed().load(std::memory_order_acquire))
    {
        return false;
    }
    // The only reader end, a PushRead one, and no routes: the end reads the
    // items straight out of the writer's queue, no batch between.
    if (pSole->HasLibrarySink())
    {
        FlushToLibrarySink(tmTime, *pSole, oQueue);
    }
    else
    {
        pSole->FlushTaken<false>(tmTime, oQueue, m_oReaders.ItemCount());
    }
    return true;
}

__attribute__((always_inline)) inline tResult cSampleStreamResource::FlushQueuesInline(tTimeStamp tmTime)
{
    // No guard object: the lock is found again from this, which the flush
    // keeps anyway.
    m_oReaders.Lock().lock();
    vexo_util::lock_free_queue<cWriterStreamItem>* pBatchQueue = nullptr;
    try
    {
        cInternalOutStream* const pWriter = m_oReaders.Writer().load(std::memory_order_acquire);
        if (pWriter != nullptr && __builtin_expect(!FlushSoleLocked(tmTime, pWriter->GetQueue()), 0))
        {
            pBatchQueue = &pWriter->GetQueue();
        }
    }
    catch (...)
    {
        UnlockFlush();
        throw;
    }
    if (pBatchQueue != nullptr)
    {
        return FlushBatchUnlocking(tmTime, *pBatchQueue);
    }
    m_oReaders.Lock().unlock();
    // Built here, after the flush: the caller sees it is no failure.
    return ERR_NOERROR;
}

} // namespace ant
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_PRIVATE_TRIGGER_FLUSH_H
