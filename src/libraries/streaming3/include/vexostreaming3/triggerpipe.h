// Trigger pipes of the first interface generation: the loop check, the
// named chains of items (ITriggerPipe) and the mixins that give the older
// pins and runners their trigger behaviour, stacked over their interface T:
//
//     class cRunner : public named_graph_object<trigger_pipe_item<IRunner>> ...
//
// T derives from ITriggerPipeItem, mostly also from INamedGraphObject (a
// source that does not is asked for it, and named "unkonwn" without it in
// the log of its registrations). The older objects
// take microseconds and accept every activation type.
#ifndef VEXOSTREAMING3_TRIGGERPIPE_H
#define VEXOSTREAMING3_TRIGGERPIPE_H

#include <vexostreaming3/named_graph_object.h>
#include <vexostreaming3/triggerpipe_intf.h>
#include <vexostreaming3/triggerpipe_source_impl.h>

#include <vexobase/error_handler.h>
#include <vexobase/error_handling_intf.h>
#include <vexobase/runnable_intf.h>
#include <vexobase/string_intf.h>

#include <vexo_dava/exceptions.h>
#include <vexo_dava/object.h>
#include <vexo_dava/object_list.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/types.h>
#include <vexo_util/std/log.h>

#include <list>
#include <string>
#include <type_traits>
#include <vector>

namespace vexo
{
namespace streaming
{
namespace ant
{

/// ERR_NOERROR when no loop can be reached from the sub-items of
/// @p oSource; otherwise ERR_OUT_OF_RANGE naming the repeated source.
tResult check_loop_call_in_trigger_pipe(const ITriggerPipeSource& oSource);

/**
 * The same with @p pNewSubItem counted as a sub-item of @p oSource, so that
 * the registration that would close a loop (the source made its own
 * sub-item included) is refused before it is made.
 */
tResult check_loop_call_in_trigger_pipe(const ITriggerPipeSource& oSource,
                                        const dava::ant::iobject_ptr<ITriggerPipeItem>& pNewSubItem);

/// A closed pipe named @p strName over @p lstItems, first item first.
/// ERR_POINTER when it cannot be made; @p pPipe is unchanged then.
tResult create_trigger_pipe(const tChar* strName, dava::ant::iobject_ptr<ITriggerPipe>& pPipe,
                            dava::ant::object_enum<ITriggerPipeItem> lstItems);

namespace detail
{

/// While open, item i+1 is a sub-item of item i at priority Normal. Has no
/// lock: its owner opens, closes and fills it while the graph is set up.
class cTriggerPipe : public dava::catwo::object<ITriggerPipe>
{
public:
    cTriggerPipe(const tChar* strName, bool bOpen);

    /// Linked at once to the last item when the pipe is open; not added when
    /// that registration fails.
    tResult Append(const dava::ant::iobject_ptr<ITriggerPipeItem>& pItem);

    /// ERR_EMPTY when the pipe holds no item.
    tResult GetFirstItem(dava::ant::iobject_ptr<const ITriggerPipeSource>& pItem) const override;
    /// Relinks from scratch; a failed link is returned, the earlier ones stay.
    tResult Open() override;
    tResult Close() override;
    tResult GetName(base::ant::IString&& strName) const override;

    ~cTriggerPipe() override;

private:
    std::vector<dava::ant::object_ptr<ITriggerPipeItem>> m_oItems;
    std::string m_strName;
    bool m_bOpen;
};

/// Logs "Runner connecting:  <source> -> <item>" at level Dump, with
/// @p strFile and @p nLine as its source.
tVoid log_runner_connecting(const INamedGraphObject& oSource,
                            const dava::ant::iobject_ptr<ITriggerPipeItem>& pSubRun,
                            const tChar* strFile, tInt nLine);
/// The same with the source named "unkonwn" when @p pSource is null.
tVoid log_runner_connecting(const INamedGraphObject* pSource,
                            const dava::ant::iobject_ptr<ITriggerPipeItem>& pSubRun,
                            const tChar* strFile, tInt nLine);

/// The loop check of a registration of @p pSubRun below @p oSource, for the
/// sources' RegisterSubItem: its failure annotated "RegisterSubItem", also
/// one that was thrown.
tResult check_sub_item_for_loop(const ITriggerPipeSource& oSource,
                                const dava::ant::iobject_ptr<ITriggerPipeItem>& pSubRun);

} // namespace detail

/// The sub-item operations of ITriggerPipeSource over T; registration logs
/// the link and refuses one that would close a loop.
template <typename T>
class trigger_pipe_source : public dava::catwo::object<ITriggerPipeSource, T>,
                            public detail::cTriggerPipeSourceImpl
{
public:
    trigger_pipe_source() = default;

    tResult RegisterSubItem(const dava::ant::iobject_ptr<ITriggerPipeItem>& pSubRun,
                            ITriggerPipeSource::tPriority ui32Prio) override
    {
        try
        {
            if constexpr (std::is_base_of<INamedGraphObject, T>::value)
            {
                const INamedGraphObject& oNamed = *this;
                detail::log_runner_connecting(oNamed, pSubRun, __FILE__, __LINE__);
            }
            else
            {
                // A source that is no named graph object by its type may still
                // answer as one.
                const tVoid* pvNamed = nullptr;
                const ITriggerPipeSource& oObject = *this;
                oObject.GetInterface(dava::ant::get_iid<INamedGraphObject>(), pvNamed);
                detail::log_runner_connecting(static_cast<const INamedGraphObject*>(pvNamed), pSubRun,
                                              __FILE__, __LINE__);
            }
        }
        catch (...)
        {
            return dava::kiwi::detail::current_exception_to_result(__FILE__, __LINE__,
                                                                   "RegisterSubItem");
        }
        const ITriggerPipeSource& oSource = *this;
        const tResult nResult = detail::check_sub_item_for_loop(oSource, pSubRun);
        if (nResult.IsFailed())
        {
            return nResult;
        }
        return detail::cTriggerPipeSourceImpl::RegisterSubItem(pSubRun, ui32Prio);
    }

    tResult UnregisterSubItem(const dava::ant::iobject_ptr<ITriggerPipeItem>& pSubRun) override
    {
        return detail::cTriggerPipeSourceImpl::UnregisterSubItem(pSubRun);
    }

    tResult ChangePriority(const dava::ant::iobject_ptr<ITriggerPipeItem>& pSubRun,
                           ITriggerPipeSource::tPriority ui32Prio) override
    {
        return detail::cTriggerPipeSourceImpl::ChangePriority(pSubRun, ui32Prio);
    }

    tResult GetSubItems(dava::ant::iobject_enum<const ITriggerPipeItem>& lstSubItems) const override
    {
        return detail::cTriggerPipeSourceImpl::GetSubItems(lstSubItems);
    }

    virtual ~trigger_pipe_source() = default;
};

/// Run of ITriggerPipeItem: the wrapped runnable, then the sub-items, with
/// the time in microseconds and whatever the runnable returned.
template <typename T>
class trigger_pipe_item : public dava::catwo::object<ITriggerPipeItem, trigger_pipe_source<T>>
{
public:
    trigger_pipe_item() { detail::cTriggerPipeSourceImpl::SetRunsOnlySubItems(true); }

    tResult Run(tTimeStamp tmTimeofActivation,
                base::ant::IRunnable::tActivationType ui32ActivationType, const tVoid* pvUserData,
                tSize nUserDataSize) override
    {
        // An item given no runnable (a pin) goes straight to its sub-items.
        if (m_pRunnable != detail::cTriggerPipeSourceImpl::m_pNothingToDoRunnable)
        {
            return RunOwnRunnable(tmTimeofActivation, ui32ActivationType, pvUserData, nUserDataSize);
        }
        return detail::cTriggerPipeSourceImpl::RunSubsOutOfLine(tmTimeofActivation, ui32ActivationType,
                                                                pvUserData, nUserDataSize);
    }

    /// @p oRunnable must outlive every run of this object.
    tVoid SetRunnable(base::ant::IRunnable& oRunnable)
    {
        m_pRunnable = &oRunnable;
        detail::cTriggerPipeSourceImpl::SetRunsOnlySubItems(m_pRunnable ==
                                                            detail::cTriggerPipeSourceImpl::m_pNothingToDoRunnable);
    }

    /// Renews the error handler under @p strFullName; the name is used for
    /// nothing else.
    tResult SetFullName(const tChar* strFullName)
    {
        m_pErrorHandler = base::elasto::create_error_handler(
            strFullName, "runner_pipe_error", base::elasto::IErrorHandling::tAction::Stop);
        return ERR_NOERROR;
    }

    virtual ~trigger_pipe_item() = default;

protected:
    base::ant::IRunnable* m_pRunnable = detail::cTriggerPipeSourceImpl::m_pNothingToDoRunnable;

    dava::ant::object_ptr<base::elasto::IErrorHandling::IErrorHandler> m_pErrorHandler;

private:
    /// The runnable, then the sub-items. Failures inside a trigger chain
    /// never reach the trigger: they go to the error handler. Apart, so that
    /// the runs of pins stay short.
    __attribute__((noinline)) tResult RunOwnRunnable(tTimeStamp tmTimeofActivation,
                                                     base::ant::IRunnable::tActivationType ui32ActivationType,
                                                     const tVoid* pvUserData, tSize nUserDataSize)
    {
        const tResult nResult = [&]() -> tResult {
            try
            {
                return m_pRunnable->Run(tmTimeofActivation, ui32ActivationType, pvUserData, nUserDataSize);
            }
            catch (...)
            {
                return dava::kiwi::detail::current_exception_to_result(__FILE__, __LINE__, "Run");
            }
        }();
        if (nResult.IsFailed() && m_pErrorHandler)
        {
            m_pErrorHandler->Handle(nResult);
        }
        return detail::cTriggerPipeSourceImpl::RunSubs(tmTimeofActivation, ui32ActivationType,
                                                       pvUserData, nUserDataSize);
    }
};

} // namespace ant
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_TRIGGERPIPE_H
