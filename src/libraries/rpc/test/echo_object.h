// A small remote object for the HTTP tests: "Echo" answers its "strText",
// "GetRunlevel" answers 5; both count their calls.
#ifndef RPC_TEST_ECHO_OBJECT_H
#define RPC_TEST_ECHO_OBJECT_H

#include <rpc/jsonrpc_object_server.h>

#include <jsonrpccpp/server/abstractserver.h>

#include <json/json.h>

#include <atomic>

namespace rpc_test
{

class cEchoServerStub : public jsonrpc::AbstractServer<cEchoServerStub>
{
public:
    cEchoServerStub(jsonrpc::AbstractServerConnector& oConnector, jsonrpc::serverVersion_t eVersion)
        : jsonrpc::AbstractServer<cEchoServerStub>(oConnector, eVersion)
    {
        bindAndAddMethod(jsonrpc::Procedure("Echo", jsonrpc::PARAMS_BY_NAME, jsonrpc::JSON_STRING,
                                            "strText", jsonrpc::JSON_STRING, nullptr),
                         &cEchoServerStub::EchoI);
        bindAndAddMethod(jsonrpc::Procedure("GetRunlevel", jsonrpc::PARAMS_BY_NAME,
                                            jsonrpc::JSON_INTEGER, nullptr),
                         &cEchoServerStub::GetRunlevelI);
    }

    void EchoI(const Json::Value& oRequest, Json::Value& oResponse)
    {
        ++m_nCalls;
        oResponse = oRequest["strText"].asString();
    }

    void GetRunlevelI(const Json::Value&, Json::Value& oResponse)
    {
        ++m_nCalls;
        oResponse = 5;
    }

    std::atomic<int> m_nCalls{0};
};

class cEchoObject : public rpc::jsonrpc_object_server<cEchoServerStub>
{
};

} // namespace rpc_test

#endif // RPC_TEST_ECHO_OBJECT_H
