// The inter-process example sessions across two processes: the example host
// runs a receiver session (transport receiver -> printer) and then a sender
// session (counter -> transport sender) on a fresh copy of the example
// files, on a free port of 127.0.0.1 (or a host-only end point of its own):
// UDP unicast and multicast, host-only, TCP and, where the kernel offers
// it, SCTP; the receiver's printer logs
// consecutive counts, then both hosts stop on SIGTERM and shut down cleanly.
// The program runs in a network of its own (the UDP transports' test
// network), which its hosts share, so that multicast has its route there;
// without one the multicast case is skipped with the reason.
#include "example_copy.h"
#include "ipc_ports.h"

#include "support/test_network.h"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstring>
#include <functional>
#include <mutex>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace
{

/// The example host as a child process in a folder, its output (both
/// streams) read line by line as it comes.
class cHost
{
public:
    cHost(const std::string& strFolder, const std::vector<std::string>& vecArguments)
    {
        int aPipe[2] = {-1, -1};
        if (::pipe(aPipe) != 0)
        {
            ADD_FAILURE() << "no pipe: " << std::strerror(errno);
            return;
        }
        std::vector<std::string> vecAll = {VEXO_HOST_PROGRAM};
        vecAll.insert(vecAll.end(), vecArguments.begin(), vecArguments.end());
        std::vector<char*> vecArgv;
        for (std::string& strArgument : vecAll)
        {
            vecArgv.push_back(&strArgument[0]);
        }
        vecArgv.push_back(nullptr);
        m_nPid = ::fork();
        if (m_nPid == 0)
        {
            ::dup2(aPipe[1], STDOUT_FILENO);
            ::dup2(aPipe[1], STDERR_FILENO);
            ::close(aPipe[0]);
            ::close(aPipe[1]);
            if (::chdir(strFolder.c_str()) == 0)
            {
                ::execv(vecArgv[0], vecArgv.data());
            }
            ::_exit(127);
        }
        ::close(aPipe[1]);
        if (m_nPid < 0)
        {
            ::close(aPipe[0]);
            ADD_FAILURE() << "no child: " << std::strerror(errno);
            return;
        }
        m_oReader = std::thread([this, hRead = aPipe[0]] { ReadAll(hRead); });
    }

    ~cHost()
    {
        if (m_nPid > 0 && !m_bExited)
        {
            ::kill(m_nPid, SIGKILL);
            Wait();
        }
        if (m_oReader.joinable())
        {
            m_oReader.join();
        }
    }

    cHost(const cHost&) = delete;
    cHost& operator=(const cHost&) = delete;

    /// Whether the output came to satisfy @p fnDone within two minutes.
    bool WaitFor(const std::function<bool(const std::string&)>& fnDone) const
    {
        std::unique_lock<std::mutex> oLock(m_oMutex);
        return m_oChanged.wait_for(oLock, std::chrono::minutes(2),
                                   [&] { return fnDone(m_strOutput) || m_bClosed; }) &&
               fnDone(m_strOutput);
    }

    /// SIGTERM, then its exit code once its output has ended (at most two
    /// minutes, else it is killed); -1 for no normal exit.
    int Stop()
    {
        if (m_nPid <= 0)
        {
            return -1;
        }
        ::kill(m_nPid, SIGTERM);
        {
            std::unique_lock<std::mutex> oLock(m_oMutex);
            if (!m_oChanged.wait_for(oLock, std::chrono::minutes(2), [&] { return m_bClosed; }))
            {
                ADD_FAILURE() << "the host does not end on SIGTERM";
                ::kill(m_nPid, SIGKILL);
            }
        }
        return Wait();
    }

    std::string Output() const
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        return m_strOutput;
    }

private:
    void ReadAll(int hRead)
    {
        char aBuffer[4096];
        for (;;)
        {
            const ssize_t nRead = ::read(hRead, aBuffer, sizeof(aBuffer));
            if (nRead < 0 && errno == EINTR)
            {
                continue;
            }
            std::lock_guard<std::mutex> oLock(m_oMutex);
            if (nRead <= 0)
            {
                m_bClosed = true;
                m_oChanged.notify_all();
                break;
            }
            m_strOutput.append(aBuffer, static_cast<std::size_t>(nRead));
            m_oChanged.notify_all();
        }
        ::close(hRead);
    }

    int Wait()
    {
        int nStatus = 0;
        while (::waitpid(m_nPid, &nStatus, 0) < 0 && errno == EINTR)
        {
        }
        m_bExited = true;
        return WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : -1;
    }

    pid_t m_nPid = -1;
    bool m_bExited = false;
    mutable std::mutex m_oMutex;
    mutable std::condition_variable m_oChanged;
    std::string m_strOutput;
    bool m_bClosed = false;
    std::thread m_oReader;
};

/// The counts that lines "<strName>: sample <n>" of @p strText log, in order.
std::vector<unsigned long> printed_counts(const std::string& strText, const std::string& strName)
{
    std::vector<unsigned long> vecCounts;
    const std::regex oLine(" " + std::regex_replace(strName, std::regex("\\."), "\\.") +
                           ": sample ([0-9]+) ");
    std::istringstream oLines(strText);
    std::string strLine;
    while (std::getline(oLines, strLine))
    {
        std::smatch oMatch;
        if (std::regex_search(strLine, oMatch, oLine))
        {
            vecCounts.push_back(std::stoul(oMatch[1]));
        }
    }
    return vecCounts;
}

std::size_t longest_consecutive_run(const std::vector<unsigned long>& vecCounts)
{
    std::size_t nLongest = vecCounts.empty() ? 0 : 1;
    std::size_t nRun = nLongest;
    for (std::size_t n = 1; n < vecCounts.size(); ++n)
    {
        nRun = vecCounts[n] == vecCounts[n - 1] + 1 ? nRun + 1 : 1;
        nLongest = std::max(nLongest, nRun);
    }
    return nLongest;
}

/// What the value that a transport's properties name is moved to.
enum class eAddress
{
    UdpPort,
    TcpPort,
    EndPointName
};

/// Why this kernel offers no SCTP socket; empty when it does.
std::string sctp_refusal()
{
    const int hSocket = ::socket(AF_INET, SOCK_STREAM, IPPROTO_SCTP);
    if (hSocket >= 0)
    {
        ::close(hSocket);
        return std::string();
    }
    return std::strerror(errno);
}

/// One transport: its two sessions, the receiver's printer and the port
/// (or end point name) its properties name.
struct tTransport
{
    const char* strName;
    const char* strSender;
    const char* strReceiver;
    const char* strPrinter;
    const char* strPort;
    bool bNeedsTestNetwork;
    eAddress eMoveTo = eAddress::UdpPort;
    bool bNeedsSctp = false;
};

std::string fresh_address(eAddress eMoveTo)
{
    switch (eMoveTo)
    {
    case eAddress::UdpPort:
        return std::to_string(example_test::free_udp_port());
    case eAddress::TcpPort:
        return std::to_string(example_test::free_tcp_port());
    case eAddress::EndPointName:
        return example_test::fresh_end_point_name();
    }
    return std::string();
}

class IPCSessionsRun : public ::testing::TestWithParam<tTransport>
{
};

TEST_P(IPCSessionsRun, TheReceiversPrinterLogsConsecutiveCountsAndBothHostsStopCleanly)
{
    const tTransport& sTransport = GetParam();
    if (sTransport.bNeedsTestNetwork)
    {
        VEXO_REQUIRE_TEST_NETWORK();
    }
    if (sTransport.bNeedsSctp)
    {
        const std::string strRefusal = sctp_refusal();
        if (!strRefusal.empty())
        {
            GTEST_SKIP() << "SCTP not offered by this kernel: " << strRefusal;
        }
    }
    const example_test::cExampleCopy oCopy("ipc_sessions");
    const std::string strAddress = fresh_address(sTransport.eMoveTo);
    ASSERT_FALSE(strAddress.empty() || strAddress == "0");
    ASSERT_TRUE(example_test::move_ipc_value(oCopy, sTransport.strPort, strAddress));
    const std::string strFolder = oCopy.Folder().Path();
    const std::string strRunning = "system running";

    cHost oReceiver(strFolder, {std::string("--session=sessions/ipc/") + sTransport.strReceiver});
    ASSERT_TRUE(oReceiver.WaitFor([&](const std::string& strOut)
                                  { return strOut.find(strRunning) != std::string::npos; }))
        << oReceiver.Output();
    cHost oSender(strFolder, {std::string("--session=sessions/ipc/") + sTransport.strSender});
    const bool bCounted = oReceiver.WaitFor(
        [&](const std::string& strOut)
        { return longest_consecutive_run(printed_counts(strOut, sTransport.strPrinter)) >= 5; });
    // A connected receiver whose sender goes away reports it: it stops first.
    int nSenderExit = -1;
    int nReceiverExit = -1;
    if (sTransport.eMoveTo == eAddress::UdpPort)
    {
        nSenderExit = oSender.Stop();
        nReceiverExit = oReceiver.Stop();
    }
    else
    {
        nReceiverExit = oReceiver.Stop();
        nSenderExit = oSender.Stop();
    }
    const std::string strSent = oSender.Output();
    const std::string strReceived = oReceiver.Output();
    EXPECT_TRUE(bCounted) << strReceived << "\n---- sender:\n" << strSent;

    for (const auto& sHost :
         {std::make_pair("sender", &strSent), std::make_pair("receiver", &strReceived)})
    {
        SCOPED_TRACE(sHost.first);
        const std::string& strOut = *sHost.second;
        EXPECT_NE(strOut.find(strRunning), std::string::npos) << strOut;
        EXPECT_NE(strOut.find("shutting the system down"), std::string::npos) << strOut;
        EXPECT_NE(strOut.find("system shut down"), std::string::npos) << strOut;
        EXPECT_EQ(strOut.find("[ERROR]"), std::string::npos) << strOut;
        EXPECT_EQ(strOut.find("ipc_error"), std::string::npos) << strOut;
    }
    EXPECT_EQ(nSenderExit, 0) << strSent;
    EXPECT_EQ(nReceiverExit, 0) << strReceived;
    // nothing is printed once the receiver's graph is gone
    const std::size_t nDown = strReceived.find("Stopping service \"clock\"");
    EXPECT_EQ(strReceived.find(": sample ", nDown == std::string::npos ? 0 : nDown),
              std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Transports, IPCSessionsRun,
    ::testing::Values(
        tTransport{"UdpUnicast", "udp_sender.vexosession", "udp_receiver.vexosession",
                   "udp_receiver_sg.receiver.printer", "5555", false},
        tTransport{"UdpMulticast", "udp_multicast_sender.vexosession",
                   "udp_multicast_receiver.vexosession",
                   "udp_multicast_receiver_sg.receiver.printer", "5556", true},
        tTransport{"HostOnly", "host_only_sender.vexosession", "host_only_receiver.vexosession",
                   "host_only_receiver_sg.receiver.printer", "vexo_example_counts", false,
                   eAddress::EndPointName},
        tTransport{"Tcp", "tcp_sender.vexosession", "tcp_receiver.vexosession",
                   "tcp_receiver_sg.receiver.printer", "5557", false, eAddress::TcpPort},
        tTransport{"Sctp", "sctp_sender.vexosession", "sctp_receiver.vexosession",
                   "sctp_receiver_sg.receiver.printer", "5558", false, eAddress::TcpPort, true}),
    [](const ::testing::TestParamInfo<tTransport>& sInfo) { return sInfo.param.strName; });

} // namespace
