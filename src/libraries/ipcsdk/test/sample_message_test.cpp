// The sample message written by the writer itself for the copy records must
// be byte for byte the one the serializer writes, for every sample.
#include "protocol_test_support.h"

#include <vexoipcsdk/ipc_protocol/message_writer.h>
#include <vexoipcsdk/vexo_file_compatibility/factories.h>
#include <vexoipcsdk/vexo_file_compatibility/stream_type_wrappers.h>

#include <vexo_file/registries.h>
#include <vexo_file/vexo3/sample_copy_serializer.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace vexoipcsdk_test;
using vexo::dava::ant::IOutputStream;
using vexo::ipc::ant::detail::sample_record_of;
using vexo::ipc::ant::detail::tSampleRecord;
using vexo::ipc::ant::detail::write_sample_message;
typedef base::ant::IHashValueMapValue HVT;

const std::string s_strRecordUsId = "sample_copy_serialization.serialization.vexo.cid";
const std::string s_strRecordNsId = "sample_copy_serialization_ns.serialization.vexo.cid";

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
        vecBytes[nByte] = static_cast<uint8_t>(nByte * 7 + 1);
    }
    return vecBytes;
}

TEST(SampleMessageTest, TheCopyRecordsAreTheSerializersBytes)
{
    struct tCase
    {
        const char* strName;
        tSampleContent sContent;
        bool bEmptyInfo;
    };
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
        const tSampleRecord eRecord = sample_record_of(*pSerializer);
        for (const tCase& sCase : vecCases)
        {
            SCOPED_TRACE(strId + ": " + sCase.strName);
            const auto pSample = make_sample(sCase.sContent);
            if (sCase.bEmptyInfo)
            {
                dava::ant::object_ptr<streaming::ant::ISampleInfo> pInfo;
                ASSERT_TRUE(pSample->GetSampleInfo(pInfo).IsOk());
            }
            const Bytes vecSerialized =
                message_of([&](IOutputStream& o)
                           { return write_sample_message(o, 3, *pSerializer, *pSample); });
            const Bytes vecWritten =
                message_of([&](IOutputStream& o)
                           { return write_sample_message(o, 3, *pSerializer, eRecord, *pSample); });
            EXPECT_EQ(vecWritten, vecSerialized);
            ASSERT_GE(vecWritten.size(), 28u + sCase.sContent.oData.size());
        }
    }
}

TEST(SampleMessageTest, ASampleWithoutBufferFailsAsTheSerializerFailsIt)
{
    for (const std::string& strId : {s_strRecordUsId, s_strRecordNsId})
    {
        SCOPED_TRACE(strId);
        const auto pSerializer = record_serializer(strId);
        dava::ant::object_ptr<streaming::ant::ISample> pSample;
        ASSERT_TRUE(streaming::ant::alloc_sample(pSample).IsOk());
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
        EXPECT_EQ(pOwn->GetBytes(), pGeneral->GetBytes());
    }
}

TEST(SampleMessageTest, OnlyTheCopySerializersThemselvesHaveACopyRecord)
{
    class cDerived : public vexo_file::vexo3::SampleCopySerializer
    {
    public:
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
    EXPECT_EQ(sample_record_of(*oFactories.build(
                  "media_description_sample_serialization.serialization.vexo.cid")),
              tSampleRecord::Serialized);
    cDerived oDerived;
    EXPECT_EQ(sample_record_of(oDerived), tSampleRecord::Serialized);
    const auto pSample = make_sample({1000, 0, 0, patterned_bytes(4), {}});
    const Bytes vecMessage = message_of(
        [&](IOutputStream& o)
        { return write_sample_message(o, 1, oDerived, sample_record_of(oDerived), *pSample); });
    EXPECT_EQ(vecMessage, cBytes().U32(2).U32(1).U8(1).Get());
}

} // namespace
