// The system loader over session files written for each case: variables,
// the running platform's libraries, the debug plug-ins, the merging of the
// include tree with its three conflicts, and the creation of each level's
// services. The runtime, the environment and the macros are process-wide:
// each case runs in a process of its own.
#include "system_loader_fixture.h"

#include <vexo_util/core/filename.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using namespace vexo_core_test;
using vexo::model::ant::cModelInit;
using vexo::services::ant::cServices;
using vexo::services::ant::cSystemLoader;
using vexo::services::ant::running_platform_names;
using vexo::services::ant::runlevel_from_name;
using vexo::services::ant::tService;
using vexo_test::run_in_own_process;

namespace
{

// Most cases write system and session files into a directory of their own, load the top session
// into a cModelInit and run a cSystemLoader over it. LoadSystem comes first, since it merges the
// services from which CreateRunlevelServices later creates those of one level. The results are
// read back from the merged list, the environment, the loaded libraries, the registered plug-ins
// or the runtime's call log. Failures are mostly compared with their full message, so the wording
// of a message is part of what these cases fix.
const std::string g_strRecording = VEXOCORE_TEST_RECORDING_SERVICE_CID;
// Services of this class take no properties: a property given to one ends in ERR_NOT_SUPPORTED.
// Those of the recording class accept them and write them to the call log.
const std::string g_strPlain = VEXOCORE_TEST_PLAIN_SERVICE_CID;

std::string Environment(const char* strName)
{
    // getenv gives null for an unset variable, from which no std::string may be built. The marker
    // also keeps "unset" apart from "set to an empty text".
    const char* strValue = std::getenv(strName);
    return strValue != nullptr ? strValue : "<unset>";
}

/// @p strLink below @p oDir made a symbolic link to @p strTarget.
std::string Link(const cSessionDir& oDir, const std::string& strLink, const std::string& strTarget)
{
    const std::string strPath = oDir.File(strLink);
    // create_symlink does not make missing directories, so "libs" or "plugins" has to exist first.
    // An existing directory is no error here.
    std::filesystem::create_directories(std::filesystem::path(strPath).parent_path());
    std::filesystem::create_symlink(strTarget, strPath);
    // The path of the link and not of its target: a case compares it with the path the loader
    // used, which shows that a relative name was resolved against the system file's directory.
    return strPath;
}

/// One line per merged service: name, class, level, then the session and
/// system file names relative to @p oDir.
std::vector<std::string> Describe(const cServices& oServices, const cSessionDir& oDir)
{
    // With the directory "/d", "/d/a/a.vexosystem" becomes "a/a.vexosystem". A path from elsewhere
    // stays whole, so a wrong file stands out in the comparison.
    const auto fnRelative = [&](const vexo_util::cFilename& strFile)
    {
        const std::string strPath = strFile.GetPtr();
        // The slash is part of the comparison; without it a neighbour such as "/d2/x" would pass
        // for a file below "/d".
        return strPath.compare(0, oDir.Path().size() + 1, oDir.Path() + "/") == 0
                   ? strPath.substr(oDir.Path().size() + 1)
                   : strPath;
    };
    std::vector<std::string> vecLines;
    for (const tService& oService : oServices)
    {
        // std::to_string promotes the 8-bit level to int, so level 3 is written as "3" and not as
        // a control character.
        std::string strLine = std::string(oService.strName.GetPtr()) + " " +
                              oService.strClassId.GetPtr() + " " +
                              std::to_string(oService.ui8RunLevel) + " " +
                              fnRelative(oService.oServiceProperties.oSessionFile) + " " +
                              fnRelative(oService.oServiceProperties.oSystemFile);
        // Appends name and value but not the type. A service without properties ends after the
        // system file name, with no trailing blank.
        for (const auto& oProperty : oService.oServiceProperties.oProperties)
        {
            strLine += std::string(" ") + oProperty.first.GetPtr() + "=" +
                       oProperty.second.strValue.GetPtr();
        }
        vecLines.push_back(strLine);
    }
    return vecLines;
}

/// The lines of the log that begin with @p strPrefix.
std::vector<std::string> LinesStartingWith(const std::vector<std::string>& vecLines,
                                           const std::string& strPrefix)
{
    std::vector<std::string> vecFound;
    for (const std::string& strLine : vecLines)
    {
        // A line shorter than the prefix compares unequal, so no length check is needed.
        if (strLine.compare(0, strPrefix.size(), strPrefix) == 0)
        {
            vecFound.push_back(strLine);
        }
    }
    return vecFound;
}

} // namespace

// Level 0 has two meanings: it is the level of "shutdown" and also the answer to a name that does
// not match, be it through other case, a trailing blank, an underscore or an empty text. The
// result alone does not tell a misspelt level from "shutdown".
TEST(SystemLoaderTest, RunLevelNamesAreExact)
{
    const struct
    {
        const char* strName;
        tUInt8 ui8Level;
    } aCases[] = {{"shutdown", 0},    {"system", 1},        {"session", 2},
                  {"streaminggraph", 3}, {"filtergraph", 4}, {"running", 5},
                  {"Running", 0},     {"", 0},              {"system ", 0},
                  {"SYSTEM", 0},      {"streaming_graph", 0}};
    for (const auto& sCase : aCases)
    {
        // Names the row in a failure message, which would otherwise show just two numbers.
        SCOPED_TRACE(sCase.strName);
        EXPECT_EQ(sCase.ui8Level, runlevel_from_name(sCase.strName));
    }
}

TEST(SystemLoaderTest, ServiceListKeepsTheFirstOfEachName)
{
    cServices oServices;
    tService oFirst;
    oFirst.strName = "clock";
    oFirst.strClassId = "first.cid";
    // Same name, other class id: the name alone decides whether a record is refused.
    tService oSecond = oFirst;
    oSecond.strClassId = "second.cid";
    tService oOther;
    // Differs from "clock" in case only and counts as a service of its own.
    oOther.strName = "Clock";

    EXPECT_TRUE(oServices.insert(oFirst).second);
    const auto oRefused = oServices.insert(oSecond);
    EXPECT_FALSE(oRefused.second);
    // A refused insert points to the record already in the list, as the insert of a std::set does.
    EXPECT_EQ(oServices.begin(), oRefused.first);
    EXPECT_TRUE(oServices.insert(oOther).second);

    ASSERT_EQ(2u, oServices.size());
    EXPECT_STREQ("first.cid", oServices.find("clock")->strClassId.GetPtr());
    // The second place shows that the list keeps the order of insertion; sorted by character code,
    // "Clock" would stand before "clock".
    EXPECT_EQ(oServices.begin() + 1, oServices.find("Clock"));
    // A longer name that begins with a known one is not a match.
    EXPECT_EQ(oServices.end(), oServices.find("clocks"));
}

TEST(SystemLoaderTest, PlatformNamesAreThoseOfTheRunningMachineAndTheDebugBuild)
{
    run_in_own_process(
        []
        {
            // The build type comes from a fresh resolver, not from outside.
            ::setenv("BUILD_TYPE", "release", 1);
            const std::vector<vexo_util::cString> vecNames = running_platform_names();
            // The plain platform name is at index 0 and the one with the build type at index 1;
            // other cases pick the names by these positions. ASSERT also keeps the indexing below
            // within range.
            ASSERT_EQ(2u, vecNames.size());
#if defined(__x86_64__)
            EXPECT_STREQ("linux64", vecNames[0].GetPtr());
            EXPECT_STREQ("linux64_debug", vecNames[1].GetPtr());
#else
            EXPECT_STREQ("linux_aarch64", vecNames[0].GetPtr());
            EXPECT_STREQ("linux_aarch64_debug", vecNames[1].GetPtr());
#endif
        });
}

TEST(SystemLoaderTest, WithoutSystemFileNothingIsLoadedOrCreated)
{
    run_in_own_process(
        []
        {
            cSystemLoaderRuntime oRuntime;
            cSessionDir oDir;

            // A start-up object that never loaded a session, and a session
            // that names no system file.
            auto pEmpty = std::make_shared<cModelInit>(
                std::make_shared<vexo::model::cesettings::cCesettingsModelRepository>(), false);
            // The session below refers to this graph file, so it is written before the session is
            // loaded.
            oDir.Write("g.vexograph", vexo::model::test::GraphText());
            const auto pNoSystem = LoadSession(
                oDir.Write("s.vexosession", vexo::model::test::SessionText("S", {"", ""}, {"g.vexograph", ""})));
            // Both start-up objects must behave alike: no system file is a normal state and not an
            // error.
            for (cModelInit* pInit : {pEmpty.get(), pNoSystem.get()})
            {
                cSystemLoader oLoader(*pInit);
                EXPECT_EQ(ERR_NOERROR, oLoader.LoadSystem());
                EXPECT_TRUE(oLoader.GetServices().empty());
                // Runs through the six levels that have a name, 0 to 5. Having nothing to create
                // must succeed at each of them.
                for (tUInt8 ui8Level = 0; ui8Level <= 5; ++ui8Level)
                {
                    EXPECT_EQ(ERR_NOERROR, oLoader.CreateRunlevelServices(ui8Level));
                }
            }
            // Checked once at the end, because both loaders worked on the same runtime.
            EXPECT_TRUE(oRuntime.PluginUrls().empty());
        });
}

// Follows one variable through two files. The inner file sets SHARED to "inner" and INNER to its
// own directory plus "/lib"; the top file, read later, overwrites SHARED with "top " and the value
// of INNER.
TEST(SystemLoaderTest, VariablesAreResolvedPerSystemFileAndIncludesComeFirst)
{
    run_in_own_process(
        []
        {
            cSystemLoaderRuntime oRuntime;
            cSessionDir oDir;
            ::setenv("VEXO_LOADER_TEST_OS", "outside", 1);
            ::unsetenv("VEXO_LOADER_TEST_INNER");

            // The included file lies one directory lower, so $(VEXO_SYSTEM_DIR) must stand for a
            // different directory in each of the two files.
            tSystemFile sInner;
            sInner.vecVariables = {{"VEXO_LOADER_TEST_SHARED", "inner"},
                                   {"VEXO_LOADER_TEST_INNER", "$(VEXO_SYSTEM_DIR)/lib"}};
            WriteSession(oDir, "inc/inner.vexosession", sInner);
            tSystemFile sTop;
            sTop.vecVariables = {{"VEXO_LOADER_TEST_LIB", "$(VEXO_SYSTEM_DIR)/lib"},
                                 {"VEXO_LOADER_TEST_OS", "<os>"},
                                 {"VEXO_LOADER_TEST_SHARED", "top $(VEXO_LOADER_TEST_INNER)"},
                                 {"VEXO_LOADER_TEST_SESSION", "$(VEXO_SESSION_FILE_NAME)"}};
            // The fourth argument holds the properties for each service and the fifth the included
            // sessions, so a session with includes but no properties needs the empty braces.
            const auto pInit = LoadSession(
                WriteSession(oDir, "top.vexosession", sTop, {}, {{"inc/inner.vexosession", "inner"}}));

            cSystemLoader oLoader(*pInit);
            ASSERT_EQ(ERR_NOERROR, oLoader.LoadSystem());
            EXPECT_EQ(oDir.Path() + "/lib", Environment("VEXO_LOADER_TEST_LIB"));
            // The directory is that of the file which defines the variable: with one directory for
            // the whole load, "/inc" would be missing here.
            EXPECT_EQ(oDir.Path() + "/inc/lib", Environment("VEXO_LOADER_TEST_INNER"));
            // The included system file was read first; the top one sees its value.
            EXPECT_EQ("top " + oDir.Path() + "/inc/lib", Environment("VEXO_LOADER_TEST_SHARED"));
            // The value "<os>" leaves the variable as the process has it: the text set before the
            // load is still there, and "<os>" itself is not written to the environment.
            EXPECT_EQ("outside", Environment("VEXO_LOADER_TEST_OS"));
            // The macro gives the file name without its directory.
            EXPECT_EQ("top.vexosession", Environment("VEXO_LOADER_TEST_SESSION"));
        });
}

TEST(SystemLoaderTest, OnlyTheRunningPlatformsLibrariesLoadInDocumentOrder)
{
    run_in_own_process(
        []
        {
            cSystemLoaderRuntime oRuntime;
            cSessionDir oDir;
            // Made before the load, since the order of loading is read from the log; IsLoaded
            // alone could not show it.
            cLogCapture oLog;
            const std::vector<vexo_util::cString> vecRunning = running_platform_names();
            // Library B is named by a relative path in the system file and is found through this
            // link. Library A is given by the path from the build, which appears unchanged in the
            // log.
            const std::string strLinkB =
                Link(oDir, "libs/platform_b.so", VEXOCORE_TEST_PLATFORM_LIBRARY_B);

            tSystemFile sSystem;
            // The name with the build type stands before the plain one, the reverse of
            // running_platform_names, so B before A shows that the document sets the order.
            // Library C is attached to each name that must not match: the release variants, the
            // other machine and the running name with a blank behind it. A single check that C is
            // not loaded covers them all.
            sSystem.vecPlatforms = {
                {"linux_aarch64_release", {VEXOCORE_TEST_PLATFORM_LIBRARY_C}},
                {vecRunning[1].GetPtr(), {"libs/platform_b.so"}},
                {"linux64_release", {VEXOCORE_TEST_PLATFORM_LIBRARY_C}},
                {vecRunning[0].GetPtr(), {VEXOCORE_TEST_PLATFORM_LIBRARY_A}},
#if defined(__x86_64__)
                {"linux_aarch64", {VEXOCORE_TEST_PLATFORM_LIBRARY_C}},
                {"linux_aarch64_debug", {VEXOCORE_TEST_PLATFORM_LIBRARY_C}},
#else
                {"linux64", {VEXOCORE_TEST_PLATFORM_LIBRARY_C}},
                {"linux64_debug", {VEXOCORE_TEST_PLATFORM_LIBRARY_C}},
#endif
                {std::string(vecRunning[0].GetPtr()) + " ", {VEXOCORE_TEST_PLATFORM_LIBRARY_C}},
            };
            const auto pInit = LoadSession(WriteSession(oDir, "s.vexosession", sSystem));
            cSystemLoader oLoader(*pInit);
            ASSERT_EQ(ERR_NOERROR, oLoader.LoadSystem());

            EXPECT_TRUE(IsLoaded(VEXOCORE_TEST_PLATFORM_LIBRARY_A));
            EXPECT_TRUE(IsLoaded(VEXOCORE_TEST_PLATFORM_LIBRARY_B));
            EXPECT_FALSE(IsLoaded(VEXOCORE_TEST_PLATFORM_LIBRARY_C));
            EXPECT_EQ((std::vector<std::string>{"Load library url " + strLinkB,
                                                std::string("Load library url ") +
                                                    VEXOCORE_TEST_PLATFORM_LIBRARY_A}),
                      LinesStartingWith(oLog.Lines(), "Load library url "));
        });
}

TEST(SystemLoaderTest, ALibraryThatDoesNotLoadEndsTheWalkAndKeepsTheServices)
{
    run_in_own_process(
        []
        {
            cSystemLoaderRuntime oRuntime;
            cSessionDir oDir;
            const std::string strPlatform = running_platform_names()[0].GetPtr();

            // A first load that succeeds gives the loader a list of services, so that the failing
            // load has something it could wrongly replace.
            tSystemFile sGood;
            sGood.vecServices = {{g_strRecording, "kept"}};
            const auto pInit = LoadSession(WriteSession(oDir, "good.vexosession", sGood));
            cSystemLoader oLoader(*pInit);
            ASSERT_EQ(ERR_NOERROR, oLoader.LoadSystem());

            tSystemFile sBad;
            // The missing library stands before one that exists. If the walk went on after the
            // failure, library A would be loaded and the plug-in registered.
            sBad.vecPlatforms = {{strPlatform, {"missing.so", VEXOCORE_TEST_PLATFORM_LIBRARY_A}}};
            sBad.vecDebugPlugins = {VEXOCORE_TEST_SERVICES_PLUGIN};
            sBad.vecServices = {{g_strRecording, "replaced"}};
            // Loads the second session into the start-up object the loader was built on, so the
            // next LoadSystem works on the bad file without a new loader.
            ASSERT_EQ(ERR_NOERROR, pInit->Load(WriteSession(oDir, "bad.vexosession", sBad).c_str(), true));

            const tResult oResult = oLoader.LoadSystem();
            EXPECT_EQ(ERR_INVALID_FILE, oResult);
            // The message gives the name as written in the system file first and then the full
            // path that was tried.
            EXPECT_EQ("system file \"" + oDir.File("bad.vexosystem") +
                          "\", library \"missing.so\" of platform \"" + strPlatform +
                          "\": Unable to load library " + oDir.File("missing.so"),
                      first_message(oResult));
            EXPECT_FALSE(IsLoaded(VEXOCORE_TEST_PLATFORM_LIBRARY_A));
            EXPECT_TRUE(oRuntime.PluginUrls().empty());
            ASSERT_EQ(1u, oLoader.GetServices().size());
            // A load that fails leaves the list of the last good load in place; "replaced" from
            // the bad file does not get in.
            EXPECT_STREQ("kept", oLoader.GetServices()[0].strName.GetPtr());
        });
}

TEST(SystemLoaderTest, OnlyDebugPluginsAreRegisteredOnceRelativeToTheSystemFile)
{
    run_in_own_process(
        []
        {
            cSystemLoaderRuntime oRuntime;
            cSessionDir oDir;
            // The link puts the plug-in below the session directory, so the relative name in the
            // system file works only if it is resolved from there.
            const std::string strLink =
                Link(oDir, "plugins/a.vexoplugin", VEXOCORE_TEST_SERVICES_PLUGIN);

            // The list "plugins" is never read: its missing file would fail.
            tSystemFile sSystem;
            sSystem.vecPlugins = {"plugins/release_only.vexoplugin"};
            sSystem.vecDebugPlugins = {"plugins/a.vexoplugin"};
            const auto pInit = LoadSession(WriteSession(oDir, "s.vexosession", sSystem));
            cSystemLoader oLoader(*pInit);
            ASSERT_EQ(ERR_NOERROR, oLoader.LoadSystem());
            EXPECT_EQ(std::vector<std::string>{strLink}, oRuntime.PluginUrls());
            // Registering a plug-in makes its classes known but creates no service, so the call
            // log is still empty.
            EXPECT_EQ("", oRuntime.CallLog());

            // Loading the session again finds the plug-in registered.
            EXPECT_EQ(ERR_NOERROR, oLoader.LoadSystem());
            // Still a single entry after the second load: the plug-in was neither added again nor
            // reported as an error.
            EXPECT_EQ(std::vector<std::string>{strLink}, oRuntime.PluginUrls());
        });
}

TEST(SystemLoaderTest, APluginTheRuntimeRefusesKeepsItsCode)
{
    run_in_own_process(
        []
        {
            cSystemLoaderRuntime oRuntime;
            cSessionDir oDir;
            const std::string strMissing = oDir.File("plugins/missing.vexoplugin");
            vexo::dava::ant::object_ptr<vexo::dava::ant::IPluginInfo> pInfo;
            // The runtime is asked directly first, and its answer serves as the expected code. The
            // case thus holds whatever code the runtime uses for a missing file.
            const tResult oDirect = oRuntime.Runtime().RegisterPlugin(strMissing.c_str(), 0, pInfo, 0);
            ASSERT_TRUE(oDirect.IsFailed());

            tSystemFile sSystem;
            // The second plug-in exists and could be registered; that no url is listed afterwards
            // shows that the loader stops at the first refusal.
            sSystem.vecDebugPlugins = {"plugins/missing.vexoplugin", VEXOCORE_TEST_SERVICES_PLUGIN};
            const auto pInit = LoadSession(WriteSession(oDir, "s.vexosession", sSystem));
            cSystemLoader oLoader(*pInit);
            const tResult oResult = oLoader.LoadSystem();
            // The code is passed on unchanged, while the description gains the system file and the
            // plug-in name in front.
            EXPECT_EQ(oDirect.GetErrorCode().value, oResult.GetErrorCode().value);
            EXPECT_EQ("system file \"" + oDir.File("s.vexosystem") +
                          "\", plug-in \"plugins/missing.vexoplugin\": Unable to load plugin '" +
                          strMissing + "'",
                      first_message(oResult));
            EXPECT_TRUE(oRuntime.PluginUrls().empty());
            // This loader had no earlier good load, so its list stays empty after the failure.
            EXPECT_TRUE(oLoader.GetServices().empty());
        });
}

TEST(SystemLoaderTest, MergedOrderOwnServicesFirstThenEachIncludeInOrder)
{
    run_in_own_process(
        []
        {
            cSystemLoaderRuntime oRuntime;
            cSessionDir oDir;

            tSystemFile sDeep;
            // The deep file repeats "b1" without a level. The session that includes it has its own
            // "b1" at "session", and the nearer record wins, so the result shows level 2 and not
            // 1.
            sDeep.vecServices = {{"deep.cid", "deep", "running"}, {"b1.cid", "b1"}};
            WriteSession(oDir, "b/deep/deep.vexosession", sDeep);
            tSystemFile sB;
            sB.vecServices = {{"b1.cid", "b1", "session"}};
            WriteSession(oDir, "b/b.vexosession", sB, {{"b1", {{"level", "tInt32", "2"}}}},
                         {{"deep/deep.vexosession", "deep"}});
            tSystemFile sA;
            // "Running" is not an exact level name, but that does not matter here: the top session
            // has its own "own", whose class and level 3 are the ones kept.
            sA.vecServices = {{"a1.cid", "a1", "filtergraph"}, {"own.cid", "own", "Running"}};
            WriteSession(oDir, "a/a.vexosession", sA);
            tSystemFile sTop;
            // "twice" is listed two times in one file with different classes and levels. The first
            // entry stays and the second is dropped without an error, unlike a conflict between
            // two included sessions.
            sTop.vecServices = {{"own.cid", "own", "streaminggraph"},
                                {"twice.cid", "twice"},
                                {"dropped.cid", "twice", "session"}};
            const auto pInit = LoadSession(WriteSession(
                oDir, "top.vexosession", sTop, {{"own", {{"rate", "tInt32", "7"}}}},
                {{"a/a.vexosession", "a"}, {"b/b.vexosession", "b"}}));

            cSystemLoader oLoader(*pInit);
            ASSERT_EQ(ERR_NOERROR, oLoader.LoadSystem());
            // Each session puts its own services before those of its includes, at every depth: the
            // top file, then a, then b, then the file below b. "twice" has no level in the file
            // and ends at 1, the level of "system".
            EXPECT_EQ((std::vector<std::string>{
                          "own own.cid 3 top.vexosession top.vexosystem rate=7",
                          "twice twice.cid 1 top.vexosession top.vexosystem",
                          "a1 a1.cid 4 a/a.vexosession a/a.vexosystem",
                          "b1 b1.cid 2 b/b.vexosession b/b.vexosystem level=2",
                          "deep deep.cid 5 b/deep/deep.vexosession b/deep/deep.vexosystem",
                      }),
                      Describe(oLoader.GetServices(), oDir));
        });
}

// Two included sessions share the service "clock"; the including session
// may define it too.
TEST(SystemLoaderTest, IncludedSessionsMustAgreeOnSharedServices)
{
    run_in_own_process(
        []
        {
            cSystemLoaderRuntime oRuntime;
            // A row holds the clock of the first include, that of the second and, if any, that of
            // the including session. Rows that must fail fill strMessage; the others fill
            // strMerged.
            struct tCase
            {
                const char* strName;
                tServiceEntry sFirst;
                std::vector<tFileProperty> vecFirst;
                tServiceEntry sSecond;
                std::vector<tFileProperty> vecSecond;
                /// The including session's own clock, when it has one.
                std::vector<tServiceEntry> vecOwn;
                std::vector<tFileProperty> vecOwnProperties;
                // 0 stands for a load that must succeed.
                tInt32 nCode;
                /// "%1" and "%2": the two included system files; "%S1" and
                /// "%S2" their sessions; "%T", "%TS": the including ones. A
                /// conflict names the later service and its file first.
                std::string strMessage;
                // Compared with the first described line only, which is the clock in the rows that
                // succeed.
                std::string strMerged;
            };
            const tServiceEntry sClock{"clock.cid", "clock"};
            // An own record hides the class and level of an include, yet two includes that both
            // define the clock are still checked against each other. An own property settles the
            // conflict for that property alone: period=30 resolves 10 against 20, but not a
            // differing mode. A property on one side only counts as a conflict with an empty
            // value. The type counts as well, so a message can read '10' != '10'.
            const std::vector<tCase> vecCases = {
                {"equal records", sClock, {{"period", "tInt32", "10"}}, sClock,
                 {{"period", "tInt32", "10"}}, {}, {}, 0, "", "clock clock.cid 1 a/a.vexosession a/a.vexosystem period=10"},
                {"class ids differ", sClock, {}, {"other.cid", "clock"}, {}, {}, {},
                 ERR_OUT_OF_SYNC.error_code,
                 "system file \"%2\", service \"clock\": The class ids for service 'clock' do not "
                 "match: 'clock.cid' != 'other.cid'",
                 ""},
                {"own record wins over an include's class id and run level", sClock, {},
                 {"other.cid", "other"}, {}, {{"own.cid", "clock", "running"}}, {}, 0, "",
                 "clock own.cid 5 top.vexosession top.vexosystem"},
                {"own record leaves the includes' class ids checked", sClock, {},
                 {"other.cid", "clock"}, {}, {{"own.cid", "clock", "running"}}, {},
                 ERR_OUT_OF_SYNC.error_code,
                 "system file \"%2\", service \"clock\": The class ids for service 'clock' do not "
                 "match: 'clock.cid' != 'other.cid'",
                 ""},
                {"run levels differ", sClock, {}, {"clock.cid", "clock", "session"}, {}, {}, {},
                 ERR_OUT_OF_SYNC.error_code,
                 "system file \"%2\", service \"clock\": The runlevel specification for service "
                 "'clock' do not match: '1' != '2'",
                 ""},
                {"property values differ", sClock, {{"period", "tInt32", "10"}}, sClock,
                 {{"period", "tInt32", "20"}}, {}, {}, ERR_INVALID_STATE.error_code,
                 "system file \"%2\", service \"clock\": The property 'period' for service 'clock' "
                 "(clock.cid) has conflicting values "
                 "in\n\t%2\nfrom\n\t%S2\nvalues:\n\t'10'\n!=\n\t'20'\nTo resolve this conflict, "
                 "set the property in the system file\n\t%T\nfrom parent session\n\t%TS",
                 ""},
                {"property types differ", sClock, {{"period", "tInt32", "10"}}, sClock,
                 {{"period", "tUInt32", "10"}}, {}, {}, ERR_INVALID_STATE.error_code,
                 "system file \"%2\", service \"clock\": The property 'period' for service 'clock' "
                 "(clock.cid) has conflicting values "
                 "in\n\t%2\nfrom\n\t%S2\nvalues:\n\t'10'\n!=\n\t'10'\nTo resolve this conflict, "
                 "set the property in the system file\n\t%T\nfrom parent session\n\t%TS",
                 ""},
                {"property on one side only", sClock, {}, sClock, {{"mode", "cString", "fast"}}, {}, {},
                 ERR_INVALID_STATE.error_code,
                 "system file \"%2\", service \"clock\": The property 'mode' for service 'clock' "
                 "(clock.cid) has conflicting values "
                 "in\n\t%2\nfrom\n\t%S2\nvalues:\n\t''\n!=\n\t'fast'\nTo resolve this conflict, "
                 "set the property in the system file\n\t%T\nfrom parent session\n\t%TS",
                 ""},
                {"own file sets the property", sClock, {{"period", "tInt32", "10"}}, sClock,
                 {{"period", "tInt32", "20"}}, {sClock}, {{"period", "tInt32", "30"}}, 0, "",
                 "clock clock.cid 1 top.vexosession top.vexosystem period=30"},
                {"own file sets another property", sClock,
                 {{"mode", "cString", "a"}, {"period", "tInt32", "10"}}, sClock,
                 {{"mode", "cString", "b"}, {"period", "tInt32", "20"}}, {sClock},
                 {{"period", "tInt32", "30"}}, ERR_INVALID_STATE.error_code,
                 "system file \"%2\", service \"clock\": The property 'mode' for service 'clock' "
                 "(clock.cid) has conflicting values "
                 "in\n\t%2\nfrom\n\t%S2\nvalues:\n\t'a'\n!=\n\t'b'\nTo resolve this conflict, "
                 "set the property in the system file\n\t%T\nfrom parent session\n\t%TS",
                 ""},
            };
            for (const tCase& sCase : vecCases)
            {
                SCOPED_TRACE(sCase.strName);
                // A directory for each row, since all rows write files of the same names.
                cSessionDir oDir;
                tSystemFile sFirst;
                sFirst.vecServices = {sCase.sFirst};
                WriteSession(oDir, "a/a.vexosession", sFirst, {{"clock", sCase.vecFirst}});
                tSystemFile sSecond;
                sSecond.vecServices = {sCase.sSecond};
                WriteSession(oDir, "b/b.vexosession", sSecond, {{"clock", sCase.vecSecond}});
                tSystemFile sTop;
                sTop.vecServices = sCase.vecOwn;
                const auto pInit = LoadSession(WriteSession(
                    oDir, "top.vexosession", sTop, {{"clock", sCase.vecOwnProperties}},
                    {{"a/a.vexosession", "a"}, {"b/b.vexosession", "b"}}));

                cSystemLoader oLoader(*pInit);
                const tResult oResult = oLoader.LoadSystem();
                EXPECT_EQ(sCase.nCode, oResult.GetErrorCode().value);
                if (sCase.nCode != 0)
                {
                    std::string strExpected = sCase.strMessage;
                    // "%TS" has to be replaced before "%T", which is its beginning; the other way
                    // round, "%TS" would turn into the system file's path followed by a stray "S".
                    for (const auto& oName :
                         std::vector<std::pair<std::string, std::string>>{
                             {"%S2", "b/b.vexosession"}, {"%2", "b/b.vexosystem"},
                             {"%TS", "top.vexosession"}, {"%T", "top.vexosystem"}})
                    {
                        // A placeholder can occur more than once, as "%2" does in the property
                        // messages. The search starts over after each replacement and ends as long
                        // as the inserted path does not contain the placeholder itself.
                        for (std::size_t nAt = strExpected.find(oName.first);
                             nAt != std::string::npos; nAt = strExpected.find(oName.first))
                        {
                            strExpected.replace(nAt, oName.first.size(), oDir.File(oName.second));
                        }
                    }
                    EXPECT_EQ(strExpected, first_message(oResult));
                    // Each row has a fresh loader, so a failed merge must leave no services, not
                    // even those of the first include.
                    EXPECT_TRUE(oLoader.GetServices().empty());
                    continue;
                }
                // Guards the index below. A failure here leaves the whole lambda, so the remaining
                // rows are not run.
                ASSERT_FALSE(oLoader.GetServices().empty());
                EXPECT_EQ(sCase.strMerged, Describe(oLoader.GetServices(), oDir)[0]);
            }
        });
}

TEST(SystemLoaderTest, ServicesOfALevelAreCreatedInOrderAndConfigured)
{
    run_in_own_process(
        []
        {
            cSystemLoaderRuntime oRuntime;
            cSessionDir oDir;
            tSystemFile sInner;
            sInner.vecServices = {{g_strRecording, "inner"}};
            // The included session sets the property for its own service, so $(VEXO_SESSION_DIR)
            // has to be expanded with the directory "inc" and not with that of the top session.
            WriteSession(oDir, "inc/inner.vexosession", sInner,
                         {{"inner", {{"dir", "cString", "$(VEXO_SESSION_DIR)"}}}});
            tSystemFile sTop;
            sTop.vecDebugPlugins = {VEXOCORE_TEST_SERVICES_PLUGIN};
            // "second" stands first in the file but belongs to level 2, so it must be created
            // last. "Running" is no exact level name and gives 0, which lies outside the loop from
            // 1 to 2 below.
            sTop.vecServices = {{g_strRecording, "second", "session"},
                                {g_strPlain, "plain"},
                                {g_strRecording, "first"},
                                {g_strRecording, "never", "Running"}};
            const auto pInit = LoadSession(WriteSession(
                oDir, "top.vexosession", sTop,
                {{"first",
                  {{"name", "cString", "$(THIS_OBJECT_FULL_NAME)"},
                   {"dir", "cString", "$(VEXO_SESSION_DIR)"},
                   {"limits/max", "tInt32", "7"}}},
                 {"second", {{"file", "cFilename", "out.dat"}}}},
                {{"inc/inner.vexosession", "inner"}}));

            cSystemLoader oLoader(*pInit);
            ASSERT_EQ(ERR_NOERROR, oLoader.LoadSystem());
            // For each level the services are created first and the runtime enters the level
            // afterwards; creation registers the objects, and the level change initialises them.
            for (tUInt8 ui8Level = 1; ui8Level <= 2; ++ui8Level)
            {
                ASSERT_EQ(ERR_NOERROR, oLoader.CreateRunlevelServices(ui8Level));
                ASSERT_EQ(ERR_NOERROR, oRuntime.Runtime().SetRunLevel(ui8Level, true));
            }
            // Within a level all services are registered before the first is initialised, the
            // included one last. The properties come out by name and not in file order: "name" was
            // written first but is listed third. "limits/max" also produces a parent entry
            // "limits" with an empty value, and the relative file name "out.dat" is completed with
            // the session's directory.
            EXPECT_EQ("register plain\n"
                      "register first\n"
                      "register inner\n"
                      "init plain\n"
                      "init first\n"
                      "  dir (cString) = " + oDir.Path() + "\n"
                      "  limits (tree_node_property) = \n"
                      "  limits/max (tInt32) = 7\n"
                      "  name (cString) = .first\n"
                      "init inner\n"
                      "  dir (cString) = " + oDir.Path() + "/inc\n"
                      "register second\n"
                      "init second\n"
                      "  file (cFilename) = " + oDir.Path() + "/out.dat\n",
                      oRuntime.CallLog());
            EXPECT_FALSE(oRuntime.HasObject("never"));

            // The level left, its services can be created again.
            ASSERT_EQ(ERR_NOERROR, oRuntime.Runtime().SetRunLevel(1, true));
            // Leaving level 2 removes its service from the runtime; otherwise creating it again
            // would fail because the name is taken.
            EXPECT_FALSE(oRuntime.HasObject("second"));
            ASSERT_EQ(ERR_NOERROR, oLoader.CreateRunlevelServices(2));
            // Level 2 is not entered again here: creation alone already registers the object.
            EXPECT_TRUE(oRuntime.HasObject("second"));
        });
}

TEST(SystemLoaderTest, ACreationFailureEndsTheLevelAndKeepsWhatWasCreated)
{
    run_in_own_process(
        []
        {
            cSystemLoaderRuntime oRuntime;
            struct tCase
            {
                // Each row replaces the service in the middle of the list, so that "before" and
                // "after" show what was created around the failure.
                const char* strName;
                tServiceEntry sFailing;
                std::vector<tFileProperty> vecProperties;
                tInt32 nCode;
                std::string strMessage;
                // The property step comes after registration. A service that cannot take its
                // properties is therefore already in the runtime when the error is returned, while
                // an unknown class or a taken name leaves nothing behind.
                bool bFailingRegistered;
            };
            const std::vector<tCase> vecCases = {
                {"unknown class", {"unknown.cid", "failing"}, {}, ERR_NO_CLASS.error_code,
                 "Class not found: \"unknown.cid\"", false},
                {"name taken", {g_strRecording, "macro_resolver.system.vexo"}, {},
                 ERR_INVALID_ARG.error_code,
                 "The Runtime can not register two objects with the same name!", false},
                {"properties without configuration", {g_strPlain, "failing"},
                 {{"rate", "tInt32", "1"}}, ERR_NOT_SUPPORTED.error_code,
                 "The service 'failing' of class '" + g_strPlain + "' does not support properties.",
                 true},
            };
            for (const tCase& sCase : vecCases)
            {
                SCOPED_TRACE(sCase.strName);
                cSessionDir oDir;
                tSystemFile sSystem;
                sSystem.vecDebugPlugins = {VEXOCORE_TEST_SERVICES_PLUGIN};
                // "before", the failing service and "after" name no level and so belong to level
                // 1. "other_level" belongs to level 2 and must stay away whatever happens at level
                // 1.
                sSystem.vecServices = {{g_strRecording, "before"}, sCase.sFailing,
                                       {g_strRecording, "after"}, {g_strPlain, "other_level", "session"}};
                const auto pInit = LoadSession(WriteSession(
                    oDir, "s.vexosession", sSystem, {{sCase.sFailing.strObjectId, sCase.vecProperties}}));
                cSystemLoader oLoader(*pInit);
                ASSERT_EQ(ERR_NOERROR, oLoader.LoadSystem());

                const tResult oResult = oLoader.CreateRunlevelServices(1);
                EXPECT_EQ(sCase.nCode, oResult.GetErrorCode().value);
                // The prefix names the system file and the service, and the cause follows it, so a
                // user can find the entry to correct.
                EXPECT_EQ("system file \"" + oDir.File("s.vexosystem") + "\", service \"" +
                              sCase.sFailing.strObjectId + "\": " + sCase.strMessage,
                          first_message(oResult));
                // Nothing is rolled back: a service created before the failure remains registered.
                EXPECT_TRUE(oRuntime.HasObject("before"));
                EXPECT_EQ(sCase.bFailingRegistered, oRuntime.HasObject("failing"));
                EXPECT_FALSE(oRuntime.HasObject("after"));
                EXPECT_FALSE(oRuntime.HasObject("other_level"));

                // The objects go with the next case's session.
                vexo::dava::ant::object_ptr<vexo::dava::ant::IObject> pObject;
                // The created objects belong to the runtime, which all rows share. A leftover
                // "before" would make the next row fail on a taken name.
                for (const char* strName : {"before", "failing"})
                {
                    // "failing" exists after one of the rows only, so the lookup decides whether
                    // there is something to unregister.
                    if (oRuntime.Runtime().GetObject(pObject, strName).IsOk())
                    {
                        oRuntime.Runtime().UnregisterObject(pObject, strName);
                    }
                }
            }
        });
}

TEST(SystemLoaderTest, AServiceWithoutConfigurationAndPropertiesIsCreated)
{
    run_in_own_process(
        []
        {
            cSystemLoaderRuntime oRuntime;
            cSessionDir oDir;
            tSystemFile sSystem;
            sSystem.vecDebugPlugins = {VEXOCORE_TEST_SERVICES_PLUGIN};
            sSystem.vecServices = {{g_strPlain, "plain"}, {g_strRecording, "configured"}};
            const auto pInit = LoadSession(WriteSession(oDir, "s.vexosession", sSystem));
            cSystemLoader oLoader(*pInit);
            ASSERT_EQ(ERR_NOERROR, oLoader.LoadSystem());
            // A class without configuration is refused only when the file has properties for it;
            // with none, creation succeeds.
            EXPECT_EQ(ERR_NOERROR, oLoader.CreateRunlevelServices(1));
            EXPECT_TRUE(oRuntime.HasObject("plain"));
            EXPECT_TRUE(oRuntime.HasObject("configured"));
        });
}

// The loader behind the runtime's hook, as the session manager places it.
class cCreatingHook : public vexo::dava::ant::IRuntimeHook
{
public:
    virtual ~cCreatingHook() = default;
    explicit cCreatingHook(cSystemLoader& oLoader) : m_oLoader(oLoader) {}

    tResult RuntimeHook(const tHookInfo& sInfo,
                        const vexo::dava::ant::iobject_ptr<vexo::dava::ant::IObject>&) override
    {
        // Hook 16 carries the level in its first parameter. That value has 32 bits and is narrowed
        // to the loader's type, which is enough for levels up to 5. Other hooks report success,
        // and the explicit tResult gives both branches one type.
        return sInfo.idHook == 16 ? m_oLoader.CreateRunlevelServices(static_cast<tUInt8>(sInfo.ui32Param1))
                                  : tResult(ERR_NOERROR);
    }

private:
    // Not owned: the loader has to outlive the hook.
    cSystemLoader& m_oLoader;
};

TEST(SystemLoaderTest, PropertiesForAServiceWithoutConfigurationFailTheLevelChange)
{
    run_in_own_process(
        []
        {
            cSystemLoaderRuntime oRuntime;
            cSessionDir oDir;
            tSystemFile sSystem;
            sSystem.vecDebugPlugins = {VEXOCORE_TEST_SERVICES_PLUGIN};
            // The two services lie on different levels, so the change to level 1 can succeed and
            // the failure falls on the change to level 2 alone.
            sSystem.vecServices = {{g_strRecording, "configured"}, {g_strPlain, "plain", "session"}};
            const auto pInit = LoadSession(WriteSession(oDir, "s.vexosession", sSystem,
                                                        {{"plain", {{"rate", "tInt32", "1"}}}}));
            cSystemLoader oLoader(*pInit);
            ASSERT_EQ(ERR_NOERROR, oLoader.LoadSystem());
            cCreatingHook oHook(oLoader);
            ASSERT_EQ(ERR_NOERROR, oRuntime.Runtime().RegisterHook(oHook));

            EXPECT_EQ(ERR_NOERROR, oRuntime.Runtime().SetRunLevel(1, true));
            // The loader runs inside this call: the error returned by the hook becomes the result
            // of the level change.
            const tResult oResult = oRuntime.Runtime().SetRunLevel(2, true);
            EXPECT_EQ(ERR_NOT_SUPPORTED, oResult);
            // Searched for within the description and not compared as a whole, so text around the
            // message does not matter here.
            EXPECT_NE(std::string::npos,
                      std::string(oResult.GetDescription())
                          .find("The service 'plain' of class '" + g_strPlain +
                                "' does not support properties."));
            // The failed change leaves the runtime at the last level it reached.
            EXPECT_EQ(1, oRuntime.Runtime().GetRunLevel());
            // "plain" was registered but not initialised: its properties failed before the runtime
            // came to initialise the level.
            EXPECT_EQ("register configured\ninit configured\nregister plain\n", oRuntime.CallLog());
            // The runtime refers to a local object. It is declared after the runtime and so
            // destroyed before it, which is why the hook is taken out first.
            oRuntime.Runtime().UnregisterHook(oHook);
        });
}
