// The description of a bindable interface: which interface an interface
// binding carries and the class of a proxy for it. The slot order is called
// across deliverables and must never change.
#ifndef VEXOSTREAMING3_BINDING_TYPE_INTF_H
#define VEXOSTREAMING3_BINDING_TYPE_INTF_H

#include <vexobase/string_intf.h>

#include <vexo_dava/interfaces/object_intf.h>
#include <vexo_dava/vexo_iid.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace streaming
{
namespace ant
{

class IBindingType : public dava::ant::IObject
{
public:
    VEXO_DAVA_IID(IBindingType, "bindingtype.ant.streaming.vexo.iid");

    virtual tResult GetInterfaceID(base::ant::IString&& o_strIID) const = 0;
    virtual tResult GetInterfaceProxyCID(base::ant::IString&& o_strCID) const = 0;
    /// Compares the interface identifiers alone; an empty one equals nothing.
    virtual tBool IsEqual(const IBindingType& i_oOther) const = 0;

protected:
    ~IBindingType() = default;
};

} // namespace ant
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_BINDING_TYPE_INTF_H
