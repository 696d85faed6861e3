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
#ifndef VEXOSTREAMING3_FILTERGRAPHPORT_H
#define VEXOSTREAMING3_FILTERGRAPHPORT_H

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
#include <memory>

namespace vexo
{
namespace streaming
{
namespace private_implementations
{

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

} // namespace ant

namespace flash
{
namespace detail
{

/// The second-generation data port: a component object that forwards to
/// one exclusively owned implementation (trigger-pipe item, then LOGIC).
template <typename PIN, typename PORT, typename LOGIC>
class filter_graph_data_port
    : public private_implementations::detail::data_port_operations<
          dava::catwo::object<base::ant::IRunnable, ant::ITriggerPipeSource,
                              ant::ITriggerPipeItem, ant::INamedGraphObject, ant::IPin, PIN,
                              ant::IFilterGraphPort, ant::IFilterGraphDataPort, PORT,
                              base::flash::IRunnable>,
          LOGIC>
{
public:
    typedef base::ant::IRunnable::tActivationType tActivationType;

    filter_graph_data_port();
    /// The result of naming is not reported.
    explicit filter_graph_data_port(const tChar* strName);
    ~filter_graph_data_port() override;
    filter_graph_data_port(const filter_graph_data_port&) = delete;
    filter_graph_data_port& operator=(const filter_graph_data_port&) = delete;

    /// The time converted to nanoseconds.
    tResult Run(tTimeStamp tmTimeofActivation, tActivationType ui32ActivationType,
                const tVoid* pvUserData, tSize nUserDataSize) override;
    /// ERR_INVALID_ARG for any type but RUN_TRIGGER, and nothing runs;
    /// otherwise the sub-items run and the result is ERR_NOERROR.
    tResult Run(base::flash::tNanoSeconds tmTimeofActivation, tActivationType ui32ActivationType,
                const tVoid* pvUserData, tSize nUserDataSize) override;

    /// ERR_OUT_OF_RANGE, and nothing entered, when the item would lead back
    /// to this port.
    tResult RegisterSubItem(const dava::ant::iobject_ptr<ant::ITriggerPipeItem>& pSubRun,
                            ant::ITriggerPipeSource::tPriority ui32Prio) override;
    tResult
    UnregisterSubItem(const dava::ant::iobject_ptr<ant::ITriggerPipeItem>& pSubRun) override;
    tResult ChangePriority(const dava::ant::iobject_ptr<ant::ITriggerPipeItem>& pSubRun,
                           ant::ITriggerPipeSource::tPriority ui32Prio) override;
    tResult
    GetSubItems(dava::ant::iobject_enum<const ant::ITriggerPipeItem>& lstSubItems) const override;

    tResult GetName(base::ant::IString&& strName) const override;
    tResult SetName(const tChar* strName) override;
    tResult SetParent(const dava::ant::IObject* pParent) override;
    tResult GetParent(const dava::ant::IObject*& pParent) const override;

    class cImplementation;

protected:
    LOGIC& PortLogic() override;
    const LOGIC& PortLogic() const override;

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

} // namespace flash
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_FILTERGRAPHPORT_H
