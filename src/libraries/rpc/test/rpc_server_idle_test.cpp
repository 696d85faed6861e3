// The default times of the RPC server, waited out for real: an unfinished
// head gets 400 after 5 s, an unfinished body after 10 s, not before.
#include <rpc/http/rpc_server.h>

#include "socket_client.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace
{

TEST(RpcServerIdle, UnfinishedRequestsGet400AfterTheirTimes)
{
    struct tCase
    {
        const char* strName;
        const char* strSent;
        std::chrono::seconds oTime;
    };
    const tCase aCases[] = {
        {"unfinished head", "POST /system HTTP/1.1\r\n", std::chrono::seconds(5)},
        {"unfinished body", "POST /system HTTP/1.1\r\nContent-Length: 10\r\n\r\n{",
         std::chrono::seconds(10)},
    };
    rpc::http::detail::cRPCServer oServer("application/json");
    ASSERT_TRUE(ku_util::result::isOk(oServer.StartListening("http://127.0.0.1:0")));
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strName);
        const auto oStart = std::chrono::steady_clock::now();
        const int nSocket = rpc_test::connect_to(oServer.GetListeningPort());
        ASSERT_GE(nSocket, 0);
        ASSERT_TRUE(rpc_test::send_all(nSocket, sCase.strSent));
        const std::string strAnswer = rpc_test::read_all(nSocket);
        const auto oTook = std::chrono::steady_clock::now() - oStart;
        ::close(nSocket);
        EXPECT_EQ(strAnswer.substr(0, 26), "HTTP/1.0 400 Bad Request\r\n");
        EXPECT_NE(strAnswer.find("the request was not complete in time"), std::string::npos);
        EXPECT_GE(oTook, sCase.oTime);
    }
}

} // namespace
