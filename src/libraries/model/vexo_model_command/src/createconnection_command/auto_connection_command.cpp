#include <vexomodelcommand/createconnection_command/auto_connection_command.h>

#include "../not_built.h"

namespace vexo
{
namespace model
{
namespace ce
{
namespace hollow
{

cCreateAutoConnectionCommand::cCreateAutoConnectionCommand(
    const std::weak_ptr<IModel>& pGraph, const std::string& strSourceComponent,
    const std::string& strSourceConnector, const std::string& strDestinationComponent,
    const std::string& strDestinationConnector, tInt nX, tInt nY)
    : m_pGraph(pGraph),
      m_strSourceComponent(strSourceComponent),
      m_strSourceConnector(strSourceConnector),
      m_strDestinationComponent(strDestinationComponent),
      m_strDestinationConnector(strDestinationConnector),
      m_nX(nX),
      m_nY(nY)
{
}

cCreateAutoConnectionCommand::~cCreateAutoConnectionCommand() = default;

tVoid cCreateAutoConnectionCommand::SetSettingsRepository(
    std::shared_ptr<cesettings::cCesettingsModelRepository>& pRepository)
{
    m_pSettingsRepository = pRepository;
}

tResult cCreateAutoConnectionCommand::Redo()
{
    return detail::NotBuilt(GetName(), __FILE__, __LINE__);
}

std::string cCreateAutoConnectionCommand::GetName()
{
    return "AutoCreateConnection";
}

std::string cCreateAutoConnectionCommand::GetDescription()
{
    return GetName();
}

} // namespace hollow
} // namespace ce
} // namespace model
} // namespace vexo
