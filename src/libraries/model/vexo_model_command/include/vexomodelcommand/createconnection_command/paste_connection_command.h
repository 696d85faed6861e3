// cPasteConnectionCommand creates a pasted connection named after its ends.
// Until its first run the ends may be renamed (for instance after the pasted
// components got new names); from then on its names are fixed.
//
//   auto pPaste = std::make_shared<cPasteConnectionCommand>(pGraph, "A", "out", "B", "in"); //
//   "A.out_B.in" pPaste->SetSourceComponentName("C"); // "C.out_B.in"
#ifndef VEXOMODELCOMMAND_CREATECONNECTION_COMMAND_PASTE_CONNECTION_COMMAND_H
#define VEXOMODELCOMMAND_CREATECONNECTION_COMMAND_PASTE_CONNECTION_COMMAND_H

#include <vexomodelcommand/createconnection_command/create_connection_command.h>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{
namespace ce
{
namespace iron
{

class cPasteConnectionCommand : public ant::cCreateConnectionCommand
{
public:
    /// @throw tResult as cModelCommand for an empty or unconnected graph
    cPasteConnectionCommand(const std::shared_ptr<IModel>& pGraph,
                            const std::string& strSourceComponent,
                            const std::string& strSourceConnector,
                            const std::string& strDestinationComponent,
                            const std::string& strDestinationConnector);
    ~cPasteConnectionCommand() override;

    /// Before the first run: the end's new name and the connection name
    /// built again; afterwards nothing.
    tVoid SetSourceConnectorName(const std::string& strName);
    tVoid SetSourceComponentName(const std::string& strName);
    tVoid SetDestinationConnectorName(const std::string& strName);
    tVoid SetDestinationComponentName(const std::string& strName);

    /// Fixes the names, then creates the connection.
    tResult Redo() override;

protected:
    tVoid Rename(std::string& strEnd, const std::string& strName);

    tBool m_bExecuted = false;
};

} // namespace iron
} // namespace ce
} // namespace model
} // namespace vexo

#endif // VEXOMODELCOMMAND_CREATECONNECTION_COMMAND_PASTE_CONNECTION_COMMAND_H
