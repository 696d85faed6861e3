// Crash reports and call stacks.
//
// A program installs the handler once at start:
//
//   cExceptionHandler::RegisterExceptionHandler("my_tool 1.0", "support@example.com", false);
//
// On SIGSEGV, SIGABRT or SIGFPE the handler writes a report with a symbolic
// call stack to standard error, calls the additional action and lets the
// signal take its former course, so the process still dies and dumps core.
// Call stacks can also be captured and resolved at any time:
//
//   cString strStack;
//   cExceptionHandler::GetCallStack(strStack, 10); // starts with the caller
//
// Symbols come from dladdr and from the program addr2line (GNU binutils),
// found through the search path; without it frames carry dladdr's names.
#ifndef VEXO_UTIL_SYS_EXCEPTIONHANDLER_H
#define VEXO_UTIL_SYS_EXCEPTIONHANDLER_H

#include <vexo_util/core/result.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/types.h>

#include <signal.h>

namespace vexo_util
{

/// Captured return addresses, innermost first.
struct tCallStack
{
    /// Number of captured frames.
    tInt32 nCount = 0;
    /// The addresses; allocated by the capture unless the caller gave a buffer.
    tVoid** pStack = nullptr;
};

/// Process-wide crash handler and call-stack helpers; all operations static.
class cExceptionHandler
{
public:
    /// Receives the frames of ResolveCallStack, one call per frame.
    class IStackResolveCallback
    {
    public:
        virtual ~IStackResolveCallback() = default;
        /**
         * @param pAddress    the captured address
         * @param strModule   program or shared object, "<na>" when unknown
         * @param strFunction function name, "<na>" when unknown
         * @param strFile     source file, "<na>" when unknown
         * @param nLine       source line, -1 when unknown
         * @return a failure ends the walk and is passed on
         */
        virtual tResult HandleFrame(tVoid* pAddress, const tChar* strModule,
                                    const tChar* strFunction, const tChar* strFile, tInt nLine) = 0;
    };

    /// Called after a crash report with the application name and false.
    typedef tVoid (*fnAdditionalAction)(const tChar* strApplicationName, bool);

    /**
     * Installs the handler for SIGSEGV, SIGABRT and SIGFPE, keeping the
     * former actions. Installing again only updates the names.
     * @param strApplicationName shown under "Version:" in the report
     * @param strSupportContact  where the report should be sent
     * @param bDontAsk           no effect on this platform
     * @return always true; a signal that cannot be installed is reported on
     *         standard error
     */
    static bool RegisterExceptionHandler(const tChar* strApplicationName,
                                         const tChar* strSupportContact, bool bDontAsk);

    /// Restores the former actions (the default where there was none); always true.
    static bool UnregisterExceptionHandler();

    /// Sets the function called after a crash report (null for none); returns the former one.
    static fnAdditionalAction SetAdditionalAction(fnAdditionalAction pAction);

    /**
     * Captures up to @p nDepth return addresses of the calling thread.
     * @param pBuffer room for @p nDepth addresses, or null to allocate it
     *                (release with FreeCallStack); a negative depth with a
     *                null buffer throws std::bad_array_new_length
     */
    static tCallStack GetCallStack(tInt nDepth, tVoid* pBuffer);

    /// Releases an array that GetCallStack allocated or CopyCallStack made.
    static tVoid FreeCallStack(tCallStack& sStack);

    /// A new array with the same addresses (release with FreeCallStack).
    static tCallStack CopyCallStack(const tCallStack& sStack);

    /**
     * Resolves every frame but the first (the capture itself) to module,
     * function, file and line and hands it to @p pCallback.
     * @return success, ERR_POINTER for a null callback or array with frames
     *         to resolve, or the first failure of the callback
     */
    static tResult ResolveCallStack(IStackResolveCallback* pCallback, const tCallStack& sStack);

    /**
     * The text of the caller's @p nDepth innermost frames, one line each,
     * starting with the calling function.
     * @return whether the frames were resolved; false for a negative depth
     */
    static bool GetCallStack(cString& strCallStack, tInt nDepth);
};

/// Writes the frames as report lines into a fixed buffer, after skipping a
/// number of them; text that does not fit is cut off.
class cStaticResolverHelper : public cExceptionHandler::IStackResolveCallback
{
public:
    /// @param nSkip number of leading frames not to write
    explicit cStaticResolverHelper(tInt32 nSkip);

    cStaticResolverHelper(const cStaticResolverHelper&) = delete;
    cStaticResolverHelper& operator=(const cStaticResolverHelper&) = delete;

    /// Appends "0x%08x in %s: %s at %s:%d\n"; always success.
    tResult HandleFrame(tVoid* pAddress, const tChar* strModule, const tChar* strFunction,
                        const tChar* strFile, tInt nLine) override;

    /// The lines written so far, zero-terminated.
    const tChar* GetString() const;

private:
    tChar* m_pCurrent;
    tChar m_strBuffer[8192];
    tInt32 m_nSkip;
};

/// The signal function of the handler (used as sa_sigaction).
tVoid signal_action(tInt sig, siginfo_t* info, tVoid* ptr);

} // namespace vexo_util

#endif // VEXO_UTIL_SYS_EXCEPTIONHANDLER_H
