// The retire guard: a writer waits for the reads that may still see the old
// object and no longer, and readers never see an object after it was
// deleted (the sanitizer builds report any such read).
#include <vexo_util/core/retire_guard.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

using vexo_util::cRetireGuard;

namespace
{

constexpr std::chrono::seconds s_oLimit(60);

TEST(RetireGuard, TheWriterWaitsForAReadThatBeganBeforeIt)
{
    cRetireGuard oGuard;
    std::mutex oMutex;
    std::condition_variable oChanged;
    bool bReading = false;
    bool bRelease = false;
    std::thread oReader(
        [&]
        {
            cRetireGuard::cReader oRead(oGuard);
            std::unique_lock<std::mutex> oLock(oMutex);
            bReading = true;
            oChanged.notify_all();
            oChanged.wait_for(oLock, s_oLimit, [&] { return bRelease; });
        });
    {
        std::unique_lock<std::mutex> oLock(oMutex);
        ASSERT_TRUE(oChanged.wait_for(oLock, s_oLimit, [&] { return bReading; }));
    }
    std::atomic<bool> bWaited{false};
    std::thread oWriter(
        [&]
        {
            oGuard.WaitForReaders();
            bWaited = true;
        });
    // The read is still open: the writer cannot have passed.
    EXPECT_FALSE(bWaited.load());
    {
        std::lock_guard<std::mutex> oLock(oMutex);
        bRelease = true;
        oChanged.notify_all();
    }
    oReader.join();
    oWriter.join();
    EXPECT_TRUE(bWaited.load());
}

TEST(RetireGuard, AWriterWithoutReadersDoesNotWait)
{
    cRetireGuard oGuard;
    for (int n = 0; n < 5; ++n)
    {
        oGuard.WaitForReaders();
        cRetireGuard::cReader oRead(oGuard);
    }
    oGuard.WaitForReaders();
}

struct tPublished
{
    explicit tPublished(int nValueIn) : nValue(nValueIn), nCheck(~nValueIn) {}
    int nValue;
    int nCheck;
};

// Readers keep reading the current object while a writer replaces and
// deletes it thousands of times.
TEST(RetireGuardStress, NoReaderSeesADeletedObject)
{
    constexpr int s_nReaders = 6;
    constexpr int s_nReplacements = 5000;
    cRetireGuard oGuard;
    std::atomic<tPublished*> pCurrent{new tPublished(0)};
    std::atomic<bool> bDone{false};
    std::atomic<int> nTorn{0};
    std::atomic<long> nReads{0};
    std::vector<std::thread> vecReaders;
    for (int n = 0; n < s_nReaders; ++n)
    {
        vecReaders.emplace_back(
            [&]
            {
                while (!bDone.load())
                {
                    cRetireGuard::cReader oRead(oGuard);
                    const tPublished* pObject = pCurrent.load();
                    if (pObject->nCheck != ~pObject->nValue)
                    {
                        nTorn.fetch_add(1);
                    }
                    nReads.fetch_add(1);
                }
            });
    }
    while (nReads.load() < s_nReaders)
    {
        std::this_thread::yield();
    }
    for (int n = 1; n <= s_nReplacements; ++n)
    {
        tPublished* pOld = pCurrent.exchange(new tPublished(n));
        oGuard.WaitForReaders();
        delete pOld;
    }
    bDone = true;
    for (std::thread& oReader : vecReaders)
    {
        oReader.join();
    }
    delete pCurrent.load();
    EXPECT_EQ(nTorn.load(), 0);
}

} // namespace
