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
// Alloc and Free run on any thread. Each works in the shard of the
// processor it runs on (thread_shard.h), under the shard's lock: there it reads the published
// pool set, and there it keeps the small runs it freed (at most
// s_nCachedRuns, each of at most s_nMaxCachedBlocks blocks) for its next
// requests of the same pool and block count, so that threads meet on no
// lock and no counter while they allocate and free. A kept run stays
// allocated in its pool without an owner in its header, so a second free of
// it is reported as one of memory without owner. Whatever looks at or
// changes the pools (a new set, the release, the reset, the counters) takes
// every shard and first gives the kept runs back; a request that finds its
// pool full does so too before it fails. Free decides by address: memory
// inside a pool goes to that pool, other memory to the heap. Pools released
// by force while blocks are still out keep their memory (so a late free
// lands where it came from) until those blocks are back or the service
// ends.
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
#include <vexo_util/core/thread_shard.h>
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
    /// Processors share this many shards.
    static constexpr tUInt32 s_nShards = 32;
    /// The runs a shard keeps, and the longest run it keeps.
    static constexpr tInt32 s_nCachedRuns = 32;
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
            tBool bServing;
        };

        std::vector<tAllocatorMap*> vecPools;
        std::vector<tAllocatorMap*> vecKept;
        /// Serving pools first; filled by Publish.
        std::vector<tRange> vecRanges;
    };

    /// A run freed and kept by a shard; still allocated in its pool.
    struct tCachedRun
    {
        tAllocatorMap* pPool;
        tVoid* pMemory;
        tInt32 nBlocks;
    };

    /// The lock of a shard is taken again by the thread that holds it (a
    /// damage report may call back); nDepth belongs to that thread.
    struct alignas(vexo_util::s_szCacheLine) tShard
    {
        vexo_util::cSpinLock oLock;
        std::atomic<tUInt32> nOwner{0};
        tInt32 nDepth = 0;
        tInt32 nRuns = 0;
        tCachedRun aRuns[s_nCachedRuns];
    };

    /// Holds one shard, or every shard, for its lifetime.
    class cShardLock;

    /// The pool of @p i_nSize among @p i_oSet's serving ones.
    static tAllocatorMap& GetAllocator(const tPoolSet& i_oSet, tInt32 i_nSize);
    tResult FreeToPool(tAllocatorMap& i_oPool, tVoid* i_pMemory);
    /// With the shard held: a kept run of @p i_nBlocks blocks of
    /// @p i_oPool, marked as its pool's again; null when there is none.
    static tVoid* TakeCachedRun(tShard& i_oShard, tAllocatorMap& i_oPool, tInt32 i_nBlocks);
    /// With every shard held: gives every kept run back to its pool.
    tVoid FlushCaches() const;
    /// With every shard held: forgets every kept run.
    tVoid DropCaches();
    tVoid CountAllocation(const tVoid* i_pMemory, std::size_t i_szSize);
    tVoid CountFree(const tVoid* i_pMemory);
    tVoid LogStatistic();
    /**
     * With m_oAllocatorLock and every shard held: publishes @p i_pSet
     * (null: none), deletes the old one and ends the pools that the new
     * one does not name.
     */
    tVoid Publish(std::unique_ptr<tPoolSet> i_pSet);
    tVoid ReportDamage(const vexo_util::cString& i_strText, tInt32 i_nLine,
                       const tChar* i_strFunction);

    base::giant::property_variable<vexo_util::cString> m_strPoolSizes;
    base::giant::property_variable<vexo_util::cString> m_strPoolElements;
    base::giant::property_variable<tInt32> m_nPoolMode;
    /// Written with every shard held, read with one.
    std::atomic<tPoolSet*> m_pAllocators;
    std::atomic<tInt32> m_nAllocatorCount;
    mutable tShard m_aShards[s_nShards];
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
