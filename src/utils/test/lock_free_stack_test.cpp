// The lock-free stack: order, the node budget without growth, what the
// destructor leaves alone, and many threads taking and giving back one
// stock of elements (nothing lost, nothing doubled).
#include <vexo_util/core/lock_free_stack.h>

#include "result_printer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

using vexo_util::lock_free_stack;

namespace
{

// nValue starts at -1, a number that is not pushed here, so an empty pop that wrote to its target
// would show at once.
TEST(LockFreeStack, PopsInReverseOrderAndLeavesTheTargetOfAnEmptyPop)
{
    // The first argument is the number of nodes reserved and the second allows growth, so here all
    // five pushes live on nodes the stack has to add itself.
    lock_free_stack<int> oStack(0, true);
    int nValue = -1;
    EXPECT_EQ(oStack.Pop(nValue), ERR_EMPTY);
    EXPECT_EQ(nValue, -1);
    for (int n = 1; n <= 5; ++n)
    {
        ASSERT_EQ(oStack.Push(n), ERR_NOERROR);
    }
    for (int n = 5; n >= 1; --n)
    {
        ASSERT_EQ(oStack.Pop(nValue), ERR_NOERROR);
        EXPECT_EQ(nValue, n);
    }
    EXPECT_EQ(oStack.Pop(nValue), ERR_EMPTY);
    // The loop's last successful pop wrote 1; the empty pop after it must leave that value
    // standing.
    EXPECT_EQ(nValue, 1);
}

TEST(LockFreeStack, WithoutGrowthTheReservedNodesAreTheBudget)
{
    struct tCase
    {
        // Nodes set aside by the constructor; without growth this is also the largest number of
        // elements held at once.
        tUInt32 nReserve;
        bool bGrow;
        int nPushes;
        int nAccepted;
    };
    // In the row {3, false, 5, 3} the pushes of 0, 1 and 2 succeed, while 3 and 4 find no node and
    // are refused. With growth the reserve is no limit: two reserved nodes still take all ten
    // pushes.
    const tCase aCases[] = {{0, false, 3, 0}, {3, false, 5, 3}, {0, true, 100, 100}, {2, true, 10, 10}};
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(::testing::Message() << sCase.nReserve << " reserved, grow " << sCase.bGrow);
        lock_free_stack<int> oStack(sCase.nReserve, sCase.bGrow);
        int nAccepted = 0;
        for (int n = 0; n < sCase.nPushes; ++n)
        {
            const tResult oResult = oStack.Push(n);
            if (oResult == ERR_NOERROR)
            {
                ++nAccepted;
            }
            else
            {
                // A refused push has to answer ERR_MEMORY; any other error fails the test instead
                // of passing as a used-up budget.
                EXPECT_EQ(oResult, ERR_MEMORY);
            }
        }
        EXPECT_EQ(nAccepted, sCase.nAccepted);
        // Only the row with three fixed nodes gets here, and its stack is full. The row with no
        // nodes is left out because it has nothing to pop.
        if (!sCase.bGrow && sCase.nReserve > 0)
        {
            // A pop gives its node back: the next push takes it again.
            int nValue = 0;
            ASSERT_EQ(oStack.Pop(nValue), ERR_NOERROR);
            EXPECT_EQ(oStack.Push(42), ERR_NOERROR);
            // The single freed node went to 42, so the budget is used up again.
            EXPECT_EQ(oStack.Push(43), ERR_MEMORY);
            ASSERT_EQ(oStack.Pop(nValue), ERR_NOERROR);
            // Finding 42 on top also shows that the refused 43 left nothing behind.
            EXPECT_EQ(nValue, 42);
        }
    }
}

TEST(LockFreeStack, TheDestructorLeavesTheElementsAlone)
{
    // Pointers left on the stack are not deleted: the owner of the stock
    // still has them (the sanitizer build reports the nodes if they leak).
    std::vector<std::unique_ptr<int>> vecOwned;
    {
        // Six pushes on two reserved nodes mean that the destructor meets added nodes as well as
        // reserved ones, with five pointers still on the stack after the one pop.
        lock_free_stack<int*> oStack(2, true);
        for (int n = 0; n < 6; ++n)
        {
            vecOwned.push_back(std::make_unique<int>(n));
            // The raw pointer stays valid when vecOwned reallocates: that moves the unique_ptr
            // objects, not the integers they own.
            ASSERT_EQ(oStack.Push(vecOwned.back().get()), ERR_NOERROR);
        }
        int* pTop = nullptr;
        ASSERT_EQ(oStack.Pop(pTop), ERR_NOERROR);
        EXPECT_EQ(pTop, vecOwned.back().get());
    }
    // The stack is gone by now. Had its destructor deleted the pointers, these reads would touch
    // freed memory and vecOwned would delete the integers a second time.
    for (std::size_t n = 0; n < vecOwned.size(); ++n)
    {
        EXPECT_EQ(*vecOwned[n], static_cast<int>(n));
    }
}

// Every thread takes an element, marks it held, gives it back; at the end
// the stock holds each element exactly once again.
TEST(LockFreeStackStress, ManyThreadsTakeAndGiveBackOneStock)
{
    constexpr int s_nElements = 64;
    constexpr int s_nThreads = 8;
    constexpr int s_nRounds = 20000;
    for (const bool bGrow : {false, true})
    {
        SCOPED_TRACE(bGrow ? "growing" : "fixed nodes");
        // With fixed nodes the reserve equals the stock, 64 nodes for 64 elements, so giving an
        // element back depends on the node of an earlier pop being free again. The growing stack
        // starts with no nodes.
        lock_free_stack<int> oStack(bGrow ? 0 : s_nElements, bGrow);
        // One counter per element, indexed by the element's own value. The vector gets its final
        // size here, since atomics can be neither copied nor moved.
        std::vector<std::atomic<int>> vecHeld(s_nElements);
        for (int n = 0; n < s_nElements; ++n)
        {
            vecHeld[n] = 0;
            ASSERT_EQ(oStack.Push(n), ERR_NOERROR);
        }
        std::atomic<int> nDoubled{0};
        std::atomic<int> nFailedPushes{0};
        std::atomic<int> nStart{0};
        std::vector<std::thread> vecThreads;
        for (int nThread = 0; nThread < s_nThreads; ++nThread)
        {
            vecThreads.emplace_back(
                [&]
                {
                    nStart.fetch_add(1);
                    // A start gate: no thread goes on until all eight have counted themselves, so
                    // that their rounds overlap instead of running one after the other.
                    while (nStart.load() < s_nThreads)
                    {
                        std::this_thread::yield();
                    }
                    int aTaken[2] = {0, 0};
                    for (int nRound = 0; nRound < s_nRounds; ++nRound)
                    {
                        // Two at a time, so the stack also runs empty.
                        int nCount = 0;
                        for (int& nTaken : aTaken)
                        {
                            if (oStack.Pop(nTaken) == ERR_NOERROR)
                            {
                                // fetch_add returns the count from before. If two threads were
                                // handed element 7 at once, the second would read 1 here and count
                                // a double.
                                if (vecHeld[nTaken].fetch_add(1) != 0)
                                {
                                    nDoubled.fetch_add(1);
                                }
                                ++nCount;
                            }
                        }
                        for (int n = nCount - 1; n >= 0; --n)
                        {
                            // The mark must come off before the push. Once the element is back,
                            // another thread may pop it immediately, and a mark still standing
                            // would be counted as a double.
                            vecHeld[aTaken[n]].fetch_sub(1);
                            if (oStack.Push(aTaken[n]) != ERR_NOERROR)
                            {
                                nFailedPushes.fetch_add(1);
                            }
                        }
                    }
                });
        }
        for (std::thread& oThread : vecThreads)
        {
            oThread.join();
        }
        EXPECT_EQ(nDoubled.load(), 0);
        EXPECT_EQ(nFailedPushes.load(), 0);
        std::vector<int> vecLeft;
        int nValue = 0;
        while (oStack.Pop(nValue) == ERR_NOERROR)
        {
            vecLeft.push_back(nValue);
        }
        // The threads give elements back in no fixed order, so sorting is needed before comparing
        // with 0 to 63. The comparison also catches a lost 5 hidden by a doubled 6, where the
        // number of elements is still right.
        std::sort(vecLeft.begin(), vecLeft.end());
        std::vector<int> vecAll(s_nElements);
        for (int n = 0; n < s_nElements; ++n)
        {
            vecAll[n] = n;
        }
        EXPECT_EQ(vecLeft, vecAll);
    }
}

// Producers push distinct values, consumers pop until all are seen: every
// value arrives exactly once.
TEST(LockFreeStackStress, ProducersAndConsumersSeeEveryValueOnce)
{
    constexpr int s_nProducers = 4;
    constexpr int s_nConsumers = 4;
    constexpr int s_nPerProducer = 20000;
    constexpr int s_nTotal = s_nProducers * s_nPerProducer;
    lock_free_stack<int> oStack(0, true);
    std::vector<std::atomic<int>> vecSeen(s_nTotal);
    for (std::atomic<int>& nSeen : vecSeen)
    {
        nSeen = 0;
    }
    std::atomic<int> nPopped{0};
    std::vector<std::thread> vecThreads;
    for (int nProducer = 0; nProducer < s_nProducers; ++nProducer)
    {
        // nProducer is captured by value because the loop changes it while the thread runs; the
        // shared objects are captured by reference and outlive the joins below.
        vecThreads.emplace_back(
            [&, nProducer]
            {
                for (int n = 0; n < s_nPerProducer; ++n)
                {
                    // The ranges do not overlap: producer 2 pushes 40000 to 59999. Each value is
                    // thus unique and serves as an index into vecSeen.
                    EXPECT_EQ(oStack.Push(nProducer * s_nPerProducer + n), ERR_NOERROR);
                }
            });
    }
    for (int nConsumer = 0; nConsumer < s_nConsumers; ++nConsumer)
    {
        vecThreads.emplace_back(
            [&]
            {
                int nValue = 0;
                // Consumers stop by the shared count and not at an empty pop, which may only mean
                // that the producers are behind.
                while (nPopped.load() < s_nTotal)
                {
                    if (oStack.Pop(nValue) == ERR_NOERROR)
                    {
                        vecSeen[nValue].fetch_add(1);
                        nPopped.fetch_add(1);
                    }
                    else
                    {
                        std::this_thread::yield();
                    }
                }
            });
    }
    for (std::thread& oThread : vecThreads)
    {
        oThread.join();
    }
    int nWrong = 0;
    for (const std::atomic<int>& nSeen : vecSeen)
    {
        // A value that was missed and one that came twice each add 1, so 80000 checks end in a
        // single expectation.
        nWrong += nSeen.load() != 1 ? 1 : 0;
    }
    EXPECT_EQ(nWrong, 0);
    int nValue = 0;
    // A value delivered twice would bring nPopped to the total one pop early and leave another
    // value behind, which this pop would find.
    EXPECT_EQ(oStack.Pop(nValue), ERR_EMPTY);
}

} // namespace
