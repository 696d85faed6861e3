/*
 * Provides the common base of commands, which name their target by repository and path instead of
 * holding the object. The target is looked up anew on each access, so a command can be replayed
 * after the models have been rebuilt. First execution and replay share one route, because Execute
 * simply calls Redo. The file also holds the base step of a command made of several others and the
 * unlink command, which needs a reference manager before it can run.
 */
#include <vexomodel/model_command/command.h>

#include <vexomodel/model_command/commandmanager.h>
#include <vexomodel/model_essentials/modelutil.h>
#include <vexomodel/model_essentials/referencemanager.h>

#include "../model_essentials/model_log.h"

#include <cstdint>

namespace vexo
{
namespace model
{
namespace command
{

namespace
{

/// The element's path, or the refusal of an element without repository.
ant::cModelPath ConnectedPath(IModel& oModel)
{
    // A path is of use only together with a repository to search, so an unconnected model is
    // refused while the command is being constructed.
    if (!oModel.GetRepository().lock())
    {
        throw VEXOMODEL_ERROR(ERR_INVALID_STATE, "Model not connected to repository");
    }
    return ant::cModelUtil::GetObjectPath(oModel);
}

// Checks the pointer before it is dereferenced in the delegating constructor, where no statement
// could run first.
IModel& Referenced(const std::shared_ptr<IModel>& pModel)
{
    if (!pModel)
    {
        throw VEXOMODEL_ERROR(ERR_POINTER, "Model is empty");
    }
    return *pModel;
}

} // namespace

cModelCommand::cModelCommand() : ant::cBaseModel(nullptr, std::weak_ptr<IModelRepository>()) {}

// The base class gets no parent and no repository; the target's repository is kept in a separate
// member. It is a weak pointer, so a command waiting in the history does not keep a repository
// alive.
cModelCommand::cModelCommand(const std::weak_ptr<IModelRepository>& pRepository, const ant::cModelPath& oObjectPath)
    : ant::cBaseModel(nullptr, std::weak_ptr<IModelRepository>()), m_oObjectPath(oObjectPath),
      m_pRepository(pRepository)
{
}

cModelCommand::cModelCommand(IModel& oModel)
    : ant::cBaseModel(nullptr, std::weak_ptr<IModelRepository>()), m_oObjectPath(ConnectedPath(oModel)),
      m_pRepository(oModel.GetRepository())
{
}

cModelCommand::cModelCommand(const std::shared_ptr<IModel>& pModel) : cModelCommand(Referenced(pModel)) {}

cModelCommand::~cModelCommand() = default;

const ant::cModelPath& cModelCommand::GetObjectPath() const
{
    return m_oObjectPath;
}

std::weak_ptr<IModelRepository> cModelCommand::GetModelRepository() const
{
    return m_pRepository;
}

tVoid cModelCommand::SetModelRepository(const std::weak_ptr<IModelRepository>& pRepository)
{
    m_pRepository = pRepository;
}

std::shared_ptr<IModel> cModelCommand::GetObject()
{
    return GetObject(m_oObjectPath);
}

// Returns null when the repository is gone or the search leaves pFound unset, so derived commands
// must test the result.
std::shared_ptr<IModel> cModelCommand::GetObject(const ant::cModelPath& oPath)
{
    const std::shared_ptr<IModelRepository> pRepository = m_pRepository.lock();
    std::shared_ptr<IModel> pFound;
    if (pRepository)
    {
        pRepository->FindObject(oPath, pFound);
    }
    return pFound;
}

tResult cModelCommand::Execute()
{
    return Redo();
}

std::string cModelCommand::GetObjectName()
{
    return GetName();
}

tVoid* cModelCommand::GetData()
{
    // All bits set: a value that is not null yet points to no object. It may be compared but must
    // not be dereferenced.
    return reinterpret_cast<tVoid*>(~std::uintptr_t(0));
}

tVoid cModelCommand::SetData(tVoid* /*pData*/) {}

std::string cModelCommand::GetCommandDomain()
{
    return m_strCommandDomain;
}

tVoid cModelCommand::SetCommandDomain(const std::string& strDomain)
{
    m_strCommandDomain = strDomain;
    EmitChanges();
}

tResult cMultiModelCommand::CreateCommandsAndExecute(IModelTransaction& oTransaction)
{
    oTransaction.Execute(std::dynamic_pointer_cast<ICommand>(GetThis()));
    return ERR_NOERROR;
}

} // namespace command

namespace ce
{
namespace ant
{

tVoid cUnlinkCommand::SetReferenceManager(const std::shared_ptr<model::ant::cReferenceManager>& pReferenceManager)
{
    m_pReferenceManager = pReferenceManager;
}

tResult cUnlinkCommand::RegenerateAllLinks()
{
    // SetReferenceManager has to be called first; otherwise the command reports
    // ERR_NOT_INITIALIZED.
    if (!m_pReferenceManager)
    {
        return VEXOMODEL_ERROR(ERR_NOT_INITIALIZED, "No reference manager to unlink with");
    }
    return m_pReferenceManager->UnlinkAll();
}

} // namespace ant
} // namespace ce
} // namespace model
} // namespace vexo
