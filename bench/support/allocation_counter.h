// Counting the heap allocations of one benchmark thread: a program that
// links allocation_counter.cpp gets operator new replaced by a form that
// counts while a counting scope is open on the calling thread.
//
//     bench_support::reset_allocations();
//     for (auto _ : oState)
//     {
//         bench_support::cCountingScope oCounting;
//         ...
//     }
//     const std::uint64_t nAllocations = bench_support::allocations();
//
// Thread-local: no atomics, and the benchmark library's own threads are
// never counted. A peak scope also follows the heap bytes in use on its
// thread (allocations minus frees, by usable size) and keeps their peak
// above the level at its start.
//
//     bench_support::cHeapPeakScope oPeak;
//     ... work ...
//     oState.counters["peak_bytes"] = static_cast<double>(oPeak.PeakBytes());
#ifndef VEXO_BENCH_SUPPORT_ALLOCATION_COUNTER_H
#define VEXO_BENCH_SUPPORT_ALLOCATION_COUNTER_H

#include <cstdint>

namespace bench_support
{

/// Allocations counted on this thread since the last reset.
std::uint64_t allocations();
void reset_allocations();

/// Counts the allocations of its lifetime on this thread.
class cCountingScope
{
public:
    cCountingScope();
    ~cCountingScope();
    cCountingScope(const cCountingScope&) = delete;
    cCountingScope& operator=(const cCountingScope&) = delete;
};

/// Follows the bytes in use on this thread for its lifetime; one at a time.
class cHeapPeakScope
{
public:
    cHeapPeakScope();
    ~cHeapPeakScope();
    cHeapPeakScope(const cHeapPeakScope&) = delete;
    cHeapPeakScope& operator=(const cHeapPeakScope&) = delete;

    /// The highest level of bytes in use above the start so far.
    std::int64_t PeakBytes() const;
};

} // namespace bench_support

#endif // VEXO_BENCH_SUPPORT_ALLOCATION_COUNTER_H
