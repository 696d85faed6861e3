// Pins made on request: a filter or streaming service that can create a
// pin of a given name and stream type when a connection asks for one that
// does not exist yet. No IObject base: the carrying object answers its
// identifier.
//
// The slot order (input pin, then output pin) must never change.
#ifndef VEXOSTREAMING3_DYNAMIC_DATA_BINDING_INTF_H
#define VEXOSTREAMING3_DYNAMIC_DATA_BINDING_INTF_H

#include <vexostreaming3/pin_intf.h>
#include <vexostreaming3/streamtype_intf.h>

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

class IDynamicDataBinding
{
public:
    VEXO_DAVA_IID(IDynamicDataBinding, "dynamic_data_binding.ant.streaming.vexo.iid");

    virtual tResult RequestPin(const tChar* strName,
                               const dava::ant::iobject_ptr<const IStreamType>& pType,
                               dava::ant::iobject_ptr<IInPin>& pInPin) = 0;
    virtual tResult RequestPin(const tChar* strName,
                               const dava::ant::iobject_ptr<const IStreamType>& pType,
                               dava::ant::iobject_ptr<IOutPin>& pOutPin) = 0;

protected:
    ~IDynamicDataBinding() = default;
};

} // namespace ant
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_DYNAMIC_DATA_BINDING_INTF_H
