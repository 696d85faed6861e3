// cRenameGraphCommand renames a filter graph and lets the session's active
// filter graph follow. The command manager's preparation step hands it the
// reference manager and the session repository before each execution.
//
//   pManager->ExecuteCommand(std::make_shared<cRenameGraphCommand>(pGraph, "main2"), pOptions, true);
#ifndef VEXOMODELCOMMAND_RENAME_GRAPH_COMMAND_H
#define VEXOMODELCOMMAND_RENAME_GRAPH_COMMAND_H

#include <vexomodelcommand/rename_command.h>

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

class cRenameGraphCommand : public ant::cRenameCommand<IGraphModel>
{
public:
    /// @throw tResult as cModelCommand for an empty or unconnected graph
    cRenameGraphCommand(const std::shared_ptr<IGraphModel>& pGraph, const std::string& strNewName);
    ~cRenameGraphCommand() override;

    tVoid SetSession(std::shared_ptr<cSessionModelRepository> pSessionRepository);
    /**
     * The rename; then a session whose active filter graph had the graph's
     * old name names the new one. A graph no longer found changes nothing.
     * @return the failure of the unlinking, with this place added
     */
    tResult Redo() override;
    /// "Rename Graph".
    std::string GetName() override;

protected:
    std::shared_ptr<cSessionModelRepository> m_pSessionRepository;
};

} // namespace iron
} // namespace ce
} // namespace model
} // namespace vexo

#endif // VEXOMODELCOMMAND_RENAME_GRAPH_COMMAND_H
