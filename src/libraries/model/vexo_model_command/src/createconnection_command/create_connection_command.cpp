/*
 * Adds one named connection to a filter graph or a streaming graph. The constructor only stores
 * the names; Redo creates the connection in the graph's list, fills in both connector paths and
 * then marks what was changed as dirty. Endpoints are stored as names and are not looked up in the
 * graph, so the caller has to pass names that exist.
 */
#include <vexomodelcommand/createconnection_command/create_connection_command.h>

#include <vexoxmlbinding/vexoxsdgraph/model/connection_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/connector_path_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/graph_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/streaming_graph_model.h>

namespace vexo
{
namespace model
{
namespace ce
{
namespace ant
{

namespace
{

// The two graph types are queried separately for their connections. A null graph or one of another
// type gives null, which Redo takes as nothing to do.
std::shared_ptr<model::ant::IEventObjectList<IConnectionModel>>
ConnectionsOf(const std::shared_ptr<IModel>& pGraph)
{
    if (const auto pFilterGraph = std::dynamic_pointer_cast<IGraphModel>(pGraph))
    {
        return pFilterGraph->GetConnections();
    }
    if (const auto pStreamingGraph = std::dynamic_pointer_cast<IStreamingGraphModel>(pGraph))
    {
        return pStreamingGraph->GetConnections();
    }
    return nullptr;
}

// Accepts null, so that Redo can pass a path that is absent or a list that is not itself a model
// without checking first.
tVoid DirtyModel(const std::shared_ptr<IModel>& pModel)
{
    if (pModel)
    {
        pModel->Dirty();
    }
}

} // namespace

cCreateConnectionCommand::cCreateConnectionCommand(const std::shared_ptr<IModel>& pGraph,
                                                   const std::string& strConnectionName,
                                                   const std::string& strSourceComponent,
                                                   const std::string& strSourceConnector,
                                                   const std::string& strDestinationComponent,
                                                   const std::string& strDestinationConnector)
    : command::cModelCommand(pGraph), m_strConnectionName(strConnectionName),
      m_strSourceConnectorName(strSourceConnector), m_strSourceComponentName(strSourceComponent),
      m_strDestinationConnectorName(strDestinationConnector),
      m_strDestinationComponentName(strDestinationComponent)
{
}

cCreateConnectionCommand::~cCreateConnectionCommand() = default;

// Returns success without a connection if the graph has no connection list or the list creates no
// object, so the result alone does not tell whether a connection was made.
tResult cCreateConnectionCommand::Redo()
{
    const std::shared_ptr<IModel> pGraph = GetObject();
    const auto pConnections = ConnectionsOf(pGraph);
    if (!pConnections)
    {
        return ERR_NOERROR;
    }
    std::shared_ptr<IConnectionModel> pConnection;
    {
        // The creation object is held only within this block. Name and sync flag are set while it
        // is held, and the connector paths are filled in after it has been released.
        const auto pCreation = pConnections->Create();
        pConnection = pCreation ? pCreation->GetCreateObject() : nullptr;
        if (!pConnection)
        {
            return ERR_NOERROR;
        }
        pConnection->SetName(m_strConnectionName);
        pConnection->SetSync(true);
    }
    const std::shared_ptr<IConnectorPathModel> pDestination =
        pConnection->GetDestinationConnectorPath();
    const std::shared_ptr<IConnectorPathModel> pSource = pConnection->GetSourceConnectorPath();
    if (pDestination)
    {
        pDestination->SetComponent(m_strDestinationComponentName);
        pDestination->SetConnector(m_strDestinationConnectorName);
    }
    if (pSource)
    {
        pSource->SetComponent(m_strSourceComponentName);
        pSource->SetConnector(m_strSourceConnectorName);
    }
    // Marked only after all values are set, from the inside out: the paths, the connection, then
    // the list, so whatever reacts to the marking finds complete endpoints.
    DirtyModel(pDestination);
    DirtyModel(pSource);
    DirtyModel(pConnection);
    DirtyModel(std::dynamic_pointer_cast<IModel>(pConnections));
    return ERR_NOERROR;
}

std::string cCreateConnectionCommand::GetName()
{
    return "CreateConnection";
}

std::string cCreateConnectionCommand::GetDescription()
{
    return GetName() + " (" + m_strConnectionName + ") " + GetObjectPath().ToString();
}

std::string cCreateConnectionCommand::GetConnectionName() const
{
    return m_strConnectionName;
}

std::string cCreateConnectionCommand::GetSourceConnectorName() const
{
    return m_strSourceConnectorName;
}

std::string cCreateConnectionCommand::GetSourceComponentName() const
{
    return m_strSourceComponentName;
}

std::string cCreateConnectionCommand::GetDestinationConnectorName() const
{
    return m_strDestinationConnectorName;
}

std::string cCreateConnectionCommand::GetDestinationComponentName() const
{
    return m_strDestinationComponentName;
}

// Joins both ends, so "A", "out", "B", "in" gives "A.out_B.in". The separators stay when a
// connector is empty: "A", "", "B", "in" gives "A._B.in". Being static, it lets a caller work out
// the name before the command exists.
std::string cCreateConnectionCommand::MakeConnectionName(const std::string& strSourceComponent,
                                                         const std::string& strSourceConnector,
                                                         const std::string& strDestinationComponent,
                                                         const std::string& strDestinationConnector)
{
    return strSourceComponent + "." + strSourceConnector + "_" + strDestinationComponent + "." +
           strDestinationConnector;
}

} // namespace ant
} // namespace ce
} // namespace model
} // namespace vexo
