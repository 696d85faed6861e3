// Samples on the hot path: making a sample with a buffer of 64 B, 4 KiB and
// 1 MiB, locking its buffer for reading and for writing, and copying a
// sample by sharing its buffer against copying its bytes. Plain baselines
// run in the same program: a shared vector of the same size for making, a
// kept vector sized again for refilling a pooled sample, a shared pointer
// copy for handing out a lock, memcpy for the copies.
// Allocations per operation are counted by the operator new of
// support/allocation_counter.cpp and reported as the counter "allocs".
#include "support/allocation_counter.h"

#include <vexostreaming3/sample.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_locked.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace
{

using vexo::base::flash::tNanoSeconds;
using vexo::dava::ant::object_ptr;
using vexo::dava::ant::object_ptr_locked;
using vexo::dava::ant::object_ptr_shared_locked;
using vexo::streaming::ant::alloc_sample;
using vexo::streaming::ant::ISample;
using vexo::streaming::ant::ISampleBuffer;

/// Counts the allocations of the timed loop and reports them per iteration.
class cAllocationCounter
{
public:
    explicit cAllocationCounter(benchmark::State& oState) : m_oState(oState)
    {
        bench_support::reset_allocations();
    }

    ~cAllocationCounter()
    {
        const std::uint64_t nCount = bench_support::allocations();
        m_oState.counters["allocs"] = benchmark::Counter(static_cast<double>(nCount),
                                                         benchmark::Counter::kAvgIterations);
    }

private:
    benchmark::State& m_oState;
    bench_support::cCountingScope m_oCounting;
};

object_ptr<ISample> SampleOfSize(tSize nSize, tUInt32 ui32Flags)
{
    object_ptr<ISample> pSample;
    alloc_sample(pSample);
    std::vector<tUInt8> vecData(nSize, 0x5A);
    pSample->Set(tTimeStamp(1), vecData.data(), vecData.size(), ui32Flags);
    return pSample;
}

void BM_CreateSampleWithBuffer(benchmark::State& oState)
{
    const tSize nSize = static_cast<tSize>(oState.range(0));
    cAllocationCounter oCounter(oState);
    for (auto _ : oState)
    {
        object_ptr<ISample> pSample;
        alloc_sample(pSample, tTimeStamp(5));
        object_ptr_locked<ISampleBuffer> pBuffer;
        pSample->WriteLock(pBuffer, nSize);
        benchmark::DoNotOptimize(pBuffer->GetPtr());
    }
    oState.SetBytesProcessed(static_cast<int64_t>(oState.iterations()) * static_cast<int64_t>(nSize));
}
BENCHMARK(BM_CreateSampleWithBuffer)->Arg(64)->Arg(4096)->Arg(1 << 20);

void BM_Baseline_MakeSharedVector(benchmark::State& oState)
{
    const std::size_t nSize = static_cast<std::size_t>(oState.range(0));
    cAllocationCounter oCounter(oState);
    for (auto _ : oState)
    {
        std::shared_ptr<std::vector<std::uint8_t>> pVector =
            std::make_shared<std::vector<std::uint8_t>>(nSize);
        benchmark::DoNotOptimize(pVector->data());
    }
    oState.SetBytesProcessed(static_cast<int64_t>(oState.iterations()) * static_cast<int64_t>(nSize));
}
BENCHMARK(BM_Baseline_MakeSharedVector)->Arg(64)->Arg(4096)->Arg(1 << 20);

/// The pooled path: a sample that comes back is reset and filled again, as
/// a sample pool does with its samples; once warm nothing is allocated.
void BM_RefillPooledSample(benchmark::State& oState)
{
    const tSize nSize = static_cast<tSize>(oState.range(0));
    object_ptr<ISample> pSample;
    alloc_sample(pSample);
    auto fnRefill = [&]() {
        pSample->Reset();
        pSample->SetTime(tTimeStamp(5));
        object_ptr_locked<ISampleBuffer> pBuffer;
        pSample->WriteLock(pBuffer, nSize);
        benchmark::DoNotOptimize(pBuffer->GetPtr());
    };
    fnRefill();
    cAllocationCounter oCounter(oState);
    for (auto _ : oState)
    {
        fnRefill();
    }
    oState.SetBytesProcessed(static_cast<int64_t>(oState.iterations()) * static_cast<int64_t>(nSize));
}
BENCHMARK(BM_RefillPooledSample)->Arg(64)->Arg(4096)->Arg(1 << 20);

/// Its baseline: a kept vector sized again.
void BM_Baseline_RefillKeptVector(benchmark::State& oState)
{
    const std::size_t nSize = static_cast<std::size_t>(oState.range(0));
    std::vector<std::uint8_t> vecData;
    vecData.resize(nSize);
    cAllocationCounter oCounter(oState);
    for (auto _ : oState)
    {
        vecData.clear();
        vecData.resize(nSize);
        benchmark::DoNotOptimize(vecData.data());
    }
    oState.SetBytesProcessed(static_cast<int64_t>(oState.iterations()) * static_cast<int64_t>(nSize));
}
BENCHMARK(BM_Baseline_RefillKeptVector)->Arg(64)->Arg(4096)->Arg(1 << 20);

void BM_LockForReading(benchmark::State& oState)
{
    const object_ptr<ISample> pSample = SampleOfSize(4096, ISample::SF_AllowBufferSharing);
    const ISample& oSample = *pSample;
    cAllocationCounter oCounter(oState);
    for (auto _ : oState)
    {
        object_ptr_shared_locked<const ISampleBuffer> pBuffer;
        oSample.Lock(pBuffer);
        benchmark::DoNotOptimize(pBuffer->GetPtr());
    }
}
BENCHMARK(BM_LockForReading);

void BM_LockForWriting(benchmark::State& oState)
{
    const object_ptr<ISample> pSample = SampleOfSize(4096, ISample::SF_AllowBufferSharing);
    cAllocationCounter oCounter(oState);
    for (auto _ : oState)
    {
        object_ptr_locked<ISampleBuffer> pBuffer;
        pSample->WriteLock(pBuffer, 4096);
        benchmark::DoNotOptimize(pBuffer->GetPtr());
    }
}
BENCHMARK(BM_LockForWriting);

void BM_Baseline_SharedPtrCopy(benchmark::State& oState)
{
    const std::shared_ptr<std::vector<std::uint8_t>> pVector =
        std::make_shared<std::vector<std::uint8_t>>(4096);
    cAllocationCounter oCounter(oState);
    for (auto _ : oState)
    {
        std::shared_ptr<const std::vector<std::uint8_t>> pCopy = pVector;
        benchmark::DoNotOptimize(pCopy->data());
    }
}
BENCHMARK(BM_Baseline_SharedPtrCopy);

/// Copies a source into one target again and again; the target's buffer
/// from the first round is reused by the deep copy.
void CopySample(benchmark::State& oState, tUInt32 ui32SourceFlags)
{
    const tSize nSize = static_cast<tSize>(oState.range(0));
    const object_ptr<ISample> pSource = SampleOfSize(nSize, ui32SourceFlags);
    object_ptr<ISample> pTarget;
    alloc_sample(pTarget);
    pTarget->Set(*pSource);
    cAllocationCounter oCounter(oState);
    for (auto _ : oState)
    {
        pTarget->Set(*pSource);
        benchmark::ClobberMemory();
    }
    oState.SetBytesProcessed(static_cast<int64_t>(oState.iterations()) * static_cast<int64_t>(nSize));
}

void BM_SharingCopy(benchmark::State& oState)
{
    CopySample(oState, ISample::SF_AllowBufferSharing);
}
BENCHMARK(BM_SharingCopy)->Arg(64)->Arg(4096)->Arg(1 << 20);

void BM_DeepCopy(benchmark::State& oState)
{
    CopySample(oState, ISample::SF_None);
}
BENCHMARK(BM_DeepCopy)->Arg(64)->Arg(4096)->Arg(1 << 20);

void BM_Baseline_Memcpy(benchmark::State& oState)
{
    const std::size_t nSize = static_cast<std::size_t>(oState.range(0));
    std::vector<std::uint8_t> vecSource(nSize, 0x5A);
    std::vector<std::uint8_t> vecTarget(nSize);
    cAllocationCounter oCounter(oState);
    for (auto _ : oState)
    {
        std::memcpy(vecTarget.data(), vecSource.data(), nSize);
        benchmark::ClobberMemory();
    }
    oState.SetBytesProcessed(static_cast<int64_t>(oState.iterations()) * static_cast<int64_t>(nSize));
}
BENCHMARK(BM_Baseline_Memcpy)->Arg(64)->Arg(4096)->Arg(1 << 20);

} // namespace

BENCHMARK_MAIN();
