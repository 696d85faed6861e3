/*
 * Presents several single-file repositories as one. AddFile creates a repository, loads and
 * initialises it and stores it with a sink that passes the repository's update events on to the
 * container's own listeners. Searches go through the stored repositories in the order they were
 * added, while registering a model goes to the first one. Updates can be blocked by a flag that
 * EmitUpdate consults.
 */
#include <vexomodel/model_essentials/multifilerepositorycontainer.h>

#include <vexomodel/model_essentials/basemodelrepository.h>

#include <vexo_util/core/filesystem.h>
#include <vexo_util/core/string_list.h>

#include "model_log.h"

namespace vexo
{
namespace model
{
namespace ant
{

// The sink's callback holds the owner as a raw pointer, so an entry must not outlive its
// container. The repository is passed to the sink as a weak pointer; m_pRepository is what keeps
// it alive.
cMultiFileRepositoryContainer::cRepoContainer::cRepoContainer(cMultiFileRepositoryContainer* pOwner,
                                                              const std::shared_ptr<IModelRepository>& pRepository)
    : m_pRepository(pRepository),
      m_oUpdateSink(std::weak_ptr<IEventSource>(std::static_pointer_cast<IEventSource>(pRepository)),
                    IModelRepositoryEvent::EVENT_Updated,
                    [pOwner](IModelRepositoryEvent*) { pOwner->EmitUpdate(); })
{
}

const std::shared_ptr<IModelRepository>& cMultiFileRepositoryContainer::cRepoContainer::GetRepository() const
{
    return m_pRepository;
}

cMultiFileRepositoryContainer::cMultiFileRepositoryContainer() : m_bEventsBlocked(false) {}

cMultiFileRepositoryContainer::~cMultiFileRepositoryContainer()
{
    // Drops the entries while the container is still whole, since their sinks call back into it.
    m_vecRepositories.clear();
}

// A file that fails a check, the load or the initialisation leaves the container as it was,
// because the new repository is stored only after all steps succeeded.
tResult cMultiFileRepositoryContainer::AddFile(const vexo_util::cFilename& strFile)
{
    // The application directory itself, an empty name and a name without extension all count as no
    // file given.
    if (strFile == vexo_util::cFileSystem::GetAppDirectory() || strFile.IsEmpty() || strFile.GetExtension().IsEmpty())
    {
        return VEXOMODEL_ERROR(ERR_EMPTY, "No file specified");
    }
    if (!vexo_util::cFileSystem::Exists(strFile))
    {
        const vexo_util::cString strMessage =
            vexo_util::cString::Format("The specifed file '%s' does not exist", strFile.GetPtr());
        return VEXOMODEL_ERROR(ERR_FILE_NOT_FOUND, strMessage.GetPtr());
    }
    if (!IsFileSupported(strFile))
    {
        const vexo_util::cString strMessage = vexo_util::cString::Format(
            "The file format of '%s' is not supported by this repository", strFile.GetPtr());
        return VEXOMODEL_ERROR(ERR_NOT_SUPPORTED, strMessage.GetPtr());
    }
    std::shared_ptr<IModelRepository> pRepository;
    try
    {
        pRepository = CreateRepository();
        if (!pRepository)
        {
            return VEXOMODEL_ERROR(ERR_POINTER, "No repository for the file");
        }
        const tResult oLoad = pRepository->Load(vexo_to_std_string(strFile), true);
        if (oLoad.IsFailed())
        {
            return VEXOMODEL_ANNOTATE(oLoad);
        }
        const tResult oInit = InitModel(pRepository->GetModel(), pRepository);
        if (oInit.IsFailed())
        {
            return VEXOMODEL_ANNOTATE(oInit);
        }
        // The sink is registered only now: what the file sent while loading
        // is not forwarded.
        m_vecRepositories.push_back(std::make_shared<cRepoContainer>(this, pRepository));
    }
    catch (...)
    {
        return VEXOMODEL_CURRENT_EXCEPTION();
    }
    // Sent after the entry is stored, so listeners already find the new file's model.
    EmitUpdate();
    return ERR_NOERROR;
}

// Stops at the first file that cannot be added; files added before it stay. Each added file sends
// its own update unless events are blocked.
tResult cMultiFileRepositoryContainer::AddDirectory(const std::string& strDirectory)
{
    const std::string strPattern = strDirectory + "/*." + GetFileExtension();
    vexo_util::cStringList lstFiles;
    // A search that fails is taken as a directory with nothing to add, not as an error.
    if (vexo_util::cFileSystem::FindFiles(strPattern.c_str(), lstFiles).IsFailed())
    {
        return ERR_NOERROR;
    }
    for (tSize nFile = 0; nFile < lstFiles.GetItemCount(); ++nFile)
    {
        const vexo_util::cFilename strFile = vexo_util::cFilename(lstFiles[nFile]).CreateAbsolutePath(".");
        const tResult oResult = AddFile(strFile);
        if (oResult.IsFailed())
        {
            return VEXOMODEL_ANNOTATE(oResult);
        }
    }
    return ERR_NOERROR;
}

// The loop runs over the live list, so the callback must not add or clear files.
tResult cMultiFileRepositoryContainer::ForEachModel(const tModelCallback& fnCallback)
{
    for (const std::shared_ptr<cRepoContainer>& pEntry : m_vecRepositories)
    {
        fnCallback(pEntry->GetRepository()->GetModel());
    }
    return ERR_NOERROR;
}

// A failure to deliver is logged and not returned, so callers cannot react to it.
tVoid cMultiFileRepositoryContainer::FireContainerEvent(tInt32 nCode)
{
    // The event lives on the stack and ends with this call; listeners must not keep a pointer to
    // it.
    cModelRepositoryEvent oEvent(nCode, GetModel());
    IModelRepositoryEvent* pEvent = &oEvent;
    if (FireEvent(pEvent).IsFailed())
    {
        VEXOMODEL_LOG(vexo_util::log::Error, nCode == IModelRepositoryEvent::EVENT_Cleared
                                                 ? "Error while sending cleared event of the container (EVENT_Cleared)"
                                                 : "Error while sending update event of the container (EVENT_Updated)");
    }
}

// Updates that arrive while events are blocked are dropped, not stored for later.
tResult cMultiFileRepositoryContainer::EmitUpdate()
{
    if (!m_bEventsBlocked)
    {
        FireContainerEvent(IModelRepositoryEvent::EVENT_Updated);
    }
    return ERR_NOERROR;
}

// A plain flag, not a counter: after two calls a single UnblockEvents lets updates through again.
tResult cMultiFileRepositoryContainer::BlockEvents()
{
    m_bEventsBlocked = true;
    return ERR_NOERROR;
}

tResult cMultiFileRepositoryContainer::UnblockEvents()
{
    m_bEventsBlocked = false;
    return ERR_NOERROR;
}

std::size_t cMultiFileRepositoryContainer::CountRepository() const
{
    return m_vecRepositories.size();
}

tResult cMultiFileRepositoryContainer::Save(const std::string& /*strUrl*/)
{
    return ERR_NOT_SUPPORTED;
}

// Adds to the files already held instead of replacing them: loading a and then b leaves both.
tResult cMultiFileRepositoryContainer::Load(const std::string& strUrl, tBool /*bAcceptMismatch*/)
{
    return AddFile(vexo_util::cFilename(strUrl.c_str()));
}

// The entries are still connected while their repositories are cleared, so updates sent then are
// forwarded unless blocked. The cleared event follows once the list is empty and is sent even when
// events are blocked.
tResult cMultiFileRepositoryContainer::Clear()
{
    for (const std::shared_ptr<cRepoContainer>& pEntry : m_vecRepositories)
    {
        pEntry->GetRepository()->Clear();
    }
    m_vecRepositories.clear();
    FireContainerEvent(IModelRepositoryEvent::EVENT_Cleared);
    return ERR_NOERROR;
}

tResult cMultiFileRepositoryContainer::Reload()
{
    // A copy: listeners of the forwarded updates may change the held files.
    const std::vector<std::shared_ptr<cRepoContainer>> vecRepositories = m_vecRepositories;
    for (const std::shared_ptr<cRepoContainer>& pEntry : vecRepositories)
    {
        // A repository that fails to reload does not stop the others, and the final update is sent
        // regardless.
        pEntry->GetRepository()->Reload();
    }
    EmitUpdate();
    return ERR_NOERROR;
}

// Without files pModel is left untouched; with files but no hit it is set to null. Both return
// success, so callers have to test the pointer.
tResult cMultiFileRepositoryContainer::FindObject(const cModelPath& oPath, std::shared_ptr<IModel>& pModel)
{
    if (m_vecRepositories.empty())
    {
        return ERR_NOERROR;
    }
    std::shared_ptr<IModel> pAnswer;
    for (const std::shared_ptr<cRepoContainer>& pEntry : m_vecRepositories)
    {
        std::shared_ptr<IModel> pFound;
        if (pEntry->GetRepository()->FindObject(oPath, pFound).IsOk() && pFound)
        {
            // The loop goes on after a hit, so when several files hold the path, the one added
            // last wins.
            pAnswer = pFound;
        }
    }
    pModel = pAnswer;
    return ERR_NOERROR;
}

// Collects the hits of all files in one list, in the order the files were added; a failing
// repository does not end the search.
tResult cMultiFileRepositoryContainer::FindObjectList(const cModelPath& oPath,
                                                     std::vector<std::shared_ptr<IModel>>& vecModels)
{
    for (const std::shared_ptr<cRepoContainer>& pEntry : m_vecRepositories)
    {
        pEntry->GetRepository()->FindObjectList(oPath, vecModels);
    }
    return ERR_NOERROR;
}

// Sends the update directly and so, unlike EmitUpdate, also while events are blocked.
tResult cMultiFileRepositoryContainer::FireUpdate()
{
    FireContainerEvent(IModelRepositoryEvent::EVENT_Updated);
    return ERR_NOERROR;
}

// The model goes to the repository of the first file held, so at least one file has to be added
// before.
tResult cMultiFileRepositoryContainer::RegisterModel(std::shared_ptr<IModel> pModel)
{
    if (m_vecRepositories.empty())
    {
        return ERR_NOT_SUPPORTED;
    }
    return m_vecRepositories.front()->GetRepository()->RegisterModel(pModel);
}

// Uses the first repository like RegisterModel, so both calls have to happen while the same file
// is in front.
tResult cMultiFileRepositoryContainer::UnregisterModel(IModel* pModel)
{
    if (m_vecRepositories.empty())
    {
        return ERR_NOT_SUPPORTED;
    }
    return m_vecRepositories.front()->GetRepository()->UnregisterModel(pModel);
}

} // namespace ant
} // namespace model
} // namespace vexo
