// The sample wrappers over real streaming samples: what a serializer reads
// of a sample, what a deserializer's calls leave in a new one, and the
// refusals of both.
#include "adapter_test_support.h"

#include <vexoipcsdk/ipc_limits.h>
#include <vexoipcsdk/vexo_file_compatibility/sample_wrappers.h>

#include <vexostreaming3/sample.h>
#include <vexostreaming3/samplebuffer_default_allocate.h>

#include <vexo_file/vexo3/sample_copy_serializer.h>
#include <vexo_file/writer.h>

#include <vexo_dava/object.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using namespace vexoipcsdk_test;
using vexo::vexo_file_compatibility::cReadSampleWrapper;
using vexo::vexo_file_compatibility::cWriteSampleWrapper;
using HVT = vexo::base::ant::IHashValueMapValue;

// Owns a copy of the bytes, so a record stays usable after the callback has returned and after the
// wrapper and its sample are gone.
struct tRawInfo
{
    Bytes oBytes;
    uint8_t nVersion;
};

// Turns the callback interface into a list, one entry per call in call order. An empty result
// therefore means that the callback did not run at all, which is how the tests below tell "no
// information" from an empty block.
std::vector<tRawInfo> raw_info_of(const cWriteSampleWrapper& oWrapper)
{
    std::vector<tRawInfo> vecCalls;
    oWrapper.getRawSampleInfo(
        [&](const void* pData, size_t nSize, uint8_t nVersion)
        {
            const auto* pBytes = static_cast<const uint8_t*>(pData);
            vecCalls.push_back({Bytes(pBytes, pBytes + nSize), nVersion});
        });
    return vecCalls;
}

// Each getter is compared with the field the sample was made from. Flags are the exception: 0x401
// goes in and 0x1 is expected, so bit 0x400 must be removed, while 0x1F2 does not have that bit
// and must come through whole.
TEST(WriteSampleWrapperTest, ReportsTheSampleAsTheSerializerNeedsIt)
{
    struct tCase
    {
        const char* strName;
        tSampleContent sSample;
        // The flags expected from the wrapper, kept apart from those in sSample because the second
        // row differs: 0x401 there, 0x1 here.
        uint32_t nFlags;
    };
    const std::vector<tCase> vecCases = {
        {"plain", {1500, 0x0, 0, {1, 2, 3}, {}}, 0x0},
        {"0x401 loses the buffer mark", {-7, 0x401, 0, {9}, {}}, 0x1},
        {"other flags stay", {123456789012LL, 0x1F2, 5, {}, {}}, 0x1F2},
        {"substream and info", {42, 0x2, 77, {4, 5}, {{0x11, HVT::HVT_UInt16, {1, 2}}}}, 0x2},
    };
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strName);
        auto pSample = make_sample(sCase.sSample);
        cWriteSampleWrapper oWrapper(*pSample);
        EXPECT_EQ(oWrapper.getTimeStamp().count(), sCase.sSample.nTimeNs);
        EXPECT_EQ(oWrapper.getFlags(), sCase.nFlags);
        EXPECT_EQ(oWrapper.getSubStreamId(), sCase.sSample.nSubStreamId);
        const auto sBuffer = oWrapper.beginBufferRead();
        const auto* pBytes = static_cast<const uint8_t*>(sBuffer.first);
        // The row without data gives a size of 0 here, so the range is empty and must equal an
        // empty Bytes.
        EXPECT_EQ(Bytes(pBytes, pBytes + sBuffer.second), sCase.sSample.oData);
        oWrapper.endBufferRead();
        // Stays false for the last row too, although that sample does carry a value: the wrapper
        // offers information only as a raw block, and a serializer that also got it here would see
        // it twice.
        bool bIterated = false;
        oWrapper.iterateInfo([&](uint32_t, vexo_file::DataType, uint64_t) { bIterated = true; });
        EXPECT_FALSE(bIterated);
    }
}

TEST(WriteSampleWrapperTest, RawInformationOnlyWhenThereIsSome)
{
    struct tCase
    {
        const char* strName;
        // Separates a sample that has no information object from one whose information exists but
        // holds nothing. Both must lead to zero callback calls.
        bool bMakeInfo;
        std::vector<tInfoValue> vecInfo;
        size_t nCalls;
    };
    const std::vector<tCase> vecCases = {
        {"no information", false, {}, 0},
        {"empty information", true, {}, 0},
        {"one value", true, {{7, HVT::HVT_Int32, {1, 2, 3, 4}}}, 1},
    };
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strName);
        auto pSample = make_sample({0, 0, 0, {}, sCase.vecInfo});
        if (sCase.bMakeInfo)
        {
            // The non-const form makes an empty information.
            dava::ant::object_ptr<streaming::ant::ISampleInfo> pInfo;
            ASSERT_TRUE(pSample->GetSampleInfo(pInfo).IsOk());
        }
        // The wrapper is a temporary that dies at the end of this statement; the bytes checked
        // below are the copies made by raw_info_of.
        const auto vecCalls = raw_info_of(cWriteSampleWrapper(*pSample));
        // Has to be an ASSERT, since vecCalls[0] is read below when one call is expected.
        ASSERT_EQ(vecCalls.size(), sCase.nCalls);
        // Asked without the callback, and the default that asks it, agree.
        const cWriteSampleWrapper oWrapper(*pSample);
        EXPECT_EQ(oWrapper.hasRawSampleInfo(), sCase.nCalls == 1);
        // The qualified name switches off virtual dispatch, so this runs the base class's own
        // implementation instead of the wrapper's override. Both have to give the same answer.
        EXPECT_EQ(oWrapper.vexo_file::WriteRawSampleInfo::hasRawSampleInfo(), sCase.nCalls == 1);
        if (sCase.nCalls == 1)
        {
            EXPECT_EQ(vecCalls[0].nVersion, 1);
            // The block consists of whole 16-byte slots. Its total size is left open, so a block
            // with free slots behind the used one passes as well.
            ASSERT_EQ(vecCalls[0].oBytes.size() % 16, 0u);
            // The first slot: version 1, size 4, type, key 7, the bytes.
            const Bytes& oSlot = vecCalls[0].oBytes;
            EXPECT_EQ(oSlot[0], 1);
            EXPECT_EQ(oSlot[1], 4);
            EXPECT_EQ(oSlot[2], HVT::HVT_Int32);
            uint32_t nKey = 0;
            // Copied out with memcpy because a byte vector promises no alignment for a uint32_t.
            // The key takes bytes 4 to 7 of the slot, in the machine's own byte order.
            std::memcpy(&nKey, &oSlot[4], 4);
            EXPECT_EQ(nKey, 7u);
            // The value begins at byte 8; with the size of 4 found in byte 1 it ends before byte
            // 12.
            EXPECT_EQ(Bytes(oSlot.begin() + 8, oSlot.begin() + 12), (Bytes{1, 2, 3, 4}));
        }
    }
}

/// A sample whose buffer can never be locked.
class cUnlockableSample : public streaming::ant::cSample
{
public:
    // Fails without touching the pointer argument. The text given here is what the next test looks
    // for in the exception, so the two must be changed together.
    tResult
    Lock(dava::ant::iobject_ptr_shared_locked<const streaming::ant::ISampleBuffer>&) const override
    {
        return tResult(ERR_DEVICE_IN_USE, "buffer held elsewhere", __LINE__, "test", "Lock");
    }
};

// Covers two ways for a read to fail at its start: a lock that reports an error with a
// description, and a sample without a buffer. Both must surface as std::runtime_error that carries
// the error's text or name.
TEST(WriteSampleWrapperTest, ARefusedLockThrowsItsText)
{
    struct tCase
    {
        const char* strName;
        dava::ant::object_ptr<streaming::ant::ISample> pSample;
        const char* strText;
    };
    // Allocated but not filled, so it has no buffer to lock. A sample from cReadSampleWrapper
    // differs in this: it gets an empty buffer even when no data was written.
    dava::ant::object_ptr<streaming::ant::ISample> pNeverWritten;
    ASSERT_TRUE(streaming::ant::alloc_sample(pNeverWritten).IsOk());
    const std::vector<tCase> vecCases = {
        {"lock refused", dava::ant::make_object_ptr<cUnlockableSample>(), "buffer held elsewhere"},
        {"a sample that never got a buffer", pNeverWritten, "ERR_MEMORY"},
    };
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strName);
        cWriteSampleWrapper oWrapper(*sCase.pSample);
        try
        {
            oWrapper.beginBufferRead();
            // Reached only when nothing was thrown. The failure is not fatal, so the read is still
            // ended and the remaining case still runs.
            ADD_FAILURE() << "no exception";
        }
        catch (const std::runtime_error& oError)
        {
            // Looks for a part of the message only, so that the wrapper may put further details
            // around the text.
            EXPECT_NE(std::string(oError.what()).find(sCase.strText), std::string::npos)
                << oError.what();
        }
        // Called although the read did not begin: ending a read must be harmless when no lock is
        // held.
        oWrapper.endBufferRead();
    }
}

/// A sample of a class derived from the plain one: read through its
/// interface, not in place.
class cDerivedSample : public streaming::ant::cSample
{
};

/// A buffer of its own (not a default one) that counts its shared locks.
class cCountingBuffer : public streaming::ant::detail::cSampleBufferDefaultNew
{
public:
    // The counter belongs to the test and must outlive the buffer. The tests declare it before the
    // sample, so it is destroyed after it.
    cCountingBuffer(tSize nSize, int* pHeld) : cSampleBufferDefaultNew(nSize), m_pHeld(pHeld) {}

    tResult LockShared() const override
    {
        // Counts before the base class is asked and whatever it answers, so the number stands for
        // calls. The method is const, which is why the count lives behind a pointer rather than in
        // the buffer.
        ++*m_pHeld;
        return cSampleBufferDefaultNew::LockShared();
    }

    tResult UnlockShared() const override
    {
        --*m_pHeld;
        return cSampleBufferDefaultNew::UnlockShared();
    }

private:
    int* m_pHeld;
};

class cCountingFactory : public dava::catwo::object<streaming::ant::ISampleBufferFactory>
{
public:
    explicit cCountingFactory(int* pHeld) : m_pHeld(pHeld) {}

    // Makes a new buffer of the requested size on each call. All buffers from one factory share
    // the same counter, so the count covers the sample even if it replaces its buffer.
    tResult GetBuffer(dava::ant::iobject_ptr<streaming::ant::ISampleBuffer>& o_pBuffer,
                      tSize nSize) override
    {
        return o_pBuffer.Reset(dava::ant::object_ptr<streaming::ant::ISampleBuffer>(
            dava::ant::make_object_ptr<cCountingBuffer>(nSize, m_pHeld)));
    }

private:
    int* m_pHeld;
};

/// How the sample under test is made: plain (read in place) or derived
/// (through its interface), with a default buffer or a counting one.
struct tSampleKind
{
    const char* strName;
    bool bDerived;
    bool bCountingBuffer;
};

// The order matters: the serialization test takes entry 2, a derived sample with a default buffer,
// as its reference. Add new kinds at the end or adjust that index.
const std::vector<tSampleKind> s_vecSampleKinds = {
    {"plain, default buffer", false, false},
    {"plain, buffer of its own", false, true},
    {"derived, default buffer", true, false},
    {"derived, buffer of its own", true, true},
};

// Builds the sample in the requested way and then fills it. The counter behind pHeld is handed on
// only for a counting buffer; the other kinds leave it untouched.
dava::ant::object_ptr<streaming::ant::ISample>
make_sample_of(const tSampleKind& sKind, const tSampleContent& sContent, int* pHeld)
{
    dava::ant::object_ptr<streaming::ant::cSample> pSample;
    if (sKind.bDerived)
    {
        pSample = dava::ant::make_object_ptr<cDerivedSample>();
    }
    else
    {
        pSample = dava::ant::make_object_ptr<streaming::ant::cSample>();
    }
    // Throws because the ASSERT macros of GoogleTest can't be used in a function that returns a
    // value.
    if (!pSample)
    {
        throw std::runtime_error("no sample");
    }
    // Must happen before the sample is filled, so that the buffer needed for the data comes from
    // the counting factory. Set later, the count would stay 0 and the lock checks would prove
    // nothing.
    if (sKind.bCountingBuffer)
    {
        pSample->SetSampleBufferFactory(dava::ant::object_ptr<streaming::ant::ISampleBufferFactory>(
            dava::ant::make_object_ptr<cCountingFactory>(pHeld)));
    }
    return fill_sample(dava::ant::object_ptr<streaming::ant::ISample>(pSample), sContent);
}

// Guards the shortcut for plain samples: reading fields in place must give the same bytes as going
// through the interface. Each content is serialized for each kind with both serializers, and
// compared with the reference kind.
TEST(WriteSampleWrapperTest, EveryKindOfSampleIsSerializedToTheSameBytes)
{
    const std::vector<tSampleContent> vecContents = {
        {1500, 0x0, 0, {1, 2, 3}, {}},
        {-7, 0x401, 0, {9}, {}},
        {123456789012LL, 0x1F2, 5, Bytes(100, 0xA5), {}},
        {42, 0x2, 77, {4, 5}, {{0x11, HVT::HVT_UInt16, {1, 2}}}},
        {9, 0x0, 0, {}, {}},
    };
    for (size_t nContent = 0; nContent < vecContents.size(); ++nContent)
    {
        SCOPED_TRACE(nContent);
        // The general way, through the interface, gives the bytes expected.
        int nUnused = 0;
        const tSampleKind sReference = s_vecSampleKinds[2];
        Bytes oExpected;
        {
            auto pSample = make_sample_of(sReference, vecContents[nContent], &nUnused);
            vexo_file::Writer::Buffer oBuffer;
            vexo_file::vexo3::SampleCopySerializerNs().serialize(cWriteSampleWrapper(*pSample),
                                                                 oBuffer);
            oExpected.assign(oBuffer.begin(), oBuffer.end());
        }
        for (const tSampleKind& sKind : s_vecSampleKinds)
        {
            SCOPED_TRACE(sKind.strName);
            int nHeld = 0;
            auto pSample = make_sample_of(sKind, vecContents[nContent], &nHeld);
            // Both rounds serialize the same sample, so the second also shows that the first left
            // it readable and unchanged.
            for (const bool bNanoseconds : {true, false})
            {
                vexo_file::Writer::Buffer oBuffer;
                vexo_file::Writer::Buffer oReference;
                auto pReference = make_sample_of(sReference, vecContents[nContent], &nUnused);
                if (bNanoseconds)
                {
                    vexo_file::vexo3::SampleCopySerializerNs().serialize(
                        cWriteSampleWrapper(*pSample), oBuffer);
                    vexo_file::vexo3::SampleCopySerializerNs().serialize(
                        cWriteSampleWrapper(*pReference), oReference);
                    // Only the nanosecond form has a result computed up front. The other form is
                    // checked solely against the reference sample serialized in the same round.
                    EXPECT_EQ(Bytes(oBuffer.begin(), oBuffer.end()), oExpected);
                }
                else
                {
                    vexo_file::vexo3::SampleCopySerializer().serialize(
                        cWriteSampleWrapper(*pSample), oBuffer);
                    vexo_file::vexo3::SampleCopySerializer().serialize(
                        cWriteSampleWrapper(*pReference), oReference);
                }
                EXPECT_EQ(Bytes(oBuffer.begin(), oBuffer.end()),
                          Bytes(oReference.begin(), oReference.end()));
                // Each shared lock taken while serializing must have been released. This tells
                // something only for the kinds with a counting buffer.
                EXPECT_EQ(nHeld, 0);
            }
        }
    }
}

// Tests the fast path that hands out all fields at once, through the static ReadPlain and through
// a wrapper's beginPlainRead. Both must agree on whether a sample qualifies, and on success
// deliver what the separate getters deliver.
TEST(WriteSampleWrapperTest, APlainReadGivesWhatTheFieldsGive)
{
    struct tContent
    {
        tSampleContent sContent;
        /// Has information that is not empty.
        bool bInfo;
    };
    const std::vector<tContent> vecContents = {
        {{1500, 0x0, 0, {1, 2, 3}, {}}, false},
        {{-7, 0x401, 0, {9}, {}}, false},
        {{123456789012LL, 0x3F2, 5, Bytes(1500, 0xA5), {}}, false},
        {{42, 0x2, 77, {4, 5}, {{0x11, HVT::HVT_UInt16, {1, 2}}}}, true},
    };
    for (const tContent& sContent : vecContents)
    {
        SCOPED_TRACE(sContent.sContent.nTimeNs);
        for (const tSampleKind& sKind : s_vecSampleKinds)
        {
            SCOPED_TRACE(sKind.strName);
            int nHeld = 0;
            auto pSample = make_sample_of(sKind, sContent.sContent, &nHeld);
            // Only a plain sample read in place whose buffer needs no lock
            // and that has no information qualifies.
            const bool bPlain = !sKind.bDerived && !sKind.bCountingBuffer && !sContent.bInfo;
            vexo_file::WriteSample::PlainRead sAlone;
            EXPECT_EQ(cWriteSampleWrapper::ReadPlain(*pSample, sAlone), bPlain);
            // Holds for refusals too: a counting buffer must be turned down without being locked,
            // or the lock would stay behind with nobody to end it.
            EXPECT_EQ(nHeld, 0);
            const cWriteSampleWrapper oWrapper(*pSample);
            vexo_file::WriteSample::PlainRead sRead;
            ASSERT_EQ(oWrapper.beginPlainRead(sRead), bPlain);
            EXPECT_EQ(nHeld, 0);
            if (!bPlain)
            {
                // A refused plain read has not begun, so there is nothing to compare and no read
                // to end.
                continue;
            }
            for (const vexo_file::WriteSample::PlainRead* pRead : {&sAlone, &sRead})
            {
                EXPECT_EQ(pRead->time_stamp, oWrapper.getTimeStamp());
                // The plain read must clear the same bit as getFlags: for the sample made with
                // 0x401 both have to say 0x1.
                EXPECT_EQ(pRead->flags, oWrapper.getFlags());
                EXPECT_EQ(pRead->sub_stream_id, oWrapper.getSubStreamId());
                const auto* pBytes = static_cast<const uint8_t*>(pRead->buffer.first);
                EXPECT_EQ(Bytes(pBytes, pBytes + pRead->buffer.second), sContent.sContent.oData);
            }
            oWrapper.endBufferRead();
            EXPECT_EQ(nHeld, 0);
        }
    }
}

TEST(WriteSampleWrapperTest, TheBufferIsLockedOnlyBetweenBeginAndEndOfARead)
{
    const tSampleContent sContent{77, 0x4, 3, {7, 8, 9, 10}, {}};
    for (const tSampleKind& sKind : s_vecSampleKinds)
    {
        SCOPED_TRACE(sKind.strName);
        int nHeld = 0;
        auto pSample = make_sample_of(sKind, sContent, &nHeld);
        {
            // Lives in a block of its own so that its destructor runs before the last check of the
            // count.
            cWriteSampleWrapper oWrapper(*pSample);
            EXPECT_EQ(nHeld, 0);
            EXPECT_EQ(oWrapper.getTimeStamp().count(), 77);
            EXPECT_EQ(oWrapper.getFlags(), 0x4u);
            EXPECT_EQ(oWrapper.getSubStreamId(), 3u);
            EXPECT_FALSE(oWrapper.hasRawSampleInfo());
            // Reading time, flags, substream and the presence of information takes no lock that
            // outlasts the call.
            EXPECT_EQ(nHeld, 0);
            // Two rounds, because a wrapper must be able to begin a new read after ending one,
            // with the count going 0, 1, 0, 1, 0 for a counting buffer.
            for (int nRead = 0; nRead < 2; ++nRead)
            {
                SCOPED_TRACE(nRead);
                const auto sBuffer = oWrapper.beginBufferRead();
                // A default buffer does not report to the counter, so 0 is expected there whether
                // or not it is locked.
                EXPECT_EQ(nHeld, sKind.bCountingBuffer ? 1 : 0);
                const auto* pBytes = static_cast<const uint8_t*>(sBuffer.first);
                EXPECT_EQ(Bytes(pBytes, pBytes + sBuffer.second), sContent.oData);
                oWrapper.endBufferRead();
                EXPECT_EQ(nHeld, 0);
            }
            // A read the serializer does not end is ended with the wrapper.
            oWrapper.beginBufferRead();
            EXPECT_EQ(nHeld, sKind.bCountingBuffer ? 1 : 0);
        }
        EXPECT_EQ(nHeld, 0);
    }
}

TEST(ReadSampleWrapperTest, TheDeserializersCallsFillANewSample)
{
    cReadSampleWrapper oWrapper;
    oWrapper.setTimeStamp(std::chrono::nanoseconds(-1234567));
    oWrapper.setFlags(0x12);
    oWrapper.setSubStreamId(9);
    // The pointer is good for the 3 bytes asked for and is to be used only until endBufferWrite.
    void* pData = oWrapper.beginBufferWrite(3);
    ASSERT_NE(pData, nullptr);
    std::memcpy(pData, "\x01\x02\x03", 3);
    oWrapper.endBufferWrite();
    const auto pSample = oWrapper.GetVEXOSample();
    ASSERT_TRUE(pSample);
    const tSampleContent sRead = sample_content(*pSample, {});
    EXPECT_EQ(sRead.nTimeNs, -1234567);
    EXPECT_EQ(sRead.nFlags, 0x12u);
    EXPECT_EQ(sRead.nSubStreamId, 9u);
    EXPECT_EQ(sRead.oData, (Bytes{1, 2, 3}));
    // A later request sizes the data anew, also down to nothing.
    oWrapper.beginBufferWrite(0);
    oWrapper.endBufferWrite();
    // Checked through the pointer fetched earlier: the wrapper goes on writing to the same sample,
    // it does not start another one.
    EXPECT_EQ(sample_bytes(*pSample), Bytes{});
    // Each wrapper fills a sample of its own.
    EXPECT_NE(cReadSampleWrapper().GetVEXOSample().Get(), pSample.Get());
}

TEST(ReadSampleWrapperTest, ASampleReadWithoutDataHasAnEmptyBuffer)
{
    cReadSampleWrapper oWrapper;
    const auto pSample = oWrapper.GetVEXOSample();
    EXPECT_EQ(sample_bytes(*pSample), Bytes{});
    cWriteSampleWrapper oAgain(*pSample);
    // Must return a size of 0 rather than throw, unlike the read of a freshly allocated sample in
    // ARefusedLockThrowsItsText.
    EXPECT_EQ(oAgain.beginBufferRead().second, 0u);
    oAgain.endBufferRead();
}

TEST(ReadSampleWrapperTest, TheSamplesReferenceIsTheSampleWithItsEmptyBuffer)
{
    cReadSampleWrapper oWrapper;
    const auto& pRef = oWrapper.GetVEXOSampleRef();
    ASSERT_TRUE(pRef);
    // Asked for first, the reference also gives the sample read without
    // data its empty buffer.
    EXPECT_EQ(sample_bytes(*pRef), Bytes{});
    EXPECT_EQ(oWrapper.GetVEXOSample().Get(), pRef.Get());
    // Compares the addresses of the pointers, not of the samples: both calls must return the very
    // same pointer object, so a caller can keep the reference across later writes.
    EXPECT_EQ(&oWrapper.GetVEXOSampleRef(), &pRef);
    // Data written later shows through the same reference.
    std::memcpy(oWrapper.beginBufferWrite(2), "\x05\x06", 2);
    oWrapper.endBufferWrite();
    EXPECT_EQ(sample_bytes(*pRef), (Bytes{5, 6}));
}

TEST(ReadSampleWrapperTest, ABufferAboveTheCapIsRefusedBeforeAllocating)
{
    const size_t nCap = vexo::ipc::ant::s_szMaxSampleBufferSize;
    // Pins the cap to 268435456, the number written out in the expected texts below. A changed cap
    // fails here first, with a clear reason.
    EXPECT_EQ(nCap, size_t{256} * 1024 * 1024);
    struct tCase
    {
        size_t nSize;
        std::string strText;
    };
    // One byte above the cap tests the boundary. SIZE_MAX tests that the size is compared before
    // any arithmetic, since adding to it would wrap to a small number that passes. Its text is
    // built at run time because its value depends on the platform.
    const std::vector<tCase> vecCases = {
        {nCap + 1, "sample buffer size of 268435457 bytes exceeds 268435456"},
        {SIZE_MAX,
         "sample buffer size of " + std::to_string(SIZE_MAX) + " bytes exceeds 268435456"},
    };
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.nSize);
        cReadSampleWrapper oWrapper;
        // Gives the sample 2 bytes first, so that the check after the refusal can tell an
        // untouched buffer from a cleared one.
        oWrapper.beginBufferWrite(2);
        oWrapper.endBufferWrite();
        try
        {
            oWrapper.beginBufferWrite(sCase.nSize);
            ADD_FAILURE() << "no exception";
        }
        catch (const std::runtime_error& oError)
        {
            EXPECT_EQ(std::string(oError.what()), sCase.strText);
        }
        // The sample is as it was, and takes further data.
        EXPECT_EQ(sample_bytes(*oWrapper.GetVEXOSample()).size(), 2u);
        // No endBufferWrite follows the refused request, so this also shows that a refusal leaves
        // no write open.
        EXPECT_NE(oWrapper.beginBufferWrite(4), nullptr);
        oWrapper.endBufferWrite();
    }
}

TEST(ReadSampleWrapperTest, AddInfoStoresTheLowOrderBytesUnderTheHashValueType)
{
    struct tCase
    {
        vexo_file::DataType eType;
        uint64_t nValue;
        HVT::tType eStored;
        Bytes oBytes;
    };
    // Values wider than their type lose the high bytes: 0x123456 as uint16 keeps 0x3456, stored as
    // 0x56, 0x34, lowest byte first. Floating point values arrive as their bit pattern and are
    // stored unconverted: 0x3F800000, which is 1.0 in IEEE 754, becomes 0, 0, 0x80, 0x3F.
    const std::vector<tCase> vecCases = {
        {vexo_file::DataType::uint8, 0x1FF, HVT::HVT_UInt8, {0xFF}},
        {vexo_file::DataType::int8, 0xFF, HVT::HVT_Int8, {0xFF}},
        {vexo_file::DataType::uint16, 0x123456, HVT::HVT_UInt16, {0x56, 0x34}},
        {vexo_file::DataType::int16, 0xFFFF, HVT::HVT_Int16, {0xFF, 0xFF}},
        {vexo_file::DataType::uint32, 0x0102030405ULL, HVT::HVT_UInt32, {5, 4, 3, 2}},
        {vexo_file::DataType::int32, 0xFFFFFFFE, HVT::HVT_Int32, {0xFE, 0xFF, 0xFF, 0xFF}},
        {vexo_file::DataType::uint64,
         0x0807060504030201ULL,
         HVT::HVT_UInt64,
         {1, 2, 3, 4, 5, 6, 7, 8}},
        {vexo_file::DataType::int64, ~0ULL, HVT::HVT_Int64, Bytes(8, 0xFF)},
        {vexo_file::DataType::float32, 0x3F800000, HVT::HVT_Float32, {0, 0, 0x80, 0x3F}},
        {vexo_file::DataType::float64,
         0x3FF0000000000000ULL,
         HVT::HVT_Float64,
         {0, 0, 0, 0, 0, 0, 0xF0, 0x3F}},
    };
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE(static_cast<int>(sCase.eType));
        // A new wrapper for each row, since all rows use key 0x55 and must not see each other's
        // value.
        cReadSampleWrapper oWrapper;
        oWrapper.addInfo(0x55, sCase.eType, sCase.nValue);
        EXPECT_EQ(sample_info(*oWrapper.GetVEXOSample(), {0x55}),
                  (std::vector<tInfoValue>{{0x55, sCase.eStored, sCase.oBytes}}));
    }
    // A data type outside the table is dropped, like every addInfo failure.
    cReadSampleWrapper oWrapper;
    oWrapper.addInfo(0x66, static_cast<vexo_file::DataType>(10), 1);
    EXPECT_TRUE(sample_info(*oWrapper.GetVEXOSample(), {0x66}).empty());
}

/// A block of layout version 1 with one slot per value.
Bytes slots_of(const std::vector<tInfoValue>& vecValues)
{
    // Each slot has 16 bytes: version, value size, type and a zero byte, then the key in bytes 4
    // to 7 and the value from byte 8. A value may thus have at most 8 bytes; shorter ones are
    // followed by zeros.
    Bytes oBlock;
    for (const tInfoValue& sValue : vecValues)
    {
        Bytes oSlot(16, 0);
        oSlot[0] = 1;
        oSlot[1] = static_cast<uint8_t>(sValue.oBytes.size());
        oSlot[2] = sValue.eType;
        std::memcpy(&oSlot[4], &sValue.nKey, 4);
        std::memcpy(&oSlot[8], sValue.oBytes.data(), sValue.oBytes.size());
        oBlock.insert(oBlock.end(), oSlot.begin(), oSlot.end());
    }
    return oBlock;
}

TEST(ReadSampleWrapperTest, RawInformationByLayoutVersion)
{
    const std::vector<tInfoValue> vecValues = {{0x10, HVT::HVT_UInt32, {1, 0, 0, 0}},
                                               {0x20, HVT::HVT_Int8, {0xFE}}};
    // Two used slots make 32 bytes; with the free one added below, the block has 48.
    Bytes oBlock = slots_of(vecValues);
    // A free slot behind the used ones, as a map's block has them.
    oBlock.resize(oBlock.size() + 16, 0);
    struct tCase
    {
        uint8_t nVersion;
        bool bTaken;
        bool bSameBlock;
    };
    // The current layout is taken over as it is, free slot included; an
    // older one is copied slot by slot; a newer one is dropped.
    const std::vector<tCase> vecCases = {{1, true, true}, {0, true, false}, {2, false, false}};
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE(static_cast<int>(sCase.nVersion));
        cReadSampleWrapper oWrapper;
        // The slots say version 1 in their first byte in every case, so it is the version passed
        // here that decides how the block is treated.
        oWrapper.setRawSampleInfo(oBlock.data(), oBlock.size(), sCase.nVersion);
        const auto pSample = oWrapper.GetVEXOSample();
        // Looks the values up by key, which works for a block taken over as well as for one copied
        // slot by slot.
        EXPECT_EQ(sample_info(*pSample, {0x10, 0x20}),
                  sCase.bTaken ? vecValues : std::vector<tInfoValue>{});
        std::vector<tRawInfo> vecRaw = raw_info_of(cWriteSampleWrapper(*pSample));
        // The copied case (version 0) matches neither branch: its values were checked above, and
        // the exact bytes of its new block are left open.
        if (sCase.bSameBlock)
        {
            ASSERT_EQ(vecRaw.size(), 1u);
            EXPECT_EQ(vecRaw[0].oBytes, oBlock);
        }
        else if (!sCase.bTaken)
        {
            EXPECT_TRUE(vecRaw.empty());
        }
    }
}

} // namespace
