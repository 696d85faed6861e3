/*
 * Runs reference creators and invalid-object deleters over the model trees of several
 * repositories. Each repository sits in a container with its own creators and deleters, and the
 * manager visits the containers in the order of their list. Linking and unlinking walk a tree and
 * offer each visited model to the creators that support it. Deletion walks the tree again after
 * each removal, until a walk finds nothing more to remove. The lists are read by index and entries
 * are held by shared pointer during use, so callbacks may append to them.
 */
#include <vexomodel/model_essentials/referencemanager.h>

#include <vexomodel/model_essentials/modelutil.h>
#include <vexomodel/model_essentials/validationmanager.h>

#include "model_log.h"

namespace vexo
{
namespace model
{
namespace ant
{

// The creator and deleter lists are copied; later changes have to go through GetReferenceCreators
// and GetObjectDeleter. The owner is a plain pointer, valid only while the manager lives, although
// a container can be held longer by others.
cReferenceManager::cRepositoryContainer::cRepositoryContainer(cReferenceManager* pOwner,
                                                              const std::shared_ptr<IModelRepository>& pRepository,
                                                              const tCreators& vecCreators,
                                                              const tDeleters& vecDeleters)
    : m_pRepository(pRepository), m_pOwner(pOwner), m_vecCreators(vecCreators), m_vecDeleters(vecDeleters)
{
}

// A repository without a model counts as done, not as an error. The local pointer keeps the root
// alive during the walk, even if the repository gets another model meanwhile.
tResult cReferenceManager::cRepositoryContainer::ForEachModel(const tModelCallback& fnCallback)
{
    const std::shared_ptr<IModel> pRoot = m_pRepository->GetModel();
    if (!pRoot)
    {
        return ERR_NOERROR;
    }
    return cModelUtil::TraversModelTree(
        pRoot, [&fnCallback](std::shared_ptr<IModel>& pModel) -> tResult { return fnCallback(pModel); }, -1);
}

// The member pointer lets linking and unlinking share one loop, so both use the same order and the
// same Support test.
tVoid cReferenceManager::cRepositoryContainer::CallCreators(std::shared_ptr<IModel>& pModel, tCreatorCall fnCall)
{
    // By index: what a creator appends is asked too.
    for (std::size_t n = 0; n < m_vecCreators.size(); ++n)
    {
        // A copy, because an append by the creator can reallocate the list and leave a reference
        // into it dangling.
        const std::shared_ptr<IReferenceCreator> pCreator = m_vecCreators[n];
        if (pCreator->Support(pModel))
        {
            ((*pCreator).*fnCall)(pModel);
        }
    }
}

tResult cReferenceManager::cRepositoryContainer::LinkModel(std::shared_ptr<IModel> pModel,
                                                           IValidationProtocolModel& /*oProtocol*/)
{
    CallCreators(pModel, &IReferenceCreator::Link);
    return ERR_NOERROR;
}

tResult cReferenceManager::cRepositoryContainer::UnlinkModel(std::shared_ptr<IModel> pModel)
{
    CallCreators(pModel, &IReferenceCreator::Unlink);
    return ERR_NOERROR;
}

// Nothing is removed here: a false from KeepModel is taken to mean that the deleter has already
// removed the model. The first such answer ends the loop, so no later deleter is asked about a
// model that is gone.
tBool cReferenceManager::cRepositoryContainer::DeleteInvalidModel(std::shared_ptr<IModel> pModel)
{
    for (std::size_t n = 0; n < m_vecDeleters.size(); ++n)
    {
        const std::shared_ptr<IInvalidObjectDeleter> pDeleter = m_vecDeleters[n];
        if (pDeleter->Support(pModel) && !pDeleter->KeepModel(pModel))
        {
            return true;
        }
    }
    return false;
}

tResult cReferenceManager::cRepositoryContainer::LinkAll(IValidationProtocolModel& oProtocol)
{
    return ForEachModel(
        [this, &oProtocol](std::shared_ptr<IModel> pModel) -> tResult
        {
            // The result can be dropped, as LinkModel has no failing return.
            LinkModel(pModel, oProtocol);
            return ERR_NOERROR;
        });
}

tResult cReferenceManager::cRepositoryContainer::UnlinkAll()
{
    return ForEachModel(
        [this](std::shared_ptr<IModel> pModel) -> tResult
        {
            UnlinkModel(pModel);
            return ERR_NOERROR;
        });
}

// A removal changes the tree under the running walk, so the walk is cancelled and a new one starts
// at the root. Three separate removals thus take four walks, the last of which finds nothing. If a
// model is met again after a deleter claimed to have removed it, the loop would never end, and the
// method returns ERR_INVALID_STATE instead.
tResult cReferenceManager::cRepositoryContainer::DeleteAllInvalidModels()
{
    // The model that the last removing deleter answered for. Compared only
    // while it lives, so no other model at its old address is mistaken for it.
    std::weak_ptr<IModel> pClaimed;
    IModel* pClaimedAddress = nullptr;
    for (;;)
    {
        tBool bRemoved = false;
        tBool bStuck = false;
        std::string strStuck;
        ForEachModel(
            [&](std::shared_ptr<IModel> pModel) -> tResult
            {
                // Being met in the walk is what proves that the model is still in the tree. A
                // removed model that is merely held elsewhere is not met and raises no error.
                if (pModel.get() == pClaimedAddress && !pClaimed.expired())
                {
                    bStuck = true;
                    strStuck = cModelUtil::GetObjectPath(pModel).ToString();
                    return ERR_CANCELED;
                }
                if (DeleteInvalidModel(pModel))
                {
                    bRemoved = true;
                    // Kept weak so that this record does not itself prolong the life of the
                    // removed model.
                    pClaimed = pModel;
                    pClaimedAddress = pModel.get();
                    return ERR_CANCELED;
                }
                return ERR_NOERROR;
            });
        // Decided from the flags and not from the result of ForEachModel, because a cancelled walk
        // is the normal course after a removal.
        if (bStuck)
        {
            const std::string strMessage =
                "An invalid-object deleter answered that it removed the model '" + strStuck +
                "', which is still in the tree; the deletion of invalid models stops";
            VEXOMODEL_LOG(vexo_util::log::Error, strMessage.c_str());
            return VEXOMODEL_ERROR(ERR_INVALID_STATE, strMessage.c_str());
        }
        if (!bRemoved)
        {
            return ERR_NOERROR;
        }
    }
}

const std::shared_ptr<IModelRepository>& cReferenceManager::cRepositoryContainer::GetRepository() const
{
    return m_pRepository;
}

cReferenceManager* cReferenceManager::cRepositoryContainer::GetOwner() const
{
    return m_pOwner;
}

cReferenceManager::tCreators& cReferenceManager::cRepositoryContainer::GetReferenceCreators()
{
    return m_vecCreators;
}

cReferenceManager::tDeleters& cReferenceManager::cRepositoryContainer::GetObjectDeleter()
{
    return m_vecDeleters;
}

cReferenceManager::cReferenceManager() = default;

cReferenceManager::cReferenceManager(const std::shared_ptr<validation::cValidationManager>& pValidationManager)
    : m_pValidationManager(pValidationManager)
{
}

// A null repository is reported by a throw, not by the returned result. The same repository can be
// added twice: both containers are then processed, while GetRepositoryContainer finds the first.
tResult cReferenceManager::AddRepository(const std::shared_ptr<IModelRepository>& pRepository,
                                         const tCreators& vecCreators, const tDeleters& vecDeleters)
{
    if (!pRepository)
    {
        throw VEXOMODEL_ERROR(ERR_INVALID_ARG, "Adding nullptr repository");
    }
    m_vecContainers.push_back(std::make_shared<cRepositoryContainer>(this, pRepository, vecCreators, vecDeleters));
    return ERR_NOERROR;
}

// Stops at the first container whose step fails. Containers before it keep what was done to them,
// and those after it are not touched.
tResult cReferenceManager::ForEachContainer(const std::function<tResult(cRepositoryContainer&)>& fnStep)
{
    for (std::size_t n = 0; n < m_vecContainers.size(); ++n)
    {
        const std::shared_ptr<cRepositoryContainer> pContainer = m_vecContainers[n];
        const tResult oResult = fnStep(*pContainer);
        if (oResult.IsFailed())
        {
            return VEXOMODEL_ANNOTATE(oResult);
        }
    }
    return ERR_NOERROR;
}

tResult cReferenceManager::LinkAll()
{
    // This protocol lives only for the call; a caller who wants to read it passes one to the other
    // overload.
    const std::shared_ptr<IValidationProtocolModel> pProtocol = std::make_shared<cValidationProtocolModel>();
    return LinkAll(*pProtocol);
}

tResult cReferenceManager::LinkAll(IValidationProtocolModel& oProtocol)
{
    return ForEachContainer([&oProtocol](cRepositoryContainer& oContainer) { return oContainer.LinkAll(oProtocol); });
}

// Applies the one given creator, which must not be null, to the models of all containers. It is
// not added to their lists, so a later UnlinkAll does not call it unless it is registered there.
tResult cReferenceManager::LinkAll(const std::shared_ptr<IReferenceCreator>& pCreator)
{
    return ForAllRepositories(
        [&pCreator](std::shared_ptr<IModel> pModel) -> tResult
        {
            if (pCreator->Support(pModel))
            {
                pCreator->Link(pModel);
            }
            return ERR_NOERROR;
        });
}

tResult cReferenceManager::UnlinkAll()
{
    return ForEachContainer([](cRepositoryContainer& oContainer) { return oContainer.UnlinkAll(); });
}

tResult cReferenceManager::DeleteAllInvalidModels()
{
    return ForEachContainer([](cRepositoryContainer& oContainer) { return oContainer.DeleteAllInvalidModels(); });
}

// The result of a walk is not passed on: a callback that fails in one repository does not keep the
// next from being visited, and the return value is ERR_NOERROR in any case.
tResult cReferenceManager::ForAllRepositories(const tModelCallback& fnCallback)
{
    for (std::size_t n = 0; n < m_vecContainers.size(); ++n)
    {
        const std::shared_ptr<cRepositoryContainer> pContainer = m_vecContainers[n];
        pContainer->ForEachModel(fnCallback);
    }
    return ERR_NOERROR;
}

// Hands out the list itself, so changes by the caller alter what the manager visits.
std::vector<std::shared_ptr<cReferenceManager::cRepositoryContainer>>& cReferenceManager::GetRepositoryContainers()
{
    return m_vecContainers;
}

// Compares by pointer identity and returns null if no container has the repository.
std::shared_ptr<cReferenceManager::cRepositoryContainer>
cReferenceManager::GetRepositoryContainer(const std::shared_ptr<IModelRepository>& pRepository)
{
    for (const std::shared_ptr<cRepositoryContainer>& pContainer : m_vecContainers)
    {
        if (pContainer->GetRepository() == pRepository)
        {
            return pContainer;
        }
    }
    return nullptr;
}

} // namespace ant
} // namespace model
} // namespace vexo
