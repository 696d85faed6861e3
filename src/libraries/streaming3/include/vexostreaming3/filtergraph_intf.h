// A filter graph: a filter that is also a graph, so that filter graphs nest
// as subgraphs. It holds filters, subgraphs, streams, proxies, runners,
// ports and the connections between them.
//
// Slot order: the nine of IFilter's first table, then AddConnection; the
// tables of IDataBinding, IRuntimeBehaviour, IInterfaceBinding and IGraph
// follow. It reaches IObject twice; casts take the path through IGraph.
#ifndef VEXOSTREAMING3_FILTERGRAPH_INTF_H
#define VEXOSTREAMING3_FILTERGRAPH_INTF_H

#include <vexostreaming3/filter_intf.h>
#include <vexostreaming3/graph_intf.h>

#include <vexo_dava/vexo_iid.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace streaming
{
namespace ant
{

class IFilterGraph : public IFilter, public IGraph
{
public:
    VEXO_DAVA_IID(IFilterGraph, "filtergraph.ant.streaming.vexo.iid");
    typedef IGraph hierarchy_type;

    /**
     * Adds the connection @p strName from the connector
     * @p strSourceConnector of the object named @p strSource to the
     * connector @p strDestinationConnector of @p strDestination. @p nOrder
     * is its order key in the graph, @p bSync its synchronous flag.
     */
    virtual tResult AddConnection(const tChar* strName, const tChar* strSource,
                                  const tChar* strSourceConnector, const tChar* strDestination,
                                  const tChar* strDestinationConnector, int nOrder, bool bSync) = 0;

protected:
    ~IFilterGraph() = default;
};

} // namespace ant
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_FILTERGRAPH_INTF_H
