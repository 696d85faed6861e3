// Run levels: raising and lowering them step by step, the service calls and
// events of each step, the fallback of a failed raise, and the hand-over of
// changes to the main thread.
#include "runtime_private.h"

#include <vexo_dava/dava_cast.h>
#include <vexo_dava/exceptions.h>
#include <vexo_dava/interfaces/service_intf.h>
#include <vexo_util/core/result_to_string.h>
#include <vexo_util/sys/system.h>

#include <vector>

// Ends the calling step with the failure of @p o_call, this position added;
// a thrown exception ends it the same way.
#define VEXO_RUNLEVEL_CHECKED(o_call)                                                              \
    do                                                                                             \
    {                                                                                              \
        tResult oChecked;                                                                          \
        try                                                                                        \
        {                                                                                          \
            oChecked = (o_call);                                                                   \
        }                                                                                          \
        catch (...)                                                                                \
        {                                                                                          \
            return ::vexo::dava::kiwi::detail::current_exception_to_result(__FILE__, __LINE__,    \
                                                                           __func__);              \
        }                                                                                          \
        if (oChecked.IsFailed())                                                                   \
        {                                                                                          \
            return ::vexo::dava::kiwi::detail::annotate_result(oChecked, __FILE__, __LINE__,      \
                                                               __func__, "");                      \
        }                                                                                          \
    } while (false)

namespace vexo
{
namespace dava
{
namespace ant
{

namespace
{

/// The object's IService, or null.
IService* as_service(const object_ptr<IObject>& i_pObject)
{
    // The returned pointer holds no reference of its own, so callers keep their object_ptr for as
    // long as they use the service. An empty pointer and an object without an IService both give
    // null.
    return i_pObject ? dava_cast<IService*>(i_pObject.Get()) : nullptr;
}

} // namespace

/**
 * Steps through the object records while the caller releases the lock
 * between steps: records appended meanwhile are reached, and a record that
 * another thread erased meanwhile does not lose the walk its place.
 */
class detail::cRuntime::cRuntimePrivate::cRecordWalk
{
public:
    cRecordWalk(std::list<tObjectInfo>& i_lstRecords, tBool i_bReverse)
        : m_lstRecords(i_lstRecords), m_bReverse(i_bReverse)
    {
    }

    /// The next record or null at the end; the caller holds the lock.
    tObjectInfo* Next()
    {
        tObjectInfo* pRecord = m_bReverse ? Step(m_lstRecords.rbegin(), m_lstRecords.rend())
                                          : Step(m_lstRecords.begin(), m_lstRecords.end());
        if (pRecord != nullptr)
        {
            m_vecVisited.push_back(pRecord->ui64Serial);
        }
        return pRecord;
    }

private:
    // Both directions share this search; reverse iterators turn "after" into "registered earlier".
    // Each call searches again from the start, because an iterator kept across calls would dangle
    // if its record was erased. A record appended during a reverse walk lies before the visited
    // ones and is passed over, unless all visited records are gone.
    template <typename Iterator>
    tObjectInfo* Step(Iterator i_itBegin, Iterator i_itEnd)
    {
        // Go on after the last visited record that is still there.
        while (!m_vecVisited.empty())
        {
            for (Iterator itRecord = i_itBegin; itRecord != i_itEnd; ++itRecord)
            {
                // The serial decides, not the address, since a new record can be given the address
                // of an erased one.
                if (itRecord->ui64Serial == m_vecVisited.back())
                {
                    ++itRecord;
                    return itRecord != i_itEnd ? &*itRecord : nullptr;
                }
            }
            // The last visited record is gone, so the one visited before it becomes the anchor.
            // Example: records 1, 2, 3 with 1 and 2 visited; if 2 is erased, 2 is popped, 1 is
            // found and the walk goes on with 3.
            m_vecVisited.pop_back();
        }
        // Reached on the first call, or when every visited record has been erased; in both cases
        // the walk takes the current first record, or ends if the list is empty.
        return i_itBegin != i_itEnd ? &*i_itBegin : nullptr;
    }

    std::list<tObjectInfo>& m_lstRecords;
    tBool m_bReverse;
    // Serials in the order of the visit. The whole history is kept, as one serial would not be
    // enough when the last visited record is erased.
    std::vector<tUInt64> m_vecVisited;
};

// Replaces a null name by an empty string, so the result can be passed to a %s format.
const tChar* detail::cRuntime::cRuntimePrivate::RunLevelName(tInt8 i_nRunLevel) const
{
    const tChar* strName = _p->GetRunLevelString(i_nRunLevel);
    return strName != nullptr ? strName : "";
}

tResult detail::cRuntime::cRuntimePrivate::SetRunLevel(tInt8 i_nRunLevel, tBool i_bSynchronous)
{
    cRuntime* pRuntime = _p;
    // The change itself goes through cRuntime::ChangeRunLevel. The lambda captures the pointer by
    // value and so does not depend on this stack frame.
    return m_oChangerLoop.ChangeRunLevel(
        i_nRunLevel, i_bSynchronous,
        [pRuntime](tInt8 i_nLevel) { return pRuntime->ChangeRunLevel(i_nLevel); });
}

// Runs on the main thread only. A failed raise is rolled back to the last level that was
// completely reached, and the caller still gets the error of the raise.
tResult detail::cRuntime::cRuntimePrivate::ChangeRunLevel(tInt8 i_nRunLevel)
{
    if (i_nRunLevel < 0 || i_nRunLevel > m_nMaxRunLevel)
    {
        return ERR_INVALID_ARG;
    }
    if (static_cast<tUInt32>(vexo_util::cSystem::GetCurrentThreadId()) != m_nMainThreadId)
    {
        return VEXO_RUNTIME_ERROR(ERR_ACCESS_DENIED,
                                  "Runlevel change are only valid within main thread");
    }

    // Asking for the current level counts as a raise, which then returns at once. From level 2, a
    // request for 2 does nothing and a request for 1 lowers.
    const tBool bIncrease = m_nRunLevel.load(std::memory_order_acquire) <= i_nRunLevel;
    tResult oResult;
    if (bIncrease)
    {
        {
            tLock oLock(m_oMutex);
            m_bIncreasing = true;
        }
        // An exception is turned into a result here so that m_bIncreasing is reset and the
        // rollback below runs on this path too.
        try
        {
            oResult = IncreaseRunLevelImpl(i_nRunLevel);
        }
        catch (...)
        {
            oResult = kiwi::detail::current_exception_to_result(__FILE__, __LINE__, __func__);
        }
        tLock oLock(m_oMutex);
        m_bIncreasing = false;
    }
    else
    {
        oResult = DecreaseRunLevelImpl(i_nRunLevel, false);
    }

    if (oResult.IsFailed())
    {
        VEXO_RUNTIME_LOG(vexo_util::log::Error, "%s", vexo_util::to_string(oResult).GetPtr());
        if (bIncrease)
        {
            // IncreaseRunLevelImpl leaves the last completed level in m_nRunLevel. Example: a
            // raise from 1 to 4 that fails at 3 leaves 2 here, while m_nRunLevelInProgress is 3,
            // so the rollback lowers level 3 alone.
            const tInt8 nCurrent = static_cast<tInt8>(m_nRunLevel.load(std::memory_order_acquire));
            VEXO_RUNTIME_LOG(vexo_util::log::Error,
                             "runlevel \"%s\" could not be reached! try to fall back to last "
                             "stable runlevel \"%s\"",
                             RunLevelName(i_nRunLevel), RunLevelName(nCurrent));
            // Kept apart from oResult, so that the outcome of the rollback never replaces the
            // error of the raise.
            tResult oFallback;
            try
            {
                oFallback = DecreaseRunLevelImpl(nCurrent, true);
            }
            catch (...)
            {
                oFallback = kiwi::detail::current_exception_to_result(__FILE__, __LINE__, __func__);
            }
            if (oFallback.IsOk())
            {
                VEXO_RUNTIME_LOG(vexo_util::log::Info,
                                 "fall back to runlevel \"%s\" succeeded! Return with error anyway!",
                                 RunLevelName(nCurrent));
            }
            else
            {
                VEXO_RUNTIME_LOG(vexo_util::log::Error, "%s", oFallback.GetDescription());
                VEXO_RUNTIME_LOG(vexo_util::log::Error, "fall back to runlevel \"%s\" failed !",
                                 RunLevelName(nCurrent));
            }
        }
    }
    return oResult;
}

// Called when a raise leaves level 0; Stop is its counterpart when level 0 is reached again. The
// result of the hook is ignored, so a hook cannot prevent the start.
tResult detail::cRuntime::cRuntimePrivate::Start()
{
    VEXO_RUNTIME_LOG(vexo_util::log::Info, "Started DAVA runtime");
    CallRuntimeHooks(HOOK_Started, 0, 0, nullptr, 0, object_ptr<IObject>());
    return ERR_NOERROR;
}

// Classes go before plug-ins, because a factory registered by a plug-in has its code in that
// plug-in's library.
tResult detail::cRuntime::cRuntimePrivate::Stop()
{
    UnregisterAllClasses(0);
    UnregisterAllPlugins(0, 0);
    CallRuntimeHooks(HOOK_Stopped, 0, 0, nullptr, 0, object_ptr<IObject>());
    return ERR_NOERROR;
}

// Raises one level at a time: hook and event, then the services of that level, then the new level
// is published and announced. The first checked failure returns at once and leaves the half-raised
// level to ChangeRunLevel, which lowers it.
tResult detail::cRuntime::cRuntimePrivate::IncreaseRunLevelImpl(tInt8 i_nRunLevel)
{
    const tInt8 nCurrent = static_cast<tInt8>(m_nRunLevel.load(std::memory_order_acquire));
    if (i_nRunLevel == nCurrent)
    {
        return ERR_NOERROR;
    }
    VEXO_RUNTIME_LOG(vexo_util::log::Dump, "Will increase runlevel to \"%s\"",
                     RunLevelName(i_nRunLevel));
    if (i_nRunLevel < nCurrent)
    {
        return ERR_NOERROR;
    }
    if (nCurrent == 0)
    {
        Start();
    }

    // The counter is wider than tInt8, so the increment past the highest tInt8 value ends the loop
    // instead of wrapping. From 0 to 2 the loop handles levels 1 and 2.
    for (tInt32 nLevel = nCurrent + 1; nLevel <= i_nRunLevel; ++nLevel)
    {
        const tInt8 nL = static_cast<tInt8>(nLevel);
        const tUInt32 ui32Level = static_cast<tUInt32>(nLevel);
        {
            tLock oLock(m_oMutex);
            // Set before the first call of this step that can fail, since a rollback starts
            // lowering at this level.
            m_nRunLevelInProgress = nLevel;
        }
        VEXO_RUNLEVEL_CHECKED(
            CallRuntimeHooks(HOOK_RaiseBegins, ui32Level, 0, nullptr, 0, object_ptr<IObject>()));
        // Objects hear of the level before any of its services is initialized. A failing service
        // event ends the raise here.
        VEXO_RUNLEVEL_CHECKED(NotifyAllObjects(5, ui32Level, 1, nullptr, 0, false));
        VEXO_RUNLEVEL_CHECKED(CallRuntimeHooks(HOOK_RaiseObjectsBegin, ui32Level, 0, nullptr, 0,
                                               object_ptr<IObject>()));

        // The forward walk initializes services in list order and also reaches objects that a
        // service appends to the list while it is being initialized.
        cRecordWalk oWalk(m_lstObjects, false);
        for (;;)
        {
            object_ptr<IObject> pObject;
            tChar strName[g_szNameField];
            tBool bTaken = false;
            tObjectInfo* pRecord = nullptr;
            tUInt64 ui64Serial = 0;
            {
                tLock oLock(m_oMutex);
                pRecord = oWalk.Next();
                if (pRecord == nullptr)
                {
                    break;
                }
                // Noted under the lock; later checks compare it to tell this registration from
                // another one that reuses the address.
                ui64Serial = pRecord->ui64Serial;
                // Records of other levels are not initialized, but they still pass through the
                // bookkeeping at the end of this round.
                bTaken = pRecord->pObject && pRecord->nRunLevel == nL &&
                         nL != IRuntime::RL_Internal &&
                         (pRecord->ui32Flags & g_ui32ObjectRemoved) == 0;
                if (bTaken)
                {
                    // This reference keeps the object alive while hooks, events and SetState run
                    // without the lock, even if another thread unregisters it meanwhile.
                    pObject = pRecord->pObject;
                    copy_name(strName, pRecord->strName);
                }
            }
            IService* pService = bTaken ? as_service(pObject) : nullptr;
            if (pService != nullptr)
            {
                VEXO_RUNTIME_LOG(vexo_util::log::Info, "Initializing service \"%s\"", strName);
                VEXO_RUNLEVEL_CHECKED(CallRuntimeHooks(HOOK_ServiceInitializing, 0, 0, strName, 0,
                                                       pObject));
                // Unlike the hook before it, this event cannot stop the raise; its result is
                // ignored.
                NotifyAllObjects(1, 0, 0, strName, 0, false);
                tResult oInit;
                try
                {
                    // The result is copied into this module, because its texts may point into the
                    // code of a plug-in that the rollback unloads.
                    oInit = tRuntimeResult(pService->SetState(IService::Initialized));
                }
                catch (...)
                {
                    oInit = kiwi::detail::current_exception_to_result(__FILE__, __LINE__, __func__);
                }
                {
                    tLock oLock(m_oMutex);
                    if (is_in_list(m_lstObjects, static_cast<const tObjectInfo*>(pRecord)) &&
                    pRecord->ui64Serial == ui64Serial)
                    {
                        // Marked before the result is looked at. A service whose initialization
                        // failed therefore has nLastRunLevel equal to this level, and the rollback
                        // calls SetState(Deinitialized) on it as well.
                        pRecord->nLastRunLevel = nL;
                    }
                }
                if (oInit.IsFailed())
                {
                    VEXO_RUNTIME_LOG(vexo_util::log::Error, "Could not initialize service \"%s\"",
                                     strName);
                    return oInit;
                }
                VEXO_RUNTIME_LOG(vexo_util::log::Info, "Initialized service \"%s\"", strName);
                VEXO_RUNLEVEL_CHECKED(CallRuntimeHooks(HOOK_ServiceInitialized, 0, 0, strName, 0,
                                                       pObject));
                NotifyAllObjects(2, 0, 0, strName, 0, false);
            }
            tLock oLock(m_oMutex);
            if (is_in_list(m_lstObjects, static_cast<const tObjectInfo*>(pRecord)) &&
                    pRecord->ui64Serial == ui64Serial)
            {
                // Each record that the walk passes gets the level, whatever its own level is.
                // After level 2 is raised, a service of level 3 carries 2 here, which tells a
                // later lowering that its own level has not been tried.
                pRecord->nLastRunLevel = nL;
                pRecord->ui32Flags &= ~g_ui32ObjectRegisteredDuringRaise;
            }
        }

        // Published before the announcement, so that objects and hooks that ask for the run level
        // during the calls below already see the new one.
        m_nRunLevel.store(nLevel, std::memory_order_release);
        tResult oRaised;
        try
        {
            oRaised = NotifyAllObjects(5, ui32Level, 2, nullptr, 0, false);
            if (oRaised.IsOk())
            {
                oRaised = CallRuntimeHooks(HOOK_LevelRaised, ui32Level, 0, nullptr, 0,
                                           object_ptr<IObject>());
            }
        }
        catch (...)
        {
            oRaised = kiwi::detail::current_exception_to_result(__FILE__, __LINE__, __func__);
        }
        if (oRaised.IsFailed())
        {
            // Takes the published level back. The services of this level stay initialized until
            // the rollback lowers it, starting from m_nRunLevelInProgress.
            m_nRunLevel.store(nLevel - 1, std::memory_order_release);
            return kiwi::detail::annotate_result(oRaised, __FILE__, __LINE__, __func__, "");
        }
    }
    return ERR_NOERROR;
}

// Lowers one level at a time: announce, shut down and flag the objects of the level, erase the
// flagged records, then take out the level's classes and plug-ins. The target level itself stays
// up: from 3 to 1, levels 3 and 2 are lowered.
tResult detail::cRuntime::cRuntimePrivate::DecreaseRunLevelImpl(tInt8 i_nRunLevel,
                                                                 tBool i_bFallback)
{
    VEXO_RUNTIME_LOG(vexo_util::log::Dump, "Will decrease runlevel to \"%s\"",
                     RunLevelName(i_nRunLevel));
    tInt32 nFirst = 0;
    {
        tLock oLock(m_oMutex);
        // After a failed raise the published level is one below the level that was begun, so
        // starting from it would skip the services already initialized there.
        nFirst = i_bFallback ? m_nRunLevelInProgress : m_nRunLevel.load(std::memory_order_acquire);
    }
    if (i_nRunLevel >= nFirst)
    {
        return ERR_NOERROR;
    }

    // Lowering cannot fail: results of hooks, events and shutdowns are only
    // logged or ignored.
    for (tInt32 nLevel = nFirst; nLevel > i_nRunLevel; --nLevel)
    {
        const tInt8 nL = static_cast<tInt8>(nLevel);
        const tUInt32 ui32Level = static_cast<tUInt32>(nLevel);
        CallRuntimeHooks(HOOK_LowerBegins, ui32Level, 0, nullptr, 0, object_ptr<IObject>());
        NotifyAllObjects(5, ui32Level, 4, nullptr, 0, true);

        // The reverse walk shuts down the services registered last first, so a service ends before
        // those that were registered ahead of it.
        cRecordWalk oWalk(m_lstObjects, true);
        for (;;)
        {
            object_ptr<IObject> pObject;
            tChar strName[g_szNameField];
            tBool bShutDown = false;
            tBool bRemoved = false;
            tObjectInfo* pRecord = nullptr;
            tUInt64 ui64Serial = 0;
            {
                tLock oLock(m_oMutex);
                pRecord = oWalk.Next();
                if (pRecord == nullptr)
                {
                    break;
                }
                ui64Serial = pRecord->ui64Serial;
                const tBool bLive = (pRecord->ui32Flags & g_ui32ObjectRemoved) == 0;
                const tBool bOfLevel = pRecord->nRunLevel == nL && nL != IRuntime::RL_Internal;
                // Only a service whose initialization was tried is shut down. At level 3,
                // nLastRunLevel 3 means shut down and remove; 2 with the flag for registration
                // during a raise means remove without shutdown; 2 without that flag means the
                // record stays for a later raise.
                bShutDown = pRecord->pObject && bLive && bOfLevel && pRecord->nLastRunLevel >= nL;
                // Registered during a raise of this level that did not reach it.
                bRemoved = !bShutDown && bLive && bOfLevel &&
                           (pRecord->nLastRunLevel >= nL ||
                            (pRecord->nLastRunLevel == nL - 1 &&
                             (pRecord->ui32Flags & g_ui32ObjectRegisteredDuringRaise) != 0));
                pObject = pRecord->pObject;
                copy_name(strName, pRecord->strName);
            }

            if (bShutDown)
            {
                IService* pService = as_service(pObject);
                if (pService != nullptr)
                {
                    VEXO_RUNTIME_LOG(vexo_util::log::Info, "Stopping service \"%s\"", strName);
                    // A failing hook leaves out SetState and events 3 and 4 for this service; the
                    // record is removed all the same.
                    if (CallRuntimeHooks(HOOK_ServiceShuttingDown, 0, 0, strName, 0, pObject)
                            .IsOk())
                    {
                        NotifyAllObjects(3, 0, 0, strName, 0, false);
                        tResult oShutdown;
                        try
                        {
                            oShutdown = tRuntimeResult(pService->SetState(IService::Deinitialized));
                        }
                        catch (...)
                        {
                            oShutdown = kiwi::detail::current_exception_to_result(
                                __FILE__, __LINE__, __func__);
                        }
                        // The code travels to hooks and events as an unsigned parameter. A code of
                        // -5 arrives as 4294967291 and has to be cast back by the receiver.
                        const tInt32 nCode = oShutdown.GetErrorCode().value;
                        if (oShutdown.IsFailed())
                        {
                            VEXO_RUNTIME_LOG(vexo_util::log::Warning,
                                             "Service shutdown of \"%s\" returned with error code "
                                             "\"%d\",but will decrement the runlevel any way !",
                                             strName, nCode);
                        }
                        {
                            tLock oLock(m_oMutex);
                            if (is_in_list(m_lstObjects, static_cast<const tObjectInfo*>(pRecord)) &&
                    pRecord->ui64Serial == ui64Serial)
                            {
                                pRecord->nLastRunLevel = nL;
                            }
                        }
                        CallRuntimeHooks(HOOK_ServiceShutDown, static_cast<tUInt32>(nCode), 0,
                                         strName, 0, pObject);
                        NotifyAllObjects(4, static_cast<tUInt32>(nCode), 0, strName, 0, false);
                    }
                }
                // Holds for each live object of this level that was reached, whether it is a
                // service or not and whatever its shutdown returned.
                bRemoved = true;
            }

            const tBool bHookRemoval = bRemoved && pObject;
            {
                tLock oLock(m_oMutex);
                if (is_in_list(m_lstObjects, static_cast<const tObjectInfo*>(pRecord)) &&
                    pRecord->ui64Serial == ui64Serial)
                {
                    pRecord->nLastRunLevel = nL;
                    if (bRemoved)
                    {
                        // Only flagged here. NotifyObject skips flagged records, so the object
                        // gets no more events although its record stays in the list until the walk
                        // is over.
                        pRecord->ui32Flags |= g_ui32ObjectRemoved;
                    }
                }
            }
            if (bHookRemoval)
            {
                CallRuntimeHooks(HOOK_ObjectUnregistered, 2, 0, strName, 0, pObject);
            }
        }

        // The removed records go last registered first; the objects are
        // released outside the lock, since their ends may call back.
        std::list<tObjectInfo> lstErased;
        {
            tLock oLock(m_oMutex);
            // Walks backwards and takes every flagged record, whatever its level. Splicing moves
            // the list nodes without releasing any object, so no destructor runs under the lock.
            for (auto itRecord = m_lstObjects.end(); itRecord != m_lstObjects.begin();)
            {
                --itRecord;
                if ((itRecord->ui32Flags & g_ui32ObjectRemoved) != 0)
                {
                    auto itErased = itRecord;
                    // Steps off the node before it changes lists; otherwise itRecord would go on
                    // in lstErased. With A, B, C and the last two flagged, C moves first, then B,
                    // and A stays.
                    ++itRecord;
                    lstErased.splice(lstErased.end(), m_lstObjects, itErased);
                }
            }
        }
        while (!lstErased.empty())
        {
            // Popping from the front fixes the order of release: the object registered last goes
            // first.
            lstErased.pop_front();
        }

        // Until here the level above is still published. In a rollback the published level is
        // already lower than nLevel and must not be raised again.
        if (m_nRunLevel.load(std::memory_order_acquire) > nLevel)
        {
            m_nRunLevel.store(nLevel, std::memory_order_release);
        }
        CallRuntimeHooks(HOOK_LowerObjectsDone, ui32Level, 0, nullptr, 0, object_ptr<IObject>());
        // NotifyAllObjects also takes out the classes and plug-ins of this level on this event. It
        // has to follow the release above, since the destructors of the objects may be code of
        // those plug-ins.
        NotifyAllObjects(5, ui32Level, 8, nullptr, 0, true);
        CallRuntimeHooks(HOOK_LevelLowered, ui32Level, 0, nullptr, 0, object_ptr<IObject>());
    }

    if (i_nRunLevel == 0)
    {
        // Also reached when a raise from level 0 failed at its first level, which balances the
        // Start of that raise.
        Stop();
    }
    m_nRunLevel.store(i_nRunLevel, std::memory_order_release);
    return ERR_NOERROR;
}

// The direction also selects how failures are treated. Forward, the first failure ends the round
// and is returned, so later objects miss the event; in reverse, failures are logged, every object
// is still called and the result is success.
tResult detail::cRuntime::cRuntimePrivate::NotifyAllObjects(tInt32 i_nEvent,
                                                             tUInt32 i_ui32Param1,
                                                             tUInt32 i_ui32Param2,
                                                             tVoid* i_pvData,
                                                             tInt32 i_nSize,
                                                             tBool i_bReverse)
{
    tResult oResult;
    cRecordWalk oWalk(m_lstObjects, i_bReverse);
    for (;;)
    {
        // A copy: the record may go while its object is called.
        tObjectInfo sRecord;
        {
            tLock oLock(m_oMutex);
            tObjectInfo* pRecord = oWalk.Next();
            if (pRecord == nullptr)
            {
                break;
            }
            // The name is left empty because NotifyObject does not read it, which spares copying
            // the field for each object.
            sRecord.strName[0] = '\0';
            // The copied reference keeps the object alive during its event, which runs without the
            // lock so that it can call back into the runtime from other threads too.
            sRecord.pObject = pRecord->pObject;
            sRecord.nRunLevel = pRecord->nRunLevel;
            sRecord.nLastRunLevel = pRecord->nLastRunLevel;
            sRecord.ui32Flags = pRecord->ui32Flags;
        }
        tResult oNotified;
        try
        {
            oNotified = NotifyObject(sRecord, i_nEvent, i_ui32Param1, i_ui32Param2, i_pvData,
                                     i_nSize);
        }
        catch (...)
        {
            oNotified = kiwi::detail::current_exception_to_result(__FILE__, __LINE__, __func__);
        }
        if (oNotified.IsFailed())
        {
            if (!i_bReverse)
            {
                oResult = kiwi::detail::annotate_result(oNotified, __FILE__, __LINE__, __func__, "");
                break;
            }
            VEXO_RUNTIME_LOG(vexo_util::log::Error, "%s", vexo_util::to_string(oNotified).GetPtr());
        }
    }

    // Runs after the loop, so every object has heard that the level is down before its classes and
    // plug-ins go. The first parameter of this event is the level.
    if (i_nEvent == 5 && i_ui32Param2 == 8)
    {
        TakeOutLevelClassesAndPlugins(static_cast<tInt8>(i_ui32Param1));
    }
    return oResult;
}

tVoid detail::cRuntime::cRuntimePrivate::TakeOutLevelClassesAndPlugins(tInt8 i_nRunLevel)
{
    UnregisterAllClasses(i_nRunLevel);
    UnregisterAllPlugins(i_nRunLevel, 0);
}

tResult detail::cRuntime::cRuntimePrivate::NotifyObject(const tObjectInfo& i_sRecord,
                                                         tInt32 i_nEvent,
                                                         tUInt32 i_ui32Param1,
                                                         tUInt32 i_ui32Param2,
                                                         tVoid* i_pvData,
                                                         tInt32 i_nSize)
{
    // Tests the copy taken under the lock, so an object that is flagged after that moment may
    // still get this one event.
    if ((i_sRecord.ui32Flags & g_ui32ObjectRemoved) != 0)
    {
        return ERR_NOERROR;
    }
    IService* pService = as_service(i_sRecord.pObject);
    if (pService == nullptr)
    {
        // Objects that are not services count as notified; a failure here would end a raise.
        return ERR_NOERROR;
    }
    return tRuntimeResult(
        pService->ServiceEvent(i_nEvent, i_ui32Param1, i_ui32Param2, i_pvData, i_nSize));
}

} // namespace ant
} // namespace dava
} // namespace vexo
