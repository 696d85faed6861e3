// The sample info of a sample: made at the first writable request, shared by
// reference when set, and copied value by value (never taken over) when a
// sample is copied.
#include <vexostreaming3/sample.h>

#include "failing_allocation.h"
#include "sample_test_support.h"

#include <vexostreaming3/sampleinfo.h>
#include <vexostreaming3/sampleinfo_intf.h>

#include <vexobase/hashedvaluemap.h>
#include <vexobase/vexo_memory.h>

#include <vexo_util/core/memory_block.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace sample_test
{
namespace
{

using vexo::base::ant::IHashValueMap;
using vexo::base::ant::IHashValueMapValue;
using vexo::base::ant::IRawMemory;
using vexo::base::ant::vexo_memory;
using vexo::streaming::ant::get_default_sample_info;
using vexo_test::cFailNothrowAllocation;
using vexo_util::cMemoryBlock;

typedef std::vector<tUInt8> tBytes;

/// A 32-bit unsigned value of the map.
class cUInt32Value : public IHashValueMapValue
{
public:
    explicit cUInt32Value(tUInt32 ui32Value = 0) : m_ui32Value(ui32Value) {}
    ~cUInt32Value() override = default;

    // Accepts exactly 4 bytes. The size is checked before the copy, so a raw value of another
    // length neither overruns the member nor changes it.
    tResult FromRaw(const IRawMemory& i_oRaw) override
    {
        if (i_oRaw.GetSize() != sizeof(m_ui32Value))
        {
            return ERR_INVALID_ARG;
        }
        std::memcpy(&m_ui32Value, i_oRaw.Get(), sizeof(m_ui32Value));
        return ERR_NOERROR;
    }

    tResult ToRaw(IRawMemory&& o_oRaw) const override
    {
        return o_oRaw.Set(&m_ui32Value, sizeof(m_ui32Value));
    }

    tType GetType() const override { return HVT_UInt32; }

    // Goes through the raw form of the other value, so it needs no cast to a concrete type: any
    // value of 4 raw bytes can be taken over. If ToRaw fails, the held value stays as it was.
    tResult Set(const IHashValueMapValue& i_oValue) override
    {
        cMemoryBlock oBlock;
        tResult oResult = i_oValue.ToRaw(vexo_memory<cMemoryBlock>(&oBlock));
        if (oResult.IsFailed())
        {
            return oResult;
        }
        return FromRaw(vexo_memory<cMemoryBlock>(&oBlock));
    }

    tUInt32 m_ui32Value;
};

// Gives the whole content of a map as bytes, so that two maps can be compared in one step. The
// bytes are copied out because oBlock ends with the function.
tBytes RawOf(const IHashValueMap& oMap)
{
    cMemoryBlock oBlock;
    if (oMap.ToRaw(vexo_memory<cMemoryBlock>(&oBlock)).IsFailed())
    {
        return tBytes();
    }
    const tUInt8* pData = static_cast<const tUInt8*>(oBlock.GetPtr());
    return tBytes(pData, pData + oBlock.GetSize());
}

/// The value under @p nKey, or 0 when absent.
tUInt32 ValueOf(const IHashValueMap& oMap, IHashValueMap::tHashKey nKey)
{
    // As 0 also stands for an absent key, the tests store only values other than 0.
    cUInt32Value oValue;
    return oMap.GetValue(nKey, oValue).IsOk() ? oValue.m_ui32Value : 0;
}

/// The sample info of @p oSample through the read-only form, null if none.
const ISampleInfo* InfoOf(const ISample& oSample)
{
    // The const pointer type selects the read-only request, which makes no info. The counted
    // pointer ends on return, so the raw result is valid only as long as the sample, or another
    // holder, keeps the info.
    object_ptr<const ISampleInfo> pInfo;
    if (oSample.GetSampleInfo(pInfo).IsFailed())
    {
        return nullptr;
    }
    return pInfo.Get();
}

/// A sample whose info holds @p nCount keys 1.. with the values 100...
object_ptr<cSample> SampleWithInfo(tUInt32 nCount, tUInt32 ui32Flags)
{
    // Gives the sample 4 bytes of data as well, so that it can be the source of a copy with or
    // without buffer sharing.
    object_ptr<cSample> pSample = make_object_ptr<cSample>();
    EXPECT_EQ(pSample->Set(tNanoSeconds(1), Pattern(4).data(), 4, ui32Flags), ERR_NOERROR);
    object_ptr<ISampleInfo> pInfo;
    EXPECT_EQ(pSample->GetSampleInfo(pInfo), ERR_NOERROR);
    for (tUInt32 nKey = 1; nKey <= nCount; ++nKey)
    {
        // Key 1 gets 99 + 1 = 100 and key 2 gets 101.
        EXPECT_EQ(pInfo->SetValue(nKey, cUInt32Value(99 + nKey)), ERR_NOERROR);
    }
    return pSample;
}

TEST(SampleInfoOfSampleTest, MadeAtTheFirstWritableRequestThenHandedOutShared)
{
    const object_ptr<cSample> pSample = make_object_ptr<cSample>();
    EXPECT_EQ(InfoOf(*pSample), nullptr);

    object_ptr<ISampleInfo> pFirst;
    ASSERT_EQ(pSample->GetSampleInfo(pFirst), ERR_NOERROR);
    ASSERT_TRUE(pFirst);
    EXPECT_TRUE(pFirst->IsEmpty());
    object_ptr<ISampleInfo> pSecond;
    ASSERT_EQ(pSample->GetSampleInfo(pSecond), ERR_NOERROR);
    EXPECT_EQ(pSecond.Get(), pFirst.Get());
    EXPECT_EQ(InfoOf(*pSample), pFirst.Get());

    // Reading the info makes none.
    const object_ptr<cSample> pOther = make_object_ptr<cSample>();
    // Comparing the count before and after shows that the read-only request allocates nothing,
    // beyond returning null.
    const tSize nAllocations = vexo_test::nothrow_allocation_count();
    EXPECT_EQ(InfoOf(*pOther), nullptr);
    EXPECT_EQ(vexo_test::nothrow_allocation_count(), nAllocations);
}

TEST(SampleInfoOfSampleTest, SetSampleInfoSharesTheObject)
{
    const object_ptr<ISampleInfo> pShared = get_default_sample_info();
    ASSERT_TRUE(pShared);
    const object_ptr<cSample> pA = make_object_ptr<cSample>();
    const object_ptr<cSample> pB = make_object_ptr<cSample>();
    EXPECT_EQ(pA->SetSampleInfo(pShared), ERR_NOERROR);
    EXPECT_EQ(pB->SetSampleInfo(pShared), ERR_NOERROR);
    // The value is set after both samples were given the info. Both can show 17 only if they refer
    // to this object and hold no copy of it.
    ASSERT_EQ(pShared->SetValue(ISampleInfo::SAI_Counter, cUInt32Value(17)), ERR_NOERROR);
    ASSERT_NE(InfoOf(*pA), nullptr);
    EXPECT_EQ(ValueOf(*InfoOf(*pA), ISampleInfo::SAI_Counter), 17u);
    EXPECT_EQ(ValueOf(*InfoOf(*pB), ISampleInfo::SAI_Counter), 17u);

    // An empty pointer takes the info away from pA alone; pB keeps its own reference.
    EXPECT_EQ(pA->SetSampleInfo(object_ptr<ISampleInfo>()), ERR_NOERROR);
    EXPECT_EQ(InfoOf(*pA), nullptr);
    EXPECT_EQ(InfoOf(*pB), pShared.Get());
}

TEST(SampleInfoOfSampleTest, CopyCopiesTheValuesIntoAnInfoOfItsOwn)
{
    // The flag decides how the buffer is copied, shared or deep. The info must be copied by value
    // in both cases.
    for (tUInt32 ui32Flags : {ISample::SF_AllowBufferSharing, ISample::SF_None})
    {
        SCOPED_TRACE(ui32Flags);
        const object_ptr<cSample> pSource = SampleWithInfo(2, ui32Flags);
        const object_ptr<cSample> pCopy = make_object_ptr<cSample>();
        ASSERT_EQ(pCopy->Set(*pSource), ERR_NOERROR);
        const ISampleInfo* pCopyInfo = InfoOf(*pCopy);
        ASSERT_NE(pCopyInfo, nullptr);
        // Another object with the same bytes: a copy, not a shared reference.
        EXPECT_NE(pCopyInfo, InfoOf(*pSource));
        EXPECT_EQ(RawOf(*pCopyInfo), RawOf(*InfoOf(*pSource)));

        // Later changes of the source's info stay there.
        object_ptr<ISampleInfo> pSourceInfo;
        ASSERT_EQ(pSource->GetSampleInfo(pSourceInfo), ERR_NOERROR);
        ASSERT_EQ(pSourceInfo->SetValue(1, cUInt32Value(5)), ERR_NOERROR);
        // Still the 99 + 1 = 100 from SampleWithInfo, although the source now holds 5 under that
        // key.
        EXPECT_EQ(ValueOf(*pCopyInfo, 1), 100u);
    }
}

TEST(SampleInfoOfSampleTest, CopyWritesIntoTheInfoTheCopyAlreadyHolds)
{
    const object_ptr<cSample> pSource = SampleWithInfo(1, ISample::SF_None);
    const object_ptr<ISampleInfo> pHeld = get_default_sample_info();
    // Key 7 is absent from the source, which holds only key 1. It shows whether copying merges the
    // values or replaces them.
    ASSERT_EQ(pHeld->SetValue(7, cUInt32Value(70)), ERR_NOERROR);
    const object_ptr<cSample> pCopy = make_object_ptr<cSample>();
    ASSERT_EQ(pCopy->SetSampleInfo(pHeld), ERR_NOERROR);

    ASSERT_EQ(pCopy->Set(*pSource), ERR_NOERROR);
    // The copy keeps its object; its other holders see the source's values.
    EXPECT_EQ(InfoOf(*pCopy), pHeld.Get());
    EXPECT_EQ(ValueOf(*pHeld, 1), 100u);
    // The old content is replaced as a whole, so key 7 is gone and not kept beside key 1.
    EXPECT_FALSE(pHeld->Exists(7));
}

TEST(SampleInfoOfSampleTest, SourceWithoutValuesRemovesTheCopysInfo)
{
    // Three sources that offer no values: one without an info, one whose info is empty, and a
    // cAntOnlySample.
    const object_ptr<cSample> pWithout = make_object_ptr<cSample>();
    const object_ptr<cSample> pEmpty = make_object_ptr<cSample>();
    object_ptr<ISampleInfo> pEmptyInfo;
    ASSERT_EQ(pEmpty->GetSampleInfo(pEmptyInfo), ERR_NOERROR);
    ASSERT_TRUE(pEmptyInfo->IsEmpty());
    const object_ptr<cAntOnlySample> pOld = make_object_ptr<cAntOnlySample>();
    // Deep copies, so that the sources need no buffer.
    pWithout->SetFlags(0);
    pEmpty->SetFlags(0);

    // The casts give the list elements one common type, without which the loop's initializer list
    // could not be deduced.
    for (const ISample* pSource :
         {static_cast<const ISample*>(pWithout.Get()), static_cast<const ISample*>(pEmpty.Get()),
          static_cast<const ISample*>(pOld.Get())})
    {
        // A new copy for each source, with an info to begin with, so that the null below means it
        // was removed.
        const object_ptr<cSample> pCopy = SampleWithInfo(1, ISample::SF_None);
        ASSERT_NE(InfoOf(*pCopy), nullptr);
        ASSERT_EQ(pCopy->Set(*pSource), ERR_NOERROR);
        EXPECT_EQ(InfoOf(*pCopy), nullptr);
    }
}

TEST(SampleInfoOfSampleTest, FailingInfoCopyIsReportedWithThePlaceOfTheCopy)
{
    // Allocation 0 of the copy's info step: a new info object for a copy
    // without one; the grown block for a copy whose info is smaller.
    struct tCase
    {
        const char* strName;
        bool bCopyHasInfo;
    };
    const tCase aCases[] = {{"no info of its own", false}, {"smaller info of its own", true}};
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strName);
        const object_ptr<cSample> pSource = SampleWithInfo(2, ISample::SF_None);
        const object_ptr<cSample> pCopy = make_object_ptr<cSample>();
        if (oCase.bCopyHasInfo)
        {
            // Asking for the writable info creates an empty one, which is too small for the
            // source's two values and has to grow.
            object_ptr<ISampleInfo> pInfo;
            ASSERT_EQ(pCopy->GetSampleInfo(pInfo), ERR_NOERROR);
        }
        // The time, flags and buffer steps allocate first; fail the first
        // allocation after them by giving the copy its buffer beforehand.
        ASSERT_EQ(Fill(*pCopy, Pattern(4)), ERR_NOERROR);
        tResult oResult;
        {
            // The failure is limited to this block, so that the checks after it can allocate
            // again.
            cFailNothrowAllocation oFail(0);
            oResult = pCopy->Set(*pSource);
            EXPECT_TRUE(oFail.HasFailed());
        }
        EXPECT_EQ(oResult, ERR_MEMORY);
        // The result names the copying Set and its file, even though the allocation failed in a
        // step further down.
        EXPECT_STREQ(oResult.GetFunction(), "Set");
        EXPECT_STREQ(oResult.GetFile(), "src/libraries/streaming3/src/sample");
    }

    // The writable request without memory for the info.
    const object_ptr<cSample> pSample = make_object_ptr<cSample>();
    object_ptr<ISampleInfo> pInfo;
    {
        // Making the info is the first allocation of this request. When it fails, the caller's
        // pointer stays empty and the sample keeps no half-made info, as the read-only request
        // confirms.
        cFailNothrowAllocation oFail(0);
        EXPECT_EQ(pSample->GetSampleInfo(pInfo), ERR_MEMORY);
    }
    EXPECT_FALSE(pInfo);
    EXPECT_EQ(InfoOf(*pSample), nullptr);
}

} // namespace
} // namespace sample_test
