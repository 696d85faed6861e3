// A handle of one kernel timer that calls a function on the kernel's timer
// thread, first after a delay and then every period (0: once), on the
// kernel's framework clock VEXO with the default scheduling:
//
//     m_oTimer = kernel_timer("recorder.stop", 0, 2000000, [this] { Stop(); });
//     ...
//     m_oTimer.Stop();
//
// Without a kernel service no timer is made and nothing is reported: the
// handle is not Stoppable. Moving swaps two handles, so a timer replaced by
// assignment is stopped when the moved-from handle goes. The handle is not
// synchronised: one owner thread uses it.
#ifndef VEXOSYSTEMSDK_KERNEL_TIMER_H
#define VEXOSYSTEMSDK_KERNEL_TIMER_H

#include <vexosystemsdk/kernel_intf.h>

#include <vexobase/runnable_intf.h>

#include <vexo_dava/object.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <memory>
#include <type_traits>
#include <utility>

namespace vexo
{
namespace system
{

class kernel_timer
{
public:
    typedef services::ant::IKernel::tSchedulingInfo tSchedulingInfo;
    typedef services::ant::IKernel::tTimerClock tTimerClock;

    /// The timer's function and the kernel's timer object; the kernel holds
    /// the address as user data.
    class ImplBase
    {
    public:
        virtual ~ImplBase();
        virtual tVoid Run() = 0;

        dava::ant::object_ptr<services::ant::IKernel::ITimer> m_pKernelTimer;
    };

    template <typename F>
    class Impl : public ImplBase
    {
    public:
        explicit Impl(F&& fnFunction) : pFunc(std::move(fnFunction)) {}
        tVoid Run() override { pFunc(); }

        F pFunc;
    };

    /// No timer.
    kernel_timer() noexcept;
    /// Periods and delays in microseconds.
    template <typename F>
    kernel_timer(const tChar* strName, tTimeStamp tmPeriod, tTimeStamp tmInitialDelay, F&& fnFunction)
        : kernel_timer()
    {
        m_pCallable = std::make_shared<Impl<std::decay_t<F>>>(
            std::decay_t<F>(std::forward<F>(fnFunction)));
        Create(strName, tSchedulingInfo(services::ant::IKernel::tSchedulingClass::Default, -1.0f,
                                        nullptr, 0),
               tTimerClock::VEXO, tmPeriod, tmInitialDelay);
    }
    kernel_timer(kernel_timer&& oOther) noexcept;
    /// Swaps: the target's former timer goes with @p oOther.
    kernel_timer& operator=(kernel_timer&& oOther) noexcept;
    /// Stops the timer (the result is dropped), then lets the function go.
    ~kernel_timer();

    kernel_timer(const kernel_timer&) = delete;
    kernel_timer& operator=(const kernel_timer&) = delete;

    tVoid Swap(kernel_timer& oOther) noexcept;
    /// Whether the handle holds a kernel timer.
    tBool Stoppable() const;
    /**
     * Stops the kernel timer (waiting for a running call of the function,
     * unless called from it) and drops it. ERR_INVALID_STATE when there is
     * none; a failure of the kernel's Stop keeps the timer.
     */
    tResult Stop();

private:
    tResult Create(const tChar* strName, const tSchedulingInfo& sScheduling, tTimerClock eClock,
                   tTimeStamp tmPeriod, tTimeStamp tmInitialDelay);

    std::shared_ptr<ImplBase> m_pCallable;
};

/// The one runnable of the deliverable's timers: it runs the function of
/// the timer whose ImplBase is the user data, and succeeds whatever the
/// function does.
class cKernelTimerHelperRunnable
    : public dava::catwo::object<services::ant::IKernel::IKernelRunnable>
{
public:
    tResult Run(tTimeStamp tmTime, tActivationType eActivation, const tVoid* pvUserData,
                tSize szUserDataSize) override;
};

} // namespace system
} // namespace vexo

#endif // VEXOSYSTEMSDK_KERNEL_TIMER_H
