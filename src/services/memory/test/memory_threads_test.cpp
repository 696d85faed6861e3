// Many threads allocating and freeing through the memory service while the
// main thread leaves and enters the streaming level over and over: pools
// are released, kept for memory still out and built anew under the
// threads' calls. No memory is handed out twice (each piece carries its
// owner's mark until it is freed), nothing is reported, and at the end
// every block is back.
#include <vexomemory/memory_allocator.h>

#include "support/memory_test_support.h"

#include <vexobase/configuration.h>

#include <vexo_dava/interfaces/service_intf.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <random>
#include <thread>
#include <vector>

namespace memory_test
{
namespace
{

using vexo::dava::ant::IService;
using vexo::services::ant::cMemoryAllocator;

struct tPiece
{
    tUInt8* pMemory;
    std::size_t szSize;
    tUInt8 nMark;
};

bool marked(const tPiece& sPiece)
{
    for (std::size_t n = 0; n < sPiece.szSize; ++n)
    {
        if (sPiece.pMemory[n] != sPiece.nMark)
        {
            return false;
        }
    }
    return true;
}

TEST(MemoryThreadsTest, ThreadsAllocateAndFreeWhileTheStreamingLevelComesAndGoes)
{
    constexpr int s_nThreads = 8;
    constexpr int s_nLevelChanges = 40;
    cLogCapture oLog;
    cInstalledRuntime oRuntime;
    auto pHandling = make_object_ptr<cRecordingErrorHandling>();
    ASSERT_EQ(oRuntime.AddObject(pHandling, "error_handling"), ERR_NOERROR);
    auto pService = make_object_ptr<cMemoryAllocator>();
    vexo::base::ant::IConfiguration& oConfiguration = *pService;
    ASSERT_EQ(vexo::base::ant::set_property<vexo_util::cString>(oConfiguration, "memory_pool_sizes",
                                                                vexo_util::cString("16,128,1024")),
              ERR_NOERROR);
    ASSERT_EQ(vexo::base::ant::set_property<vexo_util::cString>(
                  oConfiguration, "memory_pool_elements", vexo_util::cString("4096,4096,1024")),
              ERR_NOERROR);
    IService& oService = *pService;
    ASSERT_EQ(oService.SetState(IService::Initialized), ERR_NOERROR);
    ASSERT_EQ(pService->ServiceEvent(5, 3, 1, nullptr, 0), ERR_NOERROR);

    std::atomic<bool> bStop{false};
    std::atomic<int> nOverwritten{0};
    std::atomic<int> nFailedFrees{0};
    std::atomic<long> nAllocations{0};
    std::vector<std::thread> vecThreads;
    for (int nThread = 0; nThread < s_nThreads; ++nThread)
    {
        vecThreads.emplace_back(
            [&, nThread]
            {
                std::mt19937 oRandom(static_cast<unsigned>(nThread) + 1);
                std::vector<tPiece> vecHeld;
                tUInt8 nMark = static_cast<tUInt8>(nThread * 31);
                auto fnFree = [&](std::size_t szIndex)
                {
                    const tPiece sPiece = vecHeld[szIndex];
                    vecHeld.erase(vecHeld.begin() + static_cast<std::ptrdiff_t>(szIndex));
                    if (!marked(sPiece))
                    {
                        nOverwritten.fetch_add(1);
                    }
                    if (pService->Free(sPiece.pMemory).IsFailed())
                    {
                        nFailedFrees.fetch_add(1);
                    }
                };
                while (!bStop.load() || nAllocations.load() < 1000)
                {
                    if (vecHeld.size() < 16 && oRandom() % 3 != 0)
                    {
                        const std::size_t szSize = 1 + oRandom() % 1200;
                        tVoid* pMemory = nullptr;
                        std::size_t szAllocated = 0;
                        // Refusals are expected while pools come and go.
                        if (pService->Alloc(szSize, pMemory, szAllocated).IsOk())
                        {
                            ++nMark;
                            std::memset(pMemory, nMark, szSize);
                            vecHeld.push_back({static_cast<tUInt8*>(pMemory), szSize, nMark});
                            nAllocations.fetch_add(1);
                        }
                    }
                    else if (!vecHeld.empty())
                    {
                        fnFree(oRandom() % vecHeld.size());
                    }
                }
                while (!vecHeld.empty())
                {
                    fnFree(vecHeld.size() - 1);
                }
            });
    }
    for (int nChange = 0; nChange < s_nLevelChanges; ++nChange)
    {
        // Leaving waits for memory still out (ERR_INVALID_STATE); entering
        // releases by force and keeps what is still out.
        const tResult oLowered = pService->ServiceEvent(5, 3, 8, nullptr, 0);
        EXPECT_TRUE(oLowered == ERR_NOERROR || oLowered == ERR_INVALID_STATE);
        ASSERT_EQ(pService->ServiceEvent(5, 3, 1, nullptr, 0), ERR_NOERROR);
    }
    bStop = true;
    for (std::thread& oThread : vecThreads)
    {
        oThread.join();
    }
    EXPECT_EQ(nOverwritten.load(), 0);
    EXPECT_EQ(nFailedFrees.load(), 0);
    EXPECT_TRUE(pHandling->Reports().empty());
    for (const vexo::tAllocationInfo& sInfo : pService->GetPoolInfo())
    {
        EXPECT_EQ(sInfo.nUsedBlocks, 0);
        EXPECT_EQ(sInfo.nFreeBlocks, sInfo.nBlockCount);
    }
    // Everything is back: leaving releases every pool, kept ones included.
    oLog.Clear();
    EXPECT_EQ(pService->ServiceEvent(5, 3, 8, nullptr, 0), ERR_NOERROR);
    EXPECT_TRUE(oLog.Messages(vexo_util::log::Warning).empty());
    EXPECT_TRUE(pService->GetPoolInfo().empty());
    EXPECT_EQ(oService.SetState(IService::Deinitialized), ERR_NOERROR);
}

} // namespace
} // namespace memory_test
