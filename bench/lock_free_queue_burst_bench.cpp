// The lock-free queue on one thread, as a writer and its stream's flush use
// it when they run on the same thread: bursts of pushes, then pops, against
// a mutex-guarded std::deque doing the same work. Apart from the producer
// benchmark, so that neither changes how the compiler lays out the other's
// loops.
#include "support/mutex_deque.h"

#include <vexo_util/core/lock_free_queue.h>

#include <benchmark/benchmark.h>

namespace
{

struct tItem
{
    tUInt64 nValue;
    tVoid* pPayload;
};

class cLockFreeQueue
{
public:
    bool Push(const tItem& oItem)
    {
        return m_oQueue.Push(oItem) == ERR_NOERROR;
    }
    bool Pop(tItem* pItem)
    {
        return m_oQueue.Pop(pItem) == ERR_NOERROR;
    }
    // As a stream's flush reads its writer queue: what is there now, in a
    // batch.
    tUInt64 PopBatch(tUInt64& nChecksum)
    {
        tUInt64 nPopped = 0;
        if (m_oQueue.TakePushed())
        {
            while (m_oQueue.PopTaken([&nChecksum](tItem& oItem) { nChecksum += oItem.nValue; }))
            {
                ++nPopped;
            }
        }
        return nPopped;
    }

private:
    // As the system's users build it: no reserve, growth allowed.
    vexo_util::lock_free_queue<tItem> m_oQueue{0, true};
};

// A class of this file's own: the benchmark names and their code stay as
// they were when the baseline was written out here.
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
    for (auto _ : oState)
    {
        for (tUInt64 nItem = 0; nItem < nBurst; ++nItem)
        {
            oQueue.Push(tItem{nItem, nullptr});
        }
        oQueue.PopBatch(nChecksum);
        oQueue.PopBatch(nChecksum);
    }
    benchmark::DoNotOptimize(nChecksum);
    oState.SetItemsProcessed(static_cast<int64_t>(oState.iterations() * nBurst));
}

} // namespace

BENCHMARK_TEMPLATE(BurstOnOneThread, cLockFreeQueue)->Arg(1)->Arg(16)->Arg(1000);
BENCHMARK_TEMPLATE(BurstOnOneThread, cMutexDeque)->Arg(1)->Arg(16)->Arg(1000);
BENCHMARK(BurstOnOneThreadBatch)->Arg(1)->Arg(16)->Arg(1000);

BENCHMARK_MAIN();
