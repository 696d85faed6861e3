/*
 * Runs a callable on a kernel thread behind a movable handle. Create gives the kernel one shared
 * runnable and the raw address of the ImplBase; until the runnable's Run takes over, that object
 * owns itself through pThisPtr, so it outlives a handle that detaches early. The handle is
 * joinable while m_pKernelThread is set, and a successful Join or Detach clears it.
 */
#include <vexosystemsdk/kernel_thread.h>

#include <vexosystemsdk/kernel_lookup.h>

#include <vexo_dava/dava_cast.h>
#include <vexo_dava/exceptions.h>
#include <vexo_dava/make_counted.h>

namespace vexo
{
namespace system
{
namespace
{

typedef services::ant::IKernel IKernel;

// One runnable serves the threads made here; which object to run arrives with each call as user
// data.
const dava::ant::object_ptr<IKernel::IKernelRunnable>& thread_helper()
{
    // Made on first use and released with the deliverable's static objects;
    // a thread still running then holds its own reference through the kernel.
    static const dava::ant::object_ptr<IKernel::IKernelRunnable> s_pHelper =
        dava::ant::make_counted<cKernelThreadHelperRunnable>();
    return s_pHelper;
}

tResult annotated(const tResult& oResult, tInt32 nLine, const tChar* strFunction)
{
    return dava::kiwi::detail::annotate_result(oResult, __FILE__, nLine, strFunction, "");
}

// Call it only inside a catch block, since it converts the exception being handled.
tResult caught(tInt32 nLine, const tChar* strFunction)
{
    return dava::kiwi::detail::current_exception_to_result(__FILE__, static_cast<tSize>(nLine),
                                                           strFunction);
}

} // namespace

kernel_thread::ImplBase::~ImplBase() = default;

kernel_thread::kernel_thread() noexcept = default;

kernel_thread::kernel_thread(kernel_thread&& oOther) noexcept : kernel_thread()
{
    Swap(oOther);
}

// Assignment swaps, so the thread this handle had moves to oOther and is joined when oOther is
// destroyed, not here.
kernel_thread& kernel_thread::operator=(kernel_thread&& oOther) noexcept
{
    Swap(oOther);
    return *this;
}

kernel_thread::~kernel_thread()
{
    // Joined before the callable is released. A handle without a thread gets ERR_INVALID_STATE,
    // which is ignored, and a thread destroying its own handle is detached instead.
    Join(-1);
    m_pCallable.reset();
}

tVoid kernel_thread::Swap(kernel_thread& oOther) noexcept
{
    m_pCallable.swap(oOther.m_pCallable);
}

tBool kernel_thread::Joinable() const
{
    // Both tests are needed: m_pCallable is null in a default-constructed handle, and
    // m_pKernelThread is empty after Join or Detach.
    return m_pCallable && m_pCallable->m_pKernelThread;
}

tResult kernel_thread::Join(tInt64 nTimeout)
{
    if (!Joinable())
    {
        return ERR_INVALID_STATE;
    }
    try
    {
        if (m_pCallable->m_pKernelThread->IsCurrent())
        {
            // The thread would wait for its own end.
            return Detach();
        }
        const tResult oResult = m_pCallable->m_pKernelThread->Join(nTimeout);
        // A failed Join leaves m_pKernelThread set, so the handle stays joinable and the call can
        // be repeated.
        if (oResult.IsFailed())
        {
            return annotated(oResult, __LINE__, "Join");
        }
    }
    catch (...)
    {
        return caught(__LINE__, "Join");
    }
    m_pCallable->m_pKernelThread.Reset();
    return ERR_NOERROR;
}

tResult kernel_thread::Detach()
{
    if (!Joinable())
    {
        return ERR_INVALID_STATE;
    }
    try
    {
        const tResult oResult = m_pCallable->m_pKernelThread->Detach();
        if (oResult.IsFailed())
        {
            return annotated(oResult, __LINE__, "Detach");
        }
    }
    catch (...)
    {
        return caught(__LINE__, "Detach");
    }
    m_pCallable->m_pKernelThread.Reset();
    return ERR_NOERROR;
}

tResult kernel_thread::SetScheduling(const tSchedulingInfo& sScheduling)
{
    if (!Joinable())
    {
        return ERR_INVALID_STATE;
    }
    return detail::set_scheduling(m_pCallable->m_pKernelThread.Get(), sScheduling);
}

tResult kernel_thread::GetScheduling(tSchedulingInfo& sScheduling) const
{
    if (!Joinable())
    {
        return ERR_INVALID_STATE;
    }
    return detail::get_scheduling(m_pCallable->m_pKernelThread.Get(), sScheduling);
}

tBool kernel_thread::IsCurrentThread() const
{
    return Joinable() && m_pCallable->m_pKernelThread->IsCurrent();
}

kernel_thread::tSchedulingInfo kernel_thread::default_scheduling()
{
    return detail::default_scheduling();
}

// Needs m_pCallable to be set already; success makes the handle joinable.
tResult kernel_thread::Create(const tChar* strName, const tSchedulingInfo& sScheduling)
{
    dava::ant::object_ptr<services::devil::IKernel> pKernel;
    const tResult oFound = detail::find_kernel(pKernel);
    if (oFound.IsFailed())
    {
        return annotated(oFound, __LINE__, "Create");
    }
    // Set before ThreadCreate, because the new thread may reach Run, which moves pThisPtr out,
    // before ThreadCreate returns.
    m_pCallable->pThisPtr = m_pCallable;
    tResult oResult;
    try
    {
        oResult = pKernel->ThreadCreate(m_pCallable->m_pKernelThread, strName, thread_helper(),
                                        m_pCallable.get(), 0, sScheduling, 0);
    }
    catch (...)
    {
        // Turned into a result so that the clean-up below covers exceptions and failed results
        // alike.
        oResult = caught(__LINE__, "Create");
    }
    if (oResult.IsFailed())
    {
        // Not started: the object goes with the handle.
        m_pCallable->pThisPtr.reset();
    }
    return oResult;
}

tResult cKernelThreadHelperRunnable::Run(tTimeStamp, tActivationType, const tVoid* pvUserData, tSize)
{
    if (pvUserData == nullptr)
    {
        return ERR_POINTER;
    }
    auto* pImplementation = static_cast<kernel_thread::ImplBase*>(const_cast<tVoid*>(pvUserData));
    // From here the thread holds the object: a detached handle may go.
    std::shared_ptr<kernel_thread::ImplBase> pKeep = std::move(pImplementation->pThisPtr);
    pImplementation->Run();
    // Destroys the object on this thread if the handle has already let go of it.
    pKeep.reset();
    return ERR_NOERROR;
}

} // namespace system
} // namespace vexo
