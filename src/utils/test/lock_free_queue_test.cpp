#include <vexo_util/core/lock_free_queue.h>

#include "result_printer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <type_traits>
#include <vector>

using vexo_util::atomic_compare_exchange;
using vexo_util::free_list;
using vexo_util::lock_free_queue;
using vexo_util::tagged_ptr;

namespace
{

struct tDummy
{
    int nValue;
};

typedef tagged_ptr<tDummy> tDummyPtr;

tUInt64 WordOf(const tDummyPtr& oPtr)
{
    static_assert(sizeof(tDummyPtr) == sizeof(tUInt64), "a tagged pointer is one word");
    tUInt64 nWord = 0;
    std::memcpy(&nWord, static_cast<const void*>(&oPtr), sizeof(nWord));
    return nWord;
}

// Counts the live objects, so tests can see how many nodes a queue holds:
// every node carries exactly one item.
struct cCounted
{
    static int s_nLive;
    int nValue;

    cCounted() : nValue(0)
    {
        ++s_nLive;
    }
    cCounted(int nValueIn) : nValue(nValueIn)
    {
        ++s_nLive;
    }
    cCounted(const cCounted& o) : nValue(o.nValue)
    {
        ++s_nLive;
    }
    cCounted& operator=(const cCounted&) = default;
    ~cCounted()
    {
        --s_nLive;
    }
};
int cCounted::s_nLive = 0;

} // namespace

TEST(AtomicCompareExchange, StoresOnlyWhenExpectedMatches)
{
    struct tCase
    {
        tUInt64 nStart;
        tUInt64 nExpected;
        bool bSwapped;
        tUInt64 nAfter;
    };
    const tCase aCases[] = {
        {5, 5, true, 99},
        {5, 6, false, 5},
        {0, 0, true, 99},
        {0xFFFFFFFFFFFFFFFFULL, 0x7FFFFFFFFFFFFFFFULL, false, 0xFFFFFFFFFFFFFFFFULL},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.nStart);
        volatile tUInt64 nWord = oCase.nStart;
        EXPECT_EQ(atomic_compare_exchange<tUInt64>(&nWord, 99, oCase.nExpected), oCase.bSwapped);
        EXPECT_EQ(nWord, oCase.nAfter);
    }
}

TEST(TaggedPtr, DefaultIsTheZeroWord)
{
    tDummyPtr oPtr;
    EXPECT_EQ(WordOf(oPtr), 0u);
    EXPECT_EQ(oPtr.GetPtr(), nullptr);
    EXPECT_EQ(oPtr.GetTag(), 0);
    EXPECT_FALSE(oPtr);
}

TEST(TaggedPtr, PointerInLow48BitsTagInTop16)
{
    tDummy oDummy{};
    tDummyPtr oPtr(&oDummy, 0xBEEF);
    const tUInt64 nWord = WordOf(oPtr);
    EXPECT_EQ(nWord & tDummyPtr::s_nPtrMask, reinterpret_cast<tUInt64>(&oDummy));
    EXPECT_EQ(nWord >> 48, 0xBEEFu);
    EXPECT_EQ(oPtr.GetPtr(), &oDummy);
    EXPECT_EQ(oPtr.GetTag(), 0xBEEF);
    EXPECT_EQ(&oPtr->nValue, &oDummy.nValue);
    EXPECT_TRUE(oPtr);

    // The top 16 bits of the pointer give way to the tag.
    tDummy* pHigh = reinterpret_cast<tDummy*>(0xABCD000000001230ULL);
    oPtr.Set(pHigh, 7);
    EXPECT_EQ(WordOf(oPtr), 0x0007000000001230ULL);
    EXPECT_EQ(oPtr.GetPtr(), reinterpret_cast<tDummy*>(0x1230ULL));

    tDummyPtr oCopy(oPtr);
    EXPECT_EQ(WordOf(oCopy), WordOf(oPtr));
    tDummyPtr oAssigned;
    oAssigned = oPtr;
    EXPECT_EQ(WordOf(oAssigned), WordOf(oPtr));
    tDummyPtr oSet;
    oSet.Set(oPtr);
    EXPECT_EQ(WordOf(oSet), WordOf(oPtr));
}

TEST(TaggedPtr, EqualityComparesTheWholeWord)
{
    tDummy oA{}, oB{};
    EXPECT_TRUE(tDummyPtr(&oA, 1) == tDummyPtr(&oA, 1));
    EXPECT_FALSE(tDummyPtr(&oA, 1) == tDummyPtr(&oA, 2));
    EXPECT_FALSE(tDummyPtr(&oA, 1) == tDummyPtr(&oB, 1));
    // A null pointer with a tag is false, yet not the null word.
    tDummyPtr oNullTagged(nullptr, 5);
    EXPECT_FALSE(oNullTagged);
    EXPECT_FALSE(oNullTagged == tDummyPtr());
}

TEST(TaggedPtr, CompareAndSwapNeedsTheSameTag)
{
    tDummy oA{}, oB{};
    tDummyPtr oWord(&oA, 3);

    // Same pointer, stale tag: the exchange is refused (ABA).
    EXPECT_FALSE(oWord.CompareAndSwap(tDummyPtr(&oA, 2), &oB, 9));
    EXPECT_TRUE(oWord == tDummyPtr(&oA, 3));

    EXPECT_TRUE(oWord.CompareAndSwap(tDummyPtr(&oA, 3), &oB, 9));
    EXPECT_TRUE(oWord == tDummyPtr(&oB, 9));

    // The two-argument form takes the old tag plus one.
    tDummyPtr oOld(oWord);
    EXPECT_TRUE(oWord.CompareAndSwap(oOld, &oA));
    EXPECT_TRUE(oWord == tDummyPtr(&oA, 10));
    EXPECT_FALSE(oWord.CompareAndSwap(oOld, &oB));
    EXPECT_TRUE(oWord == tDummyPtr(&oA, 10));
}

TEST(TaggedPtr, TagWrapsAfter65536Exchanges)
{
    tDummy oA{}, oB{};
    tDummyPtr oWord(&oA, 0xFFFF);
    tDummyPtr oOld(oWord);
    ASSERT_TRUE(oWord.CompareAndSwap(oOld, &oA));
    EXPECT_EQ(oWord.GetTag(), 0);

    const tDummyPtr oStart(&oA, 1234);
    oWord = oStart;
    for (int nStep = 0; nStep < 65536; ++nStep)
    {
        tDummyPtr oCurrent(oWord);
        ASSERT_TRUE(oWord.CompareAndSwap(oCurrent, (nStep % 2) ? &oA : &oB));
        if (nStep < 65535)
        {
            ASSERT_FALSE(oWord.GetTag() == oStart.GetTag()) << nStep;
        }
    }
    EXPECT_TRUE(oWord == oStart);
}

TEST(FreeList, ReserveGrowthAndOrder)
{
    typedef lock_free_queue<int>::cNode tNode;

    free_list<tNode, int> oNoGrow(2, false);
    tNode* pFirst = oNoGrow.GetFreeNode();
    tNode* pSecond = oNoGrow.GetFreeNode();
    ASSERT_NE(pFirst, nullptr);
    ASSERT_NE(pSecond, nullptr);
    EXPECT_NE(pFirst, pSecond);
    EXPECT_EQ(oNoGrow.GetFreeNode(), nullptr);

    // A stack: the last node given back comes out first, its item reset.
    pFirst->m_oData = 11;
    pSecond->m_oData = 22;
    oNoGrow.AddFreeNode(pFirst);
    oNoGrow.AddFreeNode(pSecond);
    EXPECT_EQ(pSecond->m_oData, 0);
    EXPECT_EQ(oNoGrow.GetFreeNode(), pSecond);
    EXPECT_EQ(oNoGrow.GetFreeNode(), pFirst);
    EXPECT_EQ(oNoGrow.GetFreeNode(), nullptr);
    oNoGrow.AddFreeNode(pFirst);
    oNoGrow.AddFreeNode(pSecond);

    free_list<tNode, int> oGrow(0, true);
    tNode* pNew = oGrow.GetFreeNode();
    ASSERT_NE(pNew, nullptr);
    EXPECT_FALSE(pNew->m_pNext);
    EXPECT_EQ(pNew->m_oData, 0);
    oGrow.AddFreeNode(pNew);
    EXPECT_EQ(oGrow.GetFreeNode(), pNew);
    oGrow.AddFreeNode(pNew);
}

// A pusher that read the null link of the tail node and then stalled must
// not find the same word again once that node has been retired: its exchange
// would hang its own node onto the free stack, and that item would be lost.
TEST(FreeList, StaleLinkExchangeFailsOnARetiredNode)
{
    typedef lock_free_queue<int>::cNode tNode;
    free_list<tNode, int> oFree(0, false);
    tNode oPushed{};

    // A node as new as the first dummy of a queue; each cycle retires it
    // onto the empty stack, which leaves its link null again.
    tNode* pNode = new tNode();
    for (int nCycle = 0; nCycle < 4; ++nCycle)
    {
        SCOPED_TRACE(nCycle);
        const tagged_ptr<tNode> oSeenByPusher(pNode->m_pNext);
        ASSERT_FALSE(oSeenByPusher);
        oFree.AddFreeNode(pNode);
        ASSERT_FALSE(pNode->m_pNext.CompareAndSwap(oSeenByPusher, &oPushed));
        ASSERT_EQ(oFree.GetFreeNode(), pNode);
        EXPECT_EQ(oFree.GetFreeNode(), nullptr);
    }
    oFree.AddFreeNode(pNode);
}

TEST(LockFreeQueue, NewQueueIsEmpty)
{
    struct tCase
    {
        tUInt nReserve;
        bool bGrow;
    };
    const tCase aCases[] = {{0, true}, {0, false}, {4, false}, {4, true}};
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(testing::Message() << "reserve " << oCase.nReserve << " grow " << oCase.bGrow);
        lock_free_queue<int> oQueue(oCase.nReserve, oCase.bGrow);
        int nValue = 42;
        EXPECT_EQ(oQueue.Pop(&nValue), ERR_EMPTY);
        EXPECT_EQ(nValue, 42);
    }
}

TEST(LockFreeQueue, NullDestinationIsRefused)
{
    lock_free_queue<int> oQueue(0, true);
    EXPECT_EQ(oQueue.Pop(nullptr), ERR_POINTER);
    ASSERT_EQ(oQueue.Push(5), ERR_NOERROR);
    EXPECT_EQ(oQueue.Pop(nullptr), ERR_POINTER);
    int nValue = 0;
    EXPECT_EQ(oQueue.Pop(&nValue), ERR_NOERROR);
    EXPECT_EQ(nValue, 5);
}

TEST(LockFreeQueue, ItemsComeOutInPushOrder)
{
    lock_free_queue<int> oQueue(0, true);
    for (int nItem = 0; nItem < 100; ++nItem)
    {
        ASSERT_EQ(oQueue.Push(nItem), ERR_NOERROR);
    }
    for (int nItem = 0; nItem < 100; ++nItem)
    {
        int nValue = -1;
        ASSERT_EQ(oQueue.Pop(&nValue), ERR_NOERROR);
        EXPECT_EQ(nValue, nItem);
    }
    int nValue = -1;
    EXPECT_EQ(oQueue.Pop(&nValue), ERR_EMPTY);
}

// The popper's look ahead of a PopTaken: true while a taken item is left,
// false once the last one is out, whatever was pushed after the take, also
// across segment ends.
TEST(LockFreeQueue, HasTakenTellsWhetherATakenItemIsLeft)
{
    for (const bool bGrow : {true, false})
    {
        SCOPED_TRACE(bGrow ? "growing" : "fixed reserve");
        const int nItems = 1200;
        lock_free_queue<int> oQueue(bGrow ? 0 : nItems + 1, bGrow);
        EXPECT_FALSE(oQueue.HasTaken());
        EXPECT_FALSE(oQueue.TakePushed());
        EXPECT_FALSE(oQueue.HasTaken());
        for (const int nTaken : {1, 2, nItems})
        {
            SCOPED_TRACE(testing::Message() << nTaken << " taken");
            for (int nItem = 0; nItem < nTaken; ++nItem)
            {
                ASSERT_EQ(oQueue.Push(nItem), ERR_NOERROR);
            }
            EXPECT_FALSE(oQueue.HasTaken());
            ASSERT_TRUE(oQueue.TakePushed());
            ASSERT_EQ(oQueue.Push(-1), ERR_NOERROR);
            int nNext = 0;
            int nWrong = 0;
            while (oQueue.HasTaken())
            {
                ASSERT_TRUE(oQueue.PopTaken([&](int& nItem) { nWrong += nItem != nNext++; }));
            }
            EXPECT_EQ(nNext, nTaken);
            EXPECT_EQ(nWrong, 0);
            EXPECT_FALSE(oQueue.PopTaken([](int&) {}));
            // The one pushed after the take comes with the next.
            ASSERT_TRUE(oQueue.TakePushed());
            EXPECT_TRUE(oQueue.HasTaken());
            int nValue = 0;
            EXPECT_TRUE(oQueue.PopTaken([&nValue](int& nItem) { nValue = nItem; }));
            EXPECT_EQ(nValue, -1);
            EXPECT_FALSE(oQueue.HasTaken());
        }
    }
}

TEST(LockFreeQueue, HasTakenCountsWhatAPopTookWithoutLookingAtTheTail)
{
    for (const bool bGrow : {true, false})
    {
        SCOPED_TRACE(bGrow ? "growing" : "fixed reserve");
        lock_free_queue<int> oQueue(bGrow ? 0 : 8, bGrow);
        int nValue = -1;
        ASSERT_EQ(oQueue.Push(1), ERR_NOERROR);
        ASSERT_EQ(oQueue.Pop(&nValue), ERR_NOERROR);
        // The next pop finds 2 published without learning of 3; 3 was pushed
        // before it, so it counts as taken, and HasTaken must say so.
        ASSERT_EQ(oQueue.Push(2), ERR_NOERROR);
        ASSERT_EQ(oQueue.Push(3), ERR_NOERROR);
        ASSERT_EQ(oQueue.Pop(&nValue), ERR_NOERROR);
        EXPECT_EQ(nValue, 2);
        EXPECT_TRUE(oQueue.HasTaken());
        EXPECT_TRUE(oQueue.PopTaken([&nValue](int& nItem) { nValue = nItem; }));
        EXPECT_EQ(nValue, 3);
        EXPECT_FALSE(oQueue.HasTaken());
        EXPECT_FALSE(oQueue.PopTaken([](int&) {}));
    }
}

TEST(LockFreeQueue, PopTakenHandsOutOnlyWhatWasTakenBefore)
{
    for (const bool bGrow : {true, false})
    {
        SCOPED_TRACE(bGrow ? "growing" : "fixed reserve");
        lock_free_queue<int> oQueue(bGrow ? 0 : 8, bGrow);
        std::vector<int> vecSeen;
        auto fnTake = [&vecSeen](int& nItem) { vecSeen.push_back(nItem); };
        EXPECT_FALSE(oQueue.TakePushed());
        EXPECT_FALSE(oQueue.PopTaken(fnTake));

        ASSERT_EQ(oQueue.Push(1), ERR_NOERROR);
        ASSERT_EQ(oQueue.Push(2), ERR_NOERROR);
        ASSERT_TRUE(oQueue.TakePushed());
        // Pushed after the take: left for the next one.
        ASSERT_EQ(oQueue.Push(3), ERR_NOERROR);
        EXPECT_TRUE(oQueue.PopTaken(fnTake));
        EXPECT_TRUE(oQueue.TakePushed()); // what is taken already still counts
        EXPECT_TRUE(oQueue.PopTaken(fnTake));
        EXPECT_FALSE(oQueue.PopTaken(fnTake));
        EXPECT_EQ(vecSeen, std::vector<int>({1, 2}));

        // A plain pop takes the rest, and the two kinds of pop share one order.
        ASSERT_EQ(oQueue.Push(4), ERR_NOERROR);
        int nValue = -1;
        ASSERT_EQ(oQueue.Pop(&nValue), ERR_NOERROR);
        EXPECT_EQ(nValue, 3);
        EXPECT_TRUE(oQueue.PopTaken(fnTake));
        EXPECT_EQ(vecSeen, std::vector<int>({1, 2, 4}));
        EXPECT_FALSE(oQueue.TakePushed());
        EXPECT_EQ(oQueue.Pop(&nValue), ERR_EMPTY);

        // The nodes come back: a fixed reserve takes as many again.
        for (int nItem = 0; nItem < 8; ++nItem)
        {
            ASSERT_EQ(oQueue.Push(nItem), ERR_NOERROR);
        }
        ASSERT_TRUE(oQueue.TakePushed());
        int nTaken = 0;
        while (oQueue.PopTaken([](int&) {}))
        {
            ++nTaken;
        }
        EXPECT_EQ(nTaken, 8);
    }
}

// A writer and a reader that take turns, in batches short and long, within
// a segment and over its end: order kept, a push after the take waits for
// the next one, and the last popped copy stays referenced until the next pop.
TEST(LockFreeQueue, TakenBatchesInTurnsKeepOrderAndCopies)
{
    struct tCase
    {
        const char* strName;
        std::size_t nBatch;
        bool bPushDuringTake; // one more push before the batch's last pop
    };
    const tCase aCases[] = {
        {"1", 1, false},          {"7", 7, false},           {"8", 8, false},
        {"9", 9, false},          {"63", 63, false},         {"64", 64, false},
        {"200", 200, false},      {"1, push", 1, true},      {"8, push", 8, true},
        {"9, push", 9, true},     {"64, push", 64, true},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strName);
        lock_free_queue<std::shared_ptr<int>> oQueue(0, true);
        std::vector<std::shared_ptr<int>> vecItems;
        for (int nItem = 0; nItem < 2000; ++nItem)
        {
            vecItems.push_back(std::make_shared<int>(nItem));
        }
        std::size_t nNextPush = 0;
        std::size_t nNextPop = 0;
        while (nNextPop < vecItems.size())
        {
            for (std::size_t nPush = 0; nPush < oCase.nBatch && nNextPush < vecItems.size(); ++nPush)
            {
                ASSERT_EQ(oQueue.Push(vecItems[nNextPush++]), ERR_NOERROR);
            }
            ASSERT_TRUE(oQueue.TakePushed());
            const std::size_t nTaken = nNextPush - nNextPop;
            for (std::size_t nPop = 0; nPop < nTaken; ++nPop)
            {
                if (oCase.bPushDuringTake && nPop + 1 == nTaken && nNextPush < vecItems.size())
                {
                    ASSERT_EQ(oQueue.Push(vecItems[nNextPush++]), ERR_NOERROR);
                }
                ASSERT_TRUE(oQueue.HasTaken());
                std::shared_ptr<int> pOut;
                ASSERT_TRUE(oQueue.PopTaken([&pOut](std::shared_ptr<int>& pItem) { pOut = pItem; }));
                ASSERT_EQ(pOut, vecItems[nNextPop]) << "pop " << nNextPop;
                pOut.reset();
                // The queue's copy of the last one popped, none of the one before.
                ASSERT_EQ(vecItems[nNextPop].use_count(), 2) << "pop " << nNextPop;
                if (nNextPop > 0)
                {
                    ASSERT_EQ(vecItems[nNextPop - 1].use_count(), 1) << "pop " << nNextPop;
                }
                ++nNextPop;
            }
            EXPECT_FALSE(oQueue.HasTaken());
            EXPECT_FALSE(oQueue.PopTaken([](std::shared_ptr<int>&) {}));
            ASSERT_EQ(vecItems[nNextPop - 1].use_count(), 2);
        }
        std::shared_ptr<int> pOut;
        EXPECT_EQ(oQueue.Pop(&pOut), ERR_EMPTY);
    }
}

TEST(LockFreeQueue, FixedReserveLimitsQueuedItems)
{
    for (tUInt nReserve : {0u, 1u, 2u, 5u})
    {
        SCOPED_TRACE(nReserve);
        lock_free_queue<int> oQueue(nReserve, false);
        for (tUInt nItem = 0; nItem < nReserve; ++nItem)
        {
            ASSERT_EQ(oQueue.Push(static_cast<int>(nItem)), ERR_NOERROR);
        }
        EXPECT_EQ(oQueue.Push(100), ERR_MEMORY);
        EXPECT_EQ(oQueue.Push(101), ERR_MEMORY);

        int nValue = -1;
        if (nReserve == 0)
        {
            EXPECT_EQ(oQueue.Pop(&nValue), ERR_EMPTY);
            continue;
        }
        // The refused pushes left the queue as it was; a pop makes room
        // for exactly one more.
        ASSERT_EQ(oQueue.Pop(&nValue), ERR_NOERROR);
        EXPECT_EQ(nValue, 0);
        EXPECT_EQ(oQueue.Push(200), ERR_NOERROR);
        EXPECT_EQ(oQueue.Push(201), ERR_MEMORY);
        for (tUInt nItem = 1; nItem < nReserve; ++nItem)
        {
            ASSERT_EQ(oQueue.Pop(&nValue), ERR_NOERROR);
            EXPECT_EQ(nValue, static_cast<int>(nItem));
        }
        ASSERT_EQ(oQueue.Pop(&nValue), ERR_NOERROR);
        EXPECT_EQ(nValue, 200);
        EXPECT_EQ(oQueue.Pop(&nValue), ERR_EMPTY);
    }
}

// The reserve still bounds the queue once its tail has moved on to other
// segments (pops that stop short of the end) or wound back (pops that find
// the queue empty).
TEST(LockFreeQueue, FixedReserveHoldsAcrossSegmentsAndWindBacks)
{
    struct tCase
    {
        tUInt nReserve;
        bool bPopUntilEmpty;
    };
    const tCase aCases[] = {{50, false}, {50, true}, {130, false}, {1, true}};
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(testing::Message() << "reserve " << oCase.nReserve << " until empty " << oCase.bPopUntilEmpty);
        lock_free_queue<int> oQueue(oCase.nReserve, false);
        int nNext = 0;
        int nValue = -1;
        for (int nRound = 0; nRound < 12; ++nRound)
        {
            for (tUInt nItem = 0; nItem < oCase.nReserve; ++nItem)
            {
                ASSERT_EQ(oQueue.Push(nNext + static_cast<int>(nItem)), ERR_NOERROR);
            }
            for (tUInt nItem = 0; nItem < oCase.nReserve; ++nItem)
            {
                ASSERT_EQ(oQueue.Pop(&nValue), ERR_NOERROR);
                ASSERT_EQ(nValue, nNext++);
            }
            if (oCase.bPopUntilEmpty)
            {
                ASSERT_EQ(oQueue.Pop(&nValue), ERR_EMPTY);
            }
        }
        tUInt nPushed = 0;
        while (nPushed <= oCase.nReserve && oQueue.Push(static_cast<int>(nPushed)) == ERR_NOERROR)
        {
            ++nPushed;
        }
        EXPECT_EQ(nPushed, oCase.nReserve);
        for (tUInt nItem = 0; nItem < nPushed; ++nItem)
        {
            ASSERT_EQ(oQueue.Pop(&nValue), ERR_NOERROR);
            EXPECT_EQ(nValue, static_cast<int>(nItem));
        }
        EXPECT_EQ(oQueue.Pop(&nValue), ERR_EMPTY);
    }
}

TEST(LockFreeQueue, NodesCycleThroughASmallReserve)
{
    lock_free_queue<int> oQueue(2, false);
    int nNextPush = 0;
    int nNextPop = 0;
    ASSERT_EQ(oQueue.Push(nNextPush++), ERR_NOERROR);
    for (int nRound = 0; nRound < 1000; ++nRound)
    {
        ASSERT_EQ(oQueue.Push(nNextPush++), ERR_NOERROR);
        int nValue = -1;
        ASSERT_EQ(oQueue.Pop(&nValue), ERR_NOERROR);
        ASSERT_EQ(nValue, nNextPop++);
    }
    int nValue = -1;
    ASSERT_EQ(oQueue.Pop(&nValue), ERR_NOERROR);
    EXPECT_EQ(nValue, nNextPop);
    EXPECT_EQ(oQueue.Pop(&nValue), ERR_EMPTY);
}

TEST(LockFreeQueue, NodeCountAndReuse)
{
    cCounted::s_nLive = 0;
    {
        // Reserve n owns n + 1 nodes: the dummy comes on top.
        lock_free_queue<cCounted> oQueue(3, false);
        EXPECT_EQ(cCounted::s_nLive, 4);
    }
    EXPECT_EQ(cCounted::s_nLive, 0);

    {
        const int nItems = 50;
        lock_free_queue<cCounted> oQueue(0, true);
        EXPECT_EQ(cCounted::s_nLive, 1);
        cCounted oOut;
        for (int nRound = 0; nRound < 3; ++nRound)
        {
            SCOPED_TRACE(nRound);
            for (int nItem = 0; nItem < nItems; ++nItem)
            {
                ASSERT_EQ(oQueue.Push(cCounted(nItem)), ERR_NOERROR);
            }
            // Growth made exactly the nodes needed, and later rounds reuse
            // them instead of allocating more.
            EXPECT_EQ(cCounted::s_nLive, nItems + 1 + 1);
            for (int nItem = 0; nItem < nItems; ++nItem)
            {
                ASSERT_EQ(oQueue.Pop(&oOut), ERR_NOERROR);
                EXPECT_EQ(oOut.nValue, nItem);
            }
            EXPECT_EQ(oQueue.Pop(&oOut), ERR_EMPTY);
            EXPECT_EQ(cCounted::s_nLive, nItems + 1 + 1);
        }
    }
    EXPECT_EQ(cCounted::s_nLive, 0);
}

TEST(LockFreeQueue, PoppedItemStaysReferencedUntilTheNextPop)
{
    auto pFirst = std::make_shared<int>(1);
    auto pSecond = std::make_shared<int>(2);
    {
        lock_free_queue<std::shared_ptr<int>> oQueue(0, true);
        ASSERT_EQ(oQueue.Push(pFirst), ERR_NOERROR);
        ASSERT_EQ(oQueue.Push(pSecond), ERR_NOERROR);

        std::shared_ptr<int> pOut;
        ASSERT_EQ(oQueue.Pop(&pOut), ERR_NOERROR);
        EXPECT_EQ(pOut, pFirst);
        pOut.reset();
        // Its node is the dummy now and still holds a copy.
        EXPECT_EQ(pFirst.use_count(), 2);

        ASSERT_EQ(oQueue.Pop(&pOut), ERR_NOERROR);
        EXPECT_EQ(pOut, pSecond);
        EXPECT_EQ(pFirst.use_count(), 1);
        pOut.reset();
        EXPECT_EQ(pSecond.use_count(), 2);

        // A failing pop retires nothing.
        EXPECT_EQ(oQueue.Pop(&pOut), ERR_EMPTY);
        EXPECT_EQ(pSecond.use_count(), 2);
    }
    // Destroying the queue releases the dummy's copy.
    EXPECT_EQ(pSecond.use_count(), 1);
}

TEST(LockFreeQueue, DestructionReleasesQueuedItems)
{
    cCounted::s_nLive = 0;
    auto pShared = std::make_shared<int>(7);
    {
        lock_free_queue<cCounted> oCounted(2, true);
        lock_free_queue<std::shared_ptr<int>> oShared(2, true);
        for (int nItem = 0; nItem < 10; ++nItem)
        {
            ASSERT_EQ(oCounted.Push(cCounted(nItem)), ERR_NOERROR);
            ASSERT_EQ(oShared.Push(pShared), ERR_NOERROR);
        }
        EXPECT_EQ(pShared.use_count(), 11);
    }
    EXPECT_EQ(cCounted::s_nLive, 0);
    EXPECT_EQ(pShared.use_count(), 1);
}

// Several producers push concurrently while one consumer at a time pops.
// Each item names its producer and sequence number plus a check word, so a
// lost, duplicated, reordered or torn item is caught.
namespace
{

struct tStressItem
{
    tUInt32 nProducer;
    tUInt32 nSequence;
    tUInt64 nCheck;
};

tUInt64 CheckOf(tUInt32 nProducer, tUInt32 nSequence)
{
    return (static_cast<tUInt64>(nProducer) << 32 | nSequence) * 0x9E3779B97F4A7C15ULL + 1;
}

struct tStressCase
{
    const char* strName;
    tUInt32 nProducers;
    tUInt32 nConsumers; // more than one take turns under a mutex
    tUInt nReserve;
    bool bGrow;
    tUInt32 nItemsPerProducer;
    bool bBatches; // the consumer takes batches (TakePushed, PopTaken) as a stream's reader does
};

void PrintTo(const tStressCase& oCase, std::ostream* pStream)
{
    *pStream << oCase.strName;
}

// Ends the process when a stress run hangs (a broken queue can loop for
// good), so it fails at once instead of at the test runner's timeout.
class cWatchdog
{
public:
    explicit cWatchdog(std::chrono::seconds nDeadline)
        : m_oThread([this, nDeadline]() {
              std::unique_lock<std::mutex> oLock(m_oLock);
              if (!m_oDone.wait_for(oLock, nDeadline, [this]() { return m_bDone; }))
              {
                  std::fprintf(stderr, "lock-free queue stress run hung\n");
                  std::abort();
              }
          })
    {
    }

    ~cWatchdog()
    {
        {
            std::lock_guard<std::mutex> oGuard(m_oLock);
            m_bDone = true;
        }
        m_oDone.notify_one();
        m_oThread.join();
    }

private:
    std::mutex m_oLock;
    std::condition_variable m_oDone;
    bool m_bDone = false;
    std::thread m_oThread;
};

class LockFreeQueueStress : public testing::TestWithParam<tStressCase>
{
};

} // namespace

TEST_P(LockFreeQueueStress, NothingLostDuplicatedOrReordered)
{
    const tStressCase& oCase = GetParam();
    const tUInt64 nTotal = static_cast<tUInt64>(oCase.nProducers) * oCase.nItemsPerProducer;
    cWatchdog oWatchdog(std::chrono::seconds(60));
    lock_free_queue<tStressItem> oQueue(oCase.nReserve, oCase.bGrow);

    std::atomic<tUInt32> nReady{0};
    std::atomic<bool> bGo{false};
    std::atomic<bool> bStop{false};
    std::atomic<tUInt32> nProducersDone{0};

    std::mutex oPopLock;
    std::vector<tUInt32> oNextExpected(oCase.nProducers, 0);
    tUInt64 nReceived = 0;
    tUInt64 nFaults = 0;

    auto fnProduce = [&](tUInt32 nProducer) {
        ++nReady;
        while (!bGo.load())
        {
            std::this_thread::yield();
        }
        for (tUInt32 nSeq = 0; nSeq < oCase.nItemsPerProducer; ++nSeq)
        {
            const tStressItem oItem{nProducer, nSeq, CheckOf(nProducer, nSeq)};
            while (oQueue.Push(oItem) != ERR_NOERROR && !bStop.load())
            {
                // Only a fixed reserve refuses; wait for the consumer.
                std::this_thread::yield();
            }
        }
        ++nProducersDone;
    };

    auto fnConsume = [&]() {
        ++nReady;
        while (!bGo.load())
        {
            std::this_thread::yield();
        }
        // False once duplicates run on without end.
        auto fnCheck = [&](const tStressItem& oItem) {
            if (++nReceived > nTotal)
            {
                ++nFaults;
                bStop = true;
                return false;
            }
            if (oItem.nProducer >= oCase.nProducers || oItem.nCheck != CheckOf(oItem.nProducer, oItem.nSequence) ||
                oItem.nSequence != oNextExpected[oItem.nProducer])
            {
                ++nFaults;
                return true;
            }
            ++oNextExpected[oItem.nProducer];
            return true;
        };
        tStressItem oItem{};
        for (;;)
        {
            // Read before popping: an empty queue after all producers have
            // finished means every item has been taken.
            const bool bAllPushed = nProducersDone.load() == oCase.nProducers;
            std::lock_guard<std::mutex> oGuard(oPopLock);
            if (oCase.bBatches)
            {
                if (!oQueue.TakePushed())
                {
                    if (bAllPushed)
                    {
                        return;
                    }
                    continue;
                }
                bool bGoOn = true;
                // As a reader does: until nothing taken is left.
                while (bGoOn && oQueue.PopTaken([&](tStressItem& oTaken) { bGoOn = fnCheck(oTaken); }))
                {
                    bGoOn = bGoOn && oQueue.HasTaken();
                }
                if (bStop.load())
                {
                    return;
                }
                continue;
            }
            if (oQueue.Pop(&oItem) != ERR_NOERROR)
            {
                if (bAllPushed)
                {
                    return;
                }
                continue;
            }
            if (!fnCheck(oItem))
            {
                return;
            }
        }
    };

    std::vector<std::thread> oThreads;
    for (tUInt32 nConsumer = 0; nConsumer < oCase.nConsumers; ++nConsumer)
    {
        oThreads.emplace_back(fnConsume);
    }
    for (tUInt32 nProducer = 0; nProducer < oCase.nProducers; ++nProducer)
    {
        oThreads.emplace_back(fnProduce, nProducer);
    }
    while (nReady.load() != oCase.nProducers + oCase.nConsumers)
    {
        std::this_thread::yield();
    }
    bGo = true;
    for (std::thread& oThread : oThreads)
    {
        oThread.join();
    }

    EXPECT_EQ(nFaults, 0u);
    EXPECT_EQ(nReceived, nTotal);
    for (tUInt32 nProducer = 0; nProducer < oCase.nProducers; ++nProducer)
    {
        EXPECT_EQ(oNextExpected[nProducer], oCase.nItemsPerProducer) << "producer " << nProducer;
    }
    tStressItem oItem{};
    EXPECT_EQ(oQueue.Pop(&oItem), ERR_EMPTY);
}

INSTANTIATE_TEST_SUITE_P(Producers, LockFreeQueueStress,
                         testing::Values(tStressCase{"grow_2_producers", 2, 1, 0, true, 40000, false},
                                         tStressCase{"grow_4_producers", 4, 1, 0, true, 25000, false},
                                         tStressCase{"grow_8_producers", 8, 1, 0, true, 12500, false},
                                         tStressCase{"oversubscribed_32_producers", 32, 1, 0, true, 4000, false},
                                         tStressCase{"fixed_reserve_4_producers", 4, 1, 16, false, 25000, false},
                                         tStressCase{"two_serialised_consumers", 4, 2, 0, true, 25000, false},
                                         tStressCase{"batches_1_producer", 1, 1, 0, true, 100000, true},
                                         tStressCase{"batches_4_producers", 4, 1, 0, true, 25000, true},
                                         tStressCase{"batches_fixed_reserve_4_producers", 4, 1, 16, false, 25000,
                                                     true}),
                         [](const testing::TestParamInfo<tStressCase>& oInfo) { return oInfo.param.strName; });

// More items than a segment of slots holds, in bursts, so that pushes and pops
// run over segment ends in every phase; a fixed reserve as large as the
// burst cycles its nodes through the segments too.
TEST(LockFreeQueue, ItemsComeOutInOrderAcrossSegments)
{
    struct tCase
    {
        tUInt nReserve;
        bool bGrow;
        int nPushBurst;
        int nPopBurst;
    };
    const tCase aCases[] = {{0, true, 700, 300}, {0, true, 3000, 3000}, {1200, false, 1200, 500}, {2, false, 2, 1}};
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(testing::Message() << "reserve " << oCase.nReserve << " grow " << oCase.bGrow << " bursts "
                                        << oCase.nPushBurst << "/" << oCase.nPopBurst);
        lock_free_queue<int> oQueue(oCase.nReserve, oCase.bGrow);
        const int nItems = 6000;
        int nNextPush = 0;
        int nNextPop = 0;
        while (nNextPop < nItems)
        {
            for (int nPush = 0; nPush < oCase.nPushBurst && nNextPush < nItems; ++nPush)
            {
                if (oQueue.Push(nNextPush) != ERR_NOERROR)
                {
                    break;
                }
                ++nNextPush;
            }
            for (int nPop = 0; nPop < oCase.nPopBurst; ++nPop)
            {
                int nValue = -1;
                if (oQueue.Pop(&nValue) != ERR_NOERROR)
                {
                    break;
                }
                ASSERT_EQ(nValue, nNextPop);
                ++nNextPop;
            }
        }
        EXPECT_EQ(nNextPush, nItems);
        int nValue = -1;
        EXPECT_EQ(oQueue.Pop(&nValue), ERR_EMPTY);
    }
}

// The owner's word is the owner's alone: pushes, pops, takes, segment
// changes and wind-backs leave it as set, and it changes no item.
TEST(LockFreeQueue, OwnerWordIsLeftAlone)
{
    struct tCase
    {
        tUInt nReserve;
        bool bGrow;
    };
    const tCase aCases[] = {{0, true}, {300, false}};
    const tUInt64 nWord = 0xA5A5F00DC0DE5A5AULL;
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(testing::Message() << "reserve " << oCase.nReserve << " grow " << oCase.bGrow);
        lock_free_queue<int> oQueue(oCase.nReserve, oCase.bGrow);
        EXPECT_EQ(oQueue.OwnerWord().load(), 0u);
        oQueue.OwnerWord().store(nWord);
        int nNextPop = 0;
        int nNextPush = 0;
        // Bursts across segment ends, each drained by a take or by pops,
        // with an empty look (and a wind-back) between them.
        for (int nRound = 0; nRound < 12; ++nRound)
        {
            for (int nPush = 0; nPush < 50 + 17 * nRound; ++nPush)
            {
                ASSERT_EQ(oQueue.Push(nNextPush++), ERR_NOERROR);
            }
            if (nRound % 2 == 0)
            {
                ASSERT_TRUE(oQueue.TakePushed());
                while (oQueue.PopTaken([&nNextPop](int& nValue) { EXPECT_EQ(nValue, nNextPop++); }))
                {
                }
            }
            else
            {
                int nValue = -1;
                while (oQueue.Pop(&nValue) == ERR_NOERROR)
                {
                    EXPECT_EQ(nValue, nNextPop++);
                }
            }
            EXPECT_FALSE(oQueue.TakePushed());
            EXPECT_EQ(oQueue.OwnerWord().load(), nWord);
        }
        EXPECT_EQ(nNextPop, nNextPush);
    }
}

// Many items at once fill several segments. The nodes made stay bounded:
// once the rounds have been through the segments, they find a node in every
// slot they claim and make no more.
TEST(LockFreeQueue, LargeRoundsStopAllocating)
{
    cCounted::s_nLive = 0;
    {
        const int nItems = 2000;
        lock_free_queue<cCounted> oQueue(0, true);
        cCounted oOut;
        std::vector<int> vecLive;
        for (int nRound = 0; nRound < 8; ++nRound)
        {
            SCOPED_TRACE(nRound);
            for (int nItem = 0; nItem < nItems; ++nItem)
            {
                ASSERT_EQ(oQueue.Push(cCounted(nItem)), ERR_NOERROR);
            }
            for (int nItem = 0; nItem < nItems; ++nItem)
            {
                ASSERT_EQ(oQueue.Pop(&oOut), ERR_NOERROR);
                ASSERT_EQ(oOut.nValue, nItem);
            }
            EXPECT_EQ(oQueue.Pop(&oOut), ERR_EMPTY);
            vecLive.push_back(cCounted::s_nLive);
        }
        EXPECT_GE(vecLive.front(), nItems + 1 + 1);
        EXPECT_LE(vecLive.back(), 2 * nItems);
        EXPECT_EQ(vecLive[5], vecLive[7]);
        EXPECT_EQ(vecLive[6], vecLive[7]);
    }
    EXPECT_EQ(cCounted::s_nLive, 0);
}

// A fill that throws queues nothing; the slot it had claimed is passed and a
// fixed reserve gets its node back.
TEST(LockFreeQueue, AFillThatThrowsQueuesNothing)
{
    for (const bool bGrow : {true, false})
    {
        SCOPED_TRACE(bGrow ? "growing" : "fixed reserve");
        lock_free_queue<int> oQueue(bGrow ? 0 : 2, bGrow);
        auto fnThrows = [](int&) { throw std::runtime_error("fill failed"); };
        for (int nRound = 0; nRound < 3; ++nRound)
        {
            SCOPED_TRACE(nRound);
            ASSERT_EQ(oQueue.Push(10 + nRound), ERR_NOERROR);
            EXPECT_THROW(oQueue.PushFilled(fnThrows), std::runtime_error);
            int nValue = -1;
            ASSERT_EQ(oQueue.Pop(&nValue), ERR_NOERROR);
            EXPECT_EQ(nValue, 10 + nRound);
            EXPECT_THROW(oQueue.PushFilled(fnThrows), std::runtime_error);
            ASSERT_EQ(oQueue.PushFilled([](int& nNodeItem) { nNodeItem = 7; }), ERR_NOERROR);
            ASSERT_EQ(oQueue.Pop(&nValue), ERR_NOERROR);
            EXPECT_EQ(nValue, 7);
            EXPECT_EQ(oQueue.Pop(&nValue), ERR_EMPTY);
        }
    }
}

namespace
{

/// TryPushFilled, falling back to PushFilled as its callers do, over
/// several rounds of a growing queue: items made in place (int) and by
/// MakeItem (cCounted) come out whole, in order, once each. A false
/// claims nothing, and comes only where a segment ends.
template <typename ITEM>
void try_push_rounds()
{
    constexpr int nItems = 200;
    lock_free_queue<ITEM> oQueue(0, true);
    for (int nRound = 0; nRound < 3; ++nRound)
    {
        SCOPED_TRACE(nRound);
        int nRefused = 0;
        for (int nItem = 0; nItem < nItems; ++nItem)
        {
            auto fnFill = [nItem](ITEM& oNodeItem) noexcept { oNodeItem = ITEM(nItem); };
            if (!oQueue.TryPushFilled(fnFill))
            {
                ++nRefused;
                ASSERT_EQ(oQueue.PushFilled(fnFill), ERR_NOERROR);
            }
        }
        EXPECT_LE(nRefused, nItems / 60 + 1);
        for (int nItem = 0; nItem < nItems; ++nItem)
        {
            ITEM oOut{};
            ASSERT_EQ(oQueue.Pop(&oOut), ERR_NOERROR);
            EXPECT_EQ(static_cast<int>(oOut), nItem);
        }
        ITEM oOut{};
        EXPECT_EQ(oQueue.Pop(&oOut), ERR_EMPTY);
    }
}

struct tCountedItem : cCounted
{
    tCountedItem() = default;
    explicit tCountedItem(int nValueIn) : cCounted(nValueIn) {}
    explicit operator int() const { return nValue; }
};

} // namespace

TEST(LockFreeQueue, TryPushFilledQueuesWhereItClaimsAtOnce)
{
    static_assert(std::is_nothrow_default_constructible<int>::value, "made in place");
    static_assert(!std::is_nothrow_default_constructible<tCountedItem>::value, "made by MakeItem");
    {
        SCOPED_TRACE("int");
        try_push_rounds<int>();
    }
    {
        SCOPED_TRACE("counted");
        try_push_rounds<tCountedItem>();
    }
    EXPECT_EQ(cCounted::s_nLive, 0);
    // A fixed reserve's push always goes the long way: nothing is queued.
    lock_free_queue<int> oFixed(4, false);
    EXPECT_FALSE(oFixed.TryPushFilled([](int& nNodeItem) noexcept { nNodeItem = 1; }));
    int nOut = -1;
    EXPECT_EQ(oFixed.Pop(&nOut), ERR_EMPTY);
    ASSERT_EQ(oFixed.PushFilled([](int& nNodeItem) noexcept { nNodeItem = 2; }), ERR_NOERROR);
    ASSERT_EQ(oFixed.Pop(&nOut), ERR_NOERROR);
    EXPECT_EQ(nOut, 2);
}

namespace
{

// A push from a thread of its own whose fill waits until it is released
// (and then throws, with @p bThrow).
class cStalledPush
{
public:
    cStalledPush(lock_free_queue<int>& oQueue, int nItem, bool bThrow = false)
        : m_oThread([this, &oQueue, nItem, bThrow]() {
              try
              {
                  oQueue.PushFilled([this, nItem, bThrow](int& nNodeItem) {
                      std::unique_lock<std::mutex> oGuard(m_oLock);
                      m_bInside = true;
                      m_oChanged.notify_all();
                      m_oChanged.wait(oGuard, [this]() { return m_bRelease; });
                      if (bThrow)
                      {
                          throw std::runtime_error("fill failed");
                      }
                      nNodeItem = nItem;
                  });
              }
              catch (const std::runtime_error&)
              {
              }
          })
    {
        std::unique_lock<std::mutex> oGuard(m_oLock);
        m_oChanged.wait(oGuard, [this]() { return m_bInside; });
    }

    ~cStalledPush()
    {
        Finish();
    }

    /// Lets the fill end and waits until the push has returned.
    void Finish()
    {
        {
            std::lock_guard<std::mutex> oGuard(m_oLock);
            m_bRelease = true;
        }
        m_oChanged.notify_all();
        if (m_oThread.joinable())
        {
            m_oThread.join();
        }
    }

private:
    std::mutex m_oLock;
    std::condition_variable m_oChanged;
    bool m_bInside = false;
    bool m_bRelease = false;
    std::thread m_oThread;
};

} // namespace

// A pusher that stalls while it fills its node holds no one up: pushes after
// it are popped, through several segments, and its own item comes once it
// is in. Nothing is lost and the segment it held is used again.
TEST(LockFreeQueue, AStalledPushHoldsNoOneUp)
{
    for (const bool bGrow : {true, false})
    {
        SCOPED_TRACE(bGrow ? "growing" : "fixed reserve");
        cWatchdog oWatchdog(std::chrono::seconds(60));
        const int nOthers = 1500;
        lock_free_queue<int> oQueue(bGrow ? 0 : nOthers + 1, bGrow);
        cStalledPush oStalled(oQueue, -1);

        int nValue = 0;
        EXPECT_EQ(oQueue.Pop(&nValue), ERR_EMPTY);
        for (int nItem = 0; nItem < nOthers; ++nItem)
        {
            ASSERT_EQ(oQueue.Push(nItem), ERR_NOERROR);
        }
        for (int nItem = 0; nItem < nOthers; ++nItem)
        {
            ASSERT_EQ(oQueue.Pop(&nValue), ERR_NOERROR);
            ASSERT_EQ(nValue, nItem);
        }
        EXPECT_EQ(oQueue.Pop(&nValue), ERR_EMPTY);
        // A growing queue's push claims its slot before it fills the node;
        // a fixed reserve's fills first and has claimed nothing yet.
        EXPECT_EQ(oQueue.TakePushed(), bGrow);
        EXPECT_FALSE(oQueue.PopTaken([](int&) {}));

        oStalled.Finish();
        // Finished after the popper had found nothing taken left: it comes
        // with the next take, not with this one.
        EXPECT_FALSE(oQueue.PopTaken([](int&) {}));
        ASSERT_EQ(oQueue.Pop(&nValue), ERR_NOERROR);
        EXPECT_EQ(nValue, -1);
        EXPECT_EQ(oQueue.Pop(&nValue), ERR_EMPTY);

        for (int nItem = 0; nItem < 3 * nOthers; ++nItem)
        {
            ASSERT_EQ(oQueue.Push(nItem), ERR_NOERROR);
            ASSERT_EQ(oQueue.Pop(&nValue), ERR_NOERROR);
            ASSERT_EQ(nValue, nItem);
        }
        EXPECT_EQ(oQueue.Pop(&nValue), ERR_EMPTY);
    }
}

// A batch reader that has left a stalled push's cell behind reads that item
// first once it is in, before the cells after it, as long as the take's look
// at the tail counted it.
TEST(LockFreeQueue, ATakenCellLeftBehindComesFirstOnceItIsIn)
{
    cWatchdog oWatchdog(std::chrono::seconds(60));
    lock_free_queue<int> oQueue(0, true);
    cStalledPush oStalled(oQueue, -1);
    ASSERT_EQ(oQueue.Push(1), ERR_NOERROR);
    ASSERT_EQ(oQueue.Push(2), ERR_NOERROR);
    ASSERT_TRUE(oQueue.TakePushed());
    std::vector<int> vecRead;
    auto fnTake = [&vecRead](int& nItem) { vecRead.push_back(nItem); };
    // The stalled cell is passed and left for later.
    ASSERT_TRUE(oQueue.PopTaken(fnTake));
    oStalled.Finish();
    while (oQueue.PopTaken(fnTake))
    {
    }
    EXPECT_EQ(vecRead, (std::vector<int>{1, -1, 2}));
    int nValue = 0;
    EXPECT_EQ(oQueue.Pop(&nValue), ERR_EMPTY);
}

// A slot whose fill threw is claimed again in a later round; a push that
// stalls in it then must not be taken for the one that gave up, or its item
// would be passed and lost.
TEST(LockFreeQueue, ASlotGivenUpIsFreshInTheNextRound)
{
    cWatchdog oWatchdog(std::chrono::seconds(60));
    lock_free_queue<int> oQueue(0, true);
    auto fnThrows = [](int&) { throw std::runtime_error("fill failed"); };
    int nValue = 0;
    for (int nRound = 0; nRound < 4; ++nRound)
    {
        SCOPED_TRACE(nRound);
        if (nRound % 2 == 0)
        {
            EXPECT_THROW(oQueue.PushFilled(fnThrows), std::runtime_error);
        }
        else
        {
            // Given up only after the popper has left the slot for later.
            cStalledPush oThrowing(oQueue, -1, true);
            EXPECT_EQ(oQueue.Pop(&nValue), ERR_EMPTY);
            oThrowing.Finish();
        }
        // Passes the slot given up, finds the queue empty and starts the
        // slots again: the next push claims the same slot.
        EXPECT_EQ(oQueue.Pop(&nValue), ERR_EMPTY);
        {
            cStalledPush oStalled(oQueue, nRound);
            EXPECT_EQ(oQueue.Pop(&nValue), ERR_EMPTY);
            oStalled.Finish();
        }
        ASSERT_EQ(oQueue.Pop(&nValue), ERR_NOERROR);
        EXPECT_EQ(nValue, nRound);
        EXPECT_EQ(oQueue.Pop(&nValue), ERR_EMPTY);
    }
}

// Looks at a queue found empty cost one load until a push comes; whatever
// the popper last did (nothing yet, a pop, a batch, a wind back, a segment
// end passed), the next push is seen by the next look of either kind.
TEST(LockFreeQueue, APushAfterEmptyLooksIsSeen)
{
    // Around the ends of segments of 504 slots.
    const int aBefore[] = {0, 1, 2, 503, 504, 505, 1008};
    for (const bool bBatch : {false, true})
    {
        for (const int nBefore : aBefore)
        {
            SCOPED_TRACE(testing::Message() << (bBatch ? "batch" : "pop") << ", " << nBefore << " before");
            lock_free_queue<int> oQueue(0, true);
            int nValue = -1;
            for (int nRound = 0; nRound < 3; ++nRound)
            {
                for (int nItem = 0; nItem < nBefore; ++nItem)
                {
                    ASSERT_EQ(oQueue.Push(nItem), ERR_NOERROR);
                }
                for (int nItem = 0; nItem < nBefore; ++nItem)
                {
                    ASSERT_EQ(oQueue.Pop(&nValue), ERR_NOERROR);
                    ASSERT_EQ(nValue, nItem);
                }
                for (int nLook = 0; nLook < 3; ++nLook)
                {
                    EXPECT_EQ(oQueue.Pop(&nValue), ERR_EMPTY);
                    EXPECT_FALSE(oQueue.TakePushed());
                    EXPECT_FALSE(oQueue.PopTaken([](int&) {}));
                }
                ASSERT_EQ(oQueue.Push(-1), ERR_NOERROR);
                if (bBatch)
                {
                    ASSERT_TRUE(oQueue.TakePushed());
                    EXPECT_TRUE(oQueue.PopTaken([&nValue](int& nItem) { nValue = nItem; }));
                }
                else
                {
                    ASSERT_EQ(oQueue.Pop(&nValue), ERR_NOERROR);
                }
                EXPECT_EQ(nValue, -1);
                EXPECT_EQ(oQueue.Pop(&nValue), ERR_EMPTY);
                EXPECT_FALSE(oQueue.TakePushed());
            }
        }
    }
}

// The popper went past a slot whose push was still at work; once that push
// has returned, a push begun after it must not overtake it.
TEST(LockFreeQueue, APushThatReturnedComesBeforeOneBegunAfterIt)
{
    cWatchdog oWatchdog(std::chrono::seconds(60));
    lock_free_queue<int> oQueue(0, true);
    cStalledPush oStalled(oQueue, 1);
    ASSERT_EQ(oQueue.Push(2), ERR_NOERROR);
    int nValue = 0;
    ASSERT_EQ(oQueue.Pop(&nValue), ERR_NOERROR);
    EXPECT_EQ(nValue, 2);
    oStalled.Finish();
    ASSERT_EQ(oQueue.Push(3), ERR_NOERROR);
    ASSERT_EQ(oQueue.Pop(&nValue), ERR_NOERROR);
    EXPECT_EQ(nValue, 1);
    ASSERT_EQ(oQueue.Pop(&nValue), ERR_NOERROR);
    EXPECT_EQ(nValue, 3);
    EXPECT_EQ(oQueue.Pop(&nValue), ERR_EMPTY);
}

// One pusher keeps the queue just short of empty while the popper follows,
// so pushes meet the popper at every segment end, and now and then the
// queue runs dry and starts its segment again.
TEST(LockFreeQueue, PushesRacingPopsAtSegmentEnds)
{
    cWatchdog oWatchdog(std::chrono::seconds(60));
    lock_free_queue<int> oQueue(0, true);
    const int nItems = 20000;
    std::atomic<int> nPopped{0};
    std::thread oPusher([&]() {
        for (int nItem = 0; nItem < nItems; ++nItem)
        {
            while (nItem - nPopped.load() > 3)
            {
                std::this_thread::yield();
            }
            oQueue.Push(nItem);
        }
    });
    int nValue = -1;
    for (int nNext = 0; nNext < nItems;)
    {
        if (oQueue.Pop(&nValue) != ERR_NOERROR)
        {
            continue;
        }
        ASSERT_EQ(nValue, nNext);
        nPopped.store(++nNext);
    }
    oPusher.join();
    EXPECT_EQ(oQueue.Pop(&nValue), ERR_EMPTY);
}

namespace
{

// Counts live objects made on any thread.
struct cSharedCounted
{
    static std::atomic<int> s_nLive;
    int nValue;

    cSharedCounted() : nValue(0)
    {
        ++s_nLive;
    }
    cSharedCounted(int nValueIn) : nValue(nValueIn)
    {
        ++s_nLive;
    }
    cSharedCounted(const cSharedCounted& o) : nValue(o.nValue)
    {
        ++s_nLive;
    }
    cSharedCounted& operator=(const cSharedCounted&) = default;
    ~cSharedCounted()
    {
        --s_nLive;
    }
};
std::atomic<int> cSharedCounted::s_nLive{0};

} // namespace

// Rounds of many producers, each drained before the next: segments and nodes
// come back, and the nodes made stay bounded.
TEST(LockFreeQueue, SegmentsComeBackUnderManyProducers)
{
    cWatchdog oWatchdog(std::chrono::seconds(120));
    cSharedCounted::s_nLive = 0;
    {
        const int nProducers = 8;
        const int nItemsPerProducer = 3000;
        lock_free_queue<cSharedCounted> oQueue(0, true);
        for (int nRound = 0; nRound < 6; ++nRound)
        {
            SCOPED_TRACE(nRound);
            std::vector<std::thread> vecProducers;
            for (int nProducer = 0; nProducer < nProducers; ++nProducer)
            {
                vecProducers.emplace_back([&oQueue, nProducer]() {
                    for (int nItem = 0; nItem < nItemsPerProducer; ++nItem)
                    {
                        oQueue.Push(cSharedCounted(nProducer * nItemsPerProducer + nItem));
                    }
                });
            }
            // Pops while they push, then the rest.
            std::vector<int> vecNext(nProducers, 0);
            int nFaults = 0;
            cSharedCounted oOut;
            auto fnCheck = [&]() {
                const int nProducer = oOut.nValue / nItemsPerProducer;
                if (nProducer < 0 || nProducer >= nProducers ||
                    oOut.nValue % nItemsPerProducer != vecNext[nProducer])
                {
                    ++nFaults;
                    return;
                }
                ++vecNext[nProducer];
            };
            for (int nPop = 0; nPop < nProducers * nItemsPerProducer / 2;)
            {
                if (oQueue.Pop(&oOut) == ERR_NOERROR)
                {
                    fnCheck();
                    ++nPop;
                }
            }
            for (std::thread& oThread : vecProducers)
            {
                oThread.join();
            }
            while (oQueue.Pop(&oOut) == ERR_NOERROR)
            {
                fnCheck();
            }
            EXPECT_EQ(nFaults, 0);
            for (int nProducer = 0; nProducer < nProducers; ++nProducer)
            {
                EXPECT_EQ(vecNext[nProducer], nItemsPerProducer) << "producer " << nProducer;
            }
            // Nodes made stay bounded by what a round can hold at once.
            EXPECT_LE(cSharedCounted::s_nLive, 2 * nProducers * nItemsPerProducer);
        }
    }
    EXPECT_EQ(cSharedCounted::s_nLive, 0);
}

// A popped item's copy stays in the queue until the next successful pop,
// also when the place that held it is pushed to again meanwhile: after the
// queue ran dry and started again, and across segment ends (bursts of every
// length up to 70).
TEST(LockFreeQueue, APoppedCopyStaysUntilTheNextPopAcrossRounds)
{
    lock_free_queue<std::shared_ptr<int>> oQueue(0, true);
    std::vector<std::shared_ptr<int>> vecItems;
    for (int nItem = 0; nItem < 3000; ++nItem)
    {
        vecItems.push_back(std::make_shared<int>(nItem));
    }
    std::size_t nNextPush = 0;
    std::size_t nNextPop = 0;
    std::shared_ptr<int> pOut;
    for (std::size_t nBurst = 1; nNextPop < vecItems.size(); nBurst = nBurst % 70 + 1)
    {
        for (std::size_t nPush = 0; nPush < nBurst && nNextPush < vecItems.size(); ++nPush)
        {
            ASSERT_EQ(oQueue.Push(vecItems[nNextPush++]), ERR_NOERROR);
            if (nNextPop > 0)
            {
                ASSERT_EQ(vecItems[nNextPop - 1].use_count(), 2) << "after push " << nNextPush;
            }
        }
        while (oQueue.Pop(&pOut) == ERR_NOERROR)
        {
            ASSERT_EQ(pOut, vecItems[nNextPop]);
            pOut.reset();
            ASSERT_EQ(vecItems[nNextPop].use_count(), 2) << "pop " << nNextPop;
            if (nNextPop > 0)
            {
                ASSERT_EQ(vecItems[nNextPop - 1].use_count(), 1) << "pop " << nNextPop;
            }
            ++nNextPop;
        }
        // The empty pop retired nothing.
        ASSERT_EQ(vecItems[nNextPop - 1].use_count(), 2);
    }
    EXPECT_EQ(nNextPush, vecItems.size());
}

// A fill that throws keeps nothing of what it wrote, and the next push to
// the same place finds a value-initialised item again.
TEST(LockFreeQueue, AFillThatThrowsKeepsNothingItWrote)
{
    auto pShared = std::make_shared<int>(1);
    for (const bool bGrow : {true, false})
    {
        SCOPED_TRACE(bGrow ? "growing" : "fixed reserve");
        lock_free_queue<std::shared_ptr<int>> oQueue(bGrow ? 0 : 2, bGrow);
        for (int nRound = 0; nRound < 3; ++nRound)
        {
            SCOPED_TRACE(nRound);
            EXPECT_THROW(oQueue.PushFilled([&pShared](std::shared_ptr<int>& pNodeItem) {
                pNodeItem = pShared;
                throw std::runtime_error("fill failed");
            }),
                         std::runtime_error);
            EXPECT_EQ(pShared.use_count(), 1);
            // Passes what was given up and starts again where it was.
            std::shared_ptr<int> pOut;
            EXPECT_EQ(oQueue.Pop(&pOut), ERR_EMPTY);
            bool bFoundEmpty = false;
            ASSERT_EQ(oQueue.PushFilled([&bFoundEmpty](std::shared_ptr<int>& pNodeItem) {
                bFoundEmpty = !pNodeItem;
                pNodeItem = std::make_shared<int>(7);
            }),
                      ERR_NOERROR);
            EXPECT_TRUE(bFoundEmpty);
            ASSERT_EQ(oQueue.Pop(&pOut), ERR_NOERROR);
            EXPECT_EQ(*pOut, 7);
            EXPECT_EQ(oQueue.Pop(&pOut), ERR_EMPTY);
        }
    }
    EXPECT_EQ(pShared.use_count(), 1);
}

namespace
{

// Two lines' worth of words, each derived from the first: a torn item shows.
struct tWideItem
{
    tUInt64 aWords[15];
};

tWideItem WideItemOf(tUInt64 nValue)
{
    tWideItem oItem{};
    for (tUInt64 nWord = 0; nWord < 15; ++nWord)
    {
        oItem.aWords[nWord] = nValue * 0x9E3779B97F4A7C15ULL + nWord;
    }
    return oItem;
}

} // namespace

// Items larger than a cache line arrive whole and in order per producer
// while several producers push at once.
TEST(LockFreeQueue, WideItemsArriveWhole)
{
    cWatchdog oWatchdog(std::chrono::seconds(60));
    const tUInt64 nProducers = 4;
    const tUInt64 nItemsPerProducer = 20000;
    lock_free_queue<tWideItem> oQueue(0, true);
    std::vector<std::thread> vecProducers;
    for (tUInt64 nProducer = 0; nProducer < nProducers; ++nProducer)
    {
        vecProducers.emplace_back([&oQueue, nProducer]() {
            for (tUInt64 nItem = 0; nItem < nItemsPerProducer; ++nItem)
            {
                oQueue.Push(WideItemOf(nProducer * nItemsPerProducer + nItem));
            }
        });
    }
    std::vector<tUInt64> vecNext(nProducers, 0);
    tUInt64 nFaults = 0;
    tWideItem oItem{};
    for (tUInt64 nPopped = 0; nPopped < nProducers * nItemsPerProducer;)
    {
        if (oQueue.Pop(&oItem) != ERR_NOERROR)
        {
            continue;
        }
        ++nPopped;
        // The multiplier's inverse modulo 2^64 gives the value back.
        const tUInt64 nValue = oItem.aWords[0] * 0xF1DE83E19937733DULL;
        const tUInt64 nProducer = nValue / nItemsPerProducer;
        const tWideItem oExpected = WideItemOf(nValue);
        if (nProducer >= nProducers || std::memcmp(&oItem, &oExpected, sizeof(oItem)) != 0 ||
            nValue % nItemsPerProducer != vecNext[nProducer])
        {
            ++nFaults;
            continue;
        }
        ++vecNext[nProducer];
    }
    for (std::thread& oThread : vecProducers)
    {
        oThread.join();
    }
    EXPECT_EQ(nFaults, 0u);
    EXPECT_EQ(oQueue.Pop(&oItem), ERR_EMPTY);
}
