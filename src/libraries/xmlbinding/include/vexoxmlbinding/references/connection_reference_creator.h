// cConnectionReferenceCreator resolves the two ends of every connection: the
// component that each connector path names in the graph that holds the
// connection, and the connector (pin, binding object, runner, dock port or
// inner port of a subgraph) inside it. Connectors that a filter or streaming
// service lacks are created where its plug-in description declares them or
// its pin set allows dynamic pins. It also makes connections from active
// runners and runner ports, and to sample streams and binding proxies,
// synchronous, and connections with a deactivated end deactivated.
//
// Unlink writes the linked elements' current names back into the connector
// paths and renames the connection after its ends ("A.out_B.in").
//
//   auto pConnections = std::make_shared<cConnectionReferenceCreator>();
//   pReferences->AddRepository(pGraphRepository, {pConnections}, {std::make_shared<cInvalidConnectionDeleter>()});
//
// During a walk of the reference manager the components of a filter graph
// are looked up in an index built once for that graph and dropped as soon
// as the walk leaves the graph's connections; a Link outside such a walk
// looks them up afresh.
#ifndef VEXOXMLBINDING_REFERENCES_CONNECTION_REFERENCE_CREATOR_H
#define VEXOXMLBINDING_REFERENCES_CONNECTION_REFERENCE_CREATOR_H

#include <vexoxmlbinding/vexoxsdgraph/model/connection_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/graph_model.h>

#include <vexomodel.h>

#include <map>
#include <memory>
#include <string>
#include <unordered_map>

namespace vexo
{
namespace model
{
namespace ant
{

class cConnectionReferenceCreator final : public IReferenceCreator
{
public:
    /// With @p bWithoutDescriptions missing connectors become plain pins,
    /// whatever the plug-in descriptions say.
    explicit cConnectionReferenceCreator(tBool bWithoutDescriptions = false);

    /// True for a connection.
    tBool Support(const std::shared_ptr<IModel>& pModel) override;
    /**
     * Links one connection; one whose two components are set only gets the
     * deactivation rule. A connector that is not found stays empty.
     * @retval ERR_POINTER a connector path is missing, or an end's component
     *         is not found or not connectable; nothing is stored then
     * @return a failing component search of the holding graph
     */
    tResult Link(const std::shared_ptr<IModel>& pModel) override;
    /// Writes the linked ends' names back and renames the connection after
    /// them; the references stay. ERR_NOERROR.
    tResult Unlink(const std::shared_ptr<IModel>& pModel) override;

    /**
     * Resolves the connector of one end inside its component @p pComponent;
     * @p pConnector stays as it is when nothing is found.
     * @param bDestination false for the source end
     * @param oOtherPath   the connector path of the opposite end
     */
    tResult LinkComponent(IConnectionModel& oConnection, IConnectorPathModel& oPath,
                          const std::shared_ptr<IModel>& pComponent,
                          std::shared_ptr<IConnectableModel>& pConnector, tBool bDestination,
                          IConnectorPathModel& oOtherPath);
    /// Deactivates the connection when one of its ends is deactivated; never
    /// activates it.
    tVoid HandleActiveStateOfConnection(const std::shared_ptr<IConnectableModel>& pSource,
                                        const std::shared_ptr<IConnectableModel>& pTarget,
                                        IConnectionModel& oConnection) const;
    /// Writes one linked end back: component and connector object names,
    /// an empty port binding object. Nothing for an empty component.
    tResult UnlinkComponent(IConnectorPathModel& oPath,
                            const std::shared_ptr<IConnectableModel>& pComponent,
                            const std::shared_ptr<IConnectableModel>& pConnector);

private:
    typedef std::unordered_map<std::string, std::weak_ptr<IModel>> tComponentIndex;

    /// The graph's FindComponent, through the walk's index where it holds.
    tResult FindInGraph(IGraphModel& oGraph, const std::string& strName,
                        std::shared_ptr<IModel>& pFound);

    tBool m_bWithoutDescriptions;
    /// Per filter graph of the current walk: object name to the last
    /// component of that name.
    std::map<IModel*, tComponentIndex> m_mapIndexes;
    /// The connection whose inner models the walk visited last.
    IModel* m_pInnerVisited = nullptr;
    /// The connection that Support saw right after its inner models.
    IModel* m_pWalked = nullptr;
    cPerTypeCache<tBool> m_oIsConnection;
};

} // namespace ant
} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_REFERENCES_CONNECTION_REFERENCE_CREATOR_H
