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

#if defined(__x86_64__) && defined(__GLIBC__) && defined(__has_builtin)
#if __has_builtin(__builtin_thread_pointer)
#define VEXO_MAKER_BY_THREAD_POINTER 1
#endif
#endif

#ifdef VEXO_MAKER_BY_THREAD_POINTER
/// The calling thread, for a block's maker: its thread pointer, which glibc
/// hands out as its pthread_t too, read in one instruction instead of a
/// call. Distinct among live threads, reused as a pthread_t is.
typedef const tVoid* tMaker;
inline tMaker this_maker() noexcept
{
    return __builtin_thread_pointer();
}
#else
typedef std::thread::id tMaker;
inline tMaker this_maker() noexcept
{
    return std::this_thread::get_id();
}
#endif

/// In front of every block: its maker, the memory of operator new that
/// holds header and block, the link while it waits, and the bytes of that
/// memory behind one header (the block and the slack that aligns it).
struct alignas(std::max_align_t) tBlockHeader
{
    tMaker oMaker;
    tVoid* pMemory;
    tBlockHeader* pNext;
    /// 0 for a block that is never kept.
    std::size_t szRoom;
};

static_assert(sizeof(tBlockHeader) % alignof(std::max_align_t) == 0, "the header keeps the block aligned");

/// The list of blocks released on other threads than their makers'; every
/// such release changes it.
alignas(64) std::atomic<tBlockHeader*> g_pWaiting{nullptr};
/// Whether any block was ever released so: from then on blocks are made so
/// that they can be kept, and each allocation looks for a kept one. Until
/// then an allocation costs no more than operator new. Set once, so it
/// stays in every core's cache; on a line apart from the list's.
alignas(64) std::atomic<bool> g_bKeeping{false};

/// Blocks of up to s_szKeptLargest bytes come in sizes rounded up to
/// s_szKeptStep bytes (operator new rounds as much), one list per size; a
/// thread keeps up to s_szKeptBytes of the blocks released elsewhere for
/// its next allocations instead of freeing and allocating them again.
constexpr std::size_t s_szKeptStep = alignof(std::max_align_t);
constexpr std::size_t s_szKeptLargest = 1024;
constexpr std::size_t s_nKeptSizes = s_szKeptLargest / s_szKeptStep;
constexpr std::size_t s_szKeptBytes = 1024 * 1024;

/// A thread's kept blocks; trivial, so that it outlives every destructor of
/// the thread's objects (bGone: the thread ends, nothing more is kept).
struct tKeptBlocks
{
    tBlockHeader* aFirst[s_nKeptSizes];
    std::size_t szBytes;
    bool bGone;
};

thread_local tKeptBlocks t_sKept{};

tVoid free_block(tBlockHeader* pHeader) noexcept
{
    ::operator delete(pHeader->pMemory);
}

/// Frees the thread's kept blocks when it ends.
struct tKeptBlocksRelease
{
    ~tKeptBlocksRelease()
    {
        t_sKept.bGone = true;
        for (tBlockHeader*& pFirst : t_sKept.aFirst)
        {
            while (pFirst != nullptr)
            {
                tBlockHeader* pNext = pFirst->pNext;
                free_block(pFirst);
                pFirst = pNext;
            }
        }
        t_sKept.szBytes = 0;
    }
};

/// The list of blocks with @p szRoom bytes behind their memory's first
/// header; null for a size that is not kept.
tBlockHeader** kept_list(std::size_t szRoom) noexcept
{
    if (szRoom == 0 || szRoom > s_szKeptLargest || szRoom % s_szKeptStep != 0)
    {
        return nullptr;
    }
    return &t_sKept.aFirst[szRoom / s_szKeptStep - 1];
}

/// Takes the blocks released on other threads so far: each fitting one is
/// kept while there is room, the others are freed.
tVoid take_waiting_blocks() noexcept
{
    tBlockHeader* pHeader = g_pWaiting.exchange(nullptr, std::memory_order_acquire);
    if (pHeader == nullptr)
    {
        return;
    }
    if (t_sKept.szBytes == 0 && !t_sKept.bGone)
    {
        // Its first use registers the release at the thread's end.
        static thread_local tKeptBlocksRelease s_oRelease;
        (void)s_oRelease;
    }
    while (pHeader != nullptr)
    {
        tBlockHeader* pNext = pHeader->pNext;
        tBlockHeader** ppList = kept_list(pHeader->szRoom);
        if (ppList != nullptr && t_sKept.szBytes + pHeader->szRoom <= s_szKeptBytes && !t_sKept.bGone)
        {
            pHeader->pNext = *ppList;
            *ppList = pHeader;
            t_sKept.szBytes += pHeader->szRoom;
        }
        else
        {
            free_block(pHeader);
        }
        pHeader = pNext;
    }
}

/// Fetches the lines of the kept block at @p pHeader with @p szRoom bytes
/// behind it for a write: its last writer was most likely the thread that
/// released it, on another core, and the next allocation of its size
/// writes it all (a hint only).
inline tVoid fetch_for_write(const tBlockHeader* pHeader, std::size_t szRoom) noexcept
{
    const char* pLine = reinterpret_cast<const char*>(pHeader);
    const char* const pEnd = pLine + sizeof(tBlockHeader) + szRoom;
    for (; pLine < pEnd; pLine += 64)
    {
#if defined(__x86_64__) || defined(__i386__)
        // A hint NOP where the processor lacks it.
        __asm__ __volatile__("prefetchw %0" : : "m"(*pLine));
#else
        __builtin_prefetch(pLine, 1);
#endif
    }
}

/// The memory of a kept block with @p szRoom bytes behind its header, taken
/// off its list; null when none is kept. The next one of the list is
/// fetched meanwhile.
inline void* take_kept(std::size_t szRoom) noexcept
{
    tBlockHeader** ppList = kept_list(szRoom);
    if (ppList == nullptr)
    {
        return nullptr;
    }
    tBlockHeader* pKept = *ppList;
    if (pKept == nullptr)
    {
        return nullptr;
    }
    tBlockHeader* pNext = pKept->pNext;
    *ppList = pNext;
    t_sKept.szBytes -= szRoom;
    if (pNext != nullptr)
    {
        fetch_for_write(pNext, szRoom);
    }
    return pKept->pMemory;
}

/// An allocation once blocks were released elsewhere: a kept block of the
/// room, rounded up; when none is kept, the waiting ones are taken first;
/// else a new one of that room, so that it can be kept in turn. The list
/// of waiting blocks, which releasing threads change all the time, is
/// looked at only when the thread's own kept blocks of the size ran out.
__attribute__((noinline)) void* allocate_keeping(std::size_t szSize, std::size_t szSlack, std::size_t szAlign) noexcept
{
    // The bytes behind the first header, slack and block; 0 stays 0, which
    // is never kept.
    const std::size_t szRoom = (szSlack + szSize + s_szKeptStep - 1) & ~(s_szKeptStep - 1);
    void* pMemory = t_sKept.szBytes != 0 ? take_kept(szRoom) : nullptr;
    if (pMemory == nullptr)
    {
        if (g_pWaiting.load(std::memory_order_relaxed) != nullptr)
        {
            take_waiting_blocks();
            if (t_sKept.szBytes != 0)
            {
                pMemory = take_kept(szRoom);
            }
        }
        if (pMemory == nullptr)
        {
            pMemory = ::operator new(sizeof(tBlockHeader) + szRoom, std::nothrow);
            if (pMemory == nullptr)
            {
                return nullptr;
            }
        }
    }
    // A kept block's memory has the same room: the block is placed anew for
    // this alignment.
    const std::uintptr_t nFirst = reinterpret_cast<std::uintptr_t>(pMemory) + sizeof(tBlockHeader);
    const std::uintptr_t nBlock = szSlack == 0 ? nFirst : (nFirst + szAlign - 1) & ~(szAlign - 1);
    tBlockHeader* pHeader = reinterpret_cast<tBlockHeader*>(nBlock) - 1;
    new (pHeader) tBlockHeader{this_maker(), pMemory, nullptr, szRoom};
    return pHeader + 1;
}

} // namespace

void* allocate_handed_back_block(std::size_t szSize, std::size_t szAlign) noexcept
{
    // What operator new aligns already costs no room.
    const std::size_t szSlack = szAlign > alignof(std::max_align_t) ? szAlign - alignof(std::max_align_t) : 0;
    if (szSize > static_cast<std::size_t>(-1) - sizeof(tBlockHeader) - szSlack - s_szKeptStep)
    {
        return nullptr;
    }
    if (g_bKeeping.load(std::memory_order_relaxed))
    {
        return allocate_keeping(szSize, szSlack, szAlign);
    }
    void* pMemory = ::operator new(sizeof(tBlockHeader) + szSlack + szSize, std::nothrow);
    if (pMemory == nullptr)
    {
        return nullptr;
    }
    const std::uintptr_t nFirst = reinterpret_cast<std::uintptr_t>(pMemory) + sizeof(tBlockHeader);
    const std::uintptr_t nBlock = szSlack == 0 ? nFirst : (nFirst + szAlign - 1) & ~(szAlign - 1);
    tBlockHeader* pHeader = reinterpret_cast<tBlockHeader*>(nBlock) - 1;
    // Made before any block was released elsewhere: its room is not
    // rounded, and it is not kept.
    new (pHeader) tBlockHeader{this_maker(), pMemory, nullptr, 0};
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
    if (pHeader->oMaker != this_maker())
    {
        // Set once, before the first block waits.
        if (!g_bKeeping.load(std::memory_order_relaxed))
        {
            g_bKeeping.store(true, std::memory_order_relaxed);
        }
        tBlockHeader* pFirst = g_pWaiting.load(std::memory_order_relaxed);
        do
        {
            pHeader->pNext = pFirst;
        } while (!g_pWaiting.compare_exchange_weak(pFirst, pHeader, std::memory_order_release,
                                                   std::memory_order_relaxed));
        return;
    }
#endif
    free_block(pHeader);
}

} // namespace private_implementations
} // namespace streaming
} // namespace vexo
