// The block allocator: block rounding and the out-of-memory text, the
// cache of the largest freed run and the next-fit walk, merges on both
// sides, a random sequence against the tiling invariants, and the damage
// reports with a handler that returns (the pool stays as it was).
#include <vexomemory/block_allocator.h>

#include "support/memory_test_support.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace memory_test
{
namespace
{

using vexo::cBlockAllocator;
using vexo::tAllocationInfo;
typedef cBlockAllocator::tBlockHeader tHeader;
typedef cBlockAllocator::tBlockFooter tFooter;

// The header lies directly in front of the memory handed out, so one step back reaches it. This
// holds for the first block of a run only.
tHeader* header_of(tVoid* pMemory)
{
    return static_cast<tHeader*>(pMemory) - 1;
}

tAllocationInfo info_of(const cBlockAllocator& oPool)
{
    tAllocationInfo sInfo{};
    EXPECT_EQ(oPool.GetAllocInfo(&sInfo), ERR_NOERROR);
    return sInfo;
}

/// The footer that ends the run of @p nBlocks blocks whose header is @p pHeader.
tFooter* footer_of(tHeader* pHeader, tInt32 nBlocks, tInt32 nStride)
{
    // The footer takes the last bytes of the run's last block. With a stride of 48, a run of 2
    // blocks ends 96 bytes after its header starts, and the footer ends there too.
    return reinterpret_cast<tFooter*>(reinterpret_cast<tUInt8*>(pHeader) + nBlocks * nStride -
                                      static_cast<tInt32>(sizeof(tFooter)));
}

/**
 * The usage counts of the runs from block 0 on, checking the tiling: runs
 * follow each other to the pool's end, header and footer agree, both carry
 * the protection word, no two free runs are neighbours, and the counters
 * match the runs.
 */
std::vector<tInt32> runs_of(const cBlockAllocator& oPool, tVoid* pBlockZeroMemory)
{
    const tAllocationInfo sInfo = info_of(oPool);
    // The walk starts here, so the memory passed in must be that of block 0. It may have been
    // freed already, since only its address and the header in front of it are used.
    tUInt8* pBase = reinterpret_cast<tUInt8*>(header_of(pBlockZeroMemory));
    std::vector<tInt32> vecRuns;
    tInt32 nUsed = 0;
    tInt32 nBlock = 0;
    while (nBlock < sInfo.nBlockCount)
    {
        tHeader* pHeader = reinterpret_cast<tHeader*>(pBase + nBlock * sInfo.nBlockStride);
        const tInt32 nCount = pHeader->nUsageCount;
        // The sign tells the state, the amount tells the length: 3 is an allocated run of three
        // blocks, -3 a free one.
        const tInt32 nLength = nCount < 0 ? -nCount : nCount;
        EXPECT_EQ(pHeader->ui32Protection, cBlockAllocator::PROTECTION_MASK) << "block " << nBlock;
        // A length of 0 would keep the walk on the same block for good, and one past the end would
        // read a footer outside the buffer, so both end the walk.
        if (nLength == 0 || nBlock + nLength > sInfo.nBlockCount)
        {
            ADD_FAILURE() << "run at block " << nBlock << " has count " << nCount;
            break;
        }
        const tFooter* pFooter = footer_of(pHeader, nLength, sInfo.nBlockStride);
        EXPECT_EQ(pFooter->nUsageCount, nCount) << "block " << nBlock;
        EXPECT_EQ(pFooter->ui32Protection, cBlockAllocator::PROTECTION_MASK) << "block " << nBlock;
        // The entry before is this run's left neighbour. Two free ones in a row mean that a free
        // did not merge them.
        if (nCount < 0 && !vecRuns.empty())
        {
            EXPECT_GT(vecRuns.back(), 0) << "free neighbours at block " << nBlock;
        }
        nUsed += nCount > 0 ? nCount : 0;
        vecRuns.push_back(nCount);
        nBlock += nLength;
    }
    EXPECT_EQ(nUsed, sInfo.nUsedBlocks);
    EXPECT_EQ(sInfo.nUsedBlocks + sInfo.nFreeBlocks, sInfo.nBlockCount);
    return vecRuns;
}

// The text up to the call stack, whose lines differ from run to run; tests therefore compare it as
// a prefix. Sizes and block counts are 64 bits wide because some requests exceed what 32 bits can
// count.
std::string out_of_memory_text(unsigned long long nSize, tInt32 nBlockSize, tInt32 nCount,
                               tInt32 nFree, unsigned long long nBlocks)
{
    return "Memory Pool: Out of memory! Could not allocate " + std::to_string(nSize) +
           " bytes in one whole piece (memory may be fragmented !!)!\n(block-size=" +
           std::to_string(nBlockSize) + ", block count=" + std::to_string(nCount) +
           ", free blocks=" + std::to_string(nFree) +
           ", blocks to allocate:" + std::to_string(nBlocks) +
           ")\nYou can try to increase the memory pool settings in the global settings "
           "editor.\nCall stack:\n";
}

bool starts_with(const std::string& strText, const std::string& strPrefix)
{
    // A text shorter than the prefix compares as unequal and does not throw, because the start
    // position 0 is always valid.
    return strText.compare(0, strPrefix.size(), strPrefix) == 0;
}

// Gives each test a captured log and a runtime whose error handling only records. Damage reports
// thus end up in m_pHandling and the call that raised them returns, so a test can look at the pool
// afterwards.
class BlockAllocatorTest : public ::testing::Test
{
protected:
    // The handler is registered before any pool exists. A fatal failure here keeps the test body
    // from running without it.
    void SetUp() override
    {
        ASSERT_EQ(m_oRuntime.AddObject(m_pHandling, "error_handling"), ERR_NOERROR);
    }

    // Allocates and checks that szAllocated is the size rounded up to whole blocks, not the size
    // asked for. The checks are not fatal, so after a failure the result may be null.
    tVoid* Take(cBlockAllocator& oPool, std::size_t szSize, std::size_t szExpected)
    {
        tVoid* pMemory = nullptr;
        std::size_t szAllocated = 0;
        EXPECT_EQ(oPool.Alloc(szSize, pMemory, szAllocated), ERR_NOERROR);
        EXPECT_EQ(szAllocated, szExpected);
        return pMemory;
    }

    /// The one report so far; fails the test when there are more or none.
    tReport OnlyReport()
    {
        const std::vector<tReport> vecReports = m_pHandling->Reports();
        EXPECT_EQ(vecReports.size(), 1u);
        // The size check does not stop the test, so an empty list needs its own answer: front() on
        // it would be undefined.
        return vecReports.empty() ? tReport{} : vecReports.front();
    }

    // Members are destroyed in reverse order, so the log capture is still there while the handler
    // reference and the runtime go.
    cLogCapture m_oLog;
    cInstalledRuntime m_oRuntime;
    object_ptr<cRecordingErrorHandling> m_pHandling = make_object_ptr<cRecordingErrorHandling>();
};

// The sizes sit on both sides of a block border: 16 bytes fill one block, 17 need two and report
// 32 allocated bytes. 128 bytes take the whole pool of 8 blocks.
TEST_F(BlockAllocatorTest, RequestsAreRoundedUpToWholeBlocks)
{
    struct tCase
    {
        std::size_t szSize;
        tInt32 nBlocks;
    };
    for (const tCase& sCase : {tCase{1, 1}, tCase{16, 1}, tCase{17, 2}, tCase{32, 2}, tCase{33, 3},
                               tCase{128, 8}})
    {
        SCOPED_TRACE(sCase.szSize);
        cBlockAllocator oPool;
        ASSERT_EQ(oPool.Create(16, 8), ERR_NOERROR);
        tVoid* pMemory = Take(oPool, sCase.szSize, 16u * sCase.nBlocks);
        EXPECT_EQ(runs_of(oPool, pMemory).front(), sCase.nBlocks);
        EXPECT_EQ(info_of(oPool).nUsedBlocks, sCase.nBlocks);
        EXPECT_EQ(oPool.Free(pMemory), ERR_NOERROR);
        // The pool is fresh in each round, so pMemory belonged to block 0 and its header now
        // starts the single free run of 8.
        EXPECT_EQ(runs_of(oPool, pMemory), std::vector<tInt32>{-8});
    }
    EXPECT_TRUE(m_oLog.Messages(vexo_util::log::Error).empty());
}

// Each refusal must name the full number of blocks needed. 129 bytes need 9 of 8 blocks. (1 << 36)
// + 16 bytes need (1 << 32) + 1 blocks, which cut to 32 bits would be 1 and seem to fit. For
// SIZE_MAX, adding 15 before dividing by 16 would wrap around.
TEST_F(BlockAllocatorTest, ARequestWithoutARunGetsTheOutOfMemoryText)
{
    struct tCase
    {
        std::size_t szSize;
        unsigned long long nBlocks;
    };
    // 0 bytes, more blocks than are free, and more than 32 bits can count:
    // nothing is ever handed out short.
    for (const tCase& sCase :
         {tCase{0, 0}, tCase{129, 9}, tCase{(1ULL << 36) + 16, (1ULL << 32) + 1},
          tCase{SIZE_MAX, SIZE_MAX / 16 + 1}})
    {
        SCOPED_TRACE(sCase.szSize);
        m_oLog.Clear();
        cBlockAllocator oPool;
        ASSERT_EQ(oPool.Create(16, 8), ERR_NOERROR);
        // Recognisable start values: the checks below prove that a refused request writes neither
        // output.
        tVoid* pMemory = &oPool;
        std::size_t szAllocated = 7;
        const tResult oResult = oPool.Alloc(sCase.szSize, pMemory, szAllocated);
        EXPECT_EQ(oResult, ERR_MEMORY);
        EXPECT_EQ(pMemory, static_cast<tVoid*>(&oPool));
        EXPECT_EQ(szAllocated, 7u);
        const std::string strExpected = out_of_memory_text(sCase.szSize, 16, 8, 8, sCase.nBlocks);
        EXPECT_TRUE(starts_with(oResult.GetDescription(), strExpected)) << oResult.GetDescription();
        // The log was cleared for this case, so exactly one line means that the refusal is logged
        // once, with the same text as the result.
        const std::vector<tLogLine> vecLines = m_oLog.Lines();
        ASSERT_EQ(vecLines.size(), 1u);
        EXPECT_EQ(vecLines[0].nLevel, vexo_util::log::Error);
        EXPECT_EQ(vecLines[0].strMessage, oResult.GetDescription());
        EXPECT_NE(vecLines[0].strSource.find("block_allocator.cpp("), std::string::npos);
        EXPECT_EQ(info_of(oPool).nUsedBlocks, 0);
    }
}

// Covers a pool that was never created and one whose buffer was freed. Both answer with the state
// error instead of the out-of-memory text, and nothing is logged.
TEST_F(BlockAllocatorTest, APoolWithoutBufferRefusesQuietly)
{
    cBlockAllocator oNew;
    cBlockAllocator oFreed;
    ASSERT_EQ(oFreed.Create(16, 8), ERR_NOERROR);
    ASSERT_EQ(oFreed.FreeBuffer(), ERR_NOERROR);
    for (cBlockAllocator* pPool : {&oNew, &oFreed})
    {
        tVoid* pMemory = nullptr;
        std::size_t szAllocated = 0;
        const tResult oResult = pPool->Alloc(16, pMemory, szAllocated);
        EXPECT_EQ(oResult, ERR_INVALID_STATE);
        EXPECT_STREQ(oResult.GetDescription(),
                     "Memory Pool: Failed to alloc memory! Block allocator not initialized.");
        EXPECT_EQ(pMemory, nullptr);
        // Asking for the information still succeeds without a buffer and gives zeros, also for the
        // pool that had 8 blocks before.
        const tAllocationInfo sInfo = info_of(*pPool);
        EXPECT_EQ(sInfo.nBlockSize, 0);
        EXPECT_EQ(sInfo.nBlockCount, 0);
    }
    EXPECT_TRUE(m_oLog.Lines().empty());
}

// The last case needs 65536 * 40000 = 2621440000 bytes for the blocks alone, more than a signed
// 32-bit count can hold.
TEST_F(BlockAllocatorTest, PoolsThatCannotBeBuiltAreRefused)
{
    struct tCase
    {
        tInt nSize;
        tInt nCount;
    };
    // No blocks, no bytes per block, and a buffer beyond 2147483647 bytes.
    for (const tCase& sCase : {tCase{16, 0}, tCase{0, 8}, tCase{-16, 8}, tCase{16, -1},
                               tCase{65536, 40000}})
    {
        SCOPED_TRACE(::testing::Message() << sCase.nSize << " x " << sCase.nCount);
        cBlockAllocator oPool;
        EXPECT_EQ(oPool.Create(sCase.nSize, sCase.nCount), ERR_MEMORY);
        tVoid* pMemory = nullptr;
        std::size_t szAllocated = 0;
        // After a refused Create the pool must behave like one never created, so the error here is
        // the one for a missing buffer.
        EXPECT_EQ(oPool.Alloc(16, pMemory, szAllocated), ERR_INVALID_STATE);
    }
}

// A size of 100 gives 132 with the extra 32 bytes and is rounded up to 136; sizes 1 and 7 give 33
// and 39, and both become 40. Without the rounding the header of the second block would be
// misaligned.
TEST_F(BlockAllocatorTest, TheStrideKeepsEveryHeaderAligned)
{
    struct tCase
    {
        tInt nSize;
        tInt32 nStride;
    };
    // Default sizes keep size + 32; others are rounded up to the header's
    // alignment.
    for (const tCase& sCase : {tCase{16, 48}, tCase{32, 64}, tCase{4096, 4128}, tCase{65536, 65568},
                               tCase{100, 136}, tCase{1, 40}, tCase{7, 40}})
    {
        SCOPED_TRACE(sCase.nSize);
        cBlockAllocator oPool;
        ASSERT_EQ(oPool.Create(sCase.nSize, 4), ERR_NOERROR);
        EXPECT_EQ(info_of(oPool).nBlockStride, sCase.nStride);
        std::vector<tVoid*> vecMemory;
        for (int n = 0; n < 4; ++n)
        {
            // One byte takes one whole block whatever its size, so four requests fill the pool and
            // every block's header gets checked.
            vecMemory.push_back(Take(oPool, 1, static_cast<std::size_t>(sCase.nSize)));
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(header_of(vecMemory.back())) % alignof(tHeader), 0u);
        }
        for (tVoid* pMemory : vecMemory)
        {
            EXPECT_EQ(oPool.Free(pMemory), ERR_NOERROR);
        }
        EXPECT_EQ(runs_of(oPool, vecMemory[0]), std::vector<tInt32>{-4});
    }
}

// The pool has enough free blocks in total but no two side by side, so a request for two must fail
// while one for a single block still succeeds.
TEST_F(BlockAllocatorTest, AFragmentedPoolRefusesAndTheNextWalkStartsAtBlockZero)
{
    cBlockAllocator oPool;
    ASSERT_EQ(oPool.Create(16, 8), ERR_NOERROR);
    std::vector<tVoid*> vecMemory;
    for (int n = 0; n < 8; ++n)
    {
        vecMemory.push_back(Take(oPool, 16, 16));
    }
    // Frees blocks 1, 3, 5 and 7. Each has allocated neighbours, so nothing can merge.
    for (int n = 1; n < 8; n += 2)
    {
        ASSERT_EQ(oPool.Free(vecMemory[n]), ERR_NOERROR);
    }
    EXPECT_EQ(info_of(oPool).nFreeBlocks, 4);
    EXPECT_EQ(runs_of(oPool, vecMemory[0]), (std::vector<tInt32>{1, -1, 1, -1, 1, -1, 1, -1}));

    tVoid* pMemory = nullptr;
    std::size_t szAllocated = 0;
    const tResult oResult = oPool.Alloc(32, pMemory, szAllocated);
    EXPECT_EQ(oResult, ERR_MEMORY);
    // The text names 4 free blocks and 2 needed ones, which shows the reader that fragmentation is
    // the cause.
    EXPECT_TRUE(starts_with(oResult.GetDescription(), out_of_memory_text(32, 16, 8, 4, 2)));
    // Empty cache, walk from block 0: the first free block.
    EXPECT_EQ(Take(oPool, 16, 16), vecMemory[1]);
}

TEST_F(BlockAllocatorTest, AFreeMergesWithFreeRunsOnBothSidesAndCachesTheResult)
{
    cBlockAllocator oPool;
    ASSERT_EQ(oPool.Create(16, 10), ERR_NOERROR);
    // The four requests fill the pool: pA has blocks 0 and 1, pB 2 to 4, pC 5 and 6, pD 7 to 9.
    tVoid* pA = Take(oPool, 32, 32);
    tVoid* pB = Take(oPool, 48, 48);
    tVoid* pC = Take(oPool, 32, 32);
    tVoid* pD = Take(oPool, 48, 48);
    ASSERT_EQ(oPool.Free(pA), ERR_NOERROR);
    ASSERT_EQ(oPool.Free(pC), ERR_NOERROR);
    EXPECT_EQ(runs_of(oPool, pA), (std::vector<tInt32>{-2, 3, -2, 3}));
    // Freeing the middle run joins 2 + 3 + 2 blocks into one free run of 7 that starts at block 0.
    ASSERT_EQ(oPool.Free(pB), ERR_NOERROR);
    EXPECT_EQ(runs_of(oPool, pA), (std::vector<tInt32>{-7, 3}));
    // The merged run uses the header of its first part and the footer of its last part; both must
    // carry the new count, or a later free could not find its neighbours.
    EXPECT_EQ(header_of(pA)->nUsageCount, -7);
    EXPECT_EQ(footer_of(header_of(pA), 7, info_of(oPool).nBlockStride)->nUsageCount, -7);
    // The merged run is the cached one: a request of its length takes it.
    EXPECT_EQ(Take(oPool, 112, 112), pA);
    EXPECT_EQ(runs_of(oPool, pA), (std::vector<tInt32>{7, 3}));
    // With pD still allocated this leaves free runs of 7 blocks only; the next free has a free
    // neighbour on its left side alone.
    ASSERT_EQ(oPool.Free(pA), ERR_NOERROR);
    ASSERT_EQ(oPool.Free(pD), ERR_NOERROR);
    // The only allocated run freed: the pool is one free run again.
    EXPECT_EQ(runs_of(oPool, pA), std::vector<tInt32>{-10});
    EXPECT_EQ(header_of(pA)->nUsageCount, -10);
}

// pX has blocks 0 to 3 and pY the other 6, so the freed pX is the only free run in the test and
// each request must be served from it.
TEST_F(BlockAllocatorTest, TheCachedRunIsTakenWholeOrSplitAndThenForgotten)
{
    cBlockAllocator oPool;
    ASSERT_EQ(oPool.Create(16, 10), ERR_NOERROR);
    tVoid* pX = Take(oPool, 64, 64);
    tVoid* pY = Take(oPool, 96, 96);
    const tInt32 nStride = info_of(oPool).nBlockStride;
    ASSERT_EQ(oPool.Free(pX), ERR_NOERROR);
    EXPECT_EQ(Take(oPool, 64, 64), pX);
    ASSERT_EQ(oPool.Free(pX), ERR_NOERROR);
    // Asks for 2 of the 4 cached blocks. The front is handed out, so the address equals pX, and
    // blocks 2 and 3 remain as a free run.
    tVoid* pSplit = Take(oPool, 32, 32);
    EXPECT_EQ(pSplit, pX);
    EXPECT_EQ(runs_of(oPool, pX), (std::vector<tInt32>{2, -2, 6}));
    // The cache is empty: the walk finds the rest of the split run.
    EXPECT_EQ(Take(oPool, 32, 32), static_cast<tVoid*>(static_cast<tUInt8*>(pX) + 2 * nStride));
    EXPECT_EQ(runs_of(oPool, pX), (std::vector<tInt32>{2, 2, 6}));
    // pY is never freed here; the cast only marks the variable as used.
    static_cast<void>(pY);
}

// Random requests and frees against the tiling invariants: no two pieces
// handed out overlap, and all freed the pool is one run again. At most half
// the pool is held, so requests rarely fail (a failure resolves its call
// stack, which takes long).
TEST_F(BlockAllocatorTest, ARandomSequenceKeepsThePoolTiled)
{
    constexpr tInt32 s_nBlocks = 256;
    cBlockAllocator oPool;
    ASSERT_EQ(oPool.Create(16, s_nBlocks), ERR_NOERROR);
    const tInt32 nStride = info_of(oPool).nBlockStride;
    // A fresh pool serves its first request from block 0. This piece is taken just to learn where
    // the buffer's first header lies, and goes back at once.
    tVoid* pBlockZero = Take(oPool, 16, 16);
    tUInt8* pBase = reinterpret_cast<tUInt8*>(header_of(pBlockZero));
    ASSERT_EQ(oPool.Free(pBlockZero), ERR_NOERROR);

    struct tPiece
    {
        tVoid* pMemory;
        tInt32 nFirst;
        tInt32 nBlocks;
    };
    std::vector<tPiece> vecPieces;
    // The test's own record of which blocks are held, kept apart from the pool's headers so that
    // it can contradict them.
    std::vector<bool> vecTaken(s_nBlocks, false);
    tInt32 nHeld = 0;
    // A fixed seed gives the same sequence in every run, so a failure can be repeated.
    std::mt19937 oRandom(26);
    for (int nStep = 0; nStep < 4000; ++nStep)
    {
        // 1 to 64 bytes, which means 1 to 4 blocks.
        const std::size_t szSize = 1 + oRandom() % 64;
        // Room for the largest request, 4 blocks, is checked before the size is looked at, so the
        // held blocks never pass 128. With nothing held there is nothing to free, and the step
        // must allocate.
        if (vecPieces.empty() || (oRandom() % 2 == 0 && nHeld + 4 <= s_nBlocks / 2))
        {
            tVoid* pMemory = nullptr;
            std::size_t szAllocated = 0;
            if (oPool.Alloc(szSize, pMemory, szAllocated).IsFailed())
            {
                continue;
            }
            const tInt32 nBlocks = static_cast<tInt32>((szSize + 15) / 16);
            ASSERT_EQ(szAllocated, 16u * nBlocks);
            // The distance from block 0 in strides is the number of the piece's first block.
            const tInt32 nFirst =
                static_cast<tInt32>((reinterpret_cast<tUInt8*>(header_of(pMemory)) - pBase) / nStride);
            ASSERT_LE(nFirst + nBlocks, s_nBlocks);
            for (tInt32 n = nFirst; n < nFirst + nBlocks; ++n)
            {
                ASSERT_FALSE(vecTaken[n]) << "block " << n << " handed out twice";
                vecTaken[n] = true;
            }
            vecPieces.push_back({pMemory, nFirst, nBlocks});
            nHeld += nBlocks;
        }
        else
        {
            const std::size_t szIndex = oRandom() % vecPieces.size();
            // A copy, since erase removes the entry while its blocks are still needed to clear the
            // record.
            const tPiece sPiece = vecPieces[szIndex];
            vecPieces.erase(vecPieces.begin() + static_cast<std::ptrdiff_t>(szIndex));
            ASSERT_EQ(oPool.Free(sPiece.pMemory), ERR_NOERROR);
            nHeld -= sPiece.nBlocks;
            for (tInt32 n = sPiece.nFirst; n < sPiece.nFirst + sPiece.nBlocks; ++n)
            {
                vecTaken[n] = false;
            }
        }
        if (nStep % 50 == 0)
        {
            // Called for the checks inside it; the list it returns is not needed. Done every 50
            // steps because it walks the whole pool.
            runs_of(oPool, pBlockZero);
        }
    }
    for (const tPiece& sPiece : vecPieces)
    {
        ASSERT_EQ(oPool.Free(sPiece.pMemory), ERR_NOERROR);
    }
    // Whatever order the pieces went back in, all free runs must have merged into one.
    EXPECT_EQ(runs_of(oPool, pBlockZero), std::vector<tInt32>{-s_nBlocks});
    EXPECT_TRUE(m_pHandling->Reports().empty());
}

// Each case damages a pool of 8 blocks in one way and then frees. The free must fail with exactly
// one report of the fitting text and change no counter. The run under test has blocks 1 and 2,
// with pFirst in front of it.
TEST_F(BlockAllocatorTest, DamageIsReportedAndThePoolLeftAsItWas)
{
    // Static, so that the lambda below can use its address without a capture: only lambdas without
    // captures convert to the function pointer in tCase.
    static tInt32 s_nOutside = 0;
    struct tCase
    {
        const char* strWhat;
        /// Freed once before the damaged free.
        bool bFreedBefore;
        /// Damages the pool around the run of 2 blocks at block 1; the
        /// memory to free.
        tVoid* (*fnDamage)(tVoid* pRun, tInt32 nStride);
        const char* strReport;
    };
    const tCase aCases[] = {
        {"a second free", true, [](tVoid* pRun, tInt32) { return pRun; },
         "Tried to free unallocated block (block#=1, address=0x"},
        {"a footer with another count", false,
         [](tVoid* pRun, tInt32 nStride)
         {
             // The header still says 2, so the two ends of the run no longer agree.
             footer_of(header_of(pRun), 2, nStride)->nUsageCount = 1;
             return pRun;
         },
         "Corrupted block usage counter (block#=1, address=0x"},
        {"a count beyond the pool's blocks", false,
         [](tVoid* pRun, tInt32)
         {
             // Out of range for any run, since the pool has only 8 blocks.
             header_of(pRun)->nUsageCount = 100;
             return pRun;
         },
         "Invalid header usage count"},
        {"a count that runs past the pool's end", false,
         [](tVoid* pRun, tInt32)
         {
             // 8 would be a possible count for a run at block 0, but this one starts at block 1
             // and would reach block 9. The check must therefore include the position.
             header_of(pRun)->nUsageCount = 8;
             return pRun;
         },
         "Invalid header usage count"},
        {"memory inside a run", false,
         [](tVoid* pRun, tInt32) { return static_cast<tVoid*>(static_cast<tUInt8*>(pRun) + 8); },
         "Tried to free unallocated block (block#=-1, address=0x"},
        {"memory outside the pool", false,
         [](tVoid*, tInt32) { return static_cast<tVoid*>(&s_nOutside); },
         "Tried to free unallocated block (block#=-1, address=0x"},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strWhat);
        m_pHandling->Clear();
        cBlockAllocator oPool;
        ASSERT_EQ(oPool.Create(16, 8), ERR_NOERROR);
        tVoid* pFirst = Take(oPool, 16, 16);
        tVoid* pRun = Take(oPool, 32, 32);
        const tInt32 nStride = info_of(oPool).nBlockStride;
        if (sCase.bFreedBefore)
        {
            ASSERT_EQ(oPool.Free(pRun), ERR_NOERROR);
        }
        tVoid* pFreed = sCase.fnDamage(pRun, nStride);
        // Taken after the damage, so the comparisons below show what the failed free changed, not
        // what the test did.
        const tAllocationInfo sBefore = info_of(oPool);
        const tHeader sHeaderBefore = *header_of(pRun);
        EXPECT_EQ(oPool.Free(pFreed), ERR_MEMORY);
        const tReport sReport = OnlyReport();
        // The source names the pool by its block size and block count, here 16 and 8.
        EXPECT_EQ(sReport.strSource, "memory_service_block_allocator_16_8");
        EXPECT_EQ(sReport.strCategory, "memory_error");
        EXPECT_EQ(sReport.eAction, IErrorHandling::tAction::Abort);
        EXPECT_EQ(sReport.nCode, code_of(ERR_MEMORY));
        EXPECT_TRUE(starts_with(sReport.strDescription, sCase.strReport)) << sReport.strDescription;
        const tAllocationInfo sAfter = info_of(oPool);
        EXPECT_EQ(sAfter.nUsedBlocks, sBefore.nUsedBlocks);
        EXPECT_EQ(sAfter.nFreeBlocks, sBefore.nFreeBlocks);
        // The damaged count itself must also stay: the free reports it and does not repair or
        // overwrite it.
        EXPECT_EQ(header_of(pRun)->nUsageCount, sHeaderBefore.nUsageCount);
        // The run next to the damaged one can still be freed, so the pool stays usable after a
        // report.
        EXPECT_EQ(oPool.Free(pFirst), ERR_NOERROR);
    }
}

// The walk steps from run to run by the usage count, so a count of 0 would never move it on. The
// request must end with an error and a report instead.
TEST_F(BlockAllocatorTest, AZeroUsageCountEndsTheWalkInsteadOfStallingIt)
{
    cBlockAllocator oPool;
    ASSERT_EQ(oPool.Create(16, 4), ERR_NOERROR);
    tVoid* pFirst = Take(oPool, 16, 16);
    Take(oPool, 16, 16);
    const tInt32 nStride = info_of(oPool).nBlockStride;
    // Blocks 0 and 1 are allocated, so the free run of the other two starts two strides after the
    // first header.
    tHeader* pFreeRun = reinterpret_cast<tHeader*>(reinterpret_cast<tUInt8*>(header_of(pFirst)) + 2 * nStride);
    ASSERT_EQ(pFreeRun->nUsageCount, -2);
    pFreeRun->nUsageCount = 0;

    tVoid* pMemory = nullptr;
    std::size_t szAllocated = 0;
    EXPECT_EQ(oPool.Alloc(32, pMemory, szAllocated), ERR_MEMORY);
    EXPECT_EQ(pMemory, nullptr);
    EXPECT_EQ(OnlyReport().strDescription, "Invalid header usage count");

    // With the old count back, the same request succeeds. The walk that failed left the run and
    // the pool's counters as they were.
    pFreeRun->nUsageCount = -2;
    EXPECT_EQ(Take(oPool, 32, 32), static_cast<tVoid*>(pFreeRun + 1));
}

// CheckBlock returns no error even when it finds damage; its findings show only in the handler's
// reports, so these are what the test counts.
TEST_F(BlockAllocatorTest, CheckBlockReportsARunSmallerThanRequired)
{
    cBlockAllocator oPool;
    ASSERT_EQ(oPool.Create(16, 8), ERR_NOERROR);
    tVoid* pMemory = Take(oPool, 16, 16);
    EXPECT_EQ(oPool.CheckBlock(pMemory, 16), ERR_NOERROR);
    EXPECT_TRUE(m_pHandling->Reports().empty());
    // 17 bytes need 2 blocks but the run has 1. Header and footer are each held against that
    // number, which gives two reports for one call.
    EXPECT_EQ(oPool.CheckBlock(pMemory, 17), ERR_NOERROR);
    const std::vector<tReport> vecReports = m_pHandling->Reports();
    ASSERT_EQ(vecReports.size(), 2u);
    EXPECT_TRUE(starts_with(vecReports[0].strDescription, "Corrupted block header (block#=0, address=0x"));
    EXPECT_TRUE(starts_with(vecReports[1].strDescription, "Corrupted block footer (block#=0, address=0x"));
    m_pHandling->Clear();
    // Now only the footer differs, -1 against 1 in the header, while the size asked for fits. This
    // gives the single report about the counters not agreeing.
    footer_of(header_of(pMemory), 1, info_of(oPool).nBlockStride)->nUsageCount = -1;
    EXPECT_EQ(oPool.CheckBlock(pMemory, 16), ERR_NOERROR);
    EXPECT_TRUE(starts_with(OnlyReport().strDescription, "Corrupted block usage counter (block#=0, address=0x"));
}

} // namespace
} // namespace memory_test
