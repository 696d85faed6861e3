#include <vexostreaming3/samplestream_base.h>

#include <vexostreaming3/streaming_requests_proxy.h>

#include <vexostreaming3/binding_proxy_intf.h>
#include <vexostreaming3/samplestream_ends.h>
#include <vexostreaming3/samplestream_resource.h>
#include <vexostreaming3/samplewriter.h>
#include <vexostreaming3/streaming_requests_intf.h>
#include <vexostreaming3/streammetatypesubstreams.h>

#include <vexo_dava/exceptions.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

namespace vexo
{
namespace streaming
{
namespace ant
{
namespace detail
{

using dava::ant::iobject_ptr;
using dava::ant::object_ptr;
using dava::kiwi::detail::annotate_result;

namespace
{

// Serialises the cycle check and the new route of every AttachRouting, so
// that two routings set up at once cannot close a cycle between them.
std::mutex& routing_setup_mutex()
{
    static std::mutex s_oMutex;
    return s_oMutex;
}

/// A routing writer that tells which stream resource it writes into.
class cRoutingWriter : public cSampleWriter
{
public:
    std::shared_ptr<cSampleStreamResource> GetTargetResource() const
    {
        auto* pEnd = dynamic_cast<cInternalOutStream*>(m_pOutStream.Get());
        if (pEnd == nullptr)
        {
            return nullptr;
        }
        return std::dynamic_pointer_cast<cSampleStreamResource>(pEnd->GetResource());
    }
};

/// The stream's requests proxy: a request made at a service ends when the
/// service is unbound, so the writer stops producing the substream.
class cStreamRequestsProxy : public private_implementations::cStreamingRequestsProxy
{
public:
    explicit cStreamRequestsProxy(std::function<tVoid()> fnUnbound) : m_fnUnbound(std::move(fnUnbound)) {}

    tResult UnbindServerObject(const iobject_ptr<dava::ant::IObject>& i_pServer) override
    {
        const tResult oResult = cStreamingRequestsProxy::UnbindServerObject(i_pServer);
        if (oResult.IsOk() && m_fnUnbound)
        {
            m_fnUnbound();
        }
        return oResult;
    }

    tVoid ForgetOwner() { m_fnUnbound = nullptr; }

private:
    std::function<tVoid()> m_fnUnbound;
};

} // namespace

class cSampleStreamBase::cSampleStreamBasePrivate
    : public vexo_util::d_ptr_impl<cSampleStreamBase, cSampleStreamBasePrivate>,
      public hollow::IStreamTypeHandler
{
public:
    cSampleStreamBasePrivate()
        : m_pResource(std::make_shared<cSampleStreamResource>()),
          m_pRequestsProxy(dava::ant::make_object_ptr<cStreamRequestsProxy>([this]() {
              object_ptr<hollow::IStreamingRequest> pNone;
              SwapRequest(pNone);
          }))
    {
    }

    ~cSampleStreamBasePrivate() override
    {
        // The request service must not keep a handler that is going away,
        // and must not reach it while the request below is released.
        m_pRequestsProxy->ReleaseHandler();
        // Others may hold the proxy: it must not call back into this.
        m_pRequestsProxy->ForgetOwner();
        m_pRequest.Reset();
        m_pRequestsProxy.Reset();
        m_strSubStreamFilter.clear();
        m_pResource.reset();
    }

    /// The filter's request follows every type the request service announces.
    tVoid HandleNewStreamType(const iobject_ptr<const IStreamType>& pStreamType) override
    {
        try
        {
            const std::string strFilter = GetFilter();
            if (strFilter.empty())
            {
                return;
            }
            object_ptr<dava::ant::IObject> pServer;
            tResult oResult = m_pRequestsProxy->GetServerObject(pServer);
            if (oResult.IsFailed())
            {
                throw annotate_result(oResult, __FILE__, __LINE__, __func__, "");
            }
            object_ptr<hollow::IStreamingRequests> pRequests =
                dava::ant::dava_object_ptr_cast<hollow::IStreamingRequests>(pServer);
            if (!pRequests)
            {
                throw tResult(ERR_NO_INTERFACE, "The bound server does not serve sample requests",
                              __LINE__, __FILE__, __func__);
            }
            if (!pStreamType.Get())
            {
                throw tResult(ERR_POINTER, "No stream type given", __LINE__, __FILE__, __func__);
            }
            const tUInt32 ui32SubStreamId =
                hollow::stream_meta_type_substreams::GetSubStreamId(*pStreamType.Get(), strFilter.c_str());
            // The new request first: for the same id the old one is shared,
            // so the substream is not disabled in between.
            object_ptr<hollow::IStreamingRequest> pRequest;
            oResult = pRequests->RequestSamples(pRequest, ui32SubStreamId, nullptr);
            if (oResult.IsFailed())
            {
                throw annotate_result(oResult, __FILE__, __LINE__, __func__, "");
            }
            SwapRequest(pRequest);
        }
        catch (...)
        {
            const tResult oError =
                dava::kiwi::detail::current_exception_to_result(__FILE__, __LINE__, __func__);
            m_pResource->ForwardStreamError(m_pResource->GetClockTime(), oError);
        }
    }

    std::string GetFilter()
    {
        std::lock_guard<std::mutex> oLock(m_oFilterMutex);
        return m_strSubStreamFilter;
    }

    /// The old request is released outside the filter lock: its end calls
    /// into the request service, which may call us back.
    tVoid SwapRequest(object_ptr<hollow::IStreamingRequest>& pRequest)
    {
        {
            std::lock_guard<std::mutex> oLock(m_oFilterMutex);
            m_pRequest.Swap(pRequest);
        }
        pRequest.Reset();
    }

    std::shared_ptr<cSampleStreamResource> m_pResource;
    // Guards the filter name and the request: the name changes on the
    // configuring thread, the request service announces types on its own.
    std::mutex m_oFilterMutex;
    std::string m_strSubStreamFilter;
    object_ptr<cStreamRequestsProxy> m_pRequestsProxy;
    object_ptr<hollow::IStreamingRequest> m_pRequest;
};

cSampleStreamBase::cSampleStreamBase() : runnable([this](tTimeStamp tmTime) { return RunTrigger(tmTime); })
{
    _d = new cSampleStreamBasePrivate();
    _d.Set_p(this);
    m_pResource = _d->m_pResource.get();
}

cSampleStreamBase::~cSampleStreamBase() = default;

tResult cSampleStreamBase::SetFullName(const tChar* strName)
{
    return _d->m_pResource->SetFullName(strName);
}

tResult cSampleStreamBase::GetType(iobject_ptr<const IStreamType>& pStreamType) const
{
    const object_ptr<const IStreamType> pType = _d->m_pResource->GetCurrentType();
    if (!pType)
    {
        return ERR_NOT_INITIALIZED;
    }
    pStreamType.Reset(pType);
    return ERR_NOERROR;
}

tTimeStamp cSampleStreamBase::GetTime() const
{
    return _d->m_pResource->GetLastTime();
}

tResult cSampleStreamBase::SetStreamError(const tResult& oError)
{
    return _d->m_pResource->ForwardStreamError(_d->m_pResource->GetClockTime(), oError);
}

tResult cSampleStreamBase::GetStreamError() const
{
    return _d->m_pResource->GetStreamError();
}

tResult cSampleStreamBase::Open(const tChar* strName,
                                iobject_ptr<ISampleInStream>& pInStream,
                                const iobject_ptr<const IStreamType>& pInitialAcceptedStreamType,
                                ISampleStream::IPushReadEventSink*& pPushEventSink,
                                ISampleStreamAccess::tMode ui32Mode,
                                std::size_t szQueueSize,
                                const dava::ant::IObject* pParent)
{
    if ((ui32Mode == ISampleStreamAccess::PushRead || ui32Mode == ISampleStreamAccess::Push) &&
        pPushEventSink == nullptr)
    {
        return ERR_POINTER;
    }
    if (pInitialAcceptedStreamType.Get())
    {
        _d->m_pResource->SetCurrentTypeIfEmpty(pInitialAcceptedStreamType);
    }
    // A refused mode throws out of here, before anything is registered.
    object_ptr<cInternalInStream> pEnd =
        dava::ant::make_object_ptr<cInternalInStream>(_d->m_pResource, ui32Mode, szQueueSize, pPushEventSink);
    if (!pEnd)
    {
        return ERR_MEMORY;
    }
    pEnd->SetName(strName);
    if (pParent)
    {
        pEnd->SetParent(pParent);
    }
    pInStream.Reset(object_ptr<ISampleInStream>(pEnd));
    _d->m_pResource->AddStreamReader(pEnd.Get());
    return ERR_NOERROR;
}

tResult cSampleStreamBase::Open(const tChar* strName,
                                iobject_ptr<ISampleOutStream>& pOutStream,
                                ISampleStreamAccess::tMode ui32Mode,
                                std::size_t szQueueSize,
                                const dava::ant::IObject* pParent)
{
    if (_d->m_pResource->HasStreamWriter())
    {
        return tResult(ERR_DEVICE_IN_USE,
                       "The Sample Stream/Port has already been opened for writing. Only one output "
                       "Pin or Port can be connected to a Sample Stream.",
                       __LINE__, __FILE__, __func__);
    }
    // Held until the end is registered: a filter set meanwhile reaches it.
    std::lock_guard<std::mutex> oFilterLock(_d->m_oFilterMutex);
    object_ptr<cInternalOutStream> pEnd = dava::ant::make_object_ptr<cInternalOutStream>(
        _d->m_pResource, ui32Mode, szQueueSize, _d->m_strSubStreamFilter.c_str());
    if (!pEnd)
    {
        return ERR_MEMORY;
    }
    pEnd->SetName(strName);
    if (pParent)
    {
        pEnd->SetParent(pParent);
    }
    // Check and registration in one step: of two writers opening at once,
    // the second is refused here and its end frees nothing when it goes.
    tResult oResult = _d->m_pResource->RegisterStreamWriter(pEnd.Get());
    if (oResult.IsFailed())
    {
        return oResult;
    }
    pOutStream.Reset(object_ptr<ISampleOutStream>(pEnd));
    return ERR_NOERROR;
}

tResult cSampleStreamBase::FlushFailed(const tResult& oResult)
{
    SetStreamError(oResult);
    return ERR_CANCELED;
}

tResult cSampleStreamBase::AttachRouting(const iobject_ptr<ISampleStream>& pSampleStreamTo)
{
    if (!pSampleStreamTo.Get())
    {
        return ERR_POINTER;
    }
    cSampleStreamResource& oResource = *_d->m_pResource;
    std::lock_guard<std::mutex> oSetup(routing_setup_mutex());
    if (oResource.HasRoute(pSampleStreamTo.Get()))
    {
        return ERR_NOERROR;
    }
    auto pWriter = std::make_shared<cRoutingWriter>();
    pWriter->SetName("attached_routing");
    tResult oResult = pWriter->BeginStreaming(*pSampleStreamTo.Get());
    if (oResult.IsFailed())
    {
        return annotate_result(oResult, __FILE__, __LINE__, __func__, "");
    }
    std::shared_ptr<cSampleStreamResource> pTargetResource = pWriter->GetTargetResource();
    if (pTargetResource && pTargetResource->RoutesTo(&oResource))
    {
        // Its flush would come back to this stream and never end.
        pWriter->EndStreaming();
        return tResult(ERR_INVALID_ARG, "Routing this Sample Stream there would form a cycle of routings.",
                       __LINE__, __FILE__, __func__);
    }
    const object_ptr<const IStreamType> pType = oResource.GetCurrentType();
    if (pType)
    {
        *pWriter << pType;
    }
    cSampleStreamResource::tRoute sRoute;
    sRoute.pWriter = pWriter;
    sRoute.pTarget = pSampleStreamTo;
    sRoute.pTargetResource = pTargetResource;
    oResource.AddRoute(std::move(sRoute));

    const object_ptr<hollow::IInternalBindingProxy> pInternal =
        dava::ant::dava_object_ptr_cast<hollow::IInternalBindingProxy>(pSampleStreamTo);
    if (pInternal)
    {
        object_ptr<IBindingProxy> pTargetProxy;
        oResult = pInternal->GetInternalBindingProxy(pTargetProxy);
        if (oResult.IsFailed())
        {
            return annotate_result(oResult, __FILE__, __LINE__, __func__, "");
        }
        oResult = _d->m_pRequestsProxy->AttachRouting(pTargetProxy);
        if (oResult.IsFailed())
        {
            return annotate_result(oResult, __FILE__, __LINE__, __func__, "");
        }
    }
    return ERR_NOERROR;
}

tResult cSampleStreamBase::DetachRouting(const iobject_ptr<ISampleStream>& pSampleStreamTo)
{
    if (!pSampleStreamTo.Get())
    {
        return ERR_POINTER;
    }
    cSampleStreamResource::tRoute sRoute;
    if (!_d->m_pResource->TakeRoute(pSampleStreamTo.Get(), sRoute))
    {
        return ERR_NOT_FOUND;
    }
    // Out of the list first, so no flush uses the writer while it ends.
    sRoute.pWriter->EndStreaming();
    const object_ptr<hollow::IInternalBindingProxy> pInternal =
        dava::ant::dava_object_ptr_cast<hollow::IInternalBindingProxy>(pSampleStreamTo);
    if (pInternal)
    {
        object_ptr<IBindingProxy> pTargetProxy;
        if (pInternal->GetInternalBindingProxy(pTargetProxy).IsOk())
        {
            _d->m_pRequestsProxy->DetachRouting(pTargetProxy);
        }
    }
    return ERR_NOERROR;
}

tResult cSampleStreamBase::GetInternalBindingProxy(iobject_ptr<IBindingProxy>& pBindingProxy)
{
    return pBindingProxy.Reset(object_ptr<IBindingProxy>(_d->m_pRequestsProxy));
}

tVoid cSampleStreamBase::SetSubStreamFilter(const tChar* strSubStream)
{
    const std::string strFilter = strSubStream != nullptr ? strSubStream : "";
    {
        std::lock_guard<std::mutex> oLock(_d->m_oFilterMutex);
        if (strFilter == _d->m_strSubStreamFilter)
        {
            return;
        }
        _d->m_strSubStreamFilter = strFilter;
        _d->m_pResource->SetWriterSubStreamName(strFilter.c_str());
    }
    // Outside the filter lock: the request service calls the handler inside
    // its own lock, and the handler takes the filter lock.
    _d->m_pRequestsProxy->SetHandler(strFilter.empty() ? nullptr : _d.Get_d());
    _d->m_pRequestsProxy->RefreshHandler();
    if (strFilter.empty())
    {
        object_ptr<hollow::IStreamingRequest> pNone;
        _d->SwapRequest(pNone);
    }
}

tUInt64 cSampleStreamBase::GetItemCount() const
{
    return _d->m_pResource->GetItemCount();
}

} // namespace detail
} // namespace ant
} // namespace streaming
} // namespace vexo
