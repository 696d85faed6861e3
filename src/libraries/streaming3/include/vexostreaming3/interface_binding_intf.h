// The binding objects (interface clients and servers) of a filter or graph,
// listed and found by name. Like the data binding it has no IObject base:
// the carrying object answers its identifier.
//
// The slot order is called across deliverables and must never change.
#ifndef VEXOSTREAMING3_INTERFACE_BINDING_INTF_H
#define VEXOSTREAMING3_INTERFACE_BINDING_INTF_H

#include <vexostreaming3/binding_object_intf.h>

#include <vexo_dava/interfaces/object_intf.h>
#include <vexo_dava/object_list.h>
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

class IInterfaceBinding
{
public:
    VEXO_DAVA_IID(IInterfaceBinding, "interface_binding.ant.streaming.vexo.iid");

    virtual tResult GetBindingObjects(dava::ant::iobject_enum<IBindingObject>& lstObjects) = 0;
    virtual tResult
    GetBindingObjects(dava::ant::iobject_enum<const IBindingObject>& lstObjects) const = 0;
    /// A typed @p pObject refuses a binding object of another kind.
    virtual tResult FindBindingObject(const tChar* strName,
                                      dava::ant::iobject_ptr<dava::ant::IObject>& pObject) = 0;
    virtual tResult
    FindBindingObject(const tChar* strName,
                      dava::ant::iobject_ptr<const dava::ant::IObject>& pObject) const = 0;

protected:
    // Not virtual, no slot: the carrying object is ended through Destroy.
    ~IInterfaceBinding() = default;
};

} // namespace ant
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_INTERFACE_BINDING_INTF_H
