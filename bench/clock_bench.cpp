// The reference clock's time queries and the default sync2ref channel
// against plain baselines.
//
// - Query/<what> on 1 and 8 threads: GetTimeNs and GetStreamTimeNs through
//   the giant IReferenceClock, and GetTime of each of the clocks "vexo",
//   "system" and "vexo_stream" through IClock, against
//   clock_gettime(CLOCK_REALTIME) in the same run.
// - Sync2Ref: one item through Sync2RefTime (stream and device time, in
//   nanoseconds) of a channel of the default method, against a hand loop of
//   "device time + running minimum of stream minus device time"; the
//   counter allocs_per_item must stay 0.
#include "support/allocation_counter.h"

#include <vexoclock/reference_clock.h>

#include <vexo_dava/make_counted.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_util/std/log.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <time.h>

namespace
{

using vexo::base::flash::tNanoSeconds;
using vexo::dava::ant::object_ptr;
using vexo::services::ant::cReferenceClock;
typedef vexo::services::ant::IReferenceClock tAnt;
typedef vexo::services::giant::IReferenceClock tGiant;

/// One service for the whole run; no runtime, so "vexo_stream" is never reset.
const object_ptr<cReferenceClock>& service()
{
    static const object_ptr<cReferenceClock> s_pService = []
    {
        vexo_util::log::set_logger(vexo_util::log::logger());
        return vexo::dava::ant::make_counted<cReferenceClock>();
    }();
    return s_pService;
}

void BM_ClockGettimeRealtime(benchmark::State& oState)
{
    for (auto _ : oState)
    {
        timespec sNow;
        clock_gettime(CLOCK_REALTIME, &sNow);
        benchmark::DoNotOptimize(sNow);
    }
}
BENCHMARK(BM_ClockGettimeRealtime)->Threads(1)->Threads(8);

void BM_ReferenceClockGetTimeNs(benchmark::State& oState)
{
    const object_ptr<tGiant> pClock(service());
    for (auto _ : oState)
    {
        benchmark::DoNotOptimize(pClock->GetTimeNs());
    }
}
BENCHMARK(BM_ReferenceClockGetTimeNs)->Threads(1)->Threads(8);

void BM_ReferenceClockGetStreamTimeNs(benchmark::State& oState)
{
    const object_ptr<tGiant> pClock(service());
    for (auto _ : oState)
    {
        benchmark::DoNotOptimize(pClock->GetStreamTimeNs());
    }
}
BENCHMARK(BM_ReferenceClockGetStreamTimeNs)->Threads(1)->Threads(8);

void BM_ClockGetTime(benchmark::State& oState, const char* strClock)
{
    object_ptr<tAnt::IClock> pClock;
    if (service()->GetClock(strClock, pClock).IsFailed())
    {
        oState.SkipWithError("no such clock");
        return;
    }
    for (auto _ : oState)
    {
        benchmark::DoNotOptimize(pClock->GetTime());
    }
}
BENCHMARK_CAPTURE(BM_ClockGetTime, vexo, "vexo")->Threads(1)->Threads(8);
BENCHMARK_CAPTURE(BM_ClockGetTime, system, "system")->Threads(1)->Threads(8);
BENCHMARK_CAPTURE(BM_ClockGetTime, vexo_stream, "vexo_stream")->Threads(1)->Threads(8);

/// The times of item @p nItem: device ticks of 1 us, stream time 10 s later
/// with up to 0.5 us of arrival jitter.
std::int64_t device_time(std::int64_t nItem)
{
    return nItem * 1000;
}

std::int64_t stream_time(std::int64_t nItem)
{
    return 10000000000 + nItem * 1000 + (nItem * 7919) % 500;
}

void BM_Sync2RefChannel(benchmark::State& oState)
{
    object_ptr<tGiant::ISync2RefChannel> pChannel;
    if (object_ptr<tGiant>(service())->GetSync2RefChannel(pChannel, "bench", nullptr).IsFailed())
    {
        oState.SkipWithError("no channel");
        return;
    }
    std::int64_t nItem = 0;
    bench_support::reset_allocations();
    for (auto _ : oState)
    {
        bench_support::cCountingScope oCounting;
        benchmark::DoNotOptimize(pChannel->Sync2RefTime(tNanoSeconds(stream_time(nItem)),
                                                        tNanoSeconds(device_time(nItem))));
        ++nItem;
    }
    oState.SetItemsProcessed(oState.iterations());
    oState.counters["allocs_per_item"] =
        benchmark::Counter(static_cast<double>(bench_support::allocations()) /
                           static_cast<double>(oState.iterations()));
}
BENCHMARK(BM_Sync2RefChannel);

void BM_Sync2RefHandLoop(benchmark::State& oState)
{
    std::int64_t nItem = 0;
    std::int64_t nMinimum = INT64_MAX;
    for (auto _ : oState)
    {
        const std::int64_t nDevice = device_time(nItem);
        nMinimum = std::min(nMinimum, stream_time(nItem) - nDevice);
        benchmark::DoNotOptimize(nDevice + nMinimum);
        ++nItem;
    }
    oState.SetItemsProcessed(oState.iterations());
}
BENCHMARK(BM_Sync2RefHandLoop);

} // namespace

BENCHMARK_MAIN();
