/*
 * Serves memory requests from pools of fixed-size blocks and falls back to the C heap while no
 * pool is in service; a third mode uses the heap and counts requests by size. ServiceEvent reads
 * the properties and calls Create or FreeBuffers, which replace the current pool set through
 * Publish. Alloc and Free read that set under a cache lock and try the runs of blocks kept in a
 * cache before they go to the pool. Replacing the set takes m_oAllocatorLock, then every cache, so
 * no reader still uses a deleted set. m_vecOwnedPools owns the pools; sets only point at them.
 */
#include <vexomemory/memory_allocator.h>

#include "log_source.h"
#include "run_cache.h"

#include <vexomemory/pool_settings.h>

#include <vexobase/error_handler.h>

#include <vexo_dava/exceptions.h>
#include <vexo_util/std/log.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <new>
#include <optional>
#include <utility>

namespace vexo
{
namespace services
{
namespace ant
{
namespace
{

// ServiceEvent compares the event id and its first parameter for equality, but tests the second
// one as a bit mask, so other bits may be set beside the phase.
constexpr tInt32 s_nRunLevelEvent = 5;
constexpr tUInt32 s_ui32StreamingGraph = 3;
constexpr tUInt32 s_ui32PhaseRaising = 1;
constexpr tUInt32 s_ui32PhaseLowered = 8;

constexpr tInt32 s_nModeDisabled = 0;
constexpr tInt32 s_nModeActive = 1;
constexpr tInt32 s_nModeStatistic = 2;
// Doubles as a mode flag in m_nAllocatorCount: Create stores it unchanged, and Alloc, Free and
// FreeBuffers compare against it to decide whether the statistic is kept.
constexpr tInt32 s_nStatisticCount = -1;

// Pool limits and block counts are signed 32-bit numbers. Without this cap a request of 2147483648
// bytes would turn negative in the cast and GetAllocator would pick the smallest pool for it.
constexpr std::size_t s_szLargestPoolRequest = std::numeric_limits<tInt32>::max();

constexpr const tChar* s_strPoolSizesDescription =
    "Specifies the size in bytes of each managed memory block. The memory manager allows users "
    "to define up to 16 different sizes of memory block.\nIt is recommended to list the size in "
    "ascending order.\nAnyway they will be sorted automatically if the order is not correct.";
constexpr const tChar* s_strPoolElementsDescription =
    "Specifies the number of elements to be created in each assigned memory block.";
constexpr const tChar* s_strPoolModeDescription =
    "(0) disabled: The memory service will no longer manage the memory blocks. Instead the "
    "default new and delete operators will be used to allocate and deallocate the requested "
    "memory.(1) active: The Memory Manger allocates and frees the memory using the settings from "
    "memory_pool_sizes and memory_pool_elements.(2) statistic: The memory service runs in "
    "statistic mode. After a running configuration has been terminated, information on memory "
    "consumption are displayed on console view.";

// The line and function come from the caller because __LINE__ expanded here would name this helper
// in each annotation.
tResult annotated(const tResult& i_oResult, tInt32 i_nLine, const tChar* i_strFunction)
{
    return dava::kiwi::detail::annotate_result(i_oResult, __FILE__, i_nLine, i_strFunction, "");
}

tVoid log_text(tUInt8 i_nLevel, const vexo_util::cString& i_strText, const tChar* i_strSource)
{
    vexo_util::log::add_entry(i_nLevel, i_strText.GetPtr(), i_strSource);
}

/// floor(log2(size)), -1 for 0 bytes.
tInt32 size_class(std::size_t i_szSize)
{
    // __builtin_clzll is undefined for 0, so the empty size has to leave before it.
    if (i_szSize == 0)
    {
        return -1;
    }
    // 4096 has 51 leading zero bits in 64, which gives class 12; 8191 gives 12 as well and 8192
    // gives 13.
    return 63 - __builtin_clzll(static_cast<unsigned long long>(i_szSize));
}

/// Throws a failed registration, which the class factory turns into its
/// result.
tVoid check_registration(const tResult& i_oResult)
{
    if (i_oResult.IsFailed())
    {
        throw annotated(i_oResult, __LINE__, "cMemoryAllocator");
    }
}

} // namespace

// Sizes and element counts pair up by position: 16-byte blocks come 8192 times, 65536-byte blocks
// 2048 times, which alone is 128 MiB. No pool is made here; with m_pAllocators null, requests go
// to the heap until a run level event calls Create.
cMemoryAllocator::cMemoryAllocator()
    : m_strPoolSizes(vexo_util::cString("16,32,128,512,4096,65536")),
      m_strPoolElements(vexo_util::cString("8192,8192,8192,8192,8192,2048")),
      m_nPoolMode(s_nModeActive),
      m_pAllocators(nullptr),
      m_nAllocatorCount(0),
      m_pCaches(std::make_shared<tCacheList>(*this))
{
    m_strPoolSizes.SetDescription(s_strPoolSizesDescription);
    check_registration(RegisterPropertyVariable("memory_pool_sizes", m_strPoolSizes));
    m_strPoolElements.SetDescription(s_strPoolElementsDescription);
    check_registration(RegisterPropertyVariable("memory_pool_elements", m_strPoolElements));
    m_nPoolMode.SetDescription(s_strPoolModeDescription);
    m_nPoolMode.SetValueList({{s_nModeDisabled, "disabled"},
                              {s_nModeActive, "active"},
                              {s_nModeStatistic, "statistic"}},
                             true);
    check_registration(RegisterPropertyVariable("memory_pool_mode", m_nPoolMode));

    SetDefaultRunlevel(2);
    SetDescription("Use this System Service to extend the VEXO System with pre-allocation Sample "
                   "Buffers.");
    SetHelpLink("$(VEXO_DIR)/doc/vexo_html/page_memory_allocator_plugin.html#section_memory_allocator");
}

cMemoryAllocator::~cMemoryAllocator()
{
    // Nobody can call any more: the runs kept by threads that live on are
    // forgotten (their pools end with the service), the set goes without
    // waiting, the pools with the owned list.
    {
        std::lock_guard<std::mutex> oLock(m_pCaches->oLock);
        // Cleared under the list's lock, because the list is shared and may outlive the service;
        // whoever still holds it can see that there is no service behind it.
        m_pCaches->pService = nullptr;
        const tUInt32 nMe = vexo_util::thread_index();
        for (tRunCache* pCache : m_pCaches->vecCaches)
        {
            pCache->Take(nMe);
            for (tRunCache::tKind& oKind : pCache->vecKinds)
            {
                oKind.nRuns = 0;
            }
            pCache->nRuns = 0;
            pCache->Give();
        }
        m_pCaches->vecCaches.clear();
    }
    // Deletes only the table of pointers. The pools themselves are members of m_vecOwnedPools and
    // end with it, after this body.
    delete m_pAllocators.exchange(nullptr);
}

tResult cMemoryAllocator::ServiceInit()
{
    const tResult oBase = cVEXOService::ServiceInit();
    if (oBase.IsFailed())
    {
        return annotated(oBase, __LINE__, "ServiceInit");
    }
    m_pErrorHandler = base::elasto::create_error_handler(
        "memory_service", "memory_error", base::elasto::IErrorHandling::tAction::Abort);
    return ERR_NOERROR;
}

tResult cMemoryAllocator::ServiceShutdown()
{
    // Forced, so blocks still in use do not make the shutdown fail: their pools move to the kept
    // list, and the base class is shut down only after the release succeeded.
    const tResult oResult = FreeBuffers(true);
    if (oResult.IsFailed())
    {
        return annotated(oResult, __LINE__, "ServiceShutdown");
    }
    return cVEXOService::ServiceShutdown();
}

// Builds the pools when the raising bit is set and releases them when the lowered bit is set. The
// raising branch returns, so an event that carries both bits only builds. Other events end after
// the base class has handled them.
tResult cMemoryAllocator::ServiceEvent(tInt32 i_nEventId, tUInt32 i_ui32Param1,
                                       tUInt32 i_ui32Param2, tVoid* i_pvData, tInt32 i_szData)
{
    const tResult oBase =
        cVEXOService::ServiceEvent(i_nEventId, i_ui32Param1, i_ui32Param2, i_pvData, i_szData);
    if (oBase.IsFailed())
    {
        return oBase;
    }
    if (i_nEventId != s_nRunLevelEvent || i_ui32Param1 != s_ui32StreamingGraph)
    {
        return ERR_NOERROR;
    }
    if ((i_ui32Param2 & s_ui32PhaseRaising) != 0)
    {
        tResult oResult;
        const tInt32 nMode = m_nPoolMode;
        tInt aSizes[s_nMaxPools];
        tInt aCounts[s_nMaxPools];
        tInt nPools = 0;
        if (nMode == s_nModeActive)
        {
            const tInt nSizes =
                ParseList(static_cast<const vexo_util::cString&>(m_strPoolSizes).GetPtr(), aSizes,
                          s_nMaxPools);
            const tInt nCounts =
                ParseList(static_cast<const vexo_util::cString&>(m_strPoolElements).GetPtr(),
                          aCounts, s_nMaxPools);
            // Surplus entries in the longer list are ignored, and this happens before sorting.
            // Sizes "512,16,32" with counts "100,200" give 512 x 100 and 16 x 200; the 32 is
            // dropped because it stands third, not because of its size.
            nPools = std::min(nSizes, nCounts);
        }
        if (nPools > 0)
        {
            // GetAllocator takes the first pool whose limit fits and Create derives each limit
            // from the next size, so both depend on ascending order. Sizes and counts are passed
            // together to keep their pairs.
            SortPoolInfo(aSizes, aCounts, nPools);
            oResult = Create(nPools, aSizes, aCounts);
        }
        else if (nMode == s_nModeStatistic)
        {
            oResult = Create(s_nStatisticCount, nullptr, nullptr);
            if (oResult.IsOk())
            {
                log_text(vexo_util::log::Info, "Memory manager statistic activated",
                         VEXOMEMORY_SOURCE);
            }
        }
        else
        {
            // Active mode also ends up here when either list yields no entry, so this warning does
            // not prove that the mode property is set to disabled.
            log_text(vexo_util::log::Warning, "Memory pool is disabled", VEXOMEMORY_SOURCE);
            oResult = Create(0, nullptr, nullptr);
        }
        if (oResult.IsFailed())
        {
            return annotated(oResult, __LINE__, "ServiceEvent");
        }
        return ERR_NOERROR;
    }
    if ((i_ui32Param2 & s_ui32PhaseLowered) != 0)
    {
        // Not forced: if blocks are still in use, the event fails with ERR_INVALID_STATE and their
        // pools stay in the serving set, so that late frees still find them. The next Create
        // releases them by force.
        const tResult oResult = FreeBuffers(false);
        if (oResult.IsFailed())
        {
            return annotated(oResult, __LINE__, "ServiceEvent");
        }
    }
    return ERR_NOERROR;
}

// Returns the index of the first pool whose limit covers the size. The last pool is not tested and
// takes whatever is left, in as many blocks as needed. The set must hold at least one pool,
// otherwise size() - 1 wraps around.
tInt32 cMemoryAllocator::GetAllocator(const tPoolSet& i_oSet, tInt32 i_nSize)
{
    const std::size_t szLast = i_oSet.vecPools.size() - 1;
    for (std::size_t n = 0; n < szLast; ++n)
    {
        if (i_oSet.vecPools[n]->nMaxSize >= i_nSize)
        {
            return static_cast<tInt32>(n);
        }
    }
    return static_cast<tInt32>(szLast);
}

tResult cMemoryAllocator::Alloc(std::size_t i_szSize, tVoid*& o_pMemory, std::size_t& o_szAllocated)
{
    // A first try that finds its pool full gives every kept run back and
    // tries once more, in full, before any thread can keep runs again.
    std::optional<cCacheLock> oEvery;
    // Runs at most twice. The first pass uses the caches and TryAlloc; only ERR_EMPTY leads to the
    // second, which holds every cache and returns whatever the pool answers. Leaving by break
    // means that the heap serves the request.
    for (;;)
    {
        {
            // The set is loaded under this lock on each pass, since it may have been replaced in
            // between. On the second pass the same thread already holds oEvery, so cCacheLock has
            // to keep allowing this nesting.
            cCacheLock oMine(*this);
            const tPoolSet* pSet = m_pAllocators.load();
            // A set can exist without serving pools when it only keeps pools that wait for their
            // last blocks; new requests then go to the heap.
            if (pSet == nullptr || pSet->vecPools.empty())
            {
                break;
            }
            if (i_szSize > s_szLargestPoolRequest)
            {
                return tResult(ERR_MEMORY,
                               vexo_util::cString::Format(
                                   "Memory Pool: Out of memory! Could not allocate %llu bytes: the "
                                   "memory pools serve at most 2147483647 bytes per request.",
                                   static_cast<unsigned long long>(i_szSize))
                                   .GetPtr(),
                               __LINE__, __FILE__, "Alloc");
            }
            const tInt32 nPool = GetAllocator(*pSet, static_cast<tInt32>(i_szSize));
            cBlockAllocator& oBlocks = pSet->vecPools[static_cast<std::size_t>(nPool)]->oAllocator;
            tResult oResult = ERR_EMPTY;
            if (!oEvery)
            {
                // Both fit 32 bits here: one 32-bit division.
                const tUInt32 nBlockSize = static_cast<tUInt32>(oBlocks.GetBlockSize());
                const tUInt32 nSize = static_cast<tUInt32>(i_szSize);
                // Keeps a block size of 0 out of the division below. Requests for 0 bytes skip the
                // caches too and leave the answer to TryAlloc.
                if (nBlockSize > 0 && nSize > 0)
                {
                    // Rounds up to whole blocks. With the default sizes a request of 300 bytes
                    // goes to the 128-byte pool: 300 / 128 is 2 with a remainder, so it takes 3
                    // blocks and 384 bytes are reported as allocated.
                    const tUInt32 nBlocks = nSize / nBlockSize + (nSize % nBlockSize != 0 ? 1 : 0);
                    if (nBlocks <= static_cast<tUInt32>(s_nMaxCachedBlocks))
                    {
                        tRunCache& oCache = oMine.Cache();
                        // Runs are filed by pool index and block count, so a popped run has
                        // exactly the wanted length. Without a matching kind, or with none kept,
                        // TakeRun has to supply the run.
                        tRunCache::tKind* const pKind = oCache.Kind(nPool, static_cast<tInt32>(nBlocks));
                        tVoid* const pKept =
                            pKind != nullptr ? oCache.Pop(*pKind, oBlocks, static_cast<tInt32>(nBlocks))
                                             : nullptr;
                        if (pKept != nullptr)
                        {
                            o_pMemory = pKept;
                            o_szAllocated = static_cast<std::size_t>(nBlocks) * nBlockSize;
                            return ERR_NOERROR;
                        }
                        oResult = TakeRun(oCache, *pSet, nPool, static_cast<tInt32>(nBlocks), i_szSize,
                                          o_pMemory);
                        if (oResult.IsOk())
                        {
                            o_szAllocated = static_cast<std::size_t>(nBlocks) * nBlockSize;
                            return ERR_NOERROR;
                        }
                    }
                    else
                    {
                        oResult = oBlocks.TryAlloc(i_szSize, o_pMemory, o_szAllocated);
                    }
                }
                else
                {
                    oResult = oBlocks.TryAlloc(i_szSize, o_pMemory, o_szAllocated);
                }
            }
            else
            {
                // With every cache held and flushed, blocks parked by other threads are back in
                // the pool, so an ERR_EMPTY from here is final.
                oResult = oBlocks.Alloc(i_szSize, o_pMemory, o_szAllocated);
            }
            if (oResult.IsOk())
            {
                return ERR_NOERROR;
            }
            // Errors other than ERR_EMPTY would not be cured by flushing the caches, so they are
            // returned at once.
            if (oResult != ERR_EMPTY || oEvery)
            {
                return annotated(oResult, __LINE__, "Alloc");
            }
        }
        // The thread's own cache lock ended with the scope above. Asking for every cache while
        // still holding that one could make threads in the same position wait for each other.
        oEvery.emplace(*this, cCacheLock::tEvery());
        FlushCaches();
    }
    // malloc(0) may return null, which would look like a lack of memory. One byte is requested
    // instead, while o_szAllocated still reports 0.
    tVoid* pMemory = std::malloc(i_szSize != 0 ? i_szSize : 1);
    if (pMemory == nullptr)
    {
        return tResult(ERR_MEMORY,
                       vexo_util::cString::Format("Out of memory! Could not allocate %llu bytes "
                                                  "from the heap.",
                                                  static_cast<unsigned long long>(i_szSize))
                           .GetPtr(),
                       __LINE__, __FILE__, "Alloc");
    }
    if (m_nAllocatorCount.load() == s_nStatisticCount)
    {
        try
        {
            CountAllocation(pMemory, i_szSize);
        }
        catch (const std::bad_alloc&)
        {
            // The statistic misses the request; the memory still serves.
        }
    }
    o_pMemory = pMemory;
    o_szAllocated = i_szSize;
    return ERR_NOERROR;
}

// Finds the origin of the memory by its address, not by the current mode. A block from the heap is
// therefore still freed correctly after pools have been created, and a pool block after its pool
// has stopped serving. Null is accepted and does nothing.
tResult cMemoryAllocator::Free(tVoid* i_pMemory)
{
    if (i_pMemory == nullptr)
    {
        return ERR_NOERROR;
    }
    {
        // Publish deletes the old set only while its caller holds every cache, so pSet and its
        // pools stay valid as long as this lock lives.
        cCacheLock oMine(*this);
        const tPoolSet* pSet = m_pAllocators.load();
        if (pSet != nullptr)
        {
            const tUInt8* pMemory = static_cast<const tUInt8*>(i_pMemory);
            for (const tPoolSet::tRange& sRange : pSet->vecRanges)
            {
                // The range includes pBegin and excludes pEnd. std::less gives a total order even
                // for pointers into different buffers, where the built-in operator promises none.
                if (std::less<const tUInt8*>()(pMemory, sRange.pBegin) ||
                    !std::less<const tUInt8*>()(pMemory, sRange.pEnd))
                {
                    continue;
                }
                // Pools released by force serve no request: their runs go back.
                if (sRange.nPool >= 0)
                {
                    cBlockAllocator& oBlocks = sRange.pPool->oAllocator;
                    const tInt32 nBlocks = oBlocks.CheckedRun(i_pMemory, &oBlocks);
                    // A count of 0 or less, or a run too long for the caches, falls through to
                    // FreeToPool, which checks the owner again and reports damage.
                    if (nBlocks > 0 && nBlocks <= s_nMaxCachedBlocks)
                    {
                        tRunCache& oCache = oMine.Cache();
                        tRunCache::tKind* const pKind = oCache.Kind(sRange.nPool, nBlocks);
                        // Below its capacity the kind takes the run directly. Otherwise KeepRun
                        // decides, and if it declines, the run goes back to the pool.
                        if (pKind != nullptr &&
                            pKind->nRuns < tRunCache::Capacity(nBlocks, oBlocks.GetBlockSize()))
                        {
                            oCache.Push(*pKind, oBlocks, i_pMemory);
                            return ERR_NOERROR;
                        }
                        if (KeepRun(oCache, *pSet, sRange.nPool, nBlocks, i_pMemory))
                        {
                            return ERR_NOERROR;
                        }
                    }
                }
                return FreeToPool(*sRange.pPool, i_pMemory);
            }
        }
    }
    if (m_nAllocatorCount.load() == s_nStatisticCount)
    {
        // Must come before std::free: once the address is free, another thread can receive it from
        // malloc and count it, and this call would then erase the new entry.
        CountFree(i_pMemory);
    }
    std::free(i_pMemory);
    return ERR_NOERROR;
}

// Gives a run back to its pool, provided that the owner found for the block is the very pool whose
// address range holds it. Errors carry the name "Free" because that is the call the user made.
tResult cMemoryAllocator::FreeToPool(tAllocatorMap& i_oPool, tVoid* i_pMemory)
{
    cBlockAllocator* pOwner = i_oPool.oAllocator.GetOwner(i_pMemory);
    if (pOwner != &i_oPool.oAllocator)
    {
        // Nothing is touched: the header cannot be trusted.
        const vexo_util::cString strText =
            vexo_util::cString::Format("Corrupted block allocator info (0x%08p)", i_pMemory);
        ReportDamage(strText, __LINE__, "Free");
        return tResult(ERR_MEMORY, strText.GetPtr(), __LINE__, __FILE__, "Free");
    }
    const tResult oResult = pOwner->Free(i_pMemory);
    if (oResult.IsFailed())
    {
        return annotated(oResult, __LINE__, "Free");
    }
    return ERR_NOERROR;
}

// Files a heap request under its power of two: 100 bytes count in class 6, which spans 64 to 127.
// A request of 0 bytes has class -1, so it changes no class but still gets an entry by address.
tVoid cMemoryAllocator::CountAllocation(const tVoid* i_pMemory, std::size_t i_szSize)
{
    const tInt32 nClass = size_class(i_szSize);
    std::lock_guard<std::mutex> oLock(m_oStatisticLock);
    if (nClass >= 0 && nClass < s_nSizeClasses)
    {
        tAllocationStatistic& sClass = m_sAllocationStatistic[nClass];
        ++sClass.nAllocationCalls;
        ++sClass.nCurrentAllocated;
        sClass.nMaxAllocated = std::max(sClass.nMaxAllocated, sClass.nCurrentAllocated);
    }
    m_oAllocationSizes[i_pMemory] = static_cast<tInt32>(i_szSize);
}

tVoid cMemoryAllocator::CountFree(const tVoid* i_pMemory)
{
    std::lock_guard<std::mutex> oLock(m_oStatisticLock);
    const auto itSize = m_oAllocationSizes.find(i_pMemory);
    if (itSize == m_oAllocationSizes.end())
    {
        // Handed out before the statistic began or before its last print.
        return;
    }
    // The size was stored as a signed number; going through tUInt32 restores values above 2 GiB.
    // 3000000000 is stored as -1294967296 and comes back as 3000000000, class 31. Widening it
    // directly would give a huge size and the wrong class.
    const tInt32 nClass = size_class(static_cast<std::size_t>(static_cast<tUInt32>(itSize->second)));
    if (nClass >= 0 && nClass < s_nSizeClasses &&
        m_sAllocationStatistic[nClass].nCurrentAllocated > 0)
    {
        --m_sAllocationStatistic[nClass].nCurrentAllocated;
    }
    m_oAllocationSizes.erase(itSize);
}

// Replaces the current pools by i_nCount new ones. The old ones are released by force first, so
// after a later failure the heap serves requests. A count below 1 makes no pools and is stored as
// the mode: 0 for the plain heap, -1 for the statistic.
tResult cMemoryAllocator::Create(tInt i_nCount, const tInt* i_pSizes, const tInt* i_pElementCounts)
{
    const tResult oReleased = FreeBuffers(true);
    if (oReleased.IsFailed())
    {
        return annotated(oReleased, __LINE__, "Create");
    }
    if (i_nCount < 1)
    {
        m_nAllocatorCount.store(i_nCount);
        return ERR_NOERROR;
    }
    if (i_pSizes == nullptr || i_pElementCounts == nullptr)
    {
        return tResult(ERR_POINTER, "No pool sizes or element counts given", __LINE__, __FILE__,
                       "Create");
    }
    // Taken only after FreeBuffers has returned, because ReleaseBufferMemory locks the same
    // non-recursive mutex.
    std::lock_guard<std::mutex> oLock(m_oAllocatorLock);
    // Heap until the pools are published; stays so when one cannot be made.
    m_nAllocatorCount.store(0);
    std::vector<std::unique_ptr<tAllocatorMap>> vecPools;
    std::unique_ptr<tPoolSet> pSet;
    try
    {
        for (tInt nPool = 0; nPool < i_nCount; ++nPool)
        {
            // The pools stay in a local vector until all of them exist, so an early return
            // destroys them without a trace in the published set.
            vecPools.push_back(std::make_unique<tAllocatorMap>());
            tAllocatorMap& oPool = *vecPools.back();
            const tResult oCreated = oPool.oAllocator.Create(i_pSizes[nPool], i_pElementCounts[nPool]);
            if (oCreated.IsFailed())
            {
                return annotated(oCreated, __LINE__, "Create");
            }
            // The last pool has no larger neighbour and needs no limit, since GetAllocator never
            // reads it.
            if (nPool + 1 < i_nCount)
            {
                // Two thirds of the next block size, rounded up to 8.
                const tInt64 nLimit = (2 * static_cast<tInt64>(i_pSizes[nPool + 1])) / 3 + 7;
                // With a next size of 32: 64 / 3 is 21, plus 7 is 28, cut to a multiple of 8 is
                // 24. The 16-byte pool then serves up to 24 bytes, using two blocks above 16. The
                // 64-bit type keeps the doubling from overflowing for sizes above 1 GiB.
                oPool.nMaxSize = static_cast<tInt32>(nLimit & ~static_cast<tInt64>(7));
            }
        }
        pSet = std::make_unique<tPoolSet>();
        const tPoolSet* pOld = m_pAllocators.load();
        if (pOld != nullptr)
        {
            // Pools released by force may still have blocks in use. They have to be carried into
            // the new set, or Publish would destroy them and Free would pass their blocks to the
            // heap.
            pSet->vecKept = pOld->vecKept;
        }
        for (const std::unique_ptr<tAllocatorMap>& pPool : vecPools)
        {
            pSet->vecPools.push_back(pPool.get());
        }
        // Both reserves happen while bad_alloc is still caught. Afterwards the moves into
        // m_vecOwnedPools and the ranges added by Publish need no more memory and cannot fail
        // halfway.
        pSet->vecRanges.reserve(pSet->vecPools.size() + pSet->vecKept.size());
        m_vecOwnedPools.reserve(m_vecOwnedPools.size() + vecPools.size());
    }
    catch (const std::bad_alloc&)
    {
        return tResult(ERR_MEMORY, "No memory for the pool table", __LINE__, __FILE__, "Create");
    }
    for (std::unique_ptr<tAllocatorMap>& pPool : vecPools)
    {
        // Moving the unique_ptr leaves the pool at its address, so the pointers in pSet stay
        // valid. Ownership must pass before Publish, otherwise the published pools would end with
        // this function.
        m_vecOwnedPools.push_back(std::move(pPool));
    }
    // The caches come after m_oAllocatorLock, as in ReleaseBufferMemory and ResetBuffers; the
    // opposite order in one place could deadlock.
    cCacheLock oEvery(*this, cCacheLock::tEvery());
    Publish(std::move(pSet));
    m_nAllocatorCount.store(i_nCount);
    return ERR_NOERROR;
}

// Prints and clears the statistic before the release. With no pools in service the count stays at
// -1, so counting continues from zero until Create changes the mode.
tResult cMemoryAllocator::FreeBuffers(tBool i_bForce)
{
    if (m_nAllocatorCount.load() == s_nStatisticCount)
    {
        LogStatistic();
    }
    const tResult oResult = ReleaseBufferMemory(i_bForce);
    if (oResult.IsFailed())
    {
        return annotated(oResult, __LINE__, "FreeBuffers");
    }
    return ERR_NOERROR;
}

tVoid cMemoryAllocator::LogStatistic()
{
    std::lock_guard<std::mutex> oLock(m_oStatisticLock);
    tInt32 nHighest = -1;
    for (tInt32 nClass = 0; nClass < s_nSizeClasses; ++nClass)
    {
        if (m_sAllocationStatistic[nClass].nAllocationCalls > 0)
        {
            nHighest = nClass;
        }
    }
    // Without a counted call not even the heading is printed. Otherwise class 12, for example,
    // appears as the range [4096..8191], and classes without calls are left out.
    if (nHighest >= 0)
    {
        log_text(vexo_util::log::Info, "VEXO Memory Service allocation statistic:", VEXOMEMORY_SOURCE);
        for (tInt32 nClass = 0; nClass <= nHighest; ++nClass)
        {
            const tAllocationStatistic& sClass = m_sAllocationStatistic[nClass];
            if (sClass.nAllocationCalls == 0)
            {
                continue;
            }
            // The bounds of the top class exceed 32-bit signed numbers.
            const unsigned long long nLow = 1ULL << nClass;
            log_text(vexo_util::log::Info,
                     vexo_util::cString::Format(
                         "    Size range: [%llu..%llu]    Maximum concurrently used blocks: %d    "
                         "Total allocation calls: %d",
                         nLow, 2 * nLow - 1, sClass.nMaxAllocated, sClass.nAllocationCalls),
                     VEXOMEMORY_SOURCE);
        }
    }
    for (tAllocationStatistic& sClass : m_sAllocationStatistic)
    {
        sClass = tAllocationStatistic();
    }
    // Blocks still in use lose their entry together with the counters, so that CountFree ignores
    // them later instead of lowering the counters of the next period.
    m_oAllocationSizes.clear();
}

// Releases the pools that have no block in use and publishes a set with the rest. Pools still in
// use move to vecKept when forced; otherwise they keep serving and the call fails with
// ERR_INVALID_STATE.
tResult cMemoryAllocator::ReleaseBufferMemory(tBool i_bForce)
{
    std::lock_guard<std::mutex> oLock(m_oAllocatorLock);
    // No thread keeps a run or frees into its cache until the new set is out.
    cCacheLock oEvery(*this, cCacheLock::tEvery());
    // Runs parked in caches are not back in their pools, so without the flush an idle pool could
    // look used.
    FlushCaches();
    const tPoolSet* pSet = m_pAllocators.load();
    if (pSet == nullptr)
    {
        return ERR_NOERROR;
    }
    std::unique_ptr<tPoolSet> pNext;
    try
    {
        // All memory is obtained before the first pool is touched: on failure the old set stays
        // published and intact, and the later push_back calls cannot throw.
        pNext = std::make_unique<tPoolSet>();
        pNext->vecKept.reserve(pSet->vecKept.size() + pSet->vecPools.size());
        pNext->vecPools.reserve(pSet->vecPools.size());
        pNext->vecRanges.reserve(pSet->vecKept.size() + pSet->vecPools.size());
    }
    catch (const std::bad_alloc&)
    {
        return tResult(ERR_MEMORY, "No memory for the pool table", __LINE__, __FILE__,
                       "ReleaseBufferMemory");
    }
    for (tAllocatorMap* pPool : pSet->vecKept)
    {
        // A positive result is the number of blocks still in use. A pool that reaches 0 is left
        // out of the new set and destroyed by Publish.
        if (pPool->oAllocator.ReleaseIfUnused() > 0)
        {
            pNext->vecKept.push_back(pPool);
        }
    }
    tBool bOutstanding = false;
    for (tAllocatorMap* pPool : pSet->vecPools)
    {
        tAllocationInfo sInfo{};
        pPool->oAllocator.GetAllocInfo(&sInfo);
        const tInt32 nUsed = pPool->oAllocator.ReleaseIfUnused();
        if (nUsed == 0)
        {
            continue;
        }
        if (i_bForce)
        {
            log_text(vexo_util::log::Warning,
                     vexo_util::cString::Format("There are still %d blocks allocated in block "
                                                "allocator with block size %d, freeing non the less.",
                                                nUsed, sInfo.nBlockSize),
                     VEXOMEMORY_SOURCE);
            // Its memory stays until the blocks come back: handing a late
            // free to the heap would corrupt it.
            pNext->vecKept.push_back(pPool);
        }
        else
        {
            log_text(vexo_util::log::Warning,
                     vexo_util::cString::Format("There are still %d blocks allocated in block "
                                                "allocator with block size %d, waiting for the "
                                                "memory to be released.",
                                                nUsed, sInfo.nBlockSize),
                     VEXOMEMORY_SOURCE);
            bOutstanding = true;
        }
    }
    if (bOutstanding)
    {
        // The serving pools stay, the released ones answer Alloc with
        // ERR_INVALID_STATE.
        pNext->vecPools = pSet->vecPools;
    }
    // Read before Publish, which deletes the set that pSet points to.
    const tBool bHadPools = !pSet->vecPools.empty();
    // No set at all sends Alloc and Free straight to the heap.
    if (pNext->vecPools.empty() && pNext->vecKept.empty())
    {
        pNext.reset();
    }
    // Published even if blocks are outstanding, because the address ranges must be rebuilt: a
    // buffer that has been released must no longer match in Free.
    Publish(std::move(pNext));
    if (bOutstanding)
    {
        return tResult(ERR_INVALID_STATE, "There is still memory allocated", __LINE__, __FILE__,
                       "ReleaseBufferMemory");
    }
    // Without serving pools the count is left alone, which preserves the -1 of the statistic mode.
    if (bHadPools)
    {
        m_nAllocatorCount.store(0);
    }
    return ERR_NOERROR;
}

// Makes i_pSet the current set and destroys the pools it does not name; null ends them all. The
// caller must hold m_oAllocatorLock and every cache, and must have reserved vecRanges.
tVoid cMemoryAllocator::Publish(std::unique_ptr<tPoolSet> i_pSet)
{
    // Kept runs are filed by their pool's place in the old set.
    FlushCaches();
    tPoolSet* const pNew = i_pSet.release();
    if (pNew != nullptr)
    {
        // Reserved by the caller's table; a pool without buffer has no range.
        for (const std::vector<tAllocatorMap*>* pPools : {&pNew->vecPools, &pNew->vecKept})
        {
            // A serving pool stores its index, under which Free files runs in the cache. Kept
            // pools get -1, which sends their blocks directly to the pool.
            for (std::size_t szPool = 0; szPool < pPools->size(); ++szPool)
            {
                tAllocatorMap* pPool = (*pPools)[szPool];
                tPoolSet::tRange sRange{nullptr, nullptr, pPool,
                                        pPools == &pNew->vecPools ? static_cast<tInt32>(szPool) : -1};
                pPool->oAllocator.GetBuffer(sRange.pBegin, sRange.pEnd);
                if (sRange.pBegin != nullptr)
                {
                    pNew->vecRanges.push_back(sRange);
                }
            }
        }
    }
    // Readers hold a cache: none can still see the old set.
    delete m_pAllocators.exchange(pNew);
    // The pools that no set names any more end, newest first.
    for (std::size_t n = m_vecOwnedPools.size(); n > 0; --n)
    {
        // Walking from the back, an erase shifts only entries that were already visited, so no
        // pool is skipped.
        tAllocatorMap* pPool = m_vecOwnedPools[n - 1].get();
        const tBool bNamed =
            pNew != nullptr &&
            (std::find(pNew->vecPools.begin(), pNew->vecPools.end(), pPool) != pNew->vecPools.end() ||
             std::find(pNew->vecKept.begin(), pNew->vecKept.end(), pPool) != pNew->vecKept.end());
        if (!bNamed)
        {
            m_vecOwnedPools.erase(m_vecOwnedPools.begin() + static_cast<std::ptrdiff_t>(n - 1));
        }
    }
}

tResult cMemoryAllocator::ResetBuffers()
{
    std::lock_guard<std::mutex> oLock(m_oAllocatorLock);
    cCacheLock oEvery(*this, cCacheLock::tEvery());
    // The kept runs become free with the rest.
    DropCaches();
    const tPoolSet* pSet = m_pAllocators.load();
    if (pSet != nullptr)
    {
        // Only serving pools are reset. Kept pools still wait for their outstanding blocks and are
        // left as they are.
        for (tAllocatorMap* pPool : pSet->vecPools)
        {
            std::lock_guard<std::recursive_mutex> oPoolLock(pPool->oAllocator.GetLock());
            pPool->oAllocator.Reset();
        }
    }
    return ERR_NOERROR;
}

// Positive values are the number of pools, 0 means the plain heap and -1 the statistic mode. After
// a release that failed on outstanding blocks the former number remains.
tInt32 cMemoryAllocator::GetAllocatorCount() const
{
    return m_nAllocatorCount.load();
}

// Describes the serving pools in the order of the set and leaves out the kept ones. Holding every
// cache is enough to keep the set alive without m_oAllocatorLock. Although const, the call empties
// the caches, so that parked runs do not show up as used blocks.
std::vector<tAllocationInfo> cMemoryAllocator::GetPoolInfo() const
{
    std::vector<tAllocationInfo> vecInfo;
    cCacheLock oEvery(*this, cCacheLock::tEvery());
    FlushCaches();
    const tPoolSet* pSet = m_pAllocators.load();
    if (pSet != nullptr)
    {
        for (const tAllocatorMap* pPool : pSet->vecPools)
        {
            tAllocationInfo sInfo{};
            pPool->oAllocator.GetAllocInfo(&sInfo);
            vecInfo.push_back(sInfo);
        }
    }
    return vecInfo;
}

tVoid cMemoryAllocator::ReportDamage(const vexo_util::cString& i_strText, tInt32 i_nLine,
                                     const tChar* i_strFunction)
{
    // Works on a local copy, so a handler created here for a call before ServiceInit is not
    // stored. If none can be created, nothing is reported, but FreeToPool still returns its error.
    dava::ant::object_ptr<base::elasto::IErrorHandling::IErrorHandler> pHandler = m_pErrorHandler;
    if (!pHandler)
    {
        pHandler = base::elasto::create_error_handler("memory_service", "memory_error",
                                                      base::elasto::IErrorHandling::tAction::Abort);
    }
    if (pHandler)
    {
        pHandler->Handle(tResult(ERR_MEMORY, i_strText.GetPtr(), i_nLine, __FILE__, i_strFunction));
    }
}

} // namespace ant
} // namespace services
} // namespace vexo
