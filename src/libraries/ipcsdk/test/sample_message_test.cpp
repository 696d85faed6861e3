// The sample message written by the writer itself for the copy records must
// be byte for byte the one the serializer writes, for every sample.
#include "protocol_test_support.h"

#include <vexoipcsdk/ipc_protocol/message_writer.h>
#include <vexoipcsdk/vexo_file_compatibility/factories.h>
#include <vexoipcsdk/vexo_file_compatibility/stream_type_wrappers.h>

#include <vexo_file/registries.h>
#include <vexo_file/vexo3/sample_copy_serializer.h>

#include <vexostreaming3/samplebuffer_default_allocate.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{

using namespace vexoipcsdk_test;
using vexo::dava::ant::IOutputStream;
using vexo::ipc::ant::detail::sample_record_of;
using vexo::ipc::ant::detail::tSampleRecord;
using vexo::ipc::ant::detail::write_sample_message;
typedef base::ant::IHashValueMapValue HVT;

// The two ids select the copy serializers that have a record of their own in the writer: the first
// with times in microseconds, the second in nanoseconds. Most tests here run for both.
const std::string s_strRecordUsId = "sample_copy_serialization.serialization.vexo.cid";
const std::string s_strRecordNsId = "sample_copy_serialization_ns.serialization.vexo.cid";

// Builds the serializer for an id and gives it a stream type, so that it is ready to write
// samples. A plain type is enough for the copy forms, which take the data as bytes.
std::shared_ptr<vexo_file::SampleSerializer> record_serializer(const std::string& strId)
{
    const auto oFactories =
        vexo::vexo_file_compatibility::get_factories<vexo_file::SampleSerializerFactories,
                                                     vexo_file::SampleSerializerFactory>();
    auto pSerializer = oFactories.build(strId);
    pSerializer->setStreamType(vexo::vexo_file_compatibility::cPropertyStreamTypeWriteWrapper(
        *plain_type("vexo/default")));
    return pSerializer;
}

Bytes patterned_bytes(size_t szSize)
{
    Bytes vecBytes(szSize);
    for (size_t nByte = 0; nByte < szSize; ++nByte)
    {
        // The values are 1, 8, 15 and so on, cut to one byte: byte 37 is 260 and becomes 4. As 7
        // is odd, 256 bytes in a row have 256 different values, so data shifted by a few bytes
        // does not compare equal.
        vecBytes[nByte] = static_cast<uint8_t>(nByte * 7 + 1);
    }
    return vecBytes;
}

/// A sample of a class of its own: the writer cannot read it in place.
class cDerivedSample : public streaming::ant::cSample
{
public:
    cDerivedSample() = default;
    explicit cDerivedSample(
        const dava::ant::iobject_ptr<streaming::ant::ISampleBufferFactory>& pFactory)
        : cSample(pFactory)
    {
    }
};

// Makes a sample from plain content; the class of the sample is the maker's choice.
typedef std::function<dava::ant::object_ptr<streaming::ant::ISample>(const tSampleContent&)>
    tMakeSample;

/// The plain sample, which the writer reads in place, and one it asks
/// through the interface.
const std::vector<std::pair<const char*, tMakeSample>>& sample_kinds()
{
    // Built on the first call and kept, so the reference returned stays valid for the loops that
    // walk over it.
    static const std::vector<std::pair<const char*, tMakeSample>> s_vecKinds = {
        {"plain sample", [](const tSampleContent& s) { return make_sample(s); }},
        {"derived sample",
         [](const tSampleContent& s)
         {
             // The derived sample differs from the plain one in its class alone and is filled in
             // the same way, so both must give the same message.
             return fill_sample(dava::ant::object_ptr<streaming::ant::ISample>(
                                    dava::ant::make_object_ptr<cDerivedSample>()),
                                s);
         }},
    };
    return s_vecKinds;
}

/// A default buffer that counts its shared locks, or refuses them.
class cCountingBuffer : public streaming::ant::detail::cSampleBufferDefaultNew
{
public:
    explicit cCountingBuffer(tSize szSize) : cSampleBufferDefaultNew(szSize) {}

    // A refused lock leaves the count as it is, so the caller must not unlock after a refusal.
    // With m_bOneReader set, the first lock brings the count to 1 and a second is refused until
    // the first is released.
    tResult LockShared() const override
    {
        if (m_bRefuse || (m_bOneReader && m_nShared != 0))
        {
            return ERR_DEVICE_IN_USE;
        }
        ++m_nShared;
        return ERR_NOERROR;
    }
    tResult UnlockShared() const override
    {
        // There is no lower bound: an unlock without a lock gives -1, which the checks for 0 at
        // the end of the tests then show.
        --m_nShared;
        return ERR_NOERROR;
    }

    // Mutable because the lock methods are const. It is a plain integer, fit for use from one
    // thread.
    mutable int m_nShared = 0;
    bool m_bRefuse = false;
    /// A second shared lock while one is held is refused.
    bool m_bOneReader = false;
};

// Hands out counting buffers and remembers the newest, so that a test can reach the buffer a
// sample has got for itself.
class cCountingFactory : public dava::catwo::object<streaming::ant::ISampleBufferFactory>
{
public:
    tResult GetBuffer(dava::ant::iobject_ptr<streaming::ant::ISampleBuffer>& pBuffer,
                      tSize szSize) override
    {
        // The factory holds a reference of its own next to the sample's. A further request
        // replaces it, and m_pLast then no longer names the earlier buffer.
        m_pLast = dava::ant::make_object_ptr<cCountingBuffer>(szSize);
        return pBuffer.Reset(dava::ant::object_ptr<streaming::ant::ISampleBuffer>(m_pLast));
    }
    dava::ant::object_ptr<cCountingBuffer> m_pLast;
};

/// A stream, and a client, that notes at each write how many shared locks
/// the buffer holds.
class cLockNotingStream : public dava::catwo::object<vexo::ipc::ant::IIPCOutputStream>
{
public:
    explicit cLockNotingStream(const cCountingBuffer& oBuffer) : m_oBuffer(oBuffer) {}
    tResult OpenMessage() override { return ERR_NOERROR; }
    tResult CloseMessage() override { return ERR_NOERROR; }
    // Notes the lock count at the moment of the write, when the bytes are really read. One entry
    // is added per call, so the length of m_vecHeld also tells in how many pieces a message came.
    tResult Write(const tVoid* pData, tSize szSize, tSize* pWritten) override
    {
        m_vecHeld.push_back(m_oBuffer.m_nShared);
        const auto* pBytes = static_cast<const uint8_t*>(pData);
        m_vecBytes.insert(m_vecBytes.end(), pBytes, pBytes + szSize);
        // The written size is optional, and a caller that passes null gets no report.
        if (pWritten != nullptr)
        {
            *pWritten = szSize;
        }
        return ERR_NOERROR;
    }
    // A reference, so the buffer must outlive the stream.
    const cCountingBuffer& m_oBuffer;
    std::vector<int> m_vecHeld;
    Bytes m_vecBytes;
};

// Writes each sample twice, through the serializer and through the writer's own record, and
// compares the bytes. The serializer's message is the yardstick, so a change of its format shows
// up here as a difference.
TEST(SampleMessageTest, TheCopyRecordsAreTheSerializersBytes)
{
    struct tCase
    {
        const char* strName;
        tSampleContent sContent;
        bool bEmptyInfo;
    };
    // The cases lie where two implementations could part. For -1999 ns, rounding toward zero gives
    // -1 microsecond and rounding down gives -2; 999 ns gives 0. Payloads of 65536 and 65537 bytes
    // lie on both sides of a size boundary, and the flags include bits that a record may use for
    // itself.
    const std::vector<tCase> vecCases = {
        {"no data", {1500000, 0, 0, {}, {}}, false},
        {"one byte", {1500000, 0, 0, patterned_bytes(1), {}}, false},
        {"64 bytes", {2, 0, 0, patterned_bytes(64), {}}, false},
        {"a page less one", {123456789, 0, 0, patterned_bytes(4095), {}}, false},
        {"64 KiB", {123456789, 0, 0, patterned_bytes(65536), {}}, false},
        {"64 KiB and one", {123456789, 0, 0, patterned_bytes(65537), {}}, false},
        {"a negative time, not a whole microsecond", {-1999, 0, 0, patterned_bytes(3), {}}, false},
        {"a time below one microsecond", {999, 0, 0, patterned_bytes(3), {}}, false},
        {"the largest time", {INT64_MAX, 0, 0, patterned_bytes(3), {}}, false},
        {"the buffer mark and the record's own bits in the flags",
         {5000, 0x400 | 0x200 | 0x100 | 0x3, 0, patterned_bytes(8), {}},
         false},
        {"every flag", {5000, 0xffffffffu, 0, patterned_bytes(8), {}}, false},
        {"a substream id", {5000, 0x1, 7, patterned_bytes(8), {}}, false},
        {"empty information", {5000, 0, 0, patterned_bytes(8), {}}, true},
        {"information",
         {5000, 0, 0, patterned_bytes(8), {{7, HVT::HVT_Int32, {1, 2, 3, 4}}}},
         false},
        {"information and a substream id",
         {5000, 0x100, 9, patterned_bytes(8), {{7, HVT::HVT_Int32, {1, 2, 3, 4}}}},
         false},
    };
    for (const std::string& strId : {s_strRecordUsId, s_strRecordNsId})
    {
        const auto pSerializer = record_serializer(strId);
        // Found once per serializer and then passed with each sample, so the writer need not look
        // at the serializer's class for every message.
        const tSampleRecord eRecord = sample_record_of(*pSerializer);
        for (const tCase& sCase : vecCases)
        {
            for (const auto& [strKind, fnMake] : sample_kinds())
            {
                SCOPED_TRACE(strId + ": " + strKind + ": " + sCase.strName);
                const auto pSample = fnMake(sCase.sContent);
                if (sCase.bEmptyInfo)
                {
                    // This call is all that sets the case apart from a sample without information:
                    // the sample is asked for its information but no value is put in.
                    dava::ant::object_ptr<streaming::ant::ISampleInfo> pInfo;
                    ASSERT_TRUE(pSample->GetSampleInfo(pInfo).IsOk());
                }
                // The overload without a record argument goes through the serializer.
                const Bytes vecSerialized =
                    message_of([&](IOutputStream& o)
                               { return write_sample_message(o, 3, *pSerializer, *pSample); });
                const Bytes vecWritten = message_of(
                    [&](IOutputStream& o)
                    { return write_sample_message(o, 3, *pSerializer, eRecord, *pSample); });
                EXPECT_EQ(vecWritten, vecSerialized);
                // Guards against two messages that are equal but too short. 28 bytes are the id,
                // the index and the fixed fields; the payload follows, so 64 bytes of data need at
                // least 92. Sample information may add more.
                ASSERT_GE(vecWritten.size(), 28u + sCase.sContent.oData.size());
            }
        }
    }
}

// Both ways must fail alike, so that a caller cannot tell from an error which of them wrote the
// message.
TEST(SampleMessageTest, ASampleWithoutBufferFailsAsTheSerializerFailsIt)
{
    for (const std::string& strId : {s_strRecordUsId, s_strRecordNsId})
    {
        SCOPED_TRACE(strId);
        const auto pSerializer = record_serializer(strId);
        dava::ant::object_ptr<streaming::ant::ISample> pSample;
        ASSERT_TRUE(streaming::ant::alloc_sample(pSample).IsOk());
        // message_of throws on failure and would lose the result and the bytes, so the two buffers
        // are opened by hand and are not closed.
        auto pGeneral = dava::ant::make_object_ptr<vexo::ipc::ant::detail::cMessageBuffer>();
        auto pOwn = dava::ant::make_object_ptr<vexo::ipc::ant::detail::cMessageBuffer>();
        pGeneral->OpenMessage();
        pOwn->OpenMessage();
        const tResult nGeneral = write_sample_message(*pGeneral, 0, *pSerializer, *pSample);
        const tResult nOwn =
            write_sample_message(*pOwn, 0, *pSerializer, sample_record_of(*pSerializer), *pSample);
        ASSERT_TRUE(nGeneral.IsFailed());
        EXPECT_EQ(nOwn.GetErrorCode(), nGeneral.GetErrorCode());
        EXPECT_STREQ(nOwn.GetDescription(), nGeneral.GetDescription());
        // What had been written before the failure must match as well.
        EXPECT_EQ(pOwn->GetBytes(), pGeneral->GetBytes());
    }
}

// Counts the locks at each write, first with a buffer that grants them and then with one that
// refuses. Both kinds of sample are used, since the writer reaches their buffers in different
// ways.
TEST(SampleMessageTest, TheBufferIsReadUnderItsSharedLockWhichGoesWithTheWrite)
{
    for (const std::string& strId : {s_strRecordUsId, s_strRecordNsId})
    {
        const auto pSerializer = record_serializer(strId);
        for (const bool bDerived : {false, true})
        {
            SCOPED_TRACE(strId + (bDerived ? ": derived sample" : ": plain sample"));
            const auto pFactory = dava::ant::make_object_ptr<cCountingFactory>();
            // The samples take the factory by its interface, while pFactory keeps the concrete
            // class in reach for m_pLast. Both point to the same object.
            const dava::ant::object_ptr<streaming::ant::ISampleBufferFactory> pFactoryFace(
                pFactory);
            const dava::ant::object_ptr<streaming::ant::ISample> pSample =
                bDerived ? dava::ant::object_ptr<streaming::ant::ISample>(
                               dava::ant::make_object_ptr<cDerivedSample>(pFactoryFace))
                         : dava::ant::object_ptr<streaming::ant::ISample>(
                               dava::ant::make_object_ptr<streaming::ant::cSample>(pFactoryFace));
            // Filling the sample makes it ask the factory for its buffer, so m_pLast is set from
            // here on and not before.
            fill_sample(pSample, {5000, 0, 0, patterned_bytes(16), {}});
            ASSERT_TRUE(pFactory->m_pLast);
            const cCountingBuffer& oBuffer = *pFactory->m_pLast;

            auto pStream = dava::ant::make_object_ptr<cLockNotingStream>(oBuffer);
            ASSERT_EQ(write_sample_message(*pStream, 3, *pSerializer,
                                           sample_record_of(*pSerializer), *pSample),
                      ERR_NOERROR);
            // The fixed fields (after id and index) and the payload, both
            // while the buffer is locked.
            ASSERT_EQ(pStream->m_vecHeld.size(), 2u);
            // Exactly one lock is held at both writes. A count of 0 would mean that the bytes are
            // read without protection from a writer.
            EXPECT_EQ(pStream->m_vecHeld[0], 1);
            EXPECT_EQ(pStream->m_vecHeld[1], 1);
            // Checked before the serializer runs below, so a lock left behind is put down to the
            // writer's own path.
            EXPECT_EQ(oBuffer.m_nShared, 0);
            EXPECT_EQ(pStream->m_vecBytes,
                      message_of([&](IOutputStream& o)
                                 { return write_sample_message(o, 3, *pSerializer, *pSample); }));

            // A refused lock fails the message as the serializer fails it.
            pFactory->m_pLast->m_bRefuse = true;
            auto pGeneral = dava::ant::make_object_ptr<vexo::ipc::ant::detail::cMessageBuffer>();
            auto pOwn = dava::ant::make_object_ptr<vexo::ipc::ant::detail::cMessageBuffer>();
            pGeneral->OpenMessage();
            pOwn->OpenMessage();
            const tResult nGeneral = write_sample_message(*pGeneral, 0, *pSerializer, *pSample);
            const tResult nOwn = write_sample_message(*pOwn, 0, *pSerializer,
                                                      sample_record_of(*pSerializer), *pSample);
            ASSERT_TRUE(nGeneral.IsFailed());
            // Both sides meet the same refusal. The error code and the partial bytes are compared
            // here, the description is not.
            EXPECT_EQ(nOwn.GetErrorCode(), nGeneral.GetErrorCode());
            EXPECT_EQ(pOwn->GetBytes(), pGeneral->GetBytes());
            // The refused lock was not counted, so an unlock on the failure path would leave -1.
            EXPECT_EQ(oBuffer.m_nShared, 0);
        }
    }
}

// Here the message may refer to the sample's buffer instead of copying it. The buffer must then
// stay locked until the message has been sent, and pLock carries that lock out of the writer.
TEST(SampleMessageTest, ALentBufferStaysLockedByItsLockedPointerOrGoesThroughTheSerializer)
{
    using vexo::ipc::ant::detail::s_szLentSampleBufferSize;
    for (const std::string& strId : {s_strRecordUsId, s_strRecordNsId})
    {
        const auto pSerializer = record_serializer(strId);
        for (const bool bDerived : {false, true})
        {
            // The second round takes a buffer that grants one shared lock at a time, which is
            // where the plain and the derived sample part ways.
            for (const bool bOneReader : {false, true})
            {
                SCOPED_TRACE(strId + (bDerived ? ": derived sample" : ": plain sample") +
                             (bOneReader ? ", one reader at a time" : ""));
                const auto pFactory = dava::ant::make_object_ptr<cCountingFactory>();
                const dava::ant::object_ptr<streaming::ant::ISampleBufferFactory> pFactoryFace(
                    pFactory);
                const dava::ant::object_ptr<streaming::ant::ISample> pSample =
                    bDerived
                        ? dava::ant::object_ptr<streaming::ant::ISample>(
                              dava::ant::make_object_ptr<cDerivedSample>(pFactoryFace))
                        : dava::ant::object_ptr<streaming::ant::ISample>(
                              dava::ant::make_object_ptr<streaming::ant::cSample>(pFactoryFace));
                // Exactly the size from which a buffer is lent, as the 28 copied bytes below show.
                // One byte more or less in the condition for lending would matter here.
                const Bytes vecData = patterned_bytes(s_szLentSampleBufferSize);
                fill_sample(pSample, {5000, 0, 0, vecData, {}});
                ASSERT_TRUE(pFactory->m_pLast);
                cCountingBuffer& oBuffer = *pFactory->m_pLast;
                // Set after the sample is filled and before the first message is written, so the
                // serializer too has to manage with one lock at a time.
                oBuffer.m_bOneReader = bOneReader;
                const Bytes vecSerialized =
                    message_of([&](IOutputStream& o)
                               { return write_sample_message(o, 3, *pSerializer, *pSample); });

                auto pMessage =
                    dava::ant::make_object_ptr<vexo::ipc::ant::detail::cMessageBuffer>();
                dava::ant::object_ptr_shared_locked<const streaming::ant::ISampleBuffer> pLock;
                pMessage->OpenMessage();
                // The message is passed twice: as the stream for the copied bytes and as the
                // buffer that can take a lent payload. On return pLock holds the buffer if it was
                // lent and is empty if everything was copied.
                ASSERT_EQ(write_sample_message(*pMessage, 3, *pSerializer,
                                               sample_record_of(*pSerializer), *pSample,
                                               pMessage.Get(), pLock),
                          ERR_NOERROR);
                ASSERT_EQ(pMessage->CloseMessage(), ERR_NOERROR);
                auto pSent = dava::ant::make_object_ptr<cLockNotingStream>(oBuffer);
                ASSERT_EQ(pMessage->SendTo(*pSent), ERR_NOERROR);
                // The receiver must get the same bytes whether the payload was lent or copied, so
                // this holds for every combination.
                EXPECT_EQ(pSent->m_vecBytes, vecSerialized);
                // The derived sample is not read in place, so no other lock stands in the way and
                // its payload is lent even with one reader at a time.
                if (bOneReader && !bDerived)
                {
                    // The in-place read holds the one lock: the locked pointer
                    // is refused, and the serializer writes the bytes once
                    // that read let go.
                    EXPECT_FALSE(pLock);
                    EXPECT_EQ(pMessage->GetBytes(), vecSerialized);
                    EXPECT_EQ(oBuffer.m_nShared, 0);
                }
                else
                {
                    // Lent: only the fixed fields were copied, and the
                    // buffer stays locked by the pointer alone until it goes.
                    EXPECT_TRUE(pLock);
                    // Two words of 4 bytes for id and index and 20 bytes of fixed fields. The
                    // payload is missing from the message's own bytes and joins them in SendTo, as
                    // the second of the two writes.
                    EXPECT_EQ(pMessage->GetBytes().size(), 28u);
                    EXPECT_EQ(pSent->m_vecHeld, (std::vector<int>{1, 1}));
                    // The order matters: the message first lets go of the lent memory, then the
                    // lock is released. The other way round it would refer to a buffer that others
                    // may already change.
                    pMessage->Drop();
                    pLock.Reset();
                    EXPECT_EQ(oBuffer.m_nShared, 0);
                }
            }
        }
    }
}

// The writer's own record may replace a serializer just when the serializer is exactly one of the
// two copy classes, not a class derived from them.
TEST(SampleMessageTest, OnlyTheCopySerializersThemselvesHaveACopyRecord)
{
    class cDerived : public vexo_file::vexo3::SampleCopySerializer
    {
    public:
        // Writes a single byte 1 instead of the record, so the message shows whether this override
        // was called.
        void serialize(const vexo_file::WriteSample&, vexo_file::OutputStream& oStream) override
        {
            oStream << uint8_t(1);
        }
    };
    EXPECT_EQ(sample_record_of(*record_serializer(s_strRecordUsId)),
              tSampleRecord::CopyMicroseconds);
    EXPECT_EQ(sample_record_of(*record_serializer(s_strRecordNsId)),
              tSampleRecord::CopyNanoseconds);
    const auto oFactories =
        vexo::vexo_file_compatibility::get_factories<vexo_file::SampleSerializerFactories,
                                                     vexo_file::SampleSerializerFactory>();
    // Another serializer from the same factories has no record and must go the general way.
    EXPECT_EQ(sample_record_of(*oFactories.build(
                  "media_description_sample_serialization.serialization.vexo.cid")),
              tSampleRecord::Serialized);
    cDerived oDerived;
    EXPECT_EQ(sample_record_of(oDerived), tSampleRecord::Serialized);
    const auto pSample = make_sample({1000, 0, 0, patterned_bytes(4), {}});
    const Bytes vecMessage = message_of(
        [&](IOutputStream& o)
        { return write_sample_message(o, 1, oDerived, sample_record_of(oDerived), *pSample); });
    // The id 2, the index 1 and the one byte of the override, 9 bytes in all: 2 0 0 0, 1 0 0 0, 1.
    // The four data bytes of the sample do not appear, which proves that the copy record was not
    // used.
    EXPECT_EQ(vecMessage, cBytes().U32(2).U32(1).U8(1).Get());
}

} // namespace
