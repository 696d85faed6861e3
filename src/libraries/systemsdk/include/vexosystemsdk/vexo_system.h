// The one object a host program needs to bring the framework up:
//
//     cVEXOSystem oSystem;
//     oSystem.EnableLogging(true);
//     oSystem.SetVEXOCorePlugin("vexo_core.vexoplugin");
//     oSystem.EnableRPCObjectRegistry(true);
//     return oSystem.Exec(RL_Running, oCommandLine, [] {}).GetErrorCode();
//
// Options take effect at the next Launch. Launch creates the runtime, the
// system objects and the launcher's runtime hook and leaves the runtime at
// RL_Shutdown; Exec launches when needed and runs the runtime's main loop.
// Destroying the launcher tears everything down.
#ifndef VEXOSYSTEMSDK_VEXO_SYSTEM_H
#define VEXOSYSTEMSDK_VEXO_SYSTEM_H

#include <vexobase/vexo_runtime.h>

#include <vexo_dava/interfaces/runtime_intf.h>
#include <vexo_util/core/d_ptr.h>
#include <vexo_util/core/filename.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/types.h>
#include <vexo_util/std/command_line.h>

#include <functional>

namespace vexo
{
namespace system
{
namespace ant
{

using base::ant::tVEXORunLevel;

/// Not a component object; used on the program's main thread.
class cVEXOSystem
{
public:
    cVEXOSystem();
    /// Destroys the runtime the launcher made; a foreign one is left alone.
    ~cVEXOSystem();

    cVEXOSystem(const cVEXOSystem&) = delete;
    cVEXOSystem& operator=(const cVEXOSystem&) = delete;

    tVoid EnableLogging(tBool bEnable);
    tVoid EnableMacroResolver(tBool bEnable);
    tVoid EnableRPCObjectRegistry(tBool bEnable);
    tVoid EnableSampleStreamTracer(tBool bEnable);
    tVoid EnableSessionManagerCreation(tBool bEnable);
    /// A port of 0 does not listen; a null or empty @p strDumpFile dumps nothing.
    tVoid EnableProfiler(tBool bEnable, tUInt32 ui32Port, const tChar* strDumpFile);
    /// Once the runtime has lowered @p nLevel, the whole system is shut down;
    /// RL_Internal means off.
    tVoid EnableAutoQuit(tBool bEnable, tVEXORunLevel nLevel);

    tVoid SetRPCURL(const vexo_util::cString& strURL);
    tVoid SetSessionManagerCID(const vexo_util::cString& strCID);
    /// Registered as the macro VEXO_DIR at launch.
    tVoid SetVEXODIR(const vexo_util::cFilename& strDirectory);
    tVoid SetVEXOCorePlugin(const vexo_util::cFilename& strCorePlugin);

    /**
     * The level ranges of standard output and standard error (a range with
     * maximum 0 writes nothing), two levels the logging service does not
     * use, and the period of its thread in microseconds (0 or less: none).
     */
    tVoid SetLoggingParameter(tUInt32 ui32StdoutMin, tUInt32 ui32StdoutMax, tUInt32 ui32StderrMin,
                              tUInt32 ui32StderrMax, tUInt32 ui32Level5, tUInt32 ui32Level6,
                              tInt64 nQueuePeriod);
    /// The seven-value form with the three minimums 0.
    tVoid SetLoggingParameter(tUInt32 ui32StdoutMax, tUInt32 ui32StderrMax, tUInt32 ui32Level6,
                              tInt64 nQueuePeriod);

    /// Called once by Launch, after logging and profiler set-up.
    tVoid SetAdditionalInitFunction(std::function<tResult()> fnInit);

    /// Creates the runtime (refused while _runtime is set) and launches it.
    tResult Launch(const vexo_util::cCommandLine& oCommandLine);
    /// Launches into the runtime that _runtime designates.
    tResult Launch(dava::ant::IRuntime& oRuntime);

    tResult Exec(tInt8 nLevel, const vexo_util::cCommandLine& oCommandLine,
                 std::function<tVoid()> fnStartup, tBool bContinueInCaseOfError);
    tResult Exec(tInt8 nLevel, const vexo_util::cCommandLine& oCommandLine,
                 std::function<tVoid()> fnStartup);

private:
    class cVEXOSystemPrivate;
    vexo_util::d_ptr<cVEXOSystem, cVEXOSystemPrivate> _d;
};

namespace detail
{

/// Each creates the system object in _runtime and registers it for
/// RL_Internal; ERR_POINTER without a runtime.
tResult create_session_manager(const tChar* strCID);
/// The registry listens on @p strURL before it is registered.
tResult create_rpc_object_registry(const vexo_util::cString& strURL);
tResult create_sample_stream_tracer();

} // namespace detail
} // namespace ant

namespace testing
{
namespace ant
{

/**
 * Launches a system with preset options into the runtime that the test made
 * and set as _runtime; the launcher's hook goes again when this returns.
 */
tResult create_vexo_default_system(const vexo_util::cFilename& strCorePlugin, tBool bEnableLogging,
                                   const vexo_util::cString& strRPCUrl, tBool bEnableProfiler,
                                   tUInt32 ui32ProfilerPort);

} // namespace ant
} // namespace testing
} // namespace system
} // namespace vexo

#endif // VEXOSYSTEMSDK_VEXO_SYSTEM_H
