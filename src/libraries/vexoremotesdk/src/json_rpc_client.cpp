#include <vexoremotesdk/json_rpc_client.h>

#include <httplib.h>

#include <json/reader.h>
#include <json/writer.h>

#include <sstream>

namespace vexo
{
namespace remote
{

cJsonRpcException::cJsonRpcException(int nCode, const std::string& strMessage)
    : std::runtime_error(strMessage), m_nCode(nCode)
{
}

int cJsonRpcException::GetCode() const
{
    return m_nCode;
}

namespace hollow
{

namespace
{

/// The parts of "http://host:port/path" (no scheme: http).
struct tHttpUrl
{
    std::string strHost;
    int nPort = 80;
    std::string strPath = "/";
};

tHttpUrl ParseUrl(const std::string& strUrl)
{
    tHttpUrl sUrl;
    std::string strRest = strUrl;
    const std::size_t nScheme = strRest.find("://");
    if (nScheme != std::string::npos)
    {
        strRest = strRest.substr(nScheme + 3);
    }
    const std::size_t nSlash = strRest.find('/');
    std::string strAuthority = strRest.substr(0, nSlash);
    if (nSlash != std::string::npos)
    {
        sUrl.strPath = strRest.substr(nSlash);
    }
    const std::size_t nColon = strAuthority.rfind(':');
    if (nColon != std::string::npos)
    {
        const std::string strPort = strAuthority.substr(nColon + 1);
        strAuthority.resize(nColon);
        int nPort = 0;
        for (const char cDigit : strPort)
        {
            if (cDigit < '0' || cDigit > '9' || nPort > 65535)
            {
                nPort = 0;
                break;
            }
            nPort = nPort * 10 + (cDigit - '0');
        }
        sUrl.nPort = nPort <= 65535 ? nPort : 0;
    }
    sUrl.strHost = strAuthority;
    return sUrl;
}

} // namespace

class cVEXOClientConnector::cImplementation
{
public:
    explicit cImplementation(const tHttpUrl& sUrl)
        : m_sUrl(sUrl), m_oClient(sUrl.strHost, sUrl.nPort)
    {
        m_oClient.set_keep_alive(false);
    }

    tHttpUrl m_sUrl;
    httplib::Client m_oClient;
};

cVEXOClientConnector::cVEXOClientConnector(const std::string& strUrl)
    : m_pImplementation(new cImplementation(ParseUrl(strUrl)))
{
}

cVEXOClientConnector::~cVEXOClientConnector() = default;

void cVEXOClientConnector::SendRPCMessage(const std::string& strMessage, std::string& strResult)
{
    const httplib::Result oResponse = m_pImplementation->m_oClient.Post(
        m_pImplementation->m_sUrl.strPath.c_str(), strMessage, "application/json");
    if (!oResponse)
    {
        throw cJsonRpcException(g_nClientConnectorError,
                                "error while performing call, invalid response received");
    }
    if (oResponse->status != 200)
    {
        throw cJsonRpcException(g_nClientConnectorError, "http error while performing call: " +
                                                             std::to_string(oResponse->status));
    }
    strResult = oResponse->body;
}

} // namespace hollow

cJsonRpcClient::cJsonRpcClient(hollow::cVEXOClientConnector& oConnector) : m_oConnector(oConnector)
{
}

Json::Value cJsonRpcClient::CallMethod(const std::string& strMethod, const Json::Value& oParams)
{
    Json::Value oRequest(Json::objectValue);
    const int nId = m_nNextId++;
    oRequest["jsonrpc"] = "2.0";
    oRequest["id"] = nId;
    oRequest["method"] = strMethod;
    if (!oParams.isNull())
    {
        oRequest["params"] = oParams;
    }
    Json::StreamWriterBuilder oWriter;
    oWriter["indentation"] = "";
    std::string strAnswer;
    m_oConnector.SendRPCMessage(Json::writeString(oWriter, oRequest), strAnswer);

    Json::CharReaderBuilder oReader;
    Json::Value oResponse;
    std::string strErrors;
    std::istringstream oInput(strAnswer);
    if (!Json::parseFromStream(oReader, oInput, &oResponse, &strErrors) || !oResponse.isObject())
    {
        throw cJsonRpcException(g_nInvalidResponse, "invalid response: " + strAnswer);
    }
    if (oResponse.isMember("error"))
    {
        const Json::Value& oError = oResponse["error"];
        const int nCode = oError.isObject() && oError["code"].isInt() ? oError["code"].asInt()
                                                                       : g_nInvalidResponse;
        const std::string strMessage =
            oError.isObject() && oError["message"].isString() ? oError["message"].asString()
                                                               : std::string("unknown error");
        throw cJsonRpcException(nCode, strMessage);
    }
    if (oResponse["jsonrpc"] != "2.0" || !oResponse.isMember("result") ||
        !(oResponse["id"].isInt() && oResponse["id"].asInt() == nId))
    {
        throw cJsonRpcException(g_nInvalidResponse, "invalid response: " + strAnswer);
    }
    return oResponse["result"];
}

} // namespace remote
} // namespace vexo
