// The lock-free queue on one thread, as a writer and its stream's flush use
// it when they run on the same thread: bursts of pushes, then pops, against
// a mutex-guarded std::deque doing the same work. Apart from the producer
// benchmark, so that neither changes how the compiler lays out the other's
// loops.
#include "support/lock_free_queue_adapter.h"
#include "support/mutex_deque.h"

#include <benchmark/benchmark.h>

namespace
{

struct tItem
{
    tUInt64 nValue;
    tVoid* pPayload;
};

class cLockFreeQueue : public bench_support::cLockFreeQueue<tItem>
{
};

// Classes of this file's own: the benchmark names stay as they were.
class cMutexDeque : public bench_support::cMutexDeque<tItem>
{
};

// A burst of pushes, then pops until the queue is empty (and one more that
// finds it so).
template <typename Queue>
void BurstOnOneThread(benchmark::State& oState)
{
    const tUInt64 nBurst = static_cast<tUInt64>(oState.range(0));
    Queue oQueue;
    tUInt64 nChecksum = 0;
    tItem oItem{};
    for (auto _ : oState)
    {
        for (tUInt64 nItem = 0; nItem < nBurst; ++nItem)
        {
            oQueue.Push(tItem{nItem, nullptr});
        }
        while (oQueue.Pop(&oItem))
        {
            nChecksum += oItem.nValue;
        }
    }
    benchmark::DoNotOptimize(nChecksum);
    oState.SetItemsProcessed(static_cast<int64_t>(oState.iterations() * nBurst));
}

// The same popped in batches, and a flush that finds the queue empty after
// each burst, as most flushes of a quiet writer do.
void BurstOnOneThreadBatch(benchmark::State& oState)
{
    const tUInt64 nBurst = static_cast<tUInt64>(oState.range(0));
    cLockFreeQueue oQueue;
    tUInt64 nChecksum = 0;
    const auto fnSum = [&nChecksum](tItem& oItem) { nChecksum += oItem.nValue; };
    for (auto _ : oState)
    {
        for (tUInt64 nItem = 0; nItem < nBurst; ++nItem)
        {
            oQueue.Push(tItem{nItem, nullptr});
        }
        oQueue.PopBatch(fnSum);
        oQueue.PopBatch(fnSum);
    }
    benchmark::DoNotOptimize(nChecksum);
    oState.SetItemsProcessed(static_cast<int64_t>(oState.iterations() * nBurst));
}

} // namespace

BENCHMARK_TEMPLATE(BurstOnOneThread, cLockFreeQueue)->Arg(1)->Arg(16)->Arg(1000);
BENCHMARK_TEMPLATE(BurstOnOneThread, cMutexDeque)->Arg(1)->Arg(16)->Arg(1000);
BENCHMARK(BurstOnOneThreadBatch)->Arg(1)->Arg(16)->Arg(1000);

BENCHMARK_MAIN();
