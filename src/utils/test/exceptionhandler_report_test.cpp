// Crash reports of a real crashing process: the helper program installs the
// handler, crashes in the requested way, and the test reads its output and
// exit status.
#include <vexo_util/sys/exceptionhandler.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <regex>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{

// Runs the helper program once per scenario and checks how it died and what it wrote. RunHelper
// forks and executes it with both output streams on pipes and gathers texts and wait status in a
// tRun. The tests first check how the process ended, then compare the error text with the header
// built by ReportHeader. Where the call stack matters, ParseFrames splits the text after that
// header into frames and a remainder. The initial status of -1 counts neither as an exit nor as a
// signal death, so a run that never started fails the tests.
struct tRun
{
    std::string strOut;
    std::string strErr;
    int nStatus = -1;
};

// Reads until end of file, which arrives only once all write ends of the pipe are closed. Takes
// over nFd and closes it. An interrupted read is retried; another read error ends the text like
// end of file does.
std::string ReadAll(int nFd)
{
    std::string strText;
    char aBuffer[4096];
    while (true)
    {
        const ssize_t nRead = read(nFd, aBuffer, sizeof(aBuffer));
        if (nRead < 0 && errno == EINTR)
        {
            continue;
        }
        if (nRead <= 0)
        {
            break;
        }
        strText.append(aBuffer, static_cast<size_t>(nRead));
    }
    close(nFd);
    return strText;
}

tRun RunHelper(const char* strMode)
{
    tRun sRun;
    int aOut[2];
    int aErr[2];
    if (pipe(aOut) != 0 || pipe(aErr) != 0)
    {
        ADD_FAILURE() << "pipe: " << std::strerror(errno);
        return sRun;
    }
    const pid_t nChild = fork();
    if (nChild == 0)
    {
        // After the duplication the child drops the four original descriptors, so its standard
        // streams are its only hold on the pipes and its death ends the parent's reads.
        dup2(aOut[1], STDOUT_FILENO);
        dup2(aErr[1], STDERR_FILENO);
        close(aOut[0]);
        close(aOut[1]);
        close(aErr[0]);
        close(aErr[1]);
        execl(VEXO_CRASH_HELPER, VEXO_CRASH_HELPER, strMode, static_cast<char*>(nullptr));
        // Reached only if execl fails. _exit skips the exit handlers and stream buffers copied
        // from the test process, and status 127 is a normal exit, so a test expecting a signal
        // death fails.
        _exit(127);
    }
    // The parent must give up its own write ends before reading; otherwise ReadAll would never see
    // end of file.
    close(aOut[1]);
    close(aErr[1]);
    if (nChild < 0)
    {
        ADD_FAILURE() << "fork: " << std::strerror(errno);
        close(aOut[0]);
        close(aErr[0]);
        return sRun;
    }
    // The helper's standard output is one short line, far below a pipe's
    // capacity, so reading the error output first cannot block it.
    sRun.strErr = ReadAll(aErr[0]);
    sRun.strOut = ReadAll(aOut[0]);
    // Collects the wait status, which the tests decode with the W... macros, and reaps the child;
    // a wait interrupted by a signal is repeated.
    while (waitpid(nChild, &sRun.nStatus, 0) < 0 && errno == EINTR)
    {
    }
    return sRun;
}

// The exact start of a report, including the leading newline. It ends right after "Backtrace:",
// where ParseFrames begins, so tests compare it as a prefix.
std::string ReportHeader(int nSignal, const char* strApplication)
{
    std::ostringstream oHeader;
    oHeader << "\nCaught signal " << nSignal << ": " << strsignal(nSignal)
            << "\nPlease send the following information to support@example.com\n"
               "Conduct your shells documentation on how to enable complete core dumps in order "
               "to provide additional debug information.\n\nVersion:\n  "
            << strApplication << "\nBacktrace:\n";
    return oHeader.str();
}

// One call stack line, split into the four groups captured by the pattern in ParseFrames.
struct tFrameLine
{
    std::string strModule;
    std::string strFunction;
    std::string strFile;
    int nLine = 0;
};

/// The report lines after "Backtrace:" up to the first line of another form.
std::vector<tFrameLine> ParseFrames(const std::string& strReport, std::string& strRest)
{
    static const std::regex oFrame("0x[0-9a-f]{8,} in (.+): (.+) at (.+):(-?[0-9]+)");
    std::vector<tFrameLine> aFrames;
    const size_t nStart = strReport.find("Backtrace:\n");
    // Without a backtrace the result is empty and strRest keeps the caller's value.
    if (nStart == std::string::npos)
    {
        return aFrames;
    }
    std::istringstream oLines(strReport.substr(nStart + std::strlen("Backtrace:\n")));
    std::string strLine;
    std::smatch oMatch;
    while (std::getline(oLines, strLine) && std::regex_match(strLine, oMatch, oFrame))
    {
        aFrames.push_back({oMatch[1], oMatch[2], oMatch[3], std::stoi(oMatch[4])});
    }
    // The loop ends either on a line that is no frame, which has already been taken from the
    // stream and must be put back in front of the rest, or at the end of the text, which leaves
    // nothing.
    strRest = oLines ? strLine + "\n" : std::string();
    for (std::string strMore; std::getline(oLines, strMore);)
    {
        strRest += strMore + "\n";
    }
    return aFrames;
}

int AnnouncedLine(const std::string& strOut)
{
    return strOut.rfind("line ", 0) == 0 ? std::stoi(strOut.substr(5)) : -1;
}

bool EndsWith(const std::string& strText, const std::string& strEnd)
{
    // The size check comes first because the unsigned subtraction would wrap for a text shorter
    // than its ending.
    return strText.size() >= strEnd.size() &&
           strText.compare(strText.size() - strEnd.size(), strEnd.size(), strEnd) == 0;
}

size_t CountOf(const std::string& strText, const std::string& strPart)
{
    size_t nCount = 0;
    for (size_t nPos = strText.find(strPart); nPos != std::string::npos;
         nPos = strText.find(strPart, nPos + 1))
    {
        ++nCount;
    }
    return nCount;
}

TEST(CrashReportTest, ReportsCrashAndDiesWithTheSignal)
{
    struct tCase
    {
        const char* strMode;
        int nSignal;
        const char* strFunction;
    };
    const tCase aCases[] = {
        {"segv", SIGSEGV, "CrashBySegmentationFault()"},
        {"abort", SIGABRT, "CrashByAbort()"},
        {"fpe", SIGFPE, "CrashByDivision()"},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strMode);
        const tRun sRun = RunHelper(sCase.strMode);
        // A failed ASSERT leaves the whole test, so the remaining modes are not run.
        ASSERT_TRUE(WIFSIGNALED(sRun.nStatus)) << "status " << sRun.nStatus << "\n" << sRun.strErr;
        EXPECT_EQ(WTERMSIG(sRun.nStatus), sCase.nSignal);

        const std::string strHeader = ReportHeader(sCase.nSignal, "crash_helper 1.2.3");
        ASSERT_EQ(sRun.strErr.substr(0, strHeader.size()), strHeader) << sRun.strErr;

        std::string strRest;
        const std::vector<tFrameLine> aFrames = ParseFrames(sRun.strErr, strRest);
        ASSERT_FALSE(aFrames.empty()) << sRun.strErr;
        // The additional action runs once, after the call stack.
        EXPECT_EQ(strRest, "additional action: crash_helper 1.2.3 false\n") << sRun.strErr;

        // First comes the signal trampoline (in the C library) or the
        // crashing function; the capture and the handler are left out.
        const tFrameLine& sFirst = aFrames.front();
        EXPECT_TRUE(sFirst.strModule.find("libc.so") != std::string::npos ||
                    sFirst.strFunction.find(sCase.strFunction) != std::string::npos)
            << sRun.strErr;
        for (const tFrameLine& sFrame : aFrames)
        {
            EXPECT_EQ(sFrame.strFunction.find("signal_action"), std::string::npos) << sRun.strErr;
            EXPECT_EQ(sFrame.strFunction.find("GetCallStack"), std::string::npos) << sRun.strErr;
        }

        // The crashing frame, resolved by addr2line to function, file and line.
        bool bFound = false;
        for (const tFrameLine& sFrame : aFrames)
        {
            // Searches for a part of the name, since the helper's functions sit in an unnamed
            // namespace and may be printed with a qualifier.
            if (sFrame.strFunction.find(sCase.strFunction) == std::string::npos)
            {
                continue;
            }
            bFound = true;
            EXPECT_EQ(sFrame.strModule, VEXO_CRASH_HELPER);
            EXPECT_TRUE(EndsWith(sFrame.strFile, "/exceptionhandler_crash_helper.cpp"))
                << sFrame.strFile;
            // The helper announces the line of its crashing statement itself, so edits that move
            // the statement do not break this check.
            EXPECT_EQ(sFrame.nLine, AnnouncedLine(sRun.strOut)) << sRun.strOut;
            break;
        }
        EXPECT_TRUE(bFound) << sRun.strErr;
        bool bMain = false;
        for (const tFrameLine& sFrame : aFrames)
        {
            // Finding main shows that the stack was followed past the crashing function to the
            // program's entry.
            bMain = bMain || sFrame.strFunction == "main";
        }
        EXPECT_TRUE(bMain) << sRun.strErr;
    }
}

// A crash while the process ends, after the statics are destroyed, still
// reports the names it was registered with.
TEST(CrashReportTest, CrashAfterTheStaticsAreGoneReportsTheRegisteredNames)
{
    // In this mode main returns 0, so without the crash in the destructor function the helper
    // would exit normally and the next check would fail.
    const tRun sRun = RunHelper("at-exit");
    ASSERT_TRUE(WIFSIGNALED(sRun.nStatus)) << "status " << sRun.nStatus << "\n" << sRun.strErr;
    EXPECT_EQ(WTERMSIG(sRun.nStatus), SIGSEGV);
    const std::string strHeader = ReportHeader(SIGSEGV, "crash_helper 1.2.3");
    EXPECT_EQ(sRun.strErr.substr(0, strHeader.size()), strHeader) << sRun.strErr;
    EXPECT_TRUE(EndsWith(sRun.strErr, "additional action: crash_helper 1.2.3 false\n"))
        << sRun.strErr;
}

TEST(CrashReportTest, NoReportAfterUnregistering)
{
    const tRun sRun = RunHelper("unregistered");
    ASSERT_TRUE(WIFSIGNALED(sRun.nStatus)) << sRun.nStatus;
    EXPECT_EQ(WTERMSIG(sRun.nStatus), SIGSEGV);
    // Empty error output shows that neither the report nor the additional action ran, although
    // both had been installed before.
    EXPECT_EQ(sRun.strErr, "");
}

TEST(CrashReportTest, InstallingTwiceReportsOnceWithTheLatestNames)
{
    // The helper registers "first 0.1" and then its usual names; the prefix check proves that the
    // later ones win, and the counts that the handlers do not chain.
    const tRun sRun = RunHelper("twice");
    ASSERT_TRUE(WIFSIGNALED(sRun.nStatus)) << sRun.nStatus << "\n" << sRun.strErr;
    EXPECT_EQ(WTERMSIG(sRun.nStatus), SIGSEGV);
    const std::string strHeader = ReportHeader(SIGSEGV, "crash_helper 1.2.3");
    EXPECT_EQ(sRun.strErr.substr(0, strHeader.size()), strHeader);
    EXPECT_EQ(CountOf(sRun.strErr, "Caught signal"), 1u) << sRun.strErr;
    EXPECT_EQ(CountOf(sRun.strErr, "additional action:"), 1u) << sRun.strErr;
}

TEST(CrashReportTest, SecondCrashWhileReportingTakesTheDefaultAction)
{
    const tRun sRun = RunHelper("nested");
    ASSERT_TRUE(WIFSIGNALED(sRun.nStatus)) << sRun.nStatus << "\n" << sRun.strErr;
    // The first crash is a segmentation fault, but the additional action then aborts, so the
    // process dies with the second signal while the single report names the first.
    EXPECT_EQ(WTERMSIG(sRun.nStatus), SIGABRT);
    EXPECT_EQ(CountOf(sRun.strErr, "Caught signal"), 1u) << sRun.strErr;
    EXPECT_EQ(CountOf(sRun.strErr, "Caught signal 11: "), 1u) << sRun.strErr;
    EXPECT_TRUE(EndsWith(sRun.strErr, "additional action: crash_helper 1.2.3 false\n"))
        << sRun.strErr;
}

TEST(CrashReportTest, UnexpectedSignalIsReportedAndReturns)
{
    for (const char* strMode : {"unexpected", "unexpected-registered"})
    {
        SCOPED_TRACE(strMode);
        const tRun sRun = RunHelper(strMode);
        ASSERT_TRUE(WIFEXITED(sRun.nStatus)) << sRun.nStatus << "\n" << sRun.strErr;
        EXPECT_EQ(WEXITSTATUS(sRun.nStatus), 0);
        // Comparing the whole text rules out a header, a backtrace and the additional action, even
        // in the mode that registers the handler first.
        EXPECT_EQ(sRun.strErr,
                  std::string("Caught unexpected signal 2: ") + strsignal(SIGINT) + "\n");
        // The helper writes this after raise, so it proves that control came back from the signal
        // handler.
        EXPECT_EQ(sRun.strOut, "returned\n");
    }
}

} // namespace
