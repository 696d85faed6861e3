// Fan-out of the sample stream's hot path: one writer end, N PushRead reader
// ends whose sinks read every item, B samples written per trigger, payloads
// of 64 B and 64 KiB. The samples come round-robin from a pool made before
// the timed loop, so the figures are the streaming cost alone; the payload
// is never touched, so both payload rows must show the same cost.
//
// The stock stream of the plug-in runs the same grid: it must cost what the
// library stream costs.
//
// The baseline in the same run does the same fan-out with one
// mutex-guarded std::deque of shared_ptr per reader: the writer pushes into
// every reader's queue, the "trigger" lets each reader lock and drain its
// own queue.
//
// Counters: items_per_second counts deliveries (samples x readers),
// "t/delivery" is the time per sample per reader (seconds, shown as ns),
// "allocs/sample" the heap allocations per written sample in steady state
// (counted by the operator new of support/allocation_counter.cpp, only
// inside the timed loop after a warm-up).
//
// The filter-side streamers run the same rows through the stock stream: a
// newer writer to N newer readers in Push and in PushRead mode, and the
// older writer and readers, each reader draining its queue after every
// flush.
#include "support/allocation_counter.h"
#include "support/reading_sink.h"

#include <vexostockcoreobjects/stock_core_objects_classes.h>

#include <vexostreaming3/sample.h>
#include <vexostreaming3/samplereader.h>
#include <vexostreaming3/samplereader_flash.h>
#include <vexostreaming3/samplestream.h>
#include <vexostreaming3/samplestream_intf.h>
#include <vexostreaming3/samplewriter.h>
#include <vexostreaming3/samplewriter_flash.h>
#include <vexostreaming3/streamitem.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

namespace
{

using vexo::base::ant::IRunnable;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::streaming::ant::alloc_sample;
using vexo::streaming::ant::ISample;
using vexo::streaming::ant::ISampleInStream;
using vexo::streaming::ant::ISampleOutStream;
using vexo::streaming::ant::ISampleStream;
using vexo::streaming::ant::ISampleStreamAccess;
using vexo::streaming::ant::IStreamItem;
using vexo::streaming::ant::IStreamType;

// Enough for the largest batch; 64 KiB x 256 is made in milliseconds.
constexpr std::size_t s_nPoolSize = 256;
constexpr int s_nWarmUpRounds = 8;

using bench_support::cCountingScope;
using bench_support::cReadingSink;

struct tGrid
{
    std::size_t nReaders;
    std::size_t nBatch;
    std::size_t nPayload;

    explicit tGrid(const benchmark::State& oState)
        : nReaders(static_cast<std::size_t>(oState.range(0))),
          nBatch(static_cast<std::size_t>(oState.range(1))),
          nPayload(static_cast<std::size_t>(oState.range(2)))
    {
    }
};

/// The counters both sides report; @p nAllocations is what the timed loop allocated.
void ReportFanOut(benchmark::State& oState, const tGrid& sGrid, std::uint64_t nAllocations)
{
    const double dSamples = static_cast<double>(oState.iterations()) * static_cast<double>(sGrid.nBatch);
    const double dDeliveries = dSamples * static_cast<double>(sGrid.nReaders);
    oState.SetItemsProcessed(static_cast<int64_t>(dDeliveries));
    // Seconds per delivery; the console shows it as ns.
    oState.counters["t/delivery"] =
        benchmark::Counter(dDeliveries, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    oState.counters["allocs/sample"] =
        benchmark::Counter(dSamples > 0 ? static_cast<double>(nAllocations) / dSamples : 0.0);
}

std::vector<object_ptr<const ISample>> MakeSamplePool(std::size_t nPayload)
{
    const std::vector<tUInt8> vecData(nPayload, 0x5A);
    std::vector<object_ptr<const ISample>> vecPool;
    vecPool.reserve(s_nPoolSize);
    for (std::size_t n = 0; n < s_nPoolSize; ++n)
    {
        object_ptr<ISample> pSample;
        alloc_sample(pSample);
        pSample->Set(static_cast<tTimeStamp>(n), vecData.data(), vecData.size(), ISample::SF_None);
        vecPool.push_back(pSample);
    }
    return vecPool;
}

/// One stream with its writer end and reader ends, torn down ends first.
struct tStreamStand
{
    object_ptr<vexo::streaming::flash::cSampleStream> pStream;
    object_ptr<ISampleOutStream> pWriter;
    std::vector<std::unique_ptr<cReadingSink>> vecSinks;

    ~tStreamStand()
    {
        pWriter.Reset();
        for (auto& pSink : vecSinks)
        {
            pSink->m_pEnd.Reset();
        }
    }

    /// @p bStock: the plug-in's stock stream instead of the library's.
    tResult Open(std::size_t nReaders, bool bStock)
    {
        if (bStock)
        {
            pStream = make_object_ptr<vexo::stock_core_objects::cFactorySampleStream>();
        }
        else
        {
            pStream = make_object_ptr<vexo::streaming::flash::cSampleStream>("fanout");
        }
        if (!pStream)
        {
            return ERR_MEMORY;
        }
        tResult oResult = pStream->Open("writer", pWriter, ISampleStreamAccess::PushRead, 0);
        for (std::size_t n = 0; n < nReaders && oResult.IsOk(); ++n)
        {
            vecSinks.push_back(std::make_unique<cReadingSink>());
            ISampleStream::IPushReadEventSink* pSink = vecSinks.back().get();
            oResult = pStream->Open("reader", vecSinks.back()->m_pEnd, object_ptr<const IStreamType>(), pSink,
                                    ISampleStreamAccess::PushRead, 0);
        }
        return oResult;
    }

    std::uint64_t Delivered() const
    {
        std::uint64_t nDelivered = 0;
        for (const auto& pSink : vecSinks)
        {
            nDelivered += pSink->m_nRead;
        }
        return nDelivered;
    }
};

void BM_StreamFanOut(benchmark::State& oState, bool bStock)
{
    const tGrid sGrid(oState);
    const std::vector<object_ptr<const ISample>> vecPool = MakeSamplePool(sGrid.nPayload);
    tStreamStand oStand;
    if (oStand.Open(sGrid.nReaders, bStock).IsFailed())
    {
        oState.SkipWithError("opening the stream ends failed");
        return;
    }

    std::size_t nNext = 0;
    tTimeStamp tmTrigger = 0;
    auto fnRound = [&]() {
        for (std::size_t n = 0; n < sGrid.nBatch; ++n)
        {
            oStand.pWriter->Write(vecPool[nNext]);
            nNext = (nNext + 1) % s_nPoolSize;
        }
        oStand.pStream->Run(++tmTrigger, IRunnable::RUN_TRIGGER, nullptr, 0);
    };

    // Warm-up: writer queue nodes and reader queue storage reach their
    // steady size. What a reader got last is the pool's own object: shared,
    // not copied.
    for (int n = 0; n < s_nWarmUpRounds; ++n)
    {
        fnRound();
    }
    object_ptr<const ISample> pLast;
    const ISample* pLastWritten = vecPool[(nNext + s_nPoolSize - 1) % s_nPoolSize].Get();
    if (oStand.vecSinks.front()->m_oItem.GetSample(pLast).IsFailed() || pLast.Get() != pLastWritten)
    {
        oState.SkipWithError("the readers did not receive the written sample");
        return;
    }
    const std::uint64_t nWarmDelivered = oStand.Delivered();

    bench_support::reset_allocations();
    for (auto _ : oState)
    {
        cCountingScope oCounting;
        fnRound();
    }
    const std::uint64_t nAllocations = bench_support::allocations();

    const std::uint64_t nExpected =
        static_cast<std::uint64_t>(oState.iterations()) * sGrid.nBatch * sGrid.nReaders;
    if (oStand.Delivered() - nWarmDelivered != nExpected)
    {
        oState.SkipWithError("a reader missed samples");
        return;
    }
    ReportFanOut(oState, sGrid, nAllocations);
}

/// What the baseline hands out: a plain shared block of bytes.
struct tPayload
{
    tTimeStamp tmTime = 0;
    std::vector<std::uint8_t> vecData;
};

struct tLockedQueue
{
    std::mutex oMutex;
    std::deque<std::shared_ptr<const tPayload>> oQueue;
    std::uint64_t nRead = 0;
};

void BM_Baseline_MutexDequeFanOut(benchmark::State& oState)
{
    const tGrid sGrid(oState);
    std::vector<std::shared_ptr<const tPayload>> vecPool;
    vecPool.reserve(s_nPoolSize);
    for (std::size_t n = 0; n < s_nPoolSize; ++n)
    {
        auto pPayload = std::make_shared<tPayload>();
        pPayload->tmTime = static_cast<tTimeStamp>(n);
        pPayload->vecData.assign(sGrid.nPayload, 0x5A);
        vecPool.push_back(std::move(pPayload));
    }
    std::vector<std::unique_ptr<tLockedQueue>> vecReaders;
    for (std::size_t n = 0; n < sGrid.nReaders; ++n)
    {
        vecReaders.push_back(std::make_unique<tLockedQueue>());
    }

    std::size_t nNext = 0;
    auto fnRound = [&]() {
        for (std::size_t n = 0; n < sGrid.nBatch; ++n)
        {
            const std::shared_ptr<const tPayload>& pPayload = vecPool[nNext];
            nNext = (nNext + 1) % s_nPoolSize;
            for (auto& pReader : vecReaders)
            {
                std::lock_guard<std::mutex> oLock(pReader->oMutex);
                pReader->oQueue.push_back(pPayload);
            }
        }
        for (auto& pReader : vecReaders)
        {
            std::lock_guard<std::mutex> oLock(pReader->oMutex);
            while (!pReader->oQueue.empty())
            {
                std::shared_ptr<const tPayload> pItem = std::move(pReader->oQueue.front());
                pReader->oQueue.pop_front();
                benchmark::DoNotOptimize(pItem);
                ++pReader->nRead;
            }
        }
    };

    for (int n = 0; n < s_nWarmUpRounds; ++n)
    {
        fnRound();
    }
    std::uint64_t nWarmDelivered = 0;
    for (const auto& pReader : vecReaders)
    {
        nWarmDelivered += pReader->nRead;
    }

    bench_support::reset_allocations();
    for (auto _ : oState)
    {
        cCountingScope oCounting;
        fnRound();
    }
    const std::uint64_t nAllocations = bench_support::allocations();

    std::uint64_t nDelivered = 0;
    for (const auto& pReader : vecReaders)
    {
        nDelivered += pReader->nRead;
    }
    const std::uint64_t nExpected =
        static_cast<std::uint64_t>(oState.iterations()) * sGrid.nBatch * sGrid.nReaders;
    if (nDelivered - nWarmDelivered != nExpected)
    {
        oState.SkipWithError("a reader missed payloads");
        return;
    }
    ReportFanOut(oState, sGrid, nAllocations);
}

// What the two generations of streamers call their operations.
tVoid write_sample(vexo::streaming::flash::cSampleWriter& oWriter, const object_ptr<const ISample>& pSample)
{
    oWriter.Write(pSample);
}

tVoid write_sample(vexo::streaming::ant::cSampleWriter& oWriter, const object_ptr<const ISample>& pSample)
{
    oWriter.Transmit(pSample);
}

std::uint64_t read_all(vexo::streaming::flash::ISampleReader& oReader)
{
    std::uint64_t nRead = 0;
    object_ptr<const ISample> pSample;
    while (oReader.GetNextSample(pSample) == ERR_NOERROR)
    {
        benchmark::DoNotOptimize(pSample);
        ++nRead;
    }
    return nRead;
}

std::uint64_t read_all(vexo::streaming::ant::cSampleReader& oReader)
{
    std::uint64_t nRead = 0;
    object_ptr<const ISample> pSample;
    while (oReader.ReadNextSample(pSample) == ERR_NOERROR)
    {
        benchmark::DoNotOptimize(pSample);
        ++nRead;
    }
    return nRead;
}

typedef vexo::streaming::flash::sample_reader<vexo::streaming::ant::cDynamicSampleReaderQueue, true,
                                              ISampleStreamAccess::Push>
    tFlashPushReader;
typedef vexo::streaming::flash::sample_reader<vexo::streaming::ant::cDynamicSampleReaderQueue, true,
                                              ISampleStreamAccess::PushRead>
    tFlashPushReadReader;
typedef vexo::streaming::ant::sample_reader<vexo::streaming::ant::cDynamicSampleReaderQueue, true,
                                            ISampleStreamAccess::PushRead>
    tOlderReader;

/// A writer and N readers of one generation on a stock stream: B samples
/// written and flushed, then every reader drains its queue.
template <typename WRITER, typename READER>
void BM_StreamersThroughStockStream(benchmark::State& oState)
{
    const tGrid sGrid(oState);
    const std::vector<object_ptr<const ISample>> vecPool = MakeSamplePool(sGrid.nPayload);
    auto pStream = make_object_ptr<vexo::stock_core_objects::cFactorySampleStream>();
    std::vector<std::unique_ptr<READER>> vecReaders;
    WRITER oWriter;
    bool bOpen = pStream && oWriter.BeginStreaming(*pStream) == ERR_NOERROR;
    for (std::size_t n = 0; n < sGrid.nReaders && bOpen; ++n)
    {
        vecReaders.push_back(std::make_unique<READER>());
        bOpen = vecReaders.back()->BeginStreaming(*pStream) == ERR_NOERROR;
    }
    if (!bOpen)
    {
        oState.SkipWithError("beginning the streamers failed");
        return;
    }

    std::size_t nNext = 0;
    std::uint64_t nDelivered = 0;
    auto fnRound = [&]() {
        for (std::size_t n = 0; n < sGrid.nBatch; ++n)
        {
            write_sample(oWriter, vecPool[nNext]);
            nNext = (nNext + 1) % s_nPoolSize;
        }
        oWriter.Flush();
        for (auto& pReader : vecReaders)
        {
            nDelivered += read_all(*pReader);
        }
    };
    for (int n = 0; n < s_nWarmUpRounds; ++n)
    {
        fnRound();
    }
    const std::uint64_t nWarmDelivered = nDelivered;

    bench_support::reset_allocations();
    for (auto _ : oState)
    {
        cCountingScope oCounting;
        fnRound();
    }
    const std::uint64_t nAllocations = bench_support::allocations();

    const std::uint64_t nExpected =
        static_cast<std::uint64_t>(oState.iterations()) * sGrid.nBatch * sGrid.nReaders;
    if (nDelivered - nWarmDelivered != nExpected)
    {
        oState.SkipWithError("a reader missed samples");
        return;
    }
    ReportFanOut(oState, sGrid, nAllocations);
}

void StreamersGrid(benchmark::internal::Benchmark* pBenchmark)
{
    pBenchmark->ArgNames({"readers", "batch", "payload"})
        ->ArgsProduct({{1, 4, 16}, {1, 16, 256}, {64, 64 * 1024}});
}

void FanOutGrid(benchmark::internal::Benchmark* pBenchmark)
{
    pBenchmark->ArgNames({"readers", "batch", "payload"})
        ->ArgsProduct({{1, 4, 16, 64}, {1, 16, 256}, {64, 64 * 1024}});
}

BENCHMARK_CAPTURE(BM_StreamFanOut, library, false)->Apply(FanOutGrid);
BENCHMARK_CAPTURE(BM_StreamFanOut, stock, true)->Apply(FanOutGrid);
BENCHMARK_TEMPLATE(BM_StreamersThroughStockStream, vexo::streaming::flash::cSampleWriter, tFlashPushReader)
    ->Apply(StreamersGrid);
BENCHMARK_TEMPLATE(BM_StreamersThroughStockStream, vexo::streaming::flash::cSampleWriter, tFlashPushReadReader)
    ->Apply(StreamersGrid);
BENCHMARK_TEMPLATE(BM_StreamersThroughStockStream, vexo::streaming::ant::cSampleWriter, tOlderReader)
    ->Apply(StreamersGrid);
BENCHMARK(BM_Baseline_MutexDequeFanOut)->Apply(FanOutGrid);

} // namespace

BENCHMARK_MAIN();
