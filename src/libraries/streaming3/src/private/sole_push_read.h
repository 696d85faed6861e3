// The flush of a stream's only reader end, a PushRead one: inline in the
// stream's flush. When the end's sink is the library's own reader sink and
// that reader reads this end into its own queue, the items move from the
// writer's queue straight into the reader's nodes, without a call through
// the sink's table or the end's Read between.
#ifndef VEXOSTREAMING3_PRIVATE_SOLE_PUSH_READ_H
#define VEXOSTREAMING3_PRIVATE_SOLE_PUSH_READ_H

#include <vexostreaming3/samplereader.h>
#include <vexostreaming3/samplestream_ends.h>

namespace vexo
{
namespace streaming
{
namespace ant
{

inline tBool cDynamicSampleReaderQueue::PushTakenFrom(const cInternalInStream& oEnd)
{
    return PushReadBy(
        oEnd, [&oEnd](cStreamItem& oNodeItem) { return oEnd.ReadTakenInto(oNodeItem); },
        [&oEnd] { return oEnd.IsTakenDrained(); });
}

namespace detail
{

__attribute__((always_inline)) inline tVoid cPushReadSink::PushTaken(tTimeStamp tmTime, const cInternalInStream& oEnd) noexcept
{
    // As the reader's Push: its own queue and its published end, this one.
    const std::uintptr_t nEnd = m_oReader.m_nPushEnd.load(std::memory_order_acquire);
    cDynamicSampleReaderQueue* const pQueue = m_oReader.m_pOwnQueue.load(std::memory_order_relaxed);
    if (pQueue == nullptr || nEnd != (reinterpret_cast<std::uintptr_t>(&oEnd) | cSampleReader::s_nLibraryEnd))
    {
        // Nothing may be thrown out of a flush: the sink's own Run.
        cPushReadSink::Run(tmTime, base::ant::IRunnable::RUN_PUSH, nullptr, 0);
        return;
    }
    try
    {
        // The items after a lost one may still find a node.
        while (!pQueue->PushTakenFrom(oEnd))
        {
        }
    }
    catch (...)
    {
        // As the sink's Run, which turns it into a result nobody reads.
    }
}

} // namespace detail

// Inline: the flush of the only reader runs it on every trigger.
template <bool LIBRARY_SINK>
__attribute__((always_inline)) inline tVoid cInternalInStream::FlushTaken(
    tTimeStamp tmTime, vexo_util::lock_free_queue<cWriterStreamItem>& oQueue, std::atomic<tUInt64>& nItemCount)
{
    if (!oQueue.TakePushed())
    {
        return;
    }
    // Whatever the sink leaves, also when it throws, is dropped and counted
    // here: the next flush starts with the items written after this one
    // began.
    if constexpr (LIBRARY_SINK)
    {
        struct tTakenEnd
        {
            cInternalInStream& oEnd;
            vexo_util::lock_free_queue<cWriterStreamItem>& oQueue;
            std::atomic<tUInt64>& nItemCount;
            ~tTakenEnd()
            {
                oEnd.m_pTaken = nullptr;
                tUInt64 nTaken = oEnd.m_nTakenRead;
                // A sink that read to the end left nothing to look for.
                if (!oEnd.m_bTakenEmpty)
                {
                    nTaken += DropTaken(oQueue);
                }
                add_flushed_items(nItemCount, nTaken);
            }
        } oTakenEnd{*this, oQueue, nItemCount};
        m_nTakenRead = 0;
        m_bTakenEmpty = false;
        m_pTaken = &oQueue;
        // A PushRead end (the stream finds its sole end among those): the
        // mode needs no look. The sink is exactly that class (see the
        // constructor).
        static_cast<detail::cPushReadSink*>(m_poPushForward)->PushTaken(tmTime, *this);
    }
    else
    {
        // A sink of the end's own, run from the stream's own trigger: no
        // guard object, whose references would live in the trigger's frame.
        auto fnEndTaken = [this, &nItemCount]() __attribute__((always_inline))
        {
            // The queue is found again here: nothing of the take but the
            // end outlives the sink's run in the frame.
            const tUInt64 nTaken = m_bTakenEmpty ? m_nTakenRead : DropTaken(*m_pTaken) + m_nTakenRead;
            m_pTaken = nullptr;
            add_flushed_items(nItemCount, nTaken);
        };
        m_nTakenRead = 0;
        m_bTakenEmpty = false;
        m_pTaken = &oQueue;
        try
        {
            if (m_poPushForward != nullptr)
            {
                m_poPushForward->Run(tmTime, base::ant::IRunnable::RUN_PUSH, nullptr, 0);
            }
        }
        catch (...)
        {
            fnEndTaken();
            throw;
        }
        fnEndTaken();
    }
}

} // namespace ant
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_PRIVATE_SOLE_PUSH_READ_H
