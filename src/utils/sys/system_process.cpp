// Programs and child processes. Nothing here goes through a shell: every
// program gets an argument vector, so names and arguments are never read
// as commands. The vector is built before fork; between fork and exec the
// child allocates nothing: it only changes folder, moves descriptors and
// calls execvp, whose PATH search works on the stack.
#include <vexo_util/sys/system.h>

#include <vexo_util/std/command_line.h>
#include <vexo_util/sys/high_res_timer.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <signal.h>
#include <string>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace vexo_util
{
namespace
{

/// Program name and words, kept alive for the child's exec.
class cArgumentVector
{
public:
    /// @p strArgs is split like a command line.
    cArgumentVector(const cString& strProgram, const cString& strArgs)
        : m_strProgram(strProgram.GetPtr())
    {
        const cCommandLine oArgs(strArgs);
        const tChar** pArgv = oArgs.GetArgv();
        const tInt nArgc = pArgv != nullptr ? oArgs.GetArgc() : 0;
        m_vecWords.reserve(static_cast<size_t>(nArgc));
        for (tInt nIdx = 0; nIdx < nArgc; ++nIdx)
        {
            m_vecWords.emplace_back(pArgv[nIdx] != nullptr ? pArgv[nIdx] : "");
        }
        Build();
    }

    /// Each word stays one argument.
    cArgumentVector(const tChar* strProgram, std::vector<std::string> vecWords)
        : m_strProgram(strProgram), m_vecWords(std::move(vecWords))
    {
        Build();
    }

    cArgumentVector(const cArgumentVector&) = delete;
    cArgumentVector& operator=(const cArgumentVector&) = delete;

    const tChar* GetProgram() const { return m_strProgram.c_str(); }

    /// Null-terminated; entry 0 is the program name.
    char* const* GetArgv() const { return m_vecArgv.data(); }

private:
    tVoid Build()
    {
        m_vecArgv.reserve(m_vecWords.size() + 2);
        // exec takes non-const entries but does not change them.
        m_vecArgv.push_back(const_cast<char*>(m_strProgram.c_str()));
        for (const std::string& strWord : m_vecWords)
        {
            m_vecArgv.push_back(const_cast<char*>(strWord.c_str()));
        }
        m_vecArgv.push_back(nullptr);
    }

    std::string m_strProgram;
    std::vector<std::string> m_vecWords;
    std::vector<char*> m_vecArgv;
};

/// Where a child stopped before it reached its program.
enum tFailureStage : int
{
    FS_None = 0,
    FS_Process = 1, // no pipe or process could be made
    FS_Setup = 2,   // working folder or redirection
    FS_Exec = 3
};

struct tFailure
{
    int nStage;
    int nErrno;
};

/// How the child is set up; every text and descriptor exists before fork.
struct tLaunch
{
    const tChar* strWorkingDir = nullptr; // null: stay
    int nStdOut = -1;                     // descriptor to become stdout
    int nStdErr = -1;                     // descriptor to become stderr
    const tChar* strStdErrFile = nullptr; // opened after the change of folder
    tBool bDetach = false;                // the program is reparented to init
};

[[noreturn]] tVoid FailChild(int nReportFd, int nStage)
{
    const tFailure oFailure = {nStage, errno};
    ssize_t nWritten;
    do
    {
        nWritten = write(nReportFd, &oFailure, sizeof(oFailure));
    } while (nWritten < 0 && errno == EINTR);
    _exit(127);
}

/// dup2 that also works when the descriptor is already in place (dup2 would
/// then keep its close-on-exec flag).
tBool MoveDescriptor(int nFrom, int nTo)
{
    if (nFrom == nTo)
    {
        const int nFlags = fcntl(nFrom, F_GETFD);
        return nFlags >= 0 && fcntl(nFrom, F_SETFD, nFlags & ~FD_CLOEXEC) == 0;
    }
    int nResult;
    do
    {
        nResult = dup2(nFrom, nTo);
    } while (nResult < 0 && errno == EINTR);
    return nResult >= 0;
}

[[noreturn]] tVoid RunChild(const cArgumentVector& oArgv, const tLaunch& oLaunch, int nReportFd)
{
    if (oLaunch.strWorkingDir != nullptr && chdir(oLaunch.strWorkingDir) != 0)
    {
        FailChild(nReportFd, FS_Setup);
    }
    if (oLaunch.nStdOut >= 0 && !MoveDescriptor(oLaunch.nStdOut, STDOUT_FILENO))
    {
        FailChild(nReportFd, FS_Setup);
    }
    if (oLaunch.nStdErr >= 0 && !MoveDescriptor(oLaunch.nStdErr, STDERR_FILENO))
    {
        FailChild(nReportFd, FS_Setup);
    }
    if (oLaunch.strStdErrFile != nullptr)
    {
        const int nFile =
            open(oLaunch.strStdErrFile, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (nFile < 0 || !MoveDescriptor(nFile, STDERR_FILENO))
        {
            FailChild(nReportFd, FS_Setup);
        }
    }
    execvp(oArgv.GetProgram(), oArgv.GetArgv());
    FailChild(nReportFd, FS_Exec);
}

tVoid CloseDescriptor(int& nFd)
{
    if (nFd >= 0)
    {
        close(nFd);
        nFd = -1;
    }
}

/// fork with the caller's buffered output written out first: a child that
/// ends without exec must not write it a second time (ThreadSanitizer's
/// _exit flushes the inherited stdio buffers).
pid_t ForkFlushed()
{
    std::fflush(nullptr);
    return fork();
}

/// Waits for @p nPid across signals. @return false when the wait failed
tBool WaitForExit(pid_t nPid, int& nStatus)
{
    pid_t nResult;
    do
    {
        nResult = waitpid(nPid, &nStatus, 0);
    } while (nResult < 0 && errno == EINTR);
    return nResult == nPid;
}

/**
 * Starts the program. A close-on-exec pipe tells whether the child reached
 * exec: it reads end-of-file on success, the child's failure otherwise.
 * @param nPid the child to wait for; -1 when there is none (detached, or no
 *             process was made)
 */
tFailure Launch(const cArgumentVector& oArgv, const tLaunch& oLaunch, pid_t& nPid)
{
    nPid = -1;
    int aReport[2];
    if (pipe2(aReport, O_CLOEXEC) != 0)
    {
        return {FS_Process, errno};
    }
    const pid_t nChild = ForkFlushed();
    if (nChild < 0)
    {
        const int nErrno = errno;
        close(aReport[0]);
        close(aReport[1]);
        return {FS_Process, nErrno};
    }
    if (nChild == 0)
    {
        close(aReport[0]);
        if (oLaunch.bDetach)
        {
            const pid_t nGrandChild = fork();
            if (nGrandChild < 0)
            {
                FailChild(aReport[1], FS_Process);
            }
            if (nGrandChild > 0)
            {
                _exit(0);
            }
        }
        RunChild(oArgv, oLaunch, aReport[1]);
    }

    close(aReport[1]);
    if (oLaunch.bDetach)
    {
        // The intermediate child ends at once; its child belongs to init.
        int nStatus = 0;
        WaitForExit(nChild, nStatus);
    }
    else
    {
        nPid = nChild;
    }

    tFailure oFailure = {FS_None, 0};
    ssize_t nRead;
    do
    {
        nRead = read(aReport[0], &oFailure, sizeof(oFailure));
    } while (nRead < 0 && errno == EINTR);
    close(aReport[0]);
    if (nRead != static_cast<ssize_t>(sizeof(oFailure)))
    {
        oFailure = {FS_None, 0};
    }
    return oFailure;
}

/// The exit code as a signed 8-bit number (255 gives -1); a program ended by
/// a signal failed and gives -1 too.
tInt32 DecodeStatus(int nStatus)
{
    if (WIFEXITED(nStatus))
    {
        return static_cast<tInt8>(WEXITSTATUS(nStatus));
    }
    return -1;
}

/// The exit code a shell gives for a program it could not start.
tInt32 FailureExitCode(const tFailure& oFailure)
{
    if (oFailure.nStage == FS_Exec)
    {
        return oFailure.nErrno == ENOENT ? 127 : 126;
    }
    return 1;
}

/// Waits for a program started by Launch. See cSystem::Execute for the codes.
tInt32 FinishModal(pid_t nPid, const tFailure& oFailure)
{
    int nStatus = 0;
    if (nPid < 0 || !WaitForExit(nPid, nStatus))
    {
        return 1;
    }
    if (oFailure.nStage != FS_None)
    {
        return FailureExitCode(oFailure);
    }
    return DecodeStatus(nStatus);
}

/// The id as a single positive process id; 0 when it names none (0 and
/// negative ids address process groups in waitpid and kill).
pid_t ToProcessId(tUInt64 nChildProcessId)
{
    if (nChildProcessId == 0 || nChildProcessId > static_cast<tUInt64>(INT_MAX))
    {
        return 0;
    }
    return static_cast<pid_t>(nChildProcessId);
}

tResult LookOnce(pid_t nPid)
{
    if (nPid <= 0)
    {
        return ERR_UNKNOWN;
    }
    int nStatus = 0;
    const pid_t nResult = waitpid(nPid, &nStatus, WNOHANG);
    if (nResult == 0)
    {
        return ERR_TIMEOUT;
    }
    return nResult == nPid ? tResult(ERR_NOERROR) : tResult(ERR_UNKNOWN);
}

struct tOpener
{
    const tChar* strName;
    const tChar* strProbeArg; // null: probed without arguments
    const tChar* strCommand;  // word before the document, or null
};

// Probed in this order; the first that runs without error opens.
const tOpener s_aOpeners[] = {
    {"kfmclient", nullptr, "exec"},
    {"gnome-open", "--help", nullptr},
    {"gvfs-open", "--help", nullptr},
    {"xdg-open", "--help", nullptr},
};

/// Runs the opener's probe with its output discarded. @return it exited 0
tBool ProbeOpener(const tOpener& oOpener, int nNullFd)
{
    std::vector<std::string> vecWords;
    if (oOpener.strProbeArg != nullptr)
    {
        vecWords.emplace_back(oOpener.strProbeArg);
    }
    const cArgumentVector oArgv(oOpener.strName, std::move(vecWords));
    tLaunch oLaunch;
    oLaunch.nStdOut = nNullFd;
    oLaunch.nStdErr = nNullFd;
    pid_t nPid = -1;
    const tFailure oFailure = Launch(oArgv, oLaunch, nPid);
    return FinishModal(nPid, oFailure) == 0;
}

} // namespace

tInt32 cSystem::Execute(const cFilename& strRawExeFile, const cString& strArgs,
                        const cFilename& strWorkingPath, tBool bModal, cString* pOutput,
                        cFilename oStdErrForward)
{
    // Output can only be collected from a program that is waited for.
    if (!bModal && pOutput != nullptr)
    {
        return 1;
    }

    cFilename strWorkingDir(strWorkingPath);
    strWorkingDir.MakeNativeSlashes();
    const cArgumentVector oArgv(strRawExeFile, strArgs);
    tLaunch oLaunch;
    oLaunch.strWorkingDir = strWorkingDir.IsEmpty() ? nullptr : strWorkingDir.GetPtr();

    if (pOutput == nullptr)
    {
        oLaunch.bDetach = !bModal;
        pid_t nPid = -1;
        const tFailure oFailure = Launch(oArgv, oLaunch, nPid);
        if (!bModal)
        {
            return oFailure.nStage == FS_None ? 0 : 1;
        }
        return FinishModal(nPid, oFailure);
    }

    int aOutput[2];
    if (pipe2(aOutput, O_CLOEXEC) != 0)
    {
        return 1;
    }
    int nReadFd = aOutput[0];
    int nWriteFd = aOutput[1];
    oLaunch.nStdOut = nWriteFd;
    oLaunch.strStdErrFile = oStdErrForward.IsEmpty() ? nullptr : oStdErrForward.GetPtr();

    pid_t nPid = -1;
    const tFailure oFailure = Launch(oArgv, oLaunch, nPid);
    CloseDescriptor(nWriteFd);
    if (oFailure.nStage == FS_Process)
    {
        CloseDescriptor(nReadFd);
        return 1;
    }

    tChar aBuffer[1024];
    for (;;)
    {
        const ssize_t nRead = read(nReadFd, aBuffer, sizeof(aBuffer) - 1);
        if (nRead < 0 && errno == EINTR)
        {
            continue;
        }
        if (nRead <= 0)
        {
            break;
        }
        pOutput->Append(cString(aBuffer, static_cast<tSize>(nRead)));
    }
    CloseDescriptor(nReadFd);
    return FinishModal(nPid, oFailure);
}

tResult cSystem::ChildExecute(tUInt64* pChildProcessId, const cFilename& strExeFile,
                              const cString& strArgs)
{
    if (pChildProcessId == nullptr)
    {
        return ERR_POINTER;
    }
    *pChildProcessId = 0;

    const cArgumentVector oArgv(strExeFile, strArgs);
    const pid_t nPid = ForkFlushed();
    if (nPid < 0)
    {
        return ERR_UNEXPECTED;
    }
    if (nPid == 0)
    {
        execvp(oArgv.GetProgram(), oArgv.GetArgv());
        _exit(1);
    }
    *pChildProcessId = static_cast<tUInt64>(nPid);
    return ERR_NOERROR;
}

tResult cSystem::ChildWait(tUInt64 nChildProcessId, tTimeStamp tmTimeOut)
{
    const pid_t nPid = ToProcessId(nChildProcessId);
    if (tmTimeOut == -1)
    {
        int nStatus = 0;
        if (nPid <= 0 || !WaitForExit(nPid, nStatus))
        {
            return ERR_UNEXPECTED;
        }
        return ERR_NOERROR;
    }
    if (tmTimeOut == 0)
    {
        return LookOnce(nPid);
    }

    const tTimeStamp tmStart = cHighResTimer::GetTime();
    do
    {
        const tResult nResult = LookOnce(nPid);
        if (nResult != ERR_TIMEOUT)
        {
            return nResult;
        }
        Sleep(100000);
    } while (cHighResTimer::GetTime() - tmStart < tmTimeOut);
    return LookOnce(nPid);
}

tResult cSystem::ChildTerminate(tUInt64 nChildProcessId)
{
    const pid_t nPid = ToProcessId(nChildProcessId);
    if (nPid <= 0 || kill(nPid, SIGKILL) != 0)
    {
        return ERR_UNKNOWN;
    }
    return ERR_NOERROR;
}

tUInt32 cSystem::OpenDocument(tHandle /*hWndParent*/, const cFilename& strFilename,
                              const cString& strWorkingPath, tBool /*bModal*/, tBool /*bMessage*/)
{
    const int nNullFd = open("/dev/null", O_RDWR | O_CLOEXEC);
    if (nNullFd < 0)
    {
        return 0xFFFFFFFF;
    }
    const tOpener* pOpener = nullptr;
    for (const tOpener& oOpener : s_aOpeners)
    {
        if (ProbeOpener(oOpener, nNullFd))
        {
            pOpener = &oOpener;
            break;
        }
    }
    close(nNullFd);
    if (pOpener == nullptr)
    {
        return 0xFFFFFFFF;
    }

    std::vector<std::string> vecWords;
    if (pOpener->strCommand != nullptr)
    {
        vecWords.emplace_back(pOpener->strCommand);
    }
    vecWords.emplace_back(strFilename.GetPtr());
    const cArgumentVector oArgv(pOpener->strName, std::move(vecWords));

    cFilename strWorkingDir(strWorkingPath);
    strWorkingDir.MakeNativeSlashes();
    tLaunch oLaunch;
    oLaunch.strWorkingDir = strWorkingDir.IsEmpty() ? nullptr : strWorkingDir.GetPtr();
    oLaunch.bDetach = true;
    pid_t nPid = -1;
    return Launch(oArgv, oLaunch, nPid).nStage == FS_None ? 0 : 1;
}

tUInt32 cSystem::OpenFolder(tHandle /*hWndParent*/, const cFilename& /*strFilename*/,
                            tHandle& /*hProcessHandle*/, tBool /*bModal*/)
{
    return 0xFFFFFFFF;
}

} // namespace vexo_util
