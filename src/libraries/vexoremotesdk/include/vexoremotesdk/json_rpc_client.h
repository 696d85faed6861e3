// The JSON-RPC 2.0 client over a client connector: builds the request,
// checks the response and gives its "result".
//
//   hollow::cVEXOClientConnector oConnector("http://127.0.0.1:8000/system");
//   cJsonRpcClient oClient(oConnector);
//   Json::Value oLevel = oClient.CallMethod("GetRunlevel", Json::Value());
//
// Every failure (no answer, an HTTP status other than 200, a response that
// is no JSON-RPC 2.0 response, an "error" member) is thrown as
// cJsonRpcException. It stands in for libjson-rpc-cpp's client, whose
// headers do not compile as C++17, with the same codes and request shape.
#ifndef VEXOREMOTESDK_JSON_RPC_CLIENT_H
#define VEXOREMOTESDK_JSON_RPC_CLIENT_H

#include <vexoremotesdk/client_connector.h>

#include <json/value.h>

#include <string>

namespace vexo
{
namespace remote
{

/// The protocol version of the requests.
enum tClientVersion
{
    JSONRPC_CLIENT_V1 = 0,
    JSONRPC_CLIENT_V2 = 1
};

/// The JSON-RPC 2.0 protocol over a connector; one thread at a time.
class cJsonRpcClient
{
public:
    explicit cJsonRpcClient(IClientConnector& oConnector,
                            tClientVersion eVersion = JSONRPC_CLIENT_V2);
    virtual ~cJsonRpcClient() = default;

    /// The request text: "jsonrpc" "2.0", "method", "params" (left out when
    /// @p oParams is null) and "id" 1, as compact JSON.
    static std::string BuildRequest(const std::string& strMethod, const Json::Value& oParams);

    /// The "result" of @p strMethod; a null @p oParams sends no "params".
    Json::Value CallMethod(const std::string& strMethod, const Json::Value& oParams);

    /// The "result" of the response text @p strAnswer to a request with id 1.
    static Json::Value ReadResponse(const std::string& strAnswer);

private:
    IClientConnector& m_oConnector;
};

} // namespace remote
} // namespace vexo

#endif // VEXOREMOTESDK_JSON_RPC_CLIENT_H
