// The session over the fixture session files: what a loaded session names,
// its file macros and data directory, the guards of its setters with their
// texts, and the environment files it logs and publishes. Each case runs in
// a process of its own: the session wires process-wide model state and the
// macros are process-wide.
#include <vexocore/session.h>

#include <vexocore/cached_macro_resolver.h>

#include "own_process.h"
#include "support/session_test_support.h"
#include "system_test_support.h"

#include <vexobase/macro_resolver.h>
#include <vexosystemsdk/macro_helpers.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_dava/testing/installed_runtime.h>
#include <vexo_util/std/log.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using vexo::base::ant::cVEXOMacroResolver;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::dava::testing::cInstalledRuntime;
using vexo::model::test::cLogCapture;
using vexo::services::ant::cSession;
using vexo::services::ant::IMacroResolver;
using vexo::services::ant::set_macro;
using vexo::streaming::ant::IFilterGraph;
using vexo::streaming::ant::INamedGraphObject;
using vexo::streaming::ant::IStreamingGraph;
using vexo_core_test::Code;
using vexo_core_test::cSessionFiles;
using vexo_core_test::Environment;
using vexo_core_test::FirstLine;
using vexo_core_test::Resolve;
using vexo_core_test::TextOf;
using vexo_core_test::tSessionStand;
using vexo_test::run_in_own_process;

namespace
{

// Directory, file name and file name without extension for the session, system and graph file,
// joined by "|" so that one Resolve call checks nine macros. A graph file /d/demo.vexograph gives
// "/d|demo.vexograph|demo" as the last third.
const char* const s_strFileMacros =
    "$(VEXO_SESSION_DIR)|$(VEXO_SESSION_FILE_NAME)|$(VEXO_SESSION_FILE_NAME_NOEXT)|"
    "$(VEXO_SYSTEM_DIR)|$(VEXO_SYSTEM_FILE_NAME)|$(VEXO_SYSTEM_FILE_NAME_NOEXT)|"
    "$(VEXO_GRAPH_DIR)|$(VEXO_GRAPH_FILE_NAME)|$(VEXO_GRAPH_FILE_NAME_NOEXT)";

// The active streaming graph setter and the active filter graph setter both answer with this text
// when no graph file is loaded.
const char* const s_strAnyGraphFile =
    "You can only change active streaming graph while a graphfile has been already loaded!";

/// A new session; the test fails when its construction throws.
object_ptr<cSession> NewSession()
{
    vexo::model::test::InitXml();
    try
    {
        return make_object_ptr<cSession>();
    }
    catch (const tResult& oResult)
    {
        // ADD_FAILURE records the failure but does not leave the function, so control goes on to
        // the null return below. Callers therefore assert the pointer before they use it.
        ADD_FAILURE() << "the session could not be made: " << oResult.GetDescription();
    }
    return object_ptr<cSession>();
}

/// The runtime's resolver object, registered as the launcher does.
object_ptr<IMacroResolver> InstallResolver(cInstalledRuntime& oRuntime)
{
    object_ptr<IMacroResolver> pResolver = make_object_ptr<cVEXOMacroResolver>();
    // EXPECT and not ASSERT, because gtest's fatal assertions can only be used in functions that
    // return void.
    EXPECT_TRUE(oRuntime.AddObject(pResolver, "macro_resolver.system.vexo", 99).IsOk());
    return pResolver;
}

// One load of demo.vexosession has to fill the getters, publish the file macros and make the data
// directory, but must not build a graph.
TEST(SessionTest, LoadedSessionNamesItsFilesGraphsAndMacros)
{
    run_in_own_process(
        []
        {
            const tSessionStand oStand;
            const cSessionFiles& oFiles = oStand.oFiles;
            const object_ptr<cSession>& pSession = oStand.pSession;
            ASSERT_TRUE(pSession);
            ASSERT_TRUE(oStand.Load("demo.vexosession").IsOk());

            const std::string strDir = oFiles.Dir();
            EXPECT_EQ("Demo", TextOf(*pSession, &cSession::GetSessionName));
            EXPECT_EQ(strDir + "/demo.vexosession", TextOf(*pSession, &cSession::GetSessionFile));
            EXPECT_EQ(strDir + "/demo.vexosystem", TextOf(*pSession, &cSession::GetSystemFile));
            // The demo session has no properties files; the getters then give an empty text.
            EXPECT_EQ("", TextOf(*pSession, &cSession::GetSystemPropertiesFile));
            EXPECT_EQ(strDir + "/demo.vexograph", TextOf(*pSession, &cSession::GetGraphFile));
            EXPECT_EQ("", TextOf(*pSession, &cSession::GetGraphPropertiesFile));
            EXPECT_EQ("Streaming", TextOf(*pSession, &cSession::GetActiveStreamingGraph));
            EXPECT_EQ("Main", TextOf(*pSession, &cSession::GetActiveFilterGraph));

            // The three files lie in one directory, so the same path appears three times, followed
            // by each file's own name with and without its extension.
            EXPECT_EQ(strDir + "|demo.vexosession|demo|" + strDir + "|demo.vexosystem|demo|" +
                          strDir + "|demo.vexograph|demo",
                      Resolve(s_strFileMacros));
            // The data directory is named after the session file without its extension and lies
            // beside it: <dir>/demo.vexosession gives <dir>/demo.
            EXPECT_EQ(strDir + "/demo", Resolve("$(VEXO_SESSION_DATA_DIR)"));
            // Loading also makes the directory on disk; the macro alone would not show that.
            EXPECT_TRUE(std::filesystem::is_directory(strDir + "/demo"));

            // Nothing is built yet.
            object_ptr<IStreamingGraph> pStreaming;
            object_ptr<IFilterGraph> pFilter;
            // Asking for a graph before it is built is an error, ERR_POINTER, and leaves the
            // caller's pointer null.
            EXPECT_EQ(ERR_POINTER.error_code, Code(pSession->GetCurrentStreamingGraph(pStreaming)));
            EXPECT_EQ(ERR_POINTER.error_code, Code(pSession->GetCurrentFilterGraph(pFilter)));
            EXPECT_FALSE(pStreaming);
            EXPECT_FALSE(pFilter);
        });
}

// The data directory macro outlives a single load, so a second session in the same process has to
// replace the first one's value. If it did not, its output would land in the first session's
// directory.
TEST(SessionTest, SecondSessionWritesIntoItsOwnDataDirectory)
{
    run_in_own_process(
        []
        {
            // The launcher's resolver keeps a registered macro unless told to
            // overwrite it.
            cInstalledRuntime oRuntime;
            // Installed before either session exists, so that both publish their macros through
            // this resolver; without one they would go into the environment and the overwriting
            // would not be tested.
            const object_ptr<IMacroResolver> pResolver = InstallResolver(oRuntime);
            cSessionFiles oFirstFiles;
            // Two file sets with different session names keep the values apart: a stale macro
            // would end in "/demo", the right one ends in "/no_graph".
            cSessionFiles oSecondFiles;
            {
                // The scope drops this test's pointer to the first session before the second is
                // made, so the two follow one another and do not overlap here.
                const object_ptr<cSession> pFirst = NewSession();
                ASSERT_TRUE(pFirst);
                ASSERT_TRUE(
                    pFirst->SetSessionFile(oFirstFiles.File("demo.vexosession").c_str()).IsOk());
                EXPECT_EQ(oFirstFiles.Dir() + "/demo", Resolve("$(VEXO_SESSION_DATA_DIR)"));
            }
            const object_ptr<cSession> pSecond = NewSession();
            ASSERT_TRUE(pSecond);
            ASSERT_TRUE(
                pSecond->SetSessionFile(oSecondFiles.File("no_graph.vexosession").c_str()).IsOk());
            EXPECT_EQ(oSecondFiles.Dir() + "/no_graph", Resolve("$(VEXO_SESSION_DATA_DIR)"));
            // The SDK's own helper has to agree with Resolve on the new value.
            EXPECT_EQ(
                oSecondFiles.Dir() + "/no_graph",
                vexo::services::ant::vexo_resolve_macros("$(VEXO_SESSION_DATA_DIR)").GetPtr());
            EXPECT_TRUE(std::filesystem::is_directory(oSecondFiles.Dir() + "/no_graph"));
        });
}

// Failing to make the data directory does not fail the load: the session warns, goes on and
// publishes the path all the same. Whoever uses the macro cannot conclude from it that the
// directory exists.
TEST(SessionTest, DataDirectoryThatCannotBeMadeIsWarnedAboutAndStaysRegistered)
{
    run_in_own_process(
        []
        {
            tSessionStand oStand;
            const cSessionFiles& oFiles = oStand.oFiles;
            const object_ptr<cSession>& pSession = oStand.pSession;
            ASSERT_TRUE(pSession);
            // A plain file where the data directory would go.
            std::ofstream(oFiles.File("demo")) << "in the way";
            // The capture starts before the load, since the warning is written while the session
            // file is being loaded.
            cLogCapture oLog;
            ASSERT_TRUE(oStand.Load("demo.vexosession").IsOk());
            const std::vector<std::string> vecLines = oLog.Lines();
            const std::string strWarning =
                "could not create VEXO_SESSION_DATA_DIR in " + oFiles.Dir() + "/demo";
            // Looks for one whole line equal to the warning; other lines may stand before or after
            // it.
            EXPECT_NE(vecLines.end(), std::find(vecLines.begin(), vecLines.end(), strWarning));
            // The path is published although a plain file occupies it.
            EXPECT_EQ(oFiles.Dir() + "/demo", Resolve("$(VEXO_SESSION_DATA_DIR)"));
        });
}

// One session file whose active graph name is not in its graph file, with the first line of the
// failure it causes.
struct tMissingGraphCase
{
    const char* strSession;
    /// "<dir>" stands for the directory of the session files.
    std::string strText;
};

TEST(SessionTest, ASessionFileNamingAGraphTheGraphFileLacksFailsToLoad)
{
    // Linking keeps the names: the session refuses them, so a misnamed graph
    // never runs as "default".
    // The failure names the session file and its element first.
    const std::vector<tMissingGraphCase> vecCases = {
        {"missing_filter_graph.vexosession",
         "session file \"<dir>/missing_filter_graph.vexosession\", active filter graph \"Nope\": "
         "Can not find graph 'Nope' in current graph file '<dir>/demo.vexograph'!"},
        {"missing_streaming_graph.vexosession",
         "session file \"<dir>/missing_streaming_graph.vexosession\", active streaming graph "
         "\"Nope\": Can not find streaming_graph 'Nope' in current graph file!"},
    };
    for (const tMissingGraphCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strSession);
        run_in_own_process(
            [&sCase]
            {
                const tSessionStand oStand;
                const cSessionFiles& oFiles = oStand.oFiles;
                ASSERT_TRUE(oStand.pSession);
                // The directory is known only once the stand has made its files inside this
                // process, so the placeholder is filled in here, in a copy because the row is
                // const.
                std::string strText = sCase.strText;
                const std::string strMarker = "<dir>";
                // Replaces every marker, searching from the start each time until none is left.
                // The filter graph row holds two, one for the session file and one for the graph
                // file; the streaming graph row holds one.
                for (std::size_t nAt = strText.find(strMarker); nAt != std::string::npos;
                     nAt = strText.find(strMarker))
                {
                    strText.replace(nAt, strMarker.size(), oFiles.Dir());
                }
                const tResult oResult = oStand.Load(sCase.strSession);
                EXPECT_EQ(ERR_NOT_FOUND.error_code, Code(oResult));
                EXPECT_EQ(strText, FirstLine(oResult));
            });
    }
}

// One name given to both setters on a freshly loaded session, with the answer expected from each.
// Code 0 with an empty text means the name is accepted.
struct tActiveGraphCase
{
    const char* strSession;
    const char* strName;
    tInt32 nStreamingCode;
    std::string strStreamingText;
    tInt32 nFilterCode;
    /// "<graph file>" stands for the graph file's path.
    std::string strFilterText;
};

TEST(SessionTest, ActiveGraphSettersNeedAGraphFileAndAGraphOfThatName)
{
    // The graph file is checked before the name: without one even "" is refused. With one, "" is
    // accepted though it names no graph, and the lookup minds upper and lower case: "Other" is
    // found, "other" is not.
    const std::vector<tActiveGraphCase> vecCases = {
        {"no_graph.vexosession", "Other", ERR_INVALID_STATE.error_code, s_strAnyGraphFile,
         ERR_INVALID_STATE.error_code, s_strAnyGraphFile},
        {"no_graph.vexosession", "", ERR_INVALID_STATE.error_code, s_strAnyGraphFile,
         ERR_INVALID_STATE.error_code, s_strAnyGraphFile},
        {"demo.vexosession", "Other", 0, "", 0, ""},
        {"demo.vexosession", "", 0, "", 0, ""},
        {"demo.vexosession", "other", ERR_NOT_FOUND.error_code,
         "Can not find streaming_graph 'other' in current graph file!", ERR_NOT_FOUND.error_code,
         "Can not find graph 'other' in current graph file '<graph file>'!"},
    };
    for (const tActiveGraphCase& sCase : vecCases)
    {
        SCOPED_TRACE(std::string(sCase.strSession) + " '" + sCase.strName + "'");
        run_in_own_process(
            [&sCase]
            {
                const tSessionStand oStand;
                const cSessionFiles& oFiles = oStand.oFiles;
                const object_ptr<cSession>& pSession = oStand.pSession;
                ASSERT_TRUE(pSession);
                ASSERT_TRUE(oStand.Load(sCase.strSession).IsOk());
                // Read before the setters run, as the values a refused call has to leave in place.
                // For demo.vexosession they are "Streaming" and "Main", so refusing "other" must
                // still give these two.
                const std::string strStreamingBefore =
                    TextOf(*pSession, &cSession::GetActiveStreamingGraph);
                const std::string strFilterBefore =
                    TextOf(*pSession, &cSession::GetActiveFilterGraph);

                const tResult oStreaming = pSession->SetActiveStreamingGraph(sCase.strName);
                EXPECT_EQ(sCase.nStreamingCode, Code(oStreaming));
                EXPECT_EQ(sCase.strStreamingText, FirstLine(oStreaming));
                // Runs whatever the streaming setter answered: the two names are set independently
                // of each other.
                const tResult oFilter = pSession->SetActiveFilterGraph(sCase.strName);
                std::string strFilterText = sCase.strFilterText;
                const std::string strMarker = "<graph file>";
                // The rows that do not hold the marker must skip the replacement, because
                // std::string::replace throws when given npos as its position. One replacement is
                // enough, as no row holds the marker twice.
                if (strFilterText.find(strMarker) != std::string::npos)
                {
                    strFilterText.replace(strFilterText.find(strMarker), strMarker.size(),
                                          oFiles.File("demo.vexograph"));
                }
                EXPECT_EQ(sCase.nFilterCode, Code(oFilter));
                EXPECT_EQ(strFilterText, FirstLine(oFilter));

                // A refused name changes nothing, an accepted one is stored.
                EXPECT_EQ(oStreaming.IsOk() ? sCase.strName : strStreamingBefore,
                          TextOf(*pSession, &cSession::GetActiveStreamingGraph));
                // One arm is a C string and the other a std::string, so the expression is a
                // std::string and the comparison is by content.
                EXPECT_EQ(oFilter.IsOk() ? sCase.strName : strFilterBefore,
                          TextOf(*pSession, &cSession::GetActiveFilterGraph));
            });
    }
}

// A built streaming graph locks the graph file and the active streaming graph name, but not the
// filter graph name. Releasing the graph lifts the lock.
TEST(SessionTest, GraphFileAndActiveStreamingGraphAreFixedWhileTheStreamingGraphIsBuilt)
{
    run_in_own_process(
        []
        {
            const tSessionStand oStand;
            const cSessionFiles& oFiles = oStand.oFiles;
            const object_ptr<cSession>& pSession = oStand.pSession;
            ASSERT_TRUE(pSession);
            ASSERT_TRUE(oStand.Load("demo.vexosession").IsOk());
            ASSERT_TRUE(pSession->CreateStreamingGraph().IsOk());

            // Giving up the graph file counts as changing it, so the empty name is refused as
            // well.
            const tResult oGraphFile = pSession->SetGraphFile("", "");
            EXPECT_EQ(ERR_INVALID_STATE.error_code, Code(oGraphFile));
            EXPECT_EQ("You cannot change the graph file while a graph is currently created. "
                      "(change it below RL_StreamingGraph)",
                      FirstLine(oGraphFile));
            // The graph file does contain "Other", so this refusal can come only from the built
            // graph and not from a failed lookup.
            const tResult oActive = pSession->SetActiveStreamingGraph("Other");
            EXPECT_EQ(ERR_INVALID_STATE.error_code, Code(oActive));
            EXPECT_EQ("You cannot change the active streaming graph while streaminggraph is "
                      "created.",
                      FirstLine(oActive));
            // The filter graph is not built: its name may change.
            EXPECT_TRUE(pSession->SetActiveFilterGraph("Other").IsOk());
            // The refused calls left the file and the name as the load had set them.
            EXPECT_EQ(oFiles.File("demo.vexograph"), TextOf(*pSession, &cSession::GetGraphFile));
            EXPECT_EQ("Streaming", TextOf(*pSession, &cSession::GetActiveStreamingGraph));

            // Released, both may change again.
            ASSERT_TRUE(pSession->ReleaseStreamingGraph().IsOk());
            // The name has to be set before the graph file is emptied on the next line; in the
            // other order the setter would refuse it for want of a graph file.
            EXPECT_TRUE(pSession->SetActiveStreamingGraph("Other").IsOk());
            EXPECT_TRUE(pSession->SetGraphFile("", "").IsOk());
        });
}

// An empty name is a valid way to take the graph file away. It succeeds even with a properties
// file name beside it, empties the graph macros and brings back the guard on the active graph
// names.
TEST(SessionTest, EmptyGraphFileNameLeavesTheSessionWithoutGraphFile)
{
    run_in_own_process(
        []
        {
            const tSessionStand oStand;
            const cSessionFiles& oFiles = oStand.oFiles;
            const object_ptr<cSession>& pSession = oStand.pSession;
            ASSERT_TRUE(pSession);
            ASSERT_TRUE(oStand.Load("demo.vexosession").IsOk());
            ASSERT_TRUE(pSession->SetGraphFile("", "ignored.vexoproperties").IsOk());
            EXPECT_EQ("", TextOf(*pSession, &cSession::GetGraphFile));
            // The macros are set to empty texts and do not keep the old file's values, so just the
            // two separators remain.
            EXPECT_EQ("||", Resolve("$(VEXO_GRAPH_DIR)|$(VEXO_GRAPH_FILE_NAME)|"
                                    "$(VEXO_GRAPH_FILE_NAME_NOEXT)"));
            // The same name is accepted while demo.vexograph is loaded, as the last line of this
            // test shows; here the absent graph file decides.
            EXPECT_EQ(ERR_INVALID_STATE.error_code,
                      Code(pSession->SetActiveStreamingGraph("Other")));

            // And a graph file given again.
            ASSERT_TRUE(pSession->SetGraphFile(oFiles.File("demo.vexograph").c_str(), "").IsOk());
            // Loading the file again restores the macros from the new path.
            EXPECT_EQ(oFiles.Dir() + "|demo.vexograph|demo",
                      Resolve("$(VEXO_GRAPH_DIR)|$(VEXO_GRAPH_FILE_NAME)|"
                              "$(VEXO_GRAPH_FILE_NAME_NOEXT)"));
            EXPECT_TRUE(pSession->SetActiveStreamingGraph("Other").IsOk());
        });
}

// The system file can be set at run level 0 and is refused at level 1. Going back to level 0 makes
// it changeable again, so the guard looks at the current level and not at whether the system ever
// started.
TEST(SessionTest, SystemFileChangesOnlyAtShutdown)
{
    run_in_own_process(
        []
        {
            tSessionStand oStand;
            const cSessionFiles& oFiles = oStand.oFiles;
            const object_ptr<cSession>& pSession = oStand.pSession;
            ASSERT_TRUE(pSession);
            ASSERT_TRUE(oStand.Load("demo.vexosession").IsOk());

            // Leaves level 0, the shutdown level in which the session file was loaded.
            ASSERT_TRUE(oStand.oRuntime.Runtime().ChangeRunLevel(1).IsOk());
            const tResult oRefused =
                pSession->SetSystemFile(oFiles.File("other.vexosystem").c_str(), "");
            EXPECT_EQ(ERR_INVALID_STATE.error_code, Code(oRefused));
            EXPECT_EQ("SystemFile can only be changed on start up while RL_Shutdown",
                      FirstLine(oRefused));
            // The refused call keeps the system file that came with the session.
            EXPECT_EQ(oFiles.File("demo.vexosystem"), TextOf(*pSession, &cSession::GetSystemFile));

            ASSERT_TRUE(oStand.oRuntime.Runtime().ChangeRunLevel(0).IsOk());
            ASSERT_TRUE(
                pSession->SetSystemFile(oFiles.File("other.vexosystem").c_str(), "").IsOk());
            EXPECT_EQ(oFiles.File("other.vexosystem"), TextOf(*pSession, &cSession::GetSystemFile));
            // The system macros follow the accepted change: other.vexosystem gives "other" as the
            // name without extension.
            EXPECT_EQ(oFiles.Dir() + "|other.vexosystem|other",
                      Resolve("$(VEXO_SYSTEM_DIR)|$(VEXO_SYSTEM_FILE_NAME)|"
                              "$(VEXO_SYSTEM_FILE_NAME_NOEXT)"));
        });
}

// No session file is loaded here: the model has to know $(VEXO_DIR) as soon as the session is
// made.
TEST(SessionTest, ConfigurationModelsVexoDirIsTwoLevelsAboveTheCoresDirectory)
{
    run_in_own_process(
        []
        {
            const object_ptr<cSession> pSession = NewSession();
            ASSERT_TRUE(pSession);
            // The core is linked into this program: its directory is the program's.
            const std::filesystem::path oProgramDir =
                std::filesystem::canonical("/proc/self/exe").parent_path();
            // A program in /a/b/c has /a/b/c as its directory and /a two levels up, which makes
            // the expected path /a/x.vexosystem.
            const std::string strExpected =
                oProgramDir.parent_path().parent_path().string() + "/x.vexosystem";
            EXPECT_EQ(strExpected,
                      std::string(pSession->GetModelInit()
                                      .AdjustPath(vexo_util::cFilename("$(VEXO_DIR)/x.vexosystem"),
                                                  vexo_util::cFilename())
                                      .GetPtr()));
        });
}

// A load that fails because the file does not exist must leave the macros and the session's name
// as they were.
TEST(SessionTest, MissingSessionFileFailsAndPublishesNoMacros)
{
    run_in_own_process(
        []
        {
            const tSessionStand oStand;
            const object_ptr<cSession>& pSession = oStand.pSession;
            ASSERT_TRUE(pSession);
            // Planted so that an untouched macro can be told from one that the failed load cleared
            // or overwrote: "old" has to survive.
            set_macro("VEXO_SESSION_FILE_NAME", "old");
            const tResult oResult = oStand.Load("missing.vexosession");
            EXPECT_EQ(ERR_FILE_NOT_FOUND.error_code, Code(oResult)) << oResult.GetDescription();
            EXPECT_EQ("old", Resolve("$(VEXO_SESSION_FILE_NAME)"));
            EXPECT_EQ("", TextOf(*pSession, &cSession::GetSessionName));
        });
}

// The name can be read and set without a session file, and setting it does not give the session
// any file.
TEST(SessionTest, SessionNameIsStoredAsGiven)
{
    run_in_own_process(
        []
        {
            const object_ptr<cSession> pSession = NewSession();
            ASSERT_TRUE(pSession);
            EXPECT_EQ("", TextOf(*pSession, &cSession::GetSessionName));
            EXPECT_TRUE(pSession->SetSessionName("Renamed").IsOk());
            EXPECT_EQ("Renamed", TextOf(*pSession, &cSession::GetSessionName));
            // A session without files names none.
            EXPECT_EQ("", TextOf(*pSession, &cSession::GetSessionFile));
            EXPECT_EQ("", TextOf(*pSession, &cSession::GetGraphFile));
        });
}

// Loading runs in two passes: a log line for each environment file, then the macros. The test's
// logger samples the two variables at the moment of each line, which makes that order visible
// afterwards.
TEST(SessionTest, EnvironmentFilesAreLoggedInListOrderBeforeTheirMacrosAreSet)
{
    run_in_own_process(
        []
        {
            const tSessionStand oStand;
            const cSessionFiles& oFiles = oStand.oFiles;
            const object_ptr<cSession>& pSession = oStand.pSession;
            ASSERT_TRUE(pSession);
            // Without a runtime resolver the macros go into the environment:
            // each line records what the environment held when it was logged.
            std::vector<std::string> vecLines;
            // The logger is shared by the whole process, so the current one is kept to be put back
            // after the call.
            const vexo_util::log::logger oPrevious = vexo_util::log::get_logger();
            vexo_util::log::set_logger(
                [&vecLines](const vexo_util::log::tLogEntry& sEntry)
                {
                    // A std::string must not be built from a null pointer, so an entry without
                    // message counts as empty.
                    const std::string strMessage =
                        sEntry.strMessage != nullptr ? sEntry.strMessage : "";
                    // With position 0, rfind can match only at the very start, which makes this a
                    // test for the prefix. Other log lines are passed over.
                    if (strMessage.rfind("Imported environment", 0) == 0)
                    {
                        vecLines.push_back(strMessage + " " + Environment("SITE_DATA") + " " +
                                           Environment("BASE_TOOLS"));
                    }
                });
            const tResult oResult =
                pSession->LoadEnvironmentFile(oFiles.File("site.vexoenvironment").c_str());
            // Put back before the assertion below, which may leave the function: the test's logger
            // holds a reference to vecLines and must not stay installed once that vector is gone.
            vexo_util::log::set_logger(oPrevious);
            ASSERT_TRUE(oResult.IsOk()) << oResult.GetDescription();

            // Only site.vexoenvironment is passed in, and base.vexoenvironment comes along with it
            // as the second line. A macro set between the two lines would show its value in the
            // second instead of "<unset>".
            const std::vector<std::string> vecExpected = {
                "Imported environment \"" + oFiles.File("site.vexoenvironment") +
                    "\" <unset> <unset>",
                "Imported environment \"" + oFiles.File("base.vexoenvironment") +
                    "\" <unset> <unset>",
            };
            EXPECT_EQ(vecExpected, vecLines);
            // Once the call has returned, both variables have their values, so "<unset>" above was
            // a matter of time and not of a failed import.
            EXPECT_EQ("/data/site|/opt/tools", Resolve("$(SITE_DATA)|$(BASE_TOOLS)"));
        });
}

// A missing file ends the load before either pass: no import line is logged and no macro is set.
TEST(SessionTest, EnvironmentFileThatFailsToLoadLogsAndSetsNothing)
{
    run_in_own_process(
        []
        {
            const tSessionStand oStand;
            const cSessionFiles& oFiles = oStand.oFiles;
            const object_ptr<cSession>& pSession = oStand.pSession;
            ASSERT_TRUE(pSession);
            cLogCapture oLog;
            const tResult oResult =
                pSession->LoadEnvironmentFile(oFiles.File("missing.vexoenvironment").c_str());
            EXPECT_EQ(ERR_FILE_NOT_FOUND.error_code, Code(oResult));
            EXPECT_EQ("The specifed file '" + oFiles.File("missing.vexoenvironment") +
                          "' does not exist",
                      FirstLine(oResult));
            // Other log lines are allowed; what must not appear is a report of an import that did
            // not happen.
            for (const std::string& strLine : oLog.Lines())
            {
                EXPECT_EQ(std::string::npos, strLine.find("Imported environment")) << strLine;
            }
            // SITE_DATA is one of the variables that loading site.vexoenvironment sets, so it
            // serves as the sign that nothing was published.
            EXPECT_EQ("<unset>", Environment("SITE_DATA"));
        });
}

} // namespace
