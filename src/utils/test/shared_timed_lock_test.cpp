/*
 * Tests a shared timed lock from the outside: which requests succeed beside a given holding, how
 * long a refused timed wait lasts, whether a parked waiter is woken by the release, and whether
 * exclusion holds under load. Helper threads make the competing requests and leave their results
 * in locals or shared state, which the test thread reads after a join or through atomics. Waits
 * that must fail are given milliseconds, while waits that must succeed get the long patience, so a
 * slow machine lengthens a run rather than failing it.
 */
#include <vexo_util/core/shared_timed_lock.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <thread>
#include <vector>

namespace
{

using vexo_util::cSharedTimedLock;
using namespace std::chrono_literals;

typedef std::chrono::steady_clock tClock;

// Long enough never to run out on a loaded machine; a wait that should
// succeed returns far sooner.
constexpr auto s_tmPatience = 20s;

TEST(SharedTimedLock, WhatEachHoldingLetsOthersTake)
{
    // The two expected results serve the plain and the timed tries alike: while the holding stays
    // unchanged, a 5 ms wait must end just as an immediate try does.
    struct tCase
    {
        const char* strHeld;
        int nShared; // shared holders
        bool bExclusive;
        bool bExclusiveFree; // try_lock succeeds
        bool bSharedFree;    // try_lock_shared succeeds
    };
    const tCase aCases[] = {
        {"nothing", 0, false, true, true},
        {"one reader", 1, false, false, true},
        {"three readers", 3, false, false, true},
        {"the writer", 0, true, false, false},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strHeld);
        cSharedTimedLock oLock;
        // One thread takes all the shared holdings, so the lock has to count them; each needs its
        // own unlock_shared further down.
        for (int n = 0; n < sCase.nShared; ++n)
        {
            ASSERT_TRUE(oLock.try_lock_shared());
        }
        if (sCase.bExclusive)
        {
            ASSERT_TRUE(oLock.try_lock());
        }
        // Each probe from another thread: the lock knows no owners anyway.
        bool bExclusive = false;
        bool bShared = false;
        bool bExclusiveTimed = false;
        bool bSharedTimed = false;
        // Each success is released at once, or the next probe would meet the probe's own holding:
        // in the "nothing" row a kept try_lock would make try_lock_shared fail. The join lets the
        // four results be plain bools.
        std::thread([&] {
            bExclusive = oLock.try_lock();
            if (bExclusive)
            {
                oLock.unlock();
            }
            bShared = oLock.try_lock_shared();
            if (bShared)
            {
                oLock.unlock_shared();
            }
            bExclusiveTimed = oLock.try_lock_for(5ms);
            if (bExclusiveTimed)
            {
                oLock.unlock();
            }
            // The deadline is on the system clock, so this also covers a clock other than the
            // steady one.
            bSharedTimed = oLock.try_lock_shared_until(std::chrono::system_clock::now() + 5ms);
            if (bSharedTimed)
            {
                oLock.unlock_shared();
            }
        }).join();
        EXPECT_EQ(bExclusive, sCase.bExclusiveFree);
        EXPECT_EQ(bShared, sCase.bSharedFree);
        EXPECT_EQ(bExclusiveTimed, sCase.bExclusiveFree);
        EXPECT_EQ(bSharedTimed, sCase.bSharedFree);
        if (sCase.bExclusive)
        {
            oLock.unlock();
        }
        for (int n = 0; n < sCase.nShared; ++n)
        {
            oLock.unlock_shared();
        }
        // All let go: free for either kind again.
        ASSERT_TRUE(oLock.try_lock());
        oLock.unlock();
        ASSERT_TRUE(oLock.try_lock_shared());
        oLock.unlock_shared();
    }
}

TEST(SharedTimedLock, TimedWaitsOnAHeldLockLastTheirTimeAndFail)
{
    cSharedTimedLock oLock;
    oLock.lock();
    std::thread([&] {
        // Taken before the call, so a scheduling delay can only lengthen the measured span. That
        // is why only a lower bound is checked.
        const auto tmStart = tClock::now();
        EXPECT_FALSE(oLock.try_lock_for(30ms));
        EXPECT_GE(tClock::now() - tmStart, 30ms);
        const auto tmShared = tClock::now();
        EXPECT_FALSE(oLock.try_lock_shared_for(30ms));
        EXPECT_GE(tClock::now() - tmShared, 30ms);
        // A deadline passed already is a try.
        EXPECT_FALSE(oLock.try_lock_until(tClock::now() - 1s));
        EXPECT_FALSE(oLock.try_lock_shared_until(std::chrono::system_clock::now() - 1s));
    }).join();
    oLock.unlock();
    // A wait of no length still makes one attempt, which succeeds on a free lock.
    EXPECT_TRUE(oLock.try_lock_for(0ms));
    oLock.unlock();
}

TEST(SharedTimedLock, SleepingWaitersWakeWhenTheHolderLetsGo)
{
    // Each waiter is parked (well past the spin) before the holder lets go.
    struct tCase
    {
        const char* strCase;
        bool bHolderShared;
        bool bWaiterShared;
        bool bTimed;
    };
    // A reader waiting for a reader is left out, since the two can hold the lock together and
    // nobody would sleep.
    const tCase aCases[] = {
        {"writer waits for the writer", false, false, false},
        {"writer waits for the writer, timed", false, false, true},
        {"reader waits for the writer", false, true, false},
        {"reader waits for the writer, timed", false, true, true},
        {"writer waits for the last reader", true, false, false},
        {"writer waits for the last reader, timed", true, false, true},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strCase);
        // Shared with the waiter: a waiter that is never woken is left
        // behind with it, and the case fails instead of hanging.
        struct tState
        {
            cSharedTimedLock oLock;
            // A plain int, since the lock under test is what orders the accesses to it: the
            // writing holder stores before unlocking, the waiter increments after acquiring.
            int nGuarded = 0;
            // Set as the waiter's last step whether or not it got the lock; bTaken holds the
            // outcome.
            std::atomic<bool> bIn{false};
            std::atomic<bool> bTaken{false};
        };
        auto pState = std::make_shared<tState>();
        if (sCase.bHolderShared)
        {
            pState->oLock.lock_shared();
            // Two shared holdings, so that the first release leaves one and must not let the
            // writer in.
            pState->oLock.lock_shared();
        }
        else
        {
            pState->oLock.lock();
        }
        // Both captures are copies: a detached waiter may outlive this loop and the case table,
        // and its pointer keeps the lock alive.
        std::thread oWaiter([pState, sCase] {
            cSharedTimedLock& oLock = pState->oLock;
            bool bTaken = false;
            if (sCase.bWaiterShared)
            {
                // The untimed call returns nothing, so the comma expression supplies true once it
                // has come back.
                bTaken = sCase.bTimed ? oLock.try_lock_shared_for(s_tmPatience) : (oLock.lock_shared(), true);
            }
            else
            {
                bTaken = sCase.bTimed ? oLock.try_lock_for(s_tmPatience) : (oLock.lock(), true);
            }
            if (bTaken)
            {
                ++pState->nGuarded;
                sCase.bWaiterShared ? oLock.unlock_shared() : oLock.unlock();
            }
            pState->bTaken.store(bTaken);
            pState->bIn.store(true);
        });
        std::this_thread::sleep_for(20ms);
        EXPECT_FALSE(pState->bIn.load());
        if (sCase.bHolderShared)
        {
            pState->oLock.unlock_shared();
            // One reader still holds it.
            std::this_thread::sleep_for(10ms);
            EXPECT_FALSE(pState->bIn.load());
            pState->oLock.unlock_shared();
        }
        else
        {
            // Written while the exclusive holding lasts; the waiter's increment then makes it 11.
            pState->nGuarded = 10;
            pState->oLock.unlock();
        }
        // 25 s in all, 5 s beyond the timed waiter's own patience. A timed waiter that is never
        // woken thus gives up first and shows up through bTaken.
        const auto tmGiveUp = tClock::now() + s_tmPatience + 5s;
        while (!pState->bIn.load() && tClock::now() < tmGiveUp)
        {
            std::this_thread::sleep_for(1ms);
        }
        if (!pState->bIn.load())
        {
            ADD_FAILURE() << "the waiter was not woken";
            // An untimed waiter may still be blocked, so a join could hang, and destroying a
            // joinable std::thread would end the process.
            oWaiter.detach();
            continue;
        }
        oWaiter.join();
        EXPECT_TRUE(pState->bTaken.load());
        EXPECT_EQ(pState->nGuarded, sCase.bHolderShared ? 1 : 11);
    }
}

TEST(SharedTimedLock, WritersExcludeEachOtherAndReadersUnderContention)
{
    cSharedTimedLock oLock;
    // Two halves that the writers keep equal; readers must never see them apart.
    long nFirst = 0;
    long nSecond = 0;
    std::atomic<bool> bTorn{false};
    constexpr int s_nWriters = 4;
    constexpr int s_nReaders = 2;
    constexpr int s_nRounds = 2000;
    std::vector<std::thread> vecThreads;
    for (int nWriter = 0; nWriter < s_nWriters; ++nWriter)
    {
        // nWriter is copied because the loop changes it while the thread runs; everything taken by
        // reference lives until the joins.
        vecThreads.emplace_back([&, nWriter] {
            for (int n = 0; n < s_nRounds; ++n)
            {
                // Every way to take it exclusively.
                if (n % 3 == 0)
                {
                    std::lock_guard<cSharedTimedLock> oGuard(oLock);
                    ++nFirst;
                    ++nSecond;
                }
                else
                {
                    std::unique_lock<cSharedTimedLock> oGuard(oLock, std::defer_lock);
                    // Neighbouring writers use different calls in the same round: for n = 1,
                    // writer 0 has the odd sum 1 and takes the deadline form, writer 1 has 2 and
                    // takes the duration form.
                    const bool bTaken = (n + nWriter) % 2 == 0 ? oGuard.try_lock_for(s_tmPatience)
                                                               : oGuard.try_lock_until(tClock::now() + s_tmPatience);
                    // A failed ASSERT leaves only this lambda; the other threads go on and the
                    // final count falls short.
                    ASSERT_TRUE(bTaken);
                    ++nFirst;
                    // Yielding between the halves widens the time in which they differ, so a
                    // reader wrongly let in is likelier to notice.
                    std::this_thread::yield();
                    ++nSecond;
                }
            }
        });
    }
    for (int nReader = 0; nReader < s_nReaders; ++nReader)
    {
        vecThreads.emplace_back([&] {
            for (int n = 0; n < s_nRounds; ++n)
            {
                // The guard lives to the end of the round, so both halves are read under one
                // shared holding.
                std::shared_lock<cSharedTimedLock> oGuard(oLock, std::defer_lock);
                if (n % 2 == 0)
                {
                    oGuard.lock();
                }
                else
                {
                    ASSERT_TRUE(oGuard.try_lock_for(s_tmPatience));
                }
                if (nFirst != nSecond)
                {
                    bTorn.store(true);
                }
            }
        });
    }
    for (std::thread& oThread : vecThreads)
    {
        oThread.join();
    }
    EXPECT_FALSE(bTorn.load());
    // 4 writers times 2000 rounds give 8000; an increment lost to two writers at once would leave
    // less.
    EXPECT_EQ(nFirst, static_cast<long>(s_nWriters) * s_nRounds);
    EXPECT_EQ(nSecond, nFirst);
}

} // namespace
