// The client connectors: the HTTP connector's paths, texts, time-outs and
// answer limit against loopback servers, and the choice of the connector by
// the URL's scheme.
#include <vexoremotesdk/client_connector.h>
#include <vexoremotesdk/json_rpc_client.h>
#include <vexoremotesdk_testing/recording_connector.h>

#include <rpc/http/rpc_server.h>

#include <httplib.h>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vexo
{
namespace remote
{
namespace
{

/// A loopback server of raw bytes: reads each request's head and answers
/// @p strAnswer (nothing when empty), then holds the connection open until
/// it is destroyed.
class cRawServer
{
public:
    // Everything up to the port number is set up before the thread starts, so Url() is valid once
    // the constructor returns. As the socket already listens, a client may connect before Serve
    // reaches accept.
    explicit cRawServer(const std::string& strAnswer) : m_strAnswer(strAnswer)
    {
        m_nSocket = ::socket(AF_INET, SOCK_STREAM, 0);
        // Zeroed, so the port is 0 and the system picks a free one.
        sockaddr_in sAddress{};
        sAddress.sin_family = AF_INET;
        sAddress.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_nSocket, reinterpret_cast<sockaddr*>(&sAddress), sizeof(sAddress));
        ::listen(m_nSocket, 8);
        // Reads back the address to learn which port the system chose.
        socklen_t nLength = sizeof(sAddress);
        ::getsockname(m_nSocket, reinterpret_cast<sockaddr*>(&sAddress), &nLength);
        m_nPort = ntohs(sAddress.sin_port);
        m_oThread = std::thread([this]() { Serve(); });
    }

    ~cRawServer()
    {
        {
            // The flag changes under the mutex, so Serve cannot miss it between testing the flag
            // and going to sleep.
            std::lock_guard<std::mutex> oLock(m_oMutex);
            m_bStop = true;
        }
        m_cvStop.notify_all();
        ::shutdown(m_nSocket, SHUT_RDWR);
        // The shutdown before it wakes an accept that is still waiting on Linux; without it the
        // join would hang when no client ever connected. The socket is closed only after the join,
        // while no thread uses it any more.
        m_oThread.join();
        ::close(m_nSocket);
    }

    std::string Url(const std::string& strPath = "x") const
    {
        return "http://127.0.0.1:" + std::to_string(m_nPort) + "/" + strPath;
    }

private:
    // Serves a single connection, so a test needs a new server for each connection it wants
    // answered.
    void Serve()
    {
        const int nConnection = ::accept(m_nSocket, nullptr, nullptr);
        if (nConnection < 0)
        {
            return;
        }
        std::string strHead;
        char aBuffer[1024];
        // A head may arrive in several pieces. Searching the collected text also finds a blank
        // line that was split between two reads.
        while (strHead.find("\r\n\r\n") == std::string::npos)
        {
            const ssize_t nRead = ::recv(nConnection, aBuffer, sizeof(aBuffer), 0);
            // 0 means that the client closed the connection, a negative value is an error.
            if (nRead <= 0)
            {
                break;
            }
            strHead.append(aBuffer, static_cast<size_t>(nRead));
        }
        if (!m_strAnswer.empty())
        {
            ::send(nConnection, m_strAnswer.data(), m_strAnswer.size(), MSG_NOSIGNAL);
        }
        // Keeps the connection open after the answer, so the client sees silence and not a closed
        // connection. The time-out and limit tests depend on this difference.
        std::unique_lock<std::mutex> oLock(m_oMutex);
        m_cvStop.wait(oLock, [this]() { return m_bStop; });
        ::close(nConnection);
    }

    std::string m_strAnswer;
    int m_nSocket = -1;
    int m_nPort = 0;
    std::mutex m_oMutex;
    std::condition_variable m_cvStop;
    bool m_bStop = false;
    std::thread m_oThread;
};

/// An HTTP server on loopback that records the target of every request
/// and answers 404 for the object "missing", else a JSON-RPC result.
class cPathServer
{
public:
    cPathServer()
    {
        // The pattern matches every path. Handlers run on the server's own threads, hence the
        // mutex around the lists the test thread reads.
        m_oServer.Post(R"(/.*)",
                       [this](const httplib::Request& oRequest, httplib::Response& oResponse)
                       {
                           {
                               std::lock_guard<std::mutex> oLock(m_oMutex);
                               // The target is the text as sent, with its escapes, while the path
                               // is already decoded; the encoding test compares both.
                               m_vecTargets.push_back(oRequest.target);
                               m_vecPaths.push_back(oRequest.path);
                           }
                           if (oRequest.path == "/missing")
                           {
                               oResponse.status = 404;
                               return;
                           }
                           oResponse.set_content(test::result_answer("ok"), "application/json");
                       });
        // Binds before the thread starts, so the port is known to Url() at once.
        m_nPort = m_oServer.bind_to_any_port("127.0.0.1");
        m_oThread = std::thread([this]() { m_oServer.listen_after_bind(); });
        // stop() before the server runs would be lost and the join would hang
        const auto oBound = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // The bound of ten seconds keeps a server that fails to start from blocking the test run
        // forever.
        while (!m_oServer.is_running() && std::chrono::steady_clock::now() < oBound)
        {
            std::this_thread::yield();
        }
    }

    ~cPathServer()
    {
        m_oServer.stop();
        m_oThread.join();
    }

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(m_nPort); }

    // Returns a copy made under the lock, so the caller can look at it while requests still
    // arrive.
    std::vector<std::string> Targets()
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        return m_vecTargets;
    }

    std::vector<std::string> Paths()
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        return m_vecPaths;
    }

private:
    httplib::Server m_oServer;
    int m_nPort = 0;
    std::thread m_oThread;
    std::mutex m_oMutex;
    std::vector<std::string> m_vecTargets;
    std::vector<std::string> m_vecPaths;
};

/// An object of the RPC server that answers its own name as the result.
class cNamedObject final : public rpc::IRPCObject
{
public:
    // The answer does not depend on the request, so the name in it shows which object the server
    // picked.
    explicit cNamedObject(const std::string& strName) : m_strAnswer(test::result_answer(strName)) {}

    ku_util::result::Result HandleCall(const char*, std::size_t, rpc::IResponse& oResponse) override
    {
        oResponse.Set(m_strAnswer.data(), m_strAnswer.size());
        return ku_util::result::SUCCESS;
    }

private:
    std::string m_strAnswer;
};

/// A port where nothing listens.
std::string ClosedUrl()
{
    // The server lives only in the inner block: it obtains a free port and gives it back before
    // the URL is used.
    int nPort = 0;
    {
        cRawServer oGone("");
        nPort = std::stoi(oGone.Url().substr(std::string("http://127.0.0.1:").size()));
    }
    return "http://127.0.0.1:" + std::to_string(nPort);
}

/// The exception of one message through @p oConnector; code 0 when none.
cJsonRpcException Failure(IClientConnector& oConnector)
{
    // A call that succeeds gives code 0, so a test expecting -32003 fails instead of passing
    // unnoticed.
    try
    {
        std::string strAnswer;
        oConnector.SendRPCMessage(R"({"jsonrpc":"2.0","id":1,"method":"GetRunlevel"})", strAnswer);
    }
    catch (const cJsonRpcException& oError)
    {
        return oError;
    }
    return cJsonRpcException(0, "no exception");
}

// One text for several causes: no connection, an unusable URL, a read time-out and an answer above
// the limit.
const std::string g_strNoAnswer = "error while performing call, invalid response received";

/// Restores the time-outs a test shortened.
class cShortTimeouts
{
public:
    // The time-outs belong to the connector class and not to one connector, so changed values
    // would reach later tests, among them the one that checks the defaults.
    cShortTimeouts() : m_sSaved(rpc::http::cJSONClientConnector::GetTimeouts())
    {
        rpc::http::cJSONClientConnector::tTimeouts sShort;
        sShort.oConnect = std::chrono::milliseconds(2000);
        sShort.oRead = std::chrono::milliseconds(200);
        sShort.oWrite = std::chrono::milliseconds(200);
        rpc::http::cJSONClientConnector::SetTimeouts(sShort);
    }
    ~cShortTimeouts() { rpc::http::cJSONClientConnector::SetTimeouts(m_sSaved); }

private:
    rpc::http::cJSONClientConnector::tTimeouts m_sSaved;
};

TEST(ClientConnectorTest, PostsToTheObjectPathAndEncodesIt)
{
    cPathServer oServer;
    // Pairs of the path in the URL and the request target the server must see. An empty path still
    // has to be sent as "/".
    const std::vector<std::pair<std::string, std::string>> vecCases{
        {"/system", "/system"},
        {"/system/system.ant.remote.vexo", "/system/system.ant.remote.vexo"},
        {"/my object", "/my%20object"},
        {"", "/"}};
    for (const auto& oCase : vecCases)
    {
        hollow::cVEXOClientConnector oConnector(oServer.Url() + oCase.first);
        std::string strAnswer;
        oConnector.SendRPCMessage(R"({"jsonrpc":"2.0","id":1,"method":"GetRunlevel"})", strAnswer);
        EXPECT_EQ(strAnswer, test::result_answer("ok"));
        // Guards the call of back() below, which must not run on an empty list.
        ASSERT_FALSE(oServer.Targets().empty());
        EXPECT_EQ(oServer.Targets().back(), oCase.second);
    }
    // the server decodes the escape back to the name with the space
    EXPECT_EQ(oServer.Paths()[2], "/my object");
}

TEST(ClientConnectorTest, TheRpcServerFindsTheObjectWithTheSpace)
{
    // The objects are declared before the server and therefore outlive it, as it is given only
    // their addresses.
    cNamedObject oSpaced("my object");
    cNamedObject oSystem("system");
    rpc::http::detail::cRPCServer oServer("application/json");
    ASSERT_TRUE(ku_util::result::isOk(oServer.RegisterRPCObject("my object", &oSpaced)));
    ASSERT_TRUE(ku_util::result::isOk(oServer.RegisterRPCObject("system", &oSystem)));
    // Port 0 lets the system choose; the real port is asked for afterwards.
    ASSERT_TRUE(ku_util::result::isOk(oServer.StartListening("http://127.0.0.1:0")));
    const std::string strUrl = "http://127.0.0.1:" + std::to_string(oServer.GetListeningPort());
    for (const std::string strName : {"my object", "system"})
    {
        hollow::cVEXOClientConnector oConnector(strUrl + "/" + strName);
        cJsonRpcClient oClient(oConnector);
        EXPECT_EQ(oClient.CallMethod("GetName", Json::Value()), strName);
    }
    hollow::cVEXOClientConnector oMissing(strUrl + "/nobody");
    // An unregistered name gives the same code and text as the 404 that cPathServer produces.
    const cJsonRpcException oError = Failure(oMissing);
    EXPECT_EQ(oError.GetCode(), -32003);
    EXPECT_STREQ(oError.what(), "http error while performing call: 404");
    oServer.StopListening();
    oServer.UnregisterRPCObject("my object");
    oServer.UnregisterRPCObject("system");
}

TEST(ClientConnectorTest, TheTwoFailureTexts)
{
    cPathServer oServer;
    struct tCase
    {
        std::string strUrl;
        std::string strMessage;
    };
    // The first two cases never get an HTTP answer, the third gets one with an error status. The
    // code is the same for all, so only the text tells them apart.
    const std::vector<tCase> vecCases{
        {ClosedUrl() + "/system", g_strNoAnswer},
        {"no url at all", g_strNoAnswer},
        {oServer.Url() + "/missing", "http error while performing call: 404"}};
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strUrl);
        rpc::http::cJSONClientConnector oConnector(sCase.strUrl);
        const cJsonRpcException oError = Failure(oConnector);
        EXPECT_EQ(oError.GetCode(), -32003);
        EXPECT_EQ(std::string(oError.what()), sCase.strMessage);
    }
}

TEST(ClientConnectorTest, TimeoutsOutlastALongRunlevelChange)
{
    // "SetRunlevel" answers only when the change is done: far more than
    // the HTTP library's five seconds
    const rpc::http::cJSONClientConnector::tTimeouts sDefault =
        rpc::http::cJSONClientConnector::GetTimeouts();
    EXPECT_EQ(sDefault.oConnect, std::chrono::seconds(10));
    EXPECT_EQ(sDefault.oRead, std::chrono::seconds(600));
    EXPECT_EQ(sDefault.oWrite, std::chrono::seconds(600));
}

TEST(ClientConnectorTest, AServerThatNeverAnswersEndsInTheReadTimeout)
{
    // Declared first and so destroyed last: the old time-outs return only after the connector and
    // the server are gone.
    cShortTimeouts oShort;
    cRawServer oSilent("");
    rpc::http::cJSONClientConnector oConnector(oSilent.Url());
    const auto oStart = std::chrono::steady_clock::now();
    const cJsonRpcException oError = Failure(oConnector);
    EXPECT_EQ(oError.GetCode(), -32003);
    EXPECT_EQ(std::string(oError.what()), g_strNoAnswer);
    // far below the HTTP library's own five seconds
    EXPECT_LT(std::chrono::steady_clock::now() - oStart, std::chrono::seconds(4));
}

TEST(ClientConnectorTest, AnAnswerAboveTheLimitFails)
{
    // 67108865 is one byte more than 64 MiB (67108864), and the second length does not fit into 32
    // bits. Only "{" follows the head and the connection stays open, so the connector must refuse
    // by the announced length; waiting for the body would take the full read time-out.
    const std::vector<std::string> vecAnswers{
        "HTTP/1.0 200 OK\r\nContent-Type: application/json\r\nContent-Length: 67108865\r\n\r\n{",
        "HTTP/1.0 200 OK\r\nContent-Length: 100000000000000\r\n\r\n{"};
    for (const std::string& strAnswer : vecAnswers)
    {
        // A new server for each answer, as cRawServer accepts only one connection.
        cRawServer oHuge(strAnswer);
        rpc::http::cJSONClientConnector oConnector(oHuge.Url());
        const cJsonRpcException oError = Failure(oConnector);
        EXPECT_EQ(oError.GetCode(), -32003);
        EXPECT_EQ(std::string(oError.what()), g_strNoAnswer);
    }
    // a body within the limit is read
    cRawServer oShortBody("HTTP/1.0 200 OK\r\nContent-Length: 2\r\n\r\n{}");
    rpc::http::cJSONClientConnector oConnector(oShortBody.Url());
    std::string strAnswer;
    oConnector.SendRPCMessage("{}", strAnswer);
    EXPECT_EQ(strAnswer, "{}");
}

TEST(ClientConnectorTest, OneConnectorServesSeveralThreads)
{
    cPathServer oServer;
    rpc::http::cJSONClientConnector oConnector(oServer.Url() + "/system");
    std::vector<std::thread> vecThreads;
    // Sized before the threads start, so the vector does not move and each thread writes only its
    // own element. That needs no lock.
    std::vector<int> vecGood(4, 0);
    for (size_t nThread = 0; nThread < vecGood.size(); ++nThread)
    {
        vecThreads.emplace_back(
            [&oConnector, &vecGood, nThread]()
            {
                for (int nCall = 0; nCall < 10; ++nCall)
                {
                    std::string strAnswer;
                    oConnector.SendRPCMessage("{}", strAnswer);
                    vecGood[nThread] += strAnswer == test::result_answer("ok") ? 1 : 0;
                }
            });
    }
    for (std::thread& oThread : vecThreads)
    {
        oThread.join();
    }
    // Compared after the joins, when all counts are final: 4 threads with 10 calls each make the
    // 40 requests.
    EXPECT_EQ(vecGood, std::vector<int>(4, 10));
    EXPECT_EQ(oServer.Targets().size(), 40u);
}

/// A connector that records the URL it was made for.
class cNamedConnector : public IClientConnector
{
public:
    cNamedConnector(const std::string& strName, const std::string& strUrl)
        : m_strName(strName), m_strUrl(strUrl)
    {
    }
    void SendRPCMessage(const std::string&, std::string& strResult) override
    {
        strResult = m_strName + " " + m_strUrl;
    }

private:
    std::string m_strName;
    std::string m_strUrl;
};

tClientConnectorFactory Named(const std::string& strName)
{
    // Captures the name by copy, since the registered factory is called long after Named has
    // returned.
    return [strName](const std::string& strUrl)
    { return std::make_shared<cNamedConnector>(strName, strUrl); };
}

TEST(ClientConnectorTest, TheConnectorFollowsTheScheme)
{
    lucky::register_client_connector_factory("first", Named("one"));
    // Registered twice under the same scheme: the later factory has to replace the earlier one.
    lucky::register_client_connector_factory("again", Named("old"));
    lucky::register_client_connector_factory("again", Named("new"));
    // A factory may return no connector; the HTTP connector then has to take over, as for an
    // unknown scheme.
    lucky::register_client_connector_factory("empty", [](const std::string&)
                                             { return std::shared_ptr<IClientConnector>(); });
    // the scheme is everything before the last "://"
    lucky::register_client_connector_factory("first://a/b", Named("greedy"));
    // The HTTP connector has no answer of its own to show here, so its choice is recognized by the
    // failure at a port where nobody listens.
    const std::string strClosed = ClosedUrl();
    struct tCase
    {
        std::string strUrl;
        std::string strAnswer; // "" when the HTTP connector takes it
    };
    const std::vector<tCase> vecCases{{"first://host/x", "one first://host/x"},
                                      {"again://host/x", "new again://host/x"},
                                      {"first://a/b://c", "greedy first://a/b://c"},
                                      {"empty" + strClosed.substr(4) + "/x", ""},
                                      {"unknown" + strClosed.substr(4) + "/x", ""},
                                      {strClosed.substr(7) + "/x", ""},
                                      {strClosed + "/x", ""}};
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strUrl);
        hollow::cVEXOClientConnector oConnector(sCase.strUrl);
        if (sCase.strAnswer.empty())
        {
            const cJsonRpcException oError = Failure(oConnector);
            EXPECT_EQ(oError.GetCode(), -32003);
            EXPECT_EQ(std::string(oError.what()), g_strNoAnswer);
        }
        else
        {
            std::string strAnswer;
            oConnector.SendRPCMessage("{}", strAnswer);
            EXPECT_EQ(strAnswer, sCase.strAnswer);
        }
    }
}

} // namespace
} // namespace remote
} // namespace vexo
