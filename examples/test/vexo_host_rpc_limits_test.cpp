// The example host with remote control on a free port of 127.0.0.1 under
// attack: a table of bounded loops (batches of a million zeros, calls of
// "filesystem" on a pipe, a client of another user, slow heads), after each
// of which the host's peak memory (/proc/<pid>/status) is bounded, a valid
// call is answered, and SIGTERM ends the host within a bounded wait.
#include "other_user_client.h"
#include "rpc_host.h"
#include "socket_client.h"
#include "test_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace
{

using namespace std::chrono_literals;
using namespace rpc_test;
using host_test::call;
using host_test::cHost;

std::string status_line(const std::string& strAnswer)
{
    return strAnswer.substr(0, strAnswer.find('\r'));
}

struct tAttack
{
    const char* strName;
    std::function<void(uint16_t, const vexo_test::cTestFolder&)> fnRun;
};

TEST(VexoHostRpcLimits, AfterEachAttackTheHostAnswersAndStopsOnSigterm)
{
    constexpr std::size_t s_nPeakBound = 1536u * 1024 * 1024;
    const tAttack aAttacks[] = {
        {"batches of a million zeros",
         [](uint16_t nPort, const vexo_test::cTestFolder&)
         {
             std::string strBatch = "[0";
             while (strBatch.size() < 1024 * 1024)
             {
                 strBatch += ",0";
             }
             strBatch += "]";
             for (int nRound = 0; nRound < 4; ++nRound)
             {
                 const std::string strAnswer = send_and_read(nPort, post("/system", strBatch));
                 EXPECT_NE(strAnswer.find("-32600"), std::string::npos) << strAnswer.substr(0, 300);
                 EXPECT_LT(strAnswer.size(), 1000u);
             }
         }},
        {"filesystem calls on a pipe",
         [](uint16_t nPort, const vexo_test::cTestFolder& oDir)
         {
             const std::string strPipe = oDir.Join("pipe");
             ASSERT_EQ(::mkfifo(strPipe.c_str(), 0600), 0);
             const std::string strName = "\"" + strPipe + "\"";
             const std::string aCalls[] = {
                 call("GetDatFileDescription", "{\"strDatFileName\": " + strName + "}"),
                 call("SetDatFileDescription",
                      "{\"strDatFileName\": " + strName + ", \"strDescription\": \"d\"}"),
                 call("Copy", "{\"strSourcePath\": " + strName + ", \"strDestinationPath\": \"" +
                                  oDir.Join("copy") + "\"}"),
                 call("WriteFile", "{\"strFileName\": " + strName + ", \"strContent\": \"x\"}"),
                 call("ReadFile", "{\"strFileName\": " + strName + "}"),
             };
             // More than the server has threads.
             for (int nRound = 0; nRound < 16; ++nRound)
             {
                 for (const std::string& strCall : aCalls)
                 {
                     EXPECT_EQ(status_line(send_and_read(nPort, post("/filesystem", strCall))),
                               "HTTP/1.0 200 OK");
                 }
             }
         }},
        {"another local user",
         [](uint16_t nPort, const vexo_test::cTestFolder&)
         {
             for (int nRound = 0; nRound < 8; ++nRound)
             {
                 const tOtherUserRun sRun = send_as_nobody(
                     nPort,
                     post("/filesystem", call("ReadFile", "{\"strFileName\": \"/etc/shadow\"}")));
                 if (!sRun.bDropped || ::geteuid() == s_nNobody)
                 {
                     std::printf("skipped: this process cannot act as another user\n");
                     return;
                 }
                 EXPECT_EQ(status_line(sRun.strAnswer), "HTTP/1.0 403 Forbidden");
             }
         }},
        {"slow heads",
         [](uint16_t nPort, const vexo_test::cTestFolder&)
         {
             std::vector<int> vecSlow;
             for (int nClient = 0; nClient < 100; ++nClient)
             {
                 const int nSocket = connect_to(nPort);
                 ASSERT_GE(nSocket, 0);
                 send_all(nSocket, "P");
                 vecSlow.push_back(nSocket);
             }
             for (const int nSocket : vecSlow)
             {
                 ::close(nSocket);
             }
         }},
    };
    for (const tAttack& sAttack : aAttacks)
    {
        SCOPED_TRACE(sAttack.strName);
        const vexo_test::cTestFolder oDir("vexo_host_rpc_limits");
        cHost oHost(oDir);
        const uint16_t nPort = oHost.WaitForPort();
        ASSERT_NE(nPort, 0) << oHost.Output();
        ASSERT_TRUE(oHost.WaitForRunning()) << oHost.Output();

        sAttack.fnRun(nPort, oDir);

        EXPECT_LT(oHost.PeakBytes(), s_nPeakBound);
        EXPECT_NE(send_and_read(nPort, post("/system", call("GetRunlevel"))).find("\"result\""),
                  std::string::npos);
        EXPECT_EQ(oHost.Terminate(), 0) << oHost.Output();
    }
}

} // namespace
