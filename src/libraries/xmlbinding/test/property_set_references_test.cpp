// The property-set reference creator, the property-type reference creator
// and the invalid property-set deleter over a real property file in a
// temporary directory and graph and system files built from text: which set
// an element gets ("default" package, key = object path without its first
// name), what is made when missing, which descriptions the set and its
// properties get, renaming on unlink, and which sets the deleter removes.
#include <gtest/gtest.h>

#include "graph_text_repository.h"
#include "system_test_support.h"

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

namespace xsdpd = vexo::xsd::plugindescription;

// Arguments go into the XML unescaped, so callers pass text that is already valid element content.
// The value defaults to "1" for tests that only care about name and type.
std::string Property(const std::string& strName, const std::string& strType,
                     const std::string& strValue = "1")
{
    return "<property><name>" + strName + "</name><value>" + strValue + "</value><type>" + strType +
           "</type></property>";
}

// With no properties given, the set still has an empty properties element, so a test can name a
// set without describing what it holds.
std::string Set(const std::string& strName, const std::string& strProperties = "")
{
    return "<property_set><name>" + strName + "</name><properties>" + strProperties +
           "</properties></property_set>";
}

std::string Package(const std::string& strName, const std::string& strSets)
{
    return "<property_package><name>" + strName + "</name><property_sets>" + strSets +
           "</property_sets></property_package>";
}

// Wraps ready-made package elements in a root with file version 1.0. An empty argument gives a
// valid file without any package, which is how a test starts with no "default".
std::string PropertyFile(const std::string& strPackages)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<property_file "
           "xmlns=\"vexo/xsd/properties\">"
           "<file_version><major>1</major><minor>0</minor></file_version><property_packages>" +
           strPackages + "</property_packages></property_file>\n";
}

// The second argument is the name of the graph the subgraph refers to, not graph content. A
// reference creator resolves that name later, so it has to match a graph in the same document for
// the link to succeed.
std::string Subgraph(const std::string& strName, const std::string& strGraph)
{
    return "<subgraph><name>" + strName + "</name><graph>" + strGraph +
           "</graph><init_priority>0</init_priority></subgraph>";
}

// Filters, subgraphs, sample streams and active runners arrive as finished elements and are
// inserted as they are. Ports, proxies and connections are written as empty elements.
std::string Graph(const std::string& strName, const std::string& strFilters,
                  const std::string& strSubgraphs = "", const std::string& strSampleStreams = "",
                  const std::string& strActiveRunners = "")
{
    return "<graph><name>" + strName + "</name><filters>" + strFilters + "</filters><subgraphs>" +
           strSubgraphs +
           "</subgraphs><input_data_ports/><output_data_ports/><input_interface_ports/>"
           "<output_interface_ports/><output_runner_ports/><input_runner_ports/>"
           "<streaming_in_ports/><streaming_out_ports/><sample_streams>" +
           strSampleStreams + "</sample_streams><active_runners>" + strActiveRunners +
           "</active_runners><binding_proxys/><connections/></graph>";
}

/// A component description of model TModel over its own element, whose
/// property set description describes the property "a".
template <typename TModel, typename THelper>
struct tComponentDescription
{
    // The model is built on the address of oElement, so the element must exist first and live as
    // long as the model is used.
    tComponentDescription()
        : oElement(THelper::CreateEmptyDataObject()), pModel(std::make_shared<TModel>(&oElement))
    {
        // Create() returns a handle, and the new description is reached through GetCreateObject().
        // The name "a" is what later matches the property "a" of the sets under test.
        const auto pCreated =
            pModel->GetPropertySetDescription()->GetPropertyDescriptions()->Create();
        pCreated->GetCreateObject()->SetName("a");
    }

    // Declared before pModel on purpose: members are initialized in declaration order, and
    // pModel's initializer takes this element's address.
    decltype(THelper::CreateEmptyDataObject()) oElement;
    std::shared_ptr<TModel> pModel;
};

/// A graph-object description whose property set description holds @p vecProperties (name, type).
struct tFilterDescription
{
    // Descriptions are created in the order of the vector and duplicates are kept. The list {a, a,
    // c} therefore gives indices 0, 1 and 2, and a test can tell the two "a" entries apart through
    // Described().
    explicit tFilterDescription(
        const std::vector<std::pair<std::string, std::string>>& vecProperties)
        : oElement(cGraphObjectDescriptionModelHelper::CreateEmptyDataObject()),
          pModel(std::make_shared<cGraphObjectDescriptionModel>(&oElement))
    {
        for (const auto& oProperty : vecProperties)
        {
            const auto pCreated =
                pModel->GetPropertySetDescription()->GetPropertyDescriptions()->Create();
            pCreated->GetCreateObject()->SetName(oProperty.first);
            pCreated->GetCreateObject()->SetType(oProperty.second);
        }
    }

    std::shared_ptr<IPropertyDescriptionModel> Described(tUInt nIndex) const
    {
        return pModel->GetPropertySetDescription()->GetPropertyDescriptions()->Get(nIndex);
    }

    // Must stay ahead of pModel for the same reason as in tComponentDescription: the model is
    // constructed over this element.
    xsdpd::Graph_object_description oElement;
    std::shared_ptr<cGraphObjectDescriptionModel> pModel;
};

// Shared fixture: a graph repository made in SetUp() and a property repository that each test
// fills itself, through LoadProperties() or by hand. The creator under test joins the two.
class PropertySetReferencesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The XML platform is initialized before any document is read. The graph file then offers
        // "inner" without content, and "main" with filters f1 and f2 and subgraph s, which refers
        // to "inner".
        ASSERT_EQ(ant::InitializeXmlPlatform().GetErrorCode().value, 0);
        m_pGraphs = std::make_shared<cTextGraphRepository>(GraphDocument(GraphFileBody(
            Graph("inner", "") +
                Graph("main", FilterElement("f1") + FilterElement("f2"), Subgraph("s", "inner")),
            "")));
        ASSERT_EQ(m_pGraphs->Clear(), ERR_NOERROR);
        // Taken only after Clear(). A test that replaces m_pGraphs must fetch this pointer again,
        // because GraphOf() and Filter() read the graphs through it.
        m_pFile = std::dynamic_pointer_cast<cGraphFileModel>(m_pGraphs->GetModel());
    }

    /// Loads @p strText as the property file; the creator is made afterwards.
    tVoid LoadProperties(const std::string& strText)
    {
        const std::string strPath = m_oDir.File("references.vexoproperties");
        WriteFile(strPath, strText);
        m_pProperties = std::make_shared<cPropertiesModelRepository>();
        ASSERT_EQ(m_pProperties->Load(strPath, false), ERR_NOERROR);
        // The second argument selects the mode: false accepts the elements of a graph file, true
        // accepts services of a system file.
        m_pCreator = std::make_shared<ant::cPropertySetReferenceCreator>(m_pProperties, false);
    }

    std::shared_ptr<IGraphModel> GraphOf(const std::string& strName)
    {
        return GraphNamed(*m_pFile, strName);
    }
    std::shared_ptr<IFilterModel> Filter(tUInt nIndex)
    {
        // The index is the filter's current position in "main", looked up on each call. After
        // filter 0 is removed, Filter(0) is the former second filter.
        return GraphOf("main")->GetFilters()->Get(nIndex);
    }

    std::shared_ptr<IPropertyFileModel> PropertyFileModel()
    {
        // Fetched from the repository each time instead of being cached, since a load or a clear
        // can give the repository a new root.
        return std::dynamic_pointer_cast<IPropertyFileModel>(m_pProperties->GetModel());
    }

    /// "package:set" for every set of every package, in file order.
    std::vector<std::string> Sets()
    {
        // The result has one string per package, with the names of its sets appended after blanks:
        // "default: a b" for two sets, "default:" for none. Its size() therefore counts packages,
        // not sets.
        std::vector<std::string> vecSets;
        PropertyFileModel()->GetPropertyPackages()->ForEach(
            [&](std::shared_ptr<IPropertyPackageModel>& pPackage)
            {
                vecSets.push_back(pPackage->GetName() + ":");
                return pPackage->GetPropertySets()->ForEach(
                    [&](std::shared_ptr<IPropertySetModel>& pSet)
                    {
                        // Appends to the string that the outer callback has just pushed, so the
                        // push has to come before the inner ForEach().
                        vecSets.back() += " " + pSet->GetName();
                        return tResult();
                    });
            });
        return vecSets;
    }

    // Gives the set at a position of the "default" package in file order, or null when there is no
    // such package. Tests use positions because two sets may share a name.
    std::shared_ptr<IPropertySetModel> DefaultSet(tUInt nIndex)
    {
        std::shared_ptr<IPropertyPackageModel> pDefault;
        ant::cModelUtil::Find<IPropertyPackageModel>(*PropertyFileModel()->GetPropertyPackages(),
                                                     pDefault, "default");
        return pDefault ? pDefault->GetPropertySets()->Get(nIndex) : nullptr;
    }

    // Declared first and so destroyed last, after the repositories that were loaded from files in
    // this directory.
    cTempDir m_oDir;
    std::shared_ptr<cTextGraphRepository> m_pGraphs;
    std::shared_ptr<cGraphFileModel> m_pFile;
    // The fixture has to hold this pointer: the creator does not keep the repository alive, and
    // once it is gone Link() clears references instead of finding sets.
    std::shared_ptr<cPropertiesModelRepository> m_pProperties;
    std::shared_ptr<ant::cPropertySetReferenceCreator> m_pCreator;
};

TEST_F(PropertySetReferencesTest, AMissingSetIsMadeInTheDefaultPackageMadeFirst)
{
    // The only matching key sits in package "other". A lookup that ignored packages would find it,
    // so the expected new set shows that just "default" is searched.
    LoadProperties(PropertyFile(Package("other", Set("graphs/main/filters/f1"))));
    const std::shared_ptr<IFilterModel> pFilter = Filter(0);
    EXPECT_EQ(m_pCreator->Link(pFilter), ERR_NOERROR);
    EXPECT_EQ(Sets(), (std::vector<std::string>{"other: graphs/main/filters/f1",
                                                "default: graphs/main/filters/f1"}));
    const std::shared_ptr<IPropertySetModel> pSet = DefaultSet(0);
    EXPECT_EQ(pFilter->GetBaseProperties(), pSet);
    // The link runs both ways: the filter holds the set, and the set names the filter as its
    // target. The cast only brings both sides of the comparison to the same pointer type.
    EXPECT_EQ(pSet->GetTargetModel(), std::static_pointer_cast<IContainsPropertiesModel>(pFilter));
    EXPECT_EQ(pSet->GetProperties()->Count(), 0u);

    // The set of another package is never linked; linking again makes nothing new.
    EXPECT_EQ(m_pCreator->Link(pFilter), ERR_NOERROR);
    // Two packages, "other" and "default": the second Link() did not add another "default".
    EXPECT_EQ(Sets().size(), 2u);
    std::shared_ptr<IPropertyPackageModel> pOther =
        PropertyFileModel()->GetPropertyPackages()->Get(0);
    EXPECT_EQ(pOther->GetPropertySets()->Get(0)->GetTargetModel(), nullptr);
}

TEST_F(PropertySetReferencesTest, TheLaterOfTwoSetsOfOneNameIsLinked)
{
    // Both sets have the same key and differ only in their property, x or y. Link() settles on the
    // last one in file order, here position 1.
    LoadProperties(PropertyFile(
        Package("default", Set("graphs/main/filters/f1", Property("x", "tInt32")) +
                               Set("graphs/main/filters/f1", Property("y", "tInt32")))));
    EXPECT_EQ(m_pCreator->Link(Filter(0)), ERR_NOERROR);
    EXPECT_EQ(Filter(0)->GetBaseProperties(), DefaultSet(1));
    EXPECT_EQ(Sets().size(), 1u);
}

TEST_F(PropertySetReferencesTest, TheSetAndItsPropertiesGetTheComponentsDescriptions)
{
    LoadProperties(PropertyFile(
        Package("default",
                Set("graphs/main/filters/f1", Property("a", "cString") + Property("b", "cString")) +
                    Set("graphs/main/filters/f2", Property("a", "cString")))));
    // Traced for property "a": positions 0 (tFloat64) and 1 (tInt32) both match by name, the later
    // one wins, and the type creator then turns cString into tInt32. Property "b" matches nothing
    // and gets no description.
    tFilterDescription oDescription({{"a", "tFloat64"}, {"a", "tInt32"}, {"c", "tBool"}});
    Filter(0)->SetFilterDescription(oDescription.pModel);
    EXPECT_EQ(m_pCreator->Link(Filter(0)), ERR_NOERROR);
    // Read back from the filter rather than by position, so the checks below apply to the set that
    // Link() attached.
    const std::shared_ptr<IPropertySetModel> pSet = Filter(0)->GetBaseProperties();
    ASSERT_NE(pSet, nullptr);
    EXPECT_EQ(pSet->GetPropertySetDescription(), oDescription.pModel->GetPropertySetDescription());
    const std::shared_ptr<IPropertyModel> pA = pSet->GetProperties()->Get(0);
    const std::shared_ptr<IPropertyModel> pB = pSet->GetProperties()->Get(1);
    EXPECT_EQ(pA->GetPropertyDescription(), oDescription.Described(1)); // the last of its name
    EXPECT_EQ(pB->GetPropertyDescription(), nullptr);

    // The type creator copies the description's type, whatever the property had.
    lucky::cPropertyTypeReferenceCreator oTypes;
    EXPECT_TRUE(oTypes.Support(pA));
    EXPECT_FALSE(oTypes.Support(pSet));
    EXPECT_EQ(oTypes.Link(pA), ERR_NOERROR);
    // A property without a description is not an error, and its type stays cString.
    EXPECT_EQ(oTypes.Link(pB), ERR_NOERROR);
    // Unlinking comes before the type is checked, which shows that the copied type is not taken
    // back.
    EXPECT_EQ(oTypes.Unlink(pA), ERR_NOERROR);
    EXPECT_EQ(pA->GetType(), "tInt32");
    EXPECT_EQ(pB->GetType(), "cString");

    // A filter without a description leaves its set's description as it was.
    const std::shared_ptr<IPropertySetModel> pSecond = DefaultSet(1);
    // Given by hand, so that a Link() which wrote null for a filter without a description would be
    // noticed.
    pSecond->SetPropertySetDescription(oDescription.pModel->GetPropertySetDescription());
    EXPECT_EQ(m_pCreator->Link(Filter(1)), ERR_NOERROR);
    EXPECT_EQ(Filter(1)->GetBaseProperties(), pSecond);
    EXPECT_EQ(pSecond->GetPropertySetDescription(),
              oDescription.pModel->GetPropertySetDescription());
    // The name "a" would match the set's description, yet the property gets none: properties are
    // matched only when the element itself brings a description.
    EXPECT_EQ(pSecond->GetProperties()->Get(0)->GetPropertyDescription(), nullptr);
}

TEST_F(PropertySetReferencesTest, EveryKindOfComponentTakesItsOwnDescription)
{
    // The fixture's graphs have neither a sample stream nor an active runner, so this test builds
    // its own document and then refreshes m_pFile.
    m_pGraphs = std::make_shared<cTextGraphRepository>(GraphDocument(
        GraphFileBody(Graph("main", "", "",
                            "<sample_stream><name>ss</name><class_id>c</class_id></sample_stream>",
                            "<active_runner><name>ar</name><class_id>c</class_id></active_runner>"),
                      "")));
    ASSERT_EQ(m_pGraphs->Clear(), ERR_NOERROR);
    m_pFile = std::dynamic_pointer_cast<cGraphFileModel>(m_pGraphs->GetModel());
    // The keys name the element's list as well as the element, as in
    // "graphs/main/sample_streams/ss", so equal names in different lists do not collide.
    LoadProperties(PropertyFile(
        Package("default", Set("graphs/main/sample_streams/ss", Property("a", "tInt32")) +
                               Set("graphs/main/active_runners/ar", Property("a", "tInt32")))));
    // These objects own the elements under the description models, so they stay in scope for the
    // whole test.
    tComponentDescription<cSamplestreamDescriptionModel, cSamplestreamDescriptionModelHelper>
        oStream;
    tComponentDescription<cActiverunnerDescriptionModel, cActiverunnerDescriptionModelHelper>
        oRunner;
    const std::shared_ptr<ISampleStreamModel> pStream = GraphOf("main")->GetSampleStreams()->Get(0);
    const std::shared_ptr<IActiveRunnerModel> pRunner = GraphOf("main")->GetActiveRunners()->Get(0);
    pStream->SetSamplestreamDescription(oStream.pModel);
    pRunner->SetActiverunnerDescription(oRunner.pModel);
    struct tCase
    {
        const tChar* strKind;
        std::shared_ptr<IModel> pElement;
        std::shared_ptr<IPropertySetDescriptionModel> pExpected;
    };
    for (const tCase& sCase : std::vector<tCase>{
             {"sample stream", pStream, oStream.pModel->GetPropertySetDescription()},
             {"active runner", pRunner, oRunner.pModel->GetPropertySetDescription()}})
    {
        SCOPED_TRACE(sCase.strKind);
        EXPECT_EQ(m_pCreator->Link(sCase.pElement), ERR_NOERROR);
        // The table stores plain IModel pointers to cover both kinds, so the cast is needed to
        // reach the attached set.
        const std::shared_ptr<IPropertySetModel> pSet =
            std::dynamic_pointer_cast<IContainsPropertiesModel>(sCase.pElement)
                ->GetBaseProperties();
        ASSERT_NE(pSet, nullptr);
        EXPECT_EQ(pSet->GetPropertySetDescription(), sCase.pExpected);
        // Each set has one property and each description one entry, both named "a", so position 0
        // on both sides is the expected pair.
        EXPECT_EQ(pSet->GetProperties()->Get(0)->GetPropertyDescription(),
                  sCase.pExpected->GetPropertyDescriptions()->Get(0));
    }
    // Still one package: both elements were served from the "default" that the file brought along.
    EXPECT_EQ(Sets().size(), 1u);
}

TEST_F(PropertySetReferencesTest, ALinkedSubgraphTakesItsGraphsPropertiesAsDescription)
{
    // Property p is tInt32 with value 5 in the graph's own set and cString in the subgraph's set.
    // The differing types show which side wins after linking.
    LoadProperties(PropertyFile(
        Package("default", Set("graphs/inner", Property("p", "tInt32", "5")) +
                               Set("graphs/main/subgraphs/s", Property("p", "cString")))));
    ant::cReferenceManager oManager;
    // The subgraph creator is listed ahead of the property-set creator, because the description of
    // a subgraph's set comes from the graph that the subgraph refers to.
    oManager.AddRepository(m_pGraphs,
                           {std::make_shared<ant::cSubgraphReferenceCreator>(), m_pCreator}, {});
    // The type creator belongs to the property repository, as it works on properties, not on graph
    // elements. It can only copy a type once the property has its description.
    oManager.AddRepository(m_pProperties,
                           {std::make_shared<lucky::cPropertyTypeReferenceCreator>()}, {});
    // The two sets from the file keep their places and missing ones are appended as the walk
    // reaches their elements: f1, f2, and "main" last, after its own children.
    EXPECT_EQ(oManager.LinkAll(), ERR_NOERROR);

    const std::shared_ptr<ISubgraphModel> pSubgraph = GraphOf("main")->GetSubgraphs()->Get(0);
    const std::shared_ptr<IPropertySetModel> pSet = pSubgraph->GetBaseProperties();
    ASSERT_NE(pSet, nullptr);
    EXPECT_EQ(pSet->GetName(), "graphs/main/subgraphs/s");
    const std::shared_ptr<IPropertySetDescriptionModel> pDescription =
        pSet->GetPropertySetDescription();
    ASSERT_NE(pDescription, nullptr);
    EXPECT_EQ(pDescription->GetObjectName(), "PropertySetDescription");
    ASSERT_EQ(pDescription->GetPropertyDescriptions()->Count(), 1u);
    // The description's value is 5, the value p has in the set of graph "inner": a graph's
    // property values serve as the described values for subgraphs that use it.
    EXPECT_EQ(pDescription->GetPropertyDescriptions()->Get(0)->GetValue(), "5");
    const std::shared_ptr<IPropertyModel> pP = pSet->GetProperties()->Get(0);
    EXPECT_EQ(pP->GetPropertyDescription(), pDescription->GetPropertyDescriptions()->Get(0));
    // The path of the type is inner's p, then the description made from it, then the subgraph's p,
    // whose cString is overwritten.
    EXPECT_EQ(pP->GetType(), "tInt32");

    // Every element that carries properties got a set: the graphs, both
    // filters and the subgraph, in walk order.
    EXPECT_EQ(Sets(), (std::vector<std::string>{
                          "default: graphs/inner graphs/main/subgraphs/s graphs/main/filters/f1 "
                          "graphs/main/filters/f2 graphs/main"}));

    // An unlinked subgraph leaves its set's description as it was.
    pSubgraph->SetReferencedGraph(nullptr);
    // The name is changed too, so it no longer resolves either. Link() is called on the
    // property-set creator alone, which means no subgraph creator runs to restore the reference.
    pSubgraph->SetGraph("missing");
    EXPECT_EQ(m_pCreator->Link(pSubgraph), ERR_NOERROR);
    EXPECT_EQ(pSet->GetPropertySetDescription(), pDescription);
}

TEST_F(PropertySetReferencesTest, UnlinkRenamesTheSetAfterTheElementsNewPath)
{
    LoadProperties(
        PropertyFile(Package("default", Set("graphs/main/filters/f1", Property("a", "tInt32")))));
    const std::shared_ptr<IFilterModel> pFilter = Filter(0);
    EXPECT_EQ(m_pCreator->Link(pFilter), ERR_NOERROR);
    const std::shared_ptr<IPropertySetModel> pSet = pFilter->GetBaseProperties();
    // The rename happens between Link() and Unlink(). Unlink() builds the key from the element's
    // path at that moment, so f1's set becomes ".../filters/renamed" and keeps its properties.
    pFilter->SetName("renamed");
    EXPECT_EQ(m_pCreator->Unlink(pFilter), ERR_NOERROR);
    EXPECT_EQ(pSet->GetName(), "graphs/main/filters/renamed");
    // Dropping the reference forces the next Link() to look the set up by key. Getting the same
    // object back shows that the lookup knows the new name; otherwise a second, empty set would
    // appear.
    pFilter->SetBaseProperties(nullptr);
    EXPECT_EQ(m_pCreator->Link(pFilter), ERR_NOERROR);
    EXPECT_EQ(pFilter->GetBaseProperties(), pSet);
    EXPECT_EQ(Sets(), (std::vector<std::string>{"default: graphs/main/filters/renamed"}));

    // An element without a set, or no carrier at all: nothing changes.
    EXPECT_EQ(m_pCreator->Unlink(Filter(1)), ERR_NOERROR);
    EXPECT_EQ(m_pCreator->Unlink(m_pFile), ERR_NOERROR);
    // The graph file carries no properties, so both calls succeed without effect.
    EXPECT_EQ(m_pCreator->Link(m_pFile), ERR_NOERROR);
    EXPECT_EQ(Sets(), (std::vector<std::string>{"default: graphs/main/filters/renamed"}));
}

TEST_F(PropertySetReferencesTest, TwoElementsThatSwapNamesKeepTheirSets)
{
    // The values 1 and 2 mark which set is which, since the names trade places.
    LoadProperties(PropertyFile(Package("default", Set("graphs/main/filters/f1", Property("a", "tInt32", "1")) +
                                                       Set("graphs/main/filters/f2", Property("a", "tInt32", "2")))));
    ant::cReferenceManager oManager;
    oManager.AddRepository(m_pGraphs, {m_pCreator}, {});
    ASSERT_EQ(oManager.LinkAll(), ERR_NOERROR);
    const std::shared_ptr<IPropertySetModel> pFirst = Filter(0)->GetBaseProperties();
    const std::shared_ptr<IPropertySetModel> pSecond = Filter(1)->GetBaseProperties();
    Filter(0)->SetName("f2");
    Filter(1)->SetName("f1");
    // While this runs, both sets are briefly named f2: the first filter's set takes the new name
    // before the second filter's set gives it up. The lookup has to survive that overlap for the
    // next LinkAll() to find both.
    ASSERT_EQ(oManager.UnlinkAll(), ERR_NOERROR);
    ASSERT_EQ(oManager.LinkAll(), ERR_NOERROR);
    // Each filter keeps its own set and values; no set is made empty in between.
    EXPECT_EQ(Filter(0)->GetBaseProperties(), pFirst);
    EXPECT_EQ(Filter(1)->GetBaseProperties(), pSecond);
    EXPECT_EQ(pFirst->GetName(), "graphs/main/filters/f2");
    EXPECT_EQ(pFirst->GetProperties()->Get(0)->GetValue(), "1");
    // Only the names change; the sets stay at their positions in the package.
    EXPECT_EQ(DefaultSet(0), pFirst);
    EXPECT_EQ(DefaultSet(1), pSecond);
    EXPECT_EQ(Sets().size(), 1u);
    EXPECT_EQ(Sets()[0].find("graphs/main/filters/f1 graphs/main/filters/f2 graphs/main/filters"), std::string::npos);
}

TEST_F(PropertySetReferencesTest, EachModeSupportsItsOwnCarriers)
{
    // The file has no package at all, so the "default" seen at the end was made by the creators.
    LoadProperties(PropertyFile(""));
    const std::string strSystem = m_oDir.File("references.vexosystem");
    const std::shared_ptr<cSystemModelRepository> pSystem =
        LoadSystem(strSystem, SystemDocument(SystemBody(ServiceElement("vexo.clock", "clock"))));
    const std::shared_ptr<IModel> pService = RootOf(pSystem)->GetServices()->Get(0);
    // A second creator over the same property repository, in system mode, to compare both modes on
    // the same models.
    ant::cPropertySetReferenceCreator oServices(m_pProperties, true);
    struct tCase
    {
        const tChar* strModel;
        std::shared_ptr<IModel> pModel;
        tBool bGraphMode;
        tBool bSystemMode;
    };
    // A service is accepted only in system mode, and filters, graphs and subgraphs only in graph
    // mode. The graph file and a null pointer are refused by both, so Support() must cope with
    // null.
    const std::vector<tCase> vecCases = {
        {"service", pService, false, true},
        {"filter", Filter(0), true, false},
        {"graph", GraphOf("main"), true, false},
        {"subgraph", GraphOf("main")->GetSubgraphs()->Get(0), true, false},
        {"graph file", m_pFile, false, false},
        {"nothing", nullptr, false, false},
    };
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strModel);
        EXPECT_EQ(m_pCreator->Support(sCase.pModel), sCase.bGraphMode);
        EXPECT_EQ(oServices.Support(sCase.pModel), sCase.bSystemMode);
    }

    EXPECT_EQ(oServices.Link(pService), ERR_NOERROR);
    // The key of a service follows the same rule as in graphs: the path without its first name,
    // giving "services/clock".
    EXPECT_EQ(Sets(), (std::vector<std::string>{"default: services/clock"}));
}

TEST_F(PropertySetReferencesTest, WithoutAPropertyFileTheReferenceIsCleared)
{
    LoadProperties(PropertyFile(Package("default", Set("graphs/main/filters/f1"))));
    const std::shared_ptr<IPropertySetModel> pSet = DefaultSet(0);
    const std::shared_ptr<IFilterModel> pFilter = Filter(0);

    // A repository without a root: no set, the reference is cleared.
    auto pEmpty = std::make_shared<cPropertiesModelRepository>();
    ant::cPropertySetReferenceCreator oUnloaded(pEmpty, false);
    // The filter gets a real set first, so that null afterwards can only come from Link() clearing
    // the reference.
    pFilter->SetBaseProperties(pSet);
    EXPECT_EQ(oUnloaded.Link(pFilter), ERR_NOERROR);
    EXPECT_EQ(pFilter->GetBaseProperties(), nullptr);
    // The active package is handed out as a weak reference, so a creator without a property file
    // reports it as expired.
    EXPECT_TRUE(oUnloaded.GetActivePackage().expired());

    // The repository has gone.
    pFilter->SetBaseProperties(pSet);
    // This drops the last owner on the test's side. The creator holds no ownership, so the
    // following Link() runs without any repository and still succeeds.
    pEmpty.reset();
    EXPECT_EQ(oUnloaded.Link(pFilter), ERR_NOERROR);
    EXPECT_EQ(pFilter->GetBaseProperties(), nullptr);
}

TEST_F(PropertySetReferencesTest, TheTableFollowsTheRepositorysLoads)
{
    const std::string strPath = m_oDir.File("reloads.vexoproperties");
    WriteFile(strPath, PropertyFile(Package(
                           "default", Set("graphs/main/filters/f1", Property("a", "tInt32")))));
    m_pProperties = std::make_shared<cPropertiesModelRepository>();
    // Made before the file is loaded, the reverse of LoadProperties(). Finding f1's set afterwards
    // requires the creator to take up a load that happens after its construction.
    m_pCreator = std::make_shared<ant::cPropertySetReferenceCreator>(m_pProperties, false);
    ASSERT_EQ(m_pProperties->Load(strPath, false), ERR_NOERROR);
    EXPECT_EQ(m_pCreator->Link(Filter(0)), ERR_NOERROR);
    EXPECT_EQ(Filter(0)->GetBaseProperties(), DefaultSet(0));
    EXPECT_EQ(Sets().size(), 1u);

    // Cleared: the new file's "default" is made at once; the old set is gone.
    ASSERT_EQ(m_pProperties->Clear(), ERR_NOERROR);
    EXPECT_EQ(Sets(), (std::vector<std::string>{"default:"}));
    // The filter was linked to a set of the old file. Link() must not reuse that one or its old
    // key, and makes a new set in the new "default".
    EXPECT_EQ(m_pCreator->Link(Filter(0)), ERR_NOERROR);
    EXPECT_EQ(Sets(), (std::vector<std::string>{"default: graphs/main/filters/f1"}));
}

TEST_F(PropertySetReferencesTest, TheDeleterRemovesOnlyTheSetsWithoutElement)
{
    // The two f2 sets share a key and only the later has a property, which makes it possible to
    // tell by content which of them survives.
    LoadProperties(PropertyFile(Package("default", Set("graphs/main/filters/f1") +
                                                       Set("graphs/main/filters/f2") +
                                                       Set("graphs/main/filters/f2", Property("kept", "tInt32")))));
    ant::cReferenceManager oManager;
    oManager.AddRepository(m_pGraphs, {m_pCreator}, {});
    // The deleter is registered with the property repository because the sets it removes live
    // there, while the creator walks the graph elements.
    oManager.AddRepository(m_pProperties, {},
                           {std::make_shared<ant::cInvalidPropertySetDeleter>()});
    // Linking has to come before deleting: a set loaded from a file has no target until its
    // element is linked, and the target is what separates used sets from leftovers.
    EXPECT_EQ(oManager.LinkAll(), ERR_NOERROR);
    EXPECT_EQ(Filter(1)->GetBaseProperties(), DefaultSet(2));
    EXPECT_EQ(oManager.DeleteAllInvalidModels(), ERR_NOERROR);
    // The earlier f2 had no element and went; the linked f2 stays.
    EXPECT_EQ(Sets(), (std::vector<std::string>{"default: graphs/main/filters/f1 graphs/main/filters/f2 "
                                                "graphs/inner graphs/main/subgraphs/s graphs/main"}));
    // The linked set moved from position 2 to 1 when the earlier f2 was removed, but it is still
    // the same object the filter refers to.
    EXPECT_EQ(Filter(1)->GetBaseProperties(), DefaultSet(1));
    // Saved and loaded into a separate repository, to show that the file also holds the f2 set
    // with property "kept" and not its empty namesake.
    ASSERT_EQ(m_pProperties->Save(m_oDir.File("references.vexoproperties")), ERR_NOERROR);
    {
        auto pSaved = std::make_shared<cPropertiesModelRepository>();
        ASSERT_EQ(pSaved->Load(m_oDir.File("references.vexoproperties"), false), ERR_NOERROR);
        const auto pFile = std::dynamic_pointer_cast<IPropertyFileModel>(pSaved->GetModel());
        const std::shared_ptr<IPropertySetModel> pSet =
            pFile->GetPropertyPackages()->Get(0)->GetPropertySets()->Get(1);
        EXPECT_EQ(pSet->GetName(), "graphs/main/filters/f2");
        ASSERT_EQ(pSet->GetProperties()->Count(), 1u);
        EXPECT_EQ(pSet->GetProperties()->Get(0)->GetName(), "kept");
    }

    // A deleted filter's set goes; the others stay.
    {
        // The inner block ends the test's own reference to the filter before the deleter runs, so
        // that this pointer does not keep the removed filter alive.
        std::shared_ptr<IFilterModel> pFirst = Filter(0);
        ASSERT_TRUE(GraphOf("main")->GetFilters()->Remove(pFirst));
    }
    EXPECT_EQ(oManager.DeleteAllInvalidModels(), ERR_NOERROR);
    EXPECT_EQ(Sets(), (std::vector<std::string>{
                          "default: graphs/main/filters/f2 graphs/inner graphs/main/subgraphs/s graphs/main"}));

    // Used directly, without a manager. Set 0 is now the one linked to f2 and is kept for its
    // element; the graph file is not a model the deleter supports, and KeepModel() answers true
    // for it.
    ant::cInvalidPropertySetDeleter oDeleter;
    EXPECT_TRUE(oDeleter.Support(DefaultSet(0)));
    EXPECT_FALSE(oDeleter.Support(m_pFile));
    EXPECT_TRUE(oDeleter.KeepModel(m_pFile));
    EXPECT_TRUE(oDeleter.KeepModel(DefaultSet(0)));
}

} // namespace
} // namespace test
} // namespace model
} // namespace vexo
