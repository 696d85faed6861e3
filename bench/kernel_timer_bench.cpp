// Kernel timers and threads against plain POSIX ones.
//
// - Lateness/<ms>: for <ms> milliseconds, three 1 kHz ticks run side by
//   side: a kernel timer on the monotonic clock, a kernel timer on the
//   framework clock (its scheduler on a thread of its own, no reference
//   clock: the scheduler follows the monotonic high-resolution timer), and
//   the baseline, a plain thread that sleeps with
//   clock_nanosleep(TIMER_ABSTIME) to each millisecond. Lateness of a run is
//   the time since its point on the tick's millisecond grid: for the
//   baseline its own sleep target (it catches up, one run per point); for
//   the kernel timers, whose missed expiries collapse, the latest grid point
//   before the run. The framework timer's grid starts exactly where the
//   scheduler put it (the monotonic time when it was added, plus the first
//   delay); the monotonic timer's grid starts where its thread armed the
//   POSIX timer, which cannot be seen from outside: its grid is moved on
//   from the return of TimerCreate until its most punctual run (on the grid,
//   not a collapsed one) is on time, so its figures lack that least lateness
//   (they are lower bounds by a few microseconds). "missed" counts grid points without a run.
//   Counters: <tick>_p50_us, _p99_us, _max_us, _missed, and sched_cpu_pct,
//   the CPU time of the framework-clock scheduler's thread over the wall
//   time (it yields instead of sleeping for delays under a millisecond, as
//   designed).
// - ThreadCreateJoin against StdThreadCreateJoin: one kernel thread made,
//   run (an empty runnable) and joined, against std::thread.
#include <vexokernel/service_thread.h>
#include <vexokernel/timer_scheduler.h>
#include <vexokernel/timer_thread.h>
#include <vexokernel/kernel.h>

#include <vexo_dava/object.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_util/std/log.h>

#include "support/ticks.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <pthread.h>
#include <thread>
#include <time.h>
#include <vector>

namespace
{

using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::services::ant::cKernel;
using vexo::services::ant::cTimerScheduler;
using vexo::services::ant::cTimerThread;
using vexo::services::ant::IKernel;

using bench_support::cTicks;
using bench_support::monotonic_ns;
using bench_support::s_nPeriodNs;

class cTickRunnable : public vexo::dava::catwo::object<IKernel::IKernelRunnable>
{
public:
    explicit cTickRunnable(cTicks& oTicks) : m_oTicks(oTicks) {}

    tResult Run(tTimeStamp, tActivationType, const tVoid*, tSize) override
    {
        m_oTicks.Add(monotonic_ns());
        return ERR_NOERROR;
    }

private:
    cTicks& m_oTicks;
};

class cEmptyRunnable : public vexo::dava::catwo::object<IKernel::IKernelRunnable>
{
public:
    tResult Run(tTimeStamp, tActivationType, const tVoid*, tSize) override { return ERR_NOERROR; }
};

IKernel::tSchedulingInfo default_scheduling()
{
    return IKernel::tSchedulingInfo(IKernel::tSchedulingClass::Default, -1.0f, nullptr, 0);
}

std::int64_t thread_cpu_ns(std::thread& oThread)
{
    clockid_t nClock{};
    timespec sCpu{};
    if (pthread_getcpuclockid(oThread.native_handle(), &nClock) != 0 ||
        clock_gettime(nClock, &sCpu) != 0)
    {
        return 0;
    }
    return static_cast<std::int64_t>(sCpu.tv_sec) * 1000000000 + sCpu.tv_nsec;
}

void BM_Lateness(benchmark::State& oState)
{
    vexo_util::log::set_logger(vexo_util::log::logger());
    const std::chrono::milliseconds oDuration(oState.range(0));
    for (auto _ : oState)
    {
        cTicks oMonotonic(false);
        cTicks oFramework(false);

        auto pKernel = make_object_ptr<cKernel>();
        object_ptr<IKernel::ITimer> pMonotonic;
        pKernel->TimerCreate(
            pMonotonic, "monotonic", 1000, 1000,
            object_ptr<IKernel::IKernelRunnable>(make_object_ptr<cTickRunnable>(oMonotonic)),
            nullptr, 0, IKernel::tTimerClock::Monotonic, default_scheduling(), 0);
        oMonotonic.SetAnchor(monotonic_ns() + s_nPeriodNs);

        // The framework clock's path, with the scheduler on a thread whose
        // CPU time is read.
        auto pScheduler = make_object_ptr<cTimerScheduler>();
        std::thread oSchedulerThread(
            [&pScheduler]
            { pScheduler->Run(0, vexo::base::ant::IRunnable::RUN_THREAD, nullptr, 0); });
        auto pFramework = make_object_ptr<cTimerThread>(
            "framework",
            object_ptr<IKernel::IKernelRunnable>(make_object_ptr<cTickRunnable>(oFramework)),
            nullptr, 0, 1000, 1000, IKernel::tTimerClock::VEXO, default_scheduling(), 0,
            pScheduler);
        pFramework->Start();
        // The scheduler's time is the monotonic clock in microseconds.
        oFramework.SetAnchor(monotonic_ns() / 1000 * 1000 + s_nPeriodNs);
        pScheduler->AddTimer(*pFramework, 1000, 1000);

        bench_support::cSleepingTicker oBaseline;

        const std::int64_t nWallStart = monotonic_ns();
        const std::int64_t nCpuStart = thread_cpu_ns(oSchedulerThread);
        std::this_thread::sleep_for(oDuration);
        const std::int64_t nCpu = thread_cpu_ns(oSchedulerThread) - nCpuStart;
        const std::int64_t nWall = monotonic_ns() - nWallStart;

        oBaseline.Stop();
        pMonotonic->Stop();
        pFramework->Stop();
        pScheduler->Stop();
        oSchedulerThread.join();

        oMonotonic.FitAnchor();
        oMonotonic.Report(oState, "monotonic");
        oFramework.Report(oState, "framework");
        oBaseline.Report(oState, "baseline");
        oState.counters["sched_cpu_pct"] =
            100.0 * static_cast<double>(nCpu) / static_cast<double>(nWall);
    }
}
BENCHMARK(BM_Lateness)->Arg(3000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ThreadCreateJoin(benchmark::State& oState)
{
    auto pKernel = make_object_ptr<cKernel>();
    const object_ptr<IKernel::IKernelRunnable> pRunnable(make_object_ptr<cEmptyRunnable>());
    for (auto _ : oState)
    {
        object_ptr<IKernel::IThread> pThread;
        if (pKernel->ThreadCreate(pThread, "bench", pRunnable, nullptr, 0, default_scheduling(), 0)
                .IsFailed())
        {
            oState.SkipWithError("ThreadCreate failed");
            break;
        }
        pThread->Join(-1);
    }
}
BENCHMARK(BM_ThreadCreateJoin)->UseRealTime();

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
