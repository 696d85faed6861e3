// The example host with remote control ends on SIGTERM while a client keeps
// calling "system": the host exits with 0, and every call is answered in
// full, or its connection is refused or closed without an answer; no call
// reaches the runtime while the runtime is torn down.
#include "rpc_host.h"
#include "socket_client.h"
#include "test_folder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace
{

using namespace rpc_test;

/// Sends "GetRunlevel" until told to stop; keeps what no sound server answers.
class cCaller
{
public:
    explicit cCaller(uint16_t nPort) : m_nPort(nPort), m_oThread([this] { Run(); }) {}

    ~cCaller() { Stop(); }

    /// Waits up to two minutes for @p nCount answered calls.
    bool WaitForAnswers(std::size_t nCount) const
    {
        for (auto oEnd = std::chrono::steady_clock::now() + std::chrono::minutes(2);
             std::chrono::steady_clock::now() < oEnd;)
        {
            if (m_nAnswered.load() >= nCount)
            {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    void Stop()
    {
        m_bStop = true;
        if (m_oThread.joinable())
        {
            m_oThread.join();
        }
    }

    std::vector<std::string> Unsound() const
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        return m_vecUnsound;
    }

private:
    void Run()
    {
        const std::string strCall = post(
            "/system", R"({"jsonrpc": "2.0", "id": 1, "method": "GetRunlevel", "params": {}})");
        while (!m_bStop)
        {
            const std::string strAnswer = send_and_read(m_nPort, strCall);
            if (strAnswer.compare(0, 15, "HTTP/1.0 200 OK") == 0 &&
                strAnswer.find("\"result\"") != std::string::npos)
            {
                ++m_nAnswered;
            }
            else if (!strAnswer.empty() && strAnswer != "<refused>")
            {
                std::lock_guard<std::mutex> oLock(m_oMutex);
                m_vecUnsound.push_back(strAnswer);
            }
        }
    }

    const uint16_t m_nPort;
    std::atomic<bool> m_bStop{false};
    std::atomic<std::size_t> m_nAnswered{0};
    mutable std::mutex m_oMutex;
    std::vector<std::string> m_vecUnsound;
    std::thread m_oThread;
};

TEST(VexoHostRpcStop, SigtermWhileCallsKeepComingEndsTheHostCleanly)
{
    const vexo_test::cTestFolder oDir("vexo_host_rpc_stop");
    host_test::cHost oHost(oDir);
    const uint16_t nPort = oHost.WaitForPort();
    ASSERT_NE(nPort, 0) << oHost.Output();
    // A signal before the system runs ends the host at once, by the signal.
    ASSERT_TRUE(oHost.WaitForRunning()) << oHost.Output();

    cCaller oCaller(nPort);
    ASSERT_TRUE(oCaller.WaitForAnswers(10)) << oHost.Output();
    // The calls go on through the shutdown until the host has ended.
    EXPECT_EQ(oHost.Terminate(), 0) << oHost.Output();
    oCaller.Stop();
    EXPECT_TRUE(oCaller.Unsound().empty())
        << oCaller.Unsound().size() << " calls answered unsoundly, the first:\n"
        << oCaller.Unsound().front();
}

} // namespace
