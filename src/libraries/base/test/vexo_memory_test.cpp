// vexo_memory and vexo_memory_buffer: the caller's adapters over cMemoryBlock
// and cMemoryPtr and the read-only byte view, as a callee sees them through
// IRawMemory.
#include <vexobase/vexo_memory.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <new>
#include <numeric>
#include <type_traits>
#include <vector>

#if defined(VEXO_ADDRESS_SANITIZER)
#include <sys/mman.h>
#endif

using vexo::base::ant::IRawMemory;
using vexo::base::ant::vexo_memory;
using vexo::base::ant::vexo_memory_buffer;
using vexo_util::cMemoryBlock;
using vexo_util::cMemoryPtr;

namespace
{

// Puts two adapters behind IRawMemory to the test: vexo_memory, which forwards Set, Get and
// GetSize to a target object through a traits class, and a view that reads given bytes and refuses
// Set. Callee-like helpers deliver or read the bytes, and the tests then look at the target
// itself. Neither adapter owns what it refers to, so the target or the bytes must outlive it. Set
// rejects null data before it touches the target; other errors come from the target, and its
// exceptions become results.
typedef vexo_memory_buffer<tVoid const, tVoid> tMemoryView;

// An adapter is tied to one target for life: no empty state, no copy, no rebinding.
static_assert(!std::is_default_constructible<vexo_memory<cMemoryBlock>>::value, "no default");
static_assert(!std::is_copy_constructible<vexo_memory<cMemoryBlock>>::value, "no copy");
static_assert(!std::is_move_constructible<vexo_memory<cMemoryPtr>>::value, "no move");
static_assert(!std::is_copy_assignable<vexo_memory<cMemoryBlock>>::value, "no assignment");
static_assert(std::has_virtual_destructor<vexo_memory<cMemoryBlock>>::value, "virtual destructor");
static_assert(std::is_same<vexo_memory<cMemoryBlock>, vexo_memory<cMemoryBlock, 0>>::value,
              "TSIZE 0 by default");
// TSIZE lives in the type alone and takes no room in the object.
static_assert(sizeof(vexo_memory<cMemoryBlock>) == 2 * sizeof(tVoid*), "table and target only");
// Views are therefore held by value or as temporaries in these tests, never deleted through a
// pointer.
static_assert(!std::has_virtual_destructor<tMemoryView>::value, "no virtual destructor");

// A callee that delivers bytes as the interfaces do: one Set, its result.
tResult DeliverBytes(IRawMemory&& o_oTarget, const tVoid* i_pvData, tSize i_nSize)
{
    // The rvalue reference lets callers build the adapter inside the call; it lives until the end
    // of that statement.
    return o_oTarget.Set(i_pvData, i_nSize);
}

// A callee that reads bytes.
std::vector<tUInt8> ReadBytes(const IRawMemory& i_oSource)
{
    const tUInt8* pBytes = static_cast<const tUInt8*>(i_oSource.Get());
    return std::vector<tUInt8>(pBytes, pBytes + i_oSource.GetSize());
}

// Counts upwards from nFirst: Bytes(5, 20) gives 20, 21, 22, 23, 24. A shifted or truncated copy
// is thus noticed.
std::vector<tUInt8> Bytes(tSize nCount, tUInt8 nFirst)
{
    std::vector<tUInt8> oBytes(nCount);
    std::iota(oBytes.begin(), oBytes.end(), nFirst);
    return oBytes;
}

std::vector<tUInt8> BytesOf(const tVoid* pvData, tSize nSize)
{
    const tUInt8* pBytes = static_cast<const tUInt8*>(pvData);
    return std::vector<tUInt8>(pBytes, pBytes + nSize);
}

// The block must end with exactly the new size whatever it held before, unlike cMemoryPtr further
// down.
TEST(VexoMemoryBlockTest, SetMakesTheBlockExactlyTheGivenBytes)
{
    struct tCase
    {
        tSize nInitialSize;
        tSize nNewSize;
    };
    const tCase aCases[] = {
        {0, 1},              // empty block gets memory
        {0, 100},  {16, 16}, // same size: memory reused
        {16, 10},            // smaller: reallocated to exactly 10
        {10, 16},            // larger
        {4096, 3},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(::testing::Message() << oCase.nInitialSize << " -> " << oCase.nNewSize);
        cMemoryBlock oBlock;
        if (oCase.nInitialSize != 0)
        {
            ASSERT_EQ(ERR_NOERROR, oBlock.Alloc(oCase.nInitialSize));
            // The filler 0xEE does not occur in the sources, which run from 1 to at most 100, so
            // bytes left over from the old content would show.
            std::memset(oBlock.GetPtr(), 0xEE, oCase.nInitialSize);
        }
        const std::vector<tUInt8> oSource = Bytes(oCase.nNewSize, 1);
        ASSERT_EQ(ERR_NOERROR,
                  DeliverBytes(vexo_memory<cMemoryBlock>(&oBlock), oSource.data(), oSource.size()));
        EXPECT_EQ(oCase.nNewSize, oBlock.GetSize());
        EXPECT_EQ(oSource, BytesOf(oBlock.GetPtr(), oBlock.GetSize()));
    }
}

TEST(VexoMemoryBlockTest, ZeroBytesEmptyTheBlock)
{
    cMemoryBlock oBlock;
    ASSERT_EQ(ERR_NOERROR, oBlock.Alloc(32));
    // The address is valid although no byte is read: null would be refused with ERR_POINTER before
    // the size mattered.
    const tUInt8 nByte = 7;
    EXPECT_EQ(ERR_NOERROR, DeliverBytes(vexo_memory<cMemoryBlock>(&oBlock), &nByte, 0));
    EXPECT_EQ(0u, oBlock.GetSize());
    EXPECT_EQ(nullptr, oBlock.GetPtr());
}

TEST(VexoMemoryBlockTest, GetAndGetSizeShowTheBlock)
{
    cMemoryBlock oBlock;
    const std::vector<tUInt8> oSource = Bytes(20, 50);
    ASSERT_EQ(ERR_NOERROR, oBlock.Set(oSource.data(), oSource.size()));
    const vexo_memory<cMemoryBlock> oAdapter(&oBlock);
    // Equal addresses show that the adapter hands out the block's own memory and no copy.
    EXPECT_EQ(oBlock.GetPtr(), oAdapter.Get());
    EXPECT_EQ(20u, oAdapter.GetSize());
    EXPECT_EQ(oSource, ReadBytes(oAdapter));

    cMemoryBlock oEmpty;
    const vexo_memory<cMemoryBlock> oEmptyAdapter(&oEmpty);
    EXPECT_EQ(nullptr, oEmptyAdapter.Get());
    EXPECT_EQ(0u, oEmptyAdapter.GetSize());
}

// A cMemoryPtr that is large enough keeps its memory and its size. After 16 bytes and a Set of 10,
// GetSize still says 16, so a caller can't learn the delivered length from it.
TEST(VexoMemoryPtrTest, LargerEarlierSizeStays)
{
    struct tCase
    {
        tSize nInitialSize;
        tSize nNewSize;
        tSize nExpectedSize;
    };
    const tCase aCases[] = {
        {16, 10, 16}, // fits: no allocation, the size stays
        {16, 16, 16},
        {16, 32, 32}, // too small: reallocated
        {0, 5, 5},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(::testing::Message() << oCase.nInitialSize << " -> " << oCase.nNewSize);
        cMemoryPtr oMemory;
        if (oCase.nInitialSize != 0)
        {
            ASSERT_EQ(ERR_NOERROR, oMemory.Alloc(oCase.nInitialSize));
            std::memset(oMemory.GetPtr(), 0xEE, oCase.nInitialSize);
        }
        const std::vector<tUInt8> oSource = Bytes(oCase.nNewSize, 1);
        ASSERT_EQ(ERR_NOERROR,
                  DeliverBytes(vexo_memory<cMemoryPtr>(&oMemory), oSource.data(), oSource.size()));
        const vexo_memory<cMemoryPtr> oAdapter(&oMemory);
        EXPECT_EQ(oCase.nExpectedSize, oAdapter.GetSize());
        EXPECT_EQ(oMemory.GetPtr(), oAdapter.Get());
        EXPECT_EQ(oSource, BytesOf(oAdapter.Get(), oCase.nNewSize));
        // Beyond the copied bytes the old content is left alone.
        for (tSize nIndex = oCase.nNewSize; nIndex < oCase.nExpectedSize; ++nIndex)
        {
            // In the first case this covers bytes 10 to 15; in the others the sizes are equal and
            // the loop does not run.
            EXPECT_EQ(0xEE, static_cast<const tUInt8*>(oAdapter.Get())[nIndex]);
        }
    }
}

TEST(VexoMemoryPtrTest, RefusalsOfTheTargetArePassedThrough)
{
    // cMemoryPtr refuses 0 bytes; the adapter adds no view of its own.
    cMemoryPtr oMemory;
    const tUInt8 nByte = 7;
    // The same call empties a cMemoryBlock; what 0 bytes mean is up to the target.
    EXPECT_EQ(ERR_INVALID_ARG, DeliverBytes(vexo_memory<cMemoryPtr>(&oMemory), &nByte, 0));
}

TEST(VexoMemoryTest, NullDataIsRefusedAndLeavesTheTarget)
{
    const std::vector<tUInt8> oSource = Bytes(8, 3);
    cMemoryBlock oBlock;
    ASSERT_EQ(ERR_NOERROR, oBlock.Set(oSource.data(), oSource.size()));
    cMemoryPtr oMemory;
    ASSERT_EQ(ERR_NOERROR, oMemory.Assign(oSource.data(), oSource.size()));

    // Size 0 matters most here: with a valid address it would empty the block or give
    // ERR_INVALID_ARG, but the null check comes first. All rounds use the same targets, so any
    // change would carry over.
    for (tSize nSize : {tSize(0), tSize(8), tSize(1000)})
    {
        SCOPED_TRACE(nSize);
        EXPECT_EQ(ERR_POINTER, vexo_memory<cMemoryBlock>(&oBlock).Set(nullptr, nSize));
        EXPECT_EQ(oSource, BytesOf(oBlock.GetPtr(), oBlock.GetSize()));
        EXPECT_EQ(ERR_POINTER, vexo_memory<cMemoryPtr>(&oMemory).Set(nullptr, nSize));
        EXPECT_EQ(oSource, BytesOf(oMemory.GetPtr(), oMemory.GetSize()));
    }
}

// A null target reads as empty: size 0 and a null pointer, without being dereferenced.
TEST(VexoMemoryTest, AdapterOverNullOnlyReads)
{
    const vexo_memory<cMemoryBlock> oBlockAdapter(nullptr);
    EXPECT_EQ(0u, oBlockAdapter.GetSize());
    EXPECT_EQ(nullptr, oBlockAdapter.Get());
    const vexo_memory<cMemoryPtr> oPtrAdapter(nullptr);
    EXPECT_EQ(0u, oPtrAdapter.GetSize());
    EXPECT_EQ(nullptr, oPtrAdapter.Get());
}

TEST(VexoMemoryTest, DestroyedThroughItsVirtualDestructor)
{
    // The one adapter with a virtual destructor: deleting it through its
    // own type must leave the target alone.
    cMemoryBlock oBlock;
    const tUInt8 aBytes[] = {1, 2, 3};
    ASSERT_EQ(ERR_NOERROR, oBlock.Set(aBytes, sizeof(aBytes)));
    vexo_memory<cMemoryBlock>* pAdapter = new vexo_memory<cMemoryBlock>(&oBlock);
    delete pAdapter;
    // The block is read after the adapter is gone and still has its 3 bytes.
    EXPECT_EQ(3u, oBlock.GetSize());
}

// The view returns the very address it was given and copies nothing.
TEST(VexoMemoryBufferTest, ReadOnlyViewOfTheGivenBytes)
{
    const std::vector<tUInt8> oSource = Bytes(12, 9);
    tMemoryView oView(oSource.data(), oSource.size());
    EXPECT_EQ(oSource.data(), oView.Get());
    EXPECT_EQ(12u, oView.GetSize());
    EXPECT_EQ(oSource, ReadBytes(oView));

    const tUInt8 aOther[] = {0xFF, 0xFE};
    struct tCase
    {
        const tVoid* pvData;
        tSize nSize;
    };
    // Null data and size 0 make no difference: the view answers ERR_NOACCESS for each row, where
    // vexo_memory would answer ERR_POINTER for null.
    const tCase aCases[] = {{aOther, sizeof(aOther)}, {aOther, 0}, {nullptr, 0}, {nullptr, 5}};
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(::testing::Message() << oCase.pvData << " " << oCase.nSize);
        EXPECT_EQ(ERR_NOACCESS, DeliverBytes(tMemoryView(oSource.data(), oSource.size()),
                                             oCase.pvData, oCase.nSize));
        EXPECT_EQ(ERR_NOACCESS, oView.Set(oCase.pvData, oCase.nSize));
        EXPECT_EQ(oSource.data(), oView.Get());
        EXPECT_EQ(12u, oView.GetSize());
    }
    // Compared with freshly made bytes, as the view shares its memory with oSource and could not
    // show a change by itself.
    EXPECT_EQ(Bytes(12, 9), oSource);
}

TEST(VexoMemoryBufferTest, EmptyView)
{
    const tMemoryView oView(nullptr, 0);
    EXPECT_EQ(nullptr, oView.Get());
    EXPECT_EQ(0u, oView.GetSize());
}

} // namespace

// A target kind of this test only: one specialisation of the traits is all
// a further kind needs. It also records the TSIZE it is handed.
struct tVectorTarget
{
    std::vector<tUInt8> oBytes;
    tSize nLastTSize;
};

// These three static functions are all that vexo_memory needs from a target. The specialisation
// sits outside the unnamed namespace because it must be declared in a namespace enclosing the
// template, and it must precede the first use with tVectorTarget.
template <>
struct vexo::base::ant::vexo_memory_forward<tVectorTarget>
{
    static tResult Assign(tVectorTarget* i_pValue, tSize i_nTSize, const tVoid* i_pvData,
                          tSize i_nSize)
    {
        i_pValue->nLastTSize = i_nTSize;
        // A size of 3 stands for a failing allocation. The throw comes before the assignment, so
        // the old bytes stay.
        if (i_nSize == 3)
        {
            throw std::bad_alloc();
        }
        const tUInt8* pBytes = static_cast<const tUInt8*>(i_pvData);
        i_pValue->oBytes.assign(pBytes, pBytes + i_nSize);
        return ERR_NOERROR;
    }

    static const tVoid* GetPtr(const tVectorTarget* i_pValue) { return i_pValue->oBytes.data(); }

    // The size follows from the vector, so the TSIZE argument is left unnamed.
    static tSize GetSize(const tVectorTarget* i_pValue, tSize) { return i_pValue->oBytes.size(); }
};

namespace
{

TEST(VexoMemoryTest, NewTargetKindNeedsOneTraitsSpecialisation)
{
    // The 99 is neither TSIZE tested below, so reading 0 and later 17 proves that Assign stored
    // them.
    tVectorTarget oTarget{{1, 2}, 99};
    const std::vector<tUInt8> oSource = Bytes(5, 20);
    ASSERT_EQ(ERR_NOERROR,
              DeliverBytes(vexo_memory<tVectorTarget>(&oTarget), oSource.data(), oSource.size()));
    EXPECT_EQ(oSource, oTarget.oBytes);
    EXPECT_EQ(0u, oTarget.nLastTSize);
    EXPECT_EQ(oSource, ReadBytes(vexo_memory<tVectorTarget>(&oTarget)));

    // A different TSIZE reaches the forwarder unchanged.
    ASSERT_EQ(ERR_NOERROR,
              DeliverBytes(vexo_memory<tVectorTarget, 17>(&oTarget), oSource.data(), 1));
    EXPECT_EQ(17u, oTarget.nLastTSize);
}

// The exception must not cross the interface: Set returns ERR_FAILED with the exception's text,
// and the target keeps 1 and 2.
TEST(VexoMemoryTest, ExceptionsOfTheTargetBecomeResults)
{
    tVectorTarget oTarget{{1, 2}, 0};
    const std::vector<tUInt8> oSource = Bytes(3, 20);
    const tResult nResult = DeliverBytes(vexo_memory<tVectorTarget>(&oTarget), oSource.data(), 3);
    EXPECT_EQ(ERR_FAILED, nResult);
    EXPECT_NE(nullptr, std::strstr(nResult.GetDescription(), "bad_alloc"))
        << nResult.GetDescription();
    EXPECT_EQ((std::vector<tUInt8>{1, 2}), oTarget.oBytes);
}

#if defined(VEXO_ADDRESS_SANITIZER)

TEST(VexoMemoryTest, AllocationFailuresOfTheTargetArePassedThrough)
{
    // More than this program's allocator gives (see __asan_default_options);
    // mapped, so that the source itself exists.
    const tSize nSize = tSize(128) << 20;
    // Mapped directly and not through the allocator, whose limit would refuse this size too.
    // MAP_NORESERVE sets no swap space aside.
    tVoid* pSource =
        ::mmap(nullptr, nSize, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    // mmap reports failure with MAP_FAILED, which is not null.
    ASSERT_NE(MAP_FAILED, pSource);

    cMemoryBlock oBlock;
    // The target's own ERR_MEMORY must arrive unchanged, in contrast to the ERR_FAILED made from
    // an exception.
    EXPECT_EQ(ERR_MEMORY, DeliverBytes(vexo_memory<cMemoryBlock>(&oBlock), pSource, nSize));
    cMemoryPtr oMemory;
    EXPECT_EQ(ERR_MEMORY, DeliverBytes(vexo_memory<cMemoryPtr>(&oMemory), pSource, nSize));

    ::munmap(pSource, nSize);
}

#endif

} // namespace
