// The plug-in description reference creator over real files: which element
// kinds it links to which description, pins by direction, the usage tokens,
// the plug-in entries of both lists with their used-by records, when its
// tables are rebuilt, which of two descriptions of one class wins, and the
// plug-in description deleter.
#include <gtest/gtest.h>

#include "plugin_description_references_fixture.h"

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

/// "<description name>@<plug-in description name>", "" while unlinked.
template <typename I>
std::string Linked(const std::shared_ptr<I>& pDescription)
{
    return pDescription ? Where(pDescription) : std::string();
}

// The search starts from an empty pointer and the result of Find is not looked at, so a caller
// that is not sure of the name has to test the returned pointer before using it.
template <typename T>
std::shared_ptr<T> Named(const std::shared_ptr<ant::IEventObjectList<T>>& pList, const std::string& strName)
{
    std::shared_ptr<T> pFound;
    ant::cModelUtil::Find<T>(*pList, pFound, strName);
    return pFound;
}

// Converts an entry to its base interface with shared ownership, so the used-by records, which are
// kept as base models, can be compared with it by identity.
std::shared_ptr<IBaseModel> AsBase(const std::shared_ptr<IPluginModel>& pEntry)
{
    return pEntry;
}

// One row of the link test. Both functions work on IModel, which lets a single test body drive
// elements of unrelated types. A row holds no model itself: fnElement looks its element up in the
// files the running test has built.
struct tKindCase
{
    std::string strWhat;
    /// The element to link.
    std::function<std::shared_ptr<IModel>(cPluginDescriptionFiles&)> fnElement;
    /// What it is linked to after Link.
    std::function<std::string(const std::shared_ptr<IModel>&)> fnLinked;
    // An empty text means that the element stays unlinked, although Link still returns ERR_NOERROR
    // for it. Plug-in entries are compared by description name alone, without the "@" part.
    std::string strExpected;
};

// GoogleTest finds this overload through the argument's namespace and prints the label in failure
// messages, instead of the bytes of the struct.
void PrintTo(const tKindCase& sCase, std::ostream* pStream)
{
    *pStream << sCase.strWhat;
}

// The cast result is dereferenced unchecked, so a row using this function must pair it with an
// fnElement that returns a filter.
std::string FilterLinked(const std::shared_ptr<IModel>& pModel)
{
    return Linked(std::dynamic_pointer_cast<IFilterModel>(pModel)->GetFilterDescription());
}

// Serves sources and sinks alike, since both lists hold elements that can be cast to the common
// streaming service interface.
std::string StreamingLinked(const std::shared_ptr<IModel>& pModel)
{
    return Linked(std::dynamic_pointer_cast<IStreamingServiceModel>(pModel)->GetStreamingserviceDescription());
}

// An entry links to the plug-in description itself, not to a component description inside one, so
// its name stands alone and Where is not used.
std::string EntryLinked(const std::shared_ptr<IModel>& pModel)
{
    const auto pDescription = std::dynamic_pointer_cast<IPluginModel>(pModel)->GetPlugindescription();
    return pDescription ? pDescription->GetName() : std::string();
}

std::shared_ptr<IModel> MainFilter(cPluginDescriptionFiles& oFiles, const std::string& strName)
{
    return oFiles.Filter(strName);
}

// The labels double as test name suffixes, so they must be unique and made of letters, digits and
// underscores. A new row needs an fnLinked whose cast fits the type that its fnElement returns.
const std::vector<tKindCase> g_vecKindCases = {
    {"filter", [](cPluginDescriptionFiles& o) { return MainFilter(o, "D"); }, FilterLinked,
     "described.filter.vexo.cid@reference_ends.vexoplugin"},
    {"filter_of_unknown_class", [](cPluginDescriptionFiles& o) { return MainFilter(o, "N"); }, FilterLinked, ""},
    // Filters and streaming services share one table.
    {"filter_named_like_a_source", [](cPluginDescriptionFiles& o) { return MainFilter(o, "S"); }, FilterLinked,
     "dynamic.streaming_source.vexo.cid@reference_ends.vexoplugin"},
    {"streaming_source",
     [](cPluginDescriptionFiles& o) -> std::shared_ptr<IModel>
     { return Named(o.Streaming()->GetStreamingSources(), "src"); },
     StreamingLinked, "dynamic.streaming_source.vexo.cid@reference_ends.vexoplugin"},
    {"streaming_sink_of_a_filter_class",
     [](cPluginDescriptionFiles& o) -> std::shared_ptr<IModel>
     { return Named(o.Streaming()->GetStreamingSinks(), "sink"); },
     StreamingLinked, "fixed.filter.vexo.cid@reference_ends.vexoplugin"},
    {"sample_stream",
     [](cPluginDescriptionFiles& o) -> std::shared_ptr<IModel> { return Named(o.Main()->GetSampleStreams(), "stream"); },
     [](const std::shared_ptr<IModel>& p)
     { return Linked(std::dynamic_pointer_cast<ISampleStreamModel>(p)->GetSamplestreamDescription()); },
     "demo_stream.samplestream.vexo.cid@reference_ends.vexoplugin"},
    {"active_runner",
     [](cPluginDescriptionFiles& o) -> std::shared_ptr<IModel> { return Named(o.Main()->GetActiveRunners(), "timer"); },
     [](const std::shared_ptr<IModel>& p)
     { return Linked(std::dynamic_pointer_cast<IActiveRunnerModel>(p)->GetActiverunnerDescription()); },
     "demo_tick.activerunner.vexo.cid@reference_ends.vexoplugin"},
    {"binding_proxy",
     [](cPluginDescriptionFiles& o) -> std::shared_ptr<IModel> { return Named(o.Main()->GetBindingProxys(), "proxy"); },
     [](const std::shared_ptr<IModel>& p)
     { return Linked(std::dynamic_pointer_cast<IBindingProxyModel>(p)->GetBindingproxyDescription()); },
     "decoder_proxy.vexo.oid@reference_ends.vexoplugin"},
    {"service",
     [](cPluginDescriptionFiles& o) -> std::shared_ptr<IModel> { return o.System()->GetServices()->Get(0); },
     [](const std::shared_ptr<IModel>& p)
     { return Linked(std::dynamic_pointer_cast<IServiceModel>(p)->GetServiceDescription()); },
     "clock_source.service.vexo.cid@reference_ends.vexoplugin"},
    // Relative to the system directory, found under the absolute key.
    {"release_plugin_entry",
     [](cPluginDescriptionFiles& o) -> std::shared_ptr<IModel> { return o.System()->GetPlugins()->Get(0); },
     EntryLinked, "reference_ends.vexoplugin"},
    // The debug build is not listed; it is found as the other build type.
    {"debug_plugin_entry",
     [](cPluginDescriptionFiles& o) -> std::shared_ptr<IModel> { return o.System()->GetDebugPlugins()->Get(0); },
     EntryLinked, "reference_ends.vexoplugin (Debug)"},
};

// Carries nothing but the parameter type. The files are built in the test body, so no row sees
// links made by another.
class PluginDescriptionLinkKindTest : public ::testing::TestWithParam<tKindCase>
{
};

// Takes an element through Support, Link and Unlink and reads the link after both calls. The
// descriptions have to be added before Link, because the creator looks classes up in tables built
// from them.
TEST_P(PluginDescriptionLinkKindTest, LinksTheElementToTheDescriptionOfItsClass)
{
    const tKindCase& sCase = GetParam();
    cPluginDescriptionFiles oFiles;
    ASSERT_EQ(oFiles.m_oGraphLoaded, ERR_NOERROR);
    ASSERT_EQ(oFiles.m_oSystemLoaded, ERR_NOERROR);
    ASSERT_EQ(oFiles.AddBuilds(), ERR_NOERROR);
    const std::shared_ptr<IModel> pElement = sCase.fnElement(oFiles);
    // A row whose lookup finds nothing stops here, before a null element reaches Support and the
    // unchecked casts.
    ASSERT_TRUE(pElement);
    EXPECT_TRUE(oFiles.m_pCreator->Support(pElement));
    EXPECT_EQ(oFiles.m_pCreator->Link(pElement), ERR_NOERROR);
    EXPECT_EQ(sCase.fnLinked(pElement), sCase.strExpected);
    // Unlink leaves the link in place.
    EXPECT_EQ(oFiles.m_pCreator->Unlink(pElement), ERR_NOERROR);
    EXPECT_EQ(sCase.fnLinked(pElement), sCase.strExpected);
}

INSTANTIATE_TEST_SUITE_P(Kinds, PluginDescriptionLinkKindTest, ::testing::ValuesIn(g_vecKindCases),
                         [](const ::testing::TestParamInfo<tKindCase>& oInfo) { return oInfo.param.strWhat; });

// The seven kinds are filters, streaming services, sample streams, active runners, binding
// proxies, services and plug-in entries. The containers around them, such as the graph and the
// system, are refused, as is a null pointer.
TEST(PluginDescriptionReferenceTest, SupportsTheSevenKindsOnly)
{
    cPluginDescriptionFiles oFiles;
    ant::cPluginDescriptionReferenceCreator& oCreator = *oFiles.m_pCreator;
    EXPECT_FALSE(oCreator.Support(nullptr));
    EXPECT_FALSE(oCreator.Support(oFiles.Main()));
    EXPECT_FALSE(oCreator.Support(oFiles.Main()->GetConnections()->Get(0)));
    // Pins are refused as elements of their own although they do carry descriptions: they receive
    // them when their filter is linked.
    EXPECT_FALSE(oCreator.Support(oFiles.Filter("Both")->GetInputPins()->Get(0)));
    EXPECT_FALSE(oCreator.Support(oFiles.System()));
    EXPECT_FALSE(oCreator.Support(oFiles.Main()->GetSubgraphs()->Get(0)));
}

// The filter has a pin called "in" and one called "out" in both of its lists, so a lookup by name
// alone would describe all four. The input pin "in" gives "in/1", while the input pin "out" gives
// "-", because the description named "out" has direction 2.
TEST(PluginDescriptionReferenceTest, PinsGetThePinDescriptionOfTheirNameAndDirection)
{
    cPluginDescriptionFiles oFiles;
    ASSERT_EQ(oFiles.AddBuilds(), ERR_NOERROR);
    const std::shared_ptr<IFilterModel> pBoth = oFiles.Filter("Both");
    ASSERT_EQ(oFiles.m_pCreator->Link(pBoth), ERR_NOERROR);
    const auto Described = [](const std::shared_ptr<ant::IEventObjectList<IPinModel>>& pPins, const std::string& strPin)
    {
        // Named is dereferenced at once, so a pin asked for here must exist in the list given; "-"
        // stands for an existing pin without a description.
        const auto pDescription = Named(pPins, strPin)->GetPinDescription();
        return pDescription ? pDescription->GetName() + "/" + std::to_string(pDescription->GetDirection())
                            : std::string("-");
    };
    EXPECT_EQ(Described(pBoth->GetInputPins(), "in"), "in/1");
    EXPECT_EQ(Described(pBoth->GetOutputPins(), "out"), "out/2");
    // Only the name of a description of the other direction: nothing.
    EXPECT_EQ(Described(pBoth->GetInputPins(), "out"), "-");
    EXPECT_EQ(Described(pBoth->GetOutputPins(), "in"), "-");
}

TEST(PluginDescriptionReferenceTest, LinkedComponentsHoldTheUsageTokenOfTheirPlugin)
{
    cPluginDescriptionFiles oFiles;
    ASSERT_EQ(oFiles.AddBuilds(), ERR_NOERROR);
    const std::shared_ptr<IPlugindescriptionModel> pRelease = oFiles.Release();
    ASSERT_TRUE(pRelease);
    // Watching through a weak pointer keeps the test's own handle out of use_count, so a change in
    // the count comes from the linked elements.
    const std::weak_ptr<tBool> pToken = pRelease->GetUsageDetection();
    const long nBefore = pToken.use_count();
    ASSERT_EQ(oFiles.m_pCreator->Link(oFiles.Filter("D")), ERR_NOERROR);
    ASSERT_EQ(oFiles.m_pCreator->Link(Named(oFiles.Main()->GetActiveRunners(), "timer")), ERR_NOERROR);
    // One token for the filter and one for the active runner, both described by the release
    // plug-in: a count of 3 before linking would have to be 5 here.
    EXPECT_EQ(pToken.use_count(), nBefore + 2);
    // An unlinked element holds none.
    ASSERT_EQ(oFiles.m_pCreator->Link(oFiles.Filter("N")), ERR_NOERROR);
    EXPECT_EQ(pToken.use_count(), nBefore + 2);
}

// The release entry must show up in the used-by record of the release description and the debug
// entry in that of the debug description, with the opposite record left empty. The second pass
// links a tree that is linked already and must end in the same state.
TEST(PluginDescriptionReferenceTest, EachPluginListRecordsItsOwnUseOnEveryPass)
{
    cPluginDescriptionFiles oFiles;
    ASSERT_EQ(oFiles.AddBuilds(), ERR_NOERROR);
    const auto pReleaseEntry = oFiles.System()->GetPlugins()->Get(0);
    const auto pDebugEntry = oFiles.System()->GetDebugPlugins()->Get(0);
    for (int nPass = 0; nPass < 2; ++nPass)
    {
        SCOPED_TRACE(nPass);
        oFiles.LinkTree(oFiles.System());
        const auto pRelease = oFiles.Release();
        const auto pDebug = oFiles.Debug();
        // Both descriptions are fetched anew on each pass and dereferenced below, so the test
        // stops if either is gone.
        ASSERT_TRUE(pRelease && pDebug);
        EXPECT_EQ(pReleaseEntry->GetPlugindescription(), pRelease);
        EXPECT_EQ(pDebugEntry->GetPlugindescription(), pDebug);
        EXPECT_EQ(pRelease->GetUsedByPlugin(), AsBase(pReleaseEntry));
        EXPECT_FALSE(pRelease->GetUsedByDebugPlugin());
        EXPECT_EQ(pDebug->GetUsedByDebugPlugin(), AsBase(pDebugEntry));
        EXPECT_FALSE(pDebug->GetUsedByPlugin());
    }
}

TEST(PluginDescriptionReferenceTest, NothingLinksBeforeTheRepositoryReportsALoad)
{
    cPluginDescriptionFiles oFiles(DefaultPluginSystemText(), true);
    ASSERT_EQ(oFiles.AddBuilds(), ERR_NOERROR);
    // The creator is made after the builds have been added, so it has not heard of their loading
    // and its tables are still empty when LinkAll runs.
    oFiles.MakeCreator();
    oFiles.LinkAll();
    EXPECT_FALSE(oFiles.Filter("D")->GetFilterDescription());
    EXPECT_FALSE(oFiles.System()->GetPlugins()->Get(0)->GetPlugindescription());

    // No description is added here. The report alone makes the creator fill its tables from what
    // the repository already holds, and the second LinkAll then finds the classes.
    ASSERT_EQ(oFiles.m_pDescriptions->EmitUpdate(), ERR_NOERROR);
    oFiles.LinkAll();
    EXPECT_EQ(Linked(oFiles.Filter("D")->GetFilterDescription()),
              "described.filter.vexo.cid@reference_ends.vexoplugin");
    EXPECT_TRUE(oFiles.System()->GetPlugins()->Get(0)->GetPlugindescription());
}

TEST(PluginDescriptionReferenceTest, LaterDescriptionsWinAndSinksReplaceFiltersOfTheirName)
{
    cPluginDescriptionFiles oFiles;
    ASSERT_EQ(oFiles.AddBuilds(), ERR_NOERROR);
    // The later file describes the class of filter D again, and it uses "shared.vexo.cid" for a
    // filter as well as for a sink, which puts two descriptions under one key.
    const std::string strLater = WriteBelow(
        oFiles.m_oDir, "later/later.plugindescription",
        DescriptionText({{"filter", "described.filter.vexo.cid"}, {"filter", "shared.vexo.cid"},
                         {"sink", "shared.vexo.cid"}},
                        -1, "later"));
    ASSERT_EQ(oFiles.m_pDescriptions->AddFile(strLater.c_str()), ERR_NOERROR);
    oFiles.LinkTree(oFiles.Main());
    EXPECT_EQ(Linked(oFiles.Filter("D")->GetFilterDescription()), "described.filter.vexo.cid@later.vexoplugin");
    const auto pShared = oFiles.Filter("Shared")->GetFilterDescription();
    ASSERT_TRUE(pShared);
    // Compares the objects, not their names: the filter and the sink description are both called
    // "shared.vexo.cid", so a comparison of names could not tell which of them won.
    EXPECT_EQ(pShared, oFiles.Listed("later.vexoplugin")->GetStreamingSinkDescriptions()->Get(0));
    // The first description keeps what no later one describes.
    EXPECT_EQ(Linked(oFiles.Filter("S")->GetFilterDescription()),
              "dynamic.streaming_source.vexo.cid@reference_ends.vexoplugin");
}

TEST(PluginDescriptionReferenceTest, TheClearEmptiesTheComponentTablesButNotThePluginTable)
{
    cPluginDescriptionFiles oFiles;
    ASSERT_EQ(oFiles.AddBuilds(), ERR_NOERROR);
    // This strong reference keeps the release description alive across the Clear. The last check
    // depends on it, since the plug-in entry is expected to find this same object again.
    const std::shared_ptr<IPlugindescriptionModel> pHeld = oFiles.Release();
    ASSERT_TRUE(pHeld);
    ASSERT_EQ(oFiles.m_pDescriptions->Clear(), ERR_NOERROR);

    // The graph is linked after the Clear, so the empty result shows that the component table no
    // longer knows the class of filter D.
    oFiles.LinkTree(oFiles.Main());
    EXPECT_FALSE(oFiles.Filter("D")->GetFilterDescription());
    // A description still alive is still found by its key.
    const auto pEntry = oFiles.System()->GetPlugins()->Get(0);
    ASSERT_EQ(oFiles.m_pCreator->Link(pEntry), ERR_NOERROR);
    EXPECT_EQ(pEntry->GetPlugindescription(), pHeld);
}

// An orphan description is built by hand and put straight into the environment file list. Its
// filter class becomes linkable, yet the plug-in entry with the same file name stays without a
// description.
TEST(PluginDescriptionReferenceTest, ADescriptionWithoutRepositoryIsLeftOutOfThePluginTable)
{
    cPluginDescriptionFiles oFiles(PluginSystemText(PluginElement("orphan.vexoplugin"), ""));
    ASSERT_EQ(oFiles.AddBuilds(), ERR_NOERROR);
    auto pOrphan = NewOwned<cPlugindescriptionModel, cPlugindescriptionModelHelper>();
    // The URL points at the file named by the system's plug-in entry, so a differing path cannot
    // be the reason why that entry stays unlinked.
    pOrphan->SetUrl(oFiles.Directory() + "orphan.vexoplugin");
    {
        const auto pCreated = pOrphan->GetFilterDescriptions()->Create();
        ASSERT_TRUE(pCreated && pCreated->GetCreateObject());
        pCreated->GetCreateObject()->SetName("orphan.filter.vexo.cid");
    }
    oFiles.m_pDescriptions->GetEnvironmentfileList()->AddPluginDescription(pOrphan);
    // The rebuild is asked for directly, so that the tables take in the description just added to
    // the list by hand. The builds added earlier must survive it, which filter D shows below.
    EXPECT_EQ(oFiles.m_pCreator->RecreatedPluginDescriptionMap(), ERR_NOERROR);

    oFiles.LinkAll();
    EXPECT_TRUE(oFiles.Filter("Orphan")->GetFilterDescription());
    EXPECT_TRUE(oFiles.Filter("D")->GetFilterDescription());
    EXPECT_FALSE(oFiles.System()->GetPlugins()->Get(0)->GetPlugindescription());
}

// A mode of the creator, with the plug-in URLs that linking the graph is expected to leave in the
// release and the debug list.
struct tModeCase
{
    std::string strWhat;
    tBool bDebug;
    tBool bAddToSystem;
    std::vector<std::string> vecPlugins;
    std::vector<std::string> vecDebugPlugins;
};

void PrintTo(const tModeCase& sCase, std::ostream* pStream)
{
    *pStream << sCase.strWhat;
}

class PluginDescriptionModeTest : public ::testing::TestWithParam<tModeCase>
{
};

// The system starts with two empty lists, so an entry found afterwards was added by linking.
// Several components of the graph come from the same plug-in, and the expected list still holds
// its URL once.
TEST_P(PluginDescriptionModeTest, AddToSystemEntersThePluginOfEveryLinkedComponent)
{
    const tModeCase& sCase = GetParam();
    cPluginDescriptionFiles oFiles(PluginSystemText("", ""));
    ASSERT_EQ(oFiles.AddBuilds(), ERR_NOERROR);
    // The mode has to be set before the graph is linked, since the entries are added in the course
    // of linking.
    oFiles.m_pCreator->SetMode(sCase.bDebug, sCase.bAddToSystem);
    oFiles.LinkTree(oFiles.Main());
    EXPECT_EQ(Urls(oFiles.System()->GetPlugins()), sCase.vecPlugins);
    EXPECT_EQ(Urls(oFiles.System()->GetDebugPlugins()), sCase.vecDebugPlugins);
    for (const auto& pList : {oFiles.System()->GetPlugins(), oFiles.System()->GetDebugPlugins()})
    {
        // Only the graph was linked, not the system, so an added entry must already carry its
        // description. In the rows that add nothing both lists are empty and this check does not
        // run.
        pList->ForEach(
            [&](std::shared_ptr<IPluginModel>& pEntry)
            {
                EXPECT_EQ(pEntry->GetPlugindescription(), sCase.bDebug ? oFiles.Debug() : oFiles.Release());
                return tResult();
            });
    }
}

// The debug flag alone adds nothing; it selects the list and the build once adding is on. The URLs
// are expected with the system directory macro, not as absolute paths.
INSTANTIATE_TEST_SUITE_P(
    Modes, PluginDescriptionModeTest,
    ::testing::Values(tModeCase{"off", false, false, {}, {}},
                      tModeCase{"debug_without_adding", true, false, {}, {}},
                      tModeCase{"release", false, true, {"$(VEXO_SYSTEM_DIR)/reference_ends.vexoplugin"}, {}},
                      tModeCase{"debug", true, true, {}, {"$(VEXO_SYSTEM_DIR)/debug/reference_ends.vexoplugin"}}),
    [](const ::testing::TestParamInfo<tModeCase>& oInfo) { return oInfo.param.strWhat; });

TEST(PluginDescriptionDeleterTest, KeepsEveryPluginEntryAndJudgesNothingElse)
{
    cPluginDescriptionFiles oFiles(PluginSystemText(PluginElement("missing.vexoplugin"), ""));
    ASSERT_EQ(oFiles.AddBuilds(), ERR_NOERROR);
    oFiles.LinkAll();
    const auto pEntry = oFiles.System()->GetPlugins()->Get(0);
    // The entry has to be without a description for the next checks to mean something: the deleter
    // keeps it even though its plug-in is unknown.
    EXPECT_FALSE(pEntry->GetPlugindescription());
    ant::cPluginDescriptionDeleter oDeleter;
    EXPECT_TRUE(oDeleter.Support(pEntry));
    EXPECT_TRUE(oDeleter.KeepModel(pEntry));
    EXPECT_FALSE(oDeleter.Support(oFiles.Filter("D")));
    EXPECT_FALSE(oDeleter.Support(nullptr));
}

} // namespace
} // namespace test
} // namespace model
} // namespace vexo
