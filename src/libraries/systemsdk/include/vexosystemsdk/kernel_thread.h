// A move-only handle of a named kernel thread, shaped like std::thread: it
// starts a function with its arguments on a new thread of the kernel
// service, which gives every thread of the system a unique name, its
// scheduling and its error reporting:
//
//     kernel_thread oWorker("recorder.store", &cRecorder::StoreLoop, this);
//     ...
//     if (oWorker.Join(100000).IsFailed()) { ... still running after 100 ms ... }
//
// A thread that could not be made (no kernel service, a name in use) is not
// reported: the handle is just not joinable. The destructor joins a
// joinable thread without limit; a detached thread keeps its function alive
// until the function returns. Joining or destroying a handle on its own
// thread detaches it, since waiting for itself would never end.
//
// A handle belongs to one owner thread; its operations are not synchronised
// with each other. The function runs on the new thread.
#ifndef VEXOSYSTEMSDK_KERNEL_THREAD_H
#define VEXOSYSTEMSDK_KERNEL_THREAD_H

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

class kernel_thread
{
public:
    typedef services::ant::IKernel::tSchedulingInfo tSchedulingInfo;

    /// The thread's function and the kernel's thread object; the kernel
    /// hands the address to the helper runnable as user data.
    class ImplBase
    {
    public:
        virtual ~ImplBase();
        virtual tVoid Run() = 0;

        dava::ant::object_ptr<services::ant::IKernel::IThread> m_pKernelThread;
        /// Keeps the object alive from the thread's creation until the
        /// thread has taken it over.
        std::shared_ptr<ImplBase> pThisPtr;
    };

    /// @p F is the function bound to its arguments: a tuple of the decayed
    /// function and arguments, invoked once.
    template <typename F>
    class Impl : public ImplBase
    {
    public:
        explicit Impl(F&& fnBound) : pFunc(std::move(fnBound)) {}
        tVoid Run() override
        {
            // Invoked as std::thread does: the copies go in as rvalues, the
            // result is dropped.
            std::apply([](auto&&... oParts) { std::invoke(std::move(oParts)...); },
                       std::move(pFunc));
        }

        F pFunc;
    };

    /// Not joinable.
    kernel_thread() noexcept;

    /// With class Default, priority -1 and every processor.
    template <typename F, typename... Args>
    kernel_thread(const tChar* strName, F&& fnFunction, Args&&... oArguments)
        : kernel_thread(default_scheduling(), strName, std::forward<F>(fnFunction),
                        std::forward<Args>(oArguments)...)
    {
    }

    template <typename F, typename... Args>
    kernel_thread(const tSchedulingInfo& sScheduling, const tChar* strName, F&& fnFunction,
                  Args&&... oArguments)
        : kernel_thread()
    {
        typedef std::tuple<std::decay_t<F>, std::decay_t<Args>...> tBound;
        m_pCallable = std::make_shared<Impl<tBound>>(
            tBound(std::forward<F>(fnFunction), std::forward<Args>(oArguments)...));
        Create(strName, sScheduling);
    }

    kernel_thread(kernel_thread&& oOther) noexcept;
    /// Swaps: the target's former thread goes with @p oOther, which joins
    /// it when it is destroyed.
    kernel_thread& operator=(kernel_thread&& oOther) noexcept;
    /// Join(-1), its result dropped.
    ~kernel_thread();

    kernel_thread(const kernel_thread&) = delete;
    kernel_thread& operator=(const kernel_thread&) = delete;

    tVoid Swap(kernel_thread& oOther) noexcept;
    /// Whether the handle holds a kernel thread (made, not joined or
    /// detached).
    tBool Joinable() const;
    /**
     * Waits at most @p nTimeout microseconds (-1: no limit) for the thread's
     * end. ERR_INVALID_STATE when not joinable; a failure of the kernel
     * (ERR_TIMEOUT) comes back with its place added and the handle stays
     * joinable. On the thread itself it detaches instead (Detach's result).
     */
    tResult Join(tInt64 nTimeout);
    /// The thread runs on unowned. ERR_INVALID_STATE when not joinable.
    tResult Detach();
    /// ERR_INVALID_STATE when not joinable, ERR_POINTER when the kernel's
    /// thread has no scheduling interface; else the kernel's answer.
    tResult SetScheduling(const tSchedulingInfo& sScheduling);
    tResult GetScheduling(tSchedulingInfo& sScheduling) const;
    /// Whether the caller runs on this thread; false when not joinable.
    tBool IsCurrentThread() const;

    static tSchedulingInfo default_scheduling();

private:
    tResult Create(const tChar* strName, const tSchedulingInfo& sScheduling);

    std::shared_ptr<ImplBase> m_pCallable;
};

/// The one runnable of the deliverable's kernel threads: on the new thread
/// it takes over the ImplBase given as user data and runs its function. An
/// exception of the function goes on to the kernel, which reports the
/// thread as ended abnormally.
class cKernelThreadHelperRunnable
    : public dava::catwo::object<services::ant::IKernel::IKernelRunnable>
{
public:
    /// ERR_POINTER without user data.
    tResult Run(tTimeStamp tmTime, tActivationType eActivation, const tVoid* pvUserData,
                tSize szUserDataSize) override;
};

} // namespace system
} // namespace vexo

#endif // VEXOSYSTEMSDK_KERNEL_THREAD_H
