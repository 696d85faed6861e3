// The child lists of a graph file's models over a parsed document: one
// descriptor row per list (name, owner, position among the owner's
// children, the optional container it mends, its default element), and
// removal, copying Add and models held after their list let go of them.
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

// The names come in the order in which the owner visits its children. The descriptor rows rely on
// this order for their positions.
std::vector<std::string> ChildNames(IModel& oModel)
{
    std::vector<std::string> vecNames;
    oModel.ForEachChild(
        [&](std::shared_ptr<IModel>& pChild)
        {
            vecNames.push_back(pChild->GetObjectName());
            // A default tResult means success and lets the visit go on to the next child.
            return tResult();
        },
        false);
    return vecNames;
}

// Counterpart of ChildNames for a typed list: it visits the entries of the list itself, not the
// children of a model.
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

// Two graphs, the second with an empty name to show the placeholder, and two streaming graphs. "T"
// is written out in full so that its runner proxy list holds one entry, "r", with class id "rc".
const std::string g_strFile = GraphDocument(GraphFileBody(
    GraphElement("<name>G</name>" + GraphLists()) + GraphElement("<name></name>" + GraphLists()),
    StreamingGraphElement(StreamingGraphMembers()) +
        StreamingGraphElement("<name>T</name><streaming_sources/><streaming_dock_in_ports/>"
                              "<streaming_dock_out_ports/><streaming_sinks/><sample_streams/>"
                              "<connections/><streaming_dock_runner_in_ports><runner_proxy>"
                              "<name>r</name><class_id>rc</class_id></runner_proxy>"
                              "</streaming_dock_runner_in_ports>")));

class GraphListsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The XML platform has to be ready before the first parse. ASSERT ends SetUp at once if it
        // is not, so no document is parsed then.
        ASSERT_EQ(ant::InitializeXmlPlatform().GetErrorCode().value, 0);
        m_pDocument = ParseGraphText(g_strFile);
        m_pFile = std::make_shared<cGraphFileModel>(m_pDocument.get());
    }

    // Owns the parsed tree that the file model points into. Declared before m_pFile, it is
    // destroyed after it.
    std::unique_ptr<xsdgraph::Graph_file> m_pDocument;
    std::shared_ptr<cGraphFileModel> m_pFile;
};

// One list under test. Its functions find the list and its owner anew from the file model, so the
// table can be built without holding any model.
struct tListRow
{
    const char* strName;
    /// The list and its owner in the fixture's tree.
    std::function<std::shared_ptr<ant::IModelEventObjectList>(cGraphFileModel&)> fnList;
    std::function<IModel*(cGraphFileModel&)> fnOwner;
    // Counted from zero, since it is used as an index into the child names.
    tUInt ui32Position; ///< among the owner's children
    std::vector<std::string> vecNames;
    const char* strCreated; ///< object name of a created model
    // Reads the last entry from the document and not from the models, which shows that a created
    // entry has reached the XML tree.
    std::function<std::string(const xsdgraph::Graph_file&)> fnLastWritten;
};

TEST_F(GraphListsTest, EveryListByItsDescriptor)
{
    const std::vector<tListRow> vecRows{
        {"graphs", [](cGraphFileModel& oFile) { return oFile.GetGraphs(); },
         [](cGraphFileModel& oFile) -> IModel* { return &oFile; }, 1, {"G", "Unnamed_Graph"},
         "Unnamed_Graph",
         [](const xsdgraph::Graph_file& oFile)
         { return oFile.getGraphs().getGraph().back().getName(); }},
        {"streaming_graphs", [](cGraphFileModel& oFile) { return oFile.GetStreamingGraphs(); },
         [](cGraphFileModel& oFile) -> IModel* { return &oFile; }, 2, {"S", "T"},
         "Unnamed_StreamingGraph",
         [](const xsdgraph::Graph_file& oFile)
         { return oFile.getStreaming_graphs().getStreaming_graph().back().getName(); }},
        {"streaming_dock_runner_in_ports",
         [](cGraphFileModel& oFile)
         { return oFile.GetStreamingGraphs()->Get(1)->GetStreamingDockRunnerInPorts(); },
         [](cGraphFileModel& oFile) -> IModel*
         { return oFile.GetStreamingGraphs()->Get(1).get(); },
         9, {"r"}, "Unnamed_RunnerProxy",
         [](const xsdgraph::Graph_file& oFile)
         {
             // Joins the name and class id with a slash and adds a suffix if deactivated is
             // present. A new proxy has neither text nor the field, so it gives just "/".
             const auto& oProxy = oFile.getStreaming_graphs()
                                      .getStreaming_graph()[1]
                                      .getStreaming_dock_runner_in_ports()
                                      ->getRunner_proxy()
                                      .back();
             return oProxy.getName() + "/" + oProxy.getClass_id() +
                    (oProxy.getDeactivated().present() ? "/deactivated" : "");
         }},
    };
    for (const tListRow& sRow : vecRows)
    {
        SCOPED_TRACE(sRow.strName);
        const std::shared_ptr<ant::IModelEventObjectList> pList = sRow.fnList(*m_pFile);
        IModel* pOwner = sRow.fnOwner(*m_pFile);
        ASSERT_TRUE(pList);
        // A second call has to return the same list object; otherwise models and changes seen
        // through one caller's list would be missing from another's.
        EXPECT_EQ(pList, sRow.fnList(*m_pFile));
        EXPECT_EQ(pList->GetObjectName(), sRow.strName);
        EXPECT_EQ(pList->GetParent(), pOwner);
        // Guards the index in the next line: position 9 needs at least ten children. ASSERT stops
        // the test here instead of reading past the end.
        ASSERT_GT(ChildNames(*pOwner).size(), sRow.ui32Position);
        EXPECT_EQ(ChildNames(*pOwner)[sRow.ui32Position], sRow.strName);
        std::vector<std::string> vecNames;
        pList->ForEachModel(
            [&](const std::shared_ptr<IModel>& pModel)
            {
                EXPECT_EQ(pModel->GetParent(), pList.get());
                vecNames.push_back(pModel->GetObjectName());
                return tResult();
            });
        EXPECT_EQ(vecNames, sRow.vecNames);

        // Creating comes last because it changes the list: "graphs" has two entries before it and
        // three after.
        const std::shared_ptr<ant::IModelCreationResult> pCreated = pList->CreateModel();
        ASSERT_TRUE(pCreated);
        EXPECT_EQ(pCreated->GetCreateModel()->GetObjectName(), sRow.strCreated);
        EXPECT_EQ(pList->Count(), sRow.vecNames.size() + 1);
        // The comparisons bind tighter than the conditional, so the two graph lists expect the
        // empty name of a new graph and the runner proxy list expects "/".
        EXPECT_EQ(sRow.fnLastWritten(*m_pDocument), sRow.strName == std::string("graphs") ||
                                                            sRow.strName ==
                                                                std::string("streaming_graphs")
                                                        ? ""
                                                        : "/");
    }
}

TEST_F(GraphListsTest, StreamingGraphGainsItsRunnerProxyContainer)
{
    xsdgraph::Streaming_graph& oFirst = m_pDocument->getStreaming_graphs().getStreaming_graph()[0];
    // Building the file model in SetUp is what ensures the container here, since this test has
    // called nothing else yet.
    EXPECT_TRUE(oFirst.getStreaming_dock_runner_in_ports().present());
    EXPECT_EQ(m_pFile->GetStreamingGraphs()->Get(0)->GetStreamingDockRunnerInPorts()->Count(), 0u);
    const std::string strText = WriteGraphText(*m_pDocument);
    // The containers have to stand in this order after the connections, so the whole run of tags
    // is compared and not just the presence of one.
    EXPECT_NE(strText.find("<connections/>\n      <binding_proxys/>\n"
                           "      <streaming_dock_interface_in_ports/>\n"
                           "      <streaming_dock_interface_out_ports/>\n"
                           "      <streaming_dock_runner_in_ports/>\n"),
              std::string::npos)
        << strText;

    // a new streaming graph has none until its model is made over it
    const xsdgraph::Streaming_graph oEmpty = cStreamingGraphModelHelper::CreateEmptyDataObject();
    // The bare element from the helper lacks its optional containers. Code that works on such an
    // element without a model has to check present() first.
    EXPECT_FALSE(oEmpty.getStreaming_dock_runner_in_ports().present());
    EXPECT_FALSE(oEmpty.getBinding_proxys().present());
    const xsdgraph::Graph oGraph = cGraphModelHelper::CreateEmptyDataObject();
    EXPECT_EQ(oGraph.getName(), "");
    EXPECT_FALSE(oGraph.getStreaming_interface_in_ports().present());
    EXPECT_FALSE(oGraph.getStreaming_interface_out_ports().present());
}

TEST_F(GraphListsTest, RemoveByModelAndHeldModels)
{
    const auto pGraphs = m_pFile->GetGraphs();
    std::shared_ptr<IGraphModel> pFirst = pGraphs->Get(0);
    // Removing takes the element out of the document and detaches the model. The caller's pointer
    // stays usable but has no data: the name reads empty and the object name becomes the
    // placeholder.
    EXPECT_TRUE(pGraphs->Remove(pFirst));
    ASSERT_EQ(m_pDocument->getGraphs().getGraph().size(), 1u);
    EXPECT_EQ(Names(pGraphs), (std::vector<std::string>{"Unnamed_Graph"}));
    EXPECT_EQ(pFirst->GetData(), nullptr);
    EXPECT_EQ(pFirst->GetName(), "");
    EXPECT_EQ(pFirst->GetObjectName(), "Unnamed_Graph");
    // no longer listed, it removes the one listed model of its name
    EXPECT_TRUE(pGraphs->Remove(pFirst));
    EXPECT_TRUE(m_pDocument->getGraphs().getGraph().empty());
    // The list is empty now, so no entry can match the name and the call reports false.
    EXPECT_FALSE(pGraphs->Remove(pFirst));

    // a streaming graph removed while held lists nothing of the freed element
    const auto pStreamingGraphs = m_pFile->GetStreamingGraphs();
    // The streaming graph, its proxy list and a proxy are all fetched before the removal, to check
    // that detaching reaches every level below the removed model.
    std::shared_ptr<IStreamingGraphModel> pHeld = pStreamingGraphs->Get(1);
    const auto pProxies = pHeld->GetStreamingDockRunnerInPorts();
    const std::shared_ptr<IRunnerProxyModel> pProxy = pProxies->Get(0);
    EXPECT_TRUE(pStreamingGraphs->Remove(pHeld));
    EXPECT_EQ(pProxies->Count(), 0u);
    EXPECT_EQ(pProxy->GetName(), "");
    EXPECT_FALSE(pProxy->GetDeactivated());
    // Writing to a detached model has no element to go to and must simply do nothing.
    pProxy->SetName("ignored");

    pStreamingGraphs->Clear();
    EXPECT_TRUE(m_pDocument->getStreaming_graphs().getStreaming_graph().empty());
}

TEST_F(GraphListsTest, AddCopiesTheElementDeeply)
{
    // A second document from the same text supplies the model to add, so the source and the target
    // share no elements.
    const std::unique_ptr<xsdgraph::Graph_file> pOther = ParseGraphText(g_strFile);
    cGraphFileModel oOther(pOther.get());
    const std::shared_ptr<IStreamingGraphModel> pGiven = oOther.GetStreamingGraphs()->Get(1);
    const std::shared_ptr<IStreamingGraphModel> pAdded = m_pFile->GetStreamingGraphs()->Add(pGiven);
    ASSERT_TRUE(pAdded);
    // Add does not take over the given model. It returns a new one for the copied element, and
    // later edits have to go through that one.
    EXPECT_NE(pAdded, pGiven);
    EXPECT_EQ(pAdded->GetParent(), m_pFile->GetStreamingGraphs().get());
    EXPECT_EQ(Names(pAdded->GetStreamingDockRunnerInPorts()), (std::vector<std::string>{"r"}));
    // Changes the original one level below the added element. A shallow copy would show the new
    // name in the added graph as well.
    pGiven->GetStreamingDockRunnerInPorts()->Get(0)->SetName("changed");
    EXPECT_EQ(pAdded->GetStreamingDockRunnerInPorts()->Get(0)->GetName(), "r");
    EXPECT_EQ(m_pDocument->getStreaming_graphs()
                  .getStreaming_graph()
                  .back()
                  .getStreaming_dock_runner_in_ports()
                  ->getRunner_proxy()[0]
                  .getName(),
              "r");
}

TEST_F(GraphListsTest, UnboundFileHasEmptyLists)
{
    // Without data the file model still hands out its lists, only empty, so callers need no null
    // check on them.
    m_pFile->SetData(nullptr);
    EXPECT_EQ(m_pFile->GetGraphs()->Count(), 0u);
    EXPECT_EQ(m_pFile->GetStreamingGraphs()->Count(), 0u);
    EXPECT_EQ(m_pFile->GetObjectName(), "Unnamed_GraphFile");
    // Binding the same document again fills the lists from it: taking the data away has not
    // changed the document itself.
    m_pFile->SetData(m_pDocument.get());
    EXPECT_EQ(Names(m_pFile->GetStreamingGraphs()), (std::vector<std::string>{"S", "T"}));
}

} // namespace
} // namespace test
} // namespace model
} // namespace vexo
