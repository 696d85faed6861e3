#include <vexostreaming3/samplestream_ends.h>

#include <vexostreaming3/sample.h>
#include <vexostreaming3/samplereader.h>
#include <vexostreaming3/streammetatypesubstreams.h>

#include <vexo_dava/exceptions.h>
#include <vexo_util/std/log.h>

#include <cstring>
#include <typeinfo>
#include <utility>

namespace vexo
{
namespace streaming
{
namespace ant
{

namespace
{

const tChar* const g_strOnlyPushRead = "Only PushRead mode is supported by this Sample Stream implementation";

tVoid warn(const tChar* strMessage, const tChar* strFunction)
{
    vexo_util::log::add_entry(vexo_util::log::Warning, strMessage, strFunction);
}

} // namespace

cInternalOutStream::cInternalOutStream(const std::shared_ptr<cSharedResource>& pResource,
                                       ISampleStreamAccess::tMode ui32Mode,
                                       std::size_t,
                                       const tChar* strSubStreamName)
    : m_pResource(pResource), m_ui32Mode(ui32Mode), m_oQueue(0, true)
{
    static_assert(alignof(cSharedResource) > s_nFilterFlags, "the flags fit below a resource's address");
    WriteWord().store(reinterpret_cast<tUInt64>(m_pResource.get()), std::memory_order_release);
    if (ui32Mode == ISampleStreamAccess::AsyncQueue)
    {
        throw tResult(ERR_NOT_IMPL, g_strOnlyPushRead, __LINE__, __FILE__, __func__);
    }
    if (ui32Mode != ISampleStreamAccess::PushRead)
    {
        warn("Unsupported", __func__);
    }
    if (strSubStreamName)
    {
        m_strSubStreamName = strSubStreamName;
    }
    SetFilterFlag(s_ui8Filtering, !m_strSubStreamName.IsEmpty());
}

cInternalOutStream::~cInternalOutStream()
{
    if (m_pResource)
    {
        m_pResource->Disconnect(static_cast<ISampleOutStream*>(this));
        WriteWord().fetch_and(s_nFilterFlags, std::memory_order_acq_rel);
        m_pResource.reset();
    }
}

tVoid cInternalOutStream::SetFilterFlag(tUInt8 ui8Flag, tBool bSet)
{
    if (bSet)
    {
        WriteWord().fetch_or(ui8Flag, std::memory_order_acq_rel);
    }
    else
    {
        WriteWord().fetch_and(~static_cast<tUInt64>(ui8Flag), std::memory_order_acq_rel);
    }
}

ISampleStreamAccess::tMode cInternalOutStream::GetMode() const
{
    return m_ui32Mode;
}

tResult cInternalOutStream::Flush()
{
    if (!m_pResource)
    {
        return ERR_NOT_READY;
    }
    return Flush(m_pResource->GetClockTime());
}

tResult cInternalOutStream::Flush(tTimeStamp tmTime)
{
    if (!m_pResource)
    {
        return ERR_NOT_READY;
    }
    return m_pResource->FlushQueueItems(tmTime, m_oQueue);
}

tResult cInternalOutStream::Write(const dava::ant::iobject_ptr<const ISample>& pSample)
{
    return WriteSample(pSample);
}

__attribute__((noinline)) tResult cInternalOutStream::WriteElse(const dava::ant::iobject_ptr<const ISample>& pSample)
{
    const ISample* const pObject = pSample.Get();
    if (pObject == nullptr)
    {
        return ERR_POINTER;
    }
    // A holder's own pointer to a sample, passed on without a copy: out of
    // line, so that the plain pointer's way stays as short as it is.
    if (&typeid(pSample) == &typeid(dava::ant::detail::object_ptr_const_view<ISample>) &&
        QueueUsualFrom(pSample, pObject))
    {
        return ERR_NOERROR;
    }
    const tUInt64 nWord = WriteWord().load(std::memory_order_acquire);
    if (nWord <= s_nFilterFlags)
    {
        return ERR_NOT_READY;
    }
    if ((nWord & s_nFilterFlags) != 0)
    {
        return WriteFiltered(pSample, pObject);
    }
    return QueueSample(reinterpret_cast<cSharedResource*>(nWord), pSample, pObject);
}

__attribute__((noinline)) tResult cInternalOutStream::WriteFiltered(const dava::ant::iobject_ptr<const ISample>& pSample,
                                                                    const ISample* pObject)
{
    if (HasFilterFlag(s_ui8ChangePending))
    {
        ApplyFilterChange();
    }
    if (HasFilterFlag(s_ui8Filtering))
    {
        if (!m_bSubStreamResolved.load(std::memory_order_acquire) ||
            hollow::get_sample_substream_id(pSample) != m_ui32SubStreamId.load(std::memory_order_acquire))
        {
            return ERR_NOERROR;
        }
    }
    return QueueSample(m_pResource.get(), pSample, pObject);
}

tResult cInternalOutStream::Write(const dava::ant::iobject_ptr<const IStreamType>& pStreamType)
{
    if (!m_pResource)
    {
        return ERR_NOT_READY;
    }
    if (!pStreamType.Get())
    {
        return ERR_POINTER;
    }
    std::lock_guard<std::mutex> oLock(m_oSubStreamMutex);
    // A pending filter change is superseded: this type is resolved by the
    // current name. Kept for a filter set later, which resolves it again.
    SetFilterFlag(s_ui8ChangePending, false);
    m_sPendingChange = tFilterChange();
    m_pLastWrittenType = pStreamType;
    return QueueFilteredType(pStreamType);
}

tVoid cInternalOutStream::SetSubStreamName(const tChar* strSubStreamName)
{
    if (!m_pResource)
    {
        return;
    }
    std::lock_guard<std::mutex> oLock(m_oSubStreamMutex);
    m_strSubStreamName = strSubStreamName != nullptr ? strSubStreamName : "";
    const tBool bFiltering = !m_strSubStreamName.IsEmpty();
    if (!m_pLastWrittenType)
    {
        // Nothing queued yet that a sample could overtake.
        m_bSubStreamResolved.store(false, std::memory_order_release);
        SetFilterFlag(s_ui8Filtering, bFiltering);
        return;
    }
    tFilterChange sChange;
    sChange.bFiltering = bFiltering;
    if (!bFiltering)
    {
        sChange.pType = m_pLastWrittenType;
    }
    else
    {
        try
        {
            sChange.ui32SubStreamId = hollow::stream_meta_type_substreams::GetSubStreamId(
                *m_pLastWrittenType.Get(), m_strSubStreamName.GetPtr());
            sChange.pType = hollow::stream_meta_type_substreams::GetSubStreamType(*m_pLastWrittenType.Get(),
                                                                                   m_strSubStreamName.GetPtr());
        }
        catch (...)
        {
            tResult oThrown = dava::kiwi::detail::current_exception_to_result(__FILE__, __LINE__, __func__);
            vexo_util::cString strMessage =
                vexo_util::cString::Format("Unable to resolve Substream %s", m_strSubStreamName.GetPtr());
            SetStreamError(dava::kiwi::detail::annotate_result(oThrown, __FILE__, __LINE__, __func__,
                                                               strMessage.GetPtr()));
        }
    }
    m_sPendingChange = sChange;
    SetFilterFlag(s_ui8ChangePending, true);
}

tVoid cInternalOutStream::ApplyFilterChange()
{
    std::lock_guard<std::mutex> oLock(m_oSubStreamMutex);
    if (!HasFilterFlag(s_ui8ChangePending))
    {
        return;
    }
    SetFilterFlag(s_ui8ChangePending, false);
    const tFilterChange sChange = m_sPendingChange;
    m_sPendingChange = tFilterChange();
    // The type first, then the filter that lets its samples through.
    m_bSubStreamResolved.store(false, std::memory_order_release);
    if (sChange.pType)
    {
        m_pResource->SetCurrentType(sChange.pType);
        const tResult oResult = m_oQueue.Push(cWriterStreamItem(sChange.pType));
        if (oResult.IsFailed())
        {
            SetStreamError(oResult);
        }
    }
    m_ui32SubStreamId.store(sChange.ui32SubStreamId, std::memory_order_release);
    SetFilterFlag(s_ui8Filtering, sChange.bFiltering);
    m_bSubStreamResolved.store(sChange.bFiltering && sChange.pType, std::memory_order_release);
}

tResult cInternalOutStream::QueueFilteredType(const dava::ant::iobject_ptr<const IStreamType>& pStreamType)
{
    SetFilterFlag(s_ui8Filtering, !m_strSubStreamName.IsEmpty());
    if (m_strSubStreamName.IsEmpty())
    {
        m_pResource->SetCurrentType(pStreamType);
        tResult oResult = m_oQueue.Push(cWriterStreamItem(pStreamType));
        if (oResult.IsFailed())
        {
            return dava::kiwi::detail::annotate_result(oResult, __FILE__, __LINE__, __func__, "");
        }
        return ERR_NOERROR;
    }

    dava::ant::object_ptr<const IStreamType> pSubType;
    try
    {
        const tUInt32 ui32Id =
            hollow::stream_meta_type_substreams::GetSubStreamId(*pStreamType.Get(), m_strSubStreamName.GetPtr());
        pSubType = hollow::stream_meta_type_substreams::GetSubStreamType(*pStreamType.Get(),
                                                                          m_strSubStreamName.GetPtr());
        m_ui32SubStreamId.store(ui32Id, std::memory_order_release);
    }
    catch (...)
    {
        m_bSubStreamResolved.store(false, std::memory_order_release);
        tResult oThrown = dava::kiwi::detail::current_exception_to_result(__FILE__, __LINE__, __func__);
        vexo_util::cString strMessage =
            vexo_util::cString::Format("Unable to resolve Substream %s", m_strSubStreamName.GetPtr());
        SetStreamError(dava::kiwi::detail::annotate_result(oThrown, __FILE__, __LINE__, __func__,
                                                           strMessage.GetPtr()));
        return ERR_NOERROR;
    }
    try
    {
        m_pResource->SetCurrentType(pSubType);
        tResult oResult = m_oQueue.Push(cWriterStreamItem(pSubType));
        if (oResult.IsFailed())
        {
            return dava::kiwi::detail::annotate_result(oResult, __FILE__, __LINE__, __func__, "");
        }
    }
    catch (...)
    {
        return dava::kiwi::detail::current_exception_to_result(__FILE__, __LINE__, __func__);
    }
    // Published after the type is queued: a sample let through by the new
    // id lands behind its type.
    m_bSubStreamResolved.store(true, std::memory_order_release);
    return ERR_NOERROR;
}

tResult cInternalOutStream::SetStreamError(const tResult& oError)
{
    if (!m_pResource)
    {
        return ERR_NOT_READY;
    }
    return m_pResource->ForwardStreamError(m_pResource->GetClockTime(), oError);
}

cInternalInStream::cInternalInStream(const std::shared_ptr<cSharedResource>& pSharedStreamResource,
                                     ISampleStreamAccess::tMode ui32Mode,
                                     std::size_t,
                                     ISampleStream::IPushReadEventSink*& poPushEventSink)
    : m_ui32Mode(ui32Mode), m_pStreamResources(pSharedStreamResource)
{
    switch (ui32Mode)
    {
    case ISampleStreamAccess::PushRead:
    case ISampleStreamAccess::Push:
        m_poPushForward = poPushEventSink;
        if (poPushEventSink != nullptr && typeid(*poPushEventSink) == typeid(detail::cPushReadSink))
        {
            m_bLibrarySink = true;
        }
        break;
    case ISampleStreamAccess::AsyncQueue:
        throw tResult(ERR_NOT_IMPL, g_strOnlyPushRead, __LINE__, __FILE__, __func__);
    default:
        // Such an end would only queue, never be flushed, and be drained by
        // its owner outside the flush lock: refused.
        warn("unsupported", __func__);
        throw tResult(ERR_INVALID_ARG, "unsupported access mode of a Sample Stream reader", __LINE__,
                      __FILE__, __func__);
    }
}

cInternalInStream::~cInternalInStream()
{
    if (m_pStreamResources)
    {
        m_pStreamResources->Disconnect(static_cast<ISampleInStream*>(this));
        m_pStreamResources.reset();
    }
}

tVoid cInternalInStream::Detach()
{
    if (m_pStreamResources)
    {
        // Under the flush lock: once out of the list no flush calls the sink.
        m_pStreamResources->Disconnect(static_cast<ISampleInStream*>(this));
    }
    m_bLibrarySink = false;
    m_poPushForward = nullptr;
}

ISampleStreamAccess::tMode cInternalInStream::GetMode() const
{
    return m_ui32Mode;
}

tResult cInternalInStream::SetStreamError(const tResult& oError)
{
    if (m_pStreamResources)
    {
        m_pStreamResources->ForwardStreamError(m_pStreamResources->GetClockTime(), oError);
    }
    return ERR_NOERROR;
}

namespace
{

/// The first word of a polymorphic object: its vtable pointer.
inline const tVoid* vtable_of(const IStreamItem& oItem)
{
    const tVoid* pVtable = nullptr;
    std::memcpy(&pVtable, static_cast<const tVoid*>(&oItem), sizeof(pVtable));
    return pVtable;
}

// The vtable of a plain item; null until set at start-up, which only sends
// reads the longer way (is_plain_item).
const tVoid* const g_pPlainItemVtable = vtable_of(cStreamItem());

/// A plain item by its vtable pointer alone: one load and no call. False
/// for a plain item whose vtable is another copy; is_plain_item knows it.
inline tBool is_known_plain_item(const IStreamItem& oItem)
{
    return vtable_of(oItem) == g_pPlainItemVtable;
}

/// A plain item takes the content by assignment, without virtual calls.
inline tBool is_plain_item(const IStreamItem& oItem)
{
    return is_known_plain_item(oItem) || typeid(oItem) == typeid(cStreamItem);
}

} // namespace

// Inline in Read: a call per item of a batch costs more than the
// instructions it would save.
inline __attribute__((always_inline)) tResult cInternalInStream::ShareBatch(cStreamItem& oItem) const
{
    oItem.ShareFrom(*m_pBatchNext++);
    return ERR_NOERROR;
}

__attribute__((noinline)) tResult cInternalInStream::ReadBatch(IStreamItem& oItem) const
{
    cStreamItem& oItemOfBatch = *m_pBatchNext++;
    if (!is_plain_item(oItem))
    {
        CopyOut(oItemOfBatch, oItem, false);
    }
    else if (m_bTakeOver)
    {
        MoveOut(oItemOfBatch, static_cast<cStreamItem&>(oItem));
    }
    else
    {
        // Shares the item with the stream's other reader ends.
        static_cast<cStreamItem&>(oItem) = static_cast<const cStreamItem&>(oItemOfBatch);
    }
    return ERR_NOERROR;
}

tResult cInternalInStream::Read(IStreamItem& oItem, tTimeStamp) const
{
    // At most one source holds items: a batch flush, a flush straight from
    // the writer queue, or the end's own queue. An empty one answers here
    // (each end's last read of a flush is such an answer). The batch's
    // common case reads in place; each other source hands out an item in a
    // function of its own.
    if (m_pBatchEnd != nullptr)
    {
        if (m_pBatchNext == m_pBatchEnd)
        {
            return ERR_EMPTY;
        }
        // The common case, a plain item sharing the batch's item, without
        // the checks of ReadBatch.
        if (!m_bTakeOver && is_known_plain_item(oItem))
        {
            return ShareBatch(static_cast<cStreamItem&>(oItem));
        }
        return ReadBatch(oItem);
    }
    if (m_pTaken != nullptr)
    {
        // The read after the take's last item answers here.
        if (m_bTakenEmpty)
        {
            return ERR_EMPTY;
        }
        if (!ReadTaken(oItem))
        {
            return ERR_EMPTY;
        }
        return ERR_NOERROR;
    }
    if (m_nReadIndex >= m_oReaderQueue.size())
    {
        return ERR_EMPTY;
    }
    return ReadQueued(oItem);
}

__attribute__((noinline)) tBool cInternalInStream::ReadTaken(IStreamItem& oItem) const
{
    if (is_known_plain_item(oItem))
    {
        // The item's old sample goes after the cell is free again and the
        // read counted: its release then ends the function, which needs no
        // registers kept across it.
        dava::ant::object_ptr<const ISample> pLeft;
        cStreamItem& oDest = static_cast<cStreamItem&>(oItem);
        if (m_pTaken->PopTakenAtHead(
                [&oDest, &pLeft](cWriterStreamItem& oNodeItem) { oDest.TakeFromLeaving(oNodeItem, pLeft); }))
        {
            return CountTaken(true);
        }
    }
    return ReadTakenElse(oItem);
}

__attribute__((noinline)) tBool cInternalInStream::PopTakenInto(cStreamItem& oItem) const
{
    return m_pTaken->PopTaken([&oItem](cWriterStreamItem& oNodeItem) { oItem.TakeFrom(oNodeItem); });
}

__attribute__((noinline)) tBool cInternalInStream::ReadTakenElse(IStreamItem& oItem) const
{
    const tBool bRead = is_plain_item(oItem) ? PopTakenInto(static_cast<cStreamItem&>(oItem))
                                             : ReadTakenThroughSetters(*m_pTaken, oItem);
    return CountTaken(bRead);
}

__attribute__((noinline)) tResult cInternalInStream::ReadQueued(IStreamItem& oItem) const
{
    cStreamItem& oFront = m_oReaderQueue[m_nReadIndex];
    // A read item no longer holds its sample, as if it had left the queue.
    // Into a plain item it moves: no reference counting per read.
    if (is_plain_item(oItem))
    {
        static_cast<cStreamItem&>(oItem) = std::move(oFront);
    }
    else
    {
        CopyOut(oFront, oItem, true);
    }
    if (++m_nReadIndex == m_oReaderQueue.size())
    {
        m_oReaderQueue.clear();
        m_nReadIndex = 0;
    }
    return ERR_NOERROR;
}

// Out of line, as the next one: the reads of plain items keep their frames
// small.
__attribute__((noinline)) tVoid cInternalInStream::CopyOut(cStreamItem& oSource, IStreamItem& oDest, tBool bEmpty)
{
    oSource.CopyTo(oDest);
    if (bEmpty)
    {
        oSource = cStreamItem();
    }
}

__attribute__((noinline)) tVoid cInternalInStream::MoveOut(cStreamItem& oSource, cStreamItem& oDest)
{
    oDest = std::move(oSource);
}

__attribute__((noinline)) tBool
cInternalInStream::ReadTakenThroughSetters(vexo_util::lock_free_queue<cWriterStreamItem>& oQueue, IStreamItem& oItem)
{
    // Moved out first: the item's setters are not the queue's business.
    cStreamItem oTaken;
    if (!oQueue.PopTaken([&oTaken](cWriterStreamItem& oNodeItem) { oTaken = std::move(oNodeItem); }))
    {
        return false;
    }
    CopyOut(oTaken, oItem, false);
    return true;
}

tVoid cInternalInStream::Store(tTimeStamp tmTime, const cStreamItem& oItem)
{
    if (m_ui32Mode == ISampleStreamAccess::Push)
    {
        Push(tmTime, oItem);
    }
    else
    {
        m_oReaderQueue.push_back(oItem);
    }
}

tVoid cInternalInStream::Store(tTimeStamp tmTime, cStreamItem&& oItem)
{
    if (m_ui32Mode == ISampleStreamAccess::Push)
    {
        Push(tmTime, oItem);
    }
    else
    {
        m_oReaderQueue.push_back(std::move(oItem));
    }
}

tVoid cInternalInStream::Push(tTimeStamp tmTime, const IStreamItem& oItem) const
{
    if (m_poPushForward)
    {
        m_poPushForward->Run(tmTime, base::ant::IRunnable::RUN_PUSH, &oItem, 0);
    }
}

__attribute__((noinline)) tUInt64 cInternalInStream::DropTaken(vexo_util::lock_free_queue<cWriterStreamItem>& oQueue)
{
    tUInt64 nDropped = 0;
    // An item is built only for what is left.
    while (oQueue.PopTaken([](cWriterStreamItem& oNodeItem) { cStreamItem oDropped(std::move(oNodeItem)); }))
    {
        ++nDropped;
    }
    return nDropped;
}

tVoid cInternalInStream::Flush(tTimeStamp tmTime)
{
    if (m_ui32Mode != ISampleStreamAccess::PushRead)
    {
        return;
    }
    if (m_poPushForward)
    {
        m_poPushForward->Run(tmTime, base::ant::IRunnable::RUN_PUSH, nullptr, 0);
    }
    m_oReaderQueue.clear();
    m_nReadIndex = 0;
}

} // namespace ant
} // namespace streaming
} // namespace vexo
