// What the log message source costs per log line, against the least that
// any hook handing a line to readers must do.
//
// - AddLine/Source/message:N: the source's AddEntry, called as the logging
//   service calls it, for a message of N characters and a source text of 40:
//   one sample allocated and locked, header and texts copied in, the sample
//   written and the pin triggered.
// - AddLine/Service/message:N: the same line through the runtime's logging
//   service (its lock and its walk over the loggers) into the source.
// - AddLine/MemcpyAndTrigger/message:N (baseline): the same bytes copied
//   into one buffer allocated before the run, then the same pin triggered
//   directly.
//
// In every row the pin's stream is triggered and flushes to one reader that
// reads what it got. Each run reports per_line (ns) and allocs_per_line
// (heap allocations of the calling thread); the summary after the table
// gives per_line as a ratio to the baseline of the same message length.
#include "support/allocation_counter.h"
#include "support/fake_reference_clock.h"
#include "support/reading_sink.h"

#include <vexologmessages/log_source.h>

#include <vexostreaming3/pin_intf.h>
#include <vexostreaming3/samplestream.h>
#include <vexostreaming3/samplestream_intf.h>
#include <vexostreaming3/streaming_source_intf.h>
#include <vexostreaming3/triggerpipe_intf.h>

#include <vexobase/nanoseconds.h>
#include <vexobase/runnable_intf.h>
#include <vexobase/vexo_logging.h>

#include <vexo_dava/dava_cast.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_dava/plugin_entry.h>
#include <vexo_dava/runtime.h>
#include <vexo_util/std/log.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace
{

using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
namespace ant = vexo::streaming::ant;

const std::string s_strSource = "src/streaming_services/example/file.cpp(123)";

/// The source streaming in a runtime of its own, its pin on a stream that a
/// reader reads after each flush.
class cStreamingLogSource
{
public:
    cStreamingLogSource() : m_pPrevious(_runtime)
    {
        _runtime = &m_oRuntime;
        m_oRuntime.RegisterObject(m_pClock, "reference_clock", 0, 0);
        m_oRuntime.RegisterObject(m_pLogging, "logging", 0, 0);
        m_pSource->FindPin("log_messages", m_pPin);
        ant::ISampleStream::IPushReadEventSink* pSink = &m_oReader;
        m_pStream->Open("reader", m_oReader.m_pEnd, object_ptr<const ant::IStreamType>(), pSink,
                        ant::ISampleStreamAccess::PushRead, 0);
        m_pPin->Connect(object_ptr<ant::ISampleStream>(m_pStream));
        object_ptr<ant::ITriggerPipeSource> pTriggers(m_pPin);
        pTriggers->RegisterSubItem(object_ptr<ant::ITriggerPipeItem>(m_pStream),
                                   ant::ITriggerPipeSource::Normal);
        m_pTrigger = vexo::dava::ant::dava_cast<vexo::base::flash::IRunnable*>(m_pPin.Get());
        if (Service().SetState(ant::IStreamingService::State_Running).IsFailed() ||
            m_pTrigger == nullptr)
        {
            std::fprintf(stderr, "the log source does not stream\n");
            std::abort();
        }
    }

    ~cStreamingLogSource()
    {
        Service().SetState(ant::IStreamingService::State_Shutdown);
        object_ptr<ant::ITriggerPipeSource> pTriggers(m_pPin);
        pTriggers->UnregisterSubItem(object_ptr<ant::ITriggerPipeItem>(m_pStream));
        m_pPin->Disconnect();
        m_oReader.m_pEnd.Reset();
        m_pSource.Reset();
        _runtime = m_pPrevious;
    }

    cStreamingLogSource(const cStreamingLogSource&) = delete;
    cStreamingLogSource& operator=(const cStreamingLogSource&) = delete;

    vexo::log_messages::cLogSource& Source() { return *m_pSource; }
    vexo::base::ant::cLogging& Logging() { return *m_pLogging; }
    /// The pin's trigger, which the source's own trigger ends in.
    void Trigger()
    {
        m_pTrigger->Run(m_pClock->GetStreamTimeNs(), vexo::base::ant::IRunnable::RUN_TRIGGER,
                        nullptr, 0);
    }

private:
    ant::IStreamingService& Service() { return static_cast<ant::IStreamingService&>(*m_pSource); }

    vexo::dava::ant::detail::runtime<5> m_oRuntime;
    vexo::dava::ant::IRuntime* m_pPrevious;
    object_ptr<vexo_streaming_test::cFakeReferenceClock> m_pClock =
        vexo_streaming_test::make_fake_reference_clock();
    object_ptr<vexo::base::ant::cLogging> m_pLogging =
        make_object_ptr<vexo::base::ant::cLogging>(0, 0, 0, 0, 0, 0, 0, nullptr);
    object_ptr<vexo::log_messages::cLogSource> m_pSource =
        make_object_ptr<vexo::log_messages::cLogSource>();
    object_ptr<ant::IPin> m_pPin;
    object_ptr<vexo::streaming::flash::cSampleStream> m_pStream =
        make_object_ptr<vexo::streaming::flash::cSampleStream>("log_stream");
    bench_support::cReadingSink m_oReader;
    vexo::base::flash::IRunnable* m_pTrigger = nullptr;
};

void report_per_line(benchmark::State& oState)
{
    const double fLines = static_cast<double>(oState.iterations());
    oState.SetItemsProcessed(oState.iterations());
    oState.counters["per_line"] =
        benchmark::Counter(fLines, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    oState.counters["allocs_per_line"] = static_cast<double>(bench_support::allocations()) / fLines;
}

vexo_util::log::tLogEntry entry_of(const std::string& strMessage)
{
    return vexo_util::log::tLogEntry{1700000000000000, vexo_util::log::Info, strMessage.c_str(),
                                     s_strSource.c_str()};
}

void Source(benchmark::State& oState)
{
    cStreamingLogSource oSetUp;
    const std::string strMessage(static_cast<std::size_t>(oState.range(0)), 'm');
    const vexo_util::log::tLogEntry sEntry = entry_of(strMessage);
    bench_support::reset_allocations();
    for (auto _ : oState)
    {
        bench_support::cCountingScope oCounting;
        oSetUp.Source().AddEntry(sEntry);
    }
    report_per_line(oState);
}

void Service(benchmark::State& oState)
{
    cStreamingLogSource oSetUp;
    const std::string strMessage(static_cast<std::size_t>(oState.range(0)), 'm');
    const vexo_util::log::tLogEntry sEntry = entry_of(strMessage);
    bench_support::reset_allocations();
    for (auto _ : oState)
    {
        bench_support::cCountingScope oCounting;
        oSetUp.Logging().AddEntry(sEntry);
    }
    report_per_line(oState);
}

void MemcpyAndTrigger(benchmark::State& oState)
{
    cStreamingLogSource oSetUp;
    const std::string strMessage(static_cast<std::size_t>(oState.range(0)), 'm');
    const vexo_util::log::tLogEntry sEntry = entry_of(strMessage);
    std::vector<std::uint8_t> vecBuffer(17 + strMessage.size() + 1 + s_strSource.size() + 1);
    bench_support::reset_allocations();
    for (auto _ : oState)
    {
        bench_support::cCountingScope oCounting;
        const std::uint32_t nMessage =
            static_cast<std::uint32_t>(std::strlen(sEntry.strMessage) + 1);
        const std::uint32_t nSource = static_cast<std::uint32_t>(std::strlen(sEntry.strSource) + 1);
        std::uint8_t* pPos = vecBuffer.data();
        std::memcpy(pPos, &sEntry.nTimeStamp, 8);
        pPos[8] = sEntry.nLogLevel;
        std::memcpy(pPos + 9, &nMessage, 4);
        std::memcpy(pPos + 13, &nSource, 4);
        std::memcpy(pPos + 17, sEntry.strMessage, nMessage);
        std::memcpy(pPos + 17 + nMessage, sEntry.strSource, nSource);
        benchmark::DoNotOptimize(vecBuffer.data());
        benchmark::ClobberMemory();
        oSetUp.Trigger();
    }
    report_per_line(oState);
}

void message_lengths(benchmark::internal::Benchmark* pBenchmark)
{
    pBenchmark->ArgName("message")->Arg(16)->Arg(128)->Arg(1024);
}

/// The table as usual, then per_line of each run as a ratio to the
/// baseline's of the same length ("AddLine/<kind>/message:N").
class cRatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& vecRuns) override
    {
        ConsoleReporter::ReportRuns(vecRuns);
        for (const Run& oRun : vecRuns)
        {
            const auto itPerLine = oRun.counters.find("per_line");
            if (oRun.error_occurred || itPerLine == oRun.counters.end())
            {
                continue;
            }
            const std::string strName = oRun.benchmark_name();
            const std::string strLength = strName.substr(strName.rfind('/'));
            if (strName.find("MemcpyAndTrigger") != std::string::npos)
            {
                m_mapBaseline[strLength] = itPerLine->second.value;
            }
            else
            {
                m_vecMeasured.emplace_back(strName, strLength, itPerLine->second.value);
            }
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf(
            "\nper_line as a ratio to a memcpy into a ready buffer and a direct trigger:\n");
        for (const auto& [strName, strLength, fPerLine] : m_vecMeasured)
        {
            const auto itBaseline = m_mapBaseline.find(strLength);
            if (itBaseline != m_mapBaseline.end() && itBaseline->second > 0)
            {
                std::printf("  %-45s %9.1f ns  %6.2fx\n", strName.c_str(), fPerLine * 1e9,
                            fPerLine / itBaseline->second);
            }
        }
    }

private:
    std::map<std::string, double> m_mapBaseline;
    std::vector<std::tuple<std::string, std::string, double>> m_vecMeasured;
};

} // namespace

BENCHMARK(MemcpyAndTrigger)->Name("AddLine/MemcpyAndTrigger")->Apply(message_lengths);
BENCHMARK(Source)->Name("AddLine/Source")->Apply(message_lengths);
BENCHMARK(Service)->Name("AddLine/Service")->Apply(message_lengths);

int main(int argc, char** argv)
{
    // Nothing of the set-up reaches the console.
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
