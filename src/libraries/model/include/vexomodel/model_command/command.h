// Undoable commands. A command is a model element that applies one change
// to the models of a repository. Undo never runs an inverse: the command
// manager reloads the files and replays the history, so Redo must make the
// same change on freshly loaded models, finding its target again through
// the object path and repository it keeps (GetObject), never through a
// pointer kept from an earlier run.
//
//   class cRenameFilterCommand : public cModelCommand
//   {
//   public:
//       cRenameFilterCommand(IModel& oFilter, std::string strName) : cModelCommand(oFilter), ... {}
//       tResult Redo() override { auto pFilter = std::dynamic_pointer_cast<IFilterModel>(GetObject()); ... }
//       std::string GetName() override { return "RenameFilter"; }
//       std::string GetDescription() override { return "Rename filter to " + m_strName; }
//   };
#ifndef VEXOMODEL_MODEL_COMMAND_COMMAND_H
#define VEXOMODEL_MODEL_COMMAND_COMMAND_H

#include <vexomodel/model_essentials/basemodel.h>
#include <vexomodel/model_essentials/modelpath.h>
#include <vexomodel/model_essentials/model_repository_intf.h>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{
namespace ant
{
class cReferenceManager;
} // namespace ant

namespace command
{

class IModelTransaction;

class ICommand : public virtual IModel
{
public:
    /// The first application.
    virtual tResult Execute() = 0;
    /// The application to freshly reloaded models (replay).
    virtual tResult Redo() = 0;
    virtual std::string GetName() = 0;
    virtual std::string GetDescription() = 0;
    virtual tVoid SetCommandDomain(const std::string& strDomain) = 0;
    virtual std::string GetCommandDomain() = 0;

protected:
    ~ICommand() = default;
};

/// The base of all editing commands: the path and repository of the
/// element the command changes, and its command domain.
class cModelCommand : public ant::cBaseModel, public virtual ICommand
{
public:
    cModelCommand();
    cModelCommand(const std::weak_ptr<IModelRepository>& pRepository, const ant::cModelPath& oObjectPath);
    /**
     * The element's path and repository.
     * @throw tResult ERR_INVALID_STATE "Model not connected to repository"
     */
    explicit cModelCommand(IModel& oModel);
    /// @throw tResult ERR_POINTER "Model is empty" for an empty pointer, and
    /// as above
    explicit cModelCommand(const std::shared_ptr<IModel>& pModel);

    const ant::cModelPath& GetObjectPath() const;
    std::weak_ptr<IModelRepository> GetModelRepository() const;
    tVoid SetModelRepository(const std::weak_ptr<IModelRepository>& pRepository);
    /// The element at the object path in the repository; empty when the
    /// repository has gone or nothing is found there.
    std::shared_ptr<IModel> GetObject();
    std::shared_ptr<IModel> GetObject(const ant::cModelPath& oPath);

    /// Redo: unless overridden, the first application is the replay.
    tResult Execute() override;
    /// GetName().
    std::string GetObjectName() override;
    /// A marker that no element is bound (not null, not an address).
    tVoid* GetData() override;
    tVoid SetData(tVoid* pData) override;
    std::string GetCommandDomain() override;
    /// Stores the domain, then EmitChanges.
    tVoid SetCommandDomain(const std::string& strDomain) override;

protected:
    ~cModelCommand() override;

private:
    ant::cModelPath m_oObjectPath;
    std::weak_ptr<IModelRepository> m_pRepository;
    std::string m_strCommandDomain;
};

/// A command that makes further commands inside a transaction.
class cMultiModelCommand : public cModelCommand
{
public:
    using cModelCommand::cModelCommand;

    /// Executes this command through @p oTransaction; its outcome is not
    /// passed on. Overrides call it first. ERR_NOERROR.
    virtual tResult CreateCommandsAndExecute(IModelTransaction& oTransaction);

protected:
    ~cMultiModelCommand() override = default;
};

/// A command whose run ends the undo history.
class IFinalCommand
{
public:
    /// Runs after the command executed and the models were re-linked; its
    /// result is the result of the run.
    virtual tResult Finalize() = 0;

protected:
    ~IFinalCommand() = default;
};

/// Never stays in the history, so its Redo is never called.
class cFinalModelCommand : public IFinalCommand, public virtual cModelCommand
{
public:
    cFinalModelCommand() = default;

protected:
    ~cFinalModelCommand() override = default;
};

} // namespace command

namespace ce
{
namespace ant
{

/// Mix-in of the rename commands: removes all links so that the re-link
/// after the command builds them afresh.
class cUnlinkCommand
{
public:
    tVoid SetReferenceManager(const std::shared_ptr<model::ant::cReferenceManager>& pReferenceManager);
    /// UnlinkAll of the reference manager.
    /// @retval ERR_NOT_INITIALIZED no reference manager was given
    tResult RegenerateAllLinks();

protected:
    ~cUnlinkCommand() = default;

private:
    std::shared_ptr<model::ant::cReferenceManager> m_pReferenceManager;
};

} // namespace ant
} // namespace ce
} // namespace model
} // namespace vexo

#endif // VEXOMODEL_MODEL_COMMAND_COMMAND_H
