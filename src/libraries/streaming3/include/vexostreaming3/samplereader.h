// The older sample readers: registered with an input pin, they open the
// connected stream for reading, take the items of each flush into their own
// queue on the flushing thread and hand the samples out to their owner.
//
//     ant::sample_reader<ant::cDynamicSampleReaderQueue> oReader;
//     oReader.SetName("video");
//     pInPin->RegisterStreamer(oReader);
//     ...
//     while (oReader.ReadNextSample(pSample) == ERR_NOERROR) { ... }
#ifndef VEXOSTREAMING3_SAMPLEREADER_H
#define VEXOSTREAMING3_SAMPLEREADER_H

#include <vexostreaming3/sample_streamer.h>
#include <vexostreaming3/samplestream_intf.h>
#include <vexostreaming3/samplestreamer_intf.h>
#include <vexostreaming3/streamitem.h>

#include <vexobase/runnable.h>

#include <vexo_dava/object.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_util/core/lock_free_queue.h>
#include <vexo_util/core/spsc_queue.h>
#include <vexo_util/core/result.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <new>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace vexo
{
namespace streaming
{
namespace ant
{

class ISampleReaderQueue
{
public:
    virtual tResult Push(const IStreamItem& oItem, tTimeStamp tmTime) = 0;
    virtual tVoid Clear() = 0;
    virtual tResult Pop(IStreamItem& oItem) = 0;

protected:
    ~ISampleReaderQueue() = default;
};

class cSampleReader;
class cDynamicSampleReaderQueue;
class cInternalInStream;

namespace detail
{

/// The reader's push sink, handed to the stream as a plain pointer: a
/// runnable bound to RUN_PUSH whose Run is the reader's push; its Reset
/// resets the reader. It stores no function of its own (that of a runnable
/// would lie among the reader's fields every flush reads).
class cPushReadSink : public dava::catwo::object<base::ant::IRunnable, ISampleStream::IPushReadEventSink>
{
public:
    explicit cPushReadSink(cSampleReader& oReader) : m_oReader(oReader) {}

    /// ERR_INVALID_ARG for another activation type; an exception of the
    /// push comes back as a result.
    tResult Run(tTimeStamp tmTime, base::ant::IRunnable::tActivationType eActivation, const tVoid*, tSize) override;
    base::ant::IRunnable::tActivationType GetActivationType() const override
    {
        return base::ant::IRunnable::RUN_PUSH;
    }
    tResult Reset() override;
    /// The push of a flush of @p oEnd, its stream's only reader end, while
    /// the end hands out a taken part of the writer's queue (inline where
    /// the stream flushes): the reader's own queue reads that end straight
    /// into its nodes; anything else runs Run. Throws nothing.
    tVoid PushTaken(tTimeStamp tmTime, const cInternalInStream& oEnd) noexcept;

private:
    cSampleReader& m_oReader;
};

} // namespace detail

class cSampleReader : public sample_streamer<ISampleReader, cInPin>, public ISampleReaderQueue
{
public:
    typedef std::function<tResult(const dava::ant::iobject_ptr<const IStreamType>&)> tAcceptTypeCallback;
    typedef std::function<tResult(const tResult&)> tStreamErrorCallback;

    cSampleReader();
    explicit cSampleReader(ISampleStreamAccess::tMode eAccessMode);

    /// Always ERR_NOERROR, also when idle; queued items are dropped.
    tResult EndStreaming() override;
    tResult BeginStreaming(ISampleStream& oStream) override;
    /// Drops its reference to the reader end; a queue of a derived class is
    /// gone by now, so that class ends streaming in its own destructor.
    virtual ~cSampleReader();

    virtual tResult AcceptType(const dava::ant::iobject_ptr<const IStreamType>& pType);
    tResult GetNextSample(dava::ant::iobject_ptr<const ISample>& pSample);
    virtual tResult ReadNextSample(dava::ant::iobject_ptr<const ISample>& pSample);
    /// Drops the queued items and the last read type; the type validity stays.
    virtual tVoid Reset();

    using ISampleReaderQueue::Push;

    tResult SetStreamError(const tResult& oError);
    tResult HandleStreamError(tResult oError);
    tResult ProcessStreamItem(const IStreamItem& oItem);

    tVoid SetAcceptTypeCallback(const tAcceptTypeCallback& fnCallback);
    tVoid SetStreamErrorCallback(const tStreamErrorCallback& fnCallback);

    tResult GetLastType(dava::ant::iobject_ptr<const IStreamType>& pType) const;
    tResult GetSampleInStream(dava::ant::iobject_ptr<ISampleInStream>& pInStream) const;

protected:
    friend class detail::cPushReadSink;

    /// ReadNextSample up to the sample: the next accepted sample item into
    /// @p oItem, the types before it processed on the way.
    tResult ReadNextItem(cStreamItem& oItem);
    /// Runs on the flushing thread: moves the items of the reader end into
    /// the queue. Never waits for m_oReadLock (the flush holds the stream's
    /// reader-list lock, which BeginStreaming and EndStreaming wait for).
    tResult Push(tTimeStamp tmTime);
    /// Every item @p oEnd hands out through Push; the last failure, if any.
    tResult PushEach(const ISampleInStream& oEnd, tTimeStamp tmTime);

    /// m_nPushEnd: the end, with this bit when it is the library's own
    /// reader end (read without a virtual call, up to its last item).
    static constexpr std::uintptr_t s_nLibraryEnd = 1;
    /// m_nPushEnd's word for @p pEnd (may be null).
    static std::uintptr_t PushEndWord(ISampleInStream* pEnd);

    /// Takes the reader end away from the push path and drops it.
    tVoid ReleaseInStream();
    /// Whether an end is published; a read may ask it while another thread
    /// begins or ends the streaming.
    tBool IsStreaming() const noexcept
    {
        return m_nPushEnd.load(std::memory_order_acquire) != 0;
    }

    // The members a push or a read leaves alone come first; those every
    // push and read touch last, from the sink on, which starts a line:
    // with the last sample and the queue of the derived readers they fill
    // two lines.
    std::mutex m_oReadLock;
    tAcceptTypeCallback m_fnAcceptTypeCallback;
    tStreamErrorCallback m_fnStreamErrorCallback;
    dava::ant::object_ptr<const IStreamType> m_pLastReadStreamType;
    ISampleStreamAccess::tMode m_eAccessMode = ISampleStreamAccess::PushRead;
    /// Set in the destructor: the derived queue is gone, EndStreaming must
    /// not clear it.
    tBool m_bDestroying = false;
    /// Serialises the writers of m_pInStream and m_nPushEnd; GetSampleInStream
    /// copies m_pInStream under it too; the push and read paths never take it.
    mutable std::mutex m_oPushLock;
    dava::ant::object_ptr<ISampleInStream> m_pInStream;
    alignas(64) detail::cPushReadSink m_oPushSink;
    tBool m_bValidType = true;
    /// The end the push path reads (PushEndWord): m_pInStream once it is
    /// published, zero before that and from the start of its release. The
    /// flush that calls the sink keeps the end it finds here alive until the
    /// sink returns.
    std::atomic<std::uintptr_t> m_nPushEnd{0};
    /// The reader's own dynamic queue, which the push fills and the read
    /// empties directly, set before an end is published; null: every item
    /// and read goes through Push and Pop (a class derived from the reader
    /// may replace them).
    std::atomic<cDynamicSampleReaderQueue*> m_pOwnQueue{nullptr};
};

class cLastSampleReader : public cSampleReader
{
public:
    cLastSampleReader() = default;
    explicit cLastSampleReader(ISampleStreamAccess::tMode eAccessMode) : cSampleReader(eAccessMode) {}
    ~cLastSampleReader() override { m_pLastValidSample.Reset(); }

    tResult ReadNextSample(dava::ant::iobject_ptr<const ISample>& pSample) override;
    tVoid Reset() override;
    tResult GetLastSample(dava::ant::iobject_ptr<const ISample>& pSample) const;

protected:
    /// ReadNextSample of a streaming reader whose queue is @p oQueue, does
    /// all its popping and looked not empty: a queued sample moves on as
    /// the last one without an item in between; anything else takes the
    /// general path.
    tResult ReadNextSampleFrom(cDynamicSampleReaderQueue& oQueue, dava::ant::iobject_ptr<const ISample>& pSample);

    dava::ant::object_ptr<const ISample> m_pLastValidSample;

private:
    /// ReadNextSampleFrom past its usual case, the oldest item a sample and
    /// its type accepted.
    tResult ReadNextSampleElse(cDynamicSampleReaderQueue& oQueue, dava::ant::iobject_ptr<const ISample>& pSample);
};

/**
 * The unbounded reader queue. One flushing thread at a time pushes (under
 * the reader's push lock), so a queue of one producer serves. Pops and
 * clears may come from different threads (a BeginStreaming clears while the
 * filter reads), so they keep apart through guards of their own, which a
 * push never waits for; a pop takes no locked instruction for it. Items move out when popped, so a node that was popped
 * (and stays behind as the queue's dummy) keeps no sample alive.
 */
class cDynamicSampleReaderQueue : public ISampleReaderQueue
{
public:
    cDynamicSampleReaderQueue() = default;

    /// ERR_MEMORY when no node can be had; the item is lost then.
    tResult Push(const IStreamItem& oItem, tTimeStamp tmTime) override;
    /// Push of the items @p oEnd hands out, each read straight into its
    /// node, until the end has none left (true), or until one is lost for
    /// want of a node (false; the items after it stay in the end).
    tBool PushFrom(const ISampleInStream& oEnd);
    /// The same for the library's own reader end: no virtual call, and no
    /// read after the end's last item.
    tBool PushFrom(const cInternalInStream& oEnd);
    tVoid Clear() override;
    tResult Pop(IStreamItem& oItem) override;
    virtual ~cDynamicSampleReaderQueue() = default;

    /// Whether the queue looked empty; without the pop lock, so a clear on
    /// another thread may make the answer stale.
    tBool LooksEmpty() const { return m_oQueue.LooksEmpty(); }

    /// What PopSample found.
    enum tSamplePop
    {
        NothingQueued,
        SamplePopped,
        /// The oldest item is of another kind; it stays queued.
        OtherItemFirst
    };
    /// Pops the oldest item if it is a sample item, moving its sample to
    /// the empty @p pSample.
    tSamplePop PopSample(dava::ant::object_ptr<const ISample>& pSample);

private:
    friend class cLastSampleReader;
    friend class detail::cPushReadSink;

    /// PushFrom for @p oEnd while it hands out a taken part of the
    /// writer's queue: each item moves from its queue node into a node here.
    tBool PushTakenFrom(const cInternalInStream& oEnd);

    /// Keep the pops of m_oQueue and its clears apart.
    class cPopGuard;
    class cClearGuard;

    /// PushFrom with @p fnRead reading the next item of @p oEnd into a node
    /// (whether there was one), until @p fnDrained tells after an item that
    /// the end has no more.
    template <typename READ, typename DRAINED>
    tBool PushReadBy(const ISampleInStream& oEnd, const READ& fnRead, const DRAINED& fnDrained);

    /// Reads the next item of @p oEnd and drops it; whether there was one.
    /// Out of line: the item would take room in every push's frame.
    static tBool DropNext(const ISampleInStream& oEnd);
    /// PopSample, inline where it is defined; with @p bLooked the caller
    /// has seen the queue not empty (or takes the guard for nothing).
    tSamplePop PopSampleHere(dava::ant::object_ptr<const ISample>& pSample, tBool bLooked = false);

    /// Pop into an item of another kind, through a copy.
    tResult PopCopy(IStreamItem& oItem);

    vexo_util::spsc_queue<cStreamItem> m_oQueue;
    // A pop is inside; a clear is under way.
    std::atomic<tBool> m_bPopping{false};
    std::atomic<tBool> m_bClearing{false};
};

template <typename READ, typename DRAINED>
inline tBool cDynamicSampleReaderQueue::PushReadBy(const ISampleInStream& oEnd, const READ& fnRead,
                                                   const DRAINED& fnDrained)
{
    for (;;)
    {
        tBool bRead = false;
        try
        {
            // An end that has nothing left leaves the item, here the
            // node's, as it was (the library's end answers at once).
            if (!m_oQueue.PushFilledIf([&fnRead, &bRead](cStreamItem& oNodeItem) {
                    bRead = true;
                    return fnRead(oNodeItem);
                }))
            {
                return true;
            }
        }
        catch (const std::bad_alloc&)
        {
            if (bRead)
            {
                // Not for want of a node: the end's own failure.
                throw;
            }
            // No node: the end's next item, if any, is lost.
            return !DropNext(oEnd);
        }
        if (fnDrained())
        {
            return true;
        }
    }
}

// Inline: every flush of a reader runs it.
inline tBool cDynamicSampleReaderQueue::PushFrom(const ISampleInStream& oEnd)
{
    return PushReadBy(
        oEnd, [&oEnd](cStreamItem& oNodeItem) { return oEnd.Read(oNodeItem, 0).IsOk(); }, [] { return false; });
}

namespace detail
{

/// A reader queue of another kind receives each item through its Push; the
/// last failure, if any.
inline tResult push_from(ISampleReaderQueue& oQueue, const ISampleInStream& oEnd, tTimeStamp tmTime)
{
    tResult oResult = ERR_NOERROR;
    cStreamItem oItem;
    while (oEnd.Read(oItem, 0).IsOk())
    {
        tResult oPush = oQueue.Push(static_cast<const IStreamItem&>(oItem), tmTime);
        if (oPush.IsFailed())
        {
            oResult = oPush;
        }
    }
    return oResult;
}

/// The reader's own queue reads each item of @p oEnd (any end, or the
/// library's own, read in place) straight into a node.
template <typename END>
inline tResult push_from(cDynamicSampleReaderQueue& oQueue, const END& oEnd, tTimeStamp)
{
    // The items after a lost one may still find a node.
    tResult oResult = ERR_NOERROR;
    while (!oQueue.PushFrom(oEnd))
    {
        oResult = ERR_MEMORY;
    }
    return oResult;
}

template <bool STORE_LAST_SAMPLE>
struct sample_reader_base
{
    typedef cSampleReader type;
};

template <>
struct sample_reader_base<true>
{
    typedef cLastSampleReader type;
};

} // namespace detail

template <typename INTERNAL_QUEUE = cDynamicSampleReaderQueue,
          bool STORE_LAST_SAMPLE = true,
          ISampleStreamAccess::tMode ACCESS_MODE = ISampleStreamAccess::PushRead>
class sample_reader : public detail::sample_reader_base<STORE_LAST_SAMPLE>::type
{
    typedef typename detail::sample_reader_base<STORE_LAST_SAMPLE>::type base_type;

public:
    sample_reader() : base_type(ACCESS_MODE) {}
    /// Leaves the pin and ends streaming while the queue still exists.
    ~sample_reader() override
    {
        this->ResetPin();
        this->ReleaseInStream();
        m_oInternalQueue.Clear();
    }

    tResult Push(const IStreamItem& oItem, tTimeStamp tmTime) override
    {
        return m_oInternalQueue.Push(oItem, tmTime);
    }
    tVoid Clear() override { m_oInternalQueue.Clear(); }
    tResult Pop(IStreamItem& oItem) override { return m_oInternalQueue.Pop(oItem); }

    tResult BeginStreaming(ISampleStream& oStream) override
    {
        if constexpr (std::is_same<INTERNAL_QUEUE, cDynamicSampleReaderQueue>::value)
        {
            // Asked here, where the object is whole, not per item: a class
            // derived from this one may replace Push and Pop, then they see
            // every item and every read.
            this->m_pOwnQueue.store(typeid(*this) == typeid(sample_reader) ? &m_oInternalQueue : nullptr,
                                    std::memory_order_relaxed);
        }
        return base_type::BeginStreaming(oStream);
    }

    tResult ReadNextSample(dava::ant::iobject_ptr<const ISample>& pSample) override
    {
        if constexpr (STORE_LAST_SAMPLE && std::is_same<INTERNAL_QUEUE, cDynamicSampleReaderQueue>::value)
        {
            if (this->m_pOwnQueue.load(std::memory_order_relaxed) != nullptr && this->IsStreaming())
            {
                // The end of every read loop answers here.
                if (m_oInternalQueue.LooksEmpty())
                {
                    return ERR_EMPTY;
                }
                return this->ReadNextSampleFrom(m_oInternalQueue, pSample);
            }
        }
        return base_type::ReadNextSample(pSample);
    }

protected:
    using base_type::Push;
    INTERNAL_QUEUE m_oInternalQueue;
};

} // namespace ant
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_SAMPLEREADER_H
