// The reference property and the model watchers.
//
// Reads of a reference property (Get, GetReferencedObject and a warm
// GetHash) on a live and on an expired target, each counting the heap
// allocations per read ("allocs_per_read", expected 0), against a plain
// std::weak_ptr::lock in the same run.
//
// Registering and then unregistering n ports of a graph in a repository
// watched by a cWatcherModelList (n = 100 and 1k) and by a
// cSubGraphElementWatcher (n = 100, 300 and 1k; 30 and 100 in the smoke
// run), against the same repository without watchers. The model list costs
// the same per port at every size; every unregistration rebuilds the
// subgraph watcher's list twice, with an event per element, so its cost per
// port grows with n (quadratic teardown). "per_port" is the time per port of
// one register-and-unregister round.
#include <vexomodel_testing/graph_test_models.h>
#include <vexomodel_testing/test_file_kind.h>

#include "support/allocation_counter.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace vexo::model;
using test::cTestGraphModel;
using test::cTestModelRepository;
using test::cTestPortModel;
using test::ITestGraphModel;
using test::ITestPortModel;
using test::ITestSubgraphModel;

typedef ant::cRefModelProperty<ITestPortModel> tReference;
typedef cWatcherModelList<ITestPortModel> tWatcherList;
typedef ant::cSubGraphElementWatcher<ITestPortModel, ITestGraphModel, ITestSubgraphModel> tSubgraphWatcher;

tBool Smoke()
{
    return std::getenv("VEXO_BENCH_SMOKE") != nullptr;
}

/// An owner with a reference to a target that lives or has gone.
struct tReferenceSetup
{
    explicit tReferenceSetup(tBool bLive)
        : pOwner(std::make_shared<cTestGraphModel>("owner", std::weak_ptr<IModelRepository>())),
          pReference(std::make_shared<tReference>("target", pOwner.get())),
          pTarget(std::make_shared<cTestPortModel>("a_target_with_a_long_name", nullptr))
    {
        pReference->Set(pTarget);
        pWeak = pTarget;
        pReference->GetHash();
        if (!bLive)
        {
            pTarget.reset();
        }
    }

    std::shared_ptr<cTestGraphModel> pOwner;
    std::shared_ptr<tReference> pReference;
    std::shared_ptr<ITestPortModel> pTarget;
    std::weak_ptr<ITestPortModel> pWeak;
};

template <typename TRead>
tVoid CountedReads(benchmark::State& oState, TRead fnRead)
{
    bench_support::reset_allocations();
    for (auto _ : oState)
    {
        bench_support::cCountingScope oCounting;
        fnRead();
    }
    oState.counters["allocs_per_read"] =
        static_cast<double>(bench_support::allocations()) / static_cast<double>(oState.iterations());
}

void BM_ReferenceGet(benchmark::State& oState)
{
    tReferenceSetup oSetup(oState.range(0) != 0);
    CountedReads(oState, [&] { benchmark::DoNotOptimize(oSetup.pReference->Get()); });
}

void BM_ReferenceGetReferencedObject(benchmark::State& oState)
{
    tReferenceSetup oSetup(oState.range(0) != 0);
    CountedReads(oState, [&] { benchmark::DoNotOptimize(oSetup.pReference->GetReferencedObject()); });
}

void BM_ReferenceWarmGetHash(benchmark::State& oState)
{
    tReferenceSetup oSetup(oState.range(0) != 0);
    CountedReads(oState, [&] { benchmark::DoNotOptimize(oSetup.pReference->GetHash()); });
}

void BM_BaselineWeakPtrLock(benchmark::State& oState)
{
    tReferenceSetup oSetup(oState.range(0) != 0);
    CountedReads(oState, [&] { benchmark::DoNotOptimize(oSetup.pWeak.lock()); });
}

// Argument: 1 live target, 0 expired.
BENCHMARK(BM_ReferenceGet)->ArgName("live")->Arg(1)->Arg(0);
BENCHMARK(BM_ReferenceGetReferencedObject)->ArgName("live")->Arg(1)->Arg(0);
BENCHMARK(BM_ReferenceWarmGetHash)->ArgName("live")->Arg(1)->Arg(0);
BENCHMARK(BM_BaselineWeakPtrLock)->ArgName("live")->Arg(1)->Arg(0);

/// A repository, a root graph and n ports in it, not yet registered, and
/// an owner for the watcher lists.
struct tPortSetup
{
    explicit tPortSetup(std::size_t nPorts)
        : pRepository(std::make_shared<cTestModelRepository>()),
          pRoot(std::make_shared<cTestGraphModel>("root", pRepository)),
          pDock(std::make_shared<cTestGraphModel>("dock", std::weak_ptr<IModelRepository>()))
    {
        for (std::size_t n = 0; n < nPorts; ++n)
        {
            vecPorts.push_back(pRoot->AddPort(pRoot->GetStreamingInPorts(), "port" + std::to_string(n)));
        }
    }

    tVoid RegisterAndUnregister()
    {
        for (const std::shared_ptr<cTestPortModel>& pPort : vecPorts)
        {
            pRepository->RegisterModel(pPort);
        }
        for (const std::shared_ptr<cTestPortModel>& pPort : vecPorts)
        {
            pRepository->UnregisterModel(pPort.get());
        }
    }

    std::shared_ptr<cTestModelRepository> pRepository;
    std::shared_ptr<cTestGraphModel> pRoot;
    std::shared_ptr<cTestGraphModel> pDock;
    std::vector<std::shared_ptr<cTestPortModel>> vecPorts;
};

/// One register-and-unregister round per iteration, on a setup that
/// @p fnWatch extends (untimed) with its watchers.
template <typename TWatch>
tVoid Rounds(benchmark::State& oState, TWatch fnWatch)
{
    const std::size_t nPorts = static_cast<std::size_t>(oState.range(0));
    for (auto _ : oState)
    {
        oState.PauseTiming();
        auto pSetup = std::make_unique<tPortSetup>(nPorts);
        auto pWatchers = fnWatch(*pSetup);
        oState.ResumeTiming();
        pSetup->RegisterAndUnregister();
        oState.PauseTiming();
        pWatchers.reset();
        pSetup.reset();
        oState.ResumeTiming();
    }
    oState.counters["per_port"] = benchmark::Counter(static_cast<double>(oState.iterations() * nPorts),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_BaselineRegisterWithoutWatchers(benchmark::State& oState)
{
    Rounds(oState, [](tPortSetup&) { return std::shared_ptr<tVoid>(); });
}

void BM_RegisterUnderWatcherModelList(benchmark::State& oState)
{
    Rounds(oState,
           [](tPortSetup& oSetup)
           { return std::make_shared<tWatcherList>("ports", oSetup.pDock.get(), oSetup.pRepository, tWatcherList::tFilter()); });
}

void BM_RegisterUnderSubGraphElementWatcher(benchmark::State& oState)
{
    Rounds(oState,
           [](tPortSetup& oSetup)
           {
               auto pWatcher = std::make_shared<tSubgraphWatcher>(
                   "streaming_in_ports", oSetup.pDock.get(), oSetup.pRoot, oSetup.pRepository, tSubgraphWatcher::tFilter(),
                   [](const std::shared_ptr<ITestGraphModel>& pGraph, const tSubgraphWatcher::tAdder& fnAdd)
                   { return pGraph->GetStreamingInPorts()->ForEach(fnAdd); });
               pWatcher->SetRootGraph(oSetup.pRoot);
               return pWatcher;
           });
}

tVoid ListSizes(benchmark::internal::Benchmark* pBenchmark)
{
    pBenchmark->ArgName("ports")->Arg(100)->Arg(Smoke() ? 300 : 1000)->Unit(benchmark::kMillisecond);
}

tVoid SubgraphSizes(benchmark::internal::Benchmark* pBenchmark)
{
    pBenchmark->ArgName("ports")->Arg(Smoke() ? 30 : 100)->Arg(Smoke() ? 100 : 300);
    if (!Smoke())
    {
        pBenchmark->Arg(1000);
    }
    pBenchmark->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_BaselineRegisterWithoutWatchers)->Apply(ListSizes);
BENCHMARK(BM_RegisterUnderWatcherModelList)->Apply(ListSizes);
BENCHMARK(BM_BaselineRegisterWithoutWatchers)->Apply(SubgraphSizes);
BENCHMARK(BM_RegisterUnderSubGraphElementWatcher)->Apply(SubgraphSizes);

} // namespace

BENCHMARK_MAIN();
