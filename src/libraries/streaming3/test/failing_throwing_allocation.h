// Makes chosen throwing allocations (plain or aligned operator new, the
// forms that queue nodes use) of the calling thread throw std::bad_alloc,
// so that the paths for a node that cannot be had run. The program that
// links failing_throwing_allocation.cpp replaces those operators new and
// delete.
#ifndef VEXOSTREAMING3_TEST_FAILING_THROWING_ALLOCATION_H
#define VEXOSTREAMING3_TEST_FAILING_THROWING_ALLOCATION_H

#include <cstddef>

namespace vexo_test
{

/**
 * While it lives, the throwing allocation of exactly @p nSize bytes number
 * @p nIndex (0 is the next one of that size) of this thread throws; the
 * others succeed.
 */
class cFailThrowingAllocation
{
public:
    cFailThrowingAllocation(std::size_t nSize, std::size_t nIndex);
    ~cFailThrowingAllocation();

    cFailThrowingAllocation(const cFailThrowingAllocation&) = delete;
    cFailThrowingAllocation& operator=(const cFailThrowingAllocation&) = delete;

    /// Whether the chosen allocation has been refused.
    bool HasFailed() const;
};

} // namespace vexo_test

#endif // VEXOSTREAMING3_TEST_FAILING_THROWING_ALLOCATION_H
