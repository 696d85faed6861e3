// Binding objects made on request: a filter or streaming service that can
// create an interface client or server of a given name and binding type
// when a connection asks for one that does not exist yet. No IObject base:
// the carrying object answers its identifier.
//
// The slot order (client, then server) must never change.
#ifndef VEXOSTREAMING3_DYNAMIC_INTERFACE_BINDING_INTF_H
#define VEXOSTREAMING3_DYNAMIC_INTERFACE_BINDING_INTF_H

#include <vexostreaming3/binding_object_intf.h>
#include <vexostreaming3/binding_type_intf.h>

#include <vexo_dava/object_ptr_intf.h>
#include <vexo_dava/vexo_iid.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace streaming
{
namespace ant
{

class IDynamicInterfaceBinding
{
public:
    VEXO_DAVA_IID(IDynamicInterfaceBinding, "dynamic_interface_binding.ant.streaming.vexo.iid");

    virtual tResult RequestBindingObject(const tChar* strName,
                                         const dava::ant::iobject_ptr<const IBindingType>& pType,
                                         dava::ant::iobject_ptr<IBindingClient>& pClient) = 0;
    virtual tResult RequestBindingObject(const tChar* strName,
                                         const dava::ant::iobject_ptr<const IBindingType>& pType,
                                         dava::ant::iobject_ptr<IBindingServer>& pServer) = 0;

protected:
    ~IDynamicInterfaceBinding() = default;
};

} // namespace ant
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_DYNAMIC_INTERFACE_BINDING_INTF_H
