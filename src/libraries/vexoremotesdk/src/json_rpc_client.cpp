#include <vexoremotesdk/json_rpc_client.h>

#include <json/reader.h>
#include <json/writer.h>

#include <memory>
#include <sstream>

namespace vexo
{
namespace remote
{

cJsonRpcClient::cJsonRpcClient(IClientConnector& oConnector, tClientVersion)
    : m_oConnector(oConnector)
{
}

std::string cJsonRpcClient::BuildRequest(const std::string& strMethod, const Json::Value& oParams)
{
    Json::Value oRequest(Json::objectValue);
    oRequest["jsonrpc"] = "2.0";
    oRequest["id"] = 1;
    oRequest["method"] = strMethod;
    if (!oParams.isNull())
    {
        oRequest["params"] = oParams;
    }
    // one writer per thread: building one costs more than a small request
    thread_local const std::unique_ptr<Json::StreamWriter> pWriter = []()
    {
        Json::StreamWriterBuilder oBuilder;
        oBuilder["indentation"] = "";
        return std::unique_ptr<Json::StreamWriter>(oBuilder.newStreamWriter());
    }();
    std::ostringstream oText;
    pWriter->write(oRequest, &oText);
    return oText.str();
}

Json::Value cJsonRpcClient::CallMethod(const std::string& strMethod, const Json::Value& oParams)
{
    std::string strAnswer;
    m_oConnector.SendRPCMessage(BuildRequest(strMethod, oParams), strAnswer);
    return ReadResponse(strAnswer);
}

Json::Value cJsonRpcClient::ReadResponse(const std::string& strAnswer)
{
    thread_local const std::unique_ptr<Json::CharReader> pReader = []()
    {
        Json::CharReaderBuilder oBuilder;
        oBuilder["stackLimit"] = 200;
        return std::unique_ptr<Json::CharReader>(oBuilder.newCharReader());
    }();
    Json::Value oResponse;
    std::string strErrors;
    if (!pReader->parse(strAnswer.data(), strAnswer.data() + strAnswer.size(), &oResponse,
                        &strErrors) ||
        !oResponse.isObject())
    {
        throw cJsonRpcException(g_nInvalidResponse, "invalid response: " + strAnswer);
    }
    if (oResponse.isMember("error"))
    {
        const Json::Value& oError = oResponse["error"];
        const int nCode = oError.isObject() && oError["code"].isInt() ? oError["code"].asInt()
                                                                      : g_nInvalidResponse;
        const std::string strMessage = oError.isObject() && oError["message"].isString()
                                           ? oError["message"].asString()
                                           : std::string("unknown error");
        throw cJsonRpcException(nCode, strMessage);
    }
    if (oResponse["jsonrpc"] != "2.0" || !oResponse.isMember("result") ||
        !(oResponse["id"].isInt() && oResponse["id"].asInt() == 1))
    {
        throw cJsonRpcException(g_nInvalidResponse, "invalid response: " + strAnswer);
    }
    return oResponse["result"];
}

} // namespace remote
} // namespace vexo
