/*
 * Keeps one stream type handler registered with the streaming service that the proxy is bound to.
 * The wanted handler is stored apart from the pair of handler and service last registered, so
 * replacing the first never loses track of what must be withdrawn. Binding registers the wanted
 * handler, a refresh swaps the registered one for it, and unbinding or releasing withdraws the
 * registered one.
 */
#include <vexostreaming3/streaming_requests_proxy.h>

#include <vexo_dava/exceptions.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>

namespace vexo
{
namespace streaming
{
namespace private_implementations
{
namespace
{

constexpr const tChar* s_strFile =
    "src/libraries/streaming3/src/private/streamingrequestsproxy/streaming_requests_proxy";

// Callers test the result for null: a server that yields no such interface still binds
// successfully, just without a handler registered.
dava::ant::object_ptr<hollow::IStreamingRequests>
as_requests(const dava::ant::iobject_ptr<dava::ant::IObject>& i_pServer)
{
    return dava::ant::dava_object_ptr_cast<hollow::IStreamingRequests>(i_pServer);
}

} // namespace

// Only stores the pointer. With A registered and B set here, the service keeps calling A until
// RefreshHandler or a new bind brings in B.
tVoid cStreamingRequestsProxy::SetHandler(hollow::IStreamTypeHandler* i_pHandler)
{
    m_pStreamTypeHandler = i_pHandler;
}

tVoid cStreamingRequestsProxy::ReleaseHandler()
{
    UnregisterHandler();
    m_pStreamTypeHandler = nullptr;
}

tVoid cStreamingRequestsProxy::RefreshHandler()
{
    // Comes before the null check, so a refresh after SetHandler(nullptr) still withdraws the old
    // handler and then stops.
    UnregisterHandler();
    if (!m_pStreamTypeHandler)
    {
        return;
    }
    dava::ant::object_ptr<dava::ant::IObject> pServer;
    if (GetServerObject(pServer).IsFailed())
    {
        return;
    }
    const dava::ant::object_ptr<hollow::IStreamingRequests> pRequests = as_requests(pServer);
    if (pRequests)
    {
        // Noted first: the service calls the handler before it returns.
        m_pRegisteredHandler = m_pStreamTypeHandler;
        m_pRegisteredWith = pRequests;
        pRequests->RegisterStreamTypeHandler(*m_pStreamTypeHandler);
    }
}

// Works on the registered pair alone, never on the wanted handler. Clearing both makes a second
// call do nothing, so the callers need not check whether a registration exists.
tVoid cStreamingRequestsProxy::UnregisterHandler()
{
    if (m_pRegisteredHandler && m_pRegisteredWith)
    {
        m_pRegisteredWith->UnregisterStreamTypeHandler(*m_pRegisteredHandler);
    }
    m_pRegisteredHandler = nullptr;
    m_pRegisteredWith.Reset();
}

tResult cStreamingRequestsProxy::BindServerObject(
    const dava::ant::iobject_ptr<dava::ant::IObject>& i_pServer,
    const dava::ant::iobject_ptr<const ant::IBindingType>& i_pType)
{
    try
    {
        // Routed proxies are bound in here, so their handlers reach the
        // service before ours.
        const tResult oResult = cDefaultBindingProxy::BindServerObject(i_pServer, i_pType);
        if (oResult.IsFailed())
        {
            return dava::kiwi::detail::annotate_result(oResult, s_strFile, __LINE__,
                                                       "BindServerObject", "");
        }
        if (m_pStreamTypeHandler)
        {
            const dava::ant::object_ptr<hollow::IStreamingRequests> pRequests =
                as_requests(i_pServer);
            if (pRequests)
            {
                pRequests->RegisterStreamTypeHandler(*m_pStreamTypeHandler);
                m_pRegisteredHandler = m_pStreamTypeHandler;
                m_pRegisteredWith = pRequests;
            }
        }
        return ERR_NOERROR;
    }
    catch (...)
    {
        return dava::kiwi::detail::current_exception_to_result(s_strFile, __LINE__,
                                                               "BindServerObject");
    }
}

tResult cStreamingRequestsProxy::UnbindServerObject(
    const dava::ant::iobject_ptr<dava::ant::IObject>& i_pServer)
{
    dava::ant::object_ptr<dava::ant::IObject> pBound;
    GetServerObject(pBound);
    // Compares object identity. When nothing is bound, pBound is empty and the other branch runs,
    // leaving the registered pair untouched.
    if (pBound && pBound.Get() == i_pServer.Get())
    {
        // The handler registered at the bind, also when another one was set
        // since: the service must not keep it.
        UnregisterHandler();
    }
    else if (m_pStreamTypeHandler)
    {
        // Not the bound server: the base refuses the unbind below; the
        // handler is still offered for removal.
        const dava::ant::object_ptr<hollow::IStreamingRequests> pRequests = as_requests(i_pServer);
        if (pRequests)
        {
            pRequests->UnregisterStreamTypeHandler(*m_pStreamTypeHandler);
        }
    }
    return cDefaultBindingProxy::UnbindServerObject(i_pServer);
}

} // namespace private_implementations
} // namespace streaming
} // namespace vexo
