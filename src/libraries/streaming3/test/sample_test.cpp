// The default sample: time, flags and substream, setting data in one call,
// the buffer's locks, copy-on-write and sharing, deep copies, the buffer
// factory it takes its buffers from, the reference sample, interface lookup
// and class information.
#include <vexostreaming3/sample.h>

#include "failing_allocation.h"
#include "sample_test_support.h"

#include <vexostreaming3/samplebuffer_default_allocate.h>

#include <vexo_dava/dava_cast.h>
#include <vexo_dava/dava_version.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#if defined(VEXO_ADDRESS_SANITIZER)
// Refused allocations are part of what is tested: let them return null.
extern "C" const char* __asan_default_options()
{
    // The AddressSanitizer runtime calls this function by name while it starts, before any test
    // runs. With its default options a refused allocation ends the process, so no test could check
    // the ERR_MEMORY paths.
    return "allocator_may_return_null=1";
}
#endif

namespace sample_test
{
namespace
{

using vexo::dava::ant::dava_cast;
using vexo::dava::ant::IClassInfo;
using vexo::streaming::ant::get_default_buffer_factory;
using vexo::streaming::ant::get_reference_buffer_factory;
using vexo_test::cFailNothrowAllocation;
namespace flash = vexo::streaming::flash;
namespace hollow = vexo::streaming::hollow;

// Flags with this bit make cSample::Set(const ISample&) refer to the source's buffer; without it
// the bytes are copied. It is the source's flags that count, not those of the target.
constexpr tUInt32 s_nSharing = ISample::SF_AllowBufferSharing;

// gtest's ASSERT macros return void and cannot stand in a function that returns a value, so a
// failed creation is recorded by EXPECT and the null pointer still goes back to the caller.
object_ptr<cSample> NewSample()
{
    object_ptr<cSample> pSample = make_object_ptr<cSample>();
    EXPECT_TRUE(pSample);
    return pSample;
}

// Time 77 is fixed here and several tests compare with it later. With the default flags a copy of
// this sample shares its buffer; tests that want a deep copy pass flags without the sharing bit.
object_ptr<cSample> SampleWithBytes(const std::vector<tUInt8>& vecBytes, tUInt32 ui32Flags = s_nSharing)
{
    object_ptr<cSample> pSample = NewSample();
    EXPECT_EQ(pSample->Set(tNanoSeconds(77), vecBytes.data(), vecBytes.size(), ui32Flags), ERR_NOERROR);
    return pSample;
}

// Used to compare addresses: a sample without a factory of its own must hand out this very object,
// not merely one of the same kind.
object_ptr<ISampleBufferFactory> DefaultFactory()
{
    object_ptr<ISampleBufferFactory> pFactory;
    EXPECT_EQ(get_default_buffer_factory(pFactory), ERR_NOERROR);
    return pFactory;
}

TEST(SampleTest, NewSampleAllowsSharingAndHoldsNothing)
{
    const object_ptr<cSample> pSample = NewSample();
    // The const reference picks the const overloads, which report what is absent. Asking a sample
    // for a writable ISampleInfo succeeds even when none was there before, as the ReadShared test
    // does, and would spoil the check.
    const cSample& oSample = *pSample;
    EXPECT_EQ(oSample.GetFlags(), 1024u);
    EXPECT_EQ(oSample.GetTimeNs(), tNanoSeconds(0));
    EXPECT_EQ(oSample.GetTime(), 0);
    EXPECT_EQ(oSample.GetSubStreamId(), 0u);

    object_ptr_shared_locked<const ISampleBuffer> pBuffer;
    // A sample without a buffer answers ERR_MEMORY here, while absent information and an absent
    // log give ERR_NOT_INITIALIZED. Code that branches on the result must keep the two apart.
    EXPECT_EQ(oSample.Lock(pBuffer), ERR_MEMORY);
    EXPECT_FALSE(pBuffer);
    object_ptr<const ISampleInfo> pInfo;
    EXPECT_EQ(oSample.GetSampleInfo(pInfo), ERR_NOT_INITIALIZED);
    EXPECT_FALSE(pInfo);
    object_ptr<ISampleLog> pLog;
    EXPECT_EQ(oSample.GetSampleLog(pLog), ERR_NOT_INITIALIZED);
    EXPECT_FALSE(pLog);
    object_ptr<ISampleBufferFactory> pFactory;
    EXPECT_EQ(oSample.GetSampleBufferFactory(pFactory), ERR_NOERROR);
    EXPECT_EQ(pFactory.Get(), DefaultFactory().Get());
}

TEST(SampleTest, TimeConvertsBetweenMicroAndNanosecondsAndWrapsWithoutFault)
{
    constexpr tInt64 nMax = std::numeric_limits<tInt64>::max();
    constexpr tInt64 nMin = std::numeric_limits<tInt64>::min();
    // Multiplies as unsigned because signed overflow is undefined behaviour, while unsigned
    // arithmetic wraps modulo 2^64. The cast back gives the two's complement value that the sample
    // is expected to store.
    const auto fnWrapped = [](tInt64 nMicroseconds) {
        return static_cast<tInt64>(static_cast<tUInt64>(nMicroseconds) * 1000u);
    };
    struct tMicroCase
    {
        tTimeStamp tmSet;
        tInt64 nExpectedNs;
    };
    // 9223372036854775 is the largest microsecond count whose product with 1000 fits into 64
    // signed bits. One more gives 9223372036854776000, which is 193 above the maximum and wraps to
    // -9223372036854775616. The largest count wraps to -1000 and the smallest to 0.
    const tMicroCase aMicro[] = {
        {5, 5000},
        {-5, -5000},
        {0, 0},
        {9223372036854775, 9223372036854775000},
        {9223372036854776, fnWrapped(9223372036854776)},
        {nMax, fnWrapped(nMax)},
        {nMin, fnWrapped(nMin)},
    };
    for (const tMicroCase& oCase : aMicro)
    {
        SCOPED_TRACE(oCase.tmSet);
        const object_ptr<cSample> pSample = NewSample();
        EXPECT_EQ(pSample->SetTime(oCase.tmSet), ERR_NOERROR);
        EXPECT_EQ(pSample->GetTimeNs().nCount, oCase.nExpectedNs);
        // The one-call form and the copy of an oldest-version sample
        // convert the same way.
        EXPECT_EQ(pSample->Set(oCase.tmSet, nullptr, 0, 0), ERR_NOERROR);
        EXPECT_EQ(pSample->GetTimeNs().nCount, oCase.nExpectedNs);
        const object_ptr<cAntOnlySample> pOld = make_object_ptr<cAntOnlySample>();
        pOld->m_tmTime = oCase.tmSet;
        // Without the sharing bit the copy is a deep one, so the result of Set below does not
        // depend on the source having a buffer to share.
        pOld->m_ui32Flags = 0;
        const object_ptr<cSample> pCopy = NewSample();
        EXPECT_EQ(pCopy->Set(*pOld), ERR_NOERROR);
        EXPECT_EQ(pCopy->GetTimeNs().nCount, oCase.nExpectedNs);
    }

    struct tNanoCase
    {
        tInt64 nSetNs;
        tTimeStamp tmExpected;
    };
    // Reading microseconds is an integer division by 1000 that cuts towards zero: 1999 gives 1 and
    // -1999 gives -1, not -2. Everything between -999 and 999 therefore reads as 0.
    const tNanoCase aNano[] = {
        {1999, 1}, {-1999, -1}, {999, 0}, {-999, 0}, {1000, 1}, {nMax, nMax / 1000}, {nMin, nMin / 1000},
    };
    for (const tNanoCase& oCase : aNano)
    {
        SCOPED_TRACE(oCase.nSetNs);
        const object_ptr<cSample> pSample = NewSample();
        EXPECT_EQ(pSample->SetTime(tNanoSeconds(oCase.nSetNs)), ERR_NOERROR);
        EXPECT_EQ(pSample->GetTime(), oCase.tmExpected);
        // The precision is lost in the answer of GetTime, not in the sample: after 1999 was set,
        // the microsecond form says 1 and the nanosecond form still says 1999.
        EXPECT_EQ(pSample->GetTimeNs().nCount, oCase.nSetNs);
    }
}

TEST(SampleTest, FlagsAreCarriedButNeverShowTheSharedBufferMark)
{
    struct tCase
    {
        const char* strName;
        tUInt32 ui32Set;
        tUInt32 ui32Expected;
    };
    // Bit 0x200 is the sample's own mark for a buffer it shares, and callers must not see it:
    // 0xFFFFFFFF comes back as 0xFFFFFDFF. The eight named flags add up to 0x5DE, which leaves
    // 0x200 free, so no named flag collides with the mark. Bits without a name pass through
    // unchanged.
    const tCase aCases[] = {
        {"none", ISample::SF_None, 0},
        {"every named flag",
         ISample::SF_SyncPoint | ISample::SF_AbsoluteTime | ISample::SF_DataFromVEXO1 |
             ISample::SF_VideoKeyFrame | ISample::SF_SampleLogEnabled | ISample::SF_SampleLogPresent |
             ISample::SF_SampleInfoPresent | ISample::SF_AllowBufferSharing,
         0x5DE},
        {"unnamed bits are carried", 0x1 | 0x20 | 0x80000000u, 0x80000021u},
        {"the mark alone is hidden", 0x200, 0},
        {"all bits", 0xFFFFFFFFu, 0xFFFFFDFFu},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strName);
        const object_ptr<cSample> pSample = NewSample();
        EXPECT_EQ(pSample->SetFlags(oCase.ui32Set), ERR_NOERROR);
        EXPECT_EQ(pSample->GetFlags(), oCase.ui32Expected);
    }
}

TEST(SampleTest, SetWithDataStoresTimeBytesAndFlagsInOneCall)
{
    const std::vector<tUInt8> vecData = Pattern(8, 40);
    const object_ptr<cSample> pSample = NewSample();
    // The mark 0x200 is passed on purpose: Set with data must hide it just as SetFlags does, so
    // SF_SyncPoint alone is expected back.
    ASSERT_EQ(pSample->Set(tNanoSeconds(1234567), vecData.data(), vecData.size(),
                           ISample::SF_SyncPoint | 0x200),
              ERR_NOERROR);
    EXPECT_EQ(pSample->GetTimeNs(), tNanoSeconds(1234567));
    EXPECT_EQ(pSample->GetFlags(), static_cast<tUInt32>(ISample::SF_SyncPoint));
    EXPECT_EQ(BytesOf(*pSample), vecData);

    // The microsecond form converts the time; the bytes are copied, not
    // referred to.
    std::vector<tUInt8> vecOther = Pattern(3, 9);
    // The sample already holds 8 bytes at this point. Finding exactly three afterwards shows that
    // a later Set shrinks the buffer to the new data and leaves no tail of the old bytes.
    ASSERT_EQ(pSample->Set(tTimeStamp(12), vecOther.data(), vecOther.size(), 0), ERR_NOERROR);
    vecOther[0] = 0xEE;
    EXPECT_EQ(pSample->GetTimeNs(), tNanoSeconds(12000));
    EXPECT_EQ(BytesOf(*pSample), Pattern(3, 9));
    EXPECT_EQ(pSample->GetFlags(), 0u);
}

TEST(SampleTest, SetWithoutDataLeavesAnEmptyBufferAndNullDataWithASizeIsRefused)
{
    const tUInt8 aByte[1] = {5};
    struct tCase
    {
        const char* strName;
        const tVoid* pData;
        tSize nSize;
    };
    // Both rows must empty a buffer that held 16 bytes. A WriteLock with size 0 means "keep the
    // size", so handing the 0 through to it would leave the 16 old bytes in place.
    const tCase aEmpty[] = {{"null data, size 0", nullptr, 0}, {"data, size 0", aByte, 0}};
    for (const tCase& oCase : aEmpty)
    {
        SCOPED_TRACE(oCase.strName);
        const object_ptr<cSample> pSample = SampleWithBytes(Pattern(16));
        ASSERT_EQ(pSample->Set(tNanoSeconds(5), oCase.pData, oCase.nSize, 0), ERR_NOERROR);
        object_ptr_shared_locked<const ISampleBuffer> pBuffer;
        // An empty buffer is not the same as no buffer: Lock succeeds here with size 0, whereas on
        // a new sample it fails with ERR_MEMORY.
        ASSERT_EQ(pSample->Lock(pBuffer), ERR_NOERROR);
        EXPECT_EQ(pBuffer->GetSize(), 0u);
        EXPECT_EQ(pSample->GetTimeNs(), tNanoSeconds(5));
    }

    // Null data that claims bytes: nothing changes, not even the time.
    const object_ptr<cSample> pSample = SampleWithBytes(Pattern(16), ISample::SF_SyncPoint);
    // The arguments are checked before anything is stored, in both time forms. This differs from a
    // failure of the factory, which comes after the new time has been written.
    EXPECT_EQ(pSample->Set(tNanoSeconds(9), nullptr, 16, 0), ERR_POINTER);
    EXPECT_EQ(pSample->Set(tTimeStamp(9), nullptr, 16, 0), ERR_POINTER);
    EXPECT_EQ(pSample->GetTimeNs(), tNanoSeconds(77));
    EXPECT_EQ(pSample->GetFlags(), static_cast<tUInt32>(ISample::SF_SyncPoint));
    EXPECT_EQ(BytesOf(*pSample), Pattern(16));
}

TEST(SampleTest, SetWithDataPassesFailuresAndHoldsNoLock)
{
    const object_ptr<cTestFactory> pFactory = make_object_ptr<cTestFactory>();
    const object_ptr<cSample> pSample = make_object_ptr<cSample>(object_ptr<ISampleBufferFactory>(pFactory));
    const std::vector<tUInt8> vecData = Pattern(8);

    // In this mode the factory answers with m_oFailure, so a code that the sample would not
    // produce by itself here, ERR_NOT_READY, shows that the cause is passed on and not replaced.
    pFactory->m_eMode = cTestFactory::Fails;
    pFactory->m_oFailure = ERR_NOT_READY;
    tResult oResult = pSample->Set(tNanoSeconds(3), vecData.data(), vecData.size(), ISample::SF_SyncPoint);
    EXPECT_EQ(oResult, ERR_NOT_READY);
    // The error code is the factory's, but the function named in the result is the sample's
    // method, so a log points to the call that the user made.
    EXPECT_STREQ(oResult.GetFunction(), "Set");
    // The time is already stored, the flags are not.
    EXPECT_EQ(pSample->GetTimeNs(), tNanoSeconds(3));
    // The expected value is 0 and not 1024 because a sample built with its own factory starts
    // without the sharing flag. Had Set stored the flags before it got the buffer, SF_SyncPoint
    // would be seen here.
    EXPECT_EQ(pSample->GetFlags(), 0u);

    pFactory->m_eMode = cTestFactory::Starved;
    EXPECT_EQ(pSample->Set(tNanoSeconds(4), vecData.data(), vecData.size(), 0), ERR_MEMORY);
    // Held() counts the exclusive locks still open on the buffers of this factory. Set locks for
    // writing inside, so each way out of it, failed or not, has to bring the count back to 0.
    EXPECT_EQ(pFactory->m_oStats.Held(), 0);

    // A sample whose buffer can take the bytes.
    pFactory->m_eMode = cTestFactory::Normal;
    const object_ptr<cSample> pWorking = make_object_ptr<cSample>(object_ptr<ISampleBufferFactory>(pFactory));
    ASSERT_EQ(pWorking->Set(tNanoSeconds(4), vecData.data(), vecData.size(), 0), ERR_NOERROR);
    EXPECT_EQ(pFactory->m_oStats.Held(), 0);
    EXPECT_EQ(BytesOf(*pWorking), vecData);
}

TEST(SampleTest, LockHandsOutTheBufferSharedLockedUntilThePointerLetsGo)
{
    // The test factory remembers the buffers it made and counts their locks, which lets the test
    // compare buffer addresses and see locks that the sample itself does not report.
    const object_ptr<cTestFactory> pFactory = make_object_ptr<cTestFactory>();
    const object_ptr<cSample> pSample = make_object_ptr<cSample>(object_ptr<ISampleBufferFactory>(pFactory));
    ASSERT_EQ(Fill(*pSample, Pattern(4)), ERR_NOERROR);
    ASSERT_EQ(pFactory->m_vecBuffers.size(), 1u);
    const tLockStats& oStats = pFactory->m_oStats;
    EXPECT_EQ(oStats.Held(), 0);
    {
        object_ptr_shared_locked<const ISampleBuffer> pBuffer;
        ASSERT_EQ(pSample->Lock(pBuffer), ERR_NOERROR);
        EXPECT_EQ(pBuffer.Get(), pFactory->m_vecBuffers[0].Get());
        EXPECT_EQ(oStats.SharedHeld(), 1);
        // A second Lock into the same pointer lets go of the first lock.
        ASSERT_EQ(pSample->Lock(pBuffer), ERR_NOERROR);
        EXPECT_EQ(oStats.SharedHeld(), 1);
    }
    EXPECT_EQ(oStats.SharedHeld(), 0);

    // From now on this buffer answers a lock request with ERR_DEVICE_IN_USE. The sample has to
    // pass that on and leave the fresh pointer empty, so that nobody reads a buffer without a
    // lock.
    pFactory->m_vecBuffers[0]->m_oLockAnswer = ERR_DEVICE_IN_USE;
    object_ptr_shared_locked<const ISampleBuffer> pBuffer;
    const tResult oResult = pSample->Lock(pBuffer);
    EXPECT_EQ(oResult, ERR_DEVICE_IN_USE);
    EXPECT_STREQ(oResult.GetFunction(), "Lock");
    EXPECT_FALSE(pBuffer);
}

// The return value of ReadSizeShared says whether it dealt with the object at all, not whether a
// size was found. True with size 0 covers a refused lock and a missing buffer; false means the
// caller has to use Lock itself.
TEST(SampleTest, ReadSizeSharedReadsAPlainSamplesSizeUnderTheSharedLockAndLeavesOthersToLock)
{
    const object_ptr<cTestFactory> pFactory = make_object_ptr<cTestFactory>();
    const object_ptr<cSample> pSample = make_object_ptr<cSample>(object_ptr<ISampleBufferFactory>(pFactory));
    ASSERT_EQ(Fill(*pSample, Pattern(12)), ERR_NOERROR);
    const tLockStats& oStats = pFactory->m_oStats;
    // The counter adds up all shared locks ever taken, including any from filling the sample, so
    // the check compares with the value before the call and not with a fixed number.
    const auto nLocksBefore = oStats.nSharedLocks;
    // The value 99 is a marker: it is none of the expected sizes, so it shows whether the method
    // wrote the variable or left it alone.
    tSize nSize = 99;
    EXPECT_TRUE(cSample::ReadSizeShared(*pSample, nSize));
    EXPECT_EQ(nSize, 12u);
    EXPECT_EQ(oStats.nSharedLocks, nLocksBefore + 1);
    EXPECT_EQ(oStats.SharedHeld(), 0);

    // A refused lock gives 0, as Lock's failure does, and holds nothing.
    pFactory->m_vecBuffers[0]->m_oLockAnswer = ERR_DEVICE_IN_USE;
    nSize = 99;
    EXPECT_TRUE(cSample::ReadSizeShared(*pSample, nSize));
    EXPECT_EQ(nSize, 0u);
    EXPECT_EQ(oStats.SharedHeld(), 0);

    // Without a buffer: 0.
    nSize = 99;
    // The temporary pointer lives until the end of the full expression, so the sample exists for
    // the whole call.
    EXPECT_TRUE(cSample::ReadSizeShared(*NewSample(), nSize));
    EXPECT_EQ(nSize, 0u);

    // A derived class goes the long way, untouched.
    const object_ptr<vexo::streaming::ant::cReferenceSample> pReference =
        make_object_ptr<vexo::streaming::ant::cReferenceSample>();
    nSize = 99;
    EXPECT_FALSE(cSample::ReadSizeShared(*pReference, nSize));
    EXPECT_EQ(nSize, 99u);
}

TEST(SampleTest, ReadSharedReadsAPlainSampleInPlaceWithItsBufferSharedLockedAndLeavesOthersToLock)
{
    const object_ptr<cTestFactory> pFactory = make_object_ptr<cTestFactory>();
    const object_ptr<cSample> pSample =
        make_object_ptr<cSample>(object_ptr<ISampleBufferFactory>(pFactory));
    ASSERT_EQ(Fill(*pSample, Pattern(12)), ERR_NOERROR);
    pSample->SetTime(tNanoSeconds(123456789));
    pSample->SetFlags(ISample::SF_SyncPoint | s_nSharing);
    pSample->SetSubStreamId(5);
    const tLockStats& oStats = pFactory->m_oStats;
    const auto nLocksBefore = oStats.nSharedLocks;

    // The read fills plain pointers that own nothing. pBuffer is the buffer that may be read,
    // pLocked is set just when a lock was taken and must be given back by the caller. The same
    // struct is used again for the reads below, so each one has to overwrite what the last one
    // left.
    cSample::tSharedRead sRead{};
    ASSERT_TRUE(cSample::ReadShared(*pSample, sRead));
    EXPECT_EQ(sRead.tmTime.nCount, 123456789);
    // The flags are compared with GetFlags because the direct read must hide the shared-buffer
    // mark as well. On this sample the mark is not set; the copy further down tests the case where
    // it is.
    EXPECT_EQ(sRead.ui32Flags, pSample->GetFlags());
    EXPECT_EQ(sRead.ui32SubStreamId, 5u);
    EXPECT_EQ(sRead.pSampleInfo, nullptr);
    ASSERT_EQ(sRead.pBuffer, static_cast<const ISampleBuffer*>(pFactory->m_vecBuffers[0].Get()));
    EXPECT_EQ(sRead.pLocked, sRead.pBuffer);
    ASSERT_EQ(sRead.szSize, 12u);
    EXPECT_EQ(std::vector<tUInt8>(static_cast<const tUInt8*>(sRead.pData),
                                  static_cast<const tUInt8*>(sRead.pData) + sRead.szSize),
              Pattern(12));
    // Locked until the caller unlocks it.
    EXPECT_EQ(oStats.nSharedLocks, nLocksBefore + 1);
    EXPECT_EQ(oStats.SharedHeld(), 1);
    // There is no locking pointer here to release the lock when it goes out of scope. Without this
    // call the shared count would stay at 1 and the later checks for 0 would fail.
    sRead.pLocked->UnlockShared();
    EXPECT_EQ(oStats.SharedHeld(), 0);

    // The flags of a copy that shares the buffer are those GetFlags gives.
    const object_ptr<cSample> pCopy = NewSample();
    // The source carries the sharing flag, so the copy refers to the test factory's buffer. That
    // is why pLocked is set for the copy too, although the copy has no such factory itself.
    ASSERT_EQ(pCopy->Set(*pSample), ERR_NOERROR);
    ASSERT_TRUE(cSample::ReadShared(*pCopy, sRead));
    EXPECT_EQ(sRead.ui32Flags, pCopy->GetFlags());
    ASSERT_NE(sRead.pLocked, nullptr);
    sRead.pLocked->UnlockShared();

    // The information, when the sample holds one.
    object_ptr<ISampleInfo> pInfo;
    // Asking with a pointer to a writable ISampleInfo gives the sample an information object,
    // where the first read above found null. The next read must report that same object.
    ASSERT_EQ(pSample->GetSampleInfo(pInfo), ERR_NOERROR);
    ASSERT_TRUE(cSample::ReadShared(*pSample, sRead));
    EXPECT_EQ(sRead.pSampleInfo, static_cast<const ISampleInfo*>(pInfo.Get()));
    ASSERT_NE(sRead.pLocked, nullptr);
    sRead.pLocked->UnlockShared();
    EXPECT_EQ(oStats.SharedHeld(), 0);

    // Asked not to lock, a buffer that needs a lock is left alone.
    const auto nLocksUnasked = oStats.nSharedLocks;
    // The result is still true, since the sample is a plain one and its time was read. Callers
    // have to test pBuffer before they use the data; the return value does not tell them whether
    // there is any.
    ASSERT_TRUE(cSample::ReadShared(*pSample, sRead, false));
    EXPECT_EQ(sRead.tmTime.nCount, 123456789);
    EXPECT_EQ(sRead.pBuffer, nullptr);
    EXPECT_EQ(sRead.pLocked, nullptr);
    EXPECT_EQ(sRead.pData, nullptr);
    EXPECT_EQ(oStats.nSharedLocks, nLocksUnasked);

    // A refused lock leaves no buffer and holds nothing.
    pFactory->m_vecBuffers[0]->m_oLockAnswer = ERR_DEVICE_IN_USE;
    // Same answer as for the unasked lock: true, but without buffer, data and size. pLocked must
    // be null, or the caller would unlock something that was never locked.
    ASSERT_TRUE(cSample::ReadShared(*pSample, sRead));
    EXPECT_EQ(sRead.pBuffer, nullptr);
    EXPECT_EQ(sRead.pLocked, nullptr);
    EXPECT_EQ(sRead.pData, nullptr);
    EXPECT_EQ(sRead.szSize, 0u);
    EXPECT_EQ(oStats.SharedHeld(), 0);

    // A default buffer, small in the sample's block or large, is read
    // without a lock: its locks lock nothing.
    for (const tSize szBytes : {tSize(16), tSize(4096)})
    {
        SCOPED_TRACE(szBytes);
        const object_ptr<cSample> pPlain = SampleWithBytes(Pattern(szBytes));
        // Both values must give the same result for these buffers: pBuffer set and pLocked null. A
        // caller that passes false can therefore still read samples with default buffers.
        for (const tBool bLock : {true, false})
        {
            ASSERT_TRUE(cSample::ReadShared(*pPlain, sRead, bLock));
            ASSERT_NE(sRead.pBuffer, nullptr);
            EXPECT_EQ(sRead.pLocked, nullptr);
        }
        EXPECT_EQ(std::vector<tUInt8>(static_cast<const tUInt8*>(sRead.pData),
                                      static_cast<const tUInt8*>(sRead.pData) + sRead.szSize),
                  Pattern(szBytes));
        // The data is the buffer's own memory, not a copy, so it can be used just as long as the
        // sample keeps that buffer alive and unchanged.
        EXPECT_EQ(sRead.pData, static_cast<const ISampleBuffer*>(sRead.pBuffer)->GetPtr());
    }

    // Without a buffer: none, and the fields all the same.
    const object_ptr<cSample> pEmpty = NewSample();
    // Time 42 shows that the fields are filled in even if no buffer exists; a null pBuffer does
    // not make the rest of the struct invalid.
    pEmpty->SetTime(tNanoSeconds(42));
    ASSERT_TRUE(cSample::ReadShared(*pEmpty, sRead));
    EXPECT_EQ(sRead.tmTime.nCount, 42);
    EXPECT_EQ(sRead.pBuffer, nullptr);
    EXPECT_EQ(sRead.szSize, 0u);

    // A derived class goes the long way, untouched.
    const object_ptr<vexo::streaming::ant::cReferenceSample> pReference =
        make_object_ptr<vexo::streaming::ant::cReferenceSample>();
    sRead.szSize = 99;
    EXPECT_FALSE(cSample::ReadShared(*pReference, sRead));
    EXPECT_EQ(sRead.szSize, 99u);
}

/// A locked pointer that refuses every buffer it is handed.
template <typename BASE, typename T>
class cRefusingLockedPointer : public BASE
{
public:
    // BASE is either the shared or the exclusive pointer interface, so that one class can test
    // both Lock and WriteLock.
    virtual ~cRefusingLockedPointer() = default;

    T* Get() const override { return nullptr; }

    // Lock and WriteLock hand their buffer over through Reset. A failure at this point comes after
    // the buffer has been locked, which is the one moment where the sample itself must undo the
    // lock.
    tResult Reset(const iobject_ptr<T>&) override { return ERR_NOT_SUPPORTED; }
};

TEST(SampleTest, LockHandedOverToAPointerThatRefusesItIsReleasedAgain)
{
    const object_ptr<cTestFactory> pFactory = make_object_ptr<cTestFactory>();
    const object_ptr<cSample> pSample = make_object_ptr<cSample>(object_ptr<ISampleBufferFactory>(pFactory));
    ASSERT_EQ(Fill(*pSample, Pattern(4)), ERR_NOERROR);

    cRefusingLockedPointer<iobject_ptr_shared_locked<const ISampleBuffer>, const ISampleBuffer> oRead;
    EXPECT_EQ(pSample->Lock(oRead), ERR_NOT_SUPPORTED);
    EXPECT_EQ(pFactory->m_oStats.SharedHeld(), 0);
    // This check gives the one before it its meaning: a lock was really taken and then released.
    // If Lock had given up earlier, no lock would be held either, but the path in question would
    // not have run.
    EXPECT_EQ(pFactory->m_oStats.nSharedLocks, 1);

    cRefusingLockedPointer<iobject_ptr_locked<ISampleBuffer>, ISampleBuffer> oWrite;
    // The exclusive form follows the same rule. Here the sample already has a buffer of 4 bytes,
    // and the request for 8 must also end without a lock.
    EXPECT_EQ(pSample->WriteLock(oWrite, 8), ERR_NOT_SUPPORTED);
    EXPECT_EQ(pFactory->m_oStats.Held(), 0);
}

TEST(SampleTest, WriteLockGetsTheFirstBufferFromTheFactoryAndResizesLater)
{
    const object_ptr<cTestFactory> pFactory = make_object_ptr<cTestFactory>();
    const object_ptr<cSample> pSample = make_object_ptr<cSample>(object_ptr<ISampleBufferFactory>(pFactory));
    ASSERT_EQ(Fill(*pSample, Pattern(100)), ERR_NOERROR);
    EXPECT_EQ(pFactory->m_nCalls, 1);
    // The wanted size goes to the factory with the request, so the factory can provide the 100
    // bytes at once.
    EXPECT_EQ(pFactory->m_nLastSize, 100u);
    EXPECT_EQ(pFactory->m_oStats.Held(), 0);

    // The same buffer again, resized, the first bytes kept, no allocation.
    const tSize nAllocations = vexo_test::nothrow_allocation_count();
    {
        object_ptr_locked<ISampleBuffer> pBuffer;
        // The braces around each WriteLock matter: the pointer releases its lock at the closing
        // one, and the count of held locks is checked right after it.
        ASSERT_EQ(pSample->WriteLock(pBuffer, 50), ERR_NOERROR);
        EXPECT_EQ(pBuffer.Get(), pFactory->m_vecBuffers[0].Get());
        EXPECT_EQ(pBuffer->GetSize(), 50u);
        EXPECT_EQ(pFactory->m_oStats.Held(), 1);
    }
    EXPECT_EQ(vexo_test::nothrow_allocation_count(), nAllocations);
    EXPECT_EQ(pFactory->m_oStats.Held(), 0);
    EXPECT_EQ(BytesOf(*pSample), Pattern(50));

    // Size 0 keeps the size.
    {
        object_ptr_locked<ISampleBuffer> pBuffer;
        ASSERT_EQ(pSample->WriteLock(pBuffer, 0), ERR_NOERROR);
        EXPECT_EQ(pBuffer->GetSize(), 50u);
    }
    // Still a single call after three write locks: once the sample has a buffer of its own, the
    // factory is not asked again.
    EXPECT_EQ(pFactory->m_nCalls, 1);

    // A new sample with size 0 gets what the factory makes for 0.
    const object_ptr<cSample> pEmpty = NewSample();
    object_ptr_locked<ISampleBuffer> pBuffer;
    // The 0 keeps the size of an existing buffer, but here there is none, so the default factory
    // is asked for 0 bytes and gives a buffer without any capacity.
    ASSERT_EQ(pEmpty->WriteLock(pBuffer, 0), ERR_NOERROR);
    EXPECT_EQ(pBuffer->GetSize(), 0u);
    EXPECT_EQ(pBuffer->GetCapacity(), 0u);
}

TEST(SampleTest, FailingWriteLockReportsTheCauseHoldsNoLockAndLeavesThePointer)
{
    struct tCase
    {
        const char* strName;
        cTestFactory::eMode eFactory;
        // Tells whether the sample gets a normal buffer before the failure is set up. The lock can
        // fail just on a buffer that exists, while the other rows need the sample to have none so
        // that the factory is asked.
        bool bFirstBufferExists;
        tResult oLockAnswer;
        tInt32 nExpected;
    };
    const tCase aCases[] = {
        {"factory fails", cTestFactory::Fails, false, ERR_NOERROR, ERR_NOT_READY.error_code},
        {"factory gives nothing", cTestFactory::NoBuffer, false, ERR_NOERROR, ERR_MEMORY.error_code},
        {"buffer cannot grow", cTestFactory::Starved, false, ERR_NOERROR, ERR_MEMORY.error_code},
        {"lock fails", cTestFactory::Normal, true, ERR_DEVICE_IN_USE, ERR_DEVICE_IN_USE.error_code},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strName);
        const object_ptr<cTestFactory> pFactory = make_object_ptr<cTestFactory>();
        pFactory->m_oFailure = ERR_NOT_READY;
        const object_ptr<cSample> pSample =
            make_object_ptr<cSample>(object_ptr<ISampleBufferFactory>(pFactory));
        // This has to run before the mode is changed below: filling needs a working factory, and
        // m_vecBuffers[0] does not exist until the first buffer was made.
        if (oCase.bFirstBufferExists)
        {
            ASSERT_EQ(Fill(*pSample, Pattern(4)), ERR_NOERROR);
            pFactory->m_vecBuffers[0]->m_oLockAnswer = oCase.oLockAnswer;
        }
        pFactory->m_eMode = oCase.eFactory;

        // The pointer is first filled from another sample, so that "left alone" can be told from
        // "emptied". A failing WriteLock must not drop the buffer and lock that the caller already
        // holds.
        const object_ptr<cSample> pOther = SampleWithBytes(Pattern(2));
        object_ptr_locked<ISampleBuffer> pBuffer;
        ASSERT_EQ(pOther->WriteLock(pBuffer, 0), ERR_NOERROR);
        ISampleBuffer* pBefore = pBuffer.Get();

        const tResult oResult = pSample->WriteLock(pBuffer, 16);
        EXPECT_EQ(oResult.GetErrorCode().value, oCase.nExpected);
        EXPECT_EQ(pBuffer.Get(), pBefore);
        // The lock still held on the other sample's buffer is not counted here, because that
        // buffer came from the default factory and not from this one.
        EXPECT_EQ(pFactory->m_oStats.Held(), 0);
    }
}

// Follows copy-on-write through its stages: the copy takes a reference, the source keeps writing
// to the same buffer, the copy's first WriteLock separates the two, and the second finds a buffer
// that is already its own.
TEST(SampleTest, CopyWithSharingReferencesTheSourceBufferUntilTheFirstWriteLock)
{
    const object_ptr<cSample> pSource = SampleWithBytes(Pattern(32));
    pSource->SetSubStreamId(9);
    const object_ptr<cSample> pCopy = NewSample();
    // Taken after both samples exist, so the count covers Set alone. A shared copy is meant to
    // cost no allocation, whatever the number of bytes.
    const tSize nAllocations = vexo_test::nothrow_allocation_count();
    ASSERT_EQ(pCopy->Set(*pSource), ERR_NOERROR);
    EXPECT_EQ(vexo_test::nothrow_allocation_count(), nAllocations);

    EXPECT_EQ(BufferOf(*pCopy), BufferOf(*pSource));
    EXPECT_EQ(pCopy->GetTimeNs(), tNanoSeconds(77));
    EXPECT_EQ(pCopy->GetSubStreamId(), 9u);
    EXPECT_EQ(pCopy->GetFlags(), s_nSharing);
    // The source got no mark: its own WriteLock keeps its buffer.
    const ISampleBuffer* pSourceBuffer = BufferOf(*pSource);
    {
        object_ptr_locked<ISampleBuffer> pBuffer;
        // Just the copy carries the mark. As the source gets the buffer that both samples use,
        // bytes written through this lock would show up in the copy too until the copy has taken
        // its own.
        ASSERT_EQ(pSource->WriteLock(pBuffer, 0), ERR_NOERROR);
        EXPECT_EQ(pBuffer.Get(), pSourceBuffer);
    }

    // The copy's first WriteLock copies; the second does not copy again.
    const ISampleBuffer* pOwn = nullptr;
    {
        object_ptr_locked<ISampleBuffer> pBuffer;
        ASSERT_EQ(pCopy->WriteLock(pBuffer, 0), ERR_NOERROR);
        pOwn = pBuffer.Get();
        EXPECT_NE(pOwn, pSourceBuffer);
        EXPECT_EQ(pBuffer->GetSize(), 32u);
        // One changed byte is enough to tell the buffers apart: the source must still have its old
        // first byte afterwards, and the copy must have 0xFF followed by the 31 bytes taken over.
        static_cast<tUInt8*>(pBuffer->GetPtr())[0] = 0xFF;
    }
    {
        object_ptr_locked<ISampleBuffer> pBuffer;
        ASSERT_EQ(pCopy->WriteLock(pBuffer, 0), ERR_NOERROR);
        EXPECT_EQ(pBuffer.Get(), pOwn);
    }
    EXPECT_EQ(BytesOf(*pSource), Pattern(32));
    std::vector<tUInt8> vecExpected = Pattern(32);
    vecExpected[0] = 0xFF;
    EXPECT_EQ(BytesOf(*pCopy), vecExpected);
    // The separation clears the mark but leaves the visible flags alone, so the copy may in turn
    // be shared by others.
    EXPECT_EQ(pCopy->GetFlags(), s_nSharing);
}

TEST(SampleTest, CopyOnWriteCopiesOnlyWhatTheNewSizeKeeps)
{
    struct tCase
    {
        tSize nWriteLockSize;
        tSize nExpectedSize;
        tSize nCopiedBytes;
    };
    // The number of bytes taken over is the smaller of the old and the new size: 10 of 32 when
    // shrinking, 32 when growing to 50. The 0 stands for the current size, so all 32 are kept.
    const tCase aCases[] = {{0, 32, 32}, {10, 10, 10}, {32, 32, 32}, {50, 50, 32}};
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.nWriteLockSize);
        const object_ptr<cSample> pSource = SampleWithBytes(Pattern(32, 1));
        const object_ptr<cTestFactory> pFactory = make_object_ptr<cTestFactory>();
        const object_ptr<cSample> pCopy = make_object_ptr<cSample>(object_ptr<ISampleBufferFactory>(pFactory));
        ASSERT_EQ(pCopy->Set(*pSource), ERR_NOERROR);
        object_ptr_locked<ISampleBuffer> pBuffer;
        ASSERT_EQ(pCopy->WriteLock(pBuffer, oCase.nWriteLockSize), ERR_NOERROR);
        // The copy's own buffer comes from its own factory with the size.
        EXPECT_EQ(pFactory->m_nCalls, 1);
        // The factory is asked for the final size right away. For the row with 0 it must be told
        // 32, the size of the shared buffer, and not 0.
        EXPECT_EQ(pFactory->m_nLastSize, oCase.nExpectedSize);
        EXPECT_EQ(pBuffer->GetSize(), oCase.nExpectedSize);
        const tUInt8* pBytes = static_cast<const tUInt8*>(pBuffer->GetPtr());
        // When the buffer grows to 50 bytes just the first 32 are compared, since the test makes
        // no demand on the content of the rest.
        EXPECT_EQ(std::vector<tUInt8>(pBytes, pBytes + oCase.nCopiedBytes), Pattern(oCase.nCopiedBytes, 1));
        EXPECT_EQ(BytesOf(*pSource), Pattern(32, 1));
    }
}

TEST(SampleTest, FailedCopyOnWriteKeepsTheSharedBufferForTheNextTry)
{
    struct tCase
    {
        const char* strName;
        cTestFactory::eMode eMode;
        tInt32 nExpected;
    };
    const tCase aCases[] = {
        {"factory fails", cTestFactory::Fails, ERR_NOT_READY.error_code},
        {"factory gives nothing", cTestFactory::NoBuffer, ERR_MEMORY.error_code},
        // The bytes would be lost in a buffer without memory.
        {"buffer without memory", cTestFactory::Starved, ERR_MEMORY.error_code},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strName);
        // The source gets a factory of its own so that the locks on the shared buffer can be
        // counted apart from those on the copy's new buffer.
        const object_ptr<cTestFactory> pSourceFactory = make_object_ptr<cTestFactory>();
        const object_ptr<cSample> pSource =
            make_object_ptr<cSample>(object_ptr<ISampleBufferFactory>(pSourceFactory));
        ASSERT_EQ(pSource->Set(tNanoSeconds(1), Pattern(24).data(), 24, s_nSharing), ERR_NOERROR);
        const object_ptr<cTestFactory> pFactory = make_object_ptr<cTestFactory>();
        pFactory->m_oFailure = ERR_NOT_READY;
        const object_ptr<cSample> pCopy = make_object_ptr<cSample>(object_ptr<ISampleBufferFactory>(pFactory));
        ASSERT_EQ(pCopy->Set(*pSource), ERR_NOERROR);
        const ISampleBuffer* pShared = BufferOf(*pSource);
        ASSERT_EQ(BufferOf(*pCopy), pShared);

        // The failure is switched on after the sharing copy, which needs no buffer from this
        // factory. The first request to it comes from the WriteLock below.
        pFactory->m_eMode = oCase.eMode;
        object_ptr_locked<ISampleBuffer> pBuffer;
        const tResult oResult = pCopy->WriteLock(pBuffer, 0);
        EXPECT_EQ(oResult.GetErrorCode().value, oCase.nExpected);
        EXPECT_FALSE(pBuffer);
        // The copy must give up the shared buffer last, after the new one has been made and
        // filled. Dropping it earlier would lose the bytes on each of these failures.
        EXPECT_EQ(BufferOf(*pCopy), pShared);
        // The shared buffer was locked for the copy and let go again.
        EXPECT_EQ(pSourceFactory->m_oStats.Held(), 0);
        EXPECT_EQ(pSourceFactory->m_oStats.SharedHeld(), 0);
        EXPECT_EQ(pFactory->m_oStats.Held(), 0);

        pFactory->m_eMode = cTestFactory::Normal;
        // The second try succeeds because the first one left both the shared buffer and its mark
        // in place. Without the mark this call would hand out the source's buffer for writing.
        ASSERT_EQ(pCopy->WriteLock(pBuffer, 0), ERR_NOERROR);
        EXPECT_NE(pBuffer.Get(), pShared);
        // Releases the exclusive lock before the bytes are read back through the sample.
        pBuffer.Reset();
        EXPECT_EQ(BytesOf(*pCopy), Pattern(24));
    }
}

TEST(SampleTest, SetFlagsKeepsTheSharedBufferMark)
{
    const object_ptr<cSample> pSource = SampleWithBytes(Pattern(8));
    const object_ptr<cSample> pCopy = NewSample();
    ASSERT_EQ(pCopy->Set(*pSource), ERR_NOERROR);
    // Clears the sharing flag, which speaks about future copies. The buffer held now is still the
    // source's, so the mark has to survive; otherwise the WriteLock below would let the copy write
    // into the source's bytes.
    ASSERT_EQ(pCopy->SetFlags(0), ERR_NOERROR);
    EXPECT_EQ(pCopy->GetFlags(), 0u);
    object_ptr_locked<ISampleBuffer> pBuffer;
    ASSERT_EQ(pCopy->WriteLock(pBuffer, 0), ERR_NOERROR);
    EXPECT_NE(pBuffer.Get(), BufferOf(*pSource));
}

TEST(SampleTest, DeepCopyGivesTheCopyItsOwnBytes)
{
    // These flags lack the sharing bit, and that alone makes the copy deep. The target is a new
    // sample that allows sharing itself, which makes no difference.
    const object_ptr<cSample> pSource = SampleWithBytes(Pattern(20, 3), ISample::SF_SyncPoint);
    const object_ptr<cSample> pCopy = NewSample();
    ASSERT_EQ(pCopy->Set(*pSource), ERR_NOERROR);
    EXPECT_NE(BufferOf(*pCopy), BufferOf(*pSource));
    EXPECT_EQ(BytesOf(*pCopy), Pattern(20, 3));
    EXPECT_EQ(pCopy->GetFlags(), static_cast<tUInt32>(ISample::SF_SyncPoint));

    // A copy that has a buffer reuses it.
    const ISampleBuffer* pOwn = BufferOf(*pCopy);
    const object_ptr<cSample> pSmaller = SampleWithBytes(Pattern(5, 60), 0);
    ASSERT_EQ(pCopy->Set(*pSmaller), ERR_NOERROR);
    EXPECT_EQ(BufferOf(*pCopy), pOwn);
    EXPECT_EQ(BytesOf(*pCopy), Pattern(5, 60));
}

TEST(SampleTest, CopyOfASourceWithoutBufferDependsOnSharing)
{
    // Deep copy: the copy keeps its buffer and succeeds.
    const object_ptr<cSample> pCopy = SampleWithBytes(Pattern(6));
    const object_ptr<cSample> pEmpty = NewSample();
    // Turns off the sharing that a new sample starts with. The same empty source gives success
    // here and ERR_MEMORY further down, with nothing but this flag to decide it.
    pEmpty->SetFlags(0);
    pEmpty->SetTime(tNanoSeconds(5));
    pEmpty->SetSubStreamId(4);
    ASSERT_EQ(pCopy->Set(*pEmpty), ERR_NOERROR);
    // A source without a buffer does not empty the target: the six old bytes stay while time,
    // flags and substream come from the source. Callers who reuse a sample have to reckon with
    // that.
    EXPECT_EQ(BytesOf(*pCopy), Pattern(6));

    // Sharing: the copy fails once time, flags and substream are copied.
    const object_ptr<cSample> pSharing = NewSample();
    pSharing->SetTime(tNanoSeconds(8));
    pSharing->SetSubStreamId(2);
    const tResult oResult = pCopy->Set(*pSharing);
    // With sharing there has to be a buffer to refer to. As the fields are copied first, a failed
    // copy leaves the new time 8 next to the old bytes, so the target is a mixture after this
    // error.
    EXPECT_EQ(oResult, ERR_MEMORY);
    EXPECT_STREQ(oResult.GetFunction(), "Set");
    EXPECT_EQ(pCopy->GetTimeNs(), tNanoSeconds(8));
    EXPECT_EQ(pCopy->GetSubStreamId(), 2u);
    EXPECT_EQ(pCopy->GetFlags(), s_nSharing);
    EXPECT_EQ(BytesOf(*pCopy), Pattern(6));
}

TEST(SampleTest, DeepCopyWhoseWriteLockFailsReportsTheFailure)
{
    const object_ptr<cSample> pSource = SampleWithBytes(Pattern(12, 100), 0);
    struct tCase
    {
        const char* strName;
        bool bTargetHasBuffer;
        cTestFactory::eMode eMode;
        tInt32 nExpected;
    };
    const tCase aCases[] = {
        {"no buffer, factory fails", false, cTestFactory::Fails, ERR_NOT_READY.error_code},
        {"no buffer, factory gives nothing", false, cTestFactory::NoBuffer, ERR_MEMORY.error_code},
        {"buffer that cannot grow", true, cTestFactory::Starved, ERR_MEMORY.error_code},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strName);
        const object_ptr<cTestFactory> pFactory = make_object_ptr<cTestFactory>();
        pFactory->m_oFailure = ERR_NOT_READY;
        const object_ptr<cSample> pCopy = make_object_ptr<cSample>(object_ptr<ISampleBufferFactory>(pFactory));
        // Set before the target's buffer is made, so that in the last row this buffer is itself
        // one that cannot get memory.
        pFactory->m_eMode = oCase.eMode;
        if (oCase.bTargetHasBuffer)
        {
            // A starved buffer of size 0 that cannot take the 12 bytes.
            object_ptr_locked<ISampleBuffer> pBuffer;
            // Works even in this mode because 0 bytes need no memory. The failure is thereby moved
            // to the resizing inside Set, after the factory has done its part.
            ASSERT_EQ(pCopy->WriteLock(pBuffer, 0), ERR_NOERROR);
        }
        const tResult oResult = pCopy->Set(*pSource);
        EXPECT_EQ(oResult.GetErrorCode().value, oCase.nExpected);
        EXPECT_STREQ(oResult.GetFunction(), "Set");
        // Holds for all rows in different ways: in the first two the target never got a buffer, in
        // the last it has one that stayed at size 0.
        EXPECT_TRUE(BytesOf(*pCopy).empty());
        EXPECT_EQ(pFactory->m_oStats.Held(), 0);
    }
}

TEST(SampleTest, CopyFromTheOldestVersionGoesThroughMicrosecondsAndKeepsTheSubstream)
{
    const object_ptr<cAntOnlySample> pOld = make_object_ptr<cAntOnlySample>();
    pOld->m_tmTime = 3;
    pOld->m_ui32Flags = ISample::SF_VideoKeyFrame;
    const object_ptr<cSample> pCopy = NewSample();
    // Both values are set beforehand to show what the copy replaces: the time becomes 3
    // microseconds, that is 3000 ns, while substream 6 stays because the oldest version has none
    // to offer.
    pCopy->SetTime(tNanoSeconds(1999));
    pCopy->SetSubStreamId(6);
    ASSERT_EQ(pCopy->Set(*pOld), ERR_NOERROR);
    EXPECT_EQ(pCopy->GetTimeNs(), tNanoSeconds(3000));
    EXPECT_EQ(pCopy->GetSubStreamId(), 6u);
    EXPECT_EQ(pCopy->GetFlags(), static_cast<tUInt32>(ISample::SF_VideoKeyFrame));

    // The copy of a newer sample keeps the nanoseconds.
    const object_ptr<cSample> pNew = NewSample();
    pNew->SetTime(tNanoSeconds(1999));
    // Needed because this source has no buffer: with the sharing flag of a new sample the copy
    // would fail with ERR_MEMORY.
    pNew->SetFlags(0);
    ASSERT_EQ(pCopy->Set(*pNew), ERR_NOERROR);
    // Going through microseconds would have made this 1000. The substream is now taken from the
    // source as well, so the 6 from before turns into 0.
    EXPECT_EQ(pCopy->GetTimeNs(), tNanoSeconds(1999));
    EXPECT_EQ(pCopy->GetSubStreamId(), 0u);
}

TEST(SampleTest, GetIsTheDestinationsSet)
{
    const object_ptr<cSample> pSource = SampleWithBytes(Pattern(5));
    pSource->SetSubStreamId(3);
    const object_ptr<cSample> pDestination = NewSample();
    // Get does no copying of its own but calls Set on the destination with this sample as the
    // source, so the sharing rules are the same as for a direct Set.
    ASSERT_EQ(pSource->Get(*pDestination), ERR_NOERROR);
    EXPECT_EQ(BufferOf(*pDestination), BufferOf(*pSource));
    EXPECT_EQ(pDestination->GetSubStreamId(), 3u);

    // The destination decides: an oldest-version sample refuses.
    const object_ptr<cAntOnlySample> pOld = make_object_ptr<cAntOnlySample>();
    // The refusal of the destination's Set comes back unchanged through Get.
    EXPECT_EQ(pSource->Get(*pOld), ERR_NOT_IMPL);
}

TEST(SampleTest, CopyOfItselfKeepsItsBytes)
{
    // Runs both ways of copying. With sharing, the sample ends up referring to its own buffer;
    // without it, source and target of the byte copy are the same memory. Neither may clear or
    // resize the buffer before it has been read.
    for (tUInt32 ui32Flags : {s_nSharing, 0u})
    {
        SCOPED_TRACE(ui32Flags);
        const object_ptr<cSample> pSample = SampleWithBytes(Pattern(40), ui32Flags);
        ASSERT_EQ(pSample->Set(*pSample), ERR_NOERROR);
        EXPECT_EQ(BytesOf(*pSample), Pattern(40));
        object_ptr_locked<ISampleBuffer> pBuffer;
        // After the sharing copy the WriteLock may have to replace the buffer with a fresh one, so
        // the bytes are checked a second time once it is done.
        ASSERT_EQ(pSample->WriteLock(pBuffer, 0), ERR_NOERROR);
        pBuffer.Reset();
        EXPECT_EQ(BytesOf(*pSample), Pattern(40));
    }
}

TEST(SampleTest, ResetReturnsToTheNewStateButKeepsTheSubstream)
{
    const object_ptr<cTestFactory> pFactory = make_object_ptr<cTestFactory>();
    const object_ptr<cSample> pSample = make_object_ptr<cSample>(object_ptr<ISampleBufferFactory>(pFactory));
    ASSERT_EQ(pSample->Set(tNanoSeconds(5), Pattern(4).data(), 4, ISample::SF_SyncPoint), ERR_NOERROR);
    pSample->SetSubStreamId(7);
    object_ptr<ISampleInfo> pInfo;
    ASSERT_EQ(pSample->GetSampleInfo(pInfo), ERR_NOERROR);

    EXPECT_EQ(pSample->Reset(), ERR_NOERROR);
    // The substream id survives Reset, so a sample that is used again for another substream needs
    // SetSubStreamId or a copy from a newer sample.
    EXPECT_EQ(pSample->GetSubStreamId(), 7u);
    // The sample was built with its own factory and so began with flags 0. Reset does not go back
    // to that state but to that of a sample made without arguments, which allows sharing.
    EXPECT_EQ(pSample->GetFlags(), 1024u);
    EXPECT_EQ(pSample->GetTimeNs(), tNanoSeconds(0));
    EXPECT_EQ(BufferOf(*pSample), nullptr);
    // The pointer to const selects the query that merely looks. A pointer to a writable
    // ISampleInfo, as used above, would bring a new object into being.
    object_ptr<const ISampleInfo> pConstInfo;
    EXPECT_EQ(pSample->GetSampleInfo(pConstInfo), ERR_NOT_INITIALIZED);
    // The factory given to the constructor is dropped too.
    object_ptr<ISampleBufferFactory> pNow;
    ASSERT_EQ(pSample->GetSampleBufferFactory(pNow), ERR_NOERROR);
    EXPECT_EQ(pNow.Get(), DefaultFactory().Get());
}

TEST(SampleTest, BuffersComeFromTheOwnFactoryOrTheDefaultOne)
{
    const object_ptr<cSample> pSample = NewSample();
    const object_ptr<cTestFactory> pFactory = make_object_ptr<cTestFactory>();
    ASSERT_EQ(pSample->SetSampleBufferFactory(object_ptr<ISampleBufferFactory>(pFactory)), ERR_NOERROR);
    // Setting a factory takes away the sharing flag that the new sample had: 1024 becomes 0. Who
    // wants both must set the flag again afterwards.
    EXPECT_EQ(pSample->GetFlags(), 0u);
    object_ptr<ISampleBufferFactory> pNow;
    ASSERT_EQ(pSample->GetSampleBufferFactory(pNow), ERR_NOERROR);
    EXPECT_EQ(pNow.Get(), static_cast<ISampleBufferFactory*>(pFactory.Get()));
    ASSERT_EQ(Fill(*pSample, Pattern(3)), ERR_NOERROR);
    EXPECT_EQ(pFactory->m_nCalls, 1);

    // An empty factory means the default one again.
    ASSERT_EQ(pSample->SetSampleBufferFactory(object_ptr<ISampleBufferFactory>()), ERR_NOERROR);
    ASSERT_EQ(pSample->GetSampleBufferFactory(pNow), ERR_NOERROR);
    EXPECT_EQ(pNow.Get(), DefaultFactory().Get());
    // Drops the buffer that came from the test factory. Without this the sample would simply write
    // into that buffer again, and the next Fill would not show which factory is asked.
    ASSERT_EQ(pSample->Reset(), ERR_NOERROR);
    ASSERT_EQ(Fill(*pSample, Pattern(3)), ERR_NOERROR);
    EXPECT_EQ(pFactory->m_nCalls, 1);
    EXPECT_EQ(BytesOf(*pSample), Pattern(3));
}

TEST(ReferenceSampleTest, RefersToTheWritersMemory)
{
    const object_ptr<cReferenceSample> pSample = make_object_ptr<cReferenceSample>();
    ASSERT_TRUE(pSample);
    EXPECT_EQ(pSample->GetFlags(), 0u);
    object_ptr<ISampleBufferFactory> pFactory;
    ASSERT_EQ(pSample->GetSampleBufferFactory(pFactory), ERR_NOERROR);
    object_ptr<ISampleBufferFactory> pReference;
    ASSERT_EQ(get_reference_buffer_factory(pReference), ERR_NOERROR);
    EXPECT_EQ(pFactory.Get(), pReference.Get());

    // Its new buffer cannot take 16 bytes by resizing.
    const std::vector<tUInt8> vecData = Pattern(16, 8);
    // Set asks for room for 16 bytes, but a reference buffer has no memory to enlarge. Data has to
    // be attached through the buffer's Write, as below.
    EXPECT_EQ(pSample->Set(tNanoSeconds(1), vecData.data(), vecData.size(), 0), ERR_NOT_SUPPORTED);

    {
        object_ptr_locked<ISampleBuffer> pBuffer;
        // Size 0 asks for no resizing, which is the request that a reference buffer can meet.
        ASSERT_EQ(pSample->WriteLock(pBuffer, 0), ERR_NOERROR);
        ASSERT_EQ(pBuffer->Write(vexo::base::ant::vexo_memory_buffer<tVoid const, tVoid>(
                      vecData.data(), vecData.size())),
                  ERR_NOERROR);
    }
    object_ptr_shared_locked<const ISampleBuffer> pBuffer;
    ASSERT_EQ(pSample->Lock(pBuffer), ERR_NOERROR);
    // Equal addresses show that nothing was copied. The writer's memory must therefore outlive
    // each use of the sample's data.
    EXPECT_EQ(pBuffer->GetPtr(), vecData.data());
    EXPECT_EQ(pBuffer->GetSize(), 16u);
    // Lets go of the buffer and its lock before the sample drops it in Reset; this pointer is
    // filled again further down.
    pBuffer.Reset();

    // After Reset it is a plain sample.
    ASSERT_EQ(pSample->Reset(), ERR_NOERROR);
    EXPECT_EQ(pSample->GetFlags(), 1024u);
    // The same call that failed with ERR_NOT_SUPPORTED above now succeeds, as Reset has also
    // replaced the reference factory by the default one, whose buffers take a copy of the bytes.
    ASSERT_EQ(pSample->Set(tNanoSeconds(1), vecData.data(), vecData.size(), 0), ERR_NOERROR);
    ASSERT_EQ(pSample->Lock(pBuffer), ERR_NOERROR);
    EXPECT_NE(pBuffer->GetPtr(), vecData.data());
    EXPECT_EQ(BytesOf(*pSample), vecData);
}

/// What a query for @p strIID gives: the address, or null on a miss.
const tVoid* Query(const IObject& oObject, const char* strIID)
{
    const tVoid* pInterface = &oObject; // a miss must overwrite it
    const tResult oResult = oObject.GetInterface(strIID, pInterface);
    if (oResult.IsFailed())
    {
        // The id is added to the message because one test asks for many of them, and the failing
        // one could not be told otherwise.
        EXPECT_EQ(oResult, ERR_NO_INTERFACE) << strIID;
        EXPECT_EQ(pInterface, nullptr) << strIID;
        return nullptr;
    }
    return pInterface;
}

TEST(SampleTest, AnswersEveryVersionWithTheSameObjectAndDescribesItsClass)
{
    const object_ptr<cSample> pSample = make_object_ptr<cSample>();
    const object_ptr<cReferenceSample> pReference = make_object_ptr<cReferenceSample>();
    // Both objects are handled as cSample, so the reference sample must report the same class id,
    // label and version as the plain one; it has no identity of its own.
    const cSample* const aObjects[] = {pSample.Get(), pReference.Get()};
    for (const cSample* pObject : aObjects)
    {
        const ISample& oSample = *pObject;
        // The answer is a bare address that the caller casts to the type named by the id. It has
        // to be that of the hollow::ISample part, and the two older ids must lead to the same
        // place.
        const tVoid* pHollow = Query(oSample, "sample.hollow.streaming.vexo.iid");
        EXPECT_EQ(pHollow, static_cast<const hollow::ISample*>(pObject));
        EXPECT_EQ(Query(oSample, "sample.flash.streaming.vexo.iid"), pHollow);
        EXPECT_EQ(Query(oSample, "sample.ant.streaming.vexo.iid"), pHollow);
        // IClassInfo is a base beside the sample interface, so the address is compared with a cast
        // to that type and not with the one found above.
        EXPECT_EQ(Query(oSample, "class_info.ant.dava.vexo.iid"), static_cast<const IClassInfo*>(pObject));
        EXPECT_NE(Query(oSample, "object.ant.dava.vexo.iid"), nullptr);
        EXPECT_EQ(Query(oSample, "sampleinfo.ant.streaming.vexo.iid"), nullptr);
        // There are helper functions in the giant namespace but no sample interface under that
        // name, so this id is a miss like the unrelated one before it.
        EXPECT_EQ(Query(oSample, "sample.giant.streaming.vexo.iid"), nullptr);

        const IClassInfo& oInfo = *pObject;
        EXPECT_STREQ(oInfo.GetCID(), "sample.streaming.vexo.cid");
        EXPECT_STREQ(oInfo.GetCLabel(), "VEXO Default Sample");
        const auto oDependencies = oInfo.GetCDependencies();
        EXPECT_EQ(oDependencies.begin(), oDependencies.end());
        const auto oVersions = oInfo.GetCVersions();
        // The distance is asserted before the first entry is read, since reading it from an empty
        // range would be undefined.
        ASSERT_EQ(oVersions.end() - oVersions.begin(), 1);
        EXPECT_STREQ(oVersions.begin()->m_strName, "vexo::dava");
        const vexo_util::tVersion& sVersion = oVersions.begin()->m_sVersion;
        EXPECT_EQ(sVersion.m_ui32MajorVersion, 3u);
        EXPECT_EQ(sVersion.m_ui32MinorVersion, 1u);
        EXPECT_EQ(sVersion.m_ui32PatchVersion, 0u);
        EXPECT_EQ(sVersion.m_ui32TweakVersion, 0u);
    }
}

TEST(SampleTest, HandedOnSampleIsReadAndCopiedFromSeveralThreads)
{
    constexpr int nThreads = 8;
    constexpr int nRounds = 2000;
    const std::vector<tUInt8> vecBytes = Pattern(256, 11);
    // The pointer to const stands for a sample that has been passed on and is no longer written.
    // The threads share this one object and its buffer without any lock of their own.
    object_ptr<const ISample> pSource = SampleWithBytes(vecBytes);
    // Atomic because all threads add to it. They just count, and the one check is made by the main
    // thread after joining.
    std::atomic<int> nWrong(0);
    std::vector<std::thread> vecThreads;
    for (int nThread = 0; nThread < nThreads; ++nThread)
    {
        // The copy of the pointer is made while the lambda is created, in the main thread, so each
        // thread holds its own reference and never touches pSource, which is reset below. The
        // other captures are references to locals of the test.
        vecThreads.emplace_back([&, pMine = pSource]() {
            for (int nRound = 0; nRound < nRounds; ++nRound)
            {
                const object_ptr<cSample> pCopy = make_object_ptr<cSample>();
                // The source allows sharing, so 16000 copies in all take and drop references to
                // one buffer. Comparing the source as well would reveal a copy that wrote into the
                // shared bytes.
                if (pCopy->Set(*pMine).IsFailed() || BytesOf(*pCopy) != vecBytes ||
                    BytesOf(*pMine) != vecBytes)
                {
                    ++nWrong;
                }
                // Every fourth copy takes its own buffer.
                if (nRound % 4 == 0)
                {
                    object_ptr_locked<ISampleBuffer> pBuffer;
                    if (pCopy->WriteLock(pBuffer, 0).IsFailed())
                    {
                        ++nWrong;
                    }
                }
            }
        });
    }
    // The threads' references outlive this one.
    pSource.Reset();
    for (std::thread& oThread : vecThreads)
    {
        // Joining has to come before the result is read and before the function ends, because the
        // threads use vecBytes and nWrong by reference.
        oThread.join();
    }
    EXPECT_EQ(nWrong, 0);
}

TEST(SampleVersionBridgeTest, TimeAndSubstreamOfEveryVersion)
{
    const object_ptr<cAntOnlySample> pOld = make_object_ptr<cAntOnlySample>();
    pOld->m_tmTime = 3;
    const object_ptr<cSample> pNew = NewSample();
    pNew->SetTime(tNanoSeconds(1999));
    pNew->SetSubStreamId(12);

    // The helpers hide the version of the sample: an old one gives microseconds times 1000, a
    // newer one its exact nanoseconds, and an empty pointer gives 0 instead of an error.
    EXPECT_EQ(flash::get_sample_time(object_ptr<const ISample>(pOld)), tNanoSeconds(3000));
    EXPECT_EQ(flash::get_sample_time(object_ptr<const ISample>(pNew)), tNanoSeconds(1999));
    EXPECT_EQ(flash::get_sample_time(object_ptr<const ISample>()), tNanoSeconds(0));
    EXPECT_EQ(vexo::streaming::giant::get_sample_time(*pOld), tNanoSeconds(3000));
    EXPECT_EQ(vexo::streaming::giant::get_sample_time(*pNew), tNanoSeconds(1999));
    // Microseconds beyond the nanosecond range wrap.
    pOld->m_tmTime = std::numeric_limits<tInt64>::max();
    EXPECT_EQ(vexo::streaming::giant::get_sample_time(*pOld).nCount,
              static_cast<tInt64>(static_cast<tUInt64>(pOld->m_tmTime) * 1000u));

    // The old sample keeps whole microseconds, so -2999 ns is cut towards zero to -2. The newer
    // sample below takes the same value without loss.
    vexo::streaming::giant::set_sample_time(*pOld, tNanoSeconds(-2999));
    EXPECT_EQ(pOld->m_tmTime, -2);
    vexo::streaming::giant::set_sample_time(object_ptr<ISample>(pNew), tNanoSeconds(-2999));
    EXPECT_EQ(pNew->GetTimeNs(), tNanoSeconds(-2999));
    // Nothing to check afterwards: the point is that an empty pointer is accepted and ignored.
    vexo::streaming::giant::set_sample_time(object_ptr<ISample>(), tNanoSeconds(1));

    // Reading the substream of an old sample gives 0, the same as for a sample whose substream is
    // 0. Setting it, in contrast, must not pass silently, as the exception below shows.
    EXPECT_EQ(hollow::get_sample_substream_id(*pOld), 0u);
    EXPECT_EQ(hollow::get_sample_substream_id(*pNew), 12u);
    EXPECT_EQ(hollow::get_sample_substream_id(object_ptr<const ISample>(pNew)), 12u);
    EXPECT_EQ(hollow::get_sample_substream_id(object_ptr<const ISample>()), 0u);

    hollow::set_sample_substream_id(*pNew, 21);
    EXPECT_EQ(pNew->GetSubStreamId(), 21u);
    // Written out instead of using EXPECT_THROW, because the content of the thrown tResult is
    // checked too and not just its type. The reference form has no return value to carry the
    // error.
    try
    {
        hollow::set_sample_substream_id(*pOld, 21);
        ADD_FAILURE() << "no exception";
    }
    catch (const tResult& oResult)
    {
        EXPECT_EQ(oResult, ERR_INVALID_INTERFACE);
        EXPECT_STREQ(oResult.GetDescription(),
                     "The sample does not support substream ids (vexo::streaming::hollow::ISample)");
        EXPECT_STREQ(oResult.GetFunction(), "set_sample_substream_id");
        EXPECT_STREQ(oResult.GetFile(), "src/libraries/streaming3/src/sample");
    }
}

} // namespace
} // namespace sample_test
