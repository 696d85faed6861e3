// cProjectViewSubRepository: shows for each session file of a project
// whether a session of that name runs, at which address and in which run
// level. Link gives every project file entry of a list "session_files" the
// session remote connection element of its name in the repository's
// remote-connection model; Run collects name, address and run level of
// every connection the repository holds, and UpdateModel writes them into
// the elements, marking those without a connection not connected.
//
//   pRepository->AddSubRepository(std::make_shared<cProjectViewSubRepository>());
//
// The map is guarded: Run and UpdateModel come from the repository's
// polling thread (or its status callback), Link from the front end's.
#ifndef VEXOMODELREMOTECONNECT_PROJECTVIEW_PROJECTVIEW_SUBREPOSITORY_H
#define VEXOMODELREMOTECONNECT_PROJECTVIEW_PROJECTVIEW_SUBREPOSITORY_H

#include <vexomodelremoteconnect/modelremote_repository.h>
#include <vexomodelremoteconnect/projectview/project_file_model_intf.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace vexo
{
namespace model
{
namespace remote
{

class cProjectViewSubRepository : public virtual cModelRemoteRepository::ISubRepository
{
public:
    struct SessionConnection
    {
        /// The connection's session name; empty marks an entry to drop.
        std::string m_strName;
        std::string m_strUrl;
        /// The run level as decimal text.
        std::string m_strStatus;
    };

    cProjectViewSubRepository();
    ~cProjectViewSubRepository() override;

    tResult Init(const std::weak_ptr<cModelRemoteRepository>& pModelRemoteRepository) override;
    /// "remote_project_view".
    std::string GetName() override;
    /// The repository's own lookup while it lives.
    tResult FindObject(const ant::cModelPath& oObjectPath,
                       std::shared_ptr<IModel>& pResultObject) override;
    /// Project file entries.
    tBool Support(const std::shared_ptr<IModel>& pModel) override;
    /// Create for an entry in a list "session_files".
    tResult Link(const std::shared_ptr<IModel>& pReferenceModel) override;
    tResult Unlink(const std::shared_ptr<IModel>& pReferenceModel) override;
    /// Collects the repository's connections; a connector that fails is skipped.
    tResult Run() override;
    /// Writes the collected values into the connection elements and appends
    /// those it changed.
    tResult UpdateModel(std::vector<std::shared_ptr<IModel>>& vecChanged) override;

    /// Finds or makes the connection element of the entry's name and hands
    /// it to the entry; the failure of making it.
    tResult Create(const std::shared_ptr<IProjectFileModel>& pProjectFile);

    /// A copy of the collected values.
    std::vector<SessionConnection> GetSessionConnections();

private:
    std::weak_ptr<cModelRemoteRepository> m_pModelRemoteRepository;
    std::map<std::shared_ptr<cModelRemoteConnector>, SessionConnection> m_mapSessionConnection;
    std::recursive_mutex m_oUpdateMutex;
};

} // namespace remote
} // namespace model
} // namespace vexo

#endif // VEXOMODELREMOTECONNECT_PROJECTVIEW_PROJECTVIEW_SUBREPOSITORY_H
