// The filter graph's state machine: the order of objects, connections and
// runners at every level, the connection-creation state, rollback going up,
// a descent that always completes, subgraphs, and the texts of failures.
#include <vexostreaming3/filtergraph.h>

#include <vexostreaming3/filtergraph_iron.h>
#include <vexostreaming3/samplestream.h>

#include "support/call_journal.h"
#include "support/connection_ends.h"
#include "support/fake_graph_connection.h"
#include "support/graph_listing.h"
#include "support/log_capture.h"
#include "support/manual_active_runner.h"
#include "support/mixin_filter.h"
#include "support/result_code.h"
#include "support/result_text.h"
#include "support/sample_streaming_services.h"

#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{

using namespace vexo::streaming::ant;
using namespace vexo_streaming_test;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
typedef vexo::streaming::iron::cFilterGraph cIronFilterGraph;

// A journal entry is an object's name, a dot and the call it received, so a tCalls compares the
// order across all objects and not just within one.
typedef std::vector<std::string> tCalls;
typedef IFilter::tFilterState tFilterState;

// The numbers behind these names appear in the journal and in error texts: Constructed is 1,
// Initialized 2, Ready 3 and Running 4. State_Shutdown is 0, and 5 serves below as a value outside
// the enumeration.
const tFilterState Constructed = tFilterState::State_Constructed;
const tFilterState Initialized = tFilterState::State_Initialized;
const tFilterState Ready = tFilterState::State_Ready;
const tFilterState Running = tFilterState::State_Running;

// Strings the phases of a transition together in the order given. The result is compared as a
// whole vector, so swapping two parts, or one call too many, fails the test.
tCalls joined(std::initializer_list<tCalls> lstParts)
{
    tCalls vecAll;
    for (const tCalls& vecPart : lstParts)
    {
        vecAll.insert(vecAll.end(), vecPart.begin(), vecPart.end());
    }
    return vecAll;
}

// Only categories 3 to 5 are asked with a Request first, and each is connected before the next one
// is requested. Category 0, the immediate one, is absent because the graph leaves it alone.
const tCalls g_vecConnecting = {"c1.Connect", "c2.Connect", "c3.Request", "c3.Connect",
                                "c4.Request", "c4.Connect", "c5.Request", "c5.Connect"};
// The exact reverse of the connecting order. A request has no counterpart here, so five calls
// answer the eight of g_vecConnecting.
const tCalls g_vecDisconnecting = {"c5.Disconnect", "c4.Disconnect", "c3.Disconnect",
                                   "c2.Disconnect", "c1.Disconnect"};
// F receives the graph's own state number, while sources and sinks receive the streaming state
// that map_filter_state gives. Graph state 2 therefore shows as SetState(1) on Q1 and as
// SetState(2) on F.
const tCalls g_vecToInitialized = {"Q1.SetState(1)", "Q2.SetState(1)", "F.SetState(2)",
                                   "S1.SetState(1)", "S2.SetState(1)"};
const tCalls g_vecToReady = {"Q1.SetState(2)", "Q2.SetState(2)", "F.SetState(3)", "S1.SetState(2)",
                             "S2.SetState(2)"};
// The last level turns the order of kinds round: sinks, filter, runner, and sources at the end. By
// the time Q1 and Q2 start to run, everything that receives from them is already running.
const tCalls g_vecToRunning = {"S1.SetState(3)", "S2.SetState(3)", "F.SetState(4)",
                               "R.Activate",     "Q1.SetState(3)", "Q2.SetState(3)"};
// Mirrors g_vecToRunning call by call, so the sources leave Running first and the runner is
// stopped before the filter and the sinks step back.
const tCalls g_vecBackToReady = {"Q2.SetState(2)", "Q1.SetState(2)", "R.Deactivate",
                                 "F.SetState(3)",  "S2.SetState(2)", "S1.SetState(2)"};
const tCalls g_vecBackToInitialized = {"S2.SetState(1)", "S1.SetState(1)", "F.SetState(2)",
                                       "Q2.SetState(1)", "Q1.SetState(1)"};
// Sources and sinks get SetState(1) here for the second time on a full descent, since graph states
// 2 and 1 both map to the streaming state Constructed. Only F sees a different number from the
// step before.
const tCalls g_vecBackToConstructed = {"S2.SetState(1)", "S1.SetState(1)", "F.SetState(1)",
                                       "Q2.SetState(1)", "Q1.SetState(1)"};

/// A graph "fg" with sources Q1 and Q2, the filter F, sinks S1 and S2, the
/// active runner R and one connection of every category (c0 to c5).
class FilterGraphStates : public ::testing::Test
{
protected:
    // Kinds are added mixed, with S1 ahead of F and Q2 after R, on purpose for the expected
    // orders: a graph that simply walked its objects as added would give a different journal.
    FilterGraphStates()
    {
        m_pGraph->SetName("fg");
        Add(m_pQ1);
        Add(m_pS1);
        Add(m_pF);
        Add(m_pR);
        Add(m_pQ2);
        Add(m_pS2);
        const auto pEnd = named(make_object_ptr<vexo::streaming::flash::cSampleStream>("end"));
        Add(pEnd);
        // The loop relies on the categories being consecutive from 0 to 5. Name, index and
        // category then agree, so m_vecConnections[3] is "c3" and has category 3.
        for (tUInt32 nCategory = IFilterGraphConnection::immediate;
             nCategory <= IFilterGraphConnection::dynamic_runner; ++nCategory)
        {
            const std::string strName = "c" + std::to_string(nCategory);
            // One stream serves as both ends of every connection; the tests look only at the calls
            // the fakes record and at IsConnected.
            m_vecConnections.push_back(make_object_ptr<cFakeFilterGraphConnection>(
                strName.c_str(), pEnd, "", pEnd, "",
                static_cast<IFilterGraphConnection::eCategory>(nCategory), m_pJournal));
            Add(m_vecConnections.back());
        }
        // Drops whatever was recorded while the graph was being filled, so each test starts with
        // an empty journal.
        m_pJournal->Clear();
    }

    // Also used by tests on a graph that has already risen, where adding an object can itself
    // cause calls in the journal.
    template <typename T>
    void Add(const object_ptr<T>& pObject)
    {
        EXPECT_EQ(code(m_pGraph->AddNamedGraphObject(named(pObject), 0)), 0);
    }

    // The result goes back unchecked, because many tests expect a refusal. One call may span
    // several levels.
    tResult StepTo(tFilterState eState) { return m_pGraph->SetState(eState); }

    // Includes the immediate connection c0, so false means that not a single one of the six is
    // connected.
    bool AnyConnected() const
    {
        return std::any_of(m_vecConnections.begin(), m_vecConnections.end(),
                           [](const auto& pConnection) { return pConnection->IsConnected(); });
    }

    // Declared first, so it is built before and destroyed after every graph object of the fixture.
    cClockRuntime m_oRuntime;
    // Must stand above the objects below, whose initializers pass it on. Members are initialized
    // in the order of declaration, so moving it down would hand them a journal not yet
    // constructed.
    tCallJournal m_pJournal = std::make_shared<cCallJournal>();
    object_ptr<cSampleStreamingSource> m_pQ1 =
        make_object_ptr<cSampleStreamingSource>("Q1", m_pJournal);
    object_ptr<cSampleStreamingSource> m_pQ2 =
        make_object_ptr<cSampleStreamingSource>("Q2", m_pJournal);
    object_ptr<cSampleStreamingSink> m_pS1 =
        make_object_ptr<cSampleStreamingSink>("S1", m_pJournal);
    object_ptr<cSampleStreamingSink> m_pS2 =
        make_object_ptr<cSampleStreamingSink>("S2", m_pJournal);
    object_ptr<cMixinFilter> m_pF = make_object_ptr<cMixinFilter>("F", m_pJournal);
    object_ptr<cManualActiveRunner> m_pR = make_object_ptr<cManualActiveRunner>("R", m_pJournal);
    std::vector<object_ptr<cFakeFilterGraphConnection>> m_vecConnections;
    // Declared last and thus destroyed first, while the fixture still holds the objects,
    // connections and journal that its shutdown calls into.
    object_ptr<cIronFilterGraph> m_pGraph = make_object_ptr<cIronFilterGraph>();
};

} // namespace

TEST_F(FilterGraphStates, EveryLevelMovesKindsInTheirOrder)
{
    // Each row starts from the state the row before it reached. No creation state is set, so the
    // table also fixes the default: connections are made on the way to Ready, before the objects
    // move, and released on the way to Initialized, after they have moved.
    const struct
    {
        tFilterState eTarget;
        tCalls vecCalls;
    } aSteps[] = {
        {Initialized, g_vecToInitialized},
        {Ready, joined({g_vecConnecting, g_vecToReady})},
        {Running, g_vecToRunning},
        {Ready, g_vecBackToReady},
        {Initialized, joined({g_vecBackToInitialized, g_vecDisconnecting})},
        {Constructed, g_vecBackToConstructed},
    };
    for (const auto& sStep : aSteps)
    {
        SCOPED_TRACE(static_cast<int>(sStep.eTarget));
        // A failed step would leave the following rows at the wrong starting state, hence ASSERT
        // and not EXPECT.
        ASSERT_EQ(code(StepTo(sStep.eTarget)), 0);
        EXPECT_EQ(m_pGraph->GetState(), sStep.eTarget);
        // Take returns the calls and empties the journal, so each row is compared with its own
        // calls only.
        EXPECT_EQ(m_pJournal->Take(), sStep.vecCalls);
    }
    // Several levels at once, and back.
    ASSERT_EQ(code(StepTo(Running)), 0);
    // A single call from Constructed to Running must give the same 24 calls as the three single
    // steps: 5, 8, 5 and 6, with none merged or left out.
    EXPECT_EQ(m_pJournal->Take(),
              joined({g_vecToInitialized, g_vecConnecting, g_vecToReady, g_vecToRunning}));
    ASSERT_EQ(code(StepTo(Constructed)), 0);
    EXPECT_EQ(m_pJournal->Take(), joined({g_vecBackToReady, g_vecBackToInitialized,
                                          g_vecDisconnecting, g_vecBackToConstructed}));
    EXPECT_FALSE(m_vecConnections[0]->IsConnected()) << "an immediate one is never touched";
}

TEST_F(FilterGraphStates, ShutdownIsRefusedAndTheSameStateDoesNothing)
{
    // A known state that may not be requested and a number that is no state get different codes.
    // The checks at the end cover all three calls together: the state is unchanged and no object
    // was touched.
    const tResult nShutdown = StepTo(tFilterState::State_Shutdown);
    EXPECT_EQ(code(nShutdown), code(ERR_INVALID_STATE));
    EXPECT_EQ(code(StepTo(static_cast<tFilterState>(5))), code(ERR_INVALID_ARG));
    EXPECT_EQ(code(StepTo(Constructed)), 0);
    EXPECT_EQ(m_pGraph->GetState(), Constructed);
    EXPECT_TRUE(m_pJournal->Take().empty());
}

TEST_F(FilterGraphStates, TheConnectionCreationStateDecidesWhenConnectionsAreMade)
{
    // The creation state names the level whose rise begins with connecting. With Running, for
    // example, the objects reach Ready unconnected and the connections come just before the sinks
    // start. Any other value still lets the graph rise, but without connections and with a log
    // entry.
    const struct
    {
        tFilterState eCreation;
        tCalls vecUp;
        bool bWarned;
    } aCases[] = {
        {Initialized, joined({g_vecConnecting, g_vecToInitialized, g_vecToReady, g_vecToRunning}),
         false},
        {Ready, joined({g_vecToInitialized, g_vecConnecting, g_vecToReady, g_vecToRunning}), false},
        {Running, joined({g_vecToInitialized, g_vecToReady, g_vecConnecting, g_vecToRunning}),
         false},
        {tFilterState::State_Shutdown, joined({g_vecToInitialized, g_vecToReady, g_vecToRunning}),
         true},
        {Constructed, joined({g_vecToInitialized, g_vecToReady, g_vecToRunning}), true},
        {static_cast<tFilterState>(5), joined({g_vecToInitialized, g_vecToReady, g_vecToRunning}),
         true},
    };
    for (const auto& sCase : aCases)
    {
        const int nCreation = static_cast<int>(sCase.eCreation);
        SCOPED_TRACE(nCreation);
        // Set while the graph is at Constructed, where each round ends. The getter returns even an
        // unusable value such as 5 unchanged; it is the rise that finds it unusable.
        m_pGraph->SetConnectionCreationState(sCase.eCreation);
        EXPECT_EQ(m_pGraph->GetConnectionCreationState(), sCase.eCreation);
        // A new capture for each case, so that the entry of an earlier case cannot count for a
        // later one.
        cLogCapture oLog;
        ASSERT_EQ(code(StepTo(Running)), 0);
        EXPECT_EQ(m_pJournal->Take(), sCase.vecUp);
        // Compared with bWarned in both directions: the text has to appear for 0, 1 and 5 and must
        // be absent for 2, 3 and 4.
        EXPECT_EQ(oLog.Contains(20, "Filter graph 'fg' makes no connections: its "
                                    "connection-creation state " +
                                        std::to_string(nCreation) +
                                        " is none of State_Initialized (2), State_Ready (3) and "
                                        "State_Running (4)."),
                  sCase.bWarned);
        // Brings the graph back for the next case. The descent has to work as well when no
        // connections were made, and its calls are dropped since other tests check them.
        ASSERT_EQ(code(StepTo(Constructed)), 0);
        EXPECT_FALSE(AnyConnected());
        m_pJournal->Clear();
    }
}

TEST_F(FilterGraphStates, ConnectionsMadeAtInitializedGoOnEveryWayDown)
{
    // Connecting now belongs to the rise from Constructed to Initialized, yet the step from Ready
    // to Initialized still disconnects. The two directions are therefore not symmetric in this
    // setting.
    m_pGraph->SetConnectionCreationState(Initialized);
    ASSERT_EQ(code(StepTo(Ready)), 0);
    ASSERT_EQ(code(StepTo(Initialized)), 0);
    EXPECT_EQ(m_pJournal->Take(), joined({g_vecConnecting, g_vecToInitialized, g_vecToReady,
                                          g_vecBackToInitialized, g_vecDisconnecting}));
    // Back up to Ready: no connections again.
    ASSERT_EQ(code(StepTo(Ready)), 0);
    // The creation level is not passed again between Initialized and Ready, so the graph stands at
    // Ready with nothing connected until it has gone down to Constructed and up again.
    EXPECT_EQ(m_pJournal->Take(), g_vecToReady);

    // Made on the way to Initialized, they go on the way to Constructed.
    ASSERT_EQ(code(StepTo(Constructed)), 0);
    ASSERT_EQ(code(StepTo(Initialized)), 0);
    m_pJournal->Clear();
    ASSERT_EQ(code(StepTo(Constructed)), 0);
    // Here the connections were never taken down at a higher level, so the last step releases
    // them, after the objects have moved.
    EXPECT_EQ(m_pJournal->Take(), joined({g_vecBackToConstructed, g_vecDisconnecting}));

    // And when the rise that made them fails.
    m_pS2->RefuseState(IStreamingService::State_Constructed, tResult(ERR_FAILED));
    // The refused streaming state Constructed is what graph state Initialized maps to, so S2, last
    // in the order, fails once all connections and the other objects are through. The rollback
    // must then undo the connections too.
    EXPECT_EQ(code(StepTo(Initialized)), code(ERR_FAILED));
    EXPECT_EQ(m_pGraph->GetState(), Constructed);
    EXPECT_FALSE(AnyConnected());
}

TEST_F(FilterGraphStates, AFailureOnTheWayUpTakesTheGraphBackDown)
{
    // Starts one level below the failure, so the state expected after the rollback, Initialized,
    // differs from Constructed and shows that only the failed level is undone.
    ASSERT_EQ(code(StepTo(Initialized)), 0);
    m_pF->RefuseState(Ready, tResult(ERR_FAILED, "F is not ready", 1, "f.cpp", "Ready"));
    m_pJournal->Clear();
    const tResult nResult = StepTo(Ready);
    EXPECT_EQ(code(nResult), code(ERR_FAILED));
    const std::vector<std::string> vecLevels = message_levels(nResult);
    // Guards the two index accesses below. Level 0 is the object's own message, level 1 the text
    // the graph adds with the object's path and the graph state number.
    ASSERT_GE(vecLevels.size(), 2u);
    EXPECT_EQ(vecLevels[0], "F is not ready");
    EXPECT_EQ(vecLevels[1], "Error changing state of 'fg.F' to 3.");
    EXPECT_EQ(m_pGraph->GetState(), Initialized);
    // S1 and S2 were never raised, since the rise stops at F, but the rollback runs the complete
    // descent of the level over them as well. Disconnecting comes last, as in a normal descent.
    EXPECT_EQ(m_pJournal->Take(), joined({g_vecConnecting,
                                          {"Q1.SetState(2)", "Q2.SetState(2)", "F.SetState(3)"},
                                          g_vecBackToInitialized,
                                          g_vecDisconnecting}));

    // A runner that cannot start: those started are stopped again.
    m_pF->RefuseState(Ready, tResult());
    // Added after R, so R is already active when R2 refuses and there is something to stop.
    auto pSecond = make_object_ptr<cManualActiveRunner>("R2", m_pJournal);
    pSecond->RefuseActivation(tResult(ERR_FAILED));
    Add(pSecond);
    ASSERT_EQ(code(StepTo(Ready)), 0);
    m_pJournal->Clear();
    EXPECT_EQ(code(StepTo(Running)), code(ERR_FAILED));
    EXPECT_EQ(m_pGraph->GetState(), Ready);
    EXPECT_FALSE(m_pR->IsActivated());
    const tCalls vecCalls = m_pJournal->Take();
    // Exactly one stop is expected: R must be stopped by the rollback, and not a second time by
    // the descent that belongs to it.
    EXPECT_EQ(std::count(vecCalls.begin(), vecCalls.end(), "R.Deactivate"), 1);
}

TEST_F(FilterGraphStates, TheDescentAlwaysCompletes)
{
    ASSERT_EQ(code(StepTo(Running)), 0);
    // The three refusals hit different steps: S1 on the way to Ready, F on the way to Initialized,
    // and Q2 whenever it is sent to the streaming state Constructed, which happens on both lower
    // levels.
    m_pF->RefuseState(Initialized, tResult(ERR_FAILED, "F stuck", 1, "f.cpp", "Down"));
    m_pS1->RefuseState(IStreamingService::State_Initialized,
                       tResult(ERR_FAILED, "S1 stuck", 1, "s.cpp", "Down"));
    m_pQ2->RefuseState(IStreamingService::State_Constructed,
                       tResult(ERR_FAILED, "Q2 stuck", 1, "q.cpp", "Down"));
    m_pJournal->Clear();
    cLogCapture oLog;
    const tResult nResult = StepTo(Constructed);
    // The first failure of a source or sink is reported, the target kept.
    EXPECT_EQ(code(nResult), code(ERR_FAILED));
    // S1 fails first and so supplies the result; the later failure of Q2 does not replace it. The
    // 3 is the graph state Ready, not the streaming state S1 was given.
    EXPECT_EQ(message_levels(nResult)[1], "Error changing state of 'fg.S1' to 3.");
    EXPECT_EQ(m_pGraph->GetState(), Constructed);
    // The same 21 calls as in a descent without failures: an object that refuses neither stops the
    // others nor is left out at the next level.
    EXPECT_EQ(m_pJournal->Take(), joined({g_vecBackToReady, g_vecBackToInitialized,
                                          g_vecDisconnecting, g_vecBackToConstructed}));
    EXPECT_FALSE(m_pR->IsActivated());
    EXPECT_FALSE(AnyConnected());
    // Only one failure can be returned, so the log is the place where all three can be found.
    for (const char* strStuck : {"F stuck", "S1 stuck", "Q2 stuck"})
    {
        EXPECT_TRUE(oLog.Contains(10, strStuck)) << strStuck;
    }

    // A filter alone that refuses is logged; the descent succeeds.
    m_pS1->RefuseState(IStreamingService::State_Initialized, tResult());
    m_pQ2->RefuseState(IStreamingService::State_Constructed, tResult());
    m_pF->RefuseState(Initialized, tResult());
    // The refusals had to be lifted first, because the rise passes the same states. F's is set
    // again only once the graph is at Ready.
    ASSERT_EQ(code(StepTo(Ready)), 0);
    m_pF->RefuseState(Initialized, tResult(ERR_FAILED, "F stuck again", 1, "f.cpp", "Down"));
    EXPECT_EQ(code(StepTo(Constructed)), 0);
    // The capture still holds the entries from above, so the new refusal carries a text of its
    // own.
    EXPECT_TRUE(oLog.Contains(10, "F stuck again"));
}

TEST_F(FilterGraphStates, ADestroyedRunningGraphStopsItsRunners)
{
    ASSERT_EQ(code(StepTo(Running)), 0);
    // Makes the descent inside the destruction meet a failure, which must not keep the runners
    // from being stopped or the connections from being released.
    m_pQ1->RefuseState(IStreamingService::State_Initialized, tResult(ERR_FAILED));
    m_pJournal->Clear();
    // Gives up the fixture's reference to the graph. The objects are held by the fixture as well
    // and can be examined afterwards.
    m_pGraph.Reset();
    const tCalls vecCalls = m_pJournal->Take();
    EXPECT_NE(std::find(vecCalls.begin(), vecCalls.end(), "R.Deactivate"), vecCalls.end());
    EXPECT_FALSE(m_pR->IsActivated());
    EXPECT_FALSE(AnyConnected());
    // Then every object is detached and shut down, in order.
    const tCalls vecShutdown = {"Q1.SetState(0)", "S1.SetState(0)", "F.SetState(0)",
                                "Q2.SetState(0)", "S2.SetState(0)"};
    ASSERT_GE(vecCalls.size(), vecShutdown.size());
    // The final shutdown follows the order in which the objects were added, not the order of
    // kinds: S1 comes before F, and Q2 after it.
    EXPECT_EQ(tCalls(vecCalls.end() - vecShutdown.size(), vecCalls.end()), vecShutdown);
    EXPECT_EQ(parent_of(*m_pF.Get()), nullptr);
}

TEST_F(FilterGraphStates, ConnectionsAreSkippedByWhatTheyAre)
{
    // Connected by hand before the graph rises: the graph must not connect it a second time, but
    // still disconnects it on the way down as if it were its own.
    m_vecConnections[1]->Connect();
    m_pJournal->Clear();
    ASSERT_EQ(code(StepTo(Ready)), 0);
    tCalls vecCalls = m_pJournal->Take();
    EXPECT_EQ(std::count(vecCalls.begin(), vecCalls.end(), "c1.Connect"), 0);
    // The opposite case: already disconnected when the descent comes, so the graph has nothing to
    // do for it.
    m_vecConnections[2]->Disconnect();
    m_pJournal->Clear();
    ASSERT_EQ(code(StepTo(Initialized)), 0);
    vecCalls = m_pJournal->Take();
    EXPECT_EQ(std::count(vecCalls.begin(), vecCalls.end(), "c2.Disconnect"), 0);
    EXPECT_EQ(std::count(vecCalls.begin(), vecCalls.end(), "c1.Disconnect"), 1);
    EXPECT_EQ(std::count(vecCalls.begin(), vecCalls.end(), "c0.Disconnect"), 0);

    // A failing request ends the rise before anything is connected.
    m_vecConnections[3]->RefuseRequest(tResult(ERR_NOT_SUPPORTED, "no pin", 1, "c", "Request"));
    m_pJournal->Clear();
    // A refused Request must not be followed by c3.Connect, and its code is returned unchanged.
    // AnyConnected also covers c1 and c2, which stand ahead of c3 in g_vecConnecting.
    EXPECT_EQ(code(StepTo(Ready)), code(ERR_NOT_SUPPORTED));
    vecCalls = m_pJournal->Take();
    EXPECT_EQ(std::count(vecCalls.begin(), vecCalls.end(), "c3.Connect"), 0);
    EXPECT_FALSE(AnyConnected());
}

TEST_F(FilterGraphStates, SubgraphsPassLevelsOnAndTheTopLevelDrivesTheRest)
{
    // The subgraph records nothing itself; its moves show only through G, RS and cs, which share
    // the fixture's journal.
    auto pSub = make_object_ptr<cIronFilterGraph>();
    pSub->SetName("sub");
    auto pG = make_object_ptr<cMixinFilter>("G", m_pJournal);
    auto pSubRunner = make_object_ptr<cManualActiveRunner>("RS", m_pJournal);
    const auto pEnd = named(make_object_ptr<vexo::streaming::flash::cSampleStream>("e"));
    auto pSubConnection = make_object_ptr<cFakeFilterGraphConnection>(
        "cs", pEnd, "", pEnd, "", IFilterGraphConnection::static_in, m_pJournal);
    // A braced list in a range-for needs elements of one type, which is why each object goes
    // through named; pEnd already has that type.
    for (const auto& pObject : {named(pG), named(pSubRunner), pEnd, named(pSubConnection)})
    {
        ASSERT_EQ(code(pSub->AddNamedGraphObject(pObject, 0)), 0);
    }
    // Alone, a subgraph to be is a top-level graph that connects.
    ASSERT_EQ(code(pSub->SetState(Ready)), 0);
    EXPECT_TRUE(pSubConnection->IsConnected());
    // Back to the start, so that adding it to the running graph has to raise it through all three
    // levels.
    ASSERT_EQ(code(pSub->SetState(Constructed)), 0);

    ASSERT_EQ(code(StepTo(Running)), 0);
    m_pJournal->Clear();
    Add(pSub);
    EXPECT_TRUE(pSub->IsNested());
    // Raised level by level, without connections or runners of its own.
    EXPECT_EQ(m_pJournal->Take(), (tCalls{"G.SetState(2)", "G.SetState(3)", "G.SetState(4)"}));
    EXPECT_EQ(pSub->GetState(), Running);
    EXPECT_FALSE(pSubConnection->IsConnected());
    EXPECT_FALSE(pSubRunner->IsActivated());

    // The top-level graph reaches them: the subgraph's runners start first
    // and stop last, its connections are made with the graph's own.
    ASSERT_EQ(code(StepTo(Ready)), 0);
    // Going down to Ready would not be enough: connections are made on the rise from Initialized
    // to Ready, so that level has to be passed again.
    ASSERT_EQ(code(StepTo(Initialized)), 0);
    m_pJournal->Clear();
    ASSERT_EQ(code(StepTo(Running)), 0);
    tCalls vecCalls = m_pJournal->Take();
    // Gives the position of the first such call, or the length of the list when there is none, so
    // a missing call on the left of EXPECT_LT fails. The list is captured by reference, so the
    // lambda searches the new calls once vecCalls is assigned again.
    auto fnAt = [&vecCalls](const char* strCall)
    { return std::find(vecCalls.begin(), vecCalls.end(), strCall) - vecCalls.begin(); };
    EXPECT_LT(fnAt("RS.Activate"), fnAt("R.Activate"));
    EXPECT_LT(fnAt("cs.Connect"), fnAt("c2.Connect")) << "the subgraph's items come first";
    EXPECT_LT(fnAt("G.SetState(4)"), fnAt("R.Activate"));
    ASSERT_EQ(code(StepTo(Ready)), 0);
    vecCalls = m_pJournal->Take();
    EXPECT_LT(fnAt("R.Deactivate"), fnAt("RS.Deactivate"));
    EXPECT_LT(fnAt("RS.Deactivate"), fnAt("G.SetState(3)"));
}

TEST_F(FilterGraphStates, OneObjectsStateAndItsTexts)
{
    // The long hint is expected only when three things meet: a move up from Constructed to
    // Initialized, the code ERR_INVALID_STATE, and "ChangeType" in the object's own message.
    const std::string strChangeType =
        "Error changing state of 'fg.F' to 2. This might be due to the filter expecting "
        "connections to be already established during its call to Init(StageNormal). Before "
        "VEXO 3.8 connections had been established erroneously between StageFirst and "
        "StageNormal. This has been corrected to be done between StageNormal and StageReady as "
        "was correctly documented but implemented wrong. If you believe this to be the source for "
        "this error, you can change back to the old behaviour of the Session Manager by setting "
        "the VEXO_CONNECTION_CREATION_STATE environment variable to '2', or recompile the filter "
        "with VEXO 3.8.";
    // The first row meets all the conditions and each later row changes one of them, which must
    // bring back the short text.
    const struct
    {
        const char* strCase;
        tFilterState eFrom;
        tFilterState eTarget;
        tResult nRefusal;
        std::string strMessage;
    } aCases[] = {
        {"ChangeType on the way to Initialized", Constructed, Initialized,
         tResult(ERR_INVALID_STATE, "ChangeType needs a pin", 1, "f", "g"), strChangeType},
        {"no ChangeType in the text", Constructed, Initialized,
         tResult(ERR_INVALID_STATE, "needs a pin", 1, "f", "g"),
         "Error changing state of 'fg.F' to 2."},
        {"another code", Constructed, Initialized,
         tResult(ERR_FAILED, "ChangeType needs a pin", 1, "f", "g"),
         "Error changing state of 'fg.F' to 2."},
        {"another state", Initialized, Ready,
         tResult(ERR_INVALID_STATE, "ChangeType needs a pin", 1, "f", "g"),
         "Error changing state of 'fg.F' to 3."},
        {"from above", Ready, Initialized,
         tResult(ERR_INVALID_STATE, "ChangeType needs a pin", 1, "f", "g"),
         "Error changing state of 'fg.F' to 2."},
    };
    for (const auto& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strCase);
        m_pF->RefuseState(sCase.eTarget, tResult());
        // Moves F alone, past the graph, whose state stays as it is. The refusal is set only
        // afterwards, so that reaching the starting state cannot fail.
        ASSERT_EQ(code(set_graph_object_state(m_pF.Get(), sCase.eFrom)), 0);
        m_pF->RefuseState(sCase.eTarget, sCase.nRefusal);
        const tResult nResult = set_graph_object_state(m_pF.Get(), sCase.eTarget);
        EXPECT_EQ(code(nResult), code(sCase.nRefusal));
        EXPECT_EQ(message_levels(nResult)[1], sCase.strMessage);
        // Lifted again because a later row may start from this target: the fourth row refuses
        // Ready, and the fifth begins there.
        m_pF->RefuseState(sCase.eTarget, tResult());
    }

    m_pS1->RefuseState(IStreamingService::State_Initialized,
                       tResult(ERR_FAILED, "no", 1, "s", "g"));
    // Ready maps to the streaming state Initialized, which S1 refuses. The text still names 3, the
    // graph state that was asked for.
    const tResult nService = set_graph_object_state(m_pS1.Get(), Ready);
    EXPECT_EQ(message_levels(nService)[1], "Error changing state of 'fg.S1' to 3.");
    const auto pStream = named(make_object_ptr<vexo::streaming::flash::cSampleStream>("s"));
    // A sample stream is neither a filter nor a streaming service, so there is no state to set and
    // the call succeeds. A null object, in contrast, is an error.
    EXPECT_EQ(code(set_graph_object_state(pStream.Get(), Running)), 0);
    EXPECT_EQ(code(set_graph_object_state(nullptr, Running)), code(ERR_POINTER));

    // Five filter states meet four streaming states, so 1 and 2 share Constructed. A number
    // outside the enumeration, such as 7, falls to Shutdown, just as 0 does.
    const struct
    {
        int nFilterState;
        IStreamingService::tStreamingState eMapped;
    } aMapping[] = {
        {0, IStreamingService::State_Shutdown},    {1, IStreamingService::State_Constructed},
        {2, IStreamingService::State_Constructed}, {3, IStreamingService::State_Initialized},
        {4, IStreamingService::State_Running},     {7, IStreamingService::State_Shutdown}};
    for (const auto& sMapping : aMapping)
    {
        EXPECT_EQ(map_filter_state(static_cast<tFilterState>(sMapping.nFilterState)),
                  sMapping.eMapped)
            << sMapping.nFilterState;
    }
}
