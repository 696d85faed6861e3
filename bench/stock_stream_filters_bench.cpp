// The stock stream filters on their data path, against writing the same
// samples straight into the output stream. Per iteration every source
// writes B = 16 samples (made before the timed loop, with payloads of 64 B
// and 64 KiB), flushes and triggers its output; the filter's input runner
// passes them on to its output stream, which a push reader drains.
//
// Rows:
//   SampleStreamMerger/inputs:N   N sources (1, 4, 16) into the merger;
//   SubStreamAssembler            one source into the assembler;
//   SubStreamMerger               one source of one substream into the
//                                 substream merger;
//   Baseline/direct               the source's writer on the output stream
//                                 itself, drained by the same reader.
//
// items_per_second counts samples that reach the reader; "allocs/sample"
// is the heap allocations per sample in steady state: the merger passes the
// sample object on (no allocation of its own), the assembler and the
// substream merger make one new sample sharing the payload. Equal figures
// for both payloads show that no payload is copied.
#include "support/allocation_counter.h"
#include "support/stock_pins.h"

#include <vexostockcoreobjects/stock_core_objects_classes.h>
#include <vexostockcoreobjects/stock_filter_reader.h>

#include <vexostreaming3/pin_flash.h>
#include <vexostreaming3/sample.h>
#include <vexostreaming3/samplewriter_flash.h>
#include <vexostreaming3/streammetatypesubstreams.h>
#include <vexostreaming3/streamtype.h>
#include <vexostreaming3/testing/connect_pins.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

namespace
{

using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::stock_core_objects::cFactorySampleStream;
namespace ant = vexo::streaming::ant;
namespace flash = vexo::streaming::flash;
namespace hollow = vexo::streaming::hollow;
namespace stock = vexo::stock_core_objects;

constexpr std::size_t s_nBatch = 16;
using bench_support::cDrain;
using bench_support::cLink;
using bench_support::pin_of;
typedef bench_support::cSource<s_nBatch> cSource;

/// Runs the rows' loop: every source feeds, the drain reads.
void run(benchmark::State& oState, std::deque<cSource>& lstSources, cDrain& oDrain)
{
    // Warm-up: queues and pools reach their steady size.
    for (int n = 0; n < 64; ++n)
    {
        for (cSource& oSource : lstSources)
        {
            oSource.Feed();
        }
        oDrain.Drain();
    }
    std::size_t nSamples = 0;
    bench_support::reset_allocations();
    for (auto _ : oState)
    {
        bench_support::cCountingScope oCounting;
        for (cSource& oSource : lstSources)
        {
            oSource.Feed();
        }
        nSamples += oDrain.Drain();
    }
    oState.SetItemsProcessed(static_cast<std::int64_t>(nSamples));
    oState.counters["allocs/sample"] =
        nSamples == 0 ? 0.0
                      : static_cast<double>(bench_support::allocations()) /
                            static_cast<double>(nSamples);
}

template <typename FILTER>
void filter_row(benchmark::State& oState, std::size_t nInputs, const char* strOutput,
                const object_ptr<const ant::IStreamType>& pInputType)
{
    const std::size_t nPayload = static_cast<std::size_t>(oState.range(0));
    const auto pFilter = make_object_ptr<FILTER>();
    pFilter->SetState(ant::IFilter::tFilterState::State_Ready);
    std::deque<cSource> lstSources;
    std::deque<cLink> lstLinks;
    cDrain oDrain;
    for (std::size_t n = 0; n < nInputs; ++n)
    {
        const std::string strName = "in" + std::to_string(n);
        object_ptr<ant::IInPin> pIn;
        pFilter->RequestPin(strName.c_str(), object_ptr<const ant::IStreamType>(), pIn);
        lstSources.emplace_back(nPayload, 0);
        lstLinks.emplace_back(lstSources.back().Pin(), object_ptr<ant::IPin>(pIn));
        if (pInputType)
        {
            lstSources.back().m_oWriter.ChangeType(pInputType);
        }
    }
    lstLinks.emplace_back(pin_of(*pFilter, strOutput), oDrain.Pin());
    pFilter->SetState(ant::IFilter::tFilterState::State_Running);
    run(oState, lstSources, oDrain);
    lstLinks.clear();
}

void BM_SampleStreamMerger(benchmark::State& oState)
{
    filter_row<stock::cSampleStreamMerger>(oState, static_cast<std::size_t>(oState.range(1)),
                                           "output", object_ptr<const ant::IStreamType>());
}

void BM_SubStreamAssembler(benchmark::State& oState)
{
    filter_row<stock::cSubStreamAssembler>(
        oState, 1, "substreams",
        object_ptr<const ant::IStreamType>(
            make_object_ptr<ant::cStreamType>(ant::stream_meta_type_anonymous())));
}

void BM_SubStreamMerger(benchmark::State& oState)
{
    hollow::cSubStreamTypes oBuilder(object_ptr<const ant::IStreamMetaType>(
        make_object_ptr<ant::stream_meta_type<hollow::stream_meta_type_substreams>>()));
    oBuilder.SetSubStream("x", 0,
                          object_ptr<const ant::IStreamType>(make_object_ptr<ant::cStreamType>(
                              ant::stream_meta_type_anonymous())));
    filter_row<stock::cSubStreamMerger>(oState, 1, "substreams", oBuilder.GetStreamType());
}

void BM_Baseline_direct(benchmark::State& oState)
{
    std::deque<cSource> lstSources;
    lstSources.emplace_back(static_cast<std::size_t>(oState.range(0)), 0);
    cDrain oDrain;
    cLink oLink(lstSources.back().Pin(), oDrain.Pin());
    run(oState, lstSources, oDrain);
}

BENCHMARK(BM_SampleStreamMerger)
    ->ArgNames({"payload", "inputs"})
    ->ArgsProduct({{64, 64 * 1024}, {1, 4, 16}});
BENCHMARK(BM_SubStreamAssembler)->ArgName("payload")->Arg(64)->Arg(64 * 1024);
BENCHMARK(BM_SubStreamMerger)->ArgName("payload")->Arg(64)->Arg(64 * 1024);
BENCHMARK(BM_Baseline_direct)->ArgName("payload")->Arg(64)->Arg(64 * 1024);

} // namespace
BENCHMARK_MAIN();
