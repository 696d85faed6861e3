// The searches of a filter graph model, its walks over all and over the
// selected components, and the copy text of a selection.
#include <gtest/gtest.h>

#include "config_test_support.h"
#include "element_model_test_support.h"

#include <vexomodel.h>

#include <nlohmann/json.hpp>

#include <algorithm>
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

namespace xsdgraph = vexo::xsd::graph;
namespace xsdlayout = vexo::xsd::layout;

// The names of a graph's sixteen lists in the order the walk visits them. The tests cut this table
// by position: 2 is the first data port list and 13 is the connections, so a new list shifts the
// ranges used below.
const std::vector<std::string> g_vecLists{"filters",
                                          "subgraphs",
                                          "input_data_ports",
                                          "output_data_ports",
                                          "input_interface_ports",
                                          "output_interface_ports",
                                          "output_runner_ports",
                                          "input_runner_ports",
                                          "streaming_in_ports",
                                          "streaming_out_ports",
                                          "sample_streams",
                                          "active_runners",
                                          "binding_proxys",
                                          "connections",
                                          "streaming_interface_in_ports",
                                          "streaming_interface_out_ports"};

/// A layout set whose selection the test switches.
struct tLayout
{
    // The model views m_oElement by address, so the element is declared first and must not move. A
    // copied tLayout would share the model of the original, and its Select would have no effect on
    // that model.
    tLayout() : m_oElement(cLayoutSetModelHelper::CreateEmptyDataObject())
    {
        m_pModel = std::make_shared<cLayoutSetModel>(&m_oElement);
    }

    // Writes to the record behind the model's back. The model views this record, so the next walk
    // sees the new selection.
    tVoid Select(tBool bSelected) { m_oElement.setSelected(bSelected); }

    xsdlayout::Layout_set m_oElement;
    std::shared_ptr<cLayoutSetModel> m_pModel;
};

/// A graph named "main" with two filters, a data port, three connections
/// and additional layout data with two notices.
class GraphWalkFixture : public ::testing::Test
{
protected:
    // The initializers follow the order of the members, where each record stands before the model
    // that takes its address.
    GraphWalkFixture()
        : m_oGraph(cGraphModelHelper::CreateEmptyDataObject()),
          m_pGraph(std::make_shared<cGraphModel>(&m_oGraph)),
          m_oAdditional(cGraphAdditionalModelHelper::CreateEmptyDataObject()),
          m_pAdditional(std::make_shared<cGraphAdditionalModel>(&m_oAdditional))
    {
        m_pGraph->SetName("main");
        m_pFirst = m_pGraph->GetFilters()->Create()->GetCreateObject();
        m_pFirst->SetName("f1");
        m_pSecond = m_pGraph->GetFilters()->Create()->GetCreateObject();
        m_pSecond->SetName("f2");
        m_pPort = m_pGraph->GetInputDataPorts()->Create()->GetCreateObject();
        m_pPort->SetName("in");
        // c1 and c3 share the source component and the whole destination, so a search that matches
        // both shows which one it takes. c2 starts at the graph's own port "in" and therefore has
        // no source component.
        m_vecConnections.push_back(Connect("c1", "f1", "out", "f2", "in"));
        m_vecConnections.push_back(Connect("c2", "", "in", "f1", "in"));
        m_vecConnections.push_back(Connect("c3", "f1", "out2", "f2", "in"));
        for (const char* strNotice : {"n1", "n2"})
        {
            m_pAdditional->GetNotices()->Create()->GetCreateObject()->SetName(strNotice);
        }
    }

    std::shared_ptr<IConnectionModel> Connect(const std::string& strName,
                                              const std::string& strSource,
                                              const std::string& strSourceConnector,
                                              const std::string& strDestination,
                                              const std::string& strDestinationConnector)
    {
        const auto pConnection = m_pGraph->GetConnections()->Create()->GetCreateObject();
        pConnection->SetName(strName);
        // An empty source is not written at all, so the component of the path keeps the state it
        // was created with.
        if (!strSource.empty())
        {
            pConnection->GetSourceConnectorPath()->SetComponent(strSource);
        }
        pConnection->GetSourceConnectorPath()->SetConnector(strSourceConnector);
        pConnection->GetDestinationConnectorPath()->SetComponent(strDestination);
        pConnection->GetDestinationConnectorPath()->SetConnector(strDestinationConnector);
        return pConnection;
    }

    /// The object names @p fnWalk hands to its callback.
    template <typename TWalk>
    std::vector<std::string> Walked(TWalk fnWalk, tResult* pResult = nullptr)
    {
        // Collects object names rather than names, so that an unnamed model still shows up, for
        // example as "Unnamed_Graph". The callback always succeeds, which lets the walk run to its
        // end.
        std::vector<std::string> vecNames;
        const tResult oResult = fnWalk(m_pGraph,
                                       [&](IModel* pModel) -> tResult
                                       {
                                           vecNames.push_back(pModel->GetObjectName());
                                           return ERR_NOERROR;
                                       });
        if (pResult != nullptr)
        {
            *pResult = oResult;
        }
        return vecNames;
    }

    // Each record must stay in front of the model that views it: members are built in this order
    // and destroyed in reverse.
    xsdgraph::Graph m_oGraph;
    std::shared_ptr<cGraphModel> m_pGraph;
    xsdlayout::Graph_additional m_oAdditional;
    std::shared_ptr<cGraphAdditionalModel> m_pAdditional;
    std::shared_ptr<IFilterModel> m_pFirst;
    std::shared_ptr<IFilterModel> m_pSecond;
    std::shared_ptr<IDataPortModel> m_pPort;
    std::vector<std::shared_ptr<IConnectionModel>> m_vecConnections;
};

TEST_F(GraphWalkFixture, FindComponentTakesTheLastMatchAndAlwaysSucceeds)
{
    std::shared_ptr<IModel> pFound;
    ASSERT_EQ(m_pGraph->FindComponent("f2", pFound), ERR_NOERROR);
    EXPECT_EQ(pFound, m_pSecond);
    ASSERT_EQ(m_pGraph->FindComponent("in", pFound), ERR_NOERROR);
    EXPECT_EQ(pFound, m_pPort);

    // the port comes later in table order than the filters
    m_pFirst->SetName("in");
    ASSERT_EQ(m_pGraph->FindComponent("in", pFound), ERR_NOERROR);
    EXPECT_EQ(pFound, m_pPort);
    // Now both filters are called "in" and the port is not, so the last match within one list is
    // taken as well.
    m_pSecond->SetName("in");
    m_pPort->SetName("port");
    ASSERT_EQ(m_pGraph->FindComponent("in", pFound), ERR_NOERROR);
    EXPECT_EQ(pFound, m_pSecond);

    // The search compares object names, so a filter with an empty name is found under its fallback
    // name.
    m_pFirst->SetName("");
    ASSERT_EQ(m_pGraph->FindComponent("Unnamed_Filter", pFound), ERR_NOERROR);
    EXPECT_EQ(pFound, m_pFirst);
    // A miss reports success too and leaves pFound as it was, here still the first filter. A
    // caller has to reset the pointer beforehand to tell a miss from a hit.
    ASSERT_EQ(m_pGraph->FindComponent("nowhere", pFound), ERR_NOERROR);
    EXPECT_EQ(pFound, m_pFirst);
}

TEST_F(GraphWalkFixture, FindConnectionBySourceOrByDestination)
{
    struct tCase
    {
        const char* strLabel;
        const char* strSource;
        const char* strDestination;
        tInt nFound; // index into the connections; -1: none
    };
    // A destination is the component and the connector joined without a separator: "f2in" is f2
    // and in, which c1 and c3 both have, and c1 is found as the first. A source is given as the
    // component alone. In the third case "f1in" would lead to c2, but the source "f1" decides and
    // gives c1.
    const std::vector<tCase> vecCases{
        {"destination path name", "", "f2in", 0},
        {"destination without component", "", "f1in", 1},
        {"source ignores the destination", "f1", "f1in", 0},
        {"the empty source component of a path", "", "in", -1},
        {"no such source", "f9", "", -1},
        {"no such destination", "", "f2out", -1},
    };
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strLabel);
        // Starts with c3, which no case expects, so an untouched pointer can be told from a found
        // connection.
        std::shared_ptr<IConnectionModel> pFound = m_vecConnections[2];
        const tResult oResult =
            m_pGraph->FindConnection(sCase.strSource, sCase.strDestination, pFound);
        if (sCase.nFound < 0)
        {
            // A miss is the plain success and does not write to pFound.
            EXPECT_EQ(oResult, ERR_NOERROR);
            EXPECT_EQ(pFound, m_vecConnections[2]);
        }
        else
        {
            // A hit comes back as code -15 and not as success, so a caller must not take every
            // non-zero code for a failure.
            EXPECT_EQ(oResult.GetErrorCode().value, -15);
            EXPECT_EQ(pFound, m_vecConnections[sCase.nFound]);
        }
    }
    // With neither end given the call is refused before anything is found, and the pointer stays
    // null.
    std::shared_ptr<IConnectionModel> pFound;
    ExpectError(m_pGraph->FindConnection("", "", pFound), ERR_INVALID_ARG,
                "A source or a destination is needed", "graph_model.", "FindConnection");
    EXPECT_EQ(pFound, nullptr);
}

TEST(GraphWalkTest, AnEmptyGraphIsWalkedInSeventeenCalls)
{
    xsdgraph::Graph oGraph = cGraphModelHelper::CreateEmptyDataObject();
    const auto pGraph = std::make_shared<cGraphModel>(&oGraph);
    std::vector<std::string> vecNames;
    ASSERT_EQ(IGraphModel::TraversAllComponents(pGraph,
                                                [&](IModel* pModel) -> tResult
                                                {
                                                    vecNames.push_back(pModel->GetObjectName());
                                                    return ERR_NOERROR;
                                                }),
              ERR_NOERROR);
    // An empty list is still handed to the callback itself. Sixteen lists and the graph at the end
    // make seventeen calls, and without additional layout data no notices follow.
    std::vector<std::string> vecExpected = g_vecLists;
    vecExpected.push_back("Unnamed_Graph");
    EXPECT_EQ(vecNames, vecExpected);

    const IGraphModel::tComponentCallback fnNothing = [](IModel*) -> tResult
    { return ERR_NOERROR; };
    ExpectError(IGraphModel::TraversAllComponents(nullptr, fnNothing), ERR_POINTER,
                "A graph and a callback are needed", "graph_model_walks.", "TraversAllComponents");
    ExpectError(IGraphModel::TraversAllSelectedComponents(nullptr, fnNothing), ERR_POINTER,
                "A graph and a callback are needed", "graph_model_walks.",
                "TraversAllSelectedComponents");
    // The graph is valid here, so this checks the callback on its own.
    EXPECT_EQ(IGraphModel::TraversAllComponents(pGraph, nullptr).GetErrorCode().value,
              tResult(ERR_POINTER).GetErrorCode().value);
    // The copy text has no result code, so a null graph simply gives an empty text.
    EXPECT_EQ(IGraphModel::SerializeAllSelectedComponentsAndConnections(nullptr), "");
}

TEST_F(GraphWalkFixture, TheWalkIsPostOrderThenTheNotices)
{
    // Set here and not in the fixture, so the tests that do not need the notices walk without
    // them.
    m_pGraph->SetAdditionals(m_pAdditional);
    // The members of a list come before the list, and the graph comes after all of its lists.
    // Positions 2 to 12 of the table run from the input data ports to the binding proxies,
    // position 13 is the connections behind c1 to c3, and 14 and 15 are the rest. The notices
    // follow the graph without a call for their own list.
    std::vector<std::string> vecExpected{"f1", "f2", "filters", "subgraphs", "in"};
    vecExpected.insert(vecExpected.end(), g_vecLists.begin() + 2, g_vecLists.begin() + 13);
    vecExpected.insert(vecExpected.end(), {"c1", "c2", "c3", "connections"});
    vecExpected.insert(vecExpected.end(), g_vecLists.begin() + 14, g_vecLists.end());
    vecExpected.insert(vecExpected.end(), {"main", "n1", "n2"});
    EXPECT_EQ(Walked(&IGraphModel::TraversAllComponents), vecExpected);

    // a failing component ends the walk with its failure
    std::vector<std::string> vecSeen;
    const tResult oFailed = IGraphModel::TraversAllComponents(
        m_pGraph,
        [&](IModel* pModel) -> tResult
        {
            vecSeen.push_back(pModel->GetObjectName());
            // f2 is the second component, so the walk must stop before it reports "filters" or the
            // graph.
            return pModel->GetObjectName() == "f2" ? tResult(ERR_FAILED) : tResult(ERR_NOERROR);
        });
    EXPECT_EQ(oFailed.GetErrorCode().value, tResult(ERR_FAILED).GetErrorCode().value);
    EXPECT_EQ(vecSeen, (std::vector<std::string>{"f1", "f2"}));

    // a failing notice ends the notice walk only
    vecSeen.clear();
    const tResult oNotice = IGraphModel::TraversAllComponents(
        m_pGraph,
        [&](IModel* pModel) -> tResult
        {
            vecSeen.push_back(pModel->GetObjectName());
            // n1 fails, so n2 is never reached, yet the walk as a whole reports success. A caller
            // cannot learn of a failing notice from the result.
            return pModel->GetObjectName() == "n1" ? tResult(ERR_FAILED) : tResult(ERR_NOERROR);
        });
    EXPECT_EQ(oNotice, ERR_NOERROR);
    EXPECT_EQ(vecSeen.back(), "n1");
}

TEST_F(GraphWalkFixture, SelectionWalkAndCopyText)
{
    // A new layout is unselected. Only f2, c2, the graph and n2 get one; everything else has no
    // layout and must count as not selected.
    tLayout oFilter;
    tLayout oConnection;
    tLayout oGraph;
    tLayout oNotice;
    m_pSecond->SetLayoutProperties(oFilter.m_pModel);
    m_vecConnections[1]->SetLayoutProperties(oConnection.m_pModel);
    m_pGraph->SetLayoutProperties(oGraph.m_pModel);
    m_pGraph->SetAdditionals(m_pAdditional);
    m_pAdditional->GetNotices()->Get(1)->SetLayoutProperties(oNotice.m_pModel);

    EXPECT_TRUE(Walked(&IGraphModel::TraversAllSelectedComponents).empty());
    // nothing selected: no text, whatever connections there are
    EXPECT_EQ(IGraphModel::SerializeAllSelectedComponentsAndConnections(m_pGraph), "");

    // A connection and the graph itself are not components to copy, so selecting just these two
    // still gives no text.
    oConnection.Select(true);
    oGraph.Select(true);
    EXPECT_EQ(IGraphModel::SerializeAllSelectedComponentsAndConnections(m_pGraph), "");

    oFilter.Select(true);
    oNotice.Select(true);
    // The selected walk keeps the order of the full walk. The lists have no selection of their own
    // and do not appear.
    EXPECT_EQ(Walked(&IGraphModel::TraversAllSelectedComponents),
              (std::vector<std::string>{"f2", "c2", "main", "n2"}));

    const std::string strText = IGraphModel::SerializeAllSelectedComponentsAndConnections(m_pGraph);
    const nlohmann::json oCopy = nlohmann::json::parse(strText);
    ASSERT_EQ(oCopy.size(), 2u);
    const nlohmann::json& oComponents = oCopy.at("components");
    // Four models are selected but only f2 and n2 are copied as components, because the connection
    // and the graph are left out.
    ASSERT_EQ(oComponents.size(), 2u);
    EXPECT_EQ(oComponents[0].at("MetaType"), "filter");
    EXPECT_EQ(oComponents[0].at("Name"), "f2");
    // The filter is written with its child lists, such as the input pins, but without its
    // validation protocol.
    EXPECT_EQ(oComponents[0].count("input_pins"), 1u);
    EXPECT_EQ(oComponents[0].count("validation_protocol"), 0u);
    EXPECT_EQ(oComponents[1].at("MetaType"), "notice");
    const nlohmann::json& oConnections = oCopy.at("connections");
    // All three connections are written although only c2 is selected: once there is a component to
    // copy, their own selection does not matter.
    ASSERT_EQ(oConnections.size(), 3u);
    EXPECT_EQ(oConnections[1].at("Name"), "c2");
    EXPECT_EQ(oConnections[1].at("source_connector_path").at("Connector"), "in");
    // Checked in the text, because the parsed object sorts its keys and no longer shows the order
    // in which they were written.
    EXPECT_LT(strText.find("\"components\""), strText.find("\"connections\""));
    // rfind with position 0 matches only at the very start, so this pins the opening lines and the
    // indent of four blanks.
    EXPECT_EQ(strText.rfind("{\n    \"components\": [\n        {\n", 0), 0u) << strText;

    // a failing selected walk comes back
    const tResult oFailed = IGraphModel::TraversAllSelectedComponents(
        m_pGraph, [](IModel*) -> tResult { return ERR_FAILED; });
    EXPECT_EQ(oFailed.GetErrorCode().value, tResult(ERR_FAILED).GetErrorCode().value);
}

/// Subgraphs are only reached through FindAllSubGraphs: a graph that
/// reaches itself neither loops the searches nor the walks.
TEST_F(GraphWalkFixture, AGraphThatReachesItselfIsWalkedOnce)
{
    xsdgraph::Graph oOther = cGraphModelHelper::CreateEmptyDataObject();
    const auto pOther = std::make_shared<cGraphModel>(&oOther);
    pOther->SetName("other");
    // "self" points back at the graph that holds it, and the other two share one target. This
    // gives the searches both a cycle and a repeated graph.
    for (const char* strName : {"self", "twice_a", "twice_b"})
    {
        const auto pSubgraph = m_pGraph->GetSubgraphs()->Create()->GetCreateObject();
        pSubgraph->SetName(strName);
        pSubgraph->SetReferencedGraph(std::string(strName) == "self"
                                          ? std::shared_ptr<IGraphModel>(m_pGraph)
                                          : std::shared_ptr<IGraphModel>(pOther));
    }
    std::vector<std::string> vecReached;
    ASSERT_EQ(m_pGraph->FindAllSubGraphs(
                  [&](const std::shared_ptr<IGraphModel>& pGraph) -> tResult
                  {
                      vecReached.push_back(pGraph->GetName());
                      // The callback fails each time, and still the search goes on and reports
                      // success: its results are ignored here.
                      return ERR_FAILED;
                  }),
              ERR_NOERROR);
    // "other" is reported once for each subgraph that refers to it, with no filtering of repeats.
    // The starting graph is not reported, although "self" leads back to it.
    EXPECT_EQ(vecReached, (std::vector<std::string>{"other", "other"}));

    const std::vector<std::string> vecWalked = Walked(&IGraphModel::TraversAllComponents);
    EXPECT_EQ(std::count(vecWalked.begin(), vecWalked.end(), "main"), 1);
    // f1, f2 and "filters" take the places 0 to 2, so the first subgraph stands at 3.
    EXPECT_EQ(vecWalked[3], "self");
    // Sixteen lists and the graph make 17, then come 2 filters, 1 port, 3 subgraphs and 3
    // connections, 26 in all. The referenced graphs add nothing, so the walk does not enter them.
    EXPECT_EQ(vecWalked.size(), 17u + 2u + 1u + 3u + 3u);

    tLayout oLayout;
    oLayout.Select(true);
    // Subgraph 0 is "self". It is copied as a single component, and the cycle behind it must not
    // be followed when the text is written.
    m_pGraph->GetSubgraphs()->Get(0)->SetLayoutProperties(oLayout.m_pModel);
    const nlohmann::json oCopy =
        nlohmann::json::parse(IGraphModel::SerializeAllSelectedComponentsAndConnections(m_pGraph));
    ASSERT_EQ(oCopy.at("components").size(), 1u);
    EXPECT_EQ(oCopy.at("components")[0].at("Name"), "self");
    EXPECT_EQ(oCopy.at("connections").size(), 3u);
}

} // namespace
} // namespace test
} // namespace model
} // namespace vexo
