// Makes one chosen non-throwing allocation (new (std::nothrow), the form
// that objects, counters and memory blocks use) of the calling thread fail,
// so that the paths for exhausted memory run. The program that links
// failing_allocation.cpp replaces the non-throwing operators new.
#ifndef VEXOSTREAMING3_TEST_FAILING_ALLOCATION_H
#define VEXOSTREAMING3_TEST_FAILING_ALLOCATION_H

#include <cstddef>

namespace vexo_test
{

/**
 * While it lives, the non-throwing allocation number @p nIndex (0 is the
 * next one) of this thread and the @p nCount - 1 after it return null; the
 * others succeed.
 */
class cFailNothrowAllocation
{
public:
    explicit cFailNothrowAllocation(std::size_t nIndex, std::size_t nCount = 1);
    ~cFailNothrowAllocation();

    cFailNothrowAllocation(const cFailNothrowAllocation&) = delete;
    cFailNothrowAllocation& operator=(const cFailNothrowAllocation&) = delete;

    /// Whether a chosen allocation has been refused.
    bool HasFailed() const;
};

/// Non-throwing allocations of this thread so far.
std::size_t nothrow_allocation_count();

} // namespace vexo_test

#endif // VEXOSTREAMING3_TEST_FAILING_ALLOCATION_H
