#include <vexomodelcommand/createconnection_command/paste_connection_command.h>

namespace vexo
{
namespace model
{
namespace ce
{
namespace iron
{

cPasteConnectionCommand::cPasteConnectionCommand(const std::shared_ptr<IModel>& pGraph,
                                                 const std::string& strSourceComponent,
                                                 const std::string& strSourceConnector,
                                                 const std::string& strDestinationComponent,
                                                 const std::string& strDestinationConnector)
    : ant::cCreateConnectionCommand(
          pGraph,
          MakeConnectionName(strSourceComponent, strSourceConnector, strDestinationComponent,
                             strDestinationConnector),
          strSourceComponent, strSourceConnector, strDestinationComponent, strDestinationConnector)
{
}

cPasteConnectionCommand::~cPasteConnectionCommand() = default;

tVoid cPasteConnectionCommand::SetSourceConnectorName(const std::string& strName)
{
    Rename(m_strSourceConnectorName, strName);
}

tVoid cPasteConnectionCommand::SetSourceComponentName(const std::string& strName)
{
    Rename(m_strSourceComponentName, strName);
}

tVoid cPasteConnectionCommand::SetDestinationConnectorName(const std::string& strName)
{
    Rename(m_strDestinationConnectorName, strName);
}

tVoid cPasteConnectionCommand::SetDestinationComponentName(const std::string& strName)
{
    Rename(m_strDestinationComponentName, strName);
}

tResult cPasteConnectionCommand::Redo()
{
    m_bExecuted = true;
    return ant::cCreateConnectionCommand::Redo();
}

tVoid cPasteConnectionCommand::Rename(std::string& strEnd, const std::string& strName)
{
    if (m_bExecuted)
    {
        return;
    }
    strEnd = strName;
    m_strConnectionName =
        MakeConnectionName(m_strSourceComponentName, m_strSourceConnectorName,
                           m_strDestinationComponentName, m_strDestinationConnectorName);
}

} // namespace iron
} // namespace ce
} // namespace model
} // namespace vexo
