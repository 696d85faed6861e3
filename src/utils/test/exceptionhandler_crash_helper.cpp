// Crashes on request with the crash handler installed; the report test runs
// it and reads its standard error. Built with debug information and without
// inlining so that addr2line can name the crashing frame.
//
//   vexo_util_crash_helper <mode>
//
// Before crashing it writes "line <n>" to standard output: the source line
// of the crashing statement.
#include <vexo_util/sys/exceptionhandler.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <sys/resource.h>
#include <unistd.h>

using namespace vexo_util;

// The sanitizers' own crash handlers would replace the default action that
// the handler restores; the report test expects the plain signal death.
extern "C" __attribute__((visibility("default"), used)) const char* __asan_default_options()
{
    return "handle_segv=0:handle_sigbus=0:handle_sigfpe=0:handle_abort=0:detect_leaks=0";
}

extern "C" __attribute__((visibility("default"), used)) const char* __ubsan_default_options()
{
    return "handle_segv=0:handle_sigbus=0:handle_sigfpe=0:handle_abort=0";
}

namespace
{

constexpr const char* s_strApplication = "crash_helper 1.2.3";
constexpr const char* s_strContact = "support@example.com";

void WriteText(int nFd, const char* strText)
{
    if (write(nFd, strText, std::strlen(strText)) < 0)
    {
        _exit(3);
    }
}

void AnnounceLine(int nLine)
{
    char aText[32];
    char* pEnd = aText + sizeof(aText);
    char* pCurrent = pEnd;
    *--pCurrent = '\0';
    *--pCurrent = '\n';
    do
    {
        *--pCurrent = static_cast<char>('0' + nLine % 10);
        nLine /= 10;
    } while (nLine > 0);
    WriteText(STDOUT_FILENO, "line ");
    WriteText(STDOUT_FILENO, pCurrent);
}

void AdditionalAction(const char* strApplicationName, bool bValue)
{
    WriteText(STDERR_FILENO, "additional action: ");
    WriteText(STDERR_FILENO, strApplicationName);
    WriteText(STDERR_FILENO, bValue ? " true\n" : " false\n");
}

// A second crash while the report is written: the handler is installed
// again and the process aborts.
void CrashingAdditionalAction(const char* strApplicationName, bool bValue)
{
    AdditionalAction(strApplicationName, bValue);
    cExceptionHandler::RegisterExceptionHandler(s_strApplication, s_strContact, false);
    std::abort();
}

void Install()
{
    cExceptionHandler::RegisterExceptionHandler(s_strApplication, s_strContact, false);
    cExceptionHandler::SetAdditionalAction(AdditionalAction);
}

__attribute__((noinline, no_sanitize("address", "undefined"))) void CrashBySegmentationFault()
{
    int* volatile pNothing = nullptr;
    AnnounceLine(__LINE__ + 1);
    *pNothing = 42;
}

__attribute__((noinline)) void CrashByAbort()
{
    AnnounceLine(__LINE__ + 1);
    std::abort();
}

__attribute__((noinline, no_sanitize("undefined"))) void CrashByDivision()
{
    // Both operands unknown to the compiler, so that a real division runs.
    volatile int nNumerator = 7;
    volatile int nZero = 0;
    volatile int nResult = 0;
    AnnounceLine(__LINE__ + 1);
    nResult = nNumerator / nZero;
    (void)nResult;
}

// Set by "at-exit": the crash comes from the program's last destructor,
// after the statics of the libraries are gone.
bool g_bCrashAtExit = false;

__attribute__((destructor)) void CrashAtExit()
{
    if (g_bCrashAtExit)
    {
        CrashBySegmentationFault();
    }
}

} // namespace

int main(int nArgc, char** aArgv)
{
    // Guards the test against a hang; no core files from the deliberate crashes.
    alarm(60);
    struct rlimit sNoCore = {0, 0};
    setrlimit(RLIMIT_CORE, &sNoCore);

    const char* strMode = nArgc > 1 ? aArgv[1] : "";
    if (std::strcmp(strMode, "segv") == 0)
    {
        Install();
        CrashBySegmentationFault();
    }
    else if (std::strcmp(strMode, "abort") == 0)
    {
        Install();
        CrashByAbort();
    }
    else if (std::strcmp(strMode, "fpe") == 0)
    {
        Install();
        CrashByDivision();
    }
    else if (std::strcmp(strMode, "at-exit") == 0)
    {
        Install();
        g_bCrashAtExit = true;
        return 0;
    }
    else if (std::strcmp(strMode, "unregistered") == 0)
    {
        Install();
        cExceptionHandler::UnregisterExceptionHandler();
        CrashBySegmentationFault();
    }
    else if (std::strcmp(strMode, "twice") == 0)
    {
        cExceptionHandler::RegisterExceptionHandler("first 0.1", "first@example.com", false);
        Install();
        CrashBySegmentationFault();
    }
    else if (std::strcmp(strMode, "nested") == 0)
    {
        Install();
        cExceptionHandler::SetAdditionalAction(CrashingAdditionalAction);
        CrashBySegmentationFault();
    }
    else if (std::strcmp(strMode, "unexpected") == 0 ||
             std::strcmp(strMode, "unexpected-registered") == 0)
    {
        if (std::strcmp(strMode, "unexpected-registered") == 0)
        {
            Install();
        }
        struct sigaction sAction
        {
        };
        sAction.sa_sigaction = signal_action;
        sAction.sa_flags = SA_SIGINFO;
        sigemptyset(&sAction.sa_mask);
        sigaction(SIGINT, &sAction, nullptr);
        raise(SIGINT);
        WriteText(STDOUT_FILENO, "returned\n");
        return 0;
    }
    return 2;
}
