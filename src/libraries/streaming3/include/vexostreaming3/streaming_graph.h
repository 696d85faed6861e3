// The streaming graph: the top-level graph of a session. It holds the
// streaming sources and sinks, the sample streams and binding proxies
// between them, their connections and at most one filter graph, which it
// docks, and moves them all through the four streaming states:
//
//     auto pGraph = make_object_ptr<cStreamingGraph>();
//     pGraph->SetName("session");
//     pGraph->AddNamedGraphObject(pRecorder, 10);   // a sink, init priority 10
//     pGraph->AddNamedGraphObject(pVideo, 0);       // a sample stream
//     pGraph->AddConnection("rec", "video", "", "recorder", "in", 0, true);
//     pGraph->AddNamedGraphObject(pFilterGraph, 0); // docks its ports
//     pGraph->SetState(IStreamingGraph::State_Running);
//
// Each step up (1 -> 2 -> 3) either completes or is rolled back to where the
// change started; each step down completes whatever fails. Connections are
// added only in state 1, and every addition or removal of an object first
// takes the graph back to state 1. No lock: a streaming graph is built and
// driven by one thread, the one that changes the run levels.
#ifndef VEXOSTREAMING3_STREAMING_GRAPH_H
#define VEXOSTREAMING3_STREAMING_GRAPH_H

#include <vexostreaming3/filtergraph_intf.h>
#include <vexostreaming3/graph.h>
#include <vexostreaming3/graph_connection_intf.h>
#include <vexostreaming3/named_graph_object.h>
#include <vexostreaming3/streaming_graph_intf.h>
#include <vexostreaming3/streaming_source_intf.h>

#include <vexo_dava/interfaces/object_intf.h>
#include <vexo_dava/object_list.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_intf.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace streaming
{
namespace ant
{

class cStreamingGraph : public named_graph_object<graph<IStreamingGraph>>
{
public:
    typedef IGraph hierarchy_type;

    /// State 1, no filter graph.
    cStreamingGraph();
    /// Every streaming service to state 0, every connection that is still
    /// connected disconnected, then the filter graph and the objects
    /// released. The graph's own state is not stepped down.
    ~cStreamingGraph() override;

    cStreamingGraph(const cStreamingGraph&) = delete;
    cStreamingGraph& operator=(const cStreamingGraph&) = delete;

    /**
     * Moves the graph to @p eState one state at a time. A failing step up
     * is rolled back to the starting state, whose value is kept, and its
     * failure returned; a failing step down is logged and counts as done.
     * ERR_INVALID_ARG for a value above State_Running.
     */
    tResult SetState(tStreamingState eState) override;
    tStreamingState GetState() override;

    /**
     * Takes the graph to state 1, then enters @p pObject under the order
     * key @p nOrder: a filter graph (only one; it is docked first, after its
     * name has been checked), a source or a sink (set to state 1 first), a
     * sample stream, a binding proxy or a connection. ERR_NOT_SUPPORTED
     * "Graph Object '%s' is not supported within a Streaming Graph." for
     * anything else, ERR_RESOURCE_IN_USE for a second filter graph,
     * ERR_POINTER for an empty pointer. A refused object gets its former
     * parent back.
     */
    tResult AddNamedGraphObject(const dava::ant::iobject_ptr<INamedGraphObject>& pObject,
                                int nOrder) override;
    /// Takes the graph to state 1, undocks a filter graph, removes the
    /// object with its connections and sets a streaming service to state 0.
    tResult
    RemoveNamedGraphObject(const dava::ant::iobject_ptr<INamedGraphObject>& pObject) override;
    using cGraph::RemoveNamedGraphObject;

    /**
     * Makes the connection @p strName between two objects of this graph
     * (own names or aliases), always synchronous: @p bSync false is logged
     * as a warning and taken as true. ERR_INVALID_STATE "Streaming Graph
     * must be in State_Constructed to add connections." outside state 1.
     */
    tResult AddConnection(const tChar* strName, const tChar* strSource,
                          const tChar* strSourceConnector, const tChar* strDestination,
                          const tChar* strDestinationConnector, int nOrder, bool bSync);

    /// Removes every alias of the graph, and with each the connections that
    /// touch it; nothing for a null pointer. Always ERR_NOERROR.
    tResult UnregisterFilterGraph(IFilterGraph* pFilterGraph);

    /**
     * The steps from @p eFrom to @p eTo, one state at a time; @p eReached is
     * the state being entered when it returns. Going up, the first failing
     * step ends it; going down, failures are logged and it succeeds.
     */
    tResult SetStateImpl(tStreamingState eFrom, tStreamingState eTo,
                         tStreamingState& eReached) const;
    /// 1 -> 2: static_out and dynamic_out connected, sources initialised,
    /// the filter graph made ready, static_in and dynamic_in connected,
    /// sinks initialised. Stops at the first failure.
    tResult Init() const;
    /// 2 -> 3: sinks, the filter graph, sources. Stops at the first failure.
    tResult StartStreaming() const;
    /// 3 -> 2: sources, the filter graph, sinks; never fails.
    tResult StopStreaming() const;
    /// 2 -> 1: sinks, dynamic_in and static_in disconnected, the filter
    /// graph constructed, dynamic_out and static_out disconnected, sources.
    /// Every step is done; the first failure is returned.
    tResult Shutdown() const;

    /**
     * Docks @p oFilterGraph: sets it to State_Constructed and registers the
     * ports of it and of its subgraphs. A failure is returned; what was
     * docked before it stays.
     */
    tResult RegisterFilterGraph(IFilterGraph& oFilterGraph);
    /**
     * Registers the ports of @p oGraph under the path @p strParentPath plus
     * "." plus its name: its sample-stream in-ports, out-ports, binding-proxy
     * in-ports, out-ports, then its subgraphs, each kind in order. The
     * first failure ends the walk.
     */
    tResult RegisterFiltergraphStreamPorts(const vexo_util::cString& strParentPath,
                                           IFilterGraph& oGraph);
    /**
     * Enters the port under the alias @p strGraphPath "." name and connects
     * it with the object its port id names (a new flash::cSampleStream when
     * there is none): from it for @p ui8Direction 1, to it for 2; the
     * connection is "<alias>-<port id>". ERR_NOT_SUPPORTED "Invalid Stream
     * Port." for an object without a name, ERR_FAILED "Invalid Stream Port."
     * for another direction. For ISampleStreamInPort and
     * ISampleStreamOutPort.
     */
    template <typename PORT>
    tResult AddStreamPort(const vexo_util::cString& strGraphPath,
                          const dava::ant::object_ptr<PORT>& pPort, tUInt8 ui8Direction);
    /// AddStreamPort for IBindingProxyInPort and IBindingProxyOutPort; the
    /// object made when the port id names nothing is a cDefaultBindingProxy.
    template <typename PORT>
    tResult AddStreamInterfacePort(const vexo_util::cString& strGraphPath,
                                   const dava::ant::object_ptr<PORT>& pPort, tUInt8 ui8Direction);

    /// The stream @p strStream (made when missing), then the connection
    /// @p strName from @p strSource.@p strSourceConnector to it.
    tResult AddStreamIn(const tChar* strName, const tChar* strSource,
                        const tChar* strSourceConnector, const tChar* strStream);
    /// The stream @p strStream (made when missing), then the connection
    /// @p strName from it to @p strDestination.@p strDestinationConnector.
    tResult AddStreamOut(const tChar* strName, const tChar* strDestination,
                         const tChar* strDestinationConnector, const tChar* strStream);
    /// As AddStreamIn with the binding proxy @p strProxy.
    tResult AddStreamInterfaceIn(const tChar* strName, const tChar* strSource,
                                 const tChar* strSourceConnector, const tChar* strProxy);
    /// As AddStreamOut with the binding proxy @p strProxy, named second.
    tResult AddStreamInterfaceOut(const tChar* strName, const tChar* strProxy,
                                  const tChar* strDestination,
                                  const tChar* strDestinationConnector);

protected:
    /// Every streaming service, in order, to state 0; results ignored.
    tVoid DestructAllObjects();
    tVoid DestructObject(dava::ant::object_ptr<IStreamingService> pService);

private:
    tResult EnterObject(const dava::ant::iobject_ptr<INamedGraphObject>& pObject, int nOrder);
    tResult EnterFilterGraph(const dava::ant::iobject_ptr<INamedGraphObject>& pObject,
                             IFilterGraph& oFilterGraph, int nOrder);
    /// The failure of a filter graph or streaming service that the
    /// state steps call, with this place added.
    tResult SetFilterGraphState(IFilter::tFilterState eState) const;
    tVoid DisconnectRemaining();

    dava::ant::object_ptr<IFilterGraph> m_pFilterGraph;
    tStreamingState m_eState = State_Constructed;
};

/// Requests and connects the graph's connections of @p eCategory that are
/// not connected yet, in order; the first failure is returned.
tResult connect_all(const cStreamingGraph& oGraph, IFilterGraphConnection::eCategory eCategory);
/// Disconnects the graph's connected connections of @p eCategory, in
/// order; the first failure is returned.
tResult disconnect_all(const cStreamingGraph& oGraph, IFilterGraphConnection::eCategory eCategory);

typedef dava::ant::object_enum<IFilterGraphConnection, INamedGraphObject> tConnectionList;

/// Request, then Connect, for each unconnected connection of the category.
template <typename T>
tResult connect(IFilterGraphConnection::eCategory eCategory, T& lstConnections);
/// Disconnect for each connected connection of the category.
template <typename T>
tResult disconnect(IFilterGraphConnection::eCategory eCategory, T& lstConnections);
/// Every object of kind @p T (IStreamingSource, IStreamingSink) to state 2;
/// the first failure is returned at once.
template <typename T>
tResult initialize(const cStreamingGraph& oGraph);
/// Every object of kind @p T to state 1; results ignored.
template <typename T>
tResult shutdown(const cStreamingGraph& oGraph);

extern template tResult connect<tConnectionList>(IFilterGraphConnection::eCategory,
                                                 tConnectionList&);
extern template tResult disconnect<tConnectionList>(IFilterGraphConnection::eCategory,
                                                    tConnectionList&);

/// The first object of @p oGraph that @p pObject accepts; ERR_NOT_FOUND when
/// none does.
tResult get_streaming_graph_object(const IStreamingGraph& oGraph,
                                   dava::ant::iobject_ptr<dava::ant::IObject>& pObject);
/// Every object of @p oGraph that @p lstObjects accepts, in order.
tResult get_streaming_graph_objects(const IStreamingGraph& oGraph,
                                    dava::ant::iobject_enum<dava::ant::IObject>& lstObjects);

} // namespace ant
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_STREAMING_GRAPH_H
