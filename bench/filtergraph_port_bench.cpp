// Cost of crossing subgraph borders through the data ports of filter graphs.
//
// Triggers: a chain of K+1 sample streams, each pair joined by a port as the
// graphs join them (the stream, the port below it, the next stream below
// the port): K input ports going inward, or K output ports going outward,
// for K = 1, 4 and 16. The baseline in the same run is the same K+1 streams
// chained directly as sub-items. "t/hop" is the time per stream-to-stream
// step (seconds, shown as ns), "allocs/trigger" the heap allocations of one
// trigger after a warm-up (counted by support/allocation_counter.cpp).
//
// Samples: a writer on the outermost stream and a reader on the innermost,
// K input ports between them (the streams route into each other, the ports
// carry the trigger), one sample per trigger; against writer and reader on
// one stream. "t/sample" and "allocs/sample" as above.
#include "support/allocation_counter.h"
#include "support/reading_sink.h"

#include <vexostreaming3/filtergraphport.h>
#include <vexostreaming3/sample.h>
#include <vexostreaming3/samplestream.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

namespace
{

using bench_support::cCountingScope;
using bench_support::cReadingSink;
using vexo::base::ant::IRunnable;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::streaming::ant::IFilterGraphDataPort;
using vexo::streaming::ant::IPin;
using vexo::streaming::ant::ISample;
using vexo::streaming::ant::ISampleInStream;
using vexo::streaming::ant::ISampleOutStream;
using vexo::streaming::ant::ISampleStream;
using vexo::streaming::ant::ISampleStreamAccess;
using vexo::streaming::ant::IStreamType;
using vexo::streaming::ant::ITriggerPipeItem;
using vexo::streaming::ant::ITriggerPipeSource;

constexpr int s_nWarmUpRounds = 8;

enum tChain
{
    Direct = 0,
    InPorts = 1,
    OutPorts = 2
};

/// K+1 streams; between each pair a port (or nothing, chained directly).
class cChain
{
public:
    cChain(tChain eChain, std::size_t nHops)
    {
        for (std::size_t n = 0; n <= nHops; ++n)
        {
            const auto pStream =
                make_object_ptr<vexo::streaming::flash::cSampleStream>(("s" + std::to_string(n)).c_str());
            m_vecStreams.push_back(object_ptr<ISampleStream>(pStream));
            m_vecItems.push_back(object_ptr<ITriggerPipeItem>(pStream));
        }
        for (std::size_t n = 0; n < nHops; ++n)
        {
            const object_ptr<ISampleStream>& pOuter = m_vecStreams[n];
            const object_ptr<ISampleStream>& pInner = m_vecStreams[n + 1];
            if (eChain == Direct)
            {
                m_bOk &= pOuter->RegisterSubItem(m_vecItems[n + 1], ITriggerPipeSource::Normal).IsOk();
                continue;
            }
            object_ptr<ITriggerPipeItem> pPort;
            if (eChain == InPorts)
            {
                auto pIn = make_object_ptr<vexo::streaming::flash::cFilterGraphDataInPort>("in");
                m_bOk &= pIn->Connect(pOuter).IsOk() && pIn->InnerConnect(pInner).IsOk();
                pPort = object_ptr<ITriggerPipeItem>(pIn);
            }
            else
            {
                // Outward: the inner stream is the one that triggers the port.
                auto pOut = make_object_ptr<vexo::streaming::flash::cFilterGraphDataOutPort>("out");
                m_bOk &= pOut->InnerConnect(pOuter).IsOk() && pOut->Connect(pInner).IsOk();
                pPort = object_ptr<ITriggerPipeItem>(pOut);
            }
            m_bOk &= pOuter->RegisterSubItem(pPort, ITriggerPipeSource::Normal).IsOk();
            m_bOk &= pPort->RegisterSubItem(m_vecItems[n + 1], ITriggerPipeSource::Normal).IsOk();
            m_vecPorts.push_back(pPort);
        }
    }

    ~cChain()
    {
        // Sub-item registrations hold both ways round ports: undo them.
        for (std::size_t n = 0; n + 1 < m_vecStreams.size(); ++n)
        {
            if (m_vecPorts.empty())
            {
                m_vecStreams[n]->UnregisterSubItem(m_vecItems[n + 1]);
                continue;
            }
            m_vecStreams[n]->UnregisterSubItem(m_vecPorts[n]);
            m_vecPorts[n]->UnregisterSubItem(m_vecItems[n + 1]);
        }
    }

    bool Ok() const { return m_bOk; }
    ISampleStream& First() { return *m_vecStreams.front().Get(); }
    ISampleStream& Last() { return *m_vecStreams.back().Get(); }

private:
    std::vector<object_ptr<ISampleStream>> m_vecStreams;
    std::vector<object_ptr<ITriggerPipeItem>> m_vecItems;
    std::vector<object_ptr<ITriggerPipeItem>> m_vecPorts;
    bool m_bOk = true;
};

void report(benchmark::State& oState, const char* strPer, double dPerIteration, std::uint64_t nAllocations,
            const char* strAllocations)
{
    const double dCount = static_cast<double>(oState.iterations()) * dPerIteration;
    oState.counters[strPer] = benchmark::Counter(dCount, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    oState.counters[strAllocations] =
        benchmark::Counter(oState.iterations() > 0 ? static_cast<double>(nAllocations) /
                                                         static_cast<double>(oState.iterations())
                                                   : 0.0);
}

void run_trigger_chain(benchmark::State& oState, tChain eChain)
{
    const std::size_t nHops = static_cast<std::size_t>(oState.range(0));
    cChain oChain(eChain, nHops);
    if (!oChain.Ok())
    {
        oState.SkipWithError("the chain could not be built");
        return;
    }
    tTimeStamp tmTrigger = 0;
    for (int n = 0; n < s_nWarmUpRounds; ++n)
    {
        oChain.First().Run(++tmTrigger, IRunnable::RUN_TRIGGER, nullptr, 0);
    }
    bench_support::reset_allocations();
    for (auto _ : oState)
    {
        cCountingScope oCounting;
        benchmark::DoNotOptimize(oChain.First().Run(++tmTrigger, IRunnable::RUN_TRIGGER, nullptr, 0));
    }
    report(oState, "t/hop", static_cast<double>(nHops), bench_support::allocations(), "allocs/trigger");
}

void BM_Trigger_InPortsInward(benchmark::State& oState)
{
    run_trigger_chain(oState, InPorts);
}
BENCHMARK(BM_Trigger_InPortsInward)->Arg(1)->Arg(4)->Arg(16);

void BM_Trigger_OutPortsOutward(benchmark::State& oState)
{
    run_trigger_chain(oState, OutPorts);
}
BENCHMARK(BM_Trigger_OutPortsOutward)->Arg(1)->Arg(4)->Arg(16);

void BM_Baseline_Trigger_StreamsChainedDirectly(benchmark::State& oState)
{
    run_trigger_chain(oState, Direct);
}
BENCHMARK(BM_Baseline_Trigger_StreamsChainedDirectly)->Arg(1)->Arg(4)->Arg(16);


/// Writes one sample into the first stream per trigger, read at the last.
void run_samples(benchmark::State& oState, std::size_t nHops)
{
    cChain oChain(nHops == 0 ? Direct : InPorts, nHops);
    object_ptr<ISampleOutStream> pWriter;
    cReadingSink oSink;
    ISampleStream::IPushReadEventSink* pSink = &oSink;
    if (!oChain.Ok() || oChain.First().Open("writer", pWriter, ISampleStreamAccess::PushRead, 0).IsFailed() ||
        oChain.Last()
            .Open("reader", oSink.m_pEnd, object_ptr<const IStreamType>(), pSink, ISampleStreamAccess::PushRead, 0)
            .IsFailed())
    {
        oState.SkipWithError("the streams could not be opened");
        return;
    }
    object_ptr<ISample> pSample;
    vexo::streaming::ant::alloc_sample(pSample);
    const object_ptr<const ISample> pWritten(pSample);
    tTimeStamp tmTrigger = 0;
    auto fnRound = [&]() {
        pWriter->Write(pWritten);
        oChain.First().Run(++tmTrigger, IRunnable::RUN_TRIGGER, nullptr, 0);
    };
    for (int n = 0; n < s_nWarmUpRounds; ++n)
    {
        fnRound();
    }
    const std::uint64_t nWarmRead = oSink.m_nRead;
    bench_support::reset_allocations();
    for (auto _ : oState)
    {
        cCountingScope oCounting;
        fnRound();
    }
    const std::uint64_t nAllocations = bench_support::allocations();
    if (oSink.m_nRead - nWarmRead != static_cast<std::uint64_t>(oState.iterations()))
    {
        oState.SkipWithError("the reader missed samples");
        return;
    }
    report(oState, "t/sample", 1.0, nAllocations, "allocs/sample");
}

void BM_Samples_ThroughInPorts(benchmark::State& oState)
{
    run_samples(oState, static_cast<std::size_t>(oState.range(0)));
}
BENCHMARK(BM_Samples_ThroughInPorts)->Arg(1)->Arg(4)->Arg(16);

void BM_Baseline_Samples_OneStream(benchmark::State& oState)
{
    run_samples(oState, 0);
}
BENCHMARK(BM_Baseline_Samples_OneStream);

} // namespace

BENCHMARK_MAIN();
