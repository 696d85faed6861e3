// The client machinery and every client over the recording connector: the
// request bytes, the type checks, the text buffers, null arguments, the
// typed pointer's Reset, the failure results, every interface version
// against an older server, and the conversions of each client.
#include <vexoremotesdk/client_stubs.h>
#include <vexoremotesdk/remote_clients.h>
#include <vexoremotesdk/remote_system.h>
#include <vexoremotesdk_testing/recording_connector.h>

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace vexo
{
namespace remote
{
namespace
{

const std::string g_strHost = "test://host:1";

/// The recording wire with a server that knows the methods of @p mapResults.
class RemoteClientsTest : public ::testing::Test
{
protected:
    // GoogleTest builds a new fixture for each test, so Install runs before every test body, and
    // no test has to install the wire itself.
    RemoteClientsTest() : m_oWire(test::cRecordingWire::Install()) {}

    /// Answers the methods of @p mapResults; any other with "Method not found".
    void Serve(const std::map<std::string, Json::Value>& mapResults)
    {
        // The map is captured by value because the wire calls this function later, after Serve has
        // returned. Callers pass braced temporaries, so a reference would dangle by then.
        m_oWire.Answer(
            [mapResults](const test::tRecordedCall& sCall)
            {
                const std::string strMethod = sCall.oRequest["method"].asString();
                const auto itResult = mapResults.find(strMethod);
                if (itResult == mapResults.end())
                {
                    // The method name goes into the message so that a test can follow it into the
                    // client's tResult. A call to ReleaseEventBuffer ends up with "RPC call
                    // failed: Method not found: ReleaseEventBuffer".
                    return test::error_answer(-32601, "Method not found: " + strMethod);
                }
                return test::result_answer(itResult->second);
            });
    }

    /// Answers every call with @p oResult.
    void ServeAll(const Json::Value& oResult) { m_oWire.AnswerText(test::result_answer(oResult)); }

    /// A transport failure for every call.
    void Unreachable()
    {
        // Throwing instead of returning a text makes the call fail as a connector error, so there
        // is no answer at all whose type could be checked.
        m_oWire.Answer(
            [](const test::tRecordedCall&) -> std::string
            {
                // The text is compared literally in the test of the failure results, where "RPC
                // call failed: " stands in front of it. Change both together.
                throw cJsonRpcException(g_nClientConnectorError,
                                        "error while performing call, invalid response received");
            });
    }

    /// A client of @p strId for the object @p strObject.
    template <typename I>
    ant::rpc_object_client_ptr<I> Make(const std::string& strObject)
    {
        ant::rpc_object_client_ptr<I> pClient;
        // An EXPECT is used because the ASSERT macros of GoogleTest need a function returning
        // void. A failed creation is therefore recorded, but the test goes on with whatever
        // pointer is returned.
        EXPECT_EQ(ant::cJsonRPCClientObjectFactory::CreateClient(pClient, I::RPCIID(), g_strHost,
                                                                 strObject),
                  ERR_NOERROR);
        return pClient;
    }

    // JsonCpp gives a null value for a missing key, so this cannot tell missing params from null
    // ones. Tests of calls without arguments ask isMember("params") instead.
    Json::Value LastParams() const { return m_oWire.Last().oRequest["params"]; }
    std::string LastMethod() const { return m_oWire.Last().oRequest["method"].asString(); }

    test::cRecordingWire& m_oWire;
};

// --- machinery ---------------------------------------------------------

TEST_F(RemoteClientsTest, RequestBytesCarryVersionIdOneAndParamsOnlyWhenThereAreAny)
{
    // A text suits both methods called here, so the calls pass the type checks and only the
    // request bytes matter.
    ServeAll("x");
    auto pSystem = Make<hollow::ISystem>("system");
    EXPECT_TRUE(m_oWire.Calls().empty()) << "no traffic at construction";
    pSystem->GetObjects();
    pSystem->GetObjects();
    pSystem->GetRPCIIDForObject("clock");
    // Taken once after the three calls, so that the requests can be compared with each other and
    // not only the last one.
    const std::vector<test::tRecordedCall> vecCalls = m_oWire.Calls();
    ASSERT_EQ(vecCalls.size(), 3u);
    EXPECT_EQ(vecCalls[0].strUrl, "test://host:1/system");
    // The whole text is compared, which fixes the key order (JsonCpp writes members sorted by
    // name) and shows that a call without arguments leaves params out instead of sending null or
    // an empty object.
    EXPECT_EQ(vecCalls[0].strRequest, R"({"id":1,"jsonrpc":"2.0","method":"GetObjects"})");
    // The second request is identical to the first, so the id is not counted up; the third one
    // below carries id 1 as well.
    EXPECT_EQ(vecCalls[1].strRequest, vecCalls[0].strRequest);
    EXPECT_EQ(
        vecCalls[2].strRequest,
        R"({"id":1,"jsonrpc":"2.0","method":"GetRPCIIDForObject","params":{"strObject":"clock"}})");
}

// Works on two layers. The stubs are called directly first and must throw; then the clients above
// them must turn the same mismatch into the failure value of each return type.
TEST_F(RemoteClientsTest, AResultOfTheWrongTypeFailsInTheStub)
{
    struct tCase
    {
        Json::Value oResult;
        // Names the type the stub expects, not the type of oResult, and selects which stub method
        // is called below.
        std::string strKind;
    };
    // The values are near misses: 5 for a text, "5" for an integer, "true" for a boolean.
    // JsonCpp's asString would turn 5 into "5", so the expected exception shows that the type is
    // checked before any conversion.
    const std::vector<tCase> vecCases{{Json::Value(5), "text"},
                                      {Json::Value("5"), "integer"},
                                      {Json::Value("true"), "truth"},
                                      {Json::Value(true), "object"},
                                      {Json::Value(Json::arrayValue), "number"}};
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strKind);
        ServeAll(sCase.oResult);
        // The path behind the host does not matter here, as ServeAll answers every call alike. All
        // three stubs share this one connector.
        hollow::cVEXOClientConnector oConnector(g_strHost + "/x");
        rpc_stubs::cSystemClientStub oSystem(oConnector, JSONRPC_CLIENT_V2);
        rpc_stubs::cFileSystemClientStub oFiles(oConnector, JSONRPC_CLIENT_V2);
        rpc_stubs::cPlayerClientStub oPlayer(oConnector, JSONRPC_CLIENT_V2);
        try
        {
            if (sCase.strKind == "text")
            {
                oSystem.GetObjects();
            }
            else if (sCase.strKind == "integer")
            {
                oSystem.GetRunlevel();
            }
            else if (sCase.strKind == "truth")
            {
                oFiles.Exists("/");
            }
            else if (sCase.strKind == "object")
            {
                oSystem.Shutdown();
            }
            else
            {
                oPlayer.GetPlaybackSpeed();
            }
            // Reached only when the stub accepted the value. Without this line a missing exception
            // would let the case pass unnoticed.
            ADD_FAILURE() << "no exception";
        }
        catch (const cJsonRpcException& oError)
        {
            EXPECT_EQ(oError.GetCode(), -32001);
            // The message is exactly the styled JSON of the rejected value, with no code or other
            // text in front of it.
            EXPECT_EQ(std::string(oError.what()), sCase.oResult.toStyledString());
        }
    }
    // and the client answers its failure value
    ServeAll(5);
    // The same mismatches seen through a client: a number for a text gives "", a text for a number
    // gives -1, and a text for a result object gives ERR_FAILED. No exception reaches the caller.
    auto pSystem = Make<hollow::ISystem>("system");
    EXPECT_STREQ(pSystem->GetObjects(), "");
    ServeAll("level");
    EXPECT_EQ(pSystem->GetRunlevel(), -1);
    EXPECT_EQ(pSystem->SetRunlevel(3), ERR_FAILED);
}

// The pointer returned by a text method is only lent. A later successful call of the same method
// overwrites the text behind it, so a caller who needs it longer must copy it.
TEST_F(RemoteClientsTest, TextsStayValidUntilTheSameMethodRunsAgain)
{
    auto pSystem = Make<hollow::ISystem>("system");
    ServeAll("first");
    // This pointer is held through the whole test and read again after each further call, to see
    // which calls touch its buffer.
    const tChar* strFirst = pSystem->GetObjects();
    EXPECT_STREQ(strFirst, "first");
    ServeAll("other");
    EXPECT_STREQ(pSystem->GetLastErrorString(), "other");
    EXPECT_STREQ(strFirst, "first") << "another method leaves it";
    Unreachable();
    // A failure yields an empty text that is not null, and it is not written to the method's
    // buffer: strFirst still reads "first" afterwards.
    const tChar* strFailed = pSystem->GetObjects();
    ASSERT_NE(strFailed, nullptr);
    EXPECT_STREQ(strFailed, "");
    EXPECT_STREQ(strFirst, "first") << "a failed call leaves it";
    ServeAll("second");
    const tChar* strSecond = pSystem->GetObjects();
    EXPECT_STREQ(strSecond, "second");
    // Compares addresses, not contents. Both pointers lead to the same buffer, so strFirst now
    // reads "second" too.
    EXPECT_EQ(strSecond, strFirst) << "the same method's buffer holds the new text";
}

TEST_F(RemoteClientsTest, NullTextArgumentsFailBeforeAnythingIsSent)
{
    // The wire would answer with success, so an ERR_FAILED from the commands below can only come
    // from the client itself. For the calls returning a text, a number or a boolean this object
    // would be a wrong type anyway; for them the empty call list at the end is the proof.
    ServeAll(test::result_object(0));
    auto pSystem = Make<hollow::ISystem>("system");
    auto pSession = Make<hollow::ISession>("session");
    auto pFiles = Make<devil::IFileSystem>("filesystem");
    auto pRecorder = Make<bat::IRecorder>("recorder");
    auto pPlayer = Make<elasto::IPlayer>("player");
    EXPECT_STREQ(pSystem->GetRPCIIDForObject(nullptr), "");
    // The null stands in the middle here, first in Copy and last in ExtractAttachedFiles, so that
    // a check of the first argument alone would not be enough.
    EXPECT_EQ(pSystem->CreateEventBuffer("a", nullptr, "d"), -1);
    EXPECT_EQ(pSession->SetProperty("o", nullptr, "v"), ERR_FAILED);
    EXPECT_EQ(pSession->LoadGraphFromUrl(nullptr), ERR_FAILED);
    EXPECT_FALSE(pFiles->Exists(nullptr));
    EXPECT_EQ(pFiles->Copy(nullptr, "b"), ERR_FAILED);
    EXPECT_EQ(pRecorder->Start(nullptr), ERR_FAILED);
    EXPECT_EQ(pRecorder->AddMarker(-1, nullptr), ERR_FAILED);
    EXPECT_EQ(pPlayer->Open(nullptr), ERR_FAILED);
    EXPECT_EQ(pPlayer->ExtractAttachedFiles("a", nullptr), ERR_FAILED);
    // Nothing was recorded, so the null checks run before a request is built and sent.
    EXPECT_TRUE(m_oWire.Calls().empty());
}

/// A client that claims the id of hollow::ISystem without implementing it.
class cImpostor : public ant::IRPCObjectClient
{
public:
    tResult GetRPCIID(base::ant::IString&& o_strIID) const override
    {
        // The same id belongs to hollow::ISystem, whose version part is "giant". It gets this
        // object past the comparison of ids, so that Reset fails only when it looks for the
        // interface and answers ERR_POINTER instead of ERR_INVALID_INTERFACE.
        return o_strIID.Set("system.giant.remote.vexo");
    }
    tResult GetName(base::ant::IString&& o_strName) const override
    {
        return o_strName.Set("system");
    }
};

// Reset checks two things: the id must match exactly, and the object must really implement the
// interface. A refused client also clears what the pointer held before.
TEST_F(RemoteClientsTest, ResetTakesOnlyAClientOfItsOwnVersion)
{
    // Creates a client from an id given as text, so that clients of other versions can be offered
    // to a typed pointer.
    const auto client_of = [](const std::string& strId)
    {
        // The factory delivers its client through Reset. This pointer keeps whatever arrives,
        // whereas a typed pointer would refuse a client with another id.
        struct cKeep : ant::IRPCObjectClientPtr
        {
            tResult Reset(const std::shared_ptr<ant::IRPCObjectClient>& p) override
            {
                m_pClient = p;
                return ERR_NOERROR;
            }
            std::shared_ptr<ant::IRPCObjectClient> m_pClient;
        } oKeep;
        // The result is not checked here. If creation failed, the null client would show in the
        // table, since Reset with null succeeds and leaves the pointer empty, which is not what
        // the rows with a client expect.
        ant::cJsonRPCClientObjectFactory::CreateClient(oKeep, strId, g_strHost, "system");
        return oKeep.m_pClient;
    };
    struct tCase
    {
        std::string strName;
        std::shared_ptr<ant::IRPCObjectClient> pClient;
        tResult oExpected;
        // Whether the pointer holds a client after Reset; true only for the row whose id and
        // interface both match.
        bool bKept;
    };
    // The rows cover null, a wrong id, the right client, and a right id on an object without the
    // interface. Resetting with null counts as success, not as an error.
    const std::vector<tCase> vecCases{
        {"empty", nullptr, ERR_NOERROR, false},
        {"ant client", client_of("system.ant.remote.vexo"), ERR_INVALID_INTERFACE, false},
        {"hollow client", client_of("system.giant.remote.vexo"), ERR_NOERROR, true},
        {"impostor", std::make_shared<cImpostor>(), ERR_POINTER, false}};
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strName);
        // Each row starts with a filled pointer. Only then does an empty pointer afterwards show
        // that Reset cleared it, and the ASSERT makes sure of that starting point.
        ant::rpc_object_client_ptr<hollow::ISystem> pSystem = Make<hollow::ISystem>("system");
        ASSERT_TRUE(pSystem);
        EXPECT_EQ(pSystem.Reset(sCase.pClient).GetErrorCode().value,
                  sCase.oExpected.GetErrorCode().value);
        EXPECT_EQ(static_cast<bool>(pSystem), sCase.bKept);
        // The boolean test and the interface pointer must agree, so a caller may rely on either.
        EXPECT_EQ(pSystem.GetInterface() != nullptr, sCase.bKept);
    }
    // a newer client implements the older interface, but the ids differ
    ant::rpc_object_client_ptr<devil::ISystem> pDevil;
    EXPECT_EQ(pDevil.Reset(client_of("system.giant.remote.vexo")), ERR_INVALID_INTERFACE);
    EXPECT_FALSE(pDevil);
    // a copy shares the client
    ant::rpc_object_client_ptr<hollow::ISystem> pSystem = Make<hollow::ISystem>("system");
    const ant::rpc_object_client_ptr<hollow::ISystem> pCopy(pSystem);
    // Equal addresses for both the interface and the object client mean that copying creates no
    // second client; calls through either pointer reach the same object and its text buffers.
    EXPECT_EQ(pCopy.GetInterface(), pSystem.GetInterface());
    EXPECT_EQ(pCopy.GetObjectClient(), pSystem.GetObjectClient());
}

// A failed call carries the place in the client code where it was made. The table takes at least
// one command from each client source file.
TEST_F(RemoteClientsTest, ACallThatFailsNamesTheClientsFileAndTheMethod)
{
    Unreachable();
    struct tCase
    {
        std::string strFunction;
        // Bare file name of the client source. Clock and logging share one file, so
        // ReleaseLogBuffer is expected in the combined one.
        std::string strFile;
        std::function<tResult()> fnCall;
    };
    // The clients are declared before the table because its lambdas capture them by reference and
    // run only in the loop.
    auto pSystem = Make<hollow::ISystem>("system");
    auto pSession = Make<hollow::ISession>("session");
    auto pFiles = Make<devil::IFileSystem>("filesystem");
    auto pLogging = Make<ant::ILogging>("logging");
    auto pPlayer = Make<elasto::IPlayer>("player");
    auto pRecorder = Make<bat::IRecorder>("recorder");
    const std::vector<tCase> vecCases{
        {"SetRunlevel", "vexo_remote_system_client.cpp", [&]() { return pSystem->SetRunlevel(2); }},
        {"Shutdown", "vexo_remote_system_client.cpp", [&]() { return pSystem->Shutdown(); }},
        {"ReleaseAllEventBuffers", "vexo_remote_system_client.cpp",
         [&]() { return pSystem->ReleaseAllEventBuffers(); }},
        {"SetActiveStreamingGraph", "vexo_remote_session_client.cpp",
         [&]() { return pSession->SetActiveStreamingGraph("g"); }},
        {"Copy", "vexo_remote_filesystem_client.cpp", [&]() { return pFiles->Copy("a", "b"); }},
        {"ReleaseLogBuffer", "vexo_remote_clock_logging_client.cpp",
         [&]() { return pLogging->ReleaseLogBuffer(1); }},
        {"SeekToTime", "vexo_remote_player_client.cpp", [&]() { return pPlayer->SeekToTime(1); }},
        {"DropHistory", "vexo_remote_recorder_client.cpp",
         [&]() { return pRecorder->DropHistory(); }}};
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strFunction);
        const tResult oResult = sCase.fnCall();
        EXPECT_EQ(oResult, ERR_FAILED);
        // The description is a fixed prefix followed by the message of the exception, here the
        // text thrown by Unreachable.
        EXPECT_STREQ(oResult.GetDescription(),
                     "RPC call failed: error while performing call, invalid response received");
        const std::string strFile = oResult.GetFile();
        // Only the tail of the path is searched for, so whatever stands in front of src/private/
        // may differ.
        EXPECT_NE(strFile.find("src/private/" + sCase.strFile), std::string::npos) << strFile;
        EXPECT_STREQ(oResult.GetFunction(), sCase.strFunction.c_str());
        // The line has to be set, but its value is left open, since it moves with every edit of
        // the client file.
        EXPECT_GT(oResult.GetLine(), 0);
    }
}

// Counterpart to the local failures above: once a valid result object arrives, its code,
// description, line, file and function reach the caller as they are, without the "RPC call failed:
// " prefix.
TEST_F(RemoteClientsTest, TheServersOwnResultArrivesUnchanged)
{
    ServeAll(
        test::result_object(-5, "no such graph", 42, "session.cpp", "SetActiveStreamingGraph"));
    auto pSession = Make<hollow::ISession>("session");
    const tResult oResult = pSession->SetActiveStreamingGraph("main");
    // The server's -5 is kept and not replaced by ERR_FAILED, so callers can tell the server's
    // refusals apart by code.
    EXPECT_EQ(oResult.GetErrorCode().value, -5);
    EXPECT_STREQ(oResult.GetDescription(), "no such graph");
    EXPECT_EQ(oResult.GetLine(), 42);
    EXPECT_STREQ(oResult.GetFile(), "session.cpp");
    EXPECT_STREQ(oResult.GetFunction(), "SetActiveStreamingGraph");
    // The key on the wire is strFileName although the value is a graph name. The key is part of
    // the protocol, so renaming it would break the call.
    EXPECT_EQ(LastParams()["strFileName"], "main");
}

// --- versions against older servers -----------------------------------

TEST_F(RemoteClientsTest, NewerSystemClientsAgainstAnOlderServer)
{
    // an ant server: the seven oldest methods only
    Serve({{"GetObjects", "system"},
           {"GetRPCIIDForObject", "system.ant.remote.vexo"},
           {"GetRunlevel", 4},
           {"SetRunlevel", test::result_object(0)},
           {"GetLastErrorString", "none"},
           {"Shutdown", test::result_object(0)},
           {"GetProcessID", "4711"}});
    // Creating the newest client succeeds although the server is older, because nothing is sent at
    // construction. The difference shows only when a method is called that the server lacks.
    auto pSystem = Make<hollow::ISystem>("system");
    EXPECT_STREQ(pSystem->GetObjects(), "system");
    EXPECT_STREQ(pSystem->GetRPCIIDForObject("system"), "system.ant.remote.vexo");
    EXPECT_EQ(pSystem->GetRunlevel(), 4);
    EXPECT_EQ(pSystem->SetRunlevel(5), ERR_NOERROR);
    EXPECT_EQ(LastParams()["nRunLevel"], 5);
    EXPECT_STREQ(pSystem->GetLastErrorString(), "none");
    EXPECT_EQ(pSystem->Shutdown(), ERR_NOERROR);
    // The process id is sent as the text "4711" and parsed by the client, unlike the run level,
    // which is a JSON integer.
    EXPECT_EQ(pSystem->GetProcessID(), 4711u);
    // From here on the methods are missing on the server. Each gives the failure value of its
    // return type: "" for texts, -1 for the buffer id and ERR_FAILED for commands. The name here
    // differs from GetRPCIIDForObject, which the server knows, by a single letter.
    EXPECT_STREQ(pSystem->GetRPCIIDsForObject("system"), "");
    EXPECT_EQ(pSystem->CreateEventBuffer("a", "s", "d"), -1);
    EXPECT_EQ(pSystem->ReleaseEventBuffer(1), ERR_FAILED);
    EXPECT_EQ(pSystem->ReleaseAllEventBuffers(), ERR_FAILED);
    EXPECT_STREQ(pSystem->RetrieveEvents(1), "");
    EXPECT_STREQ(pSystem->GetInterfaceDefinition("system"), "");
    EXPECT_STREQ(pSystem->GetSystemStatus(), "");
    EXPECT_STREQ(pSystem->GetComponents(), "");
    const tResult oMissing = pSystem->ReleaseEventBuffer(1);
    // The tResult passes on the server's error message, so a caller can recognise a missing method
    // by its description.
    EXPECT_STREQ(oMissing.GetDescription(),
                 "RPC call failed: Method not found: ReleaseEventBuffer");

    // each version in between reaches its own methods through its pointer
    Serve({{"GetRPCIIDsForObject", "a,b"},
           {"GetInterfaceDefinition", "[]"},
           {"GetSystemStatus", "<status/>"}});
    EXPECT_STREQ(Make<bat::ISystem>("system")->GetRPCIIDsForObject("x"), "a,b");
    EXPECT_STREQ(Make<catwo::ISystem>("system")->GetInterfaceDefinition("x"), "[]");
    EXPECT_STREQ(Make<devil::ISystem>("system")->GetSystemStatus(), "<status/>");
    // GetComponents is not in the new table, so the hollow client still falls back to "".
    EXPECT_STREQ(Make<hollow::ISystem>("system")->GetComponents(), "");
    // Serve replaced the earlier table, so GetRunlevel, which answered 4 before, is now unknown as
    // well and gives -1.
    EXPECT_EQ(Make<ant::ISystem>("system")->GetRunlevel(), -1);
}

TEST_F(RemoteClientsTest, NewerSessionClientsAgainstAnOlderServer)
{
    std::map<std::string, Json::Value> mapAnt;
    for (const char* strName : {"GetSessionUrl", "GetSystemUrl", "GetSystemPropertiesUrl",
                                "GetGraphUrl", "GetGraphPropertiesUrl", "GetSessionName",
                                "GetActiveFilterGraph", "GetActiveStreamingGraph"})
    {
        // Each text method is answered with its own name. A client method that sent the name of a
        // neighbour would return the wrong text and be noticed below.
        mapAnt[strName] = strName;
    }
    for (const char* strName : {"LoadGraphFromUrl", "LoadGraphPropertiesFromUrl",
                                "SetActiveFilterGraph", "SetActiveStreamingGraph"})
    {
        mapAnt[strName] = test::result_object(0);
    }
    Serve(mapAnt);
    auto pSession = Make<hollow::ISession>("session");
    EXPECT_STREQ(pSession->GetSessionUrl(), "GetSessionUrl");
    EXPECT_STREQ(pSession->GetSystemUrl(), "GetSystemUrl");
    EXPECT_STREQ(pSession->GetSystemPropertiesUrl(), "GetSystemPropertiesUrl");
    EXPECT_STREQ(pSession->GetGraphUrl(), "GetGraphUrl");
    EXPECT_STREQ(pSession->GetGraphPropertiesUrl(), "GetGraphPropertiesUrl");
    EXPECT_STREQ(pSession->GetSessionName(), "GetSessionName");
    EXPECT_STREQ(pSession->GetActiveFilterGraph(), "GetActiveFilterGraph");
    EXPECT_STREQ(pSession->GetActiveStreamingGraph(), "GetActiveStreamingGraph");
    // The four commands share one rule, so they run in a loop: success, and exactly one parameter.
    for (const auto& fnCall :
         std::vector<std::function<tResult()>>{
             [&]() { return pSession->LoadGraphFromUrl("a.vexograph"); },
             [&]() { return pSession->LoadGraphPropertiesFromUrl("a.vexoproperties"); },
             [&]() { return pSession->SetActiveFilterGraph("f"); },
             [&]() { return pSession->SetActiveStreamingGraph("s"); }})
    {
        EXPECT_EQ(fnCall(), ERR_NOERROR);
        // Comparing the complete list of names also catches an extra parameter. The key is
        // strFileName for files and for graph names alike.
        EXPECT_EQ(LastParams().getMemberNames(), std::vector<std::string>{"strFileName"});
    }
    // The server knows none of the calls from here on, so texts come back empty and SetProperty
    // fails.
    EXPECT_STREQ(pSession->GetObjects(), "");
    EXPECT_STREQ(pSession->GetProperties("o"), "");
    EXPECT_STREQ(pSession->GetProperty("o", "p"), "");
    EXPECT_EQ(pSession->SetProperty("o", "p", "v"), ERR_FAILED);
    EXPECT_STREQ(pSession->GetObjectProperties("o", 0), "");
    EXPECT_STREQ(pSession->GetPropertyType("o", "p"), "");

    // a catwo server
    Serve({{"GetObjects", "a,b"},
           {"GetProperty", "1"},
           {"GetProperties", "p=1"},
           {"SetProperty", test::result_object(0)}});
    auto pCatwo = Make<catwo::ISession>("session");
    EXPECT_STREQ(pCatwo->GetObjects(), "a,b");
    // The pointer is kept across the GetProperties call below, to show that these two similarly
    // named methods do not share a buffer.
    const tChar* strProperty = pCatwo->GetProperty("o", "p");
    // The parameters have to be read before the next call, because LastParams looks only at the
    // latest request.
    EXPECT_EQ(LastParams()["strObject"], "o");
    EXPECT_EQ(LastParams()["strPropertyName"], "p");
    EXPECT_STREQ(pCatwo->GetProperties("o"), "p=1");
    EXPECT_STREQ(strProperty, "1") << "another method leaves the text";
    EXPECT_EQ(pCatwo->SetProperty("o", "p", "v"), ERR_NOERROR);
    EXPECT_EQ(LastParams()["strPropertyValue"], "v");
    // The hollow client made before the table changed now talks to the catwo server. It needs no
    // rebuilding, and GetPropertyType is still missing there.
    EXPECT_STREQ(pSession->GetPropertyType("o", "p"), "");
}

TEST_F(RemoteClientsTest, NewerPlayerAndRecorderClientsAgainstOlderServers)
{
    // an ant player and an ant recorder
    Serve({{"GetFirstTime", "10"},
           {"GetCurrentFileNames", "a.dat"},
           {"Play", test::result_object(0)},
           {"GetCurrentFileName", "rec.dat"},
           {"Start", test::result_object(0)}});
    // One table serves player and recorder together, because Serve looks only at the method name
    // and not at the object in the address.
    auto pPlayer = Make<elasto::IPlayer>("player");
    EXPECT_EQ(pPlayer->GetFirstTime(), 10);
    EXPECT_STREQ(pPlayer->GetCurrentFileNames(), "a.dat");
    EXPECT_EQ(pPlayer->Play(), ERR_NOERROR);
    EXPECT_STREQ(pPlayer->GetMarkers(), "");
    EXPECT_EQ(pPlayer->ExtractAttachedFiles("a.dat", "/out"), ERR_FAILED);
    EXPECT_EQ(pPlayer->SetLoopMode(elasto::IPlayer::tLoopMode::SeekToStart), ERR_FAILED);
    // A failed query gives DontLoop, and a failed speed query gives 0.0. The caller sees the same
    // value when the server really reports it, so these getters do not signal errors.
    EXPECT_EQ(pPlayer->GetLoopMode(), elasto::IPlayer::tLoopMode::DontLoop);
    EXPECT_EQ(pPlayer->SetPlaybackSpeed(2.0f), ERR_FAILED);
    EXPECT_EQ(pPlayer->GetPlaybackSpeed(), 0.0f);
    EXPECT_EQ(pPlayer->Step(1, elasto::IPlayer::tStepDirection::Forward,
                            elasto::IPlayer::tStepItems::Any, false),
              ERR_FAILED);
    // The older clients work against the same answers; the server's methods are reached by name,
    // whichever version of the client calls them.
    EXPECT_EQ(Make<bat::IPlayer>("player")->GetFirstTime(), 10);
    EXPECT_EQ(Make<ant::IPlayer>("player")->Play(), ERR_NOERROR);

    auto pRecorder = Make<bat::IRecorder>("recorder");
    EXPECT_STREQ(pRecorder->GetCurrentFileName(), "rec.dat");
    EXPECT_EQ(pRecorder->Start("x.dat"), ERR_NOERROR);
    EXPECT_EQ(pRecorder->AddMarker(5, "m"), ERR_FAILED);
    EXPECT_EQ(pRecorder->DropHistory(), ERR_FAILED);
    EXPECT_EQ(Make<ant::IRecorder>("recorder")->Start("y.dat"), ERR_NOERROR);
}

// The flags are unsigned in the interface but a signed 32-bit number on the wire. The bits stay
// the same and only the reading changes, so no flag is lost, not even the highest.
TEST_F(RemoteClientsTest, SessionFlagsTravelAsTheSameBitsSigned)
{
    ServeAll("props");
    auto pSession = Make<hollow::ISession>("session");
    // 2147483648 has only the top bit set and becomes -2147483648; 4294967295 has all bits set and
    // becomes -1. The lowest int is written as a subtraction because the literal 2147483648 does
    // not fit into an int.
    const std::vector<std::pair<tUInt32, int>> vecCases{
        {0u, 0}, {2u, 2}, {2147483648u, -2147483647 - 1}, {4294967295u, -1}};
    for (const auto& oCase : vecCases)
    {
        EXPECT_STREQ(pSession->GetObjectProperties("obj", oCase.first), "props");
        EXPECT_EQ(LastParams()["nFlags"], oCase.second);
        EXPECT_EQ(LastParams()["strObject"], "obj");
    }
}

// --- conversions ---------------------------------------------------------

TEST_F(RemoteClientsTest, EventBufferArgumentsGoByTheKeysPositions)
{
    ServeAll(7);
    auto pSystem = Make<hollow::ISystem>("system");
    EXPECT_EQ(pSystem->CreateEventBuffer("A", "S", "D"), 7);
    EXPECT_EQ(LastMethod(), "CreateEventBuffer");
    // Three different letters reveal any swap: the first argument goes to strDDL, the second to
    // strObject and the third to strStructName.
    EXPECT_EQ(LastParams()["strDDL"], "A");
    EXPECT_EQ(LastParams()["strObject"], "S");
    EXPECT_EQ(LastParams()["strStructName"], "D");
    ServeAll(test::result_object(0));
    EXPECT_EQ(pSystem->ReleaseEventBuffer(7), ERR_NOERROR);
    // The buffer id travels as a JSON integer under nBufferID, the same key that RetrieveEvents
    // uses.
    EXPECT_EQ(LastParams()["nBufferID"], 7);
    ServeAll("events");
    EXPECT_STREQ(pSystem->RetrieveEvents(7), "events");
    EXPECT_EQ(LastParams()["nBufferID"], 7);
}

TEST_F(RemoteClientsTest, ProcessIdAndRunlevelConversions)
{
    auto pSystem = Make<hollow::ISystem>("system");
    // The id is parsed from text as an unsigned 64-bit number, so even 18446744073709551615, the
    // largest one, survives. Text without digits gives 0, and so does the JSON number 17, because
    // the type check expects a text.
    const std::vector<std::pair<Json::Value, tUInt64>> vecIds{
        {"4711", 4711u},
        {"18446744073709551615", 18446744073709551615ull},
        {"abc", 0u},
        {"", 0u},
        {17, 0u}};
    for (const auto& oCase : vecIds)
    {
        ServeAll(oCase.first);
        EXPECT_EQ(pSystem->GetProcessID(), oCase.second) << oCase.first.toStyledString();
    }
    // The run level must be a JSON integer, so "5" fails and gives -1. A server that really
    // reports -1 looks the same to the caller.
    const std::vector<std::pair<Json::Value, int>> vecLevels{{5, 5}, {0, 0}, {-1, -1}, {"5", -1}};
    for (const auto& oCase : vecLevels)
    {
        ServeAll(oCase.first);
        EXPECT_EQ(pSystem->GetRunlevel(), oCase.second) << oCase.first.toStyledString();
    }
}

TEST_F(RemoteClientsTest, FileSystemKeysAndTheBoolean)
{
    auto pFiles = Make<devil::IFileSystem>("filesystem");
    struct tCase
    {
        std::string strMethod;
        // Return values are ignored here; this table is only about the method name and the
        // parameters that were sent.
        std::function<void()> fnCall;
        Json::Value oParams;
    };
    Json::Value oParams;
    // Builds the expected parameter object from pairs. The order of the pairs does not matter,
    // since JsonCpp keeps members sorted by key.
    const auto params = [](std::initializer_list<std::pair<const char*, Json::Value>> lstPairs)
    {
        Json::Value oValue(Json::objectValue);
        for (const auto& oPair : lstPairs)
        {
            oValue[oPair.first] = oPair.second;
        }
        return oValue;
    };
    // The expected objects are compared as a whole, so a missing, extra or misspelt key fails. For
    // Copy and Move the different values also show that source and destination are not swapped.
    const std::vector<tCase> vecCases{
        {"Exists", [&]() { pFiles->Exists("/p"); }, params({{"strPath", "/p"}})},
        {"IsFile", [&]() { pFiles->IsFile("/p"); }, params({{"strPath", "/p"}})},
        {"IsDirectory", [&]() { pFiles->IsDirectory("/p"); }, params({{"strPath", "/p"}})},
        {"List", [&]() { pFiles->List("/p/*", true); },
         params({{"bFilesOnly", true}, {"strSearch", "/p/*"}})},
        {"Copy", [&]() { pFiles->Copy("src", "dst"); },
         params({{"strDestinationPath", "dst"}, {"strSourcePath", "src"}})},
        {"Move", [&]() { pFiles->Move("src", "dst"); },
         params({{"strDestinationPath", "dst"}, {"strSourcePath", "src"}})},
        {"Delete", [&]() { pFiles->Delete("/p"); }, params({{"strPath", "/p"}})},
        {"CreateDirectory", [&]() { pFiles->CreateDirectory("/p"); }, params({{"strPath", "/p"}})},
        {"WriteFile", [&]() { pFiles->WriteFile("f", "text"); },
         params({{"strContent", "text"}, {"strFileName", "f"}})},
        {"ReadFile", [&]() { pFiles->ReadFile("f"); }, params({{"strFileName", "f"}})},
        {"GetDatFileDescription", [&]() { pFiles->GetDatFileDescription("a.dat"); },
         params({{"strDatFileName", "a.dat"}})},
        {"SetDatFileDescription", [&]() { pFiles->SetDatFileDescription("a.dat", "d"); },
         params({{"strDatFileName", "a.dat"}, {"strDescription", "d"}})}};
    // Only the three boolean queries accept this answer. The other methods fail their type check,
    // which does no harm, as the request has been recorded by then.
    ServeAll(true);
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strMethod);
        sCase.fnCall();
        EXPECT_EQ(LastMethod(), sCase.strMethod);
        EXPECT_EQ(LastParams(), sCase.oParams);
    }
    EXPECT_TRUE(LastParams().isObject());
    // Index 3 is the List call, the fourth row of the table, as nothing was sent before the loop.
    // A row inserted above it would shift this index.
    EXPECT_TRUE(m_oWire.Calls()[3].oRequest["params"]["bFilesOnly"].isBool());
    EXPECT_TRUE(pFiles->Exists("/p"));
    // A wrong type gives false, so false means either "no" or a failed call.
    ServeAll("true");
    EXPECT_FALSE(pFiles->Exists("/p")) << "a string is no boolean";
    ServeAll(test::result_object(-11, "exists"));
    EXPECT_EQ(pFiles->Copy("a", "b").GetErrorCode().value, -11);
    // the text buffers per operation
    ServeAll("one");
    // Held across a List call and a second ReadFile call. The first leaves it at "one", the second
    // changes it to "two", so the buffers are separate per method and reused within one.
    const tChar* strRead = pFiles->ReadFile("f");
    ServeAll("listing");
    EXPECT_STREQ(pFiles->List("*", false), "listing");
    EXPECT_STREQ(strRead, "one");
    ServeAll("two");
    EXPECT_STREQ(pFiles->ReadFile("f"), "two");
    EXPECT_STREQ(strRead, "two");
}

TEST_F(RemoteClientsTest, ClockTimesAndLoggingNarrowing)
{
    auto pClock = Make<ant::IClock>("clock");
    // Times travel as decimal text. Parsing stops at the first character that is no digit, so
    // "12abc" gives 12. Without leading digits, on overflow (twenty nines) or with the JSON number
    // 5 the result is 0.
    const std::vector<std::pair<Json::Value, tTimeStamp>> vecTimes{
        {"123456789012", 123456789012}, {"-2", -2}, {"12abc", 12}, {"abc", 0},
        {"99999999999999999999", 0},    {5, 0}};
    // ServeAll ignores the method name, so one answer is enough to check all three time queries
    // against the same conversion.
    for (const auto& oCase : vecTimes)
    {
        SCOPED_TRACE(oCase.first.toStyledString());
        ServeAll(oCase.first);
        EXPECT_EQ(pClock->GetTime(), oCase.second);
        EXPECT_EQ(pClock->GetStreamTime(), oCase.second);
        EXPECT_EQ(pClock->GetTimeOfClock("ref"), oCase.second);
        EXPECT_EQ(LastParams()["strClockName"], "ref");
    }
    ServeAll("a,b");
    const tChar* strClocks = pClock->GetClocks();
    EXPECT_STREQ(strClocks, "a,b");
    ServeAll("c");
    EXPECT_STREQ(pClock->GetClocks(), "c");
    EXPECT_STREQ(strClocks, "c");

    auto pLogging = Make<ant::ILogging>("logging");
    ServeAll(-1);
    // The timeout is cut to 32 bits: 4294967297 is 2^32 + 1, so 1 is sent. The server's -1 is
    // passed on and becomes the largest tSize.
    EXPECT_EQ(pLogging->CreateLogBuffer(4294967297LL), static_cast<tSize>(-1));
    EXPECT_EQ(LastParams()["nTimeout"], 1);
    ServeAll(3);
    EXPECT_EQ(pLogging->CreateLogBuffer(1000), 3u);
    ServeAll(test::result_object(0));
    EXPECT_EQ(pLogging->ReleaseLogBuffer(static_cast<tSize>(2147483648u)), ERR_NOERROR);
    // 2147483648 does not fit into a signed 32-bit integer and is sent with the same bits as
    // -2147483648.
    EXPECT_EQ(LastParams()["nBufferID"], -2147483647 - 1);
    ServeAll("lines");
    EXPECT_STREQ(pLogging->GetBufferContent(3), "lines");
    EXPECT_EQ(LastParams()["nBufferID"], 3);
    ServeAll("12");
    // The failure value here is 0, not -1 as with CreateEventBuffer. An id of -1 sent by the
    // server is therefore distinct from a failed call.
    EXPECT_EQ(pLogging->CreateLogBuffer(1), 0u) << "a text is no buffer id";
    Unreachable();
    EXPECT_EQ(pLogging->CreateLogBuffer(1), 0u);
    EXPECT_STREQ(pLogging->GetBufferContent(3), "");
    EXPECT_EQ(pClock->GetTime(), 0);
    const tResult oRelease = pLogging->ReleaseLogBuffer(3);
    EXPECT_EQ(oRelease, ERR_FAILED);
    // Searching backwards from position 0 can only match at the very start, so this checks for the
    // prefix without fixing the rest of the message.
    EXPECT_EQ(std::string(oRelease.GetDescription()).rfind("RPC call failed: ", 0), 0u);
}

TEST_F(RemoteClientsTest, PlayerConversions)
{
    auto pPlayer = Make<elasto::IPlayer>("player");
    // times and the chunk count
    const std::vector<std::pair<Json::Value, tTimeStamp>> vecTimes{
        {"1234", 1234}, {"1234abc", 1234},          {"abc", 0},
        {"", 0},        {"9223372036854775808", 0}, {"-1", -1}};
    for (const auto& oCase : vecTimes)
    {
        SCOPED_TRACE(oCase.first.asString());
        ServeAll(oCase.first);
        EXPECT_EQ(pPlayer->GetFirstTime(), oCase.second);
        EXPECT_EQ(pPlayer->GetLastTime(), oCase.second);
        EXPECT_EQ(pPlayer->GetCurrentTime(), oCase.second);
        // The chunk count is read as a signed number and then cast. So 2^63 gives 0 here too,
        // although the unsigned return type could hold it.
        EXPECT_EQ(pPlayer->GetChunkCount(), static_cast<tUInt64>(oCase.second));
    }
    ServeAll("-1");
    // The text "-1" passes through the signed reading and becomes 2^64 - 1 in the unsigned return
    // type.
    EXPECT_EQ(pPlayer->GetChunkCount(), 18446744073709551615ull);
    // the state
    const std::vector<std::pair<Json::Value, int>> vecStates{
        {3, 3}, {200, -56}, {255, -1}, {"3", -1}};
    for (const auto& oCase : vecStates)
    {
        ServeAll(oCase.first);
        EXPECT_EQ(pPlayer->GetState(), oCase.second) << oCase.first.toStyledString();
    }
    // the text members
    ServeAll("a.dat");
    const tChar* strNames = pPlayer->GetCurrentFileNames();
    ServeAll("m1");
    EXPECT_STREQ(pPlayer->GetMarkers(), "m1");
    Unreachable();
    EXPECT_STREQ(pPlayer->GetCurrentFileNames(), "");
    // Neither the GetMarkers call nor the failed repeat of GetCurrentFileNames touched the buffer
    // behind the first pointer.
    EXPECT_STREQ(strNames, "a.dat");
    // the step and its narrowing
    ServeAll(test::result_object(0));
    typedef elasto::IPlayer::tStepDirection tDirection;
    typedef elasto::IPlayer::tStepItems tItems;
    // The step count is 64 bits wide in the interface and 32 on the wire: 4294967301 is 2^32 + 5,
    // so 5 is sent. Direction and items travel as the numbers of their enumerators.
    EXPECT_EQ(pPlayer->Step(4294967301ull, tDirection::Forward, tItems::Samples, true),
              ERR_NOERROR);
    EXPECT_EQ(LastParams()["nSteps"], 5);
    EXPECT_EQ(LastParams()["eDirection"], 0);
    EXPECT_EQ(LastParams()["eItems"], 1);
    EXPECT_EQ(LastParams()["bWait"], true);
    EXPECT_TRUE(LastParams()["bWait"].isBool());
    pPlayer->Step(4294967295ull, tDirection::Backward, tItems::Triggers, false);
    // All 32 lower bits of 4294967295 are set, which reads as -1 when signed.
    EXPECT_EQ(LastParams()["nSteps"], -1);
    EXPECT_EQ(LastParams()["eDirection"], 1);
    EXPECT_EQ(LastParams()["eItems"], 3);
    // speed and loop mode
    pPlayer->SetPlaybackSpeed(0.5f);
    // 0.5 is exact in binary, so the float widened to double compares equal. A value like 0.1f
    // would not match the double 0.1.
    EXPECT_EQ(LastParams()["fPlaybackSpeed"], 0.5);
    pPlayer->SetLoopMode(elasto::IPlayer::tLoopMode::ChangeRunlevel);
    EXPECT_EQ(LastParams()["eLoopMode"], 2);
    // The JSON integer 2 is accepted where a speed is expected; the type check asks for a number,
    // not for a fraction.
    ServeAll(2);
    EXPECT_EQ(pPlayer->GetPlaybackSpeed(), 2.0f);
    ServeAll(0.25);
    EXPECT_EQ(pPlayer->GetPlaybackSpeed(), 0.25f);
    ServeAll(7);
    // Compared as an int, because the server's number comes back through the enum type unchanged.
    EXPECT_EQ(static_cast<int>(pPlayer->GetLoopMode()), 7);
    // The text "7" is refused by both getters, and each gives its own fallback.
    ServeAll("7");
    EXPECT_EQ(pPlayer->GetLoopMode(), elasto::IPlayer::tLoopMode::DontLoop);
    EXPECT_EQ(pPlayer->GetPlaybackSpeed(), 0.0f);
    // seeking
    ServeAll(test::result_object(0));
    pPlayer->SeekToTime(-5);
    // Times are sent as decimal text as well, which keeps all 64 bits whatever number type the
    // receiver uses for JSON.
    EXPECT_EQ(LastParams()["tmTime"], "-5");
    pPlayer->SeekToChunkIndex(18446744073709551615ull);
    // The index is written as unsigned, so the largest value goes out in full and not as "-1".
    EXPECT_EQ(LastParams()["ui64ChunkIndex"], "18446744073709551615");
    pPlayer->Open("a.dat,b.dat");
    EXPECT_EQ(LastParams()["strFilenames"], "a.dat,b.dat");
    pPlayer->ExtractAttachedFiles("a.dat", "/out");
    // The key differs from the strFilenames used by Open, although both carry data file names.
    EXPECT_EQ(LastParams()["strVexoDatFileNames"], "a.dat");
    EXPECT_EQ(LastParams()["strDestinationDirectory"], "/out");
    for (const auto& fnCall :
         std::vector<std::function<tResult()>>{[&]() { return pPlayer->Play(); },
                                               [&]() { return pPlayer->Pause(); },
                                               [&]() { return pPlayer->Close(); }})
    {
        EXPECT_EQ(fnCall(), ERR_NOERROR);
        // isMember is asked on the request itself, as commands without arguments must leave params
        // out entirely.
        EXPECT_FALSE(m_oWire.Last().oRequest.isMember("params"));
    }
    // a command answered with a string
    ServeAll("done");
    // The call was delivered and answered, but with a text instead of a result object. The client
    // reports this in the same form as a transport failure.
    const tResult oPlay = pPlayer->Play();
    EXPECT_EQ(oPlay, ERR_FAILED);
    EXPECT_EQ(std::string(oPlay.GetDescription()).rfind("RPC call failed: ", 0), 0u);
}

TEST_F(RemoteClientsTest, RecorderConversions)
{
    auto pRecorder = Make<bat::IRecorder>("recorder");
    ServeAll(test::result_object(0));
    EXPECT_EQ(pRecorder->AddMarker(-1, "m1"), ERR_NOERROR);
    EXPECT_EQ(LastParams()["tmTimeStamp"], "-1");
    EXPECT_EQ(LastParams()["strName"], "m1");
    // An empty file name is allowed and sent as it is; only null is refused before sending.
    EXPECT_EQ(pRecorder->Start(""), ERR_NOERROR);
    EXPECT_EQ(LastParams()["strFileName"], "");
    EXPECT_EQ(pRecorder->Stop("a.dat"), ERR_NOERROR);
    EXPECT_EQ(LastMethod(), "Stop");
    EXPECT_EQ(pRecorder->Split("b.dat"), ERR_NOERROR);
    EXPECT_EQ(LastParams()["strFileName"], "b.dat");
    EXPECT_EQ(pRecorder->DropHistory(), ERR_NOERROR);
    EXPECT_FALSE(m_oWire.Last().oRequest.isMember("params"));
    // The recorder state follows the same signed 8-bit narrowing as the player state, so 255 gives
    // -1, as the failed "3" does.
    const std::vector<std::pair<Json::Value, int>> vecStates{{3, 3}, {255, -1}, {"3", -1}};
    for (const auto& oCase : vecStates)
    {
        ServeAll(oCase.first);
        EXPECT_EQ(pRecorder->GetCurrentState(), oCase.second);
    }
    // "-1" is a valid time and arrives as -1, while unreadable text gives 0.
    const std::vector<std::pair<Json::Value, tTimeStamp>> vecTimes{
        {"-1", -1}, {"abc", 0}, {"77", 77}};
    for (const auto& oCase : vecTimes)
    {
        ServeAll(oCase.first);
        EXPECT_EQ(pRecorder->GetFirstTime(), oCase.second);
        EXPECT_EQ(pRecorder->GetLastTime(), oCase.second);
    }
    ServeAll("rec.dat");
    const tChar* strFile = pRecorder->GetCurrentFileName();
    Unreachable();
    EXPECT_STREQ(pRecorder->GetCurrentFileName(), "");
    // The failed call returned its own empty text and left the buffer of the earlier successful
    // call alone.
    EXPECT_STREQ(strFile, "rec.dat");
    // A refusal by the server reaches the caller with its own code and text, here for a recorder
    // command.
    ServeAll(test::result_object(-7, "not idle", 3, "recorder.cpp", "Start"));
    const tResult oStart = pRecorder->Start("x");
    EXPECT_EQ(oStart.GetErrorCode().value, -7);
    EXPECT_STREQ(oStart.GetDescription(), "not idle");
    EXPECT_STREQ(oStart.GetFunction(), "Start");
}

TEST_F(RemoteClientsTest, IdentityOfEveryClient)
{
    // the factory's table, in its order, with the default names
    const std::vector<std::pair<std::string, std::string>> vecIds{
        {"system.ant.remote.vexo", "system"},     {"system.bat.remote.vexo", "system"},
        {"system.catwo.remote.vexo", "system"},   {"system.devil.remote.vexo", "system"},
        {"system.giant.remote.vexo", "system"},   {"session.ant.remote.vexo", "session"},
        {"session.catwo.remote.vexo", "session"}, {"session.hollow.remote.vexo", "session"},
        {"clock.ant.remote.vexo", "clock"},       {"recorder.ant.remote.vexo", "recorder"},
        {"recorder.bat.remote.vexo", "recorder"}, {"player.ant.remote.vexo", "player"},
        {"player.bat.remote.vexo", "player"},     {"player.elasto.remote.vexo", "player"},
        {"logging.ant.remote.vexo", "logging"},   {"filesystem.devil.remote.vexo", "filesystem"}};
    for (const auto& oCase : vecIds)
    {
        SCOPED_TRACE(oCase.first);
        // Keeps a client of any version, so one loop can handle all ids. A typed pointer would
        // need the interface as a template argument for each row.
        struct cKeep : ant::IRPCObjectClientPtr
        {
            tResult Reset(const std::shared_ptr<ant::IRPCObjectClient>& p) override
            {
                m_pClient = p;
                return ERR_NOERROR;
            }
            std::shared_ptr<ant::IRPCObjectClient> m_pClient;
        } oKeep;
        // The object name is deliberately none of the defaults. GetName must still answer the
        // default of the client's kind, so it does not report the name given here.
        ASSERT_EQ(ant::cJsonRPCClientObjectFactory::CreateClient(oKeep, oCase.first, g_strHost,
                                                                 "some_name"),
                  ERR_NOERROR);
        // Stops the test when no client arrived, because the lines below dereference the pointer.
        ASSERT_TRUE(oKeep.m_pClient);
        std::string strId;
        std::string strName;
        // The temporary wraps the address of strId, so the id written by the client stays in strId
        // after the temporary is gone.
        EXPECT_EQ(oKeep.m_pClient->GetRPCIID(base::ant::vexo_string<std::string>(&strId)),
                  ERR_NOERROR);
        EXPECT_EQ(oKeep.m_pClient->GetName(base::ant::vexo_string<std::string>(&strName)),
                  ERR_NOERROR);
        EXPECT_EQ(strId, oCase.first);
        EXPECT_EQ(strName, oCase.second);
    }
    // The id and the default name are answered by the client itself, without asking the server.
    EXPECT_TRUE(m_oWire.Calls().empty());
}

} // namespace
} // namespace remote
} // namespace vexo
