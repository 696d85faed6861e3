// The subgraph reference creator over graph files built from text: which
// graph a subgraph's text finds in its own file and in included sessions'
// files, that the last match wins, that a linked subgraph stays linked, the
// names Unlink writes back, and a subgraph outside any filter graph.
#include <gtest/gtest.h>

#include "graph_text_repository.h"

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

std::string Subgraph(const std::string& strName, const std::string& strGraph)
{
    return "<subgraph><name>" + strName + "</name><graph>" + strGraph +
           "</graph><init_priority>0</init_priority></subgraph>";
}

std::string Graph(const std::string& strName, const std::string& strSubgraphs = "")
{
    return "<graph><name>" + strName + "</name><filters/><subgraphs>" + strSubgraphs +
           "</subgraphs><input_data_ports/><output_data_ports/><input_interface_ports/>"
           "<output_interface_ports/><output_runner_ports/><input_runner_ports/>"
           "<streaming_in_ports/><streaming_out_ports/><sample_streams/><active_runners/>"
           "<binding_proxys/><connections/></graph>";
}

std::shared_ptr<cGraphFileModel> LoadFile(std::shared_ptr<cTextGraphRepository>& pRepository,
                                          const std::string& strGraphs)
{
    pRepository =
        std::make_shared<cTextGraphRepository>(GraphDocument(GraphFileBody(strGraphs, "")));
    EXPECT_EQ(pRepository->Clear(), ERR_NOERROR);
    return std::dynamic_pointer_cast<cGraphFileModel>(pRepository->GetModel());
}

class SubgraphReferenceCreatorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(ant::InitializeXmlPlatform().GetErrorCode().value, 0);
        m_pIncluded = LoadFile(m_pIncludedRepository, Graph("main") + Graph("extra"));
        m_pCreator->SetIncludeGraphCallback(
            [this] {
                return ant::cSubgraphReferenceCreator::tIncludeGraphs{{"inc", m_pIncluded}};
            });
    }

    /// The subgraph "s" of graph "main" of a file with the graphs "main"
    /// and "other" (and @p strExtra).
    std::shared_ptr<ISubgraphModel> LoadSubgraph(const std::string& strText,
                                                 const std::string& strExtra = "")
    {
        m_pFile = LoadFile(m_pRepository,
                           Graph("main", Subgraph("s", strText)) + Graph("other") + strExtra);
        return GraphNamed(*m_pFile, "main")->GetSubgraphs()->Get(0);
    }

    std::shared_ptr<cTextGraphRepository> m_pRepository;
    std::shared_ptr<cTextGraphRepository> m_pIncludedRepository;
    std::shared_ptr<cGraphFileModel> m_pFile;
    std::shared_ptr<cGraphFileModel> m_pIncluded;
    std::shared_ptr<ant::cSubgraphReferenceCreator> m_pCreator =
        std::make_shared<ant::cSubgraphReferenceCreator>();
};

TEST_F(SubgraphReferenceCreatorTest, TextFindsAGraphOfTheSameFileOrOfAnInclude)
{
    struct tCase
    {
        std::string strText;
        std::string strFile; // "same", "included" or "" for no graph
        std::string strGraph;
    };
    const std::vector<tCase> vecCases = {
        {"other", "same", "other"},
        {"main", "same", "main"}, // its own holding graph: no recursion check
        {"inc.main", "included", "main"},
        {"inc.extra", "included", "extra"},
        {"extra", "", ""},     // a graph of the include needs the include's name
        {"inc.other", "", ""}, // not a graph of the include
        {"", "", ""},          // an unnamed graph is "Unnamed_Graph"
        {"missing", "", ""},
    };
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE("graph text '" + sCase.strText + "'");
        const std::shared_ptr<ISubgraphModel> pSubgraph = LoadSubgraph(sCase.strText);
        EXPECT_EQ(m_pCreator->Link(pSubgraph), ERR_NOERROR);
        std::shared_ptr<IGraphModel> pExpected;
        if (sCase.strFile == "same")
        {
            pExpected = GraphNamed(*m_pFile, sCase.strGraph);
        }
        else if (sCase.strFile == "included")
        {
            pExpected = GraphNamed(*m_pIncluded, sCase.strGraph);
        }
        EXPECT_EQ(pSubgraph->GetReferencedGraph(), pExpected);
    }
}

TEST_F(SubgraphReferenceCreatorTest, TheLastMatchWinsAndIncludesComeAfterTheSameFile)
{
    // Two graphs "dup": the later one in the file.
    std::shared_ptr<ISubgraphModel> pSubgraph = LoadSubgraph("dup", Graph("dup") + Graph("dup"));
    EXPECT_EQ(m_pCreator->Link(pSubgraph), ERR_NOERROR);
    EXPECT_EQ(pSubgraph->GetReferencedGraph(), m_pFile->GetGraphs()->Get(3));

    // A graph of the same file named "inc.main" loses to the include's "main".
    pSubgraph = LoadSubgraph("inc.main", Graph("inc.main"));
    EXPECT_EQ(m_pCreator->Link(pSubgraph), ERR_NOERROR);
    EXPECT_EQ(pSubgraph->GetReferencedGraph(), GraphNamed(*m_pIncluded, "main"));

    // Without the callback only the same file counts.
    pSubgraph = LoadSubgraph("inc.main", Graph("inc.main"));
    m_pCreator->SetIncludeGraphCallback(nullptr);
    EXPECT_EQ(m_pCreator->Link(pSubgraph), ERR_NOERROR);
    EXPECT_EQ(pSubgraph->GetReferencedGraph(), m_pFile->GetGraphs()->Get(2));
}

TEST_F(SubgraphReferenceCreatorTest, ALinkedSubgraphStaysLinked)
{
    const std::shared_ptr<ISubgraphModel> pSubgraph = LoadSubgraph("other");
    const std::shared_ptr<IGraphModel> pOther = GraphNamed(*m_pFile, "other");
    EXPECT_EQ(m_pCreator->Link(pSubgraph), ERR_NOERROR);
    ASSERT_EQ(pSubgraph->GetReferencedGraph(), pOther);

    // A better match appears, the old graph changes its name.
    pOther->SetName("renamed");
    GraphNamed(*m_pFile, "main")->SetName("other");
    EXPECT_EQ(m_pCreator->Link(pSubgraph), ERR_NOERROR);
    EXPECT_EQ(m_pCreator->Unlink(pSubgraph), ERR_NOERROR);
    EXPECT_EQ(pSubgraph->GetReferencedGraph(), pOther);
    // Unlink wrote the linked graph's new name back.
    EXPECT_EQ(pSubgraph->GetGraph(), "renamed");
}

TEST_F(SubgraphReferenceCreatorTest, UnlinkWritesTheLinkedGraphsPresentNameBack)
{
    struct tCase
    {
        std::string strText;     // the subgraph's text when linked
        std::string strRename;   // the linked graph's new name
        bool bLink;              // linked before the rename
        bool bDetach;            // the graph leaves its file before Unlink
        std::string strExpected; // the text after Unlink
    };
    const std::vector<tCase> vecCases = {
        {"other", "other2", true, false, "other2"},
        {"inc.extra", "extra2", true, false, "inc.extra2"},
        {"other", "", true, false, "Unnamed_Graph"}, // found again by object name
        {"other", "other2", false, false, "other"},  // never linked
        {"other", "other2", true, true, "other"},    // in no file any more
        {"missing", "", false, false, "missing"},
    };
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE("graph text '" + sCase.strText + "' renamed to '" + sCase.strRename + "'");
        m_pIncluded = LoadFile(m_pIncludedRepository, Graph("main") + Graph("extra"));
        const std::shared_ptr<ISubgraphModel> pSubgraph = LoadSubgraph(sCase.strText);
        if (sCase.bLink)
        {
            ASSERT_EQ(m_pCreator->Link(pSubgraph), ERR_NOERROR);
        }
        std::shared_ptr<IGraphModel> pTarget = pSubgraph->GetReferencedGraph();
        if (!pTarget)
        {
            pTarget = GraphNamed(*m_pFile, "other");
        }
        pTarget->SetName(sCase.strRename);
        if (sCase.bDetach)
        {
            ASSERT_TRUE(m_pFile->GetGraphs()->Remove(pTarget));
        }
        EXPECT_EQ(m_pCreator->Unlink(pSubgraph), ERR_NOERROR);
        EXPECT_EQ(pSubgraph->GetGraph(), sCase.strExpected);
        if (sCase.bLink && !sCase.bDetach)
        {
            // The written text finds the same graph in a fresh link.
            pSubgraph->SetReferencedGraph(nullptr);
            EXPECT_EQ(m_pCreator->Link(pSubgraph), ERR_NOERROR);
            EXPECT_EQ(pSubgraph->GetReferencedGraph(), pTarget);
        }
    }
}

TEST_F(SubgraphReferenceCreatorTest, ASubgraphOutsideAFilterGraphIsAnInvalidState)
{
    vexo::xsd::graph::Subgraph oElement = cSubgraphModelHelper::CreateEmptyDataObject();
    oElement.setGraph("other");
    const auto pLoose = std::make_shared<cSubgraphModel>(&oElement);
    tInt nCalls = 0;
    EXPECT_EQ(m_pCreator->ForEachGraphInSameFile(*pLoose,
                                                 [&](std::shared_ptr<IGraphModel>&) -> tResult
                                                 {
                                                     ++nCalls;
                                                     return ERR_NOERROR;
                                                 }),
              ERR_INVALID_STATE);
    const tResult oLink = m_pCreator->Link(pLoose);
    EXPECT_EQ(oLink, ERR_INVALID_STATE);
    EXPECT_STREQ(oLink.GetDescription(), "Subgraph is not held by a filter graph");
    EXPECT_EQ(pLoose->GetReferencedGraph(), nullptr);
    EXPECT_EQ(nCalls, 0);
}

TEST_F(SubgraphReferenceCreatorTest, SupportsSubgraphsOnlyAndWalksTheWholeFile)
{
    const std::shared_ptr<ISubgraphModel> pSubgraph = LoadSubgraph("other");
    EXPECT_TRUE(m_pCreator->Support(pSubgraph));
    EXPECT_FALSE(m_pCreator->Support(GraphNamed(*m_pFile, "main")));
    EXPECT_FALSE(m_pCreator->Support(m_pFile));
    EXPECT_FALSE(m_pCreator->Support(nullptr));

    std::vector<std::string> vecWalked;
    EXPECT_EQ(
        m_pCreator->ForEachGraphInSameFile(*pSubgraph,
                                           [&](std::shared_ptr<IGraphModel>& pGraph) -> tResult
                                           {
                                               vecWalked.push_back(pGraph->GetName());
                                               return ERR_FAILED; // dropped
                                           }),
        ERR_NOERROR);
    EXPECT_EQ(vecWalked, (std::vector<std::string>{"main"}));
}

TEST_F(SubgraphReferenceCreatorTest, TheReferenceManagerLinksEverySubgraphOfTheRepository)
{
    m_pFile =
        LoadFile(m_pRepository, Graph("main", Subgraph("a", "other") + Subgraph("b", "inc.extra")) +
                                    Graph("other", Subgraph("c", "main")));
    ant::cReferenceManager oManager;
    oManager.AddRepository(m_pRepository, {m_pCreator}, {});
    EXPECT_EQ(oManager.LinkAll(), ERR_NOERROR);
    const std::shared_ptr<IGraphModel> pMain = GraphNamed(*m_pFile, "main");
    const std::shared_ptr<IGraphModel> pOther = GraphNamed(*m_pFile, "other");
    EXPECT_EQ(pMain->GetSubgraphs()->Get(0)->GetReferencedGraph(), pOther);
    EXPECT_EQ(pMain->GetSubgraphs()->Get(1)->GetReferencedGraph(),
              GraphNamed(*m_pIncluded, "extra"));
    EXPECT_EQ(pOther->GetSubgraphs()->Get(0)->GetReferencedGraph(), pMain);
}

} // namespace
} // namespace test
} // namespace model
} // namespace vexo
