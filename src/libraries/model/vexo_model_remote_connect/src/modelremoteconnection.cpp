#include <vexomodelremoteconnect/modelremoteconnection.h>

#include <vexoremotesdk/json_converter.h>

#include <chrono>

namespace vexo
{
namespace model
{
namespace remote
{

namespace
{

typedef vexo::remote::ant::rpc_object_client_ptr<vexo::remote::hollow::ISession> tSessionClient;
typedef vexo::remote::ant::rpc_object_client_ptr<vexo::remote::hollow::ISystem> tSystemClient;

const tChar* const g_strNotConnected = "We are not connected to a vexo launcher";

template <typename TCode>
[[noreturn]] tVoid Throw(TCode oCode, const std::string& strText, int nLine, const tChar* strFunction)
{
    throw tResult(oCode, strText.c_str(), nLine, __FILE__, strFunction);
}

} // namespace

class cModelRemoteConnector::cImplementation
{
public:
    tSessionClient m_pSession;
    tSystemClient m_pSystem;
    std::shared_ptr<vexo::remote::ant::cVEXORemoteSystem> m_pRemote;
    std::chrono::steady_clock::time_point m_oLastLifeSign;
    std::recursive_mutex m_muxRemote;

    tSessionClient SessionClient()
    {
        std::lock_guard<std::recursive_mutex> oLock(m_muxRemote);
        if (m_pSession)
        {
            return m_pSession;
        }
        if (!m_pRemote)
        {
            Throw(ERR_NOT_FOUND, "Remote object vexo::remote::hollow::ISession not found", __LINE__,
                  "GetRemoteSession");
        }
        m_pRemote->GetObjectClient("session", m_pSession);
        return m_pSession;
    }

    tSystemClient SystemClient()
    {
        std::lock_guard<std::recursive_mutex> oLock(m_muxRemote);
        if (!m_pSystem && m_pRemote)
        {
            m_pRemote->GetObjectClient("system", m_pSystem);
        }
        return m_pSystem;
    }
};

cModelRemoteConnector::cModelRemoteConnector() : m_pImplementation(new cImplementation()) {}

cModelRemoteConnector::~cModelRemoteConnector() = default;

tVoid cModelRemoteConnector::Connect(const std::string& strLauncherURL, tBool bCheckConnection)
{
    std::lock_guard<std::recursive_mutex> oLock(m_pImplementation->m_muxRemote);
    // the clients of an earlier URL must not answer for this one
    m_pImplementation->m_pSession.Reset();
    m_pImplementation->m_pSystem.Reset();
    m_pImplementation->m_pRemote =
        std::make_shared<vexo::remote::ant::cVEXORemoteSystem>(strLauncherURL);
    if (bCheckConnection && GetRemoteSessionName().empty())
    {
        Throw(ERR_NOT_FOUND, "Could not get session from remote " +
                  vexo::remote::ant::printable_url(strLauncherURL), __LINE__,
              "Connect");
    }
}

tBool cModelRemoteConnector::IsConnected()
{
    std::lock_guard<std::recursive_mutex> oLock(m_pImplementation->m_muxRemote);
    if (!m_pImplementation->m_pRemote)
    {
        return false;
    }
    const tSystemClient pSystem = m_pImplementation->SystemClient();
    if (pSystem && pSystem->GetRunlevel() >= 1)
    {
        m_pImplementation->m_oLastLifeSign = std::chrono::steady_clock::now();
        return true;
    }
    return false;
}

std::string cModelRemoteConnector::GetRemoteUrl()
{
    std::lock_guard<std::recursive_mutex> oLock(m_pImplementation->m_muxRemote);
    if (!m_pImplementation->m_pRemote)
    {
        Throw(ERR_NOT_CONNECTED, g_strNotConnected, __LINE__, "GetRemoteUrl");
    }
    return m_pImplementation->m_pRemote->GetHostURL();
}

tSystemClient cModelRemoteConnector::GetRemoteSystem()
{
    return m_pImplementation->SystemClient();
}

tSessionClient cModelRemoteConnector::GetRemoteSession()
{
    return m_pImplementation->SessionClient();
}

std::string cModelRemoteConnector::GetRemoteSessionName()
{
    std::lock_guard<std::recursive_mutex> oLock(m_pImplementation->m_muxRemote);
    if (!m_pImplementation->m_pRemote)
    {
        Throw(ERR_NOT_CONNECTED, g_strNotConnected, __LINE__, "GetRemoteSessionName");
    }
    const tSessionClient pSession = m_pImplementation->SessionClient();
    if (!pSession)
    {
        Throw(ERR_NOT_FOUND,
              "Could not find remote vexo::remote::hollow::ISession in remote " +
                  vexo::remote::ant::printable_url(m_pImplementation->m_pRemote->GetHostURL()),
              __LINE__, "GetRemoteSessionName");
    }
    return pSession->GetSessionName();
}

int cModelRemoteConnector::GetRemoteRunlevel()
{
    std::lock_guard<std::recursive_mutex> oLock(m_pImplementation->m_muxRemote);
    const tSystemClient pSystem = m_pImplementation->SystemClient();
    if (pSystem)
    {
        return pSystem->GetRunlevel();
    }
    if (!m_pImplementation->m_pRemote)
    {
        Throw(ERR_NOT_CONNECTED, g_strNotConnected, __LINE__, "GetRemoteRunlevel");
    }
    const std::string strHost =
        vexo::remote::ant::printable_url(m_pImplementation->m_pRemote->GetHostURL());
    const std::vector<std::string> vecObjects =
        m_pImplementation->m_pRemote->FindObjectsByRPCIID(vexo::remote::hollow::ISystem::RPCIID());
    if (vecObjects.empty())
    {
        Throw(ERR_NOT_FOUND, "Could not find remote vexo::remote::hollow::ISystem in remote " + strHost,
              __LINE__, "GetRemoteRunlevel");
    }
    tSystemClient pFound;
    m_pImplementation->m_pRemote->GetObjectClient(vecObjects.front(), pFound);
    if (!pFound)
    {
        Throw(ERR_NOT_FOUND,
              "Could not find objectclient of vexo::remote::hollow::ISystem in remote " + strHost,
              __LINE__, "GetRemoteRunlevel");
    }
    return pFound->GetRunlevel();
}

tVoid cModelRemoteConnector::ShutdownLauncher()
{
    std::lock_guard<std::recursive_mutex> oLock(m_pImplementation->m_muxRemote);
    const tSystemClient pSystem = m_pImplementation->SystemClient();
    if (pSystem)
    {
        pSystem->Shutdown();
    }
}

std::shared_ptr<IRemoteCall> cModelRemoteConnector::CreateRemoteCall(const std::string& strPath,
                                                                     const std::string& strMethod)
{
    return std::make_shared<cRemoteCall>(GetRemoteUrl() + "/" + strPath, strMethod);
}

std::recursive_mutex& cModelRemoteConnector::GetMutex()
{
    return m_pImplementation->m_muxRemote;
}

} // namespace remote
} // namespace model
} // namespace vexo

cRemoteCall::cRemoteCall(const std::string& strUrl, const std::string& strMethod)
    : m_oHTTPClient(strUrl), m_oClient(m_oHTTPClient), m_strMethod(strMethod)
{
}

vexo::model::remote::IRemoteCall& cRemoteCall::Add(const std::string& strName,
                                                   const std::string& strValue)
{
    m_oParameters[strName] = strValue;
    return *this;
}

vexo::model::remote::IRemoteCall& cRemoteCall::Add(const std::string& strName, double fValue)
{
    m_oParameters[strName] = fValue;
    return *this;
}

vexo::model::remote::IRemoteCall& cRemoteCall::Add(const std::string& strName, int nValue)
{
    m_oParameters[strName] = nValue;
    return *this;
}

Json::Value cRemoteCall::Call()
{
    Json::Value oResult;
    try
    {
        oResult = m_oClient.CallMethod(m_strMethod, m_oParameters);
    }
    catch (const std::exception& oError)
    {
        const std::string strText = std::string("remote call failed: ") + oError.what();
        throw tResult(ERR_FAILED, strText.c_str(), __LINE__, __FILE__, "Call");
    }
    if (oResult.isObject())
    {
        throw vexo::remote::hollow::cVexoJsonConverter::ToResult(oResult);
    }
    return oResult;
}
