// The runner ports of both generations: what they answer, the times and
// activation types their sub-items see, the order of runners connected
// inside against streams, the connection rules with the runner flag, the
// log line of the older port, refused loops and empty runners; and a
// subgraph whose runner port an active runner outside triggers.
#include "../src/private/filter_graph_connections/filter_graph_connection.h"
#include "../src/private/graph_connections/graph_connections.h"

#include <vexostreaming3/filtergraphport.h>
#include <vexostreaming3/graph_connection_intf.h>
#include <vexostreaming3/runner.h>
#include <vexostreaming3/samplestream.h>

#include "support/behaviour_filter.h"
#include "support/connection_checks.h"
#include "support/connection_ends.h"
#include "support/graph_connect.h"
#include "support/interface_answers.h"
#include "support/log_capture.h"
#include "support/manual_active_runner.h"
#include "support/mixin_filter.h"
#include "support/port_classes.h"
#include "support/recording_trigger_item.h"
#include "support/result_code.h"
#include "support/result_text.h"
#include "support/run_checks.h"
#include "support/test_graphs.h"

#include <vexobase/nanoseconds.h>
#include <vexobase/runnable_intf.h>
#include <vexobase/vexo_string.h>

#include <vexo_dava/dava_cast.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_dava/vexo_iid.h>
#include <vexo_util/std/log.h>

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{

using namespace vexo_streaming_test;
using namespace vexo::streaming::ant;
using vexo::base::ant::IRunnable;
using vexo::base::flash::tNanoSeconds;
using vexo::dava::ant::dava_cast;
using vexo::dava::ant::dava_object_ptr_cast;
using vexo::dava::ant::get_iid;
using vexo::dava::ant::IObject;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::streaming::private_implementations::connect;
using vexo::streaming::private_implementations::create_connection;
using vexo::streaming::private_implementations::disconnect;
using vexo::streaming::private_implementations::get_trigger_pipe_source_interface;
namespace flash = vexo::streaming::flash;

// The form in which connections take their ends, whether port, filter, stream, runner or subgraph.
typedef object_ptr<INamedGraphObject> tEnd;

// The text ends with the name of the refusing port and a blank, so the port under test has to be
// called "rp" for the comparison to hold.
const std::string g_strRunnerPortLoop = "Endless Recursion found, try to add myself as child : rp ";

/// A runner that records its runs (in nanoseconds) under its name.
object_ptr<IRunner> journal_runner(const char* strName, cRunJournal& oJournal)
{
    // The name is copied because the function is called long after strName's caller may be gone.
    // The journal is captured by reference and has to outlive the runner, which is why the tests
    // declare it before the port.
    const std::string strOwn = strName;
    return object_ptr<IRunner>(make_object_ptr<flash::cRunner>(
        strName, flash::cRunner::tRunFunctionNs(
                     [&oJournal, strOwn](tNanoSeconds tmTime)
                     {
                         // The run function receives nothing but the time, so the flag and the
                         // activation type are constants here. The tests that run such runners
                         // read back only the names.
                         oJournal.Add({strOwn, tmTime.nCount, true, IRunnable::RUN_TRIGGER});
                         return tResult();
                     })));
}

// Refers to the port itself. The reference is valid only while some object_ptr holds the port.
ITriggerPipeSource& source_of(const object_ptr<IFilterGraphRunnerPort>& pPort)
{
    return *pPort.Get();
}

} // namespace

// Both generations are asked for a set of interface ids, and for some of them the address of the
// answered sub-object is compared too. The newer port answers everything the older one does plus
// the two runnable interfaces.
TEST(RunnerPortInterfaces, AnsweredWithTheirSubObjectsAndNoMore)
{
    // These two live on the stack, and the case table below only refers to them.
    cFilterGraphRunnerPort oAnt;
    flash::cFilterGraphRunnerPort oFlash;
    EXPECT_STREQ(get_iid<IFilterGraphRunnerPort>(), "filtergraphrunnerport.ant.streaming.vexo.iid");
    const std::set<std::string> setAnt = {"filtergraphrunnerport.ant.streaming.vexo.iid",
                                          g_strObject,
                                          "namedgraphobject.ant.streaming.vexo.iid",
                                          "trigger_pipe_source.ant.streaming.vexo.iid",
                                          "trigger_pipe_item.ant.streaming.vexo.iid",
                                          "filtergraphport.ant.streaming.vexo.iid",
                                          "runner.ant.streaming.vexo.iid"};
    std::set<std::string> setFlash = setAnt;
    setFlash.insert({"runnable.ant.base.vexo.iid", "runnable.flash.base.vexo.iid"});
    const struct
    {
        const char* strClass;
        IObject& oObject;
        const std::set<std::string>& setExpected;
        // The addresses are compared as plain pointers. Each static_cast moves to the right base
        // sub-object before the type is lost, so an answer of the right object but the wrong base
        // would be noticed.
        std::vector<std::pair<const char*, const void*>> vecSubObjects;
    } aCases[] = {
        {"ant",
         static_cast<IFilterGraphPort&>(oAnt),
         setAnt,
         {{"filtergraphrunnerport.ant.streaming.vexo.iid",
           static_cast<IFilterGraphRunnerPort*>(&oAnt)},
          {"runner.ant.streaming.vexo.iid", static_cast<IRunner*>(&oAnt)},
          {"trigger_pipe_item.ant.streaming.vexo.iid", static_cast<ITriggerPipeItem*>(&oAnt)},
          {"namedgraphobject.ant.streaming.vexo.iid", static_cast<INamedGraphObject*>(&oAnt)}}},
        {"flash",
         static_cast<IFilterGraphPort&>(oFlash),
         setFlash,
         {{"filtergraphrunnerport.ant.streaming.vexo.iid",
           static_cast<IFilterGraphRunnerPort*>(&oFlash)},
          {"runnable.flash.base.vexo.iid", static_cast<vexo::base::flash::IRunnable*>(&oFlash)},
          {"runner.ant.streaming.vexo.iid", static_cast<IRunner*>(&oFlash)},
          {"namedgraphobject.ant.streaming.vexo.iid", static_cast<INamedGraphObject*>(&oFlash)}}},
    };
    for (const auto& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strClass);
        expect_answers(sCase.oObject, sCase.setExpected, sCase.vecSubObjects);
    }
    // The port is its own trigger source for the connections it starts.
    const object_ptr<IFilterGraphRunnerPort> pPort =
        make_port_named<IFilterGraphRunnerPort, flash::cFilterGraphRunnerPort>("rp");
    EXPECT_EQ(get_trigger_pipe_source_interface<IFilterGraphRunnerPort>(pPort),
              static_cast<ITriggerPipeSource*>(pPort.Get()));
    // An empty pointer gives a null source instead of a failure.
    EXPECT_EQ(get_trigger_pipe_source_interface<IFilterGraphRunnerPort>(
                  object_ptr<IFilterGraphRunnerPort>()),
              nullptr);
}

// Both the empty name and a real one are tried for each class, on ports with no parent and no
// sub-items.
TEST(RunnerPortQueries, NamesParentsActivationTypeAndAnEmptyRun)
{
    for (const auto& sClass : runner_port_classes())
    {
        SCOPED_TRACE(sClass.strClass);
        for (const char* strName : {"", "rp"})
        {
            const object_ptr<IFilterGraphRunnerPort> pPort = sClass.fnMake(strName);
            // Starts with a value neither name has, so that an empty name is seen to have been
            // written.
            std::string strGot = "x";
            EXPECT_EQ(code(pPort->GetName(vexo::base::ant::vexo_string<std::string>(&strGot))), 0);
            EXPECT_EQ(strGot, strName);
            // ERR_NOT_INITIALIZED is the normal answer of a port to which no parent was set.
            const IObject* pParent = nullptr;
            EXPECT_EQ(code(pPort->GetParent(pParent)), code(ERR_NOT_INITIALIZED));
            EXPECT_EQ(pPort->GetActivationType(), IRunnable::RUN_UNSPECIFIED);
            // A port with nothing below it runs successfully and does nothing.
            EXPECT_EQ(code(pPort->Run(1, IRunnable::RUN_TRIGGER, nullptr, 0)), 0);
        }
    }
}

TEST(RunnerPortTrigger, ActivationTypesAndTheTimesSubItemsSee)
{
    for (const auto& sClass : runner_port_classes())
    {
        SCOPED_TRACE(sClass.strClass);
        // The two generations do not behave alike here, so the helper is told which one it has.
        // The temporary pointer keeps the port alive until the call ends.
        expect_trigger_times_and_types(*sClass.fnMake("rp").Get(), sClass.bNewer);
    }
}

// One port goes through a series of changes, and each check builds on the list left by the one
// before. Inserting a step in the middle shifts all the later expectations.
TEST(RunnerPortTrigger, InnerRunnersRunAboveStreamsInConnectionOrder)
{
    const cLogCapture oQuiet;
    for (const auto& sClass : runner_port_classes())
    {
        SCOPED_TRACE(sClass.strClass);
        // Declared before the port, so it is still there when the runners that write to it are
        // destroyed.
        cRunJournal oJournal;
        const object_ptr<IFilterGraphRunnerPort> pPort = sClass.fnMake("rp");
        const tEnd pStream{make_object_ptr<flash::cSampleStream>("stream")};
        const object_ptr<ITriggerPipeItem> pStreamItem =
            dava_object_ptr_cast<ITriggerPipeItem>(pStream);
        // The stream leaves no entry in the journal itself. The item "behind" makes its place in
        // the run visible.
        ASSERT_EQ(
            code(pStreamItem->RegisterSubItem(as_item(make_recording_item_ns("behind", &oJournal)),
                                              ITriggerPipeSource::Normal)),
            0);
        // The stream first: it is still run after the runners.
        ASSERT_EQ(code(thrown_by(
                      [&]
                      {
                          // connect reports a refusal by throwing, and thrown_by turns that into a
                          // result code. The last argument is the runner flag.
                          connect<IFilterGraphRunnerPort, ISampleStream>(
                              pPort, "", dava_object_ptr_cast<ISampleStream>(pStream), "", true);
                      })),
                  0);
        // Created in the opposite order to the one they are connected in, so the expected order
        // can only come from connecting.
        const object_ptr<IRunner> pSecond = journal_runner("second", oJournal);
        const object_ptr<IRunner> pFirst = journal_runner("first", oJournal);
        for (const object_ptr<IRunner>& pRunner : {pFirst, pSecond})
        {
            ASSERT_EQ(
                code(thrown_by(
                    [&]
                    { connect<IFilterGraphRunnerPort, IRunner>(pPort, "", pRunner, "", true); })),
                0);
        }
        EXPECT_EQ(sub_item_names(source_of(pPort)),
                  (std::vector<std::string>{"first", "second", "stream"}));
        // Gives "first", "second", "behind": both runners come before the stream, although it was
        // connected earliest.
        EXPECT_EQ(code(pPort->Run(2, IRunnable::RUN_TRIGGER, nullptr, 0)), 0);
        EXPECT_EQ(oJournal.Names(), (std::vector<std::string>{"first", "second", "behind"}));
        oJournal.Clear();

        // Connected again: one entry at its first place.
        ASSERT_EQ(code(pPort->InnerRegisterSubItem(pFirst)), 0);
        EXPECT_EQ(sub_item_names(source_of(pPort)),
                  (std::vector<std::string>{"first", "second", "stream"}));
        // Moved behind the items that have the priority already.
        ASSERT_EQ(code(pPort->ChangePriority(object_ptr<ITriggerPipeItem>(pFirst),
                                             ITriggerPipeSource::Normal)),
                  0);
        EXPECT_EQ(sub_item_names(source_of(pPort)),
                  (std::vector<std::string>{"second", "stream", "first"}));
        // Priorities are not checked: Invalid runs after Lowest.
        const auto pInvalid = as_item(make_recording_item("invalid", &oJournal));
        const auto pLowest = as_item(make_recording_item("lowest", &oJournal));
        // "invalid" is registered before "lowest" but listed after it, so the priority decides and
        // not the order of the calls.
        ASSERT_EQ(code(pPort->RegisterSubItem(pInvalid, ITriggerPipeSource::Invalid)), 0);
        ASSERT_EQ(code(pPort->RegisterSubItem(pLowest, ITriggerPipeSource::Lowest)), 0);
        EXPECT_EQ(sub_item_names(source_of(pPort)),
                  (std::vector<std::string>{"second", "stream", "first", "lowest", "invalid"}));

        // Without the runner flag the connection is refused and nothing
        // entered; taking it down with the flag off still removes.
        const object_ptr<IRunner> pThird = journal_runner("third", oJournal);
        // Same call as for the other runners but with the flag off. The five entries have to stay
        // as they were.
        const tResult nRefused = thrown_by(
            [&] { connect<IFilterGraphRunnerPort, IRunner>(pPort, "", pThird, "", false); });
        EXPECT_EQ(code(nRefused), code(ERR_NOT_SUPPORTED));
        EXPECT_EQ(
            first_message(nRefused),
            "Connections between rp and third always adds the destination to the trigger pipe.");
        EXPECT_EQ(sub_item_names(source_of(pPort)).size(), 5u);
        // The flag matters for connecting only. If disconnecting refused as well, a connection
        // could not be removed once the flag had changed; here five entries become four.
        ASSERT_EQ(
            code(thrown_by(
                [&]
                { disconnect<IFilterGraphRunnerPort, IRunner>(pPort, "", pSecond, "", false); })),
            0);
        EXPECT_EQ(sub_item_names(source_of(pPort)),
                  (std::vector<std::string>{"stream", "first", "lowest", "invalid"}));
        // A runner never connected leaves without complaint.
        EXPECT_EQ(code(pPort->InnerUnregisterSubItem(pThird)), 0);
        EXPECT_EQ(code(pPort->InnerUnregisterSubItem(object_ptr<IRunner>())), 0);
        EXPECT_EQ(sub_item_names(source_of(pPort)).size(), 4u);
    }
}

// Both ways of registering are tried on each generation. The older port writes one line for each,
// the newer one none.
TEST(RunnerPortTrigger, OnlyTheOlderPortLogsEveryRegistration)
{
    // The port is given a plain pointer to its parent, so the graph is declared first and outlives
    // the ports. Its name forms the front part of "graph.rp" in the log line.
    const auto pGraph = make_object_ptr<cRegistryFilterGraph>("graph");
    for (const auto& sClass : runner_port_classes())
    {
        SCOPED_TRACE(sClass.strClass);
        cRunJournal oJournal;
        const object_ptr<IFilterGraphRunnerPort> pPort = sClass.fnMake("rp");
        ASSERT_EQ(code(pPort->SetParent(static_cast<const IGraph*>(pGraph.Get()))), 0);
        // Started after the setup, so that it records just the two registrations below.
        cLogCapture oLog;
        ASSERT_EQ(code(pPort->InnerRegisterSubItem(journal_runner("inner", oJournal))), 0);
        ASSERT_EQ(code(pPort->RegisterSubItem(as_item(make_recording_item("item", &oJournal)),
                                              ITriggerPipeSource::Normal)),
                  0);
        // Only the messages of the Dump level are compared.
        const std::vector<std::string> vecLines = oLog.Messages(vexo_util::log::Dump);
        const std::vector<std::string> vecOlder = {"Runner connecting:  graph.rp -> inner",
                                                   "Runner connecting:  graph.rp -> item"};
        EXPECT_EQ(vecLines, sClass.bNewer ? std::vector<std::string>() : vecOlder);
    }
}

TEST(RunnerPortTrigger, LoopsAndEmptyRunnersAreRefusedAndNothingIsEntered)
{
    for (const auto& sClass : runner_port_classes())
    {
        SCOPED_TRACE(sClass.strClass);
        const object_ptr<IFilterGraphRunnerPort> pPort = sClass.fnMake("rp");
        const object_ptr<IFilterGraphRunnerPort> pOther = sClass.fnMake("other");
        const object_ptr<IRunner> pSelf(pPort);
        // Sets up "other" above "rp". Putting "other" below "rp" would then close a loop of two
        // ports, which the third registration tries.
        ASSERT_EQ(code(pOther->InnerRegisterSubItem(pSelf)), 0);
        cLogCapture oLog;
        // The port below itself: directly, or behind another runner port,
        // through either registration.
        const std::vector<std::function<tResult()>> vecRegistrations = {
            [&] { return pPort->InnerRegisterSubItem(pSelf); },
            [&] {
                return pPort->RegisterSubItem(object_ptr<ITriggerPipeItem>(pSelf),
                                              ITriggerPipeSource::Normal);
            },
            [&] { return pPort->InnerRegisterSubItem(object_ptr<IRunner>(pOther)); },
        };
        for (const auto& fnRegister : vecRegistrations)
        {
            const tResult nRefused = fnRegister();
            EXPECT_EQ(code(nRefused), code(ERR_OUT_OF_RANGE));
            // The text names the port that refuses and not the item offered, so it is the same for
            // all three.
            EXPECT_EQ(first_message(nRefused), g_strRunnerPortLoop);
        }
        EXPECT_TRUE(sub_item_names(source_of(pPort)).empty());
        // The older port logged its attempts first, the newer one nothing.
        EXPECT_EQ(oLog.Entries().size(), sClass.bNewer ? 0u : 3u);
        // Cleared so that the check below concerns only the empty runner, which both generations
        // refuse without writing a line.
        oLog.Clear();

        const tResult nEmpty = pPort->InnerRegisterSubItem(object_ptr<IRunner>());
        EXPECT_EQ(code(nEmpty), code(ERR_POINTER));
        EXPECT_EQ(first_message(nEmpty), "No runner given");
        EXPECT_TRUE(sub_item_names(source_of(pPort)).empty());
        EXPECT_TRUE(oLog.Entries().empty());
        // Running stays finite.
        EXPECT_EQ(code(pOther->Run(1, IRunnable::RUN_TRIGGER, nullptr, 0)), 0);
        ASSERT_EQ(code(pOther->InnerUnregisterSubItem(pSelf)), 0);
    }
}

// Goes through cConnectionMediators, which gets both ends as named objects and returns a result
// instead of throwing. The destination connector selects one runner of the filter.
TEST(RunnerPortRules, ARunnerPortFindsTheFiltersRunnerByItsConnector)
{
    const cLogCapture oQuiet;
    for (const auto& sClass : runner_port_classes())
    {
        SCOPED_TRACE(sClass.strClass);
        cRunJournal oJournal;
        const object_ptr<IFilterGraphRunnerPort> pPort = sClass.fnMake("rp");
        const auto pFilter = make_object_ptr<cMixinFilter>("flt");
        // The runner has to exist before connecting, since it is looked up by name at that moment;
        // the connector "missing" shows the failure.
        ASSERT_TRUE(pFilter->AddRunner("process"));
        const tEnd pPortEnd{pPort};
        const tEnd pFilterEnd{object_ptr<IFilter>(pFilter)};
        using vexo::streaming::private_implementations::cConnectionMediators;
        const tResult nMissing =
            cConnectionMediators::Connect(pPortEnd, "", pFilterEnd, "missing", true);
        EXPECT_EQ(code(nMissing), code(ERR_NOT_FOUND));
        EXPECT_EQ(first_message(nMissing), "Unable to find runner with name 'missing'");
        ASSERT_EQ(code(cConnectionMediators::Connect(pPortEnd, "", pFilterEnd, "process", true)),
                  0);
        // The entry is the filter's runner "process" and not the filter "flt", so triggering the
        // port reaches that runner directly.
        EXPECT_EQ(sub_item_names(source_of(pPort)), (std::vector<std::string>{"process"}));
        EXPECT_EQ(code(pPort->Run(1, IRunnable::RUN_TRIGGER, nullptr, 0)), 0);
        EXPECT_EQ(pFilter->Runs("process"), 1u);
        // The same ends and connector as for connecting, so that the same runner is found and
        // taken out.
        ASSERT_EQ(code(cConnectionMediators::Disconnect(pPortEnd, "", pFilterEnd, "process", true)),
                  0);
        EXPECT_TRUE(sub_item_names(source_of(pPort)).empty());
    }
}

namespace
{

/// A parent graph with an active runner outside, and the subgraph "sub"
/// with the runner port "rp", the filter "flt" with its runner "process"
/// and the stream "inside" behind the port.
class RunnerPortSubgraph : public ::testing::TestWithParam<bool>
{
protected:
    // Places every object in its graph but connects nothing across the port; WireInside and
    // WireOutside do that in the order the test chooses. The checks use EXPECT because ASSERT is
    // not possible in a constructor.
    RunnerPortSubgraph()
    {
        // The name comes first: it is what the parent's connection later uses as the connector of
        // "sub".
        EXPECT_EQ(code(m_pPort->SetName("rp")), 0);
        EXPECT_EQ(code(m_pSub->AddNamedGraphObject(tEnd(m_pPort), 0)), 0);
        // Stands in for the filter graph's registration of its runner ports.
        EXPECT_EQ(code(m_pSub->RegisterRunner(object_ptr<IRunner>(m_pPort))), 0);
        EXPECT_TRUE(m_pFilter->AddRunner("process"));
        EXPECT_EQ(code(m_pSub->AddNamedGraphObject(tEnd(object_ptr<IFilter>(m_pFilter)), 0)), 0);
        EXPECT_EQ(code(m_pSub->AddNamedGraphObject(m_pInside, 0)), 0);
        // Attached directly to the stream, without a connection, so it is not counted in
        // m_vecConnections and stays there after disconnecting.
        EXPECT_EQ(code(dava_cast<ITriggerPipeSource*>(m_pInside.Get())
                           ->RegisterSubItem(as_item(m_pBehind), ITriggerPipeSource::Normal)),
                  0);
        EXPECT_EQ(code(m_pParent->AddNamedGraphObject(tEnd(object_ptr<IFilterGraph>(m_pSub)), 0)),
                  0);
        EXPECT_EQ(code(m_pParent->AddNamedGraphObject(m_pActive, 0)), 0);
    }

    // The source connector is always empty, since the sources used here, the port and the active
    // runner, trigger by themselves and have no runner to choose.
    void Connect(vexo::streaming::ant::cGraph& oGraph, const char* strName, const char* strSource,
                 const tEnd& pSource, const char* strDest, const char* strDestConnector,
                 const tEnd& pDest)
    {
        ASSERT_EQ(code(connect_in_graph(oGraph, strName, strSource, "", pSource, strDest,
                                        strDestConnector, pDest, m_vecConnections)),
                  0);
    }

    void WireInside()
    {
        // The stream is wired before the filter's runner on purpose. The expected order, "process"
        // then "inside", therefore cannot come from the order of connecting.
        Connect(*m_pSub.Get(), "rp_inside", "rp", tEnd(m_pPort), "inside", "", m_pInside);
        Connect(*m_pSub.Get(), "rp_flt", "rp", tEnd(m_pPort), "flt", "process",
                tEnd(object_ptr<IFilter>(m_pFilter)));
    }

    void WireOutside()
    {
        // The end is the subgraph, and the connector "rp" leads to the port registered in it as a
        // runner. A wrong connector would leave the active runner without a target.
        Connect(*m_pParent.Get(), "ar_sub", "ar", m_pActive, "sub", "rp",
                tEnd(object_ptr<IFilterGraph>(m_pSub)));
    }

    // The members depend on their order here. The runtime is built first and destroyed last, so it
    // is there for as long as the runner and the graphs are.
    cClockRuntime m_oRuntime;
    const cLogCapture m_oQuiet;
    // Has to stand before m_pBehind, which receives its address.
    cRunJournal m_oRuns;
    // Has to stand before m_pActive, whose initialiser calls it.
    cConnectionEnds m_oEnds;
    object_ptr<cRegistryFilterGraph> m_pParent = make_object_ptr<cRegistryFilterGraph>("parent");
    object_ptr<cRegistryFilterGraph> m_pSub = make_object_ptr<cRegistryFilterGraph>("sub");
    object_ptr<IFilterGraphRunnerPort> m_pPort{make_object_ptr<flash::cFilterGraphRunnerPort>()};
    object_ptr<cMixinFilter> m_pFilter = make_object_ptr<cMixinFilter>("flt");
    tEnd m_pInside{make_object_ptr<flash::cSampleStream>("inside")};
    object_ptr<cRecordingTriggerItemNs> m_pBehind = make_recording_item_ns("behind", &m_oRuns);
    tEnd m_pActive = m_oEnds.ActiveRunner("ar");
    std::vector<object_ptr<IFilterGraphConnection>> m_vecConnections;
};

// Checks the lists on both sides of the border, fires once, takes everything down and fires again.
// The second trigger must change no count.
TEST_P(RunnerPortSubgraph, AnOuterTriggerRunsTheInnerRunnerThenTheStreamUntilTheConnectionsGo)
{
    wire_in_order(
        GetParam(), [this] { WireInside(); }, [this] { WireOutside(); });
    ASSERT_EQ(m_vecConnections.size(), 3u);
    // The active runner holds the port itself, not the subgraph, so a trigger goes straight from
    // "ar" to "rp".
    EXPECT_EQ(sub_item_names(*dava_cast<ITriggerPipeSource*>(m_pActive.Get())),
              (std::vector<std::string>{"rp"}));
    EXPECT_EQ(sub_item_names(source_of(m_pPort)), (std::vector<std::string>{"process", "inside"}));

    // The first cast asks the object for its interface, the second assumes the concrete test
    // class. It holds only as long as ActiveRunner makes a cManualActiveRunner.
    auto* pActive = static_cast<cManualActiveRunner*>(dava_cast<IActiveRunner*>(m_pActive.Get()));
    // The trigger at 4000 ns goes from "ar" to "rp", there first to "process" and then through the
    // stream "inside" to "behind".
    pActive->FireAt(tNanoSeconds(4000));
    EXPECT_EQ(m_pFilter->Runs("process"), 1u);
    // Behind the stream, on this thread, the time in nanoseconds unchanged.
    expect_runs(m_oRuns, {{"behind", 4000, true, IRunnable::RUN_TRIGGER}});

    // Takes down inner and outer connections alike; afterwards neither the active runner nor the
    // port has a sub-item left.
    EXPECT_EQ(code(disconnect_all(m_vecConnections)), 0);
    EXPECT_TRUE(sub_item_names(*dava_cast<ITriggerPipeSource*>(m_pActive.Get())).empty());
    EXPECT_TRUE(sub_item_names(source_of(m_pPort)).empty());
    // With the connections gone the trigger reaches nothing: "process" stays at one run and the
    // journal at one record.
    pActive->Fire();
    EXPECT_EQ(m_pFilter->Runs("process"), 1u);
    EXPECT_EQ(m_oRuns.Records().size(), 1u);
}

// Runs the test for both wiring orders, inside first and outside first.
INSTANTIATE_TEST_SUITE_P(InsideFirstOrOutsideFirst, RunnerPortSubgraph, ::testing::Bool());

} // namespace
