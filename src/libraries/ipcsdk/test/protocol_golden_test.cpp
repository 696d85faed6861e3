// The bytes of the IPC messages as the writers write them: the twelve bytes
// of an empty welcome, the empty protocol string (L = 0) against the
// DAT-file string (L = 1), the order of a stream record's fields, and
// messages 1 to 3. A stream type record is the file layer's stream
// description; a sample record the bytes of the stream's serializer.
#include "protocol_test_support.h"

#include <vexoipcsdk/ipc_protocol/message_writer.h>
#include <vexoipcsdk/vexo_file_compatibility/factories.h>
#include <vexoipcsdk/vexo_file_compatibility/sample_wrappers.h>
#include <vexoipcsdk/vexo_file_compatibility/stream_type_wrappers.h>

#include <vexo_file/registries.h>
#include <vexo_file/streams.h>

#include <vexostreaming3/rezurede_streamtype.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{

using namespace vexoipcsdk_test;
using namespace vexo::ipc::ant::detail;
using vexo::dava::ant::IOutputStream;

/// The description of a stream type without properties: the root alone.
std::string empty_description(const std::string& strMetaType)
{
    return "<?xml version=\"1.0\"?>\n<stream xmlns=\"vexo/xsd/stream_description\" name=\"\" meta_type=\"" +
           strMetaType + "\" />\n";
}

dava::ant::object_ptr<const streaming::ant::IStreamType> plain_type(const char* strMetaType)
{
    return dava::ant::make_object_ptr<streaming::hollow::cRezuredeStreamType>(strMetaType);
}

/// The file layer's own output for an empty text.
Bytes file_layer_empty_string()
{
    struct cCollect : vexo_file::OutputStream
    {
        Bytes vecBytes;
        void write(const void* pData, size_t szSize) override
        {
            const uint8_t* pBytes = static_cast<const uint8_t*>(pData);
            vecBytes.insert(vecBytes.end(), pBytes, pBytes + szSize);
        }
    } oCollect;
    oCollect << std::string();
    return oCollect.vecBytes;
}

struct tGoldenCase
{
    const char* strName;
    std::function<Bytes()> fnWrite;
    std::function<Bytes()> fnExpected;
};

TEST(ProtocolGoldenTest, MessagesHaveTheirBytes)
{
    const std::vector<tGoldenCase> vecCases = {
        {"a welcome without streams is twelve bytes",
         [] { return message_of([](IOutputStream& o) { return write_welcome_message(o, {}); }); },
         [] { return Bytes{0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}; }},
        {"the empty protocol string is L = 0 without bytes",
         [] { return message_of([](IOutputStream& o) { return write_protocol_string(o, ""); }); },
         [] { return Bytes{0, 0, 0, 0}; }},
        {"the empty DAT-file string is L = 1 with one NUL", [] { return file_layer_empty_string(); },
         [] { return Bytes{1, 0, 0, 0, 0}; }},
        {"a stream record: name, class id, has-type 0, no type record",
         [] {
             return message_of([](IOutputStream& o) {
                 return write_welcome_message(o, {{"video", "sample_copy_serialization.serialization.vexo.cid", {}}});
             });
         },
         [] {
             return cBytes()
                 .U32(0)
                 .U32(1)
                 .U32(1)
                 .Text("video")
                 .Text("sample_copy_serialization.serialization.vexo.cid")
                 .U8(0)
                 .Get();
         }},
        {"empty name and class id, then a typed record: has-type 1 and the description",
         [] {
             return message_of([](IOutputStream& o) {
                 return write_welcome_message(o, {{"", "", {}}, {"b", "x", plain_type("vexo/default")}});
             });
         },
         [] {
             return cBytes()
                 .U32(0)
                 .U32(1)
                 .U32(2)
                 .Text("")
                 .Text("")
                 .U8(0)
                 .Text("b")
                 .Text("x")
                 .U8(1)
                 .FileText(empty_description("vexo/default"))
                 .Get();
         }},
        {"message 1: id, index, description",
         [] {
             return message_of([](IOutputStream& o) {
                 return write_stream_type_message(o, 5, *plain_type("vexo/plaintype"));
             });
         },
         [] { return cBytes().U32(1).U32(5).FileText(empty_description("vexo/plaintype")).Get(); }},
        {"message 3: id and index", [] { return message_of([](IOutputStream& o) { return write_trigger_message(o, 2); }); },
         [] { return Bytes{3, 0, 0, 0, 2, 0, 0, 0}; }},
    };
    for (const tGoldenCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strName);
        EXPECT_EQ(sCase.fnWrite(), sCase.fnExpected());
    }
}

TEST(ProtocolGoldenTest, ASampleMessageIsIdIndexAndExactlyTheSerializersBytes)
{
    const std::vector<std::string> vecIds = {"sample_copy_serialization.serialization.vexo.cid",
                                             "sample_copy_serialization_ns.serialization.vexo.cid"};
    const auto pType = plain_type("vexo/default");
    const auto pSample = make_sample({1500000, 0, 0, Bytes{'a', 'b', 'c'}, {}});
    const auto oFactories = vexo::vexo_file_compatibility::get_factories<vexo_file::SampleSerializerFactories,
                                                                         vexo_file::SampleSerializerFactory>();
    for (const std::string& strId : vecIds)
    {
        SCOPED_TRACE(strId);
        auto pSerializer = oFactories.build(strId);
        pSerializer->setStreamType(vexo::vexo_file_compatibility::cPropertyStreamTypeWriteWrapper(*pType));
        const Bytes vecMessage = message_of(
            [&](IOutputStream& o) { return write_sample_message(o, 9, *pSerializer, *pSample); });
        struct cCollect : vexo_file::OutputStream
        {
            Bytes vecBytes;
            void write(const void* pData, size_t szSize) override
            {
                const uint8_t* pBytes = static_cast<const uint8_t*>(pData);
                vecBytes.insert(vecBytes.end(), pBytes, pBytes + szSize);
            }
        } oRecord;
        pSerializer->serialize(vexo::vexo_file_compatibility::cWriteSampleWrapper(*pSample), oRecord);
        EXPECT_EQ(vecMessage, cBytes().U32(2).U32(9).Raw(oRecord.vecBytes).Get());
    }
}

} // namespace
