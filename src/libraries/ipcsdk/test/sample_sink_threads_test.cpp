// The IPC sample sink with its transmit thread: messages through both pipes
// of the test kit to a reader in every built-in sample serialization, a
// serializer that fails on a stream pipe, a client that stalls while the
// queue grows past its threshold, and pins written on four threads while
// clients join from another.
#include "sample_sink_test_support.h"

#include "support/log_capture.h"
#include "support/message_pipe.h"
#include "support/receive_loop.h"

#include <vexoipcsdk/ipc_sample_sink/backlog_watch.h>

#include <vexobase/configuration.h>
#include <vexobase/property.h>
#include <vexobase/property_path.h>

#include <vexo_util/core/string.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace
{

using namespace vexoipcsdk_test;
using vexo::ipc::ant::detail::cBacklogWatch;
using vexo_ipc_test::cLatch;
using vexo_ipc_test::cRecordingClient;
using vexo_ipc_test::tBytes;
using vexo_streaming_test::cLogCapture;

// One kind of transport for the serialization test to loop over. It holds a factory and not a
// ready pipe, since each serialization needs a fresh connection whose first message is the
// welcome.
struct tPipeKind
{
    // Goes into the trace of a failed check only.
    const char* strName;
    std::function<vexo_ipc_test::tPipe()> fnMake;
};

const std::vector<tPipeKind> s_vecPipes = {{"in-process", vexo_ipc_test::make_in_process_pipe},
                                           {"socket pair", vexo_ipc_test::make_socket_pair_pipe}};

// Collects, in log order, the entries of exactly Warning level that hold both "ipc_error" and the
// given text. The whole messages come back, so a caller can count them and also check the numbers
// in them.
std::vector<std::string> warnings_with(const cLogCapture& oLog, const std::string& strText)
{
    std::vector<std::string> vecWarnings;
    for (const vexo_streaming_test::tCapturedEntry& sEntry : oLog.Entries())
    {
        if (sEntry.nLevel == vexo_util::log::Warning &&
            sEntry.strMessage.find("ipc_error") != std::string::npos &&
            sEntry.strMessage.find(strText) != std::string::npos)
        {
            vecWarnings.push_back(sEntry.strMessage);
        }
    }
    return vecWarnings;
}

/// One tUInt32 stored big-endian.
const char* const s_strCounterDefinitions =
    "<?xml version=\"1.0\"?>\n<vexo:ddl xmlns:vexo=\"vexo\"><header><language_version>4.00"
    "</language_version><author>a</author><date_creation>20200101</date_creation>"
    "<date_change>20200102</date_change><description>d</description></header><units/>"
    "<datatypes/><enums/><structs><struct name=\"tCounter\" version=\"1\" alignment=\"4\">"
    "<element name=\"n\" type=\"tUInt32\" bytepos=\"0\" arraysize=\"1\" byteorder=\"BE\" "
    "alignment=\"4\"/></struct></structs><streams/></vexo:ddl>";

/// A stream type of @p strMetaType with top-level string properties.
tTypePtr type_with(const char* strMetaType,
                   const std::vector<std::pair<std::string, std::string>>& vecProperties)
{
    // Built as a concrete type because the properties are set through its configuration; callers
    // get it as const. Every value is stored as a string, also those that look like numbers, such
    // as "major" = "1".
    auto pType = dava::ant::make_object_ptr<streaming::hollow::cRezuredeStreamType>(strMetaType);
    for (const auto& oProperty : vecProperties)
    {
        pType->GetConfig().SetProperty(
            base::ant::property<vexo_util::cString>(vexo_util::cString(oProperty.first.c_str()),
                                                    vexo_util::cString(oProperty.second.c_str())));
    }
    return tTypePtr(pType);
}

// A serialization's class id with a stream type to send through it. The media description ids are
// paired with types that carry their definitions and struct name as properties.
struct tSerialization
{
    const char* strId;
    tTypePtr pType;
};

TEST(SampleSinkThreadsTest, MessagesReachAReaderThroughBothPipesInEveryBuiltInSerialization)
{
    const std::vector<tSerialization> vecSerializations = {
        {"sample_copy_serialization.serialization.vexo.cid", plain_type("vexo/default")},
        {"sample_copy_serialization_ns.serialization.vexo.cid", plain_type("vexo/default")},
        {"media_description_sample_serialization.serialization.vexo.cid",
         type_with("vexo/counter",
                   {{"md_definitions", s_strCounterDefinitions}, {"md_struct", "tCounter"}})},
        {"media_description_sample_serialization_ns.serialization.vexo.cid",
         type_with("vexo/counter",
                   {{"md_definitions", s_strCounterDefinitions}, {"md_struct", "tCounter"}})},
        {"vexo.core.media_sample.vexo2_support.serialization.vexo.cid",
         type_with("vexo2/legacy", {{"major", "1"}, {"sub", "0"}, {"flags", "0"}})},
    };
    for (const tPipeKind& sKind : s_vecPipes)
    {
        for (const tSerialization& sSerialization : vecSerializations)
        {
            SCOPED_TRACE(std::string(sKind.strName) + ", " + sSerialization.strId);
            // A new rig for each combination: the pin is stream 0 again and nothing queued for the
            // last reader can reach this one.
            cSinkRig oRig;
            cFeed& oFeed = oRig.Feed("video");
            base::ant::IConfiguration* pConfiguration =
                dava::ant::dava_cast<base::ant::IConfiguration*>(oFeed.Pin().Get());
            ASSERT_NE(pConfiguration, nullptr);
            // Set before the sink runs and before the first type or sample is written, so nothing
            // is sent from this pin under another serialization.
            ASSERT_EQ(base::ant::set_property<vexo_util::cString>(
                          *pConfiguration, "sample_serialization_cid", sSerialization.strId),
                      ERR_NOERROR);
            ASSERT_EQ(oRig.Sink().SetState(tService::State_Running), ERR_NOERROR);

            vexo_ipc_test::tPipe oPipe = sKind.fnMake();
            ASSERT_TRUE(oPipe.pClient && oPipe.pInput);
            // Receiver, reader and loop are declared in this order because each refers to the one
            // before it. Destruction runs in reverse, so the loop, whose callback holds the reader
            // by reference, goes first.
            cNotingReceiver oReceiver;
            vexo::ipc::ant::detail::cMessageReader oReader(oReceiver);
            vexo_ipc_test::cReceiveLoop oLoop(
                "receiver", oPipe.pInput,
                [&oReader](const vexo::dava::ant::IInputStream& oInput)
                { return oReader.ReadMessage(oInput); });
            ASSERT_TRUE(oLoop.Joinable());
            // The client joins before the pin has a type. That is why the welcome shows the stream
            // with "-" and the type must arrive as a message of its own.
            ASSERT_EQ(oRig.Sink().m_oTransport.AddClient(oPipe.pClient), ERR_NOERROR);

            oFeed.Type(sSerialization.pType);
            // The data is four bytes long to fill tCounter, whose single tUInt32 is the whole
            // struct. The same samples then serve the media description types and the plain ones.
            oFeed.Sample(1000, "abcd");
            oFeed.Sample(2000000, "efgh");
            oFeed.Trigger();
            // Five messages give six lines: the welcome yields both "welcome" and the stream's
            // line, then come the type, two samples and the trigger.
            ASSERT_TRUE(oLoop.WaitForMessages(5));
            // A timeout of zero only looks at what has failed up to now; the wait above has
            // already let the five messages through.
            EXPECT_FALSE(oLoop.WaitForFailures(1, std::chrono::milliseconds(0)));
            const std::string strMetaType = meta_type_name(*sSerialization.pType);
            EXPECT_EQ(oReceiver.Lines(),
                      (std::vector<std::string>{"welcome", "stream 0 'video' -",
                                                "type 0 " + strMetaType, "sample 0 1000 abcd",
                                                "sample 0 2000000 efgh", "trigger 0"}));
            ASSERT_EQ(oReceiver.m_vecTypes.size(), 1u);
            // The line for a type shows its name only, so the properties are compared apart, among
            // them the definitions that a media description needs.
            EXPECT_EQ(stream_type_properties(*oReceiver.m_vecTypes[0]),
                      stream_type_properties(*sSerialization.pType));
        }
    }
}

TEST(SampleSinkThreadsTest, AFailingSerializerLeavesNoBytesOnAStreamPipe)
{
    // A stream transport frames nothing: bytes of a half message would be
    // read as the next message.
    cLogCapture oLog;
    cSinkRig oRig;
    // The type is given with the pin, so the welcome already names it and no type message follows.
    // This keeps the count below at three.
    cFeed& oFeed = oRig.Feed("a", plain_type("vexo/default"));
    ASSERT_EQ(oRig.Sink().SetState(tService::State_Running), ERR_NOERROR);
    vexo_ipc_test::tPipe oPipe = vexo_ipc_test::make_socket_pair_pipe();
    ASSERT_TRUE(oPipe.pClient && oPipe.pInput);
    cNotingReceiver oReceiver;
    vexo::ipc::ant::detail::cMessageReader oReader(oReceiver);
    vexo_ipc_test::cReceiveLoop oLoop("receiver", oPipe.pInput,
                                      [&oReader](const vexo::dava::ant::IInputStream& oInput)
                                      { return oReader.ReadMessage(oInput); });
    ASSERT_EQ(oRig.Sink().m_oTransport.AddClient(oPipe.pClient), ERR_NOERROR);

    // Armed after the client has joined, so that it strikes the sample and not the welcome. Writes
    // pass while the message stays within 28 bytes; the one that would exceed them throws and
    // disarms the break, so just one message is hit.
    oRig.Sink().BreakNextMessageAfter(28);
    oFeed.Sample(5000, "lost");
    // The second way to fail: here the serializer itself throws after the sample's head, as there
    // is no buffer to lock. The good sample and the trigger behind it show whether the reader
    // still finds the start of a message.
    oFeed.Sample(sample_without_buffer(6000));
    oFeed.Sample(7000, "next");
    oFeed.Trigger();
    // The welcome, the sample "next" and the trigger; neither failed sample may count as a
    // message.
    ASSERT_TRUE(oLoop.WaitForMessages(3));

    EXPECT_EQ(oReceiver.Lines(), (std::vector<std::string>{"welcome", "stream 0 'a' vexo/default",
                                                           "sample 0 7000 next", "trigger 0"}));
    EXPECT_FALSE(oLoop.WaitForFailures(1, std::chrono::milliseconds(0)));
    // Exactly 28 means that bytes of this message had been written before the throw, so the test
    // does cover a half-built message.
    EXPECT_EQ(oRig.Sink().BrokenAt(), 28u);
    // One warning for each of the two failed samples.
    EXPECT_EQ(warnings_with(oLog, "Error while transmiting items.").size(), 2u);
}

/// A clock that moves only when the test moves it.
class cManualClock
{
public:
    cBacklogWatch::tClock Function()
    {
        return [this] { return std::chrono::nanoseconds(m_nNow.load()); };
    }
    void Advance(std::chrono::nanoseconds tmBy) { m_nNow += tmBy.count(); }

private:
    // Atomic, so that another thread may read the time while the test advances it.
    std::atomic<int64_t> m_nNow{1000};
};

TEST(SampleSinkThreadsTest, AStalledClientIsWarnedAboutAtMostOncePerPeriodAndNothingIsDropped)
{
    cLogCapture oLog;
    cSinkRig oRig;
    cManualClock oClock;
    oRig.Sink().ConfigureBacklogWatch(cBacklogWatch::s_nDefaultThreshold,
                                      cBacklogWatch::s_tmDefaultPeriod, oClock.Function());
    cFeed& oFeed = oRig.Feed("a", plain_type("vexo/default"));
    ASSERT_EQ(oRig.Sink().SetState(tService::State_Running), ERR_NOERROR);

    // Calls 1 to 3 are the welcome; the first message waits in call 4.
    cLatch oLatch;
    auto pClient = dava::ant::make_object_ptr<cRecordingClient>();
    pClient->BlockAtCall(4, oLatch);
    ASSERT_EQ(oRig.Sink().m_oTransport.AddClient(as_client(pClient)), ERR_NOERROR);
    oFeed.Trigger();
    // Waits until the transmit thread has taken this trigger and hangs in the client. From here on
    // nothing leaves the queue, so the item counts below are exact.
    ASSERT_TRUE(pClient->WaitForCall(4));

    const std::string strWarning = "The transmit queue holds";
    // Fills the queue to exactly 100000 items. The warning is for more than the threshold, so none
    // is due yet.
    for (tSize nItem = 0; nItem < cBacklogWatch::s_nDefaultThreshold; ++nItem)
    {
        oFeed.Trigger();
    }
    EXPECT_TRUE(warnings_with(oLog, strWarning).empty());
    oFeed.Trigger();
    // Read without waiting: the transmit thread is stuck, so the warning has to be logged by the
    // time Trigger returns.
    std::vector<std::string> vecWarnings = warnings_with(oLog, strWarning);
    ASSERT_EQ(vecWarnings.size(), 1u);
    EXPECT_NE(vecWarnings[0].find("holds 100001 items, more than 100000"), std::string::npos)
        << vecWarnings[0];
    // Within the period: no second warning.
    oClock.Advance(cBacklogWatch::s_tmDefaultPeriod - std::chrono::nanoseconds(1));
    oFeed.Trigger();
    EXPECT_EQ(warnings_with(oLog, strWarning).size(), 1u);
    // Now exactly one period has passed since the first warning, which is enough for the next. The
    // queue holds 100003 items: 100000 from the loop and one from each of the three triggers after
    // it.
    oClock.Advance(std::chrono::nanoseconds(1));
    oFeed.Trigger();
    vecWarnings = warnings_with(oLog, strWarning);
    ASSERT_EQ(vecWarnings.size(), 2u);
    EXPECT_NE(vecWarnings[1].find("holds 100003 items"), std::string::npos) << vecWarnings[1];
    EXPECT_FALSE(oLog.Contains(vexo_util::log::Info, "the transmit queue has drained"));

    oLatch.Open();
    // One trigger held in the client, 100000 from the loop and three after it make 100004; with
    // the welcome the client must get 100005 messages.
    const tSize nTriggers = 1 + cBacklogWatch::s_nDefaultThreshold + 3;
    ASSERT_TRUE(pClient->WaitForMessages(1 + nTriggers, std::chrono::milliseconds(120000)));
    // Needs a wait of its own, since the last message can reach the client before the sink logs
    // that the queue is empty.
    ASSERT_TRUE(oLog.WaitFor(vexo_util::log::Info, "sink: the transmit queue has drained."));
    EXPECT_EQ(pClient->Messages().size(), 1 + nTriggers);
    // Once only, and no warning while it drained within the period.
    std::size_t nDrained = 0;
    for (const std::string& strLine : oLog.Messages(vexo_util::log::Info))
    {
        nDrained += strLine.find("the transmit queue has drained") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(nDrained, 1u);
    // The clock has stood still since the second warning, so a third would break the limit per
    // period even though the queue is over the threshold when draining starts.
    EXPECT_EQ(warnings_with(oLog, strWarning).size(), 2u);
}

TEST(SampleSinkThreadsTest, PinsOnFourThreadsAndClientsJoiningMeanwhileGetWholeMessagesInOrder)
{
    constexpr int s_nThreads = 4;
    constexpr int s_nSamples = 200;
    cSinkRig oRig;
    std::vector<cFeed*> vecFeeds;
    for (int nThread = 0; nThread < s_nThreads; ++nThread)
    {
        // Pins are requested one after another on this thread, so "pin2" becomes stream 2. The
        // checks below rely on the stream's index being the index of the thread that writes it.
        vecFeeds.push_back(
            &oRig.Feed(("pin" + std::to_string(nThread)).c_str(), plain_type("vexo/default")));
    }
    ASSERT_EQ(oRig.Sink().SetState(tService::State_Running), ERR_NOERROR);
    auto pFirst = dava::ant::make_object_ptr<cRecordingClient>();
    ASSERT_EQ(oRig.Sink().m_oTransport.AddClient(as_client(pFirst)), ERR_NOERROR);

    constexpr std::size_t s_nLater = 20;
    // The welcome and, for each of 4 x 200 rounds, a sample and a trigger: 1601 messages.
    const std::size_t nMessages = 1 + 2 * s_nThreads * s_nSamples;
    std::vector<dava::ant::object_ptr<cRecordingClient>> vecLater;
    std::thread oJoiner(
        [&]
        {
            // As an accept thread: clients join while the pins are written, each
            // after the first client has got a further share of the messages.
            for (std::size_t nLater = 1; nLater <= s_nLater; ++nLater)
            {
                // Spreads the joins over the run: the first waits for 1 * 1600 / 21 = 76 messages,
                // the last for 20 * 1600 / 21 = 1523, so messages are still to come when the last
                // client joins.
                pFirst->WaitForMessages(nLater * (nMessages - 1) / (s_nLater + 1));
                auto pClient = dava::ant::make_object_ptr<cRecordingClient>();
                EXPECT_EQ(oRig.Sink().m_oTransport.AddClient(as_client(pClient)), ERR_NOERROR);
                // Needs no lock: this thread alone touches the vector until it is joined.
                vecLater.push_back(pClient);
            }
        });
    std::vector<std::thread> vecWriters;
    for (int nThread = 0; nThread < s_nThreads; ++nThread)
    {
        vecWriters.emplace_back(
            [&, nThread]
            {
                for (int nSample = 0; nSample < s_nSamples; ++nSample)
                {
                    // Each thread uses its own feed, so no writer is shared; what the threads
                    // share is the sink behind the pins. Time and data encode round and thread,
                    // e.g. "sample 2 5000 s2" for round 5 of thread 2.
                    vecFeeds[nThread]->Sample(nSample * 1000, "s" + std::to_string(nThread));
                    vecFeeds[nThread]->Trigger();
                }
            });
    }
    for (std::thread& oWriter : vecWriters)
    {
        oWriter.join();
    }
    oJoiner.join();
    // The writers being done means only that everything is queued; the transmit thread may still
    // be sending.
    ASSERT_TRUE(pFirst->WaitForMessages(nMessages));
    // Each stream's messages in its own order, all streams interleaved.
    std::vector<int> vecNext(s_nThreads, 0);
    const std::vector<std::string> vecLines = decode(pFirst->Messages());
    // 1 + 4 + 1600 = 1605 lines, as the welcome also gives a line for each stream. A message that
    // failed to decode would add a line at the end, so it would show up here or in the checks
    // below.
    ASSERT_EQ(vecLines.size(), 1 + s_nThreads + 2 * s_nThreads * s_nSamples);
    for (std::size_t nLine = 1 + s_nThreads; nLine < vecLines.size(); ++nLine)
    {
        const std::string& strLine = vecLines[nLine];
        if (strLine.rfind("sample ", 0) == 0)
        {
            // Skips "sample " and reads up to the next blank, which is the stream's index.
            const int nStream = std::stoi(strLine.substr(7));
            // The expected time comes from the stream's own counter, so a sample that is lost,
            // doubled or out of order fails here, whatever the other streams sent in between.
            EXPECT_EQ(strLine, "sample " + std::to_string(nStream) + " " +
                                   std::to_string(vecNext[nStream] * 1000) + " s" +
                                   std::to_string(nStream));
            ++vecNext[nStream];
        }
        else
        {
            EXPECT_EQ(strLine.rfind("trigger ", 0), 0u) << strLine;
        }
    }
    // 200 samples on each stream leave 800 of the 1600 lines, and those must all be triggers.
    EXPECT_EQ(vecNext, std::vector<int>(s_nThreads, s_nSamples));

    // A later client: its welcome first, then whole messages that decode.
    ASSERT_EQ(oRig.Sink().SetState(tService::State_Initialized), ERR_NOERROR);
    // How many messages a later client got depends on when it joined, so only the start and the
    // decoding are checked, not a count.
    for (const auto& pClient : vecLater)
    {
        const std::vector<tBytes> vecMessages = pClient->Messages();
        ASSERT_FALSE(vecMessages.empty());
        const std::vector<std::string> vecDecoded = decode(vecMessages);
        // At least the welcome's own lines: "welcome" and one for each of the four streams.
        ASSERT_GE(vecDecoded.size(), 1u + s_nThreads);
        EXPECT_EQ(vecDecoded[0], "welcome");
        for (const std::string& strLine : vecDecoded)
        {
            // decode reports its problems as lines with these words, and none of the samples' data
            // contains them.
            EXPECT_EQ(strLine.find("failed"), std::string::npos) << strLine;
            EXPECT_EQ(strLine.find("unread"), std::string::npos) << strLine;
        }
    }
}

} // namespace
