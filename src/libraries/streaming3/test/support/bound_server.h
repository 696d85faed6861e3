// The server object that a stream's internal binding proxy holds: the
// request broker of the stream's writer while it streams, else empty.
#ifndef VEXOSTREAMING3_TEST_SUPPORT_BOUND_SERVER_H
#define VEXOSTREAMING3_TEST_SUPPORT_BOUND_SERVER_H

#include <vexostreaming3/binding_proxy_intf.h>
#include <vexostreaming3/samplestream_intf.h>

#include <vexo_dava/dava_cast.h>
#include <vexo_dava/object_ptr.h>

namespace vexo_streaming_test
{

/// Empty as well for a stream without internal binding proxy.
inline vexo::dava::ant::object_ptr<vexo::dava::ant::IObject>
bound_server(vexo::streaming::ant::ISampleStream& oStream)
{
    vexo::dava::ant::object_ptr<vexo::dava::ant::IObject> pServer;
    auto* pInternal =
        vexo::dava::ant::dava_cast<vexo::streaming::hollow::IInternalBindingProxy*>(&oStream);
    vexo::dava::ant::object_ptr<vexo::streaming::ant::IBindingProxy> pProxy;
    if (pInternal != nullptr && pInternal->GetInternalBindingProxy(pProxy).IsOk() && pProxy)
    {
        pProxy->GetServerObject(pServer);
    }
    return pServer;
}

} // namespace vexo_streaming_test

#endif // VEXOSTREAMING3_TEST_SUPPORT_BOUND_SERVER_H
