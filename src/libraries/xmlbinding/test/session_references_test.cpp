// The session reference creator over a session, a system and a graph file
// loaded from a temporary directory: the session's links to its files, the
// active graph names that do not resolve, and which streaming graph's dock
// gets the active filter graph.
#include <gtest/gtest.h>

#include "graph_test_support.h"
#include "system_test_support.h"

#include <memory>
#include <string>
#include <vector>

namespace vexo
{
namespace model
{
namespace test
{
namespace
{

// The single streaming in-port is named after the graph, so PortGraph("main") carries "main_in"
// and PortGraph("other") carries "other_in". A dock's port list therefore shows which graph it was
// built from. The name goes into the XML unescaped, so it must hold no markup characters.
std::string PortGraph(const std::string& strName)
{
    return "<graph><name>" + strName +
           "</name><filters/><subgraphs/><input_data_ports/><output_data_ports/"
           "><input_interface_ports/>"
           "<output_interface_ports/><output_runner_ports/><input_runner_ports/>"
           "<streaming_in_ports><streaming_in_port><name>" +
           strName +
           "_in</name><portname>p</portname></streaming_in_port></streaming_in_ports>"
           "<streaming_out_ports/><sample_streams/><active_runners/><binding_proxys/><connections/"
           "></graph>";
}

// The text has no dock element of its own; the tests reach the dock through the loaded streaming
// graph's GetStreaminggraphdock.
std::string StreamingGraph(const std::string& strName)
{
    return "<streaming_graph><name>" + strName +
           "</name><streaming_sources/><streaming_dock_in_ports/><streaming_dock_out_ports/"
           "><streaming_sinks/>"
           "<sample_streams/><connections/></streaming_graph>";
}

// The two URLs must match the file names that SetUp uses in the temporary directory. The active
// names are written as given, so an empty argument yields an empty element, not a missing one.
std::string SessionText(const std::string& strStreaming, const std::string& strFilter)
{
    const std::string strRef =
        "<properties_url>p.vexoproperties</properties_url><property_set/><name>n</name>";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<session xmlns=\"vexo/xsd/session\">"
           "<file_version><major>1</major><minor>0</minor></file_version><name>session</name>"
           "<vexosystem><url>s.vexosystem</url>" +
           strRef + "</vexosystem><vexograph><url>g.vexograph</url>" + strRef +
           "</vexograph><active_streaming_graph>" + strStreaming +
           "</active_streaming_graph><active_filter_graph>" + strFilter +
           "</active_filter_graph></session>\n";
}

// GoogleTest builds a new fixture for each test, so directory, repositories and creator are never
// shared between tests.
class SessionReferencesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The XML platform has to be up before the first parse below. A failed ASSERT in SetUp
        // also keeps the test body from running.
        ASSERT_EQ(ant::InitializeXmlPlatform().GetErrorCode().value, 0);
        m_pSystems = LoadSystem(File("s.vexosystem"), SystemDocument(SystemBody()));
        // The order matters: Dock(0) belongs to "S1" and Dock(1) to "S2".
        WriteFile(File("g.vexograph"),
                  GraphDocument(GraphFileBody(PortGraph("main") + PortGraph("other"),
                                              StreamingGraph("S1") + StreamingGraph("S2"))));
        m_pGraphs = std::make_shared<cGraphModelRepository>();
        ASSERT_EQ(m_pGraphs->Load(File("g.vexograph"), false), ERR_NOERROR);
        m_pGraphFile = std::dynamic_pointer_cast<IGraphFileModel>(m_pGraphs->GetModel());
        ASSERT_NE(m_pGraphFile, nullptr);
        // The session repository is still empty here. The creator shares the pointer, so a session
        // that LoadSession loads later is visible to it without building a new creator.
        m_pCreator =
            std::make_shared<ant::cSessionReferenceCreator>(m_pSessions, m_pSystems, m_pGraphs);
        // Both docks start out docked to "other", so clearing shows.
        for (tUInt n = 0; n < 2; ++n)
        {
            Dock(n)->SetGraph(Graph("other"));
        }
    }

    std::string File(const std::string& strName) const { return m_oDir.File(strName); }

    // Each call overwrites the same file and reloads the same repository, then replaces
    // m_pSession, so a test may call it repeatedly. The session is handed over through the member
    // because ASSERT macros need a function that returns void.
    tVoid LoadSession(const std::string& strStreaming, const std::string& strFilter)
    {
        WriteFile(File("s.vexosession"), SessionText(strStreaming, strFilter));
        ASSERT_EQ(m_pSessions->Load(File("s.vexosession"), false), ERR_NOERROR);
        m_pSession = std::dynamic_pointer_cast<ISessionModel>(m_pSessions->GetModel());
        ASSERT_NE(m_pSession, nullptr);
    }

    /// The graph repository's pass first, then the session's, as at start-up.
    tVoid LinkAll()
    {
        ant::cReferenceManager oManager;
        // One creator serves both repositories, since it supports the docks found in the graph
        // file as well as the session.
        oManager.AddRepository(m_pGraphs, {m_pCreator}, {});
        oManager.AddRepository(m_pSessions, {m_pCreator}, {});
        EXPECT_EQ(oManager.LinkAll(), ERR_NOERROR);
    }

    std::shared_ptr<IStreaminggraphdockModel> Dock(tUInt nIndex)
    {
        return m_pGraphFile->GetStreamingGraphs()->Get(nIndex)->GetStreaminggraphdock();
    }

    // Returns the instance held by the loaded file, so comparing it with a dock's graph checks
    // identity, not just an equal name.
    std::shared_ptr<IGraphModel> Graph(const std::string& strName)
    {
        std::shared_ptr<IGraphModel> pGraph;
        ant::cModelUtil::Find<IGraphModel>(*m_pGraphFile->GetGraphs(), pGraph, strName);
        return pGraph;
    }

    // Declared first and thus destroyed last, after the repositories that loaded files from it.
    cTempDir m_oDir;
    std::shared_ptr<cSessionModelRepository> m_pSessions =
        std::make_shared<cSessionModelRepository>();
    std::shared_ptr<cSystemModelRepository> m_pSystems;
    std::shared_ptr<cGraphModelRepository> m_pGraphs;
    std::shared_ptr<IGraphFileModel> m_pGraphFile;
    // Null until LoadSession has run.
    std::shared_ptr<ISessionModel> m_pSession;
    std::shared_ptr<ant::cSessionReferenceCreator> m_pCreator;
};

TEST_F(SessionReferencesTest, TheSessionLinksItsFilesAndTheActiveDockTakesTheActiveGraph)
{
    // Naming the second streaming graph makes both effects visible: dock 0 must lose "other" and
    // dock 1 must change from "other" to "main".
    LoadSession("S2", "main");
    LinkAll();
    EXPECT_EQ(m_pSession->GetSystemModel().lock(), m_pSystems->GetModel());
    EXPECT_EQ(m_pSession->GetGraphFileModel().lock(), m_pGraphs->GetModel());
    // The link also runs backwards, from the graph file to its session.
    EXPECT_EQ(m_pGraphFile->GetSessionModel().lock(), m_pSessions->GetModel());
    EXPECT_EQ(m_pSession->GetActiveStreamingGraph(), "S2");
    EXPECT_EQ(m_pSession->GetActiveFilterGraph(), "main");

    EXPECT_EQ(Dock(0)->GetGraph(), nullptr);
    EXPECT_EQ(Dock(1)->GetGraph(), Graph("main"));
    // The port lists were rebuilt from the docked graph.
    ASSERT_NE(Dock(1)->GetStreamingInPorts(), nullptr);
    // An ASSERT, because Get(0) below needs an entry. A list still built from "other" would hold
    // "other_in".
    ASSERT_EQ(Dock(1)->GetStreamingInPorts()->Count(), 1u);
    EXPECT_EQ(Dock(1)->GetStreamingInPorts()->Get(0)->GetObjectName(), "main_in");

    // Unlink leaves every reference in place.
    EXPECT_EQ(m_pCreator->Unlink(Dock(1)), ERR_NOERROR);
    EXPECT_EQ(m_pCreator->Unlink(m_pSession), ERR_NOERROR);
    EXPECT_EQ(Dock(1)->GetGraph(), Graph("main"));
    EXPECT_EQ(m_pSession->GetGraphFileModel().lock(), m_pGraphs->GetModel());
}

TEST_F(SessionReferencesTest, NamesThatDoNotResolveAreKeptAndTheirDocksEmptied)
{
    struct tCase
    {
        std::string strStreaming;
        std::string strFilter;
        std::string strStreamingAfter;
        std::string strFilterAfter;
    };
    // In the first row "S1" resolves but its filter graph does not; in the second "main" exists
    // but no streaming graph is active to take it. Either way both docks end empty, and the
    // session keeps the names as written.
    const std::vector<tCase> vecCases = {
        {"S1", "missing", "S1", "missing"},
        {"missing", "main", "missing", "main"},
        {"", "main", "", "main"}, // a streaming graph without name is "Unnamed_StreamingGraph"
        {"S1", "", "S1", ""},
    };
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE("'" + sCase.strStreaming + "', '" + sCase.strFilter + "'");
        // The previous row left both docks empty, so they are docked again; otherwise the null
        // checks below would pass without any clearing.
        Dock(0)->SetGraph(Graph("other"));
        Dock(1)->SetGraph(Graph("other"));
        LoadSession(sCase.strStreaming, sCase.strFilter);
        LinkAll();
        EXPECT_EQ(m_pSession->GetActiveStreamingGraph(), sCase.strStreamingAfter);
        EXPECT_EQ(m_pSession->GetActiveFilterGraph(), sCase.strFilterAfter);
        EXPECT_EQ(Dock(0)->GetGraph(), nullptr);
        EXPECT_EQ(Dock(1)->GetGraph(), nullptr);
    }
}

TEST_F(SessionReferencesTest, WithoutASessionModelTheDocksStayAsTheyAre)
{
    // No LoadSession came before, so the session repository has no model and the pass must not
    // clear the docks SetUp filled.
    LinkAll();
    EXPECT_EQ(Dock(0)->GetGraph(), Graph("other"));
    EXPECT_EQ(Dock(1)->GetGraph(), Graph("other"));

    // A dock outside a streaming graph is left alone as well.
    LoadSession("S1", "main");
    // With a session loaded, only the missing streaming graph can explain why this dock keeps its
    // graph.
    const auto pLoose = std::make_shared<cStreaminggraphdockModel>("dock", nullptr);
    pLoose->SetGraph(Graph("other"));
    // Link is called directly because no repository holds this dock, so LinkAll would not reach
    // it.
    EXPECT_EQ(m_pCreator->Link(pLoose), ERR_NOERROR);
    EXPECT_EQ(pLoose->GetGraph(), Graph("other"));
}

TEST_F(SessionReferencesTest, SupportsDocksAndSessions)
{
    LoadSession("S1", "main");
    EXPECT_TRUE(m_pCreator->Support(Dock(0)));
    EXPECT_TRUE(m_pCreator->Support(m_pSession));
    EXPECT_FALSE(m_pCreator->Support(Graph("main")));
    // The graph file is not linked itself, although it ends up with a session link after LinkAll.
    EXPECT_FALSE(m_pCreator->Support(m_pGraphFile));
    // A null model is answered with false, so callers may pass one.
    EXPECT_FALSE(m_pCreator->Support(nullptr));
}

} // namespace
} // namespace test
} // namespace model
} // namespace vexo
