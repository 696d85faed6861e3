// CreateInstance through the runtime, with the registry lock (below the
// highest run level) and without it (at the highest level), against calling
// the class factory directly; single-threaded and on four threads.
#include <vexo_dava/class_factory.h>
#include <vexo_dava/class_info.h>
#include <vexo_dava/interfaces/object_intf.h>
#include <vexo_dava/object.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_dava/runtime.h>
#include <vexo_util/std/log.h>

#include <benchmark/benchmark.h>

namespace
{

class IPayload : public vexo::dava::ant::IObject
{
public:
    VEXO_DAVA_IID(IPayload, "payload.ant.runtime_bench.vexo.iid");
    virtual tInt32 GetValue() const = 0;

protected:
    // Protected and non-virtual, so nobody can delete a payload through this interface; its
    // lifetime is left to the object_ptr that holds it.
    ~IPayload() = default;
};

class cPayload : public vexo::dava::catwo::object<IPayload>
{
public:
    // The benchmarks below repeat this id as a literal, so both places must change together.
    VEXO_DAVA_CLASS_INFO(cPayload, "payload.runtime_bench.vexo.cid", "Payload");
    tInt32 GetValue() const override
    {
        return 1;
    }
};

class cOther : public vexo::dava::catwo::object<IPayload>
{
public:
    VEXO_DAVA_CLASS_INFO(cOther, "other.runtime_bench.vexo.cid", "Other");
    tInt32 GetValue() const override
    {
        return 2;
    }
};

// One factory serves both classes, so the alternating benchmark can switch between two ids with a
// single registration.
typedef vexo::dava::ant::class_factory<cOther, cPayload> tFactory;

const vexo::dava::ant::object_ptr<const vexo::dava::ant::IClassFactory>& Factory()
{
    // Made on the first call and then shared: the baseline and both runtimes create their objects
    // through this same instance.
    static const vexo::dava::ant::object_ptr<const vexo::dava::ant::IClassFactory> s_pFactory(
        vexo::dava::ant::make_object_ptr<tFactory>());
    return s_pFactory;
}

/// A runtime with the factory registered; at its highest level when
/// @p MaxRunLevel is 0, below it otherwise.
template <tInt8 MaxRunLevel>
vexo::dava::ant::detail::runtime<MaxRunLevel>& Runtime()
{
    // Each MaxRunLevel has its own static, so Runtime<5>() and Runtime<0>() are separate runtimes.
    // With four threads the first caller runs the lambda while the others wait for it. The runtime
    // is held by a plain pointer and is not destroyed at exit.
    static vexo::dava::ant::detail::runtime<MaxRunLevel>* s_pRuntime = []() {
        vexo_util::log::set_logger(nullptr);
        auto* pRuntime = new vexo::dava::ant::detail::runtime<MaxRunLevel>();
        pRuntime->RegisterClassFactory(Factory(), 0);
        return pRuntime;
    }();
    return *s_pRuntime;
}

// Baseline: the factory itself, as the runtime calls it.
void BM_FactoryCreateInstance(benchmark::State& state)
{
    // Fetched before the loop, so building the factory is not part of the measured time.
    const auto& pFactory = Factory();
    for (auto _ : state)
    {
        // Declared inside the loop, so each iteration also pays for releasing the object it made.
        vexo::dava::ant::object_ptr<IPayload> pPayload;
        pFactory->CreateInstance("payload.runtime_bench.vexo.cid", pPayload, nullptr);
        benchmark::DoNotOptimize(pPayload.Get());
    }
}

template <tInt8 MaxRunLevel>
void BM_RuntimeCreateInstance(benchmark::State& state)
{
    // The first call builds and registers the runtime here, ahead of the timed loop.
    const auto& oRuntime = Runtime<MaxRunLevel>();
    for (auto _ : state)
    {
        vexo::dava::ant::object_ptr<IPayload> pPayload;
        oRuntime.CreateInstance("payload.runtime_bench.vexo.cid", pPayload, nullptr);
        benchmark::DoNotOptimize(pPayload.Get());
    }
}

// Alternating classes: every lookup misses the one-entry cache.
template <tInt8 MaxRunLevel>
void BM_RuntimeCreateInstanceAlternating(benchmark::State& state)
{
    const auto& oRuntime = Runtime<MaxRunLevel>();
    const tChar* aCIDs[] = {"payload.runtime_bench.vexo.cid", "other.runtime_bench.vexo.cid"};
    tSize szNext = 0;
    for (auto _ : state)
    {
        vexo::dava::ant::object_ptr<IPayload> pPayload;
        oRuntime.CreateInstance(aCIDs[szNext], pPayload, nullptr);
        // Flips between 0 and 1, so the ids go payload, other, payload, and no two calls in a row
        // ask for the same class.
        szNext ^= 1;
        benchmark::DoNotOptimize(pPayload.Get());
    }
}

BENCHMARK(BM_FactoryCreateInstance);
BENCHMARK(BM_FactoryCreateInstance)->Threads(4);
BENCHMARK_TEMPLATE(BM_RuntimeCreateInstance, 5)->Name("BM_RuntimeCreateInstance/locked");
// Shares its name with the row above; the library adds the thread count to the printed name, which
// tells them apart.
BENCHMARK_TEMPLATE(BM_RuntimeCreateInstance, 5)->Name("BM_RuntimeCreateInstance/locked")->Threads(4);
BENCHMARK_TEMPLATE(BM_RuntimeCreateInstance, 0)->Name("BM_RuntimeCreateInstance/highest_level");
BENCHMARK_TEMPLATE(BM_RuntimeCreateInstance, 0)
    ->Name("BM_RuntimeCreateInstance/highest_level")
    ->Threads(4);
BENCHMARK_TEMPLATE(BM_RuntimeCreateInstanceAlternating, 5)
    ->Name("BM_RuntimeCreateInstanceAlternating/locked");
BENCHMARK_TEMPLATE(BM_RuntimeCreateInstanceAlternating, 0)
    ->Name("BM_RuntimeCreateInstanceAlternating/highest_level");

} // namespace

BENCHMARK_MAIN();
