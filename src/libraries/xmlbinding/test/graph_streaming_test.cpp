// The streaming graph and its dock: the dock's name, property, meta type
// and references; the streaming graph's lists and containers, search order,
// connection lookup, walks over the tree and the notices, and the copy text
// of a selection.
#include <gtest/gtest.h>

#include "graph_test_support.h"

#include <nlohmann/json.hpp>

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

namespace xsdlayout = vexo::xsd::layout;

// The element is always sample_stream, whichever list it goes into: StreamingText puts these
// entries in the dock in and dock out port lists as well as in sample_streams.
std::string Stream(const std::string& strName)
{
    return "<sample_stream><name>" + strName + "</name><class_id>c</class_id></sample_stream>";
}

// The tag is a parameter because streaming sources and sinks share one body here: no pins, no
// runners and priority 0.
std::string Service(const std::string& strTag, const std::string& strName)
{
    return "<" + strTag + "><name>" + strName +
           "</name><class_id>c</class_id><input_pins/><output_pins/><runners/>"
           "<init_priority>0</init_priority></" +
           strTag + ">";
}

std::string Proxy(const std::string& strName)
{
    return "<binding_proxy><name>" + strName + "</name><class_id>c</class_id></binding_proxy>";
}

// The source connector is always "o", so strSource names a component. The destination path has a
// connector and no component, so strDestination is a connector name. For example, Connection("c1",
// "src1", "x") runs from connector o of src1 to connector x.
std::string Connection(const std::string& strName, const std::string& strSource,
                       const std::string& strDestination)
{
    return "<connection><name>" + strName + "</name><source_connector_path><connector>o" +
           "</connector><component>" + strSource +
           "</component></source_connector_path><destination_connector_path><connector>" +
           strDestination + "</connector></destination_connector_path><priority>0</priority>"
                            "</connection>";
}

/// One streaming graph "S": two sources, dock ports, sinks, streams,
/// connections and proxies, with names that repeat across lists.
std::string StreamingText()
{
    // The repeated names drive the lookup tests: "twice" occurs two times in sample_streams,
    // "both" is a stream and a proxy, and "shared" is a source, a sink and a stream. The dock
    // interface port lists are left out, and the walk test still expects them as empty containers.
    // Renaming or reordering entries here changes the expected indexes and sequences below.
    const std::string strGraph =
        "<name>S</name><streaming_sources>" + Service("streaming_source", "src1") +
        Service("streaming_source", "src2") + Service("streaming_source", "shared") +
        "</streaming_sources><streaming_dock_in_ports>" + Stream("din") +
        "</streaming_dock_in_ports><streaming_dock_out_ports>" + Stream("dout") +
        "</streaming_dock_out_ports><streaming_sinks>" + Service("streaming_sink", "shared") +
        "</streaming_sinks><sample_streams>" + Stream("twice") + Stream("twice") +
        Stream("both") + Stream("shared") + "</sample_streams><connections>" +
        Connection("c1", "src1", "x") + Connection("c2", "src1", "y") +
        Connection("c3", "src2", "x") +
        "</connections><binding_proxys>" + Proxy("both") +
        "</binding_proxys><streaming_dock_runner_in_ports><runner_proxy><name>rp</name>"
        "<class_id>c</class_id></runner_proxy></streaming_dock_runner_in_ports>";
    // The first argument leaves the list of filter graphs empty; the streaming graph is the single
    // entry of its own list, which SetUp fetches with Get(0).
    return GraphDocument(GraphFileBody("", StreamingGraphElement(strGraph)));
}

// Parses a fresh document for each test and holds both the data objects and the models built over
// them. Models are created from raw pointers to the data, so the fixture has to keep the data
// alive while a test uses them.
class StreamingGraphTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Runs before any parsing. A fatal failure in SetUp makes googletest skip the test body,
        // so the tests can use m_pGraph without checking it for null.
        ASSERT_EQ(ant::InitializeXmlPlatform().GetErrorCode().value, 0);
        m_pDocument = ParseGraphText(StreamingText());
        m_pFile = std::make_shared<cGraphFileModel>(m_pDocument.get());
        m_pGraph = m_pFile->GetStreamingGraphs()->Get(0);
        ASSERT_TRUE(m_pGraph);
    }

    /// A selected layout set (owned by the test).
    std::shared_ptr<ILayoutSetModel> Selected(tBool bSelected = true)
    {
        // The vector stores shared pointers, so when it grows only the pointers move. The
        // Layout_set stays at its address, and the raw pointer handed to the model below remains
        // valid. Each call makes a new set, so selecting one model does not affect another.
        m_vecLayouts.push_back(std::make_shared<xsdlayout::Layout_set>(
            cLayoutSetModelHelper::CreateEmptyDataObject()));
        m_vecLayouts.back()->setSelected(bSelected);
        m_vecLayoutModels.push_back(std::make_shared<cLayoutSetModel>(m_vecLayouts.back().get()));
        return m_vecLayoutModels.back();
    }

    /// Gives @p pModel a layout set; false when it carries none.
    tBool Select(const std::shared_ptr<IModel>& pModel, tBool bSelected = true)
    {
        // The layout interface is reached by a cross cast from IModel. A null pModel also ends in
        // the false branch, since a dynamic_cast of a null pointer yields null.
        auto* pLayouted = dynamic_cast<IContainsLayoutModel*>(pModel.get());
        if (pLayouted == nullptr)
        {
            return false;
        }
        pLayouted->SetLayoutProperties(Selected(bSelected));
        return true;
    }

    /// Additionals with the notices n1, n2.
    std::shared_ptr<IGraphAdditionalModel> Additionals()
    {
        // The data object is kept in a member because the model receives just its raw pointer. A
        // second call in the same test would replace both.
        m_pAdditional = std::make_shared<xsdlayout::Graph_additional>(
            cGraphAdditionalModelHelper::CreateEmptyDataObject());
        m_pAdditional->getNotices().getNotice().push_back(xsdlayout::Notice("n1", ""));
        m_pAdditional->getNotices().getNotice().push_back(xsdlayout::Notice("n2", ""));
        m_pAdditionalModel = std::make_shared<cGraphAdditionalModel>(m_pAdditional.get());
        return m_pAdditionalModel;
    }

    // Declared before the file model built on its raw pointer. Members are destroyed in reverse
    // order, so the document outlives that model.
    std::unique_ptr<xsdgraph::Graph_file> m_pDocument;
    std::shared_ptr<cGraphFileModel> m_pFile;
    std::shared_ptr<IStreamingGraphModel> m_pGraph;
    std::vector<std::shared_ptr<xsdlayout::Layout_set>> m_vecLayouts;
    std::vector<std::shared_ptr<ILayoutSetModel>> m_vecLayoutModels;
    std::shared_ptr<xsdlayout::Graph_additional> m_pAdditional;
    std::shared_ptr<IGraphAdditionalModel> m_pAdditionalModel;
};

TEST_F(StreamingGraphTest, DockNamePropertyAndReferences)
{
    const std::shared_ptr<IStreaminggraphdockModel> pDock = m_pGraph->GetStreaminggraphdock();
    ASSERT_TRUE(pDock);
    EXPECT_EQ(pDock->GetMetaType(), "streaminggraphdock");
    EXPECT_EQ(pDock->GetObjectName(), "Filter Graph Dock");
    EXPECT_NE(dynamic_cast<IConnectableModel*>(pDock.get()), nullptr);
    EXPECT_FALSE(pDock->GetAvailableGraphs());
    // no repository above: no lists, and refilling changes nothing
    EXPECT_FALSE(pDock->GetStreamingInPorts());
    EXPECT_EQ(pDock->UpdateStreamingPortLists(), ERR_NOERROR);
    EXPECT_FALSE(pDock->GetStreamingOutPorts());

    ASSERT_EQ(pDock->CountProperties(), 1u);
    vexo_util::cVariant oValue;
    ASSERT_EQ(pDock->GetProperty(0, oValue), ERR_NOERROR);
    EXPECT_EQ(ant::TextOf(oValue), "Filter Graph Dock");
    // Both ways of renaming are accepted, the property write even with ERR_NOERROR, yet the name
    // stays "Filter Graph Dock" afterwards.
    ASSERT_EQ(pDock->SetProperty(0, vexo_util::cVariant("Other")), ERR_NOERROR);
    pDock->SetName("Another");
    EXPECT_EQ(pDock->GetName(), "Filter Graph Dock");
    // With one property, index 0 is the last valid one and 1 is the first outside the range.
    const tResult oMissing = pDock->GetProperty(1, oValue);
    EXPECT_EQ(oMissing, ERR_NOT_FOUND);
    EXPECT_STREQ(oMissing.GetDescription(), "Property not found");
    const tResult oEmpty = pDock->SetProperty(0, vexo_util::cVariant());
    EXPECT_EQ(oEmpty, ERR_EMPTY);
    // The description is compared character by character, so a change to the message text has to
    // be made here too.
    EXPECT_STREQ(oEmpty.GetDescription(), "Unabled to set a empty variant");

    std::vector<std::string> vecReferences;
    // With true as the second argument the walk over the dock reports these four references, in
    // this order. The default tResult returned by the callback lets the walk continue.
    pDock->ForEachChild(
        [&](std::shared_ptr<IModel>& pChild)
        {
            vecReferences.push_back(pChild->GetObjectName());
            return tResult();
        },
        true);
    EXPECT_EQ(vecReferences, (std::vector<std::string>{"validation_protocol", "base_properties",
                                                        "layout_properties", "graph"}));
    const std::shared_ptr<ILayoutSetModel> pLayout = Selected();
    pDock->SetLayoutProperties(pLayout);
    EXPECT_EQ(pDock->GetLayoutProperties(), pLayout);

    // a dock over a record of someone else's
    xsdgraph::Streaminggraphdock oRecord;
    // The viewing model works directly on oRecord, as GetData returns the same address. Once the
    // data is set to null, the object name falls back to the "Unnamed_" form instead of failing.
    cStreaminggraphdockModel oViewing(&oRecord, nullptr, std::weak_ptr<IModelRepository>());
    EXPECT_EQ(oViewing.GetData(), &oRecord);
    oViewing.SetData(nullptr);
    EXPECT_EQ(oViewing.GetObjectName(), "Unnamed_Streaminggraphdock");

    // replacing the dock changes the model tree
    const auto pOther = std::make_shared<cStreaminggraphdockModel>("Streaminggraphdock", nullptr);
    // Done last, because from here on pDock is no longer the dock that the graph returns.
    m_pGraph->SetStreaminggraphdock(pOther);
    EXPECT_EQ(m_pGraph->GetStreaminggraphdock(), pOther);
}

// Uses plain TEST because it needs an empty element instead of the parsed document, so it has to
// initialise the XML platform itself.
TEST(StreamingGraphEmptyTest, NewGraphGainsItsOptionalContainers)
{
    ASSERT_EQ(ant::InitializeXmlPlatform().GetErrorCode().value, 0);
    xsdgraph::Streaming_graph oElement = cStreamingGraphModelHelper::CreateEmptyDataObject();
    EXPECT_FALSE(oElement.getBinding_proxys().present());
    cStreamingGraphModel oGraph(&oElement);
    // An empty name stays empty in GetName, while GetObjectName substitutes a placeholder.
    EXPECT_EQ(oGraph.GetName(), "");
    EXPECT_EQ(oGraph.GetObjectName(), "Unnamed_StreamingGraph");
    EXPECT_EQ(oGraph.GetMetaType(), "streaming_graph");
    // Despite its name, pList is a count: the six Count() results are collected first and then
    // compared with 0.
    for (const auto& pList :
         {oGraph.GetStreamingSources()->Count(), oGraph.GetStreamingDockInPorts()->Count(),
          oGraph.GetStreamingDockOutPorts()->Count(), oGraph.GetStreamingSinks()->Count(),
          oGraph.GetSampleStreams()->Count(), oGraph.GetConnections()->Count()})
    {
        EXPECT_EQ(pList, 0u);
    }
    // None of the four optional containers has been asked for by its own getter so far. Building
    // the model and using its names and required lists is enough to make them present in the
    // element.
    EXPECT_TRUE(oElement.getBinding_proxys().present());
    EXPECT_TRUE(oElement.getStreaming_dock_interface_in_ports().present());
    EXPECT_TRUE(oElement.getStreaming_dock_interface_out_ports().present());
    EXPECT_TRUE(oElement.getStreaming_dock_runner_in_ports().present());
    std::vector<std::string> vecChildren;
    oGraph.ForEachChild(
        [&](std::shared_ptr<IModel>& pChild)
        {
            vecChildren.push_back(pChild->GetObjectName());
            return tResult();
        },
        false);
    // The six required lists come first, then the four optional containers, then the dock, which
    // is there although the test never set one.
    EXPECT_EQ(vecChildren,
              (std::vector<std::string>{
                  "streaming_sources", "streaming_dock_in_ports", "streaming_dock_out_ports",
                  "streaming_sinks", "sample_streams", "connections", "binding_proxys",
                  "streaming_dock_interface_in_ports", "streaming_dock_interface_out_ports",
                  "streaming_dock_runner_in_ports", "streaminggraphdock"}));
}

TEST_F(StreamingGraphTest, FindComponentTakesTheLastInSearchOrder)
{
    struct tCase
    {
        const char* strName;
        const char* strFoundIn; ///< the list holding the answer; "" keeps the output
        std::size_t nIndex;
    };
    // The last match in search order wins. "both" is stream 2 and proxy 0, and the proxy is
    // returned because proxies are searched after streams. "shared" is source 2, sink 0 and stream
    // 3, and the stream is returned. Runner ports, connections and the dock are not searched, so
    // "rp", "c1" and the dock's name find nothing.
    const std::vector<tCase> vecCases{
        {"both", "binding_proxys", 0},  {"twice", "sample_streams", 1},
        {"shared", "sample_streams", 3}, {"src2", "streaming_sources", 1},
        {"din", "streaming_dock_in_ports", 0}, {"rp", "", 0},
        {"c1", "", 0},                  {"Filter Graph Dock", "", 0}};
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strName);
        // A miss also returns ERR_NOERROR, so the return code cannot tell it from a hit. An
        // unrelated non-null model is put in the output first; if it is still there afterwards,
        // nothing was found.
        const auto pBefore = std::make_shared<cGraphFileModel>(nullptr);
        std::shared_ptr<IModel> pFound = pBefore;
        ASSERT_EQ(m_pGraph->FindComponent(sCase.strName, pFound), ERR_NOERROR);
        if (std::string(sCase.strFoundIn).empty())
        {
            EXPECT_EQ(pFound, pBefore);
            continue;
        }
        ASSERT_NE(pFound->GetParent(), nullptr);
        EXPECT_EQ(pFound->GetParent()->GetObjectName(), sCase.strFoundIn);
        std::size_t nIndex = 0;
        // Entries are compared by pointer and counted by position, because a name is not enough:
        // both "twice" streams have the same name, and just the index shows that the second was
        // returned.
        pFound->GetParent()->ForEachChild(
            [&](std::shared_ptr<IModel>& pChild)
            {
                if (pChild == pFound)
                {
                    EXPECT_EQ(nIndex, sCase.nIndex);
                }
                ++nIndex;
                return tResult();
            },
            false);
    }
}

TEST_F(StreamingGraphTest, FindConnectionBySourceOrDestination)
{
    std::shared_ptr<IConnectionModel> pFound;
    // A hit is reported as ERR_RESOURCE_IN_USE, not as success. c2 matches both src1 and y, but c1
    // is returned: the source alone decides here and the first match in list order wins.
    EXPECT_EQ(m_pGraph->FindConnection("src1", "y", pFound), ERR_RESOURCE_IN_USE);
    ASSERT_TRUE(pFound);
    EXPECT_EQ(pFound->GetName(), "c1");
    EXPECT_EQ(m_pGraph->FindConnection("", "x", pFound), ERR_RESOURCE_IN_USE);
    EXPECT_EQ(pFound->GetName(), "c1");
    EXPECT_EQ(m_pGraph->FindConnection("src2", "", pFound), ERR_RESOURCE_IN_USE);
    EXPECT_EQ(pFound->GetName(), "c3");
    // The destination is no fallback when a source is given: c1 and c3 both end in x, yet "none"
    // finds nothing. The output keeps c3 from the call before.
    EXPECT_EQ(m_pGraph->FindConnection("none", "x", pFound), ERR_NOERROR);
    EXPECT_EQ(pFound->GetName(), "c3");
    // At least one of the two names is needed; with both empty the call is rejected.
    EXPECT_EQ(m_pGraph->FindConnection("", "", pFound), ERR_INVALID_ARG);
}

TEST_F(StreamingGraphTest, WalksVisitListsDockGraphAndNotices)
{
    std::vector<std::string> vecVisited;
    const auto Record = [&](IModel* pModel)
    {
        vecVisited.push_back(pModel->GetObjectName());
        return tResult();
    };
    // vecVisited is not cleared before the next walk, so the full comparison below also proves
    // that these null calls never reached the callback.
    EXPECT_EQ(IStreamingGraphModel::TraversAllComponents(nullptr, Record), ERR_POINTER);
    EXPECT_EQ(IStreamingGraphModel::TraversAllSelectedComponents(nullptr, Record), ERR_POINTER);

    m_pGraph->SetAdditionals(Additionals());
    ASSERT_EQ(IStreamingGraphModel::TraversAllComponents(m_pGraph, Record), ERR_NOERROR);
    // Children come before their container: src1, src2 and shared precede streaming_sources, and S
    // follows its whole tree. Empty containers are visited too, and the notices come after the
    // graph.
    const std::vector<std::string> vecExpected{
        "src1", "src2", "shared", "streaming_sources", "din", "streaming_dock_in_ports", "dout",
        "streaming_dock_out_ports", "shared", "streaming_sinks", "twice", "twice", "both",
        "shared", "sample_streams", "c1", "c2", "c3", "connections", "both", "binding_proxys",
        "streaming_dock_interface_in_ports", "streaming_dock_interface_out_ports", "rp",
        "streaming_dock_runner_in_ports", "Filter Graph Dock", "streaminggraphdock", "S", "n1",
        "n2"};
    EXPECT_EQ(vecVisited, vecExpected);

    // a failing callback ends the tree walk; for a notice it changes nothing
    const auto FailAt = [](const std::string& strName)
    {
        // strName is captured by value because the returned callback outlives the temporary string
        // passed to FailAt.
        return [strName](IModel* pModel) -> tResult
        {
            return pModel->GetObjectName() == strName
                       ? tResult(ERR_FAILED, "stop", __LINE__, __FILE__, "test")
                       : tResult(ERR_NOERROR);
        };
    };
    EXPECT_EQ(IStreamingGraphModel::TraversAllComponents(m_pGraph, FailAt("din")), ERR_FAILED);
    EXPECT_EQ(IStreamingGraphModel::TraversAllComponents(m_pGraph, FailAt("n1")), ERR_NOERROR);

    // selected: only models with a selected layout, callback failures ignored
    // in the tree, the first failing notice ends the walk
    ASSERT_TRUE(Select(m_pGraph->GetBindingProxys()->Get(0)));
    // src1 gets a layout set that is not selected, which checks that having a layout is not enough
    // to be visited.
    ASSERT_TRUE(Select(m_pGraph->GetStreamingSources()->Get(0), false));
    ASSERT_TRUE(Select(m_pGraph->GetStreamingSinks()->Get(0)));
    m_pGraph->GetStreaminggraphdock()->SetLayoutProperties(Selected());
    m_pAdditionalModel->GetNotices()->Get(1)->SetLayoutProperties(Selected());
    vecVisited.clear();
    ASSERT_EQ(IStreamingGraphModel::TraversAllSelectedComponents(m_pGraph, Record), ERR_NOERROR);
    // The order is that of the tree, not of the selecting: the sink "shared" precedes the proxy
    // "both", though the proxy was selected first. The source and the stream named "shared" have
    // no layout set and stay out.
    EXPECT_EQ(vecVisited,
              (std::vector<std::string>{"shared", "both", "Filter Graph Dock", "n2"}));
    EXPECT_EQ(IStreamingGraphModel::TraversAllSelectedComponents(m_pGraph, FailAt("both")),
              ERR_NOERROR);
    EXPECT_EQ(IStreamingGraphModel::TraversAllSelectedComponents(m_pGraph, FailAt("n2")),
              ERR_FAILED);
}

TEST_F(StreamingGraphTest, CopyTextOfTheSelection)
{
    EXPECT_EQ(IStreamingGraphModel::SerializeAllSelectedComponentsAndConnections(nullptr), "");
    // The graph has three connections, but with nothing selected the text is empty rather than an
    // object with empty lists.
    EXPECT_EQ(IStreamingGraphModel::SerializeAllSelectedComponentsAndConnections(m_pGraph), "");

    ASSERT_TRUE(Select(m_pGraph->GetBindingProxys()->Get(0)));
    // a selected connection or graph is not among the components
    Select(m_pGraph->GetConnections()->Get(1));
    m_pGraph->SetLayoutProperties(Selected());
    const std::string strText =
        IStreamingGraphModel::SerializeAllSelectedComponentsAndConnections(m_pGraph);
    const nlohmann::json oText = nlohmann::json::parse(strText);
    ASSERT_TRUE(oText.is_object()) << strText;
    std::vector<std::string> vecKeys;
    for (auto it = oText.begin(); it != oText.end(); ++it)
    {
        vecKeys.push_back(it.key());
    }
    // nlohmann::json sorts object keys by default, so this checks which keys exist and not the
    // order in which they were written.
    EXPECT_EQ(vecKeys, (std::vector<std::string>{"components", "connections"}));
    ASSERT_EQ(oText["components"].size(), 1u) << strText;
    EXPECT_EQ(oText["components"][0].dump().find("\"both\"") != std::string::npos, true)
        << strText;
    // All three connections are written although the proxy is the one selected component and none
    // of them touches it, so the list is not narrowed to the selection.
    EXPECT_EQ(oText["connections"].size(), 3u) << strText;
    // Parsing drops whitespace, so the indentation by four spaces is checked on the raw text.
    EXPECT_NE(strText.find("\n    \""), std::string::npos);

    // a graph without connections gives an empty array; a dock is listed
    xsdgraph::Streaming_graph oElement = cStreamingGraphModelHelper::CreateEmptyDataObject();
    // The model gets a raw pointer to oElement, which is declared first and therefore outlives
    // pBare.
    const auto pBare = std::make_shared<cStreamingGraphModel>(&oElement);
    pBare->GetStreaminggraphdock()->SetLayoutProperties(Selected());
    const nlohmann::json oBare = nlohmann::json::parse(
        IStreamingGraphModel::SerializeAllSelectedComponentsAndConnections(pBare));
    ASSERT_EQ(oBare["components"].size(), 1u);
    // The type is checked as well as the size, since a JSON null also has size 0.
    EXPECT_TRUE(oBare["connections"].is_array());
    EXPECT_EQ(oBare["connections"].size(), 0u);
}

} // namespace
} // namespace test
} // namespace model
} // namespace vexo
