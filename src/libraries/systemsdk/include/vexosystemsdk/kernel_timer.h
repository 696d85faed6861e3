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
#include <vexosystemsdk/kernel_lookup.h>

#include <vexobase/runnable_intf.h>

#include <vexo_dava/object.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <functional>
#include <memory>
#include <tuple>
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
    /// the address as user data. Each call of the function holds a
    /// reference, so a timer stopped or destroyed from its own function
    /// keeps the function until the call returns.
    class ImplBase : public std::enable_shared_from_this<ImplBase>
    {
    public:
        virtual ~ImplBase();
        virtual tVoid Run() = 0;

        dava::ant::object_ptr<services::ant::IKernel::ITimer> m_pKernelTimer;
    };

    /// @p F is the function bound to its arguments: a tuple of the decayed
    /// function and arguments, invoked at every tick.
    template <typename F>
    class Impl : public ImplBase
    {
    public:
        explicit Impl(F&& fnBound) : pFunc(std::move(fnBound)) {}
        tVoid Run() override
        {
            std::apply([](auto&... oParts) { std::invoke(oParts...); }, pFunc);
        }

        F pFunc;
    };

    /// No timer.
    kernel_timer() noexcept;
    /**
     * Periods and delays in microseconds (period 0: once); on the framework
     * clock VEXO with class Default, priority -1 and every processor. The
     * function is called with copies of @p oArguments, as std::invoke does
     * (a member function with its object, for example).
     */
    template <typename F, typename... Args>
    kernel_timer(const tChar* strName, tTimeStamp tmPeriod, tTimeStamp tmInitialDelay,
                 F&& fnFunction, Args&&... oArguments)
        : kernel_timer(tTimerClock::VEXO, detail::default_scheduling(), strName, tmPeriod,
                       tmInitialDelay, std::forward<F>(fnFunction),
                       std::forward<Args>(oArguments)...)
    {
    }
    /// The same on @p eClock with @p sScheduling.
    template <typename F, typename... Args>
    kernel_timer(tTimerClock eClock, const tSchedulingInfo& sScheduling, const tChar* strName,
                 tTimeStamp tmPeriod, tTimeStamp tmInitialDelay, F&& fnFunction,
                 Args&&... oArguments)
        : kernel_timer()
    {
        typedef std::tuple<std::decay_t<F>, std::decay_t<Args>...> tBound;
        m_pCallable = std::make_shared<Impl<tBound>>(
            tBound(std::forward<F>(fnFunction), std::forward<Args>(oArguments)...));
        // A timer that could not be made is just not Stoppable.
        Create(strName, sScheduling, eClock, tmPeriod, tmInitialDelay);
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
    /// The scheduling of the timer's thread. ERR_INVALID_STATE when not
    /// Stoppable, ERR_POINTER when the kernel's timer has no scheduling.
    tResult SetScheduling(const tSchedulingInfo& sScheduling);
    tResult GetScheduling(tSchedulingInfo& sScheduling) const;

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
