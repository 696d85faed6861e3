// cCreateAutoConnectionCommand: connects a connector of one component to a
// connector of another, inserting a sample stream or binding proxy when the
// editor settings ask for it. The command manager's preparation step hands
// it the editor settings repository before each execution.
//
// So far it only holds what it is given: the connection scenarios are not
// built yet, and Redo refuses with ERR_NOT_IMPL.
#ifndef VEXOMODELCOMMAND_CREATECONNECTION_COMMAND_AUTO_CONNECTION_COMMAND_H
#define VEXOMODELCOMMAND_CREATECONNECTION_COMMAND_AUTO_CONNECTION_COMMAND_H

#include <vexoxmlbinding/vexoxsdcesettings/model/modelrepository_cesettings_model.h>

#include <vexomodel.h>

#include <memory>
#include <string>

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
    cCreateAutoConnectionCommand(const std::weak_ptr<IModel>& pGraph, const std::string& strSourceComponent,
                                 const std::string& strSourceConnector,
                                 const std::string& strDestinationComponent,
                                 const std::string& strDestinationConnector, tInt nX, tInt nY);
    ~cCreateAutoConnectionCommand() override;

    tVoid SetSettingsRepository(std::shared_ptr<cesettings::cCesettingsModelRepository>& pRepository);
    /// @retval ERR_NOT_IMPL the auto-connection is not built yet
    tResult Redo() override;
    /// "AutoCreateConnection".
    std::string GetName() override;
    /// The name alone.
    std::string GetDescription() override;

protected:
    std::weak_ptr<IModel> m_pGraph;
    std::string m_strSourceComponent;
    std::string m_strSourceConnector;
    std::string m_strDestinationComponent;
    std::string m_strDestinationConnector;
    tInt m_nX;
    tInt m_nY;
    std::shared_ptr<cesettings::cCesettingsModelRepository> m_pSettingsRepository;
};

} // namespace hollow
} // namespace ce
} // namespace model
} // namespace vexo

#endif // VEXOMODELCOMMAND_CREATECONNECTION_COMMAND_AUTO_CONNECTION_COMMAND_H
