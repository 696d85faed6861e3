// Walks over a filter graph and its subgraphs, and the chains and pairs of
// connections made from lists of names.
#include <vexostreaming3/filtergraph.h>

#include "../graph/graph_failures.h"
#include "filtergraph_private.h"

#include <vexo_dava/dava_cast.h>
#include <vexo_util/core/string.h>

#include <vector>

namespace vexo
{
namespace streaming
{
namespace ant
{

using dava::ant::dava_object_ptr_cast;
using dava::ant::iobject_enum;
using dava::ant::iobject_ptr;
using dava::ant::object_enum;
using dava::ant::object_ptr;
using detail::caught;
using detail::filtergraph_source;
using detail::passed_on;

namespace
{

/// "object.connector" split at the last "."; without one the whole item is
/// the object and the connector is empty.
tVoid split_item(const vexo_util::cString& strItem, vexo_util::cString& strObject,
                 vexo_util::cString& strConnector)
{
    // With "a.b.out" the object becomes "a.b" and the connector "out", since the split is made
    // from the right.
    if (strItem.RSplitByToken('.', strObject, strConnector) == vexo_util::cString::InvalidPos)
    {
        // Without a "." both results are written here, so callers get defined values whatever they
        // passed in.
        strObject = strItem;
        strConnector = "";
    }
}

/// One connection of a chain or pair list from item @p strFrom to @p strTo.
tResult connect_items(IFilterGraph& oGraph, const vexo_util::cString& strFrom,
                      const vexo_util::cString& strTo, bool bSync, const tChar* strFunction)
{
    vexo_util::cString strSource;
    vexo_util::cString strSourceConnector;
    vexo_util::cString strDestination;
    vexo_util::cString strDestinationConnector;
    split_item(strFrom, strSource, strSourceConnector);
    split_item(strTo, strDestination, strDestinationConnector);
    // The name is built from the whole items, connectors included: "cam.out" and "view.in" give
    // "from_cam.out_to_view.in". Two connections between the same objects but different connectors
    // therefore get different names, while listing the same pair twice asks for the same name
    // twice.
    const vexo_util::cString strName =
        vexo_util::cString::Format("from_%s_to_%s", strFrom.GetPtr(), strTo.GetPtr());
    // An item without a "." reaches AddConnection with an empty connector name.
    const tResult nResult =
        oGraph.AddConnection(strName.GetPtr(), strSource.GetPtr(), strSourceConnector.GetPtr(),
                             strDestination.GetPtr(), strDestinationConnector.GetPtr(), 0, bSync);
    // The name of the public function comes in as strFunction, so a failure is reported under the
    // call the user made and not under this helper.
    return nResult.IsFailed() ? passed_on(nResult, __LINE__, strFunction) : nResult;
}

/// Connects item i to item i + 1 for every i, in steps of @p nStep.
tResult connect_list(IFilterGraph& oGraph, const vexo_util::cStringList& lstItems, bool bSync,
                     tSize nStep, const tChar* strFunction)
{
    try
    {
        // For the items a, b, c, d a step of 1 connects a to b, b to c and c to d; a step of 2
        // connects a to b and c to d. Testing nItem + 1 against the count, not nItem against the
        // count minus 1, keeps an empty list from wrapping below zero.
        for (tSize nItem = 0; nItem + 1 < lstItems.GetItemCount(); nItem += nStep)
        {
            const tResult nResult =
                connect_items(oGraph, lstItems[nItem], lstItems[nItem + 1], bSync, strFunction);
            if (nResult.IsFailed())
            {
                // The first failure ends the list. Connections added before it stay in the graph,
                // as nothing here takes them back.
                return nResult;
            }
        }
    }
    catch (...)
    {
        return caught(filtergraph_source, __LINE__, strFunction);
    }
    return ERR_NOERROR;
}

/// The walk of get_filter_graph_object(s): the objects of @p oGraph in
/// order, each subgraph's content before the subgraph; @p fnVisit answers
/// true to end the walk.
template <typename VISIT>
tResult walk_tree(const IFilterGraph& oGraph, VISIT& fnVisit, bool& bEnded,
                  const tChar* strFunction)
{
    // The list covers the objects of this one graph. Deeper levels are reached by the recursion
    // below, and oGraph itself is not handed to fnVisit by its own walk.
    object_enum<INamedGraphObject, INamedGraphObject, std::vector> lstObjects;
    const tResult nListed = oGraph.GetNamedGraphObjects(lstObjects);
    if (nListed.IsFailed())
    {
        return passed_on(nListed, __LINE__, strFunction);
    }
    for (const auto& pObject : lstObjects)
    {
        // The cast gives an empty pointer for an object that is not a filter graph; such an object
        // is just visited.
        const object_ptr<IFilterGraph> pSubGraph = dava_object_ptr_cast<IFilterGraph>(pObject);
        if (pSubGraph)
        {
            // For a graph holding A, a subgraph S with B inside, and C, the visits come in the
            // order A, B, S, C. fnVisit and bEnded are shared by all levels of the recursion.
            const tResult nResult = walk_tree(*pSubGraph.Get(), fnVisit, bEnded, strFunction);
            // An ended walk returns ERR_NOERROR just like a completed one, so bEnded has to be
            // tested as well, or the outer levels would go on visiting after a match.
            if (nResult.IsFailed() || bEnded)
            {
                return nResult;
            }
        }
        if (fnVisit(object_ptr<dava::ant::IObject>(pObject)))
        {
            bEnded = true;
            return ERR_NOERROR;
        }
    }
    return ERR_NOERROR;
}

} // namespace

tResult add_piped_connections(IFilterGraph& oGraph, vexo_util::cStringList lstItems, bool bSync)
{
    // n items make n - 1 connections, so one item alone would silently connect nothing.
    if (lstItems.GetItemCount() < 2)
    {
        return tResult(ERR_INVALID_INDEX, "A chain of connections needs at least two items.",
                       __LINE__, filtergraph_source, "add_piped_connections");
    }
    return connect_list(oGraph, lstItems, bSync, 1, "add_piped_connections");
}

tResult add_paired_connections(IFilterGraph& oGraph, vexo_util::cStringList lstItems, bool bSync)
{
    // Zero is even too, hence the separate lower limit. An odd count is refused before any
    // connection is made: three items add nothing, four add two connections.
    if (lstItems.GetItemCount() < 2 || lstItems.GetItemCount() % 2 != 0)
    {
        return tResult(ERR_INVALID_INDEX, "Paired connections need an even number of items.",
                       __LINE__, filtergraph_source, "add_paired_connections");
    }
    return connect_list(oGraph, lstItems, bSync, 2, "add_paired_connections");
}

// Stops at the first object in walk order that the caller's pointer accepts, so an object inside a
// subgraph is found before the subgraph itself.
tResult get_filter_graph_object(const IFilterGraph& oGraph,
                                iobject_ptr<dava::ant::IObject>& pObject)
{
    try
    {
        // A candidate matches if Reset succeeds and leaves the pointer set; either test failing
        // lets the walk go on.
        auto fnTake = [&pObject](const object_ptr<dava::ant::IObject>& pCandidate)
        { return pObject.Reset(pCandidate).IsOk() && pObject.Get() != nullptr; };
        bool bFound = false;
        const tResult nResult = walk_tree(oGraph, fnTake, bFound, "get_filter_graph_object");
        if (nResult.IsFailed())
        {
            return nResult;
        }
        // The flag decides here, because a walk that visited everything without a match has also
        // returned ERR_NOERROR.
        return bFound ? tResult(ERR_NOERROR) : tResult(ERR_NOT_FOUND);
    }
    catch (...)
    {
        return caught(filtergraph_source, __LINE__, "get_filter_graph_object");
    }
}

// Adds to lstObjects without clearing it, so entries the caller already had are kept.
tResult get_filter_graph_objects(const IFilterGraph& oGraph,
                                 iobject_enum<dava::ant::IObject>& lstObjects)
{
    try
    {
        auto fnPush = [&lstObjects](const object_ptr<dava::ant::IObject>& pCandidate)
        {
            lstObjects.PushObject(pCandidate);
            // Answering false keeps the walk going through the whole tree.
            return false;
        };
        bool bEnded = false;
        return walk_tree(oGraph, fnPush, bEnded, "get_filter_graph_objects");
    }
    catch (...)
    {
        return caught(filtergraph_source, __LINE__, "get_filter_graph_objects");
    }
}

// Goes down into the subgraphs first and adds the graph's own items last. A graph with item x and
// a subgraph with item y yields y, then x.
template <typename T>
tResult get_all_items(const IGraph& oGraph, iobject_enum<T>& lstItems)
{
    try
    {
        object_enum<IFilterGraph, INamedGraphObject, std::vector> lstSubGraphs;
        tResult nResult = oGraph.GetNamedGraphObjects(lstSubGraphs);
        if (nResult.IsFailed())
        {
            return passed_on(nResult, __LINE__, "get_all_items");
        }
        // Entries are dereferenced without a test, so this relies on the enumeration holding
        // nothing but real filter graphs.
        for (const auto& pSubGraph : lstSubGraphs)
        {
            get_all_items<T>(*pSubGraph.Get(), lstItems);
        }
        object_enum<T, INamedGraphObject, std::vector> lstOwn;
        nResult = oGraph.GetNamedGraphObjects(lstOwn);
        if (nResult.IsFailed())
        {
            return passed_on(nResult, __LINE__, "get_all_items");
        }
        for (const auto& pItem : lstOwn)
        {
            lstItems.PushObject(pItem);
        }
    }
    catch (...)
    {
        return caught(filtergraph_source, __LINE__, "get_all_items");
    }
    return ERR_NOERROR;
}

// The template's body is in this source file, so other sources can link just the item types
// instantiated here. A further type needs its own line.
template tResult get_all_items<IFilterGraphConnection>(const IGraph&,
                                                       iobject_enum<IFilterGraphConnection>&);
template tResult get_all_items<IActiveRunner>(const IGraph&, iobject_enum<IActiveRunner>&);
template tResult get_all_items<IStreamingSink>(const IGraph&, iobject_enum<IStreamingSink>&);
template tResult get_all_items<IStreamingSource>(const IGraph&, iobject_enum<IStreamingSource>&);

} // namespace ant
} // namespace streaming
} // namespace vexo
