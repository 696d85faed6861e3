#include "streaming_requests_proxy.h"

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

dava::ant::object_ptr<hollow::IStreamingRequests>
as_requests(const dava::ant::iobject_ptr<dava::ant::IObject>& i_pServer)
{
    return dava::ant::dava_object_ptr_cast<hollow::IStreamingRequests>(i_pServer);
}

} // namespace

tVoid cStreamingRequestsProxy::SetHandler(hollow::IStreamTypeHandler* i_pHandler)
{
    m_pStreamTypeHandler = i_pHandler;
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
    if (m_pStreamTypeHandler)
    {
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
