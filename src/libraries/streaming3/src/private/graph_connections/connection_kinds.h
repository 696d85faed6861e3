// The two helpers that the connection mediators use for their messages: the
// label of each kind of graph object, which lists what a source can be
// connected with, and the short name of an object, which fills the
// placeholders of the refusals.
#ifndef VEXOSTREAMING3_SRC_PRIVATE_GRAPH_CONNECTIONS_CONNECTION_KINDS_H
#define VEXOSTREAMING3_SRC_PRIVATE_GRAPH_CONNECTIONS_CONNECTION_KINDS_H

#include <vexostreaming3/binding_object_intf.h>
#include <vexostreaming3/binding_proxy_intf.h>
#include <vexostreaming3/binding_proxy_port_intf.h>
#include <vexostreaming3/filter_intf.h>
#include <vexostreaming3/filtergraph_port_intf.h>
#include <vexostreaming3/named_graph_object_intf.h>
#include <vexostreaming3/pin_intf.h>
#include <vexostreaming3/runner_intf.h>
#include <vexostreaming3/sample_streaming_sink_intf.h>
#include <vexostreaming3/sample_streaming_source_intf.h>
#include <vexostreaming3/samplestream_intf.h>
#include <vexostreaming3/samplestream_ports.h>
#include <vexostreaming3/streaming_source_intf.h>

#include <vexo_dava/dava_cast.h>
#include <vexo_dava/interfaces/object_intf.h>
#include <vexo_dava/object_ptr_intf.h>
#include <vexo_util/core/types.h>

#include <string>

namespace vexo
{
namespace streaming
{
namespace private_implementations
{
namespace detail
{

/// The name of @p pObject; empty for null.
std::string get_name_of(const ant::INamedGraphObject* pObject);

} // namespace detail

/// The object's own name, not the dotted full name; empty when the pointer
/// is empty or the object is no named graph object. A failing GetName
/// leaves whatever it wrote.
template <typename T>
std::string get_name(const dava::ant::iobject_ptr<T>& pObject)
{
    return detail::get_name_of(dava::ant::dava_cast<const ant::INamedGraphObject*>(
        static_cast<const T*>(pObject.Get())));
}

/// The plural label of a kind. Only the kinds below have one, so a mediator
/// over a kind without a label does not link.
template <typename Interface>
const tChar* get_implementing_object_for_interface();

template <>
inline const tChar* get_implementing_object_for_interface<ant::ISampleStream>()
{
    return "Sample Streams";
}

template <>
inline const tChar* get_implementing_object_for_interface<ant::IOutPin>()
{
    return "Output Pins";
}

template <>
inline const tChar* get_implementing_object_for_interface<ant::IInPin>()
{
    return "Input Pins";
}

template <>
inline const tChar* get_implementing_object_for_interface<ant::IRunner>()
{
    return "Runner Pins";
}

/// Spelled so: tools and users match the text as it stands.
template <>
inline const tChar* get_implementing_object_for_interface<ant::IBindingProxy>()
{
    return "Binding Proxys";
}

template <>
inline const tChar* get_implementing_object_for_interface<ant::IBindingClient>()
{
    return "Interface Client Pins or Ports";
}

template <>
inline const tChar* get_implementing_object_for_interface<ant::IBindingServer>()
{
    return "Interface Server Pins or Ports";
}

template <>
inline const tChar* get_implementing_object_for_interface<ant::IFilterGraphInterfaceClientPort>()
{
    return "Interface Client Ports";
}

template <>
inline const tChar* get_implementing_object_for_interface<ant::IFilterGraphInterfaceServerPort>()
{
    return "Interface Server Ports";
}

template <>
inline const tChar* get_implementing_object_for_interface<ant::IFilterGraphRunnerPort>()
{
    return "Runner Ports";
}

template <>
inline const tChar* get_implementing_object_for_interface<ant::IActiveRunner>()
{
    return "Active Runners";
}

template <>
inline const tChar* get_implementing_object_for_interface<ant::IFilterGraphDataInPort>()
{
    return "Data In Ports";
}

template <>
inline const tChar* get_implementing_object_for_interface<ant::IFilterGraphDataOutPort>()
{
    return "Data Out Ports";
}

template <>
inline const tChar* get_implementing_object_for_interface<ant::IFilter>()
{
    return "Filters or Subgraphs";
}

template <>
inline const tChar* get_implementing_object_for_interface<ant::ISampleStreamingSource>()
{
    return "Streaming Sources";
}

template <>
inline const tChar* get_implementing_object_for_interface<ant::ISampleStreamingSink>()
{
    return "Streaming Sinks";
}

template <>
inline const tChar* get_implementing_object_for_interface<ant::IStreamingService>()
{
    return "Streaming Sources and Sinks";
}

template <>
inline const tChar* get_implementing_object_for_interface<ant::ISampleStreamInPort>()
{
    return "Streaming Data In Ports";
}

template <>
inline const tChar* get_implementing_object_for_interface<ant::ISampleStreamOutPort>()
{
    return "Streaming Data Out Ports";
}

template <>
inline const tChar* get_implementing_object_for_interface<ant::IBindingProxyInPort>()
{
    return "Streaming Interface In Ports";
}

template <>
inline const tChar* get_implementing_object_for_interface<ant::IBindingProxyOutPort>()
{
    return "Streaming Interface Out Ports";
}

} // namespace private_implementations
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_SRC_PRIVATE_GRAPH_CONNECTIONS_CONNECTION_KINDS_H
