// Counts the throwing allocations of the calling thread by size, and makes
// a chosen one throw std::bad_alloc. The program that links
// counted_failing_allocation.cpp replaces operator new and delete.
#ifndef VEXOXMLBINDING_TEST_COUNTED_FAILING_ALLOCATION_H
#define VEXOXMLBINDING_TEST_COUNTED_FAILING_ALLOCATION_H

#include <cstddef>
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

/// While it lives, allocation number @p nIndex (from 0) of exactly @p nSize
/// bytes of this thread throws.
class cFailAllocation
{
public:
    cFailAllocation(std::size_t nSize, std::size_t nIndex);
    ~cFailAllocation();
    cFailAllocation(const cFailAllocation&) = delete;
    cFailAllocation& operator=(const cFailAllocation&) = delete;

    bool HasFailed() const;
};

} // namespace vexo_test

#endif // VEXOXMLBINDING_TEST_COUNTED_FAILING_ALLOCATION_H
