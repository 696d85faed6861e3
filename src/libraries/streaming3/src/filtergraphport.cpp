/*
 * Implements the ports through which sample streams, bindings and trigger runs cross the edge of a
 * filter graph. Each data, client and server port has an inner side, facing the graph's content,
 * and an outer side, facing its surroundings. Data and server ports keep the two sides as the ends
 * of a router; client ports keep a map of inner clients and one outer proxy, and join them in
 * whichever order they arrive. The port classes mostly forward to this shared logic through
 * PortLogic(), and trigger calls go through Item() to a trigger pipe item.
 */
#include <vexostreaming3/filtergraphport.h>

#include <vexostreaming3/triggerpipe_item.h>

#include <vexo_dava/exceptions.h>

#include <vector>

namespace vexo
{
namespace streaming
{

using dava::ant::iobject_ptr;
using dava::ant::object_ptr;

namespace private_implementations
{

namespace detail
{

// The template flag fixes which router end is the outer one. With true, the outer stream is "from"
// and the inner one "to"; with false it is the other way round. The two setters and the two
// getters must keep the same mapping, or a stream set on one side would be read back from the
// other.
template <bool OUTER_IS_FROM>
tResult data_port_logic<OUTER_IS_FROM>::ResetInner(const iobject_ptr<ant::ISampleStream>& pStream)
{
    return OUTER_IS_FROM ? m_oRouter.ResetTo(pStream) : m_oRouter.ResetFrom(pStream);
}

template <bool OUTER_IS_FROM>
tResult data_port_logic<OUTER_IS_FROM>::ResetOuter(const iobject_ptr<ant::ISampleStream>& pStream)
{
    return OUTER_IS_FROM ? m_oRouter.ResetFrom(pStream) : m_oRouter.ResetTo(pStream);
}

template <bool OUTER_IS_FROM>
const object_ptr<ant::ISampleStream>& data_port_logic<OUTER_IS_FROM>::GetInnerStream() const
{
    return OUTER_IS_FROM ? m_oRouter.GetTo() : m_oRouter.GetFrom();
}

template <bool OUTER_IS_FROM>
const object_ptr<ant::ISampleStream>& data_port_logic<OUTER_IS_FROM>::GetOuterStream() const
{
    return OUTER_IS_FROM ? m_oRouter.GetFrom() : m_oRouter.GetTo();
}

// Sets the inner end without asking whether a stream is already there. The outer end is not
// touched, so both sides can be connected in either order.
template <bool OUTER_IS_FROM>
tResult data_port_logic<OUTER_IS_FROM>::InnerConnect(const iobject_ptr<ant::ISampleStream>& pStream)
{
    return ResetInner(pStream);
}

// An empty pointer clears the inner end and leaves the outer stream in place.
template <bool OUTER_IS_FROM>
tResult data_port_logic<OUTER_IS_FROM>::InnerDisconnect()
{
    return ResetInner(object_ptr<ant::ISampleStream>());
}

// The type is taken from the inner stream even while an outer one is connected. Until InnerConnect
// has given a stream, the answer is ERR_NOT_INITIALIZED.
template <bool OUTER_IS_FROM>
tResult data_port_logic<OUTER_IS_FROM>::GetType(iobject_ptr<const ant::IStreamType>& pType) const
{
    const object_ptr<ant::ISampleStream>& pInner = GetInnerStream();
    if (!pInner)
    {
        return ERR_NOT_INITIALIZED;
    }
    return pInner->GetType(pType);
}

// Looks at the outer end alone: a port that has had just InnerConnect still counts as not
// connected.
template <bool OUTER_IS_FROM>
tBool data_port_logic<OUTER_IS_FROM>::IsConnected() const
{
    return static_cast<bool>(GetOuterStream());
}

// No state is kept here, so activation succeeds whether or not the port is connected.
template <bool OUTER_IS_FROM>
tResult data_port_logic<OUTER_IS_FROM>::SetActive()
{
    return ERR_NOERROR;
}

template <bool OUTER_IS_FROM>
tResult data_port_logic<OUTER_IS_FROM>::SetInactive()
{
    return ERR_NOERROR;
}

template <bool OUTER_IS_FROM>
tResult data_port_logic<OUTER_IS_FROM>::Connect(const iobject_ptr<ant::ISampleStream>& pStream)
{
    return ResetOuter(pStream);
}

template <bool OUTER_IS_FROM>
tResult data_port_logic<OUTER_IS_FROM>::Disconnect()
{
    return ResetOuter(object_ptr<ant::ISampleStream>());
}

// Hands out the outer stream, in line with IsConnected, which tests the same end.
template <bool OUTER_IS_FROM>
tResult
data_port_logic<OUTER_IS_FROM>::GetSampleStream(iobject_ptr<ant::ISampleStream>& pStream) const
{
    if (!IsConnected())
    {
        return ERR_NOT_INITIALIZED;
    }
    return pStream.Reset(GetOuterStream());
}

// The member definitions are in this source file, so both directions have to be instantiated here
// for other sources to link.
template class data_port_logic<true>;
template class data_port_logic<false>;

// The line comes from the caller, because __LINE__ taken in here would be the same for each
// refusal.
tResult make_no_runner_refusal(tInt nLine)
{
    return tResult(ERR_POINTER, "No runner given", nLine, __FILE__, "InnerRegisterSubItem");
}

namespace
{

// The place the client ports' failures name.
constexpr const tChar* s_strClientPortSource = "src/libraries/streaming3/src/filtergraphport";

/// @p pClient's Bind with @p pProxy; a thrown failure comes back as a result.
tResult bind_client(ant::IBindingClient& oClient, const iobject_ptr<ant::IBindingProxy>& pProxy)
{
    try
    {
        return oClient.Bind(pProxy);
    }
    catch (...)
    {
        return dava::kiwi::detail::current_exception_to_result(s_strClientPortSource, __LINE__,
                                                               "Bind");
    }
}

/// Unbind of @p oClient; its failure, also a thrown one, is dropped.
tVoid unbind_client(ant::IBindingClient& oClient)
{
    // Callers unbind several clients in a row, also while undoing a failed Bind. An exception let
    // out here would leave the remaining clients bound.
    try
    {
        oClient.Unbind();
    }
    catch (...)
    {
    }
}

} // namespace

// With bSingleClient set, a second InnerBind is refused until InnerUnbind has emptied the map.
cClientPortLogic::cClientPortLogic(tBool bSingleClient) : m_bSingleClient(bSingleClient) {}

tResult cClientPortLogic::InnerBind(const iobject_ptr<ant::IBindingClient>& pClient)
{
    if (pClient.Get() == nullptr)
    {
        return tResult(ERR_POINTER, "No binding client given", __LINE__, s_strClientPortSource,
                       "InnerBind");
    }
    // Tested before the client is bound, so a refused client has not been touched.
    if (m_bSingleClient && !m_mapClients.empty())
    {
        return ERR_DEVICE_IN_USE;
    }
    // If the outer side is already bound, the new client is bound at once; otherwise the later
    // Bind does it. Either way, a client in the map is bound while m_pOuterProxy is set.
    if (m_pOuterProxy)
    {
        const tResult nResult = bind_client(*pClient.Get(), m_pOuterProxy);
        if (nResult.IsFailed())
        {
            return dava::kiwi::detail::annotate_result(nResult, s_strClientPortSource, __LINE__,
                                                       "InnerBind", "");
        }
    }
    // Reached after a successful bind or without an outer proxy, so a client that failed to bind
    // is not kept. The map is keyed by the client's address: adding a client that is already there
    // leaves a single entry.
    m_mapClients.emplace(pClient.Get(), object_ptr<ant::IBindingClient>(pClient));
    return ERR_NOERROR;
}

tResult cClientPortLogic::InnerUnbind()
{
    // The clients must be unbound before the map is cleared, as the map is the way to reach them.
    // The outer proxy stays, so a client added afterwards is bound immediately.
    UnbindClients();
    m_mapClients.clear();
    return ERR_NOERROR;
}

tResult cClientPortLogic::Bind(const iobject_ptr<ant::IBindingProxy>& pProxy)
{
    // One outer proxy at a time: a new one is accepted after Unbind.
    if (m_pOuterProxy)
    {
        return ERR_DEVICE_IN_USE;
    }
    // Remembers which clients took the proxy. If the third of three clients fails, the first two
    // are unbound again, the port is left without a proxy and Bind can be tried anew.
    std::vector<ant::IBindingClient*> vecBound;
    for (const auto& oClient : m_mapClients)
    {
        const tResult nResult = bind_client(*oClient.second.Get(), pProxy);
        if (nResult.IsFailed())
        {
            // The proxy is not stored: no later Unbind would reach these.
            for (ant::IBindingClient* pBound : vecBound)
            {
                unbind_client(*pBound);
            }
            return dava::kiwi::detail::annotate_result(nResult, s_strClientPortSource, __LINE__,
                                                       "Bind", "");
        }
        vecBound.push_back(oClient.second.Get());
    }
    // Stored once all clients have accepted it. With no clients yet the loop does nothing, and the
    // proxy waits here for InnerBind.
    m_pOuterProxy = pProxy;
    return ERR_NOERROR;
}

tResult cClientPortLogic::Unbind()
{
    // This has to come before the reset, because UnbindClients does nothing once m_pOuterProxy is
    // empty. The clients stay in the map, so the next Bind reaches them again.
    UnbindClients();
    m_pOuterProxy.Reset();
    return ERR_NOERROR;
}

tVoid cClientPortLogic::UnbindClients()
{
    // Without an outer proxy none of the stored clients was bound through this port, so there is
    // nothing to undo.
    if (!m_pOuterProxy)
    {
        return;
    }
    for (const auto& oClient : m_mapClients)
    {
        unbind_client(*oClient.second.Get());
    }
}

// With several clients this is the first in the map's order, which need not be the one added
// first. Null stands for no clients, and the getters below turn it into ERR_NOT_INITIALIZED.
ant::IBindingClient* cClientPortLogic::FirstClient() const
{
    return m_mapClients.empty() ? nullptr : m_mapClients.begin()->second.Get();
}

tResult cClientPortLogic::GetBindingType(iobject_ptr<const ant::IBindingType>& pType) const
{
    ant::IBindingClient* pClient = FirstClient();
    return pClient != nullptr ? pClient->GetBindingType(pType) : tResult(ERR_NOT_INITIALIZED);
}

tResult cClientPortLogic::GetServerObject(iobject_ptr<dava::ant::IObject>& pServer) const
{
    ant::IBindingClient* pClient = FirstClient();
    return pClient != nullptr ? pClient->GetServerObject(pServer) : tResult(ERR_NOT_INITIALIZED);
}

// Asks the first client for its proxy, whereas GetOuterProxy returns the one stored by Bind. The
// ant client port uses this function and the hollow one uses GetOuterProxy.
tResult cClientPortLogic::GetClientsBindingProxy(iobject_ptr<ant::IBindingProxy>& pProxy) const
{
    ant::IBindingClient* pClient = FirstClient();
    return pClient != nullptr ? pClient->GetBindingProxy(pProxy) : tResult(ERR_NOT_INITIALIZED);
}

tResult cClientPortLogic::GetOuterProxy(iobject_ptr<ant::IBindingProxy>& pProxy) const
{
    if (!m_pOuterProxy)
    {
        return ERR_NOT_INITIALIZED;
    }
    return pProxy.Reset(m_pOuterProxy);
}

// These operations reach their logic through PortLogic(), which the ant and the hollow client port
// each define, so both share one behaviour and differ in how many clients they allow.
tResult client_port_operations::InnerUnbind()
{
    return PortLogic().InnerUnbind();
}

tResult client_port_operations::InnerBind(const iobject_ptr<ant::IBindingClient>& pClient)
{
    return PortLogic().InnerBind(pClient);
}

tResult client_port_operations::Bind(const iobject_ptr<ant::IBindingProxy>& pProxy)
{
    return PortLogic().Bind(pProxy);
}

tResult client_port_operations::Unbind()
{
    return PortLogic().Unbind();
}

tResult client_port_operations::GetBindingType(iobject_ptr<const ant::IBindingType>& pType) const
{
    return PortLogic().GetBindingType(pType);
}

tResult client_port_operations::GetServerObject(iobject_ptr<dava::ant::IObject>& pServer) const
{
    return PortLogic().GetServerObject(pServer);
}

} // namespace detail

} // namespace private_implementations

namespace ant
{
namespace detail
{

template class filter_graph_data_port<IInPin, IFilterGraphDataInPort,
                                      private_implementations::cFilterGraphDataInPort>;
template class filter_graph_data_port<IOutPin, IFilterGraphDataOutPort,
                                      private_implementations::cFilterGraphDataOutPort>;

} // namespace detail

cFilterGraphDataInPort::cFilterGraphDataInPort() = default;

cFilterGraphDataInPort::cFilterGraphDataInPort(const tChar* strName)
{
    SetName(strName);
}

cFilterGraphDataInPort::~cFilterGraphDataInPort() = default;

cFilterGraphDataOutPort::cFilterGraphDataOutPort() = default;

cFilterGraphDataOutPort::cFilterGraphDataOutPort(const tChar* strName)
{
    SetName(strName);
}

cFilterGraphDataOutPort::~cFilterGraphDataOutPort() = default;

// Tests the inner stream, unlike data_port_logic, which tests the outer one. InnerConnect is
// therefore what makes this port count as connected.
tBool cFilterGraphDataOutPort::IsConnected() const
{
    return static_cast<bool>(m_oPort.GetInnerStream());
}

// Records the state and nothing more; the streams are not touched.
tResult cFilterGraphDataOutPort::SetActive()
{
    m_bActive = true;
    return ERR_NOERROR;
}

tResult cFilterGraphDataOutPort::SetInactive()
{
    m_bActive = false;
    return ERR_NOERROR;
}

// Must hand out the same end that IsConnected tests. Returning the outer stream here could give an
// empty pointer together with ERR_NOERROR.
tResult cFilterGraphDataOutPort::GetSampleStream(iobject_ptr<ISampleStream>& pStream) const
{
    if (!IsConnected())
    {
        return ERR_NOT_INITIALIZED;
    }
    pStream.Reset(m_oPort.GetInnerStream());
    return ERR_NOERROR;
}

cFilterGraphRunnerPort::cFilterGraphRunnerPort() = default;

cFilterGraphRunnerPort::cFilterGraphRunnerPort(const tChar* strName)
{
    SetName(strName);
}

cFilterGraphRunnerPort::~cFilterGraphRunnerPort() = default;

// Passing true limits the port to one client: a second InnerBind without an InnerUnbind in between
// gets ERR_DEVICE_IN_USE.
cFilterGraphClientPort::cFilterGraphClientPort() : m_oPort(true) {}

// Delegates so that the single-client setting is made in one place.
cFilterGraphClientPort::cFilterGraphClientPort(const tChar* strName) : cFilterGraphClientPort()
{
    SetName(strName);
}

cFilterGraphClientPort::~cFilterGraphClientPort() = default;

tResult cFilterGraphClientPort::GetBindingProxy(iobject_ptr<IBindingProxy>& pProxy) const
{
    return m_oPort.GetClientsBindingProxy(pProxy);
}

private_implementations::detail::cClientPortLogic& cFilterGraphClientPort::PortLogic()
{
    return m_oPort;
}

const private_implementations::detail::cClientPortLogic& cFilterGraphClientPort::PortLogic() const
{
    return m_oPort;
}

cFilterGraphServerPort::cFilterGraphServerPort() = default;

cFilterGraphServerPort::cFilterGraphServerPort(const tChar* strName)
{
    SetName(strName);
}

cFilterGraphServerPort::~cFilterGraphServerPort() = default;

// On a server port the inner proxy is the "from" end of the router and the outer proxy the "to"
// end. Each of the four bind and unbind calls changes one end and leaves the other as it was.
tResult cFilterGraphServerPort::InnerBind(const iobject_ptr<IBindingProxy>& pProxy)
{
    return m_oRouter.ResetFrom(pProxy);
}

tResult cFilterGraphServerPort::InnerUnbind()
{
    return m_oRouter.ResetFrom(object_ptr<IBindingProxy>());
}

tResult cFilterGraphServerPort::Bind(const iobject_ptr<IBindingProxy>& pProxy)
{
    return m_oRouter.ResetTo(pProxy);
}

tResult cFilterGraphServerPort::Unbind()
{
    return m_oRouter.ResetTo(object_ptr<IBindingProxy>());
}

// The binding type and the server object both come from the inner proxy, so they are available
// after InnerBind even if nothing is bound outside.
tResult cFilterGraphServerPort::GetBindingType(iobject_ptr<const IBindingType>& pType) const
{
    const object_ptr<IBindingProxy>& pInner = m_oRouter.GetFrom();
    return pInner ? pInner->GetBindingType(pType) : tResult(ERR_NOT_INITIALIZED);
}

tResult cFilterGraphServerPort::GetServerObject(iobject_ptr<dava::ant::IObject>& pServer) const
{
    const object_ptr<IBindingProxy>& pInner = m_oRouter.GetFrom();
    return pInner ? pInner->GetServerObject(pServer) : tResult(ERR_NOT_INITIALIZED);
}

// Returns the outer proxy. A missing one is reported as ERR_POINTER, while the two getters above
// use ERR_NOT_INITIALIZED, so callers that compare codes must tell them apart.
tResult cFilterGraphServerPort::GetBindingProxy(iobject_ptr<IBindingProxy>& pProxy) const
{
    const object_ptr<IBindingProxy>& pOuter = m_oRouter.GetTo();
    if (!pOuter)
    {
        return ERR_POINTER;
    }
    pProxy.Reset(pOuter);
    return ERR_NOERROR;
}

} // namespace ant

namespace hollow
{

// Passing false lifts the limit of one client: each InnerBind adds to the map, and one outer proxy
// serves them all.
class cFilterGraphClientPort::cImplementation : public private_implementations::detail::cClientPortLogic
{
public:
    cImplementation() : cClientPortLogic(false) {}
};

cFilterGraphClientPort::cFilterGraphClientPort() : m_pImplementation(new cImplementation) {}

cFilterGraphClientPort::cFilterGraphClientPort(const tChar* strName) : cFilterGraphClientPort()
{
    SetName(strName);
}

// Defaulted here and not in the class, at a point where cImplementation is a complete type and can
// be destroyed.
cFilterGraphClientPort::~cFilterGraphClientPort() = default;

// Gives the proxy stored by Bind, which is the same for all clients. Before Bind the answer is
// ERR_NOT_INITIALIZED, even if clients have been added.
tResult cFilterGraphClientPort::GetBindingProxy(iobject_ptr<ant::IBindingProxy>& pProxy) const
{
    return m_pImplementation->GetOuterProxy(pProxy);
}

private_implementations::detail::cClientPortLogic& cFilterGraphClientPort::PortLogic()
{
    return *m_pImplementation;
}

const private_implementations::detail::cClientPortLogic& cFilterGraphClientPort::PortLogic() const
{
    return *m_pImplementation;
}

} // namespace hollow

namespace flash
{
namespace detail
{

// Built in this order and ended in reverse: the port logic, and with it the
// routing, goes before the sub-item list.
template <typename PIN, typename PORT, typename LOGIC>
class filter_graph_data_port<PIN, PORT, LOGIC>::cImplementation
{
public:
    // Holds the name, the parent and the sub-items; the stream side is kept apart in m_oPort.
    private_implementations::cTriggerPipeItem m_oItem;
    LOGIC m_oPort;
};

template <typename PIN, typename PORT, typename LOGIC>
filter_graph_data_port<PIN, PORT, LOGIC>::filter_graph_data_port()
    : m_pImplementation(new cImplementation)
{
}

// The delegated constructor has to run first, as it creates the object that receives the name.
template <typename PIN, typename PORT, typename LOGIC>
filter_graph_data_port<PIN, PORT, LOGIC>::filter_graph_data_port(const tChar* strName)
    : filter_graph_data_port()
{
    m_pImplementation->m_oItem.SetName(strName);
}

template <typename PIN, typename PORT, typename LOGIC>
filter_graph_data_port<PIN, PORT, LOGIC>::~filter_graph_data_port() = default;

template <typename PIN, typename PORT, typename LOGIC>
LOGIC& filter_graph_data_port<PIN, PORT, LOGIC>::PortLogic()
{
    return m_pImplementation->m_oPort;
}

template <typename PIN, typename PORT, typename LOGIC>
const LOGIC& filter_graph_data_port<PIN, PORT, LOGIC>::PortLogic() const
{
    return m_pImplementation->m_oPort;
}

template <typename PIN, typename PORT, typename LOGIC>
private_implementations::cTriggerPipeItem& filter_graph_data_port<PIN, PORT, LOGIC>::Item()
{
    return m_pImplementation->m_oItem;
}

template <typename PIN, typename PORT, typename LOGIC>
const private_implementations::cTriggerPipeItem&
filter_graph_data_port<PIN, PORT, LOGIC>::Item() const
{
    return m_pImplementation->m_oItem;
}

// Forwards to the trigger pipe item that the port supplies through Item(). The two overloads
// differ in the type of the time stamp.
template <typename BASE>
tResult trigger_port_operations<BASE>::Run(tTimeStamp tmTimeofActivation,
                                           tActivationType ui32ActivationType,
                                           const tVoid* pvUserData, tSize nUserDataSize)
{
    return Item().Run(tmTimeofActivation, ui32ActivationType, pvUserData, nUserDataSize);
}

template <typename BASE>
tResult trigger_port_operations<BASE>::Run(base::flash::tNanoSeconds tmTimeofActivation,
                                           tActivationType ui32ActivationType,
                                           const tVoid* pvUserData, tSize nUserDataSize)
{
    return Item().Run(tmTimeofActivation, ui32ActivationType, pvUserData, nUserDataSize);
}

template <typename BASE>
tResult trigger_port_operations<BASE>::RegisterSubItem(
    const iobject_ptr<ant::ITriggerPipeItem>& pSubRun, ant::ITriggerPipeSource::tPriority ui32Prio)
{
    // Such a pipe would run without end.
    const ant::ITriggerPipeSource& oSelf = *this;
    // Checked against the port itself and not against Item(), because the port is the object other
    // pipes know, while the item is a separate object behind it. The check comes before the
    // registration, so a refused sub-item leaves the list unchanged.
    const tResult nResult = ant::detail::check_sub_item_for_loop(oSelf, pSubRun);
    if (nResult.IsFailed())
    {
        return nResult;
    }
    return Item().RegisterSubItem(pSubRun, ui32Prio);
}

template <typename BASE>
tResult
trigger_port_operations<BASE>::UnregisterSubItem(const iobject_ptr<ant::ITriggerPipeItem>& pSubRun)
{
    return Item().UnregisterSubItem(pSubRun);
}

template <typename BASE>
tResult trigger_port_operations<BASE>::ChangePriority(
    const iobject_ptr<ant::ITriggerPipeItem>& pSubRun, ant::ITriggerPipeSource::tPriority ui32Prio)
{
    return Item().ChangePriority(pSubRun, ui32Prio);
}

template <typename BASE>
tResult trigger_port_operations<BASE>::GetSubItems(
    dava::ant::iobject_enum<const ant::ITriggerPipeItem>& lstSubItems) const
{
    return Item().GetSubItems(lstSubItems);
}

template <typename BASE>
tResult trigger_port_operations<BASE>::GetName(base::ant::IString&& strName) const
{
    return Item().GetName(std::move(strName));
}

template <typename BASE>
tResult trigger_port_operations<BASE>::SetName(const tChar* strName)
{
    return Item().SetName(strName);
}

template <typename BASE>
tResult trigger_port_operations<BASE>::SetParent(const dava::ant::IObject* pParent)
{
    return Item().SetParent(pParent);
}

template <typename BASE>
tResult trigger_port_operations<BASE>::GetParent(const dava::ant::IObject*& pParent) const
{
    return Item().GetParent(pParent);
}

// The trigger operations are instantiated for the bases of the two data ports and the runner port.
// A port with another base needs its own line here, since the definitions are not in a header.
template class trigger_port_operations<data_port_object<ant::IInPin, ant::IFilterGraphDataInPort>>;
template class trigger_port_operations<data_port_object<ant::IOutPin, ant::IFilterGraphDataOutPort>>;
template class trigger_port_operations<runner_port_object>;

template class filter_graph_data_port<ant::IInPin, ant::IFilterGraphDataInPort,
                                      private_implementations::cFilterGraphDataInPort>;
template class filter_graph_data_port<ant::IOutPin, ant::IFilterGraphDataOutPort,
                                      private_implementations::cFilterGraphDataOutPort>;

} // namespace detail

cFilterGraphDataInPort::cFilterGraphDataInPort() = default;

cFilterGraphDataInPort::cFilterGraphDataInPort(const tChar* strName)
    : filter_graph_data_port(strName)
{
}

cFilterGraphDataInPort::~cFilterGraphDataInPort() = default;

cFilterGraphDataOutPort::cFilterGraphDataOutPort() = default;

cFilterGraphDataOutPort::cFilterGraphDataOutPort(const tChar* strName)
    : filter_graph_data_port(strName)
{
}

cFilterGraphDataOutPort::~cFilterGraphDataOutPort() = default;

// A runner port runs nothing of its own: only its sub-items.
class cFilterGraphRunnerPort::cImplementation : public private_implementations::cTriggerPipeItem
{
};

cFilterGraphRunnerPort::cFilterGraphRunnerPort() : m_pImplementation(new cImplementation) {}

// The delegated constructor creates the implementation before the name is set on it.
cFilterGraphRunnerPort::cFilterGraphRunnerPort(const tChar* strName) : cFilterGraphRunnerPort()
{
    m_pImplementation->SetName(strName);
}

cFilterGraphRunnerPort::~cFilterGraphRunnerPort() = default;

// Here the whole implementation is the trigger pipe item, whereas a data port returns one member
// of its implementation.
private_implementations::cTriggerPipeItem& cFilterGraphRunnerPort::Item()
{
    return *m_pImplementation;
}

const private_implementations::cTriggerPipeItem& cFilterGraphRunnerPort::Item() const
{
    return *m_pImplementation;
}

} // namespace flash
} // namespace streaming
} // namespace vexo
