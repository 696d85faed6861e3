/*
 * Hands out memory in whole runs of neighbouring blocks from one buffer and joins freed runs with
 * their free neighbours. A run carries a header in front of its first block and a footer behind
 * its last; their count is positive while the run is allocated and negative while it is free, so
 * the counts alone lead from one run to the next. A request takes the largest run remembered from
 * earlier frees when that is long enough, else it walks the runs from where the last walk ended. A
 * free verifies both guards before it flips the counts and merges. Create must come before the
 * first request; damage found on the way goes to the pool's error handler.
 */
#include <vexomemory/block_allocator.h>

#include "log_source.h"

#include <vexobase/error_handler.h>

#include <vexo_dava/exceptions.h>
#include <vexo_util/std/log.h>
#include <vexo_util/sys/exceptionhandler.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <limits>
#include <new>

namespace vexo
{
namespace
{

// Keeps each byte offset inside a pool within 32 bits, which BlockOfMemory relies on for its
// division.
constexpr tInt32 s_nMaxBufferLength = std::numeric_limits<tInt32>::max();
constexpr tInt32 s_nCallStackDepth = 10;

constexpr tInt32 s_nHeaderSize = static_cast<tInt32>(sizeof(cBlockAllocator::tBlockHeader));
constexpr tInt32 s_nFooterSize = static_cast<tInt32>(sizeof(cBlockAllocator::tBlockFooter));
// Every header starts a stride apart: the stride keeps them aligned.
constexpr tInt32 s_nHeaderAlignment = static_cast<tInt32>(alignof(cBlockAllocator::tBlockHeader));

// Callers pass counts that CheckGuard has already bounded by the block count, so the one value
// whose negation overflows does not get here.
tInt32 absolute(tInt32 i_nValue)
{
    return i_nValue < 0 ? -i_nValue : i_nValue;
}

tResult annotated(const tResult& i_oResult, tInt32 i_nLine, const tChar* i_strFunction)
{
    return dava::kiwi::detail::annotate_result(i_oResult, __FILE__, i_nLine, i_strFunction, "");
}

} // namespace

cBlockAllocator::cBlockAllocator()
    : m_nBlockSize(0),
      m_nBlockStride(0),
      m_nBlockCount(0),
      m_nUsedBlocks(0),
      m_nFreeBlocks(0),
      m_nNextFit(0),
      m_nLastFreed(-1),
      m_nLastFreedSize(-1),
      m_pBuffer(nullptr),
      m_pBufferEnd(nullptr)
{
    CacheReset();
}

cBlockAllocator::~cBlockAllocator()
{
    Release();
}

tResult cBlockAllocator::Create(tInt i_nBlockSize, tInt i_nBlockCount)
{
    // Made before the buffer, and named after block size and count, so that reports from pools of
    // different shape can be told apart.
    m_pErrorHandler = base::elasto::create_error_handler(
        vexo_util::cString::Format("memory_service_block_allocator_%d_%d", i_nBlockSize,
                                   i_nBlockCount)
            .GetPtr(),
        "memory_error", base::elasto::IErrorHandling::tAction::Abort);
    const tResult oResult = AllocBuffer(i_nBlockSize, i_nBlockCount);
    if (oResult.IsFailed())
    {
        return annotated(oResult, __LINE__, "Create");
    }
    return ERR_NOERROR;
}

tResult cBlockAllocator::AllocBuffer(tInt i_nBlockSize, tInt i_nBlockCount)
{
    std::lock_guard<std::recursive_mutex> oLock(m_oLock);
    // The old buffer goes first, even when the new settings are then refused: after a failed call
    // the pool has no memory and a request gets ERR_INVALID_STATE. The mutex has to be recursive,
    // since FreeBuffer locks it again.
    FreeBuffer();
    if (i_nBlockSize < 1 || i_nBlockCount < 1)
    {
        return tResult(ERR_MEMORY,
                       vexo_util::cString::Format("Memory Pool: Invalid pool of %d blocks of %d bytes.",
                                                  i_nBlockCount, i_nBlockSize)
                           .GetPtr(),
                       __LINE__, __FILE__, "AllocBuffer");
    }
    // Each block pays for a header and a footer, rounded up to the header's alignment. If the two
    // took 24 bytes together and the alignment were 8, a block of 10 bytes would give (10 + 24 +
    // 7) / 8 * 8 = 40. The sum is done in 64 bits because a block size near the 32-bit limit would
    // overflow it.
    const tInt64 nStride =
        (static_cast<tInt64>(i_nBlockSize) + s_nHeaderSize + s_nFooterSize + s_nHeaderAlignment - 1) /
        s_nHeaderAlignment * s_nHeaderAlignment;
    const tInt64 nLength = nStride * i_nBlockCount;
    if (nLength > s_nMaxBufferLength)
    {
        return tResult(ERR_MEMORY,
                       vexo_util::cString::Format("Memory Pool: A pool of %d blocks of %d bytes "
                                                  "exceeds 2147483647 bytes.",
                                                  i_nBlockCount, i_nBlockSize)
                           .GetPtr(),
                       __LINE__, __FILE__, "AllocBuffer");
    }
    tUInt8* pBuffer = nullptr;
    try
    {
        pBuffer = new tUInt8[static_cast<std::size_t>(nLength)];
    }
    catch (const std::bad_alloc&)
    {
        return tResult(ERR_MEMORY,
                       vexo_util::cString::Format("Memory Pool: No memory for a pool of %d blocks "
                                                  "of %d bytes.",
                                                  i_nBlockCount, i_nBlockSize)
                           .GetPtr(),
                       __LINE__, __FILE__, "AllocBuffer");
    }
    m_nBlockStride = static_cast<tInt32>(nStride);
    // The end is stored before the begin, since Contains reads without the lock and in the
    // opposite order: once it sees the new begin, an end is there as well.
    m_pBufferEnd.store(pBuffer + nLength);
    m_pBuffer.store(pBuffer);
    m_nBlockSize = i_nBlockSize;
    m_nBlockCount = i_nBlockCount;
    return Reset();
}

// Turns the whole buffer into one free run by writing only the first header and the last footer.
// Blocks inside a run have no valid guards of their own, so nothing may look for a header except
// at the start of a run. On a pool without a buffer only the counters and the search hints change.
tResult cBlockAllocator::Reset()
{
    m_nUsedBlocks = 0;
    m_nFreeBlocks = m_nBlockCount;
    if (m_pBuffer.load(std::memory_order_relaxed) != nullptr && m_nBlockCount > 0)
    {
        tBlockHeader* pHeader = HeaderOf(0);
        // The count has to be set before the footer is looked up, because LookupFooterNeg computes
        // the footer's place from it.
        pHeader->nUsageCount = -m_nBlockCount;
        pHeader->pAllocator = nullptr;
        pHeader->ui32Protection = PROTECTION_MASK;
        tBlockFooter* pFooter = LookupFooterNeg(pHeader);
        pFooter->ui32Protection = PROTECTION_MASK;
        pFooter->nUsageCount = -m_nBlockCount;
    }
    CacheReset();
    return ERR_NOERROR;
}

tResult cBlockAllocator::FreeBuffer()
{
    std::lock_guard<std::recursive_mutex> oLock(m_oLock);
    tUInt8* pBuffer = m_pBuffer.load(std::memory_order_relaxed);
    // Unpublished before it goes, so Contains never names freed memory.
    m_pBuffer.store(nullptr);
    m_pBufferEnd.store(nullptr);
    delete[] pBuffer;
    // A block size of 0 is what AllocRun takes as the sign of a pool without memory.
    m_nBlockSize = 0;
    m_nBlockCount = 0;
    m_nUsedBlocks = 0;
    m_nFreeBlocks = 0;
    return ERR_NOERROR;
}

tResult cBlockAllocator::Release()
{
    FreeBuffer();
    return ERR_NOERROR;
}

tResult cBlockAllocator::Alloc(std::size_t i_szSize, tVoid*& o_pMemory, std::size_t& o_szAllocated)
{
    return AllocRun(i_szSize, o_pMemory, o_szAllocated, true);
}

// Lets a caller probe the pool: no fitting run gives ERR_EMPTY without a log entry or call stack.
// Damage met during the search is still logged and gives ERR_MEMORY.
tResult cBlockAllocator::TryAlloc(std::size_t i_szSize, tVoid*& o_pMemory, std::size_t& o_szAllocated)
{
    return AllocRun(i_szSize, o_pMemory, o_szAllocated, false);
}

tResult cBlockAllocator::AllocRun(std::size_t i_szSize, tVoid*& o_pMemory, std::size_t& o_szAllocated,
                                  tBool i_bReportFailure)
{
    std::lock_guard<std::recursive_mutex> oLock(m_oLock);
    if (m_nBlockSize == 0)
    {
        return tResult(ERR_INVALID_STATE,
                       "Memory Pool: Failed to alloc memory! Block allocator not initialized.",
                       __LINE__, __FILE__, "Alloc");
    }
    // Counted before any narrowing: a request never gets fewer blocks than
    // it needs.
    const std::size_t szBlockSize = static_cast<std::size_t>(m_nBlockSize);
    // Divides and then rounds up, instead of adding the block size first, which could wrap for
    // huge requests. With blocks of 32 bytes, 100 bytes give 3 + 1 = 4 blocks, and 128 bytes are
    // reported as allocated. A request of 0 bytes gives 0 blocks and is refused below.
    const std::uint64_t nBlocks = i_szSize / szBlockSize + (i_szSize % szBlockSize != 0 ? 1 : 0);
    tVoid* pMemory = nullptr;
    tBool bDamaged = false;
    if (nBlocks > 0 && nBlocks <= static_cast<std::uint64_t>(m_nFreeBlocks))
    {
        const tInt32 nRun = static_cast<tInt32>(nBlocks);
        // The remembered size is -1 when no run is remembered, and nRun is at least 1 here, so an
        // empty hint is not taken. This path needs no walk.
        if (m_nLastFreedSize >= nRun)
        {
            pMemory = Reserve(m_nLastFreed, nullptr, nRun);
        }
        else
        {
            // ERR_MEMORY from NextFit means a damaged header, ERR_EMPTY merely that no free run is
            // long enough. Both leave pMemory null, so the difference has to be kept for the
            // report below.
            bDamaged = NextFit(m_nNextFit, nRun, pMemory) == ERR_MEMORY;
        }
        if (pMemory != nullptr)
        {
            m_nUsedBlocks += nRun;
            m_nFreeBlocks -= nRun;
            o_pMemory = pMemory;
            o_szAllocated = szBlockSize * static_cast<std::size_t>(nRun);
            return ERR_NOERROR;
        }
    }

    if (!i_bReportFailure && !bDamaged)
    {
        return ERR_EMPTY;
    }
    vexo_util::cString strCallStack;
    vexo_util::cExceptionHandler::GetCallStack(strCallStack, s_nCallStackDepth);
    // The byte and block counts are printed in full: a request may exceed
    // what 32 bits hold.
    const vexo_util::cString strMessage = vexo_util::cString::Format(
        "Memory Pool: Out of memory! Could not allocate %llu bytes in one whole piece (memory may "
        "be fragmented !!)!\n(block-size=%d, block count=%d, free blocks=%d, blocks to "
        "allocate:%llu)\nYou can try to increase the memory pool settings in the global settings "
        "editor.\nCall stack:\n%s",
        static_cast<unsigned long long>(i_szSize), m_nBlockSize, m_nBlockCount, m_nFreeBlocks,
        static_cast<unsigned long long>(nBlocks), strCallStack.GetPtr());
    vexo_util::log::add_entry(vexo_util::log::Error, strMessage.GetPtr(), VEXOMEMORY_SOURCE);
    // Only hints are lost: the next search starts at block 0, which is a run start whatever was
    // merged or split before.
    CacheReset();
    return tResult(ERR_MEMORY, strMessage.GetPtr(), __LINE__, __FILE__, "Alloc");
}

// Takes the front of a free run and leaves what remains as a shorter free run. The caller makes
// sure that the run is free and long enough, and adjusts the used and free counters itself.
tVoid* cBlockAllocator::Reserve(tInt32 i_nFirst, tBlockHeader* i_pHeader, tInt32 i_nBlocks)
{
    // The remembered run is about to be used up or cut, so the hint is dropped. A remainder is
    // found again by NextFit, or remembered once a later free merges with it.
    if (i_nFirst == m_nLastFreed)
    {
        m_nLastFreed = -1;
        m_nLastFreedSize = -1;
    }
    tBlockHeader* pHeader = i_pHeader != nullptr ? i_pHeader : HeaderOf(i_nFirst);
    // Splits the run. Ten free blocks (-10) with 3 requested leave -10 + 3 = -7 in a new header
    // three blocks further on. The old footer still ends the remainder and only needs the new
    // count; it must be looked up before the front header's count changes, or its place would be
    // lost.
    if (-pHeader->nUsageCount > i_nBlocks)
    {
        tBlockFooter* pOldFooter = LookupFooterNeg(pHeader);
        tBlockHeader* pRest = HeaderOf(i_nFirst + i_nBlocks);
        pRest->nUsageCount = pHeader->nUsageCount + i_nBlocks;
        // No owner: a free of this memory must not find one in stale bytes.
        pRest->pAllocator = nullptr;
        pRest->ui32Protection = PROTECTION_MASK;
        pOldFooter->nUsageCount = pRest->nUsageCount;
    }
    pHeader->nUsageCount = i_nBlocks;
    pHeader->pAllocator = this;
    pHeader->ui32Protection = PROTECTION_MASK;
    tBlockFooter* pFooter = LookupFooterPos(pHeader);
    pFooter->ui32Protection = PROTECTION_MASK;
    pFooter->nUsageCount = i_nBlocks;
    return pHeader + 1;
}

// Walks from run to run by the header counts, once around the pool, and takes the first free run
// that is long enough. The start must be the first block of a run; Merge moves m_nNextFit whenever
// the run it names is absorbed.
tResult cBlockAllocator::NextFit(tInt32 i_nStart, tInt32 i_nBlocks, tVoid*& o_pMemory)
{
    o_pMemory = nullptr;
    tInt32 nBlock = i_nStart;
    tBlockHeader* pHeader = nullptr;
    for (;;)
    {
        pHeader = HeaderOf(nBlock);
        if (!CheckHeader(pHeader, nullptr, nBlock))
        {
            return ERR_MEMORY;
        }
        const tInt32 nCount = pHeader->nUsageCount;
        if (nCount == 0 || nBlock + absolute(nCount) > m_nBlockCount)
        {
            // A count that does not lead to the next run would stall the
            // walk or leave the pool.
            Report("Invalid header usage count", __LINE__, "NextFit");
            return ERR_MEMORY;
        }
        // Allocated runs have a positive count, so the negated value is below any request and they
        // are passed over by the same test.
        if (-nCount >= i_nBlocks)
        {
            break;
        }
        nBlock += absolute(nCount);
        if (nBlock >= m_nBlockCount)
        {
            nBlock = 0;
        }
        // The walk is back at its first run, so every run has been seen. This holds because the
        // counts add up exactly to the start again.
        if (nBlock == i_nStart)
        {
            return ERR_EMPTY;
        }
    }
    o_pMemory = Reserve(nBlock, pHeader, i_nBlocks);
    // The next search goes on behind this run, at the remainder or the following run, and wraps to
    // block 0 at the end of the pool.
    m_nNextFit = nBlock + i_nBlocks < m_nBlockCount ? nBlock + i_nBlocks : 0;
    return ERR_NOERROR;
}

// Verifies position, header, count and footer before anything is written, so a refused free leaves
// the pool as it was. Only then are the counts negated and the neighbours merged.
tResult cBlockAllocator::Free(tVoid* i_pMemory)
{
    std::lock_guard<std::recursive_mutex> oLock(m_oLock);
    const tInt32 nBlock = BlockOfMemory(i_pMemory);
    if (nBlock < 0)
    {
        Report(vexo_util::cString::Format("Tried to free unallocated block (block#=%d, address=0x%08p",
                                          nBlock, i_pMemory),
               __LINE__, "Free");
        return ERR_MEMORY;
    }
    tBlockHeader* pHeader = HeaderOf(nBlock);
    if (!CheckHeader(pHeader, i_pMemory, nBlock))
    {
        return ERR_MEMORY;
    }
    const tInt32 nCount = pHeader->nUsageCount;
    if (nCount <= 0)
    {
        Report(vexo_util::cString::Format("Tried to free unallocated block (block#=%d, address=0x%08p",
                                          nBlock, i_pMemory),
               __LINE__, "Free");
        return ERR_MEMORY;
    }
    // CheckHeader bounds the count by the whole pool, not by what is left behind this block. In a
    // pool of 10 blocks, a count of 3 at block 8 would put the footer past the end (8 + 3 = 11).
    if (nBlock + nCount > m_nBlockCount)
    {
        Report("Invalid header usage count", __LINE__, "Free");
        return ERR_MEMORY;
    }
    tBlockFooter* pFooter = LookupFooterPos(pHeader);
    if (!CheckFooter(pFooter, i_pMemory, nBlock))
    {
        return ERR_MEMORY;
    }
    if (pFooter->nUsageCount != nCount)
    {
        Report(vexo_util::cString::Format("Corrupted block usage counter (block#=%d, address=0x%08p",
                                          nBlock, i_pMemory),
               __LINE__, "Free");
        return ERR_MEMORY;
    }

    m_nUsedBlocks -= nCount;
    m_nFreeBlocks += nCount;
    pHeader->nUsageCount = -nCount;
    // Without an owner, a lookup through GetOwner finds null for memory that has been freed.
    pHeader->pAllocator = nullptr;
    pFooter->nUsageCount = -nCount;
    // Only a run longer than the remembered one replaces it. Merge applies the same test, so the
    // hint follows when the remembered run grows or is swallowed by a neighbour.
    if (m_nLastFreedSize < nCount)
    {
        m_nLastFreed = nBlock;
        m_nLastFreedSize = nCount;
    }
    Merge(nBlock, pHeader);
    return ERR_NOERROR;
}

// Joins a run that was just freed with a free run behind it and then with one in front, so that
// free neighbours become one run again. When a neighbour fails a check the joining stops there;
// the freed blocks are already counted as free.
tVoid cBlockAllocator::Merge(tInt32 i_nBlock, tBlockHeader* i_pHeader)
{
    // Forward: the run behind, when it is free.
    const tInt32 nNext = i_nBlock - i_pHeader->nUsageCount;
    if (nNext < m_nBlockCount)
    {
        tBlockHeader* pNext = HeaderOf(nNext);
        if (!CheckHeader(pNext, nullptr, nNext))
        {
            return;
        }
        if (pNext->nUsageCount < 0)
        {
            if (nNext - pNext->nUsageCount > m_nBlockCount)
            {
                Report("Invalid header usage count", __LINE__, "Free");
                return;
            }
            tBlockFooter* pNextFooter = LookupFooterNeg(pNext);
            if (!CheckFooter(pNextFooter, nullptr, nNext))
            {
                return;
            }
            // Both counts are negative, so their sum is the merged run: -2 and -3 give -5. The
            // footer of the run behind becomes the footer of the whole, and the guards left in the
            // middle lose their meaning.
            i_pHeader->nUsageCount += pNext->nUsageCount;
            const tInt32 nMerged = -i_pHeader->nUsageCount;
            if (nMerged > m_nLastFreedSize)
            {
                m_nLastFreed = i_nBlock;
                m_nLastFreedSize = nMerged;
            }
            // The header at nNext no longer starts a run, so a search must not begin there.
            if (m_nNextFit == nNext)
            {
                m_nNextFit = i_nBlock;
            }
            pNextFooter->nUsageCount = i_pHeader->nUsageCount;
        }
    }

    // Backward: the run in front, when it is free.
    if (i_nBlock > 0)
    {
        // The footer of the run in front lies directly before this header, whatever that run's
        // length. This is why each run needs a footer: it allows a step backwards without a walk
        // from block 0.
        tBlockFooter* pFrontFooter =
            reinterpret_cast<tBlockFooter*>(reinterpret_cast<tUInt8*>(i_pHeader) - s_nFooterSize);
        if (!CheckFooter(pFrontFooter, nullptr, -1))
        {
            return;
        }
        if (pFrontFooter->nUsageCount < 0)
        {
            // A longer count would place the front header before the start of the buffer.
            if (-pFrontFooter->nUsageCount > i_nBlock)
            {
                Report("Invalid footer usage count", __LINE__, "Free");
                return;
            }
            tBlockHeader* pFront = LookupHeader(pFrontFooter);
            if (!CheckHeader(pFront, nullptr, -1))
            {
                return;
            }
            if (pFront->nUsageCount != pFrontFooter->nUsageCount)
            {
                Report("Invalid header usage count", __LINE__, "Free");
                return;
            }
            // With this run at block 5 holding -2 and the front one holding -3, the merged run has
            // 2 + 3 = 5 blocks and starts at 5 - 3 = 2. Both values are taken before the front
            // header is overwritten.
            const tInt32 nMerged = -i_pHeader->nUsageCount - pFront->nUsageCount;
            const tInt32 nStart = i_nBlock + pFront->nUsageCount;
            pFront->nUsageCount = -nMerged;
            if (m_nNextFit == i_nBlock)
            {
                m_nNextFit = nStart;
            }
            if (m_nLastFreedSize < nMerged)
            {
                m_nLastFreed = nStart;
                m_nLastFreedSize = nMerged;
            }
            // Found from the new count of the front header, so this is the last footer of the
            // merged run, not the one between the two parts.
            tBlockFooter* pMergedFooter = LookupFooterNeg(pFront);
            if (!CheckFooter(pMergedFooter, nullptr, -1))
            {
                return;
            }
            pMergedFooter->nUsageCount = pFront->nUsageCount;
        }
    }
}

// Examines allocated memory without changing it: both guards, their agreement, and whether the run
// can hold the required size. The result is ERR_NOERROR on every path; what it finds goes to the
// error handler.
tResult cBlockAllocator::CheckBlock(tVoid* i_pMemory, tInt i_nRequiredSize)
{
    const tInt32 nBlock = BlockOfMemory(i_pMemory);
    if (nBlock < 0)
    {
        Report(vexo_util::cString::Format("Corrupted block header (block#=%d, address=0x%08p", nBlock,
                                          i_pMemory),
               __LINE__, "CheckBlock");
        return ERR_NOERROR;
    }
    tBlockHeader* pHeader = HeaderOf(nBlock);
    if (!CheckHeader(pHeader, i_pMemory, nBlock))
    {
        return ERR_NOERROR;
    }
    const tInt64 nRequired = i_nRequiredSize;
    // Multiplied in 64 bits, since count times block size is not bounded by 32 bits for a damaged
    // count.
    if (pHeader->nUsageCount > 0 &&
        static_cast<tInt64>(pHeader->nUsageCount) * m_nBlockSize < nRequired)
    {
        Report(vexo_util::cString::Format("Corrupted block header (block#=%d, address=0x%08p", nBlock,
                                          i_pMemory),
               __LINE__, "CheckBlock");
    }
    if (pHeader->nUsageCount <= 0 || nBlock + pHeader->nUsageCount > m_nBlockCount)
    {
        // No footer to find behind a run that is not allocated.
        return ERR_NOERROR;
    }
    tBlockFooter* pFooter = LookupFooterPos(pHeader);
    if (!CheckFooter(pFooter, i_pMemory, nBlock))
    {
        return ERR_NOERROR;
    }
    if (pFooter->nUsageCount > 0 &&
        static_cast<tInt64>(pFooter->nUsageCount) * m_nBlockSize < nRequired)
    {
        Report(vexo_util::cString::Format("Corrupted block footer (block#=%d, address=0x%08p", nBlock,
                                          i_pMemory),
               __LINE__, "CheckBlock");
    }
    if (pHeader->nUsageCount != pFooter->nUsageCount)
    {
        Report(vexo_util::cString::Format("Corrupted block usage counter (block#=%d, address=0x%08p",
                                          nBlock, i_pMemory),
               __LINE__, "CheckBlock");
    }
    return ERR_NOERROR;
}

tResult cBlockAllocator::GetAllocInfo(tAllocationInfo* o_pInfo) const
{
    if (o_pInfo == nullptr)
    {
        return ERR_POINTER;
    }
    std::lock_guard<std::recursive_mutex> oLock(m_oLock);
    o_pInfo->nBlockSize = m_nBlockSize;
    o_pInfo->nBlockStride = m_nBlockStride;
    o_pInfo->nBlockCount = m_nBlockCount;
    o_pInfo->nUsedBlocks = m_nUsedBlocks;
    o_pInfo->nFreeBlocks = m_nFreeBlocks;
    return ERR_NOERROR;
}

// Takes no lock and relies on the order in which the two bounds are stored. When the buffer is
// withdrawn between the two loads, the end reads as null and the answer is false. The function
// objects are used because a plain comparison of pointers into different objects has no specified
// result.
tBool cBlockAllocator::Contains(const tVoid* i_pMemory) const
{
    const tUInt8* pMemory = static_cast<const tUInt8*>(i_pMemory);
    const tUInt8* pBuffer = m_pBuffer.load();
    const tUInt8* pEnd = m_pBufferEnd.load();
    return pBuffer != nullptr && std::less_equal<const tUInt8*>()(pBuffer, pMemory) &&
           std::less<const tUInt8*>()(pMemory, pEnd);
}

cBlockAllocator* cBlockAllocator::GetOwner(const tVoid* i_pMemory)
{
    std::lock_guard<std::recursive_mutex> oLock(m_oLock);
    const tInt32 nBlock = BlockOfMemory(i_pMemory);
    return nBlock < 0 ? nullptr : HeaderOf(nBlock)->pAllocator;
}

// Returns the length of the allocated run that starts at this memory and has exactly the given
// owner, where null asks for a run without one. Anything else gives 0 and is not reported, unlike
// in Free.
tInt32 cBlockAllocator::CheckedRun(const tVoid* i_pMemory, const cBlockAllocator* i_pOwner) const
{
    const tInt32 nBlock = BlockOfMemory(i_pMemory);
    if (nBlock < 0)
    {
        return 0;
    }
    tBlockHeader* pHeader = HeaderOf(nBlock);
    const tInt32 nCount = pHeader->nUsageCount;
    // The count has not passed CheckGuard here and may hold any value. Comparing it with the
    // blocks left avoids the sum nBlock + nCount, which could overflow.
    if (pHeader->ui32Protection != PROTECTION_MASK || pHeader->pAllocator != i_pOwner ||
        nCount <= 0 || nCount > m_nBlockCount - nBlock)
    {
        return 0;
    }
    const tBlockFooter* pFooter = LookupFooterPos(pHeader);
    if (pFooter->ui32Protection != PROTECTION_MASK || pFooter->nUsageCount != nCount)
    {
        return 0;
    }
    return nCount;
}

// Test and release happen under one lock, so no allocation can come in between. The result is the
// number of blocks still in use; 0 means that the pool holds no buffer any more.
tInt32 cBlockAllocator::ReleaseIfUnused()
{
    std::lock_guard<std::recursive_mutex> oLock(m_oLock);
    if (m_nUsedBlocks == 0)
    {
        FreeBuffer();
    }
    return m_nUsedBlocks;
}

tVoid cBlockAllocator::CacheReset()
{
    m_nLastFreed = -1;
    m_nLastFreedSize = -1;
    m_nNextFit = 0;
}

tBool cBlockAllocator::CheckHeader(const tBlockHeader* i_pHeader, const tVoid* i_pMemory,
                                   tInt32 i_nBlock)
{
    return CheckGuard(i_pHeader, "header", i_pMemory, i_nBlock);
}

tBool cBlockAllocator::CheckFooter(const tBlockFooter* i_pFooter, const tVoid* i_pMemory,
                                   tInt32 i_nBlock)
{
    return CheckGuard(i_pFooter, "footer", i_pMemory, i_nBlock);
}

// Shared check for headers and footers. A null address or a block of -1 means that the caller does
// not know it, and only changes the wording of the report. A wrong guard word that is still wrong
// after the report ends the process, while a count out of range gives false.
template <typename GUARD>
tBool cBlockAllocator::CheckGuard(const GUARD* i_pGuard, const tChar* i_strPart,
                                  const tVoid* i_pMemory, tInt32 i_nBlock)
{
    if (i_pGuard->ui32Protection != PROTECTION_MASK)
    {
        if (i_pMemory != nullptr && i_nBlock >= 0)
        {
            Report(vexo_util::cString::Format("Corrupted block %s (block#=%d, address=0x%08p",
                                              i_strPart, i_nBlock, i_pMemory),
                   __LINE__, "CheckGuard");
        }
        else if (i_pMemory != nullptr)
        {
            Report(vexo_util::cString::Format("Corrupted block %s at block address 0x%08p",
                                              i_strPart, i_pMemory),
                   __LINE__, "CheckGuard");
        }
        else if (i_nBlock < 0)
        {
            Report(vexo_util::cString::Format("Corrupted block %s", i_strPart), __LINE__, "CheckGuard");
        }
        else
        {
            Report(vexo_util::cString::Format("Corrupted block %s at block #%d", i_strPart, i_nBlock),
                   __LINE__, "CheckGuard");
        }
        // A handler may have mended the word; if not, the pool cannot go on.
        if (i_pGuard->ui32Protection != PROTECTION_MASK)
        {
            std::abort();
        }
    }
    // Counts in this range may lead to a footer or another run; beyond it the lookups would leave
    // the buffer.
    if (i_pGuard->nUsageCount < -m_nBlockCount || i_pGuard->nUsageCount > m_nBlockCount)
    {
        Report(vexo_util::cString::Format("Invalid %s usage count", i_strPart), __LINE__, "CheckGuard");
        return false;
    }
    return true;
}

// A run of n blocks ends n strides behind its header, and the footer fills the last bytes before
// that. With a stride of 40, a footer of 8 and a count of 3, it starts at byte 3 * 40 - 8 = 112.
// For allocated runs only; the sign of the count decides between this and LookupFooterNeg.
cBlockAllocator::tBlockFooter* cBlockAllocator::LookupFooterPos(tBlockHeader* i_pHeader) const
{
    return reinterpret_cast<tBlockFooter*>(reinterpret_cast<tUInt8*>(i_pHeader) +
                                           static_cast<std::ptrdiff_t>(i_pHeader->nUsageCount) *
                                               m_nBlockStride -
                                           s_nFooterSize);
}

cBlockAllocator::tBlockFooter* cBlockAllocator::LookupFooterNeg(tBlockHeader* i_pHeader) const
{
    return reinterpret_cast<tBlockFooter*>(reinterpret_cast<tUInt8*>(i_pHeader) -
                                           static_cast<std::ptrdiff_t>(i_pHeader->nUsageCount) *
                                               m_nBlockStride -
                                           s_nFooterSize);
}

// The way back from a footer to its run's header, for either sign of the count. The footer must
// have been checked first, as its count decides where the header is looked for.
cBlockAllocator::tBlockHeader* cBlockAllocator::LookupHeader(tBlockFooter* i_pFooter) const
{
    return reinterpret_cast<tBlockHeader*>(reinterpret_cast<tUInt8*>(i_pFooter) + s_nFooterSize -
                                           static_cast<std::ptrdiff_t>(
                                               absolute(i_pFooter->nUsageCount)) *
                                               m_nBlockStride);
}

cBlockAllocator::tBlockHeader* cBlockAllocator::HeaderOf(tInt32 i_nBlock) const
{
    return reinterpret_cast<tBlockHeader*>(m_pBuffer.load(std::memory_order_relaxed) +
                                           static_cast<std::ptrdiff_t>(i_nBlock) * m_nBlockStride);
}

// Turns an address handed out by Reserve into its block number, or -1 when it cannot be one. With
// a stride of 40 and a header of 16, byte 136 gives (136 - 16) / 40 = 3, while byte 140 leaves a
// remainder. Only the position is judged: whether a run starts at that block is for the guards to
// tell.
tInt32 cBlockAllocator::BlockOfMemory(const tVoid* i_pMemory) const
{
    const tUInt8* pBuffer = m_pBuffer.load(std::memory_order_relaxed);
    if (pBuffer == nullptr || !Contains(i_pMemory))
    {
        return -1;
    }
    const std::ptrdiff_t nOffset =
        static_cast<const tUInt8*>(i_pMemory) - pBuffer - static_cast<std::ptrdiff_t>(s_nHeaderSize);
    // The address lies inside the first header; converted to unsigned, the negative offset would
    // pass as a large one.
    if (nOffset < 0)
    {
        return -1;
    }
    // The buffer holds at most 2147483647 bytes: one 32-bit division.
    const tUInt32 nInside = static_cast<tUInt32>(nOffset);
    const tUInt32 nStride = static_cast<tUInt32>(m_nBlockStride);
    if (nInside % nStride != 0)
    {
        return -1;
    }
    return static_cast<tInt32>(nInside / nStride);
}

tVoid cBlockAllocator::Report(const vexo_util::cString& i_strText, tInt32 i_nLine,
                              const tChar* i_strFunction)
{
    if (!m_pErrorHandler)
    {
        // A pool made without Create reports to the default handler.
        m_pErrorHandler = base::elasto::create_error_handler(
            vexo_util::cString::Format("memory_service_block_allocator_%d_%d", m_nBlockSize,
                                       m_nBlockCount)
                .GetPtr(),
            "memory_error", base::elasto::IErrorHandling::tAction::Abort);
    }
    if (m_pErrorHandler)
    {
        m_pErrorHandler->Handle(tResult(ERR_MEMORY, i_strText.GetPtr(), i_nLine, __FILE__, i_strFunction));
    }
}

} // namespace vexo
