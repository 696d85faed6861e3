// The pins of a filter or graph, listed and found by name. Like the runtime
// behaviour it has no IObject base: the carrying object answers its
// identifier.
//
// The slot order is called across deliverables and must never change.
#ifndef VEXOSTREAMING3_DATA_BINDING_INTF_H
#define VEXOSTREAMING3_DATA_BINDING_INTF_H

#include <vexostreaming3/pin_intf.h>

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

class IDataBinding
{
public:
    VEXO_DAVA_IID(IDataBinding, "data_binding.ant.streaming.vexo.iid");

    virtual tResult GetPins(dava::ant::iobject_enum<IPin>& lstPins) const = 0;
    /// The pin registered under @p strName; a typed @p pPin refuses a pin
    /// of another kind. ERR_NOT_FOUND with "Unable to find pin with name
    /// '%s'" for an unknown name.
    virtual tResult FindPin(const tChar* strName, dava::ant::iobject_ptr<dava::ant::IObject>& pPin) const = 0;

protected:
    // Not virtual, no slot: the carrying object is ended through Destroy.
    ~IDataBinding() = default;
};

} // namespace ant
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_DATA_BINDING_INTF_H
