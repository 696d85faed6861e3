#include "failing_allocation.h"

#include <new>

namespace
{

// Per thread, so that threads of the test framework are not affected.
thread_local std::size_t t_nAllocations = 0;
thread_local std::size_t t_nFailAt = 0;
thread_local std::size_t t_nFailEnd = 0;
thread_local bool t_bArmed = false;
thread_local bool t_bFailed = false;

/// True when this allocation is one to refuse.
bool refuse_this_allocation()
{
    const std::size_t nThis = t_nAllocations++;
    if (t_bArmed && nThis >= t_nFailAt && nThis < t_nFailEnd)
    {
        t_bArmed = nThis + 1 < t_nFailEnd;
        t_bFailed = true;
        return true;
    }
    return false;
}

} // namespace

namespace vexo_test
{

cFailNothrowAllocation::cFailNothrowAllocation(std::size_t nIndex, std::size_t nCount)
{
    t_nFailAt = t_nAllocations + nIndex;
    t_nFailEnd = t_nFailAt + nCount;
    t_bArmed = true;
    t_bFailed = false;
}

cFailNothrowAllocation::~cFailNothrowAllocation()
{
    t_bArmed = false;
}

bool cFailNothrowAllocation::HasFailed() const
{
    return t_bFailed;
}

std::size_t nothrow_allocation_count()
{
    return t_nAllocations;
}

} // namespace vexo_test

// The replacements allocate through the throwing forms, so that every
// allocation is still released by the matching operator delete.
void* operator new(std::size_t nSize, const std::nothrow_t&) noexcept
{
    if (refuse_this_allocation())
    {
        return nullptr;
    }
    try
    {
        return ::operator new(nSize);
    }
    catch (...)
    {
        return nullptr;
    }
}

void* operator new[](std::size_t nSize, const std::nothrow_t&) noexcept
{
    if (refuse_this_allocation())
    {
        return nullptr;
    }
    try
    {
        return ::operator new[](nSize);
    }
    catch (...)
    {
        return nullptr;
    }
}
