// Triggers of the graph object: data-in and data-out pipes, forwarding to
// every output, timer and thread records, dynamic requests, pin
// activation, and what stays sound when names are patterns or the object
// goes while its pins and runners are held elsewhere.
#include <vexofiltersdk/graph_object.h>

#include "support/graph_object_fixture.h"
#include "support/graph_object_probe.h"
#include "support/recording_writer.h"
#include "support/scripted_reader.h"

#include "support/call_journal.h"
#include "support/journal_pins.h"
#include "support/recording_trigger_item.h"
#include "support/recording_binding_objects.h"
#include "support/result_code.h"
#include "support/result_text.h"

#include <vexostreaming3/pin_flash.h>
#include <vexostreaming3/runner.h>

#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace vexo_filtersdk_test;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::filter::ant::ITriggerConfiguration;
using vexo::streaming::ant::IInPin;
using vexo::streaming::ant::IOutPin;
using vexo_streaming_test::code;
using vexo_streaming_test::first_message;
using vexo_streaming_test::tStored;

typedef std::vector<std::string> tCalls;

// Adds nothing to the base fixture; the name groups the tests that share its m_oObject, whose full
// names begin with "g.flt".
class GraphObjectTriggers : public GraphObjectFixture
{
};

// The order of creation is the point here: two outputs exist when the forwarding runner is made
// and a third follows, and the runner must end up wired to all three.
TEST_F(GraphObjectTriggers, AForwardingRunnerTriggersEveryOutputWhicheverCameFirst)
{
    m_oObject.CreateOutputPin<cRecordingWriter>("a");
    m_oObject.CreateOutputPin<cRecordingWriter>("b");
    // The third argument asks for forwarding to the outputs. Runners made with false, as in the
    // tests below, get no such pipes by themselves.
    cGraphObject::IRunner* pRunner =
        m_oObject.CreateRunner("r", cGraphObject::cTriggerHint(), true);
    // Comes after the runner, so the pipe to "c" and the longer trigger record can only be added
    // while this output is created, not by CreateRunner.
    m_oObject.CreateOutputPin<cRecordingWriter>("c");

    // There is one pipe for each output, so the same source "r" appears three times; it is not one
    // pipe with three items.
    EXPECT_EQ(pipes(m_oObject),
              (tPipes{{"generated_pipe", "r"}, {"generated_pipe", "r"}, {"generated_pipe", "r"}}));
    EXPECT_EQ(sub_items(*pRunner), (tNames{"a", "b", "c"}));
    // The outputs are kept as one comma-separated string in order of creation, and a later output
    // extends it: "a, b" has become "a, b, c".
    EXPECT_EQ(trigger_setting(m_oObject, "r", ITriggerConfiguration::DataOut, "data_out_trigger"),
              (tStored{"cString", "a, b, c"}));
    EXPECT_EQ(trigger_setting(m_oObject, "r", ITriggerConfiguration::DataOut, "is_active"),
              (tStored{"tBool", "true"}));

    // A data-in runner that forwards, made after the outputs.
    m_oObject.CreateInputPin<cScriptedReader>("in", nullptr, true, true);
    // The default data-in runner is named "process_" plus the name of its pin, which is how the
    // test gets hold of it.
    EXPECT_EQ(sub_items(*find_runner(m_oObject, "process_in")), (tNames{"a", "b", "c"}));
}

// One trigger has to run the runner's own step first and then the outputs in order of creation.
// The runner and the items below the pins write to the same journal, which makes that order
// visible.
TEST_F(GraphObjectTriggers, ARunOfTheRunnerRunsTheOutputsAfterIt)
{
    // An item below each output pin shows what runs after the runner.
    vexo_streaming_test::cRunJournal oJournal;
    auto* pA = m_oObject.CreateOutputPin<cRecordingWriter>("a");
    auto* pB = m_oObject.CreateOutputPin<cRecordingWriter>("b");
    // The lambda refers to the local oJournal, while m_oObject belongs to the fixture and outlives
    // the test body, so nothing may make the object process once the body has ended.
    m_oObject.m_fnProcess = [&](cGraphObject::tNanoSeconds tmTime, cGraphObject::IRunner* pRunner)
    {
        oJournal.Add({"process " + name_of(*pRunner), tmTime.nCount, true, 0});
        return tResult();
    };
    m_oObject.CreateRunner("r", cGraphObject::cTriggerHint(), true);
    // Pin and item are kept in pairs so that the loop at the end can take each item off the pin it
    // was registered with.
    std::vector<std::pair<object_ptr<vexo::streaming::ant::IPin>,
                          object_ptr<vexo::streaming::ant::ITriggerPipeItem>>>
        vecBelow;
    for (const char* strPin : {"a", "b"})
    {
        const object_ptr<vexo::streaming::ant::ITriggerPipeItem> pItem(
            vexo_streaming_test::make_recording_item_ns((std::string(strPin) + " below").c_str(),
                                                        &oJournal));
        vecBelow.emplace_back(find_pin(m_oObject, strPin), pItem);
        vecBelow.back().first->RegisterSubItem(pItem,
                                               vexo::streaming::ant::ITriggerPipeSource::Normal);
    }
    EXPECT_EQ(code(ERR_NOERROR), code(trigger(find_runner(m_oObject, "r"), 9)));
    // The run passes from "r" through its pipe to "a" and the item below it, and only then to "b".
    // A runner that forwarded before its own step would put "process r" last.
    EXPECT_EQ(oJournal.Names(), (tCalls{"process r", "a below", "b below"}));
    // One run of the runner flushes each writer exactly once.
    EXPECT_EQ(pA->m_nFlushes, 1);
    EXPECT_EQ(pB->m_nFlushes, 1);
    // The items write to the local oJournal, but the pins live on in the fixture's object. Taking
    // the items off ends that link before the journal goes.
    for (const auto& sBelow : vecBelow)
    {
        sBelow.first->UnregisterSubItem(sBelow.second);
    }
}

// The steps build on each other on one object: two good wirings, six failures that must leave
// these untouched, then a timer and a thread trigger. A wiring added in between changes the pipe
// counts checked later.
TEST_F(GraphObjectTriggers, ConfigureTriggersAndTheirFailures)
{
    m_oObject.CreateInputPin<cScriptedReader>("in", nullptr, false, false);
    m_oObject.CreateOutputPin<cRecordingWriter>("out");
    // Without forwarding "r" starts with no pipe to "out", so the two pipes found below come from
    // the two Configure calls alone.
    m_oObject.CreateRunner("r", cGraphObject::cTriggerHint(), false);

    EXPECT_EQ(code(ERR_NOERROR), code(m_oObject.ConfigureDataInTrigger("r", "in")));
    EXPECT_EQ(code(ERR_NOERROR), code(m_oObject.ConfigureDataOutTrigger("r", "out")));
    // The direction decides which side owns the pipe: a data-in pipe starts at the pin and holds
    // the runner, a data-out pipe starts at the runner and holds the pin. Hence the sources "in"
    // and "r".
    EXPECT_EQ(sub_items(*find_pin(m_oObject, "in")), (tNames{"r"}));
    EXPECT_EQ(sub_items(*find_runner(m_oObject, "r")), (tNames{"out"}));
    EXPECT_EQ(pipes(m_oObject), (tPipes{{"generated_pipe", "in"}, {"generated_pipe", "r"}}));

    // The calls under test are made while this array is initialised, so all six have run, in the
    // order listed, before the loop compares the first result.
    const struct
    {
        const char* strCase;
        tResult oResult;
        tInt32 nCode;
        const char* strMessage;
    } aFailures[] = {
        {"data in from an output", m_oObject.ConfigureDataInTrigger("r", "out"),
         code(ERR_NO_INTERFACE),
         "Object does not implement interface 'inpin.ant.streaming.vexo.iid'."},
        {"data out to an input", m_oObject.ConfigureDataOutTrigger("r", "in"),
         code(ERR_NO_INTERFACE),
         "Object does not implement interface 'outpin.ant.streaming.vexo'."},
        {"no such pin", m_oObject.ConfigureDataInTrigger("r", "none"), code(ERR_NOT_FOUND),
         "Unable to find pin with name 'none'"},
        {"no such runner", m_oObject.ConfigureDataInTrigger("none", "in"), code(ERR_NOT_FOUND),
         "Unable to find runner with name 'none'"},
        {"timer of no runner", m_oObject.ConfigureTimerTrigger("none", 5), code(ERR_NOT_FOUND),
         "Unable to find runner with name 'none'"},
        {"thread of no runner", m_oObject.ConfigureThreadTrigger("none", true), code(ERR_NOT_FOUND),
         "Unable to find runner with name 'none'"},
    };
    for (const auto& sCase : aFailures)
    {
        SCOPED_TRACE(sCase.strCase);
        EXPECT_EQ(code(sCase.oResult), sCase.nCode);
        EXPECT_EQ(first_message(sCase.oResult), sCase.strMessage);
    }
    EXPECT_EQ(pipes(m_oObject).size(), 2u) << "no pipe made by a failure";
    // Two of the failed calls were data-in triggers for this same runner, with "out" and "none".
    // The record must still read "in" alone.
    EXPECT_EQ(trigger_setting(m_oObject, "r", ITriggerConfiguration::DataIn, "data_in_triggered"),
              (tStored{"cString", "in"}))
        << "nothing recorded by a failure";

    // The period is stored as given, 250 under a key in microseconds, with no conversion to the
    // nanoseconds used for trigger times.
    EXPECT_EQ(code(ERR_NOERROR), code(m_oObject.ConfigureTimerTrigger("r", 250)));
    EXPECT_EQ(
        trigger_setting(m_oObject, "r", ITriggerConfiguration::Timer, "timer_period_micro_sec"),
        (tStored{"tInt64", "250"}));
    // The false passed here does not switch the trigger off: the thread record reads active
    // afterwards. The timer record set just before turns inactive, so the later of the two calls
    // replaces the earlier.
    EXPECT_EQ(code(ERR_NOERROR), code(m_oObject.ConfigureThreadTrigger("r", false)));
    EXPECT_EQ(trigger_setting(m_oObject, "r", ITriggerConfiguration::Thread, "is_active"),
              (tStored{"tBool", "true"}));
    EXPECT_EQ(trigger_setting(m_oObject, "r", ITriggerConfiguration::Timer, "is_active"),
              (tStored{"tBool", "false"}));
    EXPECT_EQ(pipes(m_oObject).size(), 2u) << "timers and threads are only recorded";
}

// Covers three ways to register: a runnable under a name, the same call through a base class
// reference, and a ready-made runner object that brings its own name.
TEST_F(GraphObjectTriggers, RunnersRegisteredFromRunnablesAndPlainRunners)
{
    // Notes the times it is run with. The check below reads vecTimes from this very object, so the
    // registered runner calls it and not a copy, and it must stay alive as long as that runner can
    // be triggered.
    struct tRunnable : vexo::base::ant::IRunnable
    {
        virtual ~tRunnable() = default;
        tResult Run(tTimeStamp tmTime, tActivationType, const tVoid*, tSize) override
        {
            vecTimes.push_back(tmTime);
            return ERR_NOERROR;
        }
        std::vector<tTimeStamp> vecTimes;
    } oRunnable;
    EXPECT_EQ(code(ERR_NOERROR), code(m_oObject.RegisterRunner("older", oRunnable)));
    trigger(find_runner(m_oObject, "older"), 3000);
    // Triggers carry nanoseconds while Run gets a tTimeStamp in microseconds, so 3000 arrives as
    // 3000 / 1000 = 3.
    EXPECT_EQ(oRunnable.vecTimes, (std::vector<tTimeStamp>{3}));
    EXPECT_TRUE(trigger_configuration(find_runner(m_oObject, "older"))) << "a configurable runner";
    EXPECT_EQ(full_name(*find_runner(m_oObject, "older")), "g.flt.older");

    // Through the runtime behaviour base the override is reached too.
    vexo::streaming::ant::cRuntimeBehaviour& oBehaviour = m_oObject;
    // "older" is taken by the registration above. That it is refused shows that the call through
    // the base reference sees the same runners as the direct one.
    const tResult oTaken = oBehaviour.RegisterRunner("older", oRunnable);
    EXPECT_EQ(code(oTaken), code(ERR_RESOURCE_IN_USE));
    EXPECT_EQ(first_message(oTaken), "There is already a runner with the name 'older' registered.");

    // A plain runner records nothing but still gets its pipe.
    m_oObject.CreateInputPin<cScriptedReader>("in", nullptr, false, false);
    object_ptr<cGraphObject::IRunner> pPlain(
        make_object_ptr<vexo::streaming::flash::cRunner>("plain"));
    EXPECT_EQ(code(ERR_NOERROR), code(m_oObject.RegisterRunner(pPlain)));
    // "in" was made without default processing and so has no "process_in" below it, which leaves
    // "plain" as its single item.
    EXPECT_EQ(code(ERR_NOERROR), code(m_oObject.ConfigureDataInTrigger("plain", "in")));
    EXPECT_EQ(sub_items(*find_pin(m_oObject, "in")), (tNames{"plain"}));
    EXPECT_EQ(full_name(*pPlain), "g.flt.plain");
}

/// Makes the requested pin or binding object, as a dynamic filter does.
class cDynamicObject : public cRecordingGraphObject
{
public:
    // The result of the base version is dropped; the call reports success whether the pin was
    // there before or is made now.
    tResult RequestDynamicInputPin(const tChar* strName, const tTypeArg& pType) override
    {
        cRecordingGraphObject::RequestDynamicInputPin(strName, pType);
        // A name that find_pin already resolves gets no second pin. Without this check a request
        // for an existing pin would try to create it again.
        if (!find_pin(*this, strName))
        {
            CreateInputPin<cScriptedReader>(strName, pType, true, false);
        }
        return ERR_NOERROR;
    }
    // The requested type is not used, and the writer is made from the name alone. As for inputs, a
    // pin that is already there counts as success.
    tResult RequestDynamicOutputPin(const tChar* strName, const tTypeArg&) override
    {
        if (!find_pin(*this, strName))
        {
            CreateOutputPin<cRecordingWriter>(strName);
        }
        return ERR_NOERROR;
    }
    // Unlike the pin requests, this does not look for an existing object first: each call
    // registers a new client, ignores the binding type and returns the result of the registration.
    tResult RequestDynamicInterfaceClient(
        const tChar* strName,
        const vexo::dava::ant::iobject_ptr<const vexo::streaming::ant::IBindingType>&) override
    {
        return RegisterBindingObject(object_ptr<vexo::streaming::ant::IBindingClient>(
            make_object_ptr<vexo_streaming_test::cRecordingBindingClient>(strName, "x.iid",
                                                                          m_pJournal)));
    }

    vexo_streaming_test::tCallJournal m_pJournal =
        std::make_shared<vexo_streaming_test::cCallJournal>();
};

// The object starts with no pins or clients, so whatever is handed out here must have been made by
// the overrides during the request.
TEST(GraphObjectRequests, RequestedPinsAndBindingObjectsAreHandedOut)
{
    cDynamicObject oObject;
    object_ptr<IInPin> pIn;
    EXPECT_EQ(code(ERR_NOERROR), code(oObject.RequestPin("dyn", tTypePtr(), pIn)));
    ASSERT_TRUE(pIn);
    EXPECT_EQ(name_of(*pIn), "dyn");
    // The override creates the pin with default processing, so the runner shows that the pin came
    // through it.
    EXPECT_EQ(runner_names(oObject), (tNames{"process_dyn"}));

    object_ptr<IOutPin> pOut;
    EXPECT_EQ(code(ERR_NOERROR), code(oObject.RequestPin("o", tTypePtr(), pOut)));
    ASSERT_TRUE(pOut);
    EXPECT_EQ(name_of(*pOut), "o");

    // The pin is found by its name, and must be of the wanted direction.
    object_ptr<IOutPin> pWrongDirection;
    // An input named "dyn" exists, so the name is found and the direction is what fails:
    // ERR_NO_INTERFACE, not ERR_NOT_FOUND.
    EXPECT_EQ(code(oObject.RequestPin("dyn", tTypePtr(), pWrongDirection)), code(ERR_NO_INTERFACE));

    object_ptr<vexo::streaming::ant::IBindingClient> pClient;
    EXPECT_EQ(code(ERR_NOERROR),
              code(oObject.RequestBindingObject(
                  "cli", object_ptr<const vexo::streaming::ant::IBindingType>(), pClient)));
    ASSERT_TRUE(pClient);
    EXPECT_EQ(name_of(*pClient), "cli");
}

// Names are looked up exactly first: a pin whose name is no pattern of
// itself, or that another name's pattern matches, is still the one found.
TEST(GraphObjectNames, ExactNamesComeBeforePatterns)
{
    cDynamicObject oObject;
    // "a+" as a pattern matches "aa", not itself; "a(" does not compile.
    EXPECT_NO_THROW(oObject.CreateInputPin<cScriptedReader>("a+", nullptr, true, false));
    // With default processing on, creating the pin also wires it to a runner by name, so a lookup
    // that first compiled the name as a pattern would already fail here.
    EXPECT_NO_THROW(oObject.CreateInputPin<cScriptedReader>("a(", nullptr, true, false));
    // The runner's name has the same trouble as the pin's: as a pattern "process_a+" matches
    // "process_aa" but not itself. It has nothing below it because forwarding is off.
    EXPECT_EQ(sub_items(*find_runner(oObject, "process_a+")), tNames{});
    // This is the trap: of the pins made here, "aa" is the one that "a+" matches as a pattern, so
    // a lookup by pattern alone would wire "r" to it.
    oObject.CreateInputPin<cScriptedReader>("aa", nullptr, false, false);
    oObject.CreateRunner("r", cGraphObject::cTriggerHint(), false);

    EXPECT_EQ(code(ERR_NOERROR), code(oObject.ConfigureDataInTrigger("r", "a+")));
    tNames vecBelowAa;
    vexo::dava::ant::object_enum<vexo::streaming::ant::IPin> lstPins;
    oObject.GetPins(lstPins);
    // Goes through the pins and compares their names directly, so the check does not rest on the
    // lookup it is meant to test.
    for (const auto& pPin : lstPins)
    {
        if (name_of(*pPin) == "aa")
        {
            vecBelowAa = sub_items(*pPin);
        }
        if (name_of(*pPin) == "a+")
        {
            EXPECT_EQ(sub_items(*pPin), (tNames{"process_a+", "r"}));
        }
    }
    EXPECT_EQ(vecBelowAa, tNames{}) << "not wired to the pin the pattern matches";

    object_ptr<IInPin> pRequested;
    EXPECT_EQ(code(ERR_NOERROR), code(oObject.RequestPin("a+", tTypePtr(), pRequested)));
    ASSERT_TRUE(pRequested);
    EXPECT_EQ(name_of(*pRequested), "a+");

    // The pattern still serves where no name is equal.
    object_ptr<IInPin> pByPattern;
    // As a pattern "a." matches "a+", "a(" and "aa". The order of creation decides, which gives
    // "a+".
    EXPECT_EQ(code(ERR_NOERROR), code(oObject.RequestPin("a.", tTypePtr(), pByPattern)));
    EXPECT_EQ(name_of(*pByPattern), "a+") << "the first pin the pattern matches";
}

// A pin and a runner are both called "x". The first argument of ConfigureDataInTrigger names a
// runner, so the pin "x", though created earlier, must not be wired in its place.
TEST(GraphObjectNames, APinNamedLikeTheRunnerDoesNotTakeItsPlace)
{
    cRecordingGraphObject oObject;
    oObject.CreateInputPin<cScriptedReader>("in", nullptr, false, false);
    oObject.CreateInputPin<cScriptedReader>("x", nullptr, false, false);
    cGraphObject::IRunner* pRunner = oObject.CreateRunner("x", cGraphObject::cTriggerHint(), false);
    EXPECT_EQ(code(ERR_NOERROR), code(oObject.ConfigureDataInTrigger("x", "in")));

    // sub_items would show "x" in either case, so the item itself is fetched, cast to a runner and
    // compared by address.
    vexo::dava::ant::object_enum<const vexo::streaming::ant::ITriggerPipeItem> lstBelow;
    find_pin(oObject, "in")->GetSubItems(lstBelow);
    ASSERT_EQ(lstBelow.GetSize(), 1u);
    EXPECT_EQ(
        vexo::dava::ant::dava_cast<const vexo::streaming::ant::IRunner*>(lstBelow.begin()->Get()),
        pRunner)
        << "the runner, not the pin of its name";
}

// The exact-first rule again, now for servers: "s+" matches "ss" as a pattern, yet the request
// must return the server named "s+".
TEST(GraphObjectNames, BindingObjectsExactlyFirst)
{
    // Accepts every server request: the servers are there already.
    class cAccepting : public cRecordingGraphObject
    {
    public:
        // Registers nothing and reports success, so the outcome of a request rests on the lookup
        // among the registered servers.
        tResult RequestDynamicInterfaceServer(
            const tChar*,
            const vexo::dava::ant::iobject_ptr<const vexo::streaming::ant::IBindingType>&) override
        {
            return ERR_NOERROR;
        }
    } oObject;
    auto pJournal = std::make_shared<vexo_streaming_test::cCallJournal>();
    // "s+" first: as a pattern "ss" does not match it, so both register.
    for (const char* strName : {"s+", "ss"})
    {
        ASSERT_EQ(
            code(ERR_NOERROR),
            code(oObject.RegisterBindingObject(object_ptr<vexo::streaming::ant::IBindingServer>(
                make_object_ptr<vexo_streaming_test::cRecordingBindingServer>(strName, "x.iid",
                                                                              pJournal)))));
    }
    object_ptr<vexo::streaming::ant::IBindingServer> pServer;
    EXPECT_EQ(code(ERR_NOERROR),
              code(oObject.RequestBindingObject(
                  "s+", object_ptr<const vexo::streaming::ant::IBindingType>(), pServer)));
    ASSERT_TRUE(pServer);
    EXPECT_EQ(name_of(*pServer), "s+");
    // The override accepts this name too, so the failure and its message come from the lookup and
    // not from the dynamic request.
    const tResult oMissing = oObject.RequestBindingObject(
        "none", object_ptr<const vexo::streaming::ant::IBindingType>(), pServer);
    EXPECT_EQ(code(oMissing), code(ERR_NOT_FOUND));
    EXPECT_EQ(first_message(oMissing), "Could not find binding object none");
}

TEST_F(GraphObjectTriggers, ActivatePinsStopsAtARefusingPinAndReturnsItsFailure)
{
    m_oObject.CreateInputPin<cScriptedReader>("first", nullptr, false, false);
    auto pJournal = std::make_shared<vexo_streaming_test::cCallJournal>();
    auto pRefusing = make_object_ptr<vexo_streaming_test::cJournalInPin>("refusing", pJournal);
    // The code and the text are both checked on the result of ActivatePins, which therefore has to
    // pass this failure on and not replace it with one of its own.
    pRefusing->RefuseActivation(tResult(ERR_INVALID_STATE, "not now", 1, "f", "g"));
    ASSERT_EQ(code(ERR_NOERROR), code(m_oObject.RegisterPin(object_ptr<IInPin>(pRefusing))));
    m_oObject.CreateInputPin<cScriptedReader>("last", nullptr, false, false);
    const tResult oResult = m_oObject.ActivatePins();
    EXPECT_EQ(code(oResult), code(ERR_INVALID_STATE));
    EXPECT_EQ(first_message(oResult), "not now");
    // The pin that refused is set inactive as well, so a pin must cope with SetInactive after a
    // SetActive that failed.
    EXPECT_EQ(pJournal->Calls(), (tCalls{"refusing.SetActive", "refusing.SetInactive"}))
        << "the pins after it are not activated, all are deactivated again";
}

// A pin and a runner held elsewhere (a stream's sub-items, an active
// runner) outlive their element: their full names must not reach into it.
TEST_F(GraphObjectTriggers, PinsAndRunnersOutlivingTheirElementLoseTheirParent)
{
    // Declared outside the block so that these references keep the pin and the runner alive when
    // oElement is destroyed at its end.
    object_ptr<vexo::streaming::ant::IPin> pPin;
    object_ptr<cGraphObject::IRunner> pRunner;
    {
        cRecordingGraphObject oElement("gone");
        oElement.SetParent(m_pGraph->AsParent());
        oElement.CreateInputPin<cScriptedReader>("in", nullptr, true, false);
        pPin = find_pin(oElement, "in");
        pRunner = find_runner(oElement, "process_in");
        // The name is put together from the graph, the element and the pin. This is the value to
        // compare with once the element is gone.
        EXPECT_EQ(full_name(*pPin), "g.gone.in");
    }
    // Both prefixes are gone, "g" as well as "gone", because the graph was reachable only through
    // the element.
    EXPECT_EQ(full_name(*pPin), "in");
    EXPECT_EQ(full_name(*pRunner), "process_in");
    EXPECT_EQ(sub_items(*pPin), tNames{}) << "the inner pipe is closed";
    EXPECT_EQ(code(ERR_NOERROR), code(trigger(pRunner, 1))) << "a late run processes nothing";
}

} // namespace
