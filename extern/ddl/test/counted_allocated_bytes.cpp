/*
 * Replaces the global operator new and delete so that the bytes requested on one thread can be
 * summed while a cCountAllocatedBytes lives. The new forms go through Allocate, which adds to a
 * thread-local sum while counting is on; the delete forms just free. The constructor zeroes the
 * sum and the destructor ends counting, so two counters on one thread share this state and must
 * not overlap.
 */
#include "counted_allocated_bytes.h"

#include <cstdlib>
#include <new>

namespace
{

thread_local bool t_bCounting = false;
thread_local std::size_t t_nBytes = 0;

void* Allocate(std::size_t nSize)
{
    if (t_bCounting)
    {
        t_nBytes += nSize;
    }
    // malloc(0) may return null, which would look like a failure here, so a request for 0 bytes
    // asks for 1 while the sum still grows by 0.
    void* pMemory = std::malloc(nSize != 0 ? nSize : 1);
    if (pMemory == nullptr)
    {
        throw std::bad_alloc();
    }
    return pMemory;
}

} // namespace

namespace vexo_ddl_test
{

cCountAllocatedBytes::cCountAllocatedBytes()
{
    t_nBytes = 0;
    t_bCounting = true;
}

cCountAllocatedBytes::~cCountAllocatedBytes()
{
    t_bCounting = false;
}

std::size_t cCountAllocatedBytes::Bytes() const
{
    return t_nBytes;
}

} // namespace vexo_ddl_test

void* operator new(std::size_t nSize)
{
    return Allocate(nSize);
}

void* operator new[](std::size_t nSize)
{
    return Allocate(nSize);
}

void* operator new(std::size_t nSize, const std::nothrow_t&) noexcept
{
    try
    {
        return Allocate(nSize);
    }
    catch (const std::bad_alloc&)
    {
        return nullptr;
    }
}

void* operator new[](std::size_t nSize, const std::nothrow_t&) noexcept
{
    try
    {
        return Allocate(nSize);
    }
    catch (const std::bad_alloc&)
    {
        return nullptr;
    }
}

void operator delete(void* pMemory) noexcept
{
    std::free(pMemory);
}

void operator delete[](void* pMemory) noexcept
{
    std::free(pMemory);
}

void operator delete(void* pMemory, std::size_t) noexcept
{
    std::free(pMemory);
}

void operator delete[](void* pMemory, std::size_t) noexcept
{
    std::free(pMemory);
}
