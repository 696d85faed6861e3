// Sample info: the interface and its well-known keys, the memory sample info
// as a component object, and the default sample info.
#include <vexostreaming3/sampleinfo.h>
#include <vexostreaming3/sampleinfo_intf.h>
#include <vexostreaming3/samplelog_intf.h>

#include <vexobase/hashedvaluemap.h>
#include <vexobase/vexo_memory.h>

#include <vexo_dava/dava_cast.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_util/core/memory_block.h>
#include <vexo_util/core/string_util.h>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using vexo::base::ant::IHashValueMap;
using vexo::base::ant::IHashValueMapValue;
using vexo::base::ant::IRawMemory;
using vexo::base::ant::vexo_memory;
using vexo::base::ant::vexo_memory_buffer;
using vexo::dava::ant::get_iid;
using vexo::dava::ant::IObject;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::streaming::ant::cSampleInfoMemory;
using vexo::streaming::ant::get_default_sample_info;
using vexo::streaming::ant::ISampleInfo;
using vexo::streaming::ant::ISampleLog;
using vexo_util::cMemoryBlock;

namespace
{

// Exercises a key/value map for sample metadata through its interface, its lookup as a component
// object and its raw bytes. Values travel in and out as cUInt32Value, which converts through raw
// memory, while RawOf copies out the map's whole layout so that size and content can be compared.
// The expected sizes rest on 16 bytes per slot, all zero while the slot is unused. Separate tests
// then cover growth, reset, copying and shared ownership.
typedef std::vector<tUInt8> tBytes;

/// A 32-bit unsigned value of the map.
class cUInt32Value : public IHashValueMapValue
{
public:
    // The default of 0 lets one class serve both as a value to store and as an empty target for
    // GetValue.
    explicit cUInt32Value(tUInt32 ui32Value = 0) : m_ui32Value(ui32Value) {}
    ~cUInt32Value() override = default;

    // Accepts exactly four bytes. Any other size is refused before the member is touched, so a
    // failed read keeps the previous value.
    tResult FromRaw(const IRawMemory& i_oRaw) override
    {
        if (i_oRaw.GetSize() != sizeof(m_ui32Value))
        {
            return ERR_INVALID_ARG;
        }
        // Copied bytewise because an untyped source pointer promises no alignment for a 32-bit
        // read.
        std::memcpy(&m_ui32Value, i_oRaw.Get(), sizeof(m_ui32Value));
        return ERR_NOERROR;
    }

    // Taking an rvalue reference lets callers pass a temporary adapter around their own memory, as
    // Set and RawOf do with a block.
    tResult ToRaw(IRawMemory&& o_oRaw) const override
    {
        return o_oRaw.Set(&m_ui32Value, sizeof(m_ui32Value));
    }

    tType GetType() const override { return HVT_UInt32; }

    // Copies from any implementation that reports the same type: the value is written to a
    // temporary block and read back with FromRaw, so the concrete class of the source need not be
    // known.
    tResult Set(const IHashValueMapValue& i_oValue) override
    {
        if (i_oValue.GetType() != HVT_UInt32)
        {
            return ERR_INVALID_TYPE;
        }
        cMemoryBlock oBlock;
        tResult nResult = i_oValue.ToRaw(vexo_memory<cMemoryBlock>(&oBlock));
        if (nResult.IsFailed())
        {
            return nResult;
        }
        // FromRaw checks the size again, so a source that reports the type but delivers other than
        // four bytes still fails. It copies into the member before oBlock is destroyed.
        return FromRaw(vexo_memory_buffer<const tVoid, tVoid>(oBlock.GetPtr(), oBlock.GetSize()));
    }

    tUInt32 m_ui32Value;
};

// Returns the map's raw form as an independent copy. An empty result stands for a failed ToRaw as
// well as for a map that writes no bytes.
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

// The expected identifiers and keys are spelled out as literals, so a changed constant fails here
// even if the code using it stays consistent with itself.
TEST(SampleInfoTest, IdentifiersAndKeys)
{
    EXPECT_STREQ(get_iid<ISampleInfo>(), "sampleinfo.ant.streaming.vexo.iid");
    EXPECT_STREQ(get_iid<ISampleLog>(), "samplelog.ant.streaming.vexo.iid");

    EXPECT_EQ(ISampleInfo::SAI_DeviceOriginalTime, 0x6E5A0692u);
    EXPECT_EQ(ISampleInfo::SAI_Counter, 0x62F34C79u);
    // The keys are the utility library's 32-bit hashes of their names.
    EXPECT_EQ(vexo_util::cStringUtil::GetHash32(ISampleInfo::SAI_DeviceOriginalTime_String),
              ISampleInfo::SAI_DeviceOriginalTime);
    EXPECT_EQ(vexo_util::cStringUtil::GetHash32(ISampleInfo::SAI_Counter_String),
              ISampleInfo::SAI_Counter);
}

TEST(SampleInfoTest, InterfaceLookup)
{
    object_ptr<cSampleInfoMemory> pInfo = make_object_ptr<cSampleInfoMemory>(1);
    ASSERT_TRUE(pInfo.Get() != nullptr);
    ISampleInfo* pSampleInfo = pInfo.Get();

    struct tCase
    {
        const char* strIID;
        tBool bFound;
    };
    // The misses show that the match is exact: another interface's identifier, one differing in a
    // single part, one with a trailing blank, an empty one and null.
    const tCase aCases[] = {
        {"object.ant.dava.vexo.iid", true},
        {"sampleinfo.ant.streaming.vexo.iid", true},
        {"samplelog.ant.streaming.vexo.iid", false},
        {"sampleinfo.flash.streaming.vexo.iid", false},
        {"sampleinfo.ant.streaming.vexo.iid ", false},
        {"", false},
        {nullptr, false},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strIID == nullptr ? "null" : sCase.strIID);
        // Both pointers start as non-null markers, so finding null after a miss proves that the
        // lookup itself cleared them.
        tVoid* pFound = reinterpret_cast<tVoid*>(1);
        const tVoid* pFoundConst = reinterpret_cast<const tVoid*>(1);
        IObject* pObject = pSampleInfo;
        const IObject* pConstObject = pSampleInfo;
        tResult nResult = pObject->GetInterface(sCase.strIID, pFound);
        // The const overload has to agree with the mutable one in result and address.
        tResult nConstResult = pConstObject->GetInterface(sCase.strIID, pFoundConst);
        if (sCase.bFound)
        {
            EXPECT_EQ(nResult, ERR_NOERROR);
            EXPECT_EQ(nConstResult, ERR_NOERROR);
            EXPECT_NE(pFound, nullptr);
            EXPECT_EQ(pFound, pFoundConst);
        }
        else
        {
            EXPECT_EQ(nResult, ERR_NO_INTERFACE);
            EXPECT_EQ(nConstResult, ERR_NO_INTERFACE);
            EXPECT_EQ(pFound, nullptr);
            EXPECT_EQ(pFoundConst, nullptr);
        }
    }

    // The identifier hands out the map's interface, on which it works.
    tVoid* pFound = nullptr;
    // Asserted rather than expected, since the checks below depend on the pointer it delivers.
    ASSERT_EQ(static_cast<IObject*>(pSampleInfo)->GetInterface(get_iid<ISampleInfo>(), pFound),
              ERR_NOERROR);
    // The cast from an untyped pointer adjusts nothing, so the lookup must have stored precisely
    // the address of the ISampleInfo part.
    EXPECT_EQ(static_cast<ISampleInfo*>(pFound), pSampleInfo);
    EXPECT_EQ(vexo::dava::ant::dava_cast<ISampleInfo*>(static_cast<IObject*>(pSampleInfo)),
              pSampleInfo);
}

// Two calls must give two independent objects, so that filling one leaves the other empty.
TEST(SampleInfoTest, DefaultSampleInfoIsNewEachTime)
{
    object_ptr<ISampleInfo> pFirst = get_default_sample_info();
    object_ptr<ISampleInfo> pSecond = get_default_sample_info();
    ASSERT_TRUE(pFirst.Get() != nullptr);
    ASSERT_TRUE(pSecond.Get() != nullptr);
    EXPECT_NE(pFirst.Get(), pSecond.Get());
    for (const object_ptr<ISampleInfo>& pInfo : {pFirst, pSecond})
    {
        EXPECT_TRUE(pInfo->IsEmpty());
        // 16 zero bytes are one unused slot, so a default sample info starts with room for a
        // single value.
        EXPECT_EQ(RawOf(*pInfo), tBytes(16, 0));
        EXPECT_EQ(pInfo->GetRawMemoryLayoutVersion(), 1);
    }

    // The first key fills the one slot, the second grows by one.
    ASSERT_EQ(pFirst->SetValue(ISampleInfo::SAI_Counter, cUInt32Value(41)), ERR_NOERROR);
    // The size stays at 16 because the free slot is taken; the next new key finds none and gives
    // 16 + 16 = 32.
    EXPECT_EQ(RawOf(*pFirst).size(), 16u);
    ASSERT_EQ(pFirst->SetValue(ISampleInfo::SAI_DeviceOriginalTime, cUInt32Value(7)), ERR_NOERROR);
    EXPECT_EQ(RawOf(*pFirst).size(), 32u);
    EXPECT_TRUE(pSecond->IsEmpty());
}

// Starts with fewer slots than the four keys stored, so each round has to grow. Reset must return
// to the slot count given at construction, not to zero: with 3 slots the capacity goes 3, 4, 3 and
// the raw form ends as 48 zero bytes.
TEST(SampleInfoTest, InitialSlotsAndReset)
{
    for (tSize nSlots : {0, 1, 3})
    {
        SCOPED_TRACE(nSlots);
        object_ptr<cSampleInfoMemory> pInfo = make_object_ptr<cSampleInfoMemory>(nSlots);
        ASSERT_TRUE(pInfo.Get() != nullptr);
        EXPECT_EQ(pInfo->GetCapacity(), nSlots);
        EXPECT_TRUE(pInfo->IsEmpty());
        for (tUInt32 ui32Key = 1; ui32Key <= 4; ++ui32Key)
        {
            ASSERT_EQ(pInfo->SetValue(ui32Key, cUInt32Value(ui32Key)), ERR_NOERROR);
        }
        // With these start values the result is 4; the other branch would apply if a larger start
        // count were added to the list.
        EXPECT_EQ(pInfo->GetCapacity(), nSlots > 4 ? nSlots : 4);
        pInfo->Reset();
        EXPECT_EQ(pInfo->GetCapacity(), nSlots);
        EXPECT_EQ(RawOf(*pInfo), tBytes(nSlots * 16, 0));
    }
}

TEST(SampleInfoTest, CopyBetweenSampleInfosIsByteExact)
{
    object_ptr<ISampleInfo> pSource = get_default_sample_info();
    object_ptr<ISampleInfo> pTarget = get_default_sample_info();
    ASSERT_EQ(pSource->SetValue(ISampleInfo::SAI_Counter, cUInt32Value(5)), ERR_NOERROR);
    ASSERT_EQ(pSource->SetValue(ISampleInfo::SAI_DeviceOriginalTime, cUInt32Value(6)), ERR_NOERROR);

    // The direction is from the object called to the argument. The target begins with one slot and
    // must end with the source's two.
    ASSERT_EQ(pSource->Get(*pTarget), ERR_NOERROR);
    EXPECT_EQ(RawOf(*pTarget), RawOf(*pSource));
    cUInt32Value oRead;
    ASSERT_EQ(pTarget->GetValue(ISampleInfo::SAI_DeviceOriginalTime, oRead), ERR_NOERROR);
    EXPECT_EQ(oRead.m_ui32Value, 6u);

    // The copy is the target's own: later changes of the source stay there.
    ASSERT_EQ(pSource->SetValue(ISampleInfo::SAI_Counter, cUInt32Value(99)), ERR_NOERROR);
    // The reader still holds 6 from the previous read, so 5 shows both a fresh read and an
    // unchanged target.
    ASSERT_EQ(pTarget->GetValue(ISampleInfo::SAI_Counter, oRead), ERR_NOERROR);
    EXPECT_EQ(oRead.m_ui32Value, 5u);
}

// Three pointers share one object: a write through pShared is seen through pConst, which is then
// left as the last holder.
TEST(SampleInfoTest, SharedThroughObjectPointers)
{
    object_ptr<ISampleInfo> pInfo = get_default_sample_info();
    object_ptr<ISampleInfo> pShared = pInfo;
    object_ptr<const ISampleInfo> pConst = pInfo;
    ASSERT_EQ(pShared->SetValue(ISampleInfo::SAI_Counter, cUInt32Value(3)), ERR_NOERROR);
    EXPECT_TRUE(pConst->Exists(ISampleInfo::SAI_Counter));

    // The object lives as long as one pointer holds it (ASan reports a leak
    // or a use after free otherwise).
    pInfo = nullptr;
    pShared = nullptr;
    cUInt32Value oRead;
    // Reading after the other two pointers are cleared shows that a pointer to const keeps the
    // object alive on its own.
    ASSERT_EQ(pConst->GetValue(ISampleInfo::SAI_Counter, oRead), ERR_NOERROR);
    EXPECT_EQ(oRead.m_ui32Value, 3u);
}

} // namespace
