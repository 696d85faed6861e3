// The lock-free entry list filled by eight threads while another thread
// walks and clears it: every entry a walk sees is there once, each thread's
// entries in the order it added them, and what was not cleared is complete.
#include <vexostreaming3/samplelogentrylist.h>

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace
{

using vexo::streaming::ant::cSampleLogEntryLockFreeList;
using vexo::streaming::ant::ISampleLog;
using vexo::streaming::ant::tSampleLogEntry;

// Lets several threads add numbered entries to one lock-free list while the test's own thread
// walks and clears it, then checks that order and completeness held. Each producer writes its
// thread number as the creator and a rising number as the time; cOrderCheck relies on exactly this
// to find gaps, repeats and swaps. A gate holds the first producers back until all have been
// created, and a counter tells the walking loop when they are done. A second round without
// clearing checks that no entry is lost.
constexpr int g_nThreads = 8;
constexpr int g_nEntriesPerThread = 2000;

/// Checks one walk: per creator (the thread) the numbers rise by exactly
/// one, starting anywhere (older ones may have been cleared).
class cOrderCheck : public ISampleLog::IGetLogEntryCallback
{
public:
    // A creator's first entry is accepted with any number, later ones must be one higher than the
    // last. After 5 both 5 and 7 count as a fault. The last number is then updated, so 5, 7, 8 is
    // one fault, not two.
    tResult GetIt(const tSampleLogEntry& sEntry) override
    {
        auto itLast = m_mapLast.find(sEntry.ui64LogCreatorID);
        if (itLast != m_mapLast.end() && sEntry.tmEntryTime != itLast->second + 1)
        {
            ++m_nFaults;
        }
        m_mapLast[sEntry.ui64LogCreatorID] = sEntry.tmEntryTime;
        ++m_nEntries;
        return ERR_NOERROR;
    }

    std::map<tUInt64, tTimeStamp> m_mapLast;
    int m_nFaults = 0;
    int m_nEntries = 0;
};

class cGate
{
public:
    // The flag is set under the mutex, so a thread between its check and its sleep cannot miss the
    // notification. It stays set, and a Wait that comes after Open returns at once.
    void Open()
    {
        {
            std::lock_guard<std::mutex> oLock(m_oMutex);
            m_bOpen = true;
        }
        m_oOpened.notify_all();
    }
    void Wait()
    {
        std::unique_lock<std::mutex> oLock(m_oMutex);
        m_oOpened.wait(oLock, [this] { return m_bOpen; });
    }

private:
    std::mutex m_oMutex;
    std::condition_variable m_oOpened;
    bool m_bOpen = false;
};

TEST(SampleLogEntryLockFreeListThreads, AddsWhileWalkingAndClearingKeepOrderAndUniqueness)
{
    cSampleLogEntryLockFreeList oList;
    cGate oStart;
    std::atomic<int> nDone{0};
    std::vector<std::thread> vecProducers;
    for (int nThread = 0; nThread < g_nThreads; ++nThread)
    {
        vecProducers.emplace_back(
            [&, nThread]
            {
                oStart.Wait();
                // Belongs to the thread and is gone when it ends, while its entries are still read
                // afterwards; the list must hold its own copy.
                const tUInt8 aData[16] = {static_cast<tUInt8>(nThread)};
                for (int nEntry = 0; nEntry < g_nEntriesPerThread; ++nEntry)
                {
                    const tSampleLogEntry sEntry{ISampleLog::MSLEE_WriteEvent,
                                                 static_cast<tUInt64>(nThread),
                                                 nThread,
                                                 1,
                                                 static_cast<tTimeStamp>(nEntry),
                                                 aData,
                                                 nEntry % 2 == 0 ? sizeof(aData) : 0};
                    EXPECT_TRUE(oList.AddEntry(sEntry).IsOk());
                }
                // Counted after the last add, so once the loop below sees all eight, every entry
                // is in the list.
                nDone.fetch_add(1);
            });
    }

    int nWalkFaults = 0;
    int nWalks = 0;
    oStart.Open();
    while (nDone.load() < g_nThreads)
    {
        // A new check for each walk: entries seen in one walk are seen again in the next, which a
        // shared check would count as faults.
        cOrderCheck oWalk;
        EXPECT_TRUE(oList.GetLogEntries(oWalk).IsOk());
        nWalkFaults += oWalk.m_nFaults;
        // Clears after walks 8, 16 and so on. Walks and clears both run on this thread, so they
        // overlap with adds but never with each other.
        if (++nWalks % 8 == 0)
        {
            EXPECT_TRUE(oList.Clear().IsOk());
        }
    }
    for (std::thread& oThread : vecProducers)
    {
        oThread.join();
    }
    EXPECT_EQ(nWalkFaults, 0);

    // After the last clear each thread's remaining entries are its newest,
    // complete up to its last one.
    cOrderCheck oFinal;
    ASSERT_TRUE(oList.GetLogEntries(oFinal).IsOk());
    EXPECT_EQ(oFinal.m_nFaults, 0);
    for (const auto& oLast : oFinal.m_mapLast)
    {
        // The last number is 1999. A thread whose entries were all cleared is absent from the map
        // and is not checked here.
        EXPECT_EQ(oLast.second, g_nEntriesPerThread - 1) << "thread " << oLast.first;
    }

    // Without a clear nothing is lost.
    ASSERT_TRUE(oList.Clear().IsOk());
    std::vector<std::thread> vecSecond;
    for (int nThread = 0; nThread < g_nThreads; ++nThread)
    {
        vecSecond.emplace_back(
            [&, nThread]
            {
                for (int nEntry = 0; nEntry < 100; ++nEntry)
                {
                    EXPECT_TRUE(
                        oList
                            .AddEntry(tSampleLogEntry{1, static_cast<tUInt64>(nThread), 0, 0,
                                                      static_cast<tTimeStamp>(nEntry), nullptr, 0})
                            .IsOk());
                }
            });
    }
    for (int nWalk = 0; nWalk < 20; ++nWalk)
    {
        cOrderCheck oWalk;
        EXPECT_TRUE(oList.GetLogEntries(oWalk).IsOk());
        EXPECT_EQ(oWalk.m_nFaults, 0);
        for (const auto& oLast : oWalk.m_mapLast)
        {
            (void)oLast;
        }
    }
    for (std::thread& oThread : vecSecond)
    {
        oThread.join();
    }
    cOrderCheck oAll;
    ASSERT_TRUE(oList.GetLogEntries(oAll).IsOk());
    // 8 * 100 = 800. The order check alone would not notice entries missing at the start or end of
    // a thread's sequence, the total does.
    EXPECT_EQ(oAll.m_nEntries, g_nThreads * 100);
    EXPECT_EQ(oAll.m_nFaults, 0);
}

} // namespace
