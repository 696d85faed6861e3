#include <vexomodelremoteconnect/projectview/projectview_subrepository.h>

#include <vexoxmlbinding/vexoxsdremote/model/remote_model.h>

#include <vexo_dava/exceptions.h>

#include <exception>

namespace vexo
{
namespace model
{
namespace remote
{

cProjectViewSubRepository::cProjectViewSubRepository() = default;

cProjectViewSubRepository::~cProjectViewSubRepository() = default;

tResult cProjectViewSubRepository::Init(const std::weak_ptr<cModelRemoteRepository>& pModelRemoteRepository)
{
    m_pModelRemoteRepository = pModelRemoteRepository;
    return ERR_NOERROR;
}

std::string cProjectViewSubRepository::GetName()
{
    return "remote_project_view";
}

tResult cProjectViewSubRepository::FindObject(const ant::cModelPath& oObjectPath,
                                              std::shared_ptr<IModel>& pResultObject)
{
    const std::shared_ptr<cModelRemoteRepository> pRepository = m_pModelRemoteRepository.lock();
    return pRepository ? pRepository->FindObject(oObjectPath, pResultObject) : tResult(ERR_NOERROR);
}

tBool cProjectViewSubRepository::Support(const std::shared_ptr<IModel>& pModel)
{
    return std::dynamic_pointer_cast<IProjectFileModel>(pModel) != nullptr;
}

tResult cProjectViewSubRepository::Link(const std::shared_ptr<IModel>& pReferenceModel)
{
    const auto pProjectFile = std::dynamic_pointer_cast<IProjectFileModel>(pReferenceModel);
    if (!pProjectFile)
    {
        return ERR_NOERROR;
    }
    try
    {
        IModel* pParent = pProjectFile->GetParent();
        if (pParent != nullptr && pParent->GetObjectName() == "session_files")
        {
            VEXO_DAVA_RETURN_IF_FAILED(Create(pProjectFile));
        }
    }
    catch (...)
    {
        return dava::kiwi::detail::current_exception_to_result(__FILE__, __LINE__, __func__);
    }
    return ERR_NOERROR;
}

tResult cProjectViewSubRepository::Unlink(const std::shared_ptr<IModel>&)
{
    return ERR_NOERROR;
}

tResult cProjectViewSubRepository::Create(const std::shared_ptr<IProjectFileModel>& pProjectFile)
{
    std::lock_guard<std::recursive_mutex> oLock(m_oUpdateMutex);
    const std::shared_ptr<cModelRemoteRepository> pRepository = m_pModelRemoteRepository.lock();
    if (!pRepository || !pProjectFile)
    {
        return ERR_NOERROR;
    }
    const auto pRemote = std::dynamic_pointer_cast<IRemoteModel>(pRepository->GetModel());
    const auto pConnections = pRemote ? pRemote->GetSessionRemoteConnections() : nullptr;
    if (!pConnections)
    {
        return ERR_NOERROR;
    }
    const std::string strName = pProjectFile->GetName();
    std::shared_ptr<ISessionRemoteConnectionModel> pElement;
    pConnections->ForEach(
        [&](std::shared_ptr<ISessionRemoteConnectionModel>& pConnection)
        {
            if (pConnection && pConnection->GetName() == strName)
            {
                pElement = pConnection;
            }
            return tResult(ERR_NOERROR);
        });
    if (!pElement)
    {
        const auto pCreated = pConnections->Create();
        pElement = pCreated ? pCreated->GetCreateObject() : nullptr;
        if (!pElement)
        {
            return tResult(ERR_FAILED, "Could not create a session remote connection", __LINE__, __FILE__,
                           "Create");
        }
        pElement->SetName(strName);
    }
    pProjectFile->SetRemoteConnection(pElement);
    return ERR_NOERROR;
}

tResult cProjectViewSubRepository::Run()
{
    {
        std::lock_guard<std::recursive_mutex> oLock(m_oUpdateMutex);
        for (auto& oEntry : m_mapSessionConnection)
        {
            oEntry.second.m_strName.clear();
        }
    }
    const std::shared_ptr<cModelRemoteRepository> pRepository = m_pModelRemoteRepository.lock();
    if (pRepository)
    {
        for (const auto& oConnection : pRepository->GetRemoteConnections())
        {
            if (!oConnection.second)
            {
                continue;
            }
            std::lock_guard<std::recursive_mutex> oLock(m_oUpdateMutex);
            SessionConnection& oEntry = m_mapSessionConnection[oConnection.second];
            try
            {
                oEntry.m_strName = oConnection.first;
                oEntry.m_strUrl = oConnection.second->GetRemoteUrl();
                oEntry.m_strStatus = std::to_string(oConnection.second->GetRemoteRunlevel());
            }
            catch (const std::exception&)
            {
                // the next connector follows
            }
            catch (const tResult&)
            {
            }
        }
    }
    std::lock_guard<std::recursive_mutex> oLock(m_oUpdateMutex);
    for (auto it = m_mapSessionConnection.begin(); it != m_mapSessionConnection.end();)
    {
        it = it->second.m_strName.empty() ? m_mapSessionConnection.erase(it) : std::next(it);
    }
    return ERR_NOERROR;
}

tResult cProjectViewSubRepository::UpdateModel(std::vector<std::shared_ptr<IModel>>& vecChanged)
{
    const std::shared_ptr<cModelRemoteRepository> pRepository = m_pModelRemoteRepository.lock();
    const auto pRemote = pRepository ? std::dynamic_pointer_cast<IRemoteModel>(pRepository->GetModel()) : nullptr;
    const auto pConnections = pRemote ? pRemote->GetSessionRemoteConnections() : nullptr;
    if (!pConnections)
    {
        return ERR_NOERROR;
    }
    pConnections->ForEach(
        [&](std::shared_ptr<ISessionRemoteConnectionModel>& pElement)
        {
            if (!pElement)
            {
                return tResult(ERR_NOERROR);
            }
            std::lock_guard<std::recursive_mutex> oLock(m_oUpdateMutex);
            const std::string strName = pElement->GetName();
            tBool bFound = false;
            for (const auto& oEntry : m_mapSessionConnection)
            {
                if (oEntry.second.m_strName != strName)
                {
                    continue;
                }
                bFound = true;
                tBool bChanged = false;
                if (!pElement->GetConnected())
                {
                    pElement->SetConnected(true);
                    bChanged = true;
                }
                if (pElement->GetStatus() != oEntry.second.m_strStatus)
                {
                    pElement->SetStatus(oEntry.second.m_strStatus);
                    bChanged = true;
                }
                if (pElement->GetUrl() != oEntry.second.m_strUrl)
                {
                    pElement->SetUrl(oEntry.second.m_strUrl);
                    bChanged = true;
                }
                if (bChanged)
                {
                    vecChanged.push_back(pElement);
                }
            }
            if (!bFound && pElement->GetConnected())
            {
                pElement->SetConnected(false);
                vecChanged.push_back(pElement);
            }
            return tResult(ERR_NOERROR);
        });
    return ERR_NOERROR;
}

std::vector<cProjectViewSubRepository::SessionConnection> cProjectViewSubRepository::GetSessionConnections()
{
    std::lock_guard<std::recursive_mutex> oLock(m_oUpdateMutex);
    std::vector<SessionConnection> vecEntries;
    for (const auto& oEntry : m_mapSessionConnection)
    {
        vecEntries.push_back(oEntry.second);
    }
    return vecEntries;
}

} // namespace remote
} // namespace model
} // namespace vexo
