// The graph walk lock: walks share it, a build or release has it alone, and
// walks that overlap without pause let a waiting writer in after at most the
// turns already under way (counted, never timed); a thread that walks or
// writes may walk again while a writer waits.
#include <vexocore/graph_walk_lock.h>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <shared_mutex>
#include <thread>
#include <vector>

namespace
{

using vexo::services::ant::cGraphWalkLock;

constexpr int s_nReaders = 4;
/// Reader turns after which a writer still waiting counts as starved.
constexpr long s_nStarvedTurns = 100000;

TEST(GraphWalkLockTest, OverlappingWalksLetAWaitingWriterInWithinTheTurnsUnderWay)
{
    cGraphWalkLock oLock;
    std::atomic<int> nActive{0};
    std::atomic<long> nTurns{0};
    std::atomic<long> nTurnsWhileWriterWaits{0};
    std::atomic<bool> bWriterIn{false};
    std::atomic<bool> bStop{false};

    std::vector<std::thread> vecReaders;
    for (int nReader = 0; nReader < s_nReaders; ++nReader)
    {
        vecReaders.emplace_back(
            [&]
            {
                while (!bStop.load())
                {
                    std::shared_lock<cGraphWalkLock> oWalk(oLock);
                    ++nActive;
                    ++nTurns;
                    if (oLock.WritersWaiting() > 0 && !bWriterIn.load())
                    {
                        ++nTurnsWhileWriterWaits;
                    }
                    // Handed over: this walk ends only while another one runs,
                    // so the walks overlap without pause until a writer waits.
                    while (nActive.load() < 2 && oLock.WritersWaiting() == 0 && !bStop.load())
                    {
                        std::this_thread::yield();
                    }
                    --nActive;
                }
            });
    }
    // The walks run and overlap before the writer comes.
    while (nTurns.load() < 1000)
    {
        std::this_thread::yield();
    }
    {
        std::unique_lock<cGraphWalkLock> oWrite(oLock);
        bWriterIn = true;
        EXPECT_EQ(nActive.load(), 0);
    }
    bStop = true;
    for (std::thread& oReader : vecReaders)
    {
        oReader.join();
    }
    // At most one turn of each reader was under way when the writer came.
    EXPECT_LE(nTurnsWhileWriterWaits.load(), s_nReaders);
    EXPECT_LT(nTurnsWhileWriterWaits.load(), s_nStarvedTurns);
}

TEST(GraphWalkLockTest, AWriterHasTheLockAloneAndWalksShareIt)
{
    cGraphWalkLock oLock;
    std::atomic<int> nInside{0};
    std::atomic<int> nOverlaps{0};
    std::atomic<int> nWriterMet{0};
    std::atomic<bool> bWriting{false};
    constexpr int s_nRounds = 2000;
    std::vector<std::thread> vecThreads;
    for (int nReader = 0; nReader < s_nReaders; ++nReader)
    {
        vecThreads.emplace_back(
            [&]
            {
                for (int n = 0; n < s_nRounds; ++n)
                {
                    std::shared_lock<cGraphWalkLock> oWalk(oLock);
                    if (++nInside > 1)
                    {
                        ++nOverlaps;
                    }
                    if (bWriting.load())
                    {
                        ++nWriterMet;
                    }
                    --nInside;
                }
            });
    }
    vecThreads.emplace_back(
        [&]
        {
            for (int n = 0; n < s_nRounds; ++n)
            {
                std::unique_lock<cGraphWalkLock> oWrite(oLock);
                bWriting = true;
                if (nInside.load() != 0)
                {
                    ++nWriterMet;
                }
                bWriting = false;
            }
        });
    for (std::thread& oThread : vecThreads)
    {
        oThread.join();
    }
    EXPECT_EQ(nWriterMet.load(), 0);
    EXPECT_EQ(nInside.load(), 0);
}

TEST(GraphWalkLockTest, AThreadThatWalksOrWritesWalksAgainWhileAWriterWaits)
{
    struct tCase
    {
        const char* strName;
        bool bOuterWrite;
    };
    const tCase aCases[] = {{"inside a walk", false}, {"inside a write", true}};
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strName);
        cGraphWalkLock oLock;
        std::atomic<bool> bWriterDone{false};
        std::unique_lock<cGraphWalkLock> oOuterWrite(oLock, std::defer_lock);
        std::shared_lock<cGraphWalkLock> oOuterWalk(oLock, std::defer_lock);
        if (sCase.bOuterWrite)
        {
            oOuterWrite.lock();
        }
        else
        {
            oOuterWalk.lock();
        }
        std::thread oWriter(
            [&]
            {
                std::unique_lock<cGraphWalkLock> oWrite(oLock);
                bWriterDone = true;
            });
        while (oLock.WritersWaiting() == 0)
        {
            std::this_thread::yield();
        }
        {
            // Would wait for the writer, which waits for this thread.
            std::shared_lock<cGraphWalkLock> oInner(oLock);
            EXPECT_FALSE(bWriterDone.load());
        }
        EXPECT_FALSE(bWriterDone.load());
        if (sCase.bOuterWrite)
        {
            oOuterWrite.unlock();
        }
        else
        {
            oOuterWalk.unlock();
        }
        oWriter.join();
        EXPECT_TRUE(bWriterDone.load());
        EXPECT_EQ(oLock.WritersWaiting(), 0u);
    }
}

} // namespace
