// The example host with remote control on a free port of 127.0.0.1 under
// attack: a table of bounded loops (batches of a million zeros, calls of
// "filesystem" on a pipe, a client of another user, slow heads), after each
// of which the host's peak memory (/proc/<pid>/status) is bounded, a valid
// call is answered, and SIGTERM ends the host within a bounded wait.
#include "child_exit.h"
#include "other_user_client.h"
#include "socket_client.h"
#include "test_folder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace
{

using namespace std::chrono_literals;
using namespace rpc_test;

/// The host as a direct child (its pid is the host's), its outputs into
/// out.txt; killed when the test leaves early.
class cHost
{
public:
    explicit cHost(const vexo_test::cTestFolder& oDir) : m_oDir(oDir)
    {
        posix_spawn_file_actions_t sActions;
        posix_spawn_file_actions_init(&sActions);
        const std::string strOut = oDir.Join("out.txt");
        posix_spawn_file_actions_addopen(&sActions, 1, strOut.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        posix_spawn_file_actions_adddup2(&sActions, 1, 2);
        std::vector<char*> vecArgs = {const_cast<char*>(VEXO_HOST_PROGRAM),
                                      const_cast<char*>("--rpc-url=http://127.0.0.1:0"),
                                      const_cast<char*>("--keep-running"), nullptr};
        if (::posix_spawn(&m_nPid, VEXO_HOST_PROGRAM, &sActions, nullptr, vecArgs.data(),
                          environ) != 0)
        {
            m_nPid = -1;
        }
        posix_spawn_file_actions_destroy(&sActions);
    }

    ~cHost()
    {
        if (m_nPid > 0)
        {
            ::kill(m_nPid, SIGKILL);
            ::waitpid(m_nPid, nullptr, 0);
        }
    }

    /// The port of the line that names the address bound; 0 when the host
    /// did not log it within two minutes or ended first.
    uint16_t WaitForPort()
    {
        const std::regex oLine("listening on http://127\\.0\\.0\\.1:([0-9]+)");
        for (auto oEnd = std::chrono::steady_clock::now() + 120s;
             m_nPid > 0 && std::chrono::steady_clock::now() < oEnd;)
        {
            std::smatch oMatch;
            const std::string strOut = Output();
            if (std::regex_search(strOut, oMatch, oLine))
            {
                return static_cast<uint16_t>(std::stoul(oMatch[1]));
            }
            if (::waitpid(m_nPid, &m_nStatus, WNOHANG) == m_nPid)
            {
                m_nPid = -1;
            }
            std::this_thread::sleep_for(20ms);
        }
        return 0;
    }

    /// The host's peak resident memory in bytes.
    std::size_t PeakBytes() const
    {
        std::ifstream oStatus("/proc/" + std::to_string(m_nPid) + "/status");
        std::string strLine;
        while (std::getline(oStatus, strLine))
        {
            if (strLine.compare(0, 6, "VmHWM:") == 0)
            {
                return std::stoull(strLine.substr(6)) * 1024;
            }
        }
        return 0;
    }

    /// SIGTERM, then the exit code; -1 when the host did not end within
    /// two minutes.
    int Terminate()
    {
        ::kill(m_nPid, SIGTERM);
        return host_test::wait_for_exit(m_nPid);
    }

    std::string Output() const { return m_oDir.Read("out.txt"); }

private:
    const vexo_test::cTestFolder& m_oDir;
    pid_t m_nPid = -1;
    int m_nStatus = 0;
};

std::string call(const std::string& strMethod, const std::string& strParams = "{}")
{
    return R"({"jsonrpc": "2.0", "id": 1, "method": ")" + strMethod + R"(", "params": )" +
           strParams + "}";
}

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

        sAttack.fnRun(nPort, oDir);

        EXPECT_LT(oHost.PeakBytes(), s_nPeakBound);
        EXPECT_NE(send_and_read(nPort, post("/system", call("GetRunlevel"))).find("\"result\""),
                  std::string::npos);
        EXPECT_EQ(oHost.Terminate(), 0) << oHost.Output();
    }
}

} // namespace
