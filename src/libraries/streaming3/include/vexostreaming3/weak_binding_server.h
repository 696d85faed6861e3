// The binding server that offers a server object without keeping it alive:
// it holds a weak reference, and only a proxy it is bound to holds the
// object. An object offers itself this way without a reference cycle:
//
//     create_weak_binding_server<IMyService>(*this, "my_service", pThisAsService);
//
// Unlike the strong server, neither its destructor nor a failed proxy keeps
// it bound: the destructor lets the proxy go without calling it. No lock;
// locking the weak reference is safe against the object being released on
// another thread (the server then counts it as gone).
#ifndef VEXOSTREAMING3_WEAK_BINDING_SERVER_H
#define VEXOSTREAMING3_WEAK_BINDING_SERVER_H

#include <vexostreaming3/binding_object_intf.h>
#include <vexostreaming3/binding_proxy_intf.h>
#include <vexostreaming3/binding_type.h>
#include <vexostreaming3/binding_type_intf.h>
#include <vexostreaming3/named_graph_object.h>

#include <vexo_dava/interfaces/object_intf.h>
#include <vexo_dava/make_counted.h>
#include <vexo_dava/object.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_intf.h>
#include <vexo_util/core/d_ptr.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace streaming
{
namespace elasto
{

class cWeakBindingServer
    : public dava::catwo::object<ant::IBindingObject, ant::named_graph_object<ant::IBindingServer>>
{
public:
    /// Holds @p pType itself (not a copy) and a weak reference to
    /// @p pServer.
    cWeakBindingServer(const tChar* strName,
                       const dava::ant::iobject_ptr<const ant::IBindingType>& pType,
                       const dava::ant::iobject_ptr<dava::ant::IObject>& pServer);
    /// Lets a bound proxy go without telling it.
    ~cWeakBindingServer() override;

    cWeakBindingServer(const cWeakBindingServer&) = delete;
    cWeakBindingServer& operator=(const cWeakBindingServer&) = delete;

    /// The very type given at construction.
    tResult GetBindingType(dava::ant::iobject_ptr<const ant::IBindingType>& pType) const override;
    /// ERR_INVALID_STATE "Server object of %s is no longer available".
    tResult GetServerObject(dava::ant::iobject_ptr<dava::ant::IObject>& pServer) const override;
    /// ERR_NOT_CONNECTED "No binding proxy set at %s." while unbound.
    tResult GetBindingProxy(dava::ant::iobject_ptr<ant::IBindingProxy>& pProxy) const override;
    /// Tells a bound proxy to drop the object (also when it is gone: an
    /// empty pointer) and lets the proxy go whatever it answers; always
    /// ERR_NOERROR.
    tResult Unbind() override;
    /**
     * @retval ERR_DEVICE_IN_USE "%s is already bound."
     * @retval ERR_POINTER       empty @p pProxy
     * @retval ERR_INVALID_TYPE  "%s: Type is not accepted!"
     * @retval ERR_INVALID_STATE "Server Object of %s is no longer available"
     * A refusal of the proxy's BindServerObject is returned as it is; the
     * server stays unbound. "%s" is the server's own name.
     */
    tResult Bind(const dava::ant::iobject_ptr<ant::IBindingProxy>& pProxy) override;

    /// The server's own name, which its messages name.
    vexo_util::cString GetServerObjectName() const;

private:
    class cWeakBindingServerPrivate;
    vexo_util::d_ptr<cWeakBindingServer, cWeakBindingServerPrivate> _d;
};

/**
 * A weak server of @p pObject under the binding type of @p INTERFACE,
 * registered with @p oOwner's interface binding; the result of the
 * registration. ERR_MEMORY when type or server cannot be made.
 */
template <typename INTERFACE, typename OWNER>
tResult create_weak_binding_server(OWNER& oOwner, const tChar* strName,
                                   const dava::ant::iobject_ptr<INTERFACE>& pObject)
{
    const dava::ant::object_ptr<const ant::IBindingType> pType(
        dava::ant::make_counted<ant::binding_type<INTERFACE>>());
    if (!pType)
    {
        return tResult(ERR_MEMORY, "No memory for the binding type", __LINE__, __FILE__,
                       "create_weak_binding_server");
    }
    const dava::ant::object_ptr<dava::ant::IObject> pServerObject(pObject);
    const dava::ant::object_ptr<cWeakBindingServer> pServer =
        dava::ant::make_counted<cWeakBindingServer>(strName, pType, pServerObject);
    if (!pServer)
    {
        return tResult(ERR_MEMORY, "No memory for the weak binding server", __LINE__, __FILE__,
                       "create_weak_binding_server");
    }
    return oOwner.RegisterBindingObject(dava::ant::object_ptr<ant::IBindingServer>(pServer));
}

} // namespace elasto
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_WEAK_BINDING_SERVER_H
