// Stand-ins of the sample pool tests: a memory allocator that owns every
// block it hands out (so memory a test leaves behind on purpose is not a
// leak), reports more than was asked, counts its calls and refuses on
// request; and the pool's static state reset between tests.
//
//     auto pAllocator = make_object_ptr<sample_pool_test::cFakeAllocator>();
//     oRuntime.AddObject(pAllocator, "memory");
//     pAllocator->Refuse(1);   // the next Alloc fails with ERR_MEMORY
#ifndef VEXOSAMPLEPOOL_TEST_SUPPORT_SAMPLE_POOL_TEST_SUPPORT_H
#define VEXOSAMPLEPOOL_TEST_SUPPORT_SAMPLE_POOL_TEST_SUPPORT_H

#include <memory_test_support.h>

#include <vexosystemsdk/cache_status_intf.h>
#include <vexosystemsdk/memory_allocator_intf.h>

#include <vexo_dava/dava_cast.h>
#include <vexo_dava/object.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

namespace sample_pool_test
{

using namespace memory_test;
using vexo::services::ant::IMemoryAllocator;
using vexo::system::ant::ICacheStatus;

/// Blocks of the size asked for rounded up to 16 bytes (at least 16).
class cFakeAllocator : public vexo::dava::catwo::object<IMemoryAllocator>
{
public:
    tResult Alloc(std::size_t szSize, tVoid*& pMemory, std::size_t& szAllocated) override
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        if (m_nRefusals > 0)
        {
            --m_nRefusals;
            return tResult(ERR_MEMORY, "The fake allocator refuses", __LINE__, __FILE__, "Alloc");
        }
        const std::size_t szBlock = szSize == 0 ? 16 : (szSize + 15) / 16 * 16;
        std::unique_ptr<tUInt8[]> pBlock(new tUInt8[szBlock]);
        pMemory = pBlock.get();
        szAllocated = szBlock;
        m_mapBlocks.emplace(pMemory, std::move(pBlock));
        ++m_nAllocs;
        return ERR_NOERROR;
    }

    tResult Free(tVoid* pMemory) override
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        ++m_nFrees;
        return m_mapBlocks.erase(pMemory) == 1 ? tResult(ERR_NOERROR) : tResult(ERR_INVALID_ARG);
    }

    /// The next @p nCount allocations fail.
    tVoid Refuse(int nCount)
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        m_nRefusals = nCount;
    }

    int Allocs() const
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        return m_nAllocs;
    }

    int Frees() const
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        return m_nFrees;
    }

    std::size_t Outstanding() const
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        return m_mapBlocks.size();
    }

private:
    mutable std::mutex m_oMutex;
    std::map<const tVoid*, std::unique_ptr<tUInt8[]>> m_mapBlocks;
    int m_nRefusals = 0;
    int m_nAllocs = 0;
    int m_nFrees = 0;
};

/// The used and cached counts of a factory.
inline std::pair<tUInt32, tUInt32> usage_of(const ICacheStatus& oStatus)
{
    tUInt32 nUsed = 0;
    tUInt32 nCached = 0;
    EXPECT_EQ(oStatus.GetCacheUsage(nUsed, nCached), ERR_NOERROR);
    return {nUsed, nCached};
}

/// The same through an object that offers ICacheStatus.
template <typename T>
std::pair<tUInt32, tUInt32> usage_of(const object_ptr<T>& pObject)
{
    const ICacheStatus* pStatus = vexo::dava::ant::dava_cast<const ICacheStatus*>(pObject.Get());
    EXPECT_NE(pStatus, nullptr);
    return pStatus != nullptr ? usage_of(*pStatus) : std::pair<tUInt32, tUInt32>(~0u, ~0u);
}

} // namespace sample_pool_test

#endif // VEXOSAMPLEPOOL_TEST_SUPPORT_SAMPLE_POOL_TEST_SUPPORT_H
