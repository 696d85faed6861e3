// Cost of a scoped profiling block, against an empty loop.
#include <vexo_profiler.h>

#include <benchmark/benchmark.h>

#include <memory>

namespace
{

constexpr profiler::Colour kGreen = 0xff4caf50;

void BM_EmptyLoop(benchmark::State& state)
{
    int value = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(++value);
    }
}
BENCHMARK(BM_EmptyLoop);

void BM_ScopedBlockDisabled(benchmark::State& state)
{
    profiler::RecordingProfileManager manager;
    profiler::setProfileManagerInstance(&manager);
    int value = 0;
    for (auto _ : state)
    {
        VEXO_PROFILER_BLOCK("disabled", kGreen);
        benchmark::DoNotOptimize(++value);
    }
    profiler::setProfileManagerInstance(nullptr);
}
BENCHMARK(BM_ScopedBlockDisabled);

// Every block is kept, so a fresh manager takes over now and then to bound
// the memory a long run needs.
void BM_ScopedBlockEnabled(benchmark::State& state)
{
    constexpr int kBlocksPerManager = 1 << 16;
    auto manager = std::make_unique<profiler::RecordingProfileManager>();
    manager->setEnabled(true);
    profiler::setProfileManagerInstance(manager.get());
    int value = 0;
    int blocks = 0;
    for (auto _ : state)
    {
        {
            VEXO_PROFILER_BLOCK("enabled", kGreen);
            benchmark::DoNotOptimize(++value);
        }
        if (++blocks == kBlocksPerManager)
        {
            state.PauseTiming();
            auto next = std::make_unique<profiler::RecordingProfileManager>();
            next->setEnabled(true);
            profiler::setProfileManagerInstance(next.get());
            manager = std::move(next);
            blocks = 0;
            state.ResumeTiming();
        }
    }
    profiler::setProfileManagerInstance(nullptr);
}
BENCHMARK(BM_ScopedBlockEnabled);

} // namespace

BENCHMARK_MAIN();
