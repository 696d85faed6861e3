/*
 * Runs one item of a trigger pipe: first its own runnables in the order they were added, then its
 * sub-items. Plain and profiled runs started by Run take different paths but meet in RunRunnables
 * and RunSubsAfterRunnables. The sub-items and the run state, which says whether they depend on
 * the runnables, live in m_oImplementation. The runnables are kept here, with a shortcut and a
 * flag derived from them that each change must renew. A runnable that fails or throws is reported
 * to the error handler and does not stop the run. Add and Clear take no lock, so they must not
 * overlap a run.
 */
#include <vexostreaming3/triggerpipe_item.h>

#include "triggerpipe_item_run.h"

#include <vexobase/error_handler.h>
#include <vexobase/vexo_string.h>

#include <vexo_dava/dava_cast.h>
#include <vexo_dava/exceptions.h>
#include <vexo_util/core/string.h>

#include <vexo_profiler.h>

namespace vexo
{
namespace streaming
{
namespace private_implementations
{

namespace
{

constexpr profiler::Colour s_nItemColour = 0xff4caf50;
constexpr profiler::Colour s_nExecutionColour = 0xffb71c1c;
// The action and the category are shared by the constructor, SetName and SetParent, so that
// replacing the handler changes nothing but its name.
constexpr base::elasto::IErrorHandling::tAction s_eErrorAction =
    base::elasto::IErrorHandling::tAction::Stop;
constexpr const tChar* s_strErrorCategory = "runner_pipe_error";

// Null stands for both a null object and one without the interface; callers take either as having
// no named parent.
const ant::INamedGraphObject* as_named_graph_object(const dava::ant::IObject* pObject)
{
    const tVoid* pvNamed = nullptr;
    if (pObject == nullptr ||
        pObject->GetInterface(dava::ant::get_iid<ant::INamedGraphObject>(), pvNamed).IsFailed())
    {
        return nullptr;
    }
    return static_cast<const ant::INamedGraphObject*>(pvNamed);
}

/// Out of line as well: its arguments go through memory.
__attribute__((noinline)) tResult run_function_object(const cTriggerPipeItemCore::runnable_type& fnRunnable,
                                                      base::flash::tNanoSeconds tmTimeofActivation,
                                                      base::ant::IRunnable::tActivationType ui32ActivationType,
                                                      const tVoid* pvUserData, tSize nUserDataSize)
{
    return fnRunnable(tmTimeofActivation, ui32ActivationType, pvUserData, nUserDataSize);
}

} // namespace

// Before C++17 a constexpr static member needs this definition once its address is taken or a
// reference is bound to it. The value is reserved: Run takes a count of enables equal to it for an
// unconditional run.
constexpr tUInt64 cTriggerPipeItemCore::s_nUnconditionalRun;

// Out of line: the message's buffers would weigh on every run.
__attribute__((noinline)) tResult
cTriggerPipeItemCore::InvalidActivationType(base::ant::IRunnable::tActivationType ui32ActivationType)
{
    // The function is given as "Run" and not as __func__, so that the result names the call that
    // was refused instead of this helper.
    return tResult(ERR_INVALID_ARG,
                   vexo_util::cString::Format("invalid activation type: %d", static_cast<tInt>(ui32ActivationType))
                       .GetPtr(),
                   __LINE__, __FILE__, "Run");
}

// The handler starts under a general name, so failures can be reported before the item has a name
// or a parent.
cTriggerPipeItemCore::cTriggerPipeItemCore()
    : m_pErrorHandler(base::elasto::create_error_handler("trigger_pipe_item", s_strErrorCategory,
                                                         s_eErrorAction))
{
}

cTriggerPipeItemCore::~cTriggerPipeItemCore() = default;

#if defined(__GLIBCXX__) && defined(__x86_64__)
// The run state starts a line of an owner aligned to one.
static_assert(sizeof(cTriggerPipeItemCore) % 64 == 32, "the run state must start a cache line");
#endif

tResult cTriggerPipeItemCore::SetName(const tChar* strName)
{
    try
    {
        // The base goes first: if it refuses the name, the old handler stays in use.
        const tResult nResult = cNamedGraphObject::SetName(strName);
        if (nResult.IsFailed())
        {
            return dava::kiwi::detail::annotate_result(nResult, __FILE__, __LINE__, __func__, "");
        }
        m_pErrorHandler =
            base::elasto::create_error_handler(strName, s_strErrorCategory, s_eErrorAction);
    }
    catch (...)
    {
        return dava::kiwi::detail::current_exception_to_result(__FILE__, __LINE__, __func__);
    }
    return ERR_NOERROR;
}

// With a named parent the handler is made anew under the full name: the parent "graph.filter" and
// the item "in" give "graph.filter.in". The item's name is read as it stands at this call, and a
// later SetName puts a handler with the bare name in its place, so set the name first. Without a
// named parent the handler stays as it is.
tResult cTriggerPipeItemCore::SetParent(const dava::ant::IObject* poParentObject)
{
    try
    {
        const tResult nResult = cNamedGraphObject::SetParent(poParentObject);
        if (nResult.IsFailed())
        {
            return dava::kiwi::detail::annotate_result(nResult, __FILE__, __LINE__, __func__, "");
        }
        const ant::INamedGraphObject* pNamedParent = as_named_graph_object(poParentObject);
        if (pNamedParent != nullptr)
        {
            const std::string strFullName =
                std::string(ant::get_named_graph_object_full_name(*pNamedParent).GetPtr()) + "." +
                m_strName;
            m_pErrorHandler = base::elasto::create_error_handler(
                strFullName.c_str(), s_strErrorCategory, s_eErrorAction);
        }
    }
    catch (...)
    {
        return dava::kiwi::detail::current_exception_to_result(__FILE__, __LINE__, __func__);
    }
    return ERR_NOERROR;
}

tVoid cTriggerPipeItemCore::Add(runnable_type fnRunnable)
{
    // The null function pointer marks an entry that is run through its function object.
    m_oRunnables.push_back(tRunnable{nullptr, nullptr, std::move(fnRunnable)});
    RunnablesChanged();
}

// pContext is kept as a bare pointer and handed back at each run, so it must stay valid until
// Clear or the end of the item.
tVoid cTriggerPipeItemCore::Add(run_function_type pfnRun, tVoid* pContext)
{
    m_oRunnables.push_back(tRunnable{pfnRun, pContext, runnable_type()});
    RunnablesChanged();
}

tVoid cTriggerPipeItemCore::Clear()
{
    m_oRunnables.clear();
    RunnablesChanged();
}

// Must follow each change of m_oRunnables, as runs trust these copies. A single function pointer
// sets the shortcut; a second Add makes the size 2 and clears it, so both run from the list. A
// single function object has no pfnRun and goes through the list too. After Clear, a shortcut left
// standing would still be called.
tVoid cTriggerPipeItemCore::RunnablesChanged()
{
    const tBool bOnlyFunction = m_oRunnables.size() == 1 && m_oRunnables.front().pfnRun != nullptr;
    m_pfnOnlyRun = bOnlyFunction ? m_oRunnables.front().pfnRun : nullptr;
    m_pOnlyContext = bOnlyFunction ? m_oRunnables.front().pContext : nullptr;
    m_oImplementation.OwnerRunState().bHasRunnables = !m_oRunnables.empty();
}

// pfnRunnable is read only when pfnRun is null, so one of the two must be given. RunGuarded takes
// up failures and exceptions, which is why nothing is returned.
inline tVoid cTriggerPipeItemCore::RunRunnable(run_function_type pfnRun, tVoid* pContext,
                                           const runnable_type* pfnRunnable,
                                           base::flash::tNanoSeconds tmTimeofActivation,
                                           base::ant::IRunnable::tActivationType ui32ActivationType,
                                           const tVoid* pvUserData, tSize nUserDataSize)
{
    RunGuarded([&]() -> tResult {
        if (pfnRun != nullptr)
        {
            return pfnRun(pContext, tmTimeofActivation, ui32ActivationType, pvUserData, nUserDataSize);
        }
        return run_function_object(*pfnRunnable, tmTimeofActivation, ui32ActivationType, pvUserData,
                                   nUserDataSize);
    });
}

inline tVoid cTriggerPipeItemCore::RunRunnables(base::flash::tNanoSeconds tmTimeofActivation,
                                     base::ant::IRunnable::tActivationType ui32ActivationType,
                                     const tVoid* pvUserData, tSize nUserDataSize)
{
    // The usual single function pointer is called without touching the vector.
    if (m_pfnOnlyRun != nullptr)
    {
        RunRunnable(m_pfnOnlyRun, m_pOnlyContext, nullptr, tmTimeofActivation, ui32ActivationType, pvUserData,
                    nUserDataSize);
        return;
    }
    RunRunnableList(tmTimeofActivation, ui32ActivationType, pvUserData, nUserDataSize);
}

// Apart, so that the frame of a run, kept while its sub-items run, stays small.
__attribute__((noinline)) tVoid cTriggerPipeItemCore::RunRunnableList(base::flash::tNanoSeconds tmTimeofActivation,
                                                                  base::ant::IRunnable::tActivationType ui32ActivationType,
                                                                  const tVoid* pvUserData, tSize nUserDataSize)
{
    // A failing entry does not end the loop, as its failure has already gone to the error handler.
    for (const tRunnable& sRunnable : m_oRunnables)
    {
        RunRunnable(sRunnable.pfnRun, sRunnable.pContext, &sRunnable.fnRunnable, tmTimeofActivation,
                    ui32ActivationType, pvUserData, nUserDataSize);
    }
}

// The caller does not see a runnable's failure in the result: that holds only a refused activation
// type or what the sub-items' run returns.
tResult cTriggerPipeItemCore::Run(base::flash::tNanoSeconds tmTimeofActivation,
                              base::ant::IRunnable::tActivationType ui32ActivationType,
                              const tVoid* pvUserData, tSize nUserDataSize)
{
    if (ui32ActivationType != base::ant::IRunnable::RUN_TRIGGER)
    {
        return InvalidActivationType(ui32ActivationType);
    }

    // One value over the runnables, which the frame keeps while the
    // sub-items run: the count of enables, or that the run is unconditional.
    const ant::detail::cTriggerItemPrioList::tOwnerRunState& oRunState = m_oImplementation.OwnerRunState();
    // Must be read before the first runnable starts, or an enable made by that runnable would
    // already be in the count and go unnoticed.
    const tUInt64 nEnablesBefore = oRunState.bRunsSubsConditionally
                                       ? oRunState.nSubEnables.load(std::memory_order_acquire)
                                       : s_nUnconditionalRun;
    if (profiler::isEnabled())
    {
        return RunProfiled(nEnablesBefore != s_nUnconditionalRun, nEnablesBefore, tmTimeofActivation,
                           ui32ActivationType, pvUserData, nUserDataSize);
    }
    // An item without runnables (a pin) reads nothing but its run state.
    if (oRunState.bHasRunnables)
    {
        RunRunnables(tmTimeofActivation, ui32ActivationType, pvUserData, nUserDataSize);
    }
    return RunSubsAfterRunnables(nEnablesBefore != s_nUnconditionalRun, nEnablesBefore, tmTimeofActivation,
                                 ui32ActivationType, pvUserData, nUserDataSize);
}

tResult cTriggerPipeItemCore::RunProfiled(tBool bConditionally, tUInt64 nEnablesBefore,
                                      base::flash::tNanoSeconds tmTimeofActivation,
                                      base::ant::IRunnable::tActivationType ui32ActivationType,
                                      const tVoid* pvUserData, tSize nUserDataSize)
{
    EnsureProfilingName();
    // Read again, since EnsureProfilingName may have left the item unnamed. Without the flag the
    // strings must not be touched: another thread may be writing them under the lock.
    const tBool bNamed = m_bProfilingNamed.load(std::memory_order_acquire);
    static const profiler::BlockDescription s_oItemBlock =
        profiler::registerDescription("trigger_pipe_item", s_nItemColour);
    // Open until the return: the block encloses the sub-items too.
    profiler::ScopedBlock oItemBlock(s_oItemBlock, bNamed ? m_strProfilingName.c_str() : "");
    // This block closes before the sub-items start, so it measures the runnables alone. An item
    // without runnables opens none.
    if (!m_oRunnables.empty())
    {
        static const profiler::BlockDescription s_oExecutionBlock =
            profiler::registerDescription("trigger_pipe_item::execution", s_nExecutionColour);
        profiler::ScopedBlock oExecutionBlock(
            s_oExecutionBlock, bNamed ? m_strProfilingExecutionName.c_str() : "::execution");
        RunRunnables(tmTimeofActivation, ui32ActivationType, pvUserData, nUserDataSize);
    }
    return RunSubsAfterRunnables(bConditionally, nEnablesBefore, tmTimeofActivation,
                                 ui32ActivationType, pvUserData, nUserDataSize);
}

// Without a handler the failure is dropped.
tVoid cTriggerPipeItemCore::HandleFailure(const tResult& nResult)
{
    if (m_pErrorHandler)
    {
        m_pErrorHandler->Handle(nResult);
    }
}

// In a conditional run the sub-items follow only if the count has moved since the run began. With
// 5 before the runnables, one call of EnableSubRunnables makes it 6 and the sub-items run; if it
// is still 5, the run ends with ERR_NOERROR. The count belongs to no particular run, so an enable
// from another thread in between has the same effect.
tResult cTriggerPipeItemCore::RunSubsAfterRunnables(tBool bConditionally, tUInt64 nEnablesBefore,
                                                base::flash::tNanoSeconds tmTimeofActivation,
                                                base::ant::IRunnable::tActivationType ui32ActivationType,
                                                const tVoid* pvUserData, tSize nUserDataSize)
{
    if (!bConditionally ||
        m_oImplementation.OwnerRunState().nSubEnables.load(std::memory_order_acquire) != nEnablesBefore)
    {
        return RunSubs(tmTimeofActivation, ui32ActivationType, pvUserData, nUserDataSize);
    }
    return ERR_NOERROR;
}

// A null item gives ERR_POINTER. An item that is already registered keeps its place and its old
// priority; ChangePriority is the call to move it. Changing the list waits until the walks of it
// have ended, so a sub-item must not do so from within its own run in the same thread.
tResult cTriggerPipeItemCore::RegisterSubItem(
    const dava::ant::iobject_ptr<ant::ITriggerPipeItem>& pSubRun,
    ant::ITriggerPipeSource::tPriority ui32Prio)
{
    return m_oImplementation.RegisterSubItem(pSubRun, ui32Prio);
}

// An item that is not registered is no error.
tResult cTriggerPipeItemCore::UnregisterSubItem(
    const dava::ant::iobject_ptr<ant::ITriggerPipeItem>& pSubRun)
{
    return m_oImplementation.UnregisterSubItem(pSubRun);
}

// An item that is not in the list yet is added with this priority.
tResult cTriggerPipeItemCore::ChangePriority(
    const dava::ant::iobject_ptr<ant::ITriggerPipeItem>& pSubRun,
    ant::ITriggerPipeSource::tPriority ui32Prio)
{
    return m_oImplementation.ChangePriority(pSubRun, ui32Prio);
}

tResult cTriggerPipeItemCore::GetSubItems(
    dava::ant::iobject_enum<const ant::ITriggerPipeItem>& lstSubItems) const
{
    return m_oImplementation.GetSubItems(lstSubItems);
}

tResult cTriggerPipeItemCore::RunSubs(base::flash::tNanoSeconds tmTimeofActivation,
                                  base::ant::IRunnable::tActivationType ui32ActivationType,
                                  const tVoid* pvUserData, tSize nUserDataSize)
{
    return m_oImplementation.RunSubs(tmTimeofActivation, ui32ActivationType, pvUserData,
                                     nUserDataSize);
}

// Run reads this setting once at its start, so a change made by a runnable counts from the next
// run on.
tResult cTriggerPipeItemCore::SetRunSubsConditionally(tBool bRunSubsConditionally)
{
    m_oImplementation.OwnerRunState().bRunsSubsConditionally = bRunSubsConditionally;
    return ERR_NOERROR;
}

// Has to be called while the runnables run. An enable made before the run is already in the count
// that Run notes, 6 before and 6 after, and does not start the sub-items. Counting up instead of
// setting a flag leaves nothing to reset, and overlapping runs each compare with their own start.
tVoid cTriggerPipeItemCore::EnableSubRunnables()
{
    m_oImplementation.OwnerRunState().nSubEnables.fetch_add(1, std::memory_order_acq_rel);
}

tVoid cTriggerPipeItemCore::EnsureProfilingName()
{
    // Once the names are there, a run takes no lock. This acquire pairs with the release below, so
    // a thread that sees the flag also sees both finished strings.
    if (m_bProfilingNamed.load(std::memory_order_acquire))
    {
        return;
    }
    std::lock_guard<std::mutex> oLock(m_oProfilingNameLock);
    // Another thread may have built the names while this one waited for the lock. The lock already
    // orders the two, so a relaxed read is enough.
    if (!m_bProfilingNamed.load(std::memory_order_relaxed))
    {
        UpdateProfilingName();
        // An item without name and parent tries again at the next run.
        if (!m_strProfilingName.empty())
        {
            m_bProfilingNamed.store(true, std::memory_order_release);
        }
    }
}

// Called with m_oProfilingNameLock held. The parent "graph.filter" and the item "in" give
// "graph.filter::in", and "graph.filter::in::execution" for the inner block. The first is empty
// only when there is neither a named parent nor a name.
tVoid cTriggerPipeItemCore::UpdateProfilingName()
{
    const ant::INamedGraphObject* pNamedParent = as_named_graph_object(m_pParent);
    if (pNamedParent != nullptr)
    {
        m_strProfilingName =
            std::string(ant::get_named_graph_object_full_name(*pNamedParent).GetPtr()) + "::" +
            m_strName;
    }
    else
    {
        m_strProfilingName = m_strName;
    }
    m_strProfilingExecutionName = m_strProfilingName + "::execution";
}

} // namespace private_implementations
} // namespace streaming
} // namespace vexo
