// What the recorder's companions cost per queued item, against the bare
// atomic counting that any queue length needs.
//
// - PushAndDrain/<kind>/pushers:N, N = 1 and 8: every pushing thread puts
//   its items in while the calling thread, the processing thread, takes all
//   of them out. Per item the pushers call QueueItemAdded of one shared
//   watchdog and the processing thread QueueItemRemoved; the baseline does
//   a bare fetch_add and fetch_sub on one atomic counter instead. Starting
//   the threads is not timed; the timed part ends when the last pusher is
//   joined, so it holds both sides. The processing thread does not
//   wait for the pushers, so the count may dip below 0 during a run: the
//   cost of the atomic operations is the same.
// - OneThread/<kind>: one item added and removed on the same thread.
// - <shape>/WatchdogAndClockTracker: besides, the processing thread calls
//   the clock tracker's UpdateClocks (three traced clocks, a 5 s interval)
//   after every removal, as the recording modes do per item.
//
// Every run reports per_item (wall time of one item), allocs_per_item
// (heap allocations of all threads per item, which must stay 0); the
// summary after the table gives per_item as a ratio to the baseline with
// as many pushers.
#include "support/allocation_counter.h"

#include "support/fake_reference_clock.h"
#include "support/fake_runtime.h"

#include <vexorecorder/clock_tracker.h>
#include <vexorecorder/performance_watchdog.h>

#include <vexo_util/std/log.h>

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

namespace
{

using vexo::base::flash::tNanoSeconds;
using vexo::recorder::cPerformanceWatchdog;

std::int64_t items_per_pusher()
{
    return std::getenv("VEXO_BENCH_SMOKE") != nullptr ? 1000 : 200000;
}

/// The bare counting of a queue length.
class cFetchAddCounter
{
public:
    void Added() { m_nCount.fetch_add(1, std::memory_order_relaxed); }
    void Removed() { benchmark::DoNotOptimize(m_nCount.fetch_sub(1, std::memory_order_relaxed)); }

private:
    std::atomic<std::int32_t> m_nCount{0};
};

class cWatchdogCounter
{
public:
    void Added() { m_oWatchdog.QueueItemAdded(); }
    void Removed() { m_oWatchdog.QueueItemRemoved(); }

private:
    cPerformanceWatchdog m_oWatchdog;
};

/// Allocations of the calling thread while it runs @p fnWork.
template <typename WORK>
std::uint64_t counted(WORK&& fnWork)
{
    bench_support::reset_allocations();
    {
        bench_support::cCountingScope oCounting;
        fnWork();
    }
    return bench_support::allocations();
}

void report_per_item(benchmark::State& oState, std::int64_t nItemsPerIteration,
                     std::uint64_t nAllocations)
{
    const double fItems = static_cast<double>(oState.iterations() * nItemsPerIteration);
    oState.SetItemsProcessed(oState.iterations() * nItemsPerIteration);
    oState.counters["per_item"] =
        benchmark::Counter(fItems, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    oState.counters["allocs_per_item"] =
        benchmark::Counter(static_cast<double>(nAllocations) / fItems);
}

/// One iteration: range(0) pushers add their items while this thread
/// removes them all, calling @p fnAlsoPerRemoval after each removal.
template <typename COUNTER, typename PER_REMOVAL>
void PushAndDrainWith(benchmark::State& oState, PER_REMOVAL&& fnAlsoPerRemoval)
{
    const std::int64_t nPushers = oState.range(0);
    const std::int64_t nPerPusher = items_per_pusher();
    const std::int64_t nTotal = nPushers * nPerPusher;
    COUNTER oCounter;
    std::atomic<std::uint64_t> nAllocations{0};

    for (auto _ : oState)
    {
        oState.PauseTiming();
        std::atomic<bool> bGo{false};
        std::atomic<std::int64_t> nReady{0};
        std::vector<std::thread> vecPushers;
        for (std::int64_t nPusher = 0; nPusher < nPushers; ++nPusher)
        {
            vecPushers.emplace_back(
                [&]
                {
                    nReady.fetch_add(1, std::memory_order_release);
                    while (!bGo.load(std::memory_order_acquire))
                    {
                    }
                    nAllocations += counted(
                        [&]
                        {
                            for (std::int64_t nItem = 0; nItem < nPerPusher; ++nItem)
                            {
                                oCounter.Added();
                            }
                        });
                });
        }
        while (nReady.load(std::memory_order_acquire) != nPushers)
        {
        }
        oState.ResumeTiming();
        bGo.store(true, std::memory_order_release);
        nAllocations += counted(
            [&]
            {
                for (std::int64_t nItem = 0; nItem < nTotal; ++nItem)
                {
                    oCounter.Removed();
                    fnAlsoPerRemoval(nItem);
                }
            });
        for (std::thread& oPusher : vecPushers)
        {
            oPusher.join();
        }
        oState.PauseTiming();
        vecPushers.clear();
        oState.ResumeTiming();
    }
    report_per_item(oState, nTotal, nAllocations.load());
}

template <typename COUNTER>
void PushAndDrain(benchmark::State& oState)
{
    PushAndDrainWith<COUNTER>(oState, [](std::int64_t) {});
}

/// An enabled clock tracker over three clocks of a stand-in reference
/// clock, started as the recording modes start it.
class cTracedClocks
{
public:
    cTracedClocks() : m_pClock(vexo_streaming_test::make_fake_reference_clock())
    {
        m_oRuntime.AddObject(m_pClock, "reference_clock.service.vexo.cid");
        m_pClock->AddClock("can", 1000);
        m_pClock->AddClock("gps", 2000);
        m_pClock->AddClock("system", 3000);
        m_pClock->SetMainClock("system");
        m_pClock->SetStreamClock("system");
        m_bReady = m_oTracker.Init(tNanoSeconds(5000000000), tNanoSeconds(0), true).IsOk() &&
                   m_oTracker.Start().IsOk();
    }

    bool Ready() const { return m_bReady; }
    /// Items 1 µs apart, going on across the iterations: one sample per
    /// clock every 5,000,000 items, as the recorder takes them.
    void ItemProcessed()
    {
        m_tmItem += 1000;
        m_oTracker.UpdateClocks(tNanoSeconds(m_tmItem));
    }

private:
    vexo_streaming_test::cFakeRuntime m_oRuntime;
    vexo::dava::ant::object_ptr<vexo_streaming_test::cFakeReferenceClock> m_pClock;
    vexo::recorder::cClockTracker m_oTracker;
    std::int64_t m_tmItem = 0;
    bool m_bReady = false;
};

void PushAndDrainWithClockTracker(benchmark::State& oState)
{
    cTracedClocks oClocks;
    if (!oClocks.Ready())
    {
        oState.SkipWithError("the clock tracker did not start");
        return;
    }
    PushAndDrainWith<cWatchdogCounter>(oState, [&](std::int64_t) { oClocks.ItemProcessed(); });
}

void OneThreadWithClockTracker(benchmark::State& oState)
{
    cTracedClocks oClocks;
    if (!oClocks.Ready())
    {
        oState.SkipWithError("the clock tracker did not start");
        return;
    }
    cWatchdogCounter oCounter;
    const std::uint64_t nAllocations = counted(
        [&]
        {
            for (auto _ : oState)
            {
                oCounter.Added();
                oCounter.Removed();
                oClocks.ItemProcessed();
            }
        });
    report_per_item(oState, 1, nAllocations);
}

template <typename COUNTER>
void OneThread(benchmark::State& oState)
{
    COUNTER oCounter;
    const std::uint64_t nAllocations = counted(
        [&]
        {
            for (auto _ : oState)
            {
                oCounter.Added();
                oCounter.Removed();
            }
        });
    report_per_item(oState, 1, nAllocations);
}

void pushers(benchmark::internal::Benchmark* pBenchmark)
{
    pBenchmark->ArgName("pushers")->Arg(1)->Arg(8)->UseRealTime();
}

/// The table as usual, then per_item of each run as a ratio to the
/// baseline's of the same shape ("<shape>/<kind>/<arguments>").
class cRatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& vecRuns) override
    {
        ConsoleReporter::ReportRuns(vecRuns);
        for (const Run& oRun : vecRuns)
        {
            const auto itPerItem = oRun.counters.find("per_item");
            if (oRun.error_occurred || itPerItem == oRun.counters.end())
            {
                continue;
            }
            const std::string strName = oRun.benchmark_name();
            const size_t nFirst = strName.find('/');
            const size_t nSecond = strName.find('/', nFirst + 1);
            const std::string strShape =
                strName.substr(0, nFirst) +
                (nSecond != std::string::npos ? strName.substr(nSecond) : std::string());
            if (strName.find("FetchAdd") != std::string::npos)
            {
                m_mapBaseline[strShape] = itPerItem->second.value;
            }
            else
            {
                m_vecMeasured.emplace_back(strName, strShape, itPerItem->second.value);
            }
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\nper_item as a ratio to the bare fetch_add counting of the same shape:\n");
        for (const auto& [strName, strShape, fPerItem] : m_vecMeasured)
        {
            const auto itBaseline = m_mapBaseline.find(strShape);
            if (itBaseline != m_mapBaseline.end() && itBaseline->second > 0)
            {
                std::printf("  %-60s %8.2f ns  %6.2fx\n", strName.c_str(), fPerItem * 1e9,
                            fPerItem / itBaseline->second);
            }
        }
    }

private:
    std::map<std::string, double> m_mapBaseline;
    std::vector<std::tuple<std::string, std::string, double>> m_vecMeasured;
};

} // namespace

BENCHMARK_TEMPLATE(PushAndDrain, cFetchAddCounter)->Name("PushAndDrain/FetchAdd")->Apply(pushers);
BENCHMARK_TEMPLATE(PushAndDrain, cWatchdogCounter)->Name("PushAndDrain/Watchdog")->Apply(pushers);
BENCHMARK(PushAndDrainWithClockTracker)
    ->Name("PushAndDrain/WatchdogAndClockTracker")
    ->Apply(pushers);
BENCHMARK_TEMPLATE(OneThread, cFetchAddCounter)->Name("OneThread/FetchAdd");
BENCHMARK_TEMPLATE(OneThread, cWatchdogCounter)->Name("OneThread/Watchdog");
BENCHMARK(OneThreadWithClockTracker)->Name("OneThread/WatchdogAndClockTracker");

int main(int argc, char** argv)
{
    // The watchdog is never started: nothing of it logs.
    vexo_util::log::set_logger(vexo_util::log::logger());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
    {
        return 1;
    }
    cRatioReporter oReporter;
    benchmark::RunSpecifiedBenchmarks(&oReporter);
    benchmark::Shutdown();
    return 0;
}
