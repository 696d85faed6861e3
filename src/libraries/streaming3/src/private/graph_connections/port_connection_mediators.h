// The connection mediators of the graph ports' inner sides: the
// connections inside a subgraph that reach its ports. The outer sides are
// pins, runners and binding objects, served by the elementary pairs.
#ifndef VEXOSTREAMING3_SRC_PRIVATE_GRAPH_CONNECTIONS_PORT_CONNECTION_MEDIATORS_H
#define VEXOSTREAMING3_SRC_PRIVATE_GRAPH_CONNECTIONS_PORT_CONNECTION_MEDIATORS_H

#include "connection_mediator_base.h"
#include "connection_mediator_implementation.h"

#include <vexostreaming3/binding_object_intf.h>
#include <vexostreaming3/binding_proxy_intf.h>
#include <vexostreaming3/filtergraph_port_intf.h>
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

/// The client inside the subgraph is bound to the port's inner side;
/// never a runner connection.
template <>
class connection_mediator_implementation<ant::IFilterGraphInterfaceClientPort, ant::IBindingClient>
    : public connection_mediator_base<ant::IFilterGraphInterfaceClientPort, ant::IBindingClient>
{
protected:
    tBool ConnectImpl(const dava::ant::iobject_ptr<ant::IFilterGraphInterfaceClientPort>& pSource,
                      const tChar* strSourceConnectorName,
                      const dava::ant::iobject_ptr<ant::IBindingClient>& pDestination,
                      const tChar* strDestName, tBool bConnectRunner) const override;
    /// The port's InnerUnbind; its failure is not reported.
    tBool
    DisconnectImpl(const dava::ant::iobject_ptr<ant::IFilterGraphInterfaceClientPort>& pSource,
                   const tChar* strSourceConnectorName,
                   const dava::ant::iobject_ptr<ant::IBindingClient>& pDestination,
                   const tChar* strDestName, tBool bConnectRunner) const override;
};

/// The runner inside the subgraph runs when the port is triggered. Only
/// with the runner flag, and the port alone keeps the runner: the template
/// registers nothing.
template <>
class connection_mediator_implementation<ant::IFilterGraphRunnerPort, ant::IRunner>
    : public connection_mediator_base<ant::IFilterGraphRunnerPort, ant::IRunner, false>
{
protected:
    tBool ConnectImpl(const dava::ant::iobject_ptr<ant::IFilterGraphRunnerPort>& pSource,
                      const tChar* strSourceConnectorName,
                      const dava::ant::iobject_ptr<ant::IRunner>& pDestination,
                      const tChar* strDestName, tBool bConnectRunner) const override;
    /// The port's InnerUnregisterSubItem; its failure is reported.
    tBool DisconnectImpl(const dava::ant::iobject_ptr<ant::IFilterGraphRunnerPort>& pSource,
                         const tChar* strSourceConnectorName,
                         const dava::ant::iobject_ptr<ant::IRunner>& pDestination,
                         const tChar* strDestName, tBool bConnectRunner) const override;
};

/// The stream inside the subgraph feeds the port's inner side.
template <>
class connection_mediator_implementation<ant::ISampleStream, ant::IFilterGraphDataOutPort>
    : public connection_mediator_base<ant::ISampleStream, ant::IFilterGraphDataOutPort>
{
protected:
    tBool ConnectImpl(const dava::ant::iobject_ptr<ant::ISampleStream>& pSource,
                      const tChar* strSourceConnectorName,
                      const dava::ant::iobject_ptr<ant::IFilterGraphDataOutPort>& pDestination,
                      const tChar* strDestName, tBool bConnectRunner) const override;
    /// The port's InnerDisconnect; its failure is not reported.
    tBool DisconnectImpl(const dava::ant::iobject_ptr<ant::ISampleStream>& pSource,
                         const tChar* strSourceConnectorName,
                         const dava::ant::iobject_ptr<ant::IFilterGraphDataOutPort>& pDestination,
                         const tChar* strDestName, tBool bConnectRunner) const override;
};

/// The port's inner side feeds the stream inside the subgraph.
template <>
class connection_mediator_implementation<ant::IFilterGraphDataInPort, ant::ISampleStream>
    : public connection_mediator_base<ant::IFilterGraphDataInPort, ant::ISampleStream>
{
protected:
    tBool ConnectImpl(const dava::ant::iobject_ptr<ant::IFilterGraphDataInPort>& pSource,
                      const tChar* strSourceConnectorName,
                      const dava::ant::iobject_ptr<ant::ISampleStream>& pDestination,
                      const tChar* strDestName, tBool bConnectRunner) const override;
    /// The port's InnerDisconnect; its failure is not reported.
    tBool DisconnectImpl(const dava::ant::iobject_ptr<ant::IFilterGraphDataInPort>& pSource,
                         const tChar* strSourceConnectorName,
                         const dava::ant::iobject_ptr<ant::ISampleStream>& pDestination,
                         const tChar* strDestName, tBool bConnectRunner) const override;
};

/// The proxy inside the subgraph is bound to the port's inner side; never
/// a runner connection.
template <>
class connection_mediator_implementation<ant::IBindingProxy, ant::IFilterGraphInterfaceServerPort>
    : public connection_mediator_base<ant::IBindingProxy, ant::IFilterGraphInterfaceServerPort>
{
protected:
    tBool
    ConnectImpl(const dava::ant::iobject_ptr<ant::IBindingProxy>& pSource,
                const tChar* strSourceConnectorName,
                const dava::ant::iobject_ptr<ant::IFilterGraphInterfaceServerPort>& pDestination,
                const tChar* strDestName, tBool bConnectRunner) const override;
    /// The port's InnerUnbind; its failure is not reported.
    tBool
    DisconnectImpl(const dava::ant::iobject_ptr<ant::IBindingProxy>& pSource,
                   const tChar* strSourceConnectorName,
                   const dava::ant::iobject_ptr<ant::IFilterGraphInterfaceServerPort>& pDestination,
                   const tChar* strDestName, tBool bConnectRunner) const override;
};

/// A trigger of the runner port runs the stream inside the subgraph.
template <>
class connection_mediator_implementation<ant::IFilterGraphRunnerPort, ant::ISampleStream>
    : public trigger_connection_mediator<ant::IFilterGraphRunnerPort, ant::ISampleStream>
{
};

} // namespace private_implementations
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_SRC_PRIVATE_GRAPH_CONNECTIONS_PORT_CONNECTION_MEDIATORS_H
