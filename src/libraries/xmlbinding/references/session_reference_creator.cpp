/*
 * Connects a streaming graph dock to the filter graph that the session names as active, and ties
 * the session model to the system model and the graph file model. Link() offers its model to two
 * helpers; each casts it to its own type and returns at once if the cast fails, so one entry point
 * serves docks and sessions. The other ends of the links come from the three repositories given to
 * the constructor, and a null repository is tolerated. A dock depends on the session's active
 * names, so it has to be linked again when those change.
 */
#include <vexoxmlbinding/references/session_reference_creator.h>

#include <vexoxmlbinding/vexoxsdgraph/model/graph_file_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/streaming_graph_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/streaminggraphdock_model.h>
#include <vexoxmlbinding/vexoxsdsession/model/session_model.h>
#include <vexoxmlbinding/vexoxsdsystem/model/system_model.h>

#include <string>

namespace vexo
{
namespace model
{
namespace ant
{

cSessionReferenceCreator::cSessionReferenceCreator(
    const std::shared_ptr<IModelRepository>& pSessionRepository,
    const std::shared_ptr<IModelRepository>& pSystemRepository,
    const std::shared_ptr<IModelRepository>& pGraphRepository)
    : m_pSessionRepository(pSessionRepository), m_pSystemRepository(pSystemRepository),
      m_pGraphRepository(pGraphRepository)
{
}

tBool cSessionReferenceCreator::Support(const std::shared_ptr<IModel>& pModel)
{
    // These two types are the ones the helpers of Link() cast to, so a type added here needs a
    // helper there as well.
    return pModel && m_oSupported.Get(*pModel,
                                      [](const IModel& oModel) -> tBool
                                      {
                                          return dynamic_cast<const IStreaminggraphdockModel*>(&oModel) ||
                                                 dynamic_cast<const ISessionModel*>(&oModel);
                                      });
}

// Success is returned even when nothing could be linked; a missing repository or counterpart is
// not an error.
tResult cSessionReferenceCreator::Link(const std::shared_ptr<IModel>& pModel)
{
    LinkDock(pModel);
    LinkSession(pModel);
    return ERR_NOERROR;
}

tResult cSessionReferenceCreator::Unlink(const std::shared_ptr<IModel>& /*pModel*/)
{
    return ERR_NOERROR;
}

// Looks for a named object in a list of the graph repository. For the list "graphs" and the name
// "A/B" the path has three elements: ".*", "graphs" and "A/B".
tBool cSessionReferenceCreator::FindGraph(const std::string& strList, const std::string& strName,
                                          std::shared_ptr<IModel>& pFound)
{
    if (!m_pGraphRepository)
    {
        return false;
    }
    // One element per name, so a graph name holding "/" stays one name.
    cModelPath oPath;
    oPath.Append(".*");
    oPath.Append(strList);
    oPath.Append(strName);
    return m_pGraphRepository->FindObject(oPath, pFound).IsOk();
}

tVoid cSessionReferenceCreator::LinkDock(const std::shared_ptr<IModel>& pModel)
{
    const std::shared_ptr<IStreaminggraphdockModel> pDock =
        std::dynamic_pointer_cast<IStreaminggraphdockModel>(pModel);
    if (!pDock)
    {
        return;
    }
    // The dock is the single child of a property of its streaming graph.
    IModel* pHolder = pDock->GetParent();
    IModel* pStreamingGraph = pHolder != nullptr ? pHolder->GetParent() : nullptr;
    // The cast of a null pointer gives null, so this one test covers a missing holder, a missing
    // grandparent and a grandparent of another type.
    if (dynamic_cast<IStreamingGraphModel*>(pStreamingGraph) == nullptr || !m_pSessionRepository)
    {
        return;
    }
    const std::shared_ptr<ISessionModel> pSession =
        std::dynamic_pointer_cast<ISessionModel>(m_pSessionRepository->GetModel());
    if (!pSession)
    {
        return;
    }
    // The dock of a streaming graph that is not active is emptied, so no earlier link remains.
    // With "S1" active, a dock below "S2" gets null.
    if (pSession->GetActiveStreamingGraph() != pStreamingGraph->GetObjectName())
    {
        pDock->SetGraph(nullptr);
        return;
    }
    std::shared_ptr<IModel> pFound;
    // An active filter graph name that is not found empties the dock too.
    if (!FindGraph("graphs", pSession->GetActiveFilterGraph(), pFound))
    {
        pDock->SetGraph(nullptr);
        return;
    }
    const std::shared_ptr<IGraphModel> pGraph = std::dynamic_pointer_cast<IGraphModel>(pFound);
    if (pGraph)
    {
        pDock->SetGraph(pGraph);
        // Follows SetGraph() because the port lists belong to the graph that was just set.
        pDock->UpdateStreamingPortLists();
    }
}

tVoid cSessionReferenceCreator::LinkSession(const std::shared_ptr<IModel>& pModel)
{
    const std::shared_ptr<ISessionModel> pSession =
        std::dynamic_pointer_cast<ISessionModel>(pModel);
    if (!pSession)
    {
        return;
    }
    const std::shared_ptr<ISystemModel> pSystem =
        m_pSystemRepository
            ? std::dynamic_pointer_cast<ISystemModel>(m_pSystemRepository->GetModel())
            : nullptr;
    // Runs for a null system as well, which passes an empty weak pointer. Weak pointers do not by
    // themselves keep the other model alive, so the two models do not own each other through them.
    pSession->SetSystemModel(std::weak_ptr<IModel>(std::shared_ptr<IModel>(pSystem)));
    const std::shared_ptr<IGraphFileModel> pGraphFile =
        m_pGraphRepository
            ? std::dynamic_pointer_cast<IGraphFileModel>(m_pGraphRepository->GetModel())
            : nullptr;
    // The links between graph file and session are set as a pair, one in each direction.
    if (pGraphFile)
    {
        pGraphFile->SetSessionModel(std::weak_ptr<IModel>(pModel));
        pSession->SetGraphFileModel(std::weak_ptr<IModel>(std::shared_ptr<IModel>(pGraphFile)));
    }
    // Active graph names that the graph file lacks stay as they are (their
    // docks stay empty): a running session refuses such a name with its own
    // text instead of building "default" in its place.
}

} // namespace ant
} // namespace model
} // namespace vexo
