// The JSON-RPC client and the remote-system handle against the loopback
// stand-in: object clients by interface id, finding objects, the system
// and session clients, and what a closed port and unknown names give.
#include <vexoremotesdk/json_rpc_client.h>
#include <vexoremotesdk/remote_clients.h>
#include <vexoremotesdk/remote_system.h>
#include <vexoremotesdk_testing/fake_remote_system.h>
#include <vexoremotesdk_testing/recording_connector.h>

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

/// The handle over the recording wire: "system" answers from @p mapIds
/// (object -> ids), and "GetRPCIIDsForObject" fails when @p bOldServer.
class RemoteSystemHandleTest : public ::testing::Test
{
protected:
    RemoteSystemHandleTest() : m_oWire(test::cRecordingWire::Install()) {}

    void Serve(const std::map<std::string, std::string>& mapIds, bool bOldServer = false)
    {
        m_oWire.Answer(
            [mapIds, bOldServer](const test::tRecordedCall& sCall)
            {
                const std::string strMethod = sCall.oRequest["method"].asString();
                const std::string strObject = sCall.oRequest["params"]["strObject"].asString();
                const auto itIds = mapIds.find(strObject);
                const std::string strIds = itIds == mapIds.end() ? "" : itIds->second;
                if (strMethod == "GetObjects")
                {
                    std::string strNames;
                    for (const auto& oEntry : mapIds)
                    {
                        strNames += (strNames.empty() ? "" : ",") + oEntry.first;
                    }
                    return test::result_answer(strNames);
                }
                if (strMethod == "GetRPCIIDsForObject" && !bOldServer)
                {
                    return test::result_answer(strIds);
                }
                if (strMethod == "GetRPCIIDForObject")
                {
                    return test::result_answer(strIds.substr(0, strIds.find(',')));
                }
                if (strMethod == "GetRunlevel")
                {
                    return test::result_answer(2);
                }
                if (strMethod == "GetProcessID")
                {
                    return test::result_answer("4242");
                }
                return test::error_answer(-32601, "Method not found: " + strMethod);
            });
    }

    test::cRecordingWire& m_oWire;
};

TEST_F(RemoteSystemHandleTest, TheFirstIdThePointerAcceptsWins)
{
    Serve({{"system", "system.ant.remote.vexo,system.giant.remote.vexo"},
           {"session", "session.hollow.remote.vexo"},
           {"recorder_main", "recorder.bat.remote.vexo,recorder.ant.remote.vexo"}});
    ant::cVEXORemoteSystem oRemote("test://host:1");
    EXPECT_EQ(oRemote.Ping(), ERR_NOERROR);
    EXPECT_EQ(oRemote.GetProcessID(), 4242u);

    ant::rpc_object_client_ptr<hollow::ISystem> pSystem;
    ASSERT_EQ(oRemote.GetObjectClient("system", pSystem), ERR_NOERROR);
    pSystem->GetRunlevel();
    EXPECT_EQ(m_oWire.Last().strUrl, "test://host:1/system/system.giant.remote.vexo");
    ant::rpc_object_client_ptr<ant::ISystem> pAnt;
    ASSERT_EQ(oRemote.GetObjectClient("system", pAnt), ERR_NOERROR);
    pAnt->GetRunlevel();
    EXPECT_EQ(m_oWire.Last().strUrl, "test://host:1/system/system.ant.remote.vexo");

    // one id: the object name alone
    ant::rpc_object_client_ptr<hollow::ISession> pSession;
    ASSERT_EQ(oRemote.GetObjectClient("session", pSession), ERR_NOERROR);
    pSession->GetSessionName();
    EXPECT_EQ(m_oWire.Last().strUrl, "test://host:1/session");

    // a recorder lists bat first: an ant pointer is served on the second id
    ant::rpc_object_client_ptr<ant::IRecorder> pRecorder;
    ASSERT_EQ(oRemote.GetObjectClient("recorder_main", pRecorder), ERR_NOERROR);
    pRecorder->GetCurrentState();
    EXPECT_EQ(m_oWire.Last().strUrl, "test://host:1/recorder_main/recorder.ant.remote.vexo");
    ant::rpc_object_client_ptr<bat::IRecorder> pBat;
    ASSERT_EQ(oRemote.GetObjectClient("recorder_main", pBat), ERR_NOERROR);
    pBat->DropHistory();
    EXPECT_EQ(m_oWire.Last().strUrl, "test://host:1/recorder_main/recorder.bat.remote.vexo");

    // no offered id suits
    ant::rpc_object_client_ptr<ant::IPlayer> pPlayer;
    EXPECT_EQ(oRemote.GetObjectClient("session", pPlayer), ERR_INVALID_INTERFACE);
    EXPECT_FALSE(pPlayer);

    EXPECT_EQ(oRemote.FindObjectsByRPCIID("recorder.ant.remote.vexo"),
              std::vector<std::string>{"recorder_main"});
    EXPECT_EQ(oRemote.FindObjectsByRPCIID("player.ant.remote.vexo"), std::vector<std::string>{});
}

TEST_F(RemoteSystemHandleTest, AnOlderServerAnswersTheSingleId)
{
    Serve({{"system", "system.ant.remote.vexo,system.giant.remote.vexo"}}, true);
    ant::cVEXORemoteSystem oRemote("test://host:1");
    ant::rpc_object_client_ptr<ant::ISystem> pAnt;
    ASSERT_EQ(oRemote.GetObjectClient("system", pAnt), ERR_NOERROR);
    pAnt->GetRunlevel();
    EXPECT_EQ(m_oWire.Last().strUrl, "test://host:1/system");
    ant::rpc_object_client_ptr<hollow::ISystem> pSystem;
    EXPECT_EQ(oRemote.GetObjectClient("system", pSystem), ERR_INVALID_INTERFACE);
    EXPECT_EQ(oRemote.FindObjectsByRPCIID("system.ant.remote.vexo"),
              std::vector<std::string>{"system"});
}

TEST_F(RemoteSystemHandleTest, AnUnknownObjectNamesTheHostWithoutItsPassword)
{
    Serve({{"system", "system.ant.remote.vexo"}});
    ant::cVEXORemoteSystem oRemote("test://user:secret@host:1");
    ant::rpc_object_client_ptr<hollow::ISession> pSession = {};
    const tResult oResult = oRemote.GetObjectClient("nothing", pSession);
    EXPECT_EQ(oResult, ERR_INVALID_ARG);
    EXPECT_STREQ(oResult.GetDescription(),
                 "object 'nothing' not found in current host: test://user:***@host:1");
    EXPECT_EQ(oRemote.GetHostURL(), "test://user:secret@host:1");
    const std::vector<std::pair<std::string, std::string>> vecUrls{
        {"http://user:pw@127.0.0.1:8000/system", "http://user:***@127.0.0.1:8000/system"},
        {"http://127.0.0.1:8000", "http://127.0.0.1:8000"},
        {"not a url user:pw@x", "not a url user:***@x"},
        {"plain", "plain"}};
    for (const auto& oCase : vecUrls)
    {
        EXPECT_EQ(ant::printable_url(oCase.first), oCase.second);
    }
}

TEST_F(RemoteSystemHandleTest, FactoryForms)
{
    Serve({});
    struct cKeep : ant::IRPCObjectClientPtr
    {
        tResult Reset(const std::shared_ptr<ant::IRPCObjectClient>& p) override
        {
            m_pClient = p;
            return ERR_NOERROR;
        }
        std::shared_ptr<ant::IRPCObjectClient> m_pClient;
    } oKeep;
    EXPECT_EQ(ant::cJsonRPCClientObjectFactory::CreateClient(oKeep, "system.ant.remote.vexo",
                                                             "not a url"),
              ERR_INVALID_ARG);
    EXPECT_STREQ(ant::cJsonRPCClientObjectFactory::CreateClient(oKeep, "system.ant.remote.vexo",
                                                                "not a url")
                     .GetDescription(),
                 "invalid URL");
    EXPECT_EQ(ant::cJsonRPCClientObjectFactory::CreateClient(
                  oKeep, "samplestreamtrace.ant.remote.vexo", "test://host:1", "x"),
              ERR_NOT_SUPPORTED);
    EXPECT_FALSE(oKeep.m_pClient);
    ASSERT_EQ(ant::cJsonRPCClientObjectFactory::CreateClient(oKeep, "system.ant.remote.vexo",
                                                             "test://host:7/system/x"),
              ERR_NOERROR);
    ASSERT_TRUE(oKeep.m_pClient);
    EXPECT_TRUE(m_oWire.Calls().empty()) << "the factory sends nothing";
    dynamic_cast<ant::ISystem&>(*oKeep.m_pClient).GetRunlevel();
    EXPECT_EQ(m_oWire.Last().strUrl, "test://host:7/system/x");

    const std::vector<std::pair<std::string, std::string>> vecPaths{
        {"http://h:1", "http://h:1/e"},
        {"http://h:1/base", "http://h:1/base/e"},
        {"http://h:1/base?a=1&b=2", "http://h:1/base/e?a=1&b=2"},
        {"http://h:1?a=1", "http://h:1/e?a=1"},
        {"http://u:p@h:1/base", "http://u:p@h:1/base/e"}};
    for (const auto& oCase : vecPaths)
    {
        EXPECT_EQ(ant::url_add_path_element(oCase.first, "e"), oCase.second) << oCase.first;
    }
}

TEST(RemoteSystemLoopbackTest, PlayerAndRecorderThroughTheHandle)
{
    test::cFakeRemoteSystem oFake;
    oFake.SetObject("player", "player.ant.remote.vexo,player.bat.remote.vexo,player.elasto.remote.vexo",
                    [](const std::string& strMethod, const Json::Value& oParams, Json::Value& oResult)
                    {
                        if (strMethod == "GetFirstTime")
                        {
                            oResult = "1000";
                        }
                        else if (strMethod == "GetMarkers")
                        {
                            oResult = "m1,m2";
                        }
                        else if (strMethod == "GetPlaybackSpeed")
                        {
                            oResult = 1.5;
                        }
                        else if (strMethod == "Step")
                        {
                            oResult = test::result_object(oParams["nSteps"].asInt() == 2 ? 0 : -3);
                        }
                        else
                        {
                            return false;
                        }
                        return true;
                    });
    oFake.SetObject("recorder_main", "recorder.bat.remote.vexo,recorder.ant.remote.vexo",
                    [](const std::string& strMethod, const Json::Value& oParams, Json::Value& oResult)
                    {
                        if (strMethod == "GetCurrentFileName")
                        {
                            oResult = "rec.dat";
                        }
                        else if (strMethod == "AddMarker")
                        {
                            oResult = test::result_object(oParams["tmTimeStamp"] == "-1" ? 0 : -3);
                        }
                        else
                        {
                            return false;
                        }
                        return true;
                    });
    ant::cVEXORemoteSystem oRemote(oFake.Url());
    ant::rpc_object_client_ptr<elasto::IPlayer> pPlayer;
    ASSERT_EQ(oRemote.GetObjectClient("player", pPlayer), ERR_NOERROR);
    EXPECT_EQ(pPlayer->GetFirstTime(), 1000);
    EXPECT_STREQ(pPlayer->GetMarkers(), "m1,m2");
    EXPECT_EQ(pPlayer->GetPlaybackSpeed(), 1.5f);
    EXPECT_EQ(pPlayer->Step(2, elasto::IPlayer::tStepDirection::Forward,
                            elasto::IPlayer::tStepItems::Any, true),
              ERR_NOERROR);
    EXPECT_EQ(pPlayer->Play(), ERR_FAILED) << "the fake has no Play";
    ant::rpc_object_client_ptr<ant::IPlayer> pAntPlayer;
    ASSERT_EQ(oRemote.GetObjectClient("player", pAntPlayer), ERR_NOERROR);
    EXPECT_EQ(pAntPlayer->GetFirstTime(), 1000);

    ant::rpc_object_client_ptr<ant::IRecorder> pRecorder;
    ASSERT_EQ(oRemote.GetObjectClient("recorder_main", pRecorder), ERR_NOERROR);
    EXPECT_STREQ(pRecorder->GetCurrentFileName(), "rec.dat");
    ant::rpc_object_client_ptr<bat::IRecorder> pBat;
    ASSERT_EQ(oRemote.GetObjectClient("recorder_main", pBat), ERR_NOERROR);
    EXPECT_EQ(pBat->AddMarker(-1, "m"), ERR_NOERROR);
    EXPECT_EQ(oRemote.FindObjectsByRPCIID("player.elasto.remote.vexo"),
              std::vector<std::string>{"player"});
    EXPECT_EQ(oFake.Calls("AddMarker"), 1);
}

} // namespace
} // namespace remote
} // namespace vexo
