#include <vexostreaming3/filtergraphport.h>

#include <vexostreaming3/triggerpipe_item.h>

#include <vexo_dava/exceptions.h>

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

template <bool OUTER_IS_FROM>
tResult data_port_logic<OUTER_IS_FROM>::InnerConnect(const iobject_ptr<ant::ISampleStream>& pStream)
{
    return ResetInner(pStream);
}

template <bool OUTER_IS_FROM>
tResult data_port_logic<OUTER_IS_FROM>::InnerDisconnect()
{
    return ResetInner(object_ptr<ant::ISampleStream>());
}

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

template <bool OUTER_IS_FROM>
tBool data_port_logic<OUTER_IS_FROM>::IsConnected() const
{
    return static_cast<bool>(GetOuterStream());
}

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

template class data_port_logic<true>;
template class data_port_logic<false>;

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

tBool cFilterGraphDataOutPort::IsConnected() const
{
    return static_cast<bool>(m_oPort.GetInnerStream());
}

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

tResult cFilterGraphDataOutPort::GetSampleStream(iobject_ptr<ISampleStream>& pStream) const
{
    if (!IsConnected())
    {
        return ERR_NOT_INITIALIZED;
    }
    pStream.Reset(m_oPort.GetInnerStream());
    return ERR_NOERROR;
}

} // namespace ant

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
    private_implementations::cTriggerPipeItem m_oItem;
    LOGIC m_oPort;
};

template <typename PIN, typename PORT, typename LOGIC>
filter_graph_data_port<PIN, PORT, LOGIC>::filter_graph_data_port()
    : m_pImplementation(new cImplementation)
{
}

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
tResult filter_graph_data_port<PIN, PORT, LOGIC>::Run(tTimeStamp tmTimeofActivation,
                                                      tActivationType ui32ActivationType,
                                                      const tVoid* pvUserData,
                                                      tSize nUserDataSize)
{
    return m_pImplementation->m_oItem.Run(tmTimeofActivation, ui32ActivationType, pvUserData,
                                          nUserDataSize);
}

template <typename PIN, typename PORT, typename LOGIC>
tResult filter_graph_data_port<PIN, PORT, LOGIC>::Run(base::flash::tNanoSeconds tmTimeofActivation,
                                                      tActivationType ui32ActivationType,
                                                      const tVoid* pvUserData,
                                                      tSize nUserDataSize)
{
    return m_pImplementation->m_oItem.Run(tmTimeofActivation, ui32ActivationType, pvUserData,
                                          nUserDataSize);
}

template <typename PIN, typename PORT, typename LOGIC>
tResult filter_graph_data_port<PIN, PORT, LOGIC>::RegisterSubItem(
    const iobject_ptr<ant::ITriggerPipeItem>& pSubRun, ant::ITriggerPipeSource::tPriority ui32Prio)
{
    // Such a pipe would run without end.
    const ant::ITriggerPipeSource& oSelf = *this;
    const tResult nResult = ant::detail::check_sub_item_for_loop(oSelf, pSubRun);
    if (nResult.IsFailed())
    {
        return nResult;
    }
    return m_pImplementation->m_oItem.RegisterSubItem(pSubRun, ui32Prio);
}

template <typename PIN, typename PORT, typename LOGIC>
tResult filter_graph_data_port<PIN, PORT, LOGIC>::UnregisterSubItem(
    const iobject_ptr<ant::ITriggerPipeItem>& pSubRun)
{
    return m_pImplementation->m_oItem.UnregisterSubItem(pSubRun);
}

template <typename PIN, typename PORT, typename LOGIC>
tResult filter_graph_data_port<PIN, PORT, LOGIC>::ChangePriority(
    const iobject_ptr<ant::ITriggerPipeItem>& pSubRun, ant::ITriggerPipeSource::tPriority ui32Prio)
{
    return m_pImplementation->m_oItem.ChangePriority(pSubRun, ui32Prio);
}

template <typename PIN, typename PORT, typename LOGIC>
tResult filter_graph_data_port<PIN, PORT, LOGIC>::GetSubItems(
    dava::ant::iobject_enum<const ant::ITriggerPipeItem>& lstSubItems) const
{
    return m_pImplementation->m_oItem.GetSubItems(lstSubItems);
}

template <typename PIN, typename PORT, typename LOGIC>
tResult filter_graph_data_port<PIN, PORT, LOGIC>::GetName(base::ant::IString&& strName) const
{
    return m_pImplementation->m_oItem.GetName(std::move(strName));
}

template <typename PIN, typename PORT, typename LOGIC>
tResult filter_graph_data_port<PIN, PORT, LOGIC>::SetName(const tChar* strName)
{
    return m_pImplementation->m_oItem.SetName(strName);
}

template <typename PIN, typename PORT, typename LOGIC>
tResult filter_graph_data_port<PIN, PORT, LOGIC>::SetParent(const dava::ant::IObject* pParent)
{
    return m_pImplementation->m_oItem.SetParent(pParent);
}

template <typename PIN, typename PORT, typename LOGIC>
tResult filter_graph_data_port<PIN, PORT, LOGIC>::GetParent(const dava::ant::IObject*& pParent) const
{
    return m_pImplementation->m_oItem.GetParent(pParent);
}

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

} // namespace flash
} // namespace streaming
} // namespace vexo
