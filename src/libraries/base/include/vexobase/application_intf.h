// An application that runs the main thread of a host program in place of the
// runtime's run-level loop (a GUI event loop, for example). A host program
// registers an object with this interface; the programs' runtime then lets it
// execute and hands it every run-level change as a job to run on the main
// thread. The slot orders are called across plug-in borders and must never
// change.
#ifndef VEXOBASE_APPLICATION_INTF_H
#define VEXOBASE_APPLICATION_INTF_H

#include <vexobase/runnable_intf.h>

#include <vexo_dava/interfaces/object_intf.h>
#include <vexo_dava/object_ptr_intf.h>
#include <vexo_dava/vexo_iid.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace services
{
namespace ant
{

class IApplication : public dava::ant::IObject
{
public:
    VEXO_DAVA_IID(IApplication, "application.ant.services.vexo.iid");

    /// Work for the main thread; runs when Run is called with RUN_JOB.
    class IJob : public dava::ant::IObject, public base::ant::IRunnable
    {
    public:
        VEXO_DAVA_IID(IJob, "job.application.ant.services.vexo.iid");

    protected:
        ~IJob() = default;
    };

    /// Runs the application on the calling (main) thread until it ends.
    virtual tResult Execute() = 0;
    /// Asks the application to end; Execute returns afterwards.
    virtual tResult Quit(tResult oReason) = 0;
    /// With @p bWait the call returns only after the job ran.
    virtual tResult ExecuteJob(const dava::ant::iobject_ptr<IJob>& pJob, tBool bWait) = 0;

protected:
    ~IApplication() = default;
};

} // namespace ant
} // namespace services
} // namespace vexo

#endif // VEXOBASE_APPLICATION_INTF_H
