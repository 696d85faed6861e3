// Fuzzes one connection from memory: the bytes run through the request
// parser and the request loop into an RPC server (not listening) with an
// echo object under "echo" and the core's remote object under "system"
// (without a runtime). The first byte picks the size of the pieces
// the bytes arrive in, the second how the input ends (closed, time up,
// stopped).
#include <rpc/http/http_connection.h>
#include <rpc/http/memory_connection.h>
#include <rpc/http/rpc_server.h>

#include "../test/echo_object.h"

#include <vexocore/rpc_system_object.h>
#include <vexoremotesdk/interface_wrapper.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t szSize)
{
    using rpc::http::detail::IHttpConnection;
    static rpc_test::cEchoObject s_oEcho;
    static const auto s_pSystem =
        vexo::dava::ant::make_object_ptr<vexo::remote::ant::cInterfaceWrapper>(
            vexo::dava::ant::object_ptr<vexo::remote::ant::IRPCObjectServer>(
                vexo::dava::ant::make_object_ptr<vexo::services::ant::cVEXORPCSystemImpl>(
                    "system.ant.remote.vexo")));
    static rpc::http::detail::cRPCServer* s_pServer = []
    {
        auto* pServer = new rpc::http::detail::cRPCServer("application/json");
        pServer->RegisterRPCObject("echo", &s_oEcho);
        pServer->RegisterRPCObject("system", s_pSystem.Get());
        return pServer;
    }();
    static const rpc::http::detail::tConnectionRules s_sRules = []
    {
        rpc::http::detail::tConnectionRules sRules;
        sRules.vecAllowedHosts.push_back("vexohost");
        return sRules;
    }();
    if (szSize < 2)
    {
        return 0;
    }
    const std::size_t nPiece = pData[0] == 0 ? szSize : pData[0];
    const IHttpConnection::tReadStatus aEnds[] = {IHttpConnection::tReadStatus::eEnd,
                                                  IHttpConnection::tReadStatus::eTimeout,
                                                  IHttpConnection::tReadStatus::eAborted};
    const IHttpConnection::tReadStatus eEnd = aEnds[pData[1] % 3];
    rpc::http::detail::cMemoryConnection oConnection(
        std::string(reinterpret_cast<const char*>(pData) + 2, szSize - 2), nPiece, eEnd);
    rpc::http::detail::serve_connection(
        oConnection, s_sRules,
        [](const std::string& strPath, const std::string& strRequest, std::string& strResponse,
           std::string& strType)
        { return s_pServer->HandleRequest(strPath, strRequest, strResponse, strType); });
    const std::string& strOutput = oConnection.GetOutput();
    // Every answer is HTTP/1.0, after at most one interim answer.
    const std::string strContinue = "HTTP/1.1 100 Continue\r\n\r\n";
    const std::size_t nStart =
        strOutput.compare(0, strContinue.size(), strContinue) == 0 ? strContinue.size() : 0;
    if (strOutput.size() > nStart && strOutput.compare(nStart, 9, "HTTP/1.0 ") != 0)
    {
        __builtin_trap();
    }
    return 0;
}
