// The connection mediators of the pairs that resolve one end: a filter, a
// streaming service or a streaming source or sink is looked up by the
// connector name for the pin, runner or binding object it names, and a
// streaming port is seen as the stream or proxy it is. Each hands the
// resolved elementary pair over to that pair's own mediator (connect,
// disconnect) and registers nothing itself, so a runner connection is made
// at most once. Their category tells whether the connector exists yet:
//
//     stream -> filter.video      static_in while "video" is an input pin
//                                 or a runner of the filter, else dynamic_in
#ifndef VEXOSTREAMING3_SRC_PRIVATE_GRAPH_CONNECTIONS_RESOLVING_CONNECTION_MEDIATORS_H
#define VEXOSTREAMING3_SRC_PRIVATE_GRAPH_CONNECTIONS_RESOLVING_CONNECTION_MEDIATORS_H

#include "connection_mediator_base.h"
#include "connection_mediator_implementation.h"
#include "graph_connections.h"
#include "mediator_steps.h"

#include <vexostreaming3/binding_object_intf.h>
#include <vexostreaming3/binding_proxy_intf.h>
#include <vexostreaming3/binding_proxy_port_intf.h>
#include <vexostreaming3/filter_intf.h>
#include <vexostreaming3/filtergraph_port_intf.h>
#include <vexostreaming3/graph_connection_intf.h>
#include <vexostreaming3/pin_intf.h>
#include <vexostreaming3/runner_intf.h>
#include <vexostreaming3/sample_streaming_sink_intf.h>
#include <vexostreaming3/sample_streaming_source_intf.h>
#include <vexostreaming3/samplestream_intf.h>
#include <vexostreaming3/samplestream_ports.h>
#include <vexostreaming3/streaming_source_intf.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_intf.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace streaming
{
namespace private_implementations
{
namespace detail
{

/// ERR_NO_INTERFACE "The port <name> does not expose the interface '<iid>'".
[[noreturn]] tVoid throw_no_port_view(const std::string& strPort, const tChar* strIID, tInt32 nLine,
                                      const tChar* strFunction);

/// An end that the pair takes as it is.
template <typename End>
struct end_as_is
{
    typedef End element_type;

    static const dava::ant::iobject_ptr<End>& resolve(const dava::ant::iobject_ptr<End>& pEnd,
                                                      const tChar* /*strName*/, tInt32 /*nLine*/,
                                                      const tChar* /*strFunction*/)
    {
        return pEnd;
    }

    static tBool has(const dava::ant::iobject_ptr<End>& /*pEnd*/, const tChar* /*strName*/)
    {
        return true;
    }
};

/// An end whose connector name names an element of kind Element: a pin, a
/// runner or a binding object. The pair's category tells whether it exists.
template <typename Element>
struct end_connector
{
    typedef Element element_type;

    /// A failed lookup is thrown.
    template <typename End>
    static dava::ant::object_ptr<Element> resolve(const dava::ant::iobject_ptr<End>& pEnd,
                                                  const tChar* strName, tInt32 nLine,
                                                  const tChar* strFunction)
    {
        return get_connector<Element>(pEnd, strName, nLine, strFunction);
    }

    template <typename End>
    static tBool has(const dava::ant::iobject_ptr<End>& pEnd, const tChar* strName)
    {
        check_category_end(pEnd);
        dava::ant::object_ptr<Element> pElement;
        return find_connector(pEnd, strName, pElement, __LINE__, "GetCategoryImpl").IsOk();
    }
};

/// A streaming port seen as the stream or proxy (View) it is; refused when
/// it is not one.
template <typename View>
struct end_view
{
    typedef View element_type;

    template <typename Port>
    static dava::ant::object_ptr<View> resolve(const dava::ant::iobject_ptr<Port>& pPort,
                                               const tChar* /*strName*/, tInt32 nLine,
                                               const tChar* strFunction)
    {
        const dava::ant::object_ptr<View> pView = dava::ant::dava_object_ptr_cast<View>(pPort);
        if (!pView)
        {
            throw_no_port_view(get_name(pPort), dava::ant::get_iid<View>(), nLine, strFunction);
        }
        return pView;
    }

    template <typename Port>
    static tBool has(const dava::ant::iobject_ptr<Port>& /*pPort*/, const tChar* /*strName*/)
    {
        return true;
    }
};

typedef ant::IFilterGraphConnection tConnection;

} // namespace detail

/**
 * A pair that resolves its ends (SourceEnd, DestinationEnd: end_as_is,
 * end_connector or end_view) and hands the elementary pair of what they
 * resolve to over to that pair's own mediator. Category @p nFound while
 * the ends' connectors exist, @p nMissing before.
 */
template <typename Source, typename Destination, typename SourceEnd, typename DestinationEnd,
          tUInt32 nFound, tUInt32 nMissing>
class resolving_mediator : public connection_mediator_base<Source, Destination>
{
protected:
    tUInt32 GetCategoryImpl(const dava::ant::iobject_ptr<Source>& pSource,
                            const tChar* strSourceName,
                            const dava::ant::iobject_ptr<Destination>& pDest,
                            const tChar* strDestName) const override
    {
        return SourceEnd::has(pSource, strSourceName) && DestinationEnd::has(pDest, strDestName)
                   ? nFound
                   : nMissing;
    }

    tBool ConnectImpl(const dava::ant::iobject_ptr<Source>& pSource,
                      const tChar* strSourceConnectorName,
                      const dava::ant::iobject_ptr<Destination>& pDestination,
                      const tChar* strDestName, tBool bConnectRunner) const override
    {
        return Link<true>(pSource, strSourceConnectorName, pDestination, strDestName,
                          bConnectRunner, "ConnectImpl");
    }

    tBool DisconnectImpl(const dava::ant::iobject_ptr<Source>& pSource,
                         const tChar* strSourceConnectorName,
                         const dava::ant::iobject_ptr<Destination>& pDestination,
                         const tChar* strDestName, tBool bConnectRunner) const override
    {
        return Link<false>(pSource, strSourceConnectorName, pDestination, strDestName,
                           bConnectRunner, "DisconnectImpl");
    }

private:
    /// The elementary pair decides about the trigger registration alone.
    template <bool bConnect>
    tBool Link(const dava::ant::iobject_ptr<Source>& pSource, const tChar* strSourceConnectorName,
               const dava::ant::iobject_ptr<Destination>& pDestination, const tChar* strDestName,
               tBool bConnectRunner, const tChar* strFunction) const
    {
        link<bConnect, typename SourceEnd::element_type, typename DestinationEnd::element_type>(
            SourceEnd::resolve(pSource, strSourceConnectorName, __LINE__, strFunction),
            strSourceConnectorName,
            DestinationEnd::resolve(pDestination, strDestName, __LINE__, strFunction), strDestName,
            bConnectRunner);
        return false;
    }
};

/// The destination's connector is an Element, handed over to (Source, Element).
template <typename Source, typename Destination, typename Element, tUInt32 nFound, tUInt32 nMissing>
using destination_connector_mediator =
    resolving_mediator<Source, Destination, detail::end_as_is<Source>,
                       detail::end_connector<Element>, nFound, nMissing>;

/// The source's connector is an Element, handed over to (Element, Destination).
template <typename Source, typename Destination, typename Element, tUInt32 nFound, tUInt32 nMissing>
using source_connector_mediator =
    resolving_mediator<Source, Destination, detail::end_connector<Element>,
                       detail::end_as_is<Destination>, nFound, nMissing>;

/// A streaming port as source, handed over as the View it is; category
/// @p nCategory always.
template <typename Source, typename Destination, typename View, tUInt32 nCategory>
using source_view_mediator =
    resolving_mediator<Source, Destination, detail::end_view<View>, detail::end_as_is<Destination>,
                       nCategory, nCategory>;

/// A streaming port as destination, handed over as the View it is.
template <typename Source, typename Destination, typename View, tUInt32 nCategory>
using destination_view_mediator = resolving_mediator<Source, Destination, detail::end_as_is<Source>,
                                                     detail::end_view<View>, nCategory, nCategory>;

/// The destination connector names an input pin, or else a runner, of the
/// filter: the pin reads from the stream, or the runner is triggered by it.
template <>
class connection_mediator_implementation<ant::ISampleStream, ant::IFilter>
    : public connection_mediator_base<ant::ISampleStream, ant::IFilter>
{
protected:
    tUInt32 GetCategoryImpl(const dava::ant::iobject_ptr<ant::ISampleStream>& pSource,
                            const tChar* strSourceName,
                            const dava::ant::iobject_ptr<ant::IFilter>& pDest,
                            const tChar* strDestName) const override;
    /// ERR_NOT_FOUND when the connector is neither.
    tBool ConnectImpl(const dava::ant::iobject_ptr<ant::ISampleStream>& pSource,
                      const tChar* strSourceConnectorName,
                      const dava::ant::iobject_ptr<ant::IFilter>& pDestination,
                      const tChar* strDestName, tBool bConnectRunner) const override;
    /// The failure of the runner lookup when the connector is neither.
    tBool DisconnectImpl(const dava::ant::iobject_ptr<ant::ISampleStream>& pSource,
                         const tChar* strSourceConnectorName,
                         const dava::ant::iobject_ptr<ant::IFilter>& pDestination,
                         const tChar* strDestName, tBool bConnectRunner) const override;
};

template <>
class connection_mediator_implementation<ant::IFilter, ant::ISampleStream>
    : public source_connector_mediator<ant::IFilter, ant::ISampleStream, ant::IOutPin,
                                       detail::tConnection::static_out,
                                       detail::tConnection::dynamic_out>
{
};

template <>
class connection_mediator_implementation<ant::IBindingProxy, ant::IFilter>
    : public destination_connector_mediator<ant::IBindingProxy, ant::IFilter, ant::IBindingClient,
                                            detail::tConnection::static_client,
                                            detail::tConnection::dynamic_client>
{
};

template <>
class connection_mediator_implementation<ant::IFilter, ant::IBindingProxy>
    : public source_connector_mediator<ant::IFilter, ant::IBindingProxy, ant::IBindingServer,
                                       detail::tConnection::static_server,
                                       detail::tConnection::dynamic_server>
{
};

template <>
class connection_mediator_implementation<ant::IFilterGraphInterfaceClientPort, ant::IFilter>
    : public destination_connector_mediator<ant::IFilterGraphInterfaceClientPort, ant::IFilter,
                                            ant::IBindingClient, detail::tConnection::static_client,
                                            detail::tConnection::dynamic_client>
{
};

template <>
class connection_mediator_implementation<ant::IFilterGraphRunnerPort, ant::IFilter>
    : public destination_connector_mediator<ant::IFilterGraphRunnerPort, ant::IFilter, ant::IRunner,
                                            detail::tConnection::static_runner,
                                            detail::tConnection::dynamic_runner>
{
};

template <>
class connection_mediator_implementation<ant::IActiveRunner, ant::IFilter>
    : public destination_connector_mediator<ant::IActiveRunner, ant::IFilter, ant::IRunner,
                                            detail::tConnection::static_runner,
                                            detail::tConnection::dynamic_runner>
{
};

/// Runners of filters and subgraphs: an input pin or a runner of the source
/// triggers a runner or an output pin of the destination. Pins of two
/// filters meet only through a sample stream, binding objects only through
/// a binding proxy.
template <>
class connection_mediator_implementation<ant::IFilter, ant::IFilter>
    : public connection_mediator_base<ant::IFilter, ant::IFilter>
{
protected:
    /// static_runner only within one filter; the refusals are thrown.
    tUInt32 GetCategoryImpl(const dava::ant::iobject_ptr<ant::IFilter>& pSource,
                            const tChar* strSourceName,
                            const dava::ant::iobject_ptr<ant::IFilter>& pDest,
                            const tChar* strDestName) const override;
    /// ERR_INVALID_ARG when the connectors name no runner connection.
    tBool ConnectImpl(const dava::ant::iobject_ptr<ant::IFilter>& pSource,
                      const tChar* strSourceConnectorName,
                      const dava::ant::iobject_ptr<ant::IFilter>& pDestination,
                      const tChar* strDestName, tBool bConnectRunner) const override;
    /// Where ConnectImpl refuses, nothing is done.
    tBool DisconnectImpl(const dava::ant::iobject_ptr<ant::IFilter>& pSource,
                         const tChar* strSourceConnectorName,
                         const dava::ant::iobject_ptr<ant::IFilter>& pDestination,
                         const tChar* strDestName, tBool bConnectRunner) const override;
};

template <>
class connection_mediator_implementation<ant::ISampleStreamingSource, ant::ISampleStream>
    : public source_connector_mediator<ant::ISampleStreamingSource, ant::ISampleStream,
                                       ant::IOutPin, detail::tConnection::static_out,
                                       detail::tConnection::dynamic_out>
{
};

template <>
class connection_mediator_implementation<ant::ISampleStream, ant::ISampleStreamingSink>
    : public destination_connector_mediator<ant::ISampleStream, ant::ISampleStreamingSink,
                                            ant::IInPin, detail::tConnection::static_in,
                                            detail::tConnection::dynamic_in>
{
};

/// Refused when the service has no interface binding.
template <>
class connection_mediator_implementation<ant::IStreamingService, ant::IBindingProxy>
    : public source_connector_mediator<ant::IStreamingService, ant::IBindingProxy,
                                       ant::IBindingServer, detail::tConnection::static_server,
                                       detail::tConnection::dynamic_server>
{
};

/// Refused when the service has no interface binding.
template <>
class connection_mediator_implementation<ant::IBindingProxy, ant::IStreamingService>
    : public destination_connector_mediator<ant::IBindingProxy, ant::IStreamingService,
                                            ant::IBindingClient, detail::tConnection::static_client,
                                            detail::tConnection::dynamic_client>
{
};

template <>
class connection_mediator_implementation<ant::ISampleStreamInPort, ant::ISampleStream>
    : public source_view_mediator<ant::ISampleStreamInPort, ant::ISampleStream, ant::ISampleStream,
                                  detail::tConnection::static_out>
{
};

template <>
class connection_mediator_implementation<ant::ISampleStream, ant::ISampleStreamOutPort>
    : public destination_view_mediator<ant::ISampleStream, ant::ISampleStreamOutPort,
                                       ant::ISampleStream, detail::tConnection::static_in>
{
};

template <>
class connection_mediator_implementation<ant::IBindingProxyInPort, ant::IBindingProxy>
    : public source_view_mediator<ant::IBindingProxyInPort, ant::IBindingProxy, ant::IBindingProxy,
                                  detail::tConnection::static_server>
{
};

template <>
class connection_mediator_implementation<ant::IBindingProxy, ant::IBindingProxyOutPort>
    : public destination_view_mediator<ant::IBindingProxy, ant::IBindingProxyOutPort,
                                       ant::IBindingProxy, detail::tConnection::static_client>
{
};

} // namespace private_implementations
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_SRC_PRIVATE_GRAPH_CONNECTIONS_RESOLVING_CONNECTION_MEDIATORS_H
