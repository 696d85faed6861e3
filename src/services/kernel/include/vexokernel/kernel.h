// The kernel service: named threads and timers for every component, a
// process-wide signal bus, and the timer scheduler of the framework clock,
// which runs on the kernel's own thread "__vexo_timer_scheduler" while the
// service is initialised.
//
// The kernel keeps weak references to the threads and timers it handed out:
// their names are unique among the living ones, and GetObjects lists them.
// Dead entries are dropped after each completed run-level change.
//
// Locks: the object mutex (registry; held from the name check to the
// registration) and the signal mutex (handlers; held for a synchronous
// delivery) are never held together; the scheduler mutex guards the
// scheduler members only.
#ifndef VEXOKERNEL_KERNEL_H
#define VEXOKERNEL_KERNEL_H

#include <vexokernel/service_thread.h>
#include <vexokernel/timer_scheduler.h>

#include <vexosystemsdk/kernel_intf.h>
#include <vexosystemsdk/vexo_service.h>

#include <vexostreaming3/reference_clock_intf.h>

#include <vexo_dava/class_info.h>
#include <vexo_dava/object.h>
#include <vexo_dava/object_list.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/weak_object_ptr.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <atomic>
#include <list>
#include <mutex>
#include <thread>
#include <vector>

namespace vexo
{
namespace services
{
namespace ant
{

class cKernel : public dava::catwo::object<system::ant::cVEXOService, IKernel, devil::IKernel>
{
public:
    VEXO_DAVA_CLASS_INFO(cKernel, "kernel.service.vexo.cid", "VEXO Kernel Service");
    VEXO_DAVA_CLASS_DEPENDENCIES(cKernel, dava::ant::require_interface<giant::IReferenceClock>,
                                 dava::ant::provide_interface<ant::IKernel>,
                                 dava::ant::provide_interface<devil::IKernel>);

    /// Strong references taken while a lock is held; released after it.
    typedef std::vector<dava::ant::object_ptr<dava::ant::IObject>> tHeldObjects;

    cKernel();
    /// Stops a scheduler that still runs and waits for asynchronous
    /// signal deliveries.
    ~cKernel() override;

    /// Completed run-level changes (event 5, phases 2 and 8) drop the dead
    /// registry entries.
    tResult ServiceEvent(tInt32 i_nEventId, tUInt32 i_ui32Param1, tUInt32 i_ui32Param2,
                         tVoid* i_pvData, tInt32 i_szData) override;

    tResult ThreadCreate(dava::ant::iobject_ptr<IThread>& o_pThread, const tChar* i_strName,
                         const dava::ant::iobject_ptr<IKernelRunnable>& i_pRunnable,
                         const tVoid* i_pvUserData, tSize i_szUserDataSize,
                         const tSchedulingInfo& i_sScheduling, tUInt32 i_ui32Flags) override;
    /// @retval ERR_INVALID_ARG     a clock that tTimerClock does not name
    /// @retval ERR_NOT_INITIALIZED the VEXO clock while the service is not
    ///                             initialised (no scheduler runs)
    tResult TimerCreate(dava::ant::iobject_ptr<ITimer>& o_pTimer, const tChar* i_strName,
                        tInt64 i_nPeriod, tInt64 i_nDelay,
                        const dava::ant::iobject_ptr<IKernelRunnable>& i_pRunnable,
                        const tVoid* i_pvUserData, tSize i_szUserDataSize, tTimerClock i_eClock,
                        const tSchedulingInfo& i_sScheduling, tUInt32 i_ui32Flags) override;
    /// Asynchronous: ERR_FAILED when no delivery thread starts, ERR_MEMORY
    /// without memory for it; no handler runs then. From inside a handler
    /// only asynchronous sends are allowed (ERR_INVALID_STATE otherwise).
    tResult SignalSend(const dava::ant::iobject_ptr<ISignal>& i_pSignal,
                       tUInt32 i_ui32Flags) override;
    tResult SignalRegister(ISignalHandler& i_oHandler, tUInt32 i_ui32Flags) override;
    tResult SignalUnregister(ISignalHandler& i_oHandler) override;
    tResult GetObjects(dava::ant::iobject_enum<dava::ant::IObject>& o_oObjects) override;

    /**
     * ERR_RESOURCE_IN_USE when a living registered object answers
     * INamedKernelObject with @p i_strName (null: the empty name). Called
     * with the object mutex held; the references it takes go to
     * @p o_vecHeld.
     */
    tResult CheckName(const tChar* i_strName, tHeldObjects& o_vecHeld);
    /// Appends a weak reference; called with the object mutex held.
    tVoid AddObject(const dava::ant::iobject_ptr<dava::ant::IObject>& i_pObject);
    tVoid RemoveEmptyObjects();
    /// Entries of the registry, dead ones included.
    tSize CountRegisteredObjects();

protected:
    tResult ServiceInit() override;
    tResult ServiceShutdown() override;

private:
    /// One asynchronous signal delivery.
    struct tDelivery
    {
        std::thread oThread;
        std::atomic<tBool> bDone{false};
    };

    /// With the object mutex held: the name check, room for the registry
    /// entry, the object made with the name and @p i_oArgs, and its start.
    template <typename T, typename... Args>
    tResult MakeStarted(dava::ant::object_ptr<T>& o_pObject, const tChar* i_strName,
                        const tChar* i_strFunction, tHeldObjects& io_vecHeld, Args&&... i_oArgs);
    tVoid StopScheduler();
    /// Joins the deliveries that have ended; with m_oDeliveryMutex held.
    tVoid ReapDeliveries();
    tResult SendAsynchronous(const dava::ant::iobject_ptr<ISignal>& i_pSignal, tUInt32 i_ui32Flags);
    /// A handler calling back on the delivering thread would wait on the
    /// signal mutex it runs under.
    tResult RefuseFromHandler(const tChar* i_strFunction) const;

    dava::ant::object_ptr<cTimerScheduler> m_pTimerScheduler;
    dava::ant::object_ptr<cServiceThread> m_pTimerSchedulerThread;
    /// Whether the scheduler thread started; with the two members above
    /// guarded by m_oSchedulerMutex.
    tBool m_bSchedulerRunning = false;
    std::mutex m_oSchedulerMutex;
    std::mutex m_oSignalMutex;
    std::vector<ISignalHandler*> m_vecSignalHandlers;
    /// The thread delivering synchronously under m_oSignalMutex.
    std::atomic<std::thread::id> m_oDeliveringThread{};
    std::mutex m_oDeliveryMutex;
    std::list<tDelivery> m_lstDeliveries;
    std::mutex m_oObjectMutex;
    std::vector<dava::ant::weak_object_ptr<dava::ant::IObject>> m_vecObjects;
};

} // namespace ant
} // namespace services
} // namespace vexo

#endif // VEXOKERNEL_KERNEL_H
