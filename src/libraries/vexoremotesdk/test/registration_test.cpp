// rpc_register_object_server (one server, and the interface versions of one
// object together) and rpc_unregister_object_server against the registry
// found in the runtime (the stand-in and the registry itself), and without
// one.
#include "echo_server.h"
#include "fake_rpc_server.h"

#include "support/fake_runtime.h"

#include <vexoremotesdk/json_rpc_object_registry.h>
#include <vexoremotesdk/rpc_object_server_registration.h>
#include <vexoremotesdk_testing/test_rpc_object_registry.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vexo_remote_test
{
namespace
{

using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::remote::ant::IRPCObjectServer;
using vexo::remote::ant::rpc_register_object_server;
using vexo::remote::ant::rpc_unregister_object_server;

// strText must not be null, since a std::string is built from it.
bool contains(const char* strText, const char* strPart)
{
    return std::string(strText).find(strPart) != std::string::npos;
}

/// The echo object as another interface version.
class cEchoServerVersion : public cEchoServer
{
public:
    explicit cEchoServerVersion(std::string strIID) : m_strIID(std::move(strIID)) {}

    // Only the interface id differs from cEchoServer. The registry puts it behind the name, so an
    // object made with "echo.bat.remote.vexo" and registered as "echo" gets the key
    // "echo/echo.bat.remote.vexo".
    tResult GetRPCIID(vexo::base::ant::IString&& o_strIID) const override
    {
        return o_strIID.Set(m_strIID.c_str());
    }

private:
    std::string m_strIID;
};

// Reads back the name that registration gave to the server. The result of GetRPCName isn't
// checked; if nothing was written, the empty string makes the caller's comparison fail.
std::string RpcName(const object_ptr<cEchoServer>& pServer)
{
    std::string strName;
    pServer->GetRPCName(vexo::base::ant::vexo_string<std::string>(&strName));
    return strName;
}

TEST(RpcObjectServerRegistration, WithoutRuntimeNothingIsRegistered)
{
    // _runtime is shared by the whole process. It is put back before the checks, so that neither
    // they nor later tests run without the previous runtime.
    vexo::dava::ant::IRuntime* const pPrevious = _runtime;
    _runtime = nullptr;
    const object_ptr<IRPCObjectServer> pServer = make_object_ptr<cEchoServer>();
    const tResult oRegister = rpc_register_object_server("echo", pServer);
    const tResult oUnregister = rpc_unregister_object_server("echo");
    _runtime = pPrevious;
    EXPECT_EQ(oRegister, ERR_NOT_INITIALIZED);
    // The whole text is compared, because this error comes from the function itself and has
    // nothing annotated to it.
    EXPECT_STREQ(oRegister.GetDescription(),
                 "No runtime to find the RPC object server registry in");
    EXPECT_EQ(oUnregister, ERR_NOT_INITIALIZED);
    _runtime = nullptr;
    const vexo::dava::ant::object_enum<IRPCObjectServer> oServers{pServer};
    const tResult oVersions = vexo::remote::catwo::rpc_register_object_server("echo", oServers);
    _runtime = pPrevious;
    EXPECT_EQ(oVersions, ERR_NOT_INITIALIZED);
    EXPECT_STREQ(oVersions.GetDescription(),
                 "No runtime to find the RPC object server registry in");
}

TEST(RpcObjectServerRegistration, WithoutRegistryTheLookUpErrorIsAnnotated)
{
    // Enough for the functions to get past the check for a runtime. No registry is added to it, so
    // the look-up is the step that fails.
    vexo_streaming_test::cFakeRuntime oRuntime;
    const object_ptr<IRPCObjectServer> pServer = make_object_ptr<cEchoServer>();
    const vexo::dava::ant::object_enum<IRPCObjectServer> oServers{pServer};
    // The three calls are made, from left to right, before the first check runs. They cover the
    // single server, the unregistration and the set of versions, which must report the missing
    // registry alike.
    for (const tResult& oResult :
         {rpc_register_object_server("echo", pServer), rpc_unregister_object_server("echo"),
          vexo::remote::catwo::rpc_register_object_server("echo", oServers)})
    {
        EXPECT_TRUE(oResult.IsFailed());
        EXPECT_TRUE(
            contains(oResult.GetDescription(), "No object with the requested interface found"))
            << oResult.GetDescription();
        // The line break belongs to the check: the note is appended on a line of its own, and the
        // look-up's error stays in front of it.
        EXPECT_TRUE(contains(oResult.GetDescription(), "\nNo RPC object server registry"))
            << oResult.GetDescription();
    }
}

TEST(RpcObjectServerRegistration, TheRegistryReceivesTheServerAndItsName)
{
    vexo_streaming_test::cFakeRuntime oRuntime;
    const auto pRegistry = make_object_ptr<cTestRPCObjectRegistry>();
    // The functions take no registry as an argument and find it through the runtime, so it has to
    // be added before the first of them is called.
    ASSERT_EQ(oRuntime.AddObject(pRegistry, "rpc_object_server_registry.system.vexo"), ERR_NOERROR);
    const object_ptr<cEchoServer> pServer = make_object_ptr<cEchoServer>();

    ASSERT_EQ(rpc_register_object_server("echo", object_ptr<IRPCObjectServer>(pServer)),
              ERR_NOERROR);
    // One registration gives two paths, the plain name and the name with the interface id.
    EXPECT_EQ(pRegistry->Paths(), (std::vector<std::string>{"echo", "echo/echo.ant.remote.vexo"}));
    std::string strName;
    pServer->GetRPCName(vexo::base::ant::vexo_string<std::string>(&strName));
    EXPECT_EQ(strName, "echo");
    std::string strAnswer;
    // Calls by the longer path, to show that it leads to the object: the "y" sent as strText comes
    // back as the result.
    ASSERT_EQ(pRegistry->Call(
                  "echo/echo.ant.remote.vexo",
                  R"({"jsonrpc": "2.0", "id": 1, "method": "Echo", "params": {"strText": "y"}})",
                  strAnswer),
              ERR_NOERROR);
    EXPECT_NE(strAnswer.find(R"("result":"y")"), std::string::npos) << strAnswer;

    // The registry's refusals come back annotated.
    const tResult oTwice =
        rpc_register_object_server("echo", object_ptr<IRPCObjectServer>(pServer));
    // The annotation adds to the description but leaves the registry's error code as it was, so
    // callers can still tell the errors apart.
    EXPECT_EQ(oTwice, ERR_RESOURCE_IN_USE);
    EXPECT_TRUE(contains(oTwice.GetDescription(), "name taken")) << oTwice.GetDescription();

    // The plain name is enough to remove both paths. Doing it again is an error and not a silent
    // success.
    EXPECT_EQ(rpc_unregister_object_server("echo"), ERR_NOERROR);
    EXPECT_TRUE(pRegistry->Paths().empty());
    const tResult oGone = rpc_unregister_object_server("echo");
    EXPECT_EQ(oGone, ERR_NOT_FOUND);
    EXPECT_TRUE(contains(oGone.GetDescription(), "not registered")) << oGone.GetDescription();
}

TEST(RpcObjectServerRegistration, InterfaceVersionsAreRegisteredTogether)
{
    vexo_streaming_test::cFakeRuntime oRuntime;
    const auto pRegistry = make_object_ptr<cTestRPCObjectRegistry>();
    ASSERT_EQ(oRuntime.AddObject(pRegistry, "rpc_object_server_registry.system.vexo"), ERR_NOERROR);
    const object_ptr<cEchoServer> pAnt = make_object_ptr<cEchoServer>();
    // Held as a cEchoServer, but the virtual GetRPCIID still answers with the bat id. Without a
    // different id the two objects would claim the same path.
    const object_ptr<cEchoServer> pBat =
        make_object_ptr<cEchoServerVersion>("echo.bat.remote.vexo");
    const vexo::dava::ant::object_enum<IRPCObjectServer> oServers{
        object_ptr<IRPCObjectServer>(pAnt), object_ptr<IRPCObjectServer>(pBat)};

    ASSERT_EQ(vexo::remote::catwo::rpc_register_object_server("echo", oServers), ERR_NOERROR);
    EXPECT_EQ(pRegistry->Paths(), (std::vector<std::string>{"echo", "echo/echo.ant.remote.vexo",
                                                            "echo/echo.bat.remote.vexo"}));
    // The plain name leads to the first object of the list, so the order in oServers decides which
    // version answers to "echo".
    EXPECT_EQ(pRegistry->Find("echo").Get(), static_cast<IRPCObjectServer*>(pAnt.Get()));
    EXPECT_EQ(pRegistry->Find("echo/echo.bat.remote.vexo").Get(),
              static_cast<IRPCObjectServer*>(pBat.Get()));
    EXPECT_EQ(RpcName(pAnt), "echo");
    // Both versions carry the plain name, not the longer path they are registered under.
    EXPECT_EQ(RpcName(pBat), "echo");

    // Refusals come back annotated; one unregistration removes every version.
    const tResult oTwice = vexo::remote::catwo::rpc_register_object_server("echo", oServers);
    EXPECT_EQ(oTwice, ERR_RESOURCE_IN_USE);
    EXPECT_TRUE(contains(oTwice.GetDescription(), "name taken")) << oTwice.GetDescription();
    EXPECT_STREQ(oTwice.GetFunction(), "rpc_register_object_server");
    EXPECT_EQ(rpc_unregister_object_server("echo"), ERR_NOERROR);
    EXPECT_TRUE(pRegistry->Paths().empty());
    // The two versions went to the registry in a single call, hence one "register echo". The
    // refused second attempt left no event.
    EXPECT_EQ(pRegistry->Events(), (std::vector<std::string>{"register echo", "unregister echo"}));
}

TEST(RpcObjectServerRegistration, TheFunctionsDriveTheRegistryOverItsServers)
{
    // Declared first and so destroyed last: the registry knows it only by address.
    cFakeRPCServer oServer;
    vexo_streaming_test::cFakeRuntime oRuntime;
    const auto pRegistry = make_object_ptr<vexo::remote::ant::cJsonRPCObjectRegistry>();
    ASSERT_EQ(pRegistry->AddRPCServer(&oServer), ERR_NOERROR);
    ASSERT_EQ(oRuntime.AddObject(pRegistry, "rpc_object_server_registry.system.vexo"), ERR_NOERROR);

    const object_ptr<cEchoServer> pAnt = make_object_ptr<cEchoServer>();
    const object_ptr<cEchoServer> pBat =
        make_object_ptr<cEchoServerVersion>("echo.bat.remote.vexo");
    const object_ptr<cEchoServer> pCatwo =
        make_object_ptr<cEchoServerVersion>("echo.catwo.remote.vexo");
    const vexo::dava::ant::object_enum<IRPCObjectServer> oVersions{
        object_ptr<IRPCObjectServer>(pAnt), object_ptr<IRPCObjectServer>(pBat),
        object_ptr<IRPCObjectServer>(pCatwo)};
    ASSERT_EQ(vexo::remote::catwo::rpc_register_object_server("echo", oVersions), ERR_NOERROR);
    // Makes a new object at each call, so the second registration of "clock" below is refused for
    // its name and not because the same object comes twice.
    const auto fnClock = []
    {
        return object_ptr<IRPCObjectServer>(
            make_object_ptr<cEchoServerVersion>("clock.ant.remote.vexo"));
    };
    ASSERT_EQ(rpc_register_object_server("clock", fnClock()), ERR_NOERROR);
    // Sorted by name. "clock" comes first although it was registered last.
    EXPECT_EQ(oServer.Names(),
              (std::vector<std::string>{"clock", "clock/clock.ant.remote.vexo", "echo",
                                        "echo/echo.ant.remote.vexo", "echo/echo.bat.remote.vexo",
                                        "echo/echo.catwo.remote.vexo"}));
    vexo::dava::ant::object_enum<IRPCObjectServer> oRegistered;
    ASSERT_EQ(pRegistry->GetRPCObjectInterfaces("echo", oRegistered), ERR_NOERROR);
    std::vector<IRPCObjectServer*> vecRegistered;
    for (const auto& pServer : oRegistered)
    {
        vecRegistered.push_back(pServer.Get());
    }
    // The registry returns the versions in the order they were passed in, which is also what makes
    // ant the one behind the plain name.
    EXPECT_EQ(vecRegistered,
              (std::vector<IRPCObjectServer*>{pAnt.Get(), pBat.Get(), pCatwo.Get()}));
    for (const object_ptr<cEchoServer>& pServer : {pAnt, pBat, pCatwo})
    {
        EXPECT_EQ(RpcName(pServer), "echo");
    }

    // The registry's failures come back annotated by the functions.
    const tResult oTwice = rpc_register_object_server("clock", fnClock());
    EXPECT_EQ(oTwice.GetErrorCode().value, 1);
    EXPECT_TRUE(contains(oTwice.GetDescription(),
                         "RPC-Registry: Object 'clock/clock.ant.remote.vexo' already registered."))
        << oTwice.GetDescription();
    // The outermost position is that of the free function, not that of the registry's method which
    // failed.
    EXPECT_STREQ(oTwice.GetFunction(), "rpc_register_object_server");

    ASSERT_EQ(rpc_unregister_object_server("echo"), ERR_NOERROR);
    // Only the names under "echo" go. The other object keeps both of its own.
    EXPECT_EQ(oServer.Names(), (std::vector<std::string>{"clock", "clock/clock.ant.remote.vexo"}));
    const tResult oGone = rpc_unregister_object_server("echo");
    EXPECT_EQ(oGone.GetErrorCode().value, 2);
    EXPECT_TRUE(contains(oGone.GetDescription(), "RPC-Registry: Object 'echo' not found."))
        << oGone.GetDescription();
    EXPECT_STREQ(oGone.GetFunction(), "rpc_unregister_object_server");
}

} // namespace
} // namespace vexo_remote_test
