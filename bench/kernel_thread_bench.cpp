// kernel_thread against std::thread: one named kernel thread made on the
// kernel service (found in the runtime each time, as plug-in code does),
// run with an empty function and joined, against a std::thread doing the
// same. The difference is the kernel's thread object, its name check and
// scheduling set-up, and the helper runnable's hand-over of the function.
#include <vexokernel/kernel.h>

#include <vexosystemsdk/kernel_thread.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_dava/testing/installed_runtime.h>

#include <benchmark/benchmark.h>

#include <thread>

namespace
{

void BM_KernelThreadCreateJoin(benchmark::State& oState)
{
    vexo::dava::testing::cInstalledRuntime oRuntime;
    oRuntime.AddObject(vexo::dava::ant::object_ptr<vexo::dava::ant::IObject>(
                           vexo::dava::ant::make_object_ptr<vexo::services::ant::cKernel>()),
                       "kernel");
    for (auto _ : oState)
    {
        vexo::system::kernel_thread oThread("bench.kernel_thread", [] {});
        if (oThread.Join(-1).IsFailed())
        {
            oState.SkipWithError("kernel_thread was not made");
            break;
        }
    }
}
BENCHMARK(BM_KernelThreadCreateJoin)->UseRealTime();

void BM_StdThreadCreateJoin(benchmark::State& oState)
{
    for (auto _ : oState)
    {
        std::thread oThread([] {});
        oThread.join();
    }
}
BENCHMARK(BM_StdThreadCreateJoin)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
