// The JSON-RPC client and the remote-system handle against the loopback
// stand-in: object clients by interface id, finding objects, the system
// and session clients, and what a closed port and unknown names give.
#include <vexoremotesdk/json_rpc_client.h>
#include <vexoremotesdk/remote_system.h>
#include <vexoremotesdk_testing/fake_remote_system.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vexo
{
namespace remote
{
namespace
{

/// A port where nothing listens: one the fake had, after it stopped.
std::string ClosedUrl()
{
    test::cFakeRemoteSystem oGone;
    return oGone.Url();
}

TEST(RemoteSystemTest, ClientsOfSystemAndSessionByTheirIds)
{
    test::cFakeRemoteSystem oFake;
    oFake.SetSessionName("demo");
    oFake.SetRunlevel(3);
    ant::cVEXORemoteSystem oRemote(oFake.Url());
    EXPECT_EQ(oRemote.GetHostURL(), oFake.Url());
    EXPECT_EQ(oRemote.Ping(), ERR_NOERROR);

    // "system" lists the ant id first: the hollow pointer refuses that client
    ant::rpc_object_client_ptr<hollow::ISystem> pSystem;
    ASSERT_EQ(oRemote.GetObjectClient("system", pSystem), ERR_NOERROR);
    ASSERT_TRUE(pSystem);
    EXPECT_EQ(pSystem->GetRunlevel(), 3);
    EXPECT_EQ(pSystem->Shutdown(), ERR_NOERROR);
    EXPECT_EQ(pSystem->GetRunlevel(), 0);

    ant::rpc_object_client_ptr<hollow::ISession> pSession;
    ASSERT_EQ(oRemote.GetObjectClient("session", pSession), ERR_NOERROR);
    EXPECT_STREQ(pSession->GetSessionName(), "demo");

    EXPECT_EQ(oRemote.FindObjectsByRPCIID("system.giant.remote.vexo"),
              std::vector<std::string>{"system"});
    EXPECT_EQ(oRemote.FindObjectsByRPCIID("nothing.remote.vexo"), std::vector<std::string>{});

    // a session pointer takes no system client
    EXPECT_EQ(oRemote.GetObjectClient("system", pSession), ERR_INVALID_INTERFACE);
    EXPECT_FALSE(pSession);
    const tResult oUnknown = oRemote.GetObjectClient("recorder", pSession);
    EXPECT_EQ(oUnknown, ERR_INVALID_ARG);
    EXPECT_EQ(std::string(oUnknown.GetDescription()),
              "object 'recorder' not found in current host: " + oFake.Url());
    EXPECT_EQ(ant::cJsonRPCClientObjectFactory::CreateClient(pSession, "samplestreamtrace.ant.remote.vexo", oFake.Url(),
                                "samplestreamtrace"),
              ERR_NOT_SUPPORTED);
}

TEST(RemoteSystemTest, ClosedPortAndProtocolFailures)
{
    const std::string strClosed = ClosedUrl();
    ant::cVEXORemoteSystem oRemote(strClosed);
    const tResult oPing = oRemote.Ping();
    EXPECT_EQ(oPing, ERR_NOT_CONNECTED);
    EXPECT_STREQ(oPing.GetDescription(), "VEXO unreachable");
    ant::rpc_object_client_ptr<hollow::ISystem> pSystem;
    EXPECT_EQ(oRemote.GetObjectClient("system", pSystem), ERR_INVALID_ARG);
    EXPECT_EQ(oRemote.FindObjectsByRPCIID("system.giant.remote.vexo"), std::vector<std::string>{});
    // a client made for a closed port answers its failure values
    ASSERT_EQ(ant::cJsonRPCClientObjectFactory::CreateClient(pSystem, "system.giant.remote.vexo", strClosed, "system"),
              ERR_NOERROR);
    EXPECT_EQ(pSystem->GetRunlevel(), -1);
    EXPECT_EQ(pSystem->Shutdown(), ERR_FAILED);

    struct tCase
    {
        std::string strUrl;
        std::string strMethod;
        std::string strMessage;
    };
    test::cFakeRemoteSystem oFake;
    const std::vector<tCase> vecCases{
        {strClosed + "/system", "GetRunlevel",
         "error while performing call, invalid response received"},
        {oFake.Url() + "/nowhere", "GetRunlevel", "http error while performing call: 404"},
        {oFake.Url() + "/system", "Unknown", "Method not found: Unknown"}};
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strUrl);
        hollow::cVEXOClientConnector oConnector(sCase.strUrl);
        cJsonRpcClient oClient(oConnector);
        try
        {
            oClient.CallMethod(sCase.strMethod, Json::Value());
            ADD_FAILURE() << "no exception";
        }
        catch (const cJsonRpcException& oError)
        {
            EXPECT_EQ(std::string(oError.what()), sCase.strMessage);
        }
    }
}

} // namespace
} // namespace remote
} // namespace vexo
