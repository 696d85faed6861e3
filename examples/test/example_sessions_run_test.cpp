// The example sessions run by the example host over the real core plug-in
// that it finds by itself, each on a fresh copy of the tracked example files
// in a temporary folder: the greeter's configuration, the counter's samples
// on a timer, included sessions with subgraphs, and the streaming sources'
// samples in a docked filter graph. (Every example file, the failing
// variants included, is loaded by example_files_test.cpp.)
#include "example_copy.h"
#include "host_run.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace
{

using host_test::missing_in_order;
using host_test::tRun;
using host_test::tTexts;

/// A copy of the tracked example files in a fresh temporary folder, with
/// paths relative to its sessions/.
class cSessionsCopy
{
public:
    /// The absolute path of @p strName below the copy's sessions/.
    std::string Path(const std::string& strName) const
    {
        return m_oCopy.Path("sessions/" + strName);
    }

    bool Exists(const std::string& strName) const { return m_oCopy.Exists("sessions/" + strName); }

    std::string Read(const std::string& strName) const
    {
        return m_oCopy.Read("sessions/" + strName);
    }

    /// The host run plainly on session @p strSession (relative to the
    /// copy's sessions/) with the example environment and @p strQuit, in the
    /// copy's folder: it finds the core plug-in beside itself.
    tRun Run(const std::string& strSession, const std::string& strQuit) const
    {
        return host_test::run_in(m_oCopy.Folder(), "timeout 120 '" VEXO_HOST_PROGRAM "'"
                                                   " --environment=sessions/example.vexoenvironment"
                                                   " --session=sessions/" +
                                                       strSession + " " + strQuit);
    }

private:
    example_test::cExampleCopy m_oCopy{"example_sessions"};
};

/// The counts that lines "<strName>: sample <n>" of @p strText log, in order.
std::vector<unsigned long> printed_counts(const std::string& strText, const std::string& strName)
{
    std::vector<unsigned long> vecCounts;
    const std::regex oLine(" " + std::regex_replace(strName, std::regex("\\."), "\\.") +
                           ": sample ([0-9]+) ");
    std::istringstream oLines(strText);
    std::string strLine;
    while (std::getline(oLines, strLine))
    {
        std::smatch oMatch;
        if (std::regex_search(strLine, oMatch, oLine))
        {
            vecCounts.push_back(std::stoul(oMatch[1]));
        }
    }
    return vecCounts;
}

/// The longest run of consecutive counts in @p vecCounts.
std::size_t longest_consecutive_run(const std::vector<unsigned long>& vecCounts)
{
    std::size_t nLongest = vecCounts.empty() ? 0 : 1;
    std::size_t nRun = nLongest;
    for (std::size_t n = 1; n < vecCounts.size(); ++n)
    {
        nRun = vecCounts[n] == vecCounts[n - 1] + 1 ? nRun + 1 : 1;
        nLongest = std::max(nLongest, nRun);
    }
    return nLongest;
}

/// One line of the host's standard output: "<date> <time> [<LEVEL>]:
/// <message> [<source file>]".
struct tLogLine
{
    std::string strMessage;
    std::string strSource;
};

/// The log lines of @p strText in order; other lines are left out.
std::vector<tLogLine> log_lines(const std::string& strText)
{
    std::vector<tLogLine> vecLines;
    const std::regex oLine("^[0-9-]+ [0-9:]+ \\[[A-Z]+\\]: (.*) \\[([^\\]]*)\\]$");
    std::istringstream oLines(strText);
    std::string strLine;
    while (std::getline(oLines, strLine))
    {
        std::smatch oMatch;
        if (std::regex_match(strLine, oMatch, oLine))
        {
            vecLines.push_back({oMatch[1], oMatch[2]});
        }
    }
    return vecLines;
}

/// The size of the log message sample of a line logged with this message
/// and source: the 17-byte header, then both texts with their zero bytes.
std::size_t log_sample_size(const tLogLine& sLine)
{
    return 17 + sLine.strMessage.size() + 1 + sLine.strSource.size() + 1;
}

/// The size in "<strFilter>: sample of <n> bytes", else -1.
long logged_size(const tLogLine& sLine, const std::string& strFilter)
{
    const std::string strPrefix = strFilter + ": sample of ";
    const std::string strSuffix = " bytes";
    const std::string& strText = sLine.strMessage;
    if (strText.compare(0, strPrefix.size(), strPrefix) != 0 ||
        strText.size() <= strPrefix.size() + strSuffix.size() ||
        strText.compare(strText.size() - strSuffix.size(), strSuffix.size(), strSuffix) != 0)
    {
        return -1;
    }
    const std::string strSize =
        strText.substr(strPrefix.size(), strText.size() - strPrefix.size() - strSuffix.size());
    if (strSize.find_first_not_of("0123456789") != std::string::npos)
    {
        return -1;
    }
    return std::stol(strSize);
}

/// The index of the first line from @p nFrom whose message starts with
/// @p strStart, else the number of lines.
std::size_t find_line(const std::vector<tLogLine>& vecLines, const std::string& strStart,
                      std::size_t nFrom = 0)
{
    for (std::size_t n = nFrom; n < vecLines.size(); ++n)
    {
        if (vecLines[n].strMessage.compare(0, strStart.size(), strStart) == 0)
        {
            return n;
        }
    }
    return vecLines.size();
}

TEST(ExampleSessionsRun, TheGreeterGreetsWithTheEnvironmentAndItsPropertiesAndSaysGoodbye)
{
    const cSessionsCopy oCopy;
    const tRun sRun = oCopy.Run("greeter/greeter.vexosession", "--quit");
    ASSERT_EQ(0, sRun.nExit) << sRun.strOut << sRun.strErr;
    const std::string strLog = oCopy.Path("greeter/out/greeter.log");
    EXPECT_EQ(
        missing_in_order(
            sRun.strOut,
            {"Imported environment \"" + oCopy.Path("example.vexoenvironment") + "\"",
             "Initialized service \"greeter\"",
             "greeter: hello from the environment in .greeter (log file " + strLog + ")",
             "system running", "Stopping service \"greeter\"",
             "greeter: hello from the environment in .greeter, goodbye (log file " + strLog + ")",
             "system shut down"}),
        tTexts())
        << sRun.strOut;
    // the data directory beside the session file, and the greeter's own log
    EXPECT_TRUE(oCopy.Exists("greeter/greeter/."));
    EXPECT_EQ("greeter: hello from the environment in .greeter (log file " + strLog +
                  ")\ngreeter: hello from the environment in .greeter, goodbye (log file " +
                  strLog + ")\n",
              oCopy.Read("greeter/out/greeter.log"));
}

TEST(ExampleSessionsRun, TheCounterSamplesReachThePrinterOnTheTimerUntilACleanStop)
{
    const cSessionsCopy oCopy;
    const tRun sRun = oCopy.Run("counter/counter.vexosession", "--quit-after=2");
    ASSERT_EQ(0, sRun.nExit) << sRun.strOut << sRun.strErr;
    const std::vector<unsigned long> vecCounts =
        printed_counts(sRun.strOut, "main_sg.main.printer");
    EXPECT_GE(longest_consecutive_run(vecCounts), 3u) << sRun.strOut;
    ASSERT_FALSE(vecCounts.empty());
    EXPECT_EQ(1u, vecCounts.front());
    EXPECT_EQ(missing_in_order(sRun.strOut,
                               {"Initialized service \"kernel\"", "Initialized service \"clock\"",
                                "system running", "main_sg.main.printer: sample 1 ",
                                "2 s passed: shutting the system down",
                                "Stopped timer runner 'main_sg.main.timer'.",
                                "Stopping service \"clock\"", "Stopping service \"kernel\"",
                                "system shut down"}),
              tTexts())
        << sRun.strOut;
    // nothing is printed once the graph is gone
    const std::size_t nDown = sRun.strOut.find("Stopping service \"clock\"");
    EXPECT_EQ(std::string::npos, sRun.strOut.find(": sample ", nDown)) << sRun.strOut;
    EXPECT_EQ(std::string::npos, sRun.strOut.find("[ERROR]")) << sRun.strOut;
    EXPECT_TRUE(sRun.strErr.empty()) << sRun.strErr;
}

TEST(ExampleSessionsRun, AnIncludedSessionAddsItsServicesAndItsGraphsRunAsSubgraphs)
{
    const cSessionsCopy oCopy;
    const tRun sRun = oCopy.Run("includes/includes.vexosession", "--quit-after=2");
    ASSERT_EQ(0, sRun.nExit) << sRun.strOut << sRun.strErr;
    // the kernel and clock of both system files once, the including file's
    // greeter beside them
    EXPECT_EQ(missing_in_order(sRun.strOut,
                               {"Initialized service \"kernel\"", "Initialized service \"clock\"",
                                "Initialized service \"greeter\"", "system running",
                                "Stopping service \"greeter\"", "Stopping service \"clock\"",
                                "Stopping service \"kernel\"", "system shut down"}),
              tTexts())
        << sRun.strOut;
    for (const char* strService : {"kernel", "clock"})
    {
        const std::string strLine = std::string("Initialized service \"") + strService + "\"";
        const std::size_t nFirst = sRun.strOut.find(strLine);
        EXPECT_EQ(std::string::npos, sRun.strOut.find(strLine, nFirst + 1)) << strService;
    }
    // the subgraph of the same file and the one of the included session
    for (const char* strPrinter : {"main_sg.main.local.printer", "main_sg.main.remote.printer"})
    {
        SCOPED_TRACE(strPrinter);
        EXPECT_GE(longest_consecutive_run(printed_counts(sRun.strOut, strPrinter)), 3u)
            << sRun.strOut;
    }
    EXPECT_TRUE(oCopy.Exists("includes/includes/."));
}

TEST(ExampleSessionsRun, TheStreamingSourcesSamplesReachTheDockedFilterGraph)
{
    const cSessionsCopy oCopy;
    // the host's own three seconds, from running to shutting down
    const tRun sRun = oCopy.Run("sources/sources.vexosession", "--quit-after=3");
    ASSERT_EQ(0, sRun.nExit) << sRun.strOut << sRun.strErr;
    EXPECT_EQ(std::string::npos, sRun.strOut.find("[ERROR]")) << sRun.strOut;
    EXPECT_TRUE(sRun.strErr.empty()) << sRun.strErr;

    const std::string strStatus = "main_sg.main.status_sizes";
    const std::string strLog = "main_sg.main.log_sizes";
    const std::vector<tLogLine> vecLines = log_lines(sRun.strOut);
    const std::size_t nRunning = find_line(vecLines, "system running, VEXO_DIR is ");
    const std::size_t nPassed =
        find_line(vecLines, "3 s passed: shutting the system down", nRunning);
    ASSERT_LT(nPassed, vecLines.size()) << sRun.strOut;

    // "update_interval" 500000: at least two samples of 96 bytes in the 3 s
    std::size_t nStatusSamples = 0;
    for (std::size_t n = nRunning; n < nPassed; ++n)
    {
        nStatusSamples += logged_size(vecLines[n], strStatus) == 96 ? 1 : 0;
    }
    EXPECT_GE(nStatusSamples, 2u) << sRun.strOut;

    // Every line is forwarded to the console first, then to the log source,
    // whose sample reaches log_sizes at once on the same thread: while both
    // sources stream, the line after one of the host's lines or of
    // status_sizes is log_sizes with the size of its sample. What log_sizes
    // logs there comes back as no sample, so no log_sizes line follows
    // another.
    std::size_t nHostSamples = 0;
    for (std::size_t n = 0; n < vecLines.size(); ++n)
    {
        SCOPED_TRACE(vecLines[n].strMessage);
        const bool bStatus = logged_size(vecLines[n], strStatus) >= 0;
        if (bStatus)
        {
            EXPECT_EQ(96, logged_size(vecLines[n], strStatus));
        }
        const bool bStreaming = n >= nRunning && n <= nPassed;
        const bool bHost = vecLines[n].strSource == "vexo_host.cpp" && bStreaming;
        if ((bStatus && bStreaming) || bHost)
        {
            ASSERT_LT(n + 1, vecLines.size());
            EXPECT_EQ(static_cast<long>(log_sample_size(vecLines[n])),
                      logged_size(vecLines[n + 1], strLog));
            nHostSamples += bHost ? 1 : 0;
        }
        if (logged_size(vecLines[n], strLog) >= 0 && n + 1 < vecLines.size())
        {
            EXPECT_EQ(-1, logged_size(vecLines[n + 1], strLog))
                << "a sample of a line of log_sizes";
        }
    }
    EXPECT_EQ(2u, nHostSamples) << "\"system running\" and \"3 s passed\"";
    EXPECT_TRUE(oCopy.Exists("sources/sources/."));
}

} // namespace
