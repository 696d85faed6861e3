/*
 * Replaces the global operator new and delete so that the heap use of a benchmark thread can be
 * measured. The plain forms pass through two helpers, which update thread-local counters only
 * while a scope object has set the matching flag on that thread. Counting and peak tracking have
 * separate flags, so either can run without the other.
 */
#include "allocation_counter.h"

#include <malloc.h>

#include <cstdlib>
#include <new>

namespace
{

thread_local bool t_bCounting = false;
thread_local std::uint64_t t_nAllocations = 0;
thread_local bool t_bTracking = false;
// Goes below zero when a tracked thread frees blocks it got before the scope began.
thread_local std::int64_t t_nBytesInUse = 0;
thread_local std::int64_t t_nPeakBytes = 0;

void* counted_allocation(std::size_t nSize)
{
    if (t_bCounting)
    {
        ++t_nAllocations;
    }
    // malloc(0) may return null, which operator new would report as bad_alloc.
    void* pMemory = std::malloc(nSize != 0 ? nSize : 1);
    if (t_bTracking && pMemory != nullptr)
    {
        t_nBytesInUse += static_cast<std::int64_t>(malloc_usable_size(pMemory));
        // Usable sizes of +96, -96, +48 leave 48 in use and the peak at 96.
        if (t_nBytesInUse > t_nPeakBytes)
        {
            t_nPeakBytes = t_nBytesInUse;
        }
    }
    return pMemory;
}

// Out of line: a free that the compiler sees next to an inlined operator new
// draws a false mismatched-allocation warning.
[[gnu::noinline]] void counted_release(void* pMemory) noexcept
{
    if (t_bTracking && pMemory != nullptr)
    {
        // The size must be read before free, while the block is still valid.
        t_nBytesInUse -= static_cast<std::int64_t>(malloc_usable_size(pMemory));
    }
    std::free(pMemory);
}

} // namespace

namespace bench_support
{

std::uint64_t allocations()
{
    return t_nAllocations;
}

void reset_allocations()
{
    t_nAllocations = 0;
}

cCountingScope::cCountingScope()
{
    t_bCounting = true;
}

cCountingScope::~cCountingScope()
{
    // A flag, not a depth: closing an inner scope also stops counting for the outer one.
    t_bCounting = false;
}

cHeapPeakScope::cHeapPeakScope()
{
    t_nBytesInUse = 0;
    t_nPeakBytes = 0;
    t_bTracking = true;
}

cHeapPeakScope::~cHeapPeakScope()
{
    t_bTracking = false;
}

std::int64_t cHeapPeakScope::PeakBytes() const
{
    return t_nPeakBytes;
}

} // namespace bench_support

// Every plain form allocates with malloc and frees with free, so the pairs
// stay matched whichever form a library uses.
void* operator new(std::size_t nSize)
{
    void* pMemory = counted_allocation(nSize);
    if (pMemory == nullptr)
    {
        throw std::bad_alloc();
    }
    return pMemory;
}

void* operator new[](std::size_t nSize)
{
    return operator new(nSize);
}

void* operator new(std::size_t nSize, const std::nothrow_t&) noexcept
{
    return counted_allocation(nSize);
}

void* operator new[](std::size_t nSize, const std::nothrow_t&) noexcept
{
    return counted_allocation(nSize);
}

void operator delete(void* pMemory) noexcept
{
    counted_release(pMemory);
}

void operator delete[](void* pMemory) noexcept
{
    counted_release(pMemory);
}

void operator delete(void* pMemory, std::size_t) noexcept
{
    counted_release(pMemory);
}

void operator delete[](void* pMemory, std::size_t) noexcept
{
    counted_release(pMemory);
}

void operator delete(void* pMemory, const std::nothrow_t&) noexcept
{
    counted_release(pMemory);
}

void operator delete[](void* pMemory, const std::nothrow_t&) noexcept
{
    counted_release(pMemory);
}
