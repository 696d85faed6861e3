// Push/pop pairs through the lock-free queue with 1 to 8 producer threads and
// one consumer, against a mutex-guarded std::deque doing the same work.
#include "support/lock_free_queue_adapter.h"
#include "support/mutex_deque.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <thread>
#include <vector>

namespace
{

constexpr tUInt64 s_nItemsPerProducer = 20000;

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

// One iteration: every producer pushes its items while the calling thread
// pops all of them. Starting and joining the threads is left out of the
// timed part, for both queues alike: at this many items per producer it
// would take a fair share of the time.
template <typename Queue>
void PushPopPairs(benchmark::State& oState)
{
    const tUInt64 nProducers = static_cast<tUInt64>(oState.range(0));
    const tUInt64 nTotal = nProducers * s_nItemsPerProducer;
    Queue oQueue;
    tUInt64 nChecksum = 0;

    for (auto _ : oState)
    {
        oState.PauseTiming();
        std::atomic<bool> bGo{false};
        std::atomic<tUInt64> nReady{0};
        std::vector<std::thread> oProducers;
        for (tUInt64 nProducer = 0; nProducer < nProducers; ++nProducer)
        {
            oProducers.emplace_back([&oQueue, &bGo, &nReady, nProducer]() {
                nReady.fetch_add(1, std::memory_order_release);
                while (!bGo.load(std::memory_order_acquire))
                {
                }
                for (tUInt64 nItem = 0; nItem < s_nItemsPerProducer; ++nItem)
                {
                    oQueue.Push(tItem{nProducer * s_nItemsPerProducer + nItem, nullptr});
                }
            });
        }
        while (nReady.load(std::memory_order_acquire) != nProducers)
        {
        }
        oState.ResumeTiming();
        bGo.store(true, std::memory_order_release);
        tItem oItem{};
        for (tUInt64 nPopped = 0; nPopped < nTotal;)
        {
            if (oQueue.Pop(&oItem))
            {
                nChecksum += oItem.nValue;
                ++nPopped;
            }
        }
        oState.PauseTiming();
        for (std::thread& oThread : oProducers)
        {
            oThread.join();
        }
        oState.ResumeTiming();
    }
    benchmark::DoNotOptimize(nChecksum);
    oState.SetItemsProcessed(static_cast<int64_t>(oState.iterations() * nTotal));
}

} // namespace

BENCHMARK_TEMPLATE(PushPopPairs, cLockFreeQueue)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(PushPopPairs, cMutexDeque)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->UseRealTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
