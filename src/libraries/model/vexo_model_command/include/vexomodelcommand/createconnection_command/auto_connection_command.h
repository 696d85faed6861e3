// cCreateAutoConnectionCommand: connects a connector of one component to a
// connector of another. When the editor settings ask for it (their
// auto_add_components flag) and both ends are data pins it inserts a sample
// stream between them, for binding objects a binding proxy; the new element
// is placed at the given position and its plug-in registered. Everything
// else gets one plain connection. The sub-commands run in the caller's
// transaction, so the whole edit is one undo step. The command manager's
// preparation step hands it the editor settings repository before each
// execution.
//
//   auto pConnect = std::make_shared<cCreateAutoConnectionCommand>(pGraph, "A", "out", "B", "in",
//   30, 40); auto pTransaction = pManager->BeginTransaction(pOptions, false, false, false);
//   pConnect->CreateCommandsAndExecute(*pTransaction);
//   pTransaction->VerifyAndCommit(*pProtocol);
#ifndef VEXOMODELCOMMAND_CREATECONNECTION_COMMAND_AUTO_CONNECTION_COMMAND_H
#define VEXOMODELCOMMAND_CREATECONNECTION_COMMAND_AUTO_CONNECTION_COMMAND_H

#include <vexomodelcommand/createconnection_command/auto_connection_scenario.h>

#include <vexoxmlbinding/vexoxsdcesettings/model/modelrepository_cesettings_model.h>

#include <vexomodel.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vexo
{
namespace model
{
namespace ce
{
namespace hollow
{

class cCreateAutoConnectionCommand : public command::cMultiModelCommand
{
public:
    /// Where an inserted element is placed.
    struct tCoordinates
    {
        tInt32 nX;
        tInt32 nY;
    };

    /// Keeps the graph weakly and makes the twelve scenarios over the two
    /// connector names.
    cCreateAutoConnectionCommand(const std::weak_ptr<IModel>& pGraph,
                                 const std::string& strSourceComponent,
                                 const std::string& strSourceConnector,
                                 const std::string& strDestinationComponent,
                                 const std::string& strDestinationConnector, tInt nX, tInt nY);
    ~cCreateAutoConnectionCommand() override;

    /// Stores @p pRepository and reads its auto-add flag at once.
    tVoid
    SetSettingsRepository(std::shared_ptr<cesettings::cCesettingsModelRepository>& pRepository);

    /**
     * Executes this command, then its sub-commands through @p oTransaction:
     * with the auto-add flag and a pair of data pins an add command for a
     * sample stream, its move, its plug-in registration and two
     * connections through it (a binding proxy for binding objects);
     * otherwise one plain connection. A graph that is gone or no graph
     * changes nothing.
     * @return the first failure of a sub-command, with this place added
     */
    tResult CreateCommandsAndExecute(command::IModelTransaction& oTransaction) override;
    /// Nothing: the recorded sub-commands replay the edit. ERR_NOERROR.
    tResult Redo() override;
    /// "AutoCreateConnection".
    std::string GetName() override;
    /// The name alone.
    std::string GetDescription() override;

    /// The kind of the first scenario that supports @p pGraph and answers
    /// other than PT_NONE; PT_NONE when none does.
    ePinType ConnectionIsValidForAutoInsert(const IModel* pGraph, const IModel* pSource,
                                            const IModel* pDestination) const;
    /// The name of an inserted element: the source component, "." and the
    /// source connector, else the destination connector, else the
    /// destination component.
    std::string GetComponentName() const;
    /// The auto-add flag as last read from the settings.
    tBool GetAutoAdd() const;

protected:
    /// The auto-add flag of the graph editor settings; false without them.
    tVoid EvaluateSettings();

    /// The last connectable element of @p pGraph named @p strName, or null.
    template <typename TGraph>
    static IModel* GetComponent(const std::shared_ptr<TGraph>& pGraph, const std::string& strName);

    /// The insertion, or the plain connection, in the typed @p pGraph.
    template <typename TGraph>
    tResult Connect(command::IModelTransaction& oTransaction, const std::shared_ptr<TGraph>& pGraph) const;

    template <typename TGraph>
    tResult AddComponentsAndConnectionsFromPinType(command::IModelTransaction& oTransaction,
                                                   const tCoordinates& sCoordinates,
                                                   const std::shared_ptr<TGraph>& pGraph,
                                                   ePinType eType) const;

    /// Adds the element @p strName with its default class to the list
    /// @p fnList gives, moves its layout set to @p sCoordinates and
    /// registers its class.
    template <typename TElement>
    static tResult AddComponent(
        command::IModelTransaction& oTransaction, const tCoordinates& sCoordinates,
        const std::string& strName,
        const std::function<std::shared_ptr<model::ant::IEventObjectList<TElement>>()>& fnList);

    /**
     * Inserts the element named after the connector (AddComponent) with the
     * connection from the source to it, unless the list already holds one of
     * that name (a second connection from the same pin fans out from it);
     * then the connection from it to the destination.
     */
    template <typename TElement>
    tResult InsertOrReuse(
        command::IModelTransaction& oTransaction, const tCoordinates& sCoordinates,
        const std::shared_ptr<IModel>& pGraph,
        const std::function<std::shared_ptr<model::ant::IEventObjectList<TElement>>()>& fnList) const;

    std::string m_strSourceConnector;
    std::string m_strSourceComponent;
    std::string m_strDestinationConnector;
    std::string m_strDestinationComponent;
    tBool m_bAutoAdd = false;
    std::weak_ptr<IModel> m_pGraph;
    std::shared_ptr<cesettings::cCesettingsModelRepository> m_pSettingsRepository;
    tInt32 m_nX;
    tInt32 m_nY;
    std::vector<std::unique_ptr<IAutoConnectionScenario>> m_vecScenarios;
};

} // namespace hollow
} // namespace ce
} // namespace model
} // namespace vexo

#endif // VEXOMODELCOMMAND_CREATECONNECTION_COMMAND_AUTO_CONNECTION_COMMAND_H
