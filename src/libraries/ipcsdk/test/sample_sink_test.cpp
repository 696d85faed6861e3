// The IPC sample sink driven on the test's thread: its cases as a table,
// the bytes it writes, a message whose serializer fails, pins requested in
// each state, and the steps that open and close the transport and start
// and stop the transmit thread.
#include "sample_sink_test_support.h"

#include "support/log_capture.h"

#include <vexoipcsdk/ipc_protocol/message_buffer.h>
#include <vexoipcsdk/ipc_protocol/message_writer.h>
#include <vexoipcsdk/vexo_file_compatibility/factories.h>
#include <vexoipcsdk/vexo_file_compatibility/sample_wrappers.h>
#include <vexoipcsdk/vexo_file_compatibility/stream_type_wrappers.h>

#include <vexo_file/registries.h>
#include <vexo_file/streams.h>

#include <vexosystemsdk/kernel_thread_looper.h>

#include <vexobase/configuration.h>
#include <vexobase/configuration_intf.h>
#include <vexobase/property_path.h>

#include <vexo_dava/object_list.h>
#include <vexo_util/core/string.h>

#include <functional>
#include <string>
#include <vector>

namespace
{

using namespace vexoipcsdk_test;
using vexo_ipc_test::cRecordingClient;
using vexo_ipc_test::tBytes;
using vexo_streaming_test::cLogCapture;

// The ids of the two serializations used here. A pin without the property
// "sample_serialization_cid" writes with the first one, as the welcome in the byte-for-byte test
// shows.
const char* const s_strCopy = "sample_copy_serialization.serialization.vexo.cid";
const char* const s_strCopyNs = "sample_copy_serialization_ns.serialization.vexo.cid";

/// The "ipc_error" warnings logged so far.
std::vector<std::string> ipc_warnings(const cLogCapture& oLog)
{
    // Both the level and the text must match. The order of logging is kept, so a test can tie the
    // first warning to the first item that failed.
    std::vector<std::string> vecWarnings;
    for (const vexo_streaming_test::tCapturedEntry& sEntry : oLog.Entries())
    {
        if (sEntry.nLevel == vexo_util::log::Warning &&
            sEntry.strMessage.find("ipc_error") != std::string::npos)
        {
            vecWarnings.push_back(sEntry.strMessage);
        }
    }
    return vecWarnings;
}

// Names the serialization of one pin through the pin's configuration. Call it before the sink goes
// to Initialized: an unknown id is accepted here and is reported by that state change. The ASSERT
// macros return from this helper alone, so the calling test goes on after a failure in it.
void set_serialization(const dava::ant::object_ptr<streaming::ant::IInPin>& pPin, const char* strId)
{
    base::ant::IConfiguration* pConfiguration =
        dava::ant::dava_cast<base::ant::IConfiguration*>(pPin.Get());
    ASSERT_NE(pConfiguration, nullptr);
    ASSERT_EQ(base::ant::set_property<vexo_util::cString>(*pConfiguration,
                                                          "sample_serialization_cid", strId),
              ERR_NOERROR);
}

// The exact text, line breaks included, of the description of a stream type that has a meta type
// and neither a name nor properties. The tests compare it byte for byte.
std::string empty_description(const std::string& strMetaType)
{
    return "<?xml version=\"1.0\"?>\n<stream xmlns=\"vexo/xsd/stream_description\" name=\"\" "
           "meta_type=\"" +
           strMetaType + "\" />\n";
}

// One row of the table: the name goes into the trace of a failure, and the function gets a rig and
// a log that no other row has touched.
struct tSinkCase
{
    const char* strName;
    std::function<void(cSinkRig&, cLogCapture&)> fnRun;
};

// Runs the rows one after the other. Most stop at Initialized, where no transmit thread runs:
// items wait in the sink's queue until Drain() sends them on this thread, so the results do not
// depend on timing. An ASSERT that fails inside a row leaves that row's lambda, and the loop goes
// on with the next row.
TEST(SampleSinkTest, Cases)
{
    const std::vector<tSinkCase> vecCases = {
        {"a sink without pins welcomes with a stream count of 0 and sends nothing else",
         [](cSinkRig& oRig, cLogCapture&)
         {
             ASSERT_EQ(oRig.Sink().SetState(tService::State_Initialized), ERR_NOERROR);
             auto pClient = oRig.Client();
             oRig.Drain();
             // Three 32-bit numbers, lowest byte first: the message id 0, then 1, then the stream
             // count 0. With two streams the last one is 2, as in the byte-for-byte test below.
             EXPECT_EQ(pClient->Messages(),
                       (std::vector<tBytes>{{0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}}));
         }},
        {"a name in use is refused and adds no stream; the other indices stay",
         [](cSinkRig& oRig, cLogCapture&)
         {
             oRig.Pin("a");
             dava::ant::object_ptr<streaming::ant::IInPin> pPin;
             const tResult nResult = oRig.Sink().RequestPin("a", tTypePtr(), pPin);
             // The refusal has to come with a description that holds the name, and the caller's
             // pin pointer has to stay empty.
             EXPECT_EQ(nResult, ERR_RESOURCE_IN_USE);
             EXPECT_NE(std::string(nResult.GetDescription())
                           .find("There is already a pin with the name 'a' registered."),
                       std::string::npos)
                 << nResult.GetDescription();
             EXPECT_FALSE(pPin);
             // This stream must get index 1. Had the refused request used up an index, the type
             // message below would say 2.
             cFeed& oB = oRig.Feed("b");
             ASSERT_EQ(oRig.Sink().SetState(tService::State_Initialized), ERR_NOERROR);
             auto pClient = oRig.Client();
             oB.Type(plain_type("vexo/default"));
             oRig.Drain();
             // A "-" in a decoded stream entry means that the welcome carried no type for it.
             // Stream 'a' is welcomed although nothing was ever sent on it.
             EXPECT_EQ(decode(pClient->Messages()),
                       (std::vector<std::string>{"welcome", "stream 0 'a' -", "stream 1 'b' -",
                                                 "type 1 vexo/default"}));
         }},
        {"a sample or trigger of a stream without a type goes without a message or an error",
         [](cSinkRig& oRig, cLogCapture& oLog)
         {
             cFeed& oFeed = oRig.Feed("a");
             ASSERT_EQ(oRig.Sink().SetState(tService::State_Initialized), ERR_NOERROR);
             auto pClient = oRig.Client();
             oFeed.Sample(1000, "x");
             oFeed.Trigger();
             // Both items do enter the queue. They are dropped while it is drained, because
             // without a type the client could not read a sample, and the log must stay without a
             // warning about it.
             EXPECT_EQ(oRig.Sink().GetQueueSize(), 2u);
             oRig.Drain();
             EXPECT_EQ(decode(pClient->Messages()),
                       (std::vector<std::string>{"welcome", "stream 0 'a' -"}));
             EXPECT_TRUE(ipc_warnings(oLog).empty());
         }},
        {"an empty sample handed to TransmitSample is refused and sends nothing",
         [](cSinkRig& oRig, cLogCapture&)
         {
             cFeed& oFeed = oRig.Feed("a");
             ASSERT_EQ(oRig.Sink().SetState(tService::State_Initialized), ERR_NOERROR);
             auto pClient = oRig.Client();
             oFeed.Type(plain_type("vexo/default"));
             oRig.Drain();
             // Called directly with stream index 0, past the queue, so that the result can be
             // checked here. The stream has its type by now, so the refusal comes from the empty
             // sample and not from a missing type.
             EXPECT_EQ(oRig.Sink().TransmitSample(0, dava::ant::object_ptr<const streaming::ant::ISample>()),
                       ERR_POINTER);
             EXPECT_EQ(decode(pClient->Messages()),
                       (std::vector<std::string>{"welcome", "stream 0 'a' -", "type 0 vexo/default"}));
         }},
        {"a type change replaces the stored type before its message; a later client is welcomed "
         "with it",
         [](cSinkRig& oRig, cLogCapture&)
         {
             cFeed& oFeed = oRig.Feed("a");
             ASSERT_EQ(oRig.Sink().SetState(tService::State_Initialized), ERR_NOERROR);
             auto pFirst = oRig.Client();
             // Two types in one drain: the connected client gets a message for both, in the order
             // they were queued.
             oFeed.Type(plain_type("vexo/default"));
             oFeed.Type(plain_type("vexo/plaintype"));
             oRig.Drain();
             // Added after both types were taken, so its welcome holds the second type and it gets
             // no type message. The trigger then reaches both clients.
             auto pLater = oRig.Client();
             oFeed.Trigger();
             oRig.Drain();
             EXPECT_EQ(decode(pFirst->Messages()),
                       (std::vector<std::string>{"welcome", "stream 0 'a' -", "type 0 vexo/default",
                                                 "type 0 vexo/plaintype", "trigger 0"}));
             EXPECT_EQ(
                 decode(pLater->Messages()),
                 (std::vector<std::string>{"welcome", "stream 0 'a' vexo/plaintype", "trigger 0"}));
         }},
        {"a client that fails in a message gets nothing more; the clients behind it get every "
         "message whole",
         [](cSinkRig& oRig, cLogCapture& oLog)
         {
             cFeed& oFeed = oRig.Feed("a");
             ASSERT_EQ(oRig.Sink().SetState(tService::State_Initialized), ERR_NOERROR);
             // Made by hand and not with Client(), because the failure must be set before
             // AddClient() sends the welcome.
             auto pFailing = dava::ant::make_object_ptr<cRecordingClient>();
             // Calls 1 to 3 are its welcome, 4 opens the first message.
             pFailing->FailAtCall(5);
             ASSERT_EQ(oRig.Sink().AddClient(as_client(pFailing)), ERR_NOERROR);
             auto pBehind = oRig.Client();
             oFeed.Type(plain_type("vexo/default"));
             oFeed.Sample(2000, "hi");
             oFeed.Trigger();
             oRig.Drain();
             // Call 4 opens the type message and call 5, its Write, fails. After that there is not
             // even a CloseMessage, and the sample and the trigger cause no call at all.
             EXPECT_EQ(pFailing->Calls().size(), 5u);
             EXPECT_EQ(decode(pFailing->Messages()),
                       (std::vector<std::string>{"welcome", "stream 0 'a' -"}));
             // The failing client was added first, so it is served before this one. Its failure
             // must not cut short the message that is being sent.
             EXPECT_EQ(decode(pBehind->Messages()),
                       (std::vector<std::string>{"welcome", "stream 0 'a' -", "type 0 vexo/default",
                                                 "sample 0 2000 hi", "trigger 0"}));
             // A client that drops out is not a fault of the sink and must not show up as an
             // "ipc_error" warning.
             EXPECT_TRUE(ipc_warnings(oLog).empty());
         }},
        {"a client whose welcome fails is not added, and AddClient still succeeds",
         [](cSinkRig& oRig, cLogCapture&)
         {
             cFeed& oFeed = oRig.Feed("a", plain_type("vexo/default"));
             ASSERT_EQ(oRig.Sink().SetState(tService::State_Initialized), ERR_NOERROR);
             auto pClient = dava::ant::make_object_ptr<cRecordingClient>();
             // The second call is the Write of the welcome, so OpenMessage succeeds and the client
             // is lost in the middle of its first message.
             pClient->FailAtCall(2);
             EXPECT_EQ(oRig.Sink().AddClient(as_client(pClient)), ERR_NOERROR);
             oFeed.Trigger();
             oRig.Drain();
             // Still 2 after the trigger was drained, which shows that the client was not kept in
             // the list.
             EXPECT_EQ(pClient->Calls().size(), 2u);
             EXPECT_TRUE(pClient->Messages().empty());
         }},
        {"without clients items are still taken and stream types recorded",
         [](cSinkRig& oRig, cLogCapture&)
         {
             cFeed& oFeed = oRig.Feed("a");
             ASSERT_EQ(oRig.Sink().SetState(tService::State_Initialized), ERR_NOERROR);
             oFeed.Type(plain_type("vexo/default"));
             oFeed.Sample(1, "a");
             oFeed.Trigger();
             oRig.Drain();
             // With nobody connected the queue must still run empty, or it would grow until the
             // first client came.
             EXPECT_EQ(oRig.Sink().GetQueueSize(), 0u);
             auto pClient = oRig.Client();
             // No drain is needed before this check: the welcome is sent from within AddClient().
             // It shows the recorded type, while the sample and the trigger from before are gone
             // for this client.
             EXPECT_EQ(decode(pClient->Messages()),
                       (std::vector<std::string>{"welcome", "stream 0 'a' vexo/default"}));
         }},
        {"a type the stream delivered stays through a second Init when its reader has none",
         [](cSinkRig& oRig, cLogCapture&)
         {
             // Requested without a type, so the type can come from nowhere but the item queued
             // below.
             cFeed& oFeed = oRig.Feed("a");
             ASSERT_EQ(oRig.Sink().SetState(tService::State_Initialized), ERR_NOERROR);
             oFeed.Type(plain_type("vexo/default"));
             oRig.Drain();
             // Back to Constructed and up again runs Init a second time. An Init that took over
             // the reader's empty type would wipe the one the stream had delivered.
             ASSERT_EQ(oRig.Sink().SetState(tService::State_Constructed), ERR_NOERROR);
             ASSERT_EQ(oRig.Sink().SetState(tService::State_Initialized), ERR_NOERROR);
             auto pClient = oRig.Client();
             // The sample proves more than the welcome does: the serializer made by the second
             // Init must have been given the kept type too.
             oFeed.Sample(9000, "kept");
             oRig.Drain();
             EXPECT_EQ(decode(pClient->Messages()),
                       (std::vector<std::string>{"welcome", "stream 0 'a' vexo/default",
                                                 "sample 0 9000 kept"}));
         }},
        {"a serialization that no factory offers makes Init fail with ERR_FAILED",
         [](cSinkRig& oRig, cLogCapture&)
         {
             // Setting the id succeeds; the factory is looked up in Init, which is where the error
             // must appear.
             set_serialization(oRig.Pin("a"), "no.such.serialization.vexo.cid");
             const tResult nResult = oRig.Sink().SetState(tService::State_Initialized);
             EXPECT_EQ(nResult, ERR_FAILED);
             EXPECT_NE(std::string(nResult.GetDescription())
                           .find("no sample serializer factory with id "
                                 "'no.such.serialization.vexo.cid' available"),
                       std::string::npos)
                 << nResult.GetDescription();
             // A failed Init leaves the sink where it was, not half-way in Initialized.
             EXPECT_EQ(oRig.Sink().GetState(), tService::State_Constructed);
         }},
        {"each stream writes with the serialization its pin names and every client is told it",
         [](cSinkRig& oRig, cLogCapture&)
         {
             cFeed& oCopy = oRig.Feed("copy");
             cFeed& oNs = oRig.Feed("ns");
             // Stream 'copy' keeps the default, so the two streams of one sink differ in their
             // serialization.
             set_serialization(oNs.Pin(), s_strCopyNs);
             ASSERT_EQ(oRig.Sink().SetState(tService::State_Initialized), ERR_NOERROR);
             auto pClient = oRig.Client();
             oCopy.Type(plain_type("vexo/default"));
             oNs.Type(plain_type("vexo/default"));
             oCopy.Sample(3000, "c");
             oNs.Sample(4000, "n");
             oRig.Drain();
             // decode() is handed nothing but the client's messages. It is not told here which
             // stream uses which serialization.
             EXPECT_EQ(decode(pClient->Messages()),
                       (std::vector<std::string>{"welcome", "stream 0 'copy' -", "stream 1 'ns' -",
                                                 "type 0 vexo/default", "type 1 vexo/default",
                                                 "sample 0 3000 c", "sample 1 4000 n"}));
         }},
        {"a pin requested after Init has its serializer and type at once",
         [](cSinkRig& oRig, cLogCapture&)
         {
             ASSERT_EQ(oRig.Sink().SetState(tService::State_Initialized), ERR_NOERROR);
             // The sink is already past Init, so requesting the pin must itself do what Init does
             // for earlier pins: build the serializer and take over the type.
             cFeed& oFeed = oRig.Feed("late", plain_type("vexo/default"));
             auto pClient = oRig.Client();
             oFeed.Sample(5000, "late");
             oRig.Drain();
             EXPECT_EQ(decode(pClient->Messages()),
                       (std::vector<std::string>{"welcome", "stream 0 'late' vexo/default",
                                                 "sample 0 5000 late"}));
         }},
        {"a message whose serializer fails half-way reaches no client; it is one warning and the "
         "next decodes",
         [](cSinkRig& oRig, cLogCapture& oLog)
         {
             cFeed& oFeed = oRig.Feed("a");
             ASSERT_EQ(oRig.Sink().SetState(tService::State_Initialized), ERR_NOERROR);
             auto pClient = oRig.Client();
             oFeed.Type(plain_type("vexo/default"));
             oRig.Drain();
             // Id, index and the sample's head are written, the payload throws.
             oRig.Sink().BreakNextMessageAfter(28);
             oFeed.Sample(6000, "lost");
             // Without a buffer the serializer throws after id and index.
             oFeed.Sample(sample_without_buffer(7000));
             oFeed.Sample(8000, "next");
             oRig.Drain();
             // Confirms that the break really happened, and at byte 28. Without this check a break
             // that never struck could go unnoticed here.
             EXPECT_EQ(oRig.Sink().BrokenAt(), 28u);
             // Nothing of the two broken messages is seen, not even their id and index. This holds
             // because a message is written out completely before a client is called; a client
             // that already had part of it could not find the start of the next one.
             EXPECT_EQ(decode(pClient->Messages()),
                       (std::vector<std::string>{"welcome", "stream 0 'a' -", "type 0 vexo/default",
                                                 "sample 0 8000 next"}));
             const std::vector<std::string> vecWarnings = ipc_warnings(oLog);
             // Two samples failed, so there are two warnings. One failure does not end the drain,
             // and the items behind it are still sent.
             ASSERT_EQ(vecWarnings.size(), 2u);
             EXPECT_NE(vecWarnings[0].find("Error while transmiting items."), std::string::npos)
                 << vecWarnings[0];
             EXPECT_NE(vecWarnings[0].find("the serializer broke"), std::string::npos)
                 << vecWarnings[0];
             EXPECT_NE(vecWarnings[1].find("Error while transmiting items."), std::string::npos)
                 << vecWarnings[1];
         }},
    };
    for (const tSinkCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strName);
        // Declared before the rig and so destroyed after it: the log still captures while the rig
        // is torn down.
        cLogCapture oLog;
        cSinkRig oRig;
        sCase.fnRun(oRig, oLog);
    }
}

// Fixes the layout of the four messages on the wire. Clients depend on it, so a change that breaks
// this test also changes the protocol for them.
TEST(SampleSinkTest, WritesTheWelcomeAndMessagesOneToThreeByteForByte)
{
    cSinkRig oRig;
    cFeed& oTyped = oRig.Feed("typed", plain_type("vexo/default"));
    cFeed& oLate = oRig.Feed("");
    set_serialization(oLate.Pin(), s_strCopyNs);
    ASSERT_EQ(oRig.Sink().SetState(tService::State_Initialized), ERR_NOERROR);
    auto pClient = oRig.Client();
    oLate.Type(plain_type("vexo/plaintype"));
    // Kept in a variable because the same sample is serialized once more below to get the expected
    // bytes.
    const auto pSample = make_sample({1500000, 0, 0, Bytes{'a', 'b', 'c'}, {}});
    oTyped.Sample(dava::ant::object_ptr<const streaming::ant::ISample>(pSample));
    oLate.Trigger();
    oRig.Drain();

    // Gathers what the serializer writes. It appends, since one record may arrive in several calls
    // of write().
    struct cCollect : vexo_file::OutputStream
    {
        Bytes vecBytes;
        void write(const void* pData, size_t szSize) override
        {
            const uint8_t* pBytes = static_cast<const uint8_t*>(pData);
            vecBytes.insert(vecBytes.end(), pBytes, pBytes + szSize);
        }
    } oRecord;
    // The expected record comes from the serializer itself, used without the sink. The test thus
    // checks what the sink puts around a record and does not repeat the record's own format.
    auto pSerializer =
        vexo::vexo_file_compatibility::get_factories<vexo_file::SampleSerializerFactories,
                                                     vexo_file::SampleSerializerFactory>()
            .build(s_strCopy);
    pSerializer->setStreamType(vexo::vexo_file_compatibility::cPropertyStreamTypeWriteWrapper(
        *plain_type("vexo/default")));
    pSerializer->serialize(vexo::vexo_file_compatibility::cWriteSampleWrapper(*pSample), oRecord);

    // The welcome has id 0, a 1 and the stream count, then for both streams the name, the
    // serialization id and a byte that is 1 if a type description follows and 0 if not. The others
    // start with their id and the stream index: 1 adds a type description, 2 adds a sample record,
    // and 3, the trigger, ends there after 8 bytes.
    const std::vector<tBytes> vecExpected = {
        cBytes()
            .U32(0)
            .U32(1)
            .U32(2)
            .Text("typed")
            .Text(s_strCopy)
            .U8(1)
            .FileText(empty_description("vexo/default"))
            .Text("")
            .Text(s_strCopyNs)
            .U8(0)
            .Get(),
        cBytes().U32(1).U32(1).FileText(empty_description("vexo/plaintype")).Get(),
        cBytes().U32(2).U32(0).Raw(oRecord.vecBytes).Get(),
        cBytes().U32(3).U32(1).Get(),
    };
    EXPECT_EQ(pClient->Messages(), vecExpected);
    // One OpenMessage, Write and CloseMessage per message.
    EXPECT_EQ(pClient->Calls().size(), 3 * vecExpected.size());
}

TEST(SampleSinkTest, PinsAreRefusedWhileStreamingAndTheIndicesStay)
{
    cSinkRig oRig;
    oRig.Pin("a");
    // From Constructed this passes through Initialized, so Init and the start of streaming both
    // run in this one call.
    ASSERT_EQ(oRig.Sink().SetState(tService::State_Running), ERR_NOERROR);
    dava::ant::object_ptr<streaming::ant::IInPin> pPin;
    EXPECT_EQ(oRig.Sink().RequestPin("b", tTypePtr(), pPin), ERR_INVALID_STATE);
    EXPECT_FALSE(pPin);
    ASSERT_EQ(oRig.Sink().SetState(tService::State_Initialized), ERR_NOERROR);
    // Allowed again once streaming has stopped. The pin gets index 1, so the request refused above
    // took no index.
    oRig.Pin("b");
    auto pClient = oRig.Client();
    EXPECT_EQ(decode(pClient->Messages()),
              (std::vector<std::string>{"welcome", "stream 0 'a' -", "stream 1 'b' -"}));
}

TEST(SampleSinkTest, StreamingOpensTheTransportAndRunsTheTransmitThread)
{
    cSinkRig oRig;
    cFeed& oFeed = oRig.Feed("a", plain_type("vexo/default"));
    ASSERT_EQ(oRig.Sink().SetState(tService::State_Running), ERR_NOERROR);
    EXPECT_TRUE(oRig.Sink().m_oTransport.IsOpen());
    EXPECT_EQ(oRig.Sink().m_oTransport.Name(), "sink");
    // An ASSERT, because back() on an empty list in the next check would be undefined.
    ASSERT_FALSE(oRig.Kernel().ThreadCreations().empty());
    // The thread's name is built from the name of the sink, "sink". The test of the failed start
    // relies on it.
    EXPECT_EQ(oRig.Kernel().ThreadCreations().back().strName, "sink.transmit_thread");

    // The client comes as from the transport's accept thread.
    auto pClient = dava::ant::make_object_ptr<cRecordingClient>();
    // Must come before the items are queued: the transmit thread is running and takes items even
    // without clients, so an earlier sample could be lost for this one.
    ASSERT_EQ(oRig.Sink().m_oTransport.AddClient(as_client(pClient)), ERR_NOERROR);
    oFeed.Sample(10000, "one");
    oFeed.Trigger();
    // The welcome, the sample and the trigger. The last two are sent by the transmit thread, so
    // the test has to wait for them.
    ASSERT_TRUE(pClient->WaitForMessages(3));

    // Stopped, the transport is closed; what is queued meanwhile stays and
    // goes out with the next start.
    ASSERT_EQ(oRig.Sink().SetState(tService::State_Initialized), ERR_NOERROR);
    EXPECT_FALSE(oRig.Sink().m_oTransport.IsOpen());
    oFeed.Trigger();
    // Nothing takes items from the queue between the stop and the next start, so the count can be
    // checked without a race.
    EXPECT_EQ(oRig.Sink().GetQueueSize(), 1u);
    ASSERT_EQ(oRig.Sink().SetState(tService::State_Running), ERR_NOERROR);
    // One more message, not two: the client stays connected to the sink over the stop and is not
    // welcomed again.
    ASSERT_TRUE(pClient->WaitForMessages(4));
    EXPECT_EQ(decode(pClient->Messages()),
              (std::vector<std::string>{"welcome", "stream 0 'a' vexo/default",
                                        "sample 0 10000 one", "trigger 0", "trigger 0"}));
}

TEST(SampleSinkTest, AFailedStartLeavesNeitherTransportNorThread)
{
    {
        SCOPED_TRACE("the transport does not open");
        cSinkRig oRig;
        oRig.Pin("a");
        // The failure holds for one Open; the second start at the end of this block succeeds.
        oRig.Sink().m_oTransport.FailOpen(
            tResult(ERR_OPEN_FAILED, "no socket", __LINE__, __FILE__, "Open"));
        EXPECT_EQ(oRig.Sink().SetState(tService::State_Running), ERR_OPEN_FAILED);
        // Init succeeded and the start did not, so the sink stays in between and can be started
        // again from there.
        EXPECT_EQ(oRig.Sink().GetState(), tService::State_Initialized);
        EXPECT_FALSE(oRig.Sink().m_oTransport.IsOpen());
        // A transport that did not open must not be closed either.
        EXPECT_EQ(oRig.Sink().m_oTransport.CloseCount(), 0);
        EXPECT_EQ(oRig.Sink().SetState(tService::State_Running), ERR_NOERROR);
    }
    {
        SCOPED_TRACE("the transmit thread is not made");
        cSinkRig oRig;
        oRig.Pin("a");
        // The kernel refuses a name that a living thread has.
        vexo::system::kernel_thread_looper oSameName("sink.transmit_thread", [] {});
        ASSERT_TRUE(oSameName.Joinable());
        const tResult nResult = oRig.Sink().SetState(tService::State_Running);
        EXPECT_EQ(nResult, ERR_UNEXPECTED);
        EXPECT_NE(
            std::string(nResult.GetDescription()).find("Unable to create transmit kernel thread"),
            std::string::npos);
        EXPECT_EQ(oRig.Sink().GetState(), tService::State_Initialized);
        EXPECT_FALSE(oRig.Sink().m_oTransport.IsOpen());
        // The transport is opened before the thread is created, so this failure has something to
        // undo: exactly one Close.
        EXPECT_EQ(oRig.Sink().m_oTransport.CloseCount(), 1);
    }
}

TEST(SampleSinkTest, AFailingCloseIsReturned)
{
    cSinkRig oRig;
    ASSERT_EQ(oRig.Sink().SetState(tService::State_Running), ERR_NOERROR);
    // As with FailOpen(), one call is affected, and the second stop below goes through.
    oRig.Sink().m_oTransport.FailClose(
        tResult(ERR_DEVICE_IO, "close failed", __LINE__, __FILE__, "Close"));
    EXPECT_EQ(oRig.Sink().SetState(tService::State_Initialized), ERR_DEVICE_IO);
    // When the stop fails the sink counts as still running, so the caller can try the stop again.
    EXPECT_EQ(oRig.Sink().GetState(), tService::State_Running);
    EXPECT_EQ(oRig.Sink().SetState(tService::State_Initialized), ERR_NOERROR);
}

TEST(SampleSinkTest, APinThatOutlivesTheSinkRunsNothingOfIt)
{
    dava::ant::object_ptr<streaming::ant::IInPin> pPin;
    {
        cSinkRig oRig;
        // This reference keeps the pin alive after the rig and its sink are gone. The sink is
        // still in Running when the block ends.
        pPin = oRig.Pin("a", plain_type("vexo/default"));
        ASSERT_EQ(oRig.Sink().SetState(tService::State_Running), ERR_NOERROR);
    }
    streaming::ant::ITriggerPipeSource* pTriggers =
        dava::ant::dava_cast<streaming::ant::ITriggerPipeSource*>(pPin.Get());
    ASSERT_NE(pTriggers, nullptr);
    dava::ant::object_enum<const streaming::ant::ITriggerPipeItem> lstItems;
    ASSERT_EQ(pTriggers->GetSubItems(lstItems), ERR_NOERROR);
    // The pin may no longer offer triggers that would lead back into the destroyed sink.
    EXPECT_EQ(lstItems.GetSize(), 0u);
    base::ant::IRunnable* pRunnable = dava::ant::dava_cast<base::ant::IRunnable*>(pPin.Get());
    ASSERT_NE(pRunnable, nullptr);
    // Running the pin directly is the other way into the sink. It must do nothing and still report
    // success.
    EXPECT_EQ(pRunnable->Run(0, base::ant::IRunnable::RUN_TRIGGER, nullptr, 0), ERR_NOERROR);
}

TEST(SampleSinkTest, AnswersItsOwnOutputStreamFace)
{
    cSinkRig oRig;
    const streaming::ant::INamedGraphObject& oObject = oRig.Sink();
    const tVoid* pvFace = nullptr;
    ASSERT_EQ(oObject.GetInterface(dava::ant::get_iid<vexo::ipc::ant::IIPCOutputStream>(), pvFace),
              ERR_NOERROR);
    // The sink has several base classes, and each can lie at an address of its own. The untyped
    // pointer must therefore equal the address of this very base, not that of the whole object.
    EXPECT_EQ(pvFace, static_cast<const vexo::ipc::ant::IIPCOutputStream*>(&oRig.Sink()));
    EXPECT_EQ(oRig.Sink().AddClient(dava::ant::object_ptr<vexo::ipc::ant::IIPCOutputStream>()),
              ERR_POINTER);
}

} // namespace

namespace
{

/// The record the copy serializer of @p strId writes for @p oSample.
Bytes copy_record(const std::string& strId, const streaming::ant::ISample& oSample)
{
    // Collects the record over as many calls of write() as the serializer makes.
    struct cCollect : vexo_file::OutputStream
    {
        Bytes vecBytes;
        void write(const void* pData, size_t szSize) override
        {
            const uint8_t* pBytes = static_cast<const uint8_t*>(pData);
            vecBytes.insert(vecBytes.end(), pBytes, pBytes + szSize);
        }
    } oRecord;
    auto pSerializer = vexo::vexo_file_compatibility::get_factories<vexo_file::SampleSerializerFactories,
                                                                    vexo_file::SampleSerializerFactory>()
                           .build(strId);
    // The serializer gets the type before the sample, the same type the streams in the test below
    // are given.
    pSerializer->setStreamType(
        vexo::vexo_file_compatibility::cPropertyStreamTypeWriteWrapper(*plain_type("vexo/default")));
    pSerializer->serialize(vexo::vexo_file_compatibility::cWriteSampleWrapper(oSample), oRecord);
    return oRecord.vecBytes;
}

} // namespace

// Checks the way around the serializer for large buffers: from the lent size on, the sample's data
// goes to the clients in a Write of its own. The bytes of the message must be the same as if the
// serializer had written them, so a client cannot tell the two ways apart except by the calls.
TEST(SampleSinkTest, LargeBuffersGoToTheClientsFromTheSampleWithTheSerializersBytes)
{
    using vexo::ipc::ant::detail::s_szLentSampleBufferSize;
    typedef cRecordingClient::tCall tCall;
    const std::vector<tCall> vecWhole = {cRecordingClient::CallOpen, cRecordingClient::CallWrite,
                                         cRecordingClient::CallClose};
    // One Write more than for a message sent as a whole.
    const std::vector<tCall> vecLent = {cRecordingClient::CallOpen, cRecordingClient::CallWrite,
                                        cRecordingClient::CallWrite, cRecordingClient::CallClose};
    // The calls listed in a row are those of the sample message alone, without the welcome and the
    // trigger.
    struct tCase
    {
        const char* strName;
        size_t szBytes;
        std::vector<tInfoValue> vecInfo;
        std::vector<tCall> vecCalls;
    };
    // The limit itself already counts as large: one byte less gives one Write, the limit gives
    // two. A sample with information goes through the serializer whatever its size, so the last
    // row has the size of the second but the calls of the first.
    const std::vector<tCase> vecCases = {
        {"one byte below the lent size", s_szLentSampleBufferSize - 1, {}, vecWhole},
        {"the lent size", s_szLentSampleBufferSize, {}, vecLent},
        {"one byte above", s_szLentSampleBufferSize + 1, {}, vecLent},
        {"four times the lent size", 4 * s_szLentSampleBufferSize, {}, vecLent},
        {"with information, through the serializer",
         s_szLentSampleBufferSize,
         {{7, base::ant::IHashValueMapValue::HVT_Int32, {1, 2, 3, 4}}},
         vecWhole},
    };
    // Copied into a std::string since the trace below joins it with "+", which two plain character
    // pointers do not allow.
    for (const std::string strId : {s_strCopy, s_strCopyNs})
    {
        for (const tCase& sCase : vecCases)
        {
            SCOPED_TRACE(strId + ": " + sCase.strName);
            cSinkRig oRig;
            cFeed& oFeed = oRig.Feed("s", plain_type("vexo/default"));
            set_serialization(oFeed.Pin(), strId.c_str());
            ASSERT_EQ(oRig.Sink().SetState(tService::State_Initialized), ERR_NOERROR);
            // Two clients, because the lent buffer has to be handed out whole to both, one after
            // the other.
            auto pFirst = oRig.Client();
            auto pSecond = oRig.Client();
            Bytes vecData(sCase.szBytes);
            for (size_t nByte = 0; nByte < vecData.size(); ++nByte)
            {
                // Gives 5, 18, 31 and so on, cut to 8 bits: index 20 gives 265, stored as 9. As 13
                // is odd, the values repeat only after 256 bytes, so small shifts or gaps in the
                // data show up.
                vecData[nByte] = static_cast<uint8_t>(nByte * 13 + 5);
            }
            const auto pSample = make_sample({-2500, 0x400 | 0x3, 0, vecData, sCase.vecInfo});
            oFeed.Sample(dava::ant::object_ptr<const streaming::ant::ISample>(pSample));
            // A message behind the sample shows that the next one starts correctly after a message
            // sent in two parts.
            oFeed.Trigger();
            oRig.Drain();
            const std::vector<tBytes> vecExpected = {cBytes().U32(2).U32(0).Raw(copy_record(strId, *pSample)).Get(),
                                                     cBytes().U32(3).U32(0).Get()};
            for (const auto& pClient : {pFirst, pSecond})
            {
                // The welcome, then the sample and the trigger.
                const std::vector<tBytes> vecMessages = pClient->Messages();
                ASSERT_EQ(vecMessages.size(), 3u);
                EXPECT_EQ(std::vector<tBytes>(vecMessages.begin() + 1, vecMessages.end()), vecExpected);
                const std::vector<tCall> vecCalls = pClient->Calls();
                // Three calls for the welcome, those of the sample, and three for the trigger: 9
                // for a whole message, 10 for a lent one.
                ASSERT_EQ(vecCalls.size(), 3 + sCase.vecCalls.size() + 3);
                EXPECT_EQ(std::vector<tCall>(vecCalls.begin() + 3, vecCalls.end() - 3), sCase.vecCalls);
            }
            // The sample's buffer is free again: it can be written.
            dava::ant::object_ptr_locked<streaming::ant::ISampleBuffer> pWrite;
            EXPECT_EQ(pSample->WriteLock(pWrite, 0), ERR_NOERROR);
        }
    }
}
