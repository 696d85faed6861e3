// Handing out and releasing a sample through the sample pool against
// making and deleting a cSample and against std::make_shared of one, on 1,
// 4 and 8 threads; once with the release on the handing-out thread, once
// with each batch released by another thread. A single-thread run counts
// the heap allocations per hand-out (for the pool: the reference count
// only), reported as the counter "allocs".
//
// The pool runs as in a system: the memory service with its default pools,
// the sample pool registered with the runtime, samples from the pool's
// class factory.
#include "support/allocation_counter.h"

#include <vexosamplepool/sample_buffer_factory.h>
#include <vexosamplepool/sample_pool.h>

#include <vexomemory/memory_allocator.h>

#include <vexostreaming3/sample.h>

#include <vexo_dava/interfaces/service_intf.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_dava/plugin_entry.h>
#include <vexo_dava/runtime.h>

#include <benchmark/benchmark.h>

#include <memory>
#include <mutex>
#include <vector>

namespace
{

using vexo::dava::ant::IObject;
using vexo::dava::ant::IService;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::streaming::ant::cSample;
using vexo::streaming::ant::ISample;

constexpr int s_nBatch = 64;

/// The runtime, the memory service and the sample pool, made once for the
/// whole program and taken down at its end, when every benchmark thread is
/// done.
class cPoolSystem
{
public:
    cPoolSystem() : m_pRuntime(new vexo::dava::ant::detail::runtime<5>())
    {
        _runtime = m_pRuntime.get();
        m_pMemory = make_object_ptr<vexo::services::ant::cMemoryAllocator>();
        m_pRuntime->RegisterObject(m_pMemory, "memory", 0, 0);
        static_cast<IService&>(*m_pMemory).SetState(IService::Initialized);
        m_pMemory->ServiceEvent(5, 3, 1, nullptr, 0);
        m_pPool = make_object_ptr<vexo::system::ant::cSamplePool>();
        static_cast<IService&>(*m_pPool).SetState(IService::Initialized);
        m_pFactory = m_pPool->GetFactory();
    }

    ~cPoolSystem()
    {
        m_pFactory.Reset();
        static_cast<IService&>(*m_pPool).SetState(IService::Deinitialized);
        m_pMemory->ServiceEvent(5, 3, 8, nullptr, 0);
        static_cast<IService&>(*m_pMemory).SetState(IService::Deinitialized);
        m_pPool.Reset();
        m_pMemory.Reset();
        m_pRuntime.reset();
        _runtime = nullptr;
    }

    cPoolSystem(const cPoolSystem&) = delete;
    cPoolSystem& operator=(const cPoolSystem&) = delete;

    object_ptr<ISample> Take() const
    {
        object_ptr<IObject> pObject;
        m_pFactory->CreateInstance("sample.streaming.vexo.cid", pObject, "");
        return object_ptr<ISample>(pObject);
    }

private:
    std::unique_ptr<vexo::dava::ant::detail::runtime<5>> m_pRuntime;
    object_ptr<vexo::services::ant::cMemoryAllocator> m_pMemory;
    object_ptr<vexo::system::ant::cSamplePool> m_pPool;
    object_ptr<vexo::system::ant::cPooledSampleFactory> m_pFactory;
};

const cPoolSystem& pool_system()
{
    static const cPoolSystem s_oSystem;
    return s_oSystem;
}

struct tPooled
{
    typedef object_ptr<ISample> tHandle;
    static tHandle Make() { return pool_system().Take(); }
    static const void* Raw(const tHandle& pSample) { return pSample.Get(); }
};

struct tNewDelete
{
    typedef std::unique_ptr<cSample> tHandle;
    static tHandle Make() { return std::unique_ptr<cSample>(new cSample()); }
    static const void* Raw(const tHandle& pSample) { return pSample.get(); }
};

struct tMakeShared
{
    typedef std::shared_ptr<cSample> tHandle;
    static tHandle Make() { return std::make_shared<cSample>(); }
    static const void* Raw(const tHandle& pSample) { return pSample.get(); }
};

template <typename KIND>
void BM_HandOutAndRelease(benchmark::State& state)
{
    pool_system();
    for (auto _ : state)
    {
        typename KIND::tHandle pSample = KIND::Make();
        benchmark::DoNotOptimize(KIND::Raw(pSample));
    }
    state.SetItemsProcessed(state.iterations());
}

/// Batches handed from thread to thread: each thread hands a batch out,
/// swaps it for the batch another thread left, and releases that one.
template <typename KIND>
void BM_ReleasedOnAnotherThread(benchmark::State& state)
{
    pool_system();
    static std::mutex s_oMutex;
    static std::vector<typename KIND::tHandle> s_vecLeft;
    std::vector<typename KIND::tHandle> vecBatch;
    vecBatch.reserve(s_nBatch);
    for (auto _ : state)
    {
        for (int n = 0; n < s_nBatch; ++n)
        {
            vecBatch.push_back(KIND::Make());
        }
        {
            std::lock_guard<std::mutex> oLock(s_oMutex);
            std::swap(vecBatch, s_vecLeft);
        }
        vecBatch.clear();
    }
    if (state.thread_index() == 0)
    {
        std::lock_guard<std::mutex> oLock(s_oMutex);
        s_vecLeft.clear();
    }
    state.SetItemsProcessed(state.iterations() * s_nBatch);
}

/// Heap allocations of one hand-out and release.
template <typename KIND>
void BM_AllocationsPerHandOut(benchmark::State& state)
{
    pool_system();
    // The stock is warm: a first round made what the pool keeps.
    KIND::Make();
    bench_support::reset_allocations();
    {
        bench_support::cCountingScope oCounting;
        for (auto _ : state)
        {
            typename KIND::tHandle pSample = KIND::Make();
            benchmark::DoNotOptimize(KIND::Raw(pSample));
        }
    }
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(bench_support::allocations()),
                                                  benchmark::Counter::kAvgIterations);
}

BENCHMARK_TEMPLATE(BM_HandOutAndRelease, tPooled)->Threads(1)->Threads(4)->Threads(8)->UseRealTime();
BENCHMARK_TEMPLATE(BM_HandOutAndRelease, tNewDelete)->Threads(1)->Threads(4)->Threads(8)->UseRealTime();
BENCHMARK_TEMPLATE(BM_HandOutAndRelease, tMakeShared)->Threads(1)->Threads(4)->Threads(8)->UseRealTime();
BENCHMARK_TEMPLATE(BM_ReleasedOnAnotherThread, tPooled)->Threads(1)->Threads(4)->Threads(8)->UseRealTime();
BENCHMARK_TEMPLATE(BM_ReleasedOnAnotherThread, tNewDelete)->Threads(1)->Threads(4)->Threads(8)->UseRealTime();
BENCHMARK_TEMPLATE(BM_ReleasedOnAnotherThread, tMakeShared)->Threads(1)->Threads(4)->Threads(8)->UseRealTime();
BENCHMARK_TEMPLATE(BM_AllocationsPerHandOut, tPooled);
BENCHMARK_TEMPLATE(BM_AllocationsPerHandOut, tNewDelete);
BENCHMARK_TEMPLATE(BM_AllocationsPerHandOut, tMakeShared);

} // namespace

BENCHMARK_MAIN();
