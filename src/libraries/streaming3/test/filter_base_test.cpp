// The filter base: its stages over pins, binding objects and runners, the
// registration of pins with their sample-log creators, its interfaces, and
// the link of received and sent samples through the sample logs.
#include <vexostreaming3/filterbase.h>

#include <vexostreaming3/runner.h>
#include <vexostreaming3/samplelogentry.h>

#include "support/call_journal.h"
#include "support/fake_reference_clock.h"
#include "support/fake_runtime.h"
#include "support/journal_filter.h"
#include "support/journal_pins.h"
#include "support/logging_pins.h"
#include "support/recording_binding_objects.h"
#include "support/recording_sample_log.h"
#include "support/result_code.h"
#include "support/result_text.h"

#include <vexobase/vexo_string.h>

#include <vexo_dava/dava_cast.h>
#include <vexo_dava/object_list.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_util/sys/system.h>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{

using vexo::dava::ant::dava_cast;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::streaming::ant::cFilterBase;
using vexo::streaming::ant::cRunner;
using vexo::streaming::ant::cSampleLogEntry;
using vexo::streaming::ant::IFilter;
using vexo::streaming::ant::IInPin;
using vexo::streaming::ant::INamedGraphObject;
using vexo::streaming::ant::IOutPin;
using vexo::streaming::ant::IPin;
using vexo::streaming::ant::IRunner;
using vexo::streaming::ant::ISampleLog;
using vexo::streaming::ant::ISampleLogEntryCreator;
using vexo::streaming::ant::tSampleLogTransmitReceiveState;
using vexo_streaming_test::cCallJournal;
using vexo_streaming_test::cJournalFilter;
using vexo_streaming_test::cJournalInPin;
using vexo_streaming_test::cJournalOutPin;
using vexo_streaming_test::cLoggedSample;
using vexo_streaming_test::cLoggingInPin;
using vexo_streaming_test::cLoggingOutPin;
using vexo_streaming_test::code;
using vexo_streaming_test::cRecordingBindingServer;
using vexo_streaming_test::cRecordingSampleLog;
using vexo_streaming_test::first_message;
using vexo_streaming_test::tCallJournal;
using vexo_streaming_test::trace_of;

typedef IFilter::tFilterState tState;
typedef std::vector<std::string> tCalls;

// Starts from null, so an object without a parent gives null if GetParent leaves its argument
// alone. The result is meant to be compared with face_of().
template <typename T>
const vexo::dava::ant::IObject* parent_of(T* pObject)
{
    const INamedGraphObject& oNamed = *pObject;
    const vexo::dava::ant::IObject* pParent = nullptr;
    oNamed.GetParent(pParent);
    return pParent;
}

/// @p oFilter asked through its IObject face.
tResult ask(cFilterBase& oFilter, const char* strIID, void*& pInterface)
{
    INamedGraphObject& oNamed = oFilter;
    return oNamed.GetInterface(strIID, pInterface);
}

// The IObject address that a child should report as its parent. A class with several interfaces
// can contain several base addresses, so the way through INamedGraphObject fixes which one is
// compared.
const vexo::dava::ant::IObject* face_of(const cFilterBase& oFilter)
{
    const INamedGraphObject* pNamed = &oFilter;
    return pNamed;
}

/// Calls of @p vecCalls that start with @p strObject.
tCalls calls_of(const tCalls& vecCalls, const std::string& strObject)
{
    // Compares only the beginning of each call and keeps the order. "flt" selects all calls of
    // that object, while "a.Unreg" narrows the list down to one kind of call.
    tCalls vecOwn;
    for (const std::string& strCall : vecCalls)
    {
        if (strCall.compare(0, strObject.size(), strObject) == 0)
        {
            vecOwn.push_back(strCall);
        }
    }
    return vecOwn;
}

// The test framework builds a new fixture for each test, so every test begins with an empty
// journal, which its filter, pins and binding objects then share.
struct FilterBaseTest : public ::testing::Test
{
    tCallJournal m_pJournal = std::make_shared<cCallJournal>();
};

// Takes one filter up to Running and down again in two steps, and reads the shared journal after
// each. The filter's own stages and the calls on its parts appear in one list, so the order
// between them is checked too.
TEST_F(FilterBaseTest, StagesWorkOnPinsBindingObjectsAndRunnersInOrder)
{
    vexo_streaming_test::cFakeRuntime oRuntime;
    auto pClock = vexo_streaming_test::make_fake_reference_clock();
    // Makes the clock available to the filter before its first stage. HasClock() further down
    // depends on this entry.
    oRuntime.AddObject(pClock, "reference_clock.service.vexo.cid");

    auto pFilter = make_object_ptr<cJournalFilter>("flt", m_pJournal);
    EXPECT_EQ(pFilter->GetState(), tState::State_Shutdown);
    auto pIn = make_object_ptr<cJournalInPin>("in", m_pJournal);
    auto pOut = make_object_ptr<cJournalOutPin>("out", m_pJournal);
    auto pServer = make_object_ptr<cRecordingBindingServer>("srv", "my.iid", m_pJournal);
    // The pin is first converted to its direction's interface and only then to what RegisterPin
    // takes. The other registrations in these tests follow the same pattern.
    ASSERT_EQ(code(pFilter->RegisterPin(object_ptr<IInPin>(pIn))), 0);
    ASSERT_EQ(code(pFilter->RegisterPin(object_ptr<IOutPin>(pOut))), 0);
    ASSERT_EQ(code(pFilter->RegisterBindingObject(
                  object_ptr<vexo::streaming::ant::IBindingServer>(pServer))),
              0);
    ASSERT_EQ(code(pFilter->RegisterRunner(object_ptr<IRunner>(make_object_ptr<cRunner>("proc")))),
              0);

    // A single call passes through every stage in between: Init(0), Init(1), Init(2), then Start.
    // The pins become active after the filter's own Start, in the order of their registration.
    ASSERT_EQ(code(pFilter->SetState(tState::State_Running)), 0);
    EXPECT_TRUE(pFilter->HasClock());
    EXPECT_EQ(m_pJournal->Take(), (tCalls{"flt.Init(0)", "flt.Init(1)", "flt.Init(2)", "flt.Start",
                                          "in.SetActive", "out.SetActive"}));

    // Going from Running down to Initialized undoes Start and Init(2) only. Again the filter's own
    // stage comes first, then the pins: they go inactive after Stop, and are disconnected after
    // Shutdown(2), followed by the unbinding of the server.
    ASSERT_EQ(code(pFilter->SetState(tState::State_Initialized)), 0);
    EXPECT_EQ(m_pJournal->Take(),
              (tCalls{"flt.Stop", "in.SetInactive", "out.SetInactive", "flt.Shutdown(2)",
                      "in.Disconnect", "out.Disconnect", "srv.Unbind"}));
    // Still registered until the last stage.
    object_ptr<IPin> pFound;
    EXPECT_EQ(code(pFilter->FindPin("in", pFound)), 0);

    ASSERT_EQ(code(pFilter->SetState(tState::State_Shutdown)), 0);
    // Only the filter's own calls are compared here; what the pins and the server may add during
    // the last stages is left open.
    EXPECT_EQ(calls_of(m_pJournal->Take(), "flt"), (tCalls{"flt.Shutdown(1)", "flt.Shutdown(0)"}));
    // The last stages give back everything the filter held: its clock, pins, runners and binding
    // objects. A filter raised again afterwards needs new registrations.
    EXPECT_FALSE(pFilter->HasClock());
    vexo::dava::ant::object_enum<IPin> lstPins;
    pFilter->GetPins(lstPins);
    EXPECT_EQ(lstPins.GetSize(), 0u);
    vexo::dava::ant::object_enum<IRunner> lstRunners;
    pFilter->GetRunners(lstRunners);
    EXPECT_EQ(lstRunners.GetSize(), 0u);
    EXPECT_EQ(code(pFilter->FindBindingObject("srv", pFound)), code(ERR_NOT_FOUND));
}

// A change of state over several stages stops at the first failure and keeps what was reached. The
// filter is not taken back to where it started.
TEST_F(FilterBaseTest, AFailingStageStopsTheChangeAndStartReportsRefusedPins)
{
    auto pFilter = make_object_ptr<cJournalFilter>("flt", m_pJournal);
    pFilter->Refuse("Init(1)", tResult(ERR_NOT_READY, "not yet", 1, "f.cpp", "Init"));
    const tResult oResult = pFilter->SetState(tState::State_Running);
    EXPECT_EQ(code(oResult), code(ERR_NOT_READY));
    EXPECT_EQ(first_message(oResult), "not yet");
    // Init(0) succeeded and Init(1) did not, so the filter rests at the state that Init(0) leads
    // to, and Init(2) was never called.
    EXPECT_EQ(pFilter->GetState(), tState::State_Constructed);
    EXPECT_EQ(m_pJournal->Take(), (tCalls{"flt.Init(0)", "flt.Init(1)"}));

    // Replaces the refusal, so that the next attempt gets past Init(1).
    pFilter->Refuse("", ERR_NOERROR);
    auto pIn = make_object_ptr<cJournalInPin>("in", m_pJournal);
    pIn->RefuseActivation(tResult(ERR_DEVICE_IN_USE, "busy", 2, "p.cpp", "SetActive"));
    pFilter->RegisterPin(object_ptr<IInPin>(pIn));
    // Goes on from Constructed. All Init stages pass now, but the pin refuses its activation, so
    // the filter ends in Ready, one step below Running, with the pin's own error code.
    const tResult oStart = pFilter->SetState(tState::State_Running);
    EXPECT_EQ(code(oStart), code(ERR_DEVICE_IN_USE));
    const std::vector<std::string> vecTrace = trace_of(oStart);
    // The trace of the result must name Start as one of the places the error passed through, while
    // the code stays that of the pin.
    EXPECT_NE(std::find(vecTrace.begin(), vecTrace.end(), "Start"), vecTrace.end());
    EXPECT_EQ(pFilter->GetState(), tState::State_Ready);
    // A value that is refused as a state must be rejected before any stage runs, which the
    // unchanged state below confirms.
    EXPECT_EQ(code(pFilter->SetState(static_cast<tState>(5))), code(ERR_INVALID_ARG));
    EXPECT_EQ(pFilter->GetState(), tState::State_Ready);
}

// Goes through the outcomes of RegisterPin and UnregisterPin on one filter that is never raised,
// so it has a name but no clock. Each Take() empties the journal, so every expectation covers only
// the calls since the one before.
TEST_F(FilterBaseTest, RegisterPinCases)
{
    auto pFilter = make_object_ptr<cJournalFilter>("flt", m_pJournal);
    EXPECT_EQ(code(pFilter->RegisterPin(object_ptr<IPin>())), code(ERR_POINTER));

    // A plain pin: parent set, no sample-log calls.
    auto pPlain = make_object_ptr<cJournalInPin>("plain", m_pJournal);
    ASSERT_EQ(code(pFilter->RegisterPin(object_ptr<IInPin>(pPlain))), 0);
    EXPECT_EQ(parent_of(pPlain.Get()), face_of(*pFilter));
    EXPECT_TRUE(m_pJournal->Take().empty());

    // A second pin of the same name: refused, its parent is the filter all the same.
    auto pTwin = make_object_ptr<cLoggingInPin>("plain", m_pJournal);
    const tResult oTwin = pFilter->RegisterPin(object_ptr<IInPin>(pTwin));
    EXPECT_EQ(code(oTwin), code(ERR_RESOURCE_IN_USE));
    EXPECT_EQ(first_message(oTwin), "There is already a pin with the name 'plain' registered.");
    EXPECT_EQ(trace_of(oTwin).back(), "RegisterPin");
    EXPECT_EQ(parent_of(pTwin.Get()), face_of(*pFilter));
    EXPECT_TRUE(m_pJournal->Take().empty());

    // A creator pin registered in the constructor's time: the filter's full
    // name then, an empty clock.
    auto pIn = make_object_ptr<cLoggingInPin>("in", m_pJournal);
    ASSERT_EQ(code(pFilter->RegisterPin(object_ptr<IInPin>(pIn))), 0);
    // The order matters: the prefix must be there when the creator is initialized, and the clock
    // and the sink follow only after that has worked. "empty" stands for the clock pointer of a
    // filter that has none yet.
    EXPECT_EQ(m_pJournal->Take(),
              (tCalls{"in.SetCreatorNamePrefix(flt)", "in.InitCreator", "in.SetClock(empty)",
                      "in.RegisterLogEventSink"}));
    // A successful InitCreator leaves the pin with an id other than 0.
    EXPECT_NE(pIn->GetCreatorId(), 0u);

    // A creator whose InitCreator fails gets neither clock nor sink.
    auto pRefusing = make_object_ptr<cLoggingOutPin>("out", m_pJournal);
    pRefusing->RefuseInit(ERR_FAILED);
    // The registration itself still succeeds. A creator that cannot start costs the pin its
    // logging, not its place in the filter.
    ASSERT_EQ(code(pFilter->RegisterPin(object_ptr<IOutPin>(pRefusing))), 0);
    EXPECT_EQ(m_pJournal->Take(), (tCalls{"out.SetCreatorNamePrefix(flt)", "out.InitCreator"}));

    // Unregistering: the sink goes, the creator shuts down; unknown pins fail.
    ASSERT_EQ(code(pFilter->UnregisterPin(object_ptr<IPin>(object_ptr<IInPin>(pIn)))), 0);
    // Reverses the setup: the filter's sink is taken away before the creator shuts down.
    EXPECT_EQ(m_pJournal->Take(), (tCalls{"in.UnregisterLogEventSink", "in.ShutdownCreator"}));
    // The same pin a second time is now unknown, which gives ERR_NOT_FOUND, as opposed to
    // ERR_POINTER for an empty pointer.
    const tResult oUnknown = pFilter->UnregisterPin(object_ptr<IPin>(object_ptr<IInPin>(pIn)));
    EXPECT_EQ(code(oUnknown), code(ERR_NOT_FOUND));
    EXPECT_EQ(trace_of(oUnknown).back(), "UnregisterPin");
    EXPECT_EQ(code(pFilter->UnregisterPin(object_ptr<IPin>())), code(ERR_POINTER));
}

// A creator's name prefix and clock are a snapshot taken at registration. Neither a later name or
// parent nor the clock that arrives with the first stage is passed on to a pin that is already
// registered.
TEST_F(FilterBaseTest, CreatorsGetTheFullNameAndTheClockKnownAtRegistration)
{
    vexo_streaming_test::cFakeRuntime oRuntime;
    oRuntime.AddObject(vexo_streaming_test::make_fake_reference_clock(),
                       "reference_clock.service.vexo.cid");
    auto pGraph = make_object_ptr<cJournalFilter>("graph");
    auto pFilter = make_object_ptr<cJournalFilter>("", m_pJournal);
    // At this moment the filter has no name, no parent and no clock.
    pFilter->RegisterPin(object_ptr<IInPin>(make_object_ptr<cLoggingInPin>("early", m_pJournal)));
    pFilter->SetName("flt");
    pFilter->SetParent(face_of(*pGraph));
    ASSERT_EQ(code(pFilter->SetState(tState::State_Constructed)), 0);
    pFilter->RegisterPin(object_ptr<IInPin>(make_object_ptr<cLoggingInPin>("late", m_pJournal)));
    // The list would contain a second SetCreatorNamePrefix or SetClock if the filter updated its
    // creators later. The calls of "late" are filtered out here.
    EXPECT_EQ(calls_of(m_pJournal->Take(), "early"),
              (tCalls{"early.SetCreatorNamePrefix()", "early.InitCreator", "early.SetClock(empty)",
                      "early.RegisterLogEventSink"}));
    pFilter->SetState(tState::State_Shutdown);
}

// The counterpart to the early registration: name, parent and clock are all there before the pin
// comes.
TEST_F(FilterBaseTest, LateCreatorsGetTheirNameAndClock)
{
    vexo_streaming_test::cFakeRuntime oRuntime;
    oRuntime.AddObject(vexo_streaming_test::make_fake_reference_clock(),
                       "reference_clock.service.vexo.cid");
    auto pGraph = make_object_ptr<cJournalFilter>("graph");
    auto pFilter = make_object_ptr<cJournalFilter>("flt", m_pJournal);
    pFilter->SetParent(face_of(*pGraph));
    // The first stage is enough for the filter to have its clock, as "SetClock(set)" below shows.
    ASSERT_EQ(code(pFilter->SetState(tState::State_Constructed)), 0);
    // Removes the entry of the stage just passed, so only the calls of the registration remain.
    m_pJournal->Clear();
    pFilter->RegisterPin(object_ptr<IInPin>(make_object_ptr<cLoggingInPin>("late", m_pJournal)));
    // The prefix is the full name from the outermost parent down, joined by dots: "graph" and
    // "flt" give "graph.flt".
    EXPECT_EQ(m_pJournal->Take(),
              (tCalls{"late.SetCreatorNamePrefix(graph.flt)", "late.InitCreator",
                      "late.SetClock(set)", "late.RegisterLogEventSink"}));
}

// Runners and binding objects follow the rules for pins: an empty pointer is refused, the filter
// becomes the parent, and a name may occur once within its kind.
TEST_F(FilterBaseTest, RegistrationsOfBindingObjectsAndRunners)
{
    auto pFilter = make_object_ptr<cJournalFilter>("flt");
    EXPECT_EQ(code(pFilter->RegisterBindingObject(
                  object_ptr<vexo::streaming::ant::IBindingObject>())),
              code(ERR_POINTER));
    EXPECT_EQ(code(pFilter->RegisterRunner(object_ptr<IRunner>())), code(ERR_POINTER));

    auto pRunner = make_object_ptr<cRunner>("proc");
    ASSERT_EQ(code(pFilter->RegisterRunner(object_ptr<IRunner>(pRunner))), 0);
    EXPECT_EQ(parent_of(pRunner.Get()), face_of(*pFilter));
    // A different object with the same name, so the refusal rests on the name and not on the
    // pointer.
    EXPECT_EQ(first_message(pFilter->RegisterRunner(
                  object_ptr<IRunner>(make_object_ptr<cRunner>("proc")))),
              "There is already a runner with the name 'proc' registered.");

    auto pServer = make_object_ptr<cRecordingBindingServer>("srv", "my.iid", m_pJournal);
    ASSERT_EQ(code(pFilter->RegisterBindingObject(
                  object_ptr<vexo::streaming::ant::IBindingServer>(pServer))),
              0);
    EXPECT_EQ(parent_of(pServer.Get()), face_of(*pFilter));
    EXPECT_EQ(first_message(pFilter->RegisterBindingObject(object_ptr<vexo::streaming::ant::IBindingServer>(
                  make_object_ptr<cRecordingBindingServer>("srv", "my.iid", m_pJournal)))),
              "There is already an interface binding object with the name 'srv' registered.");
}

// Asks for each id the filter must answer, then for two it must not.
TEST_F(FilterBaseTest, AnswersExactlyItsInterfaces)
{
    auto pFilter = make_object_ptr<cJournalFilter>("flt");
    const char* const aIIDs[] = {
        "class_info.ant.dava.vexo.iid",          "object.ant.dava.vexo.iid",
        "filter.ant.streaming.vexo.iid",         "namedgraphobject.ant.streaming.vexo.iid",
        "data_binding.ant.streaming.vexo.iid",   "interface_binding.ant.streaming.vexo.iid",
        "runtime_behaviour.ant.streaming.vexo.iid"};
    for (const char* strIID : aIIDs)
    {
        SCOPED_TRACE(strIID);
        // Fresh for each id, so that a pointer left from the id before cannot satisfy the check.
        void* pInterface = nullptr;
        EXPECT_EQ(code(ask(*pFilter, strIID, pInterface)), 0);
        EXPECT_NE(pInterface, nullptr);
    }
    void* pFilterFace = nullptr;
    void* pNamedFace = nullptr;
    ask(*pFilter, "filter.ant.streaming.vexo.iid", pFilterFace);
    ask(*pFilter, "namedgraphobject.ant.streaming.vexo.iid", pNamedFace);
    // Both ids must lead to the same address, so a caller may use the filter's pointer where the
    // named object's is expected.
    EXPECT_EQ(pFilterFace, pNamedFace);
    void* pNone = nullptr;
    EXPECT_EQ(code(ask(*pFilter, "configuration.ant.base.vexo.iid", pNone)),
              code(ERR_NO_INTERFACE));
    // The id of the filter without its last part. Refusing it shows that the whole string is
    // compared and not just a beginning.
    EXPECT_EQ(code(ask(*pFilter, "filter.ant.streaming.vexo", pNone)),
              code(ERR_NO_INTERFACE));
}

// When the base class's destructor lowers the filter, the derived part no longer exists, and
// virtual calls reach the base versions. The journal therefore has no "flt.Stop" or
// "flt.Shutdown", but the pins must still be made inactive and disconnected.
TEST_F(FilterBaseTest, DestroyingARunningFilterLowersItWithTheBaseStages)
{
    // Created outside the block, so the pin is still alive while the filter is being destroyed.
    auto pIn = make_object_ptr<cJournalInPin>("in", m_pJournal);
    {
        auto pFilter = make_object_ptr<cJournalFilter>("flt", m_pJournal);
        pFilter->RegisterPin(object_ptr<IInPin>(pIn));
        ASSERT_EQ(code(pFilter->SetState(tState::State_Running)), 0);
        // The last statement before the filter goes, so everything in the journal afterwards comes
        // from its destruction.
        m_pJournal->Clear();
    }
    // The derived stages are gone: only the pins tell of the way down.
    EXPECT_EQ(m_pJournal->Take(), (tCalls{"in.SetInactive", "in.Disconnect"}));
}

/// A receive state with aligned fields.
struct tState36
{
    // Used only for comparison and filled field by field. It does not have the 36-byte layout
    // found in the log, so the raw bytes must not be copied onto it.
    tUInt64 ui64LogCreatorID;
    tTimeStamp tmEntryTime;
    tUInt64 ui64SampleCreator;
    tInt32 i32Counter;
    tUInt32 ui32EventID;
};

/// The states the filter wrote into the sent sample's log.
std::vector<tState36> sent_states(const cRecordingSampleLog& oLog)
{
    // Looks for entries whose additional data is an array of receive states, each 36 bytes long
    // with no gap between them. Data of 72 bytes gives two states, read at offsets 0 and 36.
    std::vector<tState36> vecStates;
    for (const cSampleLogEntry& oEntry : oLog.Entries())
    {
        if (oEntry.GetEntry().ui32EventID == ISampleLog::MSLEE_TransmitReceiveState)
        {
            const auto* pBytes = static_cast<const std::uint8_t*>(oEntry.GetEntry().pAdditionalDataRef);
            // Whole-number division, so a remainder shorter than 36 bytes is not read.
            for (tSize szState = 0; szState < oEntry.GetEntry().szAdditionalDataSize / 36; ++szState)
            {
                tSampleLogTransmitReceiveState sState;
                // Copied instead of read in place, because the byte buffer gives no promise about
                // the alignment of the state's 8-byte fields.
                std::memcpy(&sState, pBytes + szState * 36, 36);
                vecStates.push_back({sState.ui64LogCreatorID, sState.tmEntryTime,
                                     sState.sSampleId.ui64LogCreatorID, sState.sSampleId.i32Counter,
                                     sState.ui32EventID});
            }
        }
    }
    return vecStates;
}

// Each input keeps a slot with its latest receive state, and sending a sample writes all slots
// into that sample's log. Of the inputs here, "a" never receives, "b" receives once, and "late"
// receives but has no slot, so two states are expected.
TEST_F(FilterBaseTest, SentSamplesCarryTheLastReceiveStateOfEveryInput)
{
    vexo_streaming_test::cFakeRuntime oRuntime;
    auto pClock = vexo_streaming_test::make_fake_reference_clock();
    oRuntime.AddObject(pClock, "reference_clock.service.vexo.cid");
    auto pFilter = make_object_ptr<cJournalFilter>("flt");
    auto pFirst = make_object_ptr<cLoggingInPin>("a", nullptr);
    auto pSecond = make_object_ptr<cLoggingInPin>("b", nullptr);
    auto pOut = make_object_ptr<cLoggingOutPin>("out", nullptr);
    pFilter->RegisterPin(object_ptr<IInPin>(pFirst));
    pFilter->RegisterPin(object_ptr<IInPin>(pSecond));
    pFilter->RegisterPin(object_ptr<IOutPin>(pOut));
    ASSERT_EQ(code(pFilter->SetState(tState::State_Running)), 0);
    // Registered while ready: no slot.
    auto pLate = make_object_ptr<cLoggingInPin>("late", nullptr);
    ASSERT_EQ(code(pFilter->RegisterPin(object_ptr<IInPin>(pLate))), 0);

    auto pUpstreamLog = make_object_ptr<cRecordingSampleLog>();
    // Gives the received sample an identity that can be recognized in b's slot at the end.
    pUpstreamLog->SetSampleID({777, 4});
    object_ptr<ISampleLog> pGot;
    // The receive leaves an entry in the upstream log and also reaches the filter through the sink
    // it registered with the pin.
    ASSERT_EQ(code(pSecond->LogReceive(*make_object_ptr<cLoggedSample>(pUpstreamLog), pGot)), 0);
    pLate->LogReceive(*make_object_ptr<cLoggedSample>(pUpstreamLog), pGot);

    // Set after the receive and before the sending, so 250 can only appear in what the filter
    // writes while it sends.
    pClock->SetStreamTime(tTimeStamp(250));
    auto pSentLog = make_object_ptr<cRecordingSampleLog>();
    ASSERT_EQ(code(pOut->LogTransmit(*make_object_ptr<cLoggedSample>(pSentLog), pGot)), 0);
    EXPECT_EQ(pSentLog->Events(), (std::vector<tUInt32>{1, 4, 5}));
    // The third entry is the filter's own, written after those that belong to the sending pin. The
    // list of events checked above makes this index valid.
    const cSampleLogEntry oStates = pSentLog->Entries()[2];
    EXPECT_EQ(oStates.GetEntry().tmEntryTime, 250);
    // The filter logs under an id of its own, which is neither 0 nor that of the pin that sends.
    EXPECT_NE(oStates.GetEntry().ui64LogCreatorID, 0u);
    EXPECT_NE(oStates.GetEntry().ui64LogCreatorID, pOut->GetCreatorId());

    const std::vector<tState36> vecStates = sent_states(*pSentLog);
    // Stops here if the number differs, since the checks below index both elements.
    ASSERT_EQ(vecStates.size(), 2u);
    EXPECT_EQ(vecStates[0].ui64LogCreatorID, pFirst->GetCreatorId());
    // An input that has not received anything still takes its place in the list, with its id and
    // an event of 0.
    EXPECT_EQ(vecStates[0].ui32EventID, 0u);
    EXPECT_EQ(vecStates[1].ui64LogCreatorID, pSecond->GetCreatorId());
    EXPECT_EQ(vecStates[1].ui32EventID, static_cast<tUInt32>(ISampleLog::MSLEE_ReceiveEvent));
    // The pins came before the clock: their entries carry the system time.
    EXPECT_EQ(vecStates[1].tmEntryTime, pUpstreamLog->Entries().front().GetEntry().tmEntryTime);
    EXPECT_EQ(vecStates[1].ui64SampleCreator, 777u);
    EXPECT_EQ(vecStates[1].i32Counter, 4);
    pFilter->SetState(tState::State_Shutdown);
}

// No runtime is set up here, so the filter finds no clock but still reaches Running.
TEST_F(FilterBaseTest, WithoutClockTheStatesCarryTheSystemTime)
{
    auto pFilter = make_object_ptr<cJournalFilter>("flt");
    auto pIn = make_object_ptr<cLoggingInPin>("a", nullptr);
    auto pOut = make_object_ptr<cLoggingOutPin>("out", nullptr);
    pFilter->RegisterPin(object_ptr<IInPin>(pIn));
    pFilter->RegisterPin(object_ptr<IOutPin>(pOut));
    ASSERT_EQ(code(pFilter->SetState(tState::State_Running)), 0);
    auto pSentLog = make_object_ptr<cRecordingSampleLog>();
    object_ptr<ISampleLog> pGot;
    // The time of the entry is not predictable, so it is enclosed between two readings of the same
    // system clock.
    const tTimeStamp tmBefore = vexo_util::cSystem::GetTime();
    pOut->LogTransmit(*make_object_ptr<cLoggedSample>(pSentLog), pGot);
    const tTimeStamp tmAfter = vexo_util::cSystem::GetTime();
    // Guards the access to the third entry below.
    ASSERT_EQ(pSentLog->Events().size(), 3u);
    EXPECT_GE(pSentLog->Entries()[2].GetEntry().tmEntryTime, tmBefore);
    EXPECT_LE(pSentLog->Entries()[2].GetEntry().tmEntryTime, tmAfter);
}

// Pins are shared objects and may live longer than their filter. The filter's destruction must
// remove its sink from each pin, or the pin would later call into freed memory.
TEST_F(FilterBaseTest, PinsThatOutliveTheFilterNoLongerReachIt)
{
    auto pIn = make_object_ptr<cLoggingInPin>("a", m_pJournal);
    {
        auto pFilter = make_object_ptr<cJournalFilter>("flt");
        pFilter->RegisterPin(object_ptr<IInPin>(pIn));
        ASSERT_EQ(code(pFilter->SetState(tState::State_Running)), 0);
        m_pJournal->Clear();
    }
    // Exactly one removal: neither forgotten nor repeated during the way down.
    EXPECT_EQ(calls_of(m_pJournal->Take(), "a.Unreg"), (tCalls{"a.UnregisterLogEventSink"}));
    // A receive after the filter is gone reaches no sink.
    auto pLog = make_object_ptr<cRecordingSampleLog>();
    object_ptr<ISampleLog> pGot;
    // The pin still logs on its own and reports success.
    EXPECT_EQ(code(pIn->LogReceive(*make_object_ptr<cLoggedSample>(pLog), pGot)), 0);
}

} // namespace
