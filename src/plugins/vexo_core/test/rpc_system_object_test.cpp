// The remote object "system" through Receive: the object lists of the
// registry, the interface definition, run level and shutdown against a
// runtime, and the JSON-RPC errors of bad calls.
#include <vexocore/rpc_system_object.h>

#include "support/rpc_system_test_support.h"

#include <vexoremotesdk/remote_system.h>
#include <vexoremotesdk/remote_system_intf.h>

#include <vexobase/application_intf.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_dava/testing/installed_runtime.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace
{

using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_enum;
using vexo::dava::ant::object_ptr;
using vexo::remote::ant::IRPCObjectServer;
using vexo::services::ant::cVEXORPCSystemImpl;
using vexo_core_test::Call;
using vexo_core_test::IsSuccessObject;
using vexo_core_test::Result;

// From the oldest version to the newest. The fixture registers them in this order, and its
// System() relies on the first being the oldest.
const char* const s_aSystemIIDs[] = {
    vexo::remote::ant::ISystem::RPCIID(), vexo::remote::bat::ISystem::RPCIID(),
    vexo::remote::catwo::ISystem::RPCIID(), vexo::remote::devil::ISystem::RPCIID(),
    vexo::remote::hollow::ISystem::RPCIID()};

/// A remote object with an id and a definition, and nothing to call.
class cDefinitionServer
    : public vexo::dava::catwo::object<IRPCObjectServer,
                                       vexo::remote::catwo::IRPCInterfaceDefinition>
{
public:
    // Both texts are taken by value and moved into the members, so literals and temporaries need
    // no lifetime of their own.
    cDefinitionServer(std::string strIID, std::string strDefinition)
        : m_strIID(std::move(strIID)), m_strDefinition(std::move(strDefinition))
    {
    }
    // The tests ask this object only for its id and definition through "system", so a call that
    // does arrive is refused.
    tResult Receive(const vexo::base::ant::IRawMemory&, vexo::base::ant::IRawMemory&&) override
    {
        return ERR_NOT_IMPL;
    }
    tResult GetRPCIID(vexo::base::ant::IString&& strIID) const override
    {
        return strIID.Set(m_strIID.c_str());
    }
    tResult GetRPCName(vexo::base::ant::IString&& strName) const override
    {
        return strName.Set(m_strName.c_str());
    }
    // Keeps a copy, so the caller's text may go afterwards. The pointer must not be null, as a
    // std::string is assigned from it.
    tResult SetRPCName(const tChar* strName) override
    {
        m_strName = strName;
        return ERR_NOERROR;
    }
    // An empty definition is reported as a failure. That gives the tests an object that has the
    // interface but cannot deliver, next to cBareServer, which lacks the interface.
    tResult GetInterfaceDefinition(vexo::base::ant::IString&& strDefinition) const override
    {
        return m_strDefinition.empty() ? tResult(ERR_FAILED)
                                       : strDefinition.Set(m_strDefinition.c_str());
    }

private:
    std::string m_strIID;
    std::string m_strDefinition;
    std::string m_strName;
};

/// An id, nothing else: no definition interface.
class cBareServer : public vexo::dava::catwo::object<IRPCObjectServer>
{
public:
    tResult Receive(const vexo::base::ant::IRawMemory&, vexo::base::ant::IRawMemory&&) override
    {
        return ERR_NOT_IMPL;
    }
    // The id is fixed, since one instance, registered as "filesystem", is enough for the tests.
    tResult GetRPCIID(vexo::base::ant::IString&& strIID) const override
    {
        return strIID.Set("filesystem.ant.remote.vexo");
    }
    tResult GetRPCName(vexo::base::ant::IString&& strName) const override
    {
        return strName.Set(m_strName.c_str());
    }
    tResult SetRPCName(const tChar* strName) override
    {
        m_strName = strName;
        return ERR_NOERROR;
    }

private:
    std::string m_strName;
};

// Holds a runtime and a registry that is not yet part of it. A test that needs the object lists
// calls RegisterCoreObjects; the others work with a single system object on its own.
class RpcSystemObject : public ::testing::Test
{
protected:
    /// The registry's own objects: "system" in five versions, "filesystem"
    /// and "logging".
    void RegisterCoreObjects()
    {
        // The system objects find the registry in the runtime under this name. Without this step
        // their lists are empty, which WithoutRegistryTheListsAreEmpty relies on.
        ASSERT_TRUE(m_oRuntime
                        .AddObject(m_pRegistry, "rpc_object_server_registry.system.vexo",
                                   vexo::dava::ant::IRuntime::RL_Internal)
                        .IsOk());
        object_enum<IRPCObjectServer> lstSystems;
        for (const char* strIID : s_aSystemIIDs)
        {
            const object_ptr<cVEXORPCSystemImpl> pSystem =
                make_object_ptr<cVEXORPCSystemImpl>(strIID);
            // Also kept here, so that System() can reach the registered instances. They are
            // appended: unless the vector is cleared first, System() keeps giving the unregistered
            // one it starts with.
            m_vecSystems.push_back(pSystem);
            lstSystems.PushObject(object_ptr<IRPCObjectServer>(pSystem));
        }
        // One name stands for all five versions, so "system" appears once among the objects but
        // has five interface ids.
        ASSERT_TRUE(m_pRegistry->RegisterRPCObject("system", lstSystems).IsOk());
        ASSERT_TRUE(m_pRegistry
                        ->RegisterRPCObjectServer(
                            "logging", object_ptr<IRPCObjectServer>(make_object_ptr<cDefinitionServer>(
                                           "logging.ant.remote.vexo", "[\n    // logs\n]\n")))
                        .IsOk());
        // Registered after "logging" although it comes first by name, so a list in order of
        // registration would be noticed.
        ASSERT_TRUE(m_pRegistry
                        ->RegisterRPCObjectServer(
                            "filesystem", object_ptr<IRPCObjectServer>(make_object_ptr<cBareServer>()))
                        .IsOk());
    }

    /// The instance over the oldest version, as "system" reaches it.
    IRPCObjectServer& System() { return *m_vecSystems.front(); }

    vexo::dava::testing::cInstalledRuntime m_oRuntime;
    object_ptr<vexo_remote_test::cTestRPCObjectRegistry> m_pRegistry =
        make_object_ptr<vexo_remote_test::cTestRPCObjectRegistry>();
    // Starts with one instance of the oldest version, because System() takes the front of the
    // vector, which must not be empty.
    std::vector<object_ptr<cVEXORPCSystemImpl>> m_vecSystems{
        make_object_ptr<cVEXORPCSystemImpl>(vexo::remote::ant::ISystem::RPCIID())};
};

// One class serves all five versions; only the id given on construction tells them apart, and it
// has to come back unchanged.
TEST_F(RpcSystemObject, EachInstanceReportsTheIdItWasMadeFor)
{
    for (const char* strIID : s_aSystemIIDs)
    {
        SCOPED_TRACE(strIID);
        const object_ptr<cVEXORPCSystemImpl> pSystem = make_object_ptr<cVEXORPCSystemImpl>(strIID);
        std::string strReported;
        ASSERT_TRUE(static_cast<IRPCObjectServer&>(*pSystem)
                        .GetRPCIID(vexo::base::ant::vexo_string<std::string>(&strReported))
                        .IsOk());
        EXPECT_EQ(strReported, strIID);
    }
    // The newest id has "giant" where the namespace is called hollow. Clients compare the text, so
    // it is pinned here as a literal, once from the interface itself and once from the general
    // lookup.
    EXPECT_STREQ(vexo::remote::hollow::ISystem::RPCIID(), "system.giant.remote.vexo");
    EXPECT_STREQ(vexo::dava::ant::get_iid<vexo::remote::hollow::ISystem>(),
                 "system.giant.remote.vexo");
    EXPECT_STREQ(vexo::dava::ant::get_iid<vexo::remote::ant::ISystem>(), "system.ant.remote.vexo");
}

TEST_F(RpcSystemObject, ObjectListsOfTheRegistry)
{
    // Drops the unregistered instance, so that System() afterwards is the first registered one.
    m_vecSystems.clear();
    RegisterCoreObjects();
    const std::string strSystemIIDs =
        "system.ant.remote.vexo,system.bat.remote.vexo,system.catwo.remote.vexo,"
        "system.devil.remote.vexo,system.giant.remote.vexo";
    struct tCase
    {
        const char* strMethod;
        const char* strParams;
        std::string strResult;
    };
    // For several versions the single-id method gives the oldest, the other all of them. Names are
    // case-sensitive: "System" is unknown. Unknown names and objects without a definition
    // interface give empty text, not an error.
    const tCase aCases[] = {
        {"GetObjects", "", "filesystem,logging,system"},
        {"GetRPCIIDForObject", R"({"strObject": "system"})", "system.ant.remote.vexo"},
        {"GetRPCIIDForObject", R"({"strObject": "logging"})", "logging.ant.remote.vexo"},
        {"GetRPCIIDForObject", R"({"strObject": "System"})", ""},
        {"GetRPCIIDForObject", R"({"strObject": ""})", ""},
        {"GetRPCIIDsForObject", R"({"strObject": "system"})", strSystemIIDs},
        {"GetRPCIIDsForObject", R"({"strObject": "filesystem"})", "filesystem.ant.remote.vexo"},
        {"GetRPCIIDsForObject", R"({"strObject": "nothing"})", ""},
        {"GetInterfaceDefinition", R"({"strObject": "logging"})", "[\n    // logs\n]\n"},
        {"GetInterfaceDefinition", R"({"strObject": "system"})",
         vexo::remote::rpc_stubs::cSystemServerStub::GetInterfaceDefinitionText()},
        {"GetInterfaceDefinition", R"({"strObject": "filesystem"})", ""},
        {"GetInterfaceDefinition", R"({"strObject": "clock"})", ""},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(std::string(sCase.strMethod) + " " + sCase.strParams);
        // The object asked is itself registered as "system", so some of these calls make it find
        // and describe itself.
        const Json::Value oResult = Result(System(), sCase.strMethod, sCase.strParams);
        ASSERT_TRUE(oResult.isString());
        EXPECT_EQ(oResult.asString(), sCase.strResult);
    }
    // A later object stands at its place in name order.
    ASSERT_TRUE(m_pRegistry
                    ->RegisterRPCObjectServer(
                        "session", object_ptr<IRPCObjectServer>(make_object_ptr<cDefinitionServer>(
                                       "session.ant.remote.vexo", "")))
                    .IsOk());
    // The new object shows up between "logging" and "system" at the next call, so the list is not
    // one kept from the earlier calls.
    EXPECT_EQ(Result(System(), "GetObjects").asString(), "filesystem,logging,session,system");
    // This object has the definition interface but reports a failure; for the caller that looks
    // the same as having none.
    EXPECT_EQ(Result(System(), "GetInterfaceDefinition", R"({"strObject": "session"})").asString(),
              "");
}

// The fixture's registry exists but was never added to the runtime. Each method must still answer
// with a string, so a client need not handle a second kind of reply.
TEST_F(RpcSystemObject, WithoutRegistryTheListsAreEmpty)
{
    for (const char* strMethod :
         {"GetObjects", "GetRPCIIDForObject", "GetRPCIIDsForObject", "GetInterfaceDefinition"})
    {
        SCOPED_TRACE(strMethod);
        // GetObjects takes no parameters; the other three need the name, or they would fail for
        // its absence instead.
        const std::string strParams =
            std::string(strMethod) == "GetObjects" ? "" : R"({"strObject": "system"})";
        EXPECT_EQ(Result(System(), strMethod, strParams), Json::Value(""));
    }
}

TEST_F(RpcSystemObject, FixedAnswers)
{
    EXPECT_EQ(Result(System(), "GetLastErrorString"), Json::Value(""));
    // The process id is sent as text, not as a JSON number.
    EXPECT_EQ(Result(System(), "GetProcessID"), Json::Value(std::to_string(getpid())));
    // No buffer 12 was ever made. Releasing an unknown id counts as success, so a client may
    // release twice.
    EXPECT_TRUE(IsSuccessObject(Result(System(), "ReleaseEventBuffer", R"({"nBufferID": 12})")));
    EXPECT_TRUE(IsSuccessObject(Result(System(), "ReleaseAllEventBuffers")));
    EXPECT_EQ(Result(System(), "RetrieveEvents", R"({"nBufferID": 0})"), Json::Value(""));
    // This id does not fit into 32 bits. Cut down it would be 1215752191, another buffer's
    // possible number; the expected answer is that of an unknown id.
    EXPECT_EQ(Result(System(), "RetrieveEvents", R"({"nBufferID": 99999999999})"), Json::Value(""));
    // No loop has been started, so the runtime is still at level 0.
    EXPECT_EQ(Result(System(), "GetRunlevel"), Json::Value(0));
}

// Separates the two JSON-RPC codes: -32602 for parameters that are missing or of the wrong type,
// -32601 for a method that does not exist.
TEST_F(RpcSystemObject, BadCallsGetJsonRpcErrors)
{
    struct tCase
    {
        const char* strMethod;
        const char* strParams;
        int nCode;
    };
    // Types are not converted: "3" is no number, and 2.5 is refused rather than rounded.
    // Parameters given as an array are checked in the same way. Method names are case-sensitive,
    // as "getobjects" shows.
    const tCase aCases[] = {
        {"SetRunlevel", "", -32602},
        {"SetRunlevel", R"({"nRunLevel": "3"})", -32602},
        {"SetRunlevel", R"({"nRunLevel": 2.5})", -32602},
        {"GetRPCIIDForObject", "{}", -32602},
        {"GetRPCIIDsForObject", R"({"strObject": 1})", -32602},
        {"CreateEventBuffer", R"({"strDDL": "a", "strObject": "b"})", -32602},
        {"CreateEventBuffer", R"({"strDDL": "a", "strObject": "b", "strStructName": 3})", -32602},
        {"RetrieveEvents", R"({"nBufferID": "0"})", -32602},
        {"ReleaseEventBuffer", R"(["0"])", -32602},
        {"GetSystemState", "", -32601},
        {"getobjects", "", -32601},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(std::string(sCase.strMethod) + " " + sCase.strParams);
        const Json::Value oAnswer = Call(System(), sCase.strMethod, sCase.strParams);
        EXPECT_EQ(oAnswer["error"]["code"].asInt(), sCase.nCode) << oAnswer.toStyledString();
        // An answer carries either an error or a result, and a client may decide by which of the
        // two is there.
        EXPECT_FALSE(oAnswer.isMember("result"));
    }
    // Bodies that are no request at all: empty, cut off, plain text and an empty list. Receive
    // itself still succeeds, as bad input from a client is no failure of the transport; what the
    // answer contains is not checked here.
    for (const char* strBody : {"", "{", "not json", "[]"})
    {
        SCOPED_TRACE(strBody);
        std::string strRequest = strBody;
        std::string strResponse;
        EXPECT_TRUE(System()
                        .Receive(vexo_remote_test::cStringMemory(strRequest),
                                 vexo_remote_test::cStringMemory(strResponse))
                        .IsOk());
    }
}

// A run level is an 8-bit signed number, so 128 and -129 are the first values beyond either end.
// The larger ones would turn into valid levels if they were simply cut.
TEST_F(RpcSystemObject, RunLevelsOutsideEightBitsAreRefused)
{
    struct tCase
    {
        const char* strLevel;
        const char* strDescription;
    };
    // Cut to 32 bits, -4294967296 would become 0 and ask for a shutdown. 18446744073709551615
    // would become -1 as a signed 64-bit number; it is held at the largest one instead, which is
    // why the text names 9223372036854775807.
    const tCase aCases[] = {
        {"128", "Invalid run level 128"},
        {"-129", "Invalid run level -129"},
        {"261", "Invalid run level 261"},
        {"-4294967296", "Invalid run level -4294967296"},
        {"18446744073709551615", "Invalid run level 9223372036854775807"},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strLevel);
        // The level is pasted into the JSON as digits, so numbers beyond 64-bit signed range reach
        // the parser exactly as written.
        const Json::Value oResult =
            Result(System(), "SetRunlevel", std::string("{\"nRunLevel\": ") + sCase.strLevel + "}");
        // A level out of range is a well-formed call that fails: the error stands inside the
        // result, unlike the wrong types in BadCallsGetJsonRpcErrors.
        EXPECT_EQ(oResult["ErrorCode"].asInt(), -5) << oResult.toStyledString();
        EXPECT_EQ(oResult["Description"].asString(), sCase.strDescription);
        // No change was asked for: 261 would otherwise have become 5.
        EXPECT_EQ(m_oRuntime.Runtime().GetRunLevel(), 0);
    }
}

// Stands in for the host's application: it notes each request to quit and answers with whatever
// m_oQuit holds at that time. It does not end anything, so the test goes on after a shutdown.
class cRecordingApplication
    : public vexo::dava::catwo::object<vexo::services::ant::IApplication>
{
public:
    tResult Execute() override { return ERR_NOT_IMPL; }
    tResult Quit(tResult oReason) override
    {
        // Noted before the answer is given, so a refused request is recorded too.
        m_vecReasons.push_back(oReason.GetErrorCode().value);
        return m_oQuit;
    }
    tResult ExecuteJob(const vexo::dava::ant::iobject_ptr<IJob>&, tBool) override
    {
        return ERR_NOT_IMPL;
    }
    std::vector<int> m_vecReasons;
    tResult m_oQuit = ERR_NOERROR;
};

TEST_F(RpcSystemObject, ShutdownEndsTheApplication)
{
    const object_ptr<cRecordingApplication> pApplication = make_object_ptr<cRecordingApplication>();
    // Shutdown looks for the application under this name. Without it the runtime's level is
    // lowered instead, as the two tests below show.
    ASSERT_TRUE(m_oRuntime.AddObject(pApplication, "application").IsOk());
    EXPECT_TRUE(IsSuccessObject(Result(System(), "Shutdown")));
    // One entry with code 0: the application was asked exactly once, and with no error as the
    // reason.
    EXPECT_EQ(pApplication->m_vecReasons, std::vector<int>{0});

    // An application that will not end: the answer says so.
    pApplication->m_oQuit = tResult(ERR_INVALID_STATE, "still starting", 1, "app.cpp", "Quit");
    const Json::Value oRefused = Result(System(), "Shutdown");
    EXPECT_EQ(oRefused["ErrorCode"].asInt(), ERR_INVALID_STATE.error_code)
        << oRefused.toStyledString();
    EXPECT_EQ(oRefused["Description"].asString(), "still starting");
}

// A shutdown that arrives before Exec must not be lost: the loop that starts later has to end by
// itself. Since a lost one would leave the test hanging, a second thread ends the loop and records
// that it had to.
TEST_F(RpcSystemObject, ShutdownBeforeTheLoopRunsIsCarriedOutByIt)
{
    // The host's start-up: the registry answers before the levels rise.
    EXPECT_TRUE(IsSuccessObject(Result(System(), "Shutdown")));
    // Written by the guard thread and read only after the join, so it needs no lock.
    tBool bLost = false;
    std::thread oGuard;
    // Exec blocks this thread until the level is back at 0, so the guard has to be started from
    // inside the callback.
    const tResult oExec = m_oRuntime.Runtime().Exec(
        2,
        [&]
        {
            // Ends a loop that the shutdown did not reach, after a generous
            // wait for it.
            oGuard = std::thread(
                [&]
                {
                    // Looks every 10 ms and stops as soon as the level is 0, so the 120 seconds
                    // are spent only when the test is going to fail.
                    for (auto oEnd = std::chrono::steady_clock::now() + std::chrono::seconds(120);
                         m_oRuntime.Runtime().GetRunLevel() != 0 &&
                         std::chrono::steady_clock::now() < oEnd;)
                    {
                        std::this_thread::sleep_for(std::chrono::milliseconds(10));
                    }
                    if (m_oRuntime.Runtime().GetRunLevel() != 0)
                    {
                        bLost = true;
                        m_oRuntime.Runtime().SetRunLevel(0, true);
                    }
                });
        });
    // Needed before bLost is read, and also because destroying a std::thread that was not joined
    // ends the process.
    oGuard.join();
    EXPECT_TRUE(oExec.IsOk());
    EXPECT_FALSE(bLost);
    EXPECT_EQ(m_oRuntime.Runtime().GetRunLevel(), 0);
}

// Checks that a call from another thread gets its answer only after the loop has made the change:
// each GetRunlevel directly after a SetRunlevel must already see the outcome.
TEST_F(RpcSystemObject, RunLevelChangesWaitForTheRuntimesLoop)
{
    // Filled by the client thread alone and read after the join. The checks are made there too, on
    // the test's own thread.
    std::vector<Json::Value> vecAnswers;
    std::thread oClient;
    const tResult oExec = m_oRuntime.Runtime().Exec(
        1,
        [&]
        {
            // The calls come from another thread, as from a connection.
            oClient = std::thread(
                [&]
                {
                    vecAnswers.push_back(Result(System(), "GetRunlevel"));
                    vecAnswers.push_back(Result(System(), "SetRunlevel", R"({"nRunLevel": 3})"));
                    vecAnswers.push_back(Result(System(), "GetRunlevel"));
                    // 9 fits into eight bits, so it passes the range check, yet it is still
                    // refused with -5. The level read next must be the 3 set before.
                    vecAnswers.push_back(Result(System(), "SetRunlevel", R"({"nRunLevel": 9})"));
                    vecAnswers.push_back(Result(System(), "GetRunlevel"));
                    // Without an application the runtime goes down to 0,
                    // which ends its loop.
                    vecAnswers.push_back(Result(System(), "Shutdown"));
                });
        });
    // Exec has returned by now, but the client may still be storing its last answer.
    oClient.join();
    EXPECT_TRUE(oExec.IsOk());
    // An ASSERT, because the lines below index the vector.
    ASSERT_EQ(vecAnswers.size(), 6u);
    EXPECT_EQ(vecAnswers[0], Json::Value(1));
    EXPECT_TRUE(IsSuccessObject(vecAnswers[1])) << vecAnswers[1].toStyledString();
    EXPECT_EQ(vecAnswers[2], Json::Value(3));
    EXPECT_EQ(vecAnswers[3]["ErrorCode"].asInt(), -5) << vecAnswers[3].toStyledString();
    EXPECT_EQ(vecAnswers[4], Json::Value(3));
    EXPECT_TRUE(IsSuccessObject(vecAnswers[5]));
    EXPECT_EQ(m_oRuntime.Runtime().GetRunLevel(), 0);
}

/// The lines of @p strText without the comment lines.
std::string WithoutComments(const std::string& strText)
{
    // Works on whole lines only: a "//" behind other text on a line stays, so strings that contain
    // it are not damaged.
    std::istringstream oLines(strText);
    std::string strLine;
    std::string strKept;
    while (std::getline(oLines, strLine))
    {
        const size_t nStart = strLine.find_first_not_of(' ');
        // The first test is needed for blank lines: compare with a start of npos would throw
        // std::out_of_range.
        if (nStart != std::string::npos && strLine.compare(nStart, 2, "//") == 0)
        {
            continue;
        }
        strKept += strLine + "\n";
    }
    return strKept;
}

// Checks the definition twice: as text for the comments and the spelling, which a JSON parser
// drops, and parsed for the names, parameters and example values.
TEST(RpcSystemDefinitionTest, TheDefinitionListsTheFifteenMethods)
{
    // The result object that all methods without a value of their own show as their example.
    const Json::Value oResultObject = [] {
        Json::Value oValue(Json::objectValue);
        oValue["ErrorCode"] = 0;
        oValue["Description"] = "no error";
        oValue["Line"] = 0;
        oValue["File"] = "file";
        oValue["Function"] = "foo";
        return oValue;
    }();
    struct tMethod
    {
        const char* strComment;
        const char* strName;
        std::vector<std::pair<const char*, Json::Value>> vecParams;
        Json::Value oReturns;
    };
    // In the order of the definition, since entries are compared by index. The texts are taken
    // letter by letter, spelling included, because clients see them exactly so.
    const tMethod aMethods[] = {
        {"returns a comma sperated list of RPC objects", "GetObjects", {}, "Object1,Object2"},
        {"returns the interface id of an RPC object", "GetRPCIIDForObject",
         {{"strObject", "Object1"}}, "InterfaceID"},
        {"returns the current runlevel", "GetRunlevel", {}, 1},
        {"changes the current runlevel", "SetRunlevel", {{"nRunLevel", 1}}, oResultObject},
        {"not implemented", "GetLastErrorString", {}, "error"},
        {"shutdown the system", "Shutdown", {}, oResultObject},
        {"returns the process id of the system", "GetProcessID", {}, "1234"},
        {"returns the interface ids of an RPC object", "GetRPCIIDsForObject",
         {{"strObject", "Object1"}}, "InterfaceID1,InterfaceID2"},
        {"create a new event buffer", "CreateEventBuffer",
         {{"strObject", "Object1"}, {"strStructName", "tEvent"}, {"strDDL", "<ddl>...</ddl>"}},
         1234},
        {"releases an event buffer", "ReleaseEventBuffer", {{"nBufferID", 1234}}, oResultObject},
        {"release all event buffers", "ReleaseAllEventBuffers", {}, oResultObject},
        {"retrieves events from a buffer", "RetrieveEvents", {{"nBufferID", 1234}},
         "<timestamp>:<value1>,<value2>,...,<valueN>\n..."},
        {"retrieves events from a buffer", "GetInterfaceDefinition", {{"strObject", "clock"}},
         "json"},
        {"returns a comma sperated list of RPC objects", "GetSystemStatus", {}, "<xml></xml>"},
        {"returns a comma sperated list of RPC objects", "GetComponents", {}, "<xml></xml>"},
    };
    const std::string strText = vexo::remote::rpc_stubs::cSystemServerStub::GetInterfaceDefinitionText();

    // One comment before each object, in order.
    std::istringstream oLines(strText);
    std::string strLine;
    std::vector<std::string> vecComments;
    while (std::getline(oLines, strLine))
    {
        // Finds the marker anywhere in a line, so the count of 15 below also means that no other
        // line contains it. Skipping its three characters leaves the bare text.
        const size_t nStart = strLine.find("// ");
        if (nStart != std::string::npos)
        {
            vecComments.push_back(strLine.substr(nStart + 3));
        }
    }
    // Has to stop the test on a mismatch, as the loop below reads one comment for each entry.
    ASSERT_EQ(vecComments.size(), 15u);

    Json::Value oDefinition;
    // JSON knows no comments, so they are removed before parsing.
    ASSERT_TRUE(vexo_remote_test::parse_json(WithoutComments(strText), oDefinition)) << strText;
    ASSERT_TRUE(oDefinition.isArray());
    ASSERT_EQ(oDefinition.size(), 15u);
    for (Json::ArrayIndex nIndex = 0; nIndex < 15; ++nIndex)
    {
        const tMethod& sMethod = aMethods[nIndex];
        const Json::Value& oEntry = oDefinition[nIndex];
        SCOPED_TRACE(sMethod.strName);
        EXPECT_EQ(vecComments[nIndex], sMethod.strComment);
        EXPECT_EQ(oEntry["name"], Json::Value(sMethod.strName));
        EXPECT_EQ(oEntry["returns"], sMethod.oReturns);
        if (sMethod.vecParams.empty())
        {
            // A method without parameters leaves the key out altogether; an empty "params" object
            // would fail here.
            EXPECT_FALSE(oEntry.isMember("params"));
            EXPECT_EQ(oEntry.getMemberNames(), (std::vector<std::string>{"name", "returns"}));
            continue;
        }
        // The parser hands out member names sorted, so this checks which keys exist and not their
        // order in the text.
        EXPECT_EQ(oEntry.getMemberNames(),
                  (std::vector<std::string>{"name", "params", "returns"}));
        Json::Value oParams(Json::objectValue);
        for (const auto& oParam : sMethod.vecParams)
        {
            oParams[oParam.first] = oParam.second;
        }
        // Comparing objects ignores the order of the keys too, which is why the order for
        // CreateEventBuffer is looked up in the raw text at the end.
        EXPECT_EQ(oEntry["params"], oParams);
    }
    // The line feed of that example is written as an escape in the text.
    EXPECT_NE(strText.find("<valueN>\\n...\""), std::string::npos);
    // The example keys of CreateEventBuffer stand in the order given.
    EXPECT_LT(strText.find("\"strObject\": \"Object1\",\n            \"strStructName\""),
              strText.find("\"strDDL\": \"<ddl>"));
}

} // namespace
