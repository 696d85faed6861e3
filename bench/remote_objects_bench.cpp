// The remote object "logging": one log entry through AddEntry with 0, 1
// and 10 live buffers, against a memcpy of a line of the same length into
// a reserved string in the same run. Without a buffer nothing is
// formatted. Each buffer is polled every 1024 entries, as a client would
// empty it; the counter allocs_per_entry shows the heap allocations.
#include "support/allocation_counter.h"

#include <vexocore/rpc_logging_object.h>

#include <vexo_dava/make_counted.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_util/std/log.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace
{

using vexo::services::ant::cLoggingRpc;

constexpr const char* s_strMessage = "Streaming graph \"main\" changed to state 3 (running)";
constexpr const char* s_strSource = "src/plugins/vexo_core/src/session.cpp(311)";
constexpr int s_nPollEvery = 1024;

vexo_util::log::tLogEntry entry()
{
    return vexo_util::log::tLogEntry{1735430400123456LL, 30, s_strMessage, s_strSource};
}

void BM_LoggingAddEntry(benchmark::State& oState)
{
    vexo_util::log::set_logger([](const vexo_util::log::tLogEntry&) {});
    const vexo::dava::ant::object_ptr<cLoggingRpc> pLogging =
        vexo::dava::ant::make_counted<cLoggingRpc>();
    std::vector<int> vecBuffers;
    for (int64_t nBuffer = 0; nBuffer < oState.range(0); ++nBuffer)
    {
        vecBuffers.push_back(pLogging->CreateLogBuffer(2000000000));
    }
    const vexo_util::log::tLogEntry sEntry = entry();
    int nSincePoll = 0;
    bench_support::reset_allocations();
    for (auto _ : oState)
    {
        bench_support::cCountingScope oCounting;
        pLogging->AddEntry(sEntry);
        if (++nSincePoll == s_nPollEvery)
        {
            nSincePoll = 0;
            for (const int nBuffer : vecBuffers)
            {
                benchmark::DoNotOptimize(pLogging->GetBufferContent(nBuffer));
            }
        }
    }
    oState.counters["allocs_per_entry"] = benchmark::Counter(
        static_cast<double>(bench_support::allocations()), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LoggingAddEntry)->Arg(0)->Arg(1)->Arg(10);

/// The bytes of one formatted line copied into a string reserved for
/// s_nPollEvery lines, emptied as often as a buffer is polled.
void BM_LoggingMemcpyBaseline(benchmark::State& oState)
{
    const std::string strLine = "1735430400123456\t30\t" + std::string(s_strMessage) + "\t" +
                                s_strSource + "\n";
    std::string strTarget;
    strTarget.reserve(strLine.size() * s_nPollEvery);
    int nSincePoll = 0;
    bench_support::reset_allocations();
    for (auto _ : oState)
    {
        bench_support::cCountingScope oCounting;
        const std::size_t nOld = strTarget.size();
        strTarget.resize(nOld + strLine.size());
        std::memcpy(&strTarget[nOld], strLine.data(), strLine.size());
        benchmark::DoNotOptimize(strTarget.data());
        if (++nSincePoll == s_nPollEvery)
        {
            nSincePoll = 0;
            strTarget.clear();
        }
    }
    oState.counters["allocs_per_entry"] = benchmark::Counter(
        static_cast<double>(bench_support::allocations()), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LoggingMemcpyBaseline);

} // namespace

BENCHMARK_MAIN();
