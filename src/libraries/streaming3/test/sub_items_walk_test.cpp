// Walks of sub-item lists on several threads while the lists change: a
// change waits for every walk inside, however deep the walk, but not for
// walks that begin after it, and a walk that reaches its own list again is
// not held up by a change waiting for it.
#include <vexostreaming3/triggerpipe_source_impl.h>

#include "support/counting_trigger_item.h"
#include "support/result_code.h"

#include <vexo_dava/object.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <cstddef>
#include <future>
#include <stdexcept>
#include <thread>
#include <vector>

namespace
{

using namespace vexo_streaming_test;
using vexo::base::ant::IRunnable;
using vexo::base::flash::tNanoSeconds;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::streaming::ant::ITriggerPipeItem;
using vexo::streaming::ant::ITriggerPipeSource;
using vexo::streaming::ant::detail::cTriggerPipeSourceImpl;

/// Runs its own sub-items, in either generation.
class cChainLink : public trigger_source_item<vexo::base::flash::IRunnable>
{
public:
    tResult Run(tTimeStamp tmTime, tActivationType ui32Type, const tVoid* pvData, tSize nSize) override
    {
        return cTriggerPipeSourceImpl::RunSubs(tmTime, ui32Type, pvData, nSize);
    }
    tResult Run(tNanoSeconds tmTime, tActivationType ui32Type, const tVoid* pvData, tSize nSize) override
    {
        return cTriggerPipeSourceImpl::RunSubs(tmTime, ui32Type, pvData, nSize);
    }
};

/// An item that must not run once it has been unregistered: it counts the
/// runs that see it marked as gone, and stays inside a while so that a
/// change meets it there.
class cGuardedItem : public trigger_source_item<>
{
public:
    tResult Run(tTimeStamp, tActivationType, const tVoid*, tSize) override
    {
        if (m_bGone.load(std::memory_order_acquire))
        {
            m_nLateRuns.fetch_add(1, std::memory_order_relaxed);
        }
        m_nRuns.fetch_add(1, std::memory_order_relaxed);
        // The first run of a round stays until the unregistration is about
        // to begin and a few moments more, so that it meets the change; the
        // others leave the change its moments. Bounded in yields, not in
        // time: a busy machine only makes a meeting rarer.
        if (m_bHold.exchange(false, std::memory_order_acq_rel))
        {
            for (int n = 0; n < 200 && !m_bUnregistering.load(std::memory_order_acquire); ++n)
            {
                if (!HoldOn())
                {
                    return ERR_NOERROR;
                }
            }
            for (int n = 0; n < 8; ++n)
            {
                if (!HoldOn())
                {
                    return ERR_NOERROR;
                }
            }
        }
        return ERR_NOERROR;
    }

    /// One moment inside; false, counted as a late run, once the item is gone.
    bool HoldOn()
    {
        std::this_thread::yield();
        if (m_bGone.load(std::memory_order_relaxed))
        {
            m_nLateRuns.fetch_add(1, std::memory_order_relaxed);
            return false;
        }
        return true;
    }

    std::atomic<bool> m_bGone{true};
    std::atomic<bool> m_bHold{false};
    std::atomic<bool> m_bUnregistering{false};
    std::atomic<int> m_nLateRuns{0};
    std::atomic<int> m_nRuns{0};
};

/**
 * @p nRunners threads trigger @p fnTrigger until the changer has moved the
 * guarded item in and out of @p oList @p nRounds times; the item is marked
 * gone only after its unregistration returned.
 */
template <typename TRIGGER>
void change_while_walking(cTriggerPipeSourceImpl& oList, TRIGGER fnTrigger, int nRunners, int nRounds)
{
    auto pGuarded = make_object_ptr<cGuardedItem>();
    const object_ptr<ITriggerPipeItem> pItem(pGuarded);
    std::atomic<bool> bStop{false};
    std::vector<std::thread> vecRunners;
    for (int n = 0; n < nRunners; ++n)
    {
        vecRunners.emplace_back([&] {
            while (!bStop.load(std::memory_order_acquire))
            {
                fnTrigger();
            }
        });
    }
    for (int nRound = 0; nRound < nRounds; ++nRound)
    {
        pGuarded->m_bGone.store(false, std::memory_order_release);
        pGuarded->m_bUnregistering.store(false, std::memory_order_release);
        pGuarded->m_bHold.store(true, std::memory_order_release);
        ASSERT_EQ(code(oList.RegisterSubItem(pItem, ITriggerPipeSource::Normal)), 0);
        // Until a runner has been inside, so that the unregistration meets walks.
        const int nRunsBefore = pGuarded->m_nRuns.load();
        while (pGuarded->m_nRuns.load() == nRunsBefore)
        {
            std::this_thread::yield();
        }
        pGuarded->m_bUnregistering.store(true, std::memory_order_release);
        ASSERT_EQ(code(oList.UnregisterSubItem(pItem)), 0);
        pGuarded->m_bGone.store(true, std::memory_order_release);
    }
    bStop.store(true, std::memory_order_release);
    for (auto& oRunner : vecRunners)
    {
        oRunner.join();
    }
    EXPECT_EQ(pGuarded->m_nLateRuns.load(), 0);
}

/// The walks of a list: of the newer and the older generation, as owners
/// run theirs (RunSubs), inline as the stream and the runner do, and out of
/// line as the pins do.
enum class tWalkKind
{
    Newer,
    Older,
    NewerInline,
    OlderInline,
    OlderOutOfLine
};

const tWalkKind s_aWalkKinds[] = {tWalkKind::Newer, tWalkKind::Older, tWalkKind::NewerInline,
                                  tWalkKind::OlderInline, tWalkKind::OlderOutOfLine};

tResult walk(cTriggerPipeSourceImpl& oSource, tWalkKind eKind)
{
    switch (eKind)
    {
    case tWalkKind::Newer:
        return oSource.RunSubs(tNanoSeconds(1000), IRunnable::RUN_TRIGGER, nullptr, 0);
    case tWalkKind::Older:
        return oSource.RunSubs(tTimeStamp(1), IRunnable::RUN_TRIGGER, nullptr, 0);
    case tWalkKind::NewerInline:
        return oSource.RunSubsInline(tNanoSeconds(1000), IRunnable::RUN_TRIGGER, nullptr, 0);
    case tWalkKind::OlderInline:
        return oSource.RunSubsInline(tTimeStamp(1), IRunnable::RUN_TRIGGER, nullptr, 0);
    case tWalkKind::OlderOutOfLine:
        return oSource.RunSubsOutOfLine(tTimeStamp(1), IRunnable::RUN_TRIGGER, nullptr, 0);
    }
    return ERR_UNEXPECTED;
}

TEST(SubItemsWalkTest, NoWalkRunsAnItemAfterItsUnregistrationReturned)
{
    cTriggerPipeSourceImpl oSource;
    for (const tWalkKind eKind : s_aWalkKinds)
    {
        SCOPED_TRACE(static_cast<int>(eKind));
        change_while_walking(oSource, [&] { walk(oSource, eKind); }, 3, 300);
    }
}

// A list that goes between one entry (run without its vector) and two while
// it is walked: the item that stays runs in every walk, exactly once, and
// the one that goes never runs late.
TEST(SubItemsWalkTest, AListGoingBetweenOneAndTwoEntriesRunsTheStayingItemInEveryWalk)
{
    for (const auto ui32StayingPrio : {ITriggerPipeSource::Highest, ITriggerPipeSource::Lowest})
    {
        SCOPED_TRACE(ui32StayingPrio);
        cTriggerPipeSourceImpl oSource;
        auto pStaying = make_object_ptr<cCountingTriggerItem>();
        ASSERT_EQ(code(oSource.RegisterSubItem(object_ptr<ITriggerPipeItem>(pStaying), ui32StayingPrio)), 0);
        std::atomic<int> nWalks{0};
        for (const tWalkKind eKind : s_aWalkKinds)
        {
            SCOPED_TRACE(static_cast<int>(eKind));
            change_while_walking(
                oSource,
                [&] {
                    walk(oSource, eKind);
                    nWalks.fetch_add(1, std::memory_order_relaxed);
                },
                3, 200);
        }
        EXPECT_EQ(pStaying->Runs(), nWalks.load());
        oSource.UnregisterSubItem(object_ptr<ITriggerPipeItem>(pStaying));
    }
}

TEST(SubItemsWalkTest, WalksDeeperThanTheThreadsRecordAreWaitedForToo)
{
    // Deeper than a thread's record of the lists it walks, and shallow.
    for (const std::size_t nDepth : {std::size_t(1), std::size_t(1100)})
    {
        SCOPED_TRACE(nDepth);
        std::vector<object_ptr<cChainLink>> vecChain;
        for (std::size_t n = 0; n < nDepth; ++n)
        {
            vecChain.push_back(make_object_ptr<cChainLink>());
            if (n > 0)
            {
                ASSERT_EQ(code(vecChain[n - 1]->RegisterSubItem(object_ptr<ITriggerPipeItem>(vecChain[n]),
                                                                ITriggerPipeSource::Normal)),
                          0);
            }
        }
        cChainLink& oHead = *vecChain.front();
        change_while_walking(
            *vecChain.back(), [&] { oHead.Run(tNanoSeconds(1000), IRunnable::RUN_TRIGGER, nullptr, 0); }, 2,
            100);
        for (std::size_t n = 0; n + 1 < nDepth; ++n)
        {
            vecChain[n]->UnregisterSubItem(object_ptr<ITriggerPipeItem>(vecChain[n + 1]));
        }
    }
}

/// Stays inside each of its runs a while (yielding), so that walks of
/// several threads overlap without a gap.
class cLingeringItem : public trigger_source_item<>
{
public:
    tResult Run(tTimeStamp, tActivationType, const tVoid*, tSize) override
    {
        for (int n = 0; n < 50; ++n)
        {
            std::this_thread::yield();
        }
        m_nRuns.fetch_add(1, std::memory_order_relaxed);
        return ERR_NOERROR;
    }

    std::atomic<int> m_nRuns{0};
};

TEST(SubItemsWalkTest, WalksThatFollowEachOtherWithoutAGapDoNotHoldAChangeOff)
{
    // Some walk is inside at every moment: a change that let the walks
    // beginning after it go first would never find the list free.
    constexpr int s_nWalkers = 4;
    for (const tWalkKind eKind : s_aWalkKinds)
    {
        SCOPED_TRACE(static_cast<int>(eKind));
        cTriggerPipeSourceImpl oSource;
        auto pLingering = make_object_ptr<cLingeringItem>();
        ASSERT_EQ(code(oSource.RegisterSubItem(object_ptr<ITriggerPipeItem>(pLingering), ITriggerPipeSource::Normal)),
                  0);
        std::atomic<bool> bStop{false};
        std::vector<std::thread> vecWalkers;
        for (int n = 0; n < s_nWalkers; ++n)
        {
            vecWalkers.emplace_back([&] {
                while (!bStop.load(std::memory_order_acquire))
                {
                    walk(oSource, eKind);
                }
            });
        }
        // Until the walkers walk, so that the changes meet their walks.
        const auto tmEnd = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (pLingering->m_nRuns.load() < s_nWalkers && std::chrono::steady_clock::now() < tmEnd)
        {
            std::this_thread::yield();
        }
        const bool bWalking = pLingering->m_nRuns.load() >= s_nWalkers;
        std::future<void> oChanges;
        if (bWalking)
        {
            oChanges = std::async(std::launch::async, [&] {
                const object_ptr<ITriggerPipeItem> pAdded(make_object_ptr<cCountingTriggerItem>());
                for (int nRound = 0; nRound < 10; ++nRound)
                {
                    oSource.RegisterSubItem(pAdded, ITriggerPipeSource::Lowest);
                    oSource.UnregisterSubItem(pAdded);
                }
            });
        }
        // Generous: each change waits only for the walks inside.
        const bool bEnded = bWalking && oChanges.wait_for(std::chrono::seconds(60)) == std::future_status::ready;
        bStop.store(true, std::memory_order_release);
        for (std::thread& oWalker : vecWalkers)
        {
            oWalker.join();
        }
        if (bWalking)
        {
            oChanges.wait();
        }
        oSource.UnregisterSubItem(object_ptr<ITriggerPipeItem>(pLingering));
        ASSERT_TRUE(bWalking) << "the walkers never walked";
        ASSERT_TRUE(bEnded) << "the changes were held off by walks that began after them";
    }
}

/// Runs the list it is registered in once more from inside its first run,
/// after a change of that list has begun on another thread.
class cReenteringItem : public trigger_source_item<>
{
public:
    explicit cReenteringItem(cTriggerPipeSourceImpl& oList) : m_oList(oList) {}

    tResult Run(tTimeStamp tmTime, tActivationType ui32Type, const tVoid* pvData, tSize nSize) override
    {
        if (m_nDepth++ == 0)
        {
            m_bInside.store(true, std::memory_order_release);
            while (!m_bChangeBegun.load(std::memory_order_acquire))
            {
                std::this_thread::yield();
            }
            // Let the change reach its wait for this walk.
            for (int n = 0; n < 100; ++n)
            {
                std::this_thread::yield();
            }
            m_oList.RunSubs(tmTime, ui32Type, pvData, nSize);
        }
        --m_nDepth;
        m_nRuns.fetch_add(1, std::memory_order_relaxed);
        return ERR_NOERROR;
    }

    cTriggerPipeSourceImpl& m_oList;
    int m_nDepth = 0;
    std::atomic<bool> m_bInside{false};
    std::atomic<bool> m_bChangeBegun{false};
    std::atomic<int> m_nRuns{0};
};

TEST(SubItemsWalkTest, AWalkReachingItsListAgainIsNotHeldUpByAWaitingChange)
{
    for (int nRound = 0; nRound < 20; ++nRound)
    {
        cTriggerPipeSourceImpl oSource;
        auto pReentering = make_object_ptr<cReenteringItem>(oSource);
        ASSERT_EQ(code(oSource.RegisterSubItem(object_ptr<ITriggerPipeItem>(pReentering), ITriggerPipeSource::Normal)),
                  0);
        std::thread oRunner([&] { oSource.RunSubs(tTimeStamp(1), IRunnable::RUN_TRIGGER, nullptr, 0); });
        while (!pReentering->m_bInside.load(std::memory_order_acquire))
        {
            std::this_thread::yield();
        }
        pReentering->m_bChangeBegun.store(true, std::memory_order_release);
        EXPECT_EQ(code(oSource.RegisterSubItem(object_ptr<ITriggerPipeItem>(make_object_ptr<cChainLink>()),
                                               ITriggerPipeSource::Lowest)),
                  0);
        oRunner.join();
        EXPECT_EQ(pReentering->m_nRuns.load(), 2);
        oSource.UnregisterSubItem(object_ptr<ITriggerPipeItem>(pReentering));
    }
}

/// An only sub-item that ends its run badly: it throws, or returns a
/// failure with a description (which must be released).
class cBadEndItem : public trigger_source_item<vexo::base::flash::IRunnable>
{
public:
    explicit cBadEndItem(bool bThrows) : m_bThrows(bThrows) {}

    tResult Run(tTimeStamp, tActivationType, const tVoid*, tSize) override { return End(); }
    tResult Run(tNanoSeconds, tActivationType, const tVoid*, tSize) override { return End(); }

    std::atomic<int> m_nRuns{0};

private:
    tResult End()
    {
        m_nRuns.fetch_add(1, std::memory_order_relaxed);
        if (m_bThrows)
        {
            throw std::runtime_error("bad end");
        }
        return tResult(ERR_FAILED, "bad end", __LINE__, __FILE__, "Run");
    }

    const bool m_bThrows;
};

// The only sub-item of a list, at the end of a chain, throws or fails: the
// run returns ERR_NOERROR, every walk on the way has left the thread's
// record (a change from another thread would wait for it for ever), and the
// next run reaches the item added meanwhile.
TEST(SubItemsWalkTest, AnOnlySubItemEndingBadlyLeavesNoWalkBehind)
{
    struct tCase
    {
        bool bThrows;
        tWalkKind eKind;
        int nLinks;
    };
    std::vector<tCase> vecCases;
    for (const bool bThrows : {true, false})
    {
        for (const tWalkKind eKind : s_aWalkKinds)
        {
            for (const int nLinks : {0, 3})
            {
                vecCases.push_back(tCase{bThrows, eKind, nLinks});
            }
        }
    }
    for (const auto& sCase : vecCases)
    {
        SCOPED_TRACE(testing::Message() << "throws " << sCase.bThrows << ", walk "
                                        << static_cast<int>(sCase.eKind) << ", links " << sCase.nLinks);
        cTriggerPipeSourceImpl oHead;
        std::vector<object_ptr<cChainLink>> vecLinks;
        cTriggerPipeSourceImpl* pLast = &oHead;
        for (int n = 0; n < sCase.nLinks; ++n)
        {
            vecLinks.push_back(make_object_ptr<cChainLink>());
            ASSERT_EQ(code(pLast->RegisterSubItem(object_ptr<ITriggerPipeItem>(vecLinks.back()),
                                                  ITriggerPipeSource::Normal)),
                      0);
            pLast = vecLinks.back().Get();
        }
        auto pBad = make_object_ptr<cBadEndItem>(sCase.bThrows);
        ASSERT_EQ(code(pLast->RegisterSubItem(object_ptr<ITriggerPipeItem>(pBad), ITriggerPipeSource::Normal)), 0);
        auto fnRun = [&] { return walk(oHead, sCase.eKind); };
        tResult nResult = ERR_FAILED;
        EXPECT_NO_THROW(nResult = fnRun());
        EXPECT_EQ(code(nResult), 0);
        EXPECT_EQ(pBad->m_nRuns.load(), 1);

        auto pAdded = make_object_ptr<cCountingTriggerItem>();
        auto oChange = std::async(std::launch::async, [&] {
            return code(pLast->RegisterSubItem(object_ptr<ITriggerPipeItem>(pAdded), ITriggerPipeSource::Lowest));
        });
        ASSERT_EQ(oChange.wait_for(std::chrono::seconds(60)), std::future_status::ready)
            << "a walk that ended badly is still noted";
        EXPECT_EQ(oChange.get(), 0);
        EXPECT_NO_THROW(nResult = fnRun());
        EXPECT_EQ(code(nResult), 0);
        EXPECT_EQ(pBad->m_nRuns.load(), 2);
        EXPECT_EQ(pAdded->Runs(), 1);
        // And a change on this thread, with the lists walked before.
        EXPECT_EQ(code(pLast->UnregisterSubItem(object_ptr<ITriggerPipeItem>(pAdded))), 0);
        EXPECT_EQ(code(pLast->UnregisterSubItem(object_ptr<ITriggerPipeItem>(pBad))), 0);
    }
}

// Changes of one list from several threads at once, while it is walked:
// they take turns, so no registration is lost and the order by priority
// holds.
TEST(SubItemsWalkTest, ConcurrentChangesOfOneListTakeTurns)
{
    constexpr int s_nChangers = 4;
    constexpr int s_nItemsEach = 40;
    cTriggerPipeSourceImpl oSource;
    std::atomic<bool> bStop{false};
    std::thread oRunner([&] {
        while (!bStop.load(std::memory_order_acquire))
        {
            oSource.RunSubs(tNanoSeconds(1000), IRunnable::RUN_TRIGGER, nullptr, 0);
        }
    });
    std::vector<std::vector<object_ptr<cCountingTriggerItem>>> vecItems(s_nChangers);
    std::vector<std::thread> vecChangers;
    for (int nChanger = 0; nChanger < s_nChangers; ++nChanger)
    {
        vecChangers.emplace_back([&, nChanger] {
            const auto ui32Prio = nChanger % 2 == 0 ? ITriggerPipeSource::Higher : ITriggerPipeSource::Lower;
            for (int n = 0; n < s_nItemsEach; ++n)
            {
                vecItems[nChanger].push_back(make_object_ptr<cCountingTriggerItem>());
                oSource.RegisterSubItem(object_ptr<ITriggerPipeItem>(vecItems[nChanger].back()), ui32Prio);
            }
            // Every second one goes again.
            for (int n = 0; n < s_nItemsEach; n += 2)
            {
                oSource.UnregisterSubItem(object_ptr<ITriggerPipeItem>(vecItems[nChanger][n]));
            }
        });
    }
    for (auto& oChanger : vecChangers)
    {
        oChanger.join();
    }
    bStop.store(true, std::memory_order_release);
    oRunner.join();

    vexo::dava::ant::object_enum<const ITriggerPipeItem> lstItems;
    ASSERT_EQ(code(oSource.GetSubItems(lstItems)), 0);
    std::vector<const ITriggerPipeItem*> vecListed;
    for (const auto& pItem : lstItems)
    {
        vecListed.push_back(pItem.Get());
    }
    ASSERT_EQ(vecListed.size(), static_cast<std::size_t>(s_nChangers * s_nItemsEach / 2));
    // The higher ones first; each changer's stay in its own order.
    std::vector<std::size_t> vecNext(s_nChangers, 1);
    bool bLowerReached = false;
    for (const ITriggerPipeItem* pListed : vecListed)
    {
        int nOwner = -1;
        for (int nChanger = 0; nChanger < s_nChangers && nOwner < 0; ++nChanger)
        {
            if (vecNext[nChanger] < vecItems[nChanger].size() &&
                pListed == static_cast<const ITriggerPipeItem*>(vecItems[nChanger][vecNext[nChanger]].Get()))
            {
                nOwner = nChanger;
            }
        }
        ASSERT_GE(nOwner, 0) << "an item out of order, twice or unknown";
        vecNext[nOwner] += 2;
        const bool bLower = nOwner % 2 != 0;
        EXPECT_FALSE(bLowerReached && !bLower) << "a higher item after a lower one";
        bLowerReached = bLowerReached || bLower;
    }
    for (int nChanger = 0; nChanger < s_nChangers; ++nChanger)
    {
        for (int n = 1; n < s_nItemsEach; n += 2)
        {
            EXPECT_EQ(code(oSource.UnregisterSubItem(object_ptr<ITriggerPipeItem>(vecItems[nChanger][n]))), 0);
        }
    }
}

/// Runs @p fnInside once inside its run, then leaves.
class cInsideItem : public trigger_source_item<>
{
public:
    explicit cInsideItem(std::function<void()> fnInside) : m_fnInside(std::move(fnInside)) {}

    tResult Run(tTimeStamp, tActivationType, const tVoid*, tSize) override
    {
        m_fnInside();
        return ERR_NOERROR;
    }

    std::function<void()> m_fnInside;
};

// A change made from inside a walk of another list: thread A, inside a walk
// of list M, changes list L and so waits for thread B's walk of L; thread C
// changes M and so waits for A. B's walk of L then reaches M, which C has
// marked: it must go on (C waits for A, A for B), or the three wait in a
// circle.
TEST(SubItemsWalkTest, AWalkThatAChangeWaitsForGoesOnPastTheMarkOfAnotherChange)
{
    for (int nRound = 0; nRound < 20; ++nRound)
    {
        SCOPED_TRACE(nRound);
        cTriggerPipeSourceImpl oL;
        cTriggerPipeSourceImpl oM;
        std::atomic<bool> bBInsideL{false};
        std::atomic<bool> bAInsideM{false};
        std::atomic<bool> bMarksBegun{false};
        std::atomic<int> nBRunsOfM{0};
        const auto fnYield = [](int nTimes) {
            for (int n = 0; n < nTimes; ++n)
            {
                std::this_thread::yield();
            }
        };
        // In L: B's item, which walks M once both changes have begun.
        auto pBItem = make_object_ptr<cInsideItem>([&] {
            bBInsideL.store(true, std::memory_order_release);
            while (!bMarksBegun.load(std::memory_order_acquire))
            {
                std::this_thread::yield();
            }
            // Let both changes reach their waits.
            fnYield(200);
            oM.RunSubs(tTimeStamp(1), IRunnable::RUN_TRIGGER, nullptr, 0);
        });
        // In M: A's item, which changes L from inside its walk of M; B's
        // nested walk of M runs it as well, and then only counts.
        const object_ptr<ITriggerPipeItem> pAdded(make_object_ptr<cCountingTriggerItem>());
        const std::thread::id idB{};
        std::atomic<std::thread::id> idA{idB};
        auto pAItem = make_object_ptr<cInsideItem>([&] {
            if (idA.load() != std::this_thread::get_id())
            {
                nBRunsOfM.fetch_add(1);
                return;
            }
            bAInsideM.store(true, std::memory_order_release);
            while (!bBInsideL.load(std::memory_order_acquire))
            {
                std::this_thread::yield();
            }
            oL.RegisterSubItem(pAdded, ITriggerPipeSource::Lowest);
        });
        ASSERT_EQ(code(oL.RegisterSubItem(object_ptr<ITriggerPipeItem>(pBItem), ITriggerPipeSource::Normal)), 0);
        ASSERT_EQ(code(oM.RegisterSubItem(object_ptr<ITriggerPipeItem>(pAItem), ITriggerPipeSource::Normal)), 0);

        std::promise<void> oAllDone;
        std::thread oA([&] {
            idA.store(std::this_thread::get_id());
            oM.RunSubs(tTimeStamp(1), IRunnable::RUN_TRIGGER, nullptr, 0);
        });
        std::thread oB([&] { oL.RunSubs(tTimeStamp(1), IRunnable::RUN_TRIGGER, nullptr, 0); });
        std::thread oC([&] {
            while (!bAInsideM.load(std::memory_order_acquire) || !bBInsideL.load(std::memory_order_acquire))
            {
                std::this_thread::yield();
            }
            // Let A's change of L mark L first.
            fnYield(100);
            bMarksBegun.store(true, std::memory_order_release);
            oM.RegisterSubItem(object_ptr<ITriggerPipeItem>(make_object_ptr<cCountingTriggerItem>()),
                               ITriggerPipeSource::Lowest);
        });
        std::thread oWatch([&] {
            oA.join();
            oB.join();
            oC.join();
            oAllDone.set_value();
        });
        if (oAllDone.get_future().wait_for(std::chrono::seconds(60)) != std::future_status::ready)
        {
            // The threads wait for each other for good: nothing to join.
            ADD_FAILURE() << "the walk and the two changes waited for each other in a circle";
            std::fflush(nullptr);
            std::_Exit(1);
        }
        oWatch.join();
        EXPECT_EQ(nBRunsOfM.load(), 1);
        vexo::dava::ant::object_enum<const ITriggerPipeItem> lstItems;
        ASSERT_EQ(code(oL.GetSubItems(lstItems)), 0);
        EXPECT_EQ(lstItems.GetSize(), 2u);
    }
}

} // namespace
