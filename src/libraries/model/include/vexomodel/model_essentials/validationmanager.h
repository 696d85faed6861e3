// cValidationManager runs every registered validator over every model of
// every registered repository and collects the issues in validation
// protocols: one of its own for a full validation, and one per validateable
// model that has issues (made by GetOrCreate, kept alive by the manager
// until the next full validation). A walk stops once the protocol it fills
// holds more than 20 issues.
//
//   auto pManager = std::make_shared<cValidationManager>();
//   pManager->Add(std::make_shared<cCleanupValidator>());   // first
//   pManager->Add(pUniqueNames);
//   pManager->AddRepository(pGraphRepository);
//   pManager->ValidateAllRepositories();
//   ... pManager->GetValidationProtocol() ...
//
// No locking: used on the thread that owns the configuration model.
#ifndef VEXOMODEL_MODEL_ESSENTIALS_VALIDATIONMANAGER_H
#define VEXOMODEL_MODEL_ESSENTIALS_VALIDATIONMANAGER_H

#include <vexomodel/model_essentials/eventsource.h>
#include <vexomodel/model_essentials/model_repository_intf.h>
#include <vexomodel/model_essentials/validation_intf.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vexo
{
namespace model
{
namespace validation
{

/**
 * What validators keep for the length of one walk of the validation manager
 * (ValidateRecursive, or a full validation made of such walks): data drawn
 * from the models, which stays true while the walk runs because no
 * validator changes the models it is handed. Each walk starts with nothing
 * kept; outside a walk there is no pass.
 *
 *   if (cValidationPass* pPass = cValidationPass::Current())
 *   {
 *       std::shared_ptr<tVoid>& pKept = pPass->Kept(&s_nMyTag, pGraph);
 *       if (!pKept) { pKept = std::make_shared<tMyIndex>(*pGraph); }
 *       ... std::static_pointer_cast<tMyIndex>(pKept) ...
 *   }
 */
class cValidationPass
{
public:
    /// The pass of the walk running on this thread; null outside one.
    static cValidationPass* Current();

    /// The data kept under @p pOwner (a validator's own tag) for
    /// @p pSubject; empty until the owner stores something there.
    std::shared_ptr<tVoid>& Kept(const tVoid* pOwner, const tVoid* pSubject);

private:
    friend class cValidationManager;
    /// Opens a pass on this thread unless one is open, for its lifetime.
    class cScope;

    cValidationPass() = default;

    std::map<std::pair<const tVoid*, const tVoid*>, std::shared_ptr<tVoid>> m_mapKept;
};

/// The base of all validators.
class cValidator : public ant::cUpdateableObject, public virtual IValidator
{
public:
    ~cValidator() override = default;
};

class cValidationManager
{
public:
    struct tStatistics
    {
        tUInt64 ui64CreatedProtocols = 0;
        /// Microseconds per validator; nothing records into it.
        std::map<IValidator*, tInt64> mapDurations;
    };

    typedef std::function<tVoid(IValidationProtocolModel&)> tAdditionalValidationCallback;

    /// More issues than this in the protocol being filled stop a walk.
    static constexpr tInt32 s_nIssueLimit = 20;

    cValidationManager();

    /// Appends @p pValidator (the same one twice asks it twice). ERR_NOERROR.
    tResult Add(const std::shared_ptr<IValidator>& pValidator);
    tVoid AddRepository(const std::shared_ptr<IModelRepository>& pRepository);
    /// Called after every full validation with the own protocol.
    tVoid AddCallbackForAdditionalValidationElements(const tAdditionalValidationCallback& fnCallback);

    /// Every validator that supports @p oModel validates it into
    /// @p oProtocol; their results are not looked at. ERR_NOERROR.
    tResult Validate(IModel& oModel, IValidationProtocolModel& oProtocol);
    /// The same into the protocol attached to a validateable model; nothing
    /// for another model or one without protocol. ERR_NOERROR.
    tResult Validate(IModel& oModel);
    /**
     * Validates the tree of @p oRoot, children before their parent, in one
     * validation pass (the caller's when one is open).
     * @retval ERR_OUT_OF_RANGE the protocol held more than 20 issues before
     *         a model; the element "VALIDATION_LIMIT" was added and the walk
     *         stopped there
     */
    tResult ValidateRecursive(IModel& oRoot, IValidationProtocolModel& oProtocol);
    /// Clears the own protocol and the created protocols, validates every
    /// repository into the own protocol (up to the limit), calls the
    /// callbacks and marks the protocol dirty.
    tResult ValidateAllRepositories();
    /// The same into @p oProtocol, whose elements are then copied into the
    /// own protocol (which is not marked dirty).
    tResult ValidateAllRepositories(IValidationProtocolModel& oProtocol);
    std::shared_ptr<IValidationProtocolModel> GetValidationProtocol();
    /// The validators in the order they run.
    const std::vector<std::shared_ptr<IValidator>>& GetValidators() const;
    /**
     * The protocol attached to a validateable @p pModel; made, named
     * "<path with '_' for '/'>_validationProtocol", attached and kept when
     * it has none. Empty for an empty or not validateable model.
     */
    std::shared_ptr<IValidationProtocolModel> GetOrCreate(IModel* pModel);
    tStatistics GetStatistics();

private:
    /// Steps 1 to 4 of a full validation into @p oProtocol.
    tResult ValidateInto(IValidationProtocolModel& oProtocol);

    tStatistics m_sStatistics;
    std::vector<std::shared_ptr<IModelRepository>> m_vecRepositories;
    std::shared_ptr<IValidationProtocolModel> m_pProtocol;
    std::vector<std::shared_ptr<IValidationProtocolModel>> m_vecCreatedProtocols;
    std::vector<std::shared_ptr<IValidator>> m_vecValidators;
    std::vector<tAdditionalValidationCallback> m_vecCallbacks;
};

/// Registered first, it detaches every validateable model's old protocol.
class cCleanupValidator : public cValidator
{
public:
    /// True for validateable models.
    tBool Support(const IModel& oModel) override;
    /// Detaches the model's protocol; @p oProtocol is not touched.
    tResult Validate(IModel& oModel, IValidationProtocolModel& oProtocol) override;
    /// "CleanupValidator".
    std::string GetName() override;
};

} // namespace validation
} // namespace model
} // namespace vexo

#endif // VEXOMODEL_MODEL_ESSENTIALS_VALIDATIONMANAGER_H
