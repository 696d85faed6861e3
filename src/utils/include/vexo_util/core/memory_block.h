// A block of heap memory owned by its object, plus the library's static byte,
// page-locking and page-aligned allocation helpers.
//
// A plainly allocated block carries a guard word (0xCCCCCCCC) in front of and
// behind its data, checked when the block is released: a damaged guard ends
// the process with a failed assertion. Its data is therefore aligned to 4
// bytes only; callers that need more use the aligned allocation, which has no
// guard words.
#ifndef VEXO_UTIL_CORE_MEMORY_BLOCK_H
#define VEXO_UTIL_CORE_MEMORY_BLOCK_H

#include <vexo_util/core/d_ptr.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

namespace vexo_util
{

class cMemoryBlock
{
public:
    enum tMemoryLockFlags
    {
        ML_CURRENT = 1,
        ML_FUTURE = 2
    };

    static constexpr tUInt32 m_ui32Protector = 0xCCCCCCCC;
    static constexpr tUInt32 m_ui32DefaultSectorSize = 512;

    cMemoryBlock();
    /// A guarded block of @p nSize bytes; empty when that fails or is 0.
    explicit cMemoryBlock(tSize nSize);
    /// Always a guarded copy, also of an aligned block; empty when the
    /// source is empty or memory is short.
    cMemoryBlock(const cMemoryBlock& oBlock);
    virtual ~cMemoryBlock();

    cMemoryBlock& operator=(const cMemoryBlock&) = delete;

    /// Guarded block; the data bytes are not initialised. ERR_INVALID_ARG for
    /// size 0 (the block is kept), ERR_MEMORY when the memory cannot be had
    /// (the block is then empty).
    tResult Alloc(tSize nSize);
    /// Block whose data address is a multiple of @p nAlignment (a power of
    /// two), without guard words; alignment 0 or 1 gives a guarded block.
    tResult Alloc(tSize nSize, tSize nAlignment, tUInt32 ui32Flags);
    /// Guarded block with the old contents, cut when smaller. When the new
    /// memory cannot be had the block is kept and ERR_MEMORY returned.
    tResult Resize(tSize nSize);
    tVoid Free();

    tVoid* GetPtr() const;
    operator tVoid*() const;
    tSize GetSize() const;

    /// Copy of the given bytes; a null source or count 0 empties the block.
    /// With an equal size the present memory is reused. The source may lie
    /// in the block's own data.
    tResult Set(const tVoid* src, tSize nByteCount);
    tResult CopyTo(tVoid* dest) const;
    tResult Zero();
    tResult Swap(cMemoryBlock& refMemBlock);

    static tVoid MemCopy(tVoid* dest, const tVoid* src, tSize count);
    static tVoid MemZero(tVoid* pDest, tSize nCount);
    static tVoid MemSet(tVoid* pDest, tInt nValue, tSize nCount);
    static tInt MemCmp(const tVoid* pMem1, const tVoid* pMem2, tSize nCount);

    static tResult MemLock(const tVoid* pAddress, tSize nSize);
    static tResult MemUnlock(const tVoid* pAddress, tSize nSize);
    static tResult MemLockAll(tUInt32 nFlags);
    static tResult MemUnlockAll();

    /// Memory at a multiple of @p nPageSize (a power of two; 0 means 512) for
    /// unbuffered file access, or null. Release it with FreePageAlignedMemory.
    static tVoid* AllocPageAlignedMemory(tSize nSize, tSize nPageSize);
    static tVoid FreePageAlignedMemory(tVoid* pMemory);

private:
    class cMemoryBlockPrivate;
    d_ptr<cMemoryBlock, cMemoryBlockPrivate> _d;

    tVoid* m_Ptr;
    tVoid* m_pBuffer;
    tSize m_nSize;
    tBool m_bProtectionField;
};

} // namespace vexo_util

#endif // VEXO_UTIL_CORE_MEMORY_BLOCK_H
