/*
 * Starts a child process with fork and execve, feeds it its input, collects its output and turns
 * the way it ended into a tProgramOutcome. run_program prepares everything that needs memory
 * before the fork; start_child then sets up the child and reports a failed step over a fourth
 * channel, which closes by itself once execve succeeds. One poll loop in the parent serves input,
 * output, errors and that report under a single deadline. Afterwards the process is waited for and
 * reaped, and the report, if there is one, takes precedence over the exit status. The remaining
 * functions give tests a temporary folder and whole-file reads and writes.
 */
#include <vexotoolsdk_testing/program_runner.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <pty.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

extern char** environ;

namespace vexo
{
namespace tool
{
namespace testing
{
namespace
{

using Clock = std::chrono::steady_clock;

/// Both ends of a pipe or of a pseudo-terminal: the child writes to
/// nChild, the parent reads nParent.
struct tChannel
{
    // -1 means not open. close_fd restores it, and the poll loop leaves out a descriptor with that
    // value. For the program's input the direction is reversed: the child reads nChild and the
    // parent writes nParent.
    int nParent = -1;
    int nChild = -1;
};

// Takes the descriptor by reference so that a second call on the same variable does nothing.
// Cleanup code can therefore list descriptors that were never opened or are already closed.
void close_fd(int& nFd)
{
    if (nFd >= 0)
    {
        ::close(nFd);
        nFd = -1;
    }
}

bool open_channel(tOutput eKind, tChannel& oChannel)
{
    if (eKind == tOutput::Terminal)
    {
        // Raw mode switches off the terminal's output processing; otherwise a "\n" from the
        // program would arrive in the collected text as "\r\n".
        struct termios oMode = {};
        ::cfmakeraw(&oMode);
        // openpty takes no close-on-exec flag, unlike pipe2 below, so both ends get it afterwards.
        if (::openpty(&oChannel.nParent, &oChannel.nChild, nullptr, &oMode, nullptr) != 0)
        {
            return false;
        }
        ::fcntl(oChannel.nParent, F_SETFD, FD_CLOEXEC);
        ::fcntl(oChannel.nChild, F_SETFD, FD_CLOEXEC);
        return true;
    }
    int aFds[2];
    if (::pipe2(aFds, O_CLOEXEC) != 0)
    {
        return false;
    }
    // pipe2 puts the read end first and the write end second.
    oChannel.nParent = aFds[0];
    oChannel.nChild = aFds[1];
    return true;
}

std::vector<std::string> environment_of(const tProgramRun& oRun)
{
    // Keyed by name, so a change replaces an inherited variable instead of adding a second entry
    // for it.
    std::map<std::string, std::string> mapEnvironment;
    for (char** pEntry = environ; pEntry != nullptr && *pEntry != nullptr; ++pEntry)
    {
        const std::string strEntry = *pEntry;
        // Only the first '=' separates: "A=b=c" becomes name "A" with value "b=c". An entry
        // without '=' is dropped.
        const std::size_t nEquals = strEntry.find('=');
        if (nEquals != std::string::npos)
        {
            mapEnvironment[strEntry.substr(0, nEquals)] = strEntry.substr(nEquals + 1);
        }
    }
    for (const auto& oChange : oRun.mapEnvironment)
    {
        if (oChange.second)
        {
            mapEnvironment[oChange.first] = *oChange.second;
        }
        else
        {
            mapEnvironment.erase(oChange.first);
        }
    }
    std::vector<std::string> vecEntries;
    for (const auto& oEntry : mapEnvironment)
    {
        vecEntries.push_back(oEntry.first + "=" + oEntry.second);
    }
    return vecEntries;
}

// The pointers lead into the strings of vecTexts, so that vector must outlive the result and must
// not be changed or moved meanwhile. The closing null pointer is what tells execve where the list
// ends.
std::vector<char*> pointers_to(std::vector<std::string>& vecTexts)
{
    std::vector<char*> vecPointers;
    for (std::string& strText : vecTexts)
    {
        vecPointers.push_back(&strText[0]);
    }
    vecPointers.push_back(nullptr);
    return vecPointers;
}

// Sends the step number and errno as two ints, which run_program reads back in the same order. It
// ends with _exit, since exit would run the parent's exit handlers and flush its copied stdio
// buffers a second time.
[[noreturn]] void report_and_end(int nReport, int nStep)
{
    const int aReport[2] = {nStep, errno};
    const ssize_t nWritten = ::write(nReport, aReport, sizeof(aReport));
    (void)nWritten;
    ::_exit(127);
}

/// In the child after fork: only calls safe there. Reports errno over
/// nReport and ends when something fails.
[[noreturn]] void start_child(const tProgramRun& oRun,
                              int nInput,
                              int nOutput,
                              int nError,
                              int nReport,
                              char* const* pArguments,
                              char* const* pEnvironment)
{
    auto fail = [nReport](int nStep) { report_and_end(nReport, nStep); };
    // The copies made by dup2 do not inherit close-on-exec, so streams 0, 1 and 2 stay open in the
    // program while the original descriptors close at execve.
    if (::dup2(nInput, STDIN_FILENO) < 0 || ::dup2(nOutput, STDOUT_FILENO) < 0 ||
        ::dup2(nError, STDERR_FILENO) < 0)
    {
        fail(1);
    }
    // This comes before execve, so a relative strProgram is looked up from the new working folder.
    if (!oRun.strWorkingFolder.empty() && ::chdir(oRun.strWorkingFolder.c_str()) != 0)
    {
        fail(2);
    }
    for (const tResourceLimit& oLimit : oRun.vecLimits)
    {
        const struct rlimit oValue = {oLimit.nSoft, oLimit.nHard};
        if (::setrlimit(static_cast<__rlimit_resource_t>(oLimit.nResource), &oValue) != 0)
        {
            fail(3);
        }
    }
    // An ignored signal stays ignored across execve, whereas a handler would be reset to the
    // default.
    for (int nSignal : oRun.vecIgnoredSignals)
    {
        if (::signal(nSignal, SIG_IGN) == SIG_ERR)
        {
            fail(4);
        }
    }
    ::execve(oRun.strProgram.c_str(), pArguments, pEnvironment);
    // Reached only when execve failed, because on success it does not return. In that case the
    // report descriptor closes unused, and an empty report tells the parent that the program
    // started.
    report_and_end(nReport, 5);
}

/// A write whose SIGPIPE stays pending-free: blocked for the call, and a
/// signal it raised taken before unblocking.
ssize_t write_without_sigpipe(int nFd, const char* pData, std::size_t nSize)
{
    sigset_t oPipe;
    sigset_t oOld;
    sigemptyset(&oPipe);
    sigaddset(&oPipe, SIGPIPE);
    ::pthread_sigmask(SIG_BLOCK, &oPipe, &oOld);
    const ssize_t nWritten = ::write(nFd, pData, nSize);
    // Kept because the signal calls below may change errno, and the caller decides by it whether
    // to go on writing.
    const int nError = errno;
    // Only EPIPE comes with a SIGPIPE. It is pending for this thread, and the zero timeout takes
    // it without waiting; left pending, it would be delivered as soon as the old mask returns.
    if (nWritten < 0 && nError == EPIPE)
    {
        const struct timespec oNoWait = {0, 0};
        ::sigtimedwait(&oPipe, nullptr, &oNoWait);
    }
    ::pthread_sigmask(SIG_SETMASK, &oOld, nullptr);
    errno = nError;
    return nWritten;
}

// The numbers must match those start_child passes on; its 5, for execve, falls to the default.
const char* step_name(int nStep)
{
    switch (nStep)
    {
    case 1:
        return "redirecting the standard streams";
    case 2:
        return "changing to the working folder";
    case 3:
        return "setting a resource limit";
    case 4:
        return "ignoring a signal";
    default:
        return "starting the program";
    }
}

} // namespace

// Exactly one kind of ending is filled in. A program killed at the time limit, for example, gives
// bTimedOut true, nSignal 9 and nExitCode still -1, while a failed start gives only strStartError
// beside whatever was collected.
tProgramOutcome run_program(const tProgramRun& oRun)
{
    tProgramOutcome oOutcome;
    std::vector<std::string> vecArguments = {oRun.strProgram};
    vecArguments.insert(vecArguments.end(), oRun.vecArguments.begin(), oRun.vecArguments.end());
    std::vector<std::string> vecEnvironment = environment_of(oRun);
    // Both pointer lists are built before the fork: in the child, an allocation could wait forever
    // for a lock that another thread held at that moment.
    std::vector<char*> vecArgumentPointers = pointers_to(vecArguments);
    std::vector<char*> vecEnvironmentPointers = pointers_to(vecEnvironment);

    tChannel oInput;
    tChannel oOutput;
    tChannel oError;
    tChannel oReport;
    int aInput[2] = {-1, -1};
    // The first failure skips the remaining calls, whose descriptors stay -1 for the cleanup.
    if (::pipe2(aInput, O_CLOEXEC) != 0 || !open_channel(oRun.eStandardOutput, oOutput) ||
        !open_channel(oRun.eStandardError, oError) || !open_channel(tOutput::Pipe, oReport))
    {
        oOutcome.strStartError = std::string("no pipe: ") + std::strerror(errno);
        for (int* pFd : {&aInput[0], &aInput[1], &oOutput.nParent, &oOutput.nChild, &oError.nParent,
                         &oError.nChild, &oReport.nParent, &oReport.nChild})
        {
            close_fd(*pFd);
        }
        return oOutcome;
    }
    oInput.nChild = aInput[0];
    oInput.nParent = aInput[1];

    const pid_t nChild = ::fork();
    if (nChild == 0)
    {
        start_child(oRun, oInput.nChild, oOutput.nChild, oError.nChild, oReport.nChild,
                    vecArgumentPointers.data(), vecEnvironmentPointers.data());
    }
    // The parent must give up its copies of the child's ends. While it held a write end itself,
    // reading would never reach end of file, and while it held the input's read end, a program
    // that is gone would not show as EPIPE.
    for (int* pFd : {&oInput.nChild, &oOutput.nChild, &oError.nChild, &oReport.nChild})
    {
        close_fd(*pFd);
    }
    if (nChild < 0)
    {
        oOutcome.strStartError = std::string("no process: ") + std::strerror(errno);
        for (int* pFd : {&oInput.nParent, &oOutput.nParent, &oError.nParent, &oReport.nParent})
        {
            close_fd(*pFd);
        }
        return oOutcome;
    }

    // The input goes in the loop below, beside the output: a program that
    // echoes it would fill its output pipe while the input still waits.
    std::size_t nInputDone = 0;
    // Closing at once lets the program see end of file on its standard input. With input to send,
    // the descriptor becomes non-blocking, since a write larger than the room in the pipe would
    // otherwise hold up reading and the time limit.
    if (oRun.strInput.empty())
    {
        close_fd(oInput.nParent);
    }
    else
    {
        ::fcntl(oInput.nParent, F_SETFL, ::fcntl(oInput.nParent, F_GETFL) | O_NONBLOCK);
    }

    const Clock::time_point tmDeadline = Clock::now() + oRun.tmTimeLimit;
    std::string strReport;
    // Holds the address of the descriptor, not its value, so closing it in the loop also takes the
    // stream out of the next round.
    struct tSource
    {
        int* pFd;
        std::string* pText;
    };
    tSource aSources[] = {{&oOutput.nParent, &oOutcome.strOutput},
                          {&oError.nParent, &oOutcome.strError},
                          {&oReport.nParent, &strReport}};
    bool bKilled = false;
    for (;;)
    {
        // Built anew each round from what is still open. Entries at the same index in both lists
        // belong together, and a null source stands for the input.
        std::vector<pollfd> vecPoll;
        std::vector<tSource*> vecPolled;
        if (oInput.nParent >= 0)
        {
            vecPoll.push_back({oInput.nParent, POLLOUT, 0});
            vecPolled.push_back(nullptr);
        }
        for (tSource& oSource : aSources)
        {
            if (*oSource.pFd >= 0)
            {
                vecPoll.push_back({*oSource.pFd, POLLIN, 0});
                vecPolled.push_back(&oSource);
            }
        }
        if (vecPoll.empty())
        {
            break;
        }
        // Rounded down to whole milliseconds, so with less than one left the limit counts as
        // reached.
        const auto tmLeft = std::chrono::duration_cast<std::chrono::milliseconds>(tmDeadline - Clock::now());
        if (tmLeft.count() <= 0 && !bKilled)
        {
            ::kill(nChild, SIGKILL);
            bKilled = true;
            oOutcome.bTimedOut = true;
        }
        // After the kill, wait until the streams close (grandchildren may
        // hold them: give up after a second more).
        const int nWait = bKilled ? 1000 : static_cast<int>(std::min<long long>(tmLeft.count(), 60000));
        const int nReady = ::poll(vecPoll.data(), vecPoll.size(), nWait);
        if (nReady < 0 && errno == EINTR)
        {
            continue;
        }
        // Nothing was ready. Before the kill, a wait of at most 60 seconds has merely run out: the
        // default limit of 120000 ms takes at least two such waits. After the kill, it ends the
        // collecting.
        if (nReady <= 0)
        {
            if (bKilled)
            {
                break;
            }
            continue;
        }
        for (std::size_t nPolled = 0; nPolled < vecPoll.size(); ++nPolled)
        {
            // Hang-up and error events pass as well, since the read or write below is what finds
            // out that the stream has ended.
            if (vecPoll[nPolled].revents == 0)
            {
                continue;
            }
            if (vecPolled[nPolled] == nullptr)
            {
                // MSG_NOSIGNAL exists for sockets only: a program that ends
                // without reading gives EPIPE here, SIGPIPE is blocked meanwhile.
                const ssize_t nWritten = write_without_sigpipe(oInput.nParent, oRun.strInput.data() + nInputDone,
                                                               oRun.strInput.size() - nInputDone);
                // A write may take only part. If 65536 of 100000 bytes fit, the next round
                // continues with the remaining 34464.
                if (nWritten > 0)
                {
                    nInputDone += static_cast<std::size_t>(nWritten);
                }
                // A full pipe or an interruption keeps the input open for another round. Any other
                // error, or the last byte written, closes it; input the program did not read is
                // not reported as a failure.
                if ((nWritten < 0 && errno != EAGAIN && errno != EINTR) || nInputDone == oRun.strInput.size())
                {
                    close_fd(oInput.nParent);
                }
                continue;
            }
            char aBuffer[65536];
            const ssize_t nRead = ::read(vecPoll[nPolled].fd, aBuffer, sizeof(aBuffer));
            if (nRead > 0)
            {
                vecPolled[nPolled]->pText->append(aBuffer, static_cast<std::size_t>(nRead));
            }
            else if (nRead == 0 || (errno != EINTR && errno != EAGAIN))
            {
                // EIO: the last holder of a pseudo-terminal's other end closed it.
                close_fd(*vecPolled[nPolled]->pFd);
            }
        }
    }
    // Needed when the loop was left after a kill with streams still open; otherwise these calls do
    // nothing.
    close_fd(oInput.nParent);
    for (tSource& oSource : aSources)
    {
        close_fd(*oSource.pFd);
    }
    // The streams may close before the program ends: wait for its end
    // within the limit, through a descriptor of the process.
    const int nProcess = static_cast<int>(::syscall(SYS_pidfd_open, nChild, 0));
    // The process descriptor becomes readable when the program ends, so one poll covers both its
    // end and the deadline. The child is not reaped until waitpid below, so its number cannot pass
    // to another process before the kill.
    if (nProcess >= 0 && !bKilled)
    {
        for (;;)
        {
            const auto tmLeft = std::chrono::duration_cast<std::chrono::milliseconds>(tmDeadline - Clock::now());
            pollfd oEnd = {nProcess, POLLIN, 0};
            const int nReady = tmLeft.count() > 0 ? ::poll(&oEnd, 1, static_cast<int>(std::min<long long>(tmLeft.count(), 60000))) : 0;
            if (nReady > 0)
            {
                break;
            }
            if (nReady < 0 && errno == EINTR)
            {
                continue;
            }
            // A poll that ran out before the deadline just starts another round.
            if (Clock::now() >= tmDeadline)
            {
                ::kill(nChild, SIGKILL);
                oOutcome.bTimedOut = true;
                break;
            }
        }
    }
    if (nProcess >= 0)
    {
        ::close(nProcess);
    }
    int nStatus = 0;
    while (::waitpid(nChild, &nStatus, 0) < 0 && errno == EINTR)
    {
    }
    // Checked before the status, because a child that failed to start exits with 127, which would
    // look like the program's own exit code. Step 2 with ENOENT reads "changing to the working
    // folder failed: No such file or directory".
    if (strReport.size() >= 2 * sizeof(int))
    {
        int aReport[2];
        std::memcpy(aReport, strReport.data(), sizeof(aReport));
        oOutcome.strStartError = std::string(step_name(aReport[0])) + " failed: " + std::strerror(aReport[1]);
        return oOutcome;
    }
    if (WIFEXITED(nStatus))
    {
        oOutcome.nExitCode = WEXITSTATUS(nStatus);
    }
    else if (WIFSIGNALED(nStatus))
    {
        oOutcome.nSignal = WTERMSIG(nStatus);
    }
    return oOutcome;
}

cTemporaryFolder::cTemporaryFolder()
{
    std::string strTemplate = (std::filesystem::temp_directory_path() / "vexotoolsdk_XXXXXX").string();
    // mkdtemp replaces the six X in place, so it needs the string's own writable buffer, and
    // creates the folder for this user alone.
    if (::mkdtemp(&strTemplate[0]) == nullptr)
    {
        throw std::runtime_error("no temporary folder: " + std::string(std::strerror(errno)));
    }
    m_strPath = strTemplate;
}

cTemporaryFolder::~cTemporaryFolder()
{
    // With an error code, remove_all reports a failed removal there instead of throwing out of the
    // destructor.
    std::error_code oError;
    std::filesystem::remove_all(m_strPath, oError);
}

std::string cTemporaryFolder::operator/(const std::string& strName) const
{
    return m_strPath + "/" + strName;
}

std::string read_file(const std::string& strPath)
{
    std::ifstream oFile(strPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(oFile), std::istreambuf_iterator<char>());
}

void write_file(const std::string& strPath, const std::string& strContent)
{
    std::ofstream oFile(strPath, std::ios::binary | std::ios::trunc);
    oFile.write(strContent.data(), static_cast<std::streamsize>(strContent.size()));
    // Closed before the test, since buffered bytes may fail only when they are flushed, on a full
    // disk for instance.
    oFile.close();
    if (!oFile)
    {
        throw std::runtime_error("cannot write " + strPath);
    }
}

} // namespace testing
} // namespace tool
} // namespace vexo
