// The graph object's inputs and outputs: what a pin creation makes (pin,
// runner, description, pipe, trigger configuration), the processing chain
// with its defaults and refusals, the type check, the pin templates and the
// set-up failures.
#include <vexofiltersdk/graph_object.h>
#include <vexofiltersdk/graph_object_views.h>

#include "support/graph_object_fixture.h"
#include "support/graph_object_probe.h"
#include "support/recording_writer.h"
#include "support/scripted_reader.h"

#include "support/property_reading.h"
#include "support/result_code.h"
#include "support/result_text.h"

#include <vexostreaming3/graph_element_description.h>
#include <vexostreaming3/streamtype.h>

#include <vexobase/property_variable.h>

#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace vexo_filtersdk_test;
using vexo::dava::ant::iobject_ptr;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::filter::ant::ITriggerConfiguration;
using vexo::streaming::ant::cStreamType;
using vexo::streaming::ant::IStreamType;
using vexo::streaming::ant::stream_meta_type_anonymous;
using vexo_streaming_test::code;
using vexo_streaming_test::first_message;
using vexo_streaming_test::stored;
using vexo_streaming_test::tStored;

typedef cGraphObject::ISampleReader ISampleReader;
typedef std::vector<std::string> tCalls;

// Two meta types that differ in nothing but their name and set no properties, so a mismatch
// between them can come only from the meta type itself.
struct stream_meta_type_video
{
    static constexpr const tChar* MetaTypeName = "test/video";
    static tVoid SetProperties(const iobject_ptr<vexo::base::ant::IProperties>&) {}
};

struct stream_meta_type_audio
{
    static constexpr const tChar* MetaTypeName = "test/audio";
    static tVoid SetProperties(const iobject_ptr<vexo::base::ant::IProperties>&) {}
};

// Makes a new object on each call, so two equal types in a test are still two different pointers.
tTypePtr video_type()
{
    return make_object_ptr<cStreamType>(stream_meta_type_video());
}

/// What a set-up call threw: its code and first message.
template <typename CALL>
std::pair<tInt32, std::string> thrown(CALL fnCall)
{
    // Set-up calls report failure by throwing a tResult. An exception of another kind is not
    // caught here and fails the test.
    try
    {
        fnCall();
    }
    catch (const tResult& oResult)
    {
        return {code(oResult), first_message(oResult)};
    }
    // The text tells a call that did not throw from a thrown result, since code 0 alone would say
    // little in a failure message.
    return {0, "nothing thrown"};
}

class GraphObjectPins : public GraphObjectFixture
{
protected:
    // Reads one property by its path as a pair of type name and value text, such as {"tBool",
    // "true"}; a path that does not exist gives {"<missing>", ""}.
    tStored Stored(const char* strPath)
    {
        object_ptr<const vexo::base::ant::IProperties> pProperties;
        // The const reference selects the const GetProperties, which hands out the read-only
        // properties declared above.
        const vexo::base::flash::cConfiguration& oConfiguration = m_oObject;
        oConfiguration.GetProperties(pProperties);
        return stored(*pProperties, strPath);
    }
};

// One call with the data trigger flag set has five effects, checked in turn. The runner's name is
// derived from the pin's: "input" gives "process_input".
TEST_F(GraphObjectPins, ADataTriggeredInputMakesItsRunnerDescriptionPipeAndTrigger)
{
    m_oObject.CreateInputPin<cScriptedReader>("input", nullptr, true, false);

    EXPECT_EQ(pin_names(m_oObject), (tNames{"input"}));
    EXPECT_EQ(runner_names(m_oObject), (tNames{"process_input"}));
    EXPECT_EQ(Stored("#__item_descriptions/process_input/#__description"),
              (tStored{"cString", "Default runner port for the input pin 'input'"}));
    EXPECT_EQ(pipes(m_oObject), (tPipes{{"generated_pipe", "input"}}));
    EXPECT_EQ(sub_items(*find_pin(m_oObject, "input")), (tNames{"process_input"}));
    // The trigger configuration refers to its pin by name, so this string has to match the pin
    // created above.
    EXPECT_EQ(trigger_setting(m_oObject, "process_input", ITriggerConfiguration::DataIn,
                              "data_in_triggered"),
              (tStored{"cString", "input"}));
    EXPECT_EQ(
        trigger_setting(m_oObject, "process_input", ITriggerConfiguration::DataIn, "is_active"),
        (tStored{"tBool", "true"}));

    // Pin and runner are named through the object's name view.
    EXPECT_EQ(full_name(*find_pin(m_oObject, "input")), "g.flt.input");
    EXPECT_EQ(full_name(*find_runner(m_oObject, "process_input")), "g.flt.process_input");
}

// With the trigger flag off, the creation makes a pin but neither runner nor pipe. A separately
// created runner then reaches the input through Process, which calls ProcessInput for it.
TEST_F(GraphObjectPins, AnUntriggeredInputIsProcessedByARunnerOfItsOwn)
{
    auto* pReader = m_oObject.CreateInputPin<cScriptedReader>("input", nullptr, false, false);
    auto* pOut = m_oObject.CreateOutputPin<cRecordingWriter>("out");
    EXPECT_EQ(runner_names(m_oObject), tNames{});
    EXPECT_EQ(pipes(m_oObject), tPipes{});

    // The period is given in nanoseconds and stored in microseconds: 1000000 becomes 1000. The
    // returned pointer is the registered runner itself.
    cGraphObject::IRunner* pTick = m_oObject.CreateRunner(
        "tick", cGraphObject::cTimerTriggerHint(cGraphObject::tNanoSeconds(1000000)), false);
    ASSERT_NE(pTick, nullptr);
    EXPECT_EQ(find_runner(m_oObject, "tick").Get(), pTick);
    EXPECT_EQ(
        trigger_setting(m_oObject, "tick", ITriggerConfiguration::Timer, "timer_period_micro_sec"),
        (tStored{"tInt64", "1000"}));

    // These samples carry no buffer, so the sample callback has to deal with them; handed on to
    // the data level they would fail with ERR_MEMORY.
    m_oObject.m_fnSample = [](ISampleReader*, const cRecordingGraphObject::tSampleArg&)
    { return tResult(); };
    pReader->AddSample(sample_at(1));
    pReader->AddSample(sample_at(2));
    EXPECT_EQ(code(ERR_NOERROR), code(trigger(find_runner(m_oObject, "tick"), 5000)));
    EXPECT_EQ(m_oObject.Calls(),
              (tCalls{"Process tick", "ProcessInput input", "sample input 1", "sample input 2"}));
    // Two samples were processed in one run, and the writer is flushed once for the run, not once
    // per sample.
    EXPECT_EQ(pOut->m_nFlushes, 1);
}

// Each row creates one runner from one hint and names the single trigger kind that must be active,
// plus one setting stored under that kind.
TEST_F(GraphObjectPins, TriggerHintsConfigureTheRunner)
{
    // The "data" row refers to this pin, which must exist before its runner is created. It is made
    // without a trigger so that it adds no pipe or runner of its own.
    m_oObject.CreateInputPin<cScriptedReader>("in", nullptr, false, false);
    typedef cGraphObject::tNanoSeconds tNs;
    const struct
    {
        const char* strRunner;
        // Held through the base type, because CreateRunner takes the hint by base reference and
        // has to find out its kind from the object itself. The rows with 1999 and -1999
        // nanoseconds give 1 and -1 microseconds: the division cuts towards zero.
        std::shared_ptr<cGraphObject::cTriggerHint> pHint;
        ITriggerConfiguration::tKindOfConfiguration eActive; // Thread+1: none
        const char* strSetting;
        tStored sSetting;
    } aCases[] = {
        {"ms",
         std::make_shared<cGraphObject::cTimerTriggerHint>(tNs(1000000)),
         ITriggerConfiguration::Timer,
         "timer_period_micro_sec",
         {"tInt64", "1000"}},
        {"up",
         std::make_shared<cGraphObject::cTimerTriggerHint>(tNs(1999)),
         ITriggerConfiguration::Timer,
         "timer_period_micro_sec",
         {"tInt64", "1"}},
        {"down",
         std::make_shared<cGraphObject::cTimerTriggerHint>(tNs(-1999)),
         ITriggerConfiguration::Timer,
         "timer_period_micro_sec",
         {"tInt64", "-1"}},
        {"loop",
         std::make_shared<cGraphObject::cThreadTriggerHint>(true),
         ITriggerConfiguration::Thread,
         "thread_is_cyclic",
         {"tBool", "true"}},
        {"once",
         std::make_shared<cGraphObject::cThreadTriggerHint>(false),
         ITriggerConfiguration::Thread,
         "thread_is_cyclic",
         {"tBool", "false"}},
        {"data",
         std::make_shared<cGraphObject::cDataTriggerHint>("in"),
         ITriggerConfiguration::DataIn,
         "data_in_triggered",
         {"cString", "in"}},
        {"plain",
         std::make_shared<cGraphObject::cTriggerHint>(),
         static_cast<ITriggerConfiguration::tKindOfConfiguration>(4),
         "data_in_triggered",
         {"<missing>", ""}},
    };
    for (const auto& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strRunner);
        m_oObject.CreateRunner(sCase.strRunner, *sCase.pHint, false);
        // Checks every kind, not just the expected one, so a runner with two active triggers
        // fails. For "plain" the expected kind lies beyond the range and all four must be
        // inactive.
        for (tUInt32 nKind = 0; nKind <= ITriggerConfiguration::Thread; ++nKind)
        {
            const auto eKind = static_cast<ITriggerConfiguration::tKindOfConfiguration>(nKind);
            EXPECT_EQ(trigger_setting(m_oObject, sCase.strRunner, eKind, "is_active"),
                      (tStored{"tBool", eKind == sCase.eActive ? "true" : "false"}))
                << nKind;
        }
        // The "plain" row has no kind of its own to look under, so its setting is looked up under
        // DataIn, where it must be missing.
        const auto eKind = sCase.eActive <= ITriggerConfiguration::Thread
                               ? sCase.eActive
                               : ITriggerConfiguration::DataIn;
        EXPECT_EQ(trigger_setting(m_oObject, sCase.strRunner, eKind, sCase.strSetting),
                  sCase.sSetting);
    }
    // Only the data hint made a pipe: from "in" to "data".
    EXPECT_EQ(pipes(m_oObject), (tPipes{{"generated_pipe", "in"}}));
    // The pipe has a counterpart on the pin: the runner "data" is its sub item, so a trigger at
    // "in" reaches it.
    EXPECT_EQ(sub_items(*find_pin(m_oObject, "in")), (tNames{"data"}));

    // A hint that names an unknown pin throws. The runner is registered before the pin is looked
    // up, so it remains after the failure.
    EXPECT_EQ(
        thrown(
            [&]
            { m_oObject.CreateRunner("lost", cGraphObject::cDataTriggerHint("nowhere"), false); }),
        (std::pair<tInt32, std::string>{code(ERR_NOT_FOUND),
                                        "Unable to find pin with name 'nowhere'"}));
    EXPECT_TRUE(find_runner(m_oObject, "lost")) << "set-up work is not undone";
}

// A plain graph object, named "flt" in "g", that overrides nothing.
class GraphObjectDefaults : public ::testing::Test, protected tGraphObjectSetUp
{
protected:
    GraphObjectDefaults()
    {
        m_oObject.SetParent(m_pGraph->AsParent());
        m_oObject.SetName("flt");
    }

    // The base class itself and not the recording one, so the default processing chain and the
    // default refusals are what runs.
    cGraphObject m_oObject;
};

// The sample passes through the default time and sample levels down to the data level, which
// refuses. That error ends the run before the flush and is reported under the runner's name.
TEST_F(GraphObjectDefaults, WithoutOverrideTheFirstSampleFailsTheRunnerAndNothingIsFlushed)
{
    auto* pReader = m_oObject.CreateInputPin<cScriptedReader>("in", nullptr, true, false);
    auto* pOut = m_oObject.CreateOutputPin<cRecordingWriter>("out");
    // The four bytes matter: a sample without a buffer would fail earlier with ERR_MEMORY and
    // never reach the refusal.
    pReader->AddSample(sample_at(1, 4));
    // The result of the trigger is not looked at; the runner's failure is read from Reported()
    // instead.
    trigger(find_pin(m_oObject, "in"), 1000);

    EXPECT_EQ(Reported(), (tReports{{"g.flt.process_in", code(ERR_NOT_IMPL)}}));
    EXPECT_EQ(pOut->m_nFlushes, 0);

    // Calls the data level directly to get at the message text. The refusal does not depend on the
    // data, so a null pointer with size 0 will do.
    const tResult oRefusal =
        m_oObject.ProcessInput(pReader, cGraphObject::tNanoSeconds(0), nullptr, 0);
    EXPECT_EQ(code(oRefusal), code(ERR_NOT_IMPL));
    EXPECT_STREQ(
        oRefusal.GetDescription(),
        "g.flt: No Process()/ProcessInput() method has been overridden. Either implement one of "
        "these, or disable data-in trigger in your CreateInputPin() calls.");
}

// The type of the last argument picks the overload: input or output pin, binding client or server.
// Each refusal starts with the object's full name, "g.flt".
TEST_F(GraphObjectDefaults, DynamicRequestsAreRefusedNamingTheObject)
{
    object_ptr<vexo::streaming::ant::IInPin> pIn;
    object_ptr<vexo::streaming::ant::IOutPin> pOut;
    object_ptr<vexo::streaming::ant::IBindingClient> pClient;
    object_ptr<vexo::streaming::ant::IBindingServer> pServer;
    const struct
    {
        const char* strCase;
        tResult oResult;
        const char* strMessage;
    } aCases[] = {
        {"input pin", m_oObject.RequestPin("x", tTypePtr(), pIn),
         "g.flt does not support dynamic input pins."},
        {"output pin", m_oObject.RequestPin("x", tTypePtr(), pOut),
         "g.flt does not support dynamic output pins."},
        {"client",
         m_oObject.RequestBindingObject("x", object_ptr<const vexo::streaming::ant::IBindingType>(),
                                        pClient),
         "g.flt does not support dynamic interface binding clients."},
        {"server",
         m_oObject.RequestBindingObject("x", object_ptr<const vexo::streaming::ant::IBindingType>(),
                                        pServer),
         "g.flt does not support dynamic interface binding servers."},
    };
    // The requests have already been made while the table was initialised; the loop only compares
    // their results.
    for (const auto& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strCase);
        EXPECT_EQ(code(sCase.oResult), code(ERR_NOT_SUPPORTED));
        EXPECT_EQ(first_message(sCase.oResult), sCase.strMessage);
    }
    // A refused request must leave the caller's pointer empty.
    EXPECT_FALSE(pIn || pOut || pClient || pServer);
}

TEST_F(GraphObjectPins, SamplesAreProcessedInQueueOrderAndFlushedOnceAfterTheLast)
{
    auto* pReader = m_oObject.CreateInputPin<cScriptedReader>("in", nullptr, true, false);
    std::vector<std::string> vecJournal;
    auto* pOut = m_oObject.CreateOutputPin<cRecordingWriter>("out");
    // The writer notes its writes and flushes in one shared list. That shows their order, which a
    // flush counter alone could not.
    pOut->m_pJournal = &vecJournal;
    m_oObject.m_fnSample = [&](ISampleReader*, const cRecordingGraphObject::tSampleArg& pSample)
    { return pOut->Write(pSample); };
    // All three samples are queued before the single trigger, so one run has to take them all.
    for (tTimeStamp nTime : {1, 2, 3})
    {
        pReader->AddSample(sample_at(nTime));
    }
    trigger(find_pin(m_oObject, "in"), 1000);
    // The flush comes after the last write, so the samples of a run leave together.
    EXPECT_EQ(vecJournal, (tCalls{"out write 1", "out write 2", "out write 3", "out flush"}));
    EXPECT_EQ(m_oObject.Calls(),
              (tCalls{"ProcessInput in", "sample in 1", "sample in 2", "sample in 3"}));
}

// An error from the sample level ends the loop at once and skips the flush, so whatever the run
// had written by then is not sent on by it.
TEST_F(GraphObjectPins, AFailingSampleStopsTheLoopAndTheWritersStayUnflushed)
{
    auto* pReader = m_oObject.CreateInputPin<cScriptedReader>("in", nullptr, true, false);
    auto* pOut = m_oObject.CreateOutputPin<cRecordingWriter>("out");
    // Only the sample with time 2 fails. Samples 1 and 2 are then taken from the reader, and 3 is
    // never read.
    m_oObject.m_fnSample = [](ISampleReader*, const cRecordingGraphObject::tSampleArg& pSample)
    { return pSample->GetTime() == 2 ? tResult(ERR_INVALID_STATE) : tResult(); };
    for (tTimeStamp nTime : {1, 2, 3})
    {
        pReader->AddSample(sample_at(nTime));
    }
    trigger(find_pin(m_oObject, "in"), 1000);
    EXPECT_EQ(m_oObject.Calls(), (tCalls{"ProcessInput in", "sample in 1", "sample in 2"}));
    EXPECT_EQ(pReader->Left(), 1u) << "the third sample stays in the reader";
    EXPECT_EQ(pOut->m_nFlushes, 0);
    // The callback's own error code comes through unchanged, reported under the full name of the
    // runner.
    EXPECT_EQ(Reported(), (tReports{{"g.flt.process_in", code(ERR_INVALID_STATE)}}));
}

// With no sample callback set, the sample level goes on to the data level and passes the locked
// buffer and its size.
TEST_F(GraphObjectPins, TheDataLevelGetsTimeBufferAndSize)
{
    auto* pReader = m_oObject.CreateInputPin<cScriptedReader>("in", nullptr, true, false);
    std::vector<const tVoid*> vecData;
    m_oObject.m_fnData = [&](ISampleReader*, cGraphObject::tNanoSeconds, const tVoid* pData, tSize)
    {
        vecData.push_back(pData);
        return tResult();
    };
    pReader->AddSample(sample_at(7, 16));
    trigger(find_pin(m_oObject, "in"), 1000);
    // The sample time is scaled to nanoseconds on the way down: 7 arrives as 7000, while the
    // sample level above still sees 7.
    EXPECT_EQ(m_oObject.Calls(), (tCalls{"ProcessInput in", "sample in 7", "data in 7000 16"}));
    ASSERT_EQ(vecData.size(), 1u);
    EXPECT_NE(vecData[0], nullptr);

    // A sample without buffer cannot be locked.
    const tResult oResult = m_oObject.ProcessInput(pReader, sample_at(8));
    EXPECT_EQ(code(oResult), code(ERR_MEMORY));
}

// The order of registration decides which error a duplicate gives and what is left behind, so the
// message shows which name was checked first.
TEST_F(GraphObjectPins, DuplicatesAreRefusedWhereTheyAreRegisteredFirst)
{
    m_oObject.CreateInputPin<cScriptedReader>("in", nullptr, true, false);
    // The pin is refused before a runner is attempted, so the message speaks of the pin and the
    // runner list keeps its single entry.
    EXPECT_EQ(
        thrown([&] { m_oObject.CreateInputPin<cScriptedReader>("in", nullptr, true, false); }),
        (std::pair<tInt32, std::string>{code(ERR_RESOURCE_IN_USE),
                                        "There is already a pin with the name 'in' registered."}));
    EXPECT_EQ(runner_names(m_oObject), (tNames{"process_in"}))
        << "the flag form registers the pin first";

    // The callback forms register the runner first.
    m_oObject.CreateInputPinWithCallback<cScriptedReader>(
        "cb", nullptr, [](cGraphObject::tNanoSeconds) { return tResult(); }, false);
    // Here the runner is registered first, so the same mistake is reported as a duplicate runner,
    // and no second pin "cb" appears.
    EXPECT_EQ(thrown(
                  [&]
                  {
                      m_oObject.CreateInputPinWithCallback<cScriptedReader>(
                          "cb", nullptr, [](cGraphObject::tNanoSeconds) { return tResult(); },
                          false);
                  }),
              (std::pair<tInt32, std::string>{
                  code(ERR_RESOURCE_IN_USE),
                  "There is already a runner with the name 'process_cb' registered."}));
    EXPECT_EQ(pin_names(m_oObject), (tNames{"in", "cb"}));

    // An output named like a pin: the writer stays unconnected and no
    // output is added (the forwarding runner gets no pipe to it).
    m_oObject.CreateRunner("fwd", cGraphObject::cTriggerHint(), true);
    // This overload takes the pin's name from the writer. Inputs and outputs share one set of
    // names, so "in" collides with the input pin.
    auto pWriter = std::make_shared<cRecordingWriter>();
    pWriter->SetName("in");
    EXPECT_EQ(thrown([&] { m_oObject.CreateOutputPin(pWriter); }).first, code(ERR_RESOURCE_IN_USE));
    // The failure comes before the writer is connected and before the output is known to
    // forwarding runners, so "fwd" gets no sub item.
    EXPECT_FALSE(pWriter->Pin());
    EXPECT_EQ(sub_items(*find_runner(m_oObject, "fwd")), tNames{});
}

// A reader without a type, with an empty one or with the anonymous one takes the offer. With a
// real meta type it needs an offer of the same one: another gives ERR_INVALID_TYPE, a null pointer
// ERR_INVALID_ARG.
TEST_F(GraphObjectPins, AcceptTypeByTheReadersType)
{
    const struct
    {
        const char* strCase;
        tResult oGetType; // a failure: the reader has no type
        tTypePtr pCurrent;
        tTypePtr pOffered;
        tInt32 nCode;
    } aCases[] = {
        {"no type: anything", ERR_NOT_INITIALIZED, tTypePtr(), video_type(), 0},
        {"no type: also nothing", ERR_NOT_INITIALIZED, tTypePtr(), tTypePtr(), 0},
        {"empty type: anything", ERR_NOERROR, tTypePtr(), tTypePtr(), 0},
        {"anonymous: anything", ERR_NOERROR,
         make_object_ptr<cStreamType>(stream_meta_type_anonymous()), video_type(), 0},
        {"same meta type", ERR_NOERROR, video_type(), video_type(), 0},
        {"other meta type", ERR_NOERROR, video_type(),
         make_object_ptr<cStreamType>(stream_meta_type_audio()), code(ERR_INVALID_TYPE)},
        {"nothing offered", ERR_NOERROR, video_type(), tTypePtr(), code(ERR_INVALID_ARG)},
    };
    for (const auto& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strCase);
        // A new reader for each row, so neither the type nor the scripted result carries over.
        cScriptedReader oReader;
        oReader.m_oGetTypeResult = sCase.oGetType;
        // Where GetType is scripted to fail, the pointer is left empty too, and the failure must
        // count as having no type rather than as an error.
        oReader.m_pType = sCase.pCurrent;
        const tResult oResult = m_oObject.AcceptType(&oReader, sCase.pOffered);
        EXPECT_EQ(code(oResult), sCase.nCode);
        if (sCase.nCode == code(ERR_INVALID_ARG))
        {
            EXPECT_EQ(first_message(oResult), "pCheckedType is nullptr");
        }
    }
}

// The template connects the reader's type check to the object's AcceptType. The queued type is met
// before the sample, and the verdict goes back to the reader.
TEST_F(GraphObjectPins, ReadersMadeByTheTemplatesAskAcceptType)
{
    auto* pReader = m_oObject.CreateInputPin<cScriptedReader>("in", video_type(), true, false);
    m_oObject.m_fnSample = [](ISampleReader*, const cRecordingGraphObject::tSampleArg&)
    { return tResult(); };
    // Refuses although the offered type equals the pin's own, so the verdict can only have come
    // from this override.
    m_oObject.m_fnAccept = [](ISampleReader*, const cRecordingGraphObject::tTypeArg&)
    { return tResult(ERR_INVALID_TYPE); };
    pReader->AddType(video_type());
    pReader->AddSample(sample_at(1));
    trigger(find_pin(m_oObject, "in"), 1000);
    EXPECT_EQ(m_oObject.Calls(), (tCalls{"ProcessInput in", "AcceptType in", "sample in 1"}));
    // The scripted reader just records the refusal, which is why sample 1 is still processed
    // afterwards.
    ASSERT_EQ(pReader->m_vecVerdicts.size(), 1u);
    EXPECT_EQ(code(pReader->m_vecVerdicts[0]), code(ERR_INVALID_TYPE));
}

// Inputs created without a type argument start with the anonymous type, so they take any type at
// first; an output gets a type only if one is passed.
TEST_F(GraphObjectPins, TheTemplatesStartingTypes)
{
    auto* pFirst = m_oObject.CreateInputPin<cScriptedReader>("a", true, false);
    auto* pSecond = m_oObject.CreateInputPin<cScriptedReader>("b", false, false);
    auto* pOut = m_oObject.CreateOutputPin<cRecordingWriter>("out");
    auto* pTyped = m_oObject.CreateOutputPin<cRecordingWriter>("typed", video_type());
    std::string strMeta;
    ASSERT_TRUE(pFirst->m_pType);
    pFirst->m_pType->GetMetaTypeName(vexo::base::ant::vexo_string<std::string>(&strMeta));
    EXPECT_EQ(strMeta, "vexo/anonymous");
    ASSERT_TRUE(pSecond->m_pType);
    // Sharing one type object between pins would let a change made through one pin show up at the
    // other.
    EXPECT_NE(pFirst->m_pType.Get(), pSecond->m_pType.Get()) << "a new type per pin";
    EXPECT_FALSE(pOut->m_pType) << "an output starts without type";
    EXPECT_TRUE(pTyped->m_pType);
    // Inputs and outputs are listed together, in the order of their creation.
    EXPECT_EQ(pin_names(m_oObject), (tNames{"a", "b", "out", "typed"}));
}

TEST_F(GraphObjectPins, AFailingSetTypeFailsTheCreation)
{
    // A reader that refuses every type, built by the template's own steps.
    auto pReader = std::make_shared<cScriptedReader>();
    // Scripts the refusal with a message, to show that the set-up passes on the reader's own code
    // and text and does not replace them.
    pReader->m_oSetTypeResult = tResult(ERR_INVALID_TYPE, "refused", 1, "f", "g");
    EXPECT_EQ(thrown([&] { m_oObject.SetupStreamer(pReader, "in", video_type()); }),
              (std::pair<tInt32, std::string>{code(ERR_INVALID_TYPE), "refused"}));
    std::string strName;
    pReader->GetName(vexo::base::ant::vexo_string<std::string>(&strName));
    EXPECT_EQ(strName, "in") << "named before the type is set";
    // A null reader is refused with ERR_POINTER, so a caller gets an exception and not a crash.
    EXPECT_EQ(
        thrown([&] { m_oObject.CreateInputPin(std::shared_ptr<ISampleReader>(), true, false); })
            .first,
        code(ERR_POINTER));
}

// The three callback types differ in what they receive and how often: the time form runs once per
// trigger, the sample and data forms once per sample until one fails.
TEST_F(GraphObjectPins, TheCallbackForms)
{
    std::vector<std::string> vecSeen;
    auto pTime = std::make_shared<cScriptedReader>();
    pTime->SetName("time");
    // Naming the callback type explicitly selects the overload, as the lambda alone does not say
    // which form is meant. The pin's name comes from the reader.
    m_oObject.CreateInputPin(pTime,
                             cGraphObject::tTimeCallback(
                                 [&](cGraphObject::tNanoSeconds tmTime)
                                 {
                                     vecSeen.push_back("time " + std::to_string(tmTime.nCount));
                                     return tResult();
                                 }),
                             false);
    auto pSamples = std::make_shared<cScriptedReader>();
    pSamples->SetName("samples");
    // The failure at time 2 is there to stop the loop with one sample still queued.
    m_oObject.CreateInputPin(pSamples,
                             cGraphObject::tSampleCallback(
                                 [&](const cRecordingGraphObject::tSampleArg& p)
                                 {
                                     vecSeen.push_back("sample " + std::to_string(p->GetTime()));
                                     return p->GetTime() == 2 ? tResult(ERR_FAILED) : tResult();
                                 }),
                             false);
    auto pData = std::make_shared<cScriptedReader>();
    pData->SetName("data");
    m_oObject.CreateInputPin(pData,
                             cGraphObject::tDataCallback(
                                 [&](cGraphObject::tNanoSeconds tmTime, const tVoid*, tSize nSize)
                                 {
                                     vecSeen.push_back("data " + std::to_string(tmTime.nCount) +
                                                       " " + std::to_string(nSize));
                                     return tResult();
                                 }),
                             false);
    EXPECT_EQ(runner_names(m_oObject), (tNames{"process_time", "process_samples", "process_data"}));
    EXPECT_EQ(pin_names(m_oObject), (tNames{"time", "samples", "data"}));
    EXPECT_EQ(Stored("#__item_descriptions/process_data/#__description"),
              (tStored{"cString", "Default runner port for the input pin 'data'"}));
    EXPECT_EQ(trigger_setting(m_oObject, "process_samples", ITriggerConfiguration::DataIn,
                              "data_in_triggered"),
              (tStored{"cString", "samples"}));

    for (tTimeStamp nTime : {1, 2, 3})
    {
        pSamples->AddSample(sample_at(nTime));
    }
    // The first data sample has an 8 byte buffer and gives "data 4000 8". The second has none, so
    // locking fails before the callback is reached.
    pData->AddSample(sample_at(4, 8));
    pData->AddSample(sample_at(5));
    // The reader "time" holds no samples, yet its callback runs: it gets the trigger time 42 as it
    // is and would have to read for itself.
    trigger(find_pin(m_oObject, "time"), 42);
    trigger(find_pin(m_oObject, "samples"), 0);
    trigger(find_pin(m_oObject, "data"), 0);
    EXPECT_EQ(vecSeen, (tCalls{"time 42", "sample 1", "sample 2", "data 4000 8"}));
    // Sample 3 was never read after the failure at 2. The data reader is empty because sample 5
    // had already been taken when its lock failed.
    EXPECT_EQ(pSamples->Left(), 1u);
    EXPECT_EQ(pData->Left(), 0u);
    EXPECT_EQ(Reported(), (tReports{{"g.flt.process_samples", code(ERR_FAILED)},
                                    {"g.flt.process_data", code(ERR_MEMORY)}}))
        << "a failing callback, a buffer that cannot be locked";
    EXPECT_EQ(m_oObject.Calls(), tCalls{}) << "the callback forms call no processing operation";
}

TEST_F(GraphObjectPins, PropertyVariablesAndDescriptions)
{
    // Registration stores the variable's present value, 7, under the path and ties the two
    // together, so writing 9 to the property changes the variable.
    vexo::base::hollow::property_variable<tUInt32> nLimit = 7;
    m_oObject.RegisterPropertyVariable("limits/max", nLimit);
    EXPECT_EQ(Stored("limits/max"), (tStored{"tUInt32", "7"}));
    object_ptr<vexo::base::ant::IProperties> pProperties;
    // The cast to a non-const reference selects the GetProperties that gives writable properties,
    // unlike the const access in Stored().
    static_cast<vexo::base::flash::cConfiguration&>(m_oObject).GetProperties(pProperties);
    vexo::base::catwo::set_property_by_path<tUInt32>(*pProperties, "limits/max", 9);
    EXPECT_EQ(static_cast<tUInt32>(nLimit), 9u);

    m_oObject.SetDescription("Scales.");
    m_oObject.SetEditor("first", "first.qml");
    // SetEditor replaces rather than appends: the second call overwrites entry 0 and the count
    // stays 1.
    m_oObject.SetEditor("second", "second.qml");
    EXPECT_EQ(Stored("#__description"), (tStored{"cString", "Scales."}));
    EXPECT_EQ(Stored("#__editor_list_count"), (tStored{"tUInt32", "1"}));
    EXPECT_EQ(Stored("#__editor_list_name_0"), (tStored{"cString", "second"}));
    EXPECT_EQ(Stored("#__editor_list_url_0"), (tStored{"cString", "second.qml"}));

    // Entries beyond the count stay stored; only the count tells.
    vexo::filter::flash::cConfigurationHelper oView(m_oObject);
    // Stores three editors first, so the single one set next has leftovers behind it: entry 0
    // becomes "only", the count drops from 3 to 1, and entry 2 still reads "c".
    vexo::streaming::giant::set_editors(oView, {{"a", "a.qml"}, {"b", "b.qml"}, {"c", "c.qml"}});
    m_oObject.SetEditor("only", "only.qml");
    EXPECT_EQ(Stored("#__editor_list_count"), (tStored{"tUInt32", "1"}));
    EXPECT_EQ(Stored("#__editor_list_name_0"), (tStored{"cString", "only"}));
    EXPECT_EQ(Stored("#__editor_list_name_2"), (tStored{"cString", "c"}));
}

} // namespace
