// The system SDK's clocks against the system clock they read: GetTime and
// GetTimeNs of the interpolating clocks (ant on cHighResTimer, hollow and
// lucky on the wall clock, lucky at 1.0 and at 2.0) and of the discrete
// clocks, on 1 and 8 threads, against clock_gettime itself on the same
// threads. An interpolating reading is the source's reading, a shared lock
// and a compare-and-swap on the clock's last time, which all readers share.
#include <vexosystemsdk/discrete_clock.h>
#include <vexosystemsdk/interpolating_clock.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <benchmark/benchmark.h>

#include <ctime>

namespace
{

using vexo::base::flash::tNanoSeconds;
using vexo::dava::ant::make_object_ptr;

void BM_ClockGettimeRealtime(benchmark::State& oState)
{
    timespec sNow{};
    for (auto _ : oState)
    {
        clock_gettime(CLOCK_REALTIME, &sNow);
        benchmark::DoNotOptimize(sNow);
    }
}
BENCHMARK(BM_ClockGettimeRealtime)->Threads(1)->Threads(8)->UseRealTime();

void BM_ClockGettimeMonotonic(benchmark::State& oState)
{
    timespec sNow{};
    for (auto _ : oState)
    {
        clock_gettime(CLOCK_MONOTONIC, &sNow);
        benchmark::DoNotOptimize(sNow);
    }
}
BENCHMARK(BM_ClockGettimeMonotonic)->Threads(1)->Threads(8)->UseRealTime();

// One clock shared by the threads of a run, as the reference clock service
// shares a registered clock.
template <typename CLOCK>
CLOCK& shared_clock()
{
    static const auto pClock = make_object_ptr<CLOCK>("bench_clock");
    return *pClock;
}

void BM_AntInterpolatingGetTime(benchmark::State& oState)
{
    auto& oClock = shared_clock<vexo::system::ant::cInterpolatingClock>();
    for (auto _ : oState)
    {
        benchmark::DoNotOptimize(oClock.GetTime());
    }
}
BENCHMARK(BM_AntInterpolatingGetTime)->Threads(1)->Threads(8)->UseRealTime();

void BM_HollowInterpolatingGetTimeNs(benchmark::State& oState)
{
    auto& oClock = shared_clock<vexo::system::hollow::cInterpolatingClock>();
    for (auto _ : oState)
    {
        benchmark::DoNotOptimize(oClock.GetTimeNs());
    }
}
BENCHMARK(BM_HollowInterpolatingGetTimeNs)->Threads(1)->Threads(8)->UseRealTime();

void BM_HollowInterpolatingGetTime(benchmark::State& oState)
{
    auto& oClock = shared_clock<vexo::system::hollow::cInterpolatingClock>();
    for (auto _ : oState)
    {
        benchmark::DoNotOptimize(oClock.GetTime());
    }
}
BENCHMARK(BM_HollowInterpolatingGetTime)->Threads(1)->Threads(8)->UseRealTime();

void BM_LuckyInterpolatingGetTimeNs(benchmark::State& oState)
{
    auto& oClock = shared_clock<vexo::system::lucky::cInterpolatingClock>();
    if (oState.thread_index() == 0)
    {
        oClock.Reset(tNanoSeconds(0), oState.range(0) == 1 ? 1.0 : 2.0);
    }
    for (auto _ : oState)
    {
        benchmark::DoNotOptimize(oClock.GetTimeNs());
    }
}
BENCHMARK(BM_LuckyInterpolatingGetTimeNs)->Arg(1)->Arg(2)->Threads(1)->Threads(8)->UseRealTime();

void BM_AntDiscreteGetTime(benchmark::State& oState)
{
    auto& oClock = shared_clock<vexo::system::ant::cDiscreteClock>();
    for (auto _ : oState)
    {
        benchmark::DoNotOptimize(oClock.GetTime());
    }
}
BENCHMARK(BM_AntDiscreteGetTime)->Threads(1)->Threads(8)->UseRealTime();

void BM_FlashDiscreteGetTimeNs(benchmark::State& oState)
{
    auto& oClock = shared_clock<vexo::system::flash::cDiscreteClock>();
    for (auto _ : oState)
    {
        benchmark::DoNotOptimize(oClock.GetTimeNs());
    }
}
BENCHMARK(BM_FlashDiscreteGetTimeNs)->Threads(1)->Threads(8)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
