#include <vexostreaming3/samplereader.h>

#include <vexostreaming3/samplestream_ends.h>
#include <vexostreaming3/triggerpipe_source_impl.h>

#include <vexo_dava/exceptions.h>

#include <new>
#include <thread>
#include <typeinfo>
#include <utility>

namespace vexo
{
namespace streaming
{
namespace ant
{

using dava::ant::iobject_ptr;
using dava::ant::object_ptr;

namespace
{

tResult annotated(const tResult& oResult, const tChar* strFunction, const tChar* strMessage = "")
{
    return dava::kiwi::detail::annotate_result(oResult, __FILE__, __LINE__, strFunction, strMessage);
}

} // namespace

cSampleReader::cSampleReader() : cSampleReader(ISampleStreamAccess::PushRead)
{
}

cSampleReader::cSampleReader(ISampleStreamAccess::tMode eAccessMode)
    : m_eAccessMode(eAccessMode),
      m_oPushSink(*this)
{
}

// The library's end is read in place: the stream makes its ends of that
// class itself, and no class derives from it.
__attribute__((always_inline)) inline tBool cDynamicSampleReaderQueue::PushFrom(const cInternalInStream& oEnd)
{
    return PushReadBy(
        oEnd, [&oEnd](cStreamItem& oNodeItem) { return oEnd.cInternalInStream::Read(oNodeItem, 0).IsOk(); },
        [&oEnd] { return oEnd.IsDrained(); });
}

std::uintptr_t cSampleReader::PushEndWord(ISampleInStream* pEnd)
{
    if (pEnd != nullptr && typeid(*pEnd) == typeid(cInternalInStream))
    {
        return reinterpret_cast<std::uintptr_t>(dynamic_cast<cInternalInStream*>(pEnd)) | s_nLibraryEnd;
    }
    return reinterpret_cast<std::uintptr_t>(pEnd);
}

// Inline in the sink's Run, its only caller.
__attribute__((always_inline)) inline tResult cSampleReader::Push(tTimeStamp tmTime)
{
    // No lock: only the flush of the published end's stream finds an end
    // here, and flushes of one stream do not overlap.
    const std::uintptr_t nEnd = m_nPushEnd.load(std::memory_order_acquire);
    if (nEnd == 0)
    {
        return ERR_NOERROR;
    }
    // Set before the end was published.
    cDynamicSampleReaderQueue* pQueue = m_pOwnQueue.load(std::memory_order_relaxed);
    if ((nEnd & s_nLibraryEnd) != 0)
    {
        // The library's end: read without a call through the table.
        const cInternalInStream& oEnd = *reinterpret_cast<const cInternalInStream*>(nEnd & ~s_nLibraryEnd);
        return pQueue != nullptr ? detail::push_from(*pQueue, oEnd, tmTime) : PushEach(oEnd, tmTime);
    }
    const ISampleInStream& oEnd = *reinterpret_cast<const ISampleInStream*>(nEnd);
    return pQueue != nullptr ? detail::push_from(*pQueue, oEnd, tmTime) : PushEach(oEnd, tmTime);
}

// Out of line: its item would take room in the frame of every push, and
// its set-up would run there before the kind of queue is known.
__attribute__((noinline)) tResult cSampleReader::PushEach(const ISampleInStream& oEnd, tTimeStamp tmTime)
{
    return detail::push_from(static_cast<ISampleReaderQueue&>(*this), oEnd, tmTime);
}

namespace detail
{

tResult cPushReadSink::Run(tTimeStamp tmTime, base::ant::IRunnable::tActivationType eActivation, const tVoid*, tSize)
{
    if (eActivation != base::ant::IRunnable::RUN_PUSH)
    {
        return ERR_INVALID_ARG;
    }
    // Nothing may be thrown across the plug-in border.
    try
    {
        return m_oReader.Push(tmTime);
    }
    catch (...)
    {
        return dava::kiwi::detail::current_exception_to_result(__FILE__, __LINE__, __func__);
    }
}

tResult cPushReadSink::Reset()
{
    m_oReader.Reset();
    return ERR_NOERROR;
}

} // namespace detail

cSampleReader::~cSampleReader()
{
    // Derived readers leave their pin first; one that did not is ended here
    // without touching its queue, which is gone already.
    m_bDestroying = true;
    ResetPin();
    ReleaseInStream();
    m_pLastReadStreamType.Reset();
    m_fnStreamErrorCallback = nullptr;
    m_fnAcceptTypeCallback = nullptr;
}

tVoid cSampleReader::ReleaseInStream()
{
    object_ptr<ISampleInStream> pInStream;
    {
        std::lock_guard<std::mutex> oPushGuard(m_oPushLock);
        // From here no push reads the end; one that read it already keeps
        // its flush running, which Detach below waits for.
        m_nPushEnd.store(0, std::memory_order_release);
        pInStream = m_pInStream;
        m_pInStream.Reset();
    }
    // Outside the push lock: leaving the stream takes the stream's
    // reader-list lock. Left at once, not at the last reference: one handed
    // out by GetSampleInStream must not keep this reader's sink in the stream.
    if (auto* pEnd = dynamic_cast<cInternalInStream*>(pInStream.Get()))
    {
        pEnd->Detach();
    }
    pInStream.Reset();
}

tResult cSampleReader::EndStreaming()
{
    std::lock_guard<std::mutex> oGuard(m_oReadLock);
    ReleaseInStream();
    if (!m_bDestroying)
    {
        Clear();
    }
    return ERR_NOERROR;
}

tResult cSampleReader::BeginStreaming(ISampleStream& oStream)
{
    EndStreaming();
    if (m_eAccessMode != ISampleStreamAccess::PushRead)
    {
        return annotated(tResult(ERR_NOT_SUPPORTED), __func__, "Currently only PushRead mode is supported.");
    }
    try
    {
        std::lock_guard<std::mutex> oGuard(m_oReadLock);
        // An end another BeginStreaming opened meanwhile leaves its stream
        // before the sink joins the new one: from the open until the new end
        // is published no end is published, so a flush of the new stream
        // cannot read an end of another stream beside that stream's own
        // flush, and the queue has one pusher at a time.
        ReleaseInStream();
        object_ptr<ISampleInStream> pInStream;
        ISampleStream::IPushReadEventSink* pSink = &m_oPushSink;
        tResult oOpen = oStream.Open(m_strName.c_str(), pInStream, m_pStreamType, pSink, m_eAccessMode, 0);
        if (oOpen.IsFailed())
        {
            return annotated(oOpen, __func__);
        }
        // The end is open already; a flush before this point finds no end
        // here and delivers nothing to this reader.
        {
            std::lock_guard<std::mutex> oPushGuard(m_oPushLock);
            m_pInStream.Swap(pInStream);
            m_nPushEnd.store(PushEndWord(m_pInStream.Get()), std::memory_order_release);
        }
    }
    catch (...)
    {
        return dava::kiwi::detail::current_exception_to_result(__FILE__, __LINE__, __func__);
    }
    return ERR_NOERROR;
}

tResult cSampleReader::AcceptType(const iobject_ptr<const IStreamType>& pType)
{
    m_pLastReadStreamType = pType;
    if (m_fnAcceptTypeCallback)
    {
        return m_fnAcceptTypeCallback(pType);
    }
    if (!m_pStreamType)
    {
        return ERR_NOERROR;
    }
    if (pType.Get() == nullptr)
    {
        return annotated(tResult(ERR_POINTER), __func__, "No stream type offered.");
    }
    object_ptr<const IStreamMetaType> pMetaType;
    tResult oMeta = m_pStreamType->GetMetaType(pMetaType);
    if (oMeta.IsFailed())
    {
        return annotated(oMeta, __func__);
    }
    if (!pMetaType)
    {
        return annotated(tResult(ERR_POINTER), __func__);
    }
    return pMetaType->IsCompatible(*pType.Get(), *m_pStreamType);
}

tResult cSampleReader::GetNextSample(iobject_ptr<const ISample>& pSample)
{
    return ReadNextSample(pSample);
}

tResult cSampleReader::ReadNextSample(iobject_ptr<const ISample>& pSample)
{
    cStreamItem oItem;
    tResult oRead = ReadNextItem(oItem);
    if (oRead.IsFailed())
    {
        return oRead;
    }
    return oItem.GetSample(pSample);
}

tResult cSampleReader::ReadNextItem(cStreamItem& oItem)
{
    if (!IsStreaming())
    {
        return ERR_NOT_CONNECTED;
    }
    for (;;)
    {
        tResult oPop = Pop(oItem);
        if (oPop == ERR_EMPTY)
        {
            // The usual end of every read loop: no text is built for it.
            return ERR_EMPTY;
        }
        if (oPop.IsFailed())
        {
            return annotated(oPop, "ReadNextSample");
        }
        if (ProcessStreamItem(oItem).IsOk() && oItem.GetType() == IStreamItem::Sample)
        {
            return ERR_NOERROR;
        }
    }
}

tVoid cSampleReader::Reset()
{
    m_pLastReadStreamType.Reset();
    Clear();
}

tResult cSampleReader::SetStreamError(const tResult& oError)
{
    std::lock_guard<std::mutex> oGuard(m_oReadLock);
    if (!m_pInStream)
    {
        return ERR_NOT_CONNECTED;
    }
    return m_pInStream->SetStreamError(oError);
}

tResult cSampleReader::HandleStreamError(tResult oError)
{
    if (m_fnStreamErrorCallback)
    {
        return m_fnStreamErrorCallback(oError);
    }
    return SetStreamError(oError);
}

tResult cSampleReader::ProcessStreamItem(const IStreamItem& oItem)
{
    if (oItem.GetType() != IStreamItem::StreamType)
    {
        return m_bValidType ? tResult(ERR_NOERROR) : tResult(ERR_INVALID_TYPE);
    }
    object_ptr<const IStreamType> pType;
    tResult oGet = oItem.GetStreamType(pType);
    if (oGet.IsFailed())
    {
        return annotated(oGet, __func__);
    }
    tResult oAccept = AcceptType(pType);
    if (oAccept.IsOk())
    {
        m_bValidType = true;
        return ERR_NOERROR;
    }
    m_bValidType = false;
    tResult oHandled = HandleStreamError(annotated(oAccept, __func__, "Stream type is not accepted by reader."));
    if (oHandled.IsFailed())
    {
        return annotated(oHandled, __func__);
    }
    return ERR_NOERROR;
}

tVoid cSampleReader::SetAcceptTypeCallback(const tAcceptTypeCallback& fnCallback)
{
    m_fnAcceptTypeCallback = fnCallback;
}

tVoid cSampleReader::SetStreamErrorCallback(const tStreamErrorCallback& fnCallback)
{
    m_fnStreamErrorCallback = fnCallback;
}

tResult cSampleReader::GetLastType(iobject_ptr<const IStreamType>& pType) const
{
    return pType.Reset(m_pLastReadStreamType);
}

tResult cSampleReader::GetSampleInStream(iobject_ptr<ISampleInStream>& pInStream) const
{
    // Under the push lock: ending the streaming on another thread drops the
    // end only after it has left the slot.
    object_ptr<ISampleInStream> pEnd;
    {
        std::lock_guard<std::mutex> oPushGuard(m_oPushLock);
        pEnd = m_pInStream;
    }
    return pInStream.Reset(pEnd);
}

namespace
{

// 1 where a pop marks itself without a locked instruction and a clear
// makes the mark visible with a barrier over all threads, -1 where pops
// and clears take m_bPopping as a lock; 0 until asked.
std::atomic<tInt32> s_nLightPops{0};

__attribute__((noinline)) tBool ask_light_pops()
{
    const tInt32 nLight = detail::has_process_barrier() ? 1 : -1;
    s_nLightPops.store(nLight, std::memory_order_relaxed);
    return nLight > 0;
}

inline tBool light_pops()
{
    const tInt32 nLight = s_nLightPops.load(std::memory_order_relaxed);
    return nLight != 0 ? nLight > 0 : ask_light_pops();
}

template <typename CONDITION>
tVoid yield_while(CONDITION fnCondition)
{
    while (fnCondition())
    {
        std::this_thread::yield();
    }
}

} // namespace

/**
 * Keeps a clear out while a pop runs. A pop marks itself in m_bPopping and
 * then looks whether a clear is under way; a clear marks itself in
 * m_bClearing, runs the barrier over all threads (so that it sees the mark
 * of every pop that did not see its own) and waits for the pops inside. So
 * a pop, the usual case, takes no locked instruction. Without the barrier
 * m_bPopping is a lock that pops and clears take.
 */
class cDynamicSampleReaderQueue::cPopGuard
{
public:
    explicit cPopGuard(cDynamicSampleReaderQueue& oQueue) : m_bPopping(oQueue.m_bPopping)
    {
        if (__builtin_expect(light_pops(), 1))
        {
            for (;;)
            {
                m_bPopping.store(true, std::memory_order_relaxed);
                std::atomic_signal_fence(std::memory_order_seq_cst);
                if (__builtin_expect(!oQueue.m_bClearing.load(std::memory_order_acquire), 1))
                {
                    return;
                }
                StepBack(oQueue);
            }
        }
        while (m_bPopping.exchange(true, std::memory_order_acquire))
        {
            // Only a clear from another thread meets a pop here; short.
            yield_while([this] { return m_bPopping.load(std::memory_order_relaxed); });
        }
    }
    ~cPopGuard() { m_bPopping.store(false, std::memory_order_release); }

    /// The usual case alone, for a pop that has another way: marks the pop
    /// where pops are light and no clear is under way; false (and no mark):
    /// take a guard.
    static tBool TryMark(cDynamicSampleReaderQueue& oQueue) noexcept
    {
        if (__builtin_expect(s_nLightPops.load(std::memory_order_relaxed) <= 0, 0))
        {
            return false;
        }
        oQueue.m_bPopping.store(true, std::memory_order_relaxed);
        std::atomic_signal_fence(std::memory_order_seq_cst);
        if (__builtin_expect(!oQueue.m_bClearing.load(std::memory_order_acquire), 1))
        {
            return true;
        }
        oQueue.m_bPopping.store(false, std::memory_order_release);
        return false;
    }
    /// Ends the pop that TryMark marked.
    static tVoid Unmark(cDynamicSampleReaderQueue& oQueue) noexcept
    {
        oQueue.m_bPopping.store(false, std::memory_order_release);
    }

    cPopGuard(const cPopGuard&) = delete;
    cPopGuard& operator=(const cPopGuard&) = delete;

private:
    /// A clear is under way: the mark goes until it is done.
    __attribute__((noinline)) tVoid StepBack(const cDynamicSampleReaderQueue& oQueue)
    {
        m_bPopping.store(false, std::memory_order_release);
        yield_while([&oQueue] { return oQueue.m_bClearing.load(std::memory_order_acquire); });
    }

    std::atomic<tBool>& m_bPopping;
};

/// Keeps the pops out while a clear takes items; one clear at a time.
class cDynamicSampleReaderQueue::cClearGuard
{
public:
    explicit cClearGuard(cDynamicSampleReaderQueue& oQueue) : m_oQueue(oQueue), m_bLight(light_pops())
    {
        if (!m_bLight)
        {
            while (m_oQueue.m_bPopping.exchange(true, std::memory_order_acquire))
            {
                yield_while([this] { return m_oQueue.m_bPopping.load(std::memory_order_relaxed); });
            }
            return;
        }
        while (m_oQueue.m_bClearing.exchange(true, std::memory_order_acquire))
        {
            yield_while([this] { return m_oQueue.m_bClearing.load(std::memory_order_relaxed); });
        }
        // The pops that began before see no mark of ours: their own marks
        // are visible now. Later pops see ours.
        detail::process_barrier();
        yield_while([this] { return m_oQueue.m_bPopping.load(std::memory_order_acquire); });
    }
    ~cClearGuard()
    {
        (m_bLight ? m_oQueue.m_bClearing : m_oQueue.m_bPopping).store(false, std::memory_order_release);
    }

    cClearGuard(const cClearGuard&) = delete;
    cClearGuard& operator=(const cClearGuard&) = delete;

private:
    cDynamicSampleReaderQueue& m_oQueue;
    const tBool m_bLight;
};

// Inline in the read of the last sample as well.
__attribute__((always_inline)) inline cDynamicSampleReaderQueue::tSamplePop
cDynamicSampleReaderQueue::PopSampleHere(object_ptr<const ISample>& pSample, tBool bLooked)
{
    if (!bLooked && m_oQueue.LooksEmpty())
    {
        return NothingQueued;
    }
    cPopGuard oGuard(*this);
    tSamplePop ePop = NothingQueued;
    m_oQueue.PopIf([&pSample, &ePop](cStreamItem& oFront) {
        if (oFront.MoveSampleTo(pSample).IsFailed())
        {
            ePop = OtherItemFirst;
            return false;
        }
        ePop = SamplePopped;
        return true;
    });
    return ePop;
}

tResult cLastSampleReader::ReadNextSample(iobject_ptr<const ISample>& pSample)
{
    cStreamItem oItem;
    tResult oRead = ReadNextItem(oItem);
    if (oRead == ERR_EMPTY)
    {
        return ERR_EMPTY;
    }
    if (oRead.IsFailed())
    {
        return annotated(oRead, __func__);
    }
    // The item is done with: its sample moves on as the last one.
    oItem.MoveSampleTo(m_pLastValidSample);
    return pSample.Reset(m_pLastValidSample);
}

tResult cLastSampleReader::ReadNextSampleFrom(cDynamicSampleReaderQueue& oQueue, iobject_ptr<const ISample>& pSample)
{
    // Few values live across the rare calls in here: a small frame.
    typedef cDynamicSampleReaderQueue::cPopGuard tPopGuard;
    if (__builtin_expect(m_bValidType && tPopGuard::TryMark(oQueue), 1))
    {
        // Another kind of item stays queued.
        object_ptr<const ISample> pNext;
        const tBool bPopped = oQueue.m_oQueue.PopIf(
            [&pNext](cStreamItem& oFront) { return oFront.MoveSampleTo(pNext).IsOk(); });
        tPopGuard::Unmark(oQueue);
        if (__builtin_expect(bPopped, 1))
        {
            // The old last sample goes with pNext, after the pop.
            m_pLastValidSample.Swap(pNext);
            return pSample.Reset(m_pLastValidSample);
        }
    }
    return ReadNextSampleElse(oQueue, pSample);
}

__attribute__((noinline)) tResult cLastSampleReader::ReadNextSampleElse(cDynamicSampleReaderQueue& oQueue,
                                                                        iobject_ptr<const ISample>& pSample)
{
    for (;;)
    {
        // A sample of a type the reader refused is dropped, as the general
        // path does. The pop finds out whether a sample is left anyway.
        object_ptr<const ISample> pNext;
        const cDynamicSampleReaderQueue::tSamplePop ePop = oQueue.PopSampleHere(pNext, true);
        if (ePop == cDynamicSampleReaderQueue::NothingQueued)
        {
            return ERR_EMPTY;
        }
        if (ePop == cDynamicSampleReaderQueue::OtherItemFirst)
        {
            return cLastSampleReader::ReadNextSample(pSample);
        }
        if (m_bValidType)
        {
            // The old last sample goes with pNext.
            m_pLastValidSample.Swap(pNext);
            return pSample.Reset(m_pLastValidSample);
        }
    }
}

tVoid cLastSampleReader::Reset()
{
    m_pLastValidSample.Reset();
    cSampleReader::Reset();
}

tResult cLastSampleReader::GetLastSample(iobject_ptr<const ISample>& pSample) const
{
    return pSample.Reset(m_pLastValidSample);
}

__attribute__((noinline)) tBool cDynamicSampleReaderQueue::DropNext(const ISampleInStream& oEnd)
{
    cStreamItem oLost;
    return oEnd.Read(oLost, 0).IsOk();
}

tResult cDynamicSampleReaderQueue::Push(const IStreamItem& oItem, tTimeStamp)
{
    try
    {
        // Shares the sample or stream type, straight into the node.
        if (typeid(oItem) == typeid(cStreamItem))
        {
            m_oQueue.PushFilled(
                [&oItem](cStreamItem& oNodeItem) { oNodeItem = static_cast<const cStreamItem&>(oItem); });
        }
        else
        {
            m_oQueue.Push(cStreamItem(oItem));
        }
    }
    catch (const std::bad_alloc&)
    {
        return ERR_MEMORY;
    }
    return ERR_NOERROR;
}

tVoid cDynamicSampleReaderQueue::Clear()
{
    // The popped items go after the guard is left: a sample's last release
    // may run code of its owner. A few at a time, so that a long queue
    // costs few barriers.
    constexpr tSize nAtOnce = 16;
    cStreamItem aItems[nAtOnce];
    for (;;)
    {
        tSize nTaken = 0;
        {
            const cClearGuard oGuard(*this);
            while (nTaken < nAtOnce && m_oQueue.Pop(aItems[nTaken]))
            {
                ++nTaken;
            }
        }
        for (tSize nItem = 0; nItem < nTaken; ++nItem)
        {
            aItems[nItem] = cStreamItem();
        }
        if (nTaken < nAtOnce)
        {
            return;
        }
    }
}

tResult cDynamicSampleReaderQueue::Pop(IStreamItem& oItem)
{
    // The end of every read loop, without the guard: only a clear on
    // another thread can make the answer stale, and it empties the queue.
    if (m_oQueue.LooksEmpty())
    {
        return ERR_EMPTY;
    }
    if (typeid(oItem) == typeid(cStreamItem))
    {
        cPopGuard oGuard(*this);
        const cStreamItem* pFront = m_oQueue.Front();
        if (pFront == nullptr)
        {
            return ERR_EMPTY;
        }
        if (pFront->cStreamItem::GetType() != IStreamItem::Undefined)
        {
            // A plain item takes the content over: no count changes hands.
            m_oQueue.Pop(static_cast<cStreamItem&>(oItem));
            return ERR_NOERROR;
        }
    }
    return PopCopy(oItem);
}

cDynamicSampleReaderQueue::tSamplePop cDynamicSampleReaderQueue::PopSample(object_ptr<const ISample>& pSample)
{
    return PopSampleHere(pSample);
}

tResult cDynamicSampleReaderQueue::PopCopy(IStreamItem& oItem)
{
    cStreamItem oPopped;
    {
        cPopGuard oGuard(*this);
        if (!m_oQueue.Pop(oPopped))
        {
            return ERR_EMPTY;
        }
    }
    return oPopped.CopyTo(oItem);
}

} // namespace ant
} // namespace streaming
} // namespace vexo
