// Cost of a trigger through the runner ports of filter graphs.
//
// A runner port with N sub-items (N = 1, 8, 64) is run in a loop, from one
// thread and from four threads at once through the same port, in both
// generations: the older port in microseconds, the newer one in
// nanoseconds, each sub-item a trigger-pipe item whose run does nothing.
// The baseline in the same run is the plain form of the same work: a
// std::vector of N runnables that do nothing, walked under a shared lock of
// a std::shared_mutex. "t/sub-item" is the wall time per sub-item run,
// all threads of a row together (seconds, shown as ns): with four threads
// it falls as far as the runs of one port proceed side by side.
#include <vexostreaming3/filtergraphport.h>
#include <vexostreaming3/triggerpipe_source_impl.h>

#include <vexobase/nanoseconds.h>
#include <vexobase/runnable_intf.h>

#include <vexo_dava/object.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_util/std/log.h>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <vector>

namespace
{

using vexo::base::ant::IRunnable;
using vexo::base::flash::tNanoSeconds;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::streaming::ant::IFilterGraphRunnerPort;
using vexo::streaming::ant::ITriggerPipeItem;
using vexo::streaming::ant::ITriggerPipeSource;

/// A sub-item whose run does nothing, in both time units.
class cIdleItem : public vexo::dava::catwo::object<ITriggerPipeSource, ITriggerPipeItem,
                                                   vexo::base::flash::IRunnable>
{
public:
    tResult Run(tTimeStamp, tActivationType, const tVoid*, tSize) override { return ERR_NOERROR; }
    tResult Run(tNanoSeconds, tActivationType, const tVoid*, tSize) override { return ERR_NOERROR; }
    tResult RegisterSubItem(const vexo::dava::ant::iobject_ptr<ITriggerPipeItem>&,
                            tPriority) override
    {
        return ERR_NOT_SUPPORTED;
    }
    tResult UnregisterSubItem(const vexo::dava::ant::iobject_ptr<ITriggerPipeItem>&) override
    {
        return ERR_NOERROR;
    }
    tResult ChangePriority(const vexo::dava::ant::iobject_ptr<ITriggerPipeItem>&,
                           tPriority) override
    {
        return ERR_NOT_SUPPORTED;
    }
    tResult GetSubItems(vexo::dava::ant::iobject_enum<const ITriggerPipeItem>&) const override
    {
        return ERR_NOERROR;
    }
};

/// The plain runnable of the baseline.
class cIdleRunnable : public IRunnable
{
public:
    virtual ~cIdleRunnable() = default;
    tResult Run(tTimeStamp, tActivationType, const tVoid*, tSize) override { return ERR_NOERROR; }
};

/// A port with @p nItems idle sub-items, kept for the whole run so that all
/// threads of one benchmark share it.
template <typename PORT>
IFilterGraphRunnerPort& port_with(std::size_t nItems)
{
    static std::map<std::size_t, object_ptr<IFilterGraphRunnerPort>> s_mapPorts;
    static std::mutex s_oMutex;
    std::lock_guard<std::mutex> oLock(s_oMutex);
    object_ptr<IFilterGraphRunnerPort>& pPort = s_mapPorts[nItems];
    if (!pPort)
    {
        // The older port logs every registration; nothing to see here.
        const vexo_util::log::logger oPrevious = vexo_util::log::get_logger();
        vexo_util::log::set_logger([](const vexo_util::log::tLogEntry&) {});
        pPort = object_ptr<IFilterGraphRunnerPort>(make_object_ptr<PORT>("rp"));
        for (std::size_t n = 0; n < nItems; ++n)
        {
            pPort->RegisterSubItem(object_ptr<ITriggerPipeItem>(make_object_ptr<cIdleItem>()),
                                   ITriggerPipeSource::AboveNormal);
        }
        vexo_util::log::set_logger(oPrevious);
    }
    return *pPort.Get();
}

struct tPlainRunnables
{
    std::vector<std::unique_ptr<cIdleRunnable>> vecOwned;
    std::vector<IRunnable*> vecRunnables;
    mutable std::shared_mutex oMutex;

    tVoid Run(tTimeStamp tmTime) const
    {
        std::shared_lock<std::shared_mutex> oLock(oMutex);
        for (IRunnable* pRunnable : vecRunnables)
        {
            benchmark::DoNotOptimize(pRunnable->Run(tmTime, IRunnable::RUN_TRIGGER, nullptr, 0));
        }
    }
};

const tPlainRunnables& runnables_with(std::size_t nItems)
{
    static std::map<std::size_t, std::unique_ptr<tPlainRunnables>> s_mapRunnables;
    static std::mutex s_oMutex;
    std::lock_guard<std::mutex> oLock(s_oMutex);
    std::unique_ptr<tPlainRunnables>& pRunnables = s_mapRunnables[nItems];
    if (!pRunnables)
    {
        pRunnables.reset(new tPlainRunnables);
        for (std::size_t n = 0; n < nItems; ++n)
        {
            pRunnables->vecOwned.emplace_back(new cIdleRunnable);
            pRunnables->vecRunnables.push_back(pRunnables->vecOwned.back().get());
        }
    }
    return *pRunnables;
}

void report(benchmark::State& oState, std::size_t nItems)
{
    oState.counters["t/sub-item"] =
        benchmark::Counter(static_cast<double>(oState.iterations()) * static_cast<double>(nItems),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_AntRunnerPort(benchmark::State& oState)
{
    const std::size_t nItems = static_cast<std::size_t>(oState.range(0));
    IFilterGraphRunnerPort& oPort = port_with<vexo::streaming::ant::cFilterGraphRunnerPort>(nItems);
    tTimeStamp tmTime = 0;
    for (auto _ : oState)
    {
        benchmark::DoNotOptimize(oPort.Run(++tmTime, IRunnable::RUN_TRIGGER, nullptr, 0));
    }
    report(oState, nItems);
}
BENCHMARK(BM_AntRunnerPort)->Arg(1)->Arg(8)->Arg(64)->Threads(1)->Threads(4)->UseRealTime();

void BM_FlashRunnerPort(benchmark::State& oState)
{
    const std::size_t nItems = static_cast<std::size_t>(oState.range(0));
    IFilterGraphRunnerPort& oPort =
        port_with<vexo::streaming::flash::cFilterGraphRunnerPort>(nItems);
    auto& oNanoseconds = dynamic_cast<vexo::base::flash::IRunnable&>(oPort);
    std::int64_t nTime = 0;
    for (auto _ : oState)
    {
        benchmark::DoNotOptimize(
            oNanoseconds.Run(tNanoSeconds(++nTime), IRunnable::RUN_TRIGGER, nullptr, 0));
    }
    report(oState, nItems);
}
BENCHMARK(BM_FlashRunnerPort)->Arg(1)->Arg(8)->Arg(64)->Threads(1)->Threads(4)->UseRealTime();

void BM_Baseline_RunnablesUnderSharedMutex(benchmark::State& oState)
{
    const std::size_t nItems = static_cast<std::size_t>(oState.range(0));
    const tPlainRunnables& oRunnables = runnables_with(nItems);
    tTimeStamp tmTime = 0;
    for (auto _ : oState)
    {
        oRunnables.Run(++tmTime);
    }
    report(oState, nItems);
}
BENCHMARK(BM_Baseline_RunnablesUnderSharedMutex)
    ->Arg(1)
    ->Arg(8)
    ->Arg(64)
    ->Threads(1)
    ->Threads(4)
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();
