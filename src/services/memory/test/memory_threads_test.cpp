// Many threads allocating and freeing through the memory service while the
// main thread leaves and enters the streaming level over and over: pools
// are released, kept for memory still out and built anew under the
// threads' calls. No memory is handed out twice (each piece carries its
// owner's mark until it is freed), nothing is reported, and at the end
// every block is back. Runs kept in the threads' caches count as free
// wherever they are looked at, serve a request of another thread, and go
// back when their thread ends; a service may end before its threads.
#include <vexomemory/memory_allocator.h>

#include "support/memory_test_support.h"

#include <vexobase/configuration.h>

#include <vexo_dava/interfaces/service_intf.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <random>
#include <string>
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

/// A service with the given pools, at the streaming level.
struct tStartedService
{
    tStartedService(const char* strSizes, const char* strElements)
    {
        EXPECT_EQ(oRuntime.AddObject(pHandling, "error_handling"), ERR_NOERROR);
        vexo::base::ant::IConfiguration& oConfiguration = *pService;
        EXPECT_EQ(vexo::base::ant::set_property<vexo_util::cString>(
                      oConfiguration, "memory_pool_sizes", vexo_util::cString(strSizes)),
                  ERR_NOERROR);
        EXPECT_EQ(vexo::base::ant::set_property<vexo_util::cString>(
                      oConfiguration, "memory_pool_elements", vexo_util::cString(strElements)),
                  ERR_NOERROR);
        EXPECT_EQ(Service().SetState(IService::Initialized), ERR_NOERROR);
        EXPECT_EQ(pService->ServiceEvent(5, 3, 1, nullptr, 0), ERR_NOERROR);
    }

    ~tStartedService() { Service().SetState(IService::Deinitialized); }

    IService& Service() { return *pService; }

    std::vector<tInt32> UsedBlocks() const
    {
        std::vector<tInt32> vecUsed;
        for (const vexo::tAllocationInfo& sInfo : pService->GetPoolInfo())
        {
            vecUsed.push_back(sInfo.nUsedBlocks);
            EXPECT_EQ(sInfo.nUsedBlocks + sInfo.nFreeBlocks, sInfo.nBlockCount);
        }
        return vecUsed;
    }

    cLogCapture oLog;
    cInstalledRuntime oRuntime;
    object_ptr<cRecordingErrorHandling> pHandling = make_object_ptr<cRecordingErrorHandling>();
    object_ptr<cMemoryAllocator> pService = make_object_ptr<cMemoryAllocator>();
};

/// Runs @p fnWork on @p nThreads threads that start together.
template <typename WORK>
void on_threads(int nThreads, WORK fnWork)
{
    std::atomic<int> nReady{0};
    std::vector<std::thread> vecThreads;
    for (int nThread = 0; nThread < nThreads; ++nThread)
    {
        vecThreads.emplace_back(
            [&, nThread]
            {
                nReady.fetch_add(1);
                while (nReady.load() < nThreads)
                {
                    std::this_thread::yield();
                }
                fnWork(nThread);
            });
    }
    for (std::thread& oThread : vecThreads)
    {
        oThread.join();
    }
}

// Threads free their small runs into caches of their own; the counters, a
// request that needs the whole pool and the release of the level still see
// every block as free, and nothing is logged as out of memory.
TEST(MemoryThreadsTest, RunsFreedOnManyThreadsAreFreeForCountersAndForAFullPool)
{
    constexpr int s_nThreads = 8;
    tStartedService oStarted("512", "16");
    cMemoryAllocator& oService = *oStarted.pService;
    std::atomic<int> nFailed{0};
    on_threads(s_nThreads,
               [&](int)
               {
                   for (int nRound = 0; nRound < 100; ++nRound)
                   {
                       tVoid* aMemory[2] = {nullptr, nullptr};
                       std::size_t szAllocated = 0;
                       for (tVoid*& pMemory : aMemory)
                       {
                           if (oService.Alloc(500, pMemory, szAllocated).IsFailed() ||
                               szAllocated != 512)
                           {
                               nFailed.fetch_add(1);
                           }
                       }
                       for (tVoid* pMemory : aMemory)
                       {
                           if (oService.Free(pMemory).IsFailed())
                           {
                               nFailed.fetch_add(1);
                           }
                       }
                   }
               });
    EXPECT_EQ(nFailed.load(), 0);
    EXPECT_EQ(oStarted.UsedBlocks(), std::vector<tInt32>{0});

    // One run taken and given back on every thread.
    const auto fnAllocFree = [&](int)
    {
        tVoid* pMemory = nullptr;
        std::size_t szAllocated = 0;
        if (oService.Alloc(500, pMemory, szAllocated).IsFailed() || oService.Free(pMemory).IsFailed())
        {
            nFailed.fetch_add(1);
        }
    };
    // Kept again by this thread's cache and by the others', then asked for
    // whole: the kept runs go back first.
    on_threads(s_nThreads, fnAllocFree);
    EXPECT_EQ(nFailed.load(), 0);
    tVoid* pWhole = nullptr;
    std::size_t szWhole = 0;
    ASSERT_EQ(oService.Alloc(16 * 512, pWhole, szWhole), ERR_NOERROR);
    EXPECT_EQ(szWhole, 16u * 512u);
    EXPECT_EQ(oStarted.UsedBlocks(), std::vector<tInt32>{16});
    EXPECT_EQ(oService.Free(pWhole), ERR_NOERROR);
    EXPECT_TRUE(oStarted.oLog.Messages(vexo_util::log::Error).empty());

    on_threads(s_nThreads, fnAllocFree);
    oStarted.oLog.Clear();
    EXPECT_EQ(oService.ServiceEvent(5, 3, 8, nullptr, 0), ERR_NOERROR);
    EXPECT_TRUE(oStarted.oLog.Messages(vexo_util::log::Warning).empty());
    EXPECT_TRUE(oService.GetPoolInfo().empty());
    EXPECT_TRUE(oStarted.pHandling->Reports().empty());
}

// Memory handed out on one thread and freed on another: each piece is the
// only holder of its bytes while it is out, and a second free of a run a
// cache keeps is reported as memory without owner.
TEST(MemoryThreadsTest, MemoryFreedOnAnotherThreadIsHandedOutOnceAndASecondFreeIsReported)
{
    constexpr int s_nPairs = 4;
    constexpr int s_nPieces = 64;
    tStartedService oStarted("16,128", "4096,4096");
    cMemoryAllocator& oService = *oStarted.pService;
    std::atomic<int> nOverwritten{0};
    std::atomic<int> nFailed{0};
    on_threads(2 * s_nPairs,
               [&](int nThread)
               {
                   static std::mutex s_oMutex;
                   static std::vector<tPiece> s_vecHanded[s_nPairs];
                   const int nPair = nThread / 2;
                   std::mt19937 oRandom(static_cast<unsigned>(nThread) + 7);
                   for (int nRound = 0; nRound < 50; ++nRound)
                   {
                       std::vector<tPiece> vecPieces;
                       for (int n = 0; n < s_nPieces; ++n)
                       {
                           const std::size_t szSize = 1 + oRandom() % 300;
                           tVoid* pMemory = nullptr;
                           std::size_t szAllocated = 0;
                           if (oService.Alloc(szSize, pMemory, szAllocated).IsFailed())
                           {
                               nFailed.fetch_add(1);
                               continue;
                           }
                           const tUInt8 nMark = static_cast<tUInt8>(nThread * 31 + n);
                           std::memset(pMemory, nMark, szSize);
                           vecPieces.push_back({static_cast<tUInt8*>(pMemory), szSize, nMark});
                       }
                       {
                           // Swapped with what the partner left.
                           std::lock_guard<std::mutex> oLock(s_oMutex);
                           std::swap(vecPieces, s_vecHanded[nPair]);
                       }
                       for (const tPiece& sPiece : vecPieces)
                       {
                           if (!marked(sPiece))
                           {
                               nOverwritten.fetch_add(1);
                           }
                           if (oService.Free(sPiece.pMemory).IsFailed())
                           {
                               nFailed.fetch_add(1);
                           }
                       }
                   }
                   std::lock_guard<std::mutex> oLock(s_oMutex);
                   for (const tPiece& sPiece : s_vecHanded[nPair])
                   {
                       if (!marked(sPiece) || oService.Free(sPiece.pMemory).IsFailed())
                       {
                           nFailed.fetch_add(1);
                       }
                   }
                   s_vecHanded[nPair].clear();
               });
    EXPECT_EQ(nOverwritten.load(), 0);
    EXPECT_EQ(nFailed.load(), 0);
    EXPECT_EQ(oStarted.UsedBlocks(), (std::vector<tInt32>{0, 0}));
    EXPECT_TRUE(oStarted.pHandling->Reports().empty());

    tVoid* pMemory = nullptr;
    std::size_t szAllocated = 0;
    ASSERT_EQ(oService.Alloc(100, pMemory, szAllocated), ERR_NOERROR);
    ASSERT_EQ(oService.Free(pMemory), ERR_NOERROR);
    const tResult oSecond = oService.Free(pMemory);
    EXPECT_EQ(oSecond, ERR_MEMORY);
    EXPECT_NE(std::string(oSecond.GetDescription()).find("Corrupted block allocator info (0x"),
              std::string::npos);
    EXPECT_EQ(oStarted.pHandling->Reports().size(), 1u);
    EXPECT_EQ(oStarted.UsedBlocks(), (std::vector<tInt32>{0, 0}));
}

/// A service with the given pools, at the streaming level, in the runtime
/// that is installed.
object_ptr<cMemoryAllocator> started_service(const char* strSizes, const char* strElements)
{
    object_ptr<cMemoryAllocator> pService = make_object_ptr<cMemoryAllocator>();
    vexo::base::ant::IConfiguration& oConfiguration = *pService;
    EXPECT_EQ(vexo::base::ant::set_property<vexo_util::cString>(
                  oConfiguration, "memory_pool_sizes", vexo_util::cString(strSizes)),
              ERR_NOERROR);
    EXPECT_EQ(vexo::base::ant::set_property<vexo_util::cString>(
                  oConfiguration, "memory_pool_elements", vexo_util::cString(strElements)),
              ERR_NOERROR);
    IService& oService = *pService;
    EXPECT_EQ(oService.SetState(IService::Initialized), ERR_NOERROR);
    EXPECT_EQ(pService->ServiceEvent(5, 3, 1, nullptr, 0), ERR_NOERROR);
    return pService;
}

/// Waits until @p nCount reaches @p nValue.
void wait_for(const std::atomic<int>& nCount, int nValue)
{
    while (nCount.load() < nValue)
    {
        std::this_thread::yield();
    }
}

/// Allocates and frees a run of each size through @p oService, so that its
/// thread keeps them; the failures are counted in @p nFailed.
void keep_runs(cMemoryAllocator& oService, std::atomic<int>& nFailed)
{
    for (const std::size_t szSize : {16, 24, 100, 128, 16, 100})
    {
        tVoid* pMemory = nullptr;
        std::size_t szAllocated = 0;
        if (oService.Alloc(szSize, pMemory, szAllocated).IsFailed() || oService.Free(pMemory).IsFailed())
        {
            nFailed.fetch_add(1);
        }
    }
}

// Threads that live briefly, in waves, each handing what it allocated to a
// partner to free, while another thread leaves and enters the streaming
// level: what a thread keeps goes back when it ends, so at the end every
// block is back, nothing is handed out twice and nothing is reported.
TEST(MemoryThreadsTest, ThreadsThatEndGiveTheirRunsBackWhileTheLevelComesAndGoes)
{
    constexpr int s_nWaves = 24;
    constexpr int s_nPairs = 4;
    constexpr int s_nPieces = 24;
    tStartedService oStarted("16,128,1024", "4096,4096,1024");
    cMemoryAllocator& oService = *oStarted.pService;
    std::atomic<int> nOverwritten{0};
    std::atomic<int> nFailedFrees{0};
    std::atomic<bool> bWavesDone{false};
    std::thread oLevels(
        [&]
        {
            for (int nChange = 0; nChange < 10 || !bWavesDone.load(); ++nChange)
            {
                const tResult oLowered = oService.ServiceEvent(5, 3, 8, nullptr, 0);
                EXPECT_TRUE(oLowered == ERR_NOERROR || oLowered == ERR_INVALID_STATE);
                EXPECT_EQ(oService.ServiceEvent(5, 3, 1, nullptr, 0), ERR_NOERROR);
                oService.GetPoolInfo();
            }
        });
    for (int nWave = 0; nWave < s_nWaves; ++nWave)
    {
        std::vector<tPiece> aHanded[2 * s_nPairs];
        std::atomic<int> aReady[2 * s_nPairs] = {};
        on_threads(2 * s_nPairs,
                   [&](int nThread)
                   {
                       std::mt19937 oRandom(static_cast<unsigned>(nWave * 64 + nThread));
                       for (int n = 0; n < s_nPieces; ++n)
                       {
                           const std::size_t szSize = 1 + oRandom() % 1200;
                           tVoid* pMemory = nullptr;
                           std::size_t szAllocated = 0;
                           // Refusals are expected while pools come and go.
                           if (oService.Alloc(szSize, pMemory, szAllocated).IsOk())
                           {
                               const tUInt8 nMark = static_cast<tUInt8>(nThread * 31 + n);
                               std::memset(pMemory, nMark, szSize);
                               aHanded[nThread].push_back({static_cast<tUInt8*>(pMemory), szSize, nMark});
                           }
                       }
                       aReady[nThread].store(1);
                       const int nPartner = nThread ^ 1;
                       wait_for(aReady[nPartner], 1);
                       for (const tPiece& sPiece : aHanded[nPartner])
                       {
                           if (!marked(sPiece))
                           {
                               nOverwritten.fetch_add(1);
                           }
                           if (oService.Free(sPiece.pMemory).IsFailed())
                           {
                               nFailedFrees.fetch_add(1);
                           }
                       }
                   });
    }
    bWavesDone = true;
    oLevels.join();
    EXPECT_EQ(nOverwritten.load(), 0);
    EXPECT_EQ(nFailedFrees.load(), 0);
    EXPECT_EQ(oStarted.UsedBlocks(), (std::vector<tInt32>{0, 0, 0}));
    oStarted.oLog.Clear();
    EXPECT_EQ(oService.ServiceEvent(5, 3, 8, nullptr, 0), ERR_NOERROR);
    EXPECT_TRUE(oStarted.oLog.Messages(vexo_util::log::Warning).empty());
    EXPECT_TRUE(oStarted.pHandling->Reports().empty());
}

// A thread gives its kept runs back when it ends, also those that objects
// of the thread free as they go.
TEST(MemoryThreadsTest, AThreadThatEndsGivesItsKeptRunsBack)
{
    struct tHeldToTheEnd
    {
        cMemoryAllocator* pService = nullptr;
        tVoid* pMemory = nullptr;
        std::atomic<int>* pFailed = nullptr;

        ~tHeldToTheEnd()
        {
            if (pService != nullptr && pService->Free(pMemory).IsFailed())
            {
                pFailed->fetch_add(1);
            }
        }
    };
    tStartedService oStarted("16,128", "64,64");
    cMemoryAllocator& oService = *oStarted.pService;
    std::atomic<int> nFailed{0};
    std::thread(
        [&]
        {
            keep_runs(oService, nFailed);
            static thread_local tHeldToTheEnd t_sHeld;
            std::size_t szAllocated = 0;
            if (oService.Alloc(100, t_sHeld.pMemory, szAllocated).IsFailed())
            {
                nFailed.fetch_add(1);
                return;
            }
            t_sHeld.pFailed = &nFailed;
            t_sHeld.pService = &oService;
        })
        .join();
    EXPECT_EQ(nFailed.load(), 0);
    EXPECT_EQ(oStarted.UsedBlocks(), (std::vector<tInt32>{0, 0}));
    oStarted.oLog.Clear();
    EXPECT_EQ(oService.ServiceEvent(5, 3, 8, nullptr, 0), ERR_NOERROR);
    EXPECT_TRUE(oStarted.oLog.Messages(vexo_util::log::Warning).empty());
    EXPECT_TRUE(oStarted.pHandling->Reports().empty());
}

// A service that ends before the threads that kept its runs: those threads
// end, or go on with another service, without touching the one that ended.
TEST(MemoryThreadsTest, AServiceMayEndBeforeTheThreadsThatKeptItsRuns)
{
    constexpr int s_nThreads = 4;
    tStartedService oStarted("16,128", "64,64");
    object_ptr<cMemoryAllocator> pFirst = started_service("16,128", "64,64");
    cMemoryAllocator& oFirst = *pFirst;
    cMemoryAllocator& oSecond = *oStarted.pService;
    std::atomic<int> nFailed{0};
    std::atomic<int> nKept{0};
    std::atomic<int> nFirstGone{0};
    std::vector<std::thread> vecThreads;
    for (int nThread = 0; nThread < s_nThreads; ++nThread)
    {
        vecThreads.emplace_back(
            [&, nThread]
            {
                keep_runs(oFirst, nFailed);
                nKept.fetch_add(1);
                wait_for(nFirstGone, 1);
                if (nThread % 2 == 0)
                {
                    keep_runs(oSecond, nFailed);
                }
            });
    }
    wait_for(nKept, s_nThreads);
    static_cast<IService&>(oFirst).SetState(IService::Deinitialized);
    pFirst.Reset();
    nFirstGone.store(1);
    for (std::thread& oThread : vecThreads)
    {
        oThread.join();
    }
    EXPECT_EQ(nFailed.load(), 0);
    EXPECT_EQ(oStarted.UsedBlocks(), (std::vector<tInt32>{0, 0}));
    EXPECT_TRUE(oStarted.pHandling->Reports().empty());
}

} // namespace
} // namespace memory_test
