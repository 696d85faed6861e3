/*
 * Links an output pin and an input pin through a sample stream. With bSync it also builds the
 * trigger chain, in which the output pin runs the stream and the stream runs the input pin. The
 * connect_pin overloads each make one link through connect_and_wire, and the connect_pins
 * overloads first choose the stream and then call them for the links still needed. Failures and
 * exceptions come back as tResult, so callers need to check only the returned value.
 */
#include <vexostreaming3/testing/connect_pins.h>

#include <vexostreaming3/samplestream.h>
#include <vexostreaming3/triggerpipe_intf.h>

#include <vexo_dava/exceptions.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>

namespace vexo
{
namespace streaming
{
namespace testing
{
namespace ant
{

using dava::ant::iobject_ptr;
using dava::ant::object_ptr;
using dava::kiwi::detail::annotate_result;
using dava::kiwi::detail::current_exception_to_result;
using streaming::ant::IInPin;
using streaming::ant::IOutPin;
using streaming::ant::IPin;
using streaming::ant::ISampleStream;
using streaming::ant::ITriggerPipeItem;
using streaming::ant::ITriggerPipeSource;

namespace
{

/**
 * Connects @p oPin to @p pStream and, with @p bSync, registers @p pSubItem
 * below @p pSource (set whenever the connection succeeded). A failed
 * registration disconnects the pin again, so nothing stays linked that the
 * caller was told did not connect.
 */
tResult connect_and_wire(IPin& oPin,
                         const iobject_ptr<ISampleStream>& pStream,
                         tBool bSync,
                         ITriggerPipeSource* pSource,
                         const iobject_ptr<ITriggerPipeItem>& pSubItem)
{
    // Connecting comes first because a failure here leaves no trigger registration to undo.
    const tResult oConnected = oPin.Connect(pStream);
    if (oConnected.IsFailed())
    {
        return annotate_result(oConnected, __FILE__, __LINE__, __func__, "");
    }
    // Without bSync the function ends before pSource is touched, so a plain connection needs no
    // trigger source.
    if (!bSync)
    {
        return ERR_NOERROR;
    }
    // The inner try keeps an exception from RegisterSubItem inside this function. If it went
    // straight to the caller's catch block, the Disconnect below would be skipped and the pin
    // would stay linked although an error was reported.
    tResult oRegistered;
    try
    {
        oRegistered = pSource->RegisterSubItem(pSubItem, ITriggerPipeSource::Normal);
    }
    catch (...)
    {
        oRegistered = current_exception_to_result(__FILE__, __LINE__, __func__);
    }
    if (oRegistered.IsFailed())
    {
        // The caller gets the registration error; the result of this clean-up call is dropped.
        oPin.Disconnect();
        return annotate_result(oRegistered, __FILE__, __LINE__, __func__, "");
    }
    return ERR_NOERROR;
}

// Builds the ERR_POINTER result for an empty argument. Line and function come from the caller,
// because __LINE__ and __func__ written here would name this helper instead of the place that
// found the empty pointer.
tResult empty_pointer(const tChar* strWhat, tInt nLine, const tChar* strFunction)
{
    return tResult(ERR_POINTER, strWhat, nLine, __FILE__, strFunction);
}

/// The stream @p oPin is connected to; empty when it has none.
object_ptr<ISampleStream> stream_of(const IPin& oPin)
{
    // A failed query counts as "not connected". The Reset makes sure that callers, who test only
    // the pointer, don't see a value from a failed call.
    object_ptr<ISampleStream> pStream;
    if (oPin.GetSampleStream(pStream).IsFailed())
    {
        pStream.Reset();
    }
    return pStream;
}

} // namespace

// The ITriggerPipeItem pointer is built before connect_and_wire starts, even without bSync, so an
// exception from that conversion reaches the catch block while the pin is still untouched.
tResult connect_pin(const iobject_ptr<IOutPin>& pOutPin, const iobject_ptr<ISampleStream>& pSampleStream, tBool bSync)
{
    if (!pOutPin.Get())
    {
        return empty_pointer("The output pin is empty.", __LINE__, __func__);
    }
    try
    {
        // The stream runs below the pin.
        return connect_and_wire(*pOutPin.Get(), pSampleStream, bSync, pOutPin.Get(),
                                object_ptr<ITriggerPipeItem>(pSampleStream));
    }
    catch (...)
    {
        return current_exception_to_result(__FILE__, __LINE__, __func__);
    }
}

// Takes a modifiable stream pointer and forwards to the const overload. The cast is needed:
// without it overload resolution would pick this function again and the call would never end.
tResult connect_pin(const iobject_ptr<IOutPin>& pOutPin, iobject_ptr<ISampleStream>& pSampleStream, tBool bSync)
{
    return connect_pin(pOutPin, static_cast<const iobject_ptr<ISampleStream>&>(pSampleStream), bSync);
}

// Mirror image of the output pin overload: here the stream is the trigger source and the pin is
// the sub item. The source pointer comes from pSampleStream itself and is used only after Connect
// has succeeded.
tResult connect_pin(const iobject_ptr<IInPin>& pInPin, const iobject_ptr<ISampleStream>& pSampleStream, tBool bSync)
{
    if (!pInPin.Get())
    {
        return empty_pointer("The input pin is empty.", __LINE__, __func__);
    }
    try
    {
        // The pin runs below the stream.
        return connect_and_wire(*pInPin.Get(), pSampleStream, bSync, pSampleStream.Get(),
                                object_ptr<ITriggerPipeItem>(pInPin));
    }
    catch (...)
    {
        return current_exception_to_result(__FILE__, __LINE__, __func__);
    }
}

// As above, the cast selects the const overload and prevents endless recursion.
tResult connect_pin(const iobject_ptr<IInPin>& pInPin, iobject_ptr<ISampleStream>& pSampleStream, tBool bSync)
{
    return connect_pin(pInPin, static_cast<const iobject_ptr<ISampleStream>&>(pSampleStream), bSync);
}

// Chooses the stream in a fixed order: the one of the output pin, then the one of the input pin,
// then a new one. If the output pin is on stream A and the input pin has none, only the input pin
// is connected, to A. bSync applies just to the links made in this call; a pin whose stream is
// reused gets no new registration.
tResult connect_pins(const iobject_ptr<IOutPin>& pOutPin,
                     const iobject_ptr<IInPin>& pInPin,
                     iobject_ptr<ISampleStream>& pSampleStream,
                     tBool bSync)
{
    if (!pOutPin.Get() || !pInPin.Get())
    {
        return empty_pointer(!pOutPin.Get() ? "The output pin is empty." : "The input pin is empty.", __LINE__,
                             __func__);
    }
    try
    {
        object_ptr<ISampleStream> pStream = stream_of(*pOutPin.Get());
        tResult oResult;
        if (pStream)
        {
            oResult = connect_pin(pInPin, pStream, bSync);
        }
        else if ((pStream = stream_of(*pInPin.Get())))
        {
            // Only the output pin had no stream, so it joins the one the input pin already uses.
            oResult = connect_pin(pOutPin, pStream, bSync);
        }
        else
        {
            pStream = dava::ant::make_object_ptr<flash::cSampleStream>();
            if (!pStream)
            {
                return tResult(ERR_MEMORY, "Unable to create a sample stream.", __LINE__, __FILE__, __func__);
            }
            // Neither pin had a stream, so both links are made. The output pin is tried only after
            // the input pin has been connected.
            oResult = connect_pin(pInPin, pStream, bSync);
            if (oResult.IsOk())
            {
                oResult = connect_pin(pOutPin, pStream, bSync);
            }
        }
        if (oResult.IsFailed())
        {
            return annotate_result(oResult, __FILE__, __LINE__, __func__, "");
        }
        // The caller's pointer is written only after success; on a returned error it keeps its
        // former value.
        pSampleStream.Reset(pStream);
    }
    catch (...)
    {
        return current_exception_to_result(__FILE__, __LINE__, __func__);
    }
    return ERR_NOERROR;
}

tResult connect_pins(const iobject_ptr<IOutPin>& pOutPin, const iobject_ptr<IInPin>& pInPin, tBool bSync)
{
    object_ptr<ISampleStream> pSampleStream;
    return connect_pins(pOutPin, pInPin, pSampleStream, bSync);
}

// Puts both pins on the given stream, whatever they were connected to before. With the output pin
// on A, the input pin on F and F forced, the output pin leaves A and joins F while the input pin
// is left alone.
tResult connect_pins(const iobject_ptr<ISampleStream>& pForcedSampleStream,
                     const iobject_ptr<IOutPin>& pOutPin,
                     const iobject_ptr<IInPin>& pInPin,
                     tBool bSync)
{
    if (!pForcedSampleStream.Get())
    {
        return empty_pointer("The sample stream is empty.", __LINE__, __func__);
    }
    if (!pOutPin.Get() || !pInPin.Get())
    {
        return empty_pointer(!pOutPin.Get() ? "The output pin is empty." : "The input pin is empty.", __LINE__,
                             __func__);
    }
    try
    {
        // Both pins are released from foreign streams before either is connected. The casts give
        // the two pointers the common type that the braced list needs.
        for (IPin* pPin : {static_cast<IPin*>(pOutPin.Get()), static_cast<IPin*>(pInPin.Get())})
        {
            const object_ptr<ISampleStream> pCurrent = stream_of(*pPin);
            // Streams are compared by address, so a pin that already uses the forced stream keeps
            // its connection.
            if (pCurrent && pCurrent.Get() != pForcedSampleStream.Get())
            {
                const tResult oResult = pPin->Disconnect();
                if (oResult.IsFailed())
                {
                    return annotate_result(oResult, __FILE__, __LINE__, __func__, "");
                }
            }
        }
        // A pin kept on the forced stream is still connected and skipped here, so bSync adds no
        // trigger registration for it.
        if (!pOutPin->IsConnected())
        {
            const tResult oResult = connect_pin(pOutPin, pForcedSampleStream, bSync);
            if (oResult.IsFailed())
            {
                return annotate_result(oResult, __FILE__, __LINE__, __func__, "");
            }
        }
        if (!pInPin->IsConnected())
        {
            const tResult oResult = connect_pin(pInPin, pForcedSampleStream, bSync);
            if (oResult.IsFailed())
            {
                return annotate_result(oResult, __FILE__, __LINE__, __func__, "");
            }
        }
    }
    catch (...)
    {
        return current_exception_to_result(__FILE__, __LINE__, __func__);
    }
    return ERR_NOERROR;
}

} // namespace ant
} // namespace testing
} // namespace streaming
} // namespace vexo
