// Sample-log entries added to the lock-free entry list from 1, 4 and 16
// threads at once, with 0 and 64 bytes of additional data, with the
// allocations per entry; against a std::vector of the same entries behind
// a std::mutex. One thread empties the list now and then in both, so the
// entries held stay few.
#include "support/allocation_counter.h"

#include <vexostreaming3/samplelogentrylist.h>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <mutex>
#include <vector>

namespace
{

using vexo::streaming::ant::cSampleLogEntry;
using vexo::streaming::ant::cSampleLogEntryLockFreeList;
using vexo::streaming::ant::ISampleLog;
using vexo::streaming::ant::tSampleLogEntry;

constexpr int s_nEntriesPerRound = 64;
// Thread 0 clears after 16 of its own rounds, which is 16 * 64 = 1024 entries added by that
// thread. With 16 threads at a similar pace the list holds roughly 16384 entries by then.
constexpr int s_nRoundsPerClear = 16;

const tUInt8 s_aData[64] = {1, 2, 3};

// The entry points at the static array and does not own it. With a size of 0 the pointer is null
// as well, so pointer and size agree. szData must not exceed the 64 bytes of s_aData.
tSampleLogEntry entry(int nThread, int nIndex, tSize szData)
{
    return tSampleLogEntry{
        ISampleLog::MSLEE_WriteEvent,    7,     nThread, 1, static_cast<tTimeStamp>(nIndex),
        szData != 0 ? s_aData : nullptr, szData};
}

class cMutexVectorList
{
public:
    tResult AddEntry(const tSampleLogEntry& sEntry)
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        // The stored entry is constructed in place while the mutex is held, so whatever its
        // constructor costs also lengthens the time other threads wait.
        m_vecEntries.emplace_back(sEntry);
        return ERR_NOERROR;
    }
    tResult Clear()
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        // clear() destroys the entries but keeps the vector's capacity, so after the first rounds
        // the vector itself seldom has to grow.
        m_vecEntries.clear();
        return ERR_NOERROR;
    }

private:
    std::mutex m_oMutex;
    std::vector<cSampleLogEntry> m_vecEntries;
};

// One static list per type, shared by all threads and by all runs of that benchmark. The language
// makes its first construction thread-safe, so threads may arrive here together.
template <typename LIST>
LIST& shared_list()
{
    static LIST s_oList;
    return s_oList;
}

template <typename LIST>
void AddEntries(benchmark::State& oState)
{
    LIST& oList = shared_list<LIST>();
    const tSize szData = static_cast<tSize>(oState.range(0));
    bench_support::reset_allocations();
    tInt64 nRounds = 0;
    {
        // The inner block ends the counting scope before the counters are filled in below, as that
        // reporting work does not belong to the entries.
        bench_support::cCountingScope oCounting;
        for (auto _ : oState)
        {
            for (int nEntry = 0; nEntry < s_nEntriesPerRound; ++nEntry)
            {
                benchmark::DoNotOptimize(
                    oList.AddEntry(entry(oState.thread_index(), nEntry, szData)));
            }
            // The short circuit means that only thread 0 counts rounds and clears, at its rounds
            // 16, 32 and so on. The other threads keep adding meanwhile.
            if (oState.thread_index() == 0 && ++nRounds % s_nRoundsPerClear == 0)
            {
                oList.Clear();
            }
        }
    }
    // iterations() is the count of this thread alone, and the library adds up the items of the
    // threads. Ten iterations give 640 entries for each thread.
    const double dEntries = static_cast<double>(oState.iterations()) * s_nEntriesPerRound;
    oState.SetItemsProcessed(static_cast<tInt64>(dEntries));
    // kAvgThreads divides the sum of the threads' values by their number, so the result stays a
    // figure per entry at 16 threads.
    oState.counters["allocs_per_entry"] =
        benchmark::Counter(static_cast<double>(bench_support::allocations()) / dEntries,
                           benchmark::Counter::kAvgThreads);
    // The threads meet at a barrier when the loop ends, so nobody is adding any more. Emptying the
    // shared list here keeps leftovers out of the next run.
    if (oState.thread_index() == 0)
    {
        oList.Clear();
    }
}

void BM_SampleLogLockFreeListAddEntry(benchmark::State& oState)
{
    AddEntries<cSampleLogEntryLockFreeList>(oState);
}

void BM_MutexVectorAddEntry(benchmark::State& oState)
{
    AddEntries<cMutexVectorList>(oState);
}

void configure(benchmark::internal::Benchmark* pBenchmark)
{
    // Two data sizes and three thread counts give six runs. Wall time is used so that the rates
    // reflect how the threads hold each other up.
    pBenchmark->Arg(0)->Arg(64)->Threads(1)->Threads(4)->Threads(16)->UseRealTime();
    if (std::getenv("VEXO_BENCH_SMOKE") != nullptr)
    {
        // Eight rounds are fewer than s_nRoundsPerClear, so in such a run the list is emptied only
        // after the loop.
        pBenchmark->Iterations(8);
    }
}

} // namespace

BENCHMARK(BM_SampleLogLockFreeListAddEntry)->Apply(configure);
BENCHMARK(BM_MutexVectorAddEntry)->Apply(configure);

BENCHMARK_MAIN();
