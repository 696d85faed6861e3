#include <vexoremotesdk/remote_system.h>

#include <vexoremotesdk/json_converter.h>
#include <vexoremotesdk/json_rpc_client.h>

#include <exception>
#include <mutex>

namespace vexo
{
namespace remote
{

namespace
{

/// One remote object through JSON-RPC; a client object serves one thread
/// at a time, the lock lets several share it.
class cObjectCaller
{
public:
    explicit cObjectCaller(const std::string& strUrl)
        : m_strUrl(strUrl), m_oConnector(strUrl), m_oClient(m_oConnector)
    {
    }

    Json::Value Call(const std::string& strMethod, const Json::Value& oParams = Json::Value())
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        return m_oClient.CallMethod(strMethod, oParams);
    }

    /// The answer as text; "" when the call fails or answers no text.
    std::string Text(const std::string& strMethod, const Json::Value& oParams = Json::Value())
    {
        try
        {
            const Json::Value oAnswer = Call(strMethod, oParams);
            return oAnswer.isString() ? oAnswer.asString() : std::string();
        }
        catch (const std::exception&)
        {
            return std::string();
        }
    }

    const std::string m_strUrl;

private:
    std::mutex m_oMutex;
    hollow::cVEXOClientConnector m_oConnector;
    cJsonRpcClient m_oClient;
};

class cSystemClient final : public ant::IRPCObjectClient, public hollow::ISystem
{
public:
    explicit cSystemClient(const std::string& strUrl) : m_oCaller(strUrl) {}

    std::string GetRPCIID() const override { return hollow::ISystem::RPCIID(); }
    std::string GetName() const override { return m_oCaller.m_strUrl; }

    tInt8 GetRunlevel() const override
    {
        try
        {
            const Json::Value oAnswer = m_oCaller.Call("GetRunlevel");
            return oAnswer.isInt() ? static_cast<tInt8>(oAnswer.asInt()) : static_cast<tInt8>(-1);
        }
        catch (const std::exception&)
        {
            return -1;
        }
    }

    tResult Shutdown() override
    {
        try
        {
            const Json::Value oAnswer = m_oCaller.Call("Shutdown");
            if (!oAnswer.isObject())
            {
                return tResult(ERR_FAILED, "RPC call failed: no result object", __LINE__,
                               __FILE__, "Shutdown");
            }
            return hollow::cVexoJsonConverter::ToResult(oAnswer);
        }
        catch (const std::exception& oError)
        {
            const std::string strText = std::string("RPC call failed: ") + oError.what();
            return tResult(ERR_FAILED, strText.c_str(), __LINE__, __FILE__, "Shutdown");
        }
    }

    mutable cObjectCaller m_oCaller;
};

class cSessionClient final : public ant::IRPCObjectClient, public hollow::ISession
{
public:
    explicit cSessionClient(const std::string& strUrl) : m_oCaller(strUrl) {}

    std::string GetRPCIID() const override { return hollow::ISession::RPCIID(); }
    std::string GetName() const override { return m_oCaller.m_strUrl; }
    std::string GetSessionName() const override { return m_oCaller.Text("GetSessionName"); }

private:
    mutable cObjectCaller m_oCaller;
};

std::vector<std::string> Split(const std::string& strList)
{
    std::vector<std::string> vecParts;
    std::size_t nStart = 0;
    while (!strList.empty())
    {
        const std::size_t nComma = strList.find(',', nStart);
        vecParts.push_back(strList.substr(nStart, nComma - nStart));
        if (nComma == std::string::npos)
        {
            break;
        }
        nStart = nComma + 1;
    }
    return vecParts;
}

std::string AddPathElement(const std::string& strUrl, const std::string& strElement)
{
    if (!strUrl.empty() && strUrl.back() == '/')
    {
        return strUrl + strElement;
    }
    return strUrl + "/" + strElement;
}

} // namespace

namespace ant
{

class cVEXORemoteSystem::cVEXORemoteSystemPrivate
{
public:
    explicit cVEXORemoteSystemPrivate(const std::string& strHostUrl)
        : m_strHostUrl(strHostUrl), m_oSystem(AddPathElement(strHostUrl, "system"))
    {
    }

    /// The ids the object offers, from "GetRPCIIDsForObject", else
    /// "GetRPCIIDForObject".
    std::string IdsOf(const std::string& strObject)
    {
        Json::Value oParams(Json::objectValue);
        oParams["strObject"] = strObject;
        std::string strIds = m_oSystem.Text("GetRPCIIDsForObject", oParams);
        if (strIds.empty())
        {
            strIds = m_oSystem.Text("GetRPCIIDForObject", oParams);
        }
        return strIds;
    }

    std::string m_strHostUrl;
    cObjectCaller m_oSystem;
};

cVEXORemoteSystem::cVEXORemoteSystem() : cVEXORemoteSystem("http://127.0.0.1:8000") {}

cVEXORemoteSystem::cVEXORemoteSystem(const std::string& strHostUrl)
    : m_pPrivate(new cVEXORemoteSystemPrivate(strHostUrl))
{
}

cVEXORemoteSystem::~cVEXORemoteSystem() = default;

tResult cVEXORemoteSystem::GetObjectClient(const std::string& strObject,
                                           IRPCObjectClientPtr& oClient)
{
    const std::vector<std::string> vecIds = Split(m_pPrivate->IdsOf(strObject));
    if (vecIds.empty())
    {
        const std::string strText = "object '" + strObject +
                                    "' not found in current host: " + m_pPrivate->m_strHostUrl;
        return tResult(ERR_INVALID_ARG, strText.c_str(), __LINE__, __FILE__, "GetObjectClient");
    }
    for (const std::string& strId : vecIds)
    {
        const std::string strPath = vecIds.size() > 1 ? strObject + "/" + strId : strObject;
        if (CreateClient(oClient, strId, m_pPrivate->m_strHostUrl, strPath).IsOk())
        {
            return ERR_NOERROR;
        }
    }
    return ERR_INVALID_INTERFACE;
}

std::vector<std::string> cVEXORemoteSystem::FindObjectsByRPCIID(const std::string& strRPCIID)
{
    std::vector<std::string> vecFound;
    for (const std::string& strObject : Split(m_pPrivate->m_oSystem.Text("GetObjects")))
    {
        for (const std::string& strId : Split(m_pPrivate->IdsOf(strObject)))
        {
            if (strId == strRPCIID)
            {
                vecFound.push_back(strObject);
                break;
            }
        }
    }
    return vecFound;
}

tResult cVEXORemoteSystem::Ping()
{
    cSystemClient oSystem(AddPathElement(m_pPrivate->m_strHostUrl, "system"));
    if (oSystem.GetRunlevel() == -1)
    {
        return tResult(ERR_NOT_CONNECTED, "VEXO unreachable", __LINE__, __FILE__, "Ping");
    }
    return ERR_NOERROR;
}

std::string cVEXORemoteSystem::GetHostURL() const
{
    return m_pPrivate->m_strHostUrl;
}

tResult CreateClient(IRPCObjectClientPtr& oClient, const std::string& strRPCIID,
                     const std::string& strHostUrl, const std::string& strObjectPath)
{
    const std::string strUrl = AddPathElement(strHostUrl, strObjectPath);
    if (strRPCIID == hollow::ISystem::RPCIID())
    {
        return oClient.Reset(std::make_shared<cSystemClient>(strUrl));
    }
    if (strRPCIID == hollow::ISession::RPCIID())
    {
        return oClient.Reset(std::make_shared<cSessionClient>(strUrl));
    }
    return ERR_NOT_SUPPORTED;
}

} // namespace ant
} // namespace remote
} // namespace vexo
