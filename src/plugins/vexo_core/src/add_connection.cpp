#include <vexocore/add_connection.h>

#include <vexoxmlbinding/vexoxsdgraph/model/connector_path_model.h>

#include <string>
#include <utility>

namespace vexo
{
namespace services
{
namespace ant
{

namespace
{

/// (object, connector) of one end: the dock names the graph itself, and a
/// lone connector is the object.
std::pair<std::string, std::string> connection_end(const model::IConnectorPathModel* pPath)
{
    std::pair<std::string, std::string> oEnd;
    if (pPath == nullptr)
    {
        return oEnd;
    }
    oEnd.first = pPath->GetComponent();
    if (oEnd.first == g_strFilterGraphDock)
    {
        oEnd.first.clear();
    }
    oEnd.second = pPath->GetConnector();
    if (oEnd.first.empty() && !oEnd.second.empty())
    {
        std::swap(oEnd.first, oEnd.second);
    }
    return oEnd;
}

/// "object.connector", or the object alone.
std::string end_text(const std::pair<std::string, std::string>& oEnd)
{
    return oEnd.second.empty() ? oEnd.first : oEnd.first + "." + oEnd.second;
}

} // namespace

std::string describe_connection(const model::IConnectionModel& oConnection)
{
    const std::string strSource =
        end_text(connection_end(oConnection.GetSourceConnectorPath().get()));
    const std::string strDestination =
        end_text(connection_end(oConnection.GetDestinationConnectorPath().get()));
    return "connection \"" + oConnection.GetName() + "\" (" + strSource + " -> " + strDestination +
           ")";
}

template <typename Graph>
tResult add_connection(const dava::ant::iobject_ptr<Graph>& pGraph,
                       const model::IConnectionModel& oConnection)
{
    if (oConnection.GetDeactivated())
    {
        return ERR_NOERROR;
    }
    if (pGraph.Get() == nullptr)
    {
        return ERR_POINTER;
    }
    const std::pair<std::string, std::string> oSource =
        connection_end(oConnection.GetSourceConnectorPath().get());
    const std::pair<std::string, std::string> oDestination =
        connection_end(oConnection.GetDestinationConnectorPath().get());
    return pGraph->AddConnection(oConnection.GetName().c_str(), oSource.first.c_str(),
                                 oSource.second.c_str(), oDestination.first.c_str(),
                                 oDestination.second.c_str(), oConnection.GetPriority(),
                                 oConnection.GetSync());
}

template tResult add_connection<streaming::ant::cStreamingGraph>(
    const dava::ant::iobject_ptr<streaming::ant::cStreamingGraph>&, const model::IConnectionModel&);
template tResult add_connection<streaming::ant::IFilterGraph>(
    const dava::ant::iobject_ptr<streaming::ant::IFilterGraph>&, const model::IConnectionModel&);

} // namespace ant
} // namespace services
} // namespace vexo
