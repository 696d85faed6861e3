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
// never counted.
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

} // namespace bench_support

#endif // VEXO_BENCH_SUPPORT_ALLOCATION_COUNTER_H
