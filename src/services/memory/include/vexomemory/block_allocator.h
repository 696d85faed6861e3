// One memory pool: a single buffer cut into blocks of one size, from which
// runs of consecutive blocks are handed out. Every run carries a guarded
// header in front of the caller's memory and a guarded footer at its end,
// both with the run's usage count (+n allocated, -n free), so a free checks
// the run and merges it with free neighbours on both sides without a
// search:
//
//     vexo::cBlockAllocator oPool;
//     oPool.Create(16, 8192);
//     tVoid* pMemory = nullptr;
//     std::size_t szAllocated = 0;
//     oPool.Alloc(24, pMemory, szAllocated);   // 2 blocks, szAllocated 32
//     oPool.Free(pMemory);
//
// Allocation first tries the largest free run that frees made since the
// cache was last emptied, then walks the runs next-fit from where the last
// walk stopped. Damage (a wrong protection word, a usage count out of
// range, header and footer that disagree, a free of a run that is not
// allocated) is reported to an error handler with the action Abort; a
// handler that returns leaves the damaged run and the memory around the
// pool untouched.
//
// Each pool has its own recursive lock; Alloc and Free may come from any
// thread. The pool must not be re-created or released while other threads
// may still use it.
#ifndef VEXOMEMORY_BLOCK_ALLOCATOR_H
#define VEXOMEMORY_BLOCK_ALLOCATOR_H

#include <vexobase/error_handling_intf.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/types.h>

#include <atomic>
#include <cstddef>
#include <mutex>

namespace vexo
{

/// The counters of one pool, as GetAllocInfo copies them.
struct tAllocationInfo
{
    tInt32 nBlockSize;
    tInt32 nBlockStride;
    tInt32 nBlockCount;
    tInt32 nUsedBlocks;
    tInt32 nFreeBlocks;
};

class cBlockAllocator
{
public:
    struct tBlockHeader
    {
        /// +n for an allocated run of n blocks, -n for a free one.
        tInt32 nUsageCount;
        /// The owner while the run is allocated, null once it is freed.
        cBlockAllocator* pAllocator;
        tUInt32 ui32Protection;
    };

    struct tBlockFooter
    {
        tUInt32 ui32Protection;
        /// The same value as the header of its run.
        tInt32 nUsageCount;
    };

    static constexpr tUInt32 PROTECTION_MASK = 0xCCCCCCCC;

    cBlockAllocator();
    /// Release; memory still handed out becomes invalid.
    virtual ~cBlockAllocator();

    cBlockAllocator(const cBlockAllocator&) = delete;
    cBlockAllocator& operator=(const cBlockAllocator&) = delete;

    /// The error handler "memory_service_block_allocator_<size>_<count>",
    /// then AllocBuffer.
    tResult Create(tInt i_nBlockSize, tInt i_nBlockCount);
    /**
     * Replaces the pool buffer by one of @p i_nBlockCount blocks of
     * @p i_nBlockSize usable bytes, all one free run. ERR_MEMORY for a size
     * or count below 1, a buffer beyond 2147483647 bytes, or no memory.
     */
    tResult AllocBuffer(tInt i_nBlockSize, tInt i_nBlockCount);
    /// Makes the whole pool one free run; takes no lock. Always succeeds.
    tResult Reset();
    /// Releases the buffer. Always succeeds.
    tResult FreeBuffer();
    tResult Release();

    /**
     * A run of enough blocks for @p i_szSize bytes; @p o_szAllocated is its
     * block count times the block size. ERR_INVALID_STATE without buffer;
     * ERR_MEMORY with the out-of-memory text (also logged) for 0 bytes, for
     * more blocks than the pool has or is free, or when no run fits.
     */
    tResult Alloc(std::size_t i_szSize, tVoid*& o_pMemory, std::size_t& o_szAllocated);
    /// Alloc, but where no run fits the result is ERR_EMPTY, with nothing
    /// logged and the pool as it was; a damage report still ends as Alloc.
    tResult TryAlloc(std::size_t i_szSize, tVoid*& o_pMemory, std::size_t& o_szAllocated);
    /// Frees the run at @p i_pMemory; ERR_MEMORY after a damage report.
    tResult Free(tVoid* i_pMemory);
    /// Checks an allocated run of at least @p i_nRequiredSize bytes; takes
    /// no lock. Problems go to the error handler; always succeeds.
    tResult CheckBlock(tVoid* i_pMemory, tInt i_nRequiredSize);
    /// Copies the five counters. Always succeeds.
    tResult GetAllocInfo(tAllocationInfo* o_pInfo) const;

    /// The block size, 0 without buffer; takes no lock (it changes only
    /// with the buffer).
    tInt32 GetBlockSize() const { return m_nBlockSize; }
    /// The pool buffer, both null without one; takes no lock.
    tVoid GetBuffer(const tUInt8*& o_pBegin, const tUInt8*& o_pEnd) const
    {
        o_pBegin = m_pBuffer.load();
        o_pEnd = m_pBufferEnd.load();
    }
    /// Whether @p i_pMemory lies inside the pool buffer; takes no lock.
    tBool Contains(const tVoid* i_pMemory) const;
    /// The owner named in the header of the run at @p i_pMemory; null when
    /// none is named or @p i_pMemory is not the memory of a run.
    cBlockAllocator* GetOwner(const tVoid* i_pMemory);
    /// Releases the buffer if no block is in use, in one step under the
    /// lock; the blocks in use (0 when released).
    tInt32 ReleaseIfUnused();
    /**
     * The block count of the allocated run at @p i_pMemory when its header
     * and footer are sound and its header names @p i_pOwner; 0 otherwise.
     * Takes no lock and reports nothing: for memory that only the caller
     * can reach (a run it holds), so no other thread writes those guards.
     */
    tInt32 CheckedRun(const tVoid* i_pMemory, const cBlockAllocator* i_pOwner) const;
    /// Whether the header of a run of @p i_nBlocks blocks that CheckedRun
    /// accepted and that was then left without owner is still so; the
    /// header only, no lock.
    tBool IsKeptRun(const tVoid* i_pMemory, tInt32 i_nBlocks) const
    {
        const tBlockHeader* pHeader = static_cast<const tBlockHeader*>(i_pMemory) - 1;
        return pHeader->ui32Protection == PROTECTION_MASK && pHeader->pAllocator == nullptr &&
               pHeader->nUsageCount == i_nBlocks;
    }
    /// Names @p i_pOwner in the header of a run that CheckedRun accepted;
    /// takes no lock (the pool reads no owner but through GetOwner).
    tVoid SetOwner(tVoid* i_pMemory, cBlockAllocator* i_pOwner)
    {
        (static_cast<tBlockHeader*>(i_pMemory) - 1)->pAllocator = i_pOwner;
    }
    /// The pool's lock, which pools are always taken after the service's.
    std::recursive_mutex& GetLock() const { return m_oLock; }

private:
    tResult AllocRun(std::size_t i_szSize, tVoid*& o_pMemory, std::size_t& o_szAllocated,
                     tBool i_bReportFailure);
    tVoid* Reserve(tInt32 i_nFirst, tBlockHeader* i_pHeader, tInt32 i_nBlocks);
    /// ERR_EMPTY when no free run is long enough, ERR_MEMORY after a damage
    /// report.
    tResult NextFit(tInt32 i_nStart, tInt32 i_nBlocks, tVoid*& o_pMemory);
    tVoid CacheReset();
    /// Whether the header is sound; reports what is not. @p i_pMemory and
    /// @p i_nBlock (-1: none) only choose the text of the report.
    tBool CheckHeader(const tBlockHeader* i_pHeader, const tVoid* i_pMemory, tInt32 i_nBlock);
    tBool CheckFooter(const tBlockFooter* i_pFooter, const tVoid* i_pMemory, tInt32 i_nBlock);
    /// The checks of both, with "header" or "footer" in the texts.
    template <typename GUARD>
    tBool CheckGuard(const GUARD* i_pGuard, const tChar* i_strPart, const tVoid* i_pMemory,
                     tInt32 i_nBlock);
    tBlockFooter* LookupFooterPos(tBlockHeader* i_pHeader) const;
    tBlockFooter* LookupFooterNeg(tBlockHeader* i_pHeader) const;
    tBlockHeader* LookupHeader(tBlockFooter* i_pFooter) const;
    tBlockHeader* HeaderOf(tInt32 i_nBlock) const;
    /// The block whose header lies right in front of @p i_pMemory, or -1
    /// when that is no block start inside the buffer.
    tInt32 BlockOfMemory(const tVoid* i_pMemory) const;
    tVoid Report(const vexo_util::cString& i_strText, tInt32 i_nLine, const tChar* i_strFunction);
    tVoid Merge(tInt32 i_nBlock, tBlockHeader* i_pHeader);

    tInt32 m_nBlockSize;
    tInt32 m_nBlockStride;
    tInt32 m_nBlockCount;
    tInt32 m_nUsedBlocks;
    tInt32 m_nFreeBlocks;
    tInt32 m_nNextFit;
    tInt32 m_nLastFreed;
    tInt32 m_nLastFreedSize;
    // Read without the lock by Contains; written under it.
    std::atomic<tUInt8*> m_pBuffer;
    std::atomic<tUInt8*> m_pBufferEnd;
    mutable std::recursive_mutex m_oLock;
    dava::ant::object_ptr<base::elasto::IErrorHandling::IErrorHandler> m_pErrorHandler;
};

} // namespace vexo

#endif // VEXOMEMORY_BLOCK_ALLOCATOR_H
