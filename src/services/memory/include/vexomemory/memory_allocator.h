// The memory allocator service of the plug-in vexo_memory: raw memory
// through IMemoryAllocator, above all for pooled sample buffers. The
// property "memory_pool_mode" chooses where the memory comes from:
//
//   1 active (default): one block pool per size of "memory_pool_sizes"
//     (with the counts of "memory_pool_elements"), built when the run level
//     rises to RL_StreamingGraph and released when it is left; a request
//     goes to the smallest pool whose limit it does not exceed;
//   0 disabled: the heap;
//   2 statistic: the heap, each request counted per power-of-two size
//     class; the statistic is logged when the streaming level is left.
//
// Alloc and Free run on any thread. Each works in a run cache of the
// calling thread's own (run_cache.h), under that cache's lock, which no
// other thread takes but to give the cache back: there it reads the
// published pool set, and there it keeps the small runs it freed, by pool
// and block count, for its next requests of the same kind. An empty kind
// is filled with a few neighbouring runs under one pool lock, a full one
// gives half back the same way, so threads meet on no lock and no cache
// line while they allocate and free. A kept run stays allocated in its pool
// without an owner in its header, so a second free of it is reported as
// one of memory without owner. Whatever looks at or changes the pools (a
// new set, the release, the reset, the counters) takes every cache and
// first gives the kept runs back; a request that finds its pool full does
// so too, and tries again before it lets go. A thread's caches go back to
// their pools when the thread ends; a service that ends first forgets
// them. Free decides by address: memory inside a pool goes to that pool,
// other memory to the heap. Pools released by force while blocks are still
// out keep their memory (so a late free lands where it came from) until
// those blocks are back or the service ends.
#ifndef VEXOMEMORY_MEMORY_ALLOCATOR_H
#define VEXOMEMORY_MEMORY_ALLOCATOR_H

#include <vexomemory/block_allocator.h>

#include <vexosystemsdk/memory_allocator_intf.h>
#include <vexosystemsdk/vexo_service.h>

#include <vexobase/error_handling_intf.h>
#include <vexobase/property_variable.h>

#include <vexo_dava/class_info.h>
#include <vexo_dava/object.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/types.h>

#include <atomic>
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace vexo
{
namespace services
{
namespace ant
{

class cMemoryAllocator : public dava::catwo::object<system::ant::cVEXOService, IMemoryAllocator>
{
public:
    VEXO_DAVA_CLASS_INFO(cMemoryAllocator, "memory_allocator.service.vexo.cid",
                         "VEXO Memory Allocator Service");
    VEXO_DAVA_CLASS_DEPENDENCIES(cMemoryAllocator, dava::ant::provide_interface<IMemoryAllocator>);

    /// One pool and the largest request routed to it (0: the last pool,
    /// which takes every request no earlier pool takes).
    struct tAllocatorMap
    {
        cBlockAllocator oAllocator;
        tInt32 nMaxSize = 0;
    };

    /// One power-of-two size class of the statistic mode.
    struct tAllocationStatistic
    {
        tInt32 nAllocationCalls = 0;
        tInt32 nCurrentAllocated = 0;
        tInt32 nMaxAllocated = 0;
    };

    static constexpr tInt32 s_nSizeClasses = 32;
    /// The longest run a thread keeps.
    static constexpr tInt32 s_nMaxCachedBlocks = 16;
    /// At most this many pools are read from the properties.
    static constexpr tInt s_nMaxPools = 42;

    cMemoryAllocator();
    /// Releases every pool; memory still out becomes invalid.
    ~cMemoryAllocator() override;

    /// Builds the pools before RL_StreamingGraph is entered (event 5, level
    /// 3, phase 1) and releases them after it was left (phase 8).
    tResult ServiceEvent(tInt32 i_nEventId, tUInt32 i_ui32Param1, tUInt32 i_ui32Param2,
                         tVoid* i_pvData, tInt32 i_szData) override;

    /**
     * With pools: ERR_MEMORY for more than 2147483647 bytes, else the
     * routed pool's result (ERR_MEMORY when it has no run, ERR_INVALID_STATE
     * when it was released). Without pools: heap memory of exactly the size
     * asked for, ERR_MEMORY when the heap has none.
     */
    tResult Alloc(std::size_t i_szSize, tVoid*& o_pMemory, std::size_t& o_szAllocated) override;
    /// ERR_MEMORY after a damage report (the memory is left alone then).
    tResult Free(tVoid* i_pMemory) override;

    /**
     * Releases the pools by force, then builds @p i_nCount pools (sizes
     * ascending) or, for 0 and -1, sets the disabled or the statistic mode.
     * When a pool cannot be built, none is kept and the mode is disabled.
     */
    tResult Create(tInt i_nCount, const tInt* i_pSizes, const tInt* i_pElementCounts);
    /// Logs and clears the statistic, then ReleaseBufferMemory.
    tResult FreeBuffers(tBool i_bForce);
    /**
     * Releases the pools. Without force, pools with blocks in use stay and
     * the result is ERR_INVALID_STATE "There is still memory allocated".
     */
    tResult ReleaseBufferMemory(tBool i_bForce);
    /// Makes every pool one free run again; all memory out becomes invalid.
    tResult ResetBuffers();

    /// The number of pools, 0 when disabled, -1 in statistic mode.
    tInt32 GetAllocatorCount() const;
    /// The counters of the pools that serve requests, ascending sizes;
    /// gives the runs kept by the threads back first.
    std::vector<tAllocationInfo> GetPoolInfo() const;

protected:
    tResult ServiceInit() override;
    tResult ServiceShutdown() override;

private:
    /// What Alloc and Free read: the pools that serve requests and those
    /// released by force with blocks still out.
    struct tPoolSet
    {
        /// The buffer of a pool with memory, as it was when the set was
        /// published (no buffer changes while a set is out).
        struct tRange
        {
            const tUInt8* pBegin;
            const tUInt8* pEnd;
            tAllocatorMap* pPool;
            /// The position in vecPools; -1 for a pool released by force.
            tInt32 nPool;
        };

        std::vector<tAllocatorMap*> vecPools;
        std::vector<tAllocatorMap*> vecKept;
        /// Serving pools first; filled by Publish.
        std::vector<tRange> vecRanges;
    };

    /// The runs kept for one thread, and the lock it works under.
    struct tRunCache;
    /// Every run cache of a service; outlives the service while a thread
    /// still holds a cache of it.
    struct tCacheList;
    /// The run caches of one thread.
    class cThreadCaches;
    /// Holds the calling thread's cache, or every cache, for its lifetime.
    class cCacheLock;

    /// The position of the pool of @p i_nSize among @p i_oSet's serving ones.
    static tInt32 GetAllocator(const tPoolSet& i_oSet, tInt32 i_nSize);
    tResult FreeToPool(tAllocatorMap& i_oPool, tVoid* i_pMemory);
    /**
     * With @p io_oCache held and no such run kept: a run of @p i_nBlocks
     * blocks of the pool at @p i_nPool for @p i_szSize bytes, taken from
     * the pool with a few more to keep. ERR_EMPTY when the pool has no such
     * run free.
     */
    tResult TakeRun(tRunCache& io_oCache, const tPoolSet& i_oSet, tInt32 i_nPool, tInt32 i_nBlocks,
                    std::size_t i_szSize, tVoid*& o_pMemory);
    /// With @p io_oCache held: keeps the checked run @p i_pMemory, or gives
    /// older ones back when its kind is full; false when it cannot be kept.
    tBool KeepRun(tRunCache& io_oCache, const tPoolSet& i_oSet, tInt32 i_nPool, tInt32 i_nBlocks,
                  tVoid* i_pMemory);
    /// With @p io_oCache held and no set published since its runs were
    /// kept: gives each of them back to its pool.
    tVoid GiveBack(tRunCache& io_oCache) const;
    /// With every cache held: gives every kept run back to its pool.
    tVoid FlushCaches() const;
    /// With every cache held: forgets every kept run.
    tVoid DropCaches();
    /// The calling thread's new cache, or null when it can have none now.
    tRunCache* AddThreadCache() const;
    tVoid CountAllocation(const tVoid* i_pMemory, std::size_t i_szSize);
    tVoid CountFree(const tVoid* i_pMemory);
    tVoid LogStatistic();
    /**
     * With m_oAllocatorLock and every cache held: publishes @p i_pSet
     * (null: none), deletes the old one and ends the pools that the new
     * one does not name.
     */
    tVoid Publish(std::unique_ptr<tPoolSet> i_pSet);
    tVoid ReportDamage(const vexo_util::cString& i_strText, tInt32 i_nLine,
                       const tChar* i_strFunction);

    base::giant::property_variable<vexo_util::cString> m_strPoolSizes;
    base::giant::property_variable<vexo_util::cString> m_strPoolElements;
    base::giant::property_variable<tInt32> m_nPoolMode;
    /// Written with every cache held, read with one.
    std::atomic<tPoolSet*> m_pAllocators;
    std::atomic<tInt32> m_nAllocatorCount;
    const std::shared_ptr<tCacheList> m_pCaches;
    std::mutex m_oStatisticLock;
    tAllocationStatistic m_sAllocationStatistic[s_nSizeClasses];
    std::map<const tVoid*, tInt32> m_oAllocationSizes;
    std::mutex m_oAllocatorLock;
    /// Every pool that a set may name; with m_oAllocatorLock.
    std::vector<std::unique_ptr<tAllocatorMap>> m_vecOwnedPools;
    dava::ant::object_ptr<base::elasto::IErrorHandling::IErrorHandler> m_pErrorHandler;
};

} // namespace ant
} // namespace services
} // namespace vexo

#endif // VEXOMEMORY_MEMORY_ALLOCATOR_H
