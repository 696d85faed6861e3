// The example host with remote control on a free port of 127.0.0.1, run as
// a direct child of a test (with more options where a test gives them), and
// the JSON-RPC calls the tests send it.
#ifndef EXAMPLES_TEST_RPC_HOST_H
#define EXAMPLES_TEST_RPC_HOST_H

#include "child_exit.h"
#include "test_folder.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <regex>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace host_test
{

/// The host as a direct child (its pid is the host's), its outputs into
/// out.txt; killed when the test leaves early.
class cHost
{
public:
    explicit cHost(const vexo_test::cTestFolder& oDir,
                   const std::vector<std::string>& vecMoreArgs = {})
        : m_oDir(oDir)
    {
        posix_spawn_file_actions_t sActions;
        posix_spawn_file_actions_init(&sActions);
        const std::string strOut = oDir.Join("out.txt");
        posix_spawn_file_actions_addopen(&sActions, 1, strOut.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        posix_spawn_file_actions_adddup2(&sActions, 1, 2);
        std::vector<char*> vecArgs = {const_cast<char*>(VEXO_HOST_PROGRAM),
                                      const_cast<char*>("--rpc-url=http://127.0.0.1:0"),
                                      const_cast<char*>("--keep-running")};
        for (const std::string& strArg : vecMoreArgs)
        {
            vecArgs.push_back(const_cast<char*>(strArg.c_str()));
        }
        vecArgs.push_back(nullptr);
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
        const std::string strPort =
            WaitFor(std::regex("listening on http://127\\.0\\.0\\.1:([0-9]+)"));
        return strPort.empty() ? 0 : static_cast<uint16_t>(std::stoul(strPort));
    }

    /// Whether the host logged that the system runs (it has started and
    /// ends on a signal by shutting the system down) within two minutes.
    bool WaitForRunning() { return !WaitFor(std::regex("(system running)")).empty(); }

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
        return wait_for_exit(m_nPid);
    }

    std::string Output() const { return m_oDir.Read("out.txt"); }

private:
    /// The first group of the first match of @p oLine in the output; empty
    /// when there was none within two minutes or the host ended first.
    std::string WaitFor(const std::regex& oLine)
    {
        for (auto oEnd = std::chrono::steady_clock::now() + std::chrono::seconds(120);
             m_nPid > 0 && std::chrono::steady_clock::now() < oEnd;)
        {
            std::smatch oMatch;
            const std::string strOut = Output();
            if (std::regex_search(strOut, oMatch, oLine))
            {
                return oMatch[1];
            }
            if (::waitpid(m_nPid, &m_nStatus, WNOHANG) == m_nPid)
            {
                m_nPid = -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return std::string();
    }

    const vexo_test::cTestFolder& m_oDir;
    pid_t m_nPid = -1;
    int m_nStatus = 0;
};

std::string call(const std::string& strMethod, const std::string& strParams = "{}")
{
    return R"({"jsonrpc": "2.0", "id": 1, "method": ")" + strMethod + R"(", "params": )" +
           strParams + "}";
}

} // namespace host_test

#endif
