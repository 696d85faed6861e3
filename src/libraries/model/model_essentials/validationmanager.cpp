/*
 * Runs the registered validators over model trees and gathers their findings in a protocol. A full
 * run goes from ValidateAllRepositories through ValidateInto, which resets the manager's own
 * state, to ValidateRecursive for the repository roots and on to Validate for the models visited.
 * A pass object behind a thread-local pointer lives as long as the outermost ValidateInto or
 * ValidateRecursive call and lets validators share data. GetOrCreate attaches protocols to single
 * models; the manager holds on to them until the next full run.
 */
#include <vexomodel/model_essentials/validationmanager.h>

#include <vexomodel/model_essentials/modelutil.h>

#include "model_log.h"

#include <algorithm>

namespace vexo
{
namespace model
{
namespace validation
{

namespace
{
thread_local cValidationPass* s_pCurrentPass = nullptr;
} // namespace

// Only the outermost scope on a thread installs its pass; a nested one finds the pointer set,
// leaves it alone and never uses its own m_oPass. ValidateRecursive called from ValidateInto
// therefore shares one pass across the repositories, while called directly it gets a pass for its
// single tree.
class cValidationPass::cScope
{
public:
    cScope() : m_bOwner(s_pCurrentPass == nullptr)
    {
        if (m_bOwner)
        {
            s_pCurrentPass = &m_oPass;
        }
    }
    ~cScope()
    {
        if (m_bOwner)
        {
            // Members are destroyed after this body, so Current() already gives null while the
            // kept objects are released.
            s_pCurrentPass = nullptr;
        }
    }
    cScope(const cScope&) = delete;
    cScope& operator=(const cScope&) = delete;

private:
    cValidationPass m_oPass;
    tBool m_bOwner;
};

cValidationPass* cValidationPass::Current()
{
    return s_pCurrentPass;
}

std::shared_ptr<tVoid>& cValidationPass::Kept(const tVoid* pOwner, const tVoid* pSubject)
{
    // The first request for a pair creates an empty entry, which the caller fills through the
    // returned reference; later requests in the same pass get the filled one.
    return m_mapKept[std::make_pair(pOwner, pSubject)];
}

cValidationManager::cValidationManager() : m_pProtocol(std::make_shared<cValidationProtocolModel>()) {}

tResult cValidationManager::Add(const std::shared_ptr<IValidator>& pValidator)
{
    m_vecValidators.push_back(pValidator);
    return ERR_NOERROR;
}

tVoid cValidationManager::AddRepository(const std::shared_ptr<IModelRepository>& pRepository)
{
    m_vecRepositories.push_back(pRepository);
}

tVoid cValidationManager::AddCallbackForAdditionalValidationElements(const tAdditionalValidationCallback& fnCallback)
{
    m_vecCallbacks.push_back(fnCallback);
}

// Findings travel through oProtocol alone: a validator's own result is not passed on, so a failing
// one stops neither the others nor the tree walk.
tResult cValidationManager::Validate(IModel& oModel, IValidationProtocolModel& oProtocol)
{
    // By index: a validator may register another one.
    for (std::size_t n = 0; n < m_vecValidators.size(); ++n)
    {
        // A copy, because Add may reallocate the vector while this validator runs.
        const std::shared_ptr<IValidator> pValidator = m_vecValidators[n];
        if (pValidator->Support(oModel))
        {
            pValidator->Validate(oModel, oProtocol);
        }
    }
    return ERR_NOERROR;
}

// Does nothing, successfully, when the model cannot hold a protocol or has none. No pass is opened
// here, so Current() is null for the validators unless a caller opened one.
tResult cValidationManager::Validate(IModel& oModel)
{
    IValidateableModel* pValidateable = dynamic_cast<IValidateableModel*>(&oModel);
    if (pValidateable == nullptr)
    {
        return ERR_NOERROR;
    }
    const std::shared_ptr<IValidationProtocolModel> pProtocol = pValidateable->GetValidationProtocol();
    if (pProtocol)
    {
        Validate(oModel, *pProtocol);
    }
    return ERR_NOERROR;
}

tResult cValidationManager::ValidateRecursive(IModel& oRoot, IValidationProtocolModel& oProtocol)
{
    const cValidationPass::cScope oPass;
    return ant::cModelUtil::TraversModelTree(
        oRoot,
        [&](IModel& oModel) -> tResult
        {
            // Tested before a model is validated, and elements already in oProtocol count too.
            // With a limit of 20, a count of 20 still lets the next model add its findings; 21
            // ends the walk.
            if (static_cast<tInt32>(oProtocol.GetValidationElements()->Count()) > s_nIssueLimit)
            {
                oProtocol.Reject("VALIDATION_LIMIT", IValidationElementModel::REJECT_Limit, "VALIDATION_LIMIT",
                                 "There are more than 20 validation issues.");
                return ERR_OUT_OF_RANGE;
            }
            return Validate(oModel, oProtocol);
        },
        -1);
}

tResult cValidationManager::ValidateInto(IValidationProtocolModel& oProtocol)
{
    const cValidationPass::cScope oPass;
    m_sStatistics.mapDurations.clear();
    m_pProtocol->Clear();
    {
        std::vector<std::shared_ptr<IValidationProtocolModel>> vecReleased;
        // The member is empty before the first protocol is released, so a destructor that calls
        // back finds a consistent list.
        vecReleased.swap(m_vecCreatedProtocols);
    }
    for (std::size_t n = 0; n < m_vecRepositories.size(); ++n)
    {
        const std::shared_ptr<IModel> pRoot = m_vecRepositories[n]->GetModel();
        if (!pRoot)
        {
            continue;
        }
        const tResult oResult = ValidateRecursive(*pRoot, oProtocol);
        // Reaching the limit is a regular end: the remaining repositories are skipped and the
        // caller gets ERR_NOERROR. Other failures are passed on.
        if (oResult.GetErrorCode().value == ERR_OUT_OF_RANGE.error_code)
        {
            break;
        }
        if (oResult.IsFailed())
        {
            return VEXOMODEL_ANNOTATE(oResult);
        }
    }
    return ERR_NOERROR;
}

tResult cValidationManager::ValidateAllRepositories()
{
    const tResult oResult = ValidateInto(*m_pProtocol);
    if (oResult.IsFailed())
    {
        return oResult;
    }
    for (const tAdditionalValidationCallback& fnCallback : m_vecCallbacks)
    {
        // The pass has ended with ValidateInto, and the issue limit is not applied to what
        // callbacks add.
        fnCallback(*m_pProtocol);
    }
    m_pProtocol->Dirty();
    return ERR_NOERROR;
}

tResult cValidationManager::ValidateAllRepositories(IValidationProtocolModel& oProtocol)
{
    const tResult oResult = ValidateInto(oProtocol);
    if (oResult.IsFailed())
    {
        return oResult;
    }
    // The findings are handed on to the manager's own protocol, which ValidateInto emptied. The
    // callbacks then see only that one, so their additions do not reach oProtocol.
    oProtocol.GetValidationElements()->ForEach(
        [this](std::shared_ptr<IValidationElementModel>& pElement) -> tResult
        {
            m_pProtocol->Reject(pElement);
            return ERR_NOERROR;
        });
    for (const tAdditionalValidationCallback& fnCallback : m_vecCallbacks)
    {
        fnCallback(*m_pProtocol);
    }
    return ERR_NOERROR;
}

std::shared_ptr<IValidationProtocolModel> cValidationManager::GetValidationProtocol()
{
    return m_pProtocol;
}

const std::vector<std::shared_ptr<IValidator>>& cValidationManager::GetValidators() const
{
    return m_vecValidators;
}

std::shared_ptr<IValidationProtocolModel> cValidationManager::GetOrCreate(IModel* pModel)
{
    IValidateableModel* pValidateable = dynamic_cast<IValidateableModel*>(pModel);
    if (pValidateable == nullptr)
    {
        return nullptr;
    }
    std::shared_ptr<IValidationProtocolModel> pProtocol = pValidateable->GetValidationProtocol();
    if (pProtocol)
    {
        return pProtocol;
    }
    pProtocol = std::make_shared<cValidationProtocolModel>();
    std::string strName = ant::cModelUtil::GetObjectPath(*pModel).ToString();
    // A model at path c1/g gets a protocol named c1_g_validationProtocol.
    std::replace(strName.begin(), strName.end(), '/', '_');
    pProtocol->SetName(strName + "_validationProtocol");
    pValidateable->SetValidationProtocol(pProtocol);
    m_vecCreatedProtocols.push_back(pProtocol);
    return pProtocol;
}

cValidationManager::tStatistics cValidationManager::GetStatistics()
{
    // Counts the protocols handed out since the last ValidateInto, which empties the list.
    m_sStatistics.ui64CreatedProtocols = m_vecCreatedProtocols.size();
    return m_sStatistics;
}

tBool cCleanupValidator::Support(const IModel& oModel)
{
    return dynamic_cast<const IValidateableModel*>(&oModel) != nullptr;
}

tResult cCleanupValidator::Validate(IModel& oModel, IValidationProtocolModel& /*oProtocol*/)
{
    IValidateableModel* pValidateable = dynamic_cast<IValidateableModel*>(&oModel);
    if (pValidateable != nullptr && pValidateable->GetValidationProtocol())
    {
        // Validators run in the order they were added, so this also drops a protocol that an
        // earlier one attached to the same model.
        pValidateable->SetValidationProtocol(nullptr);
    }
    return ERR_NOERROR;
}

std::string cCleanupValidator::GetName()
{
    return "CleanupValidator";
}

} // namespace validation
} // namespace model
} // namespace vexo
