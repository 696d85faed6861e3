// The memory allocator service: its identity and properties, the pool
// settings and their parsing, routing by size over the default pools, the
// modes, the statistic lines, outstanding memory when the streaming level
// is left, and where memory goes back whatever the mode is by then.
#include <vexomemory/memory_allocator.h>
#include <vexomemory/pool_settings.h>

#include "support/memory_test_support.h"

#include <vexobase/configuration.h>

#include <vexo_dava/class_info.h>
#include <vexo_dava/interfaces/service_intf.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace memory_test
{
namespace
{

using vexo::cBlockAllocator;
using vexo::tAllocationInfo;
using vexo::base::ant::IConfiguration;
using vexo::dava::ant::IService;
using vexo::dava::ant::tDependencyDescription;
using vexo::services::ant::cMemoryAllocator;
using vexo::services::ant::IMemoryAllocator;
using vexo::services::ant::ParseList;
using vexo::services::ant::SortPoolInfo;

constexpr tUInt8 s_nError = vexo_util::log::Error;
constexpr tUInt8 s_nWarning = vexo_util::log::Warning;
constexpr tUInt8 s_nInfo = vexo_util::log::Info;

// Used where the whole text cannot be compared, for example because a description carries an
// address after "(0x" that changes from run to run.
bool contains(const std::string& strText, const std::string& strPart)
{
    return strText.find(strPart) != std::string::npos;
}

// Gives each test its own log capture, runtime and recording error handling. The usual order is
// Start(), Raise(), requests through Take() and Free(), then Lower(). What the service does with a
// request depends on how far that order has got: between Start() and Raise() it already serves,
// but from the heap.
class MemoryAllocatorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(m_oRuntime.AddObject(m_pHandling, "error_handling"), ERR_NOERROR);
    }

    void TearDown() override
    {
        // A test that builds its own service never calls Start(), so the pointer can be null here.
        // Otherwise the service is taken down even when a failed ASSERT left the test early;
        // repeating this after a test has already done it is accepted.
        if (m_pService)
        {
            Service().SetState(IService::Deinitialized);
        }
    }

    /// A new service with the given properties, initialised.
    cMemoryAllocator& Start(const char* strSizes = nullptr, const char* strElements = nullptr,
                            tInt32 nMode = 1)
    {
        // Assigning drops the fixture's hold on the service of an earlier Start(), so the
        // reference that call returned must not be used afterwards. A test that starts several in
        // turn deinitialises each one first, since TearDown() sees just the last.
        m_pService = make_object_ptr<cMemoryAllocator>();
        IConfiguration& oConfiguration = *m_pService;
        // Null and "" differ: null leaves the default list in place, while "" stores an empty
        // list, which later gives no pools at all.
        if (strSizes != nullptr)
        {
            EXPECT_EQ(vexo::base::ant::set_property<vexo_util::cString>(
                          oConfiguration, "memory_pool_sizes", vexo_util::cString(strSizes)),
                      ERR_NOERROR);
        }
        if (strElements != nullptr)
        {
            EXPECT_EQ(vexo::base::ant::set_property<vexo_util::cString>(
                          oConfiguration, "memory_pool_elements", vexo_util::cString(strElements)),
                      ERR_NOERROR);
        }
        EXPECT_EQ(vexo::base::ant::set_property<tInt32>(oConfiguration, "memory_pool_mode", nMode),
                  ERR_NOERROR);
        // The properties are set before this step, so the service is configured by the time it is
        // initialised. No pools exist yet; they come with Raise().
        EXPECT_EQ(Service().SetState(IService::Initialized), ERR_NOERROR);
        return *m_pService;
    }

    IService& Service() { return *m_pService; }

    /// The run-level notifications around RL_StreamingGraph.
    tResult Raise() { return m_pService->ServiceEvent(5, 3, 1, nullptr, 0); }
    tResult Lower() { return m_pService->ServiceEvent(5, 3, 8, nullptr, 0); }

    // The second argument is the size that must be granted, not the size asked for. Pools round up
    // to whole blocks, so 500 gives 512, whereas the heap grants exactly 500; the expected size
    // therefore also tells which of the two served. The checks do not stop the test, so the result
    // may be null after a failure.
    tVoid* Take(std::size_t szSize, std::size_t szExpected)
    {
        tVoid* pMemory = nullptr;
        std::size_t szAllocated = 0;
        EXPECT_EQ(m_pService->Alloc(szSize, pMemory, szAllocated), ERR_NOERROR);
        EXPECT_EQ(szAllocated, szExpected);
        return pMemory;
    }

    // One entry per pool in the order of GetPoolInfo(), which is ascending block size because the
    // settings are sorted. Without pools the result is empty, which is not equal to a list of
    // zeros.
    std::vector<tInt32> UsedBlocks() const
    {
        std::vector<tInt32> vecUsed;
        for (const tAllocationInfo& sInfo : m_pService->GetPoolInfo())
        {
            vecUsed.push_back(sInfo.nUsedBlocks);
        }
        return vecUsed;
    }

    cLogCapture m_oLog;
    cInstalledRuntime m_oRuntime;
    object_ptr<cRecordingErrorHandling> m_pHandling = make_object_ptr<cRecordingErrorHandling>();
    // Declared last and so destroyed first: the fixture lets go of the service while the runtime,
    // the error handling and the log capture still exist.
    object_ptr<cMemoryAllocator> m_pService;
};

TEST_F(MemoryAllocatorTest, TheServiceNamesItselfItsInterfacesAndItsProperties)
{
    EXPECT_STREQ(vexo::dava::ant::get_class_id<cMemoryAllocator>(), "memory_allocator.service.vexo.cid");
    EXPECT_STREQ(vexo::dava::ant::get_class_label<cMemoryAllocator>(), "VEXO Memory Allocator Service");
    std::vector<std::pair<int, std::string>> vecDependencies;
    for (const tDependencyDescription& sDependency :
         vexo::dava::ant::get_class_dependencies<cMemoryAllocator>())
    {
        vecDependencies.emplace_back(sDependency.m_nType, sDependency.m_strIid);
    }
    // The whole list is compared, so an additional dependency fails the test just as a lost one
    // does.
    EXPECT_EQ(vecDependencies, (std::vector<std::pair<int, std::string>>{
                                   {tDependencyDescription::DT_PROVIDE,
                                    "memory_allocator.ant.services.vexo.iid"}}));
    std::size_t szVersions = 0;
    for (const auto& sVersion : vexo::dava::ant::get_class_versions<cMemoryAllocator>())
    {
        // The versions are counted but their contents are not checked; the cast keeps the loop
        // variable from being reported as unused.
        static_cast<void>(sVersion);
        ++szVersions;
    }
    EXPECT_EQ(szVersions, 1u);

    // This service is never initialised, so the interfaces, the default properties and the
    // allocator count of 0 below must all be there right after construction.
    const object_ptr<cMemoryAllocator> pService = make_object_ptr<cMemoryAllocator>();
    const IMemoryAllocator* pInterface = pService.Get();
    for (const char* strIid :
         {"object.ant.dava.vexo.iid", "class_info.ant.dava.vexo.iid", "object_info.ant.dava.vexo.iid",
          "service.ant.dava.vexo.iid", "configuration.ant.base.vexo.iid",
          "memory_allocator.ant.services.vexo.iid"})
    {
        SCOPED_TRACE(strIid);
        const tVoid* pAnswer = nullptr;
        EXPECT_EQ(pInterface->GetInterface(strIid, pAnswer), ERR_NOERROR);
        EXPECT_NE(pAnswer, nullptr);
    }
    const tVoid* pNone = nullptr;
    // An identifier the class does not implement has to be answered with an error, not with
    // success and a null pointer.
    EXPECT_EQ(pInterface->GetInterface("kernel.ant.services.vexo.iid", pNone), ERR_NO_INTERFACE);

    const IConfiguration& oConfiguration = *pService;
    const std::vector<std::pair<const char*, tStored>> vecEntries = {
        {"memory_pool_sizes", {"cString", "16,32,128,512,4096,65536"}},
        {"memory_pool_sizes/#__description",
         {"cString",
          "Specifies the size in bytes of each managed memory block. The memory manager allows "
          "users to define up to 16 different sizes of memory block.\nIt is recommended to list "
          "the size in ascending order.\nAnyway they will be sorted automatically if the order is "
          "not correct."}},
        {"memory_pool_elements", {"cString", "8192,8192,8192,8192,8192,2048"}},
        {"memory_pool_elements/#__description",
         {"cString", "Specifies the number of elements to be created in each assigned memory block."}},
        {"memory_pool_mode", {"tInt32", "1"}},
        {"memory_pool_mode/#__description",
         {"cString",
          "(0) disabled: The memory service will no longer manage the memory blocks. Instead the "
          "default new and delete operators will be used to allocate and deallocate the requested "
          "memory.(1) active: The Memory Manger allocates and frees the memory using the settings "
          "from memory_pool_sizes and memory_pool_elements.(2) statistic: The memory service runs "
          "in statistic mode. After a running configuration has been terminated, information on "
          "memory consumption are displayed on console view."}},
        {"memory_pool_mode/#__value_list_count", {"tUInt32", "3"}},
        {"memory_pool_mode/#__value_list_restricted", {"tBool", "true"}},
        {"memory_pool_mode/#__value_list_value_0", {"tInt32", "0"}},
        {"memory_pool_mode/#__value_list_name_0", {"cString", "disabled"}},
        {"memory_pool_mode/#__value_list_value_1", {"tInt32", "1"}},
        {"memory_pool_mode/#__value_list_name_1", {"cString", "active"}},
        {"memory_pool_mode/#__value_list_value_2", {"tInt32", "2"}},
        {"memory_pool_mode/#__value_list_name_2", {"cString", "statistic"}},
        {"#__description",
         {"cString", "Use this System Service to extend the VEXO System with pre-allocation Sample "
                     "Buffers."}},
        {"#__help_link",
         {"cString",
          "$(VEXO_DIR)/doc/vexo_html/page_memory_allocator_plugin.html#section_memory_allocator"}},
        {"#__service_default_runlevel", {"tInt32", "2"}},
    };
    // Each listed entry must match in both type name and text. An entry that is not in the table
    // goes unnoticed, so a new property has to be added there to be covered.
    for (const auto& oEntry : vecEntries)
    {
        SCOPED_TRACE(oEntry.first);
        EXPECT_EQ(stored(oConfiguration, oEntry.first), oEntry.second);
    }
    EXPECT_EQ(pService->GetAllocatorCount(), 0);
}

TEST(PoolSettingsTest, ParseListReadsNumbersBetweenSeparators)
{
    struct tCase
    {
        const char* strText;
        tInt nMaximum;
        std::vector<tInt> vecValues;
    };
    // The table fixes the corner cases: an empty item between two separators counts as 0, a
    // trailing separator adds nothing, blanks alone also separate, and a number too large for 32
    // bits is held at 2147483647 while parsing goes on with the next one.
    const tCase aCases[] = {
        {"16, 32;128/512", 42, {16, 32, 128, 512}},
        {"16,,32", 42, {16, 0, 32}},
        {"16 32", 42, {16, 32}},
        {"16,", 42, {16}},
        {" \t8\t/ 9 ", 42, {8, 9}},
        {"", 42, {}},
        {nullptr, 42, {}},
        {"1,2,3,4", 2, {1, 2}},
        // A character that is never passed fills the rest with zeros.
        {"16,x", 5, {16, 0, 0, 0, 0}},
        {"99999999999,7", 42, {2147483647, 7}},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strText != nullptr ? sCase.strText : "(null)");
        // The buffer is as long as the largest maximum in the table. It is filled with -1, a value
        // no case expects, so a slot that was counted but never written shows up.
        std::vector<tInt> vecValues(42, -1);
        const tInt nCount = ParseList(sCase.strText, vecValues.data(), sCase.nMaximum);
        // Cutting the buffer to the returned count lets one comparison check the count and the
        // values together.
        vecValues.resize(static_cast<std::size_t>(nCount));
        EXPECT_EQ(vecValues, sCase.vecValues);
    }
}

TEST(PoolSettingsTest, SortPoolInfoSortsPairsStablyBySize)
{
    std::vector<tInt> vecSizes = {4096, 16, 512, 16, 512, 1};
    std::vector<tInt> vecCounts = {1, 2, 3, 4, 5, 6};
    // Five of the six pairs are passed, so the last pair (1, 6) must stay at the end although 1 is
    // the smallest size. The counts show stability: the two 16s keep 2 before 4 and the two 512s
    // keep 3 before 5.
    SortPoolInfo(vecSizes.data(), vecCounts.data(), 5);
    EXPECT_EQ(vecSizes, (std::vector<tInt>{16, 16, 512, 512, 4096, 1}));
    EXPECT_EQ(vecCounts, (std::vector<tInt>{2, 4, 3, 5, 1, 6}));
}

TEST_F(MemoryAllocatorTest, TheDefaultPoolsRouteEachRequestBySize)
{
    cMemoryAllocator& oService = Start();
    ASSERT_EQ(Raise(), ERR_NOERROR);
    EXPECT_EQ(oService.GetAllocatorCount(), 6);
    std::vector<std::pair<tInt32, tInt32>> vecPools;
    for (const tAllocationInfo& sInfo : oService.GetPoolInfo())
    {
        vecPools.emplace_back(sInfo.nBlockSize, sInfo.nBlockCount);
    }
    EXPECT_EQ(vecPools, (std::vector<std::pair<tInt32, tInt32>>{
                            {16, 8192}, {32, 8192}, {128, 8192}, {512, 8192}, {4096, 8192}, {65536, 2048}}));
    struct tCase
    {
        std::size_t szSize;
        std::size_t nPool;
        tInt32 nBlocks;
        std::size_t szAllocated;
    };
    // A pool serves up to two thirds of the next block size, rounded up to a multiple of 8. For
    // the 16-byte pool that is 32 * 2 / 3 = 21.3, so 24: a request of 24 takes two 16-byte blocks,
    // while 25 takes one of 32. Likewise 2736 needs six blocks of 512 and 2737 moves on to 4096.
    // The last pool has no upper neighbour, so 200000 takes four blocks of 65536.
    for (const tCase& sCase : {tCase{24, 0, 2, 32}, tCase{25, 1, 1, 32}, tCase{88, 1, 3, 96},
                               tCase{89, 2, 1, 128}, tCase{2736, 3, 6, 3072}, tCase{2737, 4, 1, 4096},
                               tCase{43696, 4, 11, 45056}, tCase{43697, 5, 1, 65536},
                               tCase{200000, 5, 4, 262144}, tCase{0, 0, 0, 0}})
    {
        SCOPED_TRACE(sCase.szSize);
        // With pools a request for 0 bytes is refused, so it cannot go through Take(), which
        // expects success. In statistic mode the same request succeeds.
        if (sCase.szSize == 0)
        {
            tVoid* pMemory = nullptr;
            std::size_t szAllocated = 0;
            EXPECT_EQ(oService.Alloc(0, pMemory, szAllocated), ERR_MEMORY);
            continue;
        }
        tVoid* pMemory = Take(sCase.szSize, sCase.szAllocated);
        // The other five pools must stay at zero, which shows that a request is served from one
        // pool and not spread over several. The block is freed at the end of each pass, so the
        // next one starts from zeros again.
        std::vector<tInt32> vecExpected(6, 0);
        vecExpected[sCase.nPool] = sCase.nBlocks;
        EXPECT_EQ(UsedBlocks(), vecExpected);
        EXPECT_EQ(oService.Free(pMemory), ERR_NOERROR);
    }
    EXPECT_EQ(UsedBlocks(), std::vector<tInt32>(6, 0));
    EXPECT_EQ(Lower(), ERR_NOERROR);
    // With nothing outstanding, leaving the level removes the pools themselves and not just their
    // use.
    EXPECT_EQ(oService.GetAllocatorCount(), 0);
    EXPECT_TRUE(oService.GetPoolInfo().empty());
    EXPECT_TRUE(m_oLog.Messages(s_nWarning).empty());
}

TEST_F(MemoryAllocatorTest, ListsArePairedByPositionFirstAndSortedAfterwards)
{
    // Three sizes meet two counts, so 512 has no partner and is dropped. The pairs are (4096, 10)
    // and (16, 20), and sorting then swaps them as pairs. Sorting the sizes first would have given
    // 16 the count 10.
    cMemoryAllocator& oService = Start("4096, 16 ,512", "10,20");
    ASSERT_EQ(Raise(), ERR_NOERROR);
    std::vector<std::pair<tInt32, tInt32>> vecPools;
    for (const tAllocationInfo& sInfo : oService.GetPoolInfo())
    {
        vecPools.emplace_back(sInfo.nBlockSize, sInfo.nBlockCount);
    }
    EXPECT_EQ(vecPools, (std::vector<std::pair<tInt32, tInt32>>{{16, 20}, {4096, 10}}));
    // The 16-byte pool takes up to two thirds of 4096, rounded up to 8,
    // even when it has too few blocks for a request.
    tVoid* pSmall = Take(304, 304);
    tVoid* pNone = nullptr;
    std::size_t szAllocated = 0;
    // 2736 is still within the 16-byte pool's range but would need 171 of its 20 blocks. The
    // request fails instead of moving up to the 4096-byte pool, which has all its blocks free. One
    // byte more is routed there and succeeds.
    EXPECT_EQ(oService.Alloc(2736, pNone, szAllocated), ERR_MEMORY);
    tVoid* pLarge = Take(2737, 4096);
    // 304 / 16 = 19 blocks, and the refused request has taken none.
    EXPECT_EQ(UsedBlocks(), (std::vector<tInt32>{19, 1}));
    EXPECT_EQ(oService.Free(pSmall), ERR_NOERROR);
    EXPECT_EQ(oService.Free(pLarge), ERR_NOERROR);
}

TEST_F(MemoryAllocatorTest, ModesWithoutPoolsServeFromTheHeap)
{
    struct tCase
    {
        const char* strWhat;
        const char* strSizes;
        tInt32 nMode;
        tInt32 nCount;
        tUInt8 nLevel;
        const char* strLog;
    };
    // An empty size list leaves mode 1 without a single pool, and it then behaves and logs like
    // mode 0, as does a mode outside the value list. Statistic mode is told apart by a count of
    // -1.
    for (const tCase& sCase :
         {tCase{"disabled", nullptr, 0, 0, s_nWarning, "Memory pool is disabled"},
          tCase{"active without sizes", "", 1, 0, s_nWarning, "Memory pool is disabled"},
          tCase{"an unknown mode", nullptr, 7, 0, s_nWarning, "Memory pool is disabled"},
          tCase{"statistic", nullptr, 2, -1, s_nInfo, "Memory manager statistic activated"}})
    {
        SCOPED_TRACE(sCase.strWhat);
        // The capture is shared by all passes and the messages are compared as a whole, so those
        // of the pass before must go first. Anything logged at that level from Start() on counts.
        m_oLog.Clear();
        cMemoryAllocator& oService = Start(sCase.strSizes, nullptr, sCase.nMode);
        ASSERT_EQ(Raise(), ERR_NOERROR);
        EXPECT_EQ(oService.GetAllocatorCount(), sCase.nCount);
        EXPECT_EQ(m_oLog.Messages(sCase.nLevel), std::vector<std::string>{sCase.strLog});
        // The heap grants exactly 100; the default pools would have granted 128.
        tVoid* pMemory = Take(100, 100);
        EXPECT_EQ(oService.Free(pMemory), ERR_NOERROR);
        EXPECT_EQ(oService.Free(nullptr), ERR_NOERROR);
        EXPECT_EQ(Lower(), ERR_NOERROR);
        // The next pass replaces the service, so this one has to be taken down here.
        Service().SetState(IService::Deinitialized);
    }
}

TEST_F(MemoryAllocatorTest, TheStatisticPrintsEachSizeClassInUse)
{
    cMemoryAllocator& oService = Start(nullptr, nullptr, 2);
    ASSERT_EQ(Raise(), ERR_NOERROR);
    std::vector<tVoid*> vecMemory;
    for (int n = 0; n < 3; ++n)
    {
        vecMemory.push_back(Take(100, 100));
    }
    // Freeing one of three and taking it again adds a call but does not raise the peak: the class
    // [64..127] ends with 4 calls and at most 3 blocks in use at once.
    EXPECT_EQ(oService.Free(vecMemory.back()), ERR_NOERROR);
    vecMemory.back() = Take(100, 100);
    vecMemory.push_back(Take(1, 1));
    // 0 bytes are recorded but belong to no class.
    vecMemory.push_back(Take(0, 0));
    // Drops the activation message, so the comparison below sees the statistic lines alone.
    m_oLog.Clear();
    EXPECT_EQ(Lower(), ERR_NOERROR);
    EXPECT_EQ(m_oLog.Messages(s_nInfo),
              (std::vector<std::string>{
                  "VEXO Memory Service allocation statistic:",
                  "    Size range: [1..1]    Maximum concurrently used blocks: 1    Total allocation calls: 1",
                  "    Size range: [64..127]    Maximum concurrently used blocks: 3    Total "
                  "allocation calls: 4"}));
    // The statistic was emptied: memory of before is no longer counted, and
    // a statistic without allocations prints nothing.
    for (tVoid* pMemory : vecMemory)
    {
        EXPECT_EQ(oService.Free(pMemory), ERR_NOERROR);
    }
    m_oLog.Clear();
    ASSERT_EQ(Raise(), ERR_NOERROR);
    EXPECT_EQ(Lower(), ERR_NOERROR);
    EXPECT_TRUE(m_oLog.Messages(s_nInfo) == std::vector<std::string>{"Memory manager statistic activated"});
    // In contrast to pool mode, where the count drops to 0, leaving the level does not change the
    // -1 of statistic mode.
    EXPECT_EQ(oService.GetAllocatorCount(), -1);
}

TEST_F(MemoryAllocatorTest, BlocksOutstandingWhenTheLevelIsLeftKeepTheirPoolServing)
{
    cMemoryAllocator& oService = Start();
    ASSERT_EQ(Raise(), ERR_NOERROR);
    tVoid* pFirst = Take(500, 512);
    tVoid* pSecond = Take(500, 512);
    const tResult oLowered = Lower();
    // Leaving is refused while blocks are out, and the pools stay listed, the released ones
    // included; that is why the count is still 6.
    EXPECT_EQ(oLowered, ERR_INVALID_STATE);
    EXPECT_TRUE(contains(oLowered.GetDescription(), "There is still memory allocated"));
    EXPECT_EQ(m_oLog.Messages(s_nWarning),
              std::vector<std::string>{"There are still 2 blocks allocated in block allocator with "
                                       "block size 512, waiting for the memory to be released."});
    EXPECT_EQ(oService.GetAllocatorCount(), 6);
    // The idle pools are released, the one with blocks out serves on.
    tVoid* pMemory = nullptr;
    std::size_t szAllocated = 0;
    // 24 bytes still route to the 16-byte pool, which is already released. The request fails there
    // and falls back neither to the heap nor to the pool that is still alive.
    const tResult oReleased = oService.Alloc(24, pMemory, szAllocated);
    EXPECT_EQ(oReleased, ERR_INVALID_STATE);
    EXPECT_TRUE(contains(oReleased.GetDescription(), "Block allocator not initialized."));
    tVoid* pThird = Take(500, 512);
    for (tVoid* pBlock : {pFirst, pSecond, pThird})
    {
        EXPECT_EQ(oService.Free(pBlock), ERR_NOERROR);
    }
    m_oLog.Clear();
    // All three blocks are back, so the remaining pool can go without the warning about a forced
    // release.
    EXPECT_EQ(Service().SetState(IService::Deinitialized), ERR_NOERROR);
    EXPECT_TRUE(m_oLog.Messages(s_nWarning).empty());
    EXPECT_EQ(oService.GetAllocatorCount(), 0);
}

TEST_F(MemoryAllocatorTest, PoolsReleasedByForceKeepTheirMemoryForLateFrees)
{
    cMemoryAllocator& oService = Start("512", "4");
    ASSERT_EQ(Raise(), ERR_NOERROR);
    tVoid* pHeld = Take(500, 512);
    EXPECT_EQ(Lower(), ERR_INVALID_STATE);
    m_oLog.Clear();
    // Unlike Lower(), deinitialising does not wait: it succeeds with a block still out and merely
    // logs that it went ahead.
    EXPECT_EQ(Service().SetState(IService::Deinitialized), ERR_NOERROR);
    EXPECT_EQ(m_oLog.Messages(s_nWarning),
              std::vector<std::string>{"There are still 1 blocks allocated in block allocator with "
                                       "block size 512, freeing non the less."});
    EXPECT_EQ(oService.GetAllocatorCount(), 0);
    // Heap mode now, but the late free still goes to its pool, not to the
    // heap (the sanitizer build would report a free of memory that malloc
    // never gave).
    tVoid* pHeap = Take(500, 500);
    EXPECT_EQ(oService.Free(pHeld), ERR_NOERROR);
    EXPECT_EQ(oService.Free(pHeap), ERR_NOERROR);

    // A rise while the old pools' blocks are out: the new pools serve, the
    // old ones still take their memory back.
    EXPECT_EQ(Service().SetState(IService::Initialized), ERR_NOERROR);
    ASSERT_EQ(Raise(), ERR_NOERROR);
    tVoid* pOld = Take(500, 512);
    // A second rise without leaving the level in between replaces the pools while pOld is still
    // out.
    ASSERT_EQ(Raise(), ERR_NOERROR);
    tVoid* pNew = Take(500, 512);
    EXPECT_NE(pOld, pNew);
    EXPECT_EQ(oService.Free(pOld), ERR_NOERROR);
    // The one used block is pNew. Had the free of pOld been booked on the new pool, its count
    // would be wrong here.
    EXPECT_EQ(UsedBlocks(), std::vector<tInt32>{1});
    EXPECT_EQ(oService.Free(pNew), ERR_NOERROR);
    EXPECT_EQ(Lower(), ERR_NOERROR);
}

TEST_F(MemoryAllocatorTest, HeapMemoryFreedWhilePoolsExistGoesToTheHeap)
{
    cMemoryAllocator& oService = Start();
    // Before the rise the service serves from the heap.
    tVoid* pHeap = Take(64, 64);
    ASSERT_EQ(Raise(), ERR_NOERROR);
    // Free() has to go by where the memory came from, not by the current mode: 64 bytes would now
    // belong to a pool, yet this memory never did.
    EXPECT_EQ(oService.Free(pHeap), ERR_NOERROR);
    EXPECT_EQ(UsedBlocks(), std::vector<tInt32>(6, 0));
    EXPECT_TRUE(m_pHandling->Reports().empty());
}

TEST_F(MemoryAllocatorTest, PoolMemoryWithoutOwnerIsReportedAndLeftAlone)
{
    cMemoryAllocator& oService = Start("16", "8");
    ASSERT_EQ(Raise(), ERR_NOERROR);
    tVoid* pMemory = Take(16, 16);
    // The header lies directly in front of the memory handed out, so stepping back by one header
    // reaches it. Its pAllocator names the pool the block returns to.
    cBlockAllocator::tBlockHeader* pHeader = static_cast<cBlockAllocator::tBlockHeader*>(pMemory) - 1;
    cBlockAllocator* const pOwner = pHeader->pAllocator;
    pHeader->pAllocator = nullptr;
    const tResult oResult = oService.Free(pMemory);
    EXPECT_EQ(oResult, ERR_MEMORY);
    EXPECT_TRUE(contains(oResult.GetDescription(), "Corrupted block allocator info (0x"));
    const std::vector<tReport> vecReports = m_pHandling->Reports();
    // An ASSERT, because the lines below index the first report and must not run on an empty list.
    ASSERT_EQ(vecReports.size(), 1u);
    EXPECT_EQ(vecReports[0].strSource, "memory_service");
    EXPECT_EQ(vecReports[0].strCategory, "memory_error");
    EXPECT_EQ(vecReports[0].eAction, IErrorHandling::tAction::Abort);
    EXPECT_EQ(vecReports[0].nCode, code_of(ERR_MEMORY));
    EXPECT_TRUE(contains(vecReports[0].strDescription, "Corrupted block allocator info (0x"));
    // The refused free has changed nothing: the block still counts as used.
    EXPECT_EQ(UsedBlocks(), std::vector<tInt32>{1});
    // With the owner put back the block can be returned normally, so no block is outstanding when
    // the fixture takes the service down.
    pHeader->pAllocator = pOwner;
    EXPECT_EQ(oService.Free(pMemory), ERR_NOERROR);
    EXPECT_EQ(UsedBlocks(), std::vector<tInt32>{0});
}

TEST_F(MemoryAllocatorTest, ThePoolsNeverHandOutLessThanAsked)
{
    cMemoryAllocator& oService = Start();
    ASSERT_EQ(Raise(), ERR_NOERROR);
    struct tCase
    {
        std::size_t szSize;
        const char* strText;
    };
    // 2^31 is one more than a tInt32 can hold. 2^36 + 16 cut to 32 bits would be 16, and a single
    // small block would then be handed out for a huge request. 2147483647 passes the range check
    // but would need 32768 blocks of 65536 where the pool has 2048, hence the different message.
    for (const tCase& sCase :
         {tCase{(1ULL << 31), "Could not allocate 2147483648 bytes: the memory pools serve at most "
                              "2147483647 bytes per request."},
          tCase{(1ULL << 36) + 16, "Could not allocate 68719476752 bytes: the memory pools serve"},
          tCase{2147483647, "Could not allocate 2147483647 bytes in one whole piece"}})
    {
        SCOPED_TRACE(sCase.szSize);
        tVoid* pMemory = nullptr;
        std::size_t szAllocated = 0;
        const tResult oResult = oService.Alloc(sCase.szSize, pMemory, szAllocated);
        EXPECT_EQ(oResult, ERR_MEMORY);
        EXPECT_TRUE(contains(oResult.GetDescription(), sCase.strText)) << oResult.GetDescription();
        EXPECT_EQ(pMemory, nullptr);
        // A request that fails must not keep blocks it may have claimed on the way.
        EXPECT_EQ(UsedBlocks(), std::vector<tInt32>(6, 0));
    }
}

TEST_F(MemoryAllocatorTest, APoolThatCannotBeBuiltKeepsTheLevelFromBeingReached)
{
    // The second pool gets 0 blocks and cannot be built. The first one could be, but it is not
    // kept either: the rise fails as a whole and the count is 0.
    cMemoryAllocator& oService = Start("16,32", "8192,0");
    const tResult oResult = Raise();
    EXPECT_EQ(oResult, ERR_MEMORY);
    EXPECT_EQ(oService.GetAllocatorCount(), 0);
    EXPECT_TRUE(oService.GetPoolInfo().empty());
    // After the failed rise the service goes on from the heap, as the exact 100 shows; 16-byte
    // blocks would have given 112.
    tVoid* pMemory = Take(100, 100);
    EXPECT_EQ(oService.Free(pMemory), ERR_NOERROR);
}

TEST_F(MemoryAllocatorTest, ResetBuffersMakesEveryPoolOneFreeRun)
{
    cMemoryAllocator& oService = Start("16,512", "8,8");
    ASSERT_EQ(Raise(), ERR_NOERROR);
    // The pointers are dropped on purpose: the reset takes the blocks back without a Free(), and
    // memory handed out before it must not be used or freed afterwards.
    Take(16, 16);
    Take(500, 512);
    EXPECT_EQ(UsedBlocks(), (std::vector<tInt32>{1, 1}));
    EXPECT_EQ(oService.ResetBuffers(), ERR_NOERROR);
    EXPECT_EQ(UsedBlocks(), (std::vector<tInt32>{0, 0}));
    // After the reset nothing counts as outstanding, so the level can be left although neither
    // block was ever freed.
    EXPECT_EQ(Lower(), ERR_NOERROR);
}

} // namespace
} // namespace memory_test
