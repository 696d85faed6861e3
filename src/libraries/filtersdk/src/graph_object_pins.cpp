/*
 * Turns readers and writers into named pins and gives each triggered input a runner named after
 * its pin. That runner either calls ProcessInput through RunDataIn, under the processing lock and
 * followed by a flush, or goes to a callback given by the caller. A data callback is wrapped into
 * a sample callback, which in turn runs inside a time callback that drains the reader. Pin and
 * runner are both registered before ConnectDataInRunner links them by name. The streamer's name
 * must be set beforehand, because the pin and runner names are read from it.
 */
#include <vexofiltersdk/graph_object.h>

#include "graph_object_implementation.h"

#include <vexofiltersdk/graph_object_views.h>

#include <vexostreaming3/graph_element_description.h>
#include <vexostreaming3/sample.h>
#include <vexostreaming3/samplebuffer_intf.h>

#include <vexobase/vexo_string.h>

#include <vexo_dava/exceptions.h>
#include <vexo_dava/object_ptr_locked.h>
#include <vexo_util/core/string.h>

#include <utility>

namespace vexo
{
namespace filter
{
namespace flash
{

namespace
{

// An input pin named speed gets the runner process_speed; the trigger setup finds the runner by
// exactly this text.
constexpr const tChar* s_strRunnerPrefix = "process_";

[[noreturn]] tVoid throw_annotated(const tResult& oResult, tInt32 nLine, const tChar* strFunction)
{
    throw dava::kiwi::detail::annotate_result(oResult, __FILE__, nLine, strFunction, "");
}

// Takes an untyped pointer so that readers and writers share one check, and the caller's line and
// function so that the error names the entry point. It has to run before the streamer is
// dereferenced.
tVoid check_streamer(const tVoid* pStreamer, tInt32 nLine, const tChar* strFunction)
{
    if (pStreamer == nullptr)
    {
        throw tResult(ERR_POINTER, "no reader or writer given", nLine, __FILE__, strFunction);
    }
}

std::string name_of(cGraphObject::ISampleStreamer& oStreamer)
{
    std::string strName;
    // The vexo_string adapter wraps the address of strName, so GetName writes straight into the
    // local string.
    oStreamer.GetName(base::ant::vexo_string<std::string>(&strName));
    return strName;
}

/// Every available sample of @p oReader to @p fnCallback, in queue order;
/// a failing callback ends the loop with its result.
tResult process_samples(cGraphObject::ISampleReader& oReader,
                        const cGraphObject::tSampleCallback& fnCallback)
{
    for (;;)
    {
        dava::ant::object_ptr<const cGraphObject::ISample> pSample;
        // Any failed read counts as the end of the queue, so a run on an empty reader succeeds
        // without a single callback.
        if (oReader.GetNextSample(pSample).IsFailed())
        {
            return ERR_NOERROR;
        }
        // The sample has already left the reader here. If the callback fails on the second of
        // three samples, the third stays queued for a later run.
        const tResult oResult = fnCallback(pSample);
        if (oResult.IsFailed())
        {
            return dava::kiwi::detail::annotate_result(oResult, __FILE__, __LINE__,
                                                       "process_samples", "");
        }
    }
}

} // namespace

tVoid cGraphObject::SetupStreamer(std::shared_ptr<ISampleStreamer> pStreamer, const tChar* strName,
                                  const dava::ant::iobject_ptr<const IStreamType>& pType)
{
    check_streamer(pStreamer.get(), __LINE__, "SetupStreamer");
    // This is the name that name_of reads back later, so it has to be final before the pin is
    // created.
    pStreamer->SetName(strName);
    const tResult oResult = pStreamer->SetType(pType);
    if (oResult.IsFailed())
    {
        throw_annotated(oResult, __LINE__, "SetupStreamer");
    }
}

tVoid cGraphObject::CreateInputPin(std::shared_ptr<ISampleReader> pReader, bool bDataInTriggered,
                                   bool bForwardTriggers)
{
    check_streamer(pReader.get(), __LINE__, "CreateInputPin");
    m_pImplementation->CreateInputPin(*this, *pReader);
    // An untriggered reader gets a pin but no runner, and bForwardTriggers then has no effect.
    if (!bDataInTriggered)
    {
        m_pImplementation->m_vecUntriggeredReaders.push_back(pReader);
    }
    else
    {
        const std::string strPinName = name_of(*pReader);
        const std::string strRunnerName = s_strRunnerPrefix + strPinName;
        // The runner holds the processing state, not this object: it may
        // be held elsewhere after this object is gone.
        const std::shared_ptr<tProcessingState> pProcessing = m_pImplementation->m_pProcessing;
        // Capturing pReader by shared pointer keeps the reader alive for as long as the runner
        // function exists.
        RegisterRunner(strRunnerName.c_str(),
                       [pProcessing, pReader](tNanoSeconds tmTime) -> tResult
                       {
                           // Held through ProcessInput and the flush, so the default runners of
                           // one object exclude each other across threads. The mutex is recursive,
                           // so a run that leads back into the same object on the same thread does
                           // not block itself.
                           const std::lock_guard<std::recursive_mutex> oLock(pProcessing->oLock);
                           if (pProcessing->pOwner == nullptr)
                           {
                               return ERR_NOERROR;
                           }
                           return pProcessing->pOwner->RunDataIn(tmTime, *pReader);
                       });
        ConnectDataInRunner(strRunnerName, strPinName, bForwardTriggers);
    }
    m_pImplementation->StoreStreamer(pReader);
}

tVoid cGraphObject::CreateInputPin(std::shared_ptr<ISampleReader> pReader, tTimeCallback fnCallback,
                                   bool bForwardTriggers)
{
    const std::string strPinName = PrepareCallbackInput(pReader);
    const std::string strRunnerName = s_strRunnerPrefix + strPinName;
    // The callback is registered as it is: no processing lock, owner check or writer flush is
    // added around it here.
    RegisterRunner(strRunnerName.c_str(), std::move(fnCallback));
    FinishCallbackInput(pReader, strRunnerName, strPinName, bForwardTriggers);
}

tVoid cGraphObject::CreateInputPin(std::shared_ptr<ISampleReader> pReader,
                                   tSampleCallback fnCallback, bool bForwardTriggers)
{
    const std::string strPinName = PrepareCallbackInput(pReader);
    const std::string strRunnerName = s_strRunnerPrefix + strPinName;
    // The trigger time is dropped, since the callback works on samples; one trigger drains
    // whatever the reader holds at that moment.
    RegisterRunner(strRunnerName.c_str(),
                   [pReader, fnCallback = std::move(fnCallback)](tNanoSeconds)
                   { return process_samples(*pReader, fnCallback); });
    FinishCallbackInput(pReader, strRunnerName, strPinName, bForwardTriggers);
}

tVoid cGraphObject::CreateInputPin(std::shared_ptr<ISampleReader> pReader, tDataCallback fnCallback,
                                   bool bForwardTriggers)
{
    // Delegates to the sample overload, which does the null check, the naming and the
    // registration, so none of that is repeated here.
    CreateInputPin(
        std::move(pReader),
        tSampleCallback(
            [fnCallback =
                 std::move(fnCallback)](const dava::ant::iobject_ptr<const ISample>& pSample)
            {
                dava::ant::object_ptr_shared_locked<const streaming::ant::ISampleBuffer> pBuffer;
                const tResult oLock = pSample->Lock(pBuffer);
                // A failed lock is returned like a failed callback and so ends the loop in
                // process_samples.
                if (oLock.IsFailed())
                {
                    return dava::kiwi::detail::annotate_result(oLock, __FILE__, __LINE__,
                                                               "CreateInputPin", "");
                }
                // The callback gets a raw pointer into the buffer held by pBuffer, which ends with
                // this lambda; data needed after the call has to be copied.
                return fnCallback(streaming::flash::get_sample_time(pSample), pBuffer->GetPtr(),
                                  pBuffer->GetSize());
            }),
        bForwardTriggers);
}

std::string cGraphObject::PrepareCallbackInput(const std::shared_ptr<ISampleReader>& pReader)
{
    // Reports CreateInputPin as the function because the callback overloads of that name are the
    // callers.
    check_streamer(pReader.get(), __LINE__, "CreateInputPin");
    return name_of(*pReader);
}

tVoid cGraphObject::FinishCallbackInput(const std::shared_ptr<ISampleReader>& pReader,
                                        const std::string& strRunnerName,
                                        const std::string& strPinName, bool bForwardTriggers)
{
    // The runner already exists at this point; with the pin added, both names that the trigger
    // refers to are registered.
    m_pImplementation->CreateInputPin(*this, *pReader);
    ConnectDataInRunner(strRunnerName, strPinName, bForwardTriggers);
    m_pImplementation->StoreStreamer(pReader);
}

tVoid cGraphObject::ConnectDataInRunner(const std::string& strRunnerName,
                                        const std::string& strPinName, bool bForwardTriggers)
{
    const tResult oResult = ConfigureDataInTrigger(strRunnerName.c_str(), strPinName.c_str());
    if (oResult.IsFailed())
    {
        throw_annotated(oResult, __LINE__, "CreateInputPin");
    }
    // The description is a configuration property, so it is written through the configuration view
    // of this object.
    cConfigurationHelper oView(*this);
    const vexo_util::cString strText = vexo_util::cString::Format(
        "Default runner port for the input pin '%s'", strPinName.c_str());
    streaming::hollow::set_description(oView, strRunnerName.c_str(), strText.GetPtr());
    // Forwarding covers the outputs created so far and, through the stored runner name, those
    // created afterwards, so pins can be created in either order.
    if (bForwardTriggers)
    {
        m_pImplementation->AddTriggerFunctionForOutputs(strRunnerName, *this);
    }
}

tVoid cGraphObject::CreateOutputPin(std::shared_ptr<ISampleWriter> pWriter)
{
    check_streamer(pWriter.get(), __LINE__, "CreateOutputPin");
    // The name is read in its own statement, before pWriter is moved from in the next one.
    const dava::ant::object_ptr<streaming::ant::IOutPin> pPin =
        m_pImplementation->CreateOutputPin(*this, name_of(*pWriter));
    m_pImplementation->ConnectWriter(*this, std::move(pWriter), pPin);
}

tResult cGraphObject::RunDataIn(tNanoSeconds tmTime, ISampleReader& oReader)
{
    tResult oResult;
    try
    {
        oResult = ProcessInput(tmTime, &oReader);
    }
    catch (...)
    {
        // Turns an exception from ProcessInput into a failed result, so that it takes the same
        // path as a returned error and does not leave the runner function.
        oResult = dava::kiwi::detail::current_exception_to_result(__FILE__, __LINE__, "RunDataIn");
    }
    if (oResult.IsFailed())
    {
        // The written samples wait in the writers for the next flush.
        return dava::kiwi::detail::annotate_result(oResult, __FILE__, __LINE__, "RunDataIn", "");
    }
    m_pImplementation->FlushWriters();
    return ERR_NOERROR;
}

} // namespace flash
} // namespace filter
} // namespace vexo
