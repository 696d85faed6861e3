/*
 * Checks raw memory handling: blocks with guard words or an alignment, a pointer holder that owns
 * or attaches memory, page-aligned allocation, byte helpers and an array deleter. Most block tests
 * write a counting pattern, perform one operation, then check the size, the surviving bytes and
 * the guards. Pointers are compared to tell reuse from a new allocation. The guard helper reads
 * outside the data, so it is applied only where a guarded block is expected, not to one just
 * allocated with a larger alignment.
 */
#include <vexo_util/core/memory.h>
#include <vexo_util/core/memory_block.h>

#include "result_printer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

using vexo_util::ArrDelAdapter;
using vexo_util::cMemoryBlock;
using vexo_util::cMemoryPtr;

namespace
{

// Used to make size sums wrap around: adding two guard words of four bytes to it gives 7.
constexpr tSize s_nMaxSize = std::numeric_limits<tSize>::max();

// Gives writable bytes even for a const block, and null for an empty one. Fetch it anew after an
// allocation, as the memory may have moved.
tUInt8* Bytes(const cMemoryBlock& oBlock)
{
    return static_cast<tUInt8*>(oBlock.GetPtr());
}

// Reads four bytes on either side of the data, which is valid only for a guarded block. The null
// test comes first because an empty block has no surroundings to read.
bool HasGuards(const cMemoryBlock& oBlock)
{
    const tUInt8 aGuard[4] = {0xCC, 0xCC, 0xCC, 0xCC};
    const tUInt8* pData = Bytes(oBlock);
    // Compared as bytes because the rear guard need not be aligned: with 17 data bytes it starts
    // at offset 17.
    return pData != nullptr && std::memcmp(pData - 4, aGuard, 4) == 0 &&
           std::memcmp(pData + oBlock.GetSize(), aGuard, 4) == 0;
}

// Fills the block with 0, 1, 2, ...
void FillCounting(cMemoryBlock& oBlock)
{
    for (tSize nByte = 0; nByte < oBlock.GetSize(); ++nByte)
    {
        // The value is reduced to one byte, so the pattern would start again at 0 after 256 bytes.
        Bytes(oBlock)[nByte] = static_cast<tUInt8>(nByte);
    }
}

// Checks for nFirst, nFirst + 1 and so on, reduced to a byte. With nFirst 4 and nCount 3 it
// expects 4, 5, 6; a count of 0 is true without reading.
bool IsCounting(const tUInt8* pData, tSize nCount, tUInt8 nFirst = 0)
{
    for (tSize nByte = 0; nByte < nCount; ++nByte)
    {
        if (pData[nByte] != static_cast<tUInt8>(nFirst + nByte))
        {
            return false;
        }
    }
    return true;
}

// Needs both signs, so a block that dropped its memory but kept a size does not pass.
bool IsEmpty(const cMemoryBlock& oBlock)
{
    return oBlock.GetPtr() == nullptr && oBlock.GetSize() == 0;
}

} // namespace

TEST(MemoryBlock, GuardWordsAroundTheData)
{
    // Sizes 1, 3 and 17 put the rear guard off a four-byte boundary, while 16 keeps it on one.
    for (tSize nSize : {tSize(1), tSize(3), tSize(16), tSize(17)})
    {
        SCOPED_TRACE(nSize);
        cMemoryBlock oBlock;
        ASSERT_EQ(oBlock.Alloc(nSize), ERR_NOERROR);
        EXPECT_EQ(oBlock.GetSize(), nSize);
        // The conversion to a pointer must give the data address, not the start of the front
        // guard.
        EXPECT_EQ(static_cast<tVoid*>(oBlock), oBlock.GetPtr());
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(oBlock.GetPtr()) % 4, 0u);
        EXPECT_TRUE(HasGuards(oBlock));
        FillCounting(oBlock);
        // Checked again after filling, which shows that exactly nSize bytes can be written without
        // touching either guard.
        EXPECT_TRUE(HasGuards(oBlock));

        cMemoryBlock oConstructed(nSize);
        EXPECT_EQ(oConstructed.GetSize(), nSize);
        EXPECT_TRUE(HasGuards(oConstructed));
    }
    EXPECT_TRUE(IsEmpty(cMemoryBlock()));
    EXPECT_TRUE(IsEmpty(cMemoryBlock(0)));
}

TEST(MemoryBlock, ZeroSizeAllocationKeepsTheBlock)
{
    cMemoryBlock oBlock(8);
    FillCounting(oBlock);
    // Kept to show that the refused calls leave the very same memory in place, not merely an equal
    // copy.
    tVoid* pData = oBlock.GetPtr();

    EXPECT_EQ(oBlock.Alloc(0), ERR_INVALID_ARG);
    EXPECT_EQ(oBlock.Alloc(0, 64, 0), ERR_INVALID_ARG);
    EXPECT_EQ(oBlock.GetPtr(), pData);
    EXPECT_EQ(oBlock.GetSize(), 8u);
    EXPECT_TRUE(IsCounting(Bytes(oBlock), 8));

    // A new allocation replaces the old one.
    ASSERT_EQ(oBlock.Alloc(32), ERR_NOERROR);
    EXPECT_EQ(oBlock.GetSize(), 32u);
    EXPECT_TRUE(HasGuards(oBlock));
}

TEST(MemoryBlock, AlignedAllocation)
{
    for (tSize nAlignment : {tSize(2), tSize(16), tSize(64), tSize(4096)})
    {
        SCOPED_TRACE(nAlignment);
        // Starts with a guarded block, so the aligned allocation also has to replace memory of the
        // other kind.
        cMemoryBlock oBlock(8);
        ASSERT_EQ(oBlock.Alloc(100, nAlignment, 0), ERR_NOERROR);
        EXPECT_EQ(oBlock.GetSize(), 100u);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(oBlock.GetPtr()) % nAlignment, 0u);
        // All the data bytes are inside the allocation.
        FillCounting(oBlock);
        // No guard check here, since the bytes around an aligned block are not known to be
        // readable.
        EXPECT_TRUE(IsCounting(Bytes(oBlock), 100));
    }
    // Alignment 0 and 1 give a guarded block.
    for (tSize nAlignment : {tSize(0), tSize(1)})
    {
        // With these two values the request is treated like a plain Alloc, which the guards on
        // both sides show.
        SCOPED_TRACE(nAlignment);
        cMemoryBlock oBlock;
        ASSERT_EQ(oBlock.Alloc(100, nAlignment, 0), ERR_NOERROR);
        EXPECT_EQ(oBlock.GetSize(), 100u);
        EXPECT_TRUE(HasGuards(oBlock));
    }
}

TEST(MemoryBlock, CopyIsAlwaysGuarded)
{
    cMemoryBlock oAligned;
    ASSERT_EQ(oAligned.Alloc(40, 64, 0), ERR_NOERROR);
    FillCounting(oAligned);

    // The layout is not copied with the data: the source is aligned to 64, the copy gets guards
    // and its own memory.
    cMemoryBlock oCopy(oAligned);
    EXPECT_NE(oCopy.GetPtr(), oAligned.GetPtr());
    EXPECT_EQ(oCopy.GetSize(), 40u);
    EXPECT_TRUE(HasGuards(oCopy));
    EXPECT_TRUE(IsCounting(Bytes(oCopy), 40));

    cMemoryBlock oEmpty;
    EXPECT_TRUE(IsEmpty(cMemoryBlock(oEmpty)));
}

TEST(MemoryBlock, SetCopiesOrEmpties)
{
    const tUInt8 aSource[12] = {9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 1, 2};

    struct tEmptyingCase
    {
        const char* strName;
        const tVoid* pSource;
        tSize nCount;
    };
    const tEmptyingCase aEmptying[] = {{"null source", nullptr, 10}, {"zero count", aSource, 0}};
    for (const tEmptyingCase& oCase : aEmptying)
    {
        SCOPED_TRACE(oCase.strName);
        cMemoryBlock oBlock(8);
        // Either missing part is a valid request to empty the block. The call succeeds and the
        // eight bytes held before are given up.
        EXPECT_EQ(oBlock.Set(oCase.pSource, oCase.nCount), ERR_NOERROR);
        EXPECT_TRUE(IsEmpty(oBlock));
    }

    cMemoryBlock oBlock;
    ASSERT_EQ(oBlock.Set(aSource, 12), ERR_NOERROR);
    EXPECT_EQ(oBlock.GetSize(), 12u);
    EXPECT_EQ(std::memcmp(oBlock.GetPtr(), aSource, 12), 0);
    EXPECT_TRUE(HasGuards(oBlock));

    // The same size reuses the memory, an aligned one included.
    const tUInt8 aOther[12] = {1, 1, 2, 3, 5, 8, 13, 21, 34, 55, 89, 144};
    // An unchanged address after the next Set proves that no new allocation took place.
    tVoid* pData = oBlock.GetPtr();
    ASSERT_EQ(oBlock.Set(aOther, 12), ERR_NOERROR);
    EXPECT_EQ(oBlock.GetPtr(), pData);
    EXPECT_EQ(std::memcmp(oBlock.GetPtr(), aOther, 12), 0);
    EXPECT_TRUE(HasGuards(oBlock));

    // Puts an aligned block of the same size in place. Set then keeps its address, and with it the
    // alignment, so guards are not expected.
    ASSERT_EQ(oBlock.Alloc(12, 64, 0), ERR_NOERROR);
    pData = oBlock.GetPtr();
    ASSERT_EQ(oBlock.Set(aSource, 12), ERR_NOERROR);
    EXPECT_EQ(oBlock.GetPtr(), pData);
    EXPECT_EQ(std::memcmp(oBlock.GetPtr(), aSource, 12), 0);

    // Another size gives a new guarded block.
    ASSERT_EQ(oBlock.Set(aSource, 5), ERR_NOERROR);
    // Five bytes would fit into the old twelve, yet the size must match exactly for reuse, so a
    // guarded block takes its place.
    EXPECT_EQ(oBlock.GetSize(), 5u);
    EXPECT_TRUE(HasGuards(oBlock));
    EXPECT_EQ(std::memcmp(oBlock.GetPtr(), aSource, 5), 0);
}

// Taking part of the block's own data used to free it before the copy.
TEST(MemoryBlock, SetFromOwnData)
{
    struct tCase
    {
        const char* strName;
        tSize nOffset;
        tSize nCount;
    };
    // All ranges stay within 16 bytes; the tail ends at 4 + 12 = 16. "whole" keeps the size, so
    // source and target are the same memory there, while the other rows change the size.
    const tCase aCases[] = {{"front", 0, 4}, {"tail", 4, 12}, {"middle", 3, 5}, {"whole", 0, 16}};
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strName);
        cMemoryBlock oBlock(16);
        FillCounting(oBlock);
        ASSERT_EQ(oBlock.Set(Bytes(oBlock) + oCase.nOffset, oCase.nCount), ERR_NOERROR);
        ASSERT_EQ(oBlock.GetSize(), oCase.nCount);
        // The first expected value equals the offset: "middle" must leave 3, 4, 5, 6, 7.
        EXPECT_TRUE(IsCounting(Bytes(oBlock), oCase.nCount, static_cast<tUInt8>(oCase.nOffset)));
        EXPECT_TRUE(HasGuards(oBlock));
    }
}

TEST(MemoryBlock, ResizeKeepsThePrefix)
{
    struct tCase
    {
        tSize nFrom;
        tSize nTo;
    };
    // Shrinks, grows, starts from an empty block and keeps the size. With 0 to 8 there is nothing
    // to fill or preserve, and only the size and guards are checked.
    const tCase aCases[] = {{8, 4}, {4, 8}, {0, 8}, {8, 8}};
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(testing::Message() << oCase.nFrom << " to " << oCase.nTo);
        cMemoryBlock oBlock(oCase.nFrom);
        FillCounting(oBlock);
        ASSERT_EQ(oBlock.Resize(oCase.nTo), ERR_NOERROR);
        EXPECT_EQ(oBlock.GetSize(), oCase.nTo);
        EXPECT_TRUE(HasGuards(oBlock));
        // Only the common prefix is compared. Growing from 4 to 8 makes no promise about the last
        // four bytes.
        EXPECT_TRUE(IsCounting(Bytes(oBlock), std::min(oCase.nFrom, oCase.nTo)));
    }

    cMemoryBlock oBlock(8);
    // Resizing to zero empties the block and succeeds, whereas Alloc(0) is refused and keeps it.
    EXPECT_EQ(oBlock.Resize(0), ERR_NOERROR);
    EXPECT_TRUE(IsEmpty(oBlock));

    // Resizing an aligned block gives a guarded one.
    ASSERT_EQ(oBlock.Alloc(32, 64, 0), ERR_NOERROR);
    FillCounting(oBlock);
    ASSERT_EQ(oBlock.Resize(16), ERR_NOERROR);
    EXPECT_TRUE(HasGuards(oBlock));
    EXPECT_TRUE(IsCounting(Bytes(oBlock), 16));
}

TEST(MemoryBlock, CopyToAndZero)
{
    cMemoryBlock oEmpty;
    tUInt8 aTarget[8] = {};
    // An empty block has no source bytes and nothing to clear, so both calls report a pointer
    // error instead of success.
    EXPECT_EQ(oEmpty.CopyTo(aTarget), ERR_POINTER);
    EXPECT_EQ(oEmpty.Zero(), ERR_POINTER);

    cMemoryBlock oBlock(6);
    FillCounting(oBlock);
    EXPECT_EQ(oBlock.CopyTo(nullptr), ERR_POINTER);
    // The fill value lies outside the pattern, so byte 6 still holding 0xEE shows that CopyTo
    // stopped after six bytes.
    std::memset(aTarget, 0xEE, sizeof(aTarget));
    ASSERT_EQ(oBlock.CopyTo(aTarget), ERR_NOERROR);
    EXPECT_TRUE(IsCounting(aTarget, 6));
    EXPECT_EQ(aTarget[6], 0xEE);

    ASSERT_EQ(oBlock.Zero(), ERR_NOERROR);
    for (tSize nByte = 0; nByte < 6; ++nByte)
    {
        EXPECT_EQ(Bytes(oBlock)[nByte], 0) << nByte;
    }
    // Clearing must cover the data only; zeros written one byte too far would destroy a guard.
    EXPECT_TRUE(HasGuards(oBlock));
}

TEST(MemoryBlock, SwapExchangesTheBlocks)
{
    cMemoryBlock oGuarded(8);
    cMemoryBlock oAligned;
    ASSERT_EQ(oAligned.Alloc(100, 64, 0), ERR_NOERROR);
    // The addresses are taken before the swap, so the checks can tell an exchange of ownership
    // from a copy of contents.
    tVoid* pGuarded = oGuarded.GetPtr();
    tVoid* pAligned = oAligned.GetPtr();

    EXPECT_EQ(oGuarded.Swap(oAligned), ERR_NOERROR);
    EXPECT_EQ(oGuarded.GetPtr(), pAligned);
    EXPECT_EQ(oGuarded.GetSize(), 100u);
    EXPECT_EQ(oAligned.GetPtr(), pGuarded);
    EXPECT_EQ(oAligned.GetSize(), 8u);
    // The guards travel with the memory. Each block must also take over how its memory is laid
    // out, because both are released when the test ends.
    EXPECT_TRUE(HasGuards(oAligned));
}

TEST(MemoryBlockDeathTest, DamagedGuardStopsTheProcess)
{
    // This style runs each death test in a freshly started process, so other threads of the test
    // program cannot disturb it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Index -1 is the last byte of the front guard. Nothing else is called on the block, so the
    // check that stops the process is made when the block is destroyed at the end of the
    // statement. The pattern is a regular expression, hence the escaped stars, brackets and plus
    // signs.
    EXPECT_DEATH(
        {
            cMemoryBlock oBlock(16);
            Bytes(oBlock)[-1] = 0;
        },
        "\\*\\(\\(tUInt32\\*\\) pMem\\) == m_ui32Protector");
    // With 13 data bytes, index 13 is the first byte of the rear guard, just past the last valid
    // index 12. The different message shows that this is the second of the two checks.
    EXPECT_DEATH(
        {
            cMemoryBlock oBlock(13);
            Bytes(oBlock)[13] = 0;
        },
        "\\*\\(\\(tUInt32\\*\\) \\(pMem \\+ m_nSize \\+ sizeof\\(m_ui32Protector\\)\\)\\) == m_ui32Protector");
}

// Sizes that wrap around once the guard words, the alignment slack or the
// page header are added are refused instead of giving a short allocation.
TEST(MemoryBlock, WrappingSizeIsRefused)
{
    {
        cMemoryBlock oBlock(8);
        // A failed Alloc does not keep the old block: the eight bytes are gone and the block is
        // empty.
        EXPECT_EQ(oBlock.Alloc(s_nMaxSize), ERR_MEMORY);
        EXPECT_TRUE(IsEmpty(oBlock));
        ASSERT_EQ(oBlock.Alloc(8), ERR_NOERROR);
        // Eight guard bytes bring this size to exactly zero, the other edge of the wrap.
        EXPECT_EQ(oBlock.Alloc(s_nMaxSize - 7), ERR_MEMORY);
        EXPECT_TRUE(IsEmpty(oBlock));
    }
    struct tAlignedCase
    {
        tSize nSize;
        tSize nAlignment;
    };
    // The size plus the alignment wraps in both rows. For the first, s_nMaxSize - 3 + 16 gives 12;
    // for the second, 2^63 + 1 plus 2^63 gives 1.
    const tAlignedCase aAligned[] = {{s_nMaxSize - 3, 16}, {s_nMaxSize / 2 + 2, tSize(1) << 63}};
    for (const tAlignedCase& oCase : aAligned)
    {
        SCOPED_TRACE(oCase.nSize);
        cMemoryBlock oBlock(8);
        EXPECT_EQ(oBlock.Alloc(oCase.nSize, oCase.nAlignment, 0), ERR_MEMORY);
        EXPECT_TRUE(IsEmpty(oBlock));
    }

    // A constructor returns no result, so an empty block is how the refusal shows.
    EXPECT_TRUE(IsEmpty(cMemoryBlock(s_nMaxSize)));

    {
        const tUInt8 nByte = 1;
        cMemoryBlock oBlock(8);
        // Only one source byte exists, so the refusal has to come before anything is read.
        EXPECT_EQ(oBlock.Set(&nByte, s_nMaxSize), ERR_MEMORY);
        EXPECT_TRUE(IsEmpty(oBlock));
    }
    {
        cMemoryBlock oBlock(8);
        FillCounting(oBlock);
        // Unlike Alloc and Set, a failed Resize keeps the old block with its size and contents.
        EXPECT_EQ(oBlock.Resize(s_nMaxSize), ERR_MEMORY);
        EXPECT_EQ(oBlock.GetSize(), 8u);
        EXPECT_TRUE(IsCounting(Bytes(oBlock), 8));
    }

    // Each argument is driven to the wrap in turn. In the second call the sum of 100 and
    // s_nMaxSize - 50 comes out as 49.
    EXPECT_EQ(cMemoryBlock::AllocPageAlignedMemory(s_nMaxSize - 100, 0), nullptr);
    EXPECT_EQ(cMemoryBlock::AllocPageAlignedMemory(100, s_nMaxSize - 50), nullptr);
}

TEST(MemoryHelpers, CopySetCompare)
{
    tUInt8 aSource[4] = {1, 2, 3, 4};
    tUInt8 aTarget[4] = {0, 0, 0, 0};
    // A null pointer on either side or a count of zero makes the copy do nothing, which the
    // comparison after the three calls confirms.
    cMemoryBlock::MemCopy(nullptr, aSource, 4);
    cMemoryBlock::MemCopy(aTarget, nullptr, 4);
    cMemoryBlock::MemCopy(aTarget, aSource, 0);
    EXPECT_EQ(std::memcmp(aTarget, "\0\0\0\0", 4), 0);
    cMemoryBlock::MemCopy(aTarget, aSource, 3);
    EXPECT_EQ(std::memcmp(aTarget, "\x01\x02\x03\x00", 4), 0);

    vexo_util::__fast_memcpy(aTarget, aSource, 4);
    EXPECT_EQ(std::memcmp(aTarget, aSource, 4), 0);

    // Only the low byte of the value is used.
    cMemoryBlock::MemSet(aTarget, 0x1AB, 3);
    EXPECT_EQ(std::memcmp(aTarget, "\xAB\xAB\xAB\x04", 4), 0);
    cMemoryBlock::MemZero(aTarget, 2);
    EXPECT_EQ(std::memcmp(aTarget, "\x00\x00\xAB\x04", 4), 0);

    struct tCase
    {
        const char* strLeft;
        const char* strRight;
        tSize nCount;
        int nSign;
    };
    // The row with 0x80 against 0x01 shows that bytes compare unsigned: 128 is greater than 1,
    // while a signed comparison would see -128. A count of 0 makes even different texts equal.
    const tCase aCases[] = {
        {"abc", "abd", 3, -1}, {"abd", "abc", 3, 1}, {"abc", "abd", 2, 0}, {"\x80", "\x01", 1, 1}, {"x", "y", 0, 0},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(testing::Message() << oCase.strLeft << " vs " << oCase.strRight << " over " << oCase.nCount);
        const tInt nResult = cMemoryBlock::MemCmp(oCase.strLeft, oCase.strRight, oCase.nCount);
        // Only the sign of the result is defined, so it is reduced to -1, 0 or 1 before comparing.
        EXPECT_EQ((nResult > 0) - (nResult < 0), oCase.nSign);
    }
}

TEST(MemoryHelpers, PageLocking)
{
    EXPECT_EQ(cMemoryBlock::MemLock(nullptr, 16), ERR_POINTER);
    EXPECT_EQ(cMemoryBlock::MemUnlock(nullptr, 16), ERR_POINTER);
    // Succeeds although this test has locked nothing yet.
    EXPECT_EQ(cMemoryBlock::MemUnlockAll(), ERR_NOERROR);

    // Locking may be refused by the process's limits; either answer is one
    // of the two results.
    std::vector<tUInt8> oBuffer(64);
    const tResult nLocked = cMemoryBlock::MemLock(oBuffer.data(), oBuffer.size());
    if (nLocked == ERR_NOERROR)
    {
        // Unlocking is tried only after a successful lock, so the outcome does not depend on the
        // process's limits.
        EXPECT_EQ(cMemoryBlock::MemUnlock(oBuffer.data(), oBuffer.size()), ERR_NOERROR);
    }
    else
    {
        EXPECT_EQ(nLocked, ERR_FAILED);
    }
}

TEST(MemoryHelpers, PageAlignedMemory)
{
    struct tCase
    {
        tSize nSize;
        tSize nPageSize;
        tSize nExpectedAlignment;
    };
    // A page size of 0 selects a default that gives at least 512-byte alignment. The row with size
    // 0 must still return memory, and page size 1 asks for no alignment at all.
    const tCase aCases[] = {{1000, 0, 512}, {1000, 512, 512}, {10, 4096, 4096}, {0, 16, 16}, {3, 1, 1}};
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(testing::Message() << oCase.nSize << " bytes, page " << oCase.nPageSize);
        tUInt8* pMemory = static_cast<tUInt8*>(cMemoryBlock::AllocPageAlignedMemory(oCase.nSize, oCase.nPageSize));
        ASSERT_NE(pMemory, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(pMemory) % oCase.nExpectedAlignment, 0u);
        // A header of 16 bytes lies directly before the returned address: the signature at -16 and
        // the start of the real allocation at -8.
        EXPECT_EQ(std::memcmp(pMemory - 16, "ABCD", 4), 0);
        tUInt8* pStart = nullptr;
        // Read with memcpy because with page size 1 the header may lie at any address, where a
        // direct pointer read could be misaligned.
        std::memcpy(&pStart, pMemory - 8, sizeof(pStart));
        // The start must not lie behind the header, or the header itself would be outside the
        // allocation.
        EXPECT_LE(pStart, pMemory - 16);
        std::memset(pMemory, 0x5A, oCase.nSize);
        cMemoryBlock::FreePageAlignedMemory(pMemory);
    }

    cMemoryBlock::FreePageAlignedMemory(nullptr);
    // Without the signature in front nothing is released.
    std::vector<tUInt8> oForeign(64, 0);
    // The pointer is 32 bytes into the vector, so looking 16 bytes back for the signature stays
    // inside it and finds only zeros.
    cMemoryBlock::FreePageAlignedMemory(oForeign.data() + 32);
}

TEST(MemoryPtr, AllocKeepsLargeEnoughMemory)
{
    cMemoryPtr oPtr;
    EXPECT_EQ(oPtr.GetPtr(), nullptr);
    EXPECT_EQ(oPtr.GetSize(), 0u);

    ASSERT_EQ(oPtr.Alloc(100), ERR_NOERROR);
    tVoid* pData = oPtr.GetPtr();
    ASSERT_NE(pData, nullptr);
    EXPECT_EQ(oPtr.GetSize(), 100u);
    std::memset(pData, 1, 100);

    // A smaller request is met by the memory already held: the address stays, and GetSize goes on
    // reporting 100, not 50.
    EXPECT_EQ(oPtr.Alloc(50), ERR_NOERROR);
    EXPECT_EQ(oPtr.GetPtr(), pData);
    EXPECT_EQ(oPtr.GetSize(), 100u);

    ASSERT_EQ(oPtr.Alloc(200), ERR_NOERROR);
    EXPECT_EQ(oPtr.GetSize(), 200u);
    // Writes the full new size, so a block shorter than reported would show under a memory
    // checker.
    std::memset(oPtr.GetPtr(), 2, 200);

    for (tSize nSize : {tSize(0), vexo_util::MEMPTR_WRONG_SIZE_PARAM_MASK, s_nMaxSize})
    {
        SCOPED_TRACE(nSize);
        // Memory is taken again in every round, so the checks below show that each refused size
        // also releases what was held.
        ASSERT_EQ(oPtr.Alloc(16), ERR_NOERROR);
        EXPECT_EQ(oPtr.Alloc(nSize), ERR_INVALID_ARG);
        EXPECT_EQ(oPtr.GetPtr(), nullptr);
        EXPECT_EQ(oPtr.GetSize(), 0u);
    }
}

TEST(MemoryPtr, AttachedMemoryIsWrittenButNotFreed)
{
    tUInt8 aAttached[100] = {};
    const std::vector<tUInt8> oSource(50, 0x77);
    {
        cMemoryPtr oPtr;
        ASSERT_EQ(oPtr.Attach(aAttached, sizeof(aAttached)), ERR_NOERROR);
        EXPECT_EQ(oPtr.GetPtr(), aAttached);
        // Fifty bytes fit into the attached hundred, so they are written in place and the size
        // stays 100. Byte 49 is the last one changed and byte 50 keeps its zero.
        ASSERT_EQ(oPtr.Assign(oSource.data(), oSource.size()), ERR_NOERROR);
        EXPECT_EQ(oPtr.GetPtr(), aAttached);
        EXPECT_EQ(oPtr.GetSize(), 100u);
        EXPECT_EQ(aAttached[49], 0x77);
        EXPECT_EQ(aAttached[50], 0);
    }
    // Destroying it left the array alone; growing past it takes own memory.
    {
        cMemoryPtr oPtr;
        // Only 10 of the 100 bytes are attached, so assigning 50 has to switch to own memory of
        // exactly that size.
        ASSERT_EQ(oPtr.Attach(aAttached, 10), ERR_NOERROR);
        ASSERT_EQ(oPtr.Assign(oSource.data(), oSource.size()), ERR_NOERROR);
        EXPECT_NE(oPtr.GetPtr(), aAttached);
        EXPECT_EQ(oPtr.GetSize(), 50u);
        EXPECT_EQ(std::memcmp(oPtr.GetPtr(), oSource.data(), 50), 0);
    }
}

TEST(MemoryPtr, RefusedArguments)
{
    tUInt8 aMemory[8] = {};
    struct tCase
    {
        const char* strName;
        tVoid* pData;
        tSize nSize;
    };
    // The third row adds the top bit to an otherwise usable size of 8, so the refusal can come
    // only from that bit.
    const tCase aCases[] = {
        {"null", nullptr, 8},
        {"zero size", aMemory, 0},
        {"top bit", aMemory, vexo_util::MEMPTR_WRONG_SIZE_PARAM_MASK | 8},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strName);
        cMemoryPtr oPtr;
        ASSERT_EQ(oPtr.Alloc(32), ERR_NOERROR);
        // The memory held before goes all the same.
        EXPECT_EQ(oPtr.Attach(oCase.pData, oCase.nSize), ERR_INVALID_ARG);
        EXPECT_EQ(oPtr.GetPtr(), nullptr);
        EXPECT_EQ(oPtr.GetSize(), 0u);
    }

    cMemoryPtr oPtr;
    // The two refusals have different codes: a missing source is a pointer error, a zero size an
    // invalid argument.
    EXPECT_EQ(oPtr.Assign(nullptr, 8), ERR_POINTER);
    EXPECT_EQ(oPtr.Assign(aMemory, 0), ERR_INVALID_ARG);
}

TEST(MemoryPtr, AssignFromOwnMemory)
{
    cMemoryPtr oPtr;
    ASSERT_EQ(oPtr.Alloc(16), ERR_NOERROR);
    tUInt8* pData = static_cast<tUInt8*>(oPtr.GetPtr());
    for (tUInt8 nByte = 0; nByte < 16; ++nByte)
    {
        pData[nByte] = nByte;
    }
    // Source bytes 2 to 11 overlap target bytes 0 to 9, so the copy has to cope with overlap. Ten
    // bytes fit into sixteen, so the memory must not be replaced either, as the source lies in it.
    ASSERT_EQ(oPtr.Assign(pData + 2, 10), ERR_NOERROR);
    EXPECT_EQ(oPtr.GetPtr(), pData);
    EXPECT_TRUE(IsCounting(pData, 10, 2));
}

TEST(MemoryHelpers, SwapEndianessReversesBytes)
{
    tUInt16 n16 = 0;
    // Values are written and read as bytes, so the expected order is the same on little-endian and
    // big-endian machines.
    std::memcpy(&n16, "\x01\x02", 2);
    EXPECT_EQ(vexo_util::SwapEndianess(&n16), ERR_NOERROR);
    EXPECT_EQ(std::memcmp(&n16, "\x02\x01", 2), 0);

    tUInt32 n32 = 0;
    std::memcpy(&n32, "\x01\x02\x03\x04", 4);
    EXPECT_EQ(vexo_util::SwapEndianess(&n32), ERR_NOERROR);
    EXPECT_EQ(std::memcmp(&n32, "\x04\x03\x02\x01", 4), 0);

    tUInt64 n64 = 0;
    std::memcpy(&n64, "\x01\x02\x03\x04\x05\x06\x07\x08", 8);
    EXPECT_EQ(vexo_util::SwapEndianess(&n64), ERR_NOERROR);
    EXPECT_EQ(std::memcmp(&n64, "\x08\x07\x06\x05\x04\x03\x02\x01", 8), 0);

    // The casts give the null pointer a type, so that each of the three widths is checked.
    EXPECT_EQ(vexo_util::SwapEndianess(static_cast<tUInt16*>(nullptr)), ERR_POINTER);
    EXPECT_EQ(vexo_util::SwapEndianess(static_cast<tUInt32*>(nullptr)), ERR_POINTER);
    EXPECT_EQ(vexo_util::SwapEndianess(static_cast<tUInt64*>(nullptr)), ERR_POINTER);
}

namespace
{
// Counts destructor calls in a static member, so the count survives the objects. A test must reset
// it first.
struct cTracked
{
    static int s_nDestroyed;
    ~cTracked()
    {
        ++s_nDestroyed;
    }
};
int cTracked::s_nDestroyed = 0;
} // namespace

TEST(ArrDelAdapter, DeletesTheArray)
{
    cTracked::s_nDestroyed = 0;
    // Three elements make the array form of delete visible: each element has to be destroyed, not
    // just the first.
    cTracked* pArray = new cTracked[3];
    {
        ArrDelAdapter<cTracked> oAdapter(pArray);
        EXPECT_EQ(oAdapter.get(), pArray);
    }
    EXPECT_EQ(cTracked::s_nDestroyed, 3);
    {
        // An adapter around null must end without destroying anything, so the count stays at 3.
        ArrDelAdapter<cTracked> oNull(nullptr);
        EXPECT_EQ(oNull.get(), nullptr);
    }
    EXPECT_EQ(cTracked::s_nDestroyed, 3);
}
