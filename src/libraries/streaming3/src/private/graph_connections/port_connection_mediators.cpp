/*
 * Links the ports of a filter graph to streams, runners, binding proxies and binding clients by
 * handing the other end to the port's own Inner functions. In each pair the port does the work,
 * whether it stands as source or as destination, and it is the one end checked for being empty
 * before a call is made on it. Failures leave as thrown results. The returned flag is true for the
 * two data port pairs and false for the other three, and is the same for connecting and
 * disconnecting.
 */
#include "port_connection_mediators.h"

#include "mediator_steps.h"

#include <vexo_util/core/result.h>

namespace vexo
{
namespace streaming
{
namespace private_implementations
{

using detail::throw_if_empty;
using detail::throw_if_failed;

// The port is the source here and binds the client to its inner side. Connector names and
// bConnectRunner have no influence on this pair.
tBool connection_mediator_implementation<ant::IFilterGraphInterfaceClientPort,
                                         ant::IBindingClient>::
    ConnectImpl(const dava::ant::iobject_ptr<ant::IFilterGraphInterfaceClientPort>& pSource,
                const tChar* /*strSourceConnectorName*/,
                const dava::ant::iobject_ptr<ant::IBindingClient>& pDestination,
                const tChar* /*strDestName*/, tBool /*bConnectRunner*/) const
{
    // The pointer is empty when the object is not of the port's kind, and the call below would
    // then go through null.
    throw_if_empty(pSource, "source", __LINE__, "ConnectImpl");
    // The client is passed on unchecked, so what an empty one leads to is up to InnerBind; a
    // failed result from it is thrown.
    throw_if_failed(pSource->InnerBind(pDestination), __LINE__, "ConnectImpl");
    return false;
}

tBool connection_mediator_implementation<ant::IFilterGraphInterfaceClientPort,
                                         ant::IBindingClient>::
    DisconnectImpl(const dava::ant::iobject_ptr<ant::IFilterGraphInterfaceClientPort>& pSource,
                   const tChar* /*strSourceConnectorName*/,
                   const dava::ant::iobject_ptr<ant::IBindingClient>& /*pDestination*/,
                   const tChar* /*strDestName*/, tBool /*bConnectRunner*/) const
{
    throw_if_empty(pSource, "source", __LINE__, "DisconnectImpl");
    // Takes no peer, so the port alone settles what is released and the destination given plays no
    // part.
    pSource->InnerUnbind();
    return false;
}

tBool connection_mediator_implementation<ant::IFilterGraphRunnerPort, ant::IRunner>::ConnectImpl(
    const dava::ant::iobject_ptr<ant::IFilterGraphRunnerPort>& pSource,
    const tChar* /*strSourceConnectorName*/,
    const dava::ant::iobject_ptr<ant::IRunner>& pDestination, const tChar* /*strDestName*/,
    tBool /*bConnectRunner*/) const
{
    throw_if_empty(pSource, "source", __LINE__, "ConnectImpl");
    // A failed registration is thrown, so the return below is reached only once the runner has
    // been accepted.
    throw_if_failed(pSource->InnerRegisterSubItem(pDestination), __LINE__, "ConnectImpl");
    return false;
}

tBool connection_mediator_implementation<ant::IFilterGraphRunnerPort, ant::IRunner>::DisconnectImpl(
    const dava::ant::iobject_ptr<ant::IFilterGraphRunnerPort>& pSource,
    const tChar* /*strSourceConnectorName*/,
    const dava::ant::iobject_ptr<ant::IRunner>& pDestination, const tChar* /*strDestName*/,
    tBool /*bConnectRunner*/) const
{
    throw_if_empty(pSource, "source", __LINE__, "DisconnectImpl");
    // Unlike the unbind and disconnect calls of the other ports, this one names the peer and its
    // result is checked. The destination must therefore be passed correctly here too, and a
    // refused removal reaches the caller as a throw.
    throw_if_failed(pSource->InnerUnregisterSubItem(pDestination), __LINE__, "DisconnectImpl");
    return false;
}

// The port is the destination in this pair, so the roles are turned round: the port is told to
// connect to the stream that feeds it.
tBool connection_mediator_implementation<ant::ISampleStream, ant::IFilterGraphDataOutPort>::
    ConnectImpl(const dava::ant::iobject_ptr<ant::ISampleStream>& pSource,
                const tChar* /*strSourceConnectorName*/,
                const dava::ant::iobject_ptr<ant::IFilterGraphDataOutPort>& pDestination,
                const tChar* /*strDestName*/, tBool /*bConnectRunner*/) const
{
    // Names the end that is checked, so an empty port is reported as "The destination does not
    // expose the interface" followed by the port's interface id.
    throw_if_empty(pDestination, "destination", __LINE__, "ConnectImpl");
    throw_if_failed(pDestination->InnerConnect(pSource), __LINE__, "ConnectImpl");
    // True whatever bConnectRunner says, since that argument is not read.
    return true;
}

tBool connection_mediator_implementation<ant::ISampleStream, ant::IFilterGraphDataOutPort>::
    DisconnectImpl(const dava::ant::iobject_ptr<ant::ISampleStream>& /*pSource*/,
                   const tChar* /*strSourceConnectorName*/,
                   const dava::ant::iobject_ptr<ant::IFilterGraphDataOutPort>& pDestination,
                   const tChar* /*strDestName*/, tBool /*bConnectRunner*/) const
{
    throw_if_empty(pDestination, "destination", __LINE__, "DisconnectImpl");
    // The port needs no stream to disconnect, which is why the source is neither used nor checked.
    pDestination->InnerDisconnect();
    return true;
}

// Mirror of the out port's pair: the port is now the source, and the stream it feeds is handed to
// it.
tBool connection_mediator_implementation<ant::IFilterGraphDataInPort, ant::ISampleStream>::
    ConnectImpl(const dava::ant::iobject_ptr<ant::IFilterGraphDataInPort>& pSource,
                const tChar* /*strSourceConnectorName*/,
                const dava::ant::iobject_ptr<ant::ISampleStream>& pDestination,
                const tChar* /*strDestName*/, tBool /*bConnectRunner*/) const
{
    throw_if_empty(pSource, "source", __LINE__, "ConnectImpl");
    throw_if_failed(pSource->InnerConnect(pDestination), __LINE__, "ConnectImpl");
    // The same value as DisconnectImpl returns below; the two have to be changed together to stay
    // a matching pair.
    return true;
}

tBool connection_mediator_implementation<ant::IFilterGraphDataInPort, ant::ISampleStream>::
    DisconnectImpl(const dava::ant::iobject_ptr<ant::IFilterGraphDataInPort>& pSource,
                   const tChar* /*strSourceConnectorName*/,
                   const dava::ant::iobject_ptr<ant::ISampleStream>& /*pDestination*/,
                   const tChar* /*strDestName*/, tBool /*bConnectRunner*/) const
{
    // The sole check needed, as the destination stream is not touched when the link is undone.
    throw_if_empty(pSource, "source", __LINE__, "DisconnectImpl");
    pSource->InnerDisconnect();
    return true;
}

// Here the server port is the destination and receives the proxy, whereas the client port above is
// the source of its pair.
tBool connection_mediator_implementation<ant::IBindingProxy, ant::IFilterGraphInterfaceServerPort>::
    ConnectImpl(const dava::ant::iobject_ptr<ant::IBindingProxy>& pSource,
                const tChar* /*strSourceConnectorName*/,
                const dava::ant::iobject_ptr<ant::IFilterGraphInterfaceServerPort>& pDestination,
                const tChar* /*strDestName*/, tBool /*bConnectRunner*/) const
{
    throw_if_empty(pDestination, "destination", __LINE__, "ConnectImpl");
    // The proxy goes to the port without a check of its own; a failed result from InnerBind is
    // thrown.
    throw_if_failed(pDestination->InnerBind(pSource), __LINE__, "ConnectImpl");
    return false;
}

tBool connection_mediator_implementation<ant::IBindingProxy, ant::IFilterGraphInterfaceServerPort>::
    DisconnectImpl(const dava::ant::iobject_ptr<ant::IBindingProxy>& /*pSource*/,
                   const tChar* /*strSourceConnectorName*/,
                   const dava::ant::iobject_ptr<ant::IFilterGraphInterfaceServerPort>& pDestination,
                   const tChar* /*strDestName*/, tBool /*bConnectRunner*/) const
{
    throw_if_empty(pDestination, "destination", __LINE__, "DisconnectImpl");
    // As with the client port, no peer is named, so the proxy passed in has no effect on what is
    // unbound.
    pDestination->InnerUnbind();
    return false;
}

} // namespace private_implementations
} // namespace streaming
} // namespace vexo
