// The in-memory repository of graph property-set descriptions: one shared
// description per graph name, mirroring the referenced graph's property
// set, found again by its model path; nothing is loaded or saved.
#include <gtest/gtest.h>

#include "graph_text_repository.h"
#include "property_set_test_support.h"
#include "system_test_support.h"

#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace vexo
{
namespace model
{
namespace test
{
namespace
{

// Both strings go into the markup unescaped, so callers pass text that is valid XML content. A
// name such as "a/b" is fine there and arrives with its slash.
std::string Subgraph(const std::string& strName, const std::string& strGraph)
{
    return "<subgraph><name>" + strName + "</name><graph>" + strGraph +
           "</graph><init_priority>0</init_priority></subgraph>";
}

class GraphPropertySetDescriptionRepositoryTest : public ::testing::Test
{
protected:
    // The XML platform has to be up before the graph text is parsed, and Clear() has to succeed
    // before the model is fetched, since the lines after it dereference the first graph unchecked.
    void SetUp() override
    {
        ASSERT_EQ(ant::InitializeXmlPlatform().GetErrorCode().value, 0);
        // GraphLists() begins with an empty filter list and an empty subgraph list. The substr
        // cuts off exactly those 31 characters so that the three subgraphs above take their place.
        // If the helper's opening text changes, the cut lands in the wrong spot and the XML
        // breaks.
        m_pGraphs = std::make_shared<cTextGraphRepository>(GraphFileOf(
            "<name>g</name><filters/><subgraphs>" + Subgraph("s1", "g") + Subgraph("s2", "g") +
            Subgraph("s3", "a/b") + "</subgraphs>" +
            GraphLists().substr(std::string("<filters></filters><subgraphs/>").size())));
        ASSERT_EQ(m_pGraphs->Clear(), ERR_NOERROR);
        m_pFile = std::dynamic_pointer_cast<cGraphFileModel>(m_pGraphs->GetModel());
        m_pGraph = m_pFile->GetGraphs()->Get(0);
        // The set is linked while still empty; tests add properties to the same set model later.
        // The graph holds this link weakly, so the fixture's m_oSet is what keeps the set alive.
        m_pGraph->SetBaseProperties(m_oSet.m_pModel);
        // The references are set by hand. s3 names "a/b" in its text but is linked to graph g as
        // well, so it has a graph to describe.
        for (tUInt n = 0; n < 3; ++n)
        {
            m_pGraph->GetSubgraphs()->Get(n)->SetReferencedGraph(m_pGraph);
        }
    }

    ISubgraphModel& Sub(tUInt nIndex) { return *m_pGraph->GetSubgraphs()->Get(nIndex); }

    std::shared_ptr<cTextGraphRepository> m_pGraphs;
    std::shared_ptr<cGraphFileModel> m_pFile;
    std::shared_ptr<IGraphModel> m_pGraph;
    cSet m_oSet;
    // Models hand out their repository as a weak pointer, so the repository must be owned by a
    // shared_ptr for that link to lock.
    std::shared_ptr<iron::cGraphPropertySetDescriptionRepository> m_pRepository =
        std::make_shared<iron::cGraphPropertySetDescriptionRepository>();
};

TEST_F(GraphPropertySetDescriptionRepositoryTest,
       SubgraphsOfOneGraphShareADescriptionOfItsProperties)
{
    m_oSet.Add("a", "tInt32", "1");
    m_oSet.Add("b", "cString", "x");
    const std::shared_ptr<IPropertySetDescriptionModel> pFirst =
        m_pRepository->GetOrCreateModel(Sub(0));
    ASSERT_NE(pFirst, nullptr);
    // s1 and s2 are different subgraphs that both name g, so the same pointer must come back, not
    // merely an equal description.
    EXPECT_EQ(m_pRepository->GetOrCreateModel(Sub(1)), pFirst);
    EXPECT_EQ(Described(*pFirst), (tDescribed{{"a", "tInt32", "1"}, {"b", "cString", "x"}}));

    // Found again under its path, registered with the repository.
    std::shared_ptr<IModel> pFound;
    // The path has three parts: the root's name, the node named after the graph, and the fixed
    // object name of the description.
    EXPECT_EQ(m_pRepository->FindObject("graph_property_set_descriptions/g/PropertySetDescription",
                                        pFound),
              ERR_NOERROR);
    EXPECT_EQ(pFound, std::dynamic_pointer_cast<IModel>(pFirst));
    EXPECT_EQ(pFound->GetRepository().lock(),
              std::static_pointer_cast<IModelRepository>(m_pRepository));
    // The parent chain mirrors the path: description, then node "g", then the repository's root
    // model.
    ASSERT_NE(pFound->GetParent(), nullptr);
    EXPECT_EQ(pFound->GetParent()->GetObjectName(), "g");
    EXPECT_EQ(pFound->GetParent()->GetParent(), m_pRepository->GetModel().get());
    EXPECT_EQ(m_pRepository->GetModel()->GetObjectName(), "graph_property_set_descriptions");

    // It keeps mirroring the set, and follows the graph to another set.
    m_oSet.m_pModel->GetProperties()->Get(0)->SetValue("2");
    EXPECT_EQ(Described(*pFirst), (tDescribed{{"a", "tInt32", "2"}, {"b", "cString", "x"}}));
    cSet oOther;
    oOther.Add("z", "tUInt8", "7");
    // oOther must stay in scope up to the last check because the graph does not own its set. The
    // content is compared after one more GetOrCreateModel call, which has to return the old object
    // with the new set's properties.
    m_pGraph->SetBaseProperties(oOther.m_pModel);
    EXPECT_EQ(m_pRepository->GetOrCreateModel(Sub(0)), pFirst);
    EXPECT_EQ(Described(*pFirst), (tDescribed{{"z", "tUInt8", "7"}}));
}

TEST_F(GraphPropertySetDescriptionRepositoryTest, AGraphNameWithASlashIsFoundAgain)
{
    const std::shared_ptr<IPropertySetDescriptionModel> pFirst =
        m_pRepository->GetOrCreateModel(Sub(2));
    EXPECT_EQ(m_pRepository->GetOrCreateModel(Sub(2)), pFirst);
    tInt nNodes = 0;
    // The comma expression counts the node and returns a default tResult, which lets the walk go
    // on. One node after two requests means that the slash did not split the name and the second
    // request added nothing.
    m_pRepository->GetModel()->ForEachChild(
        [&](std::shared_ptr<IModel>&) { return ++nNodes, tResult(); }, false);
    EXPECT_EQ(nNodes, 1);
}

TEST_F(GraphPropertySetDescriptionRepositoryTest, NothingIsLoadedSavedOrFoundUnasked)
{
    // Starting from a non-null pointer makes the null check below meaningful: a failed search has
    // to reset the output, and searching by path must not create the description.
    std::shared_ptr<IModel> pFound = m_pGraph;
    EXPECT_EQ(m_pRepository->FindObject("graph_property_set_descriptions/g/PropertySetDescription",
                                        pFound),
              ERR_END_OF_FILE);
    EXPECT_EQ(pFound, nullptr);

    std::shared_ptr<IModel> pRoot;
    // Loading reports success yet yields no root, so callers cannot take ERR_NOERROR as proof of a
    // model here.
    EXPECT_EQ(m_pRepository->LoadModel("any.file", pRoot), ERR_NOERROR);
    EXPECT_EQ(pRoot, nullptr);
    EXPECT_EQ(m_pRepository->CreateEmptyModel(), nullptr);
    // A description exists before the save, so the empty output is not just the result of an empty
    // repository.
    m_pRepository->GetOrCreateModel(Sub(0));
    const cTempDir oDir;
    const std::string strFile = oDir.File("descriptions.out");
    {
        // The inner scope closes the stream, which flushes it before the file is read back.
        std::ofstream oStream(strFile);
        EXPECT_EQ(m_pRepository->SaveModel(oStream), ERR_NOERROR);
    }
    std::ifstream oWritten(strFile);
    EXPECT_EQ(
        std::string(std::istreambuf_iterator<char>(oWritten), std::istreambuf_iterator<char>()),
        "");
}

} // namespace
} // namespace test
} // namespace model
} // namespace vexo
