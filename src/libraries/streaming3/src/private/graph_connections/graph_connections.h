// One elementary link between two graph objects whose kinds are fixed by
// the template arguments, made and undone through the pair's mediator.
// Failures are thrown as results, so that the mediators of composite
// objects, which call these after finding a filter's pin or runner by its
// connector name, can let them pass out of their own ConnectImpl:
//
//     connect<ISampleStream, IInPin>(pStream, "", pPin, "video", bConnectRunner);
//
// Only the pairs that have a connection_mediator_implementation compile.
#ifndef VEXOSTREAMING3_SRC_PRIVATE_GRAPH_CONNECTIONS_GRAPH_CONNECTIONS_H
#define VEXOSTREAMING3_SRC_PRIVATE_GRAPH_CONNECTIONS_GRAPH_CONNECTIONS_H

#include "connection_mediator_base.h"
#include "connection_mediator_implementation.h"
#include "port_connection_mediators.h"

#include <vexostreaming3/named_graph_object_intf.h>

#include <vexo_dava/exceptions.h>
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

/// Runs @p fnStep of the pair's mediator on both ends seen as named graph
/// objects; a failure is thrown annotated with @p strFunction.
template <typename Source, typename Destination, typename STEP>
tVoid run_mediator(STEP fnStep,
                   const dava::ant::iobject_ptr<Source>& pSource,
                   const tChar* strSourceConnectorName,
                   const dava::ant::iobject_ptr<Destination>& pDest,
                   const tChar* strDestConnectorName,
                   tBool bConnectRunner,
                   const tChar* strFunction)
{
    const connection_mediator_implementation<Source, Destination> oMediator;
    tResult nResult;
    {
        const dava::ant::object_ptr<ant::INamedGraphObject> pNamedSource =
            dava::ant::dava_object_ptr_cast<ant::INamedGraphObject>(pSource);
        const dava::ant::object_ptr<ant::INamedGraphObject> pNamedDest =
            dava::ant::dava_object_ptr_cast<ant::INamedGraphObject>(pDest);
        nResult = (oMediator.*fnStep)(pNamedSource, strSourceConnectorName, pNamedDest, strDestConnectorName,
                                      bConnectRunner);
    }
    if (nResult.IsFailed())
    {
        throw dava::kiwi::detail::annotate_result(nResult, graph_connections_source, __LINE__, strFunction, "");
    }
}

} // namespace detail

/// Links @p pSource to @p pDest; with @p bConnectRunner the destination
/// also joins the source's trigger pipe. Throws the failure as a tResult.
template <typename Source, typename Destination>
tVoid connect(const dava::ant::iobject_ptr<Source>& pSource,
              const tChar* strSourceConnectorName,
              const dava::ant::iobject_ptr<Destination>& pDest,
              const tChar* strDestConnectorName,
              tBool bConnectRunner)
{
    detail::run_mediator(&connection_mediator_implementation<Source, Destination>::Connect, pSource,
                         strSourceConnectorName, pDest, strDestConnectorName, bConnectRunner, "connect");
}

/// Undoes what connect made; @p bConnectRunner must be the value it was
/// made with, since only then is the runner connection removed.
template <typename Source, typename Destination>
tVoid disconnect(const dava::ant::iobject_ptr<Source>& pSource,
                 const tChar* strSourceConnectorName,
                 const dava::ant::iobject_ptr<Destination>& pDest,
                 const tChar* strDestConnectorName,
                 tBool bConnectRunner)
{
    detail::run_mediator(&connection_mediator_implementation<Source, Destination>::Disconnect, pSource,
                         strSourceConnectorName, pDest, strDestConnectorName, bConnectRunner, "disconnect");
}

/// connect, or disconnect where @p bConnect is false.
template <bool bConnect, typename Source, typename Destination>
tVoid link(const dava::ant::iobject_ptr<Source>& pSource,
           const tChar* strSourceConnectorName,
           const dava::ant::iobject_ptr<Destination>& pDest,
           const tChar* strDestConnectorName,
           tBool bConnectRunner)
{
    if constexpr (bConnect)
    {
        connect<Source, Destination>(pSource, strSourceConnectorName, pDest, strDestConnectorName,
                                     bConnectRunner);
    }
    else
    {
        disconnect<Source, Destination>(pSource, strSourceConnectorName, pDest, strDestConnectorName,
                                        bConnectRunner);
    }
}

} // namespace private_implementations
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_SRC_PRIVATE_GRAPH_CONNECTIONS_GRAPH_CONNECTIONS_H
