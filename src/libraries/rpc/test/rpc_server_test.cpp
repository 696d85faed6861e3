// The RPC server over real sockets: the answers byte for byte, JSON-RPC
// errors, starting and stopping, the bounded pool, time-outs, and stopping
// while calls run.
#include <rpc/http/rpc_server.h>

#include "echo_object.h"
#include "gated_object.h"
#include "socket_client.h"

#include <vexo_util/std/log.h>

#include <gtest/gtest.h>

#include <json/json.h>

#include <dirent.h>
#include <fcntl.h>

#include <atomic>
#include <memory>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace
{

using namespace rpc_test;
using rpc::http::detail::cRPCServer;

std::size_t count_threads()
{
    std::size_t nThreads = 0;
    DIR* pTasks = ::opendir("/proc/self/task");
    while (const dirent* pEntry = ::readdir(pTasks))
    {
        nThreads += pEntry->d_name[0] != '.' ? 1 : 0;
    }
    ::closedir(pTasks);
    return nThreads;
}

class RpcServer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ku_util::result::isOk(m_oServer.RegisterRPCObject("system", &m_oEcho)));
        ASSERT_TRUE(ku_util::result::isOk(m_oServer.RegisterRPCObject("my object", &m_oEcho)));
    }

    uint16_t Start(cRPCServer& oServer)
    {
        const ku_util::result::Result oStarted = oServer.StartListening("http://127.0.0.1:0");
        EXPECT_TRUE(ku_util::result::isOk(oStarted)) << oStarted.getDescription();
        EXPECT_NE(oServer.GetListeningPort(), 0);
        return oServer.GetListeningPort();
    }

    cEchoObject m_oEcho;
    cRPCServer m_oServer{"application/json"};
};

TEST_F(RpcServer, AnswersByteForByte)
{
    const uint16_t nPort = Start(m_oServer);
    struct tCase
    {
        const char* strName;
        std::string strRequest;
        std::string strAnswer;
    };
    const tCase aCases[] = {
        {"call", post("/system", echo_call("hi")), ok(echo_answer("hi"))},
        {"query ignored", post("/system?x=1", echo_call("q")), ok(echo_answer("q"))},
        {"escaped space", post("/my%20object", echo_call("s")), ok(echo_answer("s"))},
        {"HTTP/1.0 without Host",
         "POST /system HTTP/1.0\r\nContent-Length: " + std::to_string(echo_call("o").size()) + "\r\n\r\n" +
             echo_call("o"),
         ok(echo_answer("o"))},
        {"other case", post("/System", echo_call("hi")), s_strNotFound},
        {"never registered", post("/clock", echo_call("hi")), s_strNotFound},
        {"name and more", post("/system/more", echo_call("hi")), s_strNotFound},
        {"trailing percent", post("/system%", echo_call("hi")), s_strNotFound},
        {"zero byte", post("/system%00", echo_call("hi")), s_strNotFound},
        {"Origin", post("/system", echo_call("hi"), "Origin: http://page.example\r\n"), s_strNotFound},
        {"foreign Host", "POST /system HTTP/1.1\r\nHost: page.example\r\nContent-Length: 2\r\n\r\n{}",
         s_strNotFound},
        {"body above the limit", "POST /system HTTP/1.1\r\nContent-Length: 67108865\r\n\r\n",
         bad("Content-Length above 67108864 bytes")},
        {"chunked body", "POST /system HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n",
         bad("Transfer-Encoding is not supported")},
        {"overlong request line", "POST /system?" + std::string(4000, 'x') + " HTTP/1.1\r\n\r\n",
         bad("the request line above 2048 bytes")},
        {"overlong header line", "POST /system HTTP/1.1\r\nX: " + std::string(4000, 'x') + "\r\n\r\n",
         bad("a header line above 2048 bytes")},
        {"no request line", "\r\n\r\n", bad("no request line (method, path, HTTP/1.0 or HTTP/1.1)")},
        {"garbage bytes", std::string("\x16\x03\x01\x00\xa5\x01\x00\n", 8),
         bad("no request line (method, path, HTTP/1.0 or HTTP/1.1)")},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strName);
        EXPECT_EQ(send_and_read(nPort, sCase.strRequest), sCase.strAnswer);
    }
}

TEST_F(RpcServer, JsonRpcErrorsComeWithStatus200)
{
    const uint16_t nPort = Start(m_oServer);
    struct tCase
    {
        const char* strName;
        const char* strBody;
        int nCode;
    };
    const tCase aCases[] = {
        {"no JSON", "this is no JSON", -32700},
        {"empty body", "", -32700},
        {"no method", "{\"jsonrpc\":\"2.0\",\"id\":1}", -32600},
        {"unknown method", "{\"jsonrpc\":\"2.0\",\"method\":\"Nothing\",\"id\":1}", -32601},
        {"missing parameter", "{\"jsonrpc\":\"2.0\",\"method\":\"Echo\",\"params\":{},\"id\":1}", -32602},
        {"mistyped parameter",
         "{\"jsonrpc\":\"2.0\",\"method\":\"Echo\",\"params\":{\"strText\":5},\"id\":1}", -32602},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strName);
        const std::string strAnswer = send_and_read(nPort, post("/system", sCase.strBody));
        const std::string strHead = "HTTP/1.0 200 OK\r\nConnection: close\r\nContent-Type: application/json\r\n";
        ASSERT_EQ(strAnswer.substr(0, strHead.size()), strHead);
        const std::string strBody = strAnswer.substr(strAnswer.find("\r\n\r\n") + 4);
        Json::Value oAnswer;
        std::string strErrors;
        const std::unique_ptr<Json::CharReader> pReader(Json::CharReaderBuilder().newCharReader());
        ASSERT_TRUE(pReader->parse(strBody.data(), strBody.data() + strBody.size(), &oAnswer, &strErrors))
            << strBody;
        EXPECT_EQ(oAnswer["error"]["code"].asInt(), sCase.nCode) << strBody;
    }
}

TEST_F(RpcServer, StartAndStop)
{
    cRPCServer oIdle("application/json");
    EXPECT_TRUE(ku_util::result::isOk(oIdle.StopListening()));
    EXPECT_EQ(oIdle.GetListeningPort(), 0);

    const ku_util::result::Result oInvalid = oIdle.StartListening("no url at all");
    EXPECT_EQ(oInvalid.getErrorCode(), 4);
    EXPECT_STREQ(oInvalid.getErrorLabel(), "InvalidURL");
    EXPECT_STREQ(oInvalid.getDescription(), "The URL is not valid");

    const uint16_t nPort = Start(m_oServer);
    const std::string strUrl = "http://127.0.0.1:" + std::to_string(nPort);
    struct tCase
    {
        const char* strName;
        cRPCServer& oServer;
        std::string strUrl;
        std::string strDescription;
    };
    const tCase aCases[] = {
        {"port in use", oIdle, strUrl, "Unable to start http server on " + strUrl},
        {"password hidden", oIdle, "http://user:secret@127.0.0.1:" + std::to_string(nPort),
         "Unable to start http server on http://user:***@127.0.0.1:" + std::to_string(nPort)},
        {"host that does not resolve", oIdle, "http://no-such-host.invalid:0",
         "Unable to start http server on http://no-such-host.invalid:0"},
        {"already listening", m_oServer, "http://127.0.0.1:0",
         "Unable to start http server on http://127.0.0.1:0 (already listening)"},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strName);
        const ku_util::result::Result oFailed = sCase.oServer.StartListening(sCase.strUrl);
        EXPECT_EQ(oFailed.getErrorCode(), 3);
        EXPECT_STREQ(oFailed.getErrorLabel(), "StartupFailed");
        EXPECT_EQ(std::string(oFailed.getDescription()), sCase.strDescription);
    }
    EXPECT_EQ(oIdle.GetListeningPort(), 0);
    EXPECT_EQ(m_oServer.GetListeningPort(), nPort);
    EXPECT_EQ(send_and_read(nPort, post("/system", echo_call("a"))), ok(echo_answer("a")));

    EXPECT_TRUE(ku_util::result::isOk(m_oServer.StopListening()));
    EXPECT_EQ(m_oServer.GetListeningPort(), 0);
    EXPECT_EQ(send_and_read(nPort, post("/system", echo_call("a"))), "<refused>");
    EXPECT_TRUE(ku_util::result::isOk(m_oServer.StopListening()));

    const uint16_t nAgain = Start(m_oServer);
    EXPECT_EQ(send_and_read(nAgain, post("/system", echo_call("b"))), ok(echo_answer("b")));
}

TEST_F(RpcServer, OnlyAHostOffThisMachineIsWarnedAbout)
{
    struct tEntry
    {
        int nLevel;
        std::string strMessage;
    };
    std::vector<tEntry> vecEntries;
    const vexo_util::log::logger oBefore = vexo_util::log::get_logger();
    vexo_util::log::set_logger([&](const vexo_util::log::tLogEntry& sEntry) {
        vecEntries.push_back({sEntry.nLogLevel, sEntry.strMessage != nullptr ? sEntry.strMessage : ""});
    });
    struct tCase
    {
        const char* strUrl;
        std::size_t nWarnings;
    };
    const tCase aCases[] = {{"http://127.0.0.1:0", 0}, {"http://localhost:0", 0}, {"http://0.0.0.0:0", 1}};
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strUrl);
        vecEntries.clear();
        cRPCServer oServer("application/json");
        ASSERT_TRUE(ku_util::result::isOk(oServer.StartListening(sCase.strUrl)));
        ASSERT_TRUE(ku_util::result::isOk(oServer.StopListening()));
        ASSERT_EQ(vecEntries.size(), sCase.nWarnings);
        for (const tEntry& sEntry : vecEntries)
        {
            EXPECT_EQ(sEntry.nLevel, 20);
            EXPECT_EQ(sEntry.strMessage,
                      std::string("The RPC server on ") + sCase.strUrl +
                          " has no authentication: any host that reaches this address "
                          "controls the system and its files");
        }
    }
    vexo_util::log::set_logger(oBefore);
}

TEST_F(RpcServer, UnfinishedRequestsEndWhenTheirTimeIsUp)
{
    m_oServer.SetRequestTimeout(std::chrono::milliseconds(300));
    const uint16_t nPort = Start(m_oServer);
    struct tCase
    {
        const char* strName;
        std::string strRequest;
        std::string strAnswer;
    };
    const tCase aCases[] = {
        {"silent", "", ""},
        {"unfinished head", "POST /system HTTP/1.1\r\nContent-Len", bad("the request was not complete in time")},
        {"unfinished body", "POST /system HTTP/1.1\r\nContent-Length: 100\r\n\r\n{",
         bad("the request was not complete in time")},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strName);
        EXPECT_EQ(send_and_read(nPort, sCase.strRequest), sCase.strAnswer);
    }
}

TEST_F(RpcServer, IdleConnectionsBeyondThePoolWaitAndLaterCallsAreAnswered)
{
    m_oServer.SetRequestTimeout(std::chrono::milliseconds(1000));
    std::atomic<bool> bDone{false};
    std::atomic<std::size_t> nMost{0};
    std::thread oSampler([&] {
        while (!bDone)
        {
            nMost = std::max<std::size_t>(nMost, count_threads());
            std::this_thread::yield();
        }
    });
    const std::size_t nBefore = count_threads();
    const uint16_t nPort = Start(m_oServer);
    const std::size_t nLimit = nBefore + 1 + cRPCServer::s_nMaxWorkers;

    std::vector<int> vecIdle;
    sockaddr_in sAddress{};
    sAddress.sin_family = AF_INET;
    sAddress.sin_port = htons(nPort);
    sAddress.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    for (std::size_t nConnection = 0; nConnection < 3 * cRPCServer::s_nMaxWorkers; ++nConnection)
    {
        const int nSocket = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        ASSERT_GE(nSocket, 0);
        // From loopback addresses of their own, a few each: one address
        // alone has only its share of the pool.
        sockaddr_in sSource{};
        sSource.sin_family = AF_INET;
        sSource.sin_addr.s_addr = htonl(INADDR_LOOPBACK + 1 + static_cast<uint32_t>(nConnection / 8));
        ASSERT_EQ(::bind(nSocket, reinterpret_cast<sockaddr*>(&sSource), sizeof(sSource)), 0);
        ::connect(nSocket, reinterpret_cast<sockaddr*>(&sAddress), sizeof(sAddress));
        vecIdle.push_back(nSocket);
        // Until the pool is full, each connection waits for its own thread, so
        // that none is turned away by the short backlog; the rest come at once.
        const std::size_t nThreads = std::min(nLimit, nBefore + 2 + nConnection);
        const auto oUntil = std::chrono::steady_clock::now() + s_oPatience;
        while (nMost < nThreads && std::chrono::steady_clock::now() < oUntil)
        {
            std::this_thread::yield();
        }
    }
    // One thread per accepted connection: the pool fills up with idle ones.
    const auto oUntil = std::chrono::steady_clock::now() + s_oPatience;
    while (nMost < nLimit && std::chrono::steady_clock::now() < oUntil)
    {
        std::this_thread::yield();
    }
    EXPECT_EQ(nMost, nLimit);

    EXPECT_EQ(send_and_read(nPort, post("/system", echo_call("later"))), ok(echo_answer("later")));
    bDone = true;
    oSampler.join();
    EXPECT_EQ(nMost, nLimit);
    for (const int nSocket : vecIdle)
    {
        ::close(nSocket);
    }
}

TEST_F(RpcServer, TwoCallsAreServedTogether)
{
    cGatedObject oGate("gate");
    ASSERT_TRUE(ku_util::result::isOk(m_oServer.RegisterRPCObject("gate", &oGate)));
    const uint16_t nPort = Start(m_oServer);
    oGate.Close();
    std::string strFirst;
    std::string strSecond;
    std::thread oFirst([&] { strFirst = send_and_read(nPort, post("/gate", "{}")); });
    std::thread oSecond([&] { strSecond = send_and_read(nPort, post("/gate", "{}")); });
    EXPECT_TRUE(oGate.WaitInside(2));
    oGate.Open();
    oFirst.join();
    oSecond.join();
    EXPECT_EQ(strFirst, ok("gate"));
    EXPECT_EQ(strSecond, ok("gate"));
    m_oServer.StopListening();
    EXPECT_TRUE(ku_util::result::isOk(m_oServer.UnregisterRPCObject("gate")));
}

TEST_F(RpcServer, StoppingClosesIdleConnectionsAndWaitsForRunningCalls)
{
    cGatedObject oGate("gate");
    ASSERT_TRUE(ku_util::result::isOk(m_oServer.RegisterRPCObject("gate", &oGate)));
    // Longer than the client waits: only stopping ends the idle connections.
    m_oServer.SetRequestTimeout(std::chrono::minutes(5));
    const uint16_t nPort = Start(m_oServer);
    oGate.Close();

    constexpr int s_nCalls = 4;
    std::vector<std::string> vecAnswers(s_nCalls);
    std::vector<std::thread> vecCallers;
    for (int nCall = 0; nCall < s_nCalls; ++nCall)
    {
        vecCallers.emplace_back([&, nCall] { vecAnswers[nCall] = send_and_read(nPort, post("/gate", "{}")); });
    }
    ASSERT_TRUE(oGate.WaitInside(s_nCalls));
    std::vector<int> vecIdle;
    for (int nIdle = 0; nIdle < 3; ++nIdle)
    {
        vecIdle.push_back(connect_to(nPort));
        ASSERT_GE(vecIdle.back(), 0);
    }
    ASSERT_TRUE(send_all(vecIdle[0], "POST /system HTTP/1.1\r\n"));

    std::atomic<bool> bStopped{false};
    std::atomic<long> nStopper{0};
    std::thread oStopper([&] {
        nStopper = this_thread_id();
        m_oServer.StopListening();
        bStopped = true;
    });
    while (nStopper == 0)
    {
        std::this_thread::yield();
    }
    for (const int nSocket : vecIdle)
    {
        EXPECT_EQ(read_all(nSocket), "");
        ::close(nSocket);
    }
    ASSERT_TRUE(wait_until_blocked(nStopper));
    EXPECT_FALSE(bStopped);
    oGate.Open();
    for (std::thread& oCaller : vecCallers)
    {
        oCaller.join();
    }
    oStopper.join();
    for (const std::string& strAnswer : vecAnswers)
    {
        EXPECT_EQ(strAnswer, ok("gate"));
    }
    EXPECT_EQ(send_and_read(nPort, post("/gate", "{}")), "<refused>");
    EXPECT_TRUE(ku_util::result::isOk(m_oServer.UnregisterRPCObject("gate")));
}

TEST_F(RpcServer, DestructionClosesIdleConnections)
{
    std::unique_ptr<cRPCServer> pServer(new cRPCServer("application/json"));
    pServer->SetRequestTimeout(std::chrono::minutes(5));
    const uint16_t nPort = Start(*pServer);
    const int nIdle = connect_to(nPort);
    ASSERT_GE(nIdle, 0);
    ASSERT_TRUE(send_all(nIdle, "POST /system HTTP/1.1\r\n"));
    // Served by a connection thread of its own before the server goes.
    EXPECT_EQ(send_and_read(nPort, "GET /nothing HTTP/1.0\r\n\r\n"), s_strNotFound);
    pServer.reset();
    EXPECT_EQ(read_all(nIdle), "");
    ::close(nIdle);
}

/// A server whose connection threads cannot be started the first times.
class cStartFailingServer final : public cRPCServer
{
public:
    explicit cStartFailingServer(int nFailures) : cRPCServer("application/json"), m_nFailures(nFailures) {}
    ~cStartFailingServer() override { StopListening(); }

    std::atomic<int> m_nTries{0};

protected:
    std::thread StartWorkerThread(std::function<void()> fnWork) override
    {
        if (m_nTries++ < m_nFailures)
        {
            throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
        }
        return cRPCServer::StartWorkerThread(std::move(fnWork));
    }

private:
    int m_nFailures;
};

TEST_F(RpcServer, AConnectionThreadThatFailsToStartIsTriedAgain)
{
    cStartFailingServer oServer(3);
    ASSERT_TRUE(ku_util::result::isOk(oServer.RegisterRPCObject("system", &m_oEcho)));
    const uint16_t nPort = Start(oServer);
    EXPECT_EQ(send_and_read(nPort, post("/system", echo_call("x"))), ok(echo_answer("x")));
    EXPECT_GT(oServer.m_nTries, 3);
}

TEST_F(RpcServer, NoConnectionThreadAtAllStillStops)
{
    cStartFailingServer oServer(1 << 30);
    const uint16_t nPort = Start(oServer);
    const int nWaiting = connect_to(nPort);
    ASSERT_GE(nWaiting, 0);
    ASSERT_TRUE(send_all(nWaiting, post("/system", echo_call("x"))));
    const auto oUntil = std::chrono::steady_clock::now() + s_oPatience;
    while (oServer.m_nTries < 2 && std::chrono::steady_clock::now() < oUntil)
    {
        std::this_thread::yield();
    }
    EXPECT_GE(oServer.m_nTries, 2);
    EXPECT_TRUE(ku_util::result::isOk(oServer.StopListening()));
    EXPECT_EQ(read_all(nWaiting), "");
    ::close(nWaiting);
}

} // namespace
