/*
 * Resolves the graph name stored in a subgraph to a graph model, and on unlinking writes back a
 * name that leads to the same graph. Link() compares names, first among the graphs of the
 * subgraph's own file and then among those of the include files that a callback supplies. Unlink()
 * walks the same two places but compares pointers, so it finds the graph whatever it is called by
 * then. Both must build the text in the same way, or a name written by Unlink() would not resolve
 * in the next Link(). Include names resolve only if the callback was set beforehand.
 */
#include <vexoxmlbinding/references/subgraph_reference_creator.h>

namespace vexo
{
namespace model
{
namespace ant
{

namespace
{

/// The model two levels up: an element's list, then the list's owner.
IModel* Grandparent(IModel& oModel)
{
    // Null when either level is missing; the callers' casts turn that into a null result.
    IModel* pList = oModel.GetParent();
    return pList != nullptr ? pList->GetParent() : nullptr;
}

} // namespace

cSubgraphReferenceCreator::cSubgraphReferenceCreator() = default;

cSubgraphReferenceCreator::~cSubgraphReferenceCreator()
{
    m_fnIncludeGraphs = nullptr;
}

tBool cSubgraphReferenceCreator::Support(const std::shared_ptr<IModel>& pModel)
{
    return pModel && m_oSupported.Get(*pModel,
                                      [](const IModel& oModel) -> tBool
                                      { return dynamic_cast<const ISubgraphModel*>(&oModel) != nullptr; });
}

tResult cSubgraphReferenceCreator::Link(const std::shared_ptr<IModel>& pModel)
{
    const std::shared_ptr<ISubgraphModel> pSubgraph =
        std::dynamic_pointer_cast<ISubgraphModel>(pModel);
    // A subgraph that already has its graph is left alone, so a changed name takes effect only
    // once the reference is gone.
    if (!pSubgraph || pSubgraph->GetReferencedGraph())
    {
        return ERR_NOERROR;
    }
    const std::string strGraph = pSubgraph->GetGraph();
    const tResult oSameFile =
        ForEachGraphInSameFile(*pSubgraph,
                               [&](std::shared_ptr<IGraphModel>& pGraph) -> tResult
                               {
                                   // Names in the same file are compared without a prefix, and the
                                   // walk goes on after a match.
                                   if (pGraph->GetObjectName() == strGraph)
                                   {
                                       pSubgraph->SetReferencedGraph(pGraph);
                                   }
                                   return ERR_NOERROR;
                               });
    // This fails when the subgraph has no filter graph above it, and the includes are then not
    // searched.
    if (oSameFile.IsFailed())
    {
        return oSameFile;
    }
    if (m_fnIncludeGraphs)
    {
        for (const auto& oInclude : m_fnIncludeGraphs())
        {
            // An include may come without a graph file; it is skipped, as the pointer is
            // dereferenced below.
            if (!oInclude.second)
            {
                continue;
            }
            oInclude.second->GetGraphs()->ForEach(
                [&](std::shared_ptr<IGraphModel>& pGraph) -> tResult
                {
                    // Graph "G" of the include "inc" answers to "inc.G".
                    if (oInclude.first + "." + pGraph->GetName() == strGraph)
                    {
                        pSubgraph->SetReferencedGraph(pGraph);
                    }
                    return ERR_NOERROR;
                });
        }
    }
    return ERR_NOERROR;
}

tResult cSubgraphReferenceCreator::Unlink(const std::shared_ptr<IModel>& pModel)
{
    const std::shared_ptr<ISubgraphModel> pSubgraph =
        std::dynamic_pointer_cast<ISubgraphModel>(pModel);
    if (!pSubgraph)
    {
        return ERR_NOERROR;
    }
    const std::shared_ptr<IGraphModel> pReferenced = pSubgraph->GetReferencedGraph();
    // With no resolved graph there is nothing to derive a name from, and the stored text stays.
    if (!pReferenced)
    {
        return ERR_NOERROR;
    }
    // The text that Link resolves to this graph again: the object name for a
    // graph of the same file, "<include>.<name>" for one of an include.
    std::string strText;
    // Kept apart from the text, so that a graph with an empty name still counts as found.
    tBool bFound = false;
    ForEachGraphInSameFile(*pSubgraph,
                           [&](std::shared_ptr<IGraphModel>& pGraph) -> tResult
                           {
                               // Identity, not name, decides. If the subgraph was linked through
                               // "A" and the graph is now called "B", the subgraph's text becomes
                               // "B".
                               if (pGraph == pReferenced)
                               {
                                   strText = pGraph->GetObjectName();
                                   bFound = true;
                               }
                               return ERR_NOERROR;
                           });
    if (m_fnIncludeGraphs)
    {
        for (const auto& oInclude : m_fnIncludeGraphs())
        {
            if (!oInclude.second)
            {
                continue;
            }
            oInclude.second->GetGraphs()->ForEach(
                [&](std::shared_ptr<IGraphModel>& pGraph) -> tResult
                {
                    if (pGraph == pReferenced)
                    {
                        // Has to match the text that Link() compares with, prefix and dot
                        // included.
                        strText = oInclude.first + "." + pGraph->GetName();
                        bFound = true;
                    }
                    return ERR_NOERROR;
                });
        }
    }
    // A graph that left every file keeps the text as it stands.
    if (bFound && pSubgraph->GetGraph() != strText)
    {
        // Reached only for a differing text, so an unchanged name causes no setter call.
        pSubgraph->SetGraph(strText);
    }
    return ERR_NOERROR;
}

tVoid cSubgraphReferenceCreator::SetIncludeGraphCallback(const tIncludeGraphCallback& fnCallback)
{
    // Replaces the earlier callback; an empty one limits the search to the subgraph's own file.
    m_fnIncludeGraphs = fnCallback;
}

tResult cSubgraphReferenceCreator::ForEachGraphInSameFile(ISubgraphModel& oSubgraph,
                                                          const tGraphCallback& fnCallback)
{
    // The way up is subgraph, list, filter graph, list, graph file.
    IModel* pHolder = Grandparent(oSubgraph);
    IGraphModel* pGraph = dynamic_cast<IGraphModel*>(pHolder);
    if (pGraph == nullptr)
    {
        return tResult(ERR_INVALID_STATE, "Subgraph is not held by a filter graph", __LINE__,
                       __FILE__, __func__);
    }
    IGraphFileModel* pFile = dynamic_cast<IGraphFileModel*>(Grandparent(*pGraph));
    // A graph outside a graph file is no error: the callback is not called and the caller goes on
    // to the includes.
    if (pFile != nullptr)
    {
        pFile->GetGraphs()->ForEach(fnCallback);
    }
    return ERR_NOERROR;
}

} // namespace ant
} // namespace model
} // namespace vexo
