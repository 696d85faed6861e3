// Runs a log-line helper (log_lines_helper.h) with standard output and
// standard error on one pipe, file or terminal, kills it with SIGKILL as
// soon as it reports that it has logged its lines, and checks that every
// one of them reached the streams whole:
//
//     const tLogLinesRun sRun = run_log_lines_helper(HELPER, 4, 400, eLogSink::Pipe);
//     ASSERT_EQ("", sRun.strProblem);
//     EXPECT_EQ(tTexts(), log_line_problems(sRun.strOutput, 4, 400, false));
#ifndef VEXO_UTIL_TEST_LOG_LINES_RUN_H
#define VEXO_UTIL_TEST_LOG_LINES_RUN_H

#include "log_lines_helper.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace vexo_test
{

enum class eLogSink
{
    Pipe,
    File,
    /// A pseudo terminal in raw mode: coloured lines.
    Terminal
};

inline const char* sink_name(eLogSink eSink)
{
    switch (eSink)
    {
    case eLogSink::Pipe:
        return "pipe";
    case eLogSink::File:
        return "file";
    case eLogSink::Terminal:
        return "terminal";
    }
    return "?";
}

struct tLogLinesRun
{
    /// Everything that reached standard output and standard error.
    std::string strOutput;
    /// Empty when the helper reported its lines and was killed.
    std::string strProblem;
};

namespace detail
{

/// Puts @p nFrom on @p nTo in a child after fork, without close-on-exec.
inline void move_descriptor(int nFrom, int nTo)
{
    if (nFrom == nTo)
    {
        ::fcntl(nTo, F_SETFD, 0);
    }
    else
    {
        ::dup2(nFrom, nTo);
    }
}

/// Reads what is there; false at the end or on an error (EIO of a terminal
/// whose other side is closed).
inline bool read_some(int nFile, std::string& strInto)
{
    char aBuffer[65536];
    const ssize_t nRead = ::read(nFile, aBuffer, sizeof(aBuffer));
    if (nRead > 0)
    {
        strInto.append(aBuffer, static_cast<std::size_t>(nRead));
        return true;
    }
    return nRead < 0 && errno == EINTR;
}

inline int milliseconds_until(std::chrono::steady_clock::time_point tmDeadline)
{
    const auto nLeft = std::chrono::duration_cast<std::chrono::milliseconds>(
                           tmDeadline - std::chrono::steady_clock::now())
                           .count();
    return nLeft > 0 ? static_cast<int>(nLeft) : 0;
}

} // namespace detail

/**
 * Starts @p strHelper with @p nThreads and @p nLines, its standard output
 * and standard error on one @p eSink and descriptor 3 on a pipe of its own;
 * kills it once it reported there. Waits at most two minutes for the report.
 */
inline tLogLinesRun run_log_lines_helper(const std::string& strHelper, unsigned nThreads,
                                         unsigned nLines, eLogSink eSink)
{
    tLogLinesRun sRun;
    int aReport[2];
    if (::pipe2(aReport, O_CLOEXEC) != 0)
    {
        sRun.strProblem = "no pipe for the report";
        return sRun;
    }
    // The helper's end of the sink and, for a pipe or terminal, the end read
    // while it runs.
    int nChildEnd = -1;
    int nReadEnd = -1;
    FILE* pFile = nullptr;
    if (eSink == eLogSink::Pipe)
    {
        int aOutput[2];
        if (::pipe2(aOutput, O_CLOEXEC) == 0)
        {
            nReadEnd = aOutput[0];
            nChildEnd = aOutput[1];
        }
    }
    else if (eSink == eLogSink::File)
    {
        pFile = std::tmpfile();
        nChildEnd = pFile != nullptr ? ::fileno(pFile) : -1;
    }
    else
    {
        nReadEnd = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (nReadEnd >= 0 && ::grantpt(nReadEnd) == 0 && ::unlockpt(nReadEnd) == 0)
        {
            nChildEnd = ::open(::ptsname(nReadEnd), O_RDWR | O_NOCTTY | O_CLOEXEC);
            termios sMode{};
            if (nChildEnd >= 0 && ::tcgetattr(nChildEnd, &sMode) == 0)
            {
                ::cfmakeraw(&sMode);
                ::tcsetattr(nChildEnd, TCSANOW, &sMode);
            }
        }
    }
    const auto fnCloseAll = [&]
    {
        for (int nFile : {aReport[0], aReport[1], nReadEnd})
        {
            if (nFile >= 0)
            {
                ::close(nFile);
            }
        }
        if (pFile != nullptr)
        {
            std::fclose(pFile);
        }
        else if (nChildEnd >= 0)
        {
            ::close(nChildEnd);
        }
    };
    if (nChildEnd < 0)
    {
        sRun.strProblem = std::string("no ") + sink_name(eSink) + " for the output";
        fnCloseAll();
        return sRun;
    }

    // Built before fork: the child only moves descriptors and executes.
    const std::string strThreads = std::to_string(nThreads);
    const std::string strLines = std::to_string(nLines);
    char* const aArguments[] = {const_cast<char*>(strHelper.c_str()),
                                const_cast<char*>(strThreads.c_str()),
                                const_cast<char*>(strLines.c_str()), nullptr};
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t nChild = ::fork();
    if (nChild == 0)
    {
        detail::move_descriptor(nChildEnd, 1);
        detail::move_descriptor(nChildEnd, 2);
        detail::move_descriptor(aReport[1], 3);
        ::execv(aArguments[0], aArguments);
        ::_exit(127);
    }
    if (nChild < 0)
    {
        sRun.strProblem = "fork failed";
        fnCloseAll();
        return sRun;
    }
    // From here the helper holds the only writing ends.
    ::close(aReport[1]);
    aReport[1] = -1;
    if (pFile == nullptr)
    {
        ::close(nChildEnd);
        nChildEnd = -1;
    }

    const auto tmDeadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    std::string strReport;
    bool bOutputOpen = nReadEnd >= 0;
    bool bReportOpen = true;
    while (strReport.find('\n') == std::string::npos && bReportOpen)
    {
        pollfd aPoll[2] = {{aReport[0], POLLIN, 0}, {bOutputOpen ? nReadEnd : -1, POLLIN, 0}};
        const int nReady = ::poll(aPoll, 2, detail::milliseconds_until(tmDeadline));
        if (nReady == 0)
        {
            sRun.strProblem = "no report within two minutes";
            break;
        }
        if (nReady < 0)
        {
            continue;
        }
        if (aPoll[1].revents != 0)
        {
            bOutputOpen = detail::read_some(nReadEnd, sRun.strOutput);
        }
        if (aPoll[0].revents != 0)
        {
            bReportOpen = detail::read_some(aReport[0], strReport);
        }
    }
    ::kill(nChild, SIGKILL);
    int nStatus = 0;
    ::waitpid(nChild, &nStatus, 0);
    if (sRun.strProblem.empty() && strReport.find('\n') == std::string::npos)
    {
        sRun.strProblem =
            "the helper ended without a report (wait status " + std::to_string(nStatus) + ")";
    }
    else if (sRun.strProblem.empty() && strReport != std::to_string(nThreads * nLines) + "\n")
    {
        sRun.strProblem = "the helper reported " + strReport;
    }
    // The rest the helper wrote before it was killed.
    while (bOutputOpen)
    {
        pollfd sPoll{nReadEnd, POLLIN, 0};
        if (::poll(&sPoll, 1, detail::milliseconds_until(tmDeadline)) <= 0)
        {
            if (sRun.strProblem.empty())
            {
                sRun.strProblem = "the output did not end";
            }
            break;
        }
        bOutputOpen = detail::read_some(nReadEnd, sRun.strOutput);
    }
    if (pFile != nullptr)
    {
        std::rewind(pFile);
        char aBuffer[65536];
        std::size_t szRead = 0;
        while ((szRead = std::fread(aBuffer, 1, sizeof(aBuffer), pFile)) > 0)
        {
            sRun.strOutput.append(aBuffer, szRead);
        }
    }
    fnCloseAll();
    return sRun;
}

/// @p strText cut for a failure message.
inline std::string log_line_excerpt(const std::string& strText)
{
    return strText.size() <= 120 ? strText : strText.substr(0, 120) + "...";
}

/// @p strLine without colour sequences (ESC '[' ... 'm').
inline std::string without_colors(const std::string& strLine)
{
    std::string strPlain;
    for (std::size_t nPos = 0; nPos < strLine.size(); ++nPos)
    {
        if (strLine[nPos] == '\x1b' && nPos + 1 < strLine.size() && strLine[nPos + 1] == '[')
        {
            const std::size_t nEnd = strLine.find('m', nPos);
            if (nEnd != std::string::npos)
            {
                nPos = nEnd;
                continue;
            }
        }
        strPlain += strLine[nPos];
    }
    return strPlain;
}

/**
 * What is wrong with @p strOutput as the lines of @p nThreads helper threads
 * of @p nLines each: one text per problem, empty when every line came once,
 * whole ("%Y-%m-%d %H:%M:%S [LEVEL]: message [source]", with a colour reset
 * at its end when @p bColored) and in its thread's order.
 */
inline std::vector<std::string> log_line_problems(const std::string& strOutput, unsigned nThreads,
                                                  unsigned nLines, bool bColored)
{
    std::vector<std::string> vecProblems;
    std::vector<unsigned> vecNext(nThreads, 0);
    const auto fnProblem = [&](const std::string& strText, const std::string& strLine)
    {
        // Enough to see what went wrong.
        if (vecProblems.size() < 10)
        {
            vecProblems.push_back(strText + ": " + log_line_excerpt(strLine));
        }
    };
    std::size_t nFrom = 0;
    while (nFrom < strOutput.size())
    {
        const std::size_t nEnd = strOutput.find('\n', nFrom);
        if (nEnd == std::string::npos)
        {
            fnProblem("an unfinished last line", strOutput.substr(nFrom));
            break;
        }
        const std::string strRaw = strOutput.substr(nFrom, nEnd - nFrom);
        nFrom = nEnd + 1;
        if (bColored && (strRaw.compare(0, 2, "\x1b[") != 0 || strRaw.size() < 4 ||
                         strRaw.compare(strRaw.size() - 4, 4, "\x1b[0m") != 0))
        {
            fnProblem("not coloured from start to end", strRaw);
            continue;
        }
        const std::string strLine = bColored ? without_colors(strRaw) : strRaw;
        // "YYYY-MM-DD HH:MM:SS "
        static const char s_aShape[] = "dddd-dd-dd dd:dd:dd ";
        bool bTime = strLine.size() > sizeof(s_aShape) - 1;
        for (std::size_t nPos = 0; bTime && nPos < sizeof(s_aShape) - 1; ++nPos)
        {
            const char chLine = strLine[nPos];
            bTime =
                s_aShape[nPos] == 'd' ? (chLine >= '0' && chLine <= '9') : chLine == s_aShape[nPos];
        }
        unsigned nThread = 0;
        unsigned nLine = 0;
        char aTag[16] = {};
        if (!bTime ||
            std::sscanf(strLine.c_str() + 20, "[%15[A-Z]]: thread %u line %u", aTag, &nThread,
                        &nLine) != 3 ||
            nThread >= nThreads || nLine >= nLines)
        {
            fnProblem("not a helper line", strRaw);
            continue;
        }
        const std::string strExpected =
            std::string(log_line_is_error(nLine) ? "[ERROR]: " : "[INFO]: ") +
            log_line_message(nThread, nLine) + " [" + g_strLogLineSourceName + "]";
        if (strLine.compare(20, std::string::npos, strExpected) != 0)
        {
            fnProblem("not whole", strRaw);
            continue;
        }
        if (nLine != vecNext[nThread])
        {
            fnProblem("expected line " + std::to_string(vecNext[nThread]) + " of thread " +
                          std::to_string(nThread),
                      strRaw);
        }
        vecNext[nThread] = nLine + 1;
    }
    for (unsigned nThread = 0; nThread < nThreads; ++nThread)
    {
        if (vecNext[nThread] != nLines)
        {
            vecProblems.push_back("thread " + std::to_string(nThread) + " ends after line " +
                                  std::to_string(vecNext[nThread]) + " of " +
                                  std::to_string(nLines));
        }
    }
    return vecProblems;
}

} // namespace vexo_test

#endif // VEXO_UTIL_TEST_LOG_LINES_RUN_H
