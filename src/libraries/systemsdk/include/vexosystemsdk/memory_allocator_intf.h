// Raw memory for other components, above all the memory of pooled sample
// buffers. A component finds the memory allocator service by interface and
// gives every memory back through the same object:
//
//     object_ptr<IMemoryAllocator> pAllocator;
//     _runtime->GetObject(pAllocator);
//     tVoid* pMemory = nullptr;
//     tSize szAllocated = 0;
//     pAllocator->Alloc(100, pMemory, szAllocated);   // szAllocated >= 100
//     ...
//     pAllocator->Free(pMemory);
//
// Both operations may be called from any thread. Every slot below is
// called across plug-in borders: the order must never change.
#ifndef VEXOSYSTEMSDK_MEMORY_ALLOCATOR_INTF_H
#define VEXOSYSTEMSDK_MEMORY_ALLOCATOR_INTF_H

#include <vexo_dava/interfaces/object_intf.h>
#include <vexo_dava/vexo_iid.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <cstddef>

namespace vexo
{
namespace services
{
namespace ant
{

class IMemoryAllocator : public dava::ant::IObject
{
public:
    VEXO_DAVA_IID(IMemoryAllocator, "memory_allocator.ant.services.vexo.iid");

    /// A memory of at least @p i_szSize bytes in @p o_pMemory and the bytes
    /// it offers in @p o_szAllocated; both untouched on failure.
    virtual tResult Alloc(std::size_t i_szSize, tVoid*& o_pMemory, std::size_t& o_szAllocated) = 0;
    /// Gives a memory from Alloc back; a null memory is ignored.
    virtual tResult Free(tVoid* i_pMemory) = 0;

protected:
    ~IMemoryAllocator() = default;
};

} // namespace ant
} // namespace services
} // namespace vexo

#endif // VEXOSYSTEMSDK_MEMORY_ALLOCATOR_INTF_H
