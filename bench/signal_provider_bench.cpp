// The signal providers of the media description service: a stream whose
// struct has 100 static elements (a tFloat64 array), every signal enabled,
// written at 1 kHz, at 10 kHz and as fast as the writer can, through the
// stream provider's reader and worker into a registry that counts. Reported:
// samples decoded and published per second, the p50 and p99 delay from the
// writer's flush to the sample's first PublishValue, the worker's CPU time
// per wall time, the peak queue depth and the samples dropped at the queue
// limit. Baseline in the same run: the same samples decoded with the codec
// directly into the same counting registry, on the writing thread.
//
// VEXO_BENCH_SMOKE=1 (the test command's brief run) writes a few samples.
#include <vexomediadescriptionservice.h>

#include "stand_in_session_manager.h"

#include <vexosystemsdk/signal_registry_intf.h>

#include <vexomediadescription/media_description_type.h>
#include <vexomediadescription/sample_codec.h>

#include <vexostreaming3/request_broker.h>
#include <vexostreaming3/requestable_writer.h>
#include <vexostreaming3/sample.h>
#include <vexostreaming3/samplestream.h>
#include <vexostreaming3/samplewriter_flash.h>
#include <vexostreaming3/streaming_graph.h>

#include <vexo_dava/object.h>
#include <vexo_dava/testing/installed_runtime.h>
#include <vexo_util/std/log.h>

#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace
{

using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::services::flash::ISignalRegistry;
typedef ISignalRegistry::ISignalProvider ISignalProvider;
// A steady clock does not jump when the system time is set, and its values compare across threads,
// which the delays need as writing and publishing may happen on different threads.
typedef std::chrono::steady_clock tClock;

constexpr int s_nSignals = 100;

bool Smoke()
{
    return std::getenv("VEXO_BENCH_SMOKE") != nullptr;
}

// Sample times and publishing times both come from here. A delay is their plain difference, so the
// two must stay on the same clock.
tInt64 Now()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(tClock::now().time_since_epoch()).count();
}

// Measures the calling thread only. Two readings may be subtracted only when both were taken on
// the same thread.
tInt64 ThreadCpu()
{
    timespec sTime{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &sTime);
    return static_cast<tInt64>(sTime.tv_sec) * 1000000000 + sTime.tv_nsec;
}

// One array element of 100 tFloat64 values at alignment 1, which makes 800 bytes without gaps.
// s_nSignals sets the array size, and Publish relies on the ids running from 0 to s_nSignals - 1.
std::string Ddl()
{
    return "<?xml version=\"1.0\"?><vexo:ddl xmlns:vexo=\"vexo\"><header><language_version>4.00</language_version>"
           "<author>bench</author><date_creation>01.01.2024</date_creation><date_change>01.01.2024</date_change>"
           "<description>bench</description></header><units/><datatypes/><enums/><structs>"
           "<struct name='tSignals' version='1' alignment='1'><element name='v' type='tFloat64' arraysize='" +
           std::to_string(s_nSignals) +
           "' bytepos='0' byteorder='LE' alignment='1'/></struct></structs><streams/></vexo:ddl>";
}

/// Counts every value; per sample the delay from its time (the flush) to
/// its first value, and the CPU time of the publishing thread.
class cCountingRegistry : public vexo::dava::catwo::object<ISignalRegistry>
{
public:
    tResult Placeholder3() override { return ERR_NOT_IMPL; }
    // The name is ignored: each call makes a new provider that publishes into this same registry.
    tResult RegisterProvider(const tChar*, vexo::dava::ant::iobject_ptr<ISignalProvider>& pProvider) override
    {
        return pProvider.Reset(object_ptr<ISignalProvider>(make_object_ptr<cProvider>(*this)));
    }

    // Call it while nothing is being published, so that no value of an earlier run is counted.
    // Reserving here keeps the vector from growing in the middle of a measurement, and -1 marks
    // that no CPU time has been taken yet.
    tVoid Reset(size_t nSamples)
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        m_vecDelays.clear();
        m_vecDelays.reserve(nSamples);
        m_nValues = 0;
        m_tmFirstCpu = -1;
        m_tmLastCpu = 0;
    }
    /// Until @p nSamples samples were published (at most 60 s).
    bool WaitFor(size_t nSamples)
    {
        // The condition is tested under the lock before and after each wait, so a sample published
        // before the call is not missed. Waiting for 0 samples returns at once; false means the
        // time ran out.
        std::unique_lock<std::mutex> oLock(m_oMutex);
        return m_oDone.wait_for(oLock, std::chrono::seconds(60), [&] { return m_vecDelays.size() >= nSamples; });
    }
    std::vector<tInt64> Delays()
    {
        // Returns a copy made under the lock, so the caller can sort it without disturbing the
        // publisher.
        std::lock_guard<std::mutex> oLock(m_oMutex);
        return m_vecDelays;
    }
    tInt64 Cpu()
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        // CPU time from the first sample's first value to the latest sample's last value, or 0
        // when nothing has been published.
        return m_tmFirstCpu < 0 ? 0 : m_tmLastCpu - m_tmFirstCpu;
    }
    tUInt64 Values() const { return m_nValues.load(); }

    std::vector<ISignalRegistry::ISignalProvider::IEnabledSignals*> m_vecCallbacks;

    // Takes the lock for the ids 0 and 99 only, so the other 98 values of a sample cost a single
    // relaxed increment. Id 0 has to come first in each sample and id 99 last, as they mark its
    // beginning and its end.
    tVoid Publish(tUInt64 ui64Id, const ISignalRegistry::tSignalUpdate& sUpdate)
    {
        m_nValues.fetch_add(1, std::memory_order_relaxed);
        if (ui64Id == 0)
        {
            // The time is taken before the lock, so waiting for the mutex does not lengthen the
            // delay.
            const tInt64 tmNow = Now();
            std::lock_guard<std::mutex> oLock(m_oMutex);
            if (m_tmFirstCpu < 0)
            {
                m_tmFirstCpu = ThreadCpu();
            }
            // One entry per sample, which is why WaitFor can use the size of the vector as the
            // number of samples. tmTime must have been set from Now().
            m_vecDelays.push_back(tmNow - sUpdate.tmTime);
            m_oDone.notify_all();
        }
        else if (ui64Id == s_nSignals - 1)
        {
            // Read before locking and on the publishing thread, to which m_tmFirstCpu also
            // belongs. Each sample overwrites the last value.
            const tInt64 tmCpu = ThreadCpu();
            std::lock_guard<std::mutex> oLock(m_oMutex);
            m_tmLastCpu = tmCpu;
        }
    }

private:
    class cProvider : public vexo::dava::catwo::object<ISignalProvider>
    {
    public:
        explicit cProvider(cCountingRegistry& oRegistry) : m_oRegistry(oRegistry) {}
        // Enables the signal from within the announcement, so the caller has to cope with
        // EnableSignal being called before AnnounceSignal returns.
        tResult AnnounceSignal(const ISignalRegistry::tSignalDescription& sSignal, IEnabledSignals& oCallbacks) override
        {
            return oCallbacks.EnableSignal(sSignal.ui64Id);
        }
        tResult Placeholder4() override { return ERR_NOT_IMPL; }
        tResult Placeholder5() override { return ERR_NOT_IMPL; }
        tResult PublishValue(tUInt64 ui64Id, const ISignalRegistry::tSignalUpdate& sUpdate) override
        {
            m_oRegistry.Publish(ui64Id, sUpdate);
            return ERR_NOERROR;
        }

    private:
        // A plain reference, so the registry has to outlive the providers it hands out.
        cCountingRegistry& m_oRegistry;
    };

    std::mutex m_oMutex;
    std::condition_variable m_oDone;
    std::vector<tInt64> m_vecDelays;
    std::atomic<tUInt64> m_nValues{0};
    tInt64 m_tmFirstCpu = -1;
    tInt64 m_tmLastCpu = 0;
};

typedef vexo::streaming::hollow::writer_with_request_broker<vexo::streaming::flash::cSampleWriter> tWriter;

/// Runtime, registry, a session manager whose session's streaming graph "g"
/// holds the stream "s", and its writer.
struct tStand
{
    // Members are built in this order and destroyed in reverse, so the runtime is there before the
    // other objects and goes last.
    vexo::dava::testing::cInstalledRuntime oRuntime;
    object_ptr<cCountingRegistry> pRegistry = make_object_ptr<cCountingRegistry>();
    object_ptr<vexo::streaming::ant::cStreamingGraph> pGraph =
        make_object_ptr<vexo::streaming::ant::cStreamingGraph>();
    object_ptr<vexo::streaming::flash::cSampleStream> pStream =
        make_object_ptr<vexo::streaming::flash::cSampleStream>("s");
    tWriter oWriter;
    object_ptr<const vexo::streaming::ant::IStreamType> pType;
    vexo::mediadescription::flash::cSampleCodecFactory oFactory;
    std::vector<object_ptr<vexo::streaming::ant::cSample>> vecSamples;

    tStand()
    {
        // Registry and session manager are registered here, before a benchmark creates the signal
        // providers that work with them.
        oRuntime.AddObject(pRegistry, "signal_registry");
        pGraph->SetName("g");
        pGraph->AddNamedGraphObject(object_ptr<vexo::streaming::ant::INamedGraphObject>(pStream), 0);
        oRuntime.AddObject(media_description_test::make_session_manager_of(
                               object_ptr<vexo::streaming::ant::IStreamingGraph>(pGraph)),
                           "session_manager");
        // The broker keeps working with this very writer by its address, so a tStand must not be
        // copied or moved.
        oWriter.SetBroker(object_ptr<vexo::streaming::hollow::IStreamingRequests>(
            make_object_ptr<vexo::streaming::hollow::cRequestBroker>(&oWriter)));
        oWriter.BeginStreaming(*pStream);
        object_ptr<vexo::streaming::ant::IStreamType> pNewType;
        // Builds the stream type from the description above. The same vexo_ddl::deserialized is
        // given to the codec below, so that the samples are written in the layout the type was
        // made for.
        vexo::mediadescription::ant::create_vexo_default_stream_type("tSignals", Ddl().c_str(), pNewType,
                                                                     vexo_ddl::deserialized);
        pType = pNewType;
        oFactory = vexo::mediadescription::flash::cSampleCodecFactory(*pType.Get());
        // The type goes out with its own flush, ahead of any sample.
        oWriter.ChangeType(pType);
        oWriter.Flush();
        // A ring of samples, reused: the times are set at each write.
        for (int nSample = 0; nSample < 4096; ++nSample)
        {
            auto pSample = make_object_ptr<vexo::streaming::ant::cSample>();
            auto oCodec = oFactory.MakeCodecFor(*pSample, vexo_ddl::deserialized);
            for (int nIndex = 0; nIndex < s_nSignals; ++nIndex)
            {
                // Sample 3 holds 1.5 + 7 = 8.5 at index 7, so neighbouring samples and signals
                // differ. Filling is done here once, so the measured loops need not encode values.
                oCodec.SetElementValue(nIndex, vexo_util::cVariant(nSample * 0.5 + nIndex));
            }
            vecSamples.push_back(pSample);
        }
    }
    // Streaming ends in the destructor's body, while the writer, the stream and the graph still
    // exist.
    ~tStand() { oWriter.EndStreaming(); }
};

/// Writes @p nSamples at @p nRate per second (0: unthrottled) through @p fnWrite.
template <typename WRITE>
tInt64 WriteAt(tStand& oStand, size_t nSamples, int nRate, WRITE fnWrite)
{
    const tClock::time_point tmStart = tClock::now();
    for (size_t nSample = 0; nSample < nSamples; ++nSample)
    {
        if (nRate > 0)
        {
            // Each deadline is counted from the start and not from the previous write, so one late
            // sample does not push the others back. At 10000 per second, sample 5 is due after
            // 500000 ns.
            std::this_thread::sleep_until(tmStart + std::chrono::nanoseconds(1000000000LL * nSample / nRate));
        }
        // Goes round the ring: sample 4096 uses entry 0 again. In an unthrottled run of 20000,
        // each entry is used four or five times.
        auto& pSample = oStand.vecSamples[nSample % oStand.vecSamples.size()];
        // Stamped right before the write, after the sleep, so the wait for the deadline is not
        // part of the delay.
        vexo::streaming::giant::set_sample_time(*pSample, vexo::base::flash::tNanoSeconds(Now()));
        fnWrite(object_ptr<const vexo::streaming::ant::ISample>(pSample));
    }
    return std::chrono::duration_cast<std::chrono::nanoseconds>(tClock::now() - tmStart).count();
}

tVoid Report(benchmark::State& oState, cCountingRegistry& oRegistry, size_t nPublished, tInt64 tmWall)
{
    std::vector<tInt64> vecDelays = oRegistry.Delays();
    std::sort(vecDelays.begin(), vecDelays.end());
    // Picks the value at a share of the sorted list and turns ns into microseconds. With 500
    // delays p99 is at index 494, as 0.99 * 499 = 494.01 is cut off. An empty list gives 0.
    const auto fnAt = [&](double fShare)
    { return vecDelays.empty() ? 0.0 : vecDelays[static_cast<size_t>(fShare * (vecDelays.size() - 1))] / 1000.0; };
    // 500 samples in 500000000 ns give 1000 per second. The lower bound of 1 avoids a division by
    // zero.
    oState.counters["samples_per_s"] = nPublished * 1e9 / std::max<tInt64>(tmWall, 1);
    oState.counters["p50_us"] = fnAt(0.5);
    oState.counters["p99_us"] = fnAt(0.99);
    oState.counters["publisher_cpu_share"] = static_cast<double>(oRegistry.Cpu()) / std::max<tInt64>(tmWall, 1);
}

// Half a second's worth: 500 samples at 1000 per second and 5000 at 10000. A rate of 0 would give
// none, so it has a number of its own.
size_t SampleCount(int nRate)
{
    if (Smoke())
    {
        return 20;
    }
    return nRate == 0 ? 20000 : static_cast<size_t>(nRate) / 2;
}

void BM_ThroughTheSignalProvider(benchmark::State& oState)
{
    const int nRate = static_cast<int>(oState.range(0));
    // Log entries are dropped during the run; the last line of the function puts a regular logger
    // back.
    vexo_util::log::set_logger([](const vexo_util::log::tLogEntry&) {});
    tStand oStand;
    // Declared after oStand, so it is destroyed first, while the registry and the stream still
    // exist.
    vexo::services::ant::cSignalProviders oProviders;
    oProviders.Create(std::make_shared<const vexo::services::ant::sAllowBlockList>("*", ""));
    // Guards the call of front() below, which is undefined on an empty container.
    if (oProviders.GetProviders().empty())
    {
        oState.SkipWithError("no signal provider for the session's stream");
        return;
    }
    // A reference into the provider, so it must not be used after Destroy.
    const auto& oWorker = oProviders.GetProviders().front().GetWorker();
    // The provider announces and enables on its worker first.
    while (oStand.pRegistry->Values() == 0)
    {
        // Repeats the first sample until a value arrives in the registry, which shows that the
        // whole path is working. Only then can the measured samples be expected to come through.
        oStand.oWriter.Write(object_ptr<const vexo::streaming::ant::ISample>(oStand.vecSamples[0]));
        oStand.oWriter.Flush();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Lets the worker finish the warm-up samples. Any that were still queued would otherwise be
    // counted after the Reset below.
    while (!oWorker.IsIdle())
    {
        std::this_thread::yield();
    }
    const size_t nSamples = SampleCount(nRate);
    for (auto _ : oState)
    {
        oStand.pRegistry->Reset(nSamples);
        // The worker's counter runs on from before, so the drops of this run are the difference
        // between two readings.
        const tUInt64 nDroppedBefore = oWorker.GetDroppedSamples();
        const tClock::time_point tmStart = tClock::now();
        WriteAt(oStand, nSamples, nRate,
                [&](const object_ptr<const vexo::streaming::ant::ISample>& pSample)
                {
                    // One flush per sample, so that each sample's delay is its own and does not
                    // depend on a batch filling up.
                    oStand.oWriter.Write(pSample);
                    oStand.oWriter.Flush();
                });
        const size_t nDropped = static_cast<size_t>(oWorker.GetDroppedSamples() - nDroppedBefore);
        // Dropped samples never reach the registry, and waiting for them would take the full 60 s.
        // With 300 of 20000 dropped, it waits for 19700.
        oStand.pRegistry->WaitFor(nSamples - nDropped);
        // Measured after the wait, so the time the worker needs to catch up counts as well. The
        // time returned by WriteAt covers just the writing and is not used here.
        const tInt64 tmWall = std::chrono::duration_cast<std::chrono::nanoseconds>(tClock::now() - tmStart).count();
        Report(oState, *oStand.pRegistry, nSamples - nDropped, tmWall);
        oState.counters["dropped"] = static_cast<double>(nDropped);
    }
    // Read before Destroy, as the worker belongs to the providers.
    oState.counters["peak_queue_depth"] = static_cast<double>(oWorker.GetPeakQueueDepth());
    oProviders.Destroy();
    vexo_util::log::set_logger(vexo_util::log::logger());
}

void BM_CodecDirectly(benchmark::State& oState)
{
    const int nRate = static_cast<int>(oState.range(0));
    tStand oStand;
    object_ptr<ISignalProvider> pProvider;
    oStand.pRegistry->RegisterProvider("g/s", pProvider);
    const size_t nSamples = SampleCount(nRate);
    for (auto _ : oState)
    {
        oStand.pRegistry->Reset(nSamples);
        // The callback decodes and publishes on this thread before it returns, so the time from
        // WriteAt already covers the whole work and no waiting is needed.
        const tInt64 tmWall = WriteAt(oStand, nSamples, nRate,
                                      [&](const object_ptr<const vexo::streaming::ant::ISample>& pSample)
                                      {
                                          // The decoder is made anew for each sample, so its cost
                                          // is part of the delay and of the CPU time.
                                          const auto oDecoder = oStand.oFactory.MakeStaticDecoderFor(*pSample.Get());
                                          const tInt64 tmTime =
                                              vexo::streaming::flash::get_sample_time(pSample).nCount;
                                          // Runs through the ids in rising order, as Publish needs
                                          // it: 0 opens the sample and 99 closes it.
                                          for (tUInt64 nId = 0; nId < s_nSignals; ++nId)
                                          {
                                              pProvider->PublishValue(
                                                  nId, {tmTime, oDecoder.GetElementValue(nId).AsFloat(), 0});
                                          }
                                      });
        Report(oState, *oStand.pRegistry, nSamples, tmWall);
    }
}

} // namespace

// 1 kHz, 10 kHz, unthrottled (0); each run writes half a second's worth
// (20000 samples unthrottled).
BENCHMARK(BM_ThroughTheSignalProvider)->Arg(1000)->Arg(10000)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond);
// One iteration is a complete run over all samples. The counters are assigned and not summed, so
// with more iterations only the last would be reported.
BENCHMARK(BM_CodecDirectly)->Arg(1000)->Arg(10000)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
