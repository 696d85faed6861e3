// A sample streaming sink with 100 registered input pins moved from state 1
// to 3 and back to 1 (Init, StartStreaming with every pin activated,
// StopStreaming with every pin deactivated, Shutdown, all under the state
// lock), against the baseline: the same pins switched by a plain loop of
// SetActive and SetInactive. The difference is the level machine's steps,
// the lock and the pin registry's walk.
#include <vexofiltersdk/sample_streaming_sink.h>

#include <vexostreaming3/pin.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace
{

using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::streaming::ant::IStreamingService;
namespace ant = vexo::streaming::ant;

constexpr int s_nPins = 100;

std::vector<object_ptr<ant::IInPin>> make_pins()
{
    std::vector<object_ptr<ant::IInPin>> vecPins;
    for (int nPin = 0; nPin < s_nPins; ++nPin)
    {
        vecPins.emplace_back(make_object_ptr<ant::cInPin>(("in" + std::to_string(nPin)).c_str()));
    }
    return vecPins;
}

void BM_SinkSetState1To3To1(benchmark::State& oState)
{
    auto pSink = make_object_ptr<vexo::filter::hollow::cSampleStreamingSink>();
    for (const auto& pPin : make_pins())
    {
        pSink->RegisterPin(pPin);
    }
    IStreamingService& oService = *pSink;
    oService.SetState(IStreamingService::State_Constructed);
    for (auto _ : oState)
    {
        oService.SetState(IStreamingService::State_Running);
        oService.SetState(IStreamingService::State_Constructed);
    }
    oState.SetItemsProcessed(oState.iterations() * s_nPins);
}
BENCHMARK(BM_SinkSetState1To3To1);

void BM_PlainPinLoop(benchmark::State& oState)
{
    const std::vector<object_ptr<ant::IInPin>> vecPins = make_pins();
    for (auto _ : oState)
    {
        for (const auto& pPin : vecPins)
        {
            pPin->SetActive();
        }
        for (const auto& pPin : vecPins)
        {
            pPin->SetInactive();
        }
    }
    oState.SetItemsProcessed(oState.iterations() * s_nPins);
}
BENCHMARK(BM_PlainPinLoop);

} // namespace

BENCHMARK_MAIN();
