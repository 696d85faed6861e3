// The meeting point of binding servers and clients of one interface. It
// derives from INamedGraphObject and not from IBindingObject. The slot order
// is called across deliverables and must never change.
#ifndef VEXOSTREAMING3_BINDING_PROXY_INTF_H
#define VEXOSTREAMING3_BINDING_PROXY_INTF_H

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

class IBindingProxy : public INamedGraphObject
{
public:
    VEXO_DAVA_IID(IBindingProxy, "bindingproxy.ant.streaming.vexo.iid");

    virtual tResult GetBindingType(dava::ant::iobject_ptr<const IBindingType>& o_pType) const = 0;
    virtual tResult GetServerObject(dava::ant::iobject_ptr<dava::ant::IObject>& o_pServer) const = 0;
    virtual tResult BindServerObject(const dava::ant::iobject_ptr<dava::ant::IObject>& i_pServer,
                                     const dava::ant::iobject_ptr<const IBindingType>& i_pType) = 0;
    virtual tResult UnbindServerObject(const dava::ant::iobject_ptr<dava::ant::IObject>& i_pServer) = 0;
    virtual tResult AttachRouting(const dava::ant::iobject_ptr<IBindingProxy>& i_pProxy) = 0;
    virtual tResult DetachRouting(const dava::ant::iobject_ptr<IBindingProxy>& i_pProxy) = 0;

protected:
    ~IBindingProxy() = default;
};

} // namespace ant
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_BINDING_PROXY_INTF_H
