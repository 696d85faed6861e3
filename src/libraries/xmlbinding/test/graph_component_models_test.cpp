// The element models of a graph's components and their connectors: the
// filter and the streaming service, their pins, runners and binding
// objects: indexed properties, meta data, mix-ins, references and the usage
// token.
#include <gtest/gtest.h>

#include "config_test_support.h"
#include "element_model_test_support.h"

#include <vexomodel.h>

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

// One property as a meta callback reports it. The sample is kept in a vector of its own, so the
// static and the instance listing can be compared after both enumerations have ended.
struct tMeta
{
    std::string strName;
    vexo_util::cVariant oSample;
};

// Turns a callback enumeration into a list in reporting order. The lambda writes into a local
// through a reference, so fnMeta has to make all its calls before it returns. It serves the static
// functions and, through a small lambda, the instance method as well.
std::vector<tMeta> MetaOf(const std::function<tVoid(const IModel::tPropertyMetaCallback&)>& fnMeta)
{
    std::vector<tMeta> vecMeta;
    fnMeta([&](const std::string& strName, const vexo_util::cVariant& oSample)
           { vecMeta.push_back({strName, oSample}); });
    return vecMeta;
}

// Strips the samples so that a listing can be compared with a plain list of expected names. Order
// and duplicates survive, so a swapped or repeated property makes the comparison fail.
std::vector<std::string> NamesOf(const std::vector<tMeta>& vecMeta)
{
    std::vector<std::string> vecNames;
    for (const tMeta& sMeta : vecMeta)
    {
        vecNames.push_back(sMeta.strName);
    }
    return vecNames;
}

/// One model family: how to make a model over a new element, and what its
/// interface reports without one.
struct tFamily
{
    // Serves only as the trace text that tells which row a failure belongs to.
    const char* strLabel;
    tModelMaker fnMake;
    std::function<tVoid(const IModel::tPropertyMetaCallback&)> fnMetaStatic;
    // Taken from the interface, not written by hand: it is checked against the size of
    // vecProperties and against the count the instance reports. It is also the first index that
    // must be refused.
    tUInt32 ui32CountStatic;
    // The interface's own answer; strMetaType beside it is the expected literal, which both this
    // value and the instance's answer have to match.
    std::string strMetaTypeStatic;
    std::string strMetaType;
    // Expected names in index order, since the position in this list is the index that GetProperty
    // and SetProperty take.
    std::vector<std::string> vecProperties;
    // The object name expected from a model over a new element, before anything has been set on
    // it.
    std::string strUnnamed;
    // Names that appear in the child listing only when references are asked for, in the order in
    // which they close that listing.
    std::vector<std::string> vecReferences;
    // This flag and those after it state whether the model can be cast to a mix-in interface.
    // False is a demand too: the cast must then fail.
    tBool bLayout;
    // Tells about the IDeactivatable interface, not about the property: the runner proxy lists a
    // "Deactivated" property and still has false here.
    tBool bDeactivatable;
    /// With a property set and a validation protocol.
    tBool bLinked = true;
    // False for the runner proxy, the connection, the connector path and the graph. Being the last
    // member with a default, it can be changed in a row only if bLinked is written out before it.
    tBool bConnectable = true;
};

// Wraps the static meta function of an interface in a std::function, so that rows for different
// interfaces can share one field type. No argument mentions I, so callers have to name it
// explicitly.
template <typename I>
std::function<tVoid(const IModel::tPropertyMetaCallback&)> MetaStatic()
{
    return [](const IModel::tPropertyMetaCallback& fnCallback)
    { I::GetPropertiesMetaStatic(fnCallback); };
}

// Builds the table by position, so each row has to follow the order of the members of tFamily.
// Rows that stop after two flags get true for bLinked and bConnectable. The connection, for
// example, ends in true, true, true, false: layout, deactivatable, linked, but not connectable. A
// new family needs a row here and an entry in the list of unbound models further down.
std::vector<tFamily> Families()
{
    // Shared by the filter and the streaming service, the two families with exactly these four
    // properties.
    const std::vector<std::string> vecComponent{"Name", "ClassId", "InitPriority", "Deactivated"};
    // Shared by the data, interface and runner ports. The streaming port has the same three names
    // but spells them out, because its validation protocol comes first and the comparison depends
    // on order.
    const std::vector<std::string> vecPortReferences{"base_properties", "layout_properties",
                                                     "validation_protocol"};
    return {
        {"filter", Maker<cFilterModel>(&cFilterModelHelper::CreateEmptyDataObject),
         MetaStatic<IFilterModel>(), IFilterModel::CountPropertiesStatic(),
         IFilterModel::GetMetaTypeStatic(), "filter", vecComponent, "Unnamed_Filter",
         {"base_properties", "layout_properties", "validation_protocol", "filter_description"},
         true, true},
        {"streaming service",
         Maker<cStreamingServiceModel>(&cStreamingServiceModelHelper::CreateEmptyDataObject),
         MetaStatic<IStreamingServiceModel>(), IStreamingServiceModel::CountPropertiesStatic(),
         IStreamingServiceModel::GetMetaTypeStatic(), "streaming_service", vecComponent,
         "Unnamed_StreamingService",
         {"base_properties", "layout_properties", "validation_protocol",
          "streamingservice_description"},
         true, true},
        {"pin", Maker<cPinModel>(&cPinModelHelper::CreateEmptyDataObject),
         MetaStatic<IPinModel>(), IPinModel::CountPropertiesStatic(),
         IPinModel::GetMetaTypeStatic(), "pin", {"Name"}, "Unnamed_Pin",
         {"base_properties", "validation_protocol", "pin_description"}, false, false},
        {"runner", Maker<cRunnerModel>(&cRunnerModelHelper::CreateEmptyDataObject),
         MetaStatic<IRunnerModel>(), IRunnerModel::CountPropertiesStatic(),
         IRunnerModel::GetMetaTypeStatic(), "runner", {"Name"}, "Unnamed_Runner",
         {"base_properties", "layout_properties", "validation_protocol", "runner_description"},
         true, false},
        {"binding object",
         Maker<cBindingObjectModel>(&cBindingObjectModelHelper::CreateEmptyDataObject),
         MetaStatic<IBindingObjectModel>(), IBindingObjectModel::CountPropertiesStatic(),
         IBindingObjectModel::GetMetaTypeStatic(), "binding_object", {"Name"},
         "Unnamed_BindingObject",
         {"base_properties", "layout_properties", "validation_protocol",
          "binding_object_description"},
         true, false},
        {"subgraph", Maker<cSubgraphModel>(&cSubgraphModelHelper::CreateEmptyDataObject),
         MetaStatic<ISubgraphModel>(), ISubgraphModel::CountPropertiesStatic(),
         ISubgraphModel::GetMetaTypeStatic(), "subgraph",
         {"Name", "Project", "Graph", "InitPriority", "Deactivated"}, "Unnamed_Subgraph",
         {"base_properties", "layout_properties", "validation_protocol", "referencedGraph"}, true,
         true},
        {"active runner",
         Maker<cActiveRunnerModel>(&cActiveRunnerModelHelper::CreateEmptyDataObject),
         MetaStatic<IActiveRunnerModel>(), IActiveRunnerModel::CountPropertiesStatic(),
         IActiveRunnerModel::GetMetaTypeStatic(), "active_runner",
         {"Name", "ClassId", "Deactivated"}, "Unnamed_ActiveRunner",
         {"base_properties", "layout_properties", "validation_protocol",
          "activerunner_description"},
         true, true},
        {"binding proxy",
         Maker<cBindingProxyModel>(&cBindingProxyModelHelper::CreateEmptyDataObject),
         MetaStatic<IBindingProxyModel>(), IBindingProxyModel::CountPropertiesStatic(),
         IBindingProxyModel::GetMetaTypeStatic(), "binding_proxy",
         {"Name", "ClassId", "Deactivated"}, "Unnamed_BindingProxy",
         {"base_properties", "layout_properties", "validation_protocol",
          "bindingproxy_description"},
         true, true},
        {"runner proxy",
         Maker<cRunnerProxyModel>(&cRunnerProxyModelHelper::CreateEmptyDataObject),
         MetaStatic<IRunnerProxyModel>(), IRunnerProxyModel::CountPropertiesStatic(),
         IRunnerProxyModel::GetMetaTypeStatic(), "runner_proxy",
         {"Name", "ClassId", "Deactivated"}, "Unnamed_RunnerProxy", {}, false, false, false, false},
        {"data port", Maker<cDataPortModel>(&cDataPortModelHelper::CreateEmptyDataObject),
         MetaStatic<IDataPortModel>(), IDataPortModel::CountPropertiesStatic(),
         IDataPortModel::GetMetaTypeStatic(), "data_port", {"Name"}, "Unnamed_DataPort",
         vecPortReferences, true, false},
        {"interface port",
         Maker<cInterfacePortModel>(&cInterfacePortModelHelper::CreateEmptyDataObject),
         MetaStatic<IInterfacePortModel>(), IInterfacePortModel::CountPropertiesStatic(),
         IInterfacePortModel::GetMetaTypeStatic(), "interface_port", {"Name"},
         "Unnamed_InterfacePort", vecPortReferences, true, false},
        {"runner port", Maker<cRunnerPortModel>(&cRunnerPortModelHelper::CreateEmptyDataObject),
         MetaStatic<IRunnerPortModel>(), IRunnerPortModel::CountPropertiesStatic(),
         IRunnerPortModel::GetMetaTypeStatic(), "runner_port", {"Name"}, "Unnamed_RunnerPort",
         vecPortReferences, true, false},
        {"streaming port",
         Maker<cStreamingPortModel>(&cStreamingPortModelHelper::CreateEmptyDataObject),
         MetaStatic<IStreamingPortModel>(), IStreamingPortModel::CountPropertiesStatic(),
         IStreamingPortModel::GetMetaTypeStatic(), "streaming_port", {"Name", "Portname"},
         "Unnamed_StreamingPort",
         {"validation_protocol", "base_properties", "layout_properties"}, true, false},
        {"sample stream",
         Maker<cSampleStreamModel>(&cSampleStreamModelHelper::CreateEmptyDataObject),
         MetaStatic<ISampleStreamModel>(), ISampleStreamModel::CountPropertiesStatic(),
         ISampleStreamModel::GetMetaTypeStatic(), "sample_stream",
         {"Name", "ClassId", "Deactivated"}, "Unnamed_SampleStream",
         {"base_properties", "layout_properties", "validation_protocol",
          "samplestream_description", "sample_stream_trace"},
         true, true},
        {"connection", Maker<cConnectionModel>(&cConnectionModelHelper::CreateEmptyDataObject),
         MetaStatic<IConnectionModel>(), IConnectionModel::CountPropertiesStatic(),
         IConnectionModel::GetMetaTypeStatic(), "connection",
         {"Name", "Priority", "Deactivated", "Sync"}, "Unnamed_Connection",
         {"validation_protocol", "base_properties", "layout_properties", "source_component",
          "target_component", "source_connector", "target_connector"},
         true, true, true, false},
        {"connector path",
         Maker<cConnectorPathModel>(&cConnectorPathModelHelper::CreateEmptyDataObject),
         MetaStatic<IConnectorPathModel>(), IConnectorPathModel::CountPropertiesStatic(),
         IConnectorPathModel::GetMetaTypeStatic(), "connector_path",
         {"Connector", "Component", "Portbindingobject", "Name"}, "Unnamed_ConnectorPath", {},
         false, false, false, false},
        {"graph", Maker<cGraphModel>(&cGraphModelHelper::CreateEmptyDataObject),
         MetaStatic<IGraphModel>(), IGraphModel::CountPropertiesStatic(),
         IGraphModel::GetMetaTypeStatic(), "graph", {"Name"}, "Unnamed_Graph",
         {"validation_protocol", "base_properties", "layout_properties", "additionals"}, true,
         false, true, false},
    };
}

// Puts every row through the same checks: first what a fresh model reports, then reads and writes
// of property 0, and last the refused calls. The order matters, because the unnamed object name
// can be seen only before property 0 is written.
TEST(GraphComponentModelsTest, EachFamilyReportsItsMetaMixInsAndReferences)
{
    for (const tFamily& sFamily : Families())
    {
        // Adds the label to each failure message of this pass. A failed EXPECT lets the loop go
        // on, while a failed ASSERT leaves the whole test, so the families after it are not run.
        SCOPED_TRACE(sFamily.strLabel);
        // Declared ahead of the model so that it is destroyed after it. The models are built on a
        // plain pointer to their element, as the fixture below shows, and the element has to
        // outlive them.
        std::shared_ptr<tVoid> pElement;
        const std::shared_ptr<IModel> pModel = sFamily.fnMake(pElement);

        const std::vector<tMeta> vecStatic = MetaOf(sFamily.fnMetaStatic);
        EXPECT_EQ(NamesOf(vecStatic), sFamily.vecProperties);
        EXPECT_EQ(sFamily.ui32CountStatic, sFamily.vecProperties.size());
        EXPECT_EQ(sFamily.strMetaTypeStatic, sFamily.strMetaType);
        EXPECT_EQ(pModel->GetMetaType(), sFamily.strMetaType);
        EXPECT_EQ(pModel->CountProperties(), sFamily.ui32CountStatic);
        const std::vector<tMeta> vecInstance =
            MetaOf([&](const IModel::tPropertyMetaCallback& fnCallback)
                   { pModel->GetPropertiesMeta(fnCallback); });
        EXPECT_EQ(NamesOf(vecInstance), sFamily.vecProperties);
        // Samples are compared by type only, static against instance; the values for the filter
        // are checked in a test of their own.
        for (std::size_t nIndex = 0; nIndex < vecStatic.size(); ++nIndex)
        {
            EXPECT_EQ(vecStatic[nIndex].oSample.GetType(), vecInstance[nIndex].oSample.GetType());
        }

        EXPECT_EQ(pModel->GetObjectName(), sFamily.strUnnamed);
        // The flag adds the references to the listing, so the difference in length is their
        // number: four for the filter, none for the runner proxy.
        EXPECT_EQ(ChildrenOf(*pModel, true).size() - ChildrenOf(*pModel, false).size(),
                  sFamily.vecReferences.size());
        // The references have to be the tail of the full listing, so the last entries are cut out
        // and compared in order. With no references expected, both sides are empty ranges.
        const std::vector<std::string> vecAll = ChildrenOf(*pModel, true);
        EXPECT_EQ(std::vector<std::string>(vecAll.end() - sFamily.vecReferences.size(),
                                           vecAll.end()),
                  sFamily.vecReferences);

        // The interfaces are reached by a run-time cast from IModel. Comparing the outcome with
        // the flag tests both directions: a missing mix-in fails, and so does an unexpected one.
        EXPECT_EQ(std::dynamic_pointer_cast<IConnectableModel>(pModel) != nullptr,
                  sFamily.bConnectable);
        EXPECT_EQ(std::dynamic_pointer_cast<IContainsPropertiesModel>(pModel) != nullptr,
                  sFamily.bLinked);
        EXPECT_EQ(std::dynamic_pointer_cast<validation::IValidateableModel>(pModel) != nullptr,
                  sFamily.bLinked);
        EXPECT_EQ(std::dynamic_pointer_cast<IContainsLayoutModel>(pModel) != nullptr,
                  sFamily.bLayout);
        EXPECT_EQ(std::dynamic_pointer_cast<ant::IDeactivatable>(pModel) != nullptr,
                  sFamily.bDeactivatable);

        // the name is property 0 of every family
        vexo_util::cVariant oValue(tInt32(5));
        // The variant starts as the integer 5, so finding a text afterwards proves that the getter
        // replaced both type and content. In the connector path row index 0 is listed as
        // "Connector", and its object name is expected to follow that property in the same way.
        ASSERT_EQ(pModel->GetProperty(0, oValue), ERR_NOERROR);
        EXPECT_EQ(oValue.GetType(), vexo_util::cVariant("").GetType());
        EXPECT_EQ(ant::TextOf(oValue), "");
        // The property holds text, so the integer 42 has to be converted on the way in and comes
        // back as the object name "42".
        ASSERT_EQ(pModel->SetProperty(0, vexo_util::cVariant(tInt32(42))), ERR_NOERROR);
        EXPECT_EQ(pModel->GetObjectName(), "42");
        // The expected text is produced by TextOf from a boolean variant, so the test does not fix
        // how true is spelled.
        ASSERT_EQ(pModel->SetProperty(0, vexo_util::cVariant(true)), ERR_NOERROR);
        pModel->GetProperty(0, oValue);
        EXPECT_EQ(ant::TextOf(oValue), ant::TextOf(vexo_util::cVariant(true)));

        // Valid indices end one below the count. For the filter with its four properties, 0 to 3
        // are valid and 4 is the first one refused.
        const tUInt32 ui32Beyond = sFamily.ui32CountStatic;
        vexo_util::cVariant oKept(tInt32(9));
        // A failed read must leave the caller's variant alone, which is why it is loaded with 9
        // beforehand and looked at again afterwards.
        ExpectError(pModel->GetProperty(ui32Beyond, oKept), ERR_NOT_FOUND, "Property not found",
                    "_model.", "GetProperty");
        EXPECT_EQ(oKept.GetInt32(), 9);
        ExpectError(pModel->SetProperty(ui32Beyond, vexo_util::cVariant("x")), ERR_NOT_FOUND,
                    "Property not found", "_model.", "SetProperty");
        // Index 7 lies beyond every family, as the longest list, the subgraph's, has five
        // properties. Getting ERR_EMPTY and not ERR_NOT_FOUND shows that the empty variant is
        // detected before the index is looked up.
        ExpectError(pModel->SetProperty(7, vexo_util::cVariant()), ERR_EMPTY,
                    "Unabled to set a empty variant", "_model.", "SetProperty");
        ExpectError(pModel->SetProperty(0, vexo_util::cVariant()), ERR_EMPTY,
                    "Unabled to set a empty variant", "_model.", "SetProperty");
        EXPECT_EQ(ant::TextOf(oValue), ant::TextOf(vexo_util::cVariant(true)));
    }
}

// Gives each test a new filter element with a model bound to it. Tests can change one side and
// look at the other, and nothing carries over, since the framework constructs the fixture anew for
// each test.
class GraphComponentModelTest : public ::testing::Test
{
protected:
    GraphComponentModelTest()
        : m_oFilter(cFilterModelHelper::CreateEmptyDataObject()),
          m_pModel(std::make_shared<cFilterModel>(&m_oFilter))
    {
    }

    // Has to stay declared before m_pModel: members are initialised in declaration order and the
    // model takes this element's address. Destruction runs in reverse, so the model also goes
    // first.
    xsdgraph::Filter m_oFilter;
    // The fixture is the owner of the model, so a test can destroy it early with reset() and
    // observe what it releases.
    std::shared_ptr<cFilterModel> m_pModel;
};

// Checks conversion in both directions: the table writes variants of foreign types through the
// model and inspects the element, then values in the element are read back as variants of the
// property's own type.
TEST_F(GraphComponentModelTest, PropertiesConvertTheirVariants)
{
    // The samples carry the type of each property together with its default: integer 0 for the
    // priority, false for the deactivated flag.
    const std::vector<tMeta> vecMeta = MetaOf(MetaStatic<IFilterModel>());
    ASSERT_EQ(vecMeta.size(), 4u);
    EXPECT_EQ(ant::TextOf(vecMeta[0].oSample), "");
    EXPECT_EQ(ant::TextOf(vecMeta[1].oSample), "");
    EXPECT_EQ(vecMeta[2].oSample.GetType(), vexo_util::cVariant(tInt32(0)).GetType());
    EXPECT_EQ(vecMeta[2].oSample.GetInt32(), 0);
    EXPECT_EQ(vecMeta[3].oSample.GetType(), vexo_util::cVariant(false).GetType());
    EXPECT_FALSE(vecMeta[3].oSample.GetBool());

    // One write and its check. The check looks at the element itself and not at the model's
    // getter, so a mistake shared by setter and getter cannot cancel out.
    struct tCase
    {
        const char* strLabel;
        tUInt32 ui32Index;
        vexo_util::cVariant oValue;
        std::function<tVoid(const xsdgraph::Filter&)> fnCheck;
    };
    const std::vector<tCase> vecCases{
        {"class id from an integer", 1, vexo_util::cVariant(tInt32(7)),
         [](const xsdgraph::Filter& oFilter) { EXPECT_EQ(oFilter.getClass_id(), "7"); }},
        {"priority from a text", 2, vexo_util::cVariant("12"),
         [](const xsdgraph::Filter& oFilter) { EXPECT_EQ(oFilter.getInit_priority(), 12); }},
        {"priority from an integer", 2, vexo_util::cVariant(tInt32(-4)),
         [](const xsdgraph::Filter& oFilter) { EXPECT_EQ(oFilter.getInit_priority(), -4); }},
        {"deactivated from an integer 0", 3, vexo_util::cVariant(tInt32(0)),
         [](const xsdgraph::Filter& oFilter)
         {
             // The value is optional and get() needs it to be present. Inside the lambda a failed
             // ASSERT leaves only the lambda, so the loop goes on with the next row.
             ASSERT_TRUE(oFilter.getDeactivated().present());
             EXPECT_FALSE(oFilter.getDeactivated().get());
         }},
        {"deactivated from a boolean", 3, vexo_util::cVariant(true),
         [](const xsdgraph::Filter& oFilter) { EXPECT_TRUE(oFilter.getDeactivated().get()); }},
    };
    // All rows write to the same filter, one after the other. The flag therefore goes from absent
    // to false and then to true, and that last value is what the read after the loop expects.
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strLabel);
        ASSERT_EQ(m_pModel->SetProperty(sCase.ui32Index, sCase.oValue), ERR_NOERROR);
        sCase.fnCheck(m_oFilter);
    }

    // Set behind the model's back: reading 31 afterwards shows that the model takes the value from
    // the element at each call and keeps no copy from the earlier -4.
    m_oFilter.setInit_priority(31);
    vexo_util::cVariant oValue;
    ASSERT_EQ(m_pModel->GetProperty(2, oValue), ERR_NOERROR);
    EXPECT_EQ(oValue.GetType(), vexo_util::cVariant(tInt32(0)).GetType());
    EXPECT_EQ(oValue.GetInt32(), 31);
    // The same variant held an integer just before, so the boolean type seen here has to come from
    // this read.
    ASSERT_EQ(m_pModel->GetProperty(3, oValue), ERR_NOERROR);
    EXPECT_EQ(oValue.GetType(), vexo_util::cVariant(false).GetType());
    EXPECT_TRUE(oValue.GetBool());
    ExpectError(m_pModel->GetProperty(4, oValue), ERR_NOT_FOUND, "Property not found",
                "filter_model.", "GetProperty");
}

// The flag has three states in the element: absent, false and true. The model shows absent as
// false, and only a write may turn absent into present.
TEST_F(GraphComponentModelTest, AbsentDeactivatedReadsFalseAndSettingMakesItPresent)
{
    ant::IDeactivatable& oDeactivatable = *m_pModel;
    EXPECT_FALSE(oDeactivatable.GetDeactivated());
    // Checked after the read above, since reading must not create the value as a side effect.
    EXPECT_FALSE(m_oFilter.getDeactivated().present());
    // Writing false equals what the getter already answered, yet it still has to be stored: the
    // element now holds an explicit false.
    oDeactivatable.SetDeactivated(false);
    ASSERT_TRUE(m_oFilter.getDeactivated().present());
    EXPECT_FALSE(m_oFilter.getDeactivated().get());

    // The same write-through on the streaming service, this time called on the concrete class and
    // not through the mix-in interface.
    xsdgraph::Streaming_service oService = cStreamingServiceModelHelper::CreateEmptyDataObject();
    const auto pService = std::make_shared<cStreamingServiceModel>(&oService);
    pService->SetDeactivated(true);
    EXPECT_TRUE(oService.getDeactivated().get());
    EXPECT_TRUE(pService->GetDeactivated());
    pService->SetInitPriority(3);
    EXPECT_EQ(oService.getInit_priority(), 3);
}

// Contrasts two kinds of link: descriptions and property sets are observed without being kept
// alive, while the usage token is owned by the model until it is replaced, cleared or the model
// ends.
TEST_F(GraphComponentModelTest, ReferencesAreWeakAndTheUsageTokenIsKept)
{
    EXPECT_EQ(m_pModel->GetFilterDescription(), nullptr);
    EXPECT_EQ(m_pModel->GetBaseProperties(), nullptr);
    EXPECT_EQ(m_pModel->GetLayoutProperties(), nullptr);
    EXPECT_EQ(m_pModel->GetValidationProtocol(), nullptr);

    {
        // The inner block limits the lifetime of the referenced models: the shared pointers here
        // are their owners. Each data object is declared before its model, so it outlives it.
        auto oDescription = cGraphObjectDescriptionModelHelper::CreateEmptyDataObject();
        const auto pDescription = std::make_shared<cGraphObjectDescriptionModel>(&oDescription);
        auto oSet = cPropertySetModelHelper::CreateEmptyDataObject();
        const auto pSet = std::make_shared<cPropertySetModel>(&oSet);
        m_pModel->SetFilterDescription(pDescription);
        m_pModel->SetBaseProperties(pSet);
        EXPECT_EQ(m_pModel->GetFilterDescription(), pDescription);
        EXPECT_EQ(m_pModel->GetBaseProperties(), pSet);
    }
    // With the owners gone at the end of the block, the getters have to answer null. Had the model
    // held a strong reference, the objects would still be there, pointing at elements that no
    // longer exist.
    EXPECT_EQ(m_pModel->GetFilterDescription(), nullptr);
    EXPECT_EQ(m_pModel->GetBaseProperties(), nullptr);

    const auto pFirst = std::make_shared<bool>(true);
    const std::weak_ptr<bool> pFirstSeen = pFirst;
    m_pModel->HolderOwnShipOf(pFirst);
    // Taken while the first token is held and compared again once the tokens have been replaced
    // and cleared: the token must have no influence on the hash.
    const std::size_t nHash = m_pModel->GetHash();
    // The use count reveals ownership: one for the local pointer and one for the model.
    EXPECT_EQ(pFirst.use_count(), 2);
    const auto pSecond = std::make_shared<bool>(true);
    // The model holds one token at a time. Taking the second releases the first, so the counts
    // change from 2 and 1 to 1 and 2.
    m_pModel->HolderOwnShipOf(pSecond);
    EXPECT_EQ(pFirst.use_count(), 1);
    EXPECT_EQ(pSecond.use_count(), 2);
    // Null is a valid argument and clears the slot, leaving the local pointer as the only owner.
    m_pModel->HolderOwnShipOf(nullptr);
    EXPECT_EQ(pSecond.use_count(), 1);
    EXPECT_EQ(m_pModel->GetHash(), nHash);

    const auto pThird = std::make_shared<bool>(true);
    m_pModel->HolderOwnShipOf(pThird);
    // Destroying the model has to give the token back too. The count of 1 also shows that no other
    // object still keeps the token.
    m_pModel.reset();
    EXPECT_EQ(pThird.use_count(), 1);
}

// Creates connectors through the filter's own lists, then sets the references that differ by
// connector type: a pin, a runner and a binding object each have their own description.
TEST_F(GraphComponentModelTest, ConnectorReferencesAndDescriptions)
{
    const auto pPin = m_pModel->GetInputPins()->Create()->GetCreateObject();
    const auto pRunner = m_pModel->GetRunners()->Create()->GetCreateObject();
    const auto pServer = m_pModel->GetBindingServers()->Create()->GetCreateObject();
    EXPECT_EQ(pPin->GetObjectName(), "Unnamed_Pin");
    // Input and output pins are separate lists, so creating an input pin must leave the output
    // side at zero.
    EXPECT_EQ(m_pModel->GetOutputPins()->Count(), 0u);
    EXPECT_EQ(m_pModel->GetInputPins()->Count(), 1u);
    // Creating through the model has to reach the element: the binding servers container exists
    // afterwards and holds one entry.
    EXPECT_EQ(m_oFilter.getBinding_servers()->getPin().size(), 1u);

    // These locals stay alive to the end of the test. References do not keep their targets alive,
    // so the getters could not return them if the owners went earlier.
    auto oPinDescription = cPinDescriptionModelHelper::CreateEmptyDataObject();
    auto oRunnerDescription = cRunnerDescriptionModelHelper::CreateEmptyDataObject();
    auto oBindingDescription = cBindingObjectDescriptionModelHelper::CreateEmptyDataObject();
    const auto pPinDescription = std::make_shared<cPinDescriptionModel>(&oPinDescription);
    const auto pRunnerDescription = std::make_shared<cRunnerDescriptionModel>(&oRunnerDescription);
    const auto pBindingDescription =
        std::make_shared<cBindingObjectDescriptionModel>(&oBindingDescription);
    EXPECT_EQ(pPin->GetPinDescription(), nullptr);
    pPin->SetPinDescription(pPinDescription);
    pRunner->SetRunnerDescription(pRunnerDescription);
    pServer->SetBindingObjectDescription(pBindingDescription);
    EXPECT_EQ(pPin->GetPinDescription(), pPinDescription);
    EXPECT_EQ(pRunner->GetRunnerDescription(), pRunnerDescription);
    EXPECT_EQ(pServer->GetBindingObjectDescription(), pBindingDescription);

    // Done on the runner because pins have no layout mix-in; see the flags in the family table.
    auto oLayout = cLayoutSetModelHelper::CreateEmptyDataObject();
    const auto pLayout = std::make_shared<cLayoutSetModel>(&oLayout);
    pRunner->SetLayoutProperties(pLayout);
    EXPECT_EQ(pRunner->GetLayoutProperties(), pLayout);
}

// A model may be built without an element. Reads then give defaults, writes are accepted without
// an error, and serialising still works, so callers need no special case.
TEST(GraphComponentModelsUnboundTest, AnswerEmptyValues)
{
    // Lists the same families as the table above, in the same order, each with a null element.
    const std::vector<std::shared_ptr<IModel>> vecModels{
        std::make_shared<cFilterModel>(nullptr), std::make_shared<cStreamingServiceModel>(nullptr),
        std::make_shared<cPinModel>(nullptr), std::make_shared<cRunnerModel>(nullptr),
        std::make_shared<cBindingObjectModel>(nullptr), std::make_shared<cSubgraphModel>(nullptr),
        std::make_shared<cActiveRunnerModel>(nullptr), std::make_shared<cBindingProxyModel>(nullptr),
        std::make_shared<cRunnerProxyModel>(nullptr), std::make_shared<cDataPortModel>(nullptr),
        std::make_shared<cInterfacePortModel>(nullptr), std::make_shared<cRunnerPortModel>(nullptr),
        std::make_shared<cStreamingPortModel>(nullptr), std::make_shared<cSampleStreamModel>(nullptr),
        std::make_shared<cConnectionModel>(nullptr), std::make_shared<cConnectorPathModel>(nullptr),
        std::make_shared<cGraphModel>(nullptr)};
    for (const std::shared_ptr<IModel>& pModel : vecModels)
    {
        SCOPED_TRACE(pModel->GetMetaType());
        for (tUInt32 ui32Index = 0; ui32Index < pModel->CountProperties(); ++ui32Index)
        {
            vexo_util::cVariant oValue;
            // Success alone is not enough: the variant starts empty and must be filled with a
            // default, so it is checked not to be empty afterwards.
            EXPECT_EQ(pModel->GetProperty(ui32Index, oValue), ERR_NOERROR);
            EXPECT_FALSE(oValue.IsEmpty());
            // The text "1" is offered to each property whatever its type, so text, number and flag
            // properties alike have to take it without an element to store it in.
            EXPECT_EQ(pModel->SetProperty(ui32Index, vexo_util::cVariant("1")), ERR_NOERROR);
        }
        // Serialize belongs to another interface than IModel, so a cast is needed. The assertion
        // guards the dereference that follows.
        const auto pSerializable = std::dynamic_pointer_cast<ISerializableModel>(pModel);
        ASSERT_NE(pSerializable, nullptr);
        EXPECT_NE(pSerializable->Serialize({}).find("\"MetaType\""), std::string::npos);
    }
    const auto pFilter = std::make_shared<cFilterModel>(nullptr);
    EXPECT_EQ(pFilter->GetInitPriority(), 0);
    EXPECT_FALSE(pFilter->GetDeactivated());
    // The list object itself has to exist even without an element; it merely reports no entries.
    EXPECT_EQ(pFilter->GetInputPins()->Count(), 0u);
}

// Covers what sets the subgraph apart: an optional project, a graph name, and a reference to a
// graph model that is kept apart from that name.
TEST(GraphSubgraphModelTest, ProjectGraphAndTheReferencedGraph)
{
    xsdgraph::Subgraph oSubgraph = cSubgraphModelHelper::CreateEmptyDataObject();
    EXPECT_FALSE(oSubgraph.getProject().present());
    EXPECT_FALSE(oSubgraph.getDeactivated().present());
    const auto pModel = std::make_shared<cSubgraphModel>(&oSubgraph);
    // Preloaded with an integer so that a text afterwards must come from the getter, even though
    // the element has no project yet.
    vexo_util::cVariant oValue(tInt32(1));
    ASSERT_EQ(pModel->GetProperty(1, oValue), ERR_NOERROR);
    EXPECT_EQ(ant::TextOf(oValue), "");
    EXPECT_EQ(pModel->GetProject(), "");
    // A write makes the optional project present in the element, just as it does for the
    // deactivated flag.
    pModel->SetProject("");
    ASSERT_TRUE(oSubgraph.getProject().present());
    EXPECT_EQ(oSubgraph.getProject().get(), "");

    // Project and graph push the later properties back: the priority is at index 3 and the flag at
    // 4, against 2 and 3 for the filter. Both are given as text and converted to 5 and true.
    ASSERT_EQ(pModel->SetProperty(3, vexo_util::cVariant("5")), ERR_NOERROR);
    EXPECT_EQ(oSubgraph.getInit_priority(), 5);
    ASSERT_EQ(pModel->SetProperty(4, vexo_util::cVariant("true")), ERR_NOERROR);
    EXPECT_TRUE(pModel->GetDeactivated());
    // Five properties make 5 the first index out of range.
    ExpectError(pModel->SetProperty(5, vexo_util::cVariant("x")), ERR_NOT_FOUND,
                "Property not found", "subgraph_model.", "SetProperty");

    EXPECT_EQ(pModel->GetReferencedGraph(), nullptr);
    {
        // Element and model of the referenced graph live only in this block, which ends the
        // reference below.
        xsdgraph::Graph oGraph = cGraphModelHelper::CreateEmptyDataObject();
        oGraph.setName("main");
        const auto pGraph = std::make_shared<cGraphModel>(&oGraph);
        pModel->SetGraph("main");
        pModel->SetReferencedGraph(pGraph);
        // Name and reference are independent: changing the name to "other" neither drops nor
        // replaces the reference to the graph called "main".
        pModel->SetGraph("other");
        EXPECT_EQ(pModel->GetGraph(), "other");
        EXPECT_EQ(pModel->GetReferencedGraph(), pGraph);
    }
    // The last owner of the graph model went with the block, so the weak reference has expired.
    EXPECT_EQ(pModel->GetReferencedGraph(), nullptr);
}

// Runs the active runner through flag, hash, serialised form, description and token, then repeats
// the description and token checks on the binding proxy.
TEST(GraphClassedObjectModelTest, DeactivatedIsABooleanAndTheTokenIsKept)
{
    xsdgraph::Active_runner oRunner = cActiveRunnerModelHelper::CreateEmptyDataObject();
    const auto pModel = std::make_shared<cActiveRunnerModel>(&oRunner);
    vexo_util::cVariant oValue;
    // Here the flag is at index 2, since there is no priority. It is absent in the new element and
    // still read as a boolean false.
    ASSERT_EQ(pModel->GetProperty(2, oValue), ERR_NOERROR);
    EXPECT_EQ(oValue.GetType(), vexo_util::cVariant(false).GetType());
    EXPECT_FALSE(oValue.GetBool());
    pModel->SetDeactivated(false);
    ASSERT_TRUE(oRunner.getDeactivated().present());
    EXPECT_FALSE(oRunner.getDeactivated().get());

    // Taken while the flag is an explicit false, so the write of true that follows is the only
    // change. A property counts towards the hash, unlike the usage token in the filter test.
    const std::size_t nHash = pModel->GetHash();
    ASSERT_EQ(pModel->SetProperty(2, vexo_util::cVariant(true)), ERR_NOERROR);
    EXPECT_TRUE(oRunner.getDeactivated().get());
    EXPECT_NE(pModel->GetHash(), nHash);
    // Name, class id and flag take 0 to 2, so 3 is refused even with a value that would convert.
    ExpectError(pModel->SetProperty(3, vexo_util::cVariant(true)), ERR_NOT_FOUND,
                "Property not found", "active_runner_model.", "SetProperty");

    pModel->SetName("r");
    pModel->SetClassId("c");
    // The fragments are searched one by one, so their order in the output does not matter. The
    // flag has to appear as a bare true, the class id as a quoted text. On failure the whole
    // output is printed.
    const std::string strJson = pModel->Serialize({});
    EXPECT_NE(strJson.find("\"active_runner\""), std::string::npos) << strJson;
    EXPECT_NE(strJson.find("\"Deactivated\": true"), std::string::npos) << strJson;
    EXPECT_NE(strJson.find("\"ClassId\": \"c\""), std::string::npos) << strJson;

    auto oDescription = cActiverunnerDescriptionModelHelper::CreateEmptyDataObject();
    const auto pDescription = std::make_shared<cActiverunnerDescriptionModel>(&oDescription);
    pModel->SetActiverunnerDescription(pDescription);
    EXPECT_EQ(pModel->GetActiverunnerDescription(), pDescription);
    const auto pToken = std::make_shared<bool>(true);
    pModel->HolderOwnShipOf(pToken);
    EXPECT_EQ(pToken.use_count(), 2);
    // The new token is a temporary, so after this statement the model alone owns it. What is
    // checked is that the earlier token was released, back to a count of 1.
    pModel->HolderOwnShipOf(std::make_shared<bool>(true));
    EXPECT_EQ(pToken.use_count(), 1);

    xsdgraph::Binding_proxy oProxy = cBindingProxyModelHelper::CreateEmptyDataObject();
    const auto pProxy = std::make_shared<cBindingProxyModel>(&oProxy);
    auto oProxyDescription = cBindingproxyDescriptionModelHelper::CreateEmptyDataObject();
    const auto pProxyDescription =
        std::make_shared<cBindingproxyDescriptionModel>(&oProxyDescription);
    pProxy->SetBindingproxyDescription(pProxyDescription);
    EXPECT_EQ(pProxy->GetBindingproxyDescription(), pProxyDescription);
    // The token can be reused because the active runner has given it up: a count of 2 can now only
    // come from the proxy.
    pProxy->HolderOwnShipOf(pToken);
    EXPECT_EQ(pToken.use_count(), 2);
    pProxy->HolderOwnShipOf(nullptr);
    EXPECT_EQ(pToken.use_count(), 1);
}

} // namespace
} // namespace test
} // namespace model
} // namespace vexo
