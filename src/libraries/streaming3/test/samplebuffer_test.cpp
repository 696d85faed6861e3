// The default and the reference sample buffer: size and capacity, what
// growing keeps, writing and reading through raw memory, exhausted memory,
// the lock operations and the interfaces each answers.
#include <vexostreaming3/samplebuffer_default_allocate.h>

#include "failing_allocation.h"

#include <vexobase/vexo_memory.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_locked.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_util/core/memory_block.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#if defined(VEXO_ADDRESS_SANITIZER)
// Refused allocations are part of what is tested: let them return null.
extern "C" const char* __asan_default_options()
{
    // Otherwise the sanitizer ends the program by default when a request is as large as the
    // ~tSize(0) ones below.
    return "allocator_may_return_null=1";
}
#endif

namespace
{

using vexo::base::ant::IRawMemory;
using vexo::base::ant::vexo_memory;
using vexo::base::ant::vexo_memory_buffer;
using vexo::dava::ant::cSharedLockedObject;
using vexo::dava::ant::ILockedObject;
using vexo::dava::ant::IObject;
using vexo::dava::ant::ISharedLockedObject;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::dava::ant::object_ptr_locked;
using vexo::dava::ant::object_ptr_shared_locked;
using vexo::streaming::ant::cReferenceSampleBuffer;
using vexo::streaming::ant::cReferenceSampleBufferFactory;
using vexo::streaming::ant::get_default_buffer_factory;
using vexo::streaming::ant::get_reference_buffer_factory;
using vexo::streaming::ant::ISampleBuffer;
using vexo::streaming::ant::ISampleBufferFactory;
using vexo::streaming::ant::detail::cSampleBufferDefaultNew;
using vexo::streaming::ant::detail::cSampleBufferFactoryDefaultNew;
using vexo_test::cFailNothrowAllocation;
using vexo_util::cMemoryBlock;

// Wraps a const address and a byte count as the raw memory that Write takes. It is built as a
// temporary for a single call; the bytes stay with the caller.
typedef vexo_memory_buffer<tVoid const, tVoid> tView;

// The ids are written out here, so a changed id in the library shows up as a failed query in
// AnswersItsInterfacesOnly.
constexpr const char* s_strObject = "object.ant.dava.vexo.iid";
constexpr const char* s_strLocked = "lockedobject.ant.dava.vexo.iid";
constexpr const char* s_strShared = "sharedlockedobject.ant.dava.vexo.iid";
constexpr const char* s_strBuffer = "samplebuffer.ant.streaming.vexo.iid";
constexpr const char* s_strFactory = "samplebufferfactory.ant.streaming.vexo.iid";

// Makes a buffer through the public factory, as a user would. The checks are EXPECT and not ASSERT
// because an ASSERT returns without a value, which does not compile in a function that returns a
// pointer.
object_ptr<ISampleBuffer> DefaultBuffer(tSize nSize)
{
    object_ptr<ISampleBufferFactory> pFactory;
    EXPECT_EQ(get_default_buffer_factory(pFactory), ERR_NOERROR);
    object_ptr<ISampleBuffer> pBuffer;
    EXPECT_EQ(pFactory->GetBuffer(pBuffer, nSize), ERR_NOERROR);
    EXPECT_TRUE(pBuffer);
    return pBuffer;
}

// The 1000 bytes asked for have no effect: the reference factory gives a buffer of size and
// capacity 0, which gets its memory by a later Write.
object_ptr<ISampleBuffer> ReferenceBuffer()
{
    object_ptr<ISampleBufferFactory> pFactory;
    EXPECT_EQ(get_reference_buffer_factory(pFactory), ERR_NOERROR);
    object_ptr<ISampleBuffer> pBuffer;
    EXPECT_EQ(pFactory->GetBuffer(pBuffer, 1000), ERR_NOERROR);
    EXPECT_TRUE(pBuffer);
    return pBuffer;
}

/// Bytes 0, 1, 2, ... (modulo 256) from @p nFirst on.
std::vector<tUInt8> Pattern(tSize nSize, tUInt8 nFirst = 0)
{
    std::vector<tUInt8> vecBytes(nSize);
    for (tSize n = 0; n < nSize; ++n)
    {
        // The cast wraps the value round. With nFirst 200, byte 55 is 255 and byte 56 is 200 + 56
        // = 256, which becomes 0.
        vecBytes[n] = static_cast<tUInt8>(nFirst + n);
    }
    return vecBytes;
}

// Copies the bytes from nFrom up to but not including nTo. The range is not held against the size,
// so tests can look at bytes between size and capacity; nTo must not exceed the capacity.
std::vector<tUInt8> BytesOf(const ISampleBuffer& oBuffer, tSize nFrom, tSize nTo)
{
    const tUInt8* pBytes = static_cast<const tUInt8*>(oBuffer.GetPtr());
    return std::vector<tUInt8>(pBytes + nFrom, pBytes + nTo);
}

/// Fills the whole capacity through the writable pointer.
tVoid FillCapacity(ISampleBuffer& oBuffer, tUInt8 nFirst)
{
    // The size stays as it is, since the bytes go past the buffer's own methods. It needs a buffer
    // with a writable pointer, which a reference buffer does not give.
    const std::vector<tUInt8> vecBytes = Pattern(oBuffer.GetCapacity(), nFirst);
    std::memcpy(oBuffer.GetPtr(), vecBytes.data(), vecBytes.size());
}

/// Records what a buffer hands to Set, answering with a given result.
class cRecordingMemory : public IRawMemory
{
public:
    explicit cRecordingMemory(tResult oAnswer = ERR_NOERROR) : m_oAnswer(oAnswer) {}
    virtual ~cRecordingMemory() = default;

    // Keeps the address and copies nothing, so a test can tell whether a buffer hands out its own
    // memory or a copy. The call is recorded even when the answer is an error.
    tResult Set(const tVoid* pvData, tSize nSize) override
    {
        ++m_nCalls;
        m_pvData = pvData;
        m_nSize = nSize;
        return m_oAnswer;
    }

    tSize GetSize() const override { return m_nSize; }

    const tVoid* Get() const override { return m_pvData; }

    tResult m_oAnswer;
    int m_nCalls = 0;
    const tVoid* m_pvData = &m_nCalls; // a call must overwrite it
    // No test expects this size, so it shows when Set was not called.
    tSize m_nSize = 12345;
};

TEST(DefaultSampleBufferTest, FactoryMakesBuffersOfExactlyTheRequestedSize)
{
    const tSize aSizes[] = {0, 1, 100, 4096};
    for (tSize nSize : aSizes)
    {
        SCOPED_TRACE(nSize);
        const object_ptr<ISampleBuffer> pBuffer = DefaultBuffer(nSize);
        ASSERT_TRUE(pBuffer);
        const ISampleBuffer& oConst = *pBuffer;
        EXPECT_EQ(pBuffer->GetSize(), nSize);
        EXPECT_EQ(pBuffer->GetCapacity(), nSize);
        // The pointer is null exactly when no byte was asked for: a buffer of 1 byte must have
        // memory, one of 0 bytes must not.
        EXPECT_EQ(pBuffer->GetPtr() == nullptr, nSize == 0);
        EXPECT_EQ(oConst.GetPtr(), pBuffer->GetPtr());
    }
}

TEST(DefaultSampleBufferTest, EmptyBufferReservesAndResizesToZeroWithoutMemory)
{
    const object_ptr<ISampleBuffer> pBuffer = DefaultBuffer(0);
    // Counted after the buffer is made, so that only the Reserve and Resize calls below can change
    // the number.
    const tSize nAllocations = vexo_test::nothrow_allocation_count();
    EXPECT_EQ(pBuffer->Reserve(0), ERR_NOERROR);
    EXPECT_EQ(pBuffer->Resize(0), ERR_NOERROR);
    EXPECT_EQ(vexo_test::nothrow_allocation_count(), nAllocations);
    EXPECT_EQ(pBuffer->GetCapacity(), 0u);
    EXPECT_EQ(pBuffer->GetPtr(), nullptr);
}

TEST(DefaultSampleBufferTest, SizeMovesFreelyWhileCapacityOnlyGrowsAndKeepsTheValidBytes)
{
    // One call on the buffer and the state expected right after it. Steps of a case run on the
    // same buffer, so each starts from what the one before it left.
    struct tStep
    {
        enum
        {
            Resize,
            Reserve
        } eOperation;
        tSize nArgument;
        tSize nExpectedSize;
        tSize nExpectedCapacity;
        bool bAllocates;
        // Bytes of the starting pattern that must still be there.
        tSize nKeptBytes;
    };
    // An example is the case that shrinks before it reserves: Resize(50) leaves size 50 and
    // capacity 100. Reserve(200) then needs a new block, carries over bytes 0..49 and keeps the
    // size at 50. In the regrow case, Resize(80) stays within the 100 bytes, so bytes 50..79 show
    // their old values again because nothing cleared them.
    struct tCase
    {
        const char* strName;
        std::vector<tStep> vecSteps;
    };
    // Every case starts from a buffer of 100 bytes holding 0..99.
    const tCase aCases[] = {
        {"shrink keeps capacity, regrow within it exposes the old bytes",
         {{tStep::Resize, 50, 50, 100, false, 50}, {tStep::Resize, 80, 80, 100, false, 80}}},
        {"resize to the capacity", {{tStep::Resize, 100, 100, 100, false, 100}}},
        {"grow beyond keeps the valid bytes", {{tStep::Resize, 150, 150, 150, true, 100}}},
        {"reserve more keeps size and bytes", {{tStep::Reserve, 200, 100, 200, true, 100}}},
        {"reserve less changes nothing", {{tStep::Reserve, 10, 100, 100, false, 100}}},
        {"reserve after shrink carries only the valid bytes",
         {{tStep::Resize, 50, 50, 100, false, 50}, {tStep::Reserve, 200, 50, 200, true, 50}}},
        {"resize to 0 keeps the memory", {{tStep::Resize, 0, 0, 100, false, 0}}},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strName);
        const object_ptr<ISampleBuffer> pBuffer = DefaultBuffer(100);
        // Fills all 100 bytes with their own index, which is what the kept bytes are compared with
        // after each step.
        FillCapacity(*pBuffer, 0);
        for (const tStep& oStep : oCase.vecSteps)
        {
            const tVoid* pBefore = pBuffer->GetPtr();
            const tSize nAllocations = vexo_test::nothrow_allocation_count();
            const tResult oResult = oStep.eOperation == tStep::Resize
                                        ? pBuffer->Resize(oStep.nArgument)
                                        : pBuffer->Reserve(oStep.nArgument);
            ASSERT_EQ(oResult, ERR_NOERROR);
            EXPECT_EQ(pBuffer->GetSize(), oStep.nExpectedSize);
            EXPECT_EQ(pBuffer->GetCapacity(), oStep.nExpectedCapacity);
            // Compares the two facts as booleans: growing has to go through a counted allocation,
            // and a step within the capacity must not allocate.
            EXPECT_EQ(vexo_test::nothrow_allocation_count() != nAllocations, oStep.bAllocates);
            if (!oStep.bAllocates)
            {
                // Without an allocation the address has to stay, so pointers taken earlier remain
                // good. After a growing step nothing is said about the address.
                EXPECT_EQ(pBuffer->GetPtr(), pBefore);
            }
            // Checks only the bytes that were valid before a growing step. In the step from 100 to
            // 150 these are 0..99; the content of the 50 new bytes is left open.
            EXPECT_EQ(BytesOf(*pBuffer, 0, oStep.nKeptBytes), Pattern(oStep.nKeptBytes));
        }
    }
}

TEST(DefaultSampleBufferTest, WriteCopiesTheBytesAndTakesTheirCountAsSize)
{
    struct tCase
    {
        const char* strName;
        tSize nWrite;
        tSize nExpectedCapacity;
    };
    const tCase aCases[] = {
        {"fewer bytes than the capacity", 10, 100},
        {"exactly the capacity", 100, 100},
        {"more bytes grow the capacity exactly", 130, 130},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strName);
        const object_ptr<ISampleBuffer> pBuffer = DefaultBuffer(100);
        FillCapacity(*pBuffer, 0);
        // Starting at 200 makes each written byte differ from the old one at its place: old byte n
        // is n, the new one is 200 + n modulo 256. A byte that was not copied is therefore
        // noticed.
        const std::vector<tUInt8> vecSource = Pattern(oCase.nWrite, 200);
        ASSERT_EQ(pBuffer->Write(tView(vecSource.data(), vecSource.size())), ERR_NOERROR);
        EXPECT_EQ(pBuffer->GetSize(), oCase.nWrite);
        EXPECT_EQ(pBuffer->GetCapacity(), oCase.nExpectedCapacity);
        EXPECT_EQ(BytesOf(*pBuffer, 0, oCase.nWrite), vecSource);
        if (oCase.nWrite < 100)
        {
            // Bytes beyond the written ones keep what they held.
            const std::vector<tUInt8> vecTail = Pattern(100);
            // After writing 10 bytes, the bytes 10..99 must still hold 10..99. They lie beyond the
            // new size but inside the capacity.
            EXPECT_EQ(BytesOf(*pBuffer, oCase.nWrite, 100),
                      std::vector<tUInt8>(vecTail.begin() + oCase.nWrite, vecTail.end()));
        }
    }

    const object_ptr<ISampleBuffer> pBuffer = DefaultBuffer(100);
    const tUInt8 nByte = 1;
    // Writing nothing is a valid way to empty the buffer and keeps its 100 bytes of capacity. Null
    // data is accepted too as long as the size is 0; the next test has null with a size.
    ASSERT_EQ(pBuffer->Write(tView(&nByte, 0)), ERR_NOERROR);
    EXPECT_EQ(pBuffer->GetSize(), 0u);
    EXPECT_EQ(pBuffer->GetCapacity(), 100u);
    ASSERT_EQ(pBuffer->Write(tView(nullptr, 0)), ERR_NOERROR);
    EXPECT_EQ(pBuffer->GetSize(), 0u);
}

TEST(SampleBufferTest, WriteFromNullDataWithASizeIsRefused)
{
    const object_ptr<ISampleBuffer> aBuffers[] = {DefaultBuffer(4), ReferenceBuffer()};
    for (const object_ptr<ISampleBuffer>& pBuffer : aBuffers)
    {
        const tSize nSizeBefore = pBuffer->GetSize();
        const tSize nCapacityBefore = pBuffer->GetCapacity();
        // The const overload is used because the writable pointer of a reference buffer is null
        // even when it refers to memory.
        const tVoid* pBefore = static_cast<const ISampleBuffer&>(*pBuffer).GetPtr();
        // The refusal has to come before any change. A default buffer of 4 bytes that grew first
        // would end up with 16 bytes of capacity.
        EXPECT_EQ(pBuffer->Write(tView(nullptr, 16)), ERR_POINTER);
        EXPECT_EQ(pBuffer->GetSize(), nSizeBefore);
        EXPECT_EQ(pBuffer->GetCapacity(), nCapacityBefore);
        EXPECT_EQ(static_cast<const ISampleBuffer&>(*pBuffer).GetPtr(), pBefore);
    }
}

TEST(SampleBufferTest, ReadHandsTheValidBytesToTheTarget)
{
    const object_ptr<ISampleBuffer> pFull = DefaultBuffer(100);
    FillCapacity(*pFull, 7);
    // Size 40 and capacity 100 differ on purpose: a Read that handed over the capacity would be
    // recorded as 100 bytes.
    ASSERT_EQ(pFull->Resize(40), ERR_NOERROR);
    // Has to outlive the reads of pReference, which holds the address of these bytes and not a
    // copy.
    const std::vector<tUInt8> vecReferenced = Pattern(16, 3);
    const object_ptr<ISampleBuffer> pReference = ReferenceBuffer();
    ASSERT_EQ(pReference->Write(tView(vecReferenced.data(), vecReferenced.size())), ERR_NOERROR);

    struct tCase
    {
        const char* strName;
        const ISampleBuffer* pBuffer;
        const tVoid* pvExpectedData;
        tSize nExpectedSize;
    };
    const object_ptr<ISampleBuffer> pEmptyDefault = DefaultBuffer(0);
    const object_ptr<ISampleBuffer> pEmptyReference = ReferenceBuffer();
    // The expected addresses are those of the buffers' own memory, so Read must pass it on
    // directly. An empty buffer still calls the target once, with null and 0, which is how a
    // target learns that there is nothing to take.
    const tCase aCases[] = {
        {"default", pFull.Get(), static_cast<const ISampleBuffer*>(pFull.Get())->GetPtr(), 40},
        {"empty default", pEmptyDefault.Get(), nullptr, 0},
        {"reference", pReference.Get(), vecReferenced.data(), 16},
        {"empty reference", pEmptyReference.Get(), nullptr, 0},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strName);
        cRecordingMemory oTarget;
        // std::move is only a cast here. The object stays in place and its fields are looked at
        // afterwards.
        EXPECT_EQ(oCase.pBuffer->Read(std::move(oTarget)), ERR_NOERROR);
        EXPECT_EQ(oTarget.m_nCalls, 1);
        EXPECT_EQ(oTarget.m_pvData, oCase.pvExpectedData);
        EXPECT_EQ(oTarget.m_nSize, oCase.nExpectedSize);
    }

    // Into a memory block: a copy of the valid bytes.
    cMemoryBlock oBlock;
    ASSERT_EQ(pFull->Read(vexo_memory<cMemoryBlock>(&oBlock)), ERR_NOERROR);
    ASSERT_EQ(oBlock.GetSize(), 40u);
    EXPECT_EQ(std::memcmp(oBlock.GetPtr(), Pattern(40, 7).data(), 40), 0);

    // The target's refusal is the result.
    cRecordingMemory oRefusing(ERR_ACCESS_DENIED);
    EXPECT_EQ(pFull->Read(std::move(oRefusing)), ERR_ACCESS_DENIED);
    const object_ptr<ISampleBuffer> pOther = DefaultBuffer(4);
    // A const buffer as the target refuses to be written, and that refusal has to come back
    // through Read as well.
    EXPECT_EQ(pFull->Read(vexo_memory<const ISampleBuffer>(pOther.Get())), ERR_ACCESS_DENIED);
}

TEST(SampleBufferTest, ReadOnlyBufferAsRawMemoryShowsItsValidBytesAndRefusesWriting)
{
    const object_ptr<ISampleBuffer> pBuffer = DefaultBuffer(32);
    // Makes size and capacity differ, 20 against 32, so the view is seen to report the valid
    // bytes.
    ASSERT_EQ(pBuffer->Resize(20), ERR_NOERROR);
    const ISampleBuffer* pConst = pBuffer.Get();
    vexo_memory<const ISampleBuffer> oMemory(pConst);
    EXPECT_EQ(oMemory.GetSize(), 20u);
    EXPECT_EQ(oMemory.Get(), pConst->GetPtr());

    const tUInt8 aBytes[4] = {1, 2, 3, 4};
    const tResult oResult = oMemory.Set(aBytes, sizeof(aBytes));
    // The place and text of the error are compared exactly, so rewording the message or renaming
    // the function that raises it breaks this test.
    EXPECT_EQ(oResult, ERR_ACCESS_DENIED);
    EXPECT_STREQ(oResult.GetDescription(), "Const Variant. NoAssignemt possible");
    EXPECT_STREQ(oResult.GetFile(), "src/libraries/streaming3/include/vexostreaming3/samplebuffer_intf");
    EXPECT_STREQ(oResult.GetFunction(), "Assign");
    // Null data is checked ahead of the write protection, so the answer is ERR_POINTER and not
    // ERR_ACCESS_DENIED.
    EXPECT_EQ(oMemory.Set(nullptr, 4), ERR_POINTER);
    EXPECT_EQ(pBuffer->GetSize(), 20u);

    // A view of no buffer behaves like one of an empty buffer instead of reading through null.
    vexo_memory<const ISampleBuffer> oNone(nullptr);
    EXPECT_EQ(oNone.GetSize(), 0u);
    EXPECT_EQ(oNone.Get(), nullptr);
}

TEST(DefaultSampleBufferTest, ExhaustedMemoryLeavesTheBufferAsItWas)
{
    // Lambdas that capture nothing convert to this plain function pointer. The source is handed in
    // for Write; the other two ignore it.
    typedef tResult (*tGrow)(ISampleBuffer&, const std::vector<tUInt8>&);
    struct tCase
    {
        const char* strName;
        tGrow fnGrow;
        const char* strFunction;
    };
    const tCase aCases[] = {
        {"Reserve", [](ISampleBuffer& o, const std::vector<tUInt8>&) { return o.Reserve(64); },
         "Reserve"},
        {"Resize", [](ISampleBuffer& o, const std::vector<tUInt8>&) { return o.Resize(64); },
         "Resize"},
        {"Write",
         [](ISampleBuffer& o, const std::vector<tUInt8>& v) { return o.Write(tView(v.data(), v.size())); },
         "Write"},
    };
    // With 64 bytes against a capacity of 16, each of the three operations has to ask for memory.
    const std::vector<tUInt8> vecSource = Pattern(64, 100);
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strName);
        const object_ptr<ISampleBuffer> pBuffer = DefaultBuffer(16);
        FillCapacity(*pBuffer, 0);
        // Size 10 within a capacity of 16 lets the checks below tell the two apart and see whether
        // either was changed too early.
        ASSERT_EQ(pBuffer->Resize(10), ERR_NOERROR);
        const tVoid* pBefore = pBuffer->GetPtr();
        tResult oResult;
        {
            cFailNothrowAllocation oFail(0);
            oResult = oCase.fnGrow(*pBuffer, vecSource);
            // Proves that the operation did ask for memory and was refused, so the error below
            // comes from there.
            EXPECT_TRUE(oFail.HasFailed());
        }
        EXPECT_EQ(oResult, ERR_MEMORY);
        // The result names the function that the caller used, although the allocation fails inside
        // Reserve also for Resize and Write.
        EXPECT_STREQ(oResult.GetFunction(), oCase.strFunction);
        if (std::string(oCase.strFunction) != "Reserve")
        {
            // The caller's name is added on top of the reserve's.
            EXPECT_NE(std::string(oResult.GetDescription()).find("[Func: Reserve]"),
                      std::string::npos)
                << oResult.GetDescription();
        }
        EXPECT_EQ(pBuffer->GetSize(), 10u);
        EXPECT_EQ(pBuffer->GetCapacity(), 16u);
        EXPECT_EQ(pBuffer->GetPtr(), pBefore);
        // Looks at the whole capacity, including the 6 bytes past the size of 10.
        EXPECT_EQ(BytesOf(*pBuffer, 0, 16), Pattern(16));
    }

    // A size that cannot be had at all.
    const object_ptr<ISampleBuffer> pBuffer = DefaultBuffer(8);
    // No allocation is made to fail here; the size alone has to lead to ERR_MEMORY. Size and
    // capacity must not take on the huge value first.
    EXPECT_EQ(pBuffer->Reserve(~tSize(0)), ERR_MEMORY);
    EXPECT_EQ(pBuffer->Resize(~tSize(0) - 3), ERR_MEMORY);
    EXPECT_EQ(pBuffer->GetSize(), 8u);
    EXPECT_EQ(pBuffer->GetCapacity(), 8u);
}

TEST(SampleBufferFactoryTest, ExhaustedMemoryForTheBytesGivesAnEmptyBuffer)
{
    object_ptr<ISampleBufferFactory> pFactory;
    ASSERT_EQ(get_default_buffer_factory(pFactory), ERR_NOERROR);
    object_ptr<ISampleBuffer> pBuffer;
    {
        // Allocation 0 is the buffer with its memory, 1 the buffer alone.
        cFailNothrowAllocation oFail(0);
        // The first attempt is refused, so the factory falls back to a buffer without bytes and
        // still reports ERR_NOERROR. A caller has to look at the size to learn whether it got the
        // 100 bytes.
        ASSERT_EQ(pFactory->GetBuffer(pBuffer, 100), ERR_NOERROR);
        EXPECT_TRUE(oFail.HasFailed());
    }
    ASSERT_TRUE(pBuffer);
    EXPECT_EQ(pBuffer->GetSize(), 0u);
    EXPECT_EQ(pBuffer->GetCapacity(), 0u);
    EXPECT_EQ(pBuffer->GetPtr(), nullptr);
    // The buffer is usable: a later resize gets the memory.
    ASSERT_EQ(pBuffer->Resize(100), ERR_NOERROR);
    EXPECT_EQ(pBuffer->GetCapacity(), 100u);
}

TEST(SampleBufferFactoryTest, SizesNoBlockCanHoldGiveAnEmptyBuffer)
{
    // The block of buffer and bytes would wrap round the address space.
    object_ptr<ISampleBufferFactory> pFactory;
    ASSERT_EQ(get_default_buffer_factory(pFactory), ERR_NOERROR);
    // Adding the buffer object to such a size overflows: ~tSize(0) - 8 plus 9 is already 0. An
    // unchecked sum would ask for a small block and succeed, and the buffer would then claim bytes
    // it does not have.
    for (tSize nSize : {~tSize(0), ~tSize(0) - 8})
    {
        SCOPED_TRACE(nSize);
        object_ptr<ISampleBuffer> pBuffer;
        ASSERT_EQ(pFactory->GetBuffer(pBuffer, nSize), ERR_NOERROR);
        ASSERT_TRUE(pBuffer);
        EXPECT_EQ(pBuffer->GetSize(), 0u);
        EXPECT_EQ(pBuffer->GetCapacity(), 0u);
        EXPECT_EQ(pBuffer->GetPtr(), nullptr);
    }
}

TEST(SampleBufferFactoryTest, NoMemoryForTheBufferObjectGivesErrMemory)
{
    object_ptr<ISampleBufferFactory> pDefault;
    ASSERT_EQ(get_default_buffer_factory(pDefault), ERR_NOERROR);
    object_ptr<ISampleBufferFactory> pReference;
    ASSERT_EQ(get_reference_buffer_factory(pReference), ERR_NOERROR);
    for (ISampleBufferFactory* pFactory : {pDefault.Get(), pReference.Get()})
    {
        // Made before the allocations are refused, since it needs memory itself. The refusal ends
        // with each pass of the loop, so the second pass can make its own.
        const object_ptr<ISampleBuffer> pHeld = DefaultBuffer(4);
        // Starting with a held buffer shows the difference between an untouched out-pointer and
        // one that was reset to null.
        object_ptr<ISampleBuffer> pBuffer = pHeld;
        // The default factory tries the buffer with its memory, then alone.
        cFailNothrowAllocation oFail(0, 2);
        EXPECT_EQ(pFactory->GetBuffer(pBuffer, 100), ERR_MEMORY);
        EXPECT_TRUE(oFail.HasFailed());
        // The out-pointer is not touched.
        EXPECT_EQ(pBuffer.Get(), pHeld.Get());
    }
}

TEST(ReferenceSampleBufferTest, RefersToTheWrittenMemoryWithoutCopyingOrResizing)
{
    const object_ptr<ISampleBuffer> pBuffer = ReferenceBuffer();
    const ISampleBuffer& oConst = *pBuffer;
    EXPECT_EQ(pBuffer->GetSize(), 0u);
    EXPECT_EQ(pBuffer->GetCapacity(), 0u);
    EXPECT_EQ(oConst.GetPtr(), nullptr);
    // Resize on a reference buffer succeeds only for the size it already has: here 0 is accepted
    // and 1 is refused.
    EXPECT_EQ(pBuffer->Resize(0), ERR_NOERROR);
    EXPECT_EQ(pBuffer->Resize(1), ERR_NOT_SUPPORTED);

    // Must live as long as the buffer refers to it. The buffer keeps only the address, so the
    // owner of the memory has to take care of that.
    std::vector<tUInt8> vecMemory = Pattern(16);
    const tSize nAllocations = vexo_test::nothrow_allocation_count();
    ASSERT_EQ(pBuffer->Write(tView(vecMemory.data(), vecMemory.size())), ERR_NOERROR);
    EXPECT_EQ(vexo_test::nothrow_allocation_count(), nAllocations);
    EXPECT_EQ(pBuffer->GetSize(), 16u);
    EXPECT_EQ(pBuffer->GetCapacity(), 16u);
    EXPECT_EQ(oConst.GetPtr(), vecMemory.data());
    // Write takes const memory, so only the const overload gives its address. Code that needs to
    // change bytes has to expect null here.
    EXPECT_EQ(pBuffer->GetPtr(), nullptr);

    struct tCase
    {
        tSize nSize;
        tInt32 nExpected;
    };
    // The size is now 16, so 16 is accepted. Shrinking to 0 is refused just like growing to 17,
    // unlike in a default buffer, where shrinking works.
    const tCase aResizes[] = {
        {16, ERR_NOERROR.error_code},
        {17, ERR_NOT_SUPPORTED.error_code},
        {0, ERR_NOT_SUPPORTED.error_code},
    };
    for (const tCase& oCase : aResizes)
    {
        SCOPED_TRACE(oCase.nSize);
        const tResult oResult = pBuffer->Resize(oCase.nSize);
        EXPECT_EQ(oResult.GetErrorCode().value, oCase.nExpected);
        EXPECT_EQ(pBuffer->GetSize(), 16u);
    }
    // Reserve reports success without any effect, so ERR_NOERROR does not mean that there is room
    // for 1000000 bytes; GetCapacity tells the truth.
    EXPECT_EQ(pBuffer->Reserve(1000000), ERR_NOERROR);
    EXPECT_EQ(pBuffer->GetCapacity(), 16u);

    // Changes of the memory show through; a new Write points elsewhere.
    vecMemory[3] = 0xAB;
    EXPECT_EQ(static_cast<const tUInt8*>(oConst.GetPtr())[3], 0xAB);
    const std::vector<tUInt8> vecOther = Pattern(4, 50);
    // A smaller Write replaces address, size and capacity at once and does not touch the 16 bytes
    // referred to before.
    ASSERT_EQ(pBuffer->Write(tView(vecOther.data(), vecOther.size())), ERR_NOERROR);
    EXPECT_EQ(oConst.GetPtr(), vecOther.data());
    EXPECT_EQ(pBuffer->GetSize(), 4u);
}

TEST(SampleBufferTest, LockOperationsSucceedAtOnceInAnyOrder)
{
    const object_ptr<ISampleBuffer> aBuffers[] = {DefaultBuffer(8), ReferenceBuffer()};
    for (const object_ptr<ISampleBuffer>& pBuffer : aBuffers)
    {
        const ISampleBuffer& oBuffer = *pBuffer;
        // Unlocking without a lock, locking twice and taking a shared lock on top would fail or
        // block with a real mutex on one thread. Here each call returns ERR_NOERROR, so the locks
        // keep no other thread out.
        EXPECT_EQ(oBuffer.Unlock(), ERR_NOERROR);
        EXPECT_EQ(oBuffer.Lock(), ERR_NOERROR);
        EXPECT_EQ(oBuffer.Lock(), ERR_NOERROR);
        EXPECT_EQ(oBuffer.LockShared(), ERR_NOERROR);
        EXPECT_EQ(oBuffer.UnlockShared(), ERR_NOERROR);
        EXPECT_EQ(oBuffer.UnlockShared(), ERR_NOERROR);
        EXPECT_EQ(oBuffer.Unlock(), ERR_NOERROR);

        // Through the locked pointers, which unlock when they let go.
        const object_ptr<const ISampleBuffer> pConst = pBuffer;
        {
            ASSERT_EQ(pConst->LockShared(), ERR_NOERROR);
            object_ptr_shared_locked<const ISampleBuffer> pRead;
            EXPECT_EQ(pRead.Reset(pConst), ERR_NOERROR);
            EXPECT_EQ(pRead.Get(), pConst.Get());
            // The shared lock of pRead is still in place at this point. A real reader-writer lock
            // would block here for good, because the same thread would have to release it first.
            ASSERT_EQ(pBuffer->Lock(), ERR_NOERROR);
            object_ptr_locked<ISampleBuffer> pWrite;
            EXPECT_EQ(pWrite.Reset(pBuffer), ERR_NOERROR);
            EXPECT_EQ(pWrite.Get(), pBuffer.Get());
        }
        EXPECT_EQ(oBuffer.Lock(), ERR_NOERROR);
    }
}

/// What a query for @p strIID gives: the address, or null on a miss.
const tVoid* Query(const IObject& oObject, const char* strIID)
{
    const tVoid* pInterface = &oObject; // a miss must overwrite it
    const tResult oResult = oObject.GetInterface(strIID, pInterface);
    // A miss has to do both, report ERR_NO_INTERFACE and set the pointer to null, so that a caller
    // who checks either one is not misled.
    if (oResult.IsFailed())
    {
        EXPECT_EQ(oResult, ERR_NO_INTERFACE) << strIID;
        EXPECT_EQ(pInterface, nullptr) << strIID;
        return nullptr;
    }
    EXPECT_NE(pInterface, nullptr) << strIID;
    return pInterface;
}

TEST(SampleBufferTest, AnswersItsInterfacesOnly)
{
    // Made as concrete classes and not through the factories, because the static_casts below need
    // the full type to work out the expected addresses.
    const object_ptr<cSampleBufferDefaultNew> pDefault = make_object_ptr<cSampleBufferDefaultNew>(4);
    const object_ptr<cReferenceSampleBuffer> pReference = make_object_ptr<cReferenceSampleBuffer>();
    const object_ptr<cSampleBufferFactoryDefaultNew> pDefaultFactory =
        make_object_ptr<cSampleBufferFactoryDefaultNew>();
    const object_ptr<cReferenceSampleBufferFactory> pReferenceFactory =
        make_object_ptr<cReferenceSampleBufferFactory>();
    ASSERT_TRUE(pDefault && pReference && pDefaultFactory && pReferenceFactory);

    const cSampleBufferDefaultNew* pD = pDefault.Get();
    const cReferenceSampleBuffer* pR = pReference.Get();
    const ISampleBuffer& oDefault = *pD;
    const ISampleBuffer& oReference = *pR;
    const ISampleBufferFactory& oDefaultFactory = *pDefaultFactory;
    const ISampleBufferFactory& oReferenceFactory = *pReferenceFactory;

    struct tCase
    {
        const char* strName;
        const IObject* pObject;
        const char* strIID;
        const tVoid* pExpected; // null: not answered
    };
    // An object with several bases can hold each interface at a different address, so the expected
    // pointer is cast to the exact interface before it becomes a void pointer. An answer that
    // gives the wrong base is then caught. The default buffer does not answer the exclusive lock
    // by id, while the reference buffer does.
    const tCase aCases[] = {
        {"default: buffer", &oDefault, s_strBuffer, static_cast<const ISampleBuffer*>(pD)},
        {"default: shared lock", &oDefault, s_strShared,
         static_cast<const ISharedLockedObject*>(static_cast<const cSharedLockedObject*>(pD))},
        {"default: exclusive lock", &oDefault, s_strLocked, nullptr},
        {"default: factory", &oDefault, s_strFactory, nullptr},
        {"reference: buffer", &oReference, s_strBuffer, static_cast<const ISampleBuffer*>(pR)},
        {"reference: shared lock", &oReference, s_strShared, static_cast<const ISharedLockedObject*>(pR)},
        {"reference: exclusive lock", &oReference, s_strLocked, static_cast<const ILockedObject*>(pR)},
        {"reference: other", &oReference, "other.ant.streaming.vexo.iid", nullptr},
        {"default factory: factory", &oDefaultFactory, s_strFactory,
         static_cast<const ISampleBufferFactory*>(pDefaultFactory.Get())},
        {"default factory: buffer", &oDefaultFactory, s_strBuffer, nullptr},
        {"reference factory: factory", &oReferenceFactory, s_strFactory,
         static_cast<const ISampleBufferFactory*>(pReferenceFactory.Get())},
        {"reference factory: null id", &oReferenceFactory, nullptr, nullptr},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strName);
        EXPECT_EQ(Query(*oCase.pObject, oCase.strIID), oCase.pExpected);
    }

    // Every object answers IObject with one sub-object, whichever interface
    // is asked.
    for (const IObject* pObject : {static_cast<const IObject*>(&oDefault),
                                   static_cast<const IObject*>(&oReference),
                                   static_cast<const IObject*>(&oDefaultFactory),
                                   static_cast<const IObject*>(&oReferenceFactory)})
    {
        EXPECT_NE(Query(*pObject, s_strObject), nullptr);
    }
    // A caller may compare IObject addresses to find out whether two interfaces belong to the same
    // object. This works only if the query gives one address from both sides.
    EXPECT_EQ(Query(oDefault, s_strObject),
              Query(*static_cast<const ISharedLockedObject*>(static_cast<const cSharedLockedObject*>(pD)),
                    s_strObject));
    EXPECT_EQ(Query(oReference, s_strObject),
              Query(*static_cast<const ISharedLockedObject*>(pR), s_strObject));

    // The default buffer's exclusive lock is still reached along its bases.
    const ILockedObject& oLocked = oDefault;
    // The conversion to the base is done by the compiler and needs no query, so it works although
    // asking for the id of the exclusive lock is a miss.
    EXPECT_EQ(oLocked.Unlock(), ERR_NOERROR);
}

} // namespace
