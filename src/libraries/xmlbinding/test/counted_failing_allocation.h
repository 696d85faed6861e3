// Counts the throwing allocations of the calling thread by size, makes a
// chosen one throw (std::bad_alloc, or an exception of no standard type),
// and runs a step at the first large one. The program that links
// counted_failing_allocation.cpp replaces operator new and delete.
#ifndef VEXOXMLBINDING_TEST_COUNTED_FAILING_ALLOCATION_H
#define VEXOXMLBINDING_TEST_COUNTED_FAILING_ALLOCATION_H

#include <cstddef>
#include <functional>
#include <vector>

namespace vexo_test
{

/// Allocations of at most this many bytes are counted.
constexpr std::size_t g_nCountedSizes = 1024;

/// While it lives, counts this thread's allocations per size.
class cCountAllocations
{
public:
    cCountAllocations();
    ~cCountAllocations();
    cCountAllocations(const cCountAllocations&) = delete;
    cCountAllocations& operator=(const cCountAllocations&) = delete;

    /// Index: the size in bytes.
    std::vector<std::size_t> Counts() const;
};

/// What a failing allocation throws besides std::bad_alloc.
struct tNonStandardFailure
{
};

/// While it lives, allocation number @p nIndex (from 0) of exactly @p nSize
/// bytes of this thread throws std::bad_alloc, or tNonStandardFailure when
/// @p bStandard is false.
class cFailAllocation
{
public:
    cFailAllocation(std::size_t nSize, std::size_t nIndex, bool bStandard = true);
    ~cFailAllocation();
    cFailAllocation(const cFailAllocation&) = delete;
    cFailAllocation& operator=(const cFailAllocation&) = delete;

    bool HasFailed() const;
};

/// While it lives, the first allocation of at least @p nMinimum bytes of this
/// thread runs @p fnStep first (once; its own allocations are not watched).
class cRunAtLargeAllocation
{
public:
    cRunAtLargeAllocation(std::size_t nMinimum, std::function<void()> fnStep);
    ~cRunAtLargeAllocation();
    cRunAtLargeAllocation(const cRunAtLargeAllocation&) = delete;
    cRunAtLargeAllocation& operator=(const cRunAtLargeAllocation&) = delete;

    bool HasRun() const;

private:
    std::function<void()> m_fnStep;
};

} // namespace vexo_test

#endif // VEXOXMLBINDING_TEST_COUNTED_FAILING_ALLOCATION_H
