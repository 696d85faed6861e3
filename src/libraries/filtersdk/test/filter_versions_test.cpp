// The flash and hollow filters: the steps a state change runs in a derived
// filter, what they do to pins and binding objects, the interfaces both
// answer, the dynamic requests reaching the derived filter, and going
// while still running.
#include <vexofiltersdk/filter_versions.h>

#include "support/call_journal.h"
#include "support/journal_pins.h"
#include "support/recording_binding_objects.h"
#include "support/result_code.h"
#include "support/result_text.h"

#include <vexostreaming3/pin.h>
#include <vexostreaming3/runner.h>
#include <vexostreaming3/samplewriter_flash.h>
#include <vexostreaming3/streamtype.h>

#include <vexo_dava/dava_cast.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace vexo_streaming_test;
using vexo::dava::ant::IObject;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;

namespace ant = vexo::streaming::ant;
typedef ant::IFilter::tFilterState tState;
// Journal entries are compared as an ordered list, so a swapped, missing or extra call fails a
// test.
typedef std::vector<std::string> tCalls;

/// Journals its stage steps and dynamic requests; "in", "out" and the
/// server "srv" are registered.
template <typename BASE>
class cJournalFilter : public BASE
{
public:
    // Names found in a base that depends on a template parameter are not looked up by themselves,
    // hence this typedef and the BASE:: prefixes in the constructor.
    typedef typename BASE::tInitStage tInitStage;

    explicit cJournalFilter(tCallJournal pJournal) : m_pJournal(std::move(pJournal))
    {
        BASE::SetName("flt");
        BASE::RegisterPin(object_ptr<ant::IPin>(m_pIn));
        BASE::RegisterPin(object_ptr<ant::IPin>(m_pOut));
        BASE::RegisterBindingObject(object_ptr<ant::IBindingObject>(m_pServer));
        BASE::RegisterRunner(object_ptr<ant::IRunner>(make_object_ptr<vexo::streaming::flash::cRunner>("run")));
    }

    // Journals the request, then registers a journalling pin under the requested name. The
    // registration is what lets RequestPin hand the new pin to its caller.
    tResult RequestDynamicInputPin(const tChar* strName,
                                   const vexo::dava::ant::iobject_ptr<const ant::IStreamType>&) override
    {
        m_pJournal->Add(std::string("flt.RequestDynamicInputPin(") + strName + ")");
        return BASE::RegisterPin(
            object_ptr<ant::IPin>(make_object_ptr<journal_pin<ant::cInPin>>(strName, m_pJournal)));
    }

    // Lets a test make the start fail: BASE::Start reaches this override, which returns the
    // planted error without activating a pin.
    tResult ActivatePins() override
    {
        return m_nActivation.IsFailed() ? m_nActivation : BASE::ActivatePins();
    }

    // Left at its default it is no failure, and the pins are activated as usual.
    tResult m_nActivation;

protected:
    // Each step writes its entry before calling the base, so in the journal the step stands ahead
    // of the pin and server calls it causes, as with "flt.Stop" before "in.SetInactive".
    tResult Init(tInitStage eStage) override
    {
        m_pJournal->Add("flt.Init(" + std::to_string(eStage) + ")");
        return BASE::Init(eStage);
    }
    tResult Start() override
    {
        m_pJournal->Add("flt.Start");
        return BASE::Start();
    }
    tResult Stop() override
    {
        m_pJournal->Add("flt.Stop");
        return BASE::Stop();
    }
    tResult Shutdown(tInitStage eStage) override
    {
        m_pJournal->Add("flt.Shutdown(" + std::to_string(eStage) + ")");
        return BASE::Shutdown(eStage);
    }

private:
    // Must stay above the pins and the server: members are initialised in the order of
    // declaration, and those three receive this journal in their initialisers.
    tCallJournal m_pJournal;
    object_ptr<journal_pin<ant::cInPin>> m_pIn =
        make_object_ptr<journal_pin<ant::cInPin>>("in", m_pJournal);
    object_ptr<journal_pin<ant::cOutPin>> m_pOut =
        make_object_ptr<journal_pin<ant::cOutPin>>("out", m_pJournal);
    object_ptr<cRecordingBindingServer> m_pServer =
        make_object_ptr<cRecordingBindingServer>("srv", "test.iid", m_pJournal);
};

template <typename BASE>
class FilterVersions : public ::testing::Test
{
protected:
    // Declared before the filter, which takes it as a constructor argument. The shared ownership
    // also keeps it readable after the filter has been released.
    tCallJournal m_pJournal = std::make_shared<cCallJournal>();
    object_ptr<cJournalFilter<BASE>> m_pFilter = make_object_ptr<cJournalFilter<BASE>>(m_pJournal);
};

// Every TYPED_TEST below runs once for each of these, so both versions are held to the same
// behaviour.
typedef ::testing::Types<vexo::filter::flash::cFilter, vexo::filter::hollow::cFilter> tVersions;
TYPED_TEST_SUITE(FilterVersions, tVersions);

TYPED_TEST(FilterVersions, RisesThroughEveryStageAndActivatesThePins)
{
    EXPECT_EQ(this->m_pFilter->GetState(), tState::State_Shutdown);
    // A single call climbs from shutdown to running: three Init stages in rising order, then
    // Start, which activates the pins in the order of their registration.
    EXPECT_EQ(code(this->m_pFilter->SetState(tState::State_Running)), 0);
    EXPECT_EQ(this->m_pFilter->GetState(), tState::State_Running);
    EXPECT_EQ(this->m_pJournal->Take(),
              (tCalls{"flt.Init(0)", "flt.Init(1)", "flt.Init(2)", "flt.Start", "in.SetActive",
                      "out.SetActive"}));
}

TYPED_TEST(FilterVersions, LeavingReadyDisconnectsAndUnbindsWhatTheLowerStepsKeep)
{
    ASSERT_EQ(code(this->m_pFilter->SetState(tState::State_Running)), 0);
    // Drops the entries of the rise, so the next Take shows only the way down. Take empties the
    // journal as well, which is why each later list holds just its own step.
    this->m_pJournal->Clear();
    // Goes down two levels, through Stop and then Shutdown(2). Connections and bindings are undone
    // in that stage, so the two lower stages leave no pin or server entries.
    EXPECT_EQ(code(this->m_pFilter->SetState(tState::State_Initialized)), 0);
    EXPECT_EQ(this->m_pJournal->Take(),
              (tCalls{"flt.Stop", "in.SetInactive", "out.SetInactive", "flt.Shutdown(2)",
                      "in.Disconnect", "out.Disconnect", "srv.Unbind"}));
    EXPECT_EQ(code(this->m_pFilter->SetState(tState::State_Constructed)), 0);
    EXPECT_EQ(this->m_pJournal->Take(), (tCalls{"flt.Shutdown(1)"}));
    EXPECT_EQ(code(this->m_pFilter->SetState(tState::State_Shutdown)), 0);
    EXPECT_EQ(this->m_pJournal->Take(), (tCalls{"flt.Shutdown(0)"}));

    // Nothing was released on the way down.
    object_ptr<IObject> pObject;
    // Unlike the filter in filter_test.cpp, these versions keep pins, runners and binding objects
    // through a shutdown.
    EXPECT_EQ(code(this->m_pFilter->FindPin("in", pObject)), 0);
    EXPECT_EQ(code(this->m_pFilter->FindRunner("run", pObject)), 0);
    EXPECT_EQ(code(this->m_pFilter->FindBindingObject("srv", pObject)), 0);
}

TYPED_TEST(FilterVersions, AFailingStartIsAnnotatedAndTheFilterStaysReady)
{
    // The planted error carries its own message and origin. The checks below show that the filter
    // adds its file and function to it while the code and first message stay the same.
    this->m_pFilter->m_nActivation = tResult(ERR_DEVICE_IN_USE, "busy", 1, "f", "g");
    const tResult oResult = this->m_pFilter->SetState(tState::State_Running);
    EXPECT_EQ(code(oResult), code(ERR_DEVICE_IN_USE));
    EXPECT_EQ(first_message(oResult), "busy");
    const std::string strDescription = oResult.GetDescription();
    EXPECT_NE(strDescription.find("[File: src/libraries/filtersdk/src/filter_impl]"),
              std::string::npos)
        << strDescription;
    const std::vector<std::string> vecTrace = trace_of(oResult);
    EXPECT_NE(std::find(vecTrace.begin(), vecTrace.end(), "Start"), vecTrace.end());
    // The Init stages had succeeded and are not rolled back: only the last step, from ready to
    // running, is missing.
    EXPECT_EQ(this->m_pFilter->GetState(), tState::State_Ready);
}

TYPED_TEST(FilterVersions, AnswersEveryInterfaceOfAFilterWithOneObject)
{
    const struct
    {
        const char* strIID;
    } aCases[] = {{"namedgraphobject.ant.streaming.vexo.iid"},
                  {"data_binding.ant.streaming.vexo.iid"},
                  {"interface_binding.ant.streaming.vexo.iid"},
                  {"runtime_behaviour.ant.streaming.vexo.iid"},
                  {"dynamic_data_binding.ant.streaming.vexo.iid"},
                  {"dynamic_interface_binding.ant.streaming.vexo.iid"},
                  {"filter.ant.streaming.vexo.iid"},
                  {"configuration.ant.base.vexo.iid"},
                  {"object.ant.dava.vexo.iid"}};
    for (const auto& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strIID);
        tVoid* pInterface = nullptr;
        EXPECT_EQ(code(this->m_pFilter->GetInterface(sCase.strIID, pInterface)), 0);
        EXPECT_NE(pInterface, nullptr);
    }
    tVoid* pInterface = nullptr;
    // The trailing blank is intended: ids have to match exactly, and a near miss is refused.
    EXPECT_EQ(code(this->m_pFilter->GetInterface("filter.ant.streaming.vexo.iid ", pInterface)),
              code(ERR_NO_INTERFACE));
    // The named graph object of the filter is the one of IFilter.
    auto* pFilter = vexo::dava::ant::dava_cast<ant::IFilter*>(
        static_cast<ant::IFilter*>(this->m_pFilter.Get()));
    auto* pNamed = vexo::dava::ant::dava_cast<ant::INamedGraphObject*>(
        static_cast<ant::IFilter*>(this->m_pFilter.Get()));
    EXPECT_EQ(static_cast<ant::INamedGraphObject*>(pFilter), pNamed);
}

TYPED_TEST(FilterVersions, ADynamicPinRequestReachesTheDerivedFilter)
{
    // Starts from IFilter, as a caller would that knows no more than that interface, and reaches
    // the dynamic interface by cast.
    auto* pDynamic = vexo::dava::ant::dava_cast<ant::IDynamicDataBinding*>(
        static_cast<ant::IFilter*>(this->m_pFilter.Get()));
    ASSERT_NE(pDynamic, nullptr);
    object_ptr<ant::IInPin> pPin;
    // An empty stream type is passed on without complaint. The request goes to the derived
    // filter's RequestDynamicInputPin, and the pin registered there comes back in pPin.
    EXPECT_EQ(code(pDynamic->RequestPin(
                  "late", object_ptr<const ant::IStreamType>(), pPin)),
              0);
    ASSERT_TRUE(pPin);
    EXPECT_EQ(this->m_pJournal->Take(), (tCalls{"flt.RequestDynamicInputPin(late)"}));
    std::string strName;
    pPin->GetName(vexo::base::ant::vexo_string<std::string>(&strName));
    EXPECT_EQ(strName, "late");
}

TYPED_TEST(FilterVersions, GoingWhileRunningStopsAndDisconnectsBeforeThePinsGo)
{
    ASSERT_EQ(code(this->m_pFilter->SetState(tState::State_Running)), 0);
    this->m_pJournal->Clear();
    // Releases the only reference while the pins are active. The derived class's own pin and
    // server pointers go first, so the entries below also show that the base still holds these
    // objects while it stops.
    this->m_pFilter.Reset();
    // Only this class's steps run: the derived filter is gone by then. The
    // graph object's release of the binding objects follows.
    EXPECT_EQ(this->m_pJournal->Take(),
              (tCalls{"in.SetInactive", "out.SetInactive", "in.Disconnect", "out.Disconnect",
                      "srv.Unbind", "srv.Unbind"}));
}

TEST(HollowFilter, EnableSubStreamIsNotImplementedUnlessOverridden)
{
    const auto pFilter = make_object_ptr<vexo::filter::hollow::cFilter>();
    // The arguments do not matter here, since the base method refuses the call whatever it is
    // given. A filter that supports sub-streams has to override it.
    const tResult oResult = pFilter->EnableSubStream(nullptr, 5, nullptr);
    EXPECT_EQ(code(oResult), code(ERR_NOT_IMPL));
    EXPECT_EQ(first_message(oResult), "The 'EnableSubStream' method is not implemented");
}

} // namespace
