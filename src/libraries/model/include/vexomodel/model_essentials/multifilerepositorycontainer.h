// cMultiFileRepositoryContainer makes many configuration files of one kind
// look like one repository: each file is loaded into a repository of its own,
// held in the order of addition; the container forwards the repository
// operations to them and announces an update of any file as its own
// EVENT_Updated, which carries the combined model.
//
// A concrete kind supplies CreateRepository, InitModel (merging one loaded
// file into the combined model), IsFileSupported, GetFileExtension, GetModel
// and GetUrl. Bulk filling:
//
//   oContainer.BlockEvents();
//   oContainer.AddDirectory(strDirectory);
//   oContainer.UnblockEvents();
//   oContainer.EmitUpdate();
#ifndef VEXOMODEL_MODEL_ESSENTIALS_MULTIFILEREPOSITORYCONTAINER_H
#define VEXOMODEL_MODEL_ESSENTIALS_MULTIFILEREPOSITORYCONTAINER_H

#include <vexomodel/model_essentials/eventsource.h>
#include <vexomodel/model_essentials/model_repository_intf.h>
#include <vexomodel/model_templates/delegate_event_sink.h>

#include <vexo_util/core/filename.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vexo
{
namespace model
{
namespace ant
{

class cMultiFileRepositoryContainer : public cEventSource, public virtual IModelRepository
{
public:
    typedef std::function<tResult(std::shared_ptr<IModel>)> tModelCallback;

    /// One held file: its repository and the sink that forwards its updates.
    class cRepoContainer
    {
    public:
        cRepoContainer(cMultiFileRepositoryContainer* pOwner, const std::shared_ptr<IModelRepository>& pRepository);
        cRepoContainer(const cRepoContainer&) = delete;
        cRepoContainer& operator=(const cRepoContainer&) = delete;

        const std::shared_ptr<IModelRepository>& GetRepository() const;

    private:
        std::shared_ptr<IModelRepository> m_pRepository;
        // Declared last: it unregisters before the repository goes.
        cDelegateEventSink<IModelRepositoryEvent> m_oUpdateSink;
    };

    cMultiFileRepositoryContainer();
    virtual ~cMultiFileRepositoryContainer();

    /// A new, empty repository for one file of this kind.
    virtual std::shared_ptr<IModelRepository> CreateRepository() = 0;
    /// Merges the model just loaded from one file into the combined model.
    virtual tResult InitModel(const std::shared_ptr<IModel>& pModel,
                              const std::shared_ptr<IModelRepository>& pRepository) = 0;
    virtual tBool IsFileSupported(const vexo_util::cFilename& strFile) = 0;
    /// Without the dot; AddDirectory searches for it.
    virtual std::string GetFileExtension() = 0;

    /**
     * Loads one file (mismatching versions with a warning) into a new held
     * repository and announces the update. A failure holds nothing new.
     * @retval ERR_EMPTY          "No file specified"
     * @retval ERR_FILE_NOT_FOUND the file does not exist
     * @retval ERR_NOT_SUPPORTED  the kind does not accept the file
     */
    tResult AddFile(const vexo_util::cFilename& strFile);
    /// Adds every file with the kind's extension of one directory, in sorted
    /// order; a missing directory adds nothing. The first failure is
    /// returned; the files added before it stay.
    tResult AddDirectory(const std::string& strDirectory);
    /// Calls @p fnCallback with the model of every held file; its results
    /// are not looked at.
    tResult ForEachModel(const tModelCallback& fnCallback);
    /// Fires EVENT_Updated with the combined model unless events are blocked.
    tResult EmitUpdate();
    tResult BlockEvents();
    /// Sends nothing by itself.
    tResult UnblockEvents();
    std::size_t CountRepository() const;

    /// Not supported: nothing is written.
    tResult Save(const std::string& strUrl) override;
    /// AddFile of @p strUrl.
    tResult Load(const std::string& strUrl, tBool bAcceptMismatch) override;
    /// Clears and drops every held file, then fires EVENT_Cleared (also while
    /// events are blocked).
    tResult Clear() override;
    /// Reloads every held file, then EmitUpdate.
    tResult Reload() override;
    /// The object of the last held file that has it; emptied when none has.
    tResult FindObject(const cModelPath& oPath, std::shared_ptr<IModel>& pModel) override;
    /// The matches of all held files, in file order.
    tResult FindObjectList(const cModelPath& oPath, std::vector<std::shared_ptr<IModel>>& vecModels) override;
    /// Fires EVENT_Updated also while events are blocked.
    tResult FireUpdate() override;
    /// Passed to the first held file. @retval ERR_NOT_SUPPORTED no file held
    tResult RegisterModel(std::shared_ptr<IModel> pModel) override;
    tResult UnregisterModel(IModel* pModel) override;

private:
    tVoid FireContainerEvent(tInt32 nCode);

    std::vector<std::shared_ptr<cRepoContainer>> m_vecRepositories;
    tBool m_bEventsBlocked;
};

} // namespace ant
} // namespace model
} // namespace vexo

#endif // VEXOMODEL_MODEL_ESSENTIALS_MULTIFILEREPOSITORYCONTAINER_H
