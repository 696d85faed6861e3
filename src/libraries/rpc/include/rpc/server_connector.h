// The JSON-RPC server connector of one object inside the process. It does
// not listen anywhere (the HTTP server does that); it only runs a request
// text through the JSON-RPC 2.0 protocol of the stub built over it and
// hands the answer back.
//
// Before the protocol sees a request it is measured in one pass: nested
// deeper than 512 levels is answered as no JSON; more than 65536 values, a
// batch of more than 1024 requests and an object with a key twice are
// refused whole with one error -32600. A batch runs one request after the
// other (a batch inside it is answered -32600); once its answer is above
// 64 MiB the requests left are answered with the error -32603 without
// running.
#ifndef RPC_SERVER_CONNECTOR_H
#define RPC_SERVER_CONNECTOR_H

#include <rpc/rpc_object_intf.h>

#include <jsonrpccpp/server/abstractserverconnector.h>

#include <string>

namespace Json
{
class Value;
}

namespace rpc
{

class cServerConnector : public jsonrpc::AbstractServerConnector
{
public:
    cServerConnector() = default;
    ~cServerConnector() override = default;

    cServerConnector(const cServerConnector&) = delete;
    cServerConnector& operator=(const cServerConnector&) = delete;

    /// Nothing to start or stop: true.
    bool StartListening() override;
    bool StopListening() override;

    /// Writes @p i_strResponse into the IResponse that @p i_pAddInfo points to.
    bool SendResponse(const std::string& i_strResponse, void* i_pAddInfo) override;

    using jsonrpc::AbstractServerConnector::OnRequest;
    /**
     * Runs @p i_strRequest through the protocol and writes the answer into
     * @p o_oResponse (protocol errors are answers too). False when no
     * stub is built over this connector. What the protocol throws passes.
     */
    bool OnRequest(const std::string& i_strRequest, IResponse& o_oResponse);
    /// The same with the answer as text.
    bool ProcessRequest(const std::string& i_strRequest, std::string& o_strResponse);

private:
    std::string RunBatch(const Json::Value& i_oBatch);
};

} // namespace rpc

#endif // RPC_SERVER_CONNECTOR_H
