// One item of a sample stream: a sample or a stream type. Both travel in one
// ordered sequence, so a reader sees a new type exactly between the last
// sample of the old type and the first sample of the new one.
#ifndef VEXOSTREAMING3_STREAMITEM_INTF_H
#define VEXOSTREAMING3_STREAMITEM_INTF_H

#include <vexostreaming3/sample_intf.h>
#include <vexostreaming3/streamtype_intf.h>

#include <vexo_dava/interfaces/object_intf.h>
#include <vexo_dava/object_ptr_intf.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace streaming
{
namespace ant
{

/// Never looked up by identifier, so it has none and no object base.
class IStreamItem
{
public:
    enum tType : tUInt32
    {
        Undefined = 0,
        StreamType = 1,
        Sample = 2
    };

    virtual tType GetType() const = 0;
    virtual tResult GetObject(dava::ant::iobject_ptr<const dava::ant::IObject>& pObject) const = 0;
    virtual tResult GetSample(dava::ant::iobject_ptr<const ISample>& pSample) const = 0;
    virtual tResult GetStreamType(dava::ant::iobject_ptr<const IStreamType>& pStreamType) const = 0;
    virtual tResult SetSample(const dava::ant::iobject_ptr<const ISample>& pSample) = 0;
    virtual tResult SetStreamType(const dava::ant::iobject_ptr<const IStreamType>& pStreamType) = 0;

protected:
    // Not virtual: items are values, never deleted through this interface.
    ~IStreamItem() = default;
};

} // namespace ant
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_STREAMITEM_INTF_H
