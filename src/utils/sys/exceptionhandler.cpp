// Crash handler and call stacks.
//
// The crash path runs in a damaged process, so everything it reaches is
// async-signal-safe where the platform allows: text is formatted into fixed
// buffers and written with write(2), frames are captured into a buffer on
// the handler's stack, the addr2line child is started with _Fork and execv
// from an argument vector built before the fork, and the lookups allocate
// nothing. What cannot be made safe (dladdr, which takes the loader's lock)
// is left as it is. Whatever can be prepared outside the signal is prepared
// when the handler is installed.
#include <vexo_util/sys/exceptionhandler.h>

#include "exceptionhandler_private.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <execinfo.h>
#include <link.h>
#include <new>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vexo_util
{

namespace
{

constexpr const tChar* s_strUnknown = "<na>";

// Order of the saved actions.
constexpr tInt s_aSignals[3] = {SIGSEGV, SIGABRT, SIGFPE};

// Plain arrays, which no destructor touches: a crash while the process
// ends, after its statics are gone, still reports them.
tChar s_strSupportContact[1024];
tChar s_strApplicationName[1024];
cExceptionHandler::fnAdditionalAction s_pAdditionalAction = nullptr;
struct sigaction s_aPreviousActions[3];
bool s_bInstalled = false;

tChar s_strExecutablePath[2048];
bool s_bExecutablePathRead = false;

// strsignal's texts, copied at installation: strsignal itself may format
// and translate, which the signal function must not do.
tChar s_aSignalTexts[NSIG][64];

// Set while a crash report is written; a second crash meanwhile takes the
// default action instead of reporting again.
std::atomic<tInt> s_nReporting{0};

// Where the signal function returns to: the kernel's signal trampoline.
// Unlike a return address it does not follow a call instruction.
tVoid* volatile s_pSignalReturn = nullptr;

// Room for the frames that an interposed backtrace (a sanitizer's, for
// example) adds between the capture and its caller.
constexpr tInt s_nInterposedFrames = 4;

// Appending to a fixed buffer: pEnd is the last usable character, which is
// kept for the terminating zero.

tChar* AppendText(tChar* pCurrent, tChar* pEnd, const tChar* strText)
{
    if (strText == nullptr)
    {
        strText = s_strUnknown;
    }
    while (pCurrent < pEnd && *strText != '\0')
    {
        *pCurrent++ = *strText++;
    }
    *pCurrent = '\0';
    return pCurrent;
}

tChar* AppendUnsigned(tChar* pCurrent, tChar* pEnd, tUInt64 nValue, tUInt32 nBase, tInt nMinDigits,
                      bool bUpperCase)
{
    const tChar* strDigits = bUpperCase ? "0123456789ABCDEF" : "0123456789abcdef";
    tChar aDigits[64];
    tInt nCount = 0;
    do
    {
        aDigits[nCount++] = strDigits[nValue % nBase];
        nValue /= nBase;
    } while (nValue != 0);
    while (nCount < nMinDigits && nCount < static_cast<tInt>(sizeof(aDigits)))
    {
        aDigits[nCount++] = '0';
    }
    while (pCurrent < pEnd && nCount > 0)
    {
        *pCurrent++ = aDigits[--nCount];
    }
    *pCurrent = '\0';
    return pCurrent;
}

tChar* AppendSigned(tChar* pCurrent, tChar* pEnd, tInt64 nValue)
{
    if (nValue < 0)
    {
        pCurrent = AppendText(pCurrent, pEnd, "-");
        return AppendUnsigned(pCurrent, pEnd, 0 - static_cast<tUInt64>(nValue), 10, 1, false);
    }
    return AppendUnsigned(pCurrent, pEnd, static_cast<tUInt64>(nValue), 10, 1, false);
}

tVoid WriteAll(tInt nFd, const tChar* strText, tSize nLength)
{
    while (nLength > 0)
    {
        const ssize_t nWritten = write(nFd, strText, nLength);
        if (nWritten < 0 && errno == EINTR)
        {
            continue;
        }
        if (nWritten <= 0)
        {
            return;
        }
        strText += nWritten;
        nLength -= static_cast<tSize>(nWritten);
    }
}

/// Buffered text on standard error through write(2), usable in the signal
/// function; a long text goes out in several writes.
class cErrorOutput
{
public:
    cErrorOutput() : m_pCurrent(m_aBuffer) { m_aBuffer[0] = '\0'; }

    cErrorOutput& Text(const tChar* strText)
    {
        if (strText == nullptr)
        {
            strText = s_strUnknown;
        }
        while (*strText != '\0')
        {
            if (m_pCurrent == End())
            {
                Flush();
            }
            *m_pCurrent++ = *strText++;
        }
        return *this;
    }

    cErrorOutput& Number(tInt nValue)
    {
        tChar aNumber[24];
        AppendSigned(aNumber, aNumber + sizeof(aNumber) - 1, nValue);
        return Text(aNumber);
    }

    tVoid Flush()
    {
        WriteAll(STDERR_FILENO, m_aBuffer, static_cast<tSize>(m_pCurrent - m_aBuffer));
        m_pCurrent = m_aBuffer;
    }

private:
    tChar* End() { return m_aBuffer + sizeof(m_aBuffer); }

    tChar m_aBuffer[512];
    tChar* m_pCurrent;
};

tVoid ReadExecutablePath()
{
    if (s_bExecutablePathRead)
    {
        return;
    }
    s_bExecutablePathRead = true;
    const ssize_t nLength =
        readlink("/proc/self/exe", s_strExecutablePath, sizeof(s_strExecutablePath) - 1);
    s_strExecutablePath[nLength > 0 ? nLength : 0] = '\0';
}

tVoid CacheSignalTexts()
{
    for (tInt nSignal = 1; nSignal < NSIG; ++nSignal)
    {
        cStringUtil::Copy(s_aSignalTexts[nSignal], strsignal(nSignal), cStringUtil::InvalidPos,
                          sizeof(s_aSignalTexts[nSignal]));
    }
}

tVoid WriteSignalText(cErrorOutput& oOutput, tInt nSignal)
{
    if (nSignal > 0 && nSignal < NSIG && s_aSignalTexts[nSignal][0] != '\0')
    {
        oOutput.Text(s_aSignalTexts[nSignal]);
        return;
    }
    // Not installed through RegisterExceptionHandler: the untranslated text.
    const tChar* strText = sigdescr_np(nSignal);
    if (strText != nullptr)
    {
        oOutput.Text(strText);
    }
    else
    {
        oOutput.Text("Unknown signal ").Number(nSignal);
    }
}

bool IsOwnAction(const struct sigaction& sAction)
{
    return (sAction.sa_flags & SA_SIGINFO) != 0 && sAction.sa_sigaction == signal_action;
}

/// Runs addr2line at @p strProgram; see detail::GetLineInfo.
tVoid RunAddr2Line(const tChar* strProgram, const tChar* strImage, tUInt64 nAddress,
                   tChar* strBuffer, tSize nSize)
{
    if (strBuffer == nullptr || nSize == 0)
    {
        return;
    }
    strBuffer[0] = '\0';
    if (strProgram == nullptr || strImage == nullptr || nSize < 2)
    {
        return;
    }

    // Everything the child needs exists before the fork.
    tChar strAddress[24];
    AppendUnsigned(AppendText(strAddress, strAddress + sizeof(strAddress) - 1, "0x"),
                   strAddress + sizeof(strAddress) - 1, nAddress, 16, 1, true);
    tChar* aArguments[] = {const_cast<tChar*>("addr2line"),
                           strAddress,
                           const_cast<tChar*>("-f"),
                           const_cast<tChar*>("-C"),
                           const_cast<tChar*>("-e"),
                           const_cast<tChar*>(strImage),
                           nullptr};
    sigset_t sNoSignals;
    sigemptyset(&sNoSignals);

    tInt aPipe[2];
    if (pipe(aPipe) != 0)
    {
        return;
    }
    // _Fork runs no fork handlers and takes no allocator locks, which may be
    // held by the code that crashed.
    const pid_t nChild = _Fork();
    if (nChild < 0)
    {
        close(aPipe[0]);
        close(aPipe[1]);
        return;
    }
    if (nChild == 0)
    {
        // The crash signal is blocked while its handler runs; addr2line
        // should not inherit that.
        sigprocmask(SIG_SETMASK, &sNoSignals, nullptr);
        close(aPipe[0]);
        if (dup2(aPipe[1], STDOUT_FILENO) < 0 || dup2(aPipe[1], STDERR_FILENO) < 0)
        {
            _exit(1);
        }
        if (aPipe[1] > STDERR_FILENO)
        {
            close(aPipe[1]);
        }
        execv(strProgram, aArguments);
        _exit(1);
    }

    close(aPipe[1]);
    // addr2line may write its answer in pieces; read until it is done.
    tSize nUsed = 0;
    while (nUsed < nSize - 1)
    {
        const ssize_t nRead = read(aPipe[0], strBuffer + nUsed, nSize - 1 - nUsed);
        if (nRead < 0 && errno == EINTR)
        {
            continue;
        }
        if (nRead <= 0)
        {
            break;
        }
        nUsed += static_cast<tSize>(nRead);
    }
    close(aPipe[0]);
    strBuffer[nUsed] = '\0';

    tInt nStatus = 0;
    pid_t nWaited = 0;
    do
    {
        nWaited = waitpid(nChild, &nStatus, 0);
    } while (nWaited < 0 && errno == EINTR);
    // A failing addr2line writes its complaint instead of an answer (for
    // example for the vdso, which is no file); that is no function name.
    if (nWaited == nChild && WIFEXITED(nStatus) && WEXITSTATUS(nStatus) != 0)
    {
        strBuffer[0] = '\0';
    }
}

/// The lookup of one frame: module, the image file that holds its symbols
/// and the address within that image.
struct tFrameModule
{
    const tChar* strModule;
    const tChar* strImage;
    const tChar* strSymbol;
    tUInt64 nImageAddress;
};

bool LookUpModule(tVoid* pAddress, tFrameModule& sModule)
{
    // A return address points behind its call, which may be the first byte
    // of the next function (calls of functions that do not return); the
    // byte before lies in the calling instruction.
    tUInt64 nAddress = reinterpret_cast<tUInt64>(pAddress);
    if (nAddress > 0 && pAddress != s_pSignalReturn)
    {
        --nAddress;
    }
    Dl_info sInfo{};
    struct link_map* pMap = nullptr;
    if (dladdr1(reinterpret_cast<tVoid*>(nAddress), &sInfo, reinterpret_cast<tVoid**>(&pMap),
                RTLD_DL_LINKMAP) == 0)
    {
        return false;
    }
    const tChar* strModule =
        sInfo.dli_fname != nullptr && sInfo.dli_fname[0] != '\0' ? sInfo.dli_fname : nullptr;
    // The loader names the program by its argv[0], which need not lead to
    // the file; its real path is known.
    const bool bProgram =
        (pMap != nullptr && pMap->l_name != nullptr && pMap->l_name[0] == '\0') ||
        (strModule != nullptr &&
         cStringUtil::IsEqual(strModule, s_strExecutablePath, cStringUtil::InvalidPos));
    sModule.strModule = strModule != nullptr ? strModule : s_strUnknown;
    sModule.strImage = bProgram && s_strExecutablePath[0] != '\0' ? s_strExecutablePath : strModule;
    sModule.strSymbol = sInfo.dli_sname;
    // Symbols are at link-time addresses: subtract the load bias, which is 0
    // for a program at a fixed address and the load address for shared
    // objects and position-independent programs.
    sModule.nImageAddress = nAddress - (pMap != nullptr ? static_cast<tUInt64>(pMap->l_addr) : 0);
    return true;
}

tResult ResolveFrame(cExceptionHandler::IStackResolveCallback* pCallback, tVoid* pAddress,
                     const tChar* strProgram)
{
    tFrameModule sModule{};
    if (!LookUpModule(pAddress, sModule))
    {
        return pCallback->HandleFrame(pAddress, s_strUnknown, s_strUnknown, s_strUnknown, -1);
    }

    tChar strInfo[4096];
    strInfo[0] = '\0';
    if (strProgram != nullptr && sModule.strImage != nullptr)
    {
        RunAddr2Line(strProgram, sModule.strImage, sModule.nImageAddress, strInfo, sizeof(strInfo));
    }
    if (strInfo[0] == '\0' || strInfo[0] == '?')
    {
        return pCallback->HandleFrame(
            pAddress, sModule.strModule,
            sModule.strSymbol != nullptr ? sModule.strSymbol : s_strUnknown, s_strUnknown, -1);
    }

    // "function\nfile:line\n"; the line may carry " (discriminator n)".
    const tChar* strFunction = strInfo;
    const tChar* strFile = s_strUnknown;
    tInt nLine = -1;
    tChar* pNewLine = std::strchr(strInfo, '\n');
    if (pNewLine != nullptr)
    {
        *pNewLine = '\0';
        tChar* strSecond = pNewLine + 1;
        tChar* pEnd = std::strchr(strSecond, '\n');
        if (pEnd != nullptr)
        {
            *pEnd = '\0';
        }
        if (strSecond[0] != '\0')
        {
            tChar* pColon = std::strrchr(strSecond, ':');
            if (pColon != nullptr)
            {
                *pColon = '\0';
                nLine = std::atoi(pColon + 1);
            }
            // Symbols without source give ":0".
            if (strSecond[0] != '\0')
            {
                strFile = strSecond;
            }
        }
    }
    return pCallback->HandleFrame(pAddress, sModule.strModule, strFunction, strFile, nLine);
}

/// Removes the frames between the capture and its caller's frame that an
/// interposed backtrace (a sanitizer's, for example) adds, so that entry 0
/// is always the capture itself.
tInt DropInterposedFrames(tVoid** pStack, tInt nCount, tVoid* pCallerReturn)
{
    for (tInt nIndex = 1; nIndex < nCount; ++nIndex)
    {
        if (pStack[nIndex] == pCallerReturn)
        {
            const tInt nDrop = nIndex - 1;
            if (nDrop == 0)
            {
                break;
            }
            std::memmove(pStack, pStack + nDrop,
                         static_cast<tSize>(nCount - nDrop) * sizeof(tVoid*));
            return nCount - nDrop;
        }
    }
    return nCount;
}

} // namespace

namespace detail
{

bool FindInSearchPath(const tChar* strName, tChar* strBuffer, tSize nSize)
{
    if (strBuffer == nullptr || nSize == 0)
    {
        return false;
    }
    strBuffer[0] = '\0';
    if (strName == nullptr || strName[0] == '\0')
    {
        return false;
    }
    const tSize nNameLength = std::strlen(strName);
    const tChar* strPath = std::getenv("PATH");
    if (strPath == nullptr)
    {
        strPath = "/bin:/usr/bin";
    }
    while (true)
    {
        const tChar* pEnd = std::strchr(strPath, ':');
        tSize nLength = pEnd != nullptr ? static_cast<tSize>(pEnd - strPath) : std::strlen(strPath);
        const tChar* strDirectory = strPath;
        // An empty entry means the current directory.
        if (nLength == 0)
        {
            strDirectory = ".";
            nLength = 1;
        }
        if (nLength + 1 + nNameLength < nSize)
        {
            std::memcpy(strBuffer, strDirectory, nLength);
            strBuffer[nLength] = '/';
            std::memcpy(strBuffer + nLength + 1, strName, nNameLength + 1);
            struct stat sStatus
            {
            };
            if (stat(strBuffer, &sStatus) == 0 && S_ISREG(sStatus.st_mode) &&
                access(strBuffer, X_OK) == 0)
            {
                return true;
            }
        }
        if (pEnd == nullptr)
        {
            break;
        }
        strPath = pEnd + 1;
    }
    strBuffer[0] = '\0';
    return false;
}

tVoid GetLineInfo(const tChar* strImage, tUInt64 nAddress, tChar* strBuffer, tSize nSize)
{
    if (strBuffer == nullptr || nSize == 0)
    {
        return;
    }
    strBuffer[0] = '\0';
    tChar strProgram[PATH_MAX];
    if (FindInSearchPath("addr2line", strProgram, sizeof(strProgram)))
    {
        RunAddr2Line(strProgram, strImage, nAddress, strBuffer, nSize);
    }
}

} // namespace detail

bool cExceptionHandler::RegisterExceptionHandler(const tChar* strApplicationName,
                                                 const tChar* strSupportContact, bool /*bDontAsk*/)
{
    // Cut to their room; none is kept as empty.
    cStringUtil::Copy(s_strSupportContact, strSupportContact != nullptr ? strSupportContact : "",
                      cStringUtil::InvalidPos, sizeof(s_strSupportContact));
    cStringUtil::Copy(s_strApplicationName, strApplicationName != nullptr ? strApplicationName : "",
                      cStringUtil::InvalidPos, sizeof(s_strApplicationName));

    // Prepared here so that the crash path neither loads the unwinder nor
    // calls strsignal or readlink.
    tVoid* aWarmUp[2];
    backtrace(aWarmUp, 2);
    ReadExecutablePath();
    CacheSignalTexts();

    // Installing again must not save the handler itself as the former
    // action: the crash would then reinstall it and report forever.
    if (!s_bInstalled)
    {
        std::memset(s_aPreviousActions, 0, sizeof(s_aPreviousActions));
    }
    const tChar* aFailures[3] = {"Could not install sigsegv handler.",
                                 "Could not install sigabrt handler.",
                                 "Could not install sigfpe handler."};
    for (tSize nIndex = 0; nIndex < 3; ++nIndex)
    {
        struct sigaction sAction
        {
        };
        sAction.sa_sigaction = signal_action;
        sAction.sa_flags = SA_SIGINFO;
        sigemptyset(&sAction.sa_mask);
        struct sigaction sPrevious
        {
        };
        if (sigaction(s_aSignals[nIndex], &sAction, &sPrevious) != 0)
        {
            WriteAll(STDERR_FILENO, aFailures[nIndex], std::strlen(aFailures[nIndex]));
            continue;
        }
        if (!IsOwnAction(sPrevious))
        {
            s_aPreviousActions[nIndex] = sPrevious;
        }
    }
    s_bInstalled = true;
    return true;
}

bool cExceptionHandler::UnregisterExceptionHandler()
{
    for (tInt nIndex = 2; nIndex >= 0; --nIndex)
    {
        const struct sigaction& sPrevious = s_aPreviousActions[nIndex];
        if (sPrevious.sa_handler != SIG_DFL)
        {
            sigaction(s_aSignals[nIndex], &sPrevious, nullptr);
        }
        else
        {
            signal(s_aSignals[nIndex], SIG_DFL);
        }
    }
    s_bInstalled = false;
    return true;
}

cExceptionHandler::fnAdditionalAction
cExceptionHandler::SetAdditionalAction(fnAdditionalAction pAction)
{
    const fnAdditionalAction pPrevious = s_pAdditionalAction;
    s_pAdditionalAction = pAction;
    return pPrevious;
}

// Not inlined: entry 0 of the capture must be this function's own frame.
__attribute__((noinline)) tCallStack cExceptionHandler::GetCallStack(tInt nDepth, tVoid* pBuffer)
{
    tCallStack sStack;
    tInt nCapture = nDepth;
    if (pBuffer != nullptr)
    {
        sStack.pStack = static_cast<tVoid**>(pBuffer);
    }
    else if (nDepth < 0)
    {
        // As array new of a negative count does, before any allocation.
        throw std::bad_array_new_length();
    }
    else
    {
        // An own array has room for interposed frames, so that they do not
        // cost frames of the caller.
        nCapture = nDepth <= INT_MAX - s_nInterposedFrames ? nDepth + s_nInterposedFrames : INT_MAX;
        sStack.pStack = new tVoid*[static_cast<tSize>(nCapture)];
    }
    sStack.nCount = backtrace(sStack.pStack, nCapture);
    sStack.nCount = DropInterposedFrames(sStack.pStack, sStack.nCount, __builtin_return_address(0));
    if (nDepth >= 0 && sStack.nCount > nDepth)
    {
        sStack.nCount = nDepth;
    }
    return sStack;
}

tVoid cExceptionHandler::FreeCallStack(tCallStack& sStack)
{
    delete[] sStack.pStack;
    sStack.pStack = nullptr;
    sStack.nCount = 0;
}

tCallStack cExceptionHandler::CopyCallStack(const tCallStack& sStack)
{
    tCallStack sCopy;
    if (sStack.nCount <= 0 || sStack.pStack == nullptr)
    {
        return sCopy;
    }
    sCopy.pStack = new tVoid*[static_cast<tSize>(sStack.nCount)];
    std::memcpy(sCopy.pStack, sStack.pStack, static_cast<tSize>(sStack.nCount) * sizeof(tVoid*));
    sCopy.nCount = sStack.nCount;
    return sCopy;
}

tResult cExceptionHandler::ResolveCallStack(IStackResolveCallback* pCallback,
                                            const tCallStack& sStack)
{
    if (sStack.nCount < 1)
    {
        return ERR_NOERROR;
    }
    if (sStack.nCount > 1 && (pCallback == nullptr || sStack.pStack == nullptr))
    {
        return ERR_POINTER;
    }
    ReadExecutablePath();
    // Searched once per walk; without addr2line the frames keep dladdr's names.
    tChar strProgram[PATH_MAX];
    const bool bHaveProgram = detail::FindInSearchPath("addr2line", strProgram, sizeof(strProgram));
    for (tInt nIndex = 1; nIndex < sStack.nCount; ++nIndex)
    {
        tResult nResult =
            ResolveFrame(pCallback, sStack.pStack[nIndex], bHaveProgram ? strProgram : nullptr);
        if (nResult.IsFailed())
        {
            return nResult;
        }
    }
    return ERR_NOERROR;
}

__attribute__((noinline)) bool cExceptionHandler::GetCallStack(cString& strCallStack, tInt nDepth)
{
    if (nDepth < 0 || nDepth > INT_MAX - 2)
    {
        strCallStack = "";
        return false;
    }
    tCallStack sStack = GetCallStack(nDepth + 2, nullptr);
    cStaticResolverHelper oHelper(1);
    const tResult nResult = ResolveCallStack(&oHelper, sStack);
    FreeCallStack(sStack);
    strCallStack = oHelper.GetString();
    return nResult.IsOk();
}

cStaticResolverHelper::cStaticResolverHelper(tInt32 nSkip)
    : m_pCurrent(m_strBuffer), m_strBuffer{}, m_nSkip(nSkip)
{
}

tResult cStaticResolverHelper::HandleFrame(tVoid* pAddress, const tChar* strModule,
                                           const tChar* strFunction, const tChar* strFile,
                                           tInt nLine)
{
    if (m_nSkip > 0)
    {
        --m_nSkip;
        return ERR_NOERROR;
    }
    tChar* pEnd = m_strBuffer + sizeof(m_strBuffer) - 1;
    tChar* pCurrent = AppendText(m_pCurrent, pEnd, "0x");
    // All 64 bits: a cut address cannot be looked up again.
    pCurrent = AppendUnsigned(pCurrent, pEnd, reinterpret_cast<tUInt64>(pAddress), 16, 8, false);
    pCurrent = AppendText(pCurrent, pEnd, " in ");
    pCurrent = AppendText(pCurrent, pEnd, strModule);
    pCurrent = AppendText(pCurrent, pEnd, ": ");
    pCurrent = AppendText(pCurrent, pEnd, strFunction);
    pCurrent = AppendText(pCurrent, pEnd, " at ");
    pCurrent = AppendText(pCurrent, pEnd, strFile);
    pCurrent = AppendText(pCurrent, pEnd, ":");
    pCurrent = AppendSigned(pCurrent, pEnd, nLine);
    m_pCurrent = AppendText(pCurrent, pEnd, "\n");
    return ERR_NOERROR;
}

const tChar* cStaticResolverHelper::GetString() const
{
    return m_strBuffer;
}

tVoid signal_action(tInt sig, siginfo_t* /*info*/, tVoid* /*ptr*/)
{
    const tInt nSavedErrno = errno;
    if (sig != SIGABRT && sig != SIGFPE && sig != SIGSEGV)
    {
        cErrorOutput oOutput;
        oOutput.Text("Caught unexpected signal ").Number(sig).Text(": ");
        WriteSignalText(oOutput, sig);
        oOutput.Text("\n").Flush();
        errno = nSavedErrno;
        return;
    }

    if (s_nReporting.exchange(1) != 0)
    {
        // Crashed while reporting: end with the default action right away.
        signal(sig, SIG_DFL);
        sigset_t sSignal;
        sigemptyset(&sSignal);
        sigaddset(&sSignal, sig);
        pthread_sigmask(SIG_UNBLOCK, &sSignal, nullptr);
        raise(sig);
        errno = nSavedErrno;
        return;
    }

    s_pSignalReturn = __builtin_return_address(0);
    cExceptionHandler::UnregisterExceptionHandler();

    cErrorOutput oOutput;
    oOutput.Text("\nCaught signal ").Number(sig).Text(": ");
    WriteSignalText(oOutput, sig);
    oOutput.Text("\nPlease send the following information to ")
        .Text(s_strSupportContact)
        .Text("\nConduct your shells documentation on how to enable complete core dumps in order "
              "to provide additional debug information.\n\nVersion:\n  ")
        .Text(s_strApplicationName)
        .Text("\nBacktrace:\n")
        .Flush();

    tVoid* aFrames[32];
    const tCallStack sStack = cExceptionHandler::GetCallStack(32, aFrames);
    {
        cStaticResolverHelper oHelper(1);
        if (cExceptionHandler::ResolveCallStack(&oHelper, sStack).IsOk())
        {
            WriteAll(STDERR_FILENO, oHelper.GetString(), std::strlen(oHelper.GetString()));
        }
    }

    if (s_pAdditionalAction != nullptr)
    {
        s_pAdditionalAction(s_strApplicationName, false);
    }

    // The restored action takes the signal once this function returns.
    raise(sig);
    s_nReporting.store(0);
    errno = nSavedErrno;
}

} // namespace vexo_util
