// Messages written by the protocol's writers into a client stream, carried
// by both pipes of the test kit and read by the IPC sample source on the
// receive loop's kernel thread: a stream of every built-in sample
// serialization, and the older media types of message 4 (a plain type, an
// older type, an older type with a media description), each arriving at
// the output pin of its name; and a refused message, which becomes one
// "ipc_error" warning while the messages behind it still arrive.
#include "source_test_support.h"

#include "support/fake_kernel.h"
#include "support/log_capture.h"
#include "support/message_pipe.h"
#include "support/receive_loop.h"

#include <vexoipcsdk/ipc_protocol/message_writer.h>
#include <vexoipcsdk/ipc_sample_source/ipc_sample_source.h>
#include <vexoipcsdk/vexo_file_compatibility/factories.h>
#include <vexoipcsdk/vexo_file_compatibility/stream_type_wrappers.h>
#include <vexoipcsdk/vexo_file_compatibility/stream_wrappers.h>

#include <vexo_file/registries.h>
#include <vexo_file/vexo2/media_type_serializers.h>

#include <vexostreaming3/rezurede_streamtype.h>

#include <vexobase/configuration.h>
#include <vexobase/property.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using namespace vexoipcsdk_test;
using namespace vexo::ipc::ant::detail;
using vexo::dava::ant::IOutputStream;
using vexo_ipc_test::tPipe;
typedef streaming::ant::IStreamingService tService;
// Writes the content of one message and nothing around it; send() opens and closes the message.
// Such functions are stored in the case table and run later, so they must own whatever they use.
typedef std::function<tResult(IOutputStream&)> tWrite;

/// One tUInt32 stored big-endian.
const char* const s_strCounterDefinitions =
    "<?xml version=\"1.0\"?>\n<vexo:ddl xmlns:vexo=\"vexo\"><header><language_version>4.00"
    "</language_version><author>a</author><date_creation>20200101</date_creation>"
    "<date_change>20200102</date_change><description>d</description></header><units/>"
    "<datatypes/><enums/><structs><struct name=\"tCounter\" version=\"1\" alignment=\"4\">"
    "<element name=\"n\" type=\"tUInt32\" bytepos=\"0\" arraysize=\"1\" byteorder=\"BE\" "
    "alignment=\"4\"/></struct></structs><streams/></vexo:ddl>";

/// A stream type of @p strMetaType with string properties.
dava::ant::object_ptr<const streaming::ant::IStreamType>
make_type(const char* strMetaType, const std::vector<std::pair<std::string, std::string>>& vecProperties)
{
    auto pType = dava::ant::make_object_ptr<streaming::hollow::cRezuredeStreamType>(strMetaType);
    for (const auto& oProperty : vecProperties)
    {
        // Numbers are stored as text too, which lets the cases compare properties as plain
        // "path=value" strings.
        pType->GetConfig().SetProperty(vexo::base::ant::property<vexo_util::cString>(
            oProperty.first.c_str(), vexo_util::cString(oProperty.second.c_str())));
    }
    return pType;
}

/// Writes samples of one stream with the serialization of a class id.
class cSampleWriting
{
public:
    // Builds the serializer for the class id from the file library's factories and gives it the
    // stream type at once, so it is ready before the first sample. The class id should match the
    // one announced in the welcome, as the source picks its deserializer by that.
    cSampleWriting(const std::string& strSerialization, const streaming::ant::IStreamType& oType)
        : m_pSerializer(vexo::vexo_file_compatibility::get_factories<vexo_file::SampleSerializerFactories,
                                                                     vexo_file::SampleSerializerFactory>()
                            .build(strSerialization))
    {
        m_pSerializer->setStreamType(vexo::vexo_file_compatibility::cPropertyStreamTypeWriteWrapper(oType));
    }
    // The returned function keeps its own references to the serializer and the sample. The case
    // table calls this on temporaries that are gone long before the message is written, so
    // capturing this object instead would leave a dangling pointer.
    tWrite Sample(uint32_t nIndex, int64_t nTimeNs, const std::string& strData) const
    {
        auto pSerializer = m_pSerializer;
        const auto pSample = make_sample({nTimeNs, 0, 0, Bytes(strData.begin(), strData.end()), {}});
        return [pSerializer, pSample, nIndex](IOutputStream& o) {
            return write_sample_message(o, nIndex, *pSerializer, *pSample);
        };
    }

private:
    std::shared_ptr<vexo_file::SampleSerializer> m_pSerializer;
};

/// Message 4 as a sender of the older generation writes it: the core media
/// type's record is the file layer's older serializer's.
tWrite legacy_type_message(uint32_t nIndex, uint32_t nMajor, uint32_t nSub, uint32_t nFlags,
                           const std::string& strStruct = "", const std::string& strDescription = "")
{
    // Captures by value, because the strings passed in are usually temporaries and the function
    // runs after they are gone.
    return [=](IOutputStream& o) {
        // The message is laid out as the number 4, the stream index, the name of the media type
        // class, the record of the type, and a byte that tells whether a struct name and a
        // description follow. The order must stay as it is, since the reader has nothing else to
        // tell the fields apart.
        tResult nResult = write_u32(o, 4);
        if (nResult.IsOk())
        {
            nResult = write_u32(o, nIndex);
        }
        if (nResult.IsOk())
        {
            nResult = write_protocol_string(o, "vexo.core.media_type");
        }
        // Has to return here: nResult is assigned anew after the record, so a failure in the
        // fields above would otherwise be forgotten.
        if (nResult.IsFailed())
        {
            return nResult;
        }
        // The older serializer takes a stream type rather than three numbers, so they are handed
        // over as decimal text. A major of 0x300 becomes "768".
        const auto pType = make_type("vexo2/legacy", {{"major", std::to_string(nMajor)},
                                                      {"sub", std::to_string(nSub)},
                                                      {"flags", std::to_string(nFlags)}});
        // Wraps the same stream, so the record lands in this message directly behind the class
        // name.
        vexo::vexo_file_compatibility::cOutputStreamWrapper oOutput(o);
        vexo_file::vexo2::VexoCoreMediaTypeSerializer().serialize(
            vexo::vexo_file_compatibility::cPropertyStreamTypeWriteWrapper(*pType), oOutput);
        // The struct name alone decides. Without one the message ends with a 0; with one, a 1 is
        // followed by the name and then the description.
        nResult = write_u8(o, strStruct.empty() ? 0 : 1);
        if (nResult.IsOk() && !strStruct.empty())
        {
            nResult = write_protocol_string(o, strStruct);
            if (nResult.IsOk())
            {
                nResult = write_protocol_string(o, strDescription);
            }
        }
        return nResult;
    };
}

// Like the case table, this holds functions, so every case starts with an empty pipe of its own.
struct tPipeKind
{
    const char* strName;
    std::function<tPipe()> fnMake;
};

const std::vector<tPipeKind> s_vecPipes = {{"in-process", vexo_ipc_test::make_in_process_pipe},
                                           {"socket pair", vexo_ipc_test::make_socket_pair_pipe}};

// One run of the source: a pin and a probe for each stream of the welcome, then the welcome, then
// the messages in order. vecLines needs an entry for each stream, because the test indexes it by
// the position of the stream. Each entry of vecMessages must be a message the source accepts,
// since their number plus one is what the test waits for.
struct tPipeCase
{
    const char* strName;
    /// The streams of the welcome; each has a pin of its name.
    std::vector<tWelcomeStream> vecStreams;
    /// Written after the welcome, each as one message.
    std::vector<tWrite> vecMessages;
    /// What reached each pin's reader, in welcome order.
    std::vector<std::vector<std::string>> vecLines;
    /// The properties of the last type at the first pin, sorted, as
    /// "path=value"; empty: not looked at.
    std::vector<std::string> vecLastTypeProperties;
};

std::vector<std::string> sorted_properties(const streaming::ant::IStreamType& oType)
{
    std::vector<std::string> vecOut;
    for (const tProperty& sProperty : stream_type_properties(oType))
    {
        vecOut.push_back(sProperty.strPath + "=" + sProperty.strValue);
    }
    // The source may add properties in another order than the case lists them, so both sides are
    // compared sorted. The expected lists have to be written in that order: "flags=3" before
    // "major=1" before "sub=2".
    std::sort(vecOut.begin(), vecOut.end());
    return vecOut;
}

// The cases bring the type to the source in three ways: inside the welcome, as message 1, or as
// message 4 in the older form. Where the welcome has {} for the type, the first message must
// deliver it before any sample, and the expected lines show that it reached the pin first.
std::vector<tPipeCase> pipe_cases()
{
    const auto pDefault = make_type("vexo/default", {{"format", "rgb"}});
    const auto pCounter = make_type("vexo/counter", {{"md_definitions", s_strCounterDefinitions}, {"md_struct", "tCounter"}});
    // Its numbers differ from the 1, 2, 3 sent in one of the message 4 cases. Only the samples are
    // written with it there; the type expected at the pin comes from the message.
    const auto pLegacy = make_type("vexo2/legacy", {{"flags", "0"}, {"major", "1"}, {"sub", "0"}});
    const std::string strCopy = "sample_copy_serialization.serialization.vexo.cid";
    const std::string strCopyNs = "sample_copy_serialization_ns.serialization.vexo.cid";
    const std::string strDescribed = "media_description_sample_serialization.serialization.vexo.cid";
    const std::string strDescribedNs = "media_description_sample_serialization_ns.serialization.vexo.cid";
    const std::string strMediaSample = "vexo.core.media_sample.vexo2_support.serialization.vexo.cid";
    // The type that the source should assemble from message 4 in the last case: major 1, sub 2 and
    // flags 3 from the record, the struct name and the description from the strings behind it. The
    // sender needs the same type to write its sample, and the case expects exactly these six
    // properties at the pin.
    const auto pDescribedLegacy =
        make_type("vexo2/legacy", {{"flags", "3"}, {"major", "1"}, {"sub", "2"}, {"md_data_serialized", "false"},
                                   {"md_definitions", s_strCounterDefinitions}, {"md_struct", "tCounter"}});
    // The copying serialization without "_ns" keeps whole microseconds, so 1999 ns is sent as 1
    // and arrives as 1000, while the "_ns" one delivers 1999 unchanged. An empty sample still
    // arrives and leaves the line "sample 3000 " with a space at its end. In the case of two
    // streams the sample of index 1 is sent first, to show that the index and not the order of
    // arrival selects the pin. Major 0x300 with sub 2 arrives as a plain type with c-type FLOAT32,
    // not as "vexo2/legacy".
    return {
        {"copy, microseconds: times whole microseconds",
         {{"copy", strCopy, pDefault}},
         {cSampleWriting(strCopy, *pDefault).Sample(0, 1999, "ab"), cSampleWriting(strCopy, *pDefault).Sample(0, 3000, ""),
          [](IOutputStream& o) { return write_trigger_message(o, 0); }},
         {{"type vexo/default", "sample 1000 ab", "sample 3000 "}},
         {"format=rgb"}},
        {"copy, nanoseconds, two streams",
         {{"first", strCopyNs, pDefault}, {"second", strCopyNs, pDefault}},
         {cSampleWriting(strCopyNs, *pDefault).Sample(1, 1999, "cd"), cSampleWriting(strCopyNs, *pDefault).Sample(0, 7, "ef"),
          [](IOutputStream& o) { return write_trigger_message(o, 0); },
          [](IOutputStream& o) { return write_trigger_message(o, 1); }},
         {{"type vexo/default", "sample 7 ef"}, {"type vexo/default", "sample 1999 cd"}},
         {}},
        {"media description, microseconds",
         {{"counter", strDescribed, pCounter}},
         {cSampleWriting(strDescribed, *pCounter).Sample(0, 7000, "wxyz"),
          [](IOutputStream& o) { return write_trigger_message(o, 0); }},
         {{"type vexo/counter", "sample 7000 wxyz"}},
         {}},
        {"media description, nanoseconds",
         {{"counter", strDescribedNs, pCounter}},
         {cSampleWriting(strDescribedNs, *pCounter).Sample(0, 7, "wxyz"),
          [](IOutputStream& o) { return write_trigger_message(o, 0); }},
         {{"type vexo/counter", "sample 7 wxyz"}},
         {}},
        {"older media sample",
         {{"older", strMediaSample, pLegacy}},
         {cSampleWriting(strMediaSample, *pLegacy).Sample(0, 3000, "ghi"),
          [](IOutputStream& o) { return write_trigger_message(o, 0); }},
         {{"type vexo2/legacy", "sample 3000 ghi"}},
         {}},
        {"a type sent later as message 1",
         {{"late", strCopyNs, {}}},
         {[pCounter](IOutputStream& o) { return write_stream_type_message(o, 0, *pCounter); },
          cSampleWriting(strCopyNs, *pCounter).Sample(0, 5, "jk"),
          [](IOutputStream& o) { return write_trigger_message(o, 0); }},
         {{"type vexo/counter", "sample 5 jk"}},
         {}},
        {"message 4 of a plain type",
         {{"plain", strMediaSample, {}}},
         {legacy_type_message(0, 0x300, 2, 0), [](IOutputStream& o) { return write_trigger_message(o, 0); }},
         {{"type vexo/plaintype"}},
         {"c-type=FLOAT32"}},
        {"message 4 of an older type, then its samples",
         {{"older", strMediaSample, {}}},
         {legacy_type_message(0, 1, 2, 3), cSampleWriting(strMediaSample, *pLegacy).Sample(0, 4000, "lm"),
          [](IOutputStream& o) { return write_trigger_message(o, 0); }},
         {{"type vexo2/legacy", "sample 4000 lm"}},
         {"flags=3", "major=1", "sub=2"}},
        {"message 4 with a media description, which the sample deserializer uses",
         {{"described", strDescribedNs, {}}},
         {legacy_type_message(0, 1, 2, 3, "tCounter", s_strCounterDefinitions),
          cSampleWriting(strDescribedNs, *pDescribedLegacy).Sample(0, 11, "nopq"),
          [](IOutputStream& o) { return write_trigger_message(o, 0); }},
         {{"type vexo2/legacy", "sample 11 nopq"}},
         {"flags=3", "major=1", "md_data_serialized=false", std::string("md_definitions=") + s_strCounterDefinitions,
          "md_struct=tCounter", "sub=2"}},
    };
}

// Frames one write as one message, which is what the receive loop counts. A failing ASSERT leaves
// only this function, not the test that called it; the test is marked as failed and goes on to its
// wait for messages.
void send(vexo::ipc::ant::IIPCOutputStream& oClient, const tWrite& fnWrite)
{
    ASSERT_EQ(oClient.OpenMessage(), ERR_NOERROR);
    ASSERT_EQ(fnWrite(oClient), ERR_NOERROR);
    ASSERT_EQ(oClient.CloseMessage(), ERR_NOERROR);
}

TEST(IPCSourcePipeTest, WrittenMessagesArriveAtThePinsThroughBothPipes)
{
    // Built once and used for both pipes, so each stored write runs twice. It must produce the
    // same bytes each time and may not use itself up.
    const auto vecCases = pipe_cases();
    for (const tPipeKind& sKind : s_vecPipes)
    {
        for (const tPipeCase& sCase : vecCases)
        {
            SCOPED_TRACE(std::string(sKind.strName) + ": " + sCase.strName);
            // A new runtime, source and set of probes for every case, so no type or sample of one
            // case can show up in the lines of the next.
            cSyncClockRuntime oRuntime(false);
            oRuntime.Runtime().AddObject(dava::ant::make_object_ptr<vexo_systemsdk_test::cFakeKernel>(), "kernel");
            auto pSource = dava::ant::make_object_ptr<cIPCSampleSource>();
            pSource->SetName("ipc_source");
            std::vector<std::unique_ptr<cPinProbe>> vecProbes;
            for (const tWelcomeStream& sStream : sCase.vecStreams)
            {
                // Pins are requested and joined to probes before the source runs, because a
                // running source refuses new pins.
                ASSERT_EQ(request_pin(*pSource, sStream.strName.c_str()), ERR_NOERROR);
                vecProbes.emplace_back(new cPinProbe(*pSource, sStream.strName.c_str()));
            }
            // Running before the loop exists, so the source is ready when the welcome comes in.
            ASSERT_EQ(pSource->SetState(tService::State_Running), ERR_NOERROR);
            {
                // The block ends the receive loop before the source is stopped and the probes are
                // read, so nothing can still arrive while the lines are compared.
                tPipe oPipe = sKind.fnMake();
                ASSERT_TRUE(oPipe.pClient && oPipe.pInput);
                vexo_ipc_test::cReceiveLoop oLoop("ipc_source", oPipe.pInput,
                                                  [&pSource](const vexo::dava::ant::IInputStream& oInput) {
                                                      return pSource->ReadMessage(oInput);
                                                  });
                ASSERT_TRUE(oLoop.Joinable());
                send(*oPipe.pClient, [&](IOutputStream& o) { return write_welcome_message(o, sCase.vecStreams); });
                for (const tWrite& fnWrite : sCase.vecMessages)
                {
                    send(*oPipe.pClient, fnWrite);
                }
                // The welcome plus the messages of the case; the first case has three and so waits
                // for four. Sending returns before the kernel thread has read anything, so without
                // this wait the block could end with messages unread.
                ASSERT_TRUE(oLoop.WaitForMessages(1 + sCase.vecMessages.size()));
            }
            ASSERT_EQ(pSource->SetState(tService::State_Initialized), ERR_NOERROR);
            for (size_t nPin = 0; nPin < vecProbes.size(); ++nPin)
            {
                SCOPED_TRACE(sCase.vecStreams[nPin].strName);
                // Compares whole lists, so a missing, additional or reordered entry fails, as does
                // a sample that reached the wrong pin.
                EXPECT_EQ(vecProbes[nPin]->Lines(), sCase.vecLines[nPin]);
            }
            if (!sCase.vecLastTypeProperties.empty())
            {
                // Only the first pin is looked at, and its last type, since a stream may get more
                // than one. The check for an empty list must come before back().
                const auto vecTypes = vecProbes[0]->Types();
                ASSERT_FALSE(vecTypes.empty());
                EXPECT_EQ(sorted_properties(*vecTypes.back()), sCase.vecLastTypeProperties);
            }
        }
    }
}

TEST(IPCSourcePipeTest, ARefusedMessageIsOneWarningAndTheMessagesBehindItArrive)
{
    for (const tPipeKind& sKind : s_vecPipes)
    {
        SCOPED_TRACE(sKind.strName);
        cSyncClockRuntime oRuntime(false);
        oRuntime.Runtime().AddObject(dava::ant::make_object_ptr<vexo_systemsdk_test::cFakeKernel>(), "kernel");
        // Created before the source, so it also catches what is logged while the source is set up
        // and started.
        vexo_streaming_test::cLogCapture oLog;
        auto pSource = dava::ant::make_object_ptr<cIPCSampleSource>();
        ASSERT_EQ(request_pin(*pSource, "a"), ERR_NOERROR);
        cPinProbe oProbe(*pSource, "a");
        ASSERT_EQ(pSource->SetState(tService::State_Running), ERR_NOERROR);
        const auto pType = make_type("vexo/default", {});
        const std::string strCopyNs = "sample_copy_serialization_ns.serialization.vexo.cid";
        {
            tPipe oPipe = sKind.fnMake();
            ASSERT_TRUE(oPipe.pClient && oPipe.pInput);
            vexo_ipc_test::cReceiveLoop oLoop("ipc_source", oPipe.pInput,
                                              [&pSource](const vexo::dava::ant::IInputStream& oInput) {
                                                  return pSource->ReadMessage(oInput);
                                              });
            ASSERT_TRUE(oLoop.Joinable());
            // Announces a single stream, so 0 is the only valid index in the messages that follow.
            send(*oPipe.pClient, [&](IOutputStream& o) { return write_welcome_message(o, {{"a", strCopyNs, pType}}); });
            // Index 5 lies beyond the one announced stream, so the source has to refuse this
            // message. It is sent between the welcome and the sample to prove that the refusal
            // costs neither the announced streams nor the position in the pipe.
            send(*oPipe.pClient, [](IOutputStream& o) { return write_trigger_message(o, 5); });
            send(*oPipe.pClient, cSampleWriting(strCopyNs, *pType).Sample(0, 42, "ok"));
            send(*oPipe.pClient, [](IOutputStream& o) { return write_trigger_message(o, 0); });
            // Of the four messages sent, three are awaited as messages and one as a failure. Both
            // waits are needed before the block ends, or the warning and the last sample might not
            // be there yet.
            ASSERT_TRUE(oLoop.WaitForMessages(3));
            ASSERT_TRUE(oLoop.WaitForFailures(1));
        }
        ASSERT_EQ(pSource->SetState(tService::State_Initialized), ERR_NOERROR);
        // The sample sent behind the refused message arrives complete, with its type from the
        // welcome before it.
        EXPECT_EQ(oProbe.Lines(), (std::vector<std::string>{"type vexo/default", "sample 42 ok"}));
        std::vector<std::string> vecWarnings;
        for (const vexo_streaming_test::tCapturedEntry& sEntry : oLog.Entries())
        {
            // Both the level and the text must match, so other entries in the log do not change
            // the count.
            if (sEntry.nLevel == 20 && sEntry.strMessage.find("ipc_error") != std::string::npos)
            {
                vecWarnings.push_back(sEntry.strMessage);
            }
        }
        // Exactly one warning for one refused message. It is an ASSERT because the checks below
        // use the first entry.
        ASSERT_EQ(vecWarnings.size(), 1u);
        EXPECT_NE(vecWarnings[0].find("Unable to read from input stream."), std::string::npos) << vecWarnings[0];
        // The same entry must hold the general text and the cause. The cause names the message
        // number, 3 for a trigger, the index that was sent and the number of streams announced, so
        // that the faulty message can be found from the log alone.
        EXPECT_NE(vecWarnings[0].find("Received message 3 for stream 5, but the last welcome message announced 1 "
                                      "streams"),
                  std::string::npos)
            << vecWarnings[0];
    }
}

} // namespace
