/*
 * Runs a set of registered sub-items whenever its owner triggers it, passing them a time in
 * nanoseconds that is either given by the caller or read from the runtime's reference clock. The
 * public methods forward to one implementation object, which holds the sub-items, the name and
 * parent, the clock and the error checker. Results of a run go to the error checker and not back
 * to the caller. That checker is labelled with the runner's full name, so it is created anew after
 * each successful change of name and each change of parent.
 */
#include <vexostreaming3/active_runner.h>

#include <vexostreaming3/named_graph_object.h>
#include <vexostreaming3/reference_clock_intf.h>
#include <vexostreaming3/triggerpipe_source_impl.h>

#include <vexobase/error_handler.h>
#include <vexobase/error_handling_intf.h>
#include <vexobase/runnable_intf.h>

#include <vexo_dava/exceptions.h>
#include <vexo_dava/interfaces/runtime_intf.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/plugin_entry.h>
#include <vexo_util/core/string.h>

#include <utility>

namespace vexo
{
namespace streaming
{
namespace lucky
{

class cActiveRunner::cImplementation
{
public:
    // Throws a tResult when the runtime, the lookup or the clock itself is lacking, so no
    // implementation object exists without a clock.
    cImplementation()
    {
        if (_runtime == nullptr)
        {
            throw tResult(ERR_NOT_INITIALIZED, "There is no runtime to provide the reference clock",
                          __LINE__, __FILE__, "cImplementation");
        }
        const tResult nResult = _runtime->GetObject(m_pClock);
        if (nResult.IsFailed())
        {
            // Adds this place to the failed result and keeps it apart from the case below, where
            // the lookup succeeds but yields an empty pointer.
            throw dava::kiwi::detail::annotate_result(nResult, __FILE__, __LINE__,
                                                      "cImplementation", "");
        }
        // Trigger() relies on the clock: never hold an empty one.
        if (!m_pClock)
        {
            throw tResult(ERR_NOT_FOUND, "The runtime provided no reference clock", __LINE__,
                          __FILE__, "cImplementation");
        }
    }

    // Reads the full name from the runner at the time of the call, so the new name or parent must
    // be stored before this runs.
    tVoid CreateErrorHandler(ant::INamedGraphObject& oRunner)
    {
        const vexo_util::cString strFullName = ant::get_named_graph_object_full_name(oRunner);
        m_oErrorChecker.Create(strFullName.GetPtr(), "runner_pipe_error",
                               base::elasto::IErrorHandling::tAction::Stop);
    }

    tVoid Trigger(base::flash::tNanoSeconds tmTime)
    {
        // Trigger returns nothing, so a failed run is visible only through the checker.
        m_oErrorChecker.Check(
            m_oSubItems.RunSubs(tmTime, base::ant::IRunnable::RUN_TRIGGER, nullptr, 0));
    }

    // With the clock at 5000000 ns, this is the same as Trigger(5000000).
    tVoid Trigger() { Trigger(m_pClock->GetStreamTimeNs()); }

    ant::detail::cTriggerPipeSourceImpl m_oSubItems;
    flash::cNamedGraphObject m_oName;
    dava::ant::object_ptr<services::giant::IReferenceClock> m_pClock;
    base::flash::cErrorChecker m_oErrorChecker;
};

// A tResult thrown while the implementation is built leaves this constructor as an exception;
// SetName and SetParent turn theirs into a return value.
cActiveRunner::cActiveRunner() : m_pImplementation(new cImplementation()) {}

// Defaulted here because cImplementation is a complete type only in this file.
cActiveRunner::~cActiveRunner() = default;

tResult cActiveRunner::GetName(base::ant::IString&& strName) const
{
    // A named rvalue reference is an lvalue, so std::move is needed to pass it on.
    return m_pImplementation->m_oName.GetName(std::move(strName));
}

tResult cActiveRunner::SetName(const tChar* strName)
{
    try
    {
        const tResult nResult = m_pImplementation->m_oName.SetName(strName);
        if (nResult.IsFailed())
        {
            // Returns before the checker is touched, so a refused name leaves the existing one in
            // place.
            return dava::kiwi::detail::annotate_result(nResult, __FILE__, __LINE__, "SetName", "");
        }
        m_pImplementation->CreateErrorHandler(*this);
    }
    catch (...)
    {
        // Creating the checker may throw; the exception becomes a result and does not reach the
        // caller.
        return dava::kiwi::detail::current_exception_to_result(__FILE__, __LINE__, "SetName");
    }
    return ERR_NOERROR;
}

tResult cActiveRunner::SetParent(const dava::ant::IObject* pParent)
{
    try
    {
        m_pImplementation->m_oName.SetParent(pParent);
        // The parent contributes to the full name, so the checker is rebuilt even though the
        // runner's own name is unchanged.
        m_pImplementation->CreateErrorHandler(*this);
    }
    catch (...)
    {
        return dava::kiwi::detail::current_exception_to_result(__FILE__, __LINE__, "SetParent");
    }
    return ERR_NOERROR;
}

tResult cActiveRunner::GetParent(const dava::ant::IObject*& pParent) const
{
    return m_pImplementation->m_oName.GetParent(pParent);
}

tResult cActiveRunner::RegisterSubItem(const dava::ant::iobject_ptr<ant::ITriggerPipeItem>& pSubRun,
                                       ant::ITriggerPipeSource::tPriority ui32Prio)
{
    return m_pImplementation->m_oSubItems.RegisterSubItem(pSubRun, ui32Prio);
}

tResult
cActiveRunner::UnregisterSubItem(const dava::ant::iobject_ptr<ant::ITriggerPipeItem>& pSubRun)
{
    return m_pImplementation->m_oSubItems.UnregisterSubItem(pSubRun);
}

tResult cActiveRunner::ChangePriority(const dava::ant::iobject_ptr<ant::ITriggerPipeItem>& pSubRun,
                                      ant::ITriggerPipeSource::tPriority ui32Prio)
{
    return m_pImplementation->m_oSubItems.ChangePriority(pSubRun, ui32Prio);
}

tResult
cActiveRunner::GetSubItems(dava::ant::iobject_enum<const ant::ITriggerPipeItem>& lstSubItems) const
{
    return m_pImplementation->m_oSubItems.GetSubItems(lstSubItems);
}

tVoid cActiveRunner::Trigger(base::flash::tNanoSeconds tmTime)
{
    m_pImplementation->Trigger(tmTime);
}

tVoid cActiveRunner::Trigger()
{
    m_pImplementation->Trigger();
}

} // namespace lucky
} // namespace streaming
} // namespace vexo
