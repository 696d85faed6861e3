// A recorder's remote objects over a fake control interface: the nine
// methods as request texts through the test registry, on both registered
// versions; bad calls; ids, names, interfaces and the interface definition;
// the registration under the recorder's RPC name.
#include "support/fake_recorder.h"

#include "support/fake_runtime.h"

#include <vexorecorder/remote_recorder_server.h>

#include <vexoremotesdk_testing/json_text.h>
#include <vexoremotesdk_testing/test_rpc_object_registry.h>

#include <vexoremotesdk/json_converter.h>
#include <vexoremotesdk/rpc_object_server_registration.h>

#include <vexobase/vexo_string.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <json/json.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace
{

using vexo::base::ant::vexo_string;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::recorder::cVEXORemoteRecorderServer;
using vexo::recorder::GetRecorderRPCName;
using vexo::recorder::RegisterRemoteRecorder;
using vexo::remote::ant::IRPCObjectServer;
using vexo::services::ant::IRecorder;
using vexo_recorder_test::cFakeRecorder;
using vexo_remote_test::cStringMemory;
using vexo_remote_test::cTestRPCObjectRegistry;

// Sends JSON-RPC request texts to a recorder's server objects and compares both the answer and the
// log of calls that arrived at a fake recorder. The fixture puts a test registry into the fake
// runtime and then registers the recorder's control interface, an order registration depends on
// because it finds the registry there. Call looks up a server by path, runs a request and parses
// the answer. Calls in one test share the fake recorder, so its state, results and log carry over
// until they are set or cleared. Some tests build a server or a registry of their own instead.
typedef std::vector<std::string> tCalls;

// The two paths below are built from this string during static initialization, which runs from top
// to bottom within a file, so it has to stay above them.
const std::string s_strName = "session_streaming_recorder";
const std::string s_strBat = s_strName + "/recorder.bat.remote.vexo";
const std::string s_strAnt = s_strName + "/recorder.ant.remote.vexo";

// Uses EXPECT because ASSERT cannot leave a function that returns a value. After a text that does
// not parse the test goes on, with the text in the failure message.
Json::Value parse(const std::string& strText)
{
    Json::Value oValue;
    EXPECT_TRUE(vexo_remote_test::parse_json(strText, oValue)) << strText;
    return oValue;
}

// Puts strParams in as raw JSON, so the caller can pass objects, arrays or wrongly typed values.
// An empty string leaves out the params member, which is a different case from passing "{}". The
// id is 4, and tests look for it in the answer.
std::string request(const std::string& strMethod, const std::string& strParams = "")
{
    std::string strRequest = R"({"jsonrpc": "2.0", "id": 4, "method": ")" + strMethod + "\"";
    if (!strParams.empty())
    {
        strRequest += ", \"params\": " + strParams;
    }
    return strRequest + "}";
}

// Builds the object expected for a failed recorder result. A result crosses as data with all five
// members, so a client sees where in the recorder it arose as well as the code.
Json::Value result_object(int nCode, const std::string& strDescription, int nLine,
                          const std::string& strFile, const std::string& strFunction)
{
    Json::Value oValue(Json::objectValue);
    oValue["ErrorCode"] = nCode;
    oValue["Description"] = strDescription;
    oValue["Line"] = nLine;
    oValue["File"] = strFile;
    oValue["Function"] = strFunction;
    return oValue;
}

class RemoteRecorder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Has to come before the registration: without a registry in the runtime
        // RegisterRemoteRecorder fails.
        ASSERT_EQ(m_oRuntime.AddObject(m_pRegistry, "rpc_object_server_registry.system.vexo"),
                  ERR_NOERROR);
        ASSERT_EQ(RegisterRemoteRecorder(GetRecorderRPCName("session.streaming.recorder"),
                                         m_pRecorder->Control()),
                  ERR_NOERROR);
    }

    /// The answer to @p strRequest at @p strPath, parsed.
    Json::Value Call(const std::string& strPath, const std::string& strRequest)
    {
        std::string strAnswer;
        // The registry reports success for refused requests too, as the refusal is part of the
        // answer text. ERR_NOERROR therefore says that an answer came, not that the method ran.
        EXPECT_EQ(m_pRegistry->Call(strPath, strRequest, strAnswer), ERR_NOERROR);
        return parse(strAnswer);
    }

    vexo_streaming_test::cFakeRuntime m_oRuntime;
    object_ptr<cTestRPCObjectRegistry> m_pRegistry = make_object_ptr<cTestRPCObjectRegistry>();
    object_ptr<cFakeRecorder> m_pRecorder = make_object_ptr<cFakeRecorder>();
};

TEST_F(RemoteRecorder, BothVersionsAreRegisteredUnderTheRecordersRPCName)
{
    // One registration yields three paths: the plain name and one path per version. The ant path
    // is listed before the bat path although the plain name leads to bat, so the list order does
    // not tell which version answers.
    EXPECT_EQ(m_pRegistry->Paths(), (tCalls{s_strName, s_strAnt, s_strBat}));
    EXPECT_EQ(m_pRegistry->Events(), (tCalls{"register " + s_strName}));
    // The bat version comes first, so it answers the plain name.
    EXPECT_EQ(m_pRegistry->Find(s_strName).Get(), m_pRegistry->Find(s_strBat).Get());
    for (const std::string& strPath : {s_strAnt, s_strBat})
    {
        SCOPED_TRACE(strPath);
        std::string strText;
        EXPECT_EQ(m_pRegistry->Find(strPath)->GetRPCName(vexo_string<std::string>(&strText)),
                  ERR_NOERROR);
        EXPECT_EQ(strText, s_strName);
        EXPECT_EQ(m_pRegistry->Find(strPath)->GetRPCIID(vexo_string<std::string>(&strText)),
                  ERR_NOERROR);
        // A path is the RPC name, a slash and the interface id the server reports, so both parts
        // can be checked against the path itself.
        EXPECT_EQ(strPath, s_strName + "/" + strText);
    }
    // Unregistering by the plain name also removes the two version paths.
    EXPECT_EQ(vexo::remote::ant::rpc_unregister_object_server(s_strName.c_str()), ERR_NOERROR);
    EXPECT_TRUE(m_pRegistry->Paths().empty());
}

TEST_F(RemoteRecorder, TheNineMethodsTranslateOntoTheRecorder)
{
    m_pRecorder->SetFileName("/data/record_001.vexodat");
    m_pRecorder->SetState(IRecorder::Recording);
    // The library's own converter supplies the expected success object, so the cases do not repeat
    // its texts. The check below makes sure it really stands for success.
    const Json::Value oSuccess = vexo::remote::hollow::cVexoJsonConverter::ToJson(ERR_NOERROR);
    ASSERT_EQ(oSuccess["ErrorCode"], 0);
    struct tCase
    {
        const char* strMethod;
        const char* strParams;
        Json::Value oResult;
        tCalls vecCalls;
    };
    // Times cross as strings in both directions, while the state is a number: Recording gives 3. A
    // logged marker shows the time, the name and a quoted part that is empty for remote calls. The
    // time "  42ms" is read as 42, since conversion skips leading blanks and stops at the first
    // character that is no digit; with an empty name the log has two blanks before the quotes. The
    // smallest 64-bit value passes unchanged.
    const tCase aCases[] = {
        {"GetCurrentFileName", "", "/data/record_001.vexodat", {"GetCurrentFileName"}},
        {"Start", R"({"strFileName": "a.vexodat"})", oSuccess, {"Start a.vexodat"}},
        {"Start", R"({"strFileName": ""})", oSuccess, {"Start "}},
        {"Stop", R"({"strFileName": "/tmp/b.vexodat"})", oSuccess, {"Stop /tmp/b.vexodat"}},
        {"Stop", R"({"strFileName": ""})", oSuccess, {"Stop "}},
        {"Split", R"({"strFileName": "c d.vexodat"})", oSuccess, {"Split c d.vexodat"}},
        {"GetCurrentState", "", 3, {"GetCurrentState"}},
        // The recorder leaves the range untouched: both presets show.
        {"GetFirstTime", "", "-1", {"GetTimeRange"}},
        {"GetLastTime", "", "-1", {"GetTimeRange"}},
        {"AddMarker", R"({"strName": "lap", "tmTimeStamp": "1500000"})", oSuccess,
         {"AddMarker 1500000 lap ''"}},
        {"AddMarker", R"({"tmTimeStamp": "-1", "strName": "now"})", oSuccess,
         {"AddMarker -1 now ''"}},
        // Leading white space and trailing other characters pass the conversion.
        {"AddMarker", R"({"strName": "", "tmTimeStamp": "  42ms"})", oSuccess,
         {"AddMarker 42  ''"}},
        {"AddMarker", R"({"strName": "min", "tmTimeStamp": "-9223372036854775808"})", oSuccess,
         {"AddMarker -9223372036854775808 min ''"}},
        {"DropHistory", "", oSuccess, {"DropHistory"}},
        // Parameters nobody asked for are ignored.
        {"DropHistory", R"({"strFileName": "x"})", oSuccess, {"DropHistory"}},
    };
    // Both versions must give the same answers and cause the same calls, so the whole table runs
    // once per path.
    for (const std::string& strPath : {s_strBat, s_strAnt})
    {
        for (const tCase& sCase : aCases)
        {
            SCOPED_TRACE(strPath + " " + sCase.strMethod + " " + sCase.strParams);
            // The fake recorder is shared by all cases, and without clearing the log the
            // comparison below would also see the calls of earlier ones.
            m_pRecorder->ClearCalls();
            const Json::Value oAnswer = Call(strPath, request(sCase.strMethod, sCase.strParams));
            EXPECT_EQ(oAnswer["jsonrpc"], "2.0");
            EXPECT_EQ(oAnswer["id"], 4);
            EXPECT_EQ(oAnswer["result"], sCase.oResult) << oAnswer.toStyledString();
            // Compares the whole log, so a method that made an extra call on the recorder would
            // fail here even with the right answer.
            EXPECT_EQ(m_pRecorder->Calls(), sCase.vecCalls);
        }
    }
}

TEST_F(RemoteRecorder, EveryStateIsAnInteger)
{
    for (const IRecorder::tState eState :
         {IRecorder::Closed, IRecorder::Idle, IRecorder::Queueing, IRecorder::Recording})
    {
        m_pRecorder->SetState(eState);
        const Json::Value oAnswer = Call(s_strName, request("GetCurrentState"));
        // Checked with ASSERT before the conversion below, because asUInt throws if the value is a
        // string or an object.
        ASSERT_TRUE(oAnswer["result"].isIntegral()) << oAnswer.toStyledString();
        EXPECT_EQ(oAnswer["result"].asUInt(), static_cast<unsigned>(eState));
    }
}

TEST_F(RemoteRecorder, TheRecordersFailuresAreResultObjects)
{
    // Sets the result for the commands that follow. The recorder is reached and refuses, which is
    // a different path from a request turned down by the protocol.
    m_pRecorder->SetCommandResult(
        tResult(ERR_INVALID_STATE, "recorder is busy", 469, "recorder.cpp", "Start"));
    const Json::Value oFailure = result_object(-40, "recorder is busy", 469, "recorder.cpp", "Start");
    // make_pair turns the string literals into plain pointers, so the entries share one type and
    // can stand in one list. The empty text for DropHistory sends no params.
    for (const auto& oCall : {std::make_pair("Start", R"({"strFileName": "a"})"),
                              std::make_pair("Stop", R"({"strFileName": "a"})"),
                              std::make_pair("Split", R"({"strFileName": "a"})"),
                              std::make_pair("AddMarker", R"({"strName": "m", "tmTimeStamp": "1"})"),
                              std::make_pair("DropHistory", "")})
    {
        SCOPED_TRACE(oCall.first);
        const Json::Value oAnswer = Call(s_strName, request(oCall.first, oCall.second));
        // A failure of the recorder is a normal result at the protocol level. A client has to look
        // at ErrorCode in the result; the absence of "error" does not mean that the command
        // succeeded.
        EXPECT_FALSE(oAnswer.isMember("error"));
        EXPECT_EQ(oAnswer["result"], oFailure);
    }
    // A name the recorder reports with a failure is answered all the same.
    m_pRecorder->SetFileName("/data/partial.vexodat");
    // The answer of GetCurrentFileName is a bare string with no place for a code, so the name gets
    // through and the failure does not.
    m_pRecorder->SetFileNameResult(ERR_MEMORY);
    EXPECT_EQ(Call(s_strName, request("GetCurrentFileName"))["result"], "/data/partial.vexodat");
}

TEST_F(RemoteRecorder, ARangeTheRecorderGivesIsPassedOn)
{
    // A negative start shows that the sign is kept, and 9000000000 lies above the unsigned 32-bit
    // limit of 4294967295, so a narrowed end time would be noticed.
    m_pRecorder->SetTimeRange(-5, 9000000000);
    EXPECT_EQ(Call(s_strName, request("GetFirstTime"))["result"], "-5");
    EXPECT_EQ(Call(s_strName, request("GetLastTime"))["result"], "9000000000");
}

TEST_F(RemoteRecorder, BadCallsAreRefusedBeforeTheRecorderIsCalled)
{
    struct tCase
    {
        const char* strName;
        const char* strMethod;
        const char* strParams;
        int nCode;
    };
    // Wrong names give -32601 and wrong parameters -32602. Leaving out params and sending an empty
    // object are separate cases with the same outcome. The last two times lie one step outside the
    // signed 64-bit range, which ends at 9223372036854775807 and -9223372036854775808: they must
    // be refused, not clamped to the nearest limit.
    const tCase aCases[] = {
        {"unknown method", "Pause", "", -32601},
        {"method names count case", "start", R"({"strFileName": ""})", -32601},
        {"no parameters", "Start", "", -32602},
        {"no file name", "Stop", "{}", -32602},
        {"numeric file name", "Split", R"({"strFileName": 3})", -32602},
        {"null file name", "Start", R"({"strFileName": null})", -32602},
        {"parameters by position", "Start", R"(["a.vexodat"])", -32602},
        {"marker without name", "AddMarker", R"({"tmTimeStamp": "1"})", -32602},
        {"marker without time", "AddMarker", R"({"strName": "m"})", -32602},
        {"numeric marker time", "AddMarker", R"({"strName": "m", "tmTimeStamp": 1})", -32602},
        {"marker time without digits", "AddMarker", R"({"strName": "m", "tmTimeStamp": "abc"})",
         -32602},
        {"empty marker time", "AddMarker", R"({"strName": "m", "tmTimeStamp": ""})", -32602},
        {"marker time above 64 bits", "AddMarker",
         R"({"strName": "m", "tmTimeStamp": "9223372036854775808"})", -32602},
        {"marker time below 64 bits", "AddMarker",
         R"({"strName": "m", "tmTimeStamp": "-9223372036854775809"})", -32602},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strName);
        const Json::Value oAnswer = Call(s_strName, request(sCase.strMethod, sCase.strParams));
        EXPECT_EQ(oAnswer["error"]["code"].asInt(), sCase.nCode) << oAnswer.toStyledString();
        EXPECT_TRUE(oAnswer["error"]["message"].isString());
        // An answer holds either an error or a result, so a refused call must not carry both.
        EXPECT_FALSE(oAnswer.isMember("result"));
        EXPECT_EQ(oAnswer["id"], 4);
    }
    // Checked once after the loop, without clearing in between: a single call let through by any
    // of the cases would still be in the log.
    EXPECT_EQ(m_pRecorder->Calls(), tCalls());

    const Json::Value oTime =
        Call(s_strName, request("AddMarker", R"({"strName": "m", "tmTimeStamp": "abc"})"));
    // The message names the offending parameter, which the code alone cannot, as -32602 covers all
    // bad parameters. The rest of the wording is left open.
    EXPECT_NE(oTime["error"]["message"].asString().find("tmTimeStamp"), std::string::npos)
        << oTime.toStyledString();
    // This text is not JSON at all, so it fails in the parser, before any method is looked up. The
    // request after it is valid JSON but has no method, which gives a different code.
    EXPECT_EQ(Call(s_strName, "{not json")["error"]["code"].asInt(), -32700);
    EXPECT_EQ(Call(s_strName, R"({"jsonrpc": "2.0", "id": 1})")["error"]["code"].asInt(), -32600);
}

TEST_F(RemoteRecorder, NotificationsAreRefusedBatchesAnsweredPerEntry)
{
    // Every method answers, so the protocol refuses a call without id.
    const Json::Value oNotification = Call(
        s_strName, R"({"jsonrpc": "2.0", "method": "Start", "params": {"strFileName": "n"}})");
    EXPECT_EQ(oNotification["error"]["code"], -32604) << oNotification.toStyledString();
    // The refusal comes before the method runs, so leaving out the id does not start a recording
    // unnoticed.
    EXPECT_EQ(m_pRecorder->Calls(), tCalls());

    // The second entry is refused because "x" has no digits. It must not stop the third, and the
    // answers are expected in the order of the requests.
    const Json::Value oAnswers =
        Call(s_strName, R"([{"jsonrpc": "2.0", "id": 1, "method": "DropHistory"},
                            {"jsonrpc": "2.0", "id": 2, "method": "AddMarker",
                             "params": {"strName": "m", "tmTimeStamp": "x"}},
                            {"jsonrpc": "2.0", "id": 3, "method": "GetCurrentState"}])");
    ASSERT_TRUE(oAnswers.isArray()) << oAnswers.toStyledString();
    // Stops here on a wrong size, as the lines below look at three entries by index.
    ASSERT_EQ(oAnswers.size(), 3u);
    EXPECT_EQ(oAnswers[0u]["result"]["ErrorCode"], 0);
    EXPECT_EQ(oAnswers[1u]["error"]["code"], -32602);
    // 0 stands for Closed; the test sets no state and so sees the one the fake recorder starts
    // with.
    EXPECT_EQ(oAnswers[2u]["result"], 0);
    EXPECT_EQ(m_pRecorder->Calls(), (tCalls{"DropHistory", "GetCurrentState"}));
}

TEST_F(RemoteRecorder, IdsNameAndInterfaces)
{
    for (const char* strIID : {"recorder.bat.remote.vexo", "recorder.ant.remote.vexo"})
    {
        SCOPED_TRACE(strIID);
        // Built without the registry, so nothing has named the server yet and its RPC name is
        // empty until SetRPCName is called. The id it reports is the one passed here.
        const object_ptr<IRPCObjectServer> pServer(
            make_object_ptr<cVEXORemoteRecorderServer>(m_pRecorder->Control(), strIID));
        // Filled beforehand so that a getter which left the text untouched would fail the
        // comparison.
        std::string strText = "x";
        EXPECT_EQ(pServer->GetRPCIID(vexo_string<std::string>(&strText)), ERR_NOERROR);
        EXPECT_EQ(strText, strIID);
        EXPECT_EQ(pServer->GetRPCName(vexo_string<std::string>(&strText)), ERR_NOERROR);
        EXPECT_EQ(strText, "");
        EXPECT_EQ(pServer->SetRPCName("graph_recorder"), ERR_NOERROR);
        EXPECT_EQ(pServer->GetRPCName(vexo_string<std::string>(&strText)), ERR_NOERROR);
        EXPECT_EQ(strText, "graph_recorder");
        // One object must answer for the call interface, the interface definition and the base
        // object, as callers reach each of them from the same pointer.
        for (const char* strAnswered :
             {"rpc_object_server.ant.services.vexo.iid",
              "rpc_interface_definition.catwo.services.vexo.iid", "object.ant.dava.vexo.iid"})
        {
            SCOPED_TRACE(strAnswered);
            void* pvInterface = nullptr;
            EXPECT_EQ(pServer->GetInterface(strAnswered, pvInterface), ERR_NOERROR);
            EXPECT_NE(pvInterface, nullptr);
        }
        // The ids a server reports for RPC are no interface ids of the object: asking for them
        // fails, even for the version it was built with. Nor does the server pass itself off as
        // the recorder service.
        for (const char* strNot : {"recorder.ant.services.vexo.iid", "recorder.ant.remote.vexo",
                                   "recorder.bat.remote.vexo"})
        {
            SCOPED_TRACE(strNot);
            void* pvInterface = nullptr;
            EXPECT_TRUE(pServer->GetInterface(strNot, pvInterface).IsFailed());
        }
    }
}

TEST_F(RemoteRecorder, TheInterfaceDefinitionByteForByte)
{
    // Indent and text are kept apart so that the layout can be read from the table. The comparison
    // covers white space too, so a change of indentation in the definition fails the test.
    struct tLine
    {
        int nIndent;
        const char* strText;
    };
    const std::vector<tLine> vecResultObject = {
        {8, "\"returns\": {"},       {12, "\"ErrorCode\": 0,"},     {12, "\"Description\": \"no error\","},
        {12, "\"Line\": 0,"},        {12, "\"File\": \"file.cpp\","}, {12, "\"Function\": \"foo\""},
        {8, "}"}};
    // Start, Stop and Split differ in the comment inside this block, which is therefore the one
    // thing passed in.
    const auto fnFileNameParams = [](const char* strComment)
    {
        return std::vector<tLine>{{8, "\"params\": {"},
                                  {12, strComment},
                                  {12, "\"strFileName\": \"file1\""},
                                  {8, "},"}};
    };
    std::vector<tLine> vecLines = {{0, "["}};
    // Appends one method to vecLines: its comments, the opening brace, the name, the parameters if
    // there are any, what it returns, and the closing brace. All but the last entry get a comma
    // and a blank line after them, so the order of the calls below is the order in the text and
    // bLast belongs to the final one.
    const auto fnEntry = [&](std::vector<const char*> vecComments, const char* strName,
                             const std::vector<tLine>& vecParams,
                             const std::vector<tLine>& vecReturns, bool bLast)
    {
        for (const char* strComment : vecComments)
        {
            vecLines.push_back({4, strComment});
        }
        vecLines.push_back({4, "{"});
        vecLines.push_back({8, strName});
        vecLines.insert(vecLines.end(), vecParams.begin(), vecParams.end());
        vecLines.insert(vecLines.end(), vecReturns.begin(), vecReturns.end());
        vecLines.push_back({4, bLast ? "}" : "},"});
        if (!bLast)
        {
            vecLines.push_back({0, ""});
        }
    };
    fnEntry({"// returns the filename of an ongoing recording"},
            "\"name\": \"GetCurrentFileName\",", {}, {{8, "\"returns\": \"file1\""}}, false);
    fnEntry({"// start recording"}, "\"name\": \"Start\",",
            fnFileNameParams("// the target filename of the recording (can be empty)"),
            vecResultObject, false);
    fnEntry({"// stops recording"}, "\"name\": \"Stop\",",
            fnFileNameParams("// the target filename of the recording (can be empty)"),
            vecResultObject, false);
    fnEntry({"// splits recording"}, "\"name\": \"Split\",",
            fnFileNameParams("// the target filename of the next recording (can be empty)"),
            vecResultObject, false);
    fnEntry({"// returns the current state of the recorder", "// 0 = Closed", "// 1 = Idle",
             "// 2 = Queueing", "// 3 = Recording"},
            "\"name\": \"GetCurrentState\",", {}, {{8, "\"returns\": 1"}}, false);
    fnEntry({"// not implemented"}, "\"name\": \"GetFirstTime\",", {},
            {{8, "\"returns\": \"1234\""}}, false);
    fnEntry({"// not implemented"}, "\"name\": \"GetLastTime\",", {},
            {{8, "\"returns\": \"1234\""}}, false);
    fnEntry({"// adds a marker"}, "\"name\": \"AddMarker\",",
            {{8, "\"params\": {"},
             {12, "// -1 will take the current stream time."},
             {12, "\"tmTimeStamp\": \"-1\","},
             {12, "\"strName\": \"makerX\""},
             {8, "},"}},
            vecResultObject, false);
    fnEntry({"// drops all data currently kept in the history buffer"},
            "\"name\": \"DropHistory\",", {}, vecResultObject, true);
    vecLines.push_back({0, "]"});

    std::string strExpected;
    for (const tLine& sLine : vecLines)
    {
        // Every line ends with a line feed, the closing bracket included, so the definition must
        // end with one too.
        strExpected += std::string(static_cast<std::size_t>(sLine.nIndent), ' ') + sLine.strText + "\n";
    }
    for (const std::string& strPath : {s_strBat, s_strAnt})
    {
        SCOPED_TRACE(strPath);
        std::string strDefinition;
        // The definition is a separate interface of the same server object, reached by converting
        // the pointer the registry returns.
        EXPECT_EQ(object_ptr<vexo::remote::catwo::IRPCInterfaceDefinition>(m_pRegistry->Find(strPath))
                      ->GetInterfaceDefinition(vexo_string<std::string>(&strDefinition)),
                  ERR_NOERROR);
        EXPECT_EQ(strDefinition, strExpected);
        // Worked out: 2 lines for the brackets, 6 each for GetCurrentFileName, GetFirstTime and
        // GetLastTime, 16 each for Start, Stop and Split, 10 for GetCurrentState, 17 for AddMarker
        // and 11 for DropHistory, which has no blank line after it, make 106.
        EXPECT_EQ(std::count(strDefinition.begin(), strDefinition.end(), '\n'), 106);
    }
}

TEST_F(RemoteRecorder, HandleCallAnswersAsReceiveDoes)
{
    class cResponse final : public rpc::IResponse
    {
    public:
        // Copies by length, as the data comes as a pointer and a size and need not end with a
        // zero. The copy is what the test reads after the call has returned.
        void Set(const char* pData, std::size_t nLength) override { m_strText.assign(pData, nLength); }
        std::string m_strText;
    };
    const auto pServer =
        make_object_ptr<cVEXORemoteRecorderServer>(m_pRecorder->Control(), "recorder.bat.remote.vexo");
    cVEXORemoteRecorderServer& oServer = *pServer;
    m_pRecorder->SetState(IRecorder::Idle);
    // Covers a plain answer, a time cut short, a refused time and an empty batch. "1e3" is read as
    // 1, since the conversion takes whole digits and stops at the e; "e3" starts without a digit
    // and is refused.
    for (const std::string& strRequest :
         {request("GetCurrentState"),
          request("AddMarker", R"({"strName": "m", "tmTimeStamp": "1e3"})"),
          request("AddMarker", R"({"strName": "m", "tmTimeStamp": "e3"})"), std::string("[]")})
    {
        SCOPED_TRACE(strRequest);
        cResponse oResponse;
        // The code is 0 for the refused requests as well, because their error is written into the
        // response.
        EXPECT_EQ(oServer.HandleCall(strRequest.data(), strRequest.size(), oResponse).getErrorCode(),
                  0);
        std::string strCopy = strRequest;
        std::string strReceived;
        EXPECT_EQ(oServer.Receive(cStringMemory(strCopy), cStringMemory(strReceived)),
                  ERR_NOERROR);
        // Both entry points must give the same text, byte for byte, and not just equal JSON.
        EXPECT_EQ(oResponse.m_strText, strReceived);
        EXPECT_TRUE(vexo_remote_test::is_jsonrpc_answer(strReceived)) << strReceived;
    }
    // Each request ran twice, once per entry point, so the two that reach the recorder appear in
    // pairs. The refused time and the empty batch leave no entry.
    EXPECT_EQ(m_pRecorder->Calls(),
              (tCalls{"GetCurrentState", "GetCurrentState", "AddMarker 1 m ''", "AddMarker 1 m ''"}));
}

TEST(RemoteRecorderRegistration, TheRPCNameReplacesEveryDot)
{
    // Dots are replaced one for one, neither merged nor trimmed: "a..b." becomes "a__b_" with its
    // length unchanged.
    const std::pair<const char*, const char*> aCases[] = {
        {"session.streaming.recorder", "session_streaming_recorder"},
        {"recorder", "recorder"},
        {"a..b.", "a__b_"},
        {"", ""},
    };
    for (const auto& oCase : aCases)
    {
        // The returned string is a temporary that lives to the end of the full expression, so its
        // pointer may be compared here but not kept for later.
        EXPECT_STREQ(GetRecorderRPCName(oCase.first).GetPtr(), oCase.second) << oCase.first;
    }
}

TEST(RemoteRecorderRegistration, WithoutRegistryNothingIsRegistered)
{
    // An empty runtime, with no registry object in it. Registering and unregistering both have to
    // report this as a failure, not as an empty success.
    vexo_streaming_test::cFakeRuntime oRuntime;
    const auto pRecorder = make_object_ptr<cFakeRecorder>();
    EXPECT_TRUE(RegisterRemoteRecorder("graph_recorder", pRecorder->Control()).IsFailed());
    EXPECT_TRUE(vexo::remote::ant::rpc_unregister_object_server("graph_recorder").IsFailed());
}

TEST(RemoteRecorderRegistration, ARefusedNameLeavesTheRegistryAsItWas)
{
    vexo_streaming_test::cFakeRuntime oRuntime;
    const auto pRegistry = make_object_ptr<cTestRPCObjectRegistry>();
    ASSERT_EQ(oRuntime.AddObject(pRegistry, "rpc_object_server_registry.system.vexo"), ERR_NOERROR);
    const auto pFirst = make_object_ptr<cFakeRecorder>();
    const auto pSecond = make_object_ptr<cFakeRecorder>();
    ASSERT_EQ(RegisterRemoteRecorder("graph_recorder", pFirst->Control()), ERR_NOERROR);
    // The name is already taken, and the first recorder keeps it: the second registration neither
    // replaces it nor adds itself beside it.
    EXPECT_EQ(RegisterRemoteRecorder("graph_recorder", pSecond->Control()), ERR_RESOURCE_IN_USE);
    std::string strAnswer;
    // A call through the name shows which recorder is behind it: DropHistory must appear in the
    // first log and leave the second empty.
    ASSERT_EQ(pRegistry->Call("graph_recorder", request("DropHistory"), strAnswer), ERR_NOERROR);
    EXPECT_EQ(pFirst->Calls(), (tCalls{"DropHistory"}));
    EXPECT_EQ(pSecond->Calls(), tCalls());
    // A single entry means that the refused attempt was not recorded as a registration and that
    // the first one was not removed and added again.
    EXPECT_EQ(pRegistry->Events(), (tCalls{"register graph_recorder"}));
}

} // namespace
