// The default thread runner: an active runner with one kernel thread that,
// while activated, runs the sub-items of its trigger pipe over and over
// ("thread_is_cyclic" true, the default) or exactly once (false):
//
//     auto pRunner = make_object_ptr<cDefaultThreadRunner>("loop");
//     pRunner->RegisterSubItem(pFilterRunner, ITriggerPipeSource::Normal);
//     pRunner->Activate();      // thread "graph.loop" starts
//     ...
//     pRunner->Deactivate();    // waits at most one second for the thread
//
// The sub-items get the reference clock's stream time, or without a clock
// the system clock's nanoseconds since the epoch. Their failures go to an
// error handler for "runner_pipe_error" that stops the session. Activate
// and Deactivate belong to the thread that changes the graph's state; a
// runner destroyed while active is deactivated first.
#ifndef VEXOFILTERSDK_DEFAULT_THREAD_RUNNER_H
#define VEXOFILTERSDK_DEFAULT_THREAD_RUNNER_H

#include <vexofiltersdk/default_runner_base.h>

#include <vexostreaming3/reference_clock_intf.h>

#include <vexobase/property_variable.h>

#include <mutex>

namespace vexo
{
namespace filter
{
namespace ant
{

class cDefaultThreadRunner
    : public private_implementations::default_runner_base<cDefaultThreadRunner>
{
public:
    VEXO_DAVA_CLASS_INFO(cDefaultThreadRunner, "default_thread_runner.streaming.vexo.cid",
                         "Thread Runner");

    /// "thread_is_cyclic" true; the reference clock looked up.
    cDefaultThreadRunner();
    explicit cDefaultThreadRunner(const tChar* strName);
    ~cDefaultThreadRunner() override;

    /// ERR_INVALID_STATE when activated; the kernel's failure otherwise.
    tResult Activate() override;
    /// ERR_INVALID_STATE when not activated.
    tResult Deactivate() override;
    /// RUN_THREAD.
    tActivationType GetActivationType() const override;

    using default_runner_base::Run;
    /// The thread body over the current activation: loops until stopped,
    /// or runs the sub-items once with @p tmTime.
    tResult Run(tNanoSeconds tmTime, tActivationType eActivation, const tVoid* pvUserData,
                tSize szUserDataSize) override;

private:
    /// The body over @p oActivation with the runner lent by @p fnLend.
    template <typename LEND>
    static tResult RunActivation(tNanoSeconds tmTime, tActivation& oActivation, const LEND& fnLend);
    /// One pass of the sub-items; their failures go to the checker.
    tVoid RunPass(tNanoSeconds tmTime, tActivation& oActivation);
    tNanoSeconds Now() const;

    base::hollow::property_variable<tBool> m_bCyclic = true;
    dava::ant::object_ptr<services::giant::IReferenceClock> m_pClock;
    dava::ant::object_ptr<services::ant::IKernel::IThread> m_pThread;
};

} // namespace ant
} // namespace filter
} // namespace vexo

#endif // VEXOFILTERSDK_DEFAULT_THREAD_RUNNER_H
