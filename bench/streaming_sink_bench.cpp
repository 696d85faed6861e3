// A sample streaming sink with 100 registered input pins moved from state 1
// to 3 and back to 1 (Init, StartStreaming with every pin activated,
// StopStreaming with every pin deactivated, Shutdown, all under the state
// lock), against the baseline: the same pins switched by a plain loop of
// SetActive and SetInactive. The difference is the level machine's steps,
// the lock and the pin registry's walk.
#include <vexofiltersdk/sample_streaming_sink.h>

#include "support/streaming_service_pins.h"

#include <vexo_dava/object_ptr_utilities.h>

#include <benchmark/benchmark.h>

namespace
{

void BM_SinkSetState1To3To1(benchmark::State& oState)
{
    vexo_bench::run_service_steps(
        oState, vexo::dava::ant::make_object_ptr<vexo::filter::hollow::cSampleStreamingSink>());
}
BENCHMARK(BM_SinkSetState1To3To1);

void BM_PlainPinLoop(benchmark::State& oState)
{
    vexo_bench::run_plain_pin_loop(oState);
}
BENCHMARK(BM_PlainPinLoop);

} // namespace

BENCHMARK_MAIN();
