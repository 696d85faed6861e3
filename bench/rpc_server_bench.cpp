// The RPC server against a bare cpp-httplib echo server, with the same
// client in the same run.
//
// - RoundTrip/<server> on 1, 4 and 16 client threads: one "GetRunlevel" call
//   through the RPC server to a stub object, a new connection per call
//   (closed by the client with a reset, so that no TIME_WAIT piles up),
//   against the same request posted to a cpp-httplib server that echoes the
//   body; counters p50_us and p99_us (latency of one call, averaged over
//   the threads), requests_per_second and failed_calls (all threads).
// - HandleCall: the stub object's HandleCall on the same request, without
//   HTTP, against a bare jsoncpp parse of the request and write of the
//   answer.
#include <rpc/http/rpc_server.h>
#include <rpc/jsonrpc_object_server.h>

#include <vexo_util/std/log.h>

#include <benchmark/benchmark.h>

#include <httplib.h>

#include <jsonrpccpp/server/abstractserver.h>

#include <json/json.h>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{

const std::string s_strRequest = "{\"jsonrpc\":\"2.0\",\"method\":\"GetRunlevel\",\"id\":1}";

class cRunlevelServerStub : public jsonrpc::AbstractServer<cRunlevelServerStub>
{
public:
    cRunlevelServerStub(jsonrpc::AbstractServerConnector& oConnector, jsonrpc::serverVersion_t eVersion)
        : jsonrpc::AbstractServer<cRunlevelServerStub>(oConnector, eVersion)
    {
        bindAndAddMethod(jsonrpc::Procedure("GetRunlevel", jsonrpc::PARAMS_BY_NAME,
                                            jsonrpc::JSON_INTEGER, nullptr),
                         &cRunlevelServerStub::GetRunlevelI);
    }

    void GetRunlevelI(const Json::Value&, Json::Value& oResponse) { oResponse = 5; }
};

class cRunlevelObject : public rpc::jsonrpc_object_server<cRunlevelServerStub>
{
};

class cTextResponse final : public rpc::IResponse
{
public:
    void Set(const char* pData, std::size_t nLength) override { m_strText.assign(pData, nLength); }
    std::string m_strText;
};

/// The RPC server with the stub object as "system", for the whole run.
struct tRpcServer
{
    tRpcServer()
    {
        vexo_util::log::set_logger(vexo_util::log::logger());
        oServer.RegisterRPCObject("system", &oObject);
        oServer.StartListening("http://127.0.0.1:0");
        nPort = oServer.GetListeningPort();
    }
    ~tRpcServer()
    {
        oServer.StopListening();
        oServer.UnregisterRPCObject("system");
    }

    cRunlevelObject oObject;
    rpc::http::detail::cRPCServer oServer{"application/json"};
    int nPort = 0;
};

/// A cpp-httplib server that answers a POST to /system with its body.
struct tEchoServer
{
    tEchoServer()
    {
        oServer.Post("/system", [](const httplib::Request& oRequest, httplib::Response& oResponse) {
            oResponse.set_content(oRequest.body, "application/json");
        });
        nPort = oServer.bind_to_any_port("127.0.0.1");
        oThread = std::thread([this] { oServer.listen_after_bind(); });
        while (!oServer.is_running())
        {
            std::this_thread::yield();
        }
    }
    ~tEchoServer()
    {
        oServer.stop();
        oThread.join();
    }

    httplib::Server oServer;
    std::thread oThread;
    int nPort = 0;
};

int rpc_port()
{
    static tRpcServer s_oServer;
    return s_oServer.nPort;
}

int echo_port()
{
    static tEchoServer s_oServer;
    return s_oServer.nPort;
}

void round_trips(benchmark::State& oState, int nPort)
{
    httplib::Client oClient("127.0.0.1", nPort);
    oClient.set_keep_alive(false);
    // Closed with a reset: a new connection per call would otherwise leave
    // one TIME_WAIT socket each and use up the local ports within seconds.
    oClient.set_socket_options([](int nSocket) {
        const linger sLinger{1, 0};
        ::setsockopt(nSocket, SOL_SOCKET, SO_LINGER, &sLinger, sizeof(sLinger));
        const int nNoDelay = 1;
        ::setsockopt(nSocket, IPPROTO_TCP, TCP_NODELAY, &nNoDelay, sizeof(nNoDelay));
    });
    oClient.set_read_timeout(1, 0);
    std::vector<double> vecMicros;
    vecMicros.reserve(1 << 16);
    std::size_t nFailed = 0;
    for (auto _ : oState)
    {
        const auto oStart = std::chrono::steady_clock::now();
        const httplib::Result oAnswer = oClient.Post("/system", s_strRequest, "application/json");
        const auto oEnd = std::chrono::steady_clock::now();
        if (!oAnswer || oAnswer->status != 200 || oAnswer->body.empty())
        {
            // Both servers listen with a backlog of 5: a burst of 16 clients on a
            // busy machine can overflow it, and a connection then fails.
            ++nFailed;
            continue;
        }
        vecMicros.push_back(std::chrono::duration<double, std::micro>(oEnd - oStart).count());
    }
    if (vecMicros.empty())
    {
        return;
    }
    std::sort(vecMicros.begin(), vecMicros.end());
    const auto percentile = [&](double dShare) {
        return vecMicros[std::min(vecMicros.size() - 1, static_cast<std::size_t>(dShare * vecMicros.size()))];
    };
    oState.counters["p50_us"] = benchmark::Counter(percentile(0.50), benchmark::Counter::kAvgThreads);
    oState.counters["p99_us"] = benchmark::Counter(percentile(0.99), benchmark::Counter::kAvgThreads);
    oState.counters["requests_per_second"] =
        benchmark::Counter(static_cast<double>(vecMicros.size()), benchmark::Counter::kIsRate);
    oState.counters["failed_calls"] = static_cast<double>(nFailed);
}

void BM_RoundTripRpcServer(benchmark::State& oState)
{
    round_trips(oState, rpc_port());
}
BENCHMARK(BM_RoundTripRpcServer)->Threads(1)->Threads(4)->Threads(16)->UseRealTime();

void BM_RoundTripHttplibEcho(benchmark::State& oState)
{
    round_trips(oState, echo_port());
}
BENCHMARK(BM_RoundTripHttplibEcho)->Threads(1)->Threads(4)->Threads(16)->UseRealTime();

void BM_HandleCall(benchmark::State& oState)
{
    cRunlevelObject oObject;
    cTextResponse oResponse;
    for (auto _ : oState)
    {
        oObject.HandleCall(s_strRequest.data(), s_strRequest.size(), oResponse);
        benchmark::DoNotOptimize(oResponse.m_strText.data());
    }
}
BENCHMARK(BM_HandleCall);

void BM_JsoncppParseAndWrite(benchmark::State& oState)
{
    const std::unique_ptr<Json::CharReader> pReader(Json::CharReaderBuilder().newCharReader());
    Json::StreamWriterBuilder oWriter;
    oWriter["indentation"] = "";
    for (auto _ : oState)
    {
        Json::Value oRequest;
        std::string strErrors;
        pReader->parse(s_strRequest.data(), s_strRequest.data() + s_strRequest.size(), &oRequest, &strErrors);
        Json::Value oAnswer;
        oAnswer["id"] = oRequest["id"];
        oAnswer["jsonrpc"] = "2.0";
        oAnswer["result"] = 5;
        std::string strAnswer = Json::writeString(oWriter, oAnswer);
        benchmark::DoNotOptimize(strAnswer.data());
    }
}
BENCHMARK(BM_JsoncppParseAndWrite);

} // namespace

BENCHMARK_MAIN();
