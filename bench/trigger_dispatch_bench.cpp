// Cost of carrying one trigger to its sub-items: one item to M empty
// sub-items, and a chain of depth D, against a plain loop over
// std::function objects. The counter is the time per sub-item.
#include <vexostreaming3/triggerpipe_item.h>
#include <vexostreaming3/triggerpipe_source_impl.h>

#include <vexo_dava/object.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

namespace
{

using vexo::base::ant::IRunnable;
// Both Run overloads below share this activation type; they differ only in the type of the time
// stamp.
typedef vexo::base::ant::IRunnable::tActivationType tActivation;
using vexo::base::flash::tNanoSeconds;
using vexo::dava::ant::object_ptr;
using vexo::streaming::ant::ITriggerPipeItem;
using vexo::streaming::ant::ITriggerPipeSource;

// An empty item of the newer generation; it runs its own sub-items.
class cEmptyItem : public vexo::dava::catwo::object<ITriggerPipeSource, ITriggerPipeItem,
                                                    vexo::base::flash::IRunnable>,
                   public vexo::streaming::ant::detail::cTriggerPipeSourceImpl
{
public:
    // Takes triggers that carry the older tTimeStamp, which is what BM_FanOut_OlderRunSubs sends.
    tResult Run(tTimeStamp tmTime, tActivation ui32Type, const tVoid* pvData,
                tSize nSize) override
    {
        return cTriggerPipeSourceImpl::RunSubs(tmTime, ui32Type, pvData, nSize);
    }
    // Takes triggers in nanoseconds. The time goes on to RunSubs unconverted, so a chain of these
    // items stays on this overload's time type from end to end.
    tResult Run(tNanoSeconds tmTime, tActivation ui32Type, const tVoid* pvData,
                tSize nSize) override
    {
        return cTriggerPipeSourceImpl::RunSubs(tmTime, ui32Type, pvData, nSize);
    }
    // The base class keeps the list. The qualified name is needed here and in the overrides below:
    // an unqualified call would find this override again and recurse without end.
    tResult RegisterSubItem(const vexo::dava::ant::iobject_ptr<ITriggerPipeItem>& pItem,
                            tPriority ui32Prio) override
    {
        return cTriggerPipeSourceImpl::RegisterSubItem(pItem, ui32Prio);
    }
    tResult UnregisterSubItem(const vexo::dava::ant::iobject_ptr<ITriggerPipeItem>& pItem) override
    {
        return cTriggerPipeSourceImpl::UnregisterSubItem(pItem);
    }
    tResult ChangePriority(const vexo::dava::ant::iobject_ptr<ITriggerPipeItem>& pItem,
                           tPriority ui32Prio) override
    {
        return cTriggerPipeSourceImpl::ChangePriority(pItem, ui32Prio);
    }
    tResult GetSubItems(
        vexo::dava::ant::iobject_enum<const ITriggerPipeItem>& lstItems) const override
    {
        return cTriggerPipeSourceImpl::GetSubItems(lstItems);
    }
};

// Builds the concrete item and hands it out as the interface pointer that RegisterSubItem takes.
object_ptr<ITriggerPipeItem> make_empty_item()
{
    return object_ptr<ITriggerPipeItem>(vexo::dava::ant::make_object_ptr<cEmptyItem>());
}

// Call it after the timed loop, when iterations() is final. Rate plus invert turns the total into
// seconds per sub-item: 1000 iterations over 100 sub-items in 1 ms are 100000 calls, so 10 ns
// each.
void set_per_sub_item(benchmark::State& oState, int64_t nSubItems)
{
    oState.counters["per_sub_item"] =
        benchmark::Counter(static_cast<double>(oState.iterations() * nSubItems),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_FanOut_TriggerPipeItem(benchmark::State& oState)
{
    vexo::streaming::private_implementations::cTriggerPipeItem oItem;
    for (int64_t n = 0; n < oState.range(0); ++n)
    {
        // All items get the same priority, so priority does not set one apart from another.
        oItem.RegisterSubItem(make_empty_item(), ITriggerPipeSource::Normal);
    }
    for (auto _ : oState)
    {
        // The result is handed to DoNotOptimize so that the compiler has to produce it on each
        // pass.
        benchmark::DoNotOptimize(oItem.Run(tNanoSeconds(1000), IRunnable::RUN_TRIGGER, nullptr, 0));
    }
    set_per_sub_item(oState, oState.range(0));
}
BENCHMARK(BM_FanOut_TriggerPipeItem)->Arg(1)->Arg(10)->Arg(100)->Arg(1000);

void BM_FanOut_OlderRunSubs(benchmark::State& oState)
{
    // The bare source without an item around it: the loop calls RunSubs directly, with the older
    // time stamp.
    vexo::streaming::ant::detail::cTriggerPipeSourceImpl oSource;
    for (int64_t n = 0; n < oState.range(0); ++n)
    {
        oSource.RegisterSubItem(make_empty_item(), ITriggerPipeSource::Normal);
    }
    for (auto _ : oState)
    {
        benchmark::DoNotOptimize(oSource.RunSubs(tTimeStamp(1), IRunnable::RUN_TIMER, nullptr, 0));
    }
    set_per_sub_item(oState, oState.range(0));
}
BENCHMARK(BM_FanOut_OlderRunSubs)->Arg(1)->Arg(10)->Arg(100)->Arg(1000);

void BM_Chain_TriggerPipeItem(benchmark::State& oState)
{
    vexo::streaming::private_implementations::cTriggerPipeItem oItem;
    // Holds a pointer to each link, because the next link has to be registered at the one before
    // it.
    std::vector<object_ptr<ITriggerPipeItem>> vecChain;
    for (int64_t n = 0; n < oState.range(0); ++n)
    {
        vecChain.push_back(make_empty_item());
        if (n == 0)
        {
            oItem.RegisterSubItem(vecChain.back(), ITriggerPipeSource::Normal);
        }
        else
        {
            // With a depth of 3 this gives oItem, 0, 1, 2, each the only sub-item of the one
            // before. One Run of oItem is then three nested Runs, so the stack grows with the
            // depth.
            vecChain[n - 1]->RegisterSubItem(vecChain.back(), ITriggerPipeSource::Normal);
        }
    }
    for (auto _ : oState)
    {
        benchmark::DoNotOptimize(oItem.Run(tNanoSeconds(1000), IRunnable::RUN_TRIGGER, nullptr, 0));
    }
    set_per_sub_item(oState, oState.range(0));
}
BENCHMARK(BM_Chain_TriggerPipeItem)->Arg(1)->Arg(10)->Arg(100)->Arg(1000);

// Baseline: the same number of empty calls through std::function.
void BM_FanOut_StdFunctionBaseline(benchmark::State& oState)
{
    std::vector<std::function<void()>> vecCalls(static_cast<size_t>(oState.range(0)), [] {});
    for (auto _ : oState)
    {
        for (const auto& fnCall : vecCalls)
        {
            fnCall();
        }
        // Makes the compiler assume that memory was touched, so the empty calls are not folded
        // across iterations.
        benchmark::ClobberMemory();
    }
    set_per_sub_item(oState, oState.range(0));
}
BENCHMARK(BM_FanOut_StdFunctionBaseline)->Arg(1)->Arg(10)->Arg(100)->Arg(1000);

} // namespace

// Defines main, so it has to stand outside the unnamed namespace.
BENCHMARK_MAIN();
