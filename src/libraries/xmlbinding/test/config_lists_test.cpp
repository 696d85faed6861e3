// The nine child lists of the session, remote-connection, layout and
// property files over loaded documents: names, owners, child order, the
// default entries and fix-ups, removal (the given model only), Add copies,
// registration on release, and models held after swap, removal and clear.
#include "config_test_support.h"

#include <algorithm>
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

// Checks the lists in two ways. ListCases() gives a table whose rows open a document afresh and
// state the names expected in it, and the first three tests run the same steps over every row
// through the untyped list interface. The later tests use the typed interfaces of layout and
// property documents for what the table cannot express: written text, events, models held past
// their element's life, and refused documents. Layout documents come from the text below, written
// to the fixture's directory; the rest are read from the examples directory or start empty.
const std::string g_strExamples = VEXO_EXAMPLE_FORMATS;

// The two layout sets differ on purpose-relevant points: s1 has its own connection layout with
// values unlike the defaults, while s2 has none and puts selected before name. Package p2 has
// empty lists and an explicit hide_pin_names of false. Tests below rely on these differences and
// on the positions p1 = 0 and p2 = 1.
const std::string g_strLayout = Document(
    "layout_file", "vexo/xsd/layout",
    "<file_version><major>1</major><minor>0</minor></file_version><layout_packages>"
    "<layout_package><name>p1</name><layout_sets>"
    "<layout_set><name>s1</name><boundary><x>1</x><y>2</y><width>30</width><height>40</height>"
    "</boundary><selected>true</selected><connection_layout><name>c1</name>"
    "<centerLineIsManual>true</centerLineIsManual><centerLineAbsX>-12</centerLineAbsX>"
    "<centerLineAbsY>3</centerLineAbsY><centerLineStraight>false</centerLineStraight>"
    "</connection_layout></layout_set>"
    "<layout_set><selected>false</selected><name>s2</name><boundary><x>0</x><y>0</y>"
    "<width>1</width><height>1</height></boundary></layout_set>"
    "</layout_sets><graph_additionals><graph_additional><name>Main</name><notices>"
    "<notice><name>n1</name><text>first</text></notice>"
    "<notice><name>n2</name><text>second</text></notice></notices></graph_additional>"
    "</graph_additionals></layout_package>"
    "<layout_package><name>p2</name><layout_sets/><graph_additionals/><hide_pin_names>false"
    "</hide_pin_names></layout_package></layout_packages>");

/// One list of a loaded document, with the repository that holds it.
struct tOpenList
{
    // The tests reach the repository from a list through a pointer they must lock, so this member
    // is what keeps it alive while the list is in use.
    std::shared_ptr<ant::cBaseModelRepository> pRepository;
    std::shared_ptr<ant::IModelEventObjectList> pList;
};

// One row of the table: how to open a list and what a freshly opened one must show.
struct tListCase
{
    // Object name of the list itself; it also labels the failure trace and forms the name of the
    // file saved for the row.
    const char* strList;
    // Loads a new document on each call, so calling it twice gives two lists in separate
    // repositories.
    std::function<tOpenList(const cTempDir&)> fnOpen;
    // Object name of the list's parent. It comes from the document where the parent has a name, as
    // with "p1", and is a fixed word otherwise, as with "LayoutFile".
    std::string strOwner;
    // Object names of the entries in document order; the Add test needs at least one.
    std::vector<std::string> vecEntries;
    std::string strCreated; ///< the object name of a new entry
    // Names under which the parent lists its direct children, this list included. For single
    // children they differ from the object name: a layout file lists "file_version", yet that
    // model calls itself "FileVersionConfigLayout".
    std::vector<std::string> vecOwnerChildren;
};

// Goes through a real file because LoadInto reads from a path. A second call with the same name
// overwrites the file, while a repository loaded earlier keeps its own tree.
template <typename TRepository>
std::shared_ptr<TRepository> Loaded(const cTempDir& oDir, const std::string& strName,
                                    const std::string& strText)
{
    WriteFile(oDir.File(strName), strText);
    return LoadInto<TRepository>(oDir.File(strName));
}

// Picks by position, so it yields p1 just as long as the packages have not been swapped or
// removed.
std::shared_ptr<ILayoutPackageModel> FirstPackage(const std::shared_ptr<cLayoutModelRepository>& pRepository)
{
    return RootAs<ILayoutFileModel>(pRepository)->GetLayoutPackages()->Get(0);
}

// Picks by position and not by name, so it still gives the example's own package after a test
// appends a second one called "default".
std::shared_ptr<IPropertyPackageModel> DefaultPackage(const std::shared_ptr<cPropertiesModelRepository>& pRepository)
{
    return RootAs<IPropertyFileModel>(pRepository)->GetPropertyPackages()->Get(0);
}

// Builds the rows without loading anything; a document is read when a test calls fnOpen.
std::vector<tListCase> ListCases()
{
    // The rows outlive this call, so their functions capture this helper by copy. A capture by
    // reference would dangle by the time a test opens the list.
    const auto Layout = [](const cTempDir& oDir)
    { return Loaded<cLayoutModelRepository>(oDir, "l.vexoconfiglayout", g_strLayout); };
    return {
        {"layout_packages",
         [=](const cTempDir& oDir) -> tOpenList
         {
             auto pRepository = Layout(oDir);
             return {pRepository, RootAs<ILayoutFileModel>(pRepository)->GetLayoutPackages()};
         },
         "LayoutFile", {"p1", "p2"}, "Unnamed_LayoutPackage", {"file_version", "layout_packages"}},
        {"layout_sets",
         [=](const cTempDir& oDir) -> tOpenList
         {
             auto pRepository = Layout(oDir);
             return {pRepository, FirstPackage(pRepository)->GetLayoutSets()};
         },
         "p1", {"s1", "s2"}, "Unnamed_LayoutSet", {"layout_sets", "graph_additionals"}},
        {"graph_additionals",
         [=](const cTempDir& oDir) -> tOpenList
         {
             auto pRepository = Layout(oDir);
             return {pRepository, FirstPackage(pRepository)->GetGraphAdditionals()};
         },
         "p1", {"Main"}, "Unnamed_GraphAdditional", {"layout_sets", "graph_additionals"}},
        {"notices",
         [=](const cTempDir& oDir) -> tOpenList
         {
             auto pRepository = Layout(oDir);
             // The list sits two levels below the package, so its owner is the graph additional
             // "Main" and not p1.
             return {pRepository, FirstPackage(pRepository)->GetGraphAdditionals()->Get(0)->GetNotices()};
         },
         "Main", {"n1", "n2"}, "Unnamed_Notice", {"notices"}},
        {"includes",
         [](const cTempDir&) -> tOpenList
         {
             // Examples are read in place, which leaves the directory argument unused here. The
             // tests save to the fixture's directory, so the examples stay unchanged.
             auto pRepository = LoadInto<cSessionModelRepository>(g_strExamples + "/demo.vexosession");
             return {pRepository, RootAs<ISessionModel>(pRepository)->GetIncludes()};
         },
         "Demo session", {"included"}, "Unnamed_SessionInclude",
         {"file_version", "vexosystem", "vexograph", "includes"}},
        {"session_remote_connections",
         [](const cTempDir&) -> tOpenList
         {
             // In this row a new entry has the same fixed name as the list's owner, with no
             // "Unnamed_" in front.
             auto pRepository = LoadInto<cRemoteModelRepository>(g_strExamples + "/remote_connections.xml");
             return {pRepository, RootAs<IRemoteModel>(pRepository)->GetSessionRemoteConnections()};
         },
         "SessionRemoteConnection", {"bench", "vehicle"}, "SessionRemoteConnection",
         {"session_remote_connections"}},
        {"property_packages",
         [](const cTempDir&) -> tOpenList
         {
             auto pRepository = LoadInto<cPropertiesModelRepository>(g_strExamples + "/demo.vexoproperties");
             return {pRepository, RootAs<IPropertyFileModel>(pRepository)->GetPropertyPackages()};
         },
         "PropertyFile", {"default"}, "Unnamed_PropertyPackage", {"file_version", "property_packages"}},
        {"property_sets",
         [](const cTempDir&) -> tOpenList
         {
             auto pRepository = LoadInto<cPropertiesModelRepository>(g_strExamples + "/demo.vexoproperties");
             return {pRepository, DefaultPackage(pRepository)->GetPropertySets()};
         },
         "default", {"services/clock", "graphs/Main/filters/demo_filter", "graphs/Main"},
         "Unnamed_PropertySet", {"property_sets"}},
        {"properties",
         [](const cTempDir&) -> tOpenList
         {
             auto pRepository = LoadInto<cPropertiesModelRepository>(g_strExamples + "/demo.vexoproperties");
             // Index 1 is the set "graphs/Main/filters/demo_filter", hence the owner expected
             // below. Its second property, "gain", has a link, which later tests use.
             return {pRepository, DefaultPackage(pRepository)->GetPropertySets()->Get(1)->GetProperties()};
         },
         "graphs/Main/filters/demo_filter", {"data_path", "gain", "enabled"}, "Unnamed_Property",
         {"properties"}},
    };
}

// Collects object names, so an entry with an empty name appears under its fallback, for example
// "Unnamed_Property". The callback returns a default result to let the walk go on to the last
// entry.
std::vector<std::string> EntryNames(ant::IModelEventObjectList& oList)
{
    std::vector<std::string> vecNames;
    oList.ForEachModel(
        [&](const std::shared_ptr<IModel>& pEntry)
        {
            vecNames.push_back(pEntry->GetObjectName());
            return tResult();
        });
    return vecNames;
}

// The XML setup runs before the body of each test, ahead of the first load or Clear().
class ConfigListsTest : public ::testing::Test
{
protected:
    void SetUp() override { InitXml(); }

    cTempDir m_oDir;
};

// Checks the links in both directions, from the list up to its owner and repository and down to
// its entries.
TEST_F(ConfigListsTest, ListsMirrorTheirDocument)
{
    for (const tListCase& sCase : ListCases())
    {
        SCOPED_TRACE(sCase.strList);
        const tOpenList sOpen = sCase.fnOpen(m_oDir);
        // A failed ASSERT leaves the whole test and not just this row; going on would dereference
        // a null list.
        ASSERT_TRUE(sOpen.pList);
        EXPECT_EQ(sOpen.pList->GetObjectName(), sCase.strList);
        ASSERT_NE(sOpen.pList->GetParent(), nullptr);
        EXPECT_EQ(sOpen.pList->GetParent()->GetObjectName(), sCase.strOwner);
        EXPECT_EQ(ChildrenOf(*sOpen.pList->GetParent(), false), sCase.vecOwnerChildren);
        EXPECT_EQ(sOpen.pList->GetRepository().lock(), sOpen.pRepository);
        // A list reports no element even when it is bound, so null data marks an unbound entry but
        // says nothing about a list.
        EXPECT_EQ(sOpen.pList->GetData(), nullptr);
        EXPECT_EQ(EntryNames(*sOpen.pList), sCase.vecEntries);
        for (tUInt ui32Index = 0; ui32Index < sOpen.pList->Count(); ++ui32Index)
        {
            // The cast brings both sides to the same base class, so the comparison is one of
            // addresses within the same object.
            EXPECT_EQ(sOpen.pList->GetModel(ui32Index)->GetParent(),
                      static_cast<IModel*>(sOpen.pList.get()));
        }
        // Count() is the first index past the end. For p1 and p2 that is 2, and the list answers
        // with an empty pointer.
        EXPECT_FALSE(sOpen.pList->GetModel(sOpen.pList->Count()));
    }
}

/// Two entries created and never renamed share their object name; removing
/// one by model removes that one only, and the document keeps the other.
TEST_F(ConfigListsTest, CreatedEntriesAreRegisteredOnReleaseAndRemovedOneByOne)
{
    for (const tListCase& sCase : ListCases())
    {
        SCOPED_TRACE(sCase.strList);
        const tOpenList sOpen = sCase.fnOpen(m_oDir);
        // The sink is attached before the first creation, so it sees the registrations of the new
        // entry and of its children.
        auto pSink = std::make_shared<cRegistrationSink>();
        sOpen.pRepository->RegisterEventSink(pSink);
        const tUInt ui32Before = sOpen.pList->Count();

        // The entry joins the list at once, at the end, but its registration waits until the
        // creation result is released. This gives the caller time to fill in the entry before
        // others hear of it. With two entries before, the new one is at index 2 and the count is
        // 3.
        std::shared_ptr<ant::IModelCreationResult> pResult = sOpen.pList->CreateModel();
        ASSERT_TRUE(pResult);
        std::shared_ptr<IModel> pFirst = pResult->GetCreateModel();
        EXPECT_EQ(pFirst->GetObjectName(), sCase.strCreated);
        EXPECT_EQ(sOpen.pList->Count(), ui32Before + 1);
        EXPECT_EQ(sOpen.pList->GetModel(ui32Before), pFirst);
        // Single children of the new entry register when they are made.
        const auto fnRegistered = [&]()
        {
            return std::count(pSink->m_vecRegistered.begin(), pSink->m_vecRegistered.end(),
                              pFirst.get());
        };
        // Still zero although the list already holds the entry, which shows that insertion and
        // registration are separate steps.
        EXPECT_EQ(fnRegistered(), 0);
        // Drops the last reference to the creation result, and that release is what registers the
        // entry.
        pResult.reset();
        EXPECT_EQ(fnRegistered(), 1);
        // The entry comes last, after children that registered while it was being made.
        EXPECT_EQ(pSink->m_vecRegistered.back(), pFirst.get());
        EXPECT_EQ(pFirst->GetRepository().lock(), sOpen.pRepository);

        // Here the creation result is a temporary that dies at the end of the statement, so the
        // second entry is registered immediately.
        std::shared_ptr<IModel> pSecond = sOpen.pList->CreateModel()->GetCreateModel();
        EXPECT_EQ(pSecond->GetObjectName(), pFirst->GetObjectName());
        EXPECT_TRUE(sOpen.pList->RemoveModel(pFirst));
        EXPECT_EQ(sOpen.pList->Count(), ui32Before + 1);
        // With two entries before, the new ones stood at 2 and 3. Removing the first moves the
        // second to 2 and leaves a count of 3.
        EXPECT_EQ(sOpen.pList->GetModel(ui32Before), pSecond);
        // A removed model stays usable for its holder but loses its element, while its twin of the
        // same name keeps its own.
        EXPECT_EQ(pFirst->GetData(), nullptr);
        EXPECT_NE(pSecond->GetData(), nullptr);

        // Saving and loading again shows that a document holding an entry with default values
        // still reads. The load replaces the document under sOpen.pList, so it comes after the
        // last use of that list.
        const std::string strSaved = m_oDir.File(std::string(sCase.strList) + ".saved");
        ASSERT_FALSE(sOpen.pRepository->Save(strSaved).IsFailed());
        ASSERT_FALSE(sOpen.pRepository->Load(strSaved, false).IsFailed());
        sOpen.pRepository->UnregisterEventSink(pSink);
    }
}

// Covers an entry whose owner is in another repository: the target gets its own element and the
// source is left as it was.
TEST_F(ConfigListsTest, AddAppendsACopyOfAnotherListsEntry)
{
    for (const tListCase& sCase : ListCases())
    {
        SCOPED_TRACE(sCase.strList);
        const tOpenList sTarget = sCase.fnOpen(m_oDir);
        const tOpenList sSource = sCase.fnOpen(m_oDir);
        const std::shared_ptr<IModel> pGiven = sSource.pList->GetModel(0);
        // Both lists come from the same document, so this one count serves for the target and,
        // further down, for the source.
        const tUInt ui32Before = sTarget.pList->Count();
        const std::shared_ptr<IModel> pCopy = sTarget.pList->AddModel(pGiven);
        ASSERT_TRUE(pCopy);
        EXPECT_NE(pCopy, pGiven);
        // Different data pointers show that the element was copied too, and not just wrapped in a
        // second model.
        EXPECT_NE(pCopy->GetData(), pGiven->GetData());
        EXPECT_EQ(pCopy->GetObjectName(), pGiven->GetObjectName());
        EXPECT_EQ(pCopy->GetParent(), static_cast<IModel*>(sTarget.pList.get()));
        EXPECT_EQ(pGiven->GetParent(), static_cast<IModel*>(sSource.pList.get()));
        EXPECT_EQ(sTarget.pList->Count(), ui32Before + 1);
        EXPECT_EQ(sTarget.pList->GetModel(ui32Before), pCopy);
        EXPECT_EQ(sSource.pList->Count(), ui32Before);
        // The removal works on a separate pointer variable, so pGiven keeps holding the model.
        std::shared_ptr<IModel> pRemoved = pGiven;
        EXPECT_TRUE(sSource.pList->RemoveModel(pRemoved));
        // Reads the copy after its source has been removed; a copy that still leaned on the source
        // element would show here.
        EXPECT_EQ(pCopy->GetObjectName(), EntryNames(*sTarget.pList).back());
    }
}

TEST_F(ConfigListsTest, NewEntriesAndFixUpsAreWritten)
{
    auto pLayout = Loaded<cLayoutModelRepository>(m_oDir, "l.vexoconfiglayout", g_strLayout);
    const std::shared_ptr<ILayoutPackageModel> pPackage = FirstPackage(pLayout);
    // The layout set without a connection layout got the default one.
    const auto pPlain = pPackage->GetLayoutSets()->Get(1);
    // The added connection layout has an empty name, so its model answers with the fallback. The
    // set s1 keeps the "c1" it was loaded with.
    EXPECT_EQ(pPlain->GetConnectionLayout()->GetObjectName(), "Unnamed_ConnectionLayout");
    EXPECT_EQ(pPackage->GetLayoutSets()->Get(0)->GetConnectionLayout()->GetObjectName(), "c1");
    EXPECT_EQ(pPlain->GetBoundary()->GetObjectName(), "Rectangle");
    // The boundary is listed as "boundary" although its object name is "Rectangle": the owner's
    // name for a child and the child's own name are separate.
    EXPECT_EQ(ChildrenOf(*pPlain, false), (std::vector<std::string>{"boundary", "connection_layout"}));
    const auto pNewSet = pPackage->GetLayoutSets()->Create()->GetCreateObject();
    // Compares addresses: the model must point at the element inside the new set's tree, since
    // changes to a detached copy would not be saved.
    EXPECT_EQ(pNewSet->GetConnectionLayout()->GetData(),
              &static_cast<xsdlayout::Layout_set*>(pNewSet->GetData())->getConnection_layout().get());
    const auto pNewPackage = RootAs<ILayoutFileModel>(pLayout)->GetLayoutPackages()->Create()->GetCreateObject();
    EXPECT_EQ(pNewPackage->GetLayoutSets()->Count(), 0u);
    EXPECT_EQ(pNewPackage->GetGraphAdditionals()->Count(), 0u);
    EXPECT_EQ(RootAs<ILayoutFileModel>(pLayout)->GetFileVersion()->GetObjectName(),
              "FileVersionConfigLayout");
    const std::string strLayout = SavedText(*pLayout, m_oDir.File("l_saved.vexoconfiglayout"));
    // The indentation is part of the searched text, so the match also fixes the depth at which the
    // element is written.
    const std::string strDefaultConnection =
        "<connection_layout>\n            <name/>\n            <centerLineIsManual>false"
        "</centerLineIsManual>\n            <centerLineAbsX>0</centerLineAbsX>\n"
        "            <centerLineAbsY>0</centerLineAbsY>\n            <centerLineStraight>false"
        "</centerLineStraight>\n          </connection_layout>";
    // The input had selected before name for s2; the output has name, boundary, selected and then
    // the added connection layout. Writing therefore follows a fixed order and not that of the
    // input.
    EXPECT_NE(strLayout.find("<name>s2</name>\n          <boundary>\n            <x>0</x>\n"
                             "            <y>0</y>\n            <width>1</width>\n"
                             "            <height>1</height>\n          </boundary>\n"
                             "          <selected>false</selected>\n          " +
                             strDefaultConnection),
              std::string::npos)
        << strLayout;
    // A set created and left untouched is written in full, with zeros, false and an empty name.
    EXPECT_NE(strLayout.find("<layout_set>\n          <name/>\n          <boundary>\n"
                             "            <x>0</x>\n            <y>0</y>\n            <width>0</width>\n"
                             "            <height>0</height>\n          </boundary>\n"
                             "          <selected>false</selected>\n          " +
                             strDefaultConnection),
              std::string::npos);
    EXPECT_NE(strLayout.find("<centerLineAbsX>-12</centerLineAbsX>"), std::string::npos);
    // The flag is written because p2 had it, even though its value is false. The new package,
    // which did not get one, is written without it.
    EXPECT_NE(strLayout.find("<hide_pin_names>false</hide_pin_names>"), std::string::npos);
    EXPECT_NE(strLayout.find("<layout_package>\n      <name/>\n      <layout_sets/>\n"
                             "      <graph_additionals/>\n    </layout_package>"),
              std::string::npos);

    auto pProperties = LoadInto<cPropertiesModelRepository>(g_strExamples + "/demo.vexoproperties");
    const auto pSets = DefaultPackage(pProperties)->GetPropertySets();
    const auto pProperty = pSets->Get(2)->GetProperties()->Create()->GetCreateObject();
    // GetLink() gives an empty text for a missing link, so the element itself must be asked to
    // tell missing from empty.
    EXPECT_EQ(pProperty->GetLink(), "");
    EXPECT_FALSE(static_cast<xsdproperties::Property*>(pProperty->GetData())->getLink().present());
    EXPECT_EQ(pSets->Get(1)->GetProperties()->Get(1)->GetLink(), "gain");
    const auto pNewPackage2 =
        RootAs<IPropertyFileModel>(pProperties)->GetPropertyPackages()->Create()->GetCreateObject();
    // The name is already in use by the first package. Both are kept, as the written text shows.
    pNewPackage2->SetName("default");
    pNewPackage2->GetPropertySets()->Create();
    const std::string strProperties = SavedText(*pProperties, m_oDir.File("p_saved.vexoproperties"));
    // The set "graphs/Main" had no properties before, so the new one stands alone, and no link
    // element is written for it.
    EXPECT_NE(strProperties.find("<name>graphs/Main</name>\n          <properties>\n"
                                 "            <property>\n              <name/>\n"
                                 "              <value/>\n              <type/>\n"
                                 "            </property>\n          </properties>"),
              std::string::npos)
        << strProperties;
    // The match runs on to the closing tag of property_packages, which shows that the new package
    // was appended as the last one.
    EXPECT_NE(strProperties.find("<property_package>\n      <name>default</name>\n"
                                 "      <property_sets>\n        <property_set>\n"
                                 "          <name/>\n          <properties/>\n"
                                 "        </property_set>\n      </property_sets>\n"
                                 "    </property_package>\n  </property_packages>"),
              std::string::npos);
}

// The properties are data_path, gain and enabled. The first has no link and passes, the second has
// one and fails, so enabled is not visited, and the callback's own error and description come back
// to the caller.
TEST_F(ConfigListsTest, ForEachEndsAtTheFirstFailure)
{
    auto pProperties = LoadInto<cPropertiesModelRepository>(g_strExamples + "/demo.vexoproperties");
    const auto pProperties3 = DefaultPackage(pProperties)->GetPropertySets()->Get(1)->GetProperties();
    std::vector<std::string> vecVisited;
    const tResult oResult = pProperties3->ForEach(
        [&](std::shared_ptr<IPropertyModel>& pProperty) -> tResult
        {
            vecVisited.push_back(pProperty->GetName());
            if (!pProperty->GetLink().empty())
            {
                return tResult(ERR_INVALID_ARG, "link refused", __LINE__, __FILE__, "Link");
            }
            return ERR_NOERROR;
        });
    EXPECT_EQ(oResult, ERR_INVALID_ARG);
    EXPECT_STREQ(oResult.GetDescription(), "link refused");
    EXPECT_EQ(vecVisited, (std::vector<std::string>{"data_path", "gain"}));
}

TEST_F(ConfigListsTest, PropertySetsAndPropertiesAnnounceTheirChanges)
{
    // Counts events whatever their source or content, so each model under test gets its own
    // counter.
    class cCounter final : public ant::IEventSink
    {
    public:
        tResult HandleEvent(ant::IEventSource*, tVoid*) override
        {
            ++m_nEvents;
            return ERR_NOERROR;
        }
        int m_nEvents = 0;
    };
    auto pProperties = LoadInto<cPropertiesModelRepository>(g_strExamples + "/demo.vexoproperties");
    const auto pSet = DefaultPackage(pProperties)->GetPropertySets()->Get(0);
    const auto pProperty = pSet->GetProperties()->Get(0);
    auto pSetSink = std::make_shared<cCounter>();
    auto pPropertySink = std::make_shared<cCounter>();
    pSet->RegisterEventSink(pSetSink);
    pProperty->RegisterEventSink(pPropertySink);
    pSet->SetName("services/clock2");
    EXPECT_EQ(pSetSink->m_nEvents, 1);
    pProperty->SetValue("20");
    // An empty link is still a change: it raises an event and is written as an empty link element,
    // unlike a link that was not set at all.
    pProperty->SetLink("");
    EXPECT_EQ(pPropertySink->m_nEvents, 2);
    // Changes to a property are not passed on to the set that contains it; its counter stays at
    // the one event of the rename.
    EXPECT_EQ(pSetSink->m_nEvents, 1);
    EXPECT_EQ(pSet->GetObjectName(), "services/clock2");
    const std::string strSaved = SavedText(*pProperties, m_oDir.File("p.vexoproperties"));
    EXPECT_NE(strSaved.find("<name>services/clock2</name>"), std::string::npos);
    EXPECT_NE(strSaved.find("<value>20</value>\n              <type>tUInt32</type>\n"
                            "              <link/>"),
              std::string::npos);
    pSet->UnregisterEventSink(pSetSink);
    pProperty->UnregisterEventSink(pPropertySink);
}

/// Models with children of their own, held by the caller, follow their
/// element through Swap and are unbound with everything below them by
/// Remove, Clear and a new document: nothing reaches freed XML.
TEST_F(ConfigListsTest, HeldOwnersNeverReachFreedElements)
{
    // Takes models from several depths before anything changes, so that each later step can be
    // checked against pointers obtained earlier.
    auto pLayout = Loaded<cLayoutModelRepository>(m_oDir, "l.vexoconfiglayout", g_strLayout);
    const auto pPackages = RootAs<ILayoutFileModel>(pLayout)->GetLayoutPackages();
    std::shared_ptr<ILayoutPackageModel> pPackage = pPackages->Get(0);
    std::shared_ptr<ILayoutSetModel> pSet = pPackage->GetLayoutSets()->Get(0);
    std::shared_ptr<IRectangleModel> pBoundary = pSet->GetBoundary();
    std::shared_ptr<IConnectionLayoutModel> pConnection = pSet->GetConnectionLayout();
    std::shared_ptr<IGraphAdditionalModel> pAdditional = pPackage->GetGraphAdditionals()->Get(0);
    std::shared_ptr<INoticeModel> pNotice = pAdditional->GetNotices()->Get(1);

    pPackages->Swap(pPackages->Get(0), pPackages->Get(1));
    EXPECT_EQ(NamesOf(pPackages), (std::vector<std::string>{"p2", "p1"}));
    // The held model moves with its element: it was at index 0, is now at index 1, and is still p1
    // with its sets in place.
    EXPECT_EQ(pPackage->GetObjectName(), "p1");
    EXPECT_EQ(NamesOf(pPackage->GetLayoutSets()), (std::vector<std::string>{"s1", "s2"}));
    EXPECT_EQ(pConnection->GetName(), "c1");
    pPackage->GetLayoutSets()->Swap(pSet, pPackage->GetLayoutSets()->Get(1));
    EXPECT_EQ(pSet->GetConnectionLayout()->GetName(), "c1");
    // After the swap the boundary model must point into the element its set now uses. A stale
    // address would show up here.
    EXPECT_EQ(pBoundary->GetData(), &static_cast<xsdlayout::Layout_set*>(pSet->GetData())->getBoundary());

    std::shared_ptr<ILayoutSetModel> pRemovedSet = pSet;
    ASSERT_TRUE(pPackage->GetLayoutSets()->Remove(pRemovedSet));
    // Removing the set also unbinds its boundary and connection layout, which the caller still
    // holds.
    EXPECT_EQ(pSet->GetData(), nullptr);
    EXPECT_EQ(pBoundary->GetData(), nullptr);
    EXPECT_EQ(pConnection->GetData(), nullptr);
    EXPECT_EQ(pConnection->GetName(), "");
    // Setting a value on an unbound model must have no effect and must not write to the released
    // element.
    pConnection->SetName("late");
    EXPECT_EQ(pSet->GetObjectName(), "Unnamed_LayoutSet");

    pPackage->GetGraphAdditionals()->Clear();
    EXPECT_EQ(pAdditional->GetData(), nullptr);
    // An unbound owner still hands out its list, but the list is empty and Create() gives an empty
    // pointer, since there is no element to add to.
    EXPECT_EQ(pAdditional->GetNotices()->Count(), 0u);
    EXPECT_EQ(pNotice->GetData(), nullptr);
    EXPECT_FALSE(pAdditional->GetNotices()->Create());

    std::shared_ptr<ILayoutPackageModel> pRemovedPackage = pPackage;
    ASSERT_TRUE(pPackages->Remove(pRemovedPackage));
    EXPECT_EQ(pPackage->GetLayoutSets()->Count(), 0u);
    EXPECT_EQ(pPackage->GetName(), "");

    auto pProperties = LoadInto<cPropertiesModelRepository>(g_strExamples + "/demo.vexoproperties");
    std::shared_ptr<IPropertyPackageModel> pPropertyPackage = DefaultPackage(pProperties);
    const auto pSets = pPropertyPackage->GetPropertySets();
    std::shared_ptr<IPropertySetModel> pPropertySet = pSets->Get(1);
    std::shared_ptr<IPropertyModel> pProperty = pPropertySet->GetProperties()->Get(1);
    pSets->Swap(pSets->Get(0), pPropertySet);
    // Compares model pointers: the swap keeps the existing property models and does not build new
    // ones for the moved element.
    EXPECT_EQ(pPropertySet->GetProperties()->Get(1), pProperty);
    EXPECT_EQ(pProperty->GetLink(), "gain");
    pSets->Clear();
    EXPECT_EQ(pPropertySet->GetData(), nullptr);
    EXPECT_EQ(pProperty->GetData(), nullptr);
    EXPECT_EQ(pProperty->GetValue(), "");
    pProperty->SetLink("nowhere");

    // The list can be used again after Clear(). These two entries are not saved, so the reload
    // that follows has to discard them.
    std::shared_ptr<IPropertySetModel> pLate = pSets->Create()->GetCreateObject();
    std::shared_ptr<IPropertyModel> pLateProperty = pLate->GetProperties()->Create()->GetCreateObject();
    // Replaces the whole document, so models from the old one lose their elements, whether they
    // were loaded or created later.
    ASSERT_FALSE(pProperties->Reload().IsFailed());
    EXPECT_EQ(pPropertyPackage->GetData(), nullptr);
    EXPECT_EQ(pLate->GetData(), nullptr);
    EXPECT_EQ(pLateProperty->GetData(), nullptr);
    // With both repositories released, a held model must still answer, and its fallback name needs
    // neither element nor repository.
    pProperties.reset();
    pLayout.reset();
    EXPECT_EQ(pLateProperty->GetObjectName(), "Unnamed_Property");
}

TEST_F(ConfigListsTest, LayoutAndPropertyRepositories)
{
    const std::string strDemo = ReadFile(g_strExamples + "/demo.vexoproperties");
    auto pProperties = LoadInto<cPropertiesModelRepository>(g_strExamples + "/demo.vexoproperties");
    // The saved text has to equal the example character for character, so changing even the
    // whitespace of that example can fail this test.
    EXPECT_EQ(SavedText(*pProperties, m_oDir.File("p.vexoproperties")), strDemo);
    DefaultPackage(pProperties)->GetPropertySets()->Get(0)->GetProperties()->Get(0)->SetValue("25");
    // The tree with its values, the changed one included.
    const std::vector<std::string> vecTree = Describe(*pProperties->GetModel());
    // Writes the changed tree to the file that the next line loads into a second repository.
    const std::string strChanged = SavedText(*pProperties, m_oDir.File("p.vexoproperties"));
    auto pReloaded = LoadInto<cPropertiesModelRepository>(m_oDir.File("p.vexoproperties"));
    EXPECT_EQ(DefaultPackage(pReloaded)->GetPropertySets()->Get(0)->GetProperties()->Get(0)->GetValue(),
              "25");
    EXPECT_EQ(Describe(*pReloaded->GetModel()), vecTree);

    // A property file is no layout file; the layout held before stays.
    auto pLayout = Loaded<cLayoutModelRepository>(m_oDir, "l.vexoconfiglayout", g_strLayout);
    // Saved before the refused load, to compare with the text saved after it.
    const std::string strLayout = SavedText(*pLayout, m_oDir.File("l_saved.vexoconfiglayout"));
    ExpectLoadFails(*pLayout, g_strExamples + "/demo.vexoproperties",
                    "expected element 'vexo/xsd/layout#layout_file' instead of "
                    "'vexo/xsd/properties#property_file'",
                    "modelrepository_layout_model");
    // An unchanged text shows that the failed load left the earlier document in place.
    EXPECT_EQ(SavedText(*pLayout, m_oDir.File("l_saved.vexoconfiglayout")), strLayout);
    // The same check the other way round, using the layout file that Loaded wrote above.
    ExpectLoadFails(*pProperties, m_oDir.File("l.vexoconfiglayout"),
                    "expected element 'vexo/xsd/properties#property_file' instead of "
                    "'vexo/xsd/layout#layout_file'",
                    "modelrepository_properties_model");

    auto pEmpty = std::make_shared<cPropertiesModelRepository>();
    // Clear() on a new repository builds a minimal document, with a root, version 1.0 and an empty
    // list, so it can be saved without a prior load.
    ASSERT_FALSE(pEmpty->Clear().IsFailed());
    EXPECT_EQ(pEmpty->GetModel()->GetObjectName(), "PropertyFile");
    // A list without entries has the hash 0.
    EXPECT_EQ(RootAs<IPropertyFileModel>(pEmpty)->GetPropertyPackages()->GetHash(), 0u);
    EXPECT_EQ(SavedText(*pEmpty, m_oDir.File("empty.vexoproperties")),
              "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>\n"
              "<property_file xmlns=\"vexo/xsd/properties\">\n"
              "  <file_version>\n    <major>1</major>\n    <minor>0</minor>\n  </file_version>\n"
              "  <property_packages/>\n</property_file>\n");
    auto pEmptyLayout = std::make_shared<cLayoutModelRepository>();
    ASSERT_FALSE(pEmptyLayout->Clear().IsFailed());
    EXPECT_EQ(pEmptyLayout->GetModel()->GetObjectName(), "LayoutFile");
    EXPECT_EQ(RootAs<ILayoutFileModel>(pEmptyLayout)->GetLayoutPackages()->GetHash(), 0u);
    EXPECT_EQ(SavedText(*pEmptyLayout, m_oDir.File("empty.vexoconfiglayout")),
              "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>\n"
              "<layout_file xmlns=\"vexo/xsd/layout\">\n"
              "  <file_version>\n    <major>1</major>\n    <minor>0</minor>\n  </file_version>\n"
              "  <layout_packages/>\n</layout_file>\n");
}

// Builds models directly over a null element, with no repository involved, and expects defaults in
// place of failures.
TEST_F(ConfigListsTest, UnboundModelsAnswerEmptyValuesAndTheirFallbackNames)
{
    // These fallbacks differ from the names of bound models: a bound root is "LayoutFile" and a
    // bound boundary "Rectangle", without the prefix.
    const std::vector<std::pair<std::shared_ptr<IModel>, std::string>> vecCases{
        {std::make_shared<cLayoutFileModel>(nullptr), "Unnamed_LayoutFile"},
        {std::make_shared<cFileVersionConfiglayoutModel>(nullptr), "Unnamed_FileVersionConfiglayout"},
        {std::make_shared<cLayoutPackageModel>(nullptr), "Unnamed_LayoutPackage"},
        {std::make_shared<cLayoutSetModel>(nullptr), "Unnamed_LayoutSet"},
        {std::make_shared<cRectangleModel>(nullptr), "Unnamed_Rectangle"},
        {std::make_shared<cConnectionLayoutModel>(nullptr), "Unnamed_ConnectionLayout"},
        {std::make_shared<cGraphAdditionalModel>(nullptr), "Unnamed_GraphAdditional"},
        {std::make_shared<cNoticeModel>(nullptr), "Unnamed_Notice"},
        {std::make_shared<cPropertyFileModel>(nullptr), "Unnamed_PropertyFile"},
        {std::make_shared<cFileVersionPropertiesModel>(nullptr), "Unnamed_FileVersionProperties"},
        {std::make_shared<cPropertyPackageModel>(nullptr), "Unnamed_PropertyPackage"},
        {std::make_shared<cPropertySetModel>(nullptr), "Unnamed_PropertySet"},
        {std::make_shared<cPropertyModel>(nullptr), "Unnamed_Property"},
    };
    for (const auto& oCase : vecCases)
    {
        SCOPED_TRACE(oCase.second);
        IModel& oModel = *oCase.first;
        EXPECT_EQ(oModel.GetObjectName(), oCase.second);
        EXPECT_EQ(oModel.GetData(), nullptr);
        std::size_t nChildren = 0;
        oModel.ForEachChild(
            [&](std::shared_ptr<IModel>& pChild)
            {
                ++nChildren;
                // A child is either a list or a single model. A list must be empty and refuse to
                // create, while a single model must have no element.
                const auto pList = std::dynamic_pointer_cast<ant::IModelEventObjectList>(pChild);
                if (pList)
                {
                    EXPECT_EQ(pList->Count(), 0u);
                    EXPECT_FALSE(pList->CreateModel());
                }
                else
                {
                    EXPECT_EQ(pChild->GetData(), nullptr);
                }
                return tResult();
            },
            false);
        // A marker value: a failed GetProperty must leave the caller's variable as it was.
        vexo_util::cVariant oValue("kept");
        // An empty value is refused as such, even by models that have no property at index 0.
        EXPECT_EQ(oModel.SetProperty(0, vexo_util::cVariant()), ERR_EMPTY);
        // Models that do have properties are left out, because index 0 is valid for them even when
        // unbound, as the file version below shows.
        if (oModel.CountProperties() == 0)
        {
            EXPECT_EQ(oModel.GetProperty(0, oValue), ERR_NOT_FOUND);
            EXPECT_EQ(ant::TextOf(oValue), "kept");
        }
    }
    const auto pProperty = std::make_shared<cPropertyModel>(nullptr);
    // The setters accept the call but store nothing, so the getters still return empty text.
    pProperty->SetLink("l");
    pProperty->SetValue("v");
    EXPECT_EQ(pProperty->GetLink(), "");
    EXPECT_EQ(pProperty->GetValue(), "");
    const auto pFileVersion = std::make_shared<cFileVersionPropertiesModel>(nullptr);
    vexo_util::cVariant oMajor;
    // Reading succeeds without an element and gives 0, where a model without properties reports
    // ERR_NOT_FOUND.
    ASSERT_FALSE(pFileVersion->GetProperty(0, oMajor).IsFailed());
    EXPECT_EQ(oMajor.GetUInt32(), 0u);
}

} // namespace
} // namespace test
} // namespace model
} // namespace vexo
