// Latency of the trigger path from a writer's Transmit to the reading
// filter's callback: writer on an output pin, stream, input pin with a
// reader, runner whose callback reads. The pins and streams are wired with
// sync trigger connections, so one trigger of the output pin flushes the
// stream into the reader and runs the runner on the triggering thread.
//
// - Sync: each Transmit is followed by one trigger on the same thread.
//   SyncBatch/n: n Transmits per trigger, the per-sample cost of a flush.
// - Threaded/pooled|allocating: the benchmark thread transmits one sample
//   per microsecond, stamped with the monotonic clock; a trigger thread
//   triggers the output pin at 1 kHz, so the latency is at best the wait
//   for the next tick plus the trigger. "pooled" reuses samples made
//   beforehand, "allocating" makes one per Transmit (released on the
//   trigger thread, so the allocator's cross-thread cost shows).
//   "trigger_ns" is the mean time one trigger took, "trigger_max_ns" the
//   longest, "triggers" their count; "wake_late_max_ns" how far past its
//   tick the trigger thread woke at worst (the scheduler, not the chain).
// - Pipeline/K: K chained filters (input pin, runner that reads and passes
//   every sample on through its own writer, output pin, stream), one trigger
//   at the head per sample. A hop is one stream crossing: K filters make
//   K + 1 hops up to the sink.
//
// Every case has a plain baseline in the same run: the same hops as a
// mutex-guarded std::deque of shared_ptr each, with a plain function call
// chain (push, then the next stage pops and calls on).
//
// Counters: p50/p99/p99.9/max are latencies in ns (monotonic clock at the
// reading callback minus the time stamp set just before Transmit), over the
// "samples" recorded; the values are sorted after the timed loop.
// "t/hop" is the mean time per hop, items_per_second the samples through
// the whole chain. The latency cases run a fixed count of samples (a
// million in a full run, a few thousand under the smoke run's tiny
// --benchmark_min_time).
#include "support/pin_chain.h"

#include <vexostreaming3/sample.h>

#include <vexobase/nanoseconds.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace
{

using vexo::base::flash::tNanoSeconds;
using vexo::dava::ant::make_object_ptr;
using vexo::streaming::ant::cSample;

using bench_support::cLatencies;
using bench_support::cPinChain;
using bench_support::now_ns;
using bench_support::RunSync;
using bench_support::s_nPoolSize;

constexpr std::int64_t s_nFullSamples = 1000000;
constexpr std::int64_t s_nSmokeSamples = 2000;
// 65 ms of writing at the writer's pace.
constexpr std::size_t s_nThreadedPoolSize = 65536;
constexpr std::chrono::nanoseconds s_tmWriterPace{1000};
constexpr std::chrono::microseconds s_tmTriggerPeriod{1000};

// ---------------------------------------------------------------------------
// The baseline: a mutex-guarded deque per hop and plain calls

struct tPlainSample
{
    std::int64_t nTimeNs = 0;
};

class cDequeChain
{
public:
    cDequeChain(std::size_t nFilters, cLatencies& oLatencies) : m_oLatencies(oLatencies)
    {
        for (std::size_t n = 0; n <= nFilters; ++n)
        {
            m_vecHops.push_back(std::make_unique<tHop>());
        }
        // Built from the sink up, so each stage can call the next.
        m_vecStages.resize(nFilters + 1);
        m_vecStages[nFilters] = [this, nFilters] {
            std::shared_ptr<const tPlainSample> pSample;
            while (m_vecHops[nFilters]->Pop(pSample))
            {
                const std::int64_t nNow = now_ns();
                m_oLatencies.Record(nNow - pSample->nTimeNs);
                nDelivered.store(nDelivered.load(std::memory_order_relaxed) + 1, std::memory_order_release);
            }
        };
        for (std::size_t n = nFilters; n-- > 0;)
        {
            m_vecStages[n] = [this, n] {
                std::shared_ptr<const tPlainSample> pSample;
                while (m_vecHops[n]->Pop(pSample))
                {
                    m_vecHops[n + 1]->Push(std::move(pSample));
                }
                m_vecStages[n + 1]();
            };
        }
    }

    void Transmit(std::shared_ptr<const tPlainSample> pSample) { m_vecHops[0]->Push(std::move(pSample)); }
    void Trigger() { m_vecStages[0](); }
    std::uint64_t Delivered() const { return nDelivered.load(std::memory_order_acquire); }

private:
    struct tHop
    {
        void Push(std::shared_ptr<const tPlainSample> pSample)
        {
            std::lock_guard<std::mutex> oLock(m_oMutex);
            m_queSamples.push_back(std::move(pSample));
        }

        bool Pop(std::shared_ptr<const tPlainSample>& pSample)
        {
            std::lock_guard<std::mutex> oLock(m_oMutex);
            if (m_queSamples.empty())
            {
                return false;
            }
            pSample = std::move(m_queSamples.front());
            m_queSamples.pop_front();
            return true;
        }

        std::mutex m_oMutex;
        std::deque<std::shared_ptr<const tPlainSample>> m_queSamples;
    };

    cLatencies& m_oLatencies;
    std::atomic<std::uint64_t> nDelivered{0};
    std::vector<std::unique_ptr<tHop>> m_vecHops;
    std::vector<std::function<void()>> m_vecStages;
};

// ---------------------------------------------------------------------------
// Transmits, then one trigger, on one thread

void RunSyncPins(benchmark::State& oState, std::size_t nFilters, std::size_t nBatch)
{
    cLatencies oLatencies(static_cast<std::size_t>(oState.max_iterations) * nBatch);
    cPinChain oChain(nFilters, oLatencies);
    if (!oChain.IsOk())
    {
        oState.SkipWithError("wiring failed");
        return;
    }
    auto vecPool = bench_support::make_sample_pool(nBatch);
    RunSync(oState, oChain, vecPool, nFilters, nBatch, bench_support::stamp_now);
    oLatencies.Report(oState);
}

void RunSyncDeque(benchmark::State& oState, std::size_t nFilters, std::size_t nBatch)
{
    cLatencies oLatencies(static_cast<std::size_t>(oState.max_iterations) * nBatch);
    cDequeChain oChain(nFilters, oLatencies);
    std::vector<std::shared_ptr<tPlainSample>> vecPool;
    for (std::size_t n = 0; n < std::max(s_nPoolSize, nBatch); ++n)
    {
        vecPool.push_back(std::make_shared<tPlainSample>());
    }
    RunSync(oState, oChain, vecPool, nFilters, nBatch, [](tPlainSample& oSample) { oSample.nTimeNs = now_ns(); });
    oLatencies.Report(oState);
}

void BM_Sync_Pins(benchmark::State& oState)
{
    RunSyncPins(oState, 0, 1);
}

void BM_Sync_DequeBaseline(benchmark::State& oState)
{
    RunSyncDeque(oState, 0, 1);
}

void BM_Pipeline_Pins(benchmark::State& oState)
{
    RunSyncPins(oState, static_cast<std::size_t>(oState.range(0)), 1);
}

void BM_Pipeline_DequeBaseline(benchmark::State& oState)
{
    RunSyncDeque(oState, static_cast<std::size_t>(oState.range(0)), 1);
}

/// Many samples per trigger: the per-sample cost of a flush without the
/// per-trigger cost.
void BM_SyncBatch_Pins(benchmark::State& oState)
{
    RunSyncPins(oState, 0, static_cast<std::size_t>(oState.range(0)));
}

void BM_SyncBatch_DequeBaseline(benchmark::State& oState)
{
    RunSyncDeque(oState, 0, static_cast<std::size_t>(oState.range(0)));
}

BENCHMARK(BM_Pipeline_Pins)->ArgName("K")->Arg(1)->Arg(4)->Arg(16);
BENCHMARK(BM_Pipeline_DequeBaseline)->ArgName("K")->Arg(1)->Arg(4)->Arg(16);
BENCHMARK(BM_SyncBatch_Pins)->ArgName("batch")->Arg(1000)->Arg(10000);
BENCHMARK(BM_SyncBatch_DequeBaseline)->ArgName("batch")->Arg(1000);

// ---------------------------------------------------------------------------
// A writer thread and a 1 kHz trigger thread

/// Calls @p fnTrigger every millisecond until stopped.
class cTriggerThread
{
public:
    explicit cTriggerThread(std::function<void()> fnTrigger)
        : m_oThread([this, fnTrigger = std::move(fnTrigger)] {
              auto tmNext = std::chrono::steady_clock::now();
              while (!m_bStop.load(std::memory_order_acquire))
              {
                  tmNext += s_tmTriggerPeriod;
                  std::this_thread::sleep_until(tmNext);
                  const std::int64_t nStart = now_ns();
                  m_nWakeLateMaxNs = std::max<std::int64_t>(
                      m_nWakeLateMaxNs,
                      std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - tmNext)
                          .count());
                  fnTrigger();
                  const std::int64_t nBusy = now_ns() - nStart;
                  m_nBusyNs += nBusy;
                  m_nBusyMaxNs = std::max(m_nBusyMaxNs, nBusy);
                  ++m_nTriggers;
              }
          })
    {
    }

    ~cTriggerThread() { Stop(); }

    void Stop()
    {
        m_bStop.store(true, std::memory_order_release);
        if (m_oThread.joinable())
        {
            m_oThread.join();
        }
    }

    /// After Stop: how often it triggered and the mean time one trigger took.
    void Report(benchmark::State& oState) const
    {
        oState.counters["triggers"] = static_cast<double>(m_nTriggers);
        oState.counters["trigger_ns"] =
            m_nTriggers > 0 ? static_cast<double>(m_nBusyNs) / static_cast<double>(m_nTriggers) : 0.0;
        oState.counters["trigger_max_ns"] = static_cast<double>(m_nBusyMaxNs);
        oState.counters["wake_late_max_ns"] = static_cast<double>(m_nWakeLateMaxNs);
    }

private:
    std::atomic<bool> m_bStop{false};
    std::int64_t m_nBusyNs = 0;
    std::int64_t m_nBusyMaxNs = 0;
    // How far past its tick the thread woke at worst: the scheduler's share
    // of a late sample, apart from the trigger's own time.
    std::int64_t m_nWakeLateMaxNs = 0;
    std::int64_t m_nTriggers = 0;
    std::thread m_oThread;
};

/// Waits until the writer's pace slot comes; keeps the writer at a steady rate.
void WaitForSlot(std::chrono::steady_clock::time_point& tmSlot)
{
    tmSlot += s_tmWriterPace;
    while (std::chrono::steady_clock::now() < tmSlot)
    {
    }
}

/// The trigger thread drains what the writer sent; false after a timeout.
template <typename CHAIN>
bool WaitForDelivery(const CHAIN& oChain, std::uint64_t nExpected)
{
    const auto tmGiveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (oChain.Delivered() < nExpected)
    {
        if (std::chrono::steady_clock::now() > tmGiveUp)
        {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    return true;
}

/**
 * The benchmark thread writes one sample per pace slot while the trigger
 * thread runs the chain. Pooled: the samples come round-robin from a pool
 * made beforehand (a sample is taken again only once it has been read; the
 * writer waits otherwise and counts it in "writer_waits"). Allocating: a new
 * sample per Transmit, released on the trigger thread.
 */
template <typename CHAIN, typename MAKE, typename STAMP>
void RunThreaded(benchmark::State& oState, CHAIN& oChain, cLatencies& oLatencies, bool bPooled, MAKE fnMake,
                 STAMP fnStamp)
{
    typedef decltype(fnMake()) tSamplePtr;
    std::vector<tSamplePtr> vecPool;
    if (bPooled)
    {
        const std::size_t nPool = std::min(s_nThreadedPoolSize, static_cast<std::size_t>(oState.max_iterations));
        for (std::size_t n = 0; n < nPool; ++n)
        {
            vecPool.push_back(fnMake());
        }
    }
    std::uint64_t nSent = 0;
    std::uint64_t nWaits = 0;
    cTriggerThread oTrigger([&oChain] { oChain.Trigger(); });
    auto tmSlot = std::chrono::steady_clock::now();
    for (auto _ : oState)
    {
        WaitForSlot(tmSlot);
        tSamplePtr pSample;
        if (bPooled)
        {
            if (oChain.Delivered() + vecPool.size() <= nSent)
            {
                ++nWaits;
                while (oChain.Delivered() + vecPool.size() <= nSent)
                {
                    std::this_thread::yield();
                }
            }
            pSample = vecPool[nSent % vecPool.size()];
        }
        else
        {
            pSample = fnMake();
        }
        ++nSent;
        fnStamp(*pSample);
        oChain.Transmit(std::move(pSample));
    }
    const bool bDelivered = WaitForDelivery(oChain, nSent);
    oTrigger.Stop();
    if (!bDelivered)
    {
        oState.SkipWithError("samples lost");
        return;
    }
    oTrigger.Report(oState);
    if (bPooled)
    {
        oState.counters["writer_waits"] = static_cast<double>(nWaits);
    }
    oLatencies.Report(oState);
}

void BM_Threaded_Pins(benchmark::State& oState, bool bPooled)
{
    cLatencies oLatencies(static_cast<std::size_t>(oState.max_iterations));
    cPinChain oChain(0, oLatencies);
    if (!oChain.IsOk())
    {
        oState.SkipWithError("wiring failed");
        return;
    }
    RunThreaded(
        oState, oChain, oLatencies, bPooled, [] { return make_object_ptr<cSample>(); },
        [](cSample& oSample) { oSample.SetTime(tNanoSeconds(now_ns())); });
}

void BM_Threaded_DequeBaseline(benchmark::State& oState, bool bPooled)
{
    cLatencies oLatencies(static_cast<std::size_t>(oState.max_iterations));
    cDequeChain oChain(0, oLatencies);
    RunThreaded(
        oState, oChain, oLatencies, bPooled, [] { return std::make_shared<tPlainSample>(); },
        [](tPlainSample& oSample) { oSample.nTimeNs = now_ns(); });
}

/// The smoke run passes a tiny minimum time; it gets a small sample count.
bool IsSmokeRun(int nArgs, char** aArgs)
{
    const char* strFlag = "--benchmark_min_time=";
    for (int n = 1; n < nArgs; ++n)
    {
        if (std::strncmp(aArgs[n], strFlag, std::strlen(strFlag)) == 0)
        {
            return std::strtod(aArgs[n] + std::strlen(strFlag), nullptr) < 0.1;
        }
    }
    return false;
}

} // namespace

int main(int nArgs, char** aArgs)
{
    const std::int64_t nSamples = IsSmokeRun(nArgs, aArgs) ? s_nSmokeSamples : s_nFullSamples;
    benchmark::RegisterBenchmark("BM_Sync_Pins", BM_Sync_Pins)->Iterations(nSamples);
    benchmark::RegisterBenchmark("BM_Sync_DequeBaseline", BM_Sync_DequeBaseline)->Iterations(nSamples);
    for (const bool bPooled : {true, false})
    {
        const std::string strKind = bPooled ? "/pooled" : "/allocating";
        benchmark::RegisterBenchmark(("BM_Threaded_Pins" + strKind).c_str(), BM_Threaded_Pins, bPooled)
            ->Iterations(nSamples)
            ->UseRealTime();
        benchmark::RegisterBenchmark(("BM_Threaded_DequeBaseline" + strKind).c_str(), BM_Threaded_DequeBaseline,
                                     bPooled)
            ->Iterations(nSamples)
            ->UseRealTime();
    }

    return bench_support::run_quietly(nArgs, aArgs);
}
