// A session with a property file whose set configures the filter F of the
// graph main, a remote repository with the remote property sub-repository
// against the loopback stand-in, and a bounded wait for its connection; for
// the tests, fuzz targets and benchmarks (no test framework needed).
#ifndef VEXOMODELREMOTECONNECT_TEST_REMOTE_PROPERTY_LOOPBACK_H
#define VEXOMODELREMOTECONNECT_TEST_REMOTE_PROPERTY_LOOPBACK_H

#include "remote_test_files.h"

#include <vexoremotesdk_testing/fake_remote_system.h>

#include <vexo_dava/exceptions.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace vexo
{
namespace model
{
namespace remote
{
namespace test
{

/// Records the connection of the session "demo".
class cConnectedLatch : public cModelRemoteRepository::IRemoteStatus
{
public:
    tVoid OnConnected(const std::string&, const std::shared_ptr<cModelRemoteConnector>&) override
    {
        Change(true);
    }
    // Clears the flag again, so a wait begun after a disconnect lasts until the next connection.
    tVoid OnDisconnected(const std::string&, const std::shared_ptr<cModelRemoteConnector>&) override
    {
        Change(false);
    }
    // Requests are dropped and their functions never run, so tests using this class see no model
    // changes made through such updates.
    tVoid RequestModelUpdate(
        const std::function<tVoid(std::vector<std::shared_ptr<IModel>>&)>&) override
    {
    }
    // Returns at once when the connection is already there, and false after 20 seconds without
    // one.
    bool WaitConnected()
    {
        std::unique_lock<std::mutex> oLock(m_oMutex);
        return m_cvChanged.wait_for(oLock, std::chrono::seconds(20), [this]() { return m_bConnected; });
    }

private:
    // The flag is changed under the mutex that the wait uses, so a change cannot slip in unnoticed
    // between a waiter's check and its sleep.
    tVoid Change(bool bConnected)
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        m_bConnected = bConnected;
        m_cvChanged.notify_all();
    }
    std::mutex m_oMutex;
    std::condition_variable m_cvChanged;
    bool m_bConnected = false;
};

/// The session, its property set on filter F, and a remote repository with
/// the remote property sub-repository (not yet connected); what failed is
/// in strFailure.
struct tPropertyLoopback
{
    // Failures are gathered as text instead of being thrown, so construction goes on after one of
    // them. Users should look at strFailure before relying on the members.
    explicit tPropertyLoopback(const std::string& strProperties,
                               std::chrono::seconds oLifetime = std::chrono::seconds(120))
        : oSession(DemoGraphs(), "default", "main"), oFake(oLifetime)
    {
        strFailure = oSession.strFailure;
        pProperties = std::make_shared<cPropertiesModelRepository>();
        Check(pProperties->Load(oSession.oDir.Write("a.vexoproperties", PropertyFile(strProperties)), false),
              "the property file");
        const auto pMain = oSession.GraphNamed("main");
        // Without the graph the filter stays null, and the steps below that need it are left out
        // or noted as failed.
        pFilter = pMain ? pMain->GetFilters()->Get(0) : nullptr;
        pSet = FirstSet(*pProperties);
        if (pSet && pFilter)
        {
            // Set and filter are tied in both directions, as a listing may start from either of
            // them.
            pSet->SetTargetModel(pFilter);
            pFilter->SetBaseProperties(pSet);
        }
        else
        {
            strFailure += "no filter F or no property set\n";
        }
        pRepository = std::make_shared<cModelRemoteRepository>(std::make_shared<command::cCommandManager>());
        // The same name is given to the fake system below; both sides have to agree on the
        // session.
        pRepository->SetSessionName("demo");
        pRepository->SetSessionObjectMapper(oSession.pMapper);
        pSub = std::make_shared<cRemotePropertySubRepository>();
        Check(pRepository->AddSubRepository(pSub), "the sub-repository");
        oFake.SetSessionName("demo");
        // Refreshes the map before the lookup below, which depends on it.
        oSession.pMapper->UpdateModelMap();
        try
        {
            strObject = pFilter ? oSession.pMapper->FindSessionObjectFromModel(*pFilter) : std::string();
        }
        catch (const tResult& oResult)
        {
            strFailure += std::string("no session object: ") + oResult.GetDescription() + "\n";
        }
    }
    // Ends the polling while the latch, the mapper and the fake system still exist; members are
    // destroyed after this body has run.
    ~tPropertyLoopback() { pRepository->Stop(); }

    // A copy would share the repository, and the first of the two to be destroyed would stop it
    // for the other.
    tPropertyLoopback(const tPropertyLoopback&) = delete;
    tPropertyLoopback& operator=(const tPropertyLoopback&) = delete;

    // Null when the repository's model is not a property file. Otherwise the file is expected to
    // hold at least one package with at least one set.
    static std::shared_ptr<IPropertySetModel> FirstSet(cPropertiesModelRepository& oRepository)
    {
        const auto pFile = std::dynamic_pointer_cast<IPropertyFileModel>(oRepository.GetModel());
        if (!pFile)
        {
            return nullptr;
        }
        return pFile->GetPropertyPackages()->Get(0)->GetPropertySets()->Get(0);
    }

    /// Links the set and its properties through the repository.
    tResult LinkAll()
    {
        std::shared_ptr<IModel> pModel = pSet;
        // The set goes first, and if it fails no property is linked.
        VEXO_DAVA_RETURN_IF_FAILED(pRepository->Link(pModel));
        return pSet->GetProperties()->ForEach(
            [this](std::shared_ptr<IPropertyModel>& pProperty)
            {
                std::shared_ptr<IModel> pLinked = pProperty;
                return pRepository->Link(pLinked);
            });
    }

    /// Starts polling and waits (bounded) until the stand-in is live.
    bool Connect()
    {
        // The latch is registered before Start, so a connection reported right away is not missed.
        // If Start fails, the wait is skipped and the result is false.
        pRepository->SetRemoteStatusCallback(pLatch);
        pRepository->AddRemoteConnection(oFake.Url());
        return pRepository->Start().IsOk() && pLatch->WaitConnected();
    }

    // The walk does not stop at a match, so with equal names the last one wins: for "twice" with 1
    // and then 2 it gives the property with 2. Null when the name does not occur.
    std::shared_ptr<IPropertyModel> Local(const std::string& strName) const
    {
        std::shared_ptr<IPropertyModel> pFound;
        pSet->GetProperties()->ForEach(
            [&](std::shared_ptr<IPropertyModel>& pProperty)
            {
                if (pProperty->GetName() == strName)
                {
                    pFound = pProperty;
                }
                return tResult(ERR_NOERROR);
            });
        return pFound;
    }

    void Check(const tResult& oResult, const std::string& strWhat)
    {
        if (oResult.IsFailed())
        {
            strFailure += strWhat + ": " + oResult.GetDescription() + "\n";
        }
    }

    // Declared before the repository and the fake system and so destroyed after them, which keeps
    // the session's models and files available to both until the end.
    tSessionFiles oSession;
    vexo::remote::test::cFakeRemoteSystem oFake;
    std::shared_ptr<cPropertiesModelRepository> pProperties;
    std::shared_ptr<IFilterModel> pFilter;
    std::shared_ptr<IPropertySetModel> pSet;
    std::shared_ptr<cModelRemoteRepository> pRepository;
    std::shared_ptr<cRemotePropertySubRepository> pSub;
    std::shared_ptr<cConnectedLatch> pLatch = std::make_shared<cConnectedLatch>();
    // The filter's name in the running session; answers are stored and changes recorded under it.
    // Empty when the lookup failed.
    std::string strObject;
    std::string strFailure;
};

} // namespace test
} // namespace remote
} // namespace model
} // namespace vexo

#endif // VEXOMODELREMOTECONNECT_TEST_REMOTE_PROPERTY_LOOPBACK_H
