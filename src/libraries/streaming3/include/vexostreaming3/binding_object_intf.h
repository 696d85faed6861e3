// The two ends of an interface binding: a binding object is an interface pin
// of a filter or an interface port of a filter graph, either a client that
// uses an interface or a server that offers one. Both meet in a binding
// proxy, to which they are bound with Bind.
//
// Slot order: IObject's three, INamedGraphObject's four, GetBindingType,
// GetServerObject, GetBindingProxy, Unbind; client and server add Bind.
#ifndef VEXOSTREAMING3_BINDING_OBJECT_INTF_H
#define VEXOSTREAMING3_BINDING_OBJECT_INTF_H

#include <vexostreaming3/binding_proxy_intf.h>
#include <vexostreaming3/binding_type_intf.h>
#include <vexostreaming3/named_graph_object_intf.h>

#include <vexo_dava/interfaces/object_intf.h>
#include <vexo_dava/object_ptr_intf.h>
#include <vexo_dava/vexo_iid.h>
#include <vexo_util/core/result.h>

namespace vexo
{
namespace streaming
{
namespace ant
{

class IBindingObject : public INamedGraphObject
{
public:
    VEXO_DAVA_IID(IBindingObject, "bindingobject.ant.streaming.vexo.iid");

    virtual tResult GetBindingType(dava::ant::iobject_ptr<const IBindingType>& pType) const = 0;
    /// The object that serves the interface.
    virtual tResult GetServerObject(dava::ant::iobject_ptr<dava::ant::IObject>& pServer) const = 0;
    /// The proxy the object is bound to.
    virtual tResult GetBindingProxy(dava::ant::iobject_ptr<IBindingProxy>& pProxy) const = 0;
    virtual tResult Unbind() = 0;

protected:
    ~IBindingObject() = default;
};

class IBindingClient : public IBindingObject
{
public:
    VEXO_DAVA_IID(IBindingClient, "bindingclient.ant.streaming.vexo.iid");

    virtual tResult Bind(const dava::ant::iobject_ptr<IBindingProxy>& pProxy) = 0;

protected:
    ~IBindingClient() = default;
};

class IBindingServer : public IBindingObject
{
public:
    VEXO_DAVA_IID(IBindingServer, "bindingserver.ant.streaming.vexo.iid");

    virtual tResult Bind(const dava::ant::iobject_ptr<IBindingProxy>& pProxy) = 0;

protected:
    ~IBindingServer() = default;
};

} // namespace ant
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_BINDING_OBJECT_INTF_H
