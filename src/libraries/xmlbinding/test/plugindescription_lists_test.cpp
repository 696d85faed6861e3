// The child lists of a plug-in description over the demo description: one
// table of every list with its name, owner, entries and Create default; the
// saved form through the model tree; child order and fix-ups; Create,
// Remove, Add, AddModel, ForEach; and models held while their list swaps,
// removes and clears them.
#include "plugindescription_test_support.h"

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

// Checks the lists and child models of a plug-in description tree against the parsed document
// beneath them. The fixture owns the document and hands out a root model that points into it, so a
// change made through a model can be read back in the document and in its saved text. A table of
// rows, built from small navigation functions, lets two of the tests run the same steps over many
// lists; the other tests walk to particular models by hand. Steps that change the tree start from
// a freshly parsed document, and a document has to outlive the models bound to it.
typedef std::shared_ptr<cPlugindescriptionModel> tRoot;

/// One list reached from the root, with the typed operations the tests use.
struct tListRow
{
    // Shown in failure traces, and also the key by which HeldOwnersNeverReachFreedElements picks
    // its rows, so a changed label has to be changed there too.
    std::string strLabel;
    // Looks the list up anew on each call, which is what lets a test check that two lookups give
    // the same list object.
    std::function<std::shared_ptr<ant::IModelEventObjectList>(const tRoot&)> fnList;
    // A raw pointer, since it is only compared with GetParent(). The shared pointer it comes from
    // is dropped at once, so the address relies on the root's tree keeping the owner alive.
    std::function<IModel*(const tRoot&)> fnOwner;
    // Goes through the typed list to Clear(), while the other list operations of the table tests
    // go through the untyped interface that fnList returns.
    std::function<tVoid(const tRoot&)> fnClear;
    // Object name of the list itself, not of its entries; several owners use the same one, such as
    // "versions".
    std::string strName;
    // Number of entries in the demo description before a test adds any, so it is also the index at
    // which the first created entry appears.
    tUInt nCount;
    std::string strFirst;   ///< object name of the first entry ("" when empty)
    std::string strUnnamed; ///< object name of a created entry
};

// Turns an owner lookup and a getter of that owner into the untyped functions of a row. TOwner is
// the interface the getter is named through, not always the type the lookup returns: Clock gives a
// service model, but its rows name IComponentDescriptionModel and the shared pointer converts.
// Both template arguments are spelled out because a plain function or lambda can't be deduced
// against std::function.
template <typename I, typename TOwner>
tListRow
Row(const std::string& strLabel, std::function<std::shared_ptr<TOwner>(const tRoot&)> fnOwner,
    std::shared_ptr<ant::IEventObjectList<I>> (TOwner::*fnGet)() const, const std::string& strName,
    tUInt nCount, const std::string& strFirst, const std::string& strUnnamed)
{
    // Captured by value, since the row is kept in a static table long after this call has
    // returned. The temporary owner pointer lives until the getter has run.
    auto fnTyped = [fnOwner, fnGet](const tRoot& pRoot) { return ((*fnOwner(pRoot)).*fnGet)(); };
    return {strLabel,
            [fnTyped](const tRoot& pRoot) -> std::shared_ptr<ant::IModelEventObjectList>
            { return fnTyped(pRoot); },
            [fnOwner](const tRoot& pRoot) -> IModel* { return fnOwner(pRoot).get(); },
            [fnTyped](const tRoot& pRoot) { fnTyped(pRoot)->Clear(); },
            strName,
            nCount,
            strFirst,
            strUnnamed};
}

// Gives rows whose list hangs directly on the root the same lookup shape as rows that must
// navigate first.
std::shared_ptr<cPlugindescriptionModel> Self(const tRoot& pRoot)
{
    return pRoot;
}
// The first service of the demo description. It is looked up by position, so the rows and tests
// that use it depend on the order of services in that file.
std::shared_ptr<IServiceDescriptionModel> Clock(const tRoot& pRoot)
{
    return pRoot->GetServiceDescriptions()->Get(0);
}
// The one filter of the demo description; entries created or added later come after it, so index 0
// keeps meaning this filter.
std::shared_ptr<IGraphObjectDescriptionModel> Decoder(const tRoot& pRoot)
{
    return pRoot->GetFilterDescriptions()->Get(0);
}
// Goes through Decoder, so changes made to the pin set show up under the first filter description
// of the document.
std::shared_ptr<IPinSetDescriptionModel> Pins(const tRoot& pRoot)
{
    return Decoder(pRoot)->GetPinSetDescription();
}

// The rows hold functions and expected values but no models, so one table built on the first call
// serves tests that each parse their own document.
const std::vector<tListRow>& Lists()
{
    // Names and counts mirror demo.plugindescription, so an edit to that file can need an edit
    // here. A row with count 0 has an empty first name, and the tests then skip the check of a
    // first entry. Lists of the same entry type share their created name: filters, streaming sinks
    // and streaming sources all give "Unnamed_GraphObjectDescription".
    static const std::vector<tListRow> s_vecRows{
        Row<IVersionModel, cPlugindescriptionModel>("plug-in versions", Self,
                                                    &cPlugindescriptionModel::GetVersions,
                                                    "versions", 1, "plugin", "Unnamed_Version"),
        Row<IServiceDescriptionModel, cPlugindescriptionModel>(
            "services", Self, &cPlugindescriptionModel::GetServiceDescriptions,
            "service_descriptions", 2, "demo_clock.service.vexo.cid", "Unnamed_ServiceDescription"),
        Row<IGraphObjectDescriptionModel, cPlugindescriptionModel>(
            "filters", Self, &cPlugindescriptionModel::GetFilterDescriptions, "filter_descriptions",
            1, "demo_decoder.filter.vexo.cid", "Unnamed_GraphObjectDescription"),
        Row<IActiverunnerDescriptionModel, cPlugindescriptionModel>(
            "active runners", Self, &cPlugindescriptionModel::GetActiverunnerDescriptions,
            "activerunner_descriptions", 1, "demo_tick.activerunner.vexo.cid",
            "Unnamed_ActiverunnerDescription"),
        Row<ISamplestreamDescriptionModel, cPlugindescriptionModel>(
            "sample streams", Self, &cPlugindescriptionModel::GetSamplestreamDescriptions,
            "samplestream_descriptions", 1, "demo_stream.samplestream.vexo.cid",
            "Unnamed_SamplestreamDescription"),
        Row<IBindingproxyDescriptionModel, cPlugindescriptionModel>(
            "binding proxies", Self, &cPlugindescriptionModel::GetBindingproxyDescriptions,
            "bindingproxy_descriptions", 1, "decoder_proxy.vexo.oid",
            "Unnamed_BindingproxyDescription"),
        Row<IGraphObjectDescriptionModel, cPlugindescriptionModel>(
            "streaming sinks", Self, &cPlugindescriptionModel::GetStreamingSinkDescriptions,
            "streaming_sink_descriptions", 0, "", "Unnamed_GraphObjectDescription"),
        Row<IGraphObjectDescriptionModel, cPlugindescriptionModel>(
            "streaming sources", Self, &cPlugindescriptionModel::GetStreamingSourceDescriptions,
            "streaming_source_descriptions", 0, "", "Unnamed_GraphObjectDescription"),
        Row<IPlatformDependencyModel, cPlugindescriptionModel>(
            "platform dependencies", Self, &cPlugindescriptionModel::GetPlatformDependencies,
            "platform_dependencies", 2, "linux_x86_64", "Unnamed_PlatformDependency"),
        Row<ILibraryDescriptionModel, IPlatformDependencyModel>(
            "libraries", [](const tRoot& p) { return p->GetPlatformDependencies()->Get(0); },
            &IPlatformDependencyModel::GetLibraries, "libraries", 2, "$(VEXO_DIR).lib.libcan.so",
            "Unnamed_LibraryDescription"),
        Row<IVersionModel, IComponentDescriptionModel>("service versions", Clock,
                                                       &IComponentDescriptionModel::GetVersions,
                                                       "versions", 1, "service", "Unnamed_Version"),
        Row<IInterfaceDescriptionModel, IComponentDescriptionModel>(
            "provided interfaces", Clock, &IComponentDescriptionModel::GetProvidedInterfaces,
            "provided_interfaces", 2, "clock.vexo.iid", "Unnamed_InterfaceDescription"),
        Row<IInterfaceDescriptionModel, IComponentDescriptionModel>(
            "required interfaces", Clock, &IComponentDescriptionModel::GetRequiredInterfaces,
            "required_interfaces", 1, "kernel.vexo.iid", "Unnamed_InterfaceDescription"),
        Row<IInterfaceDescriptionModel, IComponentDescriptionModel>(
            "required optional interfaces", Clock,
            &IComponentDescriptionModel::GetRequiredOptionalInterfaces,
            "required_optional_interfaces", 0, "", "Unnamed_InterfaceDescription"),
        Row<IEditorDescriptionModel, IComponentDescriptionModel>(
            "editors", Clock, &IComponentDescriptionModel::GetEditorDescriptions,
            "editor_descriptions", 1, "Clock editor", "Unnamed_EditorDescription"),
        Row<IPropertyDescriptionModel, IPropertySetDescriptionModel>(
            "properties", [](const tRoot& p) { return Clock(p)->GetPropertySetDescription(); },
            &IPropertySetDescriptionModel::GetPropertyDescriptions, "property_descriptions", 1,
            "clock_mode", "Unnamed_PropertyDescription"),
        Row<IRefPropertyDescriptionModel, IPropertySetDescriptionModel>(
            "reference properties",
            [](const tRoot& p) { return Clock(p)->GetPropertySetDescription(); },
            &IPropertySetDescriptionModel::GetRefPropertyDescriptions, "ref_property_descriptions",
            1, "clock_source", "Unnamed_RefPropertyDescription"),
        Row<IPropertyListEnumerationModel, IPropertyDescriptionModel>(
            "enumeration values",
            [](const tRoot& p)
            { return Clock(p)->GetPropertySetDescription()->GetPropertyDescriptions()->Get(0); },
            &IPropertyDescriptionModel::GetList, "list", 2, "stream",
            "Unnamed_PropertyListEnumeration"),
        Row<IVersionModel, IComponentDescriptionModel>("filter versions", Decoder,
                                                       &IComponentDescriptionModel::GetVersions,
                                                       "versions", 1, "filter", "Unnamed_Version"),
        Row<IInterfaceDescriptionModel, IComponentDescriptionModel>(
            "filter required interfaces", Decoder,
            &IComponentDescriptionModel::GetRequiredInterfaces, "required_interfaces", 1,
            "clock.vexo.iid", "Unnamed_InterfaceDescription"),
        Row<IPinDescriptionModel, IPinSetDescriptionModel>(
            "pins", Pins, &IPinSetDescriptionModel::GetPinDescriptions, "pin_descriptions", 2,
            "input", "Unnamed_PinDescription"),
        Row<IBindingObjectDescriptionModel, IPinSetDescriptionModel>(
            "binding objects", Pins, &IPinSetDescriptionModel::GetBindingObjectDescriptions,
            "binding_object_descriptions", 1, "decoder", "Unnamed_BindingObjectDescription"),
        Row<IRunnerDescriptionModel, IPinSetDescriptionModel>(
            "runners", Pins, &IPinSetDescriptionModel::GetRunnerDescriptions, "runner_descriptions",
            2, "decode", "Unnamed_RunnerDescription"),
        Row<IPropertyDescriptionModel, IStreamtypeDescriptionModel>(
            "stream type properties",
            [](const tRoot& p)
            { return Pins(p)->GetPinDescriptions()->Get(0)->GetStreamtypeDescription(); },
            &IStreamtypeDescriptionModel::GetPropertyDescriptions, "property_descriptions", 1,
            "bus", "Unnamed_PropertyDescription"),
        Row<IEditorDescriptionModel, IComponentDescriptionModel>(
            "active runner editors",
            [](const tRoot& p) { return p->GetActiverunnerDescriptions()->Get(0); },
            &IComponentDescriptionModel::GetEditorDescriptions, "editor_descriptions", 0, "",
            "Unnamed_EditorDescription"),
    };
    return s_vecRows;
}

/// Object names of @p oModel and everything below it, depth first.
tVoid Walk(IModel& oModel, std::vector<std::string>& vecNames)
{
    // Recorded before descending, so a parent's name stands ahead of the names below it.
    vecNames.push_back(oModel.GetObjectName());
    oModel.ForEachChild(
        [&](std::shared_ptr<IModel>& pChild)
        {
            // The callback descends itself, as ForEachChild hands it the direct children.
            Walk(*pChild, vecNames);
            return tResult();
        },
        false);
}

// Flattens the names into one vector so that whole subtrees can be compared with ==. It holds
// names and their order, not the depth at which they were found.
std::vector<std::string> Tree(IModel& oModel)
{
    std::vector<std::string> vecNames;
    Walk(oModel, vecNames);
    return vecNames;
}

// Holds the parsed document for the models of a test. Locals of a test body are destroyed before
// the fixture's members, so models go first and the document they point into goes last.
class PlugindescriptionListsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Comes before any parsing a test does. The demo text is then read once and parsed as
        // often as the test needs a fresh document.
        InitXml();
        m_strDemo = ReadFile(PlugindescriptionFile("demo.plugindescription"));
    }

    // Replaces the fixture's document and returns a root model bound to the new one. The earlier
    // document is destroyed by the assignment, so models from a previous call should be gone by
    // then; the loops below ensure this by keeping the root local to one pass.
    tRoot Build(const std::string& strText)
    {
        m_pDocument = ParseDescription(strText);
        // The model gets a plain pointer and does not own the document; m_pDocument does.
        return std::make_shared<cPlugindescriptionModel>(m_pDocument.get());
    }

    std::string m_strDemo;
    std::unique_ptr<xsdpd::Plugindescription> m_pDocument;
};

// Runs every row through lookup, parent links, bounds and creation. A row with count 2 expects
// GetModel(2) to be empty at first, then to be the created entry, with a new count of 3.
TEST_F(PlugindescriptionListsTest, EveryListHasItsNameOwnerEntriesAndCreateDefault)
{
    for (const tListRow& sRow : Lists())
    {
        SCOPED_TRACE(sRow.strLabel);
        // Parsed again for each row because the creation below changes the document, and a later
        // row must find the counts of the untouched demo.
        const tRoot pRoot = Build(m_strDemo);
        const auto pList = sRow.fnList(pRoot);
        ASSERT_TRUE(pList);
        // A repeated lookup must give the same object, not an equal one; the parent comparisons by
        // address below rely on that.
        EXPECT_EQ(sRow.fnList(pRoot), pList);
        EXPECT_EQ(pList->GetObjectName(), sRow.strName);
        EXPECT_EQ(pList->GetParent(), sRow.fnOwner(pRoot));
        ASSERT_EQ(pList->Count(), sRow.nCount);
        if (sRow.nCount > 0)
        {
            EXPECT_EQ(pList->GetModel(0)->GetObjectName(), sRow.strFirst);
            EXPECT_EQ(pList->GetModel(0)->GetParent(), pList.get());
        }
        // An index equal to the count is one past the last entry and gives an empty pointer.
        EXPECT_FALSE(pList->GetModel(sRow.nCount));
        // The creation result is a temporary that ends with this statement, while the shared
        // pointer taken from it keeps the new model usable.
        const std::shared_ptr<IModel> pCreated = pList->CreateModel()->GetCreateModel();
        ASSERT_TRUE(pCreated);
        EXPECT_EQ(pCreated->GetObjectName(), sRow.strUnnamed);
        EXPECT_EQ(pList->Count(), sRow.nCount + 1);
        EXPECT_EQ(pList->GetModel(sRow.nCount), pCreated);
        EXPECT_EQ(pCreated->GetParent(), pList.get());
        // The new element is saved and reads back.
        EXPECT_NO_THROW(ParseDescription(WriteDescription(*m_pDocument)));
    }
}

// Covers both directions of the saved form: a complete file passes through the tree without a
// changed byte, while a file without the optional containers gains them once and then stays the
// same.
TEST_F(PlugindescriptionListsTest, SavedFormThroughTheModelTree)
{
    m_pDocument = ParseDescription(m_strDemo);
    EXPECT_EQ(WriteThroughModel(*m_pDocument), m_strDemo);

    // Without the optional containers the tree adds them, and a reload of
    // the saved form is model-equal and saves the same bytes.
    const std::string strMinimal =
        ReadFile(PlugindescriptionFile("no_optional_containers.plugindescription"));
    auto pMinimal = ParseDescription(strMinimal);
    // Building the tree writes the absent containers into pMinimal, so it has to happen before the
    // document is saved in the next step.
    const auto pFirst = std::make_shared<cPlugindescriptionModel>(pMinimal.get());
    const std::string strSaved = WriteDescription(*pMinimal);
    EXPECT_NE(strSaved, strMinimal);
    // Counts occurrences by searching again one character after the last hit, so overlapping hits
    // count too: "aa" is found twice in "aaa".
    const auto fnCount = [](const std::string& strText, const std::string& strWhat)
    {
        std::size_t nCount = 0;
        for (std::size_t nAt = strText.find(strWhat); nAt != std::string::npos;
             nAt = strText.find(strWhat, nAt + 1))
        {
            ++nCount;
        }
        return nCount;
    };
    // Every property description gains a filename_description, write false.
    EXPECT_EQ(fnCount(strSaved, "<write>false</write>"), 3u);
    // One more than the three write elements counted above, so at least one filename_description
    // in the saved text does not contain the text of a false write.
    EXPECT_EQ(fnCount(strSaved, "<filename_description>"), 4u);
    // The line breaks and indentation are part of the searched text. They pin the order of
    // neighbouring elements and their nesting as well as their presence.
    for (const char* strGained :
         {"  <platform_dependencies/>\n",
          "<editor_descriptions/>\n      <provided_interfaces/>\n"
          "      <required_interfaces/>\n"
          "      <required_optional_interfaces/>\n",
          "<list/>\n", "<filename_description>\n",
          "<trigger_hint>\n              <data_triggered>false</data_triggered>"})
    {
        SCOPED_TRACE(strGained);
        EXPECT_NE(strSaved.find(strGained), std::string::npos);
    }
    auto pReloaded = ParseDescription(strSaved);
    const auto pSecond = std::make_shared<cPlugindescriptionModel>(pReloaded.get());
    // The two trees stand on separate documents, so this compares content and not addresses. Equal
    // models must also give equal hashes.
    EXPECT_TRUE(*pFirst == *pSecond);
    EXPECT_EQ(pFirst->GetHash(), pSecond->GetHash());
    // Building the second tree over the already completed text must add nothing more.
    EXPECT_EQ(WriteDescription(*pReloaded), strSaved);
}

// Compares the child names of one model of each kind with the exact expected sequence. The order
// matters as much as the set, since names are compared as whole vectors.
TEST_F(PlugindescriptionListsTest, OwnersMakeTheirChildrenInOrder)
{
    const tRoot pRoot = Build(m_strDemo);
    typedef std::vector<std::string> tNames;
    // Shared by the active runner, sample stream and binding proxy cases. The service case below
    // spells out its own list because its interfaces come before the property set.
    const tNames vecComponent{"versions",
                              "property_set_description",
                              "editor_descriptions",
                              "provided_interfaces",
                              "required_interfaces",
                              "required_optional_interfaces",
                              "validation_protocol",
                              "plugindescription",
                              "otherBuildType"};
    // Graph objects have a pin set and are not validateable.
    tNames vecGraph = vecComponent;
    // Order matters for these two edits. After the insert at index 2, "validation_protocol" has
    // moved from index 6 to 7, which is the one erased next; erasing index 7 first would take out
    // "plugindescription" instead.
    vecGraph.insert(vecGraph.begin() + 2, "pin_set_description");
    vecGraph.erase(vecGraph.begin() + 7);
    const auto pPins = Pins(pRoot);
    const struct
    {
        const char* strLabel;
        // Plain pointers taken from temporary shared pointers; they stay valid because pRoot holds
        // the tree while the cases run.
        IModel* pModel;
        tNames vecChildren;
    } aCases[] = {
        {"root",
         pRoot.get(),
         {"file_version", "cache_info", "versions", "service_descriptions", "filter_descriptions",
          "activerunner_descriptions", "samplestream_descriptions", "bindingproxy_descriptions",
          "streaming_sink_descriptions", "streaming_source_descriptions", "platform_dependencies",
          "otherBuildType", "usedByPlugin", "usedByDebugPlugin"}},
        {"service",
         Clock(pRoot).get(),
         {"versions", "provided_interfaces", "required_interfaces", "required_optional_interfaces",
          "property_set_description", "editor_descriptions", "validation_protocol",
          "plugindescription", "otherBuildType"}},
        {"filter", Decoder(pRoot).get(), vecGraph},
        {"active runner", pRoot->GetActiverunnerDescriptions()->Get(0).get(), vecComponent},
        {"sample stream", pRoot->GetSamplestreamDescriptions()->Get(0).get(), vecComponent},
        {"binding proxy", pRoot->GetBindingproxyDescriptions()->Get(0).get(), vecComponent},
        {"property set",
         Clock(pRoot)->GetPropertySetDescription().get(),
         {"property_descriptions", "ref_property_descriptions", "validation_protocol"}},
        {"pin set",
         pPins.get(),
         {"pin_descriptions", "binding_object_descriptions", "runner_descriptions",
          "validation_protocol"}},
        {"pin", pPins->GetPinDescriptions()->Get(0).get(), {"streamtype_description"}},
        {"stream type",
         pPins->GetPinDescriptions()->Get(0)->GetStreamtypeDescription().get(),
         {"property_descriptions", "validation_protocol"}},
        {"runner", pPins->GetRunnerDescriptions()->Get(0).get(), {"trigger_hint"}},
        {"trigger hint",
         pPins->GetRunnerDescriptions()->Get(0)->GetTriggerHint().get(),
         {"validation_protocol"}},
        {"property",
         Clock(pRoot)->GetPropertySetDescription()->GetPropertyDescriptions()->Get(0).get(),
         {"list", "filename_description"}},
        {"filename options",
         Clock(pRoot)
             ->GetPropertySetDescription()
             ->GetPropertyDescriptions()
             ->Get(0)
             ->GetFilenameDescription()
             .get(),
         {"validation_protocol"}},
        {"cache information",
         pRoot->GetCacheInfo().get(),
         {"plugin_version", "validation_protocol"}},
        {"file version", pRoot->GetFileVersion().get(), {}},
        {"interface", Clock(pRoot)->GetProvidedInterfaces()->Get(0).get(), {"validation_protocol"}},
        {"library",
         pRoot->GetPlatformDependencies()->Get(0)->GetLibraries()->Get(0).get(),
         {"validation_protocol"}},
        {"platform dependency", pRoot->GetPlatformDependencies()->Get(0).get(), {"libraries"}},
        {"version", pRoot->GetVersions()->Get(0).get(), {}},
    };
    for (const auto& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strLabel);
        EXPECT_EQ(ChildNamesOf(*sCase.pModel), sCase.vecChildren);
    }
    EXPECT_EQ(Clock(pRoot)->GetPropertySetDescription()->GetObjectName(), "PropertySetDescription");
    EXPECT_EQ(pPins->GetObjectName(), "PinSetDescripion");
    // The pin set is not a direct child of the filter: a holder with the name seen in the filter's
    // child list stands between them, and that holder is the parent.
    EXPECT_EQ(pPins->GetParent()->GetObjectName(), "pin_set_description");
    EXPECT_EQ(pPins->GetRunnerDescriptions()->Get(0)->GetTriggerHint()->GetObjectName(),
              "TriggerHint");
    EXPECT_EQ(pPins->GetPinDescriptions()->Get(0)->GetStreamtypeDescription()->GetObjectName(),
              "vexo/can");
    EXPECT_EQ(pRoot->GetObjectName(), "demo_decoder");
    EXPECT_EQ(pRoot->GetMetaType(), "plugindescription");
    EXPECT_EQ(Decoder(pRoot)->GetMetaType(), "graph_object_description");
    EXPECT_EQ(Clock(pRoot)->GetProvidedInterfaces()->Get(1)->GetIid(), "clock_control.vexo.iid");
}

// Creates entries through the models and then inspects the document elements, to show which
// optional parts a new entry gets. Optional child containers are made, while optional plain values
// such as a help link stay absent.
TEST_F(PlugindescriptionListsTest, CreatedRunnersAndPropertiesGainTheirOptionalChildren)
{
    const tRoot pRoot = Build(m_strDemo);
    pRoot->GetFilterDescriptions()->Create();
    // The demo has one filter, so the created one is at index 1. The reference is taken after
    // Create, when the element exists.
    auto& oFilter = m_pDocument->getFilter_descriptions().getFilter_description()[1];
    EXPECT_EQ(oFilter.getCategory(), 0);
    EXPECT_TRUE(oFilter.getEditor_descriptions().present());
    EXPECT_TRUE(oFilter.getRequired_optional_interfaces().present());
    EXPECT_FALSE(oFilter.getPin_set_description().getDynamic_input_pins());

    // The decoder starts with two runners, which puts the new element at index 2 below.
    const auto pRunner = Pins(pRoot)->GetRunnerDescriptions()->Create()->GetCreateObject();
    const auto& oRunner = m_pDocument->getFilter_descriptions()
                              .getFilter_description()[0]
                              .getPin_set_description()
                              .getRunner_descriptions()
                              .getRunner_description()[2];
    ASSERT_TRUE(oRunner.getTrigger_hint().present());
    EXPECT_EQ(oRunner.getTrigger_hint()->getData_input(), "");
    EXPECT_EQ(oRunner.getTrigger_hint()->getTimer_interval(), 0);
    EXPECT_FALSE(oRunner.getHelp_link().present());
    // The trigger hint model points at the very element in the document, not at a copy of it.
    EXPECT_EQ(pRunner->GetTriggerHint()->GetData(), &oRunner.getTrigger_hint().get());

    Clock(pRoot)->GetPropertySetDescription()->GetPropertyDescriptions()->Create();
    const auto& oProperty = m_pDocument->getService_descriptions()
                                .getService_description()[0]
                                .getProperty_set_description()
                                .getProperty_descriptions()
                                .getProperty_description()[1];
    ASSERT_TRUE(oProperty.getList().present());
    // Present but empty: the container element exists, with no enumeration values in it.
    EXPECT_TRUE(oProperty.getList()->getProperty_list_enumeration().empty());
    ASSERT_TRUE(oProperty.getFilename_description().present());
    EXPECT_FALSE(oProperty.getFilename_description()->getWrite());
    EXPECT_FALSE(oProperty.getFilename_description()->getExtension_filter().present());
    EXPECT_EQ(oProperty.getName(), "");
}

// Shows that registration is tied to the lifetime of the creation result. While the result is
// held, the model is usable but the sink has not been told of it; releasing the result registers
// it exactly once.
TEST_F(PlugindescriptionListsTest, CreatedModelIsRegisteredWhenItsResultIsReleased)
{
    auto pRepository = std::make_shared<cDescriptionTestRepository>();
    auto pSink = std::make_shared<cRegistrationSink>();
    const tRoot pRoot = pRepository->Hold(ParseDescription(m_strDemo), pSink);
    // Kept in a named variable so that the test decides when it is released; a temporary would be
    // gone at the end of the statement.
    std::shared_ptr<ant::ICreationResult<IServiceDescriptionModel>> pResult =
        pRoot->GetServiceDescriptions()->Create();
    // A second owner, so the model outlives the result and its address can still be compared
    // afterwards.
    const std::shared_ptr<IServiceDescriptionModel> pCreated = pResult->GetCreateObject();
    // Counts by address, so a model that merely has the same name would not be taken for the
    // created one.
    const auto fnRegistered = [&]()
    {
        return std::count(pSink->m_vecRegistered.begin(), pSink->m_vecRegistered.end(),
                          static_cast<IModel*>(pCreated.get()));
    };
    EXPECT_EQ(fnRegistered(), 0);
    pResult.reset();
    EXPECT_EQ(fnRegistered(), 1);
    // The created model is the last one registered; nothing else follows it.
    EXPECT_EQ(pSink->m_vecRegistered.back(), pCreated.get());
    EXPECT_EQ(pCreated->GetRepository().lock(), pRepository);
}

// Shows that Add makes a deep copy with its own model, and that Remove affects the list it is
// called on even when the given model belongs to another list.
TEST_F(PlugindescriptionListsTest, RemoveTakesTheGivenModelFromItsOwnListOnly)
{
    const tRoot pRoot = Build(m_strDemo);
    const auto pFilters = pRoot->GetFilterDescriptions();
    const auto pSinks = pRoot->GetStreamingSinkDescriptions();
    // A filter description copied in as a streaming sink, with its content.
    const auto pSink = pSinks->Add(pFilters->Get(0));
    ASSERT_TRUE(pSink);
    EXPECT_NE(pSink, pFilters->Get(0));
    ASSERT_EQ(m_pDocument->getStreaming_sink_descriptions().getStreaming_sink().size(), 1u);
    // Refers into the document's sink element, so it must not be used once the Remove further down
    // has taken that element out.
    const auto& oCopy = m_pDocument->getStreaming_sink_descriptions().getStreaming_sink()[0];
    EXPECT_EQ(oCopy.getName(), "demo_decoder.filter.vexo.cid");
    EXPECT_EQ(
        oCopy.getPin_set_description().getRunner_descriptions().getRunner_description().size(), 2u);
    EXPECT_EQ(ModelNames(pSink->GetPinSetDescription()->GetPinDescriptions()),
              (std::vector<std::string>{"input", "output"}));
    // Both lines are searched together, to show that the copied filter is saved under the element
    // name of its new list.
    EXPECT_NE(WriteDescription(*m_pDocument)
                  .find("  <streaming_sink_descriptions>\n    <streaming_sink>\n"),
              std::string::npos);

    // The filter's model names the one sink of its name; the filter stays.
    std::shared_ptr<IGraphObjectDescriptionModel> pFilter = pFilters->Get(0);
    EXPECT_TRUE(pSinks->Remove(pFilter));
    EXPECT_EQ(pSinks->Count(), 0u);
    // The removed model is still held here, but no longer points at any element.
    EXPECT_EQ(pSink->GetData(), nullptr);
    EXPECT_EQ(pFilter->GetData(),
              &m_pDocument->getFilter_descriptions().getFilter_description()[0]);
    EXPECT_EQ(pFilters->Count(), 1u);
    EXPECT_EQ(m_pDocument->getFilter_descriptions().getFilter_description().size(), 1u);
    // This model has already left the list, so a second removal finds nothing and reports false.
    std::shared_ptr<IGraphObjectDescriptionModel> pHeldSink = pSink;
    EXPECT_FALSE(pSinks->Remove(pHeldSink));

    // Two unnamed entries: only the given one goes.
    const auto pVersions = pRoot->GetVersions();
    pVersions->Create();
    pVersions->Create();
    // The list is now "plugin" followed by two unnamed versions; index 1 is the first of the two.
    // The names left afterwards would look the same whichever went, so the null data pointer is
    // what shows that the given one was removed.
    std::shared_ptr<IVersionModel> pUnnamed = pVersions->Get(1);
    EXPECT_TRUE(pVersions->Remove(pUnnamed));
    EXPECT_EQ(ModelNames(pVersions), (std::vector<std::string>{"plugin", "Unnamed_Version"}));
    EXPECT_EQ(pUnnamed->GetData(), nullptr);
    // An unbound model has an empty name, whereas its object name falls back to an "Unnamed_"
    // text.
    EXPECT_EQ(pUnnamed->GetName(), "");
}

// AddModel takes the untyped model, so a mismatch of kinds can only be found at run time. A
// refusal returns an empty pointer and must leave both the list and the document as they were.
TEST_F(PlugindescriptionListsTest, AddModelRefusesModelsOfAnotherKind)
{
    const tRoot pRoot = Build(m_strDemo);
    const auto pFilters = pRoot->GetFilterDescriptions();
    const std::shared_ptr<IModel> pService = pRoot->GetServiceDescriptions()->GetModel(0);
    EXPECT_FALSE(pFilters->AddModel(pService));
    EXPECT_FALSE(pFilters->AddModel(nullptr));
    EXPECT_FALSE(pRoot->GetVersions()->AddModel(pRoot->GetPlatformDependencies()->GetModel(0)));
    EXPECT_EQ(pFilters->Count(), 1u);
    EXPECT_EQ(m_pDocument->getFilter_descriptions().getFilter_description().size(), 1u);
    // One of the list's own kind is copied in.
    const std::shared_ptr<IModel> pAdded =
        pRoot->GetStreamingSourceDescriptions()->AddModel(pFilters->GetModel(0));
    ASSERT_TRUE(pAdded);
    EXPECT_EQ(pAdded->GetObjectName(), "demo_decoder.filter.vexo.cid");
}

// The decoder has two runners. The callback fails on "decode", so the second is never visited, and
// the callback's error is what ForEach returns.
TEST_F(PlugindescriptionListsTest, ForEachStopsAtTheFirstFailure)
{
    const tRoot pRoot = Build(m_strDemo);
    std::vector<std::string> vecSeen;
    const tResult oResult = Pins(pRoot)->GetRunnerDescriptions()->ForEach(
        [&](std::shared_ptr<IRunnerDescriptionModel>& pRunner)
        {
            vecSeen.push_back(pRunner->GetName());
            return tResult(ERR_NOT_FOUND, "first", __LINE__, __FILE__, __func__);
        });
    EXPECT_EQ(oResult, ERR_NOT_FOUND);
    EXPECT_EQ(vecSeen, std::vector<std::string>{"decode"});
}

/// Owners held by the caller while their list swaps, removes and clears
/// them: after Swap each shows its own content with its children; removed
/// or cleared, it is unbound with empty children; walking the held models
/// and saving never reach freed elements (ASan).
TEST_F(PlugindescriptionListsTest, HeldOwnersNeverReachFreedElements)
{
    // These are labels from the table, chosen because their entries have children of their own;
    // other rows are skipped.
    const std::vector<std::string> vecOwnerLists{"services", "filters", "platform dependencies",
                                                 "pins",     "runners", "properties"};
    for (const tListRow& sRow : Lists())
    {
        if (std::find(vecOwnerLists.begin(), vecOwnerLists.end(), sRow.strLabel) ==
            vecOwnerLists.end())
        {
            continue;
        }
        SCOPED_TRACE(sRow.strLabel);
        const tRoot pRoot = Build(m_strDemo);
        const auto pList = sRow.fnList(pRoot);
        // Applies to the filters and properties, which start with one entry. Adding a copy and
        // then an unnamed entry makes three: original, copy, unnamed. First and last then differ,
        // which the original and its copy alone would not.
        if (pList->Count() < 2)
        {
            ASSERT_TRUE(pList->AddModel(pList->GetModel(0)));
            ASSERT_TRUE(pList->CreateModel());
        }
        const std::shared_ptr<IModel> pFirst = pList->GetModel(0);
        const std::shared_ptr<IModel> pSecond = pList->GetModel(pList->Count() - 1);
        const std::vector<std::string> vecFirst = Tree(*pFirst);
        const std::vector<std::string> vecSecond = Tree(*pSecond);
        // If both trees had the same names, the checks after the swap could not tell whether the
        // contents had been mixed up.
        ASSERT_NE(vecFirst, vecSecond);

        pList->SwapModel(pFirst, pSecond);
        EXPECT_EQ(pList->GetModel(0), pSecond);
        // The entries trade places, but a held model keeps showing the content it had before the
        // swap.
        EXPECT_EQ(Tree(*pFirst), vecFirst);
        EXPECT_EQ(Tree(*pSecond), vecSecond);
        const std::string strSwapped = WriteDescription(*m_pDocument);
        // The value is not needed; computing it makes the model read its data, so a stale pointer
        // would be touched here. The later calls of GetHash and Tree without a check serve the
        // same purpose.
        pFirst->GetHash();

        // A separate pointer is handed to RemoveModel, so pFirst still holds the model for the
        // checks that follow.
        std::shared_ptr<IModel> pRemoved = pFirst;
        EXPECT_TRUE(pList->RemoveModel(pRemoved));
        EXPECT_EQ(pFirst->GetData(), nullptr);
        const std::vector<std::string> vecUnbound = Tree(*pFirst);
        EXPECT_EQ(vecUnbound.size(), Tree(*pFirst).size());
        pFirst->GetHash();

        // Unbinds the remaining entries while pSecond is still held, which tests clearing as a
        // second way for an element to go away.
        sRow.fnClear(pRoot);
        EXPECT_EQ(pList->Count(), 0u);
        EXPECT_EQ(pSecond->GetData(), nullptr);
        Tree(*pSecond);
        pSecond->GetHash();
        Tree(*pRoot);
        // The emptied list must still save to a text that parses.
        EXPECT_NO_THROW(ParseDescription(WriteDescription(*m_pDocument)));
    }
}

// Unbinds the root and checks that models fetched earlier are unbound along with it. They stay
// callable: text is empty, lists have no entries and child models exist without data.
TEST_F(PlugindescriptionListsTest, UnboundModelsAnswerEmptyValues)
{
    const tRoot pRoot = Build(m_strDemo);
    // Fetched before the root loses its data, because afterwards the service list is empty and has
    // no entry 0 to give.
    const auto pService = Clock(pRoot);
    const auto pPins = Pins(pRoot);
    // Only the binding is dropped; the document itself stays alive in m_pDocument.
    pRoot->SetData(nullptr);
    EXPECT_EQ(pRoot->GetObjectName(), "Unnamed_Plugindescription");
    EXPECT_EQ(pRoot->GetServiceDescriptions()->Count(), 0u);
    EXPECT_EQ(pRoot->GetPlatformDependencies()->Count(), 0u);
    EXPECT_EQ(pService->GetData(), nullptr);
    EXPECT_EQ(pService->GetName(), "");
    EXPECT_EQ(pService->GetProvidedInterfaces()->Count(), 0u);
    EXPECT_EQ(pService->GetPropertySetDescription()->GetData(), nullptr);
    EXPECT_EQ(pService->GetPropertySetDescription()->GetPropertyDescriptions()->Count(), 0u);
    EXPECT_EQ(pPins->GetData(), nullptr);
    EXPECT_EQ(pPins->GetRunnerDescriptions()->Count(), 0u);
    // With no element to add to, Create gives an empty result instead of a model.
    EXPECT_FALSE(pService->GetProvidedInterfaces()->Create());
    // Has nowhere to store the name, so the object name below is still the fallback and not "x".
    pService->SetName("x");
    EXPECT_EQ(pService->GetObjectName(), "Unnamed_ServiceDescription");
    Tree(*pRoot);
}

} // namespace
} // namespace test
} // namespace model
} // namespace vexo
