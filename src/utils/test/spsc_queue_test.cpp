#include <vexo_util/core/spsc_queue.h>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

using vexo_util::spsc_queue;

namespace
{

// Counts the live objects, so a test sees how many nodes the queue holds:
// every node carries exactly one item.
struct cCounted
{
    static int s_nLive;
    int nValue = 0;

    cCounted() { ++s_nLive; }
    explicit cCounted(int nValueIn) : nValue(nValueIn) { ++s_nLive; }
    cCounted(const cCounted& o) : nValue(o.nValue) { ++s_nLive; }
    cCounted& operator=(const cCounted&) = default;
    ~cCounted() { --s_nLive; }
};
int cCounted::s_nLive = 0;

} // namespace

TEST(SpscQueue, ItemsComeOutInPushOrderAndAnEmptyPopTouchesNothing)
{
    spsc_queue<int> oQueue;
    int nValue = 42;
    EXPECT_FALSE(oQueue.Pop(nValue));
    EXPECT_EQ(nValue, 42);
    EXPECT_EQ(oQueue.Front(), nullptr);
    EXPECT_TRUE(oQueue.LooksEmpty());
    for (int nItem = 0; nItem < 100; ++nItem)
    {
        oQueue.Push(int(nItem));
    }
    ASSERT_NE(oQueue.Front(), nullptr);
    EXPECT_EQ(*oQueue.Front(), 0);
    for (int nItem = 0; nItem < 100; ++nItem)
    {
        EXPECT_FALSE(oQueue.LooksEmpty());
        ASSERT_TRUE(oQueue.Pop(nValue));
        EXPECT_EQ(nValue, nItem);
    }
    EXPECT_TRUE(oQueue.LooksEmpty());
    EXPECT_FALSE(oQueue.Pop(nValue));
    EXPECT_EQ(nValue, 99);
}

TEST(SpscQueue, PoppedItemsMoveOutAndNodesAreReused)
{
    cCounted::s_nLive = 0;
    {
        spsc_queue<cCounted> oQueue;
        EXPECT_EQ(cCounted::s_nLive, 1);
        cCounted oOut;
        for (int nRound = 0; nRound < 3; ++nRound)
        {
            SCOPED_TRACE(nRound);
            for (int nItem = 0; nItem < 20; ++nItem)
            {
                oQueue.Push(cCounted(nItem));
            }
            // One node per item and the dummy; later rounds take the same.
            EXPECT_EQ(cCounted::s_nLive, 20 + 1 + 1);
            for (int nItem = 0; nItem < 20; ++nItem)
            {
                ASSERT_TRUE(oQueue.Pop(oOut));
                EXPECT_EQ(oOut.nValue, nItem);
            }
            EXPECT_EQ(cCounted::s_nLive, 20 + 1 + 1);
        }
    }
    EXPECT_EQ(cCounted::s_nLive, 0);

    // A popped item holds nothing in the queue any more.
    auto pShared = std::make_shared<int>(7);
    spsc_queue<std::shared_ptr<int>> oShared;
    oShared.Push(std::shared_ptr<int>(pShared));
    EXPECT_EQ(pShared.use_count(), 2);
    std::shared_ptr<int> pOut;
    ASSERT_TRUE(oShared.Pop(pOut));
    pOut.reset();
    EXPECT_EQ(pShared.use_count(), 1);
}

TEST(SpscQueue, DestructionReleasesQueuedItems)
{
    auto pShared = std::make_shared<int>(7);
    {
        spsc_queue<std::shared_ptr<int>> oQueue;
        for (int nItem = 0; nItem < 10; ++nItem)
        {
            oQueue.Push(std::shared_ptr<int>(pShared));
        }
        EXPECT_EQ(pShared.use_count(), 11);
    }
    EXPECT_EQ(pShared.use_count(), 1);
}

TEST(SpscQueue, AFillThatThrowsQueuesNothing)
{
    spsc_queue<int> oQueue;
    int nValue = 0;
    auto fnThrows = [](int&) { throw std::runtime_error("no"); };
    // A new queue has no spare node: the new one goes again.
    EXPECT_THROW(oQueue.PushFilled(fnThrows), std::runtime_error);
    EXPECT_FALSE(oQueue.Pop(nValue));
    // After a pop the old dummy is spare: it stays so.
    oQueue.Push(1);
    ASSERT_TRUE(oQueue.Pop(nValue));
    EXPECT_THROW(oQueue.PushFilled(fnThrows), std::runtime_error);
    EXPECT_FALSE(oQueue.Pop(nValue));
    oQueue.PushFilled([](int& nNodeItem) { nNodeItem = 5; });
    ASSERT_TRUE(oQueue.Pop(nValue));
    EXPECT_EQ(nValue, 5);
}

// One thread pushes while another pops: nothing lost, duplicated or
// reordered, and the item each pop sees is complete.
TEST(SpscQueue, OneProducerAndOneConsumerOnTwoThreads)
{
    struct tItem
    {
        tUInt64 nSequence;
        tUInt64 nCheck;
    };
    constexpr tUInt64 s_nItems = 200000;
    spsc_queue<tItem> oQueue;
    std::atomic<bool> bGo{false};
    std::thread oProducer([&] {
        while (!bGo.load())
        {
        }
        for (tUInt64 nSequence = 0; nSequence < s_nItems; ++nSequence)
        {
            oQueue.Push(tItem{nSequence, ~nSequence});
        }
    });
    bGo = true;
    tUInt64 nExpected = 0;
    tUInt64 nFaults = 0;
    tItem oItem{};
    while (nExpected < s_nItems)
    {
        if (!oQueue.Pop(oItem))
        {
            continue;
        }
        if (oItem.nSequence != nExpected || oItem.nCheck != ~nExpected)
        {
            ++nFaults;
        }
        ++nExpected;
    }
    oProducer.join();
    EXPECT_EQ(nFaults, 0u);
    EXPECT_FALSE(oQueue.Pop(oItem));
}
