#include <vexostreaming3/samplestream_resource.h>

#include <vexostreaming3/samplestream_ends.h>
#include <vexostreaming3/samplewriter.h>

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
    return m_tmLastTime.load(std::memory_order_acquire);
}

tVoid cSharedResource::SetLastTime(tTimeStamp tmTime)
{
    m_tmLastTime.store(tmTime, std::memory_order_release);
}

tVoid cSharedResource::SetCurrentType(const dava::ant::iobject_ptr<const IStreamType>& pType)
{
    std::lock_guard<std::mutex> oLock(m_oTypeMutex);
    m_pCurrentType = pType;
}

dava::ant::object_ptr<const IStreamType> cSharedResource::GetCurrentType() const
{
    std::lock_guard<std::mutex> oLock(m_oTypeMutex);
    return m_pCurrentType;
}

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

tResult cSampleStreamResource::SetFullName(const tChar* strName)
{
    auto pHandler = make_handler(strName ? strName : "");
    std::lock_guard<std::mutex> oLock(m_oHandlerMutex);
    m_pErrorHandler = pHandler;
    return ERR_NOERROR;
}

tVoid cSampleStreamResource::SetStreamWriter(cInternalOutStream* pWriter)
{
    std::lock_guard<std::mutex> oLock(m_oWriterMutex);
    m_pWriter = pWriter;
}

tResult cSampleStreamResource::RegisterStreamWriter(cInternalOutStream* pWriter)
{
    std::lock_guard<std::mutex> oLock(m_oWriterMutex);
    if (m_pWriter)
    {
        return tResult(ERR_DEVICE_IN_USE,
                       "The Sample Stream/Port has already been opened for writing. Only one output "
                       "Pin or Port can be connected to a Sample Stream.",
                       __LINE__, __FILE__, __func__);
    }
    m_pWriter = pWriter;
    return ERR_NOERROR;
}

tBool cSampleStreamResource::HasStreamWriter() const
{
    std::lock_guard<std::mutex> oLock(m_oWriterMutex);
    return m_pWriter != nullptr;
}

tVoid cSampleStreamResource::SetWriterSubStreamName(const tChar* strSubStreamName)
{
    // Under the writer lock: the end cannot go while it takes the name.
    std::lock_guard<std::mutex> oLock(m_oWriterMutex);
    if (m_pWriter)
    {
        m_pWriter->SetSubStreamName(strSubStreamName);
    }
}

tVoid cSampleStreamResource::AddStreamReader(cInternalInStream* pReader)
{
    m_oReaders.AddRef(pReader);
}

tResult cSampleStreamResource::FlushQueues(tTimeStamp tmTime)
{
    std::lock_guard<std::mutex> oLock(m_oWriterMutex);
    if (m_pWriter)
    {
        return m_pWriter->Flush(tmTime);
    }
    return ERR_NOERROR;
}

tResult cSampleStreamResource::FlushQueueItems(tTimeStamp tmTime,
                                               vexo_util::lock_free_queue<cWriterStreamItem>& oQueue)
{
    std::lock_guard<std::shared_timed_mutex> oLock(m_oReaders.Lock());
    const std::vector<cInternalInStream*>& vecReaders = m_oReaders.Entries();
    // Taken with the first item: an empty flush costs no third lock.
    std::unique_lock<std::recursive_mutex> oRouteLock(m_oRouteMutex, std::defer_lock);
    cWriterStreamItem oItem;
    tBool bPopped = false;
    while (oQueue.Pop(&oItem) == ERR_NOERROR)
    {
        if (!bPopped)
        {
            bPopped = true;
            oRouteLock.lock();
        }
        for (cInternalInStream* pReader : vecReaders)
        {
            pReader->Store(tmTime, oItem);
        }
        if (!m_vecRoutes.empty())
        {
            if (oItem.GetType() == IStreamItem::Sample)
            {
                dava::ant::object_ptr<const ISample> pSample;
                tResult oResult = oItem.GetSample(pSample);
                if (oResult.IsFailed())
                {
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
                    return dava::kiwi::detail::annotate_result(oResult, __FILE__, __LINE__, __func__, "");
                }
                for (const tRoute& sRoute : m_vecRoutes)
                {
                    *sRoute.pWriter << pType;
                }
            }
        }
        m_nItemCount.fetch_add(1, std::memory_order_relaxed);
    }
    // Drop the last item's content now rather than at the next flush.
    oItem = cWriterStreamItem();
    if (bPopped)
    {
        for (cInternalInStream* pReader : vecReaders)
        {
            pReader->Flush(tmTime);
        }
        for (const tRoute& sRoute : m_vecRoutes)
        {
            *sRoute.pWriter << flush<cSampleWriter>;
        }
    }
    return ERR_NOERROR;
}

tResult cSampleStreamResource::Disconnect(ISampleOutStream* pOutStream)
{
    std::lock_guard<std::mutex> oLock(m_oWriterMutex);
    // Only the registered end frees the slot: an end refused at opening
    // must not clear the slot of the writer that holds it.
    if (m_pWriter && static_cast<ISampleOutStream*>(m_pWriter) == pOutStream)
    {
        m_pWriter = nullptr;
    }
    return ERR_NOERROR;
}

tResult cSampleStreamResource::Disconnect(ISampleInStream* pInStream)
{
    m_oReaders.RemoveRef(pInStream);
    return ERR_NOERROR;
}

tResult cSampleStreamResource::ForwardStreamError(tTimeStamp, const tResult& oError)
{
    StoreStreamError(oError);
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
    return m_nItemCount.load(std::memory_order_relaxed);
}

tBool cSampleStreamResource::HasRoute(const ISampleStream* pTarget) const
{
    std::lock_guard<std::recursive_mutex> oLock(m_oRouteMutex);
    return std::any_of(m_vecRoutes.begin(), m_vecRoutes.end(),
                       [pTarget](const tRoute& sRoute) { return sRoute.pTarget.Get() == pTarget; });
}

tVoid cSampleStreamResource::AddRoute(tRoute&& sRoute)
{
    std::lock_guard<std::recursive_mutex> oLock(m_oRouteMutex);
    m_vecRoutes.push_back(std::move(sRoute));
}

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
    return true;
}

tBool cSampleStreamResource::RoutesTo(const cSampleStreamResource* pResource) const
{
    // One route list locked at a time: the walk never nests locks.
    std::vector<const cSampleStreamResource*> vecVisited;
    std::vector<std::shared_ptr<cSampleStreamResource>> vecPending;
    auto fnCollect = [&vecPending](const cSampleStreamResource& oFrom) {
        std::lock_guard<std::recursive_mutex> oLock(oFrom.m_oRouteMutex);
        for (const tRoute& sRoute : oFrom.m_vecRoutes)
        {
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
