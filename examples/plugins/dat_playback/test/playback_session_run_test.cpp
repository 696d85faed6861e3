// The example session examples/sessions/playback run by the example host on
// a fresh copy of the tracked example files: it plays the recording that
// the session names, written here with the DAT file layer writer as the
// counter session's counts, and its printer logs every count in order; it
// plays what the recording session recorded, all split parts, and prints
// the counts that session printed; a session whose recording is missing
// ends the host with the service's text.
#include "example_copy.h"
#include "host_run.h"
#include "support/dat_recording.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vexo_dat_playback_test
{
namespace
{

using host_test::missing_in_order;
using host_test::tRun;
using host_test::tTexts;

/// The first part of what the recording session records, and what the
/// playback session plays with its referenced parts.
constexpr const char* s_strRecording = "sessions/recording/recording/counts.vexodat";

tRun run_playback(const example_test::cExampleCopy& oCopy)
{
    return host_test::run_in(oCopy.Folder(),
                             "timeout 120 '" VEXO_HOST_PROGRAM "'"
                             " --environment=sessions/example.vexoenvironment"
                             " --session=sessions/playback/playback.vexosession --quit-after=3");
}

/// The counts of the lines "main_sg.main.printer: sample <n>", in order.
std::vector<uint32_t> printed_counts(const std::string& strText)
{
    std::vector<uint32_t> vecCounts;
    const std::regex oLine(" main_sg\\.main\\.printer: sample ([0-9]+) ");
    std::istringstream oLines(strText);
    std::string strLine;
    while (std::getline(oLines, strLine))
    {
        std::smatch oMatch;
        if (std::regex_search(strLine, oMatch, oLine))
        {
            vecCounts.push_back(static_cast<uint32_t>(std::stoul(oMatch[1])));
        }
    }
    return vecCounts;
}

TEST(PlaybackSessionRun, ThePrinterLogsTheRecordedCountsInOrder)
{
    const example_test::cExampleCopy oCopy("playback_session");
    // What the counter session records: a count every 20 ms on "counts".
    std::vector<tRecordedSample> vecSamples;
    std::vector<uint32_t> vecRecorded;
    for (uint32_t nCount = 1; nCount <= 30; ++nCount)
    {
        vecSamples.push_back({0, 1000000000LL + 20000000LL * nCount, count_bytes(nCount)});
        vecRecorded.push_back(nCount);
    }
    std::filesystem::create_directories(oCopy.Path("sessions/recording/recording"));
    write_recording(oCopy.Path(s_strRecording), {{"counts", count_type()}}, vecSamples);

    const tRun sRun = run_playback(oCopy);
    ASSERT_EQ(0, sRun.nExit) << sRun.strOut << sRun.strErr;
    EXPECT_EQ(printed_counts(sRun.strOut), vecRecorded) << sRun.strOut;
    // Playback starts as the system reaches its running level, which the
    // host logs on its own thread: "system running" may come after a count.
    EXPECT_NE(std::string::npos, sRun.strOut.find("system running")) << sRun.strOut;
    EXPECT_EQ(missing_in_order(
                  sRun.strOut,
                  {"Initialized service \"dat_playback\"", "main_sg.main.printer: sample 1 ",
                   "main_sg.main.printer: sample 30 ", "3 s passed: shutting the system down",
                   "Stopping service \"dat_playback\"", "system shut down"}),
              tTexts())
        << sRun.strOut;
    EXPECT_EQ(std::string::npos, sRun.strOut.find("[ERROR]")) << sRun.strOut;
}

std::string read_text(const std::string& strPath)
{
    std::ifstream oFile(strPath);
    std::stringstream oText;
    oText << oFile.rdbuf();
    return oText.str();
}

/// Runs the playback session until its printer has logged @p nLast (or the
/// host ends), then ends it with SIGTERM as a user would; the host's output.
tRun play_until(const example_test::cExampleCopy& oCopy, uint32_t nLast)
{
    using namespace std::chrono_literals;
    const std::string strCommand = "cd '" + oCopy.Folder().Path() +
                                   "' && exec timeout 120 '" VEXO_HOST_PROGRAM
                                   "' --environment=sessions/example.vexoenvironment"
                                   " --session=sessions/playback/playback.vexosession"
                                   " --keep-running >play.txt 2>&1";
    tRun sRun;
    const pid_t nChild = ::fork();
    if (nChild < 0)
    {
        sRun.nExit = -1;
        return sRun;
    }
    if (nChild == 0)
    {
        ::execl("/bin/sh", "sh", "-c", strCommand.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    const std::string strOut = oCopy.Path("play.txt");
    const std::string strLast = "main_sg.main.printer: sample " + std::to_string(nLast) + " ";
    int nStatus = 0;
    bool bEnded = false;
    while (!bEnded && read_text(strOut).find(strLast) == std::string::npos)
    {
        bEnded = ::waitpid(nChild, &nStatus, WNOHANG) == nChild;
        std::this_thread::sleep_for(20ms);
    }
    if (!bEnded)
    {
        ::kill(nChild, SIGTERM);
        ::waitpid(nChild, &nStatus, 0);
    }
    sRun.nExit = WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : 128 + WTERMSIG(nStatus);
    sRun.strOut = read_text(strOut);
    return sRun;
}

// Record, then play: the recording session records the counter's counts,
// split every second, and the playback session plays all parts of it in
// order through its printer.
TEST(PlaybackSessionRun, ThePlaybackPrintsTheCountsTheRecordingSessionPrinted)
{
    const example_test::cExampleCopy oCopy("record_then_play");
    const tRun sRecord = host_test::run_in(
        oCopy.Folder(), "timeout 120 '" VEXO_HOST_PROGRAM "'"
                        " --environment=sessions/example.vexoenvironment"
                        " --session=sessions/recording/recording.vexosession --quit-after=2");
    ASSERT_EQ(0, sRecord.nExit) << sRecord.strOut << sRecord.strErr;
    const std::vector<uint32_t> vecRecorded = printed_counts(sRecord.strOut);
    ASSERT_FALSE(vecRecorded.empty()) << sRecord.strOut;
    // Two seconds split every second: the playback needs the referenced parts.
    ASSERT_TRUE(oCopy.Exists(s_strRecording));
    ASSERT_TRUE(oCopy.Exists("sessions/recording/recording/counts_split_001.vexodat"));

    const tRun sPlay = play_until(oCopy, vecRecorded.back());
    EXPECT_EQ(0, sPlay.nExit) << sPlay.strOut;
    EXPECT_EQ(printed_counts(sPlay.strOut), vecRecorded) << sPlay.strOut;
    EXPECT_EQ(std::string::npos, sPlay.strOut.find("[ERROR]")) << sPlay.strOut;
}

TEST(PlaybackSessionRun, AMissingRecordingEndsTheHostWithTheServicesText)
{
    const example_test::cExampleCopy oCopy("playback_session");
    ASSERT_FALSE(oCopy.Exists(s_strRecording));
    const tRun sRun = run_playback(oCopy);
    EXPECT_NE(0, sRun.nExit) << sRun.strOut << sRun.strErr;
    EXPECT_NE(std::string::npos,
              (sRun.strOut + sRun.strErr)
                  .find("dat_playback: unable to open '" + oCopy.Path(s_strRecording) + "': "))
        << sRun.strOut << sRun.strErr;
    EXPECT_TRUE(printed_counts(sRun.strOut).empty()) << sRun.strOut;
}

} // namespace
} // namespace vexo_dat_playback_test
