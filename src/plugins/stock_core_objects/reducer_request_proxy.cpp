#include <vexostockcoreobjects/reducer_request_proxy.h>

namespace vexo
{
namespace stock_core_objects
{
namespace
{

constexpr const tChar* s_strFile = "src/plugins/stock_core_objects/reducer_request_proxy";

} // namespace

cReducerRequestProxy::cReducerRequestProxy(streaming::flash::cSampleReader& oInputReader)
    : m_pInputReader(&oInputReader)
{
}

cReducerRequestProxy::~cReducerRequestProxy() = default;

tResult cReducerRequestProxy::RequestSamples(
    dava::ant::iobject_ptr<streaming::hollow::IStreamingRequest>& pRequest, tUInt32 ui32SubStreamId,
    const base::ant::IProperties* pRequestProperties)
{
    streaming::flash::cSampleReader* pReader = nullptr;
    {
        const std::lock_guard<std::mutex> oCalls(m_oCallsLock);
        pReader = m_pInputReader;
        if (pReader == nullptr)
        {
            return tResult(ERR_NOT_INITIALIZED, "The substream reducer is gone", __LINE__,
                           s_strFile, "RequestSamples");
        }
        ++m_nCallsInFlight;
    }
    const tResult oResult = pReader->RequestSamples(pRequest, ui32SubStreamId, pRequestProperties);
    {
        const std::lock_guard<std::mutex> oCalls(m_oCallsLock);
        --m_nCallsInFlight;
    }
    m_oCallsDone.notify_all();
    return oResult;
}

tVoid cReducerRequestProxy::RegisterStreamTypeHandler(
    streaming::hollow::IStreamTypeHandler& oHandler)
{
    const std::lock_guard<std::recursive_mutex> oLock(m_oLock);
    m_oHandlers.insert(&oHandler);
    if (m_pCurrentType)
    {
        oHandler.HandleNewStreamType(m_pCurrentType);
    }
}

tVoid cReducerRequestProxy::UnregisterStreamTypeHandler(
    streaming::hollow::IStreamTypeHandler& oHandler)
{
    const std::lock_guard<std::recursive_mutex> oLock(m_oLock);
    m_oHandlers.erase(&oHandler);
}

tVoid cReducerRequestProxy::TypeUpdate(
    const dava::ant::iobject_ptr<const streaming::ant::IStreamType>& pType)
{
    const std::lock_guard<std::recursive_mutex> oLock(m_oLock);
    m_pCurrentType = pType;
    // A copy: a handler may leave the set while others are told.
    const std::vector<streaming::hollow::IStreamTypeHandler*> vecHandlers(m_oHandlers.begin(),
                                                                           m_oHandlers.end());
    for (streaming::hollow::IStreamTypeHandler* const pHandler : vecHandlers)
    {
        pHandler->HandleNewStreamType(m_pCurrentType);
    }
}

tVoid cReducerRequestProxy::Detach()
{
    {
        const std::lock_guard<std::recursive_mutex> oLock(m_oLock);
        m_oHandlers.clear();
    }
    std::unique_lock<std::mutex> oCalls(m_oCallsLock);
    m_pInputReader = nullptr;
    m_oCallsDone.wait(oCalls, [this]() { return m_nCallsInFlight == 0; });
}

} // namespace stock_core_objects
} // namespace vexo
