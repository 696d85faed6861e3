// Who may use the server from this machine: its own user, and others only
// when the listening URL admits them.
#include <rpc/http/rpc_server.h>

#include "echo_object.h"
#include "other_user_client.h"
#include "socket_client.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>

namespace
{

using namespace rpc_test;
using rpc::http::detail::cRPCServer;

TEST(RpcServerPeerUser, AnotherLocalUserIsRefusedUnlessTheURLAdmitsIt)
{
    struct tCase
    {
        const char* strName;
        const char* strQuery;
        bool bAsNobody;
        std::string strAnswer;
    };
    const std::string strServed = ok(echo_answer("hi"));
    const std::string strRefused =
        "HTTP/1.0 403 Forbidden\r\nConnection: close\r\nContent-Type: application/json\r\n";
    const tCase aCases[] = {
        {"own user", "", false, strServed},
        {"own user, others admitted", "?allow_uid=65534", false, strServed},
        {"another user", "", true, strRefused},
        {"another user, someone else admitted", "?allow_uid=12345", true, strRefused},
        {"another user admitted", "?allow_uid=12345&allow_uid=65534", true, strServed},
        {"anyone admitted", "?allow_uid=any", true, strServed},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strName);
        cEchoObject oEcho;
        cRPCServer oServer("application/json");
        ASSERT_TRUE(ku_util::result::isOk(oServer.RegisterRPCObject("system", &oEcho)));
        const ku_util::result::Result oStarted =
            oServer.StartListening(std::string("http://127.0.0.1:0") + sCase.strQuery);
        ASSERT_TRUE(ku_util::result::isOk(oStarted)) << oStarted.getDescription();
        const std::string strRequest = post("/system", echo_call("hi"));
        std::string strAnswer;
        if (sCase.bAsNobody)
        {
            if (::geteuid() == s_nNobody)
            {
                std::printf("skipped \"%s\": the test runs as nobody\n", sCase.strName);
                continue;
            }
            const tOtherUserRun sRun = send_as_nobody(oServer.GetListeningPort(), strRequest);
            if (!sRun.bDropped)
            {
                std::printf("skipped \"%s\": this process cannot become nobody\n", sCase.strName);
                continue;
            }
            strAnswer = sRun.strAnswer;
        }
        else
        {
            strAnswer = send_and_read(oServer.GetListeningPort(), strRequest);
        }
        EXPECT_EQ(strAnswer.substr(0, sCase.strAnswer.size()), sCase.strAnswer);
        if (sCase.strAnswer == strRefused)
        {
            EXPECT_NE(strAnswer.find("user 65534 is not admitted"), std::string::npos) << strAnswer;
            EXPECT_EQ(oEcho.m_nCalls, 0);
        }
    }
}

TEST(RpcServerPeerUser, AnAdmittedUserThatIsNoNumberIsAnInvalidURL)
{
    for (const char* strQuery : {"?allow_uid=nobody", "?allow_uid=", "?allow_uid=99999999999"})
    {
        SCOPED_TRACE(strQuery);
        cRPCServer oServer("application/json");
        const ku_util::result::Result oStarted =
            oServer.StartListening(std::string("http://127.0.0.1:0") + strQuery);
        EXPECT_EQ(oStarted.getErrorCode(), 4);
        EXPECT_EQ(oServer.GetListeningPort(), 0);
    }
}

} // namespace
