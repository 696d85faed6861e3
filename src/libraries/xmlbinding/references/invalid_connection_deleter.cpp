/*
 * Decides whether a graph connection can still be resolved and takes it out of its parent list
 * when it cannot. Support picks the connection models, and KeepModel then checks both ends: the
 * components have to exist, a connector named at a filter, streaming service or dock has to be
 * resolved, and a connector at a subgraph has to be found in the referenced graph. KeepModel
 * answers false only after a successful removal, so a broken connection that could not be removed
 * is reported as kept.
 */
#include <vexoxmlbinding/references/invalid_connection_deleter.h>

#include <vexoxmlbinding/vexoxsdgraph/model/filter_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/graph_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/streaming_service_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/streaminggraphdock_model.h>

namespace vexo
{
namespace model
{
namespace ant
{

namespace
{

/// The connector text of @p pPath; empty without a path.
std::string ConnectorText(const std::shared_ptr<IConnectorPathModel>& pPath)
{
    return pPath ? pPath->GetConnector() : std::string();
}

/// An end at a filter, streaming service or dock that names a connector
/// which was not resolved.
tBool MissesConnector(const std::shared_ptr<IConnectableModel>& pComponent,
                      const std::shared_ptr<IConnectableModel>& pConnector,
                      const std::string& strConnector)
{
    // A filter end with the text "out" and no resolved connector gives true. The same end with an
    // empty text gives false, because it names no connector that could be missing, and so does a
    // component of none of these three kinds.
    const tBool bHasConnectors = std::dynamic_pointer_cast<IFilterModel>(pComponent) ||
                                 std::dynamic_pointer_cast<IStreamingServiceModel>(pComponent) ||
                                 std::dynamic_pointer_cast<IStreaminggraphdockModel>(pComponent);
    return bHasConnectors && !pConnector && !strConnector.empty();
}

} // namespace

tBool cInvalidConnectionDeleter::Support(const std::shared_ptr<IModel>& pModel)
{
    return pModel && m_oSupported.Get(*pModel,
                                      [](const IModel& oModel) -> tBool
                                      { return dynamic_cast<const IConnectionModel*>(&oModel) != nullptr; });
}

tBool cInvalidConnectionDeleter::KeepModel(const std::shared_ptr<IModel>& pModel)
{
    const std::shared_ptr<IConnectionModel> pConnection =
        std::dynamic_pointer_cast<IConnectionModel>(pModel);
    if (!pConnection)
    {
        return true;
    }
    const std::shared_ptr<IConnectableModel> pSource = pConnection->GetSourceComponent();
    const std::shared_ptr<IConnectableModel> pTarget = pConnection->GetTargetComponent();
    const std::string strSourceConnector = ConnectorText(pConnection->GetSourceConnectorPath());
    const std::string strTargetConnector = ConnectorText(pConnection->GetDestinationConnectorPath());
    tBool bInvalid = !pSource || !pTarget ||
                     MissesConnector(pTarget, pConnection->GetTargetConnector(), strTargetConnector) ||
                     MissesConnector(pSource, pConnection->GetSourceConnector(), strSourceConnector);
    if (!bInvalid)
    {
        // Subgraph connectors are judged by the name in the path, looked up as a component of the
        // referenced graph. This waits until the first checks have passed, so both ends are known
        // to exist here.
        const std::shared_ptr<ISubgraphModel> pSourceSubgraph =
            std::dynamic_pointer_cast<ISubgraphModel>(pSource);
        const std::shared_ptr<ISubgraphModel> pTargetSubgraph =
            std::dynamic_pointer_cast<ISubgraphModel>(pTarget);
        bInvalid = (pSourceSubgraph && !has_connector(*pSourceSubgraph, strSourceConnector)) ||
                   (pTargetSubgraph && !has_connector(*pTargetSubgraph, strTargetConnector));
    }
    return !bInvalid || !remove_connection(pConnection);
}

tBool cInvalidConnectionDeleter::remove_connection(const std::shared_ptr<IConnectionModel>& pConnection)
{
    return cModelUtil::RemoveFromParentList(pConnection);
}

tBool cInvalidConnectionDeleter::has_connector(ISubgraphModel& oSubgraph, const std::string& strName)
{
    const std::shared_ptr<IGraphModel> pGraph = oSubgraph.GetReferencedGraph();
    if (!pGraph)
    {
        // Without a referenced graph the name cannot be confirmed, so the connection counts as
        // invalid.
        return false;
    }
    std::shared_ptr<IModel> pFound;
    return pGraph->FindComponent(strName, pFound).IsOk() && pFound != nullptr;
}

} // namespace ant
} // namespace model
} // namespace vexo
