// The data ports of filter graphs. A data port carries one sample stream
// across a subgraph's border: its outer side is one of the subgraph's pins
// (Connect), its inner side a stream inside the subgraph (InnerConnect).
// The port moves no samples: its router asks the stream on the from side to
// route into the other one (the outer stream into the inner one for an
// input port, the inner stream into the outer one for an output port).
// Triggers pass through the port as a trigger-pipe item, synchronously and
// in priority order on the triggering thread.
//
//     auto pPort = make_object_ptr<flash::cFilterGraphDataInPort>();
//     dava_cast<INamedGraphObject*>(pPort.Get())->SetName("video");
//     pGraph->AddNamedGraphObject(object_ptr<INamedGraphObject>(pPort), 0);
//
// The from side is exclusive, the to side replaced at will: an input port
// refuses a second outer stream, an output port a second inner stream.
//
// flash ports (the ones the session makes) accept RUN_TRIGGER only, take
// nanoseconds and refuse a sub-item that would close a trigger loop; ant
// ports take microseconds and any activation type, log each registration
// and refuse loops as well. The ant output port reports its inner stream
// as its connection, the flash one its outer stream.
//
// Runner ports carry triggers inward: to the enclosing graph the port is a
// runner, and the runners connected inside are its sub-items (at
// AboveNormal, ahead of the streams it triggers at Normal). Interface ports
// carry bindings: a client port binds the clients inside straight to the
// proxy bound outside, a server port routes the proxy bound inside to the
// one bound outside. None of them takes a lock of its own or starts a
// thread; they are wired on the thread that changes the graph's state.
#ifndef VEXOSTREAMING3_FILTERGRAPHPORT_H
#define VEXOSTREAMING3_FILTERGRAPHPORT_H

#include <vexostreaming3/binding_object_intf.h>
#include <vexostreaming3/binding_proxy_intf.h>
#include <vexostreaming3/binding_type_intf.h>
#include <vexostreaming3/filtergraph_port_intf.h>
#include <vexostreaming3/named_graph_object.h>
#include <vexostreaming3/named_graph_object_intf.h>
#include <vexostreaming3/pin_intf.h>
#include <vexostreaming3/port_router.h>
#include <vexostreaming3/samplestream_intf.h>
#include <vexostreaming3/streamtype_intf.h>
#include <vexostreaming3/triggerpipe.h>
#include <vexostreaming3/triggerpipe_intf.h>

#include <vexobase/nanoseconds.h>
#include <vexobase/runnable_intf.h>
#include <vexobase/string_intf.h>

#include <vexo_dava/interfaces/object_intf.h>
#include <vexo_dava/object.h>
#include <vexo_dava/object_list.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_intf.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <atomic>
#include <map>
#include <memory>

namespace vexo
{
namespace streaming
{
namespace private_implementations
{

class cTriggerPipeItem;

namespace detail
{

/**
 * The port logic of both directions: the outer stream (Connect) on the from
 * side of the router where @p OUTER_IS_FROM, else the inner stream
 * (InnerConnect). The from side refuses a second stream with
 * ERR_DEVICE_IN_USE, the other side replaces it; an empty stream clears.
 */
template <bool OUTER_IS_FROM>
class data_port_logic
{
public:
    tResult InnerConnect(const dava::ant::iobject_ptr<ant::ISampleStream>& pStream);
    tResult InnerDisconnect();
    /// The inner stream's type; ERR_NOT_INITIALIZED without inner stream.
    tResult GetType(dava::ant::iobject_ptr<const ant::IStreamType>& pType) const;
    /// Whether an outer stream is held.
    tBool IsConnected() const;
    tResult SetActive();
    tResult SetInactive();
    tResult Connect(const dava::ant::iobject_ptr<ant::ISampleStream>& pStream);
    tResult Disconnect();
    /// The outer stream; ERR_NOT_INITIALIZED without one.
    tResult GetSampleStream(dava::ant::iobject_ptr<ant::ISampleStream>& pStream) const;

    /// Empty when there is none.
    const dava::ant::object_ptr<ant::ISampleStream>& GetInnerStream() const;
    const dava::ant::object_ptr<ant::ISampleStream>& GetOuterStream() const;

private:
    tResult ResetInner(const dava::ant::iobject_ptr<ant::ISampleStream>& pStream);
    tResult ResetOuter(const dava::ant::iobject_ptr<ant::ISampleStream>& pStream);

    ant::detail::port_router<ant::ISampleStream, ant::ISampleStream> m_oRouter;
};

extern template class data_port_logic<true>;
extern template class data_port_logic<false>;

/**
 * The pin operations and the inner side of a data port class over BASE,
 * its component object, handed to the port logic that PortLogic gives.
 */
template <typename BASE, typename LOGIC>
class data_port_operations : public BASE
{
public:
    tResult InnerConnect(const dava::ant::iobject_ptr<ant::ISampleStream>& pStream) override
    {
        return PortLogic().InnerConnect(pStream);
    }
    tResult InnerDisconnect() override { return PortLogic().InnerDisconnect(); }
    tResult GetType(dava::ant::iobject_ptr<const ant::IStreamType>& pType) const override
    {
        return PortLogic().GetType(pType);
    }
    tBool IsConnected() const override { return PortLogic().IsConnected(); }
    tResult SetActive() override { return PortLogic().SetActive(); }
    tResult SetInactive() override { return PortLogic().SetInactive(); }
    tResult Connect(const dava::ant::iobject_ptr<ant::ISampleStream>& pStream) override
    {
        return PortLogic().Connect(pStream);
    }
    tResult Disconnect() override { return PortLogic().Disconnect(); }
    tResult GetSampleStream(dava::ant::iobject_ptr<ant::ISampleStream>& pStream) const override
    {
        return PortLogic().GetSampleStream(pStream);
    }

protected:
    virtual LOGIC& PortLogic() = 0;
    virtual const LOGIC& PortLogic() const = 0;
};

/// ERR_POINTER "No runner given", for the runner ports' inner side.
tResult make_no_runner_refusal(tInt nLine);

/**
 * The inner side of a runner port over BASE, its component object: a
 * runner connected inside joins the port's sub-items at AboveNormal,
 * through the port's own RegisterSubItem.
 */
template <typename BASE>
class runner_port_operations : public BASE
{
public:
    /// ERR_POINTER for an empty runner, and nothing entered.
    tResult InnerRegisterSubItem(const dava::ant::iobject_ptr<ant::IRunner>& pRunner) override
    {
        if (pRunner.Get() == nullptr)
        {
            return make_no_runner_refusal(__LINE__);
        }
        const dava::ant::object_ptr<ant::ITriggerPipeItem> pItem(pRunner, pRunner.Get());
        return this->RegisterSubItem(pItem, ant::ITriggerPipeSource::AboveNormal);
    }

    /// ERR_NOERROR, also for a runner that was never registered.
    tResult InnerUnregisterSubItem(const dava::ant::iobject_ptr<ant::IRunner>& pRunner) override
    {
        const dava::ant::object_ptr<ant::ITriggerPipeItem> pItem(pRunner, pRunner.Get());
        this->UnregisterSubItem(pItem);
        return ERR_NOERROR;
    }
};

/**
 * The logic of both client ports: the inner clients, ordered by pointer,
 * are each bound to the outer proxy while both sides are held. With a
 * single client a second one is refused with ERR_DEVICE_IN_USE. Failures
 * of a client's Bind come back annotated and leave nothing stored (a Bind
 * that failed part-way unbinds the clients it had bound); Unbind failures
 * are dropped.
 */
class cClientPortLogic
{
public:
    explicit cClientPortLogic(tBool bSingleClient);

    /// ERR_POINTER for an empty client.
    tResult InnerBind(const dava::ant::iobject_ptr<ant::IBindingClient>& pClient);
    tResult InnerUnbind();
    /// ERR_DEVICE_IN_USE while an outer proxy is held.
    tResult Bind(const dava::ant::iobject_ptr<ant::IBindingProxy>& pProxy);
    tResult Unbind();
    /// The first inner client's answer; ERR_NOT_INITIALIZED without one.
    tResult GetBindingType(dava::ant::iobject_ptr<const ant::IBindingType>& pType) const;
    tResult GetServerObject(dava::ant::iobject_ptr<dava::ant::IObject>& pServer) const;
    tResult GetClientsBindingProxy(dava::ant::iobject_ptr<ant::IBindingProxy>& pProxy) const;
    /// The outer proxy; ERR_NOT_INITIALIZED without one.
    tResult GetOuterProxy(dava::ant::iobject_ptr<ant::IBindingProxy>& pProxy) const;

private:
    /// The client with the lowest pointer; null without any.
    ant::IBindingClient* FirstClient() const;
    tVoid UnbindClients();

    tBool m_bSingleClient;
    dava::ant::object_ptr<ant::IBindingProxy> m_pOuterProxy;
    std::map<const ant::IBindingClient*, dava::ant::object_ptr<ant::IBindingClient>> m_mapClients;
};

/// The component object of the client ports.
using client_port_object =
    dava::catwo::object<ant::IBindingObject, ant::IBindingClient, ant::IFilterGraphPort,
                        ant::IFilterGraphInterfacePort,
                        ant::named_graph_object<ant::IFilterGraphInterfaceClientPort>>;

/// The operations both client ports share, handed to their port logic.
class client_port_operations : public client_port_object
{
public:
    tResult InnerUnbind() override;
    tResult InnerBind(const dava::ant::iobject_ptr<ant::IBindingClient>& pClient) override;
    tResult Bind(const dava::ant::iobject_ptr<ant::IBindingProxy>& pProxy) override;
    tResult Unbind() override;
    tResult GetBindingType(dava::ant::iobject_ptr<const ant::IBindingType>& pType) const override;
    tResult GetServerObject(dava::ant::iobject_ptr<dava::ant::IObject>& pServer) const override;

protected:
    virtual cClientPortLogic& PortLogic() = 0;
    virtual const cClientPortLogic& PortLogic() const = 0;
};

} // namespace detail

/// The port logic of an input port: the outer stream routes inward.
class cFilterGraphDataInPort : public detail::data_port_logic<true>
{
};

/// The port logic of an output port: the inner stream routes outward.
class cFilterGraphDataOutPort : public detail::data_port_logic<false>
{
};

} // namespace private_implementations

namespace ant
{
namespace detail
{

/// The first-generation data port over its port logic LOGIC.
template <typename PIN, typename PORT, typename LOGIC>
class filter_graph_data_port
    : public private_implementations::detail::data_port_operations<
          dava::catwo::object<IPin, PIN, IFilterGraphPort, IFilterGraphDataPort,
                              named_graph_object<trigger_pipe_item<PORT>>>,
          LOGIC>
{
public:
    filter_graph_data_port() = default;
    filter_graph_data_port(const filter_graph_data_port&) = delete;
    filter_graph_data_port& operator=(const filter_graph_data_port&) = delete;

protected:
    LOGIC& PortLogic() override { return m_oPort; }
    const LOGIC& PortLogic() const override { return m_oPort; }

    LOGIC m_oPort;
};

extern template class filter_graph_data_port<IInPin, IFilterGraphDataInPort,
                                             private_implementations::cFilterGraphDataInPort>;
extern template class filter_graph_data_port<IOutPin, IFilterGraphDataOutPort,
                                             private_implementations::cFilterGraphDataOutPort>;

} // namespace detail

class cFilterGraphDataInPort
    : public detail::filter_graph_data_port<IInPin, IFilterGraphDataInPort,
                                            private_implementations::cFilterGraphDataInPort>
{
public:
    cFilterGraphDataInPort();
    /// The result of naming is not reported.
    explicit cFilterGraphDataInPort(const tChar* strName);
    ~cFilterGraphDataInPort() override;
};

class cFilterGraphDataOutPort
    : public detail::filter_graph_data_port<IOutPin, IFilterGraphDataOutPort,
                                            private_implementations::cFilterGraphDataOutPort>
{
public:
    cFilterGraphDataOutPort();
    explicit cFilterGraphDataOutPort(const tChar* strName);
    ~cFilterGraphDataOutPort() override;

    /// Whether an inner stream is held.
    tBool IsConnected() const override;
    /// Stores the flag, which nothing reads.
    tResult SetActive() override;
    tResult SetInactive() override;
    /// The inner stream; ERR_NOT_INITIALIZED without one.
    tResult GetSampleStream(dava::ant::iobject_ptr<ISampleStream>& pStream) const override;

private:
    std::atomic<bool> m_bActive{false};
};

/**
 * The first-generation runner port: triggers from outside (microseconds,
 * any activation type) run the runners connected inside. Each registration
 * is logged and refused when it would close a loop.
 */
class cFilterGraphRunnerPort
    : public private_implementations::detail::runner_port_operations<dava::catwo::object<
          IRunner, IFilterGraphPort, named_graph_object<trigger_pipe_item<IFilterGraphRunnerPort>>>>
{
public:
    cFilterGraphRunnerPort();
    /// The result of naming is not reported.
    explicit cFilterGraphRunnerPort(const tChar* strName);
    ~cFilterGraphRunnerPort() override;
    cFilterGraphRunnerPort(const cFilterGraphRunnerPort&) = delete;
    cFilterGraphRunnerPort& operator=(const cFilterGraphRunnerPort&) = delete;
};

/**
 * The first-generation client port: exactly one client inside, bound to
 * the proxy outside while both are held. What the binding is, and the
 * proxy, are the inner client's answers.
 */
class cFilterGraphClientPort : public private_implementations::detail::client_port_operations
{
public:
    cFilterGraphClientPort();
    /// The result of naming is not reported.
    explicit cFilterGraphClientPort(const tChar* strName);
    ~cFilterGraphClientPort() override;

    /// The inner client's proxy; ERR_NOT_INITIALIZED without inner client.
    tResult GetBindingProxy(dava::ant::iobject_ptr<IBindingProxy>& pProxy) const override;

protected:
    private_implementations::detail::cClientPortLogic& PortLogic() override;
    const private_implementations::detail::cClientPortLogic& PortLogic() const override;

private:
    private_implementations::detail::cClientPortLogic m_oPort;
};

/**
 * The server port: the proxy bound inside (InnerBind) routes its server
 * object to the proxy bound outside (Bind). The inner side is exclusive,
 * the outer one replaced at will. What the binding is comes from the inner
 * proxy.
 */
class cFilterGraphServerPort
    : public dava::catwo::object<IBindingObject, IBindingServer, IFilterGraphPort,
                                 IFilterGraphInterfacePort,
                                 named_graph_object<IFilterGraphInterfaceServerPort>>
{
public:
    cFilterGraphServerPort();
    /// The result of naming is not reported.
    explicit cFilterGraphServerPort(const tChar* strName);
    ~cFilterGraphServerPort() override;
    cFilterGraphServerPort(const cFilterGraphServerPort&) = delete;
    cFilterGraphServerPort& operator=(const cFilterGraphServerPort&) = delete;

    /// ERR_DEVICE_IN_USE while another inner proxy is held.
    tResult InnerBind(const dava::ant::iobject_ptr<IBindingProxy>& pProxy) override;
    tResult InnerUnbind() override;
    tResult Bind(const dava::ant::iobject_ptr<IBindingProxy>& pProxy) override;
    tResult Unbind() override;
    /// The inner proxy's answer; ERR_NOT_INITIALIZED without inner proxy.
    tResult GetBindingType(dava::ant::iobject_ptr<const IBindingType>& pType) const override;
    tResult GetServerObject(dava::ant::iobject_ptr<dava::ant::IObject>& pServer) const override;
    /// The outer proxy; ERR_POINTER without one.
    tResult GetBindingProxy(dava::ant::iobject_ptr<IBindingProxy>& pProxy) const override;

private:
    detail::port_router<IBindingProxy, IBindingProxy> m_oRouter;
};

} // namespace ant

namespace hollow
{

/**
 * The client port the session makes: any number of clients inside, all
 * bound to the one proxy outside while it is held. GetBindingProxy names
 * that proxy; the binding type and server object are those of the inner
 * client with the lowest pointer.
 */
class cFilterGraphClientPort : public private_implementations::detail::client_port_operations
{
public:
    cFilterGraphClientPort();
    /// The result of naming is not reported.
    explicit cFilterGraphClientPort(const tChar* strName);
    ~cFilterGraphClientPort() override;
    cFilterGraphClientPort(const cFilterGraphClientPort&) = delete;
    cFilterGraphClientPort& operator=(const cFilterGraphClientPort&) = delete;

    /// The outer proxy; ERR_NOT_INITIALIZED without one.
    tResult GetBindingProxy(dava::ant::iobject_ptr<ant::IBindingProxy>& pProxy) const override;

    class cImplementation;

protected:
    private_implementations::detail::cClientPortLogic& PortLogic() override;
    const private_implementations::detail::cClientPortLogic& PortLogic() const override;

private:
    std::unique_ptr<cImplementation> m_pImplementation;
};

} // namespace hollow

namespace flash
{
namespace detail
{

/// The component object of a newer data port.
template <typename PIN, typename PORT>
using data_port_object =
    dava::catwo::object<base::ant::IRunnable, ant::ITriggerPipeSource, ant::ITriggerPipeItem,
                        ant::INamedGraphObject, ant::IPin, PIN, ant::IFilterGraphPort,
                        ant::IFilterGraphDataPort, PORT, base::flash::IRunnable>;

/// The component object of the newer runner port.
using runner_port_object =
    dava::catwo::object<base::ant::IRunnable, ant::ITriggerPipeSource, ant::ITriggerPipeItem,
                        ant::INamedGraphObject, ant::IRunner, ant::IFilterGraphPort,
                        ant::IFilterGraphRunnerPort, base::flash::IRunnable>;

/**
 * The trigger side and the naming of the newer ports over BASE, their
 * component object, forwarded to the trigger-pipe item that Item gives.
 * A run accepts RUN_TRIGGER only; a sub-item that would close a loop is
 * refused.
 */
template <typename BASE>
class trigger_port_operations : public BASE
{
public:
    typedef base::ant::IRunnable::tActivationType tActivationType;

    /// The time converted to nanoseconds.
    tResult Run(tTimeStamp tmTimeofActivation, tActivationType ui32ActivationType,
                const tVoid* pvUserData, tSize nUserDataSize) override;
    /// ERR_INVALID_ARG for any type but RUN_TRIGGER, and nothing runs;
    /// otherwise the sub-items run and the result is ERR_NOERROR.
    tResult Run(base::flash::tNanoSeconds tmTimeofActivation, tActivationType ui32ActivationType,
                const tVoid* pvUserData, tSize nUserDataSize) override;

    /// ERR_OUT_OF_RANGE, and nothing entered, when the item would lead back
    /// to this port. No log line.
    tResult RegisterSubItem(const dava::ant::iobject_ptr<ant::ITriggerPipeItem>& pSubRun,
                            ant::ITriggerPipeSource::tPriority ui32Prio) override;
    tResult
    UnregisterSubItem(const dava::ant::iobject_ptr<ant::ITriggerPipeItem>& pSubRun) override;
    tResult ChangePriority(const dava::ant::iobject_ptr<ant::ITriggerPipeItem>& pSubRun,
                           ant::ITriggerPipeSource::tPriority ui32Prio) override;
    tResult
    GetSubItems(dava::ant::iobject_enum<const ant::ITriggerPipeItem>& lstSubItems) const override;

    tResult GetName(base::ant::IString&& strName) const override;
    /// Also names the item's error handler.
    tResult SetName(const tChar* strName) override;
    tResult SetParent(const dava::ant::IObject* pParent) override;
    tResult GetParent(const dava::ant::IObject*& pParent) const override;

protected:
    virtual private_implementations::cTriggerPipeItem& Item() = 0;
    virtual const private_implementations::cTriggerPipeItem& Item() const = 0;
};

extern template class trigger_port_operations<
    data_port_object<ant::IInPin, ant::IFilterGraphDataInPort>>;
extern template class trigger_port_operations<
    data_port_object<ant::IOutPin, ant::IFilterGraphDataOutPort>>;
extern template class trigger_port_operations<runner_port_object>;

/// The second-generation data port: a component object that forwards to
/// one exclusively owned implementation (trigger-pipe item, then LOGIC).
template <typename PIN, typename PORT, typename LOGIC>
class filter_graph_data_port
    : public private_implementations::detail::data_port_operations<
          trigger_port_operations<data_port_object<PIN, PORT>>, LOGIC>
{
public:
    filter_graph_data_port();
    /// The result of naming is not reported.
    explicit filter_graph_data_port(const tChar* strName);
    ~filter_graph_data_port() override;
    filter_graph_data_port(const filter_graph_data_port&) = delete;
    filter_graph_data_port& operator=(const filter_graph_data_port&) = delete;

    class cImplementation;

protected:
    LOGIC& PortLogic() override;
    const LOGIC& PortLogic() const override;
    private_implementations::cTriggerPipeItem& Item() override;
    const private_implementations::cTriggerPipeItem& Item() const override;

private:
    std::unique_ptr<cImplementation> m_pImplementation;
};

extern template class filter_graph_data_port<ant::IInPin, ant::IFilterGraphDataInPort,
                                             private_implementations::cFilterGraphDataInPort>;
extern template class filter_graph_data_port<ant::IOutPin, ant::IFilterGraphDataOutPort,
                                             private_implementations::cFilterGraphDataOutPort>;

} // namespace detail

class cFilterGraphDataInPort
    : public detail::filter_graph_data_port<ant::IInPin, ant::IFilterGraphDataInPort,
                                            private_implementations::cFilterGraphDataInPort>
{
public:
    cFilterGraphDataInPort();
    explicit cFilterGraphDataInPort(const tChar* strName);
    ~cFilterGraphDataInPort() override;
};

class cFilterGraphDataOutPort
    : public detail::filter_graph_data_port<ant::IOutPin, ant::IFilterGraphDataOutPort,
                                            private_implementations::cFilterGraphDataOutPort>
{
public:
    cFilterGraphDataOutPort();
    explicit cFilterGraphDataOutPort(const tChar* strName);
    ~cFilterGraphDataOutPort() override;
};

/**
 * The second-generation runner port, which the session makes: triggers from
 * outside (RUN_TRIGGER only, microseconds or nanoseconds) run the runners
 * connected inside, on the triggering thread. A registration that would
 * close a loop is refused; nothing is logged.
 */
class cFilterGraphRunnerPort
    : public private_implementations::detail::runner_port_operations<
          detail::trigger_port_operations<detail::runner_port_object>>
{
public:
    cFilterGraphRunnerPort();
    /// The result of naming is not reported.
    explicit cFilterGraphRunnerPort(const tChar* strName);
    ~cFilterGraphRunnerPort() override;
    cFilterGraphRunnerPort(const cFilterGraphRunnerPort&) = delete;
    cFilterGraphRunnerPort& operator=(const cFilterGraphRunnerPort&) = delete;

    class cImplementation;

protected:
    private_implementations::cTriggerPipeItem& Item() override;
    const private_implementations::cTriggerPipeItem& Item() const override;

private:
    std::unique_ptr<cImplementation> m_pImplementation;
};

} // namespace flash
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_FILTERGRAPHPORT_H
