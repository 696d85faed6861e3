#include <vexostreaming3/samplestream_resource.h>

#include <vexostreaming3/samplestream_ends.h>

#include <vexobase/error_handler.h>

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

cSharedResource::cSharedResource() = default;

cSharedResource::~cSharedResource() = default;

tTimeStamp cSharedResource::GetClockTime() const
{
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

tVoid cSampleStreamResource::AddStreamReader(cInternalInStream* pReader)
{
    std::lock_guard<std::mutex> oLock(m_oReaderMutex);
    m_vecReaders.push_back(pReader);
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
    std::lock_guard<std::mutex> oLock(m_oReaderMutex);
    cWriterStreamItem oItem;
    tBool bPopped = false;
    while (oQueue.Pop(&oItem) == ERR_NOERROR)
    {
        bPopped = true;
        for (cInternalInStream* pReader : m_vecReaders)
        {
            pReader->Store(tmTime, oItem);
        }
        m_nItemCount.fetch_add(1, std::memory_order_relaxed);
    }
    // Drop the last item's content now rather than at the next flush.
    oItem = cWriterStreamItem();
    if (bPopped)
    {
        for (cInternalInStream* pReader : m_vecReaders)
        {
            pReader->Flush(tmTime);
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
    std::lock_guard<std::mutex> oLock(m_oReaderMutex);
    auto itReader = std::find_if(m_vecReaders.begin(), m_vecReaders.end(), [pInStream](cInternalInStream* pReader) {
        return static_cast<ISampleInStream*>(pReader) == pInStream;
    });
    if (itReader != m_vecReaders.end())
    {
        m_vecReaders.erase(itReader);
    }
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
    if (pHandler)
    {
        pHandler->Handle(LoadStreamError());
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

} // namespace ant
} // namespace streaming
} // namespace vexo
