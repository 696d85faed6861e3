// The walk over the graphs that a graph's subgraph elements refer to, at any
// depth, as graph models offer it (FindAllSubGraphs):
//
//   tResult cGraphModel::FindAllSubGraphs(const std::function<tResult(const std::shared_ptr<IGraphModel>&)>& fnCallback)
//   {
//       ForEachSubGraph(static_cast<IGraphModel&>(*this), fnCallback);
//       return ERR_NOERROR;
//   }
//
// TGraph offers GetSubgraphs(), a shared pointer to a child list of subgraph
// models, each of which offers GetReferencedGraph(), a shared pointer to a
// TGraph (empty while unlinked).
#ifndef VEXOMODEL_MODEL_TEMPLATES_SUBGRAPH_WALK_H
#define VEXOMODEL_MODEL_TEMPLATES_SUBGRAPH_WALK_H

#include <vexo_util/core/result.h>

#include <algorithm>
#include <memory>
#include <type_traits>
#include <vector>

namespace vexo
{
namespace model
{
namespace ant
{
namespace detail
{

template <typename TGraph, typename TCallback>
tVoid ForEachSubGraphBelow(TGraph& oGraph, const TCallback& fnCallback, std::vector<const TGraph*>& vecPath)
{
    const auto pSubgraphs = oGraph.GetSubgraphs();
    if (!pSubgraphs)
    {
        return;
    }
    typedef typename std::remove_reference<decltype(*pSubgraphs)>::type tSubgraphList;
    pSubgraphs->ForEach(typename tSubgraphList::tCallback(
        [&](auto& pSubgraph) -> tResult
        {
            const std::shared_ptr<TGraph> pGraph = pSubgraph ? pSubgraph->GetReferencedGraph() : nullptr;
            if (!pGraph || std::find(vecPath.begin(), vecPath.end(), pGraph.get()) != vecPath.end())
            {
                return ERR_NOERROR;
            }
            fnCallback(pGraph);
            vecPath.push_back(pGraph.get());
            ForEachSubGraphBelow(*pGraph, fnCallback, vecPath);
            vecPath.pop_back();
            return ERR_NOERROR;
        }));
}

} // namespace detail

/**
 * For each subgraph element of @p oGraph in list order, the graph it refers
 * to is handed to @p fnCallback and then walked the same way (depth first).
 * A graph that refers to itself, or that a cycle of subgraph references
 * leads back to, is neither handed out nor entered again while it is on the
 * current path, so the walk ends for every set of graphs; a graph reached
 * over two paths is handed out on each. The callback's results are ignored.
 */
template <typename TGraph, typename TCallback>
tVoid ForEachSubGraph(TGraph& oGraph, const TCallback& fnCallback)
{
    std::vector<const TGraph*> vecPath{&oGraph};
    detail::ForEachSubGraphBelow(oGraph, fnCallback, vecPath);
}

} // namespace ant
} // namespace model
} // namespace vexo

#endif // VEXOMODEL_MODEL_TEMPLATES_SUBGRAPH_WALK_H
