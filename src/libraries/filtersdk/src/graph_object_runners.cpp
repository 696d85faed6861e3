/*
 * Registers runners on a graph object and records what triggers them: a timer, a thread or data on
 * a pin. The RegisterRunner overloads build a configurable runner through make_runner and end in
 * the one that takes a finished runner, which also sets its parent. CreateRunner adds the trigger
 * described by a hint and, on request, triggers to the outputs. Without a callback it installs a
 * function that calls RunProcess under the processing lock, which runs Process and flushes the
 * writers on success. The Configure methods address an already registered runner by name.
 */
#include <vexofiltersdk/graph_object.h>

#include "graph_object_implementation.h"
#include "trigger_configuration.h"

#include <vexofiltersdk/configurable_runner.h>
#include <vexofiltersdk/trigger_configuration_intf.h>

#include <vexostreaming3/filterbase.h>

#include <vexo_dava/dava_cast.h>
#include <vexo_dava/exceptions.h>
#include <vexo_dava/object_list.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <utility>

namespace vexo
{
namespace filter
{
namespace flash
{

namespace
{

typedef private_implementations::IInternalTriggerConfiguration IInternalTriggerConfiguration;

tResult annotated(const tResult& oResult, tInt32 nLine, const tChar* strFunction)
{
    return dava::kiwi::detail::annotate_result(oResult, __FILE__, nLine, strFunction, "");
}

using filter::detail::trigger_configuration;

/// A new configurable runner named @p strName over @p oCallback.
template <typename CALLBACK>
tResult make_runner(const tChar* strName, CALLBACK&& oCallback,
                    dava::ant::object_ptr<cGraphObject::IRunner>& pRunner)
{
    // A null name is refused here, before the runner is constructed with it.
    if (strName == nullptr)
    {
        return tResult(ERR_POINTER, "no runner name given", __LINE__, __FILE__, "RegisterRunner");
    }
    // Forwarding keeps the kind of argument: the callback overload moves its function in, while
    // the runnable overloads pass a reference to the caller's object.
    pRunner = dava::ant::make_object_ptr<private_implementations::cConfigurableRunner>(
        strName, std::forward<CALLBACK>(oCallback));
    if (!pRunner)
    {
        return tResult(ERR_MEMORY, "unable to create the runner", __LINE__, __FILE__,
                       "RegisterRunner");
    }
    return ERR_NOERROR;
}

} // namespace

tResult cGraphObject::RegisterRunner(const dava::ant::iobject_ptr<IRunner>& pRunner)
{
    // The base class is named explicitly; an unqualified call would end up in this same overload
    // again.
    const tResult oResult = cRuntimeBehaviour::RegisterRunner(pRunner);
    if (oResult.IsFailed())
    {
        return annotated(oResult, __LINE__, "RegisterRunner");
    }
    // Set only after registration succeeded, so a refused runner keeps the parent it had.
    pRunner->SetParent(m_pImplementation->AsParent());
    return ERR_NOERROR;
}

tResult cGraphObject::RegisterRunner(const tChar* strName, base::ant::IRunnable& oRunnable)
{
    dava::ant::object_ptr<IRunner> pRunner;
    const tResult oResult = make_runner(strName, oRunnable, pRunner);
    // When make_runner failed, pRunner may be empty, so registration is skipped and the first
    // error returned.
    return oResult.IsFailed() ? oResult : RegisterRunner(pRunner);
}

tResult cGraphObject::RegisterRunner(const tChar* strName, base::flash::IRunnable& oRunnable)
{
    dava::ant::object_ptr<IRunner> pRunner;
    const tResult oResult = make_runner(strName, oRunnable, pRunner);
    return oResult.IsFailed() ? oResult : RegisterRunner(pRunner);
}

dava::ant::object_ptr<cGraphObject::IRunner> cGraphObject::RegisterRunner(const tChar* strName,
                                                                          tTimeCallback fnCallback)
{
    dava::ant::object_ptr<IRunner> pRunner;
    tResult oResult = make_runner(strName, std::move(fnCallback), pRunner);
    // Creation and registration share one error exit: oResult holds whichever failed first, and
    // the throw below covers both.
    if (oResult.IsOk())
    {
        oResult = RegisterRunner(pRunner);
    }
    if (oResult.IsFailed())
    {
        throw annotated(oResult, __LINE__, "RegisterRunner");
    }
    return pRunner;
}

cGraphObject::IRunner* cGraphObject::CreateRunner(const tChar* strName, const cTriggerHint& oHint,
                                                  bool bForwardTriggers)
{
    // Filled once the runner exists; read by its runs only.
    const std::shared_ptr<IRunner*> pCell = std::make_shared<IRunner*>(nullptr);
    const std::shared_ptr<tProcessingState> pProcessing = m_pImplementation->m_pProcessing;
    // The function needs the runner's address, but the runner is built from the function. The
    // shared cell breaks this circle: the lambda takes the cell now and the address is put in
    // afterwards. The cell holds a raw pointer because an owning one would make the runner keep
    // itself alive.
    IRunner* const pRunner = CreateRunner(
        strName,
        [pProcessing, pCell](tNanoSeconds tmTime) -> tResult
        {
            // The same lock as in the default input runners, so Process and ProcessInput do not
            // overlap between threads when called from these functions.
            const std::lock_guard<std::recursive_mutex> oLock(pProcessing->oLock);
            if (pProcessing->pOwner == nullptr)
            {
                return ERR_NOERROR;
            }
            return pProcessing->pOwner->RunProcess(tmTime, *pCell);
        },
        oHint, bForwardTriggers);
    *pCell = pRunner;
    return pRunner;
}

cGraphObject::IRunner* cGraphObject::CreateRunner(const tChar* strName, tTimeCallback fnCallback,
                                                  const cTriggerHint& oHint, bool bForwardTriggers)
{
    const dava::ant::object_ptr<IRunner> pRunner = RegisterRunner(strName, std::move(fnCallback));
    IInternalTriggerConfiguration* const pConfiguration = trigger_configuration(pRunner.Get());
    // Without an internal trigger configuration the hint is skipped. A hint of none of the three
    // types below records nothing either, and the runner is still registered and returned.
    if (pConfiguration != nullptr)
    {
        if (const auto* pTimer = dynamic_cast<const cTimerTriggerHint*>(&oHint))
        {
            // Integer division truncates toward zero: 1999 ns give 1 us.
            pConfiguration->AddTimerConfig(pTimer->GetInterval().nCount / 1000);
        }
        else if (const auto* pThread = dynamic_cast<const cThreadTriggerHint*>(&oHint))
        {
            pConfiguration->AddThreadConfig(pThread->GetCyclic());
        }
        else if (const auto* pData = dynamic_cast<const cDataTriggerHint*>(&oHint))
        {
            // Unlike the timer and thread cases this one also involves a pin, so it goes through
            // the lookup by name and can fail.
            const tResult oResult = ConfigureDataInTrigger(strName, pData->GetInputName());
            if (oResult.IsFailed())
            {
                throw annotated(oResult, __LINE__, "CreateRunner");
            }
        }
    }
    // Independent of the hint: with outputs a and b the runner gets two triggers now, and an
    // output c created later adds a third.
    if (bForwardTriggers)
    {
        m_pImplementation->AddTriggerFunctionForOutputs(strName, *this);
    }
    // The caller gets a borrowed pointer; the local share ends on return, so the pointer is good
    // only while the runner is held elsewhere, as by its registration.
    return pRunner.Get();
}

// The counterpart of RunDataIn for runners without an input. Exceptions from Process become
// results, and a failure returns before the flush, so samples already written stay in the writers.
tResult cGraphObject::RunProcess(tNanoSeconds tmTime, IRunner* pRunner)
{
    tResult oResult;
    try
    {
        oResult = Process(tmTime, pRunner);
    }
    catch (...)
    {
        oResult = dava::kiwi::detail::current_exception_to_result(__FILE__, __LINE__, "RunProcess");
    }
    if (oResult.IsFailed())
    {
        return annotated(oResult, __LINE__, "RunProcess");
    }
    m_pImplementation->FlushWriters();
    return ERR_NOERROR;
}

tResult cGraphObject::ConfigureDataInTrigger(const tChar* strRunnerName,
                                             const tChar* strInputPinName)
{
    return ConfigureDataTrigger(strRunnerName, strInputPinName, true);
}

tResult cGraphObject::ConfigureDataOutTrigger(const tChar* strRunnerName,
                                              const tChar* strOutputPinName)
{
    return ConfigureDataTrigger(strRunnerName, strOutputPinName, false);
}

// Common path of both directions; bIn is true for a trigger from an input pin and false for one to
// an output pin.
tResult cGraphObject::ConfigureDataTrigger(const tChar* strRunnerName, const tChar* strPinName,
                                           bool bIn)
{
    return filter::detail::configure_data_trigger(*this, strRunnerName, strPinName, bIn, __FILE__);
}

tResult cGraphObject::ConfigureTimerTrigger(const tChar* strRunnerName, tInt64 nPeriodUs)
{
    // The period is passed on unchanged in microseconds, so 10 ms is 10000 here, whereas a
    // cTimerTriggerHint interval is divided by 1000 first.
    return filter::detail::record_trigger(*this, strRunnerName, __FILE__, "ConfigureTimerTrigger",
                          [nPeriodUs](IInternalTriggerConfiguration& oConfiguration)
                          { oConfiguration.AddTimerConfig(nPeriodUs); });
}

tResult cGraphObject::ConfigureThreadTrigger(const tChar* strRunnerName, bool bCyclic)
{
    return filter::detail::record_trigger(*this, strRunnerName, __FILE__, "ConfigureThreadTrigger",
                          [bCyclic](IInternalTriggerConfiguration& oConfiguration)
                          { oConfiguration.AddThreadConfig(bCyclic); });
}

} // namespace flash
} // namespace filter
} // namespace vexo
