// The stages of the trigger-path benchmarks and the direct pin chain made of
// them: a writer on an output pin, then per stage a stream, an input pin
// with a reader and a runner whose callback reads; a filter stage passes
// every sample on through its own writer and output pin, the sink stage
// records the latency. With synchronous trigger wiring one trigger of the
// source pin carries a sample through the whole chain on the triggering
// thread.
//
//     bench_support::cLatencies oLatencies(nSamples);
//     bench_support::cPinChain oChain(nFilters, oLatencies);
//     oChain.Transmit(pSample);
//     oChain.Trigger();
//
// A stage can leave its own trigger wiring (input pin to runner, runner to
// output pin) to others, such as the connections of a graph.
#ifndef VEXO_BENCH_SUPPORT_PIN_CHAIN_H
#define VEXO_BENCH_SUPPORT_PIN_CHAIN_H

#include <vexostreaming3/pin.h>
#include <vexostreaming3/runner.h>
#include <vexostreaming3/sample.h>
#include <vexostreaming3/samplereader.h>
#include <vexostreaming3/samplestream.h>
#include <vexostreaming3/samplewriter.h>
#include <vexostreaming3/testing/connect_pins.h>

#include <vexobase/nanoseconds.h>
#include <vexobase/runnable_intf.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_util/std/log.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

namespace bench_support
{

constexpr std::size_t s_nPoolSize = 256;
// Beyond this the latencies of an iteration-driven run are not recorded.
constexpr std::size_t s_nMaxRecorded = std::size_t(1) << 22;

inline std::int64_t now_ns()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

/// Latencies of one run, kept unsorted in the measured path.
class cLatencies
{
public:
    explicit cLatencies(std::size_t nCapacity)
    {
        m_vecNs.reserve(std::min(nCapacity, s_nMaxRecorded));
    }

    void Record(std::int64_t nNs)
    {
        if (m_vecNs.size() < m_vecNs.capacity())
        {
            m_vecNs.push_back(nNs);
        }
    }

    void Report(benchmark::State& oState)
    {
        std::sort(m_vecNs.begin(), m_vecNs.end());
        oState.counters["samples"] = static_cast<double>(m_vecNs.size());
        if (m_vecNs.empty())
        {
            return;
        }
        oState.counters["p50_ns"] = Quantile(0.5);
        oState.counters["p99_ns"] = Quantile(0.99);
        oState.counters["p99.9_ns"] = Quantile(0.999);
        oState.counters["max_ns"] = static_cast<double>(m_vecNs.back());
        oState.counters["over_10ms"] = static_cast<double>(
            m_vecNs.end() - std::upper_bound(m_vecNs.begin(), m_vecNs.end(), s_nTenMs));
    }

private:
    double Quantile(double dQ) const
    {
        const std::size_t nRank =
            static_cast<std::size_t>(dQ * static_cast<double>(m_vecNs.size()));
        return static_cast<double>(m_vecNs[std::min(nRank, m_vecNs.size() - 1)]);
    }

    static constexpr std::int64_t s_nTenMs = 10000000;
    std::vector<std::int64_t> m_vecNs;
};

/// Input pin "in", reader and runner; a filter also has an output pin "out"
/// with a writer behind the runner, a sink records the latencies. With
/// @p bOwnWiring the stage registers its runner at its input pin and its
/// output pin at its runner itself.
struct tStage
{
    tStage(const char* strName, bool bFilter, cLatencies& oLatencies, bool bOwnWiring = true)
        : m_oLatencies(oLatencies), m_bOwnWiring(bOwnWiring)
    {
        using vexo::dava::ant::make_object_ptr;
        using vexo::dava::ant::object_ptr;
        using vexo::streaming::ant::ITriggerPipeItem;
        using vexo::streaming::ant::ITriggerPipeSource;
        pIn = make_object_ptr<vexo::streaming::ant::cInPin>("in");
        oReader.ResetPin(pIn);
        pRunner = make_object_ptr<vexo::streaming::flash::cRunner>(strName, [this](tTimeStamp)
                                                                   { return Process(); });
        if (m_bOwnWiring)
        {
            pIn->RegisterSubItem(object_ptr<ITriggerPipeItem>(pRunner), ITriggerPipeSource::Normal);
        }
        if (bFilter)
        {
            pOut = make_object_ptr<vexo::streaming::ant::cOutPin>("out");
            oWriter.ResetPin(pOut);
            if (m_bOwnWiring)
            {
                pRunner->RegisterSubItem(object_ptr<ITriggerPipeItem>(pOut),
                                         ITriggerPipeSource::Normal);
            }
        }
    }

    /// The wiring it made itself makes reference cycles; undone here.
    void Unwire()
    {
        using vexo::dava::ant::object_ptr;
        using vexo::streaming::ant::ITriggerPipeItem;
        if (!m_bOwnWiring)
        {
            return;
        }
        pIn->UnregisterSubItem(object_ptr<ITriggerPipeItem>(pRunner));
        if (pOut)
        {
            pRunner->UnregisterSubItem(object_ptr<ITriggerPipeItem>(pOut));
        }
    }

    tResult Process()
    {
        vexo::dava::ant::object_ptr<const vexo::streaming::ant::ISample> pSample;
        while (oReader.ReadNextSample(pSample).IsOk())
        {
            if (pOut)
            {
                oWriter.Transmit(pSample);
                continue;
            }
            const std::int64_t nNow = now_ns();
            m_oLatencies.Record(nNow - vexo::streaming::flash::get_sample_time(pSample).nCount);
            // One thread triggers; others only watch the count.
            nDelivered.store(nDelivered.load(std::memory_order_relaxed) + 1,
                             std::memory_order_release);
        }
        return ERR_NOERROR;
    }

    cLatencies& m_oLatencies;
    bool m_bOwnWiring;
    std::atomic<std::uint64_t> nDelivered{0};
    vexo::dava::ant::object_ptr<vexo::streaming::ant::cInPin> pIn;
    vexo::streaming::ant::sample_reader<> oReader;
    vexo::dava::ant::object_ptr<vexo::streaming::flash::cRunner> pRunner;
    vexo::dava::ant::object_ptr<vexo::streaming::ant::cOutPin> pOut;
    vexo::streaming::ant::cSampleWriter oWriter;
};

/// Source writer on an output pin, K filters and a sink, one stream per
/// link, trigger pipe wired on every link.
class cPinChain
{
public:
    cPinChain(std::size_t nFilters, cLatencies& oLatencies)
    {
        using vexo::dava::ant::make_object_ptr;
        using vexo::dava::ant::object_ptr;
        using vexo::streaming::testing::connect_pin;
        pSource = make_object_ptr<vexo::streaming::ant::cOutPin>("source");
        oWriter.ResetPin(pSource);
        object_ptr<vexo::streaming::ant::IOutPin> pUpstream(pSource);
        for (std::size_t n = 0; n <= nFilters; ++n)
        {
            const bool bFilter = n < nFilters;
            m_vecStages.push_back(
                std::make_unique<tStage>(bFilter ? "filter" : "sink", bFilter, oLatencies));
            object_ptr<vexo::streaming::ant::ISampleStream> pStream(
                make_object_ptr<vexo::streaming::flash::cSampleStream>("link"));
            const object_ptr<vexo::streaming::ant::IInPin> pIn(m_vecStages.back()->pIn);
            m_bOk = m_bOk && connect_pin(pIn, pStream, true).IsOk() &&
                    connect_pin(pUpstream, pStream, true).IsOk();
            m_vecStreams.push_back(pStream);
            m_vecUpstreams.push_back(pUpstream);
            pUpstream = object_ptr<vexo::streaming::ant::IOutPin>(m_vecStages.back()->pOut);
        }
    }

    /// The trigger wiring makes reference cycles; undone as a graph would.
    ~cPinChain()
    {
        using vexo::dava::ant::object_ptr;
        using vexo::streaming::ant::ITriggerPipeItem;
        for (std::size_t n = 0; n < m_vecStreams.size(); ++n)
        {
            m_vecStreams[n]->UnregisterSubItem(object_ptr<ITriggerPipeItem>(m_vecStages[n]->pIn));
            m_vecUpstreams[n]->UnregisterSubItem(object_ptr<ITriggerPipeItem>(m_vecStreams[n]));
            m_vecUpstreams[n]->Disconnect();
            m_vecStages[n]->pIn->Disconnect();
        }
        for (auto& pStage : m_vecStages)
        {
            pStage->Unwire();
        }
    }

    bool IsOk() const { return m_bOk; }
    tResult
    Transmit(const vexo::dava::ant::object_ptr<const vexo::streaming::ant::ISample>& pSample)
    {
        return oWriter.Transmit(pSample);
    }
    /// The trigger's time is a count (no stage reads it): the baseline's
    /// trigger reads no clock either, so neither side pays one per trigger.
    void Trigger() { pSource->Run(++m_tmTrigger, vexo::base::ant::IRunnable::RUN_TRIGGER, nullptr, 0); }
    std::uint64_t Delivered() const
    {
        return m_vecStages.back()->nDelivered.load(std::memory_order_acquire);
    }

private:
    vexo::dava::ant::object_ptr<vexo::streaming::ant::cOutPin> pSource;
    vexo::streaming::ant::cSampleWriter oWriter;
    std::vector<std::unique_ptr<tStage>> m_vecStages;
    std::vector<vexo::dava::ant::object_ptr<vexo::streaming::ant::ISampleStream>> m_vecStreams;
    std::vector<vexo::dava::ant::object_ptr<vexo::streaming::ant::IOutPin>> m_vecUpstreams;
    bool m_bOk = true;
    tTimeStamp m_tmTrigger = 0;
};

/// One iteration: @p nBatch samples transmitted, then one trigger at the
/// head; reports the samples per second and "t/hop" over K + 1 hops.
template <typename CHAIN, typename POOL, typename STAMP>
void RunSync(benchmark::State& oState, CHAIN& oChain, POOL& vecPool, std::size_t nFilters,
             std::size_t nBatch, STAMP fnStamp)
{
    std::size_t nNext = 0;
    for (auto _ : oState)
    {
        for (std::size_t n = 0; n < nBatch; ++n)
        {
            auto& pSample = vecPool[nNext];
            nNext = (nNext + 1) % vecPool.size();
            fnStamp(*pSample);
            oChain.Transmit(pSample);
        }
        oChain.Trigger();
    }
    const double dSamples = static_cast<double>(oState.iterations()) * static_cast<double>(nBatch);
    if (static_cast<double>(oChain.Delivered()) != dSamples)
    {
        oState.SkipWithError("samples lost");
        return;
    }
    oState.SetItemsProcessed(static_cast<std::int64_t>(dSamples));
    oState.counters["t/hop"] =
        benchmark::Counter(dSamples * static_cast<double>(nFilters + 1),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

/// Samples made beforehand; each has left the chain before it comes round again.
inline std::vector<vexo::dava::ant::object_ptr<vexo::streaming::ant::cSample>>
make_sample_pool(std::size_t nBatch)
{
    std::vector<vexo::dava::ant::object_ptr<vexo::streaming::ant::cSample>> vecPool;
    for (std::size_t n = 0; n < std::max(s_nPoolSize, nBatch); ++n)
    {
        vecPool.push_back(vexo::dava::ant::make_object_ptr<vexo::streaming::ant::cSample>());
    }
    return vecPool;
}

/// Stamps a pooled sample with the monotonic clock just before it is sent.
inline void stamp_now(vexo::streaming::ant::cSample& oSample)
{
    oSample.SetTime(vexo::base::flash::tNanoSeconds(now_ns()));
}

/// While it lives, only warnings and errors are logged: pins and
/// connections log every trigger connection at dump level.
class cQuietLog
{
public:
    cQuietLog() : m_oPrevious(vexo_util::log::get_logger())
    {
        const vexo_util::log::logger oPrevious = m_oPrevious;
        vexo_util::log::set_logger(
            [oPrevious](const vexo_util::log::tLogEntry& sEntry)
            {
                if (sEntry.nLogLevel > 20)
                {
                    return;
                }
                if (oPrevious)
                {
                    oPrevious(sEntry);
                }
                else
                {
                    vexo_util::log::default_logger(sEntry);
                }
            });
    }

    ~cQuietLog() { vexo_util::log::set_logger(m_oPrevious); }

    cQuietLog(const cQuietLog&) = delete;
    cQuietLog& operator=(const cQuietLog&) = delete;

private:
    vexo_util::log::logger m_oPrevious;
};

/// The main of a benchmark program that keeps the table clean of dump lines.
inline int run_quietly(int nArgs, char** aArgs)
{
    const cQuietLog oQuiet;
    benchmark::Initialize(&nArgs, aArgs);
    if (benchmark::ReportUnrecognizedArguments(nArgs, aArgs))
    {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace bench_support

#endif // VEXO_BENCH_SUPPORT_PIN_CHAIN_H
