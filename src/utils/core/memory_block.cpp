/*
 * Manages a heap block whose start address (m_pBuffer) and usable data (m_Ptr) are kept apart, and
 * offers raw memory helpers beside it. A plain allocation puts a guard word before and after the
 * data; Free compares both and ends the process if one has changed. An aligned allocation has no
 * guards, which m_bProtectionField records. Resize, and Set when the source lies in the block
 * itself, build a second block and swap it in, so the old memory is released by the temporary's
 * destructor. The page-aligned functions are independent of the block object and keep their
 * bookkeeping just before the returned address.
 */
#include <vexo_util/core/memory_block.h>

#include <vexo_util/core/memory.h>

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>

// The guard check stops the process with the standard assertion report in
// release builds too: a damaged guard means the heap is already corrupt.
// (assert.h may be included again; NDEBUG is read at each inclusion.)
#undef NDEBUG
#include <assert.h>

// The guard words are read bytewise, the trailing one being unaligned; the
// report quotes the check as the expression it stands for.
#define VEXO_GUARD_CHECK(bIntact, strExpression)                                   \
    do                                                                             \
    {                                                                              \
        if (!(bIntact))                                                            \
        {                                                                          \
            __assert_fail(strExpression, __FILE__, __LINE__, __ASSERT_FUNCTION);   \
        }                                                                          \
    } while (false)

namespace vexo_util
{

namespace
{

constexpr tSize s_nGuardSize = sizeof(cMemoryBlock::m_ui32Protector);
constexpr tUInt32 s_ui32PageSignature = 0x44434241; // 'ABCD' in memory
// Bytes reserved in front of a page-aligned address: the signature fills the first four, the
// original pointer the last sizeof(tUInt8*).
constexpr tSize s_nPageInfoSize = 16;

tUInt32 ReadWord(const tUInt8* pAt)
{
    tUInt32 ui32Word;
    std::memcpy(&ui32Word, pAt, sizeof(ui32Word));
    return ui32Word;
}

tVoid WriteWord(tUInt8* pAt, tUInt32 ui32Word)
{
    std::memcpy(pAt, &ui32Word, sizeof(ui32Word));
}

// Compares integers because relational comparison of unrelated pointers is unspecified.
// Subtracting the start, instead of adding the size to it, avoids wrap-around. The end is
// exclusive: with start 100 and size 10, 109 is inside and 110 is not.
bool IsInside(const tVoid* pAddress, const tVoid* pStart, tSize nSize)
{
    const std::uintptr_t nAddress = reinterpret_cast<std::uintptr_t>(pAddress);
    const std::uintptr_t nStart = reinterpret_cast<std::uintptr_t>(pStart);
    return pStart != nullptr && nAddress >= nStart && nAddress - nStart < nSize;
}

} // namespace

cMemoryBlock::cMemoryBlock() : _d(), m_Ptr(nullptr), m_pBuffer(nullptr), m_nSize(0), m_bProtectionField(false)
{
}

cMemoryBlock::cMemoryBlock(tSize nSize) : cMemoryBlock()
{
    Alloc(nSize);
}

cMemoryBlock::cMemoryBlock(const cMemoryBlock& oBlock) : cMemoryBlock()
{
    Set(oBlock.m_Ptr, oBlock.m_nSize);
}

cMemoryBlock::~cMemoryBlock()
{
    Free();
}

// A size of 0 is rejected before Free, so the old block survives; every later failure leaves the
// block empty.
tResult cMemoryBlock::Alloc(tSize nSize)
{
    if (nSize == 0)
    {
        return ERR_INVALID_ARG;
    }
    Free();

    // A size that wraps around with the guard words cannot be had either.
    tSize nTotal = 0;
    if (__builtin_add_overflow(nSize, 2 * s_nGuardSize, &nTotal))
    {
        return ERR_MEMORY;
    }
    tUInt8* pMem = new (std::nothrow) tUInt8[nTotal];
    if (pMem == nullptr)
    {
        return ERR_MEMORY;
    }
    // For nSize 10 the total is 18 bytes: guard at offset 0, data at 4 to 13, guard at 14.
    WriteWord(pMem, m_ui32Protector);
    WriteWord(pMem + s_nGuardSize + nSize, m_ui32Protector);
    m_pBuffer = pMem;
    m_Ptr = pMem + s_nGuardSize;
    m_nSize = nSize;
    m_bProtectionField = true;
    return ERR_NOERROR;
}

tResult cMemoryBlock::Alloc(tSize nSize, tSize nAlignment, tUInt32 /* ui32Flags */)
{
    // Set first on purpose: the block replaced here goes without its check.
    m_bProtectionField = false;
    if (nSize == 0)
    {
        return ERR_INVALID_ARG;
    }
    Free();
    if (nAlignment == 0 || nAlignment == 1)
    {
        return Alloc(nSize);
    }

    // The start can be off by at most nAlignment - 1 bytes, so that much extra room is enough.
    tSize nTotal = 0;
    if (__builtin_add_overflow(nSize, nAlignment - 1, &nTotal))
    {
        return ERR_MEMORY;
    }
    tUInt8* pMem = new (std::nothrow) tUInt8[nTotal];
    if (pMem == nullptr)
    {
        return ERR_MEMORY;
    }
    const std::uintptr_t nStart = reinterpret_cast<std::uintptr_t>(pMem);
    // Rounds up to the next multiple; ~n + 1 is a mask only if nAlignment is a power of two. With
    // start 0x1004 and alignment 16, 0x1013 is masked to 0x1010, so the data begins 12 bytes into
    // the buffer.
    const std::uintptr_t nAligned = (nStart + nAlignment - 1) & (~static_cast<std::uintptr_t>(nAlignment) + 1);
    m_pBuffer = pMem;
    m_Ptr = pMem + (nAligned - nStart);
    m_nSize = nSize;
    return ERR_NOERROR;
}

// The contents are kept up to the smaller of the two sizes, and bytes gained by growing are not
// initialised. Size 0 empties the block and succeeds. The new block comes from the plain Alloc, so
// an earlier special alignment is not carried over.
tResult cMemoryBlock::Resize(tSize nSize)
{
    cMemoryBlock oNew(nSize);
    if (nSize != 0 && oNew.m_Ptr == nullptr)
    {
        // Nothing to copy into: keep the old contents.
        return ERR_MEMORY;
    }
    MemCopy(oNew.m_Ptr, m_Ptr, std::min(m_nSize, nSize));
    return Swap(oNew);
}

tVoid cMemoryBlock::Free()
{
    if (m_pBuffer != nullptr)
    {
        if (m_bProtectionField)
        {
            // Must run while m_nSize still holds the allocated size, since the trailing guard is
            // located through it.
            const tUInt8* pMem = static_cast<const tUInt8*>(m_pBuffer);
            VEXO_GUARD_CHECK(ReadWord(pMem) == m_ui32Protector, "*((tUInt32*) pMem) == m_ui32Protector");
            VEXO_GUARD_CHECK(ReadWord(pMem + m_nSize + s_nGuardSize) == m_ui32Protector,
                             "*((tUInt32*) (pMem + m_nSize + sizeof(m_ui32Protector))) == m_ui32Protector");
            m_bProtectionField = false;
        }
        // The release has to use the address that new[] returned; m_Ptr lies behind it in guarded
        // blocks and may do so in aligned ones.
        delete[] static_cast<tUInt8*>(m_pBuffer);
        m_pBuffer = nullptr;
        m_Ptr = nullptr;
    }
    m_nSize = 0;
}

tVoid* cMemoryBlock::GetPtr() const
{
    return m_Ptr;
}

cMemoryBlock::operator tVoid*() const
{
    return m_Ptr;
}

tSize cMemoryBlock::GetSize() const
{
    return m_nSize;
}

// A null source or a count of 0 empties the block and counts as success. For a foreign source of a
// different size the old data is gone even if the allocation fails; for a source inside the block
// it is kept.
tResult cMemoryBlock::Set(const tVoid* src, tSize nByteCount)
{
    if (src == nullptr || nByteCount == 0)
    {
        Free();
        return ERR_NOERROR;
    }
    if (IsInside(src, m_Ptr, m_nSize))
    {
        // The source is this block's own data, which a new allocation would
        // free before the copy: copy into a new block, then take it over.
        if (nByteCount == m_nSize)
        {
            std::memmove(m_Ptr, src, nByteCount);
            return ERR_NOERROR;
        }
        cMemoryBlock oNew;
        tResult nResult = oNew.Alloc(nByteCount);
        if (nResult.IsFailed())
        {
            return nResult;
        }
        MemCopy(oNew.m_Ptr, src, nByteCount);
        return Swap(oNew);
    }
    // With an equal size the buffer is reused, so pointers from GetPtr() stay valid.
    if (m_nSize != nByteCount)
    {
        tResult nResult = Alloc(nByteCount);
        if (nResult.IsFailed())
        {
            return nResult;
        }
    }
    MemCopy(m_Ptr, src, nByteCount);
    return ERR_NOERROR;
}

// The destination must have room for GetSize() bytes and must not overlap the block.
tResult cMemoryBlock::CopyTo(tVoid* dest) const
{
    if (m_Ptr == nullptr || dest == nullptr)
    {
        return ERR_POINTER;
    }
    MemCopy(dest, m_Ptr, m_nSize);
    return ERR_NOERROR;
}

tResult cMemoryBlock::Zero()
{
    if (m_Ptr == nullptr)
    {
        return ERR_POINTER;
    }
    MemZero(m_Ptr, m_nSize);
    return ERR_NOERROR;
}

// The four fields must move together: Free relies on the size and the guard flag matching the
// buffer.
tResult cMemoryBlock::Swap(cMemoryBlock& refMemBlock)
{
    std::swap(m_Ptr, refMemBlock.m_Ptr);
    std::swap(m_pBuffer, refMemBlock.m_pBuffer);
    std::swap(m_nSize, refMemBlock.m_nSize);
    std::swap(m_bProtectionField, refMemBlock.m_bProtectionField);
    return ERR_NOERROR;
}

// A null pointer on either side makes this a no-op, which lets Resize pass the pointers of an
// empty block.
tVoid cMemoryBlock::MemCopy(tVoid* dest, const tVoid* src, tSize count)
{
    if (dest == nullptr || src == nullptr || count == 0)
    {
        return;
    }
    __fast_memcpy(dest, src, count);
}

tVoid cMemoryBlock::MemZero(tVoid* pDest, tSize nCount)
{
    MemSet(pDest, 0, nCount);
}

// Only the low byte of nValue is used: 0x1FF fills with 0xFF.
tVoid cMemoryBlock::MemSet(tVoid* pDest, tInt nValue, tSize nCount)
{
    if (nCount != 0)
    {
        std::memset(pDest, static_cast<tUInt8>(nValue), nCount);
    }
}

// Zero bytes compare equal without either pointer being read.
tInt cMemoryBlock::MemCmp(const tVoid* pMem1, const tVoid* pMem2, tSize nCount)
{
    return nCount == 0 ? 0 : std::memcmp(pMem1, pMem2, nCount);
}

// The system locks whole pages, and locks do not nest: one MemUnlock undoes several MemLock calls
// on the same page.
tResult cMemoryBlock::MemLock(const tVoid* pAddress, tSize nSize)
{
    if (pAddress == nullptr)
    {
        return ERR_POINTER;
    }
    return ::mlock(pAddress, nSize) == 0 ? tResult(ERR_NOERROR) : tResult(ERR_FAILED);
}

tResult cMemoryBlock::MemUnlock(const tVoid* pAddress, tSize nSize)
{
    if (pAddress == nullptr)
    {
        return ERR_POINTER;
    }
    return ::munlock(pAddress, nSize) == 0 ? tResult(ERR_NOERROR) : tResult(ERR_FAILED);
}

// Translates the ML_ flags to the system's and drops other bits. If neither flag is set, mlockall
// rejects the 0 and the result is ERR_FAILED.
tResult cMemoryBlock::MemLockAll(tUInt32 nFlags)
{
    int nSystemFlags = 0;
    if ((nFlags & ML_CURRENT) != 0)
    {
        nSystemFlags |= MCL_CURRENT;
    }
    if ((nFlags & ML_FUTURE) != 0)
    {
        nSystemFlags |= MCL_FUTURE;
    }
    return ::mlockall(nSystemFlags) == 0 ? tResult(ERR_NOERROR) : tResult(ERR_FAILED);
}

tResult cMemoryBlock::MemUnlockAll()
{
    return ::munlockall() == 0 ? tResult(ERR_NOERROR) : tResult(ERR_FAILED);
}

// Returns null on failure. The page size must be a power of two, and the result has to be released
// with FreePageAlignedMemory, because it is not the address new[] returned.
tVoid* cMemoryBlock::AllocPageAlignedMemory(tSize nSize, tSize nPageSize)
{
    if (nPageSize == 0)
    {
        nPageSize = m_ui32DefaultSectorSize;
    }
    tSize nTotal = 0;
    if (__builtin_add_overflow(nSize, nPageSize, &nTotal) ||
        __builtin_add_overflow(nTotal, s_nPageInfoSize - 1, &nTotal))
    {
        return nullptr;
    }
    tUInt8* pMem = new (std::nothrow) tUInt8[nTotal];
    if (pMem == nullptr)
    {
        return nullptr;
    }
    const std::uintptr_t nStart = reinterpret_cast<std::uintptr_t>(pMem);
    // The added 15 bytes guarantee at least 16 bytes before the result for the bookkeeping. With
    // start 0x1008 and page size 0x200, 0x1217 is masked to 0x1200, which is 504 bytes into the
    // buffer.
    const std::uintptr_t nAligned =
        (nStart + nPageSize + s_nPageInfoSize - 1) & (~static_cast<std::uintptr_t>(nPageSize) + 1);
    tUInt8* pAligned = pMem + (nAligned - nStart);
    WriteWord(pAligned - s_nPageInfoSize, s_ui32PageSignature);
    std::memcpy(pAligned - sizeof(tUInt8*), &pMem, sizeof(pMem));
    return pAligned;
}

// Reads the 16 bytes before pMemory, so they must be readable. Without the signature there nothing
// is released.
tVoid cMemoryBlock::FreePageAlignedMemory(tVoid* pMemory)
{
    if (pMemory == nullptr)
    {
        return;
    }
    const tUInt8* pAligned = static_cast<const tUInt8*>(pMemory);
    if (ReadWord(pAligned - s_nPageInfoSize) != s_ui32PageSignature)
    {
        return;
    }
    tUInt8* pMem = nullptr;
    std::memcpy(&pMem, pAligned - sizeof(tUInt8*), sizeof(pMem));
    if (pMem != nullptr)
    {
        delete[] pMem;
    }
}

} // namespace vexo_util
