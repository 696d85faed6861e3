/*
 * Brackets a series of model commands so that they are kept or undone together. The constructor
 * hands an empty command list to the manager, Execute runs commands and records them in that list,
 * and Commit or Revert sets m_bFinished. The destructor does the rest: it reverts an unfinished
 * transaction, links, verifies, fires the finished event and releases the transaction at the
 * manager. In the mode m_bOnlyDisconnect there is no list, and only the steps around the commands
 * take place.
 */
#include <vexomodel/model_command/commandmanager.h>

#include <vexomodel/model_essentials/validationmanager.h>
#include <vexomodel/model_essentials/validationutils.h>

#include "command_steps.h"

#include <set>
#include <string>

namespace vexo
{
namespace model
{
namespace command
{

cModelTransaction::cModelTransaction(cCommandManager* pManager, const std::shared_ptr<ICommandOptionsModel>& pOptions,
                                     tBool bOnlyDisconnect)
    : m_pManager(pManager), m_pOptions(pOptions), m_bOnlyDisconnect(bOnlyDisconnect)
{
    if (!m_bOnlyDisconnect)
    {
        m_pCommandList = std::make_shared<cModelCommandList>(m_pManager);
        // The list enters the manager while still empty. The commands added later belong to this
        // one entry, which is why Revert undoes a count of 1.
        m_pManager->ExecuteCommand(m_pCommandList, m_pOptions, true);
    }
    detail::Timed(m_pManager->m_sStatistics.i64TransactionStartedEventDuration,
                  [this]() { return m_pManager->Fire(ICommandManagerEvent::EVENT_TransactionStarted); });
    m_oOwnerThread = std::this_thread::get_id();
}

cModelTransaction::~cModelTransaction()
{
    // Leaving the scope without Commit or Revert, for example through an exception, undoes the
    // commands.
    if (!m_bFinished && !m_bOnlyDisconnect)
    {
        EndStep([this]() { return Revert(); });
    }
    if (!m_bSkipRelink)
    {
        EndStep([this]() { return m_pManager->LinkAllModels(); });
    }
    if (!m_bSkipVerification)
    {
        EndStep([this]() { return m_pManager->GlobalModelVerification(); });
    }
    EndStep([this]()
            {
                return detail::Timed(m_pManager->m_sStatistics.i64TransactionFinishedEventDuration,
                                     [this]() { return m_pManager->Fire(ICommandManagerEvent::EVENT_TransactionFinished); });
            });
    // Released last, so the steps above still run inside the transaction. EndStep lets no
    // exception out, so a failing step can't keep this line from being reached.
    m_pManager->ReleaseTransaction(this);
}

tVoid cModelTransaction::EndStep(const std::function<tResult()>& fnStep)
{
    try
    {
        const tResult oResult = detail::Guarded(fnStep);
        if (oResult.IsFailed())
        {
            VEXOMODEL_LOG(vexo_util::log::Error, vexo_util::to_string(oResult).GetPtr());
        }
    }
    catch (...)
    {
        // Only logging itself can throw here; the lock is released anyway.
    }
}

tResult cModelTransaction::Execute(std::shared_ptr<ICommand> pCommand)
{
    if (m_bOnlyDisconnect)
    {
        return VEXOMODEL_ERROR(ERR_INVALID_STATE,
                               "The IModelTransaction is started with OnlyDisconnect so no commands supported");
    }
    // The command runs first and is recorded only on success, so the list holds no command that
    // failed here.
    const tResult oResult = m_pManager->ExecuteCommand(pCommand, m_pOptions, false);
    if (oResult.IsFailed())
    {
        return VEXOMODEL_ANNOTATE(oResult);
    }
    m_pCommandList->Add(pCommand);
    return ERR_NOERROR;
}

tResult cModelTransaction::Revert()
{
    if (m_bOnlyDisconnect)
    {
        return VEXOMODEL_ERROR(ERR_INVALID_STATE,
                               "The IModelTransaction is started with OnlyDisconnect so it has nothing to revert");
    }
    m_pManager->UndoInTransaction(1);
    // Keeps the destructor from undoing a second time.
    m_bFinished = true;
    return ERR_NOERROR;
}

tResult cModelTransaction::VerifyAndCommit(IValidationProtocolModel& oProtocol)
{
    // Names of the findings that the manager's protocol holds before this verification. They are
    // taken now so that the findings that were already there can be told from new ones; without a
    // validation manager the set is empty and every finding counts as new.
    std::set<std::string> setKnown;
    const std::shared_ptr<validation::cValidationManager> pValidation = m_pManager->GetValidationManager();
    if (pValidation)
    {
        pValidation->GetValidationProtocol()->GetValidationElements()->ForEach(
            [&setKnown](std::shared_ptr<IValidationElementModel>& pElement) -> tResult
            {
                setKnown.insert(pElement->GetName());
                return ERR_NOERROR;
            });
    }
    if (!(m_pOptions && m_pOptions->GetSuppressreferencegeneration()))
    {
        const tResult oLink = m_pManager->LinkAllModels();
        if (oLink.IsFailed())
        {
            return VEXOMODEL_ANNOTATE(oLink);
        }
    }
    const tResult oVerify = m_pManager->VerifyModel(oProtocol);
    if (oVerify.IsFailed())
    {
        return VEXOMODEL_ANNOTATE(oVerify);
    }
    // Linking, unless the options suppress it, and verification are done at this point; the
    // destructor reads these flags and leaves out its own.
    m_bSkipRelink = true;
    m_bSkipVerification = true;
    // The known findings go first: collapsing first could keep a known one
    // in place of a new one with the same text.
    const std::shared_ptr<IValidationProtocolModel::tElementList> pElements = oProtocol.GetValidationElements();
    if (!setKnown.empty() && pElements->Count() > 0)
    {
        pElements->Remove(IValidationProtocolModel::tElementList::tPredicate(
            [&setKnown](std::shared_ptr<IValidationElementModel>& pElement) -> tBool
            { return setKnown.count(pElement->GetName()) != 0; }));
    }
    validation::cValidationUtils::EliminateDuplicates(oProtocol);
    // With validation suppressed the check asks for REJECT_Blocking, otherwise for REJECT_Error.
    const IValidationElementModel::tRejectType eBlocking = m_pOptions && m_pOptions->GetSuppressvalidation()
                                                               ? IValidationElementModel::REJECT_Blocking
                                                               : IValidationElementModel::REJECT_Error;
    if (validation::cValidationUtils::ContainsRejectType(&oProtocol, eBlocking, true))
    {
        // m_bFinished stays false here, so the destructor reverts unless the caller commits or
        // reverts first.
        return ERR_INVALID_STATE;
    }
    return Commit();
}

tResult cModelTransaction::Commit()
{
    // The commands changed the model when they ran, so nothing is left to write; the flag just
    // stops the destructor from reverting.
    m_bFinished = true;
    return ERR_NOERROR;
}

std::thread::id cModelTransaction::GetThreadId() const
{
    return m_oOwnerThread;
}

cCommandManager* cModelTransaction::GetManager() const
{
    return m_pManager;
}

} // namespace command
} // namespace model
} // namespace vexo
