// What the log-line helper programs share. A helper logs the lines of
// log_line_message from several threads at once through its library's
// logging, then writes the number of lines and a line end to descriptor 3
// and waits to be killed:
//
//     <helper> <threads> <lines per thread>
//
// Whatever its logging has not written by then is lost, as it is for a
// killed host.
#ifndef VEXO_UTIL_TEST_LOG_LINES_HELPER_H
#define VEXO_UTIL_TEST_LOG_LINES_HELPER_H

#include <sys/prctl.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace vexo_test
{

/// The source every helper line names, and its name in the line.
constexpr const char* g_strLogLineSource = "/helpers/log_lines_helper.cpp(12)";
constexpr const char* g_strLogLineSourceName = "log_lines_helper.cpp(12)";

/// Every third line is an error, the others are information.
inline bool log_line_is_error(unsigned nLine)
{
    return nLine % 3 == 0;
}

/// "thread T line L"; every 50th message is longer than a stream's buffer.
inline std::string log_line_message(unsigned nThread, unsigned nLine)
{
    std::string strMessage = "thread " + std::to_string(nThread) + " line " + std::to_string(nLine);
    if (nLine % 50 == 49)
    {
        strMessage += " " + std::string(6000, 'x');
    }
    return strMessage;
}

/**
 * The helper's main: @p fnLog(bError, strMessage, strSource) logs one line.
 * Returns only for bad arguments.
 */
template <typename Log>
int run_log_lines_helper(int argc, char** argv, Log&& fnLog)
{
    if (argc != 3 || std::atoi(argv[1]) <= 0 || std::atoi(argv[2]) <= 0)
    {
        std::fprintf(stderr, "usage: %s <threads> <lines per thread>\n", argv[0]);
        return 2;
    }
    // Gone with the test that started it, whatever happens to the test.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    const unsigned nThreads = static_cast<unsigned>(std::atoi(argv[1]));
    const unsigned nLines = static_cast<unsigned>(std::atoi(argv[2]));
    std::atomic<bool> bStart(false);
    std::vector<std::thread> vecThreads;
    for (unsigned nThread = 0; nThread < nThreads; ++nThread)
    {
        vecThreads.emplace_back(
            [&, nThread]
            {
                while (!bStart)
                {
                    std::this_thread::yield();
                }
                for (unsigned nLine = 0; nLine < nLines; ++nLine)
                {
                    fnLog(log_line_is_error(nLine), log_line_message(nThread, nLine),
                          g_strLogLineSource);
                }
            });
    }
    bStart = true;
    for (std::thread& oThread : vecThreads)
    {
        oThread.join();
    }
    const std::string strReport = std::to_string(nThreads * nLines) + "\n";
    if (::write(3, strReport.data(), strReport.size()) != static_cast<ssize_t>(strReport.size()))
    {
        return 3;
    }
    for (;;)
    {
        ::pause();
    }
}

} // namespace vexo_test

#endif // VEXO_UTIL_TEST_LOG_LINES_HELPER_H
