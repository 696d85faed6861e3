// The binding client: bound to a proxy, it obtains the server object from it
// once (at Bind, or at the first GetServerObject when no server was bound to
// the proxy yet) and answers from that cache afterwards, until it is unbound
// itself, also when the server has left the proxy meanwhile:
//
//     object_ptr<IObject> pServer;
//     if (pClient->GetServerObject(pServer).IsOk()) { object_ptr<IMyService> p(pServer); ... }
//
// A derived class learns of the server object by overriding SetServerObject.
// No lock: the reading operations, which fill the cache, must not overlap
// Bind or Unbind.
#ifndef VEXOSTREAMING3_BINDING_CLIENT_H
#define VEXOSTREAMING3_BINDING_CLIENT_H

#include <vexostreaming3/binding_object_base.h>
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

class cBindingClient : public dava::catwo::object<IBindingObject, named_graph_object<IBindingClient>>
{
public:
    /// No name, the empty binding type, unbound.
    cBindingClient();
    /// SetName, then SetBindingType; their results are not examined.
    cBindingClient(const tChar* strName, const dava::ant::iobject_ptr<const IBindingType>& pType);
    /// Unbinds (the proxy is not called).
    ~cBindingClient() override;

    cBindingClient(const cBindingClient&) = delete;
    cBindingClient& operator=(const cBindingClient&) = delete;

    /// Always ERR_NOERROR.
    tResult GetBindingType(dava::ant::iobject_ptr<const IBindingType>& pType) const override;
    /**
     * The cached server object; else the proxy's, which is cached through
     * SetServerObject.
     * @retval ERR_NOT_CONNECTED nothing cached and unbound
     * A failure of the proxy comes back with "Server object not set".
     */
    tResult GetServerObject(dava::ant::iobject_ptr<dava::ant::IObject>& pServer) const final
    {
        // Inline and final, so that a caller that knows the class answers
        // from the cache without a virtual call or a call into the library.
        if (m_pCache->Get() != nullptr)
        {
            pServer.Reset(*m_pCache);
            return ERR_NOERROR;
        }
        return FetchServerObject(pServer);
    }
    /// ERR_POINTER while unbound.
    tResult GetBindingProxy(dava::ant::iobject_ptr<IBindingProxy>& pProxy) const override;
    /// Drops the cache (without SetServerObject) and the proxy; the proxy
    /// is not called. Always ERR_NOERROR.
    tResult Unbind() override;
    /**
     * @retval ERR_POINTER       empty @p pProxy
     * @retval ERR_DEVICE_IN_USE already bound; the bound proxy stays
     * @retval ERR_INVALID_TYPE  "Type is not accepted!": the proxy has
     *                           another type
     * When the proxy has a server object it goes to SetServerObject, whose
     * failure is returned (the client stays unbound); without one the
     * client binds all the same.
     */
    tResult Bind(const dava::ant::iobject_ptr<IBindingProxy>& pProxy) override;

    /// Called with every server object received from the proxy.
    virtual tResult SetServerObject(const dava::ant::iobject_ptr<dava::ant::IObject>& pServer);

    /// As cBindingObjectBase::SetBindingType: a copy is held.
    tResult SetBindingType(const dava::ant::iobject_ptr<const IBindingType>& pType);

private:
    /// Nothing cached: asks the proxy and caches its answer.
    tResult FetchServerObject(dava::ant::iobject_ptr<dava::ant::IObject>& pServer) const;

    class cBindingClientPrivate;
    vexo_util::d_ptr<cBindingClient, cBindingClientPrivate> _d;
    /// The server object of the base inside the private part: the cache.
    const dava::ant::object_ptr<dava::ant::IObject>* m_pCache;
};

} // namespace ant
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_BINDING_CLIENT_H
