#include <vexomodelcommand/rename_graph_command.h>

#include <vexoxmlbinding/vexoxsdsession/model/session_model.h>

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
    : ant::cRenameCommand<IGraphModel>(pGraph, strNewName)
{
}

cRenameGraphCommand::~cRenameGraphCommand() = default;

tVoid cRenameGraphCommand::SetSession(std::shared_ptr<cSessionModelRepository> pSessionRepository)
{
    m_pSessionRepository = std::move(pSessionRepository);
}

tResult cRenameGraphCommand::Redo()
{
    const std::shared_ptr<IGraphModel> pGraph = std::dynamic_pointer_cast<IGraphModel>(GetObject());
    if (!pGraph)
    {
        return ERR_NOERROR;
    }
    const std::string strOldName = pGraph->GetObjectName();
    VEXO_DAVA_RETURN_IF_FAILED(ant::cRenameCommand<IGraphModel>::Redo());
    if (m_pSessionRepository)
    {
        const auto pSession = std::dynamic_pointer_cast<ISessionModel>(m_pSessionRepository->GetModel());
        if (pSession && pSession->GetActiveFilterGraph() == strOldName)
        {
            pSession->SetActiveFilterGraph(m_strNewName);
        }
    }
    return ERR_NOERROR;
}

std::string cRenameGraphCommand::GetName()
{
    return "Rename Graph";
}

} // namespace iron
} // namespace ce
} // namespace model
} // namespace vexo
