// cReferenceManager links the references between the models of several
// repositories (one per configuration file): each registered repository
// comes with the reference creators that fill its models' references and
// the invalid-object deleters that remove models whose references broke.
// Every walk visits a repository's models children first, the root last,
// and never enters a reference property.
//
//   auto pReferences = std::make_shared<cReferenceManager>(pValidationManager);
//   pReferences->AddRepository(pGraphs, {pPluginCreator, pPropertySetCreator}, {pConnectionDeleter});
//   pReferences->LinkAll();
//   pReferences->DeleteAllInvalidModels();
//
// No locking: creators and deleters change the trees on the caller's thread.
#ifndef VEXOMODEL_MODEL_ESSENTIALS_REFERENCEMANAGER_H
#define VEXOMODEL_MODEL_ESSENTIALS_REFERENCEMANAGER_H

#include <vexomodel/model/model/validationprotocol_model.h>
#include <vexomodel/model_essentials/eventsource.h>
#include <vexomodel/model_essentials/model_repository_intf.h>

#include <functional>
#include <memory>
#include <vector>

namespace vexo
{
namespace model
{
namespace validation
{
class cValidationManager;
} // namespace validation

namespace ant
{

/// Turns the names that a model's configuration text holds into links to
/// other models; handed to the reference manager per repository.
class IReferenceCreator
{
public:
    /// Whether this creator handles @p pModel.
    virtual tBool Support(const std::shared_ptr<IModel>& pModel) = 0;
    /// Resolves the model's references; what cannot be resolved stays empty.
    /// The reference manager does not act on the result.
    virtual tResult Link(const std::shared_ptr<IModel>& pModel) = 0;
    /// Writes the model's current names back into its reference texts, where
    /// the creator does so, before the links are renewed.
    virtual tResult Unlink(const std::shared_ptr<IModel>& pModel) = 0;

protected:
    IReferenceCreator() = default;
    ~IReferenceCreator() = default;
};

/// Removes models whose references cannot be resolved.
class IInvalidObjectDeleter
{
public:
    /// Whether this deleter judges @p pModel.
    virtual tBool Support(const std::shared_ptr<IModel>& pModel) = 0;
    /// False only after the deleter took the (invalid) model out of the tree.
    virtual tBool KeepModel(const std::shared_ptr<IModel>& pModel) = 0;

protected:
    IInvalidObjectDeleter() = default;
    ~IInvalidObjectDeleter() = default;
};

class cReferenceManager : public cUpdateableObject
{
public:
    typedef std::function<tResult(std::shared_ptr<IModel>)> tModelCallback;
    typedef std::vector<std::shared_ptr<IReferenceCreator>> tCreators;
    typedef std::vector<std::shared_ptr<IInvalidObjectDeleter>> tDeleters;

    /// One registered repository with its creators and deleters.
    class cRepositoryContainer
    {
    public:
        cRepositoryContainer(cReferenceManager* pOwner, const std::shared_ptr<IModelRepository>& pRepository,
                             const tCreators& vecCreators, const tDeleters& vecDeleters);

        /// The walk over the repository's models (nothing without a root);
        /// the first failing callback ends it.
        tResult ForEachModel(const tModelCallback& fnCallback);
        /// Every supporting creator links the model; their results are
        /// dropped. ERR_NOERROR.
        tResult LinkModel(std::shared_ptr<IModel> pModel, IValidationProtocolModel& oProtocol);
        tResult UnlinkModel(std::shared_ptr<IModel> pModel);
        /// True when a supporting deleter removed the model.
        tBool DeleteInvalidModel(std::shared_ptr<IModel> pModel);
        tResult LinkAll(IValidationProtocolModel& oProtocol);
        tResult UnlinkAll();
        /**
         * Walks until a walk removes nothing; each removal starts a new walk.
         * @retval ERR_INVALID_STATE a walk met again, still in the tree, the
         *         model that a deleter claimed to have removed (logged)
         */
        tResult DeleteAllInvalidModels();
        const std::shared_ptr<IModelRepository>& GetRepository() const;
        cReferenceManager* GetOwner() const;
        /// The sequences themselves: what is appended takes part in later walks.
        tCreators& GetReferenceCreators();
        tDeleters& GetObjectDeleter();

    private:
        typedef tResult (IReferenceCreator::*tCreatorCall)(const std::shared_ptr<IModel>&);
        /// Every supporting creator, its result dropped.
        tVoid CallCreators(std::shared_ptr<IModel>& pModel, tCreatorCall fnCall);

        std::shared_ptr<IModelRepository> m_pRepository;
        cReferenceManager* m_pOwner;
        tCreators m_vecCreators;
        tDeleters m_vecDeleters;
    };

    cReferenceManager();
    explicit cReferenceManager(const std::shared_ptr<validation::cValidationManager>& pValidationManager);

    /**
     * Appends a container with copies of the sequences. ERR_NOERROR.
     * @throw tResult ERR_INVALID_ARG "Adding nullptr repository"
     */
    tResult AddRepository(const std::shared_ptr<IModelRepository>& pRepository, const tCreators& vecCreators,
                          const tDeleters& vecDeleters);
    /// LinkAll into a new empty protocol.
    tResult LinkAll();
    /// Every container in order; the first failed one ends it.
    tResult LinkAll(IValidationProtocolModel& oProtocol);
    /// @p pCreator alone over every model of every container.
    tResult LinkAll(const std::shared_ptr<IReferenceCreator>& pCreator);
    tResult UnlinkAll();
    tResult DeleteAllInvalidModels();
    /// The walk over every container; a failing callback ends only that
    /// container's walk. Always ERR_NOERROR.
    tResult ForAllRepositories(const tModelCallback& fnCallback);
    std::vector<std::shared_ptr<cRepositoryContainer>>& GetRepositoryContainers();
    /// The first container of that repository object; empty when none.
    std::shared_ptr<cRepositoryContainer> GetRepositoryContainer(const std::shared_ptr<IModelRepository>& pRepository);

private:
    /// Runs @p fnStep on every container until one fails.
    tResult ForEachContainer(const std::function<tResult(cRepositoryContainer&)>& fnStep);

    std::vector<std::shared_ptr<cRepositoryContainer>> m_vecContainers;
    std::shared_ptr<validation::cValidationManager> m_pValidationManager;
};

} // namespace ant
} // namespace model
} // namespace vexo

#endif // VEXOMODEL_MODEL_ESSENTIALS_REFERENCEMANAGER_H
