// What the streaming sources cost per sample, against the bare work that
// their figures need.
//
// - SystemStatus/GetSystemStatus: one call of the system status source's
//   GetSystemStatus, the work of one timer tick before the sample is made
//   (the CPU load from /proc/stat, the memory figures from sysinfo(),
//   /proc/meminfo and twice /proc/self/status, the heap statistics of
//   malloc_info).
// - SystemStatus/RawProcReads: the same four /proc reads, each opened, read
//   to its end into a buffer on the stack with read(2) and closed, nothing
//   parsed.
//
// Every run reports per_call (wall time of one call); the summary after the
// table gives GetSystemStatus as a ratio to the raw reads and, for a few
// values of "update_interval", the share of one processor that the ticks
// take on the kernel's timer thread.
#include "support/fake_reference_clock.h"
#include "support/fake_runtime.h"

#include <vexosystemstatus/system_status_source.h>

#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_util/std/log.h>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace
{

using vexo::system_status::cSystemStatusSource;
using vexo::system_status::tSystemStatus;

void report_per_call(benchmark::State& oState)
{
    oState.counters["per_call"] =
        benchmark::Counter(static_cast<double>(oState.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void GetSystemStatus(benchmark::State& oState)
{
    vexo_streaming_test::cFakeRuntime oRuntime;
    oRuntime.AddObject(vexo_streaming_test::make_fake_reference_clock(),
                       "reference_clock.service.vexo.cid");
    auto pSource = vexo::dava::ant::make_object_ptr<cSystemStatusSource>();
    for (auto _ : oState)
    {
        tSystemStatus sStatus = pSource->GetSystemStatus();
        benchmark::DoNotOptimize(sStatus);
    }
    report_per_call(oState);
}

/// Bytes read from @p strPath to its end; -1 when it cannot be opened.
std::int64_t read_raw(const char* strPath)
{
    const int nFile = ::open(strPath, O_RDONLY | O_CLOEXEC);
    if (nFile < 0)
    {
        return -1;
    }
    char aBuffer[16384];
    std::int64_t nTotal = 0;
    for (;;)
    {
        const ssize_t nRead = ::read(nFile, aBuffer, sizeof(aBuffer));
        if (nRead <= 0)
        {
            break;
        }
        benchmark::DoNotOptimize(aBuffer);
        nTotal += nRead;
    }
    ::close(nFile);
    return nTotal;
}

void RawProcReads(benchmark::State& oState)
{
    for (auto _ : oState)
    {
        std::int64_t nBytes = read_raw("/proc/stat");
        nBytes += read_raw("/proc/meminfo");
        nBytes += read_raw("/proc/self/status");
        nBytes += read_raw("/proc/self/status");
        benchmark::DoNotOptimize(nBytes);
    }
    report_per_call(oState);
}

/// The table as usual, then GetSystemStatus against the raw reads and its
/// share of the timer thread per update interval.
class cRatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& vecRuns) override
    {
        ConsoleReporter::ReportRuns(vecRuns);
        // Repetitions: the mean of the runs of one benchmark.
        for (const Run& oRun : vecRuns)
        {
            const auto itPerCall = oRun.counters.find("per_call");
            if (oRun.error_occurred || oRun.run_type != Run::RT_Iteration ||
                itPerCall == oRun.counters.end())
            {
                continue;
            }
            tMean& sMean = m_mapPerCall[oRun.run_name.function_name];
            sMean.fSum += itPerCall->second.value;
            ++sMean.nRuns;
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const auto itStatus = m_mapPerCall.find("SystemStatus/GetSystemStatus");
        const auto itRaw = m_mapPerCall.find("SystemStatus/RawProcReads");
        if (itStatus == m_mapPerCall.end() || itRaw == m_mapPerCall.end())
        {
            return;
        }
        const double fStatus = itStatus->second.Mean();
        const double fRaw = itRaw->second.Mean();
        if (fRaw <= 0)
        {
            return;
        }
        std::printf("\nGetSystemStatus %.2f us per call, the raw /proc reads %.2f us: %.2fx\n",
                    fStatus * 1e6, fRaw * 1e6, fStatus / fRaw);
        std::printf("share of one processor on the timer thread per \"update_interval\":\n");
        for (const double fIntervalUs : {1000.0, 10000.0, 100000.0, 1000000.0})
        {
            std::printf("  %9.0f us  %8.4f %%\n", fIntervalUs, fStatus * 1e6 / fIntervalUs * 100.0);
        }
    }

private:
    struct tMean
    {
        double fSum = 0;
        int nRuns = 0;
        double Mean() const { return nRuns > 0 ? fSum / nRuns : 0; }
    };
    std::map<std::string, tMean> m_mapPerCall;
};

} // namespace

BENCHMARK(GetSystemStatus)->Name("SystemStatus/GetSystemStatus")->UseRealTime();
BENCHMARK(RawProcReads)->Name("SystemStatus/RawProcReads")->UseRealTime();

int main(int argc, char** argv)
{
    // The runtime stand-in logs its registrations; the figures are the point.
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
