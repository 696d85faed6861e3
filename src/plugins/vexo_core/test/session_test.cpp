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
using vexo::streaming::ant::IFilterGraph;
using vexo::streaming::ant::IStreamingGraph;
using vexo_core_test::Code;
using vexo_core_test::cSessionFiles;
using vexo_core_test::Environment;
using vexo_core_test::FirstLine;
using vexo_core_test::Resolve;
using vexo_core_test::TextOf;
using vexo_test::run_in_own_process;

namespace
{

const char* const s_strFileMacros =
    "$(VEXO_SESSION_DIR)|$(VEXO_SESSION_FILE_NAME)|$(VEXO_SESSION_FILE_NAME_NOEXT)|"
    "$(VEXO_SYSTEM_DIR)|$(VEXO_SYSTEM_FILE_NAME)|$(VEXO_SYSTEM_FILE_NAME_NOEXT)|"
    "$(VEXO_GRAPH_DIR)|$(VEXO_GRAPH_FILE_NAME)|$(VEXO_GRAPH_FILE_NAME_NOEXT)";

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
        ADD_FAILURE() << "the session could not be made: " << oResult.GetDescription();
    }
    return object_ptr<cSession>();
}

/// The runtime's resolver object, registered as the launcher does.
object_ptr<IMacroResolver> InstallResolver(cInstalledRuntime& oRuntime)
{
    object_ptr<IMacroResolver> pResolver = make_object_ptr<cVEXOMacroResolver>();
    EXPECT_TRUE(oRuntime.AddObject(pResolver, "macro_resolver.system.vexo", 99).IsOk());
    return pResolver;
}

TEST(SessionTest, LoadedSessionNamesItsFilesGraphsAndMacros)
{
    run_in_own_process(
        []
        {
            // The system loader registers with the runtime.
            cInstalledRuntime oRuntime;
            cSessionFiles oFiles;
            const object_ptr<cSession> pSession = NewSession();
            ASSERT_TRUE(pSession);
            ASSERT_TRUE(pSession->SetSessionFile(oFiles.File("demo.vexosession").c_str()).IsOk());

            const std::string strDir = oFiles.Dir();
            EXPECT_EQ("Demo", TextOf([&](auto&& s) { return pSession->GetSessionName(std::move(s)); }));
            EXPECT_EQ(strDir + "/demo.vexosession",
                      TextOf([&](auto&& s) { return pSession->GetSessionFile(std::move(s)); }));
            EXPECT_EQ(strDir + "/demo.vexosystem",
                      TextOf([&](auto&& s) { return pSession->GetSystemFile(std::move(s)); }));
            EXPECT_EQ("", TextOf([&](auto&& s)
                                 { return pSession->GetSystemPropertiesFile(std::move(s)); }));
            EXPECT_EQ(strDir + "/demo.vexograph",
                      TextOf([&](auto&& s) { return pSession->GetGraphFile(std::move(s)); }));
            EXPECT_EQ("", TextOf([&](auto&& s)
                                 { return pSession->GetGraphPropertiesFile(std::move(s)); }));
            EXPECT_EQ("Streaming", TextOf([&](auto&& s)
                                          { return pSession->GetActiveStreamingGraph(std::move(s)); }));
            EXPECT_EQ("Main", TextOf([&](auto&& s)
                                     { return pSession->GetActiveFilterGraph(std::move(s)); }));

            EXPECT_EQ(strDir + "|demo.vexosession|demo|" + strDir + "|demo.vexosystem|demo|" +
                          strDir + "|demo.vexograph|demo",
                      Resolve(s_strFileMacros));
            EXPECT_EQ(strDir + "/demo", Resolve("$(VEXO_SESSION_DATA_DIR)"));
            EXPECT_TRUE(std::filesystem::is_directory(strDir + "/demo"));

            // Nothing is built yet.
            object_ptr<IStreamingGraph> pStreaming;
            object_ptr<IFilterGraph> pFilter;
            EXPECT_EQ(ERR_POINTER.error_code, Code(pSession->GetCurrentStreamingGraph(pStreaming)));
            EXPECT_EQ(ERR_POINTER.error_code, Code(pSession->GetCurrentFilterGraph(pFilter)));
            EXPECT_FALSE(pStreaming);
            EXPECT_FALSE(pFilter);
        });
}

TEST(SessionTest, SecondSessionWritesIntoItsOwnDataDirectory)
{
    run_in_own_process(
        []
        {
            // The launcher's resolver keeps a registered macro unless told to
            // overwrite it.
            cInstalledRuntime oRuntime;
            const object_ptr<IMacroResolver> pResolver = InstallResolver(oRuntime);
            cSessionFiles oFirstFiles;
            cSessionFiles oSecondFiles;
            {
                const object_ptr<cSession> pFirst = NewSession();
                ASSERT_TRUE(pFirst);
                ASSERT_TRUE(pFirst->SetSessionFile(oFirstFiles.File("demo.vexosession").c_str()).IsOk());
                EXPECT_EQ(oFirstFiles.Dir() + "/demo", Resolve("$(VEXO_SESSION_DATA_DIR)"));
            }
            const object_ptr<cSession> pSecond = NewSession();
            ASSERT_TRUE(pSecond);
            ASSERT_TRUE(pSecond->SetSessionFile(oSecondFiles.File("no_graph.vexosession").c_str()).IsOk());
            EXPECT_EQ(oSecondFiles.Dir() + "/no_graph", Resolve("$(VEXO_SESSION_DATA_DIR)"));
            EXPECT_EQ(oSecondFiles.Dir() + "/no_graph",
                      vexo::services::ant::vexo_resolve_macros("$(VEXO_SESSION_DATA_DIR)").GetPtr());
            EXPECT_TRUE(std::filesystem::is_directory(oSecondFiles.Dir() + "/no_graph"));
        });
}

TEST(SessionTest, DataDirectoryThatCannotBeMadeIsWarnedAboutAndStaysRegistered)
{
    run_in_own_process(
        []
        {
            // The system loader registers with the runtime.
            cInstalledRuntime oRuntime;
            cSessionFiles oFiles;
            // A plain file where the data directory would go.
            std::ofstream(oFiles.File("demo")) << "in the way";
            const object_ptr<cSession> pSession = NewSession();
            ASSERT_TRUE(pSession);
            cLogCapture oLog;
            ASSERT_TRUE(pSession->SetSessionFile(oFiles.File("demo.vexosession").c_str()).IsOk());
            const std::vector<std::string> vecLines = oLog.Lines();
            const std::string strWarning =
                "could not create VEXO_SESSION_DATA_DIR in " + oFiles.Dir() + "/demo";
            EXPECT_NE(vecLines.end(), std::find(vecLines.begin(), vecLines.end(), strWarning));
            EXPECT_EQ(oFiles.Dir() + "/demo", Resolve("$(VEXO_SESSION_DATA_DIR)"));
        });
}

struct tMissingGraphCase
{
    const char* strSession;
    const char* strActiveStreamingGraph;
    const char* strActiveFilterGraph;
};

TEST(SessionTest, ActiveGraphNamesMissingFromTheGraphFileAreClearedWhileLinking)
{
    // The session file's references are linked while it loads: a name the
    // graph file lacks is emptied there, before the session reads it, so
    // the session loads and later builds "default".
    const std::vector<tMissingGraphCase> vecCases = {
        {"missing_filter_graph.vexosession", "Streaming", ""},
        {"missing_streaming_graph.vexosession", "", "Main"},
    };
    for (const tMissingGraphCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strSession);
        run_in_own_process(
            [&sCase]
            {
                // The system loader registers with the runtime.
                cInstalledRuntime oRuntime;
                cSessionFiles oFiles;
                const object_ptr<cSession> pSession = NewSession();
                ASSERT_TRUE(pSession);
                const tResult oResult = pSession->SetSessionFile(oFiles.File(sCase.strSession).c_str());
                EXPECT_TRUE(oResult.IsOk()) << oResult.GetDescription();
                EXPECT_EQ(sCase.strActiveStreamingGraph,
                          TextOf([&](auto&& s)
                                 { return pSession->GetActiveStreamingGraph(std::move(s)); }));
                EXPECT_EQ(sCase.strActiveFilterGraph,
                          TextOf([&](auto&& s)
                                 { return pSession->GetActiveFilterGraph(std::move(s)); }));
            });
    }
}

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
                // The system loader registers with the runtime.
                cInstalledRuntime oRuntime;
                cSessionFiles oFiles;
                const object_ptr<cSession> pSession = NewSession();
                ASSERT_TRUE(pSession);
                ASSERT_TRUE(pSession->SetSessionFile(oFiles.File(sCase.strSession).c_str()).IsOk());
                const std::string strStreamingBefore = TextOf(
                    [&](auto&& s) { return pSession->GetActiveStreamingGraph(std::move(s)); });
                const std::string strFilterBefore =
                    TextOf([&](auto&& s) { return pSession->GetActiveFilterGraph(std::move(s)); });

                const tResult oStreaming = pSession->SetActiveStreamingGraph(sCase.strName);
                EXPECT_EQ(sCase.nStreamingCode, Code(oStreaming));
                EXPECT_EQ(sCase.strStreamingText, FirstLine(oStreaming));
                const tResult oFilter = pSession->SetActiveFilterGraph(sCase.strName);
                std::string strFilterText = sCase.strFilterText;
                const std::string strMarker = "<graph file>";
                if (strFilterText.find(strMarker) != std::string::npos)
                {
                    strFilterText.replace(strFilterText.find(strMarker), strMarker.size(),
                                          oFiles.File("demo.vexograph"));
                }
                EXPECT_EQ(sCase.nFilterCode, Code(oFilter));
                EXPECT_EQ(strFilterText, FirstLine(oFilter));

                // A refused name changes nothing, an accepted one is stored.
                EXPECT_EQ(oStreaming.IsOk() ? sCase.strName : strStreamingBefore,
                          TextOf([&](auto&& s)
                                 { return pSession->GetActiveStreamingGraph(std::move(s)); }));
                EXPECT_EQ(oFilter.IsOk() ? sCase.strName : strFilterBefore,
                          TextOf([&](auto&& s)
                                 { return pSession->GetActiveFilterGraph(std::move(s)); }));
            });
    }
}

TEST(SessionTest, GraphFileAndActiveStreamingGraphAreFixedWhileTheStreamingGraphIsBuilt)
{
    run_in_own_process(
        []
        {
            // The system loader registers with the runtime.
            cInstalledRuntime oRuntime;
            cSessionFiles oFiles;
            const object_ptr<cSession> pSession = NewSession();
            ASSERT_TRUE(pSession);
            ASSERT_TRUE(pSession->SetSessionFile(oFiles.File("demo.vexosession").c_str()).IsOk());
            ASSERT_TRUE(pSession->CreateStreamingGraph().IsOk());

            const tResult oGraphFile = pSession->SetGraphFile("", "");
            EXPECT_EQ(ERR_INVALID_STATE.error_code, Code(oGraphFile));
            EXPECT_EQ("You cannot change the graph file while a graph is currently created. "
                      "(change it below RL_StreamingGraph)",
                      FirstLine(oGraphFile));
            const tResult oActive = pSession->SetActiveStreamingGraph("Other");
            EXPECT_EQ(ERR_INVALID_STATE.error_code, Code(oActive));
            EXPECT_EQ("You cannot change the active streaming graph while streaminggraph is "
                      "created.",
                      FirstLine(oActive));
            // The filter graph is not built: its name may change.
            EXPECT_TRUE(pSession->SetActiveFilterGraph("Other").IsOk());
            EXPECT_EQ(oFiles.File("demo.vexograph"),
                      TextOf([&](auto&& s) { return pSession->GetGraphFile(std::move(s)); }));
            EXPECT_EQ("Streaming", TextOf([&](auto&& s)
                                          { return pSession->GetActiveStreamingGraph(std::move(s)); }));

            // Released, both may change again.
            ASSERT_TRUE(pSession->ReleaseStreamingGraph().IsOk());
            EXPECT_TRUE(pSession->SetActiveStreamingGraph("Other").IsOk());
            EXPECT_TRUE(pSession->SetGraphFile("", "").IsOk());
        });
}

TEST(SessionTest, EmptyGraphFileNameLeavesTheSessionWithoutGraphFile)
{
    run_in_own_process(
        []
        {
            // The system loader registers with the runtime.
            cInstalledRuntime oRuntime;
            cSessionFiles oFiles;
            const object_ptr<cSession> pSession = NewSession();
            ASSERT_TRUE(pSession);
            ASSERT_TRUE(pSession->SetSessionFile(oFiles.File("demo.vexosession").c_str()).IsOk());
            ASSERT_TRUE(pSession->SetGraphFile("", "ignored.vexoproperties").IsOk());
            EXPECT_EQ("", TextOf([&](auto&& s) { return pSession->GetGraphFile(std::move(s)); }));
            EXPECT_EQ("||", Resolve("$(VEXO_GRAPH_DIR)|$(VEXO_GRAPH_FILE_NAME)|"
                                    "$(VEXO_GRAPH_FILE_NAME_NOEXT)"));
            EXPECT_EQ(ERR_INVALID_STATE.error_code, Code(pSession->SetActiveStreamingGraph("Other")));

            // And a graph file given again.
            ASSERT_TRUE(pSession->SetGraphFile(oFiles.File("demo.vexograph").c_str(), "").IsOk());
            EXPECT_EQ(oFiles.Dir() + "|demo.vexograph|demo",
                      Resolve("$(VEXO_GRAPH_DIR)|$(VEXO_GRAPH_FILE_NAME)|"
                              "$(VEXO_GRAPH_FILE_NAME_NOEXT)"));
            EXPECT_TRUE(pSession->SetActiveStreamingGraph("Other").IsOk());
        });
}

TEST(SessionTest, SystemFileChangesOnlyAtShutdown)
{
    run_in_own_process(
        []
        {
            cInstalledRuntime oRuntime;
            cSessionFiles oFiles;
            const object_ptr<cSession> pSession = NewSession();
            ASSERT_TRUE(pSession);
            ASSERT_TRUE(pSession->SetSessionFile(oFiles.File("demo.vexosession").c_str()).IsOk());

            ASSERT_TRUE(oRuntime.Runtime().ChangeRunLevel(1).IsOk());
            const tResult oRefused = pSession->SetSystemFile(oFiles.File("other.vexosystem").c_str(), "");
            EXPECT_EQ(ERR_INVALID_STATE.error_code, Code(oRefused));
            EXPECT_EQ("SystemFile can only be changed on start up while RL_Shutdown",
                      FirstLine(oRefused));
            EXPECT_EQ(oFiles.File("demo.vexosystem"),
                      TextOf([&](auto&& s) { return pSession->GetSystemFile(std::move(s)); }));

            ASSERT_TRUE(oRuntime.Runtime().ChangeRunLevel(0).IsOk());
            ASSERT_TRUE(pSession->SetSystemFile(oFiles.File("other.vexosystem").c_str(), "").IsOk());
            EXPECT_EQ(oFiles.File("other.vexosystem"),
                      TextOf([&](auto&& s) { return pSession->GetSystemFile(std::move(s)); }));
            EXPECT_EQ(oFiles.Dir() + "|other.vexosystem|other",
                      Resolve("$(VEXO_SYSTEM_DIR)|$(VEXO_SYSTEM_FILE_NAME)|"
                              "$(VEXO_SYSTEM_FILE_NAME_NOEXT)"));
        });
}

TEST(SessionTest, SessionNameIsStoredAsGiven)
{
    run_in_own_process(
        []
        {
            const object_ptr<cSession> pSession = NewSession();
            ASSERT_TRUE(pSession);
            EXPECT_EQ("", TextOf([&](auto&& s) { return pSession->GetSessionName(std::move(s)); }));
            EXPECT_TRUE(pSession->SetSessionName("Renamed").IsOk());
            EXPECT_EQ("Renamed", TextOf([&](auto&& s) { return pSession->GetSessionName(std::move(s)); }));
            // A session without files names none.
            EXPECT_EQ("", TextOf([&](auto&& s) { return pSession->GetSessionFile(std::move(s)); }));
            EXPECT_EQ("", TextOf([&](auto&& s) { return pSession->GetGraphFile(std::move(s)); }));
        });
}

TEST(SessionTest, EnvironmentFilesAreLoggedInListOrderBeforeTheirMacrosAreSet)
{
    run_in_own_process(
        []
        {
            // The system loader registers with the runtime.
            cInstalledRuntime oRuntime;
            cSessionFiles oFiles;
            const object_ptr<cSession> pSession = NewSession();
            ASSERT_TRUE(pSession);
            // Without a runtime resolver the macros go into the environment:
            // each line records what the environment held when it was logged.
            std::vector<std::string> vecLines;
            const vexo_util::log::logger oPrevious = vexo_util::log::get_logger();
            vexo_util::log::set_logger(
                [&vecLines](const vexo_util::log::tLogEntry& sEntry)
                {
                    const std::string strMessage = sEntry.strMessage != nullptr ? sEntry.strMessage : "";
                    if (strMessage.rfind("Imported environment", 0) == 0)
                    {
                        vecLines.push_back(strMessage + " " + Environment("SITE_DATA") + " " +
                                           Environment("BASE_TOOLS"));
                    }
                });
            const tResult oResult =
                pSession->LoadEnvironmentFile(oFiles.File("site.vexoenvironment").c_str());
            vexo_util::log::set_logger(oPrevious);
            ASSERT_TRUE(oResult.IsOk()) << oResult.GetDescription();

            const std::vector<std::string> vecExpected = {
                "Imported environment \"" + oFiles.File("site.vexoenvironment") + "\" <unset> <unset>",
                "Imported environment \"" + oFiles.File("base.vexoenvironment") + "\" <unset> <unset>",
            };
            EXPECT_EQ(vecExpected, vecLines);
            EXPECT_EQ("/data/site|/opt/tools", Resolve("$(SITE_DATA)|$(BASE_TOOLS)"));
        });
}

TEST(SessionTest, EnvironmentFileThatFailsToLoadLogsAndSetsNothing)
{
    run_in_own_process(
        []
        {
            // The system loader registers with the runtime.
            cInstalledRuntime oRuntime;
            cSessionFiles oFiles;
            const object_ptr<cSession> pSession = NewSession();
            ASSERT_TRUE(pSession);
            cLogCapture oLog;
            const tResult oResult =
                pSession->LoadEnvironmentFile(oFiles.File("missing.vexoenvironment").c_str());
            EXPECT_EQ(ERR_FILE_NOT_FOUND.error_code, Code(oResult));
            EXPECT_EQ("The specifed file '" + oFiles.File("missing.vexoenvironment") +
                          "' does not exist",
                      FirstLine(oResult));
            for (const std::string& strLine : oLog.Lines())
            {
                EXPECT_EQ(std::string::npos, strLine.find("Imported environment")) << strLine;
            }
            EXPECT_EQ("<unset>", Environment("SITE_DATA"));
        });
}

} // namespace
