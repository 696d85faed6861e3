// Many threads taking pooled samples with buffers from the memory service's
// pools and releasing samples that other threads took, while the streaming
// level comes and goes under them: no sample or buffer is held twice (each
// carries its taker's mark until it is released), nothing is lost, and all
// counts balance at the end. And the pool shutting down while other threads
// still release their samples. The stock split over the processors is
// counted and emptied as one.
#include <vexosamplepool/sample_buffer_factory.h>
#include <vexosamplepool/sample_pool.h>

#include "support/sample_pool_test_support.h"

#include <vexomemory/memory_allocator.h>

#include <vexostreaming3/sample.h>

#include <vexobase/configuration.h>

#include <vexo_dava/interfaces/service_intf.h>
#include <vexo_dava/object_ptr_locked.h>

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <random>
#include <set>
#include <thread>
#include <vector>

namespace sample_pool_test
{
namespace
{

using vexo::dava::ant::IService;
using vexo::dava::ant::object_ptr_locked;
using vexo::dava::ant::object_ptr_shared_locked;
using vexo::services::ant::cMemoryAllocator;
using vexo::streaming::ant::ISample;
using vexo::streaming::ant::ISampleBuffer;
using vexo::streaming::ant::ISampleBufferFactory;
using vexo::system::ant::cSampleBufferFactory;
using vexo::system::ant::cSamplePool;
// The used count comes first and the cached count second, in the order in which usage_of returns
// them.
typedef std::pair<tUInt32, tUInt32> tUsage;

// Samples are created through the runtime by this class id while the counts are read from the
// pool's factory, so matching counts also show that the runtime draws on that pool.
constexpr const char* s_strSampleCID = "sample.streaming.vexo.cid";

/// A sample in flight between threads and the mark its bytes carry.
struct tMarked
{
    object_ptr<ISample> pSample;
    // The size asked for in WriteLock. carries expects the buffer to report exactly this size.
    tSize szSize;
    tUInt8 nMark;
};

// Locks the sample for reading and compares its whole buffer with the mark. A failed lock or a
// different size gives false just like a wrong byte, and the size is compared first so that the
// loop stays within the buffer. The lock ends on return, before the caller gives up the sample.
bool carries(const tMarked& sMarked)
{
    object_ptr_shared_locked<const ISampleBuffer> pBuffer;
    if (sMarked.pSample->Lock(pBuffer).IsFailed() || pBuffer->GetSize() != sMarked.szSize)
    {
        return false;
    }
    const tUInt8* pBytes = static_cast<const tUInt8*>(pBuffer->GetPtr());
    for (tSize n = 0; n < sMarked.szSize; ++n)
    {
        if (pBytes[n] != sMarked.nMark)
        {
            return false;
        }
    }
    return true;
}

// Sets a property as a string. A refusal marks the running test as failed but does not end it.
tVoid set_text(vexo::base::ant::IConfiguration& oConfiguration, const char* strName, const char* strValue)
{
    EXPECT_EQ(vexo::base::ant::set_property<vexo_util::cString>(oConfiguration, strName,
                                                                vexo_util::cString(strValue)),
              ERR_NOERROR);
}

// Eight threads run 1500 rounds each, 12000 in all. A round takes a sample, fills its buffer with
// a mark, enters its address in setHeld, checks the bytes of the entry at the front of the deque
// and strikes that address out again. An address that is already in the set was given out twice,
// and a wrong byte means that something else wrote to memory in use. The main thread sends events
// to the memory service meanwhile.
TEST(SamplePoolThreadsTest, SamplesTakenOnOneThreadAndReleasedOnAnother)
{
    constexpr int s_nThreads = 8;
    constexpr int s_nRounds = 1500;
    cLogCapture oLog;
    cInstalledRuntime oRuntime;
    const auto pMemory = make_object_ptr<cMemoryAllocator>();
    vexo::base::ant::IConfiguration& oMemoryConfiguration = *pMemory;
    set_text(oMemoryConfiguration, "memory_pool_sizes", "16,128,1024,4096");
    set_text(oMemoryConfiguration, "memory_pool_elements", "1024,1024,512,128");
    ASSERT_EQ(oRuntime.AddObject(pMemory, "memory"), ERR_NOERROR);
    IService& oMemoryService = *pMemory;
    // The memory service is registered, initialized and sent its first event before the pool
    // starts, and at the end it is shut down after the pool.
    ASSERT_EQ(oMemoryService.SetState(IService::Initialized), ERR_NOERROR);
    ASSERT_EQ(pMemory->ServiceEvent(5, 3, 1, nullptr, 0), ERR_NOERROR);

    const auto pPool = make_object_ptr<cSamplePool>();
    vexo::base::ant::IConfiguration& oPoolConfiguration = *pPool;
    ASSERT_EQ(vexo::base::ant::set_property<tUInt64>(oPoolConfiguration, "preallocation_count", 64),
              ERR_NOERROR);
    IService& oPoolService = *pPool;
    ASSERT_EQ(oPoolService.SetState(IService::Initialized), ERR_NOERROR);
    object_ptr<ISampleBufferFactory> pBuffers;
    {
        // The sample made here only to reach the buffer factory is released at the end of this
        // scope. If it were kept, the check for 0 used samples at the end would fail.
        object_ptr<IObject> pObject;
        ASSERT_EQ(oRuntime.Runtime().CreateInstance(s_strSampleCID, pObject, ""), ERR_NOERROR);
        ASSERT_EQ(object_ptr<ISample>(pObject)->GetSampleBufferFactory(pBuffers), ERR_NOERROR);
    }

    std::mutex oMutex;
    std::deque<tMarked> deqInFlight;
    // Holds addresses only and is guarded by oMutex together with the deque. It owns no reference,
    // so it keeps no sample from going back to the pool.
    std::set<const ISample*> setHeld;
    // The threads only count what goes wrong; the totals are judged after the join.
    std::atomic<int> nDoubled{0};
    std::atomic<int> nDamaged{0};
    std::atomic<int> nFailed{0};
    std::atomic<int> nDone{0};
    std::vector<std::thread> vecThreads;
    for (int nThread = 0; nThread < s_nThreads; ++nThread)
    {
        vecThreads.emplace_back(
            [&, nThread]
            {
                // The seeds are 7 to 14, so each thread draws the same sizes in every run and only
                // the interleaving changes.
                std::mt19937 oRandom(static_cast<unsigned>(nThread) + 7);
                // Threads start 29 apart and add one per round, so marks taken at about the same
                // time mostly differ. They are bytes and wrap from 255 to 0.
                tUInt8 nMark = static_cast<tUInt8>(nThread * 29);
                for (int nRound = 0; nRound < s_nRounds; ++nRound)
                {
                    object_ptr<IObject> pObject;
                    if (oRuntime.Runtime().CreateInstance(s_strSampleCID, pObject, "").IsFailed())
                    {
                        nFailed.fetch_add(1);
                        continue;
                    }
                    // The size is 1 to 3000: at least one byte to carry the mark, and below 4096,
                    // the largest entry in memory_pool_sizes.
                    tMarked sMarked{object_ptr<ISample>(pObject), 1 + oRandom() % 3000, ++nMark};
                    {
                        // The write lock ends with this scope, before carries asks for a read
                        // lock.
                        object_ptr_locked<ISampleBuffer> pBuffer;
                        // The memory service may be between its pools.
                        if (sMarked.pSample->WriteLock(pBuffer, sMarked.szSize).IsFailed())
                        {
                            // This is not counted in nFailed. The sample is released as the round
                            // ends and was not yet entered in setHeld, so nothing has to be
                            // undone.
                            continue;
                        }
                        std::memset(pBuffer->GetPtr(), sMarked.nMark, sMarked.szSize);
                    }
                    tMarked sOther;
                    {
                        std::lock_guard<std::mutex> oLock(oMutex);
                        // insert reports false when the address is already there, that is, when a
                        // sample was handed out while a thread still held it.
                        if (!setHeld.insert(sMarked.pSample.Get()).second)
                        {
                            nDoubled.fetch_add(1);
                        }
                        deqInFlight.push_back(std::move(sMarked));
                        sOther = std::move(deqInFlight.front());
                        deqInFlight.pop_front();
                    }
                    if (!carries(sOther))
                    {
                        nDamaged.fetch_add(1);
                    }
                    {
                        // The address is erased while this thread still refers to the sample. If
                        // the sample went back first, another thread could take it and find the
                        // old entry, which would be counted as a double.
                        std::lock_guard<std::mutex> oLock(oMutex);
                        setHeld.erase(sOther.pSample.Get());
                    }
                    // Released here, mostly not on the thread that took it.
                    sOther.pSample.Reset();
                }
                nDone.fetch_add(1);
            });
    }
    // The memory service's pools are released and built anew meanwhile.
    for (int nChange = 0; nChange < 30 && nDone.load() < s_nThreads; ++nChange)
    {
        const tResult oLowered = pMemory->ServiceEvent(5, 3, 8, nullptr, 0);
        // The event with 8 may be answered with ERR_INVALID_STATE while the threads work; the
        // event with 1 has to succeed after either answer.
        EXPECT_TRUE(oLowered == ERR_NOERROR || oLowered == ERR_INVALID_STATE);
        ASSERT_EQ(pMemory->ServiceEvent(5, 3, 1, nullptr, 0), ERR_NOERROR);
        std::this_thread::yield();
    }
    for (std::thread& oThread : vecThreads)
    {
        oThread.join();
    }
    EXPECT_EQ(nDoubled.load(), 0);
    EXPECT_EQ(nDamaged.load(), 0);
    EXPECT_EQ(nFailed.load(), 0);
    // Each round that pushes an entry also pops one under the same lock, so the deque ends as
    // empty as it began. It can be read without the mutex because the threads are joined.
    EXPECT_TRUE(deqInFlight.empty());

    const tUsage sSamples = usage_of(pPool->GetFactory());
    EXPECT_EQ(sSamples.first, 0u);
    // The stock holds at least the 64 preallocated samples and may have grown beyond them.
    EXPECT_GE(sSamples.second, 64u);
    EXPECT_EQ(usage_of(pBuffers).first, 0u);
    // Checked while the samples are still in the stock: a sample that waits there must not keep a
    // block of the memory service.
    for (const vexo::tAllocationInfo& sInfo : pMemory->GetPoolInfo())
    {
        EXPECT_EQ(sInfo.nUsedBlocks, 0);
    }
    pBuffers.Reset();
    EXPECT_EQ(oPoolService.SetState(IService::Deinitialized), ERR_NOERROR);
    // Read after the pool has shut down, so errors logged by its shutdown count too.
    EXPECT_TRUE(oLog.Messages(vexo_util::log::Error).empty());
    EXPECT_EQ(pMemory->ServiceEvent(5, 3, 8, nullptr, 0), ERR_NOERROR);
    EXPECT_EQ(oMemoryService.SetState(IService::Deinitialized), ERR_NOERROR);
}

// Samples released on many threads lie in the parts of the stock of those
// threads' processors: the counts add them up, and a stock that does not
// grow is empty only when every part of it is.
TEST(SamplePoolThreadsTest, AStockSpreadOverThreadsIsEmptyOnlyWhenEveryPartIs)
{
    constexpr int s_nThreads = 8;
    // Eight threads with three samples each need exactly 24, so the stock has no reserve.
    constexpr tUInt32 s_nStock = 24;
    cLogCapture oLog;
    cInstalledRuntime oRuntime;
    const auto pAllocator = make_object_ptr<cFakeAllocator>();
    ASSERT_EQ(oRuntime.AddObject(pAllocator, "memory"), ERR_NOERROR);
    const auto pPool = make_object_ptr<cSamplePool>();
    vexo::base::ant::IConfiguration& oConfiguration = *pPool;
    ASSERT_EQ(vexo::base::ant::set_property<tUInt64>(oConfiguration, "preallocation_count", s_nStock),
              ERR_NOERROR);
    // Without growth, a sample that lies in another part of the stock has to be found there, or
    // the creation fails.
    ASSERT_EQ(vexo::base::ant::set_property<tBool>(oConfiguration, "allocate_dynamically", false),
              ERR_NOERROR);
    IService& oPoolService = *pPool;
    ASSERT_EQ(oPoolService.SetState(IService::Initialized), ERR_NOERROR);

    std::atomic<int> nReady{0};
    std::atomic<int> nFailed{0};
    std::vector<std::thread> vecThreads;
    for (int nThread = 0; nThread < s_nThreads; ++nThread)
    {
        vecThreads.emplace_back(
            [&]
            {
                // Each thread counts itself and then waits for the others, so that all eight start
                // taking samples at about the same time.
                nReady.fetch_add(1);
                while (nReady.load() < s_nThreads)
                {
                    std::this_thread::yield();
                }
                for (int nRound = 0; nRound < 200; ++nRound)
                {
                    // The array is destroyed at the end of each round, which releases its three
                    // samples before the next round takes more. When a thread asks for its third,
                    // the others hold at most 21 and it holds two itself, so at least one of the
                    // 24 is free.
                    object_ptr<IObject> aObjects[3];
                    for (object_ptr<IObject>& pObject : aObjects)
                    {
                        // Eight threads with three each take all 24.
                        if (oRuntime.Runtime().CreateInstance(s_strSampleCID, pObject, "").IsFailed())
                        {
                            nFailed.fetch_add(1);
                        }
                    }
                }
            });
    }
    for (std::thread& oThread : vecThreads)
    {
        oThread.join();
    }
    EXPECT_EQ(nFailed.load(), 0);
    // The samples may now lie in several parts of the stock, yet the cached count has to be their
    // sum, 24.
    EXPECT_EQ(usage_of(pPool->GetFactory()), tUsage(0, s_nStock));

    std::set<const IObject*> setTaken;
    std::vector<object_ptr<IObject>> vecTaken;
    for (tUInt32 n = 0; n < s_nStock; ++n)
    {
        object_ptr<IObject> pObject;
        ASSERT_EQ(oRuntime.Runtime().CreateInstance(s_strSampleCID, pObject, ""), ERR_NOERROR);
        // A sample that lay in two parts of the stock would be handed out twice and show up here
        // as a repeated address.
        EXPECT_TRUE(setTaken.insert(pObject.Get()).second);
        vecTaken.push_back(pObject);
    }
    object_ptr<IObject> pNone;
    // The 25th request finds every part empty and reports ERR_EMPTY, as the stock may not grow.
    EXPECT_EQ(oRuntime.Runtime().CreateInstance(s_strSampleCID, pNone, ""), ERR_EMPTY);
    EXPECT_EQ(usage_of(pPool->GetFactory()), tUsage(s_nStock, 0));
    // Releases all 24 samples; setTaken keeps only their addresses and does not hold them back.
    vecTaken.clear();
    EXPECT_EQ(usage_of(pPool->GetFactory()), tUsage(0, s_nStock));
    EXPECT_EQ(oPoolService.SetState(IService::Deinitialized), ERR_NOERROR);
    cSampleBufferFactory::ClearMemoryManagerReferences();
}

// Six threads hold 40 samples each, 240 in all, and begin to release them when the main thread
// gives the sign and goes on to deinitialize and drop the pool. No counts are compared: the test
// passes when the shutdown reports success and all threads finish.
TEST(SamplePoolThreadsTest, ThePoolShutsDownWhileOtherThreadsReleaseTheirSamples)
{
    constexpr int s_nThreads = 6;
    constexpr int s_nPerThread = 40;
    cLogCapture oLog;
    cInstalledRuntime oRuntime;
    const auto pAllocator = make_object_ptr<cFakeAllocator>();
    ASSERT_EQ(oRuntime.AddObject(pAllocator, "memory"), ERR_NOERROR);
    auto pPool = make_object_ptr<cSamplePool>();
    IService& oPoolService = *pPool;
    ASSERT_EQ(oPoolService.SetState(IService::Initialized), ERR_NOERROR);

    // One list for each thread. After the start a thread touches only its own list, so the lists
    // need no lock.
    std::vector<std::vector<object_ptr<ISample>>> vecHeld(s_nThreads);
    for (std::vector<object_ptr<ISample>>& vecSamples : vecHeld)
    {
        for (int n = 0; n < s_nPerThread; ++n)
        {
            object_ptr<IObject> pObject;
            ASSERT_EQ(oRuntime.Runtime().CreateInstance(s_strSampleCID, pObject, ""), ERR_NOERROR);
            vecSamples.emplace_back(pObject);
            // Gives each sample a buffer of 64 bytes, so that buffers are released during the
            // shutdown too. The lock ends with this round of the loop, before any thread starts.
            object_ptr_locked<ISampleBuffer> pBuffer;
            ASSERT_EQ(vecSamples.back()->WriteLock(pBuffer, 64), ERR_NOERROR);
        }
    }
    std::mutex oMutex;
    std::condition_variable oChanged;
    bool bGo = false;
    std::vector<std::thread> vecThreads;
    for (int nThread = 0; nThread < s_nThreads; ++nThread)
    {
        vecThreads.emplace_back(
            [&, nThread]
            {
                {
                    std::unique_lock<std::mutex> oLock(oMutex);
                    // The flag is tested under the mutex, so a thread that arrives after
                    // notify_all does not wait for a signal that has already passed, and a
                    // spurious wake-up does not start it early.
                    oChanged.wait(oLock, [&] { return bGo; });
                }
                std::vector<object_ptr<ISample>>& vecSamples = vecHeld[nThread];
                while (!vecSamples.empty())
                {
                    // Releasing one sample at a time spreads the 40 releases over the shutdown.
                    vecSamples.pop_back();
                }
            });
    }
    {
        std::lock_guard<std::mutex> oLock(oMutex);
        bGo = true;
        oChanged.notify_all();
    }
    // Returns race the end of the factory: each sample goes to the stock
    // or, once the factory is gone, is deleted.
    EXPECT_EQ(oPoolService.SetState(IService::Deinitialized), ERR_NOERROR);
    // Drops the test's reference to the pool while threads may still be releasing samples.
    // oPoolService refers to the same object and must not be used from here on.
    pPool.Reset();
    for (std::thread& oThread : vecThreads)
    {
        oThread.join();
    }
    cSampleBufferFactory::ClearMemoryManagerReferences();
}

} // namespace
} // namespace sample_pool_test
