// The sample streaming sink base, flash and hollow alike, over real pins:
// the ten interfaces it answers, the level steps that SetState makes and
// the pins they switch, the failures and where they leave the state, the
// destruction of a streaming sink, and what it passes on to its graph
// object.
#include <vexofiltersdk/sample_streaming_sink.h>

#include "support/recording_streaming_sink.h"

#include "support/call_journal.h"
#include "support/interface_answers.h"
#include "support/journal_pins.h"
#include "support/result_code.h"
#include "support/result_text.h"

#include <vexostreaming3/binding_server.h>
#include <vexostreaming3/binding_type.h>
#include <vexostreaming3/streamtype.h>

#include <vexobase/properties_intf.h>
#include <vexobase/vexo_string.h>

#include <vexo_dava/object_list.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{

using namespace vexo_filtersdk_test;
using vexo::dava::ant::IObject;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::streaming::ant::IStreamingService;
using vexo_streaming_test::code;
using vexo_streaming_test::cJournalInPin;
using vexo_streaming_test::first_message;
using vexo_streaming_test::register_journal_pin;
using vexo_streaming_test::trace_of;

namespace ant = vexo::streaming::ant;

typedef IStreamingService::tStreamingState tState;
typedef std::vector<std::string> tCalls;

constexpr tState s0 = IStreamingService::State_Shutdown;
constexpr tState s1 = IStreamingService::State_Constructed;
constexpr tState s2 = IStreamingService::State_Initialized;
constexpr tState s3 = IStreamingService::State_Running;

template <typename SINK>
class SampleStreamingSinkTest : public ::testing::Test
{
protected:
    typedef recording_streaming_sink<SINK> tRecording;

    vexo_streaming_test::tCallJournal m_pJournal = std::make_shared<vexo_streaming_test::cCallJournal>();
    object_ptr<tRecording> m_pSink = make_object_ptr<tRecording>("sink", m_pJournal);

    object_ptr<cJournalInPin> AddPin(const char* strName)
    {
        tResult oResult;
        auto pPin = register_journal_pin<cJournalInPin>(*m_pSink, strName, m_pJournal, &oResult);
        EXPECT_EQ(code(oResult), 0);
        return pPin;
    }

    /// The state the graph sees, through the sink's component interface.
    IStreamingService& Service()
    {
        object_ptr<IStreamingService> pService(m_pSink);
        EXPECT_TRUE(pService);
        return *pService.Get();
    }
};

typedef ::testing::Types<vexo::filter::flash::cSampleStreamingSink,
                         vexo::filter::hollow::cSampleStreamingSink>
    tSinks;
TYPED_TEST_SUITE(SampleStreamingSinkTest, tSinks);

TYPED_TEST(SampleStreamingSinkTest, AnswersTheTenSinkInterfacesEachOnce)
{
    IObject& oObject = static_cast<ant::IStreamingService&>(*this->m_pSink);
    const std::set<std::string> setAnswered = vexo_streaming_test::answered(oObject);
    EXPECT_EQ(setAnswered,
              (std::set<std::string>{vexo_streaming_test::g_strObject,
                                     "namedgraphobject.ant.streaming.vexo.iid",
                                     "data_binding.ant.streaming.vexo.iid",
                                     "interface_binding.ant.streaming.vexo.iid",
                                     "runtime_behaviour.ant.streaming.vexo.iid",
                                     "dynamic_data_binding.ant.streaming.vexo.iid",
                                     "dynamic_interface_binding.ant.streaming.vexo.iid",
                                     "streaming_service.ant.streaming.vexo.iid",
                                     "streaming_sink.ant.streaming.vexo.iid",
                                     "sample_streaming_sink.ant.streaming.vexo.iid",
                                     "configuration.ant.base.vexo.iid"}));
    vexo_streaming_test::expect_only_whole_identifiers(oObject, setAnswered);

    // Each lookup hands out the sink's one sub-object of that interface.
    auto& oSink = *this->m_pSink;
    auto expect_same = [&](const char* strIID, const void* pExpected)
    {
        void* pInterface = nullptr;
        ASSERT_EQ(code(oObject.GetInterface(strIID, pInterface)), 0) << strIID;
        EXPECT_EQ(pInterface, pExpected) << strIID;
    };
    expect_same("namedgraphobject.ant.streaming.vexo.iid",
                static_cast<ant::INamedGraphObject*>(&oSink));
    expect_same("data_binding.ant.streaming.vexo.iid", static_cast<ant::IDataBinding*>(&oSink));
    expect_same("interface_binding.ant.streaming.vexo.iid",
                static_cast<ant::IInterfaceBinding*>(&oSink));
    expect_same("runtime_behaviour.ant.streaming.vexo.iid",
                static_cast<ant::IRuntimeBehaviour*>(&oSink));
    expect_same("dynamic_data_binding.ant.streaming.vexo.iid",
                static_cast<ant::IDynamicDataBinding*>(&oSink));
    expect_same("dynamic_interface_binding.ant.streaming.vexo.iid",
                static_cast<ant::IDynamicInterfaceBinding*>(&oSink));
    expect_same("streaming_service.ant.streaming.vexo.iid",
                static_cast<ant::IStreamingService*>(&oSink));
    expect_same("streaming_sink.ant.streaming.vexo.iid", static_cast<ant::IStreamingSink*>(&oSink));
    expect_same("sample_streaming_sink.ant.streaming.vexo.iid",
                static_cast<ant::ISampleStreamingSink*>(&oSink));
    expect_same("configuration.ant.base.vexo.iid",
                static_cast<vexo::base::ant::IConfiguration*>(&oSink));
}

TYPED_TEST(SampleStreamingSinkTest, ANewSinkIsShutDownWithoutParentOrPins)
{
    EXPECT_EQ(this->Service().GetState(), s0);
    const IObject* pParent = nullptr;
    EXPECT_EQ(code(this->m_pSink->GetParent(pParent)), code(ERR_NOT_INITIALIZED));
    object_ptr<IObject> pPin;
    const tResult oFound = this->m_pSink->FindPin("in", pPin);
    EXPECT_EQ(code(oFound), code(ERR_NOT_FOUND));
    EXPECT_EQ(first_message(oFound), "Unable to find pin with name 'in'");
}

TYPED_TEST(SampleStreamingSinkTest, PinsAreActiveExactlyWhileStreaming)
{
    this->AddPin("in1");
    this->AddPin("in2");
    EXPECT_EQ(code(this->Service().SetState(s3)), 0);
    EXPECT_EQ(this->Service().GetState(), s3);
    EXPECT_EQ(this->m_pJournal->Take(),
              (tCalls{"sink.Construct", "sink.Init", "sink.StartStreaming", "in1.SetActive",
                      "in2.SetActive"}));

    EXPECT_EQ(code(this->Service().SetState(s1)), 0);
    EXPECT_EQ(this->Service().GetState(), s1);
    EXPECT_EQ(this->m_pJournal->Take(),
              (tCalls{"sink.StopStreaming", "in1.SetInactive", "in2.SetInactive", "sink.Shutdown"}));

    // The current state again: no step.
    EXPECT_EQ(code(this->Service().SetState(s1)), 0);
    EXPECT_TRUE(this->m_pJournal->Take().empty());
}

TYPED_TEST(SampleStreamingSinkTest, StartingWithoutPinsSucceeds)
{
    EXPECT_EQ(code(this->Service().SetState(s3)), 0);
    EXPECT_EQ(this->Service().GetState(), s3);
}

TYPED_TEST(SampleStreamingSinkTest, APinRefusingToStartFailsTheStartAndNoPinStaysActive)
{
    this->AddPin("in1");
    auto pRefusing = this->AddPin("in2");
    this->AddPin("in3");
    pRefusing->RefuseActivation(tResult(ERR_NOT_CONNECTED, "in2 is not ready", 3, "pin.cpp",
                                        "SetActive"));
    const tResult oResult = this->Service().SetState(s3);
    EXPECT_EQ(code(oResult), code(ERR_NOT_CONNECTED));
    EXPECT_EQ(first_message(oResult), "in2 is not ready");
    EXPECT_EQ(trace_of(oResult), (tCalls{"SetActive", "ActivatePins", "StartStreaming",
                                         "DispatchMethod", "ChangeLevel", "SetLevel"}))
        << oResult.GetDescription();
    EXPECT_EQ(this->Service().GetState(), s2);
    EXPECT_EQ(this->m_pJournal->Take(),
              (tCalls{"sink.Construct", "sink.Init", "sink.StartStreaming", "in1.SetActive",
                      "in2.SetActive", "in1.SetInactive", "in2.SetInactive", "in3.SetInactive"}));

    // Once the pin accepts, a new start from 2 activates all three.
    pRefusing->RefuseActivation(ERR_NOERROR);
    EXPECT_EQ(code(this->Service().SetState(s3)), 0);
    EXPECT_EQ(this->m_pJournal->Take(), (tCalls{"sink.StartStreaming", "in1.SetActive",
                                                "in2.SetActive", "in3.SetActive"}));
}

TYPED_TEST(SampleStreamingSinkTest, AFailingShutdownFromStreamingLeavesStateTwo)
{
    this->AddPin("in");
    this->m_pSink->Fail("Shutdown", tResult(ERR_DEVICE_IN_USE, "still busy", 9, "sink.cpp",
                                             "Shutdown"));
    ASSERT_EQ(code(this->Service().SetState(s3)), 0);
    this->m_pJournal->Clear();

    const tResult oResult = this->Service().SetState(s0);
    EXPECT_EQ(code(oResult), code(ERR_DEVICE_IN_USE));
    EXPECT_EQ(first_message(oResult), "still busy");
    EXPECT_EQ(trace_of(oResult),
              (tCalls{"Shutdown", "DispatchMethod", "ChangeLevel", "SetLevel"}));
    EXPECT_EQ(this->Service().GetState(), s2);
    EXPECT_EQ(this->m_pJournal->Take(),
              (tCalls{"sink.StopStreaming", "in.SetInactive", "sink.Shutdown"}));
}

TYPED_TEST(SampleStreamingSinkTest, AThrowingStepIsAFailureAndTheStateStays)
{
    this->m_pSink->Throw("Init");
    const tResult oResult = this->Service().SetState(s3);
    EXPECT_EQ(code(oResult), code(ERR_FAILED));
    EXPECT_EQ(first_message(oResult), "exception: Init threw");
    EXPECT_EQ(this->Service().GetState(), s1);
}

TYPED_TEST(SampleStreamingSinkTest, AStateAboveStreamingIsRefusedAndChangesNothing)
{
    this->AddPin("in");
    ASSERT_EQ(code(this->Service().SetState(s2)), 0);
    this->m_pJournal->Clear();
    const tResult oResult = this->Service().SetState(static_cast<tState>(7));
    EXPECT_EQ(code(oResult), code(ERR_INVALID_ARG));
    EXPECT_EQ(first_message(oResult), "Invalid streaming state 7");
    EXPECT_EQ(this->Service().GetState(), s2);
    EXPECT_TRUE(this->m_pJournal->Take().empty());
}

TYPED_TEST(SampleStreamingSinkTest, AStepMayCallBackIntoTheSinkOnItsThread)
{
    tState eSeen = s3;
    tResult oNested = ERR_FAILED;
    auto* pSink = this->m_pSink.Get();
    this->m_pSink->During("Init",
                          [&]
                          {
                              eSeen = pSink->GetState();
                              oNested = pSink->SetState(s1);
                          });
    EXPECT_EQ(code(this->Service().SetState(s2)), 0);
    EXPECT_EQ(eSeen, s1);
    EXPECT_EQ(code(oNested), 0);
    EXPECT_EQ(this->Service().GetState(), s2);
}

TYPED_TEST(SampleStreamingSinkTest, DestroyingAStreamingSinkDeactivatesItsPins)
{
    this->AddPin("in1");
    this->AddPin("in2");
    ASSERT_EQ(code(this->Service().SetState(s3)), 0);
    this->m_pJournal->Clear();
    this->m_pSink.Reset();
    // The recording overrides are gone by then: only the pins write.
    EXPECT_EQ(this->m_pJournal->Take(), (tCalls{"in1.SetInactive", "in2.SetInactive"}));
}

TYPED_TEST(SampleStreamingSinkTest, PinsAreFoundByPatternRunnersOnlyByTheirExactName)
{
    this->AddPin("video_front");
    this->AddPin("video_rear");
    object_ptr<ant::IPin> pPin;
    ASSERT_EQ(code(this->m_pSink->FindPin("video_.*", pPin)), 0);
    std::string strName;
    pPin->GetName(vexo::base::ant::vexo_string<std::string>(&strName));
    EXPECT_EQ(strName, "video_front");

    vexo::dava::ant::object_enum<ant::IPin> lstPins;
    ASSERT_EQ(code(this->m_pSink->GetPins(lstPins)), 0);
    EXPECT_EQ(lstPins.GetSize(), 2u);

    this->m_pSink->RegisterRunner("video_.*",
                                  [](vexo::filter::flash::cGraphObject::tNanoSeconds)
                                  { return tResult(ERR_NOERROR); });
    this->m_pSink->RegisterRunner("video_run",
                                  [](vexo::filter::flash::cGraphObject::tNanoSeconds)
                                  { return tResult(ERR_NOERROR); });
    object_ptr<IObject> pRunner;
    const tResult oExact = this->m_pSink->FindRunner("video_run", pRunner);
    EXPECT_EQ(code(oExact), 0);
    object_ptr<IObject> pPatternRunner;
    ASSERT_EQ(code(this->m_pSink->FindRunner("video_.*", pPatternRunner)), 0);
    EXPECT_NE(pPatternRunner.Get(), pRunner.Get());
    const tResult oMissing = this->m_pSink->FindRunner("video_r.n", pRunner);
    EXPECT_EQ(code(oMissing), code(ERR_NOT_FOUND));
    EXPECT_EQ(first_message(oMissing), "Unable to find runner with name 'video_r.n'");
    vexo::dava::ant::object_enum<ant::IRunner> lstRunners;
    ASSERT_EQ(code(this->m_pSink->GetRunners(lstRunners)), 0);
    EXPECT_EQ(lstRunners.GetSize(), 2u);
    vexo::dava::ant::object_enum<ant::ITriggerPipe> lstPipes;
    EXPECT_EQ(code(this->m_pSink->GetInnerPipes(lstPipes)), 0);
}

TYPED_TEST(SampleStreamingSinkTest, PinsMadeOnRequestAreSwitchedByTheSteps)
{
    object_ptr<ant::ISampleStreamingSink> pSink(this->m_pSink);
    ASSERT_TRUE(pSink);
    object_ptr<ant::IInPin> pPin;
    ASSERT_EQ(code(pSink->RequestPin(
                  "video", object_ptr<const ant::IStreamType>(), pPin)),
              0);
    ASSERT_TRUE(pPin);
    object_ptr<ant::IOutPin> pOut;
    const tResult oNoOutput =
        pSink->RequestPin("out", object_ptr<const ant::IStreamType>(), pOut);
    EXPECT_EQ(code(oNoOutput), code(ERR_NOT_SUPPORTED));
    EXPECT_EQ(first_message(oNoOutput), "sink does not support dynamic output pins.");
    this->m_pJournal->Clear();
    ASSERT_EQ(code(pSink->SetState(s3)), 0);
    EXPECT_EQ(this->m_pJournal->Take(), (tCalls{"sink.Construct", "sink.Init",
                                                "sink.StartStreaming", "video.SetActive"}));
}

TYPED_TEST(SampleStreamingSinkTest, NamesBindingObjectsAndPropertiesGoToTheGraphObject)
{
    auto& oSink = *this->m_pSink;
    std::string strName;
    ASSERT_EQ(code(oSink.GetName(vexo::base::ant::vexo_string<std::string>(&strName))), 0);
    EXPECT_EQ(strName, "sink");
    const auto pGraph = make_object_ptr<vexo::filter::flash::cSampleStreamingSink>();
    ASSERT_EQ(code(pGraph->SetName("graph")), 0);
    const IObject* pParentObject = static_cast<ant::IStreamingService*>(pGraph.Get());
    ASSERT_EQ(code(oSink.SetParent(pParentObject)), 0);
    const IObject* pParent = nullptr;
    ASSERT_EQ(code(oSink.GetParent(pParent)), 0);
    EXPECT_EQ(pParent, pParentObject);

    // Binding objects: the registry's answers.
    auto pServer = make_object_ptr<ant::cBindingServer>("service");
    ASSERT_EQ(code(oSink.RegisterBindingObject(object_ptr<ant::IBindingServer>(pServer))), 0);
    object_ptr<IObject> pFound;
    ASSERT_EQ(code(oSink.FindBindingObject("serv.*", pFound)), 0);
    EXPECT_EQ(pFound.Get(), static_cast<IObject*>(static_cast<ant::IBindingServer*>(pServer.Get())));
    const tResult oMissing = oSink.FindBindingObject("client", pFound);
    EXPECT_EQ(code(oMissing), code(ERR_NOT_FOUND));
    EXPECT_EQ(first_message(oMissing), "Could not find binding object client");
    vexo::dava::ant::object_enum<const ant::IBindingObject> lstObjects;
    ASSERT_EQ(code(static_cast<const ant::IInterfaceBinding&>(oSink).GetBindingObjects(lstObjects)),
              0);
    EXPECT_EQ(lstObjects.GetSize(), 1u);
    object_ptr<ant::IBindingServer> pRequested;
    EXPECT_EQ(code(oSink.RequestBindingObject(
                  "service",
                  object_ptr<const ant::IBindingType>(make_object_ptr<ant::cBindingType>("x.iid", "")),
                  pRequested)),
              code(ERR_NOT_SUPPORTED));

    // Configuration: the graph object's own property set.
    object_ptr<vexo::base::ant::IProperties> pProperties;
    ASSERT_EQ(code(oSink.GetProperties(pProperties)), 0);
    object_ptr<const vexo::base::ant::IProperties> pReadOnly;
    ASSERT_EQ(code(static_cast<const vexo::base::ant::IConfiguration&>(oSink).GetProperties(
                  pReadOnly)),
              0);
    EXPECT_EQ(static_cast<const void*>(pReadOnly.Get()),
              static_cast<const void*>(pProperties.Get()));
    ASSERT_EQ(code(oSink.AttachConfiguration("other", *pGraph)), 0);
    EXPECT_TRUE(pProperties->Exists("other"));
    ASSERT_EQ(code(oSink.DetachConfiguration("other")), 0);
    EXPECT_FALSE(pProperties->Exists("other"));
}

} // namespace
