/*
 * Offers a server object to a binding proxy. Bind checks the type, hands object and type to the
 * proxy with BindServerObject and keeps the proxy only once that succeeded; Unbind lets the same
 * proxy release the object through UnbindServerObject. Object and type should be set before Bind,
 * since that call is where the proxy receives them. Only one proxy is held at a time.
 */
#include <vexostreaming3/binding_server.h>

#include <vexostreaming3/binding_object_base.h>

#include <vexo_dava/exceptions.h>
#include <vexo_dava/object_ptr.h>

namespace vexo
{
namespace streaming
{
namespace ant
{

class cBindingServer::cBindingServerPrivate
    : public vexo_util::d_ptr_impl<cBindingServer, cBindingServerPrivate>
{
public:
    cBindingObjectBase m_oBase;
    dava::ant::object_ptr<IBindingProxy> m_pProxy;
};

cBindingServer::cBindingServer()
{
    _d = new cBindingServerPrivate();
    _d.Set_p(this);
}

cBindingServer::cBindingServer(const tChar* strName) : cBindingServer()
{
    SetName(strName);
}

cBindingServer::cBindingServer(const tChar* strName,
                               const dava::ant::iobject_ptr<const IBindingType>& pType,
                               const dava::ant::iobject_ptr<dava::ant::IObject>& pServer)
    : cBindingServer(strName)
{
    SetBindingType(pType);
    SetServerObject(pServer);
}

cBindingServer::~cBindingServer()
{
    // Tells a proxy that is still bound to release the object before the private data goes away.
    Unbind();
}

tResult cBindingServer::GetBindingType(dava::ant::iobject_ptr<const IBindingType>& pType) const
{
    return _d->m_oBase.GetBindingType(pType);
}

tResult cBindingServer::GetServerObject(dava::ant::iobject_ptr<dava::ant::IObject>& pServer) const
{
    return _d->m_oBase.GetServerObject(pServer);
}

tResult cBindingServer::GetBindingProxy(dava::ant::iobject_ptr<IBindingProxy>& pProxy) const
{
    pProxy.Reset(_d->m_pProxy);
    return pProxy.Get() == nullptr ? tResult(ERR_POINTER) : tResult(ERR_NOERROR);
}

tResult cBindingServer::Unbind()
{
    if (!_d->m_pProxy)
    {
        return ERR_NOERROR;
    }
    try
    {
        // The proxy is told which object to drop, so the object is read from m_oBase while the
        // proxy reference is still held.
        dava::ant::object_ptr<dava::ant::IObject> pServer;
        _d->m_oBase.GetServerObject(pServer);
        _d->m_pProxy->UnbindServerObject(pServer);
    }
    catch (...)
    {
        // Unbinding never fails: the proxy's refusal is dropped like its result.
    }
    // Outside the try block, so the server ends up unbound even if the proxy threw.
    _d->m_pProxy.Reset();
    return ERR_NOERROR;
}

tResult cBindingServer::Bind(const dava::ant::iobject_ptr<IBindingProxy>& pProxy)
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
        // The result of the proxy's GetBindingType is not looked at: any
        // type it hands out is checked.
        if (!detail::accepts_proxy_type(_d->m_oBase.BindingType(), *pProxy.Get(), false))
        {
            return tResult(ERR_INVALID_TYPE, "Type is not accepted!", __LINE__, __FILE__, "Bind");
        }
        // An object that was never set goes to the proxy as an empty pointer; taking or refusing
        // it is the proxy's decision.
        dava::ant::object_ptr<dava::ant::IObject> pServer;
        _d->m_oBase.GetServerObject(pServer);
        dava::ant::object_ptr<const IBindingType> pType;
        _d->m_oBase.GetBindingType(pType);
        tResult oBound;
        try
        {
            // Has its own try so that a throwing proxy gets the same annotated error text as one
            // that returns a failure.
            oBound = pProxy->BindServerObject(pServer, pType);
        }
        catch (...)
        {
            oBound = dava::kiwi::detail::current_exception_to_result(__FILE__, __LINE__, "Bind");
        }
        if (oBound.IsFailed())
        {
            return dava::kiwi::detail::annotate_result(oBound, __FILE__, __LINE__, "Bind",
                                                       "Unable to bind server to binding proxy.");
        }
        // Until here m_pProxy is empty, so after a failed Bind neither Unbind nor the destructor
        // calls a proxy that never took the object.
        _d->m_pProxy = pProxy;
    }
    catch (...)
    {
        return dava::kiwi::detail::current_exception_to_result(__FILE__, __LINE__, "Bind");
    }
    return ERR_NOERROR;
}

tResult cBindingServer::SetBindingType(const dava::ant::iobject_ptr<const IBindingType>& pType)
{
    return _d->m_oBase.SetBindingType(pType);
}

tResult cBindingServer::SetServerObject(const dava::ant::iobject_ptr<dava::ant::IObject>& pServer)
{
    return _d->m_oBase.SetServerObject(pServer);
}

} // namespace ant
} // namespace streaming
} // namespace vexo
