// The Abort paths under the default error handler (no error handling
// service): each damage report logs "Aborting, error occured in ..." and
// ends the process. Texts are matched up to "address=": how %08p renders a
// pointer differs between platforms.
#include <vexomemory/block_allocator.h>
#include <vexomemory/memory_allocator.h>

#include <vexobase/configuration.h>

#include <vexo_dava/interfaces/service_intf.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_util/std/log.h>

#include <gtest/gtest.h>

#include <cstdio>

namespace
{

using vexo::cBlockAllocator;
typedef cBlockAllocator::tBlockHeader tHeader;
typedef cBlockAllocator::tBlockFooter tFooter;

// Death tests see standard error only; the default logger prints to
// standard output.
void log_to_stderr()
{
    // The replacement is process-wide state, but it is set only inside the death statements, so it
    // takes effect in the child process and not in the test itself.
    vexo_util::log::set_logger([](const vexo_util::log::tLogEntry& sEntry)
                               { std::fprintf(stderr, "%s\n", sEntry.strMessage != nullptr ? sEntry.strMessage : ""); });
}

// The header lies directly in front of the memory handed out, so stepping back one tHeader reaches
// it. This holds only for pool memory.
tHeader* header_of(tVoid* pMemory)
{
    return static_cast<tHeader*>(pMemory) - 1;
}

// The result of Alloc is dropped; a refused request shows up only as the null pointer set
// beforehand.
tVoid* take(cBlockAllocator& oPool, std::size_t szSize)
{
    tVoid* pMemory = nullptr;
    std::size_t szAllocated = 0;
    oPool.Alloc(szSize, pMemory, szAllocated);
    return pMemory;
}

// The stride is the distance from one block's header to the next. The cases use it to find a
// footer: header plus n strides minus sizeof(tFooter) for a run of n blocks.
tInt32 stride_of(const cBlockAllocator& oPool)
{
    vexo::tAllocationInfo sInfo{};
    oPool.GetAllocInfo(&sInfo);
    return sInfo.nBlockStride;
}

/// A pool of 4 blocks of 16 bytes, damaged and then used by @p fnDamage.
template <typename DAMAGE>
void damage_and_use(DAMAGE fnDamage)
{
    log_to_stderr();
    cBlockAllocator oPool;
    oPool.Create(16, 4);
    fnDamage(oPool);
}

// This is a regular expression, hence the escaped parentheses. The name ends in 16_4 because the
// pool is created with Create(16, 4), and the trailing ".*" spans whatever stands before the
// report text.
constexpr const char* s_strPrefix =
    "Aborting, error occured in 'memory_service_block_allocator_16_4' \\(category: 'memory_error'\\): .*";

class MemoryDeathTest : public ::testing::Test
{
protected:
    // In this style the child runs the test binary afresh up to the death statement instead of
    // going on from a bare fork.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(MemoryDeathTest, DamageOfAPoolEndsTheProcess)
{
    struct tCase
    {
        const char* strWhat;
        // A plain function pointer is enough because the lambdas below capture nothing; each gets
        // its own fresh pool.
        void (*fnDamage)(cBlockAllocator& oPool);
        const char* strText;
    };
    const tCase aCases[] = {
        {"the header of the run being freed",
         [](cBlockAllocator& oPool)
         {
             tVoid* pMemory = take(oPool, 16);
             header_of(pMemory)->ui32Protection = 0;
             oPool.Free(pMemory);
         },
         "Corrupted block header \\(block#=0, address="},
        {"the footer of the run being freed",
         [](cBlockAllocator& oPool)
         {
             tVoid* pMemory = take(oPool, 16);
             // A run of one block has its footer at the very end of the first stride.
             reinterpret_cast<tFooter*>(reinterpret_cast<tUInt8*>(header_of(pMemory)) + stride_of(oPool) -
                                        static_cast<tInt32>(sizeof(tFooter)))
                 ->ui32Protection = 0;
             oPool.Free(pMemory);
         },
         "Corrupted block footer \\(block#=0, address="},
        {"a second free",
         [](cBlockAllocator& oPool)
         {
             // Nothing is overwritten here: the report has to come from the state the first Free
             // left behind.
             tVoid* pMemory = take(oPool, 16);
             oPool.Free(pMemory);
             oPool.Free(pMemory);
         },
         "Tried to free unallocated block \\(block#=0, address="},
        {"header and footer that disagree",
         [](cBlockAllocator& oPool)
         {
             // 32 bytes take two blocks of 16, so the run's footer closes the second stride. Its
             // protection value stays intact, so only the count of 1 contradicts the header.
             tVoid* pMemory = take(oPool, 32);
             reinterpret_cast<tFooter*>(reinterpret_cast<tUInt8*>(header_of(pMemory)) +
                                        2 * stride_of(oPool) - static_cast<tInt32>(sizeof(tFooter)))
                 ->nUsageCount = 1;
             oPool.Free(pMemory);
         },
         "Corrupted block usage counter \\(block#=0, address="},
        {"a header met by the next-fit walk",
         [](cBlockAllocator& oPool)
         {
             // The first run takes block 0, so one stride on lies the header of block 1, which the
             // second request meets. No Free is involved.
             tVoid* pFirst = take(oPool, 16);
             reinterpret_cast<tHeader*>(reinterpret_cast<tUInt8*>(header_of(pFirst)) + stride_of(oPool))
                 ->ui32Protection = 0;
             take(oPool, 16);
         },
         "Corrupted block header at block #1"},
        {"the footer in front of a run merged backward",
         [](cBlockAllocator& oPool)
         {
             // The runs take blocks 0, 1 and 2. The third stays out, so the second has a free
             // neighbour only in front. Block 0's footer is damaged after its own Free, which
             // would otherwise report it first; it ends right where the second header begins.
             tVoid* pFirst = take(oPool, 16);
             tVoid* pSecond = take(oPool, 16);
             take(oPool, 16);
             oPool.Free(pFirst);
             reinterpret_cast<tFooter*>(reinterpret_cast<tUInt8*>(header_of(pSecond)) -
                                        static_cast<tInt32>(sizeof(tFooter)))
                 ->ui32Protection = 0;
             oPool.Free(pSecond);
         },
         "Corrupted block footer \\[File"},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strWhat);
        // EXPECT_DEATH is not fatal to the test, so the remaining cases still run after a
        // mismatch, and the trace names the one that failed.
        EXPECT_DEATH(damage_and_use(sCase.fnDamage), std::string(s_strPrefix) + sCase.strText);
    }
}

TEST_F(MemoryDeathTest, PoolMemoryWithoutOwnerEndsTheProcess)
{
    auto fnFree = []
    {
        log_to_stderr();
        auto pService = vexo::dava::ant::make_object_ptr<vexo::services::ant::cMemoryAllocator>();
        vexo::base::ant::IConfiguration& oConfiguration = *pService;
        vexo::base::ant::set_property<vexo_util::cString>(oConfiguration, "memory_pool_sizes",
                                                          vexo_util::cString("16"));
        vexo::base::ant::set_property<vexo_util::cString>(oConfiguration, "memory_pool_elements",
                                                          vexo_util::cString("8"));
        vexo::dava::ant::IService& oService = *pService;
        oService.SetState(vexo::dava::ant::IService::Initialized);
        // Entering the streaming level builds the pools; it comes after the properties and the
        // Initialized state, since memory from the heap would have no block header to damage.
        pService->ServiceEvent(5, 3, 1, nullptr, 0);
        tVoid* pMemory = nullptr;
        std::size_t szAllocated = 0;
        pService->Alloc(16, pMemory, szAllocated);
        // Only the owner is cleared. The service needs it to find the pool, so the report carries
        // the name 'memory_service' and not that of a pool.
        header_of(pMemory)->pAllocator = nullptr;
        pService->Free(pMemory);
    };
    EXPECT_DEATH(fnFree(), "Aborting, error occured in 'memory_service' \\(category: 'memory_error'\\): "
                           ".*Corrupted block allocator info \\(0x");
}

} // namespace
