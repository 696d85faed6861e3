// The IPC sample source: its pins, what each message does to them, the
// mapping of time stamps onto stream time, and the reader's refusals as
// the source hands them back, each leaving the source able to read on.
#include "source_test_support.h"

#include <vexoipcsdk/ipc_protocol/message_writer.h>
#include <vexoipcsdk/ipc_sample_source/ipc_sample_source.h>
#include <vexoipcsdk/vexo_file_compatibility/factories.h>
#include <vexoipcsdk/vexo_file_compatibility/stream_type_wrappers.h>

#include <vexo_file/registries.h>

#include <vexostreaming3/rezurede_streamtype.h>

#include <vexobase/configuration.h>

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace vexoipcsdk_test;
using namespace vexo::ipc::ant::detail;
using vexo::dava::ant::IOutputStream;
typedef streaming::ant::IStreamingService tService;

// The welcome names this id for each stream and sample_message() serializes with it, so both sides
// have to use the same constant for the source to decode the samples.
const std::string s_strCopyNs = "sample_copy_serialization_ns.serialization.vexo.cid";

/// The message's first text (before the first place it passed).
std::string first_text(const tResult& nResult)
{
    // A null description is read as "". Without the marker find() gives npos and substr() keeps
    // the whole text; "no channel [File: ..." is cut to "no channel".
    const std::string strText = nResult.GetDescription() != nullptr ? nResult.GetDescription() : "";
    return strText.substr(0, strText.find(" [File: "));
}

/// A welcome of streams of the copy serialization (nanoseconds), each with
/// the meta type given, or none for "".
Bytes welcome(const std::vector<std::pair<std::string, std::string>>& vecStreams)
{
    // The position in the list is the index that later messages use: for {{"b", ...}, {"a", ...}}
    // index 0 addresses "b" and index 1 addresses "a", whatever the order in which the pins were
    // requested.
    std::vector<tWelcomeStream> vecWelcome;
    for (const auto& oStream : vecStreams)
    {
        vecWelcome.push_back({oStream.first, s_strCopyNs,
                              oStream.second.empty() ? dava::ant::object_ptr<const streaming::ant::IStreamType>()
                                                     : stream_type(oStream.second.c_str())});
    }
    return message_of([&](IOutputStream& o) { return write_welcome_message(o, vecWelcome); });
}

Bytes type_message(uint32_t nIndex, const char* strMetaType)
{
    // The temporary stream type lives until the end of the return statement, so the reference into
    // it holds while the message is written.
    return message_of([&](IOutputStream& o) { return write_stream_type_message(o, nIndex, *stream_type(strMetaType)); });
}

/// A sample of the copy serialization (nanoseconds) with its time and its
/// bytes as text.
Bytes sample_message(uint32_t nIndex, int64_t nTimeNs, const std::string& strData)
{
    auto pSerializer = vexo::vexo_file_compatibility::get_factories<vexo_file::SampleSerializerFactories,
                                                                    vexo_file::SampleSerializerFactory>()
                           .build(s_strCopyNs);
    // The serializer gets a fixed type here, independent of the type that the welcome or a type
    // message announced for the stream.
    pSerializer->setStreamType(vexo::vexo_file_compatibility::cPropertyStreamTypeWriteWrapper(*stream_type("vexo/default")));
    const auto pSample = make_sample({nTimeNs, 0, 0, Bytes(strData.begin(), strData.end()), {}});
    return message_of([&](IOutputStream& o) { return write_sample_message(o, nIndex, *pSerializer, *pSample); });
}

Bytes trigger_message(uint32_t nIndex)
{
    return message_of([&](IOutputStream& o) { return write_trigger_message(o, nIndex); });
}

// Takes the bytes by value, so the caller's message stays whole. nLess must not exceed the size,
// since the unsigned subtraction would wrap round and resize() would throw.
Bytes cut_tail(Bytes vecBytes, size_t nLess)
{
    vecBytes.resize(vecBytes.size() - nLess);
    return vecBytes;
}

// Works at any point of a case: the tests call it before a welcome, between welcome and sample,
// and between two samples, to tell apart what takes effect at once and what waits for the next
// welcome.
tResult set_synchronize(cIPCSampleSource& oSource, bool bOn)
{
    return vexo::base::ant::set_property<tBool>(oSource, "synchronize_timestamps", bOn);
}

/// What a case works on.
struct tEnv
{
    // Only a reference, so the runtime has to outlive this object; run_case() declares it first.
    // The members are destroyed in reverse order, which takes the probes away before the source is
    // released.
    cSyncClockRuntime& oRuntime;
    dava::ant::object_ptr<cIPCSampleSource> pSource;
    std::map<std::string, std::unique_ptr<cPinProbe>> mapProbes;

    // Connecting a name a second time replaces its probe, and what the old one recorded is lost.
    // Actions that look into mapProbes must name a connected pin, because operator[] would
    // otherwise add a null pointer.
    void Connect(const std::string& strPin)
    {
        mapProbes[strPin].reset(new cPinProbe(*pSource, strPin.c_str()));
    }
};

/// A message with the code and first text it must end with, or an action.
struct tStep
{
    // Ignored when fnAction is set; run_case() then runs the action and feeds nothing.
    Bytes vecMessage;
    std::function<void(tEnv&)> fnAction;
    // Compared for every message; 0 stands for success. The text below is compared only when it is
    // not empty.
    tErrorCode::error_code_type nCode = 0;
    std::string strText;
};

// The message must be accepted: code 0, and no text to compare.
tStep msg(Bytes vecMessage)
{
    return {std::move(vecMessage), nullptr, 0, ""};
}
// The message must fail with this code; an empty text leaves the description unchecked.
tStep refused(Bytes vecMessage, tErrorCode::error_code_type nCode, std::string strText)
{
    return {std::move(vecMessage), nullptr, nCode, std::move(strText)};
}
// An ASSERT inside the action leaves only the action, so the remaining steps of the case still
// run.
tStep act(std::function<void(tEnv&)> fnAction)
{
    return {{}, std::move(fnAction), 0, ""};
}

// The cases fill this by position, so a member that is moved or inserted shifts the values of
// every row.
struct tSourceCase
{
    const char* strName;
    // Without the clock, time stamps reach the pins as they were sent; run_case() sets the stream
    // time in both settings.
    bool bClock;
    /// Pins requested with their initial meta type ("" for none).
    std::vector<std::pair<std::string, std::string>> vecPins;
    /// The pins connected to probes before the source streams.
    std::vector<std::string> vecConnected;
    // Run strictly in order on one source, so each step sees the stream table, types and clock
    // that the steps before it left.
    std::vector<tStep> vecSteps;
    /// What reached each probe.
    std::map<std::string, std::vector<std::string>> mapLines;
    /// The triggers each probe saw.
    std::map<std::string, size_t> mapTriggers;
    // May be null. It runs after the probes were compared and before the source is shut down, so
    // it can still look at the running source and the clock's channels.
    std::function<void(tEnv&)> fnCheck;
};

// Builds a fresh runtime and source for the case, brings the source to Running, plays the steps
// and then compares what the probes recorded. A failing ASSERT leaves only this function, so the
// caller's loop goes on with the next case.
void run_case(const tSourceCase& sCase)
{
    SCOPED_TRACE(sCase.strName);
    cSyncClockRuntime oRuntime(sCase.bClock);
    // The reference that the first mapped samples show: 5000000 ns, until an action moves the
    // clock.
    oRuntime.Clock().SetStreamTime(tNanoSeconds(5000000));
    tEnv oEnv{oRuntime, dava::ant::make_object_ptr<cIPCSampleSource>(), {}};
    oEnv.pSource->SetName("ipc_source");
    // Pins come first, because a request is refused with ERR_INVALID_STATE once the source is
    // running. An empty meta type is passed on as a null type.
    for (const auto& oPin : sCase.vecPins)
    {
        ASSERT_EQ(request_pin(*oEnv.pSource, oPin.first.c_str(),
                              oPin.second.empty() ? dava::ant::object_ptr<const streaming::ant::IStreamType>()
                                                  : stream_type(oPin.second.c_str())),
                  ERR_NOERROR);
    }
    for (const std::string& strPin : sCase.vecConnected)
    {
        oEnv.Connect(strPin);
    }
    // The probes are connected by now, so they see the initial type of their pin as the first
    // line.
    ASSERT_EQ(oEnv.pSource->SetState(tService::State_Running), ERR_NOERROR);
    for (size_t nStep = 0; nStep < sCase.vecSteps.size(); ++nStep)
    {
        SCOPED_TRACE("step " + std::to_string(nStep));
        const tStep& sStep = sCase.vecSteps[nStep];
        if (sStep.fnAction)
        {
            sStep.fnAction(oEnv);
            continue;
        }
        // One message per call, so the single result belongs to this step and a refusal can't be
        // mixed up with the message after it.
        const tResult nResult = feed(*oEnv.pSource, {sStep.vecMessage})[0];
        EXPECT_EQ(nResult.GetErrorCode().value, sStep.nCode) << nResult.GetDescription();
        if (!sStep.strText.empty())
        {
            EXPECT_EQ(first_text(nResult), sStep.strText);
        }
    }
    // Goes over the probes and not over the expectations: a connected pin without an entry in
    // mapLines must have received nothing, while an entry for a pin that was never connected is
    // not looked at. Probes connected by an action are included.
    for (const auto& oProbe : oEnv.mapProbes)
    {
        SCOPED_TRACE("pin " + oProbe.first);
        const auto itLines = sCase.mapLines.find(oProbe.first);
        EXPECT_EQ(oProbe.second->Lines(),
                  itLines != sCase.mapLines.end() ? itLines->second : std::vector<std::string>());
        const auto itTriggers = sCase.mapTriggers.find(oProbe.first);
        // A pin missing from mapTriggers must have seen no trigger.
        EXPECT_EQ(oProbe.second->TriggerTimes().size(),
                  itTriggers != sCase.mapTriggers.end() ? itTriggers->second : 0u);
    }
    if (sCase.fnCheck)
    {
        sCase.fnCheck(oEnv);
    }
    oEnv.pSource->SetState(tService::State_Shutdown);
}

// Gives "-" when the pin is not found or holds no type, so a comparison with a real meta type
// fails with a readable value.
std::string meta_type_of_pin(tEnv& oEnv, const char* strPin)
{
    dava::ant::object_ptr<streaming::ant::IPin> pPin;
    dava::ant::object_ptr<const streaming::ant::IStreamType> pType;
    // The order matters: pPin is used only after the search succeeded and gave a pin.
    if (oEnv.pSource->FindPin(strPin, pPin).IsFailed() || !pPin || pPin->GetType(pType).IsFailed() || !pType)
    {
        return "-";
    }
    return meta_type_name(*pType);
}

// In the first case the welcome lists "b" before "a", so sample_message(1, 1000, "x") belongs to
// "a" although "a" was requested first. The triggers 1, 1 and 0 then give "a" two and "b" one. The
// probes see samples only after a trigger, which is why each case ends its samples with one.
TEST(IPCSampleSourceTest, MessagesReachThePinsOfTheirStreams)
{
    const std::vector<tSourceCase> vecCases = {
        {"types, samples and triggers reach the pin of the stream's name; the sample is written, not sent",
         true,
         {{"a", ""}, {"b", ""}},
         {"a", "b"},
         {act([](tEnv& o) { ASSERT_EQ(set_synchronize(*o.pSource, false), ERR_NOERROR); }),
          msg(welcome({{"b", "vexo/b"}, {"a", "vexo/a"}})), msg(sample_message(1, 1000, "x")),
          msg(sample_message(0, 2000, "y")),
          // Nothing has reached the readers before the trigger.
          act([](tEnv& o) { EXPECT_EQ(o.mapProbes["a"]->Lines(), std::vector<std::string>()); }),
          msg(trigger_message(1)), msg(type_message(1, "vexo/a2")), msg(trigger_message(1)),
          msg(trigger_message(0))},
         {{"a", {"type vexo/a", "sample 1000 x", "type vexo/a2"}}, {"b", {"type vexo/b", "sample 2000 y"}}},
         {{"a", 2}, {"b", 1}},
         nullptr},
        {"a stream announced without a type keeps the pin's requested type until message 1",
         false,
         {{"a", "vexo/requested"}},
         {"a"},
         {msg(welcome({{"a", ""}})), msg(type_message(0, "vexo/sent")), msg(sample_message(0, 1000, "x")),
          msg(trigger_message(0))},
         {{"a", {"type vexo/requested", "type vexo/sent", "sample 1000 x"}}},
         {{"a", 1}},
         nullptr},
        {"a type that arrives before the pin streams becomes its initial type",
         false,
         {{"a", "vexo/requested"}},
         {},
         {msg(welcome({{"a", "vexo/welcome"}})),
          act([](tEnv& o) { EXPECT_EQ(meta_type_of_pin(o, "a"), "vexo/welcome"); }), msg(type_message(0, "vexo/later")),
          act([](tEnv& o) {
              // The pin has no connection yet, so the second type also replaces its initial type
              // instead of travelling as a change.
              EXPECT_EQ(meta_type_of_pin(o, "a"), "vexo/later");
              // The probe is connected outside Running. No new welcome follows, yet the next
              // sample for index 0 is accepted: the stream table outlasts the change to
              // Initialized and back.
              ASSERT_EQ(o.pSource->SetState(tService::State_Initialized), ERR_NOERROR);
              o.Connect("a");
              ASSERT_EQ(o.pSource->SetState(tService::State_Running), ERR_NOERROR);
          }),
          msg(sample_message(0, 1000, "x")), msg(trigger_message(0))},
         {{"a", {"type vexo/later", "sample 1000 x"}}},
         {{"a", 1}},
         nullptr},
        {"a stream without a pin: its samples are decoded and dropped, its triggers and types reach no pin",
         true,
         {{"a", ""}},
         {"a"},
         {msg(welcome({{"z", "vexo/z"}, {"a", "vexo/a"}})), msg(sample_message(0, 1000, "x")),
          msg(type_message(0, "vexo/z2")), msg(trigger_message(0))},
         {{"a", {}}},
         {},
         [](tEnv& o) {
             // Its time was still mapped.
             const auto vecChannels = o.oRuntime.Clock().Channels();
             // One channel for each announced stream, including "z", for which no pin was
             // requested.
             ASSERT_EQ(vecChannels.size(), 2u);
             // Index 0 is "z". The pair holds the reference, which is the stream time of 5000000,
             // and then the sample's own time stamp of 1000.
             EXPECT_EQ(vecChannels[0]->Calls(), (std::vector<std::pair<int64_t, int64_t>>{{5000000, 1000}}));
         }},
        {"a trigger of a pin runs its stream at the current stream time",
         true,
         {{"a", ""}},
         {"a"},
         {msg(welcome({{"a", "vexo/a"}})), act([](tEnv& o) { o.oRuntime.Clock().SetStreamTime(tNanoSeconds(7000000)); }),
          msg(trigger_message(0))},
         {{"a", {"type vexo/a"}}},
         {{"a", 1}},
         [](tEnv& o) { EXPECT_EQ(o.mapProbes["a"]->TriggerTimes(), std::vector<int64_t>{7000000}); }},
        {"a second welcome with fewer streams shrinks the table and looks the writers up again",
         false,
         {{"a", ""}, {"b", ""}},
         {"a", "b"},
         {msg(welcome({{"a", "vexo/a"}, {"b", "vexo/b"}})), msg(welcome({{"b", "vexo/b2"}})),
          msg(sample_message(0, 1000, "x")), msg(trigger_message(0)),
          refused(sample_message(1, 2000, "y"), ERR_OUT_OF_RANGE.error_code,
                  "Received message 2 for stream 1, but the last welcome message announced 1 streams")},
         // Nothing triggered "a".
         {{"a", {}}, {"b", {"type vexo/b", "type vexo/b2", "sample 1000 x"}}},
         {{"b", 1}},
         nullptr},
    };
    // The cases share nothing, since run_case() makes a new runtime and source for each, so rows
    // can be added or reordered freely.
    for (const tSourceCase& sCase : vecCases)
    {
        run_case(sCase);
    }
}

// The mapped times expected here are the reference plus twice the time stamp: 5000000 + 2 * 1000 =
// 5002000 and 6000000 + 2 * 3000 = 6006000. A time that was not mapped therefore can't be mistaken
// for one that was. Channels are made while a welcome is read, so switching the property on needs
// another welcome, whereas switching it off works from the next sample.
TEST(IPCSampleSourceTest, TimeStampsAreMappedOntoStreamTimeWhileTheyShouldBe)
{
    const std::vector<tSourceCase> vecCases = {
        {"with a clock: each stream has a channel; the reference is the stream time at the sample",
         true,
         {{"a", ""}},
         {"a"},
         {msg(welcome({{"a", "vexo/a"}, {"b", "vexo/b"}})), msg(sample_message(0, 1000, "x")),
          act([](tEnv& o) { o.oRuntime.Clock().SetStreamTime(tNanoSeconds(6000000)); }),
          msg(sample_message(0, 3000, "y")), msg(trigger_message(0))},
         {{"a", {"type vexo/a", "sample 5002000 x", "sample 6006000 y"}}},
         {{"a", 1}},
         [](tEnv& o) {
             const auto vecChannels = o.oRuntime.Clock().Channels();
             // "b" has no pin and receives no sample, but its channel was made with the welcome
             // all the same.
             ASSERT_EQ(vecChannels.size(), 2u);
             // Each sample takes its own reference: the clock was moved to 6000000 between the
             // two, and the second call shows it.
             EXPECT_EQ(vecChannels[0]->Calls(),
                       (std::vector<std::pair<int64_t, int64_t>>{{5000000, 1000}, {6000000, 3000}}));
             EXPECT_TRUE(vecChannels[1]->Calls().empty());
         }},
        {"without a clock service times stay as sent",
         false,
         {{"a", ""}},
         {"a"},
         {msg(welcome({{"a", "vexo/a"}})), msg(sample_message(0, 1000, "x")), msg(trigger_message(0))},
         {{"a", {"type vexo/a", "sample 1000 x"}}},
         {{"a", 1}},
         nullptr},
        {"switched off, the mapping stops at once",
         true,
         {{"a", ""}},
         {"a"},
         {msg(welcome({{"a", "vexo/a"}})), msg(sample_message(0, 1000, "x")),
          act([](tEnv& o) { ASSERT_EQ(set_synchronize(*o.pSource, false), ERR_NOERROR); }),
          msg(sample_message(0, 2000, "y")), msg(trigger_message(0))},
         {{"a", {"type vexo/a", "sample 5002000 x", "sample 2000 y"}}},
         {{"a", 1}},
         nullptr},
        {"switched on after the welcome, times stay as sent until the next welcome",
         true,
         {{"a", ""}},
         {"a"},
         {act([](tEnv& o) { ASSERT_EQ(set_synchronize(*o.pSource, false), ERR_NOERROR); }),
          msg(welcome({{"a", "vexo/a"}})),
          act([](tEnv& o) { ASSERT_EQ(set_synchronize(*o.pSource, true), ERR_NOERROR); }),
          msg(sample_message(0, 1000, "x")), msg(welcome({{"a", "vexo/a"}})), msg(sample_message(0, 2000, "y")),
          msg(trigger_message(0))},
         {{"a", {"type vexo/a", "sample 1000 x", "type vexo/a", "sample 5004000 y"}}},
         {{"a", 1}},
         [](tEnv& o) { EXPECT_EQ(o.oRuntime.Clock().Channels().size(), 1u); }},
        {"a refused channel fails the welcome; the streams before it stay",
         true,
         {{"a", ""}, {"b", ""}},
         {"a", "b"},
         {act([](tEnv& o) { o.oRuntime.Clock().Refuse(tResult(ERR_NOT_SUPPORTED, "no channel", __LINE__, __FILE__, "test"), 1); }),
          refused(welcome({{"a", "vexo/a"}, {"b", "vexo/b"}}), ERR_NOT_SUPPORTED.error_code, "no channel"),
          msg(sample_message(0, 1000, "x")), msg(trigger_message(0)),
          refused(trigger_message(1), ERR_OUT_OF_RANGE.error_code,
                  "Received message 3 for stream 1, but the last welcome message announced 1 streams")},
         // The second stream's type went to its stream, which nothing triggered.
         {{"a", {"type vexo/a", "sample 5002000 x"}}, {"b", {}}},
         {{"a", 1}},
         nullptr},
    };
    // Each case starts with a clock at 5000000 and without channels, so the sizes and calls
    // compared above come from its own messages only.
    for (const tSourceCase& sCase : vecCases)
    {
        run_case(sCase);
    }
}

/// Bytes whose every read moves the clock on by 1000 ns.
class cClockMovingInput : public vexo_ipc_test::cByteInputStream
{
public:
    cClockMovingInput(Bytes vecBytes, cSyncClock& oClock)
        : vexo_ipc_test::cByteInputStream(std::move(vecBytes)), m_oClock(oClock)
    {
    }
    // Moves the clock before it reads, so that the number of reads made so far can be told from
    // the stream time: after n reads it stands n * 1000 ns above the start.
    tResult Read(tVoid* pBuffer, tSize szSize, tSize* pRead) const override
    {
        m_oClock.SetStreamTime(tNanoSeconds(m_oClock.GetStreamTimeNs().nCount + 1000));
        return vexo_ipc_test::cByteInputStream::Read(pBuffer, szSize, pRead);
    }

private:
    // A reference, which lets the const Read() move the clock; the clock has to outlive the
    // stream.
    cSyncClock& m_oClock;
};

TEST(IPCSampleSourceTest, TheReferenceIsTheStreamTimeBeforeAnythingOfTheSampleIsRead)
{
    cSyncClockRuntime oRuntime;
    oRuntime.Clock().SetStreamTime(tNanoSeconds(5000000));
    auto pSource = dava::ant::make_object_ptr<cIPCSampleSource>();
    // The welcome goes through an ordinary input, so the clock still stands at 5000000 when the
    // sample's message begins.
    ASSERT_TRUE(all_ok(feed(*pSource, {welcome({{"a", "vexo/a"}})})));
    // Starting at 5000000, the read of the message id gives 5001000. Had the source taken the
    // reference after reading the stream index or the sample as well, at least one more read would
    // show as 5002000 or above.
    auto pInput = dava::ant::make_object_ptr<cClockMovingInput>(sample_message(0, 1000, "x"), oRuntime.Clock());
    ASSERT_EQ(pSource->ReadMessage(*pInput), ERR_NOERROR);
    const auto vecChannels = oRuntime.Clock().Channels();
    ASSERT_EQ(vecChannels.size(), 1u);
    // One read so far: the message id.
    EXPECT_EQ(vecChannels[0]->Calls(), (std::vector<std::pair<int64_t, int64_t>>{{5001000, 1000}}));
}

TEST(IPCSampleSourceTest, ThePropertyIsRegisteredWithItsDefaultAndDescription)
{
    cSyncClockRuntime oRuntime;
    auto pSource = dava::ant::make_object_ptr<cIPCSampleSource>();
    // The fallback is false, so true can only come from the property that the source registered
    // itself.
    EXPECT_TRUE(vexo::base::catwo::get_property_by_path<tBool>(*pSource, "synchronize_timestamps", false));
    // The fallback is an empty string here, so a missing description can't pass.
    EXPECT_EQ(std::string(vexo::base::catwo::get_property_by_path<vexo_util::cString>(
                              *pSource, "synchronize_timestamps/#__description", vexo_util::cString())
                              .GetPtr()),
              "If enabled, the current Streamtime will be set to the received Sample.");
}

TEST(IPCSampleSourceTest, PinsAreMadeOnRequestBeforeStreaming)
{
    // No clock, so the times 1000 and 2000 below arrive as they were sent.
    cSyncClockRuntime oRuntime(false);
    auto pSource = dava::ant::make_object_ptr<cIPCSampleSource>();
    pSource->SetName("ipc_source");
    dava::ant::object_ptr<streaming::ant::IOutPin> pFirst;
    ASSERT_EQ(pSource->RequestPin("a", stream_type("vexo/first"), pFirst), ERR_NOERROR);
    ASSERT_TRUE(pFirst);
    std::string strName;
    pFirst->GetName(vexo::base::ant::vexo_string<std::string>(&strName));
    EXPECT_EQ(strName, "a");
    // The full name joins the name given by SetName() and the pin's name with a dot.
    EXPECT_STREQ(streaming::ant::get_named_graph_object_full_name(*pFirst).GetPtr(), "ipc_source.a");

    struct tRefusal
    {
        const char* strCase;
        const char* strName;
        // Entered before the request is made, and kept afterwards, so each row starts in the state
        // that the row before it left.
        tService::tStreamingState eState;
        tErrorCode::error_code_type nCode;
    };
    const std::vector<tRefusal> vecRefusals = {
        {"a name still registered", "a", tService::State_Shutdown, ERR_RESOURCE_IN_USE.error_code},
        {"no name", nullptr, tService::State_Shutdown, ERR_POINTER.error_code},
        {"while streaming", "b", tService::State_Running, ERR_INVALID_STATE.error_code},
    };
    for (const tRefusal& sRefusal : vecRefusals)
    {
        SCOPED_TRACE(sRefusal.strCase);
        ASSERT_EQ(pSource->SetState(sRefusal.eState), ERR_NOERROR);
        // A new pointer in each round, so a pin from an earlier request can't hide that a refused
        // one gives none.
        dava::ant::object_ptr<streaming::ant::IOutPin> pPin;
        const tResult nResult = pSource->RequestPin(sRefusal.strName, stream_type("vexo/second"), pPin);
        EXPECT_EQ(nResult.GetErrorCode().value, sRefusal.nCode) << nResult.GetDescription();
        EXPECT_FALSE(pPin);
        dava::ant::object_enum<streaming::ant::IPin> lstPins;
        ASSERT_EQ(pSource->GetPins(lstPins), ERR_NOERROR);
        // A refusal leaves the list of pins as it was, with only "a" in it.
        EXPECT_EQ(std::distance(lstPins.begin(), lstPins.end()), 1);
    }

    // The first pin and its writer stay in use.
    ASSERT_EQ(pSource->SetState(tService::State_Initialized), ERR_NOERROR);
    {
        // The block ends the probe's life before the source is shut down and the name is requested
        // again.
        cPinProbe oProbe(*pSource, "a");
        ASSERT_EQ(pSource->SetState(tService::State_Running), ERR_NOERROR);
        // The welcome carries no type, so the type line shows the one from the first request and
        // not "vexo/second" of the refused ones.
        EXPECT_TRUE(all_ok(feed(*pSource, {welcome({{"a", ""}}), sample_message(0, 1000, "x"), trigger_message(0)})));
        EXPECT_EQ(oProbe.Lines(), (std::vector<std::string>{"type vexo/first", "sample 1000 x"}));
        ASSERT_EQ(pSource->SetState(tService::State_Initialized), ERR_NOERROR);
    }

    // Once its pins are gone, a name may be requested again; the new writer
    // serves from the next welcome on.
    ASSERT_EQ(pSource->SetState(tService::State_Shutdown), ERR_NOERROR);
    // The name is free because the source has gone from Initialized down to Shutdown. In the first
    // refusal above it had never left Shutdown, and there the name was still taken.
    dava::ant::object_ptr<streaming::ant::IOutPin> pAgain;
    ASSERT_EQ(pSource->RequestPin("a", stream_type("vexo/again"), pAgain), ERR_NOERROR);
    ASSERT_EQ(pSource->SetState(tService::State_Initialized), ERR_NOERROR);
    cPinProbe oProbe(*pSource, "a");
    ASSERT_EQ(pSource->SetState(tService::State_Running), ERR_NOERROR);
    // The welcome is what looks up the writer by name, so it has to come before the sample for the
    // new pin to receive it.
    EXPECT_TRUE(all_ok(feed(*pSource, {welcome({{"a", ""}}), sample_message(0, 2000, "y"), trigger_message(0)})));
    EXPECT_EQ(oProbe.Lines(), (std::vector<std::string>{"type vexo/again", "sample 2000 y"}));
    ASSERT_EQ(pSource->SetState(tService::State_Initialized), ERR_NOERROR);
}

TEST(IPCSampleSourceTest, TheSourceAnswersItsInterfaces)
{
    auto pSource = dava::ant::make_object_ptr<cIPCSampleSource>();
    for (const char* strIid :
         {"class_info.ant.dava.vexo.iid", "object.ant.dava.vexo.iid", "configuration.ant.base.vexo.iid",
          "sample_streaming_source.ant.streaming.vexo.iid", "namedgraphobject.ant.streaming.vexo.iid",
          "data_binding.ant.streaming.vexo.iid", "streaming_source.ant.streaming.vexo.iid",
          "streaming_service.ant.streaming.vexo.iid", "dynamic_data_binding.ant.streaming.vexo.iid",
          "interface_binding.ant.streaming.vexo.iid"})
    {
        SCOPED_TRACE(strIid);
        // Set to null for each id, so a pointer from the previous one can't satisfy the check.
        tVoid* pFace = nullptr;
        // The question is asked through the service interface, so each of the other interfaces has
        // to be reachable from there.
        streaming::ant::IStreamingService* pService = pSource.Get();
        EXPECT_EQ(pService->GetInterface(strIid, pFace), ERR_NOERROR);
        EXPECT_NE(pFace, nullptr);
    }
}

/// A writer whose ChangeType answers what the test says and which notes
/// SetType.
class cAnsweringWriter : public streaming::flash::cSampleWriter
{
public:
    explicit cAnsweringWriter(tResult nAnswer) : m_nAnswer(nAnswer) {}
    // Doesn't pass the type on to the base class, so the writer's type can change through
    // SetType() alone.
    tResult ChangeType(const dava::ant::iobject_ptr<const streaming::ant::IStreamType>&) override { return m_nAnswer; }
    tResult SetType(const dava::ant::iobject_ptr<const streaming::ant::IStreamType>& pType) override
    {
        // Counts the call and still forwards it, so that GetType() afterwards shows the type that
        // was really set.
        ++m_nSetTypes;
        return streaming::flash::cSampleWriter::SetType(pType);
    }
    int m_nSetTypes = 0;

private:
    tResult m_nAnswer;
};

// ERR_INVALID_STATE is the one failure that change_type() turns into success, by setting the
// initial type instead. ERR_MEMORY comes back unchanged and the type is left alone, so a refusal
// by the stream is not hidden.
TEST(IPCSampleSourceTest, ChangeTypeFallsBackToTheInitialTypeOnlyWhileNotStreaming)
{
    struct tCase
    {
        const char* strCase;
        tResult nAnswer;
        tErrorCode::error_code_type nCode;
        int nSetTypes;
    };
    for (const tCase& sCase : std::vector<tCase>{{"streaming", ERR_NOERROR, 0, 0},
                                                 {"not streaming yet", ERR_INVALID_STATE, 0, 1},
                                                 {"the stream refuses", ERR_MEMORY, ERR_MEMORY.error_code, 0}})
    {
        SCOPED_TRACE(sCase.strCase);
        cAnsweringWriter oWriter(sCase.nAnswer);
        const auto pType = stream_type("vexo/t");
        EXPECT_EQ(change_type(oWriter, pType).GetErrorCode().value, sCase.nCode);
        EXPECT_EQ(oWriter.m_nSetTypes, sCase.nSetTypes);
        dava::ant::object_ptr<const streaming::ant::IStreamType> pHeld;
        oWriter.GetType(pHeld);
        // Compares the objects and not their contents: the writer holds exactly the given type
        // when the fallback ran, and otherwise does not.
        EXPECT_EQ(pHeld.Get() == pType.Get(), sCase.nSetTypes == 1);
    }
}

/// A description whose property path the read wrapper refuses.
Bytes deep_type_message()
{
    // A path with n slashes has n + 1 levels, so these 100000 give the 100001 that the expected
    // text names.
    const std::string strText = "<?xml version=\"1.0\"?><stream xmlns=\"vexo/xsd/stream_description\" name=\"\" "
                                "meta_type=\"vexo/deep\"><property name=\"" +
                                std::string(100000, '/') + "\" type=\"cString\">v</property></stream>";
    // Message id 1 and stream index 0, followed by the description as raw text, so no stream type
    // object has to hold the path.
    return cBytes().U32(1).U32(0).FileText(strText);
}

// Each refusal gets a source of its own with one stream "a" at index 0. The refused message is
// followed by a sample and a trigger, which show whether the stream table survived, and then by a
// welcome, which must work in both cases.
TEST(IPCSampleSourceTest, RefusedMessagesFailWithTheirTextsAndTheSourceReadsOn)
{
    struct tRefusal
    {
        const char* strCase;
        Bytes vecMessage;
        tErrorCode::error_code_type nCode;
        // Empty where only the presence of some description is checked and not its wording.
        std::string strText;
        /// The streams left for the next messages.
        bool bTableKept;
    };
    // The two refused welcomes cost the source its table; the other messages leave it alone. The
    // short index consists of the four bytes of id 3 and only one of the four bytes of the index.
    const std::vector<tRefusal> vecRefusals = {
        {"an unknown id", cBytes().U32(9), ERR_UNKNOWN_FORMAT.error_code, "Received unsupported message: 9", true},
        {"protocol version 2 empties the table", cBytes().U32(0).U32(2).U32(0), ERR_INVALID_VERSION.error_code,
         "Invalid IPC protocol version 0x00000002", false},
        {"a read that comes short", cut_tail(sample_message(0, 1000, "x"), 1), ERR_FAILED.error_code, "", true},
        {"an index that comes short", Bytes{3, 0, 0, 0, 0}, ERR_END_OF_FILE.error_code, "", true},
        {"a class id without a deserializer", cBytes().U32(0).U32(1).U32(1).Text("a").Text("no.such.cid").U8(0),
         ERR_FAILED.error_code, "no sample deserializer factory for 'no.such.cid' available", false},
        {"a description that does not parse", cBytes().U32(1).U32(0).FileText("<stream"), ERR_FAILED.error_code, "",
         true},
        {"a property path of 100001 levels", deep_type_message(), ERR_FAILED.error_code,
         "property path of 100001 levels exceeds 1024", true},
        {"an index beyond the table", trigger_message(1), ERR_OUT_OF_RANGE.error_code,
         "Received message 3 for stream 1, but the last welcome message announced 1 streams", true},
    };
    for (const tRefusal& sRefusal : vecRefusals)
    {
        SCOPED_TRACE(sRefusal.strCase);
        cSyncClockRuntime oRuntime(false);
        auto pSource = dava::ant::make_object_ptr<cIPCSampleSource>();
        ASSERT_EQ(request_pin(*pSource, "a"), ERR_NOERROR);
        cPinProbe oProbe(*pSource, "a");
        ASSERT_EQ(pSource->SetState(tService::State_Running), ERR_NOERROR);
        // Fills the table with exactly one stream, which makes index 1 the first one out of range.
        ASSERT_TRUE(all_ok(feed(*pSource, {welcome({{"a", "vexo/a"}})})));

        const tResult nResult = feed(*pSource, {sRefusal.vecMessage})[0];
        EXPECT_EQ(nResult.GetErrorCode().value, sRefusal.nCode) << nResult.GetDescription();
        // Has to be an ASSERT, because the next line builds a std::string from the pointer.
        ASSERT_NE(nResult.GetDescription(), nullptr);
        EXPECT_NE(std::string(nResult.GetDescription()), "");
        if (!sRefusal.strText.empty())
        {
            EXPECT_EQ(first_text(nResult), sRefusal.strText);
        }
        // The connection goes on with the next message.
        const std::vector<tResult> vecNext = feed(*pSource, {sample_message(0, 2000, "y"), trigger_message(0)});
        if (sRefusal.bTableKept)
        {
            EXPECT_TRUE(all_ok(vecNext));
            // Nothing of the refused message got through: neither the cut sample "x" nor a type
            // from the refused descriptions shows up between the two lines.
            EXPECT_EQ(oProbe.Lines(), (std::vector<std::string>{"type vexo/a", "sample 2000 y"}));
        }
        else
        {
            // Index 0 is beyond the table now, as the failed welcome left no stream in it.
            EXPECT_EQ(vecNext[0].GetErrorCode().value, ERR_OUT_OF_RANGE.error_code);
        }
        // A valid welcome is enough to recover; neither the pin nor its connection has to be made
        // again.
        EXPECT_TRUE(all_ok(feed(*pSource, {welcome({{"a", "vexo/b"}}), trigger_message(0)})));
        pSource->SetState(tService::State_Initialized);
    }
}

// The source has no pins and was never started, and the messages are answered by their index
// alone. The last one is put together by hand with id 4.
TEST(IPCSampleSourceTest, MessagesBeforeAnyWelcomeAreOutOfRange)
{
    cSyncClockRuntime oRuntime(false);
    auto pSource = dava::ant::make_object_ptr<cIPCSampleSource>();
    for (const Bytes& vecMessage :
         {type_message(0, "vexo/a"), sample_message(0, 1, "x"), trigger_message(0),
          Bytes(cBytes().U32(4).U32(0).Text("vexo.core.media_type").U32(1).U32(2).U32(3).U8(0))})
    {
        const tResult nResult = feed(*pSource, {vecMessage})[0];
        EXPECT_EQ(nResult.GetErrorCode().value, ERR_OUT_OF_RANGE.error_code);
        // The id is written with its low byte first, so for these small ids the first byte is the
        // id itself: 1, 2, 3 and 4.
        EXPECT_EQ(first_text(nResult), "Received message " + std::to_string(vecMessage[0]) +
                                           " for stream 0, but the last welcome message announced 0 streams");
    }
}

} // namespace
