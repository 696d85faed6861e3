// The runtime of host programs: the component runtime with five run levels,
// their names for log lines, a report of every failed run-level change to the
// error handling, and an optional application that runs the main thread.
//
//     cVEXORuntime oRuntime(oCommandLine);
//     ...register plug-ins and objects...
//     return oRuntime.Exec(RL_Running, [] { /* the program's work */ });
//
// Without an application Exec runs the change loop until some thread sets
// RL_Shutdown; with one (a registered object offering IApplication) the
// application runs the main thread and receives every run-level change as a
// job.
#ifndef VEXOBASE_VEXO_RUNTIME_H
#define VEXOBASE_VEXO_RUNTIME_H

#include <vexobase/application_intf.h>
#include <vexobase/runnable.h>

#include <vexo_dava/runtime.h>
#include <vexo_util/core/d_ptr.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>
#include <vexo_util/std/command_line.h>

#include <functional>

namespace vexo
{
namespace base
{
namespace ant
{

enum tVEXORunLevel : tInt8
{
    RL_Shutdown = 0,
    RL_System = 1,
    RL_Session = 2,
    RL_StreamingGraph = 3,
    RL_FilterGraph = 4,
    RL_Running = 5,
    RL_Max = 5,
    /// Never entered: what is registered for it lives until the runtime goes.
    RL_Internal = 99
};

struct tVEXORunLevelDescription
{
    /// The level's name; "" (never null) for a level without one.
    static const tChar* GetDescription(tInt8 nLevel);
};

/// A run-level change handed to an application to run on the main thread.
class cRunlevelChangeJob
    : public runnable<IRunnable::RUN_JOB, services::ant::IApplication::IJob>
{
public:
    cRunlevelChangeJob(tInt8 nRunlevel, std::function<tResult(tInt8)> fcFunc);

    /// The change's result; success until the job ran.
    tResult GetResult() const;

private:
    std::function<tResult(tInt8)> m_fcRunLevelChangeFunc;
    tInt8 m_nRunlevel;
    tResult m_nRes;
};

class cVEXORuntime : public dava::ant::detail::runtime<RL_Max>
{
public:
    cVEXORuntime();
    explicit cVEXORuntime(const vexo_util::cCommandLine& oCommandLine);

    cVEXORuntime(const cVEXORuntime&) = delete;
    cVEXORuntime& operator=(const cVEXORuntime&) = delete;

    /**
     * Any thread. While Exec runs an application, RL_Shutdown asks it to
     * quit and every other level goes to it as a job; otherwise the change
     * goes to the run-level queue.
     */
    tResult SetRunLevel(tInt8 i8RunlevelToChangeTo, tBool bWait) override;

    ~cVEXORuntime() override;

    const tChar* GetRunLevelString(tInt8 nLevel) const override;

    /**
     * Main thread only, once per program run: raises the runtime to
     * @p i8FirstRunlevelToSet, calls @p fnStartup and runs the application or
     * the change loop until the runtime is back at RL_Shutdown. A failing
     * first change ends it after lowering to RL_Shutdown, unless
     * @p bContinueInCaseOfError is set and the runtime stayed above it.
     */
    tResult Exec(tInt8 i8FirstRunlevelToSet,
                 std::function<tVoid()> fnStartup,
                 tBool bContinueInCaseOfError);
    tResult Exec(tInt8 i8FirstRunlevelToSet, std::function<tVoid()> fnStartup);
    tResult Exec(tInt8 i8FirstRunlevelToSet);

protected:
    /// Reports a failure to the error handling (area "runtime", category
    /// "runlevel_error") before returning it.
    tResult ChangeRunLevel(tInt8 i8RunLevelToChangeTo) override;

private:
    class cVEXORuntimePrivate;
    vexo_util::d_ptr<cVEXORuntime, cVEXORuntimePrivate> _d;
};

} // namespace ant
} // namespace base
} // namespace vexo

#endif // VEXOBASE_VEXO_RUNTIME_H
