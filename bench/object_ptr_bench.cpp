// Copying object pointers, alone and together with the release, against
// std::shared_ptr doing the same, on one thread and on four threads that share
// one object (so that they contend for its counter).
#include <vexo_dava/interfaces/object_intf.h>
#include <vexo_dava/object.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{

constexpr int s_nBatch = 1024;

class IPayload : public vexo::dava::ant::IObject
{
public:
    VEXO_DAVA_IID(IPayload, "payload.ant.bench.vexo.iid");
    virtual tInt32 GetValue() const = 0;

protected:
    ~IPayload() = default;
};

class cPayload : public vexo::dava::catwo::object<IPayload>
{
public:
    tInt32 GetValue() const override
    {
        return 1;
    }
};

struct tPlainPayload
{
    tInt32 nValue = 1;
};

// One object for all threads of a run.
const vexo::dava::ant::object_ptr<IPayload>& SharedObjectPtr()
{
    static const vexo::dava::ant::object_ptr<IPayload> s_pObject =
        vexo::dava::ant::make_object_ptr<cPayload>();
    return s_pObject;
}

const std::shared_ptr<tPlainPayload>& SharedStdPtr()
{
    static const std::shared_ptr<tPlainPayload> s_pObject = std::make_shared<tPlainPayload>();
    return s_pObject;
}

// Copies only: the releases of each batch run with the timer stopped.
template <typename Pointer>
void CopyBatches(benchmark::State& state, const Pointer& i_pSource)
{
    std::vector<Pointer> vecCopies;
    vecCopies.reserve(s_nBatch);
    for (auto _ : state)
    {
        for (int nCopy = 0; nCopy < s_nBatch; ++nCopy)
        {
            vecCopies.emplace_back(i_pSource);
        }
        benchmark::DoNotOptimize(vecCopies.data());
        state.PauseTiming();
        vecCopies.clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * s_nBatch);
}

template <typename Pointer>
void CopyAndRelease(benchmark::State& state, const Pointer& i_pSource)
{
    for (auto _ : state)
    {
        Pointer pCopy(i_pSource);
        benchmark::DoNotOptimize(pCopy);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_ObjectPtrCopy(benchmark::State& state)
{
    CopyBatches(state, SharedObjectPtr());
}

void BM_SharedPtrCopy(benchmark::State& state)
{
    CopyBatches(state, SharedStdPtr());
}

void BM_ObjectPtrCopyRelease(benchmark::State& state)
{
    CopyAndRelease(state, SharedObjectPtr());
}

void BM_SharedPtrCopyRelease(benchmark::State& state)
{
    CopyAndRelease(state, SharedStdPtr());
}

BENCHMARK(BM_ObjectPtrCopy)->Threads(1)->Threads(4)->UseRealTime();
BENCHMARK(BM_SharedPtrCopy)->Threads(1)->Threads(4)->UseRealTime();
BENCHMARK(BM_ObjectPtrCopyRelease)->Threads(1)->Threads(4)->UseRealTime();
BENCHMARK(BM_SharedPtrCopyRelease)->Threads(1)->Threads(4)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
