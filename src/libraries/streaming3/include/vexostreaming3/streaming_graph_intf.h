// The streaming graph: the graph of streaming sources and sinks, sample
// streams, binding proxies and the docked filter graph, moved through four
// streaming states.
//
// Slot order: IObject's three, IGraph's two, SetState, GetState; the
// operations of INamedGraphObject keep the table of that base. It reaches
// IObject twice; casts take the path through IGraph.
#ifndef VEXOSTREAMING3_STREAMING_GRAPH_INTF_H
#define VEXOSTREAMING3_STREAMING_GRAPH_INTF_H

#include <vexostreaming3/graph_intf.h>
#include <vexostreaming3/named_graph_object_intf.h>

#include <vexo_dava/vexo_iid.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace streaming
{
namespace ant
{

class IStreamingGraph : public IGraph, public INamedGraphObject
{
public:
    VEXO_DAVA_IID(IStreamingGraph, "streaming_graph.ant.streaming.vexo.iid");
    typedef IGraph hierarchy_type;

    /// One byte; the same values as, but another type than, the states of
    /// IStreamingService.
    enum tStreamingState : tUInt8
    {
        State_Shutdown = 0,
        /// Connections are accepted only in this state.
        State_Constructed = 1,
        State_Initialized = 2,
        State_Running = 3
    };

    /// Moves the graph one state at a time to @p eState.
    virtual tResult SetState(tStreamingState eState) = 0;
    virtual tStreamingState GetState() = 0;

protected:
    ~IStreamingGraph() = default;
};

} // namespace ant
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_STREAMING_GRAPH_INTF_H
