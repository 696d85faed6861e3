// What a recording costs per stored item, against writing the same bytes
// without the recorder, in the same run:
//
// - Store/<way>/<shape>: one ready item per iteration (a sample made
//   before the timing, the recorder's queue item around it), with a flush
//   per 50 ms of stream time, as the recorder flushes per queue drain.
//   Ways: 0 the file queue mode recording (no history), 1 the file queue
//   mode queueing into a 5 s history ring, 2 the recording file's StoreItem
//   alone, 3 the file layer's Writer::write of the same samples, 4 a raw
//   write() of the same bytes per flush, 5 the same with fdatasync() per
//   flush (durable), 6 the memory queue mode recording, with its store
//   thread's writing of every 64 MiB recording timed (stop to closed file). Shapes: 0 100-byte samples on 16 streams at 16 kHz in
//   all, 1 1 MiB samples on one stream at 30 Hz. A new file is begun,
//   outside the timing, every 64 MiB.
// - Split: the time of one split item of a recording of 16 streams (the
//   closing part goes to its release thread; the releases are awaited
//   outside the timing).
//
// Counters: items_per_s, MBps (sample bytes), us_per_split. The summary
// after the table gives every way's items per second as a ratio to the raw
// write of the same shape.
#include "adapter_test_support.h"
#include "support/fake_runtime.h"

#include <vexorecorder.h>

#include <vexokernel/kernel.h>

#include <vexobase/property.h>
#include <vexobase/property_path.h>

#include <vexoipcsdk/vexo_file_compatibility/factories.h>
#include <vexoipcsdk/vexo_file_compatibility/sample_wrappers.h>
#include <vexoipcsdk/vexo_file_compatibility/stream_type_wrappers.h>

#include <vexo_util/std/log.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace
{

namespace dava = vexo::dava;
using dava::ant::make_object_ptr;
using dava::ant::object_ptr;
using vexo::base::flash::tNanoSeconds;
using vexo::recorder::cInternalString;
using vexo::recorder::cRecorderFileQueueMode;
using vexo::recorder::cRecordingFile;
using vexo::recorder::cRecordingMode;
using vexo::recorder::tRecordingItem;

constexpr int64_t nFlushPeriod = 50000000;
constexpr uint64_t nBytesPerFile = uint64_t(64) << 20;
const char* const s_strCopyNs = "sample_copy_serialization_ns.serialization.vexo.cid";

struct tShape
{
    size_t szSample;
    uint32_t nStreams;
    /// Stream time between two items.
    int64_t nItemSpacing;
};

tShape Shape(int64_t nShape)
{
    return nShape == 0 ? tShape{100, 16, 62500} : tShape{size_t(1) << 20, 1, 33333333};
}

/// The stream time of the items, the flushes per 50 ms and the files of
/// 64 MiB, the same for every way.
class cPacing
{
public:
    explicit cPacing(const tShape& sShape) : m_sShape(sShape) {}

    /// The next item's time; whether a flush is due after it.
    bool Advance()
    {
        m_nTime += m_sShape.nItemSpacing;
        m_nBytesInFile += m_sShape.szSample;
        if (m_nTime < m_nNextFlush)
        {
            return false;
        }
        m_nNextFlush += nFlushPeriod;
        return true;
    }
    /// Whether the file is full; counting begins again.
    bool FileFull()
    {
        if (m_nBytesInFile < nBytesPerFile)
        {
            return false;
        }
        m_nBytesInFile = 0;
        return true;
    }
    int64_t Time() const { return m_nTime; }

private:
    const tShape m_sShape;
    int64_t m_nTime = 0;
    int64_t m_nNextFlush = nFlushPeriod;
    uint64_t m_nBytesInFile = 0;
};

std::string BenchDirectory()
{
    const char* strDirectory = std::getenv("VEXO_DAT_BENCH_DIR");
    return strDirectory != nullptr ? strDirectory : "/tmp";
}

/// The runtime with the kernel service, whose threads release the files.
struct tKernelRuntime
{
    tKernelRuntime() { oRuntime.AddObject(pKernel, "kernel.service.vexo.cid"); }
    vexo_streaming_test::cFakeRuntime oRuntime;
    object_ptr<vexo::services::ant::cKernel> pKernel =
        make_object_ptr<vexo::services::ant::cKernel>();
};

std::unique_ptr<tKernelRuntime> g_pKernelRuntime;

void EnsureKernel()
{
    if (!g_pKernelRuntime)
    {
        // The mode logs every start, stop and created file.
        vexo_util::log::set_logger(vexo_util::log::logger());
        g_pKernelRuntime = std::make_unique<tKernelRuntime>();
    }
}

/// A fresh directory for one benchmark run, removed afterwards.
class cScratch
{
public:
    cScratch()
    {
        std::string strPattern = BenchDirectory() + "/recording_file_bench_XXXXXX";
        if (::mkdtemp(&strPattern[0]) == nullptr)
        {
            throw std::runtime_error("mkdtemp failed");
        }
        m_strPath = strPattern;
    }
    ~cScratch()
    {
        std::error_code oError;
        std::filesystem::remove_all(m_strPath, oError);
    }
    std::string operator/(const std::string& strName) const { return m_strPath + "/" + strName; }
    /// Removes every file in it.
    void Clear() const
    {
        std::error_code oError;
        for (const auto& oEntry : std::filesystem::directory_iterator(m_strPath, oError))
        {
            std::filesystem::remove(oEntry.path(), oError);
        }
    }

private:
    std::string m_strPath;
};

/// Ready samples of the shape, used in turn.
std::vector<object_ptr<const vexo::streaming::ant::ISample>> MakeSamples(const tShape& sShape)
{
    std::vector<object_ptr<const vexo::streaming::ant::ISample>> vecSamples;
    const size_t nCount = sShape.szSample > 4096 ? 2 : 64;
    for (size_t nIndex = 0; nIndex < nCount; ++nIndex)
    {
        vexoipcsdk_test::tSampleContent sContent;
        sContent.nTimeNs = static_cast<int64_t>(nIndex);
        sContent.oData.assign(sShape.szSample, static_cast<uint8_t>(nIndex));
        vecSamples.push_back(vexoipcsdk_test::make_sample(sContent));
    }
    return vecSamples;
}

object_ptr<const vexo::streaming::ant::IStreamType> MakeType()
{
    auto pType =
        make_object_ptr<vexo::streaming::hollow::cRezuredeStreamType>("vexo/bench");
    return pType;
}

/// A file queue mode with the shape's streams, started, with or without a
/// history.
class cModeRun
{
public:
    /// @p bMemory: the memory queue mode, else the file queue mode.
    cModeRun(const cScratch& oScratch, const tShape& sShape, uint32_t nHistorySeconds,
             bool bMemory = false)
        : m_pMode(bMemory ? std::unique_ptr<cRecordingMode>(
                                std::make_unique<vexo::recorder::cRecorderMemoryQueueMode>())
                          : std::make_unique<cRecorderFileQueueMode>()),
          m_nHeldFiles(bMemory ? 0 : 1), m_oMode(*m_pMode)
    {
        namespace ant = vexo::base::ant;
        ant::cProperties oProperties;
        ant::set_property<tUInt32>(oProperties, "history_seconds", nHistorySeconds);
        ant::set_property<vexo_util::cFilename>(
            oProperties, "filename", vexo_util::cFilename((oScratch / "rec.vexodat").c_str()));
        m_oMode.SetRecorderName("bench.recorder");
        m_oMode.SetProperties(oProperties);
        for (uint32_t nStream = 1; nStream <= sShape.nStreams; ++nStream)
        {
            m_oMode.AddStream(nStream, ("stream" + std::to_string(nStream)).c_str(), MakeType(),
                              s_strCopyNs);
        }
        Check(m_oMode.Init());
        Check(m_oMode.Start());
    }
    ~cModeRun()
    {
        m_oMode.Stop();
        m_oMode.Shutdown();
    }

    tResult Process(const tRecordingItem& sItem) { return m_oMode.ProcessItem(sItem); }
    tResult Command(tUInt32 nKind, int64_t nTime)
    {
        tRecordingItem sItem;
        sItem.nKind = nKind;
        sItem.pObject = make_object_ptr<cInternalString>("");
        sItem.tmStreamTime = tNanoSeconds(nTime);
        return m_oMode.ProcessItem(sItem);
    }
    tResult Flush() { return m_oMode.Flush(); }
    /// Until only the mode's own temporary file (if it has one) is left.
    void WaitForReleases() const
    {
        while (m_oMode.GetOpenFileCount() > m_nHeldFiles)
        {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }

    static void Check(const tResult& oResult)
    {
        if (oResult.IsFailed())
        {
            throw std::runtime_error(oResult.GetDescription());
        }
    }

private:
    std::unique_ptr<cRecordingMode> m_pMode;
    const tUInt64 m_nHeldFiles;
    cRecordingMode& m_oMode;
};

void Report(benchmark::State& oState, const tShape& sShape)
{
    oState.counters["items_per_s"] = benchmark::Counter(
        static_cast<double>(oState.iterations()), benchmark::Counter::kIsRate);
    oState.counters["MBps"] =
        benchmark::Counter(static_cast<double>(oState.iterations() * sShape.szSample) / 1e6,
                           benchmark::Counter::kIsRate);
}

/// Ways 0 and 1: through the file queue mode.
void StoreThroughMode(benchmark::State& oState, const tShape& sShape, bool bHistory)
{
    cScratch oScratch;
    cModeRun oRun(oScratch, sShape, bHistory ? 5 : 0);
    const auto vecSamples = MakeSamples(sShape);
    cPacing oPacing(sShape);
    if (!bHistory)
    {
        cModeRun::Check(oRun.Command(tRecordingItem::Start, 0));
    }
    tRecordingItem sItem;
    sItem.nKind = tRecordingItem::Sample;
    uint64_t nIndex = 0;
    for (auto _ : oState)
    {
        const bool bFlush = oPacing.Advance();
        sItem.nStreamId = static_cast<tUInt32>(nIndex % sShape.nStreams) + 1;
        sItem.pObject = vecSamples[nIndex % vecSamples.size()];
        sItem.tmTimeStamp = tNanoSeconds(oPacing.Time());
        sItem.tmStreamTime = tNanoSeconds(oPacing.Time());
        cModeRun::Check(oRun.Process(sItem));
        ++nIndex;
        if (bFlush)
        {
            cModeRun::Check(oRun.Flush());
        }
        // A history ring does not grow.
        if (oPacing.FileFull() && !bHistory)
        {
            oState.PauseTiming();
            cModeRun::Check(oRun.Command(tRecordingItem::Stop, oPacing.Time()));
            oRun.WaitForReleases();
            oScratch.Clear();
            cModeRun::Check(oRun.Command(tRecordingItem::Start, oPacing.Time()));
            oState.ResumeTiming();
        }
    }
}

/// Way 6: the memory queue mode recording; the store thread's writing of
/// each 64 MiB recording is timed, from the stop to the closed file.
void StoreThroughMemoryMode(benchmark::State& oState, const tShape& sShape)
{
    cScratch oScratch;
    cModeRun oRun(oScratch, sShape, 0, true);
    const auto vecSamples = MakeSamples(sShape);
    cPacing oPacing(sShape);
    cModeRun::Check(oRun.Command(tRecordingItem::Start, 0));
    tRecordingItem sItem;
    sItem.nKind = tRecordingItem::Sample;
    uint64_t nIndex = 0;
    for (auto _ : oState)
    {
        oPacing.Advance();
        sItem.nStreamId = static_cast<tUInt32>(nIndex % sShape.nStreams) + 1;
        sItem.pObject = vecSamples[nIndex % vecSamples.size()];
        sItem.tmTimeStamp = tNanoSeconds(oPacing.Time());
        sItem.tmStreamTime = tNanoSeconds(oPacing.Time());
        cModeRun::Check(oRun.Process(sItem));
        ++nIndex;
        if (oPacing.FileFull())
        {
            cModeRun::Check(oRun.Command(tRecordingItem::Stop, oPacing.Time()));
            oRun.WaitForReleases();
            oState.PauseTiming();
            oScratch.Clear();
            cModeRun::Check(oRun.Command(tRecordingItem::Start, oPacing.Time()));
            oState.ResumeTiming();
        }
    }
}

/// Way 2: the recording file alone.
void StoreThroughFile(benchmark::State& oState, const tShape& sShape)
{
    cScratch oScratch;
    vexo::recorder::cFileNameGenerator oGenerator;
    std::atomic<tUInt64> nOpenFiles{0};
    const auto vecSamples = MakeSamples(sShape);
    object_ptr<cRecordingFile> pFile;
    const auto fnNewFile = [&]
    {
        pFile = make_object_ptr<cRecordingFile>("bench.recorder", "", oGenerator,
                                                vexo_file::Writer::vexo_4, nOpenFiles);
        cModeRun::Check(pFile->Create((oScratch / "file.vexodat").c_str(), tNanoSeconds(0)));
        for (uint32_t nStream = 1; nStream <= sShape.nStreams; ++nStream)
        {
            tUInt32 nId = 0;
            cModeRun::Check(pFile->CreateStream(("stream" + std::to_string(nStream)).c_str(),
                                                *MakeType(), s_strCopyNs, nId));
        }
    };
    fnNewFile();
    cPacing oPacing(sShape);
    tRecordingItem sItem;
    sItem.nKind = tRecordingItem::Sample;
    uint64_t nIndex = 0;
    for (auto _ : oState)
    {
        const bool bFlush = oPacing.Advance();
        sItem.nStreamId = static_cast<tUInt32>(nIndex % sShape.nStreams) + 1;
        sItem.pObject = vecSamples[nIndex % vecSamples.size()];
        sItem.tmStreamTime = tNanoSeconds(oPacing.Time());
        cModeRun::Check(pFile->StoreItem(sItem));
        ++nIndex;
        if (bFlush)
        {
            cModeRun::Check(pFile->Flush());
        }
        if (oPacing.FileFull())
        {
            oState.PauseTiming();
            pFile->Discard(true);
            pFile.Reset();
            fnNewFile();
            oState.ResumeTiming();
        }
    }
    pFile->Discard(true);
}

/// Way 3: the file layer's writer of the same samples.
void StoreThroughWriter(benchmark::State& oState, const tShape& sShape)
{
    cScratch oScratch;
    const auto vecSamples = MakeSamples(sShape);
    std::unique_ptr<vexo_file::Writer> pWriter;
    const auto fnNewFile = [&]
    {
        pWriter.reset();
        auto oSerializers = vexo::vexo_file_compatibility::get_factories<
            vexo::recorder::VEXO3StreamTypeSerializers, vexo_file::StreamTypeSerializer>();
        pWriter = std::make_unique<vexo_file::Writer>(oScratch / "writer.vexodat",
                                                      std::chrono::nanoseconds(0),
                                                      std::move(oSerializers),
                                                      vexo_file::Writer::vexo_4, 0, 0, 0, 2);
        auto oSampleSerializers = vexo::vexo_file_compatibility::get_factories<
            vexo_file::SampleSerializerFactories, vexo_file::SampleSerializerFactory>();
        for (uint32_t nStream = 1; nStream <= sShape.nStreams; ++nStream)
        {
            pWriter->createStream("stream" + std::to_string(nStream),
                                  vexo::vexo_file_compatibility::cPropertyStreamTypeWriteWrapper(
                                      *MakeType()),
                                  oSampleSerializers.build(s_strCopyNs));
        }
    };
    fnNewFile();
    cPacing oPacing(sShape);
    uint64_t nIndex = 0;
    for (auto _ : oState)
    {
        const bool bFlush = oPacing.Advance();
        const uint16_t nStream = static_cast<uint16_t>(nIndex % sShape.nStreams) + 1;
        pWriter->write(nStream, std::chrono::nanoseconds(oPacing.Time()),
                       vexo::vexo_file_compatibility::cWriteSampleWrapper(
                           *vecSamples[nIndex % vecSamples.size()]));
        ++nIndex;
        if (bFlush)
        {
            pWriter->flush();
        }
        if (oPacing.FileFull())
        {
            oState.PauseTiming();
            fnNewFile();
            oState.ResumeTiming();
        }
    }
}

/// Ways 4 and 5: the sample bytes with a 20-byte header each, collected
/// and written per flush, with or without fdatasync.
void StoreRaw(benchmark::State& oState, const tShape& sShape, bool bDurable)
{
    cScratch oScratch;
    const std::string strPath = oScratch / "raw.bin";
    int nFile = ::open(strPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const std::vector<uint8_t> vecPayload(sShape.szSample, 7);
    std::vector<uint8_t> vecBuffer;
    vecBuffer.reserve(sShape.szSample * 4 + 64);
    cPacing oPacing(sShape);
    const auto fnWrite = [&]
    {
        const uint8_t* pData = vecBuffer.data();
        size_t szLeft = vecBuffer.size();
        while (szLeft > 0)
        {
            const ssize_t nWritten = ::write(nFile, pData, szLeft);
            if (nWritten <= 0)
            {
                throw std::runtime_error("write failed");
            }
            pData += nWritten;
            szLeft -= static_cast<size_t>(nWritten);
        }
        vecBuffer.clear();
        if (bDurable)
        {
            ::fdatasync(nFile);
        }
    };
    for (auto _ : oState)
    {
        const bool bFlush = oPacing.Advance();
        const int64_t nTime = oPacing.Time();
        uint8_t aHeader[20] = {};
        std::memcpy(aHeader, &nTime, sizeof(nTime));
        vecBuffer.insert(vecBuffer.end(), aHeader, aHeader + sizeof(aHeader));
        vecBuffer.insert(vecBuffer.end(), vecPayload.begin(), vecPayload.end());
        if (bFlush)
        {
            fnWrite();
        }
        if (oPacing.FileFull())
        {
            fnWrite();
            oState.PauseTiming();
            ::close(nFile);
            nFile = ::open(strPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            oState.ResumeTiming();
        }
    }
    fnWrite();
    ::close(nFile);
}

void BM_Store(benchmark::State& oState)
{
    EnsureKernel();
    const int64_t nWay = oState.range(0);
    const int64_t nShape = oState.range(1);
    const tShape sShape = Shape(nShape);
    switch (nWay)
    {
    case 0:
        StoreThroughMode(oState, sShape, false);
        break;
    case 1:
        StoreThroughMode(oState, sShape, true);
        break;
    case 2:
        StoreThroughFile(oState, sShape);
        break;
    case 3:
        StoreThroughWriter(oState, sShape);
        break;
    case 6:
        StoreThroughMemoryMode(oState, sShape);
        break;
    default:
        StoreRaw(oState, sShape, nWay == 5);
        break;
    }
    Report(oState, sShape);
}

void BM_Split(benchmark::State& oState)
{
    EnsureKernel();
    cScratch oScratch;
    const tShape sShape = Shape(0);
    cModeRun oRun(oScratch, sShape, 0);
    const auto vecSamples = MakeSamples(sShape);
    int64_t nTime = 0;
    cModeRun::Check(oRun.Command(tRecordingItem::Start, nTime));
    tRecordingItem sItem;
    sItem.nKind = tRecordingItem::Sample;
    double dMicroseconds = 0;
    for (auto _ : oState)
    {
        oState.PauseTiming();
        // A little in every part, and the last part's release done.
        for (uint32_t nStream = 1; nStream <= sShape.nStreams; ++nStream)
        {
            nTime += sShape.nItemSpacing;
            sItem.nStreamId = nStream;
            sItem.pObject = vecSamples[nStream % vecSamples.size()];
            sItem.tmStreamTime = tNanoSeconds(nTime);
            cModeRun::Check(oRun.Process(sItem));
        }
        oRun.WaitForReleases();
        nTime += sShape.nItemSpacing;
        oState.ResumeTiming();
        const auto tmBegin = std::chrono::steady_clock::now();
        cModeRun::Check(oRun.Command(tRecordingItem::Split, nTime));
        dMicroseconds += std::chrono::duration<double, std::micro>(
                             std::chrono::steady_clock::now() - tmBegin)
                             .count();
    }
    oState.counters["us_per_split"] =
        dMicroseconds / static_cast<double>(std::max<int64_t>(1, oState.iterations()));
}

void StoreArguments(benchmark::internal::Benchmark* pBenchmark)
{
    pBenchmark->ArgNames({"way", "shape"});
    for (int64_t nShape : {0, 1})
    {
        for (int64_t nWay = 0; nWay <= 6; ++nWay)
        {
            pBenchmark->Args({nWay, nShape});
        }
    }
    if (std::getenv("VEXO_BENCH_SMOKE") != nullptr)
    {
        pBenchmark->Iterations(20);
    }
}

BENCHMARK(BM_Store)->Apply(StoreArguments)->UseRealTime();
BENCHMARK(BM_Split)->UseRealTime()->Iterations(std::getenv("VEXO_BENCH_SMOKE") != nullptr ? 3 : 200);

/// The table as usual, then every way's items per second as a ratio to
/// the raw write of the same shape.
class cRatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& vecRuns) override
    {
        ConsoleReporter::ReportRuns(vecRuns);
        for (const Run& oRun : vecRuns)
        {
            const auto itRate = oRun.counters.find("items_per_s");
            int nWay = 0;
            int nShape = 0;
            if (oRun.error_occurred || oRun.run_type != Run::RT_Iteration ||
                itRate == oRun.counters.end() ||
                std::sscanf(oRun.run_name.args.c_str(), "way:%d/shape:%d", &nWay, &nShape) != 2)
            {
                continue;
            }
            m_mapItemsPerSecond[{nWay, nShape}] = itRate->second.value;
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const char* const aWays[] = {"mode recording",       "mode 5 s history",
                                     "recording file",       "file layer writer",
                                     "raw write",            "raw write + fdatasync",
                                     "memory mode and store"};
        const char* const aShapes[] = {"100 B x 16 streams", "1 MiB x 1 stream"};
        std::printf("\nitems per second, and as a ratio to the raw write of the same shape:\n");
        for (int nShape : {0, 1})
        {
            const auto itRaw = m_mapItemsPerSecond.find({4, nShape});
            if (itRaw == m_mapItemsPerSecond.end() || itRaw->second <= 0)
            {
                continue;
            }
            for (int nWay = 0; nWay <= 6; ++nWay)
            {
                const auto it = m_mapItemsPerSecond.find({nWay, nShape});
                if (it != m_mapItemsPerSecond.end())
                {
                    std::printf("  %-20s %-22s %12.0f  %.2fx\n", aShapes[nShape], aWays[nWay],
                                it->second, it->second / itRaw->second);
                }
            }
        }
    }

private:
    std::map<std::pair<int, int>, double> m_mapItemsPerSecond;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
    {
        return 1;
    }
    cRatioReporter oReporter;
    benchmark::RunSpecifiedBenchmarks(&oReporter);
    g_pKernelRuntime.reset();
    benchmark::Shutdown();
    return 0;
}
