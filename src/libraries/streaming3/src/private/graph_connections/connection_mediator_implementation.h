// The connection mediators of the elementary pairs of sample streams, pins,
// runners and binding objects, one class per ordered pair of kinds:
//
//  - a stream and an input pin, an output pin and a stream, a stream and a
//    runner, and two streams are links of their own, made without a runner
//    connection unless one is asked for;
//  - a binding proxy and a client, a server and a proxy, and two proxies
//    are bindings, never runner connections;
//  - an active runner and a runner or a stream, an input pin and a runner,
//    a runner and an output pin, and two runners are runner connections and
//    nothing else (trigger_connection_mediator).
//
// The pairs of graph ports and those that resolve a connector name have
// headers of their own; a pair without a specialisation does not compile.
#ifndef VEXOSTREAMING3_SRC_PRIVATE_GRAPH_CONNECTIONS_CONNECTION_MEDIATOR_IMPLEMENTATION_H
#define VEXOSTREAMING3_SRC_PRIVATE_GRAPH_CONNECTIONS_CONNECTION_MEDIATOR_IMPLEMENTATION_H

#include "connection_mediator_base.h"

#include <vexostreaming3/binding_object_intf.h>
#include <vexostreaming3/binding_proxy_intf.h>
#include <vexostreaming3/pin_intf.h>
#include <vexostreaming3/runner_intf.h>
#include <vexostreaming3/samplestream_intf.h>

#include <vexo_dava/object_ptr_intf.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace streaming
{
namespace private_implementations
{

/// A pair whose connection is the runner connection alone: its own steps
/// do nothing, and the template refuses a connect without bConnectRunner.
template <typename Source, typename Destination>
class trigger_connection_mediator : public connection_mediator_base<Source, Destination, false>
{
protected:
    tBool ConnectImpl(const dava::ant::iobject_ptr<Source>& /*pSource*/,
                      const tChar* /*strSourceConnectorName*/,
                      const dava::ant::iobject_ptr<Destination>& /*pDestination*/,
                      const tChar* /*strDestName*/,
                      tBool /*bConnectRunner*/) const override
    {
        return true;
    }

    tBool DisconnectImpl(const dava::ant::iobject_ptr<Source>& /*pSource*/,
                         const tChar* /*strSourceConnectorName*/,
                         const dava::ant::iobject_ptr<Destination>& /*pDestination*/,
                         const tChar* /*strDestName*/,
                         tBool /*bConnectRunner*/) const override
    {
        return true;
    }
};

template <typename Source, typename Destination>
class connection_mediator_implementation;

/// The input pin reads from the stream.
template <>
class connection_mediator_implementation<ant::ISampleStream, ant::IInPin>
    : public connection_mediator_base<ant::ISampleStream, ant::IInPin>
{
protected:
    tBool ConnectImpl(const dava::ant::iobject_ptr<ant::ISampleStream>& pSource,
                      const tChar* strSourceConnectorName,
                      const dava::ant::iobject_ptr<ant::IInPin>& pDestination,
                      const tChar* strDestName,
                      tBool bConnectRunner) const override;
    /// The pin's Disconnect; its failure is not reported.
    tBool DisconnectImpl(const dava::ant::iobject_ptr<ant::ISampleStream>& pSource,
                         const tChar* strSourceConnectorName,
                         const dava::ant::iobject_ptr<ant::IInPin>& pDestination,
                         const tChar* strDestName,
                         tBool bConnectRunner) const override;
};

/// The runner becomes a sub-item of the stream, with or without a runner
/// connection.
template <>
class connection_mediator_implementation<ant::ISampleStream, ant::IRunner>
    : public connection_mediator_base<ant::ISampleStream, ant::IRunner>
{
protected:
    tBool ConnectImpl(const dava::ant::iobject_ptr<ant::ISampleStream>& pSource,
                      const tChar* strSourceConnectorName,
                      const dava::ant::iobject_ptr<ant::IRunner>& pDestination,
                      const tChar* strDestName,
                      tBool bConnectRunner) const override;
    /// The stream's answer is not reported.
    tBool DisconnectImpl(const dava::ant::iobject_ptr<ant::ISampleStream>& pSource,
                         const tChar* strSourceConnectorName,
                         const dava::ant::iobject_ptr<ant::IRunner>& pDestination,
                         const tChar* strDestName,
                         tBool bConnectRunner) const override;
};

/// The output pin writes into the stream.
template <>
class connection_mediator_implementation<ant::IOutPin, ant::ISampleStream>
    : public connection_mediator_base<ant::IOutPin, ant::ISampleStream>
{
protected:
    tBool ConnectImpl(const dava::ant::iobject_ptr<ant::IOutPin>& pSource,
                      const tChar* strSourceConnectorName,
                      const dava::ant::iobject_ptr<ant::ISampleStream>& pDestination,
                      const tChar* strDestName,
                      tBool bConnectRunner) const override;
    /// The pin's Disconnect; its failure is not reported.
    tBool DisconnectImpl(const dava::ant::iobject_ptr<ant::IOutPin>& pSource,
                         const tChar* strSourceConnectorName,
                         const dava::ant::iobject_ptr<ant::ISampleStream>& pDestination,
                         const tChar* strDestName,
                         tBool bConnectRunner) const override;
};

/// The destination stream is routed from the source stream.
template <>
class connection_mediator_implementation<ant::ISampleStream, ant::ISampleStream>
    : public connection_mediator_base<ant::ISampleStream, ant::ISampleStream>
{
protected:
    tBool ConnectImpl(const dava::ant::iobject_ptr<ant::ISampleStream>& pSource,
                      const tChar* strSourceConnectorName,
                      const dava::ant::iobject_ptr<ant::ISampleStream>& pDestination,
                      const tChar* strDestName,
                      tBool bConnectRunner) const override;
    /// A failing DetachRouting is reported.
    tBool DisconnectImpl(const dava::ant::iobject_ptr<ant::ISampleStream>& pSource,
                         const tChar* strSourceConnectorName,
                         const dava::ant::iobject_ptr<ant::ISampleStream>& pDestination,
                         const tChar* strDestName,
                         tBool bConnectRunner) const override;
};

/// The client binds to the proxy; never a runner connection.
template <>
class connection_mediator_implementation<ant::IBindingProxy, ant::IBindingClient>
    : public connection_mediator_base<ant::IBindingProxy, ant::IBindingClient>
{
protected:
    tBool ConnectImpl(const dava::ant::iobject_ptr<ant::IBindingProxy>& pSource,
                      const tChar* strSourceConnectorName,
                      const dava::ant::iobject_ptr<ant::IBindingClient>& pDestination,
                      const tChar* strDestName,
                      tBool bConnectRunner) const override;
    /// The client's Unbind; its failure is not reported.
    tBool DisconnectImpl(const dava::ant::iobject_ptr<ant::IBindingProxy>& pSource,
                         const tChar* strSourceConnectorName,
                         const dava::ant::iobject_ptr<ant::IBindingClient>& pDestination,
                         const tChar* strDestName,
                         tBool bConnectRunner) const override;
};

/// The server binds its server object to the proxy; never a runner
/// connection.
template <>
class connection_mediator_implementation<ant::IBindingServer, ant::IBindingProxy>
    : public connection_mediator_base<ant::IBindingServer, ant::IBindingProxy>
{
protected:
    tBool ConnectImpl(const dava::ant::iobject_ptr<ant::IBindingServer>& pSource,
                      const tChar* strSourceConnectorName,
                      const dava::ant::iobject_ptr<ant::IBindingProxy>& pDestination,
                      const tChar* strDestName,
                      tBool bConnectRunner) const override;
    /// The server's Unbind; its failure is not reported.
    tBool DisconnectImpl(const dava::ant::iobject_ptr<ant::IBindingServer>& pSource,
                         const tChar* strSourceConnectorName,
                         const dava::ant::iobject_ptr<ant::IBindingProxy>& pDestination,
                         const tChar* strDestName,
                         tBool bConnectRunner) const override;
};

/// The destination proxy is routed from the source proxy; never a runner
/// connection.
template <>
class connection_mediator_implementation<ant::IBindingProxy, ant::IBindingProxy>
    : public connection_mediator_base<ant::IBindingProxy, ant::IBindingProxy>
{
protected:
    tBool ConnectImpl(const dava::ant::iobject_ptr<ant::IBindingProxy>& pSource,
                      const tChar* strSourceConnectorName,
                      const dava::ant::iobject_ptr<ant::IBindingProxy>& pDestination,
                      const tChar* strDestName,
                      tBool bConnectRunner) const override;
    /// A failing DetachRouting is not reported.
    tBool DisconnectImpl(const dava::ant::iobject_ptr<ant::IBindingProxy>& pSource,
                         const tChar* strSourceConnectorName,
                         const dava::ant::iobject_ptr<ant::IBindingProxy>& pDestination,
                         const tChar* strDestName,
                         tBool bConnectRunner) const override;
};

template <>
class connection_mediator_implementation<ant::IActiveRunner, ant::IRunner>
    : public trigger_connection_mediator<ant::IActiveRunner, ant::IRunner>
{
};

template <>
class connection_mediator_implementation<ant::IActiveRunner, ant::ISampleStream>
    : public trigger_connection_mediator<ant::IActiveRunner, ant::ISampleStream>
{
};

template <>
class connection_mediator_implementation<ant::IInPin, ant::IRunner>
    : public trigger_connection_mediator<ant::IInPin, ant::IRunner>
{
};

template <>
class connection_mediator_implementation<ant::IRunner, ant::IOutPin>
    : public trigger_connection_mediator<ant::IRunner, ant::IOutPin>
{
};

template <>
class connection_mediator_implementation<ant::IRunner, ant::IRunner>
    : public trigger_connection_mediator<ant::IRunner, ant::IRunner>
{
};

} // namespace private_implementations
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_SRC_PRIVATE_GRAPH_CONNECTIONS_CONNECTION_MEDIATOR_IMPLEMENTATION_H
