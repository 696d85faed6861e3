// The streaming graph: the kinds of object it takes, its connections, the
// order of its state steps with their rollback, and what its destruction
// leaves behind.
#include <vexostreaming3/streaming_graph.h>

#include <vexostreaming3/filtergraph_iron.h>
#include <vexostreaming3/interface_binding_proxy.h>
#include <vexostreaming3/pin.h>
#include <vexostreaming3/runner.h>
#include <vexostreaming3/samplestream.h>
#include <vexostreaming3/samplestream_ports.h>

#include "support/call_journal.h"
#include "support/fake_graph_connection.h"
#include "support/graph_listing.h"
#include "support/log_capture.h"
#include "support/mixin_filter.h"
#include "support/result_code.h"
#include "support/result_text.h"
#include "support/sample_streaming_services.h"

#include <vexo_dava/dava_cast.h>
#include <vexo_dava/object_list.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using namespace vexo::streaming::ant;
using namespace vexo_streaming_test;
using vexo::dava::ant::dava_cast;
using vexo::dava::ant::IObject;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_enum;
using vexo::dava::ant::object_ptr;

typedef std::vector<std::string> tCalls;
typedef IFilterGraphConnection::eCategory eCategory;

// The services, connections and filter write their calls into one shared journal, so a test can
// compare the order of steps across all kinds of object. Populate builds the full graph that most
// of the state tests start from.
class StreamingGraph : public ::testing::Test
{
protected:
    // The name turns up in error descriptions, such as "sg.S2: x" for a failure of the sink S2.
    StreamingGraph() { m_pGraph->SetName("sg"); }

    // Adding a service already sets it to state 1, which the journal records. A test that looks
    // just at later steps has to clear the journal afterwards.
    template <typename SERVICE>
    object_ptr<SERVICE> AddService(const char* strName, int nOrder)
    {
        auto pService = make_object_ptr<SERVICE>(strName, m_pJournal);
        EXPECT_EQ(code(m_pGraph->AddNamedGraphObject(named(pService), nOrder)), 0) << strName;
        return pService;
    }

    // Both ends are the same stream, since the fake is used for the calls it journals and not for
    // passing data. That stream is not itself added to the graph.
    object_ptr<cFakeFilterGraphConnection> AddConnection(const char* strName, eCategory eCategory)
    {
        auto pConnection = make_object_ptr<cFakeFilterGraphConnection>(strName, m_pEnd, "", m_pEnd,
                                                                       "", eCategory, m_pJournal);
        EXPECT_EQ(code(m_pGraph->AddNamedGraphObject(named(pConnection), 0)), 0) << strName;
        return pConnection;
    }

    /// A filter graph "fg" whose one filter "flt" journals its steps.
    object_ptr<vexo::streaming::iron::cFilterGraph> AddFilterGraph()
    {
        auto pFilterGraph = make_object_ptr<vexo::streaming::iron::cFilterGraph>();
        pFilterGraph->SetName("fg");
        // Kept in the fixture as well, so that a test can look at the filter after the graphs are
        // gone.
        m_pFilter = make_object_ptr<cMixinFilter>("flt", m_pJournal);
        EXPECT_EQ(code(pFilterGraph->AddNamedGraphObject(named(m_pFilter), 0)), 0);
        EXPECT_EQ(code(m_pGraph->AddNamedGraphObject(named(pFilterGraph), 0)), 0);
        return pFilterGraph;
    }

    /// Sinks S1 (key 0) and S2 (key 5), sources Q1 and Q2, the filter graph
    /// and a connection of every category, with the journal emptied.
    void Populate()
    {
        // The keys run across the kinds: S1 has 0, Q1 has 1, Q2 has 2 and S2 has 5. Steps grouped
        // by kind therefore look different from steps in plain key order.
        m_pS1 = AddService<cSampleStreamingSink>("S1", 0);
        m_pS2 = AddService<cSampleStreamingSink>("S2", 5);
        m_pQ1 = AddService<cSampleStreamingSource>("Q1", 1);
        m_pQ2 = AddService<cSampleStreamingSource>("Q2", 2);
        m_pFilterGraph = AddFilterGraph();
        AddConnection("c0", IFilterGraphConnection::immediate);
        AddConnection("si", IFilterGraphConnection::static_in);
        // The one connection whose pointer is kept, because a test makes its Disconnect fail.
        m_pDynamicIn = AddConnection("di", IFilterGraphConnection::dynamic_in);
        AddConnection("so", IFilterGraphConnection::static_out);
        AddConnection("do", IFilterGraphConnection::dynamic_out);
        AddConnection("dr", IFilterGraphConnection::dynamic_runner);
        // Drops the entries written while adding, so the journal begins with the first state
        // change of the test.
        m_pJournal->Clear();
    }

    tCallJournal m_pJournal = std::make_shared<cCallJournal>();
    object_ptr<cStreamingGraph> m_pGraph = make_object_ptr<cStreamingGraph>();
    // Serves as both ends of the fake connections. The graph cannot find it by name, which one
    // test relies on.
    object_ptr<INamedGraphObject> m_pEnd =
        named(make_object_ptr<vexo::streaming::flash::cSampleStream>("end"));
    object_ptr<cMixinFilter> m_pFilter;
    object_ptr<cSampleStreamingSink> m_pS1;
    object_ptr<cSampleStreamingSink> m_pS2;
    object_ptr<cSampleStreamingSource> m_pQ1;
    object_ptr<cSampleStreamingSource> m_pQ2;
    object_ptr<cFakeFilterGraphConnection> m_pDynamicIn;
    object_ptr<vexo::streaming::iron::cFilterGraph> m_pFilterGraph;
};

// The first 14 entries lead to State_Initialized and the last 5 to State_Running. Out-connections
// come before the sources and in-connections before the sinks, and the sinks start ahead of the
// sources. "c0" and "dr" have no entry, as these steps do not touch immediate or runner
// connections. A test cuts this list by index, so a new entry shifts its numbers.
const tCalls g_vecUpToRunning = {
    "so.Request",     "so.Connect",      "do.Request",      "do.Connect",     "Q1.SetState(2)",
    "Q2.SetState(2)", "flt.SetState(2)", "flt.SetState(3)", "si.Request",     "si.Connect",
    "di.Request",     "di.Connect",      "S1.SetState(2)",  "S2.SetState(2)", "S1.SetState(3)",
    "S2.SetState(3)", "flt.SetState(4)", "Q1.SetState(3)",  "Q2.SetState(3)"};

// The first 5 entries leave State_Running and the other 10 lead back to State_Constructed. The
// kinds and the connection categories run backwards, "di" before "si", but services of one kind
// keep their key order: S1 still comes before S2. The offset 5 is used by a test below.
const tCalls g_vecDownToConstructed = {
    "Q1.SetState(2)",  "Q2.SetState(2)", "flt.SetState(3)", "S1.SetState(2)", "S2.SetState(2)",
    "S1.SetState(1)",  "S2.SetState(1)", "di.Disconnect",   "si.Disconnect",  "flt.SetState(2)",
    "flt.SetState(1)", "do.Disconnect",  "so.Disconnect",   "Q1.SetState(1)", "Q2.SetState(1)"};

} // namespace

TEST_F(StreamingGraph, ANewGraphIsConstructedAndTakesConnections)
{
    EXPECT_EQ(m_pGraph->GetState(), IStreamingGraph::State_Constructed);
    ASSERT_EQ(
        code(m_pGraph->AddNamedGraphObject(named(make_object_ptr<cDefaultBindingProxy>("p")), 0)),
        0);
    ASSERT_EQ(
        code(m_pGraph->AddNamedGraphObject(named(make_object_ptr<cDefaultBindingProxy>("q")), 0)),
        0);
    // A connection between two proxies is made at once: it is connected although the graph has not
    // left its first state.
    EXPECT_EQ(code(m_pGraph->AddConnection("c", "p", "", "q", "", 0, true)), 0);
    const auto pConnection = find_in<IFilterGraphConnection>(*m_pGraph.Get(), "c");
    ASSERT_TRUE(pConnection);
    EXPECT_TRUE(pConnection->IsConnected());
    EXPECT_EQ(parent_of(*pConnection.Get()),
              static_cast<const IObject*>(static_cast<const IGraph*>(m_pGraph.Get())));
}

TEST_F(StreamingGraph, TakesServicesStreamsProxiesConnectionsAndOneFilterGraphOnly)
{
    // One object to add, the code expected and the calls that adding it must leave in the journal.
    struct tCase
    {
        const char* strKind;
        object_ptr<INamedGraphObject> pObject;
        tInt32 nCode;
        tCalls vecCalls;
    };
    // The end of the connection in the table. It is not added to the graph, which accepts the
    // connection all the same.
    const object_ptr<INamedGraphObject> pPlain =
        named(make_object_ptr<vexo::streaming::flash::cSampleStream>("end2"));
    const std::vector<tCase> vecCases = {
        {"source",
         named(make_object_ptr<cSampleStreamingSource>("src", m_pJournal)),
         0,
         {"src.SetState(1)"}},
        {"sink",
         named(make_object_ptr<cSampleStreamingSink>("sink", m_pJournal)),
         0,
         {"sink.SetState(1)"}},
        {"stream", named(make_object_ptr<vexo::streaming::flash::cSampleStream>("s")), 0, {}},
        {"proxy", named(make_object_ptr<cDefaultBindingProxy>("p")), 0, {}},
        {"connection",
         named(make_object_ptr<cFakeGraphConnection>("c", pPlain, "", pPlain, "", m_pJournal)),
         0,
         {}},
        {"filter",
         named(make_object_ptr<cMixinFilter>("flt", m_pJournal)),
         code(ERR_NOT_SUPPORTED),
         {}},
        {"runner",
         named(object_ptr<IRunner>(make_object_ptr<vexo::streaming::flash::cRunner>(
             "run", [](tTimeStamp) { return tResult(); }))),
         code(ERR_NOT_SUPPORTED),
         {}},
        {"pin",
         named(object_ptr<IPin>(make_object_ptr<cInPin>("in"))),
         code(ERR_NOT_SUPPORTED),
         {}},
    };
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strKind);
        // All rows share the journal, so it is emptied to keep one row's calls out of the next.
        m_pJournal->Clear();
        const tResult nResult = m_pGraph->AddNamedGraphObject(sCase.pObject, 3);
        EXPECT_EQ(code(nResult), sCase.nCode);
        EXPECT_EQ(m_pJournal->Take(), sCase.vecCalls);
        if (sCase.nCode == 0)
        {
            // An accepted object points to the graph as its parent. A refused one, checked below,
            // has no parent and cannot be found by name.
            EXPECT_EQ(parent_of(*sCase.pObject.Get()),
                      static_cast<const IObject*>(static_cast<const IGraph*>(m_pGraph.Get())));
            continue;
        }
        const std::string strName = name_of(sCase.pObject.Get());
        EXPECT_EQ(first_message(nResult),
                  "Graph Object '" + strName + "' is not supported within a Streaming Graph.");
        EXPECT_EQ(parent_of(*sCase.pObject.Get()), nullptr);
        EXPECT_FALSE(find_in<INamedGraphObject>(*m_pGraph.Get(), strName.c_str()));
    }
    EXPECT_EQ(code(m_pGraph->AddNamedGraphObject(object_ptr<INamedGraphObject>(), 0)),
              code(ERR_POINTER));

    // The graph holds one filter graph at a time. The second is refused while "fg" is there, and
    // the same object is accepted once "fg" has been removed.
    AddFilterGraph();
    auto pSecond = make_object_ptr<vexo::streaming::iron::cFilterGraph>();
    pSecond->SetName("fg2");
    EXPECT_EQ(code(m_pGraph->AddNamedGraphObject(named(pSecond), 0)), code(ERR_RESOURCE_IN_USE));
    EXPECT_EQ(parent_of(*pSecond.Get()), nullptr);
    ASSERT_EQ(code(m_pGraph->RemoveNamedGraphObject("fg")), 0);
    EXPECT_EQ(code(m_pGraph->AddNamedGraphObject(named(pSecond), 0)), 0);
}

// A graph sets itself as parent while adding, so each way of failing has to put the earlier parent
// back.
TEST_F(StreamingGraph, ARefusedObjectKeepsNoPointerToTheGraph)
{
    auto pRefusing = make_object_ptr<cSampleStreamingSource>("refusing", m_pJournal);
    // Adding asks the source for exactly this state, so the refusal becomes the result of
    // AddNamedGraphObject.
    pRefusing->RefuseState(IStreamingService::State_Constructed, tResult(ERR_FAILED));
    EXPECT_EQ(code(m_pGraph->AddNamedGraphObject(named(pRefusing), 0)), code(ERR_FAILED));
    EXPECT_EQ(parent_of(*pRefusing.Get()), nullptr);

    auto pStream = named(make_object_ptr<vexo::streaming::flash::cSampleStream>("s"));
    ASSERT_EQ(code(m_pGraph->AddNamedGraphObject(pStream, 0)), 0);
    // A different object under the same name, unlike the second add of pStream below, where
    // clearing the parent would cut off an object the graph still holds.
    auto pNamesake = named(make_object_ptr<vexo::streaming::flash::cSampleStream>("s"));
    const tResult nTaken = m_pGraph->AddNamedGraphObject(pNamesake, 0);
    EXPECT_EQ(code(nTaken), code(ERR_RESOURCE_IN_USE));
    EXPECT_EQ(first_message(nTaken), "There is already a graph object with the name 's'.");
    EXPECT_EQ(parent_of(*pNamesake.Get()), nullptr);
    // The same object once more: it stays this graph's.
    EXPECT_EQ(code(m_pGraph->AddNamedGraphObject(pStream, 0)), code(ERR_RESOURCE_IN_USE));
    EXPECT_EQ(parent_of(*pStream.Get()),
              static_cast<const IObject*>(static_cast<const IGraph*>(m_pGraph.Get())));

    // A filter graph held by another graph gets that parent back.
    auto pOuter = make_object_ptr<vexo::streaming::iron::cFilterGraph>();
    pOuter->SetName("outer");
    auto pInner = make_object_ptr<vexo::streaming::iron::cFilterGraph>();
    // Named like the stream added above, so that the add fails on the name after the filter graph
    // already has a parent.
    pInner->SetName("s");
    ASSERT_EQ(code(pOuter->AddNamedGraphObject(named(pInner), 0)), 0);
    EXPECT_EQ(code(m_pGraph->AddNamedGraphObject(named(pInner), 0)), code(ERR_RESOURCE_IN_USE));
    EXPECT_EQ(parent_of(*pInner.Get()),
              static_cast<const IObject*>(static_cast<const IGraph*>(pOuter.Get())));
    EXPECT_TRUE(pInner->IsNested());
}

// The name is checked before the ports dock, so a refused filter graph leaves no aliases or
// streams and is not driven.
TEST_F(StreamingGraph, AFilterGraphWhoseNameIsTakenIsNeitherDockedNorDriven)
{
    ASSERT_EQ(code(m_pGraph->AddNamedGraphObject(
                  named(make_object_ptr<vexo::streaming::flash::cSampleStream>("fg")), 0)),
              0);
    auto pFilterGraph = make_object_ptr<vexo::streaming::iron::cFilterGraph>();
    pFilterGraph->SetName("fg");
    auto pFilter = make_object_ptr<cMixinFilter>("flt", m_pJournal);
    ASSERT_EQ(code(pFilterGraph->AddNamedGraphObject(named(pFilter), 0)), 0);
    // Docking would have made the alias "fg.in" and the stream "video". Their absence below shows
    // that it did not begin.
    ASSERT_EQ(
        code(pFilterGraph->AddNamedGraphObject(
            named(make_object_ptr<vexo::streaming::flash::cSampleStreamInPort>("in", "video")), 0)),
        0);
    m_pJournal->Clear();

    const tResult nResult = m_pGraph->AddNamedGraphObject(named(pFilterGraph), 0);
    EXPECT_EQ(code(nResult), code(ERR_RESOURCE_IN_USE));
    EXPECT_EQ(first_message(nResult), "There is already a graph object with the name 'fg'.");
    EXPECT_FALSE(find_in<INamedGraphObject>(*m_pGraph.Get(), "fg.in"));
    EXPECT_FALSE(find_in<INamedGraphObject>(*m_pGraph.Get(), "video"));

    // No name is set, and that is reported as a bad argument rather than a clash.
    auto pNameless = make_object_ptr<vexo::streaming::iron::cFilterGraph>();
    const tResult nNameless = m_pGraph->AddNamedGraphObject(named(pNameless), 0);
    EXPECT_EQ(code(nNameless), code(ERR_INVALID_ARG));
    EXPECT_EQ(first_message(nNameless), "No name set for graph object.");

    // Goes through all steps up. The filter "flt" would journal its own calls if the refused graph
    // had been registered.
    ASSERT_EQ(code(m_pGraph->SetState(IStreamingGraph::State_Running)), 0);
    EXPECT_TRUE(m_pJournal->Take().empty()) << "the refused filter graph was driven";
    ASSERT_EQ(code(m_pGraph->SetState(IStreamingGraph::State_Constructed)), 0);

    // The two refusals have not used up the place for the one filter graph.
    auto pOther = make_object_ptr<vexo::streaming::iron::cFilterGraph>();
    pOther->SetName("other");
    EXPECT_EQ(code(m_pGraph->AddNamedGraphObject(named(pOther), 0)), 0);
}

TEST_F(StreamingGraph, StepsRunInTheOrderOfKindsCategoriesAndKeys)
{
    Populate();
    // A single call passes through State_Initialized to State_Running, so the journal holds the
    // steps of both stages in one run.
    ASSERT_EQ(code(m_pGraph->SetState(IStreamingGraph::State_Running)), 0);
    EXPECT_EQ(m_pJournal->Take(), g_vecUpToRunning);
    EXPECT_EQ(m_pGraph->GetState(), IStreamingGraph::State_Running);

    ASSERT_EQ(code(m_pGraph->SetState(IStreamingGraph::State_Constructed)), 0);
    EXPECT_EQ(m_pJournal->Take(), g_vecDownToConstructed);

    // To state 0 and back nothing happens.
    ASSERT_EQ(code(m_pGraph->SetState(IStreamingGraph::State_Shutdown)), 0);
    // "end" is not in the graph, and a missing source otherwise gives ERR_NOT_FOUND. The code here
    // shows that the state is looked at before the names.
    EXPECT_EQ(code(m_pGraph->AddConnection("late", "end", "", "end", "", 0, true)),
              code(ERR_INVALID_STATE));
    ASSERT_EQ(code(m_pGraph->SetState(IStreamingGraph::State_Constructed)), 0);
    EXPECT_TRUE(m_pJournal->Take().empty());
    // The cast forces in a number that is not a state of the graph, which is refused as an
    // argument.
    EXPECT_EQ(code(m_pGraph->SetState(static_cast<IStreamingGraph::tStreamingState>(4))),
              code(ERR_INVALID_ARG));
}

// Covers a failure on the way to State_Initialized, one on the way to State_Running, and what the
// returned error says.
TEST_F(StreamingGraph, AFailingStepUpIsRolledBack)
{
    Populate();
    // Q2 is the second source, so the out-connections are made and Q1 is initialized when the step
    // fails.
    m_pQ2->RefuseState(IStreamingService::State_Initialized,
                       tResult(ERR_FAILED, "no init", 7, "q2.cpp", "Init"));
    const tResult nInit = m_pGraph->SetState(IStreamingGraph::State_Initialized);
    EXPECT_EQ(code(nInit), code(ERR_FAILED));
    EXPECT_EQ(message_levels(nInit).front(), "no init");
    EXPECT_EQ(m_pGraph->GetState(), IStreamingGraph::State_Constructed);
    // After the refused "Q2.SetState(2)" the rollback sets all services to state 1, even the sinks
    // that had not been reached. Of the connections, only those already made are disconnected:
    // "do" and "so", but not "di" or "si". The filter had not moved and has no entry.
    EXPECT_EQ(m_pJournal->Take(),
              (tCalls{"so.Request", "so.Connect", "do.Request", "do.Connect", "Q1.SetState(2)",
                      "Q2.SetState(2)", "S1.SetState(1)", "S2.SetState(1)", "do.Disconnect",
                      "so.Disconnect", "Q1.SetState(1)", "Q2.SetState(1)"}));

    // A successful result lifts the refusal, so the next attempt gets past Q2.
    m_pQ2->RefuseState(IStreamingService::State_Initialized, tResult());
    m_pS2->RefuseState(IStreamingService::State_Running,
                       tResult(ERR_FAILED, "x", 42, "sink.cpp", "Start"));
    EXPECT_EQ(code(m_pGraph->SetState(IStreamingGraph::State_Running)), code(ERR_FAILED));
    EXPECT_EQ(m_pGraph->GetState(), IStreamingGraph::State_Constructed);
    // The first 16 entries reach up to and include "S2.SetState(3)", the call that is refused. The
    // filter and the sources are not started.
    tCalls vecExpected(g_vecUpToRunning.begin(), g_vecUpToRunning.begin() + 16);
    // S1 had started: the rollback stops it again, then shuts everything down.
    vecExpected.push_back("S1.SetState(2)");
    // Skips the 5 entries that leave State_Running, for which the single call to S1 stands in, and
    // takes the full way down to State_Constructed.
    vecExpected.insert(vecExpected.end(), g_vecDownToConstructed.begin() + 5,
                       g_vecDownToConstructed.end());
    EXPECT_EQ(m_pJournal->Take(), vecExpected);

    // S2 still refuses to run but can be initialized, so StartStreaming is tried from the state
    // just below.
    ASSERT_EQ(code(m_pGraph->SetState(IStreamingGraph::State_Initialized)), 0);
    const tResult nStart = m_pGraph->StartStreaming();
    EXPECT_EQ(code(nStart), code(ERR_FAILED));
    // The description gains the names of the graph and the service in front. The line, file and
    // function are still those of the service's own error.
    EXPECT_EQ(std::string(nStart.GetDescription()), "sg.S2: x");
    EXPECT_EQ(nStart.GetLine(), 42);
    EXPECT_STREQ(nStart.GetFile(), "sink.cpp");
    EXPECT_STREQ(nStart.GetFunction(), "Start");
}

TEST_F(StreamingGraph, AServiceAlreadyStreamingIsNotStartedAgain)
{
    Populate();
    ASSERT_EQ(code(m_pGraph->SetState(IStreamingGraph::State_Initialized)), 0);
    // Starts the sink behind the graph's back: the graph still stands at State_Initialized. The
    // call is journaled like any other, hence the Clear that follows.
    m_pS1->SetState(IStreamingService::State_Running);
    m_pJournal->Clear();
    ASSERT_EQ(code(m_pGraph->SetState(IStreamingGraph::State_Running)), 0);
    // The usual steps to State_Running without "S1.SetState(3)": a service that already runs is
    // passed over.
    EXPECT_EQ(m_pJournal->Take(),
              (tCalls{"S2.SetState(3)", "flt.SetState(4)", "Q1.SetState(3)", "Q2.SetState(3)"}));
}

TEST_F(StreamingGraph, FailingStepsDownAreLoggedAndEveryStepIsTaken)
{
    Populate();
    ASSERT_EQ(code(m_pGraph->SetState(IStreamingGraph::State_Running)), 0);
    m_pJournal->Clear();
    // Three objects of different kinds refuse a step down, two services and a connection, each at
    // another point of the way.
    m_pQ1->RefuseState(IStreamingService::State_Initialized,
                       tResult(ERR_FAILED, "q1 stuck", 1, "q", "f"));
    m_pS1->RefuseState(IStreamingService::State_Constructed,
                       tResult(ERR_FAILED, "s1 stuck", 1, "s", "f"));
    m_pDynamicIn->RefuseDisconnect(tResult(ERR_FAILED, "di stuck", 1, "d", "f"));
    cLogCapture oLog;
    // Going down succeeds in spite of the refusals, and the graph reaches its target state.
    ASSERT_EQ(code(m_pGraph->SetState(IStreamingGraph::State_Constructed)), 0);
    EXPECT_EQ(m_pGraph->GetState(), IStreamingGraph::State_Constructed);
    // The full list without gaps or repeats: a refused step is neither tried again nor does it
    // keep later ones from running.
    EXPECT_EQ(m_pJournal->Take(), g_vecDownToConstructed);
    EXPECT_TRUE(oLog.Contains(10, "di stuck"));
    // What the services answer on the way down is not looked at.
    EXPECT_FALSE(oLog.Contains(10, "q1 stuck"));
    EXPECT_FALSE(oLog.Contains(10, "s1 stuck"));
}

TEST_F(StreamingGraph, AFilterGraphThatFailsToShutDownStopsNothingElse)
{
    Populate();
    // A sink inside the filter graph, so that the failure arises within the nested graph and not
    // among the streaming graph's own services.
    auto pInner = make_object_ptr<cSampleStreamingSink>("inner", m_pJournal);
    ASSERT_EQ(code(m_pFilterGraph->AddNamedGraphObject(named(pInner), 0)), 0);
    ASSERT_EQ(code(m_pGraph->SetState(IStreamingGraph::State_Initialized)), 0);
    // Set after the way up, so that only the shutdown is disturbed.
    pInner->RefuseState(IStreamingService::State_Constructed,
                        tResult(ERR_FAILED, "inner stuck", 1, "i", "f"));
    m_pJournal->Clear();
    cLogCapture oLog;
    ASSERT_EQ(code(m_pGraph->SetState(IStreamingGraph::State_Constructed)), 0);
    // The filter graph goes down in two stages, to state 2 and to state 1, and its sink is asked
    // before the filter in each. That is why the refused "inner.SetState(1)" appears twice. The
    // filter and the rest of the streaming graph still take their steps.
    EXPECT_EQ(m_pJournal->Take(), (tCalls{"S1.SetState(1)", "S2.SetState(1)", "di.Disconnect",
                                          "si.Disconnect", "inner.SetState(1)", "flt.SetState(2)",
                                          "inner.SetState(1)", "flt.SetState(1)", "do.Disconnect",
                                          "so.Disconnect", "Q1.SetState(1)", "Q2.SetState(1)"}));
    // The caller sees success, so the log is where this error can be found.
    EXPECT_TRUE(oLog.Contains(10, "inner stuck"));
}

TEST_F(StreamingGraph, AddingOrRemovingTakesTheGraphDownFirst)
{
    Populate();
    ASSERT_EQ(code(m_pGraph->SetState(IStreamingGraph::State_Running)), 0);
    m_pJournal->Clear();
    // The stream itself journals nothing. The entries are those of the graph going from
    // State_Running to State_Constructed before it takes the new object.
    ASSERT_EQ(code(m_pGraph->AddNamedGraphObject(
                  named(make_object_ptr<vexo::streaming::flash::cSampleStream>("late")), 0)),
              0);
    EXPECT_EQ(m_pJournal->Take(), g_vecDownToConstructed);
    EXPECT_EQ(m_pGraph->GetState(), IStreamingGraph::State_Constructed);

    ASSERT_EQ(code(m_pGraph->SetState(IStreamingGraph::State_Initialized)), 0);
    m_pJournal->Clear();
    // Removal likewise begins with the way down, this time from State_Initialized.
    ASSERT_EQ(code(m_pGraph->RemoveNamedGraphObject("S1")), 0);
    const tCalls vecCalls = m_pJournal->Take();
    ASSERT_FALSE(vecCalls.empty());
    // The removed service is shut down last, after the graph has finished its own steps.
    EXPECT_EQ(vecCalls.back(), "S1.SetState(0)");
    EXPECT_EQ(m_pGraph->GetState(), IStreamingGraph::State_Constructed);
    EXPECT_EQ(code(m_pGraph->RemoveNamedGraphObject(object_ptr<INamedGraphObject>())),
              code(ERR_POINTER));
}

TEST_F(StreamingGraph, ConnectionsAreSynchronousAndMadeOnlyInStateConstructed)
{
    auto pSource = AddService<cSampleStreamingSource>("src", 0);
    // The pin has to exist for the connection to be made on the way to State_Initialized.
    pSource->AddOutPin("out");
    ASSERT_EQ(code(m_pGraph->AddNamedGraphObject(
                  named(make_object_ptr<vexo::streaming::flash::cSampleStream>("s")), 0)),
              0);
    cLogCapture oLog;
    // The last argument asks for an asynchronous connection. The call still succeeds, but logs a
    // message and makes a synchronous one.
    ASSERT_EQ(code(m_pGraph->AddConnection("c", "src", "out", "s", "", 3, false)), 0);
    EXPECT_TRUE(oLog.Contains(20, "Connection between src.out and s.: non-synchronous streaming "
                                  "graph connections are not supported, will create a "
                                  "synchronous connection instead."));
    const auto pConnection = find_in<IFilterGraphConnection>(*m_pGraph.Get(), "c");
    ASSERT_TRUE(pConnection);
    EXPECT_TRUE(pConnection->IsSync());
    // The category follows from the ends: a service's out-pin feeding a stream gives static_out,
    // which is connected during initialization and not at once.
    EXPECT_EQ(pConnection->GetCategory(), IFilterGraphConnection::static_out);

    // The other arguments are the same for both rows, so each row fails for the one name it
    // changes.
    const struct
    {
        const char* strCase;
        const char* strName;
        const char* strSource;
        tInt32 nCode;
        std::string strMessage;
    } aCases[] = {
        {"name taken", "c", "src", code(ERR_RESOURCE_IN_USE),
         "There is already a graph object with the name 'c'."},
        {"source missing", "d", "nobody", code(ERR_NOT_FOUND),
         "There is no graph object with the name 'nobody'."},
    };
    for (const auto& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strCase);
        const tResult nResult =
            m_pGraph->AddConnection(sCase.strName, sCase.strSource, "out", "s", "", 0, true);
        EXPECT_EQ(code(nResult), sCase.nCode);
        EXPECT_EQ(first_message(nResult), sCase.strMessage);
    }

    ASSERT_EQ(code(m_pGraph->SetState(IStreamingGraph::State_Initialized)), 0);
    EXPECT_TRUE(pConnection->IsConnected());
    // The name "e" is free and both ends exist, so the state is the only ground for the refusal.
    const tResult nLate = m_pGraph->AddConnection("e", "src", "out", "s", "", 0, true);
    EXPECT_EQ(code(nLate), code(ERR_INVALID_STATE));
    EXPECT_EQ(first_message(nLate),
              "Streaming Graph must be in State_Constructed to add connections.");
    EXPECT_FALSE(find_in<INamedGraphObject>(*m_pGraph.Get(), "e"));
}

// Releasing the last reference does what a caller would otherwise do step by step: the graph goes
// down, then lets go of its objects.
TEST_F(StreamingGraph, ReleasedWhileStreamingItStepsDownAndLeavesNoPointerBehind)
{
    Populate();
    ASSERT_EQ(code(m_pGraph->SetState(IStreamingGraph::State_Running)), 0);
    m_pJournal->Clear();
    // Held by the test beyond the inner scope, so that its parent can be read after the graph that
    // took it is gone.
    const auto pStream = named(make_object_ptr<vexo::streaming::flash::cSampleStream>("kept"));
    {
        // Added to a running graph it would step down first; added here it
        // is only held by the test and the graph.
        auto pOther = make_object_ptr<cStreamingGraph>();
        ASSERT_EQ(code(pOther->AddNamedGraphObject(pStream, 0)), 0);
    }
    EXPECT_EQ(parent_of(*pStream.Get()), nullptr);

    // Gives up the test's own reference first. Otherwise the filter graph would outlive the
    // streaming graph and not detach its filter.
    m_pFilterGraph.Reset();
    m_pGraph.Reset();
    tCalls vecExpected = g_vecDownToConstructed;
    // The final detaching runs in key order across the kinds, 0, 1, 2 and 5, unlike the steps down
    // before it, which go kind by kind.
    for (const char* strService : {"S1", "Q1", "Q2", "S2"})
    {
        vecExpected.push_back(std::string(strService) + ".SetState(0)");
    }
    // The filter graph goes with the streaming graph and detaches its filter.
    vecExpected.push_back("flt.SetState(0)");
    EXPECT_EQ(m_pJournal->Take(), vecExpected);
    // The fixture still holds the sink and the filter, so a parent pointer left in them would now
    // dangle.
    EXPECT_EQ(parent_of(*m_pS1.Get()), nullptr);
    EXPECT_EQ(parent_of(*m_pFilter.Get()), nullptr)
        << "the filter graph was released with the streaming graph";
}

TEST_F(StreamingGraph, ObjectsAreFoundByKind)
{
    Populate();
    object_ptr<IStreamingSource> pSource;
    ASSERT_EQ(code(get_streaming_graph_object(*m_pGraph.Get(), pSource)), 0);
    // With two sources in the graph the one with the lower key is returned: Q1 has 1 and Q2 has 2.
    EXPECT_EQ(name_of(pSource.Get()), "Q1");
    object_ptr<IFilterGraph> pFilterGraph;
    ASSERT_EQ(code(get_streaming_graph_object(*m_pGraph.Get(), pFilterGraph)), 0);
    EXPECT_EQ(name_of(pFilterGraph.Get()), "fg");
    object_ptr<IActiveRunner> pNone;
    // The populated graph holds no active runner, and that is reported as an error, not as success
    // with an empty pointer.
    EXPECT_EQ(code(get_streaming_graph_object(*m_pGraph.Get(), pNone)), code(ERR_NOT_FOUND));

    object_enum<IStreamingSink, IObject> lstSinks;
    ASSERT_EQ(code(get_streaming_graph_objects(*m_pGraph.Get(), lstSinks)), 0);
    // The list form returns both sinks in key order, S1 with 0 and S2 with 5, and leaves out the
    // sources whose keys lie between.
    EXPECT_EQ(names_in(lstSinks), (tCalls{"S1", "S2"}));
}
