/*
 * Calls a function from a kernel timer that a movable handle controls. Create gives the kernel one
 * shared runnable and the raw address of the ImplBase, which the runnable's Run turns into a
 * shared_ptr for the length of each call. The object does not own itself, so the timer's function
 * runs only while something else, normally the handle, keeps it. The handle is stoppable while
 * m_pKernelTimer is set.
 */
#include <vexosystemsdk/kernel_timer.h>

#include <vexosystemsdk/kernel_lookup.h>

#include <vexo_dava/exceptions.h>
#include <vexo_dava/make_counted.h>

namespace vexo
{
namespace system
{
namespace
{

// One runnable serves the timers made here; the object to run comes as user data.
const dava::ant::object_ptr<services::ant::IKernel::IKernelRunnable>& timer_helper()
{
    // Made on first use and released with the deliverable's static objects.
    static const dava::ant::object_ptr<services::ant::IKernel::IKernelRunnable> s_pHelper =
        dava::ant::make_counted<cKernelTimerHelperRunnable>();
    return s_pHelper;
}

} // namespace

kernel_timer::ImplBase::~ImplBase() = default;

kernel_timer::kernel_timer() noexcept = default;

kernel_timer::kernel_timer(kernel_timer&& oOther) noexcept : kernel_timer()
{
    Swap(oOther);
}

kernel_timer& kernel_timer::operator=(kernel_timer&& oOther) noexcept
{
    // The timer this handle had goes on in oOther until that handle is stopped or destroyed.
    Swap(oOther);
    return *this;
}

kernel_timer::~kernel_timer()
{
    // Stopped before the callable is released, because the kernel holds only a raw pointer to it.
    Stop();
    m_pCallable.reset();
}

tVoid kernel_timer::Swap(kernel_timer& oOther) noexcept
{
    m_pCallable.swap(oOther.m_pCallable);
}

tBool kernel_timer::Stoppable() const
{
    return m_pCallable && m_pCallable->m_pKernelTimer;
}

tResult kernel_timer::Stop()
{
    if (!Stoppable())
    {
        return ERR_INVALID_STATE;
    }
    try
    {
        const tResult oResult = m_pCallable->m_pKernelTimer->Stop();
        // On failure m_pKernelTimer stays set, so Stop can be tried again.
        if (oResult.IsFailed())
        {
            return dava::kiwi::detail::annotate_result(oResult, __FILE__, __LINE__, "Stop", "");
        }
    }
    catch (...)
    {
        return dava::kiwi::detail::current_exception_to_result(__FILE__, __LINE__, "Stop");
    }
    m_pCallable->m_pKernelTimer.Reset();
    return ERR_NOERROR;
}

tResult kernel_timer::SetScheduling(const tSchedulingInfo& sScheduling)
{
    if (!Stoppable())
    {
        return ERR_INVALID_STATE;
    }
    return detail::set_scheduling(m_pCallable->m_pKernelTimer.Get(), sScheduling);
}

tResult kernel_timer::GetScheduling(tSchedulingInfo& sScheduling) const
{
    if (!Stoppable())
    {
        return ERR_INVALID_STATE;
    }
    return detail::get_scheduling(m_pCallable->m_pKernelTimer.Get(), sScheduling);
}

tResult kernel_timer::Create(const tChar* strName, const tSchedulingInfo& sScheduling,
                             tTimerClock eClock, tTimeStamp tmPeriod, tTimeStamp tmInitialDelay)
{
    try
    {
        dava::ant::object_ptr<services::devil::IKernel> pKernel;
        const tResult oFound = detail::find_kernel(pKernel);
        if (oFound.IsFailed())
        {
            return dava::kiwi::detail::annotate_result(oFound, __FILE__, __LINE__, "Create", "");
        }
        // m_pCallable must be set by now. TimerCreate fills m_pKernelTimer, and that makes the
        // handle stoppable.
        return pKernel->TimerCreate(m_pCallable->m_pKernelTimer, strName, tmPeriod, tmInitialDelay,
                                    timer_helper(), m_pCallable.get(), 0, eClock, sScheduling,
                                    services::ant::IKernel::TIF_None);
    }
    catch (...)
    {
        return dava::kiwi::detail::current_exception_to_result(__FILE__, __LINE__, "Create");
    }
}

tResult cKernelTimerHelperRunnable::Run(tTimeStamp, tActivationType, const tVoid* pvUserData, tSize)
{
    // Missing user data counts as success here, whereas the thread runnable answers ERR_POINTER.
    if (pvUserData == nullptr)
    {
        return ERR_NOERROR;
    }
    // The handle may stop or destroy the timer from its own function: the
    // call keeps the implementation alive until it returns.
    const std::shared_ptr<kernel_timer::ImplBase> pKeep =
        static_cast<kernel_timer::ImplBase*>(const_cast<tVoid*>(pvUserData))
            ->weak_from_this()
            .lock();
    // The pointer is empty when no owner is left; the activation is then skipped and still
    // reported as success.
    if (!pKeep)
    {
        return ERR_NOERROR;
    }
    try
    {
        pKeep->Run();
    }
    catch (...)
    {
        // The timer goes on: a failing function does not end it.
    }
    return ERR_NOERROR;
}

} // namespace system
} // namespace vexo
