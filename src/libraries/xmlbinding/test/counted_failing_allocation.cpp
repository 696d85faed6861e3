#include "counted_failing_allocation.h"

#include <cstdlib>
#include <functional>
#include <new>
#include <utility>

namespace
{

thread_local bool t_bCounting = false;
thread_local std::size_t t_aCounts[vexo_test::g_nCountedSizes + 1] = {};
thread_local bool t_bArmed = false;
thread_local bool t_bFailed = false;
thread_local std::size_t t_nSize = 0;
thread_local std::size_t t_nLeft = 0;
thread_local bool t_bStandard = true;
thread_local std::function<void()>* t_pfnStep = nullptr;
thread_local std::size_t t_nStepMinimum = 0;
thread_local bool t_bStepRun = false;

void run_step(std::size_t nSize)
{
    if (t_pfnStep == nullptr || t_bStepRun || nSize < t_nStepMinimum)
    {
        return;
    }
    t_bStepRun = true;
    (*t_pfnStep)();
}

bool refuse(std::size_t nSize)
{
    if (t_bCounting && nSize <= vexo_test::g_nCountedSizes)
    {
        ++t_aCounts[nSize];
    }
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

cCountAllocations::cCountAllocations()
{
    for (std::size_t& nCount : t_aCounts)
    {
        nCount = 0;
    }
    t_bCounting = true;
}

cCountAllocations::~cCountAllocations()
{
    t_bCounting = false;
}

std::vector<std::size_t> cCountAllocations::Counts() const
{
    return std::vector<std::size_t>(std::begin(t_aCounts), std::end(t_aCounts));
}

cFailAllocation::cFailAllocation(std::size_t nSize, std::size_t nIndex, bool bStandard)
{
    t_bStandard = bStandard;
    t_nSize = nSize;
    t_nLeft = nIndex;
    t_bFailed = false;
    t_bArmed = true;
}

cFailAllocation::~cFailAllocation()
{
    t_bArmed = false;
}

bool cFailAllocation::HasFailed() const
{
    return t_bFailed;
}

cRunAtLargeAllocation::cRunAtLargeAllocation(std::size_t nMinimum, std::function<void()> fnStep)
    : m_fnStep(std::move(fnStep))
{
    t_nStepMinimum = nMinimum;
    t_bStepRun = false;
    t_pfnStep = &m_fnStep;
}

cRunAtLargeAllocation::~cRunAtLargeAllocation()
{
    t_pfnStep = nullptr;
}

bool cRunAtLargeAllocation::HasRun() const
{
    return t_bStepRun;
}

} // namespace vexo_test

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t nSize)
{
    run_step(nSize);
    if (refuse(nSize))
    {
        if (!t_bStandard)
        {
            throw vexo_test::tNonStandardFailure();
        }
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
