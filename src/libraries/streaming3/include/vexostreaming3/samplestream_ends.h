// The writer and reader ends that opening a sample stream hands out. The
// writer end queues items without locking; a flush of the stream resource
// takes them to the reader ends, which queue them per flush (PushRead) or
// hand each one to the reader's push sink at once (Push).
#ifndef VEXOSTREAMING3_SAMPLESTREAM_ENDS_H
#define VEXOSTREAMING3_SAMPLESTREAM_ENDS_H

#include <vexostreaming3/named_graph_object.h>
#include <vexostreaming3/sample.h>
#include <vexostreaming3/samplestream_intf.h>
#include <vexostreaming3/samplestream_resource.h>
#include <vexostreaming3/streamitem.h>

#include <vexo_dava/object.h>
#include <vexo_util/core/lock_free_queue.h>
#include <vexo_util/core/string.h>

#include <atomic>
#include <cstddef>
#include <memory>
#include <typeinfo>
#include <vector>

namespace vexo
{
namespace streaming
{
namespace ant
{

/// Adds @p nItems to a stream's count of flushed items. Only flushes count,
/// and they hold the flush lock: no read-modify-write.
inline tVoid add_flushed_items(std::atomic<tUInt64>& nItemCount, tUInt64 nItems)
{
    nItemCount.store(nItemCount.load(std::memory_order_relaxed) + nItems, std::memory_order_relaxed);
}

class cInternalOutStream : public dava::catwo::object<ISampleOutStream, named_graph_object<INamedGraphObject>>
{
public:
    /// Throws ERR_NOT_IMPL for AsyncQueue; other unknown modes only warn.
    cInternalOutStream(const std::shared_ptr<cSharedResource>& pResource,
                       ISampleStreamAccess::tMode ui32Mode,
                       std::size_t szQueueSize,
                       const tChar* strSubStreamName);
    ~cInternalOutStream() override;

    ISampleStreamAccess::tMode GetMode() const override;
    tResult Flush() override;
    tResult Write(const dava::ant::iobject_ptr<const ISample>& pSample) override;
    tResult Write(const dava::ant::iobject_ptr<const IStreamType>& pStreamType) override;
    tResult SetStreamError(const tResult& oError) override;

    tResult Flush(tTimeStamp tmTime);
    /// Write(pSample) without a call through the table, for the sample
    /// writer: the usual write inline (a cSample into an open end without
    /// a filter), all else out of line.
    tResult WriteSample(const dava::ant::iobject_ptr<const ISample>& pSample);
    const std::shared_ptr<cSharedResource>& GetResource() const { return m_pResource; }
    /// The items written since the last flush; popped only under the
    /// stream's flush lock.
    vexo_util::lock_free_queue<cWriterStreamItem>& GetQueue() { return m_oQueue; }

    /**
     * Filters by @p strSubStreamName from now on (empty: no filter). The
     * last type written is resolved again at once (a failure is a stream
     * error now); the result, the substream's type or without a filter the
     * written type itself, is queued by the writer's next write, ahead of
     * its sample. Any thread, also while another one writes.
     */
    tVoid SetSubStreamName(const tChar* strSubStreamName);

private:
    /// WriteSample's usual case: a plain pointer to a cSample into an open
    /// end without a filter, whose queue's claim wins at once. True when
    /// queued; false, with nothing done, for anything else.
    __attribute__((always_inline)) tBool QueueUsual(const dava::ant::iobject_ptr<const ISample>& pSample);
    /// QueueUsual's part once @p pObject, the sample of @p pSample, is known.
    template <typename POINTER>
    tBool QueueUsualFrom(const POINTER& pSample, const ISample* pObject);
    /// WriteSample's cases beside the usual one; a pointer to a sample seen
    /// as pointer to const goes the usual way from here.
    tResult WriteElse(const dava::ant::iobject_ptr<const ISample>& pSample);
    /// WriteSample's part while a filter is set or about to change.
    tResult WriteFiltered(const dava::ant::iobject_ptr<const ISample>& pSample, const ISample* pObject);
    /// Sets the last time of the stream's @p pResource and queues the
    /// sample, shared.
    tResult QueueSample(cSharedResource* pResource,
                        const dava::ant::iobject_ptr<const ISample>& pSample,
                        const ISample* pObject);
    /// Under m_oSubStreamMutex: what readers get of @p pStreamType, queued.
    tResult QueueFilteredType(const dava::ant::iobject_ptr<const IStreamType>& pStreamType);
    /// On the writing thread: queues the type of a filter change and
    /// switches the sample filter over to it.
    tVoid ApplyFilterChange();

    /// Sets or clears @p ui8Flag of the write word.
    tVoid SetFilterFlag(tUInt8 ui8Flag, tBool bSet);
    tBool HasFilterFlag(tUInt8 ui8Flag) const
    {
        return (WriteWord().load(std::memory_order_acquire) & ui8Flag) != 0;
    }

    /// What a sample's write reads of this end, in the queue's owner word
    /// on the line of the queue's tail word: the resource's address (null
    /// once the end lets its resource go) and the filter flags in the low
    /// bits, which an address of it leaves clear.
    std::atomic<tUInt64>& WriteWord() { return m_oQueue.OwnerWord(); }
    const std::atomic<tUInt64>& WriteWord() const { return m_oQueue.OwnerWord(); }

    // Flags of the write word: a substream filter is set; a change of the
    // filter waits for the writing thread. A sample without either reads
    // nothing else of the filter.
    static constexpr tUInt8 s_ui8Filtering = 1;
    static constexpr tUInt8 s_ui8ChangePending = 2;
    static constexpr tUInt64 s_nFilterFlags = s_ui8Filtering | s_ui8ChangePending;

    std::shared_ptr<cSharedResource> m_pResource;
    ISampleStreamAccess::tMode m_ui32Mode;
    // The filter name, the last type written, the pending change and the
    // queueing of types are guarded by m_oSubStreamMutex; samples read only
    // the atomics (a sample without a filter only the write word), and only
    // the writing thread queues.
    std::atomic<tBool> m_bSubStreamResolved{false};
    std::atomic<tUInt32> m_ui32SubStreamId{0};
    vexo_util::lock_free_queue<cWriterStreamItem> m_oQueue;
    vexo_util::cString m_strSubStreamName;
    dava::ant::object_ptr<const IStreamType> m_pLastWrittenType;
    std::mutex m_oSubStreamMutex;
    struct tFilterChange
    {
        dava::ant::object_ptr<const IStreamType> pType; ///< empty: the name did not resolve
        tBool bFiltering = false;
        tUInt32 ui32SubStreamId = 0;
    };
    tFilterChange m_sPendingChange;
};

class cInternalInStream : public dava::catwo::object<ISampleInStream, named_graph_object<INamedGraphObject>>
{
public:
    /**
     * PushRead and Push keep @p poPushEventSink. AsyncQueue throws
     * ERR_NOT_IMPL; any other mode throws ERR_INVALID_ARG, since such an end
     * would be drained outside the flush lock.
     */
    cInternalInStream(const std::shared_ptr<cSharedResource>& pSharedStreamResource,
                      ISampleStreamAccess::tMode ui32Mode,
                      std::size_t szQueueSize,
                      ISampleStream::IPushReadEventSink*& poPushEventSink);
    ~cInternalInStream() override;

    ISampleStreamAccess::tMode GetMode() const override;
    tResult SetStreamError(const tResult& oError) override;
    tResult Read(IStreamItem& oItem, tTimeStamp tmTimeOut) const override;

    /// Whether the end collects each batch for one sink run (else the sink
    /// runs per item).
    tBool IsPushRead() const { return m_ui32Mode == ISampleStreamAccess::PushRead; }

    tVoid Store(tTimeStamp tmTime, const cStreamItem& oItem);
    /// The same for the flush's last reader end: the item moves in.
    tVoid Store(tTimeStamp tmTime, cStreamItem&& oItem);
    tVoid Push(tTimeStamp tmTime, const IStreamItem& oItem) const;
    tVoid Flush(tTimeStamp tmTime);
    /**
     * The flush of a PushRead end over the stream's batch, @p pBatch up to
     * @p pBatchEnd, which all its reader ends read in place: runs the sink
     * once, during which Read hands out the batch's items in order. With @p bTakeOver (no reader end reads
     * the batch after this one) Read moves them out instead of sharing them. For PushRead
     * ends only (the stream lists them apart).
     */
    tVoid Flush(tTimeStamp tmTime, cWriterStreamItem* pBatch, cWriterStreamItem* pBatchEnd, tBool bTakeOver)
    {
        if (m_poPushForward == nullptr)
        {
            return;
        }
        m_pBatchNext = pBatch;
        m_pBatchEnd = pBatchEnd;
        m_bTakeOver = bTakeOver;
        struct tBatchEnd
        {
            cInternalInStream& oEnd;
            ~tBatchEnd()
            {
                oEnd.m_pBatchNext = nullptr;
                oEnd.m_pBatchEnd = nullptr;
            }
        } oBatchEnd{*this};
        m_poPushForward->Run(tmTime, base::ant::IRunnable::RUN_PUSH, nullptr, 0);
    }
    /**
     * The flush of a PushRead end that is the stream's only reader: takes
     * what @p oQueue holds now (TakePushed) and, when there is anything,
     * runs the sink once, during which Read moves those items straight out
     * of their nodes, in order; those the sink leaves are dropped. Adds how
     * many items the flush took, read or dropped, to the stream's
     * @p nItemCount however the flush ends; the caller holds the flush lock.
     * Defined where the stream flushes (inline there); LIBRARY_SINK as
     * HasLibrarySink says.
     */
    template <bool LIBRARY_SINK>
    tVoid FlushTaken(tTimeStamp tmTime,
                     vexo_util::lock_free_queue<cWriterStreamItem>& oQueue,
                     std::atomic<tUInt64>& nItemCount);
    /// Whether the sink is exactly the library's reader sink.
    tBool HasLibrarySink() const { return m_bLibrarySink; }
    /**
     * Reads every item left to this end, as Read until ERR_EMPTY would, and
     * hands each to @p fnLook as a plain item, for a sink that only looks
     * at the items: a batch flush's items are looked at in place, no count
     * taken for their samples (the ends that read the batch after this one
     * still find them); all others pass through @p oScratch, which holds
     * nothing afterwards.
     */
    template <typename FN>
    tVoid LookAtEach(cStreamItem& oScratch, FN&& fnLook) const
    {
        if (m_pBatchEnd != nullptr)
        {
            for (; m_pBatchNext != m_pBatchEnd; ++m_pBatchNext)
            {
                fnLook(static_cast<const cStreamItem&>(*m_pBatchNext));
            }
            return;
        }
        while (cInternalInStream::Read(oScratch, 0).IsOk())
        {
            fnLook(static_cast<const cStreamItem&>(oScratch));
        }
        oScratch = cStreamItem();
    }
    /// Leaves the stream's reader list and forgets the sink: no later flush
    /// reaches the reader that opened this end, whoever still holds it.
    tVoid Detach();
    /// During a FlushTaken whose take was not found empty yet: moves its
    /// next item into the plain @p oItem, as Read would; false when none
    /// is left.
    tBool ReadTakenInto(cStreamItem& oItem) const
    {
        return CountTaken(
            m_pTaken->PopTakenAtHead([&oItem](cWriterStreamItem& oNodeItem) { oItem.TakeFrom(oNodeItem); }) ||
            PopTakenInto(oItem));
    }
    /// Counts a read of the take that found an item (@p bRead). After a
    /// read that found none, or after the take's last item, the take is
    /// drained, final for this flush. Whether there was an item.
    tBool CountTaken(tBool bRead) const
    {
        if (!bRead)
        {
            m_bTakenEmpty = true;
            return false;
        }
        ++m_nTakenRead;
        if (!m_pTaken->HasTaken())
        {
            m_bTakenEmpty = true;
        }
        return true;
    }
    /// During a FlushTaken: whether the take holds nothing more.
    tBool IsTakenDrained() const { return m_bTakenEmpty; }
    /// Whether Read would answer ERR_EMPTY now, as its own first looks do:
    /// a sink that reads in a loop stops after the last item without that
    /// read. False may still be followed by ERR_EMPTY.
    tBool IsDrained() const
    {
        if (m_pBatchEnd != nullptr)
        {
            return m_pBatchNext == m_pBatchEnd;
        }
        if (m_pTaken != nullptr)
        {
            return m_bTakenEmpty;
        }
        return m_nReadIndex >= m_oReaderQueue.size();
    }

private:
    // Read from each of its three sources; each keeps its common case short
    // and hands items of other classes to CopyOut.
    /// During a batch flush, which has an item left.
    tResult ReadBatch(IStreamItem& oItem) const;
    /// ReadBatch into a plain item that shares the batch's item; inline in Read.
    tResult ShareBatch(cStreamItem& oItem) const;
    /// ReadTakenInto beyond the take's head segment: the whole pop, out of
    /// line.
    tBool PopTakenInto(cStreamItem& oItem) const;
    /// During a FlushTaken: whether an item was read. Its usual case (a
    /// plain item, the next one at the take's head) lets the item's old
    /// sample go last; all else goes to ReadTakenElse.
    tBool ReadTaken(IStreamItem& oItem) const;
    tBool ReadTakenElse(IStreamItem& oItem) const;
    /// From the end's own queue, which has an item left.
    tResult ReadQueued(IStreamItem& oItem) const;
    /// Hands @p oSource to an item of another class through its setters;
    /// with @p bEmpty the source lets its content go afterwards.
    static tVoid CopyOut(cStreamItem& oSource, IStreamItem& oDest, tBool bEmpty);
    /// Moves @p oSource into a plain item (the batch's last reader).
    static tVoid MoveOut(cStreamItem& oSource, cStreamItem& oDest);
    /// ReadTaken into an item of another class; false when none is left.
    static tBool ReadTakenThroughSetters(vexo_util::lock_free_queue<cWriterStreamItem>& oQueue, IStreamItem& oItem);
    /// Drops what a FlushTaken's sink left; how many items that were.
    static tUInt64 DropTaken(vexo_util::lock_free_queue<cWriterStreamItem>& oQueue);

    // What a flush and every Read during it use, in a row (41 bytes) from
    // a 16-byte boundary: a FlushTaken's words in the first 32 bytes, a
    // batch flush's in the last 25. While a FlushTaken runs the sink: the
    // queue, how many items Read took out of it, whether Read found it
    // empty. Whether the sink is the library's. The sink. While a batch
    // flush runs it: the end of the stream's batch (null outside; Read asks
    // it first), its next item, whether its items may move out.
    alignas(16) vexo_util::lock_free_queue<cWriterStreamItem>* m_pTaken = nullptr;
    mutable tUInt32 m_nTakenRead = 0;
    mutable tBool m_bTakenEmpty = false;
    // The sink is exactly the library's reader sink: FlushTaken runs its
    // push inline.
    tBool m_bLibrarySink = false;
    ISampleStream::IPushReadEventSink* m_poPushForward = nullptr;
    cWriterStreamItem* m_pBatchEnd = nullptr;
    mutable cWriterStreamItem* m_pBatchNext = nullptr;
    tBool m_bTakeOver = false;
    ISampleStreamAccess::tMode m_ui32Mode;
    std::shared_ptr<cSharedResource> m_pStreamResources;
    // Items of the current flush from m_nReadIndex on; cleared, not freed,
    // so a warm reader end queues without touching the heap.
    mutable std::vector<cStreamItem> m_oReaderQueue;
    mutable std::size_t m_nReadIndex = 0;
};

// Inline: the sample writer writes every sample with it.
inline tResult cInternalOutStream::QueueSample(cSharedResource* pResource,
                                               const dava::ant::iobject_ptr<const ISample>& pSample,
                                               const ISample* pObject)
{
    pResource->SetLastTime(pObject->GetTime());
    // Shares the sample straight into the queue's item.
    return m_oQueue.PushFilled(
        [&pSample, pObject](cWriterStreamItem& oNodeItem) noexcept { oNodeItem.FillSample(pSample, pObject); });
}

inline tBool cInternalOutStream::QueueUsual(const dava::ant::iobject_ptr<const ISample>& pSample)
{
    // Reads the fields of a plain pointer (its getters are final), one
    // word of the end for resource and flags, and the time of a cSample in
    // place: no call, so no frame to speak of.
    using tPlainPtr = dava::ant::object_ptr<const ISample>;
    if (&typeid(pSample) != &typeid(tPlainPtr))
    {
        return false;
    }
    const tPlainPtr& pPlain = static_cast<const tPlainPtr&>(pSample);
    return QueueUsualFrom(pPlain, pPlain.Get());
}

template <typename POINTER>
__attribute__((always_inline)) inline tBool cInternalOutStream::QueueUsualFrom(const POINTER& pSample,
                                                                               const ISample* pObject)
{
    const tUInt64 nWord = WriteWord().load(std::memory_order_acquire);
    tTimeStamp tmTime;
    if (pObject == nullptr || (nWord & s_nFilterFlags) != 0 || nWord == 0 ||
        !cSample::ReadTimeInPlace(*pObject, tmTime))
    {
        return false;
    }
    reinterpret_cast<cSharedResource*>(nWord)->SetLastTime(tmTime);
    // The queue hands its items to a fill empty: a pop moves a writer
    // item's content out.
    return m_oQueue.TryPushFilled(
        [&pSample, pObject](cWriterStreamItem& oNodeItem) noexcept { oNodeItem.FillEmptySample(pSample, pObject); });
}

inline tResult cInternalOutStream::WriteSample(const dava::ant::iobject_ptr<const ISample>& pSample)
{
    if (QueueUsual(pSample))
    {
        return ERR_NOERROR;
    }
    return WriteElse(pSample);
}

} // namespace ant
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_SAMPLESTREAM_ENDS_H
