// cModelRemoteRepository: keeps an editing front end's configuration model
// in step with running systems. It holds connections (connectors), sorted
// into live ones, known by their remote session's name, and pending ones,
// and every 500 ms lets its sub-repositories fetch remote data (Run) and
// put it into models (UpdateModel). Models below it are found by model path
// (the first element names the sub-repository); as a reference creator it
// lets its sub-repositories attach their models to others.
//
//   auto pRepository = std::make_shared<cModelRemoteRepository>(pCommandManager);
//   pRepository->SetSessionObjectMapper(pMapper);
//   pRepository->AddSubRepository(std::make_shared<cRemoteSampleTraceSubRepository>());
//   pRepository->AddRemoteConnection("http://127.0.0.1:8000");
//   pRepository->Start();
//
// It must be owned by a shared pointer. The mapper, the status callback and
// the sub-repositories are set before Start; Stop (also the destructor)
// returns within one pause plus the current poll.
#ifndef VEXOMODELREMOTECONNECT_MODELREMOTE_REPOSITORY_H
#define VEXOMODELREMOTECONNECT_MODELREMOTE_REPOSITORY_H

#include <vexomodelremoteconnect/modelremoteconnection.h>
#include <vexomodelremoteconnect/modelsessionobjectmapper.h>

#include <vexomodel/model_command/commandmanager.h>
#include <vexomodel/model_essentials/referencemanager.h>
#include <vexoxmlbinding/vexoxsdremote/model/modelrepository_remote_model.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vexo
{
namespace model
{
namespace remote
{

class cModelRemoteRepository : public cRemoteModelRepository, public ant::IReferenceCreator
{
public:
    class ISubRepository
    {
    public:
        virtual ~ISubRepository() = default;
        /// Called once when the sub-repository is added.
        virtual tResult Init(const std::weak_ptr<cModelRemoteRepository>& pRepository) = 0;
        /// The name it is kept under and model paths reach it by.
        virtual std::string GetName() = 0;
        /// The model of the rest of a model path.
        virtual tResult FindObject(const ant::cModelPath& oPath, std::shared_ptr<IModel>& pModel) = 0;
        virtual tBool Support(const std::shared_ptr<IModel>& pModel) = 0;
        virtual tResult Link(const std::shared_ptr<IModel>& pModel) = 0;
        virtual tResult Unlink(const std::shared_ptr<IModel>& pModel) = 0;
        /// Fetches remote data; on the polling thread.
        virtual tResult Run() = 0;
        /// Puts the fetched data into its models and appends those it changed.
        virtual tResult UpdateModel(std::vector<std::shared_ptr<IModel>>& vecChanged) = 0;
    };

    /// A front end's status callback.
    class IRemoteStatus
    {
    public:
        virtual ~IRemoteStatus() = default;
        virtual tVoid OnConnected(const std::string& strSessionName,
                                  const std::shared_ptr<cModelRemoteConnector>& pConnector) = 0;
        virtual tVoid OnDisconnected(const std::string& strSessionName,
                                     const std::shared_ptr<cModelRemoteConnector>& pConnector) = 0;
        /// The front end runs @p fnUpdate when and where it chooses.
        virtual tVoid RequestModelUpdate(
            const std::function<tVoid(std::vector<std::shared_ptr<IModel>>&)>& fnUpdate) = 0;
    };

    explicit cModelRemoteRepository(const std::shared_ptr<command::ICommandManager>& pCommandManager);
    ~cModelRemoteRepository() override;

    /// @retval ERR_RESOURCE_IN_USE "The polling thread runs already"
    tResult Start();
    /// Ends polling for good and joins the thread.
    tResult Stop();

    tVoid SetSessionObjectMapper(const std::shared_ptr<cModelSessionObjectMapper>& pMapper);
    std::shared_ptr<cModelSessionObjectMapper> GetSessionObjectMapper();
    tVoid AddRemoteConnection(const std::shared_ptr<cModelRemoteConnector>& pConnector);
    /// A connector for @p strUrl, connected without a check, added pending.
    tVoid AddRemoteConnection(const std::string& strUrl);
    /// Removes the pending connectors of @p strUrl; live ones stay.
    tVoid RemoveRemoteConnection(const std::string& strUrl);
    tVoid SetRemoteStatusCallback(const std::shared_ptr<IRemoteStatus>& pStatus);
    /// The live connection of @p strSessionName (empty: the session name set).
    std::shared_ptr<cModelRemoteConnector> GetRemoteConnection(const std::string& strSessionName);
    std::map<std::string, std::shared_ptr<cModelRemoteConnector>> GetRemoteConnections();
    tVoid SetSessionName(const std::string& strSessionName);
    std::string GetSessionName();
    /// Init's failure (with this position) or exception as a result; not kept then.
    tResult AddSubRepository(const std::shared_ptr<ISubRepository>& pSubRepository);

    /**
     * The remote-connection file's models, else the sub-repository named by
     * the path's first element with the rest.
     * @retval ERR_END_OF_FILE "Object path is empty"
     * @retval ERR_NOT_FOUND "Couldn't find Model <path>"
     */
    tResult FindObject(const ant::cModelPath& oPath, std::shared_ptr<IModel>& pModel) override;

    tBool Support(const std::shared_ptr<IModel>& pModel) override;
    tResult Link(const std::shared_ptr<IModel>& pModel) override;
    tResult Unlink(const std::shared_ptr<IModel>& pModel) override;

private:
    tVoid Poll();
    tVoid PollOnce(const std::shared_ptr<ICommandOptionsModel>& pOptions);
    std::shared_ptr<ISubRepository> SupportingSubRepository(const std::shared_ptr<IModel>& pModel);

    std::thread m_oUpdateThread;
    std::atomic<bool> m_bRunning{true};
    std::weak_ptr<command::ICommandManager> m_pCommandManager;
    std::string m_strSessionName;
    std::shared_ptr<cModelSessionObjectMapper> m_pSessionObjectMapper;
    std::map<std::string, std::shared_ptr<ISubRepository>> m_mapSubRepositories;
    std::shared_ptr<IRemoteStatus> m_pRemoteStatus;
    std::vector<std::shared_ptr<cModelRemoteConnector>> m_vecPendingConnections;
    std::map<std::string, std::shared_ptr<cModelRemoteConnector>> m_mapRemoteConnections;
    std::recursive_mutex m_muxRepository;
    /// Wakes the pause when polling ends.
    std::mutex m_muxPause;
    std::condition_variable m_cvPause;
};

} // namespace remote
} // namespace model
} // namespace vexo

#endif // VEXOMODELREMOTECONNECT_MODELREMOTE_REPOSITORY_H
