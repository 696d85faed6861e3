// Calls into the operating system that belong to no file, time-format or
// loading class: environment, identity, programs and child processes, the
// monotonic clock, memory figures, heap statistics and byte order.
//
//   cString strHome = cSystem::GetEnvVariable("HOME", "/tmp");
//   cString strOut;
//   tInt32 nExit = cSystem::Execute("ls", "-l \"my dir\"", "", true, &strOut, "");
//
// Programs are never run through a shell: a program name, a working folder
// or an argument reaches the program as it is and is never read as a command.
#ifndef VEXO_UTIL_SYS_SYSTEM_H
#define VEXO_UTIL_SYS_SYSTEM_H

#include <vexo_util/core/filename.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/types.h>

namespace vexo_util
{

/// Static system services; holds no state and may be called from any thread
/// (the environment excepted: SetEnvVariable races with every other access
/// to it).
class cSystem
{
public:
    cSystem() = delete;

    // Environment and identity

    /// The variable's value; @p strDefaultValue only when it is not set (a
    /// variable set to the empty text gives the empty text).
    static cString GetEnvVariable(const cString& strName, const cString& strDefaultValue);
    /// Sets with overwrite. @retval ERR_FAILED the name was refused (empty,
    /// holding '=')
    static tResult SetEnvVariable(const cString& strName, const cString& strValue);
    /// Login name of the real user; empty when the user has no entry.
    static cString GetUserName();
    /// Home folder of the real user's account entry; empty when the user
    /// has no entry or the entry no folder.
    static cString GetUserHomeFolder();
    /// Host name; empty on failure.
    static cString GetComputerName();
    static tUInt64 GetCurrentProcessId();
    /// Kernel thread id of the calling thread (not the threading library's
    /// handle).
    static tInt32 GetCurrentThreadId();
    /// Processors online.
    static tInt GetProcessorCount();
    /// The calling thread's errno.
    static tUInt32 GetLastSystemError();
    /// The C library's text for @p ui32Error.
    static cString GetLastErrorString(tUInt32 ui32Error);

    // Processes

    /**
     * Runs @p strRawExeFile with the words of @p strArgs (split like a
     * command line: quotes group words) as its arguments, in
     * @p strWorkingPath ("." when empty). The program is looked up on PATH
     * when its name holds no slash.
     *
     * @param bModal         wait for the program; otherwise it runs on
     *                       detached and only its start is checked
     * @param pOutput        may be null; receives (appended) the program's
     *                       standard output; needs @p bModal
     * @param oStdErrForward when not empty, the program's standard error goes
     *                       to this file (created or truncated, relative to
     *                       the working folder); only used with @p pOutput
     * @return modal: the exit code read as a signed 8-bit number (255 gives
     *         -1); -1 as well when the program was ended by a signal;
     *         127 when the program was not found, 126 when it could not be
     *         started. Detached: 0 when started, 1 when not.
     *         1 also when @p pOutput is given without @p bModal (nothing
     *         runs), when the working folder or the error file cannot be
     *         used, or when no pipe or process could be made.
     */
    static tInt32 Execute(const cFilename& strRawExeFile, const cString& strArgs,
                          const cFilename& strWorkingPath, tBool bModal, cString* pOutput,
                          cFilename oStdErrForward);

    /**
     * Starts @p strExeFile (searched on PATH when it holds no slash) with the
     * words of @p strArgs as a child process and returns at once. A program
     * that cannot be started still gives a child, which ends with exit code 1.
     * @retval ERR_POINTER    @p pChildProcessId is null
     * @retval ERR_UNEXPECTED no process could be made (*pChildProcessId is 0)
     */
    static tResult ChildExecute(tUInt64* pChildProcessId, const cFilename& strExeFile,
                                const cString& strArgs);

    /**
     * Waits for a child to end and reaps it; its exit status is not reported.
     * @param tmTimeOut -1 without limit, 0 to look once, else microseconds
     *                  (polled every 100 ms)
     * @retval ERR_UNEXPECTED the unlimited wait failed (not a child)
     * @retval ERR_UNKNOWN    a look failed (not a child)
     * @retval ERR_TIMEOUT    the child still runs
     */
    static tResult ChildWait(tUInt64 nChildProcessId, tTimeStamp tmTimeOut);

    /// Kills a child with SIGKILL. @retval ERR_UNKNOWN that failed (also for
    /// ids that name no single process, such as 0)
    static tResult ChildTerminate(tUInt64 nChildProcessId);

    /**
     * Opens @p strFilename with the first desktop opener found (kfmclient,
     * gnome-open, gvfs-open, xdg-open) in @p strWorkingPath; the name goes to
     * the opener as one argument. The opener runs on detached.
     * @p hWndParent, @p bModal and @p bMessage are not used.
     * @return 0 when the opener was started, 1 when it could not be started,
     *         0xFFFFFFFF when no opener exists
     */
    static tUInt32 OpenDocument(tHandle hWndParent, const cFilename& strFilename,
                                const cString& strWorkingPath, tBool bModal, tBool bMessage);

    /// Not available on this platform. @return 0xFFFFFFFF
    static tUInt32 OpenFolder(tHandle hWndParent, const cFilename& strFilename,
                              tHandle& hProcessHandle, tBool bModal);

    // Time

    /// The monotonic clock in microseconds from the system's origin (usually
    /// the boot, unlike cHighResTimer::GetTime); 0 when it cannot be read.
    static tTimeStamp GetTime();
    /// One sleep of @p tmMicroSecs; a signal ends it early.
    static tVoid Sleep(tTimeStamp tmMicroSecs);

    // Memory, all in bytes

    static tUInt64 GetPhysicalMemoryTotal();
    /**
     * @param bIncludeCaches true: RAM not free; false: from /proc/meminfo
     *                       without buffers and page cache (0 when the file
     *                       cannot be read)
     */
    static tUInt64 GetPhysicalMemoryUsed(tBool bIncludeCaches);
    /// RAM plus swap.
    static tUInt64 GetVirtualMemoryTotal();
    /// RAM plus swap in use.
    static tUInt64 GetVirtualMemoryUsed();
    /// The same as GetVirtualMemoryTotal.
    static tUInt64 GetVirtualUserMemoryTotal();
    /// The same as GetVirtualMemoryUsed.
    static tUInt64 GetVirtualUserMemoryUsed();
    /// Address space of this process; -1024 as tUInt64 when unknown.
    static tUInt64 GetVirtualMemoryUsedByMe();
    /// Resident memory of this process; -1024 as tUInt64 when unknown.
    static tUInt64 GetPhysicalMemoryUsedByMe();
    /// Heap statistics of the C allocator. @return ERR_NOERROR always
    static tResult GetMallocInfo(tUInt64& nMallocTotal, tUInt64& nMallocFree, tUInt64& nMallocUsed);

    // Byte order: each converts the value in place.
    // @retval ERR_POINTER the pointer is null

    static tResult SwapEndian(tUInt8* pValue);
    static tResult SwapEndian(tInt8* pValue);
    static tResult SwapEndian(tUInt16* pValue);
    static tResult SwapEndian(tInt16* pValue);
    static tResult SwapEndian(tUInt32* pValue);
    static tResult SwapEndian(tInt32* pValue);
    static tResult SwapEndian(tUInt64* pValue);
    static tResult SwapEndian(tInt64* pValue);
    /// Host order to big-endian order.
    static tResult HostToNetwork(tUInt16* pValue);
    static tResult HostToNetwork(tUInt32* pValue);
    static tResult HostToNetwork(tUInt64* pValue);
    /// Big-endian order to host order.
    static tResult NetworkToHost(tUInt16* pValue);
    static tResult NetworkToHost(tUInt32* pValue);
    static tResult NetworkToHost(tUInt64* pValue);

    // Without function on this platform

    /// Sends nothing. @return ERR_NOT_SUPPORTED
    static tResult SendMail(const cString& strOriginator, const cString& strOriginatorName,
                            const cString& strRecipient, const cString& strRecipientName,
                            const cString& strSubject, const cString& strText,
                            const cFilename& strFilePath);
    /// Leaves @p uint64FreeSize untouched. @return false
    static tBool QueryDriveSpace(const cString& strDriveLetter, tUInt64& uint64FreeSize);
};

} // namespace vexo_util

#endif // VEXO_UTIL_SYS_SYSTEM_H
