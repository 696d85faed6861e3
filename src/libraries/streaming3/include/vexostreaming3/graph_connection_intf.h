// Connections: named graph objects that join a connector (pin, port,
// binding object or runner, addressed by name) of a source object to a
// connector of a destination object. Inside a filter graph a connection
// also carries the category that decides when it is made, and can ask the
// dynamic side to create a pin or binding object it lacks.
//
// Slot order: IObject's three, INamedGraphObject's four, then the
// operations below in the order declared. It must never change.
#ifndef VEXOSTREAMING3_GRAPH_CONNECTION_INTF_H
#define VEXOSTREAMING3_GRAPH_CONNECTION_INTF_H

#include <vexostreaming3/named_graph_object_intf.h>

#include <vexobase/string_intf.h>

#include <vexo_dava/object_ptr_intf.h>
#include <vexo_dava/vexo_iid.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace streaming
{
namespace ant
{

class IGraphConnection : public INamedGraphObject
{
public:
    VEXO_DAVA_IID(IGraphConnection, "graphconnection.ant.streaming.vexo.iid");

    virtual tResult GetSource(dava::ant::iobject_ptr<INamedGraphObject>& pSource) const = 0;
    /// The source's name as it was given when the connection was made.
    virtual tResult GetSourceName(base::ant::IString&& strName) const = 0;
    virtual tResult GetSourceConnectorName(base::ant::IString&& strName) const = 0;
    virtual tResult
    GetDestination(dava::ant::iobject_ptr<INamedGraphObject>& pDestination) const = 0;
    virtual tResult GetDestinationName(base::ant::IString&& strName) const = 0;
    virtual tResult GetDestinationConnectorName(base::ant::IString&& strName) const = 0;
    virtual tResult Connect() = 0;
    virtual tResult Disconnect() = 0;
    virtual tBool IsConnected() const = 0;

protected:
    ~IGraphConnection() = default;
};

class IFilterGraphConnection : public IGraphConnection
{
public:
    VEXO_DAVA_IID(IFilterGraphConnection, "filtergraphconnection.ant.streaming.vexo.iid");

    /// When a connection is made: immediate ones at once, the others by the
    /// filter graph, lowest category first. Several names share one value.
    enum eCategory : tUInt32
    {
        immediate = 0,
        static_out = 1,
        static_server = 1,
        static_in = 2,
        static_client = 2,
        static_runner = 2,
        dynamic_in = 3,
        dynamic_client = 3,
        dynamic_out = 4,
        dynamic_server = 4,
        dynamic_runner = 5
    };

    /// The synchronous flag: the destination joins the source's trigger
    /// pipe.
    virtual tBool IsSync() const = 0;
    virtual eCategory GetCategory() const = 0;
    /// Asks the end that lacks the connector to create it.
    virtual tResult Request() const = 0;

protected:
    ~IFilterGraphConnection() = default;
};

} // namespace ant
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_GRAPH_CONNECTION_INTF_H
