// The connections of filter graphs and of the streaming graph, and the one
// way they are made:
//
//     create_connection(oGraph, "c1", "writer", "out", "stream", "",
//                       pWriter, pStream, nOrder, bSync);
//
// The rule registry gives each connection its category when it is made: an
// immediate connection is connected at once, before the graph takes it; the
// others are requested and connected by the graphs' state machines,
// category by category. Request asks the end that lacks the pin or binding
// object its connector names to create it.
#ifndef VEXOSTREAMING3_SRC_PRIVATE_FILTER_GRAPH_CONNECTIONS_FILTER_GRAPH_CONNECTION_H
#define VEXOSTREAMING3_SRC_PRIVATE_FILTER_GRAPH_CONNECTIONS_FILTER_GRAPH_CONNECTION_H

#include "../graph_connections/connection_mediators.h"

#include <vexostreaming3/binding_proxy_intf.h>
#include <vexostreaming3/graph.h>
#include <vexostreaming3/graph_connection.h>
#include <vexostreaming3/graph_connection_intf.h>
#include <vexostreaming3/named_graph_object_intf.h>
#include <vexostreaming3/samplestream_intf.h>

#include <vexo_dava/object_ptr_intf.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace streaming
{
namespace private_implementations
{

class cFilterGraphConnection
    : public ant::graph_connection<cConnectionMediators, ant::IFilterGraphConnection>
{
public:
    /// Throws the registry's failure when the pair is not supported or its
    /// category cannot be told.
    cFilterGraphConnection(const tChar* strName, const tChar* strSourceName,
                           const tChar* strSourceConnectorName, const tChar* strDestinationName,
                           const tChar* strDestinationConnectorName, const tGraphObjectPtr& pSource,
                           const tGraphObjectPtr& pDest, bool bConnectRunner);

    tBool IsSync() const override;
    /// As the registry answered when the connection was made.
    eCategory GetCategory() const override;
    /**
     * Where one end is a sample stream or a binding proxy, asks the other
     * end to create the pin or binding object its connector names, unless it
     * has one of that name already. Connects nothing. ERR_NOT_FOUND when an
     * end is gone, ERR_NO_INTERFACE when the end asked has no data or
     * interface binding.
     */
    tResult Request() const override;

private:
    tResult RequestInputDataPin(const tGraphObjectPtr& pSource, const tGraphObjectPtr& pDest) const;
    tResult RequestOutputDataPin(const tGraphObjectPtr& pSource,
                                 const tGraphObjectPtr& pDest) const;
    tResult RequestClientPin(const tGraphObjectPtr& pSource, const tGraphObjectPtr& pDest) const;
    tResult RequestServerPin(const tGraphObjectPtr& pSource, const tGraphObjectPtr& pDest) const;

    /// @p PIN is IInPin or IOutPin.
    template <typename PIN>
    tResult RequestDataPin(const dava::ant::iobject_ptr<ant::ISampleStream>& pStream,
                           const tGraphObjectPtr& pObjectToRequest,
                           const vexo_util::cString& strConnectorName) const;
    /// @p BINDING_OBJECT is IBindingClient or IBindingServer.
    template <typename BINDING_OBJECT>
    tResult RequestBindingPin(const dava::ant::iobject_ptr<ant::IBindingProxy>& pProxy,
                              const tGraphObjectPtr& pObjectToRequest,
                              const vexo_util::cString& strConnectorName) const;

    /// ERR_NO_INTERFACE naming the connection's ends: @p pObjectToRequest
    /// lacks @p strBinding.
    tResult MakeNoBinding(const tChar* strKind, const vexo_util::cString& strConnectorName,
                          const tGraphObjectPtr& pObjectToRequest, const tChar* strBinding,
                          tInt32 nLine) const;

    eCategory m_eCategory;
};

/**
 * Makes the connection @p strName from the connector @p strSourceConnector
 * of @p pSource, found in @p oGraph as @p strSource, to @p strDestConnector
 * of @p pDest, found as @p strDest, and adds it to @p oGraph (through its
 * virtual AddNamedGraphObject) under the order key @p ui32OrderNumber. An
 * immediate connection is connected first; when that fails it is not added.
 * A connection the graph refuses is released again, and disconnected when
 * it was connected.
 */
tResult create_connection(ant::cGraph& oGraph, const tChar* strName, const tChar* strSource,
                          const tChar* strSourceConnector, const tChar* strDest,
                          const tChar* strDestConnector,
                          const dava::ant::iobject_ptr<ant::INamedGraphObject>& pSource,
                          const dava::ant::iobject_ptr<ant::INamedGraphObject>& pDest,
                          int ui32OrderNumber, bool bSync);

} // namespace private_implementations
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_SRC_PRIVATE_FILTER_GRAPH_CONNECTIONS_FILTER_GRAPH_CONNECTION_H
