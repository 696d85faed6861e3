#include "handed_back_blocks.h"

#include <vexo_util/core/types.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <new>
#include <thread>

#if defined(__SANITIZE_ADDRESS__)
#define VEXO_BLOCKS_FREED_AT_ONCE 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VEXO_BLOCKS_FREED_AT_ONCE 1
#endif
#endif

namespace vexo
{
namespace streaming
{
namespace private_implementations
{

namespace
{

/// In front of every block: its maker, the link while it waits, and the
/// memory of operator new that holds header and block.
struct alignas(std::max_align_t) tBlockHeader
{
    std::thread::id oMaker;
    tBlockHeader* pNext;
    tVoid* pMemory;
};

static_assert(sizeof(tBlockHeader) % alignof(std::max_align_t) == 0, "the header keeps the block aligned");

std::atomic<tBlockHeader*> g_pWaiting{nullptr};

/// Frees the blocks released on other threads so far.
tVoid free_waiting_blocks() noexcept
{
    if (g_pWaiting.load(std::memory_order_relaxed) == nullptr)
    {
        return;
    }
    tBlockHeader* pHeader = g_pWaiting.exchange(nullptr, std::memory_order_acquire);
    while (pHeader != nullptr)
    {
        tBlockHeader* pNext = pHeader->pNext;
        ::operator delete(pHeader->pMemory);
        pHeader = pNext;
    }
}

} // namespace

void* allocate_handed_back_block(std::size_t szSize, std::size_t szAlign) noexcept
{
    // What operator new aligns already costs no room.
    const std::size_t szSlack = szAlign > alignof(std::max_align_t) ? szAlign - alignof(std::max_align_t) : 0;
    if (szSize > static_cast<std::size_t>(-1) - sizeof(tBlockHeader) - szSlack)
    {
        return nullptr;
    }
    free_waiting_blocks();
    void* pMemory = ::operator new(sizeof(tBlockHeader) + szSlack + szSize, std::nothrow);
    if (pMemory == nullptr)
    {
        return nullptr;
    }
    const std::uintptr_t nFirst = reinterpret_cast<std::uintptr_t>(pMemory) + sizeof(tBlockHeader);
    const std::uintptr_t nBlock = szSlack == 0 ? nFirst : (nFirst + szAlign - 1) & ~(szAlign - 1);
    tBlockHeader* pHeader = reinterpret_cast<tBlockHeader*>(nBlock) - 1;
    new (pHeader) tBlockHeader{std::this_thread::get_id(), nullptr, pMemory};
    return pHeader + 1;
}

void release_handed_back_block(void* pBlock) noexcept
{
    if (pBlock == nullptr)
    {
        return;
    }
    tBlockHeader* pHeader = static_cast<tBlockHeader*>(pBlock) - 1;
#ifndef VEXO_BLOCKS_FREED_AT_ONCE
    if (pHeader->oMaker != std::this_thread::get_id())
    {
        pHeader->pNext = g_pWaiting.load(std::memory_order_relaxed);
        while (!g_pWaiting.compare_exchange_weak(pHeader->pNext, pHeader, std::memory_order_release,
                                                 std::memory_order_relaxed))
        {
        }
        return;
    }
#endif
    ::operator delete(pHeader->pMemory);
}

} // namespace private_implementations
} // namespace streaming
} // namespace vexo
