/*
 * Provides two runners that make a callback usable as a trigger pipe item. The one in ant builds
 * on the trigger pipe item base and refreshes its full name after each successful change of name
 * or parent. The one in flash forwards to a private implementation, which stores a plain function
 * plus a context pointer and accepts runnables or function objects, in microseconds or
 * nanoseconds. Its Run calls a function object inline and otherwise uses the stored callback. The
 * free functions at the end run a flash runner through a target pointer obtained beforehand.
 */
#include <vexostreaming3/runner.h>

#include "private/direct_run.h"
#include "triggerpipe_item_run.h"

#include <vexo_dava/exceptions.h>
#include <vexo_util/core/string.h>

#include <utility>

namespace vexo
{
namespace streaming
{
namespace ant
{

cRunner::cRunner(const tChar* strName)
{
    SetName(strName);
}

cRunner::cRunner(const tChar* strName, base::ant::IRunnable& oRunnable) : cRunner(strName)
{
    SetRunnable(oRunnable);
}

cRunner::~cRunner() = default;

tVoid cRunner::SetRunnable(base::ant::IRunnable& oRunnable)
{
    trigger_pipe_item::SetRunnable(oRunnable);
}

tResult cRunner::SetName(const tChar* strName)
{
    try
    {
        const tResult nResult = tBase::SetName(strName);
        if (nResult.IsFailed())
        {
            return dava::kiwi::detail::annotate_result(nResult, __FILE__, __LINE__, "SetName", "");
        }
        // The full name is rebuilt only once the base has accepted the name; after a failure the
        // previous full name stays.
        return UpdateFullName();
    }
    catch (...)
    {
        return dava::kiwi::detail::current_exception_to_result(__FILE__, __LINE__, "SetName");
    }
}

tResult cRunner::SetParent(const dava::ant::IObject* pParent)
{
    try
    {
        const tResult nResult = tBase::SetParent(pParent);
        if (nResult.IsFailed())
        {
            return dava::kiwi::detail::annotate_result(nResult, __FILE__, __LINE__, "SetParent",
                                                       "");
        }
        // A new parent leads to the same rebuild as a new name, so the stored full name follows
        // both.
        return UpdateFullName();
    }
    catch (...)
    {
        return dava::kiwi::detail::current_exception_to_result(__FILE__, __LINE__, "SetParent");
    }
}

tResult cRunner::UpdateFullName()
{
    const INamedGraphObject& oNamed = *this;
    const vexo_util::cString strFullName = get_named_graph_object_full_name(oNamed);
    return SetFullName(strFullName.GetPtr());
}

} // namespace ant

namespace flash
{

// The runner forwards to the item; the item calls the runner's callback
// as a plain function, without a function object of its own between.
// Aligned to a cache line: the microsecond callback lies on the line of
// the item's run state, so a trigger reads one line here.
class alignas(64) cRunner::cImplementation : public private_implementations::cTriggerPipeItemCore
{
public:
    // The context must have been stored as exactly base::ant::IRunnable*, because a cast back from
    // tVoid* does not adjust the pointer. A pointer to a derived class could be off under multiple
    // inheritance.
    static tResult RunOlder(tVoid* pContext, tNanoSeconds tmTime, tActivationType ui32Type,
                            const tVoid* pvData, tSize nSize)
    {
        // The item hands over nanoseconds, and this interface takes microseconds: 5000 ns arrive
        // as 5.
        return static_cast<base::ant::IRunnable*>(pContext)->Run(
            base::flash::duration_cast<tTimeStamp>(tmTime), ui32Type, pvData, nSize);
    }

    static tResult RunNewer(tVoid* pContext, tNanoSeconds tmTime, tActivationType ui32Type,
                            const tVoid* pvData, tSize nSize)
    {
        return static_cast<base::flash::IRunnable*>(pContext)->Run(tmTime, ui32Type, pvData, nSize);
    }

    // Here the context is the implementation itself, which owns the function. Activation type and
    // user data are dropped, since the function takes only a time. This serves runs that go
    // through the stored callback; RunTriggered calls m_fnRun without it.
    static tResult RunFunction(tVoid* pContext, tNanoSeconds tmTime, tActivationType, const tVoid*,
                               tSize)
    {
        return static_cast<cImplementation*>(pContext)->m_fnRun(
            base::flash::duration_cast<tTimeStamp>(tmTime));
    }

    static tResult RunFunctionNs(tVoid* pContext, tNanoSeconds tmTime, tActivationType, const tVoid*,
                                 tSize)
    {
        return static_cast<cImplementation*>(pContext)->m_fnRunNs(tmTime);
    }

    /// The item's run; a function callback is called inline. @p TIME as
    /// RunWith takes it.
    template <typename TIME>
    __attribute__((always_inline)) tResult RunTriggered(TIME tmTimeofActivation, tActivationType ui32ActivationType,
                         const tVoid* pvUserData, tSize nUserDataSize)
    {
        using ant::detail::newer_run_time;
        using ant::detail::older_run_time;
        // Only the current callback's function is set; it lies on the line
        // of the run state, which the run reads anyway.
        if (m_fnRun)
        {
            // RunWith gets the lambda as the callback for this run, so the stored RunFunction
            // pointer is not needed. TIME stays in the unit the caller chose and is converted only
            // at the call of the function.
            return RunWith([this](TIME tmTime, tActivationType, const tVoid*, tSize)
                           { return m_fnRun(older_run_time(tmTime)); },
                           tmTimeofActivation, ui32ActivationType, pvUserData, nUserDataSize);
        }
        if (m_fnRunNs)
        {
            return RunWith([this](TIME tmTime, tActivationType, const tVoid*, tSize)
                           { return m_fnRunNs(newer_run_time(tmTime)); },
                           tmTimeofActivation, ui32ActivationType, pvUserData, nUserDataSize);
        }
        // Neither function is set, so the callback is a runnable or there is none; the stored
        // function and context are used, and these take nanoseconds.
        return Run(newer_run_time(tmTimeofActivation), ui32ActivationType, pvUserData, nUserDataSize);
    }

    /// The run of cRunner::Run, in microseconds or in nanoseconds.
    __attribute__((always_inline)) tResult RunOwn(tTimeStamp tmTimeofActivation, tActivationType ui32ActivationType,
                                                  const tVoid* pvUserData, tSize nUserDataSize)
    {
        // Microseconds go to a microsecond callback and to the older runs of
        // the sub-items unchanged.
        if (ant::detail::fits_whole_microseconds(tmTimeofActivation))
        {
            // The wrapper type carries the unit into RunTriggered, so the template is instantiated
            // for microseconds. A time of 5 reaches a microsecond function as 5 and a nanosecond
            // function as 5000.
            return RunTriggered(ant::detail::tWholeMicroSeconds{tmTimeofActivation}, ui32ActivationType,
                                pvUserData, nUserDataSize);
        }
        // A time that does not pass the check is converted once, up front, and then takes the same
        // path as the nanosecond overload.
        return RunTriggered(base::flash::duration_cast<tNanoSeconds>(tmTimeofActivation), ui32ActivationType,
                            pvUserData, nUserDataSize);
    }
    __attribute__((always_inline)) tResult RunOwn(tNanoSeconds tmTimeofActivation, tActivationType ui32ActivationType,
                                                  const tVoid* pvUserData, tSize nUserDataSize)
    {
        return RunTriggered(tmTimeofActivation, ui32ActivationType, pvUserData, nUserDataSize);
    }

    /// Replaces the callback by @p pfnRun over @p pContext; the functions
    /// of earlier callbacks go.
    tVoid Replace(run_function_type pfnRun, tVoid* pContext)
    {
        // Both functions must be emptied, because RunTriggered tests them before it turns to the
        // stored callback. If m_fnRun were left over from an earlier call, it would still be run
        // after SetRunnable had installed a runnable.
        Clear();
        m_fnRun = nullptr;
        m_fnRunNs = nullptr;
        Add(pfnRun, pContext);
    }

    // The function forms' callbacks; the other form's is empty, both are
    // empty for a runnable. The first right behind the item's run state.
    base::ant::IRunnable::tRunFunction m_fnRun;
    tRunFunctionNs m_fnRunNs;
};

cRunner::cRunner() : m_pImplementation(new cImplementation()) {}

// Delegating to the default constructor makes sure that m_pImplementation exists before the name
// is set on it.
cRunner::cRunner(const tChar* strName) : cRunner()
{
    m_pImplementation->SetName(strName);
}

cRunner::cRunner(const tChar* strName, base::ant::IRunnable& oRunnable) : cRunner(strName)
{
    SetRunnable(oRunnable);
}

cRunner::cRunner(const tChar* strName, base::flash::IRunnable& oRunnable) : cRunner(strName)
{
    SetRunnable(oRunnable);
}

cRunner::cRunner(const tChar* strName, base::ant::IRunnable::tRunFunction fnRun) : cRunner(strName)
{
    SetRunnable(std::move(fnRun));
}

cRunner::cRunner(const tChar* strName, tRunFunctionNs fnRun) : cRunner(strName)
{
    SetRunnable(std::move(fnRun));
}

cRunner::~cRunner() = default;

tVoid cRunner::SetRunnable(base::ant::IRunnable& oRunnable)
{
    // Only the address is stored. The runner does not own the runnable, which must therefore
    // outlive the runner or its replacement by another SetRunnable.
    m_pImplementation->Replace(&cImplementation::RunOlder, &oRunnable);
}

tVoid cRunner::SetRunnable(base::flash::IRunnable& oRunnable)
{
    // The overload fixes the pointer type that goes into the context, and it must match the cast
    // in RunNewer. Swapping the two static functions would compile but call through the wrong
    // interface.
    m_pImplementation->Replace(&cImplementation::RunNewer, &oRunnable);
}

tVoid cRunner::SetRunnable(base::ant::IRunnable::tRunFunction fnRun)
{
    // Replace has to come first, since it empties both functions; setting m_fnRun before it would
    // lose the new function. The context is the implementation, so it stays valid as long as the
    // callback stored in it.
    m_pImplementation->Replace(&cImplementation::RunFunction, m_pImplementation.get());
    m_pImplementation->m_fnRun = std::move(fnRun);
}

tVoid cRunner::SetRunnable(tRunFunctionNs fnRun)
{
    // Same order as for the microsecond form: Replace empties both functions, then the new one is
    // moved in, so at most one of them is set.
    m_pImplementation->Replace(&cImplementation::RunFunctionNs, m_pImplementation.get());
    m_pImplementation->m_fnRunNs = std::move(fnRun);
}

tResult cRunner::Run(tTimeStamp tmTimeofActivation, tActivationType ui32ActivationType,
                     const tVoid* pvUserData, tSize nUserDataSize)
{
    return m_pImplementation->RunOwn(tmTimeofActivation, ui32ActivationType, pvUserData, nUserDataSize);
}

tResult cRunner::Run(tNanoSeconds tmTimeofActivation, tActivationType ui32ActivationType,
                     const tVoid* pvUserData, tSize nUserDataSize)
{
    return m_pImplementation->RunOwn(tmTimeofActivation, ui32ActivationType, pvUserData, nUserDataSize);
}

tResult cRunner::RegisterSubItem(const dava::ant::iobject_ptr<ant::ITriggerPipeItem>& pSubRun,
                                 ant::ITriggerPipeSource::tPriority ui32Prio)
{
    return m_pImplementation->RegisterSubItem(pSubRun, ui32Prio);
}

tResult cRunner::UnregisterSubItem(const dava::ant::iobject_ptr<ant::ITriggerPipeItem>& pSubRun)
{
    return m_pImplementation->UnregisterSubItem(pSubRun);
}

tResult cRunner::ChangePriority(const dava::ant::iobject_ptr<ant::ITriggerPipeItem>& pSubRun,
                                ant::ITriggerPipeSource::tPriority ui32Prio)
{
    return m_pImplementation->ChangePriority(pSubRun, ui32Prio);
}

tResult
cRunner::GetSubItems(dava::ant::iobject_enum<const ant::ITriggerPipeItem>& lstSubItems) const
{
    return m_pImplementation->GetSubItems(lstSubItems);
}

tResult cRunner::GetName(base::ant::IString&& strName) const
{
    // A named rvalue reference is an lvalue, so std::move is needed to pass it on as IString&&.
    return m_pImplementation->GetName(std::move(strName));
}

tResult cRunner::SetName(const tChar* strName)
{
    return m_pImplementation->SetName(strName);
}

tResult cRunner::SetParent(const dava::ant::IObject* pParent)
{
    return m_pImplementation->SetParent(pParent);
}

tResult cRunner::GetParent(const dava::ant::IObject*& pParent) const
{
    return m_pImplementation->GetParent(pParent);
}

} // namespace flash

namespace ant
{
namespace detail
{

// The pointer returned here is the kind of target that run_runner_directly expects; both sides use
// the same direct_run instantiation and must keep doing so.
tVoid* direct_runner_target(ITriggerPipeItem* pItem)
{
    return private_implementations::direct_run<flash::cRunner>::Target(pItem);
}

// Nothing is returned, so the caller does not learn the result of the run. Being noexcept, an
// exception that got out of the run would end the program through std::terminate.
tVoid run_runner_directly(tVoid* pTarget, tTimeStamp tmTime, base::ant::IRunnable::tActivationType ui32ActivationType,
                          const tVoid* pvUserData, tSize nUserDataSize) noexcept
{
    private_implementations::direct_run<flash::cRunner>::Run(pTarget, tmTime, ui32ActivationType, pvUserData,
                                                             nUserDataSize);
}

// The nanosecond twin passes its time on in its own unit, so no precision is lost on the way into
// the runner.
tVoid run_runner_directly(tVoid* pTarget, base::flash::tNanoSeconds tmTime,
                          base::ant::IRunnable::tActivationType ui32ActivationType, const tVoid* pvUserData,
                          tSize nUserDataSize) noexcept
{
    private_implementations::direct_run<flash::cRunner>::Run(pTarget, tmTime, ui32ActivationType, pvUserData,
                                                             nUserDataSize);
}

} // namespace detail
} // namespace ant
} // namespace streaming
} // namespace vexo
