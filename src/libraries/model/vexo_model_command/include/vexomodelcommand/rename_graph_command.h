// cRenameGraphCommand renames a filter graph and lets the session's active
// filter graph follow. It is an unlink command: the command manager's
// preparation step hands it the reference manager and the session
// repository before each execution.
//
// So far it only holds what it is given: the rename is not built yet, and
// Redo refuses with ERR_NOT_IMPL.
#ifndef VEXOMODELCOMMAND_RENAME_GRAPH_COMMAND_H
#define VEXOMODELCOMMAND_RENAME_GRAPH_COMMAND_H

#include <vexoxmlbinding/vexoxsdgraph/model/graph_model.h>
#include <vexoxmlbinding/vexoxsdsession/model/modelrepository_session_model.h>

#include <vexomodel.h>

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

class cRenameGraphCommand : public command::cModelCommand, public ant::cUnlinkCommand
{
public:
    cRenameGraphCommand(const std::shared_ptr<IGraphModel>& pGraph, const std::string& strNewName);
    ~cRenameGraphCommand() override;

    tVoid SetSession(std::shared_ptr<cSessionModelRepository> pSessionRepository);
    /// @retval ERR_NOT_IMPL the rename is not built yet
    tResult Redo() override;
    /// "Rename Graph".
    std::string GetName() override;
    /// The name, " (", the new name, ") " and the object path.
    std::string GetDescription() override;

protected:
    std::string m_strNewName;
    std::shared_ptr<cSessionModelRepository> m_pSessionRepository;
};

} // namespace iron
} // namespace ce
} // namespace model
} // namespace vexo

#endif // VEXOMODELCOMMAND_RENAME_GRAPH_COMMAND_H
