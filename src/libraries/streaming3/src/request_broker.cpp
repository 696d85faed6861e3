#include <vexostreaming3/request_broker.h>

#include <vexo_dava/exceptions.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_dava/weak_object_ptr.h>
#include <vexo_util/core/string.h>

#include <mutex>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace vexo
{
namespace streaming
{
namespace hollow
{

using dava::ant::iobject_ptr;
using dava::ant::object_ptr;
using dava::ant::weak_object_ptr;
using dava::kiwi::detail::current_exception_to_result;

namespace
{

constexpr const tChar* s_strFile = "src/libraries/streaming3/src/request_broker";

/// One substream request, shared by all its holders. Its end calls the
/// disable function unless the broker let go of it first.
class cRequest : public dava::catwo::object<IStreamingRequest>
{
public:
    explicit cRequest(std::function<void()> fnDisable) : m_fnDisable(std::move(fnDisable)) {}

    ~cRequest() override
    {
        if (m_fnDisable)
        {
            m_fnDisable();
        }
    }

    /// Called under the broker's lock while a strong reference is held, so
    /// never during the destructor.
    tVoid Disable() { m_fnDisable = nullptr; }
    tVoid SetSpecificPropertiesFlag() { m_bHasSpecificProperties = true; }
    tBool HasSpecificProperties() const { return m_bHasSpecificProperties; }

private:
    std::function<void()> m_fnDisable;
    tBool m_bHasSpecificProperties = false;
};

} // namespace

class cRequestBroker::cImplementation : public std::enable_shared_from_this<cImplementation>
{
public:
    struct tEntry
    {
        weak_object_ptr<cRequest> pRequest;
        // Which request the entry is for: a dying one can no longer be
        // locked, but its end must still tell itself from its successor.
        const cRequest* pIdentity;
    };

    explicit cImplementation(flash::cSampleWriter* pWriter) : m_pWriter(pWriter) {}

    /// What the end of a request calls; nothing once the entry is another
    /// request's or the broker has gone.
    tVoid Disable(tUInt32 ui32Id, const cRequest* pIdentity)
    {
        std::lock_guard<std::recursive_mutex> oLock(m_oRequestsLock);
        auto itEntry = m_oRequests.find(ui32Id);
        if (itEntry == m_oRequests.end() || itEntry->second.pIdentity != pIdentity)
        {
            return;
        }
        m_oRequests.erase(itEntry);
        try
        {
            if (m_fnDisableSubStream)
            {
                m_fnDisableSubStream(ui32Id);
            }
        }
        catch (...)
        {
            // An ending request has no one to report to.
        }
    }

    object_ptr<cRequest> CreateNewRequest(tUInt32 ui32Id, const base::ant::IProperties* pProperties)
    {
        if (m_fnEnableSubStream)
        {
            m_fnEnableSubStream(ui32Id, pProperties);
        }
        std::weak_ptr<cImplementation> pBroker = shared_from_this();
        // The request's own address is set below, before anyone can end it.
        auto pIdentity = std::make_shared<const cRequest*>(nullptr);
        object_ptr<cRequest> pRequest = dava::ant::make_object_ptr<cRequest>(
            [pBroker, ui32Id, pIdentity]()
            {
                if (std::shared_ptr<cImplementation> pAlive = pBroker.lock())
                {
                    pAlive->Disable(ui32Id, *pIdentity);
                }
            });
        if (!pRequest)
        {
            if (m_fnDisableSubStream)
            {
                m_fnDisableSubStream(ui32Id);
            }
            throw tResult(ERR_MEMORY, "No memory for the substream request", __LINE__, s_strFile,
                          "CreateNewRequest");
        }
        *pIdentity = pRequest.Get();
        if (pProperties != nullptr)
        {
            pRequest->SetSpecificPropertiesFlag();
        }
        return pRequest;
    }

    tVoid UpdateRequest(cRequest& oRequest, tUInt32 ui32Id,
                        const base::ant::IProperties* pProperties)
    {
        if (pProperties == nullptr)
        {
            return;
        }
        if (oRequest.HasSpecificProperties())
        {
            if (m_pWriter != nullptr)
            {
                m_pWriter->SetStreamError(
                    tResult(ERR_RESOURCE_IN_USE,
                            vexo_util::cString::Format(
                                "The substream %d has already been requested with specific "
                                "properties, cannot update the request properties.",
                                static_cast<tInt32>(ui32Id)),
                            __LINE__, s_strFile, "UpdateRequest"));
            }
            return;
        }
        if (m_fnDisableSubStream)
        {
            m_fnDisableSubStream(ui32Id);
        }
        try
        {
            if (m_fnEnableSubStream)
            {
                m_fnEnableSubStream(ui32Id, pProperties);
            }
        }
        catch (...)
        {
            // The request is still held: the substream goes back to how it
            // was before, without properties.
            const tResult oFailure =
                current_exception_to_result(s_strFile, __LINE__, "UpdateRequest");
            try
            {
                m_fnEnableSubStream(ui32Id, nullptr);
            }
            catch (...)
            {
            }
            throw oFailure;
        }
        oRequest.SetSpecificPropertiesFlag();
    }

    tVoid DisableCurrentRequests(tBool bCallDisable)
    {
        std::lock_guard<std::recursive_mutex> oLock(m_oRequestsLock);
        // Taken out first: a request released in here, or a callback that
        // requests again, meets a consistent map.
        std::unordered_map<tUInt32, tEntry> oRequests;
        oRequests.swap(m_oRequests);
        for (auto& oEntry : oRequests)
        {
            if (object_ptr<cRequest> pRequest = oEntry.second.pRequest.Lock())
            {
                pRequest->Disable();
            }
            if (bCallDisable && m_fnDisableSubStream)
            {
                try
                {
                    m_fnDisableSubStream(oEntry.first);
                }
                catch (...)
                {
                }
            }
        }
    }

    std::recursive_mutex m_oRequestsLock;
    cRequestBroker::tEnableCallback m_fnEnableSubStream;
    cRequestBroker::tDisableCallback m_fnDisableSubStream;
    std::unordered_map<tUInt32, tEntry> m_oRequests;
    std::unordered_set<IStreamTypeHandler*> m_oStreamTypeHandler;
    object_ptr<const ant::IStreamType> m_pCurrentType;
    flash::cSampleWriter* m_pWriter;
};

cRequestBroker::cRequestBroker(flash::cSampleWriter* pWriter)
    : m_pImplementation(std::make_shared<cImplementation>(pWriter))
{
}

cRequestBroker::~cRequestBroker()
{
    // Requests that end from now on find no broker to call: they hold it
    // weakly, and this was its one strong holder. One ending right now
    // holds the lock while it calls back, so it is done before this is.
    DetachWriter();
    std::lock_guard<std::recursive_mutex> oLock(m_pImplementation->m_oRequestsLock);
    m_pImplementation->m_oStreamTypeHandler.clear();
    m_pImplementation->m_pCurrentType.Reset();
}

tVoid cRequestBroker::DetachWriter()
{
    std::lock_guard<std::recursive_mutex> oLock(m_pImplementation->m_oRequestsLock);
    m_pImplementation->DisableCurrentRequests(false);
    m_pImplementation->m_fnEnableSubStream = nullptr;
    m_pImplementation->m_fnDisableSubStream = nullptr;
    m_pImplementation->m_pWriter = nullptr;
}

tVoid cRequestBroker::SetCallbacks(tEnableCallback fnEnable, tDisableCallback fnDisable)
{
    // Locked, unlike the plain setter it replaces: a request ending on
    // another thread reads the callbacks.
    std::lock_guard<std::recursive_mutex> oLock(m_pImplementation->m_oRequestsLock);
    m_pImplementation->m_fnEnableSubStream = std::move(fnEnable);
    m_pImplementation->m_fnDisableSubStream = std::move(fnDisable);
}

tResult cRequestBroker::RequestSamples(iobject_ptr<IStreamingRequest>& pRequest,
                                       tUInt32 ui32SubStreamId,
                                       const base::ant::IProperties* pRequestProperties)
{
    cImplementation& oImplementation = *m_pImplementation;
    std::lock_guard<std::recursive_mutex> oLock(oImplementation.m_oRequestsLock);
    try
    {
        object_ptr<cRequest> pShared;
        auto itEntry = oImplementation.m_oRequests.find(ui32SubStreamId);
        if (itEntry != oImplementation.m_oRequests.end())
        {
            pShared = itEntry->second.pRequest.Lock();
            if (!pShared)
            {
                // Its last holder is releasing it right now; its late end
                // will find the entry taken by the new request and leave it.
                oImplementation.Disable(ui32SubStreamId, itEntry->second.pIdentity);
            }
        }
        if (pShared)
        {
            oImplementation.UpdateRequest(*pShared, ui32SubStreamId, pRequestProperties);
        }
        else
        {
            pShared = oImplementation.CreateNewRequest(ui32SubStreamId, pRequestProperties);
            oImplementation.m_oRequests[ui32SubStreamId] = {weak_object_ptr<cRequest>(pShared),
                                                            pShared.Get()};
        }
        pRequest.Reset(object_ptr<IStreamingRequest>(pShared));
        return ERR_NOERROR;
    }
    catch (...)
    {
        return current_exception_to_result(s_strFile, __LINE__, "RequestSamples");
    }
}

tVoid cRequestBroker::RegisterStreamTypeHandler(IStreamTypeHandler& oHandler)
{
    std::lock_guard<std::recursive_mutex> oLock(m_pImplementation->m_oRequestsLock);
    m_pImplementation->m_oStreamTypeHandler.insert(&oHandler);
    if (m_pImplementation->m_pCurrentType)
    {
        const object_ptr<const ant::IStreamType> pType = m_pImplementation->m_pCurrentType;
        oHandler.HandleNewStreamType(pType);
    }
}

tVoid cRequestBroker::UnregisterStreamTypeHandler(IStreamTypeHandler& oHandler)
{
    std::lock_guard<std::recursive_mutex> oLock(m_pImplementation->m_oRequestsLock);
    m_pImplementation->m_oStreamTypeHandler.erase(&oHandler);
}

tVoid cRequestBroker::UpdateType(const iobject_ptr<const ant::IStreamType>& pType)
{
    std::lock_guard<std::recursive_mutex> oLock(m_pImplementation->m_oRequestsLock);
    m_pImplementation->m_pCurrentType = pType;
    const object_ptr<const ant::IStreamType> pCurrent = m_pImplementation->m_pCurrentType;
    // Over a copy: a handler may unregister itself or another one.
    const std::vector<IStreamTypeHandler*> vecHandlers(
        m_pImplementation->m_oStreamTypeHandler.begin(),
        m_pImplementation->m_oStreamTypeHandler.end());
    for (IStreamTypeHandler* pHandler : vecHandlers)
    {
        if (m_pImplementation->m_oStreamTypeHandler.count(pHandler) != 0)
        {
            pHandler->HandleNewStreamType(pCurrent);
        }
    }
}

tVoid cRequestBroker::DisableCurrentRequests(tBool bCallDisable)
{
    m_pImplementation->DisableCurrentRequests(bCallDisable);
}

} // namespace hollow
} // namespace streaming
} // namespace vexo
