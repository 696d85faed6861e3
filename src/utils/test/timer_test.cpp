// Monotonic clocks, lap counters and CPU load. Only orderings and lower
// bounds are checked, never how long something took.
#include <vexo_util/sys/cpu_usage.h>
#include <vexo_util/sys/high_res_timer.h>

#include "result_printer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <csignal>
#include <pthread.h>
#include <sys/times.h>
#include <thread>
#include <time.h>
#include <vector>

using namespace vexo_util;

namespace
{

// Taken before main, ahead of every other use of the clock in this program.
const tTimeStamp g_tmFirstCall = cHighResTimer::GetTime();

// Reads the system clock directly, as a yardstick independent of the class under test. Nanoseconds
// are cut off, not rounded: 1 s and 2999 ns give 1000002.
tTimeStamp RawMicroseconds()
{
    timespec sNow{};
    clock_gettime(CLOCK_MONOTONIC, &sNow);
    return static_cast<tTimeStamp>(sNow.tv_sec) * 1000000 + sNow.tv_nsec / 1000;
}

// The same clock at full resolution, in the unsigned type that the tick counter returns.
tUInt64 RawNanoseconds()
{
    timespec sNow{};
    clock_gettime(CLOCK_MONOTONIC, &sNow);
    return static_cast<tUInt64>(sNow.tv_sec) * 1000000000ull + static_cast<tUInt64>(sNow.tv_nsec);
}

// Atomic because the handler raises it while ordinary code reads it.
std::atomic<int> g_nSignals{0};

// Runs in signal context, so it does nothing but one atomic addition.
void CountSignal(int)
{
    g_nSignals.fetch_add(1);
}

} // namespace

// The first call of the program defines time zero. The check holds only while g_tmFirstCall is
// initialised before anything else here reads the timer.
TEST(HighResTimer, FirstCallIsTheReference)
{
    EXPECT_EQ(g_tmFirstCall, 0);
    EXPECT_GE(cHighResTimer::GetTime(), 0);
}

TEST(HighResTimer, CountsMicrosecondsOfTheMonotonicClock)
{
    // Each reading is bracketed by raw clock readings, so the difference of
    // two readings lies between the inner and the outer raw differences.
    const tTimeStamp tmRawA0 = RawMicroseconds();
    const tTimeStamp tmFirst = cHighResTimer::GetTime();
    const tTimeStamp tmRawA1 = RawMicroseconds();
    cHighResTimer oTimer;
    oTimer.Sleep(2);
    const tTimeStamp tmRawB0 = RawMicroseconds();
    const tTimeStamp tmSecond = cHighResTimer::GetTime();
    const tTimeStamp tmRawB1 = RawMicroseconds();

    // tmFirst was read before tmRawA1 and tmSecond after tmRawB0, so the measured span covers at
    // least the inner raw span. The next check bounds it by the outer one.
    EXPECT_GE(tmSecond - tmFirst, tmRawB0 - tmRawA1);
    EXPECT_LE(tmSecond - tmFirst, tmRawB1 - tmRawA0);
    // Sleep takes milliseconds and the clock counts microseconds, so 2 becomes 2000.
    EXPECT_GE(tmSecond - tmFirst, 2000);
}

// Four threads read the clock at once, and each compares a reading only with its own previous one.
// Gtest is told the result once, after all threads are joined.
TEST(HighResTimer, NeverGoesBackwards)
{
    std::vector<std::thread> oThreads;
    std::atomic<int> nBackwards{0};
    for (int n = 0; n < 4; ++n)
    {
        oThreads.emplace_back(
            [&nBackwards]
            {
                tTimeStamp tmPrevious = cHighResTimer::GetTime();
                for (int i = 0; i < 10000; ++i)
                {
                    const tTimeStamp tmNow = cHighResTimer::GetTime();
                    if (tmNow < tmPrevious || tmNow < 0)
                    {
                        nBackwards.fetch_add(1);
                    }
                    tmPrevious = tmNow;
                }
            });
    }
    for (std::thread& oThread : oThreads)
    {
        oThread.join();
    }
    EXPECT_EQ(nBackwards.load(), 0);
}

TEST(HighResTimer, SleepLastsAtLeastTheTimeGiven)
{
    cHighResTimer oTimer;
    struct Case
    {
        bool bMilliseconds;
        tTimeStamp tmValue;
        // Given in microseconds whichever unit tmValue has, so 5 ms is paired with 5000.
        tTimeStamp tmAtLeast;
    };
    const Case aCases[] = {{true, 5, 5000}, {true, 0, 0}, {false, 3000, 3000}, {false, 0, 0}};
    for (const Case& oCase : aCases)
    {
        SCOPED_TRACE(::testing::Message()
                     << oCase.tmValue << (oCase.bMilliseconds ? " ms" : " us"));
        const tTimeStamp tmStart = RawMicroseconds();
        if (oCase.bMilliseconds)
        {
            oTimer.Sleep(static_cast<tUInt>(oCase.tmValue));
        }
        else
        {
            oTimer.SleepMicroSeconds(oCase.tmValue);
        }
        EXPECT_GE(RawMicroseconds() - tmStart, oCase.tmAtLeast);
    }
    // A negative time returns at once instead of sleeping "forever".
    oTimer.SleepMicroSeconds(-1);
    // Nothing is measured here: a sleep that took these values as huge unsigned times would hang
    // the test. The second one is about 11.6 days in the past.
    oTimer.SleepMicroSeconds(-1000000000000LL);
}

TEST(HighResTimer, SleepContinuesAfterSignals)
{
    // The braces zero the structure before its fields are set; they do not define a type.
    struct sigaction sAction
    {
    };
    struct sigaction sOld
    {
    };
    sAction.sa_handler = &CountSignal;
    sigemptyset(&sAction.sa_mask);
    sAction.sa_flags = 0; // no SA_RESTART: the sleep sees EINTR
    // The handler has to be in place before the sender starts, since the default action of SIGUSR1
    // ends the process.
    ASSERT_EQ(sigaction(SIGUSR1, &sAction, &sOld), 0);

    // Taken on the test's own thread, so that the sender interrupts the thread that sleeps and not
    // itself.
    const pthread_t oSleeper = pthread_self();
    std::atomic<bool> bDone{false};
    std::thread oSender(
        [&]
        {
            while (!bDone.load())
            {
                pthread_kill(oSleeper, SIGUSR1);
                // At one signal per 500 us, a sleep of 30 ms is interrupted up to about 60 times.
                // A sleep that gave up at the first one would end far too early.
                std::this_thread::sleep_for(std::chrono::microseconds(500));
            }
        });

    cHighResTimer oTimer;
    const tTimeStamp tmStart = RawMicroseconds();
    oTimer.Sleep(30);
    const tTimeStamp tmSlept = RawMicroseconds() - tmStart;
    // The sender is stopped and joined before the old action returns. A signal arriving after that
    // could meet the default action and end the process.
    bDone.store(true);
    oSender.join();
    sigaction(SIGUSR1, &sOld, nullptr);

    EXPECT_GE(tmSlept, 30000) << g_nSignals.load() << " signals arrived";
}

// Create and Release just have to succeed, both resolutions are 0, and TimerProc has to return for
// arbitrary arguments.
TEST(HighResTimer, PlatformStubs)
{
    cHighResTimer oTimer;
    EXPECT_TRUE(oTimer.Create(10).IsOk());
    EXPECT_TRUE(oTimer.Release().IsOk());
    EXPECT_EQ(cHighResTimer::GetMinimumResolution(), 0u);
    EXPECT_EQ(cHighResTimer::GetMaximumResolution(), 0u);
    cHighResTimer::TimerProc(1, 2, 3, 4, 5);
}

TEST(HighResTimeSpan, ReportsLaps)
{
    const tTimeStamp tmConstructed0 = cHighResTimer::GetTime();
    cHighResTimeSpan oSpan;
    cHighResTimer oTimer;
    oTimer.Sleep(2);
    const tTimeStamp tmBeforeFirst = cHighResTimer::GetTime();
    const tTimeStamp tmFirst = oSpan.GetElapsed();
    oTimer.Sleep(2);
    const tTimeStamp tmSecond = oSpan.GetElapsed();
    const tTimeStamp tmAfterSecond = cHighResTimer::GetTime();

    EXPECT_GE(tmFirst, 2000);
    EXPECT_GE(tmSecond, 2000);
    // The second lap starts at the first call, not at construction.
    EXPECT_LE(tmSecond, tmAfterSecond - tmBeforeFirst);
    // Both laps together fit into the time since just before construction, so no stretch is
    // counted twice.
    EXPECT_LE(tmFirst + tmSecond, tmAfterSecond - tmConstructed0);

    oTimer.Sleep(2);
    const tTimeStamp tmBeforeReset = cHighResTimer::GetTime();
    oSpan.Reset();
    const tTimeStamp tmSinceReset = oSpan.GetElapsed();
    EXPECT_GE(tmSinceReset, 0);
    // tmBeforeReset is read after the third sleep. Had Reset left the lap start alone, the result
    // would include those 2000 us and normally exceed this bound.
    EXPECT_LE(tmSinceReset, cHighResTimer::GetTime() - tmBeforeReset);
}

// Absolute values are compared, so ticks are the raw monotonic clock and not counted from a first
// call as in cHighResTimer.
TEST(TickCounter, CountsNanosecondsOfTheMonotonicClock)
{
    const tUInt64 nBefore = RawNanoseconds();
    const tUInt64 nTicks = cTickCounter::GetCurrentTicks();
    const tUInt64 nAfter = RawNanoseconds();
    EXPECT_GE(nTicks, nBefore);
    EXPECT_LE(nTicks, nAfter);
}

TEST(TickCounter, ReportsLaps)
{
    const tUInt64 nConstructed0 = RawNanoseconds();
    cTickCounter oCounter;
    cHighResTimer oTimer;
    oTimer.Sleep(2);
    const tUInt64 nBeforeFirst = RawNanoseconds();
    const tUInt64 nFirst = oCounter.GetElapsed();
    oTimer.Sleep(2);
    const tUInt64 nSecond = oCounter.GetElapsed();
    const tUInt64 nAfterSecond = RawNanoseconds();

    EXPECT_GE(nFirst, 2000000u);
    EXPECT_GE(nSecond, 2000000u);
    EXPECT_LE(nSecond, nAfterSecond - nBeforeFirst);
    EXPECT_LE(nFirst + nSecond, nAfterSecond - nConstructed0);

    oTimer.Sleep(2);
    const tUInt64 nBeforeReset = RawNanoseconds();
    // The lap is unsigned, so only its upper bound is worth checking afterwards.
    oCounter.Reset();
    const tUInt64 nSinceReset = oCounter.GetElapsed();
    EXPECT_LE(nSinceReset, RawNanoseconds() - nBeforeReset);
}

TEST(CPUUsage, ProcessFigureIsMinusOneWithinOneTick)
{
    cCPUUsage oUsage;
    double fTotal = 0;
    double fProcess = 0;
    // Two calls back to back nearly always fall into one clock tick; a few
    // thousand tries make missing that impossible in practice.
    bool bSeen = false;
    for (int n = 0; n < 10000 && !bSeen; ++n)
    {
        // The first call takes a sample and the second measures from it. If no tick passed between
        // them, the process figure is exactly -1, and the loop ends.
        oUsage.GetCurrent(fTotal, fProcess);
        oUsage.GetCurrent(fTotal, fProcess);
        bSeen = (fProcess == -1);
    }
    EXPECT_TRUE(bSeen);
}

TEST(CPUUsage, ReportsLoadSinceThePreviousSample)
{
    cCPUUsage oUsage;
    // Spin until the elapsed count of times() has moved on a few ticks.
    struct tms sTimes
    {
    };
    const clock_t nStart = times(&sTimes);
    // volatile keeps the compiler from dropping the loop, so the process really uses CPU time
    // while the ticks pass.
    volatile tUInt64 nWork = 0;
    while (times(&sTimes) - nStart < 5)
    {
        for (int n = 0; n < 1000; ++n)
        {
            nWork = nWork + static_cast<tUInt64>(n);
        }
    }

    // -2 is neither a load nor the -1 marker, so an output left unwritten fails the range checks
    // below.
    double fTotal = -2;
    double fProcess = -2;
    oUsage.GetCurrent(fTotal, fProcess);
    EXPECT_GE(fTotal, 0.0);
    EXPECT_LE(fTotal, 100.0);
    // The process figure has to be finite and not negative; unlike the total, it is given no upper
    // limit.
    EXPECT_GE(fProcess, 0.0);
    EXPECT_TRUE(std::isfinite(fProcess));

    // A new sample was taken: an immediate second call measures from it.
    oUsage.GetCurrent(fTotal, fProcess);
    // Hardly any time has passed, so the total may be NaN, -1 or a normal percentage, depending on
    // whether a tick fell in between.
    EXPECT_TRUE(std::isnan(fTotal) || fTotal == -1 || (fTotal >= 0 && fTotal <= 100)) << fTotal;
    EXPECT_TRUE(fProcess == -1 || fProcess >= 0) << fProcess;

    // Init takes a fresh sample as well.
    oUsage.Init();
    oUsage.GetCurrent(fTotal, fProcess);
    EXPECT_TRUE(fProcess == -1 || fProcess >= 0) << fProcess;
}
