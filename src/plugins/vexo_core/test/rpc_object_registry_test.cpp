// The core's RPC object registry service: "system" in its five interface
// versions, "filesystem" and "logging" from construction, reachable over
// HTTP at their plain names and at each interface id.
#include <vexocore/rpc_object_registry.h>

#include <vexoremotesdk/rpc_object_server_intf.h>

#include <vexobase/vexo_string.h>

#include <vexo_dava/object_list.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <httplib.h>
#include <json/json.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{

using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_enum;
using vexo::dava::ant::object_ptr;
using vexo::remote::ant::IRPCObjectServer;
using vexo::services::ant::cRPCObjectRegistry;

// Runs a getter that writes through the string interface and returns the text it wrote. The
// adapter holds the address of strText and lives until the call is over. An error is reported as a
// test failure but doesn't stop the test, and the text is returned as it stands.
std::string text_of(const std::function<tResult(vexo::base::ant::IString&&)>& fnGet)
{
    std::string strText;
    EXPECT_EQ(fnGet(vexo::base::ant::vexo_string<std::string>(&strText)), ERR_NOERROR);
    return strText;
}

TEST(RpcObjectRegistry, OffersSystemInItsFiveVersionsUnderOneName)
{
    // Nothing is registered by the test: what the registry offers here it has from its
    // construction.
    const object_ptr<cRPCObjectRegistry> pRegistry = make_object_ptr<cRPCObjectRegistry>();
    object_enum<IRPCObjectServer> oServers;
    ASSERT_EQ(pRegistry->GetRPCObjectInterfaces("system", oServers), ERR_NOERROR);
    std::vector<std::string> vecIIDs;
    for (const auto& pServer : oServers)
    {
        // o_strIID has a name and is therefore an lvalue inside the lambda, so it must be moved
        // again to reach a parameter that takes an rvalue.
        vecIIDs.push_back(text_of([&](vexo::base::ant::IString&& o_strIID)
                                  { return pServer->GetRPCIID(std::move(o_strIID)); }));
        EXPECT_EQ(text_of([&](vexo::base::ant::IString&& o_strName)
                          { return pServer->GetRPCName(std::move(o_strName)); }),
                  "system");
    }
    // Compares the order as well as the ids, since the first entry is the one checked against the
    // server list below.
    EXPECT_EQ(vecIIDs,
              (std::vector<std::string>{"system.ant.remote.vexo", "system.bat.remote.vexo",
                                        "system.catwo.remote.vexo", "system.devil.remote.vexo",
                                        "system.giant.remote.vexo"}));
    object_enum<IRPCObjectServer> oFirsts;
    // This list has one server for each name, whereas the call above gives all interfaces of a
    // single name.
    ASSERT_EQ(pRegistry->GetRPCObjectServers(oFirsts), ERR_NOERROR);
    std::vector<std::string> vecNames;
    for (const auto& pServer : oFirsts)
    {
        vecNames.push_back(text_of([&](vexo::base::ant::IString&& o_strName)
                                   { return pServer->GetRPCName(std::move(o_strName)); }));
        if (vecNames.back() == "system")
        {
            // Compares addresses: the server listed for "system" must be the very object that
            // comes first among its interfaces.
            EXPECT_EQ(pServer.Get(), oServers.begin()->Get());
        }
    }
    // "system" appears once in spite of its five versions, and the names come in alphabetical
    // order.
    EXPECT_EQ(vecNames, (std::vector<std::string>{"filesystem", "logging", "system"}));
}

TEST(RpcObjectRegistry, OffersFileSystemInItsOneVersion)
{
    const object_ptr<cRPCObjectRegistry> pRegistry = make_object_ptr<cRPCObjectRegistry>();
    object_enum<IRPCObjectServer> oServers;
    ASSERT_EQ(pRegistry->GetRPCObjectInterfaces("filesystem", oServers), ERR_NOERROR);
    // Stops the test on an empty list, because begin() is dereferenced next.
    ASSERT_EQ(oServers.GetSize(), 1u);
    EXPECT_EQ(text_of([&](vexo::base::ant::IString&& o_strIID)
                      { return oServers.begin()->Get()->GetRPCIID(std::move(o_strIID)); }),
              "filesystem.devil.remote.vexo");
}

TEST(RpcObjectRegistry, OffersLoggingInOneVersion)
{
    const object_ptr<cRPCObjectRegistry> pRegistry = make_object_ptr<cRPCObjectRegistry>();
    object_enum<IRPCObjectServer> oServers;
    ASSERT_EQ(pRegistry->GetRPCObjectInterfaces("logging", oServers), ERR_NOERROR);
    ASSERT_EQ(oServers.GetSize(), 1u);
    // Refers to the element inside oServers, so the list has to outlive it.
    const object_ptr<IRPCObjectServer>& pLogging = *oServers.begin();
    EXPECT_EQ(text_of([&](vexo::base::ant::IString&& o_strIID)
                      { return pLogging->GetRPCIID(std::move(o_strIID)); }),
              "logging.ant.remote.vexo");
    EXPECT_EQ(text_of([&](vexo::base::ant::IString&& o_strName)
                      { return pLogging->GetRPCName(std::move(o_strName)); }),
              "logging");
}

TEST(RpcObjectRegistry, SystemAnswersAtItsNameAndAtEachInterfaceId)
{
    const object_ptr<cRPCObjectRegistry> pRegistry = make_object_ptr<cRPCObjectRegistry>();
    // Without a URL, and with one that can't be parsed, listening is refused. Neither failure may
    // keep the valid call after them from succeeding.
    EXPECT_EQ(pRegistry->StartListening(), ERR_INVALID_FUNCTION);
    EXPECT_EQ(pRegistry->StartListening("not a url").GetErrorCode().value, 4);
    // Port 0 lets the system choose a free port, so parallel test runs don't collide. The client
    // has to ask the registry which one it became.
    ASSERT_EQ(pRegistry->StartListening("http://127.0.0.1:0"), ERR_NOERROR);
    httplib::Client oClient("127.0.0.1", pRegistry->GetListeningPort());
    oClient.set_read_timeout(30, 0);
    // The server runs inside the test process, so the right answer is known: it must equal
    // getpid().
    const std::string strRequest = R"({"jsonrpc": "2.0", "id": 1, "method": "GetProcessID"})";
    for (const char* strPath :
         {"/system", "/system/system.ant.remote.vexo", "/system/system.bat.remote.vexo",
          "/system/system.giant.remote.vexo"})
    {
        const auto oResponse = oClient.Post(strPath, strRequest, "application/json");
        // The result is false when no answer came at all, for instance without a connection. It
        // has to be checked before the status and body are read.
        ASSERT_TRUE(oResponse) << strPath;
        EXPECT_EQ(oResponse->status, 200) << strPath;
        Json::Value oAnswer;
        ASSERT_TRUE(Json::Reader().parse(oResponse->body, oAnswer)) << oResponse->body;
        // asString also turns a numeric result into text, so the comparison doesn't depend on how
        // the id is encoded.
        EXPECT_EQ(oAnswer["result"].asString(), std::to_string(::getpid())) << strPath;
    }
    // Has the form of the other interface ids but is not among the five. The request must end in
    // 404 and not fall back to the object at the plain name.
    const auto oUnknown =
        oClient.Post("/system/system.iron.remote.vexo", strRequest, "application/json");
    ASSERT_TRUE(oUnknown);
    EXPECT_EQ(oUnknown->status, 404);
    EXPECT_EQ(pRegistry->StopListening(), ERR_NOERROR);
}

} // namespace
