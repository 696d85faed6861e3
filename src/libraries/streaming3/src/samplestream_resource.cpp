/*
 * Holds what the ends of one sample stream share (writer slot, reader list, routes, current type
 * and last error) and moves written items from the writer's queue to the readers. A flush runs
 * under the reader list's lock and first tries the short path for a sole reader; otherwise it
 * takes the queued items one by one, gives them to storing ends and routes, and lets the PushRead
 * ends read the whole batch afterwards. Locks nest in one order: writer mutex, flush lock, route
 * mutex. Code that runs inside a flush must therefore not take the writer mutex.
 */
#include <vexostreaming3/samplestream_resource.h>

#include <vexostreaming3/samplestream_ends.h>
#include <vexostreaming3/samplewriter.h>

#include "private/trigger_flush.h"

#include <vexobase/error_handler.h>

#include <vexo_dava/exceptions.h>
#include <vexo_dava/interfaces/runtime_intf.h>
#include <vexo_dava/plugin_entry.h>

#include <vexo_util/sys/high_res_timer.h>

#include <algorithm>

namespace vexo
{
namespace streaming
{
namespace ant
{

namespace
{

const tChar* const g_strErrorCategory = "stream_error";

dava::ant::object_ptr<base::elasto::IErrorHandling::IErrorHandler> make_handler(const tChar* strName)
{
    return base::elasto::create_error_handler(strName, g_strErrorCategory,
                                              base::elasto::IErrorHandling::tAction::Log);
}

} // namespace

cSharedResource::cSharedResource()
{
    if (_runtime != nullptr)
    {
        // Without a clock service the pointer stays empty.
        _runtime->GetObject(m_pClock, "");
    }
}

cSharedResource::~cSharedResource() = default;

// The source is chosen at each call by whether the constructor found a clock. Without one, the
// time comes from the local high resolution timer.
tTimeStamp cSharedResource::GetClockTime() const
{
    if (m_pClock)
    {
        return m_pClock->GetStreamTime();
    }
    return vexo_util::cHighResTimer::GetTime();
}

tTimeStamp cSharedResource::GetLastTime() const
{
    // The downcast requires this object to be the base part of a cSampleStreamResource; for any
    // other derived class it would be undefined.
    return static_cast<const cSampleStreamResource*>(this)->m_oReaders.LastTime().load(std::memory_order_acquire);
}

tVoid cSharedResource::SetCurrentType(const dava::ant::iobject_ptr<const IStreamType>& pType)
{
    std::lock_guard<std::mutex> oLock(m_oTypeMutex);
    m_pCurrentType = pType;
}

// The pointer is copied under the lock and returned by value, so the caller's type stays alive
// even if SetCurrentType replaces it right after.
dava::ant::object_ptr<const IStreamType> cSharedResource::GetCurrentType() const
{
    std::lock_guard<std::mutex> oLock(m_oTypeMutex);
    return m_pCurrentType;
}

// Test and store share one lock: if two threads offer a type to an empty slot, one gets true and
// the other false, and the first type stays.
tBool cSharedResource::SetCurrentTypeIfEmpty(const dava::ant::iobject_ptr<const IStreamType>& pType)
{
    std::lock_guard<std::mutex> oLock(m_oTypeMutex);
    if (m_pCurrentType)
    {
        return false;
    }
    m_pCurrentType = pType;
    return true;
}

tVoid cSharedResource::StoreStreamError(const tResult& oError)
{
    std::lock_guard<std::mutex> oLock(m_oErrorMutex);
    m_oLastError = oError;
}

tResult cSharedResource::LoadStreamError() const
{
    std::lock_guard<std::mutex> oLock(m_oErrorMutex);
    return m_oLastError;
}

cSampleStreamResource::cSampleStreamResource() : m_pErrorHandler(make_handler("unnamed_sample_stream"))
{
}

cSampleStreamResource::~cSampleStreamResource()
{
    m_pErrorHandler.Reset();
}

// The handler is created before the lock is taken, so the mutex covers only the exchange of the
// pointer. A null name is treated as an empty one.
tResult cSampleStreamResource::SetFullName(const tChar* strName)
{
    auto pHandler = make_handler(strName ? strName : "");
    std::lock_guard<std::mutex> oLock(m_oHandlerMutex);
    m_pErrorHandler = pHandler;
    return ERR_NOERROR;
}

// A non-null writer replaces the registered one without a check, unlike RegisterStreamWriter,
// which refuses. Null clears whatever writer is registered.
tVoid cSampleStreamResource::SetStreamWriter(cInternalOutStream* pWriter)
{
    std::lock_guard<std::mutex> oLock(m_oWriterMutex);
    if (pWriter == nullptr)
    {
        ClearStreamWriter(m_oReaders.Writer().load(std::memory_order_relaxed));
        return;
    }
    m_oReaders.Writer().store(pWriter, std::memory_order_release);
}

// The caller must hold m_oWriterMutex, as SetStreamWriter and Disconnect do; that is why the
// relaxed load is enough. A null writer, or one that is not registered, changes nothing.
tVoid cSampleStreamResource::ClearStreamWriter(const cInternalOutStream* pWriter)
{
    if (pWriter == nullptr || m_oReaders.Writer().load(std::memory_order_relaxed) != pWriter)
    {
        return;
    }
    // A running flush still uses the end: it goes when that flush is done.
    std::lock_guard<vexo_util::cSharedTimedLock> oFlushLock(m_oReaders.Lock());
    m_oReaders.Writer().store(nullptr, std::memory_order_release);
}

// The check and the store share one lock, so of two ends opening at once only one gets the slot.
// The release store pairs with the acquire load in FlushQueues, which then sees a fully built end.
tResult cSampleStreamResource::RegisterStreamWriter(cInternalOutStream* pWriter)
{
    std::lock_guard<std::mutex> oLock(m_oWriterMutex);
    if (m_oReaders.Writer().load(std::memory_order_relaxed) != nullptr)
    {
        return tResult(ERR_DEVICE_IN_USE,
                       "The Sample Stream/Port has already been opened for writing. Only one output "
                       "Pin or Port can be connected to a Sample Stream.",
                       __LINE__, __FILE__, __func__);
    }
    m_oReaders.Writer().store(pWriter, std::memory_order_release);
    return ERR_NOERROR;
}

tBool cSampleStreamResource::HasStreamWriter() const
{
    std::lock_guard<std::mutex> oLock(m_oWriterMutex);
    return m_oReaders.Writer().load(std::memory_order_relaxed) != nullptr;
}

tVoid cSampleStreamResource::SetWriterSubStreamName(const tChar* strSubStreamName)
{
    // Under the writer lock: the end cannot go while it takes the name.
    std::lock_guard<std::mutex> oLock(m_oWriterMutex);
    if (cInternalOutStream* pWriter = m_oReaders.Writer().load(std::memory_order_relaxed))
    {
        pWriter->SetSubStreamName(strSubStreamName);
    }
}

tVoid cSampleStreamResource::AddStreamReader(cInternalInStream* pReader)
{
    m_oReaders.AddReader(pReader);
}

// Taking the list's lock keeps a flush from walking the vectors while they grow or reallocate.
tVoid cSampleStreamResource::cReaderList::AddReader(cInternalInStream* pReader)
{
    std::lock_guard<vexo_util::cSharedTimedLock> oGuard(m_oLock);
    // Room first: the two lists change together or not at all.
    m_vecPushRead.reserve(m_vecPushRead.size() + 1);
    m_oEntries.push_back(pReader);
    if (pReader->IsPushRead())
    {
        m_vecPushRead.push_back(pReader);
    }
    FindSolePushRead();
}

// An end of another mode is found only in the entry list, so a miss in the PushRead list is
// normal. The lock makes this wait for a running flush, after which the lists no longer name the
// end.
tVoid cSampleStreamResource::cReaderList::RemoveReader(ISampleInStream* pInterface)
{
    std::lock_guard<vexo_util::cSharedTimedLock> oGuard(m_oLock);
    cInternalInStream* pErased = EraseEntry(pInterface);
    auto itPushRead = std::find(m_vecPushRead.begin(), m_vecPushRead.end(), pErased);
    if (pErased != nullptr && itPushRead != m_vecPushRead.end())
    {
        m_vecPushRead.erase(itPushRead);
    }
    FindSolePushRead();
}

// Must run under the list's lock after each change, or the pointer could name a removed end. One
// PushRead end gives sizes 1 and 1 and is chosen; one storing end gives 1 and 0, and two PushRead
// ends give 2 and 2, so both yield null.
tVoid cSampleStreamResource::cReaderList::FindSolePushRead()
{
    m_pSolePushRead = m_oEntries.size() == 1 && m_vecPushRead.size() == 1 ? m_oEntries.front() : nullptr;
}


tResult cSampleStreamResource::FlushQueues(tTimeStamp tmTime)
{
    // Locked before the writer is read: ClearStreamWriter needs the same lock to empty the slot,
    // so the writer and its queue stay usable until the flush returns.
    const std::lock_guard<vexo_util::cSharedTimedLock> oLock(m_oReaders.Lock());
    cInternalOutStream* pWriter = m_oReaders.Writer().load(std::memory_order_acquire);
    if (pWriter == nullptr)
    {
        return ERR_NOERROR;
    }
    return FlushLocked(tmTime, pWriter->GetQueue());
}

tResult cSampleStreamResource::FlushQueueItems(tTimeStamp tmTime,
                                               vexo_util::lock_free_queue<cWriterStreamItem>& oQueue)
{
    const std::lock_guard<vexo_util::cSharedTimedLock> oLock(m_oReaders.Lock());
    return FlushLocked(tmTime, oQueue);
}

// The caller holds the flush lock. A true result from FlushSoleLocked means that the flush is
// done; otherwise the batch path does all of it.
inline tResult cSampleStreamResource::FlushLocked(tTimeStamp tmTime,
                                                  vexo_util::lock_free_queue<cWriterStreamItem>& oQueue)
{
    if (FlushSoleLocked(tmTime, oQueue))
    {
        return ERR_NOERROR;
    }
    return FlushBatch(tmTime, oQueue);
}

__attribute__((noinline, cold)) tVoid cSampleStreamResource::UnlockFlush()
{
    m_oReaders.Lock().unlock();
}

__attribute__((noinline)) tResult
cSampleStreamResource::FlushBatchUnlocking(tTimeStamp tmTime, vexo_util::lock_free_queue<cWriterStreamItem>& oQueue)
{
    // The caller arrives with the flush lock held and gives it up here: adopt_lock takes it over
    // without locking again, and it is released on return or on an exception. The caller must not
    // unlock it afterwards.
    const std::lock_guard<vexo_util::cSharedTimedLock> oLock(m_oReaders.Lock(), std::adopt_lock);
    return FlushBatch(tmTime, oQueue);
}

// Flattened: the flush into the library's reader, down to its queue node,
// runs in this one frame; the flush to any other sink pays for none of it.
__attribute__((noinline, flatten)) tVoid cSampleStreamResource::FlushToLibrarySink(
    tTimeStamp tmTime, cInternalInStream& oEnd, vexo_util::lock_free_queue<cWriterStreamItem>& oQueue)
{
    oEnd.FlushTaken<true>(tmTime, oQueue, m_oReaders.ItemCount());
}

// Out of line: the flush to the only reader pays for none of its frame.
__attribute__((noinline)) tResult
cSampleStreamResource::FlushBatch(tTimeStamp tmTime, vexo_util::lock_free_queue<cWriterStreamItem>& oQueue)
{
    const std::vector<cInternalInStream*>& vecReaders = m_oReaders.Entries();
    // What is queued now; what is written meanwhile goes with the next
    // flush, as on the only reader's path.
    if (!oQueue.TakePushed())
    {
        return ERR_NOERROR;
    }
    // Decided once per flush: without routes no route lock is taken.
    std::unique_lock<std::recursive_mutex> oRouteLock(m_oRouteMutex, std::defer_lock);
    // Read once, so a route added after this point waits for the next flush. If set, the route
    // lock is held to the end, and TakeRoute cannot remove a writer that is in use.
    const tBool bRouted = m_oReaders.Routed().load(std::memory_order_acquire);
    if (bRouted)
    {
        oRouteLock.lock();
    }
    // The batch holds the items for every PushRead end, which read it in
    // place, in its first slots; it lets them go when the flush
    // ends, however it ends, and keeps the empty slots for the next one.
    tUInt64 nItems = 0;
    // nHeld counts filled slots, not the size of the vector: with 16 slots and 3 items, only 3 are
    // emptied. Release sets it back to 0, so the destructor does nothing after an explicit call.
    struct tBatchRelease
    {
        std::vector<cWriterStreamItem>& vecBatch;
        tSize nHeld = 0;
        tVoid Release()
        {
            for (tSize nItem = 0; nItem < nHeld; ++nItem)
            {
                cWriterStreamItem oGone(std::move(vecBatch[nItem]));
            }
            nHeld = 0;
        }
        ~tBatchRelease() { Release(); }
    } oBatch{m_vecBatch};
    const std::vector<cInternalInStream*>& vecPushRead = m_oReaders.PushReadEntries();
    // True when at least one end must store its items: 3 readers of which 2 are PushRead give 3 !=
    // 2.
    const tBool bPushEnds = vecPushRead.size() != vecReaders.size();
    // Each item moves from its node straight into an empty slot; the slots
    // are made first, so that the take cannot throw.
    cWriterStreamItem* pSlot = nullptr;
    auto fnTake = [&pSlot](cWriterStreamItem& oNodeItem) { pSlot->TakeFrom(oNodeItem); };
    for (;;)
    {
        // Slots grow from 0 to 16, then 32, 64 and so on. Growing may move the held items, so
        // pSlot is fetched again afterwards on each pass.
        if (oBatch.nHeld == m_vecBatch.size())
        {
            m_vecBatch.resize(std::max<std::size_t>(16, 2 * m_vecBatch.size()));
        }
        pSlot = &m_vecBatch[oBatch.nHeld];
        if (!oQueue.PopTaken(fnTake))
        {
            break;
        }
        // Counted only after a successful take, so the slot prepared for the pass that finds
        // nothing is not part of the batch.
        ++oBatch.nHeld;
        const cWriterStreamItem& oItem = *pSlot;
        if (bPushEnds)
        {
            for (cInternalInStream* pReader : vecReaders)
            {
                if (!pReader->IsPushRead())
                {
                    pReader->Store(tmTime, oItem);
                }
            }
        }
        // The flag was read before the lock was taken, so the list may have been emptied in
        // between and is checked again.
        if (bRouted && !m_vecRoutes.empty())
        {
            if (oItem.GetType() == IStreamItem::Sample)
            {
                dava::ant::object_ptr<const ISample> pSample;
                tResult oResult = oItem.GetSample(pSample);
                if (oResult.IsFailed())
                {
                    // This return bypasses the add after the loop, so the items handled so far are
                    // counted here. If the fifth item fails, nItems is 4.
                    AddItemCount(nItems);
                    return dava::kiwi::detail::annotate_result(oResult, __FILE__, __LINE__, __func__, "");
                }
                for (const tRoute& sRoute : m_vecRoutes)
                {
                    *sRoute.pWriter << pSample;
                }
            }
            else if (oItem.GetType() == IStreamItem::StreamType)
            {
                dava::ant::object_ptr<const IStreamType> pType;
                tResult oResult = oItem.GetStreamType(pType);
                if (oResult.IsFailed())
                {
                    AddItemCount(nItems);
                    return dava::kiwi::detail::annotate_result(oResult, __FILE__, __LINE__, __func__, "");
                }
                for (const tRoute& sRoute : m_vecRoutes)
                {
                    *sRoute.pWriter << pType;
                }
            }
        }
        ++nItems;
    }
    // One add per flush; readers of the count wait for the flush's end.
    AddItemCount(nItems);
    // The last PushRead end reads the batch after all others: it takes the
    // items over instead of sharing them. The list stays as it is: a change
    // waits for the flush lock.
    cWriterStreamItem* const pBatch = m_vecBatch.data();
    cWriterStreamItem* const pBatchEnd = pBatch + oBatch.nHeld;
    cInternalInStream* const* const pPushReadEnd = vecPushRead.data() + vecPushRead.size();
    // The range ends at nHeld, not at the end of the vector. With three ends the last argument is
    // false, false, true; a single end gets true at once.
    for (cInternalInStream* const* pReader = vecPushRead.data(); pReader != pPushReadEnd; ++pReader)
    {
        (*pReader)->Flush(tmTime, pBatch, pBatchEnd, pReader + 1 == pPushReadEnd);
    }
    // Released before the routes are flushed, so the batch holds no items while the route targets
    // run.
    oBatch.Release();
    if (bRouted)
    {
        // One flush per route follows all the items: ten items written in the loop above lead to a
        // single flush of the target.
        for (const tRoute& sRoute : m_vecRoutes)
        {
            *sRoute.pWriter << flush<cSampleWriter>;
        }
    }
    return ERR_NOERROR;
}

tVoid cSampleStreamResource::AddItemCount(tUInt64 nItems)
{
    add_flushed_items(m_oReaders.ItemCount(), nItems);
}

tResult cSampleStreamResource::Disconnect(ISampleOutStream* pOutStream)
{
    std::lock_guard<std::mutex> oLock(m_oWriterMutex);
    // Only the registered end frees the slot: an end refused at opening
    // must not clear the slot of the writer that holds it.
    cInternalOutStream* pWriter = m_oReaders.Writer().load(std::memory_order_relaxed);
    if (pWriter != nullptr && static_cast<ISampleOutStream*>(pWriter) == pOutStream)
    {
        ClearStreamWriter(pWriter);
    }
    return ERR_NOERROR;
}

// When this returns, no flush still uses the end, since removal waited for the flush lock. An end
// that is not in the list also yields ERR_NOERROR.
tResult cSampleStreamResource::Disconnect(ISampleInStream* pInStream)
{
    m_oReaders.RemoveReader(pInStream);
    return ERR_NOERROR;
}

tResult cSampleStreamResource::ForwardStreamError(tTimeStamp, const tResult& oError)
{
    StoreStreamError(oError);
    // The handler is copied under its mutex but called outside it, so a slow handler does not
    // block SetFullName, and a handler replaced meanwhile lives until the call is over.
    dava::ant::object_ptr<base::elasto::IErrorHandling::IErrorHandler> pHandler;
    {
        std::lock_guard<std::mutex> oLock(m_oHandlerMutex);
        pHandler = m_pErrorHandler;
    }
    const tResult oStored = LoadStreamError();
    if (pHandler)
    {
        pHandler->Handle(oStored);
    }
    std::lock_guard<std::recursive_mutex> oLock(m_oRouteMutex);
    for (const tRoute& sRoute : m_vecRoutes)
    {
        sRoute.pTarget->SetStreamError(oStored);
    }
    return ERR_NOERROR;
}

tResult cSampleStreamResource::GetStreamError() const
{
    return LoadStreamError();
}

tUInt64 cSampleStreamResource::GetItemCount() const
{
    return m_oReaders.ItemCount().load(std::memory_order_relaxed);
}

tBool cSampleStreamResource::HasRoute(const ISampleStream* pTarget) const
{
    std::lock_guard<std::recursive_mutex> oLock(m_oRouteMutex);
    return std::any_of(m_vecRoutes.begin(), m_vecRoutes.end(),
                       [pTarget](const tRoute& sRoute) { return sRoute.pTarget.Get() == pTarget; });
}

// The flag is updated under the same lock as the list, so the two agree whenever the lock is free.
// Duplicates are not refused: a target added twice has two entries, and TakeRoute removes the
// first.
tVoid cSampleStreamResource::AddRoute(tRoute&& sRoute)
{
    std::lock_guard<std::recursive_mutex> oLock(m_oRouteMutex);
    m_vecRoutes.push_back(std::move(sRoute));
    m_oReaders.Routed().store(!m_vecRoutes.empty(), std::memory_order_release);
}

// The route is moved out to the caller, so its writer ends with the caller's object and not under
// this lock. If the target is not found, sRoute stays untouched.
tBool cSampleStreamResource::TakeRoute(const ISampleStream* pTarget, tRoute& sRoute)
{
    std::lock_guard<std::recursive_mutex> oLock(m_oRouteMutex);
    auto itRoute = std::find_if(m_vecRoutes.begin(), m_vecRoutes.end(),
                                [pTarget](const tRoute& sEntry) { return sEntry.pTarget.Get() == pTarget; });
    if (itRoute == m_vecRoutes.end())
    {
        return false;
    }
    sRoute = std::move(*itRoute);
    m_vecRoutes.erase(itRoute);
    m_oReaders.Routed().store(!m_vecRoutes.empty(), std::memory_order_release);
    return true;
}

// Tells whether pResource can be reached over any number of routes; a resource reaches itself.
// With A to B to C, asking A for C collects B, then C, and returns true.
tBool cSampleStreamResource::RoutesTo(const cSampleStreamResource* pResource) const
{
    // One route list locked at a time: the walk never nests locks.
    std::vector<const cSampleStreamResource*> vecVisited;
    std::vector<std::shared_ptr<cSampleStreamResource>> vecPending;
    auto fnCollect = [&vecPending](const cSampleStreamResource& oFrom) {
        std::lock_guard<std::recursive_mutex> oLock(oFrom.m_oRouteMutex);
        for (const tRoute& sRoute : oFrom.m_vecRoutes)
        {
            // A target that is already gone is skipped. The shared pointer keeps a live one in
            // existence until the walk has looked at it.
            if (auto pTarget = sRoute.pTargetResource.lock())
            {
                vecPending.push_back(std::move(pTarget));
            }
        }
    };
    if (this == pResource)
    {
        return true;
    }
    fnCollect(*this);
    while (!vecPending.empty())
    {
        std::shared_ptr<cSampleStreamResource> pNext = std::move(vecPending.back());
        vecPending.pop_back();
        if (pNext.get() == pResource)
        {
            return true;
        }
        // Without this check a ring would never end. With A to B and B to A, asking A for C visits
        // B, then A, meets B again, skips it and returns false.
        if (std::find(vecVisited.begin(), vecVisited.end(), pNext.get()) != vecVisited.end())
        {
            continue;
        }
        vecVisited.push_back(pNext.get());
        fnCollect(*pNext);
    }
    return false;
}

} // namespace ant
} // namespace streaming
} // namespace vexo
