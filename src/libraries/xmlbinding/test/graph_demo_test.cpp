// The demo graph file in the saved form, a variant without its optional
// containers, and the malformed files of the test tree.
#include <gtest/gtest.h>

#include "graph_text_repository.h"

#include <fstream>
#include <regex>
#include <sstream>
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

std::string ReadGraphFile(const std::string& strPath)
{
    std::ifstream oFile(strPath, std::ios::binary);
    std::ostringstream oText;
    oText << oFile.rdbuf();
    return oText.str();
}

/// Parse, model tree, serialise.
std::string RoundTrip(const std::string& strText)
{
    const std::unique_ptr<xsdgraph::Graph_file> pDocument = ParseGraphText(strText);
    {
        cGraphFileModel oFile(pDocument.get());
    }
    return WriteGraphText(*pDocument);
}

class GraphDemoTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(ant::InitializeXmlPlatform().GetErrorCode().value, 0); }
};

TEST_F(GraphDemoTest, DemoKeepsItsBytes)
{
    const std::string strDemo = ReadGraphFile(VEXO_DEMO_GRAPH_FILE);
    ASSERT_FALSE(strDemo.empty());
    EXPECT_EQ(RoundTrip(strDemo), strDemo);
}

TEST_F(GraphDemoTest, VariantWithoutOptionalContainersGainsThem)
{
    const std::string strDemo = ReadGraphFile(VEXO_DEMO_GRAPH_FILE);
    const std::regex oOptional(
        "\\s*<(streaming_interface_in_ports|streaming_interface_out_ports|binding_servers|"
        "binding_clients|streaming_dock_interface_in_ports|streaming_dock_interface_out_ports|"
        "streaming_dock_runner_in_ports)>[\\s\\S]*?</\\1>");
    const std::string strWithout = std::regex_replace(strDemo, oOptional, "");
    ASSERT_EQ(strWithout.find("binding_servers"), std::string::npos);
    // the streaming graph's binding_proxys goes too; the filter graphs' stays required
    const std::string strVariant = std::regex_replace(
        strWithout, std::regex("(<connections>[\\s\\S]*?</connections>)\\s*<binding_proxys>[\\s\\S]*?</binding_proxys>(\\s*</streaming_graph>)"),
        "$1$2");
    const std::string strSaved = RoundTrip(strVariant);
    for (const char* strGained :
         {"<streaming_interface_in_ports/>", "<streaming_interface_out_ports/>",
          "<binding_servers/>", "<binding_clients/>", "<streaming_dock_interface_in_ports/>",
          "<streaming_dock_interface_out_ports/>", "<streaming_dock_runner_in_ports/>"})
    {
        EXPECT_NE(strSaved.find(strGained), std::string::npos) << strGained << "\n" << strSaved;
    }
    // reloading gives the same model and the same bytes again
    const std::unique_ptr<xsdgraph::Graph_file> pFirst = ParseGraphText(strVariant);
    cGraphFileModel oFirst(pFirst.get());
    const std::unique_ptr<xsdgraph::Graph_file> pSecond = ParseGraphText(strSaved);
    cGraphFileModel oSecond(pSecond.get());
    EXPECT_EQ(oFirst.GetHash(), oSecond.GetHash());
    EXPECT_EQ(RoundTrip(strSaved), strSaved);
}

TEST_F(GraphDemoTest, MalformedFilesOfTheTestTree)
{
    struct tCase
    {
        const char* strFile;
        std::string strError;
    };
    const std::vector<tCase> vecCases{
        {"no_init_priority.vexograph", "expected element 'vexo/xsd/graph#init_priority'"},
        {"dock_without_class_id.vexograph", "expected element 'vexo/xsd/graph#class_id'"},
        {"wrong_root.vexograph",
         "expected element 'vexo/xsd/graph#graph_file' instead of 'vexo/xsd/system#system'"},
        {"cyclic_subgraphs.vexograph", ""},
    };
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strFile);
        EXPECT_EQ(GraphReadError(ReadGraphFile(std::string(VEXOXMLBINDING_TEST_FILES) + "/" +
                                               sCase.strFile)),
                  sCase.strError);
    }
    // the cyclic file loads, links its dock and lists each port once
    const auto pRepository = std::make_shared<cTextGraphRepository>(
        ReadGraphFile(std::string(VEXOXMLBINDING_TEST_FILES) + "/cyclic_subgraphs.vexograph"));
    ASSERT_FALSE(pRepository->Clear().IsFailed());
    const auto pFile = std::dynamic_pointer_cast<cGraphFileModel>(pRepository->GetModel());
    LinkSubgraphs(*pFile);
    const auto pDock = pFile->GetStreamingGraphs()->Get(0)->GetStreaminggraphdock();
    pDock->SetGraph(GraphNamed(*pFile, "G"));
    pDock->UpdateStreamingPortLists();
    std::vector<std::string> vecNames;
    pDock->GetStreamingInPorts()->ForEach(
        [&](std::shared_ptr<IStreamingPortModel>& pPort)
        {
            vecNames.push_back(pPort->GetName());
            return tResult();
        });
    EXPECT_EQ(vecNames, (std::vector<std::string>{"H_in", "G_in"}));
}

} // namespace
} // namespace test
} // namespace model
} // namespace vexo
