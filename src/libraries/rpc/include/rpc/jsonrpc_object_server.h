// A generated JSON-RPC server stub as an RPC object: the connector is built
// first, the stub over it with protocol version JSON-RPC 2.0, and
// HandleCall runs one request through both.
//
//     class cMyObject : public rpc::jsonrpc_object_server<cMyServerStub, rpc::cServerConnector>
//
// The stub derives from jsonrpc::AbstractServer over itself and is
// constructed from (connector, version). Nothing here changes after
// construction, so calls may run on several threads at once.
#ifndef RPC_JSONRPC_OBJECT_SERVER_H
#define RPC_JSONRPC_OBJECT_SERVER_H

#include <rpc/rpc_object_intf.h>
#include <rpc/rpc_result_types.h>
#include <rpc/server_connector.h>

#include <ku_util/result.h>

#include <jsonrpccpp/server/requesthandlerfactory.h>

#include <cstddef>
#include <string>

namespace rpc
{

/// The base of the JSON conversions of an object server; holds nothing.
class cJSONConversions
{
};

template <typename Stub, typename Connector = cServerConnector>
class jsonrpc_object_server : public Connector,
                              public Stub,
                              public cJSONConversions,
                              public IRPCObject
{
public:
    jsonrpc_object_server()
        : Connector(), Stub(static_cast<Connector&>(*this), jsonrpc::JSONRPC_SERVER_V2)
    {
    }

    ~jsonrpc_object_server() override = default;

    jsonrpc_object_server(const jsonrpc_object_server&) = delete;
    jsonrpc_object_server& operator=(const jsonrpc_object_server&) = delete;

    /**
     * Protocol errors (no JSON, no request, unknown method, bad parameters)
     * are answers and succeed. ResultType_InvalidCall when the connector
     * refuses the request, ResultType_FatalError when processing throws.
     */
    virtual ku_util::result::Result HandleCall(const char* i_pRequest, std::size_t i_nLength,
                                               IResponse& o_oResponse) override
    {
        try
        {
            const std::string strRequest =
                i_pRequest != nullptr ? std::string(i_pRequest, i_nLength) : std::string();
            if (Connector::OnRequest(strRequest, o_oResponse))
            {
                return ku_util::result::SUCCESS;
            }
            return ku_util::result::ResultInfo<ResultType_InvalidCall>();
        }
        catch (...)
        {
            return ku_util::result::ResultInfo<ResultType_FatalError>();
        }
    }
};

} // namespace rpc

#endif // RPC_JSONRPC_OBJECT_SERVER_H
