/*
 * Runs commands on a set of repositories and keeps the history needed to undo and redo them. Undo
 * does not reverse a command: the repositories go back to the state kept before the first command,
 * and the commands still on the done list are executed again in order. The same rebuild removes
 * the traces of a failed or merely tested command. Transactions let one holder at a time work on
 * the models, guarded by a mutex and a condition variable, while queued commands have a lock of
 * their own and run from Idle.
 */
#include <vexomodel/model_command/commandmanager.h>

#include <vexomodel/model_essentials/modelutil.h>
#include <vexomodel/model_essentials/referencemanager.h>
#include <vexomodel/model_essentials/validationmanager.h>

#include "../model_essentials/model_log.h"
#include "command_steps.h"
#include "history_start.h"

namespace vexo
{
namespace model
{
namespace command
{

// A weak pointer, so being registered here does not keep a manager alive.
std::weak_ptr<ICommandManager> cCommandManager::s_pUndoRedoManager;

cCommandManagerEvent::cCommandManagerEvent(tCommandManagerEventCode eCode) : ant::cObjectChangeEvent(eCode) {}

// Starts without validation and reference managers. Linking and verifying then report
// ERR_NOT_INITIALIZED until the setters have supplied them.
cCommandManager::cCommandManager() : cCommandManager(nullptr, nullptr) {}

cCommandManager::cCommandManager(const std::shared_ptr<validation::cValidationManager>& pValidationManager,
                                 const std::shared_ptr<ant::cReferenceManager>& pReferenceManager)
    : ant::cBaseModel(nullptr, std::weak_ptr<IModelRepository>()),
      m_pDoneCommands(std::make_shared<tHistoryList>()), m_pRedoCommands(std::make_shared<tHistoryList>()),
      m_pValidationManager(pValidationManager), m_pReferenceManager(pReferenceManager)
{
}

cCommandManager::~cCommandManager() = default;

// With no registered manager alive, the caller gets a new one with empty history and no
// repositories, which lives only as long as the caller holds it.
std::shared_ptr<ICommandManager> cCommandManager::GetInstance()
{
    const std::shared_ptr<ICommandManager> pRegistered = s_pUndoRedoManager.lock();
    if (pRegistered)
    {
        return pRegistered;
    }
    return std::make_shared<cCommandManager>();
}

// The event lives on the stack, so listeners must not keep its address. The call is guarded and
// the callers here ignore the result, so a failing listener does not stop the operation it is told
// about.
tResult cCommandManager::Fire(ICommandManagerEvent::tCommandManagerEventCode eCode)
{
    return detail::Guarded(
        [&]() -> tResult
        {
            cCommandManagerEvent oEvent(eCode);
            ICommandManagerEvent* pEvent = &oEvent;
            return FireEvent(pEvent);
        });
}

// The shared frame of Undo and Redo: announce, take the transaction, run fnStep, release, announce
// the end. The finished event is sent only after success.
tResult cCommandManager::Rewind(tInt nSteps, ICommandManagerEvent::tCommandManagerEventCode eStarted,
                                ICommandManagerEvent::tCommandManagerEventCode eFinished,
                                tResult (cCommandManager::*fnStep)(tInt))
{
    Fire(eStarted);
    // The third argument is false, so this waits while another thread holds a transaction. If this
    // thread already holds one, waiting could not end and the call returns null.
    std::shared_ptr<IModelTransaction> pTransaction = BeginTransaction(nullptr, true, false, true);
    if (!pTransaction)
    {
        return VEXOMODEL_ERROR(ERR_INVALID_STATE, "The models can not be rebuilt while this thread holds a transaction");
    }
    const tResult oResult = detail::Guarded([&]() { return (this->*fnStep)(nSteps); });
    // Released before the finished event, so listeners do not run while this call still holds on
    // to the transaction.
    pTransaction.reset();
    if (oResult.IsFailed())
    {
        return VEXOMODEL_ANNOTATE(oResult);
    }
    Fire(eFinished);
    return ERR_NOERROR;
}

tResult cCommandManager::Undo(tInt nSteps)
{
    return Rewind(nSteps, ICommandManagerEvent::EVENT_UndoStarted, ICommandManagerEvent::EVENT_UndoFinished,
                  &cCommandManager::UndoInTransaction);
}

tResult cCommandManager::Redo(tInt nSteps)
{
    return Rewind(nSteps, ICommandManagerEvent::EVENT_RedoStarted, ICommandManagerEvent::EVENT_RedoFinished,
                  &cCommandManager::RedoInTransaction);
}

// Expects the caller to hold the transaction, as Rewind does; it takes none itself.
tResult cCommandManager::UndoInTransaction(tInt nSteps)
{
    return ReplayAfter(nSteps, &cCommandManager::StepBack);
}

tResult cCommandManager::RedoInTransaction(tInt nSteps)
{
    return ReplayAfter(nSteps, &cCommandManager::StepForword);
}

// With A, B, C done, Undo(2) restores the start, moves C and then B to the redo list, and replays
// A alone. A following Redo(1) restores the start again, moves B back, and replays A and B.
tResult cCommandManager::ReplayAfter(tInt nSteps, tVoid (cCommandManager::*fnStep)())
{
    const tResult oLoad = RestoreHistoryStart(true);
    // The history is still unchanged at this point, so a failed restore leaves both lists as they
    // were.
    if (oLoad.IsFailed())
    {
        return VEXOMODEL_ANNOTATE(oLoad);
    }
    // Asking for more steps than there are commands is harmless, because MoveNewest does nothing
    // on an empty list. With nSteps of zero or less no command moves and the present history is
    // just replayed.
    for (tInt n = 0; n < nSteps; ++n)
    {
        (this->*fnStep)();
    }
    return RedoAllSteps();
}

tVoid cCommandManager::StepBack()
{
    MoveNewest(*m_pDoneCommands, *m_pRedoCommands);
}

tVoid cCommandManager::StepForword()
{
    MoveNewest(*m_pRedoCommands, *m_pDoneCommands);
}

tVoid cCommandManager::MoveNewest(tHistoryList& oFrom, tHistoryList& oTo)
{
    std::shared_ptr<ICommand> pCommand;
    if (oFrom.PopBack(pCommand).IsOk())
    {
        oTo.Add(pCommand);
    }
}

// Expects repositories in the start state; on any other state the commands would be applied a
// second time.
tResult cCommandManager::RedoAllSteps()
{
    const tResult oReplay = m_pDoneCommands->ForEach(
        [this](std::shared_ptr<ICommand>& pCommand) -> tResult
        {
            const tResult oRedo = detail::Guarded([&]() { return pCommand->Redo(); });
            if (oRedo.IsFailed())
            {
                return oRedo;
            }
            // Links after each command, not once at the end, so the next command finds its
            // references resolved.
            return LinkAllModels();
        });
    if (oReplay.IsFailed())
    {
        return VEXOMODEL_ANNOTATE(oReplay);
    }
    // The result is dropped on purpose of the replay's own result: validation does not decide
    // whether the replay succeeded.
    GlobalModelVerification();
    return ERR_NOERROR;
}

tResult cCommandManager::Load(const std::string& /*strPath*/)
{
    return ReloadRepositories(
        [](IModelRepository& oRepository) { return oRepository.Load(std::string(), false); }, true);
}

namespace
{
tResult ReloadFromFile(IModelRepository& oRepository)
{
    return oRepository.Reload();
}
} // namespace

// Unlike Load, this does not link the models afterwards.
tResult cCommandManager::Reload()
{
    return ReloadRepositories(ReloadFromFile, false);
}

// Applies fnLoad to each repository in turn. A repository that fails to load is cleared and the
// loop goes on, so the failure is not returned and no half-loaded content stays behind. Only a
// failing Clear ends the run early, and then neither linking nor the finished event takes place.
tResult cCommandManager::ReloadRepositories(const std::function<tResult(IModelRepository&)>& fnLoad, tBool bLink)
{
    Fire(ICommandManagerEvent::EVENT_LoadStarted);
    for (std::size_t n = 0; n < m_vecRepositories.size(); ++n)
    {
        // The copied pointer keeps the repository alive during the call even if the vector is
        // changed meanwhile.
        const std::shared_ptr<IModelRepository> pRepository = m_vecRepositories[n];
        if (detail::Guarded([&]() { return fnLoad(*pRepository); }).IsFailed())
        {
            const tResult oClear = detail::Guarded([&]() { return pRepository->Clear(); });
            if (oClear.IsFailed())
            {
                return VEXOMODEL_ANNOTATE(oClear);
            }
        }
    }
    if (bLink && m_pReferenceManager)
    {
        detail::Guarded([this]() { return m_pReferenceManager->LinkAll(); });
    }
    Fire(ICommandManagerEvent::EVENT_LoadFinished);
    return ERR_NOERROR;
}

// Must run before a command touches the models. Later calls keep the first state, since replay has
// to begin before the oldest command on the done list; a newer state would already contain
// commands that are replayed on top of it.
tVoid cCommandManager::KeepHistoryStart()
{
    if (!m_pHistoryStart)
    {
        m_pHistoryStart.reset(new detail::cHistoryStart(m_vecRepositories));
    }
}

// Repositories held by the kept start are restored from it; any other one, for example one added
// later, is loaded afresh. bStrict chooses how: true uses Load, false uses Reload.
tResult cCommandManager::RestoreHistoryStart(tBool bStrict)
{
    const std::function<tResult(IModelRepository&)> fnFromFile =
        bStrict ? std::function<tResult(IModelRepository&)>(
                      [](IModelRepository& oRepository) { return oRepository.Load(std::string(), false); })
                : std::function<tResult(IModelRepository&)>(ReloadFromFile);
    const detail::cHistoryStart* pStart = m_pHistoryStart.get();
    return ReloadRepositories(
        [&](IModelRepository& oRepository)
        {
            if (pStart != nullptr && pStart->Holds(oRepository))
            {
                return pStart->Restore(oRepository);
            }
            return fnFromFile(oRepository);
        },
        true);
}

// Discards what an unrecorded command has changed by restoring the start and replaying the done
// list, which does not contain that command.
tResult cCommandManager::RecreateModel()
{
    // Linked as after a load, so the replay runs on linked models and an
    // empty history still leaves them linked.
    const tResult oReload = RestoreHistoryStart(false);
    if (oReload.IsFailed())
    {
        return VEXOMODEL_ANNOTATE(oReload);
    }
    return RedoAllSteps();
}

// Empties the repositories but leaves the history and its start alone; Clear() is the call that
// drops those.
tResult cCommandManager::ClearModel()
{
    Fire(ICommandManagerEvent::EVENT_ClearStarted);
    std::shared_ptr<IModelTransaction> pTransaction = BeginTransaction(nullptr, true, false, true);
    if (!pTransaction)
    {
        return VEXOMODEL_ERROR(ERR_INVALID_STATE, "The models can not be cleared while this thread holds a transaction");
    }
    for (std::size_t n = 0; n < m_vecRepositories.size(); ++n)
    {
        const std::shared_ptr<IModelRepository> pRepository = m_vecRepositories[n];
        const tResult oClear = detail::Guarded([&]() { return pRepository->Clear(); });
        // Stops at the first failure, so repositories later in the list keep their content.
        if (oClear.IsFailed())
        {
            pTransaction.reset();
            return VEXOMODEL_ANNOTATE(oClear);
        }
    }
    pTransaction.reset();
    Fire(ICommandManagerEvent::EVENT_ClearFinished);
    return ERR_NOERROR;
}

tResult cCommandManager::PrintModel()
{
    for (const std::shared_ptr<IModelRepository>& pRepository : m_vecRepositories)
    {
        const std::shared_ptr<IModel> pRoot = pRepository->GetModel();
        // A repository may have no root model, and is then skipped.
        if (pRoot)
        {
            ant::cModelUtil::PrintModelTree(*pRoot);
        }
    }
    return ERR_NOERROR;
}

// The lists and the start go together. The next command then keeps a new start that matches the
// empty history.
tResult cCommandManager::Clear()
{
    m_pDoneCommands->Clear();
    m_pRedoCommands->Clear();
    m_pHistoryStart.reset();
    return ERR_NOERROR;
}

// Removes matching entries from the done list only. With A in domain "x" and B in "y", clearing
// "x" leaves B. The models are not rebuilt here, so the effect of A stays visible until the next
// replay, which runs without it.
tResult cCommandManager::Clear(const std::vector<std::string>& vecDomains)
{
    m_pDoneCommands->Remove(tHistoryList::tPredicate(
        [&vecDomains](std::shared_ptr<ICommand>& pCommand) -> tBool
        {
            const std::string strDomain = pCommand->GetCommandDomain();
            for (const std::string& strName : vecDomains)
            {
                if (strName == strDomain)
                {
                    return true;
                }
            }
            return false;
        }));
    return ERR_NOERROR;
}

// Hands out the live list, so changes made by the caller alter the history itself.
std::shared_ptr<ICommandManager::tCommandList> cCommandManager::GetDoneCommands()
{
    return m_pDoneCommands;
}

std::shared_ptr<ICommandManager::tCommandList> cCommandManager::GetRedoCommands()
{
    return m_pRedoCommands;
}

std::vector<std::shared_ptr<IModelRepository>>& cCommandManager::GetRepositories()
{
    return m_vecRepositories;
}

// A separate list from GetRepositories. The load, clear and print loops in this manager go through
// the other one.
std::vector<std::shared_ptr<IModelRepository>>& cCommandManager::GetAllRepositories()
{
    return m_vecAllRepositories;
}

// Prepares, executes, records and links one command. The order matters: the start is kept before
// execution, and recording happens only after success.
tResult cCommandManager::ExecuteCommand(std::shared_ptr<ICommand> pCommand,
                                        std::shared_ptr<ICommandOptionsModel>& pOptions, tBool bRecord)
{
    if (!pCommand)
    {
        return VEXOMODEL_ERROR(ERR_POINTER, "No command to execute");
    }
    if (pOptions)
    {
        const std::string strDomain = pOptions->GetCommandDomain();
        detail::Guarded(
            [&]() -> tResult
            {
                pCommand->SetCommandDomain(strDomain);
                return ERR_NOERROR;
            });
    }
    else
    {
        VEXOMODEL_LOG(vexo_util::log::Dump, "Error command without commandoptions");
    }
    // The steps receive the pointer by reference and may put another command in its place, so the
    // check for a final command has to follow.
    detail::Prepare(m_vecPreparations, pCommand);
    IFinalCommand* pFinal = dynamic_cast<IFinalCommand*>(pCommand.get());
    if (pFinal != nullptr)
    {
        // A final command begins a new history, so the start kept next is the state right before
        // it, and a failure rolls back to exactly there.
        Clear();
    }
    KeepHistoryStart();
    const tResult oExecute = detail::Guarded([&]() { return pCommand->Execute(); });
    if (oExecute.IsFailed())
    {
        // The command is not on the done list yet, so the rebuild leaves out whatever it managed
        // to change.
        RecreateModel();
        return VEXOMODEL_ANNOTATE(oExecute);
    }
    if (bRecord)
    {
        m_pDoneCommands->Add(pCommand);
        // The undone commands belonged to a different continuation. With A done and B undone,
        // executing C leaves A and C done and nothing to redo. Without bRecord both lists stay as
        // they are, and the next replay loses the command's effect.
        m_pRedoCommands->Clear();
    }
    LinkAllModels();
    if (pFinal != nullptr)
    {
        const tResult oFinalize = detail::Guarded([&]() { return pFinal->Finalize(); });
        // Runs even when Finalize fails, so a final command can not be undone afterwards.
        Clear();
        return oFinalize;
    }
    return ERR_NOERROR;
}

tResult cCommandManager::VerifyModel(IValidationProtocolModel& oProtocol)
{
    if (!m_pValidationManager)
    {
        return VEXOMODEL_ERROR(ERR_NOT_INITIALIZED, "No validation manager to verify with");
    }
    // The duration is stored in microseconds but cut to whole milliseconds: 2.7 ms becomes 2000,
    // and anything under 1 ms becomes 0.
    return detail::Timed(m_sStatistics.i64VerifyDuration,
                         [&]() { return m_pValidationManager->ValidateAllRepositories(oProtocol); });
}

// Tests a command by really executing it and validating the outcome into oProtocol, then takes the
// change back. It is never added to the history.
tResult cCommandManager::VerifyCommand(std::shared_ptr<ICommand> pCommand, IValidationProtocolModel& oProtocol,
                                       std::shared_ptr<ICommandOptionsModel> /*pOptions*/)
{
    if (!pCommand)
    {
        return VEXOMODEL_ERROR(ERR_POINTER, "No command to verify");
    }
    KeepHistoryStart();
    tResult oResult = detail::Guarded([&]() { return pCommand->Execute(); });
    if (oResult.IsOk())
    {
        oResult = VerifyModel(oProtocol);
    }
    // Needed after failure too, since a command may have changed something before it failed. The
    // caller gets the result of execution or validation, not that of the rebuild.
    RecreateModel();
    return oResult;
}

// Validates without a protocol from the caller and without recording a duration.
tResult cCommandManager::GlobalModelVerification()
{
    if (!m_pValidationManager)
    {
        return VEXOMODEL_ERROR(ERR_NOT_INITIALIZED, "No validation manager to verify with");
    }
    return detail::Guarded([this]() { return m_pValidationManager->ValidateAllRepositories(); });
}

tResult cCommandManager::LinkAllModels()
{
    if (!m_pReferenceManager)
    {
        return VEXOMODEL_ERROR(ERR_NOT_INITIALIZED, "No reference manager to link with");
    }
    const tResult oLink =
        detail::Timed(m_sStatistics.i64LinkAllDuration, [this]() { return m_pReferenceManager->LinkAll(); });
    // Deletion is skipped when linking failed, so models are not judged invalid on half-finished
    // links.
    if (oLink.IsFailed())
    {
        return VEXOMODEL_ANNOTATE(oLink);
    }
    return detail::Timed(m_sStatistics.i64DeleteInvalidDuration,
                         [this]() { return m_pReferenceManager->DeleteAllInvalidModels(); });
}

tResult cCommandManager::UpdateAllRepositories()
{
    return ERR_NOERROR;
}

// Steps run in the order added, before each ExecuteCommand. Their results are dropped, so a step
// can change or replace a command but can not refuse it by returning an error.
tResult cCommandManager::AddCommandPreperation(const tCommandPreparation& fnPreparation)
{
    m_vecPreparations.push_back(fnPreparation);
    return ERR_NOERROR;
}

std::vector<cCommandManager::tCommandPreparation>& cCommandManager::GetCommandPreperatorList()
{
    return m_vecPreparations;
}

tResult cCommandManager::SetValidationManager(const std::shared_ptr<validation::cValidationManager>& pValidationManager)
{
    m_pValidationManager = pValidationManager;
    return ERR_NOERROR;
}

tResult cCommandManager::SetReferenceManager(const std::shared_ptr<ant::cReferenceManager>& pReferenceManager)
{
    m_pReferenceManager = pReferenceManager;
    return ERR_NOERROR;
}

std::shared_ptr<validation::cValidationManager> cCommandManager::GetValidationManager() const
{
    return m_pValidationManager;
}

// Admits one transaction at a time. Another thread's transaction is waited for, or refused at once
// with bNoWait. If this thread is the holder the call is refused, except that bNoWait together
// with bReuse returns the running transaction.
std::shared_ptr<IModelTransaction> cCommandManager::BeginTransaction(std::shared_ptr<ICommandOptionsModel> pOptions,
                                                                     tBool bOnlyDisconnect, tBool bNoWait,
                                                                     tBool bReuse)
{
    {
        std::unique_lock<std::mutex> oState(m_oTransactionStateLock);
        const tBool bHeldHere = m_bTransactionOpen && m_oTransactionHolder == std::this_thread::get_id();
        if (bHeldHere && bNoWait && bReuse)
        {
            // The pointer is weak and is published only after construction, so it can be empty
            // although the transaction is marked open.
            const std::shared_ptr<IModelTransaction> pCurrent = m_pCurrentTransaction.lock();
            if (pCurrent)
            {
                return pCurrent;
            }
        }
        // Waiting for a lock this thread holds would never end.
        if (bHeldHere || (bNoWait && m_bTransactionOpen))
        {
            oState.unlock();
            VEXOMODEL_LOG(vexo_util::log::Error, "Failed to start transaction because there is already another one ongoing.");
            return nullptr;
        }
        // The condition is tested again after each wakeup, which covers spurious ones and another
        // thread getting in first.
        m_oTransactionFree.wait(oState, [this]() { return !m_bTransactionOpen; });
        // Claims the place before the mutex is released, so the transaction can be constructed
        // outside the lock without a second one starting.
        m_bTransactionOpen = true;
        m_oTransactionHolder = std::this_thread::get_id();
    }
    std::shared_ptr<cModelTransaction> pTransaction;
    try
    {
        if (!pOptions)
        {
            pOptions = std::make_shared<cCommandOptionsModel>();
        }
        pTransaction = std::make_shared<cModelTransaction>(this, pOptions, bOnlyDisconnect);
    }
    catch (...)
    {
        // Gives the claimed place back; otherwise every later caller would wait forever or be
        // refused.
        ReleaseTransaction(nullptr);
        const tResult oError = VEXOMODEL_CURRENT_EXCEPTION();
        VEXOMODEL_LOG(vexo_util::log::Error, vexo_util::to_string(oError).GetPtr());
        return nullptr;
    }
    std::lock_guard<std::mutex> oState(m_oTransactionStateLock);
    m_pCurrentTransaction = pTransaction;
    // The plain address is kept besides the weak pointer because a weak pointer can no longer be
    // compared with an object that is being destroyed. It serves for comparison only.
    m_pCurrentTransactionAddress = pTransaction.get();
    return pTransaction;
}

tVoid cCommandManager::ReleaseTransaction(cModelTransaction* pTransaction)
{
    {
        std::lock_guard<std::mutex> oState(m_oTransactionStateLock);
        m_bTransactionOpen = false;
        m_oTransactionHolder = std::thread::id();
        // The entry is reset only if it belongs to the transaction being released.
        if (m_pCurrentTransactionAddress == pTransaction)
        {
            m_pCurrentTransaction.reset();
            m_pCurrentTransactionAddress = nullptr;
        }
    }
    // Notifies after the mutex is free, so the woken thread need not block on it. One is enough,
    // since only one waiter can go on and its own release wakes the next.
    m_oTransactionFree.notify_one();
}

// Only queues the command; it runs when Idle is called. The separate mutex lets threads add
// commands while a transaction is open.
tResult cCommandManager::AddWaitingCommand(std::shared_ptr<ICommand> pCommand,
                                           std::shared_ptr<ICommandOptionsModel> pOptions)
{
    std::lock_guard<std::mutex> oLock(m_oWaitingLock);
    m_vecWaitingCommands.emplace_back(std::move(pCommand), std::move(pOptions));
    return ERR_NOERROR;
}

// Works until the queue is empty. The queue lock is held only to take an entry, so a running
// command may itself add further ones, and these are handled in the same call.
tVoid cCommandManager::Idle()
{
    for (;;)
    {
        std::pair<std::shared_ptr<ICommand>, std::shared_ptr<ICommandOptionsModel>> oNext;
        {
            std::lock_guard<std::mutex> oLock(m_oWaitingLock);
            if (m_vecWaitingCommands.empty())
            {
                return;
            }
            oNext = std::move(m_vecWaitingCommands.back());
            m_vecWaitingCommands.pop_back();
        }
        std::shared_ptr<IModelTransaction> pTransaction = BeginTransaction(oNext.second, false, false, true);
        if (!pTransaction)
        {
            // Refused on the thread that holds a transaction: keep the
            // command for a later call.
            std::lock_guard<std::mutex> oLock(m_oWaitingLock);
            // Goes back to the end it was taken from. Returning here also avoids fetching the same
            // refused command again without end.
            m_vecWaitingCommands.push_back(std::move(oNext));
            return;
        }
        pTransaction->Execute(oNext.first);
        pTransaction->Commit();
    }
}

cCommandManager::tStatistics cCommandManager::GetStatistics() const
{
    return m_sStatistics;
}

std::string cCommandManager::GetObjectName()
{
    return std::string();
}

tVoid* cCommandManager::GetData()
{
    return nullptr;
}

tVoid cCommandManager::SetData(tVoid* /*pData*/) {}

tVoid cCommandManager::EmitChanges()
{
    Dirty();
    // The qualified name calls the base implementation; an unqualified call would recurse into
    // this method.
    ant::cUpdateableObject::EmitChanges();
}

} // namespace command
} // namespace model
} // namespace vexo
