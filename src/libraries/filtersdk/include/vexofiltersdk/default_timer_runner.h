// The default timer runner: an active runner with one periodic kernel timer
// on the framework clock (VEXO); every expiry runs the sub-items of its
// trigger pipe once, on the timer's thread. "timer_period_micro_sec" (default
// 100000) is the period and the first delay:
//
//     auto pRunner = make_object_ptr<cDefaultTimerRunner>("tick", 1000);   // 1 kHz
//     pRunner->RegisterSubItem(pFilterRunner, ITriggerPipeSource::Normal);
//     pRunner->Activate();
//     ...
//     pRunner->Deactivate();   // the timer is stopped on "graph.tick::stop",
//                              // waited for at most one second
//
// Sub-item failures go to an error handler for "runner_pipe_error" that
// stops the session; the timer keeps firing. A runner destroyed while
// active is deactivated first.
#ifndef VEXOFILTERSDK_DEFAULT_TIMER_RUNNER_H
#define VEXOFILTERSDK_DEFAULT_TIMER_RUNNER_H

#include <vexofiltersdk/default_runner_base.h>

#include <vexobase/property_variable.h>

#include <mutex>

namespace vexo
{
namespace filter
{
namespace ant
{

class cDefaultTimerRunner
    : public private_implementations::default_runner_base<cDefaultTimerRunner>
{
public:
    VEXO_DAVA_CLASS_INFO(cDefaultTimerRunner, "default_timer_runner.streaming.vexo.cid",
                         "Timer Runner");

    cDefaultTimerRunner();
    explicit cDefaultTimerRunner(const tChar* strName);
    cDefaultTimerRunner(const tChar* strName, tInt64 nPeriodUs);
    ~cDefaultTimerRunner() override;

    /// ERR_INVALID_STATE when activated, nothing changed; the kernel's
    /// failure otherwise.
    tResult Activate() override;
    /// Succeeds also when not activated.
    tResult Deactivate() override;
    /// RUN_TIMER.
    tActivationType GetActivationType() const override;

    using default_runner_base::Run;
    /// One pass of the sub-items with @p tmTime; ERR_INVALID_STATE when not
    /// activated.
    tResult Run(tNanoSeconds tmTime, tActivationType eActivation, const tVoid* pvUserData,
                tSize szUserDataSize) override;

private:
    tResult RunPass(tNanoSeconds tmTime, tActivation& oActivation, const tVoid* pvUserData,
                    tSize szUserDataSize);

    base::hollow::property_variable<tInt64> m_nPeriod = 100000;
    dava::ant::object_ptr<services::ant::IKernel::ITimer> m_pTimer;
};

} // namespace ant
} // namespace filter
} // namespace vexo

#endif // VEXOFILTERSDK_DEFAULT_TIMER_RUNNER_H
