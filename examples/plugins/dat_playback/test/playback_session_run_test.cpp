// The example session examples/sessions/playback run by the example host on
// a fresh copy of the tracked example files: it plays the recording that
// the session names, written here with the DAT file layer writer as the
// counter session's counts, and its printer logs every count in order; a
// session whose recording is missing ends the host with the service's text.
#include "example_copy.h"
#include "host_run.h"
#include "support/dat_recording.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace vexo_dat_playback_test
{
namespace
{

using host_test::missing_in_order;
using host_test::tRun;
using host_test::tTexts;

constexpr const char* s_strRecording = "sessions/recordings/counter.dat";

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
    std::filesystem::create_directories(oCopy.Path("sessions/recordings"));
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
