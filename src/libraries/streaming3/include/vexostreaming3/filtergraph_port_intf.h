// The ports of a filter graph: named graph objects through which a subgraph
// shows its parent pins, runners and binding objects. A port has an inner
// side, which the connections inside its graph reach (InnerConnect,
// InnerBind, InnerRegisterSubItem), and an outer side, which the enclosing
// graph sees as one of the subgraph's pins (data ports), runners (runner
// ports) or binding objects (interface ports).
//
// The slot orders are called across deliverables and must never change.
// Each table starts with IObject's three; the own operations follow in the
// order declared, the tables of the second bases keep their own orders.
#ifndef VEXOSTREAMING3_FILTERGRAPH_PORT_INTF_H
#define VEXOSTREAMING3_FILTERGRAPH_PORT_INTF_H

#include <vexostreaming3/binding_object_intf.h>
#include <vexostreaming3/binding_proxy_intf.h>
#include <vexostreaming3/pin_intf.h>
#include <vexostreaming3/runner_intf.h>
#include <vexostreaming3/samplestream_intf.h>

#include <vexo_dava/interfaces/object_intf.h>
#include <vexo_dava/object_ptr_intf.h>
#include <vexo_dava/vexo_iid.h>
#include <vexo_util/core/result.h>

namespace vexo
{
namespace streaming
{
namespace ant
{

/// Marks an object as a port of a filter graph.
class IFilterGraphPort : public dava::ant::IObject
{
public:
    VEXO_DAVA_IID(IFilterGraphPort, "filtergraphport.ant.streaming.vexo.iid");

protected:
    ~IFilterGraphPort() = default;
};

/// A port that carries a sample stream across the graph's border; its outer
/// side is a pin of the graph.
class IFilterGraphDataPort : public IFilterGraphPort
{
public:
    VEXO_DAVA_IID(IFilterGraphDataPort, "filtergraphdataport.ant.streaming.vexo.iid");

    /// Connects the inner side to @p pStream, a stream inside the graph.
    virtual tResult InnerConnect(const dava::ant::iobject_ptr<ISampleStream>& pStream) = 0;
    virtual tResult InnerDisconnect() = 0;

protected:
    ~IFilterGraphDataPort() = default;
};

/// A port that carries an interface binding across the graph's border; its
/// outer side is a binding object of the graph.
class IFilterGraphInterfacePort : public IFilterGraphPort
{
public:
    VEXO_DAVA_IID(IFilterGraphInterfacePort, "filtergraphinterfaceport.ant.streaming.vexo.iid");

    virtual tResult InnerUnbind() = 0;

protected:
    ~IFilterGraphInterfacePort() = default;
};

/// Samples enter from outside, where the port is an input pin.
class IFilterGraphDataInPort : public IFilterGraphDataPort, public IInPin
{
public:
    VEXO_DAVA_IID(IFilterGraphDataInPort, "filtergraphdatainport.ant.streaming.vexo.iid");
    typedef IFilterGraphDataPort hierarchy_type;

protected:
    ~IFilterGraphDataInPort() = default;
};

/// Samples leave to the outside, where the port is an output pin.
class IFilterGraphDataOutPort : public IFilterGraphDataPort, public IOutPin
{
public:
    VEXO_DAVA_IID(IFilterGraphDataOutPort, "filtergraphdataoutport.ant.streaming.vexo.iid");
    typedef IFilterGraphDataPort hierarchy_type;

protected:
    ~IFilterGraphDataOutPort() = default;
};

/// Triggers from outside, where the port is a runner, run the runners
/// registered on its inner side.
class IFilterGraphRunnerPort : public IFilterGraphPort, public IRunner
{
public:
    VEXO_DAVA_IID(IFilterGraphRunnerPort, "filtergraphrunnerport.ant.streaming.vexo.iid");
    typedef IFilterGraphPort hierarchy_type;

protected:
    // Declared first: its two slots follow Destroy, ahead of the operations.
    virtual ~IFilterGraphRunnerPort() = default;

public:
    virtual tResult InnerRegisterSubItem(const dava::ant::iobject_ptr<IRunner>& pRunner) = 0;
    virtual tResult InnerUnregisterSubItem(const dava::ant::iobject_ptr<IRunner>& pRunner) = 0;
};

/// A client inside uses a server object bound outside, where the port is a
/// binding client.
class IFilterGraphInterfaceClientPort : public IFilterGraphInterfacePort, public IBindingClient
{
public:
    VEXO_DAVA_IID(IFilterGraphInterfaceClientPort, "filtergraphclientport.ant.streaming.vexo.iid");
    typedef IFilterGraphInterfacePort hierarchy_type;

    virtual tResult InnerBind(const dava::ant::iobject_ptr<IBindingClient>& pClient) = 0;

protected:
    ~IFilterGraphInterfaceClientPort() = default;
};

/// A server object offered inside reaches the outside, where the port is a
/// binding server.
class IFilterGraphInterfaceServerPort : public IFilterGraphInterfacePort, public IBindingServer
{
public:
    VEXO_DAVA_IID(IFilterGraphInterfaceServerPort, "filtergraphserverport.ant.streaming.vexo.iid");
    typedef IFilterGraphInterfacePort hierarchy_type;

    /// Binds the inner side to @p pProxy, a binding proxy inside the graph.
    virtual tResult InnerBind(const dava::ant::iobject_ptr<IBindingProxy>& pProxy) = 0;

protected:
    ~IFilterGraphInterfaceServerPort() = default;
};

} // namespace ant
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_FILTERGRAPH_PORT_INTF_H
