// The session's filter graph: built from the active filter graph of the
// loaded graph file, with its subgraphs nested inside it (each built the same
// way), its filters, sample streams, active runners, binding proxies and
// ports, and its connections; docked into the session's streaming graph.
//
//     cFilterGraphBuilder oBuilder(pGraphRepository, m_ui8ConnectionCreationState);
//     tResult oResult = oBuilder.CreateFilterGraph(
//         strActiveFilterGraph, pStreamingGraph,
//         [this](const object_ptr<iron::cFilterGraph>& pGraph) { SetCurrentFilterGraph(pGraph); });
//     ...
//     cFilterGraphBuilder::ReleaseFilterGraph(pStreamingGraph, pFilterGraph, fnSetCurrent);
//
// Failures while building the graph's objects are thrown as tResult; the
// session manager turns them back into results. Every failure names the
// graph file and the element it was met at before its own text:
//
//     graph file "/x/counter.vexograph", filter "countr" of graph "main": Class not found: ...
//
// Main thread only.
#ifndef VEXOCORE_FILTER_GRAPH_BUILDING_H
#define VEXOCORE_FILTER_GRAPH_BUILDING_H

#include <vexoxmlbinding/vexoxsdgraph/model/graph_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/subgraph_model.h>

#include <vexomodel/model_essentials/basemodelrepository.h>

#include <vexostreaming3/filtergraph_intf.h>
#include <vexostreaming3/filtergraph_iron.h>
#include <vexostreaming3/named_graph_object_intf.h>
#include <vexostreaming3/streaming_graph.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_intf.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/types.h>

#include <functional>
#include <memory>
#include <vector>

namespace vexo
{
namespace services
{
namespace ant
{

class cFilterGraphBuilder
{
public:
    typedef dava::ant::object_ptr<streaming::iron::cFilterGraph> tFilterGraphPtr;
    typedef dava::ant::object_ptr<streaming::ant::cStreamingGraph> tStreamingGraphPtr;
    /// Makes its argument the session's current filter graph; an empty
    /// pointer clears it.
    typedef std::function<tVoid(const tFilterGraphPtr&)> tSetCurrentFilterGraph;

    /**
     * @p pGraphRepository holds the session's graph file (not valid: none
     * loaded); its model is a model::IGraphFileModel. @p ui8ConnectionCreationState
     * is the session's, read by every build and changed by
     * $(VEXO_CONNECTION_CREATION_STATE); it must outlive the builder.
     */
    cFilterGraphBuilder(const std::shared_ptr<model::ant::cBaseModelRepository>& pGraphRepository,
                        tUInt8& ui8ConnectionCreationState);

    /**
     * Builds the graph @p strActiveFilterGraph ("default" when empty), adds
     * it to @p pStreamingGraph with order key 0 and hands it to
     * @p fnSetCurrent. Without a graph file and with an empty or "default"
     * name an empty "default" graph is made current and then added (a
     * failing addition leaves it current); with a graph file that has no
     * "default" an empty one with the streaming graph as parent is made.
     * @return the failure of the connections or of the addition; nothing
     *         is made current then
     * @throw tResult ERR_UNEXPECTED "Can not find graph with the name '%s'
     *        in .vexograph." for another name that the file lacks, and
     *        every failure of building the graph's objects
     */
    tResult CreateFilterGraph(const vexo_util::cString& strActiveFilterGraph,
                              const tStreamingGraphPtr& pStreamingGraph,
                              const tSetCurrentFilterGraph& fnSetCurrent);

    /// The last graph of the graph file named @p strName; empty when the
    /// file has none of that name (or no file is loaded).
    std::shared_ptr<model::IGraphModel> GetGraphModel(const vexo_util::cString& strName) const;

    /**
     * A new filter graph named @p strName with the objects of @p oModel, in
     * the order of subgraphs (each complete), filters, sample streams,
     * active runners, binding proxies, then the ports; its own properties
     * come from the model's set. @p pParent becomes its parent.
     * @throw tResult every failure, with the place of the building added;
     *        ERR_INVALID_ARG "Subgraph loop detected for Subgraph '%s' in
     *        Graph '%s'." when a subgraph refers to a graph being built
     */
    tFilterGraphPtr BuildFilterGraphAndObjects(const vexo_util::cString& strName,
                                               model::IGraphModel& oModel,
                                               const streaming::ant::INamedGraphObject* pParent);

    /**
     * Builds the graph that @p oSubgraph refers to as a nested graph, gives
     * it the subgraph element's properties after its own, adds it to
     * @p oParentGraph with the element's init priority and makes the
     * element's property links. A deactivated element is skipped.
     * @return ERR_INVALID_ARG "Can not find graph with the name '%s' in
     *         .vexograph." (the element's graph name) when the reference did
     *         not resolve; the failure of building, configuring or adding
     * @throw tResult a property link the graph refuses
     */
    tResult AddSubgraph(streaming::iron::cFilterGraph& oParentGraph,
                        model::IGraphModel& oParentModel, model::ISubgraphModel& oSubgraph);

    /**
     * Hands the connections of @p oModel to @p pGraph depth first: those of
     * every active subgraph (its nested graph looked up by name) before the
     * graph's own, each in list order.
     * @return the first failure
     */
    tResult
    BuildFilterGraphConnections(const dava::ant::iobject_ptr<streaming::ant::IFilterGraph>& pGraph,
                                model::IGraphModel& oModel);

    /**
     * Takes @p pFilterGraph out of @p pStreamingGraph (both set), sets it to
     * State_Shutdown and clears the session's pointer; failures are
     * ignored. Always succeeds.
     */
    static tResult ReleaseFilterGraph(const tStreamingGraphPtr& pStreamingGraph,
                                      const tFilterGraphPtr& pFilterGraph,
                                      const tSetCurrentFilterGraph& fnSetCurrent);

private:
    /// One of the graph's lists walked into the graph.
    template <typename List, typename Function>
    tVoid BuildList(const List& pList, const Function& fnAdd);

    std::shared_ptr<model::ant::cBaseModelRepository> m_pGraphRepository;
    tUInt8& m_ui8ConnectionCreationState;
    /// The graphs being built, outermost first: a subgraph that refers to
    /// one of them would nest without end.
    std::vector<const model::IGraphModel*> m_vecBuilding;
};

} // namespace ant
} // namespace services
} // namespace vexo

#endif // VEXOCORE_FILTER_GRAPH_BUILDING_H
