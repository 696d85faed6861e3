/*
 * Keeps a repository's connections to running sessions and drives its sub-repositories from one
 * polling thread. Connectors enter a pending list, move to the live map once their session answers
 * a name, and return to pending when they stop answering. After sorting the connections, a round
 * lets the sub-repositories Run and then UpdateModel, either through the status callback or inside
 * a command transaction. Model lookups and links are passed on to the sub-repositories, by the
 * first path element or by Support. One recursive mutex guards the connection lists and the
 * session name, and a second one guards the stop flag that ends the pause between rounds.
 */
#include <vexomodelremoteconnect/modelremote_repository.h>

#include <vexo_dava/exceptions.h>

#include "first_path_element.h"

#include <vexo_util/core/result_to_string.h>
#include <vexo_util/std/log.h>

#include <json/value.h>

#include <chrono>
#include <exception>
#include <string>

namespace vexo
{
namespace model
{
namespace remote
{

namespace
{

// Counted from the end of a round, not its start: after a round of 200 ms the next one begins
// about 700 ms after the first began.
constexpr std::chrono::milliseconds g_oPause(500);

// Two steps are needed because # does not expand its argument. With one step the log would show
// the text __LINE__ instead of the number, such as "(42)".
#define VEXO_REMOTE_STRINGIFY2(x) #x
#define VEXO_REMOTE_STRINGIFY(x) VEXO_REMOTE_STRINGIFY2(x)
#define VEXO_REMOTE_LOG(level, text)                                                               \
    vexo_util::log::add_entry(level, (text), __FILE__ "(" VEXO_REMOTE_STRINGIFY(__LINE__) ")")

std::string TextOf(const tResult& oResult)
{
    // The text is copied into the returned std::string before the temporary that owns the pointer
    // is destroyed.
    return vexo_util::to_string(oResult).GetPtr();
}

} // namespace

cModelRemoteRepository::cModelRemoteRepository(
    const std::shared_ptr<command::ICommandManager>& pCommandManager)
    : m_pCommandManager(pCommandManager)
{
}

cModelRemoteRepository::~cModelRemoteRepository()
{
    // The polling thread works on this object, so it must be joined before the members go.
    // Destroying a std::thread that is still joinable would also end the process.
    Stop();
}

tResult cModelRemoteRepository::Start()
{
    if (m_oUpdateThread.joinable())
    {
        return tResult(ERR_RESOURCE_IN_USE, "The polling thread runs already", __LINE__, __FILE__,
                       "Start");
    }
    m_oUpdateThread = std::thread([this]() { Poll(); });
    return ERR_NOERROR;
}

// Sets the flag, wakes the pause and waits for the current round to end. Call it neither from the
// polling thread, which includes the status callbacks made there, nor while holding the repository
// mutex: the thread cannot join itself, and a round waiting for that mutex would never finish. A
// call without a started thread succeeds.
tResult cModelRemoteRepository::Stop()
{
    {
        // The flag changes under the mutex of the pause, so the wake-up cannot fall between the
        // waiting thread's check of the flag and its going to sleep.
        std::lock_guard<std::mutex> oLock(m_muxPause);
        m_bRunning = false;
    }
    m_cvPause.notify_all();
    if (m_oUpdateThread.joinable())
    {
        m_oUpdateThread.join();
    }
    return ERR_NOERROR;
}

tVoid cModelRemoteRepository::SetSessionObjectMapper(
    const std::shared_ptr<cModelSessionObjectMapper>& pMapper)
{
    m_pSessionObjectMapper = pMapper;
}

std::shared_ptr<cModelSessionObjectMapper> cModelRemoteRepository::GetSessionObjectMapper()
{
    return m_pSessionObjectMapper;
}

tVoid cModelRemoteRepository::AddRemoteConnection(
    const std::shared_ptr<cModelRemoteConnector>& pConnector)
{
    std::lock_guard<std::recursive_mutex> oLock(m_muxRepository);
    m_vecPendingConnections.push_back(pConnector);
}

// The connector is queued even when connecting throws, so polling asks it for its session name in
// each later round. Connecting happens before the repository mutex is taken and does not hold up
// other callers.
tVoid cModelRemoteRepository::AddRemoteConnection(const std::string& strUrl)
{
    const auto pConnector = std::make_shared<cModelRemoteConnector>();
    try
    {
        pConnector->Connect(strUrl, false);
    }
    catch (const tResult&)
    {
    }
    catch (const std::exception&)
    {
    }
    AddRemoteConnection(pConnector);
}

tVoid cModelRemoteRepository::RemoveRemoteConnection(const std::string& strUrl)
{
    std::lock_guard<std::recursive_mutex> oLock(m_muxRepository);
    for (auto it = m_vecPendingConnections.begin(); it != m_vecPendingConnections.end();)
    {
        std::string strPending;
        try
        {
            strPending = *it ? (*it)->GetRemoteUrl() : std::string();
        }
        catch (const tResult&)
        {
            // never connected: it has no URL
        }
        // Entries that are null or have no URL stay, so an empty strUrl removes nothing. The erase
        // yields the next valid position, which is why the loop header does not advance.
        it = *it && !strPending.empty() && strPending == strUrl ? m_vecPendingConnections.erase(it)
                                                                : it + 1;
    }
}

tVoid cModelRemoteRepository::SetRemoteStatusCallback(const std::shared_ptr<IRemoteStatus>& pStatus)
{
    m_pRemoteStatus = pStatus;
}

std::shared_ptr<cModelRemoteConnector>
cModelRemoteRepository::GetRemoteConnection(const std::string& strSessionName)
{
    std::lock_guard<std::recursive_mutex> oLock(m_muxRepository);
    // An empty name stands for the session set with SetSessionName. The search uses find, so
    // asking for an unknown session adds no entry to the map.
    const std::string strName = strSessionName.empty() ? m_strSessionName : strSessionName;
    const auto it = m_mapRemoteConnections.find(strName);
    return it != m_mapRemoteConnections.end() ? it->second : nullptr;
}

std::map<std::string, std::shared_ptr<cModelRemoteConnector>>
cModelRemoteRepository::GetRemoteConnections()
{
    std::lock_guard<std::recursive_mutex> oLock(m_muxRepository);
    return m_mapRemoteConnections;
}

tVoid cModelRemoteRepository::SetSessionName(const std::string& strSessionName)
{
    std::lock_guard<std::recursive_mutex> oLock(m_muxRepository);
    m_strSessionName = strSessionName;
}

std::string cModelRemoteRepository::GetSessionName()
{
    std::lock_guard<std::recursive_mutex> oLock(m_muxRepository);
    return m_strSessionName;
}

tResult cModelRemoteRepository::AddSubRepository(const std::shared_ptr<ISubRepository>& pSubRepository)
{
    std::lock_guard<std::recursive_mutex> oLock(m_muxRepository);
    try
    {
        if (!pSubRepository)
        {
            return tResult(ERR_POINTER, "No sub-repository given", __LINE__, __FILE__,
                           "AddSubRepository");
        }
        // The repository must already be owned by a shared_ptr for shared_from_this to work. The
        // sub-repository is stored only after Init succeeds, so polling does not meet one whose
        // Init failed.
        const tResult oInit = pSubRepository->Init(std::static_pointer_cast<cModelRemoteRepository>(
            std::dynamic_pointer_cast<cModelRemoteRepository>(shared_from_this())));
        if (oInit.IsFailed())
        {
            return dava::kiwi::detail::annotate_result(oInit, __FILE__, __LINE__, __func__, "");
        }
        // The name is also the first path element by which FindObject reaches the sub-repository.
        // A second one with the same name replaces the first.
        m_mapSubRepositories[pSubRepository->GetName()] = pSubRepository;
    }
    catch (...)
    {
        return dava::kiwi::detail::current_exception_to_result(__FILE__, __LINE__, __func__);
    }
    return ERR_NOERROR;
}

// The repository's own models win over the sub-repositories. For
// "remote_property_view/remote_property_sets/a_b" without an own match, strFirst becomes
// "remote_property_view" and that sub-repository receives the rest, "remote_property_sets/a_b".
tResult cModelRemoteRepository::FindObject(const ant::cModelPath& oPath, std::shared_ptr<IModel>& pModel)
{
    std::shared_ptr<IModel> pOwn;
    const tResult oOwn = cRemoteModelRepository::FindObject(oPath, pOwn);
    if (oOwn.IsOk() && pOwn)
    {
        pModel = pOwn;
        return ERR_NOERROR;
    }
    ant::cModelPath oRest;
    std::string strFirst;
    const tResult oElement = detail::TakeFirstPathElement(oPath, oRest, strFirst);
    if (oElement.IsFailed())
    {
        return oElement;
    }
    const auto it = m_mapSubRepositories.find(strFirst);
    if (it == m_mapSubRepositories.end())
    {
        const std::string strText = "Couldn't find Model " + oPath.ToString();
        return tResult(ERR_NOT_FOUND, strText.c_str(), __LINE__, __FILE__, "FindObject");
    }
    return it->second->FindObject(oRest, pModel);
}

// The map is walked in the order of the names, so when several sub-repositories support a model,
// the one whose name sorts first gets it.
std::shared_ptr<cModelRemoteRepository::ISubRepository>
cModelRemoteRepository::SupportingSubRepository(const std::shared_ptr<IModel>& pModel)
{
    for (const auto& oEntry : m_mapSubRepositories)
    {
        if (oEntry.second->Support(pModel))
        {
            return oEntry.second;
        }
    }
    return nullptr;
}

tBool cModelRemoteRepository::Support(const std::shared_ptr<IModel>& pModel)
{
    return SupportingSubRepository(pModel) != nullptr;
}

tResult cModelRemoteRepository::Link(const std::shared_ptr<IModel>& pModel)
{
    const std::shared_ptr<ISubRepository> pSub = SupportingSubRepository(pModel);
    // A model that no sub-repository supports is not an error.
    return pSub ? pSub->Link(pModel) : tResult(ERR_NOERROR);
}

tResult cModelRemoteRepository::Unlink(const std::shared_ptr<IModel>& pModel)
{
    const std::shared_ptr<ISubRepository> pSub = SupportingSubRepository(pModel);
    return pSub ? pSub->Unlink(pModel) : tResult(ERR_NOERROR);
}

tVoid cModelRemoteRepository::Poll()
{
    const auto pOptions = std::make_shared<cCommandOptionsModel>();
    pOptions->SetSuppressvalidation(true);
    pOptions->SetSuppressreferencegeneration(true);
    while (m_bRunning)
    {
        // An exception leaving a thread function ends the process, so failures of a round are
        // caught here and the next round still takes place. Json::Exception derives from
        // std::exception and has to be caught before it.
        try
        {
            PollOnce(pOptions);
        }
        catch (const Json::Exception&)
        {
            // the poll ends; the pause below keeps the loop from spinning
        }
        catch (const std::exception& oError)
        {
            VEXO_REMOTE_LOG(vexo_util::log::Error, oError.what());
        }
        catch (const tResult& oResult)
        {
            VEXO_REMOTE_LOG(vexo_util::log::Error, TextOf(oResult).c_str());
        }
        std::unique_lock<std::mutex> oLock(m_muxPause);
        m_cvPause.wait_for(oLock, g_oPause, [this]() { return !m_bRunning; });
    }
}

tVoid cModelRemoteRepository::PollOnce(const std::shared_ptr<ICommandOptionsModel>& pOptions)
{
    // the name table, only while no one else edits
    if (m_pSessionObjectMapper)
    {
        std::lock_guard<std::recursive_mutex> oLock(m_muxRepository);
        const std::shared_ptr<command::ICommandManager> pManager = m_pCommandManager.lock();
        // Without a transaction the name table stays as it is until a later round. The transaction
        // object lives until the end of this block and so spans the update.
        const auto pTransaction =
            pManager ? pManager->BeginTransaction(pOptions, true, true, true) : nullptr;
        if (pTransaction)
        {
            m_pSessionObjectMapper->UpdateModelMap();
        }
    }

    // pending connections whose session answers a name become live
    {
        std::lock_guard<std::recursive_mutex> oLock(m_muxRepository);
        for (auto it = m_vecPendingConnections.begin(); it != m_vecPendingConnections.end();)
        {
            std::string strName;
            try
            {
                strName = *it ? (*it)->GetRemoteSessionName() : std::string();
            }
            catch (...)
            {
                strName.clear();
            }
            if (strName.empty())
            {
                ++it;
                continue;
            }
            // Holds the connector on its own, since the erase below destroys the list entry.
            const std::shared_ptr<cModelRemoteConnector> pConnector = *it;
            m_mapRemoteConnections[strName] = pConnector;
            if (m_pRemoteStatus)
            {
                m_pRemoteStatus->OnConnected(strName, pConnector);
            }
            it = m_vecPendingConnections.erase(it);
        }
    }

    // live connections that no longer answer go back to pending
    {
        std::lock_guard<std::recursive_mutex> oLock(m_muxRepository);
        // This runs after the pending list was handled, so a connector dropped here is asked for
        // its name again in the next round at the earliest. The callback comes before the erase
        // because it is given the entry's key and connector.
        for (auto it = m_mapRemoteConnections.begin(); it != m_mapRemoteConnections.end();)
        {
            if (it->second && it->second->IsConnected())
            {
                ++it;
                continue;
            }
            if (m_pRemoteStatus)
            {
                m_pRemoteStatus->OnDisconnected(it->first, it->second);
            }
            if (it->second)
            {
                m_vecPendingConnections.push_back(it->second);
            }
            it = m_mapRemoteConnections.erase(it);
        }
    }

    for (const auto& oEntry : m_mapSubRepositories)
    {
        // Taken anew for each sub-repository, which lets other threads in between two runs. The
        // mutex is recursive, so Run may call the repository's locking methods on this thread.
        std::lock_guard<std::recursive_mutex> oLock(m_muxRepository);
        try
        {
            oEntry.second->Run();
        }
        catch (const Json::Exception&)
        {
            // Ends the whole round: the remaining sub-repositories do not run and no model is
            // updated. Other failures caught here are logged and the next sub-repository runs.
            throw;
        }
        catch (const std::exception& oError)
        {
            VEXO_REMOTE_LOG(vexo_util::log::Error, oError.what());
        }
        catch (const tResult& oResult)
        {
            VEXO_REMOTE_LOG(oResult.IsOk() ? vexo_util::log::Info : vexo_util::log::Error,
                            TextOf(oResult).c_str());
        }
    }

    if (m_pRemoteStatus)
    {
        // The function given to the callback holds its own copy of the map, so it keeps the
        // sub-repositories alive and does not depend on the member if it is called later.
        const std::map<std::string, std::shared_ptr<ISubRepository>> mapSubs = m_mapSubRepositories;
        std::lock_guard<std::recursive_mutex> oLock(m_muxRepository);
        m_pRemoteStatus->RequestModelUpdate(
            [mapSubs](std::vector<std::shared_ptr<IModel>>& vecChanged)
            {
                for (const auto& oEntry : mapSubs)
                {
                    try
                    {
                        oEntry.second->UpdateModel(vecChanged);
                    }
                    catch (const std::exception& oError)
                    {
                        VEXO_REMOTE_LOG(vexo_util::log::Warning, oError.what());
                    }
                }
            });
        // With a callback set, updating the models is left to it, and no transaction is begun
        // here.
        return;
    }
    const std::shared_ptr<command::ICommandManager> pManager = m_pCommandManager.lock();
    const auto pTransaction =
        pManager ? pManager->BeginTransaction(pOptions, true, true, true) : nullptr;
    if (!pTransaction)
    {
        // What Run collected is not written in this round; the next round tries again.
        return;
    }
    for (const auto& oEntry : m_mapSubRepositories)
    {
        std::lock_guard<std::recursive_mutex> oLock(m_muxRepository);
        std::vector<std::shared_ptr<IModel>> vecChanged;
        const tResult oResult = oEntry.second->UpdateModel(vecChanged);
        // A returned failure is logged and the next sub-repository is still updated, whereas an
        // exception leaves the loop and is handled in Poll.
        if (oResult.IsFailed())
        {
            const std::string strText = "Unable to update model: " + TextOf(oResult);
            VEXO_REMOTE_LOG(vexo_util::log::Error, strText.c_str());
        }
    }
}

} // namespace remote
} // namespace model
} // namespace vexo
