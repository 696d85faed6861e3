// State split by processor, so that threads busy at the same time write to
// cache lines of their own: a shard table picks its entry by the number of
// the processor the calling thread runs on, modulo its size. Threads on
// different processors land in different shards while the table has at
// least as many entries as the machine has processors; a thread that moves
// on meanwhile, or two threads that share a shard, still work, they only
// meet on its lock. Each thread also has an index of its own, drawn at its
// first call, which tells whether it holds a lock already.
//
//   struct alignas(vexo_util::s_szCacheLine) tShard { vexo_util::cSpinLock oLock; ... };
//   tShard aShards[32];
//   tShard& oMine = aShards[vexo_util::shard_index() % 32];
//   std::lock_guard<vexo_util::cSpinLock> oLock(oMine.oLock);
#ifndef VEXO_UTIL_CORE_THREAD_SHARD_H
#define VEXO_UTIL_CORE_THREAD_SHARD_H

#include <vexo_util/core/types.h>

#include <atomic>
#include <cstddef>
#include <thread>

#ifdef __linux__
#include <sched.h>
#endif

namespace vexo_util
{

/// The width that keeps two shards off one cache line.
constexpr std::size_t s_szCacheLine = 64;

/// This thread's index, drawn at its first call: never 0, never changes,
/// and no other running thread has it.
inline tUInt32 thread_index() noexcept
{
    static std::atomic<tUInt32> s_nLast{0};
    // Constant-initialised: no guard on every read.
    thread_local tUInt32 t_nIndex = 0;
    if (t_nIndex == 0)
    {
        t_nIndex = s_nLast.fetch_add(1, std::memory_order_relaxed) + 1;
    }
    return t_nIndex;
}

/// The shard of the calling thread at this moment: its processor, or its
/// own index where the processor is not known.
inline tUInt32 shard_index() noexcept
{
#ifdef __linux__
    const int nProcessor = sched_getcpu();
    if (nProcessor >= 0)
    {
        return static_cast<tUInt32>(nProcessor);
    }
#endif
    return thread_index();
}

/**
 * A lock for a few instructions' work, mostly taken by one thread: one
 * atomic exchange to take, one store to give back. A waiter yields the
 * processor while it is held. Not recursive. Meets the Lockable
 * requirements, for std::lock_guard.
 */
class cSpinLock
{
public:
    cSpinLock() noexcept = default;
    cSpinLock(const cSpinLock&) = delete;
    cSpinLock& operator=(const cSpinLock&) = delete;

    tVoid lock() noexcept
    {
        while (m_bLocked.exchange(true, std::memory_order_acquire))
        {
            while (m_bLocked.load(std::memory_order_relaxed))
            {
                std::this_thread::yield();
            }
        }
    }

    tBool try_lock() noexcept
    {
        return !m_bLocked.load(std::memory_order_relaxed) &&
               !m_bLocked.exchange(true, std::memory_order_acquire);
    }

    tVoid unlock() noexcept { m_bLocked.store(false, std::memory_order_release); }

private:
    std::atomic<tBool> m_bLocked{false};
};

} // namespace vexo_util

#endif // VEXO_UTIL_CORE_THREAD_SHARD_H
