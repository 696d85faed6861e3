// The connector of one running system against the loopback stand-in: before
// Connect, with and without the check, run levels, a second Connect, remote
// calls with their parameters, object replies and text answers.
#include "remote_test_support.h"

#include <vexoremotesdk_testing/fake_remote_system.h>

namespace vexo
{
namespace model
{
namespace remote
{
namespace test
{
namespace
{

typedef vexo::remote::test::cFakeRemoteSystem cFake;

std::string ClosedUrl()
{
    cFake oGone;
    return oGone.Url();
}

/// The result @p fnCall throws; success when it throws none.
tResult Thrown(const std::function<void()>& fnCall)
{
    try
    {
        // Only a thrown tResult is caught; any other exception type passes through and fails the
        // test.
        fnCall();
    }
    catch (const tResult& oResult)
    {
        return oResult;
    }
    // Looks the same as a thrown success result. A test that must know whether something was
    // thrown needs its own flag, as RemoteCalls has.
    return ERR_NOERROR;
}

TEST(ModelRemoteConnectorTest, BeforeConnect)
{
    cModelRemoteConnector oConnector;
    EXPECT_FALSE(oConnector.IsConnected());
    EXPECT_FALSE(oConnector.GetRemoteSystem());
    // Called outside Thrown on purpose of the check: without a connection it has to return
    // quietly, as an exception here would fail the test.
    oConnector.ShutdownLauncher();
    // One row per call, with the error code and the exact text expected. GetRemoteSession differs
    // from the others: it reports -20 for a missing object, not -35 for a missing connection.
    struct tCase
    {
        const char* strWhat;
        std::function<void()> fnCall;
        tInt32 nCode;
        const char* strText;
    };
    const std::vector<tCase> vecCases{
        {"GetRemoteSessionName", [&]() { oConnector.GetRemoteSessionName(); }, -35,
         "We are not connected to a vexo launcher"},
        {"GetRemoteRunlevel", [&]() { oConnector.GetRemoteRunlevel(); }, -35,
         "We are not connected to a vexo launcher"},
        {"GetRemoteUrl", [&]() { oConnector.GetRemoteUrl(); }, -35,
         "We are not connected to a vexo launcher"},
        {"CreateRemoteCall", [&]() { oConnector.CreateRemoteCall("session", "X"); }, -35,
         "We are not connected to a vexo launcher"},
        {"GetRemoteSession", [&]() { oConnector.GetRemoteSession(); }, -20,
         "Remote object vexo::remote::hollow::ISession not found"}};
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strWhat);
        const tResult oResult = Thrown(sCase.fnCall);
        EXPECT_EQ(oResult.GetErrorCode().value, sCase.nCode);
        EXPECT_STREQ(oResult.GetDescription(), sCase.strText);
    }
}

// Without the check, Connect accepts a URL nobody answers and the trouble shows only in
// IsConnected. With the check, the same URL makes Connect throw.
TEST(ModelRemoteConnectorTest, ConnectWithAndWithoutTheCheck)
{
    const std::string strClosed = ClosedUrl();
    cModelRemoteConnector oUnchecked;
    EXPECT_EQ(Thrown([&]() { oUnchecked.Connect(strClosed, false); }), ERR_NOERROR);
    EXPECT_EQ(oUnchecked.GetRemoteUrl(), strClosed);
    EXPECT_FALSE(oUnchecked.IsConnected());

    // One connector goes through all the checked attempts, so the last one also shows that failed
    // attempts do not stand in the way of a later success.
    cModelRemoteConnector oChecked;
    const tResult oNothing = Thrown([&]() { oChecked.Connect(strClosed, true); });
    EXPECT_EQ(oNothing, ERR_NOT_FOUND);
    EXPECT_EQ(std::string(oNothing.GetDescription()),
              "Could not find remote vexo::remote::hollow::ISession in remote " + strClosed);
    // a password in the URL shows as "***"
    const std::string strWithPassword = "http://user:secret@" + strClosed.substr(7);
    const tResult oHidden = Thrown([&]() { oChecked.Connect(strWithPassword, true); });
    EXPECT_EQ(std::string(oHidden.GetDescription()),
              "Could not find remote vexo::remote::hollow::ISession in remote http://user:***@" +
                  strClosed.substr(7));

    cFake oFake;
    // Here the system does answer, but with an empty session name. The code is again
    // ERR_NOT_FOUND; only the text tells this case from an unreachable system.
    oFake.SetSessionName("");
    const tResult oEmpty = Thrown([&]() { oChecked.Connect(oFake.Url(), true); });
    EXPECT_EQ(oEmpty, ERR_NOT_FOUND);
    EXPECT_EQ(std::string(oEmpty.GetDescription()), "Could not get session from remote " + oFake.Url());
    oFake.SetSessionName("demo");
    EXPECT_EQ(Thrown([&]() { oChecked.Connect(oFake.Url(), true); }), ERR_NOERROR);
    EXPECT_EQ(oChecked.GetRemoteSessionName(), "demo");
}

TEST(ModelRemoteConnectorTest, RunLevelsAndASecondConnect)
{
    cFake oFirst;
    cFake oSecond;
    oFirst.SetSessionName("first");
    oSecond.SetSessionName("second");
    cModelRemoteConnector oConnector;
    oConnector.Connect(oFirst.Url(), false);
    // Level 0 counts as not connected, 1 and above as connected. GetRemoteRunlevel still answers
    // at level 0, so the URL stays in use and each call sees the current level.
    for (const int nLevel : {0, 1, 5})
    {
        SCOPED_TRACE(nLevel);
        oFirst.SetRunlevel(nLevel);
        EXPECT_EQ(oConnector.IsConnected(), nLevel >= 1);
        EXPECT_EQ(oConnector.GetRemoteRunlevel(), nLevel);
    }
    // Asking the first system before the switch matters: a client kept from this call would answer
    // "first" again after the second Connect.
    EXPECT_EQ(oConnector.GetRemoteSessionName(), "first");
    // the clients of the first URL do not answer for the second
    oConnector.Connect(oSecond.Url(), false);
    EXPECT_EQ(oConnector.GetRemoteSessionName(), "second");
    oSecond.SetRunlevel(2);
    EXPECT_EQ(oConnector.GetRemoteRunlevel(), 2);
    oConnector.ShutdownLauncher();
    EXPECT_EQ(oSecond.Calls("Shutdown"), 1);
    EXPECT_FALSE(oConnector.IsConnected());
    // The shutdown went to the second system alone, which shows that the second Connect replaced
    // the first target.
    EXPECT_EQ(oFirst.Calls("Shutdown"), 0);
}

TEST(ModelRemoteConnectorTest, RemoteCalls)
{
    cFake oFake;
    cModelRemoteConnector oConnector;
    oConnector.Connect(oFake.Url(), false);
    const auto pEcho = oConnector.CreateRemoteCall("session", "Echo");
    // Add can be chained, and a name given twice keeps the later value: four calls leave three
    // parameters, with "a" as "later".
    pEcho->Add("a", "text").Add("b", 2).Add("c", 0.5).Add("a", "later");
    EXPECT_EQ(pEcho->Call().asString(), R"({"a":"later","b":2,"c":0.5})");

    // a string answer comes back as it is; an object is thrown, also success
    oFake.SetTraceAnswer(Json::Value("[{\"name\":\"x\"}]"));
    EXPECT_EQ(oConnector.CreateRemoteCall("samplestreamtrace", "GetJson")->Call().asString(),
              "[{\"name\":\"x\"}]");
    const auto pReply = oConnector.CreateRemoteCall("system", "Reply");
    // Thrown gives ERR_NOERROR both for a thrown success and for no throw, so this line only rules
    // out a failure.
    EXPECT_EQ(Thrown([&]() { pReply->Call(); }), ERR_NOERROR);
    // The same call object is used again with one parameter more; the reply then carries -38,
    // which arrives as ERR_FAILED.
    pReply->Add("nCode", -38);
    // Set only in the handler, to prove that the failure came as an exception and not as a return
    // value.
    bool bThrown = false;
    try
    {
        pReply->Call();
    }
    catch (const tResult& oResult)
    {
        bThrown = true;
        EXPECT_EQ(oResult, ERR_FAILED);
    }
    EXPECT_TRUE(bThrown);

    // An object name the system does not serve ends in an HTTP 404, which the connector passes on
    // as ERR_FAILED with the status in the text.
    const tResult oFailed =
        Thrown([&]() { oConnector.CreateRemoteCall("nowhere", "GetJson")->Call(); });
    EXPECT_EQ(oFailed, ERR_FAILED);
    EXPECT_STREQ(oFailed.GetDescription(),
                 "remote call failed: http error while performing call: 404");
}

} // namespace
} // namespace test
} // namespace remote
} // namespace model
} // namespace vexo
