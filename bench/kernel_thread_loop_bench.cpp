// Passes per second of a cKernelThreadLoop with an empty step on a thread of
// the kernel service, against a std::thread loop over an atomic flag with
// the same empty step. The loop runs for one benchmark iteration per batch
// of passes; the difference is the looper's state look and the virtual
// step call per pass.
#include <vexokernel/kernel.h>

#include <vexosystemsdk/kernel_thread_loop.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_dava/testing/installed_runtime.h>

#include <benchmark/benchmark.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

namespace
{

using vexo::system::cKernelThreadLoop;

/// Counts its passes; it lets a waiter know when a goal is reached.
class cEmptyLoop : public cKernelThreadLoop
{
public:
    std::atomic<std::uint64_t> m_nPasses{0};

protected:
    tResult LoopFunc() override
    {
        m_nPasses.fetch_add(1, std::memory_order_relaxed);
        return ERR_NOERROR;
    }
};

constexpr std::uint64_t s_nBatch = 100000;

/// Waits for @p nGoal passes of @p oPasses, spinning as the loop does.
void wait_for(const std::atomic<std::uint64_t>& oPasses, std::uint64_t nGoal)
{
    while (oPasses.load(std::memory_order_relaxed) < nGoal)
    {
        std::this_thread::yield();
    }
}

void BM_KernelThreadLoopPasses(benchmark::State& oState)
{
    vexo::dava::testing::cInstalledRuntime oRuntime;
    oRuntime.AddObject(vexo::dava::ant::object_ptr<vexo::dava::ant::IObject>(
                           vexo::dava::ant::make_object_ptr<vexo::services::ant::cKernel>()),
                       "kernel");
    cEmptyLoop oLoop;
    const cKernelThreadLoop::tSchedulingInfo sScheduling(
        vexo::services::ant::IKernel::tSchedulingClass::Default, -1.0f, nullptr, 0);
    if (oLoop.Create("bench.loop", sScheduling, false, cKernelThreadLoop::tLoopState::Running)
            .IsFailed())
    {
        oState.SkipWithError("the loop was not made");
        return;
    }
    std::uint64_t nGoal = oLoop.m_nPasses.load();
    for (auto _ : oState)
    {
        nGoal += s_nBatch;
        wait_for(oLoop.m_nPasses, nGoal);
    }
    oLoop.Release();
    oState.SetItemsProcessed(static_cast<int64_t>(oState.iterations() * s_nBatch));
}
BENCHMARK(BM_KernelThreadLoopPasses)->UseRealTime();

void BM_StdThreadAtomicFlagPasses(benchmark::State& oState)
{
    std::atomic<bool> bRun{true};
    std::atomic<std::uint64_t> nPasses{0};
    // The same empty step, called as a step is.
    auto fnStep = [&nPasses]() -> tResult {
        nPasses.fetch_add(1, std::memory_order_relaxed);
        return ERR_NOERROR;
    };
    std::thread oThread([&] {
        while (bRun.load(std::memory_order_acquire))
        {
            if (fnStep().IsFailed())
            {
                break;
            }
        }
    });
    std::uint64_t nGoal = nPasses.load();
    for (auto _ : oState)
    {
        nGoal += s_nBatch;
        wait_for(nPasses, nGoal);
    }
    bRun = false;
    oThread.join();
    oState.SetItemsProcessed(static_cast<int64_t>(oState.iterations() * s_nBatch));
}
BENCHMARK(BM_StdThreadAtomicFlagPasses)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
