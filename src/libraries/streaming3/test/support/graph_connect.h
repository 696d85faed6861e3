// Makes a connection in a graph as the graphs do, and connects it at once
// when it is not immediate, keeping it for the test to take down later:
//
//     std::vector<object_ptr<IFilterGraphConnection>> vecConnections;
//     connect_in_graph(*pGraph.Get(), "a_b", "a", "", pA, "b", "in", pB, vecConnections);
#ifndef VEXOSTREAMING3_TEST_SUPPORT_GRAPH_CONNECT_H
#define VEXOSTREAMING3_TEST_SUPPORT_GRAPH_CONNECT_H

#include "../../src/private/filter_graph_connections/filter_graph_connection.h"

#include <vexostreaming3/graph.h>
#include <vexostreaming3/graph_connection_intf.h>
#include <vexostreaming3/named_graph_object_intf.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_util/core/result.h>

#include <functional>
#include <vector>

namespace vexo_streaming_test
{

/// The synchronous connection named @p strName; ERR_NOT_FOUND when the
/// graph does not hold it afterwards. The first failure is returned.
inline tResult connect_in_graph(
    vexo::streaming::ant::cGraph& oGraph, const char* strName, const char* strSource,
    const char* strSourceConnector,
    const vexo::dava::ant::object_ptr<vexo::streaming::ant::INamedGraphObject>& pSource,
    const char* strDest, const char* strDestConnector,
    const vexo::dava::ant::object_ptr<vexo::streaming::ant::INamedGraphObject>& pDest,
    std::vector<vexo::dava::ant::object_ptr<vexo::streaming::ant::IFilterGraphConnection>>&
        vecConnections)
{
    using vexo::streaming::ant::IFilterGraphConnection;
    tResult nResult = vexo::streaming::private_implementations::create_connection(
        oGraph, strName, strSource, strSourceConnector, strDest, strDestConnector, pSource, pDest,
        0, true);
    if (nResult.IsFailed())
    {
        return nResult;
    }
    vexo::dava::ant::object_ptr<vexo::dava::ant::IObject> pObject;
    nResult = oGraph.GetNamedGraphObject(strName, pObject);
    const auto pConnection = vexo::dava::ant::dava_object_ptr_cast<IFilterGraphConnection>(pObject);
    if (nResult.IsFailed() || !pConnection)
    {
        return tResult(ERR_NOT_FOUND);
    }
    vecConnections.push_back(pConnection);
    // The others wait for the graph's state machine.
    return pConnection->IsConnected() ? tResult() : pConnection->Connect();
}

/// Disconnects @p vecConnections, last first; the first failure is returned.
inline tResult disconnect_all(
    const std::vector<vexo::dava::ant::object_ptr<vexo::streaming::ant::IFilterGraphConnection>>&
        vecConnections)
{
    tResult nFirst;
    for (auto itConnection = vecConnections.rbegin(); itConnection != vecConnections.rend();
         ++itConnection)
    {
        const tResult nResult = (*itConnection)->Disconnect();
        if (nResult.IsFailed() && nFirst.IsOk())
        {
            nFirst = nResult;
        }
    }
    return nFirst;
}

/// @p fnInside then @p fnOutside, or the other way round: the two orders in
/// which a subgraph's connections and its parent's may be made.
inline void wire_in_order(bool bInsideFirst, const std::function<void()>& fnInside,
                          const std::function<void()>& fnOutside)
{
    (bInsideFirst ? fnInside : fnOutside)();
    (bInsideFirst ? fnOutside : fnInside)();
}

} // namespace vexo_streaming_test

#endif // VEXOSTREAMING3_TEST_SUPPORT_GRAPH_CONNECT_H
