// The streaming sink and source bases with 100 registered pins moved from
// state 1 to 3 and back to 1 (Init, StartStreaming with every pin activated,
// StopStreaming with every pin deactivated, Shutdown), against the plain
// loop of SetActive and SetInactive over the same pins. The difference is
// the level machine's steps and the pin registry's walk.
#include <vexostreaming3/sample_streaming_sink.h>
#include <vexostreaming3/sample_streaming_source.h>

#include "support/streaming_service_pins.h"

#include <vexo_dava/object_ptr_utilities.h>

#include <benchmark/benchmark.h>

namespace
{

template <typename SERVICE>
void BM_SetState1To3To1(benchmark::State& oState)
{
    vexo_bench::run_service_steps(oState, vexo::dava::ant::make_object_ptr<SERVICE>());
}
BENCHMARK_TEMPLATE(BM_SetState1To3To1, vexo::streaming::ant::cSampleStreamingSink);
BENCHMARK_TEMPLATE(BM_SetState1To3To1, vexo::streaming::catwo::cSampleStreamingSink);
BENCHMARK_TEMPLATE(BM_SetState1To3To1, vexo::streaming::ant::cSampleStreamingSource);
BENCHMARK_TEMPLATE(BM_SetState1To3To1, vexo::streaming::catwo::cSampleStreamingSource);

void BM_PlainPinLoop(benchmark::State& oState)
{
    vexo_bench::run_plain_pin_loop(oState);
}
BENCHMARK(BM_PlainPinLoop);

} // namespace

BENCHMARK_MAIN();
