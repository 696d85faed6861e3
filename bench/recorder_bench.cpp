// The recorder end to end: producer threads write samples into recorder
// pins (flush and trigger per sample), the queue, the processing thread and
// the continuous mode put them into a DAT file; the time runs until the
// recorder has stopped, closed and moved the file and the file is synced
// (fdatasync). Against, in the same run and on the same bytes:
//
// - Raw: one write per sample into a plain file, then fdatasync;
// - Framed: a mutex std::deque filled by the producers and drained by one
//   thread into a plain framed writer (an 8-byte header and the payload
//   into a 1 MiB buffer, written when full; a 16-byte index record per
//   message at close), then fdatasync.
//
// Shapes: Small (100 B samples on 16 streams) and Large (1 MiB samples on
// one stream), each with 1 and 4 producers. Counters: samples_per_s and
// bytes_per_second; peak_rss_mib is the process's peak resident set after
// the run (it does not grow with the recording's length when the queue
// keeps up). The run reports the wall time; the ratio Raw/Recorder is the
// share of the raw durable rate the recorder reaches.
#include "support/fake_reference_clock.h"
#include "support/fake_runtime.h"

#include <vexorecorder/recorder.h>

#include <vexokernel/kernel.h>

#include <vexostreaming3/rezurede_streamtype.h>
#include <vexostreaming3/testing/sample_testers.h>

#include <vexobase/configuration.h>
#include <vexobase/property_path.h>

#include <vexo_util/std/log.h>

#include <benchmark/benchmark.h>

#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace
{

using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
typedef vexo::streaming::ant::IStreamingService IStreamingService;

bool Smoke()
{
    return std::getenv("VEXO_BENCH_SMOKE") != nullptr;
}

struct tShape
{
    size_t nSampleBytes;
    size_t nStreams;
    /// Samples per producer.
    size_t nSamples;
};

tShape ShapeOf(int64_t nShape)
{
    if (nShape == 0)
    {
        return {100, 16, Smoke() ? 200u : 50000u};
    }
    return {1u << 20, 1, Smoke() ? 4u : 64u};
}

std::filesystem::path BenchDirectory()
{
    std::string strPattern =
        (std::filesystem::temp_directory_path() / "vexo_recorder_bench_XXXXXX").string();
    const char* strMade = ::mkdtemp(strPattern.data());
    return strMade != nullptr ? std::filesystem::path(strMade)
                              : std::filesystem::temp_directory_path();
}

double PeakRssMiB()
{
    rusage sUsage{};
    ::getrusage(RUSAGE_SELF, &sUsage);
    return static_cast<double>(sUsage.ru_maxrss) / 1024.0;
}

void SyncFile(const std::filesystem::path& oPath)
{
    const int nFile = ::open(oPath.c_str(), O_RDONLY);
    if (nFile >= 0)
    {
        (void)::fdatasync(nFile);
        ::close(nFile);
    }
}

/// The runtime with the fake clock and the kernel service.
struct tRuntime
{
    tRuntime()
    {
        oRuntime.AddObject(make_fake_clock(), "reference_clock.service.vexo.cid");
        oRuntime.AddObject(pKernel, "kernel.service.vexo.cid");
    }
    static object_ptr<vexo::dava::ant::IObject> make_fake_clock()
    {
        return object_ptr<vexo::dava::ant::IObject>(
            vexo_streaming_test::make_fake_reference_clock());
    }
    vexo_streaming_test::cFakeRuntime oRuntime;
    object_ptr<vexo::services::ant::cKernel> pKernel =
        make_object_ptr<vexo::services::ant::cKernel>();
};

void Recorder(benchmark::State& oState)
{
    vexo_util::log::set_logger([](const vexo_util::log::tLogEntry&) {});
    const tShape sShape = ShapeOf(oState.range(0));
    const size_t nProducers = static_cast<size_t>(oState.range(1));
    const std::vector<uint8_t> vecPayload(sShape.nSampleBytes, 0x5a);
    tRuntime sRuntime;
    for (auto _ : oState)
    {
        oState.PauseTiming();
        const std::filesystem::path oDirectory = BenchDirectory();
        auto pRecorder = make_object_ptr<vexo::recorder::cRecorder>();
        pRecorder->SetName("recorder");
        vexo::base::ant::IConfiguration& oConfiguration = *pRecorder;
        (void)vexo::base::ant::set_property<vexo_util::cFilename>(
            oConfiguration, "filename", vexo_util::cFilename((oDirectory / "rec.vexodat").c_str()));
        (void)vexo::base::ant::set_property<tBool>(oConfiguration, "start_recording_on_startup",
                                                   true);
        (void)vexo::base::ant::set_property<tBool>(oConfiguration, "trace_clocks", false);
        (void)vexo::base::ant::set_property<tUInt32>(oConfiguration, "memory_check_ratio", 100);
        std::vector<std::unique_ptr<vexo::streaming::testing::cSampleWriterTester>> vecWriters;
        for (size_t nStream = 0; nStream < sShape.nStreams * nProducers; ++nStream)
        {
            const std::string strName = "s" + std::to_string(nStream);
            object_ptr<vexo::streaming::ant::IInPin> pPin;
            const object_ptr<const vexo::streaming::ant::IStreamType> pType(
                make_object_ptr<vexo::streaming::hollow::cRezuredeStreamType>("vexo/bench"));
            (void)pRecorder->RequestPin(strName.c_str(), pType, pPin);
            vecWriters.emplace_back(new vexo::streaming::testing::cSampleWriterTester());
            vexo::streaming::ant::IDataBinding& oBinding = *pRecorder;
            (void)vecWriters.back()->ConnectToPin(oBinding, strName.c_str(), true);
        }
        (void)pRecorder->SetState(IStreamingService::State_Running);
        oState.ResumeTiming();

        std::vector<std::thread> vecProducers;
        for (size_t nProducer = 0; nProducer < nProducers; ++nProducer)
        {
            vecProducers.emplace_back(
                [&, nProducer]
                {
                    for (size_t n = 0; n < sShape.nSamples; ++n)
                    {
                        auto& oWriter =
                            *vecWriters[nProducer * sShape.nStreams + n % sShape.nStreams];
                        const vexo::base::flash::tNanoSeconds tmTime(static_cast<int64_t>(n) *
                                                                     1000);
                        (void)oWriter.Write(tmTime, vecPayload.data(), vecPayload.size());
                        (void)oWriter.RunTrigger(tmTime);
                    }
                });
        }
        for (auto& oThread : vecProducers)
        {
            oThread.join();
        }
        // Drained, closed and moved; then durable.
        (void)pRecorder->SetState(IStreamingService::State_Shutdown);
        SyncFile(oDirectory / "rec.vexodat");

        oState.PauseTiming();
        for (auto& pWriter : vecWriters)
        {
            pWriter->Disconnect();
        }
        vecWriters.clear();
        pRecorder.Reset();
        std::filesystem::remove_all(oDirectory);
        oState.ResumeTiming();
    }
    const double fSamples = static_cast<double>(sShape.nSamples * nProducers);
    oState.counters["samples_per_s"] =
        benchmark::Counter(fSamples, benchmark::Counter::kIsIterationInvariantRate);
    oState.SetBytesProcessed(
        static_cast<int64_t>(oState.iterations() * fSamples * sShape.nSampleBytes));
    oState.counters["peak_rss_mib"] = PeakRssMiB();
}

void Raw(benchmark::State& oState)
{
    const tShape sShape = ShapeOf(oState.range(0));
    const size_t nProducers = static_cast<size_t>(oState.range(1));
    const std::vector<uint8_t> vecPayload(sShape.nSampleBytes, 0x5a);
    for (auto _ : oState)
    {
        oState.PauseTiming();
        const std::filesystem::path oDirectory = BenchDirectory();
        const int nFile =
            ::open((oDirectory / "raw.bin").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        oState.ResumeTiming();
        std::mutex oMutex;
        std::vector<std::thread> vecProducers;
        for (size_t nProducer = 0; nProducer < nProducers; ++nProducer)
        {
            vecProducers.emplace_back(
                [&]
                {
                    for (size_t n = 0; n < sShape.nSamples; ++n)
                    {
                        std::lock_guard<std::mutex> oLock(oMutex);
                        if (::write(nFile, vecPayload.data(), vecPayload.size()) < 0)
                        {
                            return;
                        }
                    }
                });
        }
        for (auto& oThread : vecProducers)
        {
            oThread.join();
        }
        (void)::fdatasync(nFile);
        ::close(nFile);
        oState.PauseTiming();
        std::filesystem::remove_all(oDirectory);
        oState.ResumeTiming();
    }
    const double fSamples = static_cast<double>(sShape.nSamples * nProducers);
    oState.counters["samples_per_s"] =
        benchmark::Counter(fSamples, benchmark::Counter::kIsIterationInvariantRate);
    oState.SetBytesProcessed(
        static_cast<int64_t>(oState.iterations() * fSamples * sShape.nSampleBytes));
}

void Framed(benchmark::State& oState)
{
    const tShape sShape = ShapeOf(oState.range(0));
    const size_t nProducers = static_cast<size_t>(oState.range(1));
    const std::vector<uint8_t> vecPayload(sShape.nSampleBytes, 0x5a);
    for (auto _ : oState)
    {
        oState.PauseTiming();
        const std::filesystem::path oDirectory = BenchDirectory();
        const int nFile =
            ::open((oDirectory / "framed.bin").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        oState.ResumeTiming();
        std::mutex oMutex;
        std::condition_variable oChanged;
        std::deque<std::pair<uint16_t, std::shared_ptr<std::vector<uint8_t>>>> oQueue;
        size_t nDone = 0;
        std::thread oDrain(
            [&]
            {
                std::vector<uint8_t> vecBuffer;
                vecBuffer.reserve(1u << 20);
                std::vector<uint8_t> vecIndex;
                uint64_t nOffset = 0;
                const auto fnWrite = [&]
                {
                    if (!vecBuffer.empty() &&
                        ::write(nFile, vecBuffer.data(), vecBuffer.size()) < 0)
                    {
                        vecBuffer.clear();
                        return;
                    }
                    vecBuffer.clear();
                };
                for (;;)
                {
                    std::unique_lock<std::mutex> oLock(oMutex);
                    oChanged.wait(oLock, [&] { return !oQueue.empty() || nDone == nProducers; });
                    if (oQueue.empty())
                    {
                        break;
                    }
                    auto oItem = std::move(oQueue.front());
                    oQueue.pop_front();
                    oLock.unlock();
                    const uint64_t nHeader =
                        (static_cast<uint64_t>(oItem.first) << 48) | oItem.second->size();
                    if (vecBuffer.size() + 8 + oItem.second->size() > vecBuffer.capacity())
                    {
                        fnWrite();
                    }
                    const auto* pHeader = reinterpret_cast<const uint8_t*>(&nHeader);
                    vecBuffer.insert(vecBuffer.end(), pHeader, pHeader + 8);
                    vecBuffer.insert(vecBuffer.end(), oItem.second->begin(), oItem.second->end());
                    const uint64_t aRecord[2] = {nOffset, nHeader};
                    const auto* pRecord = reinterpret_cast<const uint8_t*>(aRecord);
                    vecIndex.insert(vecIndex.end(), pRecord, pRecord + 16);
                    nOffset += 8 + oItem.second->size();
                }
                fnWrite();
                if (::write(nFile, vecIndex.data(), vecIndex.size()) < 0)
                {
                    return;
                }
            });
        std::vector<std::thread> vecProducers;
        for (size_t nProducer = 0; nProducer < nProducers; ++nProducer)
        {
            vecProducers.emplace_back(
                [&, nProducer]
                {
                    for (size_t n = 0; n < sShape.nSamples; ++n)
                    {
                        // A copy per message, as a sample buffer is one.
                        auto pData = std::make_shared<std::vector<uint8_t>>(vecPayload);
                        {
                            std::lock_guard<std::mutex> oLock(oMutex);
                            oQueue.emplace_back(static_cast<uint16_t>(nProducer * sShape.nStreams +
                                                                      n % sShape.nStreams),
                                                std::move(pData));
                        }
                        oChanged.notify_one();
                    }
                    std::lock_guard<std::mutex> oLock(oMutex);
                    ++nDone;
                    oChanged.notify_one();
                });
        }
        for (auto& oThread : vecProducers)
        {
            oThread.join();
        }
        oDrain.join();
        (void)::fdatasync(nFile);
        ::close(nFile);
        oState.PauseTiming();
        std::filesystem::remove_all(oDirectory);
        oState.ResumeTiming();
    }
    const double fSamples = static_cast<double>(sShape.nSamples * nProducers);
    oState.counters["samples_per_s"] =
        benchmark::Counter(fSamples, benchmark::Counter::kIsIterationInvariantRate);
    oState.SetBytesProcessed(
        static_cast<int64_t>(oState.iterations() * fSamples * sShape.nSampleBytes));
}

// range(0): 0 Small (100 B x 16 streams), 1 Large (1 MiB x 1 stream);
// range(1): producers.
void Shapes(benchmark::internal::Benchmark* pBenchmark)
{
    pBenchmark->ArgNames({"large", "producers"});
    for (int64_t nShape : {0, 1})
    {
        for (int64_t nProducers : {1, 4})
        {
            pBenchmark->Args({nShape, nProducers});
        }
    }
    pBenchmark->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(Smoke() ? 1 : 3);
}

BENCHMARK(Recorder)->Apply(Shapes);
BENCHMARK(Raw)->Apply(Shapes);
BENCHMARK(Framed)->Apply(Shapes);

} // namespace

BENCHMARK_MAIN();
