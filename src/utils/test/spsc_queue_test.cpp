#include <vexo_util/core/spsc_queue.h>

#include <gtest/gtest.h>

#include <atomic>
#include <deque>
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
            // One node per item (the first one the queue began with) and
            // the item popped into; later rounds take the same nodes.
            EXPECT_EQ(cCounted::s_nLive, 20 + 1);
            for (int nItem = 0; nItem < 20; ++nItem)
            {
                ASSERT_TRUE(oQueue.Pop(oOut));
                EXPECT_EQ(oOut.nValue, nItem);
            }
            EXPECT_EQ(cCounted::s_nLive, 20 + 1);
        }
        // Popped as fast as pushed, the items keep to one node.
        for (int nItem = 0; nItem < 50; ++nItem)
        {
            oQueue.Push(cCounted(nItem));
            ASSERT_TRUE(oQueue.Pop(oOut));
            EXPECT_EQ(oOut.nValue, nItem);
        }
        EXPECT_EQ(cCounted::s_nLive, 20 + 1);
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
    // Into the node the queue began with.
    EXPECT_THROW(oQueue.PushFilled(fnThrows), std::runtime_error);
    EXPECT_FALSE(oQueue.Pop(nValue));
    // Into a node behind a queued item: a new one, which goes again.
    oQueue.Push(1);
    EXPECT_THROW(oQueue.PushFilled(fnThrows), std::runtime_error);
    ASSERT_TRUE(oQueue.Pop(nValue));
    EXPECT_EQ(nValue, 1);
    EXPECT_FALSE(oQueue.Pop(nValue));
    // Into a spare node behind a queued item: it stays spare.
    oQueue.Push(2);
    oQueue.Push(3);
    ASSERT_TRUE(oQueue.Pop(nValue));
    ASSERT_TRUE(oQueue.Pop(nValue));
    oQueue.Push(4);
    EXPECT_THROW(oQueue.PushFilled(fnThrows), std::runtime_error);
    oQueue.PushFilled([](int& nNodeItem) { nNodeItem = 5; });
    ASSERT_TRUE(oQueue.Pop(nValue));
    EXPECT_EQ(nValue, 4);
    ASSERT_TRUE(oQueue.Pop(nValue));
    EXPECT_EQ(nValue, 5);
    EXPECT_FALSE(oQueue.Pop(nValue));
}

TEST(SpscQueue, AFillWithNothingQueuesNothingAndKeepsItsNode)
{
    cCounted::s_nLive = 0;
    {
        spsc_queue<cCounted> oQueue;
        auto fnNothing = [](cCounted&) { return false; };
        // The node the queue began with stays free, however often the
        // source has nothing.
        for (int nTry = 0; nTry < 3; ++nTry)
        {
            EXPECT_FALSE(oQueue.PushFilledIf(fnNothing));
            EXPECT_TRUE(oQueue.LooksEmpty());
            EXPECT_EQ(cCounted::s_nLive, 1);
        }
        EXPECT_TRUE(oQueue.PushFilledIf([](cCounted& oNodeItem) {
            oNodeItem.nValue = 1;
            return true;
        }));
        EXPECT_EQ(cCounted::s_nLive, 1) << "the free node took the item";
        // Behind a queued item without a spare node the new one stays as
        // the spare: one node more, however often the source has nothing.
        for (int nTry = 0; nTry < 3; ++nTry)
        {
            EXPECT_FALSE(oQueue.PushFilledIf(fnNothing));
            EXPECT_EQ(cCounted::s_nLive, 2);
        }
        oQueue.Push(cCounted(2));
        EXPECT_EQ(cCounted::s_nLive, 2) << "the kept node took the item";
        EXPECT_FALSE(oQueue.PushFilledIf(fnNothing));
        oQueue.Push(cCounted(3));
        cCounted oOut;
        for (int nExpected = 1; nExpected <= 3; ++nExpected)
        {
            ASSERT_TRUE(oQueue.Pop(oOut));
            EXPECT_EQ(oOut.nValue, nExpected);
        }
        EXPECT_FALSE(oQueue.Pop(oOut));
        // With spare nodes a fill with nothing takes none of them.
        const int nLive = cCounted::s_nLive;
        EXPECT_FALSE(oQueue.PushFilledIf(fnNothing));
        oQueue.Push(cCounted(4));
        oQueue.Push(cCounted(5));
        EXPECT_EQ(cCounted::s_nLive, nLive);
    }
    EXPECT_EQ(cCounted::s_nLive, 0);
}

TEST(SpscQueue, ATakeThatDeclinesLeavesTheItemQueued)
{
    spsc_queue<std::shared_ptr<int>> oQueue;
    EXPECT_FALSE(oQueue.PopIf([](std::shared_ptr<int>&) { return true; })) << "nothing to take";
    auto pFirst = std::make_shared<int>(1);
    oQueue.Push(std::shared_ptr<int>(pFirst));
    oQueue.Push(std::make_shared<int>(2));
    int nSeen = 0;
    EXPECT_FALSE(oQueue.PopIf([&nSeen](std::shared_ptr<int>& pNodeItem) {
        nSeen = *pNodeItem;
        return false;
    }));
    EXPECT_EQ(nSeen, 1);
    ASSERT_NE(oQueue.Front(), nullptr);
    EXPECT_EQ(**oQueue.Front(), 1);
    std::shared_ptr<int> pOut;
    EXPECT_TRUE(oQueue.PopIf([&pOut](std::shared_ptr<int>& pNodeItem) {
        pOut = std::move(pNodeItem);
        return true;
    }));
    EXPECT_EQ(pOut.get(), pFirst.get());
    pOut.reset();
    EXPECT_EQ(pFirst.use_count(), 1) << "the node keeps what was moved out of it no longer";
    ASSERT_TRUE(oQueue.Pop(pOut));
    EXPECT_EQ(*pOut, 2);
    EXPECT_TRUE(oQueue.LooksEmpty());
}

// Pushes, fills with nothing, pops and declined takes in every order of up
// to a few items against a plain deque: the items come out in push order
// whatever mix of nodes they went into.
TEST(SpscQueue, EveryMixOfPushesAndPopsKeepsPushOrder)
{
    enum tStep
    {
        Push,
        FillNothing,
        Pop,
        Decline
    };
    spsc_queue<int> oQueue;
    std::deque<int> oModel;
    int nNext = 0;
    // A fixed pseudo-random walk that often lets the queue run empty and
    // often lets it hold a few items.
    tUInt32 nState = 12345;
    for (int nStep = 0; nStep < 20000; ++nStep)
    {
        nState = nState * 1103515245u + 12345u;
        const tStep eStep = static_cast<tStep>((nState >> 16) % 4);
        SCOPED_TRACE(nStep);
        switch (eStep)
        {
        case Push:
            if (oModel.size() < 6)
            {
                oQueue.Push(int(nNext));
                oModel.push_back(nNext++);
            }
            break;
        case FillNothing:
            EXPECT_FALSE(oQueue.PushFilledIf([](int&) { return false; }));
            break;
        case Pop:
        {
            int nValue = -1;
            ASSERT_EQ(oQueue.Pop(nValue), !oModel.empty());
            if (!oModel.empty())
            {
                ASSERT_EQ(nValue, oModel.front());
                oModel.pop_front();
            }
            break;
        }
        case Decline:
        {
            int nSeen = -1;
            EXPECT_FALSE(oQueue.PopIf([&nSeen](int& nNodeItem) {
                nSeen = nNodeItem;
                return false;
            }));
            ASSERT_EQ(nSeen, oModel.empty() ? -1 : oModel.front());
            break;
        }
        }
        ASSERT_EQ(oQueue.LooksEmpty(), oModel.empty());
        ASSERT_EQ(oQueue.Front() == nullptr, oModel.empty());
        if (!oModel.empty())
        {
            ASSERT_EQ(*oQueue.Front(), oModel.front());
        }
    }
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

// The same across threads with sources that often have nothing and takes
// that often decline: declined items stay first, empty fills queue nothing.
TEST(SpscQueue, DecliningFillsAndTakesOnTwoThreads)
{
    constexpr tUInt64 s_nItems = 200000;
    spsc_queue<tUInt64> oQueue;
    std::atomic<bool> bProduced{false};
    std::thread oProducer([&] {
        tUInt64 nNext = 0;
        tUInt64 nTry = 0;
        while (nNext < s_nItems)
        {
            // Every third fill finds nothing.
            const bool bHasItem = ++nTry % 3 != 0;
            oQueue.PushFilledIf([&](tUInt64& nNodeItem) {
                if (!bHasItem)
                {
                    return false;
                }
                nNodeItem = nNext++;
                return true;
            });
        }
        bProduced = true;
    });
    tUInt64 nExpected = 0;
    tUInt64 nFaults = 0;
    tUInt64 nTry = 0;
    while (nExpected < s_nItems)
    {
        // A lost item would leave the queue empty for good.
        if (bProduced.load() && oQueue.LooksEmpty())
        {
            break;
        }
        const bool bTake = ++nTry % 2 == 0;
        oQueue.PopIf([&](tUInt64& nNodeItem) {
            if (nNodeItem != nExpected)
            {
                ++nFaults;
            }
            if (bTake)
            {
                ++nExpected;
            }
            return bTake;
        });
    }
    oProducer.join();
    EXPECT_EQ(nExpected, s_nItems);
    EXPECT_EQ(nFaults, 0u);
    EXPECT_TRUE(oQueue.LooksEmpty());
}
