#include <vexomodelcommand/rename_graph_command.h>

#include "not_built.h"

#include <utility>

namespace vexo
{
namespace model
{
namespace ce
{
namespace iron
{

cRenameGraphCommand::cRenameGraphCommand(const std::shared_ptr<IGraphModel>& pGraph,
                                         const std::string& strNewName)
    : command::cModelCommand(std::static_pointer_cast<IModel>(pGraph)), m_strNewName(strNewName)
{
}

cRenameGraphCommand::~cRenameGraphCommand() = default;

tVoid cRenameGraphCommand::SetSession(std::shared_ptr<cSessionModelRepository> pSessionRepository)
{
    m_pSessionRepository = std::move(pSessionRepository);
}

tResult cRenameGraphCommand::Redo()
{
    return detail::NotBuilt(GetName(), __FILE__, __LINE__);
}

std::string cRenameGraphCommand::GetName()
{
    return "Rename Graph";
}

std::string cRenameGraphCommand::GetDescription()
{
    return GetName() + " (" + m_strNewName + ") " + GetObjectPath().ToString();
}

} // namespace iron
} // namespace ce
} // namespace model
} // namespace vexo
