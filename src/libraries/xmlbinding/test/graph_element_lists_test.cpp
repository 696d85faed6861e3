// Every child list of the filter graph, streaming graph, filter and
// streaming service models, by one descriptor row each: name, accessor,
// owner, position among the owner's children, the elements it shows, the
// optional container it mends and the model its Create makes.
#include <gtest/gtest.h>

#include "graph_test_support.h"

#include <functional>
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

std::vector<std::string> ChildNames(IModel& oModel)
{
    std::vector<std::string> vecNames;
    oModel.ForEachChild(
        [&](std::shared_ptr<IModel>& pChild)
        {
            vecNames.push_back(pChild->GetObjectName());
            return tResult();
        },
        false);
    return vecNames;
}

std::string Named(const std::string& strElement, const std::string& strName,
                  const std::string& strRest = "")
{
    return "<" + strElement + "><name>" + strName + "</name>" + strRest + "</" + strElement + ">";
}

std::string Service(const std::string& strElement, const std::string& strName,
                    const std::string& strTail)
{
    return "<" + strElement + "><name>" + strName +
           "</name><class_id>c</class_id><input_pins>" + Named("pin", "ip") +
           "</input_pins><output_pins>" + Named("pin", "op") + "</output_pins><runners>" +
           Named("runner", "r") + "</runners><init_priority>0</init_priority>" + strTail + "</" +
           strElement + ">";
}

const std::string g_strClass = "<class_id>c</class_id>";

const std::string g_strConnection =
    "<connection><name>c</name><source_connector_path><connector>o</connector>"
    "<component>f</component></source_connector_path><destination_connector_path>"
    "<connector>i</connector></destination_connector_path><priority>0</priority></connection>";

const std::string g_strFile = GraphDocument(GraphFileBody(
    "<graph><name>G</name><filters>" + Service("filter", "f", "") + "</filters><subgraphs>" +
        Named("subgraph", "sg", "<graph>H</graph><init_priority>0</init_priority>") +
        "</subgraphs><input_data_ports>" + Named("data_port", "idp") +
        "</input_data_ports><output_data_ports>" + Named("data_port", "odp") +
        "</output_data_ports><input_interface_ports>" + Named("interface_port", "iip") +
        "</input_interface_ports><output_interface_ports>" + Named("interface_port", "oip") +
        "</output_interface_ports><output_runner_ports>" + Named("runner_port", "orp") +
        "</output_runner_ports><input_runner_ports>" + Named("runner_port", "irp") +
        "</input_runner_ports><streaming_in_ports>" +
        Named("streaming_in_port", "sip", "<portname>p</portname>") +
        "</streaming_in_ports><streaming_out_ports>" +
        Named("streaming_out_port", "sop", "<portname>p</portname>") +
        "</streaming_out_ports><sample_streams>" + Named("sample_stream", "ss", g_strClass) +
        "</sample_streams><active_runners>" + Named("active_runner", "ar", g_strClass) +
        "</active_runners><binding_proxys>" + Named("binding_proxy", "bp", g_strClass) +
        "</binding_proxys><connections>" + g_strConnection + "</connections></graph>",
    "<streaming_graph><name>S</name><streaming_sources>" +
        Service("streaming_source", "src",
                "<binding_servers>" + Named("pin", "bs") + "</binding_servers><binding_clients>" +
                    Named("pin", "bc") + "</binding_clients>") +
        "</streaming_sources><streaming_dock_in_ports>" + Named("sample_stream", "din", g_strClass) +
        "</streaming_dock_in_ports><streaming_dock_out_ports>" +
        Named("sample_stream", "dout", g_strClass) + "</streaming_dock_out_ports><streaming_sinks>" +
        Service("streaming_sink", "snk", "") + "</streaming_sinks><sample_streams>" +
        Named("sample_stream", "sss", g_strClass) + "</sample_streams><connections>" +
        g_strConnection + "</connections></streaming_graph>"));

class GraphElementListsTest : public ::testing::Test
{
public:
    void SetUp() override
    {
        ASSERT_EQ(ant::InitializeXmlPlatform().GetErrorCode().value, 0);
        m_pDocument = ParseGraphText(g_strFile);
        m_pFile = std::make_shared<cGraphFileModel>(m_pDocument.get());
    }

    std::shared_ptr<IGraphModel> Graph() const { return m_pFile->GetGraphs()->Get(0); }
    std::shared_ptr<IStreamingGraphModel> Streaming() const
    {
        return m_pFile->GetStreamingGraphs()->Get(0);
    }
    std::shared_ptr<IFilterModel> Filter() const { return Graph()->GetFilters()->Get(0); }
    std::shared_ptr<IStreamingServiceModel> Source() const
    {
        return Streaming()->GetStreamingSources()->Get(0);
    }

    std::unique_ptr<xsdgraph::Graph_file> m_pDocument;
    std::shared_ptr<cGraphFileModel> m_pFile;
};

typedef std::shared_ptr<ant::IModelEventObjectList> tList;

struct tRow
{
    const char* strName;
    std::function<tList(const GraphElementListsTest&)> fnList;
    std::function<std::shared_ptr<IModel>(const GraphElementListsTest&)> fnOwner;
    tUInt ui32Position;
    const char* strFirst; ///< object name of the one listed model; empty: none
    const char* strCreated;
};

#define VEXO_LIST(OWNER, ACCESSOR)                                                            \
    [](const GraphElementListsTest& oTest) -> tList { return oTest.OWNER()->ACCESSOR(); },     \
        [](const GraphElementListsTest& oTest) -> std::shared_ptr<IModel> { return oTest.OWNER(); }

TEST_F(GraphElementListsTest, EveryListByItsDescriptor)
{
    const std::vector<tRow> vecRows{
        {"filters", VEXO_LIST(Graph, GetFilters), 0, "f", "Unnamed_Filter"},
        {"subgraphs", VEXO_LIST(Graph, GetSubgraphs), 1, "sg", "Unnamed_Subgraph"},
        {"input_data_ports", VEXO_LIST(Graph, GetInputDataPorts), 2, "idp", "Unnamed_DataPort"},
        {"output_data_ports", VEXO_LIST(Graph, GetOutputDataPorts), 3, "odp", "Unnamed_DataPort"},
        {"input_interface_ports", VEXO_LIST(Graph, GetInputInterfacePorts), 4, "iip",
         "Unnamed_InterfacePort"},
        {"output_interface_ports", VEXO_LIST(Graph, GetOutputInterfacePorts), 5, "oip",
         "Unnamed_InterfacePort"},
        {"output_runner_ports", VEXO_LIST(Graph, GetOutputRunnerPorts), 6, "orp",
         "Unnamed_RunnerPort"},
        {"input_runner_ports", VEXO_LIST(Graph, GetInputRunnerPorts), 7, "irp",
         "Unnamed_RunnerPort"},
        {"streaming_in_ports", VEXO_LIST(Graph, GetStreamingInPorts), 8, "sip",
         "Unnamed_StreamingPort"},
        {"streaming_out_ports", VEXO_LIST(Graph, GetStreamingOutPorts), 9, "sop",
         "Unnamed_StreamingPort"},
        {"sample_streams", VEXO_LIST(Graph, GetSampleStreams), 10, "ss", "Unnamed_SampleStream"},
        {"active_runners", VEXO_LIST(Graph, GetActiveRunners), 11, "ar", "Unnamed_ActiveRunner"},
        {"binding_proxys", VEXO_LIST(Graph, GetBindingProxys), 12, "bp", "Unnamed_BindingProxy"},
        {"connections", VEXO_LIST(Graph, GetConnections), 13, "c", "Unnamed_Connection"},
        {"streaming_interface_in_ports", VEXO_LIST(Graph, GetStreamingInterfaceInPorts), 14, "",
         "Unnamed_StreamingPort"},
        {"streaming_interface_out_ports", VEXO_LIST(Graph, GetStreamingInterfaceOutPorts), 15, "",
         "Unnamed_StreamingPort"},
        {"streaming_sources", VEXO_LIST(Streaming, GetStreamingSources), 0, "src",
         "Unnamed_StreamingService"},
        {"streaming_dock_in_ports", VEXO_LIST(Streaming, GetStreamingDockInPorts), 1, "din",
         "Unnamed_SampleStream"},
        {"streaming_dock_out_ports", VEXO_LIST(Streaming, GetStreamingDockOutPorts), 2, "dout",
         "Unnamed_SampleStream"},
        {"streaming_sinks", VEXO_LIST(Streaming, GetStreamingSinks), 3, "snk",
         "Unnamed_StreamingService"},
        {"sample_streams", VEXO_LIST(Streaming, GetSampleStreams), 4, "sss",
         "Unnamed_SampleStream"},
        {"connections", VEXO_LIST(Streaming, GetConnections), 5, "c", "Unnamed_Connection"},
        {"binding_proxys", VEXO_LIST(Streaming, GetBindingProxys), 6, "", "Unnamed_BindingProxy"},
        {"streaming_dock_interface_in_ports", VEXO_LIST(Streaming, GetStreamingDockInterfaceInPorts),
         7, "", "Unnamed_BindingProxy"},
        {"streaming_dock_interface_out_ports",
         VEXO_LIST(Streaming, GetStreamingDockInterfaceOutPorts), 8, "", "Unnamed_BindingProxy"},
        {"streaming_dock_runner_in_ports", VEXO_LIST(Streaming, GetStreamingDockRunnerInPorts), 9,
         "", "Unnamed_RunnerProxy"},
        {"input_pins", VEXO_LIST(Filter, GetInputPins), 0, "ip", "Unnamed_Pin"},
        {"output_pins", VEXO_LIST(Filter, GetOutputPins), 1, "op", "Unnamed_Pin"},
        {"runners", VEXO_LIST(Filter, GetRunners), 2, "r", "Unnamed_Runner"},
        {"binding_servers", VEXO_LIST(Filter, GetBindingServers), 3, "", "Unnamed_BindingObject"},
        {"binding_clients", VEXO_LIST(Filter, GetBindingClients), 4, "", "Unnamed_BindingObject"},
        {"input_pins", VEXO_LIST(Source, GetInputPins), 0, "ip", "Unnamed_Pin"},
        {"output_pins", VEXO_LIST(Source, GetOutputPins), 1, "op", "Unnamed_Pin"},
        {"runners", VEXO_LIST(Source, GetRunners), 2, "r", "Unnamed_Runner"},
        {"binding_servers", VEXO_LIST(Source, GetBindingServers), 3, "bs", "Unnamed_BindingObject"},
        {"binding_clients", VEXO_LIST(Source, GetBindingClients), 4, "bc", "Unnamed_BindingObject"},
    };
    for (const tRow& sRow : vecRows)
    {
        SCOPED_TRACE(sRow.strName);
        const tList pList = sRow.fnList(*this);
        const std::shared_ptr<IModel> pOwner = sRow.fnOwner(*this);
        ASSERT_TRUE(pList);
        EXPECT_EQ(pList, sRow.fnList(*this));
        EXPECT_EQ(pList->GetObjectName(), sRow.strName);
        EXPECT_EQ(pList->GetParent(), pOwner.get());
        const std::vector<std::string> vecChildren = ChildNames(*pOwner);
        ASSERT_GT(vecChildren.size(), sRow.ui32Position);
        EXPECT_EQ(vecChildren[sRow.ui32Position], sRow.strName);
        const tUInt ui32Count = std::string(sRow.strFirst).empty() ? 0u : 1u;
        ASSERT_EQ(pList->Count(), ui32Count);
        if (ui32Count == 1u)
        {
            EXPECT_EQ(pList->GetModel(0)->GetObjectName(), sRow.strFirst);
            EXPECT_EQ(pList->GetModel(0)->GetParent(), pList.get());
        }
        const std::shared_ptr<ant::IModelCreationResult> pCreated = pList->CreateModel();
        ASSERT_TRUE(pCreated);
        EXPECT_EQ(pCreated->GetCreateModel()->GetObjectName(), sRow.strCreated);
        EXPECT_EQ(pList->Count(), ui32Count + 1);
    }
    // every mended optional container is written, and the created elements in it
    const std::string strText = WriteGraphText(*m_pDocument);
    for (const char* strWritten :
         {"<streaming_interface_in_ports>\n        <streaming_in_port>\n          <name/>\n"
          "          <portname/>\n        </streaming_in_port>\n"
          "      </streaming_interface_in_ports>",
          "<binding_clients>\n            <pin>\n              <name/>\n            </pin>\n"
          "          </binding_clients>\n        </filter>",
          "<streaming_dock_runner_in_ports>\n        <runner_proxy>\n          <name/>\n"
          "          <class_id/>\n        </runner_proxy>\n"})
    {
        EXPECT_NE(strText.find(strWritten), std::string::npos) << strWritten << "\n" << strText;
    }
}

TEST_F(GraphElementListsTest, DefaultElements)
{
    Graph()->GetFilters()->Create();
    const xsdgraph::Filter& oFilter = m_pDocument->getGraphs().getGraph()[0].getFilters().getFilter()[1];
    EXPECT_EQ(oFilter.getName(), "");
    EXPECT_EQ(oFilter.getClass_id(), "");
    EXPECT_TRUE(oFilter.getInput_pins().getPin().empty());
    EXPECT_EQ(oFilter.getInit_priority(), 0);
    EXPECT_FALSE(oFilter.getDeactivated().present());
    // the new filter's model mends its binding lists
    EXPECT_TRUE(oFilter.getBinding_servers().present());

    const xsdgraph::Connection oConnection = cConnectionModelHelper::CreateEmptyDataObject();
    EXPECT_EQ(oConnection.getName(), "");
    EXPECT_EQ(oConnection.getSource_connector_path().getConnector(), "");
    EXPECT_FALSE(oConnection.getSource_connector_path().getComponent().present());
    EXPECT_FALSE(oConnection.getDestination_connector_path().getPortbindingobject().present());
    EXPECT_EQ(oConnection.getPriority(), 0);
    EXPECT_FALSE(oConnection.getSync().present());
    EXPECT_FALSE(oConnection.getDeactivated().present());

    const xsdgraph::Subgraph oSubgraph = cSubgraphModelHelper::CreateEmptyDataObject();
    EXPECT_EQ(oSubgraph.getName(), "");
    EXPECT_EQ(oSubgraph.getGraph(), "");
    EXPECT_FALSE(oSubgraph.getProject().present());
    EXPECT_FALSE(oSubgraph.getDeactivated().present());
    const xsdgraph::Streaming_service oService =
        cStreamingServiceModelHelper::CreateEmptyDataObject();
    EXPECT_FALSE(oService.getBinding_servers().present());
    EXPECT_FALSE(oService.getBinding_clients().present());
    EXPECT_EQ(cStreamingPortModelHelper::CreateEmptyDataObject().getPortname(), "");
}

TEST_F(GraphElementListsTest, ConnectionAndFlags)
{
    const std::shared_ptr<IConnectionModel> pConnection = Graph()->GetConnections()->Get(0);
    EXPECT_EQ(pConnection->GetSourceConnectorPath()->GetConnector(), "o");
    EXPECT_EQ(pConnection->GetSourceConnectorPath()->GetComponent(), "f");
    EXPECT_EQ(pConnection->GetDestinationConnectorPath()->GetComponent(), "");
    EXPECT_EQ(ChildNames(*pConnection),
              (std::vector<std::string>{"source_connector_path", "destination_connector_path"}));
    EXPECT_FALSE(pConnection->GetSync());
    EXPECT_FALSE(pConnection->GetDeactivated());
    EXPECT_FALSE(Filter()->GetDeactivated());
    m_pDocument->getGraphs().getGraph()[0].getConnections().getConnection()[0].setSync(true);
    EXPECT_TRUE(pConnection->GetSync());
    EXPECT_EQ(Graph()->GetStreamingOutPorts()->Get(0)->GetObjectName(), "sop");
    EXPECT_EQ(Graph()->GetSubgraphs()->Get(0)->GetGraph(), "H");
}

/// Models that a caller holds after their list let them go show their own
/// children or none, never freed elements.
TEST_F(GraphElementListsTest, HeldModelsOfRemovedSwappedAndClearedElements)
{
    const std::shared_ptr<IFilterModel> pFilter = Filter();
    const auto pPins = pFilter->GetInputPins();
    const std::shared_ptr<IConnectionModel> pConnection = Graph()->GetConnections()->Get(0);
    const auto pSource = pConnection->GetSourceConnectorPath();

    Graph()->GetFilters()->Create();
    std::shared_ptr<IFilterModel> pNew = Graph()->GetFilters()->Get(1);
    pNew->GetRunners()->Create();
    Graph()->GetFilters()->Swap(pFilter, pNew);
    EXPECT_EQ(pFilter->GetName(), "f");
    EXPECT_EQ(pFilter->GetInputPins()->Get(0)->GetName(), "ip");
    EXPECT_EQ(pNew->GetRunners()->Count(), 1u);
    EXPECT_EQ(m_pDocument->getGraphs().getGraph()[0].getFilters().getFilter()[1].getName(), "f");

    Graph()->GetConnections()->Clear();
    EXPECT_EQ(pConnection->GetName(), "");
    EXPECT_EQ(pSource->GetConnector(), "");
    EXPECT_EQ(pConnection->GetSourceConnectorPath()->GetData(), nullptr);

    m_pFile->GetGraphs()->Clear();
    EXPECT_EQ(pPins->Count(), 0u);
    EXPECT_EQ(pFilter->GetData(), nullptr);
    EXPECT_EQ(pFilter->GetRunners()->Count(), 0u);
    pFilter->SetName("ignored");
    pFilter->GetRunners()->Create();

    std::shared_ptr<IStreamingServiceModel> pService = Source();
    const auto pServers = pService->GetBindingServers();
    EXPECT_TRUE(Streaming()->GetStreamingSources()->Remove(pService));
    EXPECT_EQ(pServers->Count(), 0u);
    EXPECT_EQ(pService->GetObjectName(), "Unnamed_StreamingService");
}

TEST_F(GraphElementListsTest, HashesFoldNamesOnly)
{
    const auto HashOf = [](xsdgraph::Graph_file& oDocument)
    {
        cGraphFileModel oFile(&oDocument);
        return oFile.GetGraphs()->Get(0)->GetFilters()->GetHash();
    };
    const std::size_t nHash = HashOf(*m_pDocument);
    xsdgraph::Graph_file oChanged(*m_pDocument);
    xsdgraph::Filter& oFilter = oChanged.getGraphs().getGraph()[0].getFilters().getFilter()[0];
    oFilter.setClass_id("other");
    oFilter.setInit_priority(5);
    oFilter.getInput_pins().getPin().clear();
    EXPECT_EQ(HashOf(oChanged), nHash);
    oFilter.setName("g");
    EXPECT_NE(HashOf(oChanged), nHash);
    oFilter.setName("");
    const std::size_t nUnnamed = HashOf(oChanged);
    oFilter.setName("Unnamed_Filter");
    EXPECT_EQ(HashOf(oChanged), nUnnamed);
}

} // namespace
} // namespace test
} // namespace model
} // namespace vexo
