// The filter stand-in made of the mixins works as a filter: samples that
// one writes through its output pin reach the runner of another, found
// through IRuntimeBehaviour, as the very sample objects.
#include "support/mixin_filter.h"
#include "support/result_code.h"

#include <vexostreaming3/sample.h>
#include <vexostreaming3/samplestream.h>
#include <vexostreaming3/testing/connect_pins.h>

#include <vexo_dava/dava_cast.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using namespace vexo::streaming::ant;
using namespace vexo_streaming_test;
using vexo::base::ant::IRunnable;
using vexo::dava::ant::dava_cast;
using vexo::dava::ant::IObject;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::streaming::testing::connect_pin;

} // namespace

// Samples travel from the writer's out pin through the stream to the reader's in pin, whose
// sub-item is the runner. The test builds that chain by hand, transmits two samples, triggers it
// once from the out pin and then compares what the reader received with what was written.
TEST(MixinFilter, SamplesReachTheRunnerOfTheReadingFilter)
{
    const tCallJournal pJournal = std::make_shared<cCallJournal>();
    auto pWriter = make_object_ptr<cMixinFilter>("writer", pJournal);
    auto pReader = make_object_ptr<cMixinFilter>("reader", pJournal);
    const object_ptr<IOutPin> pOut(pWriter->AddOutPin("out"));
    ASSERT_TRUE(pOut);
    ASSERT_TRUE(pReader->AddInPin("in"));
    ASSERT_TRUE(pReader->AddRunner("process"));

    // The pins and runner as the connections find them: by name, typed.
    IDataBinding* pReaderPins = dava_cast<IDataBinding*>(static_cast<IFilter*>(pReader.Get()));
    IRuntimeBehaviour* pReaderRunners = dava_cast<IRuntimeBehaviour*>(static_cast<IFilter*>(pReader.Get()));
    ASSERT_NE(pReaderPins, nullptr);
    ASSERT_NE(pReaderRunners, nullptr);
    object_ptr<IInPin> pIn;
    ASSERT_EQ(code(pReaderPins->FindPin("in", pIn)), 0);
    object_ptr<IRunner> pRunner;
    ASSERT_EQ(code(pReaderRunners->FindRunner("process", pRunner)), 0);
    object_ptr<IOutPin> pNoOut;
    // The lookup goes by name and by the type of the pointer passed in. The pin "in" exists, but
    // it is no IOutPin, so the answer is ERR_NO_INTERFACE.
    EXPECT_EQ(code(pReaderPins->FindPin("in", pNoOut)), code(ERR_NO_INTERFACE));

    const object_ptr<ISampleStream> pStream(make_object_ptr<vexo::streaming::flash::cSampleStream>("s"));
    ASSERT_EQ(code(connect_pin(pIn, pStream, true)), 0);
    ASSERT_EQ(code(connect_pin(pOut, pStream, true)), 0);
    // The runner hangs below the in pin as a trigger item, so a trigger that comes through the
    // stream reaches it after the pin.
    ASSERT_EQ(code(pIn->RegisterSubItem(object_ptr<ITriggerPipeItem>(pRunner), ITriggerPipeSource::Normal)), 0);

    // Raw addresses are kept on purpose: comparing them with the received ones proves identity,
    // where a copy with the same time would fail.
    std::vector<const ISample*> vecWritten;
    for (tTimeStamp tmSample : {tTimeStamp(10), tTimeStamp(20)})
    {
        object_ptr<ISample> pSample;
        ASSERT_EQ(code(alloc_sample(pSample, tmSample)), 0);
        vecWritten.push_back(pSample.Get());
        ASSERT_EQ(code(pWriter->Transmit("out", object_ptr<const ISample>(pSample))), 0);
    }
    // A name without a pin is reported as ERR_NOT_FOUND, here with an empty sample pointer.
    EXPECT_EQ(code(pWriter->Transmit("none", object_ptr<const ISample>())), code(ERR_NOT_FOUND));
    // Transmitting is separate from triggering. Two samples are written before this one
    // RUN_TRIGGER, and the checks below expect both samples but a single run of "process".
    ASSERT_EQ(code(pOut->Run(30, IRunnable::RUN_TRIGGER, nullptr, 0)), 0);

    std::vector<const ISample*> vecReceived;
    for (const auto& pSample : pReader->Received())
    {
        vecReceived.push_back(pSample.Get());
    }
    EXPECT_EQ(vecReceived, vecWritten);
    EXPECT_EQ(pReader->Runs("process"), 1u);

    // The wiring holds the pins and stream in a loop: taken down again.
    pIn->UnregisterSubItem(object_ptr<ITriggerPipeItem>(pRunner));
    pStream->UnregisterSubItem(object_ptr<ITriggerPipeItem>(pIn));
    pOut->UnregisterSubItem(object_ptr<ITriggerPipeItem>(pStream));
    // Dropping the entries so far leaves just the two Disconnect calls to compare, reader first.
    pJournal->Clear();
    EXPECT_EQ(code(pReader->Disconnect()), 0);
    EXPECT_EQ(code(pWriter->Disconnect()), 0);
    EXPECT_EQ(pJournal->Take(), (std::vector<std::string>{"in.Disconnect", "out.Disconnect"}));
    EXPECT_FALSE(pIn->IsConnected());
    EXPECT_FALSE(pOut->IsConnected());
}

// A refused change is still journalled, because the entry records the attempt: "flt.SetState(4)"
// appears although the filter stays in State_Ready. The caller gets back the very error given to
// RefuseState.
TEST(MixinFilter, StatesAreJournalledAndCanBeRefused)
{
    const tCallJournal pJournal = std::make_shared<cCallJournal>();
    auto pFilter = make_object_ptr<cMixinFilter>("flt", pJournal);
    typedef IFilter::tFilterState tState;
    EXPECT_EQ(pFilter->GetState(), tState::State_Shutdown);
    EXPECT_EQ(code(pFilter->SetState(tState::State_Ready)), 0);
    pFilter->RefuseState(tState::State_Running, tResult(ERR_FAILED));
    EXPECT_EQ(code(pFilter->SetState(tState::State_Running)), code(ERR_FAILED));
    EXPECT_EQ(pFilter->GetState(), tState::State_Ready);
    EXPECT_EQ(pJournal->Take(), (std::vector<std::string>{"flt.SetState(3)", "flt.SetState(4)"}));
}
