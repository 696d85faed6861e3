// Every example file that is meant to load does, on a copy of the tracked
// example files: the sessions run by the example host over the real core
// plug-in it finds by itself, each failing variant ends the host with its
// text, the media description system goes through the system loader (with
// every example description), and the files of examples/formats load with
// their model repositories. Each session and each file of examples/formats
// has its case; the fixed list of examples/CMakeLists.txt is git's.
#include "example_copy.h"
#include "ipc_ports.h"
#include "host_run.h"
#include "support/dat_recording.h"

#include <vexoattachedfiles.h>
#include <vexoxmlbinding.h>

#include <vexo_dava/memory_stream.h>
#include <vexo_util/core/filesystem.h>

#include <vexomodel/model_essentials/xml_platform.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{

using example_test::tFiles;
using host_test::missing_in_order;
using host_test::tRun;
using host_test::tTexts;

enum class eLoad
{
    /// The host with the example environment and --quit.
    Host,
    /// The host on a session of only this system file.
    SystemLoader,
    SystemRepository,
    SessionRepository,
    GraphRepository,
    PropertiesRepository,
    LayoutRepository,
    RemoteRepository,
    /// Archived as a recorder archives it, sources beside the file.
    Attachments,
};

struct tCase
{
    std::string strFile;
    eLoad nLoad;
    /// Host runs: the exit code, texts in this order on standard output and
    /// a text on standard error.
    int nExit;
    tTexts vecOut;
    std::string strErr;
    /// Host runs: texts on standard output in any order.
    tTexts vecOutAnyOrder = {};
    /// What the copy needs before the run.
    std::function<void(const example_test::cExampleCopy&)> fnPrepare = {};
};

const std::string s_strVexoDir = EXAMPLE_VEXO_DIR;

bool starts_with(const std::string& strText, const std::string& strStart)
{
    return strText.compare(0, strStart.size(), strStart) == 0;
}

bool ends_with(const std::string& strText, const std::string& strEnd)
{
    return strText.size() >= strEnd.size() &&
           strText.compare(strText.size() - strEnd.size(), strEnd.size(), strEnd) == 0;
}

/// A failing variant: a session below sessions/failing/ but for the files
/// that the variants include, in sessions/failing/included/.
bool is_failing_variant(const std::string& strFile)
{
    return starts_with(strFile, "sessions/failing/") && ends_with(strFile, ".vexosession") &&
           !starts_with(strFile, "sessions/failing/included/");
}

/// The tracked files that need a case of their own: the sessions but the
/// included helpers, and every file of examples/formats.
std::set<std::string> files_needing_a_case(const tFiles& vecTracked)
{
    std::set<std::string> setFiles;
    for (const std::string& strFile : vecTracked)
    {
        if (starts_with(strFile, "formats/") ||
            (starts_with(strFile, "sessions/") && ends_with(strFile, ".vexosession") &&
             !starts_with(strFile, "sessions/failing/included/")))
        {
            setFiles.insert(strFile);
        }
    }
    return setFiles;
}

/// The description files that the build copies below $(VEXO_DIR): the
/// media description service's default list loads them.
tTexts description_lines(const tFiles& vecTracked)
{
    tTexts vecLines;
    for (const std::string& strFile : vecTracked)
    {
        if (starts_with(strFile, "ddl/"))
        {
            vecLines.push_back("loaded " + s_strVexoDir + "/mediadescriptions/" +
                               strFile.substr(4));
        }
        else if (starts_with(strFile, "addons/"))
        {
            vecLines.push_back("loaded " + s_strVexoDir + "/" + strFile);
        }
    }
    return vecLines;
}

/// Whether this kernel makes SCTP sockets.
bool sctp_offered()
{
    const int hSocket = ::socket(AF_INET, SOCK_STREAM, IPPROTO_SCTP);
    if (hSocket < 0)
    {
        return false;
    }
    ::close(hSocket);
    return true;
}

/// The cases, with paths in @p oCopy.
std::vector<tCase> cases(const example_test::cExampleCopy& oCopy, const tFiles& vecTracked)
{
    return {
        {"sessions/greeter/greeter.vexosession",
         eLoad::Host,
         0,
         {"Initialized service \"greeter\"", "greeter: hello from the environment in .greeter",
          "system running", "system shut down"},
         ""},
        {"sessions/counter/counter.vexosession",
         eLoad::Host,
         0,
         {"Initialized service \"kernel\"", "Initialized service \"clock\"", "system running",
          "system shut down"},
         ""},
        {"sessions/includes/includes.vexosession",
         eLoad::Host,
         0,
         {"Initialized service \"clock\"", "Initialized service \"greeter\"", "system running",
          "system shut down"},
         ""},
        {"sessions/includes/sensors/sensors.vexosession",
         eLoad::Host,
         0,
         {"Initialized service \"clock\"", "system running", "system shut down"},
         ""},
        {"sessions/sources/sources.vexosession",
         eLoad::Host,
         0,
         {"Initialized service \"kernel\"", "Initialized service \"clock\"", "system running",
          "system shut down"},
         ""},
        // with the recording it plays, as the counter session records it
        {"sessions/playback/playback.vexosession",
         eLoad::Host,
         0,
         {"Initialized service \"dat_playback\"", "system running", "system shut down"},
         "",
         {},
         [](const example_test::cExampleCopy& oTarget)
         {
             std::filesystem::create_directories(oTarget.Path("sessions/recording/recording"));
             vexo_dat_playback_test::write_recording(
                 oTarget.Path("sessions/recording/recording/counts.vexodat"),
                 {{"counts", vexo_dat_playback_test::count_type()}},
                 {{0, 50000000, vexo_dat_playback_test::count_bytes(1)},
                  {0, 100000000, vexo_dat_playback_test::count_bytes(2)}});
         }},
        {"sessions/recording/recording.vexosession",
         eLoad::Host,
         0,
         {"Initialized service \"kernel\"", "Initialized service \"clock\"", "system running",
          "system shut down"},
         ""},
        {"sessions/ipc/udp_sender.vexosession",
         eLoad::Host,
         0,
         {"Initialized service \"kernel\"", "system running", "system shut down"},
         "",
         {},
         // free ports, once for the copy that all cases share
         [](const example_test::cExampleCopy& oTarget) { example_test::move_ipc_ports(oTarget); }},
        {"sessions/ipc/udp_receiver.vexosession",
         eLoad::Host,
         0,
         {"Initialized service \"kernel\"", "system running", "system shut down"},
         "",
         {},
         // free ports, once for the copy that all cases share
         [](const example_test::cExampleCopy& oTarget) { example_test::move_ipc_ports(oTarget); }},
        {"sessions/ipc/udp_multicast_sender.vexosession",
         eLoad::Host,
         0,
         {"Initialized service \"kernel\"", "system running", "system shut down"},
         "",
         {},
         // free ports, once for the copy that all cases share
         [](const example_test::cExampleCopy& oTarget) { example_test::move_ipc_ports(oTarget); }},
        {"sessions/ipc/udp_multicast_receiver.vexosession",
         eLoad::Host,
         0,
         {"Initialized service \"kernel\"", "system running", "system shut down"},
         "",
         {},
         // free ports, once for the copy that all cases share
         [](const example_test::cExampleCopy& oTarget) { example_test::move_ipc_ports(oTarget); }},
        {"sessions/ipc/host_only_sender.vexosession",
         eLoad::Host,
         0,
         {"Initialized service \"kernel\"", "system running", "system shut down"},
         "",
         {},
         // free ports, once for the copy that all cases share
         [](const example_test::cExampleCopy& oTarget) { example_test::move_ipc_ports(oTarget); }},
        {"sessions/ipc/host_only_receiver.vexosession",
         eLoad::Host,
         0,
         {"Initialized service \"kernel\"", "system running", "system shut down"},
         "",
         {},
         // free ports, once for the copy that all cases share
         [](const example_test::cExampleCopy& oTarget) { example_test::move_ipc_ports(oTarget); }},
        {"sessions/ipc/tcp_sender.vexosession",
         eLoad::Host,
         0,
         {"Initialized service \"kernel\"", "system running", "system shut down"},
         "",
         {},
         // free ports, once for the copy that all cases share
         [](const example_test::cExampleCopy& oTarget) { example_test::move_ipc_ports(oTarget); }},
        {"sessions/ipc/tcp_receiver.vexosession",
         eLoad::Host,
         0,
         {"Initialized service \"kernel\"", "system running", "system shut down"},
         "",
         {},
         // free ports, once for the copy that all cases share
         [](const example_test::cExampleCopy& oTarget) { example_test::move_ipc_ports(oTarget); }},
        {"sessions/ipc/sctp_receiver.vexosession",
         eLoad::Host,
         0,
         {"Initialized service \"kernel\"", "system running", "system shut down"},
         "",
         {},
         // free ports, once for the copy that all cases share
         [](const example_test::cExampleCopy& oTarget) { example_test::move_ipc_ports(oTarget); }},
        // where the kernel offers no SCTP, the sender cannot start
        sctp_offered()
            ? tCase{"sessions/ipc/sctp_sender.vexosession",
                    eLoad::Host,
                    0,
                    {"Initialized service \"kernel\"", "system running", "system shut down"},
                    "",
                    {},
                    [](const example_test::cExampleCopy& oTarget)
                    { example_test::move_ipc_ports(oTarget); }}
            : tCase{"sessions/ipc/sctp_sender.vexosession",
                    eLoad::Host,
                    1,
                    {},
                    "Unable to create sctp socket",
                    {},
                    [](const example_test::cExampleCopy& oTarget)
                    { example_test::move_ipc_ports(oTarget); }},
        {"sessions/failing/unknown_graph.vexosession",
         eLoad::Host,
         1,
         {},
         // each text names the file and the element first
         "session file \"" + oCopy.Path("sessions/failing/unknown_graph.vexosession") +
             "\", active filter graph \"missing\": Can not find graph 'missing' in current "
             "graph file '" +
             oCopy.Path("sessions/greeter/greeter.vexograph") + "'!"},
        {"sessions/failing/missing_plugin.vexosession",
         eLoad::Host,
         1,
         {},
         "system file \"" + oCopy.Path("sessions/failing/missing_plugin.vexosystem") +
             "\", plug-in \"$(VEXO_DIR)/bin/plugins/missing_objects.vexoplugin\": Unable to load "
             "plugin '" +
             s_strVexoDir + "/bin/plugins/missing_objects.vexoplugin'"},
        {"sessions/failing/subgraph_loop.vexosession",
         eLoad::Host,
         1,
         {},
         "graph file \"" + oCopy.Path("sessions/failing/subgraph_loop.vexograph") +
             "\", subgraph \"back\" of graph \"loop_b\": Subgraph loop detected for Subgraph "
             "'back' in Graph 'loop_b'."},
        {"sessions/failing/service_conflict.vexosession",
         eLoad::Host,
         1,
         {},
         // the included system file that disagrees
         "system file \"" + oCopy.Path("sessions/failing/included/other_clock.vexosystem") +
             "\", service \"clock\": The class ids for service 'clock' do not match: "
             "'reference_clock.service.vexo.cid' != 'greeter.service.example.vexo.cid'"},
        // the service loads the files in an order of its own
        {"formats/media_description.vexosystem",
         eLoad::SystemLoader,
         0,
         {"Initialized service \"media_description\"", "system running", "system shut down"},
         "",
         description_lines(vecTracked)},
        {"formats/demo.vexosystem", eLoad::SystemRepository, 0, {}, ""},
        {"formats/demo.vexosession", eLoad::SessionRepository, 0, {}, ""},
        {"formats/included.vexosession", eLoad::SessionRepository, 0, {}, ""},
        {"formats/demo.vexograph", eLoad::GraphRepository, 0, {}, ""},
        {"formats/demo.vexoproperties", eLoad::PropertiesRepository, 0, {}, ""},
        {"formats/demo.vexoconfiglayout", eLoad::LayoutRepository, 0, {}, ""},
        {"formats/remote_connections.xml", eLoad::RemoteRepository, 0, {}, ""},
        {"formats/attachments.xml", eLoad::Attachments, 0, {}, ""},
    };
}

/// The host run plainly in the copy's folder.
tRun run_host(const example_test::cExampleCopy& oCopy, const std::string& strSession)
{
    return host_test::run_in(oCopy.Folder(), "timeout 120 '" VEXO_HOST_PROGRAM "'"
                                             " --environment=sessions/example.vexoenvironment"
                                             " --session=" +
                                                 strSession + " --quit");
}

/// A session that names only the system file @p strSystemFile (relative to
/// examples/), written beside it.
std::string write_system_session(const example_test::cExampleCopy& oCopy,
                                 const std::string& strSystemFile)
{
    const std::string strSession =
        strSystemFile.substr(0, strSystemFile.rfind('.')) + "_alone.vexosession";
    const std::string strName = strSystemFile.substr(strSystemFile.rfind('/') + 1);
    std::ofstream(oCopy.Path(strSession))
        << "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>\n"
           "<session xmlns=\"vexo/xsd/session\">\n"
           "  <file_version><major>1</major><minor>0</minor></file_version>\n"
           "  <name>system only</name>\n"
           "  <vexosystem><url>"
        << strName
        << "</url><properties_url/><property_set/><name/></vexosystem>\n"
           "  <vexograph><url/><properties_url/><property_set/><name/></vexograph>\n"
           "  <active_streaming_graph/>\n"
           "  <active_filter_graph/>\n"
           "  <includes/>\n"
           "</session>\n";
    return strSession;
}

/// Loads @p strFile with a repository of type REPOSITORY; its failure text.
template <typename REPOSITORY>
std::string load_with(const std::string& strFile)
{
    auto pRepository = std::make_shared<REPOSITORY>();
    const tResult oLoad = pRepository->Load(strFile, false);
    if (oLoad.IsFailed())
    {
        return oLoad.GetDescription();
    }
    return pRepository->GetModel() ? "" : "no model";
}

std::string load_in_repository(eLoad nLoad, const std::string& strFile)
{
    using namespace vexo::model;
    switch (nLoad)
    {
    case eLoad::SystemRepository:
        return load_with<cSystemModelRepository>(strFile);
    case eLoad::SessionRepository:
        return load_with<cSessionModelRepository>(strFile);
    case eLoad::GraphRepository:
        return load_with<cGraphModelRepository>(strFile);
    case eLoad::PropertiesRepository:
        return load_with<cPropertiesModelRepository>(strFile);
    case eLoad::LayoutRepository:
        return load_with<cLayoutModelRepository>(strFile);
    case eLoad::RemoteRepository:
        return load_with<cRemoteModelRepository>(strFile);
    case eLoad::Attachments:
    {
        vexo_util::cString strText;
        if (vexo_util::cFileSystem::ReadTextFile(strFile.c_str(), strText, vexo_util::cFile::OM_Read | vexo_util::cFile::OM_SequentialAccess).IsFailed())
        {
            return "unreadable";
        }
        vexo::dava::ant::cStream oArchive(vexo::dava::ant::cStream::OUTPUT_STREAM, 0, 0);
        const tResult oResult = attached_files::ant::archive_files_to(
            oArchive, strText, vexo_util::cFilename(strFile.c_str()).GetPath());
        return oResult.IsOk() ? "" : oResult.GetDescription();
    }
    default:
        return "not a repository";
    }
}

TEST(ExampleFiles, TheFixedListOfTheBuildIsTheListOfTrackedFiles)
{
    tFiles vecGit;
    if (!example_test::git_files(vecGit))
    {
        GTEST_SKIP() << "examples/ is not in a git checkout: the tests take the fixed list";
    }
    EXPECT_EQ(vecGit, example_test::listed_files())
        << "VEXO_EXAMPLE_FILES in examples/CMakeLists.txt differs from git ls-files";
}

TEST(ExampleFiles, EachSessionAndEachFormatFileHasACaseAndEachVariantFails)
{
    const example_test::cExampleCopy oCopy("example_files");
    const tFiles vecTracked = example_test::tracked_files();
    std::set<std::string> setCases;
    for (const tCase& sCase : cases(oCopy, vecTracked))
    {
        SCOPED_TRACE(sCase.strFile);
        EXPECT_TRUE(setCases.insert(sCase.strFile).second) << "two cases";
        // the SCTP sender fails only for want of SCTP in the kernel
        const bool bNoSctp =
            sCase.strFile == "sessions/ipc/sctp_sender.vexosession" && !sctp_offered();
        EXPECT_EQ(is_failing_variant(sCase.strFile) || bNoSctp, sCase.nExit != 0);
    }
    EXPECT_EQ(files_needing_a_case(vecTracked), setCases);
}

TEST(ExampleFiles, EachLoadsOrFailsWithItsText)
{
    ASSERT_FALSE(vexo::model::ant::InitializeXmlPlatform().IsFailed());
    const example_test::cExampleCopy oCopy("example_files");
    for (const tCase& sCase : cases(oCopy, example_test::tracked_files()))
    {
        SCOPED_TRACE(sCase.strFile);
        if (sCase.fnPrepare)
        {
            sCase.fnPrepare(oCopy);
        }
        if (sCase.nLoad != eLoad::Host && sCase.nLoad != eLoad::SystemLoader)
        {
            EXPECT_EQ("", load_in_repository(sCase.nLoad, oCopy.Path(sCase.strFile)));
            continue;
        }
        const tRun sRun = run_host(oCopy, sCase.nLoad == eLoad::Host
                                              ? sCase.strFile
                                              : write_system_session(oCopy, sCase.strFile));
        EXPECT_EQ(sCase.nExit, sRun.nExit) << sRun.strOut << sRun.strErr;
        EXPECT_EQ(tTexts(), missing_in_order(sRun.strOut, sCase.vecOut)) << sRun.strOut;
        for (const std::string& strText : sCase.vecOutAnyOrder)
        {
            EXPECT_NE(std::string::npos, sRun.strOut.find(strText)) << strText;
        }
        if (sCase.nExit == 0)
        {
            EXPECT_EQ(std::string::npos, sRun.strOut.find("[ERROR]")) << sRun.strOut;
            EXPECT_EQ("", sRun.strErr);
            continue;
        }
        EXPECT_NE(std::string::npos, sRun.strErr.find(sCase.strErr)) << sRun.strErr;
        EXPECT_EQ(std::string::npos, sRun.strOut.find("system running")) << sRun.strOut;
    }
}

} // namespace
