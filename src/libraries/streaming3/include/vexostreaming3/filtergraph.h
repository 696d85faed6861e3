// The filter graph: filters, subgraphs, streaming sources and sinks, active
// runners, sample streams, binding proxies and ports, and the connections
// between them. To its parent it is a filter whose pins, binding objects
// and runners are its ports:
//
//     auto pGraph = make_object_ptr<iron::cFilterGraph>();
//     pGraph->SetName("main");
//     pGraph->SetConnectionCreationState(IFilter::tFilterState::State_Ready);
//     pGraph->AddNamedGraphObject(pFilter, 10);
//     pGraph->AddConnection("c1", "in", "", "flt", "in", 0, true);
//     pGraph->SetState(IFilter::tFilterState::State_Running);
//
// The top-level graph moves itself and everything below it one filter state
// at a time, makes its connections category by category at the
// connection-creation state (default State_Ready) and activates its active
// runners once sinks, filters and subgraphs run, before its sources. A
// subgraph only passes each state on to its filters and subgraphs. No lock:
// one thread builds and drives a filter graph.
#ifndef VEXOSTREAMING3_FILTERGRAPH_H
#define VEXOSTREAMING3_FILTERGRAPH_H

#include <vexostreaming3/data_binding.h>
#include <vexostreaming3/filter_intf.h>
#include <vexostreaming3/filtergraph_intf.h>
#include <vexostreaming3/graph.h>
#include <vexostreaming3/graph_connection_intf.h>
#include <vexostreaming3/interface_binding.h>
#include <vexostreaming3/named_graph_object.h>
#include <vexostreaming3/runner_intf.h>
#include <vexostreaming3/runtime_behaviour.h>
#include <vexostreaming3/streaming_sink_intf.h>
#include <vexostreaming3/streaming_source_intf.h>

#include <vexo_dava/interfaces/object_intf.h>
#include <vexo_dava/object.h>
#include <vexo_dava/object_list.h>
#include <vexo_dava/object_ptr_intf.h>
#include <vexo_util/core/d_ptr.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/string_list.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace streaming
{
namespace ant
{

class cFilterGraph
    : public dava::catwo::object<IFilter, graph<runtime_behaviour<interface_binding<
                                              data_binding<named_graph_object<IFilterGraph>>>>>>
{
public:
    typedef IGraph hierarchy_type;
    typedef IFilter::tFilterState tFilterState;

    /// State_Constructed, top-level, connection-creation state State_Ready.
    cFilterGraph();
    /// Lowers the graph to State_Constructed, then detaches every object and
    /// sets it to State_Shutdown.
    ~cFilterGraph() override;

    cFilterGraph(const cFilterGraph&) = delete;
    cFilterGraph& operator=(const cFilterGraph&) = delete;

    /**
     * Moves the graph to @p eState one state at a time. Going up, the first
     * failure rolls the graph back to where it started, whose state is kept,
     * and is returned. Going down, every failure is logged and the descent
     * goes on; the target is recorded and the first failure of a source or
     * sink returned. State_Shutdown is refused with ERR_INVALID_STATE, a
     * value above State_Running with ERR_INVALID_ARG.
     */
    tResult SetState(tFilterState eState) override;
    tFilterState GetState() const override;

    /**
     * Enters @p pObject under the order key @p nOrder, registers a port as
     * the graph's pin, binding object or runner, makes the graph its parent
     * and brings it to the graph's state (a failure of that is returned, the
     * object stays). ERR_POINTER for an empty pointer, ERR_INVALID_ARG for
     * an empty name or a filter graph that is or holds this one.
     */
    tResult AddNamedGraphObject(const dava::ant::iobject_ptr<INamedGraphObject>& pObject,
                                int nOrder) override;
    /// Removes the object with its connections, stops registering a port,
    /// detaches the object and sets it to State_Shutdown.
    tResult
    RemoveNamedGraphObject(const dava::ant::iobject_ptr<INamedGraphObject>& pObject) override;
    using cGraph::RemoveNamedGraphObject;

    /**
     * Makes the connection @p strName between two objects of this graph.
     * ERR_INVALID_STATE "Filtergraph must be in State_Constructed to add
     * connections" outside State_Constructed; a pair that no connection
     * rule accepts gets "The connection items '%s' and '%s' are not
     * compatible.".
     */
    tResult AddConnection(const tChar* strName, const tChar* strSource,
                          const tChar* strSourceConnector, const tChar* strDestination,
                          const tChar* strDestinationConnector, int nOrder, bool bSync) override;

    /// The graph is a subgraph while @p pParent is a filter graph.
    tResult SetParent(const dava::ant::IObject* pParent) override;

    /**
     * The state at which a top-level graph makes its connections. Stored as
     * given: a state that is no level of the rise (0, 1, above 4) makes a
     * graph that never connects, which is warned about when it rises.
     */
    tVoid SetConnectionCreationState(tFilterState eState);
    tFilterState GetConnectionCreationState() const;
    /// Whether the parent is a filter graph.
    tBool IsNested() const;

    /// set_graph_object_state(@p pObject, @p eState).
    virtual tResult SetGraphObjectState(INamedGraphObject* pObject, tFilterState eState) const;

    /**
     * The level steps from @p eFrom to @p eTo; @p eReached is the level
     * being entered when it returns. Going up the first failure ends it;
     * going down it goes on and returns the first failure of a source or
     * sink.
     */
    tResult SetStateImpl(tFilterState eFrom, tFilterState eTo, tFilterState& eReached) const;

protected:
    /// Every object, in order: detached and set to State_Shutdown.
    tVoid DestructAllObjects();
    tVoid DestructObject(const dava::ant::iobject_ptr<INamedGraphObject>& pObject);

private:
    tResult StepUp(tFilterState eLevel) const;
    tResult StepDown(tFilterState eLevel) const;
    tResult MakeConnections() const;
    tResult RegisterPort(const dava::ant::iobject_ptr<INamedGraphObject>& pObject);
    tVoid UnregisterPort(const dava::ant::iobject_ptr<INamedGraphObject>& pObject);
    tBool WouldContainItself(const dava::ant::iobject_ptr<INamedGraphObject>& pObject) const;

    tFilterState m_eState;
    tBool m_bNested;
    class cFilterGraphPrivate;
    vexo_util::d_ptr<cFilterGraph, cFilterGraphPrivate> _d;
};

/// Connects @p lstItems ("object" or "object.connector") each to the next,
/// as "from_<item>_to_<next item>" with order key 0. ERR_INVALID_INDEX for
/// fewer than two items; the connections made before a failure stay.
tResult add_piped_connections(IFilterGraph& oGraph, vexo_util::cStringList lstItems, bool bSync);
/// Connects items 0 to 1, 2 to 3, and so on; ERR_INVALID_INDEX for fewer
/// than two or an odd number of items.
tResult add_paired_connections(IFilterGraph& oGraph, vexo_util::cStringList lstItems, bool bSync);

/// The first object of the graph tree that @p pObject accepts, the objects
/// inside a subgraph before the subgraph; ERR_NOT_FOUND when none does.
tResult get_filter_graph_object(const IFilterGraph& oGraph,
                                dava::ant::iobject_ptr<dava::ant::IObject>& pObject);
/// Every object of the graph tree that @p lstObjects accepts, the objects
/// inside a subgraph before the subgraph.
tResult get_filter_graph_objects(const IFilterGraph& oGraph,
                                 dava::ant::iobject_enum<dava::ant::IObject>& lstObjects);
/**
 * Every object of kind @p T of @p oGraph and its subgraphs at any depth:
 * the items of each subgraph (depth first) before the graph's own. For
 * IFilterGraphConnection, IActiveRunner, IStreamingSink, IStreamingSource.
 */
template <typename T>
tResult get_all_items(const IGraph& oGraph, dava::ant::iobject_enum<T>& lstItems);

extern template tResult
get_all_items<IFilterGraphConnection>(const IGraph&,
                                      dava::ant::iobject_enum<IFilterGraphConnection>&);
extern template tResult get_all_items<IActiveRunner>(const IGraph&,
                                                     dava::ant::iobject_enum<IActiveRunner>&);
extern template tResult get_all_items<IStreamingSink>(const IGraph&,
                                                      dava::ant::iobject_enum<IStreamingSink>&);
extern template tResult get_all_items<IStreamingSource>(const IGraph&,
                                                        dava::ant::iobject_enum<IStreamingSource>&);

/**
 * Sets one object's state: a filter to @p eState, a streaming service to
 * map_filter_state(@p eState); anything else has no state. A failure gets
 * "Error changing state of '%s' to %d." (the full name, the filter state),
 * or the long text that names VEXO_CONNECTION_CREATION_STATE where a
 * filter refused to rise to State_Initialized with ERR_INVALID_STATE and a
 * text that contains "ChangeType".
 */
tResult set_graph_object_state(INamedGraphObject* pObject, IFilter::tFilterState eState);
/// 0 -> 0, 1 and 2 -> 1, 3 -> 2, 4 -> 3, any other value -> 0.
IStreamingService::tStreamingState map_filter_state(const IFilter::tFilterState& eState);
/// Every filter and subgraph of @p oGraph itself, in order. With
/// @p bStopOnError the first failure is returned; without, each is logged
/// and the walk succeeds.
tResult set_state_of_filters_and_subgraphs(const cFilterGraph& oGraph, IFilter::tFilterState eState,
                                           bool bStopOnError);
/**
 * Every sink or source (@p T) of the graph tree, reversed with
 * @p bReverse. With @p bStopOnError the first failure is returned at once;
 * without, each is logged, the walk goes on and the first is returned.
 */
template <typename T>
tResult set_state_of_all(const cFilterGraph& oGraph, IFilter::tFilterState eState, bool bReverse,
                         bool bStopOnError = true);
/// Connect for each unconnected connection of the graph tree of the
/// category; the first failure is returned.
tResult connect_all(const cFilterGraph& oGraph, IFilterGraphConnection::eCategory eCategory);
/// Request for each unconnected connection of the category.
tResult request_all(const cFilterGraph& oGraph, IFilterGraphConnection::eCategory eCategory);
/// Disconnect for each connected connection of the category, last first.
tResult disconnect_all(const cFilterGraph& oGraph, IFilterGraphConnection::eCategory eCategory);
/// Activate for each active runner of the graph tree; the first failure is
/// returned.
tResult activate_all_runners(const cFilterGraph& oGraph);
/// Deactivate for each active runner, last first; failures are logged.
tResult deactivate_all_runners(const cFilterGraph& oGraph);

extern template tResult set_state_of_all<IStreamingSink>(const cFilterGraph&, IFilter::tFilterState,
                                                         bool, bool);
extern template tResult set_state_of_all<IStreamingSource>(const cFilterGraph&,
                                                           IFilter::tFilterState, bool, bool);

} // namespace ant
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_FILTERGRAPH_H
