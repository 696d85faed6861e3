#include "failing_throwing_allocation.h"

#include <cstdlib>
#include <new>

namespace
{

// Per thread, so that threads of the test framework are not affected.
thread_local std::size_t t_nSize = 0;
thread_local std::size_t t_nLeft = 0;
thread_local bool t_bArmed = false;
thread_local bool t_bFailed = false;

/// True when this allocation is the one to refuse.
bool refuse_this_allocation(std::size_t nSize)
{
    if (!t_bArmed || nSize != t_nSize)
    {
        return false;
    }
    if (t_nLeft > 0)
    {
        --t_nLeft;
        return false;
    }
    t_bArmed = false;
    t_bFailed = true;
    return true;
}

} // namespace

namespace vexo_test
{

cFailThrowingAllocation::cFailThrowingAllocation(std::size_t nSize, std::size_t nIndex)
{
    t_nSize = nSize;
    t_nLeft = nIndex;
    t_bArmed = true;
    t_bFailed = false;
}

cFailThrowingAllocation::~cFailThrowingAllocation()
{
    t_bArmed = false;
}

bool cFailThrowingAllocation::HasFailed() const
{
    return t_bFailed;
}

} // namespace vexo_test

// Plain allocations through malloc. GCC, seeing such a pair inlined, takes
// it for a mismatch.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
// The non-throwing form and the releases are replaced too, so that every
// allocation is released by the matching form of this file.
void* operator new(std::size_t nSize)
{
    if (refuse_this_allocation(nSize))
    {
        throw std::bad_alloc();
    }
    void* pMemory = std::malloc(nSize != 0 ? nSize : 1);
    if (pMemory == nullptr)
    {
        throw std::bad_alloc();
    }
    return pMemory;
}

void* operator new(std::size_t nSize, const std::nothrow_t&) noexcept
{
    try
    {
        return ::operator new(nSize);
    }
    catch (...)
    {
        return nullptr;
    }
}

// The forms for over-aligned types (queue nodes that fill lines of their own).
void* operator new(std::size_t nSize, std::align_val_t eAlign)
{
    if (refuse_this_allocation(nSize))
    {
        throw std::bad_alloc();
    }
    const std::size_t nAlign = static_cast<std::size_t>(eAlign);
    void* pMemory = std::aligned_alloc(nAlign, (nSize + nAlign - 1) / nAlign * nAlign);
    if (pMemory == nullptr)
    {
        throw std::bad_alloc();
    }
    return pMemory;
}

void* operator new(std::size_t nSize, std::align_val_t eAlign, const std::nothrow_t&) noexcept
{
    try
    {
        return ::operator new(nSize, eAlign);
    }
    catch (...)
    {
        return nullptr;
    }
}

void operator delete(void* pMemory, std::align_val_t) noexcept
{
    std::free(pMemory);
}

void operator delete(void* pMemory, std::size_t, std::align_val_t) noexcept
{
    std::free(pMemory);
}

void operator delete(void* pMemory, std::align_val_t, const std::nothrow_t&) noexcept
{
    std::free(pMemory);
}

void operator delete(void* pMemory) noexcept
{
    std::free(pMemory);
}

void operator delete(void* pMemory, std::size_t) noexcept
{
    std::free(pMemory);
}

void operator delete(void* pMemory, const std::nothrow_t&) noexcept
{
    std::free(pMemory);
}
