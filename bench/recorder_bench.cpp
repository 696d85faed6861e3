// The recorder end to end: producer threads write samples into recorder
// pins (flush and trigger per sample), the queue, the processing thread and
// the continuous mode put them into a DAT file; the time runs from when the
// recording has begun (its start taken and flushed) until a stop command
// queued behind the samples has ended the recording, its file is closed and
// moved (the recording's closed signal) and synced (fdatasync). The
// recording's start and the recorder's own shutdown (its threads, the spare
// temporary file, its wait for its files) lie outside, as the baselines'
// file creation and removal do. Against, in the same run and on the same
// bytes:
//
// - Raw: one write per sample into a plain file, then fdatasync;
// - Framed: a mutex std::deque filled by the producers and drained by one
//   thread into a plain framed writer (an 8-byte header and the payload
//   into a 1 MiB buffer, written when full; a 16-byte index record per
//   message at close), then fdatasync.
//
// Shapes: Small (100 B samples on 16 streams) and Large (1 MiB samples on
// one stream), each with 1 and 4 producers. Counters: samples_per_s and
// bytes_per_second; peak_rss_mib is the process's peak resident set so far
// (cumulative over the benchmarks); produce_ms, close_ms and sync_ms split
// an iteration into the producing, the rest until the closed signal (the
// queue's last items, the close and the move) and the sync (Raw: the writes
// and the sync). The run reports the wall time; the ratio Raw/Recorder is
// the share of the raw durable rate the recorder reaches.
//
// Paced: the producers held to 50 % and 100 % of the rate an unpaced run
// reached just before; p50_us/p99_us from a sample's push to the return of
// the flush that handed it to the kernel, the queue length at the start, at
// the end and its maximum; then the framed baseline paced the same way
// (each take of its drain written at once, as the recorder flushes once
// per drain) with the same figures, framed_*. PeakRss: the peak resident
// set of fresh child processes (this program with --recorder-rss-child)
// recording nothing, the shape's length and eight times it.
#include "support/fake_reference_clock.h"
#include "support/fake_runtime.h"

#include <vexorecorder/recorder.h>

#include <vexokernel/kernel.h>
#include <vexosystemsdk/recording_signal_intf.h>

#include <vexostreaming3/rezurede_streamtype.h>
#include <vexostreaming3/testing/sample_testers.h>

#include <vexobase/configuration.h>
#include <vexobase/property_path.h>

#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_dava/plugin_entry.h>
#include <vexo_util/std/log.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <functional>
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

/// Tells when a recording's file is closed under its name (code 2).
class cClosedWatch : public vexo::services::ant::IKernel::ISignalHandler
{
public:
    virtual ~cClosedWatch() = default;

    tResult HandleKernelSignal(
        const vexo::dava::ant::iobject_ptr<vexo::services::ant::IKernel::ISignal>& pSignal) override
    {
        const object_ptr<vexo::services::bat::IRecordingSignal> pRecording =
            vexo::dava::ant::dava_object_ptr_cast<vexo::services::bat::IRecordingSignal>(pSignal);
        if (pRecording && pRecording->GetCode() == 2)
        {
            std::lock_guard<std::mutex> oLock(m_oMutex);
            ++m_nClosed;
            m_oClosed.notify_all();
        }
        return ERR_NOERROR;
    }

    void WaitForClosed()
    {
        std::unique_lock<std::mutex> oLock(m_oMutex);
        m_oClosed.wait(oLock, [this] { return m_nClosed > 0; });
    }

private:
    std::mutex m_oMutex;
    std::condition_variable m_oClosed;
    size_t m_nClosed = 0;
};

/// A running recorder with its pins and their writers, recording into a
/// fresh directory; Finish stops the recording, waits until its file is
/// closed under its name and makes it durable; the recorder itself is
/// shut down with the object.
class cRecording
{
public:
    cRecording(const tShape& sShape, size_t nProducers)
        : m_sShape(sShape), m_oDirectory(BenchDirectory())
    {
        if (_runtime != nullptr && _runtime->GetObject(m_pKernel).IsOk() && m_pKernel)
        {
            (void)m_pKernel->SignalRegister(m_oClosedWatch, 0);
        }
        m_pRecorder->SetName("recorder");
        vexo::base::ant::IConfiguration& oConfiguration = *m_pRecorder;
        (void)vexo::base::ant::set_property<vexo_util::cFilename>(
            oConfiguration, "filename",
            vexo_util::cFilename((m_oDirectory / "rec.vexodat").c_str()));
        (void)vexo::base::ant::set_property<tBool>(oConfiguration, "start_recording_on_startup",
                                                   true);
        (void)vexo::base::ant::set_property<tBool>(oConfiguration, "trace_clocks", false);
        (void)vexo::base::ant::set_property<tUInt32>(oConfiguration, "memory_check_ratio", 100);
        (void)vexo::base::ant::set_property<tUInt32>(oConfiguration, "follow_seconds", 0);
        for (size_t nStream = 0; nStream < sShape.nStreams * nProducers; ++nStream)
        {
            const std::string strName = "s" + std::to_string(nStream);
            object_ptr<vexo::streaming::ant::IInPin> pPin;
            const object_ptr<const vexo::streaming::ant::IStreamType> pType(
                make_object_ptr<vexo::streaming::hollow::cRezuredeStreamType>("vexo/bench"));
            (void)m_pRecorder->RequestPin(strName.c_str(), pType, pPin);
            m_vecWriters.emplace_back(new vexo::streaming::testing::cSampleWriterTester());
            vexo::streaming::ant::IDataBinding& oBinding = *m_pRecorder;
            (void)m_vecWriters.back()->ConnectToPin(oBinding, strName.c_str(), true);
        }
        (void)m_pRecorder->SetState(IStreamingService::State_Running);
        WaitForStart();
    }
    ~cRecording()
    {
        for (auto& pWriter : m_vecWriters)
        {
            pWriter->Disconnect();
        }
        m_vecWriters.clear();
        m_pRecorder.Reset();
        if (m_pKernel)
        {
            (void)m_pKernel->SignalUnregister(m_oClosedWatch);
        }
        std::filesystem::remove_all(m_oDirectory);
    }

    /// Sample n of a producer: a flush and a trigger on its next stream.
    void Write(size_t nProducer, size_t n, const std::vector<uint8_t>& vecPayload)
    {
        auto& oWriter = *m_vecWriters[nProducer * m_sShape.nStreams + n % m_sShape.nStreams];
        const vexo::base::flash::tNanoSeconds tmTime(static_cast<int64_t>(n) * 1000);
        (void)oWriter.Write(tmTime, vecPayload.data(), vecPayload.size());
        (void)oWriter.RunTrigger(tmTime);
    }

    /// As a user ends a recording: a stop command behind the samples; the
    /// recording is drained, closed and moved (its closed signal), then
    /// made durable. The recorder's own shutdown (its threads, the spare
    /// temporary file, the wait for its files) comes with the object, as
    /// the raw baseline's clean-up lies outside its time too. Returns when
    /// the closed signal came.
    std::chrono::steady_clock::time_point Finish()
    {
        if (m_pKernel && m_pRecorder->Stop("").IsOk())
        {
            m_oClosedWatch.WaitForClosed();
        }
        else
        {
            (void)m_pRecorder->SetState(IStreamingService::State_Shutdown);
        }
        const auto tmClosed = std::chrono::steady_clock::now();
        SyncFile(m_oDirectory / "rec.vexodat");
        return tmClosed;
    }

    /// Until the recording has begun: its start taken by the processing
    /// thread and flushed (the file with its streams named in its journal),
    /// as the raw baseline's file is open before its time runs. Gives up
    /// after 10 s (a start that failed).
    void WaitForStart()
    {
        const auto tmGiveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!(m_pRecorder->GetCurrentState() == vexo::services::ant::IRecorder::Recording &&
                 m_pRecorder->GetFlushedItems() >= m_pRecorder->GetPushedItems()) &&
               std::chrono::steady_clock::now() < tmGiveUp)
        {
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
    }

    /// The recorder's own shutdown.
    void ShutDown() { (void)m_pRecorder->SetState(IStreamingService::State_Shutdown); }

    vexo::recorder::cRecorder& Recorder() { return *m_pRecorder; }

private:
    tShape m_sShape;
    std::filesystem::path m_oDirectory;
    cClosedWatch m_oClosedWatch;
    object_ptr<vexo::services::ant::IKernel> m_pKernel;
    object_ptr<vexo::recorder::cRecorder> m_pRecorder =
        make_object_ptr<vexo::recorder::cRecorder>();
    std::vector<std::unique_ptr<vexo::streaming::testing::cSampleWriterTester>> m_vecWriters;
};

/// What an unpaced run saw of the recorder's queue: its longest length
/// (sampled every 100 us while the producers write) and the samples that
/// did not reach the file (written but not queued, or queued but not
/// flushed when the recorder has stopped).
struct tFreeFigures
{
    double fQueueMax = 0.0;
    double fDropped = 0.0;
    /// Seconds summed over the runs: until the producers are done, from
    /// there until the closed signal, then the sync.
    double fProducing = 0.0;
    double fClosing = 0.0;
    double fSyncing = 0.0;
};

/// Wall seconds of one unpaced run: all producers write all their samples.
double RunFree(const tShape& sShape, size_t nProducers, const std::vector<uint8_t>& vecPayload,
               benchmark::State* pState, tFreeFigures* pFigures = nullptr)
{
    if (pState != nullptr)
    {
        pState->PauseTiming();
    }
    auto pRecording = std::make_unique<cRecording>(sShape, nProducers);
    if (pState != nullptr)
    {
        pState->ResumeTiming();
    }
    const auto tmStart = std::chrono::steady_clock::now();
    std::vector<std::thread> vecProducers;
    for (size_t nProducer = 0; nProducer < nProducers; ++nProducer)
    {
        vecProducers.emplace_back(
            [&, nProducer]
            {
                for (size_t n = 0; n < sShape.nSamples; ++n)
                {
                    pRecording->Write(nProducer, n, vecPayload);
                }
            });
    }
    std::atomic<bool> bProducing{true};
    double fQueueMax = 0.0;
    std::thread oObserver(
        [&]
        {
            if (pFigures == nullptr)
            {
                return;
            }
            while (bProducing.load(std::memory_order_acquire))
            {
                fQueueMax = std::max(
                    fQueueMax, static_cast<double>(pRecording->Recorder().GetQueuedItems()));
                std::this_thread::sleep_for(std::chrono::microseconds(100));
            }
        });
    for (auto& oThread : vecProducers)
    {
        oThread.join();
    }
    const auto tmProduced = std::chrono::steady_clock::now();
    bProducing.store(false, std::memory_order_release);
    oObserver.join();
    const auto tmClosed = pRecording->Finish();
    const auto tmEnd = std::chrono::steady_clock::now();
    const double fSeconds = std::chrono::duration<double>(tmEnd - tmStart).count();
    if (pState != nullptr)
    {
        pState->PauseTiming();
    }
    // Its last drain counted as flushed.
    pRecording->ShutDown();
    if (pFigures != nullptr)
    {
        const vexo::recorder::cRecorder& oRecorder = pRecording->Recorder();
        const uint64_t nWritten = sShape.nSamples * nProducers;
        const uint64_t nPushed = oRecorder.GetPushedItems();
        const uint64_t nFlushed = oRecorder.GetFlushedItems();
        pFigures->fQueueMax = std::max(pFigures->fQueueMax, fQueueMax);
        pFigures->fProducing += std::chrono::duration<double>(tmProduced - tmStart).count();
        pFigures->fClosing += std::chrono::duration<double>(tmClosed - tmProduced).count();
        pFigures->fSyncing += std::chrono::duration<double>(tmEnd - tmClosed).count();
        pFigures->fDropped +=
            static_cast<double>((nWritten > nPushed ? nWritten - nPushed : 0) +
                                (nPushed > nFlushed ? nPushed - nFlushed : 0));
    }
    pRecording.reset();
    if (pState != nullptr)
    {
        pState->ResumeTiming();
    }
    return fSeconds;
}

void Recorder(benchmark::State& oState)
{
    vexo_util::log::set_logger([](const vexo_util::log::tLogEntry&) {});
    const tShape sShape = ShapeOf(oState.range(0));
    const size_t nProducers = static_cast<size_t>(oState.range(1));
    const std::vector<uint8_t> vecPayload(sShape.nSampleBytes, 0x5a);
    tRuntime sRuntime;
    tFreeFigures sFigures;
    for (auto _ : oState)
    {
        (void)RunFree(sShape, nProducers, vecPayload, &oState, &sFigures);
    }
    const double fSamples = static_cast<double>(sShape.nSamples * nProducers);
    oState.counters["samples_per_s"] =
        benchmark::Counter(fSamples, benchmark::Counter::kIsIterationInvariantRate);
    oState.SetBytesProcessed(
        static_cast<int64_t>(oState.iterations() * fSamples * sShape.nSampleBytes));
    oState.counters["peak_rss_mib"] = PeakRssMiB();
    // Over all iterations: the longest queue seen, the samples lost (0).
    oState.counters["queue_max"] = sFigures.fQueueMax;
    oState.counters["dropped"] = sFigures.fDropped;
    // Per iteration: producing, then draining, closing and moving, then syncing.
    const double fIterations = static_cast<double>(oState.iterations());
    oState.counters["produce_ms"] = 1e3 * sFigures.fProducing / fIterations;
    oState.counters["close_ms"] = 1e3 * sFigures.fClosing / fIterations;
    oState.counters["sync_ms"] = 1e3 * sFigures.fSyncing / fIterations;
    if (sFigures.fDropped != 0.0)
    {
        oState.SkipWithError("the recorder dropped samples");
    }
}

double Percentile(std::vector<double>& vecValues, double fShare)
{
    if (vecValues.empty())
    {
        return 0.0;
    }
    const size_t nAt = std::min(
        vecValues.size() - 1, static_cast<size_t>(fShare * static_cast<double>(vecValues.size())));
    std::nth_element(vecValues.begin(), vecValues.begin() + static_cast<std::ptrdiff_t>(nAt),
                     vecValues.end());
    return vecValues[nAt];
}

struct tPacedResult
{
    std::vector<double> vecLatencies;
    double fBacklogStart = 0.0;
    double fBacklogEnd = 0.0;
    double fBacklogMax = 0.0;
};

/// What a paced run drives and watches: Write(producer, n) puts sample n
/// of a producer in, Pushed() and Flushed() count the items put in and
/// those whose hand-over to the kernel has returned, Queued() is the
/// queue's length.
struct tPacedTarget
{
    std::function<void(size_t, size_t)> fnWrite;
    std::function<uint64_t()> fnPushed;
    std::function<uint64_t()> fnFlushed;
    std::function<double()> fnQueued;
};

/// The producers together at fRate samples/s into oTarget. Without pResult
/// nothing is observed (no memory that grows with the length).
void DrivePaced(const tShape& sShape, size_t nProducers, double fRate, const tPacedTarget& oTarget,
                tPacedResult* pResult)
{
    const auto tmInterval = std::chrono::duration<double>(static_cast<double>(nProducers) / fRate);
    struct tProbe
    {
        std::chrono::steady_clock::time_point tmPushed;
        uint64_t nTicket;
    };
    std::vector<std::vector<tProbe>> vecProbes(nProducers);
    for (auto& vecOwn : vecProbes)
    {
        vecOwn.reserve(pResult != nullptr ? sShape.nSamples : 0);
    }
    std::atomic<size_t> nProducing{nProducers};

    const auto tmStart = std::chrono::steady_clock::now();
    // The observer: flush times and the queue length.
    std::vector<std::pair<uint64_t, std::chrono::steady_clock::time_point>> vecFlushes;
    std::vector<std::pair<double, double>> vecQueue;
    std::thread oObserver(
        [&]
        {
            if (pResult == nullptr)
            {
                return;
            }
            uint64_t nSeen = 0;
            auto tmNextSample = tmStart;
            while (nProducing.load(std::memory_order_acquire) > 0 ||
                   oTarget.fnFlushed() < oTarget.fnPushed())
            {
                const uint64_t nFlushed = oTarget.fnFlushed();
                const auto tmNow = std::chrono::steady_clock::now();
                if (nFlushed != nSeen)
                {
                    vecFlushes.emplace_back(nFlushed, tmNow);
                    nSeen = nFlushed;
                }
                if (tmNow >= tmNextSample && nProducing.load(std::memory_order_relaxed) > 0)
                {
                    vecQueue.emplace_back(std::chrono::duration<double>(tmNow - tmStart).count(),
                                          oTarget.fnQueued());
                    tmNextSample = tmNow + std::chrono::microseconds(100);
                }
                std::this_thread::yield();
            }
            // The flush that ended the loop.
            const uint64_t nFlushed = oTarget.fnFlushed();
            if (nFlushed != nSeen)
            {
                vecFlushes.emplace_back(nFlushed, std::chrono::steady_clock::now());
            }
        });
    std::vector<std::thread> vecProducers;
    for (size_t nProducer = 0; nProducer < nProducers; ++nProducer)
    {
        vecProducers.emplace_back(
            [&, nProducer]
            {
                auto& vecOwn = vecProbes[nProducer];
                for (size_t n = 0; n < sShape.nSamples; ++n)
                {
                    const auto tmDue =
                        tmStart + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                      tmInterval * static_cast<double>(n));
                    auto tmNow = std::chrono::steady_clock::now();
                    if (tmNow < tmDue)
                    {
                        std::this_thread::sleep_until(tmDue);
                        tmNow = std::chrono::steady_clock::now();
                    }
                    oTarget.fnWrite(nProducer, n);
                    if (pResult != nullptr)
                    {
                        vecOwn.push_back({tmNow, oTarget.fnPushed()});
                    }
                }
                nProducing.fetch_sub(1, std::memory_order_release);
            });
    }
    for (auto& oThread : vecProducers)
    {
        oThread.join();
    }
    oObserver.join();
    if (pResult == nullptr)
    {
        return;
    }
    for (const auto& vecOwn : vecProbes)
    {
        for (const tProbe& sProbe : vecOwn)
        {
            const auto itFlush = std::lower_bound(
                vecFlushes.begin(), vecFlushes.end(), sProbe.nTicket,
                [](const auto& oFlush, uint64_t nTicket) { return oFlush.first < nTicket; });
            if (itFlush != vecFlushes.end())
            {
                pResult->vecLatencies.push_back(
                    std::chrono::duration<double, std::micro>(itFlush->second - sProbe.tmPushed)
                        .count());
            }
        }
    }
    if (!vecQueue.empty())
    {
        const double fEnd = vecQueue.back().first;
        double aSum[2] = {0.0, 0.0};
        size_t aCount[2] = {0, 0};
        double fMax = 0.0;
        for (const auto& oSample : vecQueue)
        {
            const size_t nPart = oSample.first < 0.1 * fEnd   ? 0
                                 : oSample.first > 0.9 * fEnd ? 1
                                                              : 2;
            if (nPart < 2)
            {
                aSum[nPart] += oSample.second;
                ++aCount[nPart];
            }
            fMax = std::max(fMax, oSample.second);
        }
        pResult->fBacklogStart = aCount[0] > 0 ? aSum[0] / static_cast<double>(aCount[0]) : 0.0;
        pResult->fBacklogEnd = aCount[1] > 0 ? aSum[1] / static_cast<double>(aCount[1]) : 0.0;
        pResult->fBacklogMax = fMax;
    }
}

/// One paced run of the recorder. pState, when given, is paused on entry
/// and on return; its timing covers the producing, the drain and the sync.
void RunPaced(const tShape& sShape, size_t nProducers, double fRate,
              const std::vector<uint8_t>& vecPayload, tPacedResult* pResult,
              benchmark::State* pState)
{
    auto pRecording = std::make_unique<cRecording>(sShape, nProducers);
    vexo::recorder::cRecorder& oRecorder = pRecording->Recorder();
    const tPacedTarget oTarget{
        [&](size_t nProducer, size_t n) { pRecording->Write(nProducer, n, vecPayload); },
        [&] { return oRecorder.GetPushedItems(); }, [&] { return oRecorder.GetFlushedItems(); },
        [&] { return static_cast<double>(oRecorder.GetQueuedItems()); }};
    if (pState != nullptr)
    {
        pState->ResumeTiming();
    }
    DrivePaced(sShape, nProducers, fRate, oTarget, pResult);
    pRecording->Finish();
    if (pState != nullptr)
    {
        pState->PauseTiming();
    }
    pRecording.reset();
}

/// The framed baseline, paced: the producers put a copy of each sample
/// into a mutex std::deque; one thread takes all that is queued at once,
/// frames each (8-byte header and payload) into a 1 MiB buffer, written
/// when full, and writes the buffer once per take, as the recorder flushes
/// once per drain; at the end the 16-byte index records, then fdatasync.
/// The queue length is the deque's.
void RunFramedPaced(const tShape& sShape, size_t nProducers, double fRate,
                    const std::vector<uint8_t>& vecPayload, tPacedResult* pResult)
{
    const std::filesystem::path oDirectory = BenchDirectory();
    const int nFile =
        ::open((oDirectory / "framed.bin").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    typedef std::pair<uint16_t, std::shared_ptr<std::vector<uint8_t>>> tMessage;
    std::mutex oMutex;
    std::condition_variable oChanged;
    std::deque<tMessage> oQueue;
    bool bDone = false;
    std::atomic<uint64_t> nPushed{0};
    std::atomic<uint64_t> nTaken{0};
    std::atomic<uint64_t> nFlushed{0};
    std::thread oDrain(
        [&]
        {
            std::vector<uint8_t> vecBuffer;
            vecBuffer.reserve(1u << 20);
            std::vector<uint8_t> vecIndex;
            uint64_t nOffset = 0;
            const auto fnWrite = [&]
            {
                if (!vecBuffer.empty() && ::write(nFile, vecBuffer.data(), vecBuffer.size()) < 0)
                {
                    vecBuffer.clear();
                    return;
                }
                vecBuffer.clear();
            };
            std::deque<tMessage> oTake;
            for (;;)
            {
                {
                    std::unique_lock<std::mutex> oLock(oMutex);
                    oChanged.wait(oLock, [&] { return !oQueue.empty() || bDone; });
                    if (oQueue.empty())
                    {
                        break;
                    }
                    oTake.swap(oQueue);
                    nTaken.fetch_add(oTake.size(), std::memory_order_relaxed);
                }
                const uint64_t nCount = oTake.size();
                for (const tMessage& oItem : oTake)
                {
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
                oTake.clear();
                fnWrite();
                nFlushed.fetch_add(nCount, std::memory_order_release);
            }
            if (::write(nFile, vecIndex.data(), vecIndex.size()) < 0)
            {
                return;
            }
        });
    const tPacedTarget oTarget{
        [&](size_t nProducer, size_t n)
        {
            // A copy per message, as a sample buffer is one.
            auto pData = std::make_shared<std::vector<uint8_t>>(vecPayload);
            {
                std::lock_guard<std::mutex> oLock(oMutex);
                oQueue.emplace_back(
                    static_cast<uint16_t>(nProducer * sShape.nStreams + n % sShape.nStreams),
                    std::move(pData));
                nPushed.fetch_add(1, std::memory_order_relaxed);
            }
            oChanged.notify_one();
        },
        [&] { return nPushed.load(std::memory_order_relaxed); },
        [&] { return nFlushed.load(std::memory_order_acquire); },
        [&]
        {
            return static_cast<double>(nPushed.load(std::memory_order_relaxed) -
                                       nTaken.load(std::memory_order_relaxed));
        }};
    DrivePaced(sShape, nProducers, fRate, oTarget, pResult);
    {
        std::lock_guard<std::mutex> oLock(oMutex);
        bDone = true;
    }
    oChanged.notify_one();
    oDrain.join();
    (void)::fdatasync(nFile);
    ::close(nFile);
    std::filesystem::remove_all(oDirectory);
}

/// Producers paced at a share of the rate an unpaced run reached just
/// before. Every sample's latency: stamped before its push, done when the
/// recorder's flushed-item count first covers the pushed count read right
/// after it (exact with one producer; with more, pushes still in flight
/// may shift it by as many items as there are other producers). An
/// observer thread spins on the flushed count and samples the queue length
/// every 100 us; backlog_start and backlog_end are the mean length over the
/// first and the last tenth of the producing time. After it, the framed
/// baseline at the same pace (framed_*: its latency from the push to the
/// return of the write of its take, its deque's length).
void Paced(benchmark::State& oState)
{
    vexo_util::log::set_logger([](const vexo_util::log::tLogEntry&) {});
    const tShape sShape = ShapeOf(oState.range(0));
    const size_t nProducers = static_cast<size_t>(oState.range(1));
    const double fShare = static_cast<double>(oState.range(2)) / 100.0;
    const std::vector<uint8_t> vecPayload(sShape.nSampleBytes, 0x5a);
    tRuntime sRuntime;
    tPacedResult sResult;
    tPacedResult sFramed;
    double fRate = 0.0;
    for (auto _ : oState)
    {
        oState.PauseTiming();
        const double fFree = RunFree(sShape, nProducers, vecPayload, nullptr);
        fRate = fShare * static_cast<double>(sShape.nSamples * nProducers) / fFree;
        sResult = tPacedResult();
        RunPaced(sShape, nProducers, fRate, vecPayload, &sResult, &oState);
        sFramed = tPacedResult();
        RunFramedPaced(sShape, nProducers, fRate, vecPayload, &sFramed);
        oState.ResumeTiming();
    }
    const double fSamples = static_cast<double>(sShape.nSamples * nProducers);
    oState.counters["samples_per_s"] =
        benchmark::Counter(fSamples, benchmark::Counter::kIsIterationInvariantRate);
    oState.counters["paced_per_s"] = fRate;
    oState.counters["p50_us"] = Percentile(sResult.vecLatencies, 0.50);
    oState.counters["p99_us"] = Percentile(sResult.vecLatencies, 0.99);
    // The last run's backlog.
    oState.counters["backlog_start"] = sResult.fBacklogStart;
    oState.counters["backlog_end"] = sResult.fBacklogEnd;
    oState.counters["backlog_max"] = sResult.fBacklogMax;
    // The framed baseline at the same pace.
    oState.counters["framed_p50_us"] = Percentile(sFramed.vecLatencies, 0.50);
    oState.counters["framed_p99_us"] = Percentile(sFramed.vecLatencies, 0.99);
    oState.counters["framed_backlog_start"] = sFramed.fBacklogStart;
    oState.counters["framed_backlog_end"] = sFramed.fBacklogEnd;
    oState.counters["framed_backlog_max"] = sFramed.fBacklogMax;
}

void Raw(benchmark::State& oState)
{
    const tShape sShape = ShapeOf(oState.range(0));
    const size_t nProducers = static_cast<size_t>(oState.range(1));
    const std::vector<uint8_t> vecPayload(sShape.nSampleBytes, 0x5a);
    double fWriting = 0.0;
    double fSyncing = 0.0;
    for (auto _ : oState)
    {
        oState.PauseTiming();
        const std::filesystem::path oDirectory = BenchDirectory();
        const int nFile =
            ::open((oDirectory / "raw.bin").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        oState.ResumeTiming();
        const auto tmStart = std::chrono::steady_clock::now();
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
        const auto tmWritten = std::chrono::steady_clock::now();
        (void)::fdatasync(nFile);
        ::close(nFile);
        const auto tmEnd = std::chrono::steady_clock::now();
        fWriting += std::chrono::duration<double>(tmWritten - tmStart).count();
        fSyncing += std::chrono::duration<double>(tmEnd - tmWritten).count();
        oState.PauseTiming();
        std::filesystem::remove_all(oDirectory);
        oState.ResumeTiming();
    }
    const double fSamples = static_cast<double>(sShape.nSamples * nProducers);
    oState.counters["samples_per_s"] =
        benchmark::Counter(fSamples, benchmark::Counter::kIsIterationInvariantRate);
    oState.SetBytesProcessed(
        static_cast<int64_t>(oState.iterations() * fSamples * sShape.nSampleBytes));
    // Per iteration: the writes, then the sync.
    const double fIterations = static_cast<double>(oState.iterations());
    oState.counters["produce_ms"] = 1e3 * fWriting / fIterations;
    oState.counters["sync_ms"] = 1e3 * fSyncing / fIterations;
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

// range(2): the pace in percent of the unpaced rate.
void Paces(benchmark::internal::Benchmark* pBenchmark)
{
    pBenchmark->ArgNames({"large", "producers", "pace"});
    for (int64_t nShape : {0, 1})
    {
        for (int64_t nProducers : {1, 4})
        {
            for (int64_t nPace : {50, 100})
            {
                pBenchmark->Args({nShape, nProducers, nPace});
            }
        }
    }
    pBenchmark->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
}

const char* const s_strRssChild = "--recorder-rss-child";

/// A child recording nSamples of the shape with one producer, paced at
/// fRate samples/s or unpaced (0); prints its peak resident set (VmHWM,
/// kB). No samples: the process with a running recorder only, the baseline.
int RssChild(int64_t nShape, size_t nSamples, double fRate)
{
    vexo_util::log::set_logger([](const vexo_util::log::tLogEntry&) {});
    tShape sShape = ShapeOf(nShape);
    sShape.nSamples = nSamples;
    const std::vector<uint8_t> vecPayload(sShape.nSampleBytes, 0x5a);
    {
        tRuntime sRuntime;
        if (fRate > 0.0)
        {
            RunPaced(sShape, 1, fRate, vecPayload, nullptr, nullptr);
        }
        else
        {
            (void)RunFree(sShape, 1, vecPayload, nullptr);
        }
    }
    FILE* pStatus = std::fopen("/proc/self/status", "r");
    if (pStatus == nullptr)
    {
        return 1;
    }
    char strLine[256];
    long nPeak = -1;
    while (std::fgets(strLine, sizeof(strLine), pStatus) != nullptr)
    {
        if (std::sscanf(strLine, "VmHWM: %ld", &nPeak) == 1)
        {
            break;
        }
    }
    std::fclose(pStatus);
    std::printf("%ld\n", nPeak);
    return nPeak >= 0 ? 0 : 1;
}

/// VmHWM in MiB of a fresh child, -1 when it failed.
double ChildPeakMiB(int64_t nShape, size_t nSamples, double fRate)
{
    char strExe[4096];
    const ssize_t nLength = ::readlink("/proc/self/exe", strExe, sizeof(strExe) - 1);
    if (nLength <= 0)
    {
        return -1.0;
    }
    strExe[nLength] = '\0';
    const std::string strCommand = "'" + std::string(strExe) + "' " + s_strRssChild + " " +
                                   std::to_string(nShape) + " " + std::to_string(nSamples) + " " +
                                   std::to_string(fRate);
    FILE* pChild = ::popen(strCommand.c_str(), "r");
    if (pChild == nullptr)
    {
        return -1.0;
    }
    long nPeak = -1;
    if (std::fscanf(pChild, "%ld", &nPeak) != 1)
    {
        nPeak = -1;
    }
    const int nStatus = ::pclose(pChild);
    return nStatus == 0 && nPeak >= 0 ? static_cast<double>(nPeak) / 1024.0 : -1.0;
}

/// Peak RSS against the recording's length, each from a fresh child: one
/// recording nothing (the baseline), then the shape's length and eight
/// times it with the producer paced at 50 % of the unpaced rate measured
/// here first (rss_1x, rss_8x) and unpaced (rss_free_1x, rss_free_8x; the
/// queue's backlog grows with the length there).
void PeakRss(benchmark::State& oState)
{
    vexo_util::log::set_logger([](const vexo_util::log::tLogEntry&) {});
    const int64_t nShape = oState.range(0);
    const tShape sShape = ShapeOf(nShape);
    double aPeak[5] = {0.0, 0.0, 0.0, 0.0, 0.0};
    double fRate = 0.0;
    for (auto _ : oState)
    {
        {
            tRuntime sRuntime;
            const std::vector<uint8_t> vecPayload(sShape.nSampleBytes, 0x5a);
            fRate = 0.5 * static_cast<double>(sShape.nSamples) /
                    RunFree(sShape, 1, vecPayload, nullptr);
        }
        aPeak[0] = ChildPeakMiB(nShape, 0, 0.0);
        aPeak[1] = ChildPeakMiB(nShape, sShape.nSamples, fRate);
        aPeak[2] = ChildPeakMiB(nShape, 8 * sShape.nSamples, fRate);
        aPeak[3] = ChildPeakMiB(nShape, sShape.nSamples, 0.0);
        aPeak[4] = ChildPeakMiB(nShape, 8 * sShape.nSamples, 0.0);
    }
    for (double fPeak : aPeak)
    {
        if (fPeak < 0.0)
        {
            oState.SkipWithError("an RSS child failed");
            return;
        }
    }
    oState.counters["rss_idle_mib"] = aPeak[0];
    oState.counters["rss_1x_mib"] = aPeak[1];
    oState.counters["rss_8x_mib"] = aPeak[2];
    oState.counters["rss_free_1x_mib"] = aPeak[3];
    oState.counters["rss_free_8x_mib"] = aPeak[4];
    oState.counters["samples_1x"] = static_cast<double>(sShape.nSamples);
    oState.counters["paced_per_s"] = fRate;
}

BENCHMARK(Recorder)->Apply(Shapes);
BENCHMARK(Raw)->Apply(Shapes);
BENCHMARK(Framed)->Apply(Shapes);
BENCHMARK(Paced)->Apply(Paces);
BENCHMARK(PeakRss)
    ->ArgName("large")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

} // namespace

int main(int nArgs, char** strArgs)
{
    if (nArgs == 5 && std::strcmp(strArgs[1], s_strRssChild) == 0)
    {
        return RssChild(std::atoll(strArgs[2]),
                        static_cast<size_t>(std::strtoull(strArgs[3], nullptr, 10)),
                        std::strtod(strArgs[4], nullptr));
    }
    benchmark::Initialize(&nArgs, strArgs);
    if (benchmark::ReportUnrecognizedArguments(nArgs, strArgs))
    {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
