// The streaming graph's dock over a test repository: its lists exist only
// with a repository, refill from the docked graph (reached graphs depth
// first, then the root), list each port once even over cyclic subgraphs,
// take new ports that the repository registers and lose released ones.
#include <gtest/gtest.h>

#include "graph_text_repository.h"

#include <fstream>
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

std::string Subgraph(const std::string& strGraph)
{
    return "<subgraph><name>to_" + strGraph + "</name><graph>" + strGraph +
           "</graph><init_priority>0</init_priority></subgraph>";
}

std::string PortGraph(const std::string& strName, const std::string& strSubgraphs)
{
    return "<graph><name>" + strName + "</name><filters/><subgraphs>" + strSubgraphs +
           "</subgraphs><input_data_ports/><output_data_ports/><input_interface_ports/>"
           "<output_interface_ports/><output_runner_ports/><input_runner_ports/>"
           "<streaming_in_ports><streaming_in_port><name>" +
           strName + "_in</name><portname>p</portname></streaming_in_port></streaming_in_ports>"
                     "<streaming_out_ports/><sample_streams/><active_runners/><binding_proxys/>"
                     "<connections/><streaming_interface_out_ports><streaming_out_port><name>" +
           strName + "_iout</name><portname>p</portname></streaming_out_port>"
                     "</streaming_interface_out_ports></graph>";
}

template <typename I>
std::vector<std::string> Names(const std::shared_ptr<ant::IEventObjectList<I>>& pList)
{
    std::vector<std::string> vecNames;
    pList->ForEach(
        [&](std::shared_ptr<I>& pModel)
        {
            vecNames.push_back(pModel->GetObjectName());
            return tResult();
        });
    return vecNames;
}

class GraphDockTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(ant::InitializeXmlPlatform().GetErrorCode().value, 0); }

    /// G reaches H, H reaches K; @p strExtra joins K's subgraphs.
    std::shared_ptr<cGraphFileModel> Load(const std::string& strKSubgraphs = "")
    {
        m_pRepository = std::make_shared<cTextGraphRepository>(GraphDocument(GraphFileBody(
            PortGraph("G", Subgraph("H")) + PortGraph("H", Subgraph("K")) +
                PortGraph("K", strKSubgraphs),
            StreamingGraphElement(StreamingGraphMembers()))));
        EXPECT_FALSE(m_pRepository->Clear().IsFailed());
        auto pFile = std::dynamic_pointer_cast<cGraphFileModel>(m_pRepository->GetModel());
        LinkSubgraphs(*pFile);
        return pFile;
    }

    static std::shared_ptr<IStreaminggraphdockModel> Dock(cGraphFileModel& oFile)
    {
        return oFile.GetStreamingGraphs()->Get(0)->GetStreaminggraphdock();
    }

    std::shared_ptr<cTextGraphRepository> m_pRepository;
};

TEST_F(GraphDockTest, ListsExistOnlyWithARepository)
{
    const std::unique_ptr<xsdgraph::Graph_file> pDocument =
        ParseGraphText(GraphDocument(GraphFileBody("", StreamingGraphElement(StreamingGraphMembers()))));
    cGraphFileModel oFile(pDocument.get());
    const auto pDock = Dock(oFile);
    EXPECT_EQ(pDock->GetObjectName(), "Filter Graph Dock");
    EXPECT_FALSE(pDock->GetStreamingInPorts());
    EXPECT_FALSE(pDock->GetStreamingInterfaceOutPorts());
    EXPECT_EQ(pDock->UpdateStreamingPortLists().GetErrorCode().value, 0);
    EXPECT_NE(pDock->GetData(), nullptr);

    const auto pFile = Load();
    const auto pLinked = Dock(*pFile);
    ASSERT_TRUE(pLinked->GetStreamingInPorts());
    EXPECT_EQ(pLinked->GetStreamingInPorts()->Count(), 0u);
    EXPECT_EQ(pLinked->GetStreamingInPorts()->GetObjectName(), "streaming_in_ports");
    EXPECT_EQ(pLinked->GetStreamingInPorts()->GetParent(), pLinked.get());
}

TEST_F(GraphDockTest, RefillListsReachedGraphsFirstThenTheRoot)
{
    const auto pFile = Load();
    const auto pDock = Dock(*pFile);
    pDock->SetGraph(GraphNamed(*pFile, "G"));
    pDock->UpdateStreamingPortLists();
    EXPECT_EQ(Names(pDock->GetStreamingInPorts()),
              (std::vector<std::string>{"H_in", "K_in", "G_in"}));
    EXPECT_EQ(Names(pDock->GetStreamingInterfaceOutPorts()),
              (std::vector<std::string>{"H_iout", "K_iout", "G_iout"}));
    EXPECT_EQ(pDock->GetStreamingOutPorts()->Count(), 0u);

    pDock->SetGraph(GraphNamed(*pFile, "H"));
    pDock->UpdateStreamingPortLists();
    EXPECT_EQ(Names(pDock->GetStreamingInPorts()), (std::vector<std::string>{"K_in", "H_in"}));
}

TEST_F(GraphDockTest, NewPortsJoinAndReleasedPortsVanish)
{
    const auto pFile = Load();
    const auto pDock = Dock(*pFile);
    pDock->SetGraph(GraphNamed(*pFile, "H"));
    pDock->UpdateStreamingPortLists();
    {
        const auto pCreated = GraphNamed(*pFile, "K")->GetStreamingInPorts()->Create();
        pCreated->GetCreateObject()->SetName("K_new");
    }
    EXPECT_EQ(Names(pDock->GetStreamingInPorts()),
              (std::vector<std::string>{"K_in", "H_in", "K_new"}));
    // a port of a graph the dock does not reach, or of another list, is not taken
    GraphNamed(*pFile, "G")->GetStreamingInPorts()->Create();
    GraphNamed(*pFile, "K")->GetStreamingOutPorts()->Create();
    EXPECT_EQ(pDock->GetStreamingInPorts()->Count(), 3u);
    EXPECT_EQ(pDock->GetStreamingOutPorts()->Count(), 1u);

    std::shared_ptr<IStreamingPortModel> pPort = GraphNamed(*pFile, "H")->GetStreamingInPorts()->Get(0);
    EXPECT_TRUE(GraphNamed(*pFile, "H")->GetStreamingInPorts()->Remove(pPort));
    pPort.reset();
    EXPECT_EQ(Names(pDock->GetStreamingInPorts()), (std::vector<std::string>{"K_in", "K_new"}));
}

TEST_F(GraphDockTest, CyclicSubgraphsLoadLinkAndListEachPortOnce)
{
    for (const std::string& strCycle : {Subgraph("G"), Subgraph("K"), Subgraph("H")})
    {
        SCOPED_TRACE(strCycle);
        const auto pFile = Load(strCycle);
        const auto pDock = Dock(*pFile);
        pDock->SetGraph(GraphNamed(*pFile, "G"));
        pDock->UpdateStreamingPortLists();
        std::vector<std::string> vecNames = Names(pDock->GetStreamingInPorts());
        EXPECT_EQ(vecNames.size(), 3u);
        EXPECT_EQ(vecNames.back(), "G_in");
        {
            GraphNamed(*pFile, "K")->GetStreamingInPorts()->Create();
        }
        EXPECT_EQ(pDock->GetStreamingInPorts()->Count(), 4u);
        std::vector<std::string> vecReached;
        GraphNamed(*pFile, "G")->FindAllSubGraphs(
            [&](const std::shared_ptr<IGraphModel>& pGraph)
            {
                vecReached.push_back(pGraph->GetName());
                return tResult();
            });
        EXPECT_EQ(vecReached, (std::vector<std::string>{"H", "K"}));
    }
}

/// Refills that models released inside Clear or Remove set off walk a
/// consistent list.
TEST_F(GraphDockTest, ClearAndRemoveSubgraphsOfADockedGraph)
{
    const auto pFile = Load(Subgraph("G"));
    const auto pDock = Dock(*pFile);
    pDock->SetGraph(GraphNamed(*pFile, "G"));
    pDock->UpdateStreamingPortLists();
    std::shared_ptr<ISubgraphModel> pSubgraph = GraphNamed(*pFile, "H")->GetSubgraphs()->Get(0);
    EXPECT_TRUE(GraphNamed(*pFile, "H")->GetSubgraphs()->Remove(pSubgraph));
    pSubgraph.reset();
    EXPECT_EQ(Names(pDock->GetStreamingInPorts()), (std::vector<std::string>{"H_in", "G_in"}));
    GraphNamed(*pFile, "G")->GetSubgraphs()->Clear();
    EXPECT_EQ(Names(pDock->GetStreamingInPorts()), (std::vector<std::string>{"G_in"}));
    pFile->GetGraphs()->Clear();
    EXPECT_EQ(pDock->GetStreamingInPorts()->Count(), 0u);
}

TEST_F(GraphDockTest, ListKeptAfterItsDockAcceptsNoPort)
{
    const auto pFile = Load();
    std::shared_ptr<IStreaminggraphdockModel::tPortList> pKept;
    {
        const auto pDock = Dock(*pFile);
        pDock->SetGraph(GraphNamed(*pFile, "K"));
        pDock->UpdateStreamingPortLists();
        pKept = pDock->GetStreamingInPorts();
    }
    pFile->GetStreamingGraphs()->Clear();
    GraphNamed(*pFile, "K")->GetStreamingInPorts()->Create();
    EXPECT_EQ(Names(pKept), (std::vector<std::string>{"K_in"}));
    EXPECT_EQ(pKept->GetParent(), nullptr);
}

TEST_F(GraphDockTest, FindComponentTakesTheLastMatch)
{
    const auto pFile = Load();
    const auto pGraph = GraphNamed(*pFile, "G");
    std::shared_ptr<IModel> pFound;
    EXPECT_EQ(pGraph->FindComponent("to_H", pFound).GetErrorCode().value, 0);
    ASSERT_TRUE(pFound);
    EXPECT_EQ(pFound, std::dynamic_pointer_cast<IModel>(pGraph->GetSubgraphs()->Get(0)));
    std::shared_ptr<IModel> pNone;
    pGraph->FindComponent("nothing", pNone);
    EXPECT_FALSE(pNone);
}

} // namespace
} // namespace test
} // namespace model
} // namespace vexo
