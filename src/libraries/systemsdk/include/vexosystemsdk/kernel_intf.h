// The kernel service's interfaces: named operating-system threads with a
// scheduling class, priority and processor set, timers on three clocks, and
// a process-wide bus of signals. Components find the kernel service in the
// runtime by interface:
//
//     object_ptr<devil::IKernel> pKernel;
//     _runtime->GetObject(pKernel);
//     object_ptr<ant::IKernel::ITimer> pTimer;
//     pKernel->TimerCreate(pTimer, "my_filter.timer", 1000, 1000, pRunnable, nullptr, 0,
//                          IKernel::tTimerClock::Monotonic,
//                          IKernel::tSchedulingInfo(IKernel::tSchedulingClass::Default, -1.0f,
//                                                   nullptr, 0),
//                          IKernel::TIF_None);
//
// Periods, delays and time-outs are microseconds; -1 is no limit. Every
// slot below is called across plug-in borders: the orders must never change.
#ifndef VEXOSYSTEMSDK_KERNEL_INTF_H
#define VEXOSYSTEMSDK_KERNEL_INTF_H

#include <vexobase/runnable_intf.h>
#include <vexobase/string_intf.h>

#include <vexo_dava/interfaces/object_intf.h>
#include <vexo_dava/object_list.h>
#include <vexo_dava/object_ptr_intf.h>
#include <vexo_dava/vexo_iid.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <cstring>

namespace vexo
{
namespace services
{
namespace ant
{

class IKernel : public dava::ant::IObject
{
public:
    VEXO_DAVA_IID(IKernel, "kernel.ant.services.vexo.iid");

    enum class tSchedulingClass : tInt32
    {
        /// Ordinary time-sharing scheduling.
        Default = 0,
        /// Ordinary time-sharing scheduling.
        Normal = 1,
        /// First-in-first-out real-time scheduling.
        RealTime = 2
    };

    /// How a thread is scheduled; passed by reference and copied whole.
    struct tSchedulingInfo
    {
        /**
         * A null @p i_pAffinity allows every processor; otherwise the first
         * @p i_szCount bytes (at most 128) are taken and the rest cleared.
         */
        tSchedulingInfo(tSchedulingClass i_eClass, tFloat32 i_fPriority, const tUInt8* i_pAffinity,
                        tSize i_szCount) noexcept
            : eSchedulingClass(i_eClass), fPriority(i_fPriority)
        {
            if (i_pAffinity == nullptr)
            {
                std::memset(aProcessorAffinity, 0xFF, sizeof(aProcessorAffinity));
            }
            else
            {
                std::memset(aProcessorAffinity, 0, sizeof(aProcessorAffinity));
                std::memcpy(aProcessorAffinity, i_pAffinity,
                            i_szCount < sizeof(aProcessorAffinity) ? i_szCount
                                                                   : sizeof(aProcessorAffinity));
            }
        }

        tSchedulingClass eSchedulingClass;
        /// 0 is the lowest, 1 the highest priority of the class; any other
        /// value asks for the middle of the class's range.
        tFloat32 fPriority;
        /// Processor i is bit i % 8 of byte i / 8; a set bit allows it.
        tUInt8 aProcessorAffinity[128];
    };

    /// Where a timer's expiries come from.
    enum class tTimerClock : tInt32
    {
        /// The framework's stream time, through the kernel's timer scheduler.
        VEXO = 0,
        Monotonic = 1,
        RealTime = 2
    };

    enum tTimerFlags : tUInt32
    {
        TIF_None = 0
    };

    /// What a kernel thread or timer runs. The object may also answer
    /// base::flash::IRunnable; the kernel then calls that one, with
    /// nanoseconds.
    class IKernelRunnable : public dava::ant::IObject, public base::ant::IRunnable
    {
    public:
        VEXO_DAVA_IID(IKernelRunnable, "runnable.ant.kernel.services.vexo.iid");

    protected:
        ~IKernelRunnable() = default;
    };

    class IScheduling : public dava::ant::IObject
    {
    public:
        VEXO_DAVA_IID(IScheduling, "scheduling.ant.kernel.services.vexo.iid");

        /// What the operating system reports for the thread now.
        virtual tResult GetScheduling(tSchedulingInfo& o_sScheduling) const = 0;
        virtual tResult SetScheduling(const tSchedulingInfo& i_sScheduling) = 0;

    protected:
        ~IScheduling() = default;
    };

    class IThread : public dava::ant::IObject
    {
    public:
        VEXO_DAVA_IID(IThread, "thread.ant.kernel.services.vexo.iid");

        /// The thread runs on; the object lives until its runnable returns.
        virtual tResult Detach() = 0;
        /// Whether the calling thread is this thread.
        virtual tBool IsCurrent() const = 0;
        /// Waits at most @p i_nTimeout microseconds (-1: no limit).
        virtual tResult Join(tInt64 i_nTimeout) = 0;

    protected:
        ~IThread() = default;
    };

    class ITimer : public dava::ant::IObject
    {
    public:
        VEXO_DAVA_IID(ITimer, "timer.ant.kernel.services.vexo.iid");

        /// Ends the timer; waits for a running call of the runnable, unless
        /// called from that call itself.
        virtual tResult Stop() = 0;

    protected:
        ~ITimer() = default;
    };

    /// What a signal carries; class and code are the senders' own.
    class ISignal : public dava::ant::IObject
    {
    public:
        VEXO_DAVA_IID(ISignal, "signal.ant.kernel.services.vexo.iid");

        virtual tInt32 GetClass() const = 0;
        virtual tInt32 GetCode() const = 0;
        /// The object the signal is about.
        virtual tResult GetObject(dava::ant::iobject_ptr<dava::ant::IObject>& o_pObject) = 0;

    protected:
        ~ISignal() = default;
    };

    /// Receives every signal sent while it is registered. ERR_CANCELED ends
    /// a synchronous delivery and goes back to the sender; any other result
    /// is ignored.
    class ISignalHandler
    {
    public:
        virtual tResult HandleKernelSignal(const dava::ant::iobject_ptr<ISignal>& i_pSignal) = 0;

    protected:
        ~ISignalHandler() = default;
    };

    /**
     * A thread named @p i_strName that calls the runnable once with
     * RUN_THREAD and the user data. Flag 1 lets it run on detached: the
     * handle is then left empty and the name stays free.
     */
    virtual tResult ThreadCreate(dava::ant::iobject_ptr<IThread>& o_pThread, const tChar* i_strName,
                                 const dava::ant::iobject_ptr<IKernelRunnable>& i_pRunnable,
                                 const tVoid* i_pvUserData, tSize i_szUserDataSize,
                                 const tSchedulingInfo& i_sScheduling, tUInt32 i_ui32Flags) = 0;
    /**
     * A timer named @p i_strName whose own thread calls the runnable with
     * RUN_TIMER first after @p i_nDelay and then every @p i_nPeriod
     * microseconds (0: once) on @p i_eClock.
     */
    virtual tResult TimerCreate(dava::ant::iobject_ptr<ITimer>& o_pTimer, const tChar* i_strName,
                                tInt64 i_nPeriod, tInt64 i_nDelay,
                                const dava::ant::iobject_ptr<IKernelRunnable>& i_pRunnable,
                                const tVoid* i_pvUserData, tSize i_szUserDataSize,
                                tTimerClock i_eClock, const tSchedulingInfo& i_sScheduling,
                                tUInt32 i_ui32Flags) = 0;
    /// Hands @p i_pSignal to every registered handler, in registration
    /// order; flag 1 delivers on a thread of its own and returns at once.
    virtual tResult SignalSend(const dava::ant::iobject_ptr<ISignal>& i_pSignal,
                               tUInt32 i_ui32Flags) = 0;
    /// The kernel keeps only the address: unregister before the handler goes.
    virtual tResult SignalRegister(ISignalHandler& i_oHandler, tUInt32 i_ui32Flags) = 0;
    virtual tResult SignalUnregister(ISignalHandler& i_oHandler) = 0;
    /// The living threads and timers the kernel handed out, in creation order.
    virtual tResult GetObjects(dava::ant::iobject_enum<dava::ant::IObject>& o_oObjects) = 0;

protected:
    // Last slot; the kernel is still ended through IObject::Destroy only.
    virtual ~IKernel() = default;
};

static_assert(sizeof(IKernel::tSchedulingInfo) == 136, "the scheduling record is 136 bytes");

} // namespace ant

namespace devil
{

/// The kernel's newer interface: the same operations, and the names of its
/// threads and timers.
class IKernel : public ant::IKernel
{
public:
    VEXO_DAVA_IID(IKernel, "kernel.devil.services.vexo.iid");

    /// Answered by kernel threads and timers.
    class INamedKernelObject : public dava::ant::IObject
    {
    public:
        VEXO_DAVA_IID(INamedKernelObject, "named_kernel_object.devil.kernel.services.vexo.iid");

        virtual tResult GetName(base::ant::IString&& o_strName) const = 0;

    protected:
        ~INamedKernelObject() = default;
    };

protected:
    ~IKernel() override = default;
};

} // namespace devil
} // namespace services
} // namespace vexo

#endif // VEXOSYSTEMSDK_KERNEL_INTF_H
