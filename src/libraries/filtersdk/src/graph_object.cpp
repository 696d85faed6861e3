/*
 * Supplies the default behaviour of a graph object: passing samples to processing code, answering
 * requests for dynamic pins and binding objects, and detaching on destruction. Samples run down a
 * chain of overloads: Process visits the untriggered readers, ProcessInput fetches their samples
 * one by one, the next overload locks the buffer, and the last one gets time, pointer and size. A
 * derived class overrides the link that suits it; if none is overridden, the last one reports
 * that. Requests go to a RequestDynamic hook, which refuses by default, and then look up by name
 * what the hook has created.
 */
#include <vexofiltersdk/graph_object.h>

#include "graph_object_implementation.h"

#include <vexofiltersdk/graph_object_views.h>

#include <vexostreaming3/filterbase.h>
#include <vexostreaming3/graph_element_description.h>
#include <vexostreaming3/sample.h>
#include <vexostreaming3/samplebuffer_intf.h>
#include <vexostreaming3/streamtype.h>

#include <vexobase/vexo_string.h>

#include <vexo_dava/exceptions.h>
#include <vexo_dava/object_list.h>
#include <vexo_dava/object_ptr_locked.h>
#include <vexo_dava/interfaces/runtime_intf.h>
#include <vexo_dava/plugin_entry.h>

#include <utility>

namespace vexo
{
namespace filter
{
namespace flash
{

namespace
{

// The line is passed in because __LINE__ has to be expanded at the failing call; taken here it
// would be the same for all callers.
tResult annotated(const tResult& oResult, tInt32 nLine, const tChar* strFunction)
{
    return dava::kiwi::detail::annotate_result(oResult, __FILE__, nLine, strFunction, "");
}

// Only for use inside a catch block, where there is a current exception to turn into a result.
tResult caught(tInt32 nLine, const tChar* strFunction)
{
    return dava::kiwi::detail::current_exception_to_result(__FILE__, static_cast<tSize>(nLine),
                                                           strFunction);
}

/// @p strFormat with the full name in place of its one "%s".
tResult refusal(const tResult& oCode, const std::string& strFullName, const tChar* strFormat,
                tInt32 nLine, const tChar* strFunction)
{
    const vexo_util::cString strText = vexo_util::cString::Format(strFormat, strFullName.c_str());
    return tResult(oCode, strText.GetPtr(), nLine, __FILE__, strFunction);
}

/// The first of the registered binding objects named exactly @p strName,
/// else the first that the name matches as a pattern.
tResult find_binding_object(streaming::ant::cInterfaceBinding& oBinding, const tChar* strName,
                            dava::ant::iobject_ptr<dava::ant::IObject>& pObject)
{
    // A null name skips the exact search and is left to FindBindingObject.
    if (strName != nullptr)
    {
        dava::ant::object_enum<streaming::ant::IBindingObject> lstObjects;
        oBinding.GetBindingObjects(lstObjects);
        // Read as a pattern, a name may also match a different object registered earlier, so the
        // object bearing exactly this name has to be looked for first.
        const dava::ant::object_ptr<streaming::ant::IBindingObject> pExact =
            streaming::ant::detail::find_named_exactly(lstObjects, strName);
        if (pExact)
        {
            return pObject.Reset(pExact);
        }
    }
    return oBinding.FindBindingObject(strName, pObject);
}

} // namespace

cGraphObject::cTriggerHint::~cTriggerHint() = default;

cGraphObject::cTimerTriggerHint::cTimerTriggerHint(tNanoSeconds tmInterval)
    : m_tmInterval(tmInterval)
{
}

cGraphObject::tNanoSeconds cGraphObject::cTimerTriggerHint::GetInterval() const
{
    return m_tmInterval;
}

cGraphObject::cThreadTriggerHint::cThreadTriggerHint(bool bCyclic) : m_bCyclic(bCyclic) {}

bool cGraphObject::cThreadTriggerHint::GetCyclic() const
{
    return m_bCyclic;
}

// Keeps a copy of the name, with an empty string for null, so the caller's text need not outlive
// the hint.
cGraphObject::cDataTriggerHint::cDataTriggerHint(const tChar* strInputName)
    : m_strInputName(strInputName != nullptr ? strInputName : "")
{
}

// The pointer belongs to the hint and is valid only as long as the hint exists.
const tChar* cGraphObject::cDataTriggerHint::GetInputName() const
{
    return m_strInputName.c_str();
}

cGraphObject::cGraphObject() : m_pImplementation(new cImplementation(*this))
{
    // The object can also be made without a runtime. The clock is empty then too, so code using it
    // has to check.
    if (_runtime != nullptr)
    {
        // Without a clock service it stays empty.
        _runtime->GetObject(m_pReferenceClock);
    }
}

cGraphObject::~cGraphObject()
{
    // No pin triggers a runner of ours from now on.
    ReleaseTriggerPipes();

    // Pins and runners held elsewhere would build their full names through
    // the implementation, their parent, after it is gone.
    dava::ant::object_enum<streaming::ant::IPin> lstPins;
    // The enumeration is filled first and walked afterwards, so the loop works on a list of its
    // own while the pins lose their parent.
    GetPins(lstPins);
    for (const auto& pPin : lstPins)
    {
        pPin->SetParent(nullptr);
    }
    dava::ant::object_enum<IRunner> lstRunners;
    GetRunners(lstRunners);
    for (const auto& pRunner : lstRunners)
    {
        pRunner->SetParent(nullptr);
    }

    // Has to happen in the destructor body, while the implementation that holds the lock and the
    // owner pointer still exists.
    EndProcessing();
}

tVoid cGraphObject::EndProcessing()
{
    // Waits for a default processing step running on another thread.
    const std::lock_guard<std::recursive_mutex> oLock(m_pImplementation->m_pProcessing->oLock);
    // Cleared under the lock, so code that reads the owner while holding the same lock sees either
    // an object that is still there or null. A second call merely sets null again.
    m_pImplementation->m_pProcessing->pOwner = nullptr;
}

// Serves the readers in the order of the list. The result of ProcessInput is not passed on, so a
// failure at one reader does not keep the next from its turn.
tResult cGraphObject::Process(tNanoSeconds tmTime, IRunner*)
{
    for (const std::shared_ptr<ISampleReader>& pReader : m_pImplementation->m_vecUntriggeredReaders)
    {
        ProcessInput(tmTime, pReader.get());
    }
    return ERR_NOERROR;
}

// Fetches until GetNextSample fails, which counts as the normal end and gives success. A failure
// in processing ends the loop at once: if the second of three waiting samples fails, its error is
// returned and the third is not fetched in this call. The trigger time is not used, as each sample
// goes on with its own.
tResult cGraphObject::ProcessInput(tNanoSeconds, ISampleReader* pReader)
{
    if (pReader == nullptr)
    {
        return tResult(ERR_POINTER, "no reader given", __LINE__, __FILE__, "ProcessInput");
    }
    for (;;)
    {
        // Declared inside the loop, so the reference to one sample is dropped before the next is
        // fetched.
        dava::ant::object_ptr<const ISample> pSample;
        if (pReader->GetNextSample(pSample).IsFailed())
        {
            return ERR_NOERROR;
        }
        const tResult oResult = ProcessInput(pReader, pSample);
        if (oResult.IsFailed())
        {
            return annotated(oResult, __LINE__, "ProcessInput");
        }
    }
}

// Turns a sample into plain memory for the last overload. An override of this one gets the sample
// unlocked and has to lock the buffer itself.
tResult cGraphObject::ProcessInput(ISampleReader* pReader,
                                   const dava::ant::iobject_ptr<const ISample>& pSample)
{
    if (pSample.Get() == nullptr)
    {
        return tResult(ERR_POINTER, "no sample given", __LINE__, __FILE__, "ProcessInput");
    }
    dava::ant::object_ptr_shared_locked<const streaming::ant::ISampleBuffer> pBuffer;
    const tResult oLock = pSample->Lock(pBuffer);
    if (oLock.IsFailed())
    {
        return annotated(oLock, __LINE__, "ProcessInput");
    }
    // The buffer stays locked until the called overload has returned. The pointer is good only for
    // that long, so an override that needs the data later has to copy it.
    return ProcessInput(pReader, streaming::flash::get_sample_time(pSample), pBuffer->GetPtr(),
                        pBuffer->GetSize());
}

// Reached when no override further up took the sample. Because it fails, the fetching loop stops
// at the first sample.
tResult cGraphObject::ProcessInput(ISampleReader*, tNanoSeconds, const tVoid*, tSize)
{
    return refusal(ERR_NOT_IMPL, GetFullName(),
                   "%s: No Process()/ProcessInput() method has been overridden. Either implement "
                   "one of these, or disable data-in trigger in your CreateInputPin() calls.",
                   __LINE__, "ProcessInput");
}

// Decides whether a reader can go on with a new stream type, by comparing it with the type the
// reader has now.
tResult cGraphObject::AcceptType(ISampleReader* pReader,
                                 const dava::ant::iobject_ptr<const IStreamType>& pType)
{
    if (pReader == nullptr)
    {
        return tResult(ERR_POINTER, "no reader given", __LINE__, __FILE__, "AcceptType");
    }
    dava::ant::object_ptr<const IStreamType> pCurrent;
    // A reader that cannot name a current type has nothing to compare with, so the new type is
    // accepted.
    if (pReader->GetType(pCurrent).IsFailed())
    {
        return ERR_NOERROR;
    }
    const tResult oResult = streaming::flash::is_compatible(pType, pCurrent);
    if (oResult.IsFailed())
    {
        return annotated(oResult, __LINE__, "AcceptType");
    }
    return ERR_NOERROR;
}

// An override must create the pin under exactly the name it is given, because RequestPin looks it
// up by that name afterwards.
tResult cGraphObject::RequestDynamicInputPin(const tChar*,
                                             const dava::ant::iobject_ptr<const IStreamType>&)
{
    return refusal(ERR_NOT_SUPPORTED, GetFullName(), "%s does not support dynamic input pins.",
                   __LINE__, "RequestDynamicInputPin");
}

tResult cGraphObject::RequestDynamicOutputPin(const tChar*,
                                              const dava::ant::iobject_ptr<const IStreamType>&)
{
    return refusal(ERR_NOT_SUPPORTED, GetFullName(), "%s does not support dynamic output pins.",
                   __LINE__, "RequestDynamicOutputPin");
}

// As with pins, an override has to register the client under the requested name, or
// RequestBindingObject will not find what it made.
tResult cGraphObject::RequestDynamicInterfaceClient(
    const tChar*, const dava::ant::iobject_ptr<const streaming::ant::IBindingType>&)
{
    return refusal(ERR_NOT_SUPPORTED, GetFullName(),
                   "%s does not support dynamic interface binding clients.", __LINE__,
                   "RequestDynamicInterfaceClient");
}

tResult cGraphObject::RequestDynamicInterfaceServer(
    const tChar*, const dava::ant::iobject_ptr<const streaming::ant::IBindingType>&)
{
    return refusal(ERR_NOT_SUPPORTED, GetFullName(),
                   "%s does not support dynamic interface binding servers.", __LINE__,
                   "RequestDynamicInterfaceServer");
}

namespace
{

/// The request, then the pin of that name as the wanted pin interface.
template <typename PIN, typename REQUEST>
tResult request_pin(cGraphObject& oGraphObject, REQUEST fnRequest, const tChar* strName,
                    const dava::ant::iobject_ptr<const streaming::ant::IStreamType>& pType,
                    dava::ant::iobject_ptr<PIN>& pPin, const tChar* strFunction)
{
    try
    {
        // The helper replaces an empty type pointer with a new anonymous type, so the hook gets a
        // type in either case.
        tResult oResult = fnRequest(strName, cStreamTypeHelper(pType).GetStreamType());
        if (oResult.IsFailed())
        {
            return annotated(oResult, __LINE__, strFunction);
        }
        // The search fills a local pointer, and the caller's pointer is set only after both steps
        // have succeeded.
        dava::ant::object_ptr<PIN> pFound;
        oResult = streaming::ant::find_pin(oGraphObject, strName, pFound);
        if (oResult.IsFailed())
        {
            return annotated(oResult, __LINE__, strFunction);
        }
        return pPin.Reset(pFound);
    }
    catch (...)
    {
        return caught(__LINE__, strFunction);
    }
}

// Takes the same two steps as request_pin, with two differences: the binding type is handed on as
// it came, so an empty one reaches the hook as empty, and the lookup prefers an exact name over a
// pattern match.
template <typename OBJECT, typename REQUEST>
tResult
request_binding_object(cGraphObject& oGraphObject, REQUEST fnRequest, const tChar* strName,
                       const dava::ant::iobject_ptr<const streaming::ant::IBindingType>& pType,
                       dava::ant::iobject_ptr<OBJECT>& pObject)
{
    try
    {
        tResult oResult = fnRequest(strName, pType);
        if (oResult.IsFailed())
        {
            return annotated(oResult, __LINE__, "RequestBindingObject");
        }
        dava::ant::object_ptr<OBJECT> pFound;
        oResult = find_binding_object(oGraphObject, strName, pFound);
        if (oResult.IsFailed())
        {
            return annotated(oResult, __LINE__, "RequestBindingObject");
        }
        return pObject.Reset(pFound);
    }
    catch (...)
    {
        return caught(__LINE__, "RequestBindingObject");
    }
}

} // namespace

// The kind of pointer the caller passes selects the direction: IInPin leads to the input hook, the
// IOutPin overload below to the output hook.
tResult cGraphObject::RequestPin(const tChar* strName,
                                 const dava::ant::iobject_ptr<const IStreamType>& pType,
                                 dava::ant::iobject_ptr<streaming::ant::IInPin>& pPin)
{
    return request_pin(
        *this,
        [this](const tChar* strPinName, const dava::ant::object_ptr<const IStreamType>& pPinType)
        { return RequestDynamicInputPin(strPinName, pPinType); },
        strName, pType, pPin, "RequestPin");
}

tResult cGraphObject::RequestPin(const tChar* strName,
                                 const dava::ant::iobject_ptr<const IStreamType>& pType,
                                 dava::ant::iobject_ptr<streaming::ant::IOutPin>& pPin)
{
    return request_pin(
        *this,
        [this](const tChar* strPinName, const dava::ant::object_ptr<const IStreamType>& pPinType)
        { return RequestDynamicOutputPin(strPinName, pPinType); },
        strName, pType, pPin, "RequestPin");
}

// Here too the pointer type selects the hook: IBindingClient asks for a client, IBindingServer in
// the next overload for a server.
tResult cGraphObject::RequestBindingObject(
    const tChar* strName, const dava::ant::iobject_ptr<const streaming::ant::IBindingType>& pType,
    dava::ant::iobject_ptr<streaming::ant::IBindingClient>& pObject)
{
    return request_binding_object(
        *this,
        [this](const tChar* strObjectName,
               const dava::ant::iobject_ptr<const streaming::ant::IBindingType>& pObjectType)
        { return RequestDynamicInterfaceClient(strObjectName, pObjectType); },
        strName, pType, pObject);
}

tResult cGraphObject::RequestBindingObject(
    const tChar* strName, const dava::ant::iobject_ptr<const streaming::ant::IBindingType>& pType,
    dava::ant::iobject_ptr<streaming::ant::IBindingServer>& pObject)
{
    return request_binding_object(
        *this,
        [this](const tChar* strObjectName,
               const dava::ant::iobject_ptr<const streaming::ant::IBindingType>& pObjectType)
        { return RequestDynamicInterfaceServer(strObjectName, pObjectType); },
        strName, pType, pObject);
}

tVoid cGraphObject::RegisterPropertyVariable(const tChar* strName,
                                             base::ant::cPropertyVariable& oVariable)
{
    // The class name in front is needed: without it this method would call itself. The base
    // method's failed result is thrown here, since this one returns nothing.
    const tResult oResult = cConfiguration::RegisterPropertyVariable(strName, oVariable);
    if (oResult.IsFailed())
    {
        throw annotated(oResult, __LINE__, "RegisterPropertyVariable");
    }
}

tVoid cGraphObject::SetDescription(const tChar* strText)
{
    cConfigurationHelper oView(*this);
    streaming::giant::set_description(oView, strText);
}

tVoid cGraphObject::SetEditor(const tChar* strName, const tChar* strUrl)
{
    cConfigurationHelper oView(*this);
    streaming::giant::set_editor(oView, strName, strUrl);
}

// The lock that EndProcessing waits for. It is recursive, so a thread already holding it can take
// it again. The reference must not be used after the graph object is gone.
std::recursive_mutex& cGraphObject::GetProcessingLock()
{
    return m_pImplementation->m_pProcessing->oLock;
}

std::string cGraphObject::GetFullName() const
{
    // The text is copied into the returned std::string before the temporary that GetPtr points
    // into is destroyed. The name is built from the implementation, so this works only while that
    // exists.
    return streaming::ant::get_named_graph_object_full_name(*m_pImplementation).GetPtr();
}

} // namespace flash
} // namespace filter
} // namespace vexo
