// A small remote object for the tests: "Echo" answers its "strText",
// "Fail" throws out of the protocol.
#ifndef VEXOREMOTESDK_TEST_ECHO_SERVER_H
#define VEXOREMOTESDK_TEST_ECHO_SERVER_H

#include <vexoremotesdk/rpc_object_server.h>

#include <vexo_dava/vexo_iid.h>

#include <jsonrpccpp/server/abstractserver.h>

#include <json/json.h>

#include <stdexcept>
#include <string>

namespace vexo_remote_test
{

class IEcho
{
public:
    VEXO_DAVA_IID(IEcho, "echo.ant.remote.vexo");

protected:
    ~IEcho() = default;
};

class cEchoServerStub : public jsonrpc::AbstractServer<cEchoServerStub>
{
public:
    cEchoServerStub(jsonrpc::AbstractServerConnector& oConnector, jsonrpc::serverVersion_t eVersion)
        : jsonrpc::AbstractServer<cEchoServerStub>(oConnector, eVersion)
    {
        bindAndAddMethod(jsonrpc::Procedure("Echo", jsonrpc::PARAMS_BY_NAME, jsonrpc::JSON_STRING,
                                            "strText", jsonrpc::JSON_STRING, nullptr),
                         &cEchoServerStub::EchoI);
        bindAndAddMethod(
            jsonrpc::Procedure("Fail", jsonrpc::PARAMS_BY_NAME, jsonrpc::JSON_STRING, nullptr),
            &cEchoServerStub::FailI);
    }

    static const char* GetInterfaceDefinitionText() { return "[ echo ]\n"; }

    virtual void EchoI(const Json::Value& oRequest, Json::Value& oResponse)
    {
        oResponse = Echo(oRequest["strText"].asString());
    }

    virtual void FailI(const Json::Value&, Json::Value&) { throw std::runtime_error("broken"); }

    virtual std::string Echo(const std::string& strText) = 0;
};

class cEchoServer : public vexo::remote::hollow::rpc_object_server<cEchoServerStub, IEcho>
{
public:
    std::string Echo(const std::string& strText) override { return strText; }
};

} // namespace vexo_remote_test

#endif // VEXOREMOTESDK_TEST_ECHO_SERVER_H
