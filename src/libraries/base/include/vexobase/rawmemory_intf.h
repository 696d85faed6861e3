// Bytes across plug-in borders. An operation that delivers bytes takes
// IRawMemory&& and the caller passes a temporary adapter over its own memory
// object (vexo_memory); the callee calls Set once with the whole content. An
// operation that reads bytes takes IRawMemory const&. Neither side keeps the
// interface beyond the call.
//
// The slot order (Set, GetSize, Get) is called across deliverables and must
// never change.
#ifndef VEXOBASE_RAWMEMORY_INTF_H
#define VEXOBASE_RAWMEMORY_INTF_H

#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace base
{
namespace ant
{

/// A run of bytes owned by the other side of a call.
class IRawMemory
{
public:
    /// Replaces the whole content with the @p i_nSize bytes at @p i_pvData.
    virtual tResult Set(const tVoid* i_pvData, tSize i_nSize) = 0;
    virtual tSize GetSize() const = 0;
    virtual const tVoid* Get() const = 0;

protected:
    // Not virtual, no slot: adapters live on the caller's stack only.
    ~IRawMemory() = default;
};

} // namespace ant
} // namespace base
} // namespace vexo

#endif // VEXOBASE_RAWMEMORY_INTF_H
