// The worker thread of a stream provider, and the providers while a writer
// changes types, registry threads enable and disable, and the filter-graph
// level comes and goes (run under ThreadSanitizer too).
#include "support/signal_test_support.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace media_description_test
{
namespace
{

using vexo::services::ant::cSampleStreamWorker;
using vexo::services::ant::cSignalProviders;
using vexo::services::ant::sAllowBlockList;
using vexo::streaming::ant::cStreamItem;
using vexo::streaming::ant::IStreamItem;

/// A callback that records sample times and can be held at a gate.
struct tRecorder
{
    // Guards all the members below. Tests hold it too when they move the gate, so that the waiting
    // callback cannot miss the change.
    std::mutex oMutex;
    std::condition_variable oChanged;
    std::vector<tInt64> vecTimes;
    size_t nTypes = 0;
    bool bGateOpen = true;
    // Set as soon as a callback starts, before it waits at the gate. It stays true afterwards, so
    // a test that holds a second item must reset it first.
    bool bEntered = false;

    tVoid operator()(const IStreamItem& oItem)
    {
        std::unique_lock<std::mutex> oLock(oMutex);
        bEntered = true;
        // This wakes a test that waits for bEntered while the gate is still closed. The
        // notification at the end reports the recorded item.
        oChanged.notify_all();
        // The wait gives up the mutex, which lets the test lock it and open the gate while the
        // callback is held here.
        oChanged.wait(oLock, [&] { return bGateOpen; });
        object_ptr<const vexo::streaming::ant::ISample> pSample;
        if (oItem.GetType() == IStreamItem::Sample && oItem.GetSample(pSample).IsOk())
        {
            // Recorded only after the gate, so a held item has set bEntered but is not yet in
            // vecTimes.
            vecTimes.push_back(pSample->GetTime());
        }
        else if (oItem.GetType() == IStreamItem::StreamType)
        {
            ++nTypes;
        }
        oChanged.notify_all();
    }
    bool WaitFor(size_t nSamples, size_t nTypesWanted = 0)
    {
        std::unique_lock<std::mutex> oLock(oMutex);
        // Both counts have to be reached. A false result means that the limit ran out first.
        return oChanged.wait_for(oLock, s_oLimit,
                                 [&] { return vecTimes.size() >= nSamples && nTypes >= nTypesWanted; });
    }
};

// Makes a new sample that carries only a time, which serves the tests as the item's identity.
cStreamItem SampleItem(tTimeStamp tmTime)
{
    auto pSample = make_object_ptr<vexo::streaming::ant::cSample>();
    pSample->SetTime(tmTime);
    return cStreamItem(object_ptr<const vexo::streaming::ant::ISample>(pSample));
}

TEST(SampleStreamWorkerTest, ItemsReachTheCallbackInOrderFromSeveralThreads)
{
    tRecorder oRecorder;
    {
        cSampleStreamWorker oWorker([&](const IStreamItem& oItem) { oRecorder(oItem); });
        std::vector<std::thread> vecThreads;
        for (int nThread = 0; nThread < 4; ++nThread)
        {
            vecThreads.emplace_back(
                [&, nThread]
                {
                    for (int nItem = 0; nItem < 200; ++nItem)
                    {
                        // The time holds the producer and its item: item 17 of thread 2 becomes
                        // 2017. All 800 items together stay below the queue limit of 1024, so none
                        // can be dropped even if the worker falls behind.
                        oWorker.EnqueueInput(SampleItem(nThread * 1000 + nItem));
                    }
                });
        }
        for (std::thread& oThread : vecThreads)
        {
            oThread.join();
        }
        // The wait has to be inside the scope, as destroying the worker drops what is still
        // queued.
        ASSERT_TRUE(oRecorder.WaitFor(800));
    }
    // Per producer in its order.
    std::vector<tInt64> vecLast(4, -1);
    // Read without the mutex: the worker is gone with its scope, so no callback can write any
    // more.
    for (const tInt64 tmTime : oRecorder.vecTimes)
    {
        // 2017 splits into producer 2 and item 17. Items of different producers may be mixed in
        // any way, but within one producer the number has to rise.
        EXPECT_GT(tmTime % 1000, vecLast[tmTime / 1000]);
        vecLast[tmTime / 1000] = tmTime % 1000;
    }
    EXPECT_EQ(oRecorder.vecTimes.size(), 800u);
}

TEST(SampleStreamWorkerTest, IdleOnlyOnceEveryItemWasHandled)
{
    // The worker takes each item while this thread asks: an item taken
    // between the looks at the queue and at the callback must not pass
    // for idle.
    constexpr int s_nRounds = 20000;
    std::atomic<int> nHandled{0};
    // The relaxed counter brings no ordering of its own. That the count is up to date after the
    // loop below therefore has to come from IsIdle().
    cSampleStreamWorker oWorker([&](const IStreamItem&) { nHandled.fetch_add(1, std::memory_order_relaxed); });
    const cStreamItem oItem = SampleItem(1);
    // One limit for all 20000 rounds together, not for each.
    const auto tmEnd = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    int nEarly = 0;
    for (int nRound = 1; nRound <= s_nRounds; ++nRound)
    {
        oWorker.EnqueueInput(oItem);
        // Asks without a pause, to hit the short moment in which the item has left the queue but
        // its callback has not finished.
        while (!oWorker.IsIdle())
        {
            ASSERT_LT(std::chrono::steady_clock::now(), tmEnd) << "the worker stays busy";
        }
        // Each round adds one item, so the count must equal the round number here. Early rounds
        // are summed up rather than ending the test, so the failure tells how often it happened.
        nEarly += nHandled.load(std::memory_order_relaxed) != nRound ? 1 : 0;
    }
    EXPECT_EQ(nEarly, 0) << "rounds idle before the item was handled";
}

TEST(SampleStreamWorkerTest, BeyondTheLimitSamplesAreDroppedAndCountedTypesNeverAndStopDropsTheQueue)
{
    cLogCapture oLog;
    tRecorder oRecorder;
    object_ptr<const vexo::streaming::ant::ISample> pWatched;
    {
        cSampleStreamWorker oWorker([&](const IStreamItem& oItem) { oRecorder(oItem); }, "g/s");
        {
            // The gate must be closed before the first item is queued, or the worker could run
            // through it at once.
            std::lock_guard<std::mutex> oLock(oRecorder.oMutex);
            oRecorder.bGateOpen = false;
        }
        oWorker.EnqueueInput(SampleItem(0));
        {
            // The first item is in the callback, held at the gate.
            std::unique_lock<std::mutex> oLock(oRecorder.oMutex);
            // Waiting until item 0 has left the queue makes the numbers exact: the queue is empty
            // from here on and nothing more is taken from it.
            ASSERT_TRUE(oRecorder.oChanged.wait_for(oLock, s_oLimit, [&] { return oRecorder.bEntered; }));
        }
        for (tInt64 nItem = 1; nItem <= cSampleStreamWorker::s_nQueueLimit + 10; ++nItem)
        {
            oWorker.EnqueueInput(SampleItem(nItem));
        }
        // The queue is full at this point and the type still gets in, because a lost type would
        // leave later samples without their description. That is why the peak is one above the
        // limit.
        oWorker.EnqueueInput(cStreamItem(DefaultType("tPair", PairDdl())));
        // Items 1 to 1034 were offered and 1024 of them fit, which leaves 10.
        EXPECT_EQ(oWorker.GetDroppedSamples(), 10u);
        EXPECT_EQ(oWorker.GetPeakQueueDepth(), cSampleStreamWorker::s_nQueueLimit + 1);
        // Ten dropped samples give a single warning, written at the first of them.
        EXPECT_EQ(oLog.Messages(vexo_util::log::Warning),
                  (std::vector<std::string>{"Signal provider for g/s drops samples: 1024 items are waiting."}));
        {
            std::lock_guard<std::mutex> oLock(oRecorder.oMutex);
            oRecorder.bGateOpen = true;
            oRecorder.oChanged.notify_all();
        }
        // 0 was taken, 1 to 1024 waited, 1025 to 1034 were dropped.
        ASSERT_TRUE(oRecorder.WaitFor(1025, 1));
        EXPECT_EQ(oRecorder.vecTimes.back(), 1024);

        // Held again: what is queued at the stop never reaches the callback.
        {
            std::lock_guard<std::mutex> oLock(oRecorder.oMutex);
            oRecorder.bGateOpen = false;
            // The callbacks so far left this true. Without the reset the wait below would return
            // before item 5000 has reached the gate.
            oRecorder.bEntered = false;
        }
        oWorker.EnqueueInput(SampleItem(5000));
        {
            std::unique_lock<std::mutex> oLock(oRecorder.oMutex);
            ASSERT_TRUE(oRecorder.oChanged.wait_for(oLock, s_oLimit, [&] { return oRecorder.bEntered; }));
        }
        auto pSample = make_object_ptr<vexo::streaming::ant::cSample>();
        pSample->SetTime(6000);
        pWatched = pSample;
        oWorker.EnqueueInput(cStreamItem(pWatched));
        // The gate has to open before the scope ends: the callback holding 5000 cannot return
        // until then, and the worker is destroyed at the closing brace.
        std::thread oOpener(
            [&]
            {
                std::lock_guard<std::mutex> oLock(oRecorder.oMutex);
                oRecorder.bGateOpen = true;
                oRecorder.oChanged.notify_all();
            });
        oOpener.join();
    }
    // 6000 may or may not have been taken before the stop; the worker keeps
    // no reference either way.
    EXPECT_EQ(oRecorder.vecTimes[1025], 5000);
    // 1025 samples from the first part, then 5000 and possibly 6000, make at most 1027.
    EXPECT_LE(oRecorder.vecTimes.size(), 1027u);
    EXPECT_EQ(oLog.Count(vexo_util::log::Warning, "drops samples"), 1u);
    pWatched.Reset();
}

/// The types a writer cycles through: same struct in the other
/// representation, another struct, substreams added and removed.
std::vector<object_ptr<const IStreamType>> TypeCycle()
{
    const auto pPair = DefaultType("tPair", PairDdl());
    const auto pNested = DefaultType("tNested", NestedDdl());
    // The order matters to the writer below, which takes the first three entries as types without
    // substreams. The last entry is the same as the first, so starting the cycle over also sets a
    // type that has not changed.
    return {pPair,
            DefaultType("tPair", PairDdl(), vexo_ddl::serialized),
            pNested,
            SubStreamType({{"a", 1, pPair}, {"b", 2, pNested}}),
            SubStreamType({{"a", 1, DefaultType("tPair", PairDdl(), vexo_ddl::serialized)}}),
            SubStreamType({{"a", 1, pNested}, {"b", 2, pPair}, {"c", 3, pPair}}),
            pPair};
}

TEST(SignalProviderThreadsTest, RegistryThreadsEnableWhileTheWriterChangesTypesAndLevelsComeAndGo)
{
    cLogCapture oLog;
    cSignalStand oStand;
    cStreamStand& oStream = oStand.AddStream("s");
    const std::vector<object_ptr<const IStreamType>> vecTypes = TypeCycle();
    oStream.ChangeType(vecTypes[0]);
    oStand.StartSession();
    // Even ids are on from their announcement, so samples are published even where no enabling
    // thread gets there in time.
    oStand.Registry().fnEnableOnAnnounce = [](const std::string&, tUInt64 ui64Id) { return ui64Id % 2 == 0; };

    std::atomic<bool> bStop{false};
    std::atomic<int> nSwitches{0};
    std::vector<std::thread> vecEnablers;
    const std::vector<std::string> vecProviders = {"g/s", "g/s/a", "g/s/b", "g/s/c"};
    for (int nThread = 0; nThread < 8; ++nThread)
    {
        vecEnablers.emplace_back(
            [&, nThread]
            {
                for (tUInt64 nRound = 0; !bStop; ++nRound)
                {
                    const std::string& strProvider = vecProviders[(nRound + nThread) % vecProviders.size()];
                    // Every thread walks through the providers from another starting point and
                    // uses the ids 0 to 7, the full range of the nested struct. One call in three
                    // disables. Many calls name a provider that is not registered at that moment,
                    // and only those that return true are counted.
                    if (oStand.Registry().Enable(strProvider, nRound % 8, (nRound + nThread) % 3 != 0))
                    {
                        ++nSwitches;
                    }
                    std::this_thread::yield();
                }
            });
    }
    std::thread oWriter(
        [&]
        {
            for (int nRound = 0; !bStop; ++nRound)
            {
                const auto& pType = vecTypes[nRound % vecTypes.size()];
                oStream.ChangeType(pType);
                // With the substream types, id 0 belongs to none of them and id 3 only to the
                // entry with c, so samples for unknown substreams are part of the load.
                for (tUInt32 nSubStream = 0; nSubStream < 4; ++nSubStream)
                {
                    // Indices 0 to 2 have no substreams, so their samples use the type itself. The
                    // others fall back to the pair struct.
                    const auto& pStruct = nRound % vecTypes.size() < 3 ? pType : vecTypes[0];
                    oStream.Write(MakeSample(pStruct, nRound, {1, 2, 3}, nSubStream));
                }
            }
        });
    // The filter-graph level comes and goes.
    for (int nLevel = 0; nLevel < 30; ++nLevel)
    {
        // Providers are made and destroyed 30 times while the writer and the eight enabling
        // threads keep running.
        cSignalProviders oProviders;
        ASSERT_EQ(Code(oProviders.Create(std::make_shared<const sAllowBlockList>("*", ""))), 0);
        ASSERT_EQ(oProviders.GetProviders().size(), 1u);
        // A few type changes reach the providers at each level.
        EXPECT_TRUE(oStand.Registry().WaitForEntries("register ", 4, false));
        // Destroy() comes before Clear(), so that the releases of this level do not end up in the
        // journal of the next, where new registrations are awaited.
        oProviders.Destroy();
        oStand.Registry().Clear();
    }
    bStop = true;
    oWriter.join();
    for (std::thread& oThread : vecEnablers)
    {
        oThread.join();
    }
    // Every registration was released with the last level.
    EXPECT_TRUE(oStand.Registry().Signals().empty());
    // Shows that the enabling threads did reach live signals. If every call had missed, the
    // threads would never have met and the test would prove nothing.
    EXPECT_GT(nSwitches.load(), 0);
}

TEST(SignalProviderThreadsTest, TypeUpdatesOfTheWriterAgainstEnablingThreadsAllFinish)
{
    // Enabling requests at the broker under the provider's lock; the broker
    // reports the writer's types under its own lock into the provider.
    cLogCapture oLog;
    cSignalStand oStand;
    cStreamStand& oStream = oStand.AddStream("s");
    const auto pPair = DefaultType("tPair", PairDdl());
    const auto pType = SubStreamType({{"a", 1, pPair}, {"b", 2, pPair}});
    oStream.ChangeType(pType);
    oStand.StartSession();
    cSignalProviders oProviders;
    ASSERT_EQ(Code(oProviders.Create(std::make_shared<const sAllowBlockList>("*", ""))), 0);
    // Both substreams must be registered before the threads start, as they name g/s/a and g/s/b
    // directly.
    ASSERT_TRUE(oStand.Registry().WaitForEntry("announce g/s/b 1 second 0000"));

    std::atomic<bool> bStop{false};
    std::vector<std::thread> vecEnablers;
    for (int nThread = 0; nThread < 4; ++nThread)
    {
        vecEnablers.emplace_back(
            [&, nThread]
            {
                // Two threads share each provider: 0 and 2 use a, 1 and 3 use b.
                const std::string strProvider = nThread % 2 == 0 ? "g/s/a" : "g/s/b";
                while (!bStop)
                {
                    // Id 0 is the only one used, so the set of enabled ids keeps changing between
                    // empty and not empty. Each such change makes or withdraws a request at the
                    // broker, which is the path that takes the provider's lock first.
                    oStand.Registry().Enable(strProvider, 0, true);
                    oStand.Registry().Enable(strProvider, 0, false);
                }
            });
    }
    // Synchronous type updates only: the providers keep their types.
    for (int nUpdate = 0; nUpdate < 2000; ++nUpdate)
    {
        // Passing the very same type keeps the providers registered, so the enabling threads
        // always have something to switch. If the two locks were ever taken in opposite orders,
        // the test would hang here or in the joins instead of failing a check.
        oStream.ChangeType(pType);
    }
    bStop = true;
    for (std::thread& oThread : vecEnablers)
    {
        oThread.join();
    }
    // Both g/s/a and g/s/b are still registered, as oProviders has not been destroyed yet.
    EXPECT_EQ(oStand.Registry().Signals().size(), 2u);
}

} // namespace
} // namespace media_description_test
