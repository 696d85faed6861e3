// The stock of one kind of pooled object (samples, buffers) with its used
// and cached counts, and the return of an object whose last reference went.
// One stock per kind is current at a time: returns go there, but only for
// objects of its own generation (made by it); any other object is deleted,
// so that a stock that has gone is never touched.
//
//     pooled_stock<cItem> m_oStock;             // member of the factory
//     m_oStock.Publish();                       // returns come here now
//     cItem* pItem = m_oStock.Take();           // null when the stock is empty
//     pooled_stock<cItem>::Return(pItem, nGeneration);  // any thread
//
// The stock is split by processor (thread_shard.h): a thread takes from and
// returns to the shard of the processor it runs on, under that shard's
// lock, and counts its hand-outs and returns there, so threads meet on no
// shared line while each shard has objects and room. A full shard passes
// half of its objects to a lock-free spare stack; an empty one refills from
// there, and only when that is empty too looks into the other shards, and
// at last into all of them at once, so the stock is empty only when every
// part of it is. The counts are the sums
// over the shards. Retire (and the destructor) waits for returns in flight
// before it deletes what the stock holds.
#ifndef VEXOSAMPLEPOOL_POOLED_STOCK_H
#define VEXOSAMPLEPOOL_POOLED_STOCK_H

#include <vexo_util/core/lock_free_stack.h>
#include <vexo_util/core/retire_guard.h>
#include <vexo_util/core/thread_shard.h>
#include <vexo_util/core/types.h>

#include <atomic>
#include <mutex>

namespace vexo
{
namespace system
{
namespace ant
{

/// A number never handed out before in this deliverable; never 0.
inline tUInt64 next_factory_generation()
{
    static std::atomic<tUInt64> s_nLast{0};
    return s_nLast.fetch_add(1) + 1;
}

template <typename T>
class pooled_stock
{
public:
    pooled_stock()
        : m_oSpare(0, true), m_nSpareCount(0), m_nGeneration(next_factory_generation())
    {
    }

    ~pooled_stock() { Retire(); }

    pooled_stock(const pooled_stock&) = delete;
    pooled_stock& operator=(const pooled_stock&) = delete;

    /// The generation its objects are made with.
    tUInt64 Generation() const { return m_nGeneration; }

    /// Makes this the stock that returns go to.
    tVoid Publish()
    {
        std::lock_guard<std::mutex> oLock(s_oWriteMutex);
        s_pInstance.store(this);
    }

    tBool IsCurrent() const { return s_pInstance.load() == this; }

    /// No return reaches the stock from here on; deletes what it holds.
    tVoid Retire()
    {
        {
            std::lock_guard<std::mutex> oLock(s_oWriteMutex);
            if (s_pInstance.load() == this)
            {
                s_pInstance.store(nullptr);
            }
            // A return in flight may still be putting into this stock.
            s_oReaders.WaitForReaders();
        }
        for (tShard& oShard : m_aShards)
        {
            tInt32 nCount = 0;
            T* aObjects[s_nShardSize];
            {
                std::lock_guard<vexo_util::cSpinLock> oLock(oShard.oLock);
                for (; oShard.nCount > 0; ++nCount)
                {
                    aObjects[nCount] = oShard.aObjects[--oShard.nCount];
                }
            }
            for (tInt32 n = 0; n < nCount; ++n)
            {
                delete aObjects[n];
            }
        }
        T* pObject = nullptr;
        while (m_oSpare.Pop(pObject).IsOk())
        {
            m_nSpareCount.fetch_sub(1, std::memory_order_relaxed);
            delete pObject;
        }
    }

    /// An object of the stock, or null when it is empty.
    T* Take()
    {
        tShard& oMine = Mine();
        {
            std::lock_guard<vexo_util::cSpinLock> oLock(oMine.oLock);
            if (oMine.nCount == 0)
            {
                Refill(oMine);
            }
            if (oMine.nCount > 0)
            {
                return oMine.aObjects[--oMine.nCount];
            }
        }
        // Objects may still lie in other shards; one is taken at a time, with
        // no two shard locks held at once.
        for (tShard& oShard : m_aShards)
        {
            if (&oShard == &oMine)
            {
                continue;
            }
            std::lock_guard<vexo_util::cSpinLock> oLock(oShard.oLock);
            if (oShard.nCount > 0)
            {
                return oShard.aObjects[--oShard.nCount];
            }
        }
        // Objects move between the parts while they are looked at one by
        // one: empty is decided with every part held.
        for (tShard& oShard : m_aShards)
        {
            oShard.oLock.lock();
        }
        T* pObject = nullptr;
        if (m_oSpare.Pop(pObject).IsOk())
        {
            m_nSpareCount.fetch_sub(1, std::memory_order_relaxed);
        }
        for (tShard& oShard : m_aShards)
        {
            if (pObject == nullptr && oShard.nCount > 0)
            {
                pObject = oShard.aObjects[--oShard.nCount];
            }
            oShard.oLock.unlock();
        }
        return pObject;
    }

    /// Puts an object (never handed out) into the stock; false when there is
    /// no memory for it.
    tBool Add(T* i_pObject)
    {
        if (m_oSpare.Push(i_pObject).IsFailed())
        {
            return false;
        }
        m_nSpareCount.fetch_add(1, std::memory_order_relaxed);
        return true;
    }

    tVoid CountHandOut() { Mine().nUsed.fetch_add(1, std::memory_order_relaxed); }

    tVoid GetUsage(tUInt32& o_nUsed, tUInt32& o_nCached) const
    {
        tInt64 nUsed = 0;
        tInt64 nCached = m_nSpareCount.load(std::memory_order_relaxed);
        for (const tShard& oShard : m_aShards)
        {
            std::lock_guard<vexo_util::cSpinLock> oLock(oShard.oLock);
            nUsed += oShard.nUsed.load(std::memory_order_relaxed);
            nCached += oShard.nCount;
        }
        o_nUsed = nUsed > 0 ? static_cast<tUInt32>(nUsed) : 0;
        o_nCached = nCached > 0 ? static_cast<tUInt32>(nCached) : 0;
    }

    /// The return of @p i_pObject of @p i_nGeneration: into the current
    /// stock when it made the object, else (or without room) deleted.
    static tVoid Return(T* i_pObject, tUInt64 i_nGeneration)
    {
        tBool bStocked = false;
        {
            vexo_util::cRetireGuard::cReader oRead(s_oReaders);
            pooled_stock* pStock = s_pInstance.load();
            if (pStock != nullptr && pStock->m_nGeneration == i_nGeneration)
            {
                bStocked = pStock->Put(i_pObject);
            }
        }
        if (!bStocked)
        {
            delete i_pObject;
        }
    }

private:
    static constexpr tUInt32 s_nShards = 32;
    static constexpr tInt32 s_nShardSize = 128;

    struct alignas(vexo_util::s_szCacheLine) tShard
    {
        mutable vexo_util::cSpinLock oLock;
        /// Hand-outs less returns counted here; negative where objects
        /// taken on one processor come back on another.
        std::atomic<tInt64> nUsed{0};
        tInt32 nCount = 0;
        T* aObjects[s_nShardSize];
    };

    tShard& Mine() { return m_aShards[vexo_util::shard_index() % s_nShards]; }

    /// With @p io_oShard held and empty: up to half a shard from the spare
    /// stack.
    tVoid Refill(tShard& io_oShard)
    {
        T* pObject = nullptr;
        while (io_oShard.nCount < s_nShardSize / 2 && m_oSpare.Pop(pObject).IsOk())
        {
            m_nSpareCount.fetch_sub(1, std::memory_order_relaxed);
            io_oShard.aObjects[io_oShard.nCount++] = pObject;
        }
    }

    /// Counts the return and stocks the object; false when there is no
    /// room and no memory for it.
    tBool Put(T* i_pObject)
    {
        tShard& oMine = Mine();
        std::lock_guard<vexo_util::cSpinLock> oLock(oMine.oLock);
        oMine.nUsed.fetch_sub(1, std::memory_order_relaxed);
        if (oMine.nCount == s_nShardSize)
        {
            // Half to the spare stack, for the shards that run empty.
            while (oMine.nCount > s_nShardSize / 2 &&
                   m_oSpare.Push(oMine.aObjects[oMine.nCount - 1]).IsOk())
            {
                m_nSpareCount.fetch_add(1, std::memory_order_relaxed);
                --oMine.nCount;
            }
            if (oMine.nCount == s_nShardSize)
            {
                return false;
            }
        }
        oMine.aObjects[oMine.nCount++] = i_pObject;
        return true;
    }

    tShard m_aShards[s_nShards];
    vexo_util::lock_free_stack<T*> m_oSpare;
    std::atomic<tInt64> m_nSpareCount;
    const tUInt64 m_nGeneration;

    /// The stock returning objects go to, read under s_oReaders.
    static std::atomic<pooled_stock*> s_pInstance;
    static vexo_util::cRetireGuard s_oReaders;
    /// Serialises the writers of s_pInstance.
    static std::mutex s_oWriteMutex;
};

template <typename T>
std::atomic<pooled_stock<T>*> pooled_stock<T>::s_pInstance{nullptr};
template <typename T>
vexo_util::cRetireGuard pooled_stock<T>::s_oReaders;
template <typename T>
std::mutex pooled_stock<T>::s_oWriteMutex;

} // namespace ant
} // namespace system
} // namespace vexo

#endif // VEXOSAMPLEPOOL_POOLED_STOCK_H
