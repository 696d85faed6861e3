// The sample streaming source base, flash and hollow alike, over real pins:
// the eleven interfaces it answers and the sub-objects behind them, the
// level steps that SetState makes and the pins they switch, the failures of
// pins and where they leave the state, the destruction of a streaming
// source, and the dynamic pins that it refuses.
#include <vexofiltersdk/sample_streaming_source.h>

#include "support/call_journal.h"
#include "support/interface_answers.h"
#include "support/journal_pins.h"
#include "support/recording_streaming_service.h"
#include "support/result_code.h"
#include "support/result_text.h"

#include <vexostreaming3/binding_type.h>

#include <vexobase/configuration_intf.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{

using vexo::dava::ant::IObject;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::streaming::ant::IStreamingService;
using vexo_streaming_test::cJournalOutPin;
using vexo_streaming_test::code;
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

template <typename SOURCE>
class SampleStreamingSourceTest : public ::testing::Test
{
protected:
    typedef vexo_streaming_test::recording_streaming_service<SOURCE> tRecording;

    vexo_streaming_test::tCallJournal m_pJournal =
        std::make_shared<vexo_streaming_test::cCallJournal>();
    object_ptr<tRecording> m_pSource = make_object_ptr<tRecording>("source", m_pJournal);

    object_ptr<cJournalOutPin> AddPin(const char* strName)
    {
        tResult oResult;
        auto pPin = register_journal_pin<cJournalOutPin>(*m_pSource, strName, m_pJournal, &oResult);
        EXPECT_EQ(code(oResult), 0);
        return pPin;
    }

    /// The state the graph sees, through the source's component interface.
    IStreamingService& Service()
    {
        object_ptr<IStreamingService> pService(m_pSource);
        EXPECT_TRUE(pService);
        return *pService.Get();
    }
};

typedef ::testing::Types<vexo::filter::flash::cSampleStreamingSource,
                         vexo::filter::hollow::cSampleStreamingSource>
    tSources;
TYPED_TEST_SUITE(SampleStreamingSourceTest, tSources);

TYPED_TEST(SampleStreamingSourceTest, AnswersTheElevenSourceInterfaces)
{
    auto& oSource = *this->m_pSource;
    IObject& oObject = static_cast<ant::IStreamingService&>(oSource);
    // The streaming-source interfaces all lie in the one sample streaming
    // source sub-object; the others have sub-objects of their own.
    ant::ISampleStreamingSource& oServing = oSource;
    vexo_streaming_test::expect_answers(
        oObject,
        {vexo_streaming_test::g_strObject, "namedgraphobject.ant.streaming.vexo.iid",
         "data_binding.ant.streaming.vexo.iid", "interface_binding.ant.streaming.vexo.iid",
         "runtime_behaviour.ant.streaming.vexo.iid", "dynamic_data_binding.ant.streaming.vexo.iid",
         "dynamic_interface_binding.ant.streaming.vexo.iid",
         "streaming_service.ant.streaming.vexo.iid", "streaming_source.ant.streaming.vexo.iid",
         "sample_streaming_source.ant.streaming.vexo.iid", "configuration.ant.base.vexo.iid"},
        {{"sample_streaming_source.ant.streaming.vexo.iid", &oServing},
         {"streaming_source.ant.streaming.vexo.iid",
          static_cast<ant::IStreamingSource*>(&oServing)},
         {"streaming_service.ant.streaming.vexo.iid",
          static_cast<ant::IStreamingService*>(&oServing)},
         {"namedgraphobject.ant.streaming.vexo.iid",
          static_cast<ant::INamedGraphObject*>(&oServing)},
         {"data_binding.ant.streaming.vexo.iid", static_cast<ant::IDataBinding*>(&oServing)},
         {"dynamic_data_binding.ant.streaming.vexo.iid",
          static_cast<ant::IDynamicDataBinding*>(&oServing)},
         {"interface_binding.ant.streaming.vexo.iid",
          static_cast<ant::IInterfaceBinding*>(&oSource)},
         {"runtime_behaviour.ant.streaming.vexo.iid",
          static_cast<ant::IRuntimeBehaviour*>(&oSource)},
         {"dynamic_interface_binding.ant.streaming.vexo.iid",
          static_cast<ant::IDynamicInterfaceBinding*>(&oSource)},
         {"configuration.ant.base.vexo.iid",
          static_cast<vexo::base::ant::IConfiguration*>(&oSource)}});

    // Anything else: ERR_NO_INTERFACE and a null pointer (checked on the way).
    EXPECT_TRUE(vexo_streaming_test::answered_among(
                    oObject, {"", "streaming_sink.ant.streaming.vexo.iid",
                              "sample_streaming_sink.ant.streaming.vexo.iid",
                              "filter.ant.streaming.vexo.iid", "logger.ant.dava.vexo.iid"})
                    .empty());
}

TYPED_TEST(SampleStreamingSourceTest, ANewSourceIsShutDown)
{
    EXPECT_EQ(this->Service().GetState(), s0);
}

TYPED_TEST(SampleStreamingSourceTest, EachChangeRunsOneHookPerLevelInOrder)
{
    this->AddPin("out1");
    this->AddPin("out2");
    struct tCase
    {
        tState eTarget;
        tCalls vecCalls;
    };
    const tCase aCases[] = {
        {s3,
         {"source.Construct", "source.Init", "source.StartStreaming", "out1.SetActive",
          "out2.SetActive"}},
        {s0,
         {"source.StopStreaming", "out1.SetInactive", "out2.SetInactive", "source.Shutdown",
          "source.Destruct"}},
        {s2, {"source.Construct", "source.Init"}},
        {s2, {}},
        {s3, {"source.StartStreaming", "out1.SetActive", "out2.SetActive"}},
        {s1, {"source.StopStreaming", "out1.SetInactive", "out2.SetInactive", "source.Shutdown"}},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(static_cast<int>(sCase.eTarget));
        EXPECT_EQ(code(this->Service().SetState(sCase.eTarget)), 0);
        EXPECT_EQ(this->Service().GetState(), sCase.eTarget);
        EXPECT_EQ(this->m_pJournal->Take(), sCase.vecCalls);
    }
}

TYPED_TEST(SampleStreamingSourceTest, ASourceWithoutPinsStartsAndStops)
{
    EXPECT_EQ(code(this->Service().SetState(s3)), 0);
    EXPECT_EQ(this->Service().GetState(), s3);
    EXPECT_EQ(code(this->Service().SetState(s2)), 0);
    EXPECT_EQ(this->Service().GetState(), s2);
    EXPECT_EQ(this->m_pJournal->Take(), (tCalls{"source.Construct", "source.Init",
                                                "source.StartStreaming", "source.StopStreaming"}));
}

TYPED_TEST(SampleStreamingSourceTest, StoppingSucceedsThoughAPinRefusesToStop)
{
    this->AddPin("out1");
    auto pRefusing = this->AddPin("out2");
    this->AddPin("out3");
    ASSERT_EQ(code(this->Service().SetState(s3)), 0);
    this->m_pJournal->Clear();
    pRefusing->RefuseDeactivation(
        tResult(ERR_DEVICE_IN_USE, "out2 is busy", 4, "pin.cpp", "SetInactive"));

    EXPECT_EQ(code(this->Service().SetState(s2)), 0);
    EXPECT_EQ(this->Service().GetState(), s2);
    // The pins behind the refusing one are stopped too.
    EXPECT_EQ(this->m_pJournal->Take(), (tCalls{"source.StopStreaming", "out1.SetInactive",
                                                "out2.SetInactive", "out3.SetInactive"}));
}

TYPED_TEST(SampleStreamingSourceTest, APinRefusingToStartFailsTheStartAndNoPinStaysActive)
{
    this->AddPin("out1");
    auto pRefusing = this->AddPin("out2");
    pRefusing->RefuseActivation(
        tResult(ERR_NOT_CONNECTED, "out2 is not ready", 3, "pin.cpp", "SetActive"));
    const tResult oResult = this->Service().SetState(s3);
    EXPECT_EQ(code(oResult), code(ERR_NOT_CONNECTED));
    EXPECT_EQ(first_message(oResult), "out2 is not ready");
    EXPECT_EQ(trace_of(oResult), (tCalls{"SetActive", "ActivatePins", "StartStreaming",
                                         "DispatchMethod", "ChangeLevel", "SetLevel"}))
        << oResult.GetDescription();
    EXPECT_EQ(this->Service().GetState(), s2);
    EXPECT_EQ(this->m_pJournal->Take(),
              (tCalls{"source.Construct", "source.Init", "source.StartStreaming", "out1.SetActive",
                      "out2.SetActive", "out1.SetInactive", "out2.SetInactive"}));
}

TYPED_TEST(SampleStreamingSourceTest, DestroyingAStreamingSourceLowersItToShutDown)
{
    this->AddPin("out1");
    this->AddPin("out2");
    ASSERT_EQ(code(this->Service().SetState(s3)), 0);
    this->m_pJournal->Clear();
    this->m_pSource.Reset();
    // The recording overrides are gone by then: only the pins write.
    EXPECT_EQ(this->m_pJournal->Take(), (tCalls{"out1.SetInactive", "out2.SetInactive"}));
}

TYPED_TEST(SampleStreamingSourceTest, DynamicPinsAndBindingObjectsAreRefusedWithTheFullName)
{
    const auto pGraph = make_object_ptr<vexo::filter::flash::cSampleStreamingSource>();
    ASSERT_EQ(code(pGraph->SetName("streaming_graph")), 0);
    ASSERT_EQ(code(this->m_pSource->SetParent(static_cast<ant::IStreamingService*>(pGraph.Get()))),
              0);
    object_ptr<ant::ISampleStreamingSource> pSource(this->m_pSource);
    ASSERT_TRUE(pSource);

    object_ptr<ant::IInPin> pIn;
    const tResult oInput = pSource->RequestPin("in", object_ptr<const ant::IStreamType>(), pIn);
    EXPECT_EQ(code(oInput), code(ERR_NOT_SUPPORTED));
    EXPECT_EQ(first_message(oInput), "streaming_graph.source does not support dynamic input pins.");
    EXPECT_FALSE(pIn);
    object_ptr<ant::IOutPin> pOut;
    const tResult oOutput = pSource->RequestPin("out", object_ptr<const ant::IStreamType>(), pOut);
    EXPECT_EQ(code(oOutput), code(ERR_NOT_SUPPORTED));
    EXPECT_EQ(first_message(oOutput),
              "streaming_graph.source does not support dynamic output pins.");
    EXPECT_FALSE(pOut);

    const object_ptr<const ant::IBindingType> pType(
        make_object_ptr<ant::cBindingType>("x.iid", ""));
    object_ptr<ant::IBindingServer> pServer;
    EXPECT_EQ(code(this->m_pSource->RequestBindingObject("service", pType, pServer)),
              code(ERR_NOT_SUPPORTED));
    object_ptr<ant::IBindingClient> pClient;
    EXPECT_EQ(code(this->m_pSource->RequestBindingObject("client", pType, pClient)),
              code(ERR_NOT_SUPPORTED));

    // No pin was made on the way.
    vexo::dava::ant::object_enum<ant::IPin> lstPins;
    ASSERT_EQ(code(pSource->GetPins(lstPins)), 0);
    EXPECT_EQ(lstPins.GetSize(), 0u);
}

} // namespace
