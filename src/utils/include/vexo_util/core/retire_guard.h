// Lets any number of threads use a published object without a lock while
// another thread replaces it; the replacing thread deletes the old object
// only once no thread can still be using it.
//
//   // any thread
//   {
//       vexo_util::cRetireGuard::cReader oReader(s_oGuard);
//       tPools* pPools = s_pPools.load();
//       ... use pPools ...
//   }
//
//   // one replacing thread at a time
//   tPools* pOld = s_pPools.exchange(pNew);
//   s_oGuard.WaitForReaders();
//   delete pOld;
//
// Two reader counts alternate with an epoch: a reader counts itself in the
// slot of the epoch it saw (and tries again when the epoch moved on
// meanwhile); the writer moves the epoch on and waits for the old slot to
// empty. Readers that arrive after the move count in the other slot, so the
// wait ends however busy the readers are. The counts are split by
// processor (thread_shard.h): readers on different processors write to
// lines of their own, and the writer waits for the old slot of every
// shard. Reading costs two atomic increments and two loads; waiting yields
// the processor.
#ifndef VEXO_UTIL_CORE_RETIRE_GUARD_H
#define VEXO_UTIL_CORE_RETIRE_GUARD_H

#include <vexo_util/core/thread_shard.h>
#include <vexo_util/core/types.h>

#include <atomic>
#include <thread>

namespace vexo_util
{

class cRetireGuard
{
public:
    /// Counts its thread as a reader for its lifetime.
    class cReader
    {
    public:
        explicit cReader(cRetireGuard& oGuard) : m_oGuard(oGuard), m_nSlot(oGuard.Enter()) {}
        ~cReader() { m_oGuard.Leave(m_nSlot); }

        cReader(const cReader&) = delete;
        cReader& operator=(const cReader&) = delete;

    private:
        cRetireGuard& m_oGuard;
        const tUInt32 m_nSlot;
    };

    cRetireGuard() = default;
    cRetireGuard(const cRetireGuard&) = delete;
    cRetireGuard& operator=(const cRetireGuard&) = delete;

    /// Starts a read; the slot to hand to Leave.
    tUInt32 Enter()
    {
        tShard& oShard = m_aShards[shard_index() % s_nShards];
        for (;;)
        {
            const tUInt32 nEpoch = m_nEpoch.load();
            const tUInt32 nSlot = nEpoch & 1u;
            oShard.aReaders[nSlot].fetch_add(1);
            if (m_nEpoch.load() == nEpoch)
            {
                return static_cast<tUInt32>(&oShard - m_aShards) * 2 + nSlot;
            }
            // A writer moved on in between and may not wait for this slot.
            oShard.aReaders[nSlot].fetch_sub(1);
        }
    }

    tVoid Leave(tUInt32 nSlot) { m_aShards[nSlot / 2].aReaders[nSlot & 1u].fetch_sub(1); }

    /**
     * Returns once every read that may have seen an object unpublished
     * before the call has ended. One writer at a time; never called from
     * inside a read of the same guard.
     */
    tVoid WaitForReaders()
    {
        const tUInt32 nSlot = m_nEpoch.fetch_add(1) & 1u;
        for (const tShard& oShard : m_aShards)
        {
            while (oShard.aReaders[nSlot].load() != 0)
            {
                std::this_thread::yield();
            }
        }
    }

private:
    static constexpr tUInt32 s_nShards = 32;

    struct alignas(s_szCacheLine) tShard
    {
        std::atomic<tUInt64> aReaders[2] = {{0}, {0}};
    };

    std::atomic<tUInt32> m_nEpoch{0};
    tShard m_aShards[s_nShards];
};

} // namespace vexo_util

#endif // VEXO_UTIL_CORE_RETIRE_GUARD_H
