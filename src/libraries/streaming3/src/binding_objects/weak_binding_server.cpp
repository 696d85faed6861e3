/*
 * Offers a server object to a proxy without keeping that object alive. Only a weak reference is
 * stored, so each method that needs the object locks it and has to cope with it being gone:
 * GetServerObject and Bind fail with ERR_INVALID_STATE, Unbind goes on with an empty pointer. The
 * proxy itself is held strongly until Unbind. Most error texts carry the server's name, so that
 * several servers can be told apart.
 */
#include <vexostreaming3/weak_binding_server.h>

#include <vexostreaming3/binding_object_base.h>

#include <vexobase/vexo_string.h>

#include <vexo_dava/exceptions.h>
#include <vexo_dava/weak_object_ptr.h>

namespace vexo
{
namespace streaming
{
namespace elasto
{
namespace
{

/// @p strFormat with the server's name in place of its one "%s".
tResult named_failure(const tResult& oCode, const cWeakBindingServer& oServer,
                      const tChar* strFormat, tInt32 nLine, const tChar* strFunction)
{
    // The name is a temporary that lives until Format returns, long enough for its GetPtr. With
    // the name "cam", "%s is already bound." becomes "cam is already bound."
    const vexo_util::cString strText =
        vexo_util::cString::Format(strFormat, oServer.GetServerObjectName().GetPtr());
    return tResult(oCode, strText.GetPtr(), nLine, __FILE__, strFunction);
}

} // namespace

class cWeakBindingServer::cWeakBindingServerPrivate
    : public vexo_util::d_ptr_impl<cWeakBindingServer, cWeakBindingServerPrivate>
{
public:
    dava::ant::weak_object_ptr<dava::ant::IObject> m_pServerObject;
    dava::ant::object_ptr<const ant::IBindingType> m_pBindingType;
    dava::ant::object_ptr<ant::IBindingProxy> m_pProxy;
};

cWeakBindingServer::cWeakBindingServer(
    const tChar* strName, const dava::ant::iobject_ptr<const ant::IBindingType>& pType,
    const dava::ant::iobject_ptr<dava::ant::IObject>& pServer)
{
    _d = new cWeakBindingServerPrivate();
    _d.Set_p(this);
    // The type is kept as given, not copied, and may be null; Bind then accepts only proxies that
    // report no type.
    _d->m_pBindingType = pType;
    _d->m_pServerObject = pServer;
    SetName(strName);
}

cWeakBindingServer::~cWeakBindingServer() = default;

tResult cWeakBindingServer::GetBindingType(
    dava::ant::iobject_ptr<const ant::IBindingType>& pType) const
{
    return pType.Reset(_d->m_pBindingType);
}

tResult cWeakBindingServer::GetServerObject(dava::ant::iobject_ptr<dava::ant::IObject>& pServer) const
{
    // pLocked keeps the object alive until pServer has taken it over; testing the weak pointer
    // first and locking afterwards would leave a gap in which the object could vanish.
    const dava::ant::object_ptr<dava::ant::IObject> pLocked = _d->m_pServerObject.Lock();
    if (!pLocked)
    {
        return named_failure(ERR_INVALID_STATE, *this, "Server object of %s is no longer available",
                             __LINE__, "GetServerObject");
    }
    return pServer.Reset(pLocked);
}

tResult cWeakBindingServer::GetBindingProxy(dava::ant::iobject_ptr<ant::IBindingProxy>& pProxy) const
{
    if (!_d->m_pProxy)
    {
        // Unlike cBindingClient and cBindingServer, this leaves pProxy as it was and reports
        // ERR_NOT_CONNECTED.
        return named_failure(ERR_NOT_CONNECTED, *this, "No binding proxy set at %s.", __LINE__,
                             "GetBindingProxy");
    }
    return pProxy.Reset(_d->m_pProxy);
}

tResult cWeakBindingServer::Unbind()
{
    if (!_d->m_pProxy)
    {
        return ERR_NOERROR;
    }
    try
    {
        // Empty once the object is gone; the proxy is still told, so that it can end the binding
        // on its side.
        const dava::ant::object_ptr<dava::ant::IObject> pLocked = _d->m_pServerObject.Lock();
        _d->m_pProxy->UnbindServerObject(pLocked);
    }
    catch (...)
    {
        // Unbinding never fails: the proxy's refusal is dropped like its result.
    }
    _d->m_pProxy.Reset();
    return ERR_NOERROR;
}

tResult cWeakBindingServer::Bind(const dava::ant::iobject_ptr<ant::IBindingProxy>& pProxy)
{
    // Tested ahead of the null check: a bound server given a null proxy answers ERR_DEVICE_IN_USE,
    // where cBindingServer answers ERR_POINTER.
    if (_d->m_pProxy)
    {
        return named_failure(ERR_DEVICE_IN_USE, *this, "%s is already bound.", __LINE__, "Bind");
    }
    if (pProxy.Get() == nullptr)
    {
        return ERR_POINTER;
    }
    try
    {
        if (!ant::detail::accepts_proxy_type(_d->m_pBindingType.Get(), *pProxy.Get(), true))
        {
            return named_failure(ERR_INVALID_TYPE, *this, "%s: Type is not accepted!", __LINE__,
                                 "Bind");
        }
        // The proxy keeps its own reference; this one goes with the call.
        const dava::ant::object_ptr<dava::ant::IObject> pLocked = _d->m_pServerObject.Lock();
        if (!pLocked)
        {
            return named_failure(ERR_INVALID_STATE, *this,
                                 "Server Object of %s is no longer available", __LINE__, "Bind");
        }
        const tResult oBound = pProxy->BindServerObject(pLocked, _d->m_pBindingType);
        if (oBound.IsFailed())
        {
            return dava::kiwi::detail::annotate_result(oBound, __FILE__, __LINE__, "Bind", "");
        }
        _d->m_pProxy = pProxy;
    }
    catch (...)
    {
        return dava::kiwi::detail::current_exception_to_result(__FILE__, __LINE__, "Bind");
    }
    return ERR_NOERROR;
}

// Gives the name set on this server with SetName, not one taken from the server object, so it is
// still available after the object has gone.
vexo_util::cString cWeakBindingServer::GetServerObjectName() const
{
    vexo_util::cString strName;
    GetName(base::ant::vexo_string<vexo_util::cString>(&strName));
    return strName;
}

} // namespace elasto
} // namespace streaming
} // namespace vexo
