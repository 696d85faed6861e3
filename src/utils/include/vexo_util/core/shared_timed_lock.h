// A timed reader-writer lock in one 32-bit word, with the interface of
// std::shared_timed_mutex. Free, the exclusive lock and its unlock are one
// atomic read-modify-write each; under contention a thread spins a little
// and then sleeps on the word (a futex), for as long as it was asked to.
//
//   vexo_util::cSharedTimedLock oLock;
//   std::lock_guard<vexo_util::cSharedTimedLock> oGuard(oLock);
//   if (oLock.try_lock_for(std::chrono::milliseconds(10))) { ...; oLock.unlock(); }
//   std::shared_lock<vexo_util::cSharedTimedLock> oShared(oLock);
//
// The word: bit 0 the writer, bit 1 "somebody sleeps on the word", the rest
// the number of readers. Whoever clears bit 1 wakes every sleeper; a
// sleeper that still has to wait sets it again before it sleeps.
#ifndef VEXO_UTIL_CORE_SHARED_TIMED_LOCK_H
#define VEXO_UTIL_CORE_SHARED_TIMED_LOCK_H

#include <vexo_util/core/types.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <ctime>

#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace vexo_util
{

class cSharedTimedLock
{
public:
    cSharedTimedLock() = default;
    cSharedTimedLock(const cSharedTimedLock&) = delete;
    cSharedTimedLock& operator=(const cSharedTimedLock&) = delete;

    tBool try_lock()
    {
        tUInt32 nFree = 0;
        return m_nWord.compare_exchange_strong(nFree, s_nWriter, std::memory_order_acquire,
                                               std::memory_order_relaxed);
    }

    void lock()
    {
        if (!try_lock())
        {
            LockExclusive(nullptr);
        }
    }

    template <typename REP, typename PERIOD>
    tBool try_lock_for(const std::chrono::duration<REP, PERIOD>& tmDuration)
    {
        return try_lock_until(std::chrono::steady_clock::now() + tmDuration);
    }

    template <typename CLOCK, typename DURATION>
    tBool try_lock_until(const std::chrono::time_point<CLOCK, DURATION>& tmDeadline)
    {
        if (try_lock())
        {
            return true;
        }
        return WaitUntil(tmDeadline, [this](const tSteadyTime* pAt) { return LockExclusive(pAt); });
    }

    void unlock()
    {
        // Readers cannot hold the word while the writer does: all of it goes.
        if ((m_nWord.exchange(0, std::memory_order_release) & s_nSleeping) != 0)
        {
            WakeAll();
        }
    }

    tBool try_lock_shared()
    {
        tUInt32 nWord = m_nWord.load(std::memory_order_relaxed);
        while ((nWord & s_nWriter) == 0)
        {
            if (m_nWord.compare_exchange_weak(nWord, nWord + s_nReader, std::memory_order_acquire,
                                              std::memory_order_relaxed))
            {
                return true;
            }
        }
        return false;
    }

    void lock_shared()
    {
        if (!try_lock_shared())
        {
            LockShared(nullptr);
        }
    }

    template <typename REP, typename PERIOD>
    tBool try_lock_shared_for(const std::chrono::duration<REP, PERIOD>& tmDuration)
    {
        return try_lock_shared_until(std::chrono::steady_clock::now() + tmDuration);
    }

    template <typename CLOCK, typename DURATION>
    tBool try_lock_shared_until(const std::chrono::time_point<CLOCK, DURATION>& tmDeadline)
    {
        if (try_lock_shared())
        {
            return true;
        }
        return WaitUntil(tmDeadline, [this](const tSteadyTime* pAt) { return LockShared(pAt); });
    }

    void unlock_shared()
    {
        const tUInt32 nBefore = m_nWord.fetch_sub(s_nReader, std::memory_order_release);
        // The last reader lets the sleepers (writers) try again.
        if ((nBefore & s_nSleeping) != 0 && (nBefore & ~s_nSleeping) == s_nReader)
        {
            if ((m_nWord.fetch_and(~s_nSleeping, std::memory_order_relaxed) & s_nSleeping) != 0)
            {
                WakeAll();
            }
        }
    }

private:
    static constexpr tUInt32 s_nWriter = 1;
    static constexpr tUInt32 s_nSleeping = 2;
    static constexpr tUInt32 s_nReader = 4;
    // Looks at the word before a sleep.
    static constexpr tUInt32 s_nSpins = 64;

    typedef std::chrono::steady_clock::time_point tSteadyTime;

    /// Waits until @p tmDeadline of any clock through waits on the steady
    /// one, each as long as @p tmDeadline is then away; @p fnWait is one.
    template <typename CLOCK, typename DURATION, typename WAIT>
    static tBool WaitUntil(const std::chrono::time_point<CLOCK, DURATION>& tmDeadline, WAIT fnWait)
    {
        for (;;)
        {
            const auto tmLeft = tmDeadline - CLOCK::now();
            if (tmLeft <= tmLeft.zero())
            {
                return false;
            }
            const tSteadyTime tmAt =
                std::chrono::steady_clock::now() + std::chrono::ceil<std::chrono::steady_clock::duration>(tmLeft);
            if (fnWait(&tmAt))
            {
                return true;
            }
        }
    }

    /// The wait for the exclusive lock; false when @p pDeadline passed.
    __attribute__((noinline)) tBool LockExclusive(const tSteadyTime* pDeadline)
    {
        return Acquire(pDeadline, [](tUInt32 nWord) { return (nWord & ~s_nSleeping) == 0; },
                       [](tUInt32 nWord) { return (nWord & s_nSleeping) | s_nWriter; });
    }

    /// The wait for a shared lock; false when @p pDeadline passed.
    __attribute__((noinline)) tBool LockShared(const tSteadyTime* pDeadline)
    {
        return Acquire(pDeadline, [](tUInt32 nWord) { return (nWord & s_nWriter) == 0; },
                       [](tUInt32 nWord) { return nWord + s_nReader; });
    }

    /// Takes the word once @p fnFree holds for it, as @p fnTaken makes it.
    template <typename FREE, typename TAKEN>
    tBool Acquire(const tSteadyTime* pDeadline, FREE fnFree, TAKEN fnTaken)
    {
        tUInt32 nSpin = 0;
        for (;;)
        {
            tUInt32 nWord = m_nWord.load(std::memory_order_relaxed);
            if (fnFree(nWord))
            {
                if (m_nWord.compare_exchange_weak(nWord, fnTaken(nWord), std::memory_order_acquire,
                                                  std::memory_order_relaxed))
                {
                    return true;
                }
                continue;
            }
            if (nSpin < s_nSpins)
            {
                ++nSpin;
                Pause();
                continue;
            }
            struct timespec sLeft = {0, 0};
            if (pDeadline != nullptr && !TimeLeft(*pDeadline, sLeft))
            {
                return false;
            }
            if ((nWord & s_nSleeping) == 0 &&
                !m_nWord.compare_exchange_weak(nWord, nWord | s_nSleeping, std::memory_order_relaxed,
                                               std::memory_order_relaxed))
            {
                continue;
            }
            // Returns at once when the word changed meanwhile.
            Sleep(nWord | s_nSleeping, pDeadline != nullptr ? &sLeft : nullptr);
        }
    }

    /// False when @p tmAt has passed; else the time until then, at most a
    /// day (a wait is asked again when it ends), in @p sLeft.
    static tBool TimeLeft(const tSteadyTime& tmAt, struct timespec& sLeft)
    {
        const auto tmLeft = tmAt - std::chrono::steady_clock::now();
        if (tmLeft <= tmLeft.zero())
        {
            return false;
        }
        const std::chrono::nanoseconds tmNanos =
            tmLeft > std::chrono::hours(24) ? std::chrono::nanoseconds(std::chrono::hours(24))
                                            : std::chrono::duration_cast<std::chrono::nanoseconds>(tmLeft);
        sLeft.tv_sec = static_cast<time_t>(tmNanos.count() / 1000000000);
        sLeft.tv_nsec = static_cast<long>(tmNanos.count() % 1000000000);
        return true;
    }

    static void Pause()
    {
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#elif defined(__aarch64__)
        __asm__ __volatile__("yield");
#endif
    }

    void Sleep(tUInt32 nExpected, const struct timespec* pLeft)
    {
        // A relative wait; a timeout, a wake or a signal end it alike.
        syscall(SYS_futex, reinterpret_cast<tUInt32*>(&m_nWord), FUTEX_WAIT_PRIVATE, nExpected, pLeft, nullptr, 0);
    }

    __attribute__((noinline)) void WakeAll()
    {
        syscall(SYS_futex, reinterpret_cast<tUInt32*>(&m_nWord), FUTEX_WAKE_PRIVATE, INT_MAX, nullptr, nullptr, 0);
    }

    std::atomic<tUInt32> m_nWord{0};
};

static_assert(sizeof(std::atomic<tUInt32>) == sizeof(tUInt32), "the futex is the word itself");

} // namespace vexo_util

#endif // VEXO_UTIL_CORE_SHARED_TIMED_LOCK_H
