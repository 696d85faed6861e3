// The reader of the IPC messages: what each message delivers, and each
// refusal with its code and text: unknown ids, other versions, reads that
// come short in every field, stream indices beyond the last welcome (also
// before any), the caps on strings, stream counts and records, and the
// file layer's refusals of records.
#include "protocol_test_support.h"

#include "support/byte_input_stream.h"

#include <vexoipcsdk/ipc_protocol/message_reader.h>
#include <vexoipcsdk/ipc_protocol/message_writer.h>

#include <vexoipcsdk/vexo_file_compatibility/factories.h>
#include <vexoipcsdk/vexo_file_compatibility/stream_type_wrappers.h>

#include <vexo_file/registries.h>

#include <vexostreaming3/rezurede_streamtype.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{

using namespace vexoipcsdk_test;
using vexo::ipc::ant::detail::cMessageReader;
using vexo_ipc_test::cByteInputStream;

const std::string s_strCopy = "sample_copy_serialization.serialization.vexo.cid";
const std::string s_strCore = "vexo.core.media_type";

/// The message a failure started with (before the first place it passed).
std::string first_text(const tResult& nResult)
{
    const std::string strText = nResult.GetDescription() != nullptr ? nResult.GetDescription() : "";
    return strText.substr(0, strText.find(" [File: "));
}

std::string description(const std::string& strMetaType, const std::string& strProperties = "")
{
    return "<?xml version=\"1.0\"?>\n<stream xmlns=\"vexo/xsd/stream_description\" name=\"\" meta_type=\"" +
           strMetaType + "\">" + strProperties + "</stream>\n";
}

/// The welcome every case but the first-welcome ones starts from: "a" without
/// a type, "b" of meta type "vexo/default".
Bytes two_streams()
{
    return cBytes()
        .U32(0)
        .U32(1)
        .U32(2)
        .Text("a")
        .Text(s_strCopy)
        .U8(0)
        .Text("b")
        .Text(s_strCopy)
        .U8(1)
        .FileText(description("vexo/default"))
        .Get();
}

/// The record that the copy serialization writes for @p sContent.
Bytes sample_record(const tSampleContent& sContent)
{
    auto pSerializer = vexo::vexo_file_compatibility::get_factories<vexo_file::SampleSerializerFactories,
                                                                    vexo_file::SampleSerializerFactory>()
                           .build(s_strCopy);
    const auto pType = dava::ant::make_object_ptr<streaming::hollow::cRezuredeStreamType>("vexo/default");
    pSerializer->setStreamType(vexo::vexo_file_compatibility::cPropertyStreamTypeWriteWrapper(*pType));
    const Bytes vecMessage = message_of([&](vexo::dava::ant::IOutputStream& o) {
        return vexo::ipc::ant::detail::write_sample_message(o, 0, *pSerializer, *make_sample(sContent));
    });
    // Without id and index.
    return Bytes(vecMessage.begin() + 8, vecMessage.end());
}

struct tReadCase
{
    const char* strName;
    /// Read first, each to succeed; none: the reader has seen no welcome.
    std::vector<Bytes> vecBefore;
    Bytes vecMessage;
    tErrorCode::error_code_type nCode;
    /// The failure's first text; for successes the lines the message
    /// delivered.
    std::string strText;
    std::vector<std::string> vecLines;
    /// The streams in the table afterwards.
    size_t nStreams;
};

Bytes cut(Bytes vecBytes, size_t nLess)
{
    vecBytes.resize(vecBytes.size() - nLess);
    return vecBytes;
}

TEST(ProtocolReaderTest, MessagesDeliverOrFailWithTheirTexts)
{
    const std::string strLong4096(4095, 'n');
    const std::string strLong4097(4096, 'n');
    const std::vector<tReadCase> vecCases = {
        // What the messages deliver.
        {"a welcome without streams", {}, cBytes().U32(0).U32(1).U32(0), 0, "", {"welcome"}, 0},
        {"a welcome with and without types",
         {},
         two_streams(),
         0,
         "",
         {"welcome", "stream 0 'a' -", "stream 1 'b' vexo/default"},
         2},
        {"each welcome field is read afresh: an empty name after 'a'",
         {two_streams()},
         cBytes().U32(0).U32(1).U32(1).Text("").Text(s_strCopy).U8(0),
         0,
         "",
         {"welcome", "stream 0 '' -"},
         1},
        {"a name of 4096 bytes with its NUL",
         {},
         cBytes().U32(0).U32(1).U32(1).Text(strLong4096).Text(s_strCopy).U8(0),
         0,
         "",
         {"welcome", "stream 0 '" + strLong4096 + "' -"},
         1},
        {"message 1", {two_streams()}, cBytes().U32(1).U32(0).FileText(description("vexo/plaintype")), 0, "",
         {"type 0 vexo/plaintype"}, 2},
        {"message 2", {two_streams()}, cBytes().U32(2).U32(1).Raw(sample_record({1000, 0, 0, Bytes{'x', 'y'}, {}})),
         0, "", {"sample 1 1000 xy"}, 2},
        {"message 3", {two_streams()}, cBytes().U32(3).U32(1), 0, "", {"trigger 1"}, 2},
        {"message 4 of a plain type",
         {two_streams()},
         cBytes().U32(4).U32(0).Text(s_strCore).U32(0x300).U32(2).U32(0).U8(0),
         0,
         "",
         {"type 0 vexo/plaintype"},
         2},
        {"message 4 of an older type with a description",
         {two_streams()},
         cBytes().U32(4).U32(1).Text(s_strCore).U32(1).U32(2).U32(3).U8(1).Text("tPoint").Text("<ddl/>"),
         0,
         "",
         {"type 1 vexo2/legacy"},
         2},

        // Refusals of the protocol.
        {"an unknown id", {}, cBytes().U32(5), ERR_UNKNOWN_FORMAT.error_code, "Received unsupported message: 5", {},
         0},
        {"the highest id", {}, cBytes().U32(0xFFFFFFFF), ERR_UNKNOWN_FORMAT.error_code,
         "Received unsupported message: -1", {}, 0},
        {"version 2 leaves no streams",
         {two_streams()},
         cBytes().U32(0).U32(2).U32(0),
         ERR_INVALID_VERSION.error_code,
         "Invalid IPC protocol version 0x00000002",
         {"welcome"},
         0},

        // Reads that come short.
        {"the id", {}, Bytes{0, 0}, ERR_END_OF_FILE.error_code, "", {}, 0},
        {"the version", {}, Bytes{0, 0, 0, 0, 1}, ERR_END_OF_FILE.error_code, "", {"welcome"}, 0},
        {"the count", {}, cut(cBytes().U32(0).U32(1).U32(0), 1), ERR_END_OF_FILE.error_code, "", {"welcome"}, 0},
        {"a name's length", {}, cut(cBytes().U32(0).U32(1).U32(1).Text("a"), 4), ERR_END_OF_FILE.error_code, "",
         {"welcome"}, 0},
        {"a name's characters", {}, cut(cBytes().U32(0).U32(1).U32(1).Text("abc"), 1), ERR_END_OF_FILE.error_code,
         "", {"welcome"}, 0},
        {"the class id", {}, cut(cBytes().U32(0).U32(1).U32(1).Text("a").Text(s_strCopy), 3),
         ERR_END_OF_FILE.error_code, "", {"welcome"}, 0},
        {"the has-type byte, after a first stream",
         {},
         cut(cBytes().U32(0).U32(1).U32(2).Text("a").Text(s_strCopy).U8(0).Text("b").Text(s_strCopy).U8(0), 1),
         ERR_END_OF_FILE.error_code,
         "",
         {"welcome", "stream 0 'a' -"},
         1},
        {"a stream type record", {}, cut(two_streams(), 5), ERR_END_OF_FILE.error_code, "",
         {"welcome", "stream 0 'a' -"}, 1},
        {"65536 streams announced, none sent", {}, cBytes().U32(0).U32(1).U32(65536), ERR_END_OF_FILE.error_code, "",
         {"welcome"}, 0},
        {"the index of message 1", {two_streams()}, Bytes{1, 0, 0, 0, 0}, ERR_END_OF_FILE.error_code, "", {}, 2},
        {"the index of message 3", {two_streams()}, Bytes{3, 0, 0, 0, 0, 0, 0}, ERR_END_OF_FILE.error_code, "", {},
         2},

        // Indices beyond the last welcome.
        {"a trigger before any welcome", {}, cBytes().U32(3).U32(0), ERR_OUT_OF_RANGE.error_code,
         "Received message 3 for stream 0, but the last welcome message announced 0 streams", {}, 0},
        {"a sample before any welcome", {}, cBytes().U32(2).U32(0), ERR_OUT_OF_RANGE.error_code,
         "Received message 2 for stream 0, but the last welcome message announced 0 streams", {}, 0},
        {"a type at the table's end", {two_streams()}, cBytes().U32(1).U32(2), ERR_OUT_OF_RANGE.error_code,
         "Received message 1 for stream 2, but the last welcome message announced 2 streams", {}, 2},
        {"an older type at the highest index", {two_streams()}, cBytes().U32(4).U32(0xFFFFFFFF),
         ERR_OUT_OF_RANGE.error_code,
         "Received message 4 for stream 4294967295, but the last welcome message announced 2 streams", {}, 2},

        // The caps.
        {"a stream name of 4097 bytes", {}, cBytes().U32(0).U32(1).U32(1).Text(strLong4097),
         ERR_OUT_OF_RANGE.error_code, "message 0, field 'stream name': IPC string field of 4097 bytes exceeds 4096",
         {"welcome"}, 0},
        {"a class id of 2^32 - 1 bytes", {}, cBytes().U32(0).U32(1).U32(1).Text("a").U32(0xFFFFFFFF),
         ERR_OUT_OF_RANGE.error_code,
         "message 0, field 'sample serialization': IPC string field of 4294967295 bytes exceeds 4096", {"welcome"},
         0},
        {"65537 streams", {}, cBytes().U32(0).U32(1).U32(65537), ERR_OUT_OF_RANGE.error_code,
         "message 0, field 'stream count': IPC stream count of 65537 exceeds 65536", {"welcome"}, 0},
        {"a stream description of 16 MiB + 1 bytes", {two_streams()}, cBytes().U32(1).U32(0).U32(16777217),
         ERR_OUT_OF_RANGE.error_code,
         "message 1, field 'stream description': IPC string field of 16777217 bytes exceeds 16777216", {}, 2},
        {"a stream description of L = 0, which the file layer reads as 2^32 bytes",
         {},
         cBytes().U32(0).U32(1).U32(1).Text("a").Text(s_strCopy).U8(1).U32(0),
         ERR_OUT_OF_RANGE.error_code,
         "message 0, field 'stream description': IPC string field of 4294967296 bytes exceeds 16777216",
         {"welcome"},
         0},
        {"an older class name of 4097 bytes", {two_streams()}, cBytes().U32(4).U32(0).Text(strLong4097),
         ERR_OUT_OF_RANGE.error_code, "message 4, field 'class name': IPC string field of 4097 bytes exceeds 4096",
         {}, 2},
        {"a struct name of 4097 bytes",
         {two_streams()},
         cBytes().U32(4).U32(0).Text(s_strCore).U32(1).U32(2).U32(3).U8(1).Text(strLong4097),
         ERR_OUT_OF_RANGE.error_code,
         "message 4, field 'struct name': IPC string field of 4097 bytes exceeds 4096",
         {},
         2},
        {"a description of 16 MiB + 1 bytes",
         {two_streams()},
         cBytes().U32(4).U32(0).Text(s_strCore).U32(1).U32(2).U32(3).U8(1).Text("t").U32(16777217),
         ERR_OUT_OF_RANGE.error_code,
         "message 4, field 'description': IPC string field of 16777217 bytes exceeds 16777216",
         {},
         2},

        // Records the file layer refuses.
        {"a sample buffer of 256 MiB + 1 bytes",
         {two_streams()},
         cBytes().U32(2).U32(0).U32(0).U32(0).U32(0).U32(268435457).U32(0),
         ERR_FAILED.error_code,
         "sample buffer size of 268435457 bytes exceeds 268435456",
         {},
         2},
        {"a class id without a deserializer", {}, cBytes().U32(0).U32(1).U32(1).Text("a").Text("no.such.cid").U8(0),
         ERR_FAILED.error_code, "no sample deserializer factory for 'no.such.cid' available", {"welcome"}, 0},
        {"a description without a meta type",
         {two_streams()},
         cBytes().U32(1).U32(0).FileText("<stream xmlns=\"vexo/xsd/stream_description\"/>"),
         ERR_FAILED.error_code,
         "no meta type specification in stream type",
         {},
         2},
        {"an older class without a deserializer",
         {two_streams()},
         cBytes().U32(4).U32(0).Text("vexo.no_such_type").U32(1).U32(2).U32(3).U8(0),
         ERR_FAILED.error_code,
         "no type deserializer for 'vexo.no_such_type.vexo2_support.serialization.vexo.cid' available",
         {},
         2},
    };
    for (const tReadCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strName);
        cNotingReceiver oReceiver;
        cMessageReader oReader(oReceiver);
        for (const Bytes& vecBefore : sCase.vecBefore)
        {
            auto pBefore = dava::ant::make_object_ptr<cByteInputStream>(vecBefore);
            ASSERT_EQ(oReader.ReadMessage(*pBefore), ERR_NOERROR);
        }
        oReceiver.Clear();
        auto pInput = dava::ant::make_object_ptr<cByteInputStream>(sCase.vecMessage);
        const tResult nResult = oReader.ReadMessage(*pInput);
        EXPECT_EQ(nResult.GetErrorCode().value, sCase.nCode) << nResult.GetDescription();
        if (sCase.nCode != 0)
        {
            EXPECT_NE(std::string(nResult.GetDescription()), "");
            if (!sCase.strText.empty())
            {
                EXPECT_EQ(first_text(nResult), sCase.strText);
            }
        }
        else
        {
            EXPECT_EQ(pInput->Remaining(), 0u) << "a reader consumes exactly its message";
        }
        EXPECT_EQ(oReceiver.Lines(), sCase.vecLines);
        EXPECT_EQ(oReader.GetStreamCount(), sCase.nStreams);
    }
}

TEST(ProtocolReaderTest, AnOlderTypeCarriesItsWordsAndItsDescription)
{
    cNotingReceiver oReceiver;
    cMessageReader oReader(oReceiver);
    auto pInput = dava::ant::make_object_ptr<cByteInputStream>(two_streams());
    ASSERT_EQ(oReader.ReadMessage(*pInput), ERR_NOERROR);
    pInput->Append(cBytes().U32(4).U32(1).Text(s_strCore).U32(1).U32(2).U32(3).U8(1).Text("tPoint").Text("<ddl/>"));
    pInput->Append(cBytes().U32(4).U32(0).Text(s_strCore).U32(0x300).U32(7).U32(0).U8(0));
    ASSERT_EQ(oReader.ReadMessage(*pInput), ERR_NOERROR);
    ASSERT_EQ(oReader.ReadMessage(*pInput), ERR_NOERROR);
    ASSERT_EQ(oReceiver.m_vecTypes.size(), 2u);

    std::vector<tProperty> vecLegacy = stream_type_properties(*oReceiver.m_vecTypes[0]);
    std::sort(vecLegacy.begin(), vecLegacy.end());
    std::vector<std::string> vecPaths;
    for (const tProperty& sProperty : vecLegacy)
    {
        vecPaths.push_back(sProperty.strPath + "=" + sProperty.strValue);
    }
    EXPECT_EQ(vecPaths, (std::vector<std::string>{"flags=3", "major=1", "md_data_serialized=false",
                                                  "md_definitions=<ddl/>", "md_struct=tPoint", "sub=2"}));
    const std::vector<tProperty> vecPlain = stream_type_properties(*oReceiver.m_vecTypes[1]);
    ASSERT_EQ(vecPlain.size(), 1u);
    EXPECT_EQ(vecPlain[0].strPath + "=" + vecPlain[0].strValue, "c-type=UINT64");
}

} // namespace
