// The pooled buffer factory: the stock, buffers without and with memory,
// growing and shrinking, memory given back on return, an allocator failure
// while a buffer is handed out (the counts stay balanced), and buffers that
// come back after their factory has gone.
#include <vexosamplepool/sample_buffer_factory.h>

#include "support/sample_pool_test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace sample_pool_test
{
namespace
{

using vexo::streaming::ant::ISampleBuffer;
using vexo::streaming::ant::ISampleBufferFactory;
using vexo::system::ant::cSampleBufferFactory;
// Samples out first, stock second: of four buffers with one handed out, usage_of gives (1, 3).
typedef std::pair<tUInt32, tUInt32> tUsage;

/// Bytes to write into a buffer.
class cBytes : public vexo::base::ant::IRawMemory
{
public:
    explicit cBytes(std::vector<tUInt8> vecBytes) : m_vecBytes(std::move(vecBytes)) {}
    virtual ~cBytes() = default;
    // Read calls this with the buffer's pointer and size, so the bytes are copied out and stay
    // valid after the buffer has gone.
    tResult Set(const tVoid* pData, tSize nSize) override
    {
        const tUInt8* pBytes = static_cast<const tUInt8*>(pData);
        m_vecBytes.assign(pBytes, pBytes + nSize);
        return ERR_NOERROR;
    }
    tSize GetSize() const override { return m_vecBytes.size(); }
    // Null for no bytes, so that an empty source also shows Write accepting a null pointer when
    // the size is 0.
    const tVoid* Get() const override { return m_vecBytes.empty() ? nullptr : m_vecBytes.data(); }

    std::vector<tUInt8> m_vecBytes;
};

// Gives each test an installed runtime in which the factory's constructor can find a fake
// allocator. The fake counts allocations and frees and can be told to refuse, which is how the
// tests see what the buffers do with memory.
class SampleBufferFactoryTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(m_oRuntime.AddObject(m_pAllocator, "memory"), ERR_NOERROR); }

    // The allocator reference is the plug-in's, shared by every test.
    void TearDown() override { cSampleBufferFactory::ClearMemoryManagerReferences(); }

    object_ptr<cSampleBufferFactory> MakeFactory(tUInt64 nCount)
    {
        object_ptr<cSampleBufferFactory> pFactory = make_object_ptr<cSampleBufferFactory>(nCount);
        // EXPECT and not ASSERT, here and in Get: a fatal assertion returns without a value, which
        // a function with a result cannot do.
        EXPECT_TRUE(pFactory);
        return pFactory;
    }

    object_ptr<ISampleBuffer> Get(ISampleBufferFactory& oFactory, tSize nSize)
    {
        object_ptr<ISampleBuffer> pBuffer;
        // With size 0 GetBuffer skips Resize, so the buffer arrives without memory.
        EXPECT_EQ(oFactory.GetBuffer(pBuffer, nSize), ERR_NOERROR);
        return pBuffer;
    }

    cInstalledRuntime m_oRuntime;
    object_ptr<cFakeAllocator> m_pAllocator = make_object_ptr<cFakeAllocator>();
};

TEST_F(SampleBufferFactoryTest, TheFactoryAndItsBuffersAnswerTheirInterfaces)
{
    const object_ptr<cSampleBufferFactory> pFactory = MakeFactory(1);
    // Asked through the interface pointer, as a user who knows only ISampleBufferFactory would
    // ask.
    const ISampleBufferFactory* pAsFactory = pFactory.Get();
    for (const char* strIid : {"samplebufferfactory.ant.streaming.vexo.iid",
                               "cache_status.ant.system.vexo.iid", "object.ant.dava.vexo.iid"})
    {
        SCOPED_TRACE(strIid);
        const tVoid* pAnswer = nullptr;
        EXPECT_EQ(pAsFactory->GetInterface(strIid, pAnswer), ERR_NOERROR);
    }
    const object_ptr<ISampleBuffer> pBuffer = Get(*pFactory, 0);
    for (const char* strIid : {"samplebuffer.ant.streaming.vexo.iid", "sharedlockedobject.ant.dava.vexo.iid",
                               "lockedobject.ant.dava.vexo.iid", "object.ant.dava.vexo.iid"})
    {
        SCOPED_TRACE(strIid);
        const tVoid* pAnswer = nullptr;
        EXPECT_EQ(pBuffer->GetInterface(strIid, pAnswer), ERR_NOERROR);
    }
    const tVoid* pNone = nullptr;
    EXPECT_EQ(pBuffer->GetInterface("sample.ant.streaming.vexo.iid", pNone), ERR_NO_INTERFACE);
    // The elements of a braced list are evaluated from left to right, so each lock is released
    // before the next is taken. Taking the shared lock while the exclusive one is held could block
    // the test.
    for (tResult oLock : {pBuffer->Lock(), pBuffer->Unlock(), pBuffer->LockShared(), pBuffer->UnlockShared()})
    {
        EXPECT_EQ(oLock, ERR_NOERROR);
    }
}

TEST_F(SampleBufferFactoryTest, AStockOfBuffersWithoutMemory)
{
    const object_ptr<cSampleBufferFactory> pFactory = MakeFactory(4);
    EXPECT_EQ(usage_of(*pFactory), tUsage(0, 4));
    EXPECT_EQ(m_pAllocator->Allocs(), 0);

    // Size 0: a buffer without memory; its first growth allocates.
    object_ptr<ISampleBuffer> pEmpty = Get(*pFactory, 0);
    EXPECT_EQ(pEmpty->GetSize(), 0u);
    EXPECT_EQ(pEmpty->GetCapacity(), 0u);
    EXPECT_EQ(pEmpty->GetPtr(), nullptr);
    EXPECT_EQ(usage_of(*pFactory), tUsage(1, 3));
    EXPECT_EQ(m_pAllocator->Allocs(), 0);

    object_ptr<ISampleBuffer> pSized = Get(*pFactory, 100);
    EXPECT_EQ(pSized->GetSize(), 100u);
    // The 100 bytes asked for give 112, the next multiple of 16: the capacity is the allocator's
    // answer, while the size stays as requested.
    EXPECT_EQ(pSized->GetCapacity(), 112u);
    EXPECT_NE(pSized->GetPtr(), nullptr);
    EXPECT_EQ(usage_of(*pFactory), tUsage(2, 2));
    EXPECT_EQ(m_pAllocator->Allocs(), 1);

    // Back at once, memory and all.
    const ISampleBuffer* pObject = pSized.Get();
    // The last reference leads through Destroy to TakeBackBuffer, which frees the memory before
    // the object joins the stock. pObject is kept only to compare addresses afterwards.
    pSized.Reset();
    EXPECT_EQ(usage_of(*pFactory), tUsage(1, 3));
    EXPECT_EQ(m_pAllocator->Outstanding(), 0u);
    EXPECT_EQ(m_pAllocator->Frees(), 1);
    // The stock is last in, first out: the same object, empty again.
    const object_ptr<ISampleBuffer> pAgain = Get(*pFactory, 0);
    EXPECT_EQ(pAgain.Get(), pObject);
    EXPECT_EQ(pAgain->GetSize(), 0u);
    EXPECT_EQ(pAgain->GetCapacity(), 0u);
    EXPECT_EQ(pAgain->GetPtr(), nullptr);
}

TEST_F(SampleBufferFactoryTest, BuffersGrowThroughTheAllocatorAndNeverShrink)
{
    const object_ptr<cSampleBufferFactory> pFactory = MakeFactory(1);
    // A request for 20 bytes gets a block of 32, which leaves room for the next Resize.
    object_ptr<ISampleBuffer> pBuffer = Get(*pFactory, 20);
    const tVoid* pFirst = pBuffer->GetPtr();
    std::memset(pBuffer->GetPtr(), 0x5A, 20);
    // Within the capacity: nothing allocated, nothing moved.
    ASSERT_EQ(pBuffer->Resize(32), ERR_NOERROR);
    ASSERT_EQ(pBuffer->Resize(4), ERR_NOERROR);
    EXPECT_EQ(pBuffer->GetSize(), 4u);
    EXPECT_EQ(pBuffer->GetCapacity(), 32u);
    EXPECT_EQ(pBuffer->GetPtr(), pFirst);
    EXPECT_EQ(m_pAllocator->Allocs(), 1);
    // Beyond it: a new block with the valid bytes, the old one freed.
    ASSERT_EQ(pBuffer->Reserve(100), ERR_NOERROR);
    // Reserve raises the capacity and leaves the size alone.
    EXPECT_EQ(pBuffer->GetSize(), 4u);
    EXPECT_EQ(pBuffer->GetCapacity(), 112u);
    EXPECT_NE(pBuffer->GetPtr(), pFirst);
    // Of the 20 bytes filled above only 4 were still valid after Resize(4), so only those 4 are
    // sure to be in the new block.
    EXPECT_EQ(std::memcmp(pBuffer->GetPtr(), "\x5A\x5A\x5A\x5A", 4), 0);
    EXPECT_EQ(m_pAllocator->Allocs(), 2);
    // Two blocks allocated and the first one freed leave one outstanding.
    EXPECT_EQ(m_pAllocator->Outstanding(), 1u);

    // Three bytes fit the capacity of 112, so this write replaces the content without a new block.
    ASSERT_EQ(pBuffer->Write(cBytes({1, 2, 3})), ERR_NOERROR);
    EXPECT_EQ(pBuffer->GetSize(), 3u);
    cBytes oRead({});
    // Here std::move only lets oRead bind to the rvalue reference; it is the target that Read
    // fills, so its bytes are checked next.
    ASSERT_EQ(pBuffer->Read(std::move(oRead)), ERR_NOERROR);
    EXPECT_EQ(oRead.m_vecBytes, (std::vector<tUInt8>{1, 2, 3}));

    // An empty source makes the size 0 and allocates nothing.
    object_ptr<ISampleBuffer> pEmpty = Get(*pFactory, 0);
    ASSERT_EQ(pEmpty->Write(cBytes({})), ERR_NOERROR);
    EXPECT_EQ(pEmpty->GetSize(), 0u);
    EXPECT_EQ(pEmpty->GetPtr(), nullptr);
    EXPECT_EQ(m_pAllocator->Allocs(), 2);
}

TEST_F(SampleBufferFactoryTest, AnAllocatorFailureLeavesTheBufferAndTheCountsAsTheyWere)
{
    const object_ptr<cSampleBufferFactory> pFactory = MakeFactory(1);
    // A buffer from the stock goes back there.
    m_pAllocator->Refuse(1);
    object_ptr<ISampleBuffer> pFailed;
    // The stocked buffer is taken and counted as out, then Resize fails and the only reference
    // ends. That brings the usage from (0, 1) through (1, 0) back to (0, 1).
    const tResult oResult = pFactory->GetBuffer(pFailed, 100);
    EXPECT_EQ(oResult, ERR_MEMORY);
    // The allocator's own description must survive the annotations added on the way up.
    EXPECT_NE(std::string(oResult.GetDescription()).find("The fake allocator refuses"), std::string::npos);
    EXPECT_FALSE(pFailed);
    EXPECT_EQ(usage_of(*pFactory), tUsage(0, 1));
    // A new one (the stock is empty) joins the stock.
    {
        // Holding the one stocked buffer forces the failing call below to make a new one. When
        // that comes back, one is out and one is in stock.
        const object_ptr<ISampleBuffer> pHeld = Get(*pFactory, 0);
        m_pAllocator->Refuse(1);
        EXPECT_EQ(pFactory->GetBuffer(pFailed, 100), ERR_MEMORY);
        EXPECT_FALSE(pFailed);
        EXPECT_EQ(usage_of(*pFactory), tUsage(1, 1));
    }
    EXPECT_EQ(usage_of(*pFactory), tUsage(0, 2));

    object_ptr<ISampleBuffer> pBuffer = Get(*pFactory, 10);
    const tVoid* pMemory = pBuffer->GetPtr();
    m_pAllocator->Refuse(1);
    // 100 exceeds the capacity of 16, so the allocator is asked and refuses; size, capacity and
    // address must be the old ones.
    EXPECT_EQ(pBuffer->Resize(100), ERR_MEMORY);
    EXPECT_EQ(pBuffer->GetSize(), 10u);
    EXPECT_EQ(pBuffer->GetCapacity(), 16u);
    EXPECT_EQ(pBuffer->GetPtr(), pMemory);
    m_pAllocator->Refuse(1);
    // The same through Write: 40 bytes do not fit into 16, and the failure comes before any byte
    // is copied.
    EXPECT_EQ(pBuffer->Write(cBytes(std::vector<tUInt8>(40, 7))), ERR_MEMORY);
    EXPECT_EQ(pBuffer->GetSize(), 10u);
    // An empty write needs no memory, so it succeeds and keeps the block for later use.
    EXPECT_EQ(pBuffer->Write(cBytes({})), ERR_NOERROR);
    EXPECT_EQ(pBuffer->GetPtr(), pMemory);
}

TEST_F(SampleBufferFactoryTest, TheStockOnlyGrows)
{
    const object_ptr<cSampleBufferFactory> pFactory = MakeFactory(1);
    {
        // The first buffer comes from the stock of one and the second is made on demand. Both
        // return at the end of the block, which leaves two in stock.
        const object_ptr<ISampleBuffer> pFirst = Get(*pFactory, 8);
        const object_ptr<ISampleBuffer> pSecond = Get(*pFactory, 8);
        EXPECT_EQ(usage_of(*pFactory), tUsage(2, 0));
    }
    EXPECT_EQ(usage_of(*pFactory), tUsage(0, 2));
}

TEST_F(SampleBufferFactoryTest, WithoutAMemoryAllocatorNoFactoryIsMade)
{
    // This runtime has no allocator to offer. The constructor looks for one only while no
    // allocator is set, so the test depends on TearDown having cleared the reference left by an
    // earlier test.
    cInstalledRuntime oEmptyRuntime;
    try
    {
        // The constructor reports failure by throwing a tResult, so the line after it is reached
        // only if the lookup wrongly succeeded.
        cSampleBufferFactory oFactory(4);
        FAIL() << "made without a memory allocator";
    }
    catch (const tResult& oResult)
    {
        EXPECT_EQ(oResult, ERR_NOT_FOUND);
        EXPECT_NE(std::string(oResult.GetDescription()).find("No object with the requested interface found:"),
                  std::string::npos)
            << oResult.GetDescription();
    }
}

TEST_F(SampleBufferFactoryTest, ABufferReturnedAfterItsFactoryIsDeleted)
{
    object_ptr<cSampleBufferFactory> pFactory = MakeFactory(2);
    object_ptr<ISampleBuffer> pLate = Get(*pFactory, 64);
    pFactory.Reset();
    // The factory is gone and took the allocator reference with it: the
    // buffer ends without calling either (its memory stays the allocator's).
    const int nFrees = m_pAllocator->Frees();
    // nFrees was read after the factory had gone, so the comparison covers the return of this
    // buffer alone.
    pLate.Reset();
    EXPECT_EQ(m_pAllocator->Frees(), nFrees);
}

TEST_F(SampleBufferFactoryTest, ABufferOfAnEarlierFactoryDoesNotJoinTheNextOne)
{
    object_ptr<cSampleBufferFactory> pEarlier = MakeFactory(1);
    object_ptr<ISampleBuffer> pLate = Get(*pEarlier, 8);
    pEarlier.Reset();
    // The end of the earlier factory cleared the allocator, so this constructor looks it up again.
    // The late buffer therefore finds an allocator for its memory, and only its generation number
    // keeps it out of the new stock.
    const object_ptr<cSampleBufferFactory> pNext = MakeFactory(1);
    EXPECT_EQ(usage_of(*pNext), tUsage(0, 1));
    pLate.Reset();
    EXPECT_EQ(usage_of(*pNext), tUsage(0, 1));
    // The next factory's own buffers come back as usual.
    Get(*pNext, 8);
    // The pointer returned by Get was a temporary, so its buffer was already back when that
    // statement ended.
    EXPECT_EQ(usage_of(*pNext), tUsage(0, 1));
}

} // namespace
} // namespace sample_pool_test
