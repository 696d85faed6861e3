// The default runners and the sample log of the first filter version, each
// against a plain baseline in the same run:
//
// - TimerRunnerLateness/<ms>: for <ms> milliseconds a 1 kHz default timer
//   runner on the kernel service's framework clock (no reference clock: the
//   scheduler follows the monotonic clock) runs one sub-item that notes the
//   time, beside a plain thread sleeping with clock_nanosleep(TIMER_ABSTIME)
//   to each millisecond. Lateness against a one-millisecond grid: the
//   runner's grid is fitted onto its most punctual run (lower bounds by a
//   few microseconds); runner_* and baseline_* p50/p99/max/missed counters.
// - ThreadRunnerPasses/<n>: a cyclic default thread runner over <n> empty
//   sub-items for 300 ms; passes_per_s. StdThreadLoopPasses/<n>: a
//   std::thread looping over RunSubs of a plain trigger-pipe source with the
//   same items.
// - SampleLogSent/<n>: one sent sample on a filter with <n> logging input
//   pins: its creation and transmit entries and the filter's entry with the
//   <n> receive states; allocations per sample counted. SampleLogOff: the
//   same send with the sample's logging off.
#include <vexofiltersdk/default_thread_runner.h>
#include <vexofiltersdk/default_timer_runner.h>

#include <vexokernel/kernel.h>

#include <vexostreaming3/filterbase.h>
#include <vexostreaming3/runner.h>
#include <vexostreaming3/triggerpipe_source_impl.h>

#include "support/journal_filter.h"
#include "support/logging_pins.h"
#include "support/recording_sample_log.h"

#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_dava/testing/installed_runtime.h>
#include <vexo_util/std/log.h>

#include "support/allocation_counter.h"
#include "support/ticks.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace
{

using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
namespace ant = vexo::streaming::ant;
typedef vexo::base::flash::tNanoSeconds tNanoSeconds;

/// A runtime with the kernel service up, the process's _runtime while it lives.
class cKernelRuntime
{
public:
    cKernelRuntime()
    {
        m_oRuntime.AddObject(object_ptr<vexo::dava::ant::IObject>(
                                 make_object_ptr<vexo::services::ant::cKernel>()),
                             "kernel", 1);
        m_oRuntime.Runtime().ChangeRunLevel(1);
    }
    ~cKernelRuntime() { m_oRuntime.Runtime().ChangeRunLevel(0); }

private:
    vexo::dava::testing::cInstalledRuntime m_oRuntime;
};

object_ptr<ant::ITriggerPipeItem> item(const char* strName,
                                       vexo::streaming::flash::cRunner::tRunFunctionNs fnRun)
{
    return object_ptr<ant::ITriggerPipeItem>(
        make_object_ptr<vexo::streaming::flash::cRunner>(strName, std::move(fnRun)));
}

void BM_TimerRunnerLateness(benchmark::State& oState)
{
    vexo_util::log::set_logger(vexo_util::log::logger());
    cKernelRuntime oRuntime;
    for (auto _ : oState)
    {
        bench_support::cTicks oRunner(false);
        auto pRunner = make_object_ptr<vexo::filter::ant::cDefaultTimerRunner>("bench.tick", 1000);
        pRunner->RegisterSubItem(item("note", [&oRunner](tNanoSeconds) {
                                     oRunner.Add(bench_support::monotonic_ns());
                                     return tResult(ERR_NOERROR);
                                 }),
                                 ant::ITriggerPipeSource::Normal);
        oRunner.SetAnchor(bench_support::monotonic_ns());
        if (pRunner->Activate().IsFailed())
        {
            oState.SkipWithError("the timer runner could not be activated");
            break;
        }

        bench_support::cSleepingTicker oBaseline;
        std::this_thread::sleep_for(std::chrono::milliseconds(oState.range(0)));
        oBaseline.Stop();
        pRunner->Deactivate();

        oRunner.FitAnchor();
        oRunner.Report(oState, "runner");
        oBaseline.Report(oState, "baseline");
    }
}
BENCHMARK(BM_TimerRunnerLateness)->Arg(3000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

constexpr std::chrono::milliseconds s_oPassTime(300);

void BM_ThreadRunnerPasses(benchmark::State& oState)
{
    cKernelRuntime oRuntime;
    for (auto _ : oState)
    {
        std::atomic<std::int64_t> nPasses{0};
        auto pRunner = make_object_ptr<vexo::filter::ant::cDefaultThreadRunner>("bench.loop");
        pRunner->RegisterSubItem(item("count", [&nPasses](tNanoSeconds) {
                                     nPasses.fetch_add(1, std::memory_order_relaxed);
                                     return tResult(ERR_NOERROR);
                                 }),
                                 ant::ITriggerPipeSource::Normal);
        for (int nItem = 1; nItem < oState.range(0); ++nItem)
        {
            pRunner->RegisterSubItem(item(("empty" + std::to_string(nItem)).c_str(),
                                          [](tNanoSeconds) { return tResult(ERR_NOERROR); }),
                                     ant::ITriggerPipeSource::Normal);
        }
        if (pRunner->Activate().IsFailed())
        {
            oState.SkipWithError("the thread runner could not be activated");
            break;
        }
        std::this_thread::sleep_for(s_oPassTime);
        pRunner->Deactivate();
        oState.counters["passes_per_s"] =
            static_cast<double>(nPasses.load()) * 1000.0 / static_cast<double>(s_oPassTime.count());
    }
}
BENCHMARK(BM_ThreadRunnerPasses)->Arg(1)->Arg(16)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StdThreadLoopPasses(benchmark::State& oState)
{
    for (auto _ : oState)
    {
        std::atomic<std::int64_t> nPasses{0};
        ant::detail::cTriggerPipeSourceImpl oSource;
        oSource.RegisterSubItem(item("count", [&nPasses](tNanoSeconds) {
                                    nPasses.fetch_add(1, std::memory_order_relaxed);
                                    return tResult(ERR_NOERROR);
                                }),
                                ant::ITriggerPipeSource::Normal);
        for (int nItem = 1; nItem < oState.range(0); ++nItem)
        {
            oSource.RegisterSubItem(item(("empty" + std::to_string(nItem)).c_str(),
                                         [](tNanoSeconds) { return tResult(ERR_NOERROR); }),
                                    ant::ITriggerPipeSource::Normal);
        }
        std::atomic<bool> bStop{false};
        std::thread oLoop(
            [&]
            {
                while (!bStop.load())
                {
                    oSource.RunSubs(tNanoSeconds(0), vexo::base::ant::IRunnable::RUN_TRIGGER,
                                    nullptr, 0);
                }
            });
        std::this_thread::sleep_for(s_oPassTime);
        bStop = true;
        oLoop.join();
        oState.counters["passes_per_s"] =
            static_cast<double>(nPasses.load()) * 1000.0 / static_cast<double>(s_oPassTime.count());
    }
}
BENCHMARK(BM_StdThreadLoopPasses)->Arg(1)->Arg(16)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

typedef vexo_streaming_test::logging_pin<ant::cInPin> cLoggingInPin;
typedef vexo_streaming_test::logging_pin<ant::cOutPin> cLoggingOutPin;

/// A running filter with @p nInputs logging input pins and one output pin;
/// one sample sent per iteration.
void send_samples(benchmark::State& oState, int nInputs, bool bLogging)
{
    auto pFilter = make_object_ptr<vexo_streaming_test::cJournalFilter>("bench");
    for (int nInput = 0; nInput < nInputs; ++nInput)
    {
        pFilter->RegisterPin(object_ptr<ant::IInPin>(
            make_object_ptr<cLoggingInPin>(("in" + std::to_string(nInput)).c_str(), nullptr)));
    }
    auto pOut = make_object_ptr<cLoggingOutPin>("out", nullptr);
    pFilter->RegisterPin(object_ptr<ant::IOutPin>(pOut));
    pFilter->SetState(ant::IFilter::tFilterState::State_Running);

    auto pLog = make_object_ptr<vexo_streaming_test::cRecordingSampleLog>();
    auto pSample = make_object_ptr<vexo_streaming_test::cLoggedSample>(
        object_ptr<ant::ISampleLog>(pLog), bLogging);
    pLog->Reserve(8);
    bench_support::reset_allocations();
    for (auto _ : oState)
    {
        bench_support::cCountingScope oCounting;
        object_ptr<ant::ISampleLog> pOutLog;
        benchmark::DoNotOptimize(pOut->LogTransmit(*pSample, pOutLog));
        // As for a new sample next time.
        pLog->Forget();
    }
    oState.counters["allocs_per_sample"] = benchmark::Counter(
        static_cast<double>(bench_support::allocations()), benchmark::Counter::kAvgIterations);
    pFilter->SetState(ant::IFilter::tFilterState::State_Shutdown);
}

void BM_SampleLogSent(benchmark::State& oState)
{
    send_samples(oState, static_cast<int>(oState.range(0)), true);
}
BENCHMARK(BM_SampleLogSent)->Arg(1)->Arg(4)->Arg(16);

void BM_SampleLogOff(benchmark::State& oState)
{
    send_samples(oState, 4, false);
}
BENCHMARK(BM_SampleLogOff);

} // namespace

BENCHMARK_MAIN();
