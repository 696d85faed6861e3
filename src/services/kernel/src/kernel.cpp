/*
 * Runs the kernel service: it hands out threads and timers and keeps the timer scheduler going
 * between ServiceInit and ServiceShutdown. A creation holds the object lock while it checks the
 * name, starts the object and records it in m_vecObjects. That list holds weak references, so it
 * keeps nothing alive. Strong references taken from it are parked in a tHeldObjects declared
 * before the lock and drop after the lock is released. A second lock guards the scheduler pointers
 * and m_bSchedulerRunning, which TimerCreate reads for the VEXO clock. Expired entries stay in the
 * list until a run-level event prunes them.
 */
#include <vexokernel/kernel.h>

#include "exception_result.h"
#include "thread_reaper.h"

#include <vexokernel/timer_thread.h>

#include <vexobase/vexo_string.h>

#include <vexo_dava/exceptions.h>
#include <vexo_dava/make_counted.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/string_util.h>

#include <algorithm>
#include <utility>

namespace vexo
{
namespace services
{
namespace ant
{
namespace
{

// Run-level notification of the runtime, and its phases after a change.
constexpr tInt32 s_nRunLevelEvent = 5;
constexpr tUInt32 s_ui32PhaseRaised = 2;
constexpr tUInt32 s_ui32PhaseLowered = 8;

// Bit 0 of the creation flags; ThreadCreate tests it, TimerCreate does not. With flags 3, 3 & 1 is
// 1 and the thread is detached; with flags 2 the result is 0 and the caller gets a handle.
constexpr tUInt32 s_ui32ThreadDetached = 1;
// The scheduler thread is not added to m_vecObjects, so CheckName does not see this name and
// GetObjects does not list the thread.
constexpr const tChar* s_strSchedulerThreadName = "__vexo_timer_scheduler";

// Callers pass their own __LINE__, because __LINE__ in here would give the position of this
// helper.
tResult annotated(const tResult& i_oResult, tInt32 i_nLine, const tChar* i_strFunction)
{
    return dava::kiwi::detail::annotate_result(i_oResult, __FILE__, i_nLine, i_strFunction, "");
}

} // namespace

cKernel::cKernel()
{
    SetDescription("Use this System Service to extend the VEXO System with a system independent "
                   "thread and timing support.");
    SetHelpLink("$(VEXO_DIR)/doc/vexo_html/page_kernel_service_plugin.html#section_kernel");
}

cKernel::~cKernel()
{
    // Normally lowered before it goes; a scheduler thread that still runs
    // would never end otherwise.
    StopScheduler();
    cThreadReaper::Get().Reap();
    std::list<tDelivery> lstDeliveries;
    {
        std::lock_guard<std::mutex> oLock(m_oDeliveryMutex);
        // Swapping lists moves no nodes, so the bDone pointer that each delivery thread holds
        // stays valid.
        lstDeliveries.swap(m_lstDeliveries);
    }
    for (tDelivery& sDelivery : lstDeliveries)
    {
        if (sDelivery.oThread.get_id() == std::this_thread::get_id())
        {
            sDelivery.oThread.detach();
        }
        else
        {
            sDelivery.oThread.join();
        }
    }
}

tResult cKernel::ServiceInit()
{
    const tResult oBase = cVEXOService::ServiceInit();
    if (oBase.IsFailed())
    {
        return annotated(oBase, __LINE__, "ServiceInit");
    }
    dava::ant::object_ptr<cTimerScheduler> pScheduler;
    dava::ant::object_ptr<cServiceThread> pThread;
    try
    {
        pScheduler = dava::ant::make_counted<cTimerScheduler>();
        if (pScheduler)
        {
            const dava::ant::object_ptr<IKernelRunnable> pRunnable(pScheduler);
            pThread = dava::ant::make_counted<cServiceThread>(
                s_strSchedulerThreadName, pRunnable, nullptr, 0,
                tSchedulingInfo(tSchedulingClass::Default, -1.0f, nullptr, 0), 0);
        }
    }
    catch (...)
    {
        return exception_to_result(__FILE__, __LINE__, "ServiceInit");
    }
    // A null from make_counted ends in ERR_MEMORY just as std::bad_alloc does. Without a scheduler
    // pThread was not even tried and is null too.
    if (!pScheduler || !pThread)
    {
        return tResult(ERR_MEMORY, "No memory for the timer scheduler", __LINE__, __FILE__,
                       "ServiceInit");
    }
    {
        // Earlier ones (of an initialisation that failed) go with the locals.
        std::lock_guard<std::mutex> oLock(m_oSchedulerMutex);
        std::swap(m_pTimerScheduler, pScheduler);
        std::swap(m_pTimerSchedulerThread, pThread);
        // Stays false until Start has succeeded, so TimerCreate refuses the VEXO clock in between
        // and after a failed start, although the pointers are already set.
        m_bSchedulerRunning = false;
    }
    const tResult oStart = m_pTimerSchedulerThread->Start();
    if (oStart.IsOk())
    {
        std::lock_guard<std::mutex> oLock(m_oSchedulerMutex);
        m_bSchedulerRunning = true;
    }
    return oStart;
}

tResult cKernel::ServiceShutdown()
{
    StopScheduler();
    // Threads and timers that ended from their own functions finish here.
    cThreadReaper::Get().Reap();
    return cVEXOService::ServiceShutdown();
}

// Takes both pointers out under the lock, then stops and joins without it, so a TimerCreate on
// another thread is not held up and gets ERR_NOT_INITIALIZED. A second call, such as the
// destructor's after ServiceShutdown, finds null pointers and does nothing.
tVoid cKernel::StopScheduler()
{
    dava::ant::object_ptr<cTimerScheduler> pScheduler;
    dava::ant::object_ptr<cServiceThread> pThread;
    {
        std::lock_guard<std::mutex> oLock(m_oSchedulerMutex);
        std::swap(m_pTimerScheduler, pScheduler);
        std::swap(m_pTimerSchedulerThread, pThread);
        m_bSchedulerRunning = false;
    }
    if (pScheduler)
    {
        // Stop comes before the join: the scheduler's loop ends only once it is told to, and the
        // join waits for that end.
        pScheduler->Stop();
    }
    if (pThread)
    {
        pThread->Join(-1);
    }
    // Timers on the VEXO clock keep the stopped scheduler for as long as
    // they live.
}

tResult cKernel::ServiceEvent(tInt32 i_nEventId, tUInt32 i_ui32Param1, tUInt32 i_ui32Param2,
                              tVoid* i_pvData, tInt32 i_szData)
{
    const tResult oBase =
        cVEXOService::ServiceEvent(i_nEventId, i_ui32Param1, i_ui32Param2, i_pvData, i_szData);
    if (oBase.IsFailed())
    {
        return oBase;
    }
    // Phases other than 2 and 8 leave the list alone: event 5 with a second parameter of 2 prunes,
    // with 4 it does not. Pruning only keeps the list short, since its readers skip expired
    // entries themselves.
    if (i_nEventId == s_nRunLevelEvent &&
        (i_ui32Param2 == s_ui32PhaseRaised || i_ui32Param2 == s_ui32PhaseLowered))
    {
        RemoveEmptyObjects();
    }
    return ERR_NOERROR;
}

tResult cKernel::ThreadCreate(dava::ant::iobject_ptr<IThread>& o_pThread, const tChar* i_strName,
                              const dava::ant::iobject_ptr<IKernelRunnable>& i_pRunnable,
                              const tVoid* i_pvUserData, tSize i_szUserDataSize,
                              const tSchedulingInfo& i_sScheduling, tUInt32 i_ui32Flags)
{
    if (i_pRunnable.Get() == nullptr)
    {
        return tResult(ERR_POINTER, "No runnable given", __LINE__, __FILE__, "ThreadCreate");
    }
    // Declared ahead of the lock: what they hold goes after it is released
    // (a thread's end waits for its runnable, which may call the kernel).
    tHeldObjects vecHeld;
    dava::ant::object_ptr<cServiceThread> pThread;
    try
    {
        // Held from the name check to AddObject, so two creations with the same name cannot both
        // pass the check.
        std::lock_guard<std::mutex> oLock(m_oObjectMutex);
        const tResult oMade =
            MakeStarted(pThread, i_strName, "ThreadCreate", vecHeld, i_pRunnable, i_pvUserData,
                        i_szUserDataSize, i_sScheduling, i_ui32Flags);
        if (oMade.IsFailed())
        {
            return oMade;
        }
        if ((i_ui32Flags & s_ui32ThreadDetached) != 0)
        {
            // A detached thread is not registered: its name is not reserved, GetObjects does not
            // list it and o_pThread is left as it was. The local handle may go at once, because
            // the thread keeps itself alive until its runnable returns.
            const tResult oDetach = pThread->Detach();
            return oDetach.IsFailed() ? annotated(oDetach, __LINE__, "ThreadCreate")
                                      : tResult(ERR_NOERROR);
        }
        const dava::ant::object_ptr<IThread> pHandle(pThread);
        AddObject(dava::ant::object_ptr<dava::ant::IObject>(pHandle));
        // Set last, so a creation that fails leaves the caller's pointer untouched.
        o_pThread.Reset(pHandle);
    }
    catch (...)
    {
        return exception_to_result(__FILE__, __LINE__, "ThreadCreate");
    }
    return ERR_NOERROR;
}

tResult cKernel::TimerCreate(dava::ant::iobject_ptr<ITimer>& o_pTimer, const tChar* i_strName,
                             tInt64 i_nPeriod, tInt64 i_nDelay,
                             const dava::ant::iobject_ptr<IKernelRunnable>& i_pRunnable,
                             const tVoid* i_pvUserData, tSize i_szUserDataSize,
                             tTimerClock i_eClock, const tSchedulingInfo& i_sScheduling,
                             tUInt32 i_ui32Flags)
{
    if (i_pRunnable.Get() == nullptr)
    {
        return tResult(ERR_POINTER, "No runnable given", __LINE__, __FILE__, "TimerCreate");
    }
    // The enumeration comes from the caller and can hold any number; an unknown one is refused
    // before anything is created.
    if (i_eClock != tTimerClock::VEXO && i_eClock != tTimerClock::Monotonic &&
        i_eClock != tTimerClock::RealTime)
    {
        return tResult(
            ERR_INVALID_ARG,
            vexo_util::cString::Format("Invalid timer clock %d", static_cast<int>(i_eClock))
                .GetPtr(),
            __LINE__, __FILE__, "TimerCreate");
    }
    // Stays null on the monotonic and real-time clocks, which is what skips AddTimer further down.
    dava::ant::object_ptr<cTimerScheduler> pScheduler;
    if (i_eClock == tTimerClock::VEXO)
    {
        std::lock_guard<std::mutex> oLock(m_oSchedulerMutex);
        if (!m_bSchedulerRunning)
        {
            return tResult(ERR_NOT_INITIALIZED,
                           "Timers on the VEXO clock need the timer scheduler of an initialised "
                           "kernel service",
                           __LINE__, __FILE__, "TimerCreate");
        }
        // StopScheduler may run as soon as this lock is released. The copy keeps the scheduler
        // alive for the timer, though a stopped scheduler wakes nobody.
        pScheduler = m_pTimerScheduler;
    }
    tHeldObjects vecHeld;
    dava::ant::object_ptr<cTimerThread> pTimer;
    try
    {
        std::lock_guard<std::mutex> oLock(m_oObjectMutex);
        const tResult oMade = MakeStarted(pTimer, i_strName, "TimerCreate", vecHeld, i_pRunnable,
                                          i_pvUserData, i_szUserDataSize, i_nPeriod, i_nDelay,
                                          i_eClock, i_sScheduling, i_ui32Flags, pScheduler);
        if (oMade.IsFailed())
        {
            return oMade;
        }
        if (pScheduler)
        {
            // The timer's loop already runs when the scheduler learns of it. With a period of 1000
            // and a delay of 500, added at stream time 10000, it is due at 10500, then at 11500.
            // If adding fails, pTimer holds the last handle; it was declared before the object
            // lock, so the timer is stopped after that lock is released.
            const tResult oAdd = pScheduler->AddTimer(*pTimer, i_nPeriod, i_nDelay);
            if (oAdd.IsFailed())
            {
                return annotated(oAdd, __LINE__, "TimerCreate");
            }
        }
        const dava::ant::object_ptr<ITimer> pHandle(pTimer);
        AddObject(dava::ant::object_ptr<dava::ant::IObject>(pHandle));
        o_pTimer.Reset(pHandle);
    }
    catch (...)
    {
        return exception_to_result(__FILE__, __LINE__, "TimerCreate");
    }
    return ERR_NOERROR;
}

// Shared by ThreadCreate and TimerCreate, which hold m_oObjectMutex around it. It leaves the
// registering to them. When Start fails, o_pObject still holds the object, so the caller's local
// releases it outside the lock.
template <typename T, typename... Args>
tResult cKernel::MakeStarted(dava::ant::object_ptr<T>& o_pObject, const tChar* i_strName,
                             const tChar* i_strFunction, tHeldObjects& io_vecHeld,
                             Args&&... i_oArgs)
{
    const tResult oName = CheckName(i_strName, io_vecHeld);
    if (oName.IsFailed())
    {
        return annotated(oName, __LINE__, i_strFunction);
    }
    // Room for the entry now: once the thread runs, nothing may fail.
    m_vecObjects.reserve(m_vecObjects.size() + 1);
    // The room reserved above means AddObject's emplace_back need not reallocate: with 4 entries,
    // capacity for 5 is there before the thread exists.
    o_pObject = dava::ant::make_counted<T>(i_strName, std::forward<Args>(i_oArgs)...);
    if (!o_pObject)
    {
        return tResult(ERR_MEMORY, "Out of memory", __LINE__, __FILE__, i_strFunction);
    }
    const tResult oStart = o_pObject->Start();
    if (oStart.IsFailed())
    {
        return annotated(oStart, __LINE__, i_strFunction);
    }
    return ERR_NOERROR;
}

// Compares the name with that of each object still alive. An expired entry does not count, so a
// name is free again once the last handle is gone, even before the list is pruned. Needs
// m_oObjectMutex held.
tResult cKernel::CheckName(const tChar* i_strName, tHeldObjects& o_vecHeld)
{
    // Null is read as the empty name, as cServiceThread does, so both sides of the comparison
    // agree.
    const tChar* const strName = i_strName != nullptr ? i_strName : "";
    for (const dava::ant::weak_object_ptr<dava::ant::IObject>& pEntry : m_vecObjects)
    {
        dava::ant::object_ptr<dava::ant::IObject> pObject = pEntry.Lock();
        if (!pObject)
        {
            continue;
        }
        // The caller's handle may go while this reference exists, making it the last one. Dropped
        // here, it would end a thread with the object lock held.
        o_vecHeld.push_back(pObject);
        const tVoid* pNamed = nullptr;
        // GetInterface hands out a plain pointer; pObject keeps what it points to alive while the
        // name is read. An object without a name interface cannot clash and is passed over.
        if (static_cast<const dava::ant::IObject*>(pObject.Get())
                ->GetInterface(dava::ant::get_iid<devil::IKernel::INamedKernelObject>(), pNamed)
                .IsFailed() ||
            pNamed == nullptr)
        {
            continue;
        }
        vexo_util::cString strOther;
        if (static_cast<const devil::IKernel::INamedKernelObject*>(pNamed)
                ->GetName(base::ant::vexo_string<vexo_util::cString>(&strOther))
                .IsFailed())
        {
            continue;
        }
        if (vexo_util::cStringUtil::IsEqual(strOther.GetPtr(), strName,
                                            vexo_util::cStringUtil::InvalidPos))
        {
            return tResult(
                ERR_RESOURCE_IN_USE,
                vexo_util::cString::Format("The name %s is already in use", strName).GetPtr(),
                __LINE__, __FILE__, "CheckName");
        }
    }
    return ERR_NOERROR;
}

tVoid cKernel::AddObject(const dava::ant::iobject_ptr<dava::ant::IObject>& i_pObject)
{
    m_vecObjects.emplace_back(i_pObject);
}

// Keeps the order of the entries that stay: from live, expired, live the two live ones remain.
// Only the list entry goes, as the object behind it is gone already.
tVoid cKernel::RemoveEmptyObjects()
{
    tHeldObjects vecHeld;
    std::lock_guard<std::mutex> oLock(m_oObjectMutex);
    m_vecObjects.erase(
        std::remove_if(m_vecObjects.begin(), m_vecObjects.end(),
                       [&vecHeld](const dava::ant::weak_object_ptr<dava::ant::IObject>& pEntry)
                       {
                           dava::ant::object_ptr<dava::ant::IObject> pObject = pEntry.Lock();
                           if (!pObject)
                           {
                               return true;
                           }
                           vecHeld.push_back(std::move(pObject));
                           return false;
                       }),
        m_vecObjects.end());
}

// Counts entries, including expired ones that have not been pruned, so the number can exceed what
// GetObjects delivers.
tSize cKernel::CountRegisteredObjects()
{
    std::lock_guard<std::mutex> oLock(m_oObjectMutex);
    return m_vecObjects.size();
}

tResult cKernel::GetObjects(dava::ant::iobject_enum<dava::ant::IObject>& o_oObjects)
{
    tHeldObjects vecHeld;
    std::lock_guard<std::mutex> oLock(m_oObjectMutex);
    try
    {
        for (const dava::ant::weak_object_ptr<dava::ant::IObject>& pEntry : m_vecObjects)
        {
            dava::ant::object_ptr<dava::ant::IObject> pObject = pEntry.Lock();
            if (pObject)
            {
                // Runs with the object lock held, and std::mutex is not recursive: an enumeration
                // whose PushObject called ThreadCreate or GetObjects would block itself. After an
                // exception the objects pushed so far stay in o_oObjects.
                o_oObjects.PushObject(pObject);
                vecHeld.push_back(std::move(pObject));
            }
        }
    }
    catch (...)
    {
        return exception_to_result(__FILE__, __LINE__, "GetObjects");
    }
    return ERR_NOERROR;
}

} // namespace ant
} // namespace services
} // namespace vexo
