// A small remote object for the tests: "Echo" answers its "strText",
// "Fail" throws out of the protocol, "Refuse" raises a JSON-RPC error. cVersionedEchoServer plays
// one of several interface versions of an object.
#ifndef VEXOREMOTESDK_TEST_ECHO_SERVER_H
#define VEXOREMOTESDK_TEST_ECHO_SERVER_H

#include <vexoremotesdk/rpc_object_server.h>

#include <vexo_dava/vexo_iid.h>

#include <jsonrpccpp/common/exception.h>
#include <jsonrpccpp/server/abstractserver.h>

#include <json/json.h>

#include <atomic>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>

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
        bindAndAddMethod(
            jsonrpc::Procedure("Refuse", jsonrpc::PARAMS_BY_NAME, jsonrpc::JSON_STRING, nullptr),
            &cEchoServerStub::RefuseI);
    }

    static const char* GetInterfaceDefinitionText() { return "[ echo ]\n"; }

    virtual void EchoI(const Json::Value& oRequest, Json::Value& oResponse)
    {
        oResponse = Echo(oRequest["strText"].asString());
    }

    virtual void FailI(const Json::Value&, Json::Value&) { throw std::runtime_error("broken"); }

    virtual void RefuseI(const Json::Value&, Json::Value&)
    {
        throw jsonrpc::JsonRpcException(-32010, "not today");
    }

    virtual std::string Echo(const std::string& strText) = 0;
};

class cEchoServer : public vexo::remote::hollow::rpc_object_server<cEchoServerStub, IEcho>
{
public:
    std::string Echo(const std::string& strText) override { return strText; }
};

/// A request of "Echo" with @p strText.
inline std::string echo_request(const std::string& strText)
{
    return R"({"jsonrpc": "2.0", "id": 1, "method": "Echo", "params": {"strText": ")" + strText +
           R"("}})";
}

/// Answers "Echo" with "<rpc iid> <text>", so that a caller sees which
/// version it reached; counts its live objects in @p pLive when given.
class cVersionedEchoServer : public cEchoServer
{
public:
    explicit cVersionedEchoServer(std::string strIID, std::atomic<int>* pLive = nullptr)
        : m_strIID(std::move(strIID)), m_pLive(pLive)
    {
        if (m_pLive != nullptr)
        {
            ++*m_pLive;
        }
    }

    ~cVersionedEchoServer() override
    {
        if (m_pLive != nullptr)
        {
            --*m_pLive;
        }
    }

    tResult GetRPCIID(vexo::base::ant::IString&& o_strIID) const override
    {
        if (m_bRefuseIID)
        {
            return tResult(ERR_FAILED, "no interface id today", __LINE__, __FILE__, __func__);
        }
        return o_strIID.Set(m_strIID.c_str());
    }

    std::string Echo(const std::string& strText) override
    {
        if (m_fnOnEcho)
        {
            m_fnOnEcho();
        }
        return m_strIID + " " + strText;
    }

    std::atomic<bool> m_bRefuseIID{false};
    /// Runs inside every "Echo"; set before the object is registered.
    std::function<void()> m_fnOnEcho;

private:
    const std::string m_strIID;
    std::atomic<int>* const m_pLive;
};

} // namespace vexo_remote_test

#endif // VEXOREMOTESDK_TEST_ECHO_SERVER_H
