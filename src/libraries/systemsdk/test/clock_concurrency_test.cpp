// The clocks read on many threads at once: eight readers of an interpolating
// clock never see its time go down while the source advances, and after a
// reset to an earlier time the next read of every thread starts from it; a
// discrete clock is read while another thread sets it.
#include "clock_test_support.h"

#include <vexosystemsdk/testing/clock_time_source.h>

#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace
{

using namespace vexo_clock_test;
using vexo::dava::ant::make_object_ptr;
using vexo::system::testing::cClockTimeOverride;

constexpr int s_nReaders = 8;
constexpr int s_nRounds = 60;
constexpr std::int64_t s_nResetTime = 1000;

/// The rounds the test thread has begun and how many readers have read in
/// the current one.
class cRounds
{
public:
    /// Before the round's reset.
    void Begin(int nRound)
    {
        m_nStarted.store(nRound, std::memory_order_release);
        std::lock_guard<std::mutex> oLock(m_oMutex);
        m_nRound = nRound;
        m_nAcks = 0;
        m_oChanged.notify_all();
    }
    /// A reader's read in @p nRound is done.
    void Ack(int nRound)
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        if (nRound == m_nRound)
        {
            ++m_nAcks;
            m_oChanged.notify_all();
        }
    }
    void WaitAcks(int nCount)
    {
        std::unique_lock<std::mutex> oLock(m_oMutex);
        m_oChanged.wait(oLock, [&] { return m_nAcks >= nCount; });
    }
    /// The last round whose reset has begun.
    int Started() const { return m_nStarted.load(std::memory_order_acquire); }
    /// The last round whose reset has ended.
    int Round() const { return m_nPublished.load(std::memory_order_acquire); }
    /// After the round's reset.
    void Publish(int nRound) { m_nPublished.store(nRound, std::memory_order_release); }

private:
    std::mutex m_oMutex;
    std::condition_variable m_oChanged;
    int m_nRound = -1;
    int m_nAcks = 0;
    std::atomic<int> m_nStarted{-1};
    std::atomic<int> m_nPublished{-1};
};

TEST(ClockConcurrencyTest, ReadersNeverSeeADecreaseAndEveryThreadStartsFromAReset)
{
    std::vector<tGeneration> vecGenerations = interpolating_generations();
    vecGenerations.push_back({"lucky at 2.0", [] {
                                  return std::unique_ptr<cInterpolating>(
                                      new cNanoFace<vexo::system::lucky::cInterpolatingClock>(2.0));
                              }});
    for (const tGeneration& sGeneration : vecGenerations)
    {
        SCOPED_TRACE(sGeneration.strName);
        cClockTimeOverride oTime(1000000);
        const std::unique_ptr<cInterpolating> pClock = sGeneration.fnMake();
        cRounds oRounds;
        std::atomic<bool> bStop{false};
        std::atomic<int> nDecreases{0};
        std::atomic<int> nStaleAfterReset{0};

        std::vector<std::thread> vecReaders;
        for (int nReader = 0; nReader < s_nReaders; ++nReader)
        {
            vecReaders.emplace_back([&] {
                std::int64_t nPrevious = pClock->Read();
                int nSeenRound = -1;
                while (!bStop.load())
                {
                    const int nStartedBefore = oRounds.Started();
                    const int nRound = oRounds.Round();
                    const std::int64_t nNow = pClock->Read();
                    const int nStartedAfter = oRounds.Started();
                    if (nRound != nSeenRound)
                    {
                        // The reset of this round ended before this read
                        // began, and the source stands still until every
                        // reader has acknowledged: it reads the reset time.
                        if (nNow != s_nResetTime)
                        {
                            ++nStaleAfterReset;
                        }
                        nSeenRound = nRound;
                        oRounds.Ack(nRound);
                    }
                    else if (nStartedBefore == nRound && nStartedAfter == nRound && nNow < nPrevious)
                    {
                        ++nDecreases;
                    }
                    nPrevious = nNow;
                }
            });
        }

        for (int nRound = 0; nRound < s_nRounds; ++nRound)
        {
            // The readers run up the time, then it goes back to the same
            // earlier time every round.
            for (int nStep = 0; nStep < 50; ++nStep)
            {
                oTime.Advance(100);
            }
            oRounds.Begin(nRound);
            pClock->Reset(s_nResetTime);
            oRounds.Publish(nRound);
            oRounds.WaitAcks(s_nReaders);
        }
        bStop = true;
        for (std::thread& oReader : vecReaders)
        {
            oReader.join();
        }
        EXPECT_EQ(nDecreases.load(), 0);
        EXPECT_EQ(nStaleAfterReset.load(), 0);
        EXPECT_GE(pClock->Read(), s_nResetTime);
    }
}

TEST(ClockConcurrencyTest, PauseStartAndSetTimeBesideReadersKeepTheTimeRising)
{
    for (const tGeneration& sGeneration : interpolating_generations())
    {
        SCOPED_TRACE(sGeneration.strName);
        cClockTimeOverride oTime(1000);
        const std::unique_ptr<cInterpolating> pClock = sGeneration.fnMake();
        std::atomic<bool> bStop{false};
        std::atomic<int> nDecreases{0};
        std::vector<std::thread> vecReaders;
        for (int nReader = 0; nReader < s_nReaders; ++nReader)
        {
            vecReaders.emplace_back([&] {
                std::int64_t nPrevious = pClock->Read();
                while (!bStop.load())
                {
                    const std::int64_t nNow = pClock->Read();
                    nDecreases += nNow < nPrevious ? 1 : 0;
                    nPrevious = nNow;
                }
            });
        }
        for (int nStep = 0; nStep < 2000; ++nStep)
        {
            oTime.Advance(10);
            switch (nStep % 4)
            {
            case 0: pClock->Pause(); break;
            case 1: pClock->Start(); break;
            case 2: pClock->SetTime(nStep); break;
            default: break;
            }
        }
        bStop = true;
        for (std::thread& oReader : vecReaders)
        {
            oReader.join();
        }
        EXPECT_EQ(nDecreases.load(), 0);
    }
}

TEST(ClockConcurrencyTest, DiscreteClocksAreReadWhileAnotherThreadSetsThem)
{
    const auto pAnt = make_object_ptr<vexo::system::ant::cDiscreteClock>("ant");
    const auto pFlash = make_object_ptr<vexo::system::flash::cDiscreteClock>("flash");
    std::atomic<bool> bStop{false};
    std::atomic<int> nDecreases{0};
    std::vector<std::thread> vecReaders;
    for (int nReader = 0; nReader < s_nReaders; ++nReader)
    {
        vecReaders.emplace_back([&] {
            std::int64_t nAnt = 0;
            std::int64_t nFlash = 0;
            while (!bStop.load())
            {
                const std::int64_t nAntNow = pAnt->GetTime();
                const std::int64_t nFlashNow = pFlash->GetTimeNs().nCount;
                nDecreases += (nAntNow < nAnt || nFlashNow < nFlash) ? 1 : 0;
                nAnt = nAntNow;
                nFlash = nFlashNow;
            }
        });
    }
    for (std::int64_t nTime = 1; nTime <= 20000; ++nTime)
    {
        pAnt->SetTime(nTime);
        pFlash->SetTime(tNanoSeconds(nTime));
    }
    bStop = true;
    for (std::thread& oReader : vecReaders)
    {
        oReader.join();
    }
    EXPECT_EQ(nDecreases.load(), 0);
    EXPECT_EQ(pAnt->GetTime(), 20000);
    EXPECT_EQ(pFlash->GetTimeNs().nCount, 20000);
}

} // namespace
