// The trigger path through K filters, once wired directly pin by pin (the
// chain of trigger_latency_bench) and once built with the graph classes:
// the same stages as filters of a filter graph, docked into a streaming
// graph and raised to State_Running, their trigger wiring made by the
// graph's synchronous connections. The samples then take the same path,
// so the graph should add nothing per hop beyond noise.
//
// - Pipeline_Pins/K, Pipeline_Graph/K: one sample per iteration, transmitted
//   and triggered at the head; "t/hop" is the mean time per hop (K + 1
//   stream crossings), items_per_second the samples through the chain.
// - Pipeline_GraphVsPins/K: both chains in one iteration, a batch of samples
//   through each in turn; "pins_t/hop", "graph_t/hop" and their "ratio".
// - Build_Graph/N, Build_Pins/N: a chain of N filters made, connected and
//   taken down; the graph's build (objects and connections), connect
//   (State_Initialized) and teardown (back to State_Constructed and
//   released) are reported per connection, the direct chain's building
//   with its connecting and its teardown per link of the same count.
#include "support/pin_chain.h"

#include <vexostreaming3/data_binding.h>
#include <vexostreaming3/filter_intf.h>
#include <vexostreaming3/filtergraph_iron.h>
#include <vexostreaming3/interface_binding.h>
#include <vexostreaming3/named_graph_object.h>
#include <vexostreaming3/runtime_behaviour.h>
#include <vexostreaming3/samplestream.h>
#include <vexostreaming3/streaming_graph.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace
{

using bench_support::cLatencies;
using bench_support::cPinChain;
using bench_support::now_ns;
using bench_support::tStage;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;

namespace ant = vexo::streaming::ant;

typedef ant::runtime_behaviour<
    ant::interface_binding<ant::data_binding<ant::named_graph_object<ant::IFilter>>>>
    tFilterBase;

/// A stage of the pin chain as a filter: its pins "in" and "out" and its
/// runner "process"; the graph's connections make its trigger wiring.
class cStageFilter : public tFilterBase
{
public:
    cStageFilter(const char* strName, bool bFilter, cLatencies& oLatencies)
        : m_oStage("process", bFilter, oLatencies, false)
    {
        SetName(strName);
        RegisterPin(object_ptr<ant::IInPin>(m_oStage.pIn));
        if (m_oStage.pOut)
        {
            RegisterPin(object_ptr<ant::IOutPin>(m_oStage.pOut));
        }
        RegisterRunner(object_ptr<ant::IRunner>(m_oStage.pRunner));
    }

    tResult SetState(tFilterState eState) override
    {
        m_eState = eState;
        return ERR_NOERROR;
    }

    tFilterState GetState() const override { return m_eState; }

    const tStage& Stage() const { return m_oStage; }

private:
    tStage m_oStage;
    tFilterState m_eState = tFilterState::State_Shutdown;
};

/// The head of the chain: the writer on the output pin "out".
class cSourceFilter : public tFilterBase
{
public:
    cSourceFilter()
    {
        SetName("source");
        m_pOut = make_object_ptr<ant::cOutPin>("out");
        m_oWriter.ResetPin(m_pOut);
        RegisterPin(object_ptr<ant::IOutPin>(m_pOut));
    }

    tResult SetState(tFilterState eState) override
    {
        m_eState = eState;
        return ERR_NOERROR;
    }

    tFilterState GetState() const override { return m_eState; }

    tResult Transmit(const object_ptr<const ant::ISample>& pSample)
    {
        return m_oWriter.Transmit(pSample);
    }
    /// A count for the time, as the pin chain's trigger has: no stage reads it.
    void Trigger() { m_pOut->Run(++m_tmTrigger, vexo::base::ant::IRunnable::RUN_TRIGGER, nullptr, 0); }

private:
    tTimeStamp m_tmTrigger = 0;
    object_ptr<ant::cOutPin> m_pOut;
    ant::cSampleWriter m_oWriter;
    tFilterState m_eState = tFilterState::State_Shutdown;
};

/// The pin chain built as a filter graph in a streaming graph.
class cGraphChain
{
public:
    /// Built and docked; @p bStart raises the streaming graph to streaming.
    cGraphChain(std::size_t nFilters, cLatencies& oLatencies, bool bStart = true)
    {
        m_pStreamingGraph->SetName("session");
        auto pGraph = make_object_ptr<vexo::streaming::iron::cFilterGraph>();
        pGraph->SetName("main");
        Add(*pGraph.Get(), m_pSource);
        std::string strUpstream = "source";
        for (std::size_t n = 0; n <= nFilters; ++n)
        {
            const bool bFilter = n < nFilters;
            const std::string strStage = bFilter ? "f" + std::to_string(n) : "sink";
            const std::string strLink = "link" + std::to_string(n);
            m_vecStages.push_back(
                make_object_ptr<cStageFilter>(strStage.c_str(), bFilter, oLatencies));
            Add(*pGraph.Get(), m_vecStages.back());
            Add(*pGraph.Get(),
                make_object_ptr<vexo::streaming::flash::cSampleStream>(strLink.c_str()));
            Connect(*pGraph.Get(), strUpstream, "out", strLink, "");
            Connect(*pGraph.Get(), strLink, "", strStage, "in");
            Connect(*pGraph.Get(), strStage, "in", strStage, "process");
            if (bFilter)
            {
                Connect(*pGraph.Get(), strStage, "process", strStage, "out");
            }
            strUpstream = strStage;
        }
        m_bOk = m_bOk && m_pStreamingGraph
                             ->AddNamedGraphObject(object_ptr<ant::INamedGraphObject>(pGraph), 0)
                             .IsOk();
        if (bStart)
        {
            m_bOk =
                m_bOk && m_pStreamingGraph->SetState(ant::IStreamingGraph::State_Running).IsOk();
        }
    }

    ~cGraphChain() { m_pStreamingGraph->SetState(ant::IStreamingGraph::State_Constructed); }

    bool IsOk() const { return m_bOk; }
    std::size_t Connections() const { return m_nConnections; }
    tResult Transmit(const object_ptr<const ant::ISample>& pSample)
    {
        return m_pSource->Transmit(pSample);
    }
    void Trigger() { m_pSource->Trigger(); }
    std::uint64_t Delivered() const
    {
        return m_vecStages.back()->Stage().nDelivered.load(std::memory_order_acquire);
    }
    ant::cStreamingGraph& StreamingGraph() { return *m_pStreamingGraph.Get(); }

private:
    template <typename T>
    void Add(vexo::streaming::iron::cFilterGraph& oGraph, const object_ptr<T>& pObject)
    {
        m_bOk = m_bOk &&
                oGraph.AddNamedGraphObject(object_ptr<ant::INamedGraphObject>(pObject), 0).IsOk();
    }

    void Connect(vexo::streaming::iron::cFilterGraph& oGraph, const std::string& strSource,
                 const char* strSourceConnector, const std::string& strDestination,
                 const char* strDestinationConnector)
    {
        const std::string strName = "c" + std::to_string(m_nConnections++);
        m_bOk =
            m_bOk && oGraph
                         .AddConnection(strName.c_str(), strSource.c_str(), strSourceConnector,
                                        strDestination.c_str(), strDestinationConnector, 0, true)
                         .IsOk();
    }

    object_ptr<ant::cStreamingGraph> m_pStreamingGraph = make_object_ptr<ant::cStreamingGraph>();
    object_ptr<cSourceFilter> m_pSource = make_object_ptr<cSourceFilter>();
    std::vector<object_ptr<cStageFilter>> m_vecStages;
    std::size_t m_nConnections = 0;
    bool m_bOk = true;
};

template <typename CHAIN>
void RunPipeline(benchmark::State& oState)
{
    const std::size_t nFilters = static_cast<std::size_t>(oState.range(0));
    cLatencies oLatencies(static_cast<std::size_t>(oState.max_iterations));
    CHAIN oChain(nFilters, oLatencies);
    if (!oChain.IsOk())
    {
        oState.SkipWithError("wiring failed");
        return;
    }
    auto vecPool = bench_support::make_sample_pool(1);
    bench_support::RunSync(oState, oChain, vecPool, nFilters, 1, bench_support::stamp_now);
    oLatencies.Report(oState);
}

void BM_Pipeline_Pins(benchmark::State& oState)
{
    RunPipeline<cPinChain>(oState);
}

void BM_Pipeline_Graph(benchmark::State& oState)
{
    RunPipeline<cGraphChain>(oState);
}

/// The nanoseconds that @p nSamples samples took through @p oChain.
template <typename CHAIN, typename POOL>
std::int64_t time_batch(CHAIN& oChain, POOL& vecPool, std::size_t& nNext, std::size_t nSamples)
{
    const std::int64_t nStart = now_ns();
    for (std::size_t n = 0; n < nSamples; ++n)
    {
        auto& pSample = vecPool[nNext];
        nNext = (nNext + 1) % vecPool.size();
        bench_support::stamp_now(*pSample);
        oChain.Transmit(pSample);
        oChain.Trigger();
    }
    return now_ns() - nStart;
}

void BM_Pipeline_GraphVsPins(benchmark::State& oState)
{
    constexpr std::size_t nBatch = 64;
    const std::size_t nFilters = static_cast<std::size_t>(oState.range(0));
    cLatencies oPinLatencies(0);
    cLatencies oGraphLatencies(0);
    cPinChain oPins(nFilters, oPinLatencies);
    cGraphChain oGraph(nFilters, oGraphLatencies);
    if (!oPins.IsOk() || !oGraph.IsOk())
    {
        oState.SkipWithError("wiring failed");
        return;
    }
    auto vecPool = bench_support::make_sample_pool(nBatch);
    std::size_t nNext = 0;
    std::int64_t nPinsNs = 0;
    std::int64_t nGraphNs = 0;
    for (auto _ : oState)
    {
        nPinsNs += time_batch(oPins, vecPool, nNext, nBatch);
        nGraphNs += time_batch(oGraph, vecPool, nNext, nBatch);
    }
    const double dSamples = static_cast<double>(oState.iterations()) * static_cast<double>(nBatch);
    if (static_cast<double>(oPins.Delivered()) != dSamples ||
        static_cast<double>(oGraph.Delivered()) != dSamples)
    {
        oState.SkipWithError("samples lost");
        return;
    }
    const double dHops = dSamples * static_cast<double>(nFilters + 1);
    oState.counters["pins_t/hop"] = static_cast<double>(nPinsNs) / dHops;
    oState.counters["graph_t/hop"] = static_cast<double>(nGraphNs) / dHops;
    oState.counters["ratio"] =
        nPinsNs > 0 ? static_cast<double>(nGraphNs) / static_cast<double>(nPinsNs) : 0.0;
    oState.counters["graph_samples/s"] =
        nGraphNs > 0 ? dSamples * 1e9 / static_cast<double>(nGraphNs) : 0.0;
}

/// Every link of the direct chain: stream to input pin, input pin to
/// runner, runner to output pin, output pin to stream; the head has one.
std::size_t pin_chain_links(std::size_t nFilters)
{
    return 4 * nFilters + 3;
}

void BM_Build_Graph(benchmark::State& oState)
{
    const std::size_t nFilters = static_cast<std::size_t>(oState.range(0));
    cLatencies oLatencies(0);
    std::int64_t nBuildNs = 0;
    std::int64_t nConnectNs = 0;
    std::int64_t nTeardownNs = 0;
    std::size_t nConnections = 0;
    for (auto _ : oState)
    {
        std::int64_t nStart = now_ns();
        auto pChain = std::make_unique<cGraphChain>(nFilters, oLatencies, false);
        nBuildNs += now_ns() - nStart;
        nStart = now_ns();
        const bool bConnected =
            pChain->StreamingGraph().SetState(ant::IStreamingGraph::State_Initialized).IsOk();
        nConnectNs += now_ns() - nStart;
        if (!pChain->IsOk() || !bConnected)
        {
            oState.SkipWithError("wiring failed");
            return;
        }
        nConnections = pChain->Connections();
        nStart = now_ns();
        pChain.reset();
        nTeardownNs += now_ns() - nStart;
    }
    const double dConnections =
        static_cast<double>(oState.iterations()) * static_cast<double>(nConnections);
    oState.counters["connections"] = static_cast<double>(nConnections);
    oState.counters["build_ns/conn"] = static_cast<double>(nBuildNs) / dConnections;
    oState.counters["connect_ns/conn"] = static_cast<double>(nConnectNs) / dConnections;
    oState.counters["teardown_ns/conn"] = static_cast<double>(nTeardownNs) / dConnections;
}

void BM_Build_Pins(benchmark::State& oState)
{
    const std::size_t nFilters = static_cast<std::size_t>(oState.range(0));
    cLatencies oLatencies(0);
    std::int64_t nBuildNs = 0;
    std::int64_t nTeardownNs = 0;
    for (auto _ : oState)
    {
        std::int64_t nStart = now_ns();
        auto pChain = std::make_unique<cPinChain>(nFilters, oLatencies);
        nBuildNs += now_ns() - nStart;
        if (!pChain->IsOk())
        {
            oState.SkipWithError("wiring failed");
            return;
        }
        nStart = now_ns();
        pChain.reset();
        nTeardownNs += now_ns() - nStart;
    }
    const double dLinks =
        static_cast<double>(oState.iterations()) * static_cast<double>(pin_chain_links(nFilters));
    oState.counters["connections"] = static_cast<double>(pin_chain_links(nFilters));
    oState.counters["build_ns/conn"] = static_cast<double>(nBuildNs) / dLinks;
    oState.counters["teardown_ns/conn"] = static_cast<double>(nTeardownNs) / dLinks;
}

BENCHMARK(BM_Pipeline_Pins)->ArgName("K")->Arg(1)->Arg(4)->Arg(16);
BENCHMARK(BM_Pipeline_Graph)->ArgName("K")->Arg(1)->Arg(4)->Arg(16);
BENCHMARK(BM_Pipeline_GraphVsPins)->ArgName("K")->Arg(1)->Arg(4)->Arg(16);
BENCHMARK(BM_Build_Graph)
    ->ArgName("N")
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Build_Pins)->ArgName("N")->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int nArgs, char** aArgs)
{
    return bench_support::run_quietly(nArgs, aArgs);
}
