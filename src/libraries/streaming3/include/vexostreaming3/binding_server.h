// The binding server that offers a server object it holds itself (a shared
// reference) under a binding type:
//
//     auto pServer = make_object_ptr<cBindingServer>("service", pType, pServiceObject);
//     RegisterBindingObject(object_ptr<IBindingServer>(pServer));
//
// While the graph connects, Bind(proxy) hands the server object to the
// proxy; Unbind and the destructor take it back from the proxy. No lock:
// Bind and Unbind come from the graph's connection code, and the reading
// operations must not overlap them.
#ifndef VEXOSTREAMING3_BINDING_SERVER_H
#define VEXOSTREAMING3_BINDING_SERVER_H

#include <vexostreaming3/binding_object_intf.h>
#include <vexostreaming3/binding_proxy_intf.h>
#include <vexostreaming3/binding_type_intf.h>
#include <vexostreaming3/named_graph_object.h>

#include <vexo_dava/interfaces/object_intf.h>
#include <vexo_dava/object.h>
#include <vexo_dava/object_ptr_intf.h>
#include <vexo_util/core/d_ptr.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace streaming
{
namespace ant
{

class cBindingServer : public dava::catwo::object<IBindingObject, named_graph_object<IBindingServer>>
{
public:
    /// No name, the empty binding type, no server object, unbound.
    cBindingServer();
    explicit cBindingServer(const tChar* strName);
    /// SetName, SetBindingType, SetServerObject; their results are not
    /// examined.
    cBindingServer(const tChar* strName, const dava::ant::iobject_ptr<const IBindingType>& pType,
                   const dava::ant::iobject_ptr<dava::ant::IObject>& pServer);
    /// Unbinds: a bound proxy drops the server object.
    ~cBindingServer() override;

    cBindingServer(const cBindingServer&) = delete;
    cBindingServer& operator=(const cBindingServer&) = delete;

    /// Always ERR_NOERROR.
    tResult GetBindingType(dava::ant::iobject_ptr<const IBindingType>& pType) const override;
    /// ERR_NOT_CONNECTED without a server object.
    tResult GetServerObject(dava::ant::iobject_ptr<dava::ant::IObject>& pServer) const override;
    /// ERR_POINTER while unbound.
    tResult GetBindingProxy(dava::ant::iobject_ptr<IBindingProxy>& pProxy) const override;
    /// Tells a bound proxy to drop the server object (its answer is not
    /// examined) and lets the proxy go; always ERR_NOERROR.
    tResult Unbind() override;
    /**
     * @retval ERR_POINTER       empty @p pProxy
     * @retval ERR_DEVICE_IN_USE already bound; the bound proxy stays
     * @retval ERR_INVALID_TYPE  "Type is not accepted!": the proxy has
     *                           another type
     * A refusal (or exception) of the proxy's BindServerObject is returned
     * with "Unable to bind server to binding proxy."; the server stays
     * unbound.
     */
    tResult Bind(const dava::ant::iobject_ptr<IBindingProxy>& pProxy) override;

    /// As cBindingObjectBase::SetBindingType: a copy is held.
    tResult SetBindingType(const dava::ant::iobject_ptr<const IBindingType>& pType);
    tResult SetServerObject(const dava::ant::iobject_ptr<dava::ant::IObject>& pServer);

private:
    class cBindingServerPrivate;
    vexo_util::d_ptr<cBindingServer, cBindingServerPrivate> _d;
};

} // namespace ant
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_BINDING_SERVER_H
