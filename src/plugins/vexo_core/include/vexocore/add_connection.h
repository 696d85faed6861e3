// One connection element of a graph model handed to its graph. The
// component "Filter Graph Dock" stands for the graph itself: a path with it
// (or with an empty component) and connector x names the graph's own object
// x with no connector; a path with component y and connector z names
// connector z of object y.
//
//     oResult = add_connection(pStreamingGraph, *pConnection);
//
// Instances for vexo::streaming::ant::cStreamingGraph and
// vexo::streaming::ant::IFilterGraph.
#ifndef VEXOCORE_ADD_CONNECTION_H
#define VEXOCORE_ADD_CONNECTION_H

#include <vexostreaming3/filtergraph_intf.h>
#include <vexostreaming3/streaming_graph.h>
#include <vexoxmlbinding/vexoxsdgraph/model/connection_model.h>

#include <vexo_dava/object_ptr_intf.h>
#include <vexo_util/core/result.h>

#include <string>

namespace vexo
{
namespace services
{
namespace ant
{

/// The component name a graph model's dock element reports.
constexpr const tChar* g_strFilterGraphDock = "Filter Graph Dock";

/**
 * The graph's AddConnection with the connection's name, both ends, priority
 * and sync; a deactivated connection is skipped with success.
 * @return the graph's failure
 */
template <typename Graph>
tResult add_connection(const dava::ant::iobject_ptr<Graph>& pGraph,
                       const model::IConnectionModel& oConnection);

/**
 * The connection as failures name it: `connection "<name>" (<source> ->
 * <destination>)`, each end "object.connector", or the object alone when the
 * end names the graph's own object.
 */
std::string describe_connection(const model::IConnectionModel& oConnection);

extern template tResult add_connection<streaming::ant::cStreamingGraph>(
    const dava::ant::iobject_ptr<streaming::ant::cStreamingGraph>&, const model::IConnectionModel&);
extern template tResult add_connection<streaming::ant::IFilterGraph>(
    const dava::ant::iobject_ptr<streaming::ant::IFilterGraph>&, const model::IConnectionModel&);

} // namespace ant
} // namespace services
} // namespace vexo

#endif // VEXOCORE_ADD_CONNECTION_H
