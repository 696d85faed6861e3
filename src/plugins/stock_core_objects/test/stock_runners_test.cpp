// The plug-in's runners over the fake kernel: their class information and
// texts, their activation types, the connection log and loop refusal, a
// runner without parent, and one pass per activation when not cyclic.
#include <vexostockcoreobjects/stock_runners.h>

#include "support/runner_probe.h"

#include "support/counting_trigger_item.h"
#include "support/fake_kernel.h"
#include "support/fake_runtime.h"
#include "support/log_capture.h"
#include "support/property_reading.h"
#include "support/result_code.h"

#include <vexostreaming3/named_graph_object.h>

#include <vexo_dava/object_list.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

using vexo::dava::ant::IClassInfo;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_enum;
using vexo::dava::ant::object_ptr;
using vexo::streaming::ant::ITriggerPipeItem;
using vexo::streaming::ant::ITriggerPipeSource;
using vexo_filtersdk_test::cRunProbe;
using vexo_streaming_test::code;
using vexo_streaming_test::tStored;
using vexo_systemsdk_test::cFakeKernel;

const std::string g_strHelp = "$(VEXO_DIR)/doc/vexo_html/page_stock_core_objects_plugin.html";

// Turns each dependency into "type iid", for example "0 kernel.devil.services.vexo.iid", so that
// whole lists can be compared and a mismatch prints as readable text. The order of the entries
// counts.
std::vector<std::string> dependencies(const IClassInfo& oInfo)
{
    std::vector<std::string> vecResult;
    for (const auto& sDependency : oInfo.GetCDependencies())
    {
        vecResult.push_back(std::to_string(sDependency.m_nType) + " " + sDependency.m_strIid);
    }
    return vecResult;
}

// Gives "name major.minor" per entry, for example "vexo::dava 3.1"; further parts of the version
// are not compared.
std::vector<std::string> versions(const IClassInfo& oInfo)
{
    std::vector<std::string> vecResult;
    for (const auto& sVersion : oInfo.GetCVersions())
    {
        vecResult.push_back(std::string(sVersion.m_strName) + " " +
                            std::to_string(sVersion.m_sVersion.m_ui32MajorVersion) + "." +
                            std::to_string(sVersion.m_sVersion.m_ui32MinorVersion));
    }
    return vecResult;
}

template <typename T>
void expect_identity(const char* strCid, const char* strLabel,
                     const std::vector<std::string>& vecDependencies, const char* strDescription,
                     const char* strAnchor, vexo::base::ant::IRunnable::tActivationType eType)
{
    // Adds the class id to each failure message, since the same checks run for several runner
    // classes.
    SCOPED_TRACE(strCid);
    auto pRunner = make_object_ptr<T>();
    const IClassInfo& oInfo = *pRunner;
    EXPECT_STREQ(oInfo.GetCID(), strCid);
    EXPECT_STREQ(oInfo.GetCLabel(), strLabel);
    EXPECT_EQ(dependencies(oInfo), vecDependencies);
    EXPECT_EQ(versions(oInfo), (std::vector<std::string>{"vexo::dava 3.1"}));
    // One description per class, shared by all instances.
    auto pOther = make_object_ptr<T>();
    const IClassInfo& oOther = *pOther;
    // Compares iterators, not contents: two separate copies with equal entries would pass a
    // content check, but do not begin at the same place.
    EXPECT_EQ(oOther.GetCDependencies().begin(), oInfo.GetCDependencies().begin());
    EXPECT_EQ(pRunner->GetActivationType(), eType);

    object_ptr<const vexo::base::ant::IProperties> pProperties;
    pRunner->GetProperties(pProperties);
    EXPECT_EQ(vexo_streaming_test::stored(*pProperties, "#__description"),
              (tStored{"cString", strDescription}));
    EXPECT_EQ(vexo_streaming_test::stored(*pProperties, "#__help_link"),
              (tStored{"cString", g_strHelp + strAnchor}));

    // The interfaces a runner must hand out when asked by id. Dropping a base interface from the
    // runner's class information makes the loop below fail with the id in its message.
    const char* const aIIDs[] = {"class_info.ant.dava.vexo.iid",
                                 "runnable.ant.kernel.services.vexo.iid",
                                 "runnable.flash.base.vexo.iid",
                                 "runnable.ant.base.vexo.iid",
                                 "namedgraphobject.ant.streaming.vexo.iid",
                                 "trigger_pipe_source.ant.streaming.vexo.iid",
                                 "active_runner.ant.streaming.vexo.iid",
                                 "configuration.ant.base.vexo.iid",
                                 "object.ant.dava.vexo.iid"};
    // Names one path to IObject, since a class with several interfaces may contain that base more
    // than once and a direct conversion would then be ambiguous.
    vexo::dava::ant::IObject& oObject = static_cast<vexo::streaming::ant::INamedGraphObject&>(*pRunner);
    for (const char* strIID : aIIDs)
    {
        // Reset for each id; the test checks the result code and makes no use of the pointer.
        void* pInterface = nullptr;
        EXPECT_EQ(code(oObject.GetInterface(strIID, pInterface)), 0) << strIID;
    }
}

TEST(StockRunners, ClassInformationTextsAndActivationType)
{
    // Dependencies are compared in order, so the reference clock has to stay ahead of the kernel.
    // The timer runner lists the kernel alone.
    expect_identity<cThreadRunner>(
        "default_thread_runner.streaming.vexo.cid", "Thread Runner",
        {"0 reference_clock.giant.streaming.vexo.iid", "0 kernel.devil.services.vexo.iid"},
        "Active Runner which creates a thread that triggers all connected runners, by default, "
        "repeatedly without any delay",
        "#section_default_thread_runner", vexo::base::ant::IRunnable::RUN_THREAD);
    expect_identity<cTimerRunner>(
        "default_timer_runner.streaming.vexo.cid", "Timer Runner",
        {"0 kernel.devil.services.vexo.iid"},
        "Active Runner which creates a thread that triggers all connected runners in a periodic "
        "manner at a specified interval",
        "#section_default_timer_runner", vexo::base::ant::IRunnable::RUN_TIMER);

    // The default period of a runner nobody has configured: 100000 microseconds, that is 100 ms or
    // ten activations per second. It is stored as a tInt64 and compared as text.
    object_ptr<const vexo::base::ant::IProperties> pProperties;
    make_object_ptr<cTimerRunner>()->GetProperties(pProperties);
    EXPECT_EQ(vexo_streaming_test::stored(*pProperties, "timer_period_micro_sec"),
              (tStored{"tInt64", "100000"}));
}

TEST(StockRunners, ConnectingLogsBothNamesAndRefusesALoop)
{
    // Has to exist before the first connection, because the messages are looked up in what it
    // captured.
    vexo_streaming_test::cLogCapture oLog;
    auto pProbe = std::make_shared<cRunProbe>();
    auto pRunner = make_object_ptr<cThreadRunner>();
    pRunner->SetName("loop");

    // Without a parent the full name is the runner's own name.
    const vexo::dava::ant::IObject* pParent = nullptr;
    // Having no parent is reported as an error by GetParent, yet the connection that follows must
    // succeed and still produce its log line.
    EXPECT_EQ(code(pRunner->GetParent(pParent)), code(ERR_NOT_INITIALIZED));
    EXPECT_EQ(code(pRunner->RegisterSubItem(pProbe->Item("sub"), ITriggerPipeSource::Normal)), 0);
    EXPECT_TRUE(oLog.Contains(40, "Runner connecting:  loop -> sub"));
    object_ptr<ITriggerPipeItem> pUnnamed(make_object_ptr<vexo_streaming_test::cCountingTriggerItem>());
    EXPECT_EQ(code(pRunner->RegisterSubItem(pUnnamed, ITriggerPipeSource::Normal)), 0);
    // An item for which the runner finds no name is connected all the same, and the log shows a
    // fixed word in place of the name. The text is matched letter for letter.
    EXPECT_TRUE(oLog.Contains(40, "Runner connecting:  loop -> unkonwn"));

    // x -> y -> x below the runner.
    auto pX = pProbe->Item("x");
    auto pY = pProbe->Item("y");
    // Connecting x and y to each other succeeds here; it is the runner that finds the ring, when x
    // is registered below it.
    pX->RegisterSubItem(pY, ITriggerPipeSource::Normal);
    pY->RegisterSubItem(pX, ITriggerPipeSource::Normal);
    const tResult oLoop = pRunner->RegisterSubItem(pX, ITriggerPipeSource::Normal);
    EXPECT_EQ(code(oLoop), code(ERR_OUT_OF_RANGE));
    EXPECT_STREQ(oLoop.GetFunction(), "RegisterSubItem");
    object_enum<const ITriggerPipeItem> lstSubs;
    pRunner->GetSubItems(lstSubs);
    // The two entries are "sub" and the unnamed item. The refused x was not added, so a failed
    // registration leaves the list as it was.
    EXPECT_EQ(lstSubs.GetSize(), 2u);
    // Opens the ring again. Items that hold their sub items by counted pointers would otherwise
    // keep each other alive after the test.
    pY->UnregisterSubItem(pX);
}

TEST(StockRunners, ANonCyclicThreadRunnerMakesOnePassPerActivation)
{
    vexo_streaming_test::cFakeRuntime oRuntime;
    auto pKernel = make_object_ptr<cFakeKernel>();
    // The runner's class information names the kernel as a dependency, so the fake one is
    // registered with the runtime before the runner is activated.
    oRuntime.AddObject(pKernel, "kernel.service.vexo.cid");
    auto pProbe = std::make_shared<cRunProbe>();
    auto pRunner = make_object_ptr<cThreadRunner>();
    pRunner->SetName("once");
    pRunner->RegisterSubItem(pProbe->Item("sub"), ITriggerPipeSource::Normal);
    object_ptr<vexo::base::ant::IProperties> pProperties;
    pRunner->GetProperties(pProperties);
    // Set before the first activation, so that both passes of the loop below run with the thread
    // not cyclic.
    pProperties->SetProperty(vexo::base::ant::property<tBool>("thread_is_cyclic", false));
    // Activating twice shows that the single pass is counted per activation and not per lifetime:
    // after the first round one run, after the second two.
    for (std::size_t nActivation = 1; nActivation <= 2; ++nActivation)
    {
        ASSERT_EQ(code(pRunner->Activate()), 0);
        // The pass happens on another thread, so the test waits for it before deactivating;
        // otherwise the runner could be stopped before it had run.
        ASSERT_TRUE(pProbe->WaitForRuns(nActivation));
        ASSERT_EQ(code(pRunner->Deactivate()), 0);
        // Checked after Deactivate, when no further run should come. An extra pass would push the
        // count above the number of activations.
        EXPECT_EQ(pProbe->Runs(), nActivation);
    }
    // One thread was created for each of the two activations, so the thread of the first is not
    // reused.
    EXPECT_EQ(pKernel->ThreadCreations().size(), 2u);
}

} // namespace
