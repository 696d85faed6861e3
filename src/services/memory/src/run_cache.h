// The run caches of the memory allocator service. A thread that allocates
// or frees through a service works in a cache of its own, made at its first
// call: the runs it freed wait there, by pool and block count, for its next
// requests of the same kind. Its lock is taken by its thread on every call
// and by another thread only to give the cache back, so it stays on the
// thread's own cache line. Threads without a cache of their own (one that is
// ending, or that holds every cache already) share one.
//
// Lifetime: a service's list of caches outlives the service while a thread
// still holds one of its caches. A thread that ends gives its caches back
// to their pools, under the list's lock, if their service is still there; a
// service that ends first marks its list and forgets the kept runs, whose
// pools end with it.
//
// Lock order: a list's lock, then caches (every cache in list order), then
// pools.
#ifndef VEXOMEMORY_RUN_CACHE_H
#define VEXOMEMORY_RUN_CACHE_H

#include <vexomemory/memory_allocator.h>

#include <vexo_util/core/thread_shard.h>

#include <pthread.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace vexo
{
namespace services
{
namespace ant
{

struct alignas(vexo_util::s_szCacheLine) cMemoryAllocator::tRunCache
{
    /// The most runs one kind keeps; runs of more bytes than
    /// s_szKindBytes / s_nKindRuns are kept fewer.
    static constexpr tInt32 s_nKindRuns = 8;
    static constexpr std::size_t s_szKindBytes = 256 * 1024;

    /// The kept runs of one pool and block count, the newest last.
    struct tKind
    {
        tInt32 nRuns = 0;
        tVoid* aRuns[s_nKindRuns];
    };

    /// How many runs of @p i_nBlocks blocks of @p i_nBlockSize bytes one
    /// kind keeps.
    static tInt32 Capacity(tInt32 i_nBlocks, tInt32 i_nBlockSize)
    {
        const std::size_t szRun = static_cast<std::size_t>(i_nBlocks) * static_cast<std::size_t>(i_nBlockSize);
        // Small runs, the most, without a division.
        if (szRun <= s_szKindBytes / s_nKindRuns)
        {
            return s_nKindRuns;
        }
        return szRun >= s_szKindBytes ? 1 : static_cast<tInt32>(s_szKindBytes / szRun);
    }

    /// With the lock: the kind of @p i_nBlocks (1 to s_nMaxCachedBlocks)
    /// blocks of the pool at @p i_nPool; null when there is no memory for it.
    tKind* Kind(tInt32 i_nPool, tInt32 i_nBlocks)
    {
        const std::size_t szKind = static_cast<std::size_t>(i_nPool) * s_nMaxCachedBlocks +
                                   static_cast<std::size_t>(i_nBlocks - 1);
        if (szKind >= vecKinds.size())
        {
            try
            {
                vecKinds.resize((static_cast<std::size_t>(i_nPool) + 1) * s_nMaxCachedBlocks);
            }
            catch (const std::bad_alloc&)
            {
                return nullptr;
            }
        }
        return &vecKinds[szKind];
    }

    /// With the lock: a kept run of @p io_oKind of @p i_nBlocks blocks of
    /// @p io_oBlocks, its owner named again; null when none is kept.
    tVoid* Pop(tKind& io_oKind, cBlockAllocator& io_oBlocks, tInt32 i_nBlocks)
    {
        while (io_oKind.nRuns > 0)
        {
            tVoid* const pMemory = io_oKind.aRuns[--io_oKind.nRuns];
            --nRuns;
            if (io_oBlocks.IsKeptRun(pMemory, i_nBlocks))
            {
                io_oBlocks.SetOwner(pMemory, &io_oBlocks);
                return pMemory;
            }
            // Damaged while it was kept: the pool's free reports it.
            io_oBlocks.Free(pMemory);
        }
        return nullptr;
    }

    /// With the lock: keeps the checked run @p i_pMemory of @p io_oBlocks
    /// in @p io_oKind, which has room for it.
    tVoid Push(tKind& io_oKind, cBlockAllocator& io_oBlocks, tVoid* i_pMemory)
    {
        io_oBlocks.SetOwner(i_pMemory, nullptr);
        io_oKind.aRuns[io_oKind.nRuns++] = i_pMemory;
        ++nRuns;
    }

    /// Takes the lock for the thread with thread_index() @p i_nMe, or only
    /// counts once more when that thread holds it already.
    tVoid Take(tUInt32 i_nMe)
    {
        // Only the holder stores its own mark, so reading it back means
        // this thread holds the lock already.
        if (nOwner.load(std::memory_order_relaxed) != i_nMe)
        {
            oLock.lock();
            nOwner.store(i_nMe, std::memory_order_relaxed);
        }
        ++nDepth;
    }

    tVoid Give()
    {
        if (--nDepth == 0)
        {
            nOwner.store(0, std::memory_order_relaxed);
            oLock.unlock();
        }
    }

    vexo_util::cSpinLock oLock;
    /// thread_index() of the holder, 0 for none.
    std::atomic<tUInt32> nOwner{0};
    /// How often the holder took the lock; with the lock.
    tInt32 nDepth = 0;
    /// The runs kept in all kinds; with the lock.
    tInt32 nRuns = 0;
    /// s_nMaxCachedBlocks kinds per pool, by position in the pool set;
    /// with the lock.
    std::vector<tKind> vecKinds;
};

struct cMemoryAllocator::tCacheList
{
    explicit tCacheList(const cMemoryAllocator& i_oService) : pService(&i_oService)
    {
        vecCaches.push_back(&oShared);
    }

    std::mutex oLock;
    /// Null once the service has ended; with oLock.
    const cMemoryAllocator* pService;
    /// thread_index() of the thread that holds every cache, 0 for none.
    std::atomic<tUInt32> nEveryOwner{0};
    /// How often that thread took every cache; its own.
    tInt32 nEveryDepth = 0;
    /// For threads without a cache of their own.
    tRunCache oShared;
    /// Every cache, oShared first; with oLock.
    std::vector<tRunCache*> vecCaches;
};

class cMemoryAllocator::cThreadCaches
{
public:
    /// The calling thread's cache in @p i_pList; null when it has none.
    static tRunCache* Find(const tCacheList* i_pList)
    {
        const cThreadCaches* pMine = t_pMine;
        if (pMine != nullptr)
        {
            for (const tEntry& sEntry : pMine->m_vecEntries)
            {
                if (sEntry.pList.get() == i_pList)
                {
                    return sEntry.pCache.get();
                }
            }
        }
        return nullptr;
    }

    /// A new cache of the calling thread in @p i_pList; null once the
    /// thread is ending or without memory for it.
    static tRunCache* Add(const std::shared_ptr<tCacheList>& i_pList);

    cThreadCaches() = default;
    /// Gives every cache back to its service, where that is still there.
    ~cThreadCaches();

    cThreadCaches(const cThreadCaches&) = delete;
    cThreadCaches& operator=(const cThreadCaches&) = delete;

private:
    struct tEntry
    {
        std::shared_ptr<tCacheList> pList;
        std::unique_ptr<tRunCache> pCache;
    };

    /// The key whose destructor ends a thread's caches when the thread
    /// ends: a key, not an object of the thread, keeps no plug-in from
    /// being unloaded. It ends with the code that holds it; threads that
    /// live on then keep their caches until the process ends.
    struct tThreadEndKey
    {
        tThreadEndKey();
        ~tThreadEndKey();

        pthread_key_t oKey;
        tBool bValid;
    };

    static tThreadEndKey& ThreadEndKey();
    /// The key's destructor.
    static tVoid EndThread(tVoid* i_pCaches);
    /// Forgets the caches of services that have ended.
    tVoid Prune();

    // Constant-initialised and trivially destroyed: still readable while
    // the ending thread's objects go.
    inline static thread_local cThreadCaches* t_pMine = nullptr;
    inline static thread_local tBool t_bEnded = false;

    std::vector<tEntry> m_vecEntries;
};

class cMemoryAllocator::cCacheLock
{
public:
    struct tEvery
    {
    };

    /// The calling thread's cache.
    explicit cCacheLock(const cMemoryAllocator& i_oService)
        : m_oList(*i_oService.m_pCaches), m_nMe(vexo_util::thread_index())
    {
        m_pCache = cThreadCaches::Find(&m_oList);
        if (m_pCache == nullptr)
        {
            m_pCache = i_oService.AddThreadCache();
            if (m_pCache == nullptr)
            {
                m_pCache = &m_oList.oShared;
            }
        }
        m_pCache->Take(m_nMe);
    }

    /// Every cache of the service, always in the list's order; no cache is
    /// added or given back meanwhile.
    cCacheLock(const cMemoryAllocator& i_oService, tEvery)
        : m_oList(*i_oService.m_pCaches), m_nMe(vexo_util::thread_index())
    {
        if (m_oList.nEveryOwner.load(std::memory_order_relaxed) == m_nMe)
        {
            ++m_oList.nEveryDepth;
            return;
        }
        m_oList.oLock.lock();
        m_oList.nEveryOwner.store(m_nMe, std::memory_order_relaxed);
        m_oList.nEveryDepth = 1;
        for (tRunCache* pCache : m_oList.vecCaches)
        {
            pCache->Take(m_nMe);
        }
    }

    ~cCacheLock()
    {
        if (m_pCache != nullptr)
        {
            m_pCache->Give();
            return;
        }
        if (--m_oList.nEveryDepth > 0)
        {
            return;
        }
        for (auto itCache = m_oList.vecCaches.rbegin(); itCache != m_oList.vecCaches.rend(); ++itCache)
        {
            (*itCache)->Give();
        }
        m_oList.nEveryOwner.store(0, std::memory_order_relaxed);
        m_oList.oLock.unlock();
    }

    cCacheLock(const cCacheLock&) = delete;
    cCacheLock& operator=(const cCacheLock&) = delete;

    /// The calling thread's cache (not for every cache).
    tRunCache& Cache() const { return *m_pCache; }

private:
    tCacheList& m_oList;
    const tUInt32 m_nMe;
    tRunCache* m_pCache = nullptr;
};

} // namespace ant
} // namespace services
} // namespace vexo

#endif // VEXOMEMORY_RUN_CACHE_H
