// A sample reset and filled again, as a pool does with the samples that come
// back: it looks new after Reset, and takes back the default buffer only it
// held for a write of the same size, so a warm pool allocates nothing; a
// buffer another sample shares is never written through. Samples and
// default buffers live in one block with their counter, and a weak pointer
// keeps only that block.
#include <vexostreaming3/sample.h>

#include "failing_allocation.h"
#include "sample_test_support.h"

#include <vexostreaming3/samplebuffer_default_allocate.h>

#include <vexo_dava/weak_object_ptr.h>

#include <gtest/gtest.h>

#include <vector>

namespace sample_test
{
namespace
{

using vexo::dava::ant::weak_object_ptr;
using vexo::streaming::ant::alloc_sample;

object_ptr<ISample> AllocatedSample()
{
    object_ptr<ISample> pSample;
    EXPECT_EQ(alloc_sample(pSample), ERR_NOERROR);
    return pSample;
}

TEST(SampleReuseTest, ANewSampleWithSmallBytesTakesOneAllocationWithMoreTwo)
{
    // The first use makes the default buffer factory.
    ASSERT_EQ(Fill(*AllocatedSample(), Pattern(1000)), ERR_NOERROR);
    struct tCase
    {
        tSize nSize;
        tSize nAllocations;
    };
    // Up to 128 bytes the buffer lies in the sample's block; beyond, the
    // sample with its data, then the buffer with its bytes.
    const tCase aCases[] = {{0, 1}, {1, 1}, {64, 1}, {128, 1}, {129, 2}, {4096, 2}, {tSize(1) << 20, 2}};
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.nSize);
        const tSize nAllocations = vexo_test::nothrow_allocation_count();
        const object_ptr<ISample> pSample = AllocatedSample();
        ASSERT_EQ(Fill(*pSample, Pattern(sCase.nSize)), ERR_NOERROR);
        EXPECT_EQ(vexo_test::nothrow_allocation_count() - nAllocations, sCase.nAllocations);
        EXPECT_EQ(BytesOf(*pSample), Pattern(sCase.nSize));
        object_ptr_shared_locked<const ISampleBuffer> pLocked;
        ASSERT_EQ(pSample->Lock(pLocked), ERR_NOERROR);
        // As the default factory makes it: exactly the size asked for.
        EXPECT_EQ(pLocked->GetCapacity(), sCase.nSize);
    }
}

TEST(SampleReuseTest, AResetSampleLooksNewAndRefillsWithoutAllocating)
{
    const object_ptr<ISample> pSample = AllocatedSample();
    ASSERT_EQ(Fill(*pSample, Pattern(64)), ERR_NOERROR);
    const ISampleBuffer* pFirst = BufferOf(*pSample);
    ASSERT_NE(pFirst, nullptr);

    ASSERT_EQ(pSample->Reset(), ERR_NOERROR);
    object_ptr_shared_locked<const ISampleBuffer> pLocked;
    EXPECT_EQ(pSample->Lock(pLocked), ERR_MEMORY);
    EXPECT_EQ(BufferOf(*pSample), nullptr);
    EXPECT_EQ(pSample->GetFlags(), 1024u);

    const tSize nAllocations = vexo_test::nothrow_allocation_count();
    ASSERT_EQ(Fill(*pSample, Pattern(64, 9)), ERR_NOERROR);
    EXPECT_EQ(vexo_test::nothrow_allocation_count(), nAllocations);
    EXPECT_EQ(BufferOf(*pSample), pFirst);
    EXPECT_EQ(BytesOf(*pSample), Pattern(64, 9));
}

TEST(SampleReuseTest, OnlyAnUnsharedDefaultBufferOfTheSameSizeIsTakenBack)
{
    struct tCase
    {
        const char* strName;
        tSize nRefill;
        bool bShared;
        bool bReused;
    };
    // Sizes beyond what a sample keeps in its own block.
    const tCase aCases[] = {
        {"same size", 320, false, true},
        {"other size", 480, false, false},
        {"shared with a copy", 320, true, false},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strName);
        const object_ptr<ISample> pSample = AllocatedSample();
        ASSERT_EQ(pSample->Set(tTimeStamp(1), Pattern(320).data(), 320, ISample::SF_AllowBufferSharing),
                  ERR_NOERROR);
        const ISampleBuffer* pFirst = BufferOf(*pSample);
        object_ptr<ISample> pCopy;
        if (oCase.bShared)
        {
            pCopy = AllocatedSample();
            ASSERT_EQ(pCopy->Set(*pSample), ERR_NOERROR);
            ASSERT_EQ(BufferOf(*pCopy), pFirst);
        }
        ASSERT_EQ(pSample->Reset(), ERR_NOERROR);
        ASSERT_EQ(Fill(*pSample, Pattern(oCase.nRefill, 100)), ERR_NOERROR);
        EXPECT_EQ(BufferOf(*pSample) == pFirst, oCase.bReused);
        EXPECT_EQ(BytesOf(*pSample), Pattern(oCase.nRefill, 100));
        if (pCopy)
        {
            // The copy still reads its own bytes.
            EXPECT_EQ(BytesOf(*pCopy), Pattern(320));
        }
    }

    // A sample with a factory of its own takes its buffers from it alone.
    const object_ptr<cSample> pOwn = make_object_ptr<cSample>();
    ASSERT_EQ(Fill(*pOwn, Pattern(16)), ERR_NOERROR);
    const ISampleBuffer* pDefaultMade = BufferOf(*pOwn);
    ASSERT_EQ(pOwn->Reset(), ERR_NOERROR);
    const object_ptr<cTestFactory> pFactory = make_object_ptr<cTestFactory>();
    ASSERT_EQ(pOwn->SetSampleBufferFactory(object_ptr<ISampleBufferFactory>(pFactory)), ERR_NOERROR);
    ASSERT_EQ(Fill(*pOwn, Pattern(16, 3)), ERR_NOERROR);
    EXPECT_EQ(pFactory->m_nCalls, 1);
    EXPECT_NE(BufferOf(*pOwn), pDefaultMade);
    EXPECT_EQ(BytesOf(*pOwn), Pattern(16, 3));
}

// The buffer in a sample's block is kept aside at Reset when only the sample
// held it and taken again for every write that fits it, without an
// allocation (a weak pointer, as to a buffer of the factory, does not count);
// a copy that shares it keeps it, also beyond the sample's end, and the
// sample takes a buffer of the factory meanwhile.
TEST(SampleReuseTest, TheBufferInTheSampleBlockIsTakenAgainOnceNobodyHoldsIt)
{
    struct tCase
    {
        const char* strName;
        tSize nRefill;
        bool bShared;
        bool bWeak;
        bool bInBlock;
    };
    const tCase aCases[] = {
        {"same size", 32, false, false, true},
        {"other size", 48, false, false, true},
        {"empty", 0, false, false, true},
        {"more than the block holds", 129, false, false, false},
        {"shared with a copy", 32, true, false, false},
        {"a weak pointer left", 32, false, true, true},
    };
    // Refilled through WriteLock, and through Set as writers do.
    for (const bool bBySet : {false, true})
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strName);
        SCOPED_TRACE(bBySet ? "Set" : "WriteLock");
        const object_ptr<ISample> pSample = AllocatedSample();
        ASSERT_EQ(pSample->Set(tTimeStamp(1), Pattern(32).data(), 32, ISample::SF_AllowBufferSharing),
                  ERR_NOERROR);
        const ISampleBuffer* pFirst = BufferOf(*pSample);
        object_ptr<ISample> pCopy;
        weak_object_ptr<ISampleBuffer> pWeak;
        if (sCase.bShared)
        {
            pCopy = AllocatedSample();
            ASSERT_EQ(pCopy->Set(*pSample), ERR_NOERROR);
            ASSERT_EQ(BufferOf(*pCopy), pFirst);
        }
        if (sCase.bWeak)
        {
            vexo::streaming::ant::object_ptr_access_helper<const ISampleBuffer> pLocked;
            ASSERT_EQ(pSample->Lock(pLocked), ERR_NOERROR);
            pWeak = weak_object_ptr<ISampleBuffer>(pLocked.GetPtr());
        }
        ASSERT_EQ(pSample->Reset(), ERR_NOERROR);
        const tSize nAllocations = vexo_test::nothrow_allocation_count();
        const std::vector<tUInt8> vecRefill = Pattern(sCase.nRefill, 100);
        ASSERT_EQ(bBySet ? pSample->Set(tTimeStamp(2), vecRefill.data(), vecRefill.size(), 0)
                         : Fill(*pSample, vecRefill),
                  ERR_NOERROR);
        EXPECT_EQ(vexo_test::nothrow_allocation_count() == nAllocations, sCase.bInBlock);
        EXPECT_EQ(BufferOf(*pSample) == pFirst, sCase.bInBlock);
        EXPECT_EQ(BytesOf(*pSample), Pattern(sCase.nRefill, 100));
        object_ptr_shared_locked<const ISampleBuffer> pLocked;
        ASSERT_EQ(pSample->Lock(pLocked), ERR_NOERROR);
        EXPECT_EQ(pLocked->GetCapacity(), sCase.nRefill);
        pLocked.Reset();
        if (pCopy)
        {
            EXPECT_EQ(BytesOf(*pCopy), Pattern(32));
        }
    }

    // A copy that outlives the sample still reads the bytes in its block.
    object_ptr<ISample> pSample = AllocatedSample();
    ASSERT_EQ(pSample->Set(tTimeStamp(1), Pattern(100).data(), 100, ISample::SF_AllowBufferSharing),
              ERR_NOERROR);
    object_ptr<ISample> pCopy = AllocatedSample();
    ASSERT_EQ(pCopy->Set(*pSample), ERR_NOERROR);
    ASSERT_EQ(BufferOf(*pCopy), BufferOf(*pSample));
    weak_object_ptr<ISample> pWeakSample(pSample);
    pSample.Reset();
    EXPECT_FALSE(pWeakSample.Lock());
    EXPECT_EQ(BytesOf(*pCopy), Pattern(100));
    // Its first write takes a buffer of its own.
    ASSERT_EQ(Fill(*pCopy, Pattern(100, 7)), ERR_NOERROR);
    EXPECT_EQ(BytesOf(*pCopy), Pattern(100, 7));
}

TEST(SampleReuseTest, AWeakPointerOutlivesTheObjectButNotItsEnd)
{
    object_ptr<ISample> pSample = AllocatedSample();
    ASSERT_EQ(Fill(*pSample, Pattern(8)), ERR_NOERROR);
    object_ptr<ISampleBufferFactory> pFactory;
    ASSERT_EQ(vexo::streaming::ant::get_default_buffer_factory(pFactory), ERR_NOERROR);
    object_ptr<ISampleBuffer> pBuffer;
    ASSERT_EQ(pFactory->GetBuffer(pBuffer, 8), ERR_NOERROR);

    weak_object_ptr<ISample> pWeakSample(pSample);
    weak_object_ptr<ISampleBuffer> pWeakBuffer(pBuffer);
    EXPECT_EQ(pWeakSample.Lock().Get(), pSample.Get());
    EXPECT_EQ(pWeakBuffer.Lock().Get(), pBuffer.Get());
    pSample.Reset();
    pBuffer.Reset();
    // The objects are gone; their counters answer until the weak pointers go.
    EXPECT_FALSE(pWeakSample.Lock());
    EXPECT_FALSE(pWeakBuffer.Lock());
}

} // namespace
} // namespace sample_test
