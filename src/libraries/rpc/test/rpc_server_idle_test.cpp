// The default request time of the RPC server, waited out for real: an
// unfinished request gets 400 after 10 s, not before.
#include <rpc/http/rpc_server.h>

#include "socket_client.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace
{

TEST(RpcServerIdle, UnfinishedRequestGets400AfterTenSeconds)
{
    rpc::http::detail::cRPCServer oServer("application/json");
    ASSERT_TRUE(ku_util::result::isOk(oServer.StartListening("http://127.0.0.1:0")));
    const auto oStart = std::chrono::steady_clock::now();
    const int nSocket = rpc_test::connect_to(oServer.GetListeningPort());
    ASSERT_GE(nSocket, 0);
    ASSERT_TRUE(rpc_test::send_all(nSocket, "POST /system HTTP/1.1\r\n"));
    const std::string strAnswer = rpc_test::read_all(nSocket);
    const auto oTook = std::chrono::steady_clock::now() - oStart;
    ::close(nSocket);
    EXPECT_EQ(strAnswer.substr(0, 26), "HTTP/1.0 400 Bad Request\r\n");
    EXPECT_NE(strAnswer.find("the request was not complete in time"), std::string::npos);
    EXPECT_GE(oTook, std::chrono::seconds(10));
}

} // namespace
