// The definitions of the streaming service templates, instantiated once for
// the sink and once for the source in their own units, whose file names
// their errors carry (NAMES::s_strUnit).
#ifndef VEXOSTREAMING3_SRC_STREAMING_SERVICE_SAMPLE_STREAMING_SERVICE_IMPL_H
#define VEXOSTREAMING3_SRC_STREAMING_SERVICE_SAMPLE_STREAMING_SERVICE_IMPL_H

#include <vexostreaming3/sample_streaming_service.h>

#include <vexobase/vexo_string.h>

#include <vexo_dava/exceptions.h>
#include <vexo_dava/object_list.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_util/core/string.h>

namespace vexo
{
namespace streaming
{
namespace ant
{
namespace detail
{

template <typename SERVICE, typename DIRECTION, typename NAMES>
sample_streaming_service<SERVICE, DIRECTION, NAMES>::sample_streaming_service() = default;

template <typename SERVICE, typename DIRECTION, typename NAMES>
sample_streaming_service<SERVICE, DIRECTION, NAMES>::sample_streaming_service(const tChar* strName)
{
    this->SetName(strName);
}

template <typename SERVICE, typename DIRECTION, typename NAMES>
sample_streaming_service<SERVICE, DIRECTION, NAMES>::~sample_streaming_service()
{
    // Covers a service that is destroyed without a call to Destruct. Pins hold this object as
    // their parent, so the link has to be cut before it is gone.
    ReleaseOwnPins();
}

// Only passes the state on as a level. Pins are not touched here; they are activated in
// StartStreaming and deactivated in StopStreaming.
template <typename SERVICE, typename DIRECTION, typename NAMES>
tResult sample_streaming_service<SERVICE, DIRECTION, NAMES>::SetState(tStreamingState eState)
{
    return SetLevel(eState);
}

template <typename SERVICE, typename DIRECTION, typename NAMES>
typename sample_streaming_service<SERVICE, DIRECTION, NAMES>::tStreamingState
sample_streaming_service<SERVICE, DIRECTION, NAMES>::GetState()
{
    return GetLevel();
}

namespace
{

/// Clears the parent of every object of @p lstObjects; the results are of no concern.
template <typename OBJECTS>
tVoid clear_parents(OBJECTS& lstObjects)
{
    for (const auto& pObject : lstObjects)
    {
        // The const reference performs the conversion to INamedGraphObject and accepts whatever
        // constness Get yields. The cast afterwards only removes const, which SetParent needs.
        // Each entry is dereferenced unchecked, so the list must hold no null.
        const INamedGraphObject& oNamed = *pObject.Get();
        const_cast<INamedGraphObject&>(oNamed).SetParent(nullptr);
    }
}

/// The refusal of a pin request, the same for input and output pins.
template <typename SERVICE_OBJECT>
tResult refuse_dynamic_pin(const SERVICE_OBJECT& oService, const tChar* strName,
                           const tChar* strKind, const tChar* strUnit)
{
    try
    {
        // The service's own name goes into the message, so that a log with several services shows
        // which one refused. Building the strings may throw, and the handler below turns that into
        // a result as well.
        vexo_util::cString strOwnName;
        oService.GetName(base::ant::vexo_string<vexo_util::cString>(&strOwnName));
        // A null pin name is printed as an empty one, because passing null for %s is undefined.
        const vexo_util::cString strMessage = vexo_util::cString::Format(
            "Pin with name '%s' could not be found, %s '%s' does not support dynamic pins",
            strName != nullptr ? strName : "", strKind, strOwnName.GetPtr());
        return tResult(ERR_NOT_SUPPORTED, strMessage.GetPtr(), __LINE__, strUnit, "RequestPin");
    }
    catch (...)
    {
        return dava::kiwi::detail::current_exception_to_result(strUnit, __LINE__, "RequestPin");
    }
}

} // namespace

// Always refuses: pins have to be registered beforehand through RegisterPin. The stream type is
// ignored and the pin pointer of the caller is left as it was.
template <typename SERVICE, typename DIRECTION, typename NAMES>
tResult sample_streaming_service<SERVICE, DIRECTION, NAMES>::RequestPin(
    const tChar* strName, const dava::ant::iobject_ptr<const IStreamType>&,
    dava::ant::iobject_ptr<IInPin>&)
{
    return refuse_dynamic_pin(*this, strName, NAMES::s_strKind, NAMES::s_strUnit);
}

// The overload for output pins, told apart from the one above only by the type of the last
// argument.
template <typename SERVICE, typename DIRECTION, typename NAMES>
tResult sample_streaming_service<SERVICE, DIRECTION, NAMES>::RequestPin(
    const tChar* strName, const dava::ant::iobject_ptr<const IStreamType>&,
    dava::ant::iobject_ptr<IOutPin>&)
{
    return refuse_dynamic_pin(*this, strName, NAMES::s_strKind, NAMES::s_strUnit);
}

template <typename SERVICE, typename DIRECTION, typename NAMES>
tResult sample_streaming_service<SERVICE, DIRECTION, NAMES>::RegisterPin(
    const dava::ant::iobject_ptr<IPin>& pPin)
{
    try
    {
        // The registry decides first. A pin it refuses never gets this service as its parent,
        // which matters because ReleaseOwnPins reaches only the pins that the registry lists.
        const tResult nResult = cDataBinding::RegisterPin(pPin);
        if (nResult.IsFailed())
        {
            return dava::kiwi::detail::annotate_result(nResult, NAMES::s_strUnit, __LINE__,
                                                       "RegisterPin", "");
        }
        // IPin reaches INamedGraphObject once; its result is of no concern here.
        const INamedGraphObject& oNamedPin = *pPin.Get();
        // The parent is handed over as a plain pointer to this service. ReleaseOwnPins is the
        // counterpart that resets it, so each way of giving up the pins has to go through there.
        const_cast<INamedGraphObject&>(oNamedPin).SetParent(SelfObject());
    }
    catch (...)
    {
        return dava::kiwi::detail::current_exception_to_result(NAMES::s_strUnit, __LINE__,
                                                               "RegisterPin");
    }
    return ERR_NOERROR;
}

template <typename SERVICE, typename DIRECTION, typename NAMES>
tResult sample_streaming_service<SERVICE, DIRECTION, NAMES>::Destruct()
{
    // The same release as in the destructor, available while the object still lives. It reports
    // success in every case.
    ReleaseOwnPins();
    return ERR_NOERROR;
}

template <typename SERVICE, typename DIRECTION, typename NAMES>
tVoid sample_streaming_service<SERVICE, DIRECTION, NAMES>::ReleaseOwnPins()
{
    // A pin held elsewhere would build its full name through this service
    // after it is gone.
    dava::ant::object_enum<IPin> lstPins;
    // The order matters: the pins are listed and their parents cleared while the registry still
    // knows them. After ReleasePins there would be no list left to walk.
    cDataBinding::GetPins(lstPins);
    clear_parents(lstPins);
    cDataBinding::ReleasePins();
}

template <typename SERVICE, typename DIRECTION, typename NAMES>
tResult sample_streaming_service<SERVICE, DIRECTION, NAMES>::StartStreaming()
{
    // The registry's own operation: it leaves no pin active when one refuses.
    const tResult nResult = cDataBinding::ActivatePins();
    if (nResult.IsFailed())
    {
        // The original failure is kept and only this place is added, with no text of its own.
        return dava::kiwi::detail::annotate_result(nResult, NAMES::s_strUnit, __LINE__,
                                                   "StartStreaming", "");
    }
    return ERR_NOERROR;
}

template <typename SERVICE, typename DIRECTION, typename NAMES>
tResult sample_streaming_service<SERVICE, DIRECTION, NAMES>::StopStreaming()
{
    // Stopping cannot be refused by a pin: success is returned whatever happens during
    // deactivation.
    cDataBinding::DeactivatePins();
    return ERR_NOERROR;
}

template <typename SERVICE, typename DIRECTION, typename NAMES>
const tChar* sample_streaming_service<SERVICE, DIRECTION, NAMES>::GetCID() const
{
    return "";
}

template <typename SERVICE, typename DIRECTION, typename NAMES>
const tChar* sample_streaming_service<SERVICE, DIRECTION, NAMES>::GetCLabel() const
{
    return "";
}

// Yields the pointer that pins and binding objects receive as their parent. It is asked for
// through GetInterface, so the object itself chooses which IObject stands for it.
template <typename SERVICE, typename DIRECTION, typename NAMES>
const dava::ant::IObject* sample_streaming_service<SERVICE, DIRECTION, NAMES>::SelfObject() const
{
    const tVoid* pvObject = nullptr;
    this->GetInterface(dava::ant::get_iid<dava::ant::IObject>(), pvObject);
    // The cast from the untyped pointer is valid only because the id requested above is that of
    // IObject. Both types must be changed together.
    return static_cast<const dava::ant::IObject*>(pvObject);
}

template <typename ANT>
binding_streaming_service<ANT>::binding_streaming_service() = default;

template <typename ANT>
binding_streaming_service<ANT>::~binding_streaming_service()
{
    // The binding registry releases the objects after this body; one held
    // elsewhere keeps no parent that is gone.
    dava::ant::object_enum<IBindingObject> lstObjects;
    // The list has to be fetched inside this body, while the registry is still alive.
    cInterfaceBinding::GetBindingObjects(lstObjects);
    clear_parents(lstObjects);
}

template <typename ANT>
tResult binding_streaming_service<ANT>::RegisterBindingObject(
    const dava::ant::iobject_ptr<IBindingObject>& pObject)
{
    // The pointer is dereferenced further down to set the parent, so null is turned away before
    // the registry sees it.
    if (!pObject.Get())
    {
        return ERR_POINTER;
    }
    try
    {
        const tResult nResult = cInterfaceBinding::RegisterBindingObject(pObject);
        if (nResult.IsFailed())
        {
            // A refused object keeps no parent that may go before it.
            return nResult;
        }
        // Set only after the registry has accepted the object, in the same order as in
        // RegisterPin. The destructor clears it again for the objects still listed then. The cast
        // is needed because the smart pointer, taken by const reference, gives const access.
        const_cast<IBindingObject*>(pObject.Get())->SetParent(this->SelfObject());
    }
    catch (...)
    {
        return dava::kiwi::detail::current_exception_to_result(ANT::names_type::s_strUnit,
                                                               __LINE__, "RegisterBindingObject");
    }
    return ERR_NOERROR;
}

} // namespace detail
} // namespace ant
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_SRC_STREAMING_SERVICE_SAMPLE_STREAMING_SERVICE_IMPL_H
