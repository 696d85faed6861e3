/*
 * Gives access to a server object through a binding proxy. Bind checks the proxy's type against
 * the client's own, fetches the server object if there is one yet, and keeps the proxy;
 * FetchServerObject asks that proxy again later and refreshes the cache. Type and cached object
 * live in a cBindingObjectBase, the proxy beside it. A client holds one proxy at a time, so Unbind
 * has to come before the next Bind.
 */
#include <vexostreaming3/binding_client.h>

#include <vexostreaming3/binding_object_base.h>

#include <vexo_dava/exceptions.h>
#include <vexo_dava/object_ptr.h>

namespace vexo
{
namespace streaming
{
namespace ant
{
namespace
{

// Reads the exception being handled, so it may only be called from inside a catch block.
tResult caught(tInt32 nLine, const tChar* strFunction)
{
    return dava::kiwi::detail::current_exception_to_result(__FILE__, static_cast<tSize>(nLine),
                                                           strFunction);
}

} // namespace

class cBindingClient::cBindingClientPrivate
    : public vexo_util::d_ptr_impl<cBindingClient, cBindingClientPrivate>
{
public:
    /// Its server object is the cache.
    cBindingObjectBase m_oBase;
    dava::ant::object_ptr<IBindingProxy> m_pProxy;
};

cBindingClient::cBindingClient()
{
    _d = new cBindingClientPrivate();
    _d.Set_p(this);
    // m_pCache points into the private object, so it follows each change made through m_oBase and
    // must not be used after _d is gone.
    m_pCache = &_d->m_oBase.ServerObject();
}

cBindingClient::cBindingClient(const tChar* strName,
                               const dava::ant::iobject_ptr<const IBindingType>& pType)
    : cBindingClient()
{
    SetName(strName);
    // A null pType is refused and leaves the empty default type in place; that one equals no
    // other, so Bind then turns away a proxy that reports a type.
    SetBindingType(pType);
}

cBindingClient::~cBindingClient()
{
    Unbind();
}

tResult cBindingClient::GetBindingType(dava::ant::iobject_ptr<const IBindingType>& pType) const
{
    return _d->m_oBase.GetBindingType(pType);
}

tResult cBindingClient::FetchServerObject(dava::ant::iobject_ptr<dava::ant::IObject>& pServer) const
{
    if (!_d->m_pProxy)
    {
        return ERR_NOT_CONNECTED;
    }
    // Fetched into a local first, so pServer is written only when both the proxy and the cache
    // have accepted; on failure the caller's pointer stays as it was.
    dava::ant::object_ptr<dava::ant::IObject> pFromProxy;
    tResult oResult;
    try
    {
        oResult = _d->m_pProxy->GetServerObject(pFromProxy);
    }
    catch (...)
    {
        oResult = caught(__LINE__, "GetServerObject");
    }
    if (oResult.IsFailed())
    {
        return dava::kiwi::detail::annotate_result(oResult, __FILE__, __LINE__, "GetServerObject",
                                                   "Server object not set");
    }
    try
    {
        // Caching is the one change a reading call makes; a derived class
        // hears of it.
        oResult = const_cast<cBindingClient*>(this)->SetServerObject(pFromProxy);
    }
    catch (...)
    {
        oResult = caught(__LINE__, "GetServerObject");
    }
    if (oResult.IsFailed())
    {
        return dava::kiwi::detail::annotate_result(oResult, __FILE__, __LINE__, "GetServerObject",
                                                   "");
    }
    pServer.Reset(pFromProxy);
    return ERR_NOERROR;
}

tResult cBindingClient::GetBindingProxy(dava::ant::iobject_ptr<IBindingProxy>& pProxy) const
{
    // Reset comes before the check, so with no proxy bound the caller's pointer is emptied and
    // ERR_POINTER returned.
    pProxy.Reset(_d->m_pProxy);
    return pProxy.Get() == nullptr ? tResult(ERR_POINTER) : tResult(ERR_NOERROR);
}

tResult cBindingClient::Unbind()
{
    if (_d->m_pProxy)
    {
        // Dropped together with the proxy, so no object from an earlier proxy outlives the binding
        // in the cache.
        _d->m_oBase.SetServerObject(dava::ant::object_ptr<dava::ant::IObject>());
        _d->m_pProxy.Reset();
    }
    return ERR_NOERROR;
}

tResult cBindingClient::Bind(const dava::ant::iobject_ptr<IBindingProxy>& pProxy)
{
    if (pProxy.Get() == nullptr)
    {
        return ERR_POINTER;
    }
    if (_d->m_pProxy)
    {
        return ERR_DEVICE_IN_USE;
    }
    try
    {
        if (!detail::accepts_proxy_type(_d->m_oBase.BindingType(), *pProxy.Get(), true))
        {
            return tResult(ERR_INVALID_TYPE, "Type is not accepted!", __LINE__, __FILE__, "Bind");
        }
        dava::ant::object_ptr<dava::ant::IObject> pServer;
        tBool bHasServer = false;
        try
        {
            bHasServer = pProxy->GetServerObject(pServer).IsOk();
        }
        catch (...)
        {
            // As a refusal: no server object yet.
        }
        // A proxy that no server is bound to yet is taken without one.
        if (bHasServer)
        {
            const tResult oSet = SetServerObject(pServer);
            if (oSet.IsFailed())
            {
                return dava::kiwi::detail::annotate_result(oSet, __FILE__, __LINE__, "Bind", "");
            }
        }
        // Stored last: a refused type or server object leaves m_pProxy empty, and Bind can be
        // tried again.
        _d->m_pProxy = pProxy;
    }
    catch (...)
    {
        return caught(__LINE__, "Bind");
    }
    return ERR_NOERROR;
}

tResult cBindingClient::SetServerObject(const dava::ant::iobject_ptr<dava::ant::IObject>& pServer)
{
    return _d->m_oBase.SetServerObject(pServer);
}

tResult cBindingClient::SetBindingType(const dava::ant::iobject_ptr<const IBindingType>& pType)
{
    return _d->m_oBase.SetBindingType(pType);
}

} // namespace ant
} // namespace streaming
} // namespace vexo
