// The remote object "clock": its four methods over JSON-RPC, its RPC id and
// name, the interface definition, and its registration by the service.
#include "support/clock_test_support.h"

#include "support/fake_runtime.h"
#include "support/log_capture.h"

#include <vexoclock/reference_clock.h>
#include <vexoclock/remote_clock_server.h>
#include <vexoclock/testing/time_source.h>

#include <vexoremotesdk_testing/json_text.h>
#include <vexoremotesdk_testing/test_rpc_object_registry.h>

#include <vexobase/vexo_string.h>

#include <vexo_dava/interfaces/service_intf.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <json/json.h>

#include <string>
#include <vector>

namespace clock_test
{
namespace
{

using vexo::base::ant::vexo_string;
using vexo::dava::ant::IService;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::remote::ant::IRPCObjectServer;
using vexo::services::ant::cReferenceClock;
using vexo::services::ant::cVEXORemoteClockServer;
using vexo::services::ant::testing::cTimeOverride;
using vexo_remote_test::cStringMemory;
using vexo_remote_test::cTestRPCObjectRegistry;

// Nanoseconds. The last three digits are not zero, so the conversion to microseconds has something
// to drop: dividing by 1000 gives 1700000000987654, and the trailing 321 is lost.
constexpr std::int64_t s_nSystemTime = 1700000000987654321;

// EXPECT is used because ASSERT macros need a void function. After a failed parse the caller still
// gets a value, and its own checks go on to report against that.
Json::Value parse(const std::string& strText)
{
    Json::Value oValue;
    EXPECT_TRUE(vexo_remote_test::parse_json(strText, oValue)) << strText;
    return oValue;
}

// Drives the server directly, with a service that is never taken to the Initialized state, so no
// registry takes part. The members depend on their order: the server is built from the service, so
// it comes after it, and they are destroyed in reverse, with the time override going last.
class RemoteClock : public ::testing::Test
{
protected:
    /// The answer to one call, parsed.
    Json::Value Call(const std::string& strMethod, const std::string& strParams = "")
    {
        // Method and parameters are pasted in unescaped, so strParams must already be valid JSON
        // text. An empty strParams leaves out the "params" member altogether, which is a different
        // request from passing "{}".
        std::string strRequest = R"({"jsonrpc": "2.0", "id": 9, "method": ")" + strMethod + "\"";
        if (!strParams.empty())
        {
            strRequest += ", \"params\": " + strParams;
        }
        strRequest += "}";
        std::string strResponse;
        // The return code covers only the transport. Receive returns ERR_NOERROR even for an
        // unknown method or bad parameters, and the failure is then found in the "error" member of
        // the answer.
        EXPECT_EQ(m_pServer->Receive(cStringMemory(strRequest), cStringMemory(strResponse)),
                  ERR_NOERROR);
        return parse(strResponse);
    }

    cTimeOverride m_oTime{s_nSystemTime};
    vexo_streaming_test::cFakeRuntime m_oRuntime;
    object_ptr<cReferenceClock> m_pService = make_object_ptr<cReferenceClock>();
    object_ptr<cVEXORemoteClockServer> m_pServer =
        make_object_ptr<cVEXORemoteClockServer>(*m_pService);
};

TEST_F(RemoteClock, TimesAreStringsOfMicroseconds)
{
    // A negative time shows which way the division rounds: -1999 / 1000 is -1 when cut towards
    // zero, whereas rounding down would give -2, the same text as the answer for an unknown clock.
    auto pStream = make_object_ptr<cManualClock>("stream", -1999);
    ASSERT_EQ(m_pService->RegisterClock(object_ptr<tAnt::IClock>(pStream)), ERR_NOERROR);
    // The stream clock is chosen by name, so the clock is registered first.
    ASSERT_EQ(m_pService->SetStreamClock("stream"), ERR_NOERROR);
    struct tCase
    {
        const char* strMethod;
        const char* strParams;
        std::string strResult;
    };
    // A name that matches no clock, the empty one included, is a successful call with the result
    // "-2". Only a missing or wrongly typed name becomes a JSON-RPC error, as
    // BadCallsGetJsonRpcErrors checks.
    const tCase aCases[] = {
        {"GetTime", "", std::to_string(s_nSystemTime / 1000)},
        {"GetStreamTime", "", "-1"},
        {"GetTimeOfClock", R"({"strClockName": "system"})", std::to_string(s_nSystemTime / 1000)},
        {"GetTimeOfClock", R"({"strClockName": "stream"})", "-1"},
        {"GetTimeOfClock", R"({"strClockName": "nope"})", "-2"},
        {"GetTimeOfClock", R"({"strClockName": ""})", "-2"},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(std::string(sCase.strMethod) + " " + sCase.strParams);
        const Json::Value oAnswer = Call(sCase.strMethod, sCase.strParams);
        // The type is checked separately because asString would also turn a JSON number into text
        // and so hide a change of the result type.
        ASSERT_TRUE(oAnswer["result"].isString()) << oAnswer.toStyledString();
        EXPECT_EQ(oAnswer["result"].asString(), sCase.strResult);
        EXPECT_EQ(oAnswer["id"].asInt(), 9);
    }
}

TEST_F(RemoteClock, ClocksAreNamedInTheRegistrysOrder)
{
    // These three names are present before the test registers any clock of its own.
    EXPECT_EQ(Call("GetClocks")["result"].asString(), "system,vexo,vexo_stream");
    // A clock without a name is left out.
    ASSERT_EQ(
        m_pService->RegisterClock(object_ptr<tAnt::IClock>(make_object_ptr<cManualClock>(""))),
        ERR_NOERROR);
    // With a named clock behind the nameless one, the list also shows that no empty entry is left
    // between the commas, as in "vexo_stream,,zeta".
    ASSERT_EQ(
        m_pService->RegisterClock(object_ptr<tAnt::IClock>(make_object_ptr<cManualClock>("zeta"))),
        ERR_NOERROR);
    EXPECT_EQ(Call("GetClocks")["result"].asString(), "system,vexo,vexo_stream,zeta");
}

TEST_F(RemoteClock, BadCallsGetJsonRpcErrors)
{
    struct tCase
    {
        const char* strName;
        const char* strMethod;
        const char* strParams;
        int nCode;
    };
    // The codes are those of JSON-RPC 2.0: -32602 for invalid parameters and -32601 for a method
    // that does not exist. Leaving "params" out, sending an empty object and sending an array all
    // count as invalid parameters.
    const tCase aCases[] = {
        {"no clock name", "GetTimeOfClock", "{}", -32602},
        {"no parameters", "GetTimeOfClock", "", -32602},
        {"numeric clock name", "GetTimeOfClock", R"({"strClockName": 5})", -32602},
        {"unknown method", "SetTime", "", -32601},
        {"parameters not by name", "GetTimeOfClock", R"(["system"])", -32602},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strName);
        const Json::Value oAnswer = Call(sCase.strMethod, sCase.strParams);
        // An answer without "error" fails here too, since the missing member reads as null and its
        // code as 0. The answer is const, so these lookups add no members to it.
        EXPECT_EQ(oAnswer["error"]["code"].asInt(), sCase.nCode) << oAnswer.toStyledString();
        EXPECT_FALSE(oAnswer.isMember("result"));
    }
    std::string strResponse;
    // Call always builds a well-formed envelope, so text that is not JSON has to go to Receive
    // directly. Even this is answered, with the parse error -32700, instead of failing the call.
    std::string strNotJson = "not json";
    EXPECT_EQ(m_pServer->Receive(cStringMemory(strNotJson), cStringMemory(strResponse)),
              ERR_NOERROR);
    EXPECT_EQ(parse(strResponse)["error"]["code"].asInt(), -32700);
}

TEST_F(RemoteClock, RpcIdNameAndInterfaces)
{
    const object_ptr<IRPCObjectServer> pServer(m_pServer);
    std::string strText;
    EXPECT_EQ(pServer->GetRPCIID(vexo_string<std::string>(&strText)), ERR_NOERROR);
    EXPECT_EQ(strText, "clock.ant.remote.vexo");
    // strText still holds the id from the call before, so finding it empty proves that GetRPCName
    // wrote to it. A server made without registration has no name; the one registered by the
    // service is called "clock".
    EXPECT_EQ(pServer->GetRPCName(vexo_string<std::string>(&strText)), ERR_NOERROR);
    EXPECT_EQ(strText, "");
    for (const char* strIid :
         {"rpc_object_server.ant.services.vexo.iid",
          "rpc_interface_definition.catwo.services.vexo.iid", "object.ant.dava.vexo.iid"})
    {
        SCOPED_TRACE(strIid);
        void* pvInterface = nullptr;
        EXPECT_EQ(pServer->GetInterface(strIid, pvInterface), ERR_NOERROR);
    }
}

TEST_F(RemoteClock, TheInterfaceDefinitionByteForByte)
{
    // One line of the expected text, with the blanks on both sides held as counts. Trailing blanks
    // are part of the comparison and would be invisible, or easily stripped, inside the literals.
    struct tLine
    {
        int nLeading;
        const char* strText;
        int nTrailing;
    };
    // The text is matched as it stands, including its spelling, its comments and its uneven
    // trailing blanks, so any edit to the definition has to be repeated here.
    const tLine aLines[] = {
        {0, "[", 0},
        {4, "// returns the current stream time", 0},
        {4, "{", 0},
        {8, "\"name\": \"GetStreamTime\",", 8},
        {8, "\"returns\": \"1234\"", 0},
        {4, "},", 0},
        {0, "", 0},
        {4, "// returns the current vexo time", 0},
        {4, "{", 0},
        {8, "\"name\": \"GetTime\",", 8},
        {8, "\"returns\": \"1234\"", 0},
        {4, "},", 0},
        {0, "", 0},
        {4, "// returns a comma seperated list of all available clocks", 0},
        {4, "{", 0},
        {8, "\"name\": \"GetClocks\",", 8},
        {8, "\"returns\": \"Object1,Object2\"", 0},
        {4, "},", 0},
        {0, "", 0},
        {4, "// returns the time of a specific clock", 0},
        {4, "{", 0},
        {8, "\"name\": \"GetTimeOfClock\",", 8},
        {8, "\"params\": {", 1},
        {12, "// the name of the clock", 0},
        {12, "\"strClockName\": \"Clock1\"", 0},
        {8, "},", 0},
        {8, "\"returns\": \"1234\"", 0},
        {4, "}", 0},
        {0, "]", 0},
    };
    std::string strExpected;
    for (const tLine& sLine : aLines)
    {
        // The "params" line, for example, becomes 8 blanks, 11 characters, 1 blank and a newline,
        // 21 bytes in all. The closing bracket gets a newline as well.
        strExpected += std::string(sLine.nLeading, ' ') + sLine.strText +
                       std::string(sLine.nTrailing, ' ') + "\n";
    }
    std::string strDefinition;
    EXPECT_EQ(
        object_ptr<vexo::remote::catwo::IRPCInterfaceDefinition>(m_pServer)->GetInterfaceDefinition(
            vexo_string<std::string>(&strDefinition)),
        ERR_NOERROR);
    // The size includes the newline of every line, and a mismatch here shows at once whether bytes
    // were added or lost.
    EXPECT_EQ(strDefinition.size(), 616u);
    EXPECT_EQ(strDefinition, strExpected);
}

// HandleCall takes the request as pointer and length and hands its answer to a response object,
// where Receive works on memory objects. The result has to match what GetClocks gives through
// Receive.
TEST_F(RemoteClock, HandleCallAnswersAsReceiveDoes)
{
    class cResponse final : public rpc::IResponse
    {
    public:
        void Set(const char* pData, std::size_t nLength) override
        {
            // Copies exactly nLength bytes, so the text needs no terminating null and can still be
            // read after HandleCall has returned.
            m_strText.assign(pData, nLength);
        }
        std::string m_strText;
    };
    const std::string strRequest = R"({"jsonrpc": "2.0", "id": 1, "method": "GetClocks"})";
    cResponse oResponse;
    EXPECT_EQ(m_pServer->HandleCall(strRequest.data(), strRequest.size(), oResponse).getErrorCode(),
              0);
    EXPECT_EQ(parse(oResponse.m_strText)["result"].asString(), "system,vexo,vexo_stream");
}

TEST(RemoteClockRegistration, TheServiceRegistersClockWhileInitialised)
{
    cTimeOverride oTime(s_nSystemTime);
    vexo_streaming_test::cLogCapture oLog;
    vexo_streaming_test::cFakeRuntime oRuntime;
    const auto pRegistry = make_object_ptr<cTestRPCObjectRegistry>();
    // The registry has to be in the runtime before the service is initialised, because that is
    // when the service registers its server.
    ASSERT_EQ(oRuntime.AddObject(pRegistry, "rpc_object_server_registry.system.vexo"), ERR_NOERROR);
    const auto pService = make_object_ptr<cReferenceClock>();
    const object_ptr<IService> pAsService(pService);
    // Stops the test if the service does not offer IService, as the pointer is dereferenced from
    // here on.
    ASSERT_TRUE(pAsService);

    ASSERT_EQ(pAsService->SetState(IService::Initialized), ERR_NOERROR);
    // The server appears under its name and under its name followed by its RPC id. The call below
    // uses the longer path.
    EXPECT_EQ(pRegistry->Paths(),
              (std::vector<std::string>{"clock", "clock/clock.ant.remote.vexo"}));
    std::string strName;
    pRegistry->Find("clock")->GetRPCName(vexo_string<std::string>(&strName));
    EXPECT_EQ(strName, "clock");
    std::string strAnswer;
    ASSERT_EQ(pRegistry->Call("clock/clock.ant.remote.vexo",
                              R"({"jsonrpc": "2.0", "id": 2, "method": "GetStreamTime"})",
                              strAnswer),
              ERR_NOERROR);
    // No stream clock has been set here, so the stream time comes out as the overridden system
    // time, in microseconds.
    EXPECT_EQ(parse(strAnswer)["result"].asString(), std::to_string(s_nSystemTime / 1000));
    EXPECT_FALSE(oLog.Contains(30, "No RPC Object Registry available"));

    // Leaving the initialised state has to take back both paths.
    ASSERT_EQ(pAsService->SetState(IService::Deinitialized), ERR_NOERROR);
    EXPECT_TRUE(pRegistry->Paths().empty());
}

// A missing registry costs only the remote access: initialising still succeeds and leaves a log
// message, and deinitialising copes with nothing having been registered.
TEST(RemoteClockRegistration, WithoutRegistryTheServiceRunsOn)
{
    vexo_streaming_test::cLogCapture oLog;
    vexo_streaming_test::cFakeRuntime oRuntime;
    const auto pService = make_object_ptr<cReferenceClock>();
    const object_ptr<IService> pAsService(pService);
    EXPECT_EQ(pAsService->SetState(IService::Initialized), ERR_NOERROR);
    EXPECT_TRUE(
        oLog.Contains(30, "No RPC Object Registry available to register clock for RPC calls"));
    EXPECT_EQ(pAsService->SetState(IService::Deinitialized), ERR_NOERROR);
}

} // namespace
} // namespace clock_test
