// The sink's item queue: a pop that runs out of time, the wake-up of a pop
// by a push that comes between its last try and its wait, arrival order,
// and pushes from several threads at once.
#include <vexoipcsdk/ipc_sample_sink/queue.h>

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace
{

using vexo::ipc::ant::detail::cQueue;
using vexo::ipc::ant::detail::tQueueItem;

tQueueItem trigger_of(tUInt64 nIndex)
{
    tQueueItem oItem;
    oItem.eKind = tQueueItem::Trigger;
    oItem.nStreamIndex = nIndex;
    return oItem;
}

class cEvent
{
public:
    void Set()
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        m_bSet = true;
        m_oSet.notify_all();
    }
    bool Wait()
    {
        std::unique_lock<std::mutex> oLock(m_oMutex);
        return m_oSet.wait_for(oLock, std::chrono::seconds(30), [this] { return m_bSet; });
    }

private:
    std::mutex m_oMutex;
    std::condition_variable m_oSet;
    bool m_bSet = false;
};

/// Pushes from another thread while the popper is between its last try and
/// its wait, and lets the popper go on once the item is in the queue: the
/// pusher's notification can then only reach the popper through the mutex.
class cHookedQueue : public cQueue
{
public:
    ~cHookedQueue() override
    {
        if (m_oPusher.joinable())
        {
            m_oPusher.join();
        }
    }

protected:
    tVoid BeforeWait() override
    {
        if (m_oPusher.joinable())
        {
            return;
        }
        m_oPusher = std::thread([this] { m_bPushed = Push(trigger_of(7)).IsOk(); });
        m_bPublished = m_oPublished.Wait();
    }

    tVoid AfterPublish() override { m_oPublished.Set(); }

public:
    std::thread m_oPusher;
    cEvent m_oPublished;
    std::atomic<bool> m_bPushed{false};
    bool m_bPublished = false;
};

TEST(QueueTest, APopOnAnEmptyQueueRunsOutOfTimeOnce)
{
    cQueue oQueue;
    tQueueItem oItem;
    EXPECT_EQ(oQueue.Pop(oItem), ERR_TIMEOUT);
    EXPECT_EQ(oQueue.GetTimeoutCount(), 1u);
}

TEST(QueueTest, APushBetweenTheLastTryAndTheWaitWakesThePop)
{
    cHookedQueue oQueue;
    tQueueItem oItem;
    ASSERT_EQ(oQueue.Pop(oItem), ERR_NOERROR);
    EXPECT_TRUE(oQueue.m_bPublished);
    EXPECT_EQ(oItem.eKind, tQueueItem::Trigger);
    EXPECT_EQ(oItem.nStreamIndex, 7u);
    // The wake-up came, not the end of the wait.
    EXPECT_EQ(oQueue.GetTimeoutCount(), 0u);
    oQueue.m_oPusher.join();
    EXPECT_TRUE(oQueue.m_bPushed);
}

TEST(QueueTest, ItemsOfDifferentStreamsComeOutInPushOrder)
{
    cQueue oQueue;
    const std::vector<tUInt64> vecIndices = {0, 1, 0, 2, 1};
    for (tUInt64 nIndex : vecIndices)
    {
        ASSERT_EQ(oQueue.Push(trigger_of(nIndex)), ERR_NOERROR);
    }
    for (tUInt64 nIndex : vecIndices)
    {
        tQueueItem oItem;
        ASSERT_EQ(oQueue.Pop(oItem), ERR_NOERROR);
        EXPECT_EQ(oItem.nStreamIndex, nIndex);
    }
    EXPECT_EQ(oQueue.GetTimeoutCount(), 0u);
}

TEST(QueueTest, PushesFromFourThreadsArriveWholeAndInTheOrderOfEachThread)
{
    constexpr tUInt64 s_nPerThread = 20000;
    constexpr tUInt64 s_nThreads = 4;
    cQueue oQueue;
    std::vector<std::thread> vecPushers;
    std::atomic<int> nFailed{0};
    for (tUInt64 nThread = 0; nThread < s_nThreads; ++nThread)
    {
        vecPushers.emplace_back([&, nThread] {
            for (tUInt64 nItem = 0; nItem < s_nPerThread; ++nItem)
            {
                if (oQueue.Push(trigger_of(nThread * s_nPerThread + nItem)).IsFailed())
                {
                    ++nFailed;
                }
            }
        });
    }
    std::vector<tUInt64> vecNext(s_nThreads, 0);
    tUInt64 nReceived = 0;
    // Time-outs are no failure while the pushers are slow; 300 in a row
    // (30 s) are.
    int nIdle = 0;
    while (nReceived < s_nThreads * s_nPerThread && nIdle < 300)
    {
        tQueueItem oItem;
        if (oQueue.Pop(oItem).IsFailed())
        {
            ++nIdle;
            continue;
        }
        nIdle = 0;
        const tUInt64 nThread = oItem.nStreamIndex / s_nPerThread;
        ASSERT_LT(nThread, s_nThreads);
        ASSERT_EQ(oItem.nStreamIndex % s_nPerThread, vecNext[nThread]);
        ++vecNext[nThread];
        ++nReceived;
    }
    for (std::thread& oPusher : vecPushers)
    {
        oPusher.join();
    }
    EXPECT_EQ(nFailed, 0);
    EXPECT_EQ(nReceived, s_nThreads * s_nPerThread);
}

} // namespace
