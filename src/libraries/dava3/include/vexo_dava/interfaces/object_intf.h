// The root interface of every component object. Its three slots are called
// across deliverable borders: their order must never change, and every
// derived interface places its own operations after them.
#ifndef VEXO_DAVA_INTERFACES_OBJECT_INTF_H
#define VEXO_DAVA_INTERFACES_OBJECT_INTF_H

#include <vexo_dava/vexo_iid.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace dava
{
namespace ant
{

/**
 * Interface lookup by identifier and the end of an object. No reference
 * count: object pointers keep it and call Destroy with the last reference.
 */
class IObject
{
public:
    VEXO_DAVA_IID(IObject, "object.ant.dava.vexo.iid");

    /// On success @p o_pInterface is the object's sub-object of the
    /// interface; on a miss ERR_NO_INTERFACE and null. Adds no reference.
    virtual tResult GetInterface(const tChar* i_strIID, tVoid*& o_pInterface) = 0;
    virtual tResult GetInterface(const tChar* i_strIID, const tVoid*& o_pInterface) const = 0;

    /// Ends the whole object, whichever of its interfaces it is called on.
    virtual tVoid Destroy() const = 0;

protected:
    // Not virtual, no slot: objects are ended through Destroy only.
    ~IObject() = default;
};

} // namespace ant
} // namespace dava
} // namespace vexo

#endif // VEXO_DAVA_INTERFACES_OBJECT_INTF_H
