/*
 * Moves runs of blocks between the pools and the caches of single threads. Add makes a cache at
 * need and enters it both in the thread's own entries and in the service's list. TakeRun then
 * fills it from a pool in batches, KeepRun stores freed runs in it and spills the older ones, and
 * GiveBack empties it into the pools. The end of a thread leads through EndThread to the
 * destructor of its caches, which calls GiveBack for services that are still there.
 */
#include "run_cache.h"

#include <algorithm>
#include <new>

namespace vexo
{
namespace services
{
namespace ant
{

namespace
{

/// Set once the thread end key has gone: no thread gets a cache after that.
std::atomic<tBool> s_bThreadEndKeyGone{false};

} // namespace

// bValid is set from the call that writes oKey. This relies on oKey being declared first: in the
// other order its own initialisation would overwrite the new key with zero.
cMemoryAllocator::cThreadCaches::tThreadEndKey::tThreadEndKey()
    : oKey(), bValid(pthread_key_create(&oKey, &cThreadCaches::EndThread) == 0)
{
}

// The flag is set first so that no thread starts to use a key about to go. Deleting a key runs no
// destructors, so the calling thread's caches are ended here by hand, with the key's value cleared
// beforehand so that they cannot be deleted a second time.
cMemoryAllocator::cThreadCaches::tThreadEndKey::~tThreadEndKey()
{
    s_bThreadEndKeyGone.store(true);
    if (!bValid)
    {
        return;
    }
    cThreadCaches* const pMine = t_pMine;
    if (pMine != nullptr)
    {
        pthread_setspecific(oKey, nullptr);
        EndThread(pMine);
    }
    pthread_key_delete(oKey);
}

cMemoryAllocator::cThreadCaches::tThreadEndKey& cMemoryAllocator::cThreadCaches::ThreadEndKey()
{
    static tThreadEndKey s_oKey;
    return s_oKey;
}

tVoid cMemoryAllocator::cThreadCaches::EndThread(tVoid* i_pCaches)
{
    // Calls made while the caches go back use the shared one.
    t_bEnded = true;
    t_pMine = nullptr;
    delete static_cast<cThreadCaches*>(i_pCaches);
}

cMemoryAllocator::tRunCache* cMemoryAllocator::cThreadCaches::Add(
    const std::shared_ptr<tCacheList>& i_pList)
{
    if (t_bEnded)
    {
        return nullptr;
    }
    try
    {
        cThreadCaches* pMine = t_pMine;
        if (pMine == nullptr)
        {
            if (s_bThreadEndKeyGone.load())
            {
                return nullptr;
            }
            const tThreadEndKey& oKey = ThreadEndKey();
            if (!oKey.bValid)
            {
                return nullptr;
            }
            std::unique_ptr<cThreadCaches> pNew = std::make_unique<cThreadCaches>();
            // From here the key's destructor would delete the object at thread end; until
            // release() below, pNew still owns it, so a failure frees it.
            if (pthread_setspecific(oKey.oKey, pNew.get()) != 0)
            {
                return nullptr;
            }
            pMine = pNew.release();
            t_pMine = pMine;
        }
        pMine->Prune();
        // Reserved before the cache enters the service's list: the push_back into m_vecEntries
        // below then cannot throw, which would destroy the cache and leave its pointer in the
        // list.
        pMine->m_vecEntries.reserve(pMine->m_vecEntries.size() + 1);
        std::unique_ptr<tRunCache> pCache = std::make_unique<tRunCache>();
        {
            std::lock_guard<std::mutex> oLock(i_pList->oLock);
            if (i_pList->pService == nullptr)
            {
                return nullptr;
            }
            i_pList->vecCaches.push_back(pCache.get());
        }
        pMine->m_vecEntries.push_back(tEntry{i_pList, std::move(pCache)});
        // Each cache is a heap object of its own, so this pointer stays valid when m_vecEntries
        // grows and moves its entries.
        return pMine->m_vecEntries.back().pCache.get();
    }
    catch (const std::bad_alloc&)
    {
        return nullptr;
    }
}

// The list's lock is held from the check of pService to the erase, so the service cannot be marked
// as ended in between and nobody walking the list under that lock meets a half-removed cache. The
// caches themselves are destroyed with m_vecEntries, after this body.
cMemoryAllocator::cThreadCaches::~cThreadCaches()
{
    const tUInt32 nMe = vexo_util::thread_index();
    for (tEntry& sEntry : m_vecEntries)
    {
        tCacheList& oList = *sEntry.pList;
        std::lock_guard<std::mutex> oLock(oList.oLock);
        if (oList.pService == nullptr)
        {
            continue;
        }
        tRunCache& oCache = *sEntry.pCache;
        oCache.Take(nMe);
        oList.pService->GiveBack(oCache);
        oCache.Give();
        oList.vecCaches.erase(std::find(oList.vecCaches.begin(), oList.vecCaches.end(), &oCache));
    }
}

tVoid cMemoryAllocator::cThreadCaches::Prune()
{
    // The predicate drops each lock before erase releases the entry, which may hold the last
    // reference to the list and its mutex.
    m_vecEntries.erase(std::remove_if(m_vecEntries.begin(), m_vecEntries.end(),
                                      [](const tEntry& sEntry)
                                      {
                                          std::lock_guard<std::mutex> oLock(sEntry.pList->oLock);
                                          return sEntry.pList->pService == nullptr;
                                      }),
                       m_vecEntries.end());
}

cMemoryAllocator::tRunCache* cMemoryAllocator::AddThreadCache() const
{
    // A thread that holds every cache already must not wait for the list.
    if (m_pCaches->nEveryOwner.load(std::memory_order_relaxed) == vexo_util::thread_index())
    {
        return nullptr;
    }
    return cThreadCaches::Add(m_pCaches);
}

// The caller holds the lock of io_oCache, whose kind needs room for the runs left over. Without
// memory for the kind, one run comes straight from the pool. On failure o_pMemory is not written.
tResult cMemoryAllocator::TakeRun(tRunCache& io_oCache, const tPoolSet& i_oSet, tInt32 i_nPool,
                                  tInt32 i_nBlocks, std::size_t i_szSize, tVoid*& o_pMemory)
{
    cBlockAllocator& oBlocks = i_oSet.vecPools[static_cast<std::size_t>(i_nPool)]->oAllocator;
    std::size_t szAllocated = 0;
    tRunCache::tKind* const pKind = io_oCache.Kind(i_nPool, i_nBlocks);
    if (pKind == nullptr)
    {
        return oBlocks.TryAlloc(i_szSize, o_pMemory, szAllocated);
    }
    // Half a kind at once, so that one thread's runs lie side by side; the
    // one handed out has neighbours of this thread on both sides where it
    // can.
    const tInt32 nBatch = std::max(1, tRunCache::Capacity(i_nBlocks, oBlocks.GetBlockSize()) / 2);
    // A batch is at most half of s_nKindRuns, so the array has room for it.
    tVoid* aTaken[tRunCache::s_nKindRuns];
    tInt32 nTaken = 0;
    {
        std::lock_guard<std::recursive_mutex> oPoolLock(oBlocks.GetLock());
        for (; nTaken < nBatch; ++nTaken)
        {
            const tResult oResult = oBlocks.TryAlloc(i_szSize, aTaken[nTaken], szAllocated);
            if (oResult.IsFailed())
            {
                // Only a failure of the first run fails the request; later ones just make the
                // batch smaller.
                if (nTaken == 0)
                {
                    return oResult;
                }
                break;
            }
        }
    }
    // Of 4 runs taken, number 2 is handed out and 0, 1 and 3 are kept; of a single run, number 0
    // is handed out and nothing is kept.
    const tInt32 nHanded = nTaken / 2;
    for (tInt32 n = 0; n < nTaken; ++n)
    {
        if (n != nHanded)
        {
            io_oCache.Push(*pKind, oBlocks, aTaken[n]);
        }
    }
    o_pMemory = aTaken[nHanded];
    return ERR_NOERROR;
}

// False means that nothing was kept and the run still belongs to the caller.
tBool cMemoryAllocator::KeepRun(tRunCache& io_oCache, const tPoolSet& i_oSet, tInt32 i_nPool,
                                tInt32 i_nBlocks, tVoid* i_pMemory)
{
    cBlockAllocator& oBlocks = i_oSet.vecPools[static_cast<std::size_t>(i_nPool)]->oAllocator;
    tRunCache::tKind* const pKind = io_oCache.Kind(i_nPool, i_nBlocks);
    if (pKind == nullptr)
    {
        return false;
    }
    const tInt32 nCapacity = tRunCache::Capacity(i_nBlocks, oBlocks.GetBlockSize());
    if (pKind->nRuns >= nCapacity)
    {
        // The older half goes back under one pool lock; a run damaged while
        // it was kept is reported there.
        const tInt32 nBack = std::max(1, nCapacity / 2);
        {
            std::lock_guard<std::recursive_mutex> oPoolLock(oBlocks.GetLock());
            for (tInt32 n = 0; n < nBack; ++n)
            {
                oBlocks.Free(pKind->aRuns[n]);
            }
        }
        // With a capacity of 8, runs 0 to 3 went back and 4 to 7 move to the front, so the newest
        // stays last. Copying to a lower position is allowed although the ranges may overlap.
        std::copy(pKind->aRuns + nBack, pKind->aRuns + pKind->nRuns, pKind->aRuns);
        pKind->nRuns -= nBack;
        io_oCache.nRuns -= nBack;
    }
    io_oCache.Push(*pKind, oBlocks, i_pMemory);
    return true;
}

// The caller holds the cache's lock. The kind's index divided by s_nMaxCachedBlocks gives the
// pool, the reverse of the sum in Kind. Counts are cleared even where no pool matches, so that no
// run is left to be handed out.
tVoid cMemoryAllocator::GiveBack(tRunCache& io_oCache) const
{
    if (io_oCache.nRuns == 0)
    {
        return;
    }
    const tPoolSet* pSet = m_pAllocators.load();
    for (std::size_t szKind = 0; szKind < io_oCache.vecKinds.size(); ++szKind)
    {
        tRunCache::tKind& oKind = io_oCache.vecKinds[szKind];
        const std::size_t szPool = szKind / s_nMaxCachedBlocks;
        if (oKind.nRuns > 0 && pSet != nullptr && szPool < pSet->vecPools.size())
        {
            cBlockAllocator& oBlocks = pSet->vecPools[szPool]->oAllocator;
            std::lock_guard<std::recursive_mutex> oPoolLock(oBlocks.GetLock());
            for (tInt32 n = 0; n < oKind.nRuns; ++n)
            {
                // A run damaged while it was kept is reported here.
                oBlocks.Free(oKind.aRuns[n]);
            }
        }
        oKind.nRuns = 0;
    }
    io_oCache.nRuns = 0;
}

// Takes neither the list's lock nor those of the caches: the caller must hold them all.
tVoid cMemoryAllocator::FlushCaches() const
{
    for (tRunCache* pCache : m_pCaches->vecCaches)
    {
        GiveBack(*pCache);
    }
}

// Only resets the counts and touches no pool, unlike FlushCaches. The kept runs stay allocated as
// far as their pools know, so this suits only pools that are not used afterwards.
tVoid cMemoryAllocator::DropCaches()
{
    for (tRunCache* pCache : m_pCaches->vecCaches)
    {
        for (tRunCache::tKind& oKind : pCache->vecKinds)
        {
            oKind.nRuns = 0;
        }
        pCache->nRuns = 0;
    }
}

} // namespace ant
} // namespace services
} // namespace vexo
