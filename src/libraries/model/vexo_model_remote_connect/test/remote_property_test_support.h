// A session with a property file whose set configures the filter F of the
// graph main, a remote repository with the remote property sub-repository
// against the loopback stand-in, and a bounded wait for its connection.
#ifndef VEXOMODELREMOTECONNECT_TEST_REMOTE_PROPERTY_TEST_SUPPORT_H
#define VEXOMODELREMOTECONNECT_TEST_REMOTE_PROPERTY_TEST_SUPPORT_H

#include "remote_test_support.h"

#include <vexoremotesdk_testing/fake_remote_system.h>

namespace vexo
{
namespace model
{
namespace remote
{
namespace test
{

inline std::string Property(const std::string& strName, const std::string& strValue)
{
    return "<property><name>" + strName + "</name><value>" + strValue +
           "</value><type>tInt32</type></property>";
}

/// A property file with the package "p" and the set "main/F" of @p strProperties.
inline std::string PropertyFile(const std::string& strProperties)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<property_file "
           "xmlns=\"vexo/xsd/properties\"><file_version><major>1</major><minor>0</minor>"
           "</file_version><property_packages><property_package><name>p</name><property_sets>"
           "<property_set><name>main/F</name><properties>" +
           strProperties + "</properties></property_set></property_sets></property_package>"
                           "</property_packages></property_file>\n";
}

/// One remote property element of a "GetObjectProperties" answer.
inline std::string RemoteProperty(const std::string& strName, const std::string& strValue,
                                  const std::string& strNested = "")
{
    return "<property><name>" + strName + "</name><value>" + strValue +
           "</value><type>tInt32</type>" +
           (strNested.empty() ? "" : "<properties>" + strNested + "</properties>") + "</property>";
}

inline std::string RemoteAnswer(const std::string& strProperties)
{
    return "<properties>" + strProperties + "</properties>";
}

/// Records the connection of the session "demo".
class cConnectedLatch : public cModelRemoteRepository::IRemoteStatus
{
public:
    tVoid OnConnected(const std::string&, const std::shared_ptr<cModelRemoteConnector>&) override
    {
        Change(true);
    }
    tVoid OnDisconnected(const std::string&, const std::shared_ptr<cModelRemoteConnector>&) override
    {
        Change(false);
    }
    tVoid RequestModelUpdate(
        const std::function<tVoid(std::vector<std::shared_ptr<IModel>>&)>&) override
    {
    }
    bool WaitConnected()
    {
        std::unique_lock<std::mutex> oLock(m_oMutex);
        return m_cvChanged.wait_for(oLock, std::chrono::seconds(20), [this]() { return m_bConnected; });
    }

private:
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
/// the remote property sub-repository (not yet connected).
struct tRemotePropertySession
{
    explicit tRemotePropertySession(const std::string& strProperties)
        : oSession(DemoGraphs(), "default", "main")
    {
        pProperties = std::make_shared<cPropertiesModelRepository>();
        EXPECT_EQ(pProperties->Load(oSession.oDir.Write("a.vexoproperties", PropertyFile(strProperties)),
                                    false)
                      .GetErrorCode()
                      .value,
                  0);
        pFilter = oSession.GraphNamed("main")->GetFilters()->Get(0);
        pSet = FirstSet(*pProperties);
        if (pSet && pFilter)
        {
            pSet->SetTargetModel(pFilter);
            pFilter->SetBaseProperties(pSet);
        }
        pRepository = std::make_shared<cModelRemoteRepository>(std::make_shared<command::cCommandManager>());
        pRepository->SetSessionName("demo");
        pRepository->SetSessionObjectMapper(oSession.pMapper);
        pSub = std::make_shared<cRemotePropertySubRepository>();
        EXPECT_EQ(pRepository->AddSubRepository(pSub).GetErrorCode().value, 0);
        oFake.SetSessionName("demo");
        oSession.pMapper->UpdateModelMap();
        try
        {
            strObject = oSession.pMapper->FindSessionObjectFromModel(*pFilter);
        }
        catch (const tResult& oResult)
        {
            ADD_FAILURE() << "no session object: " << oResult.GetDescription();
        }
    }
    ~tRemotePropertySession() { pRepository->Stop(); }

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
    tVoid LinkAll()
    {
        std::shared_ptr<IModel> pModel = pSet;
        EXPECT_EQ(pRepository->Link(pModel).GetErrorCode().value, 0);
        pSet->GetProperties()->ForEach(
            [this](std::shared_ptr<IPropertyModel>& pProperty)
            {
                std::shared_ptr<IModel> pLinked = pProperty;
                return pRepository->Link(pLinked);
            });
    }

    /// Starts polling and waits (bounded) until the stand-in is live.
    bool Connect()
    {
        pRepository->SetRemoteStatusCallback(pLatch);
        pRepository->AddRemoteConnection(oFake.Url());
        return pRepository->Start().IsOk() && pLatch->WaitConnected();
    }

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

    tSession oSession;
    vexo::remote::test::cFakeRemoteSystem oFake;
    std::shared_ptr<cPropertiesModelRepository> pProperties;
    std::shared_ptr<IFilterModel> pFilter;
    std::shared_ptr<IPropertySetModel> pSet;
    std::shared_ptr<cModelRemoteRepository> pRepository;
    std::shared_ptr<cRemotePropertySubRepository> pSub;
    std::shared_ptr<cConnectedLatch> pLatch = std::make_shared<cConnectedLatch>();
    std::string strObject;
};

} // namespace test
} // namespace remote
} // namespace model
} // namespace vexo

#endif // VEXOMODELREMOTECONNECT_TEST_REMOTE_PROPERTY_TEST_SUPPORT_H
