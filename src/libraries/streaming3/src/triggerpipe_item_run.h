// The run of a trigger-pipe item with its owner's only runnable called
// inline: for owners whose runnable is fixed (the stream's flush, the
// runner's callback), so that a trigger reaches that work without a call
// through the item's list of runnables. The profiled run still goes through
// that list, which holds the same runnable. Every runnable's call, inline
// or from the list, goes through RunGuarded.
#ifndef VEXOSTREAMING3_TRIGGERPIPE_ITEM_RUN_H
#define VEXOSTREAMING3_TRIGGERPIPE_ITEM_RUN_H

#include <vexostreaming3/triggerpipe_item.h>

#include <vexo_dava/exceptions.h>
#include <vexo_profiler/profiler.h>

namespace vexo
{
namespace streaming
{
namespace private_implementations
{

template <typename RUNNABLE, typename TIME>
__attribute__((always_inline)) inline tResult
cTriggerPipeItemCore::RunWith(const RUNNABLE& fnRunnable, TIME tmTimeofActivation,
                          base::ant::IRunnable::tActivationType ui32ActivationType,
                          const tVoid* pvUserData, tSize nUserDataSize)
{
    if (ui32ActivationType != base::ant::IRunnable::RUN_TRIGGER)
    {
        return InvalidActivationType(ui32ActivationType);
    }
    const ant::detail::cTriggerItemPrioList::tOwnerRunState& oRunState = m_oImplementation.OwnerRunState();
    const tUInt64 nEnablesBefore = oRunState.bRunsSubsConditionally
                                       ? oRunState.nSubEnables.load(std::memory_order_acquire)
                                       : s_nUnconditionalRun;
    if (profiler::isEnabled())
    {
        return RunProfiled(nEnablesBefore != s_nUnconditionalRun, nEnablesBefore,
                           ant::detail::newer_run_time(tmTimeofActivation), ui32ActivationType, pvUserData, nUserDataSize);
    }
    RunGuarded([&]() __attribute__((always_inline))
               { return fnRunnable(tmTimeofActivation, ui32ActivationType, pvUserData, nUserDataSize); });
    if (nEnablesBefore == s_nUnconditionalRun ||
        oRunState.nSubEnables.load(std::memory_order_acquire) != nEnablesBefore)
    {
        return m_oImplementation.RunSubsInline(tmTimeofActivation, ui32ActivationType, pvUserData,
                                               nUserDataSize);
    }
    return ERR_NOERROR;
}

template <typename CALL>
__attribute__((always_inline)) inline tVoid cTriggerPipeItemCore::RunGuarded(const CALL& fnCall)
{
    // Inline at every depth: called apart, it would take the run's
    // arguments through memory.
    const tResult nResult = [&]() __attribute__((always_inline)) -> tResult
    {
        try
        {
            return fnCall();
        }
        catch (...)
        {
            return dava::kiwi::detail::current_exception_to_result(__FILE__, __LINE__, "Run");
        }
    }();
    if (nResult.IsFailed())
    {
        HandleFailure(nResult);
    }
}

} // namespace private_implementations
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_TRIGGERPIPE_ITEM_RUN_H
