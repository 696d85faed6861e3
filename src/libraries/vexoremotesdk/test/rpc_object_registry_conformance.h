// What the callers of an RPC object server registry over one RPC server
// see, through the registry's interfaces and the server's paths. A test
// program runs it over a registry with a harness type offering
//
//     vexo::services::lucky::IRPCObjectServerRegistry& Registry();
//     std::string ListenURL() const;   // a URL the server listens on
//     std::string InvalidURL() const;  // one it refuses as invalid (code 4)
//     /// false when the call is not answered (the path names no object, or
//     /// the object failed: status 404 over HTTP).
//     bool Post(const std::string& strPath, const std::string& strRequest,
//               std::string& o_strAnswer);
//     /// The server table's key of a path, as its messages name it.
//     static std::string Key(const std::string& strPath);
//
// whose registry starts without objects, and instantiates it once:
//
//     INSTANTIATE_TYPED_TEST_SUITE_P(MyServer, RpcObjectRegistryConformance,
//                                    ::testing::Types<cMyHarness>);
//
// Paths are table names: "echo", "echo/echo.ant.remote.vexo".
#ifndef VEXOREMOTESDK_TEST_RPC_OBJECT_REGISTRY_CONFORMANCE_H
#define VEXOREMOTESDK_TEST_RPC_OBJECT_REGISTRY_CONFORMANCE_H

#include "echo_server.h"

#include <vexoremotesdk_testing/json_text.h>

#include <vexosystemsdk/rpc_object_server_registry_intf.h>

#include <vexobase/vexo_string.h>

#include <vexo_dava/object_list.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <json/json.h>

#include <atomic>
#include <string>
#include <vector>

namespace vexo_remote_test
{

template <typename Harness>
class RpcObjectRegistryConformance : public ::testing::Test
{
protected:
    typedef vexo::remote::ant::IRPCObjectServer IRPCObjectServer;
    typedef vexo::dava::ant::object_ptr<IRPCObjectServer> tServer;
    typedef vexo::dava::ant::object_enum<IRPCObjectServer> tServers;

    vexo::services::lucky::IRPCObjectServerRegistry& Registry() { return m_oHarness.Registry(); }

    void Listen()
    {
        ASSERT_EQ(Registry().StartListening(m_oHarness.ListenURL().c_str()), ERR_NOERROR);
    }

    static tServer Version(const std::string& strVersion, std::atomic<int>* pLive = nullptr)
    {
        return vexo::dava::ant::make_object_ptr<cVersionedEchoServer>(
            "echo." + strVersion + ".remote.vexo", pLive);
    }

    /// What "Echo" with "hi" answers under @p strPath; "(none)" without an answer.
    std::string Reach(const std::string& strPath)
    {
        std::string strAnswer;
        if (!m_oHarness.Post(strPath, echo_request("hi"), strAnswer))
        {
            return "(none)";
        }
        Json::Value oAnswer;
        EXPECT_TRUE(parse_json(strAnswer, oAnswer)) << strAnswer;
        return oAnswer["result"].asString();
    }

    std::vector<IRPCObjectServer*> Interfaces(const char* strName, tResult& o_oResult)
    {
        tServers oServers;
        o_oResult = Registry().GetRPCObjectInterfaces(strName, oServers);
        return Pointers(oServers);
    }

    std::vector<IRPCObjectServer*> FirstServers()
    {
        tServers oServers;
        EXPECT_EQ(Registry().GetRPCObjectServers(oServers), ERR_NOERROR);
        return Pointers(oServers);
    }

    static std::vector<IRPCObjectServer*> Pointers(tServers oServers)
    {
        std::vector<IRPCObjectServer*> vecPointers;
        for (const tServer& pServer : oServers)
        {
            vecPointers.push_back(pServer.Get());
        }
        return vecPointers;
    }

    static std::string RpcName(const tServer& pServer)
    {
        std::string strName;
        pServer->GetRPCName(vexo::base::ant::vexo_string<std::string>(&strName));
        return strName;
    }

    static bool Contains(const tResult& oResult, const std::string& strPart)
    {
        return std::string(oResult.GetDescription()).find(strPart) != std::string::npos;
    }

    /// Live test objects; declared first, so that it outlives the registry.
    std::atomic<int> m_nLive{0};
    Harness m_oHarness;
};

TYPED_TEST_SUITE_P(RpcObjectRegistryConformance);

TYPED_TEST_P(RpcObjectRegistryConformance, GivesItsProtocol)
{
    std::string strProtocol;
    EXPECT_EQ(this->Registry().GetProtocol(vexo::base::ant::vexo_string<std::string>(&strProtocol)),
              ERR_NOERROR);
    EXPECT_EQ(strProtocol, "json");
}

TYPED_TEST_P(RpcObjectRegistryConformance, ListensOnlyOnAValidURL)
{
    EXPECT_EQ(this->Registry().StartListening(), ERR_INVALID_FUNCTION);
    const tResult oInvalid = this->Registry().StartListening(this->m_oHarness.InvalidURL().c_str());
    EXPECT_EQ(oInvalid.GetErrorCode().value, 4) << oInvalid.GetDescription();
    EXPECT_EQ(this->Registry().StartListening(this->m_oHarness.ListenURL().c_str()), ERR_NOERROR);
    EXPECT_EQ(this->Registry().StopListening(), ERR_NOERROR);
}

TYPED_TEST_P(RpcObjectRegistryConformance, ReachesEveryVersionByItsIdAndTheFirstByTheName)
{
    this->Listen();
    typename TestFixture::tServers oVersions{this->Version("ant"), this->Version("bat"),
                                             this->Version("catwo")};
    ASSERT_EQ(this->Registry().RegisterRPCObject("echo", oVersions), ERR_NOERROR);

    tResult oResult;
    EXPECT_EQ(this->Interfaces("echo", oResult), TestFixture::Pointers(oVersions));
    EXPECT_EQ(oResult, ERR_NOERROR);
    for (const typename TestFixture::tServer& pServer : oVersions)
    {
        EXPECT_EQ(TestFixture::RpcName(pServer), "echo");
    }

    struct tCase
    {
        const char* strPath;
        const char* strAnswer;
    };
    const tCase aCases[] = {
        {"echo", "echo.ant.remote.vexo hi"},
        {"echo/echo.ant.remote.vexo", "echo.ant.remote.vexo hi"},
        {"echo/echo.bat.remote.vexo", "echo.bat.remote.vexo hi"},
        {"echo/echo.catwo.remote.vexo", "echo.catwo.remote.vexo hi"},
        {"echo/echo.devil.remote.vexo", "(none)"},
        {"echo/", "(none)"},
        {"Echo", "(none)"},
        {"ech", "(none)"},
        {"echo.ant.remote.vexo", "(none)"},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strPath);
        EXPECT_EQ(this->Reach(sCase.strPath), sCase.strAnswer);
    }
}

TYPED_TEST_P(RpcObjectRegistryConformance, GivesTheFirstServerOfEveryNameInNameOrder)
{
    EXPECT_TRUE(this->FirstServers().empty());
    const typename TestFixture::tServer pZeta = this->Version("ant");
    const typename TestFixture::tServer pAlphaAnt = this->Version("ant");
    const typename TestFixture::tServer pAlphaBat = this->Version("bat");
    const typename TestFixture::tServer pMid = this->Version("bat");
    ASSERT_EQ(this->Registry().RegisterRPCObjectServer("zeta", pZeta), ERR_NOERROR);
    ASSERT_EQ(this->Registry().RegisterRPCObject(
                  "alpha", typename TestFixture::tServers{pAlphaAnt, pAlphaBat}),
              ERR_NOERROR);
    ASSERT_EQ(this->Registry().RegisterRPCObjectServer("mid", pMid), ERR_NOERROR);
    EXPECT_EQ(this->FirstServers(), (std::vector<vexo::remote::ant::IRPCObjectServer*>{
                                        pAlphaAnt.Get(), pMid.Get(), pZeta.Get()}));
}

TYPED_TEST_P(RpcObjectRegistryConformance, ObjectsComeAndGoWhileListening)
{
    this->Listen();
    ASSERT_EQ(
        this->Registry().RegisterRPCObjectServer("session", this->Version("ant", &this->m_nLive)),
        ERR_NOERROR);
    ASSERT_EQ(
        this->Registry().RegisterRPCObjectServer("other", this->Version("bat", &this->m_nLive)),
        ERR_NOERROR);
    EXPECT_EQ(this->m_nLive, 2) << "the registry holds its objects";
    EXPECT_EQ(this->Reach("session"), "echo.ant.remote.vexo hi");
    EXPECT_EQ(this->Reach("session/echo.ant.remote.vexo"), "echo.ant.remote.vexo hi");

    ASSERT_EQ(this->Registry().UnregisterRPCObjectServer("session"), ERR_NOERROR);
    EXPECT_EQ(this->m_nLive, 1) << "an unregistered object is released";
    EXPECT_EQ(this->Reach("session"), "(none)");
    EXPECT_EQ(this->Reach("session/echo.ant.remote.vexo"), "(none)");
    EXPECT_EQ(this->Reach("other"), "echo.bat.remote.vexo hi");
    tResult oResult;
    EXPECT_TRUE(this->Interfaces("session", oResult).empty());
    EXPECT_EQ(oResult, ERR_NOT_FOUND);
    EXPECT_STREQ(oResult.GetDescription(), "There is no rpc object with name 'session'");
    EXPECT_EQ(this->FirstServers().size(), 1u);

    // The name is free again.
    ASSERT_EQ(
        this->Registry().RegisterRPCObjectServer("session", this->Version("catwo", &this->m_nLive)),
        ERR_NOERROR);
    EXPECT_EQ(this->Reach("session"), "echo.catwo.remote.vexo hi");
    EXPECT_EQ(this->Reach("session/echo.catwo.remote.vexo"), "echo.catwo.remote.vexo hi");
}

TYPED_TEST_P(RpcObjectRegistryConformance, UnregisteringAnUnknownNameFailsWithTheTablesNotFound)
{
    const tResult oResult = this->Registry().UnregisterRPCObjectServer("never");
    EXPECT_EQ(oResult.GetErrorCode().value, 2);
    EXPECT_TRUE(TestFixture::Contains(oResult, "RPC-Registry: Object '" + TypeParam::Key("never") +
                                                   "' not found."))
        << oResult.GetDescription();
    EXPECT_STRNE(oResult.GetFile(), "");
    EXPECT_STRNE(oResult.GetFunction(), "");
    tResult oInterfaces;
    this->Interfaces("never", oInterfaces);
    EXPECT_EQ(oInterfaces, ERR_NOT_FOUND);
    EXPECT_STREQ(oInterfaces.GetDescription(), "There is no rpc object with name 'never'");
}

TYPED_TEST_P(RpcObjectRegistryConformance, ASecondRegistrationKeepsTheFirst)
{
    this->Listen();
    const typename TestFixture::tServer pFirst = this->Version("ant");
    ASSERT_EQ(this->Registry().RegisterRPCObjectServer("echo", pFirst), ERR_NOERROR);

    // The same version fails at its key; another one at the plain name,
    // after its key was taken.
    const typename TestFixture::tServer pSame = this->Version("ant");
    const tResult oSame = this->Registry().RegisterRPCObjectServer("echo", pSame);
    EXPECT_EQ(oSame.GetErrorCode().value, 1);
    EXPECT_TRUE(TestFixture::Contains(oSame, "RPC-Registry: Object '" +
                                                 TypeParam::Key("echo/echo.ant.remote.vexo") +
                                                 "' already registered."))
        << oSame.GetDescription();
    EXPECT_EQ(TestFixture::RpcName(pSame), "echo");
    tResult oResult;
    EXPECT_EQ(this->Interfaces("echo", oResult),
              (std::vector<vexo::remote::ant::IRPCObjectServer*>{pFirst.Get()}));

    const typename TestFixture::tServer pOther = this->Version("bat");
    const tResult oOther = this->Registry().RegisterRPCObjectServer("echo", pOther);
    EXPECT_EQ(oOther.GetErrorCode().value, 1);
    EXPECT_TRUE(TestFixture::Contains(oOther, "RPC-Registry: Object '" + TypeParam::Key("echo") +
                                                  "' already registered."))
        << oOther.GetDescription();
    EXPECT_EQ(this->Interfaces("echo", oResult),
              (std::vector<vexo::remote::ant::IRPCObjectServer*>{pFirst.Get(), pOther.Get()}));
    EXPECT_EQ(this->Reach("echo"), "echo.ant.remote.vexo hi");
    EXPECT_EQ(this->Reach("echo/echo.ant.remote.vexo"), "echo.ant.remote.vexo hi");
    EXPECT_EQ(this->Reach("echo/echo.bat.remote.vexo"), "echo.bat.remote.vexo hi");

    // One unregistration takes both.
    ASSERT_EQ(this->Registry().UnregisterRPCObjectServer("echo"), ERR_NOERROR);
    EXPECT_EQ(this->Reach("echo/echo.ant.remote.vexo"), "(none)");
    EXPECT_EQ(this->Reach("echo/echo.bat.remote.vexo"), "(none)");
    EXPECT_TRUE(this->FirstServers().empty());
}

TYPED_TEST_P(RpcObjectRegistryConformance, RefusesMissingNamesAndServers)
{
    const typename TestFixture::tServer pServer = this->Version("ant");
    const typename TestFixture::tServers oServers{pServer};
    typename TestFixture::tServers oOut;
    struct tCase
    {
        const char* strName;
        tResult oResult;
        tResult oExpected;
    };
    const tCase aCases[] = {
        {"no name, one server", this->Registry().RegisterRPCObjectServer(nullptr, pServer),
         ERR_POINTER},
        {"empty name, one server", this->Registry().RegisterRPCObjectServer("", pServer),
         ERR_INVALID_ARG},
        {"no server",
         this->Registry().RegisterRPCObjectServer("echo", typename TestFixture::tServer()),
         ERR_POINTER},
        {"no name, versions", this->Registry().RegisterRPCObject(nullptr, oServers), ERR_POINTER},
        {"empty name, versions", this->Registry().RegisterRPCObject("", oServers), ERR_INVALID_ARG},
        {"no name to unregister", this->Registry().UnregisterRPCObjectServer(nullptr), ERR_POINTER},
        {"no name to list", this->Registry().GetRPCObjectInterfaces(nullptr, oOut), ERR_POINTER},
        {"no URL", this->Registry().StartListening(nullptr), ERR_POINTER},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strName);
        EXPECT_EQ(sCase.oResult.GetErrorCode().value, sCase.oExpected.GetErrorCode().value);
        EXPECT_STRNE(sCase.oResult.GetDescription(), "");
    }
    EXPECT_TRUE(this->FirstServers().empty());
    EXPECT_EQ(TestFixture::RpcName(pServer), "");
    EXPECT_EQ(this->Reach(""), "(none)");
}

TYPED_TEST_P(RpcObjectRegistryConformance, PassesProtocolErrorsAsAnswers)
{
    this->Listen();
    ASSERT_EQ(this->Registry().RegisterRPCObjectServer("echo", this->Version("ant")), ERR_NOERROR);
    struct tCase
    {
        const char* strName;
        const char* strRequest;
        int nErrorCode;
    };
    const tCase aCases[] = {
        {"no JSON", "{\"jsonrpc\": ", -32700},
        {"no method", R"({"jsonrpc": "2.0", "id": 1})", -32600},
        {"unknown method", R"({"jsonrpc": "2.0", "id": 1, "method": "Shout"})", -32601},
        {"missing parameter", R"({"jsonrpc": "2.0", "id": 1, "method": "Echo", "params": {}})",
         -32602},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strName);
        std::string strAnswer;
        ASSERT_TRUE(this->m_oHarness.Post("echo", sCase.strRequest, strAnswer));
        Json::Value oAnswer;
        ASSERT_TRUE(parse_json(strAnswer, oAnswer)) << strAnswer;
        EXPECT_EQ(oAnswer["error"]["code"].asInt(), sCase.nErrorCode) << strAnswer;
    }
    // A method that throws out of the protocol gets no answer.
    std::string strAnswer;
    EXPECT_FALSE(this->m_oHarness.Post("echo/echo.ant.remote.vexo",
                                       R"({"jsonrpc": "2.0", "id": 1, "method": "Fail"})",
                                       strAnswer));
}

REGISTER_TYPED_TEST_SUITE_P(RpcObjectRegistryConformance, GivesItsProtocol, ListensOnlyOnAValidURL,
                            ReachesEveryVersionByItsIdAndTheFirstByTheName,
                            GivesTheFirstServerOfEveryNameInNameOrder,
                            ObjectsComeAndGoWhileListening,
                            UnregisteringAnUnknownNameFailsWithTheTablesNotFound,
                            ASecondRegistrationKeepsTheFirst, RefusesMissingNamesAndServers,
                            PassesProtocolErrorsAsAnswers);

} // namespace vexo_remote_test

#endif // VEXOREMOTESDK_TEST_RPC_OBJECT_REGISTRY_CONFORMANCE_H
