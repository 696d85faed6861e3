// The remote object "session" over a session of fixed names and refusals:
// its interface ids, the eighteen methods and their parameter types, the
// session's texts and refusals passed on, the objects of the running
// system (streaming graph, its objects, runtime objects) with their
// properties, and the interface definition.
#include <vexocore/remote_session_server.h>

#include "support/remote_session_test_support.h"
#include "support/rpc_system_test_support.h"

#include <vexostreaming3/streaming_graph.h>

#include <vexobase/vexo_string.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_dava/testing/installed_runtime.h>
#include <vexo_util/std/dom.h>

#include <gtest/gtest.h>

#include <json/json.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace
{

using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::services::ant::cVEXORemoteSessionServer;
using vexo_core_test::cConfiguredGraphObject;
using vexo_core_test::cConfiguredService;
using vexo_core_test::cFixedSession;
using vexo_core_test::cGraphSessionManager;
using vexo_core_test::cLogEntries;
using vexo_core_test::IsSuccessObject;
using vexo_core_test::Result;

/// An object without name or object information.
class cPlainObject : public vexo::dava::catwo::object<vexo::dava::ant::IObject>
{
};

// The members build the objects and SetUp names and connects them, so each test starts with a
// fresh graph, session and server. The session manager is left out on purpose: a test that needs
// one calls AddManager.
class RpcSessionObject : public ::testing::Test
{
protected:
    /// The graph "main" with "counter" (configured) and "plain" (no
    /// configuration); the runtime object "svc" (configured).
    void SetUp() override
    {
        // The graph's name becomes the first part of its objects' paths: "main" and "counter" are
        // addressed as "main/counter".
        m_pGraph->SetName("main");
        m_pCounter->SetName("counter");
        ASSERT_TRUE(m_pGraph
                        ->AddNamedGraphObject(
                            object_ptr<vexo::streaming::ant::INamedGraphObject>(m_pCounter), 0)
                        .IsOk());
        // Kept only in a local pointer, as no test needs it directly; they reach it through the
        // graph as "main/plain".
        const object_ptr<vexo::streaming::flash::cSampleStream> pPlain =
            make_object_ptr<vexo::streaming::flash::cSampleStream>();
        pPlain->SetName("plain");
        ASSERT_TRUE(
            m_pGraph
                ->AddNamedGraphObject(object_ptr<vexo::streaming::ant::INamedGraphObject>(pPlain), 0)
                .IsOk());
        // Runtime objects are addressed by their name in brackets, here "[svc]", which keeps them
        // apart from the graph's paths.
        ASSERT_TRUE(m_oRuntime.AddObject(m_pService, "svc").IsOk());
    }

    /// Registers a session manager over the session.
    tVoid AddManager()
    {
        // The manager is found through the runtime and not through the server, so it can be added
        // after the server was made.
        ASSERT_TRUE(m_oRuntime
                        .AddObject(make_object_ptr<cGraphSessionManager>(
                                       object_ptr<vexo::services::ant::ISession>(m_pSession)),
                                   "session_manager")
                        .IsOk());
    }

    // Gives the "result" of the answer. Tests that expect a protocol error use
    // vexo_core_test::Call instead, as they have to look at the "error" member.
    Json::Value Answer(const std::string& strMethod, const std::string& strParams = "")
    {
        return Result(*m_pServer, strMethod, strParams);
    }

    // Members are constructed in the order of their declaration and destroyed in reverse. The
    // runtime therefore comes first, the graph before the session that is made with it, and the
    // session before the server that refers to it.
    vexo::dava::testing::cInstalledRuntime m_oRuntime;
    object_ptr<vexo::streaming::ant::cStreamingGraph> m_pGraph =
        make_object_ptr<vexo::streaming::ant::cStreamingGraph>();
    object_ptr<cConfiguredGraphObject> m_pCounter = make_object_ptr<cConfiguredGraphObject>();
    object_ptr<cConfiguredService> m_pService = make_object_ptr<cConfiguredService>("");
    object_ptr<cFixedSession> m_pSession = make_object_ptr<cFixedSession>(
        object_ptr<vexo::streaming::ant::IStreamingGraph>(m_pGraph));
    // Made with one of the three session ids; the tests of this fixture call the methods of all of
    // them through this one server.
    object_ptr<cVEXORemoteSessionServer> m_pServer =
        make_object_ptr<cVEXORemoteSessionServer>(*m_pSession, "session.hollow.remote.vexo");
};

// Makes one server for each entry of g_aSessionRPCIIDs and asks it for its id. The comparison
// covers the whole list, so a new id, a missing one or another order in that array fails here too.
TEST(RpcSessionObjectIds, EachServerReportsTheIdItWasMadeWith)
{
    const object_ptr<cFixedSession> pSession = make_object_ptr<cFixedSession>();
    std::vector<std::string> vecIIDs;
    for (const tChar* strIID : vexo::services::ant::g_aSessionRPCIIDs)
    {
        const object_ptr<cVEXORemoteSessionServer> pServer =
            make_object_ptr<cVEXORemoteSessionServer>(*pSession, strIID);
        // GetRPCIID writes through the vexo_string wrapper into this string, so it has to live
        // until it is copied into the list.
        std::string strReported;
        ASSERT_TRUE(
            pServer->GetRPCIID(vexo::base::ant::vexo_string<std::string>(&strReported)).IsOk());
        vecIIDs.push_back(strReported);
    }
    EXPECT_EQ(vecIIDs, (std::vector<std::string>{"session.ant.remote.vexo",
                                                 "session.catwo.remote.vexo",
                                                 "session.hollow.remote.vexo"}));
}

TEST_F(RpcSessionObject, EveryMethodAnswersItsJsonType)
{
    // With a manager present GetSessionUrl goes on to ask it for the session file; without one it
    // would stop at the warning tested further down.
    AddManager();
    struct tCase
    {
        const char* strMethod;
        const char* strParams;
        Json::ValueType eType;
    };
    // The parameters name objects that SetUp has made, but the values matter little here, as only
    // the type of the result is compared.
    const tCase aCases[] = {
        {"GetSessionUrl", "", Json::stringValue},
        {"GetSystemUrl", "", Json::stringValue},
        {"GetSystemPropertiesUrl", "", Json::stringValue},
        {"GetGraphUrl", "", Json::stringValue},
        {"GetGraphPropertiesUrl", "", Json::stringValue},
        {"GetSessionName", "", Json::stringValue},
        {"LoadGraphFromUrl", R"({"strFileName": "a.vexograph"})", Json::objectValue},
        {"LoadGraphPropertiesFromUrl", R"({"strFileName": "a.vexoproperties"})",
         Json::objectValue},
        {"GetActiveFilterGraph", "", Json::stringValue},
        {"SetActiveFilterGraph", R"({"strFileName": "f"})", Json::objectValue},
        {"GetActiveStreamingGraph", "", Json::stringValue},
        {"SetActiveStreamingGraph", R"({"strFileName": "s"})", Json::objectValue},
        {"GetObjects", "", Json::stringValue},
        {"GetProperties", R"({"strObject": "main/counter"})", Json::stringValue},
        {"GetProperty", R"({"strObject": "main/counter", "strPropertyName": "rate"})",
         Json::stringValue},
        {"SetProperty",
         R"({"strObject": "main/counter", "strPropertyName": "rate", "strPropertyValue": "11"})",
         Json::objectValue},
        {"GetObjectProperties", R"({"nFlags": 0, "strObject": "main/counter"})",
         Json::stringValue},
        {"GetPropertyType", R"({"strObject": "main/counter", "strPropertyName": "rate"})",
         Json::stringValue},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strMethod);
        // A refusal counts as an object as well: LoadGraphFromUrl is refused by the fixed session
        // with the ErrorCode -40, yet the answer has the type objectValue.
        EXPECT_EQ(Answer(sCase.strMethod, sCase.strParams).type(), sCase.eType);
    }
}

TEST_F(RpcSessionObject, ParametersOfAnotherTypeOrMissingAreRefusedByTheProtocol)
{
    // Both kinds of mistake are covered: a parameter left out, and one of the wrong JSON type.
    // Types are not converted in either direction: the number 3 is no file name and the text "0"
    // is no flag value.
    const std::pair<const char*, const char*> aCases[] = {
        {"LoadGraphFromUrl", ""},
        {"LoadGraphFromUrl", R"({"strFileName": 3})"},
        {"GetProperty", R"({"strObject": "main/counter"})"},
        {"SetProperty", R"({"strObject": "a", "strPropertyName": "b", "strPropertyValue": 1})"},
        {"GetObjectProperties", R"({"nFlags": "0", "strObject": "main/counter"})"},
        {"GetObjectProperties", R"({"strObject": "main/counter"})"},
    };
    for (const auto& sCase : aCases)
    {
        SCOPED_TRACE(std::string(sCase.first) + " " + sCase.second);
        // The whole answer is needed, because a refusal by the protocol has an "error" member in
        // place of "result".
        const Json::Value oAnswer = vexo_core_test::Call(*m_pServer, sCase.first, sCase.second);
        EXPECT_FALSE(oAnswer.isMember("result"));
        // -32602 is the JSON-RPC code for invalid parameters. It differs from a refusal by the
        // session, which arrives as a normal result with its own ErrorCode.
        EXPECT_EQ(oAnswer["error"]["code"].asInt(), -32602) << oAnswer.toStyledString();
    }
    // The calls must be turned down before they reach the session; a LoadGraphFromUrl that got
    // through would have left a "SetGraphFile" entry here.
    EXPECT_TRUE(m_pSession->Calls().empty());
}

TEST_F(RpcSessionObject, TheSessionsTextsAreAnsweredAndAFailingGetterGivesEmpty)
{
    AddManager();
    // An empty text stands for a getter that failed. The caller gets no error for it, neither from
    // the protocol nor as a result object.
    const std::pair<const char*, const char*> aCases[] = {
        // The stand-in manager refuses its session file.
        {"GetSessionUrl", ""},
        {"GetSystemUrl", "/s/fixed.vexosystem"},
        // Refused by the session.
        {"GetSystemPropertiesUrl", ""},
        {"GetGraphUrl", "/s/fixed.vexograph"},
        {"GetGraphPropertiesUrl", "/s/fixed.vexoproperties"},
        {"GetSessionName", "fixed"},
        {"GetActiveFilterGraph", "filters"},
        {"GetActiveStreamingGraph", "streams"},
    };
    for (const auto& sCase : aCases)
    {
        SCOPED_TRACE(sCase.first);
        // Compares JSON values, so a failing getter has to answer an empty string; a null value
        // would not be equal to it.
        EXPECT_EQ(Answer(sCase.first), sCase.second);
    }
}

TEST_F(RpcSessionObject, WithoutSessionManagerTheSessionUrlIsEmptyAndAWarningLogged)
{
    // Has to exist before the call, since it collects the entries that the call logs.
    const cLogEntries oLog;
    EXPECT_EQ(Answer("GetSessionUrl"), "");
    // The complete list is compared, so a second entry or another level fails the test as much as
    // a missing warning.
    EXPECT_EQ(oLog.Entries(), (std::vector<std::pair<std::uint8_t, std::string>>{
                                  {20, "Can not find Session Manager"}}));
}

TEST_F(RpcSessionObject, TheSessionsRefusalsArePassedOnUnchanged)
{
    struct tCase
    {
        const char* strMethod;
        const char* strValue;
        const char* strText;
        const char* strCall;
    };
    // The session sets both files in one call, so loading one of them has to pass the current url
    // of the other. With "/n/new.vexograph" the call is "SetGraphFile /n/new.vexograph
    // /s/fixed.vexoproperties"; loading the properties keeps "/s/fixed.vexograph" and replaces the
    // second url.
    const tCase aCases[] = {
        {"LoadGraphFromUrl", "/n/new.vexograph", vexo_core_test::s_strGraphFileRefusal,
         "SetGraphFile /n/new.vexograph /s/fixed.vexoproperties"},
        {"LoadGraphPropertiesFromUrl", "/n/new.vexoproperties",
         vexo_core_test::s_strGraphFileRefusal,
         "SetGraphFile /s/fixed.vexograph /n/new.vexoproperties"},
        {"SetActiveFilterGraph", "Other", vexo_core_test::s_strFilterGraphRefusal,
         "SetActiveFilterGraph Other"},
        {"SetActiveStreamingGraph", "Other", vexo_core_test::s_strStreamingGraphRefusal,
         "SetActiveStreamingGraph Other"},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strMethod);
        // All four methods name their parameter strFileName, also the two that take the name of a
        // graph, so one body fits every case.
        const Json::Value oResult = Answer(
            sCase.strMethod, std::string(R"({"strFileName": ")") + sCase.strValue + "\"}");
        // Code, text and source file are those of the session's own refusal. A server that wrapped
        // the error in a new one would change at least the file.
        EXPECT_EQ(oResult["ErrorCode"].asInt(), -40);
        EXPECT_EQ(oResult["Description"].asString(), sCase.strText);
        EXPECT_EQ(oResult["File"].asString(), "session.cpp");
        // Stops the test if nothing was recorded, because back() on an empty vector is undefined.
        ASSERT_FALSE(m_pSession->Calls().empty());
        // The session outlives the loop and its records grow with each case, so only the last one
        // belongs to the current call.
        EXPECT_EQ(m_pSession->Calls().back(), sCase.strCall);
    }
}

TEST_F(RpcSessionObject, ObjectsAreTheGraphItsObjectsThenTheRuntimesInOrder)
{
    // A runtime object without object information has no name.
    ASSERT_TRUE(m_oRuntime.AddObject(make_object_ptr<cPlainObject>(), "unnamed").IsOk());
    // Added after "svc" from SetUp, so it has to be listed after it.
    ASSERT_TRUE(m_oRuntime.AddObject(make_object_ptr<cConfiguredService>(""), "other").IsOk());
    const std::string strObjects = Answer("GetObjects").asString();
    // Each name ends with a line break, the last one too. The object registered as "unnamed" does
    // not appear at all: the name given to the runtime is not used in place of the one it lacks.
    EXPECT_EQ(strObjects, "main\nmain/counter\nmain/plain\n[svc]\n[other]\n");

    // Seen at once: the set is not kept.
    m_pGraph->RemoveNamedGraphObject("plain");
    // Only the line "main/plain" goes; the others keep their order. A list remembered from the
    // first call would still contain it.
    EXPECT_EQ(Answer("GetObjects").asString(), "main\nmain/counter\n[svc]\n[other]\n");
}

TEST_F(RpcSessionObject, PropertiesAreReadTypedAndSetByPath)
{
    struct tCase
    {
        const char* strMethod;
        const char* strParams;
        const char* strAnswer;
    };
    // Properties are addressed by a path: "limits/max" is the property "max" below "limits", and
    // "limits" itself is listed with an empty value. Reading never reports an error in these
    // cases: an unknown object, an object without configuration and an unknown property are all
    // answered with an empty text.
    const tCase aCases[] = {
        {"GetProperties", R"({"strObject": "main/counter"})", "limits=\nlimits/max=5\nrate=10\n"},
        {"GetProperty", R"({"strObject": "main/counter", "strPropertyName": "rate"})", "10"},
        {"GetProperty", R"({"strObject": "main/counter", "strPropertyName": "limits/max"})",
         "5"},
        {"GetProperty", R"({"strObject": "main/counter", "strPropertyName": "nothing"})", ""},
        {"GetPropertyType", R"({"strObject": "main/counter", "strPropertyName": "rate"})",
         "tInt32"},
        {"GetPropertyType", R"({"strObject": "[svc]", "strPropertyName": "limits/max"})",
         "tInt32"},
        {"GetPropertyType", R"({"strObject": "main/counter", "strPropertyName": "x/y"})", ""},
        // Unknown objects and objects without configuration.
        {"GetProperties", R"({"strObject": "main/none"})", ""},
        {"GetProperty", R"({"strObject": "main/none", "strPropertyName": "rate"})", ""},
        {"GetPropertyType", R"({"strObject": "main/none", "strPropertyName": "rate"})", ""},
        {"GetObjectProperties", R"({"nFlags": 0, "strObject": "main/none"})", ""},
        {"GetProperties", R"({"strObject": "main/plain"})", ""},
        {"GetProperty", R"({"strObject": "main/plain", "strPropertyName": "rate"})", ""},
        {"GetPropertyType", R"({"strObject": "main/plain", "strPropertyName": "rate"})", ""},
        {"GetObjectProperties", R"({"nFlags": 0, "strObject": "main/plain"})", ""},
        // The name must match whole.
        {"GetProperty", R"({"strObject": "counter", "strPropertyName": "rate"})", ""},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(std::string(sCase.strMethod) + " " + sCase.strParams);
        // Values are answered as text whatever their type: the rate 10 comes back as "10", while
        // its type has to be asked for with GetPropertyType.
        EXPECT_EQ(Answer(sCase.strMethod, sCase.strParams), sCase.strAnswer);
    }
}

TEST_F(RpcSessionObject, SetPropertyChangesGraphAndRuntimeObjectsOrNamesItsRefusal)
{
    // SetProperty always takes the value as text, so "42" has to be converted for the integer
    // property "rate".
    EXPECT_TRUE(IsSuccessObject(Answer(
        "SetProperty",
        R"({"strObject": "main/counter", "strPropertyName": "rate", "strPropertyValue": "42"})")));
    // Looks at the object itself and not through GetProperty, which shows that the value has
    // arrived there.
    EXPECT_EQ(m_pCounter->m_nRate, 42);
    // The same for a runtime object and a nested path: "[svc]" selects the object and "limits/max"
    // the property that is kept in m_nMax.
    EXPECT_TRUE(IsSuccessObject(Answer(
        "SetProperty",
        R"({"strObject": "[svc]", "strPropertyName": "limits/max", "strPropertyValue": "9"})")));
    EXPECT_EQ(m_pService->m_nMax, 9);
    // Reading by the same path gives the new value instead of the 5 that it starts with.
    EXPECT_EQ(Answer("GetProperty", R"({"strObject": "[svc]", "strPropertyName": "limits/max"})"),
              "9");

    // Unlike the getters, which answer both cases with an empty text, SetProperty tells an unknown
    // object from one without configuration, by code and by a text that names the object.
    const Json::Value oUnknown = Answer(
        "SetProperty",
        R"({"strObject": "main/none", "strPropertyName": "rate", "strPropertyValue": "1"})");
    EXPECT_EQ(oUnknown["ErrorCode"].asInt(), -20);
    EXPECT_EQ(oUnknown["Description"].asString(), "There is no object with the name 'main/none'");
    // "main/plain" is found in the graph, so the search succeeds and the call fails only at the
    // configuration, with -17 instead of -20.
    const Json::Value oPlain = Answer(
        "SetProperty",
        R"({"strObject": "main/plain", "strPropertyName": "rate", "strPropertyValue": "1"})");
    EXPECT_EQ(oPlain["ErrorCode"].asInt(), -17);
    EXPECT_EQ(oPlain["Description"].asString(),
              "The object 'main/plain' does not offer a configuration interface");
}

TEST_F(RpcSessionObject, ObjectPropertiesAreOneXmlDocumentWhateverTheFlags)
{
    // The answer for the flags 0 serves as the reference for the other two values.
    const std::string strZero =
        Answer("GetObjectProperties", R"({"nFlags": 0, "strObject": "main/counter"})").asString();
    EXPECT_EQ(Answer("GetObjectProperties", R"({"nFlags": 1, "strObject": "main/counter"})"),
              strZero);
    // 99999999999 does not fit into a 32-bit int, whose largest value is 2147483647. The call must
    // still be answered, and with the same document, instead of being refused.
    EXPECT_EQ(Answer("GetObjectProperties",
                     R"({"nFlags": 99999999999, "strObject": "main/counter"})"),
              strZero);
    vexo_util::cDOM oDocument;
    // Parsing comes first, as the root element can be looked at only in a document that was read.
    ASSERT_TRUE(oDocument.FromString(strZero.c_str(), true).IsOk()) << strZero;
    EXPECT_STREQ(oDocument.GetRoot().GetName().GetPtr(), "properties");
    // Only the presence of the property and its type is checked, so the layout of the elements may
    // change without breaking this test.
    EXPECT_NE(strZero.find("rate"), std::string::npos) << strZero;
    EXPECT_NE(strZero.find("tInt32"), std::string::npos) << strZero;
}

/// Records the arguments that the stub hands over.
class cArgumentsServer : public cVEXORemoteSessionServer
{
public:
    using cVEXORemoteSessionServer::cVEXORemoteSessionServer;

    // Joins both arguments into one text, so a single comparison shows which value arrived in
    // which place: the flags 3 and the object "main/x" give "3|main/x".
    std::string GetObjectProperties(int nFlags, const std::string& strObject) override
    {
        return std::to_string(nFlags) + "|" + strObject;
    }
};

// The request deliberately names strObject before nFlags. The stub must pick parameters by name
// and hand them over in the order of the C++ signature.
TEST(RpcSessionObjectStub, ObjectPropertiesTakeTheFlagsFirst)
{
    const object_ptr<cFixedSession> pSession = make_object_ptr<cFixedSession>();
    const object_ptr<cArgumentsServer> pServer =
        make_object_ptr<cArgumentsServer>(*pSession, "session.hollow.remote.vexo");
    EXPECT_EQ(Result(*pServer, "GetObjectProperties", R"({"strObject": "main/x", "nFlags": 3})"),
              "3|main/x");
}

/// The lines of @p strText without the comment lines.
std::string WithoutComments(const std::string& strText)
{
    // Works on whole lines: a line counts as a comment only if "//" is the first thing in it after
    // spaces. A "//" further back in a line, as in a url, stays.
    std::istringstream oLines(strText);
    std::string strLine;
    std::string strKept;
    while (std::getline(oLines, strLine))
    {
        const size_t nStart = strLine.find_first_not_of(' ');
        // The test for npos has to come first, because compare throws out_of_range for a position
        // behind the end. Empty lines and lines of spaces are thereby kept.
        if (nStart != std::string::npos && strLine.compare(nStart, 2, "//") == 0)
        {
            continue;
        }
        // getline removes the line break, so it is put back.
        strKept += strLine + "\n";
    }
    return strKept;
}

TEST(RpcSessionDefinitionTest, TheDefinitionListsTheEighteenMethodsWithTheirComments)
{
    // One expected entry of the definition. The parameters are given by name only; their example
    // values are checked separately for a single method.
    struct tMethod
    {
        const char* strComment;
        const char* strName;
        std::vector<std::string> vecParams;
        Json::Value oReturns;
    };
    // Example of a result object, shared by the methods that answer with a code instead of a text.
    Json::Value oResultObject(Json::objectValue);
    oResultObject["ErrorCode"] = 0;
    oResultObject["Description"] = "no error";
    oResultObject["Line"] = 0;
    oResultObject["File"] = "file";
    oResultObject["Function"] = "foo";
    // The position in this table is the position in the definition, as the loop below compares
    // both by index. The comments are compared letter by letter, so those without a space behind
    // "//" have to stay that way.
    const tMethod aMethods[] = {
        {"// returns the url of the session file", "GetSessionUrl", {}, "url"},
        {"// returns the url of the system file", "GetSystemUrl", {}, "url"},
        {"// returns the url of the system properties file", "GetSystemPropertiesUrl", {}, "url"},
        {"// returns the url of the graph file", "GetGraphUrl", {}, "url"},
        {"// returns the url of the graph properties file", "GetGraphPropertiesUrl", {}, "url"},
        {"// returns the name of the current session", "GetSessionName", {}, "name"},
        {"// load a graph file", "LoadGraphFromUrl", {"strFileName"}, oResultObject},
        {"// load a graph properties file", "LoadGraphPropertiesFromUrl", {"strFileName"},
         oResultObject},
        {"// returns the name of the active filtergraph", "GetActiveFilterGraph", {}, "name"},
        {"// sets the active filtergraph", "SetActiveFilterGraph", {"strFileName"},
         oResultObject},
        {"// returns the name of the active streaming graph", "GetActiveStreamingGraph", {},
         "name"},
        {"//sets the active streaming graph", "SetActiveStreamingGraph", {"strFileName"},
         oResultObject},
        {"// returns the names of all graph objects", "GetObjects", {}, "name1\nname2"},
        {"//lists all available properties", "GetProperties", {"strObject"}, "prop1\nprop2"},
        {"//gets the value of a specific property", "GetProperty",
         {"strObject", "strPropertyName"}, "value"},
        {"//sets a property of a named graph object", "SetProperty",
         {"strObject", "strPropertyName", "strPropertyValue"}, oResultObject},
        {"//lists all available properties", "GetObjectProperties", {"nFlags", "strObject"},
         "<xml/>"},
        {"//gets the type of a specific property", "GetPropertyType",
         {"strObject", "strPropertyName"}, "type"},
    };
    const std::string strText =
        vexo::remote::rpc_stubs::cSessionServerStub::GetInterfaceDefinitionText();
    std::istringstream oLines(strText);
    std::string strLine;
    std::vector<std::string> vecComments;
    while (std::getline(oLines, strLine))
    {
        // Takes comment lines that are indented by exactly four spaces and cuts the indentation,
        // so "    // load a graph file" becomes "// load a graph file".
        if (strLine.compare(0, 6, "    //") == 0)
        {
            vecComments.push_back(strLine.substr(4));
        }
    }
    Json::Value oDefinition;
    // The definition mixes JSON with comment lines; what remains without them has to parse as
    // plain JSON.
    ASSERT_TRUE(vexo_remote_test::parse_json(WithoutComments(strText), oDefinition)) << strText;
    ASSERT_TRUE(oDefinition.isArray());
    // Both sizes must be right before the loop, which reads the entries 0 to 17 of the definition
    // and of the comments.
    ASSERT_EQ(oDefinition.size(), 18u);
    ASSERT_EQ(vecComments.size(), 18u);
    // Index 16 is GetObjectProperties. Its example values show the types that a caller has to
    // send: a number for the flags and a text for the object.
    EXPECT_EQ(oDefinition[16]["params"]["nFlags"], Json::Value(0));
    EXPECT_EQ(oDefinition[16]["params"]["strObject"], Json::Value("name"));
    for (Json::ArrayIndex nIndex = 0; nIndex < 18; ++nIndex)
    {
        const tMethod& sMethod = aMethods[nIndex];
        SCOPED_TRACE(sMethod.strName);
        EXPECT_EQ(vecComments[nIndex], sMethod.strComment);
        EXPECT_EQ(oDefinition[nIndex]["name"], Json::Value(sMethod.strName));
        EXPECT_EQ(oDefinition[nIndex]["returns"], sMethod.oReturns);
        // A method without parameters must not have the member "params" at all, not even an empty
        // one.
        EXPECT_EQ(oDefinition[nIndex].isMember("params"), !sMethod.vecParams.empty());
        std::vector<std::string> vecParams =
            oDefinition[nIndex].isMember("params") ? oDefinition[nIndex]["params"].getMemberNames()
                                                   : std::vector<std::string>();
        std::vector<std::string> vecExpected = sMethod.vecParams;
        // JsonCpp gives the member names in sorted order, so the expected names are sorted too.
        // The order in which the definition writes its parameters is therefore not checked here.
        std::sort(vecExpected.begin(), vecExpected.end());
        EXPECT_EQ(vecParams, vecExpected);
    }
}

} // namespace
