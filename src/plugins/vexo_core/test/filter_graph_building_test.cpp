// The filter graph built from the fixture graph files through the test
// graph objects plug-in: objects in the building order with nested
// subgraphs, their resolved properties and links, the connections of each
// graph, the "default" graphs, the connection creation state, the
// failures with their texts, and the release. Each case runs in a process
// of its own: the plug-in, the runtime pointer and the macros are
// process-wide.
#include <vexocore/filter_graph_building.h>

#include "own_process.h"
#include "support/graph_building_test_support.h"
#include "support/session_test_support.h"

#include <vexo_dava/object_ptr.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using vexo::base::ant::IConfiguration;
using vexo::dava::ant::object_ptr;
using vexo::model::test::cLogCapture;
using vexo::services::ant::cFilterGraphBuilder;
using vexo::streaming::ant::cStreamingGraph;
using vexo::streaming::ant::IGraph;
using vexo::streaming::iron::cFilterGraph;
using vexo_core_test::Code;
using vexo_core_test::ConfigurationOf;
using vexo_core_test::Connections;
using vexo_core_test::cStand;
using vexo_core_test::FirstLine;
using vexo_core_test::NameOf;
using vexo_core_test::ObjectNames;
using vexo_core_test::PropertyOf;
using vexo_core_test::Recorded;
using vexo_core_test::s_strGraphFiles;
using vexo_test::run_in_own_process;

namespace
{

TEST(FilterGraphBuildingTest, ObjectsInBuildingOrderWithNestedSubgraphsPortsAndConnections)
{
    run_in_own_process(
        []
        {
            cStand oStand;
            oStand.Load("building.vexosession");
            const tResult oResult = oStand.Create("Main");
            ASSERT_TRUE(oResult.IsOk()) << oResult.GetDescription();
            ASSERT_TRUE(oStand.m_pCurrent);
            const cFilterGraph& oMain = *oStand.m_pCurrent;
            EXPECT_EQ("Main", NameOf(oMain));
            // Docked: the streaming ports' objects of the streaming graph, then the graph.
            EXPECT_EQ((std::vector<std::string>{"video_in", "video_out", "service_in",
                                                "service_out", "Main"}),
                      ObjectNames(*oStand.m_pStreaming));

            // Subgraphs (each complete) before filters, streams and runners,
            // the ports last; deactivated elements and runner out ports none.
            EXPECT_EQ(
                (std::vector<std::string>{"inner", "f1", "plain", "s1", "r1", "sin", "sout", "siin",
                                          "siout", "din", "iin", "dout", "iout", "rin"}),
                ObjectNames(oMain));
            object_ptr<IGraph> pInner;
            ASSERT_TRUE(oMain.GetNamedGraphObject("inner", pInner).IsOk());
            EXPECT_EQ((std::vector<std::string>{"fi", "si"}), ObjectNames(*pInner));

            // Configured before it was added: the set's values, its own
            // defaults resolved, the object-local and file macros.
            EXPECT_EQ(Recorded("Streaming.Main.inner.fi", "30") + "add Streaming.Main.inner.si\n" +
                          Recorded("Streaming.Main.f1", "20",
                                   "Streaming.Main.f1|Streaming.Main|building.vexograph") +
                          "add Streaming.Main.plain\n"
                          "add Streaming.Main.s1\n"
                          "add Streaming.Main.r1\n",
                      oStand.CallLog());

            // The links were made after the objects were added: each linked
            // property follows its graph's property now.
            EXPECT_EQ("7", PropertyOf(ConfigurationOf(oMain, "f1"), "rate"));
            const IConfiguration* pInnerConfiguration = ConfigurationOf(oMain, "inner");
            EXPECT_EQ("1", PropertyOf(ConfigurationOf(*pInner, "fi"), "rate"));
            // The graphs' own sets; the subgraph element's set after the
            // referenced graph's.
            const IConfiguration* pMainConfiguration =
                ConfigurationOf(*oStand.m_pStreaming, "Main");
            EXPECT_EQ("7", PropertyOf(pMainConfiguration, "gain"));
            EXPECT_EQ("Streaming.Main.Main", PropertyOf(pMainConfiguration, "who"));
            EXPECT_EQ("outer", PropertyOf(pInnerConfiguration, "mode"));
            EXPECT_EQ("1", PropertyOf(pInnerConfiguration, "depth"));
            EXPECT_EQ("Streaming.Main.inner", PropertyOf(pInnerConfiguration, "who"));

            // Each graph got its own connections; "Filter Graph Dock" and an
            // empty component name the graph's own object; no deactivated
            // one, none of the deactivated subgraph.
            EXPECT_EQ((std::vector<std::string>{"c_inner: si. -> fi.in", "c_stream: s1. -> f1.in",
                                                "c_dock: s1. -> plain.in"}),
                      Connections(oMain));
        });
}

TEST(FilterGraphBuildingTest, ConnectionCreationStateFromTheMacro)
{
    struct tCase
    {
        const char* strValue;
        tUInt8 ui8Expected;
    };
    // Unset keeps what the session held; no range check, the low 8 bits.
    for (const tCase& sCase : std::vector<tCase>{
             {nullptr, 3}, {"4", 4}, {"abc", 0}, {"260", 4}, {"0x2", 2}, {"010", 8}, {"1e0", 1}})
    {
        SCOPED_TRACE(sCase.strValue != nullptr ? sCase.strValue : "<unset>");
        run_in_own_process(
            [&sCase]
            {
                cStand oStand;
                oStand.Load("building.vexosession");
                if (sCase.strValue != nullptr)
                {
                    oStand.SetMacro("VEXO_CONNECTION_CREATION_STATE", sCase.strValue);
                }
                ASSERT_TRUE(oStand.Create("Main").IsOk());
                EXPECT_EQ(sCase.ui8Expected, oStand.m_ui8State);
                ASSERT_TRUE(oStand.m_pCurrent);
                EXPECT_EQ(sCase.ui8Expected,
                          static_cast<int>(oStand.m_pCurrent->GetConnectionCreationState()));
                object_ptr<vexo::dava::ant::IObject> pInner;
                ASSERT_TRUE(oStand.m_pCurrent->GetNamedGraphObject("inner", pInner).IsOk());
                const cFilterGraph* pNested = dynamic_cast<const cFilterGraph*>(pInner.Get());
                ASSERT_NE(nullptr, pNested);
                EXPECT_EQ(sCase.ui8Expected,
                          static_cast<int>(pNested->GetConnectionCreationState()));
            });
    }
}

TEST(FilterGraphBuildingTest, DefaultGraphs)
{
    struct tCase
    {
        const char* strSession; // nullptr: no graph file
        const char* strName;
        std::vector<std::string> vecObjects;
        std::vector<std::string> vecLog;
    };
    const std::string strInfo = "No current active graph set, using 'default'";
    const std::string strWarning = "Created empty graph, no default found in vexograph";
    for (const tCase& sCase : std::vector<tCase>{
             {nullptr, "", {}, {}},
             {nullptr, "default", {}, {}},
             {"building.vexosession", "", {"fd"}, {strInfo}},
             {"no_default.vexosession", "", {}, {strInfo, strWarning}},
             {"no_default.vexosession", "default", {}, {strWarning}},
         })
    {
        SCOPED_TRACE(std::string(sCase.strSession != nullptr ? sCase.strSession : "<no file>") +
                     " '" + sCase.strName + "'");
        run_in_own_process(
            [&sCase, &strInfo, &strWarning]
            {
                cStand oStand;
                oStand.SetMacro("VEXO_CONNECTION_CREATION_STATE", "4");
                if (sCase.strSession != nullptr)
                {
                    oStand.Load(sCase.strSession);
                }
                cLogCapture oLog;
                ASSERT_TRUE(oStand.Create(sCase.strName).IsOk());
                std::vector<std::string> vecLog;
                for (const std::string& strLine : oLog.Lines())
                {
                    if (strLine == strInfo || strLine == strWarning)
                    {
                        vecLog.push_back(strLine);
                    }
                }
                EXPECT_EQ(sCase.vecLog, vecLog);
                ASSERT_TRUE(oStand.m_pCurrent);
                EXPECT_EQ("default", NameOf(*oStand.m_pCurrent));
                EXPECT_EQ(sCase.vecObjects, ObjectNames(*oStand.m_pCurrent));
                EXPECT_EQ(std::vector<std::string>{"default"}, ObjectNames(*oStand.m_pStreaming));
                // Built graphs take the session's state, the empty ones keep
                // their own.
                EXPECT_EQ(sCase.vecObjects.empty() ? 3 : 4,
                          static_cast<int>(oStand.m_pCurrent->GetConnectionCreationState()));
            });
    }
}

TEST(FilterGraphBuildingTest, TheLaterOfTwoGraphsOfOneNameIsBuilt)
{
    run_in_own_process(
        []
        {
            cStand oStand;
            oStand.Load("building.vexosession");
            ASSERT_TRUE(oStand.Create("Twice").IsOk());
            ASSERT_TRUE(oStand.m_pCurrent);
            EXPECT_EQ(std::vector<std::string>{"second"}, ObjectNames(*oStand.m_pCurrent));
        });
}

TEST(FilterGraphBuildingTest, FailuresLeaveNoGraph)
{
    // Each failure names the graph file and the element it was met at
    // before its own text.
    struct tCase
    {
        const char* strSession; // nullptr: no graph file
        const char* strName;
        tBool bThrown;
        tInt32 nCode;
        std::string strWhere;
        std::string strText;
        std::string strLog;
    };
    const std::string strFile = "graph file \"" + s_strGraphFiles + "/building.vexograph\", ";
    for (const tCase& sCase : std::vector<tCase>{
             {"building.vexosession", "Nowhere", true, ERR_UNEXPECTED.error_code,
              strFile + "graph \"Nowhere\"",
              "Can not find graph with the name 'Nowhere' in .vexograph.", ""},
             {nullptr, "Main", true, ERR_UNEXPECTED.error_code, "graph \"Main\"",
              "Can not find graph with the name 'Main' in .vexograph.", ""},
             {"building.vexosession", "Unresolved", true, ERR_INVALID_ARG.error_code,
              strFile + "subgraph \"nowhere\" of graph \"Unresolved\"",
              "Can not find graph with the name 'Missing' in .vexograph.", ""},
             // A graph holding itself, and two holding each other, would nest
             // without end.
             {"building.vexosession", "SelfLoop", true, ERR_INVALID_ARG.error_code,
              strFile + "subgraph \"me\" of graph \"SelfLoop\"",
              "Subgraph loop detected for Subgraph 'me' in Graph 'SelfLoop'.", ""},
             {"building.vexosession", "LoopA", true, ERR_INVALID_ARG.error_code,
              strFile + "subgraph \"a\" of graph \"LoopB\"",
              "Subgraph loop detected for Subgraph 'a' in Graph 'LoopB'.", ""},
             // The first failing element ends the building.
             {"building.vexosession", "BadClass", true, ERR_NO_CLASS.error_code,
              strFile + "filter \"bad\" of graph \"BadClass\"",
              "Class not found: \"no_such.filter.vexo.cid\"",
              Recorded("Streaming.BadClass.ok", "10")},
             // An object without configuration is added unconfigured; its
             // link fails.
             {"building.vexosession", "PlainLinked", true, ERR_NOT_SUPPORTED.error_code,
              strFile + "filter \"plain\" of graph \"PlainLinked\"",
              "Target object 'plain' for property link from 'gain' does not support "
              "IConfiguration.",
              "add Streaming.PlainLinked.plain\n"},
             // Connections go to the graphs depth first: the nested graph's
             // failure is the one reported, with its own graph.
             {"building.vexosession", "DeepFail", false, ERR_NOT_FOUND.error_code,
              strFile + "connection \"c_ghost\" (ghost -> fx.in) of graph \"FailInner\"",
              "There is no graph object with the name 'ghost'.",
              Recorded("Streaming.DeepFail.sub.fx", "10") +
                  Recorded("Streaming.DeepFail.fo", "10")},
         })
    {
        SCOPED_TRACE(sCase.strName);
        run_in_own_process(
            [&sCase]
            {
                cStand oStand;
                if (sCase.strSession != nullptr)
                {
                    oStand.Load(sCase.strSession);
                }
                const tResult oResult = oStand.Create(sCase.strName);
                EXPECT_EQ(sCase.bThrown, oStand.m_bThrown);
                EXPECT_EQ(sCase.nCode, Code(oResult)) << oResult.GetDescription();
                EXPECT_EQ(sCase.strWhere + ": " + sCase.strText, FirstLine(oResult));
                EXPECT_EQ(sCase.strLog, oStand.CallLog());
                EXPECT_FALSE(oStand.m_pCurrent);
                EXPECT_EQ(std::vector<std::string>{}, ObjectNames(*oStand.m_pStreaming));
            });
    }
}

TEST(FilterGraphBuildingTest, ReleaseTakesTheGraphOutOfTheStreamingGraph)
{
    run_in_own_process(
        []
        {
            cStand oStand;
            oStand.Load("building.vexosession");
            ASSERT_TRUE(oStand.Create("Inner").IsOk());
            ASSERT_TRUE(oStand.m_pCurrent);
            const object_ptr<cFilterGraph> pGraph = oStand.m_pCurrent;
            EXPECT_EQ(std::vector<std::string>{"Inner"}, ObjectNames(*oStand.m_pStreaming));

            EXPECT_TRUE(oStand.Release().IsOk());
            EXPECT_FALSE(oStand.m_pCurrent);
            EXPECT_EQ(std::vector<std::string>{}, ObjectNames(*oStand.m_pStreaming));
            const vexo::dava::ant::IObject* pParent = nullptr;
            pGraph->GetParent(pParent);
            EXPECT_EQ(nullptr, pParent);

            // Each entry builds and docks again, ports and all.
            for (int nEntry = 0; nEntry < 2; ++nEntry)
            {
                const tResult oEntered = oStand.Create("Main");
                EXPECT_TRUE(oEntered.IsOk()) << oEntered.GetDescription();
                EXPECT_TRUE(oStand.Release().IsOk());
            }

            // Nothing to release, and no streaming graph either: success.
            EXPECT_TRUE(oStand.Release().IsOk());
            EXPECT_TRUE(cFilterGraphBuilder::ReleaseFilterGraph(
                            object_ptr<cStreamingGraph>(), pGraph,
                            [](const cFilterGraphBuilder::tFilterGraphPtr&) {})
                            .IsOk());
        });
}

} // namespace
