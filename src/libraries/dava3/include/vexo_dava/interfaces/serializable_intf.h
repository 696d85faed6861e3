// Objects that write themselves to a byte stream and read themselves back.
// The byte form is the implementing class's own; by convention it starts
// with the serializer version as one byte, written with the stream helpers
// (<vexo_dava/stream_helpers.h>). The slots are called across deliverable
// borders: their order must never change.
#ifndef VEXO_DAVA_INTERFACES_SERIALIZABLE_INTF_H
#define VEXO_DAVA_INTERFACES_SERIALIZABLE_INTF_H

#include <vexo_dava/interfaces/class_info_intf.h>
#include <vexo_dava/interfaces/stream_intf.h>
#include <vexo_dava/vexo_iid.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace dava
{
namespace ant
{

class ISerializable : public IClassInfo
{
public:
    VEXO_DAVA_IID(ISerializable, "serializable.ant.dava.vexo.iid");

    virtual tResult Serialize(IStream& o_oStream) const = 0;
    /// The stream is const: reading moves only its position.
    virtual tResult Deserialize(const IStream& i_oStream) = 0;
    /// The version of the form that Serialize writes.
    virtual tUInt8 GetCurrentSerializerVersion() const = 0;

protected:
    ~ISerializable() = default;
};

} // namespace ant
} // namespace dava
} // namespace vexo

#endif // VEXO_DAVA_INTERFACES_SERIALIZABLE_INTF_H
