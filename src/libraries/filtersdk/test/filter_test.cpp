// The first filter version and its configurable base: the interfaces and
// the configuration part, the trigger operations with their inner pipes and
// records, their failures, and runners made from runnables.
#include <vexofiltersdk/filter.h>

#include "support/graph_object_probe.h"

#include "support/call_journal.h"
#include "support/journal_pins.h"
#include "support/property_reading.h"
#include "support/result_code.h"
#include "support/result_text.h"

#include <vexostreaming3/pin.h>
#include <vexostreaming3/runner.h>


#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using namespace vexo_filtersdk_test;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::filter::ant::ITriggerConfiguration;
using vexo::streaming::ant::IInPin;
using vexo::streaming::ant::INamedGraphObject;
using vexo::streaming::ant::IOutPin;
using vexo::streaming::ant::IRunner;
using vexo::streaming::ant::ITriggerPipeSource;
using vexo_streaming_test::code;
using vexo_streaming_test::first_message;
using vexo_streaming_test::trace_of;
using vexo_streaming_test::tStored;

// Stands for the user code behind a runner. It ignores the time, the activation type and the data,
// and only counts its calls, which lets a test see whether a trigger travelled all the way
// through.
class cCountingRunnable : public vexo::base::ant::IRunnable
{
public:
    virtual ~cCountingRunnable() = default;
    tResult Run(tTimeStamp, tActivationType, const tVoid*, tSize) override
    {
        ++m_nRuns;
        return ERR_NOERROR;
    }
    int m_nRuns = 0;
};

/// A filter with input pins "a", "b", output pin "out" and runner "proc".
class cTestFilter : public vexo::filter::ant::cFilter
{
public:
    // m_oRunnable is built before this body runs, so it can be handed to RegisterRunner here. The
    // runner calls this very object and not a copy, which is why tests can read the count from the
    // filter.
    cTestFilter()
    {
        SetName("flt");
        RegisterPin(object_ptr<IInPin>(make_object_ptr<vexo::streaming::ant::cInPin>("a")));
        RegisterPin(object_ptr<IInPin>(make_object_ptr<vexo::streaming::ant::cInPin>("b")));
        RegisterPin(object_ptr<IOutPin>(make_object_ptr<vexo::streaming::ant::cOutPin>("out")));
        RegisterRunner("proc", m_oRunnable);
    }

    cCountingRunnable m_oRunnable;
};

const tStored g_sTrue{"tBool", "true"};
const tStored g_sFalse{"tBool", "false"};

// Reads the "is_active" flag of one trigger kind from the configuration of runner "proc". The type
// comes back with the value, so it compares directly with g_sTrue and g_sFalse.
tStored active(const cTestFilter& oFilter, ITriggerConfiguration::tKindOfConfiguration eKind)
{
    return trigger_setting(oFilter, "proc", eKind, "is_active");
}

// Calls GetInterface through the INamedGraphObject base and hands back both the result and the raw
// pointer, which has the type of the interface asked for.
tResult ask(cTestFilter& oFilter, const char* strIID, void*& pInterface)
{
    INamedGraphObject& oNamed = oFilter;
    return oNamed.GetInterface(strIID, pInterface);
}

TEST(FilterTest, AnswersTheFilterBaseInterfacesAndItsConfiguration)
{
    auto pFilter = make_object_ptr<cTestFilter>();
    const char* const aIIDs[] = {"class_info.ant.dava.vexo.iid",
                                 "object.ant.dava.vexo.iid",
                                 "filter.ant.streaming.vexo.iid",
                                 "namedgraphobject.ant.streaming.vexo.iid",
                                 "data_binding.ant.streaming.vexo.iid",
                                 "interface_binding.ant.streaming.vexo.iid",
                                 "runtime_behaviour.ant.streaming.vexo.iid",
                                 "configuration.ant.base.vexo.iid"};
    for (const char* strIID : aIIDs)
    {
        SCOPED_TRACE(strIID);
        void* pInterface = nullptr;
        EXPECT_EQ(code(ask(*pFilter, strIID, pInterface)), 0);
    }
    void* pNone = nullptr;
    // This filter does not take dynamic pin requests, unlike the flash and hollow filters, which
    // answer this id.
    EXPECT_EQ(code(ask(*pFilter, "dynamic_data_binding.ant.streaming.vexo.iid", pNone)),
              code(ERR_NO_INTERFACE));

    void* pInterface = nullptr;
    // The result can be ignored, as the loop above has already checked this id.
    ask(*pFilter, "configuration.ant.base.vexo.iid", pInterface);
    // Casting from void* is valid only because GetInterface stores a pointer to exactly the
    // interface named by the id; another id here would need another type.
    auto* pConfiguration = static_cast<vexo::base::ant::IConfiguration*>(pInterface);
    object_ptr<vexo::base::ant::IProperties> pProperties;
    ASSERT_EQ(code(pConfiguration->GetProperties(pProperties)), 0);
    object_ptr<vexo::base::ant::IProperties> pOwn;
    pFilter->GetProperties(pOwn);
    // Both routes must give the same object, not equal copies. The checks below depend on it: pOwn
    // is fetched once, before the attach, and still has to show the change.
    EXPECT_EQ(pProperties.Get(), pOwn.Get());

    // Attached, then detached: the set is as it was.
    auto pOther = make_object_ptr<vexo::filter::ant::cConfigurableFilter>();
    EXPECT_EQ(code(pFilter->AttachConfiguration("sub", *pOther)), 0);
    EXPECT_NE(vexo_streaming_test::stored(*pOwn, "sub").strType, "<missing>");
    EXPECT_EQ(code(pFilter->DetachConfiguration("sub")), 0);
    // Compared with a name that was never used, so the entry has to be gone entirely, not just
    // emptied.
    EXPECT_EQ(vexo_streaming_test::stored(*pOwn, "sub"),
              vexo_streaming_test::stored(*pOwn, "never_there"));
}

TEST(FilterTest, DataTriggersChainPinAndRunnerAndAreRecorded)
{
    cTestFilter oFilter;
    // The first argument names the runner, the second the pin. The call makes an inner pipe with
    // the pin as its source and the runner as its sub-item.
    ASSERT_EQ(code(oFilter.ConfigureDataInTrigger("proc", "a")), 0);
    // Each pair holds the pipe's name and its source. The name is the same for every generated
    // pipe, so the source is what tells them apart.
    EXPECT_EQ(pipes(oFilter), (tPipes{{"generated_pipe", "a"}}));
    EXPECT_EQ(sub_items(*find_pin(oFilter, "a")), (tNames{"proc"}));
    EXPECT_EQ(trigger_setting(oFilter, "proc", ITriggerConfiguration::DataIn, "data_in_triggered"),
              (tStored{"cString", "a"}));
    EXPECT_EQ(active(oFilter, ITriggerConfiguration::DataIn), g_sTrue);
    EXPECT_EQ(active(oFilter, ITriggerConfiguration::Timer), g_sFalse);
    EXPECT_EQ(active(oFilter, ITriggerConfiguration::Thread), g_sFalse);

    // A second pin adds to the first instead of replacing it: the record grows from "a" to "a, b",
    // and a second pipe appears in the list below.
    ASSERT_EQ(code(oFilter.ConfigureDataInTrigger("proc", "b")), 0);
    EXPECT_EQ(trigger_setting(oFilter, "proc", ITriggerConfiguration::DataIn, "data_in_triggered"),
              (tStored{"cString", "a, b"}));

    // Here the direction turns round: the runner is the source and the pin its sub-item, so the
    // third pipe is listed under "proc" and not under "out".
    ASSERT_EQ(code(oFilter.ConfigureDataOutTrigger("proc", "out")), 0);
    EXPECT_EQ(pipes(oFilter), (tPipes{{"generated_pipe", "a"},
                                      {"generated_pipe", "b"},
                                      {"generated_pipe", "proc"}}));
    EXPECT_EQ(sub_items(*find_runner(oFilter, "proc")), (tNames{"out"}));
    EXPECT_EQ(trigger_setting(oFilter, "proc", ITriggerConfiguration::DataOut, "data_out_trigger"),
              (tStored{"cString", "out"}));
    EXPECT_EQ(active(oFilter, ITriggerConfiguration::DataOut), g_sTrue);

    // A trigger of the pin runs the runnable.
    auto* pRunnable = vexo::dava::ant::dava_cast<vexo::base::ant::IRunnable*>(find_pin(oFilter, "a").Get());
    ASSERT_NE(pRunnable, nullptr);
    // Follows the whole chain: pin "a" passes the trigger to its sub-item, runner "proc", which
    // calls the runnable. Pin "b" is not triggered, so the count is 1.
    pRunnable->Run(1000, vexo::base::ant::IRunnable::RUN_TRIGGER, nullptr, 0);
    EXPECT_EQ(oFilter.m_oRunnable.m_nRuns, 1);
}

TEST(FilterTest, TimerAndThreadTriggersAreOnlyRecorded)
{
    cTestFilter oFilter;
    // The period is stored in microseconds on the runner. No pipe is made, because a timer has no
    // source among the pins.
    ASSERT_EQ(code(oFilter.ConfigureTimerTrigger("proc", 2500)), 0);
    EXPECT_EQ(trigger_setting(oFilter, "proc", ITriggerConfiguration::Timer, "timer_period_micro_sec"),
              (tStored{"tInt64", "2500"}));
    EXPECT_EQ(active(oFilter, ITriggerConfiguration::Timer), g_sTrue);
    EXPECT_TRUE(pipes(oFilter).empty());

    // Data in and timer exclude each other: activating one clears the flag of the other.
    ASSERT_EQ(code(oFilter.ConfigureDataInTrigger("proc", "a")), 0);
    EXPECT_EQ(active(oFilter, ITriggerConfiguration::DataIn), g_sTrue);
    EXPECT_EQ(active(oFilter, ITriggerConfiguration::Timer), g_sFalse);

    ASSERT_EQ(code(oFilter.ConfigureTimerTrigger("proc", 10)), 0);
    EXPECT_EQ(active(oFilter, ITriggerConfiguration::Timer), g_sTrue);
    EXPECT_EQ(active(oFilter, ITriggerConfiguration::DataIn), g_sFalse);
    // Going back to the timer clears only the flag of the data trigger. The pipe made for pin "a"
    // stays, so the count is 1 and not 0.
    EXPECT_EQ(pipes(oFilter).size(), 1u);

    // The argument sets whether the thread is cyclic, not whether the trigger is on: with false,
    // "thread_is_cyclic" is false while "is_active" is true.
    ASSERT_EQ(code(oFilter.ConfigureThreadTrigger("proc", false)), 0);
    EXPECT_EQ(trigger_setting(oFilter, "proc", ITriggerConfiguration::Thread, "thread_is_cyclic"),
              (tStored{"tBool", "false"}));
    EXPECT_EQ(active(oFilter, ITriggerConfiguration::Thread), g_sTrue);
    EXPECT_EQ(active(oFilter, ITriggerConfiguration::Timer), g_sFalse);
}

TEST(FilterTest, FailuresCreateNothingAndRecordNothing)
{
    // One failing call with what it must report: the code, the exact message and the operation
    // that has to appear as the origin.
    struct tCase
    {
        const char* strName;
        std::function<tResult(cTestFilter&)> fnCall;
        tInt32 nCode;
        std::string strMessage;
        const char* strFunction;
    };
    // Two cases use a pin of the wrong direction; the other four use a name that is not
    // registered. A wrong direction gives ERR_NO_INTERFACE, an unknown name ERR_NOT_FOUND.
    const tCase aCases[] = {
        {"data in on an output pin", [](cTestFilter& o) { return o.ConfigureDataInTrigger("proc", "out"); },
         code(ERR_NO_INTERFACE), "Object does not implement interface 'inpin.ant.streaming.vexo.iid'.",
         "ConfigureDataInTrigger"},
        {"data out on an input pin", [](cTestFilter& o) { return o.ConfigureDataOutTrigger("proc", "a"); },
         code(ERR_NO_INTERFACE), "Object does not implement interface 'outpin.ant.streaming.vexo'.",
         "ConfigureDataOutTrigger"},
        {"unknown runner", [](cTestFilter& o) { return o.ConfigureDataInTrigger("nope", "a"); },
         code(ERR_NOT_FOUND), "Unable to find runner with name 'nope'", "ConfigureDataInTrigger"},
        {"unknown pin", [](cTestFilter& o) { return o.ConfigureDataOutTrigger("proc", "nope"); },
         code(ERR_NOT_FOUND), "Unable to find pin with name 'nope'", "ConfigureDataOutTrigger"},
        {"timer of an unknown runner", [](cTestFilter& o) { return o.ConfigureTimerTrigger("nope", 1); },
         code(ERR_NOT_FOUND), "Unable to find runner with name 'nope'", "ConfigureTimerTrigger"},
        {"thread of an unknown runner", [](cTestFilter& o) { return o.ConfigureThreadTrigger("nope", true); },
         code(ERR_NOT_FOUND), "Unable to find runner with name 'nope'", "ConfigureThreadTrigger"},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strName);
        // A new filter for each case, so a pipe or record left by one call cannot show up in the
        // checks of the next.
        cTestFilter oFilter;
        const tResult oResult = sCase.fnCall(oFilter);
        EXPECT_EQ(code(oResult), sCase.nCode);
        EXPECT_EQ(first_message(oResult), sCase.strMessage);
        const std::vector<std::string> vecTrace = trace_of(oResult);
        // The trace may hold more functions than this one, so it is searched and its order is left
        // open. The origin itself is pinned by GetFunction below.
        EXPECT_NE(std::find(vecTrace.begin(), vecTrace.end(), sCase.strFunction), vecTrace.end())
            << oResult.GetDescription();
        EXPECT_STREQ(oResult.GetFile(), "src/libraries/filtersdk/src/filter");
        EXPECT_STREQ(oResult.GetFunction(), sCase.strFunction);
        // Guards the order of work inside the operations: both names and the pin's direction have
        // to be checked before a pipe is created or a flag is set.
        EXPECT_TRUE(pipes(oFilter).empty());
        EXPECT_EQ(active(oFilter, ITriggerConfiguration::DataIn), g_sFalse);
        EXPECT_EQ(active(oFilter, ITriggerConfiguration::DataOut), g_sFalse);
    }
}

TEST(FilterTest, APinNamedLikeTheRunnerLeavesTheRunnerInThePipe)
{
    cTestFilter oFilter;
    // Pins and runners have separate name spaces, so a pin may share the name of runner "proc".
    oFilter.RegisterPin(object_ptr<IInPin>(make_object_ptr<vexo::streaming::ant::cInPin>("proc")));
    // The first "proc" is the runner and the second the pin. A lookup that mixed them up would put
    // the pin into its own pipe.
    ASSERT_EQ(code(oFilter.ConfigureDataInTrigger("proc", "proc")), 0);
    const auto pRunner = find_runner(oFilter, "proc");
    vexo::dava::ant::object_enum<const vexo::streaming::ant::ITriggerPipeItem> lstItems;
    const ITriggerPipeSource& oPinSource = *find_pin(oFilter, "proc");
    oPinSource.GetSubItems(lstItems);
    ASSERT_EQ(lstItems.GetSize(), 1u);
    // Both sides are brought to IRunner before the comparison as plain addresses. The interfaces
    // of one object can lie at different addresses, so comparing the pipe item directly could fail
    // even for the right runner.
    EXPECT_EQ(static_cast<const void*>(
                  vexo::dava::ant::dava_cast<const IRunner*>((*lstItems.cbegin()).Get())),
              static_cast<const void*>(pRunner.Get()));
}

TEST(FilterTest, RunnersFromRunnablesAreConfigurableAndOwnedByTheFilter)
{
    cTestFilter oFilter;
    const auto pRunner = find_runner(oFilter, "proc");
    ASSERT_TRUE(pRunner);
    const vexo::dava::ant::IObject* pParent = nullptr;
    const INamedGraphObject& oNamed = *pRunner;
    ASSERT_EQ(code(oNamed.GetParent(pParent)), 0);
    // The expected parent is taken through INamedGraphObject, because a class with several
    // interface bases can contain more than one IObject, each with its own address.
    const INamedGraphObject* pFilterFace = &oFilter;
    EXPECT_EQ(pParent, static_cast<const vexo::dava::ant::IObject*>(pFilterFace));
    // A runner built from a bare runnable must offer the public trigger configuration as well as
    // the internal one.
    EXPECT_NE(trigger_configuration(pRunner), nullptr);
    EXPECT_NE((vexo::dava::ant::dava_cast<const vexo::filter::private_implementations::IInternalTriggerConfiguration*>(
                  static_cast<const IRunner*>(pRunner.Get()))),
              nullptr);
    cCountingRunnable oRunnable;
    // A name in use is refused even though the runnable is a different object; the runner
    // registered first stays.
    EXPECT_EQ(first_message(oFilter.RegisterRunner("proc", oRunnable)),
              "There is already a runner with the name 'proc' registered.");
    // A null name is reported as ERR_POINTER and is not treated as an empty name.
    EXPECT_EQ(code(oFilter.RegisterRunner(nullptr, oRunnable)), code(ERR_POINTER));
}

TEST(FilterTest, GoingDownReleasesPipesRunnersAndPins)
{
    cTestFilter oFilter;
    // Makes a pipe first, so that the shutdown has one to release.
    ASSERT_EQ(code(oFilter.ConfigureDataInTrigger("proc", "a")), 0);
    ASSERT_EQ(code(oFilter.SetState(vexo::streaming::ant::IFilter::tFilterState::State_Running)), 0);
    // One call takes the filter from running to shutdown, passing through the lower steps.
    // Afterwards pins and runners are gone too, so this filter would have to register them again
    // before another start. The flash and hollow filters keep theirs.
    ASSERT_EQ(code(oFilter.SetState(vexo::streaming::ant::IFilter::tFilterState::State_Shutdown)), 0);
    EXPECT_TRUE(pipes(oFilter).empty());
    EXPECT_TRUE(pin_names(oFilter).empty());
    EXPECT_TRUE(runner_names(oFilter).empty());
}

} // namespace
