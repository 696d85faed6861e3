// The example sessions run by the example host over the real core plug-in
// that it finds by itself, each on a fresh copy of the tracked example files
// in a temporary folder: the greeter's configuration, the counter's samples
// on a timer, and included sessions with subgraphs. (Every example file,
// the failing variants included, is loaded by example_files_test.cpp.)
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

} // namespace
