// The references of the filter graph, streaming graph, filter and streaming
// service models into the session's other files: which exist, in which
// order, and that each links weakly, through its mix-in interface where
// there is one, also on a model that its list let go.
#include <gtest/gtest.h>

#include "graph_test_support.h"
#include "reference_test_support.h"

#include <functional>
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

namespace xsdplugin = vexo::xsd::plugindescription;

// One document serves the four owner kinds: a graph holding filter "f", and a streaming graph
// holding one streaming source. Owner() relies on each of them being first in its list.
const std::string g_strFile = GraphDocument(GraphFileBody(
    GraphElement("<name>G</name>" + GraphLists(FilterElement("f"))),
    StreamingGraphElement(StreamingGraphMembers(
        "<streaming_source><name>src</name><class_id>c</class_id><input_pins/><output_pins/>"
        "<runners/><init_priority>0</init_priority></streaming_source>"))));

class GraphReferencesTest : public ::testing::Test
{
public:
    void SetUp() override
    {
        ASSERT_EQ(ant::InitializeXmlPlatform().GetErrorCode().value, 0);
        m_pDocument = ParseGraphText(g_strFile);
        // The model gets a raw pointer into the parsed document; ownership stays with the fixture.
        m_pFile = std::make_shared<cGraphFileModel>(m_pDocument.get());
    }

    // Kinds other than the first three names fall through to the streaming source, so a misspelt
    // kind yields that model instead of an error. The lookup goes through m_pFile and its lists,
    // so it must happen before a test clears them.
    std::shared_ptr<IModel> Owner(const std::string& strKind) const
    {
        const std::shared_ptr<IGraphModel> pGraph = m_pFile->GetGraphs()->Get(0);
        const std::shared_ptr<IStreamingGraphModel> pStreaming =
            m_pFile->GetStreamingGraphs()->Get(0);
        if (strKind == "graph")
        {
            return pGraph;
        }
        if (strKind == "streaming_graph")
        {
            return pStreaming;
        }
        if (strKind == "filter")
        {
            return pGraph->GetFilters()->Get(0);
        }
        return pStreaming->GetStreamingSources()->Get(0);
    }

    // Declared before m_pFile so that it is destroyed after it: the models point into this
    // document.
    std::unique_ptr<xsdgraph::Graph_file> m_pDocument;
    std::shared_ptr<cGraphFileModel> m_pFile;
};

TEST_F(GraphReferencesTest, EachOwnerMakesItsReferencesInOrder)
{
    struct tCase
    {
        const char* strOwner;
        std::vector<std::string> vecReferences;
    };
    // Graph and streaming graph share one order, with the validation protocol first. Filter and
    // service start with the two property references instead, so the lists are not
    // interchangeable.
    const std::vector<std::string> vecGraph{"validation_protocol", "base_properties",
                                            "layout_properties", "additionals"};
    const std::vector<tCase> vecCases{
        {"graph", vecGraph},
        {"streaming_graph", vecGraph},
        {"filter",
         {"base_properties", "layout_properties", "validation_protocol", "filter_description"}},
        {"streaming_service",
         {"base_properties", "layout_properties", "validation_protocol",
          "streamingservice_description"}},
    };
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strOwner);
        const std::shared_ptr<IModel> pOwner = Owner(sCase.strOwner);
        std::vector<std::string> vecNames;
        for (const std::shared_ptr<IModel>& pReference : References(*pOwner))
        {
            vecNames.push_back(pReference->GetObjectName());
            EXPECT_EQ(pReference->GetParent(), pOwner.get());
            const auto pProperty = std::dynamic_pointer_cast<ant::IRefModelProperty>(pReference);
            ASSERT_TRUE(pProperty);
            // The reference children exist from the start, with the owner as parent, even while
            // nothing is linked.
            EXPECT_FALSE(pProperty->GetReferencedObject());
        }
        EXPECT_EQ(vecNames, sCase.vecReferences);
    }
}

std::shared_ptr<IGraphObjectDescriptionModel> NewDescription()
{
    return NewOwned<cGraphObjectDescriptionModel, cGraphObjectDescriptionModelHelper>();
}

// Pairs each reference name with its setter, its getter and a maker of fresh targets. The first
// three go through mix-in interfaces that the four owner kinds share; the fourth depends on the
// kind. Entries are looked up by name, so their order need not match the order of the reference
// children.
std::vector<std::pair<std::string, tAccess>> AccessesOf(const std::string& strOwner)
{
    // A protocol model is built from a name alone, so it needs its own maker instead of the Owned
    // helper used for the two sets.
    const std::function<std::shared_ptr<cValidationProtocolModel>()> fnProtocol = []()
    { return std::make_shared<cValidationProtocolModel>("protocol"); };
    std::vector<std::pair<std::string, tAccess>> vecAccesses{
        {"base_properties",
         Access(&IContainsPropertiesModel::SetBaseProperties,
                &IContainsPropertiesModel::GetBaseProperties, Owned<cPropertySetModel, cPropertySetModelHelper>("set"))},
        {"layout_properties",
         Access(&IContainsLayoutModel::SetLayoutProperties,
                &IContainsLayoutModel::GetLayoutProperties, Owned<cLayoutSetModel, cLayoutSetModelHelper>("layout"))},
        {"validation_protocol",
         Access(&validation::IValidateableModel::SetValidationProtocol,
                &validation::IValidateableModel::GetValidationProtocol, fnProtocol)}};
    const std::function<std::shared_ptr<IGraphObjectDescriptionModel>()> fnDescription =
        &NewDescription;
    // Graph and streaming graph take the same type of target, but each interface declares its own
    // additionals accessors, hence two branches.
    if (strOwner == "graph")
    {
        vecAccesses.push_back(
            {"additionals", Access(&IGraphModel::SetAdditionals, &IGraphModel::GetAdditionals,
                                   Owned<cGraphAdditionalModel, cGraphAdditionalModelHelper>("notes"))});
    }
    else if (strOwner == "streaming_graph")
    {
        vecAccesses.push_back({"additionals", Access(&IStreamingGraphModel::SetAdditionals,
                                                     &IStreamingGraphModel::GetAdditionals,
                                                     Owned<cGraphAdditionalModel, cGraphAdditionalModelHelper>("notes"))});
    }
    else if (strOwner == "filter")
    {
        vecAccesses.push_back(
            {"filter_description", Access(&IFilterModel::SetFilterDescription,
                                          &IFilterModel::GetFilterDescription, fnDescription)});
    }
    else
    {
        vecAccesses.push_back(
            {"streamingservice_description",
             Access(&IStreamingServiceModel::SetStreamingserviceDescription,
                    &IStreamingServiceModel::GetStreamingserviceDescription, fnDescription)});
    }
    return vecAccesses;
}

/// Linking answers the target through the getter and the reference child,
/// leaves the other references alone and the saved document unchanged; a
/// target that goes reads as unlinked.
tVoid ExpectWeakLinks(IModel& oOwner, const std::string& strOwner,
                      const std::function<std::string()>& fnSaved)
{
    const std::string strBefore = fnSaved();
    for (const auto& sAccess : AccessesOf(strOwner))
    {
        SCOPED_TRACE(sAccess.first);
        const std::shared_ptr<ant::IRefModelProperty> pReference =
            ReferenceNamed(oOwner, sAccess.first);
        ASSERT_TRUE(pReference);
        // pTarget must be the only strong owner of the target; the reset further down relies on
        // that to make it vanish.
        std::shared_ptr<IModel> pTarget = sAccess.second.fnMakeTarget();
        sAccess.second.fnSet(oOwner, pTarget);
        EXPECT_EQ(sAccess.second.fnGet(oOwner), pTarget);
        EXPECT_EQ(pReference->GetReferencedObject(), pTarget);
        // Counts the linked references of the owner. Each round ends by unlinking, so only the
        // current one may be set and the sum is 1. A filter that arrives with base properties
        // already linked still passes, because base_properties is the first entry and its round
        // replaces and then clears that link.
        std::size_t nLinked = 0;
        for (const std::shared_ptr<IModel>& pOther : References(oOwner))
        {
            nLinked +=
                std::dynamic_pointer_cast<ant::IRefModelProperty>(pOther)->GetReferencedObject()
                    ? 1
                    : 0;
        }
        EXPECT_EQ(nLinked, 1u);
        // Links live in the session only, so the written text must not change.
        EXPECT_EQ(fnSaved(), strBefore);

        // Dropping the last owner must empty both the getter and the reference child; a strong
        // link would keep the target alive.
        pTarget.reset();
        EXPECT_FALSE(sAccess.second.fnGet(oOwner));
        EXPECT_FALSE(pReference->GetReferencedObject());

        // The second round unlinks with null while the target is still alive, which the expiry
        // check above does not cover. It also leaves the reference empty for the next entry.
        pTarget = sAccess.second.fnMakeTarget();
        sAccess.second.fnSet(oOwner, pTarget);
        sAccess.second.fnSet(oOwner, nullptr);
        EXPECT_FALSE(sAccess.second.fnGet(oOwner));
    }
}

TEST_F(GraphReferencesTest, EachReferenceLinksWeakly)
{
    for (const char* strOwner : {"graph", "streaming_graph", "filter", "streaming_service"})
    {
        SCOPED_TRACE(strOwner);
        ExpectWeakLinks(*Owner(strOwner), strOwner,
                        [this]() { return WriteGraphText(*m_pDocument); });
    }
}

/// Models that their lists let go keep working references: they read and
/// write no freed element (ASan).
TEST_F(GraphReferencesTest, ReleasedModelsKeepTheirReferences)
{
    // These pointers keep the models alive after their lists drop them. They are fetched first
    // because Owner() needs the file model and its filled lists.
    const std::shared_ptr<IModel> pFilter = Owner("filter");
    const std::shared_ptr<IModel> pService = Owner("streaming_service");
    const std::shared_ptr<IModel> pGraph = Owner("graph");
    const std::shared_ptr<IModel> pStreaming = Owner("streaming_graph");
    const auto pProperties = Owned<cPropertySetModel, cPropertySetModelHelper>("set")();
    // Linked before the removal, and pProperties stays held, so the later check shows that the
    // link itself survives the release.
    dynamic_cast<IContainsPropertiesModel&>(*pFilter).SetBaseProperties(pProperties);

    std::shared_ptr<IFilterModel> pRemoved = std::dynamic_pointer_cast<IFilterModel>(pFilter);
    // The inner lists are emptied first, since they are reached through the first graph of each
    // outer list. The filter leaves by Remove and the service by Clear, which covers both ways out
    // of a list; after that the document itself is freed.
    EXPECT_TRUE(m_pFile->GetGraphs()->Get(0)->GetFilters()->Remove(pRemoved));
    m_pFile->GetStreamingGraphs()->Get(0)->GetStreamingSources()->Clear();
    m_pFile->GetGraphs()->Clear();
    m_pFile->GetStreamingGraphs()->Clear();
    m_pDocument.reset();
    m_pFile.reset();

    EXPECT_EQ(dynamic_cast<IContainsPropertiesModel&>(*pFilter).GetBaseProperties(), pProperties);
    // With the document gone there is nothing to write, so a constant text stands in and the
    // unchanged-document check holds trivially.
    const auto fnNothingSaved = []() { return std::string(); };
    ExpectWeakLinks(*pFilter, "filter", fnNothingSaved);
    ExpectWeakLinks(*pService, "streaming_service", fnNothingSaved);
    ExpectWeakLinks(*pGraph, "graph", fnNothingSaved);
    ExpectWeakLinks(*pStreaming, "streaming_graph", fnNothingSaved);
    // A released model no longer reads its element: "f" and "G" give way to the fallback names.
    EXPECT_EQ(pFilter->GetObjectName(), "Unnamed_Filter");
    EXPECT_EQ(pGraph->GetObjectName(), "Unnamed_Graph");
}

} // namespace
} // namespace test
} // namespace model
} // namespace vexo
