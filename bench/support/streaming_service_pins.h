// The fixture of the streaming service benchmarks: 100 input pins of the
// library, a streaming service that has them registered, and the baseline
// of one step from 1 to 3 and back, a plain loop of SetActive and
// SetInactive over the same pins.
#ifndef VEXO_BENCH_SUPPORT_STREAMING_SERVICE_PINS_H
#define VEXO_BENCH_SUPPORT_STREAMING_SERVICE_PINS_H

#include <vexostreaming3/pin.h>
#include <vexostreaming3/streaming_source_intf.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace vexo_bench
{

constexpr int s_nServicePins = 100;

inline std::vector<vexo::dava::ant::object_ptr<vexo::streaming::ant::IInPin>> make_service_pins()
{
    std::vector<vexo::dava::ant::object_ptr<vexo::streaming::ant::IInPin>> vecPins;
    for (int nPin = 0; nPin < s_nServicePins; ++nPin)
    {
        vecPins.emplace_back(vexo::dava::ant::make_object_ptr<vexo::streaming::ant::cInPin>(
            ("in" + std::to_string(nPin)).c_str()));
    }
    return vecPins;
}

/// @p pService with the pins registered, moved from 1 to 3 and back per pass.
template <typename SERVICE_PTR>
void run_service_steps(benchmark::State& oState, const SERVICE_PTR& pService)
{
    for (const auto& pPin : make_service_pins())
    {
        pService->RegisterPin(pPin);
    }
    vexo::streaming::ant::IStreamingService& oService = *pService;
    oService.SetState(vexo::streaming::ant::IStreamingService::State_Constructed);
    for (auto _ : oState)
    {
        oService.SetState(vexo::streaming::ant::IStreamingService::State_Running);
        oService.SetState(vexo::streaming::ant::IStreamingService::State_Constructed);
    }
    oService.SetState(vexo::streaming::ant::IStreamingService::State_Shutdown);
    oState.SetItemsProcessed(oState.iterations() * s_nServicePins);
}

/// The baseline: the same pins switched by a plain loop.
inline void run_plain_pin_loop(benchmark::State& oState)
{
    const auto vecPins = make_service_pins();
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
    oState.SetItemsProcessed(oState.iterations() * s_nServicePins);
}

} // namespace vexo_bench

#endif // VEXO_BENCH_SUPPORT_STREAMING_SERVICE_PINS_H
