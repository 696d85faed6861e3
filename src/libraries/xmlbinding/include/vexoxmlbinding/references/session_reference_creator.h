// cSessionReferenceCreator ties a session's files together: the session
// model gets its system and graph file models, the graph file its session;
// and the dock of the active streaming graph docks the active filter graph
// (the docks of the other streaming graphs, and a dock whose active filter
// graph the file does not hold, are emptied). Active graph names are kept
// as the session file gives them, also those the graph file does not hold.
//
//   auto pSessionLinks = std::make_shared<cSessionReferenceCreator>(pSessions, pSystems, pGraphs);
//   pReferences->AddRepository(pGraphs, {..., pSessionLinks, ...}, {});
//   pReferences->AddRepository(pSessions, {pSessionLinks}, {});
#ifndef VEXOXMLBINDING_REFERENCES_SESSION_REFERENCE_CREATOR_H
#define VEXOXMLBINDING_REFERENCES_SESSION_REFERENCE_CREATOR_H

#include <vexomodel.h>

#include <memory>

namespace vexo
{
namespace model
{
namespace ant
{

class cSessionReferenceCreator final : public IReferenceCreator
{
public:
    /// Keeps the three repositories alive.
    cSessionReferenceCreator(const std::shared_ptr<IModelRepository>& pSessionRepository,
                             const std::shared_ptr<IModelRepository>& pSystemRepository,
                             const std::shared_ptr<IModelRepository>& pGraphRepository);

    /// True for a streaming graph dock or a session.
    tBool Support(const std::shared_ptr<IModel>& pModel) override;
    /// Links a dock or a session; a dock whose graph does not resolve is emptied. ERR_NOERROR.
    tResult Link(const std::shared_ptr<IModel>& pModel) override;
    /// Nothing. ERR_NOERROR.
    tResult Unlink(const std::shared_ptr<IModel>& pModel) override;

private:
    /// Whether ".*/<strList>/<strName>" resolves in the graph repository
    /// (@p pFound the model, possibly empty).
    tBool FindGraph(const std::string& strList, const std::string& strName,
                    std::shared_ptr<IModel>& pFound);
    tVoid LinkDock(const std::shared_ptr<IModel>& pModel);
    tVoid LinkSession(const std::shared_ptr<IModel>& pModel);

    std::shared_ptr<IModelRepository> m_pSessionRepository;
    std::shared_ptr<IModelRepository> m_pSystemRepository;
    std::shared_ptr<IModelRepository> m_pGraphRepository;
    cPerTypeCache<tBool> m_oSupported;
};

} // namespace ant
} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_REFERENCES_SESSION_REFERENCE_CREATOR_H
