// The client side of JSON-RPC 2.0 over HTTP: cVEXOClientConnector posts one
// request text to a URL and brings back the answer text; cJsonRpcClient
// builds the request, checks the response and gives its "result".
//
//   hollow::cVEXOClientConnector oConnector("http://127.0.0.1:8000/system");
//   cJsonRpcClient oClient(oConnector);
//   Json::Value oLevel = oClient.CallMethod("GetRunlevel", Json::Value());
//
// Every failure (no answer, an HTTP status other than 200, a response that
// is no JSON-RPC 2.0 response, an "error" member) is thrown as
// cJsonRpcException.
#ifndef VEXOREMOTESDK_JSON_RPC_CLIENT_H
#define VEXOREMOTESDK_JSON_RPC_CLIENT_H

#include <json/value.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace vexo
{
namespace remote
{

/// A failed call: the JSON-RPC error code and message.
class cJsonRpcException : public std::runtime_error
{
public:
    cJsonRpcException(int nCode, const std::string& strMessage);
    int GetCode() const;

private:
    int m_nCode;
};

/// The code of a transport failure (no answer, HTTP error).
constexpr int g_nClientConnectorError = -32003;
/// The code of a response that is no JSON-RPC 2.0 response.
constexpr int g_nInvalidResponse = -32001;

namespace hollow
{

/// One HTTP POST ("application/json") per message to the URL given, on a
/// new connection; one thread at a time.
class cVEXOClientConnector
{
public:
    explicit cVEXOClientConnector(const std::string& strUrl);
    ~cVEXOClientConnector();
    cVEXOClientConnector(const cVEXOClientConnector&) = delete;
    cVEXOClientConnector& operator=(const cVEXOClientConnector&) = delete;

    /**
     * @throw cJsonRpcException g_nClientConnectorError, "error while
     *        performing call, invalid response received" (no answer) or
     *        "http error while performing call: <status>"
     */
    void SendRPCMessage(const std::string& strMessage, std::string& strResult);

private:
    class cImplementation;
    std::unique_ptr<cImplementation> m_pImplementation;
};

} // namespace hollow

/// The JSON-RPC 2.0 protocol over a connector; one thread at a time.
class cJsonRpcClient
{
public:
    explicit cJsonRpcClient(hollow::cVEXOClientConnector& oConnector);

    /// The "result" of @p strMethod; a null @p oParams sends no "params".
    Json::Value CallMethod(const std::string& strMethod, const Json::Value& oParams);

private:
    hollow::cVEXOClientConnector& m_oConnector;
    int m_nNextId = 1;
};

} // namespace remote
} // namespace vexo

#endif // VEXOREMOTESDK_JSON_RPC_CLIENT_H
