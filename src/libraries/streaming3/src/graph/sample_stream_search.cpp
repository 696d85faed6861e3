/*
 * Searches a graph and its nested sub graphs for sample streams, or for the connections that lead
 * into one. Both public functions start with an empty result list and an empty set of visited
 * graphs, then hand them to a recursive helper that fills them. Failures are not reported: the
 * caller gets what was found up to then.
 */
#include <vexostreaming3/sample_stream_search.h>

#include <vexo_dava/object_ptr.h>

#include <set>
#include <vector>

namespace vexo
{
namespace streaming
{
namespace flash
{

namespace
{

// Goes depth first: a graph's own streams are added before those of its sub graphs. With S1 in the
// root and S2 in a sub graph the list is S1, S2.
tVoid collect(const ant::IGraph& oGraph, std::set<const ant::IGraph*>& setVisited,
              dava::ant::object_enum<ant::ISampleStream>& lstStreams)
{
    // The insert fails for a graph seen before. This ends cycles and keeps a graph reachable on
    // two paths from adding its streams twice.
    if (!setVisited.insert(&oGraph).second)
    {
        return;
    }
    // The try block is per graph, so an exception drops the rest of this graph while the caller
    // goes on with its next sub graph.
    try
    {
        dava::ant::object_enum<ant::ISampleStream, ant::INamedGraphObject, std::vector> lstOwn;
        oGraph.GetNamedGraphObjects(lstOwn);
        for (const auto& pStream : lstOwn)
        {
            lstStreams.PushObject(pStream);
        }
        dava::ant::object_enum<ant::IGraph, ant::INamedGraphObject, std::vector> lstSubGraphs;
        oGraph.GetNamedGraphObjects(lstSubGraphs);
        for (const auto& pSubGraph : lstSubGraphs)
        {
            collect(*pSubGraph, setVisited, lstStreams);
        }
    }
    catch (...)
    {
        // An enumeration that throws counts as a failing one.
    }
}

tVoid collect_connections(const ant::IGraph& oGraph, std::set<const ant::IGraph*>& setVisited,
                          dava::ant::object_enum<ant::IGraphConnection>& lstConnections)
{
    if (!setVisited.insert(&oGraph).second)
    {
        return;
    }
    try
    {
        dava::ant::object_enum<ant::IGraphConnection, ant::INamedGraphObject, std::vector> lstOwn;
        oGraph.GetNamedGraphObjects(lstOwn);
        for (const auto& pConnection : lstOwn)
        {
            dava::ant::object_ptr<ant::INamedGraphObject> pDestination;
            // A connection whose destination cannot be fetched is passed over, and the search goes
            // on.
            if (pConnection->GetDestination(pDestination).IsFailed() || !pDestination)
            {
                continue;
            }
            // The conversion asks the destination for ISampleStream; an empty pointer means it is
            // something else, and the connection is left out.
            if (dava::ant::object_ptr<ant::ISampleStream>(pDestination))
            {
                lstConnections.PushObject(pConnection);
            }
        }
        dava::ant::object_enum<ant::IGraph, ant::INamedGraphObject, std::vector> lstSubGraphs;
        oGraph.GetNamedGraphObjects(lstSubGraphs);
        for (const auto& pSubGraph : lstSubGraphs)
        {
            collect_connections(*pSubGraph, setVisited, lstConnections);
        }
    }
    catch (...)
    {
        // An enumeration that throws counts as a failing one.
    }
}

} // namespace

dava::ant::object_enum<ant::IGraphConnection>
find_connections_to_sample_streams(const ant::IGraph& oGraph)
{
    dava::ant::object_enum<ant::IGraphConnection> lstConnections;
    std::set<const ant::IGraph*> setVisited;
    collect_connections(oGraph, setVisited, lstConnections);
    return lstConnections;
}

dava::ant::object_enum<ant::ISampleStream> find_sample_streams(const ant::IGraph& oGraph)
{
    dava::ant::object_enum<ant::ISampleStream> lstStreams;
    std::set<const ant::IGraph*> setVisited;
    collect(oGraph, setVisited, lstStreams);
    return lstStreams;
}

} // namespace flash
} // namespace streaming
} // namespace vexo
