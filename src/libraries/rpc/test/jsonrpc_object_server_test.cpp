// A stub over the object server template: requests that the protocol
// answers itself, calls that reach the stub, and the two failed results.
#include <rpc/jsonrpc_object_server.h>

#include <jsonrpccpp/common/exception.h>
#include <jsonrpccpp/server/abstractserver.h>

#include <gtest/gtest.h>

#include <json/json.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace
{

// The stub passes itself as the template argument so that AbstractServer can call its member
// functions through the pointers bound in the constructor. The methods are virtual, as a derived
// server may override them.
class cEchoServerStub : public jsonrpc::AbstractServer<cEchoServerStub>
{
public:
    // The object server template builds its stub with exactly these two arguments; cNoStub further
    // down has the same constructor for that reason.
    cEchoServerStub(jsonrpc::AbstractServerConnector& oConnector, jsonrpc::serverVersion_t eVersion)
        : jsonrpc::AbstractServer<cEchoServerStub>(oConnector, eVersion)
    {
        // After the return type the Procedure takes pairs of parameter name and sample type, ended
        // by nullptr. Without that end the variable argument list would be read past its last
        // entry. The sample type is what a call's "strText" is checked against.
        bindAndAddMethod(jsonrpc::Procedure("Echo", jsonrpc::PARAMS_BY_NAME, jsonrpc::JSON_STRING,
                                            "strText", jsonrpc::JSON_STRING, nullptr),
                         &cEchoServerStub::EchoI);
        bindAndAddMethod(
            jsonrpc::Procedure("Fail", jsonrpc::PARAMS_BY_NAME, jsonrpc::JSON_STRING, nullptr),
            &cEchoServerStub::FailI);
    }

    virtual void EchoI(const Json::Value& oRequest, Json::Value& oResponse)
    {
        // Counts the calls that really ran. An error answer alone would not show whether a method
        // had been run before the refusal.
        ++m_nEchoes;
        // The parameter is read without a check, since a missing or non-string "strText" is
        // answered with -32602 before the method is reached.
        oResponse = oRequest["strText"].asString();
    }

    int m_nEchoes = 0;

    // Throws a plain std::runtime_error and no JSON-RPC exception, which makes the whole call fail
    // instead of producing an error answer.
    virtual void FailI(const Json::Value&, Json::Value&) { throw std::runtime_error("broken"); }
};

// Adds nothing of its own: the template supplies HandleCall, and the stub's public m_nEchoes is
// reachable through it.
class cEchoServer : public rpc::jsonrpc_object_server<cEchoServerStub>
{
};

class cTextResponse final : public rpc::IResponse
{
public:
    // Copies the bytes by their length and replaces any earlier text, so the answer stays readable
    // after the call has returned.
    void Set(const char* pData, std::size_t nLength) override { m_strText.assign(pData, nLength); }

    std::string m_strText;
};

// Failure is reported with EXPECT because gtest's ASSERT macros return without a value and do not
// compile in a function that returns one. The unreadable text is printed with the failure.
Json::Value parse(const std::string& strText)
{
    Json::Value oValue;
    std::string strErrors;
    // newCharReader hands over ownership of a raw pointer, so the reader is put into a unique_ptr
    // at once.
    const std::unique_ptr<Json::CharReader> pReader(Json::CharReaderBuilder().newCharReader());
    EXPECT_TRUE(
        pReader->parse(strText.data(), strText.data() + strText.size(), &oValue, &strErrors))
        << strText;
    return oValue;
}

ku_util::result::Result call(rpc::IRPCObject& oObject, const std::string& strRequest,
                             cTextResponse& oResponse)
{
    return oObject.HandleCall(strRequest.data(), strRequest.size(), oResponse);
}

TEST(JsonRpcObjectServer, ProtocolErrorsAreAnsweredAndTheCallSucceeds)
{
    struct tCase
    {
        const char* strName;
        const char* strRequest;
        int nErrorCode;
    };
    // Two layers refuse here: the first two texts fail as JSON and as a request object, the other
    // three are well-formed requests that fail on the method name or its parameters.
    const tCase aCases[] = {
        {"no JSON", "{\"jsonrpc\": \"2.0\", ", -32700},
        {"no request", "{\"id\": 1}", -32600},
        {"unknown method", R"({"jsonrpc": "2.0", "id": 1, "method": "Shout"})", -32601},
        {"missing parameter", R"({"jsonrpc": "2.0", "id": 1, "method": "Echo", "params": {}})",
         -32602},
        {"parameter of another type",
         R"({"jsonrpc": "2.0", "id": 1, "method": "Echo", "params": {"strText": 5}})", -32602},
    };
    cEchoServer oServer;
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strName);
        cTextResponse oResponse;
        const ku_util::result::Result oResult = call(oServer, sCase.strRequest, oResponse);
        // The result tells whether the object could handle the call at all, not whether the method
        // succeeded. A protocol error is a complete answer, so the code is 0 and the error stands
        // in the text.
        EXPECT_EQ(oResult.getErrorCode(), 0);
        const Json::Value oAnswer = parse(oResponse.m_strText);
        EXPECT_EQ(oAnswer["error"]["code"].asInt(), sCase.nErrorCode);
        EXPECT_EQ(oAnswer["jsonrpc"].asString(), "2.0");
    }
}

TEST(JsonRpcObjectServer, TooDeepNestingIsAParseErrorAnswer)
{
    // The JSON reader itself would throw on the deepest of these.
    const std::string aRequests[] = {std::string(5000, '['), std::string(600, '{'),
                                     "{\"a\": " + std::string(2000, '[')};
    cEchoServer oServer;
    for (const std::string& strRequest : aRequests)
    {
        // Twelve characters are enough to tell the requests apart; the whole text would flood the
        // output with thousands of brackets.
        SCOPED_TRACE(strRequest.substr(0, 12));
        cTextResponse oResponse;
        ASSERT_EQ(call(oServer, strRequest, oResponse).getErrorCode(), 0);
        const Json::Value oAnswer = parse(oResponse.m_strText);
        EXPECT_EQ(oAnswer["error"]["code"].asInt(), -32700);
        EXPECT_EQ(oAnswer["error"]["message"].asString(),
                  "JSON_PARSE_ERROR: The JSON-Object is not JSON-Valid");
        // No id can be taken from a text that was not parsed, and JSON-RPC asks for null in that
        // case.
        EXPECT_TRUE(oAnswer["id"].isNull());
    }
    // Brackets inside texts do not count.
    cTextResponse oResponse;
    // The text value holds 3000 opening brackets, an escaped quote and an opening brace. The depth
    // check has to skip the escaped quote: taken as the end of the text, it would make the brace
    // count as nesting.
    const std::string strQuoted = R"({"jsonrpc": "2.0", "id": 1, "method": "Echo", "params": )"
                                  R"({"strText": ")" +
                                  std::string(3000, '[') + R"(\"{"}})";
    ASSERT_EQ(call(oServer, strQuoted, oResponse).getErrorCode(), 0);
    EXPECT_EQ(parse(oResponse.m_strText)["result"].asString(), std::string(3000, '[') + "\"{");
}

// strText is put between the quotes without escaping, so it must not contain quotes, backslashes
// or control characters.
std::string echo(const std::string& strText, int nId)
{
    return R"({"jsonrpc": "2.0", "id": )" + std::to_string(nId) +
           R"(, "method": "Echo", "params": {"strText": ")" + strText + "\"}}";
}

/// "[" + @p nCount times @p strElement, separated by commas, + "]".
std::string batch_of(std::size_t nCount, const std::string& strElement)
{
    std::string strBatch = "[";
    for (std::size_t nElement = 0; nElement < nCount; ++nElement)
    {
        // The comma goes before each element but the first: batch_of(3, "0") gives "[0,0,0]", and
        // a count of 0 gives "[]".
        strBatch += (nElement > 0 ? "," : "") + strElement;
    }
    return strBatch + "]";
}

TEST(JsonRpcObjectServer, BatchesAreBoundedAndAmbiguousRequestsRefused)
{
    struct tCase
    {
        const char* strName;
        std::string strRequest;
        /// -1: an array of answers, else the one error's code.
        int nErrorCode;
        // Compared only when an array is expected; the single-error cases leave it at 0.
        std::size_t nAnswers;
        // Checked in every case, so a refused request must not have run a part of its calls.
        int nEchoes;
    };
    // Has no id, which makes it a notification, while Echo is bound as a method. The mismatch is
    // answered with one error and Echo does not run.
    const std::string strNotification =
        R"({"jsonrpc": "2.0", "method": "Echo", "params": {"strText": "n"}})";
    // 1024 elements are accepted, 1025 are refused as a whole with -32600 and one object instead
    // of an array. The inner batch of 2000 is a single element of the outer one, and no request
    // object, so it yields one answer and no calls. A repeated key refuses the whole text: in "key
    // twice in a batch" the valid first call does not run either.
    const tCase aCases[] = {
        {"batch of two", "[" + echo("a", 1) + ", " + echo("b", 2) + "]", -1, 2, 2},
        {"1024 non-requests", batch_of(1024, "0"), -1, 1024, 0},
        {"1025 non-requests", batch_of(1025, "0"), -32600, 0, 0},
        {"1025 calls", batch_of(1025, echo("x", 1)), -32600, 0, 0},
        {"a batch in a batch", "[" + batch_of(2000, echo("x", 1)) + "]", -1, 1, 0},
        {"a million non-requests", batch_of(1000000, "0"), -32600, 0, 0},
        {"notification of a method", "[" + strNotification + "]", -1, 1, 0},
        {"method twice",
         R"({"jsonrpc": "2.0", "id": 1, "method": "Fail", "method": "Echo", "params": {"strText": "x"}})",
         -32600, 0, 0},
        {"parameter twice",
         R"({"jsonrpc": "2.0", "id": 1, "method": "Echo", "params": {"strText": "x", "strText": "y"}})",
         -32600, 0, 0},
        {"key twice in a batch", "[" + echo("a", 1) + R"(, {"id": 2, "id": 3}])", -32600, 0, 0},
        {"huge array in a call",
         R"({"jsonrpc": "2.0", "id": 1, "method": "Echo", "params": {"strText": "x", "pad": )" +
             batch_of(70000, "0") + "}}",
         -32600, 0, 0},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strName);
        // A new server for each case lets m_nEchoes start at 0.
        cEchoServer oServer;
        cTextResponse oResponse;
        ASSERT_EQ(call(oServer, sCase.strRequest, oResponse).getErrorCode(), 0);
        EXPECT_EQ(oServer.m_nEchoes, sCase.nEchoes);
        const Json::Value oAnswer = parse(oResponse.m_strText);
        if (sCase.nErrorCode == -1)
        {
            // The shape is asserted before the members are read, and the printed text is cut to
            // 200 characters as a batch answer can be long.
            ASSERT_TRUE(oAnswer.isArray()) << oResponse.m_strText.substr(0, 200);
            EXPECT_EQ(oAnswer.size(), sCase.nAnswers);
            continue;
        }
        ASSERT_TRUE(oAnswer.isObject()) << oResponse.m_strText.substr(0, 200);
        EXPECT_EQ(oAnswer["error"]["code"].asInt(), sCase.nErrorCode);
        EXPECT_TRUE(oAnswer["id"].isNull());
        // The refusal stays short however large the request was. A million elements must not lead
        // to a million error objects.
        EXPECT_LT(oResponse.m_strText.size(), 1000u);
    }
}

TEST(JsonRpcObjectServer, ABatchStopsRunningOnceItsAnswerIsLarge)
{
    const std::string strMiB(1024 * 1024, 'm');
    cEchoServer oServer;
    cTextResponse oResponse;
    // 70 calls, each echoing 1 MiB, would give more than 70 MiB of answer if all of them ran.
    ASSERT_EQ(call(oServer, batch_of(70, echo(strMiB, 1)), oResponse).getErrorCode(), 0);
    // 64 echoed texts take 64 MiB, which leaves 2 MiB for the JSON around them and for the six
    // short errors.
    EXPECT_LT(oResponse.m_strText.size(), 66u * 1024 * 1024);
    const Json::Value oAnswer = parse(oResponse.m_strText);
    ASSERT_TRUE(oAnswer.isArray());
    ASSERT_EQ(oAnswer.size(), 70u);
    // After 63 answers the total is still just under 64 MiB, so the 64th call runs. With it the
    // total is above, and the calls from index 64 on are not run.
    EXPECT_EQ(oServer.m_nEchoes, 64);
    EXPECT_EQ(oAnswer[63]["result"].asString().size(), strMiB.size());
    // Calls left out are still answered, with an internal error, so the array keeps one entry per
    // request. Index 69 shows that they keep their id as well.
    EXPECT_EQ(oAnswer[64]["error"]["code"].asInt(), -32603);
    EXPECT_EQ(oAnswer[69]["id"].asInt(), 1);
}

TEST(JsonRpcObjectServer, AValidCallReachesTheStub)
{
    cEchoServer oServer;
    cTextResponse oResponse;
    ASSERT_EQ(call(oServer,
                   R"({"jsonrpc": "2.0", "id": 7, "method": "Echo", "params": {"strText": "hi"}})",
                   oResponse)
                  .getErrorCode(),
              0);
    const Json::Value oAnswer = parse(oResponse.m_strText);
    EXPECT_EQ(oAnswer["result"].asString(), "hi");
    EXPECT_EQ(oAnswer["id"].asInt(), 7);

    // The connector's text form gives the same answer.
    std::string strText;
    // Goes straight to the connector's entry point, without HandleCall and the response object.
    // Both ways must give the same bytes, not just equal JSON.
    ASSERT_TRUE(oServer.ProcessRequest(
        R"({"jsonrpc": "2.0", "id": 7, "method": "Echo", "params": {"strText": "hi"}})", strText));
    EXPECT_EQ(strText, oResponse.m_strText);
}

TEST(JsonRpcObjectServer, AThrowingMethodIsAFatalError)
{
    cEchoServer oServer;
    cTextResponse oResponse;
    const ku_util::result::Result oResult =
        call(oServer, R"({"jsonrpc": "2.0", "id": 1, "method": "Fail"})", oResponse);
    // Differs from the protocol errors above, which return 0. The description is empty: the
    // exception's text "broken" is not passed on to the caller.
    EXPECT_EQ(oResult.getErrorCode(), 6);
    EXPECT_STREQ(oResult.getDescription(), "");
}

TEST(JsonRpcObjectServer, AConnectorWithoutStubRefusesTheCall)
{
    // The template with a connector that no stub was built over.
    class cBareConnector : public rpc::cServerConnector
    {
    };
    class cNoStub
    {
    public:
        // Takes the connector but registers no handler with it, which leaves the connector with
        // nobody to pass a request to.
        cNoStub(jsonrpc::AbstractServerConnector&, jsonrpc::serverVersion_t) {}
    };
    rpc::jsonrpc_object_server<cNoStub, cBareConnector> oServer;
    cTextResponse oResponse;
    const ku_util::result::Result oResult =
        call(oServer, R"({"jsonrpc": "2.0", "id": 1, "method": "Echo"})", oResponse);
    // A code of its own, distinct from the 6 of a throwing method, and the response is left unset.
    EXPECT_EQ(oResult.getErrorCode(), 5);
    EXPECT_EQ(oResponse.m_strText, "");
    // Starting and stopping report success even without a handler, as this connector has no port
    // of its own to open.
    EXPECT_TRUE(oServer.StartListening());
    EXPECT_TRUE(oServer.StopListening());
}

} // namespace
