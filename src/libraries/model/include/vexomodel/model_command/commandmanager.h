// The command manager runs every change of the configuration as an undoable
// command inside a transaction, keeps the commands done and undone, and
// implements undo and redo without inverse operations: it reloads every
// registered repository from its file and replays the history (without the
// undone commands, or with them put back). After each change it re-links
// the references (reference manager) and validates (validation manager).
//
//   auto pTransaction = pManager->BeginTransaction(pOptions, false, false, false);
//   pTransaction->Execute(std::make_shared<cRenameFilterCommand>(*pFilter, "camera"));
//   auto pProtocol = std::make_shared<cValidationProtocolModel>();
//   if (pTransaction->VerifyAndCommit(*pProtocol).IsFailed()) { ... show pProtocol ... }
//   pTransaction.reset();   // ends it: reverts unless committed
//   pManager->Undo(1);
//
// Threads: one transaction is open at a time. BeginTransaction may be asked
// from any thread; with no-wait and reuse the thread that opened the
// current transaction gets it back, any other thread gets nothing. A
// transaction is used and ended on the thread that began it. The waiting
// commands may be added from any thread. Everything else runs on the
// thread that holds the open transaction.
//
// Events go through the manager's event source; the pointer handed to the
// sinks designates an ICommandManagerEvent.
#ifndef VEXOMODEL_MODEL_COMMAND_COMMANDMANAGER_H
#define VEXOMODEL_MODEL_COMMAND_COMMANDMANAGER_H

#include <vexomodel/model/model/commandoptions_model.h>
#include <vexomodel/model/model/validationprotocol_model.h>
#include <vexomodel/model_command/command.h>
#include <vexomodel/model_essentials/basemodel.h>
#include <vexomodel/model_essentials/eventsource.h>
#include <vexomodel/model_templates/event_object_list_intf.h>
#include <vexomodel/model_templates/model_property_list.h>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace vexo
{
namespace model
{
namespace validation
{
class cValidationManager;
} // namespace validation

namespace command
{

class ICommandManagerEvent : public virtual ant::IObjectChangeEvent
{
public:
    enum tCommandManagerEventCode : tInt32
    {
        EVENT_UndoStarted = 8,
        EVENT_UndoFinished = 16,
        EVENT_RedoStarted = 32,
        EVENT_RedoFinished = 64,
        EVENT_LoadStarted = 128,
        EVENT_LoadFinished = 256,
        EVENT_ClearStarted = 512,
        EVENT_ClearFinished = 1024,
        EVENT_TransactionStarted = 2048,
        EVENT_TransactionFinished = 4096
    };

protected:
    ~ICommandManagerEvent() = default;
};

class cCommandManagerEvent final : public ant::cObjectChangeEvent, public virtual ICommandManagerEvent
{
public:
    explicit cCommandManagerEvent(tCommandManagerEventCode eCode);
};

class IModelExecutor
{
public:
    virtual tResult Execute(std::shared_ptr<ICommand> pCommand) = 0;

protected:
    ~IModelExecutor() = default;
};

class IModelTransaction : public IModelExecutor
{
public:
    /// Takes the transaction's step back at once.
    virtual tResult Revert() = 0;
    /// Validates into @p oProtocol and commits unless a new issue blocks.
    virtual tResult VerifyAndCommit(IValidationProtocolModel& oProtocol) = 0;
    /// Keeps the changes. Always ERR_NOERROR.
    virtual tResult Commit() = 0;

protected:
    ~IModelTransaction() = default;
};

class ICommandManager : public virtual IModel, public virtual ant::IEventSource
{
public:
    typedef ant::IEventObjectList<ICommand> tCommandList;

    virtual tResult Undo(tInt nSteps) = 0;
    virtual tResult Redo(tInt nSteps) = 0;
    virtual std::shared_ptr<tCommandList> GetDoneCommands() = 0;
    virtual std::shared_ptr<tCommandList> GetRedoCommands() = 0;
    virtual std::vector<std::shared_ptr<IModelRepository>>& GetRepositories() = 0;
    virtual tResult Clear() = 0;
    virtual tResult Clear(const std::vector<std::string>& vecDomains) = 0;
    virtual std::shared_ptr<IModelTransaction> BeginTransaction(std::shared_ptr<ICommandOptionsModel> pOptions,
                                                                tBool bOnlyDisconnect, tBool bNoWait,
                                                                tBool bReuse) = 0;
    virtual tResult Load(const std::string& strPath) = 0;
    virtual tResult ClearModel() = 0;
    virtual tResult PrintModel() = 0;

protected:
    ~ICommandManager() = default;
};

class cModelTransaction;
namespace detail
{
class cHistoryStart;
} // namespace detail

class cCommandManager : public ant::cBaseModel, public ant::cUpdateableObject, public virtual ICommandManager
{
public:
    /// Durations in microseconds, cut to whole milliseconds; 0 until measured.
    struct tStatistics
    {
        tInt64 i64LinkAllDuration = 0;
        tInt64 i64VerifyDuration = 0;
        tInt64 i64DeleteInvalidDuration = 0;
        tInt64 i64TransactionStartedEventDuration = 0;
        tInt64 i64TransactionFinishedEventDuration = 0;
    };

    typedef std::function<tResult(std::shared_ptr<ICommand>&)> tCommandPreparation;
    typedef ant::cModelPropertyList<ICommand> tHistoryList;

    /// The manager of the model start-up; it is never set by a manager.
    static std::weak_ptr<ICommandManager> s_pUndoRedoManager;

    /// Without validation and reference manager: give both before use.
    cCommandManager();
    cCommandManager(const std::shared_ptr<validation::cValidationManager>& pValidationManager,
                    const std::shared_ptr<ant::cReferenceManager>& pReferenceManager);
    ~cCommandManager() override;

    /// The registered manager while it lives, else a new one each call.
    static std::shared_ptr<ICommandManager> GetInstance();

    /**
     * Reloads every repository, moves @p nSteps commands (at most all) from
     * the done to the redo list, replays the done list, inside an only-
     * disconnect transaction; events 8 ... 16.
     * @retval ERR_INVALID_STATE the calling thread holds the open transaction
     * @return the failure of the reload or of the replay (no event 16)
     */
    tResult Undo(tInt nSteps) override;
    /// The same with the redo list, events 32 ... 64.
    tResult Redo(tInt nSteps) override;
    /**
     * The open transaction for its owner thread (no-wait and reuse), or a
     * new one once the transaction lock is free (waiting unless no-wait).
     * Empty, with the error line "Failed to start transaction because there
     * is already another one ongoing.", when another one is open and may not
     * be waited for or shared; the thread that holds the open transaction is
     * never made to wait for itself.
     */
    std::shared_ptr<IModelTransaction> BeginTransaction(std::shared_ptr<ICommandOptionsModel> pOptions,
                                                        tBool bOnlyDisconnect, tBool bNoWait,
                                                        tBool bReuse) override;
    /// Empties the done and the redo list.
    tResult Clear() override;
    /// Removes from the done list the commands of these domains.
    tResult Clear(const std::vector<std::string>& vecDomains) override;
    std::shared_ptr<tCommandList> GetDoneCommands() override;
    std::shared_ptr<tCommandList> GetRedoCommands() override;
    std::vector<std::shared_ptr<IModelRepository>>& GetRepositories() override;
    /// Prints the tree of every repository's root.
    tResult PrintModel() override;
    /// Reloads every repository from its own file (@p strPath is not used),
    /// clearing one that fails to load, then links; events 128, 256.
    tResult Load(const std::string& strPath) override;
    /// Clears every repository inside an only-disconnect transaction;
    /// events 512, 1024.
    tResult ClearModel() override;

    /// Runs one command with @p pOptions; recorded in the done list when
    /// @p bRecord. A failure rebuilds the models from files and history.
    tResult ExecuteCommand(std::shared_ptr<ICommand> pCommand, std::shared_ptr<ICommandOptionsModel>& pOptions,
                           tBool bRecord);
    /// The full validation into @p oProtocol, timed.
    tResult VerifyModel(IValidationProtocolModel& oProtocol);
    /// A trial run of @p pCommand validated into @p oProtocol; the models
    /// are restored afterwards and nothing is recorded.
    tResult VerifyCommand(std::shared_ptr<ICommand> pCommand, IValidationProtocolModel& oProtocol,
                          std::shared_ptr<ICommandOptionsModel> pOptions);
    /// The full validation into the validation manager's own protocol.
    tResult GlobalModelVerification();
    /// LinkAll and then DeleteAllInvalidModels of the reference manager, timed.
    tResult LinkAllModels();
    /// Does nothing. ERR_NOERROR.
    tResult UpdateAllRepositories();
    /// Load, @p nSteps steps back, replay; inside the caller's transaction.
    tResult UndoInTransaction(tInt nSteps);
    tResult RedoInTransaction(tInt nSteps);
    std::vector<std::shared_ptr<IModelRepository>>& GetAllRepositories();
    tResult AddCommandPreperation(const tCommandPreparation& fnPreparation);
    std::vector<tCommandPreparation>& GetCommandPreperatorList();
    tResult SetValidationManager(const std::shared_ptr<validation::cValidationManager>& pValidationManager);
    tResult SetReferenceManager(const std::shared_ptr<ant::cReferenceManager>& pReferenceManager);
    std::shared_ptr<validation::cValidationManager> GetValidationManager() const;
    /// Queues a command for Idle; from any thread.
    tResult AddWaitingCommand(std::shared_ptr<ICommand> pCommand, std::shared_ptr<ICommandOptionsModel> pOptions);
    /// Runs the waiting commands, the newest first, each in a transaction
    /// of its own committed without validation, until none is left.
    tVoid Idle();
    tStatistics GetStatistics() const;

    /// The empty string.
    std::string GetObjectName() override;
    /// Null.
    tVoid* GetData() override;
    tVoid SetData(tVoid* pData) override;
    /// Fires EVENT_ObjectChanged through the manager's event source.
    tVoid EmitChanges() override;

private:
    friend class cModelTransaction;

    /// The event of @p eCode; the result of the delivery.
    tResult Fire(ICommandManagerEvent::tCommandManagerEventCode eCode);
    tVoid StepBack();
    tVoid StepForword();
    static tVoid MoveNewest(tHistoryList& oFrom, tHistoryList& oTo);
    /// Load, @p nSteps steps, replay.
    tResult ReplayAfter(tInt nSteps, tVoid (cCommandManager::*fnStep)());
    /// Replays the done list, re-linking after each command, then verifies.
    tResult RedoAllSteps();
    /// Reloads every repository without any check (no link); events 128, 256.
    tResult Reload();
    /// Each repository through @p fnLoad, cleared when that fails; then,
    /// with @p bLink, LinkAll; events 128, 256.
    tResult ReloadRepositories(const std::function<tResult(IModelRepository&)>& fnLoad, tBool bLink);
    tResult RecreateModel();
    /// Copies the repositories as the history's start unless it has one.
    tVoid KeepHistoryStart();
    /**
     * The repositories as at the history's start, then LinkAll; events 128,
     * 256. A repository without a copy loads its file (@p bStrict: the
     * checked Load, else Reload) and is cleared when that fails.
     */
    tResult RestoreHistoryStart(tBool bStrict);
    /// Undo or Redo of @p nSteps with its two events.
    tResult Rewind(tInt nSteps, ICommandManagerEvent::tCommandManagerEventCode eStarted,
                   ICommandManagerEvent::tCommandManagerEventCode eFinished, tResult (cCommandManager::*fnStep)(tInt));
    /// Called by the ending transaction on its own thread.
    tVoid ReleaseTransaction(cModelTransaction* pTransaction);

    tStatistics m_sStatistics;
    std::shared_ptr<tHistoryList> m_pDoneCommands;
    std::shared_ptr<tHistoryList> m_pRedoCommands;
    /// What undo and redo replay the done list on; none while the history is empty.
    std::unique_ptr<detail::cHistoryStart> m_pHistoryStart;
    std::vector<std::shared_ptr<IModelRepository>> m_vecRepositories;
    std::vector<std::shared_ptr<IModelRepository>> m_vecAllRepositories;
    std::shared_ptr<validation::cValidationManager> m_pValidationManager;
    std::shared_ptr<ant::cReferenceManager> m_pReferenceManager;
    std::vector<tCommandPreparation> m_vecPreparations;
    std::vector<std::pair<std::shared_ptr<ICommand>, std::shared_ptr<ICommandOptionsModel>>> m_vecWaitingCommands;
    std::mutex m_oWaitingLock;

    // The transaction lock: a flag that any thread may clear, held from the
    // begin of a transaction to its end, with the thread that holds it and
    // the open transaction, all under one small mutex. A thread compares
    // the holder with itself before it takes a strong reference, so only
    // the owner ever holds the open transaction.
    std::mutex m_oTransactionStateLock;
    std::condition_variable m_oTransactionFree;
    tBool m_bTransactionOpen = false;
    std::thread::id m_oTransactionHolder;
    std::weak_ptr<IModelTransaction> m_pCurrentTransaction;
    const cModelTransaction* m_pCurrentTransactionAddress = nullptr;
};

/// The history step of one transaction: the commands executed in it, which
/// undo and redo move and replay as a whole. Its domain is its first
/// command's ("UNKNOWN" while empty).
class cModelCommandList : public ant::cBaseModel, public virtual ICommand
{
public:
    /// Named "CommandList" and a new unique name.
    explicit cModelCommandList(cCommandManager* pManager);

    /// Runs the manager's preparation steps on each command, then executes
    /// it; the first failure is returned.
    tResult Execute() override;
    /// Each command's Redo and a re-link; the first failure is returned.
    tResult Redo() override;
    std::string GetName() override;
    /// "Command List: [" and each description followed by ", ", then "]".
    std::string GetDescription() override;
    /// On every command, then EmitChanges.
    tVoid SetCommandDomain(const std::string& strDomain) override;
    std::string GetCommandDomain() override;
    virtual std::shared_ptr<ICommand> Add(const std::shared_ptr<ICommand>& pCommand);
    const std::vector<std::shared_ptr<ICommand>>& GetCommands() const;
    std::size_t CountCommands() const;

    std::string GetObjectName() override;
    tVoid* GetData() override;
    tVoid SetData(tVoid* pData) override;

private:
    std::string m_strName;
    std::vector<std::shared_ptr<ICommand>> m_vecCommands;
    cCommandManager* m_pManager;
};

/**
 * One open transaction, holding the manager's transaction lock until it
 * ends in its destructor: unless committed (or in only-disconnect mode) it
 * is reverted, then the models are re-linked and validated (unless a
 * verification did that already), the end event is fired and the lock is
 * released. Nothing thrown in the end leaves it; failures are logged.
 */
class cModelTransaction final : public virtual IModelTransaction
{
public:
    /// Begins; the caller holds the manager's transaction lock.
    cModelTransaction(cCommandManager* pManager, const std::shared_ptr<ICommandOptionsModel>& pOptions,
                      tBool bOnlyDisconnect);
    ~cModelTransaction();
    cModelTransaction(const cModelTransaction&) = delete;
    cModelTransaction& operator=(const cModelTransaction&) = delete;

    /**
     * Executes @p pCommand as part of this step.
     * @retval ERR_INVALID_STATE only-disconnect mode
     * @return the command's failure; it is not part of the step
     */
    tResult Execute(std::shared_ptr<ICommand> pCommand) override;
    /// @retval ERR_INVALID_STATE only-disconnect mode (it recorded no step)
    tResult Revert() override;
    /**
     * @retval ERR_INVALID_STATE an issue new with this transaction of reject
     *         type 2 or lower (1 or lower when the options suppress
     *         validation) is in @p oProtocol; the end will revert
     */
    tResult VerifyAndCommit(IValidationProtocolModel& oProtocol) override;
    tResult Commit() override;
    std::thread::id GetThreadId() const;
    cCommandManager* GetManager() const;

private:
    /// Runs one step of the end, logging its failure or exception.
    tVoid EndStep(const std::function<tResult()>& fnStep);

    cCommandManager* m_pManager;
    tBool m_bFinished = false;
    std::shared_ptr<ICommandOptionsModel> m_pOptions;
    std::shared_ptr<cModelCommandList> m_pCommandList;
    tBool m_bSkipRelink = false;
    tBool m_bSkipVerification = false;
    tBool m_bOnlyDisconnect;
    std::thread::id m_oOwnerThread;
};

} // namespace command
} // namespace model
} // namespace vexo

#endif // VEXOMODEL_MODEL_COMMAND_COMMANDMANAGER_H
