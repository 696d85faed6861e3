// What one client or user can make the server spend: a table of attacks,
// each a bounded loop against a server of its own, after which the
// process's memory has grown by a bounded amount, a valid request is still
// answered and the server stops within a bounded wait.
#include <rpc/http/rpc_server.h>

#include "echo_object.h"
#include "other_user_client.h"
#include "socket_client.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <future>
#include <string>
#include <vector>

namespace
{

using namespace rpc_test;
using rpc::http::detail::cRPCServer;

/// The process's resident memory in bytes, from /proc/self/status.
std::size_t resident_bytes()
{
    std::ifstream oStatus("/proc/self/status");
    std::string strLine;
    while (std::getline(oStatus, strLine))
    {
        if (strLine.compare(0, 6, "VmRSS:") == 0)
        {
            return std::stoull(strLine.substr(6)) * 1024;
        }
    }
    return 0;
}

std::string status_line(const std::string& strAnswer)
{
    return strAnswer.substr(0, strAnswer.find('\r'));
}

std::string batch_of_zeros(std::size_t nBytes)
{
    std::string strBatch = "[0";
    while (strBatch.size() + 2 < nBytes)
    {
        strBatch += ",0";
    }
    return strBatch + "]";
}

struct tSettings
{
    std::chrono::milliseconds oHeadTimeout{5000};
    std::chrono::milliseconds oRequestTimeout{10000};
    std::size_t nBodyMemoryLimit = cRPCServer::s_nDefaultBodyMemoryLimit;
};

struct tAttack
{
    const char* strName;
    tSettings sSettings;
    /// Runs the attack against the port; what it leaves open it closes.
    std::function<void(uint16_t)> fnRun;
};

TEST(RpcServerLimits, AttacksCostBoundedMemoryAndTheServerStillAnswersAndStops)
{
    constexpr std::size_t s_nMemoryBound = 512u * 1024 * 1024;
    const std::string strRefused = "HTTP/1.0 403 Forbidden";
    const std::string strBusy = "HTTP/1.0 503 Service Unavailable";
    const tAttack aAttacks[] = {
        {"batches of a million zeros",
         {},
         [](uint16_t nPort)
         {
             const std::string strRequest = post("/system", batch_of_zeros(1024 * 1024));
             for (int nRound = 0; nRound < 4; ++nRound)
             {
                 const std::string strAnswer = send_and_read(nPort, strRequest);
                 EXPECT_EQ(status_line(strAnswer), "HTTP/1.0 200 OK");
                 EXPECT_NE(strAnswer.find("-32600"), std::string::npos);
                 EXPECT_LT(strAnswer.size(), 1000u);
             }
         }},
        {"slow heads, a valid request while they stay",
         {std::chrono::milliseconds(1000), std::chrono::minutes(5)},
         [](uint16_t nPort)
         {
             std::vector<int> vecSlow;
             for (int nClient = 0; nClient < 200; ++nClient)
             {
                 const int nSocket = connect_to(nPort, static_cast<uint8_t>(1 + nClient % 8));
                 ASSERT_GE(nSocket, 0);
                 send_all(nSocket, "P");
                 vecSlow.push_back(nSocket);
             }
             EXPECT_EQ(send_and_read(nPort, post("/system", echo_call("during")), 100),
                       ok(echo_answer("during")));
             for (const int nSocket : vecSlow)
             {
                 ::close(nSocket);
             }
         }},
        {"connections of one address beyond its share",
         {std::chrono::minutes(5), std::chrono::minutes(5)},
         [strBusy](uint16_t nPort)
         {
             std::vector<int> vecIdle;
             for (std::size_t nClient = 0; nClient < cRPCServer::s_nMaxConnectionsPerPeer;
                  ++nClient)
             {
                 vecIdle.push_back(connect_to(nPort, 1));
                 ASSERT_GE(vecIdle.back(), 0);
             }
             for (int nClient = 0; nClient < 24; ++nClient)
             {
                 EXPECT_EQ(status_line(send_and_read(nPort, "", 1)), strBusy);
             }
             EXPECT_EQ(send_and_read(nPort, post("/system", echo_call("beside")), 2),
                       ok(echo_answer("beside")));
             for (const int nSocket : vecIdle)
             {
                 ::close(nSocket);
             }
         }},
        {"bodies beyond the memory of bodies in flight",
         {std::chrono::minutes(5), std::chrono::minutes(5), 1024 * 1024},
         [strBusy](uint16_t nPort)
         {
             const std::string strHead = "POST /system HTTP/1.1\r\nContent-Length: 400000\r\n";
             const std::string strContinue = "HTTP/1.1 100 Continue\r\n\r\n";
             std::vector<int> vecHolding;
             for (uint8_t nHost = 1; nHost <= 2; ++nHost)
             {
                 vecHolding.push_back(connect_to(nPort, nHost));
                 ASSERT_GE(vecHolding.back(), 0);
                 send_all(vecHolding.back(), strHead + "Expect: 100-continue\r\n\r\n");
                 // The interim answer comes once the body's share is taken.
                 std::string strInterim(strContinue.size(), '\0');
                 pollfd sWait{vecHolding.back(), POLLIN, 0};
                 ASSERT_EQ(::poll(&sWait, 1, 60000), 1);
                 ASSERT_EQ(
                     ::recv(vecHolding.back(), &strInterim[0], strInterim.size(), MSG_WAITALL),
                     static_cast<ssize_t>(strInterim.size()));
                 ASSERT_EQ(strInterim, strContinue);
                 send_all(vecHolding.back(), "[0,");
             }
             // The third does not fit.
             EXPECT_EQ(status_line(send_and_read(nPort, strHead + "\r\n", 3)), strBusy);
             EXPECT_EQ(send_and_read(nPort, post("/system", echo_call("small")), 4),
                       ok(echo_answer("small")));
             for (const int nSocket : vecHolding)
             {
                 ::close(nSocket);
             }
         }},
        {"another local user",
         {},
         [strRefused](uint16_t nPort)
         {
             for (int nRound = 0; nRound < 8; ++nRound)
             {
                 const tOtherUserRun sRun = send_as_nobody(nPort, post("/system", echo_call("x")));
                 if (!sRun.bDropped || ::geteuid() == s_nNobody)
                 {
                     std::printf("skipped: this process cannot act as another user\n");
                     return;
                 }
                 EXPECT_EQ(status_line(sRun.strAnswer), strRefused);
             }
         }},
    };
    for (const tAttack& sAttack : aAttacks)
    {
        SCOPED_TRACE(sAttack.strName);
        cEchoObject oEcho;
        cRPCServer oServer("application/json");
        ASSERT_TRUE(ku_util::result::isOk(oServer.RegisterRPCObject("system", &oEcho)));
        oServer.SetHeadTimeout(sAttack.sSettings.oHeadTimeout);
        oServer.SetRequestTimeout(sAttack.sSettings.oRequestTimeout);
        oServer.SetBodyMemoryLimit(sAttack.sSettings.nBodyMemoryLimit);
        ASSERT_TRUE(ku_util::result::isOk(oServer.StartListening("http://127.0.0.1:0")));
        const uint16_t nPort = oServer.GetListeningPort();
        const std::size_t nBefore = resident_bytes();

        sAttack.fnRun(nPort);

        const std::size_t nAfter = resident_bytes();
        EXPECT_LT(nAfter, nBefore + s_nMemoryBound)
            << nBefore << " bytes before, " << nAfter << " after";
        EXPECT_EQ(send_and_read(nPort, post("/system", echo_call("after"))),
                  ok(echo_answer("after")));
        auto oStop = std::async(std::launch::async, [&oServer] { oServer.StopListening(); });
        EXPECT_EQ(oStop.wait_for(s_oPatience), std::future_status::ready);
    }
}

} // namespace
