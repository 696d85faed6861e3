/*
 * Makes and undoes the links of the pairs that have steps of their own. The template's Connect and
 * Disconnect call these methods with typed pointers and turn what they throw into a failed result.
 * The return value steers what follows: true lets the template go on to the trigger pipe if
 * bConnectRunner is set, false ends the call with success. A throw from ConnectImpl ends Connect
 * without a call to DisconnectImpl, so each ConnectImpl makes one linking call and leaves nothing
 * of its own to undo. The methods keep no state between calls.
 */
#include "connection_mediator_implementation.h"

#include "mediator_steps.h"

#include <vexostreaming3/testing/connect_pins.h>

#include <vexo_dava/exceptions.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_dava/vexo_iid.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/string.h>

namespace vexo
{
namespace streaming
{
namespace private_implementations
{

using detail::throw_if_empty;
using detail::throw_if_failed;

tBool connection_mediator_implementation<ant::ISampleStream, ant::IInPin>::ConnectImpl(
    const dava::ant::iobject_ptr<ant::ISampleStream>& pSource,
    const tChar* /*strSourceConnectorName*/,
    const dava::ant::iobject_ptr<ant::IInPin>& pDestination,
    const tChar* /*strDestName*/,
    tBool /*bConnectRunner*/) const
{
    // The runner connection is the template's: the pin only connects.
    throw_if_failed(testing::ant::connect_pin(pDestination, pSource, false), __LINE__, "ConnectImpl");
    // With bConnectRunner set, the template now registers the pin at the stream's trigger pipe;
    // without it, Connect ends here. If that registration fails, DisconnectImpl below takes the
    // pin's link back.
    return true;
}

tBool connection_mediator_implementation<ant::ISampleStream, ant::IInPin>::DisconnectImpl(
    const dava::ant::iobject_ptr<ant::ISampleStream>& /*pSource*/,
    const tChar* /*strSourceConnectorName*/,
    const dava::ant::iobject_ptr<ant::IInPin>& pDestination,
    const tChar* /*strDestName*/,
    tBool /*bConnectRunner*/) const
{
    // The check has to come before the call through the pointer; its exception becomes the failed
    // result of Disconnect.
    throw_if_empty(pDestination, "destination", __LINE__, "DisconnectImpl");
    // The pin is given no stream to leave, so pSource is neither needed nor compared with what the
    // pin is connected to.
    pDestination->Disconnect();
    return true;
}

tBool connection_mediator_implementation<ant::ISampleStream, ant::IRunner>::ConnectImpl(
    const dava::ant::iobject_ptr<ant::ISampleStream>& pSource,
    const tChar* /*strSourceConnectorName*/,
    const dava::ant::iobject_ptr<ant::IRunner>& pDestination,
    const tChar* /*strDestName*/,
    tBool /*bConnectRunner*/) const
{
    throw_if_empty(pSource, "source", __LINE__, "ConnectImpl");
    // The link of this pair is the registration itself, so it is made here whatever bConnectRunner
    // says. The runner is passed as a trigger pipe item at the same priority that
    // register_trigger_sub_item uses.
    throw_if_failed(pSource->RegisterSubItem(dava::ant::dava_object_ptr_cast<ant::ITriggerPipeItem>(pDestination),
                                             ant::ITriggerPipeSource::Normal),
                    __LINE__, "ConnectImpl");
    return true;
}

tBool connection_mediator_implementation<ant::ISampleStream, ant::IRunner>::DisconnectImpl(
    const dava::ant::iobject_ptr<ant::ISampleStream>& pSource,
    const tChar* /*strSourceConnectorName*/,
    const dava::ant::iobject_ptr<ant::IRunner>& pDestination,
    const tChar* /*strDestName*/,
    tBool /*bConnectRunner*/) const
{
    throw_if_empty(pSource, "source", __LINE__, "DisconnectImpl");
    // Passes the same trigger pipe item view of the runner that ConnectImpl registered.
    pSource->UnregisterSubItem(dava::ant::dava_object_ptr_cast<ant::ITriggerPipeItem>(pDestination));
    return true;
}

tBool connection_mediator_implementation<ant::IOutPin, ant::ISampleStream>::ConnectImpl(
    const dava::ant::iobject_ptr<ant::IOutPin>& pSource,
    const tChar* /*strSourceConnectorName*/,
    const dava::ant::iobject_ptr<ant::ISampleStream>& pDestination,
    const tChar* /*strDestName*/,
    tBool /*bConnectRunner*/) const
{
    // Here the pin is the source, yet it is still the first argument of connect_pin. The false
    // leaves the runner connection to the template, as for the input pin.
    throw_if_failed(testing::ant::connect_pin(pSource, pDestination, false), __LINE__, "ConnectImpl");
    return true;
}

tBool connection_mediator_implementation<ant::IOutPin, ant::ISampleStream>::DisconnectImpl(
    const dava::ant::iobject_ptr<ant::IOutPin>& pSource,
    const tChar* /*strSourceConnectorName*/,
    const dava::ant::iobject_ptr<ant::ISampleStream>& /*pDestination*/,
    const tChar* /*strDestName*/,
    tBool /*bConnectRunner*/) const
{
    throw_if_empty(pSource, "source", __LINE__, "DisconnectImpl");
    // The pin holding the link is the source here, so this is the pointer checked and the
    // destination stays unused.
    pSource->Disconnect();
    return true;
}

tBool connection_mediator_implementation<ant::ISampleStream, ant::ISampleStream>::ConnectImpl(
    const dava::ant::iobject_ptr<ant::ISampleStream>& pSource,
    const tChar* /*strSourceConnectorName*/,
    const dava::ant::iobject_ptr<ant::ISampleStream>& pDestination,
    const tChar* /*strDestName*/,
    tBool /*bConnectRunner*/) const
{
    throw_if_empty(pSource, "source", __LINE__, "ConnectImpl");
    // The source stream is the object called and the destination only an argument, so only the
    // source is checked here.
    throw_if_failed(pSource->AttachRouting(pDestination), __LINE__, "ConnectImpl");
    return true;
}

tBool connection_mediator_implementation<ant::ISampleStream, ant::ISampleStream>::DisconnectImpl(
    const dava::ant::iobject_ptr<ant::ISampleStream>& pSource,
    const tChar* /*strSourceConnectorName*/,
    const dava::ant::iobject_ptr<ant::ISampleStream>& pDestination,
    const tChar* /*strDestName*/,
    tBool /*bConnectRunner*/) const
{
    throw_if_empty(pSource, "source", __LINE__, "DisconnectImpl");
    // A failure thrown here ends Disconnect before the template reaches the trigger pipe. When
    // Connect calls this method to undo a link, the template swallows the exception and reports
    // the failed registration instead.
    throw_if_failed(pSource->DetachRouting(pDestination), __LINE__, "DisconnectImpl");
    return true;
}

tBool connection_mediator_implementation<ant::IBindingProxy, ant::IBindingClient>::ConnectImpl(
    const dava::ant::iobject_ptr<ant::IBindingProxy>& pSource,
    const tChar* /*strSourceConnectorName*/,
    const dava::ant::iobject_ptr<ant::IBindingClient>& pDestination,
    const tChar* /*strDestName*/,
    tBool /*bConnectRunner*/) const
{
    throw_if_empty(pDestination, "destination", __LINE__, "ConnectImpl");
    // The call goes to the destination: the client receives the proxy, so the client is the
    // pointer that must not be empty.
    throw_if_failed(pDestination->Bind(pSource), __LINE__, "ConnectImpl");
    // With bConnectRunner true the template still stops here and returns ERR_NOERROR, so the
    // request for a runner connection has no effect on a binding.
    return false;
}

tBool connection_mediator_implementation<ant::IBindingProxy, ant::IBindingClient>::DisconnectImpl(
    const dava::ant::iobject_ptr<ant::IBindingProxy>& /*pSource*/,
    const tChar* /*strSourceConnectorName*/,
    const dava::ant::iobject_ptr<ant::IBindingClient>& pDestination,
    const tChar* /*strDestName*/,
    tBool /*bConnectRunner*/) const
{
    throw_if_empty(pDestination, "destination", __LINE__, "DisconnectImpl");
    pDestination->Unbind();
    // Has to match ConnectImpl. With true and bConnectRunner set, the template would ask the proxy
    // for a trigger pipe source and refuse the disconnect if it had none.
    return false;
}

tBool connection_mediator_implementation<ant::IBindingServer, ant::IBindingProxy>::ConnectImpl(
    const dava::ant::iobject_ptr<ant::IBindingServer>& pSource,
    const tChar* /*strSourceConnectorName*/,
    const dava::ant::iobject_ptr<ant::IBindingProxy>& pDestination,
    const tChar* /*strDestName*/,
    tBool /*bConnectRunner*/) const
{
    throw_if_empty(pSource, "source", __LINE__, "ConnectImpl");
    // The roles are reversed from the proxy and client pair: the source does the binding and takes
    // the destination proxy as its argument.
    throw_if_failed(pSource->Bind(pDestination), __LINE__, "ConnectImpl");
    return false;
}

tBool connection_mediator_implementation<ant::IBindingServer, ant::IBindingProxy>::DisconnectImpl(
    const dava::ant::iobject_ptr<ant::IBindingServer>& pSource,
    const tChar* /*strSourceConnectorName*/,
    const dava::ant::iobject_ptr<ant::IBindingProxy>& /*pDestination*/,
    const tChar* /*strDestName*/,
    tBool /*bConnectRunner*/) const
{
    throw_if_empty(pSource, "source", __LINE__, "DisconnectImpl");
    // Unbind names no proxy, so the destination plays no part in the disconnect.
    pSource->Unbind();
    return false;
}

tBool connection_mediator_implementation<ant::IBindingProxy, ant::IBindingProxy>::ConnectImpl(
    const dava::ant::iobject_ptr<ant::IBindingProxy>& pSource,
    const tChar* /*strSourceConnectorName*/,
    const dava::ant::iobject_ptr<ant::IBindingProxy>& pDestination,
    const tChar* /*strDestName*/,
    tBool /*bConnectRunner*/) const
{
    throw_if_empty(pSource, "source", __LINE__, "ConnectImpl");
    // Built like the link of two streams, but the false below keeps the destination proxy out of
    // any trigger pipe.
    throw_if_failed(pSource->AttachRouting(pDestination), __LINE__, "ConnectImpl");
    return false;
}

tBool connection_mediator_implementation<ant::IBindingProxy, ant::IBindingProxy>::DisconnectImpl(
    const dava::ant::iobject_ptr<ant::IBindingProxy>& pSource,
    const tChar* /*strSourceConnectorName*/,
    const dava::ant::iobject_ptr<ant::IBindingProxy>& pDestination,
    const tChar* /*strDestName*/,
    tBool /*bConnectRunner*/) const
{
    throw_if_empty(pSource, "source", __LINE__, "DisconnectImpl");
    // Unlike Unbind in the other binding pairs, this names its peer, so it needs the same
    // destination that ConnectImpl attached.
    pSource->DetachRouting(pDestination);
    return false;
}

} // namespace private_implementations
} // namespace streaming
} // namespace vexo
