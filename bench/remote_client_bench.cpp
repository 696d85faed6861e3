// The client machinery's cost per call: hollow::ISystem::GetRunlevel
// through the typed client (stub, connector, result check and conversion)
// against a raw cpp-httplib Post of the same request body to the same RPC
// server, in the same run. A new connection per call on both sides.
#include <vexoremotesdk/remote_system.h>

#include <rpc/http/rpc_server.h>
#include <rpc/jsonrpc_object_server.h>

#include <vexo_util/std/log.h>

#include <benchmark/benchmark.h>

#include <httplib.h>

#include <jsonrpccpp/server/abstractserver.h>

#include <json/json.h>

#include <string>

namespace
{

namespace remote = vexo::remote;

/// The request the client sends for "GetRunlevel".
const std::string s_strRequest = R"({"id":1,"jsonrpc":"2.0","method":"GetRunlevel"})";

class cRunlevelServerStub : public jsonrpc::AbstractServer<cRunlevelServerStub>
{
public:
    cRunlevelServerStub(jsonrpc::AbstractServerConnector& oConnector,
                        jsonrpc::serverVersion_t eVersion)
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

int rpc_port()
{
    static tRpcServer s_oServer;
    return s_oServer.nPort;
}

void BM_ClientGetRunlevel(benchmark::State& oState)
{
    remote::ant::rpc_object_client_ptr<remote::hollow::ISystem> pSystem;
    remote::ant::cJsonRPCClientObjectFactory::CreateClient(
        pSystem, remote::hollow::ISystem::RPCIID(),
        "http://127.0.0.1:" + std::to_string(rpc_port()), "system");
    int64_t nFailed = 0;
    for (auto _ : oState)
    {
        const tInt8 nLevel = pSystem->GetRunlevel();
        nFailed += nLevel != 5 ? 1 : 0;
        benchmark::DoNotOptimize(nLevel);
    }
    oState.counters["failed_calls"] = static_cast<double>(nFailed);
}
BENCHMARK(BM_ClientGetRunlevel)->UseRealTime();

void BM_RawHttplibPost(benchmark::State& oState)
{
    httplib::Client oClient("127.0.0.1", rpc_port());
    oClient.set_keep_alive(false);
    int64_t nFailed = 0;
    for (auto _ : oState)
    {
        const httplib::Result oResult = oClient.Post("/system", s_strRequest, "application/json");
        nFailed += !oResult || oResult->status != 200 ? 1 : 0;
        benchmark::DoNotOptimize(oResult);
    }
    oState.counters["failed_calls"] = static_cast<double>(nFailed);
}
BENCHMARK(BM_RawHttplibPost)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
