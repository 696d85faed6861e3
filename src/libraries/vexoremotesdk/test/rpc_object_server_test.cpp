// The object server template as a component: interfaces, RPC id and name,
// interface definition, and Receive beside HandleCall.
#include "echo_server.h"

#include <vexoremotesdk_testing/json_text.h>
#include <vexoremotesdk_testing/test_rpc_object_registry.h>

#include <vexobase/vexo_memory.h>
#include <vexobase/vexo_string.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <json/json.h>

#include <string>

namespace vexo_remote_test
{
namespace
{

using vexo::base::ant::vexo_string;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::remote::ant::IRPCObjectServer;
using vexo::remote::catwo::IRPCInterfaceDefinition;

// Sink for HandleCall that keeps the answer as a string, so a test can compare it with what
// Receive wrote for the same request.
class cTextResponse final : public rpc::IResponse
{
public:
    // The text comes with its length, so it needs no terminator, and a second Set replaces the
    // first.
    void Set(const char* pData, std::size_t nLength) override { m_strText.assign(pData, nLength); }

    std::string m_strText;
};

// Runs one request through Receive. The request is taken by value because cStringMemory binds to a
// non-const std::string, which a literal or a const string could not give. The result goes out
// through o_oResult, so the returned text can be checked even after a failure.
std::string receive(IRPCObjectServer& oServer, std::string strRequest, tResult& o_oResult)
{
    std::string strResponse;
    o_oResult = oServer.Receive(cStringMemory(strRequest), cStringMemory(strResponse));
    return strResponse;
}

TEST(RpcObjectServer, AnswersItsTwoInterfacesAndIObject)
{
    const object_ptr<cEchoServer> pEcho = make_object_ptr<cEchoServer>();
    const object_ptr<IRPCObjectServer> pServer(pEcho);
    ASSERT_TRUE(pServer);
    void* pvServer = nullptr;
    void* pvDefinition = nullptr;
    void* pvObject = nullptr;
    EXPECT_EQ(pServer->GetInterface("rpc_object_server.ant.services.vexo.iid", pvServer),
              ERR_NOERROR);
    // GetInterface hands out a void*, which compares equal only if it holds the address of exactly
    // this base. With several bases, the address of another one can differ, hence the cast before
    // comparing.
    EXPECT_EQ(pvServer, static_cast<IRPCObjectServer*>(pEcho.Get()));
    EXPECT_EQ(
        pServer->GetInterface("rpc_interface_definition.catwo.services.vexo.iid", pvDefinition),
        ERR_NOERROR);
    EXPECT_EQ(pvDefinition, static_cast<IRPCInterfaceDefinition*>(pEcho.Get()));
    EXPECT_EQ(pServer->GetInterface("object.ant.dava.vexo.iid", pvObject), ERR_NOERROR);
    void* pvOther = nullptr;
    EXPECT_EQ(pServer->GetInterface("rpc_object_server_registry.ant.services.vexo.iid", pvOther),
              ERR_NO_INTERFACE);
}

TEST(RpcObjectServer, GivesItsRpcIidNameAndDefinition)
{
    cEchoServer oServer;
    std::string strText;
    EXPECT_EQ(oServer.GetRPCIID(vexo_string<std::string>(&strText)), ERR_NOERROR);
    EXPECT_EQ(strText, "echo.ant.remote.vexo");
    // strText still holds the RPC IID here, so the empty text expected next also shows that
    // GetRPCName overwrites its target when no name is set.
    EXPECT_EQ(oServer.GetRPCName(vexo_string<std::string>(&strText)), ERR_NOERROR);
    EXPECT_EQ(strText, "");
    EXPECT_EQ(oServer.SetRPCName("first"), ERR_NOERROR);
    // A second name replaces the first: "echo" is read back, not "first".
    EXPECT_EQ(oServer.SetRPCName("echo"), ERR_NOERROR);
    EXPECT_EQ(oServer.GetRPCName(vexo_string<std::string>(&strText)), ERR_NOERROR);
    EXPECT_EQ(strText, "echo");
    EXPECT_EQ(oServer.GetInterfaceDefinition(vexo_string<std::string>(&strText)), ERR_NOERROR);
    EXPECT_EQ(strText, "[ echo ]\n");
}

TEST(RpcObjectServer, ReceiveAnswersAsHandleCallDoes)
{
    struct tCase
    {
        // strAnswerPart is searched as a substring, spacing included: "result":"x" matches only an
        // answer written without a space after the colon.
        const char* strName;
        const char* strRequest;
        const char* strAnswerPart;
    };
    // Besides the good call, these are the JSON-RPC standard errors: -32601 method not found,
    // -32700 parse error, -32602 invalid params (the number 1 where Echo wants a string).
    const tCase aCases[] = {
        {"call", R"({"jsonrpc": "2.0", "id": 3, "method": "Echo", "params": {"strText": "x"}})",
         R"("result":"x")"},
        {"unknown method", R"({"jsonrpc": "2.0", "id": 3, "method": "Nope"})", "-32601"},
        {"no JSON", "}{", "-32700"},
        {"bad parameter",
         R"({"jsonrpc": "2.0", "id": 3, "method": "Echo", "params": {"strText": 1}})", "-32602"},
    };
    cEchoServer oServer;
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strName);
        tResult oResult;
        const std::string strAnswer = receive(oServer, sCase.strRequest, oResult);
        // An error case still counts as a successful Receive, since the error travels in the
        // answer text and not in the tResult.
        EXPECT_EQ(oResult, ERR_NOERROR);
        EXPECT_NE(strAnswer.find(sCase.strAnswerPart), std::string::npos) << strAnswer;

        cTextResponse oResponse;
        const std::string strRequest(sCase.strRequest);
        EXPECT_EQ(
            oServer.HandleCall(strRequest.data(), strRequest.size(), oResponse).getErrorCode(), 0);
        // Compares the whole text, so id, member order and spacing must agree on both ways in.
        EXPECT_EQ(oResponse.m_strText, strAnswer);
    }
}

TEST(RpcObjectServer, AMethodsJsonRpcErrorIsAnAnswer)
{
    // The library's own exception carries its code and message to the caller.
    cEchoServer oServer;
    const std::string strRequest = R"({"jsonrpc": "2.0", "id": 4, "method": "Refuse"})";
    tResult oResult;
    const std::string strAnswer = receive(oServer, strRequest, oResult);
    EXPECT_EQ(oResult, ERR_NOERROR);
    Json::Value oAnswer;
    // Stops the test here on unreadable text, as the checks below read members of the parsed
    // value.
    ASSERT_TRUE(parse_json(strAnswer, oAnswer)) << strAnswer;
    EXPECT_EQ(oAnswer["error"]["code"].asInt(), -32010) << strAnswer;
    EXPECT_EQ(oAnswer["error"]["message"].asString(), "not today") << strAnswer;
    // The answer repeats the request's id, by which a caller matches the two.
    EXPECT_EQ(oAnswer["id"].asInt(), 4);

    cTextResponse oResponse;
    EXPECT_EQ(oServer.HandleCall(strRequest.data(), strRequest.size(), oResponse).getErrorCode(),
              0);
    EXPECT_EQ(oResponse.m_strText, strAnswer);
}

TEST(RpcObjectServer, ReceiveFailsOnlyWhenProcessingThrows)
{
    cEchoServer oServer;
    tResult oResult;
    // In contrast to "Refuse", no answer text is written: the failure shows only in the tResult,
    // and the response stays empty.
    EXPECT_EQ(receive(oServer, R"({"jsonrpc": "2.0", "id": 1, "method": "Fail"})", oResult), "");
    EXPECT_EQ(oResult, ERR_UNEXPECTED);

    // A request memory without data is an empty request.
    std::string strResponse;
    // cStringMemory cannot present a null pointer with a size, so a plain buffer claims 9 bytes at
    // null. Receive has to heed the pointer before the size. The empty text is then no JSON, which
    // gives ERR_NOERROR with -32700 in the answer.
    EXPECT_EQ(oServer.Receive(vexo::base::ant::vexo_memory_buffer<const tVoid, tVoid>(nullptr, 9),
                              cStringMemory(strResponse)),
              ERR_NOERROR);
    EXPECT_NE(strResponse.find("-32700"), std::string::npos) << strResponse;
}

} // namespace
} // namespace vexo_remote_test
