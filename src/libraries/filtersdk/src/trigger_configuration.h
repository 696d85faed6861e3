// The trigger operations that the first filter version and the graph
// object share: data triggers made real as inner pipes of the object's own
// pin and runner, and every trigger recorded on a runner that carries a
// trigger configuration. T needs GetPins, FindPin, FindRunner and
// RegisterInnerPipe; annotations name @p strSource.
#ifndef VEXOFILTERSDK_SRC_TRIGGER_CONFIGURATION_H
#define VEXOFILTERSDK_SRC_TRIGGER_CONFIGURATION_H

#include <vexofiltersdk/trigger_configuration_intf.h>

#include <vexostreaming3/filterbase.h>
#include <vexostreaming3/pin_intf.h>
#include <vexostreaming3/runner_intf.h>
#include <vexostreaming3/triggerpipe_intf.h>

#include <vexo_dava/dava_cast.h>
#include <vexo_dava/exceptions.h>
#include <vexo_dava/object_list.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace filter
{
namespace detail
{

inline private_implementations::IInternalTriggerConfiguration*
trigger_configuration(streaming::ant::IRunner* pRunner)
{
    return pRunner != nullptr
               ? dava::ant::dava_cast<private_implementations::IInternalTriggerConfiguration*>(pRunner)
               : nullptr;
}

/// The runner of that exact name as IRunner.
template <typename T>
tResult find_runner(const T& oObject, const tChar* strName,
                    dava::ant::object_ptr<streaming::ant::IRunner>& pRunner)
{
    if (strName == nullptr)
    {
        return tResult(ERR_POINTER, "no runner name given", __LINE__, __FILE__, "FindRunner");
    }
    return oObject.FindRunner(strName, pRunner);
}

/// Finds the runner and hands its trigger configuration, if it has one, to
/// @p fnRecord; nothing else is made.
template <typename T, typename RECORD>
tResult record_trigger(const T& oObject, const tChar* strRunnerName, const tChar* strSource,
                       const tChar* strFunction, RECORD fnRecord)
{
    dava::ant::object_ptr<streaming::ant::IRunner> pRunner;
    const tResult oResult = find_runner(oObject, strRunnerName, pRunner);
    if (oResult.IsFailed())
    {
        return dava::kiwi::detail::annotate_result(oResult, strSource, __LINE__, strFunction, "");
    }
    private_implementations::IInternalTriggerConfiguration* const pConfiguration =
        trigger_configuration(pRunner.Get());
    if (pConfiguration != nullptr)
    {
        fnRecord(*pConfiguration);
    }
    return ERR_NOERROR;
}

/**
 * The pin (@p bIn: an input pin, the pipe pin → runner; else an output
 * pin, runner → pin) and the runner that were found make the pipe, so a
 * pin named like the runner cannot take the runner's place.
 */
template <typename T>
tResult configure_data_trigger(T& oObject, const tChar* strRunnerName, const tChar* strPinName,
                               bool bIn, const tChar* strSource)
{
    const tChar* const strFunction = bIn ? "ConfigureDataInTrigger" : "ConfigureDataOutTrigger";
    try
    {
        dava::ant::object_ptr<streaming::ant::ITriggerPipeItem> pPinItem;
        tResult oResult;
        if (bIn)
        {
            dava::ant::object_ptr<streaming::ant::IInPin> pPin;
            oResult = streaming::ant::find_pin(oObject, strPinName, pPin);
            pPinItem = pPin;
        }
        else
        {
            dava::ant::object_ptr<streaming::ant::IOutPin> pPin;
            oResult = streaming::ant::find_pin(oObject, strPinName, pPin);
            pPinItem = pPin;
        }
        if (oResult.IsFailed())
        {
            return dava::kiwi::detail::annotate_result(oResult, strSource, __LINE__, strFunction,
                                                       "");
        }
        dava::ant::object_ptr<streaming::ant::IRunner> pRunner;
        oResult = find_runner(oObject, strRunnerName, pRunner);
        if (oResult.IsFailed())
        {
            return dava::kiwi::detail::annotate_result(oResult, strSource, __LINE__, strFunction,
                                                       "");
        }
        const dava::ant::object_ptr<streaming::ant::ITriggerPipeItem> pRunnerItem(pRunner);
        dava::ant::object_enum<streaming::ant::ITriggerPipeItem> lstItems;
        lstItems.PushObject(bIn ? pPinItem : pRunnerItem);
        lstItems.PushObject(bIn ? pRunnerItem : pPinItem);
        oResult = streaming::ant::create_inner_pipe(oObject, lstItems);
        if (oResult.IsFailed())
        {
            return dava::kiwi::detail::annotate_result(oResult, strSource, __LINE__, strFunction,
                                                       "");
        }
        private_implementations::IInternalTriggerConfiguration* const pConfiguration =
            trigger_configuration(pRunner.Get());
        if (pConfiguration != nullptr)
        {
            if (bIn)
            {
                pConfiguration->AppendDataIn(strPinName);
            }
            else
            {
                pConfiguration->AppendDataOut(strPinName);
            }
        }
        return ERR_NOERROR;
    }
    catch (...)
    {
        return dava::kiwi::detail::current_exception_to_result(strSource, __LINE__, strFunction);
    }
}

} // namespace detail
} // namespace filter
} // namespace vexo

#endif // VEXOFILTERSDK_SRC_TRIGGER_CONFIGURATION_H
