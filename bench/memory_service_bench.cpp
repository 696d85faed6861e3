// The memory service's Alloc and Free in active mode with the default pools
// against malloc and free of the same sizes, on 1, 4 and 8 threads. The
// sizes cycle through every pool but the largest (24 B to 20 KB).
#include <vexomemory/memory_allocator.h>

#include <vexo_dava/interfaces/service_intf.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace
{

using vexo::services::ant::cMemoryAllocator;

constexpr std::size_t s_aSizes[] = {24, 100, 500, 3000, 20000};
constexpr std::size_t s_nSizes = sizeof(s_aSizes) / sizeof(s_aSizes[0]);

/// Made once; its pools are built as at the rise to RL_StreamingGraph.
cMemoryAllocator& memory_service()
{
    static const vexo::dava::ant::object_ptr<cMemoryAllocator> s_pService = []
    {
        auto pService = vexo::dava::ant::make_object_ptr<cMemoryAllocator>();
        static_cast<vexo::dava::ant::IService&>(*pService).SetState(vexo::dava::ant::IService::Initialized);
        pService->ServiceEvent(5, 3, 1, nullptr, 0);
        return pService;
    }();
    return *s_pService;
}

void BM_ServiceAllocFree(benchmark::State& state)
{
    cMemoryAllocator& oService = memory_service();
    std::size_t nSize = static_cast<std::size_t>(state.thread_index());
    for (auto _ : state)
    {
        tVoid* pMemory = nullptr;
        std::size_t szAllocated = 0;
        oService.Alloc(s_aSizes[nSize++ % s_nSizes], pMemory, szAllocated);
        benchmark::DoNotOptimize(pMemory);
        oService.Free(pMemory);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_MallocFree(benchmark::State& state)
{
    std::size_t nSize = static_cast<std::size_t>(state.thread_index());
    for (auto _ : state)
    {
        void* pMemory = std::malloc(s_aSizes[nSize++ % s_nSizes]);
        benchmark::DoNotOptimize(pMemory);
        std::free(pMemory);
    }
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_ServiceAllocFree)->Threads(1)->Threads(4)->Threads(8)->UseRealTime();
BENCHMARK(BM_MallocFree)->Threads(1)->Threads(4)->Threads(8)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
