// Completing a system file from the plug-in descriptions: plug-in entries of
// both builds, platform dependencies with their libraries, services with
// their run levels and free object identifiers, the services a class needs,
// plug-in URLs, the component lookup, and what happens without a system.
#include <gtest/gtest.h>

#include "model_fakes.h"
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

// Runs the operations of cPluginDescriptionReferenceCreator on a system model and checks what they
// enter into it. The fixture cPluginDescriptionFiles holds the system, the description repository
// and the creator, and the release and debug builds of one plug-in have to be added to the
// repository before an operation can find a class. Most cases are rows of one table, where an
// action runs and Entries then flattens the system into text lines that are compared as a whole.
// The single tests after it cover failures, a missing system or repository, plug-in URLs, class
// lookup and free object identifiers. An entry linked to no description appears with "-" as its
// description name.
std::string DescriptionName(const std::shared_ptr<IPluginModel>& pEntry)
{
    const auto pDescription = pEntry->GetPlugindescription();
    return pDescription ? pDescription->GetName() : std::string("-");
}

/// One line per entry: "plugin|debug <url> <description>", "platform <name>
/// <library urls>", "service <class> <object id> <run level>".
std::vector<std::string> Entries(ISystemModel& oSystem)
{
    // The lines come in a fixed sequence of plug-ins, debug plug-ins, platforms and services, and
    // within each group in list order. Comparing the vector therefore also checks the order of
    // entry and catches duplicates.
    std::vector<std::string> vecLines;
    const auto AddPlugins = [&](const char* strList, const std::shared_ptr<ant::IEventObjectList<IPluginModel>>& pList)
    {
        pList->ForEach(
            [&](std::shared_ptr<IPluginModel>& pEntry)
            {
                vecLines.push_back(std::string(strList) + " " + pEntry->GetUrl() + " " + DescriptionName(pEntry));
                return tResult();
            });
    };
    AddPlugins("plugin", oSystem.GetPlugins());
    AddPlugins("debug", oSystem.GetDebugPlugins());
    oSystem.GetDependencies()->ForEach(
        [&](std::shared_ptr<IPlatformModel>& pPlatform)
        {
            // The libraries are appended to their platform's line, so a missing, doubled or
            // reordered library changes that line.
            std::string strLine = "platform " + pPlatform->GetName();
            pPlatform->GetLibraries()->ForEach(
                [&](std::shared_ptr<ILibraryModel>& pLibrary)
                {
                    strLine += " " + pLibrary->GetUrl();
                    return tResult();
                });
            vecLines.push_back(strLine);
            return tResult();
        });
    oSystem.GetServices()->ForEach(
        [&](std::shared_ptr<IServiceModel>& pService)
        {
            vecLines.push_back("service " + pService->GetClassid() + " " + pService->GetObjectid() + " " +
                               pService->GetRunlevel());
            return tResult();
        });
    return vecLines;
}

// The expected lines end with the name of the linked description. They match only if the entry has
// the right URL and is linked to the right build as well.
const std::string g_strReleaseEntry = "plugin $(VEXO_SYSTEM_DIR)/reference_ends.vexoplugin reference_ends.vexoplugin";
const std::string g_strDebugEntry =
    "debug $(VEXO_SYSTEM_DIR)/debug/reference_ends.vexoplugin reference_ends.vexoplugin (Debug)";
// The release build brings two libraries, while the debug platform expected in the table has one
// library and another name. The platform line thus tells which build's description was used.
const std::string g_strReleasePlatform =
    "platform linux_aarch64 $(VEXO_SYSTEM_DIR)/lib/libends.so $(VEXO_SYSTEM_DIR)/lib/libends_codec.so";
const std::string g_strDescribed = "described.filter.vexo.cid";
// The clock and the timer carry the same label, "Clock", so whichever is entered second becomes
// "Clock (2)". Their run levels differ: the clock is entered with streaminggraph, while the
// timer's description leaves the level empty and the entry gets "system".
const std::string g_strClock = "clock_source.service.vexo.cid";
const std::string g_strTimer = "timer_base.service.vexo.cid";

// Builds a platform for the system text. The strings are inserted without escaping, so they must
// not contain markup characters. An empty list still gives a libraries element, which the binding
// requires.
std::string PlatformElement(const std::string& strName, const std::vector<std::string>& vecLibraries)
{
    std::string strLibraries;
    for (const std::string& strUrl : vecLibraries)
    {
        strLibraries += "<library><url>" + strUrl + "</url></library>";
    }
    return "<platform><name>" + strName + "</name><libraries>" + strLibraries + "</libraries></platform>";
}

// An action gets the fixture as well as the creator, because some rows need the system's lists or
// one particular build as arguments. Its returned result is the one that is checked.
typedef std::function<tResult(cPluginDescriptionFiles&, ant::cPluginDescriptionReferenceCreator&)> tAct;

// One operation with its starting system, its expected error code and the complete system expected
// afterwards. Entries that were in the system text have to be listed too, even where the operation
// should not touch them.
struct tCompletionCase
{
    std::string strWhat;
    std::string strSystem;
    /// The debug build is added first, so that it is the listed one.
    tBool bDebugFirst;
    tAct fnAct;
    /// The error code of the operation.
    tInt32 nResult;
    std::vector<std::string> vecEntries;
};

// GoogleTest finds this overload through the namespace of the type, so it has to stay beside
// tCompletionCase. A failure then prints the row's name instead of the raw bytes of the struct.
void PrintTo(const tCompletionCase& sCase, std::ostream* pStream)
{
    *pStream << sCase.strWhat;
}

const std::string g_strEmpty = PluginSystemText("", "");

// The rows use the string constants above, so the table has to stay below them: objects at
// namespace scope in one source file are initialised in the order of their definition. The code
// -20 is ERR_NOT_FOUND, and -4 answers a missing list or description. Where a service's class is
// already in the system, the rows expect no plug-in or platform entry either, so an existing
// service ends the work for that class.
const std::vector<tCompletionCase> g_vecCompletionCases = {
    {"class_of_a_paired_plugin", g_strEmpty, false,
     [](cPluginDescriptionFiles&, ant::cPluginDescriptionReferenceCreator& o) { return o.AddClassId(g_strDescribed); },
     0, {g_strReleaseEntry, g_strDebugEntry, g_strReleasePlatform}},
    // Each list gets its own build, whichever the lookup returned.
    {"class_of_a_paired_plugin_found_as_debug_build", g_strEmpty, true,
     [](cPluginDescriptionFiles&, ant::cPluginDescriptionReferenceCreator& o) { return o.AddClassId(g_strDescribed); },
     0,
     {g_strReleaseEntry, g_strDebugEntry, "platform linux_aarch64_debug $(VEXO_SYSTEM_DIR)/lib/debug/libends.so"}},
    {"class_twice", g_strEmpty, false,
     [](cPluginDescriptionFiles&, ant::cPluginDescriptionReferenceCreator& o)
     {
         // The first result is dropped on purpose of the row: what counts is that the second call
         // succeeds too and leaves the same three entries as a single call.
         o.AddClassId(g_strDescribed);
         return o.AddClassId(g_strDescribed);
     },
     0, {g_strReleaseEntry, g_strDebugEntry, g_strReleasePlatform}},
    {"unknown_class", g_strEmpty, false,
     [](cPluginDescriptionFiles&, ant::cPluginDescriptionReferenceCreator& o) { return o.AddClassId("nobody.vexo.cid"); },
     -20, {}},
    {"release_list_holding_the_debug_build",
     PluginSystemText(PluginElement("$(VEXO_SYSTEM_DIR)/debug/reference_ends.vexoplugin"), ""), false,
     [](cPluginDescriptionFiles& f, ant::cPluginDescriptionReferenceCreator& o)
     {
         // The entry comes from the system text and is linked to its description before the call.
         // The debug build then counts as this plug-in, so the release build is not added next to
         // it.
         f.LinkTree(f.System());
         return o.AddPlugin(f.System()->GetPlugins(), f.Release(), false);
     },
     0, {"plugin $(VEXO_SYSTEM_DIR)/debug/reference_ends.vexoplugin reference_ends.vexoplugin (Debug)"}},
    {"release_build_into_the_debug_list", g_strEmpty, false,
     [](cPluginDescriptionFiles& f, ant::cPluginDescriptionReferenceCreator& o)
     { return o.AddPlugin(f.System()->GetDebugPlugins(), f.Release(), true); },
     0, {g_strDebugEntry}},
    {"debug_build_into_the_release_list", g_strEmpty, false,
     [](cPluginDescriptionFiles& f, ant::cPluginDescriptionReferenceCreator& o)
     { return o.AddPlugin(f.System()->GetPlugins(), f.Debug(), false); },
     0, {g_strReleaseEntry}},
    {"no_list", g_strEmpty, false,
     [](cPluginDescriptionFiles& f, ant::cPluginDescriptionReferenceCreator& o)
     { return o.AddPlugin(nullptr, f.Release(), false); },
     -4, {}},
    {"check_in_release_mode", g_strEmpty, false,
     [](cPluginDescriptionFiles& f, ant::cPluginDescriptionReferenceCreator& o)
     { return o.CheckSystemConfigForPlugin(f.Debug()); },
     0, {g_strReleaseEntry}},
    {"check_in_debug_mode", g_strEmpty, false,
     [](cPluginDescriptionFiles& f, ant::cPluginDescriptionReferenceCreator& o)
     {
         // With the debug mode on, the release description leads to the debug build in the debug
         // list and to nothing else. The row before shows the opposite case, where the debug
         // description in release mode gives only the release entry.
         o.SetMode(true, false);
         return o.CheckSystemConfigForPlugin(f.Release());
     },
     0, {g_strDebugEntry}},
    {"check_without_description", g_strEmpty, false,
     [](cPluginDescriptionFiles&, ant::cPluginDescriptionReferenceCreator& o)
     { return o.CheckSystemConfigForPlugin(nullptr); },
     0, {}},
    // Only the missing library is added to the platform that exists.
    {"platform_with_one_of_its_libraries",
     PluginSystemText("", "", "", PlatformElement("linux_aarch64", {"$(VEXO_SYSTEM_DIR)/lib/libends.so"})), false,
     [](cPluginDescriptionFiles& f, ant::cPluginDescriptionReferenceCreator& o)
     { return o.AddPlatformDependencies(f.Release()); },
     0, {g_strReleasePlatform}},
    {"platform_with_all_its_libraries",
     PluginSystemText("", "", "",
                      PlatformElement("linux_aarch64", {"$(VEXO_SYSTEM_DIR)/lib/libends.so",
                                                        "$(VEXO_SYSTEM_DIR)/lib/libends_codec.so"})),
     false,
     [](cPluginDescriptionFiles& f, ant::cPluginDescriptionReferenceCreator& o)
     { return o.AddPlatformDependencies(f.Release()); },
     0, {g_strReleasePlatform}},
    {"platform_of_no_description", g_strEmpty, false,
     [](cPluginDescriptionFiles&, ant::cPluginDescriptionReferenceCreator& o)
     { return o.AddPlatformDependencies(std::shared_ptr<IPlugindescriptionModel>()); },
     -4, {}},
    {"platform_by_class", g_strEmpty, false,
     [](cPluginDescriptionFiles&, ant::cPluginDescriptionReferenceCreator& o)
     { return o.AddPlatformDependencies(std::string("demo_tick.activerunner.vexo.cid")); },
     0, {g_strReleasePlatform}},
    {"platform_by_unknown_class", g_strEmpty, false,
     [](cPluginDescriptionFiles&, ant::cPluginDescriptionReferenceCreator& o)
     { return o.AddPlatformDependencies(std::string("nobody.vexo.cid")); },
     -4, {}},
    {"service_with_empty_run_level", g_strEmpty, false,
     [](cPluginDescriptionFiles&, ant::cPluginDescriptionReferenceCreator& o)
     { return o.AddServicesToSystemConfig({g_strTimer}); },
     0,
     {g_strReleaseEntry, g_strDebugEntry, g_strReleasePlatform, "service " + g_strTimer + " Clock system"}},
    {"two_services_of_one_label", g_strEmpty, false,
     [](cPluginDescriptionFiles&, ant::cPluginDescriptionReferenceCreator& o)
     { return o.AddServicesToSystemConfig({g_strClock, g_strTimer}); },
     0,
     {g_strReleaseEntry, g_strDebugEntry, g_strReleasePlatform, "service " + g_strClock + " Clock streaminggraph",
      "service " + g_strTimer + " Clock (2) system"}},
    {"a_longer_list_adds_each_service_once", g_strEmpty, false,
     [](cPluginDescriptionFiles&, ant::cPluginDescriptionReferenceCreator& o)
     {
         // The timer takes the identifier "Clock" in the first call. The second call finds it
         // already entered, adds only the clock source, and has to number that one "Clock (2)".
         o.AddServicesToSystemConfig({g_strTimer});
         return o.AddServicesToSystemConfig({g_strTimer, g_strClock});
     },
     0,
     {g_strReleaseEntry, g_strDebugEntry, g_strReleasePlatform, "service " + g_strTimer + " Clock system",
      "service " + g_strClock + " Clock (2) streaminggraph"}},
    {"service_already_entered", PluginSystemText("", "", ServiceElement(g_strClock, "clock")), false,
     [](cPluginDescriptionFiles&, ant::cPluginDescriptionReferenceCreator& o)
     { return o.AddServicesToSystemConfig({g_strClock}); },
     0, {"service " + g_strClock + " clock system"}},
    {"object_identifier_taken_by_another_service",
     PluginSystemText("", "", ServiceElement("other.service.vexo.cid", "Clock")), false,
     [](cPluginDescriptionFiles&, ant::cPluginDescriptionReferenceCreator& o)
     { return o.AddServicesToSystemConfig({g_strTimer}); },
     0,
     {g_strReleaseEntry, g_strDebugEntry, g_strReleasePlatform, "service other.service.vexo.cid Clock system",
      "service " + g_strTimer + " Clock (2) system"}},
    // No description, or one of no service: passed over.
    {"services_without_service_descriptions", g_strEmpty, false,
     [](cPluginDescriptionFiles&, ant::cPluginDescriptionReferenceCreator& o)
     { return o.AddServicesToSystemConfig({"nobody.service.vexo.cid", "demo_tick.activerunner.vexo.cid"}); },
     0, {}},
    // The filter needs the clock, the clock the timer: the timer comes first.
    {"dependencies_first", g_strEmpty, false,
     [](cPluginDescriptionFiles&, ant::cPluginDescriptionReferenceCreator& o)
     { return o.AddAllDependenciesForGivenElement("fixed.filter.vexo.cid"); },
     0,
     {g_strReleaseEntry, g_strDebugEntry, g_strReleasePlatform, "service " + g_strTimer + " Clock system",
      "service " + g_strClock + " Clock (2) streaminggraph"}},
    {"dependencies_already_entered",
     PluginSystemText("", "", ServiceElement(g_strTimer, "timer") + ServiceElement(g_strClock, "clock")), false,
     [](cPluginDescriptionFiles&, ant::cPluginDescriptionReferenceCreator& o)
     { return o.AddAllDependenciesForGivenElement("fixed.filter.vexo.cid"); },
     0, {"service " + g_strTimer + " timer system", "service " + g_strClock + " clock system"}},
    {"dependencies_of_an_unknown_class", g_strEmpty, false,
     [](cPluginDescriptionFiles&, ant::cPluginDescriptionReferenceCreator& o)
     { return o.AddAllDependenciesForGivenElement("nobody.vexo.cid"); },
     0, {}},
};

// Carries just the parameter. The rows are registered under Operations/SystemCompletionTest, so
// the plain tests further down can use the same suite name without using this fixture.
class SystemCompletionTest : public ::testing::TestWithParam<tCompletionCase>
{
};

// Loads the row's system, adds both builds, runs the action and then compares the error code and
// the whole system. Preparation steps are asserted, since a result on a half-loaded fixture would
// say nothing about the operation.
TEST_P(SystemCompletionTest, EntersWhatTheDescriptionsName)
{
    const tCompletionCase& sCase = GetParam();
    cPluginDescriptionFiles oFiles(sCase.strSystem);
    ASSERT_EQ(oFiles.m_oSystemLoaded, ERR_NOERROR);
    // The order of adding decides which build a class lookup returns. With the debug build first,
    // a class leads to the debug platform, while the plug-in and debug lists still get one build
    // each.
    if (sCase.bDebugFirst)
    {
        ASSERT_EQ(oFiles.m_pDescriptions->AddFile(oFiles.m_strDebug.c_str()), ERR_NOERROR);
        ASSERT_EQ(oFiles.m_pDescriptions->AddFile(oFiles.m_strRelease.c_str()), ERR_NOERROR);
    }
    else
    {
        ASSERT_EQ(oFiles.AddBuilds(), ERR_NOERROR);
    }
    const tResult oResult = sCase.fnAct(oFiles, *oFiles.m_pCreator);
    // Does not end the test on a mismatch, so the entries are compared for failing operations as
    // well. The rows that expect an error also expect an empty system.
    EXPECT_EQ(oResult.GetErrorCode().value, sCase.nResult) << ResultText(oResult);
    EXPECT_EQ(Entries(*oFiles.System()), sCase.vecEntries);
}

// The row's name becomes part of the test name, so it has to be unique in the table and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Operations, SystemCompletionTest, ::testing::ValuesIn(g_vecCompletionCases),
                         [](const ::testing::TestParamInfo<tCompletionCase>& oInfo) { return oInfo.param.strWhat; });

// Adds to the table's -20 row that the failure text names the class that was asked for, which a
// bare error code would not show.
TEST(SystemCompletionFailureTest, AnUnknownClassIsNamedInTheFailure)
{
    cPluginDescriptionFiles oFiles(g_strEmpty);
    ASSERT_EQ(oFiles.AddBuilds(), ERR_NOERROR);
    const tResult oResult = oFiles.m_pCreator->AddClassId("nobody.vexo.cid");
    EXPECT_EQ(oResult, ERR_NOT_FOUND);
    EXPECT_NE(ResultText(oResult).find("Could not find plugin for classid nobody.vexo.cid"), std::string::npos)
        << ResultText(oResult);
}

// Three services are requested and the second one's plug-in can't be entered. The timer stays, the
// failing service itself is already in the list when its plug-in entry is refused, and the clock
// behind it is never reached. Nothing is rolled back, so a caller that gets the error has a partly
// completed system.
TEST(SystemCompletionFailureTest, TheFirstFailingPluginEntryEndsTheServicesAndKeepsThoseEntered)
{
    cPluginDescriptionFiles oFiles(g_strEmpty);
    ASSERT_EQ(oFiles.AddBuilds(), ERR_NOERROR);
    // A listed description that names no plug-in file: its plug-in entry is refused.
    auto pNoFile = NewOwned<cPlugindescriptionModel, cPlugindescriptionModelHelper>();
    // The description is built in memory and gets a name but no file. The name is what the
    // expected message quotes.
    pNoFile->SetName("no_file");
    {
        const auto pCreated = pNoFile->GetServiceDescriptions()->Create();
        // Has to stop the test when no object was created, because the next lines write through
        // the pointer.
        ASSERT_TRUE(pCreated && pCreated->GetCreateObject());
        pCreated->GetCreateObject()->SetName("no_file.service.vexo.cid");
        pCreated->GetCreateObject()->SetLabel("No file");
    }
    // The creator exists already at this point and still has to find the new service, so
    // descriptions that join the list later take part in the lookup.
    oFiles.m_pDescriptions->GetEnvironmentfileList()->AddPluginDescription(pNoFile);

    const tResult oResult =
        oFiles.m_pCreator->AddServicesToSystemConfig({g_strTimer, "no_file.service.vexo.cid", g_strClock});
    EXPECT_EQ(oResult, ERR_INVALID_ARG) << ResultText(oResult);
    EXPECT_NE(ResultText(oResult).find("'no_file' names no plug-in file"), std::string::npos) << ResultText(oResult);
    EXPECT_EQ(Entries(*oFiles.System()),
              (std::vector<std::string>{g_strReleaseEntry, g_strDebugEntry, g_strReleasePlatform,
                                        "service " + g_strTimer + " Clock system",
                                        "service no_file.service.vexo.cid No file system"}));
}

// A missing system is checked ahead of everything else and counts as success. That is why even the
// unknown class, which gives ERR_NOT_FOUND when there is a system, returns ERR_NOERROR here.
TEST(SystemCompletionFailureTest, WithoutASystemModelNothingIsAddedAndAllSucceed)
{
    cPluginDescriptionFiles oFiles(g_strEmpty);
    ASSERT_EQ(oFiles.AddBuilds(), ERR_NOERROR);
    // A repository of another kind, and one that is gone.
    auto pNotASystem = std::make_shared<cGraphModelRepository>();
    std::vector<std::shared_ptr<IModelRepository>> vecRepositories = {pNotASystem, nullptr};
    for (const auto& pRepository : vecRepositories)
    {
        SCOPED_TRACE(pRepository ? "another kind" : "none");
        ant::cPluginDescriptionReferenceCreator oCreator(oFiles.m_pDescriptions, pRepository);
        // The creator is made after the builds were loaded, so its tables start empty. This update
        // gives it the load report, and the calls below then run with known classes.
        ASSERT_EQ(oFiles.m_pDescriptions->EmitUpdate(), ERR_NOERROR);
        EXPECT_EQ(oCreator.AddClassId(g_strDescribed), ERR_NOERROR);
        EXPECT_EQ(oCreator.AddClassId("nobody.vexo.cid"), ERR_NOERROR);
        EXPECT_EQ(oCreator.CheckSystemConfigForPlugin(oFiles.Release()), ERR_NOERROR);
        EXPECT_EQ(oCreator.AddPlatformDependencies(oFiles.Release()), ERR_NOERROR);
        EXPECT_EQ(oCreator.AddPlatformDependencies(std::string("demo_tick.activerunner.vexo.cid")), ERR_NOERROR);
        EXPECT_EQ(oCreator.AddAllDependenciesForGivenElement("fixed.filter.vexo.cid"), ERR_NOERROR);
        EXPECT_EQ(oCreator.AddServicesToSystemConfig({g_strTimer, g_strClock}), ERR_NOERROR);
        oCreator.SetMode(false, true);
        // Linking a filter needs only the descriptions, so it has to work with no system model at
        // all.
        EXPECT_EQ(oCreator.Link(oFiles.Filter("D")), ERR_NOERROR);
        EXPECT_TRUE(oFiles.Filter("D")->GetFilterDescription());
    }
    // The fixture's own system was never handed to these creators and has to be untouched.
    EXPECT_TRUE(Entries(*oFiles.System()).empty());
}

TEST(SystemCompletionTest, WithoutDescriptionsTheOperationsEnterNothing)
{
    cPluginDescriptionFiles oFiles(g_strEmpty);
    // Gives up the fixture's pointer to the repository. The lock below must then fail, which shows
    // that the creator refers to the repository without keeping it alive.
    oFiles.m_pDescriptions.reset();
    ant::cPluginDescriptionReferenceCreator& oCreator = *oFiles.m_pCreator;
    EXPECT_FALSE(oCreator.GetPluginDescriptionRepository().lock());
    EXPECT_EQ(oCreator.RecreatedPluginDescriptionMap(), ERR_NOERROR);
    EXPECT_EQ(oCreator.AddClassId(g_strDescribed), ERR_NOERROR);
    EXPECT_EQ(oCreator.AddAllDependenciesForGivenElement("fixed.filter.vexo.cid"), ERR_NOERROR);
    EXPECT_EQ(oCreator.AddServicesToSystemConfig({g_strTimer}), ERR_NOERROR);
    // The one operation here that reports an error, since it has no description to read libraries
    // from. The others treat a missing repository as nothing to do.
    EXPECT_EQ(oCreator.AddPlatformDependencies(g_strDescribed), ERR_POINTER);
    EXPECT_TRUE(Entries(*oFiles.System()).empty());
}

TEST(SystemCompletionTest, TheCreatorHandsOutItsDescriptionRepository)
{
    cPluginDescriptionFiles oFiles;
    EXPECT_EQ(oFiles.m_pCreator->GetPluginDescriptionRepository().lock(), oFiles.m_pDescriptions);
}

TEST(SystemCompletionTest, PluginUrlsAreWrittenWithTheSystemDirectoryMacro)
{
    cPluginDescriptionFiles oFiles;
    // A deeper macro of the graph domain only is not used.
    const std::string strGraphs = oFiles.Directory() + "graphs";
    // The macro is limited to the graph domain. A plug-in URL belongs elsewhere, so
    // "graphs/g.vexoplugin" has to keep the system directory macro with "graphs" spelled out
    // behind it.
    const auto pGraphMacro = std::make_shared<ant::cPathUtil::tAdditionalMacroResolver>(
        [strGraphs](std::vector<ant::cPathUtil::cMacroDefinition>& vecDefinitions)
        {
            vecDefinitions.emplace_back("ENDS_GRAPHS", strGraphs.c_str(),
                                        std::set<ant::cPathUtil::tDomain>{ant::cPathUtil::DOMAIN_GRAPH}, false);
            return tResult(ERR_NOERROR);
        });
    ant::cPathUtil::AddAdditionalMacroResolver(pGraphMacro);
    // Puts the text behind GetPtr into a std::string at once, so the comparison does not depend on
    // how long the returned object lives.
    const auto Url = [&](const std::string& strPath)
    { return std::string(oFiles.m_pCreator->ConvertToPluginUrl(strPath.c_str()).GetPtr()); };
    EXPECT_EQ(Url(oFiles.Directory() + "p/a.vexoplugin"), "$(VEXO_SYSTEM_DIR)/p/a.vexoplugin");
    // An input that already has the macro is resolved and normalised before it is written again:
    // "p/../b.vexoplugin" shrinks to "b.vexoplugin".
    EXPECT_EQ(Url("$(VEXO_SYSTEM_DIR)/p/../b.vexoplugin"), "$(VEXO_SYSTEM_DIR)/b.vexoplugin");
    EXPECT_EQ(Url(strGraphs + "/g.vexoplugin"), "$(VEXO_SYSTEM_DIR)/graphs/g.vexoplugin");
}

TEST(SystemCompletionTest, FindElementByCidPrefersTheGraphObjectTable)
{
    cPluginDescriptionFiles oFiles;
    ant::cPluginDescriptionReferenceCreator& oCreator = *oFiles.m_pCreator;
    // A recognisable starting value. It lets the test tell a lookup that left the argument alone
    // from one that set it to null.
    const std::shared_ptr<IDependencies> pPreset =
        std::make_shared<cFakeServiceDescription>(std::vector<std::string>{}, std::vector<std::string>{});
    std::shared_ptr<IDependencies> pFound = pPreset;
    // Before any load report the tables are empty.
    ASSERT_EQ(oFiles.AddBuilds(), ERR_NOERROR);
    // Created after the load was reported, so it knows no class yet, not even one that is in the
    // repository.
    ant::cPluginDescriptionReferenceCreator oLate(oFiles.m_pDescriptions, oFiles.m_pSystem);
    // Success does not mean found. A lookup without a match also returns ERR_NOERROR and leaves
    // the argument as it was, so a caller has to clear the pointer beforehand and test it
    // afterwards.
    EXPECT_EQ(oLate.FindElementByCID(g_strDescribed, pFound), ERR_NOERROR);
    EXPECT_EQ(pFound, pPreset);

    // This creator existed while the builds were added, so the same class is found and replaces
    // the preset.
    EXPECT_EQ(oCreator.FindElementByCID(g_strDescribed, pFound), ERR_NOERROR);
    EXPECT_TRUE(std::dynamic_pointer_cast<IGraphObjectDescriptionModel>(pFound));
    EXPECT_EQ(oCreator.FindElementByCID(g_strTimer, pFound), ERR_NOERROR);
    const auto pService = std::dynamic_pointer_cast<IServiceDescriptionModel>(pFound);
    ASSERT_TRUE(pService);
    EXPECT_EQ(pService->GetName(), g_strTimer);
    // One class for each further kind of description, to show that the lookup covers these tables
    // too and returns the object with its own meta type.
    const struct
    {
        std::string strClass;
        std::string strMetaType;
    } aKinds[] = {{"demo_tick.activerunner.vexo.cid", IActiverunnerDescriptionModel::GetMetaTypeStatic()},
                  {"demo_stream.samplestream.vexo.cid", ISamplestreamDescriptionModel::GetMetaTypeStatic()},
                  {"decoder_proxy.vexo.oid", IBindingproxyDescriptionModel::GetMetaTypeStatic()},
                  {"ends_sink.streaming_sink.vexo.cid", IGraphObjectDescriptionModel::GetMetaTypeStatic()}};
    for (const auto& sKind : aKinds)
    {
        // Without this a failed lookup would leave the previous row's object in place, and the
        // check for a result would pass on it.
        pFound.reset();
        EXPECT_EQ(oCreator.FindElementByCID(sKind.strClass, pFound), ERR_NOERROR);
        ASSERT_TRUE(pFound) << sKind.strClass;
        EXPECT_EQ(pFound->GetMetaType(), sKind.strMetaType) << sKind.strClass;
    }
    // Unknown: left as it was.
    EXPECT_EQ(oCreator.FindElementByCID("nobody.vexo.cid", pFound), ERR_NOERROR);
    // Still holds the object of the last row, as the unknown class did not clear it.
    EXPECT_TRUE(pFound);
}

// The base name is tried first, then "(2)" to "(99)", and the lowest free number wins.
TEST(SystemCompletionTest, FreeObjectIdentifiersCountUpToNinetyNine)
{
    cPluginDescriptionFiles oFiles(g_strEmpty);
    const auto pServices = oFiles.System()->GetServices();
    // Enters a service that has nothing but an object identifier, as the search looks at nothing
    // else here.
    const auto Enter = [&](const std::string& strId)
    {
        const auto pCreated = pServices->Create();
        pCreated->GetCreateObject()->SetObjectid(strId);
    };
    EXPECT_EQ(ant::cHelperModel::FindFreeObjectId("Clock", pServices), "Clock");
    EXPECT_EQ(ant::cHelperModel::FindFreeObjectId("Clock", std::shared_ptr<ant::IEventObjectList<IServiceModel>>()),
              "Clock");
    // The identifiers are entered with a gap. With "Clock" and "Clock (3)" taken the answer is
    // "Clock (2)", so the search fills gaps instead of counting on from the highest number. Once 2
    // is taken as well, it steps over 3 and gives 4.
    Enter("Clock");
    Enter("Clock (3)");
    EXPECT_EQ(ant::cHelperModel::FindFreeObjectId("Clock", pServices), "Clock (2)");
    Enter("Clock (2)");
    EXPECT_EQ(ant::cHelperModel::FindFreeObjectId("Clock", pServices), "Clock (4)");
    // Enters 4 to 98. Together with 2 and 3 from above this leaves 99 as the last free number.
    for (int n = 4; n < 99; ++n)
    {
        Enter("Clock (" + std::to_string(n) + ")");
    }
    EXPECT_EQ(ant::cHelperModel::FindFreeObjectId("Clock", pServices), "Clock (99)");
    // All 99 taken: the base name.
    Enter("Clock (99)");
    // With the numbers used up, the base name comes back although it is taken, so a caller can't
    // rely on the result being unique beyond 99 services of one label.
    EXPECT_EQ(ant::cHelperModel::FindFreeObjectId("Clock", pServices), "Clock");
    // Another label is not affected, because the numbers are counted for each base name
    // separately.
    EXPECT_EQ(ant::cHelperModel::FindFreeObjectId("Timer", pServices), "Timer");
}

} // namespace
} // namespace test
} // namespace model
} // namespace vexo
