// Unpaced playback of a DAT file through the playback input against the
// DAT file layer reader alone over the same file, in the same run:
//
// - Playback/<size>: one playback of the whole file per iteration: the
//   example playback service (dat_playback) reads every sample with the
//   file layer reader and writes it through its pin, which the playback
//   input offers as its own, into a sample stream whose push reader reads
//   and counts every item; the service's thread runs on the kernel
//   stand-in's std::thread.
// - Reader/<size>: the file layer reader alone, getNextItem over the same
//   file into the same read wrappers from its first chunk to its end.
//
// Sizes: 10^6 samples of 100 bytes and 10^3 samples of 1 MiB; with
// VEXO_BENCH_SMOKE=1 10^3 and 10. The files are written once, before the
// runs, in VEXO_DAT_BENCH_DIR (default /tmp) and removed at the end.
// Counters: items_per_s, MBps (sample bytes). The summary after the table
// gives the playback's rate as a share of the reader's for each size.
#include "support/dat_recording.h"
#include "support/fake_kernel.h"
#include "support/fake_runtime.h"
#include "support/reading_sink.h"

#include <vexodatplayback/dat_playback_service.h>
#include <vexoplaybackinput/playback_input.h>

#include <vexo_file/reader.h>
#include <ifhd/end_of_file.h>

#include <vexostreaming3/samplestream.h>
#include <vexostreaming3/testing/connect_pins.h>

#include <vexobase/configuration.h>

#include <vexo_dava/object_list.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_util/std/log.h>

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;

bool smoke()
{
    return std::getenv("VEXO_BENCH_SMOKE") != nullptr;
}

struct tPlaybackSize
{
    const char* strName;
    uint64_t nSamples;
    std::size_t szBytes;
};

const std::vector<tPlaybackSize>& sizes()
{
    static const std::vector<tPlaybackSize> s_vecSizes =
        smoke() ? std::vector<tPlaybackSize>{{"100B", 1000, 100}, {"1MiB", 10, 1 << 20}}
                : std::vector<tPlaybackSize>{{"100B", 1000000, 100}, {"1MiB", 1000, 1 << 20}};
    return s_vecSizes;
}

std::string file_of(const tPlaybackSize& sSize)
{
    const char* strDirectory = std::getenv("VEXO_DAT_BENCH_DIR");
    return std::string(strDirectory != nullptr ? strDirectory : "/tmp") + "/playback_bench_" +
           std::to_string(::getpid()) + "_" + sSize.strName + ".dat";
}

/// One stream "data" of samples 1 ms apart, written as a recorder does.
void write_file(const tPlaybackSize& sSize)
{
    using namespace vexo::vexo_file_compatibility;
    vexo_file::Writer oWriter(
        file_of(sSize), std::chrono::nanoseconds(0),
        get_factories<vexo_file::StreamTypeSerializers, vexo_file::StreamTypeSerializer>(),
        vexo_file::Writer::vexo_4, 0, 0, 0, 0);
    const uint64_t nStream = oWriter.createStream(
        "data", cPropertyStreamTypeWriteWrapper(*vexo_dat_playback_test::count_type()),
        get_factories<vexo_file::SampleSerializerFactories, vexo_file::SampleSerializerFactory>()
            .build(vexo_file::vexo3::SampleCopySerializerNs::class_id));
    const auto pSample =
        vexoipcsdk_test::make_sample({0, 0, 0, vexoipcsdk_test::Bytes(sSize.szBytes, 7), {}});
    for (uint64_t n = 0; n < sSize.nSamples; ++n)
    {
        const int64_t nTime = static_cast<int64_t>(n) * 1000000;
        vexo::streaming::giant::set_sample_time(*pSample, vexo::base::flash::tNanoSeconds(nTime));
        oWriter.write(nStream, std::chrono::nanoseconds(nTime), cWriteSampleWrapper(*pSample));
    }
    oWriter.finish();
}

void report(benchmark::State& oState, const tPlaybackSize& sSize)
{
    const double fItems = static_cast<double>(oState.iterations() * sSize.nSamples);
    oState.counters["items_per_s"] = benchmark::Counter(fItems, benchmark::Counter::kIsRate);
    oState.counters["MBps"] = benchmark::Counter(fItems * static_cast<double>(sSize.szBytes) / 1e6,
                                                 benchmark::Counter::kIsRate);
}

void Playback(benchmark::State& oState, const tPlaybackSize& sSize)
{
    vexo_streaming_test::cFakeRuntime oRuntime;
    oRuntime.AddObject(make_object_ptr<vexo_systemsdk_test::cFakeKernel>(), "kernel");
    auto pService = make_object_ptr<vexo::examples::cDatPlaybackService>();
    oRuntime.AddObject(pService, "dat_playback");
    vexo::base::ant::set_property<tBool>(*pService, "paced", false);
    {
        auto pInput = make_object_ptr<vexo::playback_input::cPlaybackInput>();
        vexo_util::cFilenameList lstFiles{vexo_util::cFilename(file_of(sSize).c_str())};
        vexo::base::ant::set_property<vexo_util::cFilenameList>(*pInput, "filenames", lstFiles);
        vexo::base::ant::set_property<tBool>(*pInput, "start_on_startup", false);
        if (pInput->SetState(vexo::streaming::ant::IStreamingService::State_Initialized).IsFailed())
        {
            oState.SkipWithError("the playback input did not construct");
            return;
        }
        vexo::dava::ant::object_enum<vexo::streaming::ant::IPin> lstPins;
        pInput->GetPins(lstPins);
        const object_ptr<vexo::streaming::ant::IOutPin> pPin(*lstPins.begin());

        bench_support::cReadingSink oSink;
        auto pStream = make_object_ptr<vexo::streaming::flash::cSampleStream>();
        vexo::streaming::ant::ISampleStream::IPushReadEventSink* pSink = &oSink;
        pStream->Open("reader", oSink.m_pEnd, object_ptr<const vexo::streaming::ant::IStreamType>(),
                      pSink, vexo::streaming::ant::ISampleStreamAccess::PushRead, 0);
        vexo::streaming::testing::connect_pin(
            pPin, object_ptr<vexo::streaming::ant::ISampleStream>(pStream), true);
        pInput->SetState(vexo::streaming::ant::IStreamingService::State_Running);

        for (auto _ : oState)
        {
            pService->Seek(0);
            pService->Play();
            pService->WaitForEnd();
        }
        // The type before the first sample is an item, too.
        if (oSink.m_nRead < oState.iterations() * sSize.nSamples)
        {
            oState.SkipWithError("samples were lost");
        }
        pInput->SetState(vexo::streaming::ant::IStreamingService::State_Shutdown);
        pPin->UnregisterSubItem(object_ptr<vexo::streaming::ant::ITriggerPipeItem>(pStream));
        pPin->Disconnect();
        oSink.m_pEnd.Reset();
    }
    pService->Close();
    report(oState, sSize);
}

class cSampleFactory : public vexo_file::SampleFactory
{
public:
    std::shared_ptr<vexo_file::Sample> build() const override
    {
        return std::make_shared<vexo::vexo_file_compatibility::cReadSampleWrapper>();
    }
};

class cStreamTypeFactory : public vexo_file::StreamTypeFactory
{
public:
    std::shared_ptr<vexo_file::StreamType> build() const override
    {
        return std::make_shared<vexo::vexo_file_compatibility::cPropertyStreamTypeReadWrapper>();
    }
};

void ReaderAlone(benchmark::State& oState, const tPlaybackSize& sSize)
{
    using namespace vexo::vexo_file_compatibility;
    vexo_file::Reader oReader(
        file_of(sSize),
        get_factories<vexo_file::StreamTypeDeserializers, vexo_file::StreamTypeDeserializer>(),
        get_factories<vexo_file::SampleDeserializerFactories,
                      vexo_file::SampleDeserializerFactory>(),
        std::make_shared<cSampleFactory>(), std::make_shared<cStreamTypeFactory>(), false);
    uint64_t nRead = 0;
    for (auto _ : oState)
    {
        oReader.seekTo(0);
        try
        {
            for (;;)
            {
                vexo_file::FileItem oItem = oReader.getNextItem();
                benchmark::DoNotOptimize(oItem);
                ++nRead;
            }
        }
        catch (const ifhd::exceptions::EndOfFile&)
        {
        }
    }
    if (nRead < oState.iterations() * sSize.nSamples)
    {
        oState.SkipWithError("samples were lost");
    }
    report(oState, sSize);
}

/// The table as usual, then the playback's rate against the reader's.
class cRatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& vecRuns) override
    {
        ConsoleReporter::ReportRuns(vecRuns);
        for (const Run& oRun : vecRuns)
        {
            const auto itRate = oRun.counters.find("items_per_s");
            if (!oRun.error_occurred && oRun.run_type == Run::RT_Iteration &&
                itRate != oRun.counters.end())
            {
                m_mapRates[oRun.run_name.function_name] = itRate->second.value;
            }
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\nplayback through the input against the reader alone:\n");
        for (const tPlaybackSize& sSize : sizes())
        {
            const double fPlayback = m_mapRates[std::string("Playback/") + sSize.strName];
            const double fReader = m_mapRates[std::string("Reader/") + sSize.strName];
            if (fReader > 0)
            {
                std::printf("  %-5s %12.0f items/s against %12.0f: %5.1f %%\n", sSize.strName,
                            fPlayback, fReader, fPlayback / fReader * 100.0);
            }
        }
    }

private:
    std::map<std::string, double> m_mapRates;
};

} // namespace

int main(int argc, char** argv)
{
    vexo_util::log::set_logger(vexo_util::log::logger());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
    {
        return 1;
    }
    for (const tPlaybackSize& sSize : sizes())
    {
        write_file(sSize);
        const int64_t nIterations = smoke() ? 1 : 3;
        benchmark::RegisterBenchmark((std::string("Playback/") + sSize.strName).c_str(), Playback,
                                     sSize)
            ->Iterations(nIterations)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("Reader/") + sSize.strName).c_str(), ReaderAlone,
                                     sSize)
            ->Iterations(nIterations)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
    }
    cRatioReporter oReporter;
    benchmark::RunSpecifiedBenchmarks(&oReporter);
    benchmark::Shutdown();
    for (const tPlaybackSize& sSize : sizes())
    {
        std::remove(file_of(sSize).c_str());
    }
    return 0;
}
