// The request proxy every sample stream owns: a default binding proxy that
// registers the stream's stream-type handler with each request service bound
// to it and takes it back on unbinding.
#ifndef VEXOSTREAMING3_STREAMING_REQUESTS_PROXY_H
#define VEXOSTREAMING3_STREAMING_REQUESTS_PROXY_H

#include <vexostreaming3/interface_binding_proxy.h>
#include <vexostreaming3/streaming_requests_intf.h>
#include <vexostreaming3/streammetatypesubstreams.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_intf.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace streaming
{
namespace private_implementations
{

class cStreamingRequestsProxy : public ant::cDefaultBindingProxy
{
public:
    cStreamingRequestsProxy() = default;

    /// Not owned. Takes effect at the next bind; the owner calls
    /// ReleaseHandler before the handler goes away.
    tVoid SetHandler(hollow::IStreamTypeHandler* i_pHandler);
    /// Takes the handler back from the service it was registered with and
    /// clears it.
    tVoid ReleaseHandler();
    /// Takes back the handler registered so far and registers the one set
    /// now with the bound service at once, which tells it the current type.
    tVoid RefreshHandler();

    tResult BindServerObject(const dava::ant::iobject_ptr<dava::ant::IObject>& i_pServer,
                             const dava::ant::iobject_ptr<const ant::IBindingType>& i_pType) override;
    tResult UnbindServerObject(const dava::ant::iobject_ptr<dava::ant::IObject>& i_pServer) override;

private:
    tVoid UnregisterHandler();

    hollow::IStreamTypeHandler* m_pStreamTypeHandler = nullptr;
    // The handler registered with the bound service, which may differ from
    // the one set since: that is the one to take back.
    hollow::IStreamTypeHandler* m_pRegisteredHandler = nullptr;
    dava::ant::object_ptr<hollow::IStreamingRequests> m_pRegisteredWith;
};

} // namespace private_implementations
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_STREAMING_REQUESTS_PROXY_H
